/*
 * Answers accessibility queries for the grid as a tree of three levels: the grid (id 0), its tab
 * list and the tabs. Nothing is cached: each query that needs the tabs looks them up again, so the
 * answers follow the tabs shown at that moment. An id a client still holds can therefore have lost
 * its tab, and the queries check for that before they touch a tab.
 */
#include "grid/framework/mzGridAccessibility.h"

#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridControlHandlers.h"
#include "grid/framework/mzGridDetailsSite.h"
#include "grid/framework/mzGridLevel.h"
#include "platform/ui/Menu.h"

namespace {

// The row of tabs the grid shows now, or null.
TmzCustomGridDetailsSiteTabsViewInfo* ShownTabs(const TmzCustomGrid& AGrid) {
  TmzGridTopDetailsSiteViewInfo* site = AGrid.ViewInfo().DetailsSite();
  return site ? site->TabsViewInfo() : nullptr;
}

}  // namespace

int TmzGridAccessibility::TabCount() const {
  const TmzCustomGridDetailsSiteTabsViewInfo* tabs = ShownTabs(FGrid);
  return tabs ? tabs->Count() : 0;
}

bool TmzGridAccessibility::AccessibleExists(TAccessibleId AId) const {
  if (AId == 0) return true;
  if (AId == TabListId) return TabCount() > 0;
  // The upper bound is exclusive: with 3 tabs the ids 2 to 4 exist and 5 does not; with none the
  // range is empty.
  return AId >= TabId(0) && AId < TabId(TabCount());
}

TAccessibleInfo TmzGridAccessibility::AccessibleInfo(TAccessibleId AId) const {
  TAccessibleInfo info;
  if (AId == 0) {
    info.Role = arClient;
    info.Name = FGrid.Name();
    return info;
  }
  TmzCustomGridDetailsSiteTabsViewInfo* tabs = ShownTabs(FGrid);
  if (!tabs) return info;
  if (AId == TabListId) {
    info.Role = arPageTabList;
    info.Bounds = tabs->Bounds();
    return info;
  }
  const int index = int(AId - TabId(0));
  // An id without a tab gets the default info, as does any id but 0 while no tabs are shown.
  if (index < 0 || index >= tabs->Count()) return info;
  TmzCustomGridDetailsSiteTabViewInfo* tab = tabs->Items(index);
  info.Role = arPageTab;
  info.Name = StripHotkey(tab->Level()->Caption());
  info.States = {asSelectable};
  if (tab->IsActive()) info.States.Include(asSelected);
  info.Bounds = tab->Bounds();
  return info;
}

TAccessibleId TmzGridAccessibility::AccessibleParent(TAccessibleId AId) const {
  return AId >= TabId(0) ? TabListId : 0;
}

int TmzGridAccessibility::AccessibleChildCount(TAccessibleId AId) const {
  if (AId == 0) return TabCount() > 0 ? 1 : 0;
  return AId == TabListId ? TabCount() : 0;
}

TAccessibleId TmzGridAccessibility::AccessibleChild(TAccessibleId AId, int AIndex) const {
  return AId == 0 ? TabListId : TabId(AIndex);
}

bool TmzGridAccessibility::AccessibleDoDefaultAction(TAccessibleId AId) {
  TmzCustomGridDetailsSiteTabsViewInfo* tabs = ShownTabs(FGrid);
  const int index = int(AId - TabId(0));
  // The grid and the list have no default action, so their ids end here too, before the index is
  // used.
  if (!tabs || AId < TabId(0) || index >= tabs->Count()) return false;
  tabs->Items(index)->Level()->SetActive(true);
  return true;
}
