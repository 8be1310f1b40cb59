#include "grid/card/mzGridCardViewController.h"

#include <algorithm>
#include <cstdlib>

#include "core/mzCanvas.h"
#include "data/mzDataController.h"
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

// --- Implementation objects ----------------------------------------------------------------------

void TmzGridCardViewControllerImpl::InitScrollBars() {
  TmzGridCardViewController& c = *Controller();
  TmzGridSite* site = c.Site();
  if (!site || !c.CardViewInfo()) return;
  const TScrollBarKind records = RecordsRunHorizontally() ? sbHorizontal : sbVertical;
  const TScrollBarKind other = RecordsRunHorizontally() ? sbVertical : sbHorizontal;
  const int page = c.CardViewInfo()->CardsViewInfo().VisibleCount();
  // The records bar may hide only when everything fits.
  site->SetScrollBarData(records, 0, c.ScrollRecordCount() - 1, ScrollStep(), page, c.ScrollPosition(), true,
                         c.IsAllRecordsVisible());
  site->SetScrollBarData(other, 0, -1, 0, 0, 0, true, true);
}

void TmzGridCardViewControllerImpl::KeyDown(std::uint16_t& AKey, TShiftState) {
  TmzGridCardViewController& c = *Controller();
  TmzCustomDataController& data = *c.DataController();
  switch (AKey) {
    case VK_END:
      if (IsGridMode(c.GridView()))
        data.GotoLast();
      else
        c.FocusNextRecord(-1, false, true);
      AKey = 0;
      break;
    case VK_HOME:
      if (IsGridMode(c.GridView()))
        data.GotoFirst();
      else
        c.FocusNextRecord(-1, true);
      AKey = 0;
      break;
    default:
      break;
  }
}

int TmzGridCardViewControllerHorizontalImpl::ScrollStep() const {
  TmzGridCardViewViewInfo* viewInfo = Controller()->CardViewInfo();
  if (!viewInfo) return 0;
  TmzGridCardViewColumns& columns = viewInfo->CardsViewInfo().Columns();
  return columns.Count() == 0 ? 0 : columns.Items(0).Count();
}

void TmzGridCardViewControllerHorizontalImpl::KeyDown(std::uint16_t& AKey, TShiftState AShift) {
  TmzGridCardViewControllerImpl::KeyDown(AKey, AShift);
  TmzGridCardViewController& c = *Controller();
  switch (AKey) {
    case VK_UP:
    case VK_DOWN:
      c.FocusNextRecord(c.FocusedRowIndex(), AKey == VK_DOWN);
      AKey = 0;
      break;
    case VK_LEFT:
    case VK_RIGHT: {
      const TDestructionGuard guard(&c);
      ColumnMove(AKey == VK_RIGHT);
      if (guard.Alive()) c.MakeItemVisible(c.FocusedItem());
      AKey = 0;
      break;
    }
    default:
      break;
  }
}

void TmzGridCardViewControllerHorizontalImpl::ColumnMove(bool ARight) {
  TmzGridCardViewController& c = *Controller();
  if (c.FocusedRowIndex() < 0) {
    ARight ? c.MoveToLastRecord() : c.MoveToFirstRecord();
    return;
  }
  c.MakeFocusedRecordVisible();
  TmzGridCardViewInfo* card = c.FocusedCardViewInfo();
  TmzGridCardViewViewInfo* viewInfo = c.CardViewInfo();
  if (!card || !viewInfo) return;
  TmzGridCardViewColumns& columns = viewInfo->CardsViewInfo().Columns();
  const int y = card->Bounds().Top;
  const int column = card->ColumnIndex();
  const int edge = ARight ? columns.Count() - 1 : 0;
  // The target is the column beside the one the card stood in before any scroll: after a scroll
  // that moved the card one column inwards it lies outside the laid-out columns and the focus stays.
  int target = column + (ARight ? 1 : -1);
  if (column == edge) {
    c.ScrollByDirection(ARight ? TmzGridCardViewController::sdRight : TmzGridCardViewController::sdLeft);
    card = c.FocusedCardViewInfo();
    if (card && card->ColumnIndex() == (ARight ? columns.Count() - 1 : 0)) {
      // Still at the edge: nothing scrolled, or the card only moved within its column.
      if (card->Bounds().Top != y) c.MoveToPrevRecord(true);
      return;
    }
    if (!card) target = ARight ? 0 : columns.Count() - 1;
  }
  if (target < 0 || target >= columns.Count()) return;
  const TmzGridCardViewColumn& targetColumn = columns.At(target);
  if (targetColumn.Count() == 0) return;
  TmzGridCardViewInfo* found = targetColumn.Cards(targetColumn.Count() - 1);
  for (int i = 0; i < targetColumn.Count(); ++i)
    if (targetColumn.Cards(i)->Bounds().Bottom > y) {
      found = targetColumn.Cards(i);
      break;
    }
  c.FocusRecord(found->Record());
}

