/*
 * Keeps a data controller's records in step with a dataset, in both directions. Dataset events
 * arrive through the data link and become a reload, a re-read of one record, a focus move, or the
 * start or end of an edit. In sync mode the controller's requests act on the dataset, whose
 * answering events then update the controller; otherwise the editing methods fall back to the base
 * provider. FCurrentRecordIndex ties the sides together as the storage index of the dataset's
 * current record. LoadingStarted must run before RecordLoaded and LoadingFinished, which use the
 * position it saves.
 */
#include "data/mzDBDataProvider.h"

#include <algorithm>

#include "data/mzDBDataController.h"
#include "data/mzDataControllerInfo.h"
#include "data/mzDataControllerSearch.h"
#include "data/mzDataStorage.h"
#include "data/mzVariantUtils.h"
#include "platform/base/ScopedValue.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace {

// Never destroyed: providers held by other process-wide objects (the default editors' lookup list)
// leave it during exit, after a function-local vector could already be gone.
std::vector<TmzDBDataProvider*>& AllProviders() {
  static auto* const providers = new std::vector<TmzDBDataProvider*>;
  return *providers;
}

bool IsEditState(TDataSetState AState) { return AState == dsEdit || AState == dsInsert; }

}  // namespace

// --- The data link ----------------------------------------------------------------------------

void TmzDBDataLink::DataEvent(TDataEvent AEvent, std::intptr_t AInfo) {
  // The provider is told before the base class handles the event, so FLayoutPending is already set
  // if that leads to DataSetChanged.
  if (AEvent == deDisabledStateChange) FProvider->DisabledStateChanged(AInfo != 0);
  TDataLink::DataEvent(AEvent, AInfo);
}

void TmzDBDataLink::ActiveChanged() { FProvider->ActiveChanged(Active()); }
void TmzDBDataLink::DataSetChanged() { FProvider->DataSetChanged(); }
void TmzDBDataLink::DataSetScrolled(int ADistance) { FProvider->DataSetScrolled(ADistance); }
void TmzDBDataLink::EditingChanged() { FProvider->EditingChanged(); }
void TmzDBDataLink::FocusControl(TField*& AField) { FProvider->FocusControl(AField); }
void TmzDBDataLink::LayoutChanged() { FProvider->LayoutChanged(); }
void TmzDBDataLink::RecordChanged(TField* AField) { FProvider->RecordChanged(AField); }
void TmzDBDataLink::UpdateData() { FProvider->UpdateData(); }

// Hears of dataset fields going away, so that no binding points at a freed field.
class TmzDBDataProvider::TFieldWatcher : public TComponent {
public:
  // Has no owner component. The provider holds it in a unique_ptr, so the raw pointer back cannot
  // outlive its target.
  explicit TFieldWatcher(TmzDBDataProvider* AProvider) : TComponent(nullptr), FProvider(AProvider) {}

protected:
  void Notification(TComponent* AComponent, TOperation AOperation) override {
    TComponent::Notification(AComponent, AOperation);
    // Only the address is compared: the field is already half destroyed here.
    if (AOperation == opRemove) FProvider->DataSetFieldFreed(reinterpret_cast<TField*>(AComponent));
  }

private:
  TmzDBDataProvider* FProvider;
};

// --- Provider ---------------------------------------------------------------------------------

TmzDBDataProvider::TmzDBDataProvider(TmzDBDataController* AController)
    : TmzCustomDataProvider(AController), FDataLink(this), FFieldWatcher(std::make_unique<TFieldWatcher>(this)) {
  // Providers on the same dataset find each other through this list, in OtherProviderBusy and
  // Freeze.
  AllProviders().push_back(this);
}

TmzDBDataProvider::~TmzDBDataProvider() {
  auto& providers = AllProviders();
  providers.erase(std::remove(providers.begin(), providers.end(), this), providers.end());
}

const std::vector<TmzDBDataProvider*>& TmzDBDataProvider::Providers() { return AllProviders(); }

TmzDBDataController* TmzDBDataProvider::DBDataController() const {
  return static_cast<TmzDBDataController*>(FController);
}

// This provider's own lock counts as busy, but its own locate does not. If controller A locates on
// a dataset shared with B, B sees A as busy and just follows the scroll instead of reloading.
bool TmzDBDataProvider::OtherProviderBusy() const {
  TDataSet* dataSet = DataSet();
  for (const TmzDBDataProvider* provider : AllProviders())
    if (provider->DataSet() == dataSet &&
        (provider->IsLocked() || (provider != this && provider->LocateCount() > 0)))
      return true;
  return false;
}

// --- Answers ----------------------------------------------------------------------------------

bool TmzDBDataProvider::IsGridMode() const {
  // Asking for grid mode is not enough: grouping or detail mode turns it off. The answer can
  // change while the dataset stays open, so it should not be cached.
  TDataSet* dataSet = DataSet();
  if (!dataSet || dataSet->IsUnidirectional() || !DBDataController()->DataModeController().GridMode())
    return false;
  return !FController->DataControllerInfo().IsGrouped() && !FController->IsDetailMode();
}

