/*
 * Checks the shared drawing helpers: the solid brush cache, palette change notifications, colour
 * arithmetic, bitmap rotation, lines, saved clips and image list glyphs. Brush cache and
 * notifications belong together, since a palette change must empty the cache before regular
 * listeners repaint. The shared cache and the palette listener outlive a single test, so tests
 * that use them allow for what earlier ones left behind.
 */
#include <gtest/gtest.h>

#include "PaintTestUtil.h"
#include "core/mzGraphics.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/SystemColors.h"

TEST(SolidBrushCache, EvictsTheLeastUsedColourWhenFull) {
  TmzSolidBrushCache cache(128);
  // The first request stores a colour with a use count of 0, and each further one adds 1. After
  // the second round all colours stand at 1 except 77, which is still at 0 and so is the one to
  // go.
  for (TColor c = 1; c <= 128; ++c) cache.Get(c);
  for (TColor c = 1; c <= 128; ++c)
    if (c != 77) cache.Get(c);
  EXPECT_EQ(cache.Count(), 128);
  cache.Get(0x123456);
  EXPECT_EQ(cache.Count(), 128);
  EXPECT_FALSE(cache.Contains(77));
  EXPECT_TRUE(cache.Contains(0x123456));
  // A newcomer starts at 0 again, so it is itself the next candidate unless it is requested once
  // more.
  EXPECT_EQ(cache.UseCount(0x123456), 0);
  EXPECT_EQ(cache.UseCount(1), 1);
}

TEST(SolidBrushCache, OnTiesTheLowestColourGoesAndOrderStaysSorted) {
  TmzSolidBrushCache cache(3);
  for (TColor c : {TColor{0x30}, TColor{0x10}, TColor{0x20}}) cache.Get(c);
  // All three colours have a count of 0, so the value decides and 0x10 leaves although 0x30 was
  // stored first.
  cache.Get(0x15);
  EXPECT_FALSE(cache.Contains(0x10));
  for (TColor c : {TColor{0x15}, TColor{0x20}, TColor{0x30}}) EXPECT_TRUE(cache.Contains(c)) << c;
  // Colours compare as unsigned values: clNone sorts above every plain colour.
  cache.Get(clNone);
  EXPECT_TRUE(cache.Contains(clNone));
}

TEST(SolidBrushCache, SystemColoursNeverEnterAndPaletteChangesEmptyIt) {
  TmzSolidBrushCache cache(8);
  // A system colour can change its value, so its brush is handed out without being stored and the
  // count stays 0.
  const TBrushHandle& face = cache.Get(clBtnFace);
  EXPECT_EQ(face.Color(), ColorToRGB(clBtnFace));
  EXPECT_EQ(cache.Count(), 0);
  cache.Get(clRed);
  const TBrushHandle& red = cache.Get(clRed);
  EXPECT_EQ(red.Color(), clRed);
  EXPECT_EQ(cache.Count(), 1);
  // The reference to the red brush is read before this point, because emptying the cache ends the
  // life of the brushes it holds.
  NotifySystemColorsChanged();
  EXPECT_EQ(cache.Count(), 0);
}

TEST(SolidBrushCache, BrushPaintsItsColour) {
  TPaintSurface s(10, 10);
  // One call goes through the canvas and the other takes the colour alone; a system colour paints
  // with its resolved value.
  s.Bitmap.Canvas().FillRect({0, 0, 5, 5}, GetSolidBrush(s.Canvas, RGB(1, 2, 3)));
  s.Bitmap.Canvas().FillRect({5, 5, 10, 10}, GetSolidBrush(clHighlight));
  EXPECT_EQ(s.At(2, 2), RGB(1, 2, 3));
  EXPECT_EQ(s.At(7, 7), ColorToRGB(clHighlight));
}

TEST(SystemPalette, PrimaryNotifiersHearFirstThenRegularOnesLastRegisteredFirst) {
  std::vector<std::string> log;
  auto regular1 = MakeObject<TmzSystemPaletteChangedNotifier>();
  auto regular2 = MakeObject<TmzSystemPaletteChangedNotifier>();
  auto regular3 = MakeObject<TmzSystemPaletteChangedNotifier>();
  auto primary = MakeObject<TmzSystemPaletteChangedNotifier>(true);
  // Puts a colour into the shared cache, so that the third notifier can see whether the cache was
  // emptied before it ran.
  SolidBrushCache().Get(0x010203);
  regular1->OnPaletteChanged = [&](TObject*) { log.push_back("regular1"); };
  regular2->OnPaletteChanged = [&](TObject*) { log.push_back("regular2"); };
  regular3->OnPaletteChanged = [&](TObject*) {
    // The brush cache is primary: it was emptied before any regular notifier runs.
    log.push_back(SolidBrushCache().Contains(0x010203) ? "regular3 before cache" : "regular3");
    // Destroys a notifier that is still waiting for its turn. The round must go on without calling
    // it, which is why "regular2" is missing from the expected log and "regular1" still follows.
    regular2.reset();
  };
  primary->OnPaletteChanged = [&](TObject*) { log.push_back("primary"); };
  NotifySystemColorsChanged();
  EXPECT_EQ(log, (std::vector<std::string>{"primary", "regular3", "regular1"}));
}

