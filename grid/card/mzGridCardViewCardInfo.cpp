/*
 * Measures, places and hit-tests one card: its rows, each with a caption and a value cell, its two
 * scroll buttons and its expand button. AfterConstruction builds the row objects once from the
 * view's visible rows; each layout then picks the rows shown in this card, stacks them from the
 * top row index, and takes room for the scroll buttons from the content area. Height and scroll
 * position live in the record's cache item, so CalculateHeight can answer without measuring again.
 * Scrolling writes the new top row there and lays the card out in its old bounds. Bounds are view
 * coordinates throughout, so moving a card means offsetting each part.
 */
#include "grid/card/mzGridCardViewCardInfo.h"

#include <algorithm>

#include "core/mzGraphics.h"
#include "grid/card/mzGridCardViewInfo.h"
#include "grid/card/mzGridCardViewPainter.h"
#include "grid/table/mzGridTableController.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/Timer.h"

// --- Buttons -------------------------------------------------------------------------------------

TmzCustomGridCardScrollButtonViewInfo::TmzCustomGridCardScrollButtonViewInfo(TmzGridCardViewInfo* ACard)
    : TmzCustomGridViewCellViewInfo(ACard->CardView()), FCard(ACard) {}

TmzCustomGridCardScrollButtonViewInfo::~TmzCustomGridCardScrollButtonViewInfo() = default;

// SetTopRowIndex stops the upward step at 0; downward, the button disappears once
// CanScrollRowsDown is false.
void TmzCustomGridCardScrollButtonViewInfo::ScrollOnce() {
  FCard->SetTopRowIndex(FCard->TopRowIndex() + (IsDown() ? 1 : -1));
}

std::unique_ptr<TmzCustomGridCellPainter> TmzCustomGridCardScrollButtonViewInfo::CreatePainter(
    TmzCanvas& ACanvas) {
  return MakeObject<TmzGridCardScrollButtonPainter>(ACanvas, *this);
}

// A press scrolls at once and then repeats on the timer until the state changes. Leaving the
// pressed state frees the timer, which ends the repetition.
void TmzCustomGridCardScrollButtonViewInfo::StateChanged(TmzGridCellState APrevState) {
  if (State() != gcsPressed) {
    FTimer.reset();
    return;
  }
  // A second report of the pressed state must neither scroll again nor restart the interval.
  if (APrevState == gcsPressed) return;
  ScrollOnce();
  FTimer = std::make_unique<TTimer>(nullptr);
  FTimer->SetInterval(RepeatInterval);
  FTimer->OnTimer = [this](TObject*) { TimerTick(); };
}

// Each scroll lays the card out again, which can take this button away when the end of the rows is
// reached, so visibility is tested on every tick.
void TmzCustomGridCardScrollButtonViewInfo::TimerTick() {
  if (Visible())
    ScrollOnce();
  else
    // Freeing the timer inside its own tick is not safe: it stops here and goes with the press.
    FTimer->SetEnabled(false);
}

TmzGridCardExpandButtonViewInfo::TmzGridCardExpandButtonViewInfo(TmzGridCardViewInfo* ACard)
    : TmzCustomGridViewCellViewInfo(ACard->CardView()), FCard(ACard) {}

// CalculateExpandButton gives the button empty bounds when the title row is scrolled out or too
// narrow, and that hides it here.
bool TmzGridCardExpandButtonViewInfo::Visible() const {
  return FCard->Card() && FCard->Card()->CanExpand() && !Bounds().IsEmpty();
}

// The look and feel decides which points count, since the drawn button need not fill its
// rectangle.
bool TmzGridCardExpandButtonViewInfo::HasPoint(const TPoint& APoint) const {
  return FCard->CardView()->LookAndFeelPainter()->IsPointOverGroupExpandButton(Bounds(), APoint);
}

std::unique_ptr<TmzCustomGridCellPainter> TmzGridCardExpandButtonViewInfo::CreatePainter(TmzCanvas& ACanvas) {
  return MakeObject<TmzGridCardExpandButtonPainter>(ACanvas, *this);
}

// The state is read at the click, so the same button works both ways; a view info without a card
// ignores it.
void TmzGridCardExpandButtonViewInfo::Click() {
  TmzGridCard* card = FCard->Card();
  if (!card) return;
  if (card->Expanded())
    card->Collapse();
  else
    card->Expand();
}

TmzGridCardRowFilterButtonViewInfo::TmzGridCardRowFilterButtonViewInfo(TmzGridCardRowCaptionViewInfo* ACaption)
    : TmzCustomGridViewCellViewInfo(ACaption->TableView()), FCaption(ACaption) {}

