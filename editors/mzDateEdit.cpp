/*
 * Turns a date edit's value into the text that painting and the editor share: MakeDisplayValue
 * hands its work to DisplayTextOfValue, which picks the format and leaves the value itself
 * untouched.
 */
#include "editors/mzDateEdit.h"

#include "platform/base/DateUtils.h"
#include "platform/base/FormatSettings.h"

std::u16string TmzDateEditProperties::DisplayTextOfValue(const TVariant& AValue, bool) const {
  if (AValue.IsNull() || AValue.IsEmpty()) return {};
  TDateTime date = 0;
  try {
    date = AValue.AsDate();
  } catch (const Exception&) {
    return EditValueAsText(AValue);
  }
  if (!DisplayFormat().empty()) return Utf8ToUtf16(FormatDateTime(DisplayFormat(), date));
  const TFormatSettings& settings = FormatSettings();
  std::string text = FormatDateTime(settings.ShortDateFormat, date);
  // A value at exactly midnight has a zero time part, so it shows as the date alone.
  if (TimeOf(date) != 0) text += ' ' + FormatDateTime(settings.LongTimeFormat, date);
  return Utf8ToUtf16(text);
}

// The editor shows the same text as a painted value.
void TmzDateEditProperties::MakeDisplayValue(const TVariant& AEditValue, TVariant& ADisplayValue,
                                             bool AEditing) const {
  ADisplayValue = TVariant(DisplayTextOfValue(AEditValue, AEditing));
}
