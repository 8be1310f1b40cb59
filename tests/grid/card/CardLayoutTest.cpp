/*
 * Checks where a card view puts its cards, rows, buttons and separators, and what lies under a
 * given point. Most tests fill a fixture, set the options, lay the view out at a fixed size and
 * compare the resulting rectangles. The geometry test works out the expected rectangles with its
 * own placement routine, so the layout is not compared with itself. Options changed after a layout
 * need a relayout before the cards are read again. Later groups cover scrolling rows inside a card
 * that is too short and the cost of laying out very many records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "grid/table/mzGridTableController.h"
#include "tests/grid/card/CardViewFixture.h"

namespace {

// The margin around the cards and the space between them. The tests with literal coordinates use
// the same 7.
constexpr int Gap = 7;

struct GeometryCase {
  TmzGridCardViewLayoutDirection Direction;
  int CardWidth;
  bool CellAutoHeight;
  int CardBorderWidth;
};

std::string Describe(const GeometryCase& c) {
  return std::string(c.Direction == ldHorizontal ? "horizontal" : "vertical") + " width " +
         std::to_string(c.CardWidth) + (c.CellAutoHeight ? " auto height" : "") + " border " +
         std::to_string(c.CardBorderWidth);
}

// Where the cards go by the placement rules, for cards all AHeight high.
struct TExpected {
  std::vector<TRect> Cards;
  int VisibleCount = 0;
  int LaidOutCount = 0;
};

// Works out the placement for cards of one common height, as a second opinion on the layout.
// Horizontal direction fills a column downwards and then starts the next one, vertical direction
// fills a row across and then goes down.
TExpected ExpectedPlacement(const GeometryCase& c, const TRect& AClient, int AHeight, int ARecordCount,
                            int ASeparator) {
  TRect area = AClient;
  InflateRect(area, -Gap, -Gap);
  // A card is not allowed to be taller than the area inside the margins; its rows scroll instead.
  const int h = std::min(AHeight, area.Height());
  TExpected e;
  int left = area.Left, top = area.Top;
  if (c.Direction == ldHorizontal) {
    int column = 0;
    for (int i = 0; i < ARecordCount; ++i) {
      // The first card is placed even where it does not fit. In a 400 by 300 client with cards 60
      // high the tops are 7, 74, 141 and 208; the next, at 275, would end at 335, past 293, so it
      // opens a new column.
      if (i > 0 && top + h > area.Bottom) {
        // A column step leaves a gap on both sides of the separator: for cards 200 wide and a
        // separator of 2 it is 200 + 2 + 14 = 216.
        left += c.CardWidth + ASeparator + 2 * Gap;
        // A column is placed as long as some part of it falls inside the client area.
        if (left >= AClient.Right) break;
        top = area.Top;
        ++column;
      }
      e.Cards.push_back({left, top, left + c.CardWidth, top + h});
      // A column cut at the right edge is placed but not counted as visible. The first column
      // counts regardless, so a view with records has at least one visible card.
      if (left + c.CardWidth <= AClient.Right || column == 0) ++e.VisibleCount;
      top += h + Gap;
    }
    e.LaidOutCount = int(e.Cards.size());
  } else {
    int row = 0, place = 0;
    bool stopped = false;
    for (int i = 0; i < ARecordCount; ++i) {
      // The limit is the area inside the margins, and a card wider than that area wraps after each
      // record, which gives one card per visual row.
      if (i > 0 && left + c.CardWidth > area.Right) {
        place = 0;
        ++row;
        left = area.Left;
        top += ASeparator + h + 2 * Gap;
        if (top >= AClient.Bottom) break;
      }
      e.Cards.push_back({left, top, left + c.CardWidth, top + h});
      if (!stopped) {
        // A later row that runs past the client's bottom ends the counting, though its rectangles
        // are still recorded. The first row counts even when it is cut.
        if (top + h > AClient.Bottom && row > 0) {
          e.VisibleCount -= place;
          stopped = true;
        } else {
          ++e.VisibleCount;
        }
      }
      ++place;
      left += c.CardWidth + Gap;
    }
    // In vertical direction the cut row is not shown at all, so it is left out here, unlike the
    // cut column above.
    e.LaidOutCount = e.VisibleCount;
  }
  return e;
}

class CardGeometryTest : public testing::TestWithParam<GeometryCase> {};

}  // namespace

// Compares one option combination with the expected placement, then checks the rows and cells of
// the first card, and last the separators and the zones where cards can be resized.
TEST_P(CardGeometryTest, CardsRowsCellsAndSeparators) {
  const GeometryCase& c = GetParam();
  TCardViewFixture f({"Name", "City", "Country"});
  // Filter buttons would take room in the captions, and the caption width worked out below counts
  // only text and margins.
  f.View->OptionsCustomize().SetRowFiltering(false);
  f.View->SetLayoutDirection(c.Direction);
  f.View->OptionsView().SetCardWidth(c.CardWidth);
  f.View->OptionsView().SetCellAutoHeight(c.CellAutoHeight);
  f.View->OptionsView().SetCardBorderWidth(c.CardBorderWidth);
  const int recordCount = 40;
  f.FillRecords(recordCount);
  f.Layout({0, 0, 560, 330});
  SCOPED_TRACE(Describe(c));

  // Row heights from the fonts: at least the caption's "Qq" + 4, the same for rows of one font.
  TmzGridCardsViewInfo& cards = f.Cards();
  ASSERT_EQ(cards.RowHeights().size(), 3u);
  const int rowHeight = cards.RowHeights()[0];
  EXPECT_GE(rowHeight, f.TextHeight("Qq") + 4);
  EXPECT_EQ(cards.RowHeights()[1], rowHeight);
  // With a border of 2 and rows of 17 pixels, three rows give a card 2 * 2 + 3 * 17 = 55 high.
  EXPECT_EQ(cards.StandardCardHeight(), 2 * c.CardBorderWidth + 3 * rowHeight);
  // With automatic cell height a card may grow with its values, so the layout cannot rely on one
  // common height.
  EXPECT_EQ(cards.HasUniformCardHeight(), !c.CellAutoHeight);

  const TRect client = f.ViewInfo().ClientBounds();
  const int separator = f.View->OptionsView().SeparatorWidth();
  const TExpected e = ExpectedPlacement(c, client, cards.StandardCardHeight(), recordCount, separator);
  EXPECT_EQ(cards.VisibleCount(), e.VisibleCount);
  EXPECT_EQ(cards.LaidOutCount(), e.LaidOutCount);
  // The layout may hold more cards than were placed, so only a lower bound is checked.
  ASSERT_GE(cards.Count(), int(e.Cards.size()));
  for (size_t i = 0; i < e.Cards.size(); ++i) EXPECT_EQ(f.Card(int(i))->Bounds(), e.Cards[i]) << "card " << i;

  // Inside the first card: rows stacked inside the border, caption as wide as the widest caption.
  TmzGridCardViewInfo* card = f.Card(0);
  const int border = c.CardBorderWidth;
  const TRect& b = card->Bounds();
  // The widest caption is measured with its colon, plus 2 pixels before and 4 after it. All rows
  // share this width, which keeps the value cells aligned.
  const int captionWidth = 2 + cards.TextWidthIn(&f.Grid->Font(), "Country:") + 4;
  EXPECT_EQ(card->RowCaptionWidth(), captionWidth);
  for (int r = 0; r < 3; ++r) {
    TmzGridCardRowViewInfo* row = card->Rows(r);
    const int top = b.Top + border + r * rowHeight;
    EXPECT_EQ(row->Bounds(), TRect(b.Left + border, top, b.Right - border, top + rowHeight)) << "row " << r;
    EXPECT_EQ(row->CaptionCell()->Bounds(),
              TRect(b.Left + border, top, b.Left + border + captionWidth, top + rowHeight));
    EXPECT_EQ(row->ValueCell()->Bounds(),
              TRect(b.Left + border + captionWidth, top, b.Right - border, top + rowHeight));
    EXPECT_TRUE(row->IsFullyVisible());
  }
  EXPECT_FALSE(card->UpButton()->Visible());
  EXPECT_FALSE(card->DownButton()->Visible());

  // Separators and sizing zones.
  TmzGridCardViewSeparatorsViewInfo& separators = f.ViewInfo().Separators();
  TmzGridCardViewColumns& columns = cards.Columns();
  if (c.Direction == ldHorizontal) {
    // Each column has a separator on its right, the last one included.
    ASSERT_EQ(separators.Count(), columns.Count());
    // All separators end at the same height: the lower edge of the area, or the lowest shown card
    // where that reaches further.
    int bottom = client.Bottom - Gap;
    for (int col = 0; col < columns.Count(); ++col)
      bottom = std::max(bottom, columns.At(col).LastShownCard()->Bounds().Bottom);
    for (int col = 0; col < columns.Count(); ++col) {
      const int left = columns.At(col).Cards(0)->Bounds().Right + Gap;
      EXPECT_EQ(separators.Items(col), TRect(left, client.Top + Gap, left + separator, bottom))
          << "column " << col;
      // The line itself is too thin to grab, so its zone is 3 pixels wider on both sides. With a
      // card ending at 207 the line starts at 214 and the zone at 211.
      EXPECT_EQ(separators.GetSizingZone(col), TRect(left - 3, client.Top + Gap, left + separator + 3, bottom));
    }
    if (columns.Count() > 1) {
      EXPECT_EQ(columns.At(1).Cards(0)->Bounds().Left - columns.At(0).Cards(0)->Bounds().Right,
                2 * Gap + separator);
    }
  } else {
    // The first column has a card in each visual row, so its length is the number of rows.
    ASSERT_EQ(separators.Count(), columns.At(0).Count());
    for (int row = 0; row < separators.Count(); ++row) {
      const int top = columns.At(0).Cards(row)->Bounds().Bottom + Gap;
      // A card wider than the client stretches the separator to the card's right edge.
      const int right = std::max(client.Right - Gap, columns.At(0).Cards(0)->Bounds().Right);
      EXPECT_EQ(separators.Items(row), TRect(client.Left + Gap, top, right, top + separator))
          << "visual row " << row;
    }
    ASSERT_EQ(separators.SizingZoneCount(), columns.Count());
    for (int col = 0; col < columns.Count(); ++col) {
      // Here the separators run across and cannot be dragged to change a width. The gap to the
      // right of each card column serves instead, from the first card's top down to the lower
      // margin.
      const TRect& first = columns.At(col).Cards(0)->Bounds();
      EXPECT_EQ(separators.GetSizingZone(col),
                TRect(first.Right, first.Top, first.Right + Gap, client.Bottom - Gap));
    }
  }
}

// Each direction runs with a wide, a medium and a narrow card. Automatic height is on for the
// medium ones, where the expected rectangles hold because the filled values fit on one line.
INSTANTIATE_TEST_SUITE_P(
    Options, CardGeometryTest,
    testing::Values(GeometryCase{ldHorizontal, 200, false, 2}, GeometryCase{ldHorizontal, 140, true, 1},
                    GeometryCase{ldHorizontal, 90, false, 4}, GeometryCase{ldVertical, 200, false, 2},
                    GeometryCase{ldVertical, 140, true, 3}, GeometryCase{ldVertical, 90, false, 1}));

TEST(CardLayoutTest, NoRecordsMeansNoCardsColumnsOrSeparators) {
  for (TmzGridCardViewLayoutDirection direction : {ldHorizontal, ldVertical}) {
    TCardViewFixture f({"Name"});
    f.View->SetLayoutDirection(direction);
    f.Layout({0, 0, 400, 300});
    EXPECT_EQ(f.Cards().LaidOutCount(), 0) << direction;
    EXPECT_EQ(f.Cards().VisibleCount(), 0);
    EXPECT_EQ(f.Cards().Columns().Count(), 0);
    EXPECT_EQ(f.ViewInfo().Separators().Count(), 0);
    EXPECT_EQ(f.ViewInfo().Separators().SizingZoneCount(), 0);
  }
}

TEST(CardLayoutTest, CardWiderThanTheView) {
  TCardViewFixture f({"Name"});
  f.View->OptionsView().SetCardWidth(500);
  f.FillRecords(5);
  f.Layout({0, 0, 300, 200});
  const int h = f.Cards().StandardCardHeight();
  EXPECT_EQ(f.Card(0)->Bounds(), TRect(7, 7, 507, 7 + h)) << "placed, cut at the right";
  EXPECT_EQ(f.Cards().Columns().Count(), 1);
  // No column fits a 300 pixel view with cards of 500, so the visible cards are those of the first
  // column, cut as they are.
  EXPECT_EQ(f.Cards().VisibleCount(), f.Cards().Columns().At(0).Count()) << "the first column counts as visible";
  EXPECT_GT(f.Cards().VisibleCount(), 0);

  f.View->SetLayoutDirection(ldVertical);
  f.Relayout();
  const int separator = f.View->OptionsView().SeparatorWidth();
  // The second card is back at the left margin, one card height, two gaps of 7 and a separator
  // further down.
  EXPECT_EQ(f.Card(1)->Bounds(), TRect(7, 7 + h + separator + 14, 507, 7 + 2 * h + separator + 14))
      << "one card per visual row";
}

TEST(CardLayoutTest, VerticalLastVisualRowIsShownOnlyWhenItFits) {
  TCardViewFixture f({"Name", "City"});
  f.View->SetLayoutDirection(ldVertical);
  f.View->OptionsView().SetCardWidth(100);
  f.FillRecords(20);
  const int h = 2 * 2 + 2 * 17;  // only used to pick a height that cuts the second visual row
  // With h at 38 the view is 80 high. The second visual row starts at 7 + 38 + 2 + 14 = 61 and
  // would end at 99, so it is cut.
  f.Layout({0, 0, 240, 7 + h + 2 + 14 + h / 2});
  const int perRow = 2;  // 7 + 100 + 7 + 100 <= 233
  EXPECT_EQ(f.Cards().VisibleCount(), perRow);
  EXPECT_EQ(f.Cards().LaidOutCount(), perRow);
  // The card of the cut row exists as an object although it is not shown, which is why the hit
  // test below has to look at more than its bounds.
  ASSERT_GE(f.Cards().Count(), perRow + 1);
  TmzGridCardViewInfo* cut = f.Card(perRow);
  EXPECT_FALSE(cut->IsShown());
  // The point is kept inside the client area, so a result of 0 comes from the card not being shown
  // and not from missing the view.
  const TPoint inside{cut->Bounds().Left + 5,
                      std::min(cut->Bounds().Top + 3, f.ViewInfo().ClientBounds().Bottom - 1)};
  EXPECT_EQ(f.ViewInfo().GetHitTest(inside)->HitTestCode(), 0) << "a card that is not shown answers no hit test";
}

TEST(CardLayoutTest, CaptionWidthLargerThanTheContent) {
  TCardViewFixture f({"Name"});
  f.View->OptionsView().SetCaptionWidth(500);
  f.FillRecords(1);
  f.Layout({0, 0, 400, 300});
  TmzGridCardRowViewInfo* row = f.Card(0)->Rows(0);
  // A caption width of 500 is cut to the card's content width, which leaves the value cell with 0
  // and not a negative width.
  EXPECT_EQ(row->CaptionCell()->Bounds().Width(), f.Cards().CardContentWidth());
  EXPECT_EQ(row->ValueCell()->Bounds().Width(), 0);
}

TEST(CardLayoutTest, EmptyValueWithoutCaptionShowsThePlaceholder) {
  TCardViewFixture f({"Name", "City"});
  f.Fill({{"Ann", ""}});
  // Without a caption an empty value would leave nothing to tell the row by, so the value cell
  // shows the caption in brackets.
  f.Rows[1]->Options().SetShowCaption(false);
  f.Layout({0, 0, 400, 300});
  EXPECT_EQ(f.Card(0)->ValueCell(f.Rows[1])->Text(), "<City>") << "caption without separator";
  EXPECT_EQ(f.Card(0)->ValueCell(f.Rows[0])->Text(), "Ann");
  EXPECT_EQ(f.Card(0)->Rows(1)->CaptionCell()->Bounds().Width(), 0);
  EXPECT_EQ(f.Card(0)->Rows(0)->CaptionCell()->Text(), "Name:");
}

TEST(CardLayoutTest, EmptyRowsOffGivesCardsOfTheirOwnHeight) {
  TCardViewFixture f({"Name", "City", "Zip"});
  f.Fill({{"Ann", "Oslo", "0150"}, {"Bob", "", ""}, {"Cid", "Rome", "00100"}});
  f.View->OptionsView().SetEmptyRows(false);
  f.Layout({0, 0, 400, 300});
  const int rowHeight = f.Cards().RowHeights()[0];
  // The 4 is the top and bottom border of 2 each. With rows of 17 this card is 55 high and the
  // next one 21.
  EXPECT_EQ(f.Card(0)->Bounds().Height(), 4 + 3 * rowHeight);
  EXPECT_EQ(f.Card(1)->Bounds().Height(), 4 + rowHeight) << "only the non-null row";
  EXPECT_EQ(f.Card(1)->ShownRowCount(), 1);
  // The third card follows the real height of the second, so the space of the two missing rows is
  // not left open.
  EXPECT_EQ(f.Card(2)->Bounds().Top, f.Card(1)->Bounds().Bottom + 7);
  EXPECT_TRUE(f.Card(1)->RowAreaBounds(f.Rows[1]).IsEmpty()) << "a row the card does not show has no area";
}

TEST(CardLayoutTest, NullingAValueWithEmptyRowsOffLaysTheViewOutAgain) {
  TCardViewFixture f({"Name", "City"});
  f.Fill({{"Ann", "Oslo"}});
  f.View->OptionsView().SetEmptyRows(false);
  f.Layout({0, 0, 400, 300});
  const int rowHeight = f.Cards().RowHeights()[0];
  // The height is read once before the change, so a cached value exists that the change has to
  // drop.
  ASSERT_EQ(f.Card(0)->Bounds().Height(), 4 + 2 * rowHeight);
  f.Controller().SetValue(0, 1, TVariant::Null());
  f.Relayout();
  EXPECT_EQ(f.Card(0)->ShownRowCount(), 1);
  EXPECT_EQ(f.Card(0)->Bounds().Height(), 4 + rowHeight) << "the cached card height was dropped";
}

TEST(CardLayoutTest, AutoHeightWrapsLongValues) {
  TCardViewFixture f({"Name", "Note"});
  f.Fill({{"Ann", "short"}, {"Bob", "a note long enough to wrap over several lines in a narrow card"}});
  f.View->OptionsView().SetCardWidth(120);
  f.View->OptionsView().SetCellAutoHeight(true);
  f.Layout({0, 0, 400, 300});
  EXPECT_EQ(f.Card(0)->Bounds().Height(), f.Cards().StandardCardHeight())
      << "single-line values keep the standard";
  // The note must add at least two more lines of text to the card.
  EXPECT_GE(f.Card(1)->Bounds().Height(), f.Card(0)->Bounds().Height() + 2 * f.TextHeight("Qq"));
}

// CellTextMaxLineCount limits a wrapped value both in the height it is measured with and in the
// lines it lays out, also where the cell is taller than those lines.
TEST(CardLayoutTest, CellTextMaxLineCountLimitsWrappedValues) {
  TCardViewFixture f({"Name", "Note"});
  f.Fill({{"Ann", "short"}, {"Bob", "a note long enough to wrap over several lines in a narrow card"}});
  f.View->OptionsView().SetCardWidth(120);
  f.View->OptionsView().SetCellAutoHeight(true);
  f.Layout({0, 0, 400, 300});
  const int singleLine = f.Card(0)->Rows(1)->Bounds().Height();
  const int unlimited = f.Card(1)->Rows(1)->Bounds().Height();
  // Three lines or more are needed so that the limit of two falls strictly between a single line
  // and the full text.
  ASSERT_GT(unlimited, singleLine + f.TextHeight("Qq")) << "the note wraps over three lines or more";

  f.View->OptionsView().SetCellTextMaxLineCount(1);
  f.Relayout();
  EXPECT_EQ(f.Card(1)->Rows(1)->Bounds().Height(), singleLine);
  f.View->OptionsView().SetCellTextMaxLineCount(2);
  f.Relayout();
  const int twoLines = f.Card(1)->Rows(1)->Bounds().Height();
  EXPECT_GT(twoLines, singleLine);
  EXPECT_LT(twoLines, unlimited);
  EXPECT_EQ(f.Card(0)->Rows(1)->Bounds().Height(), singleLine) << "a short value keeps its one line";

  // A cell made taller than two lines still lays out only two.
  f.View->OnGetCellHeight = [](TObject*, TmzCustomGridRecord*, TmzCustomGridTableItem*,
                               TmzGridTableDataCellViewInfo*, int& AHeight) { AHeight += 60; };
  f.View->OptionsView().SetCellTextMaxLineCount(0);  // drops the cached heights
  f.View->OptionsView().SetCellTextMaxLineCount(2);
  f.Relayout();
  const TmzCustomEditViewInfo* note = f.Card(1)->ValueCell(f.Rows[1])->EditViewInfo();
  ASSERT_NE(note, nullptr);
  EXPECT_GT(f.Card(1)->Rows(1)->Bounds().Height(), twoLines + 50);
  // The extra 60 pixels make the cell taller but must not let a third line in.
  EXPECT_LE(note->TextRect.Height(), twoLines);
  // The lower bound shows that a second line is really there. With rows of 17 and 30 pixels and
  // text of 13, the rectangle must be at least 30 - 17 + 13 - 4 = 22 high, more than one line.
  EXPECT_GE(note->TextRect.Height(), twoLines - singleLine + f.TextHeight("Qq") - 4);
}

TEST(CardLayoutTest, CollapsedCardsAndTheExpandButton) {
  TCardViewFixture f({"Title", "City"});
  // The button sits in a row of caption kind, so without this the card would have none.
  f.Rows[0]->SetKind(rkCaption);
  f.FillRecords(2);
  f.View->OptionsCustomize().SetCardExpanding(true);
  f.Layout({0, 0, 400, 300});
  TmzGridCardViewInfo* card = f.Card(0);
  const TRect title = card->Rows(0)->Bounds();
  const TRect button = card->ExpandButton()->Bounds();
  EXPECT_TRUE(card->ExpandButton()->Visible());
  EXPECT_EQ(button.Width(), 15);
  // For a row ending at 200 the button area is 175 to 200 and the 15 pixel button starts at 180,
  // with 5 pixels free on each side.
  EXPECT_EQ(button.Left, (title.Right - 25 + title.Right - 15) / 2) << "centred in the last 25 pixels (right)";
  EXPECT_EQ(card->Rows(0)->ValueCell()->TextAreaBounds().Right, title.Right - 2 - 25);
  EXPECT_EQ(card->Rows(0)->ValueCell()->EditorAreaBounds().Right, title.Right - 25)
      << "the editor keeps clear too";

  card->ExpandButton()->Click();
  // The click changes the record's state, and the card's rows and height follow only with the next
  // layout.
  f.Relayout();
  EXPECT_FALSE(f.Record(0)->Expanded());
  EXPECT_EQ(f.Card(0)->ShownRowCount(), 1) << "only the caption row";
  // Collapsing belongs to one record, so the second card keeps both its rows.
  EXPECT_EQ(f.Card(1)->ShownRowCount(), 2);
  EXPECT_LT(f.Card(0)->Bounds().Height(), f.Card(1)->Bounds().Height());

  f.View->OptionsView().SetCardExpandButtonAlignment(cebaLeft);
  f.Relayout();
  const int left = f.Card(1)->Rows(0)->CaptionCell()->TextAreaBounds().Left;
  // On the left side the button area pushes the caption text by 25 pixels on top of its usual
  // margin of 2.
  EXPECT_EQ(left, f.Card(1)->Rows(0)->Bounds().Left + 2 + 25) << "caption text starts right of the button area";
}

TEST(CardLayoutTest, NoExpandButtonWithoutACaptionRow) {
  TCardViewFixture f({"Name", "City"});
  f.FillRecords(1);
  f.View->OptionsCustomize().SetCardExpanding(true);
  f.Layout({0, 0, 400, 300});
  // Allowing expansion is not enough: this view has only ordinary rows, so there is no place for
  // the button.
  EXPECT_FALSE(f.Card(0)->ExpandButton()->Visible());
}

TEST(CardLayoutTest, FilterButtonInTheCaption) {
  TCardViewFixture f({"Name"});
  f.FillRecords(1);
  f.Layout({0, 0, 400, 300});
  TmzGridCardRowCaptionViewInfo* caption = f.Card(0)->Rows(0)->CaptionCell();
  ASSERT_TRUE(caption->HasFilterButton());
  const TRect text = caption->TextAreaBounds();
  // With a caption ending at 100 the text stops at 81 and the button runs from 83 to 98, which
  // leaves 2 pixels on both sides of it.
  EXPECT_EQ(caption->FilterButton()->Bounds(), TRect(text.Right + 2, text.Top, text.Right + 17, text.Bottom));
  EXPECT_EQ(text.Right, caption->Bounds().Right - 2 - 17);
  const TPoint onButton{text.Right + 5, text.Top + 2};
  EXPECT_EQ(f.ViewInfo().GetHitTest(onButton)->HitTestCode(), 151);
}

// --- Row scrolling -------------------------------------------------------------------------------

namespace {

// Eight rows in a view 110 pixels high do not fit into a card, so each card has to scroll its
// rows.
class CardRowScrollingTest : public testing::Test {
protected:
  CardRowScrollingTest() : F({"A", "B", "C", "D", "E", "F", "G", "H"}) {
    F.View->OptionsCustomize().SetRowFiltering(false);
    F.FillRecords(3);
    F.Layout({0, 0, 500, 110});
  }
  TmzGridCardViewInfo* Card() { return F.Card(0); }
  TCardViewFixture F;
};

}  // namespace

TEST_F(CardRowScrollingTest, TooShortCardShowsScrollButtons) {
  const int buttonHeight = 12;  // 3/4 of a 16-pixel scroll bar
  TmzGridCardViewInfo* card = Card();
  EXPECT_EQ(card->ScrollButtonHeight(), buttonHeight);
  EXPECT_EQ(card->Bounds().Height(), F.Cards().AvailableHeight()) << "never taller than the cards area";
  const TRect inner{card->Bounds().Left + 2, card->Bounds().Top + 2, card->Bounds().Right - 2,
                    card->Bounds().Bottom - 2};
  EXPECT_FALSE(card->UpButton()->Visible());
  EXPECT_EQ(card->DownButton()->Bounds(),
            TRect(inner.Left, inner.Bottom - buttonHeight, inner.Right, inner.Bottom));
  // While only the lower button shows, the rows lose its height at the bottom and still start
  // right at the border.
  EXPECT_EQ(card->RowsAreaBounds(), TRect(inner.Left, inner.Top, inner.Right, inner.Bottom - buttonHeight));
  EXPECT_TRUE(card->CanScrollRowsDown());

  card->DownButton()->ScrollOnce();
  card = Card();
  EXPECT_EQ(card->TopRowIndex(), 1);
  // Once scrolled by a row the card also needs the upper button, which takes its 12 pixels from
  // the rows as well.
  EXPECT_EQ(card->UpButton()->Bounds(), TRect(inner.Left, inner.Top, inner.Right, inner.Top + buttonHeight));
  EXPECT_EQ(card->ShownRows(1)->Bounds().Top, inner.Top + buttonHeight)
      << "the first shown row starts below the button";
  // The row scrolled off keeps its place in the list of shown rows, so the index still counts from
  // the first row and not from the top one.
  EXPECT_FALSE(card->ShownRows(0)->IsPartVisible());

  while (card->CanScrollRowsDown()) card->SetTopRowIndex(card->TopRowIndex() + 1);
  // Nothing is left to scroll to, so the lower button goes and its space returns to the rows.
  EXPECT_FALSE(card->DownButton()->Visible());
  TmzGridCardRowViewInfo* last = card->ShownRows(card->ShownRowCount() - 1);
  EXPECT_TRUE(last->IsFullyVisible()) << "scrolling stops with the last row fully visible";
  const TRect empty = card->EmptyAreaBounds();
  // Whether a strip stays free under the last row depends on the font's row height, so both
  // outcomes are accepted, each with its own expected area.
  if (last->Bounds().Bottom < card->RowsAreaBounds().Bottom) {
    EXPECT_EQ(empty, TRect(inner.Left, last->Bounds().Bottom, inner.Right, inner.Bottom));
  } else {
    EXPECT_TRUE(empty.IsEmpty());
  }
  // The rows above the top and the fully visible ones together make up all eight: with 3 scrolled
  // off, 5 must be in view.
  EXPECT_EQ(card->TopRowIndex() + card->FullyVisibleRowCount(), card->ShownRowCount());
}

TEST_F(CardRowScrollingTest, ScrolledRowsComeBackAfterAResize) {
  Card()->SetTopRowIndex(3);
  // A size change drops the scroll position of the rows. Keeping 3 could leave an enlarged card
  // with hidden rows and free space at once.
  F.View->SizeChanged();
  F.Layout({0, 0, 520, 110});
  EXPECT_EQ(Card()->TopRowIndex(), 0);
  EXPECT_EQ(F.Card(1)->TopRowIndex(), 0);
}

TEST_F(CardRowScrollingTest, MakeRowVisibleScrollsOneRowAtATime) {
  TmzGridCardViewInfo* card = Card();
  // The result is the row's index among those the card shows, and here nothing has to move.
  EXPECT_EQ(card->MakeRowVisible(F.Rows[0]), 0);
  EXPECT_EQ(card->TopRowIndex(), 0) << "already visible";
  EXPECT_EQ(card->MakeRowVisible(F.Rows[7]), 7);
  EXPECT_TRUE(card->ShownRows(7)->IsFullyVisible());
  EXPECT_FALSE(card->CanScrollRowsDown());
  const int top = card->TopRowIndex();
  EXPECT_GT(top, 0);
  // One step back hides the last row again, which proves that the scrolling stopped at the first
  // position where it fits.
  card->SetTopRowIndex(top - 1);
  EXPECT_FALSE(card->ShownRows(7)->IsFullyVisible()) << "it scrolled no further than needed";
  // A row above the visible part is brought in from the other side and becomes the top row.
  EXPECT_EQ(card->MakeRowVisible(F.Rows[1]), 1);
  EXPECT_EQ(card->TopRowIndex(), 1);
  F.Rows[2]->SetVisible(false);
  F.Relayout();
  EXPECT_EQ(F.Card(0)->MakeRowVisible(F.Rows[2]), -1) << "a row the card does not show";
}

TEST_F(CardRowScrollingTest, HitTestsInsideACardInOrder) {
  TmzGridCardViewInfo* card = Card();
  // Scrolled by one of eight rows, the card shows both buttons at once, so a single layout serves
  // all the points below.
  card->SetTopRowIndex(1);
  card = Card();
  const auto codeAt = [&](TPoint P) { return F.ViewInfo().GetHitTest(P)->HitTestCode(); };
  const TRect up = card->UpButton()->Bounds(), down = card->DownButton()->Bounds();
  // With one row scrolled off, index 1 is the first row below the upper button.
  TmzGridCardRowViewInfo* row = card->ShownRows(1);
  EXPECT_EQ(codeAt({up.Left + 3, up.Top + 3}), 153);
  EXPECT_EQ(codeAt({down.Left + 3, down.Top + 3}), 154);
  auto* caption = dynamic_cast<TmzGridCardRowCaptionHitTest*>(
      F.ViewInfo().GetHitTest({row->CaptionCell()->Bounds().Left + 3, row->Bounds().Top + 3}));
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->HitTestCode(), 152);
  EXPECT_EQ(caption->RowContainerKind(), TmzGridCardRowCaptionHitTest::rckCard);
  EXPECT_EQ(caption->Item(), row->Row());
  TmzCustomGridHitTest* value =
      F.ViewInfo().GetHitTest({row->ValueCell()->Bounds().Left + 3, row->Bounds().Top + 3});
  EXPECT_EQ(value->HitTestCode(), 107);
  EXPECT_EQ(value->ViewInfo(), row->ValueCell());
  // The leftmost pixel lies in the card's 2 pixel border, outside the rows, so the card itself
  // answers.
  EXPECT_EQ(codeAt({card->Bounds().Left, card->Bounds().Top + 20}), 106) << "the card's frame";

  TmzGridCardViewSeparatorsViewInfo& separators = F.ViewInfo().Separators();
  const TRect zone = separators.GetSizingZone(0);
  // The zone starts 3 pixels before the line, so this point hits the separator without lying on
  // it.
  auto* sizing =
      dynamic_cast<TmzGridCardViewSeparatorHitTest*>(F.ViewInfo().GetHitTest({zone.Left, zone.Top + 5}));
  ASSERT_NE(sizing, nullptr);
  EXPECT_EQ(sizing->Index(), 0);
  EXPECT_EQ(sizing->Separators(), &separators);
  F.View->OptionsCustomize().SetCardSizing(false);
  // The very same point is asked again without a new layout, so the option must be looked at
  // during the hit test.
  EXPECT_NE(codeAt({zone.Left, zone.Top + 5}), 155) << "no sizing zones while card sizing is off";
}

TEST_F(CardRowScrollingTest, PressedButtonScrollsAndRepeats) {
  TmzCustomGridCardScrollButtonViewInfo* down = Card()->DownButton();
  // Entering the pressed state does the first scroll at once and starts the repeating. Leaving it
  // only stops the repeating, so the top row stays at 1.
  down->SetState(gcsPressed);
  EXPECT_EQ(Card()->TopRowIndex(), 1) << "pressing scrolls once";
  EXPECT_TRUE(down->IsRepeating());
  down->SetState(gcsNormal);
  EXPECT_FALSE(down->IsRepeating());
  EXPECT_EQ(Card()->TopRowIndex(), 1);
}

TEST(CardLayoutCostTest, OnlyTheCardsOfThePassAreMade) {
  TCardViewFixture f({"Name", "City"});
  // The count is set directly, inside one locked update, so a million records exist without a
  // value being filled in.
  DataUpdateLocked(f.Controller(), [&] { f.Controller().SetRecordCount(1000000); });
  f.Layout({0, 0, 600, 400});
  EXPECT_GT(f.Cards().LaidOutCount(), 0);
  EXPECT_LT(f.Cards().Count(), 100);
  // The view's record objects must be made on demand too, as one for each of the million records
  // would undo the saving in cards.
  EXPECT_LT(f.View->ViewData().AllocatedRecordCount(), 100);
  EXPECT_GT(f.ViewInfo().ScreenRecordCount(), 0);
}

TEST(CardLayoutTest, CountingBackwardPlacesNothing) {
  for (TmzGridCardViewLayoutDirection direction : {ldHorizontal, ldVertical}) {
    TCardViewFixture f({"Name", "City"});
    f.View->SetLayoutDirection(direction);
    f.FillRecords(60);
    f.Layout({0, 0, 500, 300});
    // These figures and the first card's bounds are kept to show that counting backward leaves the
    // finished layout as it was.
    const int visible = f.Cards().VisibleCount(), made = f.Cards().Count();
    const TRect first = f.Card(0)->Bounds();
    // Counting starts at the last of the 60 records and goes up, with room for a full page.
    EXPECT_EQ(f.Cards().CountVisibleBackward(59), visible) << "uniform cards: as many fit above as below";
    // Upwards from index 2 there are the records 2, 1 and 0. An index of -1 has none and gives 0.
    EXPECT_EQ(f.Cards().CountVisibleBackward(2), 3) << "only three records lie above";
    EXPECT_EQ(f.Cards().CountVisibleBackward(-1), 0);
    EXPECT_EQ(f.Cards().VisibleCount(), visible) << "the pass's own counts stay";
    EXPECT_EQ(f.Cards().Count(), made);
    EXPECT_EQ(f.Card(0)->Bounds(), first);
  }
}

TEST(CardLayoutTest, EditingAreaIsTheFocusedCardsRowsArea) {
  TCardViewFixture f({"A", "B", "C", "D", "E", "F", "G", "H"});
  f.FillRecords(3);
  f.Layout({0, 0, 500, 110});
  f.View->Controller().FocusRecord(f.Record(0));
  f.Relayout();
  // Eight rows do not fit this height, so the rows area is smaller than the card, and an editor
  // must stay clear of the scroll button.
  EXPECT_EQ(f.ViewInfo().EditingAreaBounds(), f.Card(0)->RowsAreaBounds());
}