TEST(SystemPalette, ColorSetLivesWithTheNotifiersAndIsRefreshedFirst) {
  // Static, so the hooks below can write to it without capturing anything; it is cleared in case
  // the test runs again in the same process.
  static std::vector<std::string> log;
  log.clear();
  SetPaletteColorSetHooks(
      {[] { log.push_back("create"); }, [] { log.push_back("refresh"); }, [] { log.push_back("release"); }});
  // The shared brush cache keeps the listener alive; a private one shows the life cycle only when it
  // is the first notifier.
  const bool existed = SystemPaletteListenerExists();
  {
    // The inner block ends the notifier's life while the hooks are still set, so that a release
    // can be logged.
    TmzSystemPaletteChangedNotifier notifier(true);
    notifier.OnPaletteChanged = [](TObject*) { log.push_back("notified"); };
    NotifySystemColorsChanged();
  }
  SetPaletteColorSetHooks({});
  std::vector<std::string> expected{"refresh", "notified"};
  // If no listener existed, this notifier creates the colour set and takes it away again;
  // otherwise the set is there before and after, and only the refresh and the notification are
  // seen.
  if (!existed) expected = {"create", "refresh", "notified", "release"};
  EXPECT_EQ(log, expected);
}

TEST(Colors, BlendsOfTheClassicPalette) {
  // Button face (212, 208, 200), highlight (10, 36, 106), window white.
  EXPECT_EQ(UltraFlatHotColor(), RGB(183, 191, 212));
  EXPECT_EQ(UltraFlatPressedColor(), RGB(136, 147, 177));
  // The weights are percentages, so 100 of the first colour alone gives button face unchanged.
  EXPECT_EQ(BlendSystemColors(100, 0, 0), ColorToRGB(clBtnFace));
  // Each channel is held within a byte: button face at 200 percent is already (424, 416, 400),
  // which ends at 255, and negative sums end at 0.
  EXPECT_EQ(BlendSystemColors(200, 200, 0), RGB(255, 255, 255));
  EXPECT_EQ(BlendSystemColors(-100, 0, 0), RGB(0, 0, 0));
}

TEST(Colors, MulDivRoundsHalvesAwayFromZero) {
  struct TCase {
    int A, B, C, Result;
  };
  // 5 / 2 = 2.5 becomes 3 and -2.5 becomes -3, while 21 / 4 = 5.25 goes down to 5. A zero divisor
  // yields -1 instead of failing.
  for (const TCase& c : {TCase{5, 1, 2, 3}, TCase{-5, 1, 2, -3}, TCase{7, 3, 4, 5}, TCase{1, 1, 0, -1},
                         TCase{5, -1, 2, -3}, TCase{4, 1, 3, 1}}) {
    EXPECT_EQ(MulDiv(c.A, c.B, c.C), c.Result) << c.A << "*" << c.B << "/" << c.C;
  }
}

namespace {
// A 3 x 2 bitmap of distinct pixels named a..f row by row.
void MakeSmall(TBitmap& ABitmap) {
  ABitmap.SetSize(3, 2);
  // The letter's code is kept in the red channel; i = 4 lands in column 1 of row 1 as 'e'.
  for (int i = 0; i < 6; ++i) ABitmap.SetPixel(i % 3, i / 3, RGB(std::uint8_t('a' + i), 0, 0));
}
// Turns the red channel back into letters, with a slash between rows, so a failed check shows the
// whole arrangement.
std::string Layout(const TBitmap& ABitmap) {
  std::string result;
  for (int y = 0; y < ABitmap.Height(); ++y) {
    if (y) result += '/';
    for (int x = 0; x < ABitmap.Width(); ++x) result += char(GetRValue(ABitmap.Pixel(x, y)));
  }
  return result;
}
}  // namespace

TEST(RotateBitmap, QuarterTurnsAndFlips) {
  struct TCase {
    int Rotation;
    bool Flip;
    const char* Result;
  };
  // abc/def: 1 turns it counter-clockwise, 2 clockwise, 3 half way; 0 with flip is upside down.
  for (const TCase& c : {TCase{0, false, "abc/def"}, TCase{0, true, "def/abc"}, TCase{1, false, "cf/be/ad"},
                         TCase{1, true, "ad/be/cf"}, TCase{2, false, "da/eb/fc"}, TCase{2, true, "fc/eb/da"},
                         TCase{3, false, "fed/cba"}, TCase{3, true, "cba/fed"}}) {
    TBitmap b;
    MakeSmall(b);
    RotateBitmap(b, c.Rotation, c.Flip);
    EXPECT_EQ(Layout(b), c.Result) << c.Rotation << c.Flip;
  }
}

