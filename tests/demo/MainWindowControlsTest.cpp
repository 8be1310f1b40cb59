// The main window's side panel, its Look&Feel menu and what closing the window does with an edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/DemoStartup.h"
#include "editors/mzCheckBox.h"
#include "editors/mzSpinEdit.h"
#include "grid/card/mzGridDBCardView.h"
#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridLevel.h"
#include "grid/framework/mzGridSite.h"
#include "grid/table/mzGridEditingController.h"
#include "grid/table/mzGridTableController.h"
#include "lookandfeel/mzLookAndFeel.h"
#include "platform/base/FormatSettings.h"
#include "platform/db/Table.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/InputSimulation.h"
#include "tests/demo/DemoDataFolder.h"

namespace {

// Runs the real demo for each test: StartDemo builds the main form over a private copy of the
// tables, and TearDown takes it down again. Errors that reach the application's handler are
// collected in Errors, where the tests can read them.
class MainWindowControlsTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(TDemoDataFolder::TablesBuilt()) << "build the target mz_demo_tables first";
    // Set before StartDemo, so that an error during start-up is collected too and stops the test
    // two lines below.
    Application->OnException = [this](TObject*, const std::exception& AError) { Errors.push_back(AError.what()); };
    StartDemo();
    ASSERT_TRUE(Errors.empty()) << Errors.front();
    Form = StylesCardViewDemoMainForm;
  }
  void TearDown() override {
    // The form is destroyed while the handler is still in place. The handler must then be cleared,
    // because it captures this fixture.
    Application->DestroyComponents();
    Application->OnException = nullptr;
    // The look and feel is the application's: the next test starts from the default again.
    ApplicationLookAndFeel()->SetKind(lfUltraFlat);
    ApplicationLookAndFeel()->SetNativeStyle(false);
  }

  int CardWidth() const { return int(Form->spedCardWidth->Value().AsDouble()); }
  int BorderWidth() const { return int(Form->spedCardBorderWidth->Value().AsDouble()); }
  // Order of the result: Molvane, Slate, High Contrast, User Defined. The expected lists in the
  // tests rely on it, as do those for BorderWidths.
  std::vector<int> CardWidths() const {
    return {Form->cvMolvane->OptionsView().CardWidth(), Form->cvSlate->OptionsView().CardWidth(),
            Form->cvHighContrast->OptionsView().CardWidth(), Form->cvUserDefined->OptionsView().CardWidth()};
  }
  std::vector<int> BorderWidths() const {
    return {Form->cvMolvane->OptionsView().CardBorderWidth(), Form->cvSlate->OptionsView().CardBorderWidth(),
            Form->cvHighContrast->OptionsView().CardBorderWidth(),
            Form->cvUserDefined->OptionsView().CardBorderWidth()};
  }

  // The row of AView for AField, found by its name.
  TmzGridDBCardViewRow* Row(TmzGridDBCardView* AView, const std::string& AField) const {
    // Rows are named after their view followed by the field. The cast is unchecked, and an unknown
    // field gives null.
    return static_cast<TmzGridDBCardViewRow*>(Form->FindComponent(AView->Name() + AField));
  }

  // Built before SetUp starts the demo, which needs the current directory, and destroyed after
  // TearDown, when the form no longer uses the files.
  TDemoDataFolder Data;
  std::vector<std::string> Errors;
  TStylesCardViewDemoMainForm* Form = nullptr;
};

