// The controller's rows as the view moves through them: focus and the new item row, the sorting and
// grouping lists, selection and the bookmark. Each change runs inside an update, so the rows are
// recalculated and the view told once.
#include <algorithm>

#include "data/mzDataController.h"
#include "data/mzDataGroups.h"
#include "data/mzDataStorage.h"
#include "platform/base/ScopedValue.h"

// --- Rows and focus ---------------------------------------------------------------------------

int TmzCustomDataController::FocusedRecordIndex() const {
  // The new item row has no ordinary record behind it, so its internal record's negative index is
  // reported instead. Until NewItemRecordIndex() has created that record the field is 0, and the
  // controller info answers.
  if (FNewItemRowFocused && FNewItemRecordIndex < 0) return FNewItemRecordIndex;
  return DataControllerInfo().FocusedRecordIndex();
}

// In sync mode a move to another row can be turned down before anything happens: the check comes
// ahead of the detail notification, so details hear nothing of a move refused here. The info may
// still refuse afterwards, which is why the result is taken from its own call.
bool TmzCustomDataController::ChangeFocusedRowIndex(int ARowIndex) {
  int focused = FocusedRowIndex();
  if (IsSyncMode() && !Provider().Inserting() && ARowIndex != focused &&
      !CanFocusRecord(DataControllerInfo().RecordIndexOfRow(ARowIndex)))
    return false;
  if (ARowIndex != focused) NotifyDetailsFocusChanging(ARowIndex);
  bool accepted = false;
  DataUpdateLocked(*this, [&] { accepted = DataControllerInfo().ChangeFocusedRowIndex(ARowIndex, true); });
  return accepted;
}

// Going through the row move gives record moves the same sync check and detail notification.
bool TmzCustomDataController::ChangeFocusedRecordIndex(int ARecordIndex) {
  return ChangeFocusedRowIndex(RowIndexOfRecord(ARecordIndex, true));
}

// In grid mode the rows are only a buffer: moves go to the provider's cursor, which the focus follows.
void TmzCustomDataController::GotoFirst() {
  if (IsGridMode())
    Provider().GridModeFirst();
  else
    ChangeFocusedRowIndex(0);
}

void TmzCustomDataController::GotoLast() {
  if (IsGridMode())
    Provider().GridModeLast();
  else
    ChangeFocusedRowIndex(RowCount() - 1);
}

void TmzCustomDataController::GotoNext() {
  if (IsGridMode())
    Provider().GridModeMoveBy(1);
  else
    ChangeFocusedRowIndex(FocusedRowIndex() + 1);
}

// The lower bound turns a target before the first row into row 0. Row 0 gives max(-1, 0) = 0, and
// so does the unfocused index -1, which is what the new item row leaves behind.
void TmzCustomDataController::GotoPrev() {
  if (IsGridMode())
    Provider().GridModeMoveBy(-1);
  else
    ChangeFocusedRowIndex(std::max(FocusedRowIndex() - 1, 0));
}

// Clamped at the start alone: from row 3 a distance of -5 gives max(-2, 0) = 0. A target past the
// last row is passed on as it is, for the row move to judge.
void TmzCustomDataController::MoveBy(int ADistance) {
  if (IsGridMode())
    Provider().GridModeMoveBy(ADistance);
  else
    ChangeFocusedRowIndex(std::max(FocusedRowIndex() + ADistance, 0));
}

// An empty view counts as being at the first and at the last row at once.
bool TmzCustomDataController::IsAtFirst() const {
  if (IsGridMode()) return Provider().IsBOF();
  return RowCount() == 0 || FocusedRowIndex() == 0;
}

bool TmzCustomDataController::IsAtLast() const {
  if (IsGridMode()) return Provider().IsEOF();
  return RowCount() == 0 || FocusedRowIndex() == RowCount() - 1;
}

int TmzCustomDataController::Scroll(int ADistance) {
  return IsGridMode() && ADistance != 0 ? Provider().GridModeScroll(ADistance) : 0;
}

int TmzCustomDataController::GridModeBufferStart() const {
  return IsGridMode() ? Provider().GridModeBufferStart() : 0;
}

// In grid mode RowCount() would count just the buffered rows, so the total has to come from the
// provider.
int TmzCustomDataController::GridModeRecordCount() const {
  return IsGridMode() ? Provider().GridModeRecordCount() : RowCount();
}

