#pragma once
// The base of the pack's complex controls: a custom control with its own look-and-feel settings, a
// border drawn by the painter, two owned scroll bars and a size grip, focus on click, a mouse
// capture object, in-control drag and drop, middle-button panning and wheel scrolling.
//
// Input flow: a press stores the point, takes the focus (unless refused), starts or cancels an
// in-control drag, then runs BeforeMouseDown and the platform's handling, each under a destruction
// guard (a handler may free the control); AfterMouseDown follows (panning, automatic drag). A move
// leaving the drag area begins the drag; the release finishes it as accepted, Escape as not.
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
#include "core/mzDragAndDrop.h"
#include "core/mzScrollBar.h"
#include "core/mzScrollBarData.h"
#include "lookandfeel/mzLookAndFeel.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/ImageList.h"

class TmzControl;
class TmzSizeGrip;

enum TmzControlBorderStyle { mzcbsNone, mzcbsDefault };
enum TmzKey { kTab, kArrows, kChars, kAll };
using TmzKeys = TSet<TmzKey>;
enum TmzMouseWheelScrollingKind { mwskNone, mwskVertical };
enum TDragMode { dmManual, dmAutomatic };

// Told when the control's font changes.
class ImzFontListener {
public:
  virtual ~ImzFontListener() = default;
  virtual void FontChanged(TObject* ASender, TFont& AFont) = 0;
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

class TmzControlChildComponent : public TmzComponent {
public:
  explicit TmzControlChildComponent(TComponent* AOwner);
  // AControl becomes the control, and the owner too when AAssignOwner.
  TmzControlChildComponent(TmzControl* AControl, bool AAssignOwner);
  ~TmzControlChildComponent() override;

  TmzControl* Control() const { return FControl; }
  // Moves the component to AValue's child list (null: none).
  virtual void SetControl(TmzControl* AValue);
  virtual bool IsDestroying() const { return TComponent::IsDestroying(); }

protected:
  virtual void Initialize() {}

private:
  TmzControl* FControl = nullptr;
};

// --- The control ---------------------------------------------------------------------------------

using TDragOverEvent = TEvent<TDragObject*, int, int, TDragState, bool&>;
using TDragDropEvent = TEvent<TDragObject*, int, int>;
using TStartDragEvent = TEvent<std::unique_ptr<TDragObject>&>;
using TEndDragEvent = TEvent<TControl*, int, int>;

class TmzControl : public TCustomControl, public IDropTarget, protected ImzScrollBarsHost {
public:
  explicit TmzControl(TComponent* AOwner);
  ~TmzControl() override;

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
  // Hides TWinControl::SetTabStop: the control decides about focus on click itself.
  void SetTabStop(bool AValue);

  // --- Drag and drop ---
  TmzDragAndDropState DragAndDropState() const { return FDragAndDropState; }
  // Back to dndNone outside finishing also runs CancelMode.
  void SetDragAndDropState(TmzDragAndDropState AValue);
  // Created on demand from GetDragAndDropObjectClass; owned by the control until the drag ends.
  TmzDragAndDropObject* DragAndDropObject();
  // Overrides GetDragAndDropObjectClass while set.
  void SetDragAndDropObjectClass(TmzDragAndDropObjectClass AValue) { FDragAndDropObjectClass = std::move(AValue); }
  // Ends a drag (re-entrancy safe) and frees the drag object.
  void FinishDragAndDrop(bool AAccepted);

  // --- Toolkit drag and drop (between controls) ---
  // Starts a toolkit drag now (the automatic drag mode starts one after a press and a move beyond
  // the drag threshold); returns once it was dropped or cancelled.
  void BeginDrag();
  // Whether this control's toolkit drag runs.
  bool Dragging() const { return FToolkitDragging; }
  // The images shown while dragging: created on demand when HasDragImages, freed when the drag
  // ends; null otherwise. Owned.
  TImageList* DragImages();
  // Target side: the control accepts what OnDragOver accepts (nothing without a handler).
  void DragOver(TDragObject* ASource, int AX, int AY, TDragState AState, bool& AAccept) override;
  void DragDrop(TDragObject* ASource, int AX, int AY) override;
  // Source side: OnStartDrag may provide the drag object (else GetDragObjectClass makes one);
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
  void AddFontListener(ImzFontListener* AListener);
  void RemoveFontListener(ImzFontListener* AListener);

