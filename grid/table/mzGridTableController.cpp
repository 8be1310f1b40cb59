/*
 * Turns keys, mouse presses and drags over a table view into changes of focus, selection, top
 * record and record edits. The focused row, the selection and the edit state live in the data
 * controller, while the focused item and the top record index are kept here. A change of row or
 * item first passes through the editing controller, which may refuse it and so stop the move.
 * Storing a value, posting or scrolling can make the records anew, so rows are carried by index
 * and records are looked up again. After records are remade, RecordsRecreated drops pointers to
 * the old ones, and AfterLayout places the editor and does any postponed editor update.
 */
#include "grid/table/mzGridTableController.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "data/mzDataController.h"
#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridControlHandlers.h"
#include "grid/framework/mzGridDetailsSite.h"
#include "grid/framework/mzGridHitTests.h"
#include "grid/framework/mzGridSite.h"
#include "grid/framework/mzGridViewInfo.h"
#include "grid/table/mzGridCustomTableView.h"
#include "grid/table/mzGridDragScroll.h"
#include "grid/table/mzGridEditingController.h"
#include "grid/table/mzGridFilterUI.h"
#include "grid/table/mzGridIncSearch.h"
#include "grid/table/mzGridRecords.h"
#include "platform/base/ResourceText.h"
#include "platform/base/ScopedValue.h"
#include "platform/base/UpdateLock.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"

TmzCustomGridTableController::TmzCustomGridTableController(TmzCustomGridView* AGridView)
    : TmzCustomGridController(AGridView),
      FIncSearch(MakeObject<TmzGridIncSearch>(*this)),
      FDragScroll(MakeObject<TmzGridDragScroll>(*this)) {}

TmzCustomGridTableController::~TmzCustomGridTableController() = default;

namespace {
// A drag waiting over an expandable record expands it.
class TmzGridDragOpenInfoRecord : public TmzCustomGridDragOpenInfo {
public:
  explicit TmzGridDragOpenInfoRecord(TmzCustomGridRecord* ARecord) : FRecord(ARecord) {}
  // DragOver makes a new info whenever it runs over an expandable record, so two infos have to be
  // compared by content. Comparing the exact types first makes the downcast that follows valid.
  bool Equals(const TmzCustomGridDragOpenInfo& AOther) const override {
    return typeid(AOther) == typeid(*this) &&
           static_cast<const TmzGridDragOpenInfoRecord&>(AOther).FRecord == FRecord;
  }
  void Run() override { FRecord->Expand(false); }

private:
  TmzCustomGridRecord* FRecord;  // not owned; the wait ends when the records are made anew
};
}  // namespace

void TmzCustomGridTableController::AfterConstruction() {
  TmzCustomGridController::AfterConstruction();
  // The focus, key and layout methods use FEditingController without a null check, so none of them
  // may run before this line.
  FEditingController = CreateEditingController();
}

std::unique_ptr<TmzGridEditingController> TmzCustomGridTableController::CreateEditingController() {
  return MakeObject<TmzGridEditingController>(this);
}

// The cast is unchecked: the view given to the constructor must be a table view, although the
// parameter has the wider type.
TmzCustomGridTableView* TmzCustomGridTableController::TableView() const {
  return static_cast<TmzCustomGridTableView*>(GridView());
}

// --- Focus ---------------------------------------------------------------------------------------

TmzCustomGridRecord* TmzCustomGridTableController::FocusedRecord() const {
  // Looked up anew at each call, because a kept record pointer would not outlive the records being
  // remade.
  return TableView()->ViewData().GetRecordByIndex(DataController()->FocusedRowIndex());
}

int TmzCustomGridTableController::FocusedRowIndex() const { return DataController()->FocusedRowIndex(); }

// A null record stands for no focus and becomes row -1. A record that cannot take the focus leaves
// everything as it was, and the caller is not told.
void TmzCustomGridTableController::FocusRecord(TmzCustomGridRecord* ARecord) {
  if (ARecord && !ARecord->CanFocus()) return;
  // The open editor's value goes into the record before the row changes; the editor stays open
  // until the change has happened, so a record that cannot be posted keeps the user's text in it.
  // Storing may start the record edit, which makes the records anew: only the row is kept.
  const int row = ARecord ? ARecord->Index() : -1;
  if (ARecord != FocusedRecord() && !FEditingController->UpdateValue()) return;
  DataController()->ChangeFocusedRowIndex(row);
}

// Refuses silently when the item cannot take the focus in the focused record or when the editor
// will not close. Callers that need the outcome compare FFocusedItem afterwards, as FocusNextItem
// does.
void TmzCustomGridTableController::SetFocusedItem(TmzCustomGridTableItem* AValue) {
  if (AValue == FFocusedItem) return;
  if (AValue && !AValue->CanFocus(FocusedRecord())) return;
  if (!FEditingController->HideEdit(true)) return;
  TmzCustomGridTableItem* previous = FFocusedItem;
  // Set before the notification, so that accessibility clients, event handlers and UpdateEditState
  // already see the new item.
  FFocusedItem = AValue;
  FocusedItemChanged(previous);
}

