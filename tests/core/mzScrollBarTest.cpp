#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/mzScrollBar.h"
#include "platform/base/Exception.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/Timer.h"

namespace {
TmzScrollBarGeometryParams Params(TScrollBarKind AKind, int ALength, int AMin, int AMax, int APage,
                                  int APosition) {
  TmzScrollBarGeometryParams p;
  p.Kind = AKind;
  p.Bounds = AKind == sbHorizontal ? Rect(0, 0, ALength, 16) : Rect(0, 0, 16, ALength);
  p.Min = AMin;
  p.Max = AMax;
  p.PageSize = APage;
  p.Position = APosition;
  return p;
}

// Start and end of a rectangle along the bar.
std::pair<int, int> Along(TScrollBarKind AKind, const TRect& R) {
  return AKind == sbHorizontal ? std::pair{R.Left, R.Right} : std::pair{R.Top, R.Bottom};
}

TEST(ScrollBarGeometry, ThumbSizeAndPlaceFollowRangePageAndPosition) {
  struct TCase {
    int Length, Min, Max, Page, Position;
    std::pair<int, int> Thumb;  // along the bar; {0, 0}: no thumb
  };
  // 200 pixels: buttons of 16, a track of 168 from 16 to 184.
  const TCase cases[] = {
      {200, 0, 99, 10, 0, {16, 32}},      // 10 of 100 rows: 16.8 -> 16 pixels at the start
      {200, 0, 99, 10, 45, {92, 108}},    // halfway of the scrollable 90
      {200, 0, 99, 10, 90, {168, 184}},   // the last page: the thumb touches the button
      {200, 0, 99, 10, 99, {168, 184}},   // beyond the last page it stays there
      {200, 0, 999, 1, 0, {16, 24}},      // a tiny page still gets the minimum of 8
      {200, 10, 109, 50, 35, {58, 142}},  // a range not starting at 0
      {200, 0, 100, 0, 50, {92, 108}},    // no page: the system thumb size, placed by position
      {200, 5, 5, 0, 5, {0, 0}},          // max = min: nothing to scroll
      {36, 0, 99, 10, 0, {0, 0}},         // a track of 4 is shorter than the minimum thumb
      {20, 0, 99, 10, 0, {0, 0}},         // buttons take half each, no track at all
  };
  for (TScrollBarKind kind : {sbHorizontal, sbVertical})
    for (const TCase& c : cases) {
      const TmzScrollBarGeometry g =
          CalcScrollBarGeometry(Params(kind, c.Length, c.Min, c.Max, c.Page, c.Position));
      const std::string where = "kind " + std::to_string(kind) + " length " + std::to_string(c.Length) +
                                " position " + std::to_string(c.Position);
      if (c.Thumb == std::pair<int, int>{0, 0}) {
        EXPECT_TRUE(g.Thumb.IsEmpty()) << where;
        EXPECT_TRUE(g.PageUp.IsEmpty() && g.PageDown.IsEmpty()) << where;
        continue;
      }
      EXPECT_EQ(Along(kind, g.Thumb), c.Thumb) << where;
      // The page areas fill the track on both sides of the thumb.
      const std::pair<int, int> pageUp = g.PageUp.IsEmpty() ? std::pair<int, int>{16, 16} : Along(kind, g.PageUp);
      const std::pair<int, int> pageDown =
          g.PageDown.IsEmpty() ? std::pair<int, int>{c.Length - 16, c.Length - 16} : Along(kind, g.PageDown);
      const std::pair<int, int> expectedUp{16, c.Thumb.first}, expectedDown{c.Thumb.second, c.Length - 16};
      EXPECT_EQ(pageUp, expectedUp) << where;
      EXPECT_EQ(pageDown, expectedDown) << where;
    }
}

TEST(ScrollBarGeometry, ButtonsTakeAtMostHalfTheBarAndHitTestFindsEveryPart) {
  TmzScrollBarGeometry g = CalcScrollBarGeometry(Params(sbHorizontal, 20, 0, 99, 10, 0));
  EXPECT_EQ(g.LineUp, Rect(0, 0, 10, 16));
  EXPECT_EQ(g.LineDown, Rect(10, 0, 20, 16));

  g = CalcScrollBarGeometry(Params(sbVertical, 200, 0, 99, 10, 45));
  EXPECT_EQ(ScrollBarHitTest(g, {8, 5}), sbpLineUp);
  EXPECT_EQ(ScrollBarHitTest(g, {8, 195}), sbpLineDown);
  EXPECT_EQ(ScrollBarHitTest(g, {8, 100}), sbpThumbnail);
  EXPECT_EQ(ScrollBarHitTest(g, {8, 50}), sbpPageUp);
  EXPECT_EQ(ScrollBarHitTest(g, {8, 150}), sbpPageDown);
  EXPECT_EQ(ScrollBarHitTest(g, {20, 100}), sbpNone);

  TmzScrollBarGeometryParams disabled = Params(sbVertical, 200, 0, 99, 10, 45);
  disabled.Enabled = false;
  EXPECT_TRUE(CalcScrollBarGeometry(disabled).Thumb.IsEmpty());
}

TEST(ScrollBarGeometry, ThumbOffsetMapsBackToThePosition) {
  for (int position : {0, 1, 30, 45, 89, 90}) {
    const TmzScrollBarGeometryParams p = Params(sbHorizontal, 200, 0, 99, 10, position);
    const TmzScrollBarGeometry g = CalcScrollBarGeometry(p);
    // The thumb's pixel offset loses precision; mapping back must land within one pixel's worth.
    const int back = ScrollBarPositionFromThumb(p, g, g.Thumb.Left - g.Track.Left);
    EXPECT_NEAR(back, position, 1) << position;
  }
  const TmzScrollBarGeometryParams p = Params(sbHorizontal, 200, 0, 99, 10, 0);
  EXPECT_EQ(ScrollBarPositionFromThumb(p, CalcScrollBarGeometry(p), 152), 90);
}

TEST(ScrollBarGeometry, TrackingZoneIsWiderAcrossThanAlongTheBar) {
  EXPECT_EQ(ScrollBarTrackingZone(sbHorizontal, Rect(0, 0, 200, 16)), Rect(-34, -136, 234, 152));
  EXPECT_EQ(ScrollBarTrackingZone(sbVertical, Rect(0, 0, 16, 200)), Rect(-136, -34, 152, 234));
}

// Exposes the mouse handlers and the repeat timer.
class TTestScrollBar : public TmzScrollBar {
public:
  TTestScrollBar() : TmzScrollBar(nullptr) {
    OnScroll = [this](TObject*, TScrollCode ACode, int& APosition) {
      Codes.push_back(ACode);
      if (ForcedPosition >= 0) APosition = ForcedPosition;
    };
    OnChange = [this](TObject*) { ++Changes; };
  }
  using TmzScrollBar::MouseDown;
  using TmzScrollBar::MouseMove;
  using TmzScrollBar::MouseUp;
  using TmzScrollBar::PartState;
  using TmzScrollBar::RepeatTimer;
  using TmzScrollBar::RepeatTimerTick;

