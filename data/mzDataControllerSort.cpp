// Sorting of the record list.
//
// The order is the one CompareRecords defines: the total sorting list field by field (descending
// entries negated), then record index, with the editing record held at its anchor. Two paths give
// that order:
// - the key path: every field compares through stored values of a typed column or through strings
//   (values of a text field, display texts). Keys are extracted once into contiguous arrays and the
//   positions are sorted with a typed comparator that ends with the record index, so the result is
//   fully determined; a next anchor makes the editing record take its anchor's keys and a tie
//   number just below it, a previous anchor puts it last.
// - the general path (OnCompare, provider mode, variant or BCD columns, values of non-text fields):
//   a merge sort calling CompareRecords, which stays in bounds whatever a handler answers.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "data/mzDataController.h"
#include "data/mzDataControllerInfo.h"
#include "data/mzDataStorage.h"
#include "data/mzVariantUtils.h"
#include "platform/base/FormatSettings.h"

namespace {

int Sign(std::int64_t A, std::int64_t B) { return A < B ? -1 : A > B ? 1 : 0; }

// A total order for doubles: NaN after every number and equal to itself (the value types' rule
// orders numbers the same way and is undefined for NaN).
int CompareDoubles(double A, double B) {
  bool nanA = std::isnan(A), nanB = std::isnan(B);
  if (nanA || nanB) return nanA == nanB ? 0 : nanA ? 1 : -1;
  return A < B ? -1 : A > B ? 1 : 0;
}

int CompareViews(std::string_view A, std::string_view B) {
  int c = A.compare(B);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int CompareWideBytes(std::string_view A, std::string_view B) {
  // UTF-16 code units stored as bytes: compare unit by unit.
  size_t na = A.size() / 2, nb = B.size() / 2;
  for (size_t i = 0, n = std::min(na, nb); i < n; ++i) {
    char16_t a, b;
    std::memcpy(&a, A.data() + 2 * i, 2);
    std::memcpy(&b, B.data() + 2 * i, 2);
    if (a != b) return a < b ? -1 : 1;
  }
  return na < nb ? -1 : na > nb ? 1 : 0;
}

// Stable bottom-up merge sort with guarded insertion runs: any comparator keeps it in bounds.
template <class TCompare>
void SafeMergeSort(std::vector<int>& AItems, TCompare ACompare) {
  const size_t n = AItems.size();
  const size_t run = 16;
  for (size_t start = 0; start < n; start += run) {
    size_t end = std::min(n, start + run);
    for (size_t i = start + 1; i < end; ++i) {
      int x = AItems[i];
      size_t j = i;
      while (j > start && ACompare(AItems[j - 1], x) > 0) {
        AItems[j] = AItems[j - 1];
        --j;
      }
      AItems[j] = x;
    }
  }
  std::vector<int> buffer(n);
  for (size_t width = run; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      size_t mid = std::min(n, lo + width), hi = std::min(n, lo + 2 * width);
      size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) buffer[k++] = ACompare(AItems[j], AItems[i]) < 0 ? AItems[j++] : AItems[i++];
      while (i < mid) buffer[k++] = AItems[i++];
      while (j < hi) buffer[k++] = AItems[j++];
    }
    AItems.swap(buffer);
  }
}

using TRadixKey = TmzCustomDataControllerInfo::TRadixKey;

// Stable LSD radix sort by (Top, Hi, Lo), one byte per pass; passes whose byte is the same in
// every key are skipped.
void RadixSort(std::vector<TRadixKey>& AKeys, std::vector<TRadixKey>& AScratch) {
  const size_t n = AKeys.size();
  if (n < 2) return;
  constexpr int Digits = 4 + 8 + 1;
  auto digit = [](const TRadixKey& AKey, int ADigit) -> unsigned {
    if (ADigit < 4) return (AKey.Lo >> (8 * ADigit)) & 0xFF;
    if (ADigit < 12) return static_cast<unsigned>(AKey.Hi >> (8 * (ADigit - 4))) & 0xFF;
    return AKey.Top & 0xFF;
  };
  std::vector<std::array<size_t, 256>> counts(Digits);
  for (auto& c : counts) c.fill(0);
  for (const TRadixKey& key : AKeys)
    for (int d = 0; d < Digits; ++d) ++counts[static_cast<size_t>(d)][digit(key, d)];
  AScratch.resize(n);
  for (int d = 0; d < Digits; ++d) {
    std::array<size_t, 256>& c = counts[static_cast<size_t>(d)];
    if (c[digit(AKeys[0], d)] == n) continue;
    size_t sum = 0;
    for (size_t& count : c) {
      size_t next = sum + count;
      count = sum;
      sum = next;
    }
    for (const TRadixKey& key : AKeys) AScratch[c[digit(key, d)]++] = key;
    AKeys.swap(AScratch);
  }
}

