#pragma once
// The editor control: a container that shows and edits one value (EditValue) with the settings of
// its properties (its own, or a repository item's). The same class serves stand-alone editors on a
// form, bound to their data through a data binding, and in-place editors that a host (the grid)
// borrows from a TmzInplaceEditList and drives through callbacks.
//
// Flow of a value:
//   - code writes EditValue -> InternalSetEditValue: store, synchronize the display, clear the
//     modified state, and, when the properties compare values and the value differs, report the
//     edit-value change (and the change, unless the properties report changes only);
//   - the user changes the content (typing) -> ContentChanged: ModifiedAfterEnter, change handling;
//   - ValidateEdit turns the display value into EditValue (or reports a validation error);
//   - PostEditValue hands the value on: stand-alone to the data binding, in-place to the host's
//     OnPostEditValue.
// Leaving: when the focus moves to another control of the form, the value is validated (an error
// keeps the focus in the editor); when the form closes with a result other than cancel, validated
// without raising; when it goes to another window, nothing happens and the text waits as typed.
// Keys: a read-only or non-modifiable editor refuses only those that would modify (KeyNeedsEditing,
// CharNeedsEditing); Tab, copying, selecting and navigation work.
// Change callbacks (OnChange, OnEditValueChanged of the properties) are held back while the change
// events are locked (LockChangeEvents) and fired once by the outermost unlock.
//
// Painting: the container's view info is laid out by a view data that the active properties make
// (CreateViewData) for the active style; it holds the frame, background and buttons, and the inner
// edit covers its client rectangle. A click on a button (pressed and released over it) runs
// DoButtonClick. A stand-alone editor whose properties support it sizes its height to its font.
//
// Parts made by class hooks in AfterConstruction: the properties (CreateProperties, made first:
// the view info class is theirs), the inner control (CreateInnerEdit), the data binding
// (CreateDataBinding). Create editors with
// TComponent::Create<T>(owner[, in-place]) or through the properties' CreateEdit.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editors/mzContainer.h"
#include "editors/mzEditProperties.h"
#include "editors/mzEditRepository.h"
#include "editors/mzEditViewData.h"
#include "platform/base/Exception.h"
#include "platform/base/ScopedValue.h"
#include "platform/base/Variant.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Timer.h"

class TmzCustomEdit;

class EmzEditError : public Exception {
  using Exception::Exception;
};
class EmzEditValidationError : public EmzEditError {
  using EmzEditError::EmzEditError;
};

// The screen cursor an in-place editor shows while the wheel scrolls (resource "MZEDIT_MOUSEWHEEL").
inline constexpr TCursor crmzEditMouseWheel = 4101;
// Registers the editors' cursors; later calls do nothing. Editors call it when they are created.
void RegisterEditCursors();

// --- Data binding ----------------------------------------------------------------------------------

// Links a stand-alone editor to its data and supplies the defaults provider. This plain binding has
// no data of its own: editing and modified follow the editor's ModifiedAfterEnter, storing does
// nothing, and the stored value is the editor's EditValue.
class TmzEditDataBinding : public TPersistent {
public:
  explicit TmzEditDataBinding(TmzCustomEdit* AEdit);
  ~TmzEditDataBinding() override;

  TmzCustomEdit* Edit() const { return FEdit; }
  // Owned by the binding.
  virtual ImzEditDefaultValuesProvider* DefaultValuesProvider() const { return FProvider.get(); }
  virtual bool Editing() const;
  virtual bool Modified() const;
  // Asks the data to enter its edit state; true when it did.
  virtual bool SetEditMode() { return true; }
  // Whether the binding holds data of its own (Escape then takes the value back from it).
  virtual bool IsDataStorage() const { return false; }
  virtual TVariant StoredValue() const;
  virtual void StoreValue(const TVariant& /*AValue*/) {}
  // Shows AValue in the editor without changing its modified state.
  virtual void DisplayValue(const TVariant& AValue);
  // Synchronizes the editor's display with its value.
  virtual void UpdateDisplayValue();
  virtual void Reset();

private:
  TmzCustomEdit* FEdit;  // not owned: the editor owns the binding
  std::unique_ptr<TmzCustomEditDefaultValuesProvider> FProvider;
};

// --- Change events ---------------------------------------------------------------------------------

// The lock count of an editor's change events, with what happened while locked.
class TmzEditChangeEventsCatcher {
public:
  bool Locked() const { return FLockCount > 0; }
  // At the first level the pending marks are cleared.
  void Lock();
  // Counts down; true when the count reached 0.
  bool Unlock();
  bool ChangePending = false;
  bool EditValueChangePending = false;

private:
  int FLockCount = 0;
};

// --- Host's edit data ------------------------------------------------------------------------------