TEST_F(MainWindowControlsTest, SidePanelStartsWithTheStoredValuesAndRanges) {
  EXPECT_EQ(Form->pnlLeft->Align(), alLeft);
  EXPECT_EQ(Form->pnlLeft->Width(), 177);
  EXPECT_EQ(Form->pnlLeft->Color(), TColor(0xEBC4A4));
  EXPECT_EQ(Form->mzGrid->Left(), Form->pnlLeft->Width());
  EXPECT_EQ(Form->pnlLeft->Top(), Form->mzGrid->Top());
  EXPECT_EQ(Form->GroupBox1->Parent(), Form->pnlLeft);
  EXPECT_EQ(Form->GroupBox1->Caption(), "Options View");
  EXPECT_EQ(Form->GroupBox1->Height(), 105);
  EXPECT_EQ(Form->Label1->Caption(), "Card Width");
  EXPECT_EQ(Form->Label2->Caption(), "Card Border Width");
  EXPECT_EQ(Form->Panel2->Align(), alBottom);
  EXPECT_EQ(Form->Panel2->Height(), 44);

  struct TCase {
    TmzSpinEdit* Edit;
    // Only left, top and width are checked: 112 to 160 makes a width of 48. The bottom is a
    // filler, since the editor's height is not compared.
    TRect Bounds;
    double Min, Max;
    int Value;
  };
  for (const TCase& c : {TCase{Form->spedCardWidth, {112, 23, 160, 0}, 40, 1000, 300},
                         TCase{Form->spedCardBorderWidth, {112, 47, 160, 0}, 1, 100, 2}}) {
    SCOPED_TRACE(c.Edit->Name());
    EXPECT_EQ(c.Edit->Parent(), Form->GroupBox1);
    EXPECT_EQ(c.Edit->Left(), c.Bounds.Left);
    EXPECT_EQ(c.Edit->Top(), c.Bounds.Top);
    EXPECT_EQ(c.Edit->Width(), c.Bounds.Right - c.Bounds.Left);
    EXPECT_EQ(c.Edit->Properties().MinValue(), c.Min);
    EXPECT_EQ(c.Edit->Properties().MaxValue(), c.Max);
    EXPECT_EQ(int(c.Edit->Value().AsDouble()), c.Value);
    EXPECT_EQ(c.Edit->Style().Color(), TColor(0xF7EAD9));
  }
  EXPECT_FALSE(Form->spedCardBorderWidth->Style().Shadow());
  EXPECT_TRUE(Form->cbCellAutoHeight->Checked());
  EXPECT_EQ(Form->cbCellAutoHeight->Caption(), "Cell Auto Height");
  EXPECT_EQ(Form->cbCellAutoHeight->BoundsRect(), (TRect{10, 74, 153, 95}));
  EXPECT_EQ(Form->btnEdit->Parent(), Form->Panel2);
  EXPECT_EQ(Form->btnEdit->Caption(), "Edit User Defined StyleSheet...");
  EXPECT_EQ(Form->btnEdit->BoundsRect(), (TRect{8, 8, 169, 33}));
  EXPECT_FALSE(Form->btnEdit->Enabled());
  EXPECT_TRUE(Form->LookAndFeelController->NativeStyle());
  EXPECT_EQ(Form->LookAndFeelController->Kind(), lfUltraFlat);
  // Loading the stored values changed no view.
  EXPECT_EQ(CardWidths(), (std::vector<int>{300, 300, 300, 300}));
}

TEST_F(MainWindowControlsTest, EachKindItemSetsTheKindOfItsPlaceAndIsTheOnlyOneChecked) {
  // The position in this array is the number of the kind, from 0 for Flat to 3 for Office11, so
  // the order must stay that of the enumeration.
  TMenuItem* const items[] = {Form->Flat1, Form->Standard1, Form->UltraFlat1, Form->miOffice11};
  EXPECT_TRUE(Form->UltraFlat1->Checked());
  EXPECT_TRUE(Form->NativeStyle1->Checked());
  // Office11 last: its Tag is 3 as well, but the place decides.
  for (int pick : {3, 0, 1, 2, 3}) {
    SCOPED_TRACE(items[pick]->Name());
    // The start is Ultra Flat, number 2, and the picks run 3, 0, 1, 2, 3. Each click thus really
    // changes the kind, and no round passes on the state left by the one before.
    SimulateMenuClick(items[pick]);
    EXPECT_EQ(Form->LookAndFeelController->Kind(), TmzLookAndFeelKind(pick));
    // The controller sets the application's look and feel, not just a value of its own.
    EXPECT_EQ(ApplicationLookAndFeel()->Kind(), TmzLookAndFeelKind(pick));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(items[i]->Checked(), i == pick) << items[i]->Name();
  }
  EXPECT_EQ(Form->LookAndFeelController->Kind(), lfOffice11);
  EXPECT_TRUE(Form->LookAndFeelController->NativeStyle());
}

