// What the filter control draws: texts in their fonts' colours, dotted level lines, the disabled
// and the unlinked look.
#include <gtest/gtest.h>

#include "filter/mzFilterControl.h"
#include "filter/mzFilterControlViewInfo.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Snapshot.h"
#include "tests/filter/FilterControlTestSupport.h"

namespace {

// Draws the control into an image and checks it by counting pixels of one colour inside rectangles
// taken from the view info. The rectangles are laid out by the control itself, so a test links and
// sets up the control first, then takes the snapshot.
class FilterControlPaint : public FilterControlTest {
protected:
  std::unique_ptr<TBitmap> Snapshot() {
    // With the variable set, the images stay in that folder to be looked at. Otherwise they go to
    // the temporary folder.
    const char* dir = std::getenv("MZ_DUMP_PNG_DIR");
    // The file is named after the running test, so a second snapshot in the same test overwrites
    // the first file. The bitmap already loaded is not affected.
    const std::string file = std::string(dir ? dir : testing::TempDir().c_str()) + "/" +
                             testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
    SaveControlImage(*Control, file);
    auto image = MakeObject<TBitmap>();
    // Googletest's ASSERT macros need a void function, so a failed load is recorded here and the
    // test goes on.
    EXPECT_TRUE(image->LoadFromFile(file));
    return image;
  }
  // Counts exact colour matches. Right and bottom are excluded, so a strip one pixel wide runs
  // from x to x + 1.
  static int Count(const TBitmap& AImage, TColor AColor, const TRect& AArea) {
    int n = 0;
    for (int y = AArea.Top; y < AArea.Bottom; ++y)
      for (int x = AArea.Left; x < AArea.Right; ++x) n += AImage.Pixel(x, y) == AColor;
    return n;
  }
};

TEST_F(FilterControlPaint, EachPartIsDrawnInItsFontsColour) {
  FillSampleFilter(*Source);
  Link();
  // The owner needs a name of its own: a reference taken straight from Snapshot() would dangle
  // once the statement ends.
  const auto snapshot = Snapshot();
  const TBitmap& image = *snapshot;
  const TmzConditionViewInfo* between = Condition(3);
  struct Case {
    const char* Name;
    TRect Area;
    TColor Color;
  };
  const Case cases[] = {
      {"junction", Group(2)->JunctionRect, Control->FontBoolOperator().Color()},
      {"item", between->ItemRect, Control->FontItem().Color()},
      {"operator", between->OperatorRect, Control->FontCondition().Color()},
      {"value", between->Values[1].ValueRect, Control->FontValue().Color()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // An empty area would count 0 pixels and look like a wrong colour.
    ASSERT_FALSE(c.Area.IsEmpty());
    EXPECT_GT(Count(image, c.Color, c.Area), 5);
  }
}

TEST_F(FilterControlPaint, LevelLinesJoinEachRowToItsGroupAndPassTheGroupsThatGoOn) {
  FillSampleFilter(*Source);
  Link();
  const auto snapshot = Snapshot();
  const TBitmap& image = *snapshot;
  const TColor dots = ColorToRGB(cl3DDkShadow);
  // Counts the dots of AGroup's vertical line within the height of ARow.
  auto column = [&](const TmzCustomRowViewInfo* AGroup, const TmzCustomRowViewInfo* ARow) {
    const int x = Control->ViewInfo().LevelLineX(*AGroup);
    EXPECT_LT(x, ARow->ButtonRect.Left - 3) << "the line shows left of the row's button";
    return Count(image, dots, {x, ARow->RowRect.Top, x + 1, ARow->RowRect.Bottom});
  };
  // Row 1 (Name) hangs from the root, which goes on below it: the whole row high, every other pixel.
  EXPECT_EQ(column(Control->Rows(0), Control->Rows(1)), Control->ViewInfo().RowHeight() / 2);
  // Row 2 (the Or group) is the root's last row: its line stops at the middle.
  EXPECT_LT(column(Control->Rows(0), Control->Rows(2)), Control->ViewInfo().RowHeight() / 2);
  EXPECT_GT(column(Control->Rows(0), Control->Rows(2)), 0);
  // Below the root's last row nothing runs down the root's column.
  EXPECT_EQ(column(Control->Rows(0), Control->Rows(3)), 0);
  // The horizontal line reaches to 3 pixels before the row's button.
  const TmzCustomRowViewInfo* name = Control->Rows(1);
  const int middle = (name->RowRect.Top + name->RowRect.Bottom) / 2;
  // Covers the pixels 6 to 4 left of the button. Three in a row must include a dot, as every
  // second pixel is drawn.
  EXPECT_GT(Count(image, dots, {name->ButtonRect.Left - 6, middle, name->ButtonRect.Left - 3, middle + 1}), 0);
  EXPECT_EQ(Count(image, dots, {name->ButtonRect.Left - 2, middle, name->ButtonRect.Left, middle + 1}), 0);

  Control->SetShowLevelLines(false);
  EXPECT_EQ(Count(*Snapshot(), dots, Control->ClientRect()), 0);
}

TEST_F(FilterControlPaint, ADisabledControlEmbossesItsTexts) {
  FillSampleFilter(*Source);
  Link();
  Control->SetEnabled(false);
  const auto snapshot = Snapshot();
  const TBitmap& image = *snapshot;
  const TRect item = Condition(1)->ItemRect;
  EXPECT_EQ(Count(image, Control->FontItem().Color(), item), 0);
  EXPECT_GT(Count(image, ColorToRGB(clBtnShadow), item), 5);
  // The area is one pixel larger to the right and below, to take in the highlight beside the
  // shadow.
  EXPECT_GT(Count(image, ColorToRGB(clBtnHighlight), {item.Left, item.Top, item.Right + 1, item.Bottom + 1}), 5);
  EXPECT_EQ(Control->ViewInfo().HitTest({item.Left + 2, item.Top + 2}).Part, fcpNone) << "nothing to click";
}

TEST_F(FilterControlPaint, AnUnlinkedControlDrawsOnlyAFocusFrame) {
  Form->Show();
  const auto snapshot = Snapshot();
  const TBitmap& image = *snapshot;
  const TRect client = Control->GetClientBounds();
  const TColor background = ColorToRGB(Control->Color());
  // The frame runs 2 pixels inside the client area, so an inset of 3 leaves pure background.
  const TRect inner{client.Left + 3, client.Top + 3, client.Right - 3, client.Bottom - 3};
  EXPECT_EQ(Count(image, background, inner), inner.Width() * inner.Height());
  EXPECT_GT(Count(image, clBlack, {client.Left + 2, client.Top + 2, client.Left + 3, client.Bottom - 2}), 10);
}

}  // namespace
