/*
 * Finds records in two ways: by display text typed for one item, and by a set of key values. A
 * text search remembers its item and text, so StartSearch() must succeed before ContinueSearch()
 * can go on; both move the focus through FocusMatch(), which holds a lock so the move does not end
 * the search. A key search first stores its values as an internal record through SetKeys(), then
 * FindRecordIndex() compares data records with it field by field. The group variant replaces the
 * scan by a binary search where the sort order allows it.
 */
#include "data/mzDataControllerSearch.h"

#include "data/mzDataController.h"
#include "data/mzDataStorage.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/ScopedValue.h"

// Case is ignored. With APrefix "Smith" matches "sm", while a text shorter than the pattern does
// not match. An empty pattern matches just an empty text; as a prefix it would match everything.
bool TextMatches(const std::string& AText, const std::string& APattern, bool APrefix) {
  std::string text = AnsiUpperCase(AText);
  std::string pattern = AnsiUpperCase(APattern);
  if (pattern.empty() || !APrefix) return text == pattern;
  return text.compare(0, pattern.size(), pattern) == 0;
}

// --- Incremental search ---------------------------------------------------------------------

bool TmzDataControllerSearch::Matches(int APosition, const std::string& AText) const {
  int record = FController->FilteredRecordIndex(APosition);
  return TextMatches(FController->GetDisplayText(record, FItemIndex), AText, true);
}

void TmzDataControllerSearch::FocusMatch(int ARecordIndex, const std::string& AText) {
  {
    // A StopSearch() set off by the focus move returns at once while the count is raised, so
    // moving to a match does not end the search.
    const TScopedValue<int> locked(FLockCount, FLockCount + 1);
    DataUpdateLocked(*FController, [&] {
      FController->ChangeFocusedRecordIndex(ARecordIndex);
      // The found row becomes the only selected row.
      if (FController->MultipleSelection())
        FController->DeselectAll();
      else
        FController->SetFocusedRowSelected(true);
    });
  }
  FSearching = true;
  FSearchText = AText;
  FController->Change({dcnSearch});
  // The old selection was cleared inside the update; the row is selected after it, by its index
  // once the move is done. An index of -1 would make ChangeRowSelection() throw.
  if (FController->MultipleSelection() && FController->FocusedRowIndex() >= 0)
    FController->ChangeRowSelection(FController->FocusedRowIndex(), true);
}

// Finds nothing, so with this implementation both searches return false in grid mode.
bool TmzDataControllerSearch::GridModeLocate(int, const std::string&, bool, bool) { return false; }

bool TmzDataControllerSearch::StartSearch(int AItemIndex, const std::string& AText) {
  if (AText.empty() || FController->RowCount() == 0) return false;
  FController->CheckedItemIndex(AItemIndex);
  FItemIndex = AItemIndex;
  if (FController->IsGridMode()) {
    if (!GridModeLocate(AItemIndex, AText, false, true)) return false;
    FocusMatch(FController->FocusedRecordIndex(), AText);
    return true;
  }
  int count = FController->FilteredRecordCount();
  int start = FController->FilteredIndexOfRecord(FController->FocusedRecordIndex());
  if (start < 0) start = 0;
  // Starts at the focused record itself and wraps round: with 5 records and start 3 the order is
  // 3, 4, 0, 1, 2. With no records the loop, and so the division by count, is not reached.
  for (int i = 0; i < count; ++i) {
    int pos = (start + i) % count;
    if (Matches(pos, AText)) {
      FocusMatch(FController->FilteredRecordIndex(pos), AText);
      return true;
    }
  }
  return false;
}

bool TmzDataControllerSearch::ContinueSearch(bool AForward) {
  if (!FSearching || FSearchText.empty() || FItemIndex < 0 || FController->RowCount() == 0) return false;
  // A copy, because FocusMatch() writes FSearchText while still using the text passed to it.
  std::string text = FSearchText;
  if (FController->IsGridMode()) {
    if (!GridModeLocate(FItemIndex, text, true, AForward)) return false;
    FocusMatch(FController->FocusedRecordIndex(), text);
    return true;
  }
  int count = FController->FilteredRecordCount();
  int current = FController->FilteredIndexOfRecord(FController->FocusedRecordIndex());
  int step = AForward ? 1 : -1;
  // Starts beside the focused record and does not wrap: from the last record forward, pos equals
  // count and the search fails. Without a focused record it starts at the end it is moving away
  // from.
  int pos = current < 0 ? (AForward ? 0 : count - 1) : current + step;
  for (; pos >= 0 && pos < count; pos += step) {
    if (Matches(pos, text)) {
      FocusMatch(FController->FilteredRecordIndex(pos), text);
      return true;
    }
  }
  return false;
}

void TmzDataControllerSearch::StopSearch() {
  if (Locked() || !FSearching) return;
  FSearchText.clear();
  FSearching = false;
  FController->Change({dcnSearch});
}

void TmzDataControllerSearch::ItemRemoved(int AItemIndex) {
  if (FItemIndex == AItemIndex) {
    StopSearch();
    FItemIndex = -1;
  } else if (FItemIndex > AItemIndex) {
    // Items behind the removed one move down by one: searching item 5 becomes item 4 when item 2
    // goes.
    --FItemIndex;
  }
}

// --- Locate by key --------------------------------------------------------------------------

