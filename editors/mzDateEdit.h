#pragma once
// Properties of the date edit, the grid's default editor for date, date-time and time-stamp values.
#include <memory>
#include <string>

#include "editors/mzMaskEdit.h"

class TmzDateEditProperties : public TmzMaskEditProperties {
public:
  using TmzMaskEditProperties::TmzMaskEditProperties;

  // FormatDateTime pattern of the display text; empty (the default): the format settings'
  // ShortDateFormat, followed by a space and the LongTimeFormat when the value has a time part.
  const std::string& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const std::string& AValue);

  // Null and Empty give an empty text; a value that is not a date shows as plain text.
  std::u16string DisplayTextOfValue(const TVariant& AValue, bool AEditing) const override;

  void Assign(const TPersistent& ASource) override;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }

private:
  std::string FDisplayFormat;
};
