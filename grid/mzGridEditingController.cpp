#include "grid/mzGridEditingController.h"

#include "grid/mzGridTableController.h"

TmzGridEditingController::TmzGridEditingController(TmzCustomGridTableController* AController)
    : FController(AController) {}

TmzGridEditingController::~TmzGridEditingController() = default;

void TmzGridEditingController::HideEdit(bool /*APost*/) { FEditingItem = nullptr; }

void TmzGridEditingController::ForgetProperties(TmzCustomEditProperties* AProperties) {
  // The in-place editor keeps no pointer to the properties it was made from (it copies their
  // settings on every request), so only an open editor of those properties must go.
  if (AProperties && IsEditing()) HideEdit(false);
}
