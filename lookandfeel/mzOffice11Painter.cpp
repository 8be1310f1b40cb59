/*
 * Derives one set of colours from the current visual style or the system palette, and paints
 * headers, buttons, expand glyphs and tabs with it. The painter holds no colours of its own: its
 * getters and paint methods read the set that Office11Colors returns, which is computed at the
 * first request and recomputed when the palette or the theme changes. Scheme 0 builds the set from
 * system colours, while schemes 1 to 3 take it from a fixed table. What is not drawn here goes to
 * the ultra-flat base painter, and scroll bars go to the native or the standard painter.
 */
#include "lookandfeel/mzOffice11Painter.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/mzGraphics.h"
#include "core/mzSystemPalette.h"
#include "lookandfeel/mzNativePainter.h"
#include "lookandfeel/mzPainterPrimitives.h"
#include "lookandfeel/mzTheme.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/VisualStyles.h"

using namespace PainterPrimitives;

// --- Colour set ----------------------------------------------------------------------------------

TColor Office11MixColors(TColor A, TColor B, int APercent) {
  // System colours are turned into plain RGB first, since the channels of a symbolic colour cannot
  // be mixed. APercent is the weight of A; B gets the rest.
  const TColor a = ColorToRGB(A), b = ColorToRGB(B);
  auto channel = [&](int AShift) {
    // Both products are rounded separately, so their sum can exceed a byte: 255 mixed with 255 at
    // 50 percent gives 128 + 128 = 256. The clamp keeps that from carrying into the next channel.
    const int value =
        MulDiv(int((a >> AShift) & 0xFF), APercent, 100) + MulDiv(int((b >> AShift) & 0xFF), 100 - APercent, 100);
    return TColor(std::min(value, 255)) << AShift;
  };
  return GetNearestScreenColor(channel(0) | channel(8) | channel(16));
}

// Returns 1 to 3 for the three known colour names of the Luna style and 0 for everything else,
// which selects the system colours. Path and letter case do not matter: "C:\Themes\Luna.msstyles"
// with "Metallic" gives 3.
int Office11ColorScheme(bool AThemeActive, std::string_view AThemeFileName, std::string_view AColorName) {
  if (!AThemeActive) return 0;
  auto upper = [](std::string_view AText) {
    std::string result(AText);
    // The cast matters because toupper is undefined for negative values, which a plain char can
    // hold for non-ASCII letters in a path.
    for (char& c : result) c = char(std::toupper(static_cast<unsigned char>(c)));
    return result;
  };
  std::string file = upper(AThemeFileName);
  const size_t slash = file.find_last_of("/\\");
  if (slash != std::string::npos) file.erase(0, slash + 1);
  if (file != "LUNA.MSSTYLES") return 0;
  const std::string color = upper(AColorName);
  if (color == "NORMALCOLOR") return 1;
  if (color == "HOMESTEAD") return 2;
  if (color == "METALLIC") return 3;
  return 0;
}

