/*
 * Keeps the filter texts in one table indexed by TmzFilterTextId and holds the wildcard rules for
 * like patterns. Lookups by id go through Entry, which registers the table before it hands out the
 * first text. The caption helpers collapse wildcard runs, then reduce a pattern to its shape or
 * bare value. TmzLikePattern sorts a pattern once, at construction, into a cheap literal test or
 * the general form, and GlobMatch serves the general form alone.
 */
#include "data/mzFilterText.h"

#include <array>
#include <cstddef>

#include "platform/base/ResourceText.h"

namespace {

// Entries must stand in the order of the enum, because Entry indexes by the enumerator's number:
// BoolAnd is 42 and finds AND at position 42. A surplus entry does not compile, but a forgotten
// one does, shifting the texts behind it by one.
constexpr std::array<TResourceString, static_cast<std::size_t>(TmzFilterTextId::Count)> GTexts = {{
    {"mzSFilterOperatorEqual", "equals"},
    {"mzSFilterOperatorNotEqual", "does not equal"},
    {"mzSFilterOperatorLess", "is less than"},
    {"mzSFilterOperatorLessEqual", "is less than or equal to"},
    {"mzSFilterOperatorGreater", "is greater than"},
    {"mzSFilterOperatorGreaterEqual", "is greater than or equal to"},
    {"mzSFilterOperatorLike", "like"},
    {"mzSFilterOperatorNotLike", "not like"},
    {"mzSFilterOperatorBetween", "between"},
    {"mzSFilterOperatorNotBetween", "not between"},
    {"mzSFilterOperatorInList", "in"},
    {"mzSFilterOperatorNotInList", "not in"},
    {"mzSFilterOperatorYesterday", "is yesterday"},
    {"mzSFilterOperatorToday", "is today"},
    {"mzSFilterOperatorTomorrow", "is tomorrow"},
    {"mzSFilterOperatorLast7Days", "is last 7 days"},
    {"mzSFilterOperatorLastWeek", "is last week"},
    {"mzSFilterOperatorLast14Days", "is last 14 days"},
    {"mzSFilterOperatorLastTwoWeeks", "is last two weeks"},
    {"mzSFilterOperatorLast30Days", "is last 30 days"},
    {"mzSFilterOperatorLastMonth", "is last month"},
    {"mzSFilterOperatorLastYear", "is last year"},
    {"mzSFilterOperatorInPast", "is past"},
    {"mzSFilterOperatorThisWeek", "is this week"},
    {"mzSFilterOperatorThisMonth", "is this month"},
    {"mzSFilterOperatorThisYear", "is this year"},
    {"mzSFilterOperatorNext7Days", "is next 7 days"},
    {"mzSFilterOperatorNextWeek", "is next week"},
    {"mzSFilterOperatorNext14Days", "is next 14 days"},
    {"mzSFilterOperatorNextTwoWeeks", "is next two weeks"},
    {"mzSFilterOperatorNext30Days", "is next 30 days"},
    {"mzSFilterOperatorNextMonth", "is next month"},
    {"mzSFilterOperatorNextYear", "is next year"},
    {"mzSFilterOperatorInFuture", "is future"},
    {"mzSFilterOperatorNull", "is blank"},
    {"mzSFilterOperatorNotNull", "is not blank"},
    {"mzSFilterOperatorBeginsWith", "begins with"},
    {"mzSFilterOperatorEndsWith", "ends with"},
    {"mzSFilterOperatorContains", "contains"},
    {"mzSFilterOperatorNotBeginsWith", "does not begin with"},
    {"mzSFilterOperatorNotEndsWith", "does not end with"},
    {"mzSFilterOperatorNotContains", "does not contain"},
    // Junction words of caption texts; they read like the expression's keywords.
    {"mzSFilterAndCaption", "AND"},
    {"mzSFilterOrCaption", "OR"},
    {"mzSFilterNotCaption", "NOT"},
    {"mzSFilterBetweenAndCaption", "and"},
    {"mzSFilterBlankCaption", "blank"},
    {"mzSFilterValueAll", "(All)"},
    {"mzSFilterValueCustom", "(Custom...)"},
    {"mzSFilterValueBlanks", "(Blanks)"},
    {"mzSFilterValueNonBlanks", "(NonBlanks)"},
}};

const TResourceString& Entry(TmzFilterTextId AId) {
  // The initializer runs once, on the first call, and C++ makes concurrent first callers wait for
  // it. AId must be below Count, as the index is not checked.
  static const bool registered = [] {
    for (const TResourceString& text : GTexts) RegisterResourceTexts({text});
    return true;
  }();
  (void)registered;
  return GTexts[static_cast<std::size_t>(AId)];
}

// Length of the UTF-8 sequence starting at AIndex; malformed bytes count as one character.
std::size_t CharLength(std::string_view AText, std::size_t AIndex) {
  const auto b = static_cast<unsigned char>(AText[AIndex]);
  // A byte below 0xC0 counts as 1, while 0xE2, for instance, announces 3. The loop below stops
  // early at the end of the text or at a byte that is no continuation, so E2 41 gives 1. The
  // result is never 0, so callers always advance.
  std::size_t n = b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
  std::size_t i = 1;
  while (i < n && AIndex + i < AText.size() && (static_cast<unsigned char>(AText[AIndex + i]) & 0xC0) == 0x80) ++i;
  return i;
}

// Wildcard matching where the percent matches zero or more characters: the greedy walk that
// only ever returns to the most recent percent, which is enough for this pattern language.
bool GlobMatch(std::string_view AValue, std::string_view APattern, bool AHasPercent, char APercent,
               char AUnderscore) {
  std::size_t v = 0, p = 0;
  std::size_t starP = std::string_view::npos, starV = 0;
  while (v < AValue.size()) {
    if (p < APattern.size() && APattern[p] == AUnderscore) {
      v += CharLength(AValue, v);
      ++p;
    } else if (AHasPercent && p < APattern.size() && APattern[p] == APercent) {
      // Let the percent match nothing at first and remember where to resume; a later percent
      // replaces this one.
      starP = p++;
      starV = v;
    } else if (p < APattern.size() && APattern[p] == AValue[v]) {
      ++v;
      ++p;
    } else if (starP != std::string_view::npos) {
      // Dead end: the last percent takes one more character and matching restarts behind it. With
      // value abcb and pattern %b, the b at 1 matches too early, so starV moves on to 2 and then
      // 3, where the final b fits.
      starV += CharLength(AValue, starV);
      v = starV;
      p = starP + 1;
    } else {
      return false;
    }
  }
  while (AHasPercent && p < APattern.size() && APattern[p] == APercent) ++p;
  // The value is used up; a literal or underscore left in the pattern means it was too short.
  return p == APattern.size();
}

}  // namespace

