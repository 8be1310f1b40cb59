#pragma once
// The drag machinery of a TmzControl, owned by it: the in-control drag (state, drag object, the
// screen cursor saved at its start, finishing) and the toolkit drag between controls (detecting it
// after a press, running it, the drag images).
//
// The control keeps every hook: this class asks the control's virtual operations (StartDragAndDrop,
// CreateDragAndDropObject, BeginDragAndDrop, DragAndDrop, EndDragAndDrop, CancelMode, DoStartDrag,
// CreateDragObject, AcceptDragObject, CreateDragImages, ...), and the control's base implementations
// of those operations call back into the steps here.
//
// Flow: a left press that StartDragAndDrop agrees to makes the state dndStarting (or begins the drag
// at once when the object's ImmediateStart); a move out of the drag area begins it (dndInProcess, the
// mouse captured, the screen cursor saved); moves reach the object; the release finishes it as
// accepted, Escape, a lost capture or another press as not; the object is freed when the drag ends.
#include <cstdint>
#include <memory>

#include "core/mzDragAndDrop.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageList.h"

class TmzControl;

class TmzControlDragAndDrop {
public:
  // AControl owns this object and outlives it.
  explicit TmzControlDragAndDrop(TmzControl& AControl);
  // Restores the screen cursor of a drag that is still running.
  ~TmzControlDragAndDrop();
  TmzControlDragAndDrop(const TmzControlDragAndDrop&) = delete;
  TmzControlDragAndDrop& operator=(const TmzControlDragAndDrop&) = delete;

  // --- In-control drag ---
  TmzDragAndDropState State() const { return FState; }
  // Back to dndNone outside finishing also runs the control's CancelMode.
  void SetState(TmzDragAndDropState AValue);
  // Made on the first request of a drag (the class override, else the control's
  // CreateDragAndDropObject) and freed when that drag ends. Owned.
  TmzDragAndDropObject* Object();
  void SetObjectClass(TmzDragAndDropObjectClass AValue) { FObjectClass = AValue; }
  // The base steps of the control's BeginDragAndDrop, DragAndDrop and EndDragAndDrop.
  void Begin();
  void Move(TPoint AMousePos, bool& AAccepted);
  void End(bool AAccepted);
  // Ends the drag (re-entrancy safe: requests while finishing are ignored) and frees the object.
  void Finish(bool AAccepted);

  // Input steps of the control.
  // A press: a left single press outside design mode that StartDragAndDrop agrees to starts a drag;
  // anything else ends a pending one as not accepted.
  void MouseDown(TMouseButton AButton, TShiftState AShift, TPoint APos);
  void MouseMove(TPoint APos);
  // While a drag runs every key is its own (AKey becomes 0) and Escape ends it; true then.
  bool KeyDown(std::uint16_t& AKey);
  // The control lost the mouse capture: a pending drag ends as the platform's cancel mode does.
  void CaptureLost();

  // --- Toolkit drag ---
  // Waits for the mouse to leave a square of twice the drag threshold around AScreenStart while the
  // control holds the capture. True: drag; false: released, Escape or capture lost.
  bool Detect(TPoint AScreenStart) const;
  // Runs a toolkit drag of the control (see TmzControl::BeginDrag).
  void RunToolkit();
  bool ToolkitDragging() const { return FToolkitDragging; }
  // Created on demand while a toolkit drag runs and the control HasDragImages; null otherwise.
  TImageList* Images();

private:
  TmzControl& FControl;
  TmzDragAndDropState FState = dndNone;
  std::unique_ptr<TmzDragAndDropObject> FObject;
  TmzDragAndDropObjectClass FObjectClass = nullptr;
  TCursor FPrevCursor = crDefault;
  bool FFinishing = false;
  bool FToolkitDragging = false;
  std::unique_ptr<TImageList> FImages;
};
