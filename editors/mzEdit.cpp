/*
 * Runs the life of an editor: creation, sizing, mouse and key input, value changes, validation,
 * posting and focus. A written value goes through SetEditValue and InternalSetEditValue, which
 * refresh the display, set or clear the modified flags and report the change through ReportChange.
 * Typed text becomes the value in ValidateEdit, and PostEditValue then hands it to the data
 * binding or, in place, to the host's OnPostEditValue. FUserChange tells user edits, which need
 * DoEditing's consent, from writes by code. Handlers may free the editor, so code that goes on
 * after calling one first asks a TDestructionGuard whether the editor still exists.
 */
#include "editors/mzEdit.h"

#include <algorithm>

#include "platform/base/UpdateLock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Form.h"
#include "platform/ui/Mouse.h"

// --- Cursors ---------------------------------------------------------------------------------------

void RegisterEditCursors() {
  // Each editor's constructor calls this, so the flag lets the drawing and registration run once
  // per process.
  static bool registered = false;
  if (registered) return;
  registered = true;
  // A wheel between an up and a down arrow, drawn like the pack's other cursors ('#' black, '.' white).
  std::vector<std::string> rows(32, std::string(32, ' '));
  const auto set = [&](int AX, int AY, char AC) { rows[size_t(AY)][size_t(AX)] = AC; };
  // The wheel's body: a rectangle 8 pixels wide (12 to 19) and 12 high (10 to 21), black on its
  // rim and white inside.
  for (int y = 10; y <= 21; ++y)
    for (int x = 12; x <= 19; ++x) {
      const bool rim = x == 12 || x == 19 || y == 10 || y == 21;
      set(x, y, rim ? '#' : '.');
    }
  // The mark on the wheel, two pixels wide in columns 15 and 16, the same columns the arrow tips
  // use.
  for (int y = 12; y <= 15; ++y) set(15, y, '#'), set(16, y, '#');
  // Both arrows grow from tip to base together. At i = 0 columns 15 and 16 are set in rows 3 and
  // 28; at i = 4 columns 11 to 20 are set in rows 7 and 24, which leaves a gap to the wheel at
  // rows 10 and 21.
  for (int i = 0; i < 5; ++i)
    for (int x = 15 - i; x <= 16 + i; ++x) {
      set(x, 3 + i, '#');
      set(x, 28 - i, '#');
    }
  RegisterCursor(crmzEditMouseWheel, {rows, {15, 15}});
}

// --- Data binding ----------------------------------------------------------------------------------

TmzEditDataBinding::TmzEditDataBinding(TmzCustomEdit* AEdit)
    : FEdit(AEdit), FProvider(MakeObject<TmzCustomEditDefaultValuesProvider>(nullptr)) {}

TmzEditDataBinding::~TmzEditDataBinding() = default;

// Editing starts with the user's first modification, not with the focus. Until then DoEditing goes
// on asking the host before each change.
bool TmzEditDataBinding::Editing() const { return FEdit->ModifiedAfterEnter(); }

bool TmzEditDataBinding::Modified() const { return FEdit->ModifiedAfterEnter(); }

TVariant TmzEditDataBinding::StoredValue() const { return FEdit->EditValue(); }

void TmzEditDataBinding::DisplayValue(const TVariant& AValue) { FEdit->SetEditValue(AValue); }

// The editor's display follows its value; there is no data to read here.
void TmzEditDataBinding::UpdateDisplayValue() { FEdit->SynchronizeDisplayValue(); }

void TmzEditDataBinding::Reset() { FEdit->ResetEditValue(); }

// --- Change events ---------------------------------------------------------------------------------

void TmzEditChangeEventsCatcher::Lock() {
  // Only the outermost lock clears the pending flags; a nested one must keep what was recorded
  // since the first.
  if (FLockCount++ == 0) ChangePending = EditValueChangePending = false;
}

// Returns true just for the call that releases the last lock. An unlock without a lock is ignored,
// so the count stays at zero or above. The pending flags are left set for the caller to read.
bool TmzEditChangeEventsCatcher::Unlock() {
  if (FLockCount == 0) return false;
  return --FLockCount == 0;
}

// --- Edit data -------------------------------------------------------------------------------------

void TmzCustomEditData::Clear() {
  // The link is cut on this side before the editor is told, and EditDataCleared cuts the other
  // side, so neither keeps a pointer to the other.
  TmzCustomEdit* edit = std::exchange(FEdit, nullptr);
  if (edit) edit->EditDataCleared(this);
}

// --- Editor ----------------------------------------------------------------------------------------

namespace {
// The properties of an editor that brings no class of its own: the base answers only.
class TmzPlainEditProperties : public TmzCustomEditProperties {
public:
  using TmzCustomEditProperties::TmzCustomEditProperties;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};

// Relies on the key codes from VK_PRIOR to VK_DOWN being contiguous: Page Up, Page Down, End, Home
// and the four arrows.
bool IsNavigationKey(std::uint16_t AKey) { return AKey >= VK_PRIOR && AKey <= VK_DOWN; }

// The collection index of the AVisibleIndex-th visible button, or -1.
int ButtonIndexOfVisible(const TmzEditButtons& AButtons, int AVisibleIndex) {
  // The index is counted down on visible buttons alone, since a hidden one stops the condition
  // before the decrement. With buttons visible, hidden, visible and AVisibleIndex 1, item 0 lowers
  // it to 0, item 1 is skipped and item 2 is returned.
  for (int i = 0; i < AButtons.Count(); ++i)
    if (AButtons.Items(i).Visible() && AVisibleIndex-- == 0) return i;
  return -1;
}
}  // namespace

