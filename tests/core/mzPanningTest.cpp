/*
 * Checks how a pointer offset becomes a scroll direction and speed, how that speed is spread over
 * timer ticks, and which cursor shows the result. The panning functions are called with plain
 * values, so no window or running timer is needed. The cursor test registers the control cursors
 * first and then looks them up by name and number. The tracking test moves the real cursor
 * position and polls by hand, so each SetCursorPos must come before the check that should see it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/mzCursors.h"
#include "core/mzMouseTracking.h"
#include "core/mzPanning.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Mouse.h"

namespace {
TEST(Panning, DirectionAndSpeedFromTheOffset) {
  const TPoint c{500, 400};
  const int w = 30;  // half 15
  struct TCase {
    TPoint Cursor;
    bool H, V;
    TmzPanningStep Step;
  };
  // The expected speeds fit 1 + excess / 5 in whole numbers, where the excess is the distance
  // beyond the half zone of 15: 1 gives 1, 5 gives 2, 15 gives 4 and 25 gives 6, up to the cap of
  // 12.
  const TCase cases[] = {
      {{500, 400}, true, true, {}},
      {{515, 385}, true, true, {}},            // on the zone's edge: still neutral
      {{516, 400}, true, true, {pdRight, 1}},  // one pixel out: the slowest speed
      {{484, 400}, true, true, {pdLeft, 1}},
      {{500, 420}, true, true, {pdDown, 2}},  // 20 - 15 = 5: speed 2
      {{500, 370}, true, true, {pdUp, 4}},
      {{530, 430}, true, true, {pdDown, 4}},     // a tie goes to vertical
      {{540, 420}, true, true, {pdRight, 6}},    // the larger offset wins
      {{1500, 400}, true, true, {pdRight, 12}},  // capped
      {{900, 420}, false, true, {pdDown, 2}},    // cannot scroll horizontally: only vertical counts
      {{900, 405}, false, true, {}},             // ...and the zone spans the screen horizontally
      {{500, 900}, true, false, {}},
  };
  for (const TCase& t : cases) {
    const TmzPanningStep step = CalcPanningStep(t.Cursor, c, w, t.H, t.V);
    EXPECT_EQ(step.Direction, t.Step.Direction) << t.Cursor.X << "," << t.Cursor.Y;
    EXPECT_EQ(step.Speed, t.Step.Speed) << t.Cursor.X << "," << t.Cursor.Y;
  }
}

TEST(Panning, SpeedSetsHowOftenTheTimerScrolls) {
  // Counts the scrolling ticks among 120. The expected counts fit a period of 13 - speed ticks, so
  // speed 6 scrolls on ticks 7, 14 and so on up to 119, which makes 17. Speed 0 must never scroll.
  auto steps = [](int ASpeed) {
    int n = 0;
    for (int tick = 1; tick <= 120; ++tick) n += IsPanningTick(tick, ASpeed);
    return n;
  };
  EXPECT_EQ(steps(1), 10);    // every 12th tick
  EXPECT_EQ(steps(6), 17);    // every 7th
  EXPECT_EQ(steps(12), 120);  // every tick
  EXPECT_EQ(steps(0), 0);
}

TEST(Panning, CursorsShowTheDirection) {
  EXPECT_EQ(PanningCursor({pdLeft, 3}, true, true), crmzLeftScroll);
  EXPECT_EQ(PanningCursor({pdDown, 3}, true, true), crmzDownScroll);
  // Without a direction the cursor shows the axes that can scroll instead.
  EXPECT_EQ(PanningCursor({}, true, true), crmzFullScroll);
  EXPECT_EQ(PanningCursor({}, true, false), crmzHorScroll);
  EXPECT_EQ(PanningCursor({}, false, true), crmzVerScroll);
}

TEST(ControlCursors, EveryResourceIsRegisteredWithItsNumber) {
  RegisterControlCursors();
  const std::pair<const char*, TCursor> names[] = {
      {"MZ_DRAGCOPYCURSOR", 2100},   {"MZ_FULLSCROLLCURSOR", 2101}, {"MZ_HORSCROLLCURSOR", 2102},
      {"MZ_VERSCROLLCURSOR", 2103},  {"MZ_UPSCROLLCURSOR", 2104},   {"MZ_RIGHTSCROLLCURSOR", 2105},
      {"MZ_DOWNSCROLLCURSOR", 2106}, {"MZ_LEFTSCROLLCURSOR", 2107}, {"MZ_REMOVECURSOR", 2108},
      {"MZ_VERTSIZECURSOR", 2109},   {"MZ_HORZSIZECURSOR", 2110},   {"MZ_MULTIDRAGCURSOR", 2111},
      {"MZ_NODROPCURSOR", 2112},     {"MZ_DRAGCURSOR", 2113}};
  for (const auto& [name, id] : names) {
    EXPECT_EQ(CursorByResourceName(name), id) << name;
    const TCursorImage image = RegisteredCursorImage(id);
    // A fatal check: a wrong row count ends the whole test, so later names are not examined.
    ASSERT_EQ(image.Rows.size(), 32u) << name;
    int black = 0;
    for (const std::string& row : image.Rows) black += int(std::count(row.begin(), row.end(), '#'));
    // Catches an image that has the right size but is blank or nearly so.
    EXPECT_GT(black, 10) << name;
  }
  EXPECT_TRUE(IsCursorKnown(crmzHandPoint));
  // Cursors of different meaning look different.
  EXPECT_NE(RegisteredCursorImage(crmzUpScroll).Rows, RegisteredCursorImage(crmzDownScroll).Rows);
  TBitmap bitmap;
  EXPECT_TRUE(LoadPanningBitmap("MZ_VERSCROLLBITMAP", bitmap));
  EXPECT_EQ(bitmap.Width(), PanningWindowSize);
  EXPECT_FALSE(LoadPanningBitmap("MZ_NOSUCHBITMAP", bitmap));
}

TEST(MouseTracking, CallerHearsOnceWhenThePointerLeavesIt) {
  struct TCaller : ImzMouseTrackingCaller {
    int Left = 0;
    void MouseLeave() override { ++Left; }
  } caller;
  SetCursorPos({15, 15});
  BeginMouseTracking(nullptr, Rect(10, 10, 20, 20), &caller);
  BeginMouseTracking(nullptr, Rect(0, 0, 1, 1), &caller);  // tracked once: the first rectangle stays
  // Had the second call replaced the rectangle, 15,15 would lie outside it and Left would already
  // be 1 here.
  CheckMouseTracking();
  EXPECT_EQ(caller.Left, 0);
  EXPECT_TRUE(IsMouseTracked(&caller));
  SetCursorPos({25, 15});
  CheckMouseTracking();
  // The first check reports the leave and drops the caller, so this one must not report it again.
  CheckMouseTracking();
  EXPECT_EQ(caller.Left, 1);
  EXPECT_FALSE(IsMouseTracked(&caller));

  // An own hit test replaces the rectangle.
  struct TRoundCaller : TCaller {
    // A circle of radius 10 around the origin: 5,5 gives 50 and is inside although the passed
    // rectangle excludes it, while 9,9 gives 162 and is outside.
    bool IsMouseOver(TPoint P, const TRect&) override { return P.X * P.X + P.Y * P.Y < 100; }
  } round;
  SetCursorPos({5, 5});
  BeginMouseTracking(nullptr, Rect(0, 0, 1, 1), &round);
  CheckMouseTracking();
  EXPECT_EQ(round.Left, 0);
  SetCursorPos({9, 9});
  CheckMouseTracking();
  EXPECT_EQ(round.Left, 1);
}
}  // namespace
