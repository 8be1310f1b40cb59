#include "platform/ui/Graphics.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/private/GraphicsQt.h"

TColor GetNearestScreenColor(TColor AColor) { return ColorToRGB(AColor) & 0xFFFFFF; }

namespace {
// The screen canvas paints into a canvas of its own on a one-pixel image.
class TScreenCanvas : public TCanvas {
public:
  TScreenCanvas() : FImage(1, 1, BitmapFormat) { AttachDevice(ToPaintDevice(&FImage)); }
  ~TScreenCanvas() { DetachDevice(); }

private:
  QImage FImage;
};
}  // namespace

std::unique_ptr<TCanvas> CreateScreenCanvas() { return std::make_unique<TScreenCanvas>(); }
