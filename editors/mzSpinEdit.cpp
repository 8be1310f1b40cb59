#include "editors/mzSpinEdit.h"

#include "editors/mzMaskEdit.h"

std::u16string TmzSpinEditProperties::DisplayTextOfValue(const TVariant& AValue, bool) const {
  return EditValueAsText(AValue);
}
