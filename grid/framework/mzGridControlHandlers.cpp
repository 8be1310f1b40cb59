// The grid window's handlers: focus and cancel-mode forwarding, the tabs' input and drag opening,
// the window's layout and painting.
#include "grid/framework/mzGridControlHandlers.h"

#include <algorithm>

#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridCells.h"
#include "grid/framework/mzGridController.h"
#include "grid/framework/mzGridCustomView.h"
#include "grid/framework/mzGridDetailsSite.h"
#include "grid/framework/mzGridHitTests.h"
#include "grid/framework/mzGridLevel.h"
#include "grid/framework/mzGridSite.h"
#include "grid/framework/mzGridViewInfo.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Timer.h"

// Serves the grid window itself: its tabs, the area around the active view, and drags over it.
// Everything rests on the view info's last calculation, which replaces the top details site;
// painting, accelerator keys and hit tests then read that same object and cope with its absence
// before the first layout. Pointer input takes a hit test first, tabs before the active view, and
// goes to a level or a cell. Drag opening is a timer and an info object armed and cancelled
// together; when the wait ends, the info is run.
TmzCustomGridView* TmzCustomGridHandler::ActiveView() const { return FControl->ActiveView(); }

// --- TmzGridController ---------------------------------------------------------------------------

TmzGridController::TmzGridController(TmzCustomGrid* AControl) : TmzCustomGridHandler(AControl) {}

// Defaulted here and not in the header, which only forward declares the types the two unique_ptr
// members must delete.
TmzGridController::~TmzGridController() = default;

void TmzGridController::AfterConstruction() {
  TmzCustomGridHandler::AfterConstruction();
  // Created without an owner component, so the unique_ptr alone frees it. Arming and cancelling
  // use the timer unchecked and rely on this method having run.
  FDragOpenTimer.reset(TComponent::Create<TTimer>(nullptr));
  FDragOpenTimer->SetEnabled(false);
  FDragOpenTimer->OnTimer = [this](TObject*) { DragOpenTimerFired(); };
}

void TmzGridController::DoCancelMode() {
  if (TmzCustomGridView* view = ActiveView(); view && view->Controller()) view->Controller()->DoCancelMode();
}

void TmzGridController::FocusChanged() {
  // PostChange drops the notice while the view is loading, being destroyed or calculating.
  if (TmzCustomGridView* view = ActiveView()) view->PostChange(MakeObject<TmzGridControlFocusChange>(view));
}

std::unique_ptr<TmzCustomGridDragOpenInfo> TmzGridController::GetDragOpenInfo(TmzCustomGridHitTest* AHitTest) {
  if (auto* tab = dynamic_cast<TmzGridDetailsSiteTabHitTest*>(AHitTest); tab && tab->Level())
    return MakeObject<TmzGridDragOpenInfoTab>(tab->Level());
  return nullptr;
}

void TmzGridController::DragOver(TDragObject*, int AX, int AY, TDragState AState, bool&) {
  // Stays null on leaving, with drag opening off, or away from the tabs; ArmDragOpen turns null
  // into a cancel, so one call covers every case.
  std::unique_ptr<TmzCustomGridDragOpenInfo> info;
  if (Control()->DragOpening() && AState != dsDragLeave)
    info = GetDragOpenInfo(Control()->ViewInfo().GetHitTest({AX, AY}));
  ArmDragOpen(std::move(info));
}

void TmzGridController::ArmDragOpen(std::unique_ptr<TmzCustomGridDragOpenInfo> AInfo) {
  if (!AInfo) {
    CancelDragOpen();
    return;
  }
  if (FDragOpenInfo && FDragOpenInfo->Equals(*AInfo)) return;  // the same target keeps its running wait
  FDragOpenInfo = std::move(AInfo);
  // Stopped and started again so that a new target gets its full wait, not what was left of the
  // previous one. A waiting time of 0 becomes 1, while 500 stays 500.
  FDragOpenTimer->SetEnabled(false);
  // A zero interval would stop the platform timer for good: the shortest wait is one tick.
  FDragOpenTimer->SetInterval(std::max(1, Control()->DragOpeningWaitTime()));
  FDragOpenTimer->SetEnabled(true);
}

void TmzGridController::EndDrag(TControl*, int, int) { CancelDragOpen(); }

void TmzGridController::CancelDragOpen() {
  FDragOpenTimer->SetEnabled(false);
  FDragOpenInfo.reset();
}

