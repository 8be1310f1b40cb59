#pragma once
// The data controller: the model behind every grid view. It keeps the records' values (in its
// storage, or through a provider), one field per item of the view, and computes the rows the view
// shows (filter, sort, groups). It keeps the focused row and the selection, runs the editing
// protocol, and tells the view what changed through one callback, OnUpdateControl.
//
// Flow: an operation opens an update (BeginUpdating), changes data or state, marks change bits in
// the row information and pending notification bits here, and closes the update. The last
// EndUpdating recalculates the rows once and then delivers the pending notifications in a fixed
// order (data or layout, focus, selection, search, bookmark, grouping, sorting).
//
// Record index: position in the storage (negative: internal records such as the new item row's).
// Row index: position among the filtered, sorted (and grouped) rows. Item index: field index.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/mzDataControllerInfo.h"
#include "data/mzDataControllerTypes.h"
#include "data/mzDataField.h"
#include "data/mzDataNotifications.h"
#include "data/mzDataProvider.h"
#include "platform/base/Component.h"
#include "platform/base/Object.h"
#include "platform/base/UpdateLock.h"
#include "platform/base/Variant.h"

class TStream;
class TmzDataStorage;
class TmzValueType;
class TmzDataFilterCriteria;
class TmzDataControllerSearch;
class TmzDataSummary;
class TmzDataControllerGroups;
class TmzCustomDataController;

using TmzDataControllerCompareEvent = TEvent<int /*ARecordIndex1*/, int /*ARecordIndex2*/, int /*AItemIndex*/,
                                             const TVariant& /*V1*/, const TVariant& /*V2*/, int& /*Compare*/>;
using TmzDataFilterRecordEvent = TEvent<int /*ARecordIndex*/, bool& /*Accept*/>;
using TmzDataRecordChangedEvent = TEvent<int /*ARecordIndex*/, int /*AItemIndex*/>;
using TmzDataControllerNotifyEvent = TNotifyEvent;
using TmzDataDetailExpandedEvent = TEvent<int /*ARecordIndex*/>;
using TmzDataDetailExpandingEvent = TEvent<int /*ARecordIndex*/, bool& /*AAllow*/>;
using TmzUpdateControlEvent = TEvent<TmzUpdateControlInfo& /*AInfo*/>;

class TmzCustomDataController : public TPersistent {
public:
  // AOwner is the owning component (the view); may be null.
  explicit TmzCustomDataController(TComponent* AOwner);
  ~TmzCustomDataController() override;
  // Copies options, filter, summary and event handlers from another controller; the view's
  // OnUpdateControl stays (a copy reports to its own view, never to the source's).
  void Assign(const TPersistent& ASource) override;

  TComponent* Owner() const { return FOwner; }
  // Creates the parts chosen by the class hooks (filter, search, summary, provider, row
  // information), so that a descendant's factories answer. MakeObject and TComponent::Create run it.
  void AfterConstruction() override;
  // The hooked parts exist once AfterConstruction ran.
  TmzDataStorage& Storage() const { return *FStorage; }
  bool HasStorage() const { return FStorage != nullptr; }
  TmzCustomDataFieldList& Fields() const { return *FFields; }
  TmzCustomDataProvider& Provider() const { return *FProvider; }
  TmzCustomDataControllerInfo& DataControllerInfo() const { return *FInfo; }
  TmzDataFilterCriteria& Filter() const { return *FFilter; }
  TmzDataControllerSearch& Search() const { return *FSearch; }
  TmzDataSummary& Summary() const { return *FSummary; }
  TmzDataControllerGroups& Groups() const { return *FGroups; }

