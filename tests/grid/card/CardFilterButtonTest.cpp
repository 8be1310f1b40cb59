/*
 * Drives the mouse over the filter button in a card row's caption and checks which row's drop-down
 * is requested, where it is placed and how the button is drawn. A recorder takes the place of the
 * global filter UI, so a press leaves a record to read back instead of a popup. Hover, right
 * press, left press and release follow one another on a single view, and the later counts rest on
 * the earlier steps.
 */
#include <gtest/gtest.h>

#include "CardViewFixture.h"
#include "grid/card/mzGridCardRowCaptionViewInfo.h"
#include "grid/card/mzGridCardRowViewInfo.h"
#include "grid/table/mzGridFilterUI.h"
#include "grid/table/mzGridTableController.h"

namespace {

class TDropDownRecorder : public ImzGridFilterUI {
public:
  // The UI in force is saved before this one replaces it and is put back on destruction, so the
  // global pointer does not outlive the recorder.
  TDropDownRecorder() : FPrevious(mzGridFilterUI()) { mzSetGridFilterUI(this); }
  ~TDropDownRecorder() override { mzSetGridFilterUI(FPrevious); }
  void DropDownItemFilter(TmzCustomGridTableItem* AItem, const TRect& AScreenRect) override {
    Items.push_back(AItem);
    Rect = AScreenRect;
  }
  bool ShowItemFilterDialog(TmzFilterCriteria&, TmzCustomGridTableItem*) override { return false; }
  bool ShowFilterBuilder(TmzCustomGridTableView*, TNotifyEvent, TNotifyEvent) override { return false; }

  std::vector<TmzCustomGridTableItem*> Items;
  TRect Rect;

private:
  ImzGridFilterUI* FPrevious;
};

TEST(CardFilterButtonTest, APressDropsTheRowsFilterDownUnderTheButtonAndTheButtonHotTracks) {
  TCardViewFixture f({"Name", "City"});
  f.FillRecords(1);
  f.Layout({0, 0, 400, 300});
  TDropDownRecorder ui;
  TmzGridCardRowCaptionViewInfo* caption = f.Card(0)->Rows(1)->CaptionCell();
  TmzGridCardRowFilterButtonViewInfo* button = caption->FilterButton();
  const TRect bounds = button->Bounds();
  const TPoint center{(bounds.Left + bounds.Right) / 2, (bounds.Top + bounds.Bottom) / 2};

  f.View->Controller().MouseMove({}, center.X, center.Y);
  EXPECT_EQ(button->State(), gcsHot);

  f.View->Controller().MouseDown(mbRight, {}, center.X, center.Y);
  EXPECT_TRUE(ui.Items.empty()) << "only the left button";
  f.View->Controller().MouseDown(mbLeft, {}, center.X, center.Y);
  ASSERT_EQ(ui.Items.size(), 1u);
  EXPECT_EQ(ui.Items[0], f.Rows[1]);
  ASSERT_NE(button->Control(), nullptr);
  // The button's bounds are relative to its control while the recorded rectangle is in screen
  // coordinates, so the control's origin is added before comparing.
  const TPoint siteOrigin = button->Control()->ClientToScreen({0, 0});
  EXPECT_EQ(ui.Rect.Bottom, siteOrigin.Y + bounds.Bottom) << "the dropdown goes under the button";
  EXPECT_EQ(ui.Rect.Left, siteOrigin.X + caption->Bounds().Left);
  f.View->Controller().MouseUp(mbLeft, {}, center.X, center.Y);

  // Away from the button it is normal again; the caption itself opens nothing.
  f.View->Controller().MouseMove({}, caption->Bounds().Left + 2, center.Y);
  EXPECT_EQ(button->State(), gcsNormal);
  // Two pixels inside the caption's left edge is off the button, so the count stays at the one
  // request made above.
  f.View->Controller().MouseDown(mbLeft, {}, caption->Bounds().Left + 2, center.Y);
  EXPECT_EQ(ui.Items.size(), 1u);
}

}  // namespace
