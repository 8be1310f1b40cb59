// The controller's editing entry points and deleting. The edit state lives in the provider; these
// check what the provider allows, keep the focus where the rules want it and keep every piece of
// record-index state in step when records are inserted or removed.
#include <algorithm>

#include "data/mzDataController.h"
#include "data/mzDataControllerSearch.h"
#include "data/mzDataGroups.h"
#include "data/mzDataStorage.h"
#include "data/mzVariantUtils.h"

// Empty unless an edit is running; then it holds exactly one of dceInsert and dceEdit, with
// dceChanging and dceModified added as the provider reports them.
TmzDataControllerEditState TmzCustomDataController::EditState() const {
  TmzDataControllerEditState state;
  const TmzCustomDataProvider& provider = Provider();
  if (!provider.IsEditing()) return state;
  state.Include(provider.Inserting() ? dceInsert : dceEdit);
  if (provider.Changing()) state.Include(dceChanging);
  if (provider.Modified()) state.Include(dceModified);
  return state;
}

TmzDataControllerEditOperations TmzCustomDataController::EditOperations() const {
  TmzDataControllerEditOperations operations;
  const TmzCustomDataProvider& provider = Provider();
  if (provider.CanAppend() || provider.CanInsert()) operations.Include(dceoAppend);
  if (provider.CanDelete()) operations.Include(dceoDelete);
  if (provider.CanModify()) operations.Include(dceoEdit);
  if (provider.CanInsert()) operations.Include(dceoInsert);
  if (provider.CanModify() && !provider.IsGridMode()) operations.Include(dceoShowEdit);
  return operations;
}

// While no edit runs, this answers which record an edit would apply to: the new item row's record
// first, then the focused one, and mzNoRecord when neither exists.
int TmzCustomDataController::EditingRecordIndex() {
  if (IsEditing()) return Provider().EditingRecordIndex();
  if (FNewItemRowFocused) return NewItemRecordIndex();
  int focused = DataControllerInfo().FocusedRecordIndex();
  return focused >= 0 ? focused : mzNoRecord;
}

void TmzCustomDataController::ForgetNewItemRecord() { FNewItemRecordIndex = 0; }

void TmzCustomDataController::BeginEditing() {
  if (Provider().CanModify()) Provider().Edit();
}

// Comes before each value StoreEditingValue writes. The first call only opens the edit; a call
// made while the edit is already running marks it as changing. The result is false when the item
// or the provider does not permit editing.
bool TmzCustomDataController::StartItemEdit(int AItemIndex) {
  TmzCustomDataField* field = GetItemField(AItemIndex);
  if (!Provider().CanModify()) return false;
  // An item without a value definition has nowhere to keep a value here, so it can be edited only
  // in provider mode.
  if (!field->HasValueDef() && !IsProviderMode()) return false;
  if (!IsEditing()) {
    // A fresh edit is untouched until a value is stored or an editor changes it again.
    if (EditingRecordIndex() == mzNoRecord) return false;
    Provider().Edit();
    // Asked again because Edit() need not end in the editing state.
    return IsEditing();
  }
  Provider().SetChanging(true);
  return true;
}

bool TmzCustomDataController::StoreEditingValue(int AItemIndex, const TVariant& AValue, bool AFromText) {
  if (!StartItemEdit(AItemIndex)) return false;
  TVariant value = AValue;
  // Only input that came as text is normalised: a blank string or an empty value is stored as
  // Null, while the same blank string passed with AFromText false is kept as it is.
  if (AFromText && ((value.IsString() && IsBlankVariant(value)) || value.IsEmpty())) value = TVariant::Null();
  Provider().SetEditingValue(AItemIndex, value, AFromText);
  // With immediate posting the edit ends after each stored value, so the next store opens a new
  // one.
  if (FOptions.Contains(dcoImmediatePost)) PostEditing();
  return true;
}

TVariant TmzCustomDataController::EditingValue(int AItemIndex, bool AFromText) {
  CheckedItemIndex(AItemIndex);
  return Provider().GetEditingValue(AItemIndex, AFromText);
}