  // --- Virtual operations ---
  virtual bool ShowPopupMenu(TComponent* AMenu, int AX, int AY);
  virtual void FinishMouseOperations();
  virtual bool CanFocusOnClick() const;
  virtual bool CanFocusOnClickAt(int AX, int AY) const;
  virtual bool CanFocusOnScrollBarClick(TmzControlScrollBar* AScrollBar) const;
  virtual int GetBorderSize() const;
  virtual TRect GetControlBounds() const;
  virtual TRect GetClientBounds() const;
  virtual TCursor GetCursorAt(int AX, int AY);
  virtual bool IsFocused() const { return Focused(); }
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

protected:
  // --- Overridden platform handlers ---
  // Draws the border and narrows the clip to the client bounds; descendants call it first.
  void Paint() override;
  void MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;
  void MouseMove(TShiftState AShift, int AX, int AY) override;
  void MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;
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
  virtual void AfterMouseDown(TMouseButton AButton, int AX, int AY);
  virtual bool AllowAutoDragAtDesignTime(int, int, TShiftState) { return true; }
  virtual void BeforeMouseDown(TMouseButton, TShiftState, int, int) {}
  virtual void BringInternalControlsToFront();
  virtual bool MayBringInternalControlsToFront() const { return !IsDesigning(); }
  // Whether the window is filled with Color before each paint; otherwise the control paints every
  // pixel itself (where it does not, the parent shows through).
  virtual bool NeedsEraseBackground() const { return false; }
  virtual void LookAndFeelChanged(TmzLookAndFeel* ASender, TmzLookAndFeelValues AChangedValues);
  // Descendants call SetScrollBarData for both directions.
  void InitScrollBarsParameters() override {}
  bool IsPixelScrollBar(TScrollBarKind) override { return false; }
  virtual void ScrollContent(TScrollBarKind AKind, TScrollCode ACode, int& APosition);
  virtual void SetInternalControlsBounds();
  virtual TmzDragAndDropObjectClass GetDragAndDropObjectClass();
  virtual bool IsInternalControl(TControl* AControl) const;

  // Dynamic notifications.
  virtual void AddChildComponent(TmzControlChildComponent*) {}
  virtual void RemoveChildComponent(TmzControlChildComponent*) {}
  virtual bool AllowMouseDownWithoutFocus(TMouseButton, TShiftState, int, int) { return false; }
  virtual bool CanStartDrag() const { return FDragAndDropState == dndNone; }
  virtual void CursorChanged() {}
  virtual void CancelMode();
  virtual void FocusChanged();
  virtual bool GetDesignHitTest(int, int, TShiftState) const;
  virtual bool IsTabStopByDefault() const { return true; }
  virtual void DragAndDrop(TPoint P, bool& AAccepted);
  virtual void EndDragAndDrop(bool AAccepted);
  virtual bool StartDragAndDrop(TPoint) { return false; }
  virtual void BeginDragAndDrop();
  // A toolkit drag was detected after a left press in automatic drag mode: repaints, then BeginDrag.
  virtual void StartToolkitDrag();
  virtual TmzDragObjectClass GetDragObjectClass();
  // A drag object this control refuses is dropped and the drag cancelled.
  virtual bool AcceptDragObject(TDragObject*) { return true; }
  virtual bool HasDragImages() const { return false; }
  virtual TSize GetDragImagesSize() const { return {}; }
  // Draws the dragged image into ARect of ACanvas (a bitmap filled with DragImageTransparentColor).
  virtual void DrawDragImage(TCanvas&, const TRect&) {}
  // Fills the new image list: one image drawn by DrawDragImage.
  virtual void InitDragImages(TImageList& AImages);
  virtual void DoStartDrag(std::unique_ptr<TDragObject>& ADragObject);
  virtual void DoEndDrag(TControl* ATarget, int AX, int AY);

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
  void CreateScrollBars();
  void ScrollBarMetricsChanged();
  void CaptureLost(TControl* ALost);
  bool DoContextPopup(TPoint AClientPos);
  bool OfferShortCut(std::uint16_t AKey, TShiftState AShift);

  std::unique_ptr<TmzCanvas> FCanvas;
  TCursor FDefaultCursor = crDefault;
  bool FFocusOnClick = true;
  std::vector<ImzFontListener*> FFontListeners;  // not owned
  std::unique_ptr<TmzLookAndFeel> FLookAndFeel;
  TScrollStyle FScrollBars = ssBoth;
  std::unique_ptr<TmzControlScrollBar> FHScrollBar;
  std::unique_ptr<TmzControlScrollBar> FVScrollBar;
  std::unique_ptr<TmzSizeGrip> FSizeGrip;
  TmzScrollBarsUpdater FScrollBarsUpdater{*this};
  TmzControlBorderStyle FBorderStyle = mzcbsDefault;
  TmzDragAndDropState FDragAndDropState = dndNone;
  std::unique_ptr<TmzDragAndDropObject> FDragAndDropObject;
  TmzDragAndDropObjectClass FDragAndDropObjectClass;
  TCursor FDragAndDropPrevCursor = crDefault;
  bool FFinishingDragAndDrop = false;
  TObject* FMouseCaptureObject = nullptr;
  TPoint FMouseDownPos;
  bool FMouseButtonPressed = false;
  bool FMouseRightButtonReleased = false;
  TmzKeys FKeys;
  TDragMode FDragMode = dmManual;
  TComponent* FPopupMenu = nullptr;
  TRect FControlBounds;
  bool FToolkitDragging = false;
  std::unique_ptr<TImageList> FDragImages;
  int FCaptureListenerId = 0;
  int FMetricsListenerId = 0;
};
