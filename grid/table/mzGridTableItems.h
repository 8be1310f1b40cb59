#pragma once
// Table items: one value of every record, tied to a caption, editor properties, options and styles.
// A card view's rows and a table view's columns derive from TmzCustomGridTableItem.
//
// Flow: an item joins a view through TmzCustomGridTableView::AddItem, which gives it an ID, an Index
// (also its item index in the data controller) and a data binding made by the view's data controller.
// Editor properties resolve in EffectiveProperties (own properties, else the repository item's, else
// the default editor of the binding); every setter reports a change kind through Changed, which the
// view turns into a posted layout or size change.
#include <memory>
#include <string>
#include <vector>

#include "core/mzClasses.h"
#include "data/mzDataControllerTypes.h"
#include "data/mzValueTypes.h"
#include "editors/mzContainerStyle.h"
#include "editors/mzEdit.h"
#include "editors/mzEditProperties.h"
#include "editors/mzEditRegisteredItems.h"
#include "editors/mzEditRepository.h"
#include "grid/framework/mzGridCustomView.h"
#include "grid/framework/mzGridOptions.h"
#include "grid/table/mzGridTableViewStyles.h"
#include "grid/table/mzMRUItems.h"
#include "styles/mzStyle.h"

class TmzCanvas;
class TmzCustomDataController;
class TmzFilterCriteriaItemList;
class TmzFilterValueList;
class TmzCustomEditViewData;
class TmzCustomGridRecord;
class TmzCustomGridTableItem;
class TmzCustomGridTableView;
class TmzGridTableDataCellViewInfo;

enum TmzGridItemShowEditButtons { isebDefault, isebNever, isebAlways };
enum TmzGridItemSortByDisplayText { isbtDefault, isbtOn, isbtOff };

// Sender: the item.
using TmzGridGetDataTextEvent = TEvent<int /*ARecordIndex*/, std::string& /*AText*/>;
using TmzGridGetDisplayTextEvent = TEvent<TmzCustomGridRecord* /*ARecord*/, std::string& /*AText*/>;
using TmzGridGetPropertiesEvent =
    TEvent<TmzCustomGridRecord* /*ARecord*/, TmzCustomEditProperties*& /*AProperties*/>;
// Sender: the item. The list of the item's filter dropdown, to change after it was loaded.
using TmzGridGetFilterValuesEvent = TEvent<TmzFilterValueList* /*AValueList*/>;
using TmzGridGetFilterDisplayTextEvent = TEvent<const TVariant& /*AValue*/, std::string& /*ADisplayText*/>;
// A user-added dropdown entry was chosen.
using TmzGridUserFilteringEvent = TEvent<const TVariant& /*AValue*/, const std::string& /*ADisplayText*/>;
// Sender: the view.
using TmzGridTableDataCellCustomDrawEvent =
    TEvent<TmzCanvas& /*ACanvas*/, TmzGridTableDataCellViewInfo* /*AViewInfo*/, bool& /*ADone*/>;

// --- Options -------------------------------------------------------------------------------------

// Holds the item and forwards every change to the item's Changed.
class TmzCustomGridTableItemCustomOptions : public TPersistent {
public:
  explicit TmzCustomGridTableItemCustomOptions(TmzCustomGridTableItem* AItem) : FItem(AItem) {}
  TmzCustomGridTableItem* Item() const { return FItem; }
  void Assign(const TPersistent& ASource) override;

protected:
  void Changed(TmzGridChangeKind AKind);
  // Stores AValue in AField; false (and nothing stored) when it is unchanged.
  template <class T>
  static bool Store(T& AField, const T& AValue) {
    if (AField == AValue) return false;
    AField = AValue;
    return true;
  }

private:
  TmzCustomGridTableItem* FItem;
};

class TmzCustomGridTableItemOptions : public TmzCustomGridTableItemCustomOptions {
public:
  using TmzCustomGridTableItemCustomOptions::TmzCustomGridTableItemCustomOptions;
  void Assign(const TPersistent& ASource) override;

