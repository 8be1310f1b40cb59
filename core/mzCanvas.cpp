/*
 * Implements drawing on top of a platform canvas, with regions that serve as clip shapes. Fills,
 * frames and text end in calls on the wrapped canvas, and helpers build on each other: frames are
 * made of filled bands, and aligned text is measured first and then placed. Brush, font, copy mode
 * and clip live on that canvas, so a method that changes them affects whatever is drawn next
 * unless it puts them back. Clip regions are held in device coordinates and converted by the draw
 * origin on the way in and out.
 */
#include "core/mzCanvas.h"

#include "core/mzGraphics.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TextLayout.h"

namespace {
// Division rounding toward negative infinity, so that tiles line up left of the origin too.
int FloorDiv(int A, int B) { return A / B - ((A % B != 0) && ((A < 0) != (B < 0)) ? 1 : 0); }
}  // namespace

// --- TmzRegion -----------------------------------------------------------------------------------

TmzRegion::TmzRegion() : FHandle(std::make_unique<TRegion>()) {}

// A null handle is replaced by an empty region, so FHandle is set after every constructor and
// Handle() can dereference it unchecked.
TmzRegion::TmzRegion(std::unique_ptr<TRegion> AHandle)
    : FHandle(AHandle ? std::move(AHandle) : std::make_unique<TRegion>()) {}

TmzRegion::TmzRegion(const TRect& ARect) : FHandle(std::make_unique<TRegion>(ARect)) {}

TmzRegion::TmzRegion(int ALeft, int ATop, int ARight, int ABottom)
    : TmzRegion(TRect{ALeft, ATop, ARight, ABottom}) {}

void TmzRegion::CombineWith(const TmzRegion& ARegion, TmzRegionOperation AOperation) {
  // Indexed by the value of TmzRegionOperation, so both must keep the same order: rgoDifference is
  // 2 and picks rcmDiff. Entry 0 only fills the place of rgoReplace, which is handled separately
  // below.
  static constexpr TRegionCombineMode modes[] = {rcmCopy, rcmOr, rcmDiff, rcmAnd};
  if (AOperation == rgoReplace)
    FHandle->Combine(ARegion.Handle(), ARegion.Handle(), rcmCopy);
  else
    FHandle->CombineWith(ARegion.Handle(), modes[AOperation]);
}

// A null region leaves this one unchanged, even for rgoReplace.
void TmzRegion::CombineWith(std::unique_ptr<TmzRegion> ARegion, TmzRegionOperation AOperation) {
  if (ARegion) CombineWith(*ARegion, AOperation);
}

bool TmzRegion::SameAs(const TmzRegion* ARegion) const {
  if (!ARegion) return false;
  if (Empty() && ARegion->Empty()) return true;
  return Handle() == ARegion->Handle();
}

// --- TmzCanvas -----------------------------------------------------------------------------------

std::uint32_t TextFlagsToFormat(TmzTextFlags AFlags) {
  // The platform flag is the inverse of ours: prefix handling is off unless tfShowPrefix asks for
  // it. Left and top alignment have no flag here, being what remains when no other alignment is
  // set.
  std::uint32_t result = (AFlags & tfShowPrefix) ? 0u : std::uint32_t(dtNoPrefix);
  if (AFlags & tfAlignRight) result |= dtRight;
  if (AFlags & tfAlignHCenter) result |= dtCenter;
  if (AFlags & tfAlignBottom) result |= dtBottom;
  if (AFlags & tfAlignVCenter) result |= dtVCenter;
  if (AFlags & tfSingleLine) result |= dtSingleLine;
  if (AFlags & tfDontClip) result |= dtNoClip;
  if (AFlags & tfExpandTabs) result |= dtExpandTabs;
  if (AFlags & tfWordBreak) {
    result |= dtWordBreak;
    if (!(AFlags & tfDontBreakChars)) result |= dtEditControl;
  }
  if (AFlags & tfShowEndEllipsis) result |= dtEndEllipsis;
  if (AFlags & tfCalcRect) result |= dtCalcRect;
  if (AFlags & tfShowPathEllipsis) result |= dtPathEllipsis;
  return result;
}

