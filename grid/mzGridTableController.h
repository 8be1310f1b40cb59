#pragma once
// The input side shared by record views: the focused record (the data controller's focused row),
// the focused item, the top record and the drop-target record. The in-place editor lives in the
// editing controller (mzGridEditingController.h).
#include <memory>

#include "grid/mzGridController.h"

class TmzCustomGridRecord;
class TmzCustomGridTableItem;
class TmzCustomGridTableView;
class TmzGridEditingController;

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

  // The record at the data controller's focused row; null when none.
  TmzCustomGridRecord* FocusedRecord() const;
  int FocusedRecordIndex() const;
  // Focuses ARecord's row (null: row -1); a record that may not be focused leaves the focus.
  void FocusRecord(TmzCustomGridRecord* ARecord);

  // Not owned; cleared when the item leaves the view.
  TmzCustomGridTableItem* FocusedItem() const { return FFocusedItem; }
  // An item that cannot be focused in the focused record is refused.
  void SetFocusedItem(TmzCustomGridTableItem* AValue);
  // The first item from AFromVisibleIndex (-1: none) on that can be focused becomes the focused
  // item; answers whether one was found.
  bool FocusNextItem(int AFromVisibleIndex, bool AForward, bool ACycle);
  // The item stops being focused: the focus moves to the next focusable item, or to none.
  void ItemFocusingLost(TmzCustomGridTableItem* AItem);

  // The record highlighted as a drop target (not owned), or null.
  TmzCustomGridRecord* DropTargetRecord() const { return FDropTargetRecord; }
  void SetDropTargetRecord(TmzCustomGridRecord* AValue);

  int TopRecordIndex() const { return FTopRecordIndex; }
  virtual void SetTopRecordIndex(int AValue);

  // The item of a running incremental search, or null; the searched text.
  TmzCustomGridTableItem* IncSearchingItem() const { return FIncSearchingItem; }
  const std::string& IncSearchingText() const { return FIncSearchingText; }
  bool IsIncSearching() const { return FIncSearchingItem != nullptr; }
  void CancelIncSearching();

  // The records are about to be freed: record pointers held here are dropped.
  void RecordsRecreated() { FDropTargetRecord = nullptr; }

  TmzGridFocusedItemChangedEvent OnFocusedItemChanged;
  TNotifyEvent OnTopRecordIndexChanged;

protected:
  virtual std::unique_ptr<TmzGridEditingController> CreateEditingController();
  virtual void FocusedItemChanged(TmzCustomGridTableItem* APrevFocusedItem);

private:
  std::unique_ptr<TmzGridEditingController> FEditingController;
  TmzCustomGridTableItem* FFocusedItem = nullptr;        // not owned
  TmzCustomGridRecord* FDropTargetRecord = nullptr;      // not owned
  TmzCustomGridTableItem* FIncSearchingItem = nullptr;  // not owned
  std::string FIncSearchingText;
  int FTopRecordIndex = 0;
};
