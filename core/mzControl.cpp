/*
 * Supplies the common behaviour of the pack's controls: scroll bars with a size grip, border and
 * client geometry, focus, mouse capture, in-control and toolkit dragging, popup menus and
 * accessibility. The constructor sets up painting, look-and-feel and listeners; AfterConstruction
 * then asks the virtual methods and creates the bars. A change of bounds, border or look-and-feel
 * runs the scroll bar updater again, and a bar's scroll event comes back through ScrollContent. A
 * mouse press takes the capture, then the focus, then goes to the in-control drag and the events.
 * Handlers called on the way may free the control, so a TDestructionGuard is tested before members
 * are used again.
 */
#include "core/mzControl.h"

#include <algorithm>
#include <cstdlib>

#include "core/mzCursors.h"
#include "core/mzPanning.h"
#include "core/mzSizeGrip.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Brush.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ControlServices.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ModalLoop.h"
#include "platform/ui/Mouse.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/Timer.h"

// --- TmzControlScrollBar -------------------------------------------------------------------------

TmzControlScrollBar::TmzControlScrollBar(TComponent* AOwner) : TmzScrollBar(AOwner) {
  SetColor(clBtnFace);
  // A bar starts hidden and appears when ApplyScrollBarData passes on data that says so.
  SetVisible(false);
}

// A press on the bar focuses the control it belongs to, not the bar. A TmzControl parent may
// refuse through CanFocusOnScrollBarClick; any other parent is asked with CanFocus.
void TmzControlScrollBar::MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  if (AButton == mbLeft) {
    if (auto* control = dynamic_cast<TmzControl*>(Parent())) {
      if (control->CanFocusOnScrollBarClick(this)) control->SetFocus();
    } else if (Parent() && Parent()->CanFocus()) {
      Parent()->SetFocus();
    }
  }
  TmzScrollBar::MouseDown(AButton, AShift, AX, AY);
}

// --- TmzControlChildComponent --------------------------------------------------------------------

TmzControlChildComponent::TmzControlChildComponent(TComponent* AOwner) : TmzComponent(AOwner) {}

TmzControlChildComponent::TmzControlChildComponent(TComponent* AOwner, TmzControl* AControl)
    : TmzComponent(AOwner), FControl(AControl) {
  // The control's AddChildComponent waits for AfterConstruction, when this object is complete.
  if (FControl) FControl->FChildComponents.push_back(this);
}

// Leaves the control's list. When the control was destroyed first, it has already set FControl to
// null, so SetControl returns at its first test.
TmzControlChildComponent::~TmzControlChildComponent() { SetControl(nullptr); }

// The control hears of the component before Initialize runs, so Initialize can rely on being
// attached.
void TmzControlChildComponent::AfterConstruction() {
  TmzComponent::AfterConstruction();
  if (FControl) FControl->AddChildComponent(this);
  Initialize();
}

// Keeps FControl and the control's FChildComponents in step: each listed component points back to
// that control. During RemoveChildComponent the component has left the list, but FControl still
// names the old control.
void TmzControlChildComponent::SetControl(TmzControl* AValue) {
  if (FControl == AValue) return;
  if (FControl) {
    std::erase(FControl->FChildComponents, this);
    FControl->RemoveChildComponent(this);
  }
  FControl = AValue;
  if (FControl) {
    FControl->FChildComponents.push_back(this);
    FControl->AddChildComponent(this);
  }
}

// --- TmzControl: life ----------------------------------------------------------------------------

TmzControl::TmzControl(TComponent* AOwner)
    : TCustomControl(AOwner),
      FLookAndFeel(MakeObject<TmzLookAndFeel>(this)),
      FDragAndDrop(std::make_unique<TmzControlDragAndDrop>(*this)) {
  RegisterControlCursors();
  StartMouseTracking();
  // Moves without a pressed button reach every control of the component: hot tracking and the
  // cursors of its parts follow the pointer.
  SetHoverMouseMoves(this, true);
  // The wrapper does not own the platform canvas, which belongs to this control and so outlives
  // it.
  FCanvas = std::make_unique<TmzCanvas>(&Canvas());
  FLookAndFeel->OnLookAndFeelChanged = [this](TObject*, TmzLookAndFeelValues AValues) {
    LookAndFeelChanged(FLookAndFeel.get(), AValues);
  };
  SetOwnClickFocus(this, true);
  // The listener is told of capture lost by other controls too, hence the comparison with this.
  FCaptureListenerId = AddCaptureChangedListener([this](TControl* ALost) {
    if (ALost == this) FDragAndDrop->CaptureLost();
  });
}

