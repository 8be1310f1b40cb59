// Selection of rows: the single-selection rule, multi-selection with an anchor (range, toggle,
// clear), and the selection following its records through resorting and deleting.
#include <gtest/gtest.h>

#include "DataControllerFixture.h"

namespace {

// Keeps the controller's own order. The expected lists in these tests are ascending, so they also
// check that selected rows come in row order.
std::vector<int> SelectedRows(TmzCustomDataController& C) {
  std::vector<int> rows;
  for (int i = 0; i < C.SelectedRowCount(); ++i) rows.push_back(C.SelectedRowIndex(i));
  return rows;
}

// Nothing is sorted here, so row, record and value are the same number until a test sorts or
// filters.
class SelectionTest : public ::testing::Test {
protected:
  SelectionTest() : F({IntegerType()}) {
    F.Fill({{0}, {1}, {2}, {3}, {4}, {5}});
    F.Log.clear();
  }
  TDataControllerFixture F;
};

TEST_F(SelectionTest, WithoutMultipleSelectionOnlyTheFocusedRowIsSelected) {
  TmzCustomDataController& c = F.Controller;
  EXPECT_EQ(c.SelectedRowCount(), 0);
  c.SetFocusedRowIndex(3);
  EXPECT_EQ(SelectedRows(c), (std::vector<int>{3}));
  c.ChangeRowSelection(1, true);  // ignored
  EXPECT_FALSE(c.IsRowSelected(1));
  c.SetFocusedRowSelected(false);
  EXPECT_EQ(c.SelectedRowCount(), 0);
  F.Log.clear();
  c.SetFocusedRowIndex(4);  // focusing selects the row again
  EXPECT_EQ(SelectedRows(c), (std::vector<int>{4}));
  // Only the last entry is compared, because the focus move may log other notifications before it.
  EXPECT_EQ(F.Log.back(), "TmzSelectionChangedInfo(4)");
}

TEST_F(SelectionTest, TurningMultipleSelectionOnSelectsTheFocusedRowAndOffClears) {
  TmzCustomDataController& c = F.Controller;
  c.SetFocusedRowIndex(2);
  c.SetMultipleSelection(true);
  EXPECT_EQ(SelectedRows(c), (std::vector<int>{2}));
  // Row 4 is selected but not focused, so it has to drop out when multiple selection is turned
  // off.
  c.ChangeRowSelection(4, true);
  c.SetMultipleSelection(false);
  EXPECT_EQ(SelectedRows(c), (std::vector<int>{2})) << "only the focused row";
}

struct TAnchorCase {
  const char* Name;
  int Anchor;
  int Target;
  // Whether row 0, selected beforehand by the test, stays selected next to the new range.
  bool KeepOthers;
  std::vector<int> Expected;
};

class SelectFromAnchorTest : public ::testing::TestWithParam<TAnchorCase> {};

// The range includes both ends and works in either direction: anchor 4 with target 2 gives 2, 3,
// 4, just as anchor 2 with target 4 does. The anchor must not move, so that a further call would
// start from the same row.
TEST_P(SelectFromAnchorTest, SelectsTheRangeBetweenAnchorAndRow) {
  TDataControllerFixture F({IntegerType()});
  F.Fill({{0}, {1}, {2}, {3}, {4}, {5}});
  TmzCustomDataController& c = F.Controller;
  c.SetMultipleSelection(true);
  c.ChangeRowSelection(0, true);  // an older selection
  c.SetSelectionAnchorRowIndex(GetParam().Anchor);
  c.SelectFromAnchor(GetParam().Target, GetParam().KeepOthers);
  EXPECT_EQ(SelectedRows(c), GetParam().Expected);
  EXPECT_EQ(c.SelectionAnchorRowIndex(), GetParam().Anchor);
}

INSTANTIATE_TEST_SUITE_P(Ranges, SelectFromAnchorTest,
                         ::testing::Values(TAnchorCase{"Downward", 2, 4, false, {2, 3, 4}},
                                           TAnchorCase{"Upward", 4, 2, false, {2, 3, 4}},
                                           TAnchorCase{"KeepOthers", 3, 5, true, {0, 3, 4, 5}},
                                           TAnchorCase{"SingleRow", 3, 3, false, {3}}),
                         [](const ::testing::TestParamInfo<TAnchorCase>& AInfo) {
                           return std::string(AInfo.param.Name);
                         });

TEST_F(SelectionTest, ToggleAndClearAndAnchorRemoval) {
  TmzCustomDataController& c = F.Controller;
  c.SetMultipleSelection(true);
  c.ChangeRowSelection(1, true);
  c.ChangeRowSelection(4, true);
  c.SetSelectionAnchorRowIndex(4);
  c.ChangeRowSelection(4, false);  // deselecting the anchor row clears the anchor
  EXPECT_EQ(c.SelectionAnchorRowIndex(), -1);
  EXPECT_EQ(SelectedRows(c), (std::vector<int>{1}));
  c.SelectAllRows();
  EXPECT_EQ(c.SelectedRowCount(), 6);
  c.DeselectAll();
  EXPECT_EQ(c.SelectedRowCount(), 0);
}

// Going from no row to row 1 and back names row 1 both times, since it is the only row involved.
// Adding row 3 to row 2 makes two selected rows, so that notification names none.
TEST_F(SelectionTest, SelectionNotificationNamesTheOldAndNewRowOnlyForSingleSelections) {
  TmzCustomDataController& c = F.Controller;
  c.SetMultipleSelection(true);
  F.Log.clear();
  c.ChangeRowSelection(1, true);
  c.ChangeRowSelection(1, false);
  c.ChangeRowSelection(2, true);
  c.ChangeRowSelection(3, true);
  EXPECT_EQ(F.Log, (std::vector<std::string>{"TmzSelectionChangedInfo(1)", "TmzSelectionChangedInfo(1)",
                                             "TmzSelectionChangedInfo(2)", "TmzSelectionChangedInfo()"}));
}

// The selection belongs to records, and row indexes are derived from it. In descending order
// record 4 is at row 1 and record 1 at row 4, so the selected rows read 1, 4 again although the
// records behind them have swapped.
TEST_F(SelectionTest, SelectionFollowsItsRecordsWhenRowsMoveOrRecordsGo) {
  TmzCustomDataController& c = F.Controller;
  c.SetMultipleSelection(true);
  c.ChangeRowSelection(1, true);  // record 1
  c.ChangeRowSelection(4, true);  // record 4
  c.SetSelectionAnchorRowIndex(4);
  c.SetItemSortOrder(0, soDescending);  // rows: 5 4 3 2 1 0
  EXPECT_EQ(SelectedRows(c), (std::vector<int>{1, 4}));
  EXPECT_EQ(c.SelectedRecordIndex(0), 4);
  EXPECT_EQ(c.SelectionAnchorRowIndex(), 1) << "the anchor follows its record";
  // Filtering out record 4 leaves the rows 5, 3, 2, 1, 0. Record 1 is now at row 3, while record 4
  // loses its selection and, being the anchor, resets the anchor to -1.
  c.SetOnFilterRecord([](TObject*, int ARecord, bool& AAccept) { AAccept = ARecord != 4; });
  EXPECT_EQ(SelectedRows(c), (std::vector<int>{3}));
  EXPECT_EQ(c.SelectionAnchorRowIndex(), -1);
}

}  // namespace
