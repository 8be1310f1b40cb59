/*
 * Tracks which record and item of a table view have the focus, and what goes with it: the in-place
 * editor, the incremental search, the drop target and the top record. The focused record is not
 * stored here; it is looked up from the data controller's row index whenever it is needed. The
 * focused item is a field, and each change of it ends in FocusedItemChanged, which stops a running
 * search, repaints the two cells and raises the event.
 */
#include "grid/mzGridTableController.h"

#include "data/mzDataController.h"
#include "grid/mzGridCustomTableView.h"
#include "grid/mzGridEditingController.h"
#include "grid/mzGridRecords.h"

TmzCustomGridTableController::TmzCustomGridTableController(TmzCustomGridView* AGridView)
    : TmzCustomGridController(AGridView) {}

TmzCustomGridTableController::~TmzCustomGridTableController() = default;

void TmzCustomGridTableController::AfterConstruction() {
  TmzCustomGridController::AfterConstruction();
  // Created after construction so that an override of CreateEditingController is reached.
  // SetFocusedItem uses the result without testing it, so it must not run earlier.
  FEditingController = CreateEditingController();
}

std::unique_ptr<TmzGridEditingController> TmzCustomGridTableController::CreateEditingController() {
  return MakeObject<TmzGridEditingController>(this);
}

TmzCustomGridTableView* TmzCustomGridTableController::TableView() const {
  return static_cast<TmzCustomGridTableView*>(GridView());
}

TmzCustomGridRecord* TmzCustomGridTableController::FocusedRecord() const {
  return TableView()->ViewData().GetRecordByIndex(DataController()->FocusedRowIndex());
}

int TmzCustomGridTableController::FocusedRecordIndex() const {
  return DataController()->FocusedRowIndex();
}

void TmzCustomGridTableController::FocusRecord(TmzCustomGridRecord* ARecord) {
  // A null record skips this test and is passed on as row index -1, which clears the focus.
  if (ARecord && !ARecord->CanFocus()) return;
  DataController()->ChangeFocusedRowIndex(ARecord ? ARecord->Index() : -1);
}

void TmzCustomGridTableController::SetFocusedItem(TmzCustomGridTableItem* AValue) {
  if (AValue == FFocusedItem) return;
  // Null is allowed through, so the focus can be taken from every item. An item that refuses
  // leaves the focus where it was.
  if (AValue && !AValue->CanFocus(FocusedRecord())) return;
  if (FEditingController->IsEditing()) FEditingController->HideEdit(true);
  TmzCustomGridTableItem* previous = FFocusedItem;
  FFocusedItem = AValue;
  FocusedItemChanged(previous);
}

void TmzCustomGridTableController::FocusedItemChanged(TmzCustomGridTableItem* APrevFocusedItem) {
  CancelIncSearching();
  if (TmzCustomGridRecord* record = FocusedRecord()) {
    // Both the cell that had the focus and the one that gains it are repainted; either is null
    // when there was or is no focused item.
    if (APrevFocusedItem) record->Invalidate(APrevFocusedItem);
    if (FFocusedItem) record->Invalidate(FFocusedItem);
  }
  CallEvent(OnFocusedItemChanged, TableView(), APrevFocusedItem, FFocusedItem);
}

bool TmzCustomGridTableController::FocusNextItem(int AFromVisibleIndex, bool AForward, bool ACycle) {
  TmzCustomGridTableView* view = TableView();
  const int count = view->VisibleItemCount();
  if (count == 0) return false;
  TmzCustomGridRecord* record = FocusedRecord();
  int index = AFromVisibleIndex;
  // Going back from before the first item leads nowhere unless the search may wrap to the end.
  if (index < 0 && !AForward && !ACycle) return false;
  for (int step = 0; step < count; ++step) {
    // A negative start means that no item is current, so the search enters at an end: with 4
    // items, index 0 forward or 3 backward.
    if (index < 0)
      index = AForward ? 0 : count - 1;
    else
      index += AForward ? 1 : -1;
    if (index < 0 || index >= count) {
      if (!ACycle) return false;
      index = AForward ? 0 : count - 1;
    }
    // A full circle ends at the start, which is not tried itself. With 4 items, from 3 forward
    // with ACycle, the order is 0, 1, 2 and then stop. With a start of -1 this never matches, and
    // the step count ends the loop.
    if (index == AFromVisibleIndex) break;
    TmzCustomGridTableItem* item = view->VisibleItems(index);
    if (item->CanFocus(record)) {
      SetFocusedItem(item);
      // Compared again because SetFocusedItem may refuse, and its event handler may have moved the
      // focus elsewhere.
      return FFocusedItem == item;
    }
  }
  return false;
}

void TmzCustomGridTableController::ItemFocusingLost(TmzCustomGridTableItem* AItem) {
  if (AItem != FFocusedItem) return;
  // The item may already be out of the visible items: search them all, from the start.
  if (!FocusNextItem(-1, true, false)) {
    // No other item takes the focus, so it is cleared. The old item is kept for the repaint and
    // the event.
    TmzCustomGridTableItem* previous = FFocusedItem;
    FFocusedItem = nullptr;
    FocusedItemChanged(previous);
  }
}

void TmzCustomGridTableController::SetDropTargetRecord(TmzCustomGridRecord* AValue) {
  if (FDropTargetRecord == AValue) return;
  // The old target is repainted to lose its mark and the new one to gain it, hence one call on
  // each side of the assignment.
  if (FDropTargetRecord) FDropTargetRecord->Invalidate();
  FDropTargetRecord = AValue;
  if (FDropTargetRecord) FDropTargetRecord->Invalidate();
}

void TmzCustomGridTableController::SetTopRecordIndex(int AValue) {
  if (FTopRecordIndex == AValue) return;
  // Stored before LayoutChanged so that the layout sees the new index. The event comes last, when
  // its handler finds the field already changed.
  FTopRecordIndex = AValue;
  GridView()->LayoutChanged(true);
  CallEvent(OnTopRecordIndexChanged, TableView());
}

void TmzCustomGridTableController::CancelIncSearching() {
  // Every change of the focused item comes through here, so without a running search it returns
  // before any repaint.
  if (!FIncSearchingItem) return;
  FIncSearchingItem = nullptr;
  FIncSearchingText.clear();
  if (TmzCustomGridRecord* record = FocusedRecord()) record->Invalidate();
}
