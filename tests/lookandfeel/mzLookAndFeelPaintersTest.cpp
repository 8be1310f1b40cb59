// The painters of the four kinds (and the native one with visual styles off): sizes, colours and
// exact glyph pixels, rendered offscreen.
#include "tests/lookandfeel/PainterTestSupport.h"

#include <memory>
#include <vector>

#include "core/mzGraphics.h"
#include "platform/ui/SystemColors.h"

namespace {

// The native kind is left out of this list; tests that cover it name it themselves.
const TPainterKind FourKinds[] = {FlatKind, StandardKind, UltraFlatKind, Office11Kind};

// The triangle PaintArrow draws, as a pixel set.
TPixels ArrowPixels(TmzLookAndFeelPainterClass APainter, const TRect& R, TmzArrowDirection ADirection) {
  // Two spare pixels beyond the far corner keep the arrow's surroundings on the surface. The
  // surface starts at (0, 0) like the others, so the returned positions can be compared directly
  // with those of another rendering.
  TPainterSurface s(R.Right + 2, R.Bottom + 2);
  APainter->PaintArrow(s.Canvas, R, clBlack, ADirection);
  return s.PixelsOf(clBlack);
}

// Which way a triangle of pixels points: the side where it is one pixel wide.
TmzArrowDirection PointingOf(const TPixels& APixels) {
  // The extremes start beyond any real coordinate, so the first pixel replaces all four. The set
  // must not be empty, or the box stays inverted; the caller asserts that first.
  int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
  for (auto [x, y] : APixels) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  // Counts the pixels in one column or one row of the set, which gives the triangle's width at
  // that side.
  auto count = [&](bool AColumn, int AAt) {
    int n = 0;
    for (auto [x, y] : APixels) n += (AColumn ? x : y) == AAt;
    return n;
  };
  // A box wider than it is high belongs to a vertical arrow, and the side with fewer pixels is the
  // tip. With rows of 1, 3, 5 and 7 pixels, the top has 1 against 7 at the bottom, so the answer
  // is arUp. A taller box is judged the same way by its outer columns.
  if (right - left > bottom - top) return count(false, top) < count(false, bottom) ? arUp : arDown;
  if (bottom - top > right - left) return count(true, left) < count(true, right) ? arLeft : arRight;
  // In a square box neither direction is longer, so the tip is looked for as the first side
  // holding exactly one pixel.
  return count(false, top) == 1      ? arUp
         : count(false, bottom) == 1 ? arDown
         : count(true, left) == 1    ? arLeft
                                     : arRight;
}

}  // namespace

TEST_F(PainterTest, KindsAnswerTheirSizesAndSwitches) {
  struct TRow {
    TPainterKind Kind;
    int Style;
    TmzLookAndFeelKind LookAndFeelKind;
    int BorderWidth, DefaultButtonBorder, NormalButtonBorder, TextOffset, TextShift, ExpandSize;
    bool PaintedFirst, HotTracked;
    TSize CloseButton, SortingMark;
    int FooterBorder, FooterCellBorder, FooterCellOffset;
  };
  // The native painter with visual styles off keeps only its own switches and draws as standard.
  const TRow rows[] = {
      {FlatKind, 0, lfFlat, 1, 2, 1, 1, 1, 11, true, false, {16, 14}, {8, 7}, 1, 1, 1},
      {StandardKind, 1, lfStandard, 2, 3, 2, 1, 1, 12, true, false, {16, 14}, {8, 7}, 1, 1, 1},
      {UltraFlatKind, 2, lfUltraFlat, 1, 2, 1, 2, 0, 11, true, true, {16, 15}, {7, 8}, 1, 1, 2},
      {Office11Kind, 4, lfOffice11, 1, 2, 1, 2, 0, 11, false, true, {16, 15}, {7, 8}, 1, 1, 2},
      {NativeKind, 3, lfStandard, 2, 3, 2, 2, 0, 12, false, true, {16, 14}, {8, 7}, 1, 1, 1},
  };
  for (const TRow& row : rows) {
    // Adds the painter's name to any failure below, since every row runs through the same
    // expectations.
    SCOPED_TRACE(row.Kind.Name);
    const auto& p = *row.Kind.Painter;
    EXPECT_EQ(p.GetPainterStyle(), row.Style);
    EXPECT_EQ(p.LookAndFeelKind(), row.LookAndFeelKind);
    EXPECT_EQ(p.GetBorderWidth(), row.BorderWidth);
    EXPECT_EQ(p.GetButtonBorderWidth(mzbsDefault), row.DefaultButtonBorder);
    EXPECT_EQ(p.GetButtonBorderWidth(mzbsNormal), row.NormalButtonBorder);
    EXPECT_EQ(p.GetButtonTextOffset(), row.TextOffset);
    EXPECT_EQ(p.GetButtonTextShift(), row.TextShift);
    EXPECT_EQ(p.GetExpandButtonSize(), row.ExpandSize);
    EXPECT_EQ(p.ExpandButtonPaintedFirst(), row.PaintedFirst);
    EXPECT_EQ(p.IsButtonHotTracked(), row.HotTracked);
    EXPECT_EQ(p.GetFilterCloseButtonSize(), row.CloseButton);
    EXPECT_EQ(p.GetSortingMarkSize(), row.SortingMark);
    // The area reserved for the mark is 16 pixels wide for each kind and takes only its height
    // from the mark: 16 x 7 for standard, 16 x 8 for ultra flat.
    EXPECT_EQ(p.GetSortingMarkAreaSize(), (TSize{16, row.SortingMark.cy}));
    EXPECT_EQ(p.GetFooterBorderWidth(), row.FooterBorder);
    EXPECT_EQ(p.GetFooterCellBorderWidth(), row.FooterCellBorder);
    EXPECT_EQ(p.GetFooterCellOffset(), row.FooterCellOffset);
    // Shared by every kind.
    EXPECT_EQ(p.GetHeaderBorderWidth(), 1);
    EXPECT_EQ(p.GetHeaderHeight(13), 13 + 2 + 4);
    EXPECT_EQ(p.GetGroupExpandButtonSize(), 15);
    EXPECT_EQ(p.GetCheckButtonSize(), (TSize{13, 13}));
    EXPECT_EQ(p.GetFilterDropDownButtonSize(), (TSize{15, 0}));
    // The text is inset by three pixels on every side whatever the kind, even where the footer
    // cell offset is 2 instead of 1.
    EXPECT_EQ(p.GetFooterCellTextBounds({0, 0, 40, 20}), (TRect{3, 3, 37, 17}));
  }
}

// The third case in numbers: the rectangle {2, 3, 13, 13} is 11 wide, half of that is 5 and
// already odd, so the triangle is 5 wide and 5 div 2 + 1 = 3 high. It starts at 2 + (11 - 5) / 2 =
// 5 across. Down the rectangle (10 - 3) / 2 = 3.5 becomes 4, which puts the top at 7.
TEST_F(PainterTest, DropDownArrowIsAnOddTriangleCenteredInTheRectangle) {
  struct TCase {
    TRect R;
    TRect Box;  // the triangle's bounds
  };
  // Width: half of R's, made odd; height: width div 2 + 1; the top rounds halves down the rectangle.
  const TCase cases[] = {
      {{0, 0, 15, 17}, {4, 7, 11, 11}},
      {{0, 0, 14, 16}, {3, 6, 10, 10}},
      {{2, 3, 13, 13}, {5, 7, 10, 10}},
  };
  for (const TCase& c : cases) {
    TPainterSurface s(20, 20);
    TmzCustomLookAndFeelPainter::Instance()->PaintDropDownArrow(s.Canvas, c.R, clBlack);
    // The arrow is all that was painted on the backdrop, so the box of changed pixels is the
    // triangle's own bounds.
    const TRect box = s.Ink();
    EXPECT_EQ(box, c.Box) << c.R.Left << "," << c.R.Top << "," << c.R.Right << "," << c.R.Bottom;
    // Each row one pixel shorter at both ends.
    for (int y = box.Top; y < box.Bottom; ++y) {
      const int i = y - box.Top;
      // For a 7-pixel base the rows hold 7, 5, 3 and 1 pixels from top to bottom.
      EXPECT_EQ(s.PixelsOf(clBlack, {0, y, 20, y + 1}).size(), size_t(box.Width() - 2 * i));
      // The left end moves in by one pixel per row. A row of the right length that started too far
      // to the right would miss this pixel.
      EXPECT_EQ(s.At(box.Left + i, y), Rgb(clBlack));
    }
  }
}

