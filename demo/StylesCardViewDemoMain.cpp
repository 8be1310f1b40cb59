/*
 * Builds the demo's main window: a grid with four card views of the same persons table, one per
 * tab, beside a side panel that edits the options of the focused view. Options travel both ways:
 * the panel's change handlers write to the view that OptionsTarget returns, while tab and layout
 * changes copy the view's values back to the panel, with FShowingViewOptions muting the handlers
 * during a tab change. What belongs to the data module is bound by name, because that module is
 * created after this window. Closing the window first stores pending edits, and the trace methods
 * report the state as text lines while tracing is on.
 */
#include "demo/StylesCardViewDemoMain.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "data/mzDataController.h"
#include "demo/AboutDemoForm.h"
#include "demo/StylesCardViewDemoData.h"
#include "editors/mzCheckBox.h"
#include "editors/mzSpinEdit.h"
#include "grid/card/mzGridCardRowViewInfo.h"
#include "grid/card/mzGridCardViewInfo.h"
#include "grid/card/mzGridCardViewViewInfo.h"
#include "grid/card/mzGridDBCardView.h"
#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridControlHandlers.h"
#include "grid/framework/mzGridDetailsSite.h"
#include "grid/framework/mzGridLevel.h"
#include "grid/framework/mzGridSite.h"
#include "grid/table/mzGridEditingController.h"
#include "grid/table/mzGridFilterViewInfo.h"
#include "grid/table/mzGridRecords.h"
#include "grid/table/mzGridTableController.h"
#include "lookandfeel/mzLookAndFeel.h"
#include "platform/ui/Application.h"
#include "platform/ui/Color.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Platform.h"
#include "styles/mzStyleSheetEditor.h"

TStylesCardViewDemoMainForm* StylesCardViewDemoMainForm = nullptr;

namespace {
// Adds the item at the end of AParent, so the order of the calls is the order in the menu. AOwner
// owns the item; AParent is just its place.
TMenuItem* NewItem(TComponent* AOwner, TMenuItem* AParent, const char* AName, const char* ACaption) {
  auto* item = TComponent::Create<TMenuItem>(AOwner);
  item->SetName(AName);
  item->SetCaption(ACaption);
  AParent->Add(item);
  return item;
}

// The persons' fields in the order of the rows; the caption row comes first.
const char* const PersonFields[] = {"FullName",        "ID",        "FIRSTNAME",   "SECONDNAME",
                                    "GENDER",          "BIRTHNAME", "DATEOFBIRTH", "BIRTHCOUNTRY",
                                    "LOCATIONOFBIRTH", "BIOGRAPHY", "NICKNAME"};

// The side panel's colour and the spin edits' background.
constexpr TColor PanelColor = 0xEBC4A4;
constexpr TColor SpinEditColor = 0xF7EAD9;

// Indexed by the controller's Kind in TraceLookAndFeel, so the order must follow the kind values,
// which are also the positions in the Kind menu.
const char* const KindNames[] = {"Flat", "Standard", "UltraFlat", "Office11"};

// Holds a counter above zero for as long as it lives.
class TCountedScope {
public:
  // A counter instead of a flag lets scopes nest: it is back at its old value when the outermost
  // one ends, also when an exception ends it.
  explicit TCountedScope(int& ACounter) : FCounter(ACounter) { ++FCounter; }
  ~TCountedScope() { --FCounter; }
  // A copy would count down twice for a single count up.
  TCountedScope(const TCountedScope&) = delete;
  TCountedScope& operator=(const TCountedScope&) = delete;

private:
  int& FCounter;
};

// Rounds to the nearest whole number, halves away from zero: 2.4 gives 2 and 2.5 gives 3.
int SpinValue(TmzSpinEdit* AEdit) { return int(std::lround(AEdit->Value().AsDouble())); }

// A spin edit whose text the user is typing: its value is what the text says, not what code writes.
bool IsBeingTyped(TmzSpinEdit* AEdit) { return AEdit->Focused() && AEdit->TextEdited(); }

// Gives "left top right bottom" in screen coordinates for a rectangle in AControl's client
// coordinates. With the client origin at (100, 200) on the screen, the rectangle 10, 20, 110, 70
// becomes "110 220 210 270".
std::string ScreenRectText(const TControl* AControl, const TRect& ARect) {
  const TPoint topLeft = AControl->ClientToScreen({ARect.Left, ARect.Top});
  return std::to_string(topLeft.X) + " " + std::to_string(topLeft.Y) + " " +
         std::to_string(topLeft.X + ARect.Width()) + " " + std::to_string(topLeft.Y + ARect.Height());
}
}  // namespace

