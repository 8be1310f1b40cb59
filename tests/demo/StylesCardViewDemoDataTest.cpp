/*
 * Exercises the demo's data module against table files on disk: what it opens, how edits reach
 * Persons.DB, how a missing file is reported, and what the gender, country and portrait components
 * show. A test creates the module, or starts the whole demo, and then inspects its tables directly
 * or through a grid data controller bound to dsPersons. Exceptions that reach the Application are
 * collected as text in the fixture, so a test can require none or exactly one. The components must
 * outlive the controller bound to them, which fixes the order of cleanup.
 */
#include "demo/StylesCardViewDemoData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/mzDBDataController.h"
#include "demo/DemoPortraits.h"
#include "demo/DemoStartup.h"
#include "demo/DemoTables.h"
#include "editors/mzEditRepositoryItems.h"
#include "grid/card/mzGridCardView.h"
#include "platform/base/FormatSettings.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/ImageList.h"
#include "tests/demo/DemoDataFolder.h"

namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture object for each test, so the data folder, the error list and the
// controller never carry over. Members are destroyed in reverse order: the controller goes before
// the item objects it was given, and the data folder goes last.
class DemoDataModuleTest : public testing::Test {
protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, though TearDown still runs.
    ASSERT_TRUE(TDemoDataFolder::TablesBuilt()) << "build the target mz_demo_tables first";
    Application->OnException = [this](TObject*, const std::exception& AError) { Errors.push_back(AError.what()); };
  }
  void TearDown() override {
    // The controller is released while the data source it is bound to still exists.
    FController.reset();
    Application->DestroyComponents();
    // The handler captures this fixture, so it must not outlive it. Clearing it last still catches
    // errors raised while the components are destroyed.
    Application->OnException = nullptr;
  }

  // A controller bound through the module's dsPersons with items FullName, ID, FIRSTNAME,
  // SECONDNAME (0..3).
  TmzDBDataController& BindController(TDataSource* ASource) {
    FController = MakeObject<TmzDBDataController>();
    for (const char* name : {"FullName", "ID", "FIRSTNAME", "SECONDNAME"}) {
      // The controller knows an item by its address. Each object lives on the heap, so that
      // address stays valid when FItems grows, and the creation order gives the indexes 0 to 3
      // that the tests pass to GetValue.
      FItems.push_back(MakeObject<TObject>());
      FController->CreateItemField(FItems.back().get());
      FController->ChangeFieldName(FController->GetItemIndex(FItems.back().get()), name);
    }
    FController->SetDataSource(ASource);
    return *FController;
  }

  // The persons file read on its own, without the module: (ID, FIRSTNAME) of the last record.
  std::pair<int, std::string> LastPersonInFile() {
    // The stack owner frees the table on return, after the pair has taken its own copies of the
    // two values.
    TComponent owner(nullptr);
    auto* table = new TTable(&owner);
    table->SetDatabaseName(Data.DataDir().string());
    table->SetTableName("Persons.DB");
    table->Open();
    table->Last();
    return {table->FieldByName("ID")->AsInteger(), table->FieldByName("FIRSTNAME")->AsString()};
  }

  TDemoDataFolder Data;
  std::vector<std::string> Errors;
  std::vector<std::unique_ptr<TObject>> FItems;
  std::unique_ptr<TmzDBDataController> FController;
};

TEST_F(DemoDataModuleTest, OpensBothTablesFromTheDataFolderWhenCreated) {
  TStylesCardViewDemoMainDM* dm = CreateDemoDataModule();
  // The message is evaluated only when the assertion fails, so front() is never called on an empty
  // vector.
  ASSERT_TRUE(Errors.empty()) << Errors.front();
  EXPECT_EQ(StylesCardViewDemoMainDM, dm);
  EXPECT_TRUE(dm->Tables.Database->Connected());
  EXPECT_EQ(dm->Tables.Database->Directory(), Data.DataDir().string());
  ASSERT_TRUE(dm->Tables.tblPersons->Active());
  ASSERT_TRUE(dm->Tables.tblCountries->Active());
  EXPECT_EQ(dm->Tables.tblPersons->FieldCount(), 11);
  EXPECT_EQ(dm->Tables.tblPersons->Fields()[0], dm->Tables.tblPersonsFullName);
  EXPECT_EQ(dm->Tables.dsPersons->DataSet(), dm->Tables.tblPersons);
  EXPECT_EQ(dm->Tables.dsCountries->DataSet(), dm->Tables.tblCountries);
  // The main window finds them by these names.
  for (const char* name : {"Database", "tblPersons", "tblPersonsFullName", "tblPersonsNICKNAME", "dsPersons",
                           "tblCountries", "dsCountries"})
    EXPECT_NE(dm->FindComponent(name), nullptr) << name;
  EXPECT_EQ(dm->Tables.tblCountries->Lookup("ID", 578, "NAME"), TVariant("Norway"));
}