std::unique_ptr<TmzCustomGridCellPainter> TmzGridCardRowFilterButtonViewInfo::CreatePainter(TmzCanvas& ACanvas) {
  return MakeObject<TmzGridCardRowFilterButtonPainter>(ACanvas, *this);
}

// --- Cells ---------------------------------------------------------------------------------------

TmzGridCardRowCellViewInfo::TmzGridCardRowCellViewInfo(TmzGridCardRowViewInfo* ARow)
    : TmzGridTableDataCellViewInfo(ARow->Card(), ARow->Row()), FRow(ARow) {}

TmzGridCardViewInfo* TmzGridCardRowCellViewInfo::Card() const { return FRow->Card(); }

TmzGridCardViewRow* TmzGridCardRowCellViewInfo::Row() const { return FRow->Row(); }

// A row at the bottom edge may reach under the down button; the part outside the rows area does
// not count as visible.
TRect TmzGridCardRowCellViewInfo::VisibleBounds() const {
  return IntersectRect(Bounds(), Card()->RowsAreaBounds());
}

// The row's flag decides because rows scrolled out keep the bounds of an earlier layout.
bool TmzGridCardRowCellViewInfo::Visible() const { return FRow->IsPartVisible() && !Bounds().IsEmpty(); }

// An editor opened in a partly visible row is cut to the rows area, so it does not cover a scroll
// button or the border.
TRect TmzGridCardRowCellViewInfo::EditBounds() const {
  return IntersectRect(TmzGridTableDataCellViewInfo::EditBounds(), Card()->RowsAreaBounds());
}

std::unique_ptr<TmzCustomGridCellPainter> TmzGridCardRowCellViewInfo::CreatePainter(TmzCanvas& ACanvas) {
  return MakeObject<TmzGridCardRowDataCellPainter>(ACanvas, *this);
}

TmzGridCardRowCaptionViewInfo::TmzGridCardRowCaptionViewInfo(TmzGridCardRowViewInfo* ARow)
    : TmzGridCardRowCellViewInfo(ARow) {}

TmzGridCardRowCaptionViewInfo::~TmzGridCardRowCaptionViewInfo() = default;

std::unique_ptr<TmzGridCardRowFilterButtonViewInfo> TmzGridCardRowCaptionViewInfo::CreateFilterButton() {
  return MakeObject<TmzGridCardRowFilterButtonViewInfo>(this);
}

bool TmzGridCardRowCaptionViewInfo::HasFilterButton() const { return Row()->CanFilter(true); }

int TmzGridCardRowCaptionViewInfo::FilterButtonWidth() const {
  return Card()->CardView()->LookAndFeelPainter()->GetFilterDropDownButtonSize().cx;
}

void TmzGridCardRowCaptionViewInfo::PrepareParams() {
  // The selected state decides a caption row's bitmap; the data-cell calculation that sets it for
  // value cells is skipped for captions.
  if (TmzGridCard* card = Card()->Card()) SetSelected(TableView()->DrawsSelected(card, Row(), this));
  RowInfo()->GetCaptionParams(Params());
  // Comes after SetSelected, since a selected caption row gets no bitmap.
  Params().Bitmap = RowInfo()->GetCellBitmap(this);
}

// The width the caption would like, used for the automatic caption column before the cell has been
// placed; hence the params are prepared here too. A 60 pixel text with a 16 pixel filter button
// gives 60 + 4 + 16 + 2 = 82.
int TmzGridCardRowCaptionViewInfo::NaturalWidth() {
  PrepareParams();
  TmzGridCardsViewInfo* cards = Card()->CardsViewInfo();
  int width = cards->TextWidthIn(Params().Font, Row()->CaptionWithSeparator()) + 4;
  if (Row()->IsExpandableRow() && Card()->ExpandButtonAlignment() == cebaLeft)
    width += Card()->ExpandButtonAreaWidth();
  if (HasFilterButton()) width += FilterButtonWidth() + 2;
  return width;
}

// Without auto height a caption takes one text line plus 4, whatever it says. With it the text is
// wrapped to the present text area, so Calculate must have set the width and FText beforehand.
int TmzGridCardRowCaptionViewInfo::CalculateHeight() {
  TmzGridCardsViewInfo* cards = Card()->CardsViewInfo();
  // The sample has a capital and a descender, so the height does not vary with the letters of the
  // caption.
  if (!Card()->CardView()->OptionsView().RowCaptionAutoHeight())
    return cards->TextHeightIn(Params().Font, "Qq") + 4;
  TmzCanvas& canvas = MeasureCanvas();
  TFont saved;
  // The measuring canvas gets its font back below, so later measurements are not made with this
  // row's font.
  saved.Assign(canvas.Font());
  if (Params().Font) canvas.Font().Assign(*Params().Font);
  TRect r = TextAreaBounds();
  // Starts with no height and keeps the width, so that the height measured is that of the wrapped
  // text alone.
  r.Bottom = r.Top;
  canvas.CalcTextRect(FText, r, TextFlags());
  canvas.Font().Assign(saved);
  return r.Height() + 4;
}

