#pragma once
// The base of the pack's complex controls: a custom control with its own look-and-feel settings, a
// border drawn by the painter, two owned scroll bars and a size grip, focus on click, a mouse
// capture object, in-control drag and drop, middle-button panning and wheel scrolling.
//
// Construction: TComponent::Create<T> builds the control, then AfterConstruction asks the class hooks
// (HasScrollBars, IsTabStopByDefault, NeedsEraseBackground) and runs InitControl, so a descendant's
// answers count.
//
// Input flow: a press stores the point, takes the focus (unless refused), starts or cancels an
// in-control drag, then runs BeforeMouseDown and the platform's handling, each under a destruction
// guard (a handler may free the control); AfterMouseDown follows (panning, automatic drag). A move
// leaving the drag area begins the drag; the release finishes it as accepted, Escape as not. The drag
// state and loops live in TmzControlDragAndDrop; the hooks stay here.
//
// Keys decides which of Tab, the arrows, characters and Return/Escape the control takes; the others
// go to the form first (focus moves). A press with the automatic drag mode that leaves the drag
// threshold starts a toolkit drag (BeginDrag): another control's OnDragOver/OnDragDrop take it.
//
// Scroll bars: descendants answer InitScrollBarsParameters with SetScrollBarData; UpdateScrollBars
// (run on every bounds change) finds the fix point of the bars' visibility (TmzScrollBarsUpdater)
// and places them. A bar's scroll reaches ScrollContent.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/mzCanvas.h"
#include "core/mzClasses.h"
#include "core/mzControlDragAndDrop.h"
#include "core/mzDragAndDrop.h"
#include "core/mzScrollBar.h"
#include "core/mzScrollBarData.h"
#include "lookandfeel/mzLookAndFeel.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/ImageList.h"

class TmzControl;
class TmzSizeGrip;

enum TmzControlBorderStyle { mzcbsNone, mzcbsDefault };
enum TmzKey { kTab, kArrows, kChars, kAll };
using TmzKeys = TSet<TmzKey>;
enum TmzMouseWheelScrollingKind { mwskNone = 0, mwskHorizontal = 1, mwskVertical = 2 };
enum TDragMode { dmManual, dmAutomatic };

// Told when the control's font changes (a view's style set registers itself while attached).
class ImzFontObserver {
public:
  virtual ~ImzFontObserver() = default;
  virtual void NotifyFontChanged(TObject* ASender, TFont& AFont) = 0;
};

// A mouse capture object that wants to hear when it loses the capture.
class ImzMouseCaptureObject {
public:
  virtual ~ImzMouseCaptureObject() = default;
  virtual void DoCancelMode() = 0;
};

// A popup menu component of the pack: the control asks it for shortcuts and shows it.
class ImzPopupMenu {
public:
  virtual ~ImzPopupMenu() = default;
  // Runs the item with this shortcut; false when the menu has none.
  virtual bool IsShortCutKey(std::uint16_t AKey, TShiftState AShift) = 0;
  // Shows the menu at a screen point.
  virtual void Popup(int AX, int AY) = 0;
};

// --- Scroll bar and grip of a TmzControl ---------------------------------------------------------

class TmzControlScrollBar : public TmzScrollBar {
public:
  explicit TmzControlScrollBar(TComponent* AOwner);

protected:
  void MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;
};

// --- Child components ----------------------------------------------------------------------------

// A component that belongs to a TmzControl. Created with TComponent::Create<T>(AOwner) or
// TComponent::Create<T>(AOwner, AControl) (pass the control as AOwner too to make it the owner).
// The control's AddChildComponent hears of it in AfterConstruction, then Initialize runs. A control
// that goes first detaches its child components: Control() is null afterwards.
class TmzControlChildComponent : public TmzComponent {
public:
  explicit TmzControlChildComponent(TComponent* AOwner);
  TmzControlChildComponent(TComponent* AOwner, TmzControl* AControl);
  ~TmzControlChildComponent() override;
  void AfterConstruction() override;

  TmzControl* Control() const { return FControl; }
  // Moves the component to AValue's child list (null: none).
  virtual void SetControl(TmzControl* AValue);
  virtual bool IsDestroying() const { return TComponent::IsDestroying(); }

protected:
  // Runs once in AfterConstruction, so a descendant's override is reached.
  virtual void Initialize() {}

private:
  friend class TmzControl;
  TmzControl* FControl = nullptr;
};

// --- The control ---------------------------------------------------------------------------------

