/*
 * Measures cards, places them in columns or visual rows and counts how many fit. CalculateItems
 * works out the standard and available heights, then Place walks the candidates from the top
 * record. CountVisibleBackward runs the same Place from a given record towards the first one with
 * FCounting set, so no card is moved and the earlier counts come back afterwards. It relies on the
 * heights left by the last CalculateItems.
 */
#include "grid/card/mzGridCardsViewInfo.h"

#include <algorithm>

#include "core/mzCanvas.h"
#include "grid/card/mzGridCardRowKind.h"
#include "grid/card/mzGridCardViewInfo.h"
#include "grid/framework/mzGridSite.h"
#include "grid/framework/mzGridViewInfo.h"
#include "grid/table/mzGridTableController.h"
#include "platform/base/ScopedValue.h"
#include "platform/ui/Screen.h"

TmzGridCardsViewInfo::TmzGridCardsViewInfo(TmzGridCardView* AGridView) : TmzCustomGridRecordsViewInfo(AGridView) {}

TmzGridCardsViewInfo::~TmzGridCardsViewInfo() {
  // The cards go before the columns that point at them.
  Clear();
}

const TRect& TmzGridCardsViewInfo::ClientBounds() const { return GridView()->ViewInfo()->ClientBounds(); }

int TmzGridCardsViewInfo::CardContentWidth() const {
  const TmzGridCardViewOptionsView& options = CardView()->OptionsView();
  return options.CardWidth() - 2 * options.CardBorderWidth();
}

TmzGridCardViewInfo* TmzGridCardsViewInfo::CardViewInfoOf(const TmzCustomGridRecord* ARecord) const {
  auto* card = ARecord ? dynamic_cast<TmzGridCardViewInfo*>(ARecord->ViewInfo()) : nullptr;
  // A view info that belongs to another cards area counts as none.
  return card && card->RecordsViewInfo() == this ? card : nullptr;
}

bool TmzGridCardsViewInfo::ValueCellsAutoHeight() const {
  return CardView()->OptionsView().CellAutoHeight() || bool(CardView()->OnGetCellHeight);
}

bool TmzGridCardsViewInfo::HasVariableCardHeights() const {
  const TmzGridCardView* view = CardView();
  return ValueCellsAutoHeight() || view->OptionsView().RowCaptionAutoHeight() ||
         !view->OptionsView().EmptyRows() || view->OptionsCustomize().CardExpanding();
}

std::unique_ptr<TmzCustomGridRecordViewInfo> TmzGridCardsViewInfo::CreateRecordViewInfo(
    TmzCustomGridRecord* ARecord) {
  return MakeObject<TmzGridCardViewInfo>(this, static_cast<TmzGridCard*>(ARecord));
}

namespace {

// The canvas the view measures on, with its font put back afterwards.
class TMeasureFont {
public:
  // Without a site, measuring falls back on the screen canvas. FCanvas must be declared before
  // FFont, because FFont saves the canvas font through it before the body assigns AFont.
  TMeasureFont(TmzCustomGridView* AView, const TFont* AFont)
      : FCanvas(AView->Site() ? AView->Site()->ActiveCanvas() : static_cast<TmzCanvas&>(ScreenCanvas())),
        FFont(FCanvas.Font()) {
    if (AFont) FCanvas.Font().Assign(*AFont);
  }
  TmzCanvas& Canvas() const { return FCanvas; }

private:
  TmzCanvas& FCanvas;
  const TScopedValue<TFont> FFont;
};

}  // namespace

int TmzGridCardsViewInfo::TextHeightIn(const TFont* AFont, const std::string& AText) const {
  TMeasureFont measure(GridView(), AFont);
  return measure.Canvas().MeasureTextHeight(AText);
}

int TmzGridCardsViewInfo::CaptionHeightIn(const TFont* AFont) const {
  TMeasureFont measure(GridView(), AFont);
  return TmzGridCardRowCaptionViewInfo::SingleLineHeight(measure.Canvas());
}

int TmzGridCardsViewInfo::TextWidthIn(const TFont* AFont, const std::string& AText) const {
  TMeasureFont measure(GridView(), AFont);
  return measure.Canvas().MeasureTextWidth(AText);
}

