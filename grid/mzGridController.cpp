// The view controller base: input routing to cells, focus taking and losing, drag start.
#include "grid/mzGridController.h"

#include "grid/mzGrid.h"
#include "grid/mzGridSite.h"
#include "grid/mzGridViewInfo.h"

void TmzCustomGridController::MouseDown(TMouseButton, TShiftState AShift, int, int) {
  // Set anew on each press: a press with ssDouble turns it on, and the next press without it turns
  // it off again.
  FDoubleClick = AShift.Contains(ssDouble);
}

void TmzCustomGridController::MouseMove(TShiftState, int, int) {}

void TmzCustomGridController::MouseUp(TMouseButton, TShiftState, int, int) {}

void TmzCustomGridController::DoCancelMode() {}

TmzCustomGridCellViewInfo* TmzCustomGridController::CaptureCell() const { return nullptr; }

bool TmzCustomGridController::StartDragAndDrop(const TPoint&) { return false; }

void TmzCustomGridController::TakeFocus() {
  TmzGridSite* site = Site();
  if (!site) return;
  GridView()->UpdateSiteTabStop(true);
  // Made visible before CanFocus is asked, because a hidden control cannot take the focus.
  site->SetVisible(true);
  TmzCustomGrid* grid = Grid();
  // The input focus moves only when the grid already has it, so making a view the focused one does
  // not pull the focus away from another control.
  if (grid && grid->IsFocused() && site->Parent() && site->CanFocus() && !site->Focused()) site->SetFocus();
}

void TmzCustomGridController::LoseFocus() {
  TmzGridSite* site = Site();
  if (!site) return;
  GridView()->UpdateSiteTabStop(false);
  // A hidden view's site may have been parked because it held the focus. This asks again whether
  // it can be detached now.
  if (!GridView()->IsShown() && ViewInfo()) ViewInfo()->UpdateSiteVisibility(false);
}