// A true answer implies that DataSet() is non-null and active. Methods that return early outside
// sync mode use the dataset without a further test because of this.
bool TmzDBDataProvider::IsSyncMode() const {
  TDataSet* dataSet = DataSet();
  if (!dataSet || !dataSet->Active() || dataSet->IsUnidirectional()) return false;
  return DBDataController()->DataModeController().SyncMode() || IsGridMode();
}

bool TmzDBDataProvider::CanModify() const {
  if (!IsSyncMode()) return TmzCustomDataProvider::CanModify();
  return DataSet()->CanModify();
}

bool TmzDBDataProvider::CanAppend() const { return CanModify(); }
bool TmzDBDataProvider::CanInsert() const { return CanModify(); }

bool TmzDBDataProvider::CanDelete() const {
  if (!IsSyncMode()) return TmzCustomDataProvider::CanDelete();
  return CanModify() && !DataSet()->IsEmpty();
}

bool TmzDBDataProvider::IsActive() const { return FDataLink.Active(); }

bool TmzDBDataProvider::IsEOF() const {
  TDataSet* dataSet = DataSet();
  // Without a dataset the answer is true, so a loop that reads until the end stops at once.
  return !dataSet || dataSet->Eof();
}

bool TmzDBDataProvider::IsBOF() const {
  TDataSet* dataSet = DataSet();
  return !dataSet || !FDataLink.Active() || dataSet->Bof();
}

// --- Loading ----------------------------------------------------------------------------------

void TmzDBDataProvider::Freeze() {
  TmzCustomDataProvider::Freeze();
  TDataSet* dataSet = DataSet();
  if (!dataSet) return;
  dataSet->DisableControls();
  if (IsEditState(dataSet->State())) {
    // The open edit is cancelled, not posted, so its values are dropped. Every provider on the
    // dataset is marked before Cancel, because the events it raises may reach them straight away.
    for (TmzDBDataProvider* provider : AllProviders())
      if (provider->DataSet() == dataSet) provider->FPostLocate = true;
    dataSet->Cancel();
  }
}

void TmzDBDataProvider::Unfreeze() {
  // Still frozen while the dataset reports the enabling, so that it counts as a scroll by 0.
  if (TDataSet* dataSet = DataSet()) dataSet->EnableControls();
  TmzCustomDataProvider::Unfreeze();
}

// Needs a dataset. The position is taken before the load moves the cursor, and FCurrentRecordIndex
// stays -1 until RecordLoaded recognises the saved record.
void TmzDBDataProvider::LoadingStarted() {
  TDataSet* dataSet = DataSet();
  FSavedFound = false;
  FCurrentRecordIndex = -1;
  FSavedBookmark = dataSet->BookmarkAvailable() ? dataSet->Bookmark() : TBookmark();
  FSavedRecNo = dataSet->RecNo();
  FSavedActiveRecord = FDataLink.ActiveRecord();
  FSavedBof = dataSet->Bof();
  FSavedEof = dataSet->Eof();
}

void TmzDBDataProvider::First() {
  const TScopedValue<bool> inFirst(FInFirst, true);
  DataSet()->First();
}

void TmzDBDataProvider::Next() { DataSet()->Next(); }

void TmzDBDataProvider::RecordLoaded(int ARecordIndex) {
  // Once the record is found, or when no bookmark could be taken, the remaining records cost
  // nothing here. With a saved RecNo of 7, only the record with that number has its bookmark
  // compared; if it arrives as index 6, FCurrentRecordIndex becomes 6.
  if (FSavedFound || FSavedBookmark.empty()) return;
  TDataSet* dataSet = DataSet();
  // The position is a cheap first test; the bookmark decides.
  if (dataSet->RecNo() != FSavedRecNo) return;
  if (dataSet->CompareBookmarks(dataSet->Bookmark(), FSavedBookmark) == 0) {
    FCurrentRecordIndex = ARecordIndex;
    FSavedFound = true;
  }
}

void TmzDBDataProvider::LoadingFinished() {
  TDataSet* dataSet = DataSet();
  try {
    if (FSavedFound && dataSet->BookmarkValid(FSavedBookmark)) {
      dataSet->GotoBookmark(FSavedBookmark);
      // GotoBookmark clears the start and end flags. Prior from the first record moves nowhere but
      // sets Bof again, and Next from the last record does the same for Eof.
      if (FSavedBof) dataSet->Prior();
      if (FSavedEof) dataSet->Next();
    } else if (!dataSet->IsEmpty()) {
      // The position was lost: start again at the first record.
      dataSet->First();
      FCurrentRecordIndex = 0;
    }
  } catch (const EDatabaseError&) {
    // Restoring the position is best effort.
  }
}

std::unique_ptr<TmzValueDefReader> TmzDBDataProvider::CreateReader() {
  return std::make_unique<TmzValueDefDBReader>();
}

