/*
 * Implements the filter operators: testing record values, building captions and writing conditions
 * as expression text. The base class turns values into text through ValueToExpression, which first
 * offers the value to the virtual FormatCompoundValue, so pairs and lists reuse the scalar rules
 * for their elements. Negated operators derive from their positive forms and mostly invert or wrap
 * the inherited result. Date operators ignore the criterion's value: UpdateRange must have stored
 * a range before Matches or OwnExpression means anything. Wildcards, date and boolean formats and
 * translation switches come from the criteria, with defaults where an operator has none.
 */
#include "data/mzFilterOperators.h"

#include "data/mzFilterCriteria.h"
#include "data/mzFilterText.h"
#include "data/mzVariantUtils.h"
#include "platform/base/DateUtils.h"
#include "platform/base/FormatSettings.h"

namespace {

// Read while a range is being computed, not while records are tested. A change therefore leaves
// ranges already stored as they are until the next UpdateRange.
bool GIncludeTodayInRelativeDays = true;

// Element APosition of an array counted from 0 whatever its low bound; a conversion error (which
// soft comparison absorbs) for anything else.
const TVariant& ElementAt(const TVariant& AValue, std::size_t APosition) {
  const std::vector<TVariant>& elements = AValue.Elements();
  if (APosition >= elements.size()) throw EVariantError("Variant or safe array index out of bounds");
  return elements[APosition];
}

// A detached operator has no options to consult and counts as not showing descriptions.
bool ShowsDescriptions(const TmzFilterCriteria* ACriteria) {
  return ACriteria && ACriteria->Options().Contains(fcoShowOperatorDescription);
}

// Caption, display text and matching all take the wildcard from here, so they agree on what a
// pattern means even without criteria.
char PercentOf(const TmzFilterCriteria* ACriteria) { return ACriteria ? ACriteria->PercentWildcard() : '%'; }

// The shape is read from the value stored in the criterion, not from a value passed in, so the
// caption follows the current pattern. The operator must have a criterion here.
std::string LikeCaption(const TmzFilterOperator& AOperator, bool ANegated) {
  const TmzLikeShape shape =
      mzLikeShape(VarToStr(AOperator.Criterion()->Value()), PercentOf(AOperator.Criteria()));
  switch (shape) {
    case TmzLikeShape::BeginsWith:
      return mzFilterText(ANegated ? TmzFilterTextId::OperatorNotBeginsWith : TmzFilterTextId::OperatorBeginsWith);
    case TmzLikeShape::EndsWith:
      return mzFilterText(ANegated ? TmzFilterTextId::OperatorNotEndsWith : TmzFilterTextId::OperatorEndsWith);
    case TmzLikeShape::Contains:
      return mzFilterText(ANegated ? TmzFilterTextId::OperatorNotContains : TmzFilterTextId::OperatorContains);
    // A pattern with none of the three special shapes leaves the switch and gets the general
    // "like" or "not like" caption.
    case TmzLikeShape::Plain:
      break;
  }
  return mzFilterText(ANegated ? TmzFilterTextId::OperatorNotLike : TmzFilterTextId::OperatorLike);
}

// Accepts months outside 1 to 12 so that callers can add or subtract months without handling the
// turn of the year. Month 13 of 2024 becomes January 2025, and month 0 of 2024 becomes December
// 2023.
TDateTime MonthStart(int AYear, int AMonth) {
  while (AMonth > 12) {
    AMonth -= 12;
    ++AYear;
  }
  while (AMonth < 1) {
    AMonth += 12;
    --AYear;
  }
  return EncodeDate(AYear, AMonth, 1);
}

}  // namespace

bool mzIncludeTodayInRelativeDays() { return GIncludeTodayInRelativeDays; }
void mzSetIncludeTodayInRelativeDays(bool AValue) { GIncludeTodayInRelativeDays = AValue; }

// --- Base ---------------------------------------------------------------------------------------