TEST_F(PainterTest, ButtonCaptionSitsWhereTheButtonStepsPutIt) {
  struct TCase {
    int Height;
    bool WithBorder;
    TmzButtonState State;
    TRect TextRect;  // where the caption is centred
  };
  // The steps run in order: take off the border, even out the height, then raise the top when less
  // than 18 remains. For the default button, 22 high, the three-pixel border leaves {3, 3, 57,
  // 19}. That is 16 high, so the top goes up to 2. The normal one keeps {2, 2, 58, 20}, exactly 18
  // high, and needs no step.
  const TCase cases[] = {
      {17, false, mzbsNormal, {0, -1, 60, 16}},  // odd: bottom up by one, then below 18: top up by one
      {18, false, mzbsNormal, {0, 0, 60, 18}},   // even and 18 high: unchanged
      {16, false, mzbsNormal, {0, -1, 60, 16}},  // even but short: top up by one
      {22, true, mzbsNormal, {2, 2, 58, 20}},    // inside a two-pixel border
      {22, true, mzbsPressed, {3, 3, 59, 21}},   // pressed: shifted by the text shift
      {22, true, mzbsDefault, {3, 2, 57, 19}},   // default: a three-pixel border
  };
  const auto* p = TmzStandardLookAndFeelPainter::Instance();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Height);
    const TRect r = {0, 0, 60, c.Height};
    // Three renderings of one button: with its caption, without it, and without it but with the
    // caption drawn on top by the test. The first must match the third pixel for pixel, which
    // fixes the caption's place without listing its pixels.
    TPainterSurface actual(60, c.Height), expected(60, c.Height), plain(60, c.Height);
    p->PaintButton(actual.Canvas, r, clDefault, clDefault, c.WithBorder, c.State, "&Caption");
    p->PaintButton(plain.Canvas, r, clDefault, clDefault, c.WithBorder, c.State, "");
    p->PaintButton(expected.Canvas, r, clDefault, clDefault, c.WithBorder, c.State, "");
    expected.Canvas.Font().SetColor(clBtnText);
    // A clear brush lets the button show between the letters; a filled text background would
    // differ from what the painter draws.
    expected.Canvas.Brush().SetStyle(bsClear);
    expected.Canvas.DrawText("&Caption", c.TextRect,
                             tfAlignHCenter | tfAlignVCenter | tfSingleLine | tfShowPrefix);
    EXPECT_TRUE(actual.SamePixels(expected));
    // Guards against an empty comparison: if no caption were drawn by either side, the two
    // pictures above would match as well.
    EXPECT_FALSE(actual.SamePixels(plain));
  }
}

TEST_F(PainterTest, CheckButtonDrawsTheThreePixelTickInTheStateColours) {
  struct TCase {
    TmzButtonState State;
    TColor Fill, Mark;
  };
  const TCase cases[] = {
      {mzbsNormal, clWindow, clBtnText},     {mzbsHot, clWindow, clBtnText},
      {mzbsDefault, clWindow, clBtnText},    {mzbsPressed, clBtnFace, clBtnText},
      {mzbsDisabled, clBtnFace, clGrayText},
  };
  // The tick of a 13 x 13 box: three stacked polylines through (3, 5), (5, 7) and (10, 2), ends left out.
  TPixels tick;
  // Each of the three lines adds seven pixels in columns 3 to 9, each line one row lower. No
  // position repeats, so the set holds 21 pixels.
  for (int d = 0; d < 3; ++d)
    for (auto [x, y] : {std::pair{3, 5}, {4, 6}, {5, 7}, {6, 6}, {7, 5}, {8, 4}, {9, 3}}) tick.insert({x, y + d});
  const auto* p = TmzStandardLookAndFeelPainter::Instance();
  for (const TCase& c : cases) {
    // The grayed state is expected to show the same tick as the checked one, in the colour that
    // belongs to the button state.
    for (TmzCheckBoxState check : {cbsUnchecked, cbsChecked, cbsGrayed}) {
      SCOPED_TRACE(testing::Message() << "state " << c.State << " check " << check);
      TPainterSurface s(13, 13);
      p->PaintCheckButton(s.Canvas, {0, 0, 13, 13}, c.State, check);
      // The 13 x 13 box less its two-pixel border leaves 9 x 9, that is 81 pixels. A tick takes 21
      // of them, so 60 keep the fill colour.
      const TRect inside = {2, 2, 11, 11};
      EXPECT_EQ(s.PixelsOf(c.Mark, inside), check == cbsUnchecked ? TPixels{} : tick);
      EXPECT_EQ(s.PixelsOf(c.Fill, inside).size(), size_t(81 - (check == cbsUnchecked ? 0 : 21)));
      // The sunken two-ring border.
      EXPECT_EQ(s.At(0, 0), Rgb(cl3DDkShadow));
      EXPECT_EQ(s.At(12, 12), Rgb(cl3DLight));
      EXPECT_EQ(s.At(1, 1), Rgb(clBtnShadow));
      EXPECT_EQ(s.At(11, 11), Rgb(clBtnHighlight));
    }
  }
}

