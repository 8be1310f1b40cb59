// A Boolean field of a table shown and edited in a grid cell as a check box: painted without an
// editor, toggled in place with Space and with a click, and posted to the table.
#include <gtest/gtest.h>

#include <string>

#include "editors/mzCheckBox.h"
#include "grid/card/mzGridCardViewInfo.h"
#include "grid/card/mzGridCardViewViewInfo.h"
#include "grid/card/mzGridDBCardView.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Snapshot.h"
#include "tests/grid/table/DBGridFixture.h"

namespace {

// A table TASKS (ID, DONE Boolean) with rows (1, true) and (2, false), shown in a grid on a form:
// ID in item 0, DONE in item 1 (60 pixels wide, 20 high rows), the DONE cell of the first row
// focused.
class CheckBoxInplaceTest : public testing::Test {
protected:
  CheckBoxInplaceTest() {
    Done = F.Items[1];
    // The registered default editor of a Boolean field, which the item takes by itself.
    DefaultItem = static_cast<TmzGridItemDBDataBinding&>(*Done->DataBinding()).DefaultRepositoryItem();
    F.FocusCell(0, 1);
  }
  void Press(std::uint16_t AKey) { F.Press(AKey); }
  TmzGridEditingController& Editing() const { return F.Editing(); }
  TVariant Stored(int AId) const { return F.StoredValue("ID", TVariant(AId), "DONE"); }
  // Pixels of the mark colour in the middle of the DONE cell of ARow, where the check lies.
  int MarkPixels(int ARow) const {
    const std::string file = testing::TempDir() + "/CheckBoxInplace.png";
    SaveControlImage(*F.View->Site(), file);
    TBitmap image;
    EXPECT_TRUE(image.LoadFromFile(file));
    int count = 0;
    const int left = F.View->ItemWidth + 20, top = ARow * F.View->RowHeight + 3;
    for (int y = top; y < top + 14; ++y)
      for (int x = left; x < left + 20; ++x) count += image.Pixel(x, y) == ColorToRGB(clBtnText);
    return count;
  }

  TDBGridFixture F{"TASKS",
                   {{"ID", ftInteger}, {"DONE", ftBoolean}},
                   {{TVariant(1), TVariant(true)}, {TVariant(2), TVariant(false)}}};
  TmzCustomGridTableItem* Done = nullptr;
  TmzEditRepositoryItem* DefaultItem = nullptr;
};

TEST_F(CheckBoxInplaceTest, ABooleanFieldIsPaintedAsACheckWithoutAnEditor) {
  ASSERT_NE(DefaultItem, nullptr);
  EXPECT_NE(dynamic_cast<TmzCheckBoxProperties*>(DefaultItem->Properties()), nullptr);
  EXPECT_NE(dynamic_cast<TmzCheckBoxProperties*>(Done->GetPropertiesFor(F.View->ViewData().GetRecordByIndex(0))),
            nullptr);
  EXPECT_FALSE(Editing().IsEditing());
  EXPECT_GT(MarkPixels(0), 5) << "true: the mark";
  EXPECT_EQ(MarkPixels(1), 0) << "false: an empty check (no text either)";
}

TEST_F(CheckBoxInplaceTest, SpaceTogglesInPlaceAndThePostStoresTheValue) {
  Press(VK_SPACE);
  ASSERT_TRUE(Editing().IsEditing());
  auto* box = dynamic_cast<TmzCustomCheckBox*>(Editing().Edit());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->State(), cbsUnchecked) << "Space opened the editor and toggled the true value once";
  Press(VK_SPACE);
  EXPECT_EQ(box->State(), cbsChecked) << "a second Space toggles again, on release";
  Press(VK_SPACE);
  EXPECT_EQ(box->State(), cbsUnchecked);
  Press(VK_RETURN);
  EXPECT_FALSE(Editing().IsEditing());
  F.View->DataController()->PostEditing();
  EXPECT_TRUE(Stored(1) == TVariant(false));
  EXPECT_TRUE(Stored(2) == TVariant(false));
  EXPECT_EQ(MarkPixels(0), 0);
  EXPECT_TRUE(F.Errors.empty());
}

TEST_F(CheckBoxInplaceTest, AClickOnTheFocusedCellTogglesAndIsPosted) {
  F.View->DataController()->ChangeFocusedRowIndex(1);
  Application->ProcessMessages();
  const TPoint cell{F.View->ItemWidth + F.View->ItemWidth / 2, F.View->RowHeight + F.View->RowHeight / 2};
  SimulateClick(F.View->Site(), cell);
  Application->ProcessMessages();
  ASSERT_TRUE(Editing().IsEditing());
  auto* box = dynamic_cast<TmzCustomCheckBox*>(Editing().Edit());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->State(), cbsChecked) << "the click went on to the editor's check";
  Press(VK_RETURN);
  EXPECT_FALSE(Editing().IsEditing());
  F.View->DataController()->PostEditing();
  EXPECT_TRUE(Stored(2) == TVariant(true));
  EXPECT_TRUE(Stored(1) == TVariant(true)) << "the other row is untouched";
  EXPECT_TRUE(F.Errors.empty());
}

// A DB card view's row bound to a Boolean field takes the check box registered for such fields by
// itself, whether the table is open when the row is bound or opens later; its value cells show it.
TEST(CheckBoxCardTest, ARowOfABooleanFieldShowsACheckBoxWithoutARepositoryItem) {
  for (const bool openFirst : {true, false}) {
    SCOPED_TRACE(openFirst ? "bound to an open table" : "table opened after binding");
    TDBGridFixtureOf<TmzGridDBCardView> f;
    TTable* table =
        f.CreateTable("TASKS", {{"ID", ftInteger}, {"DONE", ftBoolean}}, {{TVariant(1), TVariant(true)}});
    if (!openFirst) table->Close();
    f.SetDataSet(table);
    f.AddItem("ID");
    TmzCustomGridTableItem* done = f.AddItem("DONE");
    table->Open();
    f.Show();
    EXPECT_EQ(done->RepositoryItem(), nullptr);
    TmzCustomGridRecord* record = f.View->ViewData().GetRecordByIndex(0);
    ASSERT_NE(record, nullptr);
    EXPECT_NE(dynamic_cast<TmzCheckBoxProperties*>(done->GetPropertiesFor(record)), nullptr);
    const auto& viewInfo = static_cast<TmzGridCardViewViewInfo&>(*f.View->ViewInfo());
    const TmzGridCardViewInfo* card = viewInfo.CardsViewInfo().CardViewInfoOf(record);
    ASSERT_NE(card, nullptr);
    const TmzGridCardRowViewInfo* row = card->FindRow(done);
    ASSERT_NE(row, nullptr);
    EXPECT_NE(dynamic_cast<TmzCustomCheckBoxViewInfo*>(row->ValueCell()->EditViewInfo()), nullptr);
  }
}

}  // namespace