// Copies just the link's window of records into the storage. With 10 records and the active one at
// 3, the cursor goes back 3, reads 10 records with 9 steps, notes the fourth as current and
// returns by bookmark. The cursor moves happen while frozen, so they are not taken for the user's.
void TmzDBDataProvider::LoadGridModeBuffer() {
  TDataSet* dataSet = DataSet();
  if (!dataSet || !dataSet->Active()) return;
  TmzDataStorage& storage = FController->Storage();
  Freeze();
  try {
    const TBookmark bookmark = dataSet->BookmarkAvailable() ? dataSet->Bookmark() : TBookmark();
    const bool bof = dataSet->Bof(), eof = dataSet->Eof();
    const int active = FDataLink.ActiveRecord();
    const int count = FDataLink.RecordCount();
    dataSet->MoveBy(-active);
    TmzValueDefDBReader reader;
    FCurrentRecordIndex = -1;
    for (int i = 0; i < count; ++i) {
      const int record = storage.AddRecord();
      storage.FillRecord(record, reader);
      if (i == active) FCurrentRecordIndex = record;
      // No step after the last record: it would carry the cursor out of the window.
      if (i + 1 < count) dataSet->Next();
    }
    if (!bookmark.empty()) dataSet->GotoBookmark(bookmark);
    // Going back to the record clears the start and end flags, which grid-mode moves rely on.
    if (bof) dataSet->Prior();
    if (eof) dataSet->Next();
  } catch (...) {
    // Freeze disabled the dataset's controls, so the failing path has to enable them again as
    // well.
    Unfreeze();
    throw;
  }
  Unfreeze();
}

void TmzDBDataProvider::GridModeFirst() {
  if (!FDataLink.Active()) return;
  // An open edit is posted or cancelled before the cursor leaves its record. If the post is
  // refused, the exception leaves the cursor where it was.
  CheckBrowseMode();
  DataSet()->First();
}

void TmzDBDataProvider::GridModeLast() {
  if (!FDataLink.Active()) return;
  CheckBrowseMode();
  DataSet()->Last();
}

void TmzDBDataProvider::GridModeMoveBy(int ADistance) {
  if (!FDataLink.Active()) return;
  CheckBrowseMode();
  DataSet()->MoveBy(ADistance);
}

// Scrolls the window and returns how far it really moved, which is less than asked near either
// end. Example: window start 20, 10 records, active 2, distance 3. The cursor goes from 22 by 7 to
// the edge at 29, then by 3 to 32, so the window starts at 23. Record 22 has left it, so the
// target is 23 and the result 3.
int TmzDBDataProvider::GridModeScroll(int ADistance) {
  TDataSet* dataSet = DataSet();
  if (!FDataLink.Active() || ADistance == 0) return 0;
  CheckBrowseMode();
  const int start = GridModeBufferStart();
  const int cursor = dataSet->CursorPosition();
  // The window slides only as far as the cursor leaves it: from the window's edge the cursor
  // takes the window along record for record. One update, so the view hears of it once.
  DataUpdateLocked(*FController, [&] {
    const int active = FDataLink.ActiveRecord();
    dataSet->MoveBy(ADistance > 0 ? FDataLink.RecordCount() - 1 - active : -active);
    dataSet->MoveBy(ADistance);
    // Back to the record that was current, or the nearest one the window holds, so that the focus
    // stays or goes to the window's edge on its side.
    const int first = GridModeBufferStart();
    // The lower limit of 1 for the count keeps the upper bound from falling below the lower one,
    // for which clamp is undefined.
    const int target = std::clamp(cursor, first, first + std::max(FDataLink.RecordCount(), 1) - 1);
    dataSet->MoveBy(target - dataSet->CursorPosition());
  });
  return GridModeBufferStart() - start;
}

int TmzDBDataProvider::GridModeBufferStart() const {
  TDataSet* dataSet = DataSet();
  if (!FDataLink.Active() || !dataSet) return 0;
  // With the cursor at 22 and the active record at 2, the window starts at 20. A negative cursor
  // position counts as 0.
  return std::max(dataSet->CursorPosition(), 0) - FDataLink.ActiveRecord();
}

int TmzDBDataProvider::GridModeRecordCount() const {
  TDataSet* dataSet = DataSet();
  // A guess until the dataset has counted: counting a million records (or filtering all of them)
  // would make opening cost what the table's size costs.
  return FDataLink.Active() && dataSet ? dataSet->CursorRecordCountEstimate() : 0;
}

// --- Editing ----------------------------------------------------------------------------------

void TmzDBDataProvider::Edit() {
  if (!IsSyncMode()) {
    TmzCustomDataProvider::Edit();
    return;
  }
  TmzCustomDataController* c = FController;
  // An edit request on the new item row has no record to edit yet, so it becomes an insert.
  if (c->UseNewItemRow() && c->NewItemRowFocused() && !Inserting()) {
    Insert(false);
    return;
  }
  if (IsEditing()) return;
  // The dataset's edit comes back as "editing changed", which starts the controller's edit.
  {
    // While this is set, RecordChanged does not read the record back in the middle of the edit's
    // start.
    const TScopedValue<bool> beginning(FInBeginEditing, true);
    FDataLink.Edit();
  }
  // The dataset may have refused the edit, hence the second test. FChanging tells Post and
  // UpdateData that the editor may hold a value not yet delivered.
  if (IsEditing()) FChanging = true;
}

