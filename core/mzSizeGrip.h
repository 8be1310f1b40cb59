#pragma once
// The square between a control's two scroll bars: filled with its colour (button face).
#include <string>

#include "platform/ui/CustomControl.h"

class TmzSizeGrip : public TCustomControl {
public:
  explicit TmzSizeGrip(TComponent* AOwner);

protected:
  void Paint() override;
};
