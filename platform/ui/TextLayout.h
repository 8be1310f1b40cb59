#pragma once
// Formatted text: the platform text formatter that lays text out in a rectangle by a set of format
// flags (alignment, wrapping, ellipses, '&' prefixes, tabs) and either draws it or only measures it.
#include <cstdint>
#include <string_view>

#include "platform/ui/GraphicsTypes.h"

class TCanvas;

// Format flags; combine with |. Left and top alignment are the zero values.
enum TTextFormatFlag : std::uint32_t {
  dtLeft = 0,
  dtTop = 0,
  dtCenter = 0x1,
  dtRight = 0x2,
  dtVCenter = 0x4,  // single line only
  dtBottom = 0x8,   // single line only
  dtWordBreak = 0x10,
  dtSingleLine = 0x20,  // CR and LF do not end lines
  dtExpandTabs = 0x40,
  dtNoClip = 0x100,
  dtExternalLeading = 0x200,
  dtCalcRect = 0x400,      // measure only: the rectangle becomes the text's extent
  dtNoPrefix = 0x800,      // otherwise "&x" underlines x and "&&" shows one '&'
  dtEditControl = 0x2000,  // with dtWordBreak: words wider than the rectangle break between characters,
                           // and a partly visible last line is left out
  dtPathEllipsis = 0x4000,
  dtEndEllipsis = 0x8000,
  dtWordEllipsis = 0x40000,
};
using TTextFormat = std::uint32_t;

// Lays AText out in ARect by AFormat in the canvas's font. Draws it (font colour; an opaque
// background mode fills each line's extent with the brush colour) clipped to ARect unless dtNoClip;
// with dtCalcRect draws nothing and sets ARect.Right and ARect.Bottom to the text's extent (Left and
// Top stay). Returns the text's height; 0 for empty text unless dtCalcRect (one line's height).
int DrawFormattedText(TCanvas& ACanvas, std::string_view AText, TRect& ARect, TTextFormat AFormat);