// Order-preserving maps of typed values to unsigned 64-bit keys.
std::uint64_t SignedKey(std::int64_t AValue) { return static_cast<std::uint64_t>(AValue) ^ (1ULL << 63); }

std::uint64_t DoubleKey(double AValue) {
  if (std::isnan(AValue)) return ~0ULL;  // after every number, as CompareDoubles
  if (AValue == 0) AValue = 0;           // -0 equals 0
  std::uint64_t bits;
  std::memcpy(&bits, &AValue, sizeof bits);
  return (bits & (1ULL << 63)) ? ~bits : bits | (1ULL << 63);
}

// The first eight bytes, big-endian, zero-padded.
std::uint64_t PrefixKey(std::string_view AText) {
  std::uint64_t key = 0;
  for (size_t i = 0; i < 8; ++i) key = (key << 8) | (i < AText.size() ? static_cast<std::uint8_t>(AText[i]) : 0);
  return key;
}

// The key of a stored value: Top 2 (1 for a nil string) and the value's order-preserving bits.
void FillRadixKey(TRadixKey& AKey, const TmzColumnView& AView, TmzStoredKind AKind, int ARecord) {
  AKey.Top = 2;
  switch (AKind) {
    case TmzStoredKind::skInt16:
      AKey.Hi = SignedKey(AView.Int16Data()[ARecord]);
      break;
    case TmzStoredKind::skUInt16:
      AKey.Hi = AView.UInt16Data()[ARecord];
      break;
    case TmzStoredKind::skInt32:
      AKey.Hi = SignedKey(AView.Int32Data()[ARecord]);
      break;
    case TmzStoredKind::skBoolean:
      AKey.Hi = AView.BooleanData()[ARecord];
      break;
    case TmzStoredKind::skInt64:
    case TmzStoredKind::skCurrency:
      AKey.Hi = SignedKey(AView.Int64Data()[ARecord]);
      break;
    case TmzStoredKind::skDouble:
      AKey.Hi = DoubleKey(AView.DoubleData()[ARecord]);
      break;
    case TmzStoredKind::skString:
      if (AView.IsNil(ARecord))
        AKey.Top = 1;
      else
        AKey.Hi = PrefixKey(AView.String(ARecord));
      break;
    default:
      break;
  }
}

enum class TKeyKind { Int, Double, Bytes, WideBytes, Collate, CollateText };

// One sort field's keys, one slot per record-list position.
struct TKeyColumn {
  TKeyKind Kind = TKeyKind::Int;
  bool Descending = false;
  std::vector<std::uint8_t> State;  // 0 Null, 1 nil string, 2 value
  std::vector<std::int64_t> Ints;
  std::vector<double> Doubles;
  std::vector<std::string_view> Views;
  std::vector<std::string> Owned;

  int Compare(size_t A, size_t B) const {
    int c;
    if (State[A] != 2 || State[B] != 2) {
      c = State[A] < State[B] ? -1 : State[A] > State[B] ? 1 : 0;
    } else {
      switch (Kind) {
        case TKeyKind::Int:
          c = Sign(Ints[A], Ints[B]);
          break;
        case TKeyKind::Double:
          c = CompareDoubles(Doubles[A], Doubles[B]);
          break;
        case TKeyKind::Bytes:
          c = CompareViews(Views[A], Views[B]);
          break;
        case TKeyKind::WideBytes:
          c = CompareWideBytes(Views[A], Views[B]);
          break;
        case TKeyKind::Collate:
          c = AnsiCompareStr(Views[A], Views[B]);
          break;
        case TKeyKind::CollateText:
          c = AnsiCompareText(Views[A], Views[B]);
          break;
        default:
          c = 0;
      }
    }
    return Descending ? -c : c;
  }
};

}  // namespace

// --- Compare markers and single comparisons ---------------------------------------------------

