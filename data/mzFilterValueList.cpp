/*
 * Builds the list of values offered for filtering one item and finds entries in it. Entries share
 * one vector, laid out as recent values, their separator, special entries such as All or Blanks,
 * then the values in ascending order, which FindEntry needs for its binary search. Outside grid
 * mode, LoadValues tries LoadTypedValues on raw column data, next AddValuesSorted on variants, and
 * last AddEntry one by one. The two fast paths decline before touching the entries, so each
 * fallback starts from the same list. Blanks are noted on the way and become an entry afterwards.
 */
#include "data/mzFilterValueList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <typeinfo>

#include "data/mzDataStorage.h"

#include "data/mzDataController.h"
#include "data/mzFilterCriteria.h"
#include "data/mzFilterText.h"
#include "data/mzVariantUtils.h"
#include "platform/base/FormatSettings.h"

// --- Value list ---------------------------------------------------------------------------------------

int TmzFilterValueList::CompareEntry(int AIndex, const TVariant& AValue, const std::string& AText) {
  const TmzFilterValueItem& entry = FEntries[static_cast<std::size_t>(AIndex)];
  // The sort mode picks what is compared, and the other argument is ignored. Changing the mode
  // while values are listed would break the order that FindEntry searches by.
  if (FSortsByDisplayText) {
    if (FCriteria && FCriteria->Options().Contains(fcoCaseInsensitive))
      return AnsiCompareStr(AnsiUpperCase(entry.DisplayText), AnsiUpperCase(AText));
    return AnsiCompareStr(entry.DisplayText, AText);
  }
  if (!FCriteria) return CompareVariants(entry.Value, AValue);
  // Both sides go through PrepareValue so that they compare in the same form; the entry keeps its
  // unprepared value.
  return CompareVariants(FCriteria->PrepareValue(entry.Value), FCriteria->PrepareValue(AValue));
}

int TmzFilterValueList::FirstValueIndex() const {
  for (std::size_t i = 0; i < FEntries.size(); ++i)
    if (FEntries[i].Kind == fvkValue) return static_cast<int>(i);
  // Without values this is the end of the list, so inserting there appends and the search range in
  // FindEntry is empty.
  return Count();
}

void TmzFilterValueList::AddEntry(TmzFilterValueKind AKind, const TVariant& AValue, bool AAppendUnsorted,
                                  const std::string& AText) {
  TmzFilterValueItem item{AKind, AValue, AText};
  switch (AKind) {
    case fvkRecentValue: {
      std::size_t i = 0;
      while (i < FEntries.size() && FEntries[i].Kind == fvkRecentValue) ++i;
      if (i < FEntries.size() && FEntries[i].Kind == fvkRecentSeparator) {
        FEntries.insert(FEntries.begin() + static_cast<std::ptrdiff_t>(i), std::move(item));
      } else {
        // The first recent value brings the separator that follows the recent values.
        FEntries.insert(FEntries.begin(), TmzFilterValueItem{fvkRecentSeparator, TVariant::Null(), {}});
        // Inserted second, the value lands before the separator: All, Custom turns into value,
        // separator, All, Custom. Later recent values go in just before the separator and so keep
        // the order they were added in.
        FEntries.insert(FEntries.begin(), std::move(item));
      }
      return;
    }
    case fvkAll:
    case fvkCustom:
    case fvkBlanks:
    case fvkNonBlanks:
    case fvkUserChoice:
      // Special entries go ahead of the first value, behind those already there. LoadValues relies
      // on this when it adds Blanks and NonBlanks after the values.
      FEntries.insert(FEntries.begin() + FirstValueIndex(), std::move(item));
      return;
    case fvkValue: {
      // Appending skips the limit, the duplicate check and the ordering, so the caller answers for
      // the order FindEntry expects.
      if (AAppendUnsorted) {
        FEntries.push_back(std::move(item));
        return;
      }
      const int max = FCriteria ? FCriteria->MaxValueListCount() : 0;
      // The limit counts the special entries too: with a maximum of 5 and just All and Custom
      // present, three values get in. Later values are dropped, even ones that would sort earlier.
      if (max != 0 && Count() >= max) return;
      int index = 0;
      // FindEntry also looks through the recent values, so a value listed there is not added
      // again.
      if (!FindEntry(AValue, AText, index)) FEntries.insert(FEntries.begin() + index, std::move(item));
      return;
    }
    case fvkRecentSeparator:
      FEntries.push_back(std::move(item));
      return;
  }
}

