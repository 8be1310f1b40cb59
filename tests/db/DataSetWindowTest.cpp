// A table larger than the window of record identities a dataset holds: walks, jumps, counts,
// bookmarks, filters and posts must see every record in table order, with gaps in the identities,
// however the window was reached (from the start, from the end, by a bookmark).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/DataSet.h"
#include "tests/db/DBTestSupport.h"

namespace {

constexpr int Written = 700;

class DataSetWindowTest : public ::testing::TestWithParam<TDriverKind> {
protected:
  DataSetWindowTest() : FDb(GetParam()) {}

  void SetUp() override {
    if (!FDb.Available()) GTEST_SKIP() << NoServerMessage;
    TFieldDefs defs;
    defs.Add("ID", ftAutoInc);
    defs.Add("N", ftInteger);
    std::vector<std::vector<TVariant>> rows;
    for (int n = 1; n <= Written; ++n) rows.push_back({TVariant::Null(), n});
    FTable = FDb.CreateTable("Numbers.DB", defs, rows);
    FTable->Open();
    // Gaps in the identities: every tenth record deleted while walking, so deletes also happen
    // at the window's far end.
    FTable->DisableControls();
    while (!FTable->Eof()) {
      if (N() % 10 == 0)
        FTable->Delete();
      else
        FTable->Next();
    }
    FTable->EnableControls();
    for (int n = 1; n <= Written; ++n)
      if (n % 10 != 0) FExpected.push_back(n);
  }

  int N() const { return FTable->FieldByName("N")->AsInteger(); }

  // The numbers from the cursor on, walking with Next (ABackward: Prior) to the end.
  std::vector<int> Walk(bool ABackward) {
    std::vector<int> seen;
    while (ABackward ? !FTable->Bof() : !FTable->Eof()) {
      seen.push_back(N());
      ABackward ? FTable->Prior() : FTable->Next();
    }
    return seen;
  }

