// The demo's tables as the build makes them, opened the way the data module opens them.
#include "demo/DemoTables.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/mzDBDataController.h"
#include "tests/demo/DemoDataFolder.h"

namespace {

namespace fs = std::filesystem;

class DemoTablesTest : public ::testing::Test {
protected:
  // Held by pointer so that the copy is made in SetUp, after the check that there are tables to
  // copy.
  std::unique_ptr<TDemoDataFolder> FFolder;
  std::unique_ptr<TComponent> FModule;

  void SetUp() override {
    // A fatal failure here skips the test body, but TearDown still runs; resetting the null
    // pointers is harmless then.
    ASSERT_TRUE(TDemoDataFolder::TablesBuilt()) << "build the target mz_demo_tables first";
    FFolder = std::make_unique<TDemoDataFolder>();
    FModule = MakeObject<TComponent>(nullptr);
  }
  void TearDown() override {
    // The module goes first, so its tables are gone before the folder with their files is deleted.
    FModule.reset();
    FFolder.reset();
  }
  fs::path DataDir() const { return FFolder->DataDir(); }
};

TEST_F(DemoTablesTest, FullNamePutsBothBlanksAndTheParenthesesAlways) {
  EXPECT_EQ(FormatFullName("Anna", "Berg", 7), "Anna Berg (7)");
  // The blank after the first name and the one before the parenthesis are both written even if the
  // second name is empty, hence two in a row. Nulls count as empty names and as the number 0.
  EXPECT_EQ(FormatFullName("Ingrid", "", 5), "Ingrid  (5)");
  EXPECT_EQ(FormatFullName(TVariant::Null(), TVariant::Null(), TVariant::Null()), "  (0)");
}

TEST_F(DemoTablesTest, TheDataModuleTablesFeedAControllerThroughDsPersons) {
  TDemoTables tables = CreateDemoTables(FModule.get());
  EXPECT_EQ(FModule->FindComponent("dsPersons"), tables.dsPersons);
  EXPECT_EQ(FModule->FindComponent("tblPersonsFullName"), tables.tblPersonsFullName);
  // The module's relative folder has been resolved against the current directory, so the database
  // reports the full path of the copy.
  EXPECT_EQ(tables.Database->Directory(), DataDir().string());
  ASSERT_TRUE(tables.tblPersons->Active());
  ASSERT_TRUE(tables.tblCountries->Active());
  EXPECT_EQ(tables.tblPersons->Fields()[0], tables.tblPersonsFullName);
  EXPECT_EQ(tables.tblPersons->FieldCount(), 11);
  EXPECT_TRUE(tables.tblCountries->DefaultFields());
  EXPECT_NE(tables.tblCountries->FindField("ACRONYM"), nullptr);
  EXPECT_EQ(tables.tblCountries->Lookup("ID", 578, "NAME"), TVariant("Norway"));

  std::unique_ptr<TmzDBDataController> controllerObject = MakeObject<TmzDBDataController>();
  TmzDBDataController& controller = *controllerObject;
  TObject fullName, country, first;
  // Items are numbered in the order they are created, so 0, 1 and 2 below stand for the full name,
  // the country and the first name.
  controller.CreateItemField(&fullName);
  controller.CreateItemField(&country);
  controller.CreateItemField(&first);
  controller.ChangeFieldName(0, "FullName");
  controller.ChangeFieldName(1, "BIRTHCOUNTRY");
  controller.ChangeFieldName(2, "FIRSTNAME");
  controller.SetDataSource(tables.dsPersons);
  ASSERT_EQ(controller.RecordCount(), tables.tblPersons->RecordCount());
  EXPECT_GE(controller.RecordCount(), 30);
  // These flags prove that the data contains a person without a second name and one without a
  // country; otherwise the loop could pass without meeting either case.
  bool emptySecondName = false, nullCountry = false;
  for (int r = 0; r < controller.RecordCount(); ++r) {
    const std::string name = VarToStr(controller.GetValue(r, 0));
    EXPECT_EQ(name.back(), ')') << name;
    emptySecondName = emptySecondName || name.find("  (") != std::string::npos;
    nullCountry = nullCountry || controller.GetValue(r, 1).IsNull();
  }
  EXPECT_TRUE(emptySecondName);
  EXPECT_TRUE(nullCountry);

  // An insert shows "(0)" until posted; then the file has the new person.
  controller.AppendNewRecord();
  // Taken while the new record is still being edited; it is the row to read before posting.
  const int inserted = controller.EditingRecordIndex();
  controller.StoreEditingValue(2, TVariant("Zelda"));
  EXPECT_EQ(VarToStr(controller.GetValue(inserted, 0)), "Zelda  (0)");
  controller.PostEditing();
  // A separate table reads the record back, so the check does not rely on what the controller or
  // tblPersons still holds.
  TTable* check = new TTable(FModule.get());
  check->SetDatabaseName("DemosDB");
  check->SetTableName("Persons.DB");
  check->Open();
  check->Last();
  EXPECT_EQ(check->FieldByName("FIRSTNAME")->AsString(), "Zelda");
  const int id = check->FieldByName("ID")->AsInteger();
  // The number is given on posting: the controller's last row must now show the stored ID in place
  // of the 0.
  EXPECT_EQ(VarToStr(controller.GetValue(controller.RecordCount() - 1, 0)), "Zelda  (" + std::to_string(id) + ")");
}

TEST_F(DemoTablesTest, TablesOpenWhenTheModuleFinishesLoading) {
  // While the owner is loading, the requests to connect and open are only remembered; EndLoading
  // carries them out.
  FModule->BeginLoading();
  TDemoTables tables = CreateDemoTables(FModule.get());
  EXPECT_FALSE(tables.Database->Connected());
  EXPECT_FALSE(tables.tblPersons->Active());
  FModule->EndLoading();
  EXPECT_TRUE(tables.Database->Connected());
  EXPECT_TRUE(tables.tblPersons->Active());
  EXPECT_TRUE(tables.tblCountries->Active());
}

TEST_F(DemoTablesTest, AMissingDataFolderOrTableNamesItAndLeavesTheComponentsClosed) {
  fs::remove(DataDir() / "Countries.DB");
  try {
    CreateDemoTables(FModule.get());
    FAIL() << "opened without Countries.DB";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find((DataDir() / "Countries.DB").string()), std::string::npos) << e.Message();
  }
  // The failed call leaves its components in the module, so the table can be looked up and seen to
  // be closed.
  auto* countries = static_cast<TTable*>(FModule->FindComponent("tblCountries"));
  ASSERT_NE(countries, nullptr);
  EXPECT_FALSE(countries->Active());
  // A new module drops the components of the first attempt before the second one creates its own
  // set under the same names.
  FModule = MakeObject<TComponent>(nullptr);

  fs::remove_all(DataDir());
  try {
    CreateDemoTables(FModule.get());
    FAIL() << "connected without the data folder";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find(DataDir().string()), std::string::npos) << e.Message();
  }
  EXPECT_FALSE(static_cast<TTable*>(FModule->FindComponent("tblPersons"))->Active());
}

}  // namespace
