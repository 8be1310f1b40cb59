#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridDetailsSite.h"
#include "grid/framework/mzGridLevel.h"

namespace {

struct TSiteDeleter {
  void operator()(TComponent* AComponent) const { delete AComponent; }
};

// A grid of 300 x 200 without a form, in the standard look (tab borders 2 pixels wide), with one
// root level per caption.
class DetailsSiteTest : public testing::Test {
protected:
  void SetUp() override {
    Grid = TComponent::Create<TmzGrid>(nullptr);
    Grid->SetBounds(0, 0, 300, 200);
    Grid->LookAndFeel().SetNativeStyle(false);
    Grid->LookAndFeel().SetKind(lfStandard);
  }
  void TearDown() override {
    Site.reset();
    delete Grid;
  }
  void MakeLevels(const std::vector<std::string>& ACaptions, TmzGridDetailTabsPosition APosition) {
    Grid->RootLevelOptions().SetDetailTabsPosition(APosition);
    for (const std::string& caption : ACaptions) {
      TmzGridLevel* level = Grid->Levels().Add();
      level->SetCaption(caption);
      Levels.push_back(level);
    }
  }
  // The site at the grid's client origin, as the grid places it.
  void Calculate() {
    Site.reset(TComponent::Create<TmzGridTopDetailsSiteViewInfo>(nullptr, &Grid->Levels()));
    Site->Calculate(Grid->GetClientBounds().Left, Grid->GetClientBounds().Top);
  }
  // ARect given relative to the client origin.
  TRect InClient(TRect ARect) const {
    OffsetRect(ARect, Grid->GetClientBounds().Left, Grid->GetClientBounds().Top);
    return ARect;
  }
  // The content size of a tab with ACaption: caption extent + 4, and + 10 more along.
  TSize Content(const std::string& ACaption) const {
    TmzCanvas& canvas = Grid->ActiveCanvas();
    canvas.Font().Assign(Grid->Font());
    return {canvas.MeasureTextWidth(ACaption) + 14, canvas.FontHeight(Grid->Font()) + 4};
  }
  TmzCustomGridDetailsSiteTabViewInfo* Tab(int AIndex) const { return Site->TabsViewInfo()->Items(AIndex); }

  // A row of the first Count captions with tab Active selected; rectangles relative to the client
  // origin.
  struct RowCase {
    int Count, Active;
    std::vector<TRect> Tabs;
    std::vector<TmzBorders> Borders;
    TRect Row, Strip, Client;
  };
  void CheckRow(const std::vector<std::string>& ACaptions, TmzGridDetailTabsPosition APosition, const RowCase& c) {
    SCOPED_TRACE(testing::Message() << c.Count << " tabs, active " << c.Active);
    TearDown();
    Levels.clear();
    SetUp();
    MakeLevels({ACaptions.begin(), ACaptions.begin() + c.Count}, APosition);
    Levels[size_t(c.Active)]->SetActive(true);
    Calculate();
    ASSERT_EQ(Grid->GetLookAndFeelPainter()->GetTabBorderWidth(), 2);
    ASSERT_EQ(Site->TabsViewInfo()->Count(), c.Count);
    for (int i = 0; i < c.Count; ++i) {
      EXPECT_EQ(Tab(i)->Bounds(), InClient(c.Tabs[size_t(i)])) << "tab " << i;
      EXPECT_EQ(Tab(i)->Borders(), c.Borders[size_t(i)]) << "tab " << i;
    }
    EXPECT_EQ(Site->TabsViewInfo()->Bounds(), InClient(c.Row));
    EXPECT_EQ(Site->TabsViewInfo()->TabsAreaStripBounds(), InClient(c.Strip));
    // The root frame is 0 wide: the view touches the row and the grid's edges.
    EXPECT_EQ(Site->ClientBounds(), InClient(c.Client));
  }

  TmzGrid* Grid = nullptr;
  std::vector<TmzGridLevel*> Levels;
  std::unique_ptr<TmzGridTopDetailsSiteViewInfo, TSiteDeleter> Site;
};

}  // namespace

// The client area is 296 x 196 inside the standard border.
TEST_F(DetailsSiteTest, TopTabRows) {
  const std::vector<std::string> captions{"Orders", "Bb", "Customers"};
  const TSize c0 = Content(captions[0]), c1 = Content(captions[1]), c2 = Content(captions[2]);
  const int cy = c0.cy;
  // One tab: no extra thickness; the active first tab starts one border width further back and is
  // wider by two more border widths.
  const int t1 = cy + 9;
  CheckRow(captions, dtpTop,
           {1,
            0,
            {{0, 2, c0.cx + 8, cy + 6}},
            {{bLeft, bTop, bRight}},
            {0, 0, 296, t1},
            {0, t1 - 4, 296, t1},
            {0, t1, 296, 196}});
  // Two or more tabs: 2 pixels thicker; an inactive tab stands 2 lower and leaves the side next to
  // the active one to it.
  const int t2 = cy + 11;
  CheckRow(captions, dtpTop,
           {2,
            0,
            {{0, 2, c0.cx + 8, cy + 8}, {c0.cx + 8, 4, c0.cx + c1.cx + 10, cy + 8}},
            {{bLeft, bTop, bRight}, {bTop, bRight, bBottom}},
            {0, 0, 296, t2},
            {0, t2 - 4, 296, t2},
            {0, t2, 296, 196}});
  CheckRow(captions, dtpTop,
           {3,
            1,
            {{2, 4, c0.cx + 4, cy + 8},
             {c0.cx + 4, 2, c0.cx + c1.cx + 12, cy + 8},
             {c0.cx + c1.cx + 12, 4, c0.cx + c1.cx + c2.cx + 14, cy + 8}},
            {{bLeft, bTop, bBottom}, {bLeft, bTop, bRight}, {bTop, bRight, bBottom}},
            {0, 0, 296, t2},
            {0, t2 - 4, 296, t2},
            {0, t2, 296, 196}});
}

