#pragma once
// The text editor: a single-line inner edit whose text is the display text of the value.
//
// Only what the edit framework needs to be driven end to end is here: the display text of a value,
// validation through the framework, the text round trip and typing as a change of the user. Letter
// case, echo (password) mode, maximum length, lookup items, numeric limits and formats, undo and the
// spin editor are not built yet.
#include <memory>
#include <string>

#include "editors/mzEdit.h"

class TmzTextEditProperties : public TmzCustomEditProperties {
public:
  using TmzCustomEditProperties::TmzCustomEditProperties;

  bool CanValidate() const override { return true; }
  bool ComparesEditValues() const override { return true; }
  bool ReportsChangeOnly() const override { return true; }
  bool CanRestoreEditValue() const override { return true; }
  TmzEditSupportedOperations SupportedOperations() const override;
  // The value as text; Null (and Empty) as empty text.
  std::u16string DisplayTextOfValue(const TVariant& AValue, bool AEditing) const override;
  void MakeDisplayValue(const TVariant& AEditValue, TVariant& ADisplayValue, bool AEditing) const override;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
  TmzCustomEdit* CreateEdit(TComponent* AOwner, bool AInplace) const override;
};

class TmzTextEdit : public TmzCustomEdit {
public:
  using TmzCustomEdit::TmzCustomEdit;

  TmzTextEditProperties& Properties() const {
    return static_cast<TmzTextEditProperties&>(TmzCustomEdit::Properties());
  }
  TmzTextEditProperties& ActiveProperties() const {
    return static_cast<TmzTextEditProperties&>(TmzCustomEdit::ActiveProperties());
  }
  // The inner edit's text.
  std::u16string DisplayTextOf() const override;
  std::u16string Text() const { return DisplayTextOf(); }
  void SelectAllText() override;
  // The inner edit (a component the editor owns).
  TEdit& Edit() const { return *InnerEdit(); }

protected:
  std::unique_ptr<TmzCustomEditProperties> CreateProperties() override;
  TEdit* CreateInnerEdit() override;
  bool IsPropertiesAccepted(const TmzCustomEditProperties& AProperties) const override;
  void SynchronizeDisplayValue() override;
  void SetDisplayValue(const TVariant& ADisplayValue) override;
  void TakeDisplayValue(const TVariant& ADisplayValue) override;
  bool CharNeedsEditing(char16_t AKey) const override { return AKey >= 32 || AKey == 8; }
  void SendChar(char16_t AKey) override;
};
