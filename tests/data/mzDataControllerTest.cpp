// The data controller's records, items, focus, notifications and update locks.
#include <functional>

#include <gtest/gtest.h>

#include "DataControllerFixture.h"
#include "data/mzDataControllerSearch.h"
#include "data/mzFilterCriteria.h"

namespace {

const TVariant N = TVariant::Null();

struct TErrorCase {
  const char* Name;
  std::function<void(TDataControllerFixture&)> Action;
  const char* Message;
};

class ControllerErrorTest : public ::testing::TestWithParam<TErrorCase> {};

TEST_P(ControllerErrorTest, RaisesTheNamedError) {
  TDataControllerFixture F({IntegerType(), StringType()});
  F.Fill({{1, "a"}, {2, "b"}});
  try {
    GetParam().Action(F);
    FAIL() << "no exception";
  } catch (const EmzInvalidDataControllerOperation& e) {
    EXPECT_EQ(e.Message(), GetParam().Message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ControllerErrorTest,
    ::testing::Values(
        TErrorCase{"RecordBelowZero", [](auto& F) { F.Controller.GetValue(-1, 0); }, "RecordIndex out of range"},
        TErrorCase{"RecordPastEnd", [](auto& F) { F.Controller.SetValue(2, 0, 5); }, "RecordIndex out of range"},
        TErrorCase{"ItemPastEnd", [](auto& F) { F.Controller.GetValue(0, 2); }, "ItemIndex out of range"},
        TErrorCase{"ItemBelowZero", [](auto& F) { F.Controller.SetItemSortOrder(-1, soAscending); },
                   "ItemIndex out of range"},
        TErrorCase{"RowPastEnd", [](auto& F) { F.Controller.GetRowInfo(2); }, "RowIndex out of range"},
        TErrorCase{"AnchorPastEnd", [](auto& F) { F.Controller.SetSelectionAnchorRowIndex(5); },
                   "RowIndex out of range"},
        TErrorCase{"SelectRowPastEnd",
                   [](auto& F) {
                     F.Controller.SetMultipleSelection(true);
                     F.Controller.ChangeRowSelection(3, true);
                   },
                   "RowIndex out of range"},
        TErrorCase{"ItemTwice", [](auto& F) { F.Controller.CreateItemField(F.Items[0].get()); },
                   "Item already exists"}),
    [](const ::testing::TestParamInfo<TErrorCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST(ControllerRecordsTest, RecordCountClampsAndNewRecordsAreNull) {
  TDataControllerFixture F({IntegerType()});
  F.Fill({{1}, {2}});
  F.Controller.SetRecordCount(-5);
  EXPECT_EQ(F.Controller.RecordCount(), 0);
  EXPECT_EQ(F.Controller.RowCount(), 0);
  F.Controller.SetRecordCount(3);
  EXPECT_EQ(F.Controller.RowCount(), 3);
  EXPECT_TRUE(F.Controller.GetValue(2, 0).IsNull());
}

TEST(ControllerRecordsTest, ChangingTheValueTypeRecreatesTheColumnEmpty) {
  TDataControllerFixture F({IntegerType()});
  F.Fill({{1}, {2}});
  F.Controller.ChangeValueTypeClass(0, StringType());
  EXPECT_EQ(F.Controller.GetItemValueTypeClass(0), StringType());
  EXPECT_TRUE(F.Controller.GetValue(0, 0).IsNull());
  F.Controller.SetValue(0, 0, "x");
  EXPECT_EQ(F.Controller.GetDisplayText(0, 0), "x");
}

TEST(ControllerRecordsTest, DestroyingAnItemFieldDropsItsSortingFindCriteriaAndFilter) {
  TDataControllerFixture F({IntegerType(), StringType()});
  F.Fill({{2, "b"}, {1, "a"}, {3, "c"}});
  F.Controller.SetItemSortOrder(0, soAscending);
  F.Controller.SetFindCriteria(1, "a");
  F.Controller.Filter().AddCriterion(nullptr, F.Controller.GetItemField(1), focEqual, "a", "a");
  F.Controller.Filter().SetActive(true);
  EXPECT_EQ(F.Rows(), (std::vector<int>{1}));
  F.Controller.DestroyItemField(F.Items[1].get());
  EXPECT_EQ(F.Controller.ItemCount(), 1);
  EXPECT_FALSE(F.Controller.FindCriteriaActive());
  EXPECT_TRUE(F.Controller.Filter().IsEmpty());
  EXPECT_EQ(F.Rows(), (std::vector<int>{1, 0, 2}));
  F.Controller.DestroyItemField(F.Items[0].get());
  EXPECT_EQ(F.Controller.SortingItemCount(), 0);
}

// --- Focus ------------------------------------------------------------------------------------

TEST(ControllerFocusTest, RowsAreClampedToTheRange) {
  TDataControllerFixture F({IntegerType()});
  F.Fill({{1}, {2}, {3}});
  struct {
    int Row, Expected;
  } cases[] = {{1, 1}, {-5, -1}, {7, 2}, {0, 0}};
  for (auto c : cases) {
    F.Controller.ChangeFocusedRowIndex(c.Row);
    EXPECT_EQ(F.Controller.FocusedRowIndex(), c.Expected) << c.Row;
  }
  F.Controller.SetFocusedRowIndex(-1);
  EXPECT_EQ(F.Controller.FocusedRecordIndex(), -1);
}

TEST(ControllerFocusTest, NavigationMovesByRows) {
  TDataControllerFixture F({IntegerType()});
  F.Fill({{3}, {1}, {2}});
  F.Controller.SetItemSortOrder(0, soAscending);  // rows: records 1, 2, 0
  F.Controller.GotoFirst();
  EXPECT_EQ(F.Controller.FocusedRecordIndex(), 1);
  EXPECT_TRUE(F.Controller.IsAtFirst());
  F.Controller.GotoNext();
  EXPECT_EQ(F.Controller.FocusedRecordIndex(), 2);
  F.Controller.MoveBy(5);
  EXPECT_EQ(F.Controller.FocusedRecordIndex(), 0);
  EXPECT_TRUE(F.Controller.IsAtLast());
  F.Controller.GotoPrev();
  F.Controller.GotoPrev();
  F.Controller.GotoPrev();
  EXPECT_EQ(F.Controller.FocusedRowIndex(), 0);
  F.Controller.SetFocusedRecordIndex(0);
  EXPECT_EQ(F.Controller.FocusedRowIndex(), 2);
}

TEST(ControllerFocusTest, FocusFollowsItsRecordWhenTheRowsAreResorted) {
  TDataControllerFixture F({IntegerType()});
  F.Fill({{3}, {1}, {2}});
  F.Controller.SetFocusedRecordIndex(0);
  F.Log.clear();
  F.Controller.SetItemSortOrder(0, soAscending);
  EXPECT_EQ(F.Controller.FocusedRowIndex(), 2);
  EXPECT_EQ(F.Controller.FocusedRecordIndex(), 0);
  EXPECT_EQ(F.Log, (std::vector<std::string>{"TmzLayoutChangedInfo", "TmzFocusedRowChangedInfo(0,2)",
                                             "TmzFocusedRecordChangedInfo(0,0)", "TmzSelectionChangedInfo(0,2)"}));
}

// --- Notifications and update locks -----------------------------------------------------------

TEST(ControllerNotificationTest, FocusChangeReportsRowRecordAndSelection) {
  TDataControllerFixture F({IntegerType()});
  F.Fill({{1}, {2}, {3}});
  F.Controller.SetFocusedRowIndex(2);
  EXPECT_EQ(F.Log, (std::vector<std::string>{"TmzFocusedRowChangedInfo(-1,2)", "TmzFocusedRecordChangedInfo(-1,2)",
                                             "TmzSelectionChangedInfo(2)"}));
}

TEST(ControllerNotificationTest, AnUpdateDeliversEachKindOnceWithTheFirstPreviousRow) {
  TDataControllerFixture F({IntegerType(), IntegerType()});
  F.Fill({{1, 1}, {2, 2}, {3, 3}});
  F.Controller.SetFocusedRowIndex(0);
  F.Log.clear();
  F.Controller.BeginUpdating();
  F.Controller.BeginUpdating();
  F.Controller.SetFocusedRowIndex(1);
  F.Controller.SetFocusedRowIndex(2);
  F.Controller.SetValue(2, 0, 7);
  F.Controller.SetValue(2, 1, 8);
  F.Controller.EndUpdating();
  EXPECT_TRUE(F.Log.empty());
  F.Controller.EndUpdating();
  EXPECT_EQ(F.Log, (std::vector<std::string>{"TmzDataChangedInfo(1,-1,2)", "TmzFocusedRowChangedInfo(0,2)",
                                             "TmzFocusedRecordChangedInfo(0,2)", "TmzSelectionChangedInfo(0,2)"}));
}

struct TMergeCase {
  const char* Name;
  std::function<void(TmzCustomDataController&)> Changes;
  const char* Expected;
};

class DataChangeMergeTest : public ::testing::TestWithParam<TMergeCase> {};

TEST_P(DataChangeMergeTest, ChangesInOneUpdateMergeIntoOneNotification) {
  TDataControllerFixture F({IntegerType(), IntegerType()});
  F.Fill({{1, 1}, {2, 2}});
  F.Controller.BeginUpdating();
  GetParam().Changes(F.Controller);
  F.Controller.EndUpdating();
  ASSERT_FALSE(F.Log.empty());
  EXPECT_EQ(F.Log[0], GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DataChangeMergeTest,
    ::testing::Values(
        TMergeCase{"OneValue", [](auto& C) { C.SetValue(1, 1, 5); }, "TmzDataChangedInfo(0,1,1)"},
        TMergeCase{"SameValueTwice", [](auto& C) { C.SetValue(1, 1, 5); C.SetValue(1, 1, 6); },
                   "TmzDataChangedInfo(0,1,1)"},
        TMergeCase{"TwoItemsOfOneRecord", [](auto& C) { C.SetValue(1, 0, 5); C.SetValue(1, 1, 6); },
                   "TmzDataChangedInfo(1,-1,1)"},
        TMergeCase{"TwoRecords", [](auto& C) { C.SetValue(0, 0, 5); C.SetValue(1, 0, 6); },
                   "TmzDataChangedInfo(4,-1,-1)"},
        TMergeCase{"AddedRecordThenItsValue",
                   [](auto& C) {
                     C.DataChanged(dcNewRecord, -1, 1);
                     C.SetValue(1, 0, 6);
                   },
                   "TmzDataChangedInfo(2,-1,1)"},
        TMergeCase{"RecordThenValue",
                   [](auto& C) {
                     C.DataChanged(dcRecord, -1, 0);
                     C.SetValue(0, 1, 6);
                   },
                   "TmzDataChangedInfo(1,-1,0)"}),
    [](const ::testing::TestParamInfo<TMergeCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST(ControllerNotificationTest, DataEventsRunAfterTheNotificationInOrder) {
  TDataControllerFixture F({IntegerType()});
  F.Fill({{1}, {2}});
  TTestItem listener1, listener2;
  std::vector<std::string> calls;
  F.Controller.OnRecordChanged = [&](TObject*, int ARecord, int AItem) {
    calls.push_back("record " + std::to_string(ARecord) + " item " + std::to_string(AItem));
  };
  F.Controller.OnDataChanged = [&](TObject*) { calls.push_back("data"); };
  F.Controller.AddDataChangedListener(&listener1, [&](TObject*) { calls.push_back("listener1"); });
  F.Controller.AddDataChangedListener(&listener2, [&](TObject*) { calls.push_back("listener2"); });
  F.Controller.OnUpdateControl = [&](TObject*, TmzUpdateControlInfo& AInfo) { calls.push_back(AInfo.ClassName()); };
  F.Controller.SetValue(1, 0, 9);
  EXPECT_EQ(calls, (std::vector<std::string>{"TmzDataChangedInfo", "record 1 item 0", "data", "listener1", "listener2"}));
  calls.clear();
  F.Controller.RemoveDataChangedListener(&listener1);
  F.Controller.SetValue(0, 0, 9);
  EXPECT_EQ(calls.back(), "listener2");
  EXPECT_EQ(calls.size(), 4u);
}

TEST(ControllerNotificationTest, AHandlerErrorLeavesTheLocksBalanced) {
  TDataControllerFixture F({IntegerType()});
  F.Fill({{1}, {2}});
  bool fail = false;
  F.Controller.SetOnFilterRecord([&](TObject*, int ARecord, bool&) {
    if (fail && ARecord == 1) throw Exception("boom");
  });
  fail = true;
  EXPECT_THROW(F.Controller.SetValue(1, 0, 3), Exception);
  EXPECT_EQ(F.Controller.LockCount(), 0);
  F.Controller.SetOnFilterRecord(nullptr);
  F.Controller.SetValue(0, 0, 4);
  EXPECT_EQ(F.Controller.RowCount(), 2);
  EXPECT_EQ(F.Controller.GetValue(0, 0).AsInteger(), 4);
}

TEST(ControllerNotificationTest, BookmarkIsForgottenWhenItsRecordLeavesTheRows) {
  TDataControllerFixture F({IntegerType()});
  F.Fill({{1}, {2}, {3}});
  F.Controller.SetFocusedRecordIndex(1);
  F.Controller.StoreBookmark();
  F.Controller.SetFocusedRecordIndex(2);
  EXPECT_TRUE(F.Controller.IsBookmarkRow(1));
  F.Controller.GotoBookmark();
  EXPECT_EQ(F.Controller.FocusedRecordIndex(), 1);
  F.Log.clear();
  F.Controller.SetOnFilterRecord([](TObject*, int ARecord, bool& AAccept) { AAccept = ARecord != 1; });
  EXPECT_FALSE(F.Controller.BookmarkAvailable());
  EXPECT_NE(std::find(F.Log.begin(), F.Log.end(), "TmzBookmarkChangedInfo"), F.Log.end());
}

TEST(ControllerNotificationTest, FullUpdateRestoresFocusAndSelectionByRecord) {
  TDataControllerFixture F({IntegerType()});
  F.Fill({{3}, {1}, {2}});
  F.Controller.SetMultipleSelection(true);
  F.Controller.SetFocusedRecordIndex(0);
  F.Controller.ChangeRowSelection(F.Controller.RowIndexOfRecord(0), true);
  F.Controller.ChangeRowSelection(F.Controller.RowIndexOfRecord(2), true);
  F.Controller.BeginFullUpdate();
  F.Controller.SetItemSortOrder(0, soDescending);
  F.Controller.EndFullUpdate();
  EXPECT_EQ(F.Controller.FocusedRecordIndex(), 0);
  ASSERT_EQ(F.Controller.SelectedRowCount(), 2);
  EXPECT_EQ(F.Controller.SelectedRecordIndex(0), 0);
  EXPECT_EQ(F.Controller.SelectedRecordIndex(1), 2);
}

}  // namespace