bool TmzFilterValueList::FindEntry(const TVariant& AValue, const std::string& AText, int& AIndex) {
  int separator = -1;
  for (int i = 0; i < Count(); ++i)
    if (FEntries[static_cast<std::size_t>(i)].Kind == fvkRecentSeparator) {
      separator = i;
      break;
    }
  // Recent values stand in the order they were added, so they are searched one by one; without a
  // separator this loop does not run.
  for (int i = 0; i < separator; ++i)
    if (CompareEntry(i, AValue, AText) == 0) {
      AIndex = i;
      return true;
    }
  // Binary search over the values, which must run sorted to the end of the list. Take 10, 20, 30
  // at positions 2 to 4 and a search for 25: 20 moves lo to 4, 30 moves hi to 3, and lo = 4 is
  // where 25 belongs.
  int lo = FirstValueIndex(), hi = Count() - 1;
  bool found = false;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const int c = CompareEntry(mid, AValue, AText);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) {
        found = true;
        lo = mid;
      }
    }
  }
  AIndex = lo;
  return found;
}

int TmzFilterValueList::EntryIndexOfCriterion(TmzFilterCriteriaItem* ACriterion) {
  if (!ACriterion) return FindEntryByKind(fvkAll);
  const TmzFilterOperatorCode code = ACriterion->OperatorCode();
  // Null comparisons are settled before the search, because LoadValues lists blanks as a special
  // entry and not as a value. Anything else without an entry of its own falls to Custom, and the
  // result is -1 if the wanted kind is not listed.
  if ((code == focEqual || code == focNotEqual) && ACriterion->IsValueNull(ACriterion->Value()))
    return FindEntryByKind(code == focEqual ? fvkBlanks : fvkNonBlanks);
  if (code == focEqual) {
    int index = 0;
    if (FindEntry(ACriterion->Value(), ACriterion->DisplayValue(), index)) return index;
  }
  return FindEntryByKind(fvkCustom);
}

int TmzFilterValueList::FindEntryByKind(TmzFilterValueKind AKind, const TVariant& AValue) const {
  // A null AValue matches the first entry of the kind, whatever value it holds.
  for (std::size_t i = 0; i < FEntries.size(); ++i)
    if (FEntries[i].Kind == AKind && (AValue.IsNull() || VariantsEqual(FEntries[i].Value, AValue)))
      return static_cast<int>(i);
  return -1;
}

// --- Data value list ----------------------------------------------------------------------------------

TmzDataFilterValueList::TmzDataFilterValueList(TmzDataFilterCriteria* ACriteria) : TmzFilterValueList(ACriteria) {}

TmzDataFilterCriteria* TmzDataFilterValueList::DataCriteria() const {
  return static_cast<TmzDataFilterCriteria*>(Criteria());
}

void TmzDataFilterValueList::LoadValues(int AItemIndex, bool AUseItemSorting, bool AFilteredOnly) {
  TmzDataFilterCriteria* criteria = DataCriteria();
  TmzCustomDataController* controller = criteria ? criteria->DataController() : nullptr;
  ClearEntries();
  if (!controller) return;
  // Set before values are added, since the mode decides how they are ordered.
  if (AUseItemSorting) SetSortsByDisplayText(controller->GetFilterItemSortsByDisplayText(AItemIndex));
  AddEntry(fvkAll, TVariant::Null(), false, mzFilterText(TmzFilterTextId::ValueAll));
  AddEntry(fvkCustom, TVariant::Null(), false, mzFilterText(TmzFilterTextId::ValueCustom));

  bool blanks = false;
  bool listedFiltered = false;
  if (controller->IsGridMode()) {
    // In grid mode no records are read: Blanks is offered without checking, and no values are
    // added here.
    blanks = true;
  } else {
    TmzCustomDataField* field = controller->GetItemField(AItemIndex);
    // When the filter lets no record through, the list falls back to all records.
    listedFiltered = AFilteredOnly && controller->FilteredRecordCount() > 0;
    const int count = listedFiltered ? controller->FilteredRecordCount() : controller->RecordCount();
    // On false, blanks may already be set but no entry was added; the loop below goes through the
    // same records again.
    if (!LoadTypedValues(AItemIndex, field, listedFiltered, count, blanks)) {
      std::vector<TCandidate> candidates;
      candidates.reserve(static_cast<std::size_t>(count));
      for (int i = 0; i < count; ++i) {
        const int record = listedFiltered ? controller->FilteredRecordIndex(i) : i;
        TVariant value = controller->GetFilterDataValue(record, field);
        if (criteria->IsValueNull(value))
          blanks = true;
        else
          candidates.push_back({std::move(value), record});
      }
      AddValues(candidates, AItemIndex);
    }
  }

  if (blanks) AddEntry(fvkBlanks, TVariant::Null(), false, mzFilterText(TmzFilterTextId::ValueBlanks));
  bool nonBlanks = blanks;
  // A filter on non-blank values hides the very records that would set blanks. NonBlanks is added
  // for it regardless, so the active choice stays in the list.
  if (!nonBlanks && listedFiltered) {
    TmzFilterCriteriaItem* first = criteria->FindCriterionBySubject(controller->GetItem(AItemIndex));
    nonBlanks = first && dynamic_cast<TmzFilterNotNullOperator*>(first->Operator()) != nullptr;
  }
  if (nonBlanks) AddEntry(fvkNonBlanks, TVariant::Null(), false, mzFilterText(TmzFilterTextId::ValueNonBlanks));
  if (criteria->OnGetValueList) criteria->OnGetValueList(criteria, AItemIndex, this);
}