TmzFilterCriteria* TmzFilterOperator::Criteria() const {
  // Null is an expected result: callers here either test it or pass it to helpers that supply
  // defaults.
  return FCriterion ? FCriterion->OwnerCriteria() : nullptr;
}

// Unlike Criteria, this needs a criterion and does not test for one.
std::string TmzFilterOperator::FieldName() const { return FCriterion->SubjectName(); }

std::string TmzFilterOperator::OwnExpression(const TVariant& AValue) { return ValueToExpression(AValue); }

// Compound values are settled first and return at once. Their elements come back through this
// method one by one, so each element still gets its own quoting and its own call to
// FormatExpressionValue.
std::string TmzFilterOperator::ValueToExpression(const TVariant& AValue) {
  std::string text;
  if (FormatCompoundValue(AValue, text)) return text;
  TmzFilterCriteria* criteria = Criteria();
  const TVarType type = VarTypeOf(AValue);
  // Null is handled before any type test. The IsArray checks keep an array whose element type is
  // date or boolean from being formatted as a single date or boolean.
  if (AValue.IsNull())
    text = "NULL";
  else if (type == varDate && !AValue.IsArray())
    text = "'" + (criteria ? criteria->DateToText(AValue) : VarToStr(AValue)) + "'";
  else if (AValue.IsString())
    text = mzQuotedString(VarToStr(AValue));
  else if (type == varBoolean && !AValue.IsArray())
    text = criteria ? criteria->BooleanToText(AValue) : VarToStr(AValue);
  else
    text = VarToStr(AValue);
  // Runs last, so the criteria receives the finished default text along with the raw value. It is
  // skipped for a compound value as a whole, which has already returned.
  if (criteria) criteria->FormatExpressionValue(FCriterion, AValue, text);
  return text;
}

void TmzFilterOperator::AdjustDisplayValue(std::string&) {}

// False tells ValueToExpression to go on with the scalar rules.
bool TmzFilterOperator::FormatCompoundValue(const TVariant&, std::string&) { return false; }

// --- Comparisons ----------------------------------------------------------------------------------

bool TmzFilterEqualOperator::Matches(const TVariant& R, const TVariant& C) { return CompareVariants(R, C) == 0; }
std::string TmzFilterEqualOperator::OperatorCaption() { return mzFilterText(TmzFilterTextId::OperatorEqual); }
// A scalar can be written as field, symbol and value. An array needs one comparison per key field,
// which that form cannot express.
bool TmzFilterEqualOperator::WritesOwnExpression() const { return Criterion()->Value().IsArray(); }

// With the fields A and B and the values 1 and 2 the result is "(A = 1) AND (B = 2)". Names and
// values are paired by position, so the key values must be in the order of the field names.
std::string TmzFilterEqualOperator::OwnExpression(const TVariant& AValue) {
  if (!AValue.IsArray()) return TmzFilterOperator::OwnExpression(AValue);
  // A subject made of several fields: one comparison per key field.
  const std::vector<std::string> names = mzSplitDisplayValues(FieldName());
  const std::vector<TVariant>& elements = AValue.Elements();
  std::string text;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (i > 0) text += " AND ";
    text += "(" + (i < names.size() ? names[i] : std::string()) + " = " + ValueToExpression(elements[i]) + ")";
  }
  return text;
}

bool TmzFilterNotEqualOperator::Matches(const TVariant& R, const TVariant& C) {
  return CompareVariants(R, C) != 0;
}
std::string TmzFilterNotEqualOperator::OperatorCaption() {
  return mzFilterText(TmzFilterTextId::OperatorNotEqual);
}
// The NOT encloses the whole conjunction, so a record that differs in just one key field already
// counts as unequal: "NOT ((A = 1) AND (B = 2))". The scalar case calls the root class directly
// and yields the value text alone.
std::string TmzFilterNotEqualOperator::OwnExpression(const TVariant& AValue) {
  if (!AValue.IsArray()) return TmzFilterOperator::OwnExpression(AValue);
  return "NOT (" + TmzFilterEqualOperator::OwnExpression(AValue) + ")";
}