// Either item may be null: the previous one when nothing had the focus, the new one when
// ItemFocusingLost found no replacement.
void TmzCustomGridTableController::FocusedItemChanged(TmzCustomGridTableItem* APrevFocusedItem) {
  CancelIncSearching();
  if (TmzCustomGridRecord* record = FocusedRecord()) {
    if (APrevFocusedItem) record->Invalidate(APrevFocusedItem);
    if (FFocusedItem) record->Invalidate(FFocusedItem);
  }
  NotifyAccessibleFocus(Site());
  // The event handler may destroy this controller, so members are touched after the event only if
  // the guard still reports it alive.
  TDestructionGuard guard(this);
  CallEvent(OnFocusedItemChanged, TableView(), APrevFocusedItem, FFocusedItem);
  if (guard.Alive()) UpdateEditState();
}

// Matters only for views that keep an editor open all the time. It can be called repeatedly: an
// editor already on the focused item is left alone, so the text in it is not disturbed.
void TmzCustomGridTableController::UpdateEditState() {
  TmzCustomGridTableView* view = TableView();
  if (!view->OptionsBehavior().AlwaysShowEditor() || !view->OptionsData().Editing()) return;
  if (view->IsUpdateLocked() || (view->Grid() && view->Grid()->IsUpdateLocked())) {
    // Done by the layout that runs once the grid's lock has ended (AfterLayout).
    FEditStateUpdateNeeded = true;
    if (view->Grid()) view->LayoutChanged(true);
    return;
  }
  FEditStateUpdateNeeded = false;
  if (FFocusedItem && FocusedRecord() && FFocusedItem->CanEdit()) {
    if (FEditingController->EditingItem() != FFocusedItem) FEditingController->ShowEdit(FFocusedItem);
  } else {
    FEditingController->HideEdit(false);
  }
}

// Called for an item that can no longer hold the focus. The first focusable visible item takes
// over; if there is none, or the editor refuses to close, the focus becomes null.
void TmzCustomGridTableController::ItemFocusingLost(TmzCustomGridTableItem* AItem) {
  if (AItem != FFocusedItem) return;
  FEditingController->CancelDelayedShow();
  // The item may already be out of the visible items: search them all, from the start.
  if (!FocusNextItem(-1, true, false)) {
    TmzCustomGridTableItem* previous = FFocusedItem;
    // Assigned directly and not through SetFocusedItem, whose HideEdit check could keep the focus
    // on the item that is going away.
    FFocusedItem = nullptr;
    FocusedItemChanged(previous);
  }
}

// FocusNextItem indexes the visible items with the found position right after this check, so the
// answer has to be false for -1.
bool TmzCustomGridTableController::CanFocusNextItem(int, int AFoundVisibleIndex, bool, bool, bool) const {
  return AFoundVisibleIndex >= 0;
}

namespace {
// The walk of FocusNextItem and FocusNextRecord over ACount positions: the first position after
// (before) AFrom (-1: none) that AAccept takes; wrapping at the ends only when AWrap, noted in
// AWrapped. -1 when none.
template <class TAccept>
int FindNext(int ACount, int AFrom, bool AForward, bool AWrap, bool& AWrapped, TAccept AAccept) {
  // With 5 positions, AFrom 3, forward and wrapping, the walk tries 4, then 0 with AWrapped set,
  // then 1 and 2, and gives up on reaching 3. Without wrapping it ends after 4. AWrapped may be
  // true even when the result is -1.
  AWrapped = false;
  if (ACount <= 0) return -1;
  int index = AFrom;
  // From no position, going forward starts at 0. Going back starts at the last position, but only
  // if wrapping is allowed; this start does not count as a wrap.
  if (index < 0) {
    if (!AForward && !AWrap) return -1;
    index = AForward ? -1 : ACount;
  }
  for (int step = 0; step < ACount; ++step) {
    index += AForward ? 1 : -1;
    if (index < 0 || index >= ACount) {
      if (!AWrap) return -1;
      AWrapped = true;
      index = AForward ? 0 : ACount - 1;
    }
    // Back where the walk began: the starting position itself is never a result.
    if (index == AFrom) return -1;
    if (AAccept(index)) return index;
  }
  return -1;
}
}  // namespace

