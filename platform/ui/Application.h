#pragma once
// The application object. StartPlatform creates it (the global Application) and StopPlatform frees
// it with every form and data module it owns. The program creates its forms through CreateForm (the
// first form becomes the main form), then Run shows the main form and runs the message loop until
// Terminate; closing the main form terminates.
//
// Errors: an exception that escapes an event handler never unwinds through the toolkit. It reaches
// HandleException, which calls OnException when set and otherwise shows the default error display
// (a message box with the error's text); the loop then goes on.
//
// Hints: the control under the pointer or the highlighted menu item sets Hint; OnHint hears of it,
// or when there is no handler the status bar with AutoHint on the active (or main) form shows it.
#include <exception>
#include <string>
#include <utility>

#include "platform/base/Component.h"

class TCustomForm;
class TControl;
struct TMessageBoxRequest;

using TExceptionEvent = TEvent<const std::exception&>;
// AAnswer starts as mrNone (0); a handler that sets a modal result answers the message box itself.
using TMessageBoxEvent = TEvent<const TMessageBoxRequest& /*ARequest*/, int& /*AAnswer*/>;

class TApplication : public TComponent {
public:
  TApplication();
  ~TApplication() override;

  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& AValue);

  // The first form created through CreateForm; null once it is freed.
  TCustomForm* MainForm() const { return FMainForm; }

  // Creates T(this, AArgs...) owned by the application and finishes it (loading ends, references
  // by name are bound, OnCreate runs). A failure while finishing goes to HandleException and the
  // instance stays; a failure in the constructor propagates.
  template <class T, class... TArgs>
  T* CreateForm(TArgs&&... AArgs) {
    T* instance = new T(this, std::forward<TArgs>(AArgs)...);
    FinishCreation(instance);
    return instance;
  }

  // Shows the main form and runs the message loop until Terminate. Returns at once when already
  // terminated.
  void Run();
  void Terminate();
  bool Terminated() const { return FTerminated; }
  // Handles the events that are waiting, then returns.
  void ProcessMessages();

  // Call inside a catch block: passes the current exception to OnException or ShowException.
  void HandleException(TObject* ASender);
  // The default error display: a modal message box with the error's text and the title as caption.
  void ShowException(const std::exception& AError);
  TExceptionEvent OnException;
  // Every MessageBox request (platform/ui/MessageBox.h), before the modal box is shown.
  TMessageBoxEvent OnMessageBox;

  // Full path of the running executable. Tests may set another one.
  std::string ExeName() const;
  void SetExeName(const std::string& AValue) { FExeName = AValue; }

  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& AValue);
  TNotifyEvent OnHint;
  // The control under the pointer changed (platform code calls it); the hint follows it.
  void SetHintControl(TControl* AControl);
  // A menu item was highlighted (or the menu closed: empty hint).
  void SetMenuHint(const std::string& AHint);

protected:
  void Notification(TComponent* AComponent, TOperation AOperation) override;

private:
  void FinishCreation(TComponent* AInstance);

  std::string FTitle;
  std::string FExeName;
  std::string FHint;
  TCustomForm* FMainForm = nullptr;
  TControl* FHintControl = nullptr;
  bool FTerminated = false;
  bool FRunning = false;
};

// The application object; null before StartPlatform and after StopPlatform.
extern TApplication* Application;
