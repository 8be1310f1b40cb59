// The image combo box in a grid cell over a Boolean dataset field, as the demo's gender: painted
// without an editor as a picture and a description, edited through its drop-down.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "editors/mzEditRepository.h"
#include "editors/mzEditRepositoryItems.h"
#include "editors/mzImageComboBox.h"
#include "grid/mzGrid.h"
#include "grid/mzGridDBDataDefinitions.h"
#include "grid/mzGridEditingController.h"
#include "grid/mzGridLevel.h"
#include "grid/mzGridSite.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Form.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/InputSimulation.h"
#include "platform/ui/Snapshot.h"
#include "tests/grid/ProbeTableView.h"

namespace {
// These solid colors stand for the two pictures; the painting test recognises a picture by
// counting pixels of its color.
constexpr TColor WomanColor = clRed;
constexpr TColor ManColor = clBlue;

// Replaces the probe view's data controller with the dataset-backed one. The fixture's
// static_casts to TmzGridDBDataController are valid only because of this override.
class TDBProbeTableView : public TProbeTableView {
public:
  using TProbeTableView::TProbeTableView;

protected:
  std::unique_ptr<TmzCustomDataController> CreateDataController() override {
    return MakeObject<TmzGridDBDataController>(this);
  }
};

// A table PERSONS (ID, GENDER Boolean) with a woman, a man and a person of unknown gender; the grid
// shows ID and GENDER on a shown form, GENDER through an image combo box repository item with two
// solid 16x16 pictures (red: woman, blue: man).
class ImageComboBoxInplaceTest : public testing::Test {
protected:
  ImageComboBoxInplaceTest() {
    // mkdtemp overwrites the X's in place, which is why the pattern is a mutable string. Every
    // fixture object gets its own folder, so tables of different tests cannot collide.
    std::string pattern = (std::filesystem::temp_directory_path() / "mz-grid-XXXXXX").string();
    FDir = mkdtemp(pattern.data());
    auto* database = new TDatabase(FOwner.get());
    database->SetDatabaseName("GenderDB");
    database->SetParams({"PATH=" + FDir.string()});
    FTable = new TTable(FOwner.get());
    FTable->SetDatabaseName("GenderDB");
    FTable->SetTableName("PERSONS");
    FTable->FieldDefs().Add("ID", ftInteger);
    FTable->FieldDefs().Add("GENDER", ftBoolean);
    FTable->CreateTable();
    FTable->Open();
    for (int id : {1, 2, 3}) {
      FTable->Append();
      FTable->FieldByName("ID")->SetValue(TVariant(id));
      // Id 1 gets false (woman) and id 2 gets true (man); id 3 is left unassigned so that its
      // GENDER is Null.
      if (id < 3) FTable->FieldByName("GENDER")->SetValue(TVariant(id == 2));
      FTable->Post();
    }
    auto* source = new TDataSource(FOwner.get());
    source->SetDataSet(FTable);

    // Both pictures lie side by side in one strip; the list's 16x16 size splits it into picture 0
    // (x 0 to 16, red) and picture 1 (x 16 to 32, blue).
    TBitmap strip(32, 16);
    strip.Canvas().FillSolidRect({0, 0, 16, 16}, WomanColor);
    strip.Canvas().FillSolidRect({16, 0, 32, 16}, ManColor);
    Pictures.AddMasked(strip, clNone);
    auto* repository = TComponent::Create<TmzEditRepository>(FOwner.get());
    auto* gender = repository->AddNewItem<TmzEditRepositoryImageComboBoxItem>();
    Properties = static_cast<TmzImageComboBoxProperties*>(gender->Properties());
    Properties->SetImages(&Pictures);
    for (auto [text, value] : {std::pair{"Female", false}, std::pair{"Male", true}}) {
      // No picture index is assigned, so the order of adding matters: "Female" comes first and
      // shows red, "Male" second and shows blue.
      TmzImageComboBoxItem& item = Properties->Items().Add();  // pictures 0 and 1
      item.SetDescription(text);
      item.SetValue(TVariant(value));
    }

    Form = TComponent::Create<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Grid = TComponent::Create<TmzGrid>(FOwner.get());
    Grid->SetParent(Form);
    Grid->SetBounds(0, 0, 300, 200);
    View = Grid->CreateView<TDBProbeTableView>();
    // GenderCell computes with this width: the second item covers x 90 to 180.
    View->ItemWidth = 90;
    Grid->Levels().Add()->SetGridView(View);
    Grid->SetFocusedView(View);
    static_cast<TmzGridDBDataController&>(*View->DataController()).SetDataSource(source);
    TmzCustomGridTableItem* id = View->CreateItem();
    static_cast<TmzGridItemDBDataBinding&>(*id->DataBinding()).SetFieldName("ID");
    GenderItem = View->CreateItem();
    static_cast<TmzGridItemDBDataBinding&>(*GenderItem->DataBinding()).SetFieldName("GENDER");
    GenderItem->SetRepositoryItem(gender);
    // Exceptions that reach the application are collected, so that a test can assert at its end
    // that none occurred.
    Application->OnException = [this](TObject*, const std::exception& AError) { Errors.push_back(AError.what()); };
    Form->Show();
    Application->ProcessMessages();
    // Row and item are chosen before the site takes the focus, so every test starts on the GENDER
    // cell of row 0, the woman.
    View->DataController()->ChangeFocusedRowIndex(0);
    View->Controller().SetFocusedItem(GenderItem);
    View->Site()->SetFocus();
    Application->ProcessMessages();
  }
  ~ImageComboBoxInplaceTest() override {
    // The handler captures this fixture, so it must be gone before the fixture is.
    Application->OnException = nullptr;
    // The form is the grid's parent but FOwner is its owner. Detaching the grid first keeps it out
    // of the form's deletion, and FOwner destroys it afterwards.
    Grid->SetParent(nullptr);
    delete Form;
    // Done here and not left to the member destructors: Pictures is declared after FOwner and
    // would be destroyed before it, while the combo box properties still point to it. The table
    // also has to go before its folder is removed.
    FOwner.reset();
    std::error_code ec;
    // The error_code overload does not throw on a file system error, which matters in a
    // destructor.
    std::filesystem::remove_all(FDir, ec);
  }
  // Handles the pending messages after the key, so its effects can be checked as soon as this
  // returns.
  void Press(std::uint16_t AKey, TShiftState AShift = {}) {
    SimulateKeyStroke(Form, AKey, AShift);
    Application->ProcessMessages();
  }
  TmzGridEditingController& Editing() const { return View->Controller().EditingController(); }
  // The gender cell of a row, in the site's coordinates.
  TRect GenderCell(int ARow) const {
    // Holds only while GENDER is the second item and the rows start at the top of the site: row 1
    // covers y from RowHeight to 2 * RowHeight.
    return {View->ItemWidth, ARow * View->RowHeight, 2 * View->ItemWidth, (ARow + 1) * View->RowHeight};
  }
  // Reads the table and not the view's data controller, so it shows what was really posted. It
  // moves the table's cursor, so call it once editing is over, with an existing id.
  TVariant StoredGender(int AId) const {
    FTable->First();
    while (!FTable->Eof() && FTable->FieldByName("ID")->Value().AsInteger() != AId) FTable->Next();
    return FTable->FieldByName("GENDER")->Value();
  }

