// The dataset controller's own part: binding fields by name, keys, the data mode settings and the
// answers to the filter. Loading and synchronisation live in the provider (mzDBDataProvider.cpp).
#include "data/mzDBDataController.h"

#include <algorithm>
#include <cctype>

#include "data/mzDataControllerInfo.h"
#include "data/mzDataStorage.h"
#include "platform/base/Component.h"
#include "platform/base/ScopedValue.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace {

// The sizes are compared first, so std::equal can't read past the end of B. Each char goes through
// unsigned char because std::tolower has undefined behaviour for negative values, which bytes
// above 127 can be.
bool SameText(const std::string& A, const std::string& B) {
  return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The origin wins unless the caller ignores it or it is empty. Otherwise the field name is used,
// put in brackets when it is no valid identifier: "Price" stays as it is, "Unit Price" becomes
// "[Unit Price]".
std::string DataSetFieldName(const TField* AField, bool AIgnoreOrigin) {
  if (!AIgnoreOrigin && !AField->Origin().empty()) return AField->Origin();
  const std::string& name = AField->FieldName();
  return IsValidIdent(name) ? name : "[" + name + "]";
}

}  // namespace

// --- Data mode settings -----------------------------------------------------------------------

void TmzDBDataModeController::Assign(const TPersistent& ASource) {
  const auto* source = dynamic_cast<const TmzDBDataModeController*>(&ASource);
  if (!source) {
    TPersistent::Assign(ASource);
    return;
  }
  SetDetailInSQLMode(source->FDetailInSQLMode);
  SetGridModeBufferCount(source->FGridModeBufferCount);
  SetSmartRefresh(source->FSmartRefresh);
  SetSyncMode(source->FSyncMode);
  // Comes after the buffer count, because switching the mode makes GridModeChanged read that count
  // and reload at once.
  SetGridMode(source->FGridMode);
  OnDetailFirst = source->OnDetailFirst;
  OnDetailIsCurrentQuery = source->OnDetailIsCurrentQuery;
}

// Stores only the wish. Whether the controller really changes mode is decided in GridModeChanged,
// which asks the provider.
void TmzDBDataModeController::SetGridMode(bool AValue) {
  if (AValue == FGridMode) return;
  FGridMode = AValue;
  FController->GridModeChanged();
}

void TmzDBDataModeController::SetGridModeBufferCount(int AValue) {
  AValue = std::max(AValue, 0);
  if (AValue == FGridModeBufferCount) return;
  FGridModeBufferCount = AValue;
  // Outside grid mode the count is just remembered; GridModeChanged hands it to the link when the
  // mode takes effect. The setting may be 0, but the link gets at least 1, so -5 is stored as 0
  // and passed on as 1.
  if (FController->IsGridMode()) {
    FController->DBProvider().DataLink().SetBufferCount(std::max(AValue, 1));
    FController->Refresh();
  }
}

void TmzDBDataModeController::SetSmartRefresh(bool AValue) {
  if (AValue == FSmartRefresh) return;
  FSmartRefresh = AValue;
  // A scroll by 0 records makes the provider run its scroll handling for the current position
  // under the new setting, without moving the dataset.
  if (!FController->IsGridMode() && FController->IsDataSetActive()) FController->DBProvider().DataSetScrolled(0);
}

void TmzDBDataModeController::SetSyncMode(bool AValue) {
  if (AValue == FSyncMode) return;
  FSyncMode = AValue;
  if (FController->IsDataSetActive()) FController->DBProvider().DataSetScrolled(0);
}

// --- Controller -------------------------------------------------------------------------------

TmzDBDataController::TmzDBDataController(TComponent* AOwner)
    : TmzCustomDataController(AOwner), FDataModeController(this) {}

TmzDBDataController::~TmzDBDataController() {
  // Let go of the data source without reacting: the controller is going away.
  TmzDBDataProvider& provider = DBProvider();
  // Must be set before the link is cleared on the next line, so that the provider already knows of
  // the detaching when the link changes.
  provider.FDetaching = true;
  provider.DataLink().SetDataSource(nullptr);
}

std::unique_ptr<TmzCustomDataProvider> TmzDBDataController::CreateProvider() {
  return std::make_unique<TmzDBDataProvider>(this);
}

std::unique_ptr<TmzCustomDataField> TmzDBDataController::CreateField(TObject* AItem, bool AIsInternal) {
  return MakeObject<TmzDBDataField>(&Fields(), AItem, AIsInternal);
}