bool TmzCustomGridTableController::FocusNextItem(int AFromVisibleIndex, bool AForward, bool ACycle,
                                                 bool AGoOnToNextRecord) {
  TmzCustomGridTableView* view = TableView();
  TmzCustomGridRecord* record = FocusedRecord();
  bool wrapped = false;
  // Going on to the next record needs the walk to wrap too, since the wrap is what shows that the
  // end of the current record was passed.
  const int found = FindNext(view->VisibleItemCount(), AFromVisibleIndex, AForward, ACycle || AGoOnToNextRecord,
                             wrapped, [&](int AIndex) { return view->VisibleItems(AIndex)->CanFocus(record); });
  if (!CanFocusNextItem(AFromVisibleIndex, found, ACycle, AGoOnToNextRecord, AForward)) return false;
  TmzCustomGridTableItem* item = view->VisibleItems(found);
  // The row moves before the item, so that SetFocusedItem checks the item against the new record.
  // With 4 visible items and the focus on 3, going forward finds 0 wrapped, focuses the next
  // record and then item 0. If that record has no focusable cells, the result is false but the row
  // has still moved.
  if (wrapped && AGoOnToNextRecord) {
    TDestructionGuard guard(view);
    if (!FocusNextRecord(FocusedRowIndex(), AForward) || !guard.Alive()) return false;
    TmzCustomGridRecord* next = FocusedRecord();
    if (!next || !next->CanFocusCells()) return false;
  }
  SetFocusedItem(item);
  // SetFocusedItem returns nothing and may have refused, so success is read from the field.
  return FFocusedItem == item;
}

// AFromRowIndex -1 means from outside the rows: the first row going forward, the last one going
// back with ACycle. True means the request was dealt with, which includes a cancelled insert, a
// started append and a view destroyed on the way, not just a newly focused row.
bool TmzCustomGridTableController::FocusNextRecord(int AFromRowIndex, bool AForward, bool ACycle) {
  TmzCustomDataController& controller = *DataController();
  TmzCustomGridTableView* view = TableView();
  TDestructionGuard guard(view);
  // A record in edit is settled first; an editor value that fails validation stops the move.
  if (!FEditingController->UpdateValue()) return false;
  if (controller.IsEditing()) {
    const TmzDataControllerEditState state = controller.EditState();
    if (state.Contains(dceModified)) {
      controller.PostEditing();
      if (!guard.Alive()) return true;
      // Posting can move the record to another row, so the search goes on from where it is now. A
      // -1 is kept, as it asks for a search from the end and not from the focused row.
      if (AFromRowIndex >= 0) AFromRowIndex = controller.FocusedRowIndex();
    } else if (state.Contains(dceInsert)) {
      // For an untouched new record, cancelling is the whole move when going forward from any row
      // but the last, or back from the last. With 10 rows, forward from a new row 4 cancels and
      // returns; forward from a new row 9 goes on to the search below.
      const bool onLastRow = controller.FocusedRowIndex() == controller.RowCount() - 1;
      if (AForward != onLastRow) {
        controller.CancelEditing();
        return true;
      }
    }
  }
  if (controller.IsGridMode()) {
    // The rows are a buffer on the dataset: a search from no row starts at the dataset's end, and
    // one at the buffer's edge takes the buffer a record further first.
    if (AFromRowIndex < 0 && (AForward || ACycle)) {
      AForward ? controller.GotoFirst() : controller.GotoLast();
      if (!guard.Alive()) return true;
    } else if (AFromRowIndex >= 0 && AForward && AFromRowIndex == controller.RowCount() - 1 &&
               !controller.IsAtLast()) {
      // Scroll returns how far the buffer moved, and the start is shifted against it. In a 20-row
      // buffer, going forward from row 19 moves it by 1; the same record is then row 18, and the
      // search finds the new row 19.
      AFromRowIndex -= controller.Scroll(1);
    } else if (AFromRowIndex == 0 && !AForward && !controller.IsAtFirst()) {
      // Scroll gives a negative distance here: a move of -1 turns start 0 into 1, and the search
      // then tries the newly read row 0.
      AFromRowIndex -= controller.Scroll(-1);
    }
    if (!guard.Alive()) return true;
  }
  bool wrapped = false;
  const int found = FindNext(controller.RowCount(), AFromRowIndex, AForward, ACycle, wrapped, [&](int ARow) {
    TmzCustomGridRecord* record = view->ViewData().GetRecordByIndex(ARow);
    return record && record->CanFocus();
  });
  // Running out of rows going forward starts a new record if the view's option and CanAppend both
  // allow it. Going back never appends.
  if (found < 0) {
    if (AForward && view->OptionsData().Appending() && CanAppend()) {
      InsertRecord(true);
      return true;
    }
    return false;
  }
  // The record is fetched again by index. FocusRecord may still refuse, so the true below says
  // that a target was found.
  FocusRecord(view->ViewData().GetRecordByIndex(found));
  return true;
}

// Steps through the cells of a data record, moving on to the next record only with both ACycle and
// the view's FocusCellOnCycle. From a record without focusable cells it moves by record instead,
// unless ACellsOnly. False at the last cell is what lets the Tab key leave the grid.
bool TmzCustomGridTableController::FocusNextCell(bool AForward, bool ACellsOnly, bool ACycle) {
  TmzCustomGridTableView* view = TableView();
  const bool cycleRecords = ACycle && view->OptionsBehavior().FocusCellOnCycle();
  TmzCustomGridRecord* record = FocusedRecord();
  if (record && record->IsData() && record->CanFocusCells())
    return FocusNextItem(FFocusedItem ? FFocusedItem->VisibleIndex() : -1, AForward, false, cycleRecords);
  if (ACellsOnly || !view->OptionsBehavior().FocusCellOnCycle()) return false;
  if (!FocusNextRecord(FocusedRowIndex(), AForward)) return false;
  record = FocusedRecord();
  // Cycling is passed because FindNext needs it to start from the end: going back enters the
  // record at its last focusable item, going forward at its first.
  if (record && record->CanFocusCells()) FocusNextItem(-1, AForward, true);
  return true;
}

