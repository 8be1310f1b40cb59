#pragma once
// The grid window's own handlers: the controller (input over the grid window itself: the tabs, drag
// opening), the painter and the view info (geometry of the grid window: the root level's details
// site with its tab row, and the active view's site in the rest).
//
// Flow: a grid layout recreates the top details site and calculates it over the client area, which
// places the active view's site; painting paints the site (frame, tabs) and then the background;
// a mouse press on a tab activates the tab's level; a drag that waits over a tab opens it.
#include <memory>

#include "core/mzCanvas.h"
#include "platform/ui/Control.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DragDrop.h"

class TmzCustomGrid;
class TmzCustomGridView;
class TmzCustomGridHitTest;
class TmzCustomGridDragOpenInfo;
class TmzGridTopDetailsSiteViewInfo;
class TTimer;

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
  explicit TmzGridController(TmzCustomGrid* AControl);
  ~TmzGridController() override;
  // Makes the drag-open timer (stopped).
  void AfterConstruction() override;

  // Forwards to the active view's controller.
  virtual void DoCancelMode();
  // Posts a TmzGridControlFocusChange for the active view.
  virtual void FocusChanged();
  // None (crDefault).
  virtual TCursor GetCursor(int /*AX*/, int /*AY*/) { return crDefault; }
  // A drag over the grid: over a tab (with DragOpening on) arms the drag-open timer for it, or keeps
  // it running when it is armed for the same tab; anything else cancels it.
  virtual void DragOver(TDragObject* ASource, int AX, int AY, TDragState AState, bool& AAccept);
  // The drag ended (dropped or cancelled): the wait is cancelled.
  virtual void EndDrag(TControl* ATarget, int AX, int AY);
  virtual void StartDrag() {}
  // What a drag waiting over AHitTest opens: a tab's level; null for anything else.
  virtual std::unique_ptr<TmzCustomGridDragOpenInfo> GetDragOpenInfo(TmzCustomGridHitTest* AHitTest);
  virtual void KeyDown(std::uint16_t& /*AKey*/, TShiftState /*AShift*/) {}
  virtual void KeyUp(std::uint16_t& /*AKey*/, TShiftState /*AShift*/) {}
  // An accelerator character the form offers: activates the tabs with that hotkey; true when one
  // had it (the character is consumed).
  virtual bool DialogChar(char16_t AKey);
  // Any button on a tab activates its level; otherwise the press goes to the cell under the pointer.
  virtual void MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY);
  // Passed to the cell of the grid window under the pointer.
  virtual void MouseMove(TShiftState AShift, int AX, int AY);

  // The one-shot timer of the drag wait (owned; enabled while armed) and what it opens (owned; null
  // when no wait runs).
  TTimer* DragOpenTimer() const { return FDragOpenTimer.get(); }
  TmzCustomGridDragOpenInfo* DragOpenInfo() const { return FDragOpenInfo.get(); }
  void CancelDragOpen();
  // Starts the wait for AInfo, or keeps a running wait for an equal one; null cancels.
  void ArmDragOpen(std::unique_ptr<TmzCustomGridDragOpenInfo> AInfo);

private:
  void DragOpenTimerFired();

  std::unique_ptr<TTimer> FDragOpenTimer;
  std::unique_ptr<TmzCustomGridDragOpenInfo> FDragOpenInfo;
};

class TmzGridPainter : public TmzCustomGridHandler {
public:
  using TmzCustomGridHandler::TmzCustomGridHandler;
  // The details site (frame, tabs; it takes itself out of the clip), then the rest of the client
  // area in the grid's colour.
  virtual void Paint(TmzCanvas& ACanvas);
};

class TmzGridViewInfo : public TmzCustomGridHandler {
public:
  explicit TmzGridViewInfo(TmzCustomGrid* AControl);
  ~TmzGridViewInfo() override;

  // The grid's client rectangle as last calculated.
  const TRect& Bounds() const { return FBounds; }
  // The root level's site as last calculated (owned), or null before the first layout.
  TmzGridTopDetailsSiteViewInfo* DetailsSite() const { return FDetailsSite.get(); }
  // Makes the details site anew and lays it out over the client area (which places the active
  // view's site).
  virtual void Calculate();
  // The hit test at P (grid coordinates): a tab's, else the active view's at P in its site's
  // coordinates, else TmzGridNoneHitTest at P. Never null; the instance belongs to the hit-test
  // registry.
  virtual TmzCustomGridHitTest* GetHitTest(const TPoint& P);

protected:
  virtual void CreateViewInfos();
  virtual void DestroyViewInfos();
  // The class of the root level's site.
  virtual TmzGridTopDetailsSiteViewInfo* CreateDetailsSite();

private:
  struct TSiteDeleter {
    void operator()(TmzGridTopDetailsSiteViewInfo* ASite) const;
  };
  TRect FBounds;
  std::unique_ptr<TmzGridTopDetailsSiteViewInfo, TSiteDeleter> FDetailsSite;
};