void TmzCustomDataController::MarkFocusedRowSelected() {
  FFocusedRowSelected = true;
  // With multiple selection the flag plays no part in what IsRowSelected() answers, so there is no
  // selection change to report.
  if (!FMultipleSelection) DataControllerInfo().Change({dccSelection});
}

// --- New item row -----------------------------------------------------------------------------

void TmzCustomDataController::SetUseNewItemRow(bool AValue) {
  if (FUseNewItemRow == AValue) return;
  DataUpdateLocked(*this, [&] {
    // Focus leaves the row while it is still in use, which also posts an edit running in it; the
    // flag goes down afterwards.
    if (!AValue) SetNewItemRowFocused(false);
    FUseNewItemRow = AValue;
    DataControllerInfo().Change({dccView});
  });
}

// The internal record is created on first demand and then reused. Internal records have negative
// indexes, so 0 is free to mean that there is none yet, or that the row is not in use.
int TmzCustomDataController::NewItemRecordIndex() {
  if (!FUseNewItemRow) return 0;
  if (FNewItemRecordIndex == 0) FNewItemRecordIndex = FStorage->NewInternalRecord();
  return FNewItemRecordIndex;
}

void TmzCustomDataController::SetNewItemRowFocused(bool AValue) {
  if (FNewItemRowFocused == AValue || (AValue && !FUseNewItemRow)) return;
  DataUpdateLocked(*this, [&] {
    TmzCustomDataControllerInfo& info = *FInfo;
    // The previous focus is saved once per batch of changes. If a focus change is already pending,
    // the saved copy holds the position from before the first move, and copying again would
    // overwrite it with an intermediate one.
    if (!info.FChanges.Contains(dccFocusedRow)) info.CopyFocusingInfoToPrev();
    if (AValue) {
      bool allowed;
      {
        // The flag is up just for the provider's answer and falls back at the end of this block,
        // before any focus state changes.
        const TScopedValue<bool> asking(info.FFocusQuestionRunning, true);
        allowed = Provider().CanChangeFocusedRecord(NewItemRecordIndex());
      }
      // A refusal leaves here before the focused row, the flag or the change set is touched, so
      // the old focus stands.
      if (!allowed) return;
      // No data row is focused while the new item row is: the info holds row -1 and
      // FNewItemRowFocused tells this state from having no focus at all.
      info.SetFocusedRow(-1);
      FNewItemRowFocused = true;
    } else {
      // Posted before the flag is cleared, so code that asks for the focused record during the
      // post still gets the new item record.
      if (IsEditing() && IsNewItemRecord(Provider().EditingRecordIndex())) Provider().Post();
      FNewItemRowFocused = false;
    }
    info.Change({dccFocusedRow, dccFocusedRecord});
    // The insert starts last, when the row already counts as focused, and is left out if the
    // provider is inserting already.
    if (AValue && FOptions.Contains(dcoInsertOnNewItemRowFocusing) && !Provider().Inserting())
      Provider().Insert(false);
  });
}

// --- Sorting and grouping ---------------------------------------------------------------------

void TmzCustomDataController::PostPendingEdit() {
  // Callers run this before they touch the sorting or grouping list, so that the rows are rebuilt
  // from the posted values and not under an open edit.
  if (IsEditing()) Provider().Post();
}

// The sorting list takes precedence over the grouping list. An item that is grouped descending but
// not sorted still reports soDescending, and one in neither list reports soNone.
TmzDataSortOrder TmzCustomDataController::ItemSortOrder(int AItemIndex) const {
  TmzCustomDataField* field = GetItemField(AItemIndex);
  int index = DataControllerInfo().FSortingFieldList.IndexOf(field);
  if (index >= 0) return DataControllerInfo().FSortingFieldList.Entry(index).SortOrder;
  index = DataControllerInfo().FGroupingFieldList.IndexOf(field);
  return index >= 0 ? DataControllerInfo().FGroupingFieldList.Entry(index).SortOrder : soNone;
}

int TmzCustomDataController::ItemSortIndex(int AItemIndex) const {
  return DataControllerInfo().FSortingFieldList.IndexOf(GetItemField(AItemIndex));
}

int TmzCustomDataController::SortingItemCount() const { return DataControllerInfo().FSortingFieldList.Count(); }

int TmzCustomDataController::SortingItemIndex(int AIndex) const {
  if (AIndex < 0 || AIndex >= SortingItemCount()) return -1;
  return DataControllerInfo().FSortingFieldList.Entry(AIndex).Field->Index();
}

