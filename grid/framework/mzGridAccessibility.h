#pragma once
// What a screen reader sees of the grid control itself: its detail tabs as a page tab list, one page
// tab per visible level of the root, named by the level's caption, the active one selected. The
// views' sites are the grid's child windows and answer for their own records.
//
// Ids: 1 is the tab list, 2 + i the i-th tab.
#include "platform/ui/Accessible.h"

class TmzCustomGrid;

class TmzGridAccessibility : public TAccessibleProvider {
public:
  // AGrid owns the object and outlives it.
  explicit TmzGridAccessibility(TmzCustomGrid& AGrid) : FGrid(AGrid) {}

  static constexpr TAccessibleId TabListId = 1;
  static constexpr TAccessibleId TabId(int AIndex) { return TAccessibleId(2 + AIndex); }

  bool AccessibleExists(TAccessibleId AId) const override;
  TAccessibleInfo AccessibleInfo(TAccessibleId AId) const override;
  TAccessibleId AccessibleParent(TAccessibleId AId) const override;
  int AccessibleChildCount(TAccessibleId AId) const override;
  TAccessibleId AccessibleChild(TAccessibleId AId, int AIndex) const override;
  // Selects the tab's level.
  bool AccessibleDoDefaultAction(TAccessibleId AId) override;

private:
  int TabCount() const;

  TmzCustomGrid& FGrid;
};