// The order of creation matters: the grid makes the views, the levels take the finished views, and
// the look and feel menu needs its parent item. The components are owned by the form.
TStylesCardViewDemoMainForm::TStylesCardViewDemoMainForm(TComponent* AOwner) : TForm(AOwner) {
  SetName("StylesCardViewDemoMainForm");
  SetCaption("Kelvora StylesCardView Demo");
  SetColor(clBtnFace);
  Font().SetName("MS Sans Serif");
  Font().SetHeight(-11);
  SetBounds(0, 0, 824, 630);
  SetPosition(poScreenCenter);
  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  OnCloseQuery = [this](TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
  FEditorTrace = TComponent::Create<TStyleSheetEditorTrace>(this);

  lbDescrip = TComponent::Create<TLabel>(this);
  lbDescrip->SetName("lbDescrip");
  lbDescrip->SetParent(this);
  lbDescrip->SetAlign(alTop);
  lbDescrip->SetAutoSize(false);
  lbDescrip->SetHeight(33);
  lbDescrip->SetWordWrap(true);
  lbDescrip->SetColor(RGB(49, 106, 197));
  lbDescrip->Font().SetName("MS Sans Serif");
  lbDescrip->Font().SetHeight(-13);
  lbDescrip->Font().SetStyle({fsBold});
  lbDescrip->Font().SetColor(clWhite);
  lbDescrip->SetCaption(
      "Practice using style sheets in a card view. Experiment by changing the Options View and pressing "
      "the Edit User-Defined Style Sheet button below. Click 'About this demo' for more information.");

  sbMain = TComponent::Create<TStatusBar>(this);
  sbMain->SetName("sbMain");
  sbMain->SetParent(this);
  sbMain->SetAlign(alBottom);
  sbMain->SetHeight(19);
  sbMain->SetSimplePanel(true);
  sbMain->SetAutoHint(true);
  sbMain->SetShowHint(true);

  mzGrid = TComponent::Create<TmzGrid>(this);
  mzGrid->SetName("mzGrid");
  mzGrid->SetParent(this);
  mzGrid->SetAlign(alClient);
  mzGrid->RootLevelOptions().SetDetailTabsPosition(dtpTop);
  mzGrid->OnActiveTabChanged = [this](TObject* Sender, TmzGridLevel* ALevel) {
    mzGridActiveTabChanged(Sender, ALevel);
  };
  mzGrid->OnLayoutChanged = [this](TObject* Sender, TmzCustomGridView* AView) {
    mzGridLayoutChanged(Sender, AView);
  };
  // Only this view has NICKNAME ahead of BIOGRAPHY. The name of the caption row is passed in
  // because its spelling differs here ("Fullname") from the other three ("FullName").
  cvMolvane = CreatePersonsView("cvMolvane", "cvMolvaneFullname", true);
  cvSlate = CreatePersonsView("cvSlate", "cvSlateFullName", false);
  cvHighContrast = CreatePersonsView("cvHighContrast", "cvHighContrastFullName", false);
  cvUserDefined = CreatePersonsView("cvUserDefined", "cvUserDefinedFullName", false);
  // The form is loading: the first level becomes active without OnActiveTabChanged, and its view
  // becomes the grid's focused view.
  lvMolvane = CreateLevel("lvMolvane", "Molvane", cvMolvane);
  // Levels are added one after another, so these calls keep the order of the styles in the arrays
  // below.
  lvSlate = CreateLevel("lvSlate", "Slate", cvSlate);
  lvHighContrast = CreateLevel("lvHighContrast", "High Contrast", cvHighContrast);
  lvUserDefined = CreateLevel("lvUserDefined", "User Defined", cvUserDefined);
  // Runs parallel to the views array: the sheet at index i goes to the view at index i, so both
  // must be changed together.
  const char* const sheets[] = {"cvssMolvane", "cvssSlate", "cvssHighContrast", "cvssUserDefined"};
  TmzGridDBCardView* const views[] = {cvMolvane, cvSlate, cvHighContrast, cvUserDefined};
  for (int i = 0; i < 4; ++i) {
    TmzGridDBCardView* view = views[i];
    ReferenceByName(view, std::string("StylesCardViewDemoMainDM.") + sheets[i], [view](TComponent* ASheet) {
      view->Styles().SetStyleSheet(static_cast<TmzCustomStyleSheet*>(ASheet));
    });
  }

  CreateSidePanel();
  LookAndFeelController = TComponent::Create<TmzLookAndFeelController>(this);
  LookAndFeelController->SetName("LookAndFeelController");
  // Agrees with the check mark that NativeStyle1 starts with in CreateLookAndFeelMenu; afterwards
  // miNativeStyleClick changes both.
  LookAndFeelController->SetNativeStyle(true);
  // Heard when the data module goes (Notification): its persons' source goes before the fields.
  ReferenceByName(this, "StylesCardViewDemoMainDM.dsPersons", [this](TComponent* ASource) { FPersons = ASource; });

  mmMain = TComponent::Create<TMainMenu>(this);
  mmMain->SetName("mmMain");
  TMenuItem* root = mmMain->Items();
  miFile = NewItem(this, root, "miFile", "&File");
  miExit = NewItem(this, miFile, "miExit", "E&xit");
  miExit->SetShortCut(ShortCut('X', {ssAlt}));
  miExit->SetHint("Press to quit the demo-program");
  miExit->OnClick = [this](TObject* Sender) { miExitClick(Sender); };
  miOptions = NewItem(this, root, "miOptions", "Options");
  miLookFeel = NewItem(this, miOptions, "miLookFeel", "&Look&&Feel");
  CreateLookAndFeelMenu();
  miAbout = NewItem(this, root, "miAbout", "&About this demo");
  miAbout->SetHint("Displays the brief description of the current demo features");
  miAbout->OnClick = [this](TObject* Sender) { miAboutClick(Sender); };
  SetMenu(mmMain);
}

TStylesCardViewDemoMainForm::~TStylesCardViewDemoMainForm() {
  // A second form being destroyed must not clear the pointer to the first, hence the comparison.
  if (StylesCardViewDemoMainForm == this) StylesCardViewDemoMainForm = nullptr;
}

// Builds the left panel with the view options at the top and the style sheet button at the bottom.
// The starting values repeat what CreatePersonsView gives the views (width 300, automatic cell
// height on), so the panel agrees with them before the first tab change.
void TStylesCardViewDemoMainForm::CreateSidePanel() {
  pnlLeft = TComponent::Create<TPanel>(this);
  pnlLeft->SetName("pnlLeft");
  pnlLeft->SetParent(this);
  pnlLeft->SetAlign(alLeft);
  pnlLeft->SetWidth(177);
  pnlLeft->SetBevelOuter(bvNone);
  pnlLeft->SetColor(PanelColor);

  GroupBox1 = TComponent::Create<TGroupBox>(this);
  GroupBox1->SetName("GroupBox1");
  GroupBox1->SetParent(pnlLeft);
  GroupBox1->SetParentColor(true);
  GroupBox1->SetAlign(alTop);
  GroupBox1->SetHeight(105);
  GroupBox1->SetCaption("Options View");

  auto label = [this](const char* AName, int ATop, const char* ACaption) {
    auto* result = TComponent::Create<TLabel>(this);
    result->SetName(AName);
    result->SetParent(GroupBox1);
    result->SetLeft(8);
    result->SetTop(ATop);
    result->SetCaption(ACaption);
    return result;
  };
  Label1 = label("Label1", 27, "Card Width");
  Label2 = label("Label2", 51, "Card Border Width");

  // The stored values are set before the handlers: loading them changes no view.
  auto spinEdit = [this](const char* AName, int ATop, double AMaxValue, int AValue) {
    auto* edit = TComponent::Create<TmzSpinEdit>(this);
    edit->SetName(AName);
    edit->SetParent(GroupBox1);
    edit->SetBounds(112, ATop, 48, 21);
    // Only the upper limit is set here; FormCreate adds the lower one.
    edit->Properties().SetMaxValue(AMaxValue);
    edit->SetValue(TVariant(AValue));
    edit->Style().SetColor(SpinEditColor);
    // Both spin edits share this key filter, despite the handler's name.
    edit->OnKeyPress = [this](TObject* Sender, char16_t& Key) { spedCardWidthKeyPress(Sender, Key); };
    return edit;
  };
  spedCardWidth = spinEdit("spedCardWidth", 23, 1000, 300);
  spedCardWidth->Properties().OnChange = [this](TObject* Sender) { spedCardWidthPropertiesChange(Sender); };
  spedCardBorderWidth = spinEdit("spedCardBorderWidth", 47, 100, 2);
  spedCardBorderWidth->Style().SetShadow(false);
  spedCardBorderWidth->Properties().OnChange = [this](TObject* Sender) { mzSpinEdit2PropertiesChange(Sender); };
  // A screen reader names each spin edit by the label beside it.
  spedCardWidth->SetAccessibleName(Label1->Caption());
  spedCardBorderWidth->SetAccessibleName(Label2->Caption());

  cbCellAutoHeight = TComponent::Create<TmzCheckBox>(this);
  cbCellAutoHeight->SetName("cbCellAutoHeight");
  cbCellAutoHeight->SetParent(GroupBox1);
  cbCellAutoHeight->SetAutoSize(false);
  cbCellAutoHeight->SetBounds(10, 74, 143, 21);
  cbCellAutoHeight->SetCaption("Cell Auto Height");
  // Set before OnChange is attached, as with the spin edits, so it does not reach a view.
  cbCellAutoHeight->SetState(cbsChecked);
  cbCellAutoHeight->Style().SetColor(PanelColor);
  cbCellAutoHeight->Properties().OnChange = [this](TObject* Sender) { cbSellAutoHeightPropertiesChange(Sender); };

  Panel2 = TComponent::Create<TPanel>(this);
  Panel2->SetName("Panel2");
  Panel2->SetParent(pnlLeft);
  Panel2->SetParentColor(true);
  Panel2->SetAlign(alBottom);
  Panel2->SetHeight(44);
  Panel2->SetBevelOuter(bvNone);

  btnEdit = TComponent::Create<TmzButton>(this);
  btnEdit->SetName("btnEdit");
  btnEdit->SetParent(Panel2);
  btnEdit->SetBounds(8, 8, 161, 25);
  btnEdit->SetCaption("Edit User Defined StyleSheet...");
  // Stays disabled until mzGridActiveTabChanged sees the User Defined level, as the button edits
  // that level's sheet and no other.
  btnEdit->SetEnabled(false);
  btnEdit->OnClick = [this](TObject* Sender) { btnEditClick(Sender); };
}

void TStylesCardViewDemoMainForm::CreateLookAndFeelMenu() {
  KInd1 = NewItem(this, miLookFeel, "KInd1", "Kind");
  struct TKindItem {
    // A pointer to a data member, so the loop below can store each new item in its own field of
    // the form.
    TMenuItem* TStylesCardViewDemoMainForm::*Item;
    const char* Name;
    const char* Caption;
    const char* Style;
  };
  // The position in this table becomes the item's menu index and from there the look and feel
  // kind: Flat 0, Standard 1, Ultra Flat 2, Office11 3. Inserting or moving an entry changes which
  // kind a click selects.
  const TKindItem kinds[] = {
      {&TStylesCardViewDemoMainForm::Flat1, "Flat1", "&Flat", "Flat"},
      {&TStylesCardViewDemoMainForm::Standard1, "Standard1", "&Standard", "Standard"},
      {&TStylesCardViewDemoMainForm::UltraFlat1, "UltraFlat1", "&Ultra Flat", "Ultra Flat"},
      {&TStylesCardViewDemoMainForm::miOffice11, "miOffice11", "&Office11", "Office11"},
  };
  for (const TKindItem& kind : kinds) {
    TMenuItem* item = NewItem(this, KInd1, kind.Name, kind.Caption);
    // Radio items exclude one another, so checking one in miLookAndFeelKindClick takes the mark
    // off its siblings.
    item->SetRadioItem(true);
    item->SetHint(std::string("Setting this option changes the grid view appearance to ") + kind.Style + " style");
    item->OnClick = [this](TObject* Sender) { miLookAndFeelKindClick(Sender); };
    this->*kind.Item = item;
  }
  UltraFlat1->SetChecked(true);
  miOffice11->SetTag(3);

  NativeStyle1 = NewItem(this, miLookFeel, "NativeStyle1", "&Native Style");
  NativeStyle1->SetChecked(true);
  NativeStyle1->SetHint("Setting this option changes the appearance of grid items to the native style");
  NativeStyle1->OnClick = [this](TObject* Sender) { miNativeStyleClick(Sender); };
}

// Acts once, on the removal of the persons' data source that the constructor stored in FPersons.
// From then on LookAndFeelController is null, which is why the two look and feel click handlers
// test it first.
void TStylesCardViewDemoMainForm::Notification(TComponent* AComponent, TOperation AOperation) {
  TForm::Notification(AComponent, AOperation);
  // The test for null matters: FPersons is null after the source has gone, and a null component
  // would otherwise match it.
  if (AOperation != opRemove || !AComponent || AComponent != FPersons) return;
  FPersons = nullptr;
  // The application frees the data module before this window. Were the controller to go with the
  // window, it would tell every control of a changed look and feel after the fields that the grid's
  // editors show are gone: it goes now, while they are all still there.
  delete std::exchange(LookAndFeelController, nullptr);
}

void TStylesCardViewDemoMainForm::FormCreate(TObject*) {
  // Together with the maxima from CreateSidePanel this gives card widths from 40 to 1000 and
  // border widths from 1 to 100.
  spedCardWidth->Properties().SetMinValue(40);
  spedCardBorderWidth->Properties().SetMinValue(1);
}

// Ends in one of three ways. When everything could be stored, CanClose keeps the value it came
// with. When the editor's value is refused without an exception, the window stays open with no
// message from here. When something throws, the window stays open, the error is displayed and the
// editor is brought back into view.
void TStylesCardViewDemoMainForm::FormCloseQuery(TObject*, bool& CanClose) {
  // The editor's value goes into the editing record and the record into the table; the editor stays
  // open until the window closes, so a failure leaves everything as the user left it.
  auto* view = dynamic_cast<TmzCustomGridTableView*>(mzGrid->FocusedView());
  try {
    if (view) {
      TmzGridEditingController& editing = view->Controller().EditingController();
      // Raises the validation error of a value that cannot be stored.
      if (editing.IsEditing() && editing.Edit() && editing.Edit()->EditModified())
        editing.Edit()->ValidateEdit(true);
      // A refused value ends the attempt before anything is posted, so a record without the user's
      // last input does not reach the table.
      if (!editing.UpdateValue()) {
        CanClose = false;
        return;
      }
      if (view->DataController()->IsEditing()) view->DataController()->PostEditing();
    }
    // The views share the persons table: a record another view left modified is posted too.
    if (StylesCardViewDemoMainDM) {
      // Looked at after the focused view has posted: by then the table is usually back in its
      // browsing state and there is nothing left to do.
      TTable* persons = StylesCardViewDemoMainDM->Tables.tblPersons;
      if (persons->State() == dsEdit || persons->State() == dsInsert) persons->Post();
    }
  } catch (...) {
    // Set before the error is displayed, so the refusal already stands whatever happens during the
    // display.
    CanClose = false;
    // Has to come before ShowEditInView, which takes back the focus that the error display took.
    Application->HandleException(this);
    if (view) ShowEditInView(view);
  }
}

// Called after a failed post in FormCloseQuery. It moves the view and the focus but changes no
// data.
void TStylesCardViewDemoMainForm::ShowEditInView(TmzCustomGridTableView* AView) {
  // What could not be posted may lie outside the cards in view, and the error display took the
  // focus: the focused card comes into view and its editor, when open, takes the focus again, so
  // the user sees the value and can correct it or drop it with Escape.
  AView->Controller().MakeFocusedRecordVisible();
  TmzGridEditingController& editing = AView->Controller().EditingController();
  // The failure may concern a record with no open editor; showing its card is then all there is to
  // do.
  if (!editing.Edit()) return;
  // Follows the scrolling above, because the cell may have moved and the editor has to be placed
  // on it anew.
  editing.PlaceEdit();
  if (editing.Edit()->Visible() && editing.Edit()->CanFocus()) editing.Edit()->SetFocus();
}

// Makes one card view with a row for each name in PersonFields, and binds the view and two of its
// rows to the data module by name. The four views differ in their names and, for one of them, in
// the order of the last two rows; their looks come from the style sheets bound in the constructor.
TmzGridDBCardView* TStylesCardViewDemoMainForm::CreatePersonsView(const std::string& AName,
                                                                  const std::string& ACaptionRowName,
                                                                  bool ANickNameBeforeBiography) {
  auto* view = mzGrid->CreateView<TmzGridDBCardView>();
  view->SetName(AName);
  // All four views get this same source, so they share the table's current record and its editing
  // state. FormCloseQuery has to allow for that.
  ReferenceByName(view, "StylesCardViewDemoMainDM.dsPersons", [view](TComponent* ASource) {
    view->DataController()->SetDataSource(static_cast<TDataSource*>(ASource));
  });
  view->OptionsView().SetCardWidth(300);
  view->OptionsView().SetCellAutoHeight(true);

  std::vector<std::string> fields(std::begin(PersonFields), std::end(PersonFields));
  // Positions 9 and 10 are BIOGRAPHY and NICKNAME. Adding or moving a field in PersonFields means
  // adjusting these two numbers.
  if (ANickNameBeforeBiography) std::swap(fields[9], fields[10]);
  for (const std::string& field : fields) {
    // A row is named after its view and field, such as "cvSlateGENDER", which keeps the names
    // distinct within the form. The caption row takes the name passed in instead.
    TmzGridDBCardViewRow* row = CreateRow(view, field == "FullName" ? ACaptionRowName : AName + field, field);
    if (field == "FullName") row->SetKind(rkCaption);
    if (field == "BIOGRAPHY") row->Options().SetFiltering(false);
    // Two fields hold values that mean little as they stand, a Boolean and a country key, so their
    // rows use the shared repository items that show texts for them. The other rows get null here
    // and keep their default editor.
    const char* item = field == "GENDER" ? "edrepGender" : field == "BIRTHCOUNTRY" ? "edrepCountry" : nullptr;
    if (item)
      ReferenceByName(row, std::string("StylesCardViewDemoMainDM.") + item, [row](TComponent* AItem) {
        row->SetRepositoryItem(static_cast<TmzEditRepositoryItem*>(AItem));
      });
  }
  // Moving to another card and moving to another row raise different events; both write the same
  // trace line, so a reader of the trace sees the full position each time.
  view->OnFocusedRecordChanged = [view](TObject*, TmzCustomGridRecord*, TmzCustomGridRecord*, bool) {
    TraceFocus(view);
  };
  view->Controller().OnFocusedItemChanged = [view](TObject*, TmzCustomGridTableItem*, TmzCustomGridTableItem*) {
    TraceFocus(view);
  };
  view->Controller().OnTopRecordIndexChanged = [view](TObject*) {
    Trace("demo top " + view->Name() + " " + std::to_string(view->Controller().TopRecordIndex()));
  };
  return view;
}

TmzGridDBCardViewRow* TStylesCardViewDemoMainForm::CreateRow(TmzGridDBCardView* AView, const std::string& AName,
                                                             const std::string& AFieldName) {
  TmzGridDBCardViewRow* row = AView->CreateRow();
  row->SetName(AName);
  row->DataBinding()->SetFieldName(AFieldName);
  return row;
}

TmzGridLevel* TStylesCardViewDemoMainForm::CreateLevel(const std::string& AName, const std::string& ACaption,
                                                       TmzGridDBCardView* AView) {
  TmzGridLevel* level = mzGrid->Levels().Add();
  level->SetName(AName);
  level->SetCaption(ACaption);
  level->SetGridView(AView);
  return level;
}

// Runs on tab changes after loading; the first level becomes active without it, and the panel then
// relies on its starting values.
void TStylesCardViewDemoMainForm::mzGridActiveTabChanged(TObject*, TmzGridLevel* ALevel) {
  btnEdit->SetEnabled(ALevel == lvUserDefined);
  // Comes before the trace, so the width reported is the one the view has after its options were
  // shown.
  ShowViewOptions(ALevel->GridView());
  if (!TraceEnabled()) return;
  auto* view = dynamic_cast<TmzGridCardView*>(ALevel->GridView());
  Trace("demo tab " + ALevel->Caption() + " cardwidth " +
        (view ? std::to_string(view->OptionsView().CardWidth()) : std::string("-")));
}

// Keeps the panel in step when the layout changes by other means than the panel, such as a card
// width changed in the grid itself. It looks at the focused view and ignores the view passed in.
// The handlers are not muted here: a change raised by these writes goes back to the same focused
// view with the value just read from it.
void TStylesCardViewDemoMainForm::mzGridLayoutChanged(TObject*, TmzCustomGridView*) {
  auto* view = dynamic_cast<TmzGridCardView*>(mzGrid->FocusedView());
  if (!view) return;
  // A spin edit the user is typing into keeps the typed text: the view may hold a clamped value
  // meanwhile (a card width of "2" on the way to "250").
  if (!IsBeingTyped(spedCardWidth)) spedCardWidth->SetValue(TVariant(view->OptionsView().CardWidth()));
  if (!IsBeingTyped(spedCardBorderWidth))
    spedCardBorderWidth->SetValue(TVariant(view->OptionsView().CardBorderWidth()));
  TraceLayout(view);
}

// Copies a view's options into the panel, here when its tab becomes active. A view that is not a
// card view leaves the panel as it was.
void TStylesCardViewDemoMainForm::ShowViewOptions(TmzCustomGridView* AView) {
  auto* view = dynamic_cast<TmzGridCardView*>(AView);
  if (!view) return;
  {
    // While this lives, OptionsTarget returns null. Without it each write below would raise a
    // change handler that stores the value in the focused view and traces a half-filled panel.
    const TCountedScope showing(FShowingViewOptions);
    cbCellAutoHeight->SetChecked(view->OptionsView().CellAutoHeight());
    spedCardBorderWidth->SetValue(TVariant(view->OptionsView().CardBorderWidth()));
    // Written to the view directly because the handler is muted: the view takes the border width
    // as the spin edit now holds it, rounded to a whole number.
    view->OptionsView().SetCardBorderWidth(SpinValue(spedCardBorderWidth));
    spedCardWidth->SetValue(TVariant(view->OptionsView().CardWidth()));
  }
  // Stands outside the block because TraceOptions is silent while the counter is above zero. A tab
  // change thus gives one line from here instead of one per control.
  TraceOptions();
}

// The view that a change in the panel applies to. It is null while ShowViewOptions fills the
// panel, and also when no card view has the grid's focus; the handlers then write nothing.
TmzGridCardView* TStylesCardViewDemoMainForm::OptionsTarget() const {
  if (FShowingViewOptions > 0) return nullptr;
  return dynamic_cast<TmzGridCardView*>(mzGrid->FocusedView());
}

void TStylesCardViewDemoMainForm::spedCardWidthPropertiesChange(TObject*) {
  // True means the text was put back, which has already run this handler a second time with the
  // accepted text. Going on would apply and trace the same value twice.
  if (UndoForeignText(spedCardWidth, FCardWidthText)) return;
  if (TmzGridCardView* view = OptionsTarget()) view->OptionsView().SetCardWidth(SpinValue(spedCardWidth));
  TraceOptions();
}

// The border width's counterpart of spedCardWidthPropertiesChange. It keeps its own accepted text,
// so undoing in one edit cannot bring in the other's number.
void TStylesCardViewDemoMainForm::mzSpinEdit2PropertiesChange(TObject*) {
  if (UndoForeignText(spedCardBorderWidth, FBorderWidthText)) return;
  if (TmzGridCardView* view = OptionsTarget())
    view->OptionsView().SetCardBorderWidth(SpinValue(spedCardBorderWidth));
  TraceOptions();
}

void TStylesCardViewDemoMainForm::cbSellAutoHeightPropertiesChange(TObject*) {
  if (TmzGridCardView* view = OptionsTarget()) view->OptionsView().SetCellAutoHeight(cbCellAutoHeight->Checked());
  TraceOptions();
}

// Catches text that the key filter cannot, such as pasted text. Digits are accepted and remembered
// in AAccepted; anything else is replaced by the last accepted text. With "300" accepted, a paste
// that makes it "3a00" with the caret at 2 gives "300" again, with the caret still at 2. A sign or
// a decimal point is refused in the same way.
bool TStylesCardViewDemoMainForm::UndoForeignText(TmzSpinEdit* AEdit, std::u16string& AAccepted) {
  TEdit& edit = AEdit->Edit();
  const std::u16string text = edit.Text();
  // An empty text passes too, so the user can clear the edit before typing a new number.
  if (std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; })) {
    AAccepted = text;
    return false;
  }
  // Writing the accepted text back raises this change again, with digits only.
  const int caret = std::min(edit.SelStart(), int(AAccepted.size()));
  edit.SetText(AAccepted);
  // The caret was read before the text was replaced and limited to the length of the accepted
  // text, so it cannot lie beyond the end.
  edit.SetSelStart(caret);
  return true;
}

