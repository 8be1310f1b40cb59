/*
 * Implements the items of a grid view together with their options, styles and link to the data
 * controller. Values, sorting and filter conditions live in the data controller and are reached
 * through the item's view and index, so calls that need them do nothing or return a neutral result
 * while the item has no view. The editor properties in effect are kept as one resolved pointer,
 * recomputed whenever one of their sources changes, and texts, capabilities and cached view data
 * depend on it. Setters store first, then undo whatever the new value no longer allows, then
 * report a change kind to the view. AfterConstruction has to run before an item is used, because
 * it creates the options and styles that are dereferenced without a check.
 */
#include "grid/table/mzGridTableItems.h"

#include <algorithm>

#include "data/mzDataController.h"
#include "data/mzFilterCriteria.h"
#include "editors/mzEditViewData.h"
#include "grid/framework/mzGridCustomizationForm.h"
#include "grid/table/mzGridCustomTableView.h"
#include "grid/table/mzGridEditingController.h"
#include "grid/table/mzGridRecords.h"
#include "grid/table/mzGridTableController.h"
#include "grid/table/mzGridTableFiltering.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/UpdateLock.h"

// --- Options -------------------------------------------------------------------------------------

void TmzCustomGridTableItemCustomOptions::Assign(const TPersistent& ASource) {
  // Nothing is copied at this level: a source of this family is accepted silently, and another
  // type is passed to the base class.
  if (!dynamic_cast<const TmzCustomGridTableItemCustomOptions*>(&ASource)) TPersistent::Assign(ASource);
}

void TmzCustomGridTableItemCustomOptions::Changed(TmzGridChangeKind AKind) { FItem->Changed(AKind); }

void TmzCustomGridTableItemOptions::Assign(const TPersistent& ASource) {
  // Copying goes through the setters rather than the fields, so an option that gets switched off
  // here also closes the editor, drops filter conditions, moves the focus or cancels the search,
  // and equal values report nothing.
  auto* source = dynamic_cast<const TmzCustomGridTableItemOptions*>(&ASource);
  if (!source) return TmzCustomGridTableItemCustomOptions::Assign(ASource);
  SetEditing(source->Editing());
  SetFiltering(source->Filtering());
  SetFilteringMRUItemsList(source->FilteringMRUItemsList());
  SetFocusing(source->Focusing());
  SetGrouping(source->Grouping());
  SetIncSearch(source->IncSearch());
  SetMoving(source->Moving());
  SetShowEditButtons(source->ShowEditButtons());
  SetSortByDisplayText(source->SortByDisplayText());
  SetSorting(source->Sorting());
}

void TmzCustomGridTableItemOptions::SetEditing(bool AValue) {
  if (!Store(FEditing, AValue)) return;
  TmzCustomGridTableView* view = Item()->GridView();
  // The controller is shared by all items of the view, so the editor is hidden only if it belongs
  // to this item; an edit in another item goes on.
  if (!AValue && view && view->Controller().EditingController().EditingItem() == Item())
    view->Controller().EditingController().HideEdit(false);
  Changed(chProperty);
}

void TmzCustomGridTableItemOptions::SetFiltering(bool AValue) {
  if (!Store(FFiltering, AValue)) return;
  TmzCustomGridTableView* view = Item()->GridView();
  // Conditions left in the filter would keep restricting the records although the item no longer
  // offers filtering. Switching the option on again does not bring them back.
  if (!AValue && view) view->DataController()->Filter().RemoveCriteriaBySubject(Item());
  Changed(chLayout);
}

void TmzCustomGridTableItemOptions::SetFocusing(bool AValue) {
  if (!Store(FFocusing, AValue)) return;
  TmzCustomGridTableView* view = Item()->GridView();
  // The field is already false at this point, so CanFocus refuses this item while the controller
  // reacts to the lost focus.
  if (!AValue && view) view->Controller().ItemFocusingLost(Item());
  Changed(chProperty);
}

void TmzCustomGridTableItemOptions::SetIncSearch(bool AValue) {
  if (!Store(FIncSearch, AValue)) return;
  TmzCustomGridTableView* view = Item()->GridView();
  // A search running on another item is left alone.
  if (!AValue && view && view->Controller().IncSearchingItem() == Item()) view->Controller().CancelIncSearching();
  Changed(chProperty);
}

// --- Styles --------------------------------------------------------------------------------------

