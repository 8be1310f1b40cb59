#pragma once
// Bitmaps the painters share: the indicator glyphs, the auto-hide pins, the scroll bar page patterns,
// the Office11 expand buttons, and the radio button and filter button image caches. All pixels are drawn here in
// code from small character maps; each resource is built on first use and lives for the process.
#include <string_view>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Color.h"
#include "platform/ui/GraphicsTypes.h"

class TImageList;
class TmzCustomLookAndFeelPainter;
enum TmzButtonState : int;

// A painter bitmap by its resource name ("MZ_ARROWBITMAP", "MZ_EDITBITMAP", "MZ_INSERTBITMAP",
// "MZ_MULTIDOTBITMAP", "MZ_MULTIARROWBITMAP", "MZ_FILTERBITMAP", "MZ_AUTOHIDEON", "MZ_AUTOHIDEOFF",
// "BWEXPANDBUTTON_PLUS", "BWEXPANDBUTTON_MINUS"); nullptr for an unknown name.
const TBitmap* PainterBitmap(std::string_view AName);

// The six indicator glyphs (arrow, edit, insert, multi-dot, multi-arrow, filter) in that order, white
// transparent, sized after the first one.
const TImageList& IndicatorImages();

// 8 x 8 checkerboards of the scroll bar page areas: button highlight over button face (a pixel is
// highlight when x and y differ in parity), and, pressed, 3D dark shadow over black.
const TBitmap& ScrollBarPatternBitmap();
const TBitmap& ScrollBarPressedPatternBitmap();

// The colours of a radio button image: the outer and inner rings, each in two halves (top-left and
// bottom-right of the anti-diagonal), the inside, and the dot (clNone: no dot, unchecked).
struct TmzRadioButtonColors {
  TColor OuterTopLeft = clBtnShadow;
  TColor OuterBottomRight = clBtnHighlight;
  TColor InnerTopLeft = cl3DDkShadow;
  TColor InnerBottomRight = cl3DLight;
  TColor Fill = clWindow;
  TColor Dot = clNone;
  bool operator==(const TmzRadioButtonColors&) const = default;
};

// Radio button images built from the classic radio masks and recoloured; pixels outside the circle
// are transparent (the bitmap's transparent colour). Built on first request per colour set and kept
// until the system colours change.
class TmzRadioButtonImageList {
public:
  static const TBitmap& Image(const TmzRadioButtonColors& AColors);
  static TSize Size();
  // Drops every cached image.
  static void Reset();
  // The number of images built since the last reset.
  static int CachedCount();
};

// Filter drop-down button images, one per painter, size, active flag and button state, drawn by the
// painter on first request and kept until the system colours change. A drawing that does not cover
// its whole rectangle (it blends with what lies below) has no image (null): it must be drawn in
// place.
class TmzFilterButtonImageList {
public:
  static const TBitmap* Image(const TmzCustomLookAndFeelPainter& APainter, TSize ASize, bool AActive,
                              TmzButtonState AState);
  // Drops every cached image.
  static void Reset();
  // The number of images (and of recorded in-place drawings) since the last reset.
  static int CachedCount();
};