// Fills a complete set without touching the cached one. Any scheme outside 1 to 3 is treated as 0,
// which also keeps the table index below in range.
TmzOffice11Colors CalculateOffice11Colors(int AScheme) {
  TmzOffice11Colors c;
  c.Scheme = AScheme >= 1 && AScheme <= 3 ? AScheme : 0;
  if (c.Scheme == 0) {
    // Entries such as this one stay symbolic and follow the system by themselves, but the mixed
    // ones are fixed RGB values. The set must therefore be recomputed after a system colour
    // change.
    c.Background = clBtnFace;
    c.Light = Office11MixColors(clBtnFace, clWindow, 22);
    c.Dark = Office11MixColors(clBtnFace, clWindow, 96);
    c.HeaderDarkEdge = Office11MixColors(clBtnShadow, clWindow, 70);
    c.HeaderLightEdge = clWhite;
    c.Border = clBtnShadow;
    c.HighlightBorder = clHighlight;
    c.Hot = UltraFlatHotColor();
    c.Pressed = UltraFlatPressedColor();
    c.Text = clBtnText;
    c.DisabledText = clGrayText;
    c.GroupByBox = Office11MixColors(clBtnShadow, clBtnFace, 50);
    c.FilterBox = clBtnShadow;
    c.Group = clBtnFace;
  } else {
    struct TSchemeValues {
      TColor Light, Dark, Background, GroupByBoxA, GroupByBoxB, HeaderDarkEdge, HeaderLightEdge, FilterBox, Border,
          HighlightBorder, Group;
    };
    static constexpr TSchemeValues schemes[3] = {
        {0xFEECDD, 0xE2A981, 0xF5BE9E, 0x913500, 0xE0A47B, 0xCB8C6A, 0xFFF9F1, 0xC9662A, 0x962D00, 0x800000,
         0xFBDABE},
        {0xDEF7F4, 0x91C6B7, 0xA7D9D9, 0x6B7760, 0x8FC4B5, 0x588060, 0xDEF7F4, 0x5E8674, 0x5E8D75, 0x385D3F,
         0x91BAAF},
        {0xFAF4F3, 0xB59799, 0xE5D7D7, 0x927476, 0xB09193, 0x8F6D6E, 0xFFFFFF, 0x99797A, 0x947C7C, 0x6F4B4B,
         0xEBE5E5},
    };
    // Scheme 1 is the first row, hence the minus one; scheme 0 has already been handled above.
    const TSchemeValues& s = schemes[c.Scheme - 1];
    c.Light = s.Light;
    c.Dark = s.Dark;
    c.Background = s.Background;
    c.GroupByBox = Office11MixColors(s.GroupByBoxA, s.GroupByBoxB, 50);
    c.HeaderDarkEdge = s.HeaderDarkEdge;
    c.HeaderLightEdge = s.HeaderLightEdge;
    c.FilterBox = s.FilterBox;
    c.Border = s.Border;
    c.HighlightBorder = s.HighlightBorder;
    c.Hot = 0xCCF4FF;
    c.Pressed = 0x8ED3FF;
    c.Text = 0x000000;
    c.DisabledText = 0x8D8D8D;
    c.Group = s.Group;
  }
  // Derived last because both branches must have set Light and Dark. In scheme 1 the lowest bytes
  // 221 and 129 give 111 + 65 = 176, before the match to a screen colour.
  c.HeaderBackground = Office11MixColors(c.Light, c.Dark, 50);
  c.HeaderBottom = c.Dark;
  return c;
}

namespace {
// The one shared set. Office11Colors hands out a reference to it and a refresh overwrites it in
// place, so a reference that is kept shows the new values afterwards.
TmzOffice11Colors GColors;
bool GColorsValid = false;

// Serves as first computation, palette hook and theme listener alike, so all three paths read the
// theme afresh and leave the set marked valid.
void RefreshOffice11Colors() {
  GColors = CalculateOffice11Colors(
      Office11ColorScheme(VisualStylesUsable(), GetCurrentThemeFileName(), GetCurrentThemeColorName()));
  GColorsValid = true;
}
}  // namespace

const TmzOffice11Colors& Office11Colors() {
  if (!GColorsValid) {
    // The static initialiser registers the callbacks once, on the first request, so a program that
    // never asks for these colours installs no hooks.
    static const bool hooked = [] {
      // Recomputed with the palette listener, before any notifier hears of a colour change, and when
      // the visual style (and with it the scheme) changes.
      SetPaletteColorSetHooks({&RefreshOffice11Colors, &RefreshOffice11Colors, nullptr});
      AddThemeChangedListener(&RefreshOffice11Colors);
      return true;
    }();
    (void)hooked;
    RefreshOffice11Colors();
  }
  return GColors;
}

// --- TmzOffice11LookAndFeelPainter ---------------------------------------------------------------

const TmzOffice11LookAndFeelPainter* TmzOffice11LookAndFeelPainter::Instance() {
  static const TmzOffice11LookAndFeelPainter instance;
  return &instance;
}

TColor TmzOffice11LookAndFeelPainter::GetFilterBoxColor() const { return Office11Colors().FilterBox; }

// White for the fixed schemes; scheme 0 uses a system colour so that the text follows the user's
// palette like the box behind it.
TColor TmzOffice11LookAndFeelPainter::GetFilterBoxTextColor() const {
  return Office11Colors().Scheme != 0 ? clWhite : clBtnHighlight;
}

TColor TmzOffice11LookAndFeelPainter::GetFooterColor() const { return Office11Colors().Background; }

