/*
 * Ties a docked part to its view info from construction to destruction, and turns the height the
 * part asks for into bounds or a hidden state.
 */
#include "grid/table/mzGridPartViewInfo.h"

#include <algorithm>

#include "grid/table/mzGridTableViewInfo.h"

TmzCustomGridPartViewInfo::TmzCustomGridPartViewInfo(TmzCustomGridTableViewInfo* AViewInfo)
    : TmzCustomGridViewCellViewInfo(AViewInfo->GridView()), FGridViewInfo(AViewInfo) {
  FGridViewInfo->AddPart(this);
}

TmzCustomGridPartViewInfo::~TmzCustomGridPartViewInfo() { FGridViewInfo->RemovePart(this); }

TRect TmzCustomGridPartViewInfo::GetBounds() const { return FGridViewInfo->GetPartBounds(this); }

void TmzCustomGridPartViewInfo::CalculateInvisible() { Calculate({}); }

void TmzCustomGridPartViewInfo::CalculateVisible(const TRect& ABounds) { Calculate(ABounds); }

void TmzCustomGridPartViewInfo::CalculateLayout() {
  // FHeight is stored before GetBounds is asked, because the bounds are for the current height; a
  // negative height counts as 0.
  FHeight = std::max(0, CalculateHeight());
  if (FHeight == 0)
    CalculateInvisible();
  else
    CalculateVisible(GetBounds());
}
