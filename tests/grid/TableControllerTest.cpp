// The record view controller: moving between cells and records, the top record, paging,
// appending and the incremental search.
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "tests/grid/TableViewFixture.h"

namespace {

// Three items, ANames as the first item's values; five rows of 20 pixels fit the view.
class TableControllerTest : public testing::Test {
protected:
  // Every row has three values to match the three items of F. The layout is calculated for a fixed
  // 200x100 area after the rows are filled, so no shown form is needed, and each test starts on
  // row 0.
  void Make(const std::vector<std::string>& ANames) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& name : ANames) rows.push_back({name, "", ""});
    F.Fill(rows);
    F.View->ViewInfo()->Recalculate({0, 0, 200, 100});
    F.Controller().ChangeFocusedRowIndex(0);
  }
  // KeyDown takes the key by reference and sets it to 0 once handled. The result is therefore 0
  // for a key the controller used and the unchanged code for one it left alone.
  std::uint16_t Key(std::uint16_t AKey, TShiftState AShift = {}) {
    Controller().KeyDown(AKey, AShift);
    return AKey;
  }
  // Sends characters through KeyPress, the path of the incremental search; Key covers the KeyDown
  // path.
  void Type(const std::u16string& AText) {
    for (char16_t c : AText) Controller().KeyPress(c);
  }
  TmzCustomGridTableController& Controller() const { return F.View->Controller(); }
  // Focused row and visible index of the focused item.
  std::pair<int, int> Focus() const {
    // An item index of -1 means that no item is focused.
    return {F.Controller().FocusedRowIndex(), Controller().FocusedItem() ? Controller().FocusedItem()->VisibleIndex() : -1};
  }

  TTableViewFixture F{3};
};

TEST_F(TableControllerTest, TopRecordIndexStaysWhereTheViewIsFilled) {
  Make(std::vector<std::string>(10, "x"));
  Controller().SetTopRecordIndex(-5);
  EXPECT_EQ(Controller().TopRecordIndex(), 0);
  Controller().SetTopRecordIndex(100);
  // With 10 records and 5 fitting rows, the last top record that still fills the view is 10 - 5 =
  // 5.
  EXPECT_EQ(Controller().TopRecordIndex(), 5);
}

TEST_F(TableControllerTest, TabWalksTheCellsAndCyclesIntoTheNextRecord) {
  Make({"a", "b", "c"});
  F.View->OptionsBehavior().SetFocusCellOnTab(true);
  F.View->OptionsBehavior().SetFocusCellOnCycle(true);
  EXPECT_EQ(Key(VK_TAB), 0);
  EXPECT_EQ(Focus(), std::make_pair(0, 1));
  Key(VK_TAB);
  Key(VK_TAB);
  // From item 1 the first Tab reaches item 2, and the second passes the row's end to item 0 of the
  // next record.
  EXPECT_EQ(Focus(), std::make_pair(1, 0));
  Key(VK_TAB, {ssShift});
  EXPECT_EQ(Focus(), std::make_pair(0, 2));
}

TEST_F(TableControllerTest, TabWithoutCyclingKeepsTheRecord) {
  Make({"a", "b"});
  F.View->OptionsBehavior().SetFocusCellOnTab(true);
  Controller().SetFocusedItem(F.Items[2]);
  // The last cell has no successor without cycling, yet the key still counts as handled and does
  // not move the focus on to another control.
  EXPECT_EQ(Key(VK_TAB), 0);
  EXPECT_EQ(Focus(), std::make_pair(0, 2));
}

TEST_F(TableControllerTest, TabIsLeftToTheFormWithoutFocusCellOnTab) {
  Make({"a"});
  EXPECT_EQ(Key(VK_TAB), VK_TAB);
  EXPECT_EQ(Focus(), std::make_pair(0, 0));
}

TEST_F(TableControllerTest, HiddenAndUnfocusableItemsAreSkipped) {
  Make({"a"});
  F.Items[1]->SetVisible(false);
  // The first argument counts visible items only. With item 1 hidden, item 2 has index 1, which is
  // why the later calls start from 1.
  EXPECT_TRUE(Controller().FocusNextItem(0, true, false));
  EXPECT_EQ(Controller().FocusedItem(), F.Items[2]);
  F.Items[0]->Options().SetFocusing(false);
  // Wrapping around comes back to the focused item without taking it again.
  EXPECT_FALSE(Controller().FocusNextItem(1, true, false));
  // The last argument allows wrapping around. Even then the only other visible item refuses the
  // focus, so nothing changes until its Focusing is set again.
  EXPECT_FALSE(Controller().FocusNextItem(1, true, true));
  EXPECT_EQ(Controller().FocusedItem(), F.Items[2]);
  F.Items[0]->Options().SetFocusing(true);
  EXPECT_TRUE(Controller().FocusNextItem(1, true, true));
  EXPECT_EQ(Controller().FocusedItem(), F.Items[0]);
}