// Decides whether an open edit is worth posting; CheckBrowseMode cancels it otherwise.
// SetEditingValue sets FModified, which settles the question at once.
bool TmzDBDataProvider::IsDataSetModified() const {
  if (FModified) return true;
  TDataSet* dataSet = DataSet();
  if (dataSet && dataSet->Modified()) {
    if (FAssignedFields.empty()) return true;
    // Grouping values filled in by InitNewRecord do not count as the user's work. If a new record
    // holds just the assigned Country it is unmodified; once the Name field is non-null too, it is
    // modified.
    for (TField* field : dataSet->Fields())
      if (field->FieldKind() == fkData && !FAssignedFields.count(field) && !field->IsNull()) return true;
    return false;
  }
  // An untouched dataset: only values of unbound fields can make the record modified.
  const int record = FEditingRecordIndex;
  if (record == mzNoRecord) return false;
  TmzCustomDataFieldList& fields = FController->Fields();
  for (int i = 0; i < fields.Count(); ++i) {
    auto* field = static_cast<TmzDBDataField*>(fields.Field(i));
    if (field->IsUnbound() || (!field->Field() && field->HasValueDef() && !field->IsInternal()))
      if (field->HasValueDef() && !FController->Storage().IsValueNull(record, field->ValueDef())) return true;
  }
  return false;
}

// Brings the dataset out of edit or insert state by posting or cancelling. A refused post throws,
// so code after a call to this can rely on the edit being settled.
void TmzDBDataProvider::CheckBrowseMode() {
  TDataSet* dataSet = DataSet();
  if (!dataSet || !dataSet->Active() || !IsEditState(dataSet->State())) return;
  // Makes the controls deliver their pending values, which reaches UpdateData here. Without it, a
  // value still in the editor would be missed by the next test and the edit cancelled.
  dataSet->UpdateRecord();
  if (IsDataSetModified()) {
    const bool disable = !DBDataController()->DataModeController().SmartRefresh() && !IsGridMode();
    if (disable) dataSet->DisableControls();
    // A posted edit keeps its record, so DataSetChanged may re-read that one alone. An insert adds
    // a record and passes -1, which rules the shortcut out. The index has to stay set until
    // EnableControls reports the change.
    const int posting = dataSet->State() == dsEdit ? FCurrentRecordIndex : -1;
    const TScopedValue<int> postingRecord(FPostingRecordIndex, posting);
    try {
      dataSet->Post();
    } catch (...) {
      // The refused post reported nothing; the edit stays as it was (before the controls hear of it).
      FPostingRecordIndex = postingRecord.Saved();
      if (disable) dataSet->EnableControls();
      throw;
    }
    if (disable) dataSet->EnableControls();
  } else {
    Cancel();
  }
}

void TmzDBDataProvider::Post(bool AForcePost) {
  if (!IsSyncMode()) {
    TmzCustomDataProvider::Post(AForcePost);
    return;
  }
  TmzCustomDataController* c = FController;
  TDataSet* dataSet = DataSet();
  // Either side being in an edit is enough: the controller may edit unbound values while the
  // dataset is still browsing.
  if (!IsEditing() && !IsEditState(dataSet->State())) return;
  // The handlers and the post can destroy the controller, and this provider with it. After each of
  // them the guard is asked before a member is touched.
  const TDestructionGuard guard(c);
  if (FChanging) {
    // Fetches the value still in the editor, so that it counts in the modified test below.
    c->UpdateEditingValue();
    if (!guard.Alive()) return;
  }
  // Remembered now, since the post ends the edit and OnAfterPost still has to know whether there
  // was something to save.
  const bool modified = IsDataSetModified();
  if (modified && c->OnBeforePost) {
    c->OnBeforePost(c);
    if (!guard.Alive()) return;
  }
  const bool smart = DBDataController()->DataModeController().SmartRefresh();
  auto post = [&] {
    CheckBrowseMode();
    if (!guard.Alive()) return;
    // Only unbound values were edited: the dataset had nothing to post.
    if (IsEditing() && !IsEditState(dataSet->State())) EndEditing();
  };
  if (smart)
    post();
  else
    DataUpdateLocked(*c, post);
  if (!guard.Alive()) return;
  if (modified && guard.Alive() && c->OnAfterPost) c->OnAfterPost(c);
}

void TmzDBDataProvider::Cancel(bool AFromCancelEditing) {
  if (!IsSyncMode()) {
    TmzCustomDataProvider::Cancel(AFromCancelEditing);
    return;
  }
  TmzCustomDataController* c = FController;
  const TDestructionGuard guard(c);
  if (IsEditing() && c->OnBeforeCancel) {
    c->OnBeforeCancel(c);
    if (!guard.Alive()) return;
  }
  if (DBDataController()->DataModeController().SmartRefresh()) TmzCustomDataProvider::Cancel(AFromCancelEditing);
  TDataSet* dataSet = DataSet();
  if (IsEditState(dataSet->State())) dataSet->Cancel();
  if (!guard.Alive()) return;
  // The dataset's cancel normally ends the controller's edit through EditingChanged. This covers
  // an edit of unbound values alone, where the dataset had nothing to cancel.
  if (IsEditing()) EndEditing();
  if (c->OnAfterCancel) c->OnAfterCancel(c);
}

