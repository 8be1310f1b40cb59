/*
 * Maintains the list of record indexes that are shown as rows and derives the group rows, focus
 * and selection from it. Storage edits renumber the stored indexes at once, while filtering,
 * sorting and grouping wait as bits in FChanges until Recalculate runs. Recalculate saves
 * expanding and selection by value and by record, brings the record list up to date, regroups,
 * then restores selection and focus. The order matters because row numbers mean nothing once the
 * list has changed, so state that must survive is carried by record index. PositionOfRecord is the
 * shared reverse lookup, and code that alters the record list has to invalidate it.
 */
#include "data/mzDataControllerInfo.h"

#include <algorithm>
#include <bit>
#include <numeric>

#include "data/mzDataController.h"
#include "data/mzDataGroups.h"
#include "data/mzDataSummary.h"
#include "data/mzFilterCriteria.h"
#include "data/mzFilterEvaluator.h"
#include "data/mzVariantUtils.h"
#include "platform/base/ScopedValue.h"

// --- Sorting field lists ----------------------------------------------------------------------

int TmzSortingFieldList::IndexOf(const TmzCustomDataField* AField) const {
  for (int i = 0; i < Count(); ++i)
    if (FEntries[static_cast<size_t>(i)].Field == AField) return i;
  return -1;
}

void TmzSortingFieldList::Insert(int AIndex, TmzCustomDataField* AField, TmzDataSortOrder AOrder) {
  // An index outside 0..Count goes to the nearest end: on a list of three, 99 appends and -1
  // inserts at the front.
  AIndex = std::clamp(AIndex, 0, Count());
  FEntries.insert(FEntries.begin() + AIndex, TmzSortingFieldEntry{AField, AOrder});
}

bool TmzSortingFieldList::Remove(const TmzCustomDataField* AField) {
  int i = IndexOf(AField);
  if (i < 0) return false;
  Delete(i);
  return true;
}

// ATo is the entry's final index, counted after the entry was taken out: moving 0 to 2 in [A, B,
// C] gives [B, C, A]. Neither index is clamped, so both must lie in 0..Count-1.
void TmzSortingFieldList::Move(int AFrom, int ATo) {
  if (AFrom == ATo) return;
  TmzSortingFieldEntry entry = FEntries[static_cast<size_t>(AFrom)];
  FEntries.erase(FEntries.begin() + AFrom);
  FEntries.insert(FEntries.begin() + ATo, entry);
}

// --- Row information --------------------------------------------------------------------------

TmzCustomDataControllerInfo::TmzCustomDataControllerInfo(TmzCustomDataController* AController)
    : FController(AController),
      FDataGroups(std::make_unique<TmzDataGroups>()),
      FSelection(std::make_unique<TmzDataSelection>()),
      FFilterEvaluator(std::make_unique<TmzFilterEvaluator>(AController->Filter())) {
  // A selection change becomes a pending change like any other. When it is raised inside
  // Recalculate, CheckChanges does not recurse, and the bits are picked up by TranslateChanges at
  // the end of the same run.
  FSelection->OnChanged = [this] {
    TmzDataControllerChanges changes{dccSelection};
    if (FController->Summary().OnSelectedRecords()) changes.Include(dccSummary);
    Change(changes);
  };
}

TmzCustomDataControllerInfo::~TmzCustomDataControllerInfo() = default;

void TmzCustomDataControllerInfo::Change(TmzDataControllerChanges AChanges) {
  // The kept order depends on stored values and on the sorting, so it goes before a recalculation
  // can start below and reuse it.
  if (AChanges.Contains(dccRecords) || AChanges.Contains(dccRecordValues) || AChanges.Contains(dccSorting) ||
      AChanges.Contains(dccGrouping))
    DropSortedOrder();
  FChanges += AChanges;
  CheckChanges();
}

// Marks the same bit as a change of records but bypasses Change, which would drop the kept sorted
// order and force a full sort.
void TmzCustomDataControllerInfo::RefilterRecords() {
  FChanges.Include(dccRecords);
  CheckChanges();
}

void TmzCustomDataControllerInfo::CheckChanges() {
  // The recalculation flag prevents nesting: a change marked by a handler during Recalculate just
  // adds its bits.
  if (!FChanges.Empty() && FLockCount == 0 && !FInRecalculation) Recalculate();
}

// Must pair with BeginUpdate. Inner calls leave the count above zero, so the accumulated bits are
// handled once, by the outermost call.
void TmzCustomDataControllerInfo::EndUpdate() {
  --FLockCount;
  CheckChanges();
}

