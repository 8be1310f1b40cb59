#pragma once
// The in-place editing side of a record view's controller: one in-place editor per editor
// properties class (EditList), opened over the focused record's cell of an item (ShowEdit) and
// closed with or without storing its value (HideEdit).
//
// Flow: ShowEdit asks CanEdit and the view's OnEditing, takes the editor for the item's editing
// properties from the edit list, places it over the cell, raises OnInitEdit and starts editing
// with the item's edit data (by key or by mouse: the character or the press goes on to the editor).
// HideEdit(post) validates and stores the value in the data controller's editing record
// (UpdateValue -> StoreEditingValue); the record itself is posted when the focus leaves it. After
// every layout PlaceEdit moves the editor over its cell again (hidden while the cell is not shown).
// A click on the focused cell without ImmediateEditor opens the editor only after the double-click
// time (ShowEditDelayed); another press or a double-click drops that start.
#include <memory>

#include "editors/mzInplaceEditList.h"
#include "platform/base/Object.h"
#include "platform/ui/Keys.h"

class TmzCustomEdit;
class TmzCustomEditProperties;
class TmzCustomGridTableController;
class TmzCustomGridTableItem;
class TmzGridTableDataCellViewInfo;
class TTimer;

class TmzGridEditingController : public TObject {
public:
  explicit TmzGridEditingController(TmzCustomGridTableController* AController);
  ~TmzGridEditingController() override;
  // Makes the delayed-start timer (stopped).
  void AfterConstruction() override;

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
  // Opens the editor on AItem and hands it the mouse press (AShift with ssLeft) or click at AX, AY
  // (site coordinates).
  bool ShowEditByMouse(TmzCustomGridTableItem* AItem, TShiftState AShift, int AX, int AY);
  // Closes the editor; with APost its value is validated and stored first (a value that fails
  // validation keeps the editor open and answers false). The site takes the input focus back from
  // an editor that held it.
  bool HideEdit(bool APost);
  // Stores the open editor's changed value into the editing record; false when the value fails
  // validation (nothing stored), true otherwise (also without an editor).
  bool UpdateValue();
  // Drops the open editor when it was made from AProperties (the properties are going away).
  void ForgetProperties(TmzCustomEditProperties* AProperties);
  // Moves the open editor over its cell as laid out now, or hides it while the cell is not shown.
  void PlaceEdit();

  // --- Delayed start
  // Opens the editor on AItem once the platform's double-click time has passed (if AItem is still
  // the focused item then); replaces a pending start.
  void ShowEditDelayed(TmzCustomGridTableItem* AItem);
  void CancelDelayedShow();
  bool IsDelayedShowPending() const;
  // The one-shot timer of the delayed start (owned).
  TTimer* ShowEditTimer() const { return FShowEditTimer.get(); }

  // True while a key of the editor is being handed to the view's controller.
  bool IsHandingKeyBack() const { return FHandingKeyBack; }

private:
  // The cell of the editing item in the focused record, or null.
  TmzGridTableDataCellViewInfo* EditingCell(TmzCustomGridTableItem* AItem) const;
  bool Prepare(TmzCustomGridTableItem* AItem);
  void ConnectEdit();
  void DisconnectEdit(TmzCustomEdit* AEdit);
  // The editor's key down, before its own handling: OnEditKeyDown, then Enter, Esc, Ctrl+Delete.
  void EditKeyDown(std::uint16_t& AKey, TShiftState AShift);
  // The keys the editor passes on after its handling.
  void EditAfterKeyDown(std::uint16_t& AKey, TShiftState AShift);
  // Runs AKey through the view's controller with IsHandingKeyBack set.
  void HandKeyBack(std::uint16_t& AKey, TShiftState AShift);
  void EditChanged(bool AEditValue);
  void ShowEditTimerFired();
  // The editor goes to the newly focused cell after a key moved the focus.
  void ShowEditAfterMove();

  TmzCustomGridTableController* FController;
  TmzInplaceEditList FEditList;
  TmzCustomGridTableItem* FEditingItem = nullptr;      // not owned
  TmzCustomEdit* FEdit = nullptr;                      // owned by FEditList
  TmzCustomEditProperties* FEditProperties = nullptr;  // what FEdit was taken for; not owned
  std::unique_ptr<TTimer> FShowEditTimer;
  TmzCustomGridTableItem* FDelayedItem = nullptr;  // not owned; the item of the pending start
  bool FChangingItem = false;
  bool FHiding = false;
  bool FHandingKeyBack = false;
};
