#include "grid/card/mzGridCardViewInfo.h"

#include <algorithm>

#include "core/mzCanvas.h"
#include "grid/framework/mzGridSite.h"
#include "grid/table/mzGridTableController.h"
#include "platform/ui/Screen.h"

// --- Record size cache ---------------------------------------------------------------------------

void TmzGridCardViewInfoCacheItem::UnassignValues() {
  FHeightAssigned = false;
  FHeight = 0;
  FTopRowIndexAssigned = false;
  FTopRowIndex = 0;
}

std::unique_ptr<TmzCustomGridViewInfoCacheItem> TmzGridCardViewInfoCache::CreateItem(int AIndex) {
  return std::make_unique<TmzGridCardViewInfoCacheItem>(this, AIndex);
}

// --- Columns -------------------------------------------------------------------------------------

void TmzGridCardViewColumn::Put(int APosition, TmzGridCardViewInfo* ACard) {
  if (APosition >= Count())
    FCards.push_back(ACard);
  else
    FCards[size_t(APosition)] = ACard;
  ACard->SetColumnPos(FIndex, APosition < Count() ? APosition : Count() - 1);
}

int TmzGridCardViewColumn::ShownCount() const {
  for (int i = Count() - 1; i >= 0; --i)
    if (FCards[size_t(i)]->IsShown()) return i + 1;
  return 0;
}

TmzGridCardViewInfo* TmzGridCardViewColumn::LastShownCard() const {
  const int count = ShownCount();
  return count > 0 ? FCards[size_t(count - 1)] : nullptr;
}

TmzGridCardViewInfo* TmzGridCardViewColumn::FindCardByY(int AY) const {
  for (TmzGridCardViewInfo* card : FCards)
    if (card->Bounds().Bottom > AY) return card;
  return FCards.empty() ? nullptr : FCards.back();
}

TmzGridCardViewColumn& TmzGridCardViewColumns::Items(int AIndex) {
  while (Count() <= AIndex) FItems.push_back(std::make_unique<TmzGridCardViewColumn>(Count()));
  return *FItems[size_t(AIndex)];
}

int TmzGridCardViewColumns::ShownCount() const {
  for (int i = Count() - 1; i >= 0; --i)
    if (FItems[size_t(i)]->Count() > 0 && FItems[size_t(i)]->Cards(0)->IsShown()) return i + 1;
  return 0;
}

// --- Cards area ----------------------------------------------------------------------------------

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
  TMeasureFont(TmzCustomGridView* AView, const TFont* AFont)
      : FCanvas(AView->Site() ? AView->Site()->ActiveCanvas() : static_cast<TmzCanvas&>(ScreenCanvas())) {
    FSaved.Assign(FCanvas.Font());
    if (AFont) FCanvas.Font().Assign(*AFont);
  }
  ~TMeasureFont() { FCanvas.Font().Assign(FSaved); }
  TmzCanvas& Canvas() const { return FCanvas; }

private:
  TmzCanvas& FCanvas;
  TFont FSaved;
};

}  // namespace

int TmzGridCardsViewInfo::TextHeightIn(const TFont* AFont, const std::string& AText) const {
  TMeasureFont measure(GridView(), AFont);
  return measure.Canvas().MeasureTextHeight(AText);
}

int TmzGridCardsViewInfo::TextWidthIn(const TFont* AFont, const std::string& AText) const {
  TMeasureFont measure(GridView(), AFont);
  return measure.Canvas().MeasureTextWidth(AText);
}

int TmzGridCardsViewInfo::RowValueHeight(TmzGridCardViewRow* ARow, const TFont* AFont) const {
  TmzCustomEditProperties* properties = ARow->EffectiveProperties();
  if (!properties) return 0;
  if (AFont) ARow->EditStyle().SetFont(*AFont);
  TMeasureFont measure(GridView(), AFont);
  const int height = ARow->EditViewData(*properties).GetEditSize(measure.Canvas(), TVariant(), {0, 0}).cy;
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
    if (row->Kind() == rkCaption) {
      view->Styles().GetDataCellParams(nullptr, row, captionParams);
      valueParams = captionParams;
    } else {
      row->Styles().GetCaptionParams(nullptr, captionParams);
      row->Styles().GetContentParams(nullptr, valueParams);
    }
    const int captionHeight = row->Options().ShowCaption() ? TextHeightIn(captionParams.Font, "Qq") + 4 : 0;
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
  return std::min(height, FAvailableHeight);
}

