#pragma once
// Properties of the masked edit, the grid's default editor for string and number fields. Without a
// mask it shows and edits the value as plain text. The further text-like kinds (button, popup,
// combo box, time, currency...) build on these.
#include <memory>
#include <string>

#include "editors/mzEditProperties.h"

// What the text-like editors support besides hot tracking of buttons.
inline constexpr TmzEditSupportedOperations mzTextEditSupportedOperations{
    esoSupportsAutoHeight, esoSupportsEditing, esoSupportsFiltering, esoSupportsHorzAlignment, esoSupportsIncSearch,
    esoSupportsSorting};

class TmzMaskEditProperties : public TmzCustomEditProperties {
public:
  using TmzCustomEditProperties::TmzCustomEditProperties;

  // The input mask; empty by default (plain text). The editor applies it while editing; the
  // display text of a value does not depend on it.
  const std::string& EditMask() const { return FEditMask; }
  void SetEditMask(const std::string& AValue);
  bool IsMasked() const { return !FEditMask.empty(); }

  // The value as text; Null and Empty give an empty text.
  std::u16string DisplayTextOfValue(const TVariant& AValue, bool AEditing) const override;
  // mzTextEditSupportedOperations, plus hot tracking when the editor has buttons.
  TmzEditSupportedOperations SupportedOperations() const override;
  bool CanValidate() const override { return true; }
  bool ComparesEditValues() const override { return true; }
  bool ReportsChangeOnly() const override { return true; }

  void Assign(const TPersistent& ASource) override;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }

private:
  std::string FEditMask;
};

// The text of a value as text editors show it: VarToStr in UTF-16 (Null and Empty: empty).
std::u16string EditValueAsText(const TVariant& AValue);
