// The spin editor in a grid cell over an integer field of a database table: typed, stepped with the
// arrow keys and clamped into its limits, then posted to the table.
#include <gtest/gtest.h>

#include <string>

#include "editors/mzSpinEdit.h"
#include "platform/ui/Keys.h"
#include "tests/grid/table/DBGridFixture.h"

namespace {

// A table ITEMS (ID, QTY) with two rows; QTY has a spin editor limited to 0..1000 and is focused on
// the first row.
class SpinEditInplaceTest : public testing::Test {
protected:
  SpinEditInplaceTest() {
    TmzCustomGridTableItem* qty = F.Items[1];
    qty->SetPropertiesClassName("TmzSpinEditProperties");
    static_cast<TmzSpinEditProperties&>(*qty->Properties()).SetMaxValue(1000);
    F.FocusCell(0, 1);
  }
  // Enter validates and closes the editor; then the record is posted.
  void Post() {
    F.Press(VK_RETURN);
    EXPECT_FALSE(F.Editing().IsEditing());
    F.View->DataController()->PostEditing();
    Application->ProcessMessages();
  }
  int StoredQty(int ARow) { return F.Stored(ARow, "QTY").AsInteger(); }

  TDBGridFixture F{
      "ITEMS", {{"ID", ftInteger}, {"QTY", ftInteger}}, {{TVariant(1), TVariant(5)}, {TVariant(2), TVariant(7)}}};
};

TEST_F(SpinEditInplaceTest, TypedThenSteppedValueIsStored) {
  F.Press('4');
  F.Press('2');
  ASSERT_TRUE(F.Editing().IsEditing());
  auto* spin = dynamic_cast<TmzSpinEdit*>(F.Editing().Edit());
  ASSERT_NE(spin, nullptr) << "the item's properties open a spin editor";
  EXPECT_EQ(spin->Text(), u"42");
  F.Press(VK_UP);
  EXPECT_EQ(spin->Text(), u"43");
  F.Press('X');
  EXPECT_EQ(spin->Text(), u"43") << "letters are refused";
  Post();
  EXPECT_TRUE(F.Errors.empty());
  EXPECT_EQ(StoredQty(0), 43);
  EXPECT_EQ(StoredQty(1), 7);
}

TEST_F(SpinEditInplaceTest, ValueAboveTheMaximumIsStoredAsTheMaximum) {
  for (char c : std::string("5000")) F.Press(std::uint16_t(c));
  ASSERT_TRUE(F.Editing().IsEditing());
  F.Press(VK_UP);
  EXPECT_EQ(F.Editing().Edit()->DisplayTextOf(), u"5000") << "above the maximum Up does nothing";
  Post();
  EXPECT_TRUE(F.Errors.empty());
  EXPECT_EQ(StoredQty(0), 1000);
}

}  // namespace
