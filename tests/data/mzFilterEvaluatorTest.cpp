// The controller's filtering walk (typed column tests, bulk bits, the record list built from them)
// must select exactly the records that plain per-record evaluation accepts, in record order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/mzFilterCriteria.h"
#include "data/mzFilterEvaluator.h"
#include "tests/data/DataControllerFixture.h"

namespace {

// Name (String), Country (Integer), Male (Boolean). 150 records: more than two words of bits, the
// last one partial; Nulls, empty names, mixed case, multi-byte and long (length > 127) names.
class TPeople : public TDataControllerFixture {
public:
  TPeople() : TDataControllerFixture({StringType(), IntegerType(), TmzBooleanValueType::Instance()}) {
    // The position in this list decides which records get a name, and a test below relies on
    // record 144 getting "A" at position 6. The two multi-byte names are upper and lower case
    // forms of the same word in UTF-8.
    const std::vector<TVariant> names = {TVariant::Null(),
                                         TVariant(""),
                                         TVariant("Anna"),
                                         TVariant("anna"),
                                         TVariant("ALEX"),
                                         TVariant("Abel"),
                                         TVariant("A"),
                                         TVariant("\xC3\x84rger"),
                                         TVariant("\xC3\xA4rger"),
                                         TVariant("A" + std::string(199, 'x')),
                                         TVariant(std::string(150, 'b')),
                                         TVariant("A%x"),
                                         TVariant("_A"),
                                         TVariant("Bert")};
    std::vector<std::vector<TVariant>> rows;
    for (int r = 0; r < 150; ++r) {
      // Different periods mix the columns. Since 5 and 14 share no factor, each run of 14 records
      // uses every name once. Record 4, for instance, gets name 20 % 14 = 6 ("A"), Country 148 %
      // 200 = 148 and a Null Male. Null names fall on multiples of 14, where Country is never
      // Null.
      const TVariant country = r % 7 == 3 ? TVariant::Null() : TVariant((r * 37) % 200);
      const TVariant male = r % 5 == 4 ? TVariant::Null() : TVariant(r % 3 == 0);
      rows.push_back({names[static_cast<std::size_t>(r * 5 % 14)], country, male});
    }
    Fill(rows);
  }

