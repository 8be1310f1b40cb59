// The edit protocol on the controller's storage. Every step runs inside an update of the controller,
// so the rows are recalculated and the view told once, when the step's update closes. A post keeps
// a destruction guard: an event handler may destroy the controller, and the post then stops touching it.
#include "data/mzDataProvider.h"

#include "data/mzDataController.h"
#include "data/mzDataStorage.h"
#include "data/mzVariantUtils.h"

// --- Custom data source defaults --------------------------------------------------------------

TVariant TmzCustomDataSource::GetValue(int, int) { return TVariant::Null(); }

void TmzCustomDataSource::SetValue(int, int, const TVariant&) {}

// Text and comparison both go through GetValue by default, so a source that overrides only
// GetValue gets matching answers from all three.
std::string TmzCustomDataSource::GetDisplayText(int ARecordIndex, int AItemIndex) {
  return VarToStr(GetValue(ARecordIndex, AItemIndex));
}

void TmzCustomDataSource::DeleteRecord(int) {}

int TmzCustomDataSource::CompareValues(int ARecordIndex1, int ARecordIndex2, int AItemIndex) {
  return CompareVariants(GetValue(ARecordIndex1, AItemIndex), GetValue(ARecordIndex2, AItemIndex));
}

void TmzCustomDataSource::Sort(std::vector<int>&) {}

// --- Provider answers -------------------------------------------------------------------------

std::unique_ptr<TmzValueDefReader> TmzCustomDataProvider::CreateReader() { return nullptr; }

bool TmzCustomDataProvider::CanDelete() const { return FController->RecordCount() > 0; }

bool TmzCustomDataProvider::IsCompareValuesSupported() const {
  return FCustomDataSource && FCustomDataSource->IsNativeCompare();
}

int TmzCustomDataProvider::RecordCount() const {
  return FCustomDataSource ? FCustomDataSource->GetRecordCount() : FController->Storage().RecordCount();
}

TVariant TmzCustomDataProvider::GetValue(int ARecordIndex, TmzCustomDataField* AField) {
  // Negative indexes belong to internal records, such as the saved copy, which live in the
  // controller's storage even when a custom source supplies the data.
  if (FCustomDataSource && ARecordIndex >= 0) return FCustomDataSource->GetValue(ARecordIndex, AField->Index());
  TmzValueDef* def = AField->ValueDef();
  return def ? FController->Storage().RecordValue(ARecordIndex, def) : TVariant::Null();
}

void TmzCustomDataProvider::SetValue(int ARecordIndex, TmzCustomDataField* AField, const TVariant& AValue) {
  if (FCustomDataSource && ARecordIndex >= 0) {
    FCustomDataSource->SetValue(ARecordIndex, AField->Index(), AValue);
    return;
  }
  if (TmzValueDef* def = AField->ValueDef()) FController->Storage().StoreValue(ARecordIndex, def, AValue);
}

std::string TmzCustomDataProvider::GetDisplayText(int ARecordIndex, TmzCustomDataField* AField) {
  if (FCustomDataSource && ARecordIndex >= 0)
    return FCustomDataSource->GetDisplayText(ARecordIndex, AField->Index());
  TmzValueDef* def = AField->ValueDef();
  return def ? FController->Storage().RecordText(ARecordIndex, def) : std::string();
}

int TmzCustomDataProvider::CompareValues(int ARecordIndex1, int ARecordIndex2, TmzCustomDataField* AField) {
  if (FCustomDataSource) return FCustomDataSource->CompareValues(ARecordIndex1, ARecordIndex2, AField->Index());
  TmzValueDef* def = AField->ValueDef();
  // A field without a column gives 0, so its records compare as equal.
  return def ? FController->Storage().CompareRecordValues(ARecordIndex1, ARecordIndex2, def) : 0;
}

// --- Saved copy of the editing record ---------------------------------------------------------

