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

// --- Lookup properties -----------------------------------------------------------------------------

void TmzCustomLookupEditProperties::SetListFieldIndex(int AValue) {
  AValue = std::max(AValue, 0);
  if (AValue == FListFieldIndex) return;
  FListFieldIndex = AValue;
  DisplayColumnChanged();
  Changed();
}

int TmzCustomLookupEditProperties::DisplayColumnIndex() const {
  return std::min(FListFieldIndex, ListColumnCount() - 1);
}

namespace {

const std::u16string EmptyText;

// The grid-mode cache's key of a value: the list controller's key text where it has one, else the
// kind and the text of the value.
std::string CacheKey(const TVariant& AKey) {
  std::string text;
  if (AKey.IsArray()) {
    for (const TVariant& element : AKey.Elements()) text += CacheKey(element) + '\x1f';
  } else if (!TmzLookupGridDBDataController::KeyText(AKey, text)) {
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

// --- DB lookup properties --------------------------------------------------------------------------

TmzCustomDBLookupEditProperties::~TmzCustomDBLookupEditProperties() {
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
  FListColumns = std::make_unique<TmzLookupDBGridColumns>(this);
  FListColumns->SetDataController(FDataController.get());
  FListColumns->OnChanged = [this](TObject*, TmzLookupColumnsChange AChange) { ColumnsChanged(AChange); };
  FListColumns->OnRepositoryItemAssigned = [this](TObject*, TmzEditRepositoryItem* AItem) {
    FreeNotificator().AddSender(AItem);
  };
  FListOptions = std::make_unique<TmzLookupGridOptions>();
  FListOptions->OnChanged = [this](TObject*) { OptionsChanged(); };
}

std::unique_ptr<TmzLookupGridDBDataController> TmzCustomDBLookupEditProperties::CreateDataController() {
  return MakeObject<TmzLookupGridDBDataController>(nullptr);
}

TDataSource* TmzCustomDBLookupEditProperties::ListSource() const { return FListSource; }

bool TmzCustomDBLookupEditProperties::IsCircular(TDataSource* ASource) const {
  return ASource && FDataField && ASource->DataSet() && ASource->DataSet() == FDataField->DataSet();
}

void TmzCustomDBLookupEditProperties::UpdateDataControllerSource() {
  FCircular = IsCircular(FListSource);
  FDataController->SetDataSource(FCircular ? nullptr : FListSource);
}

void TmzCustomDBLookupEditProperties::SetListSource(TDataSource* AValue) {
  if (AValue == FListSource) return;
  if (IsCircular(AValue)) DatabaseError(mzsCircularDataLink);
  if (FListSource && FListSource != FOwnListSource.get()) FreeNotificator().RemoveSender(FListSource);
  FListSource = AValue;
  if (AValue && AValue != FOwnListSource.get()) FreeNotificator().AddSender(AValue);
  UpdateDataControllerSource();
  ClearLookupCache();
  Changed();
}

std::string TmzCustomDBLookupEditProperties::KeyFieldNames() const { return FDataController->KeyFieldNames(); }

void TmzCustomDBLookupEditProperties::SetKeyFieldNames(const std::string& AValue) {
  if (FLookupField) throw EmzEditError(mzsPropertyDefinedByLookupField);
  if (AValue == FDataController->KeyFieldNames()) return;
  FDataController->SetKeyFieldNames(AValue);
  ClearLookupCache();
  Changed();
}

void TmzCustomDBLookupEditProperties::SetListFieldNames(const std::string& AValue) {
  const std::vector<std::string> names = SplitFieldNames(AValue);
  TmzLookupDBGridColumns& columns = *FListColumns;
  columns.BeginUpdate();
  try {
    columns.Clear();
    for (const std::string& name : names) columns.Add().SetFieldName(name);
  } catch (...) {
    columns.EndUpdate();
    throw;
  }
  columns.EndUpdate();
}

void TmzCustomDBLookupEditProperties::ColumnsChanged(TmzLookupColumnsChange AChange) {
  if (AChange == lccFields) {
    FDataController->SetColumns(*FListColumns);
    ClearLookupCache();
  }
  Changed();
}

void TmzCustomDBLookupEditProperties::OptionsChanged() {
  TmzDataControllerOptions options = FDataController->Options();
  FListOptions->AnsiSort() ? options.Include(dcoAnsiSort) : options.Exclude(dcoAnsiSort);
  FListOptions->CaseInsensitive() ? options.Include(dcoCaseInsensitive) : options.Exclude(dcoCaseInsensitive);
  FDataController->SetOptions(options);
  Changed();
}

void TmzCustomDBLookupEditProperties::SetGridMode(bool AValue) {
  if (AValue == FGridMode) return;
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
  const size_t count = SplitFieldNames(KeyFieldNames()).size();
  if (count <= 1) return TVariant::Null();
  return TVariant::VarArrayOf(std::vector<TVariant>(count, TVariant::Null()));
}

const std::u16string& TmzCustomDBLookupEditProperties::GetDisplayLookupText(const TVariant& AKey) const {
  const int column = DisplayColumnIndex();
  if (column < 0 || !FDataController) return EmptyText;
  if (!FGridMode) {
    TmzLookupGridDBDataController& controller = *FDataController;
    const int record = controller.FindRecordIndexByKey(AKey);
    return record < 0 ? EmptyText : controller.ColumnText(record, column);
  }
  std::string keyText = CacheKey(AKey);
  const auto found = FLookupCache->find(keyText);
  if (found != FLookupCache->end()) return found->second;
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
    const TBookmark saved = dataSet->BookmarkAvailable() ? dataSet->Bookmark() : TBookmark();
    try {
      if (dataSet->Locate(keyFields, AKey)) {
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
    dataSet->EnableControls();
  });
  return text;
}

TAlignment TmzCustomDBLookupEditProperties::DefaultHorzAlignment() const {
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
  UpdateLocked(*this, [&] {
    if (AField && AField->Lookup())
      TakeLookupFieldSettings(AField);
    else if (FLookupField)
      ReleaseLookupField();
    UpdateDataControllerSource();
    Changed();
  });
  if (FCircular) DatabaseError(mzsCircularDataLink);
}

void TmzCustomDBLookupEditProperties::TakeLookupFieldSettings(TField* AField) {
  FLookupField = false;
  if (!FOwnListSource) FOwnListSource.reset(TComponent::Create<TDataSource>(nullptr));
  FOwnListSource->SetDataSet(AField->LookupDataSet());
  SetListSource(FOwnListSource.get());
  const std::string& result = AField->LookupResultField();
  TmzLookupDBGridColumn* column = FListColumns->ColumnByFieldName(result);
  if (!column) SetListFieldNames(result);
  SetKeyFieldNames(AField->LookupKeyFields());
  // The result column is the one shown (the first, when the columns were made for it).
  column = FListColumns->ColumnByFieldName(result);
  SetListFieldIndex(column ? column->Index() : 0);
  FLookupField = true;
}

void TmzCustomDBLookupEditProperties::ReleaseLookupField() {
  FLookupField = false;
  if (FListSource == FOwnListSource.get()) SetListSource(nullptr);
  FOwnListSource.reset();
}

void TmzCustomDBLookupEditProperties::ComponentFreed(TComponent* AComponent) {
  if (AComponent == FListSource) {
    FListSource = nullptr;
    UpdateDataControllerSource();
    ClearLookupCache();
    Changed();
  }
  if (AComponent == FDataField) {
    FDataField = nullptr;
    if (FLookupField) ReleaseLookupField();
    UpdateDataControllerSource();
  }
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
        SetListSource(source->FListSource == source->FOwnListSource.get() ? nullptr : source->FListSource);
        SetKeyFieldNames(source->KeyFieldNames());
      }
      SetGridMode(source->FGridMode);
    }
  });
}
