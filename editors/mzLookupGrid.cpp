#include "editors/mzLookupGrid.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "data/mzDataNotifications.h"
#include "editors/mzEditRepository.h"
#include "platform/base/Exception.h"
#include "platform/base/FormatSettings.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace {

bool SameText(const std::string& A, const std::string& B) {
  return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The key values as a list, one per key field: an array gives its elements, anything else itself.
std::vector<TVariant> KeyParts(const TVariant& AKeyValue) {
  if (AKeyValue.IsArray()) return AKeyValue.Elements();
  return {AKeyValue};
}

}  // namespace

// --- Options ---------------------------------------------------------------------------------------

void TmzLookupGridOptions::Assign(const TPersistent& ASource) {
  const auto* source = dynamic_cast<const TmzLookupGridOptions*>(&ASource);
  if (!source) {
    TPersistent::Assign(ASource);
    return;
  }
  SetAnsiSort(source->FAnsiSort);
  SetCaseInsensitive(source->FCaseInsensitive);
  SetColumnSorting(source->FColumnSorting);
  SetFocusRowOnMouseMove(source->FFocusRowOnMouseMove);
  SetGridLines(source->FGridLines);
  SetRowSelect(source->FRowSelect);
  SetShowHeader(source->FShowHeader);
}

// --- Column ----------------------------------------------------------------------------------------

TmzLookupDBGridColumn::~TmzLookupDBGridColumn() = default;

int TmzLookupDBGridColumn::Index() const {
  for (int i = 0; i < FCollection->Count(); ++i)
    if (&FCollection->Items(i) == this) return i;
  return -1;
}

template <class T>
void TmzLookupDBGridColumn::Set(T& AField, T AValue) {
  if (AField == AValue) return;
  AField = AValue;
  FCollection->Changed(lccLook);
}

void TmzLookupDBGridColumn::SetFieldName(const std::string& AValue) {
  if (FFieldName == AValue) return;
  FFieldName = AValue;
  FCollection->Changed(lccFields);
}

void TmzLookupDBGridColumn::SetRepositoryItem(TmzEditRepositoryItem* AValue) {
  if (FRepositoryItem == AValue) return;
  FRepositoryItem = AValue;
  if (AValue) CallEvent(FCollection->OnRepositoryItemAssigned, FCollection, AValue);
  FCollection->Changed(lccLook);
}

TField* TmzLookupDBGridColumn::Field() const {
  TmzLookupGridDBDataController* controller = FCollection->DataController();
  TDataSet* dataSet = controller ? controller->DataSet() : nullptr;
  return dataSet && !FFieldName.empty() ? dataSet->FindField(FFieldName) : nullptr;
}

std::string TmzLookupDBGridColumn::DisplayCaption() const {
  if (!FCaption.empty()) return FCaption;
  if (TField* field = Field()) return field->DisplayName();
  return FFieldName;
}

void TmzLookupDBGridColumn::Assign(const TPersistent& ASource) {
  const auto* source = dynamic_cast<const TmzLookupDBGridColumn*>(&ASource);
  if (!source) {
    TPersistent::Assign(ASource);
    return;
  }
  FCollection->BeginUpdate();
  try {
    SetFieldName(source->FFieldName);
    SetCaption(source->FCaption);
    SetFixed(source->FFixed);
    SetHeaderAlignment(source->FHeaderAlignment);
    SetMinWidth(source->FMinWidth);
    SetSorting(source->FSorting);
    SetSortOrder(source->FSortOrder);
    SetRepositoryItem(source->FRepositoryItem);
    SetWidth(source->FWidth);
  } catch (...) {
    FCollection->EndUpdate();
    throw;
  }
  FCollection->EndUpdate();
}

// --- Columns ---------------------------------------------------------------------------------------

TmzLookupDBGridColumns::~TmzLookupDBGridColumns() { OnChanged = nullptr; }

void TmzLookupDBGridColumns::Changed(TmzLookupColumnsChange AChange) {
  if (FUpdateCount > 0) {
    if (!FPending || AChange == lccFields) FPendingChange = AChange;
    FPending = true;
    return;
  }
  CallEvent(OnChanged, this, AChange);
}

void TmzLookupDBGridColumns::EndUpdate() {
  if (FUpdateCount == 0 || --FUpdateCount > 0 || !FPending) return;
  FPending = false;
  Changed(FPendingChange);
}

