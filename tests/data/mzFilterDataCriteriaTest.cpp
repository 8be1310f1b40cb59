/*
 * Runs a data controller's filter over small in-memory tables and checks which records remain as
 * rows, how often a change is reported and which entries the value lists offer. Each test builds a
 * fixture of typed columns, then puts criteria on its items or loads a value list from them.
 * Results are read back through Rows(), through a counter hooked to OnChanged, or through the
 * fixture's Log. Criteria hide nothing until the filter is active and holds at least one of them.
 * Two randomised tests have no hand-written results: they compare two ways of reaching the same
 * answer, using fixed seeds so that a failure repeats.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "data/mzFilterCriteria.h"
#include "data/mzFilterValueList.h"
#include "platform/base/DateUtils.h"
#include "tests/data/DataControllerFixture.h"
#include "tests/data/mzFilterTestSupport.h"

namespace {

// Name (String), Country (Integer), Male (Boolean)
class TPersons : public TDataControllerFixture {
public:
  TPersons() : TDataControllerFixture({StringType(), IntegerType(), TmzBooleanValueType::Instance()}) {
    // Expected row lists in the tests are record indexes into this table, so reordering or
    // changing a record alters them. Record 3 has no Country, and record 4 has neither Name nor
    // Male.
    Fill({{TVariant("Anna"), TVariant(120), TVariant(false)},
          {TVariant("Bert"), TVariant(90), TVariant(true)},
          {TVariant("Alex"), TVariant(80), TVariant(false)},
          {TVariant("Abel"), TVariant::Null(), TVariant(true)},
          {TVariant::Null(), TVariant(150), TVariant::Null()}});
  }
  TmzDataFilterCriteria& Filter() { return Controller.Filter(); }
  // The fixture keeps ownership; the pointer is good only while the fixture lives.
  TObject* Item(int AIndex) { return Items[static_cast<std::size_t>(AIndex)].get(); }
};

TEST(mzFilterDataCriteria, FiltersTheControllersRows) {
  TPersons p;
  TmzDataFilterCriteria& f = p.Filter();
  int changes = 0;
  f.OnChanged = [&](TObject*) { ++changes; };
  // Name begins with A and (Country > 100 or Male = True)
  f.BeginUpdating();
  // A null first argument puts the criterion into the root list. The three additions sit in one
  // update batch, which is why they count as a single change below.
  f.AddCriterion(nullptr, p.Item(0), focLike, TVariant("A%"), "A%");
  TmzFilterCriteriaItemList* any = f.Root()->AddCriteriaList(fjOr);
  any->AddCriterion(p.Item(1), focGreater, TVariant(100), "100");
  any->AddCriterion(p.Item(2), focEqual, TVariant(true), "True");
  f.EndUpdating();
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(f.IsFiltering());  // not active yet
  EXPECT_EQ(p.Rows(), (std::vector<int>{0, 1, 2, 3, 4}));
  f.SetActive(true);
  EXPECT_TRUE(f.IsFiltering());
  // Anna passes through Country 120 and Abel through Male, although his Country is Null. Alex
  // begins with A but has 80 and False, so the inner list rejects him.
  EXPECT_EQ(p.Rows(), (std::vector<int>{0, 3}));
  EXPECT_EQ(changes, 2);

  // Subjects are the data fields; the view item stands for its field.
  auto* criterion = static_cast<TmzDataFilterCriteriaItem*>(f.FindCriterionBySubject(p.Item(1)));
  ASSERT_NE(criterion, nullptr);
  EXPECT_EQ(criterion->Field(), p.Controller.FieldByItem(p.Item(1)));
  EXPECT_EQ(criterion->Subject(), p.Item(1));

  // Clearing leaves the filter active but empty: every record passes.
  f.ClearCriteria();
  // IsFiltering needs criteria as well as the active flag, so it turns false here without a call
  // to SetActive.
  EXPECT_FALSE(f.IsFiltering());
  EXPECT_EQ(p.Rows().size(), 5u);
}

TEST(mzFilterDataCriteria, AFilterChangeNotifiesOnceAlsoWhenItPostsAnEdit) {
  enum TPending { None, ModifiedEdit, AppendedRecord };
  // Activating the filter while a record is being edited posts that edit first. The posting must
  // not add a second notification to the one for the filter change, whether the edit changes an
  // existing record or appends a new one.
  for (TPending pending : {None, ModifiedEdit, AppendedRecord}) {
    SCOPED_TRACE(pending);
    TPersons p;
    p.Filter().AddCriterion(nullptr, p.Item(1), focGreater, TVariant(85), "85");
    // The filter is still inactive, so row 0 is record 0 (Anna, 120).
    p.Controller.SetFocusedRowIndex(0);
    // Lowers Anna's Country from 120 to 70, below the limit of 85, so record 0 must drop out once
    // the filter is on.
    if (pending == ModifiedEdit) p.Controller.StoreEditingValue(1, 70);
    if (pending == AppendedRecord) {
      p.Controller.AppendNewRecord();
      // The appended record would be number 5; its 10 fails the filter, so the rows match those of
      // the case without an edit.
      p.Controller.StoreEditingValue(1, 10);
    }
    int changes = 0;
    p.Filter().OnChanged = [&](TObject*) { ++changes; };
    // Entries logged while the edit was prepared would spoil the count below.
    p.Log.clear();
    p.Filter().SetActive(true);
    EXPECT_FALSE(p.Controller.IsEditing());
    EXPECT_EQ(changes, 1);
    // A result of 0 from rfind with start position 0 means that the entry begins with this text,
    // so entries of other kinds are not counted.
    EXPECT_EQ(std::count_if(p.Log.begin(), p.Log.end(),
                            [](const std::string& s) { return s.rfind("TmzDataChangedInfo", 0) == 0; }),
              1);
    // The posted values were filtered like every other record.
    EXPECT_EQ(p.Rows(), pending == ModifiedEdit ? (std::vector<int>{1, 4}) : (std::vector<int>{0, 1, 4}));
  }
}

TEST(mzFilterDataCriteria, StreamsSubjectsByItemIndex) {
  TPersons source, target;
  source.Filter().AddCriterion(nullptr, source.Item(1), focLess, TVariant(100), "100");
  source.Filter().AddCriterion(nullptr, source.Item(0), focNull, TVariant::Null(), "");
  const std::vector<std::uint8_t> bytes = CriteriaBytes(source.Filter());
  EXPECT_EQ(bytes[18], 1);  // subject index of the first criterion (Country)
  // The two fixtures have separate items and fields. Subjects therefore travel as item indexes and
  // are looked up again in the target, as the Field() check shows.
  target.Filter().Assign(source.Filter());
  auto* first = static_cast<TmzDataFilterCriteriaItem*>(target.Filter().Root()->Items(0));
  EXPECT_EQ(first->Field(), target.Controller.FieldByItem(target.Item(1)));
  target.Filter().SetActive(true);
  // Only record 4 has a Null name, and its Country of 150 is not below 100, so nothing meets both
  // criteria.
  EXPECT_EQ(target.Rows(), (std::vector<int>{}));
  // Changing the junction of an active filter refilters at once. Records 1 to 3 now pass by
  // Country and record 4 by its Null name; Anna with 120 meets neither criterion.
  target.Filter().Root()->SetJunction(fjOr);
  EXPECT_EQ(target.Rows(), (std::vector<int>{1, 2, 3, 4}));  // Null sorts below 100
}

TEST(mzFilterDataCriteria, AssigningEqualCriteriaDoesNotRefilter) {
  TPersons a, b;
  a.Filter().AddCriterion(nullptr, a.Item(1), focGreater, TVariant(100), "100");
  a.Filter().SetActive(true);
  b.Filter().Assign(a.Filter());
  // Assign carries over the active flag along with the criteria, so b filters without a SetActive
  // of its own.
  EXPECT_TRUE(b.Filter().Active());
  EXPECT_EQ(b.Rows(), (std::vector<int>{0, 4}));
  int changes = 0;
  b.Filter().OnChanged = [&](TObject*) { ++changes; };
  b.Log.clear();
  // Both trees are equal by now, so this must end without a notification or a logged refresh.
  b.Filter().AssignCriteria(a.Filter());
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(b.Log.empty());
}

TEST(mzFilterDataCriteria, DestroyingAFieldRemovesItsCriteria) {
  TPersons p;
  p.Filter().AddCriterion(nullptr, p.Item(1), focGreater, TVariant(100), "100");
  p.Filter().AddCriterion(nullptr, p.Item(0), focEqual, TVariant("Anna"), "Anna");
  // Criteria refer to fields, so the one on Country has to go together with its field; the one on
  // Name stays.
  p.Controller.DestroyItemField(p.Item(1));
  EXPECT_EQ(p.Filter().Root()->Count(), 1);
}

// --- The prepared pass answers exactly what plain evaluation answers ---------------------------------

class TAllKinds : public TDataControllerFixture {
public:
  TAllKinds()
      : TDataControllerFixture({StringType(), IntegerType(), TmzBooleanValueType::Instance(),
                                TmzFloatValueType::Instance(), TmzDateTimeValueType::Instance(),
                                TmzCurrencyValueType::Instance(), TmzSmallintValueType::Instance(),
                                TmzLargeIntValueType::Instance(), TmzWordValueType::Instance()}) {}
};

// Draws from small, overlapping ranges so that values of different types often compare equal, for
// example integer 1, double 1.0 and string "1". AForRecord changes only one case: records get an
// unsigned 16-bit number where criteria get a wide string. Adding or reordering cases changes the
// data that a given seed produces.
TVariant RandomValue(std::mt19937& ARandom, bool AForRecord, bool AAllowNaN = true) {
  static const char* const strings[] = {"", "a", "A", "ab", "Abc", "abc", "b", "1", "12", "2.5", "x_y", "%"};
  switch (ARandom() % 12) {
    case 0:
      return TVariant::Null();
    case 1:
    case 2:
      // Strings take two of the twelve cases. They include the empty string, pairs differing only
      // in case, number-like texts and the wildcard characters.
      return TVariant(strings[ARandom() % 12]);
    case 3:
      return TVariant(static_cast<int>(ARandom() % 7) - 3);
    case 4:
      return TVariant(static_cast<double>(ARandom() % 9) / 2 - 2);
    case 5:
      return TVariant(ARandom() % 2 == 0);
    case 6:
      return TVariant::FromDate(EncodeDate(2024, 3, 10) + ARandom() % 8);
    case 7:
      return TVariant(TCurrency{static_cast<std::int64_t>(ARandom() % 5) * 5000});
    case 8:
      return TVariant(static_cast<long long>(ARandom() % 5) - 2);
    case 9:
      return AForRecord ? TVariant(std::uint16_t(ARandom() % 4)) : TVariant(u"ab");
    case 10:
      // NaN is unordered, so callers that need a consistent sort order switch it off and get 0.25
      // instead.
      return TVariant(AAllowNaN ? std::numeric_limits<double>::quiet_NaN() : 0.25);
    default:
      return TVariant(std::int16_t(ARandom() % 5));
  }
}

TEST(mzFilterDataCriteria, PreparedPassAgreesWithPlainEvaluation) {
  // Keeps the current time fixed for the whole test, so an operator that depends on today cannot
  // answer differently between the two evaluations. The random dates run from 10 to 17 March, on
  // both sides of this day.
  TFixedClockGuard clock(EncodeDateTime(2024, 3, 13, 12, 0));
  std::mt19937 random(7);
  TAllKinds data;
  const int items = data.Controller.ItemCount();
  std::vector<std::vector<TVariant>> rows(40);
  for (auto& row : rows)
    for (int i = 0; i < items; ++i) {
      TVariant v = RandomValue(random, true);
      // Keep only values the column's type accepts (the storage converts them).
      row.push_back(data.Controller.GetItemValueTypeClass(i)->AcceptsVariant(v) ? v : TVariant::Null());
    }
  data.Fill(rows);
  TmzDataFilterCriteria& f = data.Controller.Filter();
  int checked = 0;
  for (int round = 0; round < 400; ++round) {
    f.BeginUpdating();
    f.ClearCriteria();
    // The value below 32 switches five option bits on and off in every combination.
    f.SetOptions(TmzFilterCriteriaOptions::FromBits(random() % 32));
    f.Root()->SetJunction(static_cast<TmzFilterJunction>(random() % 4));
    // The root and one nested list each get a random junction. Criteria are spread over both at
    // random, so the nested list is sometimes empty.
    TmzFilterCriteriaItemList* lists[] = {f.Root(),
                                          f.Root()->AddCriteriaList(static_cast<TmzFilterJunction>(random() % 4))};
    for (int n = 0; n < 3; ++n) {
      const auto code = static_cast<TmzFilterOperatorCode>(random() % mzFilterOperatorCodeCount);
      TVariant value = RandomValue(random, false);
      // Range operators take an array of two values and list operators an array; the other
      // operators take the single value drawn above.
      if (code == focBetween || code == focNotBetween)
        value = TVariant::VarArrayOf({RandomValue(random, false), RandomValue(random, false)});
      else if (code == focInList || code == focNotInList)
        value = TVariant::VarArrayOf(
            {RandomValue(random, false), RandomValue(random, false), RandomValue(random, false)});
      lists[random() % 2]->AddCriterion(data.Items[random() % static_cast<unsigned>(items)].get(), code, value,
                                        "");
    }
    f.CancelUpdating();
    for (int record = 0; record < static_cast<int>(rows.size()); ++record) {
      std::string plain, prepared;
      // Some random combinations cannot be compared and raise a variant error. The error counts as
      // a third answer, so the prepared pass must fail on exactly the records where plain
      // evaluation fails.
      try {
        plain = f.IsRecordAccepted(record) ? "true" : "false";
      } catch (const EVariantError&) {
        plain = "error";
      }
      try {
        prepared = AcceptedInPass(f, record) ? "true" : "false";
      } catch (const EVariantError&) {
        prepared = "error";
      }
      // Stops at the first difference, with the round, record and filter text needed to reproduce
      // it.
      ASSERT_EQ(prepared, plain) << "round " << round << ", record " << record << ": " << f.FilterCaptionText();
      ++checked;
    }
  }
  EXPECT_EQ(checked, 400 * 40);
}

// --- Value lists ---------------------------------------------------------------------------------------

std::vector<std::string> Entries(const TmzFilterValueList& AList) {
  std::vector<std::string> texts;
  for (int i = 0; i < AList.Count(); ++i) texts.push_back(AList.Items(i).DisplayText);
  return texts;
}

TEST(mzFilterDataCriteria, ValueListsOfAnItem) {
  TPersons p;
  auto list = p.Filter().CreateValueList();
  // The factory returns a base type; the cast proves that a data filter creates the list class
  // that can load an item's values.
  auto* values = dynamic_cast<TmzDataFilterValueList*>(list.get());
  ASSERT_NE(values, nullptr);
  values->LoadValues(0);
  EXPECT_EQ(Entries(*values), (std::vector<std::string>{"(All)", "(Custom...)", "(Blanks)", "(NonBlanks)", "Abel",
                                                        "Alex", "Anna", "Bert"}));
  // Five records give only two values here, since duplicates share one entry; the Null of record 4
  // accounts for (Blanks).
  values->LoadValues(2);
  EXPECT_EQ(Entries(*values),
            (std::vector<std::string>{"(All)", "(Custom...)", "(Blanks)", "(NonBlanks)", "False", "True"}));

  // Only the filtered records, and no blanks among them.
  p.Filter().AddCriterion(nullptr, p.Item(1), focGreater, TVariant(85), "85");
  p.Filter().SetActive(true);
  // With both flags set, only records 0, 1 and 4 count. Record 4 has no name, so (Blanks) stays
  // for Name; all three have a Country, so the next load drops both blank entries.
  values->LoadValues(0, true, true);
  EXPECT_EQ(Entries(*values),
            (std::vector<std::string>{"(All)", "(Custom...)", "(Blanks)", "(NonBlanks)", "Anna", "Bert"}));
  values->LoadValues(1, true, true);
  EXPECT_EQ(Entries(*values), (std::vector<std::string>{"(All)", "(Custom...)", "90", "120", "150"}));
  // When the item's first criterion is a not-null one, (NonBlanks) stays listed.
  p.Filter().ClearCriteria();
  // The filter is still active after ClearCriteria, so this takes effect at once and hides record
  // 3, the one without a Country.
  p.Filter().AddCriterion(nullptr, p.Item(1), focNotEqual, TVariant::Null(), "");
  values->LoadValues(1, true, true);
  EXPECT_EQ(Entries(*values),
            (std::vector<std::string>{"(All)", "(Custom...)", "(NonBlanks)", "80", "90", "120", "150"}));

  // The application's handler sees the list last.
  p.Filter().OnGetValueList = [&](TObject* ASender, int AItemIndex, TmzFilterValueList* AList) {
    EXPECT_EQ(ASender, &p.Filter());
    EXPECT_EQ(AItemIndex, 1);
    AList->AddEntry(fvkUserChoice, TVariant(1), false, "mine");
  };
  // Without the flags the filter is ignored, so record 3 brings (Blanks) back. The handler's entry
  // lands before the numbers although they were loaded first.
  values->LoadValues(1);
  EXPECT_EQ(Entries(*values), (std::vector<std::string>{"(All)", "(Custom...)", "(Blanks)", "(NonBlanks)", "mine",
                                                        "80", "90", "120", "150"}));
}

TEST(mzFilterDataCriteria, ValueListFirstRecordWinsAndLimit) {
  TDataControllerFixture d({StringType()});
  d.Fill({{TVariant("b")}, {TVariant("B")}, {TVariant("a")}, {TVariant("c")}, {TVariant("A")}, {TVariant("d")}});
  TmzDataFilterCriteria& f = d.Controller.Filter();
  TmzDataFilterValueList list(&f);
  list.LoadValues(0);
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"(All)", "(Custom...)", "A", "B", "a", "b", "c", "d"}));
  // Values differing only in case now share an entry, shown with the text of the earliest record:
  // "b" comes before "B", and "a" before "A".
  f.SetOptions({fcoCaseInsensitive});
  list.LoadValues(0);
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"(All)", "(Custom...)", "a", "b", "c", "d"}));
  // The limit covers the two fixed entries as well, which leaves room for three values.
  f.SetMaxValueListCount(5);
  list.LoadValues(0);
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"(All)", "(Custom...)", "a", "b", "c"}));
}

// A value list class of its own goes through AddEntry one value at a time.
class TOneByOneValueList : public TmzDataFilterValueList {
public:
  using TmzDataFilterValueList::TmzDataFilterValueList;
};

TEST(mzFilterDataCriteria, SortedLoadingAgreesWithOneByOneInsertion) {
  std::mt19937 random(11);
  TAllKinds data;
  const int items = data.Controller.ItemCount();
  std::vector<std::vector<TVariant>> rows(60);
  for (auto& row : rows)
    for (int i = 0; i < items; ++i) {
      // Unordered values (NaN) leave sorting to one-by-one insertion: keep them out here.
      TVariant v = RandomValue(random, true, false);
      row.push_back(data.Controller.GetItemValueTypeClass(i)->AcceptsVariant(v) ? v : TVariant::Null());
    }
  data.Fill(rows);
  TmzDataFilterCriteria& f = data.Controller.Filter();
  for (int round = 0; round < 32; ++round) {
    f.SetOptions(TmzFilterCriteriaOptions::FromBits(random() % 32));
    // Every third round sets a limit from 0 to 7, which can be smaller than the number of fixed
    // entries; the other rounds pass 0.
    f.SetMaxValueListCount(round % 3 == 0 ? static_cast<int>(random() % 8) : 0);
    data.Controller.SetOptions(round % 2 ? TmzDataControllerOptions{dcoAnsiSort} : TmzDataControllerOptions{});
    for (int item = 0; item < items; ++item) {
      // The two lists differ only in their class, and that alone decides which way of loading is
      // used.
      TmzDataFilterValueList fast(&f);
      TOneByOneValueList slow(&f);
      fast.LoadValues(item);
      slow.LoadValues(item);
      // Must stop the test on a mismatch, because the loop below indexes both lists up to one
      // count.
      ASSERT_EQ(fast.Count(), slow.Count()) << "item " << item << ", round " << round;
      for (int i = 0; i < fast.Count(); ++i) {
        EXPECT_EQ(fast.Items(i).Kind, slow.Items(i).Kind);
        EXPECT_EQ(fast.Items(i).DisplayText, slow.Items(i).DisplayText) << "item " << item << ", entry " << i;
        EXPECT_TRUE(fast.Items(i).Value == slow.Items(i).Value) << "item " << item << ", entry " << i;
      }
    }
  }
}

TEST(mzFilterDataCriteria, FillingACopyMadeByTheFactoryLeavesTheControllerAlone) {
  TPersons p;
  // The copy knows the controller's fields but is not the filter the controller uses, so its
  // changes reach only its own OnChanged handler.
  std::unique_ptr<TmzDataFilterCriteria> copy = p.Controller.CreateFilter();
  bool copyChanged = false;
  copy->OnChanged = [&](TObject*) { copyChanged = true; };
  p.Log.clear();
  copy->AddCriterion(nullptr, p.Item(1), focGreater, TVariant(100), "100");
  copy->SetActive(true);
  EXPECT_TRUE(copyChanged);
  EXPECT_EQ(p.Controller.RowCount(), 5) << "the controller's rows are not refiltered";
  EXPECT_TRUE(p.Log.empty());
  // Brings over the criterion and the active flag together, leaving the records with 120 and 150.
  p.Filter().Assign(*copy);
  EXPECT_EQ(p.Controller.RowCount(), 2) << "assigned to the controller's own filter, it filters";
}

}  // namespace