void TmzGridCardRowCaptionViewInfo::Calculate(const TRect& ABounds) {
  // Created on the first layout and then kept; Offset and HitTest therefore allow for its absence.
  if (!FFilterButton) FFilterButton = CreateFilterButton();
  PrepareParams();
  FText = Row()->CaptionWithSeparator();
  SetAlignmentHorz(Row()->CaptionAlignmentHorz());
  SetAlignmentVert(Row()->CaptionAlignmentVert());
  // A plain text cell: the editor part of the data cell is skipped.
  TmzCustomGridCellViewInfo::Calculate(ABounds);
  if (HasFilterButton()) {
    // The text area has already given up the button's width plus 2. If it would end at 100 and the
    // button is 16 wide, the text ends at 82 and the button covers 84 to 100.
    const TRect& text = TextAreaBounds();
    FFilterButton->Calculate({text.Right + 2, text.Top, text.Right + 2 + FilterButtonWidth(), text.Bottom});
  } else {
    // Empty bounds clear away a button placed by an earlier layout, when the row could still be
    // filtered.
    FFilterButton->Calculate({});
  }
}

void TmzGridCardRowCaptionViewInfo::Offset(int ADX, int ADY) {
  TmzGridCardRowCellViewInfo::Offset(ADX, ADY);
  if (FFilterButton) FFilterButton->Offset(ADX, ADY);
}

TmzTextFlags TmzGridCardRowCaptionViewInfo::TextFlags() const {
  TmzTextFlags flags = TmzCustomGridCellViewInfo::TextFlags();
  const TmzGridCardViewOptionsView& options = Card()->CardView()->OptionsView();
  // Single line and word break exclude each other, so one flag goes as the other comes.
  if (options.RowCaptionAutoHeight()) flags = (flags & ~tfSingleLine) | tfWordBreak;
  if (options.RowCaptionEndEllipsis()) flags |= tfShowEndEllipsis;
  return flags;
}

// The caption acts as a handle for the record: pressing it also focuses the record. The press is
// reported as handled in either case.
bool TmzGridCardRowCaptionViewInfo::MouseDown(TmzCustomGridHitTest* AHitTest, TMouseButton AButton,
                                              TShiftState AShift) {
  // Handling the press can end with this cell destroyed. The guard is asked before a member is
  // used again, and the return touches none.
  const TDestructionGuard guard(this);
  TmzGridTableCellViewInfo::MouseDown(AHitTest, AButton, AShift);
  if (guard.Alive()) RecordViewInfo()->FocusRecordByPress(AButton, AShift);
  return true;
}

TRect TmzGridCardRowCaptionViewInfo::GetTextAreaBounds() const {
  TRect r = TmzCustomGridCellViewInfo::GetTextAreaBounds();
  if (HasFilterButton()) r.Right -= FilterButtonWidth() + 2;
  return r;
}

TmzCustomGridHitTest* TmzGridCardRowCaptionViewInfo::HitTest(const TPoint& APoint) {
  if (!Visible()) return nullptr;
  // The filter button lies inside the caption's bounds, so it is asked first; otherwise the
  // caption would take its clicks.
  if (FFilterButton && HasPoint(APoint))
    if (TmzCustomGridHitTest* hitTest = FFilterButton->HitTest(APoint)) return hitTest;
  return TmzGridCardRowCellViewInfo::HitTest(APoint);
}

void TmzGridCardRowCaptionViewInfo::InitHitTest(TmzCustomGridHitTest* AHitTest) {
  TmzGridCardRowCellViewInfo::InitHitTest(AHitTest);
  // The base may have been given a hit test of another type, which has no row or container to fill
  // in.
  if (auto* caption = dynamic_cast<TmzGridCardRowCaptionHitTest*>(AHitTest)) {
    caption->SetItem(Row());
    caption->SetRowContainerKind(TmzGridCardRowCaptionHitTest::rckCard);
  }
}

std::unique_ptr<TmzCustomGridCellPainter> TmzGridCardRowCaptionViewInfo::CreatePainter(TmzCanvas& ACanvas) {
  return MakeObject<TmzGridCardRowCaptionPainter>(ACanvas, *this);
}

