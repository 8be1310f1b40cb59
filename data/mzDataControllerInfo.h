#pragma once
// Row information of a data controller: which records are rows (filter), in which order (sort),
// under which group rows, which row has the focus and which rows are selected.
//
// Flow: every change marks bits in the change flags and calls CheckChanges. While the controller's
// update is open (lock counter > 0) the bits only accumulate; otherwise, and at the last EndUpdate,
// Recalculate runs once: rebuild and filter the record list, sort (a refilter alone takes the
// order kept from the last full sort instead), regroup, restore the selection and the focus by
// record, then translate the change bits into the controller's pending notification bits, which
// the controller delivers to its view.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/mzDataControllerTypes.h"
#include "data/mzDataSelection.h"
#include "platform/base/Variant.h"

class TmzCustomDataController;
class TmzCustomDataField;
class TmzDataGroups;
class TmzFilterEvaluator;

// One row: its level (0 without grouping), its group (0 without grouping) and its record (for a
// group row, the first record of the group).
struct TmzRowInfo {
  int Level = 0;
  int DataGroupIndex = 0;
  int RecordIndex = -1;
};

struct TmzDataFocusingInfo {
  int Level = -1;
  int RecordIndex = -1;
  int PrevRecordIndex = -1;
  int RowIndex = -1;
  bool Changed = false;
  bool PrevNewItemRowFocused = false;
  // Record index and level; also the row while a sort is pending.
  bool IsEqual(const TmzDataFocusingInfo& AOther, bool ASortingPending) const {
    return RecordIndex == AOther.RecordIndex && Level == AOther.Level &&
           (!ASortingPending || RowIndex == AOther.RowIndex);
  }
};

struct TmzSortingFieldEntry {
  TmzCustomDataField* Field = nullptr;
  TmzDataSortOrder SortOrder = soNone;
};

// An ordered list of (field, order) entries: the sorting list, the grouping list and the total list.
class TmzSortingFieldList {
public:
  int Count() const { return static_cast<int>(FEntries.size()); }
  const TmzSortingFieldEntry& Entry(int AIndex) const { return FEntries[static_cast<size_t>(AIndex)]; }
  TmzSortingFieldEntry& Entry(int AIndex) { return FEntries[static_cast<size_t>(AIndex)]; }
  // Position of the field's entry, or -1.
  int IndexOf(const TmzCustomDataField* AField) const;
  void Add(TmzCustomDataField* AField, TmzDataSortOrder AOrder) { FEntries.push_back({AField, AOrder}); }
  void Insert(int AIndex, TmzCustomDataField* AField, TmzDataSortOrder AOrder);
  void Delete(int AIndex) { FEntries.erase(FEntries.begin() + AIndex); }
  bool Remove(const TmzCustomDataField* AField);
  void Move(int AFrom, int ATo);
  void Clear() { FEntries.clear(); }
  const std::vector<TmzSortingFieldEntry>& Entries() const { return FEntries; }

private:
  std::vector<TmzSortingFieldEntry> FEntries;
};
using TmzGroupingFieldList = TmzSortingFieldList;

class TmzCustomDataControllerInfo {
public:
  explicit TmzCustomDataControllerInfo(TmzCustomDataController* AController);
  TmzCustomDataControllerInfo(const TmzCustomDataControllerInfo&) = delete;
  TmzCustomDataControllerInfo& operator=(const TmzCustomDataControllerInfo&) = delete;
  virtual ~TmzCustomDataControllerInfo();

  TmzCustomDataController* DataController() const { return FController; }

  // --- Changes and recalculation
  TmzDataControllerChanges Changes() const { return FChanges; }
  // Marks changes; a change of records, values, sorting or grouping drops the kept sorted order.
  void Change(TmzDataControllerChanges AChanges);
  // The filter's answers changed, the records did not: the rows are filtered again, and the kept
  // sorted order of all records (when there is one) gives their order without a sort.
  void RefilterRecords();
  // Recalculates now when changes are pending and nothing is locked.
  void CheckChanges();
  void BeginUpdate() { ++FLockCount; }
  void EndUpdate();
  int LockCount() const { return FLockCount; }
  bool InRecalculation() const { return FInRecalculation; }
  // Remembers that the user changed sorting or grouping (notified as OnSortingChanged and so on).
  void MarkUserSortingChange() { FUserSortingChanged = true; }
  void MarkUserGroupingChange() { FUserGroupingChanged = true; }
  // Arms focusing row 0 after a post when the posted record vanished from the rows.
  void RequestKeepRowFocused(bool AValue) { FKeepRowFocusedRequested = AValue; }