void TmzCustomDataController::SetItemSortOrder(int AItemIndex, TmzDataSortOrder AOrder) {
  TmzCustomDataField* field = GetItemField(AItemIndex);
  // Because a grouped item reports its group's order, asking for soAscending on an item grouped
  // ascending ends here and does not add it to the sorting list.
  if (ItemSortOrder(AItemIndex) == AOrder &&
      (AOrder == soNone || DataControllerInfo().FSortingFieldList.IndexOf(field) >= 0 ||
       DataControllerInfo().FGroupingFieldList.IndexOf(field) >= 0))
    return;
  DataUpdateLocked(*this, [&] {
    PostPendingEdit();
    DataControllerInfo().MarkUserSortingChange();
    TmzSortingFieldList& sorting = DataControllerInfo().FSortingFieldList;
    int index = sorting.IndexOf(field);
    if (AOrder == soNone) {
      if (index >= 0) sorting.Delete(index);
    } else if (index >= 0) {
      sorting.Entry(index).SortOrder = AOrder;
    } else {
      sorting.Add(field, AOrder);
    }
    TmzDataControllerChanges changes{dccSorting};
    int group = DataControllerInfo().FGroupingFieldList.IndexOf(field);
    // The group entry follows the new direction, as an item cannot run both ways. Setting
    // soDescending on an item grouped ascending updates both lists and reports dccGrouping too.
    // soNone is not copied: a group needs a direction, so the item leaves the sorting list and its
    // group stays as it was.
    if (group >= 0 && AOrder != soNone &&
        DataControllerInfo().FGroupingFieldList.Entry(group).SortOrder != AOrder) {
      DataControllerInfo().FGroupingFieldList.Entry(group).SortOrder = AOrder;
      changes.Include(dccGrouping);
    }
    DataControllerInfo().Change(changes);
  });
}

void TmzCustomDataController::ChangeSortIndex(int AItemIndex, int AIndex) {
  TmzCustomDataField* field = GetItemField(AItemIndex);
  bool grouped = DataControllerInfo().FGroupingFieldList.IndexOf(field) >= 0;
  if (AIndex < 0) {
    // Leaving the sorting list: the item becomes unsorted.
    if (!grouped || ItemSortOrder(AItemIndex) == soAscending) SetItemSortOrder(AItemIndex, soNone);
    return;
  }
  TmzSortingFieldList& sorting = DataControllerInfo().FSortingFieldList;
  int current = sorting.IndexOf(field);
  DataUpdateLocked(*this, [&] {
    // An item not yet sorted is appended first and then moved like any other. With two entries and
    // AIndex 0 it lands at 2 and moves from 2 to 0. It takes over its group's order if it has one,
    // otherwise ascending.
    if (current < 0) {
      TmzDataSortOrder order = ItemSortOrder(AItemIndex);
      sorting.Add(field, order == soNone ? soAscending : order);
      current = sorting.Count() - 1;
      DataControllerInfo().MarkUserSortingChange();
      DataControllerInfo().Change({dccSorting});
    }
    // The list holds at least this item by now, so the upper bound is not negative. With three
    // entries an index of 9 becomes 2.
    int target = std::clamp(AIndex, 0, sorting.Count() - 1);
    if (target == current) return;
    PostPendingEdit();
    sorting.Move(current, target);
    DataControllerInfo().MarkUserSortingChange();
    DataControllerInfo().Change({dccSorting});
  });
}

void TmzCustomDataController::ClearSorting(bool AKeepGrouped) {
  TmzSortingFieldList& sorting = DataControllerInfo().FSortingFieldList;
  if (sorting.Count() == 0) return;
  DataUpdateLocked(*this, [&] {
    PostPendingEdit();
    if (AKeepGrouped) {
      // Runs backwards because a deletion shifts the entries behind it, which would make a forward
      // loop skip one.
      for (int i = sorting.Count() - 1; i >= 0; --i)
        if (DataControllerInfo().FGroupingFieldList.IndexOf(sorting.Entry(i).Field) < 0) sorting.Delete(i);
    } else {
      sorting.Clear();
    }
    DataControllerInfo().Change({dccSorting});
  });
}

int TmzCustomDataController::ItemGroupIndex(int AItemIndex) const {
  return DataControllerInfo().FGroupingFieldList.IndexOf(GetItemField(AItemIndex));
}

