#pragma once
// The in-place editing side of a record view's controller: the item being edited and the list of
// in-place editors (one per editor properties class).
#include <memory>

#include "editors/mzInplaceEditList.h"
#include "platform/base/Object.h"

class TmzCustomEditProperties;
class TmzCustomGridTableController;
class TmzCustomGridTableItem;

class TmzGridEditingController : public TObject {
public:
  explicit TmzGridEditingController(TmzCustomGridTableController* AController);
  ~TmzGridEditingController() override;

  TmzCustomGridTableController* Controller() const { return FController; }
  TmzInplaceEditList& EditList() { return FEditList; }
  // The item whose editor is open, or null.
  TmzCustomGridTableItem* EditingItem() const { return FEditingItem; }
  bool IsEditing() const { return FEditingItem != nullptr; }
  // Closes the editor; with APost its value is stored first.
  void HideEdit(bool APost);
  // Stores the open editor's changed value into the editing record; nothing without an editor.
  void UpdateValue() {}
  // Drops the in-place editor made for AProperties' class (the properties are going away).
  void ForgetProperties(TmzCustomEditProperties* AProperties);

private:
  TmzCustomGridTableController* FController;
  TmzInplaceEditList FEditList;
  TmzCustomGridTableItem* FEditingItem = nullptr;  // not owned
};