void TStylesCardViewDemoMainForm::spedCardWidthKeyPress(TObject*, char16_t& Key) {
  // Setting the key to 0 drops it. 8 is Backspace, which arrives as a character and has to be let
  // through.
  if (Key != 8 && (Key < u'0' || Key > u'9')) Key = 0;
}

void TStylesCardViewDemoMainForm::btnEditClick(TObject*) {
  // The module is freed before this window, and the sheet goes with it.
  if (!StylesCardViewDemoMainDM) return;
  // Must come before the editor is shown, as the next call returns only with the user's decision.
  FEditorTrace->Expect();
  const bool confirmed = ShowStyleSheetEditor(*StylesCardViewDemoMainDM->StyleSheets.cvssUserDefined);
  if (TraceEnabled()) Trace(confirmed ? "demo stylesheet confirmed" : "demo stylesheet cancelled");
}

void TStylesCardViewDemoMainForm::miLookAndFeelKindClick(TObject* Sender) {
  if (!LookAndFeelController) return;
  auto* item = static_cast<TMenuItem*>(Sender);
  // The item's place among its siblings is the kind; the Tag is not consulted.
  LookAndFeelController->SetKind(TmzLookAndFeelKind(item->MenuIndex()));
  item->SetChecked(true);
  TraceLookAndFeel();
}

