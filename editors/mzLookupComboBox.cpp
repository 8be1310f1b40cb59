#include "editors/mzLookupComboBox.h"

#include <algorithm>

#include "editors/mzEdit.h"
#include "editors/mzEditRepository.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/UpdateLock.h"
#include "platform/db/DBTypes.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/SystemMetrics.h"

// --- Lookup properties -----------------------------------------------------------------------------

void TmzCustomLookupEditProperties::SetListFieldIndex(int AValue) {
  // Negative values become 0. There is no upper limit here because the columns may be set later;
  // DisplayColumnIndex limits the index when it is read.
  AValue = std::max(AValue, 0);
  if (AValue == FListFieldIndex) return;
  FListFieldIndex = AValue;
  DisplayColumnChanged();
  Changed();
}

int TmzCustomLookupEditProperties::DisplayColumnIndex() const {
  // With a field index of 3 and two columns this gives 1. Without columns it gives -1, which
  // callers must test before using it as a column.
  return std::min(FListFieldIndex, ListColumnCount() - 1);
}

namespace {

// Lets the methods that return a text by reference return "no text" without referring to a
// temporary.
const std::u16string EmptyText;

// The grid-mode cache's key of a value: the list controller's key text where it has one, else the
// kind and the text of the value.
std::string CacheKey(const TVariant& AKey) {
  std::string text;
  if (AKey.IsArray()) {
    // Each element is closed by a separator, so the composite keys ("1", "23") and ("12", "3") do
    // not run together into the same cache key.
    for (const TVariant& element : AKey.Elements()) text += CacheKey(element) + '\x1f';
  } else if (!TmzLookupGridDBDataController::KeyText(AKey, text)) {
    // The variant type is part of the key, so values of different types with the same text get
    // separate entries.
    text = "V" + std::to_string(AKey.VarType()) + ":" + VarToStr(AKey);
  }
  return text;
}

}  // namespace

const std::u16string& TmzCustomLookupEditProperties::GetDisplayLookupText(const TVariant&) const {
  return EmptyText;
}

std::u16string TmzCustomLookupEditProperties::DisplayTextOfValue(const TVariant& AValue, bool) const {
  return GetDisplayLookupText(AValue);
}

void TmzCustomLookupEditProperties::Assign(const TPersistent& ASource) {
  UpdateLocked(*this, [&] {
    // The inherited settings are copied from whatever source is given; the lookup settings only
    // when the source is itself of a lookup class.
    TmzCustomPopupEditProperties::Assign(ASource);
    if (const auto* source = dynamic_cast<const TmzCustomLookupEditProperties*>(&ASource)) {
      SetDropDownAutoSize(source->FDropDownAutoSize);
      SetDropDownHeight(source->FDropDownHeight);
      SetDropDownRows(source->FDropDownRows);
      SetDropDownSizeable(source->FDropDownSizeable);
      SetDropDownWidth(source->FDropDownWidth);
      SetDropDownListStyle(source->FDropDownListStyle);
      SetIncrementalFiltering(source->FIncrementalFiltering);
      SetListFieldIndex(source->FListFieldIndex);
      OnNewLookupDisplayText = source->OnNewLookupDisplayText;
    }
  });
}

TmzCustomLookupEditProperties::TmzCustomLookupEditProperties(TPersistent* AOwner)
    : TmzCustomPopupEditProperties(AOwner) {
  // Enter takes a typed text as the entry it names.
  SetValidateOnEnter(true);
}

// --- DB lookup properties --------------------------------------------------------------------------

TmzCustomDBLookupEditProperties::~TmzCustomDBLookupEditProperties() {
  // The handlers capture this, so they are detached before the members are destroyed and can no
  // longer call into a half-destroyed object. The tests cover an object destroyed before
  // AfterConstruction made its parts.
  if (FListColumns) {
    FListColumns->OnChanged = nullptr;
    FListColumns->OnRepositoryItemAssigned = nullptr;
  }
  if (FListOptions) FListOptions->OnChanged = nullptr;
  // The controller lets go of the source before the own source goes.
  FDataController.reset();
}

