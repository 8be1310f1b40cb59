/*
 * Gives painters a shared supply of solid brushes and the drawing steps built on it.
 * TmzSolidBrushCache keeps three parallel arrays sorted by colour, of which the first FCount
 * entries are live; GetSolidBrush reaches the process-wide instance, and the polyline and glyph
 * functions fill with its brushes. A brush reference must be used before a later request can evict
 * it or a palette change clears the cache. The other functions work on the caller's canvas, bitmap
 * or rectangle.
 */
#include "core/mzGraphics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/ui/Control.h"
#include "platform/ui/ControlServices.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/ImageList.h"

// --- Solid brush cache ---------------------------------------------------------------------------

TmzSolidBrushCache::TmzSolidBrushCache(int ACapacity)
    : FCapacity(std::max(ACapacity, 1)),
      FColors(size_t(FCapacity)),
      FBrushes(size_t(FCapacity)),
      FUseCounts(size_t(FCapacity)) {
  FPaletteNotifier.OnPaletteChanged = [this](TObject*) { Clear(); };
}

TmzSolidBrushCache::~TmzSolidBrushCache() = default;

int TmzSolidBrushCache::IndexOf(TColor AColor) const {
  const auto end = FColors.begin() + FCount;
  const auto it = std::lower_bound(FColors.begin(), end, AColor);
  return (it != end && *it == AColor) ? int(it - FColors.begin()) : -1;
}

int TmzSolidBrushCache::UseCount(TColor AColor) const {
  const int index = IndexOf(AColor);
  return index < 0 ? -1 : FUseCounts[size_t(index)];
}

// A hit counts a use; a miss inserts the colour at its sorted place with a count of 0. The brushes
// sit behind unique_ptr, so shifting entries leaves references to the surviving brushes valid. A
// new entry still at 0 may be the next one evicted.
const TBrushHandle& TmzSolidBrushCache::Get(TColor AColor) {
  if (AColor >= clSystemColor && AColor < clSystemColor + TColor(SystemColorCount))
    return *GetSysColorBrush(int(AColor - clSystemColor));
  const auto end = FColors.begin() + FCount;
  const auto it = std::lower_bound(FColors.begin(), end, AColor);
  int index = int(it - FColors.begin());
  if (it != end && *it == AColor) {
    ++FUseCounts[size_t(index)];
    return *FBrushes[size_t(index)];
  }
  if (FCount == FCapacity) {
    // Evict the least used entry (the first one on ties) and close the gap.
    const int victim = int(std::min_element(FUseCounts.begin(), FUseCounts.begin() + FCount) - FUseCounts.begin());
    FBrushes[size_t(victim)].reset();
    std::move(FColors.begin() + victim + 1, FColors.begin() + FCount, FColors.begin() + victim);
    std::move(FBrushes.begin() + victim + 1, FBrushes.begin() + FCount, FBrushes.begin() + victim);
    std::move(FUseCounts.begin() + victim + 1, FUseCounts.begin() + FCount, FUseCounts.begin() + victim);
    --FCount;
    // Closing the gap moves the insertion point if the victim lay before it. With 10, 20, 30 in a
    // full cache of three, adding 25 gives index 2; evicting 10 lowers it to 1, and the result is
    // 20, 25, 30.
    if (victim < index) --index;
  }
  // The ranges overlap and move up by one, so they are moved from the back; the eviction above
  // guarantees the free slot at FCount.
  std::move_backward(FColors.begin() + index, FColors.begin() + FCount, FColors.begin() + FCount + 1);
  std::move_backward(FBrushes.begin() + index, FBrushes.begin() + FCount, FBrushes.begin() + FCount + 1);
  std::move_backward(FUseCounts.begin() + index, FUseCounts.begin() + FCount, FUseCounts.begin() + FCount + 1);
  FColors[size_t(index)] = AColor;
  FBrushes[size_t(index)] = TBrushHandle::CreateSolid(ColorToRGB(AColor));
  FUseCounts[size_t(index)] = 0;
  ++FCount;
  return *FBrushes[size_t(index)];
}

void TmzSolidBrushCache::Clear() {
  for (int i = 0; i < FCount; ++i) FBrushes[size_t(i)].reset();
  FCount = 0;
}

TmzSolidBrushCache& SolidBrushCache() {
  static TmzSolidBrushCache cache(128);
  return cache;
}

const TBrushHandle& GetSolidBrush(TColor AColor) { return SolidBrushCache().Get(AColor); }

// --- Colours -------------------------------------------------------------------------------------

int MulDiv(int A, int B, int C) {
  if (C == 0) return -1;
  // The product is taken in 64 bits so that it cannot overflow, and rounding works on absolute
  // values: MulDiv(-5, 1, 2) computes (5 + 1) / 2 = 3 and returns -3.
  const std::int64_t product = std::int64_t(A) * B;
  const std::int64_t half = std::abs(std::int64_t(C)) / 2;
  const bool negative = (product < 0) != (C < 0);
  const std::int64_t q = (std::abs(product) + half) / std::abs(std::int64_t(C));
  return int(negative ? -q : q);
}