  bool Active() const { return FActive; }
  void SetActive(bool AValue);
  TmzDataControllerOptions Options() const { return FOptions; }
  void SetOptions(TmzDataControllerOptions AValue);
  // The owner is being read from its stored form / being destroyed.
  virtual bool IsLoading() const;
  bool IsDestroying() const;
  bool IsGridMode() const { return Provider().IsGridMode(); }
  bool IsProviderMode() const { return Provider().IsProviderMode(); }
  bool IsSyncMode() const { return Provider().IsSyncMode(); }
  // Runs the data-change events postponed while the owner was loading.
  virtual void Loaded();

  // --- Records and items
  int RecordCount() const;
  // Clamped below at 0; appends or removes records at the end; ignored in grid mode.
  void SetRecordCount(int AValue);
  int ItemCount() const { return Fields().Count(); }
  // Raises "Item already exists" when AItem already has a field.
  TmzCustomDataField* CreateItemField(TObject* AItem);
  void DestroyItemField(TObject* AItem);
  // Moves the field of item AItemIndex to ANewIndex (clamped to the items; "ItemIndex out of range"
  // for a bad AItemIndex). Item indexes follow the new order everywhere (the find criteria, the
  // incremental search, summary items, a pending data change); values, sorting and filter criteria
  // stay with their field. Reported as a layout change.
  void ChangeFieldIndex(int AItemIndex, int ANewIndex);
  // Raises "ItemIndex out of range".
  TmzCustomDataField* GetItemField(int AItemIndex) const;
  TmzCustomDataField* FieldByItem(const TObject* AItem) const { return Fields().FieldByItem(AItem); }
  // Item index of an item (-1 when it has no field) and the item of an index (null outside).
  virtual int GetItemIndex(const TObject* AItem) const;
  virtual TObject* GetItem(int AItemIndex) const;
  const TmzValueType* GetItemValueTypeClass(int AItemIndex) const;
  void ChangeValueTypeClass(int AItemIndex, const TmzValueType* AValueType);
  void ChangeTextStored(int AItemIndex, bool AValue);
  TVariant ReadItemValue(int ARecordIndex, int AItemIndex);
  std::string ReadItemText(int ARecordIndex, int AItemIndex);
  void WriteItemValue(int ARecordIndex, int AItemIndex, const TVariant& AValue);
  TVariant GetValue(int ARecordIndex, int AItemIndex) { return ReadItemValue(ARecordIndex, AItemIndex); }
  void SetValue(int ARecordIndex, int AItemIndex, const TVariant& AValue) {
    WriteItemValue(ARecordIndex, AItemIndex, AValue);
  }
  // The text a view shows for a record and item (base: ReadItemText; the grid asks the item).
  virtual std::string GetDisplayText(int ARecordIndex, int AItemIndex);
  int FilteredRecordCount() const { return DataControllerInfo().RecordListCount(); }
  int FilteredRecordIndex(int APosition) const;
  int FilteredIndexOfRecord(int ARecordIndex) const { return DataControllerInfo().PositionOfRecord(ARecordIndex); }

  // --- Answers the filter criteria ask
  // The value a filter tests (base: the record's value of the field).
  virtual TVariant GetFilterDataValue(int ARecordIndex, TmzCustomDataField* AField);
  // Whether GetFilterDataValue answers exactly the stored value outside provider and grid mode, so
  // that filtering may read the storage's columns directly. False here; a class that overrides
  // GetFilterDataValue (or reads values from elsewhere) must answer false.
  virtual bool FilterValuesFromStorage() const { return false; }
  TVariant GetFilterValue(int ARecordIndex, int AItemIndex);
  virtual std::string GetFilterItemCaption(int AItemIndex);
  virtual std::string GetFilterItemFieldName(int AItemIndex);
  // Whether the filter value list of the item sorts by display text.
  bool GetFilterItemSortsByDisplayText(int AItemIndex);
  // The filter criteria changed: keeps the focused row, cancels an open edit, refilters.
  virtual void FilterChanged();
  // Whether the data source is an active dataset (the dataset controller filters there).
  virtual bool IsDataSetActive() const { return false; }

