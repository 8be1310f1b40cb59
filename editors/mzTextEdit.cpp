#include "editors/mzTextEdit.h"

// --- Properties ------------------------------------------------------------------------------------

TmzEditSupportedOperations TmzTextEditProperties::SupportedOperations() const {
  TmzEditSupportedOperations result = TmzCustomEditProperties::SupportedOperations();
  for (TmzEditSupportedOperation operation : {esoSupportsAutoHeight, esoSupportsEditing, esoSupportsFiltering,
                                              esoSupportsHorzAlignment, esoSupportsIncSearch, esoSupportsSorting})
    result.Include(operation);
  return result;
}

std::u16string TmzTextEditProperties::DisplayTextOfValue(const TVariant& AValue, bool) const {
  if (AValue.IsNull() || AValue.IsEmpty()) return {};
  return AValue.AsWideString();
}

void TmzTextEditProperties::MakeDisplayValue(const TVariant& AEditValue, TVariant& ADisplayValue,
                                             bool AEditing) const {
  ADisplayValue = TVariant(DisplayTextOfValue(AEditValue, AEditing));
}

TmzCustomEdit* TmzTextEditProperties::CreateEdit(TComponent* AOwner, bool AInplace) const {
  auto* edit = TComponent::Create<TmzTextEdit>(AOwner, AInplace);
  if (AInplace) edit->SetVisible(false);
  return edit;
}

// --- Editor ----------------------------------------------------------------------------------------

std::unique_ptr<TmzCustomEditProperties> TmzTextEdit::CreateProperties() {
  return MakeObject<TmzTextEditProperties>(this);
}

TEdit* TmzTextEdit::CreateInnerEdit() {
  auto* edit = TComponent::Create<TEdit>(this);
  edit->SetBorderStyle(bsNone);
  return edit;
}

bool TmzTextEdit::IsPropertiesAccepted(const TmzCustomEditProperties& AProperties) const {
  return dynamic_cast<const TmzTextEditProperties*>(&AProperties) != nullptr;
}

std::u16string TmzTextEdit::DisplayTextOf() const { return InnerEdit()->Text(); }

void TmzTextEdit::SelectAllText() { InnerEdit()->SelectAll(); }

void TmzTextEdit::SynchronizeDisplayValue() {
  const TmzTextEditProperties& properties = ActiveProperties();
  TVariant value = EditValue();
  const bool focused = HasFocus();
  std::u16string text;
  if (properties.IsEditValueValid(value, focused) || focused)
    text = properties.DisplayTextOfValue(value, focused);
  else if (!value.IsNull() && value.CanCastTo(varOleStr))
    text = value.AsWideString();
  SetDisplayValue(TVariant(text));
}

void TmzTextEdit::SetDisplayValue(const TVariant& ADisplayValue) {
  // SetText keeps the inner edit's modified flag.
  InnerEdit()->SetText(ADisplayValue.IsNull() || ADisplayValue.IsEmpty() ? std::u16string()
                                                                         : ADisplayValue.AsWideString());
}

void TmzTextEdit::TakeDisplayValue(const TVariant& ADisplayValue) {
  InternalSetEditValue(TVariant(ADisplayValue.IsNull() ? std::u16string() : ADisplayValue.AsWideString()));
}

void TmzTextEdit::SendChar(char16_t AKey) {
  KeyPress(AKey);
  if (AKey >= 32) InnerEdit()->SetSelText(std::u16string(1, AKey));
}
