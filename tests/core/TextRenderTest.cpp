/*
 * Checks RenderText through its return value, the rectangle it may change and the pixels it draws.
 * Render supplies the common arguments, Rows runs the row layout alone so that a test can inspect
 * the rows behind a drawing, and RowInk isolates one row of the result. Several tests first make
 * sure that the text wraps or is cut as they assume, since the later checks would prove nothing
 * otherwise. Heights rest on rows of 12 pixels.
 */
#include <gtest/gtest.h>

#include "PaintTestUtil.h"
#include "core/mzTextRender.h"

namespace {
int Render(TPaintSurface& S, std::string_view AText, TRect& R, TmzRenderTextFlags AFlags, int AMaxRows = 0,
           int ALeftIndent = 0, int ARightIndent = 0) {
  // RenderText takes the right indent before the left one, the reverse of this helper's own order.
  // The two zeros are an empty highlight.
  return RenderText(S.Bitmap.Canvas(), AText, R, ARightIndent, ALeftIndent, AMaxRows, clWhite, clRed, 0, 0,
                    AFlags);
}

TmzTextRows Rows(TPaintSurface& S, std::string_view AText, const TRect& R, TmzRenderTextFlags AFlags) {
  TmzTextRows rows;
  // The layout parameters come from the same flags as the drawing, so the rows match what Render
  // shows.
  MakeTextRows(S.Bitmap.Canvas(), TextLayoutParams(S.Bitmap.Canvas(), AFlags), AText, R, 0, rows);
  return rows;
}

// The ink of one row band of 12 pixels starting at ATop.
TRect RowInk(const TPaintSurface& S, int ATop) {
  return S.InkBox(clWhite, {0, ATop, S.Bitmap.Width(), ATop + 12});
}
}  // namespace

TEST(RenderText, SingleLineTreatsCrAndLfAsOrdinaryCharacters) {
  const std::string_view text = "ab\r\ncd";
  struct TCase {
    TmzRenderTextFlags Flags;
    size_t Rows;
    int Height;
  };
  for (const TCase& c : {TCase{toSingleLine, 1, 12}, TCase{toAlignLeft, 2, 24}}) {
    TPaintSurface s(200, 50);
    TRect r{0, 0, 200, 50};
    EXPECT_EQ(Render(s, text, r, c.Flags), c.Height) << c.Flags;
    const TmzTextRows rows = Rows(s, text, r, c.Flags);
    ASSERT_EQ(rows.size(), c.Rows) << c.Flags;
    // As a single row the text has 6 characters, CR and LF included; otherwise the first row ends
    // before CR and has 2.
    EXPECT_EQ(rows[0].TextLength, c.Rows == 1 ? 6 : 2);
    const TRect ink = s.InkBox();
    EXPECT_LE(ink.Bottom, int(c.Rows) * 12) << c.Flags;
    // The ink must reach into the last expected row, which proves that this row was really drawn.
    EXPECT_GT(ink.Bottom, int(c.Rows - 1) * 12) << c.Flags;
  }
}

TEST(RenderText, JustifyLeavesParagraphEndsUnstretchedAndDistributeStretchesEveryRowWithBreaks) {
  const std::string_view text = "aa bb\ncc dd ee ff gg hh ii jj kk ll";
  const TRect area{0, 0, 100, 120};
  TPaintSurface probe(100, 120);
  const TmzTextRows rows = Rows(probe, text, area, toWordBreak | toDistribute);
  // With three rows or more, row 1 is neither the end of the first paragraph nor the last row, so
  // both alignments must stretch it.
  ASSERT_GE(rows.size(), 3u);
  const TmzTextRow& last = rows.back();
  ASSERT_GT(last.BreakCount, 0) << "the last row needs a break to be stretched";
  // Unstretched rows end before 80 and stretched ones reach 97 or more, so the test cannot confuse
  // the two.
  ASSERT_LT(last.Width, 80);
  ASSERT_LT(rows[0].Width, 80);

  struct TCase {
    TmzRenderTextFlags Align;
    bool FirstStretched, LastStretched;
  };
  // Rows 0 and last both end a paragraph: justify leaves them alone, distribute stretches them
  // too.
  for (const TCase& c : {TCase{toJustify, false, false}, TCase{toDistribute, true, true}}) {
    TPaintSurface s(100, 120);
    TRect r = area;
    Render(s, text, r, toWordBreak | c.Align);
    auto stretched = [&](size_t ARow) { return RowInk(s, int(ARow) * 12).Right >= 97; };
    EXPECT_EQ(stretched(0), c.FirstStretched) << c.Align;
    EXPECT_TRUE(stretched(1)) << c.Align;
    EXPECT_EQ(stretched(rows.size() - 1), c.LastStretched) << c.Align;
    EXPECT_EQ(RowInk(s, 0).Left, RowInk(s, 12).Left) << "rows start at the left edge";
  }
}

