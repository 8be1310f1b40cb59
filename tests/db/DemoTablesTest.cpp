// The demo's tables as the build makes them, opened the way the data module opens them. The unit
// is compiled in here because the demo library brings the windowing layer, which these tables do
// not need.
#include "demo/DemoTables.cpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/mzDBDataController.h"
#include "tests/db/DBTestSupport.h"

namespace {

namespace fs = std::filesystem;

// <build>/Data, next to <build>/tests where this program lives.
fs::path BuiltDataDir() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "Data"; }

// A copy of the built tables at <temp>/Data, with the current directory at <temp>/demo/bin so that
// "..\..\Data" resolves as it does for the demo.
class DemoTablesTest : public ::testing::Test {
protected:
  // Empty until mkdtemp has made the directory; the tests build the paths they expect in error
  // messages from it.
  fs::path FRoot;
  // Stays empty when SetUp stops before changing the directory, which is how TearDown knows
  // whether there is one to go back to.
  fs::path FSavedDir;
  // Owner handed to CreateDemoTables and to the table a test makes itself. Its components can be
  // found by name, which matters when CreateDemoTables throws and returns nothing.
  std::unique_ptr<TComponent> FModule;

  void SetUp() override {
    // A failed ASSERT returns from SetUp at once, so TearDown must cope with a null module and an
    // empty saved directory.
    ASSERT_TRUE(fs::exists(BuiltDataDir() / "Persons.DB")) << "build the target mz_demo_tables first";
    // mkdtemp overwrites the six X characters in place, so it needs a writable string that
    // outlives the call. The unique name keeps parallel runs apart.
    std::string pattern = (fs::temp_directory_path() / "mz-demo-XXXXXX").string();
    FRoot = mkdtemp(pattern.data());
    fs::create_directories(FRoot / "Data");
    fs::create_directories(FRoot / "demo" / "bin");
    for (const char* name : {"Persons.DB", "Countries.DB"}) fs::copy_file(BuiltDataDir() / name, FRoot / "Data" / name);
    FSavedDir = fs::current_path();
    fs::current_path(FRoot / "demo" / "bin");
    FModule = std::make_unique<TComponent>(nullptr);
  }
  void TearDown() override {
    // The module goes first, so its tables are released while their files and the current
    // directory still exist.
    FModule.reset();
    if (!FSavedDir.empty()) fs::current_path(FSavedDir);
    // With an error_code, remove_all reports a failed cleanup there instead of throwing out of
    // TearDown.
    std::error_code ec;
    fs::remove_all(FRoot, ec);
  }
};

// The parts are first name, blank, second name, blank and the number in parentheses. An empty
// second name therefore leaves two blanks, as in "Ingrid" + " " + "" + " (5)"; null names count as
// empty and a null number as 0.
TEST_F(DemoTablesTest, FullNamePutsBothBlanksAndTheParenthesesAlways) {
  EXPECT_EQ(FormatFullName("Anna", "Berg", 7), "Anna Berg (7)");
  EXPECT_EQ(FormatFullName("Ingrid", "", 5), "Ingrid  (5)");
  EXPECT_EQ(FormatFullName(TVariant::Null(), TVariant::Null(), TVariant::Null()), "  (0)");
}

TEST_F(DemoTablesTest, TheDataModuleTablesFeedAControllerThroughDsPersons) {
  TDemoTables tables = CreateDemoTables(FModule.get());
  EXPECT_EQ(FModule->FindComponent("dsPersons"), tables.dsPersons);
  EXPECT_EQ(FModule->FindComponent("tblPersonsFullName"), tables.tblPersonsFullName);
  EXPECT_EQ(tables.Database->Directory(), (FRoot / "Data").string());
  ASSERT_TRUE(tables.tblPersons->Active());
  ASSERT_TRUE(tables.tblCountries->Active());
  // The calculated name is a field like the others: it takes index 0 and is one of the 11.
  EXPECT_EQ(tables.tblPersons->Fields()[0], tables.tblPersonsFullName);
  EXPECT_EQ(tables.tblPersons->FieldCount(), 11);
  // Countries has no persistent fields, so ACRONYM and NAME are reached through fields made when
  // the table opens.
  EXPECT_TRUE(tables.tblCountries->DefaultFields());
  EXPECT_NE(tables.tblCountries->FindField("ACRONYM"), nullptr);
  EXPECT_EQ(tables.tblCountries->Lookup("ID", 578, "NAME"), TVariant("Norway"));

  std::unique_ptr<TmzDBDataController> controllerObject = MakeObject<TmzDBDataController>();
  TmzDBDataController& controller = *controllerObject;
  // Bare objects serve as items. Their indexes 0, 1 and 2 follow the order of the CreateItemField
  // calls, and ChangeFieldName relies on that.
  TObject fullName, country, first;
  controller.CreateItemField(&fullName);
  controller.CreateItemField(&country);
  controller.CreateItemField(&first);
  controller.ChangeFieldName(0, "FullName");
  controller.ChangeFieldName(1, "BIRTHCOUNTRY");
  controller.ChangeFieldName(2, "FIRSTNAME");
  controller.SetDataSource(tables.dsPersons);
  ASSERT_EQ(controller.RecordCount(), tables.tblPersons->RecordCount());
  EXPECT_GE(controller.RecordCount(), 30);
  // Gathered over all rows and checked after the loop: the built data must hold at least one
  // person without a second name and one without a country.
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
  // Valid while the record is being inserted; after posting, the person is looked up as the last
  // record instead.
  const int inserted = controller.EditingRecordIndex();
  controller.StoreEditingValue(2, TVariant("Zelda"));
  EXPECT_EQ(VarToStr(controller.GetValue(inserted, 0)), "Zelda  (0)");
  controller.PostEditing();
  // A second table on the same file reads what was really written, not what the controller holds
  // in memory.
  TTable* check = new TTable(FModule.get());
  check->SetDatabaseName("DemosDB");
  check->SetTableName("Persons.DB");
  check->Open();
  check->Last();
  EXPECT_EQ(check->FieldByName("FIRSTNAME")->AsString(), "Zelda");
  // The table assigns the number on posting, so the expected full name is built from the number
  // read back.
  const int id = check->FieldByName("ID")->AsInteger();
  EXPECT_EQ(VarToStr(controller.GetValue(controller.RecordCount() - 1, 0)), "Zelda  (" + std::to_string(id) + ")");
}

// While the owner is loading, CreateDemoTables sets the components up but leaves them closed;
// EndLoading then connects the database and opens both tables.
TEST_F(DemoTablesTest, TablesOpenWhenTheModuleFinishesLoading) {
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
  fs::remove(FRoot / "Data" / "Countries.DB");
  try {
    CreateDemoTables(FModule.get());
    FAIL() << "opened without Countries.DB";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find((FRoot / "Data" / "Countries.DB").string()), std::string::npos) << e.Message();
  }
  // The call threw, so its result is lost; the component is still there under its owner and is
  // found by name.
  auto* countries = static_cast<TTable*>(FModule->FindComponent("tblCountries"));
  ASSERT_NE(countries, nullptr);
  EXPECT_FALSE(countries->Active());
  // A fresh owner lets the second attempt start without the components left by the first.
  FModule = std::make_unique<TComponent>(nullptr);

  fs::remove_all(FRoot / "Data");
  try {
    CreateDemoTables(FModule.get());
    FAIL() << "connected without the data folder";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find((FRoot / "Data").string()), std::string::npos) << e.Message();
  }
  EXPECT_FALSE(static_cast<TTable*>(FModule->FindComponent("tblPersons"))->Active());
}

}  // namespace
