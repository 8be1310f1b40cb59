// The Office11 colour set (schemes and blends) and the Office11 header and expand button.
#include "tests/lookandfeel/PainterTestSupport.h"

#include "core/mzGraphics.h"

namespace {
const TmzOffice11LookAndFeelPainter* Office11() { return TmzOffice11LookAndFeelPainter::Instance(); }
}  // namespace

TEST_F(PainterTest, Office11SchemeFollowsTheDefaultStylesColourNames) {
  struct TCase {
    bool Active;
    const char* File;
    const char* Color;
    int Scheme;
  };
  const TCase cases[] = {
      {true, "LUNA.MSSTYLES", "NormalColor", 1},
      {true, "C:\\WINDOWS\\Resources\\Themes\\Luna\\luna.msstyles", "HomeStead", 2},
      {true, "/themes/Luna.msstyles", "METALLIC", 3},
      {false, "luna.msstyles", "NormalColor", 0},
      {true, "royale.msstyles", "NormalColor", 0},
      {true, "luna.msstyles", "Olive", 0},
      {true, "Fusion", "", 0},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Office11ColorScheme(c.Active, c.File, c.Color), c.Scheme) << c.File << " " << c.Color;
}

TEST_F(PainterTest, Office11ColoursBlendSystemColoursWithoutAScheme) {
  // Button face (212, 208, 200), window white, shadow grey 128; products rounded half away from zero.
  const TmzOffice11Colors c = CalculateOffice11Colors(0);
  EXPECT_EQ(c.Light, RGB(246, 245, 243));             // 22 % face over window
  EXPECT_EQ(c.Dark, RGB(214, 210, 202));              // 96 % face over window
  EXPECT_EQ(c.HeaderBackground, RGB(230, 228, 223));  // halfway between light and dark
  EXPECT_EQ(c.HeaderBottom, c.Dark);
  EXPECT_EQ(c.HeaderDarkEdge, RGB(167, 167, 167));  // 70 % shadow over window
  EXPECT_EQ(c.GroupByBox, RGB(170, 168, 164));      // shadow and face halved
  EXPECT_EQ(Rgb(c.Hot), Rgb(UltraFlatHotColor()));
  EXPECT_EQ(Rgb(c.Background), Rgb(clBtnFace));
  EXPECT_EQ(Rgb(c.DisabledText), Rgb(clGrayText));
}

TEST_F(PainterTest, Office11SchemesUseTheirFixedColours) {
  const TmzOffice11Colors normal = CalculateOffice11Colors(1);
  EXPECT_EQ(normal.Background, 0xF5BE9Eu);
  EXPECT_EQ(normal.GroupByBox, RGB(62, 109, 185));         // 0x913500 and 0xE0A47B halved
  EXPECT_EQ(normal.HeaderBackground, RGB(176, 203, 240));  // light 0xFEECDD and dark 0xE2A981 halved
  EXPECT_EQ(normal.HeaderBottom, 0xE2A981u);
  EXPECT_EQ(normal.Hot, 0xCCF4FFu);
  EXPECT_EQ(CalculateOffice11Colors(2).Border, 0x5E8D75u);
  EXPECT_EQ(CalculateOffice11Colors(3).HeaderLightEdge, 0xFFFFFFu);
  // Only schemes 1 to 3 exist.
  EXPECT_EQ(CalculateOffice11Colors(7), CalculateOffice11Colors(0));
}

TEST_F(PainterTest, Office11DefaultColoursComeFromTheColourSet) {
  const TmzOffice11Colors& c = Office11Colors();
  const auto* p = Office11();
  EXPECT_EQ(p->GetHeaderColor(), c.HeaderBackground);
  EXPECT_EQ(p->GetFooterColor(), c.Background);
  EXPECT_EQ(p->GetGroupByBoxColor(), c.GroupByBox);
  EXPECT_EQ(p->GetGroupByBoxTextColor(), c.Light);
  EXPECT_EQ(p->GetFilterBoxColor(), c.FilterBox);
  EXPECT_EQ(p->GetFilterBoxTextColor(), c.Scheme ? clWhite : clBtnHighlight);
  EXPECT_EQ(p->GetBandBackgroundColor(), c.GroupByBox);
  EXPECT_EQ(p->GetContentColor(), clWindow);
  EXPECT_EQ(p->GetPreviewTextColor(), 0xFF0000u);
}