TmzCanvas::TmzCanvas(TCanvas* ACanvas) : FCanvas(ACanvas) {}

TmzCanvas::~TmzCanvas() = default;

// With the viewport at (10, 20) and the window at (3, 5) the result is (7, 15).
TPoint TmzCanvas::GetDrawOrigin() const {
  const TPoint viewport = FCanvas->ViewportOrigin(), window = FCanvas->WindowOrigin();
  return {viewport.X - window.X, viewport.Y - window.Y};
}

void TmzCanvas::SetBrushColor(TColor AValue) {
  if (Brush().Color() != AValue) Brush().SetColor(AValue);
}

void TmzCanvas::CopyArea(const TRect& ADest, TCanvas& ASource, const TRect& ASourceRect) {
  FCanvas->CopyRect(ADest, ASource, ASourceRect);
}

void TmzCanvas::FillRect(const TRect& ARect, const TBitmap* ABitmap, bool AExcludeRect) {
  if (ARect.IsEmpty()) return;
  if (!ABitmap || ABitmap->Empty()) {
    FCanvas->FillRect(ARect);
  } else {
    const int w = ABitmap->Width(), h = ABitmap->Height();
    // Right and Bottom are exclusive, hence the - 1: a rectangle ending at 20 with tiles 10 wide
    // stops at column 1. FloorDiv puts a left edge of -5 in column -1, where plain division would
    // give 0 and leave that strip unpainted.
    const int lastCol = FloorDiv(ARect.Right - 1, w), lastRow = FloorDiv(ARect.Bottom - 1, h);
    for (int row = FloorDiv(ARect.Top, h); row <= lastRow; ++row) {
      for (int col = FloorDiv(ARect.Left, w); col <= lastCol; ++col) {
        // Cuts the grid cell to the rectangle. For 5 to 25 with tiles 10 wide, the pieces are 5 to
        // 10, 10 to 20 and 20 to 25.
        const TRect tile = IntersectRect(Bounds(col * w, row * h, w, h), ARect);
        if (tile.IsEmpty()) continue;
        TRect source = tile;
        // Moves the piece back into bitmap coordinates: 20 to 25 in column 2 becomes 0 to 5.
        OffsetRect(source, -col * w, -row * h);
        FCanvas->DrawBitmapRect(tile, *ABitmap, source);
      }
    }
  }
  // Must follow the painting, or the fill itself would be clipped away. An empty rectangle has
  // returned earlier and leaves the clip alone.
  if (AExcludeRect) SetClipRegion(std::make_unique<TmzRegion>(ARect), rgoDifference);
}

void TmzCanvas::FrameRect(const TRect& ARect, TColor AColor, int ALineWidth, TmzBorders ABorders,
                          bool AExcludeFrame) {
  if (ARect.IsEmpty()) return;
  if (AColor != clDefault) SetBrushColor(AColor);
  const TRect& r = ARect;
  const int n = ALineWidth;
  // Each band is limited to the opposite edge, so a line width of 10 in a rectangle 4 wide paints
  // 4 pixels. With AExcludeFrame a band leaves the clip region as soon as it is painted, so later
  // bands skip the shared corners.
  if (ABorders.Contains(bLeft))
    FillRect({r.Left, r.Top, std::min(r.Left + n, r.Right), r.Bottom}, nullptr, AExcludeFrame);
  if (ABorders.Contains(bRight))
    FillRect({std::max(r.Right - n, r.Left), r.Top, r.Right, r.Bottom}, nullptr, AExcludeFrame);
  if (ABorders.Contains(bTop))
    FillRect({r.Left, r.Top, r.Right, std::min(r.Top + n, r.Bottom)}, nullptr, AExcludeFrame);
  if (ABorders.Contains(bBottom))
    FillRect({r.Left, std::max(r.Bottom - n, r.Top), r.Right, r.Bottom}, nullptr, AExcludeFrame);
}

