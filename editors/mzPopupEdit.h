#pragma once
// Editors with a drop-down window: a text editor whose drop-down button (an edit button of kind
// bkDown) opens a TPopupWindow under (or over) the editor. The editor keeps the keyboard focus while
// the window is open and forwards the navigation keys to what the window hosts.
//
// Flow: DropDown asks the descendant to fill the window (InitPopup) and for its size
// (CalculatePopupSize), then shows it. CloseUp(true) (Enter, Alt+Down, F4, a click on a choice)
// takes the window's choice as a change of the user (ApplyPopupValue) and posts it at once with
// ImmediatePost; CloseUp(false), Escape, a click outside the window or leaving the editor close it
// without change. Either way the properties' OnClosePopup hears the reason.
//
// Keys while dropped down: Enter chooses, Escape cancels, Tab chooses only with PostPopupValueOnTab
// and then moves on, the arrows and page keys go to PopupKeyDown. Alt+Down, Alt+Up and F4 open and
// close at any time. Typing opens the window when ImmediateDropDown is on.
#include <memory>

#include "editors/mzMaskEdit.h"
#include "platform/base/Alignment.h"
#include "platform/ui/PopupWindow.h"

// The text editor with buttons; its buttons do what their OnButtonClick says.
class TmzButtonEditProperties : public TmzMaskEditProperties {
public:
  using TmzMaskEditProperties::TmzMaskEditProperties;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};

// Why a drop-down closed (the reason OnClosePopup gets).
enum TmzEditCloseUpReason { crUnknown, crTab, crClose, crCancel, crEnter };

class TmzCustomPopupEditProperties : public TmzButtonEditProperties {
public:
  // Starts with one button, the drop-down button.
  explicit TmzCustomPopupEditProperties(TPersistent* AOwner);

  // Typing opens the drop-down; true by default.
  bool ImmediateDropDown() const { return FImmediateDropDown; }
  void SetImmediateDropDown(bool AValue);
  // taRightJustify aligns the window's right edge with the editor's; left by default.
  TAlignment PopupAlignment() const { return FPopupAlignment; }
  void SetPopupAlignment(TAlignment AValue);
  // Tab takes the drop-down's choice before moving on; false by default.
  bool PostPopupValueOnTab() const { return FPostPopupValueOnTab; }
  void SetPostPopupValueOnTab(bool AValue);
  // The first visible button of kind bkDown, or -1.
  int DropDownButtonIndex() const;

  void Assign(const TPersistent& ASource) override;

private:
  bool FImmediateDropDown = true;
  TAlignment FPopupAlignment = taLeftJustify;
  bool FPostPopupValueOnTab = false;
};

class TmzCustomPopupEdit : public TmzTextEdit {
public:
  using TmzTextEdit::TmzTextEdit;
  void AfterConstruction() override;

  TmzCustomPopupEditProperties& ActiveProperties() const {
    return static_cast<TmzCustomPopupEditProperties&>(TmzCustomEdit::ActiveProperties());
  }
  bool DroppedDown() const { return FPopupWindow && FPopupWindow->IsPopupShown(); }
  void SetDroppedDown(bool AValue);
  void DropDown();
  // AAccept: the window's choice becomes the value.
  void CloseUp(bool AAccept);
  // The drop-down window (a component owned by the editor).
  TPopupWindow& PopupWindow() const { return *FPopupWindow; }
  bool FinishEditing() override;

protected:
  std::unique_ptr<TmzCustomEditProperties> CreateProperties() override;
  bool IsPropertiesAccepted(const TmzCustomEditProperties& AProperties) const override;
  // The class hook for the drop-down window, made once (owned by the editor).
  virtual TPopupWindow* CreatePopupWindow();
  // Whether the drop-down may open now (enabled, and a descendant with something to show).
  virtual bool CanDropDown() const;
  // An open drop-down takes Enter (choose) and Escape (close) before the form's buttons.
  bool WantsEnterAndEscape() const override { return DroppedDown() || TmzTextEdit::WantsEnterAndEscape(); }
  // Fills the window and selects what matches the value, before it is shown.
  virtual void InitPopup() {}
  // The size the window is shown with; the editor's width and 100 pixels here.
  virtual TSize CalculatePopupSize();
  // Colours the window's frame (its border width) by the editor's popup border style; the frame's
  // width and height together (twice the border width), for the size.
  int ColorPopupFrame();
  // The window is on the screen with its size (what it hosts is laid out).
  virtual void PopupOpened() {}
  // A navigation key while dropped down (arrows, page keys, Home, End).
  virtual void PopupKeyDown(std::uint16_t& /*AKey*/, TShiftState /*AShift*/) {}
  // The window's choice as the new value; false when it has none.
  virtual bool GetPopupValue(TVariant& /*AValue*/) { return false; }
  // Takes the window's choice as a change of the user; posts it with ImmediatePost.
  void ApplyPopupValue();
  virtual void PopupClosed(TmzEditCloseUpReason AReason);

  // The drop-down's keys come first, before the host (a grid) hears of them.
  void KeyDown(std::uint16_t& AKey, TShiftState AShift) override;
  void HandleKeyPress(char16_t& AKey) override;
  void MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;
  void DoButtonClick(int AButtonIndex) override;
  void DoExit() override;
  // A hidden editor (a host ending an edit) takes its drop-down with it.
  void VisibleChanged() override;

private:
  // Handles a key of the drop-down (AKey 0 afterwards); Tab closes it and goes on.
  void DropDownKeyDown(std::uint16_t& AKey, TShiftState AShift);
  void WindowClosed(TPopupCloseReason AReason);
  bool IsDropDownButtonAt(int AX, int AY) const;

  TPopupWindow* FPopupWindow = nullptr;  // a component owned by the editor
  TmzEditCloseUpReason FCloseReason = crUnknown;
  bool FAcceptOnClose = false;
};

// The popup edit shows a control of the user's in its window.
class TmzPopupEditProperties : public TmzCustomPopupEditProperties {
public:
  using TmzCustomPopupEditProperties::TmzCustomPopupEditProperties;
  // The control shown in the window (not owned; it is moved into the window while dropped down).
  TControl* PopupControl() const { return FPopupControl; }
  void SetPopupControl(TControl* AValue);
  void Assign(const TPersistent& ASource) override;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
  TmzCustomEdit* CreateEdit(TComponent* AOwner, bool AInplace) const override;

protected:
  void ComponentFreed(TComponent* AComponent) override;

private:
  TControl* FPopupControl = nullptr;
};

class TmzPopupEdit : public TmzCustomPopupEdit {
public:
  using TmzCustomPopupEdit::TmzCustomPopupEdit;
  TmzPopupEditProperties& ActiveProperties() const {
    return static_cast<TmzPopupEditProperties&>(TmzCustomEdit::ActiveProperties());
  }

protected:
  std::unique_ptr<TmzCustomEditProperties> CreateProperties() override;
  bool IsPropertiesAccepted(const TmzCustomEditProperties& AProperties) const override;
  bool CanDropDown() const override;
  void InitPopup() override;
  TSize CalculatePopupSize() override;
  void PopupClosed(TmzEditCloseUpReason AReason) override;
};

// Made by the properties' CreateEdit: hidden when in place.
template <class T>
TmzCustomEdit* CreateEditOf(TComponent* AOwner, bool AInplace) {
  auto* edit = TComponent::Create<T>(AOwner, AInplace);
  if (AInplace) edit->SetVisible(false);
  return edit;
}
