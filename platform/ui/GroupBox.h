#pragma once
// A group box: a framed container with a caption in its top edge. Children are placed relative to
// the box's top-left corner; aligned children keep clear of the frame and the caption.
#include <string>

#include "platform/ui/Control.h"

class TGroupBox : public TWinControl {
public:
  explicit TGroupBox(TComponent* AOwner);

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& AValue);

protected:
  void AlignControls(TRect& ARect) override;
  void FontChanged() override;

private:
  std::string FCaption;
};
