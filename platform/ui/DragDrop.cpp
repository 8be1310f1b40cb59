/*
 * Runs a drag as a nested modal loop around one state record on the stack. Mouse moves go to Move,
 * which finds the target, sends it enter, move and leave calls, and stores its answer for the
 * cursor and the later drop. The loop only records how the drag ended; DragDrop or the final leave
 * call follows after it. The query and cancel functions reach the running drag through the pointer
 * that Current holds, which is set before the loop and put back by a cleanup object.
 */
#include "platform/ui/DragDrop.h"

#include <memory>

#include <QtCore/QPointer>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ModalLoop.h"
#include "platform/ui/Mouse.h"
#include "platform/ui/private/ControlHandle.h"
#include "platform/ui/private/GraphicsQt.h"

TCursor TDragObject::GetDragCursor(bool AAccepted, int, int) { return AAccepted ? crDrag : crNoDrop; }

void TDragObject::Finished(TControl*, int, int, bool) {}

// The state of the running drag (at most one).
struct TToolkitDrag {
  TDragObject* Object = nullptr;
  QPointer<QWidget> TargetWidget;  // the target's widget: a target freed meanwhile is simply gone
  bool Accepted = false;
  bool Ended = false;
  bool Dropped = false;
  std::unique_ptr<QLabel> Image;  // the object's drag image beside the pointer, when it has one

  // The image sits below right of the pointer, so the window under the pointer stays the target.
  static constexpr int ImageOffset = 12;

  void ShowImage() {
    TImageList* images = Object->GetDragImages();
    if (!images || images->Count() == 0) return;
    // GetBitmap and SetTransparentColor must get the same colour, or the image's background would
    // stay visible.
    constexpr TColor transparent = clFuchsia;
    TBitmap bitmap;
    images->GetBitmap(0, bitmap, transparent);
    bitmap.SetTransparentColor(transparent);
    Image = std::make_unique<QLabel>();
    Image->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
    Image->setAttribute(Qt::WA_TranslucentBackground);
    // Showing the image must not take the activation away from the window the drag started in.
    Image->setAttribute(Qt::WA_ShowWithoutActivating);
    Image->setPixmap(QPixmap::fromImage(TransparentImage(bitmap)));
    Image->resize(images->Width(), images->Height());
  }

  // Returns the slot by reference, so that RunToolkitDrag can set it and restore it through the
  // same call.
  static TToolkitDrag*& Current() {
    static TToolkitDrag* current = nullptr;
    return current;
  }

  static void Cancel(TDragObject& AObject) { AObject.FCancelling = true; }

  TControl* Target() const { return TargetWidget ? ControlFromWidget(TargetWidget) : nullptr; }

  static TControl* TargetAt(TPoint AScreenPos) {
    // Climbs from the innermost control to its parents, so a plain label inside a drop target
    // still leads to that target.
    for (TControl* c = ControlFromWidget(QApplication::widgetAt(AScreenPos.X, AScreenPos.Y)); c; c = c->Parent())
      if (dynamic_cast<IDropTarget*>(c)) return c;
    return nullptr;
  }

  void Leave() {
    if (TControl* old = Target()) {
      // Cleared before the handler runs, so a nested Leave finds no target and the control hears
      // dsDragLeave once. The accept answer is ignored here.
      TargetWidget = nullptr;
      const TPoint p = old->ScreenToClient(Object->FDragPos);
      bool accept = false;
      dynamic_cast<IDropTarget*>(old)->DragOver(Object, p.X, p.Y, dsDragLeave, accept);
    }
    Accepted = false;
  }