bool TmzCustomDataControllerInfo::ComparesByDisplayText(TmzCustomDataField* AField) const {
  return !AField->IsInternal() && !FInGroupLocate &&
         FController->ItemSortsByDisplayText(AField->Item(),
                                             FController->Options().Contains(dcoSortByDisplayText));
}

bool TmzCustomDataControllerInfo::ComparesByValues(TmzCustomDataField* AField) const {
  if (AField->CompareMarker() > 0 || AField->CompareByValues()) return true;
  TmzDataControllerOptions options = FController->Options();
  if ((options.Contains(dcoAnsiSort) || options.Contains(dcoCaseInsensitive)) && AField->IsTextType()) return true;
  if (ComparesByDisplayText(AField)) return true;
  return FController->IsProviderMode() && !FController->Provider().IsCompareValuesSupported();
}

void TmzCustomDataControllerInfo::PrepareFieldsForCompare(const std::vector<TmzCustomDataField*>& AFields,
                                                          bool AGroupLocate) {
  FInGroupLocate = AGroupLocate;
  for (TmzCustomDataField* field : AFields) {
    int marker = -1;
    if (ComparesByValues(field)) marker = ComparesByDisplayText(field) ? 2 : 1;
    field->SetCompareMarker(marker);
    FPreparedFields.push_back(field);
  }
}

void TmzCustomDataControllerInfo::UnprepareFieldsForCompare() {
  for (TmzCustomDataField* field : FPreparedFields) field->SetCompareMarker(0);
  FPreparedFields.clear();
  FInGroupLocate = false;
}

int TmzCustomDataControllerInfo::CompareStrings(const TVariant& A, const TVariant& B) const {
  TmzDataControllerOptions options = FController->Options();
  if (options.Contains(dcoAnsiSort)) {
    std::string a = A.AsString(), b = B.AsString();
    return options.Contains(dcoCaseInsensitive) ? AnsiCompareText(a, b) : AnsiCompareStr(a, b);
  }
  if (options.Contains(dcoCaseInsensitive))
    return CompareViews(AnsiUpperCase(A.AsString()), AnsiUpperCase(B.AsString()));
  return CompareVariants(A, B);
}

int TmzCustomDataControllerInfo::CompareRecordsByField(int ARecordIndex1, int ARecordIndex2,
                                                       TmzCustomDataField* AField) {
  TmzCustomDataController& c = *FController;
  bool useEvent = c.OnCompare && !AField->IsInternal();
  int marker = AField->CompareMarker();
  int item = AField->Index();
  if (useEvent || marker > 0) {
    if (c.IsProviderMode() && !useEvent && c.Provider().IsCompareValuesSupported() && ARecordIndex1 >= 0 &&
        ARecordIndex2 >= 0)
      return c.Provider().CompareValues(ARecordIndex1, ARecordIndex2, AField);
    TVariant v1 =
        marker == 2 ? TVariant(c.GetDisplayText(ARecordIndex1, item)) : c.ReadItemValue(ARecordIndex1, item);
    TVariant v2 =
        marker == 2 ? TVariant(c.GetDisplayText(ARecordIndex2, item)) : c.ReadItemValue(ARecordIndex2, item);
    if (useEvent) {
      int result = 0;
      c.OnCompare(&c, ARecordIndex1, ARecordIndex2, item, v1, v2, result);
      return result;
    }
    if (v1.IsString() && v2.IsString()) return CompareStrings(v1, v2);
    return CompareVariants(v1, v2);
  }
  TmzValueDef* def = AField->ValueDef();
  if (!def) return 0;
  if (c.IsProviderMode()) {
    if (ARecordIndex1 >= 0 && ARecordIndex2 >= 0)
      return c.Provider().CompareValues(ARecordIndex1, ARecordIndex2, AField);
    TVariant v1 = c.ReadItemValue(ARecordIndex1, item), v2 = c.ReadItemValue(ARecordIndex2, item);
    if (v1.IsNull() || v2.IsNull()) return v1.IsNull() == v2.IsNull() ? 0 : v1.IsNull() ? -1 : 1;
    return def->TypeClass()->CompareStoredData(v1, v2);
  }
  return c.Storage().CompareRecordValues(ARecordIndex1, ARecordIndex2, def);
}