void TmzCanvas::FrameAndFillRect(const TRect& ARect, const TBitmap* ABackgroundBitmap, TColor ABackgroundColor,
                                 TmzBorders ABorders, TColor AFrameColor, int ALineWidth, bool AExclude) {
  // The frame comes first because it may change the brush colour; the background colour is set
  // after it. Only sides that have a border shrink the interior: 0 to 100 with both side borders 2
  // wide leaves 2 to 98.
  FrameRect(ARect, AFrameColor, ALineWidth, ABorders, AExclude);
  TRect r = ARect;
  if (ABorders.Contains(bLeft)) r.Left += ALineWidth;
  if (ABorders.Contains(bTop)) r.Top += ALineWidth;
  if (ABorders.Contains(bRight)) r.Right -= ALineWidth;
  if (ABorders.Contains(bBottom)) r.Bottom -= ALineWidth;
  SetBrushColor(ABackgroundColor);
  FillRect(r, ABackgroundBitmap, AExclude);
}

// Passes its own solid brushes to the platform canvas, so the current brush colour survives,
// unlike in FrameRect.
void TmzCanvas::DrawTwoColorFrame(const TRect& ARect, TColor ALeftTopColor, TColor ARightBottomColor,
                                  TmzBorders ABorders, int ALineWidth) {
  const TRect& r = ARect;
  const int n = ALineWidth;
  if (ABorders.Contains(bLeft))
    FCanvas->FillRect({r.Left, r.Top, r.Left + n, r.Bottom}, GetSolidBrush(ALeftTopColor));
  if (ABorders.Contains(bTop))
    FCanvas->FillRect({r.Left, r.Top, r.Right, r.Top + n}, GetSolidBrush(ALeftTopColor));
  if (ABorders.Contains(bRight))
    FCanvas->FillRect({r.Right - n, r.Top, r.Right, r.Bottom}, GetSolidBrush(ARightBottomColor));
  if (ABorders.Contains(bBottom))
    FCanvas->FillRect({r.Left, r.Bottom - n, r.Right, r.Bottom}, GetSolidBrush(ARightBottomColor));
}

// Draws a single one-pixel ring; AOuter selects which ring's colours are used. Sunken edges have
// the shadow tones at left and top, raised ones at right and bottom.
void TmzCanvas::Draw3DEdge(const TRect& ARect, bool ASunken, bool AOuter, TmzBorders ABorders) {
  TColor leftTop, rightBottom;
  if (ASunken) {
    leftTop = AOuter ? clBtnShadow : cl3DDkShadow;
    rightBottom = AOuter ? clBtnHighlight : cl3DLight;
  } else {
    leftTop = AOuter ? cl3DLight : clBtnHighlight;
    rightBottom = AOuter ? cl3DDkShadow : clBtnShadow;
  }
  DrawTwoColorFrame(ARect, leftTop, rightBottom, ABorders, 1);
}

// The white brush and black font colour stay set on the canvas afterwards.
void TmzCanvas::DrawFocusFrame(const TRect& ARect) {
  SetBrushColor(clWhite);
  Font().SetColor(clBlack);
  FCanvas->DrawFocusRect(ARect);
}

void TmzCanvas::PaintGlyph(int AX, int AY, const TBitmap& AGlyph, bool AEnabled, TColor ABackgroundColor) {
  DrawGlyphAt(*FCanvas, AX, AY, nullptr, ABackgroundColor, AEnabled, AGlyph);
}

TSize TmzCanvas::MeasureText(std::string_view AText) {
  if (AText.empty()) return {};
  return FCanvas->TextExtent(AText);
}

int TmzCanvas::FontHeight(const TFont& AFont) {
  Font().Assign(AFont);
  return FCanvas->TextHeight("Qq");
}

// Copies the area onto itself in a mode that inverts the destination. The copy mode ends as
// cmSrcCopy, whatever it was before the call.
void TmzCanvas::InvertRect(const TRect& ARect) {
  SetCopyMode(cmDstInvert);
  FCanvas->CopyRect(ARect, *FCanvas, ARect);
  SetCopyMode(cmSrcCopy);
}

