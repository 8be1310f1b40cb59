#pragma once
// Properties of the masked edit, the grid's default editor for string and number fields. Without a
// mask it is the text editor: it shows and edits the value as plain text. The further text-like
// kinds (button, popup, combo box, date, time, currency...) build on these.
#include <memory>
#include <string>

#include "editors/mzTextEdit.h"

// What the text-like editors support besides hot tracking of buttons.
inline constexpr TmzEditSupportedOperations mzTextEditSupportedOperations{
    esoSupportsAutoHeight,    esoSupportsEditing,   esoSupportsFiltering,
    esoSupportsHorzAlignment, esoSupportsIncSearch, esoSupportsSorting};

class TmzCustomMaskEditProperties : public TmzTextEditProperties {
public:
  using TmzTextEditProperties::TmzTextEditProperties;

  // The input mask; empty by default (plain text). Kept and copied; the editor does not apply it
  // yet, and the display text of a value does not depend on it.
  const std::string& EditMask() const { return FEditMask; }
  void SetEditMask(const std::string& AValue);
  bool IsMasked() const { return !FEditMask.empty(); }

  void Assign(const TPersistent& ASource) override;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }

private:
  std::string FEditMask;
};

class TmzMaskEditProperties : public TmzCustomMaskEditProperties {
public:
  using TmzCustomMaskEditProperties::TmzCustomMaskEditProperties;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};

// The masked editor control: the text editor (the mask is not applied to typing).
class TmzCustomMaskEdit : public TmzCustomTextEdit {
public:
  using TmzCustomTextEdit::TmzCustomTextEdit;
};

// Text-like kinds whose display text follows a pattern of their own (date, currency); what the
// pattern means, and the text without one, is the kind's.
class TmzFormattedEditProperties : public TmzMaskEditProperties {
public:
  using TmzMaskEditProperties::TmzMaskEditProperties;

  // Empty by default.
  const std::string& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const std::string& AValue);

  void Assign(const TPersistent& ASource) override;

private:
  std::string FDisplayFormat;
};