  // --- Rows and focus
  int RowCount() const { return DataControllerInfo().RowCount(); }
  TmzRowInfo GetRowInfo(int ARowIndex) const { return DataControllerInfo().GetRowInfo(ARowIndex); }
  int RowIndexOfRecord(int ARecordIndex, bool AMakeVisible = true) {
    return DataControllerInfo().RowIndexOfRecord(ARecordIndex, AMakeVisible);
  }
  int FocusedRowIndex() const { return DataControllerInfo().FocusedRowIndex(); }
  void SetFocusedRowIndex(int AValue) { ChangeFocusedRowIndex(AValue); }
  // The focused row's record, the new item row's record while it has focus, -1 when none.
  int FocusedRecordIndex() const;
  void SetFocusedRecordIndex(int AValue) { ChangeFocusedRecordIndex(AValue); }
  bool ChangeFocusedRowIndex(int ARowIndex);
  bool ChangeFocusedRecordIndex(int ARecordIndex);
  void GotoFirst();
  void GotoLast();
  void GotoNext();
  void GotoPrev();
  void MoveBy(int ADistance);
  // In grid mode: the cursor's start and end flags.
  bool IsAtFirst() const;
  bool IsAtLast() const;
  // Grid mode: the rows are a buffer on the provider's records. Scroll moves the buffer by
  // ADistance records (as far as they go) and answers how far it moved; the buffer's first record
  // is record GridModeBufferStart of GridModeRecordCount (a guess that costs no count until the dataset
  // has counted its records). Outside grid mode: no move, 0, RowCount.
  int Scroll(int ADistance);
  int GridModeBufferStart() const;
  int GridModeRecordCount() const;
  // The record focused after the next delete (-1 when none chosen).
  int RecordToFocusAfterDelete() const { return FRecordToFocusAfterDelete; }

  // --- New item row
  bool UseNewItemRow() const { return FUseNewItemRow; }
  void SetUseNewItemRow(bool AValue);
  bool NewItemRowFocused() const { return FNewItemRowFocused; }
  void SetNewItemRowFocused(bool AValue);
  // The internal record of the new item row, created on first use (0 without the new item row).
  int NewItemRecordIndex();
  bool IsNewItemRecord(int ARecordIndex) const { return ARecordIndex < 0 && ARecordIndex == FNewItemRecordIndex; }

  // --- Sorting
  void SetItemSortOrder(int AItemIndex, TmzDataSortOrder AOrder);
  void ChangeSortIndex(int AItemIndex, int AIndex);
  void ClearSorting(bool AKeepGrouped);
  TmzDataSortOrder ItemSortOrder(int AItemIndex) const;
  int ItemSortIndex(int AItemIndex) const;
  int SortingItemCount() const;
  int SortingItemIndex(int AIndex) const;
  // Grouping: an item gets a place in the grouping list (-1 removes it).
  void ChangeItemGroupIndex(int AItemIndex, int AGroupIndex);
  int ItemGroupIndex(int AItemIndex) const;
  void ClearGrouping();

  // --- Editing
  TmzDataControllerEditState EditState() const;
  TmzDataControllerEditOperations EditOperations() const;
  bool IsEditing() const { return Provider().IsEditing(); }
  // The editing record, else the focused record (mzNoRecord when nothing is focused).
  int EditingRecordIndex();
  void BeginEditing();
  bool StartItemEdit(int AItemIndex);
  bool StoreEditingValue(int AItemIndex, const TVariant& AValue, bool AFromText = false);
  TVariant EditingValue(int AItemIndex, bool AFromText = false);
  void PostEditing();
  void CancelEditing();
  void AppendNewRecord();
  void InsertNewRecord();
  void DeleteFocusedRecord();
  void DeleteSelectedRecords();
  // Deletes the given records (any order, duplicates ignored).
  void DeleteRecords(std::vector<int> ARecordIndexes, bool AFromSelection = false);

