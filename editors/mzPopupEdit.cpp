/*
 * Implements editors that open a popup window below their text, and the properties that steer
 * them. Keys, typed characters and presses on the drop-down button lead to DropDown, which
 * prepares, sizes and shows the window. Closing by code goes through CloseUp, which notes whether
 * to accept the popup's value; WindowClosed then works out the reason, applies the value if
 * accepted and ends in PopupClosed, which fires the events. Handlers run along the way may destroy
 * the editor, so a TDestructionGuard is checked before members are touched again.
 */
#include "editors/mzPopupEdit.h"

#include "platform/base/UpdateLock.h"
#include "platform/ui/Form.h"

// --- Properties ------------------------------------------------------------------------------------

TmzCustomPopupEditProperties::TmzCustomPopupEditProperties(TPersistent* AOwner) : TmzButtonEditProperties(AOwner) {
  // The button is what DropDownButtonIndex looks for, so a new editor can be opened with the mouse
  // without further setup.
  Buttons().Add();  // kind bkDown
}

void TmzCustomPopupEditProperties::SetImmediateDropDown(bool AValue) {
  if (FImmediateDropDown == AValue) return;
  FImmediateDropDown = AValue;
  Changed();
}

void TmzCustomPopupEditProperties::SetPopupAlignment(TAlignment AValue) {
  if (FPopupAlignment == AValue) return;
  FPopupAlignment = AValue;
  Changed();
}

void TmzCustomPopupEditProperties::SetPostPopupValueOnTab(bool AValue) {
  if (FPostPopupValueOnTab == AValue) return;
  FPostPopupValueOnTab = AValue;
  Changed();
}

// Gives the position in the whole collection, hidden buttons included; the first visible bkDown
// button wins, and -1 means there is none.
int TmzCustomPopupEditProperties::DropDownButtonIndex() const {
  for (int i = 0; i < Buttons().Count(); ++i)
    if (Buttons().Items(i).Visible() && Buttons().Items(i).Kind() == bkDown) return i;
  return -1;
}

void TmzCustomPopupEditProperties::Assign(const TPersistent& ASource) {
  UpdateLocked(*this, [&] {
    TmzButtonEditProperties::Assign(ASource);
    // A source that is only a button edit has none of these three settings, so they keep their
    // values.
    if (const auto* source = dynamic_cast<const TmzCustomPopupEditProperties*>(&ASource)) {
      SetImmediateDropDown(source->FImmediateDropDown);
      SetPopupAlignment(source->FPopupAlignment);
      SetPostPopupValueOnTab(source->FPostPopupValueOnTab);
    }
  });
}

void TmzPopupEditProperties::SetPopupControl(TControl* AValue) {
  if (FPopupControl == AValue) return;
  // The old control must be dropped from the notifications before the pointer is overwritten;
  // afterwards it could no longer be named.
  FreeNotificator().RemoveSender(FPopupControl);
  FPopupControl = AValue;
  FreeNotificator().AddSender(FPopupControl);
  Changed();
}

void TmzPopupEditProperties::ComponentFreed(TComponent* AComponent) {
  // The control is held by plain pointer, so it has to be cleared when the control is freed, or
  // the next drop-down would use a dead object.
  if (AComponent == FPopupControl) FPopupControl = nullptr;
}

void TmzPopupEditProperties::Assign(const TPersistent& ASource) {
  UpdateLocked(*this, [&] {
    TmzCustomPopupEditProperties::Assign(ASource);
    if (const auto* source = dynamic_cast<const TmzPopupEditProperties*>(&ASource))
      SetPopupControl(source->FPopupControl);
  });
}

TmzCustomEdit* TmzPopupEditProperties::CreateEdit(TComponent* AOwner, bool AInplace) const {
  return CreateEditOf<TmzPopupEdit>(AOwner, AInplace);
}

// --- Editor ----------------------------------------------------------------------------------------