TmzCustomGridTableItemStyles::TmzCustomGridTableItemStyles(TmzCustomGridTableItem* AItem)
    : TmzCustomGridStyles(nullptr), FItem(AItem) {}

std::span<const TmzStyleSlotProperty> TmzCustomGridTableItemStyles::SlotProperties() const {
  // Static storage is required: the returned span only points at the array, and a local one would
  // be gone after the return.
  static constexpr TmzStyleSlotProperty properties[] = {{"Content", isContent}};
  return properties;
}

void TmzCustomGridTableItemStyles::SlotChanged(int) { FItem->Changed(chSize); }

void TmzCustomGridTableItemStyles::GetContentParams(TmzCustomGridRecord* ARecord, TmzPaintParams& AParams) const {
  TmzCustomStyle* style = nullptr;
  // The event needs a record, so for a null record, or when no handler sets a style, the style
  // stays null and the lookup goes on with the Content slot and the defaults.
  if (ARecord && OnGetContentStyle) CallEvent(OnGetContentStyle, FItem->GridView(), ARecord, FItem, style);
  GetParams(isContent, ARecord, style, AParams);
}

// The content slot skips the grid-level defaults: the basic TmzStyles values are filled in first,
// then the view's content parameters for this record and item are applied to them. AData is the
// record that GetContentParams passed to GetParams, turned back into a record here. An item
// without a view has only the grid-level defaults to use.
void TmzCustomGridTableItemStyles::GetDefaultParams(int AIndex, const void* AData, TmzPaintParams& AParams) const {
  TmzCustomGridTableView* view = FItem->GridView();
  if (AIndex == isContent && view) {
    TmzStyles::GetDefaultParams(AIndex, AData, AParams);
    view->Styles().GetContentParams(GridRecordOfStyleData(AData), FItem, AParams);
    return;
  }
  if (view)
    view->Styles().GetBaseDefaultParams(AIndex, AData, AParams);
  else
    TmzCustomGridStyles::GetDefaultParams(AIndex, AData, AParams);
}

// --- Data binding --------------------------------------------------------------------------------

TmzGridItemDataBinding::TmzGridItemDataBinding(TmzCustomGridTableItem* AItem) : FItem(AItem) {}

TmzGridItemDataBinding::~TmzGridItemDataBinding() = default;

// The item's view must already be set when this runs, otherwise the binding gets no defaults
// provider and the recent values list keeps its initial maximum. JoinView therefore stores the
// view before it asks for a binding.
void TmzGridItemDataBinding::AfterConstruction() {
  TPersistent::AfterConstruction();
  if (ImzGridDataController* controller = FItem->GridView() ? FItem->GridView()->GridDataController() : nullptr)
    FDefaultValuesProvider = controller->CreateDefaultValuesProvider(this);
  // InitDefaultValuesProvider is virtual; called from the constructor it would not reach the
  // override of a derived binding.
  if (FDefaultValuesProvider) InitDefaultValuesProvider(FDefaultValuesProvider.get());
  if (TmzCustomGridTableFiltering* filtering = FItem->GridView() ? FItem->GridView()->TableFiltering() : nullptr)
    FFilterMRUValueItems.SetMaxCount(filtering->ItemMRUItemsListCount());
}

// Only the value type is taken over. The attached data object, the defaults provider and the
// recent filter values stay those of this binding.
void TmzGridItemDataBinding::Assign(const TPersistent& ASource) {
  auto* source = dynamic_cast<const TmzGridItemDataBinding*>(&ASource);
  if (!source) return TPersistent::Assign(ASource);
  SetValueTypeClass(source->ValueTypeClass());
}

void TmzGridItemDataBinding::AddItemFilter(TmzFilterCriteriaItemList* AParent, TmzFilterOperatorCode AOperatorCode,
                                           bool AReplace, const std::string& ADisplayText,
                                           const TVariant& AValue) {
  TmzCustomDataController* controller = DataController();
  if (!controller) return;
  // With an empty ADisplayText and the value 5 the text starts as "5"; the handler then receives
  // it by reference and what it leaves there is stored with the condition.
  std::string text = ADisplayText.empty() ? VarToStr(AValue) : ADisplayText;
  CallEvent(FItem->OnGetFilterDisplayText, FItem, AValue, text);
  TmzDataFilterCriteria& filter = controller->Filter();
  // Removal and addition share one update bracket, so the filter is not reported in the state
  // between them. The removal has to come first, since it drops conditions by item and would take
  // the new one along.
  UpdateLocked(
      filter,
      [&] {
        if (AReplace) filter.RemoveCriteriaBySubject(FItem);
        filter.AddCriterion(AParent, FItem, AOperatorCode, AValue, text);
      },
      &TmzFilterCriteria::BeginUpdating, &TmzFilterCriteria::EndUpdating);
}