// The four ordering operators differ only in how they read the sign of CompareVariants: negative
// means that the record value sorts before the criterion value.
bool TmzFilterLessOperator::Matches(const TVariant& R, const TVariant& C) { return CompareVariants(R, C) < 0; }
std::string TmzFilterLessOperator::OperatorCaption() { return mzFilterText(TmzFilterTextId::OperatorLess); }
bool TmzFilterLessEqualOperator::Matches(const TVariant& R, const TVariant& C) {
  return CompareVariants(R, C) <= 0;
}
std::string TmzFilterLessEqualOperator::OperatorCaption() {
  return mzFilterText(TmzFilterTextId::OperatorLessEqual);
}
bool TmzFilterGreaterOperator::Matches(const TVariant& R, const TVariant& C) { return CompareVariants(R, C) > 0; }
std::string TmzFilterGreaterOperator::OperatorCaption() { return mzFilterText(TmzFilterTextId::OperatorGreater); }
bool TmzFilterGreaterEqualOperator::Matches(const TVariant& R, const TVariant& C) {
  return CompareVariants(R, C) >= 0;
}
std::string TmzFilterGreaterEqualOperator::OperatorCaption() {
  return mzFilterText(TmzFilterTextId::OperatorGreaterEqual);
}

// --- Like -------------------------------------------------------------------------------------------

bool TmzFilterLikeOperator::Matches(const TVariant& R, const TVariant& C) {
  // Both sides are compared as text, so the number 12 matches the pattern "1%". Without criteria
  // the wildcards are '%' and '_'.
  const TmzFilterCriteria* criteria = Criteria();
  return mzLikeMatch(VarToStr(R), VarToStr(C), PercentOf(criteria),
                     criteria ? criteria->UnderscoreWildcard() : '_');
}
std::string TmzFilterLikeOperator::OperatorCaption() { return LikeCaption(*this, false); }
void TmzFilterLikeOperator::AdjustDisplayValue(std::string& AText) {
  // With descriptions on, a caption such as "begins with" already tells where the wildcard stood,
  // so the wildcards are taken out of the value. Otherwise they stay visible.
  if (ShowsDescriptions(Criteria())) AText = mzStripLikeWildcards(AText, PercentOf(Criteria()));
}

// The exact complement of Like: a record value passes one of the two and never both.
bool TmzFilterNotLikeOperator::Matches(const TVariant& R, const TVariant& C) {
  return !TmzFilterLikeOperator::Matches(R, C);
}
std::string TmzFilterNotLikeOperator::OperatorCaption() { return LikeCaption(*this, true); }
// Without criteria there is no translation setting, so the operator keeps to its symbol.
bool TmzFilterNotLikeOperator::WritesOwnExpression() const { return Criteria() && Criteria()->TranslateLike(); }
std::string TmzFilterNotLikeOperator::OwnExpression(const TVariant& AValue) {
  return " NOT (" + FieldName() + " LIKE " + ValueToExpression(AValue) + ")";
}

// --- Between ----------------------------------------------------------------------------------------