TEST_F(MainWindowControlsTest, NativeStyleTogglesAndItsCheckMarkFollowsTheController) {
  SimulateMenuClick(Form->NativeStyle1);
  EXPECT_FALSE(Form->LookAndFeelController->NativeStyle());
  EXPECT_FALSE(Form->NativeStyle1->Checked());
  SimulateMenuClick(Form->NativeStyle1);
  EXPECT_TRUE(Form->LookAndFeelController->NativeStyle());
  EXPECT_TRUE(Form->NativeStyle1->Checked());
  // Changed elsewhere: the next click toggles what the controller holds, not the check mark.
  ApplicationLookAndFeel()->SetNativeStyle(false);
  // The application now holds false, so the click must give true. Inverting a check mark left over
  // from the click before would have given false.
  SimulateMenuClick(Form->NativeStyle1);
  EXPECT_TRUE(Form->LookAndFeelController->NativeStyle());
  EXPECT_TRUE(Form->NativeStyle1->Checked());
  EXPECT_EQ(Form->LookAndFeelController->Kind(), lfUltraFlat);
}

TEST_F(MainWindowControlsTest, LookAndFeelItemsShowTheirHints) {
  struct TCase {
    TMenuItem* Item;
    const char* Hint;
  };
  const TCase cases[] = {
      {Form->Flat1, "Setting this option changes the grid view appearance to Flat style"},
      {Form->Standard1, "Setting this option changes the grid view appearance to Standard style"},
      {Form->UltraFlat1, "Setting this option changes the grid view appearance to Ultra Flat style"},
      {Form->miOffice11, "Setting this option changes the grid view appearance to Office11 style"},
      {Form->NativeStyle1, "Setting this option changes the appearance of grid items to the native style"},
  };
  for (const TCase& c : cases) {
    // Hovering is enough; the item is not clicked, so the look and feel stays as it is.
    SimulateMenuHover(c.Item);
    EXPECT_EQ(Form->sbMain->SimpleText(), c.Hint) << c.Item->Name();
  }
  EXPECT_EQ(Form->KInd1->Parent(), Form->miLookFeel);
  EXPECT_EQ(Form->NativeStyle1->MenuIndex(), 1);
}

TEST_F(MainWindowControlsTest, EditButtonIsEnabledExactlyOnTheUserDefinedTab) {
  struct TStep {
    TmzGridLevel* Level;
    bool Enabled;
  };
  // Each step moves to a different tab from the one before, beginning away from Molvane, and User
  // Defined is entered from two different tabs. The button therefore has to switch both on and off
  // more than once.
  for (const TStep& step :
       {TStep{Form->lvSlate, false}, TStep{Form->lvUserDefined, true}, TStep{Form->lvHighContrast, false},
        TStep{Form->lvUserDefined, true}, TStep{Form->lvMolvane, false}}) {
    step.Level->SetActive(true);
    EXPECT_EQ(Form->btnEdit->Enabled(), step.Enabled) << step.Level->Caption();
  }
}

TEST_F(MainWindowControlsTest, SpinEditsTakeOnlyDigitsAndBackspace) {
  struct TCase {
    char16_t Key;
    bool Passes;
  };
  // The Arabic digit in the last case shows that only '0' to '9' pass, not whatever Unicode counts
  // as a digit.
  for (const TCase& c :
       {TCase{u'0', true}, TCase{u'9', true}, TCase{8, true}, TCase{u'a', false}, TCase{u'-', false},
        TCase{u'+', false}, TCase{u'.', false}, TCase{u' ', false}, TCase{22, false}, TCase{u'٣', false}}) {
    // A copy, because the handler takes the key by reference and swallows it by setting it to 0.
    char16_t key = c.Key;
    // The handler carries the name of the width editor but is called for the border editor here:
    // it does not depend on which of the two sends the key.
    Form->spedCardWidthKeyPress(Form->spedCardBorderWidth, key);
    EXPECT_EQ(key, c.Passes ? c.Key : 0) << int(c.Key);
  }

  // Typed into the editor: the letter has no effect, Backspace and the digits do.
  Form->Show();
  // The focus is set only after Show, and the messages are processed before it is checked, so that
  // the keystrokes below land in this editor.
  Form->spedCardWidth->SetFocus();
  Application->ProcessMessages();
  ASSERT_TRUE(Form->spedCardWidth->Focused());
  // "30" on the way is a card width below the least one: the view takes 40, the text stays.
  for (std::uint16_t key : {std::uint16_t(VK_END), std::uint16_t('A'), std::uint16_t(VK_BACK), std::uint16_t('Q')})
    SimulateKeyStroke(Form, key);
  // From "300", End puts the caret last, A is refused, Backspace leaves "30" and Q is refused.
  EXPECT_EQ(CardWidth(), 30);
  EXPECT_EQ(Form->cvMolvane->OptionsView().CardWidth(), 40);
  // The digit is added to the text "30", not to the 40 the view took, which gives 305. That is why
  // the editor must not be corrected to 40 in between.
  SimulateKeyStroke(Form, '5');
  EXPECT_EQ(CardWidth(), 305);
  EXPECT_EQ(Form->cvMolvane->OptionsView().CardWidth(), 305);
}

