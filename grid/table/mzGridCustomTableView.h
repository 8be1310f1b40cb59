#pragma once
// The base of record views: a list of items over a data controller, the record objects of the view
// data, the record view options and the content styles.
//
// Flow: items join with AddItem (which makes their field in the data controller and their data
// binding) and leave with RemoveItem. The data controller reports every change through
// DataControllerNotification: a data or layout change recreates the records and posts a size
// change, a record change repaints the record, a focus change posts a focused-record change.
//
// Example:
//   auto* row = TComponent::Create<TmzCustomGridTableItem>(form);
//   view->AddItem(row);                  // Index 0, ID 0, Visible
//   view->ViewData().GetRecordByIndex(0) // made on first access
#include <cstdint>
#include <memory>
#include <vector>

#include "data/mzDataController.h"
#include "grid/framework/mzGridCustomView.h"
#include "grid/table/mzGridRecords.h"
#include "grid/table/mzGridTableItems.h"
#include "grid/table/mzGridTableOptions.h"
#include "grid/table/mzGridTableViewStyles.h"

class TmzCustomEdit;
class TmzCustomGridTableController;
class TmzCustomGridTableView;
class TmzCustomGridTableFiltering;
class TmzUpdateControlInfo;

using TmzGridCanFocusRecordEvent = TEvent<TmzCustomGridRecord* /*ARecord*/, bool& /*AAllow*/>;
using TmzGridFocusedRecordChangedEvent =
    TEvent<TmzCustomGridRecord* /*APrevFocusedRecord*/, TmzCustomGridRecord* /*AFocusedRecord*/,
           bool /*ANewItemRecordFocusingChanged*/>;
using TmzGridCellClickEvent = TEvent<TmzGridTableDataCellViewInfo* /*ACellViewInfo*/, TMouseButton /*AButton*/,
                                     TShiftState /*AShift*/, bool& /*AHandled*/>;
using TmzGridEditingEvent = TEvent<TmzCustomGridTableItem* /*AItem*/, bool& /*AAllow*/>;
using TmzGridInitEditEvent = TEvent<TmzCustomGridTableItem* /*AItem*/, TmzCustomEdit* /*AEdit*/>;
using TmzGridEditKeyEvent = TEvent<TmzCustomGridTableItem* /*AItem*/, TmzCustomEdit* /*AEdit*/,
                                   std::uint16_t& /*AKey*/, TShiftState /*AShift*/>;
using TmzGridEditKeyPressEvent =
    TEvent<TmzCustomGridTableItem* /*AItem*/, TmzCustomEdit* /*AEdit*/, char16_t& /*AKey*/>;
using TmzGridEditChangeEvent = TEvent<TmzCustomGridTableItem* /*AItem*/>;
using TmzGridGetCellHeightEvent = TEvent<TmzCustomGridRecord* /*ARecord*/, TmzCustomGridTableItem* /*AItem*/,
                                         TmzGridTableDataCellViewInfo* /*ACell*/, int& /*AHeight*/>;

// --- Data controllers of record views ------------------------------------------------------------

// What the grid adds to a data controller: the view is the owner and hears every notification; an
// item's texts and sort mode come from the item. TBase: the unbound or the dataset controller.
template <class TBase>
class TmzGridDataControllerOf : public TBase, public ImzGridDataController {
public:
  explicit TmzGridDataControllerOf(TComponent* AOwner) : TBase(AOwner) {}

  TmzCustomGridTableView* GridView() const;
  // The item's ID; -1 for anything that is not an item of the view.
  int GetItemID(const TObject* AItem) const;

  void UpdateControl(TmzUpdateControlInfo& AInfo) override;
  std::string GetDisplayText(int ARecordIndex, int AItemIndex) override;
  // The item's caption as the view shows it (filter texts, the filter box).
  std::string GetFilterItemCaption(int AItemIndex) override;
  bool ItemSortsByDisplayText(TObject* AItem, bool ADefault) override;
  bool CanFocusRecord(int ARecordIndex) override;
  // Refilters, then tells the view (FilterChanged of the view).
  void FilterChanged() override;

