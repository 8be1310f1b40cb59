// The grid window's handlers: focus and cancel-mode forwarding, the window's layout and painting.
#include "grid/mzGridControlHandlers.h"

#include "grid/mzGrid.h"
#include "grid/mzGridController.h"
#include "grid/mzGridCustomView.h"
#include "grid/mzGridSite.h"
#include "grid/mzGridViewInfo.h"

TmzCustomGridView* TmzCustomGridHandler::ActiveView() const { return FControl->ActiveView(); }

// --- TmzGridController ---------------------------------------------------------------------------

void TmzGridController::DoCancelMode() {
  if (TmzCustomGridView* view = ActiveView(); view && view->Controller()) view->Controller()->DoCancelMode();
}

void TmzGridController::FocusChanged() {
  // The change is posted to the view and not acted on here. Without an active view there is nobody
  // to tell, and it is dropped.
  if (TmzCustomGridView* view = ActiveView()) view->PostChange(std::make_unique<TmzGridControlFocusChange>(view));
}

void TmzGridController::MouseDown(TMouseButton, TShiftState, int, int) {}

void TmzGridController::MouseMove(TShiftState, int, int) {}

// --- TmzGridPainter ------------------------------------------------------------------------------

void TmzGridPainter::Paint(TmzCanvas& ACanvas) {
  TmzCustomGrid* grid = Control();
  TRect client = grid->GetClientBounds();
  // BoundsRect is in the coordinates of the site's parent, so it can be cut from the grid's clip
  // only while that parent is the grid itself. The exclusion must come before the fill, or the
  // fill would paint over the site.
  if (TmzCustomGridView* view = ActiveView(); view && view->Site() && view->Site()->Parent() == grid)
    ACanvas.ExcludeFromClip(view->Site()->BoundsRect());
  ACanvas.SetBrushColor(grid->Color());
  ACanvas.FillRect(client);
}

// --- TmzGridViewInfo -----------------------------------------------------------------------------

void TmzGridViewInfo::Calculate() {
  // The bounds are stored even when no view is active, so Bounds stays current for the empty grid
  // too.
  FBounds = Control()->GetClientBounds();
  if (TmzCustomGridView* view = ActiveView(); view && view->ViewInfo()) view->ViewInfo()->Recalculate(FBounds);
}

TmzCustomGridHitTest* TmzGridViewInfo::GetHitTest(const TPoint& P) {
  TmzCustomGridView* view = ActiveView();
  // Null when there is no active view, or when it has no view info or site, so a caller must test
  // the result.
  if (!view || !view->ViewInfo() || !view->Site()) return nullptr;
  const TRect site = view->Site()->BoundsRect();
  // Shifts P from grid to site coordinates: with the site at 10, 30, the grid point 50, 40 becomes
  // 40, 10.
  return view->ViewInfo()->GetHitTest({P.X - site.Left, P.Y - site.Top});
}