TmzDataControllerKeyLocateObject::TmzDataControllerKeyLocateObject(TmzCustomDataController* AController)
    : FController(AController) {}

TmzDataControllerKeyLocateObject::~TmzDataControllerKeyLocateObject() { Clear(); }

void TmzDataControllerKeyLocateObject::Clear() {
  // A negative index means a key record is held and must be released, 0 that there is none. While
  // the controller is being destroyed its storage is left alone.
  if (FKeyRecordIndex < 0 && !FController->IsDestroying()) FController->Storage().RemoveRecord(FKeyRecordIndex);
  FKeyRecordIndex = 0;
  FFields.clear();
}

void TmzDataControllerKeyLocateObject::SetKeys(const std::vector<TmzCustomDataField*>& AFields,
                                               const std::vector<TVariant>& AValues) {
  TmzValueDefUnboundReader reader;
  for (size_t i = 0; i < AFields.size() && i < AValues.size(); ++i)
    if (AFields[i]->ValueDef()) reader.Add(AFields[i]->ValueDef(), AValues[i]);
  SetKeys(AFields, reader);
}

void TmzDataControllerKeyLocateObject::SetKeys(const std::vector<TmzCustomDataField*>& AFields,
                                               TmzValueDefReader& AReader) {
  // Releases the previous key record before its index is overwritten, otherwise it would stay in
  // the storage.
  Clear();
  FFields = AFields;
  TmzDataStorage& storage = FController->Storage();
  FKeyRecordIndex = storage.NewInternalRecord();
  storage.FillRecord(FKeyRecordIndex, AReader);
}

const TVariant* TmzValueDefUnboundReader::Find(TmzValueDef* ADef) const {
  // An internal definition stands in for a main one, and the values are looked up under the main
  // one.
  if (auto* shadow = dynamic_cast<TmzInternalValueDef*>(ADef)) ADef = shadow->MainDef();
  for (const auto& [def, value] : FValues)
    if (def == ADef) return &value;
  return nullptr;
}

TVariant TmzValueDefUnboundReader::ReaderValue(TmzValueDef* ADef) {
  const TVariant* value = Find(ADef);
  return value ? *value : TVariant::Null();
}

int TmzDataControllerKeyLocateObject::FindRecordIndex() {
  if (FKeyRecordIndex == 0 || FFields.empty()) return -1;
  TmzCustomDataControllerInfo& info = FController->DataControllerInfo();
  info.PrepareFieldsForCompare(FFields);
  int result = -1;
  try {
    // Scans in record order, so the first of several equal records wins. The fields must stay
    // prepared throughout, and are released on an exception too.
    for (int record = 0, count = FController->RecordCount(); record < count && result < 0; ++record) {
      bool equal = true;
      for (TmzCustomDataField* field : FFields)
        if (info.CompareByField(record, FKeyRecordIndex, field) != 0) {
          equal = false;
          break;
        }
      if (equal) result = record;
    }
  } catch (...) {
    info.UnprepareFieldsForCompare();
    throw;
  }
  info.UnprepareFieldsForCompare();
  return result;
}

int TmzDataControllerGroupLocateObject::FindRecordIndex() {
  if (FKeyRecordIndex == 0 || FFields.empty()) return -1;
  TmzCustomDataControllerInfo& info = FController->DataControllerInfo();
  bool byText = false;
  for (TmzCustomDataField* field : FFields)
    if (!field->IsInternal() && FController->ItemSortsByDisplayText(field->Item(), false)) byText = true;
  // Records sorted by display text need not be in the order CompareByField() gives, so a binary
  // search could miss the key; the full scan does not depend on order.
  if (byText) return TmzDataControllerKeyLocateObject::FindRecordIndex();
  // The record list is sorted by the grouping fields first: binary search for the first record whose
  // grouping values are not below the key.
  info.PrepareFieldsForCompare(FFields, true);
  const std::vector<int>& list = info.RecordList();
  int result = -1;
  try {
    auto compareKey = [&](int record) {
      for (TmzCustomDataField* field : FFields) {
        int c = info.CompareByField(record, FKeyRecordIndex, field);
        int entry = info.GroupingFieldList().IndexOf(field);
        // Turning the sign makes the result rise along a descending list: for key 7, the records
        // 9, 7, 3 give -1, 0, 1.
        if (entry >= 0 && info.GroupingFieldList().Entry(entry).SortOrder == soDescending) c = -c;
        if (c != 0) return c;
      }
      return 0;
    };
    int lo = 0, hi = static_cast<int>(list.size()) - 1;
    // An equal record moves hi down, so lo ends on the first of the group. For A, A, B, B, C and
    // key B, mid is 2, 0, 1 and lo ends at 2.
    while (lo <= hi) {
      int mid = lo + (hi - lo) / 2;
      if (compareKey(list[static_cast<size_t>(mid)]) < 0)
        lo = mid + 1;
      else
        hi = mid - 1;
    }
    // lo may lie past the end, when all records are below the key, or on a greater record, when
    // the group does not exist; both give -1.
    if (lo < static_cast<int>(list.size()) && compareKey(list[static_cast<size_t>(lo)]) == 0)
      result = list[static_cast<size_t>(lo)];
  } catch (...) {
    info.UnprepareFieldsForCompare();
    throw;
  }
  info.UnprepareFieldsForCompare();
  return result;
}
