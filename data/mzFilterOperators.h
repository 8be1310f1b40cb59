/*
 * Declares an abstract operator base and a class for each operator code, with
 * mzCreateFilterOperator as the way from code to object. Matches and SymbolText are mandatory, and
 * the other virtual methods have neutral defaults that a class overrides where its condition needs
 * more than field, symbol and value. WritesOwnExpression announces that OwnExpression supplies the
 * complete condition, while TakesValueList and TestsForNull describe the value an operator
 * expects. The many date classes are generated by macros and differ in their caption and in how
 * they arrive at a range.
 */
#pragma once
// The operators of filter criteria. A criterion owns one operator, chosen by its code and by
// whether its value is null; the operator tests a record value against the criterion's value,
// names itself in captions and expressions and turns values into expression text. Date
// operators keep a range computed at the criteria's last change (UpdateRange), not per record.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Variant.h"

// Forward declarations are enough because the classes are used here through pointers alone, which
// spares users of this header the criteria header.
class TmzFilterCriteria;
class TmzFilterCriteriaItem;

// The byte stored in a criterion and in criteria streams.
enum TmzFilterOperatorCode : std::uint8_t {
  // Values run from 0 in the order written. Because they are stored, inserting or reordering
  // entries would change the meaning of saved criteria; new codes belong at the end.
  focEqual,
  focNotEqual,
  focLess,
  focLessEqual,
  focGreater,
  focGreaterEqual,
  focLike,
  focNotLike,
  focBetween,
  focNotBetween,
  focInList,
  focNotInList,
  // The codes from here (12) to focInFuture (33) create the date operators.
  focYesterday,
  focToday,
  focTomorrow,
  focLast7Days,
  focLastWeek,
  focLast14Days,
  focLastTwoWeeks,
  focLast30Days,
  focLastMonth,
  focLastYear,
  focInPast,
  focThisWeek,
  focThisMonth,
  focThisYear,
  focNext7Days,
  focNextWeek,
  focNext14Days,
  focNextTwoWeeks,
  focNext30Days,
  focNextMonth,
  focNextYear,
  focInFuture,
  focNull,
  focNotNull
};
// Must stay one more than the last code (focNotNull is 35), since the validity check accepts only
// smaller numbers.
inline constexpr int mzFilterOperatorCodeCount = 36;

// Whether the 7/14/30-day ranges include today (process-wide; true unless changed).
bool mzIncludeTodayInRelativeDays();
// Affects every criteria in the process, but each date operator notices it at its next
// UpdateRange.
void mzSetIncludeTodayInRelativeDays(bool AValue);

class TmzFilterOperator {
public:
  // ACriterion owns the operator.
  explicit TmzFilterOperator(TmzFilterCriteriaItem* ACriterion) : FCriterion(ACriterion) {}
  // Virtual because operators are held and destroyed through pointers to this base class.
  virtual ~TmzFilterOperator() = default;
  // Not copyable: a copy would point back to a criterion that does not own it.
  TmzFilterOperator(const TmzFilterOperator&) = delete;
  TmzFilterOperator& operator=(const TmzFilterOperator&) = delete;

  // This default returns just the value text, without field or symbol. Classes that write complete
  // conditions override it.
  virtual std::string OwnExpression(const TVariant& AValue);
  virtual std::string ValueToExpression(const TVariant& AValue);
  virtual void AdjustDisplayValue(std::string& AText);
  // Does nothing for operators without a date range, so it can be called on any operator.
  virtual void UpdateRange() {}
  // Returns true after writing the text of a pair or list to AText. On false AText is left
  // untouched and the value is formatted as a scalar.
  virtual bool FormatCompoundValue(const TVariant& AValue, std::string& AText);
  // ARecordValue and ACriterionValue are prepared (TmzFilterCriteria::PrepareValue).
  virtual bool Matches(const TVariant& ARecordValue, const TVariant& ACriterionValue) = 0;
  // An operator without a caption of its own shows its symbol.
  virtual std::string OperatorCaption() { return SymbolText(); }
  virtual std::string SymbolText() = 0;
  virtual bool TakesValueList() const { return false; }
  virtual bool WritesOwnExpression() const { return false; }
  virtual bool TestsForNull() const { return false; }