void TmzGridItemDataBinding::ClearItemFilter() {
  TmzCustomDataController* controller = DataController();
  // The lookup avoids touching the filter when the item has no condition in it.
  if (controller && controller->Filter().FindCriterionBySubject(FItem))
    controller->Filter().RemoveCriteriaBySubject(FItem);
}

TmzCustomDataController* TmzGridItemDataBinding::DataController() const {
  return FItem->GridView() ? FItem->GridView()->DataController() : nullptr;
}

void TmzGridItemDataBinding::SetData(std::unique_ptr<TObject> AValue) {
  // Two unique pointers never own the same object, so in practice this catches only null replacing
  // null; a new object always replaces the old one and is reported.
  if (FData == AValue) return;
  FData = std::move(AValue);
  FItem->Changed(chProperty);
}

TmzValueTypeClass TmzGridItemDataBinding::ValueTypeClass() const {
  TmzCustomDataController* controller = DataController();
  // The index doubles as the field number in the data controller, so a negative one must not be
  // passed on.
  if (!controller || FItem->Index() < 0) return nullptr;
  return controller->GetItemValueTypeClass(FItem->Index());
}

void TmzGridItemDataBinding::SetValueTypeClass(TmzValueTypeClass AValue) {
  TmzCustomDataController* controller = DataController();
  // Without a controller or a valid index the value type is dropped silently, not remembered for
  // later.
  if (controller && FItem->Index() >= 0) controller->ChangeValueTypeClass(FItem->Index(), AValue);
}

std::string TmzGridItemDataBinding::ValueType() const {
  TmzValueTypeClass type = ValueTypeClass();
  return type ? type->TypeCaption() : std::string();
}

void TmzGridItemDataBinding::SetValueType(const std::string& AValue) {
  if (AValue == ValueType()) return;
  // An unknown caption leaves the current value type in place instead of clearing it.
  if (TmzValueTypeClass type = ValueTypeRegistry().FindByCaption(AValue)) SetValueTypeClass(type);
}

TmzValueTypeClass TmzGridItemDataBinding::DefaultValueTypeClass() const { return TmzStringValueType::Instance(); }

TmzEditRepositoryItem* TmzGridItemDataBinding::DefaultRepositoryItem() const {
  return DefaultEditDataRepositoryItems().ItemFor(ValueTypeClass());
}

int TmzGridItemDataBinding::DefaultWidth(bool AWithMinWidth) const {
  constexpr int width = 64;
  // With the default minimum of 20 the result is 64 either way; with a minimum of 80 it is 80, or
  // 64 when AWithMinWidth is false.
  return AWithMinWidth ? FItem->CheckWidth(width) : width;
}

// --- Item ----------------------------------------------------------------------------------------

TmzCustomGridTableItem::TmzCustomGridTableItem(TComponent* AOwner) : TmzComponent(AOwner) {}

// The order matters. The repository item is released while the view is still there, so that the
// editing controller can forget its properties. That release resolves the properties again and may
// subscribe to the default editor, so the default subscription is ended only afterwards. Virtual
// calls made from here reach this class's versions, not those of a derived item.
TmzCustomGridTableItem::~TmzCustomGridTableItem() {
  ClearDestructionGuards();
  SetRepositoryItem(nullptr);
  if (FGridView) FGridView->RemoveItem(this);
  ListenToDefaultItem(nullptr);
  // The loop runs over a copy, because a cell that calls RemoveCell while being told would
  // otherwise invalidate the iteration.
  for (TmzGridTableDataCellViewInfo* cell : std::vector(FCells)) cell->ItemGone();
  FEditViewData.reset();
}

void TmzCustomGridTableItem::AfterConstruction() {
  TmzComponent::AfterConstruction();
  // The two Create hooks are virtual and so cannot be called from the constructor, where a derived
  // item's override would not be reached.
  FOptions = CreateOptions();
  FStyles = CreateStyles();
  FEditStyle = MakeObject<TmzEditStyle>(nullptr, true, nullptr, StateNormal);
}

