// Rows of a data controller: sorting (stable, Null first, option-dependent string order, several
// fields, the key path and the general path agree), filtering (OnFilterRecord, find criteria,
// filter criteria) and grouping rows.
#include <gtest/gtest.h>

#include <functional>

#include "DataControllerFixture.h"
#include "data/mzDataGroups.h"
#include "data/mzFilterCriteria.h"

namespace {

const TVariant N = TVariant::Null();

// Selects the comparison that a case forces. Both have to yield the same rows, so IntegerKeys and
// IntegerGeneral differ in nothing but this.
enum class TSortPath { Keys, General };

// The expected rows are fixed in the test body, so Values has to follow the pattern high, Null,
// low, high, Null, low whatever the type.
struct TSortCase {
  const char* Name;
  TmzValueTypeClass Type;
  TSortPath Path;
  std::vector<TVariant> Values;
};

// The general path is taken when the field compares by values although it is no text field.
void UsePath(TDataControllerFixture& F, TSortPath APath) {
  // Sets the flag in both directions, so a case does not depend on the field's default.
  F.Controller.GetItemField(0)->SetCompareByValues(APath == TSortPath::General);
}

class SortStabilityTest : public ::testing::TestWithParam<TSortCase> {};

TEST_P(SortStabilityTest, EqualKeysKeepRecordOrderAndNullsSortFirstAscendingLastDescending) {
  const TSortCase& c = GetParam();
  TDataControllerFixture F({c.Type});
  std::vector<std::vector<TVariant>> rows;
  for (const TVariant& v : c.Values) rows.push_back({v});
  F.Fill(rows);
  UsePath(F, c.Path);
  // Values: 3, Null, 1, 3, Null, 1 (as the type's kind).
  F.Controller.SetItemSortOrder(0, soAscending);
  // Nulls come first (records 1 and 4), then the low values (2 and 5), then the high ones (0 and
  // 3), each pair in record order.
  EXPECT_EQ(F.Rows(), (std::vector<int>{1, 4, 2, 5, 0, 3}));
  F.Controller.SetItemSortOrder(0, soDescending);
  // This is not the ascending result read backwards, which would be 3, 0, 5, 2, 4, 1. The
  // direction turns the comparison round, but equal values still keep their record order.
  EXPECT_EQ(F.Rows(), (std::vector<int>{0, 3, 2, 5, 1, 4}));
  F.Controller.SetItemSortOrder(0, soNone);
  // Removing the sort brings back the plain record order, so sorting leaves the records themselves
  // where they are.
  EXPECT_EQ(F.Rows(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

// The LargeInt values lie beyond 32 bits, so a key cut to an int would misplace them. The lambda's
// result becomes part of the test name, which has to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Paths, SortStabilityTest,
    ::testing::Values(
        TSortCase{"IntegerKeys", TmzIntegerValueType::Instance(), TSortPath::Keys, {3, N, 1, 3, N, 1}},
        TSortCase{"IntegerGeneral", TmzIntegerValueType::Instance(), TSortPath::General, {3, N, 1, 3, N, 1}},
        TSortCase{"StringKeys", TmzStringValueType::Instance(), TSortPath::Keys, {"c", N, "a", "c", N, "a"}},
        TSortCase{"FloatKeys", TmzFloatValueType::Instance(), TSortPath::Keys, {3.5, N, 1.5, 3.5, N, 1.5}},
        TSortCase{"LargeIntKeys",
                  TmzLargeIntValueType::Instance(),
                  TSortPath::Keys,
                  {TVariant(std::int64_t{5000000000}), N, TVariant(std::int64_t{-5000000000}),
                   TVariant(std::int64_t{5000000000}), N, TVariant(std::int64_t{-5000000000})}},
        TSortCase{"VariantColumn", TmzVariantValueType::Instance(), TSortPath::Keys, {3, N, 1, 3, N, 1}}),
    [](const ::testing::TestParamInfo<TSortCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST(SortTest, IntegerExtremesOrderSigned) {
  TDataControllerFixture F({IntegerType()});
  // The smallest int is written as a subtraction because 2147483648 does not fit an int before the
  // minus sign applies. Comparing by difference would overflow on these values, and an unsigned
  // key would put the negative one last.
  F.Fill({{2147483647}, {static_cast<int>(-2147483647 - 1)}, {1}, {0}});
  F.Controller.SetItemSortOrder(0, soAscending);
  EXPECT_EQ(F.Rows(), (std::vector<int>{1, 3, 2, 0}));
  F.Controller.SetItemSortOrder(0, soDescending);
  EXPECT_EQ(F.Rows(), (std::vector<int>{0, 2, 3, 1}));
}

TEST(SortTest, LongStringsSharingTheirFirstBytesSortByTheWholeText) {
  TDataControllerFixture F({StringType()});
  // These texts agree in their first eight bytes, so a key made of those bytes ties and the rest
  // must decide. The last text is built with an explicit length of 9, since a C string would end
  // at the zero byte; being one byte longer, it sorts after "abcdefgh" but before "abcdefghA".
  F.Fill({{"abcdefghZ"}, {"abcdefghA"}, {"abcdefgh"}, {"abcdefgh"}, {N}, {std::string("abcdefgh\0", 9)}});
  F.Controller.SetItemSortOrder(0, soAscending);
  EXPECT_EQ(F.Rows(), (std::vector<int>{4, 2, 3, 5, 1, 0}));
  F.Controller.SetItemSortOrder(0, soDescending);
  EXPECT_EQ(F.Rows(), (std::vector<int>{0, 1, 5, 2, 3, 4}));
}

TEST(SortTest, SeveralFieldsSortInListOrderEachWithItsOwnDirection) {
  TDataControllerFixture F({IntegerType(), StringType()});
  F.Fill({{1, "b"}, {2, "a"}, {1, "c"}, {2, "a"}, {1, N}});
  // The order of the calls sets the priority: field 0 sorts first and field 1 breaks ties. The
  // twos (records 1 and 3) lead, then the ones follow by text: Null (4), "b" (0), "c" (2).
  F.Controller.SetItemSortOrder(0, soDescending);
  F.Controller.SetItemSortOrder(1, soAscending);
  EXPECT_EQ(F.Rows(), (std::vector<int>{1, 3, 4, 0, 2}));
  // Moving the string field first changes the priority.
  F.Controller.ChangeSortIndex(1, 0);
  // The text now leads: Null (4), both "a" (1 and 3), "b" (0), "c" (2). Each field keeps its
  // direction when it moves.
  EXPECT_EQ(F.Controller.SortingItemIndex(0), 1);
  EXPECT_EQ(F.Rows(), (std::vector<int>{4, 1, 3, 0, 2}));
}

// Expected lists record indices from the top row down, for the seven texts filled in by the test.
struct TStringOptionCase {
  const char* Name;
  TmzDataControllerOptions Options;
  std::vector<int> Expected;
};

class StringOptionSortTest : public ::testing::TestWithParam<TStringOptionCase> {};

TEST_P(StringOptionSortTest, OrdersByTheOptionsStringRule) {
  const TStringOptionCase& c = GetParam();
  TDataControllerFixture F({StringType()});
  //           0      1      2      3      4      5    6
  F.Fill({{"b"}, {"ABC"}, {"a"}, {"abc"}, {"B"}, {N}, {""}});
  // Set before the sort, so the first ordering already follows the options; a change on sorted
  // rows is covered by the locale test below.
  F.Controller.SetOptions(c.Options);
  F.Controller.SetItemSortOrder(0, soAscending);
  EXPECT_EQ(F.Rows(), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Options, StringOptionSortTest,
    ::testing::Values(
        // Ordinal: Null, "", then byte order ("ABC" < "B" < "a" < "abc" < "b").
        TStringOptionCase{"Ordinal", {}, {5, 6, 1, 4, 2, 3, 0}},
        // Case-insensitive: "abc" and "ABC" are equal and keep record order, and so are "b", "B".
        TStringOptionCase{"CaseInsensitive", {dcoCaseInsensitive}, {5, 6, 2, 1, 3, 0, 4}},
        // Invariant collation is ordinal, with or without case.
        TStringOptionCase{"AnsiInvariant", {dcoAnsiSort}, {5, 6, 1, 4, 2, 3, 0}},
        TStringOptionCase{
            "AnsiInvariantCaseInsensitive", {dcoAnsiSort, dcoCaseInsensitive}, {5, 6, 2, 1, 3, 0, 4}}),
    [](const ::testing::TestParamInfo<TStringOptionCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST(SortTest, AnsiSortUsesTheLocaleCollation) {
  TDataControllerFixture F({StringType()});
  TFormatSettings settings = TFormatSettings::Invariant();
  settings.CollationLocale = "en_US";
  // Must outlive the sorting calls, because the collation in force is the one of the pinned
  // settings.
  TFormatSettingsGuard pin(settings);
  F.Fill({{"b"}, {"B"}, {"a"}});
  F.Controller.SetItemSortOrder(0, soAscending);
  EXPECT_EQ(F.Rows(), (std::vector<int>{1, 2, 0})) << "ordinal without dcoAnsiSort";
  // Changing the options is enough to sort again; the sort order is not set a second time.
  F.Controller.SetOptions({dcoAnsiSort});
  std::vector<int> rows = F.Rows();
  // A collation puts "a" first and keeps "b" and "B" together.
  ASSERT_EQ(rows.size(), 3u);
  // The order of "b" and "B" is left open, as it depends on the collation. What counts is that "a"
  // moved from the middle to the top.
  EXPECT_EQ(rows[0], 2);
}

TEST(SortTest, OnCompareDecidesForNonInternalFields) {
  TDataControllerFixture F({IntegerType()});
  F.Fill({{1}, {2}, {3}, {4}});
  std::vector<std::pair<int, int>> calls;
  F.Controller.OnCompare = [&](TObject*, int A, int B, int AItem, const TVariant& V1, const TVariant& V2,
                               int& ACompare) {
    EXPECT_EQ(AItem, 0);
    // Record r holds r + 1, so these two checks prove that the values handed over belong to the
    // record indices handed over.
    EXPECT_EQ(V1.AsInteger(), A + 1);
    EXPECT_EQ(V2.AsInteger(), B + 1);
    // Even values first.
    ACompare = (V1.AsInteger() % 2) - (V2.AsInteger() % 2);
    calls.emplace_back(A, B);
  };
  F.Controller.SetItemSortOrder(0, soAscending);
  // Guards against a sort that bypasses the handler; the expectations inside it would then never
  // run.
  EXPECT_FALSE(calls.empty());
  // The even values 2 and 4 (records 1 and 3) come first. Within each half the handler returns 0,
  // so record order remains.
  EXPECT_EQ(F.Rows(), (std::vector<int>{1, 3, 0, 2}));
}

TEST(SortTest, InconsistentOnCompareStaysInBounds) {
  TDataControllerFixture F({IntegerType()});
  std::vector<std::vector<TVariant>> rows;
  for (int i = 0; i < 200; ++i) rows.push_back({i});
  F.Fill(rows);
  // Claiming that both A < B and B < A breaks the ordering rules that std::sort relies on, and
  // with such a comparison it may run past the ends of its range. The controller has to cope with
  // handlers like this.
  F.Controller.OnCompare = [](TObject*, int, int, int, const TVariant&, const TVariant&, int& ACompare) {
    ACompare = -1;  // every record is less than every other
  };
  F.Controller.SetItemSortOrder(0, soAscending);
  std::vector<int> sorted = F.Rows();
  // No particular order can be expected, so the rows are sorted and compared with 0 to 199: each
  // record must still be present exactly once.
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 200; ++i) ASSERT_EQ(sorted[static_cast<size_t>(i)], i);
}

TEST(SortTest, SortingChangeIsReportedOnceAfterTheRows) {
  TDataControllerFixture F({IntegerType(), IntegerType()});
  F.Fill({{2, 1}, {1, 2}});
  int events = 0;
  std::vector<int> rowsSeen;
  F.Controller.OnSortingChanged = [&](TObject*) {
    ++events;
    // Reading the rows inside the event shows whether they were already rebuilt when it fired.
    rowsSeen = F.Rows();
  };
  // The two changes that follow are gathered until EndUpdating, which then reports them as one
  // event.
  F.Controller.BeginUpdating();
  F.Controller.SetItemSortOrder(0, soAscending);
  F.Controller.SetItemSortOrder(1, soDescending);
  EXPECT_EQ(events, 0);
  F.Controller.EndUpdating();
  EXPECT_EQ(events, 1);
  // Field 0 ascending puts record 1 (value 1) before record 0 (value 2); the second field breaks
  // no tie here.
  EXPECT_EQ(rowsSeen, (std::vector<int>{1, 0}));
  F.Controller.SetItemSortOrder(0, soAscending);  // unchanged: nothing
  EXPECT_EQ(events, 1);
}

TEST(SortTest, FocusTopRowAfterSortingFocusesRowZeroAndClearsTheSelection) {
  TDataControllerFixture F({IntegerType()});
  F.Fill({{3}, {1}, {2}});
  // Adds the option to those already set instead of replacing them.
  F.Controller.SetOptions(F.Controller.Options() + TmzDataControllerOptions{dcoFocusTopRowAfterSorting});
  F.Controller.SetMultipleSelection(true);
  F.Controller.SetFocusedRowIndex(2);
  F.Controller.ChangeRowSelection(2, true);
  F.Controller.SetItemSortOrder(0, soAscending);
  EXPECT_EQ(F.Controller.FocusedRowIndex(), 0);
  // The focus stays at the top and does not follow the record: row 0 now shows record 1 with the
  // value 1, while record 2 had the focus before.
  EXPECT_EQ(F.Controller.FocusedRecordIndex(), 1);
  EXPECT_EQ(F.Controller.SelectedRowCount(), 0);
}

// --- Filtering --------------------------------------------------------------------------------

TEST(FilterTest, OnFilterRecordRunsFromTheLastRecordDownAndSkipsTheEditingRecord) {
  // Record 2 is under edit when the handler is assigned, and assigning it filters at once. The
  // handler would reject record 2 as even, but it is not asked about it, so the calls are 3, 1, 0
  // and the rows keep record 2 beside the accepted 1 and 3.
  TDataControllerFixture F({IntegerType()});
  F.Fill({{10}, {11}, {12}, {13}});
  F.Controller.SetFocusedRecordIndex(2);
  F.Controller.BeginEditing();
  std::vector<int> calls;
  F.Controller.SetOnFilterRecord([&](TObject*, int ARecord, bool& AAccept) {
    calls.push_back(ARecord);
    AAccept = ARecord % 2 == 1;
  });
  EXPECT_EQ(calls, (std::vector<int>{3, 1, 0}));
  EXPECT_EQ(F.Rows(), (std::vector<int>{1, 2, 3}));
}

TEST(FilterTest, FindCriteriaKeepRowsStartingWithTheTextWhateverTheCase) {
  TDataControllerFixture F({StringType()});
  F.Fill({{"Anna"}, {"bob"}, {"ANDREW"}, {"Carl"}, {N}});
  // The result is 0 while something matches and -1 when nothing does, in which case no row is
  // left. The Null record does not match a text.
  EXPECT_EQ(F.Controller.SetFindCriteria(0, "an"), 0);
  EXPECT_EQ(F.Rows(), (std::vector<int>{0, 2}));
  EXPECT_EQ(F.Controller.SetFindCriteria(0, "x"), -1);
  EXPECT_EQ(F.Controller.RowCount(), 0);
  F.Controller.ClearFindCriteria();
  // Clearing restores the five records, including the Null one that no text had matched.
  EXPECT_EQ(F.Controller.RowCount(), 5);
}

TEST(FilterTest, FilterCriteriaRejectRecordsAndFollowTheirActiveFlag) {
  TDataControllerFixture F({IntegerType()});
  F.Fill({{1}, {5}, {7}, {N}});
  TmzDataFilterCriteria& filter = F.Controller.Filter();
  // Greater is strict, so 5 and 7 pass; Null is rejected and does not count as a small number.
  // Adding a criterion leaves the filter inactive.
  filter.AddCriterion(nullptr, F.Controller.GetItemField(0), focGreater, 4, "4");
  EXPECT_EQ(F.Controller.RowCount(), 4) << "inactive criteria filter nothing";
  filter.SetActive(true);
  EXPECT_EQ(F.Rows(), (std::vector<int>{1, 2}));
  filter.SetActive(false);
  // Switching off keeps the criterion but stops applying it, so the records come back.
  EXPECT_EQ(F.Controller.RowCount(), 4);
}

TEST(FilterTest, RefilteringKeepsTheFocusedRecordOrLeavesNoneFocused) {
  TDataControllerFixture F({IntegerType()});
  F.Fill({{1}, {2}, {3}, {4}});
  F.Controller.SetFocusedRecordIndex(2);
  F.Controller.SetOnFilterRecord([](TObject*, int ARecord, bool& AAccept) { AAccept = ARecord != 0; });
  // Record 0 drops out and record 2 moves up from row 2 to row 1; the focus goes with the record.
  EXPECT_EQ(F.Controller.FocusedRowIndex(), 1);
  EXPECT_EQ(F.Controller.FocusedRecordIndex(), 2);
  F.Controller.SetOnFilterRecord([](TObject*, int ARecord, bool& AAccept) { AAccept = ARecord != 2; });
  // When the focused record itself is filtered out, the focus is not passed on to a neighbour.
  EXPECT_EQ(F.Controller.FocusedRowIndex(), -1);
}

// --- Grouping ---------------------------------------------------------------------------------

TEST(GroupingTest, GroupRowsPrecedeTheirRecordsWhenExpanded) {
  TDataControllerFixture F({IntegerType(), StringType()});
  F.Fill({{2, "x"}, {1, "y"}, {2, "z"}, {1, "w"}});
  // Groups by the first field, which yields one collapsed group for the value 1 and one for the
  // value 2, in that order.
  F.Controller.ChangeItemGroupIndex(0, 0);
  TmzDataControllerGroups& groups = F.Controller.Groups();
  ASSERT_EQ(F.Controller.RowCount(), 2);  // collapsed group rows
  EXPECT_TRUE(groups.IsGroupRow(0));
  // A group row stands for the first record of its group: record 1 for the value 1 and record 0
  // for the value 2.
  EXPECT_EQ(F.Controller.GetRowInfo(0).RecordIndex, 1);
  EXPECT_EQ(F.Controller.GetRowInfo(1).RecordIndex, 0);
  // Expanding keeps the group rows in the list, so a group's first record shows up twice: once for
  // the group row and once for its own row.
  groups.FullExpand();
  // Group 1 (records 1, 3), then group 2 (records 0, 2).
  EXPECT_EQ(F.Rows(), (std::vector<int>{1, 1, 3, 0, 0, 2}));
  // Row 1 is the first record under the group, one level below the group row.
  EXPECT_EQ(F.Controller.GetRowInfo(1).Level, 1);
  // Collapses the first group: its two record rows vanish while its group row stays, leaving four
  // rows.
  groups.ChangeExpanding(0, false, false);
  EXPECT_EQ(F.Rows(), (std::vector<int>{1, 0, 0, 2}));
  // Focusing a record in a collapsed group expands it.
  EXPECT_EQ(F.Controller.RowIndexOfRecord(3, true), 2);
  // The lookup above reopened the group, with group row 0, record 1 in row 1 and record 3 in row
  // 2. The argument here is the index of the group row, not of a record.
  EXPECT_EQ(groups.RecordsOfGroupRow(0), (std::vector<int>{1, 3}));
}

// After one record's sort key changes, its row alone is placed anew; the rows must equal a full
// stable sort (and the filter) of the values as they now are.
struct TPlaceCase {
  const char* Name;
  TmzDataSortOrder Order;
  bool Filtered;  // rows only for values above 2
  // Writes through focusing, storing and posting instead of SetValue, so both ways of changing a
  // value are covered.
  bool ThroughEditing;
};

class PlaceChangedRecordTest : public ::testing::TestWithParam<TPlaceCase> {};

TEST_P(PlaceChangedRecordTest, RowsEqualAFullStableSortAfterEachEdit) {
  const TPlaceCase& p = GetParam();
  TDataControllerFixture F({IntegerType()});
  // The test's own copy of the column. Each edit goes into it and into the controller, so the
  // expected rows come from values the controller never touches.
  std::vector<int> values{3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3, 2, 3, 8, 4};
  std::vector<std::vector<TVariant>> rows;
  for (int v : values) rows.push_back({v});
  F.Fill(rows);
  if (p.Filtered) {
    // The limit of 2 is repeated in the expected() lambda; the two have to change together.
    F.Controller.Filter().AddCriterion(nullptr, F.Items[0].get(), focGreater, TVariant(2), "2");
    F.Controller.Filter().SetActive(true);
  }
  F.Controller.SetItemSortOrder(0, p.Order);
  // Builds the expected rows from nothing on each call: it gathers the visible records in record
  // order and sorts them.
  auto expected = [&] {
    std::vector<int> records;
    for (int r = 0; r < static_cast<int>(values.size()); ++r)
      if (!p.Filtered || values[static_cast<size_t>(r)] > 2) records.push_back(r);
    // Stability is the point here: records are gathered in ascending order, so equal values keep
    // that order, which is the controller's own rule for ties.
    std::stable_sort(records.begin(), records.end(), [&](int a, int b) {
      int va = values[static_cast<size_t>(a)], vb = values[static_cast<size_t>(b)];
      // Both directions use a strict comparison, so equal values are never swapped when
      // descending.
      return p.Order == soAscending ? va < vb : va > vb;
    });
    return records;
  };
  // Moves to both ends, onto runs of equal keys, into and out of the filter.
  const std::pair<int, int> edits[] = {{0, 9}, {5, 1}, {19, 3}, {7, 5}, {12, 0}, {3, 4}, {10, 10}, {0, 2}};
  for (auto [record, value] : edits) {
    SCOPED_TRACE(testing::Message() << "record " << record << " := " << value);
    // Comes before the controller's change because expected() reads this copy.
    values[static_cast<size_t>(record)] = value;
    // A record outside the rows cannot be focused for editing: its value is written directly.
    if (p.ThroughEditing && F.Controller.RowIndexOfRecord(record, false) >= 0) {
      // Storing an editing value applies to the focused record, so the focus has to move first.
      F.Controller.SetFocusedRecordIndex(record);
      // A refused store would leave the old value in place and make the row comparison below
      // misleading, so the test stops here.
      ASSERT_TRUE(F.Controller.StoreEditingValue(0, value));
      F.Controller.PostEditing();
    } else {
      F.Controller.SetValue(record, 0, value);
    }
    EXPECT_EQ(F.Rows(), expected());
    // Goes from row to record and back. Moving a single row shifts those between its old and new
    // place, and an outdated record-to-row entry would show up here though the rows themselves are
    // right.
    for (int row = 0; row < F.Controller.RowCount(); ++row)
      ASSERT_EQ(F.Controller.RowIndexOfRecord(F.Controller.GetRowInfo(row).RecordIndex, false), row);
  }
}

// PostedEditsFiltered combines the filter with descending order, so leaving and entering the
// filter is checked in both directions.
INSTANTIATE_TEST_SUITE_P(Cases, PlaceChangedRecordTest,
                         ::testing::Values(TPlaceCase{"Ascending", soAscending, false, false},
                                           TPlaceCase{"Descending", soDescending, false, false},
                                           TPlaceCase{"Filtered", soAscending, true, false},
                                           TPlaceCase{"PostedEdits", soAscending, false, true},
                                           TPlaceCase{"PostedEditsFiltered", soDescending, true, true}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// Switching a filter on and off reuses the sorted order of all records while nothing changed it;
// after every kind of change in between, the rows must equal a full stable sort (and the filter)
// of the values as they now are.
struct TRefilterModel {
  // Indexed by record, just like the controller's column; inserts and deletions must shift both
  // alike.
  std::vector<int> Values;
  TmzDataSortOrder Order;

  // With AFiltered it keeps values above 2, the same limit as the criterion that the test adds.
  // Gathering in record order before a stable sort gives ties the order the controller promises.
  std::vector<int> Expected(bool AFiltered) const {
    std::vector<int> records;
    for (int r = 0; r < static_cast<int>(Values.size()); ++r)
      if (!AFiltered || Values[static_cast<size_t>(r)] > 2) records.push_back(r);
    std::stable_sort(records.begin(), records.end(), [&](int a, int b) {
      int va = Values[static_cast<size_t>(a)], vb = Values[static_cast<size_t>(b)];
      return Order == soAscending ? va < vb : va > vb;
    });
    return records;
  }
};

// A change made between two switches of the filter; AStep is 0 (filter off) or 1 (filter on).
struct TRefilterCase {
  const char* Name;
  // Has to make the same change to the controller and to the model; if one is left out, the next
  // comparison fails although the controller is right.
  std::function<void(TDataControllerFixture&, TRefilterModel&, int AStep)> Change;
};

// The record shown in row ARow (the rows hold records from the filter's point of view).
int RecordOfRow(TDataControllerFixture& F, int ARow) { return F.Controller.GetRowInfo(ARow).RecordIndex; }

// Indexed by AStep. The second value is written while the filter is on, so the record leaves the
// rows and must come back when the filter goes off.
const int StepValues[] = {7, 1};  // kept by the filter, then hidden by it

const TRefilterCase RefilterCases[] = {
    {"Nothing", [](TDataControllerFixture&, TRefilterModel&, int) {}},
    {"ValueWritten",
     [](TDataControllerFixture& F, TRefilterModel& M, int AStep) {
       // Looked up before the write, because the new value may move the record to another row and
       // row 0 would then name a different one.
       int record = RecordOfRow(F, 0);
       F.Controller.SetValue(record, 0, StepValues[AStep]);
       M.Values[static_cast<size_t>(record)] = StepValues[AStep];
     }},
    {"EditPosted",
     [](TDataControllerFixture& F, TRefilterModel& M, int AStep) {
       // Takes the third row, so the edit starts inside the order and not at its end.
       int record = RecordOfRow(F, 2);
       F.Controller.SetFocusedRecordIndex(record);
       ASSERT_TRUE(F.Controller.StoreEditingValue(0, StepValues[AStep]));
       F.Controller.PostEditing();
       M.Values[static_cast<size_t>(record)] = StepValues[AStep];
     }},
    {"RecordInserted",
     [](TDataControllerFixture& F, TRefilterModel& M, int AStep) {
       int record = RecordOfRow(F, 1);
       // The new record goes in at the index of the focused record and pushes that one and its
       // followers up by one, which the model copies with an insert at the same index.
       F.Controller.SetFocusedRecordIndex(record);
       F.Controller.InsertNewRecord();
       // Stored before posting, so the record enters the sorted rows with its final value.
       ASSERT_TRUE(F.Controller.StoreEditingValue(0, StepValues[AStep]));
       F.Controller.PostEditing();
       M.Values.insert(M.Values.begin() + record, StepValues[AStep]);
     }},
    {"RecordAppended",
     [](TDataControllerFixture& F, TRefilterModel& M, int AStep) {
       // The new record gets the highest index, so among equal values it comes last, as push_back
       // gives in the model.
       F.Controller.AppendNewRecord();
       ASSERT_TRUE(F.Controller.StoreEditingValue(0, StepValues[AStep]));
       F.Controller.PostEditing();
       M.Values.push_back(StepValues[AStep]);
     }},
    {"RecordDeleted",
     [](TDataControllerFixture& F, TRefilterModel& M, int) {
       int record = RecordOfRow(F, 1);
       F.Controller.DeleteRecords({record});
       // Later records move down by one in the model too, so each record number kept from before
       // the deletion has to be adjusted by the controller.
       M.Values.erase(M.Values.begin() + record);
     }},
    {"RecordCountLowered",
     [](TDataControllerFixture& F, TRefilterModel& M, int) {
       // Drops the last three records wherever their rows are, since the count cuts by record
       // index and not by sort position. The model shrinks first and supplies the new count.
       M.Values.resize(M.Values.size() - 3);
       F.Controller.SetRecordCount(static_cast<int>(M.Values.size()));
     }},
    {"SortOrderReversed",
     [](TDataControllerFixture& F, TRefilterModel& M, int) {
       // Flips the model and hands its new order to the controller, so the two cannot drift apart
       // over both steps.
       M.Order = M.Order == soAscending ? soDescending : soAscending;
       F.Controller.SetItemSortOrder(0, M.Order);
     }},
    // Assigning a handler reports nothing: the next refilter must not take the kept order.
    {"OnCompareReversing",
     [](TDataControllerFixture& F, TRefilterModel& M, int AStep) {
       // The handler stays assigned after step 0. Flipping the model again at step 1 would no
       // longer match it.
       if (AStep == 1) return;
       // Swapping the operands reverses the result while the field keeps its sort order, so the
       // model flips its order to match. The values are small, so the difference cannot overflow.
       F.Controller.OnCompare = [](TObject*, int, int, int, const TVariant& V1, const TVariant& V2,
                                   int& ACompare) { ACompare = V2.AsInteger() - V1.AsInteger(); };
       M.Order = M.Order == soAscending ? soDescending : soAscending;
     }},
};

// Carries a pointer to the case instead of a copy; the table is a global and outlives the tests.
class RefilterSortedTest : public ::testing::TestWithParam<std::tuple<TmzDataSortOrder, const TRefilterCase*>> {};

TEST_P(RefilterSortedTest, RowsEqualAFullStableSortAfterEachSwitchOfTheFilter) {
  auto [order, change] = GetParam();
  TDataControllerFixture F({IntegerType()});
  TRefilterModel model{{3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3, 2, 3, 8, 4}, order};
  std::vector<std::vector<TVariant>> rows;
  for (int v : model.Values) rows.push_back({v});
  F.Fill(rows);
  TmzDataFilterCriteria& filter = F.Controller.Filter();
  // The same limit of 2 as in TRefilterModel::Expected.
  filter.AddCriterion(nullptr, F.Items[0].get(), focGreater, TVariant(2), "2");
  filter.SetActive(false);
  F.Controller.SetItemSortOrder(0, order);
  // Stops if the sorted start is already wrong, since the later comparisons would then say nothing
  // about the switching.
  ASSERT_EQ(F.Rows(), model.Expected(false));
  // On and off unchanged, then a change with the filter off and one with it on, each followed by
  // switches of the filter.
  int step = 0;
  // The first two switches happen with nothing changed. The first change meets an inactive filter
  // and the second an active one, and each is followed by both switch positions, so an outdated
  // order shows whether it was kept from the filtered or the unfiltered state.
  for (const char* action : {"on", "off", "change", "on", "change", "off", "on", "off"}) {
    SCOPED_TRACE(testing::Message() << "after " << action << " (step " << step << ")");
    if (std::string(action) == "change") {
      // Passes 0 the first time and 1 the second, which the cases use to pick a value or to skip
      // the second step.
      change->Change(F, model, step++);
      // The rows are not compared right after a change; the refilter that follows is what has to
      // notice it.
      continue;
    }
    filter.SetActive(std::string(action) == "on");
    EXPECT_EQ(F.Rows(), model.Expected(filter.Active()));
    // Each visible record must lead back to its own row, which fails if the record-to-row lookup
    // still belongs to the rows before the switch.
    for (int row = 0; row < F.Controller.RowCount(); ++row)
      ASSERT_EQ(F.Controller.RowIndexOfRecord(RecordOfRow(F, row), false), row);
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, RefilterSortedTest,
                         ::testing::Combine(::testing::Values(soAscending, soDescending), ::testing::ValuesIn([] {
                                              // Collects the addresses of the table's entries, so
                                              // a new case in the table joins in without further
                                              // edits. Two directions times nine changes make 18
                                              // tests.
                                              std::vector<const TRefilterCase*> cases;
                                              for (const TRefilterCase& c : RefilterCases) cases.push_back(&c);
                                              return cases;
                                            }())),
                         [](const auto& AInfo) {
                           // Joins direction and case name, for example "DescendingEditPosted".
                           // Without the direction the names would repeat, and GoogleTest requires
                           // them to be unique.
                           return std::string(std::get<0>(AInfo.param) == soAscending ? "Ascending"
                                                                                      : "Descending") +
                                  std::get<1>(AInfo.param)->Name;
                         });

}  // namespace