  std::vector<TScrollCode> Codes;
  int Changes = 0;
  int ForcedPosition = -1;
};

TEST(TmzScrollBar, RangeErrorsAndClampedPositions) {
  TTestScrollBar bar;
  EXPECT_EQ(bar.Width(), 121);
  EXPECT_EQ(bar.Height(), GetHScrollBarHeight());
  try {
    bar.SetScrollParams(10, 5, 0, 0);
    ADD_FAILURE() << "max < min accepted";
  } catch (const EInvalidOperation& e) {
    EXPECT_STREQ(e.what(), "Scrollbar property out of range");
  }
  EXPECT_THROW(bar.SetScrollParams(0, 5, 0, 6), EInvalidOperation);
  EXPECT_EQ(bar.Max(), 100);  // a refused setting changes nothing

  bar.SetScrollParams(0, 50, 80, 10);
  EXPECT_EQ(bar.Position(), 50);
  EXPECT_EQ(bar.Changes, 1);
  bar.SetScrollParams(0, 50, 50, 20);  // same position: no OnChange
  EXPECT_EQ(bar.Changes, 1);
  bar.SetPosition(-3);
  EXPECT_EQ(bar.Position(), 0);
  EXPECT_EQ(bar.Changes, 2);
}

TEST(TmzScrollBar, ArrowPressStepsAndRepeatsWhileTheMouseStaysOnIt) {
  TTestScrollBar bar;
  bar.SetBounds(0, 0, 200, 16);
  bar.SetScrollParams(0, 99, 50, 10);
  bar.SetSmallChange(2);
  bar.SetLargeChange(10);
  bar.Changes = 0;

  bar.MouseDown(mbLeft, {}, 195, 8);  // the right arrow
  EXPECT_EQ(bar.Position(), 52);
  EXPECT_EQ(bar.Codes, std::vector<TScrollCode>{scLineDown});
  EXPECT_TRUE(bar.RepeatTimer().Enabled());
  EXPECT_EQ(bar.RepeatTimer().Interval(), 400);
  bar.RepeatTimerTick();
  EXPECT_EQ(bar.Position(), 54);
  EXPECT_EQ(bar.RepeatTimer().Interval(), 60);  // faster after the first repeat

  bar.MouseMove({}, 100, 8);  // off the arrow: the timer ticks without stepping
  bar.RepeatTimerTick();
  EXPECT_EQ(bar.Position(), 54);
  bar.MouseUp(mbLeft, {}, 100, 8);
  EXPECT_FALSE(bar.RepeatTimer().Enabled());
  EXPECT_EQ(bar.Codes.back(), scEndScroll);

  // A page press steps by the large change; the OnScroll handler has the last word (clamped).
  bar.Codes.clear();
  bar.MouseDown(mbLeft, {}, 20, 8);
  EXPECT_EQ(bar.Position(), 44);
  bar.MouseUp(mbLeft, {}, 20, 8);
  bar.ForcedPosition = 500;
  bar.MouseDown(mbLeft, {}, 5, 8);
  EXPECT_EQ(bar.Position(), 99);
  bar.MouseUp(mbLeft, {}, 5, 8);
}

TEST(TmzScrollBar, ThumbTrackingSnapsBackOutsideTheZoneUnlessUnlimited) {
  for (bool unlimited : {false, true}) {
    TTestScrollBar bar;
    bar.SetBounds(0, 0, 200, 16);
    bar.SetScrollParams(0, 99, 0, 10);
    bar.SetUnlimitedTracking(unlimited);
    bar.Changes = 0;

    bar.MouseDown(mbLeft, {}, 20, 8);  // on the thumb (16..32)
    bar.MouseMove({}, 96, 8);          // 76 pixels on: half of the 152 the thumb can travel
    EXPECT_EQ(bar.Position(), 45);
    EXPECT_EQ(bar.Codes.back(), scTrack);
    EXPECT_EQ(bar.Changes, 0) << "tracking reports through OnScroll only";
    EXPECT_EQ(bar.Geometry().Thumb.Left, 92);

    bar.MouseMove({}, 96, 8 + 136);  // still inside the zone
    EXPECT_EQ(bar.Position(), 45);
    bar.MouseMove({}, 96, 16 + 137);  // more than 136 pixels below the bar
    EXPECT_EQ(bar.Position(), unlimited ? 45 : 0) << unlimited;

    bar.MouseMove({}, 230, 8);  // past the end but inside the zone: the thumb stops at the last page
    EXPECT_EQ(bar.Position(), 90);
    bar.MouseMove({}, 235, 8);  // 35 pixels beyond the bar's end: outside the zone along the bar
    EXPECT_EQ(bar.Position(), unlimited ? 90 : 0);
    bar.MouseMove({}, 230, 8);
    bar.Codes.clear();
    bar.MouseUp(mbLeft, {}, 230, 8);
    EXPECT_EQ(bar.Codes, (std::vector<TScrollCode>{scPosition, scEndScroll}));
    EXPECT_EQ(bar.Position(), 90);
    EXPECT_EQ(bar.Changes, 1);
  }
}

TEST(TmzScrollBar, PartStatesFollowPressAndHover) {
  TTestScrollBar bar;
  bar.SetBounds(0, 0, 200, 16);
  bar.SetScrollParams(0, 99, 50, 10);
  bar.LookAndFeel().SetKind(lfUltraFlat);  // a painter that hot-tracks
  bar.LookAndFeel().SetNativeStyle(false);
  bar.MouseMove({}, 5, 8);
  EXPECT_EQ(bar.PartState(sbpLineUp), mzbsHot);
  EXPECT_EQ(bar.PartState(sbpLineDown), mzbsNormal);
  bar.MouseDown(mbLeft, {}, 5, 8);
  EXPECT_EQ(bar.PartState(sbpLineUp), mzbsPressed);
  bar.MouseMove({}, 195, 8);  // pressed part no longer under the mouse, and nothing else is hot
  EXPECT_EQ(bar.PartState(sbpLineUp), mzbsNormal);
  EXPECT_EQ(bar.PartState(sbpLineDown), mzbsNormal);
  bar.SetEnabled(false);  // disabling ends the press
  EXPECT_EQ(bar.PressedPart(), sbpNone);
  EXPECT_EQ(bar.PartState(sbpLineDown), mzbsDisabled);
  EXPECT_FALSE(bar.RepeatTimer().Enabled());

  bar.SetEnabled(true);
  bar.LookAndFeel().SetKind(lfStandard);  // does not hot-track: the thumb stays normal
  bar.MouseMove({}, 100, 8);
  EXPECT_EQ(bar.HotPart(), sbpThumbnail);
  EXPECT_EQ(bar.PartState(sbpThumbnail), mzbsNormal);
}
}  // namespace
