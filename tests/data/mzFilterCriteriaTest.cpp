/*
 * Tests a tree of filter criteria from several sides: which records it accepts, the caption and
 * expression texts it yields, when it reports a change, and how it is copied, tidied and streamed.
 * A test usually builds a small tree under Root(), using S(i) as the subject of column i, then
 * passes a row of values to Accepts or compares texts. Binary data is put together by hand in a
 * byte helper, so the writer is checked against bytes it did not make itself. Criteria such as
 * today depend on the clock, which the tests using them pin first.
 */
#include "data/mzFilterCriteria.h"

#include <gtest/gtest.h>

#include <optional>

#include "data/mzDataStreams.h"
#include "platform/base/DateUtils.h"
#include "tests/data/mzFilterTestSupport.h"

namespace {

// Builds criteria data byte by byte, as the format tables describe it.
struct TBytes {
  std::vector<std::uint8_t> Data;
  // Like the other builders, returns the object itself so that calls chain in the order of the
  // bytes.
  TBytes& U8(std::uint8_t v) {
    Data.push_back(v);
    return *this;
  }
  // Low byte first. The cast to unsigned makes the shift work on the plain bit pattern, so -1
  // gives four FF bytes.
  TBytes& I32(std::int32_t v) {
    for (int i = 0; i < 4; ++i)
      Data.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  TBytes& Str(const std::string& s) {
    I32(static_cast<std::int32_t>(s.size()));
    for (char c : s) Data.push_back(static_cast<std::uint8_t>(c));
    return *this;
  }
  TBytes& ShortStr(const std::string& s) {  // tagged variant: short string
    U8(6).U8(static_cast<std::uint8_t>(s.size()));
    for (char c : s) Data.push_back(static_cast<std::uint8_t>(c));
    return *this;
  }
  // A criterion entry with an 8-bit integer value.
  TBytes& CriterionInt8(std::uint8_t code, const std::string& display, std::int32_t subject, std::int8_t value) {
    // An entry begins with 0 for a criterion or 1 for a list. Then come operator code, display
    // text, subject index and the value, here tag 2 with one byte.
    return U8(0).U8(code).Str(display).I32(subject).U8(2).U8(static_cast<std::uint8_t>(value));
  }
};

// (Name = Smith) AND (Age > 30)
TBytes SmithAndAgeBytes() {
  TBytes b;
  b.I32(-1).U8(0).I32(2);
  b.U8(0).U8(focEqual).Str("Smith").I32(0).ShortStr("Smith");
  b.CriterionInt8(focGreater, "30", 1, 30);
  return b;
}

void AddSmithAndAge(TTestCriteria& c) {
  c.AddCriterion(nullptr, c.S(0), focEqual, TVariant("Smith"), "Smith");
  c.AddCriterion(nullptr, c.S(1), focGreater, TVariant(30), "30");
}

TMemoryStream StreamOf(const std::vector<std::uint8_t>& AData) { return TMemoryStream(AData); }

// --- Evaluation -------------------------------------------------------------------------------------

TEST(mzFilterCriteria, JunctionsCombineEveryEntry) {
  // Entries on column 0 equal to 1 (true for the record) or 2 (false).
  struct TCase {
    TmzFilterJunction Junction;
    std::vector<bool> Entries;
    bool Expected;
  } cases[] = {
      {fjAnd, {}, true},
      {fjOr, {}, true},
      {fjNotAnd, {}, true},
      {fjNotOr, {}, true},
      {fjAnd, {true, false}, false},
      {fjAnd, {true, true}, true},
      {fjOr, {false, true}, true},
      {fjOr, {false, false}, false},
      {fjNotAnd, {true}, false},
      {fjNotAnd, {true, false}, true},
      {fjNotAnd, {true, true}, false},
      {fjNotOr, {false, false}, true},
      {fjNotOr, {false, true}, false},
      {fjNotOr, {true}, false},
  };
  for (const TCase& c : cases) {
    TTestCriteria criteria;
    TmzFilterCriteriaItemList* list = criteria.Root()->AddCriteriaList(c.Junction);
    // The record holds 1, so comparing with 1 makes a true entry and with 2 a false one. The
    // negated junctions combine first and negate after: {true, false} under fjNotAnd is false
    // turned into true. An empty list accepts under all four junctions, also the negated ones.
    for (bool e : c.Entries) list->AddCriterion(criteria.S(0), focEqual, TVariant(e ? 1 : 2), "");
    EXPECT_EQ(criteria.Accepts({TVariant(1)}), c.Expected) << "junction " << int(c.Junction);
    // The same inside an evaluation pass.
    EXPECT_EQ(AcceptedInPass(criteria, 0), c.Expected) << "junction " << int(c.Junction) << " (pass)";
  }
}

TEST(mzFilterCriteria, NullHandlingOptions) {
  TTestCriteria c;
  // Equal to Null keeps code 0 and evaluates as "is blank".
  TmzFilterCriteriaItem* blank = c.AddCriterion(nullptr, c.S(0), focEqual, TVariant::Null(), "");
  EXPECT_EQ(blank->OperatorCode(), focEqual);
  EXPECT_NE(dynamic_cast<TmzFilterNullOperator*>(blank->Operator()), nullptr);
  EXPECT_EQ(blank->DisplayValue(), "blank");
  EXPECT_TRUE(c.Accepts({TVariant::Null()}));
  EXPECT_FALSE(c.Accepts({TVariant("")}));
  EXPECT_EQ(CriteriaBytes(c)[9], focEqual);

  // With fcoSoftNull an empty string is blank, also as a criterion value.
  c.SetOptions({fcoSoftNull});
  EXPECT_TRUE(c.Accepts({TVariant("")}));
  c.ClearCriteria();
  TmzFilterCriteriaItem* empty = c.AddCriterion(nullptr, c.S(0), focEqual, TVariant(""), "");
  EXPECT_NE(dynamic_cast<TmzFilterNullOperator*>(empty->Operator()), nullptr);
  EXPECT_TRUE(c.Accepts({TVariant::Null()}));

  // With fcoIgnoreNull a Null value fails "<> 5" but still passes "is blank".
  TTestCriteria n;
  n.AddCriterion(nullptr, n.S(0), focNotEqual, TVariant(5), "5");
  EXPECT_TRUE(n.Accepts({TVariant::Null()}));
  n.SetOptions({fcoIgnoreNull});
  // Null does differ from 5, which is why it passed before; the option excludes Null records from
  // the comparison. The blank test further down asks for Null itself and is not affected.
  EXPECT_FALSE(n.Accepts({TVariant::Null()}));
  EXPECT_TRUE(n.Accepts({TVariant(4)}));
  n.ClearCriteria();
  n.AddCriterion(nullptr, n.S(0), focNull, TVariant::Null(), "");
  EXPECT_TRUE(n.Accepts({TVariant::Null()}));
}

TEST(mzFilterCriteria, ConversionErrorsRaiseUnlessSoftCompare) {
  TTestCriteria c;
  // The list element is a date, so the record's value has to be converted to a date for the
  // comparison, and "no date" cannot be. With fcoSoftCompare that counts as no match instead of
  // raising.
  c.AddCriterion(nullptr, c.S(0), focInList, TVariant::VarArrayOf({TVariant::FromDate(EncodeDate(2024, 1, 2))}),
                 "");
  EXPECT_THROW(c.Accepts({TVariant("no date")}), EVariantError);
  EXPECT_THROW(AcceptedInPass(c, 0), EVariantError);
  c.SetOptions({fcoSoftCompare});
  EXPECT_FALSE(c.Accepts({TVariant("no date")}));
  EXPECT_TRUE(c.Accepts({TVariant::FromDate(EncodeDate(2024, 1, 2))}));
}

TEST(mzFilterCriteria, EveryEntryIsEvaluatedEvenWhenTheResultIsKnown) {
  // The first entry already decides the And list; the second still raises.
  TTestCriteria c;
  // The record's 1 is not 2, so the And list is false after this entry. Stopping here would hide
  // the conversion error of the second one, and the outcome would depend on the order of the
  // entries.
  c.AddCriterion(nullptr, c.S(0), focEqual, TVariant(2), "");
  c.AddCriterion(nullptr, c.S(1), focInList, TVariant::VarArrayOf({TVariant::FromDate(1)}), "");
  EXPECT_THROW(c.Accepts({TVariant(1), TVariant("x")}), EVariantError);
}

TEST(mzFilterCriteria, EmptyCriteriaAcceptEverything) {
  TTestCriteria c;
  EXPECT_TRUE(c.IsEmpty());
  EXPECT_FALSE(c.HasCriteriaData());
  EXPECT_TRUE(c.Accepts({TVariant(1)}));
  c.Root()->SetJunction(fjNotOr);
  EXPECT_TRUE(c.IsEmpty());
  // A junction other than the default is worth keeping, so there are data although there are no
  // entries.
  EXPECT_TRUE(c.HasCriteriaData());
}

// --- Texts --------------------------------------------------------------------------------------------

TEST(mzFilterCriteria, CaptionAndExpressionOfANestedAndOrTree) {
  TTestCriteria c;
  AddSmithAndAge(c);
  EXPECT_EQ(c.FilterCaptionText(), "(Name = Smith) AND (Age > 30)");
  EXPECT_EQ(c.FilterExpressionText(), "(Name = 'Smith') AND (Age > 30)");
  c.SetOptions({fcoShowOperatorDescription});
  EXPECT_EQ(c.FilterCaptionText(), "(Name equals Smith) AND (Age is greater than 30)");

  TTestCriteria n;
  TmzFilterCriteriaItemList* list = n.Root()->AddCriteriaList(fjNotOr);
  list->AddCriterion(n.S(0), focEqual, TVariant("A"), "A");
  list->AddCriterion(n.S(1), focEqual, TVariant(1), "1");
  // The list adds parentheses of its own around the junction, and NOT goes inside them. A NotAnd
  // root then wraps its single entry once more.
  EXPECT_EQ(n.FilterExpressionText(), "(NOT ((Name = 'A') OR (Age = 1)))");
  n.Root()->SetJunction(fjNotAnd);
  EXPECT_EQ(n.FilterCaptionText(), "NOT ((NOT ((Name = A) OR (Age = 1))))");
}

// Caption and Expression leave out the outer parentheses, which the loop adds because the root
// puts them around an entry.
struct TTextCase {
  TmzFilterOperatorCode Code;
  TVariant Value;
  std::string Display;
  TmzFilterCriteriaOptions Options;
  std::string Caption;
  std::string Expression;
};

TEST(mzFilterCriteria, CriterionTexts) {
  const TVariant pair = TVariant::VarArrayOf({TVariant(1), TVariant(5)});
  const TVariant list = TVariant::VarArrayOf({TVariant(1), TVariant(2)});
  // The bounds in a between caption come from the display text, split at the semicolon: "1" alone
  // leaves the second one empty, while the expression still has 1 and 5 from the value. With
  // descriptions on, the place of the % signs picks the wording: at the end "begins with", at the
  // start "ends with", at both "contains", in the middle a plain "like". A quote inside a value is
  // doubled.
  const TTextCase cases[] = {
      {focEqual, TVariant("O'Neil"), "O'Neil", {}, "Name = O'Neil", "Name = 'O''Neil'"},
      {focEqual, TVariant::Null(), "", {}, "Name = blank", "Name = NULL"},
      {focEqual, TVariant::Null(), "", {fcoShowOperatorDescription}, "Name is blank", "Name = NULL"},
      {focNotEqual, TVariant::Null(), "", {fcoShowOperatorDescription}, "Name is not blank", "Name <> NULL"},
      {focNull, TVariant::Null(), "", {}, "Name = blank", "Name = NULL"},
      {focLike, TVariant("abc%"), "abc%", {}, "Name LIKE abc%", "Name LIKE 'abc%'"},
      {focLike,
       TVariant("abc%"),
       "abc%",
       {fcoShowOperatorDescription},
       "Name begins with abc",
       "Name LIKE 'abc%'"},
      {focLike, TVariant("%abc"), "%abc", {fcoShowOperatorDescription}, "Name ends with abc", "Name LIKE '%abc'"},
      {focLike,
       TVariant("%abc%"),
       "%abc%",
       {fcoShowOperatorDescription},
       "Name contains abc",
       "Name LIKE '%abc%'"},
      {focLike, TVariant("a%c"), "a%c", {fcoShowOperatorDescription}, "Name like a%c", "Name LIKE 'a%c'"},
      {focNotLike,
       TVariant("%%abc%%"),
       "%%abc%%",
       {fcoShowOperatorDescription},
       "Name does not contain abc",
       "Name NOT LIKE '%%abc%%'"},
      {focBetween, pair, "1;5", {}, "Name between 1 and 5", "Name BETWEEN 1 AND 5"},
      {focNotBetween, pair, "1", {}, "Name not between 1 and ", "Name NOT BETWEEN 1 AND 5"},
      {focInList, list, "1; 2", {}, "Name in (1, 2)", "Name IN (1, 2)"},
      {focNotInList, list, "1;2", {}, "Name not in (1, 2)", "Name NOT IN (1, 2)"},
      {focGreaterEqual, TVariant(true), "yes", {}, "Name >= yes", "Name >= True"},
      {focLessEqual, TVariant(2.5), "", {}, "Name <=", "Name <= 2.5"},
  };
  for (const TTextCase& t : cases) {
    TTestCriteria c;
    c.SetOptions(t.Options);
    c.AddCriterion(nullptr, c.S(0), t.Code, t.Value, t.Display);
    EXPECT_EQ(c.FilterCaptionText(), "(" + t.Caption + ")") << int(t.Code);
    EXPECT_EQ(c.FilterExpressionText(), "(" + t.Expression + ")") << int(t.Code);
  }
}

TEST(mzFilterCriteria, TranslatedExpressionForms) {
  const TVariant pair = TVariant::VarArrayOf({TVariant(1), TVariant(5)});
  const TVariant list = TVariant::VarArrayOf({TVariant(1), TVariant(2), TVariant(3)});
  struct TCase {
    TmzFilterOperatorCode Code;
    TVariant Value;
    std::string Expression;
  } cases[] = {
      {focBetween, pair, "(Age >= 1) AND (Age <= 5)"},
      {focNotBetween, pair, "NOT ((Age >= 1) AND (Age <= 5))"},
      {focInList, list, "(Age = 1) OR (Age = 2) OR (Age = 3)"},
      {focNotInList, list, "NOT ((Age = 1) OR (Age = 2) OR (Age = 3))"},
      {focNotLike, TVariant("a%"), " NOT (Age LIKE 'a%')"},
      {focLike, TVariant("a%"), "Age LIKE 'a%'"},
  };
  for (const auto& t : cases) {
    TTestCriteria c;
    // These switches replace BETWEEN, IN and NOT LIKE by simpler operators. The negated forms wrap
    // the whole positive form in NOT, so a not-in list of 1, 2, 3 becomes NOT around three
    // equalities joined by OR. The plain LIKE stays as it is.
    c.SetTranslateBetween(true);
    c.SetTranslateIn(true);
    c.SetTranslateLike(true);
    c.AddCriterion(nullptr, c.S(1), t.Code, t.Value, "");
    EXPECT_EQ(c.FilterExpressionText(), "(" + t.Expression + ")") << int(t.Code);
  }
}

TEST(mzFilterCriteria, KeyFieldsAndDateExpressions) {
  TTestCriteria c({{"Key", "A; B"}, {"Day", "Day"}});
  // "A; B" names two key fields, and the array gives one value for each, matched by position: 1
  // for A, "x" for B.
  c.AddCriterion(nullptr, c.S(0), focEqual, TVariant::VarArrayOf({TVariant(1), TVariant("x")}), "");
  EXPECT_EQ(c.FilterExpressionText(), "((A = 1) AND (B = 'x'))");
  c.ClearCriteria();
  c.AddCriterion(nullptr, c.S(0), focNotEqual, TVariant::VarArrayOf({TVariant(1), TVariant("x")}), "");
  // Two keys differ as soon as one part does, so not-equal negates the whole pair instead of
  // joining two inequalities with AND.
  EXPECT_EQ(c.FilterExpressionText(), "(NOT ((A = 1) AND (B = 'x')))");

  // The clock is set before the criteria are added, because their date ranges are worked out at
  // that moment.
  TFixedClockGuard clock(EncodeDateTime(2024, 3, 13, 15, 30));
  c.ClearCriteria();
  c.SetDateTimeFormat("yyyy-MM-dd");
  c.AddCriterion(nullptr, c.S(1), focToday, TVariant::Null(), "today");
  // The range runs from midnight to the next midnight, the latter left out, so a value of 15:30 on
  // that day matches too.
  EXPECT_EQ(c.FilterExpressionText(), "((Day >= '2024-03-13') AND (Day < '2024-03-14'))");
  EXPECT_EQ(c.FilterCaptionText(), "(Day is today)");
  c.ClearCriteria();
  c.AddCriterion(nullptr, c.S(1), focInFuture, TVariant::Null(), "");
  // The future begins at the next midnight and the past ends at the last one, so the rest of 13
  // March belongs to neither.
  EXPECT_EQ(c.FilterExpressionText(), "((Day >= '2024-03-14'))");
  c.ClearCriteria();
  c.AddCriterion(nullptr, c.S(1), focInPast, TVariant::Null(), "");
  EXPECT_EQ(c.FilterExpressionText(), "((Day < '2024-03-13'))");
}

// --- Change handling ----------------------------------------------------------------------------------

TEST(mzFilterCriteria, ChangesNotifyOncePerOutermostUpdate) {
  TTestCriteria c;
  int events = 0;
  c.OnChanged = [&](TObject* ASender) {
    EXPECT_EQ(ASender, &c);
    ++events;
  };
  c.AddCriterion(nullptr, c.S(0), focEqual, TVariant(1), "");
  EXPECT_EQ(events, 1);
  c.BeginUpdating();
  c.BeginUpdating();
  c.AddCriterion(nullptr, c.S(0), focEqual, TVariant(2), "");
  c.Root()->SetJunction(fjOr);
  c.EndUpdating();
  // The inner EndUpdating leaves one update open, so nothing is reported yet. The outer one
  // reports both changes, the new entry and the new junction, as a single event.
  EXPECT_EQ(events, 1);
  c.EndUpdating();
  EXPECT_EQ(events, 2);
  // Setting what is already there changes nothing.
  c.Root()->SetJunction(fjOr);
  c.SetOptions({});
  c.SetPercentWildcard('%');
  EXPECT_EQ(events, 2);
  // Destroying an entry reports the change.
  delete c.Root()->Items(0);
  EXPECT_EQ(events, 3);
  EXPECT_EQ(c.Root()->Count(), 1);
}

TEST(mzFilterCriteria, DateRangesAreComputedWhenTheCriteriaChange) {
  TTestCriteria c;
  std::optional<TFixedClockGuard> clock;
  clock.emplace(EncodeDateTime(2024, 3, 13, 23, 59));
  // The range for 13 March is computed here. Two minutes later the date is the 14th, but
  // evaluation goes on using the stored range.
  c.AddCriterion(nullptr, c.S(0), focToday, TVariant::Null(), "");
  clock.reset();
  clock.emplace(EncodeDateTime(2024, 3, 14, 0, 1));
  // Still yesterday's range: nothing changed since.
  EXPECT_TRUE(c.Accepts({TVariant::FromDate(EncodeDate(2024, 3, 13))}));
  EXPECT_FALSE(c.Accepts({TVariant::FromDate(EncodeDate(2024, 3, 14))}));
  // A changed option counts as a change of the criteria, so today is worked out again and now
  // means 14 March.
  c.SetOptions({fcoSoftNull});
  EXPECT_TRUE(c.Accepts({TVariant::FromDate(EncodeDate(2024, 3, 14))}));
}

// --- Copying and removing -----------------------------------------------------------------------------

TEST(mzFilterCriteria, AssignCriteriaCopiesOnlyWhenTheDataDiffer) {
  TTestCriteria source, target;
  AddSmithAndAge(source);
  target.AssignCriteria(source);
  EXPECT_EQ(target.Notifications, 1);
  EXPECT_EQ(CriteriaBytes(target), CriteriaBytes(source));
  EXPECT_TRUE(target.IsEqualTo(source));
  // The data are equal now, so nothing is copied and the count of notifications stays at 1.
  target.AssignCriteria(source);
  EXPECT_EQ(target.Notifications, 1);
  source.Root()->SetJunction(fjOr);
  EXPECT_FALSE(target.IsEqualTo(source));
  target.AssignCriteria(source);
  EXPECT_EQ(target.Notifications, 2);
  EXPECT_EQ(target.FilterCaptionText(), "(Name = Smith) OR (Age > 30)");
}

TEST(mzFilterCriteria, AssignCopiesSettingsEventsAndRefusesOtherClasses) {
  TTestCriteria source, target;
  AddSmithAndAge(source);
  source.SetOptions({fcoCaseInsensitive, fcoSoftCompare});
  source.SetPercentWildcard('*');
  source.SetUnderscoreWildcard('?');
  source.SetMaxValueListCount(7);
  source.SetDateTimeFormat("yyyy");
  source.SetTranslateIn(true);
  source.SetSupportedLike(false);
  int events = 0;
  source.OnChanged = [&](TObject*) { ++events; };
  target.Assign(source);
  EXPECT_EQ(target.Options(), source.Options());
  EXPECT_EQ(target.PercentWildcard(), '*');
  EXPECT_EQ(target.UnderscoreWildcard(), '?');
  EXPECT_EQ(target.MaxValueListCount(), 7);
  EXPECT_EQ(target.DateTimeFormat(), "yyyy");
  EXPECT_TRUE(target.TranslateIn());
  EXPECT_FALSE(target.SupportedLike());
  EXPECT_TRUE(target.IsEqualTo(source));
  // Settings, handler and criteria are copied inside one update, hence one notification for them
  // together.
  EXPECT_EQ(target.Notifications, 1);
  // The handler is copied inside the update, so it already hears of the copy itself.
  EXPECT_EQ(events, 1);
  target.Root()->SetJunction(fjOr);
  EXPECT_EQ(events, 2);

  TPersistent other;
  EXPECT_THROW(target.Assign(other), EConvertError);
}

TEST(mzFilterCriteria, RemoveCriteriaBySubjectTidiesTheTree) {
  TTestCriteria c({{"A", "A"}, {"B", "B"}, {"C", "C"}});
  // Builds (A = 1) AND ((B = 2) OR (x = 3)), where the caller picks the subject x, so that the
  // last entry can share B with its neighbour.
  auto build = [&](TObject* ASubjectOfC) {
    c.ClearCriteria();
    c.AddCriterion(nullptr, c.S(0), focEqual, TVariant(1), "1");
    TmzFilterCriteriaItemList* list = c.Root()->AddCriteriaList(fjOr);
    list->AddCriterion(c.S(1), focEqual, TVariant(2), "2");
    list->AddCriterion(ASubjectOfC, focEqual, TVariant(3), "3");
  };
  build(c.S(2));
  const int before = c.Notifications;
  c.RemoveCriteriaBySubject(c.S(2));
  EXPECT_EQ(c.FilterCaptionText(), "(A = 1) AND (B = 2)");
  // With C gone the Or list has one entry left, and that entry takes the list's place in the root.
  EXPECT_FALSE(c.Root()->Items(1)->IsList());
  EXPECT_EQ(c.Notifications, before + 1);

  build(c.S(1));
  c.RemoveCriteriaBySubject(c.S(1));
  EXPECT_EQ(c.FilterCaptionText(), "(A = 1)");

  // Nothing to remove: no change handling.
  const int unchanged = c.Notifications;
  c.RemoveCriteriaBySubject(c.S(2));
  EXPECT_EQ(c.Notifications, unchanged);

  // Lists emptied on the way up go too, the root stays.
  c.ClearCriteria();
  c.Root()->AddCriteriaList(fjAnd)->AddCriteriaList(fjOr)->AddCriterion(c.S(2), focEqual, TVariant(3), "3");
  c.RemoveCriteriaBySubject(c.S(2));
  EXPECT_EQ(c.Root()->Count(), 0);
}

TEST(mzFilterCriteria, FindCriterionBySubjectIsDepthFirst) {
  TTestCriteria c;
  TmzFilterCriteriaItemList* list = c.Root()->AddCriteriaList(fjOr);
  TmzFilterCriteriaItem* nested = list->AddCriterion(c.S(1), focEqual, TVariant(1), "");
  c.AddCriterion(nullptr, c.S(1), focEqual, TVariant(2), "");
  // The list is the root's first entry and is searched to its end before the second one. A search
  // level by level would have found the root's own criterion with value 2.
  EXPECT_EQ(c.FindCriterionBySubject(c.S(1)), nested);
  EXPECT_EQ(c.FindCriterionBySubject(c.S(0)), nullptr);
}

// --- Streams ------------------------------------------------------------------------------------------

TEST(mzFilterCriteria, WritesTheBinaryFormatByteForByte) {
  TTestCriteria c;
  AddSmithAndAge(c);
  EXPECT_EQ(CriteriaBytes(c), SmithAndAgeBytes().Data);

  TTestCriteria nested;
  nested.Root()->SetJunction(fjOr);
  nested.AddCriterion(nullptr, nested.S(1), focLess, TVariant(5), "5");
  nested.Root()->AddCriteriaList(fjNotAnd)->AddCriterion(nested.S(0), focNull, TVariant::Null(), "");
  TBytes expected;
  // A list entry is the byte 1, its junction and its count, followed by its own entries. The blank
  // criterion was given no display text but is written with "blank", and its value is the Null tag
  // 0 with no data.
  expected.I32(-1).U8(fjOr).I32(2).CriterionInt8(focLess, "5", 1, 5);
  expected.U8(1).U8(fjNotAnd).I32(1).U8(0).U8(focNull).Str("blank").I32(0).U8(0);
  EXPECT_EQ(CriteriaBytes(nested), expected.Data);
}

TEST(mzFilterCriteria, ReadsWhatItWritesAndDataWithoutTheMarker) {
  TTestCriteria c;
  TMemoryStream data = StreamOf(SmithAndAgeBytes().Data);
  c.ReadCriteriaData(data);
  EXPECT_EQ(c.FilterCaptionText(), "(Name = Smith) AND (Age > 30)");
  EXPECT_EQ(c.Notifications, 1);
  EXPECT_EQ(CriteriaBytes(c), SmithAndAgeBytes().Data);

  // Without the marker: a root count, junction And. An unknown subject index reads as no subject.
  TBytes old;
  // A leading -1 is the marker; another number, here 1, is the root count itself, and no junction
  // follows. Subject 9 lies beyond the columns.
  old.I32(1).CriterionInt8(focEqual, "4", 9, 4);
  c.Root()->SetJunction(fjOr);
  TMemoryStream oldData = StreamOf(old.Data);
  c.ReadCriteriaData(oldData);
  EXPECT_EQ(c.Root()->Junction(), fjAnd);
  ASSERT_EQ(c.Root()->Count(), 1);
  auto* criterion = static_cast<TmzFilterCriteriaItem*>(c.Root()->Items(0));
  EXPECT_EQ(criterion->Subject(), nullptr);
  EXPECT_EQ(c.FilterCaptionText(), "( = 4)");
  // Without a subject the criterion has nothing to compare, so it fails even for the matching
  // value 4.
  EXPECT_FALSE(c.Accepts({TVariant(4)}));
}

TEST(mzFilterCriteria, CorruptDataRaisesTheReadErrorAndKeepsWhatWasRead) {
  const std::vector<std::uint8_t> valid = SmithAndAgeBytes().Data;
  // Every truncation of valid data fails cleanly.
  for (std::size_t n = 0; n < valid.size(); ++n) {
    TTestCriteria c;
    TMemoryStream data = StreamOf(std::vector<std::uint8_t>(valid.begin(), valid.begin() + static_cast<long>(n)));
    try {
      c.ReadCriteriaData(data);
      ADD_FAILURE() << "no error for " << n << " bytes";
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), "Stream read error");
    }
    EXPECT_LE(c.Notifications, 1);
  }
  // Lengths and counts near the largest int come with hardly any data behind them, so the reader
  // has to raise instead of working through the claimed size.
  const TBytes forged[] = {
      TBytes().I32(-1).U8(4).I32(0),                                    // unknown junction
      TBytes().I32(-1).U8(0).I32(1).U8(0).U8(36).Str("").I32(0).U8(0),  // unknown operator code
      TBytes().I32(-1).U8(0).I32(1).U8(0).U8(0).Str("").I32(0).U8(7),   // unknown variant tag
      TBytes().I32(-1).U8(0).I32(0x7FFFFFFF).U8(0),                     // absurd count
      TBytes().I32(-1).U8(0).I32(-5),                                   // negative count
      TBytes().I32(-1).U8(0).I32(1).U8(0).U8(0).I32(0x7FFFFFF0).U8(0),  // absurd string length
      TBytes().I32(-1).U8(0).I32(1).U8(1).U8(0).I32(0x40000000),        // absurd list count
  };
  for (const TBytes& b : forged) {
    TTestCriteria c;
    TMemoryStream data = StreamOf(b.Data);
    EXPECT_THROW(c.ReadCriteriaData(data), EReadError);
  }
  // Nesting far deeper than any editor builds.
  TBytes deep;
  deep.I32(-1).U8(0).I32(1);
  // Each round adds a list whose single entry is the next list. The reader has to refuse this by
  // raising, not by running out of stack.
  for (int i = 0; i < 5000; ++i) deep.U8(1).U8(0).I32(1);
  TTestCriteria d;
  TMemoryStream deepData = StreamOf(deep.Data);
  EXPECT_THROW(d.ReadCriteriaData(deepData), EReadError);