void TmzDataFilterValueList::AddValues(std::vector<TCandidate>& ACandidates, int AItemIndex) {
  // A refusal leaves both the candidates and the entries untouched, so the loop can start afresh.
  if (AddValuesSorted(ACandidates, AItemIndex)) return;
  TmzCustomDataController* controller = DataCriteria()->DataController();
  for (const TCandidate& candidate : ACandidates)
    AddEntry(fvkValue, candidate.Value, false, controller->GetDisplayText(candidate.RecordIndex, AItemIndex));
}

namespace {

// The candidates' positions that represent their group of equal keys (the earliest of each
// group), in ascending key order. ACompare is a three-way comparison of two keys.
template <class TKey, class TCompare>
std::vector<std::size_t> GroupFirsts(const std::vector<TKey>& AKeys, TCompare ACompare) {
  // Ties are broken by position, as std::sort does not keep equal elements in order. Keys 5, 3, 5,
  // 3 sort to positions 1, 3, 0, 2, and the first of each group gives 1, 0.
  std::vector<std::size_t> order(AKeys.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const int c = ACompare(AKeys[a], AKeys[b]);
    return c < 0 || (c == 0 && a < b);
  });
  std::vector<std::size_t> firsts;
  for (std::size_t i = 0; i < order.size(); ++i)
    if (i == 0 || ACompare(AKeys[order[i - 1]], AKeys[order[i]]) != 0) firsts.push_back(order[i]);
  return firsts;
}

// NaN is neither below nor above any number and would come out as equal to each of them, which is
// no usable sort order; AddValuesSorted keeps it out.
template <class T>
int Compare3(const T& A, const T& B) {
  return A < B ? -1 : B < A ? 1 : 0;
}

// With a limit on the list (AMax, 0 for none; ACount entries already there) only the groups met
// first find room: AFirsts (the groups' first positions, in key order) keeps those.
void KeepFirstMet(std::vector<std::size_t>& AFirsts, int AMax, int ACount) {
  if (AMax == 0) return;
  const std::size_t room = ACount < AMax ? static_cast<std::size_t>(AMax - ACount) : 0;
  if (AFirsts.size() <= room) return;
  std::vector<std::size_t> byPosition = AFirsts;
  std::sort(byPosition.begin(), byPosition.end());
  // With a maximum of 5, 2 entries present and firsts 7, 0, 4, 2, room is 3 and the third smallest
  // position is 4, so limit is 5. Dropping 7 leaves 0, 4, 2, still in key order.
  const std::size_t limit = room == 0 ? 0 : byPosition[room - 1] + 1;
  std::erase_if(AFirsts, [&](std::size_t p) { return p >= limit; });
}

}  // namespace