// Describes the control as a whole, whatever element id is asked for; the role, name, value and
// states come from separate methods that can be replaced one at a time.
TAccessibleInfo TmzControl::AccessibleInfo(TAccessibleId) const {
  TAccessibleInfo info;
  info.Role = AccessibleRole();
  info.Name = AccessibleName();
  info.Value = AccessibleValue();
  info.States = AccessibleStates();
  info.Bounds = ClientRect();
  return info;
}

TAccessibleStates TmzControl::AccessibleStates() const {
  TAccessibleStates states;
  if (TabStop()) states.Include(asFocusable);
  if (!Enabled()) states.Include(asDisabled);
  if (Focused()) states.Include(asFocused);
  return states;
}

// These steps depend on virtual methods such as HasScrollBars and NeedsEraseBackground, which in
// the constructor would not yet reach a descendant's overrides. The bars must exist before
// InitControl gives them their parent.
void TmzControl::AfterConstruction() {
  TCustomControl::AfterConstruction();
  if (HasScrollBars()) CreateScrollBars();
  SetEraseBackground(this, NeedsEraseBackground());
  SetTabStop(IsTabStopByDefault());
  InitControl();
}

TmzControl::~TmzControl() {
  BeginDestroy();
  // Child components that outlive the control (or are freed by the component base after this
  // destructor) must not call back into it.
  for (TmzControlChildComponent* child : FChildComponents) child->FControl = nullptr;
  FChildComponents.clear();
  RemoveCaptureChangedListener(FCaptureListenerId);
  // The id is zero when CreateScrollBars never ran, as in a control whose HasScrollBars is false.
  if (FMetricsListenerId) RemoveSystemMetricsChangedListener(FMetricsListenerId);
  // The capture listener is already gone here, so giving up the capture no longer calls
  // CaptureLost on the drag object.
  if (GetCaptureControl() == this) ReleaseCapture();
  FDragAndDrop.reset();
  FSizeGrip.reset();
  FVScrollBar.reset();
  FHScrollBar.reset();
  FFontObservers.clear();
  // The popup menu is not touched here: the component base unlinks free notifications itself, and a
  // menu of the same owner may already be gone when that owner frees its components.
  ClearDestructionGuards();
}

void TmzControl::SetParent(TWinControl* AParent) {
  TCustomControl::SetParent(AParent);
  SetEraseBackground(this, NeedsEraseBackground());
}

// The bars and the grip are created without a component owner because the unique_ptr members free
// them; a second owner would free them twice. They get their parent later, in InitControl.
void TmzControl::CreateScrollBars() {
  FHScrollBar.reset(TComponent::Create<TmzControlScrollBar>(nullptr));
  FVScrollBar.reset(TComponent::Create<TmzControlScrollBar>(nullptr));
  FVScrollBar->SetKind(sbVertical);
  FHScrollBar->SetHeight(GetHScrollBarHeight());
  FVScrollBar->SetWidth(GetVScrollBarWidth());
  FSizeGrip.reset(TComponent::Create<TmzSizeGrip>(nullptr));
  FSizeGrip->SetVisible(false);
  for (TmzControlScrollBar* bar : {FHScrollBar.get(), FVScrollBar.get()}) {
    bar->LookAndFeel().SetMaster(FLookAndFeel.get());
    // Copied into the handler so that ScrollContent learns which bar moved. It is read after
    // SetKind above, otherwise both handlers would carry the same kind.
    const TScrollBarKind kind = bar->Kind();
    bar->OnScroll = [this, kind](TObject*, TScrollCode ACode, int& APosition) {
      ScrollContent(kind, ACode, APosition);
    };
  }
  FMetricsListenerId = AddSystemMetricsChangedListener([this] { ScrollBarMetricsChanged(); });
}

void TmzControl::InitControl() {
  if (!FHScrollBar) return;
  FHScrollBar->SetParent(this);
  FVScrollBar->SetParent(this);
  FSizeGrip->SetParent(this);
}

// Follows a change of the system's scroll bar size. Unchanged sizes end it early; otherwise
// BoundsChanged lays the bars out again, since the client bounds depend on their thickness.
void TmzControl::ScrollBarMetricsChanged() {
  if (!FHScrollBar) return;
  if (FHScrollBar->Height() == GetHScrollBarHeight() && FVScrollBar->Width() == GetVScrollBarWidth()) return;
  FHScrollBar->SetHeight(GetHScrollBarHeight());
  FVScrollBar->SetWidth(GetVScrollBarWidth());
  BoundsChanged();
}