TmzCustomEdit* TmzCustomEditProperties::CreateEdit(TComponent* AOwner, bool AInplace) const {
  auto* edit = TComponent::Create<TmzCustomEdit>(AOwner, AInplace);
  // An in-place editor stays hidden until StartEditing shows it.
  if (AInplace) edit->SetVisible(false);
  return edit;
}

// Automatic height starts off for an in-place editor, whose bounds are the host's to decide. The
// value starts as Null, not Empty; the two are different variant types to the exact comparison in
// InternalSetEditValue.
TmzCustomEdit::TmzCustomEdit(TComponent* AOwner, bool AInplace)
    : TmzContainer(AOwner), FInplace(AInplace), FAutoSize(!AInplace) {
  RegisterEditCursors();
  FEditValue = TVariant::Null();
}

void TmzCustomEdit::AfterConstruction() {
  // The properties first: the container's view info is of their class.
  FProperties = CreateProperties();
  FProperties->OnPropertiesChanged = [this](TObject* ASender) { PropertiesChanged(ASender); };
  TmzContainer::AfterConstruction();
  SetBorderStyle(mzcbsNone);
  SetTabStop(true);
  // The inner edit is optional. Without one, CalculateViewInfo has the view info draw the value.
  FInnerEdit = CreateInnerEdit();
  if (FInnerEdit) {
    SetInnerControl(FInnerEdit);
    FInnerEdit->SetInnerOwner(this, this);
    FInnerEdit->OnChange = [this](TObject* ASender) { InnerEditChanged(ASender); };
  }
  FDataBinding = CreateDataBinding();
  // The binding must exist before its provider can be handed to the properties. An in-place editor
  // is left without this provider here.
  if (!FInplace) FProperties->SetDefaultValuesProvider(FDataBinding->DefaultValuesProvider());
  // Comes last because measuring needs the properties, the styles and the view info.
  AdjustHeight();
}

TmzCustomEdit::~TmzCustomEdit() {
  // Everything that could call back is disconnected first: the repository item, the inner edit,
  // the edit data and the properties. Only then are the owned objects freed, the properties last.
  if (FRepositoryItem) FRepositoryItem->Unsubscribe(this);
  FRepositoryItem = nullptr;
  if (FInnerEdit) {
    FInnerEdit->SetInnerOwner(nullptr, nullptr);
    FInnerEdit->OnChange = nullptr;
  }
  FInnerEdit = nullptr;
  // The edit data belongs to the host and may outlive the editor. With its pointer cleared, a
  // later Clear does not call a destroyed editor.
  if (FEditData) FEditData->FEdit = nullptr;
  if (FProperties) {
    FProperties->OnPropertiesChanged = nullptr;
    if (!FInplace) FProperties->SetDefaultValuesProvider(nullptr);
  }
  FDataBinding.reset();
  FViewData.reset();
  FProperties.reset();
}

std::unique_ptr<TmzContainerStyles> TmzCustomEdit::CreateStyles() {
  // Edit styles are required here: CreateViewData and AutoHeight cast the container's styles to
  // TmzCustomEditStyle without a check.
  return std::make_unique<TmzContainerStyles>(this, ContainerStyleClassOf<TmzEditStyle>(),
                                              [this](TObject* ASender) { StyleChanged(ASender); });
}

std::unique_ptr<TmzCustomEditProperties> TmzCustomEdit::CreateProperties() {
  return MakeObject<TmzPlainEditProperties>(this);
}

std::unique_ptr<TmzEditDataBinding> TmzCustomEdit::CreateDataBinding() {
  return MakeObject<TmzEditDataBinding>(this);
}

bool TmzCustomEdit::IsPropertiesAccepted(const TmzCustomEditProperties&) const { return true; }

// The repository item's properties take the place of the editor's own while an item is set. Their
// provider is set again on each call, so they answer with this editor's binding even when another
// editor used them before. The call therefore has a side effect although it is const.
TmzCustomEditProperties& TmzCustomEdit::ActiveProperties() const {
  if (!FRepositoryItem) return *FProperties;
  TmzCustomEditProperties& properties = *FRepositoryItem->Properties();
  properties.SetDefaultValuesProvider(FDataBinding ? FDataBinding->DefaultValuesProvider() : nullptr);
  return properties;
}

void TmzCustomEdit::SetRepositoryItem(TmzEditRepositoryItem* AValue) {
  if (AValue == FRepositoryItem) return;
  // Checked before anything is touched, so a refused item leaves the previous one in force.
  if (AValue && !IsPropertiesAccepted(*AValue->Properties()))
    throw EmzEditError("The repository item is not acceptable");
  if (FRepositoryItem) FRepositoryItem->Unsubscribe(this);
  FRepositoryItem = AValue;
  if (FRepositoryItem) FRepositoryItem->Subscribe(this);
  const bool applies = !IsLoading() && !IsDesigning();
  if (FRepositoryItem) {
    // While an item is set, changes to the editor's own properties must not update the editor, as
    // they are not the active ones.
    FProperties->SetDefaultValuesProvider(nullptr);
    FProperties->OnPropertiesChanged = nullptr;
    if (applies) PropertiesChanged(FRepositoryItem->Properties());
  } else {
    if (applies) FProperties->OnPropertiesChanged = [this](TObject* ASender) { PropertiesChanged(ASender); };
    FProperties->SetDefaultValuesProvider(FDataBinding->DefaultValuesProvider());
    if (applies) PropertiesChanged(FProperties.get());
  }
  FDataBinding->UpdateDisplayValue();
}