void TmzCustomDataController::PostEditing() {
  if (!IsEditing()) return;
  // A posted record that no longer passes the filter leaves the rows; the focus then goes to row 0.
  DataControllerInfo().RequestKeepRowFocused(true);
  // Posting can run handlers that destroy this controller; after the call no member may be touched
  // until the guard has been asked.
  const TDestructionGuard guard(this);
  try {
    Provider().Post();
  } catch (...) {
    // The inserted record index is cleared on failure just as on success, before the exception
    // travels on.
    if (guard.Alive()) Provider().SetInsertedRecordIndex(-1);
    throw;
  }
  if (guard.Alive()) Provider().SetInsertedRecordIndex(-1);
}

void TmzCustomDataController::CancelEditing() {
  if (!IsEditing()) return;
  // Row and new item row state are read before Cancel, which can take an inserted record away and
  // move the focus.
  int row = FocusedRowIndex();
  bool newItemRow = FNewItemRowFocused;
  const TDestructionGuard guard(this);
  Provider().Cancel(true);
  if (!guard.Alive()) return;
  // The old row is focused again, limited to the rows left: row 4 of 5 becomes row 3 if cancelling
  // removed one. During a focus change question the pending move decides the focus, so it is left
  // alone here.
  if (!DataControllerInfo().FocusChangeQuestionRunning() && !newItemRow && row >= 0)
    ChangeFocusedRowIndex(std::min(row, RowCount() - 1));
}

void TmzCustomDataController::AppendNewRecord() {
  if (Provider().CanAppend()) Provider().Insert(true);
}

void TmzCustomDataController::InsertNewRecord() {
  if (Provider().CanInsert()) Provider().Insert(false);
}

// --- Deleting ---------------------------------------------------------------------------------

void TmzCustomDataController::ShiftRecordState(int AFromRecordIndex, int ADelta) {
  // ADelta is 1 for a record inserted at AFromRecordIndex and -1 for one removed there; the row
  // information moves its indexes by one only, so larger steps do not fit.
  TmzCustomDataControllerInfo& info = DataControllerInfo();
  if (ADelta > 0)
    info.RecordInserted(AFromRecordIndex, AFromRecordIndex);
  else
    info.RecordRemoved(AFromRecordIndex);
  Provider().RecordsShifted(AFromRecordIndex, ADelta);
  // Inserting at 5 turns 5 into 6. Removing 5 turns 5 into -1 and 6 into 5, and leaves 4 alone.
  for (int* record : {&FBookmarkRecordIndex, &FRecordToFocusAfterDelete, &FSavedFocusedRecord}) {
    if (*record < 0) continue;
    if (ADelta < 0 && *record == AFromRecordIndex) {
      *record = -1;
      // A bookmark lost with its record has to be announced; the two focus indexes are internal
      // and just reset.
      if (record == &FBookmarkRecordIndex) FPending.Include(dcnBookmark);
    } else if (*record >= AFromRecordIndex + (ADelta < 0 ? 1 : 0))
      *record += ADelta;
  }
  // Must come before the shift: with 5 and 6 saved and 5 removed, shifting first would turn 6 into
  // a second 5 and the erase would drop both.
  if (ADelta < 0) std::erase(FSavedSelectedRecords, AFromRecordIndex);
  for (int& record : FSavedSelectedRecords)
    if (record >= AFromRecordIndex + (ADelta < 0 ? 1 : 0)) record += ADelta;
}

void TmzCustomDataController::ChooseRecordToFocusAfterDelete(bool AFromSelection) {
  FRecordToFocusAfterDelete = -1;
  int row = FocusedRowIndex();
  if (row < 0) return;
  // With multiple selection, a focused row outside a non-empty selection gets no replacement
  // chosen.
  if (!(IsRowSelected(row) || SelectedRowCount() == 0 || !FMultipleSelection)) return;
  TmzCustomDataControllerInfo& info = DataControllerInfo();
  auto deleted = [&](int r) { return AFromSelection && FMultipleSelection ? IsRowSelected(r) : r == row; };
  int target = -1;
  // Rows below are tried before rows above. With rows 0 to 4, focus on 2 and rows 2 and 3
  // selected, row 4 is taken; if 4 is selected too, row 1 is.
  for (int r = row + 1; r < RowCount() && target < 0; ++r)
    if (!deleted(r)) target = r;
  for (int r = row - 1; r >= 0 && target < 0; --r)
    if (!deleted(r)) target = r;
  // Kept as a record index, which ShiftRecordState corrects as records go; a row index would be
  // stale by then.
  if (target >= 0) FRecordToFocusAfterDelete = info.RecordIndexOfRow(target);
}

