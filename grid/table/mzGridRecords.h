#pragma once
// Records and the view data of record views, and the view infos of shown records and their cells.
//
// Layout: the view data keeps the record objects made so far by row index; a row gets its record
// object on first access (GetRecordByIndex), so a view over a million rows holds nothing per row and
// only makes objects for the rows that are shown or addressed. Every data change (RecreateRecords)
// frees all records: a record pointer is valid only until the next data change.
//
// Flow: the data controller notifies the view; the view resizes its record size cache, recreates
// the records and posts a size change; the view info then asks the records view info for one record
// view info per shown record, each of which places its data cells. A data cell takes its paint
// parameters from the view's styles (mzGridTableViewStyles.h) and paints the value through the
// item's editor view data.
#include <map>
#include <memory>
#include <vector>

#include "data/mzDataControllerInfo.h"
#include "editors/mzEditViewData.h"
#include "editors/mzEditViewInfo.h"
#include "grid/framework/mzGridCells.h"
#include "grid/framework/mzGridCustomView.h"
#include "grid/framework/mzGridViewInfoCache.h"
#include "platform/base/Variant.h"

class TBitmap;
class TmzCanvas;
class TmzCustomGridRecordViewInfo;
class TmzCustomGridRecordsViewInfo;
class TmzCustomGridTableItem;
class TmzCustomGridTableView;
class TmzCustomGridTableViewData;
class TmzCustomDataController;

// --- Records -------------------------------------------------------------------------------------

class TmzCustomGridRecord : public TObject {
public:
  // ARowInfo: the data controller's description of row AIndex.
  TmzCustomGridRecord(TmzCustomGridTableViewData* AViewData, int AIndex, const TmzRowInfo& ARowInfo);
  ~TmzCustomGridRecord() override;

  TmzCustomGridTableViewData* ViewData() const { return FViewData; }
  TmzCustomGridTableView* GridView() const;
  TmzCustomDataController& DataController() const;
  // Row index in the view data, fixed at creation.
  int Index() const { return FIndex; }
  int Level() const { return FRowInfo.Level; }
  int RecordIndex() const { return FRowInfo.RecordIndex; }
  const TmzRowInfo& RowInfo() const { return FRowInfo; }

  // Re-reads the row description from the data controller.
  virtual void RefreshRecordInfo();
  virtual void Collapse(bool /*ARecurse*/) {}
  virtual void Expand(bool /*ARecurse*/) {}
  virtual bool Expandable() const { return false; }
  virtual bool Expanded() const { return false; }
  virtual bool HasChildren() const { return false; }
  virtual bool IsData() const { return true; }
  bool IsFirst() const { return FIndex == 0; }
  bool IsLast() const;
  // The nearest earlier record with a lower level; null for a top-level record.
  virtual TmzCustomGridRecord* ParentRecord() const;

  // Values and texts, through the data controller.
  virtual TVariant Value(const TmzCustomGridTableItem* AItem) const;
  virtual void SetValue(const TmzCustomGridTableItem* AItem, const TVariant& AValue);
  virtual std::string DisplayText(TmzCustomGridTableItem* AItem);

  // The view's CanFocusRecord.
  virtual bool CanFocus();
  // The view's OptionsSelection.CellSelect.
  virtual bool CanFocusCells() const;
  bool IsFocused() const;
  void SetFocused(bool AValue);
  // The data controller reports the record's row as selected.
  bool Selected() const;
  void SetSelected(bool AValue);
  // Posts a repaint of the record (of AItem's cell when given).
  virtual void Invalidate(TmzCustomGridTableItem* AItem = nullptr);

  // The first view info made for the record, cleared when it dies; not owned.
  TmzCustomGridRecordViewInfo* ViewInfo() const { return FViewInfo; }
  void SetViewInfo(TmzCustomGridRecordViewInfo* AValue) { FViewInfo = AValue; }

protected:
  void SetRowInfo(const TmzRowInfo& AValue) { FRowInfo = AValue; }

private:
  TmzCustomGridTableViewData* FViewData;
  int FIndex;
  TmzRowInfo FRowInfo;
  TmzCustomGridRecordViewInfo* FViewInfo = nullptr;
};

