// The controller's records and items, its answers to the filter criteria, and the update and
// notification machinery: an update counts nested locks; the last EndUpdating lets the row
// information recalculate once and then delivers the pending notification bits in their fixed order,
// each as one object handed to UpdateControl. Data changes merge into one pending description until
// it is delivered.
#include "data/mzDataController.h"

#include <algorithm>

#include "data/mzDataControllerSearch.h"
#include "data/mzDataGroups.h"
#include "data/mzDataStorage.h"
#include "data/mzDataSummary.h"
#include "data/mzFilterCriteria.h"
#include "data/mzValueTypes.h"
#include "platform/base/ScopedValue.h"

// --- Construction -----------------------------------------------------------------------------

TmzCustomDataController::TmzCustomDataController(TComponent* AOwner) : FOwner(AOwner) {
  // Storage, groups and fields are built here directly. The parts that come from the Create
  // methods wait for AfterConstruction, because a constructor cannot reach a derived class's
  // override.
  FStorage = MakeObject<TmzDataStorage>();
  FGroups = std::make_unique<TmzDataControllerGroups>(this);
  FFields = std::make_unique<TmzCustomDataFieldList>(this);
  // Zero stands for "no new item record", since internal records have negative indexes. The
  // provider test is needed because this callback is installed before AfterConstruction creates
  // the provider.
  FStorage->OnInternalRecordsCleared = [this](TmzDataStorage*) {
    FNewItemRecordIndex = 0;
    if (FProvider) FProvider->InternalRecordsCleared();
  };
}

void TmzCustomDataController::AfterConstruction() {
  TPersistent::AfterConstruction();
  FFilter = CreateFilter();
  FSearch = CreateSearch();
  FSummary = CreateSummary();
  FProvider = CreateProvider();
  FInfo = CreateDataControllerInfo();
}

// The order of the resets matters. The row information, summary, filter and fields go before the
// storage, and the provider outlives the storage because the storage's callback calls it.
TmzCustomDataController::~TmzCustomDataController() {
  Destroying();
  ClearDestructionGuards();
  FInfo.reset();
  FSummary.reset();
  FFilter.reset();
  FFields.reset();
  FStorage.reset();
  FSearch.reset();
  FProvider.reset();
  FGroups.reset();
}

std::unique_ptr<TmzCustomDataProvider> TmzCustomDataController::CreateProvider() {
  return std::make_unique<TmzCustomDataProvider>(this);
}

std::unique_ptr<TmzCustomDataField> TmzCustomDataController::CreateField(TObject* AItem, bool AIsInternal) {
  return MakeObject<TmzCustomDataField>(FFields.get(), AItem, AIsInternal);
}

std::unique_ptr<TmzDataFilterCriteria> TmzCustomDataController::CreateFilter() {
  return MakeObject<TmzDataFilterCriteria>(this);
}

std::unique_ptr<TmzDataControllerSearch> TmzCustomDataController::CreateSearch() {
  return std::make_unique<TmzDataControllerSearch>(this);
}

std::unique_ptr<TmzDataSummary> TmzCustomDataController::CreateSummary() {
  return std::make_unique<TmzDataSummary>(this);
}

std::unique_ptr<TmzCustomDataControllerInfo> TmzCustomDataController::CreateDataControllerInfo() {
  return std::make_unique<TmzCustomDataControllerInfo>(this);
}

// A source of another type is left to the base class. For a controller, the copying runs inside
// one update, so the option, filter and summary changes are delivered together instead of one by
// one. OnFilterRecord goes through its setter because a new handler means filtering again.
void TmzCustomDataController::Assign(const TPersistent& ASource) {
  auto* source = dynamic_cast<const TmzCustomDataController*>(&ASource);
  if (!source) {
    TPersistent::Assign(ASource);
    return;
  }
  DataUpdateLocked(*this, [&] {
    SetOptions(source->FOptions);
    Filter().Assign(source->Filter());
    Summary().Assign(source->Summary());
    OnCompare = source->OnCompare;
    SetOnFilterRecord(source->FOnFilterRecord);
    OnDataChanged = source->OnDataChanged;
    OnRecordChanged = source->OnRecordChanged;
    OnGroupingChanged = source->OnGroupingChanged;
    OnSortingChanged = source->OnSortingChanged;
    OnBeforeInsert = source->OnBeforeInsert;
    OnAfterInsert = source->OnAfterInsert;
    OnBeforePost = source->OnBeforePost;
    OnAfterPost = source->OnAfterPost;
    OnBeforeCancel = source->OnBeforeCancel;
    OnAfterCancel = source->OnAfterCancel;
    OnAfterDelete = source->OnAfterDelete;
    OnBeforeDelete = source->OnBeforeDelete;
    OnNewRecord = source->OnNewRecord;
    OnDetailExpanding = source->OnDetailExpanding;
    OnDetailCollapsing = source->OnDetailCollapsing;
    OnDetailExpanded = source->OnDetailExpanded;
    OnDetailCollapsed = source->OnDetailCollapsed;
  });
}

