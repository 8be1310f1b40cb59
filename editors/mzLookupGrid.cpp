#include "editors/mzLookupGrid.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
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

// Numbers that key by value: ordinals and floats, not Booleans or currencies.
bool IsNumberKey(const TVariant& AValue) {
  return AValue.IsNumeric() && AValue.VarType() != varBoolean && AValue.VarType() != varCurrency;
}

// A number without a fraction in the range of 64-bit integers.
bool IsIntegral(const TVariant& AValue) {
  if (AValue.IsOrdinal()) return true;
  const double value = AValue.AsDouble();
  return std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 9.2e18;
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

// --- Integer key index -----------------------------------------------------------------------------

void TmzIntegerKeyIndex::Clear() {
  FDirect.clear();
  FSlots.clear();
  FMin = 0;
  FMask = 0;
  FShift = 64;
}

void TmzIntegerKeyIndex::Build(const std::vector<std::pair<std::int64_t, int>>& AKeys) {
  Clear();
  if (AKeys.empty()) return;
  const auto [lowest, highest] = std::minmax_element(
      AKeys.begin(), AKeys.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
  const std::uint64_t range = std::uint64_t(highest->first) - std::uint64_t(lowest->first);
  if (range < 4 * AKeys.size() + 64) {
    FMin = lowest->first;
    FDirect.assign(size_t(range) + 1, -1);
    for (const auto& [key, record] : AKeys) {
      int& entry = FDirect[size_t(std::uint64_t(key) - std::uint64_t(FMin))];
      if (entry < 0) entry = record;
    }
    return;
  }
  int bits = 1;
  while ((size_t(1) << bits) < 2 * AKeys.size()) ++bits;
  FSlots.assign(size_t(1) << bits, TSlot());
  FMask = FSlots.size() - 1;
  FShift = 64 - bits;
  for (const auto& [key, record] : AKeys) {
    size_t slot = Slot(key);
    while (FSlots[slot].Record >= 0 && FSlots[slot].Key != key) slot = (slot + 1) & FMask;
    if (FSlots[slot].Record < 0) FSlots[slot] = {key, record};
  }
}

// --- List data controller --------------------------------------------------------------------------

void TmzLookupGridDBDataController::SetColumns(const TmzLookupDBGridColumns& AColumns) {
  DataUpdateLocked(*this, [&] {
    for (const auto& item : FItems) DestroyItemField(item.get());
    FItems.clear();
    for (int i = 0; i < AColumns.Count(); ++i) {
      FItems.push_back(std::make_unique<TObject>());
      CreateItemField(FItems.back().get());
      ChangeFieldName(GetItemIndex(FItems.back().get()), AColumns.Items(i).FieldName());
    }
  });
  DropIndexes();
}

int TmzLookupGridDBDataController::ColumnItemIndex(int AColumnIndex) const {
  if (AColumnIndex < 0 || AColumnIndex >= int(FItems.size())) return -1;
  return GetItemIndex(FItems[size_t(AColumnIndex)].get());
}

const std::u16string& TmzLookupGridDBDataController::MakeColumnText(int ARecordIndex, int AColumnIndex) {
  static const std::u16string empty;
  if (AColumnIndex < 0 || AColumnIndex >= int(FItems.size()) || ARecordIndex < 0) return empty;
  if (FColumnTexts.size() < FItems.size()) FColumnTexts.resize(FItems.size());
  std::vector<std::u16string>& texts = FColumnTexts[size_t(AColumnIndex)];
  if (texts.empty()) {
    const int item = ColumnItemIndex(AColumnIndex);
    const int count = RecordCount();
    texts.reserve(size_t(count));
    for (int record = 0; record < count; ++record) texts.push_back(Utf8ToUtf16(GetDisplayText(record, item)));
  }
  return ARecordIndex < int(texts.size()) ? texts[size_t(ARecordIndex)] : empty;
}

void TmzLookupGridDBDataController::DropIndexes() {
  FKeyIndexState = kisNone;
  FColumnTexts.clear();
}

bool TmzLookupGridDBDataController::KeyText(const TVariant& AValue, std::string& AText) {
  if (AValue.IsArray()) {
    for (const TVariant& element : AValue.Elements())
      if (!KeyText(element, AText)) return false;
    return true;
  }
  if (AValue.IsNull()) {
    AText += 'N';
  } else if (IsNumberKey(AValue)) {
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

void TmzLookupGridDBDataController::BuildKeyIndex() {
  FIntegerIndex.Clear();
  FTextIndex.clear();
  FNullKeyRecord = -1;
  FKeyIndexState = kisUnusable;
  FKeyCount = int(SplitFieldNames(KeyFieldNames()).size());
  FNumericKeyParts.assign(size_t(FKeyCount), false);
  // Strings compared without regard to case or by the locale do not hash by their bytes.
  const bool plainStrings = !Options().Contains(dcoCaseInsensitive) && !Options().Contains(dcoAnsiSort);
  std::vector<bool> kindKnown(FNumericKeyParts.size(), false);
  const int count = RecordCount();
  std::vector<TVariant> keys;
  keys.reserve(size_t(count));
  for (int record = 0; record < count; ++record) {
    keys.push_back(GetRecordKeyValues(record));
    const std::vector<TVariant> parts = KeyParts(keys.back());
    for (size_t i = 0; i < parts.size() && i < kindKnown.size(); ++i) {
      if (parts[i].IsNull()) continue;
      if (!IsNumberKey(parts[i]) && !(parts[i].IsString() && plainStrings)) return;
      // One kind per key field, or the keys would not meet.
      if (kindKnown[i] && FNumericKeyParts[i] == parts[i].IsString()) return;
      kindKnown[i] = true;
      FNumericKeyParts[i] = !parts[i].IsString();
    }
  }
  // The first record with a key wins, as a search from the top would find it.
  if (FKeyCount == 1 && FNumericKeyParts[0] && std::all_of(keys.begin(), keys.end(), [](const TVariant& AKey) {
        return AKey.IsNull() || IsIntegral(AKey);
      })) {
    std::vector<std::pair<std::int64_t, int>> integerKeys;
    integerKeys.reserve(size_t(count));
    for (int record = 0; record < count; ++record) {
      const TVariant& key = keys[size_t(record)];
      if (!key.IsNull())
        integerKeys.emplace_back(key.IsOrdinal() ? key.AsInt64() : std::int64_t(key.AsDouble()), record);
      else if (FNullKeyRecord < 0)
        FNullKeyRecord = record;
    }
    FIntegerIndex.Build(integerKeys);
    FKeyIndexState = kisIntegers;
    return;
  }
  FTextIndex.reserve(size_t(count));
  for (int record = 0; record < count; ++record) {
    std::string text;
    KeyText(keys[size_t(record)], text);
    FTextIndex.emplace(std::move(text), record);
  }
  FKeyIndexState = kisTexts;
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
    if (AKeys[i].IsNull()) continue;
    if (FNumericKeyParts[i] && AKeys[i].IsString()) {
      // The platform equality converts the string to a number; one that is none matches nothing.
      try {
        AKeys[i] = TVariant(AKeys[i].AsDouble());
      } catch (const Exception&) {
        return -1;
      }
    } else if (FNumericKeyParts[i] ? !IsNumberKey(AKeys[i]) : !AKeys[i].IsString()) {
      return LinearFindRecordIndex(AKeys);
    }
  }
  if (FKeyIndexState == kisIntegers) return AKeys[0].IsNull() ? FNullKeyRecord : FindInteger(AKeys[0]);
  std::string text;
  for (const TVariant& key : AKeys) KeyText(key, text);
  const auto found = FTextIndex.find(text);
  return found == FTextIndex.end() ? -1 : found->second;
}

int TmzLookupGridDBDataController::FindInteger(const TVariant& ANumber) const {
  std::int64_t value;
  if (ANumber.IsOrdinal()) {
    value = ANumber.AsInt64();
  } else {
    // A double matches only when it is a whole number.
    if (!IsIntegral(ANumber)) return -1;
    value = std::int64_t(ANumber.AsDouble());
  }
  return FIntegerIndex.Find(value);
}

int TmzLookupGridDBDataController::FindRecordIndexByKey(const TVariant& AKeyValue) {
  // The common case first: one integer key field asked for by a number. An index exists only for
  // loaded data (closing the dataset or switching to grid mode reports a change that drops it).
  if (FKeyIndexState == kisIntegers) {
    if (AKeyValue.VarType() == varInteger) return FIntegerIndex.Find(AKeyValue.RawInt());
    if (IsNumberKey(AKeyValue)) return FindInteger(AKeyValue);
  }
  if (IsGridMode() || !IsDataSetActive()) return -1;
  try {
    if (FKeyIndexState == kisNone) BuildKeyIndex();
    if (FKeyIndexState == kisIntegers && IsNumberKey(AKeyValue)) return FindInteger(AKeyValue);
    if (FKeyCount == 0) return -1;
    std::vector<TVariant> keys = KeyParts(AKeyValue);
    if (int(keys.size()) != FKeyCount) return -1;
    return FKeyIndexState == kisUnusable ? LinearFindRecordIndex(keys) : HashedFindRecordIndex(std::move(keys));
  } catch (const EmzInvalidDataControllerOperation&) {
    // "Key Field not found": a key field the dataset does not have finds nothing.
    FKeyIndexState = kisNone;
    return -1;
  }
}

void TmzLookupGridDBDataController::UpdateControl(TmzUpdateControlInfo& AInfo) {
  if (dynamic_cast<TmzDataChangedInfo*>(&AInfo) || dynamic_cast<TmzLayoutChangedInfo*>(&AInfo) ||
      dynamic_cast<TmzUpdateRecordInfo*>(&AInfo))
    DropIndexes();
  TmzDBDataController::UpdateControl(AInfo);
}

void TmzLookupGridDBDataController::LoadedRecord(int ARecordIndex) {
  DropIndexes();
  TmzDBDataController::LoadedRecord(ARecordIndex);
}
