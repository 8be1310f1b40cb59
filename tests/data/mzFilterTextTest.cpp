/*
 * Tests LIKE matching, the sorting of patterns into simple shapes, and the helpers for splitting,
 * quoting and looking up texts. The matcher is compared with fixed answers, then with a slow
 * recursive statement of the same rules over every short input, and finally run on a long value
 * that punishes backtracking. Shape tests cover the patterns that reduce to a plain begins, ends
 * or contains check.
 */
#include "data/mzFilterText.h"

#include <gtest/gtest.h>

#include "platform/base/ResourceText.h"

namespace {

struct TLikeCase {
  const char* Value;
  const char* Pattern;
  bool Expected;
};

// A '%' at the end of the pattern takes any rest, even none. Anywhere else it must leave at least
// one character for what follows, so "%%" rejects "" but accepts "x", while "a%%b" still accepts
// "ab".
TEST(mzFilterText, LikeMatchingWithDefaultWildcards) {
  const TLikeCase cases[] = {
      {"ABC", "A%", true},      {"abc", "A%", false}, {"", "%", true},          {"a", "a%%", false},
      {"ab", "a%%", true},      {"abc", "_b%", true}, {"b", "_b%", false},      {"abc", "abc", true},
      {"abcd", "abc", false},   {"", "", true},       {"a", "", false},         {"", "%%", false},
      {"x", "%%", true},        {"xyz", "%y%", true}, {"y", "%y%", true},       {"", "%y", false},
      {"ay", "%y", true},       {"ya", "%y", false},  {"abcabd", "%ab_", true}, {"abcab", "%ab_", false},
      {"aXbXc", "a%b%c", true}, {"a%c", "a%c", true}, {"ac", "a%c", true},      {"a", "_", true},
      {"", "_", false},         {"ab", "_", false},   {"axxxb", "a%%b", true},  {"ab", "a%%b", true},
  };
  for (const TLikeCase& c : cases)
    EXPECT_EQ(mzLikeMatch(c.Value, c.Pattern, '%', '_'), c.Expected)
        << "'" << c.Value << "' like '" << c.Pattern << "'";
}

// The matching rules written down literally (exponential, fine for short strings).
bool ReferenceLike(std::string_view v, std::string_view p) {
  if (p.empty()) return v.empty();
  // Takes one byte, which equals one character only for ASCII. Multibyte text therefore has a test
  // of its own.
  if (p[0] == '_') return !v.empty() && ReferenceLike(v.substr(1), p.substr(1));
  if (p[0] == '%') {
    if (p.size() == 1) return true;
    // The loop stops before the end of v, so the rest of the pattern is not tried on an empty
    // remainder. This decides only cases where that rest is all '%', such as "%%" against "".
    for (std::size_t i = 0; i < v.size(); ++i)
      if (ReferenceLike(v.substr(i), p.substr(1))) return true;
    return false;
  }
  return !v.empty() && v[0] == p[0] && ReferenceLike(v.substr(1), p.substr(1));
}

void AllStrings(const std::string& AAlphabet, std::size_t AMaxLength, std::vector<std::string>& AOut) {
  AOut = {""};
  // AOut grows while it is read, so the loop uses an index and checks the size each time. Strings
  // come out by length: "ab" with a limit of 2 gives "", "a", "b", "aa", "ab", "ba", "bb".
  for (std::size_t i = 0; i < AOut.size(); ++i)
    if (AOut[i].size() < AMaxLength)
      for (char c : AAlphabet) AOut.push_back(AOut[i] + c);
}

TEST(mzFilterText, LikeAgreesWithTheLiteralRulesOnAllShortInputs) {
  std::vector<std::string> patterns, values;
  AllStrings("ab%_", 5, patterns);
  AllStrings("ab", 4, values);
  // 1365 patterns meet 31 values, so the assertion stops at the first mismatch instead of printing
  // thousands.
  for (const std::string& p : patterns)
    for (const std::string& v : values)
      ASSERT_EQ(mzLikeMatch(v, p, '%', '_'), ReferenceLike(v, p)) << "'" << v << "' like '" << p << "'";
}

// The bytes C3 A9 form one character, so a single '_' takes both and "__" fails. The first literal
// is split because "bc" would otherwise be read as more digits of the hex escape.
TEST(mzFilterText, LikeUnderscoreTakesOneUtf8CharacterAndCustomWildcards) {
  EXPECT_TRUE(
      mzLikeMatch("\xC3\xA9"
                  "bc",
                  "_b%", '%', '_'));
  EXPECT_TRUE(mzLikeMatch("x\xC3\xA9", "%_", '%', '_'));
  EXPECT_FALSE(mzLikeMatch("\xC3\xA9", "__", '%', '_'));
  // Custom wildcards: the default characters are then plain characters.
  EXPECT_TRUE(mzLikeMatch("a%b", "a%*", '*', '?'));
  EXPECT_FALSE(mzLikeMatch("axb", "a%*", '*', '?'));
  EXPECT_TRUE(mzLikeMatch("a_c", "?_?", '*', '?'));
  // With both wildcards the same character, it only ever matches one character.
  EXPECT_TRUE(mzLikeMatch("ab", "a%", '%', '%'));
  EXPECT_FALSE(mzLikeMatch("abc", "a%", '%', '%'));
}

TEST(mzFilterText, LikeStaysFastOnPathologicalPatterns) {
  // The value has no "b", so a matcher that retried every split between the '%' signs would need a
  // number of steps that explodes with the length. No time limit is set; such a matcher would show
  // up as a test that hardly ends.
  const std::string value(20000, 'a');
  const std::string pattern = "%a%a%a%a%a%a%a%a%a%a%a%b";
  EXPECT_FALSE(mzLikeMatch(value, pattern, '%', '_'));
  EXPECT_TRUE(mzLikeMatch(value + "b", pattern, '%', '_'));
}

// Runs of '%' at either end count as one and are stripped, so "%%abc%%%" is Contains with "abc".
// An inner '%' keeps the pattern Plain and unchanged, and a pattern of wildcards alone shrinks to
// a single "%".
TEST(mzFilterText, LikeShapesAndStrippedValues) {
  struct TCase {
    const char* Pattern;
    TmzLikeShape Shape;
    const char* Stripped;
  } cases[] = {
      {"abc%", TmzLikeShape::BeginsWith, "abc"},
      {"%abc", TmzLikeShape::EndsWith, "abc"},
      {"%abc%", TmzLikeShape::Contains, "abc"},
      {"a%c", TmzLikeShape::Plain, "a%c"},
      {"%%abc%%%", TmzLikeShape::Contains, "abc"},
      {"%", TmzLikeShape::Plain, "%"},
      {"%%", TmzLikeShape::Plain, "%"},
      {"a%", TmzLikeShape::BeginsWith, "a"},
      {"%%%%", TmzLikeShape::Plain, "%"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mzLikeShape(c.Pattern, '%'), c.Shape) << c.Pattern;
    EXPECT_EQ(mzStripLikeWildcards(c.Pattern, '%'), c.Stripped) << c.Pattern;
  }
}

TEST(mzFilterText, SplitQuoteAndTexts) {
  // Parts are trimmed. An empty part between separators is kept, but a separator at the end adds
  // none, and empty input gives no parts at all.
  EXPECT_EQ(mzSplitDisplayValues(" 1 ; 5"), (std::vector<std::string>{"1", "5"}));
  EXPECT_EQ(mzSplitDisplayValues("a;;b;"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(mzSplitDisplayValues("").empty());
  EXPECT_EQ(mzQuotedString("O'Neil"), "'O''Neil'");
  EXPECT_EQ(mzFilterText(TmzFilterTextId::OperatorLessEqual), "is less than or equal to");
  EXPECT_EQ(mzFilterText(TmzFilterTextId::ValueCustom), "(Custom...)");
  // The replacement is found by name and outlives this call, so it is reset below to give later
  // tests the built-in text again.
  SetResourceText(mzFilterTextName(TmzFilterTextId::ValueNonBlanks), "(Non-empty)");
  EXPECT_EQ(mzFilterText(TmzFilterTextId::ValueNonBlanks), "(Non-empty)");
  ResetResourceText(mzFilterTextName(TmzFilterTextId::ValueNonBlanks));
  EXPECT_EQ(mzFilterText(TmzFilterTextId::ValueNonBlanks), "(NonBlanks)");
}

}  // namespace