void TmzCustomDBLookupEditProperties::AfterConstruction() {
  TmzCustomLookupEditProperties::AfterConstruction();
  FDataController = CreateDataController();
  FListColumns = MakeObject<TmzLookupDBGridColumns>(this);
  FListColumns->SetDataController(FDataController.get());
  FListColumns->OnChanged = [this](TObject*, TmzLookupColumnsChange AChange) { ColumnsChanged(AChange); };
  FListColumns->OnRepositoryItemAssigned = [this](TObject*, TmzEditRepositoryItem* AItem) {
    FreeNotificator().AddSender(AItem);
  };
  FListOptions = MakeObject<TmzLookupGridOptions>();
  FListOptions->OnChanged = [this](TObject*) { OptionsChanged(); };
}

std::unique_ptr<TmzLookupGridDBDataController> TmzCustomDBLookupEditProperties::CreateDataController() {
  return MakeObject<TmzLookupGridDBDataController>(nullptr);
}

TDataSource* TmzCustomDBLookupEditProperties::ListSource() const { return FListSource; }

bool TmzCustomDBLookupEditProperties::IsCircular(TDataSource* ASource) const {
  // A list on the edited field's own dataset is circular: locating a list record would move the
  // cursor of the record being edited. Without a source, a bound field or a dataset there is no
  // circle.
  return ASource && FDataField && ASource->DataSet() && ASource->DataSet() == FDataField->DataSet();
}

void TmzCustomDBLookupEditProperties::UpdateDataControllerSource() {
  // A circular source stays in FListSource but is withheld from the controller, which then has no
  // dataset to search.
  FCircular = IsCircular(FListSource);
  FDataController->SetDataSource(FCircular ? nullptr : FListSource);
}

void TmzCustomDBLookupEditProperties::SetListSource(TDataSource* AValue) {
  if (AValue == FListSource) return;
  // Checked before anything is changed, so a refused source leaves the previous one in place.
  if (IsCircular(AValue)) DatabaseError(mzsCircularDataLink);
  // Only outside sources are watched for destruction; the own source is owned here and its
  // lifetime is controlled by this object.
  if (FListSource && FListSource != FOwnListSource.get()) FreeNotificator().RemoveSender(FListSource);
  FListSource = AValue;
  if (AValue && AValue != FOwnListSource.get()) FreeNotificator().AddSender(AValue);
  UpdateDataControllerSource();
  ClearLookupCache();
  Changed();
}

std::string TmzCustomDBLookupEditProperties::KeyFieldNames() const { return FDataController->KeyFieldNames(); }

void TmzCustomDBLookupEditProperties::SetKeyFieldNames(const std::string& AValue) {
  // While a lookup field is bound it dictates the key, so even writing the same names is refused.
  // TakeLookupFieldSettings lowers the flag for its own write.
  if (FLookupField) throw EmzEditError(mzsPropertyDefinedByLookupField);
  if (AValue == FDataController->KeyFieldNames()) return;
  FDataController->SetKeyFieldNames(AValue);
  ClearLookupCache();
  Changed();
}

void TmzCustomDBLookupEditProperties::SetListFieldNames(const std::string& AValue) {
  const std::vector<std::string> names = SplitFieldNames(AValue);
  TmzLookupDBGridColumns& columns = *FListColumns;
  UpdateLocked(columns, [&] {
    columns.Clear();
    for (const std::string& name : names) columns.Add().SetFieldName(name);
  });
}

void TmzCustomDBLookupEditProperties::ColumnsChanged(TmzLookupColumnsChange AChange) {
  // Only a change of the fields affects the controller's columns and the cached texts; other
  // column changes are just reported.
  if (AChange == lccFields) {
    FDataController->SetColumns(*FListColumns);
    ClearLookupCache();
  }
  Changed();
}

void TmzCustomDBLookupEditProperties::OptionsChanged() {
  // Works on a copy of the present options, so those not offered by the list options keep their
  // state and the controller is set once.
  TmzDataControllerOptions options = FDataController->Options();
  FListOptions->AnsiSort() ? options.Include(dcoAnsiSort) : options.Exclude(dcoAnsiSort);
  FListOptions->CaseInsensitive() ? options.Include(dcoCaseInsensitive) : options.Exclude(dcoCaseInsensitive);
  FDataController->SetOptions(options);
  Changed();
}

