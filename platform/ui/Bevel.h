#pragma once
// A bevel: a line or a frame in the classic 3D colours, drawn over its parent (it takes no input).
#include "platform/ui/Control.h"

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

class TBevel : public TControl {
public:
  explicit TBevel(TComponent* AOwner);

  TBevelShape Shape() const { return FShape; }
  void SetShape(TBevelShape AValue);
  TBevelStyle Style() const { return FStyle; }
  void SetStyle(TBevelStyle AValue);

private:
  TBevelShape FShape = bsBox;
  TBevelStyle FStyle = bsLowered;
};