  // --- Selection
  bool MultipleSelection() const { return FMultipleSelection; }
  void SetMultipleSelection(bool AValue);
  bool FocusedRowSelected() const { return FFocusedRowSelected; }
  void SetFocusedRowSelected(bool AValue);
  void ChangeRowSelection(int ARowIndex, bool ASelect);
  void DeselectAll();
  void SelectAllRows();
  void SelectFromAnchor(int ARowIndex, bool AKeepOthers);
  int SelectionAnchorRowIndex() const { return DataControllerInfo().Selection().AnchorRowIndex(); }
  void SetSelectionAnchorRowIndex(int AValue);
  int SelectedRowCount() const;
  int SelectedRowIndex(int AIndex) const;
  int SelectedRecordIndex(int AIndex) const;
  bool IsRowSelected(int ARowIndex) const;

  // --- Bookmark
  void StoreBookmark();
  void GotoBookmark();
  void ClearBookmark();
  bool BookmarkAvailable() const { return FBookmarkRecordIndex >= 0; }
  bool IsBookmarkRow(int ARowIndex) const;

  // --- Find criteria
  // Keeps only rows whose display text of the item starts with AText (case-insensitive); returns
  // the first remaining row's record or -1.
  int SetFindCriteria(int AItemIndex, const std::string& AText);
  void ClearFindCriteria();
  bool FindCriteriaActive() const { return FFindItemIndex >= 0 && !FFindText.empty(); }
  int FindCriteriaItemIndex() const { return FFindItemIndex; }
  const std::string& FindCriteriaText() const { return FFindText; }

  // --- Data stream ("DataController1")
  void WriteDataStream(TStream& AStream);
  void ReadDataStream(TStream& AStream);

  // --- Updates and data changes
  // Held through DataUpdateLocked (below), never as a hand-written pair.
  virtual void BeginUpdating();
  virtual void EndUpdating();
  int LockCount() const { return FLockCount; }
  // Like an update; the focused and selected records are saved at the start and restored at the end.
  void BeginFullUpdate();
  void EndFullUpdate();
  // Reloads all records from the provider.
  void LoadData();
  // Requests a reload of the structure and data.
  void Refresh();
  void BeginRefreshLock() { ++FRefreshLockCount; }
  void EndRefreshLock();
  // Records a data change (kinds see TmzDataChangeKind).
  void DataChanged(TmzDataChangeKind AKind, int AItemIndex, int ARecordIndex);
  TmzDataControllerNotifications PendingNotifications() const { return FPending; }

  // --- Listeners called after data-change events, in registration order.
  void AddDataChangedListener(TObject* AListener, TNotifyEvent AEvent);
  void RemoveDataChangedListener(TObject* AListener);

  // --- Events (sender: the controller)
  TmzUpdateControlEvent OnUpdateControl;
  TmzDataControllerCompareEvent OnCompare;
  const TmzDataFilterRecordEvent& OnFilterRecord() const { return FOnFilterRecord; }
  // Marks the filter changed (assigning any handler, or none, refilters).
  void SetOnFilterRecord(TmzDataFilterRecordEvent AValue);
  TNotifyEvent OnDataChanged;
  TmzDataRecordChangedEvent OnRecordChanged;
  TNotifyEvent OnGroupingChanged;
  TNotifyEvent OnSortingChanged;
  TmzDataControllerNotifyEvent OnBeforeInsert, OnAfterInsert, OnBeforePost, OnAfterPost, OnBeforeCancel,
      OnAfterCancel, OnAfterDelete;
  TmzDataDetailExpandedEvent OnBeforeDelete, OnNewRecord;
  TmzDataDetailExpandingEvent OnDetailExpanding, OnDetailCollapsing;
  TmzDataDetailExpandedEvent OnDetailExpanded, OnDetailCollapsed;

