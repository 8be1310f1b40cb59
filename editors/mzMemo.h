#pragma once
// The memo: multi-line text, the grid's default editor for memo fields. A painted value shows its
// line breaks (the value painter wraps and breaks lines; auto height measures them); the editor is
// the text editor with a multi-line inner edit, where Enter makes a new line and the caret moves
// between the lines with Up and Down (at the first or last line those go to the host, like the
// other navigation keys). A host closes the editor with Ctrl+Enter (WantsReturnKey).
//
// Line breaks typed are "\n"; a value's "\r\n" and "\r" are shown (and so taken back) as "\n".
#include <memory>

#include "editors/mzTextEdit.h"

class TmzMemoProperties : public TmzCustomTextEditProperties {
public:
  using TmzCustomTextEditProperties::TmzCustomTextEditProperties;

  // The text with every line break ("\r\n", "\r" or "\n") as "\n"; Null and Empty: empty.
  std::u16string DisplayTextOfValue(const TVariant& AValue, bool AEditing) const override;
  void MakeDisplayValue(const TVariant& AEditValue, TVariant& ADisplayValue, bool AEditing) const override;
  bool WantsReturnKey() const override { return true; }
  // Painted by the plain value painter, which keeps the line breaks.
  std::unique_ptr<TmzCustomEditViewData> CreateViewData(TmzCustomEditStyle* AStyle, bool AIsInplace,
                                                        bool APreviewMode = false) override;
  std::unique_ptr<TmzCustomEditViewInfo> CreateViewInfo() const override;
  TmzCustomEdit* CreateEdit(TComponent* AOwner, bool AInplace) const override;

  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};

class TmzMemo : public TmzCustomTextEdit {
public:
  using TmzCustomTextEdit::TmzCustomTextEdit;

  TmzMemoProperties& Properties() const { return static_cast<TmzMemoProperties&>(TmzCustomEdit::Properties()); }
  TmzMemoProperties& ActiveProperties() const {
    return static_cast<TmzMemoProperties&>(TmzCustomEdit::ActiveProperties());
  }

protected:
  std::unique_ptr<TmzCustomEditProperties> CreateProperties() override;
  TEdit* CreateInnerEdit() override;
  bool IsPropertiesAccepted(const TmzCustomEditProperties& AProperties) const override;
  // Enter too: it makes a new line.
  bool CharNeedsEditing(char16_t AKey) const override;
  bool KeyNeedsEditing(std::uint16_t AKey, TShiftState AShift) const override;
  // Up and Down too, while there is a line above or below the caret.
  bool CaretMovesWithin(std::uint16_t AKey) const override;
};