void TmzCustomPopupEdit::AfterConstruction() {
  TmzTextEdit::AfterConstruction();
  // FPopupWindow is set only here, and MouseDown and ColorPopupFrame use it without a check, so
  // neither may run before this point.
  FPopupWindow = CreatePopupWindow();
  FPopupWindow->SetOwnerControl(this);
  FPopupWindow->OnClosed = [this](TObject*, TPopupCloseReason AReason) { WindowClosed(AReason); };
}

std::unique_ptr<TmzCustomEditProperties> TmzCustomPopupEdit::CreateProperties() {
  return MakeObject<TmzPopupEditProperties>(this);
}

bool TmzCustomPopupEdit::IsPropertiesAccepted(const TmzCustomEditProperties& AProperties) const {
  return dynamic_cast<const TmzCustomPopupEditProperties*>(&AProperties) != nullptr;
}

TPopupWindow* TmzCustomPopupEdit::CreatePopupWindow() { return TComponent::Create<TPopupWindow>(this); }

bool TmzCustomPopupEdit::CanDropDown() const { return Enabled() && !IsDestroying(); }

// Default size: as wide as the editor and 100 high. Derived editors replace it to fit their
// content.
TSize TmzCustomPopupEdit::CalculatePopupSize() { return {Width(), 100}; }

int TmzCustomPopupEdit::ColorPopupFrame() {
  const auto& info = static_cast<const TmzCustomEditViewInfo&>(ViewInfo());
  FPopupWindow->SetColor(info.PopupBorderStyle == epbsSingle ? clWindowFrame : clBtnShadow);
  // The room both opposite borders take together: a border width of 1 gives 2.
  return 2 * FPopupWindow->BorderWidth();
}

void TmzCustomPopupEdit::SetDroppedDown(bool AValue) {
  if (AValue)
    DropDown();
  else
    CloseUp(false);
}

void TmzCustomPopupEdit::DropDown() {
  // Opening twice does nothing, which also keeps InitPopup from running on a window already shown.
  if (DroppedDown() || !CanDropDown()) return;
  const TDestructionGuard guard(this);
  InitPopup();
  if (!guard.Alive()) return;
  // The size is asked for after InitPopup, so it can depend on content prepared there.
  const TSize size = CalculatePopupSize();
  // The window is placed against the editor's rectangle in screen coordinates.
  const TPoint origin = ClientToScreen({0, 0});
  FPopupWindow->Popup({origin.X, origin.Y, origin.X + Width(), origin.Y + Height()}, size,
                      ActiveProperties().PopupAlignment() == taRightJustify);
  PopupOpened();
}

void TmzCustomPopupEdit::CloseUp(bool AAccept) {
  if (!DroppedDown()) return;
  // Must be set before ClosePopup, because WindowClosed reads it to decide whether the value is
  // taken over.
  FAcceptOnClose = AAccept;
  FPopupWindow->ClosePopup(pcrCode);
}

void TmzCustomPopupEdit::WindowClosed(TPopupCloseReason AReason) {
  // Only a close by code can accept; the exchange resets the flag so that it cannot leak into the
  // next close.
  const bool accept = AReason == pcrCode && std::exchange(FAcceptOnClose, false);
  TmzEditCloseUpReason reason = AReason == pcrEscape         ? crCancel
                                : AReason == pcrClickOutside ? crClose
                                                             : FCloseReason;
  // No key handler named a reason, as with SetDroppedDown(false): the result is then crClose, or
  // crEnter if the value was accepted.
  if (reason == crUnknown) reason = accept ? crEnter : crClose;
  // Cleared before any handler runs, so a popup reopened and closed from there does not inherit
  // this reason.
  FCloseReason = crUnknown;
  const TDestructionGuard guard(this);
  if (accept) ApplyPopupValue();
  if (guard.Alive()) PopupClosed(reason);
}