// The record of the new item row: level 0, group 0, the data controller's new item record index.
class TmzCustomGridNewItemRecord : public TmzCustomGridRecord {
public:
  using TmzCustomGridRecord::TmzCustomGridRecord;
  void RefreshRecordInfo() override;
};

// --- View data -----------------------------------------------------------------------------------

class TmzCustomGridTableViewData : public TmzCustomGridViewData {
public:
  explicit TmzCustomGridTableViewData(TmzCustomGridView* AGridView);
  ~TmzCustomGridTableViewData() override;

  TmzCustomGridTableView* TableView() const;
  // The data controller's row count.
  int RecordCount() const;
  // Null outside 0 .. RecordCount-1; made on first access.
  TmzCustomGridRecord* GetRecordByIndex(int AIndex);
  // The record showing storage record ARecordIndex (the new item record for its index); null for a
  // negative index or one beyond the data controller's records.
  TmzCustomGridRecord* GetRecordByRecordIndex(int ARecordIndex);
  // Null when the view has no new item row.
  TmzCustomGridRecord* NewItemRecord() const { return FNewItemRecord.get(); }
  // The record the data controller edits, null when it does not edit.
  TmzCustomGridRecord* EditingRecord() const { return FEditingRecord; }

  // Frees every record (rows changed); the records of the ACount rows are made again on first access.
  virtual void RecreateRecords(int ACount);
  // Every existing record re-reads its row description.
  void RefreshRowInfos();
  void AssignEditingRecord();
  // Record objects that exist now (not slots).
  int AllocatedRecordCount() const { return int(FRecords.size()); }

protected:
  // Class hooks: the record for a row description, the new item record.
  virtual std::unique_ptr<TmzCustomGridRecord> CreateRecord(int AIndex, const TmzRowInfo& ARowInfo);
  virtual std::unique_ptr<TmzCustomGridRecord> CreateNewItemRecord();
  virtual bool HasNewItemRecord() const { return false; }

private:
  // Only the records made so far, by row index: a million rows cost nothing until shown.
  std::map<int, std::unique_ptr<TmzCustomGridRecord>> FRecords;
  std::unique_ptr<TmzCustomGridRecord> FNewItemRecord;
  TmzCustomGridRecord* FEditingRecord = nullptr;  // not owned
};

// --- Record view infos ---------------------------------------------------------------------------

// The view infos of the shown records, in display order: position i shows the record at
// TopRecordIndex + i (TopRecordIndex - i for views that lay records out backwards).
class TmzCustomGridRecordsViewInfo : public TObject {
public:
  explicit TmzCustomGridRecordsViewInfo(TmzCustomGridTableView* AGridView);
  ~TmzCustomGridRecordsViewInfo() override;

  TmzCustomGridTableView* GridView() const { return FGridView; }
  const TRect& Bounds() const { return FBounds; }
  // The count of record view infos made so far.
  int Count() const { return int(FItems.size()); }
  // The view info of position AIndex, made (with those before it) on first use; null when that
  // position shows no record.
  TmzCustomGridRecordViewInfo* GetItem(int AIndex);
  // The record shown at position AIndex, or null.
  TmzCustomGridRecord* RecordAt(int AIndex) const;
  // The content background bitmap (BackgroundBitmaps index 1), or null; taken by Calculate.
  TBitmap* ContentBitmap() const { return FContentBitmap; }

  // Frees every record view info.
  void Clear();
  // Lays the records out in ABounds (the view-specific part is CalculateItems).
  void Calculate(const TRect& ABounds);
  // The first record view info (display order) with a hit at P; null when none.
  TmzCustomGridHitTest* GetHitTest(const TPoint& P);
  void Paint(TmzCanvas& ACanvas);

protected:
  // Class hook: the view info of a record.
  virtual std::unique_ptr<TmzCustomGridRecordViewInfo> CreateRecordViewInfo(TmzCustomGridRecord* ARecord);
  virtual bool LaysOutBackwards() const { return false; }
  // Places the record view infos; nothing here.
  virtual void CalculateItems() {}

private:
  TmzCustomGridTableView* FGridView;
  std::vector<std::unique_ptr<TmzCustomGridRecordViewInfo>> FItems;
  TRect FBounds;
  TBitmap* FContentBitmap = nullptr;  // not owned
};

