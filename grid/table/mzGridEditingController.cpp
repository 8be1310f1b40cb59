#include "grid/table/mzGridEditingController.h"

#include <algorithm>

#include "data/mzDataController.h"
#include "editors/mzEdit.h"
#include "grid/table/mzGridCustomTableView.h"
#include "grid/framework/mzGridSite.h"
#include "grid/table/mzGridTableController.h"
#include "platform/base/ScopedValue.h"
#include "platform/ui/Mouse.h"
#include "platform/ui/Timer.h"

TmzGridEditingController::TmzGridEditingController(TmzCustomGridTableController* AController)
    : FController(AController) {}

TmzGridEditingController::~TmzGridEditingController() {
  if (FEdit) DisconnectEdit(FEdit);
}

void TmzGridEditingController::AfterConstruction() {
  TObject::AfterConstruction();
  FShowEditTimer.reset(TComponent::Create<TTimer>(nullptr));
  FShowEditTimer->SetEnabled(false);
  FShowEditTimer->OnTimer = [this](TObject*) { ShowEditTimerFired(); };
}

TmzGridTableDataCellViewInfo* TmzGridEditingController::EditingCell(TmzCustomGridTableItem* AItem) const {
  TmzCustomGridRecord* record = FController->FocusedRecord();
  TmzCustomGridRecordViewInfo* viewInfo = record ? record->ViewInfo() : nullptr;
  return viewInfo ? viewInfo->FindCell(AItem) : nullptr;
}

// --- Opening -------------------------------------------------------------------------------------

bool TmzGridEditingController::Prepare(TmzCustomGridTableItem* AItem) {
  if (FChangingItem) return false;
  CancelDelayedShow();
  if (!AItem) AItem = FController->FocusedItem();
  TmzCustomGridTableView* view = FController->TableView();
  if (!AItem || !AItem->CanEdit()) return false;
  bool allow = true;
  const TDestructionGuard guard(view);
  CallEvent(view->OnEditing, view, AItem, allow);
  if (!guard.Alive() || !allow) return false;
  TmzGridTableDataCellViewInfo* cell = EditingCell(AItem);
  TmzCustomGridRecord* record = FController->FocusedRecord();
  TmzCustomEditProperties* properties = record ? AItem->GetPropertiesForEdit(record) : nullptr;
  if (!cell || !properties) return false;
  if (IsEditing()) HideEdit(false);

  FChangingItem = true;
  try {
    FEditingItem = AItem;
    FEditProperties = properties;
    FEdit = FEditList.EditorFor(*properties);
    ConnectEdit();
    FEdit->SetParent(view->Site());
    const TRect bounds = cell->EditBounds();
    FEdit->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    FEdit->ChangeEventsLocked([&] { FEdit->SetEditValue(record->Value(AItem)); });
    FEdit->SelectAllText();
    CallEvent(view->OnInitEdit, view, AItem, FEdit);
    if (!guard.Alive()) return false;
  } catch (...) {
    FChangingItem = false;
    if (FEdit) DisconnectEdit(FEdit);
    FEditingItem = nullptr;
    FEdit = nullptr;
    FEditProperties = nullptr;
    throw;
  }
  FChangingItem = false;
  // OnInitEdit may have closed the editor again.
  return FEdit != nullptr;
}

