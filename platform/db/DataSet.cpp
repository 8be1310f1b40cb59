#include "platform/db/DataSet.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "platform/base/FormatSettings.h"
#include "platform/base/ScopedValue.h"
#include "platform/db/DataSource.h"
#include "platform/db/FilterExpression.h"

namespace {

bool Blank(const TVariant& AValue) { return AValue.IsNull() || AValue.IsEmpty(); }

bool SameFamily(TFieldType A, TFieldType B) {
  auto family = [](TFieldType t) {
    switch (t) {
      case ftString:
      case ftFixedChar:
      case ftWideString:
      case ftFixedWideChar:
        return 1;
      case ftMemo:
      case ftFmtMemo:
      case ftWideMemo:
        return 2;
      case ftFloat:
      case ftBCD:
      case ftFMTBcd:
        return 3;
      case ftDateTime:
      case ftTimeStamp:
        return 4;
      case ftBlob:
      case ftGraphic:
      case ftBytes:
      case ftVarBytes:
      case ftTypedBinary:
        return 5;
      default:
        return 100 + static_cast<int>(t);
    }
  };
  return family(A) == family(B);
}

bool ParseBookmark(const TBookmark& ABookmark, std::int64_t& ARowId) {
  if (ABookmark.empty()) return false;
  char* end = nullptr;
  ARowId = std::strtoll(ABookmark.c_str(), &end, 10);
  return end && *end == '\0';
}

bool KeyMatches(const TVariant& AValue, const TVariant& AKey, bool AString, TLocateOptions AOptions) {
  if (Blank(AKey)) return Blank(AValue);
  if (Blank(AValue)) return false;
  if (AString || AValue.IsString()) {
    std::string text = AValue.AsString();
    std::string key = AKey.AsString();
    if (AOptions.Contains(loCaseInsensitive)) {
      text = AnsiUpperCase(text);
      key = AnsiUpperCase(key);
    }
    if (AOptions.Contains(loPartialKey)) return text.compare(0, key.size(), key) == 0;
    return text == key;
  }
  try {
    return VarEquals(AValue, AKey);
  } catch (const Exception&) {
    return false;
  }
}

}  // namespace

TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner), FFields(this), FAggFields(this) {}

TDataSet::~TDataSet() {
  // A descendant closes itself while its part still exists; this only drops what is left.
  if (FState != dsInactive) {
    FState = dsInactive;
    FRowIds.clear();
    FVisible.clear();
  }
  while (!FDataSources.empty()) FDataSources.back()->SetDataSet(nullptr);
  if (FDefaultFields) DestroyDefaultFields();
  for (TField* field : FFields.FList) field->FDataSet = nullptr;
  FFields.FList.clear();
}

// --- Opening and closing ----------------------------------------------------------------------

void TDataSet::CheckActive() const {
  if (!Active()) DatabaseError(SDataSetClosed, this);
}

void TDataSet::CheckInactive() const {
  if (Active()) DatabaseError(SDataSetOpen, this);
}

void TDataSet::SetActive(bool AValue) {
  if (AValue && IsLoading()) {
    // Opened when the owner has finished loading.
    FStreamedActive = true;
    return;
  }
  if (!AValue) FStreamedActive = false;
  if (AValue == Active()) return;
  if (AValue) {
    OpenCursor();
    SetState(dsBrowse);
    CallEvent(AfterOpen, this);
  } else {
    CallEvent(BeforeClose, this);
    FInsertPosition = -1;
    FEditRow = TDataRow();
    SetState(dsInactive);
    CloseCursor();
  }
}

void TDataSet::Loaded() {
  TComponent::Loaded();
  if (FStreamedActive) {
    FStreamedActive = false;
    SetActive(true);
  }
}

void TDataSet::OpenCursor() {
  InternalOpen();
  try {
    if (FFields.Count() == 0) CreateDefaultFields();
    BindFields();
    ReadRows();
  } catch (...) {
    FRowIds.clear();
    FVisible.clear();
    InternalClose();
    if (FDefaultFields) DestroyDefaultFields();
    throw;
  }
}

