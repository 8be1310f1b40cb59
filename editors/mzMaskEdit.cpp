#include "editors/mzMaskEdit.h"

#include "platform/base/FormatSettings.h"
#include "platform/base/UpdateLock.h"

std::u16string EditValueAsText(const TVariant& AValue) { return Utf8ToUtf16(VarToStr(AValue)); }

void TmzMaskEditProperties::SetEditMask(const std::string& AValue) {
  if (FEditMask == AValue) return;
  FEditMask = AValue;
  Changed();
}

void TmzMaskEditProperties::Assign(const TPersistent& ASource) {
  UpdateLocked(*this, [&] {
    TmzTextEditProperties::Assign(ASource);
    if (const auto* source = dynamic_cast<const TmzMaskEditProperties*>(&ASource)) SetEditMask(source->FEditMask);
  });
}

void TmzFormattedEditProperties::SetDisplayFormat(const std::string& AValue) {
  if (FDisplayFormat == AValue) return;
  FDisplayFormat = AValue;
  Changed();
}

void TmzFormattedEditProperties::Assign(const TPersistent& ASource) {
  UpdateLocked(*this, [&] {
    TmzMaskEditProperties::Assign(ASource);
    if (const auto* source = dynamic_cast<const TmzFormattedEditProperties*>(&ASource))
      SetDisplayFormat(source->FDisplayFormat);
  });
}
