#pragma once
// Properties of the memo, the grid's default editor for memo fields: multi-line text, shown with its
// line breaks (the value painter wraps and breaks lines; auto height measures them).
#include <memory>

#include "editors/mzEditProperties.h"

class TmzMemoProperties : public TmzCustomEditProperties {
public:
  using TmzCustomEditProperties::TmzCustomEditProperties;

  // The text with every line break ("\r\n", "\r" or "\n") as "\n"; Null and Empty: empty.
  std::u16string DisplayTextOfValue(const TVariant& AValue, bool AEditing) const override;
  void MakeDisplayValue(const TVariant& AEditValue, TVariant& ADisplayValue, bool AEditing) const override;
  // The text editors' operations (auto height above all), plus hot tracking with buttons.
  TmzEditSupportedOperations SupportedOperations() const override;
  bool CanValidate() const override { return true; }
  bool ComparesEditValues() const override { return true; }
  bool ReportsChangeOnly() const override { return true; }

  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};