  TTempDatabase FDb;
  TTable* FTable = nullptr;
  std::vector<int> FExpected;
};

INSTANTIATE_TEST_SUITE_P(Drivers, DataSetWindowTest,
                         ::testing::Values(TDriverKind::SQLite, TDriverKind::PostgreSQL),
                         [](const ::testing::TestParamInfo<TDriverKind>& AInfo) {
                           return AInfo.param == TDriverKind::SQLite ? "SQLite" : "PostgreSQL";
                         });

TEST_P(DataSetWindowTest, WalksAndJumpsReachEveryRecordInTableOrder) {
  const int count = static_cast<int>(FExpected.size());
  FTable->First();
  std::vector<int> recNos;
  std::vector<int> forward;
  while (!FTable->Eof()) {
    forward.push_back(N());
    recNos.push_back(FTable->RecNo());
    FTable->Next();
  }
  EXPECT_EQ(forward, FExpected);
  std::vector<int> positions(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) positions[static_cast<std::size_t>(i)] = i + 1;
  EXPECT_EQ(recNos, positions);

  // From the end backwards: the window starts at the last record, not at the first.
  FTable->First();
  FTable->Last();
  EXPECT_TRUE(FTable->Eof());
  EXPECT_EQ(N(), FExpected.back());
  EXPECT_EQ(FTable->RecNo(), count);
  std::vector<int> backward = Walk(true);
  std::reverse(backward.begin(), backward.end());
  EXPECT_EQ(backward, FExpected);
  EXPECT_EQ(FTable->RecNo(), 1);

  // Long moves either way, clamped at the end.
  FTable->First();
  EXPECT_EQ(FTable->MoveBy(400), 400);
  EXPECT_EQ(N(), FExpected[400]);
  EXPECT_EQ(FTable->MoveBy(-350), -350);
  EXPECT_EQ(FTable->RecNo(), 51);
  EXPECT_EQ(FTable->MoveBy(1000), count - 51);
  EXPECT_TRUE(FTable->Eof());
  EXPECT_EQ(FTable->RecordCount(), count);

  // A bookmark far from the window: its position is counted, its neighbours read on demand.
  FTable->First();
  FTable->MoveBy(499);
  const TBookmark far = FTable->Bookmark();
  FTable->Last();
  FTable->First();
  FTable->GotoBookmark(far);
  EXPECT_EQ(FTable->RecNo(), 500);
  FTable->Next();
  EXPECT_EQ(N(), FExpected[500]);
  FTable->MoveBy(-2);
  EXPECT_EQ(N(), FExpected[498]);
  EXPECT_EQ(FTable->RecNo(), 499);
}

TEST_P(DataSetWindowTest, ALinkWindowFollowsTheCursorAndScrollsByTheDistance) {
  const int count = static_cast<int>(FExpected.size());
  auto* source = new TDataSource(FDb.Owner());
  source->SetDataSet(FTable);
  TRecordingLink link;
  link.SetBufferCount(10);
  link.SetDataSource(source);
  FTable->First();
  link.Events.clear();

  FTable->Last();
  EXPECT_EQ(link.ActiveRecord(), 9);
  EXPECT_EQ(link.RecordCount(), 10);
  FTable->MoveBy(-300);
  EXPECT_EQ(link.ActiveRecord(), 0);
  FTable->First();
  // The link's window moved by what the cursor moved past its edges.
  EXPECT_EQ(link.Events,
            (std::vector<std::string>{"scroll " + std::to_string(count - 10), "scroll -" + std::to_string(300 - 9),
                                      "scroll -" + std::to_string(count - 1 - 300)}));
  EXPECT_EQ(link.RecordCount(), 10);
  EXPECT_EQ(link.ActiveRecord(), 0);
}

TEST_P(DataSetWindowTest, AFilterSelectsAcrossWindowsAndPostsFindTheirPlace) {
  FTable->SetOnFilterRecord([](TObject* Sender, bool& AAccept) {
    AAccept = static_cast<TDataSet*>(Sender)->FieldByName("N")->AsInteger() % 3 == 0;
  });
  FTable->SetFiltered(true);
  std::vector<int> expected;
  for (int n : FExpected)
    if (n % 3 == 0) expected.push_back(n);
  const int count = static_cast<int>(expected.size());
  EXPECT_EQ(Walk(false), expected);
  FTable->Last();
  EXPECT_EQ(FTable->RecNo(), count);
  std::vector<int> backward = Walk(true);
  std::reverse(backward.begin(), backward.end());
  EXPECT_EQ(backward, expected);
  EXPECT_EQ(FTable->RecordCount(), count);

  ASSERT_TRUE(FTable->Locate("N", 333));
  EXPECT_EQ(FTable->RecNo(),
            static_cast<int>(std::find(expected.begin(), expected.end(), 333) - expected.begin()) + 1);
  FTable->SetFiltered(false);
  ASSERT_TRUE(FTable->Locate("N", 334));
  const TBookmark hidden = FTable->Bookmark();
  FTable->SetFiltered(true);
  EXPECT_FALSE(FTable->BookmarkValid(hidden));
  EXPECT_THROW(FTable->GotoBookmark(hidden), EDatabaseError);

  // A record posted away from the window lands at its place in the table's order (the end).
  FTable->First();
  FTable->MoveBy(10);
  FTable->Insert();
  FTable->FieldByName("N")->SetAsInteger(3000);
  FTable->Post();
  EXPECT_EQ(FTable->RecNo(), count + 1);
  EXPECT_EQ(FTable->RecordCount(), count + 1);
  FTable->Prior();
  EXPECT_EQ(N(), expected.back());

  // One the filter hides leaves the cursor on a shown record and the count as it was.
  FTable->Append();
  FTable->FieldByName("N")->SetAsInteger(3001);
  FTable->Post();
  EXPECT_EQ(N(), 3000);
  EXPECT_EQ(FTable->RecordCount(), count + 1);
  FTable->SetFiltered(false);
  EXPECT_EQ(FTable->RecordCount(), static_cast<int>(FExpected.size()) + 2);
  FTable->Last();
  EXPECT_EQ(N(), 3001);
}

// Filter texts on an integer field narrow the reads of the storage; what they accept must stay
// exactly what the in-memory test accepts, nulls included.
TEST_P(DataSetWindowTest, FilterTextsOnIntegerFieldsSelectExactlyTheirRecords) {
  FTable->Append();  // N null
  FTable->Post();
  FTable->Append();
  FTable->FieldByName("N")->SetAsInteger(-5);
  FTable->Post();
  std::vector<std::optional<int>> all(FExpected.begin(), FExpected.end());
  all.push_back(std::nullopt);
  all.push_back(-5);
  struct TCase {
    const char* Filter;
    std::function<bool(const std::optional<int>&)> Accepts;
  };
  const TCase cases[] = {
      {"(N > 600) OR (N < 20)", [](auto n) { return n && (*n > 600 || *n < 20); }},
      {"N <> 5", [](auto n) { return !n || *n != 5; }},
      {"N = NULL", [](auto n) { return !n.has_value(); }},
      {"N IS NOT NULL AND N <= 3", [](auto n) { return n && *n <= 3; }},
      {"N BETWEEN 100 AND 113", [](auto n) { return n && *n >= 100 && *n <= 113; }},
      {"N IN (3, 33, NULL, 699)", [](auto n) { return n && (*n == 3 || *n == 33 || *n == 699); }},
      // A comparison with null is false, so NOT lets the null record through.
      {"NOT (N > 10) AND (ID > 0)", [](auto n) { return !n || *n <= 10; }},
      {"(N >= 690) AND ((N < 0) OR (N < 695))", [](auto n) { return n && *n >= 690 && *n < 695; }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Filter);
    std::vector<std::string> expected;
    for (const auto& n : all)
      if (c.Accepts(n)) expected.push_back(n ? std::to_string(*n) : "null");
    FTable->SetFiltered(false);
    FTable->SetFilter(c.Filter);
    FTable->SetFiltered(true);
    std::vector<std::string> seen;
    for (FTable->First(); !FTable->Eof(); FTable->Next())
      seen.push_back(FTable->FieldByName("N")->IsNull() ? "null" : FTable->FieldByName("N")->AsString());
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(FTable->RecordCount(), static_cast<int>(expected.size()));
  }
}

}  // namespace