TEST(RenderText, EndEllipsisDrawsWhatFitsBeforeTheDots) {
  const std::string_view text = "abcdefghijklmnopqrstuvwxyz";
  TPaintSurface s(80, 30), expected(80, 30);
  TRect r{5, 5, 65, 25};
  Render(s, text, r, toSingleLine | toEndEllipsis);

  TCanvas& c = expected.Bitmap.Canvas();
  c.Brush().SetStyle(bsClear);
  // The rectangle is 60 wide, from 5 to 65; the room for the dots is taken off before counting the
  // characters that fit.
  const int fit = c.TextFitCount(text, 60 - c.TextWidth("..."));
  ASSERT_GT(fit, 0);
  ASSERT_LT(fit, int(text.size()));
  c.TextOut(5, 5, text.substr(0, size_t(fit)));
  c.TextOut(5 + c.TextWidth(text.substr(0, size_t(fit))), 5, "...");

  EXPECT_FALSE(s.InkBox().IsEmpty());
  EXPECT_LE(s.InkBox().Right, 65);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 80; ++x) ASSERT_EQ(s.At(x, y), expected.At(x, y)) << x << "," << y;
}

TEST(RenderText, RowLimitCutsTheHeightOrTheRowCount) {
  // Each word takes a row of its own.
  const std::string_view text = "aaa bbb ccc ddd eee";
  struct TCase {
    int MaxRows;
    TmzRenderTextFlags Extra;
    int Result;
  };
  // A limit of 0 means no limit: 5 rows * 12 = 60. A limit of 2 gives 24, or 2 when the row count
  // is asked for.
  for (const TCase& c :
       {TCase{0, 0, 60}, TCase{2, 0, 24}, TCase{2, toReturnRowCount, 2}, TCase{0, toReturnRowCount, 5}}) {
    TPaintSurface s(40, 100);
    TRect r{0, 0, 30, 100};
    EXPECT_EQ(Render(s, text, r, toWordBreak | c.Extra, c.MaxRows), c.Result) << c.MaxRows << " " << c.Extra;
    if (c.MaxRows == 2) {
      EXPECT_LE(s.InkBox().Bottom, 24);
    }
  }
}

TEST(RenderText, CalcRectShrinksToTheWidestRowAndDrawsNothing) {
  const std::string_view text = "ab\nabcdef\nabc";
  struct TCase {
    int Left, Right;
  };
  for (const TCase& c : {TCase{0, 0}, TCase{3, 4}}) {
    TPaintSurface s(220, 60);
    const int widest = s.Bitmap.Canvas().TextWidth("abcdef");
    TRect r{10, 10, 200, 20};
    EXPECT_EQ(Render(s, text, r, toWordBreak | toCalcRect, 0, c.Left, c.Right), 36);
    // The width becomes the widest row plus both indents, e.g. 3 + widest + 4. The bottom follows
    // the text, 10 + 36 = 46, even though the rectangle came in ending at 20.
    EXPECT_EQ(r, (TRect{10, 10, 10 + c.Left + widest + c.Right, 46})) << c.Left;
    EXPECT_EQ(s.InkBox(), TRect{});
  }
}

TEST(RenderText, VerticalAlignmentPlacesTheBlockOfRows) {
  const std::string_view text = "x\nx\nx";
  TPaintSurface reference(50, 100);
  TRect r{0, 0, 50, 100};
  Render(reference, text, r, toAlignTop);
  const TRect top = reference.InkBox();
  struct TCase {
    TmzRenderTextFlags Align;
    int TopShift, BottomShift;
  };
  // Three rows of 12 in 100 pixels; vertically justified rows are 44 apart.
  for (const TCase& c :
       {TCase{toAlignVCenter, 32, 32}, TCase{toAlignBottom, 64, 64}, TCase{toVertJustify, 0, 64}}) {
    TPaintSurface s(50, 100);
    TRect rr{0, 0, 50, 100};
    Render(s, text, rr, c.Align);
    const TRect ink = s.InkBox();
    EXPECT_EQ(ink.Top - top.Top, c.TopShift) << c.Align;
    EXPECT_EQ(ink.Bottom - top.Bottom, c.BottomShift) << c.Align;
  }
}