TEST_F(PainterTest, ButtonBordersAndFillsFollowKindAndState) {
  struct TProbe {
    int X, Y;
    TColor Color;
  };
  struct TCase {
    TPainterKind Kind;
    TmzButtonState State;
    std::vector<TProbe> Probes;  // on a 40 x 20 button; negative coordinates count from the far edge
  };
  // Read while the test runs, because these Office11 colours come from a function and not from
  // constants.
  const TColor o11Highlight = Office11Colors().HighlightBorder, o11Disabled = Office11Colors().DisabledText;
  // The probes go inwards ring by ring. A default standard button has a black ring outside its two
  // raised rings, so the face begins only at (3, 3), in line with its border width of 3. A pressed
  // flat button swaps the highlight and shadow of the normal one. Ultra flat and Office11 buttons
  // have one plain frame whose colour depends on the state.
  const TCase cases[] = {
      {StandardKind,
       mzbsNormal,
       {{0, 0, clBtnHighlight},
        {-1, -1, cl3DDkShadow},
        {1, 1, cl3DLight},
        {-2, -2, clBtnShadow},
        {2, 2, clBtnFace}}},
      {StandardKind,
       mzbsDefault,
       {{0, 0, clBlack},
        {-1, -1, clBlack},
        {1, 1, clBtnHighlight},
        {-2, -2, cl3DDkShadow},
        {2, 2, cl3DLight},
        {-3, -3, clBtnShadow},
        {3, 3, clBtnFace}}},
      {StandardKind,
       mzbsPressed,
       {{0, 0, clBlack}, {1, 1, clBtnShadow}, {-2, -2, clBtnShadow}, {2, 2, clBtnFace}}},
      {FlatKind, mzbsNormal, {{0, 0, clBtnHighlight}, {-1, -1, clBtnShadow}, {1, 1, clBtnFace}}},
      {FlatKind, mzbsPressed, {{0, 0, clBtnShadow}, {-1, -1, clBtnHighlight}, {1, 1, clBtnFace}}},
      {FlatKind, mzbsDefault, {{0, 0, clBlack}, {1, 1, clBtnHighlight}, {-2, -2, clBtnShadow}, {2, 2, clBtnFace}}},
      {UltraFlatKind, mzbsNormal, {{0, 0, clBtnText}, {-1, -1, clBtnText}, {1, 1, clBtnFace}}},
      {UltraFlatKind, mzbsHot, {{0, 0, clHighlight}, {1, 1, UltraFlatHotColor()}}},
      {UltraFlatKind, mzbsPressed, {{0, 0, clHighlight}, {1, 1, UltraFlatPressedColor()}}},
      {UltraFlatKind, mzbsDisabled, {{0, 0, clBtnShadow}, {1, 1, clBtnFace}}},
      {UltraFlatKind, mzbsDefault, {{0, 0, clWindowFrame}, {1, 1, clWindowFrame}, {2, 2, clBtnFace}}},
      {Office11Kind, mzbsNormal, {{0, 0, clBtnText}, {1, 1, Office11Colors().Background}}},
      {Office11Kind, mzbsHot, {{0, 0, o11Highlight}, {1, 1, Office11Colors().Hot}}},
      {Office11Kind, mzbsPressed, {{0, 0, o11Highlight}, {1, 1, Office11Colors().Pressed}}},
      {Office11Kind, mzbsDisabled, {{0, 0, o11Disabled}, {1, 1, clBtnFace}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Kind << " state " << c.State);
    TPainterSurface s(40, 20);
    // The caption is empty and both colours are left at their defaults, so the probes see only the
    // frame and fill that the painter picks for the state.
    c.Kind.Painter->PaintButton(s.Canvas, {0, 0, 40, 20}, clDefault, clDefault, true, c.State, "");
    for (const TProbe& probe : c.Probes) {
      // Negative values count back from the far edge: on this 40 x 20 button (-1, -1) is pixel
      // (39, 19) and (-2, -2) is (38, 18).
      const int x = probe.X < 0 ? 40 + probe.X : probe.X, y = probe.Y < 0 ? 20 + probe.Y : probe.Y;
      EXPECT_EQ(s.At(x, y), Rgb(probe.Color)) << "at " << x << "," << y;
    }
  }
}

TEST_F(PainterTest, FilterDropDownArrowIsBlueOnlyWhileAFilterIsActive) {
  const TRect r = {0, 0, 15, 17};
  // The arrow sits in the button shrunk by one: 13 wide gives a 7-pixel base, 16 pixels in all.
  for (const TPainterKind& kind : FourKinds) {
    for (TmzButtonState state : {mzbsNormal, mzbsHot, mzbsPressed}) {
      SCOPED_TRACE(testing::Message() << kind << " state " << state);
      TPainterSurface active(15, 17), inactive(15, 17);
      kind.Painter->PaintFilterDropDownButton(active.Canvas, r, true, state);
      kind.Painter->PaintFilterDropDownButton(inactive.Canvas, r, false, state);
      // TColor keeps red in its low byte, so 0xFF0000 is pure blue. The 16 pixels are the arrow's
      // rows of 7, 5, 3 and 1.
      EXPECT_EQ(active.PixelsOf(0xFF0000).size(), 16u);
      EXPECT_TRUE(inactive.PixelsOf(0xFF0000).empty());
      // Standard and flat draw the inactive arrow in the button text colour in every state. The
      // other two kinds have a symbol colour that is asked for by state.
      const bool flatKinds = kind.Painter == StandardKind.Painter || kind.Painter == FlatKind.Painter;
      const TColor symbol = flatKinds ? clBtnText : kind.Painter->GetButtonSymbolColor(state);
      // The search stays one pixel inside the button because the frame may use the symbol's colour
      // too. Equal sets mean the filter state changes the arrow's colour but not its shape or
      // place.
      EXPECT_EQ(inactive.PixelsOf(symbol, {1, 1, 14, 16}), active.PixelsOf(0xFF0000));
    }
  }
}

TEST_F(PainterTest, DisabledStateArrowIsEmbossed) {
  const TRect r = {0, 0, 17, 17};
  for (const TPainterKind& kind : FourKinds) {
    SCOPED_TRACE(kind.Name);
    // The plain arrow serves as the template: the disabled one must cover exactly these pixels in
    // the shadow colour.
    const TPixels arrow = ArrowPixels(kind.Painter, r, arDown);
    ASSERT_FALSE(arrow.empty());
    TPixels embossed;
    // The highlight copy lies one pixel right and down, under the shadow arrow. Only the pixels
    // that the arrow itself does not cover stay visible, so those are the ones collected.
    for (auto [x, y] : arrow)
      if (!arrow.count({x + 1, y + 1})) embossed.insert({x + 1, y + 1});
    // Two pixels larger than the rectangle, so that the shifted copy cannot be cut off at the
    // right or bottom edge.
    TPainterSurface s(19, 19);
    kind.Painter->PaintStateArrow(s.Canvas, r, arDown, mzbsDisabled);
    EXPECT_EQ(s.PixelsOf(clBtnShadow), arrow);
    EXPECT_EQ(s.PixelsOf(clBtnHighlight), embossed);
  }
}

TEST_F(PainterTest, ScrollBarPagesTileTheCheckerboardFromTheOrigin) {
  // Office11 draws as standard while the scroll bar class is not themed.
  const TRect r = {3, 5, 19, 21};
  for (const TPainterKind& kind : FourKinds) {
    for (bool pressed : {false, true}) {
      SCOPED_TRACE(testing::Message() << kind << (pressed ? " pressed" : " normal"));
      TPainterSurface s(24, 24);
      kind.Painter->PaintScrollBarPart(s.Canvas, true, r, sbpPageDown, pressed ? mzbsPressed : mzbsNormal);
      // A page area that is pressed uses a darker pair of colours; the pattern itself stays the
      // same.
      const TColor odd = pressed ? cl3DDkShadow : clBtnHighlight, even = pressed ? clBlack : clBtnFace;
      // Mismatches are counted and checked once, so a wrong pattern gives one failure and not one
      // for each of the 576 pixels.
      int wrong = 0;
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
          // The colour depends on whether x and y have the same parity on the surface: (3, 5) is
          // odd in both and takes the even colour, while its neighbour (4, 5) takes the odd one.
          // Outside the rectangle the backdrop must be untouched.
          const TColor expected = !r.Contains({x, y}) ? Backdrop : Rgb((x % 2 != y % 2) ? odd : even);
          wrong += s.At(x, y) != expected;
        }
      EXPECT_EQ(wrong, 0);
    }
  }
}

TEST_F(PainterTest, ScrollBarPaintsNothingForEmptyPartsAndTheThumbOfADisabledBar) {
  for (const TPainterKind& kind : FourKinds) {
    SCOPED_TRACE(kind.Name);
    TPainterSurface s(20, 20);
    // Left and right are both 2, so the part has no width although it has a height.
    kind.Painter->PaintScrollBarPart(s.Canvas, false, {2, 2, 2, 18}, sbpLineUp, mzbsNormal);
    kind.Painter->PaintScrollBarPart(s.Canvas, false, {2, 2, 18, 18}, sbpThumbnail, mzbsDisabled);
    // Checked after both calls, so neither the empty part nor the thumb of the disabled bar may
    // have left a pixel.
    EXPECT_EQ(s.Ink(), TRect{});
    // A disabled page area is still drawn.
    kind.Painter->PaintScrollBarPart(s.Canvas, false, {2, 2, 18, 18}, sbpPageUp, mzbsDisabled);
    // The page area has to fill its whole rectangle even when disabled, which also shows that the
    // empty result above was not caused by the surface.
    EXPECT_EQ(s.Ink(), (TRect{2, 2, 18, 18}));
  }
}

