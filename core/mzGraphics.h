#pragma once
// Graphics helpers shared by the painters and controls: the cache of solid brushes (so fills do not
// create a brush each time), colour blends of the system colours, bitmap rotation, side lines and
// polylines, glyph drawing with buffers, and clip save/restore around a rectangle.
#include <memory>
#include <vector>

#include "core/mzCanvas.h"
#include "core/mzSystemPalette.h"
#include "platform/ui/Brush.h"

class TImageList;

// A sorted cache of solid brushes by colour. System colours come from the platform's table and
// never enter the cache. When the cache is full, the entry used least often (the first one on ties)
// makes room. A system palette change empties it.
class TmzSolidBrushCache {
public:
  explicit TmzSolidBrushCache(int ACapacity);
  ~TmzSolidBrushCache();
  TmzSolidBrushCache(const TmzSolidBrushCache&) = delete;
  TmzSolidBrushCache& operator=(const TmzSolidBrushCache&) = delete;

  // The brush stays owned by the cache (or the platform) and is valid until the entry is evicted.
  const TBrushHandle& Get(TColor AColor);
  void Clear();

  int Capacity() const { return FCapacity; }
  int Count() const { return FCount; }
  // Whether AColor has an entry, and how often it was asked for after being added (-1: no entry).
  bool Contains(TColor AColor) const { return IndexOf(AColor) >= 0; }
  int UseCount(TColor AColor) const;

private:
  int IndexOf(TColor AColor) const;

  int FCapacity;
  std::vector<TColor> FColors;  // ascending as unsigned values
  std::vector<std::unique_ptr<TBrushHandle>> FBrushes;
  std::vector<int> FUseCounts;
  int FCount = 0;
  TmzSystemPaletteChangedNotifier FPaletteNotifier{true};
};

// The shared cache (capacity 128), created on first use.
TmzSolidBrushCache& SolidBrushCache();
const TBrushHandle& GetSolidBrush(TColor AColor);
inline const TBrushHandle& GetSolidBrush(TCanvas&, TColor AColor) { return GetSolidBrush(AColor); }
inline const TBrushHandle& GetSolidBrush(TmzCanvas&, TColor AColor) { return GetSolidBrush(AColor); }

// Rounded A * B / C (halves away from zero), as the platform's multiply-divide; -1 when C is 0.
int MulDiv(int A, int B, int C);
// A blend of button face, highlight and window by percentages (the highlight colour itself when the
// button face is black or white), each channel clamped to 0..255.
TColor BlendSystemColors(int AFacePercent, int AHighlightPercent, int AWindowPercent);
TColor UltraFlatHotColor();
TColor UltraFlatPressedColor();
// Re-exported from the platform for the painters.
TColor GetNearestScreenColor(TColor AColor);

// Turns ABitmap: rotation 1 a quarter counter-clockwise, 2 a quarter clockwise (both swap width and
// height), 3 half way round; AFlip then turns the result upside down. Rotation 0 without flip does
// nothing.
void RotateBitmap(TBitmap& ABitmap, int ARotation, bool AFlip);

// One-pixel lines in AColor on the outermost pixels of the chosen sides (left, right, top, bottom in
// that order); ARect shrinks by one pixel for each side drawn.
void DrawSideLines(TmzCanvas& ACanvas, TRect& ARect, TmzBorders ABorders, TColor AColor);
// A polyline through ASegmentCount + 1 points, end points included. With AUseFills each axis-aligned
// segment is filled as a one-pixel rectangle instead.
void DrawPolyLine(TmzCanvas& ACanvas, const TPoint* APoints, int ASegmentCount, bool AUseFills, TColor AColor);
// The glyph at (X, Y) as TmzCanvas::PaintGlyph draws it; with ABuffer the glyph is first drawn into the
// buffer (over what the buffer holds) and the buffer is drawn at (X, Y).
void DrawGlyphAt(TCanvas& ACanvas, int AX, int AY, TBitmap* ABuffer, TColor ABackgroundColor, bool AEnabled,
                 const TBitmap& AGlyph);
// Image AIndex of the list at ARect's top-left, over ABackgroundColor (or into ABuffer when given).
void DrawImageListGlyph(TmzCanvas& ACanvas, const TImageList& AImages, int AIndex, TBitmap* ABuffer, bool AEnabled,
                        TColor ABackgroundColor, const TRect& ARect);

// Saves the clip region (null when the canvas has none) and intersects the clip with ARect.
std::unique_ptr<TRegion> SaveClipAndIntersect(TCanvas& ACanvas, const TRect& ARect);
// Selects the saved clip back (null removes the clip).
void RestoreSavedClip(TCanvas& ACanvas, std::unique_ptr<TRegion> ASavedClip);

// Left and Top grow by AMargins.Left and Top; Right and Bottom shrink by AMargins.Right and Bottom.
void InflateRectBy(TRect& ARect, const TRect& AMargins);

class TControl;
// Paints what AControl's parent shows behind ARect of the control (its background and its own
// painting, without other children); the control's colour without a parent.
void DrawParentBackground(TControl& AControl, TmzCanvas& ACanvas, const TRect& ARect);