  TmzFilterCriteriaItem* Criterion() const { return FCriterion; }
  // The criteria of the criterion (null while the criterion is detached).
  TmzFilterCriteria* Criteria() const;

protected:
  // The subject's field name, for own expressions.
  std::string FieldName() const;

private:
  // A back pointer to the owner, which this class never deletes.
  TmzFilterCriteriaItem* FCriterion;
};

// Also the base of the unequal and null tests, which reuse its symbol or its array handling.
class TmzFilterEqualOperator : public TmzFilterOperator {
public:
  using TmzFilterOperator::TmzFilterOperator;
  bool Matches(const TVariant& R, const TVariant& C) override;
  std::string OperatorCaption() override;
  std::string SymbolText() override { return "="; }
  bool WritesOwnExpression() const override;
  std::string OwnExpression(const TVariant& AValue) override;
};

// WritesOwnExpression is inherited, so this operator too writes its own text just for array
// values.
class TmzFilterNotEqualOperator : public TmzFilterEqualOperator {
public:
  using TmzFilterEqualOperator::TmzFilterEqualOperator;
  bool Matches(const TVariant& R, const TVariant& C) override;
  std::string OperatorCaption() override;
  std::string SymbolText() override { return "<>"; }
  std::string OwnExpression(const TVariant& AValue) override;
};

// The ordering operators override no expression methods: field, symbol and value are enough for
// them.
class TmzFilterLessOperator : public TmzFilterOperator {
public:
  using TmzFilterOperator::TmzFilterOperator;
  bool Matches(const TVariant& R, const TVariant& C) override;
  std::string OperatorCaption() override;
  std::string SymbolText() override { return "<"; }
};

class TmzFilterLessEqualOperator : public TmzFilterOperator {
public:
  using TmzFilterOperator::TmzFilterOperator;
  bool Matches(const TVariant& R, const TVariant& C) override;
  std::string OperatorCaption() override;
  std::string SymbolText() override { return "<="; }
};

class TmzFilterGreaterOperator : public TmzFilterOperator {
public:
  using TmzFilterOperator::TmzFilterOperator;
  bool Matches(const TVariant& R, const TVariant& C) override;
  std::string OperatorCaption() override;
  std::string SymbolText() override { return ">"; }
};

class TmzFilterGreaterEqualOperator : public TmzFilterOperator {
public:
  using TmzFilterOperator::TmzFilterOperator;
  bool Matches(const TVariant& R, const TVariant& C) override;
  std::string OperatorCaption() override;
  std::string SymbolText() override { return ">="; }
};

class TmzFilterLikeOperator : public TmzFilterOperator {
public:
  using TmzFilterOperator::TmzFilterOperator;
  bool Matches(const TVariant& R, const TVariant& C) override;
  // "like", "begins with", "ends with" or "contains", by the wildcards of the value.
  std::string OperatorCaption() override;
  std::string SymbolText() override { return "LIKE"; }
  void AdjustDisplayValue(std::string& AText) override;
};

// Inherits the display adjustment, so both forms strip wildcards under the same condition.
class TmzFilterNotLikeOperator : public TmzFilterLikeOperator {
public:
  using TmzFilterLikeOperator::TmzFilterLikeOperator;
  bool Matches(const TVariant& R, const TVariant& C) override;
  std::string OperatorCaption() override;
  std::string SymbolText() override { return "NOT LIKE"; }
  // True only when the criteria translates LIKE; the NOT is then put in front of the whole
  // comparison.
  bool WritesOwnExpression() const override;
  std::string OwnExpression(const TVariant& AValue) override;
};

// The value is a list whose first two elements are the lower and upper bound.
class TmzFilterBetweenOperator : public TmzFilterOperator {
public:
  using TmzFilterOperator::TmzFilterOperator;
  bool Matches(const TVariant& R, const TVariant& C) override;
  std::string OperatorCaption() override;
  std::string SymbolText() override { return "BETWEEN"; }
  bool TakesValueList() const override { return true; }
  // Decides between the BETWEEN symbol with "a AND b" and two separate comparisons, by the
  // criteria's setting.
  bool WritesOwnExpression() const override;
  std::string OwnExpression(const TVariant& AValue) override;
  void AdjustDisplayValue(std::string& AText) override;
  bool FormatCompoundValue(const TVariant& AValue, std::string& AText) override;
};

