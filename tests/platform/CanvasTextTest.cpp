// Text measuring of the canvas: widths must be what Qt's shaping of the whole text gives, whichever
// path the canvas takes to compute them, because rows are broken and aligned by these widths and
// drawn by Qt.
#include <gtest/gtest.h>

#include <QtCore/QString>
#include <QtGui/QFontMetricsF>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/private/QtBridge.h"

namespace {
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
  struct TFontCase {
    const char* Name;
    int Height;
    TFontStyles Style;
  };
  const TFontCase fonts[] = {{"MS Sans Serif", -11, {}},
                             {"Tahoma", -13, {fsBold}},
                             {"Times New Roman", -16, {fsItalic}},
                             {"Courier New", -11, {}}};
  const std::vector<std::string> texts = SampleTexts();
  TCanvas canvas;
  for (const TFontCase& f : fonts) {
    canvas.Font().SetName(f.Name);
    canvas.Font().SetHeight(f.Height);
    canvas.Font().SetStyle(f.Style);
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