void TDataSet::ReadRows() {
  std::vector<std::int64_t> ids;
  InternalReadRowIds(ids);
  FRowIds = std::move(ids);
  ForgetRowValues();
  RebuildVisible();
  FCurrent = FVisible.empty() ? -1 : 0;
  FBof = true;
  FEof = FVisible.empty();
  FCalcValues.assign(static_cast<std::size_t>(FCalcFieldCount), TVariant::Null());
  FCalcValid = false;
}

void TDataSet::CloseCursor() {
  InternalClose();
  FRowIds.clear();
  FVisible.clear();
  ForgetRowValues();
  FCurrentValues.clear();
  FProbeValues.clear();
  FCurrent = -1;
  FBof = FEof = true;
  FCalcValues.clear();
  FCalcValid = false;
  for (TField* field : FFields.FList) {
    field->FFieldNo = 0;
    field->FCalcSlot = -1;
  }
  if (FDefaultFields) DestroyDefaultFields();
}

void TDataSet::CreateDefaultFields() {
  for (const TFieldDef& def : FFieldDefs) {
    TField* field = CreateFieldForType(def.DataType, this);
    if (!field) continue;
    field->FFieldName = def.Name;
    if (def.DataType == ftString || def.DataType == ftFixedChar || def.DataType == ftWideString)
      field->FSize = def.Size;
    field->FRequired = def.Required;
    AddField(field);
  }
  FDefaultFields = true;
}

void TDataSet::DestroyDefaultFields() {
  FDefaultFields = false;
  std::vector<TField*> fields = FFields.FList;
  for (TField* field : fields)
    if (field->Owner() == this) delete field;
}

void TDataSet::BindFields() {
  int slots = 0;
  for (TField* field : FFields.FList) {
    field->FFieldNo = 0;
    field->FCalcSlot = -1;
    switch (field->FieldKind()) {
      case fkData: {
        const int index = FFieldDefs.IndexOf(field->FieldName());
        if (index < 0) DatabaseError("Field '" + field->DisplayName() + "' not found", this);
        const TFieldDef& def = FFieldDefs[index];
        if (!SameFamily(field->DataType(), def.DataType))
          DatabaseError("Type mismatch for field '" + field->DisplayName() + "', expecting: " +
                            FieldTypeName(field->DataType()) + " actual: " + FieldTypeName(def.DataType),
                        this);
        field->FFieldNo = index + 1;
        break;
      }
      case fkCalculated:
      case fkInternalCalc:
      case fkLookup:
        field->FCalcSlot = slots++;
        break;
      default:
        break;
    }
  }
  FCalcFieldCount = slots;
}

void TDataSet::SetReadOnly(bool AValue) {
  CheckInactive();
  FReadOnly = AValue;
}

void TDataSet::SetState(TDataSetState AValue) {
  if (FState == AValue) return;
  FState = AValue;
  FModified = false;
  DataEvent(deUpdateState, 0);
}

// --- Fields -----------------------------------------------------------------------------------

void TDataSet::AddField(TField* AField) {
  FFields.FList.push_back(AField);
  AField->FDataSet = this;
}

void TDataSet::RemoveField(TField* AField) {
  auto& list = FFields.FList;
  list.erase(std::remove(list.begin(), list.end(), AField), list.end());
  AField->FDataSet = nullptr;
}

void TDataSet::MoveField(TField* AField, int AIndex) {
  auto& list = FFields.FList;
  auto it = std::find(list.begin(), list.end(), AField);
  if (it == list.end()) return;
  list.erase(it);
  AIndex = std::clamp(AIndex, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + AIndex, AField);
}

std::vector<TField*> TDataSet::GetFieldList(const std::string& AFieldNames) const {
  std::vector<TField*> fields;
  for (const std::string& name : SplitFieldNames(AFieldNames)) fields.push_back(FieldByName(name));
  return fields;
}

TVariant TDataSet::FieldValues(const std::string& AFieldNames) const {
  std::vector<TField*> fields = GetFieldList(AFieldNames);
  if (fields.size() == 1) return fields[0]->Value();
  std::vector<TVariant> values;
  for (TField* field : fields) values.push_back(field->Value());
  return TVariant::VarArrayOf(std::move(values));
}