bool TmzFilterBetweenOperator::Matches(const TVariant& R, const TVariant& C) {
  // Both bounds are inclusive and read by position, low first. The pair 5, 10 accepts 5 and 10,
  // while 10, 5 accepts nothing. Elements after the second are ignored, and the second is looked
  // up only once the low bound has passed.
  return CompareVariants(ElementAt(C, 0), R) <= 0 && CompareVariants(R, ElementAt(C, 1)) <= 0;
}
std::string TmzFilterBetweenOperator::OperatorCaption() { return mzFilterText(TmzFilterTextId::OperatorBetween); }
bool TmzFilterBetweenOperator::WritesOwnExpression() const { return Criteria() && Criteria()->TranslateBetween(); }
std::string TmzFilterBetweenOperator::OwnExpression(const TVariant& AValue) {
  // A value that is not a pair serves as both bounds, so a scalar 5 gives "(F >= 5) AND (F <= 5)",
  // which amounts to equality.
  const bool pair = AValue.IsArray() && AValue.Elements().size() >= 2;
  const std::string f = FieldName();
  return "(" + f + " >= " + ValueToExpression(pair ? AValue.Elements()[0] : AValue) + ") AND (" + f +
         " <= " + ValueToExpression(pair ? AValue.Elements()[1] : AValue) + ")";
}
// Rebuilds the split display text around the localized "and". A missing piece becomes empty text,
// so the joining word is present even for an empty value.
void TmzFilterBetweenOperator::AdjustDisplayValue(std::string& AText) {
  const std::vector<std::string> pieces = mzSplitDisplayValues(AText);
  AText = (pieces.empty() ? std::string() : pieces[0]) + " " + mzFilterText(TmzFilterTextId::BetweenAnd) + " " +
          (pieces.size() > 1 ? pieces[1] : std::string());
}
bool TmzFilterBetweenOperator::FormatCompoundValue(const TVariant& AValue, std::string& AText) {
  // Refusing anything shorter than a pair also ends the recursion: a scalar bound handed back to
  // ValueToExpression is declined here and formatted by the scalar rules.
  if (!AValue.IsArray() || AValue.Elements().size() < 2) return false;
  AText = ValueToExpression(AValue.Elements()[0]) + " AND " + ValueToExpression(AValue.Elements()[1]);
  return true;
}

bool TmzFilterNotBetweenOperator::Matches(const TVariant& R, const TVariant& C) {
  return !TmzFilterBetweenOperator::Matches(R, C);
}
std::string TmzFilterNotBetweenOperator::OperatorCaption() {
  return mzFilterText(TmzFilterTextId::OperatorNotBetween);
}
std::string TmzFilterNotBetweenOperator::OwnExpression(const TVariant& AValue) {
  // The outer parentheses matter because NOT binds tighter than AND. Without them only the lower
  // bound would be negated.
  return "NOT (" + TmzFilterBetweenOperator::OwnExpression(AValue) + ")";
}

// --- In list ----------------------------------------------------------------------------------------

bool TmzFilterInListOperator::Matches(const TVariant& R, const TVariant& C) {
  // Stops at the first equal element. An empty list has none, so it matches no record.
  for (const TVariant& element : C.Elements())
    if (VarEquals(element, R)) return true;
  return false;
}
std::string TmzFilterInListOperator::OperatorCaption() { return mzFilterText(TmzFilterTextId::OperatorInList); }
bool TmzFilterInListOperator::WritesOwnExpression() const { return Criteria() && Criteria()->TranslateIn(); }
// Spells the list out as equalities: 1 and 2 give "(F = 1) OR (F = 2)". A scalar is treated as a
// list of one.
std::string TmzFilterInListOperator::OwnExpression(const TVariant& AValue) {
  const std::string f = FieldName();
  if (!AValue.IsArray()) return "(" + f + " = " + ValueToExpression(AValue) + ")";
  std::string text;
  for (const TVariant& element : AValue.Elements()) {
    // Text that is no longer empty marks every element after the first, since each one adds at
    // least its parentheses.
    if (!text.empty()) text += " OR ";
    text += "(" + f + " = " + ValueToExpression(element) + ")";
  }
  return text;
}
void TmzFilterInListOperator::AdjustDisplayValue(std::string& AText) {
  std::string text = "(";
  // The text already holds "(", so testing it for emptiness could not tell the first piece from
  // later ones. A separate flag does, and it also copes with pieces that are empty themselves.
  bool first = true;
  for (const std::string& piece : mzSplitDisplayValues(AText)) {
    if (!first) text += ", ";
    text += piece;
    first = false;
  }
  AText = text + ")";
}
// Any array counts as compound here, even one with a single element: 5 alone in a list gives
// "(5)", and an empty list gives "()".
bool TmzFilterInListOperator::FormatCompoundValue(const TVariant& AValue, std::string& AText) {
  if (!AValue.IsArray()) return false;
  AText = "(";
  bool first = true;
  for (const TVariant& element : AValue.Elements()) {
    if (!first) AText += ", ";
    AText += ValueToExpression(element);
    first = false;
  }
  AText += ")";
  return true;
}

