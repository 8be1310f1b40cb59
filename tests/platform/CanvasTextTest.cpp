// Text measuring and output of the canvas: widths must be what Qt's shaping of the whole text gives,
// whichever path the canvas takes to compute them, because rows are broken and aligned by these
// widths and drawn by Qt; drawn text must look as Qt draws it, whatever the canvas kept from before.
#include <gtest/gtest.h>

#include <QtCore/QString>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/private/QtBridge.h"

namespace {
struct TFontCase {
  const char* Name;
  int Height;
  TFontStyles Style;
  void Apply(TFont& AFont) const {
    AFont.SetName(Name);
    AFont.SetHeight(Height);
    AFont.SetStyle(Style);
  }
};

int ShapedWidth(const TFont& AFont, const std::string& AText) {
  return int(std::lround(
      QFontMetricsF(ToQFont(AFont)).horizontalAdvance(QString::fromUtf8(AText.data(), qsizetype(AText.size())))));
}

std::vector<std::string> SampleTexts() {
  // Kerning pairs, ligature candidates, punctuation, non-ASCII, control characters.
  std::vector<std::string> texts = {"AVATAR",
                                    "Type Yo. L'T WAVE",
                                    "office affluent ffi ffl",
                                    "1/2 -- ... ``''",
                                    "Ünïcödé Straße",
                                    "tab\there",
                                    "x",
                                    "The quick brown fox jumps over the lazy dog."};
  std::mt19937 random(7);
  for (int i = 0; i < 200; ++i) {
    std::string text(size_t(1 + random() % 40), ' ');
    for (char& c : text) c = char(0x20 + random() % 95);
    texts.push_back(text);
  }
  return texts;
}
}  // namespace

TEST(CanvasTextMeasure, TextWidthEqualsTheShapedWidthOfTheWholeText) {
  const TFontCase fonts[] = {{"MS Sans Serif", -11, {}},
                             {"Tahoma", -13, {fsBold}},
                             {"Times New Roman", -16, {fsItalic}},
                             {"Courier New", -11, {}}};
  const std::vector<std::string> texts = SampleTexts();
  TCanvas canvas;
  for (const TFontCase& f : fonts) {
    f.Apply(canvas.Font());
    // Twice: the second round reads what the first one learnt about the font.
    for (int round = 0; round < 2; ++round)
      for (const std::string& text : texts)
        ASSERT_EQ(canvas.TextWidth(text), ShapedWidth(canvas.Font(), text)) << f.Name << " '" << text << "'";
  }
}

TEST(CanvasTextMeasure, JustificationWidensOnlyTheBreakCharacters) {
  TCanvas canvas;
  canvas.Font().SetName("MS Sans Serif");
  canvas.Font().SetHeight(-11);
  const std::string text = "aa bb cc dd";  // three breaks
  const int plain = canvas.TextWidth(text), plainWord = canvas.TextWidth("aabb");
  canvas.SetTextJustification(8, 3);
  EXPECT_EQ(canvas.TextWidth(text), plain + 8);
  EXPECT_EQ(canvas.TextWidth("aabb"), plainWord) << "no breaks, no extra";
  canvas.SetTextJustification(0, 0);
  EXPECT_EQ(canvas.TextWidth(text), plain);
}

namespace {
// AText as Qt draws it with its cell's top-left at (2, 2), black on white.
QImage QtDrawnText(const TFont& AFont, const std::string& AText, int AWidth, int AHeight) {
  QImage image(AWidth, AHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  const QFont font = ToQFont(AFont);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QPointF(2, 2 + QFontMetrics(font).ascent()),
                   QString::fromUtf8(AText.data(), qsizetype(AText.size())));
  return image;
}
}  // namespace

// Text output keeps the painter's font and the shaped glyphs of texts it drew: a text drawn again,
// and the same text in another font right after, must still show what Qt draws.
TEST(CanvasTextOutput, TextsDrawnAgainAndInTurnWithOtherFontsLookAsQtDrawsThem) {
  const TFontCase fonts[] = {{"MS Sans Serif", -11, {}},
                             {"Tahoma", -13, {fsBold}},
                             {"Times New Roman", -16, {fsItalic}},
                             {"MS Sans Serif", -11, {fsUnderline}}};
  const std::string texts[] = {"AVATAR", "Type Yo. L'T WAVE", "office ffi", "Ünïcödé Straße"};
  constexpr int width = 200, height = 30;
  TBitmap bitmap(width, height);
  TCanvas& canvas = bitmap.Canvas();
  canvas.SetBackgroundMode(bkTransparent);
  for (int round = 0; round < 2; ++round)
    for (const std::string& text : texts)
      for (const TFontCase& f : fonts) {
        canvas.Brush().SetColor(clWhite);
        canvas.FillRect({0, 0, width, height});
        f.Apply(canvas.Font());
        canvas.Font().SetColor(clBlack);
        canvas.TextOut(2, 2, text);
        const QImage expected = QtDrawnText(canvas.Font(), text, width, height);
        for (int y = 0; y < height; ++y)
          for (int x = 0; x < width; ++x)
            ASSERT_EQ(ToQColor(bitmap.Pixel(x, y)).rgb(), QColor(expected.pixel(x, y)).rgb())
                << "round " << round << ", " << f.Name << " '" << text << "' at " << x << "," << y;
      }
}