TEST_F(PainterTest, ScrollBarButtonsPointAlongTheBarAndIgnoreHot) {
  struct TCase {
    bool Horizontal;
    TmzScrollBarPart Part;
    TmzArrowDirection Direction;
  };
  const TCase cases[] = {{true, sbpLineUp, arLeft},
                         {true, sbpLineDown, arRight},
                         {false, sbpLineUp, arUp},
                         {false, sbpLineDown, arDown}};
  const TRect r = {0, 0, 17, 17};
  for (const TPainterKind& kind : FourKinds) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(testing::Message() << kind << " direction " << c.Direction);
      TPainterSurface normal(17, 17), hot(17, 17);
      kind.Painter->PaintScrollBarPart(normal.Canvas, c.Horizontal, r, c.Part, mzbsNormal);
      kind.Painter->PaintScrollBarPart(hot.Canvas, c.Horizontal, r, c.Part, mzbsHot);
      // These buttons have no hot look, so passing the hot state must give the normal picture
      // unchanged.
      EXPECT_TRUE(hot.SamePixels(normal));
      // Leaves out the outer three pixels on each side, where a frame in the same text colour
      // would be mistaken for part of the arrow.
      const TPixels arrow = normal.PixelsOf(clBtnText, {3, 3, 14, 14});
      // PointingOf needs at least one pixel to work with, so an empty set has to stop the test
      // here.
      ASSERT_FALSE(arrow.empty());
      EXPECT_EQ(PointingOf(arrow), c.Direction);
    }
  }
  // The direction can also be asked for without painting, and it must agree with the first case of
  // the table.
  EXPECT_EQ(ScrollBarArrowDirection(true, sbpLineUp), arLeft);
}

TEST_F(PainterTest, ExpandButtonsDrawPlusOrMinusAndLeaveTheClipWithoutThem) {
  struct TCase {
    TPainterKind Kind;
    int Size;
    int Center;  // the sign's centre pixel (both coordinates)
  };
  // The 12-pixel and the 11-pixel buttons share centre pixel 5, because the spare pixel of the
  // even size falls to the right and below.
  const TCase cases[] = {{StandardKind, 12, 5}, {FlatKind, 11, 5}, {UltraFlatKind, 11, 5}};
  for (const TCase& c : cases) {
    for (bool expanded : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.Kind << (expanded ? " expanded" : " collapsed"));
      TPainterSurface s(20, 20);
      const TRect r = {0, 0, c.Size, c.Size};
      c.Kind.Painter->PaintExpandButton(s.Canvas, r, clWindow, expanded);
      TPixels sign;
      // Each arm reaches two pixels from the centre. A minus therefore has 5 pixels and a plus 9,
      // since the centre is shared and the set keeps it once.
      for (int i = -2; i <= 2; ++i) {
        sign.insert({c.Center + i, c.Center});
        if (!expanded) sign.insert({c.Center, c.Center + i});
      }
      // Only the inside is searched, so a button frame drawn in the text colour does not count as
      // part of the sign.
      EXPECT_EQ(s.PixelsOf(clBtnText, {1, 1, c.Size - 1, c.Size - 1}), sign);
      // The button is excluded from later painting.
      s.Canvas.Brush().SetColor(clRed);
      // Fills the entire surface, yet no red may appear within the button, as painting it takes
      // its rectangle out of the clip region.
      s.Canvas.FillRect({0, 0, 20, 20});
      EXPECT_TRUE(s.PixelsOf(clRed, r).empty());
      // The first pixel past the button's corner does turn red, so the clip lost the button and
      // not more than that.
      EXPECT_EQ(s.At(c.Size, c.Size), Rgb(clRed));
    }
  }
}

TEST_F(PainterTest, SmallExpandButtonFramesFillsAndSigns) {
  for (bool expanded : {false, true}) {
    TPainterSurface s(9, 9);
    TmzCustomLookAndFeelPainter::Instance()->PaintSmallExpandButton(s.Canvas, {0, 0, 9, 9}, clWindow, clBtnShadow,
                                                                    expanded);
    // The frame of a 9 x 9 box has 4 x 8 = 32 pixels and encloses 7 x 7 = 49.
    EXPECT_EQ(s.PixelsOf(clBtnShadow).size(), 32u);
    TPixels sign;
    // Columns 2 to 6 of row 4 form the minus; the plus adds the same span in column 4. That is 5
    // or 9 pixels, which leaves 44 or 40 of the 49 for the fill.
    for (int i = 2; i <= 6; ++i) {
      sign.insert({i, 4});
      if (!expanded) sign.insert({4, i});
    }
    EXPECT_EQ(s.PixelsOf(clBtnText), sign);
    EXPECT_EQ(s.PixelsOf(clWindow).size(), 49u - sign.size());
  }
  // Without a fill colour the inside is left alone.
  TPainterSurface s(9, 9);
  TmzCustomLookAndFeelPainter::Instance()->PaintSmallExpandButton(s.Canvas, {0, 0, 9, 9}, clDefault, clBtnShadow,
                                                                  true);
  // This pixel lies inside the frame and away from the sign in row 4, so it shows whether the
  // inside was filled.
  EXPECT_EQ(s.At(2, 2), Backdrop);
}

TEST_F(PainterTest, GroupExpandChevronsPointUpWhenExpanded) {
  for (const TPainterKind& kind : FourKinds) {
    for (bool expanded : {false, true}) {
      SCOPED_TRACE(testing::Message() << kind << (expanded ? " expanded" : " collapsed"));
      TPainterSurface s(15, 15);
      kind.Painter->PaintGroupExpandButton(s.Canvas, {0, 0, 15, 15}, expanded, mzbsNormal);
      // The button's border is kept out of the search, because its width differs by kind and its
      // colour may equal the symbol's.
      const int inset = kind.Painter->GetButtonBorderWidth(mzbsNormal);
      const TPixels chevrons =
          s.PixelsOf(kind.Painter->GetButtonSymbolColor(mzbsNormal), {inset, inset, 15 - inset, 15 - inset});
      ASSERT_FALSE(chevrons.empty());
      int top = 15, bottom = -1;
      // Finds the first and last row that hold chevron pixels; the comma joins both updates into
      // the one loop statement.
      for (auto [x, y] : chevrons) top = std::min(top, y), bottom = std::max(bottom, y);
      auto row = [&](int AY) {
        int n = 0;
        for (auto [x, y] : chevrons) n += y == AY;
        return n;
      };
      // The apex row is one pixel; the opposite end is a chevron's full width.
      EXPECT_EQ(row(expanded ? top : bottom), 1);
      // The end opposite the tip must be wider than one pixel. Without this check a single
      // vertical line would pass as a chevron.
      EXPECT_GT(row(expanded ? bottom : top), 1);
      // Centred: as many pixels left as right of the middle column.
      int left = 0, right = 0;
      // Column 7 is the middle of 15. The pixels in columns 0 to 6 and in 8 to 14 are counted
      // apart, and the middle column is ignored.
      for (auto [x, y] : chevrons) left += x<7, right += x> 7;
      EXPECT_EQ(left, right);
    }
  }
}