  std::unique_ptr<TmzGridItemDataBinding> CreateItemDataBinding(TmzCustomGridTableItem* AItem) override;
  std::unique_ptr<TmzCustomEditDefaultValuesProvider> CreateDefaultValuesProvider(
      TmzGridItemDataBinding* ABinding) override;
};

// The unbound data controller of record views.
class TmzGridDataController : public TmzGridDataControllerOf<TmzDataController> {
public:
  using TmzGridDataControllerOf::TmzGridDataControllerOf;
};

// --- The view ------------------------------------------------------------------------------------

class TmzCustomGridTableView : public TmzCustomGridView {
public:
  explicit TmzCustomGridTableView(TComponent* AOwner);
  TmzCustomGridTableView(TComponent* AOwner, TmzControl* AControl);
  ~TmzCustomGridTableView() override;
  void AfterConstruction() override;

  // --- Parts, as their record-view classes
  TmzCustomGridTableController& Controller() const;
  TmzCustomGridTableViewData& ViewData() const;
  TmzCustomGridTableOptionsBehavior& OptionsBehavior() const;
  TmzCustomGridTableOptionsData& OptionsData() const;
  TmzCustomGridTableOptionsSelection& OptionsSelection() const;
  TmzCustomGridTableOptionsView& OptionsView() const;
  TmzCustomGridTableOptionsCustomize& OptionsCustomize() const { return *FOptionsCustomize; }
  TmzCustomGridTableViewStyles& Styles() const;
  TmzCustomGridTableBackgroundBitmaps& BackgroundBitmaps() const;
  // The filtering settings of views that filter through their items (not owned here); null in the base.
  virtual TmzCustomGridTableFiltering* TableFiltering() const { return nullptr; }

  // --- Filter customization: a handler that sets ADone takes over from the dialog.
  TEvent<TmzCustomGridTableItem* /*AItem*/, bool& /*ADone*/> OnFilterDialogShow;
  TEvent<bool& /*ADone*/> OnFilterCustomization;
  // The filter builder's OnShow.
  TNotifyEvent OnFilterControlDialogShow;

  // --- Items (not owned: the form owns them)
  int ItemCount() const { return int(FItems.size()); }
  TmzCustomGridTableItem* Items(int AIndex) const { return FItems.at(size_t(AIndex)); }
  int VisibleItemCount() const { return int(FVisibleItems.size()); }
  TmzCustomGridTableItem* VisibleItems(int AIndex) const { return FVisibleItems.at(size_t(AIndex)); }
  // Null when no item has AID.
  TmzCustomGridTableItem* FindItemByID(int AID) const;
  // A new item of the view's item class, owned by the view's owner, added to the view.
  TmzCustomGridTableItem* CreateItem();
  void AddItem(TmzCustomGridTableItem* AItem);
  void RemoveItem(TmzCustomGridTableItem* AItem);
  // ANewIndex is clamped to 0 .. ItemCount-1.
  void MoveItem(TmzCustomGridTableItem* AItem, int ANewIndex);
  virtual void ItemVisibilityChanged(TmzCustomGridTableItem* AItem, bool AVisible);
  void RefreshVisibleItems();
  // The data controller's grid interface, or null.
  ImzGridDataController* GridDataController() const;

  // --- Records
  virtual bool CanFocusRecord(TmzCustomGridRecord* ARecord);
  // The record is drawn selected: Selected and (the view focused or MultiSelect), or the drop target.
  bool ShowsRecordSelected(TmzCustomGridRecord* ARecord) const;
  // The grid control holds the input focus, or ARecord is the drop target.
  bool SelectionIsActive(TmzCustomGridRecord* ARecord) const;
  // Whether the cell of AItem in ARecord is drawn selected (ACell: its selectability, when given).
  bool DrawsSelected(TmzCustomGridRecord* ARecord, TmzCustomGridTableItem* AItem,
                     TmzGridTableDataCellViewInfo* ACell = nullptr) const;
  // The grid control holds the input focus.
  bool ControlHasFocus() const;
  // The control's look-and-feel painter (the standard one without a control).
  TmzLookAndFeelPainterClass LookAndFeelPainter() const;
  // The size of the view depends on record data (base: no).
  virtual bool SizeDependsOnData() const { return false; }