  // The records plain evaluation (no pass) accepts, in record order.
  std::vector<int> PlainAccepted() {
    // Asks the filter about one record at a time. This works while the filter is inactive, so a
    // test can collect its expected rows before switching the filter on.
    std::vector<int> records;
    for (int r = 0; r < Controller.RecordCount(); ++r)
      if (Controller.Filter().IsRecordAccepted(r)) records.push_back(r);
    return records;
  }
};

using TBuild = std::function<void(TmzDataFilterCriteria&, TObject* AName, TObject* ACountry, TObject* AMale)>;

// One filter to try: its trace label, the options set before building, and the function that adds
// the criteria for the three items.
struct TCase {
  const char* Name;
  TmzFilterCriteriaOptions Options;
  TBuild Build;
};

TBuild NameLike(const char* APattern, TmzFilterOperatorCode ACode = focLike) {
  // Captures the pattern as a pointer, not as text, so the characters must outlive the returned
  // function. String literals do.
  return [=](TmzDataFilterCriteria& F, TObject* AName, TObject*, TObject*) {
    F.AddCriterion(nullptr, AName, ACode, TVariant(APattern), APattern);
  };
}

TEST(mzFilterEvaluator, ControllerRowsAgreeWithPlainEvaluation) {
  const TmzFilterCriteriaOptions none;
  const TCase cases[] = {
      {"begins with A and (Country > 100 or Male)", none,
       [](TmzDataFilterCriteria& F, TObject* AName, TObject* ACountry, TObject* AMale) {
         // Record 4 ("A", 148) passes through Country even though its Male is Null.
         F.AddCriterion(nullptr, AName, focLike, TVariant("A%"), "A%");
         TmzFilterCriteriaItemList* either = F.Root()->AddCriteriaList(fjOr);
         F.AddCriterion(either, ACountry, focGreater, TVariant(100), "100");
         F.AddCriterion(either, AMale, focEqual, TVariant(true), "True");
       }},
      {"begins with A, case-insensitive", TmzFilterCriteriaOptions{fcoCaseInsensitive}, NameLike("a%")},
      {"does not begin with An", none, NameLike("An%", focNotLike)},
      {"lone percent matches Null and empty too", none,
       [](TmzDataFilterCriteria& F, TObject* AName, TObject* ACountry, TObject*) {
         // This accepts every record, so the Country test does all the selecting. Without it, all
         // 150 records would pass and the size check below would fail.
         F.AddCriterion(nullptr, AName, focLike, TVariant("%"), "%");
         F.AddCriterion(nullptr, ACountry, focLess, TVariant(100), "100");
       }},
      {"begins with A, Null fails", TmzFilterCriteriaOptions{fcoIgnoreNull}, NameLike("A%")},
      {"not begins with A, empty counts as Null", TmzFilterCriteriaOptions{fcoIgnoreNull, fcoSoftNull},
       NameLike("A%", focNotLike)},
      {"long prefix", none, NameLike("Axxxxxxxxxxx%")},
      {"multi-byte prefix", none, NameLike("\xC3\x84%")},
      {"percent inside the pattern", none, NameLike("A%x")},
      {"underscore shape", none, NameLike("A_%")},
      {"not-or of two tests", none,
       [](TmzDataFilterCriteria& F, TObject* AName, TObject* ACountry, TObject*) {
         // Accepts a record only when both tests fail. Record 4 ("A", 148) passes, while record 9
         // ("anna", 133) is rejected by its name alone.
         F.Root()->SetJunction(fjNotOr);
         F.AddCriterion(nullptr, AName, focLike, TVariant("a%"), "a%");
         F.AddCriterion(nullptr, ACountry, focLess, TVariant(50), "50");
       }},
      {"nested not-and under or", none,
       [](TmzDataFilterCriteria& F, TObject* AName, TObject* ACountry, TObject* AMale) {
         F.Root()->SetJunction(fjOr);
         F.AddCriterion(nullptr, AMale, focNull, TVariant::Null(), "");
         TmzFilterCriteriaItemList* inner = F.Root()->AddCriteriaList(fjNotAnd);
         // The lone percent is true for every record, so the inner list amounts to Country not
         // between 20 and 120. Record 0 with Country 0 passes; record 1 with 37 and a Male of
         // False does not.
         F.AddCriterion(inner, AName, focLike, TVariant("%"), "%");
         F.AddCriterion(inner, ACountry, focBetween, TVariant::VarArrayOf({TVariant(20), TVariant(120)}), "");
       }},
      {"empty sub-list is true", none,
       [](TmzDataFilterCriteria& F, TObject* AName, TObject*, TObject*) {
         // Nothing is added to this list. Were it false, the root, which needs all its parts to be
         // true, would accept no record and the size check below would fail.
         F.Root()->AddCriteriaList(fjNotOr);
         F.AddCriterion(nullptr, AName, focLike, TVariant("B%"), "B%");
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new fixture for each case, since the previous one ends with its record count cut down and
    // its filter active.
    TPeople p;
    TmzDataFilterCriteria& f = p.Controller.Filter();
    f.BeginUpdating();
    f.SetOptions(c.Options);
    c.Build(f, p.Items[0].get(), p.Items[1].get(), p.Items[2].get());
    f.EndUpdating();
    // Taken before activation, so the expected rows do not depend on the filtering walk under
    // test.
    const std::vector<int> expected = p.PlainAccepted();
    // A filter that accepts nothing or everything could agree by accident, so each case must split
    // the records.
    ASSERT_GT(expected.size(), 0u);
    ASSERT_LT(expected.size(), 150u);
    f.SetActive(true);
    EXPECT_EQ(p.Rows(), expected);
    // The same walk over fewer records reuses the bits of the larger pass.
    p.Controller.SetRecordCount(70);
    // Cutting the count leaves the remaining records at their indexes, so the new rows must be the
    // part of the old result below 70.
    std::vector<int> head;
    for (int r : expected)
      if (r < 70) head.push_back(r);
    EXPECT_EQ(p.Rows(), head);
  }
}

TEST(mzFilterEvaluator, RecordBeingEditedStaysARowWhileItsValueNoLongerMatches) {
  TPeople p;
  TmzDataFilterCriteria& f = p.Controller.Filter();
  f.AddCriterion(nullptr, p.Items[0].get(), focLike, TVariant("A%"), "A%");
  f.SetActive(true);
  std::vector<int> rows = p.Rows();
  // Record 144 ("A") sits in the last, partial word of bits.
  ASSERT_NE(std::find(rows.begin(), rows.end(), 144), rows.end());
  p.Controller.SetFocusedRecordIndex(144);
  ASSERT_TRUE(p.Controller.StoreEditingValue(0, TVariant("Zed")));
  // Plain evaluation already sees the unposted "Zed" and rejects record 144. The controller must
  // keep it as a row all the same, until the edit ends.
  std::vector<int> expected = p.PlainAccepted();
  ASSERT_EQ(std::find(expected.begin(), expected.end(), 144), expected.end());
  // Puts the record back at its sorted position, because rows follow record order.
  expected.insert(std::upper_bound(expected.begin(), expected.end(), 144), 144);
  EXPECT_EQ(p.Rows(), expected);
}

// A controller whose filter values are not its stored values: filtering must ask it.
class TOffsetController : public TmzDataController {
public:
  // Shifts each stored number up by 1000 and leaves Null as Null. The column has to hold integers
  // for the conversion to work.
  TVariant GetFilterDataValue(int ARecordIndex, TmzCustomDataField* AField) override {
    TVariant stored = TmzDataController::GetFilterDataValue(ARecordIndex, AField);
    return stored.IsNull() ? stored : TVariant(stored.AsInteger() + 1000);
  }
  // Belongs with the override above: it reports that stored values cannot stand in for filter
  // values. Answering true would allow filtering to test 5, 1500 and 700 directly.
  bool FilterValuesFromStorage() const override { return false; }
};

TEST(mzFilterEvaluator, ControllerWithItsOwnFilterValuesIsAskedPerRecord) {
  TFormatSettingsGuard pin(TFormatSettings::Invariant());
  // Declared before the controller and so destroyed after it, which keeps the item alive as long
  // as the field created for it.
  TTestItem item;
  std::unique_ptr<TOffsetController> controller = MakeObject<TOffsetController>();
  TOffsetController& c = *controller;
  // The order matters: the field must exist before its type can be set by index, and the type is
  // in place before values are stored.
  c.CreateItemField(&item);
  c.ChangeValueTypeClass(0, IntegerType());
  c.SetRecordCount(3);
  c.SetValue(0, 0, 5);
  c.SetValue(1, 0, 1500);
  c.SetValue(2, 0, 700);
  c.Filter().AddCriterion(nullptr, &item, focGreater, TVariant(1600), "1600");
  c.Filter().SetActive(true);
  // Its values are 1005, 2500 and 1700; the stored ones would pass none.
  ASSERT_EQ(c.RowCount(), 2);
  EXPECT_EQ(c.GetRowInfo(0).RecordIndex, 1);
  EXPECT_EQ(c.GetRowInfo(1).RecordIndex, 2);
}

// The answers of an evaluator for every record (inside its pass when it has one).
std::vector<int> Accepted(TmzFilterEvaluator& AEvaluator, int ACount) {
  // Counterpart of PlainAccepted that goes through a given evaluator, so its answers can be
  // compared with plain evaluation in the same order.
  std::vector<int> records;
  for (int r = 0; r < ACount; ++r)
    if (AEvaluator.IsRecordAccepted(r)) records.push_back(r);
  return records;
}

TEST(mzFilterEvaluator, TwoEvaluatorsOverOneTreeAgreeAndAnEditIsNeverAnsweredFromStaleState) {
  TPeople p;
  TmzDataFilterCriteria& filter = p.Controller.Filter();
  TObject* name = p.Items[0].get();
  TObject* country = p.Items[1].get();
  const int count = p.Controller.RecordCount();
  // Typed tests only (answered in bulk) and a tree with a generic node (answered per record).
  for (bool typed : {true, false}) {
    SCOPED_TRACE(typed ? "typed" : "generic");
    // Removes what the previous round left behind, including the criterion added in the middle of
    // its passes.
    filter.ClearCriteria();
    filter.AddCriterion(nullptr, country, focGreater, TVariant(100), "100");
    // A pattern with a percent at both ends is not a plain prefix test, and this is what makes the
    // tree generic.
    if (!typed) filter.AddCriterion(nullptr, name, focNotLike, TVariant("%x%"), "%x%");
    // Both evaluators refer to the same live filter and keep their own pass, so a change to the
    // tree concerns each of them.
    TmzFilterEvaluator first(filter), second(filter);
    first.BeginPass();
    second.BeginPass();
    const std::vector<int> before = p.PlainAccepted();
    EXPECT_EQ(Accepted(first, count), before);
    EXPECT_EQ(Accepted(second, count), before);
    if (typed) {
      EXPECT_NE(first.AcceptedBits(), nullptr) << "answered in bulk";
    }
    // The tree changes while both passes are open: both answer for the tree as it now is.
    filter.AddCriterion(nullptr, country, focLess, TVariant(150), "150");
    const std::vector<int> after = p.PlainAccepted();
    // Ensures that a stale answer would show. Record 15 (Abel, 155) is accepted before the change
    // and rejected after it, in both rounds.
    ASSERT_NE(after, before);
    EXPECT_EQ(Accepted(first, count), after);
    EXPECT_EQ(first.AcceptedBits(), nullptr) << "bits of the old tree are not offered";
    // Only the second evaluator starts a new pass; the first has to answer correctly from within
    // the pass it opened for the old tree.
    second.EndPass();
    second.BeginPass();
    EXPECT_EQ(Accepted(second, count), after) << "a new pass compiles the new tree";
    second.EndPass();
    first.EndPass();
  }
}

TEST(mzFilterEvaluator, EditingACopyLeavesTheControllersFilteringAlone) {
  TPeople p;
  TmzDataFilterCriteria& filter = p.Controller.Filter();
  filter.AddCriterion(nullptr, p.Items[1].get(), focGreater, TVariant(100), "100");
  filter.SetActive(true);
  const std::vector<int> rows = p.Rows();
  std::unique_ptr<TmzDataFilterCriteria> copy = p.Controller.CreateFilter();
  copy->Assign(filter);
  // The copy now contradicts itself and accepts nothing. If this criterion leaked into the
  // controller's own filter, the refilter below would leave no rows.
  copy->AddCriterion(nullptr, p.Items[1].get(), focLess, TVariant(20), "20");
  p.Controller.SetFindCriteria(0, "");  // a refilter through the controller's own evaluator
  EXPECT_EQ(p.Rows(), rows);
  // Reads the copy directly and without opening a pass, to show that the edit did take effect
  // there.
  TmzFilterEvaluator evaluator(*copy);
  EXPECT_TRUE(Accepted(evaluator, p.Controller.RecordCount()).empty()) << "Country > 100 and < 20";
}

}  // namespace
