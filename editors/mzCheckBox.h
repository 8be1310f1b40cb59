#pragma once
// Check box properties (placeholder until the check box is built).
#include <memory>
#include <string>

#include "editors/mzEditProperties.h"

class TmzCheckBoxProperties : public TmzCustomEditProperties {
public:
  using TmzCustomEditProperties::TmzCustomEditProperties;
  // "True" for a Boolean true, "False" for a Boolean false, empty (grayed) for anything else.
  std::u16string DisplayTextOfValue(const TVariant& AValue, bool AEditing) const override;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};