  // Switching it off closes the item's editor.
  bool Editing() const { return FEditing; }
  void SetEditing(bool AValue);
  // Switching it off drops the item's conditions from the view's filter.
  bool Filtering() const { return FFiltering; }
  void SetFiltering(bool AValue);
  bool FilteringMRUItemsList() const { return FFilteringMRUItemsList; }
  void SetFilteringMRUItemsList(bool AValue) {
    if (Store(FFilteringMRUItemsList, AValue)) Changed(chProperty);
  }
  // Switching it off moves the focus off the item.
  bool Focusing() const { return FFocusing; }
  void SetFocusing(bool AValue);
  bool Grouping() const { return FGrouping; }
  void SetGrouping(bool AValue) {
    if (Store(FGrouping, AValue)) Changed(chProperty);
  }
  // Switching it off cancels an incremental search on the item.
  bool IncSearch() const { return FIncSearch; }
  void SetIncSearch(bool AValue);
  bool Moving() const { return FMoving; }
  void SetMoving(bool AValue) {
    if (Store(FMoving, AValue)) Changed(chProperty);
  }
  TmzGridItemShowEditButtons ShowEditButtons() const { return FShowEditButtons; }
  void SetShowEditButtons(TmzGridItemShowEditButtons AValue) {
    if (Store(FShowEditButtons, AValue)) Changed(chSize);
  }
  TmzGridItemSortByDisplayText SortByDisplayText() const { return FSortByDisplayText; }
  void SetSortByDisplayText(TmzGridItemSortByDisplayText AValue) {
    if (Store(FSortByDisplayText, AValue)) Changed(chProperty);
  }
  bool Sorting() const { return FSorting; }
  void SetSorting(bool AValue) {
    if (Store(FSorting, AValue)) Changed(chProperty);
  }

private:
  bool FEditing = true;
  bool FFiltering = true;
  bool FFilteringMRUItemsList = true;
  bool FFocusing = true;
  bool FGrouping = true;
  bool FIncSearch = true;
  bool FMoving = true;
  TmzGridItemShowEditButtons FShowEditButtons = isebDefault;
  TmzGridItemSortByDisplayText FSortByDisplayText = isbtDefault;
  bool FSorting = true;
};

// --- Styles --------------------------------------------------------------------------------------

class TmzCustomGridTableItemStyles : public TmzCustomGridStyles {
public:
  static constexpr int isContent = 0;

  explicit TmzCustomGridTableItemStyles(TmzCustomGridTableItem* AItem);
  TmzCustomGridTableItem* Item() const { return FItem; }

  TmzCustomStyle* Content() const { return GetSlotStyle(isContent); }
  void SetContent(TmzCustomStyle* AValue) { SetSlotStyle(isContent, AValue); }
  std::span<const TmzStyleSlotProperty> SlotProperties() const override;
  // The item's content parameters for ARecord (may be null): the event's style, then Content, then
  // the view's content parameters for the record and item.
  void GetContentParams(TmzCustomGridRecord* ARecord, TmzPaintParams& AParams) const;

  TmzGridGetCellStyleEvent OnGetContentStyle;

protected:
  // Content's defaults are the view's content parameters; other slots use the view-level defaults.
  void GetDefaultParams(int AIndex, const void* AData, TmzPaintParams& AParams) const override;
  // A slot change is a size change of the item.
  void SlotChanged(int AIndex) override;

private:
  TmzCustomGridTableItem* FItem;
};

// --- Data binding --------------------------------------------------------------------------------

// The bridge from an item to its field in the data controller. Made by the view's data controller
// (ImzGridDataController::CreateItemDataBinding) when the item joins a view; owned by the item.
class TmzGridItemDataBinding : public TPersistent {
public:
  explicit TmzGridItemDataBinding(TmzCustomGridTableItem* AItem);
  ~TmzGridItemDataBinding() override;
  // Creates the defaults provider through the data controller.
  void AfterConstruction() override;
  void Assign(const TPersistent& ASource) override;

  TmzCustomGridTableItem* Item() const { return FItem; }
  TmzCustomDataController* DataController() const;
  // Any object the binding keeps for its user; owned. Replacing it reports a property change.
  TObject* Data() const { return FData.get(); }
  void SetData(std::unique_ptr<TObject> AValue);
  // Owned; null when the data controller names no provider class.
  TmzCustomEditDefaultValuesProvider* DefaultValuesProvider() const { return FDefaultValuesProvider.get(); }

  // The caption of the item's value type class in the data controller; empty when none.
  std::string ValueType() const;
  // Looks the caption up among the registered value types; an unknown caption sets nothing.
  void SetValueType(const std::string& AValue);
  TmzValueTypeClass ValueTypeClass() const;
  void SetValueTypeClass(TmzValueTypeClass AValue);

  virtual TmzValueTypeClass DefaultValueTypeClass() const;
  virtual std::string DefaultCaption() const { return {}; }
  // The registered default editor for the item's value type class; null when none.
  virtual TmzEditRepositoryItem* DefaultRepositoryItem() const;
  // The natural width; never below the item's MinWidth when AWithMinWidth.
  virtual int DefaultWidth(bool AWithMinWidth = true) const;
  virtual void InitDefaultValuesProvider(TmzCustomEditDefaultValuesProvider* /*AProvider*/) {}