int TmzGridCardsViewInfo::RowValueHeight(TmzGridCardViewRow* ARow, const TFont* AFont) const {
  TmzCustomEditProperties* properties = ARow->EffectiveProperties();
  if (!properties) return 0;
  // The font goes into the edit style before the edit view data is requested, so that the edit is
  // measured with it.
  if (AFont) ARow->EditStyle().SetFont(*AFont);
  TMeasureFont measure(GridView(), AFont);
  const int height = ARow->EditViewData(*properties).GetEditSize(measure.Canvas(), TVariant(), {0, 0}).cy;
  // Zero stays zero, so a value without an edit height adds nothing; 17 becomes 19.
  return height > 0 ? height + 2 : 0;
}

void TmzGridCardsViewInfo::CalculateStandardCardHeight() {
  TmzGridCardView* view = CardView();
  const int count = view->VisibleRowCount();
  FRowHeights.assign(size_t(count), 0);
  int sum = 0;
  for (int i = 0; i < count; ++i) {
    TmzGridCardViewRow* row = view->VisibleRows(i);
    TmzPaintParams captionParams, valueParams;
    row->KindClass()->GetCaptionParams(*row, nullptr, captionParams);
    row->KindClass()->GetValueMeasureParams(*row, valueParams);
    const int captionHeight = row->Options().ShowCaption() ? CaptionHeightIn(captionParams.Font) : 0;
    // The taller of caption and value decides: 16 and 19 give 19. If AdjustRowHeight leaves them
    // alone, three such rows with a border of 1 make a standard card 2 * 1 + 57 = 59 high.
    int height = std::max(captionHeight, RowValueHeight(row, valueParams.Font));
    row->AdjustRowHeight(height);
    FRowHeights[size_t(i)] = height;
    sum += height;
  }
  FStandardCardHeight = 2 * view->OptionsView().CardBorderWidth() + sum;
}

void TmzGridCardsViewInfo::CalculateAvailableHeight() { FAvailableHeight = std::max(Bounds().Height(), 0); }

int TmzGridCardsViewInfo::PlacedCardHeight(TmzGridCard* ACard) {
  int height;
  if (HasUniformCardHeight()) {
    height = FStandardCardHeight;
  } else if (TmzGridCardViewInfo* info = CardViewInfoOf(ACard)) {
    height = info->CalculateHeight();
  } else {
    // Counting outside the pass: a card view info of its own, only for measuring.
    auto measured = MakeObject<TmzGridCardViewInfo>(this, ACard);
    height = measured->CalculateHeight();
  }
  // A card 300 high in an area of 250 gets 250. In the horizontal layout this lets any card fit at
  // the top of a new column.
  return std::min(height, FAvailableHeight);
}

TmzGridCard* TmzGridCardsViewInfo::CandidateCard(int AIndex) const {
  // Counting walks down from FCountingStart, layout walks up from the top record. With 7 as the
  // start, candidate 2 is record 5 when counting and record 9 in layout.
  const int index = FCounting ? FCountingStart - AIndex : GridView()->Controller().TopRecordIndex() + AIndex;
  return static_cast<TmzGridCard*>(GridView()->ViewData().GetRecordByIndex(index));
}

bool TmzGridCardsViewInfo::TakeCandidate(int AIndex, TmzGridCardViewInfo*& AInfo, int& AHeight) {
  // A null info makes Place measure the card without placing it, which keeps counting from moving
  // cards already laid out.
  AInfo = FCounting ? nullptr : Cards(AIndex);
  TmzGridCard* card = AInfo ? AInfo->Card() : CandidateCard(AIndex);
  if (!card) return false;
  AHeight = PlacedCardHeight(card);
  return true;
}

// In the vertical layout AColumn is the card's place within its visual row, so FColumns groups
// cards by column in both directions.
void TmzGridCardsViewInfo::PutCard(TmzGridCardViewInfo* AInfo, int APosition, int AColumn, int ARow, int ALeft,
                                   int ATop, int AHeight) {
  AInfo->SetPosition(APosition);
  FColumns.Items(AColumn).Put(ARow, AInfo);
  AInfo->PlaceAt(ALeft, ATop, AHeight);
}

