#pragma once
// Small drawing pieces the painter kinds share: solid fills and frames that never depend on the
// brush's previous style, and pixel-exact glyphs (triangles, plus/minus, chevrons, tick, cross, sort
// marks). Glyphs are built from one-pixel rows so they look the same at every size and position.
#include "core/mzCanvas.h"
#include "lookandfeel/mzLookAndFeelPainters.h"

namespace PainterPrimitives {

// The arrow colour of a filter drop-down button while a filter is active (blue).
inline constexpr TColor ActiveFilterArrowColor = 0xFF0000;

// floor(A / 2) for any sign.
constexpr int FloorHalf(int A) { return A >= 0 ? A / 2 : -((-A + 1) / 2); }
// R shrunk by AWidth on every side.
TRect Shrunk(TRect R, int AWidth);
// R shrunk by AWidth on the sides in ABorders.
TRect ShrunkSides(TRect R, TmzBorders ABorders, int AWidth);

// Fills R with a solid colour (the brush becomes solid in that colour).
void Fill(TmzCanvas& ACanvas, const TRect& R, TColor AColor);
// A one-pixel frame on the chosen sides in AColor.
void Frame(TmzCanvas& ACanvas, const TRect& R, TColor AColor, TmzBorders ABorders = mzBordersAll);

// A filled isosceles triangle centred in R pointing in ADirection: its base is about half of R's
// shorter side (always odd), its height half the base plus one.
void DrawTriangle(TmzCanvas& ACanvas, const TRect& R, TColor AColor, TmzArrowDirection ADirection);
// The expand sign: a horizontal bar through the middle of R and, unless expanded, a vertical one; each
// bar is 2 * ((R.Width - 4) div 2) + 1 pixels long.
void DrawPlusMinus(TmzCanvas& ACanvas, const TRect& R, TColor AColor, bool AExpanded);
// Two stacked two-pixel chevrons centred in R, pointing up when expanded.
void DrawChevrons(TmzCanvas& ACanvas, const TRect& R, TColor AColor, bool AExpanded);
// The three-pixel check tick inside R.
void DrawCheckTick(TmzCanvas& ACanvas, const TRect& R, TColor AColor);
// An X of two one-pixel diagonals, about half of R's shorter side, centred in R.
void DrawCross(TmzCanvas& ACanvas, const TRect& R, TColor AColor);
// A sort triangle outline of ASize centred in R: ascending points up with its left slope dark and the
// rest light; descending points down with its top and left slope dark.
void DrawSortingTriangle(TmzCanvas& ACanvas, const TRect& R, TSize ASize, bool AAscending, TColor ALight,
                         TColor ADark);

// The check box size: a quarter of the width and a third of the height of the classic 4 x 3 strip of
// 13-pixel check images.
TSize ClassicCheckSize();

}  // namespace PainterPrimitives