void TmzCanvas::CalcTextRect(std::string_view AText, TRect& ARect, TmzTextFlags AFlags) {
  const int w0 = ARect.Width(), h0 = ARect.Height();
  const std::uint32_t format = TextFlagsToFormat(AFlags);
  // Gives the formatter a positive width to work with. The alignment below still uses the original
  // width w0.
  if (w0 <= 0 && !AText.empty()) ARect.Right = ARect.Left + 1;
  // Vertical centring is left out of the measurement because it is applied below from the height
  // difference.
  DrawFormattedText(*FCanvas, AText, ARect, (format | dtCalcRect) & ~std::uint32_t(dtVCenter));
  const int w1 = ARect.Width(), h1 = ARect.Height();
  // The measured rectangle is moved within the original one: text 40 wide in a width of 100 shifts
  // by 30 when centred and by 60 when right-aligned.
  if (format & dtCenter)
    OffsetRect(ARect, (w0 - w1) / 2, 0);
  else if (format & dtRight)
    OffsetRect(ARect, w0 - w1, 0);
  if (format & dtVCenter)
    OffsetRect(ARect, 0, (h0 - h1) / 2);
  else if (format & dtBottom)
    OffsetRect(ARect, 0, h0 - h1);
}

// Takes one of two routes: plain single-line text is placed here and output at a point, while text
// with prefixes, ellipses or several lines goes through the platform formatter. Brush style and
// font colour are restored at the end.
void TmzCanvas::DrawText(std::string_view AText, TRect ARect, TmzTextFlags AFlags, bool AEnabled) {
  if (AText.empty()) return;
  const bool pointOutput =
      (AFlags & tfSingleLine) && !(AFlags & (tfShowPrefix | tfShowEndEllipsis | tfShowPathEllipsis));
  const TSize extent = MeasureText(AText);
  // Text that fits needs no clipping. This has to come before the flags are translated to format
  // and before clip is derived from them.
  if (ARect.Width() >= extent.cx && ARect.Height() >= extent.cy) AFlags |= tfDontClip;
  // The disabled look draws one pixel down-right too, so it aligns one pixel further in.
  const int d = AEnabled ? 0 : 1;
  std::uint32_t format = 0;
  if (!pointOutput) {
    // The formatter aligns vertically only single lines: place the block first.
    if (!(AFlags & tfSingleLine) && (AFlags & (tfAlignBottom | tfAlignVCenter))) {
      // Starts with no height, since only the measured height is wanted. A block 30 high in a
      // rectangle from 0 to 100 then starts at 70 for bottom alignment (69 when disabled) or at 35
      // when centred.
      TRect r{ARect.Left, ARect.Top, ARect.Left + ARect.Width() - d, ARect.Top};
      CalcTextRect(AText, r,
                   tfAlignLeft | tfAlignTop | (AFlags & (tfWordBreak | tfShowPrefix | tfDontBreakChars)));
      const int height = r.Height();
      if (AFlags & tfAlignBottom)
        ARect.Top = ARect.Bottom - height - d;
      else
        ARect.Top = (ARect.Top + ARect.Bottom - height) / 2;
    }
    format = TextFlagsToFormat(AFlags);
  } else {
    if (extent.cx < ARect.Width()) {
      // The mask 7 covers the three horizontal alignment bits, and 0x38 below the three vertical
      // ones. As the whole group is compared, a combination such as right plus centre matches
      // neither case and the text stays at the left.
      if ((AFlags & 7) == tfAlignRight)
        ARect.Left = ARect.Right - extent.cx - d;
      else if ((AFlags & 7) == tfAlignHCenter)
        ARect.Left = (ARect.Left + ARect.Right - extent.cx) / 2;
    }
    if (extent.cy < ARect.Height()) {
      if ((AFlags & 0x38) == tfAlignBottom)
        ARect.Top = ARect.Bottom - extent.cy - d;
      else if ((AFlags & 0x38) == tfAlignVCenter)
        ARect.Top = (ARect.Top + ARect.Bottom - extent.cy) / 2;
    }
  }
  const bool clip = !(AFlags & tfDontClip);
  // R is taken by value because the formatter can write to the rectangle it gets, and the disabled
  // look outputs twice.
  auto output = [&](TRect R) {
    if (pointOutput)
      FCanvas->TextOutClipped(R.Left, R.Top, AText, clip ? &R : nullptr);
    else
      DrawFormattedText(*FCanvas, AText, R, format);
  };
  const TBrushStyle brushStyle = Brush().Style();
  const TColor fontColor = Font().Color();
  if (!AEnabled) {
    // A clear brush keeps the second pass from painting a text background over the highlight. The
    // highlight goes one pixel down-right first, then the shadow at the original place on top.
    Brush().SetStyle(bsClear);
    TRect r = ARect;
    ++r.Left;
    ++r.Top;
    Font().SetColor(clBtnHighlight);
    output(r);
    OffsetRect(r, -1, -1);
    Font().SetColor(clBtnShadow);
    output(r);
  } else {
    output(ARect);
  }
  if (Brush().Style() != brushStyle) Brush().SetStyle(brushStyle);
  Font().SetColor(fontColor);
}