void TmzCustomGridTableController::MoveToFirstRecord() {
  if (FocusNextRecord(-1, true)) SelectOnlyFocusedRow();
}

void TmzCustomGridTableController::MoveToLastRecord() {
  // Going back from -1 finds nothing without the cycle flag; in grid mode the same flag also takes
  // the dataset to its end first.
  if (FocusNextRecord(-1, false, true)) SelectOnlyFocusedRow();
}

void TmzCustomGridTableController::MoveToNextRecord(bool ASelect) {
  if (FocusNextRecord(FocusedRowIndex(), true) && ASelect) SelectOnlyFocusedRow();
}

void TmzCustomGridTableController::MoveToPrevRecord(bool ASelect) {
  if (FocusNextRecord(FocusedRowIndex(), false) && ASelect) SelectOnlyFocusedRow();
}

// Sets the anchor to the focused row and then selects from the anchor to that same row, which
// leaves a range of one. Nothing changes without multi-selection, without the view's focus or
// without a focused row.
void TmzCustomGridTableController::SelectOnlyFocusedRow() {
  TmzCustomDataController& controller = *DataController();
  if (!TableView()->OptionsSelection().MultiSelect() || !TableView()->IsFocused()) return;
  const int row = controller.FocusedRowIndex();
  if (row < 0) return;
  controller.SetSelectionAnchorRowIndex(row);
  controller.SelectFromAnchor(row, false);
}

// --- Top record and paging -----------------------------------------------------------------------

int TmzCustomGridTableController::MaxTopRecordIndex() const {
  // Even the last record may stand at the top, with empty space below it. An empty view gives 0,
  // not -1.
  return std::max(0, TableView()->ViewData().RecordCount() - 1);
}

void TmzCustomGridTableController::CheckTopRecordIndex(int& AValue) {
  TmzCustomDataController& controller = *DataController();
  if (controller.IsGridMode() && !FCheckingTopRecordIndex) {
    // Scrolling the buffer can lead back into this check; the flag keeps a nested call from
    // scrolling again and leaves it just the clamping.
    const TScopedValue<bool> checking(FCheckingTopRecordIndex, true);
    // The buffer moves on past what is missing, so that the new top record comes first in it (last
    // page first going back) and the pages after it need no reading; the records come back
    // shifted by how far it moved.
    const int maxTop = MaxTopRecordIndex();
    // With records 0 to 29 in the buffer, a wanted top of 35 asks for a move of 35 and becomes 0
    // if it succeeds in full, or 15 if only 20 could be moved. A wanted top of -10 asks for -39,
    // and a full move makes it 29.
    if (AValue > maxTop && !controller.IsAtLast())
      AValue -= controller.Scroll(AValue);
    else if (AValue < 0 && !controller.IsAtFirst())
      AValue -= controller.Scroll(AValue - maxTop);
  }
  // Counted after the scrolling, which may have changed the records. The test against 0 has to
  // come last: with no records the first limit gives -1.
  const int count = TableView()->ViewData().RecordCount();
  if (AValue > count - 1) AValue = count - 1;
  if (AValue > MaxTopRecordIndex()) AValue = MaxTopRecordIndex();
  if (AValue < 0) AValue = 0;
}

void TmzCustomGridTableController::SetTopRecordIndex(int AValue) {
  auto store = [&] {
    // The comparison comes after the correction, so a request beyond the end that lands on the
    // current top causes no layout and no event.
    CheckTopRecordIndex(AValue);
    if (FTopRecordIndex == AValue) return false;
    FTopRecordIndex = AValue;
    GridView()->LayoutChanged(true);
    return true;
  };
  bool changed = false;
  TmzCustomGrid* grid = GridView()->Grid();
  if (grid && DataController()->IsGridMode())
    // Reading the window anew lays the view out, and so does the new top: once is enough.
    UpdateLocked(*grid, [&] { changed = store(); });
  else
    changed = store();
  // Raised after the grid's lock has ended, so the handler does not run inside the update.
  if (changed) CallEvent(OnTopRecordIndexChanged, TableView());
}

// Scrolls no further than needed. With 5 visible records and top 10, row 8 makes the top 8 and row
// 17 makes it 13, while rows 10 to 14 change nothing.
void TmzCustomGridTableController::MakeFocusedRecordVisible() {
  const int row = FocusedRowIndex();
  if (row < 0) return;
  // At least 1, so that a count of 0 makes the row itself the top instead of the one after it.
  const int visible = std::max(1, VisibleRecordCount());
  if (row < FTopRecordIndex)
    SetTopRecordIndex(row);
  else if (row > FTopRecordIndex + visible - 1)
    SetTopRecordIndex(row - visible + 1);
}

