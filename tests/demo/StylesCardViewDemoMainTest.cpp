/*
 * Starts the demo and checks the grid of its main window: four tabs, each with a card view over
 * the same persons data source, their rows, and what happens when the tab changes. A table of
 * cases names each tab's level, view and style sheet, and the structural tests walk it in tab
 * order. Most tests start the whole demo at once, while one creates the window before the data
 * module to show when the views receive their data. Errors reaching the Application are gathered
 * by the fixture, which destroys the components after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/DemoStartup.h"
#include "editors/mzEditRepositoryItems.h"
#include "grid/card/mzGridDBCardView.h"
#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridLevel.h"
#include "grid/table/mzGridTableController.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Application.h"
#include "tests/demo/DemoDataFolder.h"

namespace {

class DemoMainGridTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(TDemoDataFolder::TablesBuilt()) << "build the target mz_demo_tables first";
    Application->OnException = [this](TObject*, const std::exception& AError) { Errors.push_back(AError.what()); };
  }
  void TearDown() override {
    // The components go first, so an error raised during their destruction still reaches this
    // fixture; the handler that captures it is removed afterwards.
    Application->DestroyComponents();
    Application->OnException = nullptr;
  }

  TDemoDataFolder Data;
  std::vector<std::string> Errors;
};

// Level and View are pointers to members, not to objects, so the table can be built before a form
// exists. A test applies them to the current form, as in form->*c.View.
struct TViewCase {
  TmzGridLevel* TStylesCardViewDemoMainForm::*Level;
  const char* LevelName;
  const char* Caption;
  TmzGridDBCardView* TStylesCardViewDemoMainForm::*View;
  const char* ViewName;
  const char* SheetName;
};

// The order matters: the position here is also the expected index of the level and of the view in
// the grid.
const TViewCase ViewCases[] = {
    {&TStylesCardViewDemoMainForm::lvMolvane, "lvMolvane", "Molvane", &TStylesCardViewDemoMainForm::cvMolvane,
     "cvMolvane", "cvssMolvane"},
    {&TStylesCardViewDemoMainForm::lvSlate, "lvSlate", "Slate", &TStylesCardViewDemoMainForm::cvSlate, "cvSlate",
     "cvssSlate"},
    {&TStylesCardViewDemoMainForm::lvHighContrast, "lvHighContrast", "High Contrast",
     &TStylesCardViewDemoMainForm::cvHighContrast, "cvHighContrast", "cvssHighContrast"},
    {&TStylesCardViewDemoMainForm::lvUserDefined, "lvUserDefined", "User Defined",
     &TStylesCardViewDemoMainForm::cvUserDefined, "cvUserDefined", "cvssUserDefined"},
};

TEST_F(DemoMainGridTest, GridHoldsFourTabsEachWithItsCardViewOverThePersons) {
  StartDemo();
  ASSERT_TRUE(Errors.empty()) << Errors.front();
  TStylesCardViewDemoMainForm* form = StylesCardViewDemoMainForm;
  TmzGrid* grid = form->mzGrid;
  EXPECT_EQ(grid->Name(), "mzGrid");
  EXPECT_EQ(grid->Parent(), form);
  EXPECT_EQ(grid->Align(), alClient);
  EXPECT_EQ(grid->RootLevelOptions().DetailTabsPosition(), dtpTop);
  // Between the banner and the status bar.
  EXPECT_EQ(grid->Top(), form->lbDescrip->Top() + form->lbDescrip->Height());
  // Together with the check above, this leaves no gap or overlap: the grid starts where the banner
  // ends and ends where the status bar starts.
  EXPECT_EQ(grid->Top() + grid->Height(), form->sbMain->Top());

  // Both counts are fatal, because the loop reads levels and views by index up to 3.
  ASSERT_EQ(grid->Levels().Count(), 4);
  ASSERT_EQ(grid->ViewCount(), 4);
  TDataSource* persons = StylesCardViewDemoMainDM->Tables.dsPersons;
  for (int i = 0; i < 4; ++i) {
    const TViewCase& c = ViewCases[i];
    SCOPED_TRACE(c.ViewName);
    TmzGridLevel* level = form->*c.Level;
    TmzGridDBCardView* view = form->*c.View;
    ASSERT_NE(level, nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(grid->Levels().Items(i), level);
    EXPECT_EQ(level->Name(), c.LevelName);
    EXPECT_EQ(level->Caption(), c.Caption);
    EXPECT_EQ(level->GridView(), view);
    EXPECT_EQ(grid->Views(i), view);
    EXPECT_EQ(view->Name(), c.ViewName);
    EXPECT_EQ(view->Owner(), form);
    EXPECT_EQ(view->OptionsView().CardWidth(), 300);
    EXPECT_TRUE(view->OptionsView().CellAutoHeight());
    EXPECT_EQ(view->OptionsView().CardBorderWidth(), 2);
    EXPECT_EQ(view->DataController()->DataSource(), persons);
    // The sheet is looked up by name in the data module, so the view must use that very object and
    // not an equal copy.
    EXPECT_EQ(view->Styles().StyleSheet(), StylesCardViewDemoMainDM->FindComponent(c.SheetName));
    EXPECT_EQ(view->DataController()->RecordCount(), persons->DataSet()->RecordCount());
  }
  // Without this, the record counts compared in the loop could agree simply by all being zero.
  EXPECT_GT(persons->DataSet()->RecordCount(), 0);
}

// Creates the window first, the reverse of having the data ready. The views stay unbound and empty
// until the module exists, then pick up dsPersons with no further call from the test.
TEST_F(DemoMainGridTest, ViewsWaitForTheDataModuleForTheirDataSource) {
  TStylesCardViewDemoMainForm* form = CreateDemoMainWindow();
  EXPECT_EQ(form->cvSlate->DataController()->DataSource(), nullptr);
  EXPECT_EQ(form->cvSlate->DataController()->RecordCount(), 0);
  CreateDemoDataModule();
  EXPECT_EQ(form->cvSlate->DataController()->DataSource(), StylesCardViewDemoMainDM->Tables.dsPersons);
  EXPECT_GT(form->cvSlate->DataController()->RecordCount(), 0);
}

std::vector<std::string> ExpectedFields(bool ANickNameBeforeBiography) {
  std::vector<std::string> fields = {"FullName",        "ID",        "FIRSTNAME",   "SECONDNAME",
                                     "GENDER",          "BIRTHNAME", "DATEOFBIRTH", "BIRTHCOUNTRY",
                                     "LOCATIONOFBIRTH", "BIOGRAPHY", "NICKNAME"};
  // Indexes 9 and 10 are BIOGRAPHY and NICKNAME; after the swap the list ends in NICKNAME,
  // BIOGRAPHY.
  if (ANickNameBeforeBiography) std::swap(fields[9], fields[10]);
  return fields;
}

TEST_F(DemoMainGridTest, EachViewHasItsElevenRowsInOrderWithTheirNamesAndKinds) {
  StartDemo();
  TStylesCardViewDemoMainForm* form = StylesCardViewDemoMainForm;
  for (const TViewCase& c : ViewCases) {
    SCOPED_TRACE(c.ViewName);
    TmzGridDBCardView* view = form->*c.View;
    // The Molvane view departs from the others in two ways: its last two rows are swapped, and its
    // caption row has a differently spelled name.
    const bool molvane = view == form->cvMolvane;
    const std::vector<std::string> fields = ExpectedFields(molvane);
    // Fatal, so that fields[i] below stays within the expected list.
    ASSERT_EQ(view->ItemCount(), int(fields.size()));
    for (int i = 0; i < view->ItemCount(); ++i) {
      // The cast yields null for a row of another class, which the next assertion turns into a
      // failure before the row is used.
      auto* row = dynamic_cast<TmzGridDBCardViewRow*>(view->Items(i));
      ASSERT_NE(row, nullptr);
      const std::string& field = fields[size_t(i)];
      SCOPED_TRACE(field);
      EXPECT_EQ(row->DataBinding()->FieldName(), field);
      EXPECT_EQ(row->Kind(), field == "FullName" ? rkCaption : rkData);
      EXPECT_EQ(row->Options().Filtering(), field != "BIOGRAPHY");
      EXPECT_EQ(row->Owner(), form);
      // Stays null for the other fields, so those rows must have no repository item. Gender and
      // birth country share the editors defined in the data module.
      TmzEditRepositoryItem* item = nullptr;
      if (field == "GENDER") item = StylesCardViewDemoMainDM->edrepGender;
      if (field == "BIRTHCOUNTRY") item = StylesCardViewDemoMainDM->edrepCountry;
      EXPECT_EQ(row->RepositoryItem(), item);
      // A row is named after its view and field, for example "cvSlateGENDER". The Molvane caption
      // row is the exception, with a small n in "Fullname".
      const std::string name =
          field == "FullName" && molvane ? "cvMolvaneFullname" : std::string(c.ViewName) + field;
      EXPECT_EQ(row->Name(), name);
      EXPECT_EQ(form->FindComponent(name), row);
    }
  }
}

TEST_F(DemoMainGridTest, StartsOnTheFirstTabWithItsViewFocused) {
  StartDemo();
  TStylesCardViewDemoMainForm* form = StylesCardViewDemoMainForm;
  EXPECT_EQ(form->mzGrid->ActiveLevel(), form->lvMolvane);
  EXPECT_EQ(form->mzGrid->FocusedView(), form->cvMolvane);
  EXPECT_TRUE(form->lvMolvane->Active());
  EXPECT_FALSE(form->lvSlate->Active());
  // The focus must already be on a record, the first one, before any input.
  EXPECT_EQ(form->cvMolvane->Controller().FocusedRecord()->RecordIndex(), 0);
}

TEST_F(DemoMainGridTest, SelectingATabFocusesItsViewAndKeepsTheOtherViewsOptions) {
  StartDemo();
  TStylesCardViewDemoMainForm* form = StylesCardViewDemoMainForm;
  std::vector<std::string> tabs;
  // The window's own handler stays bound; the test listens beside it.
  auto handler = form->mzGrid->OnActiveTabChanged;
  // The wrapper notes the tab and then calls the saved handler, so the window still reacts as it
  // would without the test.
  form->mzGrid->OnActiveTabChanged = [&](TObject* Sender, TmzGridLevel* ALevel) {
    tabs.push_back(ALevel->Caption());
    handler(Sender, ALevel);
  };
  // The demo opens on Molvane, so this is a real change of tab and must raise the event exactly
  // once.
  form->lvUserDefined->SetActive(true);
  EXPECT_EQ(tabs, std::vector<std::string>{"User Defined"});
  EXPECT_EQ(form->mzGrid->FocusedView(), form->cvUserDefined);
  // Changed while this view is the active one, to see whether the width leaks to another view or
  // is lost on leaving the tab.
  form->cvUserDefined->OptionsView().SetCardWidth(180);
  form->lvMolvane->SetActive(true);
  EXPECT_EQ(tabs, (std::vector<std::string>{"User Defined", "Molvane"}));
  EXPECT_EQ(form->mzGrid->FocusedView(), form->cvMolvane);
  // The width belongs to the view: Molvane keeps its 300, and User Defined keeps 180 although its
  // tab is no longer active.
  EXPECT_EQ(form->cvMolvane->OptionsView().CardWidth(), 300);
  EXPECT_EQ(form->cvUserDefined->OptionsView().CardWidth(), 180);
}

}  // namespace
