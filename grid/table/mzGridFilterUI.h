#pragma once
// How the grid reaches the filter user interface, which lives in a layer above it: the filter layer
// registers one ImzGridFilterUI at start-up (RegisterGridFilterUI, mzGridFilterPopup.h). Without one
// the filter buttons and dialogs do nothing.
#include <cstdint>

#include "platform/base/Object.h"
#include "platform/ui/GraphicsTypes.h"
#include "platform/ui/Keys.h"

class TmzCustomGridTableItem;
class TmzCustomGridTableView;
class TmzFilterCriteria;

class ImzGridFilterUI {
public:
  virtual ~ImzGridFilterUI() = default;
  // Opens the item's filter dropdown under AScreenRect (the filter button, screen coordinates).
  virtual void DropDownItemFilter(TmzCustomGridTableItem* AItem, const TRect& AScreenRect) = 0;
  // The custom filter dialog for AItem's conditions in ACriteria; true when closed with OK.
  virtual bool ShowItemFilterDialog(TmzFilterCriteria& ACriteria, TmzCustomGridTableItem* AItem) = 0;
  // The filter builder over the view's filter; AOnApply runs each time the user applies it.
  virtual bool ShowFilterBuilder(TmzCustomGridTableView* AView, TNotifyEvent AOnShow, TNotifyEvent AOnApply) = 0;
  // Whether one of AView's filter dropdowns (an item's or the filter box's recent filters) is open.
  // The view keeps the keyboard focus meanwhile, so its controller hands the keys typed in it to the
  // dropdown (below) instead of handling them.
  virtual bool FilterDropDownShown(const TmzCustomGridTableView* /*AView*/) const { return false; }
  // A key typed while the dropdown is open; true when the dropdown used it.
  virtual bool FilterDropDownKeyDown(TmzCustomGridTableView* /*AView*/, std::uint16_t /*AKey*/,
                                     TShiftState /*AShift*/) {
    return false;
  }
  virtual bool FilterDropDownKeyPress(TmzCustomGridTableView* /*AView*/, char16_t /*AKey*/) { return false; }
  // Opens the view's recent filters under AScreenRect (the filter box's text and drop-down button,
  // screen coordinates); a press while they are open closes them. Nothing without an override.
  virtual void DropDownRecentFilters(TmzCustomGridTableView* /*AView*/, const TRect& /*AScreenRect*/) {}
};

// Not owned; null until the filter layer registers.
ImzGridFilterUI* mzGridFilterUI();
void mzSetGridFilterUI(ImzGridFilterUI* AValue);