// Inverts the record list lazily, on the first lookup after InvalidatePositions. The hints are
// verified against the list before use, so a stale hint costs a comparison and cannot give a wrong
// answer.
int TmzCustomDataControllerInfo::PositionOfRecord(int ARecordIndex) const {
  if (ARecordIndex < 0) return -1;
  if (!FPositionsValid) {
    // The records asked for right after an edit, the focused one and the one placed last, are
    // checked directly before the whole map is rebuilt.
    for (int hint : {IsGrouped() ? -1 : FFocusingInfo.RowIndex, FPlacedPosition})
      if (hint >= 0 && hint < RecordListCount() && FRecordList[static_cast<size_t>(hint)] == ARecordIndex)
        return hint;
    // A list in record order (no sorting, filtered or not) is searched as it is: a map over every
    // record would cost more than the whole refilter of a small result.
    FPositionsInRecordOrder = std::is_sorted(FRecordList.begin(), FRecordList.end());
    // For the list [4, 0, 2] the map becomes [1, -1, 2, -1, 0]: record 4 is at position 0, and
    // records 1 and 3 are not rows.
    if (!FPositionsInRecordOrder) {
      int maxRecord = -1;
      for (int record : FRecordList) maxRecord = std::max(maxRecord, record);
      FPositions.assign(static_cast<size_t>(maxRecord + 1), -1);
      for (size_t i = 0; i < FRecordList.size(); ++i)
        FPositions[static_cast<size_t>(FRecordList[i])] = static_cast<int>(i);
    }
    FPositionsValid = true;
  }
  if (FPositionsInRecordOrder) {
    auto it = std::lower_bound(FRecordList.begin(), FRecordList.end(), ARecordIndex);
    return it != FRecordList.end() && *it == ARecordIndex ? static_cast<int>(it - FRecordList.begin()) : -1;
  }
  // The map ends at the highest listed record, so a larger index is not a row either and must not
  // be used as a subscript.
  return ARecordIndex < static_cast<int>(FPositions.size()) ? FPositions[static_cast<size_t>(ARecordIndex)] : -1;
}

void TmzCustomDataControllerInfo::ShiftRecord(int& ARecordIndex, int AFrom, int ADelta) {
  if (ARecordIndex >= AFrom) ARecordIndex += ADelta;
}

// Patches everything that holds record indexes to the new numbering, without filtering or sorting.
// Inserting record 1 before record 1 in [0, 1, 2] first gives [0, 2, 3], then [0, 1, 2, 3].
void TmzCustomDataControllerInfo::RecordInserted(int ARecordIndex, int ABeforeRecordIndex) {
  for (int& record : FRecordList)
    if (record >= ARecordIndex) ++record;
  // The new record shows right before the record it was inserted at (that one moved up by one).
  int before = ABeforeRecordIndex >= ARecordIndex ? ABeforeRecordIndex + 1 : ABeforeRecordIndex;
  // When the anchor record is not in the list, the search ends at end() and the new record becomes
  // the last one.
  auto it = std::find(FRecordList.begin(), FRecordList.end(), before);
  FRecordList.insert(it, ARecordIndex);
  InvalidatePositions();
  DropSortedOrder();
  // Row -2 marks an info whose row must be looked up again, as distinct from -1, no row. It also
  // fails the hint test in PositionOfRecord.
  for (TmzDataFocusingInfo* info : {&FFocusingInfo, &FPrevFocusingInfo}) {
    ShiftRecord(info->RecordIndex, ARecordIndex, 1);
    if (info->RecordIndex >= 0) info->RowIndex = -2;  // recomputed below
  }
  if (FPendingFocusRecord >= 0) ShiftRecord(FPendingFocusRecord, ARecordIndex, 1);
  FSelection->RecordInserted(ARecordIndex);
  for (int& record : FSavedSelectedRecords) ShiftRecord(record, ARecordIndex, 1);
  for (TmzDataFocusingInfo* info : {&FFocusingInfo, &FPrevFocusingInfo})
    if (info->RowIndex == -2) info->RowIndex = RowIndexOfRecord(info->RecordIndex, false);
  // The group rows no longer match the list. The bit is only marked here; the regrouping waits for
  // a later CheckChanges.
  if (IsGrouped()) FChanges.Include(dccGrouping);
}

// Nothing is renumbered, so ARecordIndex must be higher than the indexes already in use.
void TmzCustomDataControllerInfo::RecordAppended(int ARecordIndex) {
  FRecordList.push_back(ARecordIndex);
  InvalidatePositions();
  DropSortedOrder();
  if (IsGrouped()) FChanges.Include(dccGrouping);
}