int TmzCustomDataControllerInfo::CompareRecords(int ARecordIndex1, int ARecordIndex2) {
  if (ARecordIndex1 == ARecordIndex2) return 0;
  TmzCustomDataProvider& provider = FController->Provider();
  if (provider.IsEditing()) {
    int editing = provider.EditingRecordIndex();
    if (provider.NextAnchor() != mzNoRecord) {
      int next = provider.NextAnchor();
      if (ARecordIndex1 == editing) {
        if (ARecordIndex2 == next) return -1;
        ARecordIndex1 = next;
      } else if (ARecordIndex2 == editing) {
        if (ARecordIndex1 == next) return 1;
        ARecordIndex2 = next;
      }
    } else if (provider.PreviousAnchor() != mzNoRecord) {
      if (ARecordIndex1 == editing) return 1;
      if (ARecordIndex2 == editing) return -1;
    }
  }
  for (const TmzSortingFieldEntry& entry : FTotalSortingFieldList.Entries()) {
    int r = CompareRecordsByField(ARecordIndex1, ARecordIndex2, entry.Field);
    if (entry.SortOrder == soDescending) r = -r;
    if (r != 0) return r;
  }
  return ARecordIndex1 < ARecordIndex2 ? -1 : ARecordIndex1 > ARecordIndex2 ? 1 : 0;
}

// --- Sorting ----------------------------------------------------------------------------------

void TmzCustomDataControllerInfo::BuildTotalSortingList() {
  FTotalSortingFieldList.Clear();
  for (const TmzSortingFieldEntry& entry : FGroupingFieldList.Entries())
    FTotalSortingFieldList.Add(entry.Field, entry.SortOrder == soNone ? soAscending : entry.SortOrder);
  for (const TmzSortingFieldEntry& entry : FSortingFieldList.Entries())
    if (FGroupingFieldList.IndexOf(entry.Field) < 0 && entry.SortOrder != soNone)
      FTotalSortingFieldList.Add(entry.Field, entry.SortOrder);
}

void TmzCustomDataControllerInfo::DoSort() {
  BuildTotalSortingList();
  TmzCustomDataController& c = *FController;
  if (c.IsGridMode() || FRecordList.empty()) return;
  WithSortFieldsPrepared([&] {
    if (c.IsProviderMode() && c.Provider().CustomDataSource()->IsNativeSorting())
      c.Provider().CustomDataSource()->Sort(FRecordList);
    else if (!SortByKeys())
      SafeMergeSort(FRecordList, [this](int a, int b) { return CompareRecords(a, b); });
  });
}

// --- The kept sorted order of all records -----------------------------------------------------

bool TmzCustomDataControllerInfo::SortedOrderApplies() const {
  const TmzCustomDataController& c = *FController;
  if (c.IsGridMode() || c.IsProviderMode() || !c.HasStorage() || IsGrouped() || c.OnCompare || c.IsEditing() ||
      FTotalSortingFieldList.Count() == 0)
    return false;
  // Display texts may follow settings of the view that report no data change.
  for (const TmzSortingFieldEntry& entry : FTotalSortingFieldList.Entries())
    if (ComparesByDisplayText(entry.Field)) return false;
  return true;
}

void TmzCustomDataControllerInfo::DropSortedOrder() {
  FSortedRecordsValid = false;
  FRecordListSortedFull = false;
  ++FSortedGeneration;
}

void TmzCustomDataControllerInfo::StashSortedOrder() {
  if (!FRecordListSortedFull) return;
  FSortedRecords.swap(FRecordList);
  FSortedRecordsValid = true;
  FRecordListSortedFull = false;
}

