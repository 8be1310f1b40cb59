// The data controller's records, items, focus, notifications and update locks.
#include <functional>

#include <gtest/gtest.h>

#include "DataControllerFixture.h"
#include "data/mzDataControllerSearch.h"
#include "data/mzFilterCriteria.h"

namespace {

// Tests the controller by acting on a small filled fixture and comparing either its state or the
// fixture's log of delivered notifications. Log entries carry the info's class name and, for some
// kinds, its numbers, so both order and merging can be checked exactly. Record indexes follow
// storage while row indexes follow the sorted and filtered view, and many cases choose values that
// make the two differ. Changes made between BeginUpdating and EndUpdating are reported when the
// outermost lock is released. Two tables feed parameterised tests, one for error messages and one
// for merged data changes.
const TVariant N = TVariant::Null();

// Action runs on a fixture with two items and two records, so 0 and 1 are the valid indexes and 2
// is the first one out of range. Name becomes the suffix of the test's name.
struct TErrorCase {
  const char* Name;
  std::function<void(TDataControllerFixture&)> Action;
  const char* Message;
};

class ControllerErrorTest : public ::testing::TestWithParam<TErrorCase> {};

TEST_P(ControllerErrorTest, RaisesTheNamedError) {
  TDataControllerFixture F({IntegerType(), StringType()});
  F.Fill({{1, "a"}, {2, "b"}});
  // EXPECT_THROW would check only the type; the catch block lets the message be compared as well.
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
  // A negative count is taken as 0 and is not an error.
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
  // The old numbers are not converted to text: the column starts again with Nulls and then accepts
  // strings.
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
  // Only record 1 has "a" in item 1; the sort on item 0 is active at the same time but has a
  // single row to order.
  EXPECT_EQ(F.Rows(), (std::vector<int>{1}));
  F.Controller.DestroyItemField(F.Items[1].get());
  EXPECT_EQ(F.Controller.ItemCount(), 1);
  EXPECT_FALSE(F.Controller.FindCriteriaActive());
  EXPECT_TRUE(F.Controller.Filter().IsEmpty());
  // With the filter gone all records return, still sorted by item 0: the values 2, 1, 3 give
  // records 1, 0, 2.
  EXPECT_EQ(F.Rows(), (std::vector<int>{1, 0, 2}));
  F.Controller.DestroyItemField(F.Items[0].get());
  EXPECT_EQ(F.Controller.SortingItemCount(), 0);
}

// --- Focus ------------------------------------------------------------------------------------

TEST(ControllerFocusTest, RowsAreClampedToTheRange) {
  TDataControllerFixture F({IntegerType()});
  F.Fill({{1}, {2}, {3}});
  // Any negative row ends as -1, which means no focus, and a row past the end becomes the last
  // one: 7 gives 2.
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
  // From row 1 a move by 5 would reach row 6, so it stops at the last row, 2, which shows record
  // 0.
  F.Controller.MoveBy(5);
  EXPECT_EQ(F.Controller.FocusedRecordIndex(), 0);
  EXPECT_TRUE(F.Controller.IsAtLast());
  // Three steps back from row 2 reach row 0 with one to spare. The extra step must stay there and
  // not drop the focus to -1.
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
  // Record 0 holds the largest value, 3, so sorting moves it from row 0 to row 2 and the focus has
  // to go with it.
  F.Controller.SetItemSortOrder(0, soAscending);
  EXPECT_EQ(F.Controller.FocusedRowIndex(), 2);
  EXPECT_EQ(F.Controller.FocusedRecordIndex(), 0);
  // The record notification is sent although the record is the same, hence (0,0), and the
  // selection entry names both the old and the new row.
  EXPECT_EQ(F.Log, (std::vector<std::string>{"TmzLayoutChangedInfo", "TmzFocusedRowChangedInfo(0,2)",
                                             "TmzFocusedRecordChangedInfo(0,0)", "TmzSelectionChangedInfo(0,2)"}));
}

// --- Notifications and update locks -----------------------------------------------------------

TEST(ControllerNotificationTest, FocusChangeReportsRowRecordAndSelection) {
  TDataControllerFixture F({IntegerType()});
  F.Fill({{1}, {2}, {3}});
  F.Controller.SetFocusedRowIndex(2);
  // The previous row and record are -1 because nothing was focused. The selection entry has only
  // row 2, as no row was deselected.
  EXPECT_EQ(F.Log, (std::vector<std::string>{"TmzFocusedRowChangedInfo(-1,2)", "TmzFocusedRecordChangedInfo(-1,2)",
                                             "TmzSelectionChangedInfo(2)"}));
}

TEST(ControllerNotificationTest, AnUpdateDeliversEachKindOnceWithTheFirstPreviousRow) {
  TDataControllerFixture F({IntegerType(), IntegerType()});
  F.Fill({{1, 1}, {2, 2}, {3, 3}});
  F.Controller.SetFocusedRowIndex(0);
  F.Log.clear();
  F.Controller.BeginUpdating();
  // Locks nest, so the first EndUpdating below only lowers the count and the log must still be
  // empty after it.
  F.Controller.BeginUpdating();
  F.Controller.SetFocusedRowIndex(1);
  F.Controller.SetFocusedRowIndex(2);
  F.Controller.SetValue(2, 0, 7);
  F.Controller.SetValue(2, 1, 8);
  F.Controller.EndUpdating();
  EXPECT_TRUE(F.Log.empty());
  F.Controller.EndUpdating();
  // The steps 0 to 1 and 1 to 2 become (0,2), and the row passed on the way is not in the
  // selection entry. The data change is delivered first although the focus was moved before the
  // values were set.
  EXPECT_EQ(F.Log, (std::vector<std::string>{"TmzDataChangedInfo(1,-1,2)", "TmzFocusedRowChangedInfo(0,2)",
                                             "TmzFocusedRecordChangedInfo(0,2)", "TmzSelectionChangedInfo(0,2)"}));
}

// Changes runs inside one update lock, and Expected is the log text of the single data change that
// must come out of it.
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
  // Stops the test before the index below would read from an empty log. Only the first entry is
  // compared, since a data change is delivered ahead of the focus and selection entries.
  ASSERT_FALSE(F.Log.empty());
  EXPECT_EQ(F.Log[0], GetParam().Expected);
}

