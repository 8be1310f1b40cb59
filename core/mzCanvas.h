#pragma once
// The drawing wrapper every control of the pack paints through. TmzCanvas sits on a platform canvas
// (not owned) and adds fills with a colour or a tiled bitmap, banded frames, two-colour and 3D frames,
// text output with its own flags and a disabled look, glyphs with a transparent colour, and clip
// arithmetic through TmzRegion. State set through the wrapper (brush colour, font, clip) stays on the
// platform canvas, so code that mixes both sees one state.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/base/Set.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsTypes.h"
#include "platform/ui/Region.h"

// --- Regions -------------------------------------------------------------------------------------

enum TmzRegionOperation { rgoReplace, rgoUnion, rgoDifference, rgoIntersect };

class TmzRegion {
public:
  // An empty region (a zero rectangle).
  TmzRegion();
  // Takes over a platform region.
  explicit TmzRegion(std::unique_ptr<TRegion> AHandle);
  explicit TmzRegion(const TRect& ARect);
  TmzRegion(int ALeft, int ATop, int ARight, int ABottom);
  TmzRegion(const TmzRegion&) = delete;
  TmzRegion& operator=(const TmzRegion&) = delete;

  TRegion& Handle() { return *FHandle; }
  const TRegion& Handle() const { return *FHandle; }
  bool Empty() const { return FHandle->IsEmpty(); }
  TRect BoundsRect() const { return FHandle->BoundingBox(); }

  // rgoReplace copies ARegion into this one; the others combine in place.
  void CombineWith(const TmzRegion& ARegion, TmzRegionOperation AOperation);
  // As above, consuming ARegion (the other region is freed).
  void CombineWith(std::unique_ptr<TmzRegion> ARegion, TmzRegionOperation AOperation);
  // True when both are empty or equal; false for null.
  bool SameAs(const TmzRegion* ARegion) const;
  void Shift(int ADX, int ADY) { FHandle->Offset(ADX, ADY); }
  bool ContainsPoint(TPoint APoint) const { return FHandle->Contains(APoint); }
  bool ContainsPoint(int AX, int AY) const { return FHandle->Contains(AX, AY); }

private:
  std::unique_ptr<TRegion> FHandle;
};

// --- Flags ---------------------------------------------------------------------------------------

enum TmzBorder { bLeft, bTop, bRight, bBottom };
using TmzBorders = TSet<TmzBorder>;
inline constexpr TmzBorders mzBordersAll{bLeft, bTop, bRight, bBottom};

using TmzTextFlags = std::uint32_t;
inline constexpr TmzTextFlags tfAlignLeft = 0x1;
inline constexpr TmzTextFlags tfAlignRight = 0x2;
inline constexpr TmzTextFlags tfAlignHCenter = 0x4;
inline constexpr TmzTextFlags tfAlignTop = 0x8;
inline constexpr TmzTextFlags tfAlignBottom = 0x10;
inline constexpr TmzTextFlags tfAlignVCenter = 0x20;
inline constexpr TmzTextFlags tfSingleLine = 0x40;
inline constexpr TmzTextFlags tfDontClip = 0x80;
inline constexpr TmzTextFlags tfExpandTabs = 0x100;
inline constexpr TmzTextFlags tfShowPrefix = 0x200;
inline constexpr TmzTextFlags tfWordBreak = 0x400;
inline constexpr TmzTextFlags tfShowEndEllipsis = 0x800;
inline constexpr TmzTextFlags tfCalcRect = 0x1000;
inline constexpr TmzTextFlags tfShowPathEllipsis = 0x2000;
inline constexpr TmzTextFlags tfDontBreakChars = 0x4000;

// The platform format flags a TmzTextFlags value stands for.
std::uint32_t TextFlagsToFormat(TmzTextFlags AFlags);

// Brush colour, font and font colour, as SaveState takes them.
struct TmzCanvasState {
  TColor BrushColor = clNone;
  TFont Font;
};

// --- Canvas --------------------------------------------------------------------------------------

class TmzCanvas {
public:
  // ACanvas is not owned and must outlive the wrapper.
  explicit TmzCanvas(TCanvas* ACanvas);
  virtual ~TmzCanvas();
  TmzCanvas(const TmzCanvas&) = delete;
  TmzCanvas& operator=(const TmzCanvas&) = delete;

  TCanvas& Canvas() const { return *FCanvas; }
  TBrush& Brush() const { return FCanvas->Brush(); }
  TFont& Font() const { return FCanvas->Font(); }
  TPen& Pen() const { return FCanvas->Pen(); }
  TCopyMode CopyMode() const { return FCanvas->CopyMode(); }
  void SetCopyMode(TCopyMode AValue) { FCanvas->SetCopyMode(AValue); }

  // Viewport origin minus window origin: where logical (0, 0) lies on the device.
  TPoint GetDrawOrigin() const;
  // Sets the brush colour only when it differs (a clear brush with that colour stays clear).
  void SetBrushColor(TColor AValue);
  void SetPixelColor(int AX, int AY, TColor AColor) { FCanvas->SetPixel(AX, AY, AColor); }
  // Copies by the platform canvas's copy mode.
  void CopyArea(const TRect& ADest, TCanvas& ASource, const TRect& ASourceRect);
  void DrawBitmap(int AX, int AY, const TBitmap& ABitmap) { FCanvas->Draw(AX, AY, ABitmap); }

