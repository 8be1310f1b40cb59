#pragma once
// Properties of the editor kinds the cards do not use but stored settings may name: each can be
// created, copied, registered and held by a repository item. The text-like kinds show their value
// as text (currency as an amount, time as a time); the others show no text. Their own editors
// (calculator, most-recently-used list, picture, radio buttons, rich text) are not built. The button,
// popup and combo box kinds live in mzPopupEdit.h and mzComboBox.h.
#include <memory>

#include "editors/mzComboBox.h"

class TmzMRUEditProperties : public TmzComboBoxProperties {
public:
  using TmzComboBoxProperties::TmzComboBoxProperties;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};

class TmzCalcEditProperties : public TmzPopupEditProperties {
public:
  using TmzPopupEditProperties::TmzPopupEditProperties;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};

class TmzHyperLinkEditProperties : public TmzMaskEditProperties {
public:
  using TmzMaskEditProperties::TmzMaskEditProperties;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};

// DisplayFormat is a FormatFloat pattern; without one "#,##0.00".
class TmzCurrencyEditProperties : public TmzFormattedEditProperties {
public:
  using TmzFormattedEditProperties::TmzFormattedEditProperties;
  // A number as an amount; Null and Empty: empty; anything else as text.
  std::u16string DisplayTextOfValue(const TVariant& AValue, bool AEditing) const override;
  void MakeDisplayValue(const TVariant& AEditValue, TVariant& ADisplayValue, bool AEditing) const override;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};

class TmzTimeEditProperties : public TmzMaskEditProperties {
public:
  using TmzMaskEditProperties::TmzMaskEditProperties;
  // The time of the value in the format settings' LongTimeFormat; Null and Empty: empty; a value
  // that is not a date-time shows as text.
  std::u16string DisplayTextOfValue(const TVariant& AValue, bool AEditing) const override;
  void MakeDisplayValue(const TVariant& AEditValue, TVariant& ADisplayValue, bool AEditing) const override;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};

// The kinds below paint no text.

class TmzImageProperties : public TmzCustomEditProperties {
public:
  using TmzCustomEditProperties::TmzCustomEditProperties;
  // Auto height and editing, plus hot tracking with buttons.
  TmzEditSupportedOperations SupportedOperations() const override;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};

class TmzBlobEditProperties : public TmzCustomEditProperties {
public:
  using TmzCustomEditProperties::TmzCustomEditProperties;
  // Editing, plus hot tracking with buttons.
  TmzEditSupportedOperations SupportedOperations() const override;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};

class TmzRadioGroupProperties : public TmzCustomEditProperties {
public:
  using TmzCustomEditProperties::TmzCustomEditProperties;
  // Editing, filtering and sorting, plus hot tracking with buttons.
  TmzEditSupportedOperations SupportedOperations() const override;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};

class TmzRichEditProperties : public TmzCustomEditProperties {
public:
  using TmzCustomEditProperties::TmzCustomEditProperties;
  // Auto height and editing, plus hot tracking with buttons.
  TmzEditSupportedOperations SupportedOperations() const override;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};