void TmzCustomDataProvider::SaveEditingRecord() {
  TmzDataStorage& storage = FController->Storage();
  // The copy goes into an internal record of the storage. Cancel and EndEditing take a negative
  // FSavedRecordIndex as the sign that a copy exists.
  FSavedRecordIndex = storage.NewInternalRecord();
  TmzCustomDataFieldList& fields = FController->Fields();
  for (int i = 0; i < fields.Count(); ++i) {
    TmzCustomDataField* field = fields.Field(i);
    TmzValueDef* def = field->ValueDef();
    // A reference field shares the column of its root field, so copying the root's value covers
    // both.
    if (!def || field->ReferenceField()) continue;
    storage.StoreValue(FSavedRecordIndex, def, FController->ReadItemValue(FEditingRecordIndex, i));
    if (def->HoldsText()) storage.StoreText(FSavedRecordIndex, def, storage.RecordText(FEditingRecordIndex, def));
  }
}

void TmzCustomDataProvider::RestoreEditingRecord() {
  TmzDataStorage& storage = FController->Storage();
  TmzCustomDataFieldList& fields = FController->Fields();
  for (int i = 0; i < fields.Count(); ++i) {
    TmzCustomDataField* field = fields.Field(i);
    TmzValueDef* def = field->ValueDef();
    if (!def || field->ReferenceField()) continue;
    // Written through SetValue so that a custom source gets its old values back too; the saved
    // copy itself is read straight from the storage.
    SetValue(FEditingRecordIndex, field, storage.RecordValue(FSavedRecordIndex, def));
    if (def->HoldsText()) storage.StoreText(FEditingRecordIndex, def, storage.RecordText(FSavedRecordIndex, def));
  }
  FController->DataChanged(dcRecord, -1, FEditingRecordIndex);
}

// --- The edit protocol ------------------------------------------------------------------------

void TmzCustomDataProvider::Edit() {
  TmzCustomDataController& c = *FController;
  // Editing the focused new item row means starting an insert. Insert sets FInserting, so a later
  // call does not come this way again.
  if (c.UseNewItemRow() && c.NewItemRowFocused() && !FInserting) {
    Insert(false);
    return;
  }
  if (IsEditing()) return;
  int record = c.EditingRecordIndex();
  if (record == mzNoRecord) return;
  DataUpdateLocked(c, [&] {
    FEditingRecordIndex = record;
    if (record >= 0) {
      TmzCustomDataControllerInfo& info = c.DataControllerInfo();
      int row = c.FocusedRowIndex();
      // Remembers a neighbour of the edited row. With five rows, focus on row 2 anchors the record
      // of row 3, while focus on the last row, 4, anchors the record of row 3 as the previous one.
      if (row >= 0 && row < c.RowCount() - 1)
        FNextAnchor = info.RecordIndexOfRow(row + 1);
      else
        FPreviousAnchor = info.RecordIndexOfRow(row > 0 ? row - 1 : row);
    }
    // An insert needs no copy, since cancelling it drops the record instead of restoring values.
    if (!IsSyncMode() && !FInserting) SaveEditingRecord();
    c.Change({dcnUpdateRecord});
  });
}

