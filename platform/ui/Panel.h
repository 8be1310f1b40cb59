#pragma once
// A panel: a container control that fills itself with its colour, draws its bevels and, centred (or
// aligned as set), its caption. Children are laid out inside BorderWidth and the bevels.
#include <string>

#include "platform/ui/Control.h"

enum TPanelBevel { bvNone, bvLowered, bvRaised };

class TPanel : public TWinControl {
public:
  explicit TPanel(TComponent* AOwner);

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& AValue);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment AValue);
  // The outer and inner bevels (raised outer, no inner by default) and their width.
  TPanelBevel BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TPanelBevel AValue);
  TPanelBevel BevelInner() const { return FBevelInner; }
  void SetBevelInner(TPanelBevel AValue);
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int AValue);

protected:
  void AlignControls(TRect& ARect) override;

private:
  void Changed();
  int BevelExtent() const;

  std::string FCaption;
  TAlignment FAlignment = taCenter;
  TPanelBevel FBevelOuter = bvRaised;
  TPanelBevel FBevelInner = bvNone;
  int FBevelWidth = 1;
};
