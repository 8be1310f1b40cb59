#pragma once
// The provider is the data controller's record source and holds the edit state. The base provider
// edits the controller's storage: begin editing copies the record into a saved internal record,
// post ends the edit (appending a real record for the new item row), cancel restores the saved copy
// or removes an inserted record. A dataset provider overrides these steps to go through its dataset.
//
// Provider mode: when a custom data source is set, record values live there instead of in the
// storage; the controller asks it for counts, values, texts, inserts and deletes.
#include <memory>
#include <string>
#include <vector>

#include "data/mzDataControllerTypes.h"
#include "platform/base/Variant.h"

class TmzCustomDataController;
class TmzCustomDataField;
class TmzValueDefReader;

// An outside record source for provider mode. Records are addressed 0..RecordCount-1, items by the
// controller's item index.
class TmzCustomDataSource {
public:
  virtual ~TmzCustomDataSource() = default;
  virtual int GetRecordCount() { return 0; }
  virtual TVariant GetValue(int ARecordIndex, int AItemIndex);
  virtual void SetValue(int ARecordIndex, int AItemIndex, const TVariant& AValue);
  // Base: the value's text.
  virtual std::string GetDisplayText(int ARecordIndex, int AItemIndex);
  // Returns the index of the new record.
  virtual int AppendRecord() { return -1; }
  virtual int InsertRecord(int ARecordIndex) { return ARecordIndex; }
  virtual void DeleteRecord(int ARecordIndex);
  // Whether CompareValues / Sort are implemented here (otherwise the controller compares values).
  virtual bool IsNativeCompare() { return false; }
  virtual int CompareValues(int ARecordIndex1, int ARecordIndex2, int AItemIndex);
  virtual bool IsNativeSorting() { return false; }
  // Sorts the controller's record list itself (when IsNativeSorting).
  virtual void Sort(std::vector<int>& ARecordList);
  // Called when the controller reloads; the base does nothing.
  virtual void LoadRecords() {}
  // Whether the item set changed since the last structure check.
  virtual bool StructureChanged() { return false; }
};

class TmzCustomDataProvider {
public:
  explicit TmzCustomDataProvider(TmzCustomDataController* AController) : FController(AController) {}
  TmzCustomDataProvider(const TmzCustomDataProvider&) = delete;
  TmzCustomDataProvider& operator=(const TmzCustomDataProvider&) = delete;
  virtual ~TmzCustomDataProvider() = default;

  TmzCustomDataController* DataController() const { return FController; }
  // Not owned; set means provider mode.
  TmzCustomDataSource* CustomDataSource() const { return FCustomDataSource; }
  void SetCustomDataSource(TmzCustomDataSource* AValue) { FCustomDataSource = AValue; }
  bool IsProviderMode() const { return FCustomDataSource != nullptr; }

  // Edit state. EditingRecordIndex and the anchors are mzNoRecord when unused.
  int EditingRecordIndex() const { return FEditingRecordIndex; }
  bool IsEditing() const { return FEditingRecordIndex != mzNoRecord; }
  bool Inserting() const { return FInserting; }
  bool Modified() const { return FModified; }
  bool Changing() const { return FChanging; }
  void SetChanging(bool AValue) { FChanging = AValue; }
  void SetModified(bool AValue) { FModified = AValue; }
  int PreviousAnchor() const { return FPreviousAnchor; }
  int NextAnchor() const { return FNextAnchor; }
  void SetPreviousAnchor(int AValue) { FPreviousAnchor = AValue; }
  void SetNextAnchor(int AValue) { FNextAnchor = AValue; }
  // The record a post of the new item row appended (-1 when none).
  int InsertedRecordIndex() const { return FInsertedRecordIndex; }
  void SetInsertedRecordIndex(int AValue) { FInsertedRecordIndex = AValue; }
  // The internal record holding the values before editing (0 when none).
  int SavedRecordIndex() const { return FSavedRecordIndex; }
  void ForgetSavedRecord() { FSavedRecordIndex = 0; }
  bool DataChangedLocked() const { return FDataChangedLockCount > 0; }
  void LockDataChanged() { ++FDataChangedLockCount; }
  void UnlockDataChanged() { --FDataChangedLockCount; }
  int LocateCount() const { return FLocateCount; }
  void BeginLocate() { ++FLocateCount; }
  void EndLocate() { --FLocateCount; }
  bool InUpdateData() const { return FInUpdateData; }