std::string mzFilterText(TmzFilterTextId AId) { return GetResourceText(Entry(AId)); }
const char* mzFilterTextName(TmzFilterTextId AId) { return Entry(AId).Id; }
const char* mzFilterTextDefault(TmzFilterTextId AId) { return Entry(AId).Default; }

std::string mzCollapseWildcards(std::string_view AText, char AWildcard) {
  std::string result;
  result.reserve(AText.size());
  for (std::size_t i = 0; i < AText.size(); ++i) {
    if (AText[i] == AWildcard && i > 0 && AText[i - 1] == AWildcard) continue;
    result += AText[i];
  }
  return result;
}

TmzLikeShape mzLikeShape(std::string_view APattern, char APercent) {
  const std::string s = mzCollapseWildcards(APattern, APercent);
  // A lone wildcard, or a run such as %% that collapses to one, has no literal to begin or end
  // with.
  if (s.size() < 2) return TmzLikeShape::Plain;
  const bool leading = s.front() == APercent, trailing = s.back() == APercent;
  // Both ends are tested first, since %a% would pass either single test too. Wildcards inside are
  // not looked at: a%b stays Plain.
  if (leading && trailing) return TmzLikeShape::Contains;
  if (trailing) return TmzLikeShape::BeginsWith;
  if (leading) return TmzLikeShape::EndsWith;
  return TmzLikeShape::Plain;
}

