#pragma once
// The grid window's own handlers: the controller (input over the grid window itself: the tabs, drag
// opening), the painter and the view info (geometry of the grid window: where the active view's site
// goes).
#include <memory>

#include "core/mzCanvas.h"
#include "platform/ui/Control.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DragDrop.h"

class TmzCustomGrid;
class TmzCustomGridView;
class TmzCustomGridHitTest;

class TmzCustomGridHandler : public TObject {
public:
  explicit TmzCustomGridHandler(TmzCustomGrid* AControl) : FControl(AControl) {}
  TmzCustomGrid* Control() const { return FControl; }
  TmzCustomGridView* ActiveView() const;

private:
  TmzCustomGrid* FControl;
};

class TmzGridController : public TmzCustomGridHandler {
public:
  using TmzCustomGridHandler::TmzCustomGridHandler;
  // Forwards to the active view's controller.
  virtual void DoCancelMode();
  // Posts a TmzGridControlFocusChange for the active view.
  virtual void FocusChanged();
  // None (crDefault).
  virtual TCursor GetCursor(int /*AX*/, int /*AY*/) { return crDefault; }
  virtual void DragOver(TDragObject* /*ASource*/, int /*AX*/, int /*AY*/, TDragState /*AState*/, bool& /*AAccept*/) {}
  virtual void EndDrag(TControl* /*ATarget*/, int /*AX*/, int /*AY*/) {}
  virtual void StartDrag() {}
  virtual void KeyDown(std::uint16_t& /*AKey*/, TShiftState /*AShift*/) {}
  virtual void KeyUp(std::uint16_t& /*AKey*/, TShiftState /*AShift*/) {}
  // Passed to the cell of the grid window under the pointer.
  virtual void MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY);
  virtual void MouseMove(TShiftState AShift, int AX, int AY);
};

class TmzGridPainter : public TmzCustomGridHandler {
public:
  using TmzCustomGridHandler::TmzCustomGridHandler;
  // The grid's client area outside the active view's site, in the grid's colour.
  virtual void Paint(TmzCanvas& ACanvas);
};

class TmzGridViewInfo : public TmzCustomGridHandler {
public:
  using TmzCustomGridHandler::TmzCustomGridHandler;
  // The grid's client rectangle as last calculated.
  const TRect& Bounds() const { return FBounds; }
  // Recalculates the active view's view info for the grid's client rectangle.
  virtual void Calculate();
  // The hit test at P (grid coordinates): the active view's at P in its site's coordinates, else a
  // "none" hit test at P.
  virtual TmzCustomGridHitTest* GetHitTest(const TPoint& P);

private:
  TRect FBounds;
};