TEST_F(PainterTest, IndicatorDrawsAHeaderAndTheCenteredGlyph) {
  const auto* p = TmzStandardLookAndFeelPainter::Instance();
  TPainterSurface s(14, 18);
  // Centring the glyph gives (14 - 10) / 2 = 2 across and (18 - 12) / 2 = 3 down. Columns 3 to 7
  // of its arrow land on 5 to 9 and rows 2 to 10 on 5 to 13. With exclusive right and bottom edges
  // the expected box is {5, 5, 10, 14}.
  p->PaintIndicatorItem(s.Canvas, {0, 0, 14, 18}, clBtnFace, nullptr, ikArrow);
  // The 10 x 12 glyph centred at (2, 3); its arrow occupies columns 3..7 and rows 2..10 of the glyph.
  EXPECT_EQ(s.InkBox(Rgb(clBtnFace), {1, 1, 13, 17}), (TRect{5, 5, 10, 14}));
  EXPECT_EQ(s.At(2, 3), Rgb(clBtnFace));  // white glyph pixels are transparent
  EXPECT_EQ(s.At(0, 0), Rgb(clBtnHighlight));

  TPainterSurface none(14, 18);
  p->PaintIndicatorItem(none.Canvas, {0, 0, 14, 18}, clBtnFace, nullptr, ikNone);
  // Without a glyph the header is still drawn, but nothing inside its border may differ from the
  // face colour.
  EXPECT_EQ(none.InkBox(Rgb(clBtnFace), {1, 1, 13, 17}), TRect{});

  // Every kind of glyph draws something different.
  std::vector<std::unique_ptr<TPainterSurface>> glyphs;
  // Walks the indicator kinds by number, so it depends on ikArrow to ikFilter having consecutive
  // values. A kind added outside that range would not be covered.
  for (int kind = ikArrow; kind <= ikFilter; ++kind) {
    glyphs.push_back(std::make_unique<TPainterSurface>(14, 18));
    p->PaintIndicatorItem(glyphs.back()->Canvas, {0, 0, 14, 18}, clBtnFace, nullptr, TmzIndicatorKind(kind));
  }
  // Compares each pair once. A failure prints the two positions, where 0 stands for ikArrow.
  for (size_t i = 0; i < glyphs.size(); ++i)
    for (size_t j = i + 1; j < glyphs.size(); ++j)
      EXPECT_FALSE(glyphs[i]->SamePixels(*glyphs[j])) << i << " " << j;
}

// The callback's return value decides who owns the background. With true its lime fill stays; with
// false the painter fills the content afterwards and covers the lime with the face colour.
TEST_F(PainterTest, HeaderContentIsFilledUnlessTheCallbackPainted) {
  const auto* p = TmzStandardLookAndFeelPainter::Instance();
  for (bool painted : {false, true}) {
    TPainterSurface s(40, 20);
    int calls = 0;
    const TmzDrawBackgroundEvent callback = [&](TmzCanvas& ACanvas, const TRect& R) {
      ++calls;
      // The callback is given the header less its one-pixel border, so it cannot paint over the
      // frame.
      EXPECT_EQ(R, (TRect{1, 1, 39, 19}));
      ACanvas.Brush().SetColor(clLime);
      ACanvas.FillRect(R);
      return painted;
    };
    // The text is empty, so the centre pixel read below shows the background alone.
    p->PaintHeader(s.Canvas, {0, 0, 40, 20}, {3, 1, 37, 19}, {}, mzBordersAll, mzbsNormal, taLeftJustify, vaCenter,
                   false, false, "", s.Canvas.Font(), clBtnText, clBtnFace, callback);
    // The callback is asked exactly once, also when it declines to paint.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.At(20, 10), Rgb(painted ? clLime : clBtnFace));
  }
}

TEST_F(PainterTest, FooterPanelsAndCellsAreFramedPerKindAndCellsFilledInside) {
  struct TCase {
    TPainterKind Kind;
    TColor PanelTopLeft, PanelBottomRight, CellTopLeft, CellBottomRight;
  };
  // The native kind draws as standard while visual styles are off.
  const TCase cases[] = {
      {StandardKind, clBtnHighlight, clBtnShadow, clBtnShadow, clBtnHighlight},
      {FlatKind, clBtnHighlight, clBtnShadow, clBtnShadow, clBtnHighlight},
      {NativeKind, clBtnHighlight, clBtnShadow, clBtnShadow, clBtnHighlight},
      {UltraFlatKind, clBtnShadow, clBtnShadow, clBtnShadow, clBtnShadow},
      {Office11Kind, clBtnShadow, clBtnShadow, clBtnShadow, clBtnShadow},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Kind.Name);
    const auto& p = *c.Kind.Painter;
    TPainterSurface s(60, 24);
    p.PaintFooterBorder(s.Canvas, {0, 0, 60, 24});
    // Places the cell as a footer would, inside the panel's border and the kind's cell offset: 1 +
    // 1 = 2 pixels for standard, 1 + 2 = 3 for ultra flat and Office11.
    const int inset = p.GetFooterBorderWidth() + p.GetFooterCellOffset();
    const TRect cell{inset, inset, 40, 24 - inset};
    // Red appears in no expected frame colour, so each red pixel found later belongs to the cell's
    // content.
    p.PaintFooterCell(s.Canvas, cell, taRightJustify, vaCenter, false, "", s.Canvas.Font(), clBtnText, clRed,
                      nullptr);
    EXPECT_EQ(s.At(0, 0), Rgb(c.PanelTopLeft));
    EXPECT_EQ(s.At(59, 23), Rgb(c.PanelBottomRight));
    EXPECT_EQ(s.At(cell.Left, cell.Top), Rgb(c.CellTopLeft));
    EXPECT_EQ(s.At(cell.Right - 1, cell.Bottom - 1), Rgb(c.CellBottomRight));
    const TRect content = p.GetFooterCellContentBounds(cell);
    EXPECT_EQ(content, (TRect{cell.Left + 1, cell.Top + 1, cell.Right - 1, cell.Bottom - 1}));
    // For standard the cell {2, 2, 40, 22} has the content {3, 3, 39, 21}, that is 36 x 18 = 648
    // pixels. The count covers the whole surface, and the two corner checks tie it to the content
    // rectangle.
    EXPECT_EQ(s.PixelsOf(clRed).size(), size_t(content.Width() * content.Height()));
    EXPECT_EQ(s.At(content.Left, content.Top), Rgb(clRed));
    EXPECT_EQ(s.At(content.Right - 1, content.Bottom - 1), Rgb(clRed));
  }
}

TEST_F(PainterTest, SortingMarksPointUpWhenAscending) {
  struct TCase {
    TPainterKind Kind;
    TColor Light, Dark;
  };
  const TCase cases[] = {
      {StandardKind, clBtnHighlight, clBtnShadow},
      {FlatKind, clBtnHighlight, clBtnShadow},
      {UltraFlatKind, clBtnShadow, clBtnShadow},
      {Office11Kind, TmzOffice11LookAndFeelPainter::Instance()->GetHeaderLightEdgeColor(),
       TmzOffice11LookAndFeelPainter::Instance()->GetHeaderDarkEdgeColor()},
  };
  const TRect r = {0, 0, 16, 14};
  for (const TCase& c : cases) {
    const TSize size = c.Kind.Painter->GetSortingMarkSize();
    // The mark is centred with halves rounded down. The 8 x 7 mark gives left 4, top 3 and last
    // row 9; the 7 x 8 one gives left 4, top 3 and last row 10.
    const int left = (16 - size.cx) / 2, top = (14 - size.cy) / 2, bottom = top + size.cy - 1;
    for (bool ascending : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.Kind << (ascending ? " ascending" : " descending"));
      TPainterSurface s(16, 14);
      c.Kind.Painter->PaintSortingMark(s.Canvas, r, ascending);
      EXPECT_EQ(s.Ink(), Bounds(left, top, size.cx, size.cy));
      // The base is a full row: light below an upward mark, dark above a downward one.
      const int baseRow = ascending ? bottom : top, apexRow = ascending ? top : bottom;
      EXPECT_EQ(s.PixelsOf(ascending ? c.Light : c.Dark, {0, baseRow, 16, baseRow + 1}).size(), size_t(size.cx));
      // The tip may be one or two pixels wide, as the mark's width is even for some kinds and odd
      // for others.
      EXPECT_LE(s.InkBox(Backdrop, {0, apexRow, 16, apexRow + 1}).Width(), 2);
      // The left slope is dark, the right one light.
      EXPECT_EQ(s.At(left, ascending ? bottom - 1 : top + 1), Rgb(c.Dark));
      // Read one row in from the base, because the base row is in a single colour and would hide
      // the difference between the slopes. That row still reaches both outer columns.
      EXPECT_EQ(s.At(left + size.cx - 1, ascending ? bottom - 1 : top + 1), Rgb(c.Light));
    }
  }
}