  // --- Hooks a descendant (the grid's controller, the dataset controller) overrides.
  // Receives every notification object (base: raises OnUpdateControl).
  virtual void UpdateControl(TmzUpdateControlInfo& AInfo);
  virtual bool CanSelectRow(int ARowIndex) {
    (void)ARowIndex;
    return true;
  }
  virtual bool CanFocusRecord(int ARecordIndex) {
    (void)ARecordIndex;
    return true;
  }
  virtual bool ItemSortsByDisplayText(TObject* AItem, bool ADefault) {
    (void)AItem;
    (void)ADefault;
    return false;
  }
  // Lets the view push an editor's unsaved value into the editing record.
  virtual void UpdateEditingValue() {}
  // Master-detail: the master relation index (-1: not a detail) and the notifications it gets.
  int MasterRelationIndex() const { return FMasterRelationIndex; }
  virtual bool IsDetailMode() const { return false; }

  // The filter class hook. Public so that a filter UI can make criteria of the controller's class
  // (recent filters, an edited copy); only the criteria the controller made in AfterConstruction
  // refilter it.
  virtual std::unique_ptr<TmzDataFilterCriteria> CreateFilter();
  // Whether ACriteria is the controller's own filter (Filter()).
  bool IsOwnFilter(const TmzDataFilterCriteria* ACriteria) const {
    return ACriteria && FFilter.get() == ACriteria;
  }

protected:
  // Class hooks.
  virtual std::unique_ptr<TmzCustomDataProvider> CreateProvider();
  virtual std::unique_ptr<TmzCustomDataField> CreateField(TObject* AItem, bool AIsInternal);
  virtual std::unique_ptr<TmzDataControllerSearch> CreateSearch();
  virtual std::unique_ptr<TmzDataSummary> CreateSummary();
  virtual std::unique_ptr<TmzCustomDataControllerInfo> CreateDataControllerInfo();
  // Whether the storage alone holds the data (the unbound controller): a reload then keeps it.
  virtual bool KeepsStorageWhenInactive() const { return false; }

  virtual void FocusedRecordChanged(int APrevFocusedRecordIndex, int AFocusedRecordIndex) {
    (void)APrevFocusedRecordIndex;
    (void)AFocusedRecordIndex;
  }
  virtual void FocusedRowChanging(int ARowIndex) { (void)ARowIndex; }
  virtual void NotifyDetailsFocusChanging(int ARowIndex) { (void)ARowIndex; }
  virtual void NotifyMaster() {}
  virtual void DoBeginUpdate() {}
  virtual void DoEndUpdate() {}
  virtual void UpdateStructure() {}
  // A loaded record (the dataset controller notes its current record here).
  virtual void LoadedRecord(int ARecordIndex) { (void)ARecordIndex; }

  // Sets pending notification bits; delivers at once when no update is open.
  void Change(TmzDataControllerNotifications ANotifications);
  void CheckedRecordIndex(int ARecordIndex) const;
  void CheckedItemIndex(int AItemIndex) const;

  bool FActive = false;

private:
  friend class TmzCustomDataControllerInfo;
  friend class TmzCustomDataProvider;
  friend class TmzDataControllerSearch;
  friend class TmzDataControllerGroups;

  void CheckedEditingRecordIndex(int ARecordIndex) const;
  // The begin operation of a lock that an earlier BeginUpdating already holds.
  void UpdateAlreadyHeld() {}
  void CheckedRowIndex(int ARowIndex) const;
  void ChangeFieldData(int AItemIndex, const std::function<void(TmzCustomDataField&)>& AChange);
  void DeliverNotifications();
  void SendNotification(TmzUpdateControlInfo& AInfo);
  void DoDataChangedEvents(const TmzDataChangedInfo& AInfo);
  void DoRefresh();
  void MarkFocusedRowSelected();
  void PostPendingEdit();
  void SelectRange(int AFromRow, int AToRow, bool AKeepOthers);
  void CheckBookmark();
  void ForgetNewItemRecord();
  void ChooseRecordToFocusAfterDelete(bool AFromSelection);
  void FocusAfterDelete();
  // Storage records inserted (ADelta 1) or removed (-1) at AFromRecordIndex: every record index
  // held here, in the row information and in the provider follows.
  void ShiftRecordState(int AFromRecordIndex, int ADelta);
  // The records from ACount on go away.
  void TruncateRecordState(int ACount);
  bool FindCriteriaAccepts(int ARecordIndex);

