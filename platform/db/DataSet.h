#pragma once
// TDataSet: a bidirectional cursor over the records of a table, with the edit protocol and the
// notifications that data sources pass on to their links.
//
// Flow: opening reads only the identities of the first records; the cursor moves through a window
// of record identities read by key from the table (after the last one known, or before the first)
// as it goes, so no operation but counting reads the whole table, and counting only when a
// position or the record count is asked for (kept until the records change). A record's values are
// read when a field asks for them (in one sequential pass while controls are disabled or the dataset scans itself,
// one by one otherwise); moving the cursor reports a scroll by the distance moved; Edit/Insert/Append copy the
// record into an edit buffer and report the state change (insert also a dataset change); field writes go into the
// buffer and report a field change; Post hands the buffer to InternalPost (which writes it to the file in one
// transaction) and, once that succeeded, leaves the edit state and reports a dataset change; a
// refused post raises and leaves the buffer and the state as they were. Cancel drops the buffer.
// Between DisableControls and EnableControls nothing reaches the links; the last EnableControls
// reports one dataset change (or a layout change when the structure changed meanwhile).
//
// Calculated fields are computed for the active record through OnCalcFields, lazily: when one of
// them is read after the record, its values or the cursor changed.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Component.h"
#include "platform/base/Variant.h"
#include "platform/db/DBTypes.h"
#include "platform/db/Field.h"
#include "platform/db/RowCondition.h"

class TDataSource;
class TFilterExpression;

// Sender: the dataset.
using TDataSetNotifyEvent = TNotifyEvent;
using TFilterRecordEvent = TEvent<bool& /*Accept*/>;

// One record as the dataset holds it: the table's row identity and one value per table column.
struct TDataRow {
  std::int64_t RowId = 0;
  std::vector<TVariant> Values;
};

class TDataSet : public TComponent {
public:
  explicit TDataSet(TComponent* AOwner);
  ~TDataSet() override;

  // --- Opening and state
  bool Active() const { return FState != dsInactive; }
  void SetActive(bool AValue);
  void Open() { SetActive(true); }
  // Discards an unposted edit.
  void Close() { SetActive(false); }
  TDataSetState State() const { return FState; }
  bool IsUnidirectional() const { return false; }
  bool Bof() const { return FBof; }
  bool Eof() const { return FEof; }
  bool IsEmpty() const;
  virtual bool CanModify() const { return Active() && !FReadOnly; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool AValue);
  // Records that pass the filter (the record being inserted not counted); counted when first asked
  // after opening or a change of the records.
  int RecordCount() const;
  // 1-based position of the current record; -1 when there is none or while inserting. Counts the
  // records before the cursor when it was reached by a jump (Last, a bookmark) rather than a walk.
  int RecNo() const;
  bool Modified() const { return FModified; }

  // --- Fields
  TFields& Fields() { return FFields; }
  const TFields& Fields() const { return FFields; }
  // Aggregate fields: this layer has none.
  const TFields& AggFields() const { return FAggFields; }
  int FieldCount() const { return FFields.Count(); }
  TField* FindField(const std::string& AFieldName) const { return FFields.FindField(AFieldName); }
  // Raises EDatabaseError "Field 'X' not found".
  TField* FieldByName(const std::string& AFieldName) const { return FFields.FieldByName(AFieldName); }
  // Whether the fields were created from the table because none were given.
  bool DefaultFields() const { return FDefaultFields; }
  TFieldDefs& FieldDefs() { return FFieldDefs; }
  const TFieldDefs& FieldDefs() const { return FFieldDefs; }
  // The fields named in a semicolon-separated list; raises for a missing name.
  std::vector<TField*> GetFieldList(const std::string& AFieldNames) const;
  // One name: its value; several: a variant array (bounds 0..n-1) of their values.
  TVariant FieldValues(const std::string& AFieldNames) const;
  void SetFieldValues(const std::string& AFieldNames, const TVariant& AValues);

  // --- Navigation (each posts or cancels an open edit first, see CheckBrowseMode)
  void First();
  void Last();
  void Next() { MoveBy(1); }
  void Prior() { MoveBy(-1); }
  // Returns the distance moved.
  int MoveBy(int ADistance);