class TmzGridTableDataCellViewInfo;

// The view info of one shown record: its bounds and its cells.
class TmzCustomGridRecordViewInfo : public TmzCustomGridViewCellViewInfo {
public:
  TmzCustomGridRecordViewInfo(TmzCustomGridRecordsViewInfo* ARecordsViewInfo, TmzCustomGridRecord* ARecord);
  ~TmzCustomGridRecordViewInfo() override;

  TmzCustomGridRecordsViewInfo* RecordsViewInfo() const { return FRecordsViewInfo; }
  TmzCustomGridTableView* TableView() const;
  // Null once the record was freed.
  TmzCustomGridRecord* Record() const { return FRecord; }
  // The record's entry in the view's RecordSizeCache; null without a cache or record.
  TmzCustomGridViewInfoCacheItem* CacheItem() const;
  // Whether the cells take their height from their text (base: never).
  virtual bool AutoHeight() const { return false; }

  // The cells (owned), in layout order.
  int CellCount() const { return int(FCells.size()); }
  TmzGridTableDataCellViewInfo* Cells(int AIndex) const { return FCells.at(size_t(AIndex)).get(); }
  // The data cell of AItem (the editor opens over it); null when the record shows none.
  virtual TmzGridTableDataCellViewInfo* FindCell(const TmzCustomGridTableItem* AItem) const;
  TmzGridTableDataCellViewInfo* AddCell(TmzCustomGridTableItem* AItem);
  void ClearCells() { FCells.clear(); }

  TmzGridHitTestClass HitTestClass() const override;
  TmzCustomGridHitTest* HitTest(const TPoint& APoint) override;
  void PaintCell(TmzCanvas* ACanvas = nullptr) override;
  void Offset(int ADX, int ADY) override;
  // A press on the record's own area focuses it.
  bool MouseDown(TmzCustomGridHitTest* AHitTest, TMouseButton AButton, TShiftState AShift) override;
  // The record is being freed.
  void RecordGone() { FRecord = nullptr; }

  // Focuses the record for a press of AButton (no middle button, no double click) and applies the
  // mouse selection. Focusing may post an open editor that makes the records and their view infos
  // anew; AItem (when given) is then focused in the new focused record. Returns false when this
  // view info did not survive.
  bool FocusRecordByPress(TMouseButton AButton, TShiftState AShift, TmzCustomGridTableItem* AItem = nullptr);

protected:
  // Class hook: the data cell of an item.
  virtual std::unique_ptr<TmzGridTableDataCellViewInfo> CreateDataCell(TmzCustomGridTableItem* AItem);
  bool HasBackground() const override { return false; }

private:
  TmzCustomGridRecordsViewInfo* FRecordsViewInfo;
  TmzCustomGridRecord* FRecord;  // not owned
  std::vector<std::unique_ptr<TmzGridTableDataCellViewInfo>> FCells;
};

// --- Cells of a record ---------------------------------------------------------------------------

class TmzGridTableCellViewInfo : public TmzCustomGridViewCellViewInfo {
public:
  explicit TmzGridTableCellViewInfo(TmzCustomGridRecordViewInfo* ARecordViewInfo);

  TmzCustomGridRecordViewInfo* RecordViewInfo() const { return FRecordViewInfo; }
  TmzCustomGridTableView* TableView() const { return FRecordViewInfo->TableView(); }
  TmzCustomGridRecord* Record() const { return FRecordViewInfo->Record(); }
  // Whether the cell is drawn selected in the current calculation.
  bool Selected() const { return FSelected; }
  // Only data cells can be drawn selected.
  virtual bool CanDrawSelected() const { return false; }
  TmzGridHitTestClass HitTestClass() const override;

protected:
  void SetSelected(bool AValue) { FSelected = AValue; }

private:
  TmzCustomGridRecordViewInfo* FRecordViewInfo;
  bool FSelected = false;
};

