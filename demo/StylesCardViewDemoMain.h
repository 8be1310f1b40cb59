#pragma once
// The demo's main window: the description banner on top, the status bar at the bottom (it shows the
// hint of whatever is under the pointer), the main menu (File > Exit, Options > Look&Feel, About this
// demo), the side panel on the left and the grid beside it: four tabs on top, each a card view of the
// data module's persons under one of its style sheets. The views name their data source, style sheets
// and repository items by name ("StylesCardViewDemoMainDM.dsPersons", ...), so they are bound when the
// data module has been created.
//
// The side panel edits the options of the grid's focused view: card width, card border width and
// cell auto height; selecting a tab copies that view's options into it (ShowViewOptions), and the
// style sheet button is enabled only on the "User Defined" tab. The Look&Feel menu sets the
// application-wide kind and native style through the window's look-and-feel controller.
//
// Closing the window (File > Exit, Alt+X, the window's close button) first posts what is being
// edited: an open in-place editor's value and a modified record. When that fails the error is shown,
// the edit stays as it is and the window stays open; otherwise closing it ends the program.
//
// With the platform's trace on (MZ_TRACE), the window also writes what scripts driving the demo wait
// for: "demo tab CAPTION cardwidth W" when a tab is selected (W: the card width of its view), "demo focus VIEW
// record N row FIELD" when a view's focused record or row changes (FIELD "-" without a focused row), "demo top
// VIEW N" when a view scrolls to a new first record, and after each layout of the focused view "demo layout VIEW
// cardwidth W" followed by the screen rectangles (L T R B, right and bottom exclusive) of the tabs
// ("tab0".."tab3"), its first cards ("cardN", N the record index), the value cells of the first card's
// first name, gender, date of birth and country rows ("firstnameN", "genderN", "dateofbirthN", "countryN") and
// their filter buttons ("firstnamefilterN" and so on), its first separators ("sep0", "sep1") and the side panel's
// controls ("cardwidthedit", "borderwidthedit", "autoheight", "editbutton"), "filtered N" (the records the filter
// lets through), "filteractive 0|1" and, while the filter box is shown, its bounds and text ("filterbox",
// "filtertext") and its shown buttons ("filterclose", "filteractivate", "filtercustomize", "filterdropdown"), and
// last "cards N filter TEXT" (the records that pass the view's filter and its caption text). "demo options
// cardwidth W borderwidth B autoheight 0|1" follows every change of the side panel's values and "demo lookandfeel
// KIND native 0|1" every change of the menu's. The style sheet editor, once shown, writes "demo editor" followed
// by the rectangles of its list entries (by their texts), "..." buttons, check boxes, OK and Cancel (by component
// name) and "pnlPreviewClient" (DemoEditorTrace.h); "demo stylesheet confirmed|cancelled" follows its closing.
#include <string>

#include "core/mzButton.h"
#include "demo/DemoEditorTrace.h"
#include "platform/ui/Form.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Panel.h"
#include "platform/ui/StatusBar.h"

class TmzCustomGrid;
class TmzCustomGridTableView;
class TmzCustomGridView;
class TmzGrid;
class TmzGridLevel;
class TmzGridCardView;
class TmzGridDBCardView;
class TmzGridDBCardViewRow;
class TmzCheckBox;
class TmzLookAndFeelController;
class TmzSpinEdit;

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
  TPanel* pnlLeft;
  TGroupBox* GroupBox1;
  TLabel* Label1;
  TLabel* Label2;
  TmzSpinEdit* spedCardWidth;
  TmzSpinEdit* spedCardBorderWidth;
  TmzCheckBox* cbCellAutoHeight;
  TPanel* Panel2;
  TmzButton* btnEdit;
  // Null once the data module has gone (see Notification).
  TmzLookAndFeelController* LookAndFeelController;
  TMenuItem* KInd1;
  TMenuItem* Flat1;
  TMenuItem* Standard1;
  TMenuItem* UltraFlat1;
  TMenuItem* miOffice11;
  TMenuItem* NativeStyle1;

  void FormCreate(TObject* Sender);
  // Posts an open in-place edit and a modified record first; CanClose false when that fails.
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void miExitClick(TObject* Sender);
  void miAboutClick(TObject* Sender);
  void mzGridActiveTabChanged(TObject* Sender, TmzGridLevel* ALevel);
  void mzGridLayoutChanged(TObject* Sender, TmzCustomGridView* AGridView);
  void spedCardWidthPropertiesChange(TObject* Sender);
  void mzSpinEdit2PropertiesChange(TObject* Sender);
  void cbSellAutoHeightPropertiesChange(TObject* Sender);
  // Lets only the digits and Backspace through (Key 0 discards the character).
  void spedCardWidthKeyPress(TObject* Sender, char16_t& Key);
  void btnEditClick(TObject* Sender);
  void miLookAndFeelKindClick(TObject* Sender);
  void miNativeStyleClick(TObject* Sender);

protected:
  // The data module going away (its persons source first) takes the look-and-feel controller with
  // it (null afterwards).
  void Notification(TComponent* AComponent, TOperation AOperation) override;

private:
  void CreateSidePanel();
  // After a failed post on closing: brings the focused card into view and gives its open editor
  // the focus.
  void ShowEditInView(TmzCustomGridTableView* AView);
  void CreateLookAndFeelMenu();
  // Copies AView's card options into the side panel: auto height, border width (and back into the
  // view, as the spin edit holds it), card width. The side panel's change handlers do not write
  // these values into the focused view meanwhile: during a tab change that is still the view of the
  // tab being left, which keeps its own options.
  void ShowViewOptions(TmzCustomGridView* AView);
  // The grid's focused view as a card view (every view of this window is one), or null; null also
  // while ShowViewOptions runs.
  TmzGridCardView* OptionsTarget() const;
  // The key filter keeps all but digits out of the spin edits; text that reaches them otherwise
  // (pasted) and holds anything else is taken back: AEdit's text returns to AAccepted, the last
  // text of digits only, and the answer is true. Otherwise the text becomes AAccepted.
  bool UndoForeignText(TmzSpinEdit* AEdit, std::u16string& AAccepted);
  void TraceOptions() const;
  void TraceLookAndFeel() const;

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

  int FShowingViewOptions = 0;
  // The data module's persons source while it exists (not owned).
  TComponent* FPersons = nullptr;
  std::u16string FCardWidthText = u"300";
  std::u16string FBorderWidthText = u"2";
  // Where the style sheet editor's parts are, while tracing (owned by the form).
  TStyleSheetEditorTrace* FEditorTrace = nullptr;
};

// The main window once created; null before and after.
extern TStylesCardViewDemoMainForm* StylesCardViewDemoMainForm;