bool TmzCustomDataController::IsLoading() const { return FOwner && FOwner->IsLoading(); }

// An owner being destroyed counts too, so filter changes, refreshes and data events stop before
// this object's own destructor starts.
bool TmzCustomDataController::IsDestroying() const {
  return TObject::IsDestroying() || (FOwner && FOwner->IsDestroying());
}

void TmzCustomDataController::SetActive(bool AValue) {
  if (FActive == AValue) return;
  FActive = AValue;
  Refresh();
}

void TmzCustomDataController::SetOptions(TmzDataControllerOptions AValue) {
  if (FOptions == AValue) return;
  FOptions = AValue;
  Refresh();
}

// Sends the events that DoDataChangedEvents held back during loading. However many were held, they
// come out as one total change without a record, so OnDataChanged and the listeners run but
// OnRecordChanged does not.
void TmzCustomDataController::Loaded() {
  if (!FDataEventsPostponed) return;
  FDataEventsPostponed = false;
  TmzDataChangedInfo info(dcTotal, -1, -1);
  DoDataChangedEvents(info);
}

// --- Records and items ------------------------------------------------------------------------

void TmzCustomDataController::CheckedRecordIndex(int ARecordIndex) const {
  if (ARecordIndex < 0 || ARecordIndex >= RecordCount())
    throw EmzInvalidDataControllerOperation(mzsRecordIndexError);
}

void TmzCustomDataController::CheckedItemIndex(int AItemIndex) const {
  if (AItemIndex < 0 || AItemIndex >= ItemCount()) throw EmzInvalidDataControllerOperation(mzsItemIndexError);
}

// With two internal records the lower bound is -1 - 2 = -3, so -1 and -2 qualify unless the index
// equals mzNoRecord. An index of -3 falls through to the ordinary check, which throws.
void TmzCustomDataController::CheckedEditingRecordIndex(int ARecordIndex) const {
  // Internal records the controller itself hands out (the new item row, the saved copy, a key
  // record) are accepted; anything else must be a real record.
  if (ARecordIndex < 0 && ARecordIndex > -1 - FStorage->InternalRecordCount() && ARecordIndex != mzNoRecord)
    return;
  CheckedRecordIndex(ARecordIndex);
}

int TmzCustomDataController::RecordCount() const {
  if (IsProviderMode()) return Provider().RecordCount();
  return FStorage->RecordCount();
}

// Ignored in grid mode, where the storage is just a window on the dataset. A negative count is
// treated as 0. TruncateRecordState has to run before the storage shrinks, because it compares the
// new count with the storage's old one.
void TmzCustomDataController::SetRecordCount(int AValue) {
  if (IsGridMode()) return;
  AValue = std::max(0, AValue);
  if (AValue == RecordCount()) return;
  DataUpdateLocked(*this, [&] {
    TruncateRecordState(AValue);
    Storage().SetRecordCount(AValue);
    DataControllerInfo().Change({dccRecords});
  });
}

// Drops references to records that are about to disappear. Shrinking from 10 records to 6 clears
// whatever points at 6 to 9: the edit, the anchors, the selection, the focus and the saved
// indexes. Growing leaves everything as it is.
void TmzCustomDataController::TruncateRecordState(int ACount) {
  TmzCustomDataControllerInfo& info = DataControllerInfo();
  if (ACount >= Storage().RecordCount()) return;
  TmzCustomDataProvider& provider = Provider();
  if (provider.IsEditing() && provider.EditingRecordIndex() >= ACount) provider.EndEditing();
  if (provider.PreviousAnchor() >= ACount) provider.SetPreviousAnchor(mzNoRecord);
  if (provider.NextAnchor() >= ACount) provider.SetNextAnchor(mzNoRecord);
  // The rows are rebuilt by the next recalculation.
  info.ResetRecordList();
  info.Selection().RemoveRecordsIf([ACount](int record) { return record >= ACount; });
  if (info.FocusedRecordIndex() >= ACount) info.ResetFocusedRecord(-1);
  // Tested before the loop below resets the index to -1; afterwards the change could no longer be
  // detected.
  if (FBookmarkRecordIndex >= ACount) FPending.Include(dcnBookmark);
  for (int* record : {&FBookmarkRecordIndex, &FRecordToFocusAfterDelete, &FSavedFocusedRecord})
    if (*record >= ACount) *record = -1;
}

