/*
 * Parses filter texts and evaluates them against one fixed record. Parsing collects the field
 * names a text uses, and evaluation asks a callback for each value by its index in that list, so
 * the expression needs no dataset. Two switches alter text comparison: one ignores case, the other
 * turns off prefix matching by a trailing asterisk. Texts that cannot be parsed must raise
 * EDatabaseError before anything is evaluated.
 */
#include "platform/db/FilterExpression.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/base/DateUtils.h"
#include "platform/base/FormatSettings.h"
#include "platform/db/DBTypes.h"

namespace {

// One record: NAME 'O''Neil', AGE 42, BORN 1980-03-04, NOTE null, MALE true, CITY 'Umeå'.
bool Eval(const std::string& AText, bool ACaseInsensitive = false, bool ANoPartial = false) {
  // FIRST NAME contains a blank, so a filter has to put it in brackets or double quotes.
  static const std::map<std::string, TVariant> record = {{"NAME", TVariant("O'Neil")},
                                                         {"AGE", TVariant(42)},
                                                         {"BORN", TVariant::FromDate(EncodeDate(1980, 3, 4))},
                                                         {"NOTE", TVariant::Null()},
                                                         {"MALE", TVariant(true)},
                                                         {"CITY", TVariant("Umeå")},
                                                         {"FIRST NAME", TVariant("Al")}};
  auto expr = TFilterExpression::Parse(AText);
  // The map's at() throws for a name the record lacks, so a misspelt field fails the test instead
  // of reading as null.
  return expr->Evaluate([&](int i) { return record.at(expr->FieldNames()[static_cast<std::size_t>(i)]); },
                        ACaseInsensitive, ANoPartial);
}

TEST(FilterExpressionTest, EvaluatesComparisonsAndJunctions) {
  // Fixes the date order: '3/4/1980' must read as March 4, whatever the machine's locale.
  TFormatSettingsGuard format(TFormatSettings::Invariant());
  struct TCase {
    const char* Text;
    bool Expected;
  };
  // A doubled quote inside a literal stands for one quote, so 'O''Neil' is O'Neil. Comparing with
  // NULL by = or <> acts as a null test here, unlike SQL, where the result would be unknown.
  const TCase cases[] = {
      {"NAME = 'O''Neil'", true},
      {"(NAME = 'o''neil')", false},
      {"AGE > 40 AND AGE <= 42", true},
      {"AGE >= 43 OR NAME <> 'x'", true},
      {"NOT (AGE = 42)", false},
      {"AGE = '42'", true},           // text converted to the number
      {"BORN < '1980-03-05'", true},  // ISO date text
      {"BORN = '3/4/1980'", true},    // the short date format
      {"BORN BETWEEN '1/1/1980' AND '12/31/1980'", true},
      {"AGE NOT BETWEEN 1 AND 50", false},
      {"AGE IN (1, 42, 7)", true},
      {"AGE NOT IN (1, 2)", true},
      {"NOTE = NULL", true},
      {"NOTE <> NULL", false},
      {"NOTE IS NULL AND AGE IS NOT NULL", true},
      {"NOTE = 'x'", false},  // null compares false
      {"NOTE <> 'x'", true},
      {"NAME LIKE 'O%l'", true},
      {"NAME LIKE 'O_Neil'", true},
      {"CITY LIKE 'Ume_'", true},  // one character of two bytes
      {"NAME NOT LIKE '%z%'", true},
      {"NAME = 'O''N*'", true},  // trailing * matches a prefix
      {"MALE", true},
      {"MALE = FALSE", false},
      {"[FIRST NAME] = 'Al'", true},
      {"\"FIRST NAME\" = 'Al'", true},
      {"(AGE > 1) AND ((NAME = 'x') OR (CITY = 'Umeå'))", true},
  };
  for (const TCase& c : cases) EXPECT_EQ(Eval(c.Text), c.Expected) << c.Text;
}

// Ignoring case must also fold letters outside ASCII, here Å and å. With partial matching off, the
// asterisk is an ordinary character, so "O'N*" no longer equals "O'Neil".
TEST(FilterExpressionTest, OptionsChangeTextComparisons) {
  EXPECT_TRUE(Eval("NAME = 'o''neil'", true));
  EXPECT_TRUE(Eval("CITY LIKE 'UMEÅ'", true));
  EXPECT_FALSE(Eval("NAME = 'O''N*'", false, true));
}

TEST(FilterExpressionTest, SyntaxErrorsRaiseWithThePosition) {
  const char* bad[] = {"",         "NAME =",  "NAME = 'open", "(AGE > 1",
                       "AGE > 1)", "AGE ! 1", "NAME NOT 'x'", "AGE BETWEEN 1 OR 2",
                       "AGE IN 1", "AND",     "NAME = 'a' ;"};
  for (const char* text : bad) EXPECT_THROW(TFilterExpression::Parse(text), EDatabaseError) << text;
  try {
    // Positions count from 1: in "AGE > > 1" the second > is the seventh character.
    TFilterExpression::Parse("AGE > > 1");
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("position 7"), std::string::npos) << e.Message();
  }
}

}  // namespace