std::unique_ptr<TmzDataFilterCriteria> TmzDBDataController::CreateFilter() {
  return MakeObject<TmzDBDataFilterCriteria>(this);
}

void TmzDBDataController::Assign(const TPersistent& ASource) {
  TmzCustomDataController::Assign(ASource);
  if (const auto* source = dynamic_cast<const TmzDBDataController*>(&ASource)) {
    FDataModeController.Assign(source->FDataModeController);
    SetKeyFieldNames(source->FKeyFieldNames);
    FDetailKeyFieldNames = source->FDetailKeyFieldNames;
    FMasterKeyFieldNames = source->FMasterKeyFieldNames;
    OnDetailHasChildren = source->OnDetailHasChildren;
    // The data source comes last: connecting it can start a reload through GridModeChanged, and by
    // then the mode settings and key fields are in place.
    SetDataSource(source->DataSource());
  }
}

// The cast holds because CreateProvider makes a TmzDBDataProvider; DBFilter relies on CreateFilter
// in the same way.
TmzDBDataProvider& TmzDBDataController::DBProvider() const { return static_cast<TmzDBDataProvider&>(Provider()); }

TmzDBDataFilterCriteria& TmzDBDataController::DBFilter() const {
  return static_cast<TmzDBDataFilterCriteria&>(Filter());
}

TDataSource* TmzDBDataController::DataSource() const { return DBProvider().DataLink().DataSource(); }

void TmzDBDataController::SetDataSource(TDataSource* AValue) {
  TmzDBDataProvider& provider = DBProvider();
  if (provider.DataLink().DataSource() == AValue) return;
  {
    // The flag covers only the switch of the link. It is restored at the end of the block, before
    // GridModeChanged runs and possibly reloads.
    const TScopedValue<bool> setting(provider.FInSetDataSource, true);
    provider.DataLink().SetDataSource(AValue);
  }
  // Grid mode takes effect once there is a dataset to read windows of.
  GridModeChanged();
}

TDataSet* TmzDBDataController::DataSet() const { return DBProvider().DataSet(); }

bool TmzDBDataController::IsDataSetActive() const {
  TDataSet* dataSet = DataSet();
  return dataSet && dataSet->Active();
}

// Runs the load that FullRefresh put off while the owner was loading. The request is cleared
// first, so it is dropped, not kept for later, when there is no active provider or the dataset has
// no fields.
void TmzDBDataController::Loaded() {
  TmzCustomDataController::Loaded();
  if (!FLoadPending) return;
  FLoadPending = false;
  TDataSet* dataSet = DataSet();
  if (!DBProvider().IsActive() || !dataSet || dataSet->FieldCount() == 0) return;
  UpdateStructure();
  if (Active())
    Refresh();
  else
    SetActive(true);
}

// Fields are bound before records are read, because binding sets the value type of each column.
// During loading only a flag is set, so several requests end in the one load made by Loaded. With
// an inactive controller and provider, only the binding is renewed.
void TmzDBDataController::FullRefresh() {
  if (IsLoading()) {
    FLoadPending = true;
    return;
  }
  UpdateStructure();
  if (Active())
    Refresh();
  else if (DBProvider().IsActive())
    SetActive(true);
}

// Acts only when the effective mode differs from the last one applied, so callers may call it
// after any change that could matter. The new mode is stored before the reload, so a nested call
// during FullRefresh returns at once. Outside grid mode the link's buffer goes back to 1.
void TmzDBDataController::GridModeChanged() {
  const bool grid = DBProvider().IsGridMode();
  if (grid == FEffectiveGridMode) return;
  FEffectiveGridMode = grid;
  DBProvider().DataLink().SetBufferCount(grid ? std::max(FDataModeController.GridModeBufferCount(), 1) : 1);
  FullRefresh();
}

// --- Binding fields by name -------------------------------------------------------------------

void TmzDBDataController::ChangeFieldName(int AItemIndex, const std::string& AFieldName) {
  SetFieldName(static_cast<TmzDBDataField*>(GetItemField(AItemIndex)), AFieldName);
}

std::string TmzDBDataController::GetItemFieldName(int AItemIndex) const {
  return static_cast<TmzDBDataField*>(GetItemField(AItemIndex))->FieldName();
}