// An item can have one field at most, so a second call for the same item throws. The field list
// owns the result.
TmzCustomDataField* TmzCustomDataController::CreateItemField(TObject* AItem) {
  if (FieldByItem(AItem)) throw EmzInvalidDataControllerOperation(mzsItemExistsError);
  TmzCustomDataField* field = FFields->Add(CreateField(AItem, false));
  Change({dcnStructure});
  return field;
}

// An item without a field is ignored. The index is read first and the field deleted last, because
// the row information, filter and summary still need one or the other to find what they must drop.
void TmzCustomDataController::DestroyItemField(TObject* AItem) {
  TmzCustomDataField* field = FieldByItem(AItem);
  if (!field) return;
  DataUpdateLocked(*this, [&] {
    int index = field->Index();
    DataControllerInfo().RemoveField(field);
    Filter().RemoveCriteriaBySubject(field);
    Summary().RemoveItem(index);
    if (FFindItemIndex == index) ClearFindCriteria();
    // Items behind the deleted one move down by one: deleting item 2 while searching in item 4
    // makes the find index 3. If the find item itself was deleted, the index is already -1 and
    // this test fails.
    if (FFindItemIndex > index) --FFindItemIndex;
    Search().ItemRemoved(index);
    FFields->Delete(field);
    DataControllerInfo().Change({dccView});
  });
}

// The old index must be valid, while the new one is clamped: with 5 items, 9 becomes 4. The stored
// item indexes are translated along with the move, so that the find criteria and a pending value
// change still refer to the same field.
void TmzCustomDataController::ChangeFieldIndex(int AItemIndex, int ANewIndex) {
  CheckedItemIndex(AItemIndex);
  ANewIndex = std::clamp(ANewIndex, 0, ItemCount() - 1);
  if (ANewIndex == AItemIndex) return;
  DataUpdateLocked(*this, [&] {
    FFields->Move(AItemIndex, ANewIndex);
    if (FFindItemIndex >= 0) FFindItemIndex = MovedIndex(FFindItemIndex, AItemIndex, ANewIndex);
    if (FPendingItemIndex >= 0) FPendingItemIndex = MovedIndex(FPendingItemIndex, AItemIndex, ANewIndex);
    Search().ItemMoved(AItemIndex, ANewIndex);
    Summary().MoveItem(AItemIndex, ANewIndex);
    DataControllerInfo().Change({dccView});
  });
}

// Throws on a bad index, unlike GetItem, which tests for a missing field and answers null.
TmzCustomDataField* TmzCustomDataController::GetItemField(int AItemIndex) const {
  CheckedItemIndex(AItemIndex);
  return FFields->Field(AItemIndex);
}

int TmzCustomDataController::GetItemIndex(const TObject* AItem) const {
  TmzCustomDataField* field = FFields->FieldByItem(AItem);
  return field ? field->Index() : -1;
}

TObject* TmzCustomDataController::GetItem(int AItemIndex) const {
  TmzCustomDataField* field = FFields->Field(AItemIndex);
  return field ? field->Item() : nullptr;
}

const TmzValueType* TmzCustomDataController::GetItemValueTypeClass(int AItemIndex) const {
  return GetItemField(AItemIndex)->ValueTypeClass();
}

// Common path for changes to a field's type or storage. An open edit is ended before AChange runs,
// so that no record is being edited while its field changes. Sorting and grouping are redone just
// when this field takes part in them.
void TmzCustomDataController::ChangeFieldData(int AItemIndex,
                                              const std::function<void(TmzCustomDataField&)>& AChange) {
  TmzCustomDataField* field = GetItemField(AItemIndex);
  DataUpdateLocked(*this, [&] {
    if (IsEditing()) Provider().EndEditing();
    AChange(*field);
    TmzDataControllerChanges changes{dccView};
    if (DataControllerInfo().SortingFieldList().IndexOf(field) >= 0) changes.Include(dccSorting);
    if (DataControllerInfo().GroupingFieldList().IndexOf(field) >= 0) changes.Include(dccGrouping);
    DataControllerInfo().Change(changes);
  });
}

// Reference fields and unchanged types are skipped. In provider mode the structure is updated as
// well, after the field has its new type.
void TmzCustomDataController::ChangeValueTypeClass(int AItemIndex, const TmzValueType* AValueType) {
  TmzCustomDataField* field = GetItemField(AItemIndex);
  if (field->ReferenceField() || field->ValueTypeClass() == AValueType) return;
  ChangeFieldData(AItemIndex, [&](TmzCustomDataField& f) { f.SetValueTypeClass(AValueType); });
  if (IsProviderMode()) UpdateStructure();
}

void TmzCustomDataController::ChangeTextStored(int AItemIndex, bool AValue) {
  TmzCustomDataField* field = GetItemField(AItemIndex);
  if (field->ReferenceField() || field->TextStored() == AValue) return;
  ChangeFieldData(AItemIndex, [&](TmzCustomDataField& f) { f.SetTextStored(AValue); });
}

