/*
 * Paints on small off-screen surfaces through the canvas wrapper and checks the result by reading
 * pixels back. Single pixels, counts of one colour and the box around all ink show where drawing
 * went, and the clip tests also query regions directly. Drawing calls take logical coordinates
 * while the pixel probes take device ones, so tests that move the window origin convert between
 * the two. Each canvas test builds its own surfaces, whereas the screen canvas tests at the end
 * use shared objects and set the font they need first.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "PaintTestUtil.h"
#include "core/mzCanvas.h"
#include "core/mzClipScope.h"
#include "core/mzGraphics.h"

namespace {
// Pixels hold plain RGB values, so a system colour has to be resolved before it is compared with
// one.
TColor Rgb(TColor AColor) { return ColorToRGB(AColor); }

// Takes the rectangle by value, so the caller's box stays as it was and can be shifted again by
// another amount.
TRect Shifted(TRect R, int DX, int DY) {
  OffsetRect(R, DX, DY);
  return R;
}
}  // namespace

TEST(CanvasFrameRect, WideBandsFillTheRectangleAndNeverLeaveIt) {
  struct TCase {
    TRect R;
    int Width;
  };
  // In each case two opposite bands overlap: 5 + 5 exceeds the height of 6, 100 exceeds both
  // sides, and 2 + 2 exceeds the width of 3. The frame then has no hollow middle, and the count
  // below must equal the whole area.
  for (const TCase& c : {TCase{{10, 10, 20, 16}, 5}, TCase{{10, 10, 20, 16}, 100}, TCase{{3, 4, 6, 30}, 2}}) {
    TPaintSurface s(40, 40);
    s.Canvas.FrameRect(c.R, clRed, c.Width);
    EXPECT_EQ(s.InkBox(), c.R) << c.Width;
    EXPECT_EQ(s.CountColor(clRed, c.R), c.R.Width() * c.R.Height()) << c.Width;
  }
}

TEST(CanvasFrameRect, DrawsOnlyTheChosenSidesAndKeepsTheColourAsBrush) {
  TPaintSurface s(30, 30);
  // Two pixels wide, the left band covers columns 5 and 6 and the bottom band rows 23 and 24,
  // since the right and bottom bounds are exclusive.
  s.Canvas.FrameRect({5, 5, 25, 25}, clBlue, 2, {bLeft, bBottom});
  EXPECT_EQ(s.At(5, 10), clBlue);
  EXPECT_EQ(s.At(6, 10), clBlue);
  EXPECT_EQ(s.At(15, 24), clBlue);
  EXPECT_EQ(s.At(15, 5), clWhite);   // top not drawn
  EXPECT_EQ(s.At(24, 10), clWhite);  // right not drawn
  EXPECT_EQ(s.Canvas.Brush().Color(), clBlue);
}

TEST(CanvasTwoColorFrame, RightBottomColourWinsTheTopRightAndBottomLeftCorners) {
  TPaintSurface s(20, 20);
  const TRect r{5, 5, 15, 12};
  s.Canvas.DrawTwoColorFrame(r, clRed, clBlue);
  // The last column is 14 and the last row 11. Only the top-left corner is purely left and top;
  // the two corners shared by both colours, (14, 5) and (5, 11), go to the second one.
  EXPECT_EQ(s.At(5, 5), clRed);
  EXPECT_EQ(s.At(14, 5), clBlue);
  EXPECT_EQ(s.At(5, 11), clBlue);
  EXPECT_EQ(s.At(14, 11), clBlue);
  EXPECT_EQ(s.At(10, 5), clRed);
  EXPECT_EQ(s.At(10, 11), clBlue);
  EXPECT_EQ(s.InkBox(), r);
  EXPECT_EQ(s.At(10, 8), clWhite);  // inside untouched
}

TEST(Canvas3DEdge, UsesTheSystemColoursOfEachKind) {
  struct TCase {
    bool Sunken, Outer;
    TColor LeftTop, RightBottom;
  };
  // Sunken and raised edges swap their colours, and the outer and inner kinds use different pairs,
  // so all four combinations are listed.
  for (const TCase& c :
       {TCase{true, true, clBtnShadow, clBtnHighlight}, TCase{true, false, cl3DDkShadow, cl3DLight},
        TCase{false, true, cl3DLight, cl3DDkShadow}, TCase{false, false, clBtnHighlight, clBtnShadow}}) {
    TPaintSurface s(20, 20);
    s.Canvas.FillRect({0, 0, 20, 20});
    s.Canvas.Draw3DEdge({2, 2, 12, 12}, c.Sunken, c.Outer);
    // The far edges of {2, 2, 12, 12} lie at 11. Probing at 6 along each side stays clear of the
    // corners, where two sides meet.
    EXPECT_EQ(s.At(2, 6), Rgb(c.LeftTop)) << c.Sunken << c.Outer;
    EXPECT_EQ(s.At(6, 2), Rgb(c.LeftTop)) << c.Sunken << c.Outer;
    EXPECT_EQ(s.At(11, 6), Rgb(c.RightBottom)) << c.Sunken << c.Outer;
    EXPECT_EQ(s.At(6, 11), Rgb(c.RightBottom)) << c.Sunken << c.Outer;
  }
}

namespace {
// A 16 x 16 bitmap whose every pixel says where it is.
TColor PatternPixel(int AX, int AY) { return RGB(std::uint8_t(AX * 15), std::uint8_t(AY * 15), 77); }
// The factor 15 takes the largest coordinate, 15, to 225, which still fits a byte, so no two
// pixels of the pattern are alike and a shifted tile shows up at once.
void MakePattern(TBitmap& ABitmap) {
  ABitmap.SetSize(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ABitmap.SetPixel(x, y, PatternPixel(x, y));
}
}  // namespace

TEST(CanvasFillRect, BitmapTilesLineUpWithTheOriginGrid) {
  TBitmap pattern;
  MakePattern(pattern);
  TPaintSurface s(50, 50);
  s.Canvas.FillRect({10, 10, 40, 40}, &pattern);
  // The tiles start at (0, 0) and not at the corner of the filled rectangle, so a pixel shows the
  // pattern at its coordinates modulo 16: (15, 17) gives (15, 1) and (39, 39) gives (7, 7).
  EXPECT_EQ(s.At(10, 10), PatternPixel(10, 10));
  EXPECT_EQ(s.At(15, 17), PatternPixel(15, 1));
  EXPECT_EQ(s.At(16, 16), PatternPixel(0, 0));
  EXPECT_EQ(s.At(39, 39), PatternPixel(7, 7));
  EXPECT_EQ(s.InkBox(), (TRect{10, 10, 40, 40}));
}

TEST(CanvasFillRect, TilesLeftOfTheLogicalOriginContinueTheGrid) {
  TBitmap pattern;
  MakePattern(pattern);
  TPaintSurface s(30, 30);
  // Logical (-10, -10) lands on device (10, 10).
  s.Canvas.Canvas().SetWindowOrigin({-20, -20});
  // The rectangle straddles the logical origin, so one fill covers both negative and positive
  // tiles.
  s.Canvas.FillRect({-10, -10, 10, 10}, &pattern);
  // Logical -10 must wrap upwards to -10 + 16 = 6. The plain remainder in C++ would stay at -10
  // and miss the pattern.
  EXPECT_EQ(s.At(10, 10), PatternPixel(6, 6));
  EXPECT_EQ(s.At(19, 19), PatternPixel(15, 15));
  // Device 20 is logical 0, where the next tile begins without a seam.
  EXPECT_EQ(s.At(20, 20), PatternPixel(0, 0));
  EXPECT_EQ(s.InkBox(), (TRect{10, 10, 30, 30}));
}

TEST(CanvasFillRect, ExcludeKeepsLaterFillsOutOfTheRectangle) {
  TPaintSurface s(30, 30);
  s.Canvas.SetBrushColor(clRed);
  // The last argument takes the rectangle out of the clip once it has been filled, so the blue
  // fill over the whole surface can only reach the pixels around it.
  s.Canvas.FillRect({5, 5, 10, 10}, nullptr, true);
  s.Canvas.SetBrushColor(clBlue);
  s.Canvas.FillRect({0, 0, 30, 30});
  EXPECT_EQ(s.At(5, 5), clRed);
  EXPECT_EQ(s.At(9, 9), clRed);
  EXPECT_EQ(s.At(10, 10), clBlue);
  EXPECT_EQ(s.At(4, 5), clBlue);
}

TEST(CanvasFillRect, EmptyRectangleDrawsNothing) {
  TPaintSurface s(10, 10);
  s.Canvas.SetBrushColor(clRed);
  // This rectangle has no width, and the next one has its right edge left of its left edge; both
  // count as empty.
  s.Canvas.FillRect({5, 5, 5, 9});
  s.Canvas.FrameRect({6, 6, 2, 9}, clRed);
  EXPECT_EQ(s.InkBox(), TRect{});
}

TEST(CanvasClip, WithoutAClipRegionTheRegionIsTheLargeSquareInLogicalCoordinates) {
  TPaintSurface s(10, 10);
  s.Canvas.Canvas().SetWindowOrigin({5, 7});
  // With the window origin at (5, 7), logical (5, 7) falls on device (0, 0), so the draw origin is
  // the negated window origin.
  EXPECT_EQ(s.Canvas.GetDrawOrigin(), (TPoint{-5, -7}));
  // Passing true gives logical coordinates: the square of 30000 pixels moves by the window origin,
  // 0 + 5 to 30000 + 5 across and 0 + 7 to 30000 + 7 down. Passing false leaves it in device
  // coordinates.
  EXPECT_EQ(s.Canvas.GetClipRegion(true)->BoundsRect(), (TRect{5, 7, 30005, 30007}));
  EXPECT_EQ(s.Canvas.GetClipRegion(false)->BoundsRect(), (TRect{0, 0, 30000, 30000}));
}

TEST(CanvasClip, SetClipRegionCombinesWithTheCurrentClip) {
  struct TCase {
    TmzRegionOperation Op;
    // Point 5 lies only in the current clip, 15 in both and 25 only in the new region, so the
    // three answers together tell the four operations apart.
    bool At5, At15, At25;
  };
  // Current clip (0, 0, 20, 20); the region (10, 10, 30, 30); probes on the diagonal.
  for (const TCase& c : {TCase{rgoReplace, false, true, true}, TCase{rgoUnion, true, true, true},
                         TCase{rgoDifference, true, false, false}, TCase{rgoIntersect, false, true, false}}) {
    TPaintSurface s(40, 40);
    // Logical coordinates are shifted by the origin; the clip must follow them.
    s.Canvas.Canvas().SetWindowOrigin({3, 3});
    s.Canvas.IntersectClip({0, 0, 20, 20});
    // The region is handed over in logical coordinates, like the clip rectangle before it. Were it
    // taken as device coordinates, it would sit three pixels off from the clip it is combined
    // with.
    s.Canvas.SetClipRegion(std::make_unique<TmzRegion>(10, 10, 30, 30), c.Op);
    s.Canvas.SetBrushColor(clRed);
    // Reaches past all three probes, so a probe that is not red was held back by the clip and not
    // by the size of the fill.
    s.Canvas.FillRect({-3, -3, 37, 37});
    // Probes read device pixels, so the origin is subtracted: logical 15 is device 12.
    EXPECT_EQ(s.At(5 - 3, 5 - 3) == clRed, c.At5) << c.Op;
    EXPECT_EQ(s.At(15 - 3, 15 - 3) == clRed, c.At15) << c.Op;
    EXPECT_EQ(s.At(25 - 3, 25 - 3) == clRed, c.At25) << c.Op;
  }
}

TEST(CanvasClip, IsRectVisibleFollowsTheClip) {
  TPaintSurface s(40, 40);
  s.Canvas.IntersectClip({0, 0, 20, 20});
  s.Canvas.ExcludeFromClip({0, 0, 10, 10});
  // Partly inside is enough: only 15 to 20 of this rectangle lies within the clip.
  EXPECT_TRUE(s.Canvas.IsRectVisible({15, 15, 25, 25}));
  // Lies wholly in the excluded hole, although it is inside the bounding box of the clip; a test
  // against the box alone would get this wrong.
  EXPECT_FALSE(s.Canvas.IsRectVisible({2, 2, 8, 8}));
  EXPECT_FALSE(s.Canvas.IsRectVisible({25, 25, 30, 30}));
}

TEST(CanvasClipScope, PutsTheClipBackWhenTheScopeEndsAndWhenItIsLeftByAnException) {
  TPaintSurface s(40, 40);
  s.Canvas.IntersectClip({0, 0, 20, 20});
  // Both passes share one surface, so the second also depends on the first having put the clip
  // back.
  for (const bool fail : {false, true}) {
    try {
      // Must be made before the clip is narrowed, since it keeps the clip found at construction
      // and its destructor restores that one.
      const TmzClipScope clip(s.Canvas);
      s.Canvas.IntersectClip({0, 0, 5, 5});
      EXPECT_FALSE(s.Canvas.IsRectVisible({10, 10, 15, 15}));
      EXPECT_EQ(clip.Saved().BoundsRect(), (TRect{0, 0, 20, 20}));
      // Unwinding destroys the scope object before the handler runs, so the checks after the block
      // see the same clip on both ways out.
      if (fail) throw std::runtime_error("paint failed");
    } catch (const std::runtime_error&) {}
    EXPECT_TRUE(s.Canvas.IsRectVisible({10, 10, 15, 15})) << fail;
    EXPECT_FALSE(s.Canvas.IsRectVisible({25, 25, 30, 30})) << fail;
  }
}

TEST(CanvasInvertRect, InvertsOnlyTheRectangleAndRestoresSourceCopy) {
  TPaintSurface s(20, 20);
  s.Canvas.SetBrushColor(clRed);
  s.Canvas.FillRect({0, 0, 10, 20});
  s.Canvas.InvertRect({5, 5, 15, 15});
  // The left half is red and the right half still white, so the inverted square covers both
  // grounds: (6, 6) was red and (12, 6) white.
  EXPECT_EQ(s.At(6, 6), clAqua);    // red inverted
  EXPECT_EQ(s.At(12, 6), clBlack);  // white inverted
  EXPECT_EQ(s.At(2, 2), clRed);
  EXPECT_EQ(s.At(16, 16), clWhite);
  // Later copies on this canvas rely on the plain copy mode, so an inverting mode must not remain
  // set.
  EXPECT_EQ(s.Canvas.CopyMode(), cmSrcCopy);
}

TEST(CanvasFocusFrame, InvertsEveryOtherFramePixelAndDrawingTwiceRemovesIt) {
  TPaintSurface s(20, 20);
  const TRect r{2, 2, 12, 8};
  s.Canvas.DrawFocusFrame(r);
  // The top row runs from column 2 to 11, ten pixels, of which every other one is inverted from
  // white to black, giving five.
  EXPECT_EQ(s.CountColor(clBlack, {2, 2, 12, 3}), 5);
  EXPECT_NE(s.At(2, 2), s.At(3, 2));
  EXPECT_EQ(s.CountColor(clBlack, {3, 3, 11, 7}), 0);  // inside untouched
  // Inverting the same pixels again turns them back to white, so the caller can remove the frame
  // without repainting, provided the rectangle is identical.
  s.Canvas.DrawFocusFrame(r);
  EXPECT_EQ(s.InkBox(), TRect{});
}

namespace {
// A 6 x 6 glyph: fuchsia (transparent) border of one pixel around a black 4 x 4 square.
void MakeGlyph(TBitmap& AGlyph) {
  AGlyph.SetSize(6, 6);
  AGlyph.Canvas().FillSolidRect({0, 0, 6, 6}, clFuchsia);
  AGlyph.Canvas().FillSolidRect({1, 1, 5, 5}, clBlack);
  AGlyph.SetTransparentColor(clFuchsia);
}
}  // namespace

TEST(CanvasPaintGlyph, TransparentColourShowsTheBackgroundOrWhatIsBelow) {
  TBitmap glyph;
  MakeGlyph(glyph);
  struct TCase {
    TColor Background;
    TColor Corner;
  };
  // With clNone the transparent pixels leave the red ground as it is; with a real colour they are
  // filled with it.
  for (const TCase& c : {TCase{clNone, clRed}, TCase{clLime, clLime}}) {
    TPaintSurface s(20, 20);
    s.Canvas.SetBrushColor(clRed);
    s.Canvas.FillRect({0, 0, 20, 20});
    s.Canvas.PaintGlyph(4, 4, glyph, true, c.Background);
    // Drawn at (4, 4), the glyph has its border corners at (4, 4) and (9, 9) and its black square
    // from (5, 5) to (8, 8). Pixel (10, 10) is the first one outside.
    EXPECT_EQ(s.At(4, 4), c.Corner);
    EXPECT_EQ(s.At(5, 5), clBlack);
    EXPECT_EQ(s.At(8, 8), clBlack);
    EXPECT_EQ(s.At(9, 9), c.Corner);
    EXPECT_EQ(s.At(10, 10), clRed);
    EXPECT_EQ(s.Canvas.Brush().Style(), bsSolid);
  }
}

TEST(CanvasPaintGlyph, DisabledGlyphIsEmbossedInHighlightAndShadow) {
  TBitmap glyph;
  MakeGlyph(glyph);
  TPaintSurface s(20, 20);
  s.Canvas.SetBrushColor(clBtnFace);
  s.Canvas.FillRect({0, 0, 20, 20});
  s.Canvas.PaintGlyph(4, 4, glyph, false);
  EXPECT_EQ(s.At(5, 5), Rgb(clBtnShadow));
  // The shadow square covers 5 to 8 and the highlight copy 6 to 9. This pixel belongs to both, so
  // the shadow has to be drawn over the highlight; only row 9 and column 9 of the highlight stay
  // visible.
  EXPECT_EQ(s.At(8, 8), Rgb(clBtnShadow));
  EXPECT_EQ(s.At(9, 9), Rgb(clBtnHighlight));  // the highlight copy, one pixel down-right
  EXPECT_EQ(s.At(4, 4), Rgb(clBtnFace));
  // Measured against button face, the ink is one pixel larger than the square to the right and
  // below, and the transparent border adds nothing.
  EXPECT_EQ(s.InkBox(Rgb(clBtnFace)), (TRect{5, 5, 10, 10}));
}

TEST(CanvasText, DisabledRightAlignedTextSitsOnePixelFurtherLeft) {
  const TRect r{10, 5, 90, 25};
  TPaintSurface enabled(100, 30), disabled(100, 30);
  for (TPaintSurface* s : {&enabled, &disabled}) {
    // A button face ground lets both the shadow and the highlight copy be told from the
    // background.
    s->Canvas.SetBrushColor(clBtnFace);
    s->Canvas.FillRect({0, 0, 100, 30});
  }
  enabled.Canvas.DrawText("Wide", r, tfAlignRight | tfSingleLine, true);
  disabled.Canvas.DrawText("Wide", r, tfAlignRight | tfSingleLine, false);
  const TRect text = enabled.InkBox(Rgb(clBtnFace));
  ASSERT_FALSE(text.IsEmpty());
  // Only the shadow copy is button shadow; the highlight copy shows one pixel down and right of it.
  TRect shadow{100, 30, 0, 0};
  // The starting rectangle is inverted and thus empty, so the first shadow pixel sets the box and
  // later ones widen it.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 100; ++x)
      if (disabled.At(x, y) == Rgb(clBtnShadow)) shadow = UnionRect(shadow, Bounds(x, y, 1, 1));
  // Moving the shadow copy left by one leaves room for the highlight copy, which then ends where
  // enabled text would and stays inside the rectangle.
  EXPECT_EQ(shadow, Shifted(text, -1, 0));
  EXPECT_LE(shadow.Right, r.Right - 1);
  // Looks at the single column just right of the shadow, which only the highlight copy can reach.
  EXPECT_GT(disabled.CountColor(Rgb(clBtnHighlight), {shadow.Right, 0, shadow.Right + 1, 30}), 0);
  // The brush and font are as they were.
  EXPECT_EQ(disabled.Canvas.Brush().Style(), bsSolid);
  EXPECT_EQ(disabled.Canvas.Font().Color(), clBlack);
}

TEST(CanvasText, VerticallyCenteredMultiLineTextIsPlacedAsABlock) {
  const TRect r{0, 0, 100, 60};
  TPaintSurface top(100, 60), centered(100, 60), bottom(100, 60);
  // With a clear brush the ink box holds nothing but the letters, so the boxes of the three
  // surfaces can be compared by a plain shift.
  top.Canvas.Brush().SetStyle(bsClear);
  centered.Canvas.Brush().SetStyle(bsClear);
  bottom.Canvas.Brush().SetStyle(bsClear);
  top.Canvas.DrawText("Ab\nCd", r, tfWordBreak);
  // Without tfSingleLine both rows must move together, keeping their distance.
  centered.Canvas.DrawText("Ab\nCd", r, tfWordBreak | tfAlignVCenter);
  bottom.Canvas.DrawText("Ab\nCd", r, tfWordBreak | tfAlignBottom);
  // Two rows of 12 pixels: centered starts at (60 - 24) / 2, bottom at 60 - 24.
  EXPECT_EQ(centered.InkBox(), Shifted(top.InkBox(), 0, 18));
  EXPECT_EQ(bottom.InkBox(), Shifted(top.InkBox(), 0, 36));
}

TEST(CanvasText, OpaqueBrushFillsBehindTextAndClearBrushDoesNot) {
  TPaintSurface opaque(60, 20), clear(60, 20);
  opaque.Canvas.SetBrushColor(clYellow);
  opaque.Canvas.DrawText("x", {0, 0, 60, 20}, tfSingleLine);
  clear.Canvas.Brush().SetStyle(bsClear);
  clear.Canvas.DrawText("x", {0, 0, 60, 20}, tfSingleLine);
  EXPECT_GT(opaque.CountColor(clYellow, {0, 0, 60, 20}), 0);
  EXPECT_EQ(clear.CountColor(clYellow, {0, 0, 60, 20}), 0);
  // Makes sure the clear case did draw its text; an empty surface would also have no yellow.
  EXPECT_FALSE(clear.InkBox().IsEmpty());
}

TEST(CanvasText, CalcTextRectKeepsTheAlignmentWithinTheOriginalRectangle) {
  TPaintSurface s(10, 10);
  const int width = s.Canvas.MeasureTextWidth("Hello");
  struct TCase {
    TmzTextFlags Flags;
    int Left;
    int Top;
  };
  // The original rectangle is 100 wide and 60 high and a row takes 12 pixels, so bottom alignment
  // puts the top at 68 and vertical centring at 20 + 24 = 44.
  for (const TCase& c : {TCase{tfSingleLine, 10, 20}, TCase{tfSingleLine | tfAlignRight, 110 - width, 20},
                         TCase{tfSingleLine | tfAlignHCenter, 10 + (100 - width) / 2, 20},
                         TCase{tfSingleLine | tfAlignBottom, 10, 80 - 12},
                         TCase{tfSingleLine | tfAlignVCenter, 10, 20 + (60 - 12) / 2}}) {
    // Made anew for each case because the call overwrites it with the text's own rectangle.
    TRect r{10, 20, 110, 80};
    s.Canvas.CalcTextRect("Hello", r, c.Flags);
    EXPECT_EQ(r, Bounds(c.Left, c.Top, width, 12)) << c.Flags;
  }
}

TEST(CanvasText, MeasuringUsesTheCurrentFont) {
  TPaintSurface s(10, 10);
  EXPECT_EQ(s.Canvas.MeasureText(""), (TSize{0, 0}));
  EXPECT_EQ(s.Canvas.MeasureTextHeight("x"), 12);
  TFont big;
  big.SetName("MS Sans Serif");
  big.SetHeight(-13);
  EXPECT_EQ(s.Canvas.FontHeight(big), 15);
  // Measuring with another font leaves that font set on the canvas, so a caller that still needs
  // the former one has to save it first.
  EXPECT_EQ(s.Canvas.Font().Height(), -13);
}

TEST(CanvasState, RestoreStateBringsBackBrushColourAndFont) {
  TPaintSurface s(10, 10);
  s.Canvas.SetBrushColor(clRed);
  TmzCanvasState state;
  s.Canvas.SaveState(state);
  s.Canvas.SetBrushColor(clBlue);
  s.Canvas.Font().SetColor(clLime);
  s.Canvas.Font().SetHeight(-20);
  s.Canvas.RestoreState(state);
  EXPECT_EQ(s.Canvas.Brush().Color(), clRed);
  // Black and, below, -11 are the values the surface's font had when the state was saved.
  EXPECT_EQ(s.Canvas.Font().Color(), clBlack);
  EXPECT_EQ(s.Canvas.Font().Height(), -11);
}

TEST(Region, CombineCompareShiftAndPointTest) {
  TmzRegion a(0, 0, 10, 10);
  a.CombineWith(TmzRegion(5, 5, 15, 15), rgoUnion);
  EXPECT_TRUE(a.ContainsPoint(12, 12));
  EXPECT_TRUE(a.ContainsPoint({2, 2}));
  // Inside the bounding box of the union but in neither square, so the region is more than its
  // bounds.
  EXPECT_FALSE(a.ContainsPoint(12, 2));
  a.CombineWith(std::make_unique<TmzRegion>(0, 0, 10, 10), rgoDifference);
  // Only the second square's part outside the first is left. Its bounds are unchanged, as its
  // right and lower arms still span it.
  EXPECT_EQ(a.BoundsRect(), (TRect{5, 5, 15, 15}));
  EXPECT_FALSE(a.ContainsPoint(6, 6));
  a.CombineWith(TmzRegion(0, 0, 12, 12), rgoIntersect);
  // What is left is an L: its corner (6, 6) is out, its arms are in.
  EXPECT_EQ(a.BoundsRect(), (TRect{5, 5, 12, 12}));
  EXPECT_TRUE(a.ContainsPoint(11, 6));
  EXPECT_TRUE(a.ContainsPoint(6, 11));
  a.Shift(10, 20);
  EXPECT_EQ(a.BoundsRect(), (TRect{15, 25, 22, 32}));
  // This is the arm point (11, 6) from above, moved by (10, 20).
  EXPECT_TRUE(a.ContainsPoint(21, 26));
  a.CombineWith(TmzRegion(1, 2, 3, 4), rgoReplace);
  // Replacing drops the former shape altogether, so only the new rectangle counts.
  EXPECT_TRUE(a.SameAs(std::make_unique<TmzRegion>(TRect{1, 2, 3, 4}).get()));

  // A rectangle without width is an empty region, and empty regions are equal whatever coordinates
  // they came from.
  EXPECT_TRUE(TmzRegion().SameAs(std::make_unique<TmzRegion>(5, 5, 5, 9).get()));
  EXPECT_TRUE(TmzRegion().Empty());
  EXPECT_FALSE(TmzRegion().SameAs(nullptr));
  EXPECT_FALSE(a.SameAs(std::make_unique<TmzRegion>(1, 2, 3, 5).get()));
}

TEST(ScreenCanvas, MeasuresTextWithoutAControl) {
  TmzScreenCanvas& screen = ScreenCanvas();
  screen.Font().SetName("MS Sans Serif");
  screen.Font().SetHeight(-11);
  EXPECT_EQ(screen.MeasureText("W"), (TSize{10, 12}));
  EXPECT_EQ(&ScreenCanvas(), &screen);
}

TEST(ScreenCanvas, EditorsMeasureOnTheirOwnScreenCanvas) {
  TmzScreenCanvas& shared = ScreenCanvas();
  TmzScreenCanvas& editor = EditorScreenCanvas();
  // Stops here if both are one object, since setting the editor's font would then change the
  // shared one.
  ASSERT_NE(&editor, &shared);
  EXPECT_EQ(&EditorScreenCanvas(), &editor);
  shared.Font().SetName("MS Sans Serif");
  shared.Font().SetHeight(-11);
  editor.Font().SetName("MS Sans Serif");
  editor.Font().SetHeight(-20);
  // The editor font was set last; a font in common would read -20 here.
  EXPECT_EQ(shared.Font().Height(), -11);
  EXPECT_EQ(shared.MeasureText("W"), (TSize{10, 12}));
  EXPECT_GT(editor.MeasureText("W").cy, 12);
}
