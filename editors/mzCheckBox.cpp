#include "editors/mzCheckBox.h"

std::u16string TmzCheckBoxProperties::DisplayTextOfValue(const TVariant& AValue, bool) const {
  if (AValue.VarType() != varBoolean) return {};
  return AValue.AsBoolean() ? u"True" : u"False";
}