  // --- Record list (records that are rows, in row order without grouping)
  const std::vector<int>& RecordList() const { return FRecordList; }
  int RecordListCount() const { return static_cast<int>(FRecordList.size()); }
  // Position of ARecordIndex in the record list, or -1.
  int PositionOfRecord(int ARecordIndex) const;
  // Storage records moved: AFromRecordIndex and later records shift by ADelta (+1 insert, -1
  // delete); a deleted record leaves the list and the selection. The rows stay valid until the next
  // recalculation refilters and resorts them.
  void RecordInserted(int ARecordIndex, int ABeforeRecordIndex);
  void RecordAppended(int ARecordIndex);
  void RecordRemoved(int ARecordIndex);
  // Drops every row (the storage was cleared).
  void ResetRecordList();
  // The values of one record changed. When nothing else changes before the recalculation, only
  // that record is filtered again and put back at its sorted place (binary search); otherwise the
  // rows are rebuilt.
  void RecordValuesChanged(int ARecordIndex);

  // --- Sorting and grouping lists
  TmzSortingFieldList& SortingFieldList() { return FSortingFieldList; }
  TmzGroupingFieldList& GroupingFieldList() { return FGroupingFieldList; }
  const TmzSortingFieldList& TotalSortingFieldList() const { return FTotalSortingFieldList; }
  void RemoveField(TmzCustomDataField* AField);
  TmzDataGroups& DataGroups() { return *FDataGroups; }
  bool IsGrouped() const { return FGroupingFieldList.Count() > 0; }
  // Expanded groups remembered by their values across regrouping (dcoSaveExpanding).
  void ClearSavedExpanding() { FSavedExpanding.clear(); }

  // --- Rows
  int RowCount() const;
  // Raises "RowIndex out of range" outside 0..RowCount-1.
  TmzRowInfo GetRowInfo(int ARowIndex) const;
  // Record of a row, -1 outside the rows.
  int RecordIndexOfRow(int ARowIndex) const;
  // Row showing the record, or -1; with grouping and AMakeVisible the enclosing groups expand.
  int RowIndexOfRecord(int ARecordIndex, bool AMakeVisible);
  // Expands or collapses the group of a group row (ignored for data rows).
  bool ChangeExpanding(int ARowIndex, bool AExpanded, bool ARecursive);
  void FullExpanding(bool AExpanded);

  // --- Focus
  const TmzDataFocusingInfo& FocusingInfo() const { return FFocusingInfo; }
  const TmzDataFocusingInfo& PrevFocusingInfo() const { return FPrevFocusingInfo; }
  int FocusedRowIndex() const { return FFocusingInfo.RowIndex; }
  int FocusedRecordIndex() const { return FFocusingInfo.RecordIndex; }
  // The steps of ChangeFocusedRowIndex after the controller's checks; see the controller.
  bool ChangeFocusedRowIndex(int ARowIndex, bool AAsk);
  // Focus moves to the row of ARecordIndex at the next recalculation (focus reset).
  void ResetFocusedRecord(int ARecordIndex);
  bool FocusChangeQuestionRunning() const { return FFocusQuestionRunning; }
  // After delivering a focus notification the previous focusing info follows the current one.
  void SyncPrevFocusingInfo();

  // --- Selection (rules about MultipleSelection live in the controller)
  TmzDataSelection& Selection() { return *FSelection; }
  const TmzDataSelection& Selection() const { return *FSelection; }

  // --- Comparing records (sorting, grouping, locating)
  // Decides each field's compare marker (storage, values or display texts) for a pass of
  // comparisons; UnprepareFieldsForCompare resets them.
  void PrepareFieldsForCompare(const std::vector<TmzCustomDataField*>& AFields, bool AGroupLocate = false);
  void UnprepareFieldsForCompare();
  int CompareRecordsByField(int ARecordIndex1, int ARecordIndex2, TmzCustomDataField* AField);
  int CompareByField(int ARecordIndex1, int ARecordIndex2, TmzCustomDataField* AField) {
    return CompareRecordsByField(ARecordIndex1, ARecordIndex2, AField);
  }
  // The sort order of two records: sorting fields, then record index; the editing record keeps its
  // place at its anchor.
  int CompareRecords(int ARecordIndex1, int ARecordIndex2);