// --- Properties ----------------------------------------------------------------------------------

void TmzControl::SetBorderStyle(TmzControlBorderStyle AValue) {
  if (FBorderStyle == AValue) return;
  FBorderStyle = AValue;
  BoundsChanged();
  Invalidate();
}

// Takes the two supported menu kinds; null or a component of another class clears the property.
// The menu is not owned, so a free notification is requested and Notification drops the pointer
// when the menu goes away.
void TmzControl::SetPopupMenu(TComponent* AValue) {
  if (!dynamic_cast<ImzPopupMenu*>(AValue) && !dynamic_cast<TPopupMenu*>(AValue)) AValue = nullptr;
  if (FPopupMenu == AValue) return;
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = AValue;
  if (FPopupMenu) FPopupMenu->FreeNotification(this);
}

void TmzControl::Notification(TComponent* AComponent, TOperation AOperation) {
  TCustomControl::Notification(AComponent, AOperation);
  if (AOperation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TmzControl::SetScrollBars(TScrollStyle AValue) {
  if (FScrollBars == AValue) return;
  FScrollBars = AValue;
  UpdateScrollBars();
}

// This is the fallback cursor: MouseMove sets whatever GetCursorAt answers, which is this value
// unless a descendant overrides it.
void TmzControl::SetCursor(TCursor AValue) {
  if (FDefaultCursor == AValue) return;
  FDefaultCursor = AValue;
  SetControlCursor(this, AValue);
  CursorChanged();
}

void TmzControl::SetTabStop(bool AValue) {
  TWinControl::SetTabStop(AValue);
  SetOwnClickFocus(this, true);
}

void TmzControl::SetText(const std::string& AValue) {
  if (FText == AValue) return;
  FText = AValue;
  TextChanged();
}

void TmzControl::SetParentBackground(bool AValue) {
  if (FParentBackground == AValue) return;
  FParentBackground = AValue;
  Invalidate();
}

// Null and an observer already listed are ignored, so an observer hears of each font change once
// and a single RemoveFontObserver is enough.
void TmzControl::AddFontObserver(ImzFontObserver* AObserver) {
  if (AObserver && std::find(FFontObservers.begin(), FFontObservers.end(), AObserver) == FFontObservers.end())
    FFontObservers.push_back(AObserver);
}

void TmzControl::RemoveFontObserver(ImzFontObserver* AObserver) { std::erase(FFontObservers, AObserver); }

void TmzControl::FontChanged() {
  TCustomControl::FontChanged();
  if (FLookAndFeel == nullptr) return;  // still constructing
  // The loop runs over a copy because an observer may add or remove observers during its call,
  // which would invalidate iterators into the member list.
  const std::vector<ImzFontObserver*> observers = FFontObservers;
  for (ImzFontObserver* observer : observers) observer->NotifyFontChanged(this, Font());
  Invalidate();
}

void TmzControl::LookAndFeelChanged(TmzLookAndFeel*, TmzLookAndFeelValues) {
  if (IsDestroying()) return;
  BoundsChanged();  // the border width may differ
  Invalidate();
}

// --- Geometry ------------------------------------------------------------------------------------

int TmzControl::GetBorderSize() const {
  return FBorderStyle == mzcbsNone ? 0 : GetLookAndFeelPainter()->GetBorderWidth();
}

// An empty FControlBounds means the control uses its whole client rectangle.
TRect TmzControl::GetControlBounds() const { return FControlBounds.IsEmpty() ? ClientRect() : FControlBounds; }

// The area left for content: the control bounds less the border on four sides, less the visible
// bars at the bottom and right. For 200 by 100 with a border of 2 and bars 17 thick, (2, 2, 198,
// 98) becomes (2, 2, 181, 81).
TRect TmzControl::GetClientBounds() const {
  TRect r = GetControlBounds();
  const int border = GetBorderSize();
  InflateRect(r, -border, -border);
  if (HasScrollBars()) {
    if (IsScrollBarVisible(sbHorizontal)) r.Bottom -= FHScrollBar->Height();
    if (IsScrollBarVisible(sbVertical)) r.Right -= FVScrollBar->Width();
  }
  return r;
}

// The bar lies directly below the client bounds, in the strip GetClientBounds took off for it. In
// the example there it is (2, 81, 181, 98).
TRect TmzControl::GetHScrollBarBounds() const {
  const TRect client = GetClientBounds();
  return Rect(client.Left, client.Bottom, client.Right, client.Bottom + (FHScrollBar ? FHScrollBar->Height() : 0));
}

TRect TmzControl::GetVScrollBarBounds() const {
  const TRect client = GetClientBounds();
  return Rect(client.Right, client.Top, client.Right + (FVScrollBar ? FVScrollBar->Width() : 0), client.Bottom);
}

// The corner where the two bars meet: horizontal extent from the vertical bar, vertical extent
// from the horizontal one. In the same example it is (181, 81, 198, 98).
TRect TmzControl::GetSizeGripBounds() const {
  const TRect h = GetHScrollBarBounds(), v = GetVScrollBarBounds();
  return Rect(v.Left, h.Top, v.Right, h.Bottom);
}

void TmzControl::BoundsChanged() {
  TCustomControl::BoundsChanged();
  UpdateScrollBars();
}

// --- Scroll bars ---------------------------------------------------------------------------------

void TmzControl::SetScrollBarData(TScrollBarKind AKind, int AMin, int AMax, int ASmallChange, int APageSize,
                                  int APosition, bool AAllowShow, bool AAllowHide) {
  FScrollBarsUpdater.SetData(AKind, AMin, AMax, ASmallChange, APageSize, APosition, AAllowShow, AAllowHide,
                             FScrollBars);
}

// Asks the updater's data rather than the bar's own Visible, which is what ScrollBarShown reports.
// False before the bars are created, so geometry can be asked for at any time.
bool TmzControl::IsScrollBarVisible(TScrollBarKind AKind) const {
  return HasScrollBars() && FHScrollBar && FScrollBarsUpdater.IsVisible(AKind);
}

void TmzControl::UpdateScrollBars() {
  // Bounds can change before AfterConstruction has created the bars and again during destruction;
  // the updater must not run in either case.
  if (!HasScrollBars() || !FHScrollBar || IsDestroying()) return;
  FScrollBarsUpdater.Update();
}

// The bars must exist; unlike the geometry methods, this one and ScrollBarShown do not test for
// null.
int TmzControl::ScrollBarThickness(TScrollBarKind AKind) {
  return AKind == sbHorizontal ? FHScrollBar->Height() : FVScrollBar->Width();
}

bool TmzControl::ScrollBarShown(TScrollBarKind AKind) {
  return (AKind == sbHorizontal ? FHScrollBar : FVScrollBar)->Visible();
}

void TmzControl::ApplyScrollBarData(TScrollBarKind AKind, const TmzScrollBarData& AData) {
  TmzControlScrollBar* bar = AKind == sbHorizontal ? FHScrollBar.get() : FVScrollBar.get();
  // A range that cannot hold its page is not passed on and the bar keeps its former range: with
  // Min 0, Max 9 and PageSize 20, 9 is less than 20. The step sizes, enabled state and visibility
  // are applied regardless.
  if (AData.Max >= AData.Min && AData.Max >= AData.PageSize)
    bar->SetScrollParams(AData.Min, AData.Max, AData.Position, AData.PageSize);
  bar->SetSmallChange(AData.SmallChange);
  bar->SetLargeChange(AData.LargeChange);
  bar->SetEnabled(AData.Enabled);
  bar->SetVisible(AData.Visible);
}

void TmzControl::PlaceScrollBars() {
  // The grip fills the corner that exists when both bars show. Its visibility must be settled
  // before SetInternalControlsBounds, which places visible parts and skips hidden ones.
  FSizeGrip->SetVisible(FHScrollBar->Visible() && FVScrollBar->Visible());
  SetInternalControlsBounds();
  if (MayBringInternalControlsToFront()) BringInternalControlsToFront();
}

void TmzControl::SetInternalControlsBounds() {
  if (!FHScrollBar) return;
  if (FHScrollBar->Visible()) FHScrollBar->SetBoundsRect(GetHScrollBarBounds());
  if (FVScrollBar->Visible()) FVScrollBar->SetBoundsRect(GetVScrollBarBounds());
  if (FSizeGrip->Visible()) FSizeGrip->SetBoundsRect(GetSizeGripBounds());
}

void TmzControl::BringInternalControlsToFront() {
  if (!FHScrollBar) return;
  FHScrollBar->BringToFront();
  FVScrollBar->BringToFront();
  FSizeGrip->BringToFront();
}

// The null test matters in a control without scroll bars, where the three members are null and
// would compare equal to a null AControl.
bool TmzControl::IsInternalControl(TControl* AControl) const {
  return AControl &&
         (AControl == FHScrollBar.get() || AControl == FVScrollBar.get() || AControl == FSizeGrip.get());
}

void TmzControl::ScrollContent(TScrollBarKind, TScrollCode, int&) {}

// Directions are 1 left, 2 right, 3 up and 4 down; other values do nothing. The line codes serve
// both bars, so 2 steps the horizontal bar by scLineDown, which moves right.
void TmzControl::ScrollByDirection(int ADirection) {
  if (!FHScrollBar || ADirection < 1 || ADirection > 4) return;
  TmzControlScrollBar* bar = ADirection <= 2 ? FHScrollBar.get() : FVScrollBar.get();
  bar->Step(ADirection == 1 || ADirection == 3 ? scLineUp : scLineDown);
}

// --- Painting ------------------------------------------------------------------------------------

void TmzControl::Paint() {
  // SetParentBackground merely invalidates; ParentBackgroundChanged runs here, at the next paint,
  // and once even if the property changed several times in between.
  if (FLastParentBackground != FParentBackground) {
    FLastParentBackground = FParentBackground;
    ParentBackgroundChanged();
  }
  if (FBorderStyle == mzcbsDefault) {
    GetLookAndFeelPainter()->PaintBorder(*FCanvas, GetControlBounds());
    // Later painting is confined to the client bounds, so content cannot cover the border just
    // drawn or the strips of the scroll bars.
    FCanvas->IntersectClip(GetClientBounds());
  }
  TCustomControl::Paint();
}

void TmzControl::InvalidateRect(const TRect& ARect, bool) { InvalidateControlRect(this, ARect); }

void TmzControl::InvalidateRegion(const TmzRegion& ARegion, bool) {
  InvalidateControlRegion(this, ARegion.Handle());
}

void TmzControl::ScrollWindow(int ADX, int ADY, const TRect& AScrollRect) {
  ScrollControlContent(this, ADX, ADY, AScrollRect);
}

// --- Focus ---------------------------------------------------------------------------------------

bool TmzControl::CanFocusOnClick() const {
  // Looks at IsTabStopByDefault, not at TabStop: a control taken out of the tab order can still be
  // focused by a click.
  return !IsDesigning() && FFocusOnClick && IsTabStopByDefault() && CanBeFocusedNow();
}

bool TmzControl::CanFocusOnClickAt(int, int) const { return CanFocusOnClick(); }

bool TmzControl::CanFocusOnScrollBarClick(TmzControlScrollBar*) const { return CanFocusOnClick(); }

void TmzControl::DoEnter() {
  TCustomControl::DoEnter();
  FocusChanged();
}

void TmzControl::DoExit() {
  TCustomControl::DoExit();
  FocusChanged();
}

// Called for both gaining and losing the focus; a descendant that overrides it must ask Focused to
// tell them apart.
void TmzControl::FocusChanged() { CallEvent(OnFocusChangedCallback, this); }

// --- Mouse ---------------------------------------------------------------------------------------

void TmzControl::MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  // Keeps the position as it arrived, before the correction below; IsOutsideDragArea measures from
  // it.
  FMouseDownPos = {AX, AY};
  TDestructionGuard guard(this);
  SetCaptureControl(this);
  // The second press of a double click skips the focus step, as the first press has already been
  // through it.
  if (CanFocusOnClickAt(AX, AY) && !AShift.Contains(ssDouble)) {
    const TRect before = BoundsRect();
    SetFocus();
    if (!guard.Alive()) return;
    // A control that did not get the focus, for instance because the previous one refused to give
    // it up, drops the whole press: no drag, no events, and the capture taken above is given back.
    if (!IsFocused() && !AllowMouseDownWithoutFocus(AButton, AShift, AX, AY)) {
      ReleaseCapture();
      return;
    }
    // Taking the focus may have moved the control (a parent scrolled it into view).
    const TRect after = BoundsRect();
    // Keeps the point at the same place on the screen. If the control moved from top 50 to top 30,
    // AY 10 becomes 10 - (30 - 50) = 30, and both give 60 in the parent.
    AX -= after.Left - before.Left;
    AY -= after.Top - before.Top;
  }
  FDragAndDrop->MouseDown(AButton, AShift, {AX, AY});
  if (!guard.Alive()) return;
  BeforeMouseDown(AButton, AShift, AX, AY);
  if (!guard.Alive()) return;
  TCustomControl::MouseDown(AButton, AShift, AX, AY);
  if (!guard.Alive()) return;
  // A handler may have released the capture or passed it on, in which case the button no longer
  // counts as held here.
  if (GetCaptureControl() == this) FMouseButtonPressed = true;
  AfterMouseDown(AButton, AX, AY);
}

// Last step of a press. The middle button starts panning when there is a visible bar to scroll;
// the left button may start a toolkit drag in automatic mode, provided that the handlers left the
// capture with this control.
void TmzControl::AfterMouseDown(TMouseButton AButton, int AX, int AY) {
  if (AButton == mbMiddle) {
    if (IsScrollBarVisible(sbHorizontal) || IsScrollBarVisible(sbVertical))
      RunPanning(*this, ClientToScreen({AX, AY}));
    return;
  }
  if (AButton != mbLeft || FDragMode != dmAutomatic || GetCaptureControl() != this) return;
  if (IsDesigning() && !AllowAutoDragAtDesignTime(AX, AY, {})) return;
  if (!CanStartDrag()) return;
  TDestructionGuard guard(this);
  // The guard is tested after Detect, not before, because the control may be freed while Detect
  // runs.
  if (FDragAndDrop->Detect(ClientToScreen({AX, AY})) && guard.Alive()) {
    Repaint();
    StartToolkitDrag();
  }
}

TCursor TmzControl::GetCursorAt(int, int) { return FDefaultCursor; }

// Reaching the threshold on one axis is enough. With a threshold of 4 and a press at (10, 10), the
// point (13, 13) is still inside and (14, 10) is outside.
bool TmzControl::IsOutsideDragArea(int AX, int AY) const {
  const int threshold = DragThreshold();
  return std::abs(AX - FMouseDownPos.X) >= threshold || std::abs(AY - FMouseDownPos.Y) >= threshold;
}

void TmzControl::MouseMove(TShiftState AShift, int AX, int AY) {
  TDestructionGuard guard(this);
  SetControlCursor(this, GetCursorAt(AX, AY));
  TCustomControl::MouseMove(AShift, AX, AY);
  if (!guard.Alive()) return;
  FDragAndDrop->MouseMove({AX, AY});
}

// Running operations are finished before the mouse-up event, so handlers see the control at rest.
// The context menu comes last, after the capture is released, and needs the right button to be let
// go within the client bounds.
void TmzControl::MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  TDestructionGuard guard(this);
  FMouseButtonPressed = false;
  FinishMouseOperations();
  if (!guard.Alive()) return;
  TCustomControl::MouseUp(AButton, AShift, AX, AY);
  if (!guard.Alive()) return;
  if (GetCaptureControl() == this) ReleaseCapture();
  if (AButton == mbRight && !IsDesigning() && GetClientBounds().Contains({AX, AY})) ContextPopup({AX, AY});
}

