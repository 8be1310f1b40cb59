/*
 * Paints a card view onto an off-screen surface and checks the pixels of a card that is scrolled
 * down. The fixture builds and focuses the view for one pair of look and layout direction, the
 * test lays it out, scrolls the second card and paints. The up button is compared with a reference
 * surface that holds nothing but that button, drawn by the look-and-feel painter at the same
 * place. Layout comes first, because the scroll position and the bounds belong to the laid-out
 * card.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "grid/card/mzGridCardViewPainter.h"
#include "grid/table/mzGridTableController.h"
#include "platform/ui/Color.h"
#include "tests/core/PaintTestUtil.h"
#include "tests/grid/card/CardViewFixture.h"

namespace {

using TRenderCase = std::tuple<TmzLookAndFeelKind, TmzGridCardViewLayoutDirection>;

// A card view over a few persons as the demo shows them: a caption row with the full name and
// expand buttons, cards too short for their rows, the second card scrolled by two rows, the first
// focused. Set MZ_DUMP_PNG_DIR to look at the pictures.
class CardPaintRender : public testing::TestWithParam<TRenderCase> {
protected:
  // The captions become the rows in this order, and each record below gives its values in the same
  // order, so Rows[3] is "City".
  CardPaintRender() : F({"Full name", "First name", "Last name", "City", "Country", "Phone", "E-mail"}) {
    F.Rows[0]->SetKind(rkCaption);
    F.Fill({{"Ann Berg", "Ann", "Berg", "Oslo", "Norway", "555-0101", "ann@example.org"},
            {"Bob Stone", "Bob", "Stone", "Leeds", "", "555-0102", "bob@example.org"},
            {"Cid Moreau", "Cid", "Moreau", "Lyon", "France", "", "cid@example.org"},
            {"Dee Park", "Dee", "Park", "Busan", "Korea", "555-0104", ""},
            {"Eve Lind", "Eve", "Lind", "Malmo", "Sweden", "555-0105", "eve@example.org"},
            {"Fay Wu", "Fay", "Wu", "Taipei", "Taiwan", "555-0106", "fay@example.org"}});
    F.Grid->LookAndFeel().SetKind(std::get<0>(GetParam()));
    F.View->SetLayoutDirection(std::get<1>(GetParam()));
    F.View->OptionsView().SetCardWidth(170);
    F.View->OptionsCustomize().SetCardExpanding(true);
    F.Grid->SetFocusedView(F.View);
    F.View->Controller().FocusRecord(F.Record(0));
    F.View->Controller().SetFocusedItem(F.Rows[3]);
  }
  TCardViewFixture F;
};

}  // namespace

TEST_P(CardPaintRender, ScrolledCardShowsItsLaterRowsBelowTheUpButton) {
  constexpr int W = 560, H = 120;
  F.Layout({0, 0, W, H});
  TmzGridCardViewInfo* card = F.Card(1);
  ASSERT_TRUE(card->CanScrollRowsDown()) << "the cards are too short for their rows";
  // Rows 0 and 1 leave the top, so the row with index 2 becomes the first one drawn.
  card->SetTopRowIndex(2);
  TPaintSurface surface(W, H);
  F.View->Painter()->Paint(surface.Canvas);

  const TRect up = card->UpButton()->Bounds();
  ASSERT_FALSE(up.IsEmpty());
  TPaintSurface reference(W, H);
  F.View->LookAndFeelPainter()->PaintScrollBarPart(reference.Canvas, false, up, sbpLineUp, mzbsNormal);
  // Right and Bottom are exclusive, and each unequal pixel adds 1.
  int differences = 0;
  for (int y = up.Top; y < up.Bottom; ++y)
    for (int x = up.Left; x < up.Right; ++x) differences += surface.At(x, y) != reference.At(x, y);
  EXPECT_EQ(differences, 0) << "the up button";

  // The third row follows the button at once, with its caption text.
  const TRect& first = card->ShownRows(2)->CaptionCell()->Bounds();
  // ShownRows still counts from the card's first row, scrolled away or not: index 2 is the topmost
  // visible row.
  EXPECT_EQ(first.Top, up.Bottom);
  EXPECT_FALSE(surface.InkBox(ColorToRGB(clWindow), first).IsEmpty());
  EXPECT_FALSE(card->ExpandButton()->Visible())
      << "its caption row is scrolled away, and its expand button with it";
  EXPECT_TRUE(F.Card(0)->ExpandButton()->Visible());
}

INSTANTIATE_TEST_SUITE_P(Looks, CardPaintRender,
                         testing::Combine(testing::Values(lfUltraFlat, lfOffice11),
                                          testing::Values(ldHorizontal, ldVertical)),
                         [](const auto& AInfo) {
                           // Gives names such as "Office11Vertical". Another kind added to the
                           // values would also be called "Office11" and clash.
                           return std::string(std::get<0>(AInfo.param) == lfUltraFlat ? "UltraFlat" : "Office11") +
                                  (std::get<1>(AInfo.param) == ldHorizontal ? "Horizontal" : "Vertical");
                         });
