/*
 * Runs one in-place editor at a time over a cell of the focused record. Both ways of opening go
 * through Prepare, which makes all its checks, closes the previous editor, and then places and
 * loads the new one; only after that does editing start. FEditingItem decides whether an editor
 * counts as open, and FEdit points to an editor that the edit list keeps for reuse. Values leave
 * through UpdateValue, whether the editor posts by itself or HideEdit closes it.
 */
#include "grid/mzGridEditingController.h"

#include "data/mzDataController.h"
#include "editors/mzEdit.h"
#include "grid/mzGridCustomTableView.h"
#include "grid/mzGridSite.h"
#include "grid/mzGridTableController.h"

TmzGridEditingController::TmzGridEditingController(TmzCustomGridTableController* AController)
    : FController(AController) {}

TmzGridEditingController::~TmzGridEditingController() {
  // The handlers capture this controller, so they are cleared before it goes. A closed editor has
  // lost them already in HideEdit.
  if (FEdit) {
    FEdit->OnPostEditValue = nullptr;
    FEdit->OnAfterKeyDown = nullptr;
  }
}

TmzGridTableDataCellViewInfo* TmzGridEditingController::EditingCell(TmzCustomGridTableItem* AItem) const {
  TmzCustomGridRecord* record = FController->FocusedRecord();
  TmzCustomGridRecordViewInfo* viewInfo = record ? record->ViewInfo() : nullptr;
  return viewInfo ? viewInfo->FindCell(AItem) : nullptr;
}

bool TmzGridEditingController::Prepare(TmzCustomGridTableItem* AItem) {
  // Refuses a second opening while one is still being set up, for instance when loading the editor
  // leads back here.
  if (FChangingItem) return false;
  if (!AItem) AItem = FController->FocusedItem();
  TmzCustomGridTableView* view = FController->TableView();
  if (!AItem || !AItem->CanEdit()) return false;
  bool allow = true;
  CallEvent(view->OnEditing, view, AItem, allow);
  if (!allow) return false;
  TmzGridTableDataCellViewInfo* cell = EditingCell(AItem);
  TmzCustomGridRecord* record = FController->FocusedRecord();
  TmzCustomEditProperties* properties = record ? AItem->GetPropertiesForEdit(record) : nullptr;
  if (!cell || !properties) return false;
  // Closed only after every check has passed, so a refusal leaves the open editor as it was.
  // Nothing is stored here: a changed value that should survive must be stored before the call.
  if (IsEditing()) HideEdit(false);

  FChangingItem = true;
  try {
    FEditingItem = AItem;
    FEditProperties = properties;
    FEdit = FEditList.EditorFor(*properties);
    // Set on each opening, because HideEdit clears both handlers when it puts the editor away.
    FEdit->OnPostEditValue = [this](TObject*) { UpdateValue(); };
    FEdit->OnAfterKeyDown = [this](TObject*, std::uint16_t& AKey, TShiftState AShift) { EditKeyDown(AKey, AShift); };
    FEdit->SetParent(view->Site());
    const TRect bounds = cell->EditBounds();
    FEdit->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    FEdit->ChangeEventsLocked([&] { FEdit->SetEditValue(record->Value(AItem)); });
    FEdit->SelectAllText();
  } catch (...) {
    // IsEditing reads FEditingItem, so it is cleared here. Otherwise a failed opening would count
    // as editing, and the raised FChangingItem would block every later one.
    FChangingItem = false;
    FEditingItem = nullptr;
    FEdit = nullptr;
    throw;
  }
  FChangingItem = false;
  return true;
}

bool TmzGridEditingController::ShowEdit(TmzCustomGridTableItem* AItem) {
  if (!Prepare(AItem)) return false;
  FEdit->StartEditing(FEditingItem->EditData());
  return true;
}

bool TmzGridEditingController::ShowEditByKey(char16_t AKey) {
  if (!Prepare(nullptr)) return false;
  FEdit->StartEditingByKey(AKey, FEditingItem->EditData());
  return true;
}

void TmzGridEditingController::UpdateValue() {
  if (!FEdit || !FEditingItem || !FEdit->EditModified()) return;
  if (!FEdit->ValidateEdit(false)) return;
  FController->DataController()->StoreEditingValue(FEditingItem->Index(), FEdit->EditValue());
  // Marks the value as stored, so a HideEdit(true) that follows a post by the editor itself does
  // not store it a second time.
  FEdit->SetEditModified(false);
}

bool TmzGridEditingController::HideEdit(bool APost) {
  // Answers true when nothing is open, so callers can treat that case as a successful close.
  // FHiding turns away calls that come in during the close.
  if (FHiding || !IsEditing()) return true;
  if (APost && FEdit && FEdit->EditModified()) {
    // Validated here as well as in UpdateValue, because UpdateValue returns nothing and the caller
    // has to learn of a refusal.
    if (!FEdit->ValidateEdit(false)) return false;
    UpdateValue();
  }
  FHiding = true;
  // The fields are cleared before the editor is hidden and detached. If that moves the focus and
  // leads back here, IsEditing already answers false.
  TmzCustomEdit* edit = FEdit;
  FEditingItem = nullptr;
  FEdit = nullptr;
  FEditProperties = nullptr;
  if (edit) {
    edit->OnPostEditValue = nullptr;
    edit->OnAfterKeyDown = nullptr;
    edit->SetVisible(false);
    edit->SetParent(nullptr);
  }
  FHiding = false;
  return true;
}

void TmzGridEditingController::ForgetProperties(TmzCustomEditProperties* AProperties) {
  if (AProperties && AProperties == FEditProperties) HideEdit(false);
}

void TmzGridEditingController::EditKeyDown(std::uint16_t& AKey, TShiftState AShift) {
  switch (AKey) {
    case VK_RETURN:
      // Only plain Enter and Shift+Enter close the editor. With other modifiers the key passes on
      // unchanged.
      if (!AShift.Empty() && AShift != TShiftState{ssShift}) return;
      HideEdit(true);
      if (FController->TableView()->OptionsBehavior().GoToNextCellOnEnter()) {
        FController->KeyDown(AKey, AShift);
        ShowEdit();
      }
      AKey = 0;
      break;
    case VK_ESCAPE: {
      // A changed value is only reset: the next Esc reaches the controller and cancels the record.
      const bool modified = FEdit && FEdit->EditModified();
      HideEdit(false);
      if (modified) AKey = 0;
      break;
    }
    default:
      break;
  }
}