// The first press goes to the bottom of the page and the next one turns it. With 5 visible
// records, top 10 and focus 12, the focus goes to 14, then the top becomes 15 and the focus 19.
void TmzCustomGridTableController::PageDown() {
  MakeFocusedRecordVisible();
  const int visible = std::max(1, VisibleRecordCount());
  if (FocusedRowIndex() == FTopRecordIndex + visible - 1) SetTopRecordIndex(FTopRecordIndex + visible);
  // Uses the top and the record count as they are after the page turn, since grid mode may have
  // moved the buffer. On a short last page, top 15 of 17 records gives row 16.
  const int last = std::min(FTopRecordIndex + visible, TableView()->ViewData().RecordCount()) - 1;
  FocusRecord(TableView()->ViewData().GetRecordByIndex(last));
  TableView()->Invalidate();
}

// The mirror of PageDown: with 5 visible records, top 10 and focus 12, the focus goes to 10, then
// top and focus both become 5. A top below 0 is left to CheckTopRecordIndex, which scrolls the
// buffer or stops at 0.
void TmzCustomGridTableController::PageUp() {
  const int visible = std::max(1, VisibleRecordCount());
  if (FocusedRowIndex() == FTopRecordIndex) SetTopRecordIndex(FTopRecordIndex - visible);
  FocusRecord(TableView()->ViewData().GetRecordByIndex(FTopRecordIndex));
  TableView()->Invalidate();
}

// --- Drop target ---------------------------------------------------------------------------------

void TmzCustomGridTableController::SetDropTargetRecord(TmzCustomGridRecord* AValue) {
  if (FDropTargetRecord == AValue) return;
  if (FDropTargetRecord) FDropTargetRecord->Invalidate();
  FDropTargetRecord = AValue;
  if (FDropTargetRecord) FDropTargetRecord->Invalidate();
}

// --- Edit permissions and commands ---------------------------------------------------------------

bool TmzCustomGridTableController::CanAppend() const {
  // Refuses during an edit and does not look at the view's Appending option, which FocusNextRecord
  // tests itself.
  const TmzCustomDataController& controller = *DataController();
  return controller.EditOperations().Contains(dceoAppend) && !controller.IsEditing();
}

// ACheckOption tells a user's key from a command: KeyDown passes true and respects the view's
// option, while DeleteSelection asks only whether the data allows it.
bool TmzCustomGridTableController::CanDelete(bool ACheckOption) const {
  return DataController()->EditOperations().Contains(dceoDelete) &&
         (!ACheckOption || TableView()->OptionsData().Deleting());
}

bool TmzCustomGridTableController::CanInsert(bool ACheckOption) const {
  return DataController()->EditOperations().Contains(dceoInsert) &&
         (!ACheckOption || TableView()->OptionsData().Inserting());
}

// True only for an edit of an existing record in which nothing was changed, so leaving the view
// discards no input and no new record.
bool TmzCustomGridTableController::CancelsEditOnExit() const {
  const TmzDataControllerEditState state = DataController()->EditState();
  return TableView()->OptionsData().CancelOnExit() && DataController()->IsEditing() &&
         !state.Contains(dceModified) && !state.Contains(dceInsert);
}

// Checks no permission itself: callers ask CanAppend or CanInsert first.
void TmzCustomGridTableController::InsertRecord(bool AAppend) {
  if (AAppend)
    DataController()->AppendNewRecord();
  else
    DataController()->InsertNewRecord();
}

namespace {
const TResourceString mzsDeleteRecordQuestion{"mzsDeleteRecordQuestion", "Delete record?"};
const TResourceString mzsDeleteRecordsQuestion{"mzsDeleteRecordsQuestion", "Delete all selected records?"};
const TResourceString mzsConfirmCaption{"mzsConfirmCaption", "Confirm"};
}  // namespace

bool TmzCustomGridTableController::ConfirmDelete(const std::string& AQuestion) {
  return MessageBox({GetResourceText(mzsConfirmCaption), AQuestion, mbiQuestion, mbbOKCancel}) == mrOk;
}

void TmzCustomGridTableController::DeleteSelection() {
  if (!CanDelete(false)) return;
  TmzCustomDataController& controller = *DataController();
  const int selected = controller.SelectedRowCount();
  // A single selected row that is not the focused one also counts as several: with the focus on 5
  // and only row 3 selected, deleting the focused record would remove the wrong one. The count is
  // tested first, so index 0 is read only when it exists.
  const bool several = TableView()->OptionsSelection().MultiSelect() && selected > 0 &&
                       (selected > 1 || controller.SelectedRowIndex(0) != controller.FocusedRowIndex());
  if (TableView()->OptionsData().DeletingConfirmation() &&
      !ConfirmDelete(GetResourceText(several ? mzsDeleteRecordsQuestion : mzsDeleteRecordQuestion)))
    return;
  if (several)
    controller.DeleteSelectedRecords();
  else
    controller.DeleteFocusedRecord();
}

