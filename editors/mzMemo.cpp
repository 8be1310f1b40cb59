/*
 * Turns a memo value into text with uniform line breaks and hands the editor that same text.
 */
#include "editors/mzMemo.h"

#include "editors/mzMaskEdit.h"

std::u16string TmzMemoProperties::DisplayTextOfValue(const TVariant& AValue, bool) const {
  const std::u16string text = EditValueAsText(AValue);
  std::u16string result;
  // Replacing breaks can only shorten the text, so one reservation is enough.
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r') {
      result += text[i];
      continue;
    }
    result += u'\n';
    // Skips the second half of a pair: "a\r\nb\rc" becomes "a\nb\nc", while "\r\r\n" still yields
    // two breaks.
    if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
  }
  return result;
}

TmzEditSupportedOperations TmzMemoProperties::SupportedOperations() const {
  return TmzCustomEditProperties::SupportedOperations() + mzTextEditSupportedOperations;
}

// The editor shows the same text as a painted value.
void TmzMemoProperties::MakeDisplayValue(const TVariant& AEditValue, TVariant& ADisplayValue,
                                         bool AEditing) const {
  ADisplayValue = TVariant(DisplayTextOfValue(AEditValue, AEditing));
}
