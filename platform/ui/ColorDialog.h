#pragma once
// The platform's colour dialog: starts with Color and, when confirmed, holds the colour chosen.
#include "platform/ui/Color.h"
#include "platform/ui/CommonDialog.h"

class TColorDialog : public TCommonDialog {
public:
  using TCommonDialog::TCommonDialog;

  // clBlack at first. System colours are shown by their current RGB value; the choice is an RGB value.
  TColor Color() const { return FColor; }
  void SetColor(TColor AValue) { FColor = AValue; }

protected:
  bool RunDialog() override;

private:
  TColor FColor = clBlack;
};
