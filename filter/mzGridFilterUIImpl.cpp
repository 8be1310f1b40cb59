/*
 * Shows, finds and closes the two dropdowns of a view, passes keys to them, and opens the filter
 * dialog and the filter builder with the grid's font and look. Popups are not stored here: they
 * are found by type among the view's components and made there on first use, so one stateless
 * object serves several views. Queries and key calls look only for a shown popup and create
 * nothing, while the drop-down calls create, toggle and show.
 */
#include "filter/mzGridFilterUIImpl.h"

#include "filter/mzFilterControlDialog.h"
#include "filter/mzFilterDialog.h"
#include "filter/mzGridFilterMRUItemsPopup.h"
#include "filter/mzGridFilterPopup.h"
#include "filter/mzGridViewFilterSource.h"
#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridSite.h"
#include "grid/table/mzGridCustomTableView.h"
#include "grid/table/mzGridTableItems.h"

TmzGridFilterPopup& TmzGridFilterUI::PopupOf(TmzCustomGridTableView& AView) {
  for (int i = 0; i < AView.ComponentCount(); ++i)
    if (auto* popup = dynamic_cast<TmzGridFilterPopup*>(AView.Components(i))) return *popup;
  // The view is passed twice: as the owner, which lets the loop above find the popup next time,
  // and as the view to filter.
  return *TComponent::Create<TmzGridFilterPopup>(&AView, &AView);
}

TmzGridFilterPopup* TmzGridFilterUI::ShownPopupOf(const TmzCustomGridTableView* AView) {
  if (!AView) return nullptr;
  // The search ends at the first popup of this type, shown or not, because PopupOf does not make a
  // second one for a view.
  for (int i = 0; i < AView->ComponentCount(); ++i)
    if (auto* popup = dynamic_cast<TmzGridFilterPopup*>(AView->Components(i)))
      return popup->IsPopupShown() ? popup : nullptr;
  return nullptr;
}

TmzGridFilterMRUItemsPopup* TmzGridFilterUI::ShownRecentFiltersPopupOf(const TmzCustomGridTableView* AView) {
  if (!AView) return nullptr;
  for (int i = 0; i < AView->ComponentCount(); ++i)
    if (auto* popup = dynamic_cast<TmzGridFilterMRUItemsPopup*>(AView->Components(i)))
      return popup->IsPopupShown() ? popup : nullptr;
  return nullptr;
}

bool TmzGridFilterUI::FilterDropDownShown(const TmzCustomGridTableView* AView) const {
  return ShownPopupOf(AView) || ShownRecentFiltersPopupOf(AView);
}

bool TmzGridFilterUI::FilterDropDownKeyDown(TmzCustomGridTableView* AView, std::uint16_t AKey,
                                            TShiftState AShift) {
  // Alt or Ctrl with a key is a shortcut of the window, not a move in the list.
  if (AShift.Contains(ssAlt) || AShift.Contains(ssCtrl)) return false;
  // A shown item dropdown has the last word: when it refuses the key, the recent filters are not
  // asked.
  if (TmzGridFilterPopup* popup = ShownPopupOf(AView)) return popup->KeyDown(AKey);
  if (TmzGridFilterMRUItemsPopup* recent = ShownRecentFiltersPopupOf(AView)) return recent->KeyDown(AKey);
  return false;
}

bool TmzGridFilterUI::FilterDropDownKeyPress(TmzCustomGridTableView* AView, char16_t AKey) {
  // The recent filters have nothing to search.
  TmzGridFilterPopup* popup = ShownPopupOf(AView);
  // Without a shown item dropdown the answer is false, so the caller keeps the key.
  return popup && popup->KeyPress(AKey);
}

void TmzGridFilterUI::DropDownItemFilter(TmzCustomGridTableItem* AItem, const TRect& AScreenRect) {
  // The view must be known to exist here, since it is dereferenced to find the popup.
  if (!AItem || !AItem->GridView() || !AItem->CanFilter(true)) return;
  TmzGridFilterPopup& popup = PopupOf(*AItem->GridView());
  // The press on the button that closed the dropdown does not open it again.
  if (popup.ClosedByCurrentClick()) return;
  if (popup.IsPopupShown()) return popup.ClosePopup();
  // Assigned at each opening, because the popup is reused and the grid's font may have changed
  // since the last one.
  if (TmzCustomGrid* grid = AItem->GridView()->Grid()) popup.ListBox().Font().Assign(grid->Font());
  popup.SetOwnerControl(AItem->GridView()->Site());
  popup.DropDown(AItem, AScreenRect);
}

bool TmzGridFilterUI::ShowItemFilterDialog(TmzFilterCriteria& ACriteria, TmzCustomGridTableItem* AItem) {
  // AItem must not be null. A missing view or grid only makes the font and look null, and a
  // missing binding the value type.
  TmzCustomGrid* grid = AItem->GridView() ? AItem->GridView()->Grid() : nullptr;
  TmzGridItemDataBinding* binding = AItem->DataBinding();
  return ShowFilterDialog(&ACriteria, AItem, AItem->EffectiveProperties(), grid ? &grid->Font() : nullptr,
                          grid ? &grid->LookAndFeel() : nullptr, binding ? binding->ValueTypeClass() : nullptr,
                          AItem->Caption());
}

bool TmzGridFilterUI::ShowFilterBuilder(TmzCustomGridTableView* AView, TNotifyEvent AOnShow,
                                        TNotifyEvent AOnApply) {
  TmzCustomGrid* grid = AView->Grid();
  // The source leads to the data controller's own criteria, so the builder gets the live filter.
  return ShowFilterControlDialog(&TmzGridViewFilterSource::Of(*AView), grid ? &grid->LookAndFeel() : nullptr,
                                 clDefault, grid ? &grid->Font() : nullptr, std::string(), AOnShow, AOnApply);
}

TmzGridFilterMRUItemsPopup& TmzGridFilterUI::RecentFiltersPopupOf(TmzCustomGridTableView& AView) {
  for (int i = 0; i < AView.ComponentCount(); ++i)
    if (auto* popup = dynamic_cast<TmzGridFilterMRUItemsPopup*>(AView.Components(i))) return *popup;
  return *TComponent::Create<TmzGridFilterMRUItemsPopup>(&AView, &AView);
}

void TmzGridFilterUI::DropDownRecentFilters(TmzCustomGridTableView* AView, const TRect& AScreenRect) {
  if (!AView) return;
  TmzGridFilterMRUItemsPopup& popup = RecentFiltersPopupOf(*AView);
  // The press on the box that closed the dropdown does not open it again.
  if (popup.ClosedByCurrentClick()) return;
  if (popup.IsPopupShown()) return popup.ClosePopup();
  if (TmzCustomGrid* grid = AView->Grid()) popup.ListBox().Font().Assign(grid->Font());
  popup.SetOwnerControl(AView->Site());
  popup.DropDown(AScreenRect);
}

void RegisterGridFilterUI() {
  // A static object keeps the registered pointer valid after this function returns, and a repeated
  // call registers the same object.
  static TmzGridFilterUI ui;
  mzSetGridFilterUI(&ui);
}