// The complement of the list test, so an empty list lets every record through.
bool TmzFilterNotInListOperator::Matches(const TVariant& R, const TVariant& C) {
  return !TmzFilterInListOperator::Matches(R, C);
}
std::string TmzFilterNotInListOperator::OperatorCaption() {
  return mzFilterText(TmzFilterTextId::OperatorNotInList);
}
std::string TmzFilterNotInListOperator::OwnExpression(const TVariant& AValue) {
  // The parentheses keep the OR chain together. Without them NOT would apply to the first equality
  // alone.
  return "NOT (" + TmzFilterInListOperator::OwnExpression(AValue) + ")";
}

// --- Null -------------------------------------------------------------------------------------------

bool TmzFilterNullOperator::Matches(const TVariant& R, const TVariant&) { return Criterion()->IsValueNull(R); }
std::string TmzFilterNullOperator::OperatorCaption() { return mzFilterText(TmzFilterTextId::OperatorNull); }
void TmzFilterNullOperator::AdjustDisplayValue(std::string& AText) {
  // With descriptions shown the caption stands for the whole condition and the value text is
  // dropped.
  if (ShowsDescriptions(Criteria())) AText.clear();
}
bool TmzFilterNotNullOperator::Matches(const TVariant& R, const TVariant&) { return !Criterion()->IsValueNull(R); }
std::string TmzFilterNotNullOperator::OperatorCaption() { return mzFilterText(TmzFilterTextId::OperatorNotNull); }

// --- Dates ------------------------------------------------------------------------------------------

bool TmzFilterDateOperator::Matches(const TVariant& R, const TVariant&) {
  // A null date is in no range. Testing it first keeps it out even when one bound is open and the
  // comparison might otherwise let it through.
  if (Criterion()->IsValueNull(R)) return false;
  if (FRangeStart != 0) {
    const TVariantRelationship rel = VarCompareValue(R, TVariant::FromDate(FRangeStart));
    // Asking for equal or greater, rather than for "not less", makes a value that cannot be
    // ordered against the date fail.
    if (rel != vrEqual && rel != vrGreaterThan) return false;
  }
  // The end is exclusive, so a range ending at midnight takes in the whole day before it, whatever
  // its time part: 23:59 today is still today.
  return FRangeEnd == 0 || VarCompareValue(R, TVariant::FromDate(FRangeEnd)) == vrLessThan;
}

// Writes the same half-open range that Matches tests. A month of March gives "F >= 1 March AND F <
// 1 April", with each comparison in parentheses and the dates in the criteria's format. An open
// bound is left out together with its AND.
std::string TmzFilterDateOperator::OwnExpression(const TVariant&) {
  const std::string f = FieldName();
  std::string text;
  if (FRangeStart != 0) text = "(" + f + " >= " + ValueToExpression(TVariant::FromDate(FRangeStart)) + ")";
  if (FRangeEnd != 0) {
    if (!text.empty()) text += " AND ";
    text += "(" + f + " < " + ValueToExpression(TVariant::FromDate(FRangeEnd)) + ")";
  }
  return text;
}

TDateTime TmzFilterDateOperator::TodayDate() { return DateOf(Today()); }