// A negative group index takes the item out of the grouping; any other index inserts it or moves
// it there.
void TmzCustomDataController::ChangeItemGroupIndex(int AItemIndex, int AGroupIndex) {
  TmzCustomDataField* field = GetItemField(AItemIndex);
  TmzGroupingFieldList& grouping = DataControllerInfo().FGroupingFieldList;
  int current = grouping.IndexOf(field);
  if (AGroupIndex < 0 && current < 0) return;
  DataUpdateLocked(*this, [&] {
    PostPendingEdit();
    if (AGroupIndex < 0) {
      grouping.Delete(current);
    } else {
      int sortIndex = DataControllerInfo().FSortingFieldList.IndexOf(field);
      // The order is read before the old entry is deleted, since that entry may be its sole
      // source: first the sorting list, then the present group, then ascending.
      TmzDataSortOrder order = sortIndex >= 0 ? DataControllerInfo().FSortingFieldList.Entry(sortIndex).SortOrder
                               : current >= 0 ? grouping.Entry(current).SortOrder
                                              : soAscending;
      // Deleting first keeps the field from being listed twice, and the limit below then counts
      // the shortened list. Moving the first of two groups to index 2 leaves one entry, min(2, 1)
      // = 1, so it goes last.
      if (current >= 0) grouping.Delete(current);
      grouping.Insert(std::min(AGroupIndex, grouping.Count()), field, order == soNone ? soAscending : order);
    }
    // Selection entries are kept by row index, level and group index, all of which a new grouping
    // changes.
    DataControllerInfo().Selection().Clear();
    DataControllerInfo().MarkUserGroupingChange();
    // Sorting is reported as well because the record list is ordered by the grouping fields first.
    DataControllerInfo().Change({dccGrouping, dccSorting, dccSummary});
  });
}

void TmzCustomDataController::ClearGrouping() {
  if (DataControllerInfo().FGroupingFieldList.Count() == 0) return;
  DataUpdateLocked(*this, [&] {
    PostPendingEdit();
    DataControllerInfo().FGroupingFieldList.Clear();
    DataControllerInfo().Selection().Clear();
    DataControllerInfo().MarkUserGroupingChange();
    DataControllerInfo().Change({dccGrouping, dccSorting, dccSummary});
  });
}

// --- Selection --------------------------------------------------------------------------------

void TmzCustomDataController::SetMultipleSelection(bool AValue) {
  if (FMultipleSelection == AValue) return;
  DataUpdateLocked(*this, [&] {
    FMultipleSelection = AValue;
    // Either mode starts with the focused row selected: single selection through this flag,
    // multiple selection through an entry added below. FMultipleSelection must be set by then, as
    // ChangeRowSelection() does nothing in single mode.
    FFocusedRowSelected = true;
    DataControllerInfo().Selection().Clear();
    if (AValue && FocusedRowIndex() >= 0) ChangeRowSelection(FocusedRowIndex(), true);
    DataControllerInfo().Change({dccSelection});
  });
}

void TmzCustomDataController::SetFocusedRowSelected(bool AValue) {
  if (FFocusedRowSelected == AValue) return;
  FFocusedRowSelected = AValue;
  if (!FMultipleSelection) DataControllerInfo().Change({dccSelection});
}

// Valid rows are 0 to RowCount() - 1, so an empty view rejects every index.
void TmzCustomDataController::CheckedRowIndex(int ARowIndex) const {
  if (ARowIndex < 0 || ARowIndex >= RowCount()) throw EmzInvalidDataControllerOperation(mzsRowIndexError);
}

void TmzCustomDataController::ChangeRowSelection(int ARowIndex, bool ASelect) {
  if (!FMultipleSelection) return;
  CheckedRowIndex(ARowIndex);
  // The permission is asked for selecting alone; a row can be deselected without it.
  if (ASelect && !CanSelectRow(ARowIndex)) return;
  TmzRowInfo row = GetRowInfo(ARowIndex);
  // A group row is stored with level -1 and its data group index, a data row with its level and
  // record index, so the level tells which kind of index the entry holds.
  bool group = FGroups->IsGroupRow(ARowIndex);
  DataControllerInfo().Selection().ChangeSelection(ARowIndex, group ? -1 : row.Level,
                                                   group ? row.DataGroupIndex : row.RecordIndex, ASelect);
}

void TmzCustomDataController::DeselectAll() {
  if (!FMultipleSelection) {
    SetFocusedRowSelected(false);
    return;
  }
  DataControllerInfo().Selection().Clear();
}

void TmzCustomDataController::SelectAllRows() {
  if (!FMultipleSelection) return;
  SelectRange(0, RowCount() - 1, false);
}