  // An error after the first entry keeps that entry and reports the change once.
  TBytes partial;
  partial.I32(-1).U8(0).I32(2).CriterionInt8(focEqual, "1", 1, 1).U8(0).U8(99);
  TTestCriteria p;
  TMemoryStream partialData = StreamOf(partial.Data);
  EXPECT_THROW(p.ReadCriteriaData(partialData), EReadError);
  EXPECT_EQ(p.Root()->Count(), 1);
  EXPECT_EQ(p.Notifications, 1);
}

TEST(mzFilterCriteria, ComponentStreamRoundTrip) {
  TTestCriteria source, target;
  AddSmithAndAge(source);
  source.SetOptions({fcoSoftNull});
  source.SetPercentWildcard('*');
  source.SetTranslateLike(true);
  TMemoryStream stream;
  source.SaveComponentStream(stream);
  stream.SetPosition(0);
  target.LoadComponentStream(stream);
  EXPECT_TRUE(target.IsEqualTo(source));
  EXPECT_EQ(target.Options(), source.Options());
  EXPECT_EQ(target.PercentWildcard(), '*');
  EXPECT_TRUE(target.TranslateLike());
  EXPECT_EQ(target.Notifications, 1);

  TMemoryStream wrong;
  // The stream starts with a name that must match the component; a foreign one gives its own
  // message, different from that for missing data.
  WriteStreamString(wrong, "TSomethingElse");
  wrong.SetPosition(0);
  try {
    target.LoadComponentStream(wrong);
    ADD_FAILURE();
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), "Invalid stream format");
  }
}

}  // namespace
