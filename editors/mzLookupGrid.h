#pragma once
// The lookup list: the columns and options of a lookup editor's drop-down, the data controller
// that holds the list dataset's records, and the drop-down grid that shows them.
//
// Flow: the lookup properties own one TmzLookupGridDBDataController; its data source is the list
// source, its items are the columns (one field per column, in column order, bound by field name) and
// its key fields are the properties' KeyFieldNames. Outside grid mode it loads every record of the
// list dataset; FindRecordIndexByKey then answers from a key -> record index the controller builds
// on the first search after a load and drops on every data change.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/mzControl.h"
#include "data/mzDBDataController.h"
#include "platform/base/Alignment.h"
#include "platform/base/Object.h"
#include "platform/base/ScopedValue.h"
#include "platform/base/Variant.h"
#include "platform/base/WeakRef.h"

class TField;
class TmzEditRepositoryItem;
class TmzLookupDBGridColumns;

enum TmzGridLines { glBoth, glNone, glVertical, glHorizontal };

// --- Options ---------------------------------------------------------------------------------------

class TmzLookupGridOptions : public TPersistent {
public:
  TmzLookupGridOptions() = default;

  // Sort strings as the locale does / without regard to case (the list controller's options).
  bool AnsiSort() const { return FAnsiSort; }
  void SetAnsiSort(bool AValue) { Set(FAnsiSort, AValue); }
  bool CaseInsensitive() const { return FCaseInsensitive; }
  void SetCaseInsensitive(bool AValue) { Set(FCaseInsensitive, AValue); }
  // A click on a column header sorts by that column.
  bool ColumnSorting() const { return FColumnSorting; }
  void SetColumnSorting(bool AValue) { Set(FColumnSorting, AValue); }
  // The row under the mouse becomes the focused row.
  bool FocusRowOnMouseMove() const { return FFocusRowOnMouseMove; }
  void SetFocusRowOnMouseMove(bool AValue) { Set(FFocusRowOnMouseMove, AValue); }
  TmzGridLines GridLines() const { return FGridLines; }
  void SetGridLines(TmzGridLines AValue) { Set(FGridLines, AValue); }
  // The focused row is drawn selected across all columns.
  bool RowSelect() const { return FRowSelect; }
  void SetRowSelect(bool AValue) { Set(FRowSelect, AValue); }
  bool ShowHeader() const { return FShowHeader; }
  void SetShowHeader(bool AValue) { Set(FShowHeader, AValue); }

  void Assign(const TPersistent& ASource) override;

  // Any setting changed.
  TNotifyEvent OnChanged;

private:
  template <class T>
  void Set(T& AField, T AValue) {
    if (AField == AValue) return;
    AField = AValue;
    CallEvent(OnChanged, this);
  }

  bool FAnsiSort = false;
  bool FCaseInsensitive = false;
  bool FColumnSorting = true;
  bool FFocusRowOnMouseMove = true;
  TmzGridLines FGridLines = glBoth;
  bool FRowSelect = true;
  bool FShowHeader = true;
};

// --- Columns ---------------------------------------------------------------------------------------

class TmzLookupDBGridColumn : public TPersistent {
public:
  explicit TmzLookupDBGridColumn(TmzLookupDBGridColumns* ACollection) : FCollection(ACollection) {}
  ~TmzLookupDBGridColumn() override;

  TmzLookupDBGridColumns* Collection() const { return FCollection; }
  int Index() const;

  // The list dataset's field shown; changing it rebinds the list controller's field.
  const std::string& FieldName() const { return FFieldName; }
  void SetFieldName(const std::string& AValue);
  // The header text: the own caption, else the field's display label, else FieldName.
  std::string DisplayCaption() const;
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& AValue) { Set(FCaption, AValue); }
  bool Fixed() const { return FFixed; }
  void SetFixed(bool AValue) { Set(FFixed, AValue); }
  TAlignment HeaderAlignment() const { return FHeaderAlignment; }
  void SetHeaderAlignment(TAlignment AValue) { Set(FHeaderAlignment, AValue); }
  int MinWidth() const { return FMinWidth; }
  void SetMinWidth(int AValue) { Set(FMinWidth, AValue < 0 ? 0 : AValue); }
  bool Sorting() const { return FSorting; }
  void SetSorting(bool AValue) { Set(FSorting, AValue); }
  TmzDataSortOrder SortOrder() const { return FSortOrder; }
  void SetSortOrder(TmzDataSortOrder AValue) { Set(FSortOrder, AValue); }
  // Not owned; cleared when the item is freed (the owning properties watch it).
  TmzEditRepositoryItem* RepositoryItem() const { return FRepositoryItem; }
  void SetRepositoryItem(TmzEditRepositoryItem* AValue);
  // 0: the drop-down sizes the column; otherwise at least MinWidth.
  int Width() const { return FWidth; }
  void SetWidth(int AValue) { Set(FWidth, AValue < 0 ? 0 : AValue); }

  // The list dataset's field of FieldName; null without one.
  TField* Field() const;

  void Assign(const TPersistent& ASource) override;