TColor TmzOffice11LookAndFeelPainter::GetGroupColor() const { return Office11Colors().Group; }

TColor TmzOffice11LookAndFeelPainter::GetGroupByBoxColor() const { return Office11Colors().GroupByBox; }

TColor TmzOffice11LookAndFeelPainter::GetGroupByBoxTextColor() const { return Office11Colors().Light; }

TColor TmzOffice11LookAndFeelPainter::GetBandBackgroundColor() const { return Office11Colors().GroupByBox; }

void TmzOffice11LookAndFeelPainter::PaintBorder(TmzCanvas& ACanvas, const TRect& R) const {
  Frame(ACanvas, R, Office11Colors().Border);
}

// Default and normal share the plain background. Disabled uses the system button face even in the
// fixed schemes.
TColor TmzOffice11LookAndFeelPainter::GetButtonColor(TmzButtonState AState) const {
  switch (AState) {
    case mzbsHot:
      return Office11Colors().Hot;
    case mzbsPressed:
      return Office11Colors().Pressed;
    case mzbsDisabled:
      return clBtnFace;
    default:
      return Office11Colors().Background;
  }
}

TColor TmzOffice11LookAndFeelPainter::GetButtonSymbolColor(TmzButtonState AState, TColor) const {
  const TmzOffice11Colors& colors = Office11Colors();
  // In scheme 0 the pressed fill comes from the ultra-flat palette colour, so the symbol switches
  // to the highlight text colour. The fixed schemes keep their normal text colour when pressed.
  if (AState == mzbsPressed && colors.Scheme == 0) return clHighlightText;
  if (AState == mzbsDisabled) return colors.DisabledText;
  return colors.Text;
}

void TmzOffice11LookAndFeelPainter::PaintButtonBorder(TmzCanvas& ACanvas, const TRect& R,
                                                      TmzButtonState AState) const {
  switch (AState) {
    case mzbsDefault:
      TmzUltraFlatLookAndFeelPainter::PaintButtonBorder(ACanvas, R, AState);
      break;
    case mzbsNormal:
      Frame(ACanvas, R, clBtnText);
      break;
    case mzbsDisabled:
      Frame(ACanvas, R, Office11Colors().DisabledText);
      break;
    default:
      // Reached by the hot and pressed states.
      Frame(ACanvas, R, Office11Colors().HighlightBorder);
      break;
  }
}

void TmzOffice11LookAndFeelPainter::PaintExpandButton(TmzCanvas& ACanvas, const TRect& R, TColor,
                                                      bool AExpanded) const {
  const TBitmap* source = PainterBitmap(AExpanded ? "BWEXPANDBUTTON_MINUS" : "BWEXPANDBUTTON_PLUS");
  if (!source || R.IsEmpty()) return;
  TBitmap bitmap;
  // The corners are recoloured on a copy, because the source bitmap is shared and must stay
  // unchanged for the next call.
  bitmap.Assign(*source);
  auto below = [&](int AX, int AY) {
    // A pixel that cannot be read comes back as clNone and is replaced by the window colour.
    // Sampling has to happen before the bitmap is drawn, or it would pick up the glyph itself.
    const TColor pixel = ACanvas.Canvas().GetPixel(AX, AY);
    return pixel == clNone ? ColorToRGB(clWindow) : pixel;
  };
  // Rounded corners: the corner pixels become light blends of the frame over what lies below.
  const int last = bitmap.Width() - 1;
  // A quarter frame colour, three quarters background: over white, the first channel becomes 40 +
  // 191 = 231.
  const TColor topLeft = Office11MixColors(RGB(158, 174, 191), below(R.Left, R.Top), 25);
  // One sample from the bottom right serves the other three corners. R should match the bitmap's
  // size, as the bitmap is drawn unscaled from the top left of R.
  const TColor others = Office11MixColors(RGB(46, 70, 95), below(R.Right - 1, R.Bottom - 1), 25);
  bitmap.SetPixel(0, 0, topLeft);
  bitmap.SetPixel(last, 0, others);
  // The width-based index is used for rows too, which relies on the glyph being square.
  bitmap.SetPixel(0, last, others);
  bitmap.SetPixel(last, last, others);
  ACanvas.DrawBitmap(R.Left, R.Top, bitmap);
}

