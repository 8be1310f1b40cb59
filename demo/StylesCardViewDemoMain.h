#pragma once
// The demo's main window: the description banner on top, the status bar at the bottom (it shows the
// hint of whatever is under the pointer), the main menu (File > Exit, Options, About this demo) and
// the grid between them: four tabs on top, each a card view of the data module's persons. The views
// name their data source by name ("StylesCardViewDemoMainDM.dsPersons"), so they are bound when the
// data module has been created. Closing the window ends the program.
//
// With the platform's trace on (MZ_TRACE), the window also writes what scripts driving the demo wait
// for: "demo tab CAPTION cardwidth W" when a tab is selected (W: the card width of its view), "demo focus VIEW
// record N row FIELD" when a view's focused record or row changes (FIELD "-" without a focused row), "demo top
// VIEW N" when a view scrolls to a new first record, and after each layout of the focused view "demo layout VIEW
// cardwidth W" followed by the screen rectangles (L T R B, right and bottom exclusive) of the tabs
// ("tab0".."tab3"), its first cards ("cardN", N the record index) and its first separators ("sep0", "sep1").
#include <string>

#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StatusBar.h"

class TmzCustomGrid;
class TmzCustomGridView;
class TmzGrid;
class TmzGridLevel;
class TmzGridDBCardView;
class TmzGridDBCardViewRow;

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
  TmzGrid* mzGrid;
  TmzGridLevel* lvMolvane;
  TmzGridLevel* lvSlate;
  TmzGridLevel* lvHighContrast;
  TmzGridLevel* lvUserDefined;
  TmzGridDBCardView* cvMolvane;
  TmzGridDBCardView* cvSlate;
  TmzGridDBCardView* cvHighContrast;
  TmzGridDBCardView* cvUserDefined;

  void FormCreate(TObject* Sender);
  void miExitClick(TObject* Sender);
  void miAboutClick(TObject* Sender);
  void mzGridActiveTabChanged(TObject* Sender, TmzGridLevel* ALevel);
  void mzGridLayoutChanged(TObject* Sender, TmzCustomGridView* AGridView);

private:
  // A card view over the persons with its eleven rows, each named after the view and its field
  // except the caption row, which is named ACaptionRowName.
  TmzGridDBCardView* CreatePersonsView(const std::string& AName, const std::string& ACaptionRowName,
                                       bool ANickNameBeforeBiography);
  TmzGridDBCardViewRow* CreateRow(TmzGridDBCardView* AView, const std::string& AName,
                                  const std::string& AFieldName);
  TmzGridLevel* CreateLevel(const std::string& AName, const std::string& ACaption, TmzGridDBCardView* AView);
  // Static: the views still report focus moves while the form's components are freed, after the
  // form's own part is gone.
  static void TraceFocus(TmzGridDBCardView* AView);
  void TraceLayout(TmzCustomGridView* AView);
};

// The main window once created; null before and after.
extern TStylesCardViewDemoMainForm* StylesCardViewDemoMainForm;