  // Virtual answers the controller asks.
  virtual bool IsGridMode() const { return false; }
  // Synchronising with an outside current record (a dataset's cursor).
  virtual bool IsSyncMode() const { return false; }
  virtual bool CanAppend() const { return true; }
  virtual bool CanInsert() const { return true; }
  virtual bool CanModify() const { return true; }
  virtual bool CanDelete() const;
  virtual bool IsActive() const { return FCustomDataSource != nullptr; }
  virtual bool IsEOF() const { return true; }
  // Provider mode: whether the data source compares values itself.
  virtual bool IsCompareValuesSupported() const;

  // Loading hooks (around LoadData).
  virtual void Freeze() { ++FFreezeCount; }
  virtual void Unfreeze() { --FFreezeCount; }
  int FreezeCount() const { return FFreezeCount; }
  virtual void LoadingStarted() {}
  virtual void LoadingFinished() {}
  virtual void First() {}
  virtual void Next() {}
  // The reader that fills one storage record from the current outside record; null when the provider
  // does not load through a reader.
  virtual std::unique_ptr<TmzValueDefReader> CreateReader();
  // Grid mode: fill the buffer window.
  virtual void LoadGridModeBuffer() {}
  // Grid mode: the outside cursor's moves (the buffer follows through the provider's events), the
  // buffer's place among the outside records and their count, and whether the cursor is at the
  // start. GridModeScroll moves the buffer by ADistance records as far as the records go and
  // answers how far it moved.
  virtual void GridModeFirst() {}
  virtual void GridModeLast() {}
  virtual void GridModeMoveBy(int /*ADistance*/) {}
  virtual int GridModeScroll(int /*ADistance*/) { return 0; }
  virtual int GridModeBufferStart() const { return 0; }
  virtual int GridModeRecordCount() const { return 0; }
  virtual bool IsBOF() const { return true; }

  // Provider-mode record access (records >= 0, non-internal fields).
  virtual int RecordCount() const;
  virtual TVariant GetValue(int ARecordIndex, TmzCustomDataField* AField);
  virtual void SetValue(int ARecordIndex, TmzCustomDataField* AField, const TVariant& AValue);
  virtual std::string GetDisplayText(int ARecordIndex, TmzCustomDataField* AField);
  virtual int CompareValues(int ARecordIndex1, int ARecordIndex2, TmzCustomDataField* AField);

  // The edit protocol. The controller calls these through its entry points.
  virtual void Edit();
  virtual void Post(bool AForcePost = false);
  virtual void Cancel(bool AFromCancelEditing = false);
  virtual void Insert(bool AAppend);
  virtual void EndEditing();
  virtual void DeleteRecords(const std::vector<int>& ARecordIndexes);
  // Value of the editing record / store into it (marks modified).
  virtual TVariant GetEditingValue(int AItemIndex, bool AFromText);
  virtual void SetEditingValue(int AItemIndex, const TVariant& AValue, bool AFromText);
  // Whether the focus may move to ARecordIndex (base: posts a pending edit of another record).
  virtual bool CanChangeFocusedRecord(int ARecordIndex);
  // Storage records appended / inserted / removed: the record-index state here follows.
  void RecordsShifted(int AFromRecordIndex, int ADelta);
  void InternalRecordsCleared() { FSavedRecordIndex = 0; }

protected:
  // Deletes one record: provider mode through the data source, otherwise from the storage.
  virtual void DeleteRecord(int ARecordIndex);
  void SaveEditingRecord();
  void RestoreEditingRecord();

  TmzCustomDataController* FController;
  TmzCustomDataSource* FCustomDataSource = nullptr;
  int FEditingRecordIndex = mzNoRecord;
  int FPreviousAnchor = mzNoRecord;
  int FNextAnchor = mzNoRecord;
  int FInsertedRecordIndex = -1;
  int FSavedRecordIndex = 0;
  bool FInserting = false;
  bool FModified = false;
  bool FChanging = false;
  bool FInUpdateData = false;
  int FDataChangedLockCount = 0;
  int FFreezeCount = 0;
  int FLocateCount = 0;
};
