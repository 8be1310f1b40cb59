/*
 * Holds the records of a lookup list, finds them by key and shows them as the rows of a drop-down
 * grid. Column and option setters report changes through events, and an update lock merges several
 * column changes into one. The controller turns columns into bound fields and caches two things it
 * makes on demand, the display texts per column and a key index; a data change drops both. The
 * grid keeps only record indexes in its rows: filtering, sorting, measuring and painting all fetch
 * texts through CellText. Rows come from Rebuild and column widths from CalculateLayout, so both
 * have to run before painting and hit tests can give useful answers.
 */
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
#include "platform/base/UpdateLock.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace {

bool SameText(const std::string& A, const std::string& B) {
  // The sizes are compared first because std::equal with three iterators reads as many characters
  // from B as A has. The casts keep bytes above 127 from reaching tolower as negative numbers,
  // which is undefined.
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
  // The bound lies just under 2^63 (about 9.223e18), so a double that passes can be cast to
  // std::int64_t without overflow. Infinities and NaN fail the isfinite test.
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
  // The setters are used instead of copying the fields, so OnChanged fires once for each setting
  // that differs and not at all when the options are equal.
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

// Compares addresses, since two columns may have equal settings. The cost grows with the column
// count, and a column that is not in the collection's list gets -1.
int TmzLookupDBGridColumn::Index() const {
  for (int i = 0; i < FCollection->Count(); ++i)
    if (&FCollection->Items(i) == this) return i;
  return -1;
}

void TmzLookupDBGridColumn::SetFieldName(const std::string& AValue) {
  if (FFieldName == AValue) return;
  FFieldName = AValue;
  FCollection->Changed(lccFields);
}

void TmzLookupDBGridColumn::SetRepositoryItem(TmzEditRepositoryItem* AValue) {
  if (FRepositoryItem == AValue) return;
  FRepositoryItem = AValue;
  // The owner hears of the item before the change is reported, so it is already watching the item
  // when OnChanged handlers run. Setting null only reports the change.
  if (AValue) CallEvent(FCollection->OnRepositoryItemAssigned, FCollection, AValue);
  FCollection->Changed(lccLook);
}

// Looks the field up by name on each call and keeps no pointer, so a dataset that is replaced or
// reopened leaves nothing stale here.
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
  // The lock is on the collection, so up to nine setter calls end in one OnChanged. If the field
  // name differs, the merged change is lccFields, otherwise lccLook.
  UpdateLocked(*FCollection, [&] {
    SetFieldName(source->FFieldName);
    SetCaption(source->FCaption);
    SetFixed(source->FFixed);
    SetHeaderAlignment(source->FHeaderAlignment);
    SetMinWidth(source->FMinWidth);
    SetSorting(source->FSorting);
    SetSortOrder(source->FSortOrder);
    SetRepositoryItem(source->FRepositoryItem);
    SetWidth(source->FWidth);
  });
}

// --- Columns ---------------------------------------------------------------------------------------

TmzLookupDBGridColumns::~TmzLookupDBGridColumns() { OnChanged = nullptr; }

// Inside an update the change is only remembered, and lccFields outranks lccLook. For example,
// look, fields, look leaves lccFields pending, so the rebinding that a field change needs is not
// lost behind a later cosmetic one.
void TmzLookupDBGridColumns::Changed(TmzLookupColumnsChange AChange) {
  if (FUpdateCount > 0) {
    if (!FPending || AChange == lccFields) FPendingChange = AChange;
    FPending = true;
    return;
  }
  CallEvent(OnChanged, this, AChange);
}

void TmzLookupDBGridColumns::EndUpdate() {
  // Only the outermost EndUpdate with a pending change goes on, and a call without a matching
  // BeginUpdate is ignored. The pending flag is cleared before reporting, so a handler that opens
  // its own update starts from a clean state.
  if (FUpdateCount == 0 || --FUpdateCount > 0 || !FPending) return;
  FPending = false;
  Changed(FPendingChange);
}

TmzLookupDBGridColumn& TmzLookupDBGridColumns::Add() {
  FItems.push_back(MakeObject<TmzLookupDBGridColumn>(this));
  // The reference stays valid if an OnChanged handler adds further columns: the vector then moves
  // its unique_ptrs, not the columns they own.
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

// A linear search in display order, so of two columns showing the same field the left one is
// returned.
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
  // The count is matched first, at the end of the list, so the columns at the front keep their
  // objects and only take new settings. Each column's own Assign opens a nested update, which
  // stays silent until this outer one closes.
  UpdateLocked(*this, [&] {
    while (Count() > source->Count()) Delete(Count() - 1);
    while (Count() < source->Count()) Add();
    for (int i = 0; i < Count(); ++i) Items(i).Assign(source->Items(i));
  });
}