void TmzGridCardRowDataViewInfo::Calculate(const TRect& ABounds) {
  TmzGridCardRowCellViewInfo::Calculate(ABounds);
  Params().Bitmap = RowInfo()->GetCellBitmap(this);
  // With the caption switched off, an empty value would leave the row blank and unnamed. It then
  // shows its caption in angle brackets, such as "<City>".
  TmzCustomEditViewInfo* editViewInfo = EditViewInfo();
  if (editViewInfo && editViewInfo->Text.empty() && !Row()->Options().ShowCaption())
    editViewInfo->Text = "<" + Row()->Caption() + ">";
}

// Takes the editor's text when there is one, so the bracketed caption set in Calculate is returned
// as well.
std::string TmzGridCardRowDataViewInfo::Text() const {
  return EditViewInfo() ? EditViewInfo()->Text : TmzGridCardRowCellViewInfo::Text();
}

TRect TmzGridCardCaptionRowCaptionViewInfo::GetTextAreaBounds() const {
  TRect r = TmzGridCardRowCaptionViewInfo::GetTextAreaBounds();
  // A left expand button stands at the start of the title's caption cell, so the text begins after
  // it.
  if (Row()->IsExpandableRow() && Card()->ExpandButtonAlignment() == cebaLeft)
    r.Left += Card()->ExpandButtonAreaWidth();
  return r;
}

// The room the expand button takes from the value cell, as left and right margins. With an area 20
// wide, right alignment gives {0, 20}; left alignment gives {0, 0} when a caption cell stands
// there to hold the button, and {20, 0} when the value cell comes first.
std::pair<int, int> TmzGridCardCaptionRowDataViewInfo::ExpandMargins() const {
  if (!Row()->IsExpandableRow()) return {0, 0};
  if (Card()->ExpandButtonAlignment() == cebaRight) return {0, Card()->ExpandButtonAreaWidth()};
  return {Row()->Options().ShowCaption() ? 0 : Card()->ExpandButtonAreaWidth(), 0};
}

TRect TmzGridCardCaptionRowDataViewInfo::GetTextAreaBounds() const {
  TRect r = TmzGridCardRowDataViewInfo::GetTextAreaBounds();
  const auto [left, right] = ExpandMargins();
  r.Left += left;
  r.Right -= right;
  return r;
}

// Uses the same margins as the text, so an open editor leaves the expand button uncovered.
TRect TmzGridCardCaptionRowDataViewInfo::EditorAreaBounds() const {
  TRect r = TmzGridCardRowDataViewInfo::EditorAreaBounds();
  const auto [left, right] = ExpandMargins();
  r.Left += left;
  r.Right -= right;
  return r;
}

// --- Rows ----------------------------------------------------------------------------------------

TmzGridCardRowViewInfo::TmzGridCardRowViewInfo(TmzGridCardViewInfo* ACard, TmzGridCardViewRow* ARow)
    : TmzCustomGridViewCellViewInfo(ACard->CardView()),
      FCard(ACard),
      FRow(ARow),
      FVisibleIndex(ARow->VisibleIndex()) {}

TmzGridCardRowViewInfo::~TmzGridCardRowViewInfo() = default;

// The cells come from virtual functions that the row classes override; called from this class's
// constructor, they would not reach those overrides.
void TmzGridCardRowViewInfo::AfterConstruction() {
  TmzCustomGridViewCellViewInfo::AfterConstruction();
  FCaptionCell = CreateCaptionCell();
  FValueCell = CreateValueCell();
}

// Hidden means left out of this card altogether. A row merely scrolled out is still in the shown
// list and is not hidden.
bool TmzGridCardRowViewInfo::IsHidden() const {
  for (int i = 0; i < FCard->ShownRowCount(); ++i)
    if (FCard->ShownRows(i) == this) return false;
  return true;
}

int TmzGridCardRowViewInfo::NaturalCaptionWidth() { return FCaptionCell->NaturalWidth(); }

// Tries the cheapest source first: the shared height table for uniform cards, then the height kept
// from an earlier call, then a real measurement.
int TmzGridCardRowViewInfo::CalculateHeight() {
  TmzGridCardsViewInfo* cards = FCard->CardsViewInfo();
  if (cards->HasUniformCardHeight()) return cards->RowHeights().at(size_t(FVisibleIndex));
  // Zero stands for not yet measured.
  if (FHeight > 0) return FHeight;
  // The cells need their widths before they can measure wrapped text.
  Calculate({0, 0, cards->CardContentWidth(), 0});
  // Either the value cell measures its content at the width just set, or the height follows from
  // the row and font alone.
  int height = cards->ValueCellsAutoHeight() ? FValueCell->CalculateHeight()
                                             : cards->RowValueHeight(FRow, FValueCell->Params().Font);
  // The taller cell wins: a value of 18 beside a caption of 22 gives a row of 22.
  if (FRow->Options().ShowCaption()) height = std::max(height, FCaptionCell->CalculateHeight());
  // The row may change the height before it is stored, so later calls return the adjusted figure.
  FRow->AdjustRowHeight(height);
  FHeight = height;
  return height;
}