TEST_F(DemoDataModuleTest, AControllerBoundThroughDsPersonsSeesEveryPersonWithTheFullName) {
  TStylesCardViewDemoMainDM* dm = CreateDemoDataModule();
  TmzDBDataController& c = BindController(dm->Tables.dsPersons);
  // Fatal, because the loop below indexes the persons by the controller's own count.
  ASSERT_EQ(c.RecordCount(), dm->Tables.tblPersons->RecordCount());
  ASSERT_GE(c.RecordCount(), 30);
  for (int r = 0; r < c.RecordCount(); ++r)
    EXPECT_EQ(VarToStr(c.GetValue(r, 0)), FormatFullName(c.GetValue(r, 2), c.GetValue(r, 3), c.GetValue(r, 1)))
        << "record " << r;

  // An edit and an insert land in the file, texts verbatim.
  const std::string tricky = "O'Hara; DROP TABLE \"Persons\";--";
  ASSERT_TRUE(c.ChangeFocusedRowIndex(0));
  c.BeginEditing();
  c.StoreEditingValue(3, TVariant(tricky));
  c.PostEditing();
  ASSERT_TRUE(Errors.empty()) << Errors.front();
  EXPECT_EQ(VarToStr(c.GetValue(0, 3)), tricky);
  // The full name must follow the edit: it is recomputed from the new second name with the first
  // name and ID unchanged.
  EXPECT_EQ(VarToStr(c.GetValue(0, 0)), FormatFullName(c.GetValue(0, 2), tricky, c.GetValue(0, 1)));

  // Also the index of the record about to be appended, since the existing ones occupy 0 to before
  // - 1.
  const int before = c.RecordCount();
  c.AppendNewRecord();
  c.StoreEditingValue(2, TVariant("Zelda"));
  // Before posting, the second name is empty, which leaves two spaces, and the ID still reads 0.
  // Posting assigns the real ID, so the same row then ends in that number instead.
  EXPECT_EQ(VarToStr(c.GetValue(c.EditingRecordIndex(), 0)), "Zelda  (0)");
  c.PostEditing();
  ASSERT_EQ(c.RecordCount(), before + 1);
  const auto [id, first] = LastPersonInFile();
  EXPECT_EQ(first, "Zelda");
  EXPECT_EQ(VarToStr(c.GetValue(before, 0)), "Zelda  (" + std::to_string(id) + ")");

  // A separate table object reads the file again, so the check does not depend on what the
  // controller or the module holds in memory.
  TComponent owner(nullptr);
  auto* check = new TTable(&owner);
  check->SetDatabaseName(Data.DataDir().string());
  check->SetTableName("Persons.DB");
  check->Open();
  // Finds the edited person by ID rather than by position.
  ASSERT_TRUE(check->Locate("ID", c.GetValue(0, 1)));
  EXPECT_EQ(check->FieldByName("SECONDNAME")->AsString(), tricky);
  EXPECT_EQ(check->RecordCount(), before + 1);
}

