#pragma once
// A status bar: a strip (at the bottom by default) with one simple panel that shows SimpleText in a
// sunken frame, and a size grip at its right end. With AutoHint the application shows the hint of
// the control or menu item under the pointer in it.
#include <string>

#include "platform/ui/Control.h"

class TStatusBar : public TWinControl {
public:
  // Aligned to the bottom, 19 pixels high.
  explicit TStatusBar(TComponent* AOwner);

  bool SimplePanel() const { return FSimplePanel; }
  void SetSimplePanel(bool AValue);
  const std::string& SimpleText() const { return FSimpleText; }
  void SetSimpleText(const std::string& AValue);
  bool AutoHint() const { return FAutoHint; }
  void SetAutoHint(bool AValue) { FAutoHint = AValue; }
  bool SizeGrip() const { return FSizeGrip; }
  void SetSizeGrip(bool AValue);

  // The application's hint for this bar (with AutoHint): shown in the simple panel.
  void ShowAutoHint(const std::string& AHint);

protected:
  void BoundsChanged() override;
  void FontChanged() override;

private:
  void LayoutPanel();

  bool FSimplePanel = false;
  std::string FSimpleText;
  bool FAutoHint = false;
  bool FSizeGrip = true;
};
