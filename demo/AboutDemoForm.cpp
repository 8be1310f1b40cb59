/*
 * Builds the about window in code and keeps the one instance in formAboutDemo. OpenAboutBox loads
 * the text before it creates the form, so a failed load leaves the pointer null. The constructor
 * then places the form beside the main window, and the destructor clears the pointer so that a
 * later call builds a new box.
 */
#include "demo/AboutDemoForm.h"

#include "platform/base/StringList.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"

TformAboutDemo* formAboutDemo = nullptr;

TformAboutDemo::TformAboutDemo(TComponent* AOwner, const std::string& ADescription) : TForm(AOwner) {
  SetName("formAboutDemo");
  SetCaption("About this demo");
  SetBorderStyle(bsSizeToolWin);
  SetBorderWidth(8);
  SetColor(clWindow);
  Font().SetName("Tahoma");
  Font().SetHeight(-11);
  SetFormStyle(fsStayOnTop);
  SetBounds(0, 0, 284, 447);

  redDescription = TComponent::Create<TTextView>(this);
  redDescription->SetName("redDescription");
  redDescription->SetParent(this);
  redDescription->SetAlign(alClient);
  redDescription->SetBorderStyle(bsNone);
  redDescription->SetScrollBars(ssVertical);

  PlaceBesideMainWindow();
  redDescription->SetText(ADescription);
}

TformAboutDemo::~TformAboutDemo() {
  if (formAboutDemo == this) formAboutDemo = nullptr;
}

void TformAboutDemo::PlaceBesideMainWindow() {
  TCustomForm* main = Application ? Application->MainForm() : nullptr;
  if (!main || main == this) return;
  SetBounds(main->BoundsRect().Right, main->Top(), Width(), main->Height());
  // The monitor is looked up from the box's new corner, so the box has to be moved first.
  const TRect workArea = Screen->MonitorFromPoint({Left(), Top()}).WorkareaRect;
  // With a main window at 900, 824 wide, the box spans 1724 to 2008. A work area ending at 1920
  // gives d = 88: the box moves to 1636 and the main window to 812, so they still touch.
  const int d = BoundsRect().Right - workArea.Right;
  if (d > 0) {
    SetLeft(Left() - d);
    if (d < main->Left())
      main->SetLeft(main->Left() - d);
    else
      main->SetLeft(0);
  }
}

std::string AboutFileName() {
  const std::string exe = Application->ExeName();
  const auto slash = exe.find_last_of('/');
  // The slash stays in the folder part; a name without one gives plain "About.txt", relative to
  // the current directory.
  return (slash == std::string::npos ? std::string() : exe.substr(0, slash + 1)) + "About.txt";
}

void OpenAboutBox() {
  if (!formAboutDemo) {
    TStringList description;  // freed on every path, the failing one included
    description.LoadFromFile(AboutFileName());
    formAboutDemo = TComponent::Create<TformAboutDemo>(Application, description.Text());
  }
  formAboutDemo->Show();
}