void TmzCustomDataControllerInfo::RecordRemoved(int ARecordIndex) {
  // The record leaves the list before the others move down; otherwise its successor would take the
  // same number and the two could not be told apart. Removing 1 from [2, 0, 1] gives [2, 0], then
  // [1, 0].
  auto it = std::find(FRecordList.begin(), FRecordList.end(), ARecordIndex);
  if (it != FRecordList.end()) FRecordList.erase(it);
  for (int& record : FRecordList)
    if (record > ARecordIndex) --record;
  InvalidatePositions();
  DropSortedOrder();
  if (FFocusingInfo.RecordIndex == ARecordIndex) {
    // The previous info is copied only for the first pending focus change, so it keeps describing
    // the focus from before the whole batch.
    if (!FChanges.Contains(dccFocusedRow)) CopyFocusingInfoToPrev();
    FFocusingInfo.RecordIndex = -1;
    FFocusingInfo.RowIndex = -1;
    FFocusingInfo.Level = -1;
    FChanges += TmzDataControllerChanges{dccFocusedRow, dccFocusedRecord};
  } else if (FFocusingInfo.RecordIndex > ARecordIndex) {
    --FFocusingInfo.RecordIndex;
    FFocusingInfo.RowIndex = RowIndexOfRecord(FFocusingInfo.RecordIndex, false);
  }
  if (FPrevFocusingInfo.RecordIndex > ARecordIndex) --FPrevFocusingInfo.RecordIndex;
  // ChangeFocusedRowIndex reads -1 here as the sign that its target was deleted while the question
  // was running.
  if (FPendingFocusRecord == ARecordIndex)
    FPendingFocusRecord = -1;
  else if (FPendingFocusRecord > ARecordIndex)
    --FPendingFocusRecord;
  FSelection->RecordRemoved(ARecordIndex);
  std::erase(FSavedSelectedRecords, ARecordIndex);
  for (int& record : FSavedSelectedRecords)
    if (record > ARecordIndex) --record;
  if (IsGrouped()) FChanges.Include(dccGrouping);
}

void TmzCustomDataControllerInfo::RecordValuesChanged(int ARecordIndex) {
  // There is room for one changed record. Changing record 3 twice stays on the single-record path,
  // while 3 followed by 5 falls back to a full rebuild, as does a negative index.
  if (ARecordIndex < 0 || (FChanges.Contains(dccRecordValues) && FChangedRecord != ARecordIndex)) {
    Change({dccRecords});
    return;
  }
  FChangedRecord = ARecordIndex;
  Change({dccRecordValues});
}

// Filters and sorts just FChangedRecord within the otherwise unchanged list. A false result leaves
// the list untouched, and Recalculate then rebuilds it in full.
bool TmzCustomDataControllerInfo::PlaceChangedRecord() {
  TmzCustomDataController& c = *FController;
  const int record = FChangedRecord;
  // Only the record's own answers change: no handler whose answers may depend on anything else, no
  // groups to rebuild, no outside sorting.
  if (record < 0 || record >= c.RecordCount() || c.IsGridMode() || c.IsProviderMode() || IsGrouped() ||
      c.OnFilterRecord())
    return false;
  // The record being edited takes its next anchor's place: when the anchor moves, so does it.
  if (c.Provider().IsEditing() && record == c.Provider().NextAnchor()) return false;
  const int position = PositionOfRecord(record);
  // The list must hold every row but this one's as they were last computed.
  if (position < 0 && RecordListCount() >= c.RecordCount()) return false;
  // The record being edited stays a row whatever the filters answer, as in the full filter passes.
  bool keep = record == c.Provider().EditingRecordIndex();
  if (!keep) {
    keep = !c.FindCriteriaActive() || c.FindCriteriaAccepts(record);
    TmzDataFilterCriteria& criteria = c.Filter();
    if (keep && criteria.IsFiltering()) keep = FFilterEvaluator->IsRecordAccepted(record);
  }
  int placed = -1;
  if (keep && position >= 0) {
    // A record that still sorts between its neighbours keeps its row: no shifting of the list.
    BuildTotalSortingList();
    // An end of the list counts as a satisfied neighbour, so a single row stays in place without a
    // comparison.
    WithSortFieldsPrepared([&] {
      const int last = RecordListCount() - 1;
      if ((position == 0 || CompareRecords(FRecordList[static_cast<size_t>(position - 1)], record) < 0) &&
          (position == last || CompareRecords(record, FRecordList[static_cast<size_t>(position + 1)]) < 0))
        placed = position;
    });
  }
  if (placed >= 0) {
    FPlacedPosition = placed;
    return true;
  }
  // The record must be out of the list before the binary search, which needs the remaining rows to
  // be in order. With sort values [10, 20, 30], changing 10 to 25 leaves [20, 30]; the search
  // returns position 1 and the result is [20, 25, 30].
  if (position >= 0) FRecordList.erase(FRecordList.begin() + position);
  if (keep) {
    BuildTotalSortingList();
    WithSortFieldsPrepared([&] {
      // The other rows are in CompareRecords order, which never ties two records.
      auto it = std::partition_point(FRecordList.begin(), FRecordList.end(),
                                     [&](int other) { return CompareRecords(other, record) < 0; });
      placed = static_cast<int>(it - FRecordList.begin());
      FRecordList.insert(it, record);
    });
  }
  InvalidatePositions();
  // Becomes a lookup hint for PositionOfRecord; -1 when the record was filtered out, which the
  // lookup skips.
  FPlacedPosition = placed;
  // Comes after the positions were invalidated, because it looks up each selected record in the
  // new list.
  if (!keep && position >= 0) RecordsFilteredOut();
  return true;
}

