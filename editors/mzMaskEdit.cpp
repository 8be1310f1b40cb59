/*
 * Keeps the input mask and the display pattern of text-like editors as plain strings. Each setter
 * reports a real change only, and each Assign lets its base class copy first, then takes over its
 * own string.
 */
#include "editors/mzMaskEdit.h"

#include "platform/base/FormatSettings.h"
#include "platform/base/UpdateLock.h"

void TmzCustomMaskEditProperties::SetEditMask(const std::string& AValue) {
  if (FEditMask == AValue) return;
  FEditMask = AValue;
  Changed();
}

void TmzCustomMaskEditProperties::Assign(const TPersistent& ASource) {
  UpdateLocked(*this, [&] {
    TmzTextEditProperties::Assign(ASource);
    // A source of another kind carries no mask, so the current one stays.
    if (const auto* source = dynamic_cast<const TmzCustomMaskEditProperties*>(&ASource))
      SetEditMask(source->FEditMask);
  });
}

void TmzFormattedEditProperties::SetDisplayFormat(const std::string& AValue) {
  if (FDisplayFormat == AValue) return;
  FDisplayFormat = AValue;
  Changed();
}

void TmzFormattedEditProperties::Assign(const TPersistent& ASource) {
  UpdateLocked(*this, [&] {
    TmzCustomMaskEditProperties::Assign(ASource);
    if (const auto* source = dynamic_cast<const TmzFormattedEditProperties*>(&ASource))
      SetDisplayFormat(source->FDisplayFormat);
  });
}