void TmzCustomGridTableController::SelectAll() {
  if (TableView()->OptionsSelection().MultiSelect()) DataController()->SelectAllRows();
}

// Takes the selected rows, or the focused one if none is selected. With no row at all the text is
// empty even if captions are wanted, which CopyToClipboard takes as a sign to leave the clipboard
// alone.
std::string TmzCustomGridTableController::ClipboardTextOfSelection() const {
  TmzCustomGridTableView* view = TableView();
  TmzCustomDataController& controller = *DataController();
  std::vector<int> rows;
  for (int i = 0; i < controller.SelectedRowCount(); ++i) rows.push_back(controller.SelectedRowIndex(i));
  if (rows.empty() && controller.FocusedRowIndex() >= 0) rows.push_back(controller.FocusedRowIndex());
  if (rows.empty()) return {};
  std::string text;
  // ACellText maps an item to its text, so captions and records share one layout: tabs between the
  // items and a line break after every line, the last one included.
  auto addLine = [&](auto ACellText) {
    for (int i = 0; i < view->VisibleItemCount(); ++i) {
      if (i > 0) text += '\t';
      text += ACellText(view->VisibleItems(i));
    }
    text += "\r\n";
  };
  if (view->OptionsBehavior().CopyCaptionsToClipboard())
    addLine([](TmzCustomGridTableItem* AItem) { return AItem->Caption(); });
  for (int row : rows) {
    TmzCustomGridRecord* record = view->ViewData().GetRecordByIndex(row);
    if (!record) continue;
    addLine([&](TmzCustomGridTableItem* AItem) { return record->DisplayText(AItem); });
  }
  return text;
}

void TmzCustomGridTableController::CopyToClipboard() {
  const std::string text = ClipboardTextOfSelection();
  if (!text.empty()) SetClipboardText(text);
}

// --- Incremental search -------------------------------------------------------------------------

TmzCustomGridTableItem* TmzCustomGridTableController::IncSearchingItem() const {
  return FIncSearch->SearchingItem();
}

std::string TmzCustomGridTableController::IncSearchingText() const { return FIncSearch->SearchingText(); }

void TmzCustomGridTableController::SetIncSearchingText(const std::string& AValue) {
  FIncSearch->SetSearchingText(AValue);
}

bool TmzCustomGridTableController::IsIncSearching() const { return FIncSearch->IsSearching(); }

void TmzCustomGridTableController::CancelIncSearching() { FIncSearch->Cancel(); }

// --- Mouse -------------------------------------------------------------------------------------

void TmzCustomGridTableController::SelectRecordByMouse(TmzCustomGridRecord* ARecord, TShiftState AShift) {
  if (!ARecord || !TableView()->OptionsSelection().MultiSelect()) return;
  TmzCustomDataController& controller = *DataController();
  const int row = ARecord->Index();
  const bool ctrl = AShift.Contains(ssCtrl), shift = AShift.Contains(ssShift), alt = AShift.Contains(ssAlt);
  // The anchor stays where it was, so repeated Shift presses measure from the same row: with
  // anchor 2, a press on 6 selects 2 to 6 and a later one on 4 selects 2 to 4. Ctrl held as well
  // keeps what was already selected.
  if (shift) {
    controller.SelectFromAnchor(row, ctrl);
    return;
  }
  if (alt) return;
  // Deselecting the anchor's row forgets the anchor, so the anchor is set after the toggle.
  if (ctrl) controller.ChangeRowSelection(row, !controller.IsRowSelected(row));
  controller.SetSelectionAnchorRowIndex(row);
  if (ctrl) return;
  // A press on a record of a multi-selection keeps the others selected until the button is
  // released, so that the selection can be dragged.
  if (controller.IsRowSelected(row) && controller.SelectedRowCount() > 1)
    FUnselectRowOnMouseUp = row;
  else
    controller.SelectFromAnchor(row, false);
}

void TmzCustomGridTableController::MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  FEditingController->CancelDelayedShow();
  // Cleared before the base handling, so that a row noted by SelectRecordByMouse during this press
  // is not wiped out again.
  FUnselectRowOnMouseUp = -1;
  TmzCustomGridController::MouseDown(AButton, AShift, AX, AY);
}

void TmzCustomGridTableController::MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  const TDestructionGuard guard(this);
  TmzCustomGridController::MouseUp(AButton, AShift, AX, AY);
  if (!guard.Alive()) return;
  // Taken and cleared in one step, so a press is settled once. The range test below it covers rows
  // that went away between press and release.
  const int row = std::exchange(FUnselectRowOnMouseUp, -1);
  TmzCustomDataController& controller = *DataController();
  if (row < 0 || row >= controller.RowCount()) return;
  // The press set the anchor to this row, so selecting from the anchor leaves it as the only
  // selected one. Ctrl alone held at the release toggles the row instead.
  if (AShift == TShiftState{ssCtrl})
    controller.ChangeRowSelection(row, !controller.IsRowSelected(row));
  else
    controller.SelectFromAnchor(row, false);
}