void TmzGridController::DragOpenTimerFired() {
  // The platform timer repeats until disabled; this makes it fire once per arming.
  FDragOpenTimer->SetEnabled(false);
  // Taken out first: opening the level relayouts the grid, which may ask for drag opening again.
  std::unique_ptr<TmzCustomGridDragOpenInfo> info = std::move(FDragOpenInfo);
  // The local keeps the info alive while it runs, even if the relayout arms or cancels a wait and
  // so replaces the member.
  if (info) info->Run();
}

bool TmzGridController::DialogChar(char16_t AKey) {
  TmzGridTopDetailsSiteViewInfo* site = Control()->ViewInfo().DetailsSite();
  // Only ASCII survives the narrowing to char below: 0x41 passes, 0xE9 is refused and stays
  // unconsumed.
  if (!site || AKey >= 0x80) return false;
  return site->ProcessDialogChar(char(AKey));
}

void TmzGridController::MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  TmzCustomGridHitTest* hitTest = Control()->ViewInfo().GetHitTest({AX, AY});
  if (auto* tab = dynamic_cast<TmzGridDetailsSiteTabHitTest*>(hitTest); tab && tab->Level()) {
    // Activating relayouts the grid, which makes the tab cells anew: nothing of them is used after.
    tab->Level()->SetActive(true);
    return;
  }
  // The hit test itself is never null, but it may have no cell, as over an empty part of the
  // window.
  if (hitTest->ViewInfo()) hitTest->ViewInfo()->MouseDown(hitTest, AButton, AShift);
}

void TmzGridController::MouseMove(TShiftState AShift, int AX, int AY) {
  TmzCustomGridHitTest* hitTest = Control()->ViewInfo().GetHitTest({AX, AY});
  if (hitTest->ViewInfo()) hitTest->ViewInfo()->MouseMove(hitTest, AShift);
}

// --- TmzGridPainter ------------------------------------------------------------------------------

void TmzGridPainter::Paint(TmzCanvas& ACanvas) {
  TmzCustomGrid* grid = Control();
  if (TmzGridTopDetailsSiteViewInfo* site = grid->ViewInfo().DetailsSite()) site->Paint(ACanvas);
  // BoundsRect is in the coordinates of the site's parent, so it fits this canvas only when the
  // grid is that parent. Without the exclusion the fill below would paint over the view.
  if (TmzCustomGridView* view = ActiveView(); view && view->Site() && view->Site()->Parent() == grid)
    ACanvas.ExcludeFromClip(view->Site()->BoundsRect());
  ACanvas.SetBrushColor(grid->Color());
  ACanvas.FillRect(grid->GetClientBounds());
}

// --- TmzGridViewInfo -----------------------------------------------------------------------------

void TmzGridViewInfo::TSiteDeleter::operator()(TmzGridTopDetailsSiteViewInfo* ASite) const { delete ASite; }

TmzGridViewInfo::TmzGridViewInfo(TmzCustomGrid* AControl) : TmzCustomGridHandler(AControl) {}

TmzGridViewInfo::~TmzGridViewInfo() = default;

TmzGridTopDetailsSiteViewInfo* TmzGridViewInfo::CreateDetailsSite() {
  return TComponent::Create<TmzGridTopDetailsSiteViewInfo>(nullptr, &Control()->Levels());
}

void TmzGridViewInfo::CreateViewInfos() { FDetailsSite.reset(CreateDetailsSite()); }

void TmzGridViewInfo::DestroyViewInfos() { FDetailsSite.reset(); }

void TmzGridViewInfo::Calculate() {
  FBounds = Control()->GetClientBounds();
  // Destroyed as a separate step: a reset with the new site alone would build it while the old one
  // still existed.
  DestroyViewInfos();
  CreateViewInfos();
  FDetailsSite->Calculate(FBounds.Left, FBounds.Top);
  // The tabs were made anew: a reader's objects of the old ones are dropped.
  NotifyAccessibleStructure(Control());
}

TmzCustomGridHitTest* TmzGridViewInfo::GetHitTest(const TPoint& P) {
  if (FDetailsSite)
    if (TmzCustomGridHitTest* tab = FDetailsSite->GetHitTest(P)) return tab;
  TmzCustomGridView* view = ActiveView();
  if (!view || !view->ViewInfo() || !view->Site()) return HitTestRegistry().Get<TmzGridNoneHitTest>(P);
  const TRect site = view->Site()->BoundsRect();
  // With the site at (10, 30), the grid point (15, 50) becomes (5, 20) for the view.
  return view->ViewInfo()->GetHitTest({P.X - site.Left, P.Y - site.Top});
}
