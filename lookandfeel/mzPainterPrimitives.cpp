/*
 * Turns a rectangle and a colour into borders, fills and small glyphs, using integer arithmetic
 * only. The rectangle helpers work on copies, while the drawing functions derive a glyph's size
 * from the rectangle, centre it and paint it on the canvas they are given. No state is kept
 * between calls except on that canvas: brush and pen settings are changed and not restored, so
 * callers must set their own again afterwards.
 */
#include "lookandfeel/mzPainterPrimitives.h"

#include <algorithm>

namespace PainterPrimitives {

namespace {
constexpr int CheckStripWidth = 52;
constexpr int CheckStripHeight = 39;

// The integer middle of [A, B), rounded down (also for negative sums).
int Middle(int A, int B) {
  const int sum = A + B;
  // Plain division truncates toward zero: a sum of -3 would give -1, while (-3 - 1) / 2 gives -2.
  // Glyphs thus keep their shape at negative coordinates.
  return sum > 0 ? sum / 2 : (sum - 1) / 2;
}
}  // namespace

TRect Shrunk(TRect R, int AWidth) {
  InflateRect(R, -AWidth, -AWidth);
  return R;
}

// Nothing is clamped: a 3 pixel wide R shrunk by 2 on both sides ends with Right one less than
// Left.
TRect ShrunkSides(TRect R, TmzBorders ABorders, int AWidth) {
  if (ABorders.Contains(bLeft)) R.Left += AWidth;
  if (ABorders.Contains(bTop)) R.Top += AWidth;
  if (ABorders.Contains(bRight)) R.Right -= AWidth;
  if (ABorders.Contains(bBottom)) R.Bottom -= AWidth;
  return R;
}

void Fill(TmzCanvas& ACanvas, const TRect& R, TColor AColor) {
  ACanvas.Brush().SetColor(AColor);
  ACanvas.FillRect(R);
}

void Frame(TmzCanvas& ACanvas, const TRect& R, TColor AColor, TmzBorders ABorders) {
  ACanvas.Brush().SetColor(AColor);
  ACanvas.FrameRect(R, AColor, 1, ABorders);
}

void DrawTriangle(TmzCanvas& ACanvas, const TRect& R, TColor AColor, TmzArrowDirection ADirection) {
  if (R.IsEmpty()) return;
  int base = std::min(R.Width(), R.Height()) / 2 - 1;
  // An odd base lets rows lose one pixel per side and end in a single-pixel tip. A 16 x 16 R gives
  // 8 - 1 = 7, hence height 4 and rows of 7, 5, 3 and 1; tiny rectangles fall back to one pixel.
  if (base % 2 == 0) --base;
  base = std::max(base, 1);
  const int height = base / 2 + 1;
  ACanvas.Brush().SetColor(AColor);
  const bool vertical = ADirection == arUp || ADirection == arDown;
  const int left = R.Left + (R.Width() - (vertical ? base : height)) / 2;
  const int top = R.Top + (R.Height() - (vertical ? height : base)) / 2;
  for (int i = 0; i < height; ++i) {
    // Row (or column) i from the base: the base is widest, the tip one pixel.
    switch (ADirection) {
      case arDown:
        ACanvas.FillRect({left + i, top + i, left + base - i, top + i + 1});
        break;
      case arUp:
        ACanvas.FillRect({left + i, top + height - 1 - i, left + base - i, top + height - i});
        break;
      case arRight:
        ACanvas.FillRect({left + i, top + i, left + i + 1, top + base - i});
        break;
      case arLeft:
        ACanvas.FillRect({left + height - 1 - i, top + i, left + height - i, top + base - i});
        break;
    }
  }
}

void DrawPlusMinus(TmzCanvas& ACanvas, const TRect& R, TColor AColor, bool AExpanded) {
  // Only the width sets the bar length, for the vertical bar too. Width 9 gives half 2 and 5 pixel
  // bars; width 2 or less draws nothing.
  const int half = (R.Width() - 4) / 2;
  if (half < 0) return;
  const int cx = Middle(R.Left, R.Right), cy = Middle(R.Top, R.Bottom);
  ACanvas.Brush().SetColor(AColor);
  ACanvas.FillRect({cx - half, cy, cx + half + 1, cy + 1});
  if (!AExpanded) ACanvas.FillRect({cx, cy - half, cx + 1, cy + half + 1});
}

void DrawChevrons(TmzCanvas& ACanvas, const TRect& R, TColor AColor, bool AExpanded) {
  // A 12 x 12 R gives arm 2, pitch 4 and total 8, so the last row is 4 + 1 + 2 = 7, exactly total
  // - 1.
  const int arm = std::max(1, std::min(R.Width(), R.Height()) / 6);
  const int pitch = arm + 2;          // apex distance of the two chevrons
  const int total = pitch + arm + 2;  // rows covered by both
  const int cx = FloorHalf(R.Left + R.Right - 1);
  const int top = R.Top + (R.Height() - total) / 2;
  ACanvas.Brush().SetColor(AColor);
  for (int chevron = 0; chevron < 2; ++chevron) {
    for (int thickness = 0; thickness < 2; ++thickness) {
      for (int i = 0; i <= arm; ++i) {
        const int row = chevron * pitch + thickness + i;  // counted from the apex side
        const int y = AExpanded ? top + row : top + total - 1 - row;
        ACanvas.FillRect({cx - i, y, cx - i + 1, y + 1});
        // At i = 0 both arms share the apex pixel, which is already painted.
        if (i > 0) ACanvas.FillRect({cx + i, y, cx + i + 1, y + 1});
      }
    }
  }
}

void DrawCheckTick(TmzCanvas& ACanvas, const TRect& R, TColor AColor) {
  const int w = R.Width() - 2, h = R.Height() - 4;
  const int x0 = (R.Left + R.Right) / 2 - 1;
  ACanvas.Pen().SetColor(AColor);
  ACanvas.Pen().SetStyle(psSolid);
  ACanvas.Pen().SetWidth(1);
  // Three copies of the same line, each one pixel lower, give the tick its thickness. For an 11 x
  // 11 R at the origin the first runs (1, 4), (4, 7), (10, 0).
  for (int d = 0; d < 3; ++d) {
    const int y = (R.Top + R.Bottom + h) / 2 - 2 + d;
    const TPoint points[] = {{x0 - w / 2 + 1, y - h / 2}, {x0, y}, {x0 + w / 2 + 2, y - h}};
    ACanvas.Polyline(points, 3);
  }
}

void DrawCross(TmzCanvas& ACanvas, const TRect& R, TColor AColor) {
  int size = std::min(R.Width(), R.Height()) / 2;
  // An odd size makes the diagonals cross in one shared pixel; a side of 1 leads to -1 and draws
  // nothing.
  if (size % 2 == 0) --size;
  if (size < 1) return;
  const int left = R.Left + (R.Width() - size) / 2, top = R.Top + (R.Height() - size) / 2;
  ACanvas.Brush().SetColor(AColor);
  for (int i = 0; i < size; ++i) {
    ACanvas.FillRect({left + i, top + i, left + i + 1, top + i + 1});
    ACanvas.FillRect({left + size - 1 - i, top + i, left + size - i, top + i + 1});
  }
}

void DrawSortingTriangle(TmzCanvas& ACanvas, const TRect& R, TSize ASize, bool AAscending, TColor ALight,
                         TColor ADark) {
  const int w = ASize.cx, h = ASize.cy;
  if (w <= 0 || h <= 0) return;
  const int left = R.Left + (R.Width() - w) / 2, top = R.Top + (R.Height() - h) / 2;
  const int apex = (w - 1) / 2;  // the left apex column; even widths have a two-pixel apex
  auto pixel = [&](int AX, int AY, TColor AColor) { ACanvas.SetPixelColor(left + AX, top + AY, AColor); };
  for (int i = 0; i < h; ++i) {
    // Slope offset from the apex, rounded to the nearest pixel.
    const int d = h == 1 ? 0 : (2 * i * apex + (h - 1)) / (2 * (h - 1));
    const int row = AAscending ? i : h - 1 - i;
    pixel(apex - d, row, ADark);
    pixel(w - 1 - apex + d, row, ALight);
  }
  // Drawn after the slopes, so this edge decides the colour of both its corner pixels.
  for (int x = 0; x < w; ++x) {
    if (AAscending)
      pixel(x, h - 1, ALight);
    else
      pixel(x, 0, ADark);
  }
}

// The strip constants must stay multiples of 4 and 3, or these divisions would truncate.
TSize ClassicCheckSize() { return {CheckStripWidth / 4, CheckStripHeight / 3}; }

}  // namespace PainterPrimitives