TmzGridCard* TmzGridCardsViewInfo::CandidateCard(int AIndex) const {
  const int index = FCounting ? FCountingStart - AIndex : GridView()->Controller().TopRecordIndex() + AIndex;
  return static_cast<TmzGridCard*>(GridView()->ViewData().GetRecordByIndex(index));
}

bool TmzGridCardsViewInfo::TakeCandidate(int AIndex, TmzGridCardViewInfo*& AInfo, int& AHeight) {
  AInfo = FCounting ? nullptr : Cards(AIndex);
  TmzGridCard* card = AInfo ? AInfo->Card() : CandidateCard(AIndex);
  if (!card) return false;
  AHeight = PlacedCardHeight(card);
  return true;
}

void TmzGridCardsViewInfo::PutCard(TmzGridCardViewInfo* AInfo, int APosition, int AColumn, int ARow, int ALeft,
                                   int ATop, int AHeight) {
  AInfo->SetPosition(APosition);
  FColumns.Items(AColumn).Put(ARow, AInfo);
  AInfo->PlaceAt(ALeft, ATop, AHeight);
}

int TmzGridCardsViewInfo::RunPlacement(int AStartIndex) {
  const int recordCount = GridView()->ViewData().RecordCount();
  if (AStartIndex < 0 || AStartIndex >= recordCount) return 0;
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
  const int visible = FVisibleCount, laidOut = FLaidOutCount;
  FCounting = true;
  FCountingStart = AIndex;
  int result = 0;
  try {
    Place(RunPlacement(AIndex));
    result = FVisibleCount;
  } catch (...) {
    FCounting = false;
    SetCounts(visible, laidOut);
    throw;
  }
  FCounting = false;
  SetCounts(visible, laidOut);
  return result;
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
    if (i > 0 && top + height > bounds.Bottom) {
      left += columnStep;
      if (left >= client.Right) break;
      top = bounds.Top;
      ++column;
      row = 0;
    }
    if (info) PutCard(info, i, column, row, left, top, height);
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
      top += separatorWidth + rowHeight + 2 * Gap;
      if (top >= client.Bottom) break;
      rowHeight = 0;
    }
    if (info) PutCard(info, i, place, row, left, top, height);
    if (!countingStopped) {
      // A visual row that does not fit completely is not shown (unless it is the first).
      if (top + height > client.Bottom && row > 0) {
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

// --- Separators ----------------------------------------------------------------------------------

TmzGridCardsViewInfo& TmzGridCardViewSeparatorsViewInfo::Cards() const { return FViewInfo->CardsViewInfo(); }

TRect& TmzGridCardViewSeparatorsViewInfo::Add() {
  if (FCount == int(FItems.size())) FItems.emplace_back();
  return FItems[size_t(FCount++)];
}

TmzCustomGridHitTest* TmzGridCardViewSeparatorsViewInfo::HitTest(const TPoint& P) {
  if (!FViewInfo->CardView()->IsCardSizingEnabled() || !FViewInfo->ClientBounds().Contains(P)) return nullptr;
  for (int i = 0; i < SizingZoneCount(); ++i) {
    if (!GetSizingZone(i).Contains(P)) continue;
    auto* hitTest = HitTestRegistry().Get<TmzGridCardViewSeparatorHitTest>(P);
    hitTest->SetGridView(FViewInfo->GridView());
    hitTest->SetZone(this, i);
    return hitTest;
  }
  return nullptr;
}

TRect TmzGridCardViewSeparatorsHorizontalViewInfo::GetSizingZone(int AIndex) const {
  TRect zone = Items(AIndex);
  zone.Left -= 3;
  zone.Right += 3;
  return zone;
}

void TmzGridCardViewSeparatorsHorizontalViewInfo::Calculate() {
  Reset();
  TmzGridCardViewColumns& columns = Cards().Columns();
  const TRect& client = ViewInfo()->ClientBounds();
  const int width = ViewInfo()->CardView()->OptionsView().SeparatorWidth();
  int bottom = client.Bottom - TmzGridCardsViewInfo::Gap;
  for (int c = 0; c < columns.Count(); ++c)
    if (TmzGridCardViewInfo* last = columns.At(c).LastShownCard())
      bottom = std::max(bottom, last->Bounds().Bottom);
  for (int c = 0; c < columns.Count(); ++c) {
    if (columns.At(c).Count() == 0) continue;
    const int left = columns.At(c).Cards(0)->Bounds().Right + TmzGridCardsViewInfo::Gap;
    Add() = {left, client.Top + TmzGridCardsViewInfo::Gap, left + width, bottom};
  }
}

TRect TmzGridCardViewSeparatorsVerticalViewInfo::GetSizingZone(int AIndex) const {
  return FZones.at(size_t(AIndex));
}

void TmzGridCardViewSeparatorsVerticalViewInfo::Calculate() {
  Reset();
  FZoneCount = 0;
  TmzGridCardViewColumns& columns = Cards().Columns();
  if (columns.Count() == 0 || columns.At(0).Count() == 0) return;
  const TRect& client = ViewInfo()->ClientBounds();
  const int gap = TmzGridCardsViewInfo::Gap;
  const int width = ViewInfo()->CardView()->OptionsView().SeparatorWidth();
  const int right = std::max(client.Right - gap, columns.At(0).Cards(0)->Bounds().Right);
  for (int row = 0; row < columns.At(0).Count(); ++row) {
    int bottom = 0;
    for (int c = 0; c < columns.Count() && row < columns.At(c).Count(); ++c)
      bottom = std::max(bottom, columns.At(c).Cards(row)->Bounds().Bottom);
    const int top = bottom + gap;
    Add() = {client.Left + gap, top, right, top + width};
  }
  FZones.resize(size_t(columns.Count()));
  for (int c = 0; c < columns.Count(); ++c) {
    const TRect& card = columns.At(c).Cards(0)->Bounds();
    FZones[size_t(c)] = {card.Right, card.Top, card.Right + gap, client.Bottom - gap};
  }
  FZoneCount = columns.Count();
}

// --- View info -----------------------------------------------------------------------------------

TmzGridCardViewViewInfo::TmzGridCardViewViewInfo(TmzGridCardView* AGridView) : TmzCustomGridViewInfo(AGridView) {}

TmzGridCardViewViewInfo::~TmzGridCardViewViewInfo() {
  // The separators point into the cards area.
  FSeparators.reset();
  FCards.reset();
}

void TmzGridCardViewViewInfo::AfterConstruction() {
  TmzCustomGridViewInfo::AfterConstruction();
  CreateParts();
}

void TmzGridCardViewViewInfo::CreateParts() {
  FSeparators.reset();
  FCards.reset();
  FDirection = CardView()->LayoutDirection();
  FCards = CreateCardsViewInfo();
  FSeparators = CreateSeparators();
}

std::unique_ptr<TmzGridCardsViewInfo> TmzGridCardViewViewInfo::CreateCardsViewInfo() {
  if (CardView()->LayoutDirection() == ldVertical) return MakeObject<TmzGridCardsVerticalViewInfo>(CardView());
  return MakeObject<TmzGridCardsHorizontalViewInfo>(CardView());
}

std::unique_ptr<TmzGridCardViewSeparatorsViewInfo> TmzGridCardViewViewInfo::CreateSeparators() {
  if (CardView()->LayoutDirection() == ldVertical)
    return MakeObject<TmzGridCardViewSeparatorsVerticalViewInfo>(this);
  return MakeObject<TmzGridCardViewSeparatorsHorizontalViewInfo>(this);
}

void TmzGridCardViewViewInfo::Calculate() {
  if (FDirection != CardView()->LayoutDirection()) CreateParts();
  TRect area = ClientBounds();
  InflateRect(area, -TmzGridCardsViewInfo::Gap, -TmzGridCardsViewInfo::Gap);
  FCards->Calculate(area);
  FSeparators->Calculate();
  FStandardCardHeight = FCards->StandardCardHeight();
}

TmzCustomGridHitTest* TmzGridCardViewViewInfo::GetViewHitTest(const TPoint& P) {
  if (TmzCustomGridHitTest* hitTest = FSeparators->HitTest(P)) return hitTest;
  return FCards->GetHitTest(P);
}

TRect TmzGridCardViewViewInfo::EditingAreaBounds() const {
  TRect area = ClientBounds();
  if (TmzGridCardViewInfo* card = FCards->CardViewInfoOf(CardView()->Controller().FocusedRecord())) {
    area = IntersectRect(area, card->RowsAreaBounds());
  }
  return area;
}

int TmzGridCardViewViewInfo::ScreenRecordCount() const {
  const int width = CardView()->OptionsView().CardWidth();
  const int height = FCards->StandardCardHeight();
  TScreen* screen = Screen;
  if (width <= 0 || height <= 0 || !screen) return 0;
  const auto roundUp = [](int A, int B) { return (A + B - 1) / B; };
  const int gap = TmzGridCardsViewInfo::Gap;
  return roundUp(screen->Width(), width + gap) * roundUp(screen->Height(), height + gap) + 2;
}