int TmzGridCardsViewInfo::RunPlacement(int AStartIndex) {
  const int recordCount = GridView()->ViewData().RecordCount();
  if (AStartIndex < 0 || AStartIndex >= recordCount) return 0;
  // Counting can go back to record 0, layout forward to the last record. With 10 records and a
  // start of 7 that is 8 or 3 candidates.
  return FCounting ? AStartIndex + 1 : recordCount - AStartIndex;
}

void TmzGridCardsViewInfo::CalculateItems() {
  FColumns.Clear();
  SetCounts(0, 0);
  CalculateStandardCardHeight();
  CalculateAvailableHeight();
  Place(RunPlacement(GridView()->Controller().TopRecordIndex()));
}

int TmzGridCardsViewInfo::CountVisibleBackward(int AIndex) {
  // Counting leaves the counts of the last placement as they were.
  const TScopedValue<int> visible(FVisibleCount), laidOut(FLaidOutCount);
  const TScopedValue<bool> counting(FCounting, true);
  FCountingStart = AIndex;
  Place(RunPlacement(AIndex));
  // The result is copied out before the scoped values put the old counts back.
  return FVisibleCount;
}

void TmzGridCardsHorizontalViewInfo::Place(int ACandidateCount) {
  const TRect& bounds = Bounds();
  const TRect& client = ClientBounds();
  const int width = CardView()->OptionsView().CardWidth();
  const int columnStep = width + CardView()->OptionsView().SeparatorWidth() + 2 * Gap;
  int left = bounds.Left, top = bounds.Top, column = 0, row = 0, visible = 0, laidOut = 0;
  for (int i = 0; i < ACandidateCount; ++i) {
    TmzGridCardViewInfo* info;
    int height;
    if (!TakeCandidate(i, info, height)) break;
    // The first card stays in column 0 whatever its height. Taking a Gap of 5, bounds from 0 to
    // 100 and cards 40 high, the tops are 0 and 45; the third card would end at 130, so it opens a
    // new column.
    if (i > 0 && top + height > bounds.Bottom) {
      left += columnStep;
      if (left >= client.Right) break;
      top = bounds.Top;
      ++column;
      row = 0;
    }
    if (info) PutCard(info, i, column, row, left, top, height);
    // A card cut off by the right edge is laid out but not counted as visible, except in the first
    // column, so one placed card is enough for a count above zero.
    if (left + width <= client.Right || column == 0) ++visible;
    ++laidOut;
    top += height + Gap;
    ++row;
  }
  SetCounts(visible, laidOut);
}

void TmzGridCardsVerticalViewInfo::Place(int ACandidateCount) {
  const TRect& bounds = Bounds();
  const TRect& client = ClientBounds();
  const int width = CardView()->OptionsView().CardWidth();
  const int separatorWidth = CardView()->OptionsView().SeparatorWidth();
  int left = bounds.Left, top = bounds.Top, row = 0, place = 0, rowHeight = 0, visible = 0;
  bool countingStopped = false;
  for (int i = 0; i < ACandidateCount; ++i) {
    TmzGridCardViewInfo* info;
    int height;
    if (!TakeCandidate(i, info, height)) break;
    if (i > 0 && left + width > bounds.Right) {
      place = 0;
      ++row;
      left = bounds.Left;
      // rowHeight still holds the tallest card of the row just finished, so it may be reset only
      // after this step.
      top += separatorWidth + rowHeight + 2 * Gap;
      if (top >= client.Bottom) break;
      rowHeight = 0;
    }
    if (info) PutCard(info, i, place, row, left, top, height);
    if (!countingStopped) {
      // A visual row that does not fit completely is not shown (unless it is the first).
      if (top + height > client.Bottom && row > 0) {
        // The cards of this row counted so far, place of them, are taken back. With three cards
        // per row and the second card of row 1 sticking out, visible drops from 4 to 3. Later
        // cards can still be placed but are no longer counted.
        visible -= place;
        countingStopped = true;
      } else {
        ++visible;
      }
    }
    ++place;
    rowHeight = std::max(rowHeight, height);
    left += width + Gap;
  }
  SetCounts(visible, visible);
}