int TmzGridCardViewControllerVerticalImpl::ScrollStep() const {
  TmzGridCardViewViewInfo* viewInfo = Controller()->CardViewInfo();
  return viewInfo ? viewInfo->CardsViewInfo().Columns().Count() : 0;
}

void TmzGridCardViewControllerVerticalImpl::KeyDown(std::uint16_t& AKey, TShiftState AShift) {
  TmzGridCardViewControllerImpl::KeyDown(AKey, AShift);
  TmzGridCardViewController& c = *Controller();
  switch (AKey) {
    case VK_LEFT:
    case VK_RIGHT: {
      const TDestructionGuard guard(&c);
      c.FocusNextRecord(c.FocusedRowIndex(), AKey == VK_RIGHT);
      if (guard.Alive()) c.MakeItemVisible(c.FocusedItem());
      AKey = 0;
      break;
    }
    case VK_UP:
    case VK_DOWN:
      VisualRowMove(AKey == VK_DOWN);
      AKey = 0;
      break;
    default:
      break;
  }
}

void TmzGridCardViewControllerVerticalImpl::VisualRowMove(bool ADown) {
  TmzGridCardViewController& c = *Controller();
  if (c.FocusedRowIndex() < 0) {
    ADown ? c.MoveToLastRecord() : c.MoveToFirstRecord();
    return;
  }
  c.MakeFocusedRecordVisible();
  const int step = std::max(1, ScrollStep());
  const int last = c.CardView()->ViewData().RecordCount() - 1;
  int t = c.FocusedRowIndex() + (ADown ? step : -step);
  const bool outOfRange = t < 0 || t > last;
  // In grid mode the loaded records are a window on the dataset: its ends are where the focus is
  // at the first or last loaded record.
  const bool atEnd = ADown ? c.FocusedRowIndex() >= last : c.FocusedRowIndex() <= 0;
  if (IsGridMode(c.GridView()) ? atEnd : outOfRange) return;
  const TmzCustomGridRecord* record = outOfRange ? nullptr : c.CardView()->ViewData().GetRecordByIndex(t);
  const TmzGridCardViewInfo* shown =
      record && c.CardViewInfo() ? c.CardViewInfo()->CardsViewInfo().CardViewInfoOf(record) : nullptr;
  const bool visible = shown && shown->Position() < c.CardViewInfo()->CardsViewInfo().VisibleCount();
  if ((IsGridMode(c.GridView()) && outOfRange) || !visible)
    c.ScrollByDirection(ADown ? TmzGridCardViewController::sdDown : TmzGridCardViewController::sdUp);
  t = std::clamp(t, 0, std::max(0, last));
  c.DoFocusRecordIndex(t);
}

// --- Controller ----------------------------------------------------------------------------------

TmzGridCardViewController::TmzGridCardViewController(TmzCustomGridView* AGridView)
    : TmzCustomGridTableController(AGridView) {}

TmzGridCardViewController::~TmzGridCardViewController() = default;

void TmzGridCardViewController::AfterConstruction() {
  TmzCustomGridTableController::AfterConstruction();
  FImpl = CreateControllerImplementation();
}

std::unique_ptr<TmzGridCardViewControllerImpl> TmzGridCardViewController::CreateControllerImplementation() {
  if (CardView()->LayoutDirection() == ldVertical) return MakeObject<TmzGridCardViewControllerVerticalImpl>(this);
  return MakeObject<TmzGridCardViewControllerHorizontalImpl>(this);
}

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
  return viewInfo ? std::max(1, viewInfo->CardsViewInfo().VisibleCount()) : 1;
}

