#pragma once
// Scrolling on a timer while something is dragged over a record view's site. Two drags scroll:
// - a toolkit drag (drag and drop between controls) held over the first or last shown record
//   scrolls the records toward it (OptionsBehavior.DragScrolling);
// - the view's own drag-and-drop object (moving or sizing inside the site) scrolls where the view
//   says it can (the card view: a card's rows).
// Each keeps a direction (a ScrollByDirection code, 0: none) and, while one holds, a timer that
// steps in it: a different direction replaces the timer, none removes it.
//
// Flow: the controller's DragOver hands the record under the pointer to DragOverRecord, which picks
// the direction; every tick runs the controller's DragScrollStep. The view's drag object calls
// SetScrollDirection; every tick asks the controller's CanScrollByDirection, runs its
// ScrollByDirection, repaints the site and replays a mouse move so that the drag object follows.
#include <memory>

#include "platform/base/Object.h"

class TmzCustomGridRecord;
class TmzCustomGridTableController;
class TTimer;

class TmzGridDragScroll : public TObject {
public:
  // AController owns this object and outlives it.
  explicit TmzGridDragScroll(TmzCustomGridTableController& AController);
  ~TmzGridDragScroll() override;

  // --- A toolkit drag over the site
  // ARecord is under the pointer (null: none, or the drag left): with DragScrolling on, the top
  // record scrolls backward and the last shown one forward; anywhere else the scrolling stops.
  void DragOverRecord(const TmzCustomGridRecord* ARecord);
  // The ScrollByDirection code the drag timer steps in (0: none).
  int DragDirection() const { return FDrag.Direction; }
  // Owned; null while no direction holds.
  TTimer* DragTimer() const { return FDrag.Timer.get(); }

  // --- The view's own drag object in the site
  // ADirection (0: none) runs the timer with the controller's ScrollInterval for it.
  void SetScrollDirection(int ADirection);
  int ScrollDirection() const { return FScroll.Direction; }
  // Owned; null while no direction holds.
  TTimer* ScrollTimer() const { return FScroll.Timer.get(); }

private:
  // A direction and the timer stepping in it.
  struct TScroll {
    int Direction = 0;
    std::unique_ptr<TTimer> Timer;
  };
  // Stores ADirection in AScroll; a new direction replaces the timer (none removes it), whose
  // ticks run AFired.
  void ChangeDirection(TScroll& AScroll, int ADirection, int AInterval, void (TmzGridDragScroll::*AFired)());
  void SetDragDirection(int ADirection);
  void DragTimerFired();
  void ScrollTimerFired();

  TmzCustomGridTableController& FController;
  TScroll FDrag;
  TScroll FScroll;
};
