#pragma once
// The in-place editing side of a record view's controller: one in-place editor per editor
// properties class (EditList), opened over the focused record's cell of an item (ShowEdit) and
// closed with or without storing its value (HideEdit).
//
// Flow: ShowEdit asks CanEdit and the view's OnEditing, takes the editor for the item's editing
// properties from the edit list, places it over the cell and starts editing with the item's edit
// data. HideEdit(post) validates and stores the value in the data controller's editing record
// (UpdateValue -> StoreEditingValue); the record itself is posted when the focus leaves it.
#include <memory>

#include "editors/mzInplaceEditList.h"
#include "platform/base/Object.h"
#include "platform/ui/Keys.h"

class TmzCustomEdit;
class TmzCustomEditProperties;
class TmzCustomGridTableController;
class TmzCustomGridTableItem;
class TmzGridTableDataCellViewInfo;

class TmzGridEditingController : public TObject {
public:
  explicit TmzGridEditingController(TmzCustomGridTableController* AController);
  ~TmzGridEditingController() override;

  TmzCustomGridTableController* Controller() const { return FController; }
  TmzInplaceEditList& EditList() { return FEditList; }
  // The item whose editor is open, or null.
  TmzCustomGridTableItem* EditingItem() const { return FEditingItem; }
  bool IsEditing() const { return FEditingItem != nullptr; }
  // The open editor (owned by the edit list), or null.
  TmzCustomEdit* Edit() const { return FEdit; }

  // Opens the editor on AItem's cell of the focused record (null: the focused item); false when
  // the item cannot be edited, OnEditing refuses or the cell is not shown.
  bool ShowEdit(TmzCustomGridTableItem* AItem = nullptr);
  // Opens the editor on the focused item and hands it AKey.
  bool ShowEditByKey(char16_t AKey);
  // Closes the editor; with APost its value is validated and stored first (a value that fails
  // validation keeps the editor open and answers false).
  bool HideEdit(bool APost);
  // Stores the open editor's changed value into the editing record; nothing without an editor.
  void UpdateValue();
  // Drops the open editor when it was made from AProperties (the properties are going away).
  void ForgetProperties(TmzCustomEditProperties* AProperties);

private:
  // The cell of the editing item in the focused record, or null.
  TmzGridTableDataCellViewInfo* EditingCell(TmzCustomGridTableItem* AItem) const;
  bool Prepare(TmzCustomGridTableItem* AItem);
  void EditKeyDown(std::uint16_t& AKey, TShiftState AShift);

  TmzCustomGridTableController* FController;
  TmzInplaceEditList FEditList;
  TmzCustomGridTableItem* FEditingItem = nullptr;      // not owned
  TmzCustomEdit* FEdit = nullptr;                      // owned by FEditList
  TmzCustomEditProperties* FEditProperties = nullptr;  // what FEdit was taken for; not owned
  bool FChangingItem = false;
  bool FHiding = false;
};