void TmzCustomPopupEdit::PopupClosed(TmzEditCloseUpReason AReason) {
  const TDestructionGuard guard(this);
  CallEvent(Properties().OnClosePopup, this, int(AReason));
  // The event fires on the editor's own properties first, then on those of the repository item,
  // unless the first handler destroyed the editor.
  if (guard.Alive() && RepositoryItem())
    CallEvent(RepositoryItem()->Properties()->OnClosePopup, this, int(AReason));
}

void TmzCustomPopupEdit::ApplyPopupValue() {
  TVariant value;
  // Without a value from the popup the edit value stays untouched, even on an accepted close.
  if (!GetPopupValue(value)) return;
  const TDestructionGuard guard(this);
  ChangeEventsLocked([&] {
    // The value goes in as a user change, and is posted at once only if ImmediatePost is set and
    // the binding was really modified.
    AsUserChange([&] { InternalSetEditValue(value); });
    if (guard.Alive() && ActiveProperties().ImmediatePost() && DataBinding().Modified()) PostEditValue(false);
  });
  if (guard.Alive() && HasFocus() && ActiveProperties().AutoSelect()) SelectAllText();
}

bool TmzCustomPopupEdit::FinishEditing() {
  // An open popup is closed without taking its value before the inherited code finishes the edit.
  CloseUp(false);
  return TmzTextEdit::FinishEditing();
}

void TmzCustomPopupEdit::KeyDown(std::uint16_t& AKey, TShiftState AShift) {
  const TDestructionGuard guard(this);
  DropDownKeyDown(AKey, AShift);
  // A key set to 0 was consumed by the drop-down and must not reach the text editor.
  if (guard.Alive() && AKey != 0) TmzTextEdit::KeyDown(AKey, AShift);
}

void TmzCustomPopupEdit::DropDownKeyDown(std::uint16_t& AKey, TShiftState AShift) {
  const bool alt = AShift.Contains(ssAlt);
  // Alt+Down, Alt+Up and plain F4 toggle the popup. Alt+F4 and Ctrl+F4 are left alone. Closing
  // this way accepts the value, unlike a click on the button.
  if (((AKey == VK_DOWN || AKey == VK_UP) && alt) || (AKey == VK_F4 && !alt && !AShift.Contains(ssCtrl))) {
    AKey = 0;
    if (DroppedDown()) {
      FCloseReason = crEnter;
      CloseUp(true);
    } else {
      DropDown();
    }
    return;
  }
  if (DroppedDown()) {
    switch (AKey) {
      case VK_RETURN:
        AKey = 0;
        FCloseReason = crEnter;
        CloseUp(true);
        return;
      case VK_ESCAPE:  // the window's own watcher normally takes it first
        AKey = 0;
        FCloseReason = crCancel;
        CloseUp(false);
        return;
      case VK_TAB:
        FCloseReason = crTab;
        // PostPopupValueOnTab decides only whether the value is accepted; the reason is crTab
        // either way.
        CloseUp(ActiveProperties().PostPopupValueOnTab());
        return;  // Tab goes on to move the focus
      case VK_PRIOR:
      case VK_NEXT:
      case VK_END:
      case VK_HOME:
      case VK_UP:
      case VK_DOWN:  // left and right stay with the text
        PopupKeyDown(AKey, AShift);
        // The list keys belong to the popup while it is open, so the text editor never sees them,
        // whatever PopupKeyDown did.
        AKey = 0;
        return;
      default:
        break;
    }
  }
}

void TmzCustomPopupEdit::HandleKeyPress(char16_t& AKey) {
  // Enter and Escape of a drop-down were handled as keys.
  const TDestructionGuard guard(this);
  TmzTextEdit::HandleKeyPress(AKey);
  // Codes below 32 are control characters such as Backspace, or 0 for a consumed key; they do not
  // open the popup.
  if (!guard.Alive() || AKey < 32) return;
  // The character is already handled by the text editor when the window opens.
  if (ActiveProperties().ImmediateDropDown() && !DroppedDown() && HasFocus()) DropDown();
}