void TmzCustomDBLookupEditProperties::SetGridMode(bool AValue) {
  if (AValue == FGridMode) return;
  // The cache exists exactly while grid mode is on. GetDisplayLookupText relies on this and uses
  // it without a null test, so flag and cache must change together, before Changed lets others ask
  // for texts.
  FGridMode = AValue;
  if (AValue)
    FLookupCache = std::make_unique<std::unordered_map<std::string, std::u16string>>();
  else
    FLookupCache.reset();
  Changed();
  FDataController->DataModeController().SetGridMode(AValue);
}

void TmzCustomDBLookupEditProperties::ClearLookupCache() {
  if (FLookupCache) FLookupCache->clear();
}

TVariant TmzCustomDBLookupEditProperties::EmptyValue() const {
  // The empty value keeps the shape of the key: Null for one key field or none, an array of two
  // Nulls for two fields.
  const size_t count = SplitFieldNames(KeyFieldNames()).size();
  if (count <= 1) return TVariant::Null();
  return TVariant::VarArrayOf(std::vector<TVariant>(count, TVariant::Null()));
}

const std::u16string& TmzCustomDBLookupEditProperties::GetDisplayLookupText(const TVariant& AKey) const {
  const int column = DisplayColumnIndex();
  if (column < 0 || !FDataController) return EmptyText;
  if (!FGridMode) {
    TmzLookupGridDBDataController& controller = *FDataController;
    // A negative record index means that no record has this key; the text is then empty.
    const int record = controller.FindRecordIndexByKey(AKey);
    return record < 0 ? EmptyText : controller.ColumnText(record, column);
  }
  std::string keyText = CacheKey(AKey);
  const auto found = FLookupCache->find(keyText);
  if (found != FLookupCache->end()) return found->second;
  // A key that was not found is stored too, with an empty text, so it is not located again until
  // the cache is cleared. The returned reference survives later insertions, as unordered_map does
  // not move its elements, but not ClearLookupCache.
  return FLookupCache->emplace(std::move(keyText), GridModeLookupText(AKey, column)).first->second;
}

std::u16string TmzCustomDBLookupEditProperties::GridModeLookupText(const TVariant& AKey, int AColumnIndex) const {
  TDataSet* dataSet = FDataController->DataSet();
  const std::string keyFields = KeyFieldNames();
  if (!dataSet || !dataSet->Active() || keyFields.empty()) return {};
  std::u16string text;
  FDataController->WithGridModeLocked([&] {
    // The cursor comes back where it was; the links hear of it once, when the controls come back.
    dataSet->DisableControls();
    // An empty bookmark stands for nothing to restore, as with a dataset that does not support
    // bookmarks.
    const TBookmark saved = dataSet->BookmarkAvailable() ? dataSet->Bookmark() : TBookmark();
    try {
      if (dataSet->Locate(keyFields, AKey)) {
        // A column whose field is not in the dataset leaves the text empty.
        if (TField* field = dataSet->FindField(FListColumns->Items(AColumnIndex).FieldName()))
          text = Utf8ToUtf16(field->DisplayText());
      }
    } catch (const Exception&) {
      // A key the key fields cannot be compared with finds nothing.
      text.clear();
    }
    try {
      if (!saved.empty() && dataSet->BookmarkValid(saved)) dataSet->SetBookmark(saved);
    } catch (const Exception&) {
      // The cursor stays on the located record.
    }
    // Both try blocks swallow the library's exceptions, so this call is reached after them and
    // balances DisableControls.
    dataSet->EnableControls();
  });
  return text;
}

TAlignment TmzCustomDBLookupEditProperties::DefaultHorzAlignment() const {
  // The alignment follows the list field whose text is shown, not the edited key field; without a
  // column or its field the inherited default applies.
  const int column = DisplayColumnIndex();
  if (column >= 0)
    if (TField* field = FListColumns->Items(column).Field()) return field->Alignment();
  return TmzCustomLookupEditProperties::DefaultHorzAlignment();
}

// --- Binding to the edited field -------------------------------------------------------------------