// What a host keeps for the editor between edits. Watches the editor: it forgets the editor when the
// editor goes, and the editor forgets it when it is cleared.
class TmzCustomEditData : public TObject {
public:
  explicit TmzCustomEditData(TmzCustomEdit* AEdit) : FEdit(AEdit) {}
  ~TmzCustomEditData() override { Clear(); }
  TmzCustomEdit* Edit() const { return FEdit; }
  // Tells the editor (when this is its current data) and forgets it.
  virtual void Clear();

private:
  friend class TmzCustomEdit;
  TmzCustomEdit* FEdit;  // not owned
};

// --- Editor ----------------------------------------------------------------------------------------

using TmzEditEditingEvent = TEvent<bool& /*ACanEdit*/>;

class TmzCustomEdit : public TmzContainer, protected IInnerEditOwner, protected ImzRepositoryItemListener {
public:
  // AInplace is fixed for the editor's life: an in-place editor works inside a host (the grid).
  explicit TmzCustomEdit(TComponent* AOwner, bool AInplace = false);
  ~TmzCustomEdit() override;
  void AfterConstruction() override;

  bool InplaceMode() const { return FInplace; }
  // The own properties (owned).
  TmzCustomEditProperties& Properties() const { return *FProperties; }
  void SetProperties(const TmzCustomEditProperties& AValue) { FProperties->Assign(AValue); }
  // With a repository item its properties (given the binding's defaults provider on each request),
  // else the own ones.
  TmzCustomEditProperties& ActiveProperties() const;
  // Not owned. Raises EmzEditError "The repository item is not acceptable" for an item whose
  // properties are not of the editor's properties class (the old item stays).
  TmzEditRepositoryItem* RepositoryItem() const { return FRepositoryItem; }
  void SetRepositoryItem(TmzEditRepositoryItem* AValue);
  TmzEditDataBinding& DataBinding() const { return *FDataBinding; }

  // --- Value ---
  virtual TVariant EditValue() const { return FEditValue; }
  // Ignored while a write is in progress; a user change asks DoEditing first.
  void SetEditValue(const TVariant& AValue);
  // The text the editor shows (empty here).
  virtual std::u16string DisplayTextOf() const { return {}; }
  bool EditModified() const { return FEditModified; }
  // Clearing it also clears ModifiedAfterEnter.
  void SetEditModified(bool AValue);
  bool ModifiedAfterEnter() const { return FModifiedAfterEnter; }
  // Setting it also sets EditModified and clears IsValidated.
  void SetModifiedAfterEnter(bool AValue);
  bool IsValidated() const { return FIsValidated; }
  void Clear() { SetEditValue(ClearValue()); }
  virtual TVariant ClearValue() const { return TVariant::Null(); }

  // --- Change events ---
  // Lock (counted) / unlock; the outermost unlock fires what was held back when AFirePending.
  void LockChangeEvents(bool ALock, bool AFirePending = true);
  // Runs ABody with the change events locked; the unlock fires what was held back (also after a
  // failure, unless the body freed the editor).
  template <class TBody>
  void ChangeEventsLocked(TBody&& ABody);

  // --- Validation and posting ---
  // True when nothing was changed, or the display value passed validation (and became EditValue).
  // On failure with ARaise: focus back, text selected, optional beep, EmzEditValidationError.
  virtual bool ValidateEdit(bool ARaise);
  virtual void PostEditValue(bool AValidateFirst = true);
  // Escape: back to the value the editor had when it got the focus (or the binding's value).
  virtual void ResetEditValue();
  virtual void SelectAllText() {}

  // --- In-place editing (driven by the host) ---
  // AEditData: the host's data for this editor; made here (CreateEditData) when null. Owned by the
  // host.
  virtual void StartEditing(std::unique_ptr<TmzCustomEditData>& AEditData);
  virtual void StartEditingByKey(char16_t AKey, std::unique_ptr<TmzCustomEditData>& AEditData);
  // AX, AY in the parent's client coordinates.
  virtual void StartEditingByMouse(TShiftState AShift, int AX, int AY,
                                   std::unique_ptr<TmzCustomEditData>& AEditData);
  // False when the value is not acceptable and editing must go on.
  virtual bool FinishEditing();
  TmzCustomEditData* EditData() const { return FEditData; }

