/*
 * Turns scroll codes, keys and presses into a new top record, a new top row inside a card, a focus
 * move or a pending drag. Geometry is read from the current view info, which may be null, so
 * methods test it before use; whatever depends on the layout direction is asked of FImpl. A drag
 * takes two steps: StartDragAndDrop or BeginRowMoving fills FPendingDrag, then
 * CreateDragAndDropObject uses it up. While a drag runs, DragOverHitTest chooses the card whose
 * rows ScrollByDirection moves instead of the records.
 */
#include "grid/card/mzGridCardViewController.h"

#include <algorithm>

#include "data/mzDataController.h"
#include "grid/card/mzGridCardRowMovingObject.h"
#include "grid/card/mzGridCardSizingObject.h"
#include "grid/card/mzGridCardViewCustomizationForm.h"
#include "grid/card/mzGridCardViewHitTests.h"
#include "grid/card/mzGridCardViewInfo.h"
#include "grid/card/mzGridCardViewViewInfo.h"
#include "grid/framework/mzGridSite.h"
#include "platform/base/UpdateLock.h"
#include "platform/ui/Keys.h"

namespace {
bool IsGridMode(const TmzCustomGridView* AView) { return AView->DataController()->IsGridMode(); }
}  // namespace

TmzGridCardViewController::TmzGridCardViewController(TmzCustomGridView* AGridView)
    : TmzCustomGridTableController(AGridView) {}

TmzGridCardViewController::~TmzGridCardViewController() = default;

void TmzGridCardViewController::AfterConstruction() {
  TmzCustomGridTableController::AfterConstruction();
  // The factory is virtual, so it is called here and not in the constructor, where an override in
  // a derived class would not be reached. RecordsRunHorizontally, ScrollStep and KeyDown use FImpl
  // without a null test and need this to have run.
  FImpl = CreateControllerImplementation();
}

std::unique_ptr<TmzGridCardViewControllerImpl> TmzGridCardViewController::CreateControllerImplementation() {
  if (CardView()->LayoutDirection() == ldVertical) return MakeObject<TmzGridCardViewControllerVerticalImpl>(this);
  return MakeObject<TmzGridCardViewControllerHorizontalImpl>(this);
}

// The assignment destroys the old object, so a reference obtained earlier from
// ControllerImplementation dangles after this call.
void TmzGridCardViewController::LayoutDirectionChanged() { FImpl = CreateControllerImplementation(); }

TmzGridCardViewViewInfo* TmzGridCardViewController::CardViewInfo() const {
  return static_cast<TmzGridCardViewViewInfo*>(ViewInfo());
}

TmzGridCardViewInfo* TmzGridCardViewController::FocusedCardViewInfo() const {
  TmzCustomGridRecord* record = FocusedRecord();
  return record && CardViewInfo() ? CardViewInfo()->CardsViewInfo().CardViewInfoOf(record) : nullptr;
}

void TmzGridCardViewController::DoFocusRecordIndex(int AIndex) {
  FocusRecord(CardView()->ViewData().GetRecordByIndex(AIndex));
}

int TmzGridCardViewController::VisibleRecordCount() const {
  TmzGridCardViewViewInfo* viewInfo = CardViewInfo();
  // At least 1, so that the page codes in Scroll still ask for a move when there is no layout or
  // no visible card.
  return viewInfo ? std::max(1, viewInfo->CardsViewInfo().VisibleCount()) : 1;
}

int TmzGridCardViewController::MaxTopRecordIndex() const {
  const int count = CardView()->ViewData().RecordCount();
  TmzGridCardViewViewInfo* viewInfo = CardViewInfo();
  // Before the first layout nothing is known of the card heights.
  if (!viewInfo || count == 0 || viewInfo->CardsViewInfo().StandardCardHeight() < 0)
    return TmzCustomGridTableController::MaxTopRecordIndex();
  // Counts back from the last record to find how many cards fill the view. With 20 records and 6
  // counted back the result is 14, which shows 14 to 19. The inner max covers a last card that
  // does not fit: it still counts as one, so the result never exceeds count - 1.
  return std::max(0, count - std::max(1, viewInfo->CardsViewInfo().CountVisibleBackward(count - 1)));
}