void TmzCustomDBLookupEditProperties::DefaultValuesProviderAssigned() {
  ImzEditDefaultValuesProvider* provider = DefaultValuesProvider();
  TField* field = provider ? provider->DataField() : nullptr;
  if (field != FDataField) BindToDataField(field);
}

void TmzCustomDBLookupEditProperties::DefaultValuesProviderReleased() {
  TmzCustomLookupEditProperties::DefaultValuesProviderReleased();
  // Forgetting the field cannot be circular.
  BindToDataField(nullptr);
}

void TmzCustomDBLookupEditProperties::BindToDataField(TField* AField) {
  if (AField == FDataField) return;
  if (FDataField) FreeNotificator().RemoveSender(FDataField);
  FDataField = AField;
  if (AField) FreeNotificator().AddSender(AField);
  // Hosts bind again on every use (one repository item may serve items of several fields): only a
  // change of the list settings is reported.
  UpdateLocked(*this, [&] {
    if (AField && AField->Lookup())
      TakeLookupFieldSettings(AField);
    else if (FLookupField)
      ReleaseLookupField();
    // Needed even when the list source stays the same, because whether it is circular depends on
    // the field just bound.
    UpdateDataControllerSource();
  });
  // Raised only after the update has ended: the new field is bound by then and the controller
  // already has no source.
  if (FCircular) DatabaseError(mzsCircularDataLink);
}

void TmzCustomDBLookupEditProperties::TakeLookupFieldSettings(TField* AField) {
  // Lowered so that SetKeyFieldNames below does not refuse the write when the previous binding was
  // a lookup field as well; raised again once the settings are in place.
  FLookupField = false;
  // An own source left from an earlier lookup field is used again with the new dataset.
  if (!FOwnListSource) FOwnListSource.reset(TComponent::Create<TDataSource>(nullptr));
  FOwnListSource->SetDataSet(AField->LookupDataSet());
  SetListSource(FOwnListSource.get());
  const std::string& result = AField->LookupResultField();
  TmzLookupDBGridColumn* column = FListColumns->ColumnByFieldName(result);
  // Existing columns are kept when one of them shows the result field; otherwise they are replaced
  // by the result field.
  if (!column) SetListFieldNames(result);
  SetKeyFieldNames(AField->LookupKeyFields());
  // The result column is the one shown (the first, when the columns were made for it).
  column = FListColumns->ColumnByFieldName(result);
  // With the columns Code and Name and the result field Name, the index becomes 1.
  SetListFieldIndex(column ? column->Index() : 0);
  FLookupField = true;
}

void TmzCustomDBLookupEditProperties::ReleaseLookupField() {
  FLookupField = false;
  // The own source must be let go here, before the reset below destroys it, or FListSource and the
  // controller would keep a dangling pointer. A source set from outside in the meantime stays.
  if (FListSource == FOwnListSource.get()) SetListSource(nullptr);
  FOwnListSource.reset();
}

void TmzCustomDBLookupEditProperties::ComponentFreed(TComponent* AComponent) {
  if (AComponent == FListSource) {
    // Cleared directly and not through SetListSource, which would call RemoveSender on the
    // component being destroyed.
    FListSource = nullptr;
    UpdateDataControllerSource();
    ClearLookupCache();
    Changed();
  }
  if (AComponent == FDataField) {
    // Cleared before ReleaseLookupField, whose change of source runs IsCircular, which would
    // otherwise read the dataset of the dying field.
    FDataField = nullptr;
    if (FLookupField) ReleaseLookupField();
    UpdateDataControllerSource();
  }
  // The loop does not stop at the first match, since several columns may use the same repository
  // item.
  for (int i = 0; i < FListColumns->Count(); ++i)
    if (AComponent == FListColumns->Items(i).RepositoryItem()) FListColumns->Items(i).SetRepositoryItem(nullptr);
}