void TDataSet::SetFieldValues(const std::string& AFieldNames, const TVariant& AValues) {
  std::vector<TField*> fields = GetFieldList(AFieldNames);
  if (fields.size() == 1 && !AValues.IsArray()) {
    fields[0]->SetValue(AValues);
    return;
  }
  for (std::size_t i = 0; i < fields.size(); ++i)
    fields[i]->SetValue(AValues.Element(AValues.ArrayLowBound() + static_cast<int>(i)));
}

const std::vector<TVariant>& TDataSet::RowValues(int ARowIndex, std::vector<TVariant>& ABuffer,
                                                 int& ALoaded) const {
  if (ALoaded != ARowIndex) {
    ALoaded = -1;
    const_cast<TDataSet*>(this)->InternalReadRow(FRowIds[static_cast<std::size_t>(ARowIndex)], ABuffer,
                                                 Sequential());
    ALoaded = ARowIndex;
  }
  return ABuffer;
}

void TDataSet::EndBulk() {
  if (--FBulkCount == 0 && FDisableCount == 0) InternalEndSequential();
}

const std::vector<TVariant>* TDataSet::ActiveValues() const {
  if (FCalcRow) return FCalcRow;
  if (FProbeRow >= 0) return &RowValues(FProbeRow, FProbeValues, FProbeLoaded);
  if (FState == dsEdit || FState == dsInsert) return &FEditRow.Values;
  const int row = CurrentRowIndex();
  if (row < 0) return nullptr;
  return &RowValues(row, FCurrentValues, FCurrentLoaded);
}

TVariant TDataSet::GetFieldValue(const TField* AField) const {
  if (!Active()) return TVariant::Null();
  switch (AField->FieldKind()) {
    case fkData: {
      const int column = AField->FieldNo() - 1;
      if (column < 0) return TVariant::Null();
      const std::vector<TVariant>* values = ActiveValues();
      if (!values || column >= static_cast<int>(values->size())) return TVariant::Null();
      return (*values)[static_cast<std::size_t>(column)];
    }
    case fkCalculated:
    case fkInternalCalc:
    case fkLookup: {
      EnsureCalcFields();
      const int slot = AField->FCalcSlot;
      if (slot < 0 || slot >= static_cast<int>(FCalcValues.size())) return TVariant::Null();
      return FCalcValues[static_cast<std::size_t>(slot)];
    }
    default:
      return TVariant::Null();
  }
}

void TDataSet::EnsureCalcFields() const {
  if (FCalcValid || FCalculating) return;
  FCalcValues.assign(static_cast<std::size_t>(FCalcFieldCount), TVariant::Null());
  const std::vector<TVariant>* row = FCalcFieldCount > 0 ? ActiveValues() : nullptr;
  if (!row) {
    FCalcValid = true;
    return;
  }
  auto* self = const_cast<TDataSet*>(this);
  // The handler reads the record being calculated whatever the state says meanwhile.
  struct TCalcScope {
    TDataSet* Self;
    ~TCalcScope() {
      Self->FCalcRow = nullptr;
      Self->FCalculating = false;
      Self->FCalcValid = true;
    }
  } scope{self};
  FCalcRow = row;
  FCalculating = true;
  for (TField* field : FFields.FList)
    if (field->FieldKind() == fkLookup && field->FCalcSlot >= 0)
      FCalcValues[static_cast<std::size_t>(field->FCalcSlot)] = LookupValue(field);
  if (OnCalcFields) {
    const TScopedValue<TDataSetState> calc(self->FState, dsCalcFields);  // nobody is notified
    OnCalcFields(self);
  }
}

TVariant TDataSet::LookupValue(const TField* AField) const {
  TDataSet* lookup = AField->LookupDataSet();
  if (!lookup || !lookup->Active() || AField->KeyFields().empty()) return TVariant::Null();
  TVariant keys = FieldValues(AField->KeyFields());
  if (keys.IsArray()) {
    for (const TVariant& key : keys.Elements())
      if (Blank(key)) return TVariant::Null();
  } else if (Blank(keys)) {
    return TVariant::Null();
  }
  return lookup->Lookup(AField->LookupKeyFields(), keys, AField->LookupResultField());
}