  // --- Reactions to the data controller
  void DataControllerNotification(TmzUpdateControlInfo& AInfo);
  void DataChanged() override;
  virtual void RecordChanged(int ARecordIndex);
  virtual void FocusedRecordChanged(int APrevFocusedRecordIndex, int AFocusedRecordIndex,
                                    bool ANewItemRecordFocusingChanged);
  virtual void SelectionChanged();
  // The filter criteria changed: the recent filters worth offering are rebuilt and the filter box
  // laid out again.
  virtual void FilterChanged();
  // Recalculates and repaints the cells of a shown record (of one item when AItem is given).
  void RunRecordChange(TmzCustomGridRecord* ARecord, int ARecordIndex, TmzCustomGridTableItem* AItem) override;
  // Repaints both records and raises OnFocusedRecordChanged.
  void RunFocusedRecordChange(int APrevFocusedRecordIndex, int AFocusedRecordIndex,
                              bool ANewItemRecordFocusingChanged) override;

  // --- Events
  TmzGridCanFocusRecordEvent OnCanFocusRecord;
  TmzGridTableDataCellCustomDrawEvent OnCustomDrawCell;
  TmzGridGetCellHeightEvent OnGetCellHeight;
  TmzGridFocusedRecordChangedEvent OnFocusedRecordChanged;
  TmzGridEditingEvent OnEditing;
  // The in-place editor of the item is about to start (placed, holding the value).
  TmzGridInitEditEvent OnInitEdit;
  // Keys reaching the open in-place editor, before the editor handles them.
  TmzGridEditKeyEvent OnEditKeyDown;
  TmzGridEditKeyPressEvent OnEditKeyPress;
  TmzGridEditKeyEvent OnEditKeyUp;
  // The open editor's text (OnEditChanged) or value (OnEditValueChanged) changed.
  TmzGridEditChangeEvent OnEditChanged;
  TmzGridEditChangeEvent OnEditValueChanged;
  TmzGridCellClickEvent OnCellClick;
  TmzGridCellClickEvent OnCellDblClick;

protected:
  // Class hooks.
  std::unique_ptr<TmzCustomGridController> CreateController() override;
  std::unique_ptr<TmzCustomDataController> CreateDataController() override;
  std::unique_ptr<TmzCustomGridViewData> CreateViewData() override;
  std::unique_ptr<TmzCustomGridOptionsBehavior> CreateOptionsBehavior() override;
  std::unique_ptr<TmzCustomGridOptions> CreateOptionsData() override;
  std::unique_ptr<TmzCustomGridOptions> CreateOptionsSelection() override;
  std::unique_ptr<TmzCustomGridOptions> CreateOptionsView() override;
  std::unique_ptr<TmzCustomGridStyles> CreateStyles() override;
  // The data controller reports through UpdateControl (TmzGridDataControllerOf), not a callback.
  void BindDataChanged() override {}
  std::unique_ptr<TmzCustomGridBackgroundBitmaps> CreateBackgroundBitmaps() override;
  virtual std::unique_ptr<TmzCustomGridTableOptionsCustomize> CreateOptionsCustomize();
  // The item class hook: a new item owned by AOwner.
  virtual TmzCustomGridTableItem* CreateItemInstance(TComponent* AOwner);

private:
  void RenumberItems();

  std::vector<TmzCustomGridTableItem*> FItems;         // not owned
  std::vector<TmzCustomGridTableItem*> FVisibleItems;  // not owned
  std::vector<bool> FUsedIDs;
  std::unique_ptr<TmzCustomGridTableOptionsCustomize> FOptionsCustomize;
};