void TmzGridEditingController::ConnectEdit() {
  TmzCustomEdit* edit = FEdit;
  edit->OnPostEditValue = [this](TObject*) { UpdateValue(); };
  edit->OnAfterKeyDown = [this](TObject*, std::uint16_t& AKey, TShiftState AShift) {
    EditAfterKeyDown(AKey, AShift);
  };
  edit->OnKeyDown = [this](TObject*, std::uint16_t& AKey, TShiftState AShift) { EditKeyDown(AKey, AShift); };
  auto view = [this] { return FController->TableView(); };
  edit->OnKeyPress = [this, view](TObject*, char16_t& AKey) {
    CallEvent(view()->OnEditKeyPress, view(), FEditingItem, FEdit, AKey);
  };
  edit->OnKeyUp = [this, view](TObject*, std::uint16_t& AKey, TShiftState AShift) {
    CallEvent(view()->OnEditKeyUp, view(), FEditingItem, FEdit, AKey, AShift);
  };
  // The editor's properties carry the item's handlers (copied from the item's properties); the
  // view hears of the change after them.
  TmzCustomEditProperties& properties = edit->Properties();
  properties.OnChange = [this, own = properties.OnChange](TObject* ASender) {
    if (own) own(ASender);
    EditChanged(false);
  };
  properties.OnEditValueChanged = [this, own = properties.OnEditValueChanged](TObject* ASender) {
    if (own) own(ASender);
    EditChanged(true);
  };
}

void TmzGridEditingController::DisconnectEdit(TmzCustomEdit* AEdit) {
  AEdit->OnPostEditValue = nullptr;
  AEdit->OnAfterKeyDown = nullptr;
  AEdit->OnKeyDown = nullptr;
  AEdit->OnKeyPress = nullptr;
  AEdit->OnKeyUp = nullptr;
  // The next EditorFor assigns the properties' handlers again.
  AEdit->Properties().OnChange = nullptr;
  AEdit->Properties().OnEditValueChanged = nullptr;
}

