#pragma once
// The input side shared by record views: the focused record (the data controller's focused row),
// the focused item, the top record, the drop-target record and the keys common to record views. It
// owns three helpers: the editing controller (the in-place editor, mzGridEditingController.h), the
// incremental search (mzGridIncSearch.h) and the scrolling while dragging (mzGridDragScroll.h); their
// members here forward to them.
//
// Flow: a key reaches KeyDown; a running incremental search takes it first, then the keys table
// (Tab, Enter, Esc, paging, Insert, Delete, Ctrl+A, Ctrl+C). Moving between cells goes
// FocusNextCell -> FocusNextItem -> (past the last item, when going on) FocusNextRecord -> the data
// controller's focused row, whose notification posts the view's focused-record change. The open
// editor's value is stored before the row changes and the editor closes only after it changed, so a
// record the data refuses keeps the editor. A press goes to the cell under the pointer (focus,
// selection, editor start); a drag over the site scrolls, highlights and focuses records.
#include <cstdint>
#include <memory>
#include <string>

#include "grid/framework/mzGridController.h"
#include "platform/base/WeakRef.h"

class TmzCustomGridRecord;
class TmzCustomGridTableItem;
class TmzCustomGridTableView;
class TmzGridDragScroll;
class TmzGridEditingController;
class TmzGridIncSearch;
class TmzGridTableDataCellViewInfo;
class TTimer;

using TmzGridFocusedItemChangedEvent =
    TEvent<TmzCustomGridTableItem* /*APrevFocusedItem*/, TmzCustomGridTableItem* /*AFocusedItem*/>;

class TmzCustomGridTableController : public TmzCustomGridController {
public:
  explicit TmzCustomGridTableController(TmzCustomGridView* AGridView);
  ~TmzCustomGridTableController() override;
  // Creates the editing controller through its class hook.
  void AfterConstruction() override;

  TmzCustomGridTableView* TableView() const;
  TmzGridEditingController& EditingController() const { return *FEditingController; }

  // --- Focus
  // The record at the data controller's focused row; null when none.
  TmzCustomGridRecord* FocusedRecord() const;
  int FocusedRowIndex() const;
  // Focuses ARecord's row (null: row -1); a record that may not be focused leaves the focus.
  void FocusRecord(TmzCustomGridRecord* ARecord);

  // Not owned; cleared when the item leaves the view.
  TmzCustomGridTableItem* FocusedItem() const { return FFocusedItem; }
  // An item that cannot be focused in the focused record is refused.
  void SetFocusedItem(TmzCustomGridTableItem* AValue);
  // The item stops being focusable: the focus moves to the next focusable item, or to none.
  void ItemFocusingLost(TmzCustomGridTableItem* AItem);

  // The next (previous) cell: within the focused record's cells, going on to the next record when
  // ACycle and the view's FocusCellOnCycle; without cells, record by record (not with ACellsOnly).
  bool FocusNextCell(bool AForward, bool ACellsOnly = false, bool ACycle = true);
  // The next focusable visible item after (before) AFromVisibleIndex (-1: none); past the end it
  // wraps when ACycle or AGoOnToNextRecord, and with AGoOnToNextRecord the next record is focused.
  bool FocusNextItem(int AFromVisibleIndex, bool AForward, bool ACycle, bool AGoOnToNextRecord = false);
  // The next (previous) focusable row after (before) AFromRowIndex (-1: none); settles a record in
  // edit first; past the last row it appends when OptionsData.Appending allows.
  bool FocusNextRecord(int AFromRowIndex, bool AForward, bool ACycle = false);
  void MoveToFirstRecord();
  void MoveToLastRecord();
  void MoveToNextRecord(bool ASelect = false);
  void MoveToPrevRecord(bool ASelect = false);