void TDataSet::SetFieldValue(TField* AField, const TVariant& AValue) {
  if (FState == dsCalcFields) {
    const int slot = AField->FCalcSlot;
    if (slot >= 0 && slot < static_cast<int>(FCalcValues.size()))
      FCalcValues[static_cast<std::size_t>(slot)] = AValue;
    return;
  }
  if (FState != dsEdit && FState != dsInsert) DatabaseError(SNotEditing, this);
  if (AField->FieldKind() == fkLookup) {
    // A lookup field is written through its key fields.
    TDataSet* lookup = AField->LookupDataSet();
    if (!lookup) DatabaseError("Field '" + AField->DisplayName() + "' cannot be modified", this);
    TVariant keys = Blank(AValue) ? TVariant::Null()
                                  : lookup->Lookup(AField->LookupResultField(), AValue, AField->LookupKeyFields());
    std::vector<TField*> keyFields = GetFieldList(AField->KeyFields());
    for (std::size_t i = 0; i < keyFields.size(); ++i)
      keyFields[i]->SetValue(keys.IsArray() ? keys.Element(keys.ArrayLowBound() + static_cast<int>(i)) : keys);
    return;
  }
  const int column = AField->FieldNo() - 1;
  if (column < 0 || column >= static_cast<int>(FEditRow.Values.size()))
    DatabaseError("Field '" + AField->DisplayName() + "' cannot be modified", this);
  FEditRow.Values[static_cast<std::size_t>(column)] = AValue;
  FChangedColumns[static_cast<std::size_t>(column)] = true;
  FModified = true;
  FCalcValid = false;
  CallEvent(AField->OnChange, AField);
  DataEvent(deFieldChange, reinterpret_cast<std::intptr_t>(AField));
}

// --- Navigation -------------------------------------------------------------------------------

bool TDataSet::IsEmpty() const { return FVisible.empty() && FState != dsInsert; }

int TDataSet::RecordCount() const { return Active() ? static_cast<int>(FVisible.size()) : 0; }

int TDataSet::RecNo() const {
  if (!Active() || FState == dsInsert || FCurrent < 0) return -1;
  return FCurrent + 1;
}

int TDataSet::CursorPosition() const { return FState == dsInsert ? FInsertPosition : FCurrent; }

int TDataSet::CursorRecordCount() const {
  return static_cast<int>(FVisible.size()) + (FState == dsInsert ? 1 : 0);
}

void TDataSet::MoveTo(int APosition, bool ABof, bool AEof) {
  const int old = FCurrent;
  FCurrent = APosition;
  FBof = ABof;
  FEof = AEof;
  if (FCurrent != old) {
    FCalcValid = false;
    DataEvent(deDataSetScroll, FCurrent - old);
    CallEvent(AfterScroll, this);
  }
}

void TDataSet::First() {
  CheckBrowseMode();
  MoveTo(FVisible.empty() ? -1 : 0, true, FVisible.empty());
}

void TDataSet::Last() {
  CheckBrowseMode();
  MoveTo(static_cast<int>(FVisible.size()) - 1, FVisible.empty(), true);
}

int TDataSet::MoveBy(int ADistance) {
  CheckBrowseMode();
  const int count = static_cast<int>(FVisible.size());
  if (count == 0) {
    FBof = FEof = true;
    return 0;
  }
  if (ADistance == 0) return 0;
  const long long wanted = static_cast<long long>(FCurrent) + ADistance;
  const int target = static_cast<int>(std::clamp<long long>(wanted, 0, count - 1));
  const int moved = target - FCurrent;
  MoveTo(target, wanted<0, wanted> count - 1);
  return moved;
}

// --- Editing ----------------------------------------------------------------------------------