TField* TmzDBDataController::GetItemDataSetField(int AItemIndex) const {
  return static_cast<TmzDBDataField*>(GetItemField(AItemIndex))->Field();
}

TmzDBDataField* TmzDBDataController::GetFieldByFieldName(const std::string& AFieldName) const {
  TmzCustomDataFieldList& fields = Fields();
  for (int i = 0; i < fields.Count(); ++i) {
    auto* field = static_cast<TmzDBDataField*>(fields.Field(i));
    // Sub-fields and the key field are internal helpers that may carry the same name as an item's
    // field, so they are passed over. With duplicates the first in list order is returned.
    if (!field->ParentField() && field != FKeyField && SameText(field->FieldName(), AFieldName)) return field;
  }
  return nullptr;
}

void TmzDBDataController::FreeSubFields(TmzDBDataField* AField) {
  std::vector<TmzDBDataField*> subFields;
  // The list is emptied before anything is deleted, so AField holds no pointers to freed
  // sub-fields meanwhile. The recursion removes sub-fields of sub-fields first, which a lookup
  // field can have.
  subFields.swap(AField->FSubFields);
  for (TmzDBDataField* sub : subFields) {
    FreeSubFields(sub);
    Fields().Delete(sub);
  }
}

void TmzDBDataController::CreateSubFields(TmzDBDataField* AField, const std::vector<std::string>& ANames) {
  for (const std::string& name : ANames) {
    // The field list owns the new field; FSubFields only points to it and keeps the order of
    // ANames, which decides the order of values in key and filter arrays.
    auto* sub = static_cast<TmzDBDataField*>(Fields().Add(CreateField(nullptr, true)));
    sub->FParentField = AField;
    sub->FFieldName = name;
    AField->FSubFields.push_back(sub);
  }
}

// Rebinds a field in three ways. "A;B" gives it sub-fields A and B and no dataset field of its
// own. A name already used by another field makes it share that field's column. Any other name,
// including an empty one, clears the binding, and the FullRefresh at the end looks the name up in
// the dataset.
void TmzDBDataController::SetFieldName(TmzDBDataField* AField, const std::string& AFieldName) {
  FreeSubFields(AField);
  const int index = AField->Index();
  // Remembered so that ItemChanged is called only if the value type really differs after the
  // rebinding.
  const TmzValueType* oldType = AField->ValueTypeClass();
  // A change in letter case alone is no renaming, so fields sharing this column stay attached.
  const bool renamed = !SameText(AField->FFieldName, AFieldName);
  if (renamed) {
    // Fields that shared this one's column by the old name keep their own from now on.
    TmzCustomDataFieldList& fields = Fields();
    for (int i = 0; i < fields.Count(); ++i)
      if (fields.Field(i)->ReferenceField() == AField) fields.Field(i)->SetReferenceField(nullptr);
  }
  AField->FFieldName = AFieldName;
  const std::vector<std::string> names = SplitFieldNames(AFieldName);
  bool becameReference = false;
  if (names.size() > 1) {
    DataUpdateLocked(*this, [&] {
      AField->SetReferenceField(nullptr);
      AField->FField = nullptr;
      CreateSubFields(AField, names);
    });
  } else {
    TmzDBDataField* other = nullptr;
    if (!AFieldName.empty()) {
      TmzCustomDataFieldList& fields = Fields();
      for (int i = 0; i < fields.Count() && !other; ++i) {
        auto* field = static_cast<TmzDBDataField*>(fields.Field(i));
        // Only a field with its own column qualifies. Leaving out fields that are references
        // themselves avoids chains of references, and leaving out sub-fields and the key field
        // keeps items from depending on helpers that are deleted when names change.
        if (field != AField && !field->ReferenceField() && !field->ParentField() && field != FKeyField &&
            SameText(field->FFieldName, AFieldName))
          other = field;
      }
    }
    if (other) {
      AField->SetReferenceField(other);
      // Checked afresh instead of assumed: if the reference was not taken over, the full reload
      // below runs.
      becameReference = AField->ReferenceField() == other;
    } else {
      AField->SetReferenceField(nullptr);
      AField->FField = nullptr;
      // Drops the old value type; BindField sets the new one if the dataset has a field of this
      // name.
      if (!AField->IsInternal() && index >= 0) ChangeValueTypeClass(index, nullptr);
    }
  }
  if (oldType != AField->ValueTypeClass() && !AField->IsInternal()) ItemChanged(index);
  if (becameReference) {
    // Shares a column that is loaded already: the views only need to hear of it.
    DataChanged(dcTotal, -1, -1);
  } else {
    FullRefresh();
  }
}

