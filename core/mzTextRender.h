#pragma once
// The multi-line text engine the text editors lay cell text out with: rows are made by word or
// character breaking, positioned by horizontal and vertical alignment (justified rows widen their
// break characters; vertically justified rows spread over the height), cut by a row limit or the
// rectangle with an optional end ellipsis, and drawn with an optional highlighted substring.
// RenderText measures and draws in the font selected on the canvas.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/mzCanvas.h"

using TmzRenderTextFlags = std::uint32_t;
// Horizontal alignment values (bits 0-2).
inline constexpr TmzRenderTextFlags toAlignLeft = 0;
inline constexpr TmzRenderTextFlags toAlignCenter = 1;
inline constexpr TmzRenderTextFlags toAlignRight = 2;
inline constexpr TmzRenderTextFlags toJustify = 3;
inline constexpr TmzRenderTextFlags toDistribute = 4;
// Vertical alignment values (bits 4-5).
inline constexpr TmzRenderTextFlags toAlignTop = 0;
inline constexpr TmzRenderTextFlags toAlignVCenter = 0x10;
inline constexpr TmzRenderTextFlags toAlignBottom = 0x20;
inline constexpr TmzRenderTextFlags toVertJustify = 0x30;
// Independent flags.
inline constexpr TmzRenderTextFlags toKeepLeftInside = 0x40;
inline constexpr TmzRenderTextFlags toKeepTopInside = 0x80;
inline constexpr TmzRenderTextFlags toWordBreak = 0x100;
inline constexpr TmzRenderTextFlags toSingleLine = 0x200;
inline constexpr TmzRenderTextFlags toExpandTabs = 0x400;
inline constexpr TmzRenderTextFlags toEndEllipsis = 0x800;
inline constexpr TmzRenderTextFlags toExternalLeading = 0x2000;
inline constexpr TmzRenderTextFlags toWholeRowsOnly = 0x4000;
inline constexpr TmzRenderTextFlags toNoClip = 0x8000;
inline constexpr TmzRenderTextFlags toCharBreak = 0x20000;
inline constexpr TmzRenderTextFlags toCalcRect = 0x100000;
inline constexpr TmzRenderTextFlags toReturnRowCount = 0x200000;

inline constexpr TmzRenderTextFlags toHorzAlignMask = 0x7;
inline constexpr TmzRenderTextFlags toVertAlignMask = 0x30;

TmzRenderTextFlags CanvasTextFlagsToRenderTextFlags(TmzTextFlags AFlags);
TmzTextFlags RenderTextFlagsToCanvasTextFlags(TmzRenderTextFlags AFlags);

// What RenderText derives from the canvas font and the flags before laying out.
struct TextLayoutParams {
  TextLayoutParams(TCanvas& ACanvas, TmzRenderTextFlags AFlags);

  int CharHeight;        // font height without leading
  int ExternalLeading;   // with toExternalLeading, else 0
  int RowHeight;         // CharHeight + ExternalLeading
  int EndEllipsisWidth;  // width of "..." with toEndEllipsis, else 0
  char BreakChar;
  TmzRenderTextFlags HorzAlignment;
  TmzRenderTextFlags VertAlignment;
  bool KeepLeftInside;
  bool KeepTopInside;
  bool WordBreak;
  bool SingleLine;
  bool ExpandTabs;
  bool EndEllipsis;
  bool IsExternalLeading;
  bool WholeRowsOnly;
  bool NoClip;
  bool CharBreak;
  bool CalcRect;
  bool ReturnRowCount;
  int MaxCharWidth;
  TFontCharset CharSet;
};

// One laid-out row; Text points into the text given to RenderText (bytes of UTF-8).
struct TmzTextRow {
  const char* Text = nullptr;
  int TextLength = 0;
  int Width = 0;
  int Height = 0;
  int BreakCount = 0;  // break characters the justification widens
  int Left = 0;
  int Top = 0;
  int TextOffset = 0;  // of the row's first byte in the whole text
};
using TmzTextRows = std::vector<TmzTextRow>;

// Lays AText out in ARect (shrunk by the indents) and draws it, or with toCalcRect only measures it:
// then ARect shrinks to the widest row and the rows' height (indents added back). AMaxRowCount > 0
// limits the rows. [AHighlightStart, AHighlightStart + AHighlightLength) (byte offsets) is drawn in
// AHighlightTextColor on AHighlightBkColor. Returns the text height, or the row count with
// toReturnRowCount (also when the height is 0); 0 for empty text or a rectangle that holds nothing.
// The canvas's background mode, clip and text justification are left as they were.
int RenderText(TCanvas& ACanvas, std::string_view AText, TRect& ARect, int ARightIndent, int ALeftIndent,
               int AMaxRowCount, TColor AHighlightTextColor, TColor AHighlightBkColor, int AHighlightLength,
               int AHighlightStart, TmzRenderTextFlags AFlags);

// The rows RenderText would make for AText in ARect (already without indents); returns whether text
// was left over. Rows are measured but not positioned.
bool MakeTextRows(TCanvas& ACanvas, const TextLayoutParams& AParams, std::string_view AText, const TRect& ARect,
                  int AMaxRowCount, TmzTextRows& ARows);
