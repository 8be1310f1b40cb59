#pragma once
// The filtering settings of a record view: the item dropdowns (recent values, width, visible
// entries), the view's recent filters, and the filter box settings. The card view publishes the item
// settings under its row names (mzGridCardViewOptions.h).
//
// Flow: AddCurrentFilterToRecent copies the view's criteria into the recent filters and rebuilds the
// entries worth showing (those that differ from the current filter); with MRUItemsList on, the
// filter box gains or loses its recent-filters button when that number changes from or to zero, so
// the view is told of a size change then.
#include <memory>
#include <string>

#include "grid/table/mzGridTableOptions.h"
#include "grid/table/mzMRUItems.h"

class TmzCustomGridTableItem;
class TmzCustomGridTableView;

enum TmzGridFilterPosition { fpTop, fpBottom };
enum TmzGridFilterVisible { fvNever, fvNonEmpty, fvAlways };

class TmzGridFilterBox : public TmzCustomGridTableOptions {
public:
  using TmzCustomGridTableOptions::TmzCustomGridTableOptions;
  void Assign(const TPersistent& ASource) override;

  bool CustomizeDialog() const { return FCustomizeDialog; }
  void SetCustomizeDialog(bool AValue) { SetOption(FCustomizeDialog, AValue, chLayout); }
  // Negative values become 0.
  int MRUItemsListDropDownCount() const { return FMRUItemsListDropDownCount; }
  void SetMRUItemsListDropDownCount(int AValue) {
    SetOption(FMRUItemsListDropDownCount, AValue < 0 ? 0 : AValue, chProperty);
  }
  TmzGridFilterPosition Position() const { return FPosition; }
  void SetPosition(TmzGridFilterPosition AValue) { SetOption(FPosition, AValue, chLayout); }
  TmzGridFilterVisible Visible() const { return FVisible; }
  void SetVisible(TmzGridFilterVisible AValue) { SetOption(FVisible, AValue, chSize); }

private:
  bool FCustomizeDialog = true;
  int FMRUItemsListDropDownCount = 0;
  TmzGridFilterPosition FPosition = fpBottom;
  TmzGridFilterVisible FVisible = fvNonEmpty;
};

class TmzCustomGridTableFiltering : public TmzCustomGridTableOptions {
public:
  // AFilterBox: the view's filter box settings, which the legacy names are read into (not owned;
  // may be null).
  TmzCustomGridTableFiltering(TmzCustomGridView* AGridView, TmzGridFilterBox* AFilterBox);
  ~TmzCustomGridTableFiltering() override;
  // Creates the recent filters through CreateMRUItems.
  void AfterConstruction() override;
  // The six values, through their setters.
  void Assign(const TPersistent& ASource) override;

  bool ItemMRUItemsList() const { return FItemMRUItemsList; }
  void SetItemMRUItemsList(bool AValue) { SetOption(FItemMRUItemsList, AValue, chProperty); }
  // Negative values become 0; also the maximum of every item's recent values.
  int ItemMRUItemsListCount() const { return FItemMRUItemsListCount; }
  void SetItemMRUItemsListCount(int AValue);
  // 0: as wide as the texts need. Negative values become 0.
  int ItemPopupDropDownWidth() const { return FItemPopupDropDownWidth; }
  void SetItemPopupDropDownWidth(int AValue) {
    SetOption(FItemPopupDropDownWidth, AValue < 0 ? 0 : AValue, chProperty);
  }
  int ItemPopupMaxDropDownItemCount() const { return FItemPopupMaxDropDownItemCount; }
  void SetItemPopupMaxDropDownItemCount(int AValue) {
    SetOption(FItemPopupMaxDropDownItemCount, AValue < 0 ? 0 : AValue, chProperty);
  }
  // Switching it reports a size change: the filter box gains or loses its recent-filters button.
  bool MRUItemsList() const { return FMRUItemsList; }
  void SetMRUItemsList(bool AValue) { SetOption(FMRUItemsList, AValue, chSize); }
  // n > 0 keeps n + 1 recent filters (the current one is never shown); 0 keeps any number.
  int MRUItemsListCount() const { return FMRUItemsListCount; }
  void SetMRUItemsListCount(int AValue);

  // Owned.
  TmzGridFilterMRUItems& MRUItems() const { return *FMRUItems; }
  TmzGridFilterBox* FilterBox() const { return FFilterBox; }

  // A copy of the view's criteria joins the recent filters (not when they are empty); then the
  // visible entries are rebuilt.
  void AddCurrentFilterToRecent();
  // Rebuilds the visible recent filters against the view's criteria (the view calls it when its
  // filter changed).
  void UpdateVisibleMRUItems();

  // The item's filter through the custom filter dialog; the filter builder instead when there is no
  // item or the filter is too complex for the dialog. A handler of the view's OnFilterDialogShow or
  // OnFilterCustomization that sets ADone takes over. Accepting makes the filter active and adds it
  // to the recent filters.
  void CustomizeItemFilter(TmzCustomGridTableItem* AItem);
  // What the custom dialog cannot show: a root junction other than And, or a root entry that is
  // neither one comparison (equal to not like) nor a list of two comparisons joined by And or Or on
  // one item, or an item in more than one root entry.
  static bool IsFilterTooComplex(const TmzFilterCriteria& ACriteria);

  // Reads a setting of a stored view under its former name: "CustomizeDialog",
  // "MRUItemsListDropDownCount", "Position" and "Visible" go to the filter box, "DropDownWidth" and
  // "MaxDropDownCount" to the item dropdown. False for any other name or a value that does not read.
  bool ReadLegacyProperty(const std::string& AName, const std::string& AValue);

protected:
  // The class hook of the recent filters.
  virtual std::unique_ptr<TmzGridFilterMRUItems> CreateMRUItems();

private:
  TmzCustomGridTableView* TableView() const;

  bool FItemMRUItemsList = true;
  int FItemMRUItemsListCount = 5;
  int FItemPopupDropDownWidth = 0;
  int FItemPopupMaxDropDownItemCount = 15;
  bool FMRUItemsList = true;
  int FMRUItemsListCount = 10;
  std::unique_ptr<TmzGridFilterMRUItems> FMRUItems;
  TmzGridFilterBox* FFilterBox;
};