  // --- Editing
  // Starts editing the current record (inserts when the dataset is empty).
  void Edit();
  // A new record before the current one / after the last one.
  void Insert();
  void Append();
  // Raises what the table raises when it refuses the record; the edit then stays open unchanged.
  void Post();
  void Cancel();
  void Delete();
  // Asks the linked controls to push their pending values into the record.
  void UpdateRecord();
  // Posts a modified edit, cancels an unmodified one.
  void CheckBrowseMode();
  // Reads the records again, staying on the current record when it still exists.
  void Refresh();

  // --- Notifications to the linked controls
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return FDisableCount > 0; }

  // --- Bookmarks
  // Empty while inserting or when there is no current record.
  TBookmark Bookmark() const;
  // Moves to the bookmarked record; raises "Record not found" when it is gone or filtered out.
  void SetBookmark(const TBookmark& AValue);
  void GotoBookmark(const TBookmark& AValue) { SetBookmark(AValue); }
  bool BookmarkValid(const TBookmark& AValue) const;
  // -1, 0, 1 by record order; an empty bookmark comes first.
  int CompareBookmarks(const TBookmark& A, const TBookmark& B) const;
  bool BookmarkAvailable() const;

  // --- Searching
  // Moves to the first record whose fields equal the values (one value, or an array for several
  // names); returns false and stays put when none matches.
  bool Locate(const std::string& AKeyFields, const TVariant& AKeyValues, TLocateOptions AOptions = {});
  // The result field(s) of the first matching record without moving the cursor; Null when none.
  TVariant Lookup(const std::string& AKeyFields, const TVariant& AKeyValues, const std::string& AResultFields);

  // --- Filtering: an expression such as (NAME = 'Smith') AND (AGE > 30) over the fields, and/or
  // OnFilterRecord; applied while Filtered is set. A bad expression raises EDatabaseError.
  const std::string& Filter() const { return FFilterText; }
  void SetFilter(const std::string& AValue);
  TFilterOptions FilterOptions() const { return FFilterOptions; }
  void SetFilterOptions(TFilterOptions AValue);
  bool Filtered() const { return FFiltered; }
  void SetFiltered(bool AValue);

  // --- Events (sender: the dataset)
  TDataSetNotifyEvent OnCalcFields;
  TDataSetNotifyEvent OnNewRecord;
  TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit, BeforePost, AfterPost;
  TDataSetNotifyEvent BeforeCancel, AfterCancel, BeforeDelete, AfterDelete, AfterScroll;
  TDataSetNotifyEvent AfterOpen, BeforeClose;
  const TFilterRecordEvent& OnFilterRecord() const { return FOnFilterRecord; }
  void SetOnFilterRecord(TFilterRecordEvent AValue);

  // --- For data sources and links
  // Sends AEvent to every data source (unless controls are disabled).
  void DataEvent(TDataEvent AEvent, std::intptr_t AInfo);
  // Position of the current record among the records the links see (the inserted one included),
  // and how many there are; CursorRecordCountUpTo(n) is min(CursorRecordCount(), n), which reads no
  // further than the n-th record.
  int CursorPosition() const;
  int CursorRecordCount() const;
  int CursorRecordCountUpTo(int ALimit) const;
  // CursorRecordCount when it is known; otherwise a guess that reads and counts nothing, at least
  // the records known so far (for a scroll bar over a table too large to count on open).
  int CursorRecordCountEstimate() const;

