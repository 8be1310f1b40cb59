/*
 * Produces the display text of currency and time values and states which operations the kinds
 * without text support. Both text kinds route MakeDisplayValue through DisplayTextOfValue, so a
 * change to the formatting reaches painted cells and the editor alike. A value that does not fit
 * its kind falls back to its plain text instead of failing.
 */
#include "editors/mzOtherEditProperties.h"

#include "platform/base/DateUtils.h"
#include "platform/base/FormatSettings.h"
#include "platform/db/NumberFormat.h"

// --- Currency -------------------------------------------------------------------------------------

std::u16string TmzCurrencyEditProperties::DisplayTextOfValue(const TVariant& AValue, bool) const {
  // Null and Empty are not numeric either, so they leave here and never show as an amount of zero.
  if (!AValue.IsNumeric()) return EditValueAsText(AValue);
  const std::string& format = DisplayFormat();
  // With the default pattern 1234.5 shows two decimals and grouped thousands, as in 1,234.50.
  return Utf8ToUtf16(FormatFloat(format.empty() ? "#,##0.00" : format, AValue.AsDouble()));
}

// --- Time -----------------------------------------------------------------------------------------

std::u16string TmzTimeEditProperties::DisplayTextOfValue(const TVariant& AValue, bool) const {
  if (AValue.IsNull() || AValue.IsEmpty()) return {};
  try {
    // The format is read on each call, so a changed setting applies from the next text on.
    return Utf8ToUtf16(FormatDateTime(FormatSettings().LongTimeFormat, AValue.AsDate()));
  } catch (const Exception&) {
    // AsDate throws for a value it cannot convert; catching it here keeps one odd value from
    // breaking the display.
    return EditValueAsText(AValue);
  }
}

// --- Kinds without text ---------------------------------------------------------------------------

TmzEditSupportedOperations TmzImageProperties::SupportedOperations() const {
  // The set is added to the inherited one, so what the base class supports is kept.
  return TmzCustomEditProperties::SupportedOperations() +
         TmzEditSupportedOperations{esoSupportsAutoHeight, esoSupportsEditing};
}

TmzEditSupportedOperations TmzBlobEditProperties::SupportedOperations() const {
  return TmzCustomEditProperties::SupportedOperations() + TmzEditSupportedOperations{esoSupportsEditing};
}

TmzEditSupportedOperations TmzRadioGroupProperties::SupportedOperations() const {
  return TmzCustomEditProperties::SupportedOperations() +
         TmzEditSupportedOperations{esoSupportsEditing, esoSupportsFiltering, esoSupportsSorting};
}

TmzEditSupportedOperations TmzRichEditProperties::SupportedOperations() const {
  return TmzCustomEditProperties::SupportedOperations() +
         TmzEditSupportedOperations{esoSupportsAutoHeight, esoSupportsEditing};
}

// The editor shows the same text as a painted value.
void TmzCurrencyEditProperties::MakeDisplayValue(const TVariant& AEditValue, TVariant& ADisplayValue,
                                                 bool AEditing) const {
  ADisplayValue = TVariant(DisplayTextOfValue(AEditValue, AEditing));
}

// The editor shows the same text as a painted value.
void TmzTimeEditProperties::MakeDisplayValue(const TVariant& AEditValue, TVariant& ADisplayValue,
                                             bool AEditing) const {
  ADisplayValue = TVariant(DisplayTextOfValue(AEditValue, AEditing));
}