// One item's value in one record, painted through the item's editor view data.
class TmzGridTableDataCellViewInfo : public TmzGridTableCellViewInfo {
public:
  TmzGridTableDataCellViewInfo(TmzCustomGridRecordViewInfo* ARecordViewInfo, TmzCustomGridTableItem* AItem);
  ~TmzGridTableDataCellViewInfo() override;

  // Null once the item was freed.
  TmzCustomGridTableItem* Item() const { return FItem; }
  // The item's properties for the record (not owned), or null.
  TmzCustomEditProperties* Properties() const { return FProperties; }
  // Owned; null until calculated with properties.
  TmzCustomEditViewInfo* EditViewInfo() const { return FEditViewInfo.get(); }
  bool CanDrawSelected() const override { return true; }
  // The focused item's cell in the focused record.
  bool IsFocused() const;
  // The cell of the editor being shown.
  bool IsEditing() const;
  // Whether the record view info wraps the value (its AutoHeight) or the item asks for it.
  bool MultiLine() const;
  // The most lines a wrapped value shows and is measured with (the view's CellTextMaxLineCount);
  // 0: no limit, and always 0 for a single-line value.
  int MaxLineCount() const;

  void Calculate(const TRect& ABounds) override;
  int CalculateHeight() override;
  std::string Text() const override { return FText; }
  bool HasHotTrack() const override;
  TmzGridHitTestClass HitTestClass() const override;
  std::unique_ptr<TmzCustomGridCellPainter> CreatePainter(TmzCanvas& ACanvas) override;
  // The item's OnCustomDrawCell, then the view's, until one drew the cell.
  bool CustomDraw(TmzCanvas& ACanvas) override;
  // The bounds offered to the in-place editor.
  virtual TRect EditBounds() const;
  // Where the editor lays the value out (and the in-place editor starts from); the content bounds
  // here.
  virtual TRect EditorAreaBounds() const { return ContentBounds(); }
  // Focuses the record (and selects by mouse), then the item; may open the editor.
  bool MouseDown(TmzCustomGridHitTest* AHitTest, TMouseButton AButton, TShiftState AShift) override;
  // OnCellClick for the pressed cell; a click on the already focused cell opens the editor.
  bool MouseUp(TmzCustomGridHitTest* AHitTest, TMouseButton AButton, TShiftState AShift) override;
  // A hot-tracking cell follows the pointer over its editor's buttons.
  bool MouseMove(TmzCustomGridHitTest* AHitTest, TShiftState AShift) override;
  void ItemGone();

protected:
  TmzCanvas& MeasureCanvas() const;
  void StateChanged(TmzGridCellState APrevState) override;

private:
  void PrepareEditStyle();
  // Lays the edit view info out for the pointer at AMousePos (outside: {-1, -1}); repaints the cell
  // when AInvalidate and the result differs from what is shown.
  void CalculateEditViewInfo(TPoint AMousePos, bool AInvalidate);

  TmzCustomGridTableItem* FItem;                   // not owned
  TmzCustomEditProperties* FProperties = nullptr;  // not owned
  std::unique_ptr<TmzCustomEditViewInfo> FEditViewInfo;
  TmzCustomEditProperties* FEditViewInfoProperties = nullptr;  // what FEditViewInfo was made by
  std::string FText;
  bool FWasFocused = false;  // focused when the mouse went down on it
};

class TmzGridTableDataCellPainter : public TmzCustomGridCellPainter {
public:
  TmzGridTableDataCellPainter(TmzCanvas& ACanvas, TmzGridTableDataCellViewInfo& AViewInfo)
      : TmzCustomGridCellPainter(ACanvas, AViewInfo) {}

protected:
  TmzGridTableDataCellViewInfo& Cell() const { return static_cast<TmzGridTableDataCellViewInfo&>(ViewInfo()); }
  void DrawContent() override;
  void DrawBorders() override {}
  // The focused cell's focus rectangle around its content bounds (after the value).
  virtual void DrawFocusRect();
};
