#include "grid/table/mzGridDragScroll.h"

#include <algorithm>

#include "grid/framework/mzGridSite.h"
#include "grid/table/mzGridCustomTableView.h"
#include "grid/table/mzGridRecords.h"
#include "grid/table/mzGridTableController.h"
#include "platform/ui/Timer.h"

TmzGridDragScroll::TmzGridDragScroll(TmzCustomGridTableController& AController) : FController(AController) {}

TmzGridDragScroll::~TmzGridDragScroll() = default;

void TmzGridDragScroll::ChangeDirection(TScroll& AScroll, int ADirection, int AInterval,
                                        void (TmzGridDragScroll::*AFired)()) {
  if (ADirection == AScroll.Direction) return;
  AScroll.Direction = ADirection;
  AScroll.Timer.reset();
  if (ADirection == 0) return;
  AScroll.Timer.reset(TComponent::Create<TTimer>(nullptr));
  AScroll.Timer->SetInterval(AInterval);
  AScroll.Timer->OnTimer = [this, AFired](TObject*) { (this->*AFired)(); };
}

// --- A toolkit drag over the site ----------------------------------------------------------------

void TmzGridDragScroll::DragOverRecord(const TmzCustomGridRecord* ARecord) {
  int direction = 0;
  if (FController.TableView()->OptionsBehavior().DragScrolling() && ARecord) {
    const int top = FController.TopRecordIndex();
    const int last = top + std::max(1, FController.VisibleRecordCount()) - 1;
    if (ARecord->Index() == top)
      direction = FController.DragScrollDirectionCode(false);
    else if (ARecord->Index() == last)
      direction = FController.DragScrollDirectionCode(true);
  }
  SetDragDirection(direction);
}

void TmzGridDragScroll::SetDragDirection(int ADirection) {
  ChangeDirection(FDrag, ADirection, FController.DragScrollInterval(), &TmzGridDragScroll::DragTimerFired);
}

void TmzGridDragScroll::DragTimerFired() {
  if (FDrag.Direction != 0) FController.DragScrollStep(FDrag.Direction);
}

// --- The view's own drag object in the site ------------------------------------------------------

void TmzGridDragScroll::SetScrollDirection(int ADirection) {
  ChangeDirection(FScroll, ADirection, ADirection ? FController.ScrollInterval(ADirection) : 0,
                  &TmzGridDragScroll::ScrollTimerFired);
}

void TmzGridDragScroll::ScrollTimerFired() {
  TmzGridSite* site = FController.Site();
  if (FScroll.Direction == 0 || !FController.CanScrollByDirection(FScroll.Direction) || !site) return;
  FController.ScrollByDirection(FScroll.Direction);
  site->Repaint();
  // The drag object follows the content that moved under the pointer.
  site->PostMouseMove();
}