using TDragOverEvent = TEvent<TDragObject*, int, int, TDragState, bool&>;
using TDragDropEvent = TEvent<TDragObject*, int, int>;
using TStartDragEvent = TEvent<std::unique_ptr<TDragObject>&>;
using TEndDragEvent = TEvent<TControl*, int, int>;
// Sender, the control under the mouse (the sender itself or one of its TmzControl children).
using TmzMouseEnterLeaveEvent = TEvent<TControl*>;
// Sender, the point of the request in client coordinates, handled: a handler that claims the request
// stops the popup menu.
using TContextPopupEvent = TEvent<TPoint, bool&>;

// Every control of the component answers a screen reader for itself (TAccessibleProvider, one node:
// the control) with a role, a name and a value its kind chooses; controls drawing parts of their own
// (the grid, a card view's site) answer through a provider of their own instead.
class TmzControl : public TCustomControl,
                   public IDropTarget,
                   public TAccessibleProvider,
                   protected ImzScrollBarsHost {
public:
  // Create with TComponent::Create<T>: the hooks are asked in AfterConstruction.
  explicit TmzControl(TComponent* AOwner);
  ~TmzControl() override;
  void AfterConstruction() override;

  // --- What a screen reader is told ---
  // The name read out: the one set, else the control's text (a button's or check box's caption).
  const std::string& AccessibleName() const { return FAccessibleName.empty() ? Text() : FAccessibleName; }
  void SetAccessibleName(const std::string& AValue) { FAccessibleName = AValue; }
  bool AccessibleExists(TAccessibleId AId) const override { return AId == 0; }
  TAccessibleInfo AccessibleInfo(TAccessibleId AId) const override;
  TAccessibleId AccessibleParent(TAccessibleId) const override { return 0; }
  int AccessibleChildCount(TAccessibleId) const override { return 0; }
  TAccessibleId AccessibleChild(TAccessibleId, int) const override { return 0; }

  // --- Properties ---
  TmzControlBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TmzControlBorderStyle AValue);
  // Owned; its changes reach LookAndFeelChanged. Setting assigns the given settings.
  TmzLookAndFeel& LookAndFeel() const { return *FLookAndFeel; }
  void SetLookAndFeel(const TmzLookAndFeel& AValue) { FLookAndFeel->Assign(AValue); }
  // A platform TPopupMenu or a component implementing ImzPopupMenu, or null (anything else is stored
  // as null). Not owned.
  TComponent* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TComponent* AValue);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle AValue);
  bool FocusOnClick() const { return FFocusOnClick; }
  void SetFocusOnClick(bool AValue) { FFocusOnClick = AValue; }
  TmzKeys Keys() const { return FKeys; }
  void SetKeys(TmzKeys AValue) { FKeys = AValue; }
  TDragMode DragMode() const { return FDragMode; }
  void SetDragMode(TDragMode AValue) { FDragMode = AValue; }
  // The cursor shown where GetCursorAt gives no other.
  TCursor Cursor() const { return FDefaultCursor; }
  void SetCursor(TCursor AValue);
  // Hides TWinControl::SetTabStop: the control decides about focus on click itself. Starts as
  // IsTabStopByDefault.
  void SetTabStop(bool AValue);
  // Text of the control; a change runs TextChanged.
  const std::string& Text() const { return FText; }
  void SetText(const std::string& AValue);
  // Whether the parent's background shows behind the control (initially true). A change reaches
  // ParentBackgroundChanged with the next paint.
  bool ParentBackground() const { return FParentBackground; }
  void SetParentBackground(bool AValue);

  // --- Drag and drop ---
  TmzDragAndDropState DragAndDropState() const { return FDragAndDrop->State(); }
  // Back to dndNone outside finishing also runs CancelMode.
  void SetDragAndDropState(TmzDragAndDropState AValue) { FDragAndDrop->SetState(AValue); }
  // Made anew for each drag on its first request (CreateDragAndDropObject, or the class set with
  // SetDragAndDropObjectClass); owned by the control until the drag ends.
  TmzDragAndDropObject* DragAndDropObject() { return FDragAndDrop->Object(); }
  // The class of the next drag objects, chosen at run time by the user of the control; null:
  // CreateDragAndDropObject.
  void SetDragAndDropObjectClass(TmzDragAndDropObjectClass AValue) { FDragAndDrop->SetObjectClass(AValue); }
  // Ends a drag (re-entrancy safe) and frees the drag object.
  void FinishDragAndDrop(bool AAccepted) { FDragAndDrop->Finish(AAccepted); }

  // --- Toolkit drag and drop (between controls) ---
  // Starts a toolkit drag now (the automatic drag mode starts one after a press and a move beyond
  // the drag threshold); returns once it was dropped or cancelled.
  void BeginDrag() { FDragAndDrop->RunToolkit(); }
  // Whether this control's toolkit drag runs.
  bool Dragging() const { return FDragAndDrop->ToolkitDragging(); }
  // The images shown while dragging: created on demand by CreateDragImages when HasDragImages,
  // freed when the drag ends; null otherwise. Owned.
  TImageList* DragImages() { return FDragAndDrop->Images(); }
  // Target side: the control accepts what OnDragOver accepts (nothing without a handler).
  void DragOver(TDragObject* ASource, int AX, int AY, TDragState AState, bool& AAccept) override;
  void DragDrop(TDragObject* ASource, int AX, int AY) override;
  // Source side: OnStartDrag may provide the drag object (else CreateDragObject makes one);
  // OnEndDrag hears where it was dropped (null target: cancelled or refused).
  TStartDragEvent OnStartDrag;
  TEndDragEvent OnEndDrag;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;

  // --- Mouse ---
  // Any object; one implementing ImzMouseCaptureObject hears when it loses the capture. Not owned.
  TObject* MouseCaptureObject() const { return FMouseCaptureObject; }
  void SetMouseCaptureObject(TObject* AValue);
  bool MouseButtonPressed() const { return FMouseButtonPressed; }
  TPoint MouseDownPos() const { return FMouseDownPos; }
  // Sends a mouse move at the current pointer position once the message loop is idle.
  void PostMouseMove();

  // --- Scroll bars ---
  TmzControlScrollBar* HScrollBar() const { return FHScrollBar.get(); }
  TmzControlScrollBar* VScrollBar() const { return FVScrollBar.get(); }
  TmzSizeGrip* SizeGrip() const { return FSizeGrip.get(); }
  const TmzScrollBarData& ScrollBarData(TScrollBarKind AKind) const { return FScrollBarsUpdater.Data(AKind); }
  void SetScrollBarData(TScrollBarKind AKind, int AMin, int AMax, int ASmallChange, int APageSize, int APosition,
                        bool AAllowShow, bool AAllowHide);
  void LockScrollBars() { FScrollBarsUpdater.Lock(); }
  void UnlockScrollBars() { FScrollBarsUpdater.Unlock(); }
  // While the bars are calculated: the record's flag; otherwise whether the bar is shown.
  bool IsScrollBarVisible(TScrollBarKind AKind) const;
  // 1 left, 2 right, 3 up, 4 down: one line step as the scroll bar's arrow button does.
  void ScrollByDirection(int ADirection);

  // --- Painting ---
  void InvalidateRect(const TRect& ARect, bool AEraseBackground = false);
  void InvalidateRegion(const TmzRegion& ARegion, bool AEraseBackground = false);
  void ScrollWindow(int ADX, int ADY, const TRect& AScrollRect);
  // The control's canvas (measuring works outside painting too).
  TmzCanvas& ActiveCanvas() const { return *FCanvas; }
  // Not owned; an observer removes itself before it goes. Adding one twice keeps one entry.
  void AddFontObserver(ImzFontObserver* AObserver);
  void RemoveFontObserver(ImzFontObserver* AObserver);

  // --- Virtual operations ---
  virtual bool ShowPopupMenu(TComponent* AMenu, int AX, int AY);
  virtual void FinishMouseOperations();
  // Not designing, FocusOnClick, IsTabStopByDefault and CanBeFocusedNow.
  virtual bool CanFocusOnClick() const;
  virtual bool CanFocusOnClickAt(int AX, int AY) const;
  virtual bool CanFocusOnScrollBarClick(TmzControlScrollBar* AScrollBar) const;
  virtual int GetBorderSize() const;
  virtual TRect GetControlBounds() const;
  virtual TRect GetClientBounds() const;
  virtual TCursor GetCursorAt(int AX, int AY);
  virtual bool IsFocused() const { return Focused(); }
  // Whether the control can take the focus at this moment (shown, enabled, in a shown form).
  virtual bool CanBeFocusedNow() const { return CanFocus(); }
  // How the wheel scrolls when no handler took it: vertical while the vertical bar shows, else none.
  // Horizontal scrolls left (wheel away from the user) or right by the bar's line step.
  virtual TmzMouseWheelScrollingKind GetMouseWheelScrollingKind() const;
  virtual TmzLookAndFeelPainterClass GetLookAndFeelPainter() const { return FLookAndFeel->Painter(); }
  virtual TRect GetHScrollBarBounds() const;
  virtual TRect GetSizeGripBounds() const;
  virtual TRect GetVScrollBarBounds() const;
  virtual bool HasScrollBars() const { return true; }
  virtual void UpdateScrollBars();
  virtual bool IsOutsideDragArea(int AX, int AY) const;

  // Explicit control bounds (empty: the client rectangle).
  void SetExplicitControlBounds(const TRect& ARect) { FControlBounds = ARect; }

  // Applies NeedsEraseBackground (a descendant's answer is known once the control is parented).
  void SetParent(TWinControl* AParent) override;

  // Runs the mouse-leave handling (hot tracking uses it when the pointer left unnoticed).
  void SendMouseLeave() { MouseLeave(); }

  // Hide the platform's events of the same name: these carry the control under the mouse.
  TmzMouseEnterLeaveEvent OnMouseEnter;
  TmzMouseEnterLeaveEvent OnMouseLeave;
  // Raised before the popup menu shows; claiming the request (AHandled) stops the menu.
  TContextPopupEvent OnContextPopup;