void TmzDBDataProvider::Insert(bool AAppend) {
  if (!IsSyncMode()) {
    TmzCustomDataProvider::Insert(AAppend);
    return;
  }
  TDataSet* dataSet = DataSet();
  if (dataSet->State() == dsInsert) {
    // An insert already runs on the dataset: mirror it unless done.
    if (!Inserting()) StartOwnInsert();
    return;
  }
  // Brings pending control values into the dataset's record before Append or Insert leaves it.
  if (dataSet->State() != dsBrowse) dataSet->UpdateRecord();
  // The controller's own insert is not started here but by the dataset's change event, in
  // StartOwnInsert, which reads these two flags.
  const TScopedValue<bool> inserting(FInInsert, true), operation(FInsertOperation, !AAppend);
  if (AAppend)
    dataSet->Append();
  else
    dataSet->Insert();
}

void TmzDBDataProvider::StartOwnInsert() {
  TDataSet* dataSet = DataSet();
  // A dataset at its end suggests an append, but Insert on an empty dataset is at its end too. The
  // flags tell them apart: Insert(false) gives append = false even there, while an insert begun
  // elsewhere at the end counts as an append.
  const bool append = dataSet->Eof() && !(FInInsert && FInsertOperation);
  // Cleared before InitNewRecord fills it, so that fields assigned for an earlier record do not
  // affect the modified test.
  FAssignedFields.clear();
  TmzCustomDataProvider::Insert(append);
  InitNewRecord();
}

void TmzDBDataProvider::InitNewRecord() {
  if (!Inserting()) return;
  TmzCustomDataController* c = FController;
  TDataSet* dataSet = DataSet();
  // Grouping values go into the dataset's fields and count as assigned by the controller.
  TmzCustomDataControllerInfo& info = c->DataControllerInfo();
  if (info.IsGrouped() && c->Options().Contains(dcoAssignGroupingValues) && IsEditState(dataSet->State())) {
    const int record = EditingRecordIndex();
    for (const TmzSortingFieldEntry& entry : info.GroupingFieldList().Entries()) {
      TField* field = static_cast<TmzDBDataField*>(entry.Field)->Field();
      if (!field || !field->CanModify()) continue;
      // The value is read from the controller's new record and written to the dataset, so that
      // both hold the group the record belongs to.
      field->SetValue(c->ReadItemValue(record, entry.Field->Index()));
      FAssignedFields.insert(field);
    }
  }
  // Takes the dataset's values, including defaults and the grouping values just written, into the
  // controller's record.
  ReadEditingRecord();
}

void TmzDBDataProvider::DeleteRecords(const std::vector<int>& ARecordIndexes) {
  if (!IsSyncMode() || IsGridMode()) {
    TmzCustomDataProvider::DeleteRecords(ARecordIndexes);
    return;
  }
  TmzCustomDataController* c = FController;
  TDataSet* dataSet = DataSet();
  const TDestructionGuard guard(c);
  // Keeps LayoutChanged from refreshing everything in the middle of the deletions.
  FInDelete = true;
  dataSet->DisableControls();
  try {
    // Works from the back, so ARecordIndexes must be ascending: deleting a high index leaves the
    // lower ones valid. For {2, 5}, record 5 goes first; its successor moves up to index 5, and
    // MoveBy(-3) then reaches record 2.
    for (auto it = ARecordIndexes.rbegin(); it != ARecordIndexes.rend(); ++it) {
      const int record = *it;
      if (c->OnBeforeDelete) {
        c->OnBeforeDelete(c, record);
        if (!guard.Alive()) break;
      }
      // The controls are disabled: the scrolls are not reported, so the index follows by hand.
      if (record != FCurrentRecordIndex) {
        dataSet->MoveBy(record - FCurrentRecordIndex);
        FCurrentRecordIndex = record;
      }
      dataSet->Delete();
      // The storage follows at once so that the record to focus afterwards is shifted too.
      TmzCustomDataProvider::DeleteRecord(record);
      // After deleting the last record the dataset stands on the new last one. With 6 records and
      // index 5 deleted, 5 remain and the index becomes 4.
      FCurrentRecordIndex = std::min(FCurrentRecordIndex, dataSet->RecordCount() - 1);
      if (c->OnAfterDelete) {
        c->OnAfterDelete(c);
        if (!guard.Alive()) break;
      }
    }
    if (guard.Alive()) {
      // The dataset is placed on this record before the controls are enabled, so the reload finds
      // it as the position to restore.
      const int target = c->RecordToFocusAfterDelete();
      if (target >= 0 && target != FCurrentRecordIndex && FCurrentRecordIndex >= 0) {
        dataSet->MoveBy(target - FCurrentRecordIndex);
        FCurrentRecordIndex = target;
      }
    }
  } catch (...) {
    FInDelete = false;
    dataSet->EnableControls();
    throw;
  }
  // Cleared before EnableControls, because LayoutChanged would otherwise return early and the
  // reload would not happen.
  FInDelete = false;
  // Reports the change: the controller reloads.
  dataSet->EnableControls();
}

