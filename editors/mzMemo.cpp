#include "editors/mzMemo.h"

#include <algorithm>

#include "editors/mzEditViewData.h"
#include "editors/mzEditViewInfo.h"
#include "platform/ui/Keys.h"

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

// The editor shows the same text as a painted value.
void TmzMemoProperties::MakeDisplayValue(const TVariant& AEditValue, TVariant& ADisplayValue,
                                         bool AEditing) const {
  ADisplayValue = TVariant(DisplayTextOfValue(AEditValue, AEditing));
}

std::unique_ptr<TmzCustomEditViewData> TmzMemoProperties::CreateViewData(TmzCustomEditStyle* AStyle,
                                                                         bool AIsInplace, bool APreviewMode) {
  return TmzCustomEditProperties::CreateViewData(AStyle, AIsInplace, APreviewMode);
}

std::unique_ptr<TmzCustomEditViewInfo> TmzMemoProperties::CreateViewInfo() const {
  return TmzCustomEditProperties::CreateViewInfo();
}

TmzCustomEdit* TmzMemoProperties::CreateEdit(TComponent* AOwner, bool AInplace) const {
  auto* edit = TComponent::Create<TmzMemo>(AOwner, AInplace);
  if (AInplace) edit->SetVisible(false);
  return edit;
}

// --- Editor ----------------------------------------------------------------------------------------

std::unique_ptr<TmzCustomEditProperties> TmzMemo::CreateProperties() {
  return MakeObject<TmzMemoProperties>(this);
}

TEdit* TmzMemo::CreateInnerEdit() {
  auto* edit = TComponent::Create<TEdit>(this, true);
  edit->SetBorderStyle(bsNone);
  return edit;
}

bool TmzMemo::IsPropertiesAccepted(const TmzCustomEditProperties& AProperties) const {
  return dynamic_cast<const TmzMemoProperties*>(&AProperties) != nullptr;
}

bool TmzMemo::CharNeedsEditing(char16_t AKey) const {
  return AKey == u'\r' || TmzCustomTextEdit::CharNeedsEditing(AKey);
}

bool TmzMemo::KeyNeedsEditing(std::uint16_t AKey, TShiftState AShift) const {
  return (AKey == VK_RETURN && !AShift.Contains(ssCtrl)) || TmzCustomTextEdit::KeyNeedsEditing(AKey, AShift);
}

bool TmzMemo::CaretMovesWithin(std::uint16_t AKey) const {
  if (AKey != VK_UP && AKey != VK_DOWN) return TmzCustomTextEdit::CaretMovesWithin(AKey);
  const std::u16string text = Edit().Text();
  const int size = int(text.size());
  if (AKey == VK_UP) {
    const auto start = text.begin() + std::clamp(Edit().SelStart(), 0, size);
    return std::find(text.begin(), start, u'\n') != start;
  }
  const auto end = text.begin() + std::clamp(Edit().SelStart() + Edit().SelLength(), 0, size);
  return std::find(end, text.end(), u'\n') != text.end();
}