void TmzCustomDataProvider::Post(bool) {
  if (!IsEditing()) return;
  TmzCustomDataController* c = FController;
  const TDestructionGuard guard(c);
  DataUpdateLocked(*c, [&] {
    // The pending value is written before FModified is tested. SetEditingValue sets that flag, so
    // a value arriving through it keeps a new record from being treated as untouched.
    if (FChanging) {
      c->UpdateEditingValue();
      if (!guard.Alive()) return;
    }
    // Only an untouched insert is cancelled instead of posted. An edit of an existing record is
    // posted even if nothing was modified.
    if (!FInserting || FModified) {
      if (c->OnBeforePost) {
        c->OnBeforePost(c);
        if (!guard.Alive()) return;
      }
      int record = FEditingRecordIndex;
      if (FInserting && c->IsNewItemRecord(record)) {
        // The new item row's values become a real record at the end.
        int appended;
        if (FCustomDataSource) {
          // Data change handling is locked while the source appends, and the lock is released on
          // the exception path as well so that the two calls stay paired.
          LockDataChanged();
          try {
            appended = FCustomDataSource->AppendRecord();
          } catch (...) {
            UnlockDataChanged();
            throw;
          }
          UnlockDataChanged();
        } else {
          appended = c->Storage().AddRecord();
        }
        c->DataControllerInfo().RecordAppended(appended);
        // Kept beyond the end of the edit; RecordsShifted adjusts it when records are inserted or
        // deleted.
        FInsertedRecordIndex = appended;
        TmzDataStorage& storage = c->Storage();
        for (int i = 0; i < c->ItemCount(); ++i) {
          TmzCustomDataField* field = c->Fields().Field(i);
          TmzValueDef* def = field->ValueDef();
          if (!def || field->ReferenceField()) continue;
          // Reads from the storage, where the new item record lives, and writes through SetValue,
          // which reaches the custom source if there is one.
          SetValue(appended, field, storage.RecordValue(record, def));
          if (def->HoldsText()) storage.StoreText(appended, def, storage.RecordText(record, def));
        }
        record = appended;
      }
      // Resets FEditingRecordIndex, so the local record is what the notification uses. The
      // OnAfterPost handler also runs with the edit state already cleared.
      EndEditing();
      c->DataChanged(dcRecord, -1, record);
      if (c->OnAfterPost) c->OnAfterPost(c);
    } else {
      Cancel();
      if (!guard.Alive()) return;
      c->DataChanged(dcRecord, -1, -1);
    }
  });
}

void TmzCustomDataProvider::EndEditing() {
  TmzDataStorage& storage = FController->Storage();
  // The storage record behind the new item row lasts only as long as its edit. This test needs
  // FEditingRecordIndex, so it comes before the reset below.
  if (FController->IsNewItemRecord(FEditingRecordIndex)) {
    storage.RemoveRecord(FEditingRecordIndex);
    FController->ForgetNewItemRecord();
  }
  FEditingRecordIndex = FPreviousAnchor = FNextAnchor = mzNoRecord;
  FInserting = FChanging = FModified = false;
  if (FSavedRecordIndex < 0) {
    int saved = FSavedRecordIndex;
    // Zeroed before the removal, so code reached from RemoveRecord already finds no saved copy.
    FSavedRecordIndex = 0;
    storage.RemoveRecord(saved);
  }
}

void TmzCustomDataProvider::Cancel(bool AFromCancelEditing) {
  if (!IsEditing()) return;
  TmzCustomDataController* c = FController;
  const TDestructionGuard guard(c);
  if (c->OnBeforeCancel) {
    c->OnBeforeCancel(c);
    // The handler may have ended the edit itself, in which case nothing is left to cancel.
    if (!guard.Alive() || !IsEditing()) return;
  }
  DataUpdateLocked(*c, [&] {
    int record = FEditingRecordIndex;
    // The record may no longer be there, for example index 7 when only 7 records remain. Then just
    // the edit state is cleared.
    bool exists = c->IsNewItemRecord(record) || (record >= 0 && record < c->RecordCount());
    if (exists) {
      if (FInserting) {
        if (!c->IsNewItemRecord(record)) {
          DeleteRecord(record);
          int count = c->RecordCount();
          // Focus goes to the record that moved into the gap, or to the last one. With 4 records
          // left, removing record 2 focuses 2, and removing record 4 focuses 3.
          if (!AFromCancelEditing && count > 0 && c->FocusedRowIndex() < 0)
            c->DataControllerInfo().ResetFocusedRecord(record < count ? record : count - 1);
        }
      } else if (FSavedRecordIndex < 0) {
        RestoreEditingRecord();
      }
    }
    EndEditing();
  });
  if (guard.Alive() && c->OnAfterCancel) c->OnAfterCancel(c);
}