TEST_F(PainterTest, RadioButtonsAreBuiltFromTheMaskInTheKindsColours) {
  struct TCase {
    TPainterKind Kind;
    TmzButtonState State;
    bool Checked;
    // For an unchecked button Dot repeats Fill, since the centre then shows the plain fill. Equal
    // values in Outer and OuterBottomRight mean a ring in one colour.
    TColor Outer, OuterBottomRight, Fill, Dot;
  };
  const TCase cases[] = {
      {StandardKind, mzbsNormal, true, clBtnShadow, clBtnHighlight, clWindow, clBtnText},
      {StandardKind, mzbsNormal, false, clBtnShadow, clBtnHighlight, clWindow, clWindow},
      {StandardKind, mzbsDisabled, true, clBtnShadow, clBtnHighlight, clBtnFace, clGrayText},
      {UltraFlatKind, mzbsHot, true, clBtnText, clBtnText, clWindow, clBtnText},
      {Office11Kind, mzbsHot, false, clBtnText, clBtnText, Office11Colors().Hot, Office11Colors().Hot},
      {FlatKind, mzbsPressed, false, clBtnShadow, clBtnHighlight, clBtnFace, clBtnFace},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Kind << " state " << c.State << (c.Checked ? " checked" : ""));
    EXPECT_EQ(c.Kind.Painter->GetRadioButtonSize(), (TSize{12, 12}));
    TPainterSurface s(14, 14);
    // The 12 x 12 button is placed at (1, 1), so it covers pixels 1 to 12 and leaves a one-pixel
    // margin around it. With clNone the corners outside the circle are not painted.
    c.Kind.Painter->PaintRadioButton(s.Canvas, 1, 1, c.State, c.Checked, false, clNone);
    EXPECT_EQ(s.At(1, 1), Backdrop);      // outside the circle
    EXPECT_EQ(s.At(5, 1), Rgb(c.Outer));  // top of the outer ring
    EXPECT_EQ(s.At(12, 6), Rgb(c.OuterBottomRight));
    EXPECT_EQ(s.At(4, 5), Rgb(c.Fill));
    EXPECT_EQ(s.At(7, 7), Rgb(c.Dot));
  }
  TPainterSurface s(14, 14);
  StandardKind.Painter->PaintRadioButton(s.Canvas, 1, 1, mzbsNormal, false, false, clRed);
  // Given a real colour instead of clNone, the same corner pixel outside the circle is filled with
  // it.
  EXPECT_EQ(s.At(1, 1), Rgb(clRed));
}

TEST_F(PainterTest, RadioImagesAreCachedUntilTheSystemColoursChange) {
  // The cache is shared by all painters in the process, so images left by earlier tests would
  // spoil the counts.
  TmzRadioButtonImageList::Reset();
  TPainterSurface s(14, 14);
  // Three paintings with the same look need just one image.
  for (int i = 0; i < 3; ++i)
    StandardKind.Painter->PaintRadioButton(s.Canvas, 1, 1, mzbsNormal, true, false, clNone);
  EXPECT_EQ(TmzRadioButtonImageList::CachedCount(), 1);
  // Hot and unchecked is a different look from the one cached, so it adds a second image.
  StandardKind.Painter->PaintRadioButton(s.Canvas, 1, 1, mzbsHot, false, false, clNone);
  EXPECT_EQ(TmzRadioButtonImageList::CachedCount(), 2);
  NotifySystemColorsChanged();
  EXPECT_EQ(TmzRadioButtonImageList::CachedCount(), 0);
}

// An image is exactly what the painter draws in place; a painter whose drawing lets the ground show
// through gets none. Each look is drawn once and kept until the system colours change.
TEST_F(PainterTest, FilterButtonImagesAreTheInPlaceDrawingKeptUntilTheSystemColoursChange) {
  // Starts from an empty cache, because the exact counts below include only the looks asked for in
  // this test.
  TmzFilterButtonImageList::Reset();
  const TSize size{15, 17};
  const TRect r{0, 0, size.cx, size.cy};
  for (const TPainterKind& kind : FourKinds) {
    SCOPED_TRACE(kind.Name);
    const TBitmap* image = kind.Painter->FilterDropDownButtonImage(size, true, mzbsHot);
    // The same pointer shows that the second request was answered from the cache without a new
    // drawing. A null answer has to be repeated too.
    EXPECT_EQ(kind.Painter->FilterDropDownButtonImage(size, true, mzbsHot), image);
    // The button is drawn over two different grounds. If the results differ, the ground shows
    // through and a single stored image could not stand in for the drawing, so null is the right
    // answer.
    TPainterSurface overBackdrop(size.cx, size.cy), overWhite(size.cx, size.cy);
    overWhite.Bitmap.Canvas().FillSolidRect(r, clWhite);
    kind.Painter->PaintFilterDropDownButton(overBackdrop.Canvas, r, true, mzbsHot);
    kind.Painter->PaintFilterDropDownButton(overWhite.Canvas, r, true, mzbsHot);
    if (!image) {
      EXPECT_FALSE(overBackdrop.SamePixels(overWhite));
      continue;
    }
    int differences = 0;
    // The image must equal the drawing made in place at every pixel, whatever ground the image
    // itself was made on.
    for (int y = 0; y < size.cy; ++y)
      for (int x = 0; x < size.cx; ++x) differences += image->Pixel(x, y) != overBackdrop.At(x, y);
    EXPECT_EQ(differences, 0);
  }
  // One look was asked for per kind, so there are four entries. A kind that answered null counts
  // as well, which means that this answer is remembered too.
  EXPECT_EQ(TmzFilterButtonImageList::CachedCount(), 4);
  const TBitmap* hot = StandardKind.Painter->FilterDropDownButtonImage(size, true, mzbsHot);
  const TBitmap* normal = StandardKind.Painter->FilterDropDownButtonImage(size, true, mzbsNormal);
  // The hot look of the standard kind was already cached; only the normal one is new and brings
  // the count to 5.
  EXPECT_EQ(TmzFilterButtonImageList::CachedCount(), 5);
  // Two null answers would be equal, so the pointers are compared only when both images exist.
  if (hot && normal) {
    EXPECT_NE(hot, normal);
  }
  NotifySystemColorsChanged();
  // The cached images hold the old system colours, so the change must drop them all. The image
  // pointers fetched above must not be used after it.
  EXPECT_EQ(TmzFilterButtonImageList::CachedCount(), 0);
}

namespace {

// The box of the pixels where two renderings differ (empty when none does).
TRect DiffBox(const TPainterSurface& A, const TPainterSurface& B) {
  // Starts as an inverted box that each differing pixel widens; a Right still at -1 means there
  // was none. Right and bottom are exclusive, so one difference at (3, 4) gives {3, 4, 4, 5}. The
  // loops run over A's size, and B has to be as large.
  TRect box{1 << 20, 1 << 20, -1, -1};
  for (int y = 0; y < A.Bitmap.Height(); ++y)
    for (int x = 0; x < A.Bitmap.Width(); ++x)
      if (A.At(x, y) != B.At(x, y))
        box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
               std::max(box.Bottom, y + 1)};
  return box.Right < 0 ? TRect{} : box;
}

// Shared by the painter calls and by the captions the tests draw for comparison, as both must use
// the same flags to match.
const TmzTextFlags TabTextFlags = tfAlignHCenter | tfAlignVCenter | tfSingleLine | tfShowPrefix;
constexpr TColor TabTextColor = RGB(0, 160, 0);

}  // namespace

