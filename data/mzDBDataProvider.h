#pragma once
// The dataset controller's provider: it reads the dataset through a data link, keeps
// CurrentRecordIndex (the storage record of the dataset's current record) and turns the edit
// protocol into dataset operations.
//
// Flow: the link reports the dataset's events. A scroll by d moves CurrentRecordIndex by d and
// focuses that record; a dataset change in browse state reloads everything (the controller's
// LoadData walks the dataset from its first record inside disabled controls and puts the cursor
// back); entering edit state starts the controller's edit of the focused record, entering insert
// state mirrors the dataset's new record with a storage record; leaving them ends the edit. The
// other way round, focusing a record moves the dataset (LocateDataSetRecord), and a post checks the
// dataset's browse mode, which posts through the dataset and so comes back as the events above.
// A posted edit of one record comes back as a dataset change too; then only that record is read
// again, so a post costs the same whatever the size of the table.
// In grid mode the storage is the data link's window of records: CurrentRecordIndex is the cursor's
// place in it, a scroll that moves the window reads it anew, and the controller's moves (first,
// last, move by, scrolling the window) go to the dataset.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/mzDataProvider.h"
#include "platform/db/DataSource.h"

class TDataSet;
class TField;
class TmzDBDataController;
class TmzDBDataField;
class TmzDBDataProvider;

// A visual control's link to the data source; forwards every event to its provider.
class TmzDBDataLink : public TDataLink {
public:
  explicit TmzDBDataLink(TmzDBDataProvider* AProvider) : FProvider(AProvider) {}
  bool VisualControl() const override { return true; }
  void DataEvent(TDataEvent AEvent, std::intptr_t AInfo) override;

protected:
  void ActiveChanged() override;
  void CheckBrowseMode() override {}
  void DataSetChanged() override;
  void DataSetScrolled(int ADistance) override;
  void EditingChanged() override;
  void FocusControl(TField*& AField) override;
  void LayoutChanged() override;
  void RecordChanged(TField* AField) override;
  void UpdateData() override;

private:
  TmzDBDataProvider* FProvider;
};

// Dataset fields the controller itself filled while initialising a new record.
using TmzDBDataAssignedFields = std::set<TField*>;

class TmzDBDataProvider : public TmzCustomDataProvider {
public:
  explicit TmzDBDataProvider(TmzDBDataController* AController);
  ~TmzDBDataProvider() override;

  TmzDBDataController* DBDataController() const;
  TmzDBDataLink& DataLink() { return FDataLink; }
  TDataSet* DataSet() const { return FDataLink.DataSet(); }
  // The storage record of the dataset's current record (-1 when none).
  int CurrentRecordIndex() const { return FCurrentRecordIndex; }
  TmzDBDataAssignedFields& AssignedFields() { return FAssignedFields; }

  // --- Answers
  bool IsGridMode() const override;
  bool IsSyncMode() const override;
  bool CanAppend() const override;
  bool CanInsert() const override;
  bool CanModify() const override;
  bool CanDelete() const override;
  bool IsActive() const override;
  bool IsEOF() const override;
  bool IsBOF() const override;
  // Locked for the other providers of the dataset: loading, or data changes held.
  bool IsLocked() const { return FreezeCount() > 0 || DataChangedLocked(); }

  // --- Loading
  void Freeze() override;
  void Unfreeze() override;
  void LoadingStarted() override;
  void LoadingFinished() override;
  void First() override;
  void Next() override;
  std::unique_ptr<TmzValueDefReader> CreateReader() override;
  void LoadGridModeBuffer() override;
  // Grid mode: the dataset's cursor moves; the buffer is the data link's window.
  void GridModeFirst() override;
  void GridModeLast() override;
  void GridModeMoveBy(int ADistance) override;
  int GridModeScroll(int ADistance) override;
  int GridModeBufferStart() const override;
  int GridModeRecordCount() const override;
  // The controller loaded ARecordIndex from the dataset's current record.
  void RecordLoaded(int ARecordIndex);

  // --- Editing through the dataset
  void Edit() override;
  void Post(bool AForcePost = false) override;
  void Cancel(bool AFromCancelEditing = false) override;
  void Insert(bool AAppend) override;
  void DeleteRecords(const std::vector<int>& ARecordIndexes) override;
  TVariant GetEditingValue(int AItemIndex, bool AFromText) override;
  void SetEditingValue(int AItemIndex, const TVariant& AValue, bool AFromText) override;
  bool CanChangeFocusedRecord(int ARecordIndex) override;

  // --- Synchronisation
  // Moves the dataset to the record; answers whether the focus may go there.
  bool LocateDataSetRecord(int ARecordIndex);
  // Focuses the record the dataset is on.
  void SyncFocusWithDataSet();
  // Posts a modified dataset edit, cancels an unmodified one.
  void CheckBrowseMode();
  bool IsDataSetModified() const;
  // Copies the dataset's current values into the editing record.
  void ReadEditingRecord();

  // --- Link callbacks
  void ActiveChanged(bool AActive);
  void DataSetChanged();
  void DataSetScrolled(int ADistance);
  void EditingChanged();
  void LayoutChanged();
  void RecordChanged(TField* AField);
  void UpdateData();
  void FocusControl(TField*& AField);
  void DisabledStateChanged(bool AEnabled);
  // The dataset field went away: every binding to it is cleared.
  void DataSetFieldFreed(TField* AField);
  // Asks to hear when AField is freed.
  void WatchField(TField* AField);

  // Every provider of the process, for the ones sharing a dataset.
  static const std::vector<TmzDBDataProvider*>& Providers();

private:
  bool OtherProviderBusy() const;
  void StartOwnInsert();
  void InitNewRecord();

  TmzDBDataLink FDataLink;
  int FCurrentRecordIndex = -1;
  // Position saved around a load.
  TBookmark FSavedBookmark;
  int FSavedActiveRecord = 0;
  int FSavedRecNo = -1;
  bool FSavedBof = false;
  bool FSavedEof = false;
  bool FSavedFound = false;
  TmzDBDataAssignedFields FAssignedFields;
  // Flags.
  bool FActiveChanging = false;
  bool FInFirst = false;
  bool FInInsert = false;         // this provider asked the dataset for an insert or append
  bool FInsertOperation = false;  // ... and it was an insert (not an append)
  bool FInSetDataSource = false;
  bool FCanInitEditing = false;
  bool FInBeginEditing = false;
  bool FInDelete = false;
  bool FPostLocate = false;
  bool FInUpdateGridMode = false;
  bool FLayoutPending = false;
  bool FDetaching = false;  // the controller is going away: events are ignored
  // The storage record whose dataset edit this provider is posting (-1 when none): the dataset
  // change that follows concerns that record only.
  int FPostingRecordIndex = -1;
  class TFieldWatcher;
  std::unique_ptr<TFieldWatcher> FFieldWatcher;
  friend class TmzDBDataController;
};