void TmzGridCardViewController::MakeFocusedRecordVisible() {
  const int row = FocusedRowIndex();
  TmzGridCardViewViewInfo* viewInfo = CardViewInfo();
  if (row < 0 || !viewInfo) return;
  // A record above the top simply becomes the top one; only records further down need the backward
  // count below.
  if (row < TopRecordIndex()) {
    SetTopRecordIndex(row);
    return;
  }
  const TmzGridCardViewInfo* card = FocusedCardViewInfo();
  if (card && card->IsFullyVisible()) return;
  if (viewInfo->CardsViewInfo().StandardCardHeight() < 0) return;
  // Scrolls just far enough for the focused record to come last: row 12 with 5 cards counted back
  // gives top 8, showing 8 to 12. When the count is 0 the max makes the row itself the top, never
  // a later record.
  SetTopRecordIndex(row - std::max(1, viewInfo->CardsViewInfo().CountVisibleBackward(row)) + 1);
}

// In grid mode the bar stands for the whole dataset, not the loaded window.
int TmzGridCardViewController::ScrollRecordCount() const {
  if (IsGridMode(GridView())) return DataController()->GridModeRecordCount();
  return CardView()->ViewData().RecordCount();
}

int TmzGridCardViewController::ScrollPosition() const {
  // With a window starting at dataset record 200 and top index 5 the position is 205. Scroll
  // subtracts the same start when it turns a position back into a top index.
  if (IsGridMode(GridView())) return DataController()->GridModeBufferStart() + TopRecordIndex();
  return TopRecordIndex();
}

bool TmzGridCardViewController::IsInSiteDrag() const {
  return Site() && Site()->DragAndDropState() == dndInProcess;
}

TmzGridCardViewController::TScrollDirection TmzGridCardViewController::ScrollDirectionOf(int ACode) {
  return ACode >= sdLeft && ACode <= sdDown ? TScrollDirection(ACode) : sdNone;
}

void TmzGridCardViewController::ScrollByDirection(TScrollDirection ADirection) {
  if (ADirection == sdNone) return;
  if (IsInSiteDrag()) {
    TmzGridCardViewInfo* card = ScrollCard();
    // Sideways directions end here during a drag and do not fall through to the record scrolling
    // below, so the records stay where they are.
    if (!card || (ADirection != sdUp && ADirection != sdDown)) return;
    if (ADirection == sdUp ? card->CanScrollRowsUp() : card->CanScrollRowsDown())
      card->SetTopRowIndex(card->TopRowIndex() + (ADirection == sdUp ? -1 : 1));
    return;
  }
  // ScrollStep is 0 without a layout or without columns; the max keeps a line scroll from becoming
  // a step of nothing.
  const int step = std::max(1, ScrollStep());
  const bool forward = ADirection == sdRight || ADirection == sdDown;
  SetTopRecordIndex(TopRecordIndex() + (forward ? step : -step));
}

bool TmzGridCardViewController::CanScrollByDirection(TScrollDirection ADirection) const {
  if (!IsInSiteDrag()) return false;
  const TmzGridCardViewInfo* card = ScrollCard();
  if (!card) return false;
  if (ADirection == sdUp) return card->CanScrollRowsUp();
  if (ADirection == sdDown) return card->CanScrollRowsDown();
  return false;
}