TDateTime TmzFilterDateOperator::WeekStart(TDateTime AToday) {
  // The locale counts 0 = Monday ... 6 = Sunday; here 0 = Sunday ... 6 = Saturday.
  const int locale = FormatSettings().LocaleFirstDayOfWeek;
  // Adding one converts between the two numberings, and Sunday, which becomes 7, wraps to 0. A
  // setting outside 0 to 6 falls back to Monday.
  int first = locale < 0 || locale > 6 ? 1 : locale + 1;
  if (first == 7) first = 0;
  // DayOfWeek counts from 1 = Sunday, hence the subtraction.
  const int d = DayOfWeek(AToday) - 1;
  // With weeks starting on Monday (1), a Wednesday (3) goes back two days. A Sunday (0) comes
  // before the first day in this numbering, so it goes back 7 - 1 = 6 days to the Monday that
  // opened its week.
  return d < first ? AToday - 7 + (first - d) : AToday - (d - first);
}

// The length stays the same either way and only the window shifts. On the 10th with 7 days,
// including today gives the 4th to the 10th, and excluding it gives the 3rd to the 9th.
void TmzFilterLastNDaysOperator::UpdateRange() {
  const TDateTime d = TodayDate();
  const TDateTime e = mzIncludeTodayInRelativeDays() ? d + 1 : d;
  SetRange(e - DaysInRange(), e);
}

// Mirrors the past form: on the 10th with 7 days the range covers the 10th to the 16th, or the
// 11th to the 17th when today is left out.
void TmzFilterNextNDaysOperator::UpdateRange() {
  const TDateTime d = TodayDate();
  const TDateTime s = mzIncludeTodayInRelativeDays() ? d : d + 1;
  SetRange(s, s + DaysInRange());
}

namespace {
// Takes the date once and decodes that one reading, so year and month belong to the same day even
// if midnight passes during the calculation.
struct TToday {
  TDateTime D;
  int Year, Month, Day;
  TToday() : D(DateOf(Today())) { DecodeDate(D, Year, Month, Day); }
};
}  // namespace

void TmzFilterYesterdayOperator::UpdateRange() {
  const TDateTime d = TodayDate();
  SetRange(d - 1, d);
}
void TmzFilterTodayOperator::UpdateRange() {
  const TDateTime d = TodayDate();
  SetRange(d, d + 1);
}
void TmzFilterTomorrowOperator::UpdateRange() {
  const TDateTime d = TodayDate();
  SetRange(d + 1, d + 2);
}
// The calendar week before the current one, not the last seven days. With Monday as first day, on
// Wednesday the 10th the current week starts on the 8th and the range covers the 1st to the 7th.
void TmzFilterLastWeekOperator::UpdateRange() {
  const TDateTime w = WeekStart(TodayDate());
  SetRange(w - 7, w);
}
// Two whole weeks that end where the current week begins.
void TmzFilterLastTwoWeeksOperator::UpdateRange() {
  const TDateTime w = WeekStart(TodayDate());
  SetRange(w - 14, w);
}
void TmzFilterLastMonthOperator::UpdateRange() {
  TToday t;
  // In January the month argument is 0, which MonthStart turns into December of the previous year.
  SetRange(MonthStart(t.Year, t.Month - 1), MonthStart(t.Year, t.Month));
}
void TmzFilterLastYearOperator::UpdateRange() {
  TToday t;
  SetRange(MonthStart(t.Year - 1, 1), MonthStart(t.Year, 1));
}
// The start of 0 leaves the range open downwards. It ends at today's midnight, so today is not in
// the past.
void TmzFilterInPastOperator::UpdateRange() { SetRange(0, TodayDate()); }
// Covers the full week, including its days still to come.
void TmzFilterThisWeekOperator::UpdateRange() {
  const TDateTime w = WeekStart(TodayDate());
  SetRange(w, w + 7);
}
void TmzFilterThisMonthOperator::UpdateRange() {
  TToday t;
  // In December the end is month 13, that is 1 January of the next year.
  SetRange(MonthStart(t.Year, t.Month), MonthStart(t.Year, t.Month + 1));
}
void TmzFilterThisYearOperator::UpdateRange() {
  TToday t;
  SetRange(MonthStart(t.Year, 1), MonthStart(t.Year + 1, 1));
}
void TmzFilterNextWeekOperator::UpdateRange() {
  const TDateTime w = WeekStart(TodayDate());
  SetRange(w + 7, w + 14);
}
// Starts with the next week, so the rest of the current one is not included.
void TmzFilterNextTwoWeeksOperator::UpdateRange() {
  const TDateTime w = WeekStart(TodayDate());
  SetRange(w + 7, w + 21);
}
void TmzFilterNextMonthOperator::UpdateRange() {
  TToday t;
  // Both arguments can pass 12: in December, months 13 and 14 become January and February of the
  // next year.
  SetRange(MonthStart(t.Year, t.Month + 1), MonthStart(t.Year, t.Month + 2));
}
void TmzFilterNextYearOperator::UpdateRange() {
  TToday t;
  SetRange(MonthStart(t.Year + 1, 1), MonthStart(t.Year + 2, 1));
}
// Starts tomorrow and has no end. Today therefore falls in neither the past nor the future range.
void TmzFilterInFutureOperator::UpdateRange() { SetRange(TodayDate() + 1, 0); }

