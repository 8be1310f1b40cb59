#pragma once
// The filter layer's answer to the grid's filter UI hook: the item dropdowns, the custom filter
// dialog, the filter builder and the filter box's recent filters for record views.
#include "grid/table/mzGridFilterUI.h"

class TmzCustomGridTableView;
class TmzGridFilterMRUItemsPopup;
class TmzGridFilterPopup;

class TmzGridFilterUI : public ImzGridFilterUI {
public:
  void DropDownItemFilter(TmzCustomGridTableItem* AItem, const TRect& AScreenRect) override;
  bool ShowItemFilterDialog(TmzFilterCriteria& ACriteria, TmzCustomGridTableItem* AItem) override;
  bool ShowFilterBuilder(TmzCustomGridTableView* AView, TNotifyEvent AOnShow, TNotifyEvent AOnApply) override;
  bool FilterDropDownShown(const TmzCustomGridTableView* AView) const override;
  bool FilterDropDownKeyDown(TmzCustomGridTableView* AView, std::uint16_t AKey, TShiftState AShift) override;
  bool FilterDropDownKeyPress(TmzCustomGridTableView* AView, char16_t AKey) override;
  void DropDownRecentFilters(TmzCustomGridTableView* AView, const TRect& AScreenRect) override;

  // The view's dropdown (a component it owns), made on first use.
  static TmzGridFilterPopup& PopupOf(TmzCustomGridTableView& AView);
  // The view's dropdown when it is open, else null.
  static TmzGridFilterPopup* ShownPopupOf(const TmzCustomGridTableView* AView);
  // The view's recent-filters dropdown (a component it owns), made on first use.
  static TmzGridFilterMRUItemsPopup& RecentFiltersPopupOf(TmzCustomGridTableView& AView);
  // The view's recent-filters dropdown when it is open, else null.
  static TmzGridFilterMRUItemsPopup* ShownRecentFiltersPopupOf(const TmzCustomGridTableView* AView);
};

// Sets the grid filter UI. Call once at start-up in a program whose grids filter by their items
// (the libraries are static, so nothing else pulls this unit in).
void RegisterGridFilterUI();