TEST_F(PainterTest, Office11HeaderHasBlendedCornersAndABottomGradient) {
  const auto* p = Office11();
  const TColor background = p->GetHeaderBackgroundColor(), dark = p->GetHeaderDarkEdgeColor(),
               light = p->GetHeaderLightEdgeColor();
  TPainterSurface s(40, 20);
  p->PaintHeader(s.Canvas, {0, 0, 40, 20}, {3, 1, 37, 19}, {}, mzBordersAll, mzbsNormal, taLeftJustify, vaCenter,
                 false, false, "", s.Canvas.Font(), clBtnText, p->GetHeaderColor(), nullptr);
  EXPECT_EQ(s.At(20, 0), Rgb(background));
  EXPECT_EQ(s.At(0, 10), Rgb(light));
  EXPECT_EQ(s.At(39, 10), Rgb(dark));
  EXPECT_EQ(s.At(20, 19), Rgb(dark));
  EXPECT_EQ(s.At(0, 0), Office11MixColors(light, background, 50));
  EXPECT_EQ(s.At(39, 0), Office11MixColors(background, dark, 50));
  EXPECT_EQ(s.At(0, 19), Office11MixColors(light, dark, 50));
  EXPECT_EQ(s.At(39, 19), Rgb(dark));
  // Content rows 1..18: plain down to row 15, then four gradient rows ending in the bottom colour.
  EXPECT_EQ(s.At(20, 1), Rgb(background));
  EXPECT_EQ(s.At(20, 15), Rgb(background));
  EXPECT_EQ(s.At(20, 18), Rgb(p->GetHeaderBottomColor()));
  EXPECT_NE(s.At(20, 17), s.At(20, 18));

  // A colour of the caller's own replaces the gradient.
  TPainterSurface own(40, 20);
  p->PaintHeader(own.Canvas, {0, 0, 40, 20}, {3, 1, 37, 19}, {}, mzBordersAll, mzbsNormal, taLeftJustify, vaCenter,
                 false, false, "", own.Canvas.Font(), clBtnText, clNavy, nullptr);
  EXPECT_EQ(own.At(20, 18), Rgb(clNavy));
  EXPECT_EQ(own.At(20, 1), Rgb(clNavy));

  // The flat variant: the light colour throughout.
  TPainterSurface flat(20, 10);
  p->PaintHeaderBackground(flat.Canvas, {0, 0, 20, 10}, true);
  EXPECT_EQ(flat.PixelsOf(Office11Colors().Light).size(), 200u);
}

TEST_F(PainterTest, Office11ExpandButtonBlendsItsCornersIntoTheBackground) {
  for (TColor below : {clWhite, clNavy}) {
    TPainterSurface s(11, 11);
    s.Canvas.Brush().SetColor(below);
    s.Canvas.FillRect({0, 0, 11, 11});
    Office11()->PaintExpandButton(s.Canvas, {0, 0, 11, 11}, clDefault, false);
    EXPECT_EQ(s.At(0, 0), Office11MixColors(RGB(158, 174, 191), below, 25));
    EXPECT_EQ(s.At(10, 0), Office11MixColors(RGB(46, 70, 95), below, 25));
    EXPECT_EQ(s.At(10, 10), Office11MixColors(RGB(46, 70, 95), below, 25));
    // A plus: the vertical bar is there.
    EXPECT_EQ(s.At(5, 3), Rgb(clBlack));
  }
}