  // Fills with the brush, or tiles ABitmap on a grid anchored at logical (0, 0) so that neighbouring
  // fills line up. With AExcludeRect the rectangle is then removed from the clip region.
  void FillRect(const TRect& ARect, const TBitmap* ABitmap = nullptr, bool AExcludeRect = false);
  // The chosen sides as bands of ALineWidth pixels in AColor (clDefault: the brush colour), never
  // beyond ARect.
  void FrameRect(const TRect& ARect, TColor AColor = clDefault, int ALineWidth = 1,
                 TmzBorders ABorders = mzBordersAll, bool AExcludeFrame = false);
  void FrameAndFillRect(const TRect& ARect, const TBitmap* ABackgroundBitmap, TColor ABackgroundColor,
                        TmzBorders ABorders, TColor AFrameColor, int ALineWidth = 1, bool AExclude = false);
  // Left and top in ALeftTopColor, then right and bottom in ARightBottomColor (which win the corners).
  void DrawTwoColorFrame(const TRect& ARect, TColor ALeftTopColor, TColor ARightBottomColor,
                         TmzBorders ABorders = mzBordersAll, int ALineWidth = 1);
  void Draw3DEdge(const TRect& ARect, bool ASunken, bool AOuter, TmzBorders ABorders = mzBordersAll);
  void DrawFocusFrame(const TRect& ARect);
  // The glyph with its transparent colour showing ABackgroundColor (clNone: what is below); disabled:
  // the grayed look of an image list.
  void PaintGlyph(int AX, int AY, const TBitmap& AGlyph, bool AEnabled = true, TColor ABackgroundColor = clNone);

  // Text in ARect by AFlags; disabled text is embossed in button highlight and shadow.
  void DrawText(std::string_view AText, TRect ARect, TmzTextFlags AFlags, bool AEnabled = true);
  // Measures AText by AFlags into ARect, keeping its alignment within the original rectangle.
  void CalcTextRect(std::string_view AText, TRect& ARect, TmzTextFlags AFlags);
  // Single-line extent in the current font; (0, 0) for empty text.
  TSize MeasureText(std::string_view AText);
  int MeasureTextWidth(std::string_view AText) { return MeasureText(AText).cx; }
  int MeasureTextHeight(std::string_view AText) { return MeasureText(AText).cy; }
  // Assigns AFont to the canvas and returns the height of "Qq".
  int FontHeight(const TFont& AFont);
  void InvertRect(const TRect& ARect);

  void MoveTo(int AX, int AY) { FCanvas->MoveTo(AX, AY); }
  void LineTo(int AX, int AY) { FCanvas->LineTo(AX, AY); }
  void Polygon(const TPoint* APoints, int ACount) { FCanvas->Polygon(APoints, ACount); }
  void Polyline(const TPoint* APoints, int ACount) { FCanvas->Polyline(APoints, ACount); }
  // Rotates following text by AAngle degrees counter-clockwise (0 restores upright text).
  void SetFontAngle(int AAngle) { FCanvas->SetFontEscapement(AAngle * 10); }
  void BeginPath() { FCanvas->BeginPath(); }
  void EndPath() { FCanvas->EndPath(); }

  void ExcludeFromClip(const TRect& ARect) { FCanvas->ExcludeClipRect(ARect); }
  void IntersectClip(const TRect& ARect) { FCanvas->IntersectClipRect(ARect); }
  // A new region (owned by the caller): the clip region, or (0, 0, 30000, 30000) when there is none;
  // with AConsiderOrigin in logical coordinates.
  std::unique_ptr<TmzRegion> GetClipRegion(bool AConsiderOrigin = true);
  // Combines the clip region with ARegion by AOperation, consuming ARegion.
  void SetClipRegion(std::unique_ptr<TmzRegion> ARegion, TmzRegionOperation AOperation,
                     bool AConsiderOrigin = true);
  // As above, leaving ARegion unchanged.
  void SetClipRegion(const TmzRegion& ARegion, TmzRegionOperation AOperation, bool AConsiderOrigin = true);
  bool IsRectVisible(const TRect& ARect) const { return FCanvas->RectVisible(ARect); }

  void SaveState(TmzCanvasState& AState);
  void RestoreState(const TmzCanvasState& AState);

protected:
  TCanvas* FCanvas;
};

// A canvas over the whole screen: for measuring text and bitmap transfers outside any control.
class TmzScreenCanvas : public TmzCanvas {
public:
  TmzScreenCanvas();
  ~TmzScreenCanvas() override;

private:
  std::unique_ptr<TCanvas> FScreen;
};

// The process-wide screen canvas, created on first use.
TmzScreenCanvas& ScreenCanvas();
// The editor layer's own screen canvas: editors measure their text on it before they have a
// control to draw on, with fonts of their own that must not leak into ScreenCanvas's users.
// Created on first use.
TmzScreenCanvas& EditorScreenCanvas();
