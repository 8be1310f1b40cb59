/*
 * Checks DrawFormattedText in two ways: by the rectangle it computes and by the pixels it leaves.
 * Calc serves the first kind and draws nothing that is looked at; the second kind paints on
 * TPaintSurface bitmaps and compares them with a reference drawn more simply. Expected widths come
 * from the canvas itself, while heights rely on rows of 12 pixels in the font that TPaintSurface
 * selects.
 */
#include <gtest/gtest.h>

#include "PaintTestUtil.h"
#include "platform/ui/TextLayout.h"

namespace {
// The rectangle is taken by value, so the measured result is returned and the caller's rectangle
// stays as it was.
TRect Calc(TCanvas& ACanvas, std::string_view AText, TRect ARect, TTextFormat AFormat) {
  DrawFormattedText(ACanvas, AText, ARect, AFormat | dtCalcRect);
  return ARect;
}
}  // namespace

TEST(FormattedText, WordBreakWrapsAtSpacesAndBreaksLongWordsOnlyLikeAnEditControl) {
  TPaintSurface s(10, 10);
  TCanvas& c = s.Bitmap.Canvas();
  const int pair = c.TextWidth("aaa bbb");
  // Two pixels more than "aaa bbb" needs leave no room for "ccc", which wraps. The result has two
  // rows and shrinks to the widest one, without the spare pixels.
  EXPECT_EQ(Calc(c, "aaa bbb ccc", {0, 0, pair + 2, 0}, dtWordBreak), (TRect{0, 0, pair, 24}));

  const int word = c.TextWidth("abcdefghij"), half = c.TextWidth("abcde");
  const TRect whole = Calc(c, "abcdefghij", {0, 0, half, 0}, dtWordBreak);
  EXPECT_EQ(whole, (TRect{0, 0, word, 12})) << "kept whole, wider than the rectangle";
  const TRect broken = Calc(c, "abcdefghij", {0, 0, half, 0}, dtWordBreak | dtEditControl);
  EXPECT_EQ(broken, (TRect{0, 0, half, 24}));
}

TEST(FormattedText, LineBreaksEndLinesUnlessSingleLine) {
  TPaintSurface s(10, 10);
  TCanvas& c = s.Bitmap.Canvas();
  // CR LF counts as one break, so there are three rows: 3 * 12 = 36.
  EXPECT_EQ(Calc(c, "ab\r\ncd\nef", {0, 0, 100, 0}, 0).Height(), 36);
  EXPECT_EQ(Calc(c, "ab\r\ncd\nef", {0, 0, 100, 0}, dtSingleLine).Height(), 12);
}

TEST(FormattedText, PrefixUnderlinesTheMarkedCharacterAndDoubledPrefixShowsOne) {
  TPaintSurface prefixed(60, 20), plain(60, 20);
  TRect r{0, 0, 60, 20};
  prefixed.Bitmap.Canvas().Brush().SetStyle(bsClear);
  plain.Bitmap.Canvas().Brush().SetStyle(bsClear);
  DrawFormattedText(prefixed.Bitmap.Canvas(), "F&ile", r, dtSingleLine);
  DrawFormattedText(plain.Bitmap.Canvas(), "File", r, dtSingleLine | dtNoPrefix);
  // Same glyphs; the only difference is the underline below "i", one row under the baseline.
  TCanvas& c = plain.Bitmap.Canvas();
  // Spans the width of "i" in row 11. Inside it the prefixed text must be black; outside it both
  // surfaces must agree.
  const TRect underline{c.TextWidth("F"), 11, c.TextWidth("Fi"), 12};
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) {
      const bool inUnderline = underline.Contains({x, y});
      if (inUnderline)
        EXPECT_EQ(prefixed.At(x, y), clBlack) << x << "," << y;
      else
        EXPECT_EQ(prefixed.At(x, y), plain.At(x, y)) << x << "," << y;
    }
  // The doubled prefix is measured as one character; with dtNoPrefix both are kept.
  EXPECT_EQ(Calc(c, "a&&b", r, dtSingleLine).Width(), c.TextWidth("a&b"));
  EXPECT_EQ(Calc(c, "a&&b", r, dtSingleLine | dtNoPrefix).Width(), c.TextWidth("a&&b"));
}

TEST(FormattedText, SingleLineAlignsInBothDirections) {
  struct TCase {
    TTextFormat Format;
    int DX, DY;
  };
  TPaintSurface reference(100, 40);
  TRect r{0, 0, 100, 40};
  DrawFormattedText(reference.Bitmap.Canvas(), "Text", r, dtSingleLine);
  const int width = reference.Bitmap.Canvas().TextWidth("Text");
  const TRect ink = reference.InkBox();
  // A 12 pixel row in a height of 40 leaves 28 below it, or 14 on either side when centred.
  for (const TCase& c : {TCase{dtVCenter, 0, 14}, TCase{dtBottom, 0, 28}, TCase{dtRight, 100 - width, 0},
                         TCase{dtCenter | dtVCenter, (100 - width) / 2, 14}}) {
    TPaintSurface s(100, 40);
    DrawFormattedText(s.Bitmap.Canvas(), "Text", r, dtSingleLine | c.Format);
    // Shifting the reference ink avoids any assumption about how far the glyphs lie inside their
    // cells.
    TRect expected = ink;
    OffsetRect(expected, c.DX, c.DY);
    EXPECT_EQ(s.InkBox(), expected) << c.Format;
  }
}

TEST(FormattedText, EndEllipsisKeepsTheLineInsideTheRectangle) {
  TPaintSurface s(100, 20);
  TRect r{0, 0, 40, 20};
  s.Bitmap.Canvas().Brush().SetStyle(bsClear);
  // dtNoClip matters here: the text has to end inside the rectangle because it was shortened, not
  // because clipping cut it off.
  DrawFormattedText(s.Bitmap.Canvas(), "abcdefghijklmnop", r, dtSingleLine | dtEndEllipsis | dtNoClip);
  const TRect ink = s.InkBox();
  EXPECT_LE(ink.Right, 40);
  EXPECT_GT(ink.Right, 30);
  // The dots: three separate one-pixel-wide columns of ink at the end of the baseline row.
  EXPECT_EQ(s.CountColor(clBlack, {ink.Right - 8, 0, ink.Right, 8}), 0);
}

TEST(FormattedText, ExpandedTabsStopEveryEightAverageCharacters) {
  TPaintSurface tabbed(120, 20), placed(120, 20);
  TRect r{0, 0, 120, 20};
  tabbed.Bitmap.Canvas().Brush().SetStyle(bsClear);
  placed.Bitmap.Canvas().Brush().SetStyle(bsClear);
  DrawFormattedText(tabbed.Bitmap.Canvas(), "a\tb", r, dtSingleLine | dtExpandTabs);
  // "a" is narrower than one tab stop, so "b" starts exactly at the first stop.
  const int tab = 8 * placed.Bitmap.Canvas().TextMetrics().AveCharWidth;
  placed.Bitmap.Canvas().TextOut(0, 0, "a");
  placed.Bitmap.Canvas().TextOut(tab, 0, "b");
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 120; ++x) ASSERT_EQ(tabbed.At(x, y), placed.At(x, y)) << x << "," << y;
}