void TmzGridCardViewController::Scroll(int ACode, int& APosition) {
  switch (ACode) {
    case 0:
      // Codes 0 and 1 serve a vertical bar as well: outside a drag ScrollByDirection treats sdLeft
      // like sdUp and sdRight like sdDown.
      ScrollByDirection(sdLeft);
      break;
    case 1:
      ScrollByDirection(sdRight);
      break;
    case 2:
      SetTopRecordIndex(TopRecordIndex() - VisibleRecordCount());
      break;
    case 3:
      SetTopRecordIndex(TopRecordIndex() + VisibleRecordCount());
      break;
    case 4:
      // The position counts in the dataset; the top record index in the window.
      if (IsGridMode(GridView())) SetTopRecordIndex(APosition - DataController()->GridModeBufferStart());
      break;
    case 5:
      // In grid mode the thumb does not scroll while it is being tracked; the move is made once,
      // by code 4 on release.
      if (!IsGridMode(GridView())) SetTopRecordIndex(APosition);
      break;
    default:
      break;
  }
  // Written for ignored codes too, so the caller gets the position really reached and not the one
  // it asked for.
  APosition = ScrollPosition();
}

void TmzGridCardViewController::Scroll(TScrollBarKind, TScrollCode ACode, int& APosition) {
  // The codes 0-5 line up with scLineUp ... scTrack; the others leave the position as it is.
  if (ACode <= scTrack)
    Scroll(int(ACode), APosition);
  else
    APosition = ScrollPosition();
}

void TmzGridCardViewController::AfterLayout() {
  TmzCustomGridTableController::AfterLayout();
  if (Site()) Site()->UpdateScrollBars();
  if (TmzCustomGridCustomizationForm* form = CustomizationForm()) form->RefreshData();
}

void TmzGridCardViewController::AfterPaint() {
  TmzCustomGridTableController::AfterPaint();
  TmzGridSite* site = Site();
  if (!site || site->DragAndDropState() != dndInProcess) return;
  if (auto* moving = dynamic_cast<TmzGridCardRowMovingObject*>(site->DragAndDropObject()))
    moving->PaintOverlay(site->ActiveCanvas());
  else if (auto* sizing = dynamic_cast<TmzGridCardSizingObject*>(site->DragAndDropObject()))
    sizing->PaintOverlay(site->ActiveCanvas());
}

bool TmzGridCardViewController::CustomizationFormVisible() const {
  return CustomizationForm() && CustomizationForm()->Visible();
}

std::unique_ptr<TmzCustomGridCustomizationForm> TmzGridCardViewController::CreateCustomizationForm() {
  return std::unique_ptr<TmzCustomGridCustomizationForm>(
      TComponent::Create<TmzGridCardViewCustomizationForm>(nullptr, CardView()));
}

bool TmzGridCardViewController::ScrollFocusedCardRows(bool ADown) {
  TmzGridCardViewInfo* card = FocusedCardViewInfo();
  // False lets KeyDown hand the arrow on to the implementation object, so a card with no more rows
  // that way does not swallow the key.
  if (!card || !(ADown ? card->CanScrollRowsDown() : card->CanScrollRowsUp())) return false;
  const int prev = card->TopRowIndex();
  card->SetTopRowIndex(prev + (ADown ? 1 : -1));
  // The card is laid out again by the setter; ask the fresh view info.
  card = FocusedCardViewInfo();
  return card && card->TopRowIndex() != prev;
}

void TmzGridCardViewController::MakeItemVisible(TmzCustomGridTableItem* ARow) {
  // The record comes first because scrolling to it can lay the cards out anew; the card is
  // therefore looked up only afterwards.
  MakeFocusedRecordVisible();
  if (!ARow || CardView()->IsUpdateLocked()) return;
  if (TmzGridCardViewInfo* card = FocusedCardViewInfo()) card->MakeRowVisible(ARow);
}