void TmzCustomGridTableController::SetPressedCell(TmzGridTableDataCellViewInfo* AValue) { FPressedCell = AValue; }

// --- Input ---------------------------------------------------------------------------------------

void TmzCustomGridTableController::FocusNextControl(bool AForward) {
  if (TCustomForm* form = GetParentForm(Site())) form->SelectNext(AForward);
}

bool TmzCustomGridTableController::FilterDropDownShown() const {
  // True implies that the filter UI exists; KeyDown and KeyPress rely on this when they use it
  // without a null check.
  const ImzGridFilterUI* ui = mzGridFilterUI();
  return ui && ui->FilterDropDownShown(TableView());
}

// The key is offered in turn to the dropdown, the base class, the incremental search and the
// commands below. Setting AKey to 0 marks it as used; a path that leaves it unchanged passes the
// key on.
void TmzCustomGridTableController::KeyDown(std::uint16_t& AKey, TShiftState AShift) {
  // An open item dropdown leaves the focus here: its keys must not move the cards underneath. A key
  // it does not use goes on unhandled, so a letter still arrives as a character.
  if (FilterDropDownShown()) {
    if (mzGridFilterUI()->FilterDropDownKeyDown(TableView(), AKey, AShift)) AKey = 0;
    return;
  }
  TmzCustomGridController::KeyDown(AKey, AShift);
  if (AKey == 0) return;
  if (FIncSearch->KeyDown(AKey, AShift)) {
    AKey = 0;
    return;
  }
  TmzCustomGridTableView* view = TableView();
  TmzCustomDataController& controller = *DataController();
  const bool plain = AShift.Empty();
  const bool shiftOnly = AShift == TShiftState{ssShift};
  const bool ctrlOnly = AShift == TShiftState{ssCtrl};
  switch (AKey) {
    case VK_TAB:
      if (!view->OptionsBehavior().FocusCellOnTab()) return;
      if (plain || shiftOnly) {
        // Tab leaves for the next control once no cell is left to go to; Ctrl+Tab skips the cells
        // and leaves at once. Shift reverses either one.
        if (!FocusNextCell(plain, false, true)) FocusNextControl(plain);
      } else if (ctrlOnly || AShift == TShiftState{ssCtrl, ssShift}) {
        FocusNextControl(ctrlOnly);
      } else {
        return;
      }
      AKey = 0;
      break;
    case VK_RETURN:
      if (!view->OptionsBehavior().GoToNextCellOnEnter() || !(plain || shiftOnly)) return;
      // The result is ignored and the key counts as used: unlike Tab, Enter does not leave the
      // grid at the last cell.
      FocusNextCell(plain, false, true);
      AKey = 0;
      break;
    case VK_ESCAPE:
      if (!controller.IsEditing()) return;
      controller.CancelEditing();
      // The edit state and the focused row are read again, since cancelling may fail or may remove
      // a new record. The row that has the focus afterwards is added to the selection.
      if (!controller.IsEditing() && view->OptionsSelection().MultiSelect() && controller.FocusedRowIndex() >= 0)
        controller.ChangeRowSelection(controller.FocusedRowIndex(), true);
      AKey = 0;
      break;
    case VK_PRIOR:
      PageUp();
      AKey = 0;
      break;
    case VK_NEXT:
      PageDown();
      AKey = 0;
      break;
    case VK_INSERT:
      if (plain && CanInsert(true)) {
        InsertRecord(false);
        AKey = 0;
      } else if (ctrlOnly && !controller.IsEditing()) {
        CopyToClipboard();
        AKey = 0;
      }
      break;
    case VK_DELETE:
      if ((plain || ctrlOnly) && CanDelete(true)) {
        DeleteSelection();
        AKey = 0;
      }
      break;
    case 'A':
      if (ctrlOnly) {
        SelectAll();
        AKey = 0;
      }
      break;
    case 'C':
      if (ctrlOnly && !controller.IsEditing()) {
        CopyToClipboard();
        AKey = 0;
      }
      break;
    default:
      break;
  }
}

void TmzCustomGridTableController::AfterLayout() {
  TmzCustomGridController::AfterLayout();
  // The layout may have moved the edited cell, so the open editor is placed again before a
  // postponed UpdateEditState opens or hides one.
  FEditingController->PlaceEdit();
  if (FEditStateUpdateNeeded) UpdateEditState();
}

void TmzCustomGridTableController::LoseFocus() {
  // Comes before the CancelsEditOnExit test, because closing the editor can store its value and so
  // mark the record as modified, which must keep the edit from being cancelled.
  FEditingController->HideEdit(true);
  if (CancelsEditOnExit()) DataController()->CancelEditing();
  TmzCustomGridController::LoseFocus();
}