std::unique_ptr<TmzCustomGridTableItemOptions> TmzCustomGridTableItem::CreateOptions() {
  return MakeObject<TmzCustomGridTableItemOptions>(this);
}

std::unique_ptr<TmzCustomGridTableItemStyles> TmzCustomGridTableItem::CreateStyles() {
  return MakeObject<TmzCustomGridTableItemStyles>(this);
}

std::string TmzCustomGridTableItem::DefaultCaption() const {
  return FDataBinding ? FDataBinding->DefaultCaption() : std::string();
}

// A separate flag is used instead of testing for an empty string, so an empty caption can be
// assigned on purpose.
std::string TmzCustomGridTableItem::Caption() const { return FIsCaptionAssigned ? FCaption : DefaultCaption(); }

bool TmzCustomGridTableItem::IsCaptionStored() const { return FIsCaptionAssigned && FCaption != DefaultCaption(); }

void TmzCustomGridTableItem::SetCaption(const std::string& AValue) {
  // The comparison is with the visible caption, default included. If the default is "Price",
  // setting "Price" on an unassigned caption changes nothing, and the caption keeps following the
  // default. Setting "Cost" and then "Price" leaves it assigned, but IsCaptionStored returns false
  // because the text equals the default again.
  if (AValue == Caption()) return;
  FCaption = AValue;
  FIsCaptionAssigned = true;
  CaptionChanged();
}

void TmzCustomGridTableItem::CaptionChanged() { Changed(FVisible ? chLayout : chProperty); }

void TmzCustomGridTableItem::SetVisible(bool AValue) {
  if (FVisible == AValue) return;
  FVisible = AValue;
  // The view is told directly instead of through Changed. The view itself can use SetVisibleField
  // to write the flag without this call.
  if (FGridView) FGridView->ItemVisibilityChanged(this, AValue);
}

void TmzCustomGridTableItem::SetHidden(bool AValue) {
  if (FHidden == AValue) return;
  FHidden = AValue;
  Changed(chProperty);
  // Hidden items stay out of the customization list, which no layout refreshes for this change.
  if (FGridView)
    if (TmzCustomGridCustomizationForm* form = FGridView->Controller().CustomizationForm()) form->RefreshData();
}

void TmzCustomGridTableItem::SetIndex(int AValue) {
  // The index is not written here, as moving one item also shifts others; the view keeps the
  // order. Outside a view the call has no effect.
  if (FGridView) FGridView->MoveItem(this, AValue);
}

void TmzCustomGridTableItem::Changed(TmzGridChangeKind AKind) {
  if (FGridView) FGridView->Changed(AKind);
}

// --- Editor properties

void TmzCustomGridTableItem::SetRepositoryItem(TmzEditRepositoryItem* AValue) {
  if (FRepositoryItem == AValue) return;
  if (FRepositoryItem) {
    // The editing controller has to let go of the old properties before the item unsubscribes,
    // because after that the item no longer hears when the repository item goes away.
    if (FGridView) FGridView->Controller().EditingController().ForgetProperties(FRepositoryItem->Properties());
    FRepositoryItem->Unsubscribe(this);
  }
  FRepositoryItem = AValue;
  if (FRepositoryItem) FRepositoryItem->Subscribe(this);
  // Called for null as well, so that the item falls back to its own properties or the default
  // editor.
  PropertiesChanged();
}

std::string TmzCustomGridTableItem::PropertiesClassName() const {
  return FPropertiesClass ? FPropertiesClass->ClassName() : std::string();
}

void TmzCustomGridTableItem::SetPropertiesClassName(const std::string& AValue) {
  // A name that is not registered yields a null class, which also discards the item's current own
  // properties.
  SetPropertiesClass(RegisteredEditProperties().FindByClassName(AValue));
}

// Everything that points at the old properties is released before they are destroyed: first the
// editing controller, then the view data, then the resolved pointer. PropertiesChanged at the end
// resolves again, so a repository item that was in effect is picked up once more.
void TmzCustomGridTableItem::SetPropertiesClass(TmzEditPropertiesClass AValue) {
  if (FPropertiesClass == AValue) return;
  if (FProperties) {
    if (FGridView) FGridView->Controller().EditingController().ForgetProperties(FProperties.get());
    FEditViewData.reset();
    FEffectiveProperties = nullptr;
    FProperties.reset();
  }
  FPropertiesClass = AValue;
  if (FPropertiesClass) {
    FProperties = FPropertiesClass->Create(this);
    // The handler is attached after creation, and the call below reports the new object once.
    // Capturing this is sound because the item owns the properties.
    FProperties->OnPropertiesChanged = [this](TObject*) { PropertiesChanged(); };
  }
  PropertiesChanged();
}

