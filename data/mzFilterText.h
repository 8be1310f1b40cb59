#pragma once
// User-visible texts of the filter criteria (operator captions, junction words, value list
// entries) and the small text rules shared by captions, expressions and like matching.
// Every text is registered in the pack's resource-text table under its name, so a translation
// can replace it there.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class TmzFilterTextId {
  OperatorEqual,
  OperatorNotEqual,
  OperatorLess,
  OperatorLessEqual,
  OperatorGreater,
  OperatorGreaterEqual,
  OperatorLike,
  OperatorNotLike,
  OperatorBetween,
  OperatorNotBetween,
  OperatorInList,
  OperatorNotInList,
  OperatorYesterday,
  OperatorToday,
  OperatorTomorrow,
  OperatorLast7Days,
  OperatorLastWeek,
  OperatorLast14Days,
  OperatorLastTwoWeeks,
  OperatorLast30Days,
  OperatorLastMonth,
  OperatorLastYear,
  OperatorInPast,
  OperatorThisWeek,
  OperatorThisMonth,
  OperatorThisYear,
  OperatorNext7Days,
  OperatorNextWeek,
  OperatorNext14Days,
  OperatorNextTwoWeeks,
  OperatorNext30Days,
  OperatorNextMonth,
  OperatorNextYear,
  OperatorInFuture,
  OperatorNull,
  OperatorNotNull,
  OperatorBeginsWith,
  OperatorEndsWith,
  OperatorContains,
  OperatorNotBeginsWith,
  OperatorNotEndsWith,
  OperatorNotContains,
  BoolAnd,
  BoolOr,
  BoolNot,
  BetweenAnd,
  Blank,
  ValueAll,
  ValueCustom,
  ValueBlanks,
  ValueNonBlanks,
  Count
};

// The current text (a translation when the resource table has one, else the default).
std::string mzFilterText(TmzFilterTextId AId);
// The resource name the text is registered under ("mzSFilterOperatorEqual", ...).
const char* mzFilterTextName(TmzFilterTextId AId);
// The built-in default text.
const char* mzFilterTextDefault(TmzFilterTextId AId);

// Where a like pattern has its wildcards, after runs of the wildcard were collapsed.
enum class TmzLikeShape { Plain, BeginsWith, EndsWith, Contains };

// Collapses every run of two or more AWildcard characters into one.
std::string mzCollapseWildcards(std::string_view AText, char AWildcard);
// The shape of a pattern for captions: fewer than two characters after collapsing is Plain.
TmzLikeShape mzLikeShape(std::string_view APattern, char APercent);
// Collapses wildcard runs and, when at least two characters remain, drops one leading and one
// trailing wildcard: the value as the user thinks of it.
std::string mzStripLikeWildcards(std::string_view APattern, char APercent);

// Splits a display value at semicolons into trimmed pieces.
std::vector<std::string> mzSplitDisplayValues(std::string_view AText);
// Blanks and control characters removed from both ends.
std::string mzTrim(std::string_view AText);
// AText in single quotes with embedded single quotes doubled.
std::string mzQuotedString(std::string_view AText);

// Like matching: APercent matches any run of characters, AUnderscore exactly one character (one
// UTF-8 code point), anything else itself byte by byte; there is no escape. A percent that is not
// the last pattern character needs at least one value character left where it starts, so a run
// of two or more percents at the end matches one character or more (a% matches a, a%% does not).
// The pattern is analysed once; matching runs in time proportional to the product of the lengths
// at worst and uses plain prefix, suffix or substring tests for the common shapes.
class TmzLikePattern {
public:
  TmzLikePattern() = default;
  TmzLikePattern(std::string_view APattern, char APercent, char AUnderscore);
  // Inline for the plain shapes: filtering calls this once per record.
  bool Matches(std::string_view AValue) const {
    switch (FKind) {
      case TKind::Equal:
        return AValue.size() == FText.size() && SameBytes(AValue.data(), FText.size());
      case TKind::Prefix:
        return AValue.size() >= FText.size() && SameBytes(AValue.data(), FText.size());
      case TKind::Suffix:
        return AValue.size() >= FText.size() &&
               SameBytes(AValue.data() + AValue.size() - FText.size(), FText.size());
      default:
        return MatchesOther(AValue);
    }
  }
  // The literal a value must begin with when the pattern is that literal and one final percent
  // (a plain "begins with"); false for every other shape.
  bool IsPrefixTest(std::string_view& AText) const {
    if (FKind != TKind::Prefix) return false;
    AText = FText;
    return true;
  }

private:
  enum class TKind { Equal, Prefix, Suffix, Contains, General };
  bool SameBytes(const char* AData, std::size_t ACount) const {
    for (std::size_t i = 0; i < ACount; ++i)
      if (AData[i] != FText[i]) return false;
    return true;
  }
  bool MatchesOther(std::string_view AValue) const;
  TKind FKind = TKind::Equal;
  std::string FText;  // the literal part, or the whole (rewritten) pattern for General
  char FPercent = '%';
  char FUnderscore = '_';
  bool FHasPercent = true;
};

bool mzLikeMatch(std::string_view AValue, std::string_view APattern, char APercent, char AUnderscore);