void TmzCustomDBLookupEditProperties::Assign(const TPersistent& ASource) {
  UpdateLocked(*this, [&] {
    TmzCustomLookupEditProperties::Assign(ASource);
    if (const auto* source = dynamic_cast<const TmzCustomDBLookupEditProperties*>(&ASource)) {
      // A lookup field's settings belong to that binding; a copy takes the plain settings.
      SetListColumns(*source->FListColumns);
      SetListOptions(*source->FListOptions);
      if (!FLookupField) {
        // The other object's own source dies with that object, so a copy gets no source in its
        // place.
        SetListSource(source->FListSource == source->FOwnListSource.get() ? nullptr : source->FListSource);
        SetKeyFieldNames(source->KeyFieldNames());
      }
      SetGridMode(source->FGridMode);
    }
  });
}

TmzCustomEdit* TmzLookupComboBoxProperties::CreateEdit(TComponent* AOwner, bool AInplace) const {
  return CreateEditOf<TmzLookupComboBox>(AOwner, AInplace);
}

// --- Lookup combo box ------------------------------------------------------------------------------

void TmzCustomLookupComboBox::AfterConstruction() {
  TmzCustomPopupEdit::AfterConstruction();
  FGrid = CreateLookupGrid();
  PopupWindow().SetBorderWidth(1);
  FGrid->SetParent(&PopupWindow());
  FGrid->SetAlign(alClient);
  // The row number is ignored: the popup closes as accepted, and GetPopupValue reads the key from
  // the grid's focused record.
  FGrid->OnChoose = [this](int) {
    SetFocus();
    CloseUp(true);
  };
}

TmzDBLookupGrid* TmzCustomLookupComboBox::CreateLookupGrid() { return TComponent::Create<TmzDBLookupGrid>(this); }

std::unique_ptr<TmzCustomEditProperties> TmzCustomLookupComboBox::CreateProperties() {
  return MakeObject<TmzLookupComboBoxProperties>(this);
}

bool TmzCustomLookupComboBox::IsPropertiesAccepted(const TmzCustomEditProperties& AProperties) const {
  // The editor uses its active properties as this class throughout, so properties of other classes
  // must be refused.
  return dynamic_cast<const TmzCustomDBLookupEditProperties*>(&AProperties) != nullptr;
}

bool TmzCustomLookupComboBox::CanDropDown() const {
  // Without columns the list would have nothing to show and DisplayColumnIndex would be -1.
  return TmzCustomPopupEdit::CanDropDown() && ActiveProperties().ListColumnCount() > 0;
}

void TmzCustomLookupComboBox::InitPopup() {
  TmzCustomDBLookupEditProperties& properties = ActiveProperties();
  FGrid->SetSource(&properties.DataController(), &properties.ListColumns(), &properties.ListOptions());
  FGrid->Font().Assign(Font());
  FGrid->LookAndFeel().Assign(Style().LookAndFeel());
  // Drops a filter that typing may have left from the previous drop-down.
  FGrid->SetFilter({}, properties.DisplayColumnIndex());
  FGrid->Rebuild();
  // Must follow Rebuild, because the row of a record depends on the source and filter just set.
  FGrid->SetFocusedRow(FGrid->RowOfRecord(properties.DataController().FindRecordIndexByKey(EditValue())));
}

TSize TmzCustomLookupComboBox::CalculatePopupSize() {
  const TmzCustomDBLookupEditProperties& properties = ActiveProperties();
  // A one-pixel frame around the grid; a size given in the properties is the window's.
  const int frame = ColorPopupFrame();
  // A first layout at the editor's width, so that the row count and preferred width used below
  // belong to the present list.
  FGrid->CalculateLayout(Width() - frame);
  // At least one row is allowed for, so an empty list still opens with some height. With
  // DropDownRows 8, three records give 3 rows and twenty give 8 and a scroll bar.
  const int rows = std::min(properties.DropDownRows(), std::max(FGrid->RowCount(), 1));
  const bool scrolls = FGrid->RowCount() > rows;
  const int scrollBar = scrolls ? GetVScrollBarWidth() : 0;
  int width = properties.DropDownWidth();
  // The list is never narrower than the editor here: with an editor of 100, a preferred width of
  // 150, a scroll bar of 17 and a frame of 2 the width is 169.
  if (width == 0) width = std::max(Width(), FGrid->PreferredWidth() + scrollBar + frame);
  // Laid out again at the final width before the header and row heights are read for the window's
  // height.
  FGrid->CalculateLayout(width - frame - scrollBar);
  int height = properties.DropDownHeight();
  // A header of 20, 8 rows of 18 and a frame of 2 give 166.
  if (height == 0) height = FGrid->HeaderHeight() + rows * FGrid->RowHeight() + frame;
  return {width, height};
}