void TDataSet::Edit() {
  if (FState == dsEdit || FState == dsInsert) return;
  CheckActive();
  if (IsEmpty()) {
    Insert();
    return;
  }
  CheckBrowseMode();
  if (!CanModify()) DatabaseError(SDataSetReadOnly, this);
  CallEvent(BeforeEdit, this);
  const int rowIndex = CurrentRowIndex();
  FEditRow.RowId = FRowIds[static_cast<std::size_t>(rowIndex)];
  FEditRow.Values = RowValues(rowIndex, FCurrentValues, FCurrentLoaded);
  FEditOriginal = FEditRow.Values;
  FChangedColumns.assign(FEditRow.Values.size(), false);
  FCalcValid = false;
  SetState(dsEdit);
  DataEvent(deRecordChange, 0);
  CallEvent(AfterEdit, this);
}

void TDataSet::BeginInsertAppend() {
  CheckActive();
  CheckBrowseMode();
  if (!CanModify()) DatabaseError(SDataSetReadOnly, this);
  CallEvent(BeforeInsert, this);
}

void TDataSet::StartInsert(int APosition) {
  FEditRow = TDataRow();
  FEditOriginal.clear();
  FEditRow.Values.assign(static_cast<std::size_t>(FFieldDefs.Count()), TVariant::Null());
  FChangedColumns.assign(FEditRow.Values.size(), false);
  FInsertPosition = APosition;
  FCalcValid = false;
}

void TDataSet::EndInsertAppend() {
  SetState(dsInsert);
  try {
    CallEvent(OnNewRecord, this);
  } catch (...) {
    FInsertPosition = -1;
    FEditRow = TDataRow();
    SetState(dsBrowse);
    Resync();
    throw;
  }
  FModified = false;
  DataEvent(deDataSetChange, 0);
  CallEvent(AfterInsert, this);
}

void TDataSet::Insert() {
  BeginInsertAppend();
  StartInsert(FCurrent < 0 ? 0 : FCurrent);
  FBof = FEof = FVisible.empty();
  EndInsertAppend();
}

void TDataSet::Append() {
  BeginInsertAppend();
  StartInsert(static_cast<int>(FVisible.size()));
  FBof = false;
  FEof = true;
  EndInsertAppend();
}

void TDataSet::CheckRequiredFields() {
  for (TField* field : FFields.FList)
    if (field->Required() && field->FieldKind() == fkData && field->DataType() != ftAutoInc && field->IsNull())
      DatabaseError("Field '" + field->DisplayName() + "' must have a value", this);
}

void TDataSet::Post() {
  UpdateRecord();
  DataEvent(deCheckBrowseMode, 0);
  CallEvent(BeforePost, this);
  CheckRequiredFields();
  const bool inserting = FState == dsInsert;
  TDataRow row = FEditRow;
  // A refusal raises here and leaves the state, the buffer and the cache untouched.
  InternalPost(row, inserting, FChangedColumns, FEditOriginal);
  if (inserting) {
    auto it = std::upper_bound(FRowIds.begin(), FRowIds.end(), row.RowId);
    const int rowIndex = static_cast<int>(it - FRowIds.begin());
    FRowIds.insert(it, row.RowId);
    FInsertPosition = -1;
    ForgetRowValues();
    RebuildVisible();
    const int position = VisiblePositionOfRow(rowIndex);
    FCurrent = position >= 0
                   ? position
                   : std::min<int>(static_cast<int>(std::lower_bound(FVisible.begin(), FVisible.end(), rowIndex) -
                                                    FVisible.begin()),
                                   static_cast<int>(FVisible.size()) - 1);
    if (position >= 0) {
      FCurrentValues = std::move(row.Values);
      FCurrentLoaded = rowIndex;
    }
  } else {
    FCurrentValues = std::move(row.Values);
    FCurrentLoaded = CurrentRowIndex();
  }
  FEditRow = TDataRow();
  SetState(dsBrowse);
  Resync();
  CallEvent(AfterPost, this);
}