bool TmzGridCardViewController::IsAllRecordsVisible() const {
  TmzGridCardViewViewInfo* viewInfo = CardViewInfo();
  if (!viewInfo) return false;
  TmzGridCardsViewInfo& cards = viewInfo->CardsViewInfo();
  const int count = CardView()->ViewData().RecordCount();
  // A quick refusal before the geometry is looked at: a top index above 0 means records lie before
  // the view, and a smaller visible count means some are left out.
  if (TopRecordIndex() > 0 || cards.VisibleCount() < count) return false;
  const TRect& client = viewInfo->ClientBounds();
  // The count alone does not tell whether a card is cut off, so each laid-out card must lie within
  // the client area on all four sides. InitScrollBars lets the records bar hide only on this
  // answer.
  for (int i = 0; i < cards.LaidOutCount(); ++i) {
    const TmzGridCardViewInfo* card = cards.Cards(i);
    if (!card) continue;
    const TRect& r = card->Bounds();
    if (r.Left < client.Left || r.Top < client.Top || r.Right > client.Right || r.Bottom > client.Bottom)
      return false;
  }
  return true;
}

TmzGridCardViewInfo* TmzGridCardViewController::ScrollCard() const {
  if (FScrollCardIndex < 0 || !CardViewInfo()) return nullptr;
  TmzCustomGridRecord* record = CardView()->ViewData().GetRecordByIndex(FScrollCardIndex);
  return record ? CardViewInfo()->CardsViewInfo().CardViewInfoOf(record) : nullptr;
}

void TmzGridCardViewController::SetScrollCard(TmzGridCardViewInfo* AValue) {
  const int index = AValue && AValue->Record() ? AValue->Record()->Index() : -1;
  // Compared by record index, not by pointer: a relayout that gives the same record a new view
  // info does not restart the timer.
  if (index == FScrollCardIndex) return;
  // The direction is saved before the stop overwrites it. The index changes between stop and
  // restart, so the scrolling resumes with the new card already in place.
  const TScrollDirection direction = ScrollDirectionOf(ScrollDirection());
  SetScrollDirection(sdNone);
  FScrollCardIndex = index;
  if (index >= 0) SetScrollDirection(direction);
}

int TmzGridCardViewController::ScrollInterval(TScrollDirection ADirection) const {
  return ADirection == sdUp || ADirection == sdDown ? RowsScrollingInterval
                                                    : TmzCustomGridTableController::ScrollInterval(ADirection);
}

int TmzGridCardViewController::DragScrollDirectionCode(bool AForward) const {
  if (RecordsRunHorizontally()) return AForward ? sdRight : sdLeft;
  return AForward ? sdDown : sdUp;
}

void TmzGridCardViewController::DragOverHitTest(TmzCustomGridHitTest* AHitTest) {
  auto* button = AHitTest ? dynamic_cast<TmzCustomGridCardScrollButtonViewInfo*>(AHitTest->ViewInfo()) : nullptr;
  if (!button) {
    SetScrollDirection(sdNone);
    SetScrollCard(nullptr);
    return;
  }
  // The card goes first, because CanScrollByDirection answers false while there is no scroll card.
  // Passing from one card's down button to another's up button restarts with the old direction for
  // a moment, and the next line corrects it.
  SetScrollCard(button->Card());
  SetScrollDirection(button->IsDown() ? sdDown : sdUp);
}

// True means the key is used up and KeyDown clears it; false passes it on, even where the focus
// has already been changed here.
bool TmzGridCardViewController::CellKeyDown(std::uint16_t& AKey, TShiftState AShift) {
  TmzGridCardViewOptionsSelection& selection = CardView()->OptionsSelection();
  if (!selection.CellSelect()) return false;
  if (!FocusedItem()) {
    if (AKey == VK_F2) FocusNextItem(-1, true, false);
    return false;
  }
  switch (AKey) {
    case VK_ESCAPE:
      if (selection.InvertSelect()) SetFocusedItem(nullptr);
      return false;
    // Home and End stay in the focused card, with Ctrl too; Shift leaves them to the records.
    case VK_HOME:
      FocusNextItem(-1, true, false);
      // With Shift the item focus has moved as well, but the key goes on to the implementation
      // object, which then moves to the first record.
      return !AShift.Contains(ssShift);
    case VK_END:
      FocusNextItem(-1, false, false, true);
      return !AShift.Contains(ssShift);
    case VK_UP:
    case VK_DOWN:
      // False when no cell could take the focus, for example because CanFocusNextItem refused a
      // wrap; KeyDown then tries to scroll the card's rows.
      return FocusNextCell(AKey == VK_DOWN, true, true);
    default:
      return false;
  }
}