void TmzGridEditingController::EditChanged(bool AEditValue) {
  if (!FEditingItem || FChangingItem) return;
  TmzCustomGridTableView* view = FController->TableView();
  CallEvent(AEditValue ? view->OnEditValueChanged : view->OnEditChanged, view, FEditingItem);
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

bool TmzGridEditingController::ShowEditByMouse(TmzCustomGridTableItem* AItem, TShiftState AShift, int AX, int AY) {
  if (!Prepare(AItem)) return false;
  FEdit->StartEditingByMouse(AShift, AX, AY, FEditingItem->EditData());
  return true;
}

// --- Delayed start -------------------------------------------------------------------------------

void TmzGridEditingController::ShowEditDelayed(TmzCustomGridTableItem* AItem) {
  FDelayedItem = AItem;
  FShowEditTimer->SetEnabled(false);
  FShowEditTimer->SetInterval(std::max(1, DoubleClickTime()));
  FShowEditTimer->SetEnabled(AItem != nullptr);
}

void TmzGridEditingController::CancelDelayedShow() {
  FShowEditTimer->SetEnabled(false);
  FDelayedItem = nullptr;
}

bool TmzGridEditingController::IsDelayedShowPending() const { return FShowEditTimer->Enabled(); }

void TmzGridEditingController::ShowEditTimerFired() {
  TmzCustomGridTableItem* item = FDelayedItem;
  CancelDelayedShow();
  // The focus may have moved on meanwhile (keys, another view).
  if (item && item == FController->FocusedItem() && FController->FocusedRecord() && !IsEditing()) ShowEdit(item);
}

// --- Closing and storing -------------------------------------------------------------------------

bool TmzGridEditingController::UpdateValue() {
  if (!FEdit || !FEditingItem || !FEdit->EditModified()) return true;
  if (!FEdit->ValidateEdit(false)) return false;
  FController->DataController()->StoreEditingValue(FEditingItem->Index(), FEdit->EditValue());
  if (FEdit) FEdit->SetEditModified(false);
  return true;
}

bool TmzGridEditingController::HideEdit(bool APost) {
  if (FHiding || !IsEditing()) return true;
  // A refused value keeps the editor: the move that asked for the hiding does not happen.
  if (APost && !UpdateValue()) return false;
  {
    const TScopedValue<bool> hiding(FHiding, true);
    TmzCustomEdit* edit = FEdit;
    FEditingItem = nullptr;
    FEdit = nullptr;
    FEditProperties = nullptr;
    if (edit) {
      DisconnectEdit(edit);
      TmzCustomGridTableView* view = FController->TableView();
      const bool hadFocus = edit->Focused();
      edit->SetVisible(false);
      edit->SetParent(nullptr);
      if (hadFocus && view->IsFocused() && !view->IsDestroying() && view->Site()) view->Site()->SetFocus();
    }
  }
  return true;
}

void TmzGridEditingController::ForgetProperties(TmzCustomEditProperties* AProperties) {
  if (AProperties && AProperties == FEditProperties) HideEdit(false);
}

void TmzGridEditingController::PlaceEdit() {
  if (!FEdit || !FEditingItem || FChangingItem) return;
  TmzGridTableDataCellViewInfo* cell = EditingCell(FEditingItem);
  const TRect bounds = cell ? cell->EditBounds() : TRect{};
  if (bounds.IsEmpty()) {
    FEdit->SetVisible(false);
    return;
  }
  FEdit->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
  FEdit->SetVisible(true);
}

// --- Keys ----------------------------------------------------------------------------------------

void TmzGridEditingController::ShowEditAfterMove() {
  if (FController->FocusedItem() && FController->FocusedRecord()) ShowEdit();
}

void TmzGridEditingController::EditKeyDown(std::uint16_t& AKey, TShiftState AShift) {
  TmzCustomGridTableView* view = FController->TableView();
  const TDestructionGuard guard(view);
  CallEvent(view->OnEditKeyDown, view, FEditingItem, FEdit, AKey, AShift);
  if (!guard.Alive() || !IsEditing()) return;
  switch (AKey) {
    case VK_RETURN:
      // An editor that takes Enter for a new line (a memo) is closed with Ctrl+Enter; the view then
      // goes on as it does after Enter.
      if (FEdit->ActiveProperties().WantsReturnKey()) {
        if (AShift != TShiftState{ssCtrl}) return;
        AShift = {};
      } else if (!AShift.Empty() && AShift != TShiftState{ssShift}) {
        return;
      }
      if (view->OptionsBehavior().GoToNextCellOnEnter()) {
        // The value is stored first and the editor stays while the controller moves: a record
        // that cannot be posted leaves the user in the editor with the text.
        if (!UpdateValue()) {
          AKey = 0;
          return;
        }
        HandKeyBack(AKey, AShift);
        if (!guard.Alive()) return;
        if (HideEdit(true)) ShowEditAfterMove();
      } else {
        HideEdit(true);
      }
      AKey = 0;
      return;
    case VK_ESCAPE: {
      // A changed value is only dropped; Esc on an unchanged one goes on to the controller, which
      // cancels the record edit.
      const bool modified = FEdit && FEdit->EditModified();
      HideEdit(false);
      if (!modified) HandKeyBack(AKey, AShift);
      AKey = 0;
      return;
    }
    case VK_DELETE:
      if (AShift != TShiftState{ssCtrl}) return;
      HandKeyBack(AKey, AShift);
      return;
    default:
      return;
  }
}

void TmzGridEditingController::HandKeyBack(std::uint16_t& AKey, TShiftState AShift) {
  const TDestructionGuard guard(this);
  FHandingKeyBack = true;
  try {
    FController->KeyDown(AKey, AShift);
  } catch (...) {
    if (guard.Alive()) FHandingKeyBack = false;
    throw;
  }
  if (guard.Alive()) FHandingKeyBack = false;
}

void TmzGridEditingController::EditAfterKeyDown(std::uint16_t& AKey, TShiftState AShift) {
  // The keys the editor leaves (navigation, Tab) are the controller's; a key that moves the focus
  // to another cell takes the editor along.
  TmzCustomGridTableItem* item = FEditingItem;
  const int row = FController->FocusedRowIndex();
  const TDestructionGuard guard(this);
  HandKeyBack(AKey, AShift);
  if (!guard.Alive()) return;
  const bool moved = FController->FocusedItem() != item || FController->FocusedRowIndex() != row;
  if (AKey == 0 && moved && !IsEditing()) ShowEditAfterMove();
}