void TStylesCardViewDemoMainForm::miNativeStyleClick(TObject* Sender) {
  if (!LookAndFeelController) return;
  LookAndFeelController->SetNativeStyle(!LookAndFeelController->NativeStyle());
  // The mark is read back from the controller and not flipped by itself, so the two cannot drift
  // apart.
  static_cast<TMenuItem*>(Sender)->SetChecked(LookAndFeelController->NativeStyle());
  TraceLookAndFeel();
}

// Reports what the panel holds, not what the view has, for example "demo options cardwidth 300
// borderwidth 2 autoheight 1". The two can differ while a number is being typed.
void TStylesCardViewDemoMainForm::TraceOptions() const {
  if (!TraceEnabled() || FShowingViewOptions > 0) return;
  Trace("demo options cardwidth " + std::to_string(SpinValue(spedCardWidth)) + " borderwidth " +
        std::to_string(SpinValue(spedCardBorderWidth)) + " autoheight " +
        (cbCellAutoHeight->Checked() ? "1" : "0"));
}

// Needs a live controller and does not test for it: both callers have returned earlier when it is
// gone.
void TStylesCardViewDemoMainForm::TraceLookAndFeel() const {
  if (!TraceEnabled()) return;
  Trace(std::string("demo lookandfeel ") + KindNames[LookAndFeelController->Kind()] + " native " +
        (LookAndFeelController->NativeStyle() ? "1" : "0"));
}

