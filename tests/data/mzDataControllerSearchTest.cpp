// Incremental search (wrap-around start, non-wrapping continue, what stops it) and locating
// records by key values.
#include <gtest/gtest.h>

#include "DataControllerFixture.h"
#include "data/mzDataControllerSearch.h"

namespace {

// Drives incremental search and key lookup on controllers filled through a fixture. The search
// cases share five one-column records, whose indexes 0 to 4 equal their rows because nothing sorts
// them. StartSearch moves the focus to a match and ContinueSearch steps on from there, so the
// outcome is read from the focused record, the selection and the fixture's log. The locate cases
// build their own fixtures and get a record index back instead of a focus change.
class SearchTest : public ::testing::Test {
protected:
  SearchTest() : F({StringType()}) {
    F.Fill({{"Anna"}, {"Bert"}, {"anton"}, {"Carl"}, {"Andy"}});
    F.Log.clear();
  }
  TmzDataControllerSearch& Search() { return F.Controller.Search(); }
  TDataControllerFixture F;
};

TEST_F(SearchTest, StartSearchLooksFromTheFocusedRecordAndWrapsAround) {
  F.Controller.SetFocusedRowIndex(3);
  ASSERT_TRUE(Search().StartSearch(0, "an"));
  EXPECT_EQ(F.Controller.FocusedRecordIndex(), 4);
  EXPECT_TRUE(Search().Searching());
  EXPECT_EQ(Search().SearchText(), "an");
  // The scan starts at the focused record 4, where "Andy" fails on the third letter, and goes on
  // from 0: "Anna" and "Bert" fail, then "anton" matches despite its case.
  ASSERT_TRUE(Search().StartSearch(0, "ANT"));
  EXPECT_EQ(F.Controller.FocusedRecordIndex(), 2) << "wrapped to the top";
  EXPECT_NE(std::find(F.Log.begin(), F.Log.end(), "TmzSearchChangedInfo"), F.Log.end());
}

TEST_F(SearchTest, AFailedSearchKeepsTheStateAndTheFocus) {
  F.Controller.SetFocusedRowIndex(1);
  ASSERT_TRUE(Search().StartSearch(0, "b"));
  // A longer text without a match must not replace "b", the last text that was found.
  EXPECT_FALSE(Search().StartSearch(0, "bx"));
  EXPECT_EQ(Search().SearchText(), "b");
  EXPECT_EQ(F.Controller.FocusedRecordIndex(), 1);
  EXPECT_FALSE(Search().StartSearch(0, ""));
}

TEST_F(SearchTest, ContinueSearchMovesBothWaysWithoutWrapping) {
  F.Controller.SetFocusedRowIndex(0);
  ASSERT_TRUE(Search().StartSearch(0, "an"));
  EXPECT_EQ(F.Controller.FocusedRecordIndex(), 0);
  EXPECT_TRUE(Search().ContinueSearch(true));
  EXPECT_EQ(F.Controller.FocusedRecordIndex(), 2);
  EXPECT_TRUE(Search().ContinueSearch(true));
  EXPECT_EQ(F.Controller.FocusedRecordIndex(), 4);
  // Nothing matches after record 4, so the call fails, but text and position survive and the
  // backward step below still starts from 4.
  EXPECT_FALSE(Search().ContinueSearch(true));
  EXPECT_TRUE(Search().ContinueSearch(false));
  EXPECT_EQ(F.Controller.FocusedRecordIndex(), 2);
  EXPECT_TRUE(Search().Searching());
}

TEST_F(SearchTest, MatchBecomesTheOnlySelectedRow) {
  F.Controller.SetMultipleSelection(true);
  F.Controller.ChangeRowSelection(1, true);
  F.Controller.ChangeRowSelection(3, true);
  ASSERT_TRUE(Search().StartSearch(0, "carl"));
  ASSERT_EQ(F.Controller.SelectedRowCount(), 1);
  EXPECT_EQ(F.Controller.SelectedRowIndex(0), 3);
}

TEST_F(SearchTest, FocusingAnotherRecordOrEditingStopsTheSearch) {
  ASSERT_TRUE(Search().StartSearch(0, "b"));
  F.Controller.SetFocusedRowIndex(4);
  EXPECT_FALSE(Search().Searching());
  EXPECT_EQ(Search().SearchText(), "");
  ASSERT_TRUE(Search().StartSearch(0, "c"));
  F.Controller.BeginEditing();
  EXPECT_FALSE(Search().Searching());
  F.Controller.CancelEditing();
  ASSERT_TRUE(Search().StartSearch(0, "c"));
  // The destroyed field is the one being searched, so the search must end and give up its item
  // index.
  F.Controller.DestroyItemField(F.Items[0].get());
  EXPECT_FALSE(Search().Searching());
  EXPECT_EQ(Search().SearchItemIndex(), -1);
}

TEST(TextMatchesTest, PrefixOrWholeTextWithoutCase) {
  TFormatSettingsGuard pin(TFormatSettings::Invariant());
  EXPECT_TRUE(TextMatches("Anton", "aN", true));
  EXPECT_FALSE(TextMatches("Anton", "aN", false));
  EXPECT_TRUE(TextMatches("Anton", "ANTON", false));
  EXPECT_TRUE(TextMatches("", "", true));
  // An empty text matches an empty value but not a filled one, even in prefix mode.
  EXPECT_FALSE(TextMatches("Anton", "", true));
}

TEST(KeyLocateTest, FindsTheFirstRecordInStorageOrderMatchingEveryKey) {
  TDataControllerFixture F({IntegerType(), StringType()});
  F.Fill({{1, "a"}, {2, "b"}, {1, "b"}, {2, "b"}});
  // The sort makes row order differ from record order. Records 1 and 3 both hold (2, "b"), and the
  // lower record index is expected.
  F.Controller.SetItemSortOrder(0, soDescending);
  TmzDataControllerKeyLocateObject locate(&F.Controller);
  std::vector<TmzCustomDataField*> fields{F.Controller.GetItemField(0), F.Controller.GetItemField(1)};
  locate.SetKeys(fields, {2, "b"});
  EXPECT_EQ(locate.FindRecordIndex(), 1);
  locate.SetKeys(fields, {1, "b"});
  EXPECT_EQ(locate.FindRecordIndex(), 2);
  locate.SetKeys(fields, {3, "b"});
  EXPECT_EQ(locate.FindRecordIndex(), -1);
}

TEST(KeyLocateTest, GroupLocateFindsTheFirstRecordOfAGroup) {
  TDataControllerFixture F({IntegerType(), StringType()});
  F.Fill({{3, "a"}, {1, "b"}, {3, "c"}, {2, "d"}});
  // The groups are 1 = {1}, 2 = {3} and 3 = {0, 2}, so key 3 has two candidates and record 0 is
  // expected.
  F.Controller.ChangeItemGroupIndex(0, 0);
  TmzDataControllerGroupLocateObject locate(&F.Controller);
  locate.SetKeys({F.Controller.GetItemField(0)}, {3});
  EXPECT_EQ(locate.FindRecordIndex(), 0);
  locate.SetKeys({F.Controller.GetItemField(0)}, {2});
  EXPECT_EQ(locate.FindRecordIndex(), 3);
  locate.SetKeys({F.Controller.GetItemField(0)}, {7});
  EXPECT_EQ(locate.FindRecordIndex(), -1);
}

TEST_F(SearchTest, WithSingleSelectionTheFoundRowIsSelectedAndFocused) {
  F.Controller.SetFocusedRowIndex(1);
  // Drops the selection that came with the focus, so the row selected at the end must come from
  // the search.
  F.Controller.DeselectAll();
  ASSERT_TRUE(Search().StartSearch(0, "carl"));
  EXPECT_EQ(F.Controller.FocusedRecordIndex(), 3);
  EXPECT_EQ(F.Controller.SelectedRowCount(), 1);
  EXPECT_TRUE(F.Controller.IsRowSelected(F.Controller.FocusedRowIndex()));
}

}  // namespace
