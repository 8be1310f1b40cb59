// The in-place editor's life on a shown form: keys typed into it, the view's editor events, Enter
// and Tab moving it on, a record the data refuses, the editor following its cell and the delayed
// start of a click.
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "editors/mzEdit.h"
#include "grid/table/mzGridEditingController.h"
#include "grid/framework/mzGridSite.h"
#include "platform/base/Exception.h"
#include "platform/base/UpdateLock.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/InputSimulation.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Timer.h"
#include "tests/grid/table/DBGridFixture.h"
#include "tests/grid/table/TableViewFixture.h"

namespace {

// A grid on a shown form with two items and three records; the view's site holds the focus on
// row 0, item 0. Errors that reach the application are collected.
class TableEditingLifecycleTest : public testing::Test {
protected:
  TableEditingLifecycleTest() {
    Form = TComponent::Create<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Other = TComponent::Create<TEdit>(Form);
    Other->SetParent(Form);
    Other->SetBounds(0, 260, 100, 24);
    F.Grid->SetParent(Form);
    F.Grid->SetBounds(0, 0, 300, 200);
    for (TmzCustomGridTableItem* item : F.Items) item->SetPropertiesClassName("TmzTextEditProperties");
    F.Fill({{"a", "b"}, {"c", "d"}, {"e", "f"}});
    Application->OnException = [this](TObject*, const std::exception& AError) { Errors.push_back(AError.what()); };
    Form->Show();
    Application->ProcessMessages();
    F.Controller().ChangeFocusedRowIndex(0);
    F.View->Controller().SetFocusedItem(F.Items[0]);
    F.View->Site()->SetFocus();
    Application->ProcessMessages();
  }
  ~TableEditingLifecycleTest() override {
    Application->OnException = nullptr;
    F.Grid->SetParent(nullptr);
    delete Form;
  }
  TmzGridEditingController& Editing() const { return F.View->Controller().EditingController(); }
  void Press(std::uint16_t AKey, TShiftState AShift = {}) {
    SimulateKeyStroke(Form, AKey, AShift);
    Application->ProcessMessages();
  }
  void Type(const std::string& AText) {
    for (char c : AText) Press(std::uint16_t(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
  }
  std::string Value(int ARecord, int AItem) const { return VarToStr(F.Controller().GetValue(ARecord, AItem)); }

  TTableViewFixture F{2, true};
  TForm* Form = nullptr;
  TEdit* Other = nullptr;
  std::vector<std::string> Errors;
};

TEST_F(TableEditingLifecycleTest, TypingOpensTheEditorAndEnterStoresTheText) {
  Type("xy");
  ASSERT_TRUE(Editing().IsEditing());
  EXPECT_EQ(Editing().Edit()->DisplayTextOf(), u"xy");
  Press(VK_RETURN);
  EXPECT_FALSE(Editing().IsEditing());
  F.Controller().PostEditing();
  EXPECT_EQ(Value(0, 0), "xy");
  EXPECT_TRUE(Errors.empty());
}

TEST_F(TableEditingLifecycleTest, TheViewHearsTheEditorsStartKeysAndChanges) {
  std::vector<std::string> heard;
  auto name = [&](TmzCustomGridTableItem* AItem) { return std::to_string(AItem->Index()); };
  F.View->OnInitEdit = [&](TObject*, TmzCustomGridTableItem* AItem, TmzCustomEdit* AEdit) {
    // Placed and holding the value before it starts.
    heard.push_back("init " + name(AItem) + " " + VarToStr(AEdit->EditValue()) + " " +
                    std::to_string(AEdit->BoundsRect().Left));
  };
  F.View->OnEditKeyDown = [&](TObject*, TmzCustomGridTableItem* AItem, TmzCustomEdit*, std::uint16_t& AKey,
                              TShiftState) {
    if (AKey == VK_RETURN) heard.push_back("enter " + name(AItem));
  };
  F.View->OnEditKeyPress = [&](TObject*, TmzCustomGridTableItem* AItem, TmzCustomEdit*, char16_t& AKey) {
    heard.push_back("press " + name(AItem) + " " + char(AKey));
  };
  int changes = 0;
  F.View->OnEditChanged = [&](TObject*, TmzCustomGridTableItem* AItem) {
    EXPECT_EQ(AItem, F.Items[1]);
    ++changes;
  };
  F.View->Controller().SetFocusedItem(F.Items[1]);
  Type("q");
  Press(VK_RETURN);
  EXPECT_EQ(heard, (std::vector<std::string>{"init 1 b 61", "press 1 q", "enter 1"}));
  EXPECT_GE(changes, 1);
  // Enter without GoToNextCellOnEnter closes the editor on the same cell; the site has the focus.
  EXPECT_FALSE(Editing().IsEditing());
  EXPECT_EQ(F.View->Controller().FocusedItem(), F.Items[1]);
  EXPECT_TRUE(F.View->Site()->Focused());
  EXPECT_EQ(VarToStr(F.Controller().EditingValue(1)), "q");
}

TEST_F(TableEditingLifecycleTest, EnterAndTabTakeTheEditorToTheNextCell) {
  F.View->OptionsBehavior().SetGoToNextCellOnEnter(true);
  F.View->OptionsBehavior().SetFocusCellOnTab(true);
  F.View->OptionsBehavior().SetFocusCellOnCycle(true);
  Type("p");
  Press(VK_RETURN);
  ASSERT_EQ(Editing().EditingItem(), F.Items[1]);
  EXPECT_EQ(F.Controller().FocusedRowIndex(), 0);
  // Tab from the last cell cycles into the next record and posts the edited one.
  Press(VK_TAB);
  EXPECT_EQ(F.Controller().FocusedRowIndex(), 1);
  EXPECT_EQ(Editing().EditingItem(), F.Items[0]);
  EXPECT_EQ(Value(0, 0), "p");
  Press(VK_TAB, {ssShift});
  EXPECT_EQ(F.Controller().FocusedRowIndex(), 0);
  EXPECT_EQ(Editing().EditingItem(), F.Items[1]);
  EXPECT_TRUE(Errors.empty());
}

TEST_F(TableEditingLifecycleTest, ARecordTheDataRefusesKeepsTheEditorWithTheText) {
  F.Controller().OnBeforePost = [](TObject*) { throw Exception("Field 'NAME' must have a value"); };
  F.View->OptionsBehavior().SetGoToNextCellOnEnter(true);
  F.View->OptionsBehavior().SetFocusCellOnCycle(true);
  F.View->Controller().SetFocusedItem(F.Items[1]);
  Type("zz");
  // Enter on the last cell goes on to the next record, whose post fails.
  Press(VK_RETURN);
  EXPECT_EQ(Errors, std::vector<std::string>{"Field 'NAME' must have a value"});
  EXPECT_EQ(F.Controller().FocusedRowIndex(), 0);
  ASSERT_EQ(Editing().EditingItem(), F.Items[1]);
  EXPECT_TRUE(Editing().Edit()->Visible());
  EXPECT_EQ(Editing().Edit()->DisplayTextOf(), u"zz");
  // A click on another record fails the same way.
  SimulateClick(F.View->Site(), {10, 45});
  Application->ProcessMessages();
  EXPECT_EQ(Errors.size(), 2u);
  EXPECT_EQ(F.Controller().FocusedRowIndex(), 0);
  ASSERT_TRUE(Editing().IsEditing());
  EXPECT_EQ(Editing().Edit()->DisplayTextOf(), u"zz");
  // Once the data takes it, the move goes on.
  F.Controller().OnBeforePost = nullptr;
  Press(VK_RETURN);
  EXPECT_EQ(F.Controller().FocusedRowIndex(), 1);
  EXPECT_EQ(Value(0, 1), "zz");
}

TEST_F(TableEditingLifecycleTest, AValueThatFailsValidationKeepsTheEditorAndTheFocus) {
  F.Items[0]->Properties()->OnValidate = [](TObject*, TVariant& ADisplayValue, std::string&, bool& AError) {
    AError = VarToStr(ADisplayValue) == "bad";
  };
  int valueChanges = 0;
  F.View->OnEditValueChanged = [&](TObject*, TmzCustomGridTableItem*) { ++valueChanges; };
  Type("bad");
  ASSERT_TRUE(Editing().IsEditing());
  // Neither another cell nor another record takes the focus; nothing reaches the record.
  F.View->Controller().SetFocusedItem(F.Items[1]);
  F.View->Controller().FocusRecord(F.Record(1));
  EXPECT_FALSE(F.View->Controller().FocusNextRecord(0, true));
  EXPECT_EQ(F.View->Controller().FocusedItem(), F.Items[0]);
  EXPECT_EQ(F.Controller().FocusedRowIndex(), 0);
  EXPECT_EQ(Editing().EditingItem(), F.Items[0]);
  EXPECT_FALSE(F.Controller().IsEditing());
  EXPECT_EQ(valueChanges, 0);

  Press(VK_BACK);
  Type("x");
  F.View->Controller().FocusRecord(F.Record(1));
  EXPECT_EQ(F.Controller().FocusedRowIndex(), 1);
  EXPECT_FALSE(Editing().IsEditing());
  EXPECT_EQ(Value(0, 0), "bax");
  EXPECT_GE(valueChanges, 1);
}

TEST_F(TableEditingLifecycleTest, TheEditorFollowsItsCellAndHidesWhenTheCellLeavesTheView) {
  // Two rows of the three fit.
  F.Grid->SetBounds(0, 0, 300, 50);
  Application->ProcessMessages();
  F.Controller().ChangeFocusedRowIndex(1);
  ASSERT_TRUE(Editing().ShowEdit(F.Items[0]));
  EXPECT_EQ(Editing().Edit()->BoundsRect().Top, 21);
  F.View->Controller().SetTopRecordIndex(1);
  Application->ProcessMessages();
  EXPECT_EQ(Editing().Edit()->BoundsRect().Top, 1);
  EXPECT_TRUE(Editing().Edit()->Visible());

  F.Controller().ChangeFocusedRowIndex(0);
  F.View->Controller().SetTopRecordIndex(0);
  ASSERT_TRUE(Editing().ShowEdit(F.Items[1]));
  F.View->Controller().SetTopRecordIndex(1);
  Application->ProcessMessages();
  EXPECT_TRUE(Editing().IsEditing());
  EXPECT_FALSE(Editing().Edit()->Visible());
  F.View->Controller().SetTopRecordIndex(0);
  Application->ProcessMessages();
  EXPECT_TRUE(Editing().Edit()->Visible());
  EXPECT_EQ(Editing().Edit()->BoundsRect(), (TRect{61, 1, 119, 19}));
}

TEST_F(TableEditingLifecycleTest, AMouseStartedEditorGetsThePress) {
  SimulateClick(F.View->Site(), {70, 5});
  Application->ProcessMessages();
  ASSERT_EQ(F.View->Controller().FocusedItem(), F.Items[1]);
  EXPECT_FALSE(Editing().IsEditing());
  SimulateClick(F.View->Site(), {70, 5});
  Application->ProcessMessages();
  ASSERT_EQ(Editing().EditingItem(), F.Items[1]);
  // The click went on to the editor, which now waits for a possible double click.
  EXPECT_TRUE(Editing().Edit()->ClickTimerActive());
}

TEST_F(TableEditingLifecycleTest, AnEditStateUpdateWaitsForTheGridsLock) {
  F.View->OptionsBehavior().SetAlwaysShowEditor(true);
  F.View->Controller().UpdateEditState();
  ASSERT_EQ(Editing().EditingItem(), F.Items[0]);
  UpdateLocked(*F.Grid, [&] {
    F.View->Controller().SetFocusedItem(F.Items[1]);
    EXPECT_FALSE(Editing().IsEditing());
  });
  Application->ProcessMessages();
  EXPECT_EQ(Editing().EditingItem(), F.Items[1]);
}

TEST_F(TableEditingLifecycleTest, TabLeavesTheGridWhereTheCellsEnd) {
  F.View->OptionsBehavior().SetFocusCellOnTab(true);
  struct TCase {
    bool Cycle;
    int Row;
  };
  // Without cycling at the last cell of any record; with cycling at the last cell of the last record.
  for (const TCase& c : {TCase{false, 0}, TCase{true, 2}}) {
    F.View->OptionsBehavior().SetFocusCellOnCycle(c.Cycle);
    F.Controller().ChangeFocusedRowIndex(c.Row);
    F.View->Controller().SetFocusedItem(F.Items[1]);
    F.View->Site()->SetFocus();
    Application->ProcessMessages();
    Press(VK_TAB);
    EXPECT_TRUE(Other->Focused()) << c.Cycle;
    EXPECT_EQ(F.Controller().FocusedRowIndex(), c.Row);
  }
}

// A probe view over a dataset: a table PERSONS (ID, NAME required) with two rows, in a temporary
// database folder; the view shows ID and NAME in a grid on a shown form, NAME focused.
class TableEditingDBTest : public testing::Test, protected TDBGridFixtureOf<TDBProbeTableView> {
protected:
  TableEditingDBTest() {
    SetDataSet(
        CreateTable("PERSONS", {{"ID", ftInteger}, {"NAME", ftString, 50, true}},
                    {{TVariant(1), TVariant(std::string("Anna"))}, {TVariant(2), TVariant(std::string("Bob"))}}));
    AddItem("ID");
    TmzCustomGridTableItem* name = AddItem("NAME");
    name->SetPropertiesClassName("TmzTextEditProperties");
    name->Properties()->SetClearKey(ShortCut(VK_DELETE, {ssShift}));
    View->OptionsBehavior().SetGoToNextCellOnEnter(true);
    View->OptionsBehavior().SetFocusCellOnCycle(true);
    Focus(0, name);
  }
};

TEST_F(TableEditingDBTest, ARequiredFieldLeftEmptyKeepsTheEditorOpenUntilItIsFilled) {
  TmzGridEditingController& editing = View->Controller().EditingController();
  // The clear key empties the name.
  Press('X');
  Press(VK_DELETE, {ssShift});
  ASSERT_TRUE(editing.IsEditing());
  ASSERT_TRUE(editing.Edit()->EditValue().IsNull());
  // Enter on the last cell goes on to the next record, which posts the empty name: the dataset
  // refuses.
  Press(VK_RETURN);
  EXPECT_EQ(Errors, std::vector<std::string>{"Field 'NAME' must have a value"});
  EXPECT_EQ(View->DataController()->FocusedRowIndex(), 0);
  ASSERT_TRUE(editing.IsEditing());
  EXPECT_TRUE(editing.Edit()->Visible());

  Press('Z');
  Press(VK_RETURN);
  EXPECT_EQ(Errors.size(), 1u);
  EXPECT_EQ(View->DataController()->FocusedRowIndex(), 1);
  Table->First();
  EXPECT_EQ(VarToStr(Table->FieldByName("NAME")->Value()), "z");
}

TEST_F(TableEditingDBTest, AClickOnAnotherRecordPostsTheEditAndFocusesTheClickedCell) {
  TmzGridEditingController& editing = View->Controller().EditingController();
  Press('X');
  ASSERT_TRUE(editing.IsEditing());
  // The ID cell of the second row: posting the name makes the rows anew before the focus moves.
  SimulateClick(View->Site(), {View->ItemWidth / 2, View->RowHeight + View->RowHeight / 2});
  Application->ProcessMessages();
  EXPECT_TRUE(Errors.empty());
  EXPECT_EQ(View->DataController()->FocusedRowIndex(), 1);
  EXPECT_EQ(View->Controller().FocusedItem(), View->Items(0));
  EXPECT_FALSE(editing.IsEditing());
  Table->First();
  EXPECT_EQ(VarToStr(Table->FieldByName("NAME")->Value()), "x");
}

}  // namespace
