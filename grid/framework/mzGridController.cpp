// The view controller base: input routing to cells, focus taking and losing, drag start.
#include "grid/framework/mzGridController.h"

#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridCells.h"
#include "grid/framework/mzGridCustomizationForm.h"
#include "grid/framework/mzGridHitTests.h"
#include "grid/framework/mzGridSite.h"
#include "grid/framework/mzGridViewInfo.h"

// Routes a view's mouse input to its cells, moves the focus into and out of its site, and holds
// the optional customization form. Each mouse event takes a fresh hit test from the view info. A
// press goes to the hit cell, while moves and releases prefer the cell holding the site's mouse
// capture, so a cell that captured on the press also gets the rest of the gesture.
TmzCustomGridController::TmzCustomGridController(TmzCustomGridView* AGridView) : TmzGridViewHandler(AGridView) {}

TmzCustomGridController::~TmzCustomGridController() = default;

void TmzCustomGridController::SetCustomization(bool AValue) {
  if (AValue == Customization()) return;
  if (!AValue) {
    FCustomizationForm.reset();
    return;
  }
  FCustomizationForm = CreateCustomizationForm();
  if (!FCustomizationForm) return;
  // Beside the grid: right-aligned with it, at its top.
  if (TmzControl* control = Control()) {
    // A right edge at screen x 900 and a form 150 wide put the form's left at 750.
    const TPoint corner = control->ClientToScreen({control->Width(), 0});
    FCustomizationForm->SetBounds(corner.X - FCustomizationForm->Width(), corner.Y, FCustomizationForm->Width(),
                                  FCustomizationForm->Height());
  }
  // Closing the window ends customization; the form is freed later, outside its own close.
  FCustomizationForm->OnClose = [this](TObject*, TCloseAction& AAction) {
    AAction = caHide;
    // Ownership is given up first: customization already reads as off, and the unique_ptr cannot
    // delete a form still running its close handler.
    FCustomizationForm.release()->Release();
  };
  FCustomizationForm->Show();
}

std::unique_ptr<TmzCustomGridCustomizationForm> TmzCustomGridController::CreateCustomizationForm() {
  return nullptr;
}

void TmzCustomGridController::MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  // Recorded before the checks, so a press that reaches no cell still updates it.
  FDoubleClick = AShift.Contains(ssDouble);
  if (!Site() || !ViewInfo()) return;
  TmzCustomGridHitTest* hitTest = ViewInfo()->GetHitTest({AX, AY});
  if (hitTest && hitTest->ViewInfo()) hitTest->ViewInfo()->MouseDown(hitTest, AButton, AShift);
}

void TmzCustomGridController::MouseMove(TShiftState AShift, int AX, int AY) {
  if (!Site() || !ViewInfo() || Site()->DragAndDropState() != dndNone) return;
  TmzCustomGridHitTest* hitTest = ViewInfo()->GetHitTest({AX, AY});
  TmzCustomGridCellViewInfo* cell = CaptureCell();
  if (!cell && hitTest) cell = hitTest->ViewInfo();
  if (cell) cell->MouseMove(hitTest, AShift);
}

void TmzCustomGridController::MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  if (!Site() || !ViewInfo()) return;
  TmzCustomGridHitTest* hitTest = ViewInfo()->GetHitTest({AX, AY});
  TmzCustomGridCellViewInfo* cell = CaptureCell();
  if (!cell && hitTest) cell = hitTest->ViewInfo();
  if (cell) cell->MouseUp(hitTest, AButton, AShift);
}

void TmzCustomGridController::DoCancelMode() {}

TmzCustomGridCellViewInfo* TmzCustomGridController::CaptureCell() const {
  // The capture may belong to an object that is no cell; the cast then gives null and the hit cell
  // is used.
  return Site() ? dynamic_cast<TmzCustomGridCellViewInfo*>(Site()->MouseCaptureObject()) : nullptr;
}

void TmzCustomGridController::TakeFocus() {
  TmzGridSite* site = Site();
  if (!site) return;
  GridView()->UpdateSiteTabStop(true);
  site->SetVisible(true);
  TmzCustomGrid* grid = Grid();
  // Made visible first, because a hidden window cannot take the focus. The grid must already have
  // it, so switching views does not pull the focus from another control.
  if (grid && grid->IsFocused() && site->Parent() && site->CanFocus() && !site->Focused()) site->SetFocus();
}

void TmzCustomGridController::LoseFocus() {
  TmzGridSite* site = Site();
  if (!site) return;
  GridView()->UpdateSiteTabStop(false);
  // A view that is still shown keeps its site visible and loses only the tab stop.
  if (!GridView()->IsShown() && ViewInfo()) ViewInfo()->UpdateSiteVisibility(false);
}
