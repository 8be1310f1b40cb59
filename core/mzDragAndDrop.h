#pragma once
// In-control drag and drop: the object that carries one drag inside a control (moving a column,
// sizing a card), made anew for each drag when the control first asks for it and freed when that drag
// ends. Descendants override the steps; the control drives them (TmzControl::BeginDragAndDrop,
// DragAndDrop, EndDragAndDrop).
#include <functional>
#include <memory>

#include "core/mzClassRef.h"
#include "platform/base/Object.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/GraphicsTypes.h"

class TmzCanvas;
class TmzControl;

enum TmzDragAndDropState { dndNone, dndStarting, dndInProcess };

class TmzDragAndDropObject : public TObject {
public:
  // AControl is not owned and outlives the object.
  explicit TmzDragAndDropObject(TmzControl* AControl);

  TmzControl* Control() const { return FControl; }
  TmzCanvas& Canvas() const;
  bool Dirty() const { return FDirty; }
  void SetDirty(bool AValue);
  // (-1, -1) until the drag begins.
  TPoint CurMousePos() const { return FCurMousePos; }
  TPoint PrevMousePos() const { return FPrevMousePos; }

  // The steps, called by the control.
  // Places both positions at AMousePos and calls BeginDragAndDropObject.
  void Init(TPoint AMousePos);
  // Moves the positions on to AMousePos and calls DoDragAndDrop.
  void DragAndDrop(TPoint AMousePos, bool& AAccepted);
  // The drag starts with the press itself instead of after the mouse left the drag area.
  virtual bool ImmediateStart() { return false; }
  virtual void BeginDragAndDropObject() { DirtyChanged(); }
  virtual void EndDragAndDropObject(bool /*AAccepted*/) {}
  virtual void AfterDragAndDrop(bool /*AAccepted*/) { SetDirty(true); }

protected:
  virtual void DirtyChanged() {}
  // crDrag when accepted, crNoDrop otherwise.
  virtual TCursor GetDragAndDropCursor(bool AAccepted) { return AAccepted ? crDrag : crNoDrop; }
  // Clears Dirty and shows GetDragAndDropCursor as the screen cursor. Overrides decide AAccepted
  // first and call this.
  virtual void DoDragAndDrop(TPoint AMousePos, bool& AAccepted);

private:
  TmzControl* FControl;
  bool FDirty = false;
  TPoint FCurMousePos{-1, -1};
  TPoint FPrevMousePos{-1, -1};
};

// A drag object class chosen at run time (TmzControl::SetDragAndDropObjectClass); the control's own
// class hook is the virtual CreateDragAndDropObject.
using TmzDragAndDropObjectClass = TmzClassRef<std::unique_ptr<TmzDragAndDropObject>(TmzControl*)>;

// The toolkit drag object of a TmzControl: the copy cursor while the drop is accepted with Ctrl held.
class TmzDragControlObject : public TDragControlObject {
public:
  using TDragControlObject::TDragControlObject;
  TCursor GetDragCursor(bool AAccepted, int AX, int AY) override;
  // The control's drag images (TmzControl::DragImages).
  TImageList* GetDragImages() override;
};