void TmzCustomEdit::ItemPropertiesChanged(TmzEditRepositoryItem* AItem) {
  // A notification from an item that has since been replaced is ignored.
  if (AItem == FRepositoryItem) PropertiesChanged(AItem->Properties());
}

void TmzCustomEdit::RepositoryItemGone(TmzEditRepositoryItem* AItem) {
  // Falls back on the editor's own properties, through the same path as a deliberate change of
  // item.
  if (AItem == FRepositoryItem) SetRepositoryItem(nullptr);
}

// New properties may bring other validation rules, so text that passed before has to be validated
// again. If the editor may no longer modify, the pending modification is dropped and will not be
// validated or posted.
void TmzCustomEdit::PropertiesChanged(TObject*) {
  FIsValidated = false;
  if (FInnerEdit) FInnerEdit->SetReadOnly(ActiveProperties().ReadOnly());
  if (!CanModify()) FModifiedAfterEnter = false;
  AdjustHeight();
  UpdateViewInfo();
}

// --- Painting and size ---

std::unique_ptr<TmzContainerViewInfo> TmzCustomEdit::CreateViewInfo() { return FProperties->CreateViewInfo(); }

std::unique_ptr<TmzCustomEditViewData> TmzCustomEdit::CreateViewData() {
  // Uses the style of the current state, so focus, hot and disabled looks come out of the same
  // calculation.
  auto viewData = ActiveProperties().CreateViewData(&static_cast<TmzCustomEditStyle&>(ActiveStyle()), FInplace);
  viewData->InplaceContentOffsets = FInplaceContentOffsets;
  // The view data learns of the editor only when there is an inner edit and the editor is not
  // being destroyed.
  if (!IsDestroying() && FInnerEdit) viewData->Edit = this;
  return viewData;
}

void TmzCustomEdit::CalculateViewInfo(TPoint AMousePos, TShiftState AShift, bool AIsMouseEvent) {
  if (!FProperties) return;  // being destroyed
  std::unique_ptr<TmzCustomEditViewData> viewData = CreateViewData();
  viewData->Enabled = Enabled();
  viewData->Focused = HasFocus();
  auto& info = static_cast<TmzCustomEditViewInfo&>(WritableViewInfo());
  viewData->CalculateViewInfo(ActiveCanvas(), GetClientBounds(), AMousePos, mbLeft, AShift, info, AIsMouseEvent);
  // Without an inner edit the view info draws the value itself.
  if (!FInnerEdit) viewData->EditValueToDrawValue(ActiveCanvas(), FEditValue, info);
  // The view info's font may be the view data's: it lives until the next calculation.
  FViewData = std::move(viewData);
}

void TmzCustomEdit::StyleChanged(TObject* ASender) {
  TmzContainer::StyleChanged(ASender);
  // The font or border may have changed, and the automatic height is derived from both.
  AdjustHeight();
}

void TmzCustomEdit::SetAutoSize(bool AValue) {
  if (FAutoSize == AValue) return;
  FAutoSize = AValue;
  AdjustHeight();
}

bool TmzCustomEdit::CanAutoHeight() const {
  return !FInplace && FAutoSize && FProperties &&
         ActiveProperties().SupportedOperations().Contains(esoSupportsAutoHeight);
}

// Returns -1 when the height is not automatic; callers take any value from 0 up as the height to
// use.
int TmzCustomEdit::AutoHeight() {
  if (!HasViewInfo() || !CanAutoHeight()) return -1;
  // Measured with the normal style, so that the height does not change with the state.
  const std::unique_ptr<TmzCustomEditViewData> viewData =
      ActiveProperties().CreateViewData(&static_cast<TmzCustomEditStyle&>(Style()), FInplace);
  // The measured size leaves the border out, so it is added for top and bottom: a content height
  // of 19 with a border of 1 gives 21. A Null value is measured, so the text held at the moment
  // has no influence.
  return viewData->GetEditSize(ActiveCanvas(), TVariant::Null(), {}).cy + 2 * GetBorderSize();
}

void TmzCustomEdit::AdjustHeight() {
  const int height = AutoHeight();
  // Calls the container's SetBounds directly, as the height is already known and the editor's own
  // SetBounds would measure it again.
  if (height >= 0 && height != Height()) TmzContainer::SetBounds(Left(), Top(), Width(), height);
}

void TmzCustomEdit::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // With an automatic height the caller's AHeight is ignored, while position and width are taken
  // as given.
  const int height = AutoHeight();
  TmzContainer::SetBounds(ALeft, ATop, AWidth, height >= 0 ? height : AHeight);
}

// --- Mouse: the buttons ---

void TmzCustomEdit::TrackButtons(TPoint AMousePos, TShiftState AShift) {
  const TmzCustomEditViewInfo& info = EditViewInfo();
  // Copied before the recalculation, because info refers to the view info that CalculateViewInfo
  // rewrites. The comparison at the end limits repainting to real changes of the pressed or hot
  // button.
  const int pressed = info.PressedButton, hot = info.HotButton;
  // Only the button the left button went down on shows pressed, and only while the mouse is over it.
  if (FMouseDownButton < 0 || info.ButtonAt(AMousePos) != FMouseDownButton) AShift -= TShiftState{ssLeft};
  CalculateViewInfo(AMousePos, AShift, true);
  if (info.PressedButton != pressed || info.HotButton != hot) Invalidate();
}