// Picks the record to fill in one of four ways: the new item row, the focused record in grid mode,
// a record appended at the end, or one inserted before the focused record. The shared steps then
// copy grouping values and raise OnNewRecord.
void TmzCustomDataProvider::Insert(bool AAppend) {
  TmzCustomDataController* c = FController;
  bool sync = IsSyncMode();
  // A fresh insert that nobody has touched is kept, so repeated calls do not pile up empty
  // records.
  if (!sync && FInserting && !FChanging && !FModified) return;
  if (!sync && IsEditing()) {
    if (FModified || FChanging) {
      if (FChanging) c->UpdateEditingValue();
      Post();
    } else if (FInserting) {
      Cancel();
    } else {
      EndEditing();
    }
  }
  const TDestructionGuard guard(c);
  if (c->OnBeforeInsert) {
    c->OnBeforeInsert(c);
    if (!guard.Alive()) return;
  }
  TmzCustomDataControllerInfo& info = c->DataControllerInfo();
  int newRecord;
  int reference;
  DataUpdateLocked(*c, [&] {
    if (c->UseNewItemRow()) {
      int focused = c->FocusedRecordIndex();
      // Here reference is the record whose grouping values the new one will take over.
      reference = focused >= 0 ? focused : info.RecordIndexOfRow(0);
      newRecord = c->NewItemRecordIndex();
      FEditingRecordIndex = newRecord;
      FInserting = true;
      c->SetNewItemRowFocused(true);
    } else {
      if (!AAppend) c->DeselectAll();
      if (IsGridMode()) {
        reference = newRecord = c->FocusedRecordIndex();
      } else if (AAppend) {
        reference = info.RecordIndexOfRow(c->RowCount() - 1);
        newRecord = FCustomDataSource ? FCustomDataSource->AppendRecord() : c->Storage().AddRecord();
        info.RecordAppended(newRecord);
        c->DataChanged(dcNewRecord, -1, newRecord);
        FPreviousAnchor = reference;
      } else {
        int focused = c->FocusedRecordIndex();
        reference = focused >= 0 ? focused : 0;
        if (reference > c->RecordCount()) throw EmzInvalidDataControllerOperation(mzsRecordIndexError);
        int count = c->RecordCount();
        if (FCustomDataSource)
          FCustomDataSource->InsertRecord(reference);
        else
          c->Storage().InsertRecordAt(reference);
        // Records from reference onward have moved up by one, so the state kept by record index is
        // shifted before the change is announced.
        c->ShiftRecordState(reference, 1);
        newRecord = reference;
        c->DataChanged(dcNewRecord, -1, newRecord);
        // Inserting at 2 among 5 records moves the old record 2 to 3, which becomes both the
        // anchor and the reference. In an empty list there is no next record, so reference becomes
        // -1 and no grouping values are copied.
        FNextAnchor = reference < count ? reference + 1 : mzNoRecord;
        reference = FNextAnchor != mzNoRecord ? FNextAnchor : -1;
      }
      FEditingRecordIndex = newRecord;
    }
    FInserting = true;
    // Gives the new record the grouping values of its neighbour, so that it sorts into the same
    // group. In grid mode both indexes are equal and the copy is skipped.
    if (info.IsGrouped() && c->Options().Contains(dcoAssignGroupingValues) && reference >= 0 &&
        reference != newRecord) {
      for (const TmzSortingFieldEntry& entry : info.GroupingFieldList().Entries())
        SetValue(newRecord, entry.Field, c->ReadItemValue(reference, entry.Field->Index()));
    }
    if (c->OnNewRecord) {
      c->OnNewRecord(c, newRecord);
      if (!guard.Alive()) return;
    }
    // FModified is left alone, so a value the handler set through SetEditingValue still makes Post
    // keep the record.
    FChanging = false;
    FInserting = true;
  });
  if (!guard.Alive()) return;
  // Done once the update has closed. CanChangeFocusedRecord does not post for this index, because
  // it equals FEditingRecordIndex. The new item row was already focused inside the update.
  if (!c->UseNewItemRow()) c->ChangeFocusedRecordIndex(newRecord);
  if (guard.Alive() && c->OnAfterInsert) c->OnAfterInsert(c);
}