// The drag is ended before the capture object is cleared, because SetMouseCaptureObject does not
// release the capture while a drag is in process.
void TmzControl::FinishMouseOperations() {
  FinishDragAndDrop(true);
  SetMouseCaptureObject(nullptr);
}

// The platform's own events (reached through a TControl pointer) still fire first.
void TmzControl::MouseEnter() {
  TDestructionGuard guard(this);
  TCustomControl::MouseEnter();
  if (guard.Alive()) MouseEnter(this);
}

void TmzControl::MouseLeave() {
  TDestructionGuard guard(this);
  TCustomControl::MouseLeave();
  if (guard.Alive()) MouseLeave(this);
}

// Passes the event up through the parents with AControl still naming the control first entered.
// The chain stops at the first parent that is not a TmzControl.
void TmzControl::MouseEnter(TControl* AControl) {
  TDestructionGuard guard(this);
  CallEvent(OnMouseEnter, this, AControl);
  if (!guard.Alive()) return;
  if (auto* parent = dynamic_cast<TmzControl*>(Parent())) parent->MouseEnter(AControl);
}

void TmzControl::MouseLeave(TControl* AControl) {
  TDestructionGuard guard(this);
  CallEvent(OnMouseLeave, this, AControl);
  if (!guard.Alive()) return;
  if (auto* parent = dynamic_cast<TmzControl*>(Parent())) parent->MouseLeave(AControl);
}