void TmzCustomEdit::MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  const TDestructionGuard guard(this);
  TmzContainer::MouseDown(AButton, AShift, AX, AY);
  if (!guard.Alive() || AButton != mbLeft) return;
  // This is an index among the visible buttons, or negative when the press was beside them.
  // MouseUp compares against it.
  FMouseDownButton = EditViewInfo().ButtonAt({AX, AY});
  // The left button is added explicitly, so the press shows even if the caller's shift state lacks
  // it.
  TrackButtons({AX, AY}, AShift + TShiftState{ssLeft});
}

void TmzCustomEdit::MouseMove(TShiftState AShift, int AX, int AY) {
  const TDestructionGuard guard(this);
  TmzContainer::MouseMove(AShift, AX, AY);
  if (guard.Alive()) TrackButtons({AX, AY}, AShift);
}

// A button is clicked when the left button is released over the button it was pressed on.
void TmzCustomEdit::MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  const TDestructionGuard guard(this);
  // The press ends before any handler runs. TrackButtons then finds no pressed button and draws it
  // released, while the local copy still decides about the click.
  const int pressed = AButton == mbLeft ? std::exchange(FMouseDownButton, -1) : -1;
  TmzContainer::MouseUp(AButton, AShift, AX, AY);
  if (!guard.Alive()) return;
  TrackButtons({AX, AY}, AShift);
  if (pressed >= 0 && EditViewInfo().ButtonAt({AX, AY}) == pressed) {
    // The hit test counts visible buttons, but the click events take the index in the collection.
    // Handlers may have changed the buttons meanwhile, hence the check for -1.
    const int index = ButtonIndexOfVisible(ActiveProperties().Buttons(), pressed);
    if (index >= 0) DoButtonClick(index);
  }
}

// --- Value ---

void TmzCustomEdit::SetEditValue(const TVariant& AValue) {
  if (FEditValueSetting > 0) return;
  if (FUserChange && !DoEditing()) return;
  ++FEditValueSetting;
  ++FClickLockCount;
  const TDestructionGuard guard(this);
  try {
    InternalSetEditValue(AValue);
  } catch (...) {
    // The counters are members, so they may be touched only if the editor survived. Without this
    // step an exception would leave later writes blocked.
    if (guard.Alive()) --FEditValueSetting, --FClickLockCount;
    throw;
  }
  if (guard.Alive()) --FEditValueSetting, --FClickLockCount;
}

// ResetEditValue and the clear key come here directly and so are not stopped by the counter in
// SetEditValue.
void TmzCustomEdit::InternalSetEditValue(const TVariant& AValue) {
  if (FUserChange && !DoEditing()) return;
  const TmzCustomEditProperties& properties = ActiveProperties();
  // Exactly equal: the same variant type and the same value.
  const bool changed = properties.ComparesEditValues() && !(FEditValue == AValue);
  // Read in advance, because the handlers called below may exchange or free the properties.
  const bool reportsChangeOnly = properties.ReportsChangeOnly();
  FEditValue = AValue;
  const TDestructionGuard guard(this);
  SynchronizeDisplayValue();
  if (!guard.Alive()) return;
  // A user's change marks the editor as modified. A write by code makes the new value the
  // unmodified state and clears both flags.
  if (FUserChange)
    SetModifiedAfterEnter(true);
  else
    SetEditModified(false);
  if (!changed) return;
  // The value event comes first and the general change event second.
  DoEditValueChanged();
  if (guard.Alive() && !reportsChangeOnly) DoChange();
}

// Clearing clears both flags: a value that is not modified cannot have been modified since the
// focus arrived.
void TmzCustomEdit::SetEditModified(bool AValue) {
  FEditModified = AValue;
  if (!AValue) FModifiedAfterEnter = false;
}

// Setting also sets the wider FEditModified and demands a new validation. Clearing touches just
// the one flag, so FEditModified can outlast a visit to the editor.
void TmzCustomEdit::SetModifiedAfterEnter(bool AValue) {
  FModifiedAfterEnter = AValue;
  if (AValue) {
    FEditModified = true;
    FIsValidated = false;
  }
}

// Saved pairs form a stack, so nested saves are possible. Each save needs its matching restore,
// also on the exception path.
void TmzCustomEdit::SaveModified() { FModifiedStack.emplace_back(FEditModified, FModifiedAfterEnter); }

void TmzCustomEdit::RestoreModified() {
  if (FModifiedStack.empty()) return;
  std::tie(FEditModified, FModifiedAfterEnter) = FModifiedStack.back();
  FModifiedStack.pop_back();
}

// --- Change handling ---

void TmzCustomEdit::ContentChanged() {
  // With the focus the change counts as the user's. Without it the display is brought back in line
  // with the binding.
  if (HasFocus())
    SetModifiedAfterEnter(true);
  else
    FDataBinding->UpdateDisplayValue();
  DoChange();
}

bool TmzCustomEdit::HasChangeHandler() const {
  return FProperties->OnChange || (FRepositoryItem && FRepositoryItem->Properties()->OnChange);
}

bool TmzCustomEdit::HasEditValueChangedHandler() const {
  return FProperties->OnEditValueChanged || (FRepositoryItem && FRepositoryItem->Properties()->OnEditValueChanged);
}