TEST(SideLines, DrawOnTheOutermostPixelsAndShrinkTheRectangle) {
  TPaintSurface s(12, 12);
  TRect r{2, 2, 8, 8};
  // The rectangle is passed by reference and gives up one pixel for each side drawn, so the next
  // side or the content can use what is left.
  DrawSideLines(s.Canvas, r, {bLeft, bTop}, clRed);
  EXPECT_EQ(r, (TRect{3, 3, 8, 8}));
  EXPECT_EQ(s.CountColor(clRed, {2, 2, 3, 8}), 6);  // left: rows 2..7
  EXPECT_EQ(s.CountColor(clRed, {3, 2, 8, 3}), 5);  // top after the left shrink: columns 3..7
  EXPECT_EQ(s.InkBox(), (TRect{2, 2, 8, 8}));
  // 6 + 5 = 11: the corner (2, 2) belongs to the left line alone and is not drawn twice.
  EXPECT_EQ(s.CountColor(clRed, {0, 0, 12, 12}), 11);
}

TEST(PolyLine, BothWaysDrawTheSegmentsWithTheirEndPoints) {
  const TPoint points[] = {{1, 1}, {5, 1}, {5, 4}};
  for (bool fills : {false, true}) {
    TPaintSurface s(10, 10);
    // The 2 is not the number of points: three points are given, and both segments between them
    // are drawn.
    DrawPolyLine(s.Canvas, points, 2, fills, clBlue);
    // Five pixels across in row 1 and three more down column 5, with the shared corner counted
    // once.
    EXPECT_EQ(s.CountColor(clBlue, {0, 0, 10, 10}), 8) << fills;
    EXPECT_EQ(s.At(5, 4), clBlue) << fills;
    EXPECT_EQ(s.At(1, 1), clBlue) << fills;
    EXPECT_EQ(s.InkBox(), (TRect{1, 1, 6, 5})) << fills;
  }
}

TEST(ClipSave, IntersectsThenRestoresTheFormerClip) {
  TPaintSurface s(20, 20);
  TCanvas& c = s.Bitmap.Canvas();
  auto saved = SaveClipAndIntersect(c, {0, 0, 5, 5});
  EXPECT_EQ(saved, nullptr);  // there was no clip
  c.FillSolidRect({0, 0, 20, 20}, clRed);
  EXPECT_EQ(s.InkBox(), (TRect{0, 0, 5, 5}));
  // A null saved clip stands for no clip, so restoring it lifts the limit and the next fill
  // reaches the whole surface.
  RestoreSavedClip(c, std::move(saved));
  c.FillSolidRect({0, 0, 20, 20}, clRed);
  EXPECT_EQ(s.InkBox(), (TRect{0, 0, 20, 20}));

  c.IntersectClipRect({10, 10, 20, 20});
  auto nested = SaveClipAndIntersect(c, {0, 0, 15, 15});
  // Now there was a clip, so a region must come back; null would make the restore remove the clip.
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(c.ClipRect(), (TRect{10, 10, 15, 15}));
  RestoreSavedClip(c, std::move(nested));
  EXPECT_EQ(c.ClipRect(), (TRect{10, 10, 20, 20}));
}

TEST(ImageListGlyph, DrawsOverTheBackgroundAtTheRectanglesCorner) {
  TBitmap strip(8, 4);
  strip.Canvas().FillSolidRect({0, 0, 8, 4}, clFuchsia);
  strip.Canvas().FillSolidRect({1, 1, 3, 3}, clBlack);  // image 0
  strip.Canvas().FillSolidRect({5, 1, 7, 3}, clRed);    // image 1
  TImageList images(4, 4);
  // The strip is cut into images of the list's width, 8 / 4 = 2, and the result is the index of
  // the first one added.
  EXPECT_EQ(images.AddMasked(strip, clFuchsia), 0);
  EXPECT_EQ(images.Count(), 2);
  TPaintSurface s(20, 20);
  DrawImageListGlyph(s.Canvas, images, 1, nullptr, true, clLime, {10, 10, 20, 20});
  EXPECT_EQ(s.At(10, 10), clLime);
  // The red square starts at column 5 of the strip, column 1 of image 1, hence 10 + 1 = 11 on the
  // surface.
  EXPECT_EQ(s.At(11, 11), clRed);
  // The rectangle is 10 x 10, but the image keeps its size of 4 x 4 at the corner, neither
  // stretched nor centred, and the background covers no more than that.
  EXPECT_EQ(s.InkBox(), (TRect{10, 10, 14, 14}));
}