void TmzCustomDataProvider::DeleteRecord(int ARecordIndex) {
  // The edit is ended while its index still names this record, before the removal shifts anything.
  if (IsEditing() && FEditingRecordIndex == ARecordIndex) EndEditing();
  if (FCustomDataSource)
    FCustomDataSource->DeleteRecord(ARecordIndex);
  else
    FController->Storage().RemoveRecord(ARecordIndex);
  FController->ShiftRecordState(ARecordIndex, -1);
  FController->DataChanged(dcDeleteRecord, -1, ARecordIndex);
}

void TmzCustomDataProvider::DeleteRecords(const std::vector<int>& ARecordIndexes) {
  TmzCustomDataController* c = FController;
  const TDestructionGuard guard(c);
  // Runs from the back, so the indexes must be in ascending order. For 2 and 5, deleting 5 first
  // leaves 2 valid, whereas deleting 2 first would move record 5 to 4.
  for (auto it = ARecordIndexes.rbegin(); it != ARecordIndexes.rend(); ++it) {
    if (c->OnBeforeDelete) {
      c->OnBeforeDelete(c, *it);
      if (!guard.Alive()) return;
    }
    DeleteRecord(*it);
    if (c->OnAfterDelete) {
      c->OnAfterDelete(c);
      if (!guard.Alive()) return;
    }
  }
}

TVariant TmzCustomDataProvider::GetEditingValue(int AItemIndex, bool AFromText) {
  int record = FController->EditingRecordIndex();
  if (record == mzNoRecord) return TVariant::Null();
  if (AFromText) return TVariant(FController->ReadItemText(record, AItemIndex));
  return FController->ReadItemValue(record, AItemIndex);
}

void TmzCustomDataProvider::SetEditingValue(int AItemIndex, const TVariant& AValue, bool) {
  FController->WriteItemValue(FEditingRecordIndex, AItemIndex, AValue);
  // The value has now reached the record, so it counts as modified and no longer as pending.
  FModified = true;
  FChanging = false;
}

bool TmzCustomDataProvider::CanChangeFocusedRecord(int ARecordIndex) {
  // Leaving the edited record posts it rather than blocking the move, which is why the answer is
  // true in every case.
  if (!IsSyncMode() && IsEditing() && ARecordIndex != FEditingRecordIndex) Post();
  return true;
}

void TmzCustomDataProvider::RecordsShifted(int AFromRecordIndex, int ADelta) {
  // Deleting record 3 turns an index of 3 into mzNoRecord and 5 into 4, while 2 stays. Inserting
  // at 3 turns 3 into 4. Negative indexes name internal records and do not move.
  auto shift = [&](int& ARecord) {
    if (ARecord == mzNoRecord || ARecord < 0) return;
    if (ADelta < 0 && ARecord == AFromRecordIndex)
      ARecord = mzNoRecord;
    else if (ARecord >= AFromRecordIndex + (ADelta < 0 ? 1 : 0))
      ARecord += ADelta;
  };
  shift(FEditingRecordIndex);
  shift(FPreviousAnchor);
  shift(FNextAnchor);
  if (FInsertedRecordIndex >= 0) {
    shift(FInsertedRecordIndex);
    // This field uses -1 for no record, unlike the other three, so the marker is translated.
    if (FInsertedRecordIndex == mzNoRecord) FInsertedRecordIndex = -1;
  }
}
