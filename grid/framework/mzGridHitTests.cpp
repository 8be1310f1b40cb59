/*
 * Keeps the two-way link between a hit test and the cell it names. Binding, re-initialising and
 * destroying a hit test go through SetViewInfo, which updates both ends.
 */
#include "grid/framework/mzGridHitTests.h"

#include "grid/framework/mzGridCells.h"

TmzCustomGridHitTest::~TmzCustomGridHitTest() { SetViewInfo(nullptr); }

void TmzCustomGridHitTest::SetViewInfo(TmzCustomGridCellViewInfo* AValue) {
  if (FViewInfo == AValue) return;
  if (FViewInfo && FViewInfo->FHitTest == this) FViewInfo->FHitTest = nullptr;
  FViewInfo = AValue;
  if (FViewInfo) {
    // A cell is named by one hit test at a time.
    if (FViewInfo->FHitTest && FViewInfo->FHitTest != this) FViewInfo->FHitTest->FViewInfo = nullptr;
    // Rebinding from cell A to B clears A's back-reference first, then cuts B's previous hit test
    // loose.
    FViewInfo->FHitTest = this;
  }
}

void TmzCustomGridHitTest::Init(const TPoint& APos) {
  FPos = APos;
  SetViewInfo(nullptr);
}

void TmzCustomGridViewHitTest::Init(const TPoint& APos) {
  TmzCustomGridHitTest::Init(APos);
  FGridView = nullptr;
}

TGridHitTests& HitTestRegistry() {
  static TGridHitTests registry;
  return registry;
}