void TmzCustomEdit::ReportChange(bool AEditValue) {
  // Without a handler nothing is recorded as pending either.
  if (!(AEditValue ? HasEditValueChangedHandler() : HasChangeHandler())) return;
  // Any number of changes under a lock shrink to one pending flag per kind of event.
  if (FChangeEventsCatcher.Locked()) {
    (AEditValue ? FChangeEventsCatcher.EditValueChangePending : FChangeEventsCatcher.ChangePending) = true;
    return;
  }
  // The host of an in-place editor reads the editor as modified while it hears of the change.
  if (FInplace) {
    SaveModified();
    FEditModified = FModifiedAfterEnter = true;
  }
  const TDestructionGuard guard(this);
  try {
    AEditValue ? FireEditValueChanged() : FireChange();
  } catch (...) {
    // The saved pair is taken off when a handler raises too, or a later RestoreModified would pick
    // up the wrong one.
    if (guard.Alive() && FInplace) RestoreModified();
    throw;
  }
  if (guard.Alive() && FInplace) RestoreModified();
}

void TmzCustomEdit::DoChange() {
  if (IsLoading() || IsDestroying()) return;
  const TDestructionGuard guard(this);
  ReportChange(false);
  if (!guard.Alive()) return;
  const TmzCustomEditProperties& properties = ActiveProperties();
  // When values are compared, InternalSetEditValue reports the value change itself, and raising it
  // here as well would report it twice.
  if (!properties.ReportsChangeOnly() && !properties.ComparesEditValues()) DoEditValueChanged();
}

void TmzCustomEdit::DoEditValueChanged() {
  if (IsLoading() || IsDestroying()) return;
  ReportChange(true);
}

void TmzCustomEdit::FireChange() {
  const TDestructionGuard guard(this);
  // The editor's own handler runs before the repository item's. The first may free the editor or
  // remove the item, so both are checked before the second call.
  CallEvent(FProperties->OnChange, this);
  if (guard.Alive() && FRepositoryItem) CallEvent(FRepositoryItem->Properties()->OnChange, this);
}

void TmzCustomEdit::FireEditValueChanged() {
  const TDestructionGuard guard(this);
  CallEvent(FProperties->OnEditValueChanged, this);
  if (guard.Alive() && FRepositoryItem) CallEvent(FRepositoryItem->Properties()->OnEditValueChanged, this);
}

void TmzCustomEdit::LockChangeEvents(bool ALock, bool AFirePending) {
  if (ALock) {
    FChangeEventsCatcher.Lock();
    return;
  }
  // Goes on only when the last lock is released. With AFirePending false the flags simply stay
  // until the next outermost Lock clears them.
  if (!FChangeEventsCatcher.Unlock() || !AFirePending || IsLoading() || IsDestroying()) return;
  const TDestructionGuard guard(this);
  // The flag is cleared before the handler runs, and the handlers are looked up again because they
  // may have been removed during the lock.
  if (std::exchange(FChangeEventsCatcher.ChangePending, false) && HasChangeHandler()) FireChange();
  if (guard.Alive() && std::exchange(FChangeEventsCatcher.EditValueChangePending, false) &&
      HasEditValueChangedHandler())
    FireEditValueChanged();
}

// Decides whether the user may change the value. Once a modification exists the answer is yes
// without asking again. Otherwise CanModify gives the starting answer and OnEditing is called; a
// standalone editor also needs its binding to enter edit mode, while in place the binding is not
// asked.
bool TmzCustomEdit::DoEditing() {
  if (!CanEditAtAll()) return false;
  if (FDataBinding->Editing()) return true;
  bool canEdit = CanModify();
  const TDestructionGuard guard(this);
  // The host's handler may not write the value meanwhile; a handler that raises must not leave the
  // writes blocked for the reused editor's later values.
  if (FInplace) ++FEditValueSetting;
  try {
    CallEvent(OnEditing, this, canEdit);
  } catch (...) {
    if (guard.Alive() && FInplace) --FEditValueSetting;
    throw;
  }
  if (!guard.Alive()) return false;
  if (FInplace) --FEditValueSetting;
  if (!FInplace && canEdit) canEdit = FDataBinding->SetEditMode();
  return canEdit;
}

bool TmzCustomEdit::CanModify() const { return ActiveProperties().CanModify(); }

// --- Validation and posting ---

// A handler that frees the editor ends the validation with false.
bool TmzCustomEdit::ValidateEdit(bool ARaise) {
  // Unmodified text, or text already validated since its last modification, is accepted as it
  // stands, so leaving the editor repeatedly does not repeat the work or the error.
  if (!FModifiedAfterEnter || FIsValidated) return true;
  const TDestructionGuard guard(this);
  TVariant displayValue(DisplayTextOf());
  std::string errorText;
  bool error = false;
  TmzCustomEditProperties& properties = ActiveProperties();
  if (properties.CanValidate()) {
    // Kept to see whether the validation supplied a replacement text. If it reports an error
    // without one, the editor's current text is read again, since a handler may have changed it.
    const TVariant before = displayValue;
    properties.ValidateDisplayValue(displayValue, errorText, error, this, FProperties.get());
    if (!guard.Alive()) return false;
    if (error && displayValue == before) displayValue = TVariant(DisplayTextOf());
  }
  if (error) {
    // The replacement is shown before the error is raised, so the user sees it selected and ready
    // to overwrite.
    if (displayValue != TVariant(DisplayTextOf())) {
      SetDisplayValue(displayValue);
      if (!guard.Alive()) return false;
      if (HasFocus()) SelectAllText();
    }
    if (ARaise) ShowValidationError(errorText);
    return false;
  }
  // FUserChange is off when validation comes from FinishEditing, PostEditValue or DoExit, so the
  // host is not asked again for consent there.
  if (!FUserChange || DoEditing()) {
    if (!guard.Alive()) return false;
    // Storing the value can change the modified flags. They are restored afterwards so that the
    // Enter key still finds the value modified and posts it.
    SaveModified();
    try {
      TakeDisplayValue(displayValue);
    } catch (...) {
      if (guard.Alive()) RestoreModified();
      throw;
    }
    if (!guard.Alive()) return false;
    RestoreModified();
  }
  if (!guard.Alive()) return false;
  if (!FInplace && !HasFocus()) FModifiedAfterEnter = false;
  // Holds until the next modification or a change of the properties.
  FIsValidated = true;
  return true;
}