// Value list, display text and pair formatting are inherited, so a pair looks the same in both
// forms.
class TmzFilterNotBetweenOperator : public TmzFilterBetweenOperator {
public:
  using TmzFilterBetweenOperator::TmzFilterBetweenOperator;
  bool Matches(const TVariant& R, const TVariant& C) override;
  std::string OperatorCaption() override;
  std::string SymbolText() override { return "NOT BETWEEN"; }
  std::string OwnExpression(const TVariant& AValue) override;
};

class TmzFilterInListOperator : public TmzFilterOperator {
public:
  using TmzFilterOperator::TmzFilterOperator;
  bool Matches(const TVariant& R, const TVariant& C) override;
  std::string OperatorCaption() override;
  std::string SymbolText() override { return "IN"; }
  bool TakesValueList() const override { return true; }
  bool WritesOwnExpression() const override;
  std::string OwnExpression(const TVariant& AValue) override;
  void AdjustDisplayValue(std::string& AText) override;
  bool FormatCompoundValue(const TVariant& AValue, std::string& AText) override;
};

// Shares list formatting and the translation setting with the positive form. Only the test, the
// names and the NOT around the expression differ.
class TmzFilterNotInListOperator : public TmzFilterInListOperator {
public:
  using TmzFilterInListOperator::TmzFilterInListOperator;
  bool Matches(const TVariant& R, const TVariant& C) override;
  std::string OperatorCaption() override;
  std::string SymbolText() override { return "NOT IN"; }
  std::string OwnExpression(const TVariant& AValue) override;
};

// Keeps the inherited "=" as its symbol. The record value is tested through the criterion's
// IsValueNull, and the criterion value is ignored.
class TmzFilterNullOperator : public TmzFilterEqualOperator {
public:
  using TmzFilterEqualOperator::TmzFilterEqualOperator;
  bool Matches(const TVariant& R, const TVariant& C) override;
  std::string OperatorCaption() override;
  bool TestsForNull() const override { return true; }
  // Overrides the array rule of the equality operator: a null test never writes its own text,
  // whatever the value is.
  bool WritesOwnExpression() const override { return false; }
  void AdjustDisplayValue(std::string& AText) override;
};

// Being derived from the null test, it also reports TestsForNull and hides its value text in the
// same way.
class TmzFilterNotNullOperator : public TmzFilterNullOperator {
public:
  using TmzFilterNullOperator::TmzFilterNullOperator;
  bool Matches(const TVariant& R, const TVariant& C) override;
  std::string OperatorCaption() override;
  std::string SymbolText() override { return "<>"; }
};

// Dates: a record value passes when it lies in [RangeStart, RangeEnd); 0 is no bound. The
// symbol is the caption; the display value is always empty.
class TmzFilterDateOperator : public TmzFilterOperator {
public:
  using TmzFilterOperator::TmzFilterOperator;
  bool Matches(const TVariant& R, const TVariant& C) override;
  // OperatorCaption in the root class calls SymbolText, and this calls OperatorCaption. A concrete
  // date class must therefore override the caption, or the two would call each other without end.
  std::string SymbolText() override { return OperatorCaption(); }
  // A range has no single symbol and value to fall back on, so the condition is written as
  // comparisons with its bounds.
  bool WritesOwnExpression() const override { return true; }
  std::string OwnExpression(const TVariant& AValue) override;
  void AdjustDisplayValue(std::string& AText) override { AText.clear(); }

  TDateTime RangeStart() const { return FRangeStart; }
  TDateTime RangeEnd() const { return FRangeEnd; }

protected:
  // Sets both bounds together, so no bound from an earlier range survives.
  void SetRange(TDateTime AStart, TDateTime AEnd) {
    FRangeStart = AStart;
    FRangeEnd = AEnd;
  }
  // Today (00:00) and the start of the current week under the locale's first day of the week.
  static TDateTime TodayDate();
  static TDateTime WeekStart(TDateTime AToday);

private:
  // Both bounds are open until the first UpdateRange.
  TDateTime FRangeStart = 0;
  TDateTime FRangeEnd = 0;
};

// Derived classes supply just the number of days; the range ends with today or yesterday.
class TmzFilterLastNDaysOperator : public TmzFilterDateOperator {
public:
  using TmzFilterDateOperator::TmzFilterDateOperator;
  virtual int DaysInRange() const = 0;
  void UpdateRange() override;
};

