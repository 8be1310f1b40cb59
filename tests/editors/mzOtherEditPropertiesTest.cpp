/*
 * Checks the display texts of currency and time properties under fixed format settings, with Null
 * shown as empty by both.
 */
#include <gtest/gtest.h>

#include "editors/mzOtherEditProperties.h"
#include "platform/base/DateUtils.h"
#include "platform/base/FormatSettings.h"

TEST(OtherEditProperties, CurrencyShowsAnAmountAndTimeATime) {
  const TFormatSettingsGuard pin(TFormatSettings::Invariant());
  const auto currency = MakeObject<TmzCurrencyEditProperties>(nullptr);
  EXPECT_EQ(currency->DisplayTextOfValue(TVariant::FromCurrencyDouble(1234.5), false), u"1,234.50");
  EXPECT_EQ(currency->DisplayTextOfValue(TVariant(-3), false), u"-3.00");
  EXPECT_EQ(currency->DisplayTextOfValue(TVariant::Null(), false), u"");
  // A custom format replaces the default one: one decimal turns 2.25 into 2.3, and the quoted part
  // is copied literally.
  currency->SetDisplayFormat("0.0 'EUR'");
  EXPECT_EQ(currency->DisplayTextOfValue(TVariant(2.25), false), u"2.3 EUR");

  const auto time = MakeObject<TmzTimeEditProperties>(nullptr);
  // The value carries a date as well, but only its time part is shown.
  EXPECT_EQ(time->DisplayTextOfValue(TVariant::FromDate(EncodeDateTime(2001, 1, 1, 14, 30, 5)), false),
            u"2:30:05 PM");
  EXPECT_EQ(time->DisplayTextOfValue(TVariant::Null(), false), u"");
}
