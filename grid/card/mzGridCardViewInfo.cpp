/*
 * Measures, lays out, hit-tests, scrolls and paints one card of a card view. The view infos of the
 * rows are made once, and each layout picks from them those the card shows. PlaceAt sets the
 * bounds and runs the inner layout: rows are stacked first, the scroll buttons then take their
 * strips, the rows are counted again and the expand button comes last. The top row is kept in the
 * record's cache item, and changing it lays out this card alone. Hit-testing and the painter read
 * the bounds and counts the last layout left, so they need a finished layout.
 */
#include "grid/card/mzGridCardViewInfo.h"

#include <algorithm>

#include "core/mzClipScope.h"
#include "core/mzGraphics.h"
#include "grid/card/mzGridCardRowKind.h"
#include "grid/card/mzGridCardViewInfoCache.h"
#include "grid/card/mzGridCardViewPainter.h"
#include "grid/card/mzGridCardsViewInfo.h"
#include "grid/table/mzGridTableController.h"
#include "platform/ui/SystemMetrics.h"

// --- Card ----------------------------------------------------------------------------------------

TmzGridCardViewInfo::TmzGridCardViewInfo(TmzGridCardsViewInfo* ACardsViewInfo, TmzGridCard* ACard)
    : TmzCustomGridRecordViewInfo(ACardsViewInfo, ACard) {}

TmzGridCardViewInfo::~TmzGridCardViewInfo() {
  // FShownRows holds plain pointers into FRows, so it is emptied before the rows are freed.
  FShownRows.clear();
  FRows.clear();
}

// The parts are made here and not in the constructor, because a virtual Create call made there
// would not reach a descendant's override. FRows follows the view's VisibleIndex order, which
// FindRow relies on.
void TmzGridCardViewInfo::AfterConstruction() {
  TmzCustomGridRecordViewInfo::AfterConstruction();
  TmzGridCardView* view = CardView();
  FRows.reserve(size_t(view->VisibleRowCount()));
  for (int i = 0; i < view->VisibleRowCount(); ++i) FRows.push_back(CreateRowViewInfo(view->VisibleRows(i)));
  FUpButton = CreateUpButton();
  FDownButton = CreateDownButton();
  FExpandButton = CreateExpandButton();
}

// The row's kind class chooses the view info type, so a new kind needs no change here.
std::unique_ptr<TmzGridCardRowViewInfo> TmzGridCardViewInfo::CreateRowViewInfo(TmzGridCardViewRow* ARow) {
  return ARow->KindClass()->CreateViewInfo(this, ARow);
}

std::unique_ptr<TmzCustomGridCardScrollButtonViewInfo> TmzGridCardViewInfo::CreateUpButton() {
  return MakeObject<TmzGridCardScrollButtonUpViewInfo>(this);
}

std::unique_ptr<TmzCustomGridCardScrollButtonViewInfo> TmzGridCardViewInfo::CreateDownButton() {
  return MakeObject<TmzGridCardScrollButtonDownViewInfo>(this);
}

std::unique_ptr<TmzGridCardExpandButtonViewInfo> TmzGridCardViewInfo::CreateExpandButton() {
  return MakeObject<TmzGridCardExpandButtonViewInfo>(this);
}

TmzGridCardsViewInfo* TmzGridCardViewInfo::CardsViewInfo() const {
  return static_cast<TmzGridCardsViewInfo*>(RecordsViewInfo());
}

TmzGridCardView* TmzGridCardViewInfo::CardView() const { return static_cast<TmzGridCardView*>(TableView()); }

TmzGridCardViewInfoCacheItem* TmzGridCardViewInfo::CardCacheItem() const {
  return static_cast<TmzGridCardViewInfoCacheItem*>(CacheItem());
}

// With 5 cards laid out and 4 fully visible, the card at position 4 is shown but not fully
// visible. A card still at position -1 is neither.
bool TmzGridCardViewInfo::IsShown() const { return FPosition >= 0 && FPosition < CardsViewInfo()->LaidOutCount(); }

bool TmzGridCardViewInfo::IsFullyVisible() const {
  return FPosition >= 0 && FPosition < CardsViewInfo()->VisibleCount();
}