// Splits the row into caption and value at the card's common caption width. From left 10, with 200
// of content and a caption width of 70, the caption covers 10 to 80 and the value 80 to 210. A row
// without a caption gives the value the whole width.
void TmzGridCardRowViewInfo::Calculate(const TRect& ABounds) {
  TmzCustomGridViewCellViewInfo::Calculate(ABounds);
  const int contentWidth = FCard->CardsViewInfo()->CardContentWidth();
  const int captionWidth = FRow->Options().ShowCaption() ? FCard->RowCaptionWidth() : 0;
  FCaptionCell->Calculate({ABounds.Left, ABounds.Top, ABounds.Left + captionWidth, ABounds.Bottom});
  FValueCell->Calculate({ABounds.Left + captionWidth, ABounds.Top, ABounds.Left + contentWidth, ABounds.Bottom});
}

std::unique_ptr<TmzCustomGridCellPainter> TmzGridCardRowViewInfo::CreatePainter(TmzCanvas& ACanvas) {
  return MakeObject<TmzGridCardRowPainter>(ACanvas, *this);
}

void TmzGridCardRowViewInfo::Offset(int ADX, int ADY) {
  TmzCustomGridViewCellViewInfo::Offset(ADX, ADY);
  FCaptionCell->Offset(ADX, ADY);
  FValueCell->Offset(ADX, ADY);
}

void TmzGridCardDataRowViewInfo::GetCaptionParams(TmzPaintParams& AParams) const {
  Row()->Styles().GetCaptionParams(Card()->Card(), AParams);
}

TBitmap* TmzGridCardDataRowViewInfo::GetCellBitmap(const TmzGridCardRowCellViewInfo* ACell) const {
  // The cell is recognised by its address: whatever is not this row's caption cell gets the
  // content bitmap.
  const int index = ACell == CaptionCell() ? TmzGridCardViewBackgroundBitmaps::bbRowCaption
                                           : TmzGridCardViewBackgroundBitmaps::bbContent;
  return Card()->CardView()->BackgroundBitmaps().GetCardBitmap(index);
}

std::unique_ptr<TmzGridCardRowCaptionViewInfo> TmzGridCardDataRowViewInfo::CreateCaptionCell() {
  return MakeObject<TmzGridCardRowCaptionViewInfo>(this);
}

std::unique_ptr<TmzGridCardRowDataViewInfo> TmzGridCardDataRowViewInfo::CreateValueCell() {
  return MakeObject<TmzGridCardRowDataViewInfo>(this);
}

void TmzGridCardCaptionRowViewInfo::GetCaptionParams(TmzPaintParams& AParams) const {
  // The caption of a title row is styled as a data cell, not with the caption style of data rows.
  Card()->CardView()->Styles().GetDataCellParams(Card()->Card(), Row(), AParams);
}

TBitmap* TmzGridCardCaptionRowViewInfo::GetCellBitmap(const TmzGridCardRowCellViewInfo* ACell) const {
  // A bitmap would hide the selection colour.
  if (ACell->Selected()) return nullptr;
  return Card()->CardView()->BackgroundBitmaps().GetCardBitmap(TmzGridCardViewBackgroundBitmaps::bbCaptionRow);
}

std::unique_ptr<TmzGridCardRowCaptionViewInfo> TmzGridCardCaptionRowViewInfo::CreateCaptionCell() {
  return MakeObject<TmzGridCardCaptionRowCaptionViewInfo>(this);
}

std::unique_ptr<TmzGridCardRowDataViewInfo> TmzGridCardCaptionRowViewInfo::CreateValueCell() {
  return MakeObject<TmzGridCardCaptionRowDataViewInfo>(this);
}

// --- Card ----------------------------------------------------------------------------------------

TmzGridCardViewInfo::TmzGridCardViewInfo(TmzGridCardsViewInfo* ACardsViewInfo, TmzGridCard* ACard)
    : TmzCustomGridRecordViewInfo(ACardsViewInfo, ACard) {}

TmzGridCardViewInfo::~TmzGridCardViewInfo() {
  // The shown list points into FRows, so it is emptied before the row objects are freed.
  FShownRows.clear();
  FRows.clear();
}

void TmzGridCardViewInfo::AfterConstruction() {
  TmzCustomGridRecordViewInfo::AfterConstruction();
  TmzGridCardView* view = CardView();
  FRows.reserve(size_t(view->VisibleRowCount()));
  // One entry for each visible row, in order, so the position in FRows equals the row's visible
  // index. FindRow relies on this.
  for (int i = 0; i < view->VisibleRowCount(); ++i) FRows.push_back(CreateRowViewInfo(view->VisibleRows(i)));
  FUpButton = CreateUpButton();
  FDownButton = CreateDownButton();
  FExpandButton = CreateExpandButton();
}