TVariant TmzDBDataProvider::GetEditingValue(int AItemIndex, bool AFromText) {
  auto* field = static_cast<TmzDBDataField*>(FController->GetItemField(AItemIndex));
  TField* dataSetField = field->Field();
  if (!IsSyncMode() || !dataSetField) return TmzCustomDataProvider::GetEditingValue(AItemIndex, AFromText);
  // A lookup field is edited through its key fields, so their values are returned rather than the
  // looked-up one.
  if (dataSetField->Lookup()) return DataSet()->FieldValues(dataSetField->KeyFields());
  if (AFromText) {
    // A null field gives Null instead of an empty text, unless a handler may have a text of its
    // own for null.
    if (dataSetField->IsNull() && !dataSetField->OnGetText) return TVariant::Null();
    return TVariant(dataSetField->Text());
  }
  return FieldValueToVariant(dataSetField);
}

void TmzDBDataProvider::SetEditingValue(int AItemIndex, const TVariant& AValue, bool AFromText) {
  auto* field = static_cast<TmzDBDataField*>(FController->GetItemField(AItemIndex));
  TField* dataSetField = field->Field();
  if (!IsSyncMode() || !dataSetField) {
    TmzCustomDataProvider::SetEditingValue(AItemIndex, AValue, AFromText);
    return;
  }
  // The order of the tests decides: a field with a set-text handler gets the value as text, even
  // if it is a lookup field or the value did not come from text.
  if (AFromText || dataSetField->OnSetText) {
    dataSetField->SetText(VarToStr(AValue));
  } else if (dataSetField->Lookup()) {
    DataSet()->SetFieldValues(dataSetField->KeyFields(), AValue);
  } else if (VarTypeOf(AValue) == varDouble && dynamic_cast<TDateTimeField*>(dataSetField)) {
    dataSetField->SetAsDateTime(AValue.AsDouble());
  } else {
    dataSetField->SetValue(AValue);
  }
  FModified = true;
  // The editor's value has now been delivered, so Post need not fetch it again.
  FChanging = false;
}

bool TmzDBDataProvider::CanChangeFocusedRecord(int ARecordIndex) {
  if (!IsSyncMode()) return TmzCustomDataProvider::CanChangeFocusedRecord(ARecordIndex);
  return LocateDataSetRecord(ARecordIndex);
}

// --- Synchronisation --------------------------------------------------------------------------

bool TmzDBDataProvider::LocateDataSetRecord(int ARecordIndex) {
  if (!IsSyncMode()) return true;
  TmzDBDataController* c = DBDataController();
  if (Inserting() && ARecordIndex == EditingRecordIndex()) return true;
  if (ARecordIndex < 0) {
    // The new item row's record lives only here.
    if (!Inserting()) CheckBrowseMode();
    return true;
  }
  TDataSet* dataSet = DataSet();
  bool result = true;
  // While the locate count is raised, DataSetScrolled leaves the focus alone and other providers
  // on the dataset follow without reloading.
  BeginLocate();
  try {
    if (c->IsKeyNavigation()) {
      const TVariant keys = c->GetRecordKeyValues(ARecordIndex);
      // Index and key values both agree, so the dataset is already there and a search is saved.
      if (ARecordIndex == FCurrentRecordIndex && CompareVariants(keys, c->GetDataSetKeyValues()) == 0) {
        CheckBrowseMode();
      } else {
        CheckBrowseMode();
        result = dataSet->Locate(c->KeyFieldNames(), keys);
        if (result) FCurrentRecordIndex = ARecordIndex;
      }
    } else {
      CheckBrowseMode();
      // Without keys the distance in records is used, from 4 to 9 a MoveBy(5). The reported scroll
      // then brings FCurrentRecordIndex along. The index is read after CheckBrowseMode, since a
      // post can change it.
      if (FCurrentRecordIndex >= 0) dataSet->MoveBy(ARecordIndex - FCurrentRecordIndex);
    }
  } catch (...) {
    EndLocate();
    throw;
  }
  EndLocate();
  return result;
}

void TmzDBDataProvider::SyncFocusWithDataSet() {
  TmzDBDataController* c = DBDataController();
  if (!IsSyncMode() || c->IsDestroying()) return;
  DataUpdateLocked(*c, [&] {
    // With key navigation, the record is looked up by the dataset's current key values instead of
    // trusting the counted index. If it is not found, the index stays as it was.
    if (c->IsKeyNavigation() && !Inserting() && FCurrentRecordIndex >= 0) {
      TmzDataControllerKeyLocateObject locate(c);
      std::vector<TmzCustomDataField*> keyFields;
      std::vector<TVariant> keyValues;
      TmzDBDataField* key = c->FKeyField;
      for (int i = 0; i < key->SubFieldCount(); ++i) {
        keyFields.push_back(key->SubField(i));
        keyValues.push_back(FieldValueToVariant(key->SubField(i)->Field()));
      }
      locate.SetKeys(keyFields, keyValues);
      const int found = locate.FindRecordIndex();
      if (found >= 0) FCurrentRecordIndex = found;
    }
    const int record = Inserting() ? EditingRecordIndex() : FCurrentRecordIndex;
    // A negative index is accepted just for the new item row. An index beyond the loaded records
    // is ignored, and the focus stays.
    if (record < 0 ? c->IsNewItemRecord(record) : record < c->RecordCount())
      c->DataControllerInfo().ResetFocusedRecord(record);
  });
}

