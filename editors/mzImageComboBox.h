#pragma once
// Image combo box properties (placeholder until the image combo box is built).
#include <memory>

#include "editors/mzEditProperties.h"

class TmzImageComboBoxProperties : public TmzCustomEditProperties {
public:
  using TmzCustomEditProperties::TmzCustomEditProperties;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};