  void Move(TPoint AScreenPos) {
    // Stored before Leave can run, so the old target's leave call gets the new pointer position,
    // which may lie outside its client area.
    Object->FDragPos = AScreenPos;
    if (Image) {
      Image->move(AScreenPos.X + ImageOffset, AScreenPos.Y + ImageOffset);
      Image->show();
    }
    TControl* target = TargetAt(AScreenPos);
    TDragState state = dsDragMove;
    if (target != Target()) {
      Leave();
      TargetWidget = WidgetOf(target);
      state = dsDragEnter;
    }
    Accepted = false;
    if (target) {
      const TPoint p = target->ScreenToClient(AScreenPos);
      // Acceptance is the default: a DragOver handler refuses by setting this to false.
      bool accept = true;
      dynamic_cast<IDropTarget*>(target)->DragOver(Object, p.X, p.Y, state, accept);
      Accepted = accept && Target() == target;
    }
    const TPoint local = target ? target->ScreenToClient(AScreenPos) : AScreenPos;
    SetScreenCursor(Object->GetDragCursor(Accepted, local.X, local.Y));
  }
};

TDragResult RunToolkitDrag(TControl* ASource, TDragObject& AObject) {
  TToolkitDrag drag;
  drag.Object = &AObject;
  TToolkitDrag*& current = TToolkitDrag::Current();
  TToolkitDrag* outer = current;
  current = &drag;
  const TCursor savedCursor = ScreenCursor();
  struct TCleanup {
    TToolkitDrag*& Current;
    TToolkitDrag* Outer;
    TCursor Cursor;
    TControl* Source;
    // Runs on a normal return and on an exception alike. The capture is released only if the
    // source still holds it, so a capture that another control took meanwhile stays.
    ~TCleanup() {
      Current = Outer;
      SetScreenCursor(Cursor);
      if (GetCaptureControl() == Source) ReleaseCapture();
    }
  } cleanup{current, outer, savedCursor, ASource};

  // Comes before the loop because the loop's condition ends the drag as soon as the source no
  // longer has the capture.
  SetCaptureControl(ASource);
  drag.ShowImage();
  // Gives the drag a target and a cursor at once, without waiting for the first mouse move.
  drag.Move(GetCursorPos());
  RunModalLoop([&] { return !drag.Ended && GetCaptureControl() == ASource; },
               [&](const TInputMessage& AMessage) {
                 switch (AMessage.Kind) {
                   case imMouseMove:
                     drag.Move(AMessage.ScreenPos);
                     break;
                   case imMouseUp:
                     // The release point may differ from the last move, so the target there is
                     // asked first and its fresh answer decides the drop.
                     drag.Move(AMessage.ScreenPos);
                     drag.Dropped = drag.Accepted;
                     drag.Ended = true;
                     break;
                   case imKeyDown:
                     if (AMessage.Key == VK_ESCAPE) {
                       TToolkitDrag::Cancel(AObject);
                       drag.Ended = true;
                     }
                     break;
                   default:
                     break;
                 }
                 return true;  // every input belongs to the drag while it runs
               });
  // The image goes before DragDrop runs, so it does not hang on the screen while the handler
  // works.
  drag.Image.reset();
  TDragResult result;
  result.Pos = AObject.DragPos();
  if (drag.Dropped) {
    // A target freed since the release gives null; the result then keeps no target and the screen
    // position.
    if (TControl* target = drag.Target()) {
      result.Target = target;
      result.Accepted = true;
      result.Pos = target->ScreenToClient(AObject.DragPos());
      // After a drop the target hears DragDrop and no dsDragLeave.
      drag.TargetWidget = nullptr;
      dynamic_cast<IDropTarget*>(target)->DragDrop(&AObject, result.Pos.X, result.Pos.Y);
    }
  } else {
    drag.Leave();
  }
  return result;
}

bool ToolkitDragging() { return TToolkitDrag::Current() != nullptr; }

TDragObject* ToolkitDragObject() { return TToolkitDrag::Current() ? TToolkitDrag::Current()->Object : nullptr; }

// Only marks the drag as ended; RunToolkitDrag finishes it when its loop next tests the condition,
// so the drag object is still in use when this returns.
void CancelToolkitDrag() {
  if (TToolkitDrag* drag = TToolkitDrag::Current()) {
    TToolkitDrag::Cancel(*drag->Object);
    drag->Ended = true;
  }
}