// Defines the caption override that the header's macros declare for each concrete date class. A
// new date operator needs a line here as well, or the program will not link.
#define MZ_CAPTION(AClass, AId) \
  std::string AClass::OperatorCaption() { return mzFilterText(TmzFilterTextId::AId); }
MZ_CAPTION(TmzFilterYesterdayOperator, OperatorYesterday)
MZ_CAPTION(TmzFilterTodayOperator, OperatorToday)
MZ_CAPTION(TmzFilterTomorrowOperator, OperatorTomorrow)
MZ_CAPTION(TmzFilterLast7DaysOperator, OperatorLast7Days)
MZ_CAPTION(TmzFilterLastWeekOperator, OperatorLastWeek)
MZ_CAPTION(TmzFilterLast14DaysOperator, OperatorLast14Days)
MZ_CAPTION(TmzFilterLastTwoWeeksOperator, OperatorLastTwoWeeks)
MZ_CAPTION(TmzFilterLast30DaysOperator, OperatorLast30Days)
MZ_CAPTION(TmzFilterLastMonthOperator, OperatorLastMonth)
MZ_CAPTION(TmzFilterLastYearOperator, OperatorLastYear)
MZ_CAPTION(TmzFilterInPastOperator, OperatorInPast)
MZ_CAPTION(TmzFilterThisWeekOperator, OperatorThisWeek)
MZ_CAPTION(TmzFilterThisMonthOperator, OperatorThisMonth)
MZ_CAPTION(TmzFilterThisYearOperator, OperatorThisYear)
MZ_CAPTION(TmzFilterNext7DaysOperator, OperatorNext7Days)
MZ_CAPTION(TmzFilterNextWeekOperator, OperatorNextWeek)
MZ_CAPTION(TmzFilterNext14DaysOperator, OperatorNext14Days)
MZ_CAPTION(TmzFilterNextTwoWeeksOperator, OperatorNextTwoWeeks)
MZ_CAPTION(TmzFilterNext30DaysOperator, OperatorNext30Days)
MZ_CAPTION(TmzFilterNextMonthOperator, OperatorNextMonth)
MZ_CAPTION(TmzFilterNextYearOperator, OperatorNextYear)
MZ_CAPTION(TmzFilterInFutureOperator, OperatorInFuture)
#undef MZ_CAPTION

// --- Factory ----------------------------------------------------------------------------------------

bool mzIsValidFilterOperatorCode(int ACode) { return ACode >= 0 && ACode < mzFilterOperatorCodeCount; }