// Empties the list and, when grouped, the rows built on it. No change bit is set, so this alone
// starts no recalculation.
void TmzCustomDataControllerInfo::ResetRecordList() {
  FRecordList.clear();
  InvalidatePositions();
  DropSortedOrder();
  if (IsGrouped()) FDataGroups->RebuildRows(FRecordList);
}

void TmzCustomDataControllerInfo::RemoveField(TmzCustomDataField* AField) {
  DropSortedOrder();
  // A grouping field's removal changes the row levels, so the selection is cleared instead of
  // being carried over, and sorting and summaries are recalculated along with the groups.
  if (FGroupingFieldList.Remove(AField)) {
    FSelection->Clear();
    Change({dccGrouping, dccSorting, dccSummary});
  }
  if (FSortingFieldList.Remove(AField)) Change({dccSorting});
  FTotalSortingFieldList.Remove(AField);
  // Saved groups are matched by the position of their values, level by level. With a field gone,
  // the old values would be compared with the wrong columns.
  FSavedExpanding.clear();
}

// --- Rows -------------------------------------------------------------------------------------

int TmzCustomDataControllerInfo::RowCount() const {
  return IsGrouped() ? FDataGroups->RowCount() : RecordListCount();
}

TmzRowInfo TmzCustomDataControllerInfo::GetRowInfo(int ARowIndex) const {
  if (ARowIndex < 0 || ARowIndex >= RowCount()) throw EmzInvalidDataControllerOperation(mzsRowIndexError);
  if (IsGrouped()) return FDataGroups->Row(ARowIndex);
  return TmzRowInfo{0, 0, FRecordList[static_cast<size_t>(ARowIndex)]};
}

int TmzCustomDataControllerInfo::RecordIndexOfRow(int ARowIndex) const {
  if (ARowIndex < 0 || ARowIndex >= RowCount()) return -1;
  return IsGrouped() ? FDataGroups->Row(ARowIndex).RecordIndex : FRecordList[static_cast<size_t>(ARowIndex)];
}

// Goes from record to list position, then to row. Without grouping the two are the same; with
// grouping, a listed record inside a collapsed group still has no row and gives -1.
int TmzCustomDataControllerInfo::RowIndexOfRecord(int ARecordIndex, bool AMakeVisible) {
  int pos = PositionOfRecord(ARecordIndex);
  if (pos < 0 || !IsGrouped()) return pos;
  if (AMakeVisible && FDataGroups->RowOfPosition(pos) < 0 && FDataGroups->ExpandToPosition(pos)) {
    FDataGroups->RebuildRows(FRecordList);
    // Set directly and not through Change, so that a lookup does not start a recalculation halfway
    // through its caller's work.
    FChanges.Include(dccExpanding);
  }
  return FDataGroups->RowOfPosition(pos);
}

bool TmzCustomDataControllerInfo::ChangeExpanding(int ARowIndex, bool AExpanded, bool ARecursive) {
  int group = IsGrouped() ? FDataGroups->GroupOfRow(ARowIndex) : -1;
  if (group < 0) return false;
  if (!AExpanded && FController->Options().Contains(dcoGroupsAlwaysExpanded)) return false;
  // A recursive request continues even if this group already has the wanted state, since its
  // subgroups may differ.
  if (FDataGroups->Group(group).Expanded == AExpanded && !ARecursive) return false;
  DataUpdateLocked(*FController, [&] {
    FDataGroups->SetExpanded(group, AExpanded, ARecursive);
    // The rows have to be rebuilt here, because Recalculate does not regroup for dccExpanding
    // alone.
    FDataGroups->RebuildRows(FRecordList);
    Change({dccExpanding});
  });
  return true;
}

void TmzCustomDataControllerInfo::FullExpanding(bool AExpanded) {
  if (!IsGrouped()) return;
  if (!AExpanded && FController->Options().Contains(dcoGroupsAlwaysExpanded)) return;
  DataUpdateLocked(*FController, [&] {
    FDataGroups->SetAllExpanded(AExpanded);
    FDataGroups->RebuildRows(FRecordList);
    Change({dccExpanding});
  });
}

// --- Focus ------------------------------------------------------------------------------------

void TmzCustomDataControllerInfo::CopyFocusingInfoToPrev() {
  FPrevFocusingInfo = FFocusingInfo;
  FPrevFocusingInfo.PrevNewItemRowFocused = FController->NewItemRowFocused();
}

void TmzCustomDataControllerInfo::SyncPrevFocusingInfo() { CopyFocusingInfoToPrev(); }