TEST_F(PainterTest, TabMetricsFollowTheKindsBorderWidth) {
  struct TRow {
    TPainterKind Kind;
    int BorderWidth;
  };
  const TRow rows[] = {{StandardKind, 2}, {FlatKind, 1}, {UltraFlatKind, 1}, {Office11Kind, 1}, {NativeKind, 2}};
  const TRect r = {10, 20, 90, 44};
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Kind.Name);
    const auto& p = *row.Kind.Painter;
    const int b = row.BorderWidth;
    EXPECT_EQ(p.GetTabBorderWidth(), b);
    // The content size adds 14 to the width and 4 to the height for every kind; the border width
    // has no part in it.
    EXPECT_EQ(p.GetTabContentSize({50, 13}), (TSize{64, 17}));
    // A selected top tab has no border towards the view.
    const TmzBorders selectedTop = {bLeft, bTop, bRight};
    // Only sides that have a border are moved in, so the open bottom stays at 44. With a border of
    // 2 the content is {12, 22, 88, 44}.
    EXPECT_EQ(p.GetTabContentBounds(r, selectedTop), (TRect{10 + b, 20 + b, 90 - b, 44}));
    // The text bounds are the content less five pixels at the left and right, with nothing taken
    // off at the top or bottom: {17, 22, 83, 44} for a border of 2.
    EXPECT_EQ(p.GetTabTextBounds(r, selectedTop), (TRect{15 + b, 20 + b, 85 - b, 44}));
    // The focus frame lies between the two, three pixels in from the content at the sides and one
    // at the top and bottom. For a border of 2 it is {15, 23, 85, 43}.
    EXPECT_EQ(p.GetTabFocusRect(r, selectedTop), (TRect{13 + b, 21 + b, 87 - b, 43}));
    // Here the side borders are absent, so left and right keep the tab's own edges.
    EXPECT_EQ(p.GetTabContentBounds(r, {bTop, bBottom}), (TRect{10, 20 + b, 90, 44 - b}));
  }
}

TEST_F(PainterTest, TabsAreFramedAndFilledPerKindStateAndSide) {
  struct TProbe {
    int X, Y;  // negative: from the far edge
    TColor Color;
  };
  struct TCase {
    TPainterKind Kind;
    TmzTabPosition Position;
    TmzTabState State;
    std::vector<TProbe> Probes;
  };
  // Every tab here has all four borders except a selected one, which opens towards the view (the
  // bottom of a top tab, the right of a left tab). Probes sit away from the caption.
  const TmzOffice11Colors& o11 = Office11Colors();
  const TCase cases[] = {
      // Two raised rings; towards the view the page's highlight edge, or the fill where the tab is open.
      {StandardKind,
       tpTop,
       tsNormal,
       {{0, 3, clBtnHighlight},
        {1, 3, cl3DLight},
        {3, 0, clBtnHighlight},
        {3, 1, cl3DLight},
        {-1, 3, cl3DDkShadow},
        {-2, 3, clBtnShadow},
        {3, -1, clBtnHighlight},
        {3, -2, clBtnFace},
        {3, 3, clBtnFace}}},
      {StandardKind,
       tpTop,
       tsSelected,
       {{0, 3, clBtnHighlight}, {-1, 3, cl3DDkShadow}, {3, -1, clBtnFace}, {3, 3, clBtnFace}}},
      {StandardKind,
       tpLeft,
       tsNormal,
       {{3, 0, clBtnHighlight},
        {0, 3, clBtnHighlight},
        {3, -1, cl3DDkShadow},
        {3, -2, clBtnShadow},
        {-1, 3, clBtnHighlight},
        {-2, 3, clBtnFace}}},
      {StandardKind, tpLeft, tsSelected, {{3, -1, cl3DDkShadow}, {-1, 3, clBtnFace}}},
      {StandardKind, tpTop, tsHot, {{0, 3, clBtnHighlight}, {3, 3, clBtnFace}}},  // no hot tracking
      {NativeKind,
       tpTop,
       tsNormal,
       {{0, 3, clBtnHighlight}, {1, 3, cl3DLight}, {-1, 3, cl3DDkShadow}, {3, -1, clBtnHighlight}}},
      // One ring, highlight over shadow.
      {FlatKind,
       tpTop,
       tsNormal,
       {{0, 3, clBtnHighlight},
        {3, 0, clBtnHighlight},
        {1, 3, clBtnFace},
        {-1, 3, clBtnShadow},
        {3, -1, clBtnHighlight}}},
      {FlatKind, tpTop, tsSelected, {{-1, 3, clBtnShadow}, {3, -1, clBtnFace}}},
      {FlatKind,
       tpLeft,
       tsNormal,
       {{0, 3, clBtnHighlight}, {3, -1, clBtnShadow}, {-1, 3, clBtnHighlight}, {-2, 3, clBtnFace}}},
      // Single frames; the selected tab in the window colour, the others in the row's colour or hot.
      {UltraFlatKind,
       tpTop,
       tsNormal,
       {{0, 3, clBtnShadow}, {-1, 3, clBtnShadow}, {3, 0, clBtnShadow}, {3, -1, clBtnShadow}, {1, 3, clBtnFace}}},
      {UltraFlatKind,
       tpTop,
       tsHot,
       {{0, 3, clHighlight}, {3, 0, clHighlight}, {3, -1, clBtnShadow}, {1, 3, UltraFlatHotColor()}}},
      {UltraFlatKind, tpTop, tsSelected, {{0, 3, clBtnShadow}, {1, 3, clWindow}, {3, -1, clWindow}}},
      {UltraFlatKind,
       tpLeft,
       tsHot,
       {{0, 3, clHighlight}, {3, -1, clHighlight}, {-1, 3, clBtnShadow}, {1, 3, UltraFlatHotColor()}}},
      {UltraFlatKind, tpLeft, tsSelected, {{3, -1, clBtnShadow}, {-1, 3, clWindow}}},
      {Office11Kind, tpTop, tsNormal, {{0, 3, o11.Border}, {3, -1, o11.Border}, {1, 3, o11.HeaderBackground}}},
      {Office11Kind, tpTop, tsHot, {{0, 3, o11.HighlightBorder}, {3, -1, o11.Border}, {1, 3, o11.Hot}}},
      {Office11Kind, tpTop, tsSelected, {{0, 3, o11.Border}, {1, 3, o11.Light}, {3, -1, o11.Light}}},
      {Office11Kind, tpLeft, tsNormal, {{3, 0, o11.Border}, {-1, 3, o11.Border}, {1, 3, o11.HeaderBackground}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Kind << (c.Position == tpTop ? " top" : " left") << " state " << c.State);
    const auto& p = *c.Kind.Painter;
    const bool selected = c.State == tsSelected;
    TmzBorders borders = mzBordersAll;
    // Opens the selected tab on the side of the view, below for a top tab and to the right for a
    // left tab.
    if (selected) borders.Exclude(c.Position == tpTop ? bBottom : bRight);
    // Kept away from the surface's edges, so that anything painted outside the tab would show up
    // in the ink box.
    const TRect r = {2, 3, 82, 27};
    // The second surface gets the same tab without its caption. It first isolates the caption's
    // pixels and later becomes the expected picture.
    TPainterSurface s(84, 30), plain(84, 30);
    p.PaintTab(s.Canvas, r, borders, c.Position, c.State, "&Caption", TabTextFlags, s.Canvas.Font(), TabTextColor,
               p.GetTabColor());
    p.PaintTab(plain.Canvas, r, borders, c.Position, c.State, "", TabTextFlags, plain.Canvas.Font(), TabTextColor,
               p.GetTabColor());
    // The tab must change its rectangle up to every edge and nothing beyond it.
    EXPECT_EQ(s.Ink(), r);
    for (const TProbe& probe : c.Probes) {
      // Probes are relative to the tab: with r = {2, 3, 82, 27}, an X of -1 is column 81 and a Y
      // of -1 is row 26, while 0 is column 2 or row 3.
      const int x = probe.X < 0 ? r.Right + probe.X : r.Left + probe.X;
      const int y = probe.Y < 0 ? r.Bottom + probe.Y : r.Top + probe.Y;
      EXPECT_EQ(s.At(x, y), Rgb(probe.Color)) << "at " << x << "," << y;
    }
    // The caption: drawn in its colour with the given flags in the text bounds, over the tab.
    const TRect bounds = p.GetTabTextBounds(r, borders);
    // Cutting the difference box to the text bounds must not change it, so no caption pixel lies
    // outside them. An absent caption would pass here but fails the final comparison.
    EXPECT_EQ(IntersectRect(DiffBox(s, plain), bounds), DiffBox(s, plain));
    plain.Canvas.Font().SetColor(TabTextColor);
    // The brush is cleared so that the caption drawn by the test leaves the tab visible around its
    // letters, as the painter does.
    plain.Canvas.Brush().SetStyle(bsClear);
    plain.Canvas.DrawText("&Caption", bounds, TabTextFlags);
    EXPECT_TRUE(s.SamePixels(plain));
  }
}

TEST_F(PainterTest, OnlyTabsInTheDefaultColourTakeTheStateColours) {
  struct TCase {
    TPainterKind Kind;
    TmzTabState State;
    TColor Default;  // the fill of a tab in the default tab colour
  };
  const TCase cases[] = {
      {StandardKind, tsNormal, clBtnFace},
      {FlatKind, tsHot, clBtnFace},
      {UltraFlatKind, tsNormal, clBtnFace},
      {UltraFlatKind, tsHot, UltraFlatHotColor()},
      {UltraFlatKind, tsFocused, clWindow},
      {Office11Kind, tsNormal, Office11Colors().HeaderBackground},
      {Office11Kind, tsSelected, Office11Colors().Light},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Kind << " state " << c.State);
    const auto& p = *c.Kind.Painter;
    EXPECT_EQ(Rgb(p.GetTabStateColor(c.State, p.GetTabColor())), Rgb(c.Default));
    // A tab with a colour of its own keeps it in every state listed here, also in those that would
    // otherwise give a hot or selected fill.
    EXPECT_EQ(p.GetTabStateColor(c.State, clInfoBk), clInfoBk);
    // clDefault stands for the default tab colour.
    TPainterSurface s(40, 20);
    p.PaintTab(s.Canvas, {0, 0, 40, 20}, mzBordersAll, tpTop, c.State, "", TabTextFlags, s.Canvas.Font(),
               clDefault, clDefault);
    // The pixel lies inside even the two-pixel standard border. In the focused case the focus
    // frame starts at column 1 + 3 = 4, so column 3 still shows the fill.
    EXPECT_EQ(s.At(3, 3), Rgb(c.Default));
  }
}