bool TmzCustomDataControllerInfo::TakeSortedOrder(unsigned AGeneration) {
  if (!FSortedRecordsValid || AGeneration != FSortedGeneration) return false;
  BuildTotalSortingList();
  const std::vector<TmzSortingFieldEntry>& entries = FTotalSortingFieldList.Entries();
  const TmzCustomDataController& c = *FController;
  if (!SortedOrderApplies() || FSortedCount != c.RecordCount() || FSortedOptions != c.Options() ||
      !std::equal(entries.begin(), entries.end(), FSortedBy.begin(), FSortedBy.end(),
                  [](const TmzSortingFieldEntry& a, const TmzSortingFieldEntry& b) {
                    return a.Field == b.Field && a.SortOrder == b.SortOrder;
                  }))
    return false;
  if (RecordListCount() == FSortedCount) {
    // Nothing filtered out: the kept order is the record list.
    FRecordList.swap(FSortedRecords);
    FSortedRecordsValid = false;
    FRecordListSortedFull = true;
  } else {
    // The filtered records (no open edit: each is a real record) in the kept order, which is
    // CompareRecords order: a subsequence of it is the sorted order of its records.
    std::vector<char>& accepted = FFilterScratch;
    accepted.assign(static_cast<size_t>(FSortedCount), 0);
    for (int record : FRecordList) accepted[static_cast<size_t>(record)] = 1;
    size_t out = 0;
    for (int record : FSortedRecords)
      if (accepted[static_cast<size_t>(record)]) FRecordList[out++] = record;
  }
  InvalidatePositions();
  return true;
}

void TmzCustomDataControllerInfo::NoteSortedOrder(unsigned AGeneration) {
  // Each record once (no open edit) and as many as there are: the list holds all records.
  FRecordListSortedFull =
      AGeneration == FSortedGeneration && SortedOrderApplies() && RecordListCount() == FController->RecordCount();
  if (!FRecordListSortedFull) return;
  FSortedRecordsValid = false;
  FSortedBy = FTotalSortingFieldList.Entries();
  FSortedOptions = FController->Options();
  FSortedCount = RecordListCount();
}

void TmzCustomDataControllerInfo::WithSortFieldsPrepared(const std::function<void()>& AWork) {
  std::vector<TmzCustomDataField*> fields;
  for (const TmzSortingFieldEntry& entry : FTotalSortingFieldList.Entries()) fields.push_back(entry.Field);
  PrepareFieldsForCompare(fields);
  try {
    AWork();
  } catch (...) {
    UnprepareFieldsForCompare();
    InvalidatePositions();
    throw;
  }
  UnprepareFieldsForCompare();
  InvalidatePositions();
}