// The kind is read once, at construction; the row object keeps its class for as long as the card
// view info lives.
std::unique_ptr<TmzGridCardRowViewInfo> TmzGridCardViewInfo::CreateRowViewInfo(TmzGridCardViewRow* ARow) {
  if (ARow->Kind() == rkCaption) return MakeObject<TmzGridCardCaptionRowViewInfo>(this, ARow);
  return MakeObject<TmzGridCardDataRowViewInfo>(this, ARow);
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

// A negative position means the card has no place in the current layout pass.
bool TmzGridCardViewInfo::IsShown() const { return FPosition >= 0 && FPosition < CardsViewInfo()->LaidOutCount(); }

bool TmzGridCardViewInfo::AutoHeight() const { return CardsViewInfo()->ValueCellsAutoHeight(); }

// The visible index leads straight to the entry, and comparing the row itself catches an index
// that now belongs to another row. A null or invisible row gives -1 and so null.
TmzGridCardRowViewInfo* TmzGridCardViewInfo::FindRow(const TmzCustomGridTableItem* ARow) const {
  const int index = ARow ? ARow->VisibleIndex() : -1;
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

// Rows left out of this card have empty bounds, so callers need no separate test for them.
TRect TmzGridCardViewInfo::RowAreaBounds(const TmzCustomGridTableItem* ARow) const {
  TmzGridCardRowViewInfo* row = FindRow(ARow);
  return row && !row->IsHidden() ? row->Bounds() : TRect{};
}

// Which rows appear can differ from card to card, so the list is built again at each layout. It
// keeps the order of FRows and owns nothing.
void TmzGridCardViewInfo::RebuildShownRows() {
  FShownRows.clear();
  TmzGridCard* card = Card();
  for (const auto& row : FRows)
    if (row->Row()->IsVisibleInCard(card)) FShownRows.push_back(row.get());
}

// Uniform cards share one height and a cached height is used as it stands. Otherwise the shown
// rows are added up between two borders: border 2 with rows of 18, 18 and 30 gives 4 + 66 = 70.
int TmzGridCardViewInfo::CalculateHeight() {
  TmzGridCardsViewInfo* cards = CardsViewInfo();
  if (cards->HasUniformCardHeight()) return cards->StandardCardHeight();
  TmzGridCardViewInfoCacheItem* cache = CardCacheItem();
  if (cache && cache->IsHeightAssigned()) return cache->Height();
  // Must come before the rows are measured, because the caption width they use is taken from the
  // shown rows.
  RebuildShownRows();
  int height = 2 * CardView()->OptionsView().CardBorderWidth();
  for (TmzGridCardRowViewInfo* row : FShownRows) height += row->CalculateHeight();
  if (cache) cache->SetHeight(height);
  return height;
}

// A set caption width is taken as it is; zero or less means automatic, the widest shown caption
// plus 2. The result is capped at the content width so that the value cell cannot get a negative
// width: a widest caption of 90 gives 92, but only 80 when the content is 80 wide.
int TmzGridCardViewInfo::RowCaptionWidth() {
  // Negative means not yet determined. Each row asks for this width, so the captions are measured
  // once for the card.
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

// Three quarters of a horizontal scroll bar's height: 16 gives 12.
int TmzGridCardViewInfo::ScrollButtonHeight() const { return MulDiv(GetHScrollBarHeight(), 3, 4); }

// The most height one row may take. It is meant to be asked while the content area is still whole,
// since only the up button is subtracted here.
int TmzGridCardViewInfo::AvailableRowsHeight() const {
  return FContentAreaBounds.Height() - (TopRowIndex() > 0 ? ScrollButtonHeight() : 0);
}

// The scroll position belongs to the cache item; without one the card stands at its first row.
int TmzGridCardViewInfo::TopRowIndex() const {
  TmzGridCardViewInfoCacheItem* cache = CardCacheItem();
  return cache ? cache->TopRowIndex() : 0;
}

void TmzGridCardViewInfo::SetTopRowIndex(int AValue) {
  AValue = std::max(AValue, 0);
  TmzGridCardViewInfoCacheItem* cache = CardCacheItem();
  // Without a cache item there is nowhere to keep the position, and an unchanged one saves the
  // layout and repaint.
  if (!cache || AValue == TopRowIndex()) return;
  cache->SetTopRowIndex(AValue);
  // The card keeps its size while its rows scroll, so only this card is laid out and repainted.
  Relayout();
  CardView()->InvalidateRect(Bounds());
}

// A row cut off at the bottom counts as still to come. With 6 rows, top 2 and 3 fully visible, 5 <
// 6 allows another step; at top 3 it does not.
bool TmzGridCardViewInfo::CanScrollRowsDown() const {
  const int top = TopRowIndex();
  // When the last row is at the top and still does not fit, a further step would leave nothing to
  // show.
  if (FFullyVisibleRowCount <= 0 && top == ShownRowCount() - 1) return false;
  return top + FFullyVisibleRowCount < ShownRowCount();
}

// The gap below the last row once the rows are scrolled to their end. At top 0, or with more rows
// to come, it is empty.
TRect TmzGridCardViewInfo::EmptyAreaBounds() const {
  const int top = TopRowIndex();
  if (FFullyVisibleRowCount <= 0 || top <= 0 || CanScrollRowsDown()) return {};
  // As nothing more can be scrolled down, this is the last shown row: top 3 with 3 fully visible
  // gives index 5.
  const TmzGridCardRowViewInfo* last = FShownRows[size_t(top + FFullyVisibleRowCount - 1)];
  return {FContentAreaBounds.Left, last->Bounds().Bottom, FContentAreaBounds.Right, FContentAreaBounds.Bottom};
}

// Returns the row's position among the shown rows, or -1 when this card leaves it out. A row above
// the top becomes the top row; one below is brought up just far enough to show whole.
int TmzGridCardViewInfo::MakeRowVisible(const TmzCustomGridTableItem* ARow) {
  const auto it = std::find_if(FShownRows.begin(), FShownRows.end(),
                               [ARow](const TmzGridCardRowViewInfo* AInfo) { return AInfo->Row() == ARow; });
  if (it == FShownRows.end()) return -1;
  // The loop below also ends when the row has become the top one, so a row that cannot fit does
  // not keep it running.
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

// The width comes from the options, not from the caller. Layout inside the card needs the new
// bounds, so it follows.
void TmzGridCardViewInfo::PlaceAt(int ALeft, int ATop, int AHeight) {
  TmzCustomGridCellViewInfo::Calculate(
      {ALeft, ATop, ALeft + CardView()->OptionsView().CardWidth(), ATop + AHeight});
  CalculateInside();
}

// Lays the inside out again where the card stands, with its height unchanged.
void TmzGridCardViewInfo::Relayout() { PlaceAt(Bounds().Left, Bounds().Top, Bounds().Height()); }

// Works in two passes, because whether a scroll button is needed depends on how many rows fit
// without it. With 100 pixels of height and 6 rows of 20, the first pass finds 5 whole rows, so a
// down button of 12 is needed and the area shrinks to 88. The recount then finds 4 whole rows and
// a fifth cut off.
void TmzGridCardViewInfo::CalculateInside() {
  RebuildShownRows();
  FUpButton->Calculate({});
  FDownButton->Calculate({});
  // Resets all rows, as placing starts at the top row and would leave those above it, and those
  // left out of the card, with old flags.
  for (const auto& row : FRows) row->SetVisibility(false, false);
  FContentAreaBounds = Bounds();
  const int border = CardView()->OptionsView().CardBorderWidth();
  InflateRect(FContentAreaBounds, -border, -border);
  PlaceRows();
  const int buttonHeight = ScrollButtonHeight();
  TRect& area = FContentAreaBounds;
  // Uses the count PlaceRows has just made, before the area changes.
  if (CanScrollRowsDown()) {
    FDownButton->Calculate({area.Left, area.Bottom - buttonHeight, area.Right, area.Bottom});
    area.Bottom -= buttonHeight;
  }
  if (CanScrollRowsUp()) {
    FUpButton->Calculate({area.Left, area.Top, area.Right, area.Top + buttonHeight});
    // PlaceRows has already started the rows below this button, so they need not move.
    area.Top += buttonHeight;
  }
  CountVisibleRows();
  CalculateExpandButton();
}

// Stacks the rows from the top one down and stops after the first that begins below the area. The
// counts made here serve to decide on the down button; CountVisibleRows replaces them.
void TmzGridCardViewInfo::PlaceRows() {
  FFullyVisibleRowCount = 0;
  FPartVisibleRowCount = 0;
  const int topRow = TopRowIndex();
  const TRect& area = FContentAreaBounds;
  const int available = AvailableRowsHeight();
  // Once scrolled, the up button will be shown, so its height is left free in advance.
  int top = area.Top + (topRow > 0 ? ScrollButtonHeight() : 0);
  for (int p = topRow; p < ShownRowCount(); ++p) {
    TmzGridCardRowViewInfo* row = FShownRows[size_t(p)];
    // A row taller than the space is cut to it and so can be fully visible by itself: 150 in a
    // space of 100 becomes 100.
    const int height = std::min(row->CalculateHeight(), available);
    row->Calculate({area.Left, top, area.Right, top + height});
    const bool partVisible = top < area.Bottom;
    const bool fullyVisible = top + height <= area.Bottom;
    row->SetVisibility(partVisible, fullyVisible);
    if (fullyVisible) ++FFullyVisibleRowCount;
    // The rows after this one keep the invisible flags set before placing.
    if (!partVisible) break;
    ++FPartVisibleRowCount;
    top += height;
  }
}

// Judges the placed rows again by the area left between the scroll buttons. The rows stay where
// they are; only their flags and the two counts change.
void TmzGridCardViewInfo::CountVisibleRows() {
  FFullyVisibleRowCount = 0;
  FPartVisibleRowCount = 0;
  const TRect& area = FContentAreaBounds;
  bool ended = false;
  for (int p = TopRowIndex(); p < ShownRowCount(); ++p) {
    TmzGridCardRowViewInfo* row = FShownRows[size_t(p)];
    // Rows past the first invisible one may hold bounds from an earlier layout, so they are not
    // compared with the area.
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

// Places the button in the first title row, at the end the alignment names. It stays empty if the
// card cannot expand or that row is out of sight or left out.
void TmzGridCardViewInfo::CalculateExpandButton() {
  FExpandButtonAreaBounds = {};
  TmzGridCard* card = Card();
  TmzGridCardRowViewInfo* row = card && card->CanExpand() ? FindRow(CardView()->FirstCaptionRow()) : nullptr;
  if (row && row->IsPartVisible()) {
    TRect area = row->Bounds();
    const int width = ExpandButtonAreaWidth();
    // The cell that gives up room for the button: the caption cell if it comes first on the left,
    // otherwise the value cell.
    const TmzCustomGridCellViewInfo* under;
    if (ExpandButtonAlignment() == cebaLeft) {
      area.Right = area.Left + width;
      under = row->Row()->Options().ShowCaption() ? static_cast<TmzCustomGridCellViewInfo*>(row->CaptionCell())
                                                  : row->ValueCell();
    } else {
      area.Left = area.Right - width;
      under = row->ValueCell();
    }
    // An empty text area means the cell is too narrow for the button, which is then left out.
    if (!under->TextAreaBounds().IsEmpty()) FExpandButtonAreaBounds = area;
  }
  if (FExpandButtonAreaBounds.IsEmpty()) {
    FExpandButton->Calculate({});
    return;
  }
  const TRect& area = FExpandButtonAreaBounds;
  const int size = ExpandButtonSize();
  // Centres the button: between 100 and 120 a size of 12 gives (220 - 12) / 2 = 104, so it covers
  // 104 to 116.
  const int left = (area.Left + area.Right - size) / 2, top = (area.Top + area.Bottom - size) / 2;
  FExpandButton->Calculate({left, top, left + size, top + size});
}

// Asks from front to back: the buttons, which lie over the rows or their edge, then the cells of
// the rows in sight, and last the card itself for its border and empty space.
TmzCustomGridHitTest* TmzGridCardViewInfo::HitTest(const TPoint& APoint) {
  if (!Visible()) return nullptr;
  for (TmzCustomGridCellViewInfo* button : {static_cast<TmzCustomGridCellViewInfo*>(FUpButton.get()),
                                            static_cast<TmzCustomGridCellViewInfo*>(FDownButton.get()),
                                            static_cast<TmzCustomGridCellViewInfo*>(FExpandButton.get())})
    if (TmzCustomGridHitTest* hitTest = button->HitTest(APoint)) return hitTest;
  if (!Bounds().Contains(APoint)) return nullptr;
  const int topRow = TopRowIndex();
  // Only rows at least partly visible are asked, since others may hold bounds from an earlier
  // layout.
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

// Moves the card without a new layout. Rows out of sight move too, so their stored bounds stay in
// step with the card.
void TmzGridCardViewInfo::Offset(int ADX, int ADY) {
  TmzCustomGridRecordViewInfo::Offset(ADX, ADY);
  for (const auto& row : FRows) row->Offset(ADX, ADY);
  for (TmzCustomGridCellViewInfo* button : {static_cast<TmzCustomGridCellViewInfo*>(FUpButton.get()),
                                            static_cast<TmzCustomGridCellViewInfo*>(FDownButton.get()),
                                            static_cast<TmzCustomGridCellViewInfo*>(FExpandButton.get())})
    button->Offset(ADX, ADY);
  // The two rectangles are plain fields outside any cell, so they have to be moved by hand.
  OffsetRect(FContentAreaBounds, ADX, ADY);
  OffsetRect(FExpandButtonAreaBounds, ADX, ADY);
}