bool TmzCustomPopupEdit::IsDropDownButtonAt(int AX, int AY) const {
  const int button = EditViewInfo().ButtonAt({AX, AY});
  const int dropDown = ActiveProperties().DropDownButtonIndex();
  if (button < 0 || dropDown < 0) return false;
  // ButtonAt counts visible buttons.
  int visible = -1;
  // Converts the collection index to a count of visible buttons. With a hidden button, a visible
  // one and then the drop-down button, dropDown is 2 while visible ends at 1, the number ButtonAt
  // reports.
  for (int i = 0; i <= dropDown; ++i)
    if (ActiveProperties().Buttons().Items(i).Visible()) ++visible;
  return visible == button;
}

void TmzCustomPopupEdit::MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  const TDestructionGuard guard(this);
  // The press that closed the window (it lay outside it) must not open it again.
  const bool closedByThisPress = FPopupWindow->ClosedByCurrentClick();
  TmzTextEdit::MouseDown(AButton, AShift, AX, AY);
  if (!guard.Alive() || AButton != mbLeft || !IsDropDownButtonAt(AX, AY)) return;
  // Focus comes before opening, since DoExit closes the popup; taking focus can run handlers,
  // hence the second guard check.
  if (!HasFocus() && CanFocus()) SetFocus();
  if (!guard.Alive() || closedByThisPress) return;
  SetDroppedDown(!DroppedDown());
}

void TmzCustomPopupEdit::DoButtonClick(int AButtonIndex) {
  // The drop-down button works on the press.
  if (AButtonIndex == ActiveProperties().DropDownButtonIndex()) return;
  TmzTextEdit::DoButtonClick(AButtonIndex);
}

void TmzCustomPopupEdit::DoExit() {
  const TDestructionGuard guard(this);
  // Leaving the editor discards the popup's choice; a Tab that should accept it has already closed
  // the window in DropDownKeyDown.
  CloseUp(false);
  if (guard.Alive()) TmzTextEdit::DoExit();
}

void TmzCustomPopupEdit::VisibleChanged() {
  TmzTextEdit::VisibleChanged();
  // The popup is a window of its own, so it is closed explicitly when the editor is hidden.
  if (!Visible()) CloseUp(false);
}

// --- Popup edit ------------------------------------------------------------------------------------

std::unique_ptr<TmzCustomEditProperties> TmzPopupEdit::CreateProperties() {
  return MakeObject<TmzPopupEditProperties>(this);
}

bool TmzPopupEdit::IsPropertiesAccepted(const TmzCustomEditProperties& AProperties) const {
  return dynamic_cast<const TmzPopupEditProperties*>(&AProperties) != nullptr;
}

bool TmzPopupEdit::CanDropDown() const {
  // InitPopup and CalculatePopupSize use the control without a null check and rely on this
  // condition.
  return TmzCustomPopupEdit::CanDropDown() && ActiveProperties().PopupControl() != nullptr;
}

void TmzPopupEdit::InitPopup() {
  TControl* control = ActiveProperties().PopupControl();
  // The control is borrowed: it moves into the popup window's top left corner for as long as the
  // popup is open.
  control->SetParent(&PopupWindow());
  control->SetLeft(0);
  control->SetTop(0);
  control->SetVisible(true);
}

TSize TmzPopupEdit::CalculatePopupSize() {
  const TControl* control = ActiveProperties().PopupControl();
  return {control->Width(), control->Height()};
}

void TmzPopupEdit::PopupClosed(TmzEditCloseUpReason AReason) {
  // Takes the control out of the window before the close events fire, so handlers find it without
  // a parent. It may have been freed while the popup was open, hence the check.
  if (TControl* control = ActiveProperties().PopupControl()) control->SetParent(nullptr);
  TmzCustomPopupEdit::PopupClosed(AReason);
}