// A focused tab is a selected tab plus a focus frame, so each pair of renderings differs only in
// the state that is passed.
TEST_F(PainterTest, FocusedTabAddsOnlyTheFocusFrameAroundTheCaption) {
  for (const TPainterKind& kind : {StandardKind, FlatKind, UltraFlatKind, Office11Kind, NativeKind}) {
    for (TmzTabPosition position : {tpTop, tpLeft}) {
      SCOPED_TRACE(testing::Message() << kind << " position " << position);
      const auto& p = *kind.Painter;
      const TmzBorders borders =
          position == tpTop ? TmzBorders{bLeft, bTop, bRight} : TmzBorders{bLeft, bTop, bBottom};
      const TRect r = {0, 0, 70, 24};
      TPainterSurface selected(70, 24), focused(70, 24);
      p.PaintTab(selected.Canvas, r, borders, position, tsSelected, "Tab", TabTextFlags, selected.Canvas.Font(),
                 clDefault, clDefault);
      p.PaintTab(focused.Canvas, r, borders, position, tsFocused, "Tab", TabTextFlags, focused.Canvas.Font(),
                 clDefault, clDefault);
      const TRect frame = p.GetTabFocusRect(r, borders);
      // The box shows only how far the differences reach. The loop below is needed to rule out
      // changes within it.
      EXPECT_EQ(DiffBox(selected, focused), frame);
      // Nothing changes inside the frame: the caption stays as it is.
      const TRect inside = {frame.Left + 1, frame.Top + 1, frame.Right - 1, frame.Bottom - 1};
      // ASSERT stops at the first pixel that differs, so a changed fill does not flood the output.
      for (int y = inside.Top; y < inside.Bottom; ++y)
        for (int x = inside.Left; x < inside.Right; ++x) ASSERT_EQ(selected.At(x, y), focused.At(x, y));
    }
  }
}

TEST_F(PainterTest, TabCaptionUnderlinesTheAcceleratorOnlyWithThePrefixFlag) {
  const auto* p = TmzStandardLookAndFeelPainter::Instance();
  const TRect r = {0, 0, 70, 24};
  // The same text is drawn twice, and only the prefix flag differs between the two.
  TPainterSurface prefixed(70, 24), literal(70, 24);
  p->PaintTab(prefixed.Canvas, r, mzBordersAll, tpTop, tsNormal, "&Tab", TabTextFlags, prefixed.Canvas.Font(),
              TabTextColor, clDefault);
  // Removes only the prefix flag and keeps the alignment, so the captions are placed by the same
  // rules.
  p->PaintTab(literal.Canvas, r, mzBordersAll, tpTop, tsNormal, "&Tab", TabTextFlags & ~tfShowPrefix,
              literal.Canvas.Font(), TabTextColor, clDefault);
  // Measures what differs from the tab's face colour within the text bounds, which leaves the
  // borders out of the caption's box.
  const TRect underlined = prefixed.InkBox(Rgb(clBtnFace), p->GetTabTextBounds(r, mzBordersAll));
  const TRect shown = literal.InkBox(Rgb(clBtnFace), p->GetTabTextBounds(r, mzBordersAll));
  // With the flag the '&' turns into an underline below the caption; without it the '&' is drawn.
  EXPECT_GT(underlined.Bottom, shown.Bottom - 1);
  // The literal '&' adds a character to the caption, so it is wider than the underlined one.
  EXPECT_GT(shown.Width(), underlined.Width());
}

TEST_F(PainterTest, TabsAreaStripShowsThePageEdgeOnTheSideOfTheTabs) {
  struct TCase {
    TPainterKind Kind;
    TColor Edge, Fill;
  };
  const TCase cases[] = {
      {StandardKind, clBtnHighlight, clBtnFace}, {FlatKind, clBtnHighlight, clBtnFace},
      {UltraFlatKind, clBtnShadow, clWindow},    {Office11Kind, Office11Colors().Border, Office11Colors().Light},
      {NativeKind, clBtnHighlight, clBtnFace},
  };
  for (const TCase& c : cases) {
    for (TmzTabPosition position : {tpTop, tpLeft}) {
      SCOPED_TRACE(testing::Message() << c.Kind << " position " << position);
      const bool top = position == tpTop;
      // The strip is 40 pixels along the tabs and 4 deep, lying flat for top tabs and upright for
      // left ones.
      const TRect r = top ? TRect{1, 2, 41, 6} : TRect{2, 1, 6, 41};
      TPainterSurface s(44, 44);
      c.Kind.Painter->PaintTabsAreaStrip(s.Canvas, r, position);
      // The strip must be painted over its full rectangle and leave the margin around it alone.
      EXPECT_EQ(s.Ink(), r);
      const TRect edge =
          top ? TRect{r.Left, r.Top, r.Right, r.Top + 1} : TRect{r.Left, r.Top, r.Left + 1, r.Bottom};
      EXPECT_EQ(s.PixelsOf(c.Edge, r).size(), size_t(40)) << "the edge line";
      // The edge colour occurs 40 times in the strip and 40 times in this one line, so the line is
      // complete and the colour appears nowhere else. It is the top row for top tabs and the left
      // column for left tabs.
      EXPECT_EQ(s.PixelsOf(c.Edge, edge).size(), size_t(40));
      // The other three lines of the strip, 120 pixels, all carry the page's fill.
      EXPECT_EQ(s.PixelsOf(c.Fill, r).size(), size_t(3 * 40));
    }
  }
}
