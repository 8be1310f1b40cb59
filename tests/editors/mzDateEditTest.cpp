/*
 * Builds date edit properties without an owner and checks the text they give for a variant, first
 * under pinned format settings, then with a display format of their own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "editors/mzDateEdit.h"
#include "platform/base/DateUtils.h"
#include "platform/base/FormatSettings.h"

TEST(DateEditProperties, ADateShowsInTheShortDateFormatWithItsTimeWhenItHasOne) {
  TFormatSettings settings = TFormatSettings::Invariant();
  settings.ShortDateFormat = "dd.MM.yyyy";
  settings.LongTimeFormat = "HH:mm:ss";
  // Named so that it lasts to the end of the test, since the expected texts depend on these
  // formats.
  const TFormatSettingsGuard pin(settings);
  const auto properties = MakeObject<TmzDateEditProperties>(nullptr);
  const std::vector<std::pair<TVariant, std::u16string>> cases = {
      {TVariant::FromDate(EncodeDate(1968, 3, 7)), u"07.03.1968"},
      {TVariant::FromDate(EncodeDateTime(2001, 12, 24, 18, 5, 9)), u"24.12.2001 18:05:09"},
      {TVariant(DateTimeToSQLTimeStamp(EncodeDate(1999, 1, 2))), u"02.01.1999"},
      {TVariant::Null(), u""},
      {TVariant("not a date"), u"not a date"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(properties->DisplayTextOfValue(value, false), text);

  // The own format replaces both settings: it has no time part, so 18:05 is not shown.
  properties->SetDisplayFormat("yyyy-MM-dd");
  EXPECT_EQ(properties->DisplayTextOfValue(TVariant::FromDate(EncodeDateTime(2001, 12, 24, 18, 5)), false),
            u"2001-12-24");
}