int TmzGridCardViewController::MaxTopRecordIndex() const {
  const int count = CardView()->ViewData().RecordCount();
  TmzGridCardViewViewInfo* viewInfo = CardViewInfo();
  // Before the first layout nothing is known of the card heights.
  if (!viewInfo || count == 0 || viewInfo->CardsViewInfo().StandardCardHeight() < 0)
    return TmzCustomGridTableController::MaxTopRecordIndex();
  return std::max(0, count - std::max(1, viewInfo->CardsViewInfo().CountVisibleBackward(count - 1)));
}

void TmzGridCardViewController::MakeFocusedRecordVisible() {
  const int row = FocusedRowIndex();
  TmzGridCardViewViewInfo* viewInfo = CardViewInfo();
  if (row < 0 || !viewInfo) return;
  if (row < TopRecordIndex()) {
    SetTopRecordIndex(row);
    return;
  }
  const TmzGridCardViewInfo* card = FocusedCardViewInfo();
  if (card && card->Position() < viewInfo->CardsViewInfo().VisibleCount()) return;
  if (viewInfo->CardsViewInfo().StandardCardHeight() < 0) return;
  SetTopRecordIndex(row - std::max(1, viewInfo->CardsViewInfo().CountVisibleBackward(row)) + 1);
}

int TmzGridCardViewController::ScrollRecordCount() const { return CardView()->ViewData().RecordCount(); }

int TmzGridCardViewController::ScrollPosition() const { return TopRecordIndex(); }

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
    if (!card || (ADirection != sdUp && ADirection != sdDown)) return;
    if (ADirection == sdUp ? card->CanScrollRowsUp() : card->CanScrollRowsDown())
      card->SetTopRowIndex(card->TopRowIndex() + (ADirection == sdUp ? -1 : 1));
    return;
  }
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
      if (IsGridMode(GridView())) SetTopRecordIndex(APosition);
      break;
    case 5:
      if (!IsGridMode(GridView())) SetTopRecordIndex(APosition);
      break;
    default:
      break;
  }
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
  if (!card || !(ADown ? card->CanScrollRowsDown() : card->CanScrollRowsUp())) return false;
  const int prev = card->TopRowIndex();
  card->SetTopRowIndex(prev + (ADown ? 1 : -1));
  // The card is laid out again by the setter; ask the fresh view info.
  card = FocusedCardViewInfo();
  return card && card->TopRowIndex() != prev;
}

void TmzGridCardViewController::MakeItemVisible(TmzCustomGridTableItem* ARow) {
  MakeFocusedRecordVisible();
  if (!ARow || CardView()->IsUpdateLocked()) return;
  if (TmzGridCardViewInfo* card = FocusedCardViewInfo()) card->MakeRowVisible(ARow);
}

bool TmzGridCardViewController::IsAllRecordsVisible() const {
  TmzGridCardViewViewInfo* viewInfo = CardViewInfo();
  if (!viewInfo) return false;
  TmzGridCardsViewInfo& cards = viewInfo->CardsViewInfo();
  const int count = CardView()->ViewData().RecordCount();
  if (TopRecordIndex() > 0 || cards.VisibleCount() < count) return false;
  const TRect& client = viewInfo->ClientBounds();
  for (int i = 0; i < cards.LaidOutCount(); ++i) {
    const TmzGridCardViewInfo* card = cards.Cards(i);
    if (!card) continue;
    const TRect& r = card->Bounds();
    if (r.Left < client.Left || r.Top < client.Top || r.Right > client.Right || r.Bottom > client.Bottom)
      return false;
  }
  return true;
}

// --- Drag scrolling ------------------------------------------------------------------------------

TmzGridCardViewInfo* TmzGridCardViewController::ScrollCard() const {
  if (FScrollCardIndex < 0 || !CardViewInfo()) return nullptr;
  TmzCustomGridRecord* record = CardView()->ViewData().GetRecordByIndex(FScrollCardIndex);
  return record ? CardViewInfo()->CardsViewInfo().CardViewInfoOf(record) : nullptr;
}