  std::filesystem::path FDir;
  std::unique_ptr<TComponent> FOwner = std::make_unique<TComponent>(nullptr);
  TImageList Pictures{16, 16};
  TTable* FTable = nullptr;
  TmzImageComboBoxProperties* Properties = nullptr;
  TForm* Form = nullptr;
  TmzGrid* Grid = nullptr;
  TDBProbeTableView* View = nullptr;
  TmzCustomGridTableItem* GenderItem = nullptr;
  std::vector<std::string> Errors;
};

// Right and Bottom are exclusive. ColorToRGB brings the color constant into the form that Pixel
// returns; a match adds 1, so a whole 16x16 picture counts 256.
int CountColor(const TBitmap& AImage, const TRect& AArea, TColor AColor) {
  int n = 0;
  for (int y = AArea.Top; y < AArea.Bottom; ++y)
    for (int x = AArea.Left; x < AArea.Right; ++x) n += AImage.Pixel(x, y) == ColorToRGB(AColor);
  return n;
}
}  // namespace

TEST_F(ImageComboBoxInplaceTest, CellsShowThePictureAndTheDescriptionWithoutAnEditor) {
  // An open editor would cover the cell and the image would show the editor's painting instead.
  ASSERT_FALSE(Editing().IsEditing());
  // PNG is lossless, so exact color comparison still works after saving and loading.
  const std::string file = testing::TempDir() + "/ImageComboBoxInplace_cells.png";
  SaveControlImage(*View->Site(), file);
  TBitmap image;
  ASSERT_TRUE(image.LoadFromFile(file));
  // Row 0 a woman, row 1 a man, row 2 (Null) no picture; each picture whole (16 x 16).
  EXPECT_EQ(CountColor(image, GenderCell(0), WomanColor), 256);
  EXPECT_EQ(CountColor(image, GenderCell(0), ManColor), 0);
  EXPECT_EQ(CountColor(image, GenderCell(1), ManColor), 256);
  EXPECT_EQ(CountColor(image, GenderCell(2), WomanColor) + CountColor(image, GenderCell(2), ManColor), 0);
  TmzCustomGridRecord* woman = View->ViewData().GetRecordByIndex(0);
  TmzCustomGridRecord* unknown = View->ViewData().GetRecordByIndex(2);
  EXPECT_EQ(woman->DisplayText(GenderItem), "Female");
  // Null equals neither item's value, so no description is found.
  EXPECT_EQ(unknown->DisplayText(GenderItem), "");
  EXPECT_TRUE(Errors.empty());
}

