// The lookup combo box in grid cells over copies of the demo's tables: a BIRTHCOUNTRY cell shows the
// NAME of the country whose ID it holds, and a row chosen in the drop-down is posted into the
// persons table file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editors/mzEditRepository.h"
#include "editors/mzEditRepositoryItems.h"
#include "editors/mzLookupComboBox.h"
#include "platform/db/DBTypes.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/InputSimulation.h"
#include "tests/grid/table/DBGridFixture.h"

namespace {

// Copies of the built Persons.DB and Countries.DB in a temporary folder, open; a probe table view
// on a shown form with the items ID and BIRTHCOUNTRY, the latter edited by a repository item set up
// as the demo's country editor (key ID, columns ACRONYM and NAME, NAME shown).
class LookupComboBoxInplaceTest : public testing::Test, protected TDBGridFixtureOf<TDBProbeTableView> {
protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    const fs::path built = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "Data";
    if (!fs::exists(built / "Persons.DB")) GTEST_SKIP() << "the demo's tables are not built";
    Persons = CopyTable(built, "Persons.DB");
    Countries = CopyTable(built, "Countries.DB");

    auto* repository = TComponent::Create<TmzEditRepository>(DataOwner());
    auto* item = repository->AddNewItem(&CreateEditRepositoryItem<TmzEditRepositoryLookupComboBoxItem>);
    Lookup = static_cast<TmzLookupComboBoxProperties*>(item->Properties());
    Lookup->SetListSource(NewSource(Countries));
    Lookup->SetKeyFieldNames("ID");
    Lookup->SetListFieldNames("ACRONYM;NAME");
    Lookup->SetListFieldIndex(1);
    Lookup->SetImmediatePost(true);

    View->ItemWidth = 120;
    SetDataSet(Persons);
    AddItem("ID");
    Country = AddItem("BIRTHCOUNTRY");
    Country->SetRepositoryItem(item);
    Show();
  }

  // The country NAME of an ID, read from the countries table itself.
  std::string CountryName(int AId) { return VarToStr(Countries->Lookup("ID", TVariant(AId), "NAME")); }
  int StoredCountry(int ARecordIndex) {
    const TVariant value = View->DataController()->GetValue(ARecordIndex, Country->Index());
    return value.IsNull() ? -1 : value.AsInteger();
  }

  TTable* Persons = nullptr;
  TTable* Countries = nullptr;
  TmzLookupComboBoxProperties* Lookup = nullptr;
  TmzCustomGridTableItem* Country = nullptr;
};

TEST_F(LookupComboBoxInplaceTest, ACellShowsTheCountryNameOfItsKeyAndNothingForAMissingKey) {
  ASSERT_GT(View->DataController()->RecordCount(), 3);
  ASSERT_EQ(StoredCountry(0), 578);
  EXPECT_EQ(Country->GetDataText(0), "Norway");
  for (int record = 1; record < 4; ++record) {
    SCOPED_TRACE(record);
    const int id = StoredCountry(record);
    EXPECT_EQ(Country->GetDataText(record), id < 0 ? std::string() : CountryName(id));
  }
  // A key no country has.
  Persons->First();
  Persons->Edit();
  Persons->FieldByName("BIRTHCOUNTRY")->SetValue(TVariant(9999));
  Persons->Post();
  EXPECT_EQ(StoredCountry(0), 9999);
  EXPECT_EQ(Country->GetDataText(0), "");
  EXPECT_TRUE(Errors.empty());
}

TEST_F(LookupComboBoxInplaceTest, ARowChosenInTheDropDownIsPostedIntoThePersonsTable) {
  View->DataController()->ChangeFocusedRowIndex(0);
  View->Controller().SetFocusedItem(Country);
  TmzGridEditingController& editing = View->Controller().EditingController();
  ASSERT_TRUE(editing.ShowEdit(Country));
  auto* combo = dynamic_cast<TmzLookupComboBox*>(editing.Edit());
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->Text(), u"Norway");
  combo->DropDown();
  ASSERT_TRUE(combo->DroppedDown());
  TmzDBLookupGrid& grid = combo->LookupGrid();
  EXPECT_EQ(grid.CellText(grid.FocusedRecord(), 1), u"Norway") << "the value's row is focused";
  grid.SetFocusedRow(0);
  const int chosen = grid.FocusedRecord();
  const int chosenId = Lookup->DataController().GetRecordKeyValues(chosen).AsInteger();
  SimulateClick(&grid, {grid.RowRect(0).Left + 5, grid.RowRect(0).Top + 2});
  Application->ProcessMessages();
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->EditValue().AsInteger(), chosenId);
  // Leaving the record posts it.
  editing.HideEdit(true);
  View->DataController()->ChangeFocusedRowIndex(1);
  Application->ProcessMessages();
  EXPECT_TRUE(Errors.empty());
  EXPECT_EQ(Country->GetDataText(0), CountryName(chosenId));

  // The table file holds the chosen key.
  TTable* check = OpenTable("Persons.DB");
  check->First();
  EXPECT_EQ(check->FieldByName("BIRTHCOUNTRY")->Value().AsInteger(), chosenId);
  EXPECT_NE(chosenId, 578);
}

TEST_F(LookupComboBoxInplaceTest, AListOnTheEditedTableIsRefusedAndTheCellsStayAsTheyWere) {
  // Showing the cells bound the properties to the persons' BIRTHCOUNTRY field.
  ASSERT_EQ(Lookup->DataField(), Persons->FieldByName("BIRTHCOUNTRY"));
  TDataSource* countries = Lookup->ListSource();
  auto* persons = static_cast<TmzGridDBDataController&>(*View->DataController()).DataSource();
  try {
    Lookup->SetListSource(persons);
    FAIL() << "no error";
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Circular datalinks are not allowed");
  }
  EXPECT_EQ(Lookup->ListSource(), countries);
  Grid->Repaint();
  Application->ProcessMessages();
  EXPECT_EQ(Country->GetDataText(0), "Norway");
  EXPECT_TRUE(Errors.empty());
}

}  // namespace