// The platform's handling goes first and can consume the wheel. After that the sign of the delta
// picks the direction and WheelScrollLines the number of steps: a positive delta with vertical
// scrolling gives direction 3, up.
bool TmzControl::MouseWheel(TShiftState AShift, int AWheelDelta, TPoint AMousePos) {
  if (TCustomControl::MouseWheel(AShift, AWheelDelta, AMousePos)) return true;
  const TmzMouseWheelScrollingKind kind = GetMouseWheelScrollingKind();
  if (kind == mwskNone || AWheelDelta == 0) return false;
  // The wheel turned away from the user (positive delta) scrolls back: left or up.
  const bool back = AWheelDelta > 0;
  const int direction = kind == mwskHorizontal ? (back ? 1 : 2) : (back ? 3 : 4);
  TDestructionGuard guard(this);
  for (int i = 0; i < WheelScrollLines() && guard.Alive(); ++i) ScrollByDirection(direction);
  return true;
}

TmzMouseWheelScrollingKind TmzControl::GetMouseWheelScrollingKind() const {
  return IsScrollBarVisible(sbVertical) ? mwskVertical : mwskNone;
}

// Hands the captured mouse from one object to another, or to none. The member is changed before
// DoCancelMode, so an old object that clears the capture object from there while it is already
// null returns at the first test instead of recursing.
void TmzControl::SetMouseCaptureObject(TObject* AValue) {
  if (FMouseCaptureObject == AValue) return;
  TObject* old = FMouseCaptureObject;
  FMouseCaptureObject = AValue;
  if (auto* lost = dynamic_cast<ImzMouseCaptureObject*>(old)) lost->DoCancelMode();
  // A drag in process keeps the mouse capture even with no capture object, since losing it would
  // reach the drag through CaptureLost.
  if (AValue)
    SetCaptureControl(this);
  else if (GetCaptureControl() == this && DragAndDropState() != dndInProcess)
    ReleaseCapture();
}