TEST(RenderText, HighlightFillsOnlyTheHighlightedCharacters) {
  TPaintSurface s(200, 20);
  TRect r{0, 0, 200, 20};
  // The highlight is given as length, then zero-based start: 5 characters from offset 6 are
  // "world".
  RenderText(s.Bitmap.Canvas(), "Hello world", r, 0, 0, 0, clWhite, clRed, 5, 6, toSingleLine);
  TCanvas& c = s.Bitmap.Canvas();
  // Despite its name this is the box of all ink, the black "Hello" included.
  const TRect red = s.InkBox(clWhite, {0, 0, 200, 20});
  // Starts inside out, so the first red pixel found sets all four edges.
  TRect redOnly{200, 20, 0, 0};
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 200; ++x)
      if (s.At(x, y) == clRed) redOnly = UnionRect(redOnly, Bounds(x, y, 1, 1));
  EXPECT_EQ(redOnly, (TRect{c.TextWidth("Hello "), 0, c.TextWidth("Hello world"), 12}));
  EXPECT_LT(red.Left, redOnly.Left) << "the unhighlighted text is drawn too";
}

TEST(RenderText, EmptyTextOrRectangleGivesZero) {
  TPaintSurface s(20, 20);
  TRect r{0, 0, 20, 20};
  EXPECT_EQ(Render(s, "", r, 0), 0);
  TRect empty{0, 0, 0, 20};
  EXPECT_EQ(Render(s, "abc", empty, 0), 0);
  TRect indented{0, 0, 20, 20};
  // The indents of 10 and 10 use up the full width of 20, which counts as an empty rectangle.
  EXPECT_EQ(Render(s, "abc", indented, 0, 0, 10, 10), 0);
  EXPECT_EQ(s.InkBox(), TRect{});
}

TEST(RenderText, LeavesTheCanvasStateAsItWas) {
  TPaintSurface s(100, 40);
  TCanvas& c = s.Bitmap.Canvas();
  // Measured beforehand with a space in the text, because leftover justification would widen the
  // spaces and show up in this width.
  const int spaced = c.TextWidth("a b");
  // A clip must exist beforehand, so that there is a region to compare after the call.
  c.IntersectClipRect({0, 0, 90, 40});
  TRegion before;
  ASSERT_TRUE(c.GetClipRegion(before));
  TRect r{0, 0, 50, 40};
  // Wrapping, justification and a highlight are combined, so the state has to survive all of them
  // in one call.
  RenderText(c, "aa bb cc dd ee ff gg", r, 0, 0, 0, clWhite, clRed, 4, 1, toWordBreak | toJustify);
  TRegion after;
  ASSERT_TRUE(c.GetClipRegion(after));
  EXPECT_TRUE(after == before);
  EXPECT_EQ(c.BackgroundMode(), bkOpaque);
  EXPECT_EQ(c.TextWidth("a b"), spaced) << "justification switched off";
}

TEST(RenderTextFlags, ConvertersMapOnlyTheSharedPairs) {
  struct TCase {
    TmzTextFlags Canvas;
    TmzRenderTextFlags Render;
  };
  for (const TCase& c :
       {TCase{tfAlignHCenter, toAlignCenter}, TCase{tfAlignRight, toAlignRight},
        TCase{tfAlignVCenter, toAlignVCenter}, TCase{tfAlignBottom, toAlignBottom},
        TCase{tfSingleLine, toSingleLine}, TCase{tfWordBreak, toWordBreak},
        TCase{tfAlignRight | tfAlignBottom | tfWordBreak, toAlignRight | toAlignBottom | toWordBreak}}) {
    EXPECT_EQ(CanvasTextFlagsToRenderTextFlags(c.Canvas), c.Render) << c.Canvas;
    // Each pair must convert back to the same flags, and the last row shows that combined flags
    // are converted together.
    EXPECT_EQ(RenderTextFlagsToCanvasTextFlags(c.Render), c.Canvas) << c.Render;
  }
  // Flags without a counterpart are dropped; left and top alignment also come out as 0.
  EXPECT_EQ(CanvasTextFlagsToRenderTextFlags(tfAlignLeft | tfAlignTop | tfShowPrefix | tfExpandTabs), 0u);
  EXPECT_EQ(RenderTextFlagsToCanvasTextFlags(toJustify | toEndEllipsis | toNoClip), 0u);
}