std::string mzStripLikeWildcards(std::string_view APattern, char APercent) {
  std::string s = mzCollapseWildcards(APattern, APercent);
  // The pattern %%ab% collapses to %ab% and becomes ab, while a lone % is kept as it is.
  if (s.size() >= 2) {
    if (s.front() == APercent) s.erase(0, 1);
    if (!s.empty() && s.back() == APercent) s.pop_back();
  }
  return s;
}

std::string mzTrim(std::string_view AText) {
  // The casts to unsigned matter where char is signed: bytes from 0x80 up, as in UTF-8 text, would
  // otherwise compare below a blank and be cut off.
  std::size_t b = 0, e = AText.size();
  while (b < e && static_cast<unsigned char>(AText[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(AText[e - 1]) <= ' ') --e;
  return std::string(AText.substr(b, e - b));
}

std::vector<std::string> mzSplitDisplayValues(std::string_view AText) {
  std::vector<std::string> pieces;
  std::size_t pos = 0;
  while (pos < AText.size()) {
    std::size_t end = AText.find(';', pos);
    if (end == std::string_view::npos) end = AText.size();
    pieces.push_back(mzTrim(AText.substr(pos, end - pos)));
    // Stepping past the semicolon means a final one adds no piece: "a; b;" gives a and b, whereas
    // "a;;b" keeps an empty piece in the middle. Empty text gives no pieces.
    pos = end + 1;
  }
  return pieces;
}

std::string mzQuotedString(std::string_view AText) {
  std::string result;
  result.reserve(AText.size() + 2);
  result += '\'';
  for (char c : AText) {
    if (c == '\'') result += '\'';
    result += c;
  }
  result += '\'';
  return result;
}

TmzLikePattern::TmzLikePattern(std::string_view APattern, char APercent, char AUnderscore)
    : FPercent(APercent), FUnderscore(AUnderscore), FHasPercent(APercent != AUnderscore) {
  // With both wildcards the same character, the underscore rule wins everywhere.
  const char percent = FHasPercent ? APercent : AUnderscore;
  std::size_t trailing = 0;
  while (FHasPercent && trailing < APattern.size() && APattern[APattern.size() - 1 - trailing] == percent)
    ++trailing;
  const std::string_view body = APattern.substr(0, APattern.size() - trailing);
  const std::string_view inner =
      FHasPercent && trailing <= 1 && !body.empty() && body.front() == percent ? body.substr(1) : body;
  const bool innerPlain = inner.find(AUnderscore) == std::string_view::npos &&
                          (!FHasPercent || inner.find(percent) == std::string_view::npos);
  // Without wildcards left inside, the outer percents decide the test: ab is Equal, ab% Prefix,
  // %ab Suffix and %ab% Contains, each with ab as text. A lone % becomes a Prefix with empty text
  // and so matches everything. Patterns such as a%b go on to the general form.
  if (innerPlain && trailing <= 1 && !(inner.empty() && body.size() != inner.size())) {
    const bool leading = body.size() != inner.size();
    FText = std::string(inner);
    FKind = leading ? (trailing ? TKind::Contains : TKind::Suffix) : (trailing ? TKind::Prefix : TKind::Equal);
    return;
  }
  FKind = TKind::General;
  FText = std::string(body);
  // The trailing percents were cut from body and are made good here: a_% stays a_%, and a%%
  // becomes a_%.
  if (trailing == 1) {
    FText += percent;
  } else if (trailing >= 2) {
    // A final run of percents has to cover at least one character.
    FText += AUnderscore;
    FText += percent;
  }
}

bool TmzLikePattern::MatchesOther(std::string_view AValue) const {
  if (FKind == TKind::Contains) return AValue.find(FText) != std::string_view::npos;
  return GlobMatch(AValue, FText, FHasPercent, FPercent, FUnderscore);
}

bool mzLikeMatch(std::string_view AValue, std::string_view APattern, char APercent, char AUnderscore) {
  // Analyses and copies the pattern on each call; to test many values, keep one TmzLikePattern.
  return TmzLikePattern(APattern, APercent, AUnderscore).Matches(AValue);
}
