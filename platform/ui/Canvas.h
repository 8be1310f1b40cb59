#pragma once
// The platform canvas: a painter on some paint device (a bitmap, a control during its paint, or
// nothing, as for the screen canvas that only measures) with a pen, a brush and a font.
//
// Coordinates: drawing takes logical coordinates; a logical point P lands on device pixel
// P - WindowOrigin + ViewportOrigin. Clip regions are in device pixels (as GetClipRegion returns
// them); clip rectangles (ExcludeClipRect, IntersectClipRect) are logical. A canvas without a clip
// region draws wherever the device allows.
//
// Text is UTF-8. Output starts at the top-left of the text cell (not at the baseline); with an
// opaque background mode the cell is first filled with the brush colour. Measuring works without a
// device.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/Brush.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsTypes.h"
#include "platform/ui/Pen.h"

class TBitmap;
class TRegion;

// The toolkit's paint device, opaque to everything above the platform. Platform code attaches a
// canvas to one (a control's paint device during its paint).
struct TPaintDevice;

// How CopyRect combines source pixels S with destination pixels D.
enum TCopyMode {
  cmSrcCopy,     // S
  cmSrcAnd,      // S and D
  cmSrcPaint,    // S or D
  cmSrcInvert,   // S xor D
  cmSrcErase,    // S and not D
  cmNotSrcCopy,  // not S
  cmDstInvert,   // not D (the source is ignored)
  cmBlackness,   // black
  cmWhiteness,   // white
};

enum TBackgroundMode { bkTransparent, bkOpaque };

struct TTextMetrics {
  int Height = 0;  // ascent + descent
  int Ascent = 0;
  int Descent = 0;
  int InternalLeading = 0;
  int ExternalLeading = 0;
  int AveCharWidth = 0;
  int MaxCharWidth = 0;
  char BreakChar = ' ';
  TFontCharset CharSet = DEFAULT_CHARSET;
};

class TCanvas {
public:
  TCanvas();
  virtual ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // --- Device (platform code) ---
  // Starts painting on ADevice (not owned; must outlive the attachment). Clip, origins and modes are
  // reset; pen, brush and font keep their values.
  void AttachDevice(TPaintDevice* ADevice);
  // Ends painting; everything drawn so far is on the device.
  void DetachDevice();
  bool HasDevice() const;
  // Pixels of the device; (0, 0) without one.
  TSize DeviceSize() const;

  // --- Drawing tools (owned by the canvas) ---
  TPen& Pen() { return FPen; }
  TBrush& Brush() { return FBrush; }
  TFont& Font() { return FFont; }
  TCopyMode CopyMode() const { return FCopyMode; }
  void SetCopyMode(TCopyMode AValue) { FCopyMode = AValue; }
  // Follows the brush: a clear brush gives transparent text backgrounds. SetBackgroundMode overrides
  // it until the brush style changes.
  TBackgroundMode BackgroundMode() const;
  void SetBackgroundMode(TBackgroundMode AValue);

  // --- Shapes ---
  // Fills with the canvas brush (nothing for a clear brush or an empty rectangle).
  void FillRect(const TRect& ARect);
  void FillRect(const TRect& ARect, const TBrushHandle& ABrush);
  // Fills with one colour without touching the brush.
  void FillSolidRect(const TRect& ARect, TColor AColor);
  // A one-pixel frame on the rectangle's outermost pixels in the brush colour.
  void FrameRect(const TRect& ARect);
  // Outline with the pen on the outermost pixels, inside filled with the brush.
  void Rectangle(const TRect& ARect);
  void Ellipse(const TRect& ARect);
  TPoint PenPos() const { return FPenPos; }
  void MoveTo(int AX, int AY);
  // A line from the pen position to (X, Y), the end pixel left out; the pen position moves there.
  void LineTo(int AX, int AY);
  // Lines through the points (each end pixel left out, as LineTo).
  void Polyline(const TPoint* APoints, int ACount);
  // A closed polygon outlined with the pen and filled with the brush.
  void Polygon(const TPoint* APoints, int ACount);
  void SetPixel(int AX, int AY, TColor AColor);
  // The colour at a logical point; clNone when the device has no readable pixels there.
  TColor GetPixel(int AX, int AY) const;
  // Dotted one-pixel frame that inverts the pixels it covers (drawing it twice removes it).
  void DrawFocusRect(const TRect& ARect);

