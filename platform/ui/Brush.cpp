/*
 * Builds brush handles around a Qt brush and keeps a shared table with one solid brush per system
 * colour. The table is made at the first GetSysColorBrush call with a valid index; from then on a
 * listener rebuilds it when the system colours change.
 */
#include "platform/ui/Brush.h"

#include <array>

#include "platform/ui/SystemColors.h"
#include "platform/ui/private/GraphicsQt.h"

TBrushHandle::TBrushHandle(std::unique_ptr<TImpl> AImpl, TColor AColor)
    : FImpl(std::move(AImpl)), FColor(AColor) {}

TBrushHandle::~TBrushHandle() = default;

std::unique_ptr<TBrushHandle> TBrushHandle::CreateSolid(TColor AColor) {
  // The RGB value is fixed here, which is why the system colour table has to be rebuilt after a
  // palette change.
  const TColor rgb = ColorToRGB(AColor);
  auto impl = std::make_unique<TImpl>();
  impl->Brush = QBrush(QColor::fromRgb(ColorToPixel(rgb)));
  return std::unique_ptr<TBrushHandle>(new TBrushHandle(std::move(impl), rgb));
}

std::unique_ptr<TBrushHandle> TBrushHandle::CreatePattern(const TBitmap& ABitmap) {
  auto impl = std::make_unique<TImpl>();
  // An empty bitmap leaves the default Qt brush, which has no style, and TCanvas::FillRect paints
  // nothing with it.
  if (!ABitmap.Empty()) impl->Brush = QBrush(ABitmap.Impl().Image.copy());
  return std::unique_ptr<TBrushHandle>(new TBrushHandle(std::move(impl), clNone));
}

namespace {
// The system colour brushes, built on first use and again after each system colour change.
struct TSysBrushes {
  std::array<std::unique_ptr<TBrushHandle>, SystemColorCount> Brushes;
  int Listener = 0;

  TSysBrushes() {
    Build();
    Listener = AddSystemColorsListener([this] { Build(); });
  }
  void Build() {
    for (int i = 0; i < SystemColorCount; ++i) Brushes[i] = TBrushHandle::CreateSolid(clSystemColor | TColor(i));
  }
};
}  // namespace

const TBrushHandle* GetSysColorBrush(int AIndex) {
  if (AIndex < 0 || AIndex >= SystemColorCount) return nullptr;
  static TSysBrushes brushes;
  return brushes.Brushes[AIndex].get();
}
