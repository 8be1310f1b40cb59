#include "core/mzControlDragAndDrop.h"

#include <cstdlib>

#include "core/mzControl.h"
#include "platform/base/ScopedValue.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ModalLoop.h"
#include "platform/ui/Mouse.h"

TmzControlDragAndDrop::TmzControlDragAndDrop(TmzControl& AControl) : FControl(AControl) {}

TmzControlDragAndDrop::~TmzControlDragAndDrop() {
  if (FState == dndInProcess && ScreenCursor() != crDefault) SetScreenCursor(FPrevCursor);
}

// --- In-control drag -----------------------------------------------------------------------------

void TmzControlDragAndDrop::SetState(TmzDragAndDropState AValue) {
  if (FState == AValue) return;
  FState = AValue;
  // Finish sets FFinishing, so CancelMode runs only for a reset from outside.
  if (AValue == dndNone && !FFinishing) FControl.CancelMode();
}

TmzDragAndDropObject* TmzControlDragAndDrop::Object() {
  if (!FObject) FObject = FObjectClass ? FObjectClass->Create(&FControl) : FControl.CreateDragAndDropObject();
  return FObject.get();
}

void TmzControlDragAndDrop::Begin() {
  Object()->Init(FControl.ScreenToClient(GetCursorPos()));
  SetCaptureControl(&FControl);
  FPrevCursor = ScreenCursor();
  // Assigned directly, so an immediate start goes from dndNone to dndInProcess without passing
  // dndStarting.
  FState = dndInProcess;
}

void TmzControlDragAndDrop::Move(TPoint AMousePos, bool& AAccepted) {
  Object()->DragAndDrop(AMousePos, AAccepted);
}

void TmzControlDragAndDrop::End(bool AAccepted) {
  // Cleared before the capture is released, so a CaptureLost caused by that release returns at
  // once, and the object's end hooks already see no drag.
  FState = dndNone;
  SetScreenCursor(FPrevCursor);
  if (GetCaptureControl() == &FControl) ReleaseCapture();
  FControl.SetMouseCaptureObject(nullptr);
  TmzDragAndDropObject* object = Object();
  object->AfterDragAndDrop(AAccepted);
  object->EndDragAndDropObject(AAccepted);
}

void TmzControlDragAndDrop::Finish(bool AAccepted) {
  if (FFinishing) return;
  const TScopedValue<bool> finishing(FFinishing, true);
  if (FState == dndInProcess)
    FControl.EndDragAndDrop(AAccepted);
  else
    FState = dndNone;
  FObject.reset();
}

void TmzControlDragAndDrop::MouseDown(TMouseButton AButton, TShiftState AShift, TPoint APos) {
  // StartDragAndDrop is asked last, only for a single left press outside design mode.
  if (AButton == mbLeft && !AShift.Contains(ssDouble) && !FControl.IsDesigning() &&
      FControl.StartDragAndDrop(APos)) {
    if (Object()->ImmediateStart())
      FControl.BeginDragAndDrop();
    else
      SetState(dndStarting);
  } else {
    Finish(false);
  }
}

void TmzControlDragAndDrop::MouseMove(TPoint APos) {
  if (FState == dndStarting && FControl.IsOutsideDragArea(APos.X, APos.Y)) FControl.BeginDragAndDrop();
  // Not an else: the move that begins the drag is also delivered to the object.
  if (FState == dndInProcess) {
    bool accepted = false;
    FControl.DragAndDrop(APos, accepted);
  }
}

bool TmzControlDragAndDrop::KeyDown(std::uint16_t& AKey) {
  if (FState == dndNone) return false;
  if (AKey == VK_ESCAPE) Finish(false);
  // Keys are swallowed in dndStarting too, not just once the drag is in process.
  AKey = 0;
  return true;
}

void TmzControlDragAndDrop::CaptureLost() {
  if (FState != dndStarting) return;
  Finish(false);
  // Finish changes the state without SetState, so CancelMode has to be called here.
  FControl.CancelMode();
}

// --- Toolkit drag --------------------------------------------------------------------------------

bool TmzControlDragAndDrop::Detect(TPoint AScreenStart) const {
  const int threshold = DragThreshold();
  enum { ddUndecided, ddDrag, ddNoDrag } result = ddUndecided;
  bool ended = false;
  TControl* control = &FControl;
  RunModalLoop([&] { return !ended && GetCaptureControl() == control; },
               [&](const TInputMessage& AMessage) {
                 switch (AMessage.Kind) {
                   case imMouseMove:
                     // Either axis is enough and the limit itself does not count: with a threshold
                     // of 4, a move of 4 stays undecided and 5 starts the drag.
                     if (std::abs(AMessage.ScreenPos.X - AScreenStart.X) > threshold ||
                         std::abs(AMessage.ScreenPos.Y - AScreenStart.Y) > threshold) {
                       result = ddDrag;
                       ended = true;
                     }
                     return true;
                   case imMouseUp:
                     result = ddNoDrag;
                     ended = true;
                     return false;  // the control still hears of the release
                   case imKeyDown:
                     if (AMessage.Key == VK_ESCAPE) ended = true;
                     return true;
                   default:
                     return false;
                 }
               });
  return result == ddDrag;
}

void TmzControlDragAndDrop::RunToolkit() {
  if (FToolkitDragging || ::ToolkitDragging()) return;
  TDestructionGuard guard(&FControl);
  std::unique_ptr<TDragObject> object;
  FControl.DoStartDrag(object);
  if (!guard.Alive()) return;
  if (!object) object = FControl.CreateDragObject();
  // A refused object is freed on return, and DoEndDrag does not run.
  if (!FControl.AcceptDragObject(object.get())) return;
  FToolkitDragging = true;
  // The drag's handlers may free the control, and this object with it.
  struct TReset {
    TmzControlDragAndDrop* Self;
    TDestructionGuard& Guard;
    // Runs after DoEndDrag, so that hook still sees the drag flag and images.
    ~TReset() {
      if (!Guard.Alive()) return;
      Self->FToolkitDragging = false;
      Self->FImages.reset();
    }
  } reset{this, guard};
  const TDragResult result = RunToolkitDrag(&FControl, *object);
  // The object is a local, so it hears the result even when the control is gone.
  object->Finished(result.Target, result.Pos.X, result.Pos.Y, result.Accepted);
  if (guard.Alive()) FControl.DoEndDrag(result.Target, result.Pos.X, result.Pos.Y);
}

TImageList* TmzControlDragAndDrop::Images() {
  if (!FImages && FToolkitDragging && FControl.HasDragImages()) {
    FImages = FControl.CreateDragImages();
    if (FImages) FControl.InitDragImages(*FImages);
  }
  return FImages.get();
}