  // --- Paths: between BeginPath and EndPath, lines and polygons are recorded instead of drawn ---
  void BeginPath();
  void EndPath();
  void StrokePath();
  void FillPath();

  // --- Pixels between canvases and bitmaps ---
  // Copies ASource's pixels in ASourceRect to ADest (stretched when the sizes differ) by CopyMode.
  // A source without readable pixels copies nothing; the source may be this canvas.
  void CopyRect(const TRect& ADest, TCanvas& ASource, const TRect& ASourceRect);
  // Draws the bitmap at (X, Y), leaving out its transparent colour when it is Transparent.
  void Draw(int AX, int AY, const TBitmap& ABitmap);
  void StretchDraw(const TRect& ADest, const TBitmap& ABitmap);
  // Copies ASourceRect of the bitmap to ADest (stretched when the sizes differ), ignoring
  // transparency and the copy mode.
  void DrawBitmapRect(const TRect& ADest, const TBitmap& ABitmap, const TRect& ASourceRect);
  // Copies ASourceRect of the bitmap to ADest with the pixels of AColor replaced by the brush (left
  // as they are for a clear brush).
  void BrushCopy(const TRect& ADest, const TBitmap& ABitmap, const TRect& ASourceRect, TColor AColor);

  // --- Clip ---
  // False (and ARegion untouched) when the canvas has no clip region.
  bool GetClipRegion(TRegion& ARegion) const;
  // Replaces the clip region by a copy of ARegion (device pixels); nullptr removes it.
  void SelectClipRegion(const TRegion* ARegion);
  void ExcludeClipRect(const TRect& ARect);
  void IntersectClipRect(const TRect& ARect);
  // Whether any pixel of the logical rectangle may be drawn.
  bool RectVisible(const TRect& ARect) const;
  // The logical bounds of what may be drawn.
  TRect ClipRect() const;

  // --- Origins ---
  TPoint WindowOrigin() const { return FWindowOrigin; }
  void SetWindowOrigin(TPoint AValue);
  TPoint ViewportOrigin() const { return FViewportOrigin; }
  void SetViewportOrigin(TPoint AValue);

  // --- Device state stack: clip, origins, background mode, text justification, escapement ---
  // Returns the depth after saving (1 for the first save).
  int SaveState();
  // Restores the state saved at depth AIndex (negative: relative to the top, -1 the last save) and
  // drops the later saves; an invalid index does nothing.
  void RestoreState(int AIndex = -1);

  // --- Text ---
  void TextOut(int AX, int AY, std::string_view AText);
  // TextOut clipped to AClip (nullptr: unclipped).
  void TextOutClipped(int AX, int AY, std::string_view AText, const TRect* AClip);
  // Text at (X, Y) clipped to ARect; an opaque background fills the whole rectangle.
  void TextRect(const TRect& ARect, int AX, int AY, std::string_view AText);
  // Single-line extent in the current font (text justification included); (0, 0) for empty text.
  TSize TextExtent(std::string_view AText);
  int TextWidth(std::string_view AText) { return TextExtent(AText).cx; }
  int TextHeight(std::string_view AText) { return TextExtent(AText).cy; }
  // How many bytes of AText fit in AMaxWidth (never splitting a character). When AExtents is given,
  // it receives for each byte the width of the text up to the end of that byte's character.
  int TextFitCount(std::string_view AText, int AMaxWidth, std::vector<int>* AExtents = nullptr);
  const TTextMetrics& TextMetrics();
  // Spreads AExtra pixels over the next outputs' break characters (the first ones get the
  // remainder); (0, 0) switches it off.
  void SetTextJustification(int AExtra, int ABreakCount);
  // Tabs stop every 8 average character widths from ATabOrigin; returns the extent drawn.
  TSize TabbedTextOut(int AX, int AY, std::string_view AText, int ATabOrigin);
  TSize TabbedTextExtent(std::string_view AText);
  // Rotates following text output by AValue tenths of a degree counter-clockwise.
  int FontEscapement() const { return FEscapement; }
  void SetFontEscapement(int AValue) { FEscapement = AValue; }

  struct TImpl;
  TImpl& Impl() const { return *FImpl; }

private:
  TPen FPen;
  TBrush FBrush;
  TFont FFont;
  TCopyMode FCopyMode = cmSrcCopy;
  TPoint FPenPos;
  TPoint FWindowOrigin;
  TPoint FViewportOrigin;
  int FEscapement = 0;
  std::unique_ptr<TImpl> FImpl;
};
