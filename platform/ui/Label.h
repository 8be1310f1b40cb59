#pragma once
// A label: a caption drawn on the control's colour (the parent's by default) in its font. With
// AutoSize the label takes the size of its text (with WordWrap only the height follows, the width
// stays); with WordWrap the caption breaks at word boundaries within the width. "&" marks an
// accelerator letter unless ShowAccelChar is off.
#include <string>

#include "platform/ui/Control.h"

class TLabel : public TControl {
public:
  explicit TLabel(TComponent* AOwner);

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& AValue);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool AValue);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool AValue);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment AValue);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout AValue);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool AValue);
  // Whether the parent shows through instead of the label's colour.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool AValue);

protected:
  void Loaded() override;
  void ColorChanged() override;
  void FontChanged() override;

private:
  void UpdateText();
  void AdjustBounds();

  std::string FCaption;
  bool FAutoSize = true;
  bool FWordWrap = false;
  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  bool FShowAccelChar = true;
  bool FTransparent = false;
};
