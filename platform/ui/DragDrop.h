#pragma once
// The toolkit's drag and drop between controls. A source starts a drag with a drag object (what is
// dragged); RunToolkitDrag then holds the mouse capture and runs a modal loop: the control under the
// pointer that implements IDropTarget hears DragOver (enter, move, leave) and says whether it accepts,
// the screen cursor shows the object's GetDragCursor, a button release over an accepting target
// drops (DragDrop), Escape or a lost capture cancels. Everything runs on the caller's stack.
#include <memory>
#include <string>

#include "platform/base/Object.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/GraphicsTypes.h"

class TControl;
class TImageList;

enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

// What is being dragged. Descendants carry the dragged data.
class TDragObject : public TObject {
public:
  explicit TDragObject(TControl* AControl) : FControl(AControl) {}
  // The control the drag started from (not owned).
  TControl* Control() const { return FControl; }
  // The cursor over a target that accepts the object (AAccepted) or refuses it.
  virtual TCursor GetDragCursor(bool AAccepted, int AX, int AY);
  // Images shown beside the pointer while dragging (image 0), or null. Not owned.
  virtual TImageList* GetDragImages() { return nullptr; }
  // The drag is over: ATarget is the control dropped on (null when cancelled or not accepted).
  virtual void Finished(TControl* ATarget, int AX, int AY, bool AAccepted);
  // Where the pointer was last, in screen coordinates, and whether Escape ended the drag.
  TPoint DragPos() const { return FDragPos; }
  bool Cancelling() const { return FCancelling; }

private:
  friend struct TToolkitDrag;
  TControl* FControl;
  TPoint FDragPos;
  bool FCancelling = false;
};

// A drag object that stands for its control itself.
class TDragControlObject : public TDragObject {
public:
  using TDragObject::TDragObject;
};

// A control that accepts drops. AX, AY are in the target's client coordinates.
class IDropTarget {
public:
  virtual ~IDropTarget() = default;
  virtual void DragOver(TDragObject* ASource, int AX, int AY, TDragState AState, bool& AAccept) = 0;
  virtual void DragDrop(TDragObject* ASource, int AX, int AY) = 0;
};

struct TDragResult {
  TControl* Target = nullptr;  // the control dropped on, or null
  TPoint Pos;                  // the target's client coordinates of the drop (screen without a target)
  bool Accepted = false;
};

// Runs the drag of AObject from ASource until it is dropped or cancelled; the screen cursor is
// restored and the capture released afterwards, also when a handler raises.
TDragResult RunToolkitDrag(TControl* ASource, TDragObject& AObject);
// Whether a toolkit drag runs, and its object (null when none).
bool ToolkitDragging();
TDragObject* ToolkitDragObject();
// Ends the running drag as cancelled (nothing when none runs).
void CancelToolkitDrag();