void TmzGridCardViewController::SetScrollCard(TmzGridCardViewInfo* AValue) {
  const int index = AValue && AValue->Record() ? AValue->Record()->Index() : -1;
  if (index == FScrollCardIndex) return;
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
  SetScrollCard(button->Card());
  SetScrollDirection(button->IsDown() ? sdDown : sdUp);
}

// --- Keys ----------------------------------------------------------------------------------------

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
    case VK_HOME:
      FocusNextItem(-1, true, false);
      return AShift.Empty();
    case VK_END:
      FocusNextItem(-1, false, false, true);
      return AShift.Empty();
    case VK_UP:
    case VK_DOWN:
      return FocusNextCell(AKey == VK_DOWN, true, true);
    default:
      return false;
  }
}

void TmzGridCardViewController::KeyDown(std::uint16_t& AKey, TShiftState AShift) {
  const TDestructionGuard guard(this);
  TmzCustomGridTableController::KeyDown(AKey, AShift);
  if (AKey == 0 || !guard.Alive()) return;
  if (FocusedRowIndex() >= 0) {
    bool consumed = CellKeyDown(AKey, AShift);
    if (!guard.Alive()) return;
    if (!consumed && (AKey == VK_UP || AKey == VK_DOWN)) consumed = ScrollFocusedCardRows(AKey == VK_DOWN);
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
  if (AForward && AFoundVisibleIndex <= AFromVisibleIndex && card->CanScrollRowsDown()) return false;
  if (!AForward && AFoundVisibleIndex >= AFromVisibleIndex && card->CanScrollRowsUp()) return false;
  return true;
}

// --- Starting drags ------------------------------------------------------------------------------

bool TmzGridCardViewController::StartDragAndDrop(const TPoint& P) {
  TmzGridSite* site = Site();
  if (!site || !CardViewInfo()) return false;
  TmzCustomGridHitTest* hitTest = CardViewInfo()->GetHitTest(P);
  TmzGridCardView* view = CardView();
  if (auto* separator = dynamic_cast<TmzGridCardViewSeparatorHitTest*>(hitTest)) {
    if (!view->IsCardSizingEnabled()) return false;
    const int index = separator->Index();
    site->SetDragAndDropObjectClass([view, index](TmzControl* AControl) -> std::unique_ptr<TmzDragAndDropObject> {
      return MakeObject<TmzGridCardSizingObject>(AControl, view, index);
    });
    return true;
  }
  const bool onCell = dynamic_cast<TmzGridCardRowCellHitTest*>(hitTest) ||
                      HitTestClassOf<TmzGridCardRowCaptionHitTest>()->IsClassOf(hitTest);
  if (onCell && view->OptionsCustomize().RowMoving()) {
    auto* cell = dynamic_cast<TmzGridCardRowCellViewInfo*>(hitTest->ViewInfo());
    if (!cell || !CanHandleHitTest(hitTest)) return false;
    TmzCustomGridRecord* record = cell->RowInfo()->Card()->Record();
    auto* caption = dynamic_cast<TmzGridCardRowCaptionHitTest*>(hitTest);
    return SetRowMovingObject(cell->RowInfo()->Row(), record ? record->Index() : -1,
                              caption ? int(caption->RowContainerKind()) : TmzGridCardRowMovingObject::skCard, P);
  }
  return TmzCustomGridTableController::StartDragAndDrop(P);
}

bool TmzGridCardViewController::SetRowMovingObject(TmzGridCardViewRow* ARow, int ASourceRecordIndex,
                                                   int ASourceKind, TPoint AGrabPos) {
  TmzGridSite* site = Site();
  if (!site || !ARow || !ARow->CanMove()) return false;
  TmzGridCardView* view = CardView();
  const auto kind = TmzGridCardRowMovingObject::TSourceKind(ASourceKind);
  site->SetDragAndDropObjectClass([view, ARow, ASourceRecordIndex, kind,
                                   AGrabPos](TmzControl* AControl) -> std::unique_ptr<TmzDragAndDropObject> {
    auto object = MakeObject<TmzGridCardRowMovingObject>(AControl, view, ARow, ASourceRecordIndex, kind);
    object->SetGrabPos(AGrabPos);
    return object;
  });
  return true;
}

bool TmzGridCardViewController::BeginRowMoving(TmzGridCardRowCaptionHitTest* AHitTest) {
  TmzGridSite* site = Site();
  auto* row = AHitTest ? dynamic_cast<TmzGridCardViewRow*>(AHitTest->Item()) : nullptr;
  if (!site || !row || row->CardView() != CardView() || site->DragAndDropState() != dndNone) return false;
  const bool fromList = AHitTest->RowContainerKind() == TmzGridCardRowCaptionHitTest::rckCustomizationList;
  TmzCustomGridRecord* record =
      !fromList && AHitTest->ViewInfo()
          ? static_cast<TmzGridCardRowCellViewInfo*>(AHitTest->ViewInfo())->RowInfo()->Card()->Record()
          : nullptr;
  if (!SetRowMovingObject(row, record ? record->Index() : -1, int(AHitTest->RowContainerKind()),
                          fromList ? TPoint{-1, -1} : AHitTest->Pos()))
    return false;
  site->BeginDragAndDropObject();
  return true;
}

// --- Card sizing ---------------------------------------------------------------------------------

TmzGridCardSizingObject::TmzGridCardSizingObject(TmzControl* AControl, TmzGridCardView* AView, int ASeparatorIndex)
    : TmzDragAndDropObject(AControl), FView(AView), FSeparatorIndex(ASeparatorIndex) {}

int TmzGridCardSizingObject::CurrentCardWidth() const { return FView->OptionsView().CardWidth(); }

int TmzGridCardSizingObject::WidthDelta() const {
  // C++ integer division truncates toward zero, as wanted for drags to the left too.
  return (FDestX - FStartX) / (FSeparatorIndex + 1);
}

int TmzGridCardSizingObject::NewCardWidth() const {
  const int width = CurrentCardWidth() + WidthDelta();
  return width >= MinCardWidth ? width : MinCardWidth;
}

void TmzGridCardSizingObject::BeginDragAndDropObject() {
  FStartX = CurMousePos().X;
  FDestX = FStartX;
  TmzDragAndDropObject::BeginDragAndDropObject();
}

TCursor TmzGridCardSizingObject::GetDragAndDropCursor(bool AAccepted) {
  return AAccepted ? crSizeWE : TmzDragAndDropObject::GetDragAndDropCursor(AAccepted);
}

void TmzGridCardSizingObject::DoDragAndDrop(TPoint AMousePos, bool& AAccepted) {
  AAccepted = true;
  if (AMousePos.X != FDestX) {
    const int prevWidth = NewCardWidth();
    FDestX = AMousePos.X;
    if (NewCardWidth() != prevWidth) SetDirty(true);
  }
  TmzDragAndDropObject::DoDragAndDrop(AMousePos, AAccepted);
}

void TmzGridCardSizingObject::DirtyChanged() {
  // Dirty set: the old lines go; dirty cleared: the new ones are shown.
  HideLines();
  if (Dirty()) return;
  CalculateLines();
  for (const TRect& line : FLines) Control()->InvalidateRect(line);
}

void TmzGridCardSizingObject::HideLines() {
  for (const TRect& line : FLines) Control()->InvalidateRect(line);
  FLines.clear();
}

void TmzGridCardSizingObject::CalculateLines() {
  FLines.clear();
  const auto* viewInfo = static_cast<const TmzGridCardViewViewInfo*>(FView->ViewInfo());
  if (!viewInfo) return;
  const int gap = TmzGridCardsViewInfo::Gap;
  const int w = NewCardWidth();
  const int s = FView->OptionsView().SeparatorWidth();
  const TRect& c = viewInfo->ClientBounds();
  const bool horizontal = FView->LayoutDirection() == ldHorizontal;
  int r = c.Left;
  for (;;) {
    const int b = r + w + gap;
    const int left = horizontal ? b + gap : b + (gap - s) / 2;
    if (left >= c.Right) break;
    FLines.push_back(TRect{left, c.Top + gap, left + s, c.Bottom - gap});
    r = horizontal ? left + s : b;
  }
}

void TmzGridCardSizingObject::PaintOverlay(TmzCanvas& ACanvas) {
  for (const TRect& line : FLines) ACanvas.InvertRect(line);
}

void TmzGridCardSizingObject::EndDragAndDropObject(bool AAccepted) {
  HideLines();
  if (AAccepted) FView->OptionsView().SetCardWidth(NewCardWidth());
  TmzDragAndDropObject::EndDragAndDropObject(AAccepted);
}

// --- Row moving ----------------------------------------------------------------------------------

TmzGridCardRowMovingObject::TmzGridCardRowMovingObject(TmzControl* AControl, TmzGridCardView* AView,
                                                       TmzGridCardViewRow* ARow, int ASourceRecordIndex,
                                                       TSourceKind ASourceKind)
    : TmzDragAndDropObject(AControl),
      FView(AView),
      FRow(ARow),
      FSourceRecordIndex(ASourceRecordIndex),
      FSourceKind(ASourceKind) {}

TmzGridCardViewController& TmzGridCardRowMovingObject::CardController() const {
  return static_cast<TmzGridCardViewController&>(FView->Controller());
}

bool TmzGridCardRowMovingObject::GetZone(TmzCustomGridHitTest* AHitTest, TmzGridRowContainerZone& AZone) const {
  if (!HitTestClassOf<TmzGridRecordHitTest>()->IsClassOf(AHitTest) || !AHitTest->ViewInfo()) return false;
  if (!CardController().CanHandleHitTest(AHitTest)) return false;
  TmzCustomGridCellViewInfo* cell = AHitTest->ViewInfo();
  TmzGridCardViewInfo* card = dynamic_cast<TmzGridCardViewInfo*>(cell);
  int index = -1;
  if (auto* rowCell = dynamic_cast<TmzGridCardRowCellViewInfo*>(cell)) {
    TmzGridCardRowViewInfo* row = rowCell->RowInfo();
    card = row->Card();
    for (int i = 0; i < card->ShownRowCount(); ++i)
      if (card->ShownRows(i) == row) index = i;
    if (index < 0) return false;
    if (AHitTest->Pos().Y >= (row->Bounds().Top + row->Bounds().Bottom) / 2) ++index;
  } else if (auto* button = dynamic_cast<TmzCustomGridCardScrollButtonViewInfo*>(cell)) {
    card = button->Card();
    index = button->IsDown() ? card->TopRowIndex() + card->FullyVisibleRowCount() : card->TopRowIndex();
  } else if (card) {
    if (card->EmptyAreaBounds().Contains(AHitTest->Pos()))
      index = card->TopRowIndex() + card->FullyVisibleRowCount();
    else if (card->FullyVisibleRowCount() == 0)
      index = 0;
    else
      return false;
  }
  if (!card || !card->Record()) return false;
  AZone.RecordIndex = card->Record()->Index();
  AZone.ItemIndex = index;
  return true;
}

bool TmzGridCardRowMovingObject::IsValidDestination() const {
  if (FDestKind != dkCard) return false;
  if (!FRow->Visible()) return true;
  const int own = FRow->VisibleIndex();
  return FZone.ItemIndex != own && FZone.ItemIndex != own + 1;
}

bool TmzGridCardRowMovingObject::CanRemove() const {
  return FDestKind != dkCard && FSourceKind == skCard && FRow->Visible() &&
         (CardController().CustomizationFormVisible() || FView->OptionsCustomize().RowHiding());
}

void TmzGridCardRowMovingObject::BeginDragAndDropObject() {
  // Shown from the first move on.
  CreateDragImage();
  TmzDragAndDropObject::BeginDragAndDropObject();
}

void TmzGridCardRowMovingObject::CreateDragImage() {
  auto* viewInfo = static_cast<TmzGridCardViewViewInfo*>(FView->ViewInfo());
  TmzCustomGridRecord* record =
      FSourceRecordIndex >= 0 ? FView->ViewData().GetRecordByIndex(FSourceRecordIndex) : nullptr;
  TmzGridCardViewInfo* card = record && viewInfo ? viewInfo->CardsViewInfo().CardViewInfoOf(record) : nullptr;
  TmzGridCardRowViewInfo* row = card ? card->FindRow(FRow) : nullptr;
  TmzCustomGridCellViewInfo* element = row ? row->DragImageElement() : nullptr;
  if (element && !element->Bounds().IsEmpty()) {
    const TRect& b = element->Bounds();
    FDragImage.SetSize(b.Width(), b.Height());
    TCanvas& canvas = FDragImage.Canvas();
    canvas.SetWindowOrigin({b.Left, b.Top});
    TmzCanvas target(&canvas);
    element->PaintCell(&target);
    canvas.SetWindowOrigin({0, 0});
    const TPoint grab = FGrabPos.X >= 0 ? FGrabPos : TPoint{b.Left + 4, b.Top + b.Height() / 2};
    FDragImageHotSpot = {grab.X - b.Left, grab.Y - b.Top};
    return;
  }
  // From the customization list (or a card no longer laid out): the caption text on the content
  // colour, held at its left middle.
  TmzCanvas& site = Canvas();
  const std::string caption = FRow->Caption();
  const int height = TmzGridCardRowCaptionViewInfo::SingleLineHeight(site);
  const int width = site.MeasureText(caption).cx + 8;
  FDragImage.SetSize(width, height);
  TmzCanvas target(&FDragImage.Canvas());
  target.Font().Assign(site.Font());
  target.SetBrushColor(clWindow);
  target.FillRect({0, 0, width, height});
  target.DrawText(caption, {2, 0, width, height}, tfAlignLeft | tfAlignVCenter | tfSingleLine);
  FDragImageHotSpot = {4, height / 2};
}

void TmzGridCardRowMovingObject::MoveDragImage(TPoint AMousePos) {
  if (FDragImage.Empty()) return;
  const TPoint topLeft{AMousePos.X - FDragImageHotSpot.X, AMousePos.Y - FDragImageHotSpot.Y};
  const TRect bounds{topLeft.X, topLeft.Y, topLeft.X + FDragImage.Width(), topLeft.Y + FDragImage.Height()};
  if (bounds == FDragImageBounds) return;
  Control()->InvalidateRect(FDragImageBounds);
  FDragImageBounds = bounds;
  Control()->InvalidateRect(FDragImageBounds);
}

void TmzGridCardRowMovingObject::HideDragImage() {
  Control()->InvalidateRect(FDragImageBounds);
  FDragImageBounds = {};
}

TRect TmzGridCardRowMovingObject::ArrowsPaintBounds() const {
  if (FArrowsArea.IsEmpty()) return {};
  const int y = FArrowsAtBottom ? FArrowsArea.Bottom : FArrowsArea.Top;
  return {FArrowsArea.Left - ArrowSize, y - ArrowSize / 2, FArrowsArea.Right + ArrowSize, y + ArrowSize / 2 + 1};
}

void TmzGridCardRowMovingObject::PaintOverlay(TmzCanvas& ACanvas) {
  if (!FArrowsArea.IsEmpty()) InvertArrows(ACanvas, FArrowsArea, FArrowsAtBottom);
  if (!FDragImageBounds.IsEmpty()) ACanvas.DrawBitmap(FDragImageBounds.Left, FDragImageBounds.Top, FDragImage);
}

void TmzGridCardRowMovingObject::DoDragAndDrop(TPoint AMousePos, bool& AAccepted) {
  const TmzGridRowContainerZone prevZone = FZone;
  const TDestKind prevKind = FDestKind;
  FDestKind = dkNone;
  FZone = {};
  if (auto* viewInfo = static_cast<TmzGridCardViewViewInfo*>(FView->ViewInfo())) {
    TmzCustomGridHitTest* hitTest = viewInfo->GetHitTest(AMousePos);
    CardController().DragOverHitTest(hitTest);
    if (HitTestClassOf<TmzGridCustomizationFormHitTest>()->IsClassOf(hitTest))
      FDestKind = dkCustomizationForm;
    else if (GetZone(hitTest, FZone))
      FDestKind = dkCard;
  }
  if (FDestKind != prevKind || !(FZone == prevZone)) SetDirty(true);
  AAccepted = IsValidDestination() || CanRemove();
  TmzDragAndDropObject::DoDragAndDrop(AMousePos, AAccepted);
  MoveDragImage(AMousePos);
}

TRect TmzGridCardRowMovingObject::ArrowsAreaBounds() const {
  if (FDestKind != dkCard) return {};
  auto* viewInfo = static_cast<TmzGridCardViewViewInfo*>(FView->ViewInfo());
  TmzCustomGridRecord* record = viewInfo ? FView->ViewData().GetRecordByIndex(FZone.RecordIndex) : nullptr;
  const TmzGridCardViewInfo* card = record ? viewInfo->CardsViewInfo().CardViewInfoOf(record) : nullptr;
  if (!card) return {};
  if (card->FullyVisibleRowCount() == 0 || card->ShownRowCount() == 0) return card->ContentAreaBounds();
  const int last = std::min(card->ShownRowCount(), card->TopRowIndex() + card->PartVisibleRowCount()) - 1;
  if (FZone.ItemIndex > last) return card->ShownRows(last)->Bounds();
  const int at = std::clamp(FZone.ItemIndex, 0, card->ShownRowCount() - 1);
  const TmzGridCardRowViewInfo* row = card->ShownRows(at);
  if (!row->IsFullyVisible() && at > 0) row = card->ShownRows(at - 1);
  return row->Bounds();
}

void TmzGridCardRowMovingObject::DirtyChanged() {
  Control()->InvalidateRect(ArrowsPaintBounds());
  FArrowsArea = {};
  if (Dirty() || !IsValidDestination()) return;
  FArrowsArea = ArrowsAreaBounds();
  // After the last shown row the arrows point at its bottom edge.
  FArrowsAtBottom = false;
  auto* viewInfo = static_cast<TmzGridCardViewViewInfo*>(FView->ViewInfo());
  TmzCustomGridRecord* record = FView->ViewData().GetRecordByIndex(FZone.RecordIndex);
  if (const TmzGridCardViewInfo* card =
          record && viewInfo ? viewInfo->CardsViewInfo().CardViewInfoOf(record) : nullptr)
    FArrowsAtBottom =
        card->FullyVisibleRowCount() > 0 && FZone.ItemIndex >= card->TopRowIndex() + card->PartVisibleRowCount();
  Control()->InvalidateRect(ArrowsPaintBounds());
}

void TmzGridCardRowMovingObject::InvertArrows(TmzCanvas& ACanvas, const TRect& AArea, bool AAtBottom) {
  const int y = AAtBottom ? AArea.Bottom : AArea.Top;
  const int half = ArrowSize / 2;
  // Each arrow: rows of shrinking width, its point on the edge.
  for (int i = 0; i < ArrowSize; ++i) {
    const int width = ArrowSize - std::abs(i - half) * 2;
    const int top = y - half + i;
    ACanvas.InvertRect(TRect{AArea.Left - ArrowSize, top, AArea.Left - ArrowSize + width, top + 1});
    ACanvas.InvertRect(TRect{AArea.Right + ArrowSize - width, top, AArea.Right + ArrowSize, top + 1});
  }
}

bool TmzGridCardRowMovingObject::Drop() {
  if (IsValidDestination()) {
    const int visibleCount = FView->VisibleRowCount();
    int index;
    if (FZone.ItemIndex >= visibleCount) {
      index = FView->RowCount() - 1;
    } else {
      index = FView->VisibleRows(FZone.ItemIndex)->Index();
      if (FRow->Index() < index) --index;
    }
    FRow->SetIndex(index);
    FRow->SetVisible(true);
    return true;
  }
  if (CanRemove()) {
    FRow->SetVisible(false);
    return true;
  }
  return false;
}

void TmzGridCardRowMovingObject::EndDragAndDropObject(bool AAccepted) {
  HideDragImage();
  CardController().DragOverHitTest(nullptr);
  Control()->InvalidateRect(ArrowsPaintBounds());
  FArrowsArea = {};
  if (AAccepted) {
    bool changed = false;
    UpdateLocked(*FView, [&] { changed = Drop(); });
    if (changed) FView->DoRowPosChanged(FRow);
  }
  TmzDragAndDropObject::EndDragAndDropObject(AAccepted);
}