// Pasting bypasses the key filter: a pasted text with anything but digits is taken back.
TEST_F(MainWindowControlsTest, PastedLettersAndMinusSignsHaveNoEffectOnTheSpinEdits) {
  Form->Show();
  struct TCase {
    TmzSpinEdit* Edit;
    const char* Text;
    std::uint16_t Key;
    TShiftState Shift;
  };
  // Both ways of pasting are tried, Ctrl+V and Shift+Insert, on both editors, with a sign, a
  // letter and a decimal point among the texts.
  for (const TCase& c :
       {TCase{Form->spedCardWidth, "-12", 'V', {ssCtrl}}, TCase{Form->spedCardWidth, "5x", VK_INSERT, {ssShift}},
        TCase{Form->spedCardBorderWidth, "-", 'V', {ssCtrl}},
        TCase{Form->spedCardBorderWidth, "1.5", VK_INSERT, {ssShift}}}) {
    SCOPED_TRACE(std::string(c.Edit->Name()) + " " + c.Text);
    // Kept for each round, since the two editors start from different texts.
    const std::string before = Utf16ToUtf8(c.Edit->Text());
    c.Edit->SetFocus();
    Application->ProcessMessages();
    ASSERT_TRUE(c.Edit->Focused());
    SetClipboardText(c.Text);
    // With the caret at the end the pasted text would be appended, so "300" would turn into
    // "3005x" if it were let through.
    SimulateKeyStroke(Form, VK_END);
    SimulateKeyStroke(Form, c.Key, c.Shift);
    Application->ProcessMessages();
    EXPECT_EQ(Utf16ToUtf8(c.Edit->Text()), before);
  }
  // Nor when the editors are left (their text is validated then).
  Form->mzGrid->SetFocus();
  Application->ProcessMessages();
  EXPECT_EQ(CardWidth(), 300);
  EXPECT_EQ(BorderWidth(), 2);
  EXPECT_EQ(CardWidths(), (std::vector<int>{300, 300, 300, 300}));
  EXPECT_EQ(BorderWidths(), (std::vector<int>{2, 2, 2, 2}));
}

TEST_F(MainWindowControlsTest, SidePanelChangesOnlyTheVisibleTabsView) {
  Form->spedCardWidth->SetValue(TVariant(250));
  Form->spedCardBorderWidth->SetValue(TVariant(6));
  Form->cbCellAutoHeight->SetChecked(false);
  // Molvane is the tab shown at the start, so the first entry changes and the other three keep
  // their stored values.
  EXPECT_EQ(CardWidths(), (std::vector<int>{250, 300, 300, 300}));
  EXPECT_EQ(BorderWidths(), (std::vector<int>{6, 2, 2, 2}));
  EXPECT_FALSE(Form->cvMolvane->OptionsView().CellAutoHeight());
  EXPECT_TRUE(Form->cvSlate->OptionsView().CellAutoHeight());

  // Another tab shows its own options, and the tab left keeps them.
  Form->lvSlate->SetActive(true);
  // On a tab change the panel is loaded from the new view. Writing its editors back during that
  // load would copy 250 into Slate or 300 into Molvane, which the two lists below rule out.
  EXPECT_EQ(CardWidth(), 300);
  EXPECT_EQ(BorderWidth(), 2);
  EXPECT_TRUE(Form->cbCellAutoHeight->Checked());
  EXPECT_EQ(CardWidths(), (std::vector<int>{250, 300, 300, 300}));
  EXPECT_EQ(BorderWidths(), (std::vector<int>{6, 2, 2, 2}));
  EXPECT_FALSE(Form->cvMolvane->OptionsView().CellAutoHeight());

  Form->spedCardWidth->SetValue(TVariant(420));
  EXPECT_EQ(CardWidths(), (std::vector<int>{250, 420, 300, 300}));
  Form->lvMolvane->SetActive(true);
  // Going back reloads what Molvane kept, untouched by the 420 given to Slate meanwhile.
  EXPECT_EQ(CardWidth(), 250);
  EXPECT_EQ(BorderWidth(), 6);
  EXPECT_FALSE(Form->cbCellAutoHeight->Checked());
}