// Inserting one by one keeps the values sorted and drops a value equal to one present, so the
// result is the earliest candidate of each group of equal values, in ascending order; with a
// limit, only the groups met first get in. Sorting gives the same when the comparison is a proper
// order, which holds for values of one kind; anything else is left to AddEntry.
bool TmzDataFilterValueList::AddValuesSorted(std::vector<TCandidate>& ACandidates, int AItemIndex) {
  // This path goes round AddEntry and FindEntry, so a derived class is left to the one-by-one way.
  // An empty set would have no prepared[0] to take the type from.
  if (typeid(*this) != typeid(TmzDataFilterValueList) || ACandidates.empty()) return false;
  // The new values are appended without merging, so none may be present yet. Recent values rule
  // the path out as well: AddEntry would drop a candidate equal to one of them, which is not
  // checked here.
  if (FirstValueIndex() != Count()) return false;
  for (const TmzFilterValueItem& entry : FEntries)
    if (entry.Kind == fvkRecentSeparator || entry.Kind == fvkRecentValue) return false;
  TmzDataFilterCriteria* criteria = DataCriteria();
  TmzCustomDataController* controller = criteria->DataController();
  const std::size_t n = ACandidates.size();
  std::vector<std::size_t> firsts;
  std::vector<std::string> texts;

  if (SortsByDisplayText()) {
    texts.resize(n);
    // The keys are folded as in CompareEntry, while texts keeps the original spelling for the
    // entries.
    const bool upper = criteria->Options().Contains(fcoCaseInsensitive);
    std::vector<std::string> keys(n);
    for (std::size_t i = 0; i < n; ++i) {
      texts[i] = controller->GetDisplayText(ACandidates[i].RecordIndex, AItemIndex);
      keys[i] = upper ? AnsiUpperCase(texts[i]) : texts[i];
    }
    firsts = GroupFirsts(keys, [](const std::string& a, const std::string& b) { return AnsiCompareStr(a, b); });
  } else {
    std::vector<TVariant> prepared(n);
    for (std::size_t i = 0; i < n; ++i) prepared[i] = criteria->PrepareValue(ACandidates[i].Value);
    // Mixed types may not compare as one consistent order, so a single odd type after PrepareValue
    // sends the whole set to AddEntry.
    const TVarType type = prepared[0].VarType();
    for (const TVariant& value : prepared)
      if (value.VarType() != type) return false;
    switch (type) {
      case varShortInt:
      case varByte:
      case varSmallint:
      case varWord:
      case varInteger:
      case varLongWord:
      case varInt64:
      case varBoolean: {
        std::vector<std::int64_t> keys(n);
        for (std::size_t i = 0; i < n; ++i) keys[i] = prepared[i].RawInt();
        firsts = GroupFirsts(keys, Compare3<std::int64_t>);
        break;
      }
      case varSingle:
      case varDouble:
      case varDate: {
        std::vector<double> keys(n);
        for (std::size_t i = 0; i < n; ++i) {
          keys[i] = prepared[i].AsDouble();
          if (std::isnan(keys[i])) return false;
        }
        firsts = GroupFirsts(keys, Compare3<double>);
        break;
      }
      case varString: {
        std::vector<std::string_view> keys(n);
        for (std::size_t i = 0; i < n; ++i) keys[i] = prepared[i].RawString();
        firsts = GroupFirsts(keys, Compare3<std::string_view>);
        break;
      }
      default:
        return false;
    }
  }

  // Count() does not include the new values yet, so the room is what AddEntry would have had.
  KeepFirstMet(firsts, criteria->MaxValueListCount(), Count());
  FEntries.reserve(FEntries.size() + firsts.size());
  for (std::size_t p : firsts) {
    // Outside text mode, display texts are fetched for the listed entries alone, not for each
    // duplicate. The positions are distinct, so nothing is moved from twice.
    std::string text =
        texts.empty() ? controller->GetDisplayText(ACandidates[p].RecordIndex, AItemIndex) : std::move(texts[p]);
    FEntries.push_back({fvkValue, std::move(ACandidates[p].Value), std::move(text)});
  }
  return true;
}

namespace {

// The earliest position of each distinct key, in ascending key order.
template <class TKey>
std::vector<std::size_t> DistinctFirsts(const std::vector<TKey>& AKeys) {
  // Keys 5, 3, 5, 3 give distinct 3, 5; position 0 fills the slot of 5, position 1 that of 3, and
  // the scan stops with the result 1, 0. SIZE_MAX marks a slot not yet met. NaN must be kept out,
  // as it has no place in the order.
  std::vector<TKey> distinct(AKeys);
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  std::vector<std::size_t> firsts(distinct.size(), SIZE_MAX);
  std::size_t remaining = distinct.size();
  for (std::size_t i = 0; i < AKeys.size() && remaining > 0; ++i) {
    const auto at =
        static_cast<std::size_t>(std::lower_bound(distinct.begin(), distinct.end(), AKeys[i]) - distinct.begin());
    if (firsts[at] == SIZE_MAX) {
      firsts[at] = i;
      --remaining;
    }
  }
  return firsts;
}

}  // namespace