bool TmzGridCardViewInfo::AutoHeight() const { return CardsViewInfo()->ValueCellsAutoHeight(); }

TmzGridCardRowViewInfo* TmzGridCardViewInfo::FindRow(const TmzCustomGridTableItem* ARow) const {
  const int index = ARow ? ARow->VisibleIndex() : -1;
  // The row found at the index is compared with ARow, since the view's visible indexes may have
  // changed after FRows was built. A null ARow gets index -1 and ends here too.
  if (index < 0 || index >= RowCount() || FRows[size_t(index)]->Row() != ARow) return nullptr;
  return FRows[size_t(index)].get();
}

TmzGridCardRowDataViewInfo* TmzGridCardViewInfo::ValueCell(const TmzCustomGridTableItem* ARow) const {
  TmzGridCardRowViewInfo* row = FindRow(ARow);
  return row ? row->ValueCell() : nullptr;
}

TmzGridTableDataCellViewInfo* TmzGridCardViewInfo::FindCell(const TmzCustomGridTableItem* ARow) const {
  return ValueCell(ARow);
}

TRect TmzGridCardViewInfo::RowAreaBounds(const TmzCustomGridTableItem* ARow) const {
  TmzGridCardRowViewInfo* row = FindRow(ARow);
  // A row the layout left out may still carry bounds from an earlier one, so its hidden state
  // decides and not its rectangle.
  return row && !row->IsHidden() ? row->Bounds() : TRect{};
}

// Positions in FShownRows are not VisibleIndexes: if the card leaves out row 1 of rows 0, 1 and 2,
// position 1 is row 2. TopRowIndex and the row counts are positions in this list.
void TmzGridCardViewInfo::RebuildShownRows() {
  FShownRows.clear();
  TmzGridCard* card = Card();
  for (const auto& row : FRows)
    if (row->Row()->IsVisibleInCard(card)) FShownRows.push_back(row.get());
}

// A uniform height wins, then the cached one; otherwise the rows are summed and the result is
// cached. A border of 1 and rows of 18, 18 and 30 give 2 + 66 = 68. The first two cases return
// without rebuilding FShownRows.
int TmzGridCardViewInfo::CalculateHeight() {
  TmzGridCardsViewInfo* cards = CardsViewInfo();
  if (cards->HasUniformCardHeight()) return cards->StandardCardHeight();
  TmzGridCardViewInfoCacheItem* cache = CardCacheItem();
  if (cache && cache->IsHeightAssigned()) return cache->Height();
  RebuildShownRows();
  int height = 2 * CardView()->OptionsView().CardBorderWidth();
  for (TmzGridCardRowViewInfo* row : FShownRows) height += row->CalculateHeight();
  if (cache) cache->SetHeight(height);
  return height;
}

// A configured CaptionWidth above 0 is taken as it is; otherwise the widest shown caption plus 2
// counts. Captions of 40 and 65 give 67, cut to 60 if the content is just 60 wide. FShownRows must
// be built before the first call, because the result is kept and -1 alone means not yet computed.
int TmzGridCardViewInfo::RowCaptionWidth() {
  if (FRowCaptionWidth >= 0) return FRowCaptionWidth;
  int width = CardView()->OptionsView().CaptionWidth();
  if (width <= 0) {
    int widest = 0;
    for (TmzGridCardRowViewInfo* row : FShownRows)
      if (row->Row()->Options().ShowCaption()) widest = std::max(widest, row->NaturalCaptionWidth());
    width = 2 + widest;
  }
  FRowCaptionWidth = std::min(width, CardsViewInfo()->CardContentWidth());
  return FRowCaptionWidth;
}

TmzGridCardExpandButtonAlignment TmzGridCardViewInfo::ExpandButtonAlignment() const {
  return CardView()->OptionsView().CardExpandButtonAlignment();
}

int TmzGridCardViewInfo::ExpandButtonSize() const {
  return CardView()->LookAndFeelPainter()->GetGroupExpandButtonSize();
}

void TmzGridCardViewInfo::GetCardParams(TmzPaintParams& AParams) const {
  CardView()->Styles().GetContentParams(Card(), nullptr, AParams);
}