  TComponent* FOwner;
  std::vector<std::pair<TObject*, TNotifyEvent>> FDataChangedListeners;
  std::unique_ptr<TmzDataStorage> FStorage;
  std::unique_ptr<TmzDataControllerGroups> FGroups;
  std::unique_ptr<TmzCustomDataFieldList> FFields;
  std::unique_ptr<TmzDataFilterCriteria> FFilter;
  std::unique_ptr<TmzDataControllerSearch> FSearch;
  std::unique_ptr<TmzDataSummary> FSummary;
  std::unique_ptr<TmzCustomDataProvider> FProvider;
  std::unique_ptr<TmzCustomDataControllerInfo> FInfo;

  TmzDataControllerOptions FOptions = mzDefaultDataControllerOptions;
  bool FMultipleSelection = false;
  bool FFocusedRowSelected = true;
  bool FUseNewItemRow = false;
  bool FNewItemRowFocused = false;
  int FNewItemRecordIndex = 0;
  TmzDataControllerNotifications FPending;
  bool FDataChangeRecorded = false;
  TmzDataChangeKind FPendingKind = dcTotal;
  int FPendingItemIndex = -1;
  int FPendingRecordIndex = -1;
  int FLockCount = 0;
  int FRefreshLockCount = 0;
  bool FRefreshRequested = false;
  bool FStructureChangeRequested = false;
  int FFullUpdateCount = 0;
  int FSavedFocusedRecord = -1;
  std::vector<int> FSavedSelectedRecords;
  int FFindItemIndex = -1;
  std::string FFindText;
  int FRecordToFocusAfterDelete = -1;
  int FMasterRelationIndex = -1;
  int FBookmarkRecordIndex = -1;
  bool FDelivering = false;
  bool FInRefresh = false;
  bool FInSortingChanged = false;
  bool FDeletingRecords = false;
  bool FDataEventsPostponed = false;
  TmzDataFilterRecordEvent FOnFilterRecord;
  // Selection as last reported, for the previous-row part of a selection notification.
  int FReportedSelectedCount = 0;
  int FReportedSelectedRow = -1;
};

// The unbound controller: active from construction, values only in its storage.
class TmzDataController : public TmzCustomDataController {
public:
  explicit TmzDataController(TComponent* AOwner = nullptr);

  bool FilterValuesFromStorage() const override { return true; }

protected:
  bool KeepsStorageWhenInactive() const override { return true; }
};

// Runs ABody inside one update of AController (UpdateLocked with the controller's lock operations):
// a failure inside still ends the update, so what changed is recalculated and reported, and the
// exception propagates. A handler inside may free the controller; the update is then not ended
// (there is nothing left to end).
// ABegin/AEnd pick another pair of lock operations (BeginFullUpdate/EndFullUpdate).
template <class TBody>
void DataUpdateLocked(TmzCustomDataController& AController, TBody&& ABody,
                      void (TmzCustomDataController::*ABegin)() = &TmzCustomDataController::BeginUpdating,
                      void (TmzCustomDataController::*AEnd)() = &TmzCustomDataController::EndUpdating) {
  struct TLock {
    TmzCustomDataController& Controller;
    void (TmzCustomDataController::*Begin)();
    void (TmzCustomDataController::*End)();
    TDestructionGuard Guard{&Controller};
    void BeginUpdate() { (Controller.*Begin)(); }
    void EndUpdate() {
      if (Guard.Alive()) (Controller.*End)();
    }
  } lock{AController, ABegin, AEnd};
  UpdateLocked(lock, std::forward<TBody>(ABody));
}