bool TmzCustomDataControllerInfo::ChangeFocusedRowIndex(int ARowIndex, bool AAsk) {
  // Row -1 means no focus. With no rows both limits are -1, so any request becomes -1.
  ARowIndex = std::clamp(ARowIndex, -1, RowCount() - 1);
  // Asking for the current row succeeds without a question, unless the new item row has the focus:
  // then going back to the data row is a real move.
  if (ARowIndex == FFocusingInfo.RowIndex && !(ARowIndex >= 0 && FController->NewItemRowFocused())) return true;
  if (!FChanges.Contains(dccFocusedRow)) CopyFocusingInfoToPrev();
  if (AAsk) {
    // The question may post an edit, which can insert or remove records: follow the target record.
    bool allowed;
    int target;
    {
      const TScopedValue<bool> asking(FFocusQuestionRunning, true);
      const TScopedValue<int> pending(FPendingFocusRecord, RecordIndexOfRow(ARowIndex));
      allowed = FController->Provider().CanChangeFocusedRecord(FPendingFocusRecord);
      // Taken inside the block, while the member still holds the index that RecordInserted and
      // RecordRemoved kept up to date.
      target = FPendingFocusRecord;
    }
    if (!allowed) return false;
    if (ARowIndex >= 0) {
      if (target < 0) return false;  // the target record vanished during the question
      // The old row number may be out of date after the question, so the row is found again from
      // the record, expanding its groups if needed.
      ARowIndex = RowIndexOfRecord(target, true);
      if (ARowIndex < 0) {
        // The question's post made the rows anew, and they are rebuilt when the lock ends: the
        // focus goes to the target record then, instead of the move being lost.
        if (!FChanges.Contains(dccRecords) || target >= FController->RecordCount()) return false;
        ResetFocusedRecord(target);
        return true;
      }
    }
  }
  FController->FocusedRowChanging(ARowIndex);
  SetFocusedRow(ARowIndex);
  return true;
}

// Moves the focus without asking and marks the result in FChanges without starting a
// recalculation. It can therefore also be called from within Recalculate, whose TranslateChanges
// then reports the bits.
void TmzCustomDataControllerInfo::SetFocusedRow(int ARowIndex) {
  if (!FChanges.Contains(dccFocusedRow)) CopyFocusingInfoToPrev();
  if (ARowIndex >= RowCount()) ARowIndex = -1;
  int prevRecord = FFocusingInfo.RecordIndex;
  FFocusingInfo.RowIndex = ARowIndex;
  FFocusingInfo.RecordIndex = RecordIndexOfRow(ARowIndex);
  FFocusingInfo.Level = ARowIndex >= 0 ? GetRowInfo(ARowIndex).Level : -1;
  FFocusingInfo.PrevRecordIndex = prevRecord;
  // Read before the flag is cleared: leaving the new item row counts as a focus change even when
  // record and level are the same as before.
  bool nirWasFocused = FController->NewItemRowFocused();
  if (ARowIndex >= 0 && nirWasFocused) FController->FNewItemRowFocused = false;
  // The comparison is with the focus from before the pending batch. If only the row number
  // differs, it counts as a change just while a sort is pending.
  if (!FFocusingInfo.IsEqual(FPrevFocusingInfo, FChanges.Contains(dccSorting)) ||
      (nirWasFocused && !FController->NewItemRowFocused())) {
    TmzDataControllerChanges changes{dccFocusedRow, dccFocusedRecord};
    if (FController->Summary().OnSelectedRecords() && !FController->MultipleSelection())
      changes.Include(dccSummary);
    FChanges += changes;
    if (ARowIndex >= 0) FController->FNewItemRowFocused = false;
    FController->FocusedRecordChanged(prevRecord, FFocusingInfo.RecordIndex);
    FController->MarkFocusedRowSelected();
  }
}

// Stores the record with no row. At the next recalculation CheckFocusedRow finds the record's real
// row differing from -1 and moves the focus there.
void TmzCustomDataControllerInfo::ResetFocusedRecord(int ARecordIndex) {
  if (!FChanges.Contains(dccFocusedRow)) CopyFocusingInfoToPrev();
  FFocusingInfo.RecordIndex = ARecordIndex;
  FFocusingInfo.RowIndex = -1;
  Change({dccResetFocus});
}

void TmzCustomDataControllerInfo::CheckFocusedRow() {
  if (FController->NewItemRowFocused()) {
    FKeepRowFocused = false;
    return;
  }
  // The focus follows the record: if a sort moves focused record 7 from row 2 to row 5, the focus
  // goes to row 5.
  int record = FFocusingInfo.RecordIndex;
  int row = record >= 0 ? RowIndexOfRecord(record, true) : -1;
  // The second test covers a reset to a record that has no row. The looked-up row and the stored
  // row are then both -1, but the stored record is not, and SetFocusedRow(-1) clears it.
  if (row != FFocusingInfo.RowIndex || (FChanges.Contains(dccResetFocus) && record != RecordIndexOfRow(row)))
    SetFocusedRow(row);
  // Applies when rows were filtered out with the request armed and the focused record has no row
  // left; the first row then takes the focus.
  if (FKeepRowFocused && FFocusingInfo.RowIndex < 0 && RowCount() > 0) SetFocusedRow(0);
  FKeepRowFocused = false;
}

// --- Recalculation ----------------------------------------------------------------------------