TEST_F(ImageComboBoxInplaceTest, AltDownOpensTheListAndChoosingTheOtherItemIsStored) {
  // The grid opens the cell's editor (as a click does); Alt+Down then opens its list.
  ASSERT_TRUE(Editing().ShowEdit(GenderItem));
  Application->ProcessMessages();
  Press(VK_DOWN, {ssAlt});
  auto* edit = dynamic_cast<TmzImageComboBox*>(Editing().Edit());
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(edit->DroppedDown());
  // Row 0 stores false, the value of the first item.
  EXPECT_EQ(edit->ListBox().ItemIndex(), 0) << "the cell's value is selected";
  Press(VK_DOWN);
  Press(VK_RETURN);  // chooses "Male"
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_TRUE(edit->EditValue() == TVariant(true));
  // The first Enter was used up by the list and left the editor open, hence a second one.
  Press(VK_RETURN);  // ends the edit
  // The choice reaches the table only with this post; StoredGender would otherwise still read the
  // old value.
  View->DataController()->PostEditing();
  EXPECT_TRUE(StoredGender(1) == TVariant(true));
  EXPECT_TRUE(Errors.empty());
}

TEST_F(ImageComboBoxInplaceTest, WithImmediatePostTheChoiceReachesTheRecordAtOnceAndEscapeChangesNothing) {
  Properties->SetImmediatePost(true);
  ASSERT_TRUE(Editing().ShowEdit(GenderItem));
  Application->ProcessMessages();
  Press(VK_F4);
  auto* edit = static_cast<TmzImageComboBox*>(Editing().Edit());
  Press(VK_DOWN);
  Press(VK_ESCAPE);  // closes the list without a choice
  EXPECT_FALSE(edit->DroppedDown());
  // Down had moved the list to "Male", but Escape drops that selection and keeps the editor open
  // with the stored false.
  EXPECT_TRUE(edit->EditValue() == TVariant(false));
  EXPECT_TRUE(Editing().IsEditing());
  Press(VK_F4);
  Press(VK_DOWN);
  Press(VK_RETURN);
  // Neither an Enter to end the edit nor PostEditing has run yet, so the value can only have come
  // from the immediate post.
  EXPECT_TRUE(View->DataController()->EditingValue(GenderItem->Index()) == TVariant(true))
      << "posted into the record being edited";
  // The grid ending the edit takes an open drop-down away.
  Press(VK_F4);
  ASSERT_TRUE(edit->DroppedDown());
  Editing().HideEdit(false);
  // The editor is still used after HideEdit, so the test relies on the controller keeping the
  // hidden editor alive.
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_FALSE(edit->PopupWindow().Showing());
  EXPECT_TRUE(Errors.empty());
}