void TmzGridCardViewController::KeyDown(std::uint16_t& AKey, TShiftState AShift) {
  // Key handling may destroy this controller, so the guard is asked after each step before a
  // member is touched again.
  const TDestructionGuard guard(this);
  // Read before the base call, since a key that closes the drop-down there would otherwise look
  // like one meant for the cards.
  const bool dropDown = FilterDropDownShown();
  TmzCustomGridTableController::KeyDown(AKey, AShift);
  if (AKey == 0 || !guard.Alive() || dropDown) return;
  if (FocusedRowIndex() >= 0) {
    bool consumed = CellKeyDown(AKey, AShift);
    if (!guard.Alive()) return;
    if (consumed) {
      // The focus may have gone onto a row below the card's visible part or into another card.
      MakeItemVisible(FocusedItem());
      AKey = 0;
      return;
    }
    // Reached when the cells left the arrow alone, for instance with no focused item. Each press
    // moves the rows by one; once the card can scroll no further, the key falls through to FImpl.
    if (AKey == VK_UP || AKey == VK_DOWN) consumed = ScrollFocusedCardRows(AKey == VK_DOWN);
    if (!guard.Alive()) return;
    if (consumed) {
      AKey = 0;
      return;
    }
  }
  FImpl->KeyDown(AKey, AShift);
  // Focus moves by record do not scroll by themselves.
  if (AKey == 0 && guard.Alive()) MakeFocusedRecordVisible();
}

bool TmzGridCardViewController::CanFocusNextItem(int AFromVisibleIndex, int AFoundVisibleIndex, bool ACycle,
                                                 bool AGoOnToNextRecord, bool AForward) const {
  if (!TmzCustomGridTableController::CanFocusNextItem(AFromVisibleIndex, AFoundVisibleIndex, ACycle,
                                                      AGoOnToNextRecord, AForward))
    return false;
  // Going on to the next record wraps like a cycle does.
  if (!ACycle && !AGoOnToNextRecord) return true;
  const TmzGridCardViewInfo* card = FocusedCardViewInfo();
  if (!card) return true;
  // A found index at or before the start means a wrap: going forward from 7 to 0 is refused while
  // rows remain below, from 3 to 4 is not. Equality counts too, as the search then came round to
  // the same item. After the refusal KeyDown can scroll the hidden rows into view first.
  if (AForward && AFoundVisibleIndex <= AFromVisibleIndex && card->CanScrollRowsDown()) return false;
  if (!AForward && AFoundVisibleIndex >= AFromVisibleIndex && card->CanScrollRowsUp()) return false;
  return true;
}