void TmzDBDataProvider::ReadEditingRecord() {
  const int record = FEditingRecordIndex;
  if (record == mzNoRecord) return;
  TmzCustomDataController* c = FController;
  TmzDataStorage& storage = c->Storage();
  TmzCustomDataFieldList& fields = c->Fields();
  for (int i = 0; i < fields.Count(); ++i) {
    auto* field = static_cast<TmzDBDataField*>(fields.Field(i));
    TField* dataSetField = field->Field();
    TmzValueDef* def = field->ValueDef();
    // A reference field shares the column another field fills, and a field without a dataset field
    // has nothing to read, so its stored value is kept.
    if (field->ReferenceField() || !dataSetField || !def) continue;
    storage.StoreValue(record, def, FieldValueToVariant(dataSetField));
    if (def->HoldsText()) storage.StoreText(record, def, dataSetField->DisplayText());
  }
  // Only this record's values changed: its row is placed anew instead of rebuilding every row.
  c->DataControllerInfo().RecordValuesChanged(record);
}

// --- Link callbacks ---------------------------------------------------------------------------

void TmzDBDataProvider::ActiveChanged(bool AActive) {
  if (FDetaching) return;
  TmzDBDataController* c = DBDataController();
  if (c->IsDestroying()) return;
  const TScopedValue<bool> changing(FActiveChanging, true);
  if (AActive) {
    if (c->IsLoading()) {
      // The bindings are not ready during loading, so opening is noted for later.
      c->FLoadPending = true;
    } else {
      // Fields must be bound to the dataset before records are read through them.
      c->UpdateStructure();
      if (c->Active())
        c->Refresh();
      else
        c->SetActive(true);
    }
  } else {
    // A layout change noted before closing must not be carried out after the next opening.
    FLayoutPending = false;
    FCurrentRecordIndex = -1;
    TDataSet* dataSet = DataSet();
    // Default fields exist just while the dataset is open, so the bindings to them are dropped;
    // persistent fields stay bound.
    if (!dataSet || dataSet->DefaultFields()) c->ResetDataSetFields();
    c->SetActive(false);
  }
}

void TmzDBDataProvider::DataSetChanged() {
  if (FDetaching) return;
  TmzDBDataController* c = DBDataController();
  if (c->IsDestroying() || !FDataLink.Active()) return;
  if (FLayoutPending) {
    // Cleared first, because LayoutChanged can call back into this method and would otherwise be
    // called again without end.
    FLayoutPending = false;
    LayoutChanged();
    return;
  }
  // A load or another provider's locate moves the cursor without altering records, so following
  // the position is enough.
  if (OtherProviderBusy()) {
    DataSetScrolled(0);
    return;
  }
  TDataSet* dataSet = DataSet();
  if (IsGridMode()) {
    DataUpdateLocked(*c, [&] { c->Refresh(); });
    return;
  }
  switch (dataSet->State()) {
    case dsBrowse:
      // With SmartRefresh, or right after this provider posted the edit of the current record (no
      // record came or went), only the current record is read again.
      if ((c->DataModeController().SmartRefresh() ||
           (FPostingRecordIndex >= 0 && FPostingRecordIndex == FCurrentRecordIndex &&
            dataSet->RecordCount() == c->RecordCount())) &&
          FCurrentRecordIndex >= 0 && FCurrentRecordIndex < c->RecordCount()) {
        // Used up here, so that the next dataset change is not taken for the result of the same
        // post.
        FPostingRecordIndex = -1;
        // Only the current record is read again.
        TmzValueDefDBReader reader;
        c->Storage().FillRecord(FCurrentRecordIndex, reader);
        c->DataChanged(dcRecord, -1, FCurrentRecordIndex);
        SyncFocusWithDataSet();
      } else {
        c->DataChanged(dcTotal, -1, -1);
      }
      break;
    case dsInsert:
      // Reached both for this provider's own Insert and for one started elsewhere on the dataset.
      // The test keeps a repeated event from starting a second one.
      if (!Inserting()) StartOwnInsert();
      break;
    default:
      break;
  }
}

void TmzDBDataProvider::DataSetScrolled(int ADistance) {
  if (FDetaching) return;
  TmzDBDataController* c = DBDataController();
  if (c->IsDestroying()) return;
  if (IsGridMode()) {
    // In grid mode the storage holds just the link's window, so the index is the active position
    // in it. A distance other than 0 means the window itself moved and has to be loaded again.
    FCurrentRecordIndex = FDataLink.ActiveRecord();
    if (!IsLocked() && ADistance != 0) {
      c->Refresh();
      return;
    }
  } else {
    FCurrentRecordIndex += ADistance;
  }
  // A locate of this provider is a focus change on its way: it sets the focus itself.
  if (LocateCount() == 0) SyncFocusWithDataSet();
}