  // --- Top record and paging
  int TopRecordIndex() const { return FTopRecordIndex; }
  // Checked (CheckTopRecordIndex) before it is stored.
  void SetTopRecordIndex(int AValue);
  // Negative: 0; past the last record: the last; above MaxTopRecordIndex: that. In grid mode an
  // index past either end of the buffer first scrolls the dataset by the missing records.
  void CheckTopRecordIndex(int& AValue);
  // The largest top record index that still fills the view (base: the last record).
  virtual int MaxTopRecordIndex() const;
  // How many records the view shows whole (base: one).
  virtual int VisibleRecordCount() const { return 1; }
  // Scrolls so that the focused record is shown.
  virtual void MakeFocusedRecordVisible();
  void PageDown();
  void PageUp();

  // --- Drop target
  // The record highlighted as a drop target (not owned), or null.
  TmzCustomGridRecord* DropTargetRecord() const { return FDropTargetRecord; }
  void SetDropTargetRecord(TmzCustomGridRecord* AValue);

  // --- Edit permissions and commands
  bool CanAppend() const;
  bool CanDelete(bool ACheckOption) const;
  bool CanInsert(bool ACheckOption) const;
  // Whether leaving the view cancels the record in edit (not modified, not inserting).
  bool CancelsEditOnExit() const;
  void InsertRecord(bool AAppend);
  // Deletes the selected records (MultiSelect with a selection other than just the focused row) or
  // the focused record, after ConfirmDelete when OptionsData.DeletingConfirmation is on.
  void DeleteSelection();
  void SelectAll();
  // The selected records (the focused one when none is selected) as text, one line per record with
  // the visible items' display texts separated by tabs, the captions first with
  // CopyCaptionsToClipboard; empty without records.
  std::string ClipboardTextOfSelection() const;
  // Puts ClipboardTextOfSelection on the clipboard (nothing when it is empty).
  void CopyToClipboard();

  // --- Incremental search (forwarded to IncSearch)
  TmzGridIncSearch& IncSearch() const { return *FIncSearch; }
  // With CellSelect the focused item; otherwise OptionsBehavior.IncSearchItem, else the first
  // visible item; null when none.
  TmzCustomGridTableItem* IncSearchingItem() const;
  // The data controller's search text.
  std::string IncSearchingText() const;
  // An empty text cancels; another starts the search on IncSearchingItem (a text that matches
  // nothing is dropped).
  void SetIncSearchingText(const std::string& AValue);
  bool IsIncSearching() const;
  void CancelIncSearching();

  // With AlwaysShowEditor (and editing allowed) the editor follows the focused cell: shown on the
  // focused item, hidden where it cannot be edited. While the view or the grid is update-locked it
  // waits for the next layout.
  void UpdateEditState();

  // --- Mouse
  // Selection by a click on ARecord: Ctrl toggles, Shift extends from the anchor, a plain click
  // selects only ARecord (with MultiSelect; otherwise the data controller keeps the focused row).
  // A plain click on a record of a multi-selection deselects the others only on mouse up (a
  // Ctrl-only release toggles ARecord instead).
  void SelectRecordByMouse(TmzCustomGridRecord* ARecord, TShiftState AShift);
  // Drops a pending delayed editor start before the press goes to the cell.
  void MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;
  // Runs a deselection postponed by the press.
  void MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;
  // The data cell the left button went down on, for OnCellClick on mouse up (not owned); null once
  // the cell is gone.
  TmzGridTableDataCellViewInfo* PressedCell() const { return FPressedCell.Get(); }
  void SetPressedCell(TmzGridTableDataCellViewInfo* AValue);

  // --- Input
  void KeyDown(std::uint16_t& AKey, TShiftState AShift) override;
  void KeyPress(char16_t& AKey) override;
  // Whether a filter dropdown (an item's or the recent filters) is open over the view: the keys
  // typed meanwhile are its own (KeyDown and KeyPress hand them over and a descendant handles none
  // of them).
  bool FilterDropDownShown() const;
  // Closes the editor with its value; with CancelOnExit an unchanged record edit is cancelled.
  void LoseFocus() override;
  // The editor follows its cell; an edit-state update postponed by a lock runs now.
  void AfterLayout() override;

  // The records are about to be freed: record pointers held here are dropped (and a drag wait for
  // a record ends).
  void RecordsRecreated();