void TmzCustomGridTableItem::SetProperties(const TmzCustomEditProperties& AValue) {
  if (FProperties) FProperties->Assign(AValue);
}

void TmzCustomGridTableItem::ListenToDefaultItem(TmzEditRepositoryItem* AItem) {
  // Properties are resolved often, usually with the same result; this check keeps the item from
  // subscribing again each time.
  if (FDefaultRepositoryItem == AItem) return;
  if (FDefaultRepositoryItem) FDefaultRepositoryItem->Unsubscribe(this);
  FDefaultRepositoryItem = AItem;
  if (FDefaultRepositoryItem) FDefaultRepositoryItem->Subscribe(this);
}

// A repository item wins over own properties when both are set. The default editor is asked for
// only if neither exists, so in the other cases defaultItem stays null and the final call ends an
// earlier subscription. As a result FDefaultRepositoryItem is set only while its properties are
// the ones in effect.
void TmzCustomGridTableItem::ResolveEffectiveProperties() {
  TmzEditRepositoryItem* defaultItem = nullptr;
  if (FProperties && !FRepositoryItem)
    FEffectiveProperties = FProperties.get();
  else if (FRepositoryItem)
    FEffectiveProperties = FRepositoryItem->Properties();
  else if (FDataBinding && (defaultItem = FDataBinding->DefaultRepositoryItem()))
    FEffectiveProperties = defaultItem->Properties();
  else
    FEffectiveProperties = nullptr;
  ListenToDefaultItem(defaultItem);
}

void TmzCustomGridTableItem::PropertiesChanged() {
  TmzCustomEditProperties* previous = FEffectiveProperties;
  ResolveEffectiveProperties();
  // The view data belongs to one properties object, so it is dropped when the object is exchanged
  // but kept when only settings inside it changed. The size change is reported in both cases.
  if (previous != FEffectiveProperties) FEditViewData.reset();
  Changed(chSize);
}

void TmzCustomGridTableItem::RepositoryItemGone(TmzEditRepositoryItem* AItem) {
  if (AItem == FRepositoryItem) {
    SetRepositoryItem(nullptr);
  } else if (AItem == FDefaultRepositoryItem) {
    // The properties are not resolved again here, since the binding could return the same
    // departing item. The item has no effective properties until the next resolve, and texts come
    // straight from the data controller meanwhile.
    FDefaultRepositoryItem->Unsubscribe(this);
    FDefaultRepositoryItem = nullptr;
    FEffectiveProperties = nullptr;
    FEditViewData.reset();
  }
}

void TmzCustomGridTableItem::ItemPropertiesChanged(TmzEditRepositoryItem*) { PropertiesChanged(); }

// The handler may swap the properties for one record or set them to null. The defaults provider is
// set after the event so that a swapped object gets it too, and on every call because a repository
// item's properties can be shared by items with different providers.
TmzCustomEditProperties* TmzCustomGridTableItem::GetPropertiesFor(TmzCustomGridRecord* ARecord) {
  TmzCustomEditProperties* properties = FEffectiveProperties;
  CallEvent(OnGetProperties, this, ARecord, properties);
  if (properties && FDataBinding && FDataBinding->DefaultValuesProvider())
    properties->SetDefaultValuesProvider(FDataBinding->DefaultValuesProvider());
  return properties;
}

TmzCustomEditProperties* TmzCustomGridTableItem::GetPropertiesForEdit(TmzCustomGridRecord* ARecord) {
  TmzCustomEditProperties* properties = GetPropertiesFor(ARecord);
  // Both events run, so this handler starts from what OnGetProperties chose. It may pick yet
  // another object, which is why the provider is set a second time.
  CallEvent(OnGetPropertiesForEdit, this, ARecord, properties);
  if (properties && FDataBinding && FDataBinding->DefaultValuesProvider())
    properties->SetDefaultValuesProvider(FDataBinding->DefaultValuesProvider());
  return properties;
}

// --- Values and texts