// The numbers in the expected text are kind, item and record, with -1 where no single one applies.
// Merging widens the kind just as far as needed to cover all the changes.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DataChangeMergeTest,
    ::testing::Values(TMergeCase{"OneValue", [](auto& C) { C.SetValue(1, 1, 5); }, "TmzDataChangedInfo(0,1,1)"},
                      TMergeCase{"SameValueTwice",
                                 [](auto& C) {
                                   // Both changes hit the same cell, so the item and record stay
                                   // exact.
                                   C.SetValue(1, 1, 5);
                                   C.SetValue(1, 1, 6);
                                 },
                                 "TmzDataChangedInfo(0,1,1)"},
                      TMergeCase{"TwoItemsOfOneRecord",
                                 [](auto& C) {
                                   // Two items of record 1 widen the change to the whole record:
                                   // the item becomes -1 and the record is kept.
                                   C.SetValue(1, 0, 5);
                                   C.SetValue(1, 1, 6);
                                 },
                                 "TmzDataChangedInfo(1,-1,1)"},
                      TMergeCase{"TwoRecords",
                                 [](auto& C) {
                                   // No single record covers both changes, so the result names
                                   // neither item nor record.
                                   C.SetValue(0, 0, 5);
                                   C.SetValue(1, 0, 6);
                                 },
                                 "TmzDataChangedInfo(4,-1,-1)"},
                      TMergeCase{"AddedRecordThenItsValue",
                                 [](auto& C) {
                                   // Setting a value in a record that was just added must not turn
                                   // the change back into an ordinary one; kind 2 is kept.
                                   C.DataChanged(dcNewRecord, -1, 1);
                                   C.SetValue(1, 0, 6);
                                 },
                                 "TmzDataChangedInfo(2,-1,1)"},
                      TMergeCase{"RecordThenValue",
                                 [](auto& C) {
                                   // The record change already includes any of its values, so the
                                   // later value adds nothing.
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
  F.Controller.OnUpdateControl = [&](TObject*, TmzUpdateControlInfo& AInfo) {
    calls.push_back(AInfo.ClassName());
  };
  F.Controller.SetValue(1, 0, 9);
  // The view is notified first, then the record event, the data event and the listeners in the
  // order they were added.
  EXPECT_EQ(calls,
            (std::vector<std::string>{"TmzDataChangedInfo", "record 1 item 0", "data", "listener1", "listener2"}));
  calls.clear();
  F.Controller.RemoveDataChangedListener(&listener1);
  F.Controller.SetValue(0, 0, 9);
  EXPECT_EQ(calls.back(), "listener2");
  // The info, the record event, the data event and the remaining listener make four calls;
  // listener1, found by the object it was registered with, is gone.
  EXPECT_EQ(calls.size(), 4u);
}

TEST(ControllerNotificationTest, AHandlerErrorLeavesTheLocksBalanced) {
  TDataControllerFixture F({IntegerType()});
  F.Fill({{1}, {2}});
  // Stays false while the handler is installed, because installing it already filters the records
  // and would throw too early.
  bool fail = false;
  F.Controller.SetOnFilterRecord([&](TObject*, int ARecord, bool&) {
    if (fail && ARecord == 1) throw Exception("boom");
  });
  fail = true;
  // Changing the value filters record 1 again, so the handler's error comes out through SetValue.
  // The lock taken on the way must be released all the same.
  EXPECT_THROW(F.Controller.SetValue(1, 0, 3), Exception);
  EXPECT_EQ(F.Controller.LockCount(), 0);
  F.Controller.SetOnFilterRecord(nullptr);
  F.Controller.SetValue(0, 0, 4);
  // Without the handler both rows are back, which shows that the failed recalculation did no
  // lasting harm.
  EXPECT_EQ(F.Controller.RowCount(), 2);
  EXPECT_EQ(F.Controller.GetValue(0, 0).AsInteger(), 4);
}

TEST(ControllerNotificationTest, BookmarkIsForgottenWhenItsRecordLeavesTheRows) {
  TDataControllerFixture F({IntegerType()});
  F.Fill({{1}, {2}, {3}});
  F.Controller.SetFocusedRecordIndex(1);
  F.Controller.StoreBookmark();
  F.Controller.SetFocusedRecordIndex(2);
  // The bookmark stays with its record while the focus moves on to record 2.
  EXPECT_TRUE(F.Controller.IsBookmarkRow(1));
  F.Controller.GotoBookmark();
  EXPECT_EQ(F.Controller.FocusedRecordIndex(), 1);
  F.Log.clear();
  // Record 1 still exists but no longer has a row, and that alone is enough to drop the bookmark.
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
  // The values 3, 1, 2 in descending order put records 0, 2, 1 into rows 0, 1, 2. Record 2 thus
  // moves from row 2 to row 1, and a selection restored by row would pick record 1 instead.
  F.Controller.SetItemSortOrder(0, soDescending);
  F.Controller.EndFullUpdate();
  EXPECT_EQ(F.Controller.FocusedRecordIndex(), 0);
  ASSERT_EQ(F.Controller.SelectedRowCount(), 2);
  EXPECT_EQ(F.Controller.SelectedRecordIndex(0), 0);
  EXPECT_EQ(F.Controller.SelectedRecordIndex(1), 2);
}

// A descendant's factories answer for the parts the controller creates.
class TOwnSearch : public TmzDataControllerSearch {
public:
  using TmzDataControllerSearch::TmzDataControllerSearch;
};

class TOwnPartsController : public TmzDataController {
protected:
  // A virtual call made from the base constructor would not reach this override, so the part has
  // to be created once the object is complete.
  std::unique_ptr<TmzDataControllerSearch> CreateSearch() override { return std::make_unique<TOwnSearch>(this); }
};

TEST(ControllerPartsTest, ADescendantsFactoryMakesThePart) {
  std::unique_ptr<TOwnPartsController> c = MakeObject<TOwnPartsController>();
  EXPECT_NE(dynamic_cast<TOwnSearch*>(&c->Search()), nullptr);
  EXPECT_EQ(&c->Search(), &c->Search()) << "created once";
}

TEST(ControllerUpdateTest, AFailureInsideAnUpdateStillRecalculatesAndReports) {
  TDataControllerFixture F({IntegerType()});
  F.Fill({{1}, {2}, {3}});
  F.Controller.SetMultipleSelection(true);
  F.Controller.SelectAllRows();
  // Deleted from the highest record down: records 2 and 1 go, then record 0 is refused.
  F.Controller.OnBeforeDelete = [](TObject*, int ARecord) {
    // The two deletes made before this error stand and are not rolled back.
    if (ARecord == 0) throw Exception("refused");
  };
  F.Log.clear();
  EXPECT_THROW(F.Controller.DeleteSelectedRecords(), Exception);
  EXPECT_EQ(F.Controller.LockCount(), 0);
  EXPECT_EQ(F.Controller.RecordCount(), 1);
  // The rows must be rebuilt although the exception cut the update short, otherwise they would
  // still point at records 1 and 2.
  EXPECT_EQ(F.Rows(), std::vector<int>{0}) << "no stale rows of the deleted records";
  // Two different records were deleted, so the merged change names no single record.
  EXPECT_NE(std::find(F.Log.begin(), F.Log.end(), "TmzDataChangedInfo(4,-1,-1)"), F.Log.end())
      << "the deletes that happened are reported";
}

TEST(ControllerRecordsTest, MovingAFieldKeepsValuesSortingFilterAndIndexedState) {
  TDataControllerFixture F({IntegerType(), StringType(), IntegerType()});
  F.Fill({{1, "b", 30}, {2, "a", 10}, {3, "c", 20}});
  TmzCustomDataController& c = F.Controller;
  c.SetItemSortOrder(2, soAscending);
  // The values of item 2 are 30, 10 and 20, so "greater than 10" keeps records 0 and 2, and the
  // ascending sort shows record 2 first.
  c.Filter().AddCriterion(nullptr, F.Items[2].get(), focGreater, TVariant(10), "10");
  c.Filter().SetActive(true);
  c.SetFindCriteria(1, "");
  // The search and the find criteria both refer to item 1 by its index, which the move below
  // shifts to 2.
  ASSERT_TRUE(c.Search().StartSearch(1, "c"));
  F.Log.clear();
  c.ChangeFieldIndex(2, 0);
  // Items were (A, B, C); now (C, A, B).
  EXPECT_EQ(c.GetItem(0), F.Items[2].get());
  EXPECT_EQ(c.GetItemIndex(F.Items[1].get()), 2);
  EXPECT_EQ(F.Column(0), (std::vector<std::string>{"20", "30"}));
  EXPECT_EQ(F.Column(2), (std::vector<std::string>{"c", "b"}));
  EXPECT_EQ(c.ItemSortOrder(0), soAscending);
  EXPECT_EQ(static_cast<TmzDataFilterCriteriaItem*>(c.Filter().Root()->Items(0))->Field()->Index(), 0);
  EXPECT_EQ(c.FindCriteriaItemIndex(), 2);
  EXPECT_EQ(c.Search().SearchItemIndex(), 2);
  // Moving a field changes neither data nor focus, so the layout notification must be the only
  // one.
  EXPECT_EQ(F.Log, std::vector<std::string>{"TmzLayoutChangedInfo"});
  // The target index is clamped, while a source index out of range, as in the last call of this
  // test, raises an error.
  c.ChangeFieldIndex(0, 1000);
  EXPECT_EQ(c.GetItem(2), F.Items[2].get()) << "clamped to the last index";
  EXPECT_THROW(c.ChangeFieldIndex(3, 0), EmzInvalidDataControllerOperation);
}

TEST(ControllerNotificationTest, ACopyReportsToItsOwnViewOnly) {
  TDataControllerFixture source({IntegerType()});
  TDataControllerFixture copy({IntegerType()});
  copy.Fill({{1}, {2}});
  bool sortedEventCopied = false;
  // The handler is set on the source only, so the flag can become true through the copy's sort
  // only if Assign carried the handler over.
  source.Controller.OnSortingChanged = [&](TObject*) { sortedEventCopied = true; };
  copy.Controller.Assign(source.Controller);
  source.Log.clear();
  copy.Controller.SetItemSortOrder(0, soDescending);
  // The copy's changes must not reach the source's log, so the link to the view is not copied
  // along with the other handlers.
  EXPECT_TRUE(source.Log.empty());
  EXPECT_FALSE(copy.Log.empty());
  EXPECT_TRUE(sortedEventCopied) << "event handlers are copied";
}

TEST(ControllerNotificationTest, DeletingTheBookmarkedRecordReportsTheBookmark) {
  TDataControllerFixture F({IntegerType()});
  F.Fill({{1}, {2}, {3}});
  F.Controller.SetFocusedRecordIndex(1);
  F.Controller.StoreBookmark();
  F.Log.clear();
  // Deleting moves old record 2 down to index 1, so a bookmark kept by its number would silently
  // pass to a different record.
  F.Controller.DeleteFocusedRecord();
  EXPECT_FALSE(F.Controller.BookmarkAvailable());
  EXPECT_NE(std::find(F.Log.begin(), F.Log.end(), "TmzBookmarkChangedInfo"), F.Log.end());
}

}  // namespace