protected:
  void Loaded() override;

  // Descendants connect the dataset to its storage. InternalOpen connects and fills FieldDefs.
  // Records are named by identities ascending in the table's order: InternalReadRowIds appends up to
  // ACount of them, those after AFrom (from the first record when AFrom is null) ascending or, with
  // ABackward, those before AFrom (from the last record) descending; InternalCountRows counts the
  // records (those before ABefore when given); InternalRowExists says whether ARowId names one.
  // InternalReadRow fills AValues (one per column) with the record ARowId, all Null when it is gone;
  // ASequential says that the following reads go on in table order, so a descendant may keep a
  // pass open until InternalEndSequential. InternalPost writes ARow (AInserting: as a new record)
  // in one transaction, then refreshes ARow from the stored record (its RowId and the values the
  // table assigned); when the table refuses it raises EDatabaseError having written nothing.
  // AOriginal holds the values the edit started from; a storage that finds the record changed since
  // refuses the post and puts the values it now holds there, so that posting the same edit again
  // writes it over them knowingly.
  virtual void InternalOpen() = 0;
  virtual void InternalReadRowIds(const std::optional<std::int64_t>& AFrom, bool ABackward, int ACount,
                                  std::vector<std::int64_t>& ARowIds) = 0;
  virtual std::int64_t InternalCountRows(const std::optional<std::int64_t>& ABefore) = 0;
  virtual bool InternalRowExists(std::int64_t ARowId) = 0;
  // A guess at the number of records that reads no records; -1 when there is none.
  virtual std::int64_t InternalEstimateRows() { return -1; }
  // While the filter is on: a condition every record it accepts meets, for InternalReadRowIds to
  // read only records that meet it (null: read all). The dataset still tests each record.
  virtual void InternalSetRowCondition(const TRowCondition* ACondition) { (void)ACondition; }
  virtual void InternalReadRow(std::int64_t ARowId, std::vector<TVariant>& AValues, bool ASequential) = 0;
  virtual void InternalEndSequential() {}
  virtual void InternalClose() {}
  virtual void InternalPost(TDataRow& ARow, bool AInserting, const std::vector<bool>& AChangedColumns,
                            std::vector<TVariant>& AOriginal) = 0;
  virtual void InternalDelete(std::int64_t ARowId) = 0;
  // The dataset must be closed for this (raises SDataSetOpen otherwise).
  void CheckInactive() const;
  void CheckActive() const;