void TmzCustomEdit::ShowValidationError(const std::string& AText) {
  // An editor that cannot take the focus would raise the same error at each attempt, so the text
  // is marked as dealt with.
  if (!CanBeFocusedNow()) {
    FIsValidated = true;
  } else if (Visible()) {
    {
      // Makes DoEnter return at once. A normal entry would take a new value to restore and clear
      // the modified flag of the text in error.
      const TScopedValue<bool> refocusing(FRefocusing, true);
      SetFocus();  // the inner edit takes it when there is one
    }
    SelectAllText();
  }
  if (ActiveProperties().BeepOnError()) Beep();
  // Does not return when there is a text. An empty one gives just the focus, the selection and the
  // beep, which PostEditValue uses when it passes on an exception of its own.
  if (!AText.empty()) throw EmzEditValidationError(AText);
  Application->ProcessMessages();
}

void TmzCustomEdit::PostEditValue(bool AValidateFirst) {
  if (AValidateFirst) {
    bool valid = false;
    {
      // Text that fails raises here or returns false, and in both cases nothing is posted.
      const TScopedValue<bool> userChange(FUserChange, false);
      valid = ValidateEdit(true);
    }
    if (!valid) return;
  }
  const TDestructionGuard guard(this);
  try {
    if (FInplace) {
      CallEvent(OnPostEditValue, this);
      // Reached only if the host took the value without raising. After a failure the modified
      // flags are still set and a later post can try again.
      if (guard.Alive()) SetEditModified(false);
    } else {
      FDataBinding->StoreValue(EditValue());
    }
  } catch (...) {
    // The host's take-over failed: the value stays modified and editing goes on.
    if (FInplace) return;
    if (guard.Alive()) ShowValidationError({});
    throw;
  }
}

// Does nothing unless there is a modification and the properties allow restoring. With events
// locked, handlers hear of the reset once it is complete.
void TmzCustomEdit::ResetEditValue() {
  if (!FModifiedAfterEnter || !ActiveProperties().CanRestoreEditValue()) return;
  const TDestructionGuard guard(this);
  ChangeEventsLocked([&] {
    FModifiedAfterEnter = false;
    // The value comes from the data when the binding stores it, else from the copy DoEnter took
    // when the focus arrived.
    InternalSetEditValue(FDataBinding->IsDataStorage() ? FDataBinding->StoredValue() : FPrevEditValue);
    if (!guard.Alive()) return;
    // The write above may have cleared this flag. Afterwards FEditModified is set while
    // FModifiedAfterEnter is not, so a second Escape finds nothing to reset.
    FEditModified = true;
    SelectAllText();
    if (ActiveProperties().ImmediatePost() && FDataBinding->Modified()) PostEditValue(false);
  });
}

// --- In-place editing ---

void TmzCustomEdit::StartEditing(std::unique_ptr<TmzCustomEditData>& AEditData) {
  FAwayInOtherWindow = false;  // a new edit starts afresh
  // The caller owns the edit data and gets a new object in its pointer if that was empty. The
  // editor keeps a plain pointer, and data it served before loses its link to the editor.
  if (!AEditData) AEditData = CreateEditData();
  if (FEditData && FEditData != AEditData.get()) FEditData->FEdit = nullptr;
  FEditData = AEditData.get();
  if (FEditData) FEditData->FEdit = this;
  // Must precede the focus, since a hidden control cannot take it.
  SetVisible(true);
  const TDestructionGuard guard(this);
  if (Parent() && CanFocus()) {
    SetFocus();
    if (!guard.Alive()) return;
    if (ActiveProperties().AutoSelect()) SelectAllText();
  }
  SynchronizeDisplayValue();
  // Opening the editor is not a modification, whatever the focus and the display update did to the
  // flags.
  if (guard.Alive()) SetEditModified(false);
}

void TmzCustomEdit::StartEditingByKey(char16_t AKey, std::unique_ptr<TmzCustomEditData>& AEditData) {
  const TDestructionGuard guard(this);
  StartEditing(AEditData);
  // The character that opened the editor is typed into it, so the first keystroke is not lost.
  if (guard.Alive() && CanStartEditingByKey(AKey)) SendChar(AKey);
}

