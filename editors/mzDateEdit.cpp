#include "editors/mzDateEdit.h"

#include "platform/base/DateUtils.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/UpdateLock.h"

void TmzDateEditProperties::SetDisplayFormat(const std::string& AValue) {
  if (FDisplayFormat == AValue) return;
  FDisplayFormat = AValue;
  Changed();
}

std::u16string TmzDateEditProperties::DisplayTextOfValue(const TVariant& AValue, bool) const {
  if (AValue.IsNull() || AValue.IsEmpty()) return {};
  TDateTime date = 0;
  try {
    date = AValue.AsDate();
  } catch (const Exception&) {
    return EditValueAsText(AValue);
  }
  if (!FDisplayFormat.empty()) return Utf8ToUtf16(FormatDateTime(FDisplayFormat, date));
  const TFormatSettings& settings = FormatSettings();
  std::string text = FormatDateTime(settings.ShortDateFormat, date);
  if (TimeOf(date) != 0) text += ' ' + FormatDateTime(settings.LongTimeFormat, date);
  return Utf8ToUtf16(text);
}

void TmzDateEditProperties::Assign(const TPersistent& ASource) {
  UpdateLocked(*this, [&] {
    TmzMaskEditProperties::Assign(ASource);
    if (const auto* source = dynamic_cast<const TmzDateEditProperties*>(&ASource))
      SetDisplayFormat(source->FDisplayFormat);
  });
}
