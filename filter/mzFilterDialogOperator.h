#pragma once
// The operators the filter editors offer (the custom filter dialog and the filter builder), their
// captions, and the two mappings between them and the operator codes stored in criteria.
//
// Two dialog operators have no code of their own in criteria: "is blank" and "is not blank" are
// stored as equal and not equal with a Null value, so the reverse mapping needs the Null flag too.
#include <optional>
#include <string>

#include "data/mzFilterOperators.h"
#include "platform/base/Set.h"

enum TmzFilterDialogOperator {
  fdoNone,
  fdoEqual,
  fdoNotEqual,
  fdoLess,
  fdoLessEqual,
  fdoGreater,
  fdoGreaterEqual,
  fdoLike,
  fdoNotLike,
  fdoBlanks,
  fdoNonBlanks,
  fdoBetween,
  fdoNotBetween,
  fdoInList,
  fdoNotInList,
  fdoYesterday,
  fdoToday,
  fdoTomorrow,
  fdoLast7Days,
  fdoLastWeek,
  fdoLast14Days,
  fdoLastTwoWeeks,
  fdoLast30Days,
  fdoLastMonth,
  fdoLastYear,
  fdoInPast,
  fdoThisWeek,
  fdoThisMonth,
  fdoThisYear,
  fdoNext7Days,
  fdoNextWeek,
  fdoNext14Days,
  fdoNextTwoWeeks,
  fdoNext30Days,
  fdoNextMonth,
  fdoNextYear,
  fdoInFuture
};
inline constexpr int mzFilterDialogOperatorCount = fdoInFuture + 1;
using TmzFilterDialogOperators = TSet<TmzFilterDialogOperator>;

// The localizable caption ("equals", "is blank", ...); empty for fdoNone.
std::string mzFilterDialogOperatorCaption(TmzFilterDialogOperator AOperator);
// The criteria code the operator produces; none for fdoNone. The blank operators give equal and
// not equal (their value is Null).
std::optional<TmzFilterOperatorCode> mzFilterDialogOperatorToCriteria(TmzFilterDialogOperator AOperator);
// The dialog operator of a criterion: its code and whether its value is Null. fdoNone for codes
// the dialogs do not show (the null operators' own codes).
TmzFilterDialogOperator mzFilterDialogOperatorFromCriteria(TmzFilterOperatorCode ACode, bool AValueIsNull);

// Operators that take no value (the blank tests and the date ranges).
bool mzFilterDialogOperatorHasValues(TmzFilterDialogOperator AOperator);
bool mzIsBetweenOperator(TmzFilterDialogOperator AOperator);
bool mzIsInListOperator(TmzFilterDialogOperator AOperator);
bool mzIsLikeOperator(TmzFilterDialogOperator AOperator);