TEST_F(DetailsSiteTest, LeftTabRows) {
  const std::vector<std::string> captions{"Orders", "Bb", "Customers"};
  const TSize c0 = Content(captions[0]), c1 = Content(captions[1]), c2 = Content(captions[2]);
  const int cy = c0.cy;
  const int w2 = std::max(c0.cx, c1.cx), w3 = std::max(w2, c2.cx);
  const int t1 = c0.cx + 9;
  CheckRow(captions, dtpLeft,
           {1,
            0,
            {{2, 0, c0.cx + 6, cy + 8}},
            {{bLeft, bTop, bBottom}},
            {0, 0, t1, 196},
            {t1 - 4, 0, t1, 196},
            {t1, 0, 296, 196}});
  // Two or more tabs: 3 pixels thicker; an inactive tab stands 3 further right.
  const int t2 = w2 + 12;
  CheckRow(captions, dtpLeft,
           {2,
            1,
            {{5, 2, w2 + 9, cy + 4}, {2, cy + 4, w2 + 9, 2 * cy + 12}},
            {{bLeft, bTop, bRight}, {bLeft, bTop, bBottom}},
            {0, 0, t2, 196},
            {t2 - 4, 0, t2, 196},
            {t2, 0, 296, 196}});
  const int t3 = w3 + 12;
  CheckRow(captions, dtpLeft,
           {3,
            0,
            {{2, 0, w3 + 9, cy + 8}, {5, cy + 8, w3 + 9, 2 * cy + 10}, {5, 2 * cy + 10, w3 + 9, 3 * cy + 14}},
            {{bLeft, bTop, bBottom}, {bLeft, bRight, bBottom}, {bLeft, bTop, bRight, bBottom}},
            {0, 0, t3, 196},
            {t3 - 4, 0, t3, 196},
            {t3, 0, 296, 196}});
}

TEST_F(DetailsSiteTest, SiteWithoutTabsOrWithAFrame) {
  MakeLevels({"A", "B"}, dtpNone);
  Calculate();
  EXPECT_EQ(Site->TabsViewInfo(), nullptr);
  EXPECT_EQ(Grid->GetClientBounds(), (TRect{2, 2, 298, 198}));  // inside the standard border
  EXPECT_EQ(Site->ClientBounds(), Grid->GetClientBounds());
  Grid->RootLevelOptions().SetDetailFrameWidth(3);
  Calculate();
  EXPECT_EQ(Site->ClientBounds(), (TRect{5, 5, 295, 195}));
}

TEST_F(DetailsSiteTest, TabHitTestNamesItsLevel) {
  MakeLevels({"A", "B"}, dtpTop);
  Calculate();
  const TRect second = Tab(1)->Bounds();
  TmzCustomGridHitTest* hitTest = Site->GetHitTest({second.Left + 1, second.Top + 1});
  ASSERT_NE(hitTest, nullptr);
  EXPECT_EQ(hitTest->HitTestCode(), 50);
  EXPECT_EQ(static_cast<TmzGridDetailsSiteTabHitTest*>(hitTest)->Level(), Levels[1]);
  EXPECT_EQ(hitTest->ViewInfo(), Tab(1));
  // Above an inactive tab, inside the row: no tab.
  EXPECT_EQ(Site->GetHitTest({second.Left + 1, second.Top - 1}), nullptr);
}

TEST_F(DetailsSiteTest, AcceleratorsActivateTheTabWithTheHotkey) {
  MakeLevels({"&Orders", "&Bb", "A&&B"}, dtpTop);
  Calculate();
  EXPECT_EQ(Tab(1)->Text(), "&Bb");
  EXPECT_TRUE(Tab(1)->TextFlags() & tfShowPrefix);
  EXPECT_TRUE(Site->ProcessDialogChar('b'));
  EXPECT_EQ(Grid->ActiveLevel(), Levels[1]);
  Calculate();
  // "&&" is no hotkey; an unknown letter is not consumed.
  EXPECT_FALSE(Site->ProcessDialogChar('&'));
  EXPECT_FALSE(Site->ProcessDialogChar('x'));
  EXPECT_EQ(Grid->ActiveLevel(), Levels[1]);
  Grid->SetTabAcceleratorsEnabled(false);
  Calculate();
  EXPECT_FALSE(Site->ProcessDialogChar('o'));
  EXPECT_EQ(Tab(0)->Text(), "&Orders");
  EXPECT_FALSE(Tab(0)->TextFlags() & tfShowPrefix);
}

TEST(CaptionHotKey, Markers) {
  const struct {
    const char* Caption;
    char Key;
  } cases[] = {{"&Orders", 'O'}, {"Or&ders", 'D'}, {"A&&B", 0}, {"A&&&B", 'B'}, {"Plain", 0}, {"End&", 0}};
  for (const auto& c : cases) EXPECT_EQ(CaptionHotKey(c.Caption), c.Key) << c.Caption;
}