// Provider mode answers from the provider for real records and non-internal fields. Internal
// fields and negative (internal) records fall through to the storage, where a field without a
// value definition reads as Null. In grid mode the provider answers without an index check here.
TVariant TmzCustomDataController::ReadItemValue(int ARecordIndex, int AItemIndex) {
  TmzCustomDataField* field = GetItemField(AItemIndex);
  if (IsProviderMode() && ARecordIndex >= 0 && !field->IsInternal()) {
    CheckedRecordIndex(ARecordIndex);
    return Provider().GetValue(ARecordIndex, field);
  }
  if (IsGridMode()) return Provider().GetValue(ARecordIndex, field);
  CheckedEditingRecordIndex(ARecordIndex);
  TmzValueDef* def = field->ValueDef();
  return def ? FStorage->RecordValue(ARecordIndex, def) : TVariant::Null();
}

// Takes the same routes as ReadItemValue, so text and value come from the same place; a field
// without a value definition gives an empty string.
std::string TmzCustomDataController::ReadItemText(int ARecordIndex, int AItemIndex) {
  TmzCustomDataField* field = GetItemField(AItemIndex);
  if (IsProviderMode() && ARecordIndex >= 0 && !field->IsInternal()) {
    CheckedRecordIndex(ARecordIndex);
    return Provider().GetDisplayText(ARecordIndex, field);
  }
  if (IsGridMode()) return Provider().GetDisplayText(ARecordIndex, field);
  CheckedEditingRecordIndex(ARecordIndex);
  TmzValueDef* def = field->ValueDef();
  return def ? FStorage->RecordText(ARecordIndex, def) : std::string();
}

// Does nothing in grid mode. Otherwise the value goes to the provider or the storage by the same
// rule as in ReadItemValue, and DataChanged then marks an open edit of this record as modified.
// DataChanged is called even if the field has no value definition to store into.
void TmzCustomDataController::WriteItemValue(int ARecordIndex, int AItemIndex, const TVariant& AValue) {
  TmzCustomDataField* field = GetItemField(AItemIndex);
  if (IsGridMode()) return;
  if (IsProviderMode() && ARecordIndex >= 0 && !field->IsInternal()) {
    CheckedRecordIndex(ARecordIndex);
    Provider().SetValue(ARecordIndex, field, AValue);
  } else {
    CheckedEditingRecordIndex(ARecordIndex);
    if (TmzValueDef* def = field->ValueDef()) FStorage->StoreValue(ARecordIndex, def, AValue);
  }
  DataChanged(dcValue, AItemIndex, ARecordIndex);
}

std::string TmzCustomDataController::GetDisplayText(int ARecordIndex, int AItemIndex) {
  return ReadItemText(ARecordIndex, AItemIndex);
}

// Translates a position in the filtered list to a record index, or -1 when the position is out of
// range.
int TmzCustomDataController::FilteredRecordIndex(int APosition) const {
  const std::vector<int>& list = DataControllerInfo().RecordList();
  if (APosition < 0 || APosition >= static_cast<int>(list.size())) return -1;
  return list[static_cast<size_t>(APosition)];
}

// --- Answers for the filter criteria ----------------------------------------------------------

TVariant TmzCustomDataController::GetFilterDataValue(int ARecordIndex, TmzCustomDataField* AField) {
  if (!AField) return TVariant::Null();
  return ReadItemValue(ARecordIndex, AField->Index());
}

TVariant TmzCustomDataController::GetFilterValue(int ARecordIndex, int AItemIndex) {
  return GetFilterDataValue(ARecordIndex, GetItemField(AItemIndex));
}

std::string TmzCustomDataController::GetFilterItemCaption(int) { return {}; }

std::string TmzCustomDataController::GetFilterItemFieldName(int AItemIndex) {
  return GetFilterItemCaption(AItemIndex);
}

bool TmzCustomDataController::GetFilterItemSortsByDisplayText(int AItemIndex) {
  TmzCustomDataField* field = GetItemField(AItemIndex);
  return ItemSortsByDisplayText(field->Item(), true) || (FOptions.Contains(dcoAnsiSort) && field->IsTextType());
}

// With no active dataset an open edit is posted. Whatever is still being edited afterwards is
// cancelled, so with an active dataset the edit is cancelled without a post. The keep-focus
// request is switched on just for the refiltering.
void TmzCustomDataController::FilterChanged() {
  if (IsLoading() || IsDestroying()) return;
  DataUpdateLocked(*this, [&] {
    DataControllerInfo().RequestKeepRowFocused(true);
    if (!IsDataSetActive() && IsEditing()) Provider().Post();
    if (IsEditing()) Provider().Cancel();
    DataControllerInfo().RefilterRecords();
    DataControllerInfo().RequestKeepRowFocused(false);
  });
}