void TmzCustomDataController::SelectRange(int AFromRow, int AToRow, bool AKeepOthers) {
  DataUpdateLocked(*this, [&] {
    if (!AKeepOthers) {
      // The anchor is read before the selection is cleared and put back afterwards, so the next
      // range still extends from the same row.
      int anchor = SelectionAnchorRowIndex();
      DataControllerInfo().Selection().Clear();
      DataControllerInfo().Selection().SetAnchorRowIndex(anchor);
    }
    if (AFromRow > AToRow) std::swap(AFromRow, AToRow);
    // Both ends are cut to the existing rows. SelectAllRows() on an empty view passes 0 and -1,
    // which are swapped to -1 and 0; the loop starts at row 0 and stops at once.
    for (int row = std::max(AFromRow, 0); row <= AToRow && row < RowCount(); ++row) ChangeRowSelection(row, true);
  });
}

void TmzCustomDataController::SelectFromAnchor(int ARowIndex, bool AKeepOthers) {
  if (!FMultipleSelection) return;
  CheckedRowIndex(ARowIndex);
  int anchor = SelectionAnchorRowIndex();
  // Without a usable anchor the range shrinks to the clicked row itself. With anchor 4 and row 2,
  // SelectRange() swaps the ends and selects rows 2 to 4.
  if (anchor < 0 || anchor >= RowCount()) anchor = ARowIndex;
  SelectRange(anchor, ARowIndex, AKeepOthers);
}

void TmzCustomDataController::SetSelectionAnchorRowIndex(int AValue) {
  CheckedRowIndex(AValue);
  DataControllerInfo().Selection().SetAnchorRowIndex(AValue);
}

// In single mode the selection is the focused row plus a flag, so the count is 1 or 0 and
// SelectedRowIndex() accepts no index but 0.
int TmzCustomDataController::SelectedRowCount() const {
  if (!FMultipleSelection) return FFocusedRowSelected && FocusedRowIndex() >= 0 ? 1 : 0;
  return DataControllerInfo().Selection().Count();
}

int TmzCustomDataController::SelectedRowIndex(int AIndex) const {
  if (AIndex < 0 || AIndex >= SelectedRowCount()) return -1;
  if (!FMultipleSelection) return FocusedRowIndex();
  return DataControllerInfo().Selection().Entry(AIndex).RowIndex;
}

int TmzCustomDataController::SelectedRecordIndex(int AIndex) const {
  int row = SelectedRowIndex(AIndex);
  return row >= 0 ? DataControllerInfo().RecordIndexOfRow(row) : -1;
}

bool TmzCustomDataController::IsRowSelected(int ARowIndex) const {
  // The test for a negative index matters when no row is focused: -1 would otherwise equal the
  // focused index and count as selected.
  if (!FMultipleSelection) return FFocusedRowSelected && ARowIndex >= 0 && ARowIndex == FocusedRowIndex();
  return DataControllerInfo().Selection().IsRowSelected(ARowIndex);
}

// --- Bookmark ---------------------------------------------------------------------------------

void TmzCustomDataController::StoreBookmark() {
  // Taken from the info and not from this class's FocusedRecordIndex(), which could answer with
  // the new item row's internal record.
  int record = DataControllerInfo().FocusedRecordIndex();
  if (record == FBookmarkRecordIndex) return;
  FBookmarkRecordIndex = record;
  Change({dcnBookmark});
}

void TmzCustomDataController::GotoBookmark() {
  if (BookmarkAvailable()) ChangeFocusedRecordIndex(FBookmarkRecordIndex);
}

void TmzCustomDataController::ClearBookmark() {
  if (FBookmarkRecordIndex < 0) return;
  FBookmarkRecordIndex = -1;
  Change({dcnBookmark});
}

// A group row can yield a record index too, so it is ruled out explicitly and the mark stays on
// the data row.
bool TmzCustomDataController::IsBookmarkRow(int ARowIndex) const {
  return BookmarkAvailable() && ARowIndex >= 0 &&
         DataControllerInfo().RecordIndexOfRow(ARowIndex) == FBookmarkRecordIndex &&
         !FGroups->IsGroupRow(ARowIndex);
}

void TmzCustomDataController::CheckBookmark() {
  // A bookmarked record that no longer has a position among the rows loses its bookmark. The
  // change is added to the pending set here instead of being announced through Change().
  if (FBookmarkRecordIndex >= 0 && DataControllerInfo().PositionOfRecord(FBookmarkRecordIndex) < 0) {
    FBookmarkRecordIndex = -1;
    FPending.Include(dcnBookmark);
  }
}