// Without a focused record the line says -1, and without a focused row it says "-", so the number
// of words stays the same.
void TStylesCardViewDemoMainForm::TraceFocus(TmzGridDBCardView* AView) {
  if (!TraceEnabled()) return;
  TmzCustomGridRecord* record = AView->Controller().FocusedRecord();
  TmzCustomGridTableItem* row = AView->Controller().FocusedItem();
  // The cast holds because CreateRow makes all the rows of these views, and they are bound to
  // fields.
  Trace("demo focus " + AView->Name() + " record " + std::to_string(record ? record->RecordIndex() : -1) +
        " row " + (row ? static_cast<TmzGridDBCardViewRow*>(row)->DataBinding()->FieldName() : "-"));
}

// Writes one line with the screen rectangles of what the view shows, so that a reader of the trace
// can find tabs, cards, cells and buttons on the screen. Parts that do not exist or are not
// visible are left out, so the line must be read by its labels and not by position.
void TStylesCardViewDemoMainForm::TraceLayout(TmzCustomGridView* AView) {
  auto* view = dynamic_cast<TmzGridCardView*>(AView);
  // The rectangles are relative to the view's site; without one there is nothing to convert them
  // with.
  if (!TraceEnabled() || !view || !view->Site()) return;
  std::string line =
      "demo layout " + view->Name() + " cardwidth " + std::to_string(view->OptionsView().CardWidth());
  if (TmzGridTopDetailsSiteViewInfo* site = mzGrid->ViewInfo().DetailsSite())
    for (int i = 0; i < site->TabsViewInfo()->Count(); ++i)
      line += " tab" + std::to_string(i) + " " + ScreenRectText(mzGrid, site->TabsViewInfo()->Items(i)->Bounds());
  auto* viewInfo = static_cast<TmzGridCardViewViewInfo*>(view->ViewInfo());
  TmzGridCardsViewInfo& cards = viewInfo->CardsViewInfo();
  // At most the first three cards are listed. The number in the label is the record's index, not
  // the card's place: if the first card shows record 5, it is "card5".
  for (int i = 0; i < 3; ++i)
    if (TmzCustomGridRecordViewInfo* card = cards.GetItem(i))
      line += " card" + std::to_string(card->Record()->RecordIndex()) + " " +
              ScreenRectText(view->Site(), card->Bounds());
  // Cells are reported for the first card alone. Their labels end in the same record number, such
  // as "gender5" and "genderfilter5".
  if (auto* card = dynamic_cast<TmzGridCardViewInfo*>(cards.GetItem(0))) {
    const std::string number = std::to_string(card->Record()->RecordIndex());
    for (int i = 0; i < view->RowCount(); ++i) {
      TmzGridCardViewRow* row = view->Rows(i);
      const std::string& field = static_cast<TmzGridDBCardViewRow*>(row)->DataBinding()->FieldName();
      const char* name = field == "GENDER"         ? "gender"
                         : field == "BIRTHCOUNTRY" ? "country"
                         : field == "FIRSTNAME"    ? "firstname"
                         : field == "DATEOFBIRTH"  ? "dateofbirth"
                                                   : nullptr;
      if (!name) continue;
      // A row can be without a value cell on this card; it is then skipped together with its
      // filter button.
      if (TmzGridCardRowDataViewInfo* cell = card->ValueCell(row)) {
        line += " " + std::string(name) + number + " " + ScreenRectText(view->Site(), cell->Bounds());
        TmzGridCardRowFilterButtonViewInfo* button = cell->RowInfo()->CaptionCell()->FilterButton();
        if (button && button->Visible())
          line +=
              " " + std::string(name) + "filter" + number + " " + ScreenRectText(view->Site(), button->Bounds());
      }
    }
  }
  line += " filtered " + std::to_string(view->DataController()->FilteredRecordCount()) + " filteractive " +
          (view->DataController()->Filter().Active() ? "1" : "0");
  const TmzGridFilterViewInfo& box = viewInfo->FilterViewInfo();
  if (box.Visible()) {
    line += " filterbox " + ScreenRectText(view->Site(), box.Bounds()) + " filtertext " +
            ScreenRectText(view->Site(), box.TextAreaBounds());
    // Named by position in the filter box, so the order must follow that of its buttons. The limit
    // of 4 in the loop keeps the index within this array.
    const char* buttonNames[] = {"filterclose", "filteractivate", "filtercustomize", "filterdropdown"};
    for (int i = 0; i < box.ButtonsViewInfo().Count() && i < 4; ++i)
      if (TmzCustomGridFilterButtonViewInfo* button = box.ButtonsViewInfo().Items(i); button->Visible())
        line += std::string(" ") + buttonNames[i] + " " + ScreenRectText(view->Site(), button->Bounds());
  }
  const TmzGridCardViewSeparatorsViewInfo& separators = viewInfo->Separators();
  // Two separators are enough for the trace; further ones are not listed.
  for (int i = 0; i < separators.Count() && i < 2; ++i)
    line += " sep" + std::to_string(i) + " " + ScreenRectText(view->Site(), separators.Items(i));
  const std::pair<const char*, const TControl*> panel[] = {{"cardwidthedit", spedCardWidth},
                                                           {"borderwidthedit", spedCardBorderWidth},
                                                           {"autoheight", cbCellAutoHeight},
                                                           {"editbutton", btnEdit}};
  // Each control converts its own client rectangle, as these controls lie on the side panel and
  // not in the grid's site.
  for (const auto& [name, control] : panel)
    line += std::string(" ") + name + " " + ScreenRectText(control, control->ClientRect());
  // Last, as the filter text has spaces of its own.
  line += " cards " + std::to_string(view->DataController()->FilteredRecordCount()) + " filter " +
          view->DataController()->Filter().FilterCaptionText();
  Trace(line);
}

// Closing passes through FormCloseQuery, so pending edits are stored first and a failure keeps the
// window open.
void TStylesCardViewDemoMainForm::miExitClick(TObject*) { Close(); }

void TStylesCardViewDemoMainForm::miAboutClick(TObject*) { OpenAboutBox(); }
