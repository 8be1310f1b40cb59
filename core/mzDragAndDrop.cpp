/*
 * Carries the state of one drag: the current and previous pointer positions and a dirty flag, with
 * virtual steps for descendants. Init must come before the first DragAndDrop call, so that the
 * previous position is a real one.
 */
#include "core/mzDragAndDrop.h"

#include "core/mzControl.h"
#include "core/mzCursors.h"
#include "platform/ui/Keyboard.h"

TmzDragAndDropObject::TmzDragAndDropObject(TmzControl* AControl) : FControl(AControl) {}

TmzCanvas& TmzDragAndDropObject::Canvas() const { return FControl->ActiveCanvas(); }

void TmzDragAndDropObject::SetDirty(bool AValue) {
  if (FDirty == AValue) return;
  FDirty = AValue;
  DirtyChanged();
}

void TmzDragAndDropObject::Init(TPoint AMousePos) {
  FCurMousePos = AMousePos;
  FPrevMousePos = AMousePos;
  BeginDragAndDropObject();
}

void TmzDragAndDropObject::DragAndDrop(TPoint AMousePos, bool& AAccepted) {
  // The old position is saved before it is overwritten; the first move after Init therefore has
  // the start point as its previous position.
  FPrevMousePos = FCurMousePos;
  FCurMousePos = AMousePos;
  DoDragAndDrop(AMousePos, AAccepted);
}

void TmzDragAndDropObject::DoDragAndDrop(TPoint, bool& AAccepted) {
  SetDirty(false);
  SetScreenCursor(GetDragAndDropCursor(AAccepted));
}

TCursor TmzDragControlObject::GetDragCursor(bool AAccepted, int AX, int AY) {
  if (AAccepted && GetKeyboardShiftState().Contains(ssCtrl)) return crmzDragCopy;
  return TDragControlObject::GetDragCursor(AAccepted, AX, AY);
}

TImageList* TmzDragControlObject::GetDragImages() {
  auto* control = dynamic_cast<TmzControl*>(Control());
  return control ? control->DragImages() : nullptr;
}