  // --- Dragging over the site
  // A toolkit drag over the site: DragScrolling scrolls at the first and last shown record,
  // DragOpening arms the grid's drag-open wait for an expandable record, DragHighlighting makes the
  // record under the pointer the drop target, DragFocusing dfDragOver focuses it.
  void DragOver(TDragObject* ASource, int AX, int AY, TDragState AState, bool& AAccept) override;
  // The record under AX, AY (site coordinates), or null.
  virtual TmzCustomGridRecord* RecordAt(int AX, int AY) const;

  // --- Scrolling while dragging (forwarded to DragScroll)
  TmzGridDragScroll& DragScroll() const { return *FDragScroll; }
  // The ScrollByDirection code of the drag scrolling timer (0: none).
  int DragScrollDirection() const;
  // The timer of the drag scrolling (owned by DragScroll; null while no direction holds).
  TTimer* DragScrollTimer() const;
  // While the view's own drag-and-drop object moves in the site: ADirection (ScrollByDirection
  // code, 0: none) runs the timer with ScrollInterval; another direction replaces it, none removes
  // it.
  void SetScrollDirection(int ADirection);
  int ScrollDirection() const;
  TTimer* ScrollTimer() const;

  // --- The view's answers that the drag scrolling asks
  // The drag scrolling direction code backward or forward: up and down (3, 4) here; views whose
  // records run horizontally answer left and right (1, 2).
  virtual int DragScrollDirectionCode(bool AForward) const { return AForward ? 4 : 3; }
  // Milliseconds between two drag scrolling steps.
  virtual int DragScrollInterval() const { return 20; }
  // One drag scrolling step: the site scrolls as its scroll bar's arrow does.
  virtual void DragScrollStep(int ADirection);
  // Whether the view can scroll in ADirection while its own drag object moves (base: never), the
  // step itself, and the milliseconds between steps.
  virtual bool CanScrollByDirection(int /*ADirection*/) const { return false; }
  virtual void ScrollByDirection(int /*ADirection*/) {}
  virtual int ScrollInterval(int /*ADirection*/) const { return 35; }

  TmzGridFocusedItemChangedEvent OnFocusedItemChanged;
  TNotifyEvent OnTopRecordIndexChanged;

protected:
  virtual std::unique_ptr<TmzGridEditingController> CreateEditingController();
  virtual void FocusedItemChanged(TmzCustomGridTableItem* APrevFocusedItem);
  // Whether the move FocusNextItem found may happen (base: refused only when nothing was found).
  virtual bool CanFocusNextItem(int AFromVisibleIndex, int AFoundVisibleIndex, bool ACycle, bool AGoOnToNextRecord,
                                bool AForward) const;
  // Asks the user AQuestion in a message box (caption "Confirm", question icon, OK and Cancel);
  // true for OK.
  virtual bool ConfirmDelete(const std::string& AQuestion);
  // Moves the input focus to the next (previous) control of the form.
  virtual void FocusNextControl(bool AForward);

private:
  // With MultiSelect in the focused view: the focused row becomes the anchor and the only selection.
  void SelectOnlyFocusedRow();

  std::unique_ptr<TmzGridEditingController> FEditingController;
  std::unique_ptr<TmzGridIncSearch> FIncSearch;
  std::unique_ptr<TmzGridDragScroll> FDragScroll;
  TmzCustomGridTableItem* FFocusedItem = nullptr;    // not owned
  TmzCustomGridRecord* FDropTargetRecord = nullptr;  // not owned
  // Not owned; reads null once the cell is gone (cells go with every layout).
  TWeakRef<TmzGridTableDataCellViewInfo> FPressedCell;
  int FTopRecordIndex = 0;
  // Grid mode: where the buffer began when the records were last made, so that the top record
  // stays put when the buffer moves.
  int FGridModeBufferStart = 0;
  bool FCheckingTopRecordIndex = false;
  int FUnselectRowOnMouseUp = -1;  // the row a press left selected with the others, or -1
  bool FEditStateUpdateNeeded = false;
};