TColor TmzGridCardViewInfo::CardBorderColor() const {
  TmzPaintParams params;
  CardView()->Styles().GetCardBorderParams(Card(), params);
  return params.Color;
}

TBitmap* TmzGridCardViewInfo::CardBorderBitmap() const {
  return CardView()->BackgroundBitmaps().GetCardBitmap(TmzGridCardViewBackgroundBitmaps::bbCardBorder);
}

// MulDiv rounds to the nearest whole number, so a bar height of 17 gives 13 and not 12.
int TmzGridCardViewInfo::ScrollButtonHeight() const { return MulDiv(GetHScrollBarHeight(), 3, 4); }

// PlaceRows asks this while the content area still spans the whole inside of the card. Only the up
// button is deducted, because the need for a down button is not known until the rows are placed.
int TmzGridCardViewInfo::AvailableRowsHeight() const {
  return FContentAreaBounds.Height() - (TopRowIndex() > 0 ? ScrollButtonHeight() : 0);
}

int TmzGridCardViewInfo::TopRowIndex() const {
  TmzGridCardViewInfoCacheItem* cache = CardCacheItem();
  return cache ? cache->TopRowIndex() : 0;
}

void TmzGridCardViewInfo::SetTopRowIndex(int AValue) {
  AValue = std::max(AValue, 0);
  TmzGridCardViewInfoCacheItem* cache = CardCacheItem();
  // Without a cache item there is nowhere to keep the position, so the call does nothing.
  if (!cache || AValue == TopRowIndex()) return;
  cache->SetTopRowIndex(AValue);
  // Relayout keeps the card's bounds, so repainting that one rectangle covers the whole change.
  Relayout();
  CardView()->InvalidateRect(Bounds());
}

bool TmzGridCardViewInfo::CanScrollRowsDown() const {
  const int top = TopRowIndex();
  // When not even one row fits, the count is 0 and the test below would stay true on the last row:
  // with 5 rows and top 4, 4 + 0 < 5. This check stops the scrolling there.
  if (FFullyVisibleRowCount <= 0 && top == ShownRowCount() - 1) return false;
  return top + FFullyVisibleRowCount < ShownRowCount();
}

TRect TmzGridCardViewInfo::EmptyAreaBounds() const {
  const int top = TopRowIndex();
  if (FFullyVisibleRowCount <= 0 || top <= 0 || CanScrollRowsDown()) return {};
  // The counts are positions from the top row: top 3 with 4 fully visible rows makes position 6
  // the last one. The check above ensures there is at least one such row.
  const TmzGridCardRowViewInfo* last = FShownRows[size_t(top + FFullyVisibleRowCount - 1)];
  return {FContentAreaBounds.Left, last->Bounds().Bottom, FContentAreaBounds.Right, FContentAreaBounds.Bottom};
}

int TmzGridCardViewInfo::MakeRowVisible(const TmzCustomGridTableItem* ARow) {
  const auto it = std::find_if(FShownRows.begin(), FShownRows.end(),
                               [ARow](const TmzGridCardRowViewInfo* AInfo) { return AInfo->Row() == ARow; });
  if (it == FShownRows.end()) return -1;
  // The place is kept as a number because each scroll rebuilds FShownRows, which makes the
  // iterator invalid.
  const int position = int(it - FShownRows.begin());
  if (position < TopRowIndex()) {
    SetTopRowIndex(position);
  } else if (position >= TopRowIndex() + FFullyVisibleRowCount) {
    // One row at a time: each step lays the card out again and may change what fits.
    while (!FShownRows[size_t(position)]->IsFullyVisible() && position != TopRowIndex())
      SetTopRowIndex(TopRowIndex() + 1);
  }
  return position;
}

// The bounds must be set before CalculateInside, which starts from them. The width comes from the
// CardWidth option, so a card at left 10 with width 200 ends at 210.
void TmzGridCardViewInfo::PlaceAt(int ALeft, int ATop, int AHeight) {
  TmzCustomGridCellViewInfo::Calculate(
      {ALeft, ATop, ALeft + CardView()->OptionsView().CardWidth(), ATop + AHeight});
  CalculateInside();
}

void TmzGridCardViewInfo::Relayout() { PlaceAt(Bounds().Left, Bounds().Top, Bounds().Height()); }

