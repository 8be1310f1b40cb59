// The site window: input and painting handed to the view's controller and painter.
#include "grid/framework/mzGridSite.h"

#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridControlHandlers.h"
#include "grid/framework/mzGridController.h"
#include "grid/framework/mzGridHitTests.h"
#include "grid/framework/mzGridPainter.h"
#include "grid/framework/mzGridViewInfo.h"
#include "platform/ui/ControlServices.h"

// AViewInfo is kept as a plain pointer that the site does not free. It must not be null, since
// GridView() reads through it for nearly every event.
TmzGridSite::TmzGridSite(TComponent* AOwner, TmzCustomGridViewInfo* AViewInfo)
    : TmzControl(AOwner), FViewInfo(AViewInfo) {
  SetParentColor(false);
  SetBorderStyle(mzcbsNone);
  // The arrows move the focus between records and cells, and typing starts an editor or a search,
  // so neither may leave the site for the form's dialog handling.
  SetKeys({kArrows, kChars});
}

TmzGridSite::~TmzGridSite() = default;

TmzCustomGridView* TmzGridSite::GridView() const { return FViewInfo->GridView(); }

// The position itself is the parked state, so no separate flag has to be kept in step; moving the
// site to any other Left ends it.
bool TmzGridSite::IsParked() const { return Left() == TmzCustomGridViewInfo::ParkedLeft; }

void TmzGridSite::SetFocus() {
  TmzCustomGrid* grid = GridView()->Grid();
  TmzCustomGridView* focused = grid ? grid->FocusedView() : nullptr;
  // Only a different view is asked to give up the focus; focusing the site of the view that
  // already has it goes straight to the base.
  if (focused && focused != GridView() && focused->Controller()) {
    const TDestructionGuard guard(this);
    focused->Controller()->BeforeFocusLoss();  // may raise: the focus stays where it is
    // BeforeFocusLoss may run code that destroys this site, and the base call below would then
    // work on a dead object.
    if (!guard.Alive()) return;
  }
  TmzControl::SetFocus();
}

void TmzGridSite::Paint() {
  TmzControl::Paint();
  // While the view info is calculating, its bounds and cells may be half updated, so nothing is
  // drawn from them. A parked site skips the view's painting too.
  if (IsParked() || FViewInfo->IsCalculating()) return;
  if (TmzCustomGridPainter* painter = GridView()->Painter()) painter->Paint(ActiveCanvas());
}

void TmzGridSite::FocusChanged() {
  TmzControl::FocusChanged();
  const TDestructionGuard guard(this);
  // The view is told only when the focus arrives. The grid's controller below is told of both gain
  // and loss, provided SetFocused did not destroy the site.
  if (Focused()) GridView()->SetFocused(true);
  if (!guard.Alive()) return;
  if (TmzCustomGrid* grid = GridView()->Grid(); grid && !grid->IsDestroying()) grid->Controller().FocusChanged();
}

void TmzGridSite::CancelMode() {
  TmzControl::CancelMode();
  if (TmzCustomGridController* controller = GridView()->Controller()) controller->DoCancelMode();
}

void TmzGridSite::InitScrollBarsParameters() {
  if (TmzCustomGridController* controller = GridView() ? GridView()->Controller() : nullptr)
    controller->InitScrollBars();
}

// APosition is passed by reference, so the controller can correct it; without a controller it
// keeps the value it came with.
void TmzGridSite::ScrollContent(TScrollBarKind AKind, TScrollCode ACode, int& APosition) {
  if (TmzCustomGridController* controller = GridView() ? GridView()->Controller() : nullptr)
    controller->Scroll(AKind, ACode, APosition);
}

// The base's answer is handed to the controller as a starting value, which it may replace; without
// a controller that answer stands.
TmzMouseWheelScrollingKind TmzGridSite::GetMouseWheelScrollingKind() const {
  const TmzMouseWheelScrollingKind own = TmzControl::GetMouseWheelScrollingKind();
  TmzCustomGridController* controller = GridView() ? GridView()->Controller() : nullptr;
  return controller ? controller->MouseWheelScrollingKind(own) : own;
}

// Repeats a drag step at APoint only while a drag is in process. The accepted result is needed for
// the call alone and is dropped.
void TmzGridSite::MoveDragAndDropObject(TPoint APoint) {
  if (DragAndDropState() != dndInProcess) return;
  bool accepted = false;
  DragAndDrop(APoint, accepted);
}

bool TmzGridSite::StartDragAndDrop(TPoint P) { return GridView()->Controller()->StartDragAndDrop(P); }