// Connects a field to the dataset field of its name and adapts its column. References are skipped
// because they use another field's column. A field with several names passes the work to its
// sub-fields, but a lookup field goes on, since it has a dataset field of its own besides them.
void TmzDBDataController::BindField(TmzDBDataField* AField) {
  if (AField->ReferenceField()) return;
  if (!AField->FSubFields.empty() && !AField->IsLookup()) {
    for (TmzDBDataField* sub : AField->FSubFields) BindField(sub);
    return;
  }
  TDataSet* dataSet = DataSet();
  TField* field = nullptr;
  if (dataSet && !AField->FFieldName.empty()) {
    field = dataSet->FindField(AField->FFieldName);
    // Aggregate fields are searched only after the ordinary ones, so an ordinary field wins when
    // both have the name.
    if (!field && !FResettingDataSetFields) field = dataSet->AggFields().FindField(AField->FFieldName);
  }
  const int index = AField->Index();
  if (!field) {
    AField->FField = nullptr;
    // Reported only when a name was given and a dataset is there to search; an unbound item or a
    // missing dataset is no error.
    if (!AField->FFieldName.empty() && dataSet && !AField->IsInternal()) ItemFieldNotFound(index);
    return;
  }
  AField->FField = field;
  DBProvider().WatchField(field);
  const TmzValueType* type = ValueTypeForField(field);
  const bool text = FieldNeedsDisplayText(field, NeedsDisplayTextForItem(AField->Item()));
  // Only float fields carry a currency flag; for other field types the cast gives null and
  // currency is false.
  const auto* floatField = dynamic_cast<const TFloatField*>(field);
  const bool currency = floatField && floatField->Currency();
  const TmzValueType* oldType = AField->ValueTypeClass();
  // Re-creating a column is skipped when type, text storage and currency are all unchanged, so
  // binding again on each FullRefresh leaves fitting columns alone.
  if (oldType != type || AField->TextStored() != text || AField->FIsCurrency != currency) {
    AField->FIsCurrency = currency;
    // One re-creation of the column for both changes.
    AField->BeginRecreateData();
    AField->SetValueTypeClass(type);
    AField->SetTextStored(text);
    AField->EndRecreateData();
    DataControllerInfo().Change({dccView});
  }
  if (oldType != type && !AField->IsInternal()) ItemChanged(index);
  if (field->Lookup() && AField->FSubFields.empty()) {
    // A lookup field gets one sub-field for each of its key fields: KeyFields "A;B" makes two. The
    // check for an empty list keeps a later binding from adding them twice.
    CreateSubFields(AField, SplitFieldNames(field->KeyFields()));
    for (TmzDBDataField* sub : AField->FSubFields) BindField(sub);
  }
}

void TmzDBDataController::UpdateStructure() {
  TmzCustomDataFieldList& fields = Fields();
  // Binding may add sub-fields at the end; they bind with their parent.
  for (int i = 0; i < fields.Count(); ++i) {
    // Fields are reached by index and the count is read on each pass, because BindField can make
    // the list grow during the loop.
    auto* field = static_cast<TmzDBDataField*>(fields.Field(i));
    if (!field->ParentField()) BindField(field);
  }
}

void TmzDBDataController::UpdateFields() { FullRefresh(); }

// Forgets the dataset field pointers but keeps names, sub-fields and value types, so
// UpdateStructure can find the fields by name again.
void TmzDBDataController::ResetDataSetFields() {
  const TScopedValue<bool> resetting(FResettingDataSetFields, true);
  TmzCustomDataFieldList& fields = Fields();
  for (int i = 0; i < fields.Count(); ++i) static_cast<TmzDBDataField*>(fields.Field(i))->FField = nullptr;
}

void TmzDBDataController::LoadedRecord(int ARecordIndex) { DBProvider().RecordLoaded(ARecordIndex); }

// --- Keys -------------------------------------------------------------------------------------