void TmzCustomDataControllerInfo::Recalculate() {
  FInRecalculation = true;
  try {
    // A snapshot that decides which steps run. Later steps add bits to FChanges itself, such as
    // summary and focus, and those are tested and translated from the member.
    TmzDataControllerChanges changes = FChanges;
    bool grouping = changes.Contains(dccGrouping);
    bool sorting = changes.Contains(dccSorting);
    bool expanding = changes.Contains(dccExpanding);
    // One record's values alone: its row is placed anew, unless the rows are rebuilt anyway.
    bool single = changes.Contains(dccRecordValues) && !changes.Contains(dccRecords) && !grouping && !sorting;
    bool records = changes.Contains(dccRecords) || (changes.Contains(dccRecordValues) && !single);
    // Both saves read the old record list and rows, so they must come before anything below
    // replaces them.
    if (FController->Options().Contains(dcoSaveExpanding) && IsGrouped() && (records || grouping)) SaveExpanding();
    if (FSelection->Count() > 0 && (records || single || grouping || sorting || expanding)) SaveSelection();
    if (single && !PlaceChangedRecord()) records = true;
    // A refilter alone takes its order from the kept sorted order of all records.
    const unsigned generation = FSortedGeneration;
    bool sorted = false;
    if (records) {
      StashSortedOrder();
      RebuildAndFilterRecordList();
      sorted = !grouping && !sorting && TakeSortedOrder(generation);
    }
    // A record placed by PlaceChangedRecord leaves all three flags false, so no sort follows.
    if (!sorted && (records || grouping || sorting)) {
      DoSort();
      NoteSortedOrder(generation);
    }
    if (grouping) {
      TmzGroupingChangingInfo info;
      FController->SendNotification(info);
    }
    if (IsGrouped() && (records || grouping || sorting))
      DoGrouping();
    else if (!IsGrouped() && grouping)
      FDataGroups->Clear();
    if ((grouping || sorting) && FController->Options().Contains(dcoFocusTopRowAfterSorting) &&
        (FUserSortingChanged || FUserGroupingChanged) && !FController->FDelivering) {
      // After a sort or grouping by the user, the top row is focused in place of the old record.
      // Clearing FSelectionSaved keeps RestoreSelection from bringing the old selection back.
      SetFocusedRow(RowCount() > 0 ? 0 : -1);
      FSelection->Clear();
      FSelectionSaved = false;
    }
    // Footer values depend on the rows' records too.
    if ((records || single) && !FController->Summary().FooterSummaryItems().empty()) FChanges.Include(dccSummary);
    if (FChanges.Contains(dccSummary) && !FController->IsLoading() && !FController->IsDestroying())
      FController->Summary().Calculate();
    // Runs before CheckFocusedRow, whose SetFocusedRow may mark the focused row as selected;
    // restoring afterwards would overwrite that.
    RestoreSelection();
    CheckFocusedRow();
    FController->CheckBookmark();
    FSavedSelectedRecords.clear();
    FSelectionSaved = false;
    FSavedExpanding.clear();
    TranslateChanges();
  } catch (...) {
    // A failed run drops its pending bits and releases the guard, so the next change starts a new
    // recalculation instead of repeating this one.
    FInRecalculation = false;
    FChanges = {};
    FUserSortingChanged = FUserGroupingChanged = false;
    throw;
  }
  FInRecalculation = false;
}

// Reduces the detailed bits to what a view needs to know: dccRecordValues together with
// dccFocusedRow, for example, becomes dcnData and dcnFocus.
void TmzCustomDataControllerInfo::TranslateChanges() {
  TmzDataControllerChanges c = FChanges;
  TmzDataControllerNotifications n;
  if (c.Contains(dccSorting) || c.Contains(dccView)) n.Include(dcnLayout);
  if (c.Contains(dccRecords) || c.Contains(dccRecordValues) || c.Contains(dccGrouping) || c.Contains(dccExpanding))
    n.Include(dcnData);
  if (c.Contains(dccFocusedRow) || c.Contains(dccFocusedRecord) || c.Contains(dccResetFocus)) n.Include(dcnFocus);
  if (c.Contains(dccSelection)) n.Include(dcnSelection);
  if (c.Contains(dccSummary)) n.Include(dcnSummary);
  if (FUserGroupingChanged) n.Include(dcnGrouping);
  if (FUserSortingChanged) n.Include(dcnSorting);
  // Cleared before the controller is told, so that changes marked during that call are not wiped
  // out.
  FChanges = {};
  FUserSortingChanged = FUserGroupingChanged = false;
  FController->Change(n);
}

void TmzCustomDataControllerInfo::RebuildRecordList() {
  FRecordList.resize(static_cast<size_t>(std::max(0, FController->RecordCount())));
  std::iota(FRecordList.begin(), FRecordList.end(), 0);
  InvalidatePositions();
}