void TmzControl::CancelMode() {
  FMouseButtonPressed = false;
  SetMouseCaptureObject(nullptr);
}

// True from the press until the release, and during a drag, so an operation begun in the designer
// stays with the control until it ends.
bool TmzControl::GetDesignHitTest(int, int, TShiftState) const {
  return DragAndDropState() != dndNone || FMouseButtonPressed;
}

// Repeats a mouse move later from the message queue, with the cursor position and shift state of
// that moment. The guard is shared with the queued call because it must outlive this method and
// tell whether the control was freed meanwhile.
void TmzControl::PostMouseMove() {
  auto guard = std::make_shared<TDestructionGuard>(this);
  QueueCall([this, guard] {
    if (!guard->Alive()) return;
    const TPoint p = ScreenToClient(GetCursorPos());
    MouseMove(GetKeyboardShiftState(), p.X, p.Y);
  });
}

// --- In-control drag and drop --------------------------------------------------------------------

std::unique_ptr<TmzDragAndDropObject> TmzControl::CreateDragAndDropObject() {
  return MakeObject<TmzDragAndDropObject>(this);
}

void TmzControl::BeginDragAndDrop() { FDragAndDrop->Begin(); }

void TmzControl::DragAndDrop(TPoint P, bool& AAccepted) { FDragAndDrop->Move(P, AAccepted); }