// Falls back to the last row when no chosen record has a row and nothing else holds the focus.
void TmzCustomDataController::FocusAfterDelete() {
  TmzCustomDataControllerInfo& info = DataControllerInfo();
  int row = FRecordToFocusAfterDelete >= 0 ? RowIndexOfRecord(FRecordToFocusAfterDelete, true) : -1;
  if (row >= 0)
    info.SetFocusedRow(row);
  else if (FocusedRowIndex() < 0 && !FNewItemRowFocused && RowCount() > 0)
    info.SetFocusedRow(RowCount() - 1);
  FRecordToFocusAfterDelete = -1;
}

void TmzCustomDataController::DeleteFocusedRecord() {
  int row = FocusedRowIndex();
  if (row < 0 || !Provider().CanDelete()) return;
  if (!IsGridMode()) ChooseRecordToFocusAfterDelete(false);
  // Deleting a group row deletes all the records in the group.
  if (FGroups->IsGroupRow(row)) {
    DeleteRecords(FGroups->RecordsOfGroupRow(row), false);
    return;
  }
  DeleteRecords({FocusedRecordIndex()}, false);
}

void TmzCustomDataController::DeleteSelectedRecords() {
  if (!FMultipleSelection) {
    DeleteFocusedRecord();
    return;
  }
  if (!Provider().CanDelete() || SelectedRowCount() == 0) return;
  std::vector<int> records;
  // A selected group row and a selected record inside it can add the same record twice;
  // DeleteRecords removes the duplicates.
  for (int i = 0; i < SelectedRowCount(); ++i) {
    int row = SelectedRowIndex(i);
    if (FGroups->IsGroupRow(row)) {
      std::vector<int> group = FGroups->RecordsOfGroupRow(row);
      records.insert(records.end(), group.begin(), group.end());
    } else {
      records.push_back(DataControllerInfo().RecordIndexOfRow(row));
    }
  }
  // Has to run while the rows and the selection are still those from before the deletion.
  if (!IsGridMode()) ChooseRecordToFocusAfterDelete(true);
  DeleteRecords(std::move(records), true);
}

void TmzCustomDataController::DeleteRecords(std::vector<int> ARecordIndexes, bool AFromSelection) {
  std::sort(ARecordIndexes.begin(), ARecordIndexes.end());
  ARecordIndexes.erase(std::unique(ARecordIndexes.begin(), ARecordIndexes.end()), ARecordIndexes.end());
  // Every index is checked before the first deletion, so a bad one is found while all records are
  // still there.
  for (int record : ARecordIndexes) CheckedRecordIndex(record);
  if (ARecordIndexes.empty()) return;
  bool full = IsProviderMode();
  const TDestructionGuard guard(this);
  // Runs inside the update lock chosen below, so the rows are recalculated after the records are
  // gone and the focus is set.
  auto remove = [&] {
    FDeletingRecords = true;
    try {
      Provider().DeleteRecords(ARecordIndexes);
    } catch (...) {
      if (guard.Alive()) {
        // The focused record stays the one to focus afterwards.
        FDeletingRecords = false;
        FRecordToFocusAfterDelete = DataControllerInfo().FocusedRecordIndex();
      }
      throw;
    }
    // The controller may have been destroyed by the deletion, in which case none of its members
    // can be used.
    if (!guard.Alive()) return;
    FDeletingRecords = false;
    if (AFromSelection || FMultipleSelection) DataControllerInfo().Selection().Clear();
    FocusAfterDelete();
  };
  if (full)
    DataUpdateLocked(*this, remove, &TmzCustomDataController::BeginFullUpdate,
                     &TmzCustomDataController::EndFullUpdate);
  else
    DataUpdateLocked(*this, remove);
}