TEST_F(TableControllerTest, PagingFocusesTheLastShownRecordThenScrolls) {
  Make(std::vector<std::string>(12, "x"));
  Key(VK_NEXT);
  // Rows 0 to 4 are shown, so the first Page Down only moves to the last of them; the next one
  // scrolls by five to rows 5 to 9.
  EXPECT_EQ(F.Controller().FocusedRowIndex(), 4);
  EXPECT_EQ(Controller().TopRecordIndex(), 0);
  Key(VK_NEXT);
  EXPECT_EQ(Controller().TopRecordIndex(), 5);
  EXPECT_EQ(F.Controller().FocusedRowIndex(), 9);
  Key(VK_PRIOR);
  // Page Up mirrors this: first to the top shown row 5, then a page back to row 0.
  EXPECT_EQ(F.Controller().FocusedRowIndex(), 5);
  Key(VK_PRIOR);
  EXPECT_EQ(Controller().TopRecordIndex(), 0);
  EXPECT_EQ(F.Controller().FocusedRowIndex(), 0);
}

TEST_F(TableControllerTest, MovingPastTheLastRecordAppendsOnlyWithAppending) {
  Make({"a", "b"});
  F.Controller().ChangeFocusedRowIndex(1);
  // Without Appending there is nowhere to go from the last row, and the call reports false.
  EXPECT_FALSE(Controller().FocusNextRecord(1, true));
  F.View->OptionsData().SetAppending(true);
  EXPECT_TRUE(Controller().FocusNextRecord(1, true));
  EXPECT_TRUE(F.Controller().EditState().Contains(dceInsert));
  // The record being inserted already counts as a row, before anything is posted.
  EXPECT_EQ(F.Controller().RowCount(), 3);
  // Moving back from the untouched new record cancels it.
  EXPECT_TRUE(Controller().FocusNextRecord(F.Controller().FocusedRowIndex(), false));
  EXPECT_FALSE(F.Controller().IsEditing());
  EXPECT_EQ(F.Controller().RowCount(), 2);
}

TEST_F(TableControllerTest, IncrementalSearchLocatesAndBacksUp) {
  Make({"xa", "abc", "abd", "b"});
  F.View->OptionsBehavior().SetIncSearch(true);
  Type(u"ab");
  EXPECT_EQ(Controller().IncSearchingText(), "ab");
  EXPECT_EQ(F.Controller().FocusedRowIndex(), 1);
  // Ctrl+Down goes on to the next record matching the same text, from "abc" to "abd".
  Key(VK_DOWN, {ssCtrl});
  EXPECT_EQ(F.Controller().FocusedRowIndex(), 2);
  Type(u"z");
  // No record matches "abz", so the character is refused and the search text stays as it was.
  EXPECT_EQ(Controller().IncSearchingText(), "ab");
  EXPECT_EQ(Key(VK_BACK), 0);
  EXPECT_EQ(Controller().IncSearchingText(), "a");
  EXPECT_EQ(Key(VK_ESCAPE), 0);
  EXPECT_FALSE(Controller().IsIncSearching());
}

TEST_F(TableControllerTest, TypingWithoutIncSearchDoesNotSearch) {
  Make({"a", "b"});
  Type(u"b");
  EXPECT_FALSE(Controller().IsIncSearching());
  EXPECT_EQ(F.Controller().FocusedRowIndex(), 0);
}

