// The image combo box in a grid cell over a Boolean dataset field, as the demo's gender: painted
// without an editor as a picture and a description, edited through its drop-down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/mzEditRepository.h"
#include "editors/mzEditRepositoryItems.h"
#include "editors/mzImageComboBox.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Snapshot.h"
#include "tests/grid/table/DBGridFixture.h"

namespace {
constexpr TColor WomanColor = clRed;
constexpr TColor ManColor = clBlue;

// A table PERSONS (ID, GENDER Boolean) with a woman, a man and a person of unknown gender; the grid
// shows ID and GENDER on a shown form, GENDER through an image combo box repository item with two
// solid 16x16 pictures (red: woman, blue: man).
class ImageComboBoxInplaceTest : public testing::Test, protected TDBGridFixtureOf<TDBProbeTableView> {
protected:
  ImageComboBoxInplaceTest() {
    SetDataSet(CreateTable(
        "PERSONS", {{"ID", ftInteger}, {"GENDER", ftBoolean}},
        {{TVariant(1), TVariant(false)}, {TVariant(2), TVariant(true)}, {TVariant(3), TVariant::Null()}}));

    TBitmap strip(32, 16);
    strip.Canvas().FillSolidRect({0, 0, 16, 16}, WomanColor);
    strip.Canvas().FillSolidRect({16, 0, 32, 16}, ManColor);
    Pictures.AddMasked(strip, clNone);
    auto* repository = TComponent::Create<TmzEditRepository>(DataOwner());
    auto* gender = repository->AddNewItem<TmzEditRepositoryImageComboBoxItem>();
    Properties = static_cast<TmzImageComboBoxProperties*>(gender->Properties());
    Properties->SetImages(&Pictures);
    for (auto [text, value] : {std::pair{"Female", false}, std::pair{"Male", true}}) {
      TmzImageComboBoxItem& item = Properties->Items().Add();  // pictures 0 and 1
      item.SetDescription(text);
      item.SetValue(TVariant(value));
    }

    View->ItemWidth = 90;
    AddItem("ID");
    GenderItem = AddItem("GENDER");
    GenderItem->SetRepositoryItem(gender);
    Focus(0, GenderItem);
  }
  // The pictures go before the grid and the repository that the fixture frees.
  ~ImageComboBoxInplaceTest() override { Properties->SetImages(nullptr); }
  // The gender cell of a row, in the site's coordinates.
  TRect GenderCell(int ARow) const {
    return {View->ItemWidth, ARow * View->RowHeight, 2 * View->ItemWidth, (ARow + 1) * View->RowHeight};
  }
  TVariant StoredGender(int AId) const { return StoredValue("ID", TVariant(AId), "GENDER"); }

  TImageList Pictures{16, 16};
  TmzImageComboBoxProperties* Properties = nullptr;
  TmzCustomGridTableItem* GenderItem = nullptr;
};

int CountColor(const TBitmap& AImage, const TRect& AArea, TColor AColor) {
  int n = 0;
  for (int y = AArea.Top; y < AArea.Bottom; ++y)
    for (int x = AArea.Left; x < AArea.Right; ++x) n += AImage.Pixel(x, y) == ColorToRGB(AColor);
  return n;
}
}  // namespace

TEST_F(ImageComboBoxInplaceTest, CellsShowThePictureAndTheDescriptionWithoutAnEditor) {
  ASSERT_FALSE(Editing().IsEditing());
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
  EXPECT_EQ(edit->ListBox().ItemIndex(), 0) << "the cell's value is selected";
  Press(VK_DOWN);
  Press(VK_RETURN);  // chooses "Male"
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_TRUE(edit->EditValue() == TVariant(true));
  Press(VK_RETURN);  // ends the edit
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
  EXPECT_TRUE(edit->EditValue() == TVariant(false));
  EXPECT_TRUE(Editing().IsEditing());
  Press(VK_F4);
  Press(VK_DOWN);
  Press(VK_RETURN);
  EXPECT_TRUE(View->DataController()->EditingValue(GenderItem->Index()) == TVariant(true))
      << "posted into the record being edited";
  // The grid ending the edit takes an open drop-down away.
  Press(VK_F4);
  ASSERT_TRUE(edit->DroppedDown());
  Editing().HideEdit(false);
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_FALSE(edit->PopupWindow().Showing());
  EXPECT_TRUE(Errors.empty());
}