void TmzCustomDataController::SetOnFilterRecord(TmzDataFilterRecordEvent AValue) {
  FOnFilterRecord = std::move(AValue);
  if (!IsDestroying()) DataControllerInfo().RefilterRecords();
}

bool TmzCustomDataController::FindCriteriaAccepts(int ARecordIndex) {
  return TextMatches(GetDisplayText(ARecordIndex, FFindItemIndex), FFindText, true);
}

// The answer is the record of the first matching row, or -1 when nothing matches. It is read after
// the update has ended, because ending the outermost update is what recalculates the rows.
int TmzCustomDataController::SetFindCriteria(int AItemIndex, const std::string& AText) {
  CheckedItemIndex(AItemIndex);
  DataUpdateLocked(*this, [&] {
    FFindItemIndex = AItemIndex;
    FFindText = AText;
    DataControllerInfo().RefilterRecords();
  });
  return RowCount() > 0 ? DataControllerInfo().RecordIndexOfRow(0) : -1;
}

void TmzCustomDataController::ClearFindCriteria() {
  // Remembered before the fields are cleared, so that clearing criteria that were not active does
  // not cause a needless refilter.
  bool wasActive = FindCriteriaActive();
  FFindItemIndex = -1;
  FFindText.clear();
  if (wasActive) DataControllerInfo().RefilterRecords();
}

// --- Updates and notifications ----------------------------------------------------------------

void TmzCustomDataController::BeginUpdating() {
  // DoBeginUpdate runs for the outermost lock alone, while the row information counts the nested
  // locks itself. Each call must be paired with EndUpdating.
  if (FLockCount++ == 0) DoBeginUpdate();
  DataControllerInfo().BeginUpdate();
}

void TmzCustomDataController::EndUpdating() {
  try {
    // The row information ends its update while FLockCount is still held. Notifications raised by
    // the recalculation therefore collect in FPending and go out together below, instead of in the
    // middle of the recalculation.
    DataControllerInfo().EndUpdate();
  } catch (...) {
    // The count is brought back into balance even on failure, but nothing is delivered: the
    // pending bits wait for the next delivery.
    if (--FLockCount == 0) DoEndUpdate();
    throw;
  }
  if (--FLockCount == 0) {
    DoEndUpdate();
    DeliverNotifications();
  }
}

// Outside an update the bits are delivered at once; inside one they are merged, so repeating a bit
// costs nothing.
void TmzCustomDataController::Change(TmzDataControllerNotifications ANotifications) {
  FPending += ANotifications;
  if (FLockCount == 0) DeliverNotifications();
}

void TmzCustomDataController::SendNotification(TmzUpdateControlInfo& AInfo) {
  const TScopedValue<bool> delivering(FDelivering, true);
  UpdateControl(AInfo);
}

void TmzCustomDataController::UpdateControl(TmzUpdateControlInfo& AInfo) {
  CallEvent(OnUpdateControl, this, AInfo);
}