void TmzControl::EndDragAndDrop(bool AAccepted) { FDragAndDrop->End(AAccepted); }

// --- Toolkit drag and drop -----------------------------------------------------------------------

void TmzControl::StartToolkitDrag() {
  Repaint();
  BeginDrag();
}

std::unique_ptr<TDragObject> TmzControl::CreateDragObject() { return MakeObject<TmzDragControlObject>(this); }

void TmzControl::DoStartDrag(std::unique_ptr<TDragObject>& ADragObject) {
  CallEvent(OnStartDrag, this, ADragObject);
}

void TmzControl::DoEndDrag(TControl* ATarget, int AX, int AY) { CallEvent(OnEndDrag, this, ATarget, AX, AY); }

std::unique_ptr<TImageList> TmzControl::CreateDragImages() {
  const TSize size = GetDragImagesSize();
  return std::make_unique<TImageList>(size.cx, size.cy);
}

// Fills the bitmap with the mask colour, lets DrawDragImage paint over it and adds it masked:
// whatever stays clFuchsia is transparent, so the drawing must not use that colour for visible
// parts.
void TmzControl::InitDragImages(TImageList& AImages) {
  constexpr TColor transparent = clFuchsia;
  TBitmap bitmap;
  bitmap.SetSize(AImages.Width(), AImages.Height());
  bitmap.Canvas().Brush().SetColor(transparent);
  bitmap.Canvas().FillRect(Rect(0, 0, AImages.Width(), AImages.Height()));
  DrawDragImage(bitmap.Canvas(), Rect(0, 0, AImages.Width(), AImages.Height()));
  AImages.AddMasked(bitmap, transparent);
}