// --- Integer key index -----------------------------------------------------------------------------

void TmzIntegerKeyIndex::Clear() {
  FDirect.clear();
  FSlots.clear();
  FMin = 0;
  FMask = 0;
  FShift = 64;
}

// Chooses between two layouts by how far the keys spread, and Find tells them apart by whether
// FDirect is empty. In both, a duplicate key keeps the record that came first in AKeys.
void TmzIntegerKeyIndex::Build(const std::vector<std::pair<std::int64_t, int>>& AKeys) {
  Clear();
  if (AKeys.empty()) return;
  const auto [lowest, highest] = std::minmax_element(
      AKeys.begin(), AKeys.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
  // The subtraction is done unsigned because the distance between a very low and a very high key
  // may not fit a signed 64-bit integer.
  const std::uint64_t range = std::uint64_t(highest->first) - std::uint64_t(lowest->first);
  // The direct table may have about four entries per key plus a fixed allowance. Keys 10, 12 and
  // 50 have range 40, below 4 * 3 + 64 = 76, so the table gets 41 entries and key 12 sits at entry
  // 2.
  if (range < 4 * AKeys.size() + 64) {
    FMin = lowest->first;
    FDirect.assign(size_t(range) + 1, -1);
    for (const auto& [key, record] : AKeys) {
      int& entry = FDirect[size_t(std::uint64_t(key) - std::uint64_t(FMin))];
      if (entry < 0) entry = record;
    }
    return;
  }
  // Finds the smallest power of two that is at least twice the key count: 100 keys need 200, so
  // bits is 8, with 256 slots, mask 255 and shift 56. Starting at 1 keeps the shift at 63 or less,
  // as shifting a 64-bit value by 64 is undefined.
  int bits = 1;
  while ((size_t(1) << bits) < 2 * AKeys.size()) ++bits;
  FSlots.assign(size_t(1) << bits, TSlot());
  FMask = FSlots.size() - 1;
  FShift = 64 - bits;
  for (const auto& [key, record] : AKeys) {
    // Probes from the hashed slot to the next one, wrapping through the mask, until it meets the
    // key or an empty slot. At least half the slots stay empty, so this loop and the one in Find
    // are sure to end.
    size_t slot = Slot(key);
    while (FSlots[slot].Record >= 0 && FSlots[slot].Key != key) slot = (slot + 1) & FMask;
    if (FSlots[slot].Record < 0) FSlots[slot] = {key, record};
  }
}

// --- List data controller --------------------------------------------------------------------------

void TmzLookupGridDBDataController::SetColumns(const TmzLookupDBGridColumns& AColumns) {
  // Item fields are tied to the addresses of the objects in FItems, so they are destroyed while
  // those objects still exist. Each new object likewise enters FItems before its field is created
  // and named. The lock keeps the half-built state from being reported.
  DataUpdateLocked(*this, [&] {
    for (const auto& item : FItems) DestroyItemField(item.get());
    FItems.clear();
    for (int i = 0; i < AColumns.Count(); ++i) {
      FItems.push_back(MakeObject<TObject>());
      CreateItemField(FItems.back().get());
      ChangeFieldName(GetItemIndex(FItems.back().get()), AColumns.Items(i).FieldName());
    }
  });
  // Cached texts are stored by column position, so they would show under the wrong columns after a
  // change of order even though the records are the same.
  DropIndexes();
}

int TmzLookupGridDBDataController::ColumnItemIndex(int AColumnIndex) const {
  if (AColumnIndex < 0 || AColumnIndex >= int(FItems.size())) return -1;
  return GetItemIndex(FItems[size_t(AColumnIndex)].get());
}

// The slow path of ColumnText, which also gets negative indexes, since those become huge when cast
// to size_t. It makes the texts of the whole column at once, because sorting, filtering and
// measuring read a column from top to bottom.
const std::u16string& TmzLookupGridDBDataController::MakeColumnText(int ARecordIndex, int AColumnIndex) {
  static const std::u16string empty;
  if (AColumnIndex < 0 || AColumnIndex >= int(FItems.size()) || ARecordIndex < 0) return empty;
  // Growing the outer vector moves the inner ones without moving their strings, so references
  // handed out for other columns stay valid.
  if (FColumnTexts.size() < FItems.size()) FColumnTexts.resize(FItems.size());
  std::vector<std::u16string>& texts = FColumnTexts[size_t(AColumnIndex)];
  // An empty list means not made yet. With no records it stays empty and is tried again on each
  // call, which costs next to nothing.
  if (texts.empty()) {
    const int item = ColumnItemIndex(AColumnIndex);
    const int count = RecordCount();
    texts.reserve(size_t(count));
    for (int record = 0; record < count; ++record) texts.push_back(Utf8ToUtf16(GetDisplayText(record, item)));
  }
  return ARecordIndex < int(texts.size()) ? texts[size_t(ARecordIndex)] : empty;
}

void TmzLookupGridDBDataController::DropIndexes() {
  // Only the state is reset. The contents of the key index stay in memory but are not consulted in
  // this state, and BuildKeyIndex clears them before filling them again.
  FKeyIndexState = kisNone;
  FColumnTexts.clear();
}

// Appends to AText, so the parts of a compound key run together into one text. When it returns
// false, parts already appended remain, and the text must not be used.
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
    // The length in front keeps neighbouring strings apart: the parts "a" and "bc" give S1:aS2:bc,
    // while "ab" and "c" give S2:abS1:c. Numbers need no length, as their bytes have a fixed
    // count.
    AText += 'S';
    AText += std::to_string(text.size());
    AText += ':';
    AText += text;
  } else {
    return false;
  }
  return true;
}