std::string TmzCustomGridTableItem::GetDataText(int ARecordIndex) {
  std::string text;
  if (FGridView && FIndex >= 0) {
    TmzCustomDataController& controller = *FGridView->DataController();
    // Only a record index is known here, so OnGetProperties is not consulted, and the text can
    // differ from GetDisplayText if a handler picks other properties for the record.
    TmzCustomEditProperties* properties = FEffectiveProperties;
    if (properties)
      text = Utf16ToUtf8(properties->DisplayTextOfValue(controller.GetValue(ARecordIndex, FIndex), false));
    else
      text = controller.ReadItemText(ARecordIndex, FIndex);
  }
  // The event also fires for an item outside a view, with an empty text to start from.
  CallEvent(OnGetDataText, this, ARecordIndex, text);
  return text;
}

std::string TmzCustomGridTableItem::GetDisplayText(TmzCustomGridRecord* ARecord) {
  std::string text;
  if (ARecord && FGridView && FIndex >= 0) {
    TmzCustomEditProperties* properties = GetPropertiesFor(ARecord);
    TVariant value = ARecord->Value(this);
    if (properties)
      text = Utf16ToUtf8(properties->DisplayTextOfValue(value, false));
    else
      text = FGridView->DataController()->ReadItemText(ARecord->RecordIndex(), FIndex);
    // The two events are chained: if OnGetDataText turns "5" into "5 kg", OnGetDisplayText
    // receives "5 kg". The first needs a record and a view, while the second fires even for a null
    // record.
    CallEvent(OnGetDataText, this, ARecord->RecordIndex(), text);
  }
  CallEvent(OnGetDisplayText, this, ARecord, text);
  return text;
}

bool TmzCustomGridTableItem::ShowsEditButtons(bool AIsFocusedRecord) const {
  // The item's own setting decides unless it is isebDefault; only then does the view's option
  // count, and only gsebForFocusedRecord looks at AIsFocusedRecord.
  switch (FOptions->ShowEditButtons()) {
    case isebAlways:
      return true;
    case isebNever:
      return false;
    case isebDefault:
      break;
  }
  if (!FGridView) return false;
  switch (FGridView->OptionsView().ShowEditButtons()) {
    case gsebAlways:
      return true;
    case gsebForFocusedRecord:
      return AIsFocusedRecord;
    case gsebNever:
      break;
  }
  return false;
}

bool TmzCustomGridTableItem::SortsByDisplayText(bool ACheckEditor) const {
  switch (FOptions->SortByDisplayText()) {
    case isbtOn:
      return true;
    case isbtOff:
      return false;
    case isbtDefault:
      break;
  }
  // A handler can make the text differ from the value, so by default its presence alone selects
  // sorting by text. The editor's own capability counts only when the caller asks for it with
  // ACheckEditor.
  if (OnGetDataText) return true;
  return ACheckEditor && FEffectiveProperties &&
         FEffectiveProperties->SupportedOperations().Contains(esoSupportsSortingByDisplayText);
}

int TmzCustomGridTableItem::SortIndex() const {
  return FGridView && FIndex >= 0 ? FGridView->DataController()->ItemSortIndex(FIndex) : -1;
}

void TmzCustomGridTableItem::SetSortIndex(int AValue) {
  // Comparing first avoids opening a data update, with whatever it triggers, for a sort index that
  // is already in place.
  if (!FGridView || FIndex < 0 || AValue == SortIndex()) return;
  TmzCustomDataController& controller = *FGridView->DataController();
  DataUpdateLocked(controller, [&] { controller.ChangeSortIndex(FIndex, AValue); });
}

TmzDataSortOrder TmzCustomGridTableItem::SortOrder() const {
  return FGridView && FIndex >= 0 ? FGridView->DataController()->ItemSortOrder(FIndex) : soNone;
}

void TmzCustomGridTableItem::SetSortOrder(TmzDataSortOrder AValue) {
  if (!FGridView || FIndex < 0 || AValue == SortOrder()) return;
  TmzCustomDataController& controller = *FGridView->DataController();
  DataUpdateLocked(controller, [&] { controller.SetItemSortOrder(FIndex, AValue); });
}

// --- Capabilities

namespace {
// Null properties support nothing, so an item without effective properties cannot be filtered,
// grouped, sorted or searched incrementally.
bool Supports(const TmzCustomEditProperties* AProperties, TmzEditSupportedOperation AOperation) {
  return AProperties && AProperties->SupportedOperations().Contains(AOperation);
}
}  // namespace

