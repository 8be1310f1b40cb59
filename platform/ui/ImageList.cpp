/*
 * Stores equally sized images cut from bitmaps, paints them enabled or embossed, and tells
 * registered watchers when a list is destroyed. AddMasked turns each cell of a source strip into
 * its own image with alpha 0 or 255, and Draw and, through it, GetBitmap read these images.
 * Watchers of all lists share one static vector without a lock, so watching, unwatching and
 * destroying lists need a single thread.
 */
#include "platform/ui/ImageList.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageListWatch.h"
#include "platform/ui/private/GraphicsQt.h"

struct TImageList::TImage {
  QImage Image;  // ARGB32, alpha 0 where transparent
};

// The lower limit of 1 keeps AddMasked from dividing by a zero width.
TImageList::TImageList(int AWidth, int AHeight) : FWidth(std::max(AWidth, 1)), FHeight(std::max(AHeight, 1)) {}

namespace {
struct TImageListWatch {
  const TImageList* List;
  const void* Key;
  std::function<void()> OnDestroyed;
};
std::vector<TImageListWatch>& Watches() {
  static std::vector<TImageListWatch> watches;
  return watches;
}
}  // namespace

void WatchImageList(const TImageList* AList, const void* AKey, std::function<void()> AOnDestroyed) {
  UnwatchImageList(AList, AKey);
  Watches().push_back({AList, AKey, std::move(AOnDestroyed)});
}

void UnwatchImageList(const TImageList* AList, const void* AKey) {
  std::erase_if(Watches(), [&](const TImageListWatch& W) { return W.List == AList && W.Key == AKey; });
}

TImageList::~TImageList() {
  // A watcher may unwatch (this list or others) while it hears of the end.
  for (;;) {
    auto& watches = Watches();
    // Searches from the start again, since a callback may have changed the vector and invalidated
    // any iterator.
    const auto it =
        std::find_if(watches.begin(), watches.end(), [this](const TImageListWatch& W) { return W.List == this; });
    if (it == watches.end()) break;
    // Moved out and erased before the call, so the callback can unwatch itself without destroying
    // the function that is running.
    const std::function<void()> notify = std::move(it->OnDestroyed);
    watches.erase(it);
    if (notify) notify();
  }
}

void TImageList::SetSize(int AWidth, int AHeight) {
  FWidth = std::max(AWidth, 1);
  FHeight = std::max(AHeight, 1);
  // Stored images keep the size they were cut at, so they cannot stay.
  Clear();
}

void TImageList::Clear() { FImages.clear(); }

int TImageList::AddMasked(const TBitmap& ABitmap, TColor AMaskColor) {
  if (ABitmap.Empty()) return -1;
  const int first = Count();
  const QImage& source = ABitmap.Impl().Image;
  const QRgb key = AMaskColor == clNone ? 0 : (ColorToPixel(AMaskColor) & 0xFFFFFFu);
  // Whole cells only, but at least one: with width 16, a 50-pixel strip gives 3 images and drops 2
  // columns, while a 10-pixel one gives a single image.
  const int count = std::max(1, source.width() / FWidth);
  for (int n = 0; n < count; ++n) {
    auto image = std::make_unique<TImage>();
    image->Image = QImage(FWidth, FHeight, QImage::Format_ARGB32);
    // QImage starts uninitialized; pixels the source does not reach stay transparent.
    image->Image.fill(0u);
    for (int y = 0; y < std::min(FHeight, source.height()); ++y) {
      const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
      auto* out = reinterpret_cast<QRgb*>(image->Image.scanLine(y));
      for (int x = 0; x < FWidth && n * FWidth + x < source.width(); ++x) {
        // The source's top byte is ignored, so the mask compares colour alone.
        const QRgb rgb = in[n * FWidth + x] & 0xFFFFFFu;
        out[x] = (AMaskColor != clNone && rgb == key) ? 0u : (rgb | 0xFF000000u);
      }
    }
    FImages.push_back(std::move(image));
  }
  return first;
}

int TImageList::Add(const TBitmap& ABitmap) {
  return AddMasked(ABitmap, ABitmap.Transparent() ? ABitmap.TransparentColor() : clNone);
}

void TImageList::Draw(TCanvas& ACanvas, int AX, int AY, int AIndex, bool AEnabled) const {
  if (AIndex < 0 || AIndex >= Count()) return;
  TCanvas::TImpl& canvas = ACanvas.Impl();
  if (!canvas.Begin(ACanvas)) return;
  const QImage& image = FImages[size_t(AIndex)]->Image;
  if (AEnabled) {
    canvas.Painter.drawImage(AX, AY, image);
    return;
  }
  // The shape: visible pixels that are not white, as a monochrome conversion would keep them.
  auto shape = [&](TColor AColor) {
    QImage result(image.size(), QImage::Format_ARGB32);
    const QRgb color = ColorToPixel(AColor);
    for (int y = 0; y < image.height(); ++y) {
      const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
      for (int x = 0; x < image.width(); ++x)
        out[x] = (qAlpha(in[x]) != 0 && (in[x] & 0xFFFFFFu) != 0xFFFFFFu) ? color : 0u;
    }
    return result;
  };
  canvas.Painter.drawImage(AX + 1, AY + 1, shape(clBtnHighlight));
  canvas.Painter.drawImage(AX, AY, shape(clBtnShadow));
}

void TImageList::GetBitmap(int AIndex, TBitmap& ABitmap, TColor ABackground) const {
  // For an index outside the list, Draw returns early and the bitmap holds just the background.
  ABitmap.SetSize(FWidth, FHeight);
  ABitmap.Canvas().FillSolidRect({0, 0, FWidth, FHeight}, ABackground);
  Draw(ABitmap.Canvas(), 0, 0, AIndex, true);
}
