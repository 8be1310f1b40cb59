#pragma once
// Spin editor properties (placeholder until the spin editor is built).
#include <memory>
#include <string>

#include "editors/mzEditProperties.h"

class TmzSpinEditProperties : public TmzCustomEditProperties {
public:
  using TmzCustomEditProperties::TmzCustomEditProperties;
  // The value as text; Null and Empty give an empty text.
  std::u16string DisplayTextOfValue(const TVariant& AValue, bool AEditing) const override;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};