protected:
  // The kind of control and what it shows, for a screen reader: a client area with no value here.
  virtual TAccessibleRole AccessibleRole() const { return arClient; }
  virtual std::string AccessibleValue() const { return {}; }
  // Focusable when it takes the keyboard, disabled when not enabled; kinds add their own.
  virtual TAccessibleStates AccessibleStates() const;

  // --- Overridden platform handlers ---
  // Draws the border and narrows the clip to the client bounds; descendants call it first.
  void Paint() override;
  void MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;
  void MouseMove(TShiftState AShift, int AX, int AY) override;
  void MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;
  // The pointer entered or left this control: the platform events, then MouseEnter(this) /
  // MouseLeave(this).
  void MouseEnter() override;
  void MouseLeave() override;
  void KeyDown(std::uint16_t& AKey, TShiftState AShift) override;
  // The members of Keys; all keys except while Ctrl is held.
  TDialogCodes WantedKeys(TShiftState AShift) const override;
  bool MouseWheel(TShiftState AShift, int AWheelDelta, TPoint AMousePos) override;
  // Shows the popup menu at the client area's top-left corner.
  bool KeyboardContextPopup() override;
  void DoEnter() override;
  void DoExit() override;
  void BoundsChanged() override;
  void FontChanged() override;
  void Notification(TComponent* AComponent, TOperation AOperation) override;

  // --- Hooks ---
  // The parent-background setting changed since the last paint; runs as the next paint starts.
  virtual void ParentBackgroundChanged() {}
  virtual void AfterMouseDown(TMouseButton AButton, int AX, int AY);
  virtual bool AllowAutoDragAtDesignTime(int, int, TShiftState) { return true; }
  virtual void BeforeMouseDown(TMouseButton, TShiftState, int, int) {}
  virtual void BringInternalControlsToFront();
  virtual bool MayBringInternalControlsToFront() const { return !IsDesigning(); }
  // Whether the window is filled with Color before each paint; otherwise the control paints every
  // pixel itself (where it does not, the parent shows through).
  virtual bool NeedsEraseBackground() const { return false; }
  // Runs once in AfterConstruction, after the scroll bars and grip were created: parents them to the
  // control.
  virtual void InitControl();
  virtual void LookAndFeelChanged(TmzLookAndFeel* ASender, TmzLookAndFeelValues AChangedValues);
  // Descendants call SetScrollBarData for both directions.
  void InitScrollBarsParameters() override {}
  bool IsPixelScrollBar(TScrollBarKind) override { return false; }
  virtual void ScrollContent(TScrollBarKind AKind, TScrollCode ACode, int& APosition);
  virtual void SetInternalControlsBounds();
  // The drag object of one in-control drag, asked when that drag is first requested.
  virtual std::unique_ptr<TmzDragAndDropObject> CreateDragAndDropObject();
  virtual bool IsInternalControl(TControl* AControl) const;

  // Dynamic notifications.
  virtual void AddChildComponent(TmzControlChildComponent*) {}
  virtual void RemoveChildComponent(TmzControlChildComponent*) {}
  virtual bool AllowMouseDownWithoutFocus(TMouseButton, TShiftState, int, int) { return false; }
  virtual bool CanStartDrag() const { return DragAndDropState() == dndNone; }
  virtual void CursorChanged() {}
  virtual void CancelMode();
  virtual void FocusChanged();
  virtual bool GetDesignHitTest(int, int, TShiftState) const;
  virtual bool IsTabStopByDefault() const { return true; }
  // The pointer entered or left AControl: this control or one of its TmzControl children (each
  // TmzControl parent hears it too). Raise OnMouseEnter / OnMouseLeave.
  virtual void MouseEnter(TControl* AControl);
  virtual void MouseLeave(TControl* AControl);
  virtual void TextChanged() {}
  virtual void DragAndDrop(TPoint P, bool& AAccepted);
  virtual void EndDragAndDrop(bool AAccepted);
  virtual bool StartDragAndDrop(TPoint) { return false; }
  virtual void BeginDragAndDrop();
  // A toolkit drag was detected after a left press in automatic drag mode: repaints, then BeginDrag.
  virtual void StartToolkitDrag();
  // The toolkit drag object when OnStartDrag gave none: a TmzDragControlObject.
  virtual std::unique_ptr<TDragObject> CreateDragObject();
  // A drag object this control refuses is dropped and the drag cancelled.
  virtual bool AcceptDragObject(TDragObject*) { return true; }
  virtual bool HasDragImages() const { return false; }
  virtual TSize GetDragImagesSize() const { return {}; }
  // The image list of one toolkit drag, asked when its images are first needed: GetDragImagesSize.
  virtual std::unique_ptr<TImageList> CreateDragImages();
  // Draws the dragged image into ARect of ACanvas (a bitmap filled with DragImageTransparentColor).
  virtual void DrawDragImage(TCanvas&, const TRect&) {}
  // Fills the new image list: one image drawn by DrawDragImage.
  virtual void InitDragImages(TImageList& AImages);
  virtual void DoStartDrag(std::unique_ptr<TDragObject>& ADragObject);
  virtual void DoEndDrag(TControl* ATarget, int AX, int AY);
  // A context menu was asked for at AMousePos (client coordinates); raises OnContextPopup. Set
  // AHandled to keep the popup menu from showing.
  virtual void DoContextPopup(TPoint AMousePos, bool& AHandled);