void TmzCustomEdit::StartEditingByMouse(TShiftState AShift, int AX, int AY,
                                        std::unique_ptr<TmzCustomEditData>& AEditData) {
  const TDestructionGuard guard(this);
  StartEditing(AEditData);
  if (!guard.Alive()) return;
  // The host gives the point in the parent's coordinates. A click at (120, 45) on an editor placed
  // at (100, 40) becomes (20, 5).
  const int x = AX - Left(), y = AY - Top();
  if (AShift.Contains(ssLeft)) {
    MouseDown(mbLeft, AShift, x, y);
    if (!guard.Alive()) return;
    // The button may have been released before the editor opened: nothing would end the capture.
    if (!GetMouseButtonsState().Contains(ssLeft) && GetCaptureControl() == this) ReleaseCapture();
  } else {
    MouseUp(mbLeft, AShift, x, y);
  }
  if (!guard.Alive()) return;
  // One timer is created on first use and kept for later edits. It disables itself when it fires,
  // so it is enabled just for the double-click time after the opening click.
  if (!FClickTimer) {
    FClickTimer = TComponent::Create<TTimer>(this);
    FClickTimer->OnTimer = [this](TObject*) { FClickTimer->SetEnabled(false); };
  }
  FClickTimer->SetInterval(DoubleClickTime());  // restarts the count
  FClickTimer->SetEnabled(true);
}

bool TmzCustomEdit::FinishEditing() {
  // Validation must not ask the host for permission to edit at this point. If it fails or the
  // editor is freed, the result is false and no member is touched.
  FUserChange = false;
  const bool result = ValidateEdit(true);
  if (result) {
    SynchronizeDisplayValue();
    FIsValidated = true;
  }
  return result;
}

void TmzCustomEdit::EditDataCleared(TmzCustomEditData* AData) {
  // Data that has already been replaced must not detach the current one.
  if (FEditData == AData) FEditData = nullptr;
}

// --- Buttons ---

void TmzCustomEdit::DoButtonClick(int AButtonIndex) {
  const TDestructionGuard guard(this);
  CallEvent(FProperties->OnButtonClick, this, AButtonIndex);
  if (guard.Alive() && FRepositoryItem)
    CallEvent(FRepositoryItem->Properties()->OnButtonClick, this, AButtonIndex);
}

bool TmzCustomEdit::ClickDefaultButton() {
  const int index = ActiveProperties().Buttons().DefaultIndex();
  if (index < 0) return false;
  DoButtonClick(index);
  return true;
}

// --- Keys ---

TDialogCodes TmzCustomEdit::WantedKeys(TShiftState) const {
  // Tab too: the editor decides (OnAfterKeyDown first, then the next control).
  TDialogCodes codes{dcWantTab, dcWantArrows, dcWantChars};
  // In place the editor also takes Enter and Escape, which a form would otherwise use for its
  // default and cancel buttons.
  if (FInplace || WantsEnterAndEscape()) codes.Include(dcWantAllKeys);
  return codes;
}

void TmzCustomEdit::KeyDown(std::uint16_t& AKey, TShiftState AShift) {
  FEscapeConsumed = false;
  const TmzCustomEditProperties& properties = ActiveProperties();
  // The click key skips the container's key handling and goes straight to HandleKeyDown. It counts
  // only when there is a default button.
  const bool clickKey =
      properties.Buttons().DefaultIndex() >= 0 && ShortCut(AKey, AShift) == properties.ClickKey();
  if (!clickKey) {
    const TDestructionGuard guard(this);
    TmzContainer::KeyDown(AKey, AShift);
    if (!guard.Alive()) return;
  }
  // A key set to 0 was used up by a handler.
  if (AKey != 0) HandleKeyDown(AKey, AShift);
}

void TmzCustomEdit::HandleKeyDown(std::uint16_t& AKey, TShiftState AShift) {
  const TDestructionGuard guard(this);
  TmzCustomEditProperties& properties = ActiveProperties();
  const TShortCut shortCut = ShortCut(AKey, AShift);
  if (properties.ClearKey() != 0 && shortCut == properties.ClearKey()) {
    // Runs as a user change, so DoEditing can refuse it; the key is used up either way.
    ChangeEventsLocked([&] { AsUserChange([&] { InternalSetEditValue(ClearValue()); }); });
    if (!guard.Alive()) return;
    // Set after the write, because marking the editor as modified resets it.
    FIsValidated = true;
    AKey = 0;
    return;
  }
  if (properties.Buttons().DefaultIndex() >= 0 && shortCut == properties.ClickKey()) {
    AKey = 0;
    ClickDefaultButton();
    return;
  }
  // Keys that would modify reach the editor only while the data is being edited or editing may start;
  // the others always do.
  if (FDataBinding->Editing() || !KeyNeedsEditing(AKey, AShift) || DoEditing()) {
    if (!guard.Alive()) return;
    switch (AKey) {
      case VK_TAB:
        // In the other cases, such as Ctrl+Tab or properties that want the key, Tab is passed on
        // unchanged.
        if (HasFocus() && !AShift.Contains(ssAlt) && !AShift.Contains(ssCtrl) && !properties.WantsTabKey()) {
          CallEvent(OnAfterKeyDown, this, AKey, AShift);
          if (!guard.Alive() || AKey == 0) return;
          AKey = 0;
          if (TCustomForm* form = GetParentForm(this)) form->SelectNext(!AShift.Contains(ssShift));
        }
        return;
      case VK_RETURN:
        if (!properties.ValidateOnEnter()) return;
        // Used up before validating, so the key does not travel on when the validation raises.
        AKey = 0;
        ChangeEventsLocked([&] {
          if (ValidateEdit(true) && FDataBinding->Modified()) PostEditValue(false);
        });
        return;
      case VK_ESCAPE:
        // Without a modification Escape is left to others, for example to close a dialog.
        if (!FModifiedAfterEnter) return;
        ResetEditValue();
        if (!guard.Alive()) return;
        FEscapeConsumed = true;
        AKey = 0;
        return;
      default:
        // Other keys keep their code and go on to normal processing. Navigation keys leave the
        // switch and reach the host's OnAfterKeyDown.
        if (!IsNavigationKey(AKey)) return;
    }
  }
  if (!guard.Alive()) return;
  // Navigation keys (and the modifying keys the editor may not edit with) are the host's.
  CallEvent(OnAfterKeyDown, this, AKey, AShift);
  AKey = 0;
}

