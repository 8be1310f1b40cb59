// The editing protocol through the controller's entry points: edit, insert, append, post, cancel,
// delete, the new item row, with their events, notifications and the place of the edited record.
#include <gtest/gtest.h>

#include "DataControllerFixture.h"

namespace {

const TVariant N = TVariant::Null();

// A sorted list of five records: values 10, 20, 30, 40, 50 in records 4, 3, 2, 1, 0.
class EditingTest : public ::testing::Test {
protected:
  // The values are filled in descending order and then sorted ascending, so row r shows record 4 -
  // r. A mix-up of row and record index therefore fails for every row but the middle one, where
  // both are 2. The log is cleared last so that tests see only the notifications they cause
  // themselves.
  EditingTest() : F({IntegerType(), StringType()}) {
    F.Fill({{50, "e"}, {40, "d"}, {30, "c"}, {20, "b"}, {10, "a"}});
    F.Controller.SetItemSortOrder(0, soAscending);
    F.Log.clear();
  }
  // Declared before F and so destroyed after it: the handlers installed below append here for as
  // long as the controller can call them.
  std::vector<std::string> Events;
  // Installs handlers that append to Events. Tests call it after their setup steps when only the
  // later events matter, because earlier ones are then not recorded.
  void TrackEvents() {
    TmzCustomDataController& c = F.Controller;
    // Builds one handler per name. The handler keeps just the pointer, which is enough because the
    // names passed are string literals that live as long as the program.
    auto log = [this](const char* AName) { return [this, AName](TObject*) { Events.push_back(AName); }; };
    c.OnBeforeInsert = log("BeforeInsert");
    c.OnAfterInsert = log("AfterInsert");
    c.OnBeforePost = log("BeforePost");
    c.OnAfterPost = log("AfterPost");
    c.OnBeforeCancel = log("BeforeCancel");
    c.OnAfterCancel = log("AfterCancel");
    c.OnAfterDelete = log("AfterDelete");
    c.OnNewRecord = [this](TObject*, int ARecord) { Events.push_back("NewRecord " + std::to_string(ARecord)); };
    c.OnBeforeDelete = [this](TObject*, int ARecord) {
      Events.push_back("BeforeDelete " + std::to_string(ARecord));
    };
  }
  TDataControllerFixture F;
};

// Storing 45 over 20 must not resort while the edit is open. After the post the order is 10, 30,
// 40, 45, 50, so record 3 moves from row 1 to row 3 and the focus goes with it.
TEST_F(EditingTest, AnEditedRecordKeepsItsRowUntilPosted) {
  F.Controller.SetFocusedRowIndex(1);  // record 3, value 20
  // No BeginEditing comes first: storing a value opens the edit itself, which is why the state
  // holds both dceEdit and dceModified.
  ASSERT_TRUE(F.Controller.StoreEditingValue(0, 45));
  EXPECT_EQ(F.Controller.EditState(), (TmzDataControllerEditState{dceEdit, dceModified}));
  EXPECT_EQ(F.Rows(), (std::vector<int>{4, 3, 2, 1, 0}));
  TrackEvents();
  F.Controller.PostEditing();
  EXPECT_EQ(Events, (std::vector<std::string>{"BeforePost", "AfterPost"}));
  EXPECT_EQ(F.Rows(), (std::vector<int>{4, 2, 1, 3, 0}));
  EXPECT_EQ(F.Controller.FocusedRecordIndex(), 3);
  EXPECT_EQ(F.Controller.FocusedRowIndex(), 3);
  EXPECT_TRUE(F.Controller.EditState().Empty());
}

TEST_F(EditingTest, CancelRestoresTheValuesAndTheFocusedRow) {
  F.Controller.SetFocusedRowIndex(1);
  F.Controller.StoreEditingValue(0, 45);
  F.Controller.StoreEditingValue(1, "x");
  TrackEvents();
  F.Controller.CancelEditing();
  EXPECT_EQ(Events, (std::vector<std::string>{"BeforeCancel", "AfterCancel"}));
  EXPECT_EQ(F.Controller.GetValue(3, 0).AsInteger(), 20);
  EXPECT_EQ(F.Controller.GetValue(3, 1).AsString(), "b");
  EXPECT_EQ(F.Controller.FocusedRowIndex(), 1);
}

TEST_F(EditingTest, BeginEditingIsAnnouncedAsAnUpdateOfTheFocusedRecord) {
  F.Controller.SetFocusedRowIndex(2);
  // Drops what the focus move logged, so the exact comparison below covers BeginEditing alone.
  F.Log.clear();
  F.Controller.BeginEditing();
  EXPECT_EQ(F.Log, (std::vector<std::string>{"TmzUpdateRecordInfo"}));
  EXPECT_EQ(F.Controller.EditState(), (TmzDataControllerEditState{dceEdit}));
  EXPECT_EQ(F.Controller.EditingRecordIndex(), 2);
}

// Row 0 is record 4. The edit changes item 1, which is not sorted, so the post moves no rows and
// row 3 is still record 1 afterwards.
TEST_F(EditingTest, MovingTheFocusPostsAnOpenEditFirst) {
  F.Controller.SetFocusedRowIndex(0);
  F.Controller.StoreEditingValue(1, "changed");
  TrackEvents();
  F.Controller.SetFocusedRowIndex(3);
  EXPECT_EQ(Events, (std::vector<std::string>{"BeforePost", "AfterPost"}));
  EXPECT_FALSE(F.Controller.IsEditing());
  EXPECT_EQ(F.Controller.GetValue(4, 1).AsString(), "changed");
  EXPECT_EQ(F.Controller.FocusedRecordIndex(), 1);
}

TEST_F(EditingTest, AnInsertedRecordShowsRightBeforeTheFocusedOne) {
  F.Controller.SetFocusedRowIndex(2);  // record 2, value 30
  TrackEvents();
  F.Controller.InsertNewRecord();
  // Storage index 2 is the new record; the old records 2..4 moved up by one.
  EXPECT_EQ(Events, (std::vector<std::string>{"BeforeInsert", "NewRecord 2", "AfterInsert"}));
  EXPECT_EQ(F.Controller.RecordCount(), 6);
  EXPECT_EQ(F.Rows(), (std::vector<int>{5, 4, 2, 3, 1, 0}));
  EXPECT_EQ(F.Controller.FocusedRowIndex(), 2);
  EXPECT_EQ(F.Controller.EditState(), (TmzDataControllerEditState{dceInsert}));
  // With 35 posted, the values by row are 10, 20, 30, 35, 40, 50. The new record keeps storage
  // index 2 but moves from row 2 to row 3, behind the old record 2, which is now record 3.
  F.Controller.StoreEditingValue(0, 35);
  F.Controller.PostEditing();
  EXPECT_EQ(F.Rows(), (std::vector<int>{5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(F.Controller.FocusedRecordIndex(), 2);
}

// Appending takes the next storage index, 5, so no existing record is renumbered. The row stays at
// the end even after 15 is stored; only the post sorts it between 10 and 20, at row 1.
TEST_F(EditingTest, AnAppendedRecordStaysLastUntilPosted) {
  F.Controller.SetFocusedRowIndex(1);
  F.Controller.AppendNewRecord();
  EXPECT_EQ(F.Rows(), (std::vector<int>{4, 3, 2, 1, 0, 5}));
  EXPECT_EQ(F.Controller.FocusedRowIndex(), 5);
  F.Controller.StoreEditingValue(0, 15);
  EXPECT_EQ(F.Rows(), (std::vector<int>{4, 3, 2, 1, 0, 5})) << "Null would sort first";
  F.Controller.PostEditing();
  EXPECT_EQ(F.Rows(), (std::vector<int>{4, 5, 3, 2, 1, 0}));
  EXPECT_EQ(F.Controller.FocusedRowIndex(), 1);
}

// No value was stored, so the post takes the cancel path: the cancel events fire instead of the
// post events, and the record count falls from 6 back to 5.
TEST_F(EditingTest, PostingAnUntouchedInsertRemovesItLikeACancel) {
  F.Controller.SetFocusedRowIndex(3);
  TrackEvents();
  F.Controller.InsertNewRecord();
  Events.clear();
  F.Controller.PostEditing();
  EXPECT_EQ(Events, (std::vector<std::string>{"BeforeCancel", "AfterCancel"}));
  EXPECT_EQ(F.Controller.RecordCount(), 5);
  EXPECT_EQ(F.Rows(), (std::vector<int>{4, 3, 2, 1, 0}));
  EXPECT_FALSE(F.Controller.IsEditing());
}

// The focused row 4 is record 0, so the insert pushes every old record up by one. Cancelling must
// undo that renumbering as well as remove the row, or the focus would end on the wrong record
// index.
TEST_F(EditingTest, CancellingAnInsertRemovesTheRecordAndRefocusesTheRow) {
  F.Controller.SetFocusedRowIndex(4);
  F.Controller.InsertNewRecord();
  F.Controller.StoreEditingValue(0, 60);
  F.Controller.CancelEditing();
  EXPECT_EQ(F.Controller.RecordCount(), 5);
  EXPECT_EQ(F.Rows(), (std::vector<int>{4, 3, 2, 1, 0}));
  EXPECT_EQ(F.Controller.FocusedRowIndex(), 4);
  EXPECT_EQ(F.Controller.FocusedRecordIndex(), 0);
}

// With dcoImmediatePost the store also ends the edit, so the resort shows without a PostEditing
// call: record 4 goes from 10 to 99 and moves from the first row to the last.
TEST_F(EditingTest, ImmediatePostStoresAndPostsAtOnce) {
  F.Controller.SetOptions(F.Controller.Options() + TmzDataControllerOptions{dcoImmediatePost});
  F.Controller.SetFocusedRowIndex(0);
  F.Controller.StoreEditingValue(0, 99);
  EXPECT_FALSE(F.Controller.IsEditing());
  EXPECT_EQ(F.Rows().back(), 4);
}

TEST_F(EditingTest, EmptyTextStoresNull) {
  F.Controller.SetFocusedRowIndex(0);
  F.Controller.StoreEditingValue(1, "", true);
  EXPECT_TRUE(F.Controller.EditingValue(1).IsNull());
  // The last argument marks the value as text, which is converted to the item's type: "12" is
  // stored as the integer 12. The same flag on EditingValue asks for the text form back.
  F.Controller.StoreEditingValue(0, "12", true);
  EXPECT_EQ(F.Controller.EditingValue(0).AsInteger(), 12);
  EXPECT_EQ(F.Controller.EditingValue(0, true).AsString(), "12");
}

// --- Deleting ---------------------------------------------------------------------------------

struct TDeleteCase {
  const char* Name;
  // A row in sorted order, not a record index.
  int FocusedRow;
  std::vector<int> Rows;  // records of the rows afterwards
  int FocusedRowAfter;
};

// The fixture is built in the test body, since these cases need their own data and a fresh
// controller each.
class DeleteFocusedTest : public ::testing::TestWithParam<TDeleteCase> {};

// Deleting renumbers the records above the deleted one, so the expected rows use the new indexes.
// In the first case record 1 goes, leaving 30, 20, 40 in records 0, 1, 2, which sorts to 1, 0, 2.
TEST_P(DeleteFocusedTest, FocusGoesToTheFollowingRowOrTheNewLastRow) {
  TDataControllerFixture F({IntegerType()});
  F.Fill({{30}, {10}, {20}, {40}});  // sorted rows: records 1, 2, 0, 3
  F.Controller.SetItemSortOrder(0, soAscending);
  F.Controller.SetFocusedRowIndex(GetParam().FocusedRow);
  F.Controller.DeleteFocusedRecord();
  EXPECT_EQ(F.Controller.RecordCount(), 3);
  EXPECT_EQ(F.Rows(), GetParam().Rows);
  EXPECT_EQ(F.Controller.FocusedRowIndex(), GetParam().FocusedRowAfter);
}

// The lambda at the end turns Name into part of the test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, DeleteFocusedTest,
    ::testing::Values(TDeleteCase{"First", 0, {1, 0, 2}, 0},   // record 1 (10) gone: 20 -> record 1
                      TDeleteCase{"Middle", 2, {0, 1, 2}, 2},  // record 0 (30) gone, 40 follows
                      TDeleteCase{"Last", 3, {1, 2, 0}, 2}),   // record 3 (40) gone: new last row
    [](const ::testing::TestParamInfo<TDeleteCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(EditingTest, DeletingReportsEventsAndOneDeleteNotification) {
  F.Controller.SetFocusedRowIndex(1);
  TrackEvents();
  F.Log.clear();
  F.Controller.DeleteFocusedRecord();
  // BeforeDelete carries the index the record still has at that moment: row 1 is record 3.
  EXPECT_EQ(Events, (std::vector<std::string>{"BeforeDelete 3", "AfterDelete"}));
  ASSERT_FALSE(F.Log.empty());
  EXPECT_EQ(F.Log[0], "TmzDataChangedInfo(3,-1,3)");
  EXPECT_EQ(F.Column(0), (std::vector<std::string>{"10", "30", "40", "50"}));
}

// Rows 1 and 2 (20 and 30) are deleted. The next unselected row holds 40, which moves up from row
// 3 to row 1.
TEST_F(EditingTest, DeletingTheSelectionFocusesTheNextUnselectedRow) {
  F.Controller.SetMultipleSelection(true);
  F.Controller.SetFocusedRowIndex(1);
  F.Controller.ChangeRowSelection(1, true);
  F.Controller.ChangeRowSelection(2, true);
  F.Controller.DeleteSelectedRecords();
  EXPECT_EQ(F.Column(0), (std::vector<std::string>{"10", "40", "50"}));
  EXPECT_EQ(F.Controller.FocusedRowIndex(), 1);
  EXPECT_EQ(F.Controller.SelectedRowCount(), 0);
}

TEST_F(EditingTest, DeletingTheEditingRecordDropsTheEdit) {
  F.Controller.SetFocusedRowIndex(0);
  F.Controller.StoreEditingValue(0, 5);
  F.Controller.DeleteFocusedRecord();
  EXPECT_FALSE(F.Controller.IsEditing());
  EXPECT_EQ(F.Column(0), (std::vector<std::string>{"20", "30", "40", "50"}));
  // Four records are left, with indexes 0 to 3, so 7 is out of range and must throw.
  EXPECT_THROW(F.Controller.DeleteRecords({7}), EmzInvalidDataControllerOperation);
}

// --- New item row -----------------------------------------------------------------------------

TEST_F(EditingTest, NewItemRowValuesBecomeARecordWhenPosted) {
  F.Controller.SetUseNewItemRow(true);
  F.Controller.SetNewItemRowFocused(true);
  EXPECT_EQ(F.Controller.FocusedRowIndex(), -1);
  // The new item row has a record index of its own below zero, so it can't collide with a stored
  // record. Code that indexes storage by the focused record has to allow for that.
  int internal = F.Controller.FocusedRecordIndex();
  EXPECT_LT(internal, 0);
  ASSERT_TRUE(F.Controller.StoreEditingValue(0, 25));
  EXPECT_TRUE(F.Controller.EditState().Contains(dceInsert));
  EXPECT_EQ(F.Controller.RowCount(), 5) << "the new item row is no data row";
  F.Controller.PostEditing();
  EXPECT_EQ(F.Controller.RecordCount(), 6);
  EXPECT_EQ(F.Column(0), (std::vector<std::string>{"10", "20", "25", "30", "40", "50"}));
  EXPECT_TRUE(F.Controller.NewItemRowFocused());
  // Posting copies the values into a real record and keeps the new item row focused, ready for the
  // next entry.
  EXPECT_TRUE(F.Controller.GetValue(F.Controller.EditingRecordIndex(), 0).IsNull()) << "the row starts empty";
}

TEST_F(EditingTest, ControllerDestroyedByAPostHandlerIsNotTouchedAgain) {
  // Held by pointer instead of through the fixture, so that the handler can destroy it.
  std::unique_ptr<TmzDataController> controller = MakeObject<TmzDataController>();
  TTestItem item;
  controller->CreateItemField(&item);
  controller->ChangeValueTypeClass(0, IntegerType());
  controller->SetRecordCount(2);
  controller->SetFocusedRowIndex(0);
  // This frees the controller while its own PostEditing is still running. That call has to notice
  // and return without using any member.
  controller->OnBeforePost = [&](TObject*) { controller.reset(); };
  controller->StoreEditingValue(0, 1);
  controller->PostEditing();
  EXPECT_EQ(controller, nullptr);
}

// --- Provider mode ----------------------------------------------------------------------------

// Three records of one integer item, held outside the controller.
class TListSource : public TmzCustomDataSource {
public:
  // Public so that tests can change the data without the controller knowing until the next
  // LoadData.
  std::vector<int> Values{30, 10, 20};
  // The record indexes passed to DeleteRecord, in call order, each as it was before the erase.
  std::vector<int> Deleted;
  int GetRecordCount() override { return static_cast<int>(Values.size()); }
  TVariant GetValue(int ARecord, int) override { return Values[static_cast<size_t>(ARecord)]; }
  void SetValue(int ARecord, int, const TVariant& AValue) override {
    Values[static_cast<size_t>(ARecord)] = AValue.AsInteger();
  }
  void DeleteRecord(int ARecord) override {
    Deleted.push_back(ARecord);
    Values.erase(Values.begin() + ARecord);
  }
};

TEST(ProviderModeTest, RecordsValuesSortingAndDeletesGoThroughTheDataSource) {
  TDataControllerFixture F({IntegerType()});
  TListSource source;
  F.Controller.Provider().SetCustomDataSource(&source);
  F.Controller.LoadData();
  ASSERT_EQ(F.Controller.RecordCount(), 3);
  EXPECT_EQ(F.Controller.GetValue(1, 0).AsInteger(), 10);
  F.Controller.SetItemSortOrder(0, soAscending);
  EXPECT_EQ(F.Rows(), (std::vector<int>{1, 2, 0}));
  // The write goes to the source and also resorts: the values become 5, 10, 20, so the rows change
  // from 1, 2, 0 to 0, 1, 2.
  F.Controller.SetValue(0, 0, 5);
  EXPECT_EQ(source.Values[0], 5);
  EXPECT_EQ(F.Rows(), (std::vector<int>{0, 1, 2}));
  F.Controller.SetFocusedRowIndex(1);
  F.Controller.DeleteFocusedRecord();
  EXPECT_EQ(source.Deleted, (std::vector<int>{1}));
  EXPECT_EQ(F.Column(0), (std::vector<std::string>{"5", "20"}));
  EXPECT_EQ(F.Controller.FocusedRecordIndex(), 1);
  // The source is declared after F and so destroyed before it; detaching keeps the controller from
  // holding a pointer to a dead object.
  F.Controller.Provider().SetCustomDataSource(nullptr);
}

TEST(ProviderModeTest, ALoadThatBreaksOffLeavesRowsForTheRecordsThereAreAndReportsThem) {
  struct TBreakingSource : TListSource {
    bool Break = false;
    // Does nothing on the first load and throws once Break is set, so the failure hits a
    // controller that already has three rows.
    void LoadRecords() override {
      if (Break) throw Exception("connection lost");
    }
  };
  TDataControllerFixture F({IntegerType()});
  TBreakingSource source;
  F.Controller.Provider().SetCustomDataSource(&source);
  F.Controller.LoadData();
  ASSERT_EQ(F.Controller.RowCount(), 3);
  source.Values = {7, 8};
  source.Break = true;
  F.Log.clear();
  EXPECT_THROW(F.Controller.LoadData(), Exception);
  // The exception must not leave a lock behind, and the rows must match the two records now in the
  // source, not the three from before.
  EXPECT_EQ(F.Controller.LockCount(), 0);
  EXPECT_EQ(F.Rows(), (std::vector<int>{0, 1}));
  EXPECT_NE(std::find(F.Log.begin(), F.Log.end(), "TmzDataChangedInfo(4,-1,-1)"), F.Log.end());
  F.Controller.Provider().SetCustomDataSource(nullptr);
}

// StartItemEdit opens an edit without setting dceChanging. The insert then ends that edit without
// a BeforePost event.
TEST_F(EditingTest, AnInsertRightAfterStartingAnItemEditDoesNotPostTheUntouchedEdit) {
  TrackEvents();
  F.Controller.SetFocusedRowIndex(2);
  ASSERT_TRUE(F.Controller.StartItemEdit(0));
  EXPECT_FALSE(F.Controller.EditState().Contains(dceChanging));
  F.Controller.InsertNewRecord();
  EXPECT_EQ(std::count(Events.begin(), Events.end(), "BeforePost"), 0);
  EXPECT_TRUE(F.Controller.EditState().Contains(dceInsert));
  EXPECT_EQ(F.Controller.RecordCount(), 6);
}

TEST_F(EditingTest, TheEditedRecordMovesWithItsAnchorWhenTheAnchorsValueChanges) {
  F.Controller.SetFocusedRowIndex(1);  // record 3 (20); the next row's record 2 (30) is the anchor
  F.Controller.BeginEditing();
  // By value alone the rows would be 2, 4, 3, 1, 0 (5, 10, 20, 40, 50). The open edit pins record
  // 3 in front of record 2, so both lead.
  F.Controller.SetValue(2, 0, 5);
  EXPECT_EQ(F.Rows(), (std::vector<int>{3, 2, 4, 1, 0})) << "the edited record stays right before its anchor";
}

}  // namespace