void TmzCustomDataController::DeliverNotifications() {
  if (FLockCount > 0 || FPending.Empty() || TObject::IsDestroying()) return;
  TmzDataControllerNotifications p = FPending;
  // Emptied before the first handler runs. A change made by a handler then starts a new set
  // instead of being lost or sent twice.
  FPending = {};
  // A handler may destroy this controller, so after a handler returns the guard is asked before
  // another member is touched.
  const TDestructionGuard guard(this);
  // Data, layout and record updates exclude each other, with the widest first: a data change makes
  // the separate layout and record notifications unnecessary.
  if (p.Contains(dcnData)) {
    TmzDataChangeKind kind = FPendingKind;
    int item = FPendingItemIndex, record = FPendingRecordIndex;
    // Incomplete descriptions are widened. A value change of record 5 without an item becomes a
    // record change of 5; a record change with index -1 that is not the new item record becomes a
    // total change, which names neither item nor record.
    if (kind == dcValue && item < 0) kind = dcRecord;
    if ((kind == dcValue || kind == dcRecord) && record < 0 && !IsNewItemRecord(record)) kind = dcTotal;
    if (kind == dcTotal) item = record = -1;
    // The pending description is reset before sending, so that a DataChanged call from a handler
    // starts a fresh one instead of merging with the change being delivered.
    FPendingKind = dcTotal;
    FPendingItemIndex = FPendingRecordIndex = -1;
    FDataChangeRecorded = false;
    TmzDataChangedInfo info(kind, item, record);
    SendNotification(info);
    if (!guard.Alive()) return;
    DoDataChangedEvents(info);
    if (!guard.Alive()) return;
  } else if (p.Contains(dcnLayout) || p.Contains(dcnStructure) || p.Contains(dcnSummary)) {
    TmzLayoutChangedInfo info;
    SendNotification(info);
    if (!guard.Alive()) return;
  } else if (p.Contains(dcnUpdateRecord)) {
    TmzUpdateRecordInfo info(FocusedRecordIndex());
    SendNotification(info);
    if (!guard.Alive()) return;
    Search().StopSearch();
  }
  if (p.Contains(dcnFocus)) {
    const TmzDataFocusingInfo& prev = DataControllerInfo().PrevFocusingInfo();
    const TmzDataFocusingInfo& cur = DataControllerInfo().FocusingInfo();
    // The row numbers are copied because prev is a reference, and SyncPrevFocusingInfo below
    // brings the previous state up to date.
    int prevRow = prev.RowIndex, curRow = cur.RowIndex;
    bool nirChanged = prev.PrevNewItemRowFocused != FNewItemRowFocused;
    // If the new item row had the focus and its record exists, that record's negative index is
    // reported as the previous one.
    int prevRecord =
        prev.PrevNewItemRowFocused && FNewItemRecordIndex < 0 ? FNewItemRecordIndex : prev.RecordIndex;
    int curRecord = FocusedRecordIndex();
    // Synchronised before the handlers run, so that a focus change made by a handler is compared
    // with the present state and this one is not reported again.
    DataControllerInfo().SyncPrevFocusingInfo();
    if (prevRow != curRow) {
      TmzFocusedRowChangedInfo info(prevRow, curRow);
      SendNotification(info);
      if (!guard.Alive()) return;
    }
    // The new item row's index is negative and would fail the first two tests, so entering or
    // leaving that row is tested separately.
    if (prevRecord >= 0 || curRecord >= 0 || nirChanged) {
      Search().StopSearch();
      TmzFocusedRecordChangedInfo info;
      info.PrevFocusedRecordIndex = prevRecord;
      info.FocusedRecordIndex = curRecord;
      info.PrevFocusedRowIndex = prevRow;
      info.FocusedRowIndex = curRow;
      info.NewItemRowFocusingChanged = nirChanged;
      SendNotification(info);
      if (!guard.Alive()) return;
    }
  }
  if (p.Contains(dcnSelection)) {
    TmzSelectionChangedInfo info;
    int count = SelectedRowCount();
    int row = count == 1 ? SelectedRowIndex(0) : -1;
    // Rows are named just when at most one was and is selected. Going from row 3 to row 7 lists 3
    // and 7; row 3 staying selected lists 3 once; going from none to row 7 lists 7. If several
    // rows were or are selected, the list stays empty.
    if (FReportedSelectedCount <= 1 && count <= 1) {
      if (FReportedSelectedCount == 1) info.RowIndexes.push_back(FReportedSelectedRow);
      if (count == 1 && !(FReportedSelectedCount == 1 && row == FReportedSelectedRow))
        info.RowIndexes.push_back(row);
    }
    FReportedSelectedCount = count;
    FReportedSelectedRow = row;
    SendNotification(info);
    if (!guard.Alive()) return;
  }
  if (p.Contains(dcnSearch)) {
    TmzSearchChangedInfo info;
    SendNotification(info);
    if (!guard.Alive()) return;
  }
  if (p.Contains(dcnBookmark)) {
    TmzBookmarkChangedInfo info;
    SendNotification(info);
    if (!guard.Alive()) return;
  }
  if (p.Contains(dcnGrouping) && !IsLoading() && OnGroupingChanged) {
    OnGroupingChanged(this);
    if (!guard.Alive()) return;
  }
  if (p.Contains(dcnSorting) && !IsLoading() && OnSortingChanged && !FInSortingChanged) {
    // Keeps a handler that changes the sorting from being called again from within itself. The
    // flag is reset by hand because the handler may destroy the controller, and then the member
    // must not be written.
    FInSortingChanged = true;
    try {
      OnSortingChanged(this);
    } catch (...) {
      if (guard.Alive()) FInSortingChanged = false;
      throw;
    }
    if (!guard.Alive()) return;
    FInSortingChanged = false;
  }
  if (p.Contains(dcnMaster)) NotifyMaster();
}

void TmzCustomDataController::DoDataChangedEvents(const TmzDataChangedInfo& AInfo) {
  if (IsDestroying()) return;
  // Without a receiver nothing is postponed either, so Loaded has nothing to send.
  if (!OnDataChanged && !OnRecordChanged && FDataChangedListeners.empty()) return;
  if (IsLoading()) {
    FDataEventsPostponed = true;
    return;
  }
  const TDestructionGuard guard(this);
  // Compared with -1 rather than tested for being negative, so that changes of internal records
  // such as the new item record are reported too.
  if ((AInfo.Kind == dcValue || AInfo.Kind == dcRecord) && AInfo.RecordIndex != -1 && OnRecordChanged) {
    OnRecordChanged(this, AInfo.RecordIndex, AInfo.ItemIndex);
    if (!guard.Alive()) return;
  }
  if (OnDataChanged) {
    OnDataChanged(this);
    if (!guard.Alive()) return;
  }
  // In grid mode the listeners are not told while the provider counts a locate in progress; the
  // two events above have already run.
  if (IsGridMode() && Provider().LocateCount() > 0) return;
  // A copy: a listener may unregister itself.
  auto listeners = FDataChangedListeners;
  for (auto& [listener, event] : listeners) {
    if (event) event(this);
    if (!guard.Alive()) return;
  }
}