// The order matters, as each step reads what the one before left. Take a content area from 0 to
// 100, five rows of 30, a button height of 13 and top row 0. PlaceRows finds three rows fully
// visible, so more follow and the down button cuts the area to 87. The recount then gives two
// fully visible rows and three partly visible ones.
void TmzGridCardViewInfo::CalculateInside() {
  RebuildShownRows();
  // Both buttons start with empty bounds, so one that this layout does not need keeps nothing from
  // the last.
  FUpButton->Calculate({});
  FDownButton->Calculate({});
  // This goes over FRows and not FShownRows, so that rows scrolled off the top or no longer shown
  // lose their old flags as well.
  for (const auto& row : FRows) row->SetVisibility(false, false);
  FContentAreaBounds = Bounds();
  const int border = CardView()->OptionsView().CardBorderWidth();
  InflateRect(FContentAreaBounds, -border, -border);
  PlaceRows();
  const int buttonHeight = ScrollButtonHeight();
  TRect& area = FContentAreaBounds;
  if (CanScrollRowsDown()) {
    FDownButton->Calculate({area.Left, area.Bottom - buttonHeight, area.Right, area.Bottom});
    area.Bottom -= buttonHeight;
  }
  if (CanScrollRowsUp()) {
    FUpButton->Calculate({area.Left, area.Top, area.Right, area.Top + buttonHeight});
    // No row has to move here: PlaceRows already started below this strip when the card is
    // scrolled.
    area.Top += buttonHeight;
  }
  CountVisibleRows();
  CalculateExpandButton();
}

void TmzGridCardViewInfo::PlaceRows() {
  FFullyVisibleRowCount = 0;
  FPartVisibleRowCount = 0;
  const int topRow = TopRowIndex();
  const TRect& area = FContentAreaBounds;
  const int available = AvailableRowsHeight();
  int top = area.Top + (topRow > 0 ? ScrollButtonHeight() : 0);
  for (int p = topRow; p < ShownRowCount(); ++p) {
    TmzGridCardRowViewInfo* row = FShownRows[size_t(p)];
    // A row higher than the rows area is cut to it: 140 in an area of 100 becomes 100.
    const int height = std::min(row->CalculateHeight(), available);
    row->Calculate({area.Left, top, area.Right, top + height});
    const bool partVisible = top < area.Bottom;
    const bool fullyVisible = top + height <= area.Bottom;
    row->SetVisibility(partVisible, fullyVisible);
    if (fullyVisible) ++FFullyVisibleRowCount;
    // The first row that starts at or below the bottom edge still gets its bounds, then the
    // stacking stops. Later rows keep the cleared flags from CalculateInside and possibly old
    // bounds.
    if (!partVisible) break;
    ++FPartVisibleRowCount;
    top += height;
  }
}

// Repeats the count of PlaceRows against the area between the buttons, leaving the rows where they
// are. Once a row starts below the area, the rest are just marked hidden: PlaceRows may never have
// placed them, so their bounds can't be trusted to be current.
void TmzGridCardViewInfo::CountVisibleRows() {
  FFullyVisibleRowCount = 0;
  FPartVisibleRowCount = 0;
  const TRect& area = FContentAreaBounds;
  bool ended = false;
  for (int p = TopRowIndex(); p < ShownRowCount(); ++p) {
    TmzGridCardRowViewInfo* row = FShownRows[size_t(p)];
    if (ended) {
      row->SetVisibility(false, false);
      continue;
    }
    const bool partVisible = row->Bounds().Top < area.Bottom;
    const bool fullyVisible = row->Bounds().Bottom <= area.Bottom;
    row->SetVisibility(partVisible, fullyVisible);
    if (fullyVisible) ++FFullyVisibleRowCount;
    if (!partVisible) {
      ended = true;
      continue;
    }
    ++FPartVisibleRowCount;
  }
}