void TDataSet::Cancel() {
  if (FState != dsEdit && FState != dsInsert) return;
  DataEvent(deCheckBrowseMode, 0);
  CallEvent(BeforeCancel, this);
  if (FState == dsInsert) FCurrent = std::min(FInsertPosition, static_cast<int>(FVisible.size()) - 1);
  FInsertPosition = -1;
  FEditRow = TDataRow();
  FEditOriginal.clear();
  // The record is read again: a refused post may have found it changed by someone else.
  ForgetRowValues();
  SetState(dsBrowse);
  Resync();
  CallEvent(AfterCancel, this);
}

void TDataSet::Delete() {
  CheckActive();
  if (FState == dsInsert) {
    Cancel();
    return;
  }
  if (IsEmpty()) DatabaseError(SDataSetEmpty, this);
  if (!CanModify()) DatabaseError(SDataSetReadOnly, this);
  DataEvent(deCheckBrowseMode, 0);
  CallEvent(BeforeDelete, this);
  const int rowIndex = FVisible[static_cast<std::size_t>(FCurrent)];
  InternalDelete(FRowIds[static_cast<std::size_t>(rowIndex)]);
  FRowIds.erase(FRowIds.begin() + rowIndex);
  ForgetRowValues();
  FVisible.erase(FVisible.begin() + FCurrent);
  for (int& index : FVisible)
    if (index > rowIndex) --index;
  if (FCurrent >= static_cast<int>(FVisible.size())) FCurrent = static_cast<int>(FVisible.size()) - 1;
  FEditRow = TDataRow();
  SetState(dsBrowse);
  Resync();
  CallEvent(AfterDelete, this);
}

void TDataSet::UpdateRecord() {
  if (FState != dsEdit && FState != dsInsert) DatabaseError(SNotEditing, this);
  DataEvent(deUpdateRecord, 0);
}

void TDataSet::CheckBrowseMode() {
  CheckActive();
  DataEvent(deCheckBrowseMode, 0);
  if (FState == dsEdit || FState == dsInsert) {
    UpdateRecord();
    if (FModified)
      Post();
    else
      Cancel();
  }
}

void TDataSet::Resync() {
  FCalcValid = false;
  FBof = FEof = FVisible.empty();
  DataEvent(deDataSetChange, 0);
}

void TDataSet::Refresh() {
  CheckBrowseMode();
  const bool hadRow = FCurrent >= 0;
  const std::int64_t rowId = hadRow ? FRowIds[static_cast<std::size_t>(CurrentRowIndex())] : 0;
  const int oldPosition = FCurrent;
  ReadRows();
  if (hadRow) {
    const int rowIndex = FindRowById(rowId);
    const int position = rowIndex >= 0 ? VisiblePositionOfRow(rowIndex) : -1;
    FCurrent = position >= 0 ? position : std::min(oldPosition, static_cast<int>(FVisible.size()) - 1);
  }
  Resync();
}

// --- Notifications ----------------------------------------------------------------------------

void TDataSet::AddDataSource(TDataSource* ASource) { FDataSources.push_back(ASource); }

void TDataSet::RemoveDataSource(TDataSource* ASource) {
  FDataSources.erase(std::remove(FDataSources.begin(), FDataSources.end(), ASource), FDataSources.end());
}

void TDataSet::DataEvent(TDataEvent AEvent, std::intptr_t AInfo) {
  if (FDisableCount == 0) {
    for (std::size_t i = 0; i < FDataSources.size(); ++i) FDataSources[i]->DataEvent(AEvent, AInfo);
  } else if ((AEvent == deUpdateState && FState == dsInactive) || AEvent == deLayoutChange) {
    FEnableEvent = deLayoutChange;
  }
}

void TDataSet::DisableControls() {
  if (FDisableCount == 0) {
    FDisableState = FState;
    FEnableEvent = deDataSetChange;
  }
  ++FDisableCount;
}

void TDataSet::EnableControls() {
  if (FDisableCount == 0) return;
  if (--FDisableCount > 0) return;
  if (FBulkCount == 0 && Active()) InternalEndSequential();
  if (FDisableState != FState) DataEvent(deUpdateState, 0);
  if (FDisableState != dsInactive && FState != dsInactive) DataEvent(FEnableEvent, 0);
}