bool TmzCustomDataControllerInfo::SortByKeys() {
  TmzCustomDataController& c = *FController;
  if (c.IsProviderMode()) return false;
  TmzDataControllerOptions options = c.Options();
  TmzDataStorage& storage = c.Storage();
  const size_t n = FRecordList.size();

  // The editing record's place: a next anchor lends it that record's keys, a previous anchor puts it
  // last.
  TmzCustomDataProvider& provider = c.Provider();
  int editing = provider.IsEditing() ? provider.EditingRecordIndex() : mzNoRecord;
  int nextAnchor = editing != mzNoRecord ? provider.NextAnchor() : mzNoRecord;
  int prevAnchor = editing != mzNoRecord && nextAnchor == mzNoRecord ? provider.PreviousAnchor() : mzNoRecord;
  if (nextAnchor != mzNoRecord && (nextAnchor < 0 || nextAnchor >= c.RecordCount())) return false;
  size_t editingPos = n;
  if (editing != mzNoRecord && (nextAnchor != mzNoRecord || prevAnchor != mzNoRecord)) {
    auto it = std::find(FRecordList.begin(), FRecordList.end(), editing);
    if (it != FRecordList.end()) editingPos = static_cast<size_t>(it - FRecordList.begin());
  }
  if (nextAnchor == mzNoRecord && FTotalSortingFieldList.Count() <= 1 && SortByRadix(editingPos, prevAnchor))
    return true;

  // One key slot per position; the editing record reads its next anchor's keys.
  std::vector<int> slotRecord(FRecordList);
  if (editingPos < n && nextAnchor != mzNoRecord) slotRecord[editingPos] = nextAnchor;
  const size_t slots = slotRecord.size();

  std::vector<TKeyColumn> columns;
  for (const TmzSortingFieldEntry& entry : FTotalSortingFieldList.Entries()) {
    TmzCustomDataField* field = entry.Field;
    if (c.OnCompare && !field->IsInternal()) return false;
    TKeyColumn key;
    key.Descending = entry.SortOrder == soDescending;
    key.State.assign(slots, 0);
    int marker = field->CompareMarker();
    if (marker <= 0) {
      TmzValueDef* def = field->ValueDef();
      if (!def) continue;  // compares as equal
      TmzColumnView view = storage.ColumnView(def);
      if (!view.IsValid()) continue;
      TmzStoredKind kind = view.Kind();
      const std::uint64_t* bits = view.ValueBits();
      auto eachSlot = [&](auto AFill) {
        for (size_t s = 0; s < slots; ++s) {
          int r = slotRecord[s];
          if (r < 0 || !(bits[static_cast<unsigned>(r) >> 6] >> (r & 63) & 1)) continue;
          key.State[s] = 2;
          AFill(s, r);
        }
      };
      switch (kind) {
        case TmzStoredKind::skInt16:
        case TmzStoredKind::skUInt16:
        case TmzStoredKind::skInt32:
        case TmzStoredKind::skBoolean:
        case TmzStoredKind::skInt64:
        case TmzStoredKind::skCurrency:
          key.Kind = TKeyKind::Int;
          key.Ints.assign(slots, 0);
          if (kind == TmzStoredKind::skInt16)
            eachSlot([&](size_t s, int r) { key.Ints[s] = view.Int16Data()[r]; });
          if (kind == TmzStoredKind::skUInt16)
            eachSlot([&](size_t s, int r) { key.Ints[s] = view.UInt16Data()[r]; });
          if (kind == TmzStoredKind::skInt32)
            eachSlot([&](size_t s, int r) { key.Ints[s] = view.Int32Data()[r]; });
          if (kind == TmzStoredKind::skBoolean)
            eachSlot([&](size_t s, int r) { key.Ints[s] = view.BooleanData()[r]; });
          if (kind == TmzStoredKind::skInt64 || kind == TmzStoredKind::skCurrency)
            eachSlot([&](size_t s, int r) { key.Ints[s] = view.Int64Data()[r]; });
          break;
        case TmzStoredKind::skDouble:
          key.Kind = TKeyKind::Double;
          key.Doubles.assign(slots, 0);
          eachSlot([&](size_t s, int r) { key.Doubles[s] = view.DoubleData()[r]; });
          break;
        case TmzStoredKind::skString:
        case TmzStoredKind::skWideString:
          key.Kind = kind == TmzStoredKind::skString ? TKeyKind::Bytes : TKeyKind::WideBytes;
          key.Views.assign(slots, {});
          eachSlot([&](size_t s, int r) {
            if (view.IsNil(r))
              key.State[s] = 1;
            else
              key.Views[s] = view.String(r);
          });
          break;
        default:
          return false;
      }
    } else {
      // Strings: values of a text field or display texts.
      int item = field->Index();
      if (marker == 1 && !field->IsTextType()) return false;
      key.Owned.assign(slots, {});
      bool upper = !options.Contains(dcoAnsiSort) && options.Contains(dcoCaseInsensitive);
      for (size_t s = 0; s < slots; ++s) {
        int r = slotRecord[s];
        if (r < 0) continue;
        if (marker == 2) {
          key.Owned[s] = c.GetDisplayText(r, item);
        } else {
          TVariant v = c.ReadItemValue(r, item);
          if (v.IsNull()) continue;
          if (!v.IsString()) return false;
          key.Owned[s] = v.AsString();
        }
        if (upper) key.Owned[s] = AnsiUpperCase(key.Owned[s]);
        key.State[s] = 2;
      }
      key.Views.assign(key.Owned.begin(), key.Owned.end());
      if (options.Contains(dcoAnsiSort))
        key.Kind = options.Contains(dcoCaseInsensitive) ? TKeyKind::CollateText : TKeyKind::Collate;
      else
        key.Kind = TKeyKind::Bytes;
    }
    columns.push_back(std::move(key));
  }

  // Tie numbers: 2 * record + 1, and 2 * anchor for the editing record (just before its anchor).
  std::vector<std::int64_t> tie(n);
  for (size_t p = 0; p < n; ++p) tie[p] = 2 * static_cast<std::int64_t>(FRecordList[p]) + 1;
  if (editingPos < n && nextAnchor != mzNoRecord) tie[editingPos] = 2 * static_cast<std::int64_t>(nextAnchor);

  std::vector<int> positions;
  positions.reserve(n);
  for (size_t p = 0; p < n; ++p)
    if (!(p == editingPos && prevAnchor != mzNoRecord)) positions.push_back(static_cast<int>(p));

  std::sort(positions.begin(), positions.end(), [&](int a, int b) {
    auto pa = static_cast<size_t>(a), pb = static_cast<size_t>(b);
    for (const TKeyColumn& key : columns) {
      int r = key.Compare(pa, pb);
      if (r != 0) return r < 0;
    }
    return tie[pa] < tie[pb];
  });
  std::vector<int> result(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) result[i] = FRecordList[static_cast<size_t>(positions[i])];
  if (editingPos < n && prevAnchor != mzNoRecord) result.push_back(editing);
  FRecordList.swap(result);
  return true;
}