private:
  friend class TmzLookupDBGridColumns;
  template <class T>
  void Set(T& AField, T AValue);

  TmzLookupDBGridColumns* FCollection;  // not owned: the collection owns the column
  std::string FFieldName;
  std::string FCaption;
  bool FFixed = false;
  TAlignment FHeaderAlignment = taLeftJustify;
  int FMinWidth = 20;
  bool FSorting = true;
  TmzDataSortOrder FSortOrder = soNone;
  TmzEditRepositoryItem* FRepositoryItem = nullptr;
  int FWidth = 0;
};

// What changed in the columns: only their look, or the fields they show (count, order, names).
enum TmzLookupColumnsChange { lccLook, lccFields };

class TmzLookupGridDBDataController;

// The columns of the drop-down, in display order; each column is an item of the list controller.
class TmzLookupDBGridColumns : public TPersistent {
public:
  // AOwner: the properties (not owned).
  explicit TmzLookupDBGridColumns(TPersistent* AOwner) : FOwner(AOwner) {}
  ~TmzLookupDBGridColumns() override;

  int Count() const { return int(FItems.size()); }
  // A bad index raises std::out_of_range.
  TmzLookupDBGridColumn& Items(int AIndex) const { return *FItems.at(size_t(AIndex)); }
  TmzLookupDBGridColumn& Add();
  void Delete(int AIndex);
  void Clear();
  // The first column showing AFieldName (without regard to case), null when none.
  TmzLookupDBGridColumn* ColumnByFieldName(const std::string& AFieldName) const;
  // The field names joined by ";".
  std::string FieldNames() const;
  // Same count and settings, column by column.
  void Assign(const TPersistent& ASource) override;
  TPersistent* Owner() const { return FOwner; }

  // The list controller whose items the columns are (not owned; set by the properties).
  TmzLookupGridDBDataController* DataController() const { return FDataController; }
  void SetDataController(TmzLookupGridDBDataController* AValue) { FDataController = AValue; }

  // A column changed (once per change; several changes inside one update are reported once).
  TEvent<TmzLookupColumnsChange> OnChanged;
  // A column took a repository item (the owner watches it).
  TEvent<TmzEditRepositoryItem*> OnRepositoryItemAssigned;

  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();

private:
  friend class TmzLookupDBGridColumn;
  void Changed(TmzLookupColumnsChange AChange);

  TPersistent* FOwner;
  TmzLookupGridDBDataController* FDataController = nullptr;
  std::vector<std::unique_ptr<TmzLookupDBGridColumn>> FItems;
  int FUpdateCount = 0;
  bool FPending = false;
  TmzLookupColumnsChange FPendingChange = lccLook;
};

template <class T>
void TmzLookupDBGridColumn::Set(T& AField, T AValue) {
  if (AField == AValue) return;
  AField = AValue;
  FCollection->Changed(lccLook);
}

// --- Integer key index -----------------------------------------------------------------------------

// Record indexes by whole-number key: a direct table when the keys are dense (IDs usually are),
// else an open-addressing hash table. The first record added with a key keeps it.
class TmzIntegerKeyIndex {
public:
  // AKeys: the key of each record in order; records without a key are left out by the caller.
  void Build(const std::vector<std::pair<std::int64_t, int>>& AKeys);
  void Clear();
  // The record of AKey, -1 when none.
  int Find(std::int64_t AKey) const {
    if (!FDirect.empty()) {
      const std::uint64_t offset = std::uint64_t(AKey) - std::uint64_t(FMin);
      return offset < FDirect.size() ? FDirect[size_t(offset)] : -1;
    }
    if (FSlots.empty()) return -1;
    for (size_t slot = Slot(AKey);; slot = (slot + 1) & FMask) {
      const TSlot& entry = FSlots[slot];
      if (entry.Record < 0) return -1;
      if (entry.Key == AKey) return entry.Record;
    }
  }

private:
  struct TSlot {
    std::int64_t Key = 0;
    int Record = -1;  // -1: empty
  };
  size_t Slot(std::int64_t AKey) const {
    // Fibonacci hashing spreads sequential keys over the table.
    return size_t((std::uint64_t(AKey) * 0x9E3779B97F4A7C15ull) >> FShift);
  }

  std::int64_t FMin = 0;
  std::vector<int> FDirect;   // record by key - FMin, -1 for none
  std::vector<TSlot> FSlots;  // power-of-two size, at most half full
  size_t FMask = 0;
  int FShift = 64;
};

// --- List data controller --------------------------------------------------------------------------

class TmzLookupGridDBDataController : public TmzDBDataController {
public:
  using TmzDBDataController::TmzDBDataController;