// Works in two passes. The first reads the keys and settles one kind, number or string, for each
// key field; the second fills either the integer index or the text index.
void TmzLookupGridDBDataController::BuildKeyIndex() {
  FIntegerIndex.Clear();
  FTextIndex.clear();
  FNullKeyRecord = -1;
  // Set before the keys are examined, so each early return below leaves the controller on the
  // linear search instead of on a partly filled index.
  FKeyIndexState = kisUnusable;
  FKeyCount = int(SplitFieldNames(KeyFieldNames()).size());
  FNumericKeyParts.assign(size_t(FKeyCount), false);
  // Strings compared without regard to case or by the locale do not hash by their bytes.
  const bool plainStrings = !Options().Contains(dcoCaseInsensitive) && !Options().Contains(dcoAnsiSort);
  // Tells a key field that has shown only Nulls so far from one known to hold strings; both have
  // false in FNumericKeyParts.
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
    // An emplace leaves an existing entry alone, which is what keeps the first record for a
    // duplicate key.
    FTextIndex.emplace(std::move(text), record);
  }
  FKeyIndexState = kisTexts;
}

// Compares record by record with the platform's equality, for keys that the index cannot hold or a
// searched value of another kind than the key field. It reads the key values again on each call,
// so its cost grows with the record count.
int TmzLookupGridDBDataController::LinearFindRecordIndex(const std::vector<TVariant>& AKeys) {
  const bool caseInsensitive = Options().Contains(dcoCaseInsensitive);
  for (int record = 0, count = RecordCount(); record < count; ++record) {
    const std::vector<TVariant> parts = KeyParts(GetRecordKeyValues(record));
    bool equal = parts.size() == AKeys.size();
    for (size_t i = 0; equal && i < parts.size(); ++i) {
      // The caseless comparison applies only when both sides are strings; a number against a
      // string still goes through VarEquals and its conversions.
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

// Takes the keys by value because it converts them in place. There must be exactly FKeyCount of
// them, as they index FNumericKeyParts; the caller has checked that.
int TmzLookupGridDBDataController::HashedFindRecordIndex(std::vector<TVariant> AKeys) {
  for (size_t i = 0; i < AKeys.size(); ++i) {
    if (AKeys[i].IsNull()) continue;
    // Brings the searched value to the kind the index was built with. In a numeric key field the
    // string "42" becomes 42.0 and then finds the record with the integer key 42.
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
  // The integer state exists only for a single key field, so AKeys[0] is the whole key. Null has
  // no place among the integers and its first record is kept separately.
  if (FKeyIndexState == kisIntegers) return AKeys[0].IsNull() ? FNullKeyRecord : FindInteger(AKeys[0]);
  std::string text;
  for (const TVariant& key : AKeys) KeyText(key, text);
  const auto found = FTextIndex.find(text);
  return found == FTextIndex.end() ? -1 : found->second;
}

// Ordinals are looked up as they are. A double of 7.0 finds key 7, while 7.5 finds nothing instead
// of being cut to 7.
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
  // Reading key values can raise when a key field does not exist. By then BuildKeyIndex has marked
  // the index unusable, so the handler sets the state back to kisNone and the next search tries to
  // build again.
  try {
    if (FKeyIndexState == kisNone) BuildKeyIndex();
    // Asked again because the index may have been built only just now, in the line before.
    if (FKeyIndexState == kisIntegers && IsNumberKey(AKeyValue)) return FindInteger(AKeyValue);
    if (FKeyCount == 0) return -1;
    std::vector<TVariant> keys = KeyParts(AKeyValue);
    // A key with the wrong number of parts matches no record. This check must stay ahead of the
    // hashed search, which relies on the count.
    if (int(keys.size()) != FKeyCount) return -1;
    return FKeyIndexState == kisUnusable ? LinearFindRecordIndex(keys) : HashedFindRecordIndex(std::move(keys));
  } catch (const EmzInvalidDataControllerOperation&) {
    // "Key Field not found": a key field the dataset does not have finds nothing.
    FKeyIndexState = kisNone;
    return -1;
  }
}

void TmzLookupGridDBDataController::UpdateControl(TmzUpdateControlInfo& AInfo) {
  // The caches go before the inherited call, so code that reacts to the notification and asks for
  // texts or keys gets them made from the new data.
  if (dynamic_cast<TmzDataChangedInfo*>(&AInfo) || dynamic_cast<TmzLayoutChangedInfo*>(&AInfo) ||
      dynamic_cast<TmzUpdateRecordInfo*>(&AInfo))
    DropIndexes();
  TmzDBDataController::UpdateControl(AInfo);
}

void TmzLookupGridDBDataController::LoadedRecord(int ARecordIndex) {
  DropIndexes();
  TmzDBDataController::LoadedRecord(ARecordIndex);
}

// --- Drop-down grid --------------------------------------------------------------------------------

bool TextStartsWith(const std::u16string& AText, const std::u16string& APrefix) {
  // The length test comes first, so a text shorter than the prefix is rejected without building
  // upper-case copies. An empty prefix passes both tests.
  return AText.size() >= APrefix.size() &&
         WideUpperCase(AText.substr(0, APrefix.size())) == WideUpperCase(APrefix);
}

TmzCustomLookupGrid::TmzCustomLookupGrid(TComponent* AOwner) : TmzControl(AOwner) {
  SetBorderStyle(mzcbsNone);
  SetColor(clWindow);
  SetScrollBars(ssVertical);
}

void TmzCustomLookupGrid::Rebuild() {
  // The focused record is read before FRows is cleared, because it is found through the focused
  // row. Focus follows the record, not the row number, across filtering and sorting.
  const int previous = FocusedRecord();
  FRows.clear();
  const int count = RecordCount();
  FRows.reserve(size_t(count));
  // A filter column outside the current columns turns the filter off instead of hiding the rows.
  const bool filtered = !FFilterText.empty() && FFilterColumn >= 0 && FFilterColumn < ColumnCount();
  for (int record = 0; record < count; ++record)
    if (!filtered || TextStartsWith(CellText(record, FFilterColumn), FFilterText)) FRows.push_back(record);
  if (FSortColumn >= 0 && FSortColumn < ColumnCount()) {
    const bool ansi = Options().AnsiSort(), caseInsensitive = Options().CaseInsensitive();
    // A stable sort keeps rows with equal texts in record order. Descending swaps the test to
    // order > 0 and does not reverse the result, so equal rows keep record order there too.
    std::stable_sort(FRows.begin(), FRows.end(), [&](int A, int B) {
      const std::u16string& a = CellText(A, FSortColumn);
      const std::u16string& b = CellText(B, FSortColumn);
      int order;
      if (caseInsensitive || ansi)
        order = AnsiCompareText(Utf16ToUtf8(a), Utf16ToUtf8(b));
      else
        order = a.compare(b);
      return FSortDescending ? order > 0 : order < 0;
    });
  }
  // Becomes -1 when the filter has removed the focused record. The field is set directly, so
  // nothing scrolls here; a caller that wants the row in view calls MakeRowVisible, as SortBy
  // does.
  FFocusedRow = RowOfRecord(previous);
  FTopRow = std::clamp(FTopRow, 0, std::max(RowCount() - 1, 0));
  UpdateScrollBars();
  Invalidate();
}

int TmzCustomLookupGrid::RowOfRecord(int ARecordIndex) const {
  if (ARecordIndex < 0) return -1;
  const auto found = std::find(FRows.begin(), FRows.end(), ARecordIndex);
  return found == FRows.end() ? -1 : int(found - FRows.begin());
}

void TmzCustomLookupGrid::SetFocusedRow(int AValue) {
  // With no rows both bounds are -1, so the focus can only be none.
  AValue = std::clamp(AValue, -1, RowCount() - 1);
  if (AValue == FFocusedRow) return;
  FFocusedRow = AValue;
  MakeRowVisible(AValue);
  Invalidate();
}

void TmzCustomLookupGrid::SetTopRow(int AValue) {
  // The last allowed top row fills the view: 100 rows with 8 visible allow 0 to 92. When the rows
  // fit the view, only 0 is left.
  AValue = std::clamp(AValue, 0, std::max(RowCount() - VisibleRowCount(), 0));
  if (AValue == FTopRow) return;
  FTopRow = AValue;
  UpdateScrollBars();
  Invalidate();
}

void TmzCustomLookupGrid::MakeRowVisible(int ARow) {
  if (ARow < 0 || ARow >= RowCount()) return;
  const int rows = std::max(VisibleRowCount(), 1);
  if (ARow < FTopRow)
    SetTopRow(ARow);
  else if (ARow >= FTopRow + rows)
    SetTopRow(ARow - rows + 1);
}

// Computes an unlimited target row and clamps it once at the end. With nothing focused, Up, Down
// and both page keys go to the first row. The handled keys return true even for an empty list, so
// the caller does not pass them on.
bool TmzCustomLookupGrid::SelectByKey(std::uint16_t AKey) {
  const int count = RowCount();
  // A page is one row less than the view, so one row stays visible as a landmark: with 8 visible
  // rows PageDown goes from row 2 to row 9.
  const int page = std::max(VisibleRowCount() - 1, 1);
  int row = FFocusedRow;
  switch (AKey) {
    case VK_UP:
      row = row < 0 ? 0 : row - 1;
      break;
    case VK_DOWN:
      row = row + 1;
      break;
    case VK_PRIOR:
      row = row < 0 ? 0 : row - page;
      break;
    case VK_NEXT:
      row = row < 0 ? 0 : row + page;
      break;
    case VK_HOME:
      row = 0;
      break;
    case VK_END:
      row = count - 1;
      break;
    default:
      return false;
  }
  // The count test is needed because std::clamp with an upper bound of -1 below 0 is undefined.
  if (count > 0) SetFocusedRow(std::clamp(row, 0, count - 1));
  return true;
}

void TmzCustomLookupGrid::SetFilter(const std::u16string& AText, int AColumnIndex) {
  if (AText == FFilterText && AColumnIndex == FFilterColumn) return;
  FFilterText = AText;
  FFilterColumn = AColumnIndex;
  // Rebuild only clamps the top row, so without this a new filter could open in the middle of its
  // matches.
  FTopRow = 0;
  Rebuild();
}

void TmzCustomLookupGrid::SortBy(int AColumnIndex) {
  // The first test keeps repeated calls with -1 from turning a sort order that is not in use.
  if (AColumnIndex >= 0 && AColumnIndex == FSortColumn) {
    FSortDescending = !FSortDescending;
  } else {
    FSortColumn = AColumnIndex;
    FSortDescending = false;
  }
  Rebuild();
  MakeRowVisible(FFocusedRow);
}

int TmzCustomLookupGrid::HeaderHeight() const {
  return Options().ShowHeader() ? GetLookAndFeelPainter()->GetHeaderHeight(FRowHeight - 2) : 0;
}

// The row height is set first, as the header height and the visible row count derive from it. It
// must run again after a change of font or columns, since painting reads one width per column
// without checking.
void TmzCustomLookupGrid::CalculateLayout(int AClientWidth) {
  TmzCanvas& canvas = ActiveCanvas();
  canvas.Font().Assign(Font());
  FRowHeight = canvas.MeasureTextHeight("Wg") + 3;
  const int columns = ColumnCount();
  FColumnWidths.assign(size_t(columns), 0);
  FPreferredWidth = 0;
  for (int c = 0; c < columns; ++c) {
    const TmzLookupDBGridColumn* column = Column(c);
    int width = column ? column->Width() : 0;
    if (width == 0) {
      width = Options().ShowHeader() ? canvas.MeasureTextWidth(ColumnCaption(c)) : 0;
      // Measures every record and not just the filtered rows, so the columns keep their widths
      // while the user types a filter.
      for (int r = 0; r < RecordCount(); ++r)
        width = std::max(width, canvas.MeasureTextWidth(Utf16ToUtf8(CellText(r, c))));
      width += 8;
    }
    width = std::max(width, column ? column->MinWidth() : 0);
    FColumnWidths[size_t(c)] = width;
    FPreferredWidth += width;
  }
  // Only the last column stretches, and FPreferredWidth keeps the sum from before. Widths of 68
  // and 50 in a client width of 200 give a preferred width of 118 and a last column of 132.
  // Columns that are too wide together are not shrunk.
  if (columns > 0 && FPreferredWidth < AClientWidth) FColumnWidths.back() += AClientWidth - FPreferredWidth;
}

int TmzCustomLookupGrid::VisibleRowCount() const {
  const int height = GetClientBounds().Height() - HeaderHeight();
  // Counts whole rows only: a height of 130 with rows of 16 gives 8, though Paint also draws the
  // cut-off ninth.
  return std::max(height / std::max(FRowHeight, 1), 0);
}

int TmzCustomLookupGrid::ColumnLeft(int AColumnIndex) const {
  int left = GetClientBounds().Left;
  // An index one past the last column gives the right edge of the columns, which painting and the
  // header hit test use.
  for (int c = 0; c < AColumnIndex && c < int(FColumnWidths.size()); ++c) left += FColumnWidths[size_t(c)];
  return left;
}

TRect TmzCustomLookupGrid::RowRect(int ARow) const {
  if (ARow < FTopRow || ARow >= RowCount()) return {};
  const TRect client = GetClientBounds();
  const int top = client.Top + HeaderHeight() + (ARow - FTopRow) * FRowHeight;
  if (top >= client.Bottom) return {};
  // The bottom row in view may be cut off; its rectangle still has the full row height and can
  // reach below the client area.
  return {client.Left, top, client.Right, top + FRowHeight};
}

int TmzCustomLookupGrid::RowAtPos(TPoint APoint) const {
  const TRect client = GetClientBounds();
  const int top = client.Top + HeaderHeight();
  if (!client.Contains(APoint) || APoint.Y < top) return -1;
  // The header is already excluded, so the offset counts from the first row in view. With top row
  // 5 and rows of 16, a point 40 pixels below the header gives 5 + 2 = 7.
  const int row = FTopRow + (APoint.Y - top) / std::max(FRowHeight, 1);
  return row < RowCount() ? row : -1;
}

int TmzCustomLookupGrid::HeaderColumnAtPos(TPoint APoint) const {
  const TRect client = GetClientBounds();
  if (!client.Contains(APoint) || APoint.Y >= client.Top + HeaderHeight()) return -1;
  // The first column whose right edge lies beyond the point is the one hit. A point to the right
  // of the last column falls through to -1.
  for (int c = 0; c < int(FColumnWidths.size()); ++c)
    if (APoint.X < ColumnLeft(c + 1)) return c;
  return -1;
}

void TmzCustomLookupGrid::Paint() {
  TmzControl::Paint();
  TmzCanvas& canvas = ActiveCanvas();
  const TRect client = GetClientBounds();
  if (Options().ShowHeader()) PaintHeader(canvas, client);
  int top = client.Top + HeaderHeight();
  // Runs until the client area is full and so includes a partly visible last row; the space left
  // below is then filled with the window colour.
  for (int row = FTopRow; row < RowCount() && top < client.Bottom; ++row, top += FRowHeight)
    PaintRow(canvas, row, {client.Left, top, client.Right, top + FRowHeight});
  if (top < client.Bottom) {
    canvas.SetBrushColor(clWindow);
    canvas.FillRect({client.Left, top, client.Right, client.Bottom});
  }
}

void TmzCustomLookupGrid::PaintHeader(TmzCanvas& ACanvas, const TRect& AClient) {
  TmzLookAndFeelPainterClass painter = GetLookAndFeelPainter();
  const int height = HeaderHeight();
  for (int c = 0; c < ColumnCount(); ++c) {
    const TRect r{ColumnLeft(c), AClient.Top, ColumnLeft(c) + FColumnWidths[size_t(c)], AClient.Top + height};
    TmzNeighbors neighbors;
    if (c > 0) neighbors.Include(nLeft);
    if (c < ColumnCount() - 1) neighbors.Include(nRight);
    const TmzBorders borders = painter->GetHeaderBorders(neighbors);
    const TmzLookupDBGridColumn* column = Column(c);
    const TRect text{r.Left + 2, r.Top, r.Right - 2, r.Bottom};
    painter->PaintHeader(ACanvas, r, text, neighbors, borders, mzbsNormal,
                         column ? column->HeaderAlignment() : taLeftJustify, vaCenter, false, true,
                         ColumnCaption(c), Font(), clBtnText, painter->GetHeaderColor(), nullptr);
    if (c == FSortColumn) {
      const int mark = 8;
      painter->PaintSortingMark(ACanvas, {r.Right - mark - 4, r.Top, r.Right - 4, r.Bottom}, !FSortDescending);
    }
  }
  const int right = ColumnLeft(ColumnCount());
  // When the columns are narrower than the client area, the strip to their right is filled so that
  // the header spans the full width.
  if (right < AClient.Right) {
    ACanvas.SetBrushColor(painter->GetHeaderColor());
    ACanvas.FillRect({right, AClient.Top, AClient.Right, AClient.Top + height});
  }
}

// Draws in layers: background, text and vertical line for each cell, then the strip to the right,
// and the horizontal line last so that it runs unbroken across the row.
void TmzCustomLookupGrid::PaintRow(TmzCanvas& ACanvas, int ARow, const TRect& ARect) {
  const TmzLookupGridOptions& options = Options();
  const bool focused = ARow == FFocusedRow;
  const int record = FRows[size_t(ARow)];
  const TmzGridLines lines = options.GridLines();
  const bool horzLines = lines == glBoth || lines == glHorizontal;
  const bool vertLines = lines == glBoth || lines == glVertical;
  for (int c = 0; c < ColumnCount(); ++c) {
    TRect cell{ColumnLeft(c), ARect.Top, ColumnLeft(c) + FColumnWidths[size_t(c)], ARect.Bottom};
    // Without row select only the first column shows the focus.
    const bool selected = focused && (options.RowSelect() || c == 0);
    ACanvas.SetBrushColor(selected ? clHighlight : clWindow);
    ACanvas.FillRect(cell);
    // The bottom pixel is left out when a horizontal line will be drawn there, so the text is
    // centred in the space that remains visible.
    TRect text{cell.Left + 3, cell.Top, cell.Right - 3, cell.Bottom - (horzLines ? 1 : 0)};
    // Cell alignment comes from the dataset field, while the column's HeaderAlignment affects the
    // header only.
    TField* field = Column(c) ? Column(c)->Field() : nullptr;
    const TAlignment alignment = field ? field->Alignment() : taLeftJustify;
    ACanvas.Font().Assign(Font());
    ACanvas.Font().SetColor(selected ? clHighlightText : clWindowText);
    ACanvas.DrawText(Utf16ToUtf8(CellText(record, c)), text,
                     TmzTextFlags(alignment == taRightJustify ? tfAlignRight
                                  : alignment == taCenter     ? tfAlignHCenter
                                                              : tfAlignLeft) |
                         tfAlignVCenter | tfSingleLine | tfShowEndEllipsis);
    if (vertLines && c < ColumnCount() - 1) {
      ACanvas.SetBrushColor(clBtnFace);
      ACanvas.FillRect({cell.Right - 1, cell.Top, cell.Right, cell.Bottom});
    }
  }
  const int right = ColumnLeft(ColumnCount());
  if (right < ARect.Right) {
    ACanvas.SetBrushColor(clWindow);
    ACanvas.FillRect({right, ARect.Top, ARect.Right, ARect.Bottom});
  }
  if (horzLines) {
    ACanvas.SetBrushColor(clBtnFace);
    ACanvas.FillRect({ARect.Left, ARect.Bottom - 1, ARect.Right, ARect.Bottom});
  }
}

void TmzCustomLookupGrid::MouseMove(TShiftState AShift, int AX, int AY) {
  // The inherited call can run handlers that destroy the grid, so the guard is asked before a
  // member is touched again.
  const TDestructionGuard guard(this);
  TmzControl::MouseMove(AShift, AX, AY);
  if (!guard.Alive() || !Options().FocusRowOnMouseMove()) return;
  // Hovering focuses, so Enter chooses what the mouse points at.
  const int row = RowAtPos({AX, AY});
  if (row >= 0) SetFocusedRow(row);
}

void TmzCustomLookupGrid::MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  const TDestructionGuard guard(this);
  TmzControl::MouseUp(AButton, AShift, AX, AY);
  if (!guard.Alive() || AButton != mbLeft) return;
  const int column = HeaderColumnAtPos({AX, AY});
  // A click on the header ends here whether it sorts or not, so it cannot also choose a row.
  if (column >= 0) {
    if (Options().ColumnSorting() && (!Column(column) || Column(column)->Sorting())) SortBy(column);
    return;
  }
  const int row = RowAtPos({AX, AY});
  if (row < 0) return;
  // Focusing may scroll the list but does not reorder it, so the row number still stands for the
  // clicked record when OnChoose gets it.
  SetFocusedRow(row);
  if (OnChoose) OnChoose(RowRecord(row));
}

void TmzCustomLookupGrid::InitScrollBarsParameters() {
  const int rows = std::max(VisibleRowCount(), 1);
  SetScrollBarData(sbHorizontal, 0, 0, 1, 1, 0, false, true);
  // The range ends at the last row and the page is the visible row count. For 100 rows and 8
  // visible, the usual scroll bar arithmetic gives 99 - 8 + 1 = 92 as the highest position, the
  // same limit as in SetTopRow.
  SetScrollBarData(sbVertical, 0, std::max(RowCount() - 1, 0), 1, rows, FTopRow, RowCount() > rows, true);
}

void TmzCustomLookupGrid::ScrollContent(TScrollBarKind AKind, TScrollCode, int& APosition) {
  if (AKind != sbVertical) return;
  SetTopRow(APosition);
  // Hands back the position really taken, as SetTopRow may have clamped the requested one.
  APosition = FTopRow;
}

// --- DB drop-down grid -----------------------------------------------------------------------------

TmzDBLookupGrid::~TmzDBLookupGrid() { ReleaseController(); }

// The handler set by SetSource holds this grid's address, so it is removed from a controller that
// still lives before the grid lets go of it. A controller that is already gone reads as null and
// needs nothing.
void TmzDBLookupGrid::ReleaseController() {
  if (TmzLookupGridDBDataController* controller = FController.Get()) controller->OnUpdateControl = nullptr;
  FController.Reset();
}

void TmzDBLookupGrid::SetSource(TmzLookupGridDBDataController* AController, const TmzLookupDBGridColumns* AColumns,
                                const TmzLookupGridOptions* AOptions) {
  // Detaches the old controller first, so it cannot rebuild a grid that now shows another list.
  // The rows are not rebuilt here: the caller runs Rebuild once the new source is set.
  ReleaseController();
  FColumns = AColumns;
  FOptions = AOptions;
  if (!AController) return;
  FController = AController;
  AController->OnUpdateControl = [this](TObject*, TmzUpdateControlInfo& AInfo) {
    if (dynamic_cast<TmzDataChangedInfo*>(&AInfo) || dynamic_cast<TmzLayoutChangedInfo*>(&AInfo)) Rebuild();
  };
}

int TmzDBLookupGrid::RecordCount() const {
  TmzLookupGridDBDataController* controller = DataController();
  // A closed dataset counts as having no records, so a rebuild after closing empties the rows.
  return controller && controller->IsDataSetActive() ? controller->RecordCount() : 0;
}

const std::u16string& TmzDBLookupGrid::CellText(int ARecordIndex, int AColumnIndex) {
  // Static because the method returns a reference, which must outlive the call.
  static const std::u16string empty;
  TmzLookupGridDBDataController* controller = DataController();
  return controller ? controller->ColumnText(ARecordIndex, AColumnIndex) : empty;
}

std::string TmzDBLookupGrid::ColumnCaption(int AColumnIndex) const {
  const TmzLookupDBGridColumn* column = Column(AColumnIndex);
  return column ? column->DisplayCaption() : std::string();
}

const TmzLookupDBGridColumn* TmzDBLookupGrid::Column(int AColumnIndex) const {
  return AColumnIndex >= 0 && AColumnIndex < ColumnCount() ? &FColumns->Items(AColumnIndex) : nullptr;
}

const TmzLookupGridOptions& TmzDBLookupGrid::Options() const {
  static const TmzLookupGridOptions defaults;
  // Once the controller is gone the options pointer is no longer followed, and the defaults let
  // layout and painting go on without a source.
  return FOptions && DataController() ? *FOptions : defaults;
}
