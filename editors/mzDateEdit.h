#pragma once
// Properties of the date edit, the grid's default editor for date, date-time and time-stamp values.
#include <memory>

#include "editors/mzMaskEdit.h"

// DisplayFormat is a FormatDateTime pattern; without one the text is the format settings'
// ShortDateFormat, followed by a space and the LongTimeFormat when the value has a time part.
class TmzDateEditProperties : public TmzFormattedEditProperties {
public:
  using TmzFormattedEditProperties::TmzFormattedEditProperties;

  // Null and Empty give an empty text; a value that is not a date shows as plain text.
  std::u16string DisplayTextOfValue(const TVariant& AValue, bool AEditing) const override;
  void MakeDisplayValue(const TVariant& AEditValue, TVariant& ADisplayValue, bool AEditing) const override;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};