TEST_F(DemoDataModuleTest, AMissingDataReportsTheFileAndTheMainWindowStillComesUp) {
  struct TCase {
    const char* Remove;  // under the data folder; empty: the folder itself
    const char* Named;   // what the message names, under the data folder
  };
  for (const TCase& test :
       {TCase{"Countries.DB", "Countries.DB"}, TCase{"Persons.DB", "Persons.DB"}, TCase{"", ""}}) {
    SCOPED_TRACE(std::string("missing ") + (*test.Remove ? test.Remove : "data folder"));
    // Each case gets its own folder, which the demo is expected to use instead of the fixture's:
    // the error has to name a path under this one.
    TDemoDataFolder data;
    if (*test.Remove)
      fs::remove(data.DataDir() / test.Remove);
    else
      fs::remove_all(data.DataDir());
    // Drops the reports of the previous case, as each must produce exactly one.
    Errors.clear();

    StartDemo();
    // One report is expected even when the whole folder is gone and neither table can be opened.
    ASSERT_EQ(Errors.size(), 1u);
    const std::string named = *test.Named ? (data.DataDir() / test.Named).string() : data.DataDir().string();
    EXPECT_NE(Errors[0].find(named), std::string::npos) << Errors[0];
    ASSERT_NE(StylesCardViewDemoMainForm, nullptr);
    ASSERT_NE(StylesCardViewDemoMainDM, nullptr);
    EXPECT_EQ(Application->MainForm(), StylesCardViewDemoMainForm);
    StylesCardViewDemoMainForm->Show();
    EXPECT_TRUE(StylesCardViewDemoMainForm->Visible());

    // Nothing half-open: the views bound through dsPersons stay empty.
    TStylesCardViewDemoMainDM* dm = StylesCardViewDemoMainDM;
    // With just Countries.DB missing, the persons table could open by itself, yet it too has to
    // end up closed and the database disconnected.
    EXPECT_FALSE(dm->Tables.tblPersons->Active());
    EXPECT_FALSE(dm->Tables.tblCountries->Active());
    EXPECT_FALSE(dm->Tables.Database->Connected());
    EXPECT_EQ(BindController(dm->Tables.dsPersons).RecordCount(), 0);
    // Same order as in TearDown, repeated here so that the next case starts the demo from nothing.
    FController.reset();
    Application->DestroyComponents();
  }
}

TEST_F(DemoDataModuleTest, ComponentsComeInTheModulesOrder) {
  TStylesCardViewDemoMainDM* dm = CreateDemoDataModule();
  std::vector<std::string> names;
  for (int i = 0; i < dm->ComponentCount(); ++i) {
    const std::string& name = dm->Components(i)->Name();
    // Fields and styles sit between the components they belong to.
    if (name.rfind("tblPersons", 0) == 0 && name != "tblPersons") continue;
    // rfind with position 0 can match only at the start, which makes it a prefix test. It is
    // case-sensitive, so "st" skips the styles but keeps "StyleRepository".
    if (name.rfind("mzStyle", 0) == 0 || name.rfind("st", 0) == 0 || name.rfind("cvss", 0) == 0) continue;
    names.push_back(name);
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{"Database", "tblPersons", "dsPersons", "StyleRepository", "tblCountries",
                                      "dsCountries", "EditRepository", "edrepGender", "edrepCountry"}));
  // The cast gives both sides the type TComponent*, so the same base address is compared.
  EXPECT_EQ(dm->FindComponent("cvssUserDefined"), static_cast<TComponent*>(dm->StyleSheets.cvssUserDefined));
}

TEST_F(DemoDataModuleTest, GenderShowsFemaleAndMaleWithTheirPictures) {
  TStylesCardViewDemoMainDM* dm = CreateDemoDataModule();
  ASSERT_EQ(dm->EditRepository->Count(), 2);
  EXPECT_EQ(dm->EditRepository->Items(0), dm->edrepGender);
  EXPECT_EQ(dm->EditRepository->Items(1), dm->edrepCountry);
  const TmzImageComboBoxProperties& gender = *dm->edrepGender->Properties();
  EXPECT_EQ(gender.Images(), dm->ilPics.get());
  EXPECT_FALSE(gender.MultiLineText());
  ASSERT_EQ(gender.Items().Count(), 2);
  struct TCase {
    const char* Description;
    int ImageIndex;
    bool Value;
  };
  for (int i = 0; i < 2; ++i) {
    // The stored value is a boolean: false shows "Female" with picture 0, true shows "Male" with
    // picture 1.
    const TCase c = i == 0 ? TCase{"Female", 0, false} : TCase{"Male", 1, true};
    const TmzImageComboBoxItem& item = gender.Items().Items(i);
    EXPECT_EQ(item.Description(), c.Description);
    EXPECT_EQ(item.ImageIndex(), c.ImageIndex);
    EXPECT_EQ(item.Value(), TVariant(c.Value));
    EXPECT_EQ(Utf16ToUtf8(gender.DisplayTextOfValue(TVariant(c.Value), false)), c.Description);
  }
}

// 0x00BBGGRR split into its channels.
struct TRgb {
  int R, G, B;
  // For example, 0x00336699 gives R = 0x99 (153), G = 0x66 (102) and B = 0x33 (51).
  explicit TRgb(TColor AColor) : R(AColor & 0xFF), G((AColor >> 8) & 0xFF), B((AColor >> 16) & 0xFF) {}
};

