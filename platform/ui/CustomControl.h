#pragma once
// A control that draws itself: whenever part of its window needs drawing, Paint runs with Canvas
// attached to the window (Invalidate asks for that). The canvas's tools (pen, brush, font) keep
// their settings from one paint to the next.
#include <memory>

#include "platform/ui/Control.h"

class TCanvas;

class TCustomControl : public TWinControl {
public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;

  // Owned by the control; attached to the window only while Paint runs.
  TCanvas& Canvas() const { return *FCanvas; }

  TNotifyEvent OnPaint;

protected:
  // Raises OnPaint.
  virtual void Paint();

private:
  std::unique_ptr<TCanvas> FCanvas;
};
