/*
 * Pins down how colour values and font settings turn into what is finally drawn with. System
 * colours go through ColorToRGB and ToQColor, while fonts are changed by their setters and then
 * read back directly or as the QFont that ToQFont builds. The family and pixel heights expected
 * here depend on the pinned fonts, so the platform must have been started first.
 */
#include <gtest/gtest.h>

#include <QtGui/QFontInfo>
#include <QtGui/QFontMetrics>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/private/QtBridge.h"

namespace {
TEST(Color, SystemColorsResolveThroughTheClassicPalette) {
  struct TCase {
    TColor Color;
    TColor Expected;
  };
  for (const TCase& c :
       {TCase{clBtnFace, RGB(212, 208, 200)}, TCase{clWindow, RGB(255, 255, 255)},
        TCase{clHighlight, RGB(10, 36, 106)}, TCase{clWindowText, clBlack}, TCase{clBtnShadow, RGB(128, 128, 128)},
        TCase{clInfoBk, RGB(255, 255, 225)}, TCase{clMenuBar, RGB(212, 208, 200)},
        // An index past the palette, plain colours and the special values stay as they are.
        TCase{clSystemColor | 0x40, clBlack}, TCase{0xC56A31, 0xC56A31}, TCase{clNone, clNone},
        TCase{clDefault, clDefault}})
    EXPECT_EQ(ColorToRGB(c.Color), c.Expected) << std::hex << c.Color;
  // TColor keeps red in its lowest byte: 0xC56A31 is blue C5, green 6A and red 31, while QColor
  // takes red first.
  EXPECT_EQ(ToQColor(0xC56A31), QColor(0x31, 0x6A, 0xC5));
}

TEST(TFont, SettersReportRealChangesOnly) {
  TFont font;
  int changes = 0;
  font.OnChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &font);
    ++changes;
  };
  font.SetHeight(-11);  // the default already
  font.SetName("MS Sans Serif");
  EXPECT_EQ(changes, 0);
  font.SetStyle({fsBold});
  font.SetColor(clWhite);
  font.SetHeight(-13);
  // Style, colour and height each reported once; the two calls that set the defaults again added
  // nothing.
  EXPECT_EQ(changes, 3);

  TFont other;
  other.Assign(font);
  EXPECT_TRUE(other.IsEqual(font));
  changes = 0;
  font.Assign(other);  // equal: nothing to report
  EXPECT_EQ(changes, 0);
  other.SetName("Tahoma");
  font.Assign(other);
  EXPECT_EQ(changes, 1);
}

// Points are pixels times 72 / 96, rounded: 11 pixels give 8.25, so 8, and 10 points give 13.33,
// so -13. The negative sign marks an em height rather than a cell height.
TEST(TFont, SizeAndHeightConvertAt96Dpi) {
  TFont font;
  EXPECT_EQ(font.Size(), 8);  // -11 pixels
  font.SetSize(10);
  EXPECT_EQ(font.Height(), -13);
  font.SetHeight(-16);
  EXPECT_EQ(font.Size(), 12);
}

TEST(TFont, ClassicFamiliesResolveToThePinnedFontAtTheirPixelHeight) {
  TFont font;
  for (const char* name : {"MS Sans Serif", "Tahoma", "Microsoft Sans Serif"}) {
    font.SetName(name);
    const QFont qt = ToQFont(font);
    EXPECT_EQ(QFontInfo(qt).family(), "Liberation Sans") << name;
    // The default height of -11 is an em size, so it passes to Qt as it is, without the sign.
    EXPECT_EQ(qt.pixelSize(), 11);
  }
  font.SetName("MS Sans Serif");
  const QFontMetrics metrics(ToQFont(font));
  EXPECT_EQ(metrics.height(), 12);
  // A positive height is the cell height: the em size shrinks to fit ascent plus descent.
  font.SetHeight(12);
  EXPECT_EQ(QFontMetrics(ToQFont(font)).height(), 12);
  font.SetStyle({fsBold, fsUnderline});
  EXPECT_TRUE(ToQFont(font).bold());
  EXPECT_TRUE(ToQFont(font).underline());
  EXPECT_FALSE(ToQFont(font).italic());
}
}  // namespace
