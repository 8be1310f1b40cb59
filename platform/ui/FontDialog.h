#pragma once
// The platform's font dialog: starts with Font and, when confirmed, holds the font chosen (name,
// height and style; the colour stays as given, the toolkit's dialog does not choose one).
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Font.h"

class TFontDialog : public TCommonDialog {
public:
  using TCommonDialog::TCommonDialog;

  // Owned by the dialog.
  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& AValue) { FFont.Assign(AValue); }

protected:
  bool RunDialog() override;

private:
  TFont FFont;
};