TmzLookupDBGridColumn& TmzLookupDBGridColumns::Add() {
  FItems.push_back(std::make_unique<TmzLookupDBGridColumn>(this));
  TmzLookupDBGridColumn& column = *FItems.back();
  Changed(lccFields);
  return column;
}

void TmzLookupDBGridColumns::Delete(int AIndex) {
  (void)Items(AIndex);  // range check
  FItems.erase(FItems.begin() + AIndex);
  Changed(lccFields);
}

void TmzLookupDBGridColumns::Clear() {
  if (FItems.empty()) return;
  FItems.clear();
  Changed(lccFields);
}

TmzLookupDBGridColumn* TmzLookupDBGridColumns::ColumnByFieldName(const std::string& AFieldName) const {
  for (const auto& column : FItems)
    if (SameText(column->FieldName(), AFieldName)) return column.get();
  return nullptr;
}

std::string TmzLookupDBGridColumns::FieldNames() const {
  std::string result;
  for (const auto& column : FItems) {
    if (!result.empty()) result += ';';
    result += column->FieldName();
  }
  return result;
}

void TmzLookupDBGridColumns::Assign(const TPersistent& ASource) {
  const auto* source = dynamic_cast<const TmzLookupDBGridColumns*>(&ASource);
  if (!source) {
    TPersistent::Assign(ASource);
    return;
  }
  if (source == this) return;
  BeginUpdate();
  try {
    while (Count() > source->Count()) Delete(Count() - 1);
    while (Count() < source->Count()) Add();
    for (int i = 0; i < Count(); ++i) Items(i).Assign(source->Items(i));
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// --- List data controller --------------------------------------------------------------------------

void TmzLookupGridDBDataController::SetColumns(const TmzLookupDBGridColumns& AColumns) {
  FColumns = &AColumns;
  DataUpdateLocked(*this, [&] {
    for (const auto& item : FItems) DestroyItemField(item.get());
    FItems.clear();
    for (int i = 0; i < AColumns.Count(); ++i) {
      FItems.push_back(std::make_unique<TObject>());
      CreateItemField(FItems.back().get());
      ChangeFieldName(GetItemIndex(FItems.back().get()), AColumns.Items(i).FieldName());
    }
  });
  DropKeyIndex();
}

int TmzLookupGridDBDataController::ColumnItemIndex(int AColumnIndex) const {
  if (AColumnIndex < 0 || AColumnIndex >= int(FItems.size())) return -1;
  return GetItemIndex(FItems[size_t(AColumnIndex)].get());
}

std::string TmzLookupGridDBDataController::ColumnDisplayText(int ARecordIndex, int AColumnIndex) {
  const int item = ColumnItemIndex(AColumnIndex);
  return item < 0 ? std::string() : GetDisplayText(ARecordIndex, item);
}

bool TmzLookupGridDBDataController::KeyText(const TVariant& AValue, std::string& AText) {
  if (AValue.IsArray()) {
    for (const TVariant& element : AValue.Elements())
      if (!KeyText(element, AText)) return false;
    return true;
  }
  if (AValue.IsNull()) {
    AText += 'N';
  } else if (AValue.VarType() != varBoolean && AValue.VarType() != varCurrency && AValue.IsNumeric()) {
    // Integers and doubles that are equal as numbers get the same text.
    const double value = AValue.AsDouble();
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    AText += 'D';
    AText.append(bytes, sizeof bytes);
  } else if (AValue.IsString()) {
    const std::string text = AValue.AsString();
    AText += 'S';
    AText += std::to_string(text.size());
    AText += ':';
    AText += text;
  } else {
    return false;
  }
  return true;
}

int TmzLookupGridDBDataController::KeyFieldCount() const { return int(SplitFieldNames(KeyFieldNames()).size()); }

void TmzLookupGridDBDataController::BuildKeyIndex() {
  FKeyIndex.clear();
  FKeyIndexState = kisUnusable;
  FNumericKeyParts.assign(size_t(KeyFieldCount()), false);
  // Strings compared without regard to case or by the locale do not hash by their bytes.
  const bool plainStrings = !Options().Contains(dcoCaseInsensitive) && !Options().Contains(dcoAnsiSort);
  std::vector<bool> kindKnown(FNumericKeyParts.size(), false);
  const int count = RecordCount();
  FKeyIndex.reserve(size_t(count));
  for (int record = 0; record < count; ++record) {
    const TVariant key = GetRecordKeyValues(record);
    std::string text;
    if (!KeyText(key, text)) return;
    const std::vector<TVariant> parts = KeyParts(key);
    for (size_t i = 0; i < parts.size() && i < kindKnown.size(); ++i) {
      if (parts[i].IsNull()) continue;
      if (parts[i].IsString() && !plainStrings) return;
      // One kind per key field, or the texts would not meet.
      if (kindKnown[i] && FNumericKeyParts[i] == parts[i].IsString()) return;
      kindKnown[i] = true;
      FNumericKeyParts[i] = !parts[i].IsString();
    }
    // The first record with a key wins, as a search from the top would find it.
    FKeyIndex.emplace(std::move(text), record);
  }
  FKeyIndexState = kisBuilt;
}

int TmzLookupGridDBDataController::LinearFindRecordIndex(const std::vector<TVariant>& AKeys) {
  const bool caseInsensitive = Options().Contains(dcoCaseInsensitive);
  for (int record = 0, count = RecordCount(); record < count; ++record) {
    const std::vector<TVariant> parts = KeyParts(GetRecordKeyValues(record));
    bool equal = parts.size() == AKeys.size();
    for (size_t i = 0; equal && i < parts.size(); ++i) {
      if (caseInsensitive && parts[i].IsString() && AKeys[i].IsString()) {
        equal = AnsiCompareText(parts[i].AsString(), AKeys[i].AsString()) == 0;
        continue;
      }
      try {
        equal = VarEquals(parts[i], AKeys[i]);
      } catch (const Exception&) {
        // A value that cannot be compared with the key field's matches no record.
        equal = false;
      }
    }
    if (equal) return record;
  }
  return -1;
}

int TmzLookupGridDBDataController::HashedFindRecordIndex(std::vector<TVariant> AKeys) {
  for (size_t i = 0; i < AKeys.size(); ++i) {
    if (AKeys[i].IsNull() || i >= FNumericKeyParts.size()) continue;
    if (FNumericKeyParts[i] && AKeys[i].IsString()) {
      // The platform equality converts the string to a number; one that is none matches nothing.
      try {
        AKeys[i] = TVariant(AKeys[i].AsDouble());
      } catch (const Exception&) {
        return -1;
      }
    } else if (!FNumericKeyParts[i] && !AKeys[i].IsString()) {
      return LinearFindRecordIndex(AKeys);
    }
  }
  std::string text;
  if (!KeyText(TVariant::VarArrayOf(AKeys), text)) return LinearFindRecordIndex(AKeys);
  const auto found = FKeyIndex.find(text);
  return found == FKeyIndex.end() ? -1 : found->second;
}

int TmzLookupGridDBDataController::FindRecordIndexByKey(const TVariant& AKeyValue) {
  const int keyCount = KeyFieldCount();
  if (keyCount == 0 || IsGridMode() || !IsDataSetActive()) return -1;
  const std::vector<TVariant> keys = KeyParts(AKeyValue);
  if (int(keys.size()) != keyCount) return -1;
  try {
    if (FKeyIndexState == kisNone) BuildKeyIndex();
    return FKeyIndexState == kisBuilt ? HashedFindRecordIndex(keys) : LinearFindRecordIndex(keys);
  } catch (const EmzInvalidDataControllerOperation&) {
    // "Key Field not found": a key field the dataset does not have finds nothing.
    FKeyIndexState = kisNone;
    return -1;
  }
}

void TmzLookupGridDBDataController::UpdateControl(TmzUpdateControlInfo& AInfo) {
  if (dynamic_cast<TmzDataChangedInfo*>(&AInfo) || dynamic_cast<TmzLayoutChangedInfo*>(&AInfo) ||
      dynamic_cast<TmzUpdateRecordInfo*>(&AInfo))
    DropKeyIndex();
  TmzDBDataController::UpdateControl(AInfo);
}

void TmzLookupGridDBDataController::LoadedRecord(int ARecordIndex) {
  DropKeyIndex();
  TmzDBDataController::LoadedRecord(ARecordIndex);
}