void TmzCustomEdit::KeyPress(char16_t& AKey) { HandleKeyPress(AKey); }

void TmzCustomEdit::HandleKeyPress(char16_t& AKey) {
  // Key down for Escape is followed by a character with the same code, 27. It is swallowed if the
  // key already reset the value, or the host could take it as a second Escape.
  if (AKey == VK_ESCAPE && FEscapeConsumed) {
    FEscapeConsumed = false;
    AKey = 0;
    return;
  }
  const TDestructionGuard guard(this);
  TmzContainer::KeyPress(AKey);
  if (!guard.Alive() || AKey == 0) return;
  const ImzEditDefaultValuesProvider* provider = ActiveProperties().DefaultValuesProvider();
  // Control characters, such as Backspace with code 8, are not checked. A provider with a set-text
  // handler interprets the text itself, so it gets any character.
  if (AKey >= 32 && provider && !provider->AcceptsChar(AKey) && !provider->HasSetTextHandler()) {
    AKey = 0;
    Beep();
    return;
  }
  if (CharNeedsEditing(AKey) && !DoEditing()) AKey = 0;
}

void TmzCustomEdit::KeyUp(std::uint16_t& AKey, TShiftState AShift) { TmzContainer::KeyUp(AKey, AShift); }

void TmzCustomEdit::SendChar(char16_t AKey) { KeyPress(AKey); }

// --- Focus ---

bool TmzCustomEdit::FocusMovesWithinForm() const {
  TWinControl* next = FocusedControl();
  for (const TControl* control = next; control; control = control->Parent())
    if (control == this) return false;  // still the editor's (a menu opened over it)
  const TCustomForm* form = GetParentForm(this);
  return next && form && GetParentForm(next) == form;
}

bool TmzCustomEdit::FormClosesAccepted() const {
  const TCustomForm* form = GetParentForm(this);
  return form && form->ModalResult() != mrNone && form->ModalResult() != mrCancel;
}

void TmzCustomEdit::DoEnter() {
  // ShowValidationError's own SetFocus is not a new entry.
  if (IsDestroying() || FRefocusing) return;
  const TDestructionGuard guard(this);
  if (std::exchange(FAwayInOtherWindow, false)) {
    // Back from another window: the text and its modified state are as the user left them.
    TmzContainer::DoEnter();
    if (guard.Alive()) ContainerStateChanged();
    return;
  }
  // Updating the display may reset the flags. The pair is restored below and FModifiedAfterEnter
  // is then cleared, so FEditModified survives and the new visit starts unmodified.
  SaveModified();
  TmzContainer::DoEnter();
  if (!guard.Alive()) return;
  FDataBinding->UpdateDisplayValue();
  // The value ResetEditValue returns to when the binding does not store the data.
  if (ActiveProperties().CanRestoreEditValue()) FPrevEditValue = EditValue();
  SynchronizeDisplayValue();
  RestoreModified();
  FModifiedAfterEnter = false;
  if (ActiveProperties().AutoSelect()) SelectAllText();
  ContainerStateChanged();
}

void TmzCustomEdit::DoExit() {
  if (IsDestroying()) return;
  const TDestructionGuard guard(this);
  // The value is validated (with an error raised) when the focus moves to another control of the
  // form, and without raising when the form closes with a result other than cancel. Any other loss
  // of the focus (another window, another application) leaves the editor as it is: an error there
  // would take the focus back from the window the user went to.
  const bool withinForm = FocusMovesWithinForm();
  if (!withinForm && !FormClosesAccepted()) {
    // Tells the next DoEnter to continue the interrupted edit instead of starting a new one.
    FAwayInOtherWindow = true;
    TmzContainer::DoExit();
    if (guard.Alive()) ContainerStateChanged();
    return;
  }
  // Leaving must not ask the host again whether editing may start.
  const bool savedUserChange = std::exchange(FUserChange, false);
  try {
    ChangeEventsLocked([&] {
      // An in-place value is validated here but not posted. Posting also needs a modification
      // still pending in the binding.
      if (ValidateEdit(withinForm) && !FInplace && FDataBinding->Modified()) PostEditValue(false);
    });
  } catch (...) {
    // The error leaves the focus in the editor (ShowValidationError took it back).
    if (guard.Alive()) FUserChange = savedUserChange;
    throw;
  }
  if (!guard.Alive()) return;
  FUserChange = savedUserChange;
  FDataBinding->UpdateDisplayValue();
  TmzContainer::DoExit();
  if (!guard.Alive()) return;
  // Cleared last, since validation and posting above depend on it.
  FModifiedAfterEnter = false;
  ContainerStateChanged();
}

void TmzCustomEdit::FocusChanged() {
  const TDestructionGuard guard(this);
  TmzContainer::FocusChanged();
  if (guard.Alive()) CallEvent(OnFocusChanged, this);
}

std::string TmzCustomEdit::AccessibleValue() const { return Utf16ToUtf8(DisplayTextOf()); }

TAccessibleStates TmzCustomEdit::AccessibleStates() const {
  TAccessibleStates states = TmzContainer::AccessibleStates();
  if (ActiveProperties().ReadOnly()) states.Include(asReadOnly);
  return states;
}