// The counterpart that begins with today or tomorrow.
class TmzFilterNextNDaysOperator : public TmzFilterDateOperator {
public:
  using TmzFilterDateOperator::TmzFilterDateOperator;
  virtual int DaysInRange() const = 0;
  void UpdateRange() override;
};

// For operators with their own range rule: the caption and UpdateRange are declared here and
// defined in the source file.
#define MZ_DATE_OPERATOR(AName, ABase)      \
  class AName : public ABase {              \
  public:                                   \
    using ABase::ABase;                     \
    std::string OperatorCaption() override; \
    void UpdateRange() override;            \
  };
// For rolling ranges: the day count is fixed here and UpdateRange comes from the base class, so
// only the caption remains to be defined.
#define MZ_DAYS_OPERATOR(AName, ABase, ADays)          \
  class AName : public ABase {                         \
  public:                                              \
    using ABase::ABase;                                \
    std::string OperatorCaption() override;            \
    int DaysInRange() const override { return ADays; } \
  };

// Similar names follow different rules: the 7-day and 14-day classes count days from today, while
// the week classes snap to the first day of the week.
MZ_DATE_OPERATOR(TmzFilterYesterdayOperator, TmzFilterDateOperator)
MZ_DATE_OPERATOR(TmzFilterTodayOperator, TmzFilterDateOperator)
MZ_DATE_OPERATOR(TmzFilterTomorrowOperator, TmzFilterDateOperator)
MZ_DAYS_OPERATOR(TmzFilterLast7DaysOperator, TmzFilterLastNDaysOperator, 7)
MZ_DATE_OPERATOR(TmzFilterLastWeekOperator, TmzFilterDateOperator)
MZ_DAYS_OPERATOR(TmzFilterLast14DaysOperator, TmzFilterLastNDaysOperator, 14)
MZ_DATE_OPERATOR(TmzFilterLastTwoWeeksOperator, TmzFilterDateOperator)
MZ_DAYS_OPERATOR(TmzFilterLast30DaysOperator, TmzFilterLastNDaysOperator, 30)
MZ_DATE_OPERATOR(TmzFilterLastMonthOperator, TmzFilterDateOperator)
MZ_DATE_OPERATOR(TmzFilterLastYearOperator, TmzFilterDateOperator)
MZ_DATE_OPERATOR(TmzFilterInPastOperator, TmzFilterDateOperator)
MZ_DATE_OPERATOR(TmzFilterThisWeekOperator, TmzFilterDateOperator)
MZ_DATE_OPERATOR(TmzFilterThisMonthOperator, TmzFilterDateOperator)
MZ_DATE_OPERATOR(TmzFilterThisYearOperator, TmzFilterDateOperator)
MZ_DAYS_OPERATOR(TmzFilterNext7DaysOperator, TmzFilterNextNDaysOperator, 7)
MZ_DATE_OPERATOR(TmzFilterNextWeekOperator, TmzFilterDateOperator)
MZ_DAYS_OPERATOR(TmzFilterNext14DaysOperator, TmzFilterNextNDaysOperator, 14)
MZ_DATE_OPERATOR(TmzFilterNextTwoWeeksOperator, TmzFilterDateOperator)
MZ_DAYS_OPERATOR(TmzFilterNext30DaysOperator, TmzFilterNextNDaysOperator, 30)
MZ_DATE_OPERATOR(TmzFilterNextMonthOperator, TmzFilterDateOperator)
MZ_DATE_OPERATOR(TmzFilterNextYearOperator, TmzFilterDateOperator)
MZ_DATE_OPERATOR(TmzFilterInFutureOperator, TmzFilterDateOperator)

#undef MZ_DATE_OPERATOR
#undef MZ_DAYS_OPERATOR

// The operator of the code table for ACode (the null forms are chosen by the criterion, not
// here). Raises EInvalidOperation for a code outside the table.
std::unique_ptr<TmzFilterOperator> mzCreateFilterOperator(TmzFilterOperatorCode ACode,
                                                          TmzFilterCriteriaItem* ACriterion);
// Takes an int so that a raw number can be checked before the cast. Cast first, -1 would already
// have become 255.
bool mzIsValidFilterOperatorCode(int ACode);