void TmzCustomDataControllerInfo::RebuildAndFilterRecordList() {
  TmzDataFilterCriteria& criteria = FController->Filter();
  // A filter handler or an active find needs the general walk of DoFilter over a complete list.
  // Without any filter, DoFilter returns at once and all records remain.
  if (!criteria.IsFiltering() || FController->OnFilterRecord() || FController->FindCriteriaActive()) {
    RebuildRecordList();
    DoFilter();
    return;
  }
  // Only the criteria decide, and their answers do not depend on the order of the walk: one forward
  // pass builds the filtered list directly.
  int count = std::max(0, FController->RecordCount());
  int editing = FController->Provider().EditingRecordIndex();
  FRecordList.clear();
  InvalidatePositions();
  TmzFilterEvaluator& evaluator = *FFilterEvaluator;
  evaluator.BeginPass();
  try {
    // The evaluator's bits are used only if they cover every record; otherwise each record is
    // asked for one by one. EndPass has to follow BeginPass on the exception path too.
    if (evaluator.AcceptedBits() && evaluator.AcceptedCount() >= count)
      CollectAcceptedRecords(evaluator.AcceptedBits(), count, editing);
    else
      for (int record = 0; record < count; ++record)
        if (record == editing || evaluator.IsRecordAccepted(record)) FRecordList.push_back(record);
  } catch (...) {
    evaluator.EndPass();
    throw;
  }
  evaluator.EndPass();
  if (RecordListCount() < count) RecordsFilteredOut();
}

void TmzCustomDataControllerInfo::CollectAcceptedRecords(const std::uint64_t* ABits, int ACount, int AEditing) {
  // Rounds up to whole words: 70 records need (70 + 63) / 64 = 2 words.
  const std::size_t words = (static_cast<std::size_t>(ACount) + 63) / 64;
  // The word's accepted records, the editing record always among them, nothing past ACount.
  auto wordBits = [&](std::size_t AWord) {
    std::uint64_t bits = ABits[AWord];
    if (AEditing >= 0 && static_cast<std::size_t>(AEditing) / 64 == AWord)
      bits |= std::uint64_t{1} << (AEditing % 64);
    // For 70 records the last word keeps its low 6 bits. With a multiple of 64 the mask would come
    // out as 0 and erase a full word, hence the test.
    if (AWord == words - 1 && ACount % 64 != 0) bits &= (std::uint64_t{1} << (ACount % 64)) - 1;
    return bits;
  };
  // Counting first lets the list be sized once and then filled by index.
  std::size_t total = 0;
  for (std::size_t w = 0; w < words; ++w) total += static_cast<std::size_t>(std::popcount(wordBits(w)));
  FRecordList.resize(total);
  std::size_t out = 0;
  // Clearing the lowest set bit each round yields the records in ascending order: bits 1 and 3 in
  // word 1 become records 65 and 67.
  for (std::size_t w = 0; w < words; ++w)
    for (std::uint64_t bits = wordBits(w); bits; bits &= bits - 1)
      FRecordList[out++] = static_cast<int>(w * 64) + std::countr_zero(bits);
}

// Needs the finished record list with its positions invalidated, as it drops selected records that
// are no longer in it.
void TmzCustomDataControllerInfo::RecordsFilteredOut() {
  FSelection->RemoveRecordsIf([this](int record) { return PositionOfRecord(record) < 0; });
  FKeepRowFocused = FKeepRowFocusedRequested;
}

void TmzCustomDataControllerInfo::DoFilter() {
  TmzDataFilterCriteria& criteria = FController->Filter();
  bool useCriteria = criteria.IsFiltering();
  bool useEvent = static_cast<bool>(FController->OnFilterRecord());
  bool useFind = FController->FindCriteriaActive();
  if (!useCriteria && !useEvent && !useFind) return;
  int editing = FController->Provider().EditingRecordIndex();
  std::vector<char>& keep = FFilterScratch;
  // Rejections are only marked during the walk, so the record list stays whole while handlers run.
  keep.assign(FRecordList.size(), 1);
  bool removed = false;
  TmzFilterEvaluator& evaluator = *FFilterEvaluator;
  if (useCriteria) evaluator.BeginPass();
  try {
    // Walks from the last record to the first. The post-decrement in the test lets the unsigned
    // index stop after 0.
    for (size_t i = FRecordList.size(); i-- > 0;) {
      int record = FRecordList[i];
      if (record == editing) continue;
      // The tests run from find to handler to criteria, and each is asked only if those before it
      // accepted. The handler therefore receives accept as true and can turn it to false.
      bool accept = !useFind || FController->FindCriteriaAccepts(record);
      if (accept && useEvent) FController->OnFilterRecord()(FController, record, accept);
      if (accept && useCriteria) accept = evaluator.IsRecordAccepted(record);
      if (!accept) {
        keep[i] = 0;
        removed = true;
      }
    }
  } catch (...) {
    if (useCriteria) evaluator.EndPass();
    throw;
  }
  if (useCriteria) evaluator.EndPass();
  if (!removed) return;
  // Closes the gaps in one pass and keeps the order: [4, 7, 9] with marks 1, 0, 1 becomes [4, 9].
  size_t out = 0;
  for (size_t i = 0; i < FRecordList.size(); ++i)
    if (keep[i]) FRecordList[out++] = FRecordList[i];
  FRecordList.resize(out);
  InvalidatePositions();
  RecordsFilteredOut();
}