  // --- Painting and size ---
  // The view info the editor paints (owned by the container).
  const TmzCustomEditViewInfo& EditViewInfo() const {
    return static_cast<const TmzCustomEditViewInfo&>(ViewInfo());
  }
  // A view data of the active properties for the active style, with the editor's in-place content
  // offsets and the editor itself. Owned by the caller.
  virtual std::unique_ptr<TmzCustomEditViewData> CreateViewData();
  // Padding of the content of an in-place editor (none here).
  TmzClientExtent InplaceContentOffsets() const { return FInplaceContentOffsets; }
  // On by default for stand-alone editors.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool AValue);
  // Stand-alone, AutoSize on and the properties support automatic height.
  virtual bool CanAutoHeight() const;
  // The buttons set the width (buttons view style 2).
  virtual bool CanAutoWidth() const { return ActiveProperties().ButtonsViewStyle() == 2; }
  // Whether a stream writes Height (not while the height is automatic) and Width (not while both
  // the height and the width are automatic).
  bool IsHeightStored() const { return !CanAutoHeight(); }
  bool IsWidthStored() const { return !(CanAutoHeight() && CanAutoWidth()); }
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  // Runs after a mouse-started edit for the double-click time.
  bool ClickTimerActive() const { return FClickTimer && FClickTimer->Enabled(); }

  // --- Buttons ---
  // The button's OnButtonClick: the own properties', then the repository item's.
  virtual void DoButtonClick(int AButtonIndex);
  // Clicks the first button marked Default; false when there is none.
  bool ClickDefaultButton();

  // Host callbacks.
  TKeyEvent OnAfterKeyDown;
  TNotifyEvent OnPostEditValue;
  TmzEditEditingEvent OnEditing;
  TNotifyEvent OnFocusChanged;

protected:
  // A screen reader reads an editor as editable text (read-only ones as such) valued by its text.
  TAccessibleRole AccessibleRole() const override { return arEditableText; }
  std::string AccessibleValue() const override;
  TAccessibleStates AccessibleStates() const override;
  // --- Class hooks ---
  // Edit styles.
  std::unique_ptr<TmzContainerStyles> CreateStyles() override;
  // In-place editors' styles have no style controller.
  bool UsesDefaultStyleController() const override { return !FInplace; }
  virtual std::unique_ptr<TmzCustomEditProperties> CreateProperties();
  // A component owned by the editor, or null for an editor without an inner edit.
  virtual TEdit* CreateInnerEdit() { return nullptr; }
  virtual std::unique_ptr<TmzEditDataBinding> CreateDataBinding();
  // The host's data when it gives none; null here.
  virtual std::unique_ptr<TmzCustomEditData> CreateEditData() { return nullptr; }
  // Whether AProperties may serve the editor (a repository item's): of the editor's properties class.
  virtual bool IsPropertiesAccepted(const TmzCustomEditProperties& AProperties) const;

  // --- Value hooks ---
  virtual void InternalSetEditValue(const TVariant& AValue);
  // Shows EditValue (nothing here).
  virtual void SynchronizeDisplayValue() {}
  // Shows ADisplayValue without changing EditValue (nothing here).
  virtual void SetDisplayValue(const TVariant& /*ADisplayValue*/) {}
  // Takes a validated display value as the value (nothing here).
  virtual void TakeDisplayValue(const TVariant& /*ADisplayValue*/) {}
  // The content changed (the inner edit's text): ModifiedAfterEnter when focused, then the change
  // handling.
  virtual void ContentChanged();
  virtual void DoChange();
  virtual void DoEditValueChanged();
  virtual void FireChange();
  virtual void FireEditValueChanged();
  // Asked before a user change; the host's OnEditing may refuse.
  virtual bool DoEditing();
  virtual bool CanModify() const;
  // False: the editor refuses editing at all.
  virtual bool CanEditAtAll() const { return true; }
  virtual void PropertiesChanged(TObject* ASender);
  // Focus back, text selected, optional beep; raises EmzEditValidationError with a non-empty text,
  // else handles the waiting messages.
  virtual void ShowValidationError(const std::string& AText);

  // --- Painting and mouse ---
  std::unique_ptr<TmzContainerViewInfo> CreateViewInfo() override;
  void CalculateViewInfo(TPoint AMousePos, TShiftState AShift, bool AIsMouseEvent) override;
  void StyleChanged(TObject* ASender) override;
  void MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;
  void MouseMove(TShiftState AShift, int AX, int AY) override;
  void MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;

  // --- Keys ---
  void KeyDown(std::uint16_t& AKey, TShiftState AShift) override;
  void KeyPress(char16_t& AKey) override;
  void KeyUp(std::uint16_t& AKey, TShiftState AShift) override;
  TDialogCodes WantedKeys(TShiftState AShift) const override;
  // Whether a stand-alone editor keeps Enter and Escape from its form (the default and cancel
  // buttons): only while it has a use for them itself. An in-place editor always keeps them.
  virtual bool WantsEnterAndEscape() const { return ActiveProperties().WantsReturnKey(); }
  virtual void HandleKeyDown(std::uint16_t& AKey, TShiftState AShift);
  virtual void HandleKeyPress(char16_t& AKey);
  // Whether a typed character needs editing rights (DoEditing); none here.
  virtual bool CharNeedsEditing(char16_t /*AKey*/) const { return false; }
  // Whether a key (down) would modify the value, so it needs editing rights (DoEditing); the others
  // (Tab, copy, select all, navigation) work in a read-only editor too. None here.
  virtual bool KeyNeedsEditing(std::uint16_t /*AKey*/, TShiftState /*AShift*/) const { return false; }
  // Whether a key may start editing when the host sends it (StartEditingByKey).
  virtual bool CanStartEditingByKey(char16_t /*AKey*/) const { return true; }
  // Sends a character as typed (the inner edit receives what survives KeyPress).
  virtual void SendChar(char16_t AKey);

