#pragma once
// The demo's main window: the description banner on top, the status bar at the bottom (it shows the
// hint of whatever is under the pointer) and the main menu (File > Exit, Options, About this demo).
// Closing it ends the program.
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StatusBar.h"

class TStylesCardViewDemoMainForm : public TForm {
public:
  explicit TStylesCardViewDemoMainForm(TComponent* AOwner);
  ~TStylesCardViewDemoMainForm() override;

  // Components, owned by the form.
  TLabel* lbDescrip;
  TStatusBar* sbMain;
  TMainMenu* mmMain;
  TMenuItem* miFile;
  TMenuItem* miExit;
  TMenuItem* miOptions;
  TMenuItem* miLookFeel;
  TMenuItem* miAbout;

  void FormCreate(TObject* Sender);
  void miExitClick(TObject* Sender);
  void miAboutClick(TObject* Sender);
};

// The main window once created; null before and after.
extern TStylesCardViewDemoMainForm* StylesCardViewDemoMainForm;