// --- Bookmarks --------------------------------------------------------------------------------

bool TDataSet::BookmarkAvailable() const {
  return Active() && FState != dsInsert && FCurrent >= 0 && FCurrent < static_cast<int>(FVisible.size());
}

TBookmark TDataSet::Bookmark() const {
  if (!BookmarkAvailable()) return {};
  return std::to_string(FRowIds[static_cast<std::size_t>(CurrentRowIndex())]);
}

int TDataSet::FindRowById(std::int64_t ARowId) const {
  auto it = std::lower_bound(FRowIds.begin(), FRowIds.end(), ARowId);
  return it != FRowIds.end() && *it == ARowId ? static_cast<int>(it - FRowIds.begin()) : -1;
}

int TDataSet::VisiblePositionOfRow(int ARowIndex) const {
  auto it = std::lower_bound(FVisible.begin(), FVisible.end(), ARowIndex);
  return it != FVisible.end() && *it == ARowIndex ? static_cast<int>(it - FVisible.begin()) : -1;
}

bool TDataSet::BookmarkValid(const TBookmark& AValue) const {
  std::int64_t id = 0;
  if (!Active() || !ParseBookmark(AValue, id)) return false;
  const int rowIndex = FindRowById(id);
  return rowIndex >= 0 && VisiblePositionOfRow(rowIndex) >= 0;
}

void TDataSet::SetBookmark(const TBookmark& AValue) {
  CheckBrowseMode();
  std::int64_t id = 0;
  const int rowIndex = ParseBookmark(AValue, id) ? FindRowById(id) : -1;
  const int position = rowIndex >= 0 ? VisiblePositionOfRow(rowIndex) : -1;
  if (position < 0) DatabaseError(SRecordNotFound, this);
  MoveTo(position, false, false);
}

int TDataSet::CompareBookmarks(const TBookmark& A, const TBookmark& B) const {
  std::int64_t a = 0, b = 0;
  const bool hasA = ParseBookmark(A, a), hasB = ParseBookmark(B, b);
  if (!hasA || !hasB) return hasA == hasB ? 0 : hasA ? 1 : -1;
  return a < b ? -1 : a > b ? 1 : 0;
}

// --- Searching --------------------------------------------------------------------------------

bool TDataSet::RowMatches(int ARowIndex, const std::vector<TField*>& AFields, const std::vector<TVariant>& AValues,
                          TLocateOptions AOptions) {
  FProbeRow = ARowIndex;
  FCalcValid = false;
  bool match = true;
  for (std::size_t i = 0; i < AFields.size() && match; ++i) {
    const TField* field = AFields[i];
    const bool text = field->DataType() == ftString || field->DataType() == ftMemo ||
                      field->DataType() == ftFixedChar || field->DataType() == ftWideString;
    match = KeyMatches(field->Value(), AValues[i], text, AOptions);
  }
  return match;
}

namespace {
std::vector<TVariant> KeyList(const TVariant& AKeyValues, std::size_t ACount) {
  if (ACount == 1 && !(AKeyValues.IsArray() && AKeyValues.ArrayCount() == 1)) return {AKeyValues};
  if (!AKeyValues.IsArray() || static_cast<std::size_t>(AKeyValues.ArrayCount()) != ACount)
    DatabaseError("The key values do not match the key fields");
  return AKeyValues.Elements();
}
}  // namespace

bool TDataSet::Locate(const std::string& AKeyFields, const TVariant& AKeyValues, TLocateOptions AOptions) {
  CheckBrowseMode();
  std::vector<TField*> fields = GetFieldList(AKeyFields);
  std::vector<TVariant> keys = KeyList(AKeyValues, fields.size());
  int found = -1;
  {
    struct TProbeReset {
      TDataSet* Self;
      ~TProbeReset() {
        Self->FProbeRow = -1;
        Self->FCalcValid = false;
        Self->EndBulk();
      }
    } reset{this};
    BeginBulk();
    for (std::size_t pos = 0; pos < FVisible.size() && found < 0; ++pos)
      if (RowMatches(FVisible[pos], fields, keys, AOptions)) found = static_cast<int>(pos);
  }
  if (found < 0) return false;
  MoveTo(found, false, false);
  return true;
}