void TmzCustomDataController::AddDataChangedListener(TObject* AListener, TNotifyEvent AEvent) {
  // Registering again replaces the earlier event, so a listener has one entry at most and is
  // called once per change.
  RemoveDataChangedListener(AListener);
  FDataChangedListeners.emplace_back(AListener, std::move(AEvent));
}

void TmzCustomDataController::RemoveDataChangedListener(TObject* AListener) {
  std::erase_if(FDataChangedListeners, [&](const auto& entry) { return entry.first == AListener; });
}

void TmzCustomDataController::DataChanged(TmzDataChangeKind AKind, int AItemIndex, int ARecordIndex) {
  // Merging keeps the widest change: a structural kind (record added or deleted, everything) is
  // never narrowed by a later value change.
  if (!FDataChangeRecorded) {
    // The first change since the last delivery is taken as it is; later ones go through the
    // merging below.
    FPendingKind = AKind;
    FPendingItemIndex = AItemIndex;
    FPendingRecordIndex = ARecordIndex;
    FDataChangeRecorded = true;
  } else if (FPendingKind == dcTotal || AKind == dcTotal || FPendingRecordIndex != ARecordIndex) {
    // Two different records cannot be described by one index. A change of record 4 followed by one
    // of record 5 therefore becomes a total change.
    FPendingKind = dcTotal;
    FPendingItemIndex = FPendingRecordIndex = -1;
  } else if (AKind == dcNewRecord || AKind == dcDeleteRecord || FPendingKind == dcNewRecord ||
             FPendingKind == dcDeleteRecord) {
    if (FPendingKind == AKind || AKind == dcValue || AKind == dcRecord) {
      // keeps the structural kind
    } else if (FPendingKind == dcValue || FPendingKind == dcRecord) {
      // A record whose value changed and which is then deleted is reported as deleted.
      FPendingKind = AKind;
    } else {
      // Adding and deleting under the same index do not combine into either kind, so the
      // description becomes a total change.
      FPendingKind = dcTotal;
      FPendingRecordIndex = -1;
    }
    FPendingItemIndex = -1;
  } else if (AKind == dcValue && FPendingKind == dcValue && AItemIndex == FPendingItemIndex) {
    // the same value again
  } else {
    // Changes of different items in one record widen to that record: item 1 and then item 2 of
    // record 4 give a record change of 4 without an item.
    FPendingKind = dcRecord;
    FPendingItemIndex = -1;
  }
  if (AKind == dcTotal) {
    // What is recalculated depends on this call's own kind, not on the merged one. A total change
    // reloads, an added or deleted record rebuilds the rows and the focus, and a value change
    // passes just its record on.
    Refresh();
  } else if (AKind == dcNewRecord || AKind == dcDeleteRecord) {
    DataControllerInfo().Change({dccRecords, dccFocusedRecord});
  } else {
    if (IsEditing() && ARecordIndex == Provider().EditingRecordIndex()) Provider().SetModified(true);
    DataControllerInfo().RecordValuesChanged(ARecordIndex);
  }
  if (IsDetailMode()) Change({dcnMaster});
}

// --- Refresh and loading ----------------------------------------------------------------------

void TmzCustomDataController::Refresh() {
  // While locked, any number of requests is remembered as one, which EndRefreshLock carries out
  // when the last lock goes.
  if (FRefreshLockCount > 0) {
    FRefreshRequested = true;
    return;
  }
  DoRefresh();
}

void TmzCustomDataController::EndRefreshLock() {
  if (--FRefreshLockCount == 0 && FRefreshRequested) {
    FRefreshRequested = false;
    DoRefresh();
  }
}

void TmzCustomDataController::DoRefresh() {
  // A refresh requested while one is running is dropped, which keeps the loading from starting
  // itself again.
  if (FInRefresh || IsDestroying()) return;
  const TScopedValue<bool> refreshing(FInRefresh, true);
  DataUpdateLocked(*this, [&] {
    // A changed structure is taken over before the records are loaded, so that loading meets the
    // new fields. This step is left out during an edit.
    if (!IsEditing() && IsProviderMode() && Provider().CustomDataSource()->StructureChanged()) UpdateStructure();
    LoadData();
    DataControllerInfo().Change({dccRecords});
  });
}