// Reads the values straight from the storage where the criteria allow it. Values of one stored
// kind order like their variants, so sorting the keys gives what one-by-one insertion gives.
bool TmzDataFilterValueList::LoadTypedValues(int AItemIndex, TmzCustomDataField* AField, bool AFiltered,
                                             int ACount, bool& ABlanks) {
  TmzDataFilterCriteria* criteria = DataCriteria();
  if (typeid(*this) != typeid(TmzDataFilterValueList) || SortsByDisplayText()) return false;
  if (FirstValueIndex() != Count()) return false;
  for (const TmzFilterValueItem& entry : FEntries)
    if (entry.Kind == fvkRecentSeparator || entry.Kind == fvkRecentValue) return false;
  TmzColumnView view;
  if (!criteria->GetFieldColumn(AField, view)) return false;
  const TmzStoredKind kind = view.Kind();
  const bool caseInsensitive = criteria->Options().Contains(fcoCaseInsensitive);
  const bool softNull = criteria->Options().Contains(fcoSoftNull);
  // The string keys compare byte by byte, so Red and RED would become two entries here.
  if (kind == TmzStoredKind::skString && caseInsensitive) return false;
  TmzCustomDataController* controller = criteria->DataController();
  const std::uint64_t* valueBits = view.ValueBits();

  // Runs parallel to the keys: element p is the record that key p came from. Blanks enter neither,
  // so if record 1 of records 0 to 2 is blank, position 1 means record 2.
  std::vector<int> records;
  records.reserve(static_cast<std::size_t>(ACount));
  std::vector<std::size_t> firsts;
  auto recordAt = [&](int i) { return AFiltered ? controller->FilteredRecordIndex(i) : i; };
  // One bit per record, 64 to a word: record 70 is bit 6 of word 1.
  auto hasValue = [&](int r) { return ((valueBits[r >> 6] >> (r & 63)) & 1) != 0; };
  // AKeyOf appends the key of a record and answers 1, answers 0 for a blank value, -1 to give up.
  auto collect = [&](auto AKeyOf, auto& AKeys) -> bool {
    AKeys.reserve(static_cast<std::size_t>(ACount));
    for (int i = 0; i < ACount; ++i) {
      const int r = recordAt(i);
      const int added = hasValue(r) ? AKeyOf(r, AKeys) : 0;
      if (added < 0) return false;
      if (added == 0)
        ABlanks = true;
      else
        records.push_back(r);
    }
    return true;
  };

  switch (kind) {
    case TmzStoredKind::skInt16:
    case TmzStoredKind::skUInt16:
    case TmzStoredKind::skInt32:
    case TmzStoredKind::skInt64:
    case TmzStoredKind::skBoolean: {
      std::vector<std::int64_t> keys;
      collect(
          [&](int r, std::vector<std::int64_t>& k) {
            switch (kind) {
              case TmzStoredKind::skInt16:
                k.push_back(view.Int16Data()[r]);
                break;
              case TmzStoredKind::skUInt16:
                k.push_back(view.UInt16Data()[r]);
                break;
              case TmzStoredKind::skInt32:
                k.push_back(view.Int32Data()[r]);
                break;
              case TmzStoredKind::skInt64:
                k.push_back(view.Int64Data()[r]);
                break;
              default:
                k.push_back(view.BooleanData()[r] != 0);
                break;
            }
            return 1;
          },
          keys);
      firsts = DistinctFirsts(keys);
      break;
    }
    case TmzStoredKind::skDouble:
    case TmzStoredKind::skCurrency: {
      std::vector<double> keys;
      // Unordered values (NaN) cannot be sorted: that stays with one-by-one insertion.
      if (!collect(
              [&](int r, std::vector<double>& k) {
                // Currency is read as an integer count of ten-thousandths: 123450 becomes 12.345.
                const double d = kind == TmzStoredKind::skDouble
                                     ? view.DoubleData()[r]
                                     : static_cast<double>(view.Int64Data()[r]) / 10000.0;
                k.push_back(d);
                return std::isnan(d) ? -1 : 1;
              },
              keys))
        return false;
      firsts = DistinctFirsts(keys);
      break;
    }
    case TmzStoredKind::skString: {
      std::vector<std::string_view> keys;
      collect(
          [&](int r, std::vector<std::string_view>& k) {
            // The key is a view, not a copy, so the text behind it must stay unchanged until
            // DistinctFirsts is done.
            const std::string_view text = view.String(r);
            // An empty string is blank with fcoSoftNull.
            if (softNull && text.empty()) return 0;
            k.push_back(text);
            return 1;
          },
          keys);
      firsts = DistinctFirsts(keys);
      break;
    }
    // Kinds without a key here go through variants in LoadValues.
    default:
      return false;
  }

  KeepFirstMet(firsts, criteria->MaxValueListCount(), Count());
  FEntries.reserve(FEntries.size() + firsts.size());
  for (std::size_t p : firsts) {
    const int r = records[p];
    FEntries.push_back({fvkValue, view.Value(r), controller->GetDisplayText(r, AItemIndex)});
  }
  return true;
}