  // A key of the radix sort: Top (Null state), then Hi (the value), then Lo (the record).
  struct TRadixKey {
    std::uint64_t Hi;
    std::uint32_t Lo;
    std::uint32_t Top;
  };

protected:
  virtual void Recalculate();
  void RebuildRecordList();
  void RebuildAndFilterRecordList();
  // Sets the record list to the records 0..ACount-1 whose bit is set, plus AEditing (when >= 0).
  void CollectAcceptedRecords(const std::uint64_t* ABits, int ACount, int AEditing);
  void DoFilter();
  void RecordsFilteredOut();
  void DoSort();
  void BuildTotalSortingList();
  bool SortByKeys();
  bool SortByRadix(size_t AEditingPosition, int APreviousAnchor);
  void DoGrouping();
  // The single-record path of RecordValuesChanged; false when it does not apply.
  bool PlaceChangedRecord();
  // The kept full sorted order: all records in CompareRecords order, so that switching a filter on
  // or off costs one pass over the records instead of a sort. It is kept only while the order
  // depends on nothing but stored values and the sorting list (no grid or provider mode, no
  // grouping, no OnCompare, no display texts, no open edit), and dropped by every change of the
  // records, their values, the sorting or the grouping.
  bool SortedOrderApplies() const;
  void DropSortedOrder();
  // Before the record list is rebuilt: a full sorted list becomes the kept order.
  void StashSortedOrder();
  // After the record list is rebuilt and filtered: orders it by the kept order (false when there is
  // none for AGeneration, the value of FSortedGeneration when the recalculation began).
  bool TakeSortedOrder(unsigned AGeneration);
  // After a sort: notes whether the record list now is the full sorted order.
  void NoteSortedOrder(unsigned AGeneration);
  // Runs AWork with the total sorting list's fields prepared for CompareRecords; the positions
  // are invalid afterwards.
  void WithSortFieldsPrepared(const std::function<void()>& AWork);
  void SaveSelection();
  void RestoreSelection();
  void SaveExpanding();
  void RestoreExpanding();
  void CheckFocusedRow();
  void TranslateChanges();
  void SetFocusedRow(int ARowIndex);
  void CopyFocusingInfoToPrev();
  void InvalidatePositions() { FPositionsValid = false; }
  bool ComparesByValues(TmzCustomDataField* AField) const;
  bool ComparesByDisplayText(TmzCustomDataField* AField) const;
  int CompareStrings(const TVariant& A, const TVariant& B) const;
  static void ShiftRecord(int& ARecordIndex, int AFrom, int ADelta);

  TmzCustomDataController* FController;
  std::vector<int> FRecordList;
  mutable std::vector<int> FPositions;  // record -> position; valid while FPositionsValid
  mutable bool FPositionsValid = false;
  mutable bool FPositionsInRecordOrder = false;  // FPositions unused: PositionOfRecord searches the list
  TmzSortingFieldList FSortingFieldList;
  TmzGroupingFieldList FGroupingFieldList;
  TmzSortingFieldList FTotalSortingFieldList;
  std::unique_ptr<TmzDataGroups> FDataGroups;
  std::unique_ptr<TmzDataSelection> FSelection;
  TmzDataFocusingInfo FFocusingInfo;
  TmzDataFocusingInfo FPrevFocusingInfo;
  TmzDataControllerChanges FChanges;
  // The evaluation state of the controller's filter criteria.
  std::unique_ptr<TmzFilterEvaluator> FFilterEvaluator;
  int FChangedRecord = -1;   // the record of a pending dccRecordValues
  int FPlacedPosition = -1;  // where PlaceChangedRecord put its record last
  int FLockCount = 0;
  bool FInRecalculation = false;
  bool FFocusQuestionRunning = false;
  bool FUserSortingChanged = false;
  bool FUserGroupingChanged = false;
  bool FKeepRowFocusedRequested = false;
  bool FKeepRowFocused = false;
  bool FInGroupLocate = false;
  // The record a focus change goes to while its question runs (kept in step with deletes).
  int FPendingFocusRecord = -1;
  std::vector<TmzCustomDataField*> FPreparedFields;
  // Scratch buffers of the radix sort, kept so that large blocks are not allocated for every sort.
  std::vector<TRadixKey> FSortKeys;
  std::vector<TRadixKey> FSortScratch;
  std::vector<char> FFilterScratch;
  // The kept sorted order (valid while FSortedRecordsValid), or the record list itself while
  // FRecordListSortedFull; with the sorting, options and record count it was computed for.
  std::vector<int> FSortedRecords;
  bool FSortedRecordsValid = false;
  bool FRecordListSortedFull = false;
  unsigned FSortedGeneration = 0;  // bumped by DropSortedOrder
  std::vector<TmzSortingFieldEntry> FSortedBy;
  TmzDataControllerOptions FSortedOptions;
  int FSortedCount = -1;
  // Selection remembered by record across a recalculation.
  std::vector<int> FSavedSelectedRecords;
  int FSavedAnchorRecord = -1;
  bool FSelectionSaved = false;
  // Expanded groups remembered by the grouping values of their first record.
  struct TSavedGroup {
    std::vector<TVariant> Values;
  };
  std::vector<TSavedGroup> FSavedExpanding;

  friend class TmzCustomDataController;
};