bool TmzCustomGridTableItem::CanFocus(TmzCustomGridRecord* ARecord) const {
  if (!FGridView || !FVisible || !FOptions->Focusing()) return false;
  // Without a record the question is a general one, answered by whether the view selects cells at
  // all.
  if (!ARecord) return FGridView->OptionsSelection().CellSelect();
  return ARecord->CanFocusCells();
}

bool TmzCustomGridTableItem::CanEdit() const {
  if (!FGridView) return false;
  // The answer depends on the record focused at the moment, so it can change without any option
  // changing and should not be cached. The item, the view, the layout and the data controller must
  // all agree.
  return CanFocus(FGridView->Controller().FocusedRecord()) && FGridView->OptionsData().Editing() &&
         FOptions->Editing() && CanEditInLayout() &&
         FGridView->DataController()->EditOperations().Contains(dceoEdit);
}

bool TmzCustomGridTableItem::CanFilter(bool AByUser) const {
  if (!FGridView || !Supports(FEffectiveProperties, esoSupportsFiltering) || !FOptions->Filtering()) return false;
  // With AByUser false the view's customization option is ignored, but the item's own Filtering
  // option and the editor's support still apply.
  return !AByUser || FGridView->OptionsCustomize().ItemFiltering();
}

bool TmzCustomGridTableItem::CanFilterMRU() const { return FOptions->FilteringMRUItemsList(); }

bool TmzCustomGridTableItem::CanGroup() const {
  // Grouping has no editor capability of its own here; support for sorting stands in for it.
  return FGridView && Supports(FEffectiveProperties, esoSupportsSorting) &&
         FGridView->OptionsCustomize().ItemGrouping() && FOptions->Grouping();
}

bool TmzCustomGridTableItem::CanSort() const {
  return FGridView && Supports(FEffectiveProperties, esoSupportsSorting) &&
         FGridView->OptionsCustomize().ItemSorting() && FOptions->Sorting();
}

bool TmzCustomGridTableItem::CanIncSearch() const {
  return FGridView && Supports(FEffectiveProperties, esoSupportsIncSearch) &&
         FGridView->OptionsBehavior().IncSearch() && FOptions->IncSearch();
}

bool TmzCustomGridTableItem::CanMove() const {
  return FGridView && FGridView->OptionsCustomize().ItemMoving() && FOptions->Moving();
}

// --- Painting support

TmzCustomEditViewData& TmzCustomGridTableItem::EditViewData(TmzCustomEditProperties& AProperties) {
  // Only one view data object is kept, matched by the address of the properties. If records
  // alternate between properties A, B, A, it is built three times. The returned reference is valid
  // only until a call with other properties or until the effective properties change, so callers
  // should not hold on to it.
  if (!FEditViewData || FEditViewData->Properties() != &AProperties)
    FEditViewData = AProperties.CreateViewData(FEditStyle.get(), true);
  return *FEditViewData;
}

void TmzCustomGridTableItem::AddCell(TmzGridTableDataCellViewInfo* ACell) { FCells.push_back(ACell); }

void TmzCustomGridTableItem::RemoveCell(TmzGridTableDataCellViewInfo* ACell) {
  auto it = std::find(FCells.begin(), FCells.end(), ACell);
  // A cell that is not registered is ignored, so removing one twice does no harm.
  if (it != FCells.end()) FCells.erase(it);
}

// --- Joining a view

void TmzCustomGridTableItem::JoinView(TmzCustomGridTableView* AView, int AID) {
  FGridView = AView;
  FID = AID;
  if (ImzGridDataController* controller = AView->GridDataController()) {
    FDataBinding = controller->CreateItemDataBinding(this);
    if (TmzValueTypeClass type = FDataBinding->DefaultValueTypeClass()) FDataBinding->SetValueTypeClass(type);
  }
  ResolveEffectiveProperties();
}

// Resolving comes last, when binding and view are gone: the default editor is then given up and
// its subscription ended, while own properties or a repository item stay in effect. FIndex is not
// reset here; the view writes it through SetIndexField.
void TmzCustomGridTableItem::LeaveView() {
  FEditViewData.reset();
  FDataBinding.reset();
  FGridView = nullptr;
  FID = -1;
  ResolveEffectiveProperties();
}