public:
  TNotifyEvent OnFocusChangedCallback;

protected:
  // ImzScrollBarsHost
  int ScrollBarThickness(TScrollBarKind AKind) override;
  bool ScrollBarShown(TScrollBarKind AKind) override;
  void ApplyScrollBarData(TScrollBarKind AKind, const TmzScrollBarData& AData) override;
  void ScrollBarsVisibilityChanged() override { BoundsChanged(); }
  void PlaceScrollBars() override;

private:
  friend class TmzControlScrollBar;
  friend class TmzControlChildComponent;
  friend class TmzControlDragAndDrop;
  void CreateScrollBars();
  void ScrollBarMetricsChanged();
  // Offers the request to DoContextPopup, then shows the popup menu; true when either took it.
  bool ContextPopup(TPoint AClientPos);
  bool OfferShortCut(std::uint16_t AKey, TShiftState AShift);

  std::unique_ptr<TmzCanvas> FCanvas;
  TCursor FDefaultCursor = crDefault;
  bool FFocusOnClick = true;
  std::vector<ImzFontObserver*> FFontObservers;             // not owned
  std::vector<TmzControlChildComponent*> FChildComponents;  // not owned
  std::unique_ptr<TmzLookAndFeel> FLookAndFeel;
  TScrollStyle FScrollBars = ssBoth;
  std::unique_ptr<TmzControlScrollBar> FHScrollBar;
  std::unique_ptr<TmzControlScrollBar> FVScrollBar;
  std::unique_ptr<TmzSizeGrip> FSizeGrip;
  TmzScrollBarsUpdater FScrollBarsUpdater{*this};
  TmzControlBorderStyle FBorderStyle = mzcbsDefault;
  std::string FAccessibleName;
  std::unique_ptr<TmzControlDragAndDrop> FDragAndDrop;
  TObject* FMouseCaptureObject = nullptr;
  TPoint FMouseDownPos;
  bool FMouseButtonPressed = false;
  bool FMouseRightButtonReleased = false;
  TmzKeys FKeys;
  TDragMode FDragMode = dmManual;
  TComponent* FPopupMenu = nullptr;
  TRect FControlBounds;
  std::string FText;
  bool FParentBackground = true;
  bool FLastParentBackground = true;
  int FCaptureListenerId = 0;
  int FMetricsListenerId = 0;
};