// Follows the same order as KeyDown. Control characters such as Backspace (0x08) lie below 0x20
// and do not open an editor.
void TmzCustomGridTableController::KeyPress(char16_t& AKey) {
  if (FilterDropDownShown()) {
    if (mzGridFilterUI()->FilterDropDownKeyPress(TableView(), AKey)) AKey = 0;
    return;
  }
  TmzCustomGridController::KeyPress(AKey);
  if (AKey == 0) return;
  if (FIncSearch->KeyPress(AKey)) {
    AKey = 0;
    return;
  }
  // Otherwise a character opens the editor of the focused cell and goes to it.
  if (AKey >= 0x20 && FocusedRecord() && TableView()->OptionsBehavior().ImmediateEditor() &&
      FEditingController->ShowEditByKey(AKey))
    AKey = 0;
}

// --- Dragging over the site ----------------------------------------------------------------------

void TmzCustomGridTableController::RecordsRecreated() {
  // Dropped without repainting, unlike in SetDropTargetRecord, because the old record may no
  // longer exist.
  FDropTargetRecord = nullptr;
  // A moved grid-mode buffer shifts every record: the top follows its record.
  const int start = DataController()->GridModeBufferStart();
  if (start != FGridModeBufferStart) {
    // If the buffer start goes from 100 to 130, top 35 becomes 5, which is record 135 both times.
    // If that record has left the buffer, the nearest end is taken. The field is set directly,
    // without a new layout or the change event.
    FTopRecordIndex = std::clamp(FTopRecordIndex + FGridModeBufferStart - start, 0,
                                 std::max(0, DataController()->RowCount() - 1));
    FGridModeBufferStart = start;
  }
  // Only a wait on a record is cancelled, as its info points to a record that is being replaced; a
  // wait of another kind goes on.
  if (TmzCustomGrid* grid = GridView()->Grid();
      grid && dynamic_cast<TmzGridDragOpenInfoRecord*>(grid->Controller().DragOpenInfo()))
    grid->Controller().CancelDragOpen();
}

// Finds the record both from a hit on its own area and from a hit on one of its cells. Null when
// there is no view info or the point is over something else.
TmzCustomGridRecord* TmzCustomGridTableController::RecordAt(int AX, int AY) const {
  if (!ViewInfo()) return nullptr;
  TmzCustomGridHitTest* hitTest = ViewInfo()->GetHitTest({AX, AY});
  TmzCustomGridCellViewInfo* cell = hitTest ? hitTest->ViewInfo() : nullptr;
  if (auto* record = dynamic_cast<TmzCustomGridRecordViewInfo*>(cell)) return record->Record();
  if (auto* data = dynamic_cast<TmzGridTableCellViewInfo*>(cell)) return data->Record();
  return nullptr;
}

void TmzCustomGridTableController::DragOver(TDragObject* ASource, int AX, int AY, TDragState AState,
                                            bool& AAccept) {
  TmzCustomGridController::DragOver(ASource, AX, AY, AState, AAccept);
  TmzCustomGridTableView* view = TableView();
  const TmzCustomGridTableOptionsBehavior& options = view->OptionsBehavior();
  const bool leaving = AState == dsDragLeave;
  // Leaving counts as being over no record, so the calls below stop the scrolling, the waiting
  // expansion and the highlight without a path of their own.
  TmzCustomGridRecord* record = leaving ? nullptr : RecordAt(AX, AY);
  const TDestructionGuard guard(this);

  FDragScroll->DragOverRecord(record);

  if (TmzCustomGrid* grid = view->Grid()) {
    if (options.DragOpening() && record && record->Expandable())
      grid->Controller().ArmDragOpen(MakeObject<TmzGridDragOpenInfoRecord>(record));
    else
      grid->Controller().CancelDragOpen();
  }
  if (options.DragHighlighting()) SetDropTargetRecord(record);
  // Last, because focusing may store an editor value and make the records anew, after which this
  // record pointer must not be used.
  if (options.DragFocusing() == dfDragOver && record) FocusRecord(record);
}

// --- Scrolling while dragging -------------------------------------------------------------------

int TmzCustomGridTableController::DragScrollDirection() const { return FDragScroll->DragDirection(); }

TTimer* TmzCustomGridTableController::DragScrollTimer() const { return FDragScroll->DragTimer(); }

void TmzCustomGridTableController::SetScrollDirection(int ADirection) {
  FDragScroll->SetScrollDirection(ADirection);
}

int TmzCustomGridTableController::ScrollDirection() const { return FDragScroll->ScrollDirection(); }

TTimer* TmzCustomGridTableController::ScrollTimer() const { return FDragScroll->ScrollTimer(); }

// Does one scroll step and repaints the site as part of it; without a site there is nothing to
// scroll.
void TmzCustomGridTableController::DragScrollStep(int ADirection) {
  if (!Site()) return;
  Site()->ScrollByDirection(ADirection);
  Site()->Repaint();
}