  // Makes the items the columns: one field per column, in column order, bound by field name.
  void SetColumns(const TmzLookupDBGridColumns& AColumns);
  // The item index of a column's field (-1 outside); internal key fields may come first.
  int ColumnItemIndex(int AColumnIndex) const;
  // The display text of a record in a column; empty for a bad record or column. The reference
  // holds until the list data or the columns change.
  const std::u16string& ColumnText(int ARecordIndex, int AColumnIndex) {
    // Painting asks for every visible cell: answer made texts without further checks.
    if (size_t(AColumnIndex) < FColumnTexts.size() &&
        size_t(ARecordIndex) < FColumnTexts[size_t(AColumnIndex)].size())
      return FColumnTexts[size_t(AColumnIndex)][size_t(ARecordIndex)];
    return MakeColumnText(ARecordIndex, AColumnIndex);
  }

  // The record whose key values equal AKeyValue (an array for several key fields); -1 when there
  // are no key fields, no record has it, or the value cannot be compared with a key field.
  int FindRecordIndexByKey(const TVariant& AKeyValue);

  // While locked, the controller holds its data changes (one update open), so that locating the list
  // dataset for a grid-mode display text does not reach the drop-down one scroll at a time.
  bool GridModeLocked() const { return FGridModeLockCount > 0; }
  template <class TBody>
  void WithGridModeLocked(TBody&& ABody) {
    const TScopedValue<int> locked(FGridModeLockCount, FGridModeLockCount + 1);
    DataUpdateLocked(*this, std::forward<TBody>(ABody));
  }

  // The key text of a value: a canonical form of numbers, strings and Null (arrays element by
  // element). False for anything else (dates, currencies...): such keys are not hashed.
  static bool KeyText(const TVariant& AValue, std::string& AText);

protected:
  void UpdateControl(TmzUpdateControlInfo& AInfo) override;
  void LoadedRecord(int ARecordIndex) override;

private:
  const std::u16string& MakeColumnText(int ARecordIndex, int AColumnIndex);
  int LinearFindRecordIndex(const std::vector<TVariant>& AKeys);
  int HashedFindRecordIndex(std::vector<TVariant> AKeys);
  int FindInteger(const TVariant& ANumber) const;
  void BuildKeyIndex();
  // Drops the key index and the column texts: the data or the key fields changed.
  void DropIndexes();

  // One item object per column, in column order; the columns themselves may go away first.
  std::vector<std::unique_ptr<TObject>> FItems;
  // The key index, built on the first search after a change. One key field of whole numbers is
  // hashed by integer (the common case: an integer ID); other keys by their KeyText.
  enum TKeyIndexState { kisNone, kisIntegers, kisTexts, kisUnusable };
  TKeyIndexState FKeyIndexState = kisNone;
  int FKeyCount = 0;
  TmzIntegerKeyIndex FIntegerIndex;
  int FNullKeyRecord = -1;  // the first record with a Null key (integer index)
  std::unordered_map<std::string, int> FTextIndex;
  std::vector<bool> FNumericKeyParts;  // per key field: numbers (else strings) in the text index
  // Per column, the display texts of all records, made on the first request after a change.
  std::vector<std::vector<std::u16string>> FColumnTexts;
  int FGridModeLockCount = 0;
};

// Whether AText starts with APrefix, without regard to case (an empty prefix: always).
bool TextStartsWith(const std::u16string& AText, const std::u16string& APrefix);

// --- Drop-down grid --------------------------------------------------------------------------------

// The grid of a lookup drop-down: a header (ShowHeader) over rows of records in columns, grid lines
// and a selected row. It never takes the focus; the editor drives it with keys (SelectByKey), the
// mouse hovering focuses a row (FocusRowOnMouseMove) and a click chooses it (OnChoose). Rows are the
// records whose display-column text starts with FilterText (case-insensitive), in record order or
// sorted by a header click (ColumnSorting).
//
// Layout: Rebuild makes the rows; CalculateLayout(width) sizes the columns (a column's Width, at
// least its MinWidth, or its widest text; the last one takes what is left) and is read by painting
// and hit tests.
class TmzCustomLookupGrid : public TmzControl {
public:
  explicit TmzCustomLookupGrid(TComponent* AOwner);

  // --- Content, answered by descendants
  virtual int RecordCount() const = 0;
  virtual int ColumnCount() const = 0;
  virtual const std::u16string& CellText(int ARecordIndex, int AColumnIndex) = 0;
  virtual std::string ColumnCaption(int AColumnIndex) const = 0;
  // The column's settings (null outside).
  virtual const TmzLookupDBGridColumn* Column(int AColumnIndex) const = 0;
  virtual const TmzLookupGridOptions& Options() const = 0;