private:
  friend class TField;
  friend class TDataSource;

  // Field access for TField.
  TVariant GetFieldValue(const TField* AField) const;
  void SetFieldValue(TField* AField, const TVariant& AValue);
  void AddField(TField* AField);
  void RemoveField(TField* AField);
  void MoveField(TField* AField, int AIndex);
  void AddDataSource(TDataSource* ASource);
  void RemoveDataSource(TDataSource* ASource);

  void OpenCursor();
  void ReadRows();
  void CloseCursor();
  void BindFields();
  void CreateDefaultFields();
  void DestroyDefaultFields();
  void SetState(TDataSetState AValue);
  // Puts the cursor on window index AIndex, reporting a scroll by ADistance when it moved.
  void MoveCursor(int AIndex, int ADistance, bool ABof, bool AEof);
  // Puts the cursor on AIndex of a window read anew, reporting a scroll from AOldPosition when the
  // record changed.
  void FinishJump(int AIndex, const std::optional<std::int64_t>& AOldId, int AOldPosition, bool ABof, bool AEof);
  void BeginInsertAppend();
  void StartInsert(int APosition);
  void EndInsertAppend();
  void CheckRequiredFields();
  void Resync();
  bool Filtering() const { return FFiltered && (FFilterExpr || FOnFilterRecord); }
  void PrepareFilter();
  bool AcceptRow(std::int64_t ARowId);
  bool RowMatches(std::int64_t ARowId, const std::vector<TField*>& AFields, const std::vector<TVariant>& AValues,
                  TLocateOptions AOptions);
  // Calls AVisit(id, position) for the records that pass the filter from the first on, in table
  // order, until it answers false.
  template <class F>
  void ScanVisible(F&& AVisit);

  // --- The window of record identities around the cursor
  // Up to AWanted identities of records that pass the filter after (ABackward: before) AFrom, nearest
  // first; answers whether the table ended before that many were found.
  bool ReadVisibleIds(const std::optional<std::int64_t>& AFrom, bool ABackward, int AWanted,
                      std::vector<std::int64_t>& AIds);
  // Adds up to ACount records after the window's last (before its first); returns how many.
  int ExtendWindowForward(int ACount);
  int ExtendWindowBackward(int ACount);
  // Drops identities far from the cursor so the window stays small whatever was walked.
  void TrimWindow();
  void ResetWindowAtStart();
  void ResetWindowAtEnd();
  // The window holds ARowId alone (a record known to pass the filter), at APosition when known.
  void ResetWindowAt(std::int64_t ARowId, int APosition = -1);
  // The window at the first record from ARowId on, else at the last one.
  void ResetWindowNear(std::int64_t ARowId);
  int WindowIndexOf(std::int64_t ARowId) const;
  // Position of the window's first record among all visible ones (counting when not known).
  int WindowBase() const;
  int VisibleCount() const;
  // Position of the cursor, for a scroll distance; 0 when nobody would hear of it.
  int NotifiedPosition() const;
  bool Notifying() const { return FDisableCount == 0 && !FDataSources.empty(); }
  bool HasCurrent() const { return FCurrent >= 0 && FCurrent < static_cast<int>(FWindow.size()); }
  std::int64_t CurrentRowId() const { return FWindow[static_cast<std::size_t>(FCurrent)]; }

  // The values fields read: of the row under filter or search, the edit buffer, or the current
  // row; null without one.
  const std::vector<TVariant>* ActiveValues() const;
  // The values of a row, read into ABuffer unless it holds them already.
  const std::vector<TVariant>& RowValues(std::int64_t ARowId, std::vector<TVariant>& ABuffer,
                                         std::optional<std::int64_t>& ALoaded) const;
  // Reads in table order are expected until EndBulk (a scan, or controls disabled).
  void BeginBulk() { ++FBulkCount; }
  // A scan that moves the probe row over the records: bulk reads while it lasts, the probe row and
  // the calculated values as they were afterwards.
  class TProbeScope;
  void EndBulk();
  bool Sequential() const { return FBulkCount > 0 || FDisableCount > 0; }
  void ForgetRowValues() const {
    FCurrentLoaded.reset();
    FProbeLoaded.reset();
  }
  void EnsureCalcFields() const;
  TVariant LookupValue(const TField* AField) const;
  void RefilterAndNotify();

  TFields FFields;
  TFields FAggFields;
  TFieldDefs FFieldDefs;
  bool FDefaultFields = false;
  bool FReadOnly = false;
  TDataSetState FState = dsInactive;
  std::vector<TDataSource*> FDataSources;

  // Identities of consecutive records that pass the filter, in table order, around the cursor.
  // Empty only when no record passes. FWindowBase is the position of the first among all visible
  // records (-1 until counted); the flags say the window reaches the first / the last record.
  mutable std::vector<std::int64_t> FWindow;
  mutable int FWindowBase = -1;
  mutable bool FWindowAtStart = false;
  mutable bool FWindowAtEnd = false;
  mutable int FVisibleCount = -1;  // -1 until counted
  // Values of the current row and of the row under filter or search, read on demand.
  mutable std::vector<TVariant> FCurrentValues;
  mutable std::optional<std::int64_t> FCurrentLoaded;
  mutable std::vector<TVariant> FProbeValues;
  mutable std::optional<std::int64_t> FProbeLoaded;
  int FBulkCount = 0;
  mutable int FCurrent = -1;  // index in FWindow; -1 when empty
  bool FBof = true;
  bool FEof = true;

  // Edit state.
  TDataRow FEditRow;
  std::vector<TVariant> FEditOriginal;  // the values the edit started from
  std::vector<bool> FChangedColumns;
  bool FModified = false;
  int FInsertPosition = -1;  // window index where the inserted record sits

  // Calculated values of the active record.
  mutable std::vector<TVariant> FCalcValues;
  mutable bool FCalcValid = false;
  mutable bool FCalculating = false;
  // The values being calculated, while OnCalcFields runs.
  mutable const std::vector<TVariant>* FCalcRow = nullptr;
  int FCalcFieldCount = 0;
  // Row the filter or a search is looking at (temporarily active).
  std::optional<std::int64_t> FProbeRow;

  int FDisableCount = 0;
  TDataSetState FDisableState = dsInactive;
  TDataEvent FEnableEvent = deDataSetChange;

  std::string FFilterText;
  std::unique_ptr<TFilterExpression> FFilterExpr;
  std::vector<TField*> FFilterFields;
  TFilterOptions FFilterOptions;
  bool FFiltered = false;
  TFilterRecordEvent FOnFilterRecord;
  bool FStreamedActive = false;
};
