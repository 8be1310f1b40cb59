// In-place editing of a record view's cells: opening the editor over the cell, storing or dropping
// its value, and who may refuse.
#include <gtest/gtest.h>

#include "editors/mzEdit.h"
#include "grid/table/mzGridEditingController.h"
#include "platform/ui/Keys.h"
#include "tests/grid/table/TableViewFixture.h"

namespace {

// Two items, one record ("a", "b"), laid out; row 0 and item 0 focused.
class TableEditingTest : public testing::Test {
protected:
  // The record is filled in before the layout is calculated, so the layout already has a row with
  // cells to place the editor over.
  TableEditingTest() {
    F.Fill({{"a", "b"}});
    F.View->ViewInfo()->Recalculate({0, 0, 200, 100});
    F.Controller().ChangeFocusedRowIndex(0);
  }
  TmzGridEditingController& Editing() const { return F.View->Controller().EditingController(); }
  // Changes the open editor's value as typing would.
  void Type(const std::string& AValue) {
    Editing().Edit()->SetEditValue(TVariant(AValue));
    Editing().Edit()->SetModifiedAfterEnter(true);
  }
  // Hands the key straight to the open editor's handler and returns what the handler left of it.
  // The handler takes the key by reference and sets it to 0 when it has used it up.
  std::uint16_t EditKey(std::uint16_t AKey) {
    TmzCustomEdit* edit = Editing().Edit();
    edit->OnKeyDown(edit, AKey, {});
    return AKey;
  }

  TTableViewFixture F{2, true};
};

TEST_F(TableEditingTest, EditorOpensOverTheCellWithTheRecordsValue) {
  ASSERT_TRUE(Editing().ShowEdit(F.Items[1]));
  EXPECT_EQ(Editing().EditingItem(), F.Items[1]);
  TmzCustomEdit* edit = Editing().Edit();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(VarToStr(edit->EditValue()), "b");
  // The second 60-pixel cell of the 20-pixel row, shrunk by one pixel.
  EXPECT_EQ(edit->BoundsRect(), (TRect{61, 1, 119, 19}));
}

TEST_F(TableEditingTest, PostingStoresTheValueInTheEditingRecord) {
  ASSERT_TRUE(Editing().ShowEdit(F.Items[0]));
  Type("z");
  EXPECT_TRUE(Editing().HideEdit(true));
  EXPECT_FALSE(Editing().IsEditing());
  // Hiding with true moves the value only into the record being edited. That record edit stays
  // open until PostEditing writes it to record 0.
  EXPECT_TRUE(F.Controller().IsEditing());
  F.Controller().PostEditing();
  EXPECT_EQ(VarToStr(F.Controller().GetValue(0, 0)), "z");
}

TEST_F(TableEditingTest, EscapeDropsAChangedValueThenCancelsTheRecord) {
  ASSERT_TRUE(Editing().ShowEdit(F.Items[0]));
  Type("z");
  // Puts "z" into the record's editing value while the editor stays open. The "y" typed next
  // exists only in the editor, so Esc has just that to drop.
  Editing().UpdateValue();
  Type("y");
  // A returned 0 means the editor consumed this Esc, so the same key press cannot cancel the
  // record edit as well.
  EXPECT_EQ(EditKey(VK_ESCAPE), 0);
  EXPECT_FALSE(Editing().IsEditing());
  EXPECT_EQ(VarToStr(F.Controller().EditingValue(0)), "z");
  // The next Esc reaches the view's controller, which cancels the record edit.
  std::uint16_t key = VK_ESCAPE;
  F.View->Controller().KeyDown(key, {});
  EXPECT_FALSE(F.Controller().IsEditing());
  EXPECT_EQ(VarToStr(F.Controller().GetValue(0, 0)), "a");
}

TEST_F(TableEditingTest, EditingIsRefusedByOptionsAndOnEditing) {
  F.Items[0]->Options().SetEditing(false);
  EXPECT_FALSE(Editing().ShowEdit(F.Items[0]));
  // Item 1 still has its own editing option on, so here the callback alone refuses. It is removed
  // before the view's option is tried, which keeps the three causes apart.
  F.View->OnEditing = [](TObject*, TmzCustomGridTableItem*, bool& AAllow) { AAllow = false; };
  EXPECT_FALSE(Editing().ShowEdit(F.Items[1]));
  F.View->OnEditing = nullptr;
  F.View->OptionsData().SetEditing(false);
  EXPECT_FALSE(Editing().ShowEdit(F.Items[1]));
  EXPECT_EQ(Editing().Edit(), nullptr);
}

TEST_F(TableEditingTest, TypingOpensTheFocusedCellsEditor) {
  char16_t key = u'x';
  F.View->Controller().KeyPress(key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(Editing().EditingItem(), F.Items[0]);
}

TEST_F(TableEditingTest, MovingTheFocusClosesTheEditorWithItsValue) {
  ASSERT_TRUE(Editing().ShowEdit(F.Items[0]));
  Type("z");
  // Moving the focus accepts the editor's value but does not post the record, so "z" is read from
  // the editing value.
  F.View->Controller().SetFocusedItem(F.Items[1]);
  EXPECT_FALSE(Editing().IsEditing());
  EXPECT_EQ(VarToStr(F.Controller().EditingValue(0)), "z");
}

TEST_F(TableEditingTest, LeavingTheViewKeepsChangesAndCancelsAnUntouchedRecordEdit) {
  ASSERT_TRUE(Editing().ShowEdit(F.Items[0]));
  Type("z");
  F.View->Controller().LoseFocus();
  EXPECT_FALSE(Editing().IsEditing());
  EXPECT_TRUE(F.Controller().IsEditing());
  EXPECT_EQ(VarToStr(F.Controller().EditingValue(0)), "z");

  F.Controller().CancelEditing();
  // This record edit starts with nothing changed in it, so leaving the view cancels it instead of
  // keeping it open.
  F.Controller().BeginEditing();
  F.View->Controller().LoseFocus();
  EXPECT_FALSE(F.Controller().IsEditing());
}

TEST_F(TableEditingTest, HidingOrFreeingTheEditedItemClosesTheEditor) {
  ASSERT_TRUE(Editing().ShowEdit(F.Items[1]));
  F.Items[1]->SetVisible(false);
  EXPECT_FALSE(Editing().IsEditing());
  ASSERT_TRUE(Editing().ShowEdit(F.Items[0]));
  // F.Items[0] dangles from here on, so nothing later in this test may use it.
  delete F.Items[0];
  EXPECT_FALSE(Editing().IsEditing());
}

TEST_F(TableEditingTest, AlwaysShowEditorFollowsTheFocusedCell) {
  F.View->OptionsBehavior().SetAlwaysShowEditor(true);
  F.View->Controller().SetFocusedItem(F.Items[1]);
  EXPECT_EQ(Editing().EditingItem(), F.Items[1]);
  // The focus may still move to an item that refuses editing: the old editor closes and no new one
  // opens.
  F.Items[0]->Options().SetEditing(false);
  F.View->Controller().SetFocusedItem(F.Items[0]);
  EXPECT_FALSE(Editing().IsEditing());
}

}  // namespace