TColor TmzOffice11LookAndFeelPainter::GetCheckButtonColor(TmzButtonState AState) const {
  // These three states match the button fill; the others take the colour of
  // TmzCustomLookAndFeelPainter, named explicitly so that no ultra-flat override applies.
  if (AState == mzbsHot || AState == mzbsPressed || AState == mzbsDisabled) return GetButtonColor(AState);
  return TmzCustomLookAndFeelPainter::GetCheckButtonColor(AState);
}

void TmzOffice11LookAndFeelPainter::PaintHeader(TmzCanvas& ACanvas, const TRect& ABounds,
                                                const TRect& ATextAreaBounds, TmzNeighbors ANeighbors,
                                                TmzBorders ABorders, TmzButtonState AState,
                                                TAlignment AAlignmentHorz, TmzAlignmentVert AAlignmentVert,
                                                bool AMultiLine, bool AShowEndEllipsis, std::string_view AText,
                                                const TFont& AFont, TColor ATextColor, TColor ABkColor,
                                                const TmzDrawBackgroundEvent& AOnDrawBackground) const {
  // A header with a colour of its own keeps that flat colour and the caller's callback unchanged;
  // only default-coloured headers get the gradient.
  if (ABkColor != clDefault && ABkColor != GetHeaderColor()) {
    TmzUltraFlatLookAndFeelPainter::PaintHeader(ACanvas, ABounds, ATextAreaBounds, ANeighbors, ABorders, AState,
                                                AAlignmentHorz, AAlignmentVert, AMultiLine, AShowEndEllipsis,
                                                AText, AFont, ATextColor, ABkColor, AOnDrawBackground);
    return;
  }
  // Wraps the caller's callback: it is asked first, and the gradient is painted only if it is
  // absent or returns false. Returning true reports the background as done in either case. The
  // lambda captures by reference, so it is valid only during the base call below.
  const TmzDrawBackgroundEvent gradient = [&](TmzCanvas& ACanvas2, const TRect& R) {
    if (!(AOnDrawBackground && AOnDrawBackground(ACanvas2, R))) PaintHeaderBackground(ACanvas2, R, false);
    return true;
  };
  TmzUltraFlatLookAndFeelPainter::PaintHeader(ACanvas, ABounds, ATextAreaBounds, ANeighbors, ABorders, AState,
                                              AAlignmentHorz, AAlignmentVert, AMultiLine, AShowEndEllipsis, AText,
                                              AFont, ATextColor, ABkColor, gradient);
}

// Draws one-pixel lines just inside R for the requested sides. The order matters: the vertical
// lines go over the ends of the horizontal ones, and the shared corners are blended afterwards.
// The bottom right corner needs no blend, as both its lines are dark.
void TmzOffice11LookAndFeelPainter::PaintHeaderBorder(TmzCanvas& ACanvas, const TRect& R, TmzNeighbors,
                                                      TmzBorders ABorders, TmzButtonState) const {
  if (R.IsEmpty()) return;
  const TColor background = GetHeaderBackgroundColor(), dark = GetHeaderDarkEdgeColor(),
               light = GetHeaderLightEdgeColor();
  const bool left = ABorders.Contains(bLeft), top = ABorders.Contains(bTop), right = ABorders.Contains(bRight),
             bottom = ABorders.Contains(bBottom);
  const int x1 = R.Right - 1, y1 = R.Bottom - 1;
  if (top) Fill(ACanvas, {R.Left, R.Top, R.Right, R.Top + 1}, background);
  if (bottom) Fill(ACanvas, {R.Left, y1, R.Right, R.Bottom}, dark);
  if (right) Fill(ACanvas, {x1, R.Top, R.Right, R.Bottom}, dark);
  if (left) Fill(ACanvas, {R.Left, R.Top, R.Left + 1, R.Bottom}, light);
  // Where two lines meet, the corner pixel is half of each.
  if (left && top) ACanvas.SetPixelColor(R.Left, R.Top, Office11MixColors(light, background, 50));
  if (right && top) ACanvas.SetPixelColor(x1, R.Top, Office11MixColors(background, dark, 50));
  if (left && bottom) ACanvas.SetPixelColor(R.Left, y1, Office11MixColors(light, dark, 50));
}