void TmzDBDataProvider::EditingChanged() {
  if (FDetaching) return;
  if (!IsSyncMode()) {
    // The dataset closed or stopped syncing while an edit was open.
    if (IsEditing() && !FDataLink.Editing()) EndEditing();
    return;
  }
  TDataSet* dataSet = DataSet();
  const TDataSetState state = dataSet->State();
  if (state == dsEdit) {
    if (!IsEditing()) {
      const TScopedValue<bool> beginning(FInBeginEditing, true);
      // Calls the base version, since the dataset is already editing; this class's Edit would ask
      // it again.
      TmzCustomDataProvider::Edit();
    }
  } else if (state == dsInsert) {
    // Grid mode follows the insert through the dataset change that comes next.
  } else if (IsEditing()) {
    EndEditing();
  }
}

void TmzDBDataProvider::LayoutChanged() {
  if (FDetaching) return;
  TmzDBDataController* c = DBDataController();
  TDataSet* dataSet = DataSet();
  if (c->IsDestroying() || !dataSet) return;
  // An insert, or a delete with SmartRefresh, is handled as a change of data, which avoids a full
  // refresh.
  if (dataSet->State() == dsInsert || (FInDelete && c->DataModeController().SmartRefresh())) {
    DataSetChanged();
    return;
  }
  if (FInDelete) return;
  c->FullRefresh();
}

void TmzDBDataProvider::RecordChanged(TField*) {
  if (FDetaching) return;
  // Skipped while an edit is starting or the editor is delivering its value; UpdateData makes up
  // for it with one read at its end.
  if (IsEditing() && !FInBeginEditing && !FInUpdateData) {
    ReadEditingRecord();
    DBDataController()->NotifyUpdateRecord();
  }
  FChanging = false;
}

void TmzDBDataProvider::UpdateData() {
  if (FDetaching) return;
  // Fetching the editor's value can lead back here, and the flag ends that recursion.
  if (FInUpdateData) return;
  {
    const TScopedValue<bool> updating(FInUpdateData, true);
    if (FChanging) FController->UpdateEditingValue();
  }
  // Called after the scope has ended: with FInUpdateData false again, RecordChanged does read the
  // record.
  RecordChanged(nullptr);
  FChanging = false;
}

void TmzDBDataProvider::FocusControl(TField*& AField) {
  TmzDBDataController* c = DBDataController();
  TmzCustomDataFieldList& fields = c->Fields();
  for (int i = 0; i < fields.Count(); ++i) {
    auto* field = static_cast<TmzDBDataField*>(fields.Field(i));
    if (field->IsInternal() || field->Field() != AField) continue;
    // Clearing the reference tells the caller that the focus has been dealt with. If the item
    // cannot take the focus, AField stays set.
    if (c->FocusItem(i)) AField = nullptr;
    return;
  }
}

void TmzDBDataProvider::DisabledStateChanged(bool AEnabled) {
  // Disabling just leaves a note. The first DataSetChanged afterwards turns it into a layout
  // change, since fields may have changed unreported in between.
  if (!AEnabled) FLayoutPending = true;
}

void TmzDBDataProvider::DataSetFieldFreed(TField* AField) {
  TmzCustomDataFieldList& fields = FController->Fields();
  for (int i = 0; i < fields.Count(); ++i) {
    auto* field = static_cast<TmzDBDataField*>(fields.Field(i));
    // Compares the field's own binding rather than Field(), which follows references. The loop
    // goes on after a match, as several fields can be bound to the same dataset field.
    if (field->FField == AField) field->FField = nullptr;
  }
}

void TmzDBDataProvider::WatchField(TField* AField) {
  // Asks the dataset field to announce its destruction to the watcher. A bound field that is not
  // watched would leave its binding dangling when freed.
  if (AField) FFieldWatcher->FreeNotification(AField);
}

// --- Reader -----------------------------------------------------------------------------------

namespace {
TField* DataSetFieldOf(TmzValueDef* ADef) {
  // Every column of this controller belongs to one of its dataset-bound fields.
  auto* field = static_cast<TmzDBDataField*>(ADef->LinkObject());
  return field ? field->Field() : nullptr;
}
}  // namespace

std::string TmzValueDefDBReader::ReaderText(TmzValueDef* ADef) {
  TField* field = DataSetFieldOf(ADef);
  return field ? field->DisplayText() : std::string();
}

TVariant TmzValueDefDBReader::ReaderValue(TmzValueDef* ADef) { return FieldValueToVariant(DataSetFieldOf(ADef)); }

// Columns without a dataset field are reported as skipped, since the dataset has no value for them
// and the controller keeps its own.
bool TmzValueDefDBReader::SkipsDef(TmzValueDef* ADef) { return DataSetFieldOf(ADef) == nullptr; }
