/*
 * Gives the filter operators their captions, translates them to and from the codes stored in
 * criteria, and sorts them by kind. Both translations shift by a constant inside two runs, equal
 * to not like and between to in future, so the two enums must list each run in the same order. The
 * blank tests lie between the runs and are mapped by hand to equality codes with a Null value.
 */
#include "filter/mzFilterDialogOperator.h"

#include "platform/base/ResourceText.h"

namespace {
// Indexed by the operator's number, so the rows must follow the enum's order: fdoBetween is 11 and
// reads the twelfth row.
const TResourceString GCaptions[mzFilterDialogOperatorCount] = {
    {"smzFilterOperatorNone", ""},
    {"smzFilterOperatorEqual", "equals"},
    {"smzFilterOperatorNotEqual", "does not equal"},
    {"smzFilterOperatorLess", "is less than"},
    {"smzFilterOperatorLessEqual", "is less than or equal to"},
    {"smzFilterOperatorGreater", "is greater than"},
    {"smzFilterOperatorGreaterEqual", "is greater than or equal to"},
    {"smzFilterOperatorLike", "like"},
    {"smzFilterOperatorNotLike", "not like"},
    {"smzFilterOperatorBlanks", "is blank"},
    {"smzFilterOperatorNonBlanks", "is not blank"},
    {"smzFilterOperatorBetween", "between"},
    {"smzFilterOperatorNotBetween", "not between"},
    {"smzFilterOperatorInList", "in"},
    {"smzFilterOperatorNotInList", "not in"},
    {"smzFilterOperatorYesterday", "is yesterday"},
    {"smzFilterOperatorToday", "is today"},
    {"smzFilterOperatorTomorrow", "is tomorrow"},
    {"smzFilterOperatorLast7Days", "is last 7 days"},
    {"smzFilterOperatorLastWeek", "is last week"},
    {"smzFilterOperatorLast14Days", "is last 14 days"},
    {"smzFilterOperatorLastTwoWeeks", "is last two weeks"},
    {"smzFilterOperatorLast30Days", "is last 30 days"},
    {"smzFilterOperatorLastMonth", "is last month"},
    {"smzFilterOperatorLastYear", "is last year"},
    {"smzFilterOperatorInPast", "is past"},
    {"smzFilterOperatorThisWeek", "is this week"},
    {"smzFilterOperatorThisMonth", "is this month"},
    {"smzFilterOperatorThisYear", "is this year"},
    {"smzFilterOperatorNext7Days", "is next 7 days"},
    {"smzFilterOperatorNextWeek", "is next week"},
    {"smzFilterOperatorNext14Days", "is next 14 days"},
    {"smzFilterOperatorNextTwoWeeks", "is next two weeks"},
    {"smzFilterOperatorNext30Days", "is next 30 days"},
    {"smzFilterOperatorNextMonth", "is next month"},
    {"smzFilterOperatorNextYear", "is next year"},
    {"smzFilterOperatorInFuture", "is future"},
};

bool RegisterCaptions() {
  for (const TResourceString& text : GCaptions) RegisterResourceTexts({text});
  return true;
}
}  // namespace

std::string mzFilterDialogOperatorCaption(TmzFilterDialogOperator AOperator) {
  // The static local registers the texts once, on the first call and before the lookup below.
  static const bool registered = RegisterCaptions();
  (void)registered;
  // Keeps the index within 1 to 36; numbers outside the enum also give an empty string.
  if (AOperator <= fdoNone || AOperator >= mzFilterDialogOperatorCount) return {};
  return GetResourceText(GCaptions[AOperator]);
}

std::optional<TmzFilterOperatorCode> mzFilterDialogOperatorToCriteria(TmzFilterDialogOperator AOperator) {
  // fdoEqual (1) becomes code 0 and fdoLike (7) becomes 6, so the criteria codes have to start
  // with equal at 0.
  if (AOperator >= fdoEqual && AOperator <= fdoNotLike) return TmzFilterOperatorCode(AOperator - fdoEqual);
  if (AOperator == fdoBlanks) return focEqual;
  if (AOperator == fdoNonBlanks) return focNotEqual;
  // fdoInList (13) lies two after fdoBetween (11) and so becomes focBetween + 2.
  if (AOperator >= fdoBetween && AOperator <= fdoInFuture)
    return TmzFilterOperatorCode(int(AOperator) - int(fdoBetween) + int(focBetween));
  return std::nullopt;
}

TmzFilterDialogOperator mzFilterDialogOperatorFromCriteria(TmzFilterOperatorCode ACode, bool AValueIsNull) {
  // The Null tests must come first, as the range below would turn a Null equality into fdoEqual.
  // Other codes keep their plain operator even with a Null value.
  if (AValueIsNull && ACode == focEqual) return fdoBlanks;
  if (AValueIsNull && ACode == focNotEqual) return fdoNonBlanks;
  if (ACode <= focNotLike) return TmzFilterDialogOperator(int(ACode) + int(fdoEqual));
  if (ACode >= focBetween && ACode <= focInFuture)
    return TmzFilterDialogOperator(int(ACode) - int(focBetween) + int(fdoBetween));
  return fdoNone;
}

bool mzFilterDialogOperatorHasValues(TmzFilterDialogOperator AOperator) {
  // Depends on the enum's order: from fdoYesterday on, the operators are date ranges that carry
  // their own meaning.
  return AOperator != fdoNone && AOperator != fdoBlanks && AOperator != fdoNonBlanks && AOperator < fdoYesterday;
}

bool mzIsBetweenOperator(TmzFilterDialogOperator AOperator) {
  return AOperator == fdoBetween || AOperator == fdoNotBetween;
}

bool mzIsInListOperator(TmzFilterDialogOperator AOperator) {
  return AOperator == fdoInList || AOperator == fdoNotInList;
}

bool mzIsLikeOperator(TmzFilterDialogOperator AOperator) {
  return AOperator == fdoLike || AOperator == fdoNotLike;
}