std::unique_ptr<TmzRegion> TmzCanvas::GetClipRegion(bool AConsiderOrigin) {
  auto result = std::make_unique<TmzRegion>();
  // The large rectangle stands for an unlimited clip, so that a difference or intersection has
  // something to work on. It is in device coordinates and gets shifted below like a real region.
  if (!FCanvas->GetClipRegion(result->Handle())) result->Handle() = TRegion(TRect{0, 0, 30000, 30000});
  if (AConsiderOrigin) {
    const TPoint origin = GetDrawOrigin();
    result->Shift(-origin.X, -origin.Y);
  }
  return result;
}

void TmzCanvas::SetClipRegion(const TmzRegion& ARegion, TmzRegionOperation AOperation, bool AConsiderOrigin) {
  if (AOperation != rgoReplace) {
    // Reads the current clip, combines it and sets the result through the replace path, so the
    // recursion is one level deep. Both calls need the same AConsiderOrigin, or the existing clip
    // would move by the draw origin.
    std::unique_ptr<TmzRegion> clip = GetClipRegion(AConsiderOrigin);
    clip->CombineWith(ARegion, AOperation);
    SetClipRegion(std::move(clip), rgoReplace, AConsiderOrigin);
    return;
  }
  TRegion region = ARegion.Handle();
  if (AConsiderOrigin) {
    // Logical to device, the reverse of GetClipRegion: with an origin of (10, 0), 0 to 5 becomes
    // 10 to 15.
    const TPoint origin = GetDrawOrigin();
    region.Offset(origin.X, origin.Y);
  }
  FCanvas->SelectClipRegion(&region);
}

// A null region leaves the current clip in place; it does not remove it.
void TmzCanvas::SetClipRegion(std::unique_ptr<TmzRegion> ARegion, TmzRegionOperation AOperation,
                              bool AConsiderOrigin) {
  if (ARegion) SetClipRegion(*ARegion, AOperation, AConsiderOrigin);
}

// The brush style, pen, copy mode and clip are not saved, so a caller that changes them must
// restore them itself.
void TmzCanvas::SaveState(TmzCanvasState& AState) {
  AState.BrushColor = Brush().Color();
  AState.Font.Assign(Font());
}

void TmzCanvas::RestoreState(const TmzCanvasState& AState) {
  Brush().SetColor(AState.BrushColor);
  Font().Assign(AState.Font);
}

// --- Screen canvas -------------------------------------------------------------------------------

TmzScreenCanvas::TmzScreenCanvas() : TmzCanvas(nullptr), FScreen(CreateScreenCanvas()) { FCanvas = FScreen.get(); }

// FScreen is destroyed before the base part, so FCanvas already dangles when ~TmzCanvas runs; the
// base destructor must not use it.
TmzScreenCanvas::~TmzScreenCanvas() = default;

// All callers share one font and brush, so set the font before measuring and do not count on what
// an earlier caller left.
TmzScreenCanvas& ScreenCanvas() {
  static TmzScreenCanvas canvas;
  return canvas;
}

TmzScreenCanvas& EditorScreenCanvas() {
  static TmzScreenCanvas canvas;
  return canvas;
}
