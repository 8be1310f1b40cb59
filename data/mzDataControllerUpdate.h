#pragma once
// Closes a data controller's update on every way out of a scope: normally with EndUpdating (which
// recalculates and delivers), during an exception with CancelUpdating (the pending work then waits
// for the next update).
#include <exception>

#include "data/mzDataController.h"

class TmzDataControllerUpdate {
public:
  explicit TmzDataControllerUpdate(TmzCustomDataController& AController) : FController(AController) {
    FController.BeginUpdating();
  }
  ~TmzDataControllerUpdate() noexcept(false) {
    if (std::uncaught_exceptions() > FUncaught)
      FController.CancelUpdating();
    else
      FController.EndUpdating();
  }
  TmzDataControllerUpdate(const TmzDataControllerUpdate&) = delete;
  TmzDataControllerUpdate& operator=(const TmzDataControllerUpdate&) = delete;

private:
  TmzCustomDataController& FController;
  int FUncaught = std::uncaught_exceptions();
};