TColor BlendSystemColors(int AFacePercent, int AHighlightPercent, int AWindowPercent) {
  const TColor face = ColorToRGB(clBtnFace), highlight = ColorToRGB(clHighlight), window = ColorToRGB(clWindow);
  if (face == 0 || face == 0xFFFFFF) return highlight;
  auto channel = [&](int AShift) {
    const int value = MulDiv(int((face >> AShift) & 0xFF), AFacePercent, 100) +
                      MulDiv(int((highlight >> AShift) & 0xFF), AHighlightPercent, 100) +
                      MulDiv(int((window >> AShift) & 0xFF), AWindowPercent, 100);
    // Negative percentages and separate rounding can carry the sum out of a byte, and an unclamped
    // value would spill into the neighbouring channel.
    return TColor(std::clamp(value, 0, 255)) << AShift;
  };
  return channel(0) | channel(8) | channel(16);
}

// With face 240, highlight 0 and window 255 in a channel, the shares are -5, 0 and 184, giving 179
// before the nearest screen colour is taken.
TColor UltraFlatHotColor() { return GetNearestScreenColor(BlendSystemColors(-2, 30, 72)); }
TColor UltraFlatPressedColor() { return GetNearestScreenColor(BlendSystemColors(14, 44, 40)); }

// --- Bitmaps -------------------------------------------------------------------------------------

void RotateBitmap(TBitmap& ABitmap, int ARotation, bool AFlip) {
  if ((ARotation == 0 && !AFlip) || ABitmap.Empty() || ARotation < 0 || ARotation > 3) return;
  const int w = ABitmap.Width(), h = ABitmap.Height();
  std::vector<std::uint32_t> source(size_t(w) * size_t(h)), dest(source.size());
  // The pixels are copied out first, because writing in place would overwrite source pixels still
  // to be read and a quarter turn resizes the bitmap.
  for (int y = 0; y < h; ++y) std::copy_n(ABitmap.ScanLine(y), w, source.begin() + std::ptrdiff_t(y) * w);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int index = 0;
      switch (ARotation) {
        case 0:
          index = x + w * (h - y - 1);
          break;
        case 1:
          // The new rows are h pixels long. In a 3 x 2 bitmap the top right pixel (2, 0) goes to 0
          // + (3 - 2 - 1) * 2 = 0, the top left, which is a counter-clockwise turn.
          index = AFlip ? y + x * h : y + (w - x - 1) * h;
          break;
        case 2:
          index = AFlip ? h * (w - x) - y - 1 : h * (x + 1) - y - 1;
          break;
        case 3:
          index = AFlip ? w * y + (w - x - 1) : w * (h - y - 1) + (w - x - 1);
          break;
      }
      dest[size_t(index)] = source[size_t(y) * size_t(w) + size_t(x)];
    }
  }
  if (ARotation == 1 || ARotation == 2) ABitmap.SetSize(h, w);
  const int dw = ABitmap.Width();
  for (int y = 0; y < ABitmap.Height(); ++y)
    std::copy_n(dest.begin() + std::ptrdiff_t(y) * dw, dw, ABitmap.ScanLine(y));
}

// --- Lines and glyphs ----------------------------------------------------------------------------

void DrawSideLines(TmzCanvas& ACanvas, TRect& ARect, TmzBorders ABorders, TColor AColor) {
  ACanvas.Pen().SetColor(AColor);
  // LineTo leaves out its end pixel, so each line ends one past the last pixel to draw.
  if (ABorders.Contains(bLeft)) {
    ACanvas.MoveTo(ARect.Left, ARect.Top);
    ACanvas.LineTo(ARect.Left, ARect.Bottom);
    ++ARect.Left;
  }
  if (ABorders.Contains(bRight)) {
    ACanvas.MoveTo(ARect.Right - 1, ARect.Top);
    ACanvas.LineTo(ARect.Right - 1, ARect.Bottom);
    --ARect.Right;
  }
  // The corners belong to the left and right lines when those are drawn. For a 10 x 10 rectangle
  // at the origin with all sides, the top line covers columns 1 to 8 and ARect ends as (1, 1, 9,
  // 9).
  if (ABorders.Contains(bTop)) {
    ACanvas.MoveTo(ARect.Left, ARect.Top);
    ACanvas.LineTo(ARect.Right, ARect.Top);
    ++ARect.Top;
  }
  if (ABorders.Contains(bBottom)) {
    ACanvas.MoveTo(ARect.Left, ARect.Bottom - 1);
    ACanvas.LineTo(ARect.Right, ARect.Bottom - 1);
    --ARect.Bottom;
  }
}