void TmzCustomDataController::LoadData() {
  DataUpdateLocked(*this, [&] {
    // Marked first: rows and view follow whatever was loaded, also when loading breaks off.
    DataControllerInfo().Change({dccRecords});
    FPending.Include(dcnData);
    bool active = Provider().IsActive() && FActive;
    // An inactive controller is emptied too, unless it keeps its storage. While the provider holds
    // data changes, the open edit is not ended, and the storage is told of that lock.
    if (active || !KeepsStorageWhenInactive()) {
      if (IsEditing() && !Provider().DataChangedLocked()) Provider().EndEditing();
      FStorage->ResetStorage(Provider().DataChangedLocked());
      DataControllerInfo().ResetRecordList();
    }
    if (active && !IsDetailMode()) {
      if (IsGridMode()) {
        Provider().LoadGridModeBuffer();
      } else {
        Provider().Freeze();
        try {
          // Called before First moves the source, so that the provider can save its position while
          // it is still unchanged.
          Provider().LoadingStarted();
          Provider().First();
          if (IsProviderMode()) {
            Provider().CustomDataSource()->LoadRecords();
          } else if (std::unique_ptr<TmzValueDefReader> reader = Provider().CreateReader()) {
            FStorage->StartLoading();
            // One reader serves the whole walk, since it reads whatever record the source is on.
            // LoadedRecord must therefore come before Next, while the new storage record and the
            // source's current record still correspond.
            while (!Provider().IsEOF()) {
              int record = FStorage->AddRecord();
              FStorage->FillRecord(record, *reader);
              LoadedRecord(record);
              Provider().Next();
            }
            FStorage->FinishLoading();
          }
          Provider().LoadingFinished();
        } catch (...) {
          // Unfreeze runs on failure as well as on success, or the provider would stay frozen.
          // LoadingFinished is reached just when loading succeeded, and while the provider is
          // still frozen.
          Provider().Unfreeze();
          throw;
        }
        Provider().Unfreeze();
      }
    }
    // Counted after loading, because the source may have shrunk: with 9 records left, selected
    // records from 9 upwards are dropped, and so are a focus or bookmark there.
    int count = RecordCount();
    DataControllerInfo().Selection().RemoveRecordsIf([count](int record) { return record >= count; });
    if (DataControllerInfo().FocusedRecordIndex() >= count) DataControllerInfo().ResetFocusedRecord(-1);
    if (FBookmarkRecordIndex >= count) {
      FBookmarkRecordIndex = -1;
      FPending.Include(dcnBookmark);
    }
  });
}

void TmzCustomDataController::BeginFullUpdate() {
  BeginUpdating();
  // Focus and selection are saved by the outermost call alone. They are kept as record indexes,
  // because row positions may change during the update.
  if (FFullUpdateCount++ == 0) {
    FSavedFocusedRecord = DataControllerInfo().FocusedRecordIndex();
    FSavedSelectedRecords.clear();
    for (int i = 0; i < SelectedRowCount(); ++i) FSavedSelectedRecords.push_back(SelectedRecordIndex(i));
  }
}

void TmzCustomDataController::EndFullUpdate() {
  // Nested calls just count down; the restore belongs to the call that brings the count to zero.
  bool last = --FFullUpdateCount == 0;
  // The update BeginFullUpdate opened is already held: it ends after the restore, whatever happens.
  UpdateLocked(
      *this,
      [&] {
        if (!last) return;
        // Rows are recomputed first so that the saved records can be found again.
        DataControllerInfo().Recalculate();
        int count = RecordCount();
        // TruncateRecordState may have set the saved index to -1 meanwhile. A record that has no
        // row any more leaves the focus where the recalculation put it.
        if (FSavedFocusedRecord >= 0 && FSavedFocusedRecord < count) {
          int row = RowIndexOfRecord(FSavedFocusedRecord, true);
          if (row >= 0) DataControllerInfo().SetFocusedRow(row);
        }
        if (FMultipleSelection) {
          // Cleared first, so that the selection is rebuilt from the saved records alone. Saved
          // records that are beyond the new count or have no row are skipped.
          DataControllerInfo().Selection().Clear();
          for (int record : FSavedSelectedRecords) {
            int row = record < count ? RowIndexOfRecord(record, false) : -1;
            if (row >= 0) ChangeRowSelection(row, true);
          }
        }
      },
      &TmzCustomDataController::UpdateAlreadyHeld, &TmzCustomDataController::EndUpdating);
}

// --- The unbound controller -------------------------------------------------------------------

TmzDataController::TmzDataController(TComponent* AOwner) : TmzCustomDataController(AOwner) {
  // Active from the start; there is nothing to load yet.
  FActive = true;
}