TEST_F(TableControllerTest, ClickFocusesRecordAndItemAndASecondClickOpensTheEditor) {
  Make({"a", "b", "c"});
  std::vector<TmzCustomGridTableItem*> clicked;
  F.View->OnCellClick = [&](TObject*, TmzGridTableDataCellViewInfo* ACell, TMouseButton, TShiftState, bool&) {
    clicked.push_back(ACell->Item());
  };
  // The second 60-pixel cell of the second 20-pixel row.
  Controller().MouseDown(mbLeft, {ssLeft}, 70, 30);
  // The point (70, 30) lies in x 60 to 120 and y 20 to 40, hence row 1 and item 1.
  EXPECT_EQ(Focus(), std::make_pair(1, 1));
  Controller().MouseUp(mbLeft, {}, 70, 30);
  EXPECT_EQ(clicked, std::vector<TmzCustomGridTableItem*>{F.Items[1]});
  // The first click only moved the focus. The editor opens when the cell clicked is already the
  // focused one.
  EXPECT_FALSE(Controller().EditingController().IsEditing());

  Controller().MouseDown(mbLeft, {ssLeft}, 70, 30);
  Controller().MouseUp(mbLeft, {}, 70, 30);
  EXPECT_EQ(Controller().EditingController().EditingItem(), F.Items[1]);
}

TEST_F(TableControllerTest, CtrlClickTogglesAndShiftClickSelectsFromTheAnchor) {
  Make({"a", "b", "c", "d"});
  F.View->OptionsSelection().SetMultiSelect(true);
  auto selected = [&] {
    std::vector<int> rows;
    for (int i = 0; i < F.Controller().SelectedRowCount(); ++i) rows.push_back(F.Controller().SelectedRowIndex(i));
    return rows;
  };
  auto click = [&](int ARow, TShiftState AShift) {
    // The left button is part of the shift state on the press but not on the release. Row 2 is
    // clicked at y = 2 * 20 + 5 = 45, inside its 40 to 60.
    Controller().MouseDown(mbLeft, AShift + TShiftState{ssLeft}, 10, ARow * 20 + 5);
    Controller().MouseUp(mbLeft, AShift, 10, ARow * 20 + 5);
  };
  click(0, {});
  click(2, {ssCtrl});
  EXPECT_EQ(selected(), (std::vector<int>{0, 2}));
  click(0, {ssCtrl});
  EXPECT_EQ(selected(), (std::vector<int>{2}));
  // The Ctrl+click on row 0 deselected it but still made it the anchor, so the range runs from 0
  // to 3; an anchor left at row 2 would give only 2 and 3.
  click(3, {ssShift});
  EXPECT_EQ(selected(), (std::vector<int>{0, 1, 2, 3}));
  click(1, {});
  EXPECT_EQ(selected(), (std::vector<int>{1}));
}

TEST_F(TableControllerTest, DeleteAsksAboutOneOrAllSelectedRecords) {
  Make({"a", "b", "c", "d"});
  std::vector<TMessageBoxRequest> questions;
  TModalResult answer = mrCancel;
  // The answer is captured by reference, so the test can switch from Cancel to OK without a new
  // handler.
  Application->OnMessageBox = [&](TObject*, const TMessageBoxRequest& ARequest, int& AAnswer) {
    questions.push_back(ARequest);
    AAnswer = answer;
  };
  // Clears the handler on every way out, including a failed ASSERT, because it refers to local
  // variables of this test.
  struct TReset {
    ~TReset() { Application->OnMessageBox = nullptr; }
  } reset;
  TmzCustomDataController& data = F.Controller();
  F.View->OptionsSelection().SetMultiSelect(true);
  data.SetSelectionAnchorRowIndex(0);
  data.SelectFromAnchor(0, false);

  // Only the focused row selected: one record; Cancel deletes nothing.
  EXPECT_EQ(Key(VK_DELETE), 0);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].Text, "Delete record?");
  EXPECT_EQ(questions[0].Caption, "Confirm");
  EXPECT_EQ(questions[0].Icon, mbiQuestion);
  EXPECT_EQ(questions[0].Buttons, mbbOKCancel);
  EXPECT_EQ(data.RowCount(), 4);

  answer = mrOk;
  // The anchor is still row 0, so rows 0 and 1 are selected; deleting both leaves 4 - 2 = 2.
  data.SelectFromAnchor(1, false);
  Key(VK_DELETE);
  EXPECT_EQ(questions.back().Text, "Delete all selected records?");
  EXPECT_EQ(data.RowCount(), 2);

  F.View->OptionsData().SetDeletingConfirmation(false);
  Key(VK_DELETE, {ssCtrl});
  // Still two questions in total: this deletion went ahead without asking.
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_EQ(data.RowCount(), 1);

  F.View->OptionsData().SetDeleting(false);
  // With Deleting off the key is not consumed, and the last record stays.
  EXPECT_EQ(Key(VK_DELETE), VK_DELETE);
  EXPECT_EQ(data.RowCount(), 1);
}

}  // namespace