void TmzCustomDataControllerInfo::DoGrouping() {
  int levels = FGroupingFieldList.Count();
  std::vector<TmzCustomDataField*> fields;
  for (int i = 0; i < levels; ++i) fields.push_back(FGroupingFieldList.Entry(i).Field);
  PrepareFieldsForCompare(fields);
  try {
    bool expanded = FController->Options().Contains(dcoGroupsAlwaysExpanded);
    // The groups work with positions in the record list, and the callback translates them to
    // records. The list must therefore already be in its final order.
    FDataGroups->Build(
        RecordListCount(), levels,
        [&](int a, int b, int level) {
          return CompareRecordsByField(FRecordList[static_cast<size_t>(a)], FRecordList[static_cast<size_t>(b)],
                                       fields[static_cast<size_t>(level)]) == 0;
        },
        expanded);
  } catch (...) {
    UnprepareFieldsForCompare();
    throw;
  }
  UnprepareFieldsForCompare();
  // Comes between Build, which makes new groups, and RebuildRows, which turns their expanded
  // states into visible rows.
  RestoreExpanding();
  FDataGroups->RebuildRows(FRecordList);
}

// Remembers the selection by record, since row numbers change in a recalculation. Entries with a
// negative level are left out, and an anchor is kept only if its row is selected.
void TmzCustomDataControllerInfo::SaveSelection() {
  FSavedSelectedRecords.clear();
  FSavedAnchorRecord = -1;
  for (const TmzSelectionEntry& entry : FSelection->Entries())
    if (entry.Level >= 0) FSavedSelectedRecords.push_back(entry.RecordIndex);
  int anchor = FSelection->AnchorRowIndex();
  if (anchor >= 0 && FSelection->IsRowSelected(anchor)) {
    const TmzSelectionEntry& entry = FSelection->Entry(FSelection->FindByRowIndex(anchor));
    if (entry.Level >= 0) FSavedAnchorRecord = entry.RecordIndex;
  }
  FSelectionSaved = true;
}

void TmzCustomDataControllerInfo::RestoreSelection() {
  if (!FSelectionSaved) return;
  std::vector<TmzSelectionEntry> entries;
  for (int record : FSavedSelectedRecords) {
    // The lookup does not expand groups, so a selected record that was filtered out or sits in a
    // collapsed group drops out of the selection.
    int row = RowIndexOfRecord(record, false);
    if (row >= 0) entries.push_back({GetRowInfo(row).Level, record, row});
  }
  int anchorRow = FSavedAnchorRecord >= 0 ? RowIndexOfRecord(FSavedAnchorRecord, false) : -1;
  FSelection->Assign(std::move(entries));
  // Checked after Assign, because the anchor must be among the newly selected rows.
  FSelection->SetAnchorRowIndex(anchorRow >= 0 && FSelection->IsRowSelected(anchorRow) ? anchorRow : -1);
}

void TmzCustomDataControllerInfo::SaveExpanding() {
  FSavedExpanding.clear();
  TmzDataGroups& groups = *FDataGroups;
  for (int g = 0; g < groups.Count(); ++g) {
    const TmzDataGroupInfo& group = groups.Group(g);
    // After removals the old groups may start beyond the shortened list; those have no first
    // record to read values from.
    if (!group.Expanded || group.FirstPosition >= RecordListCount()) continue;
    TSavedGroup saved;
    int record = FRecordList[static_cast<size_t>(group.FirstPosition)];
    // Saves the values of the enclosing levels too, so a group at level 1 stores two values and
    // equal subgroups under different parents stay distinct. The field count is checked because
    // the grouping list may already be shorter than the old groups' levels.
    for (int level = 0; level <= group.Level && level < FGroupingFieldList.Count(); ++level)
      saved.Values.push_back(FController->ReadItemValue(record, FGroupingFieldList.Entry(level).Field->Index()));
    FSavedExpanding.push_back(std::move(saved));
  }
}

void TmzCustomDataControllerInfo::RestoreExpanding() {
  if (FSavedExpanding.empty()) return;
  TmzDataGroups& groups = *FDataGroups;
  for (int g = 0; g < groups.Count(); ++g) {
    const TmzDataGroupInfo& group = groups.Group(g);
    int record = FRecordList[static_cast<size_t>(group.FirstPosition)];
    for (const TSavedGroup& saved : FSavedExpanding) {
      // The number of values stands for the level: a group at level 1 can match only an entry with
      // two values.
      if (static_cast<int>(saved.Values.size()) != group.Level + 1) continue;
      bool equal = true;
      for (int level = 0; level <= group.Level && equal; ++level)
        equal = VariantsEqual(saved.Values[static_cast<size_t>(level)],
                              FController->ReadItemValue(record, FGroupingFieldList.Entry(level).Field->Index()));
      if (equal) {
        // Not recursive, because expanded subgroups have saved entries of their own. Groups
        // without a match keep the state that Build gave them.
        groups.SetExpanded(g, true, false);
        break;
      }
    }
  }
}