// The new operator is not given a range here. A date operator starts with both bounds open and
// would accept any date that is not null until UpdateRange is called.
std::unique_ptr<TmzFilterOperator> mzCreateFilterOperator(TmzFilterOperatorCode ACode,
                                                          TmzFilterCriteriaItem* ACriterion) {
  auto* c = ACriterion;
  switch (ACode) {
    case focEqual:
      return std::make_unique<TmzFilterEqualOperator>(c);
    case focNotEqual:
      return std::make_unique<TmzFilterNotEqualOperator>(c);
    case focLess:
      return std::make_unique<TmzFilterLessOperator>(c);
    case focLessEqual:
      return std::make_unique<TmzFilterLessEqualOperator>(c);
    case focGreater:
      return std::make_unique<TmzFilterGreaterOperator>(c);
    case focGreaterEqual:
      return std::make_unique<TmzFilterGreaterEqualOperator>(c);
    case focLike:
      return std::make_unique<TmzFilterLikeOperator>(c);
    case focNotLike:
      return std::make_unique<TmzFilterNotLikeOperator>(c);
    case focBetween:
      return std::make_unique<TmzFilterBetweenOperator>(c);
    case focNotBetween:
      return std::make_unique<TmzFilterNotBetweenOperator>(c);
    case focInList:
      return std::make_unique<TmzFilterInListOperator>(c);
    case focNotInList:
      return std::make_unique<TmzFilterNotInListOperator>(c);
    case focYesterday:
      return std::make_unique<TmzFilterYesterdayOperator>(c);
    case focToday:
      return std::make_unique<TmzFilterTodayOperator>(c);
    case focTomorrow:
      return std::make_unique<TmzFilterTomorrowOperator>(c);
    case focLast7Days:
      return std::make_unique<TmzFilterLast7DaysOperator>(c);
    case focLastWeek:
      return std::make_unique<TmzFilterLastWeekOperator>(c);
    case focLast14Days:
      return std::make_unique<TmzFilterLast14DaysOperator>(c);
    case focLastTwoWeeks:
      return std::make_unique<TmzFilterLastTwoWeeksOperator>(c);
    case focLast30Days:
      return std::make_unique<TmzFilterLast30DaysOperator>(c);
    case focLastMonth:
      return std::make_unique<TmzFilterLastMonthOperator>(c);
    case focLastYear:
      return std::make_unique<TmzFilterLastYearOperator>(c);
    case focInPast:
      return std::make_unique<TmzFilterInPastOperator>(c);
    case focThisWeek:
      return std::make_unique<TmzFilterThisWeekOperator>(c);
    case focThisMonth:
      return std::make_unique<TmzFilterThisMonthOperator>(c);
    case focThisYear:
      return std::make_unique<TmzFilterThisYearOperator>(c);
    case focNext7Days:
      return std::make_unique<TmzFilterNext7DaysOperator>(c);
    case focNextWeek:
      return std::make_unique<TmzFilterNextWeekOperator>(c);
    case focNext14Days:
      return std::make_unique<TmzFilterNext14DaysOperator>(c);
    case focNextTwoWeeks:
      return std::make_unique<TmzFilterNextTwoWeeksOperator>(c);
    case focNext30Days:
      return std::make_unique<TmzFilterNext30DaysOperator>(c);
    case focNextMonth:
      return std::make_unique<TmzFilterNextMonthOperator>(c);
    case focNextYear:
      return std::make_unique<TmzFilterNextYearOperator>(c);
    case focInFuture:
      return std::make_unique<TmzFilterInFutureOperator>(c);
    case focNull:
      return std::make_unique<TmzFilterNullOperator>(c);
    case focNotNull:
      return std::make_unique<TmzFilterNotNullOperator>(c);
  }
  // Reached when a byte without an enumerator, such as 200, was cast to the code type. The enum's
  // fixed underlying type lets it hold such values.
  throw EInvalidOperation("Invalid filter operator code " + std::to_string(int(ACode)));
}
