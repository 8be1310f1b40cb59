/*
 * Gives the dataset card view its own data controller and row class, the types that the static
 * casts in its accessors rely on, and registers both card view kinds at start-up.
 */
#include "grid/card/mzGridDBCardView.h"

#include "grid/framework/mzGridRegisteredViews.h"

std::unique_ptr<TmzCustomDataController> TmzGridDBCardView::CreateDataController() {
  return MakeObject<TmzGridDBDataController>(this);
}

TmzCustomGridTableItem* TmzGridDBCardView::CreateItemInstance(TComponent* AOwner) {
  return TComponent::Create<TmzGridDBCardViewRow>(AOwner);
}

void RegisterCardViewKinds() {
  GridRegisteredViews().Register(GridViewClassOf<TmzGridCardView>(), "Cards");
  GridRegisteredViews().Register(GridViewClassOf<TmzGridDBCardView>(), "DB Cards");
}

namespace {
// Start-up registration of the card view kinds.
[[maybe_unused]] const bool CardViewKindsRegistered = (RegisterCardViewKinds(), true);
}  // namespace
