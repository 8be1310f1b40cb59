#pragma once
// Forms: top-level windows. A form is a root: it registers under its name (so references by name can
// point into it), builds its controls in its constructor while loading, and is finished by
// AfterConstruction (Application->CreateForm or TComponent::Create): loading ends, references are
// bound, OnCreate runs. It starts hidden; Show places it on the screen (Position) the first time.
// Close asks OnCloseQuery, lets OnClose choose the action, and hides it, frees it later, or, for the
// application's main form, terminates the application.
#include <string>

#include "platform/ui/Control.h"

class TMainMenu;

enum TPosition {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;

using TCloseEvent = TEvent<TCloseAction&>;
using TCloseQueryEvent = TEvent<bool&>;

class TCustomForm : public TWinControl {
public:
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;
  void AfterConstruction() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& AValue);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition AValue) { FPosition = AValue; }
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle AValue);
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle AValue);
  // The menu shown as the form's menu bar (not owned), or null.
  TMainMenu* Menu() const { return FMenu; }
  void SetMenu(TMainMenu* AValue);

  // The client area lies below the menu bar.
  TRect ClientRect() const override;
  // Showing a shown form brings it to the front.
  void SetVisible(bool AValue) override;
  void Close();
  // Shows the form modally and returns its ModalResult once set (or mrCancel when closed).
  TModalResult ShowModal();
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult AValue);
  bool Modal() const { return FModalLoop != nullptr; }
  // Frees the form once the events waiting now have been handled.
  void Release();
  // Moves the focus to the next (or previous) control that takes the focus by Tab; false when there
  // is none besides the focused one.
  bool SelectNext(bool AForward);
  // A key the focused control did not want (see TDialogCode): Tab (without Ctrl or Alt) and the
  // arrows move the focus; Enter presses the focused push button or else the default button, Escape
  // the cancel button. True when handled; the control then does not hear of the key.
  virtual bool DialogKey(std::uint16_t AKey, TShiftState AShift);

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

protected:
  void Notification(TComponent* AComponent, TOperation AOperation) override;
  void BoundsChanged() override;
  virtual void DoCreate();
  virtual void DoClose(TCloseAction& AAction);
  virtual bool CloseQuery();
  virtual void DoShow();
  virtual void DoHide();

private:
  void ApplyWindowFlags();
  void PlaceOnScreen();
  int MenuBarHeight() const;
  void LayoutFrame();

  std::string FCaption;
  TPosition FPosition = poDesigned;
  TFormBorderStyle FBorderStyle = bsSizeable;
  TFormStyle FFormStyle = fsNormal;
  TMainMenu* FMenu = nullptr;
  TModalResult FModalResult = mrNone;
  void* FModalLoop = nullptr;
  bool FPlaced = false;
};

class TForm : public TCustomForm {
public:
  using TCustomForm::TCustomForm;
};