// One field compared in the storage (numbers, strings) or no field at all: radix sort of
// (Null state, value key, record). Strings are keyed by their first eight bytes; runs that share a
// prefix are finished with a full comparison where the prefix cannot decide.
bool TmzCustomDataControllerInfo::SortByRadix(size_t AEditingPosition, int APreviousAnchor) {
  TmzCustomDataController& c = *FController;
  const size_t n = FRecordList.size();
  bool skipEditing = AEditingPosition < n && APreviousAnchor != mzNoRecord;
  TmzColumnView view;
  bool descending = false;
  if (FTotalSortingFieldList.Count() == 1) {
    const TmzSortingFieldEntry& entry = FTotalSortingFieldList.Entry(0);
    if (entry.Field->CompareMarker() > 0 || (c.OnCompare && !entry.Field->IsInternal())) return false;
    TmzValueDef* def = entry.Field->ValueDef();
    if (def) view = c.Storage().ColumnView(def);
    descending = entry.SortOrder == soDescending;
  }
  TmzStoredKind kind = view.IsValid() ? view.Kind() : TmzStoredKind::skNone;
  switch (kind) {
    case TmzStoredKind::skNone:
    case TmzStoredKind::skInt16:
    case TmzStoredKind::skUInt16:
    case TmzStoredKind::skInt32:
    case TmzStoredKind::skBoolean:
    case TmzStoredKind::skInt64:
    case TmzStoredKind::skCurrency:
    case TmzStoredKind::skDouble:
    case TmzStoredKind::skString:
      break;
    default:
      return false;
  }
  if (kind == TmzStoredKind::skNone && !skipEditing && std::is_sorted(FRecordList.begin(), FRecordList.end()))
    return true;  // record order already

  std::vector<TRadixKey>& keys = FSortKeys;
  keys.resize(skipEditing ? n - 1 : n);
  size_t k = 0;
  for (size_t p = 0; p < n; ++p) {
    if (skipEditing && p == AEditingPosition) continue;
    int r = FRecordList[p];
    TRadixKey& key = keys[k++];
    key.Lo = static_cast<std::uint32_t>(r);
    key.Hi = 0;
    key.Top = 0;
    if (kind != TmzStoredKind::skNone && !view.IsNull(r)) FillRadixKey(key, view, kind, r);
    if (descending) {
      key.Hi = ~key.Hi;
      key.Top = 2 - key.Top;
    }
  }
  RadixSort(keys, FSortScratch);

  if (kind == TmzStoredKind::skString) {
    // Equal prefixes decide only when the strings are no longer than the prefix and equally long.
    for (size_t first = 0; first < keys.size();) {
      size_t last = first + 1;
      while (last < keys.size() && keys[last].Hi == keys[first].Hi && keys[last].Top == keys[first].Top) ++last;
      if (last - first > 1 && keys[first].Top == (descending ? 0u : 2u)) {
        size_t length = view.String(static_cast<int>(keys[first].Lo)).size();
        bool undecided = false;
        for (size_t i = first; i < last && !undecided; ++i) {
          size_t l = view.String(static_cast<int>(keys[i].Lo)).size();
          undecided = l > 8 || l != length;
        }
        if (undecided)
          std::sort(keys.begin() + static_cast<long>(first), keys.begin() + static_cast<long>(last),
                    [&](const TRadixKey& a, const TRadixKey& b) {
                      int r =
                          CompareViews(view.String(static_cast<int>(a.Lo)), view.String(static_cast<int>(b.Lo)));
                      if (descending) r = -r;
                      return r != 0 ? r < 0 : a.Lo < b.Lo;
                    });
      }
      first = last;
    }
  }
  for (size_t i = 0; i < keys.size(); ++i) FRecordList[i] = static_cast<int>(keys[i].Lo);
  if (skipEditing) FRecordList[n - 1] = c.Provider().EditingRecordIndex();
  return true;
}