  // --- Rows
  // Makes the rows again from the records, the filter and the sorting.
  void Rebuild();
  int RowCount() const { return int(FRows.size()); }
  // The record of a row, -1 outside.
  int RowRecord(int ARow) const { return ARow >= 0 && ARow < RowCount() ? FRows[size_t(ARow)] : -1; }
  int RowOfRecord(int ARecordIndex) const;
  // -1: none. Setting it scrolls the row into view.
  int FocusedRow() const { return FFocusedRow; }
  void SetFocusedRow(int AValue);
  int FocusedRecord() const { return RowRecord(FFocusedRow); }
  int TopRow() const { return FTopRow; }
  void SetTopRow(int AValue);
  // Scrolls the fewest rows that bring ARow into view.
  void MakeRowVisible(int ARow);
  // Up, Down, PageUp, PageDown, Home, End move the focused row; false for other keys.
  bool SelectByKey(std::uint16_t AKey);

  // --- Incremental filtering and sorting
  // Rows whose text in AColumnIndex starts with AText (without regard to case); empty: all rows.
  void SetFilter(const std::u16string& AText, int AColumnIndex);
  const std::u16string& FilterText() const { return FFilterText; }
  // -1: record order.
  int SortColumn() const { return FSortColumn; }
  bool SortDescending() const { return FSortDescending; }
  // Sorts by the column (a second call on the same column turns the order); -1: record order.
  void SortBy(int AColumnIndex);

  // --- Layout
  // Sizes the columns for a client width; the rows and the header height come from the font.
  void CalculateLayout(int AClientWidth);
  int RowHeight() const { return FRowHeight; }
  int HeaderHeight() const;
  int ColumnWidth(int AColumnIndex) const { return FColumnWidths.at(size_t(AColumnIndex)); }
  // The widths the columns want, summed (before the last one stretches).
  int PreferredWidth() const { return FPreferredWidth; }
  // Rows that fit the client height below the header.
  int VisibleRowCount() const;
  // The row's rectangle in client coordinates (empty when not in view).
  TRect RowRect(int ARow) const;
  // The row at a client point, -1 when none (the header is no row).
  int RowAtPos(TPoint APoint) const;
  // The column whose header is at a client point, -1 when none.
  int HeaderColumnAtPos(TPoint APoint) const;

  // A row was clicked: its record is the choice.
  std::function<void(int ARecordIndex)> OnChoose;

protected:
  void Paint() override;
  void MouseMove(TShiftState AShift, int AX, int AY) override;
  void MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;
  void InitScrollBarsParameters() override;
  void ScrollContent(TScrollBarKind AKind, TScrollCode ACode, int& APosition) override;
  bool IsTabStopByDefault() const override { return false; }
  bool CanFocusOnClick() const override { return false; }

private:
  void PaintHeader(TmzCanvas& ACanvas, const TRect& AClient);
  void PaintRow(TmzCanvas& ACanvas, int ARow, const TRect& ARect);
  int ColumnLeft(int AColumnIndex) const;

  std::vector<int> FRows;  // record per row
  int FFocusedRow = -1;
  int FTopRow = 0;
  std::u16string FFilterText;
  int FFilterColumn = 0;
  int FSortColumn = -1;
  bool FSortDescending = false;
  std::vector<int> FColumnWidths;
  int FPreferredWidth = 0;
  int FRowHeight = 16;
};

// The drop-down grid over a list controller and the lookup properties' columns and options.
class TmzDBLookupGrid : public TmzCustomLookupGrid {
public:
  using TmzCustomLookupGrid::TmzCustomLookupGrid;
  ~TmzDBLookupGrid() override;

  // None is owned; all must outlive the grid's use (the editor sets them before each drop-down and
  // clears them when it closes). While set, the grid takes the controller's OnUpdateControl: a data
  // or layout change of the list (the list dataset edited or closed) rebuilds the rows.
  void SetSource(TmzLookupGridDBDataController* AController, const TmzLookupDBGridColumns* AColumns,
                 const TmzLookupGridOptions* AOptions);
  // The list controller while it lives, else null (then the grid shows nothing).
  TmzLookupGridDBDataController* DataController() const { return FController.Get(); }

  int RecordCount() const override;
  int ColumnCount() const override { return DataController() && FColumns ? FColumns->Count() : 0; }
  const std::u16string& CellText(int ARecordIndex, int AColumnIndex) override;
  std::string ColumnCaption(int AColumnIndex) const override;
  const TmzLookupDBGridColumn* Column(int AColumnIndex) const override;
  const TmzLookupGridOptions& Options() const override;

private:
  void ReleaseController();

  // The controller may go before the grid (an editor's properties go before its components).
  TWeakRef<TmzLookupGridDBDataController> FController;
  const TmzLookupDBGridColumns* FColumns = nullptr;
  const TmzLookupGridOptions* FOptions = nullptr;
};