std::unique_ptr<TmzDragAndDropObject> TmzGridSite::CreateDragAndDropObject() {
  // The controller has the first choice; a null result means it has no object for this drag, and
  // the base makes its own.
  if (auto object = GridView()->Controller()->CreateDragAndDropObject(this)) return object;
  return TmzControl::CreateDragAndDropObject();
}

void TmzGridSite::DoContextPopup(TPoint AMousePos, bool& AHandled) {
  const TDestructionGuard guard(this);
  TmzControl::DoContextPopup(AMousePos, AHandled);
  if (AHandled || !guard.Alive()) return;
  if (TmzCustomGrid* grid = GridView()->Grid()) {
    // The position (-1, -1) stands for a popup not requested with the mouse, such as from the
    // keyboard, and sets the last argument to true; (40, 12) gives false. The info lives on the
    // stack, so receivers may use it only during the notification.
    TmzGridContextPopupInfo info(GridView(), AMousePos, AMousePos == TPoint{-1, -1});
    AHandled = grid->SendNotification(gnkContextPopup, &info);
  }
}

void TmzGridSite::KeyDown(std::uint16_t& AKey, TShiftState AShift) {
  const TDestructionGuard guard(this);
  TmzControl::KeyDown(AKey, AShift);
  // The base runs first and its handlers may destroy the site or set AKey to 0 to consume the key;
  // in both cases the controller must not see it. KeyPress and KeyUp follow the same rule.
  if (guard.Alive() && AKey) GridView()->Controller()->KeyDown(AKey, AShift);
}

void TmzGridSite::KeyPress(char16_t& AKey) {
  const TDestructionGuard guard(this);
  TmzControl::KeyPress(AKey);
  if (guard.Alive() && AKey) GridView()->Controller()->KeyPress(AKey);
}

void TmzGridSite::KeyUp(std::uint16_t& AKey, TShiftState AShift) {
  const TDestructionGuard guard(this);
  TmzControl::KeyUp(AKey, AShift);
  if (guard.Alive() && AKey) GridView()->Controller()->KeyUp(AKey, AShift);
}

void TmzGridSite::MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  const TDestructionGuard guard(this);
  TmzControl::MouseDown(AButton, AShift, AX, AY);
  // The press reaches the controller only after the base has handled it, and the guard covers
  // handlers there that destroy the site.
  if (guard.Alive()) GridView()->Controller()->MouseDown(AButton, AShift, AX, AY);
}

TCursor TmzGridSite::GetCursorAt(int AX, int AY) {
  // Read at once: the next query hands out the same hit-test instance again.
  const TmzCustomGridHitTest* hitTest = FViewInfo->GetHitTest({AX, AY});
  const TCursor cursor = hitTest ? hitTest->CursorAt() : crDefault;
  // crDefault means the hit test asks for no special cursor, so the base decides, as it does when
  // nothing is hit.
  return cursor != crDefault ? cursor : TmzControl::GetCursorAt(AX, AY);
}

void TmzGridSite::MouseMove(TShiftState AShift, int AX, int AY) {
  const TDestructionGuard guard(this);
  TmzControl::MouseMove(AShift, AX, AY);
  if (guard.Alive()) GridView()->Controller()->MouseMove(AShift, AX, AY);
}

void TmzGridSite::MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  const TDestructionGuard guard(this);
  // A running drag is finished by the base first; otherwise the controller sees the release first.
  if (DragAndDropState() != dndNone) {
    // Whichever side goes first may destroy the site, for instance by closing its form, so each
    // branch checks the guard before the second call.
    TmzControl::MouseUp(AButton, AShift, AX, AY);
    if (guard.Alive()) GridView()->Controller()->MouseUp(AButton, AShift, AX, AY);
  } else {
    GridView()->Controller()->MouseUp(AButton, AShift, AX, AY);
    if (guard.Alive()) TmzControl::MouseUp(AButton, AShift, AX, AY);
  }
}

void TmzGridSite::DoEnter() {
  TmzControl::DoEnter();
  GridView()->Controller()->DoEnter();
}

void TmzGridSite::DoExit() {
  TmzControl::DoExit();
  GridView()->Controller()->DoExit();
}

void TmzGridSite::DragOver(TDragObject* ASource, int AX, int AY, TDragState AState, bool& AAccept) {
  const TDestructionGuard guard(this);
  TmzControl::DragOver(ASource, AX, AY, AState, AAccept);
  // The controller comes last and receives AAccept as the base left it, so its answer is the one
  // that counts.
  if (guard.Alive() && GridView()->Controller())
    GridView()->Controller()->DragOver(ASource, AX, AY, AState, AAccept);
}