TEST_F(DemoDataModuleTest, PortraitsAreAWomanWithBlondHairAndAManWithDarkHairOnATransparentGround) {
  TImageList list(16, 16);
  ASSERT_EQ(AddDemoPortraits(list), 0);
  ASSERT_EQ(list.Count(), 2);
  TBitmap woman, man;
  // Drawn over two grounds: a pixel that follows the ground is transparent.
  TBitmap womanOnBlack, manOnBlack;
  // Each portrait is drawn over white and over black. An opaque pixel comes out the same both
  // times, while a transparent one differs.
  list.GetBitmap(0, woman, clWhite);
  list.GetBitmap(1, man, clWhite);
  list.GetBitmap(0, womanOnBlack, clBlack);
  list.GetBitmap(1, manOnBlack, clBlack);
  ASSERT_EQ(woman.Width(), 16);
  ASSERT_EQ(woman.Height(), 16);
  // The two upper corners and the middle of the left edge lie outside both figures.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{15, 0}, std::pair{0, 8}}) {
    EXPECT_NE(woman.Pixel(x, y), womanOnBlack.Pixel(x, y)) << x << "," << y;
    EXPECT_NE(man.Pixel(x, y), manOnBlack.Pixel(x, y)) << x << "," << y;
  }
  // The faces and the hair are opaque.
  for (const auto& [x, y] : {std::pair{8, 2}, std::pair{7, 7}}) {
    EXPECT_EQ(woman.Pixel(x, y), womanOnBlack.Pixel(x, y)) << x << "," << y;
    EXPECT_EQ(man.Pixel(x, y), manOnBlack.Pixel(x, y)) << x << "," << y;
  }
  // Pixel (8, 2) was just shown to be opaque, so its colour is the hair's own and not the white
  // ground's.
  const TRgb blond(woman.Pixel(8, 2)), dark(man.Pixel(8, 2));
  EXPECT_GT(blond.R, 200);
  EXPECT_GT(blond.G, 150);
  EXPECT_LT(blond.B, blond.G);
  // The three channels can add up to 765, so a sum below 200 means dark whatever the hue.
  EXPECT_LT(dark.R + dark.G + dark.B, 200);
  // The hair of the woman falls to her shoulders; the man's is short.
  EXPECT_EQ(woman.Pixel(2, 10), womanOnBlack.Pixel(2, 10));
  // At the same point where the woman's hair is opaque, the man's picture lets the ground through.
  EXPECT_NE(man.Pixel(2, 10), manOnBlack.Pixel(2, 10));

  // The module's list holds the same two pictures.
  TStylesCardViewDemoMainDM* dm = CreateDemoDataModule();
  ASSERT_EQ(dm->ilPics->Count(), 2);
  TBitmap fromModule;
  dm->ilPics->GetBitmap(1, fromModule, clWhite);
  // The fatal assertion stops at the first differing pixel instead of reporting up to 256 of them.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(fromModule.Pixel(x, y), man.Pixel(x, y)) << x << "," << y;
}

TEST_F(DemoDataModuleTest, CountryShowsTheNameOfItsKeyAndNothingForAMissingKey) {
  TStylesCardViewDemoMainDM* dm = CreateDemoDataModule();
  ASSERT_TRUE(Errors.empty()) << Errors.front();
  const TmzLookupComboBoxProperties& country = *dm->edrepCountry->Properties();
  EXPECT_EQ(country.ListSource(), dm->Tables.dsCountries);
  EXPECT_EQ(country.KeyFieldNames(), "ID");
  EXPECT_EQ(country.ListFieldNames(), "ACRONYM;NAME");
  // Index 1 in "ACRONYM;NAME" picks NAME, which is why key 578 displays "Norway" and not its
  // acronym.
  EXPECT_EQ(country.ListFieldIndex(), 1);
  struct TCase {
    TVariant Key;
    const char* Text;
  };
  // 999 matches no country and Null is no key at all; both must display as empty text rather than
  // as the raw key.
  for (const TCase& c : {TCase{TVariant(578), "Norway"}, TCase{TVariant(392), "Japan"}, TCase{TVariant(999), ""},
                         TCase{TVariant::Null(), ""}})
    EXPECT_EQ(Utf16ToUtf8(country.DisplayTextOfValue(c.Key, false)), c.Text) << VarToStr(c.Key);
}

}  // namespace
