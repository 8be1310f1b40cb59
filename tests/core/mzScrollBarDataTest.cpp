#include <gtest/gtest.h>

#include <functional>

#include "core/mzScrollBarData.h"

namespace {
// A scrollable area of ContentWidth x ContentHeight pixels in a 100 x 100 control with 16-pixel bars.
// ClientFromBars: the page comes from the bars actually shown (a layout that lags behind), not from
// the records being calculated.
class TFakeHost : public ImzScrollBarsHost {
public:
  TmzScrollBarsUpdater Updater{*this};
  int ContentWidth = 0, ContentHeight = 0;
  bool ClientFromBars = false;
  TScrollStyle ScrollBars = ssBoth;
  bool Shown[2] = {false, false};
  bool Enabled[2] = {true, true};
  std::function<void()> Init;
  int Placed = 0;

  int ClientWidth() { return 100 - (Visible(sbVertical) ? 16 : 0); }
  int ClientHeight() { return 100 - (Visible(sbHorizontal) ? 16 : 0); }
  bool Visible(TScrollBarKind AKind) { return ClientFromBars ? Shown[AKind] : Updater.IsVisible(AKind); }

  void InitScrollBarsParameters() override {
    if (Init) return Init();
    Updater.SetData(sbHorizontal, 0, ContentWidth - 1, 1, ClientWidth(), 0, true, true, ScrollBars);
    Updater.SetData(sbVertical, 0, ContentHeight - 1, 1, ClientHeight(), 0, true, true, ScrollBars);
  }
  bool IsPixelScrollBar(TScrollBarKind) override { return true; }
  int ScrollBarThickness(TScrollBarKind) override { return 16; }
  bool ScrollBarShown(TScrollBarKind AKind) override { return Shown[AKind]; }
  void ApplyScrollBarData(TScrollBarKind AKind, const TmzScrollBarData& AData) override {
    Shown[AKind] = AData.Visible;
    Enabled[AKind] = AData.Enabled;
  }
  void ScrollBarsVisibilityChanged() override { Updater.Update(); }  // the re-layout updates again
  void PlaceScrollBars() override { ++Placed; }
};

TEST(TmzScrollBarsUpdater, VisibilityReachesAFixPoint) {
  struct TCase {
    int Width, Height;
    bool H, V;
  };
  const TCase cases[] = {
      {100, 100, false, false},  // fits exactly without bars: no bars at all
      {90, 90, false, false},
      {101, 50, true, false},
      {50, 101, false, true},
      {85, 101, true, true},   // the vertical bar leaves 84 of width, less than 85: the vertical bar brings the
                               // horizontal one
      {84, 101, false, true},  // 84 fits beside the vertical bar
      {200, 200, true, true},
  };
  for (const TCase& c : cases) {
    TFakeHost host;
    host.ContentWidth = c.Width;
    host.ContentHeight = c.Height;
    host.Updater.Update();
    EXPECT_EQ(host.Shown[sbHorizontal], c.H) << c.Width << "x" << c.Height;
    EXPECT_EQ(host.Shown[sbVertical], c.V) << c.Width << "x" << c.Height;
    EXPECT_GE(host.Placed, 1);
  }
}

TEST(TmzScrollBarsUpdater, BarsNeededOnlyByEachOtherDisappearTogether) {
  // Both bars shown from before; the content now fits the whole client, but a layout that still
  // subtracts the shown bars sees 84 x 84 and asks for both.
  TFakeHost host;
  host.ClientFromBars = true;
  host.Shown[sbHorizontal] = host.Shown[sbVertical] = true;
  host.ContentWidth = host.ContentHeight = 100;
  host.Updater.Update();
  EXPECT_FALSE(host.Shown[sbHorizontal]);
  EXPECT_FALSE(host.Shown[sbVertical]);

  // With content really larger than the client both stay.
  TFakeHost larger;
  larger.ClientFromBars = true;
  larger.Shown[sbHorizontal] = larger.Shown[sbVertical] = true;
  larger.ContentWidth = larger.ContentHeight = 101;
  larger.Updater.Update();
  EXPECT_TRUE(larger.Shown[sbHorizontal]);
  EXPECT_TRUE(larger.Shown[sbVertical]);
}

TEST(TmzScrollBarsUpdater, OscillationEndsWithAVisibleDisabledBar) {
  // A layout that needs the vertical bar exactly when it is not shown: showing it removes the need.
  TFakeHost host;
  int runs = 0;
  host.Init = [&] {
    ++runs;
    const bool need = !host.Shown[sbVertical];
    host.Updater.SetData(sbVertical, 0, 99, 1, need ? 50 : 100, 0, true, true, ssBoth);
    host.Updater.SetData(sbHorizontal, 0, 99, 1, 100, 0, true, true, ssBoth);
  };
  host.Updater.Update();
  EXPECT_TRUE(host.Shown[sbVertical]);
  EXPECT_FALSE(host.Enabled[sbVertical]);
  EXPECT_FALSE(host.Shown[sbHorizontal]);
  EXPECT_LT(runs, 10);

  // The next update starts afresh (the concluded mark does not stick).
  runs = 0;
  host.Updater.Update();
  EXPECT_GT(runs, 0);
}

TEST(TmzScrollBarsUpdater, SetDataRules) {
  TFakeHost host;
  TmzScrollBarsUpdater& u = host.Updater;
  u.SetData(sbVertical, 0, 199, 3, 50, 10, true, true, ssBoth);
  TmzScrollBarData d = u.Data(sbVertical);
  EXPECT_TRUE(d.Visible && d.Enabled);
  EXPECT_EQ(d.Max, 199);
  EXPECT_EQ(d.SmallChange, 3);
  EXPECT_EQ(d.LargeChange, 50);  // the page
  EXPECT_EQ(d.Position, 10);

  // Cannot scroll and may not hide: visible, disabled, the old range kept.
  u.SetData(sbVertical, 0, 9, 1, 50, 0, true, false, ssBoth);
  d = u.Data(sbVertical);
  EXPECT_TRUE(d.Visible);
  EXPECT_FALSE(d.Enabled);
  EXPECT_EQ(d.Max, 199);
  // A position below the minimum cannot scroll either.
  u.SetData(sbVertical, 5, 199, 1, 50, 4, true, true, ssBoth);
  EXPECT_FALSE(u.Data(sbVertical).Visible);
  // Directions the control does not show stay hidden.
  u.SetData(sbVertical, 0, 199, 1, 50, 0, true, true, ssHorizontal);
  EXPECT_FALSE(u.Data(sbVertical).Visible);
  u.SetData(sbHorizontal, 0, 199, 1, 50, 0, true, true, ssHorizontal);
  EXPECT_TRUE(u.Data(sbHorizontal).Visible);
  u.SetData(sbHorizontal, 0, 199, 1, 50, 0, false, true, ssBoth);
  EXPECT_FALSE(u.Data(sbHorizontal).Visible);
}

TEST(TmzScrollBarsUpdater, LockedUpdatesRunOnceAtTheLastUnlock) {
  TFakeHost host;
  host.ContentWidth = 200;
  host.ContentHeight = 50;
  host.Updater.Lock();
  host.Updater.Lock();
  host.Updater.Update();
  EXPECT_FALSE(host.Shown[sbHorizontal]);
  host.Updater.Unlock();
  EXPECT_FALSE(host.Shown[sbHorizontal]);
  host.Updater.Unlock();
  EXPECT_TRUE(host.Shown[sbHorizontal]);
}
}  // namespace