// Without a handler the drop is refused. With one it is accepted unless the handler clears
// AAccept.
void TmzControl::DragOver(TDragObject* ASource, int AX, int AY, TDragState AState, bool& AAccept) {
  AAccept = false;
  if (OnDragOver) {
    AAccept = true;
    CallEvent(OnDragOver, this, ASource, AX, AY, AState, AAccept);
  }
}

void TmzControl::DragDrop(TDragObject* ASource, int AX, int AY) { CallEvent(OnDragDrop, this, ASource, AX, AY); }

// --- Keyboard and menus --------------------------------------------------------------------------

void TmzControl::KeyDown(std::uint16_t& AKey, TShiftState AShift) {
  // A drag gets the key first and can swallow it before it reaches shortcuts or events.
  if (FDragAndDrop->KeyDown(AKey)) return;
  if (!IsDesigning() && OfferShortCut(AKey, AShift)) {
    // Zero marks the key as used, so callers holding the same reference do not act on it again.
    AKey = 0;
    return;
  }
  TCustomControl::KeyDown(AKey, AShift);
}

TDialogCodes TmzControl::WantedKeys(TShiftState AShift) const {
  TDialogCodes result;
  if (FKeys.Contains(kTab)) result.Include(dcWantTab);
  if (FKeys.Contains(kArrows)) result.Include(dcWantArrows);
  if (FKeys.Contains(kChars)) result.Include(dcWantChars);
  // With Ctrl held the claim on all keys is dropped, leaving those combinations to the form; the
  // other three wishes do not depend on AShift.
  if (FKeys.Contains(kAll) && !AShift.Contains(ssCtrl)) result.Include(dcWantAllKeys);
  return result;
}

// Searches from this control outwards, so the innermost menu with the shortcut wins. Parents that
// are not TmzControls are skipped without ending the search, and a control without a menu fails
// both casts.
bool TmzControl::OfferShortCut(std::uint16_t AKey, TShiftState AShift) {
  for (TWinControl* c = this; c; c = c->Parent()) {
    auto* control = dynamic_cast<TmzControl*>(c);
    if (!control) continue;
    if (auto* menu = dynamic_cast<ImzPopupMenu*>(control->PopupMenu()); menu && menu->IsShortCutKey(AKey, AShift))
      return true;
    if (auto* menu = dynamic_cast<TPopupMenu*>(control->PopupMenu()); menu && menu->IsShortCut(AKey, AShift))
      return true;
  }
  return false;
}

// Takes screen coordinates. Answers false for null or a component that is neither menu kind,
// meaning that nothing was shown.
bool TmzControl::ShowPopupMenu(TComponent* AMenu, int AX, int AY) {
  if (auto* menu = dynamic_cast<ImzPopupMenu*>(AMenu)) {
    menu->Popup(AX, AY);
    return true;
  }
  if (auto* menu = dynamic_cast<TPopupMenu*>(AMenu)) {
    menu->Popup(AX, AY);
    return true;
  }
  return false;
}

void TmzControl::DoContextPopup(TPoint AMousePos, bool& AHandled) {
  CallEvent(OnContextPopup, this, AMousePos, AHandled);
}

// OnContextPopup comes first and can replace the menu by setting its handled flag. True means that
// the handler dealt with it or a menu was shown.
bool TmzControl::ContextPopup(TPoint AClientPos) {
  TDestructionGuard guard(this);
  bool handled = false;
  DoContextPopup(AClientPos, handled);
  if (!guard.Alive() || handled) return handled;
  const TPoint screen = ClientToScreen(AClientPos);
  return ShowPopupMenu(FPopupMenu, screen.X, screen.Y);
}

// With no pointer position to go by, the menu opens at the top left corner of the client bounds,
// inside the border.
bool TmzControl::KeyboardContextPopup() {
  if (IsDesigning()) return false;
  const TRect client = GetClientBounds();
  return ContextPopup({client.Left, client.Top});
}