void TmzCustomLookupComboBox::PopupOpened() {
  // The grid has the window's size now: the current row opens as the first one shown (as far as the
  // rows after it fill the list), so the user sees what follows it.
  FGrid->SetTopRow(std::max(FGrid->FocusedRow(), 0));
  FGrid->UpdateScrollBars();
}

void TmzCustomLookupComboBox::PopupKeyDown(std::uint16_t& AKey, TShiftState) { FGrid->SelectByKey(AKey); }

bool TmzCustomLookupComboBox::GetPopupValue(TVariant& AValue) {
  const int record = FGrid->FocusedRecord();
  // With no focused record, or an index past the present record count, there is no value to take
  // and AValue stays untouched.
  if (record < 0 || record >= FGrid->RecordCount()) return false;
  AValue = ActiveProperties().DataController().GetRecordKeyValues(record);
  return true;
}

void TmzCustomLookupComboBox::PopupClosed(TmzEditCloseUpReason AReason) {
  // The grid lets go of the list controller until the next drop-down.
  FGrid->SetSource(nullptr, nullptr, nullptr);
  TmzCustomPopupEdit::PopupClosed(AReason);
}

int TmzCustomLookupComboBox::FindRecordStartingWith(const std::u16string& AText, int AStart) const {
  TmzCustomDBLookupEditProperties& properties = ActiveProperties();
  const int column = properties.DisplayColumnIndex();
  TmzLookupGridDBDataController& controller = properties.DataController();
  const int count = controller.IsDataSetActive() ? controller.RecordCount() : 0;
  // The test for an empty list also protects the remainder by count below.
  if (AText.empty() || column < 0 || count == 0) return -1;
  for (int n = 0; n < count; ++n) {
    // The search wraps round: with 5 records and AStart 3 the order is 3, 4, 0, 1, 2. AStart may
    // equal the count, which starts at 0 again, but must not be negative.
    const int record = (AStart + n) % count;
    if (TextStartsWith(controller.ColumnText(record, column), AText)) return record;
  }
  return -1;
}

int TmzCustomLookupComboBox::RecordOfText(const std::u16string& AText) const {
  const int record = FindRecordStartingWith(AText);
  if (record < 0) return -1;
  TmzCustomDBLookupEditProperties& properties = ActiveProperties();
  const std::u16string& text = properties.DataController().ColumnText(record, properties.DisplayColumnIndex());
  return WideUpperCase(text) == WideUpperCase(AText) ? record : -1;
}

void TmzCustomLookupComboBox::SetValueOfRecord(int ARecordIndex) {
  const TVariant value = ActiveProperties().DataController().GetRecordKeyValues(ARecordIndex);
  ChangeEventsLocked([&] { AsUserChange([&] { InternalSetEditValue(value); }); });
}

void TmzCustomLookupComboBox::HandleKeyPress(char16_t& AKey) {
  if (AKey >= 32 && ActiveProperties().DropDownListStyle() == lsFixedList) {
    // No text: a character focuses the next record whose text starts with it.
    const int current = DroppedDown() ? FGrid->FocusedRecord()
                                      : ActiveProperties().DataController().FindRecordIndexByKey(EditValue());
    // Starting after the current record lets repeated presses of one letter step through the
    // records that begin with it. Without a current record, -1 + 1 starts at the first.
    const int record = FindRecordStartingWith(std::u16string(1, AKey), current + 1);
    // The character is used up even when no record matches, so it never reaches the inner edit.
    AKey = 0;
    if (record < 0) return;
    // While the list is open only the focused row moves; while it is closed the value changes at
    // once.
    if (DroppedDown())
      FGrid->SetFocusedRow(FGrid->RowOfRecord(record));
    else
      SetValueOfRecord(record);
    return;
  }
  // Marks the coming content change as typed. Control characters such as Backspace (8) do not
  // count, otherwise a deleted ending would be completed again at once.
  FTyping = AKey >= 32;
  const TDestructionGuard guard(this);
  TmzCustomPopupEdit::HandleKeyPress(AKey);
  // The inherited handling may run event handlers that destroy the editor, so the guard is asked
  // before the member is touched. A key set to 0 brings no text, and the mark must not stay for
  // some later change.
  if (guard.Alive() && AKey == 0) FTyping = false;
}