void TmzDBDataController::SetKeyFieldNames(const std::string& AValue) {
  // An exact comparison, unlike SetFieldName: a change of letter case does rebuild the key.
  if (AValue == FKeyFieldNames) return;
  FKeyFieldNames = AValue;
  const std::vector<std::string> names = SplitFieldNames(AValue);
  if (names.empty()) {
    if (FKeyField) {
      FreeSubFields(FKeyField);
      TmzDBDataField* key = FKeyField;
      // Cleared before the deletion, so IsKeyNavigation and the key readers don't meet a field
      // that is being freed.
      FKeyField = nullptr;
      Fields().Delete(key);
    }
  } else {
    if (!FKeyField) FKeyField = static_cast<TmzDBDataField*>(Fields().Add(CreateField(nullptr, true)));
    FreeSubFields(FKeyField);
    FKeyField->FFieldName = AValue;
    // Even a single name gets a sub-field, which is why the key readers need to walk only
    // FSubFields.
    CreateSubFields(FKeyField, names);
  }
  FullRefresh();
}

// Reads the key from the storage, while GetDataSetKeyValues reads it from the dataset's current
// record. Both must keep the same order and shape to be comparable: key "A" gives the plain value,
// "A;B" an array of two.
TVariant TmzDBDataController::GetRecordKeyValues(int ARecordIndex) {
  if (!FKeyField) return TVariant::Null();
  std::vector<TVariant> values;
  for (TmzDBDataField* sub : FKeyField->FSubFields) {
    if (!sub->Field()) throw EmzInvalidDataControllerOperation(mzsKeyFieldNotFound);
    values.push_back(ReadItemValue(ARecordIndex, sub->Index()));
  }
  return values.size() == 1 ? values[0] : TVariant::VarArrayOf(std::move(values));
}

TVariant TmzDBDataController::GetDataSetKeyValues() {
  if (!FKeyField) return TVariant::Null();
  std::vector<TVariant> values;
  for (TmzDBDataField* sub : FKeyField->FSubFields) {
    if (!sub->Field()) throw EmzInvalidDataControllerOperation(mzsKeyFieldNotFound);
    // Taken from the live dataset field, not from the storage, so the result depends on where the
    // dataset stands.
    values.push_back(FieldValueToVariant(sub->Field()));
  }
  return values.size() == 1 ? values[0] : TVariant::VarArrayOf(std::move(values));
}

// --- Grid mode --------------------------------------------------------------------------------

TBookmark TmzDBDataController::GetSelectedBookmark(int) {
  if (!IsGridMode()) throw EmzInvalidDataControllerOperation(mzsGridModeRequired);
  // The bookmark selection of grid mode is not kept by this controller.
  return {};
}

TBookmark TmzDBDataController::AnchorBookmark() {
  if (!IsGridMode()) throw EmzInvalidDataControllerOperation(mzsGridModeRequired);
  return {};
}

// --- Filter answers ---------------------------------------------------------------------------

TVariant TmzDBDataController::GetFilterDataValue(int ARecordIndex, TmzCustomDataField* AField) {
  auto* field = static_cast<TmzDBDataField*>(AField);
  // Fields without sub-fields, and a null AField, get the base answer. Otherwise the value is put
  // together from the sub-fields: one gives its plain value, several an array in the order of the
  // names.
  if (!field || field->FSubFields.empty())
    return TmzCustomDataController::GetFilterDataValue(ARecordIndex, AField);
  if (field->FSubFields.size() == 1) return ReadItemValue(ARecordIndex, field->FSubFields[0]->Index());
  std::vector<TVariant> values;
  for (TmzDBDataField* sub : field->FSubFields) values.push_back(ReadItemValue(ARecordIndex, sub->Index()));
  return TVariant::VarArrayOf(std::move(values));
}

std::string TmzDBDataController::GetFilterItemFieldName(int AItemIndex) {
  auto* field = static_cast<TmzDBDataField*>(GetItemField(AItemIndex));
  const bool ignoreOrigin = DBFilter().IgnoreOrigin();
  if (!field->FSubFields.empty()) {
    std::string names;
    for (TmzDBDataField* sub : field->FSubFields) {
      // Sub-fields without a dataset field are left out, and the separator is added only after a
      // first name. Bound fields A and "B C" without origins give "A;[B C]"; if none is bound the
      // result is empty.
      if (!sub->Field()) continue;
      if (!names.empty()) names += ";";
      names += DataSetFieldName(sub->Field(), ignoreOrigin);
    }
    return names;
  }
  TField* dataSetField = field->Field();
  return dataSetField ? DataSetFieldName(dataSetField, ignoreOrigin) : std::string();
}