void DrawPolyLine(TmzCanvas& ACanvas, const TPoint* APoints, int ASegmentCount, bool AUseFills, TColor AColor) {
  if (ASegmentCount < 0 || !APoints) return;
  if (!AUseFills) {
    ACanvas.Pen().SetColor(AColor);
    ACanvas.Polyline(APoints, ASegmentCount + 1);
    // Polyline leaves out the last point's pixel, so it is set separately; with no segments this
    // draws the single point.
    ACanvas.SetPixelColor(APoints[ASegmentCount].X, APoints[ASegmentCount].Y, AColor);
    return;
  }
  const TBrushHandle& brush = GetSolidBrush(AColor);
  for (int i = 0; i < ASegmentCount; ++i) {
    const TPoint a = APoints[i], b = APoints[i + 1];
    // The minimum and maximum make the direction irrelevant, and the + 1 includes the end pixel:
    // (8, 5) to (2, 5) fills columns 2 to 8 of row 5. A slanted segment would fill its whole
    // bounding box.
    ACanvas.Canvas().FillRect(
        {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X) + 1, std::max(a.Y, b.Y) + 1}, brush);
  }
}

void DrawGlyphAt(TCanvas& ACanvas, int AX, int AY, TBitmap* ABuffer, TColor ABackgroundColor, bool AEnabled,
                 const TBitmap& AGlyph) {
  if (AGlyph.Empty()) return;
  const int w = AGlyph.Width(), h = AGlyph.Height();
  TCanvas& target = ABuffer ? ABuffer->Canvas() : ACanvas;
  const int x = ABuffer ? 0 : AX, y = ABuffer ? 0 : AY;
  // Into a buffer the glyph goes transparently: the buffer holds the background already.
  const TColor background = ABuffer ? clNone : ABackgroundColor;
  if (AEnabled) {
    const TBrushStyle style = target.Brush().Style();
    if (background == clNone)
      target.Brush().SetStyle(bsClear);
    else
      target.Brush().SetColor(background);
    target.BrushCopy(Bounds(x, y, w, h), AGlyph, {0, 0, w, h}, AGlyph.TransparentColor());
    target.Brush().SetStyle(style);
  } else {
    TImageList images(w, h);
    images.AddMasked(AGlyph, AGlyph.TransparentColor());
    if (background != clNone) {
      TBitmap temp(w, h);
      temp.Canvas().FillRect({0, 0, w, h}, GetSolidBrush(background));
      images.Draw(temp.Canvas(), 0, 0, 0, false);
      target.Draw(x, y, temp);
    } else {
      images.Draw(target, x, y, 0, false);
    }
  }
  if (ABuffer) ACanvas.Draw(AX, AY, *ABuffer);
}

void DrawImageListGlyph(TmzCanvas& ACanvas, const TImageList& AImages, int AIndex, TBitmap* ABuffer, bool AEnabled,
                        TColor ABackgroundColor, const TRect& ARect) {
  // With neither buffer nor background there is nothing to compose, so the image goes straight to
  // the canvas. A given buffer takes precedence, and ABackgroundColor is then ignored.
  if (!ABuffer && ABackgroundColor == clNone) {
    AImages.Draw(ACanvas.Canvas(), ARect.Left, ARect.Top, AIndex, AEnabled);
    return;
  }
  TBitmap own;
  TBitmap* buffer = ABuffer;
  if (!buffer) {
    own.SetSize(AImages.Width(), AImages.Height());
    own.Canvas().FillRect({0, 0, own.Width(), own.Height()}, GetSolidBrush(ABackgroundColor));
    buffer = &own;
  }
  AImages.Draw(buffer->Canvas(), 0, 0, AIndex, AEnabled);
  ACanvas.DrawBitmap(ARect.Left, ARect.Top, *buffer);
}

// --- Clip ----------------------------------------------------------------------------------------

std::unique_ptr<TRegion> SaveClipAndIntersect(TCanvas& ACanvas, const TRect& ARect) {
  auto saved = std::make_unique<TRegion>();
  // Null stands for no clip region, which RestoreSavedClip must tell apart from an empty one.
  // Nested pairs must be undone in reverse order.
  if (!ACanvas.GetClipRegion(*saved)) saved.reset();
  ACanvas.IntersectClipRect(ARect);
  return saved;
}

void RestoreSavedClip(TCanvas& ACanvas, std::unique_ptr<TRegion> ASavedClip) {
  ACanvas.SelectClipRegion(ASavedClip.get());
}

// Positive margins shrink the rectangle: (0, 0, 100, 50) with margins (2, 3, 4, 5) becomes (2, 3,
// 96, 45).
void InflateRectBy(TRect& ARect, const TRect& AMargins) {
  ARect.Left += AMargins.Left;
  ARect.Top += AMargins.Top;
  ARect.Right -= AMargins.Right;
  ARect.Bottom -= AMargins.Bottom;
}

void DrawParentBackground(TControl& AControl, TmzCanvas& ACanvas, const TRect& ARect) {
  // The pointer argument and the plain canvas select the platform's overload, so this does not
  // call itself.
  DrawParentBackground(&AControl, ACanvas.Canvas(), ARect);
}
