#pragma once
// Screen-level drawing services.
#include <memory>

#include "platform/ui/Color.h"

class TCanvas;

// The colour the screen shows for AColor (the screen has 24-bit colour, so the RGB value itself).
TColor GetNearestScreenColor(TColor AColor);

// A canvas for measuring text and transferring pixels outside any control. Drawing on it has no
// visible effect (there is no desktop to draw on); owned by the caller.
std::unique_ptr<TCanvas> CreateScreenCanvas();