  // --- Focus ---
  void DoEnter() override;
  void DoExit() override;
  void FocusChanged() override;
  // Whether the focus went to another control of the editor's form (not to another window).
  bool FocusMovesWithinForm() const;
  // Whether the editor's form is closing with a result other than cancel.
  bool FormClosesAccepted() const;

  // --- Modified state ---
  void SaveModified();
  void RestoreModified();

  TEdit* InnerEdit() const { return FInnerEdit; }
  bool IsUserChange() const { return FUserChange; }
  // Runs ABody as a change of the user (typing, clear key): DoEditing is asked before the value moves.
  template <class TBody>
  void AsUserChange(TBody&& ABody) {
    const TScopedValue<bool> userChange(FUserChange, true);
    std::forward<TBody>(ABody)();
  }

  // IInnerEditOwner: the inner edit's keys and focus are the editor's.
  void InnerEditKeyDown(std::uint16_t& AKey, TShiftState AShift) override { KeyDown(AKey, AShift); }
  void InnerEditKeyPress(char16_t& AKey) override { KeyPress(AKey); }
  void InnerEditKeyUp(std::uint16_t& AKey, TShiftState AShift) override { KeyUp(AKey, AShift); }
  TDialogCodes InnerEditWantedKeys(TShiftState AShift) const override { return WantedKeys(AShift); }
  void InnerEditEnter() override { DoEnter(); }
  void InnerEditExit() override { DoExit(); }

  // ImzRepositoryItemListener
  void ItemPropertiesChanged(TmzEditRepositoryItem* AItem) override;
  void RepositoryItemGone(TmzEditRepositoryItem* AItem) override;

private:
  friend class TmzCustomEditData;
  friend class TmzEditDataBinding;
  void InnerEditChanged(TObject*) { ContentChanged(); }
  bool HasChangeHandler() const;
  bool HasEditValueChangedHandler() const;
  // Runs the change or edit-value-change handling (AEditValue) at once or marks it pending.
  void ReportChange(bool AEditValue);
  void EditDataCleared(TmzCustomEditData* AData);
  // Recalculates the view info for a mouse event; repaints when a button's state changed.
  void TrackButtons(TPoint AMousePos, TShiftState AShift);
  // The height that shows the font (AutoSize), or -1 when the editor does not size it.
  int AutoHeight();
  void AdjustHeight();

  bool FInplace;
  std::unique_ptr<TmzCustomEditProperties> FProperties;
  TmzEditRepositoryItem* FRepositoryItem = nullptr;  // not owned
  std::unique_ptr<TmzEditDataBinding> FDataBinding;
  TEdit* FInnerEdit = nullptr;  // a component owned by the editor
  TVariant FEditValue;
  TVariant FPrevEditValue;
  bool FEditModified = false;
  bool FModifiedAfterEnter = false;
  bool FIsValidated = false;
  bool FUserChange = false;
  TmzEditChangeEventsCatcher FChangeEventsCatcher;
  int FEditValueSetting = 0;
  int FClickLockCount = 0;
  std::vector<std::pair<bool, bool>> FModifiedStack;
  TmzCustomEditData* FEditData = nullptr;  // not owned: the host's
  bool FEscapeConsumed = false;
  bool FRefocusing = false;
  bool FAwayInOtherWindow = false;  // the focus went to another window and comes back to the editor
  bool FAutoSize = true;
  TmzClientExtent FInplaceContentOffsets;
  // The view data the view info was last calculated with (its font is the view info's).
  std::unique_ptr<TmzCustomEditViewData> FViewData;
  int FMouseDownButton = -1;      // the visible button the left button went down on, or -1
  TTimer* FClickTimer = nullptr;  // a component owned by the editor, made on the first mouse-started edit
};

template <class TBody>
void TmzCustomEdit::ChangeEventsLocked(TBody&& ABody) {
  const TDestructionGuard guard(this);
  LockChangeEvents(true);
  try {
    std::forward<TBody>(ABody)();
  } catch (...) {
    if (guard.Alive()) {
      try {
        LockChangeEvents(false);
      } catch (...) {}
    }
    throw;
  }
  if (guard.Alive()) LockChangeEvents(false);
}
