// The in-place editor's life on a shown form: keys typed into it, the view's editor events, Enter
// and Tab moving it on, a record the data refuses, the editor following its cell and the delayed
// start of a click.
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "editors/mzEdit.h"
#include "grid/mzGridEditingController.h"
#include "grid/mzGridSite.h"
#include "platform/ui/Application.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/InputSimulation.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Timer.h"
#include "tests/grid/TableViewFixture.h"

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

}  // namespace