TEST_F(MainWindowControlsTest, ALayoutChangeShowsTheFocusedViewsWidthsAndNoFocusedViewChangesNothing) {
  // A width set elsewhere (the separator drag) reaches the side panel.
  Form->cvMolvane->OptionsView().SetCardWidth(333);
  // Here the change runs the other way: from the view through the grid's layout event into the
  // editors.
  Form->cvMolvane->OptionsView().SetCardBorderWidth(4);
  EXPECT_EQ(CardWidth(), 333);
  EXPECT_EQ(BorderWidth(), 4);

  // The first tab without a view: nothing is focused.
  Form->lvMolvane->SetGridView(nullptr);
  // Taking the view off the level is followed by clearing the grid's focused view as well; the
  // assertion makes sure that the rest really runs without one.
  Form->mzGrid->SetFocusedView(nullptr);
  ASSERT_EQ(Form->mzGrid->FocusedView(), nullptr);
  Form->cvMolvane->OptionsView().SetCardWidth(280);
  // The handler is called directly with a view whose width is 280. The panel stays at 333, because
  // the handler goes by the focused view and not by the one passed in.
  Form->mzGridLayoutChanged(Form->mzGrid, Form->cvMolvane);
  EXPECT_EQ(CardWidth(), 333);
  EXPECT_EQ(BorderWidth(), 4);
  // Nor does the side panel reach a view then.
  Form->spedCardWidth->SetValue(TVariant(500));
  // The 280 set directly is still there: the 500 went into the editor and no further.
  EXPECT_EQ(CardWidths(), (std::vector<int>{280, 300, 300, 300}));
}

// --- Closing the window with an edit ---------------------------------------------------------------

class MainWindowCloseTest : public MainWindowControlsTest {
protected:
  void SetUp() override {
    MainWindowControlsTest::SetUp();
    // Counts the closings that go through; when a post fails, the count stays where it was.
    Form->OnClose = [this](TObject*, TCloseAction&) { ++Closes; };
    Form->Show();
    Application->ProcessMessages();
    View = Form->cvMolvane;
    // The cell is chosen before the grid's site takes the focus, so the first key typed opens the
    // editor of FIRSTNAME.
    View->Controller().SetFocusedItem(Row(View, "FIRSTNAME"));
    View->Site()->SetFocus();
    Application->ProcessMessages();
  }
  // Types AText (capital letters) into the focused cell: the first key opens its editor.
  void Type(const std::string& AText) {
    for (char c : AText) {
      // The character doubles as the virtual key code, which holds for the capital letters and
      // digits only; Shift makes the letter a capital.
      SimulateKeyStroke(Form, std::uint16_t(c), {ssShift});
      // Needed after each key: the first one opens the editor, which has to be ready before the
      // next arrives.
      Application->ProcessMessages();
    }
  }
  TmzGridEditingController& Editing() const { return View->Controller().EditingController(); }
  // The first person's first name as the file holds it.
  std::string FirstNameInFile() const {
    TComponent owner(nullptr);
    auto* table = new TTable(&owner);
    // Opened by folder with a table of its own, so an edit that has not been posted is not seen
    // here. Opening leaves the table on its first record, the one the tests edit.
    table->SetDatabaseName(Data.DataDir().string());
    table->SetTableName("Persons.DB");
    table->Open();
    return table->FieldByName("FIRSTNAME")->AsString();
  }

  TmzGridDBCardView* View = nullptr;
  int Closes = 0;
};