TVariant TDataSet::Lookup(const std::string& AKeyFields, const TVariant& AKeyValues,
                          const std::string& AResultFields) {
  CheckActive();
  std::vector<TField*> fields = GetFieldList(AKeyFields);
  std::vector<TField*> results = GetFieldList(AResultFields);
  std::vector<TVariant> keys = KeyList(AKeyValues, fields.size());
  struct TProbeReset {
    TDataSet* Self;
    int Saved;
    ~TProbeReset() {
      Self->FProbeLoaded = -1;
      Self->FProbeRow = Saved;
      Self->FCalcValid = false;
      Self->EndBulk();
    }
  } reset{this, FProbeRow};
  BeginBulk();
  for (int index : FVisible) {
    if (!RowMatches(index, fields, keys, {})) continue;
    if (results.size() == 1) return results[0]->Value();
    std::vector<TVariant> values;
    for (TField* field : results) values.push_back(field->Value());
    return TVariant::VarArrayOf(std::move(values));
  }
  return TVariant::Null();
}

// --- Filtering --------------------------------------------------------------------------------

void TDataSet::SetFilter(const std::string& AValue) {
  if (AValue == FFilterText) return;
  std::unique_ptr<TFilterExpression> expr;
  if (AValue.find_first_not_of(" \t\r\n") != std::string::npos) expr = TFilterExpression::Parse(AValue);
  FFilterText = AValue;
  FFilterExpr = std::move(expr);
  if (Active() && FFiltered) RefilterAndNotify();
}

void TDataSet::SetFilterOptions(TFilterOptions AValue) {
  if (AValue == FFilterOptions) return;
  FFilterOptions = AValue;
  if (Active() && FFiltered) RefilterAndNotify();
}

void TDataSet::SetFiltered(bool AValue) {
  if (AValue == FFiltered) return;
  FFiltered = AValue;
  if (Active()) RefilterAndNotify();
}

void TDataSet::SetOnFilterRecord(TFilterRecordEvent AValue) {
  FOnFilterRecord = std::move(AValue);
  if (Active() && FFiltered) RefilterAndNotify();
}

void TDataSet::RefilterAndNotify() {
  CheckBrowseMode();
  RebuildVisible();
  FCurrent = FVisible.empty() ? -1 : 0;
  Resync();
  FBof = true;
}

void TDataSet::RebuildVisible() {
  FVisible.clear();
  const bool filtering = FFiltered && (FFilterExpr || FOnFilterRecord);
  if (!filtering) {
    FVisible.resize(FRowIds.size());
    std::iota(FVisible.begin(), FVisible.end(), 0);
    return;
  }
  FFilterFields.clear();
  if (FFilterExpr)
    for (const std::string& name : FFilterExpr->FieldNames()) FFilterFields.push_back(FieldByName(name));
  struct TProbeReset {
    TDataSet* Self;
    ~TProbeReset() {
      Self->FProbeRow = -1;
      Self->FCalcValid = false;
      Self->EndBulk();
    }
  } reset{this};
  BeginBulk();
  for (std::size_t i = 0; i < FRowIds.size(); ++i)
    if (AcceptRow(static_cast<int>(i))) FVisible.push_back(static_cast<int>(i));
}

bool TDataSet::AcceptRow(int ARowIndex) {
  FProbeRow = ARowIndex;
  FCalcValid = false;
  const TScopedValue<TDataSetState> filter(FState, dsFilter);  // nobody is notified
  bool accept = true;
  if (FFilterExpr) {
    accept = FFilterExpr->Evaluate([this](int i) { return FFilterFields[static_cast<std::size_t>(i)]->Value(); },
                                   FFilterOptions.Contains(foCaseInsensitive),
                                   FFilterOptions.Contains(foNoPartialCompare));
  }
  if (accept && FOnFilterRecord) FOnFilterRecord(this, accept);
  return accept;
}
