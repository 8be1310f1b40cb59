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
        case TKeyKind::Int: c = Sign(Ints[A], Ints[B]); break;
        case TKeyKind::Double: c = CompareDoubles(Doubles[A], Doubles[B]); break;
        case TKeyKind::Bytes: c = CompareViews(Views[A], Views[B]); break;
        case TKeyKind::WideBytes: c = CompareWideBytes(Views[A], Views[B]); break;
        case TKeyKind::Collate: c = AnsiCompareStr(Views[A], Views[B]); break;
        case TKeyKind::CollateText: c = AnsiCompareText(Views[A], Views[B]); break;
        default: c = 0;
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
  if ((options.Contains(dcoAnsiSort) || options.Contains(dcoCaseInsensitive)) && AField->IsTextType())
    return true;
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
    TVariant v1 = marker == 2 ? TVariant(c.GetDisplayText(ARecordIndex1, item)) : c.ReadItemValue(ARecordIndex1, item);
    TVariant v2 = marker == 2 ? TVariant(c.GetDisplayText(ARecordIndex2, item)) : c.ReadItemValue(ARecordIndex2, item);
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
  std::vector<TmzCustomDataField*> fields;
  for (const TmzSortingFieldEntry& entry : FTotalSortingFieldList.Entries()) fields.push_back(entry.Field);
  PrepareFieldsForCompare(fields);
  try {
    if (c.IsProviderMode() && c.Provider().CustomDataSource()->IsNativeSorting())
      c.Provider().CustomDataSource()->Sort(FRecordList);
    else if (!SortByKeys())
      SafeMergeSort(FRecordList, [this](int a, int b) { return CompareRecords(a, b); });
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
        case TmzStoredKind::skInt16: case TmzStoredKind::skUInt16: case TmzStoredKind::skInt32:
        case TmzStoredKind::skBoolean: case TmzStoredKind::skInt64: case TmzStoredKind::skCurrency:
          key.Kind = TKeyKind::Int;
          key.Ints.assign(slots, 0);
          if (kind == TmzStoredKind::skInt16) eachSlot([&](size_t s, int r) { key.Ints[s] = view.Int16Data()[r]; });
          if (kind == TmzStoredKind::skUInt16) eachSlot([&](size_t s, int r) { key.Ints[s] = view.UInt16Data()[r]; });
          if (kind == TmzStoredKind::skInt32) eachSlot([&](size_t s, int r) { key.Ints[s] = view.Int32Data()[r]; });
          if (kind == TmzStoredKind::skBoolean) eachSlot([&](size_t s, int r) { key.Ints[s] = view.BooleanData()[r]; });
          if (kind == TmzStoredKind::skInt64 || kind == TmzStoredKind::skCurrency)
            eachSlot([&](size_t s, int r) { key.Ints[s] = view.Int64Data()[r]; });
          break;
        case TmzStoredKind::skDouble:
          key.Kind = TKeyKind::Double;
          key.Doubles.assign(slots, 0);
          eachSlot([&](size_t s, int r) { key.Doubles[s] = view.DoubleData()[r]; });
          break;
        case TmzStoredKind::skString: case TmzStoredKind::skWideString:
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

  if (columns.size() == 1 && columns[0].Kind == TKeyKind::Int && nextAnchor == mzNoRecord &&
      std::all_of(columns[0].Ints.begin(), columns[0].Ints.end(), [](std::int64_t v) {
        return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
      })) {
    // One 32-bit key: sort packed (key, record) pairs; Null packs below every value.
    const TKeyColumn& key = columns[0];
    std::vector<std::uint64_t> packed(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
      auto p = static_cast<size_t>(positions[i]);
      std::uint64_t k = key.State[p] == 2 ? static_cast<std::uint64_t>(key.Ints[p] + 0x80000001LL) : 0;
      if (key.Descending) k = 0x1FFFFFFFFULL - k;
      packed[i] = (k << 31) | static_cast<std::uint64_t>(FRecordList[p]);
    }
    std::sort(packed.begin(), packed.end());
    std::vector<int> result(packed.size());
    for (size_t i = 0; i < packed.size(); ++i) result[i] = static_cast<int>(packed[i] & 0x7FFFFFFF);
    if (editingPos < n && prevAnchor != mzNoRecord) result.push_back(editing);
    FRecordList.swap(result);
    return true;
  }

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