// Paints a flat area with a short gradient along the bottom, or just the light colour when AFlat
// is set. For rows 0 to 19, the flat fill covers 0 to 16 and the gradient 16 to 19; the shared row
// has the same colour in both.
void TmzOffice11LookAndFeelPainter::PaintHeaderBackground(TmzCanvas& ACanvas, const TRect& R, bool AFlat) const {
  if (R.IsEmpty()) return;
  if (AFlat) {
    Fill(ACanvas, R, Office11Colors().Light);
    return;
  }
  const TColor from = ColorToRGB(GetHeaderBackgroundColor()), to = ColorToRGB(GetHeaderBottomColor());
  TRect upper = R;
  upper.Bottom -= 3;
  if (!upper.IsEmpty()) Fill(ACanvas, upper, from);
  TRect gradient = R;
  // Headers lower than four rows consist of the gradient alone, starting at their own top.
  gradient.Top = std::max(R.Top, R.Bottom - 4);
  const int total = gradient.Height();
  // The height is 1 to 4 here, never zero because an empty R has returned, so the division holds
  // and each band is one row.
  const int bands = std::min(total, 256), bandHeight = total / bands;
  for (int i = 0; i < bands; ++i) {
    auto step = [&](int AShift) {
      const int a = int((from >> AShift) & 0xFF), b = int((to >> AShift) & 0xFF);
      // Runs from the first colour to exactly the last: 176 to 129 over four bands gives 176, 161,
      // 145, 129. A single band takes the first colour, which avoids dividing by zero.
      return TColor(bands == 1 ? a : a + (b - a) * i / (bands - 1)) << AShift;
    };
    TRect band = {gradient.Left, gradient.Top + i * bandHeight, gradient.Right,
                  gradient.Top + (i + 1) * bandHeight};
    if (i == bands - 1) band.Bottom = gradient.Bottom;
    Fill(ACanvas, band, step(0) | step(8) | step(16));
  }
}

void TmzOffice11LookAndFeelPainter::PaintScrollBarPart(TmzCanvas& ACanvas, bool AHorizontal, const TRect& R,
                                                       TmzScrollBarPart APart, TmzButtonState AState) const {
  // Asks for the scroll bar class in particular, so the choice does not depend on whether other
  // themed classes are available.
  if (VisualStylesUsable(thScrollBar))
    TmzWinXPLookAndFeelPainter::Instance()->PaintScrollBarPart(ACanvas, AHorizontal, R, APart, AState);
  else
    TmzStandardLookAndFeelPainter::Instance()->PaintScrollBarPart(ACanvas, AHorizontal, R, APart, AState);
}

TColor TmzOffice11LookAndFeelPainter::GetFrameColorForState(TmzButtonState AState) const {
  // Every state except normal gets the highlight frame, disabled and default included.
  return AState == mzbsNormal ? Office11Colors().Border : GetHighlightBorderColor();
}

TColor TmzOffice11LookAndFeelPainter::GetHighlightBorderColor() const { return Office11Colors().HighlightBorder; }

TColor TmzOffice11LookAndFeelPainter::GetHeaderBottomColor() const { return Office11Colors().HeaderBottom; }

TColor TmzOffice11LookAndFeelPainter::GetHeaderDarkEdgeColor() const { return Office11Colors().HeaderDarkEdge; }

TColor TmzOffice11LookAndFeelPainter::GetHeaderLightEdgeColor() const { return Office11Colors().HeaderLightEdge; }

TColor TmzOffice11LookAndFeelPainter::GetHeaderBackgroundColor() const {
  return Office11Colors().HeaderBackground;
}

TColor TmzOffice11LookAndFeelPainter::GetTabColor() const { return Office11Colors().Light; }

TColor TmzOffice11LookAndFeelPainter::GetTabsBackgroundColor() const { return Office11Colors().Background; }

TColor TmzOffice11LookAndFeelPainter::GetInactiveTabColor(TmzTabState AState) const {
  // Only a hot tab uses the ultra-flat colour; other inactive tabs blend in with the flat part of
  // the headers.
  return AState == tsHot ? TmzUltraFlatLookAndFeelPainter::GetInactiveTabColor(AState)
                         : GetHeaderBackgroundColor();
}