TEST_F(MainWindowCloseTest, ATypedValueIsPostedBeforeTheWindowClosesHoweverItIsClosed) {
  struct TCase {
    const char* How;
    // A plain function pointer is enough, as the lambdas capture nothing and get the form as their
    // argument.
    void (*Close)(TStylesCardViewDemoMainForm*);
  };
  const TCase cases[] = {
      {"Alt+X", [](TStylesCardViewDemoMainForm* AForm) { SimulateKeyStroke(AForm, 'X', {ssAlt}); }},
      {"File > Exit", [](TStylesCardViewDemoMainForm* AForm) { SimulateMenuClick(AForm->miExit); }},
      {"the window", [](TStylesCardViewDemoMainForm* AForm) { AForm->Close(); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.How);
    Type("ZOE");
    ASSERT_TRUE(Editing().IsEditing());
    // The fixture's counter runs on through the rounds, so each round compares with its own
    // starting value.
    const int closes = Closes;
    c.Close(Form);
    Application->ProcessMessages();
    EXPECT_EQ(Closes, closes + 1);
    EXPECT_TRUE(Errors.empty()) << Errors.front();
    EXPECT_EQ(FirstNameInFile(), "ZOE");
    // Back to a plain state for the next way of closing.
    Editing().HideEdit(false);
    View->DataController()->PostEditing();
    // Closing leaves the form alive, so the same one is shown again and its grid gets the focus
    // back for typing.
    Form->Show();
    View->Site()->SetFocus();
    Application->ProcessMessages();
  }
}

TEST_F(MainWindowCloseTest, AModifiedRecordWithoutAnOpenEditorIsPostedToo) {
  // The edit is made in Slate's data controller while Molvane is the visible view, so closing must
  // look beyond the view on screen.
  Form->cvSlate->DataController()->BeginEditing();
  Form->cvSlate->DataController()->StoreEditingValue(Row(Form->cvSlate, "FIRSTNAME")->Index(), TVariant("Ada"));
  // Makes sure that no editor is open in the visible view: the value can reach the file only by
  // posting the record itself.
  ASSERT_FALSE(Editing().IsEditing());
  Form->Close();
  EXPECT_EQ(Closes, 1);
  EXPECT_EQ(FirstNameInFile(), "Ada");
}

TEST_F(MainWindowCloseTest, AFailedPostIsShownAndKeepsTheEditAndTheWindow) {
  TTable* persons = StylesCardViewDemoMainDM->Tables.tblPersons;
  const std::string before = FirstNameInFile();
  // Throws before anything is written, so the post fails with the file unchanged and the record
  // still in edit.
  persons->BeforePost = [](TObject*) { throw Exception("The disk is full"); };
  Type("ZOE");
  SimulateKeyStroke(Form, 'X', {ssAlt});
  Application->ProcessMessages();
  EXPECT_EQ(Closes, 0);
  // The whole list is compared: the failure must be reported once, with its own message.
  ASSERT_EQ(Errors, std::vector<std::string>{"The disk is full"});
  EXPECT_TRUE(Form->Visible());
  // The typed text must survive the failed post in an editor that is still open, or the user would
  // have to enter it again.
  ASSERT_TRUE(Editing().IsEditing());
  EXPECT_EQ(VarToStr(Editing().Edit()->EditValue()), "ZOE");
  EXPECT_EQ(FirstNameInFile(), before);

  // Scrolled out of view, the card comes back and its editor takes the focus for the user.
  View->Controller().SetTopRecordIndex(10);
  Application->ProcessMessages();
  // Without this the checks below would prove nothing, as the editor might have stayed visible all
  // along.
  ASSERT_FALSE(Editing().Edit()->Visible());
  SimulateKeyStroke(Form, 'X', {ssAlt});
  Application->ProcessMessages();
  EXPECT_EQ(Closes, 0);
  // The post fails again, and the grid has scrolled from record 10 back to the edited one at 0, so
  // the user sees what could not be saved.
  EXPECT_EQ(View->Controller().TopRecordIndex(), 0);
  EXPECT_TRUE(Editing().Edit()->Visible());
  EXPECT_TRUE(Editing().Edit()->Focused());
  EXPECT_EQ(VarToStr(Editing().Edit()->EditValue()), "ZOE");

  // Once the post succeeds the window closes with the value.
  persons->BeforePost = nullptr;
  // The same keystroke as before now closes the window: the two failures left nothing behind that
  // would block it.
  SimulateKeyStroke(Form, 'X', {ssAlt});
  Application->ProcessMessages();
  EXPECT_EQ(Closes, 1);
  EXPECT_EQ(FirstNameInFile(), "ZOE");
}

}  // namespace