// Needs the recounted row flags, so it runs last. The button sits in the first caption row, and
// only if the card exists, can expand and that row is at least partly visible.
void TmzGridCardViewInfo::CalculateExpandButton() {
  FExpandButtonAreaBounds = {};
  TmzGridCard* card = Card();
  TmzGridCardRowViewInfo* row = card && card->CanExpand() ? FindRow(CardView()->FirstCaptionRow()) : nullptr;
  if (row && row->IsPartVisible()) {
    TRect area = row->Bounds();
    const int width = ExpandButtonAreaWidth();
    // This is the cell the button would lie on: the value cell on the right, and on the left the
    // caption cell, or the value cell if the row shows no caption. If that cell has no text area,
    // there is no button.
    const TmzCustomGridCellViewInfo* under;
    if (ExpandButtonAlignment() == cebaLeft) {
      area.Right = area.Left + width;
      under = row->Row()->Options().ShowCaption() ? static_cast<TmzCustomGridCellViewInfo*>(row->CaptionCell())
                                                  : row->ValueCell();
    } else {
      area.Left = area.Right - width;
      under = row->ValueCell();
    }
    if (!under->TextAreaBounds().IsEmpty()) FExpandButtonAreaBounds = area;
  }
  if (FExpandButtonAreaBounds.IsEmpty()) {
    FExpandButton->Calculate({});
    return;
  }
  const TRect& area = FExpandButtonAreaBounds;
  const int size = ExpandButtonSize();
  // Centres the button in its area. Size 9 makes the area 19 wide; from 5 to 24 the button's left
  // is (5 + 24 - 9) / 2 = 10, which leaves 5 on either side.
  const int left = (area.Left + area.Right - size) / 2, top = (area.Top + area.Bottom - size) / 2;
  FExpandButton->Calculate({left, top, left + size, top + size});
}

TmzCustomGridHitTest* TmzGridCardViewInfo::HitTest(const TPoint& APoint) {
  if (!Visible()) return nullptr;
  // The buttons are asked before the rows because the expand button lies over a row's cells, which
  // would otherwise answer first.
  for (TmzCustomGridCellViewInfo* button : {static_cast<TmzCustomGridCellViewInfo*>(FUpButton.get()),
                                            static_cast<TmzCustomGridCellViewInfo*>(FDownButton.get()),
                                            static_cast<TmzCustomGridCellViewInfo*>(FExpandButton.get())})
    if (TmzCustomGridHitTest* hitTest = button->HitTest(APoint)) return hitTest;
  if (!Bounds().Contains(APoint)) return nullptr;
  const int topRow = TopRowIndex();
  for (int p = topRow; p < topRow + FPartVisibleRowCount && p < ShownRowCount(); ++p) {
    TmzGridCardRowViewInfo* row = FShownRows[size_t(p)];
    if (TmzCustomGridHitTest* hitTest = row->CaptionCell()->HitTest(APoint)) return hitTest;
    if (TmzCustomGridHitTest* hitTest = row->ValueCell()->HitTest(APoint)) return hitTest;
  }
  return TmzCustomGridViewCellViewInfo::HitTest(APoint);
}

std::unique_ptr<TmzCustomGridCellPainter> TmzGridCardViewInfo::CreatePainter(TmzCanvas& ACanvas) {
  return MakeObject<TmzGridCardPainter>(ACanvas, *this);
}

// Moves a finished layout without computing it again. All of FRows moves, and FShownRows needs no
// step of its own because it points to the same objects. The two area rectangles must move too, or
// row clipping and the frame would use the old place.
void TmzGridCardViewInfo::Offset(int ADX, int ADY) {
  TmzCustomGridRecordViewInfo::Offset(ADX, ADY);
  for (const auto& row : FRows) row->Offset(ADX, ADY);
  for (TmzCustomGridCellViewInfo* button : {static_cast<TmzCustomGridCellViewInfo*>(FUpButton.get()),
                                            static_cast<TmzCustomGridCellViewInfo*>(FDownButton.get()),
                                            static_cast<TmzCustomGridCellViewInfo*>(FExpandButton.get())})
    button->Offset(ADX, ADY);
  OffsetRect(FContentAreaBounds, ADX, ADY);
  OffsetRect(FExpandButtonAreaBounds, ADX, ADY);
}

// --- Card ----------------------------------------------------------------------------------------

TmzGridCardPainter::TmzGridCardPainter(TmzCanvas& ACanvas, TmzGridCardViewInfo& AViewInfo)
    : TmzCustomGridCellPainter(ACanvas, AViewInfo) {}