void TmzCustomLookupComboBox::ContentChanged() {
  // The mark is taken and cleared in one step, so a change caused by SetText below is not treated
  // as typing and completed again.
  const bool typed = std::exchange(FTyping, false);
  if (typed && HasFocus()) {
    TEdit& edit = Edit();
    const std::u16string text = edit.Text();
    const TmzCustomDBLookupEditProperties& properties = ActiveProperties();
    if (DroppedDown() && properties.IncrementalFiltering())
      FGrid->SetFilter(text, properties.DisplayColumnIndex());
    // Completion needs the caret at the end of the text; typing in the middle leaves the rest as
    // it is.
    if (properties.DropDownListStyle() == lsEditFixedList && edit.SelStart() == int(text.size())) {
      // Completion: the first matching record's text, the part not typed selected.
      const int record = FindRecordStartingWith(text);
      if (record >= 0) {
        const std::u16string item =
            properties.DataController().ColumnText(record, properties.DisplayColumnIndex());
        if (item != text) {
          // Typing "Be" with a record "Berlin" gives the text "Berlin", the caret at 2 and 4
          // characters selected, so the next typed character replaces the proposed ending.
          edit.SetText(item);
          edit.SetSelStart(int(text.size()));
          edit.SetSelLength(int(item.size() - text.size()));
        }
        if (DroppedDown()) FGrid->SetFocusedRow(FGrid->RowOfRecord(record));
      }
    }
  }
  TmzCustomPopupEdit::ContentChanged();
}

void TmzCustomLookupComboBox::SynchronizeDisplayValue() {
  TmzCustomPopupEdit::SynchronizeDisplayValue();
  // With a fixed list the inner edit takes no text, since HandleKeyPress turns characters into a
  // search of the records. Set again on each synchronization, so a change of style or ReadOnly
  // takes effect then.
  Edit().SetReadOnly(ActiveProperties().DropDownListStyle() == lsFixedList || ActiveProperties().ReadOnly());
}

void TmzCustomLookupComboBox::TakeDisplayValue(const TVariant& ADisplayValue) {
  const std::u16string text = ADisplayValue.IsNull() ? std::u16string() : ADisplayValue.AsWideString();
  TmzCustomDBLookupEditProperties& properties = ActiveProperties();
  if (text.empty()) {
    // Clearing the text clears the value, in the shape the key fields ask for.
    InternalSetEditValue(properties.EmptyValue());
    return;
  }
  int record = RecordOfText(text);
  if (record < 0 && properties.DropDownListStyle() == lsEditList) {
    // A new text: the handler may add it to the list dataset; its record then gives the key.
    const TDestructionGuard guard(this);
    CallEvent(properties.OnNewLookupDisplayText, &properties, text);
    // The handler may have destroyed the editor; nothing of it may be used after that.
    if (!guard.Alive()) return;
    record = RecordOfText(text);
  }
  if (record < 0) {
    // Only a list entry's text is a value; other text gives way to the value's own.
    SynchronizeDisplayValue();
    return;
  }
  InternalSetEditValue(properties.DataController().GetRecordKeyValues(record));
}

void TmzCustomLookupComboBox::PropertiesChanged(TObject* ASender) {
  TmzCustomPopupEdit::PropertiesChanged(ASender);
  // An open list was laid out for the previous settings, so it is closed without taking its row.
  if (!IsDestroying() && DroppedDown()) CloseUp(false);
}

// The editor shows the same text as a painted value.
void TmzCustomLookupEditProperties::MakeDisplayValue(const TVariant& AEditValue, TVariant& ADisplayValue,
                                                     bool AEditing) const {
  // Goes through DisplayTextOfValue, so a class that overrides that method changes the painted and
  // the edited text together.
  ADisplayValue = TVariant(DisplayTextOfValue(AEditValue, AEditing));
}
