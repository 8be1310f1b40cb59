/*
 * Checks the operators of the filter dialog as plain data, with no window involved: the caption
 * shown for an operator, the criteria code it is written as, and the way back. The way out is many
 * to one, because blank shares its code with equal and not blank with not equal. The way back
 * therefore takes a null flag beside the code. Captions come from named resource texts that can be
 * replaced at run time.
 */
#include "filter/mzFilterDialogOperator.h"

#include <gtest/gtest.h>

#include "platform/base/ResourceText.h"

namespace {

TEST(TmzFilterDialogOperator, CaptionsAndCriteriaCodes) {
  struct Case {
    TmzFilterDialogOperator Operator;
    const char* Caption;
    int Code;  // -1: none
  };
  const Case cases[] = {
      {fdoNone, "", -1},
      {fdoEqual, "equals", focEqual},
      {fdoNotEqual, "does not equal", focNotEqual},
      {fdoLessEqual, "is less than or equal to", focLessEqual},
      {fdoGreaterEqual, "is greater than or equal to", focGreaterEqual},
      {fdoLike, "like", focLike},
      {fdoNotLike, "not like", focNotLike},
      {fdoBlanks, "is blank", focEqual},
      {fdoNonBlanks, "is not blank", focNotEqual},
      {fdoBetween, "between", focBetween},
      {fdoNotInList, "not in", focNotInList},
      {fdoYesterday, "is yesterday", focYesterday},
      {fdoLastTwoWeeks, "is last two weeks", focLastTwoWeeks},
      {fdoInPast, "is past", focInPast},
      {fdoThisWeek, "is this week", focThisWeek},
      {fdoInFuture, "is future", focInFuture},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Caption);
    EXPECT_EQ(mzFilterDialogOperatorCaption(c.Operator), c.Caption);
    const auto code = mzFilterDialogOperatorToCriteria(c.Operator);
    EXPECT_EQ(code ? int(*code) : -1, c.Code);
  }
}

TEST(TmzFilterDialogOperator, EveryOperatorSurvivesTheRoundTripThroughCriteria) {
  // Starts behind fdoNone, which has no criteria code: the line below dereferences the converted
  // code without testing it.
  for (int i = fdoEqual; i < mzFilterDialogOperatorCount; ++i) {
    const auto op = TmzFilterDialogOperator(i);
    const bool null = op == fdoBlanks || op == fdoNonBlanks;
    EXPECT_EQ(mzFilterDialogOperatorFromCriteria(*mzFilterDialogOperatorToCriteria(op), null), op) << i;
  }
  // Only equal and not equal have null forms; like with a Null value stays like.
  EXPECT_EQ(mzFilterDialogOperatorFromCriteria(focLike, true), fdoLike);
  EXPECT_EQ(mzFilterDialogOperatorFromCriteria(focGreater, true), fdoGreater);
  // A null comparison is written as equal or not equal with a Null value, so the null code itself
  // maps to no dialog operator.
  EXPECT_EQ(mzFilterDialogOperatorFromCriteria(focNull, false), fdoNone);
}

TEST(TmzFilterDialogOperator, CaptionsAreLocalizable) {
  mzFilterDialogOperatorCaption(fdoEqual);  // registers the texts
  SetResourceText("smzFilterOperatorEqual", "ist gleich");
  EXPECT_EQ(mzFilterDialogOperatorCaption(fdoEqual), "ist gleich");
  // The replaced text would outlive this test and reach the caption checks above, so it is put
  // back here.
  ResetResourceText("smzFilterOperatorEqual");
  EXPECT_EQ(mzFilterDialogOperatorCaption(fdoEqual), "equals");
}

TEST(TmzFilterDialogOperator, ValueCountKinds) {
  EXPECT_TRUE(mzFilterDialogOperatorHasValues(fdoEqual));
  EXPECT_TRUE(mzFilterDialogOperatorHasValues(fdoNotInList));
  // These operators say everything by themselves, so the dialog has no value to ask for.
  for (TmzFilterDialogOperator op : {fdoNone, fdoBlanks, fdoNonBlanks, fdoYesterday, fdoInFuture})
    EXPECT_FALSE(mzFilterDialogOperatorHasValues(op)) << op;
}

}  // namespace