TmzGridCardPainter::~TmzGridCardPainter() = default;

TmzGridCardViewInfo& TmzGridCardPainter::Card() const { return static_cast<TmzGridCardViewInfo&>(ViewInfo()); }

void TmzGridCardPainter::DrawContent() {
  TmzGridCardViewInfo& card = Card();
  TmzCanvas& canvas = Canvas();
  const TmzClipScope clip(canvas);
  canvas.IntersectClip(card.Bounds());
  DrawBackground();
  // The frame comes before the scroll buttons, because its bitmap bands reach under them and would
  // cover them if painted later.
  DrawCardFrame();
  DrawScrollButtons();
  DrawRows();
  DrawFocusRect();
  // Over the first caption row, so after the rows.
  DrawExpandButton();
  card.CardView()->Painter()->ExcludeFromBackground(card.Bounds());
}

void TmzGridCardPainter::DrawBackground() {
  TmzGridCardViewInfo& card = Card();
  // The area is empty unless the card is scrolled to its end, so for other cards nothing is filled
  // here.
  const TRect area = card.EmptyAreaBounds();
  if (area.IsEmpty()) return;
  if (TBitmap* bitmap =
          card.CardView()->BackgroundBitmaps().GetCardBitmap(TmzGridCardViewBackgroundBitmaps::bbContent)) {
    Canvas().FillRect(area, bitmap);
    return;
  }
  TmzPaintParams params;
  card.GetCardParams(params);
  Canvas().SetBrushColor(params.Color);
  Canvas().FillRect(area);
}

void TmzGridCardPainter::DrawCardFrame() {
  TmzGridCardViewInfo& card = Card();
  const TRect& b = card.Bounds();
  TBitmap* bitmap = card.CardBorderBitmap();
  if (!bitmap) {
    Canvas().FrameRect(b, card.CardBorderColor(), card.CardView()->OptionsView().CardBorderWidth());
    return;
  }
  // The bands between Bounds and the content area (which leaves out the scroll buttons, so the
  // bands reach under them): top, left, right, bottom.
  const TRect& c = card.ContentAreaBounds();
  Canvas().FillRect({b.Left, b.Top, b.Right, c.Top}, bitmap);
  Canvas().FillRect({b.Left, c.Top, c.Left, c.Bottom}, bitmap);
  Canvas().FillRect({c.Right, c.Top, b.Right, c.Bottom}, bitmap);
  // With bounds from 0 to 80, a border of 1 and a down button of 13, the content ends at 66 and
  // this band runs from 66 to 80.
  Canvas().FillRect({b.Left, c.Bottom, b.Right, b.Bottom}, bitmap);
}

void TmzGridCardPainter::DrawScrollButtons() {
  for (TmzCustomGridCardScrollButtonViewInfo* button : {Card().UpButton(), Card().DownButton()})
    button->PaintCell(&Canvas());
}

void TmzGridCardPainter::DrawRows() {
  TmzGridCardViewInfo& card = Card();
  // This inner clip ends with the method, so the focus rectangle around the whole card is not cut
  // to the rows area.
  const TmzClipScope clip(Canvas());
  Canvas().IntersectClip(card.RowsAreaBounds());
  const int top = card.TopRowIndex();
  for (int i = top; i < top + card.PartVisibleRowCount() && i < card.ShownRowCount(); ++i)
    card.ShownRows(i)->PaintCell(&Canvas());
}

void TmzGridCardPainter::DrawFocusRect() {
  TmzGridCardViewInfo& card = Card();
  TmzGridCardView* view = card.CardView();
  TmzGridCard* record = card.Card();
  // The record is null once it has been freed. Both the record and the view must have the focus,
  // and the selection options must name the card as owner of the focus rectangle.
  if (!record || !record->IsFocused() || !view->IsFocused()) return;
  const TmzGridCardViewOptionsSelection& selection = view->OptionsSelection();
  if (GridCardFocusRectOwner(selection) != froCard) return;
  if (view->OptionsView().FocusRect()) view->Painter()->PaintFocusRect(card.Bounds(), selection.HideFocusRect());
}

void TmzGridCardPainter::DrawExpandButton() { Card().ExpandButton()->PaintCell(&Canvas()); }
