/*
 * Paints a card view into an off-screen surface and compares pixels with the rectangles that the
 * view info computed. The fixture constructor builds the rows, data and layout, so the test body
 * only paints once and reads back. It runs for the horizontal and the vertical layout direction,
 * so every expected position comes from the view info rather than from fixed coordinates.
 */
#include <gtest/gtest.h>

#include "grid/framework/mzGridPainter.h"
#include "platform/ui/Color.h"
#include "tests/core/PaintTestUtil.h"
#include "tests/grid/card/CardViewFixture.h"

namespace {

// A view like the demo's: a caption row with the full name, then data rows, in either direction.
class CardPainterTest : public testing::TestWithParam<TmzGridCardViewLayoutDirection> {
protected:
  CardPainterTest() : F({"Full name", "First name", "Last name", "City", "Country", "Phone"}) {
    F.Rows[0]->SetKind(rkCaption);
    F.Fill({{"Ann Berg", "Ann", "Berg", "Oslo", "Norway", "555-0101"},
            {"Bob Stone", "Bob", "Stone", "Leeds", "", "555-0102"},
            {"Cid Moreau", "Cid", "Moreau", "Lyon", "France", ""},
            {"Dee Park", "Dee", "Park", "Busan", "Korea", "555-0104"},
            {"Eve Lind", "Eve", "Lind", "Malmo", "Sweden", "555-0105"},
            {"Fay Wu", "Fay", "Wu", "Taipei", "Taiwan", "555-0106"}});
    // Direction and card width are set before Layout, so the rectangles computed there already
    // reflect both.
    F.View->SetLayoutDirection(GetParam());
    F.View->OptionsView().SetCardWidth(180);
    F.Layout({0, 0, 520, 330});
  }
  TCardViewFixture F;
};

}  // namespace

TEST_P(CardPainterTest, PaintsFramesRowsAndSeparators) {
  TPaintSurface surface(520, 330);
  F.View->Painter()->Paint(surface.Canvas);

  TmzGridCardViewInfo* card = F.Card(0);
  const TRect& b = card->Bounds();
  EXPECT_EQ(surface.At(b.Left, b.Top), ColorToRGB(card->CardBorderColor())) << "the frame";
  const TRect& title = card->Rows(0)->Bounds();
  // A point close to the top right corner is read because glyph pixels in the middle of the row
  // could have another colour.
  EXPECT_EQ(surface.At(title.Right - 3, title.Top + 1), ColorToRGB(clBtnFace))
      << "the caption row's header colour";
  const TRect& separator = F.ViewInfo().Separators().Items(0);
  EXPECT_EQ(surface.At(separator.Left, separator.Top + 1), ColorToRGB(clBtnFace));
  EXPECT_EQ(surface.At(b.Left - 3, b.Top), ColorToRGB(clWindow)) << "the background around the cards";
  // Text in the first data row's caption and value cells.
  TmzGridCardRowViewInfo* row = card->Rows(1);
  // InkBox gets the background colour, so an empty box means that the cell shows nothing but
  // clWindow.
  const TRect captionInk = surface.InkBox(ColorToRGB(clWindow), row->CaptionCell()->Bounds());
  const TRect valueInk = surface.InkBox(ColorToRGB(clWindow), row->ValueCell()->Bounds());
  EXPECT_FALSE(captionInk.IsEmpty());
  EXPECT_FALSE(valueInk.IsEmpty());
  EXPECT_GE(valueInk.Left, row->ValueCell()->Bounds().Left);
  // A card that is laid out but not shown leaves no ink.
  for (int i = F.Cards().LaidOutCount(); i < F.Cards().Count(); ++i) {
    // Only the part inside the client area is examined, since a card that is not shown may have
    // bounds reaching beyond it.
    const TRect hidden = IntersectRect(F.Card(i)->Bounds(), F.ViewInfo().ClientBounds());
    if (!hidden.IsEmpty()) {
      EXPECT_TRUE(surface.InkBox(ColorToRGB(clWindow), hidden).IsEmpty()) << "card " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Directions, CardPainterTest, testing::Values(ldHorizontal, ldVertical));