  // The item's recently chosen filter values; its maximum follows the view's item recent values count.
  TmzGridFilterMRUValueItems& FilterMRUValueItems() { return FFilterMRUValueItems; }
  // Adds a condition on the item to the view's filter (AParent null: the root). An empty
  // ADisplayText becomes the value's text; the item's OnGetFilterDisplayText may change it. With
  // AReplace the item's conditions are removed first.
  void AddItemFilter(TmzFilterCriteriaItemList* AParent, TmzFilterOperatorCode AOperatorCode, bool AReplace,
                     const std::string& ADisplayText, const TVariant& AValue);
  // Removes the item's conditions from the view's filter.
  void ClearItemFilter();

private:
  TmzCustomGridTableItem* FItem;
  TmzGridFilterMRUValueItems FFilterMRUValueItems;
  std::unique_ptr<TObject> FData;
  std::unique_ptr<TmzCustomEditDefaultValuesProvider> FDefaultValuesProvider;
};

// Implemented by the data controllers of grid views: they name the binding and defaults provider
// classes of their items (as factories).
class ImzGridDataController {
public:
  virtual ~ImzGridDataController() = default;
  virtual std::unique_ptr<TmzGridItemDataBinding> CreateItemDataBinding(TmzCustomGridTableItem* AItem) = 0;
  // Null: the items get no defaults provider.
  virtual std::unique_ptr<TmzCustomEditDefaultValuesProvider> CreateDefaultValuesProvider(
      TmzGridItemDataBinding* ABinding) = 0;
};

// --- Item ----------------------------------------------------------------------------------------

class TmzCustomGridTableItem : public TmzComponent, public ImzRepositoryItemListener {
public:
  static constexpr int DefaultMinWidth = 20;

  explicit TmzCustomGridTableItem(TComponent* AOwner);
  ~TmzCustomGridTableItem() override;
  // Creates options and styles through the class hooks and the shared edit style.
  void AfterConstruction() override;

  TmzCustomGridTableView* GridView() const { return FGridView; }
  // Null until the item joins a view.
  TmzGridItemDataBinding* DataBinding() const { return FDataBinding.get(); }
  TmzCustomGridTableItemOptions& Options() const { return *FOptions; }
  TmzCustomGridTableItemStyles& Styles() const { return *FStyles; }

  // The assigned caption, else the binding's DefaultCaption.
  std::string Caption() const;
  void SetCaption(const std::string& AValue);
  bool IsCaptionAssigned() const { return FIsCaptionAssigned; }
  // Stored only when assigned and different from the default caption.
  bool IsCaptionStored() const;
  std::string DefaultCaption() const;

  bool Visible() const { return FVisible; }
  void SetVisible(bool AValue);
  bool Hidden() const { return FHidden; }
  void SetHidden(bool AValue);
  // Unique within the view; -1 outside a view.
  int ID() const { return FID; }
  // Position in the view's items (and item index in the data controller); -1 outside a view.
  int Index() const { return FIndex; }
  void SetIndex(int AValue);
  // Position among the visible items; -1 when hidden or outside a view.
  int VisibleIndex() const { return FVisibleIndex; }
  int MinWidth() const { return FMinWidth; }
  // A width raised to MinWidth.
  int CheckWidth(int AWidth) const { return AWidth < FMinWidth ? FMinWidth : AWidth; }

  // --- Editor properties
  // Not owned; cleared when the repository item goes away.
  TmzEditRepositoryItem* RepositoryItem() const { return FRepositoryItem; }
  void SetRepositoryItem(TmzEditRepositoryItem* AValue);
  // The class of the own properties, or null.
  TmzEditPropertiesClass PropertiesClass() const { return FPropertiesClass; }
  void SetPropertiesClass(TmzEditPropertiesClass AValue);
  // The class name of Properties, or empty; an unknown name gives none.
  std::string PropertiesClassName() const;
  void SetPropertiesClassName(const std::string& AValue);
  // The own properties (owned), or null.
  TmzCustomEditProperties* Properties() const { return FProperties.get(); }
  // Copies AValue's settings into the own properties (when there are any).
  void SetProperties(const TmzCustomEditProperties& AValue);
  // Resolved properties: own ones without a repository item, else the repository item's, else the
  // binding's default editor's; null when none.
  TmzCustomEditProperties* EffectiveProperties() const { return FEffectiveProperties; }
  // EffectiveProperties through OnGetProperties, with the item's defaults provider set.
  TmzCustomEditProperties* GetPropertiesFor(TmzCustomGridRecord* ARecord);
  TmzCustomEditProperties* GetPropertiesForEdit(TmzCustomGridRecord* ARecord);

  // --- Values and texts
  // The data controller's text for a record index, through OnGetDataText.
  std::string GetDataText(int ARecordIndex);
  // The text shown for a record: the effective properties' display text of its value, through
  // OnGetDisplayText.
  std::string GetDisplayText(TmzCustomGridRecord* ARecord);