bool TmzGridCardViewController::StartDragAndDrop(const TPoint& P) {
  TmzGridSite* site = Site();
  if (!site || !CardViewInfo()) return false;
  TmzCustomGridHitTest* hitTest = CardViewInfo()->GetHitTest(P);
  TmzGridCardView* view = CardView();
  if (auto* separator = dynamic_cast<TmzGridCardViewSeparatorHitTest*>(hitTest)) {
    // A press on a separator ends here even when sizing is off; it is not offered to the base
    // class.
    if (!view->IsCardSizingEnabled()) return false;
    FPendingDrag = {TPendingDrag::pdCardSizing, separator->Index(), nullptr, -1, 0, {}};
    return true;
  }
  const bool onCell = dynamic_cast<TmzGridCardRowCellHitTest*>(hitTest) ||
                      HitTestClassOf<TmzGridCardRowCaptionHitTest>()->IsClassOf(hitTest);
  if (onCell && view->OptionsCustomize().RowMoving()) {
    auto* cell = dynamic_cast<TmzGridCardRowCellViewInfo*>(hitTest->ViewInfo());
    if (!cell || !CanHandleHitTest(hitTest)) return false;
    TmzCustomGridRecord* record = cell->RowInfo()->Card()->Record();
    auto* caption = dynamic_cast<TmzGridCardRowCaptionHitTest*>(hitTest);
    // The record is kept as an index, with -1 for none. A caption passes on the container it was
    // pressed in, while a data cell can only belong to a card.
    return SetRowMovingObject(cell->RowInfo()->Row(), record ? record->Index() : -1,
                              caption ? int(caption->RowContainerKind()) : TmzGridCardRowMovingObject::skCard, P);
  }
  return TmzCustomGridTableController::StartDragAndDrop(P);
}

bool TmzGridCardViewController::SetRowMovingObject(TmzGridCardViewRow* ARow, int ASourceRecordIndex,
                                                   int ASourceKind, TPoint AGrabPos) {
  TmzGridSite* site = Site();
  if (!site || !ARow || !ARow->CanMove()) return false;
  // Only describes the drag; no object exists yet. A refused row returns above and leaves the
  // previous description as it was.
  FPendingDrag = {TPendingDrag::pdRowMoving, -1, ARow, ASourceRecordIndex, ASourceKind, AGrabPos};
  return true;
}

std::unique_ptr<TmzDragAndDropObject> TmzGridCardViewController::CreateDragAndDropObject(TmzControl* ASite) {
  // Taking the description out leaves pdNone behind, so one press yields at most one object and a
  // second call returns null.
  const TPendingDrag drag = std::exchange(FPendingDrag, {});
  switch (drag.Kind) {
    case TPendingDrag::pdCardSizing:
      return MakeObject<TmzGridCardSizingObject>(ASite, CardView(), drag.SeparatorIndex);
    case TPendingDrag::pdRowMoving: {
      auto object =
          MakeObject<TmzGridCardRowMovingObject>(ASite, CardView(), drag.Row, drag.SourceRecordIndex,
                                                 TmzGridCardRowMovingObject::TSourceKind(drag.SourceKind));
      object->SetGrabPos(drag.GrabPos);
      return object;
    }
    case TPendingDrag::pdNone:
      break;
  }
  return nullptr;
}

bool TmzGridCardViewController::BeginRowMoving(TmzGridCardRowCaptionHitTest* AHitTest) {
  TmzGridSite* site = Site();
  auto* row = AHitTest ? dynamic_cast<TmzGridCardViewRow*>(AHitTest->Item()) : nullptr;
  // Refuses a row of another view and a start while the site is already in a drag, before
  // FPendingDrag is touched.
  if (!site || !row || row->CardView() != CardView() || site->DragAndDropState() != dndNone) return false;
  // An entry of the customization list lies in no card, so it gets record index -1 and the grab
  // position (-1, -1). For other captions the view info is cast without a check and must be a row
  // cell.
  const bool fromList = AHitTest->RowContainerKind() == TmzGridCardRowCaptionHitTest::rckCustomizationList;
  TmzCustomGridRecord* record =
      !fromList && AHitTest->ViewInfo()
          ? static_cast<TmzGridCardRowCellViewInfo*>(AHitTest->ViewInfo())->RowInfo()->Card()->Record()
          : nullptr;
  if (!SetRowMovingObject(row, record ? record->Index() : -1, int(AHitTest->RowContainerKind()),
                          fromList ? TPoint{-1, -1} : AHitTest->Pos()))
    return false;
  // Comes after SetRowMovingObject, because the drag object is built from the description stored
  // there.
  site->BeginDragAndDropObject();
  return true;
}