  bool ShowsEditButtons(bool AIsFocusedRecord) const;
  bool SortsByDisplayText(bool ACheckEditor) const;
  int SortIndex() const;
  void SetSortIndex(int AValue);
  TmzDataSortOrder SortOrder() const;
  void SetSortOrder(TmzDataSortOrder AValue);

  // --- Capabilities
  virtual bool CanFocus(TmzCustomGridRecord* ARecord) const;
  bool CanEdit() const;
  bool CanFilter(bool AByUser) const;
  bool CanFilterMRU() const;
  bool CanGroup() const;
  bool CanSort() const;
  bool CanIncSearch() const;
  bool CanMove() const;
  // Whether the item may be edited in the current layout (base: always).
  virtual bool CanEditInLayout() const { return true; }

  // Forwarded to the view's Changed; nothing outside a view.
  void Changed(TmzGridChangeKind AKind);

  // --- Painting support
  // What the in-place editor keeps for the item between edits (owned here, filled by the editor).
  std::unique_ptr<TmzCustomEditData>& EditData() { return FEditData; }
  // One edit style per item, shared by all its cells; the cells fill it with their parameters.
  TmzEditStyle& EditStyle() const { return *FEditStyle; }
  // The item's view data for AProperties (one at a time; made anew for other properties).
  TmzCustomEditViewData& EditViewData(TmzCustomEditProperties& AProperties);
  // The binding's field was bound or changed: the default editor is resolved again.
  void DataBindingChanged() { PropertiesChanged(); }
  // The data cells showing this item register here, so they can forget the item when it dies.
  void AddCell(TmzGridTableDataCellViewInfo* ACell);
  void RemoveCell(TmzGridTableDataCellViewInfo* ACell);
  int CellCount() const { return int(FCells.size()); }

  // --- Events
  TmzGridTableDataCellCustomDrawEvent OnCustomDrawCell;
  TmzGridGetDataTextEvent OnGetDataText;
  TmzGridGetDisplayTextEvent OnGetDisplayText;
  TmzGridGetPropertiesEvent OnGetProperties;
  TmzGridGetPropertiesEvent OnGetPropertiesForEdit;
  TmzGridGetFilterValuesEvent OnGetFilterValues;
  TmzGridGetFilterDisplayTextEvent OnGetFilterDisplayText;
  TmzGridUserFilteringEvent OnUserFiltering;

protected:
  // Class hooks.
  virtual std::unique_ptr<TmzCustomGridTableItemOptions> CreateOptions();
  virtual std::unique_ptr<TmzCustomGridTableItemStyles> CreateStyles();

  // ImzRepositoryItemListener
  void RepositoryItemGone(TmzEditRepositoryItem* AItem) override;
  void ItemPropertiesChanged(TmzEditRepositoryItem* AItem) override;

  // A property change of the editor properties (own or shared).
  virtual void PropertiesChanged();
  // Caption change: a layout change while visible, else a property change.
  virtual void CaptionChanged();

private:
  friend class TmzCustomGridTableView;
  // Called by the view.
  void JoinView(TmzCustomGridTableView* AView, int AID);
  void LeaveView();
  void SetIndexField(int AValue) { FIndex = AValue; }
  void SetVisibleIndexField(int AValue) { FVisibleIndex = AValue; }
  void SetVisibleField(bool AValue) { FVisible = AValue; }

  void ResolveEffectiveProperties();
  void ListenToDefaultItem(TmzEditRepositoryItem* AItem);
  int ItemIndexInDataController() const { return FIndex; }

  std::string FCaption;
  bool FIsCaptionAssigned = false;
  std::vector<TmzGridTableDataCellViewInfo*> FCells;  // not owned
  std::unique_ptr<TmzCustomGridTableItemStyles> FStyles;
  std::unique_ptr<TmzGridItemDataBinding> FDataBinding;
  TmzCustomGridTableView* FGridView = nullptr;
  bool FHidden = false;
  int FID = -1;
  int FIndex = -1;
  TmzEditRepositoryItem* FDefaultRepositoryItem = nullptr;  // listened to, not owned
  int FMinWidth = DefaultMinWidth;
  std::unique_ptr<TmzCustomGridTableItemOptions> FOptions;
  TmzEditPropertiesClass FPropertiesClass = nullptr;
  std::unique_ptr<TmzCustomEditProperties> FProperties;
  TmzCustomEditProperties* FEffectiveProperties = nullptr;  // not owned
  TmzEditRepositoryItem* FRepositoryItem = nullptr;         // not owned
  bool FVisible = true;
  int FVisibleIndex = -1;
  std::unique_ptr<TmzCustomEditData> FEditData;
  std::unique_ptr<TmzEditStyle> FEditStyle;
  std::unique_ptr<TmzCustomEditViewData> FEditViewData;
};
