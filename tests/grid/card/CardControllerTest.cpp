// The card view's controller: arrow keys in both layouts, scrolling the records and a card's rows,
// sizing the cards by a separator and moving or hiding rows by dragging them.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "editors/mzTextEdit.h"
#include "grid/card/mzGridCardRowMovingObject.h"
#include "grid/card/mzGridCardSizingObject.h"
#include "grid/card/mzGridCardViewController.h"
#include "grid/card/mzGridCardViewCustomizationForm.h"
#include "grid/card/mzGridCardViewInfo.h"
#include "grid/card/mzGridCardViewViewInfo.h"
#include "grid/framework/mzGridSite.h"
#include "grid/table/mzGridEditingController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Form.h"
#include "platform/ui/InputSimulation.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Timer.h"
#include "tests/core/PaintTestUtil.h"
#include "tests/grid/card/CardViewFixture.h"

namespace {

// Drives a card view on a shown form through keys, scroll codes, the wheel and mouse drags, and
// checks where the focus, the top record, the card width and the row order end up. Keys mostly go
// straight to the view controller; the editor and drag-cancelling tests send strokes through a
// form instead, because the way the key travels is part of what they check. A test fills records
// and sets options first, then places the top record and the focus, then acts. Card infos belong
// to the current layout, so they are looked up again after steps that may rebuild it.
struct TKeyCase {
  const char* Name;
  int From;  // -1: no focused record
  std::uint16_t Key;
  int To;
  int Top;  // TopRecordIndex afterwards
};

// A card view on a shown form, so the site is laid out by the grid and takes real input.
class CardControllerTest : public testing::Test {
protected:
  void SetUp() override {
    Form = TComponent::Create<TForm>(nullptr);
    Form->SetBounds(0, 0, 640, 440);
    F.Grid->SetParent(Form);
    F.Grid->SetBounds(0, 0, 600, 400);
    Form->Show();
    // The pointer is parked on the form but outside the grid's 600 by 400 area, so a test starts
    // with no pointer over a card.
    SimulateMouseMove(Form, {630, 430});
  }
  // The form was created without an owner, so it has to be freed here. TearDown runs before the
  // members are destroyed, so the form goes before the fixture F does.
  void TearDown() override { delete Form; }

  // Without CellSelect the arrows move between records.
  void Make(int ARecords, TmzGridCardViewLayoutDirection ADirection = ldHorizontal) {
    // Make turns CellSelect off on every call, so a test that moves between cells has to switch it
    // on again after Make, also inside a loop.
    F.View->OptionsSelection().SetCellSelect(false);
    F.View->SetLayoutDirection(ADirection);
    F.FillRecords(ARecords);
  }
  TmzGridCardViewController& Controller() const {
    // The cast is unchecked: it holds because the fixture's view is a card view. Both names exist
    // side by side: this is the view's controller, F.Controller() the data controller with the
    // record count.
    return static_cast<TmzGridCardViewController&>(F.View->Controller());
  }
  TmzGridSite* Site() const { return F.View->Site(); }
  // KeyDown takes the key by reference and sets it to 0 once it has handled it. Returning the
  // local copy lets a test tell a consumed key (0) from one passed on.
  std::uint16_t Key(std::uint16_t AKey, TShiftState AShift = {}) {
    Controller().KeyDown(AKey, AShift);
    return AKey;
  }
  int Focused() const { return F.Controller().FocusedRowIndex(); }
  // Each case starts from the top record 0.
  template <size_t N>
  void RunKeys(const TKeyCase (&ACases)[N]) {
    // The top record is reset before the focus is placed, so the result depends on the case's own
    // From and Key and not on where the case before it left the view.
    for (const TKeyCase& c : ACases) {
      Controller().SetTopRecordIndex(0);
      Focus(c.From);
      EXPECT_EQ(Key(c.Key), 0) << c.Name;
      EXPECT_EQ(Focused(), c.To) << c.Name;
      EXPECT_EQ(Controller().TopRecordIndex(), c.Top) << c.Name;
    }
  }
  // Goes through the data controller by row index, where -1 means no focused record; the key cases
  // "without focus" rely on that.
  void Focus(int AIndex) { F.Controller().ChangeFocusedRowIndex(AIndex); }
  // Finds the card by record, not by its place on screen as F.Card does. The result can be null,
  // and a card that is found may still not be shown.
  TmzGridCardViewInfo* CardOf(int ARecordIndex) const { return F.Cards().CardViewInfoOf(F.Record(ARecordIndex)); }
  TmzGridCardViewColumns& Columns() const { return F.Cards().Columns(); }

  TCardViewFixture F{{"A", "B", "C"}};
  TForm* Form = nullptr;
};

// A press anywhere in a card focuses it: a row's caption or value, or the card's own frame.
TEST_F(CardControllerTest, APressInACardFocusesIt) {
  // Where is a function because the point depends on the card's bounds, which are known only once
  // the records are laid out.
  struct TCase {
    const char* Name;
    std::function<TPoint(TmzGridCardViewInfo&)> Where;
  } cases[] = {
      {"row caption",
       [](TmzGridCardViewInfo& ACard) {
         const TRect r = ACard.Rows(1)->CaptionCell()->Bounds();
         return TPoint{r.Left + 3, (r.Top + r.Bottom) / 2};
       }},
      {"value cell",
       [](TmzGridCardViewInfo& ACard) {
         const TRect r = ACard.Rows(2)->ValueCell()->Bounds();
         return TPoint{r.Right - 3, (r.Top + r.Bottom) / 2};
       }},
      {"left frame",
       [](TmzGridCardViewInfo& ACard) {
         return TPoint{ACard.Bounds().Left, ACard.Bounds().Top + 20};
       }},
      {"bottom frame",
       [](TmzGridCardViewInfo& ACard) {
         // Bottom is exclusive, so Bottom - 1 is the last pixel line that still belongs to the
         // card.
         return TPoint{ACard.Bounds().Left + 30, ACard.Bounds().Bottom - 1};
       }},
  };
  F.FillRecords(10);
  for (const TCase& c : cases) {
    // The focus starts on record 0 each time, so finding it on record 1 afterwards proves that
    // this press moved it.
    Focus(0);
    TmzGridCardViewInfo* card = CardOf(1);
    ASSERT_NE(card, nullptr);
    const TPoint p = c.Where(*card);
    // The case's name takes part in the check: a name with "frame" in it must hit the card itself,
    // the others a cell inside it. Renaming a case can therefore break the test.
    ASSERT_EQ(F.ViewInfo().GetHitTest(p)->ViewInfo() == card,
              std::string(c.Name).find("frame") != std::string::npos)
        << c.Name << ": the point lies where the case says";
    SimulateClick(Site(), p);
    EXPECT_EQ(Focused(), 1) << c.Name;
  }
}

::testing::AssertionResult FocusShown(TCardViewFixture& AF);

// Two whole columns of six cards (no partly shown third column), forty records.
TEST_F(CardControllerTest, HorizontalKeys) {
  F.View->OptionsView().SetCardWidth(280);
  Make(40);
  ASSERT_EQ(Columns().Count(), 2);
  ASSERT_EQ(Controller().ScrollStep(), 6);
  // With six cards to a column, record r stands in column r / 6 at height r % 6, so Right from 2
  // gives 2 + 6 = 8. Right from 8 moves the top by one step to 6 and card 8 slides into column 0.
  // The last possible top is 40 - 12 = 28, which is where End stops.
  const TKeyCase cases[] = {
      {"down: next record", 0, VK_DOWN, 1, 0},
      {"up: previous record", 1, VK_UP, 0, 0},
      {"right: same height in the next column", 2, VK_RIGHT, 8, 0},
      {"left: same height in the previous column", 9, VK_LEFT, 3, 0},
      {"right in the last column scrolls and keeps the focus", 8, VK_RIGHT, 8, 6},
      {"left in column 0 at the top does nothing", 2, VK_LEFT, 2, 0},
      {"left without focus: first record", -1, VK_LEFT, 0, 0},
      {"right without focus: last record", -1, VK_RIGHT, 39, 28},
      {"end: last record", 5, VK_END, 39, 28},
      {"home: first record", 30, VK_HOME, 0, 0},
  };
  RunKeys(cases);
}

// Near the end of the scroll range the scroll by Right is clamped and may move the cards by less
// than a column: the focus stays on its card or goes forward, never back.
TEST_F(CardControllerTest, RightNeverMovesTheFocusBack) {
  F.View->OptionsView().SetCardWidth(280);
  Make(40);
  ASSERT_EQ(Controller().MaxTopRecordIndex(), 28);
  // A full step of 6 fits from tops 20 and 22 (22 + 6 = 28). From 24 the cards can move by 4 only,
  // from 26 by 2 and from 28 not at all. For each top, all twelve fully shown cards are tried as
  // the starting focus.
  for (int top : {20, 22, 24, 26, 28})
    for (int from = top; from < top + 12; ++from) {
      Controller().SetTopRecordIndex(top);
      Focus(from);
      Key(VK_RIGHT);
      EXPECT_GE(Focused(), from) << "top " << top << ", from " << from;
      EXPECT_TRUE(FocusShown(F)) << "top " << top << ", from " << from;
    }
}

// With top 6, record 8 stands in column 0 at height 2. There is no column to its left, so Left
// scrolls back one step to top 0 and keeps the focus on 8, now in column (8 - 0) / 6 = 1.
TEST_F(CardControllerTest, HorizontalLeftInColumnZeroScrollsBack) {
  F.View->OptionsView().SetCardWidth(280);
  Make(40);
  Controller().SetTopRecordIndex(6);
  Focus(8);
  ASSERT_EQ(CardOf(8)->ColumnIndex(), 0);
  Key(VK_LEFT);
  EXPECT_EQ(Controller().TopRecordIndex(), 0);
  EXPECT_EQ(Focused(), 8);
  EXPECT_EQ(CardOf(8)->ColumnIndex(), 1) << "the card now stands one column further right";
}

// Two cards per visual row, five visual rows shown, forty records.
TEST_F(CardControllerTest, VerticalKeys) {
  Make(40, ldVertical);
  ASSERT_EQ(Controller().ScrollStep(), 2);
  ASSERT_EQ(F.Cards().VisibleCount(), 10);
  // Two cards to a visual row make Up and Down move by 2 and Left and Right by 1. Down from 8
  // reaches 10, just below the ten shown cards, so the top moves to 2. The last page starts at 40
  // - 10 = 30.
  const TKeyCase cases[] = {
      {"down: one visual row down", 0, VK_DOWN, 2, 0},
      {"up: one visual row up", 3, VK_UP, 1, 0},
      {"right: next record", 0, VK_RIGHT, 1, 0},
      {"left: previous record", 1, VK_LEFT, 0, 0},
      {"down below the shown cards scrolls one visual row", 8, VK_DOWN, 10, 2},
      {"up at the top row does nothing", 1, VK_UP, 1, 0},
      {"up without focus: first record", -1, VK_UP, 0, 0},
      {"down without focus: last record", -1, VK_DOWN, 39, 30},
  };
  RunKeys(cases);
  // The last visual row has no row below it.
  Focus(38);
  // Records 38 and 39 make up the last visual row. Down would lead to 40, which does not exist,
  // and must not settle for 39 instead.
  Key(VK_DOWN);
  EXPECT_EQ(Focused(), 38);
}

// Whether the focused card is among the fully visible cards and, when a row has the focus, that
// row is shown whole in it.
::testing::AssertionResult FocusShown(TCardViewFixture& AF) {
  TmzCustomGridRecord* record = AF.View->Controller().FocusedRecord();
  // Without a focused record the card stays null and the check fails, so a test that lost the
  // focus cannot pass by accident. Without a focused row the card alone decides.
  TmzGridCardViewInfo* card = record ? AF.Cards().CardViewInfoOf(record) : nullptr;
  if (!card || !card->IsFullyVisible()) return ::testing::AssertionFailure() << "the focused card is not visible";
  TmzCustomGridTableItem* item = AF.View->Controller().FocusedItem();
  TmzGridCardRowViewInfo* row = item ? card->FindRow(item) : nullptr;
  if (item && (!row || !row->IsFullyVisible()))
    return ::testing::AssertionFailure()
           << "the focused row is not shown whole (top row " << card->TopRowIndex() << ")";
  return ::testing::AssertionSuccess();
}

// Moving the focus by keys, cell by cell or record by record, scrolls the records so that the
// focused card is visible.
TEST_F(CardControllerTest, FocusMovesScrollTheFocusedCardIntoView) {
  // At width 280 two whole columns show records 0 to 11. At width 200 a third, cut column holds 12
  // to 17, so moving to 12 enters a card that is only partly visible and moving to 18 leaves the
  // cut column. Rows wrap between cards: Down from row 2 goes to row 0 of the next card, Up from
  // row 0 to row 2 of the one before.
  struct TCase {
    const char* Name;
    TmzGridCardViewLayoutDirection Direction;
    bool CellSelect;
    int CardWidth;
    int Top, From, FromRow;  // FromRow -1: no focused row
    std::uint16_t Key;
    int To, ToRow;
  } cases[] = {
      {"horizontal: down past the last visible card", ldHorizontal, true, 280, 0, 11, 2, VK_DOWN, 12, 0},
      {"horizontal: up before the top card", ldHorizontal, true, 280, 6, 6, 0, VK_UP, 5, 2},
      {"horizontal: down into the cut column", ldHorizontal, true, 200, 0, 11, 2, VK_DOWN, 12, 0},
      {"horizontal: down past the cut column", ldHorizontal, true, 200, 0, 17, 2, VK_DOWN, 18, 0},
      {"horizontal, by record: down past the cut column", ldHorizontal, false, 200, 0, 17, -1, VK_DOWN, 18, -1},
      {"vertical: down past the last visible card", ldVertical, true, 200, 0, 9, 2, VK_DOWN, 10, 0},
      {"vertical: up before the top card", ldVertical, true, 200, 2, 2, 0, VK_UP, 1, 2},
  };
  for (const TCase& c : cases) {
    Make(40, c.Direction);
    // CellSelect has to be set after Make, which has just turned it off; with it off the cases for
    // cells would move by whole records.
    F.View->OptionsSelection().SetCellSelect(c.CellSelect);
    F.View->OptionsView().SetCardWidth(c.CardWidth);
    Controller().SetTopRecordIndex(c.Top);
    Focus(c.From);
    Controller().SetFocusedItem(c.FromRow >= 0 ? F.Rows[size_t(c.FromRow)] : nullptr);
    Key(c.Key);
    EXPECT_EQ(Focused(), c.To) << c.Name;
    EXPECT_EQ(Controller().FocusedItem(), c.ToRow >= 0 ? F.Rows[size_t(c.ToRow)] : nullptr) << c.Name;
    EXPECT_TRUE(FocusShown(F)) << c.Name;
  }
}

// The placement makes the card of the column it stops at without placing it: that card is laid out
// nowhere, so it is not visible and moving onto it scrolls.
TEST_F(CardControllerTest, ACardMadeWhereThePlacementStoppedIsNotVisible) {
  // At width 200 the three columns end with record 17, so 18 would open a fourth column that has
  // no room. The lookup still returns a card for it, which is why code that needs a card on screen
  // must ask IsShown or IsFullyVisible and not just test for null.
  Make(40);
  Focus(17);
  TmzGridCardViewInfo* unplaced = CardOf(18);
  ASSERT_NE(unplaced, nullptr) << "the placement made the card of the column it stopped at";
  EXPECT_FALSE(unplaced->IsShown());
  EXPECT_FALSE(unplaced->IsFullyVisible());
  Key(VK_DOWN);
  EXPECT_EQ(Focused(), 18);
  EXPECT_GT(Controller().TopRecordIndex(), 0);
  EXPECT_TRUE(FocusShown(F));
}

// With CellSelect, Home and End go to the first and last row of the focused card unless Shift is
// held, in either layout; with Shift they go to the first and last record.
TEST_F(CardControllerTest, HomeAndEndStayInTheCardWithoutShift) {
  // ToRow -1 means here that the focused row is not compared, unlike the table above, where -1
  // stands for no focused row. Ctrl alone changes nothing; Shift is what turns the move into one
  // between records.
  struct TCase {
    std::uint16_t Key;
    TShiftState Shift;
    int To, ToRow;
  } cases[] = {
      {VK_HOME, {}, 5, 0},      {VK_END, {}, 5, 2},          {VK_HOME, {ssCtrl}, 5, 0},
      {VK_END, {ssCtrl}, 5, 2}, {VK_HOME, {ssShift}, 0, -1}, {VK_END, {ssShift}, 39, -1},
  };
  for (TmzGridCardViewLayoutDirection direction : {ldHorizontal, ldVertical})
    for (const TCase& c : cases) {
      Make(40, direction);
      F.View->OptionsSelection().SetCellSelect(true);
      Controller().SetTopRecordIndex(0);
      Focus(5);
      // The middle row is the start, so both Home (row 0) and End (row 2) have to move the focus
      // to pass.
      Controller().SetFocusedItem(F.Rows[1]);
      EXPECT_EQ(Key(c.Key, c.Shift), 0);
      const std::string name = std::to_string(direction) + ", key " + std::to_string(c.Key) +
                               (c.Shift.Contains(ssCtrl) ? " ctrl" : "") +
                               (c.Shift.Contains(ssShift) ? " shift" : "");
      EXPECT_EQ(Focused(), c.To) << name;
      if (c.ToRow >= 0) {
        EXPECT_EQ(Controller().FocusedItem(), F.Rows[size_t(c.ToRow)]) << name;
      }
      EXPECT_TRUE(FocusShown(F)) << name;
    }
}

// InvertSelect is on by default: Escape drops the focused row and leaves the focused card.
TEST_F(CardControllerTest, EscapeDropsTheFocusedRowOnlyWithInvertSelect) {
  Make(10);
  F.View->OptionsSelection().SetCellSelect(true);
  // The order of the two passes matters: the first relies on the default and the second switches
  // InvertSelect off without restoring it.
  for (bool invert : {true, false}) {
    if (!invert) F.View->OptionsSelection().SetInvertSelect(false);
    Focus(2);
    Controller().SetFocusedItem(F.Rows[1]);
    Key(VK_ESCAPE);
    EXPECT_EQ(Focused(), 2) << invert;
    EXPECT_EQ(Controller().FocusedItem(), invert ? nullptr : F.Rows[1]) << invert;
  }
}

// Scroll takes a code and a position that it also writes back. A line moves by one scroll step and
// a page by the visible record count, so from 0 the position runs step, step + page, and after a
// line back, page. The bar's range ends at 39, the index of the last of forty records.
TEST_F(CardControllerTest, ScrollBarsAndScrollCodes) {
  for (TmzGridCardViewLayoutDirection direction : {ldHorizontal, ldVertical}) {
    Make(40, direction);
    Controller().SetTopRecordIndex(0);
    const TScrollBarKind records = direction == ldHorizontal ? sbHorizontal : sbVertical;
    const TScrollBarKind other = direction == ldHorizontal ? sbVertical : sbHorizontal;
    // The bar data is read from the site, so InitScrollBars has to fill it for the new direction
    // first.
    Controller().InitScrollBars();
    const TmzScrollBarData& bar = Site()->ScrollBarData(records);
    EXPECT_EQ(bar.Max, 39) << direction;
    EXPECT_EQ(bar.PageSize, F.Cards().VisibleCount()) << direction;
    EXPECT_EQ(bar.SmallChange, Controller().ScrollStep()) << direction;
    EXPECT_FALSE(bar.AllowHide) << direction << ": not every record fits";
    EXPECT_FALSE(Site()->ScrollBarData(other).Visible) << direction;

    const int step = Controller().ScrollStep();
    const int page = Controller().VisibleRecordCount();
    int position = 0;
    Controller().Scroll(1, position);
    EXPECT_EQ(position, step) << direction << ": line forward";
    Controller().Scroll(3, position);
    EXPECT_EQ(position, step + page) << direction << ": page forward";
    Controller().Scroll(0, position);
    EXPECT_EQ(position, page) << direction << ": line back";
    // A position of 4 is passed in as if a thumb stood there. The release code ignores it and
    // hands back the real top, while the tracking code takes it over as it is, even though 4 is no
    // multiple of the horizontal step of 6.
    position = 4;
    Controller().Scroll(4, position);
    EXPECT_EQ(position, page) << direction << ": a released thumb moves nothing outside grid mode";
    position = 4;
    Controller().Scroll(5, position);
    EXPECT_EQ(position, 4) << direction << ": tracking";
  }
}

// The same wheel turn drives whichever bar carries the records, the horizontal one included. A
// negative delta moves towards higher records, and an equal turn the other way must lead back to
// exactly 0.
TEST_F(CardControllerTest, SiteShowsTheRecordsBarAndTheWheelScrollsAlongIt) {
  for (TmzGridCardViewLayoutDirection direction : {ldHorizontal, ldVertical}) {
    Make(40, direction);
    Controller().SetTopRecordIndex(0);
    const bool horizontal = direction == ldHorizontal;
    EXPECT_EQ(Site()->IsScrollBarVisible(sbHorizontal), horizontal) << direction;
    EXPECT_EQ(Site()->IsScrollBarVisible(sbVertical), !horizontal) << direction;
    SimulateMouseWheel(Site(), {100, 100}, -120);
    EXPECT_GT(Controller().TopRecordIndex(), 0) << direction;
    EXPECT_EQ(Controller().TopRecordIndex() % Controller().ScrollStep(), 0) << direction << ": whole steps";
    SimulateMouseWheel(Site(), {100, 100}, 120);
    EXPECT_EQ(Controller().TopRecordIndex(), 0) << direction;
  }
  // Make without a direction returns the view to horizontal after the vertical pass, so it is the
  // horizontal bar that has to disappear.
  Make(3);
  EXPECT_FALSE(Site()->IsScrollBarVisible(sbHorizontal)) << "every record fits";
}

TEST_F(CardControllerTest, AllRecordsVisibleOnlyWhenEveryCardIsWhole) {
  Make(3);
  EXPECT_TRUE(Controller().IsAllRecordsVisible());
  Make(12);  // two whole columns fill the view
  EXPECT_TRUE(Controller().IsAllRecordsVisible());
  Make(13);  // the thirteenth card stands in a column cut by the view's right edge
  EXPECT_FALSE(Controller().IsAllRecordsVisible());
  Make(40);
  EXPECT_FALSE(Controller().IsAllRecordsVisible());
}

// The direction is switched on a view that already holds records and without another Make, so the
// controller has to follow SetLayoutDirection by itself.
TEST_F(CardControllerTest, DirectionChangeReplacesTheImplementation) {
  Make(10);
  EXPECT_TRUE(Controller().RecordsRunHorizontally());
  EXPECT_EQ(Controller().WheelScrollingKind(), mwskHorizontal);
  F.View->SetLayoutDirection(ldVertical);
  EXPECT_FALSE(Controller().RecordsRunHorizontally());
  EXPECT_EQ(Controller().WheelScrollingKind(), mwskVertical);
}

// Cards of thirty rows are taller than the view: their rows scroll.
class CardControllerRowsTest : public CardControllerTest {
protected:
  // The base SetUp comes first because it puts the grid on a shown form with a real size. Rows 3
  // to 29 are also added to F.Rows, so F.Rows[i] is still row i. If the first card could not
  // scroll, the failed assertion would keep the test body from running.
  void SetUp() override {
    CardControllerTest::SetUp();
    for (int i = 3; i < 30; ++i) {
      TmzGridCardViewRow* row = F.View->CreateRow();
      row->SetCaption("R" + std::to_string(i));
      F.Rows.push_back(row);
    }
    Make(3);
    Focus(0);
    ASSERT_TRUE(CardOf(0)->CanScrollRowsDown());
  }
};

// CellSelect is off, so Down scrolls the rows of the focused card by one and leaves the focus on
// record 0, instead of moving on to record 1.
TEST_F(CardControllerRowsTest, DownScrollsTheFocusedCardsRows) {
  EXPECT_EQ(Key(VK_DOWN), 0);
  EXPECT_EQ(Focused(), 0);
  EXPECT_EQ(CardOf(0)->TopRowIndex(), 1);
  Key(VK_UP);
  EXPECT_EQ(CardOf(0)->TopRowIndex(), 0);
  EXPECT_EQ(Focused(), 0);
  Key(VK_UP);
  EXPECT_EQ(Focused(), 0) << "a card that cannot scroll up passes Up on: no previous record";
}

TEST_F(CardControllerRowsTest, APressBelowTheLastRowOfAScrolledCardFocusesIt) {
  TmzGridCardViewInfo* card = CardOf(1);
  // With row 29 at the top just the last row is left in the card, which opens an empty area below
  // it. The area must be read after this scroll.
  card->SetTopRowIndex(29);
  const TRect empty = card->EmptyAreaBounds();
  ASSERT_FALSE(empty.IsEmpty());
  SimulateClick(Site(), {(empty.Left + empty.Right) / 2, (empty.Top + empty.Bottom) / 2});
  EXPECT_EQ(Focused(), 1);
}

TEST_F(CardControllerRowsTest, CellSelectMovesCellsAndRefusesTheWrapWhileRowsContinue) {
  F.View->OptionsSelection().SetCellSelect(true);
  Controller().SetFocusedItem(F.Rows[0]);
  Key(VK_DOWN);
  EXPECT_EQ(Controller().FocusedItem(), F.Rows[1]);
  EXPECT_EQ(CardOf(0)->TopRowIndex(), 0);

  // The focus is put on the last row directly, while the card still shows its rows from the top.
  // Down finds no next row, but since rows remain below the edge it moves the top row from 0 to 1
  // instead of going on to card 1.
  Controller().SetFocusedItem(F.Rows[29]);
  EXPECT_EQ(Key(VK_DOWN), 0);
  EXPECT_EQ(Focused(), 0) << "the focus does not leave the card";
  EXPECT_EQ(Controller().FocusedItem(), F.Rows[29]);
  EXPECT_EQ(CardOf(0)->TopRowIndex(), 1) << "the rows scrolled instead";
}

// Down walks the focus through every row of a card taller than the view, scrolling its rows, then
// on into the next card; Up comes back to the last row, in both layouts.
TEST_F(CardControllerRowsTest, CellSelectDownScrollsTheFocusedRowIntoView) {
  for (TmzGridCardViewLayoutDirection direction : {ldHorizontal, ldVertical}) {
    Make(3, direction);
    F.View->OptionsSelection().SetCellSelect(true);
    Focus(0);
    Controller().SetFocusedItem(F.Rows[0]);
    // Twenty-nine presses take the focus from row 0 to row 29, and after each the row must be
    // shown whole. By then the rows are scrolled to their end, so the thirtieth press may leave
    // the card and lands on row 0 of record 1.
    for (size_t i = 1; i < F.Rows.size(); ++i) {
      Key(VK_DOWN);
      ASSERT_EQ(Controller().FocusedItem(), F.Rows[i]) << direction;
      EXPECT_TRUE(FocusShown(F)) << direction << ", row " << i;
    }
    EXPECT_GT(CardOf(0)->TopRowIndex(), 0) << direction;
    Key(VK_DOWN);
    EXPECT_EQ(Focused(), 1) << direction;
    EXPECT_EQ(Controller().FocusedItem(), F.Rows[0]) << direction;
    EXPECT_TRUE(FocusShown(F)) << direction;
    Key(VK_UP);
    EXPECT_EQ(Focused(), 0) << direction;
    EXPECT_EQ(Controller().FocusedItem(), F.Rows.back()) << direction;
    EXPECT_TRUE(FocusShown(F)) << direction;
  }
}

TEST_F(CardControllerRowsTest, DraggingOverAScrollButtonScrollsThatCardsRows) {
  F.View->OptionsCustomize().SetRowMoving(true);
  TmzGridCardViewInfo* card = CardOf(1);
  const TRect down = card->DownButton()->Bounds();
  const TPoint from = {CardOf(0)->ShownRows(0)->Bounds().Left + 5, CardOf(0)->ShownRows(0)->Bounds().Top + 2};
  SimulateMouseDown(Site(), from);
  // This short move turns the press into a drag; the next one carries the row onto the down button
  // of another card.
  SimulateMouseMove(Site(), {from.X + 20, from.Y + 20});
  SimulateMouseMove(Site(), {(down.Left + down.Right) / 2, (down.Top + down.Bottom) / 2});
  ASSERT_EQ(Site()->DragAndDropState(), dndInProcess);
  EXPECT_EQ(Controller().ScrollCard(), CardOf(1));
  EXPECT_EQ(Controller().ScrollDirection(), TmzGridCardViewController::sdDown);
  ASSERT_NE(Controller().ScrollTimer(), nullptr);
  EXPECT_EQ(Controller().ScrollTimer()->Interval(), 300);
  EXPECT_FALSE(Controller().CanScrollByDirection(TmzGridCardViewController::sdRight));
  ASSERT_TRUE(Controller().CanScrollByDirection(TmzGridCardViewController::sdDown));
  // The step is called directly, so the test does not wait out the timer's 300 ms. The card under
  // the pointer scrolls, and the card the row was taken from stays at row 0.
  Controller().ScrollByDirection(TmzGridCardViewController::sdDown);  // one tick
  EXPECT_EQ(CardOf(1)->TopRowIndex(), 1);
  EXPECT_EQ(CardOf(0)->TopRowIndex(), 0);

  // The scrolled card's record goes away under the drag.
  DataUpdateLocked(F.Controller(), [&] { F.Controller().SetRecordCount(1); });
  // The controller must have let go of the card whose record went, so a further tick has nothing
  // to scroll. The local variable card may now point to a card that is gone and must not be used
  // from here on.
  EXPECT_EQ(Controller().ScrollCard(), nullptr);
  EXPECT_FALSE(Controller().CanScrollByDirection(TmzGridCardViewController::sdDown));
  Controller().ScrollByDirection(TmzGridCardViewController::sdDown);
  SimulateKeyStroke(Form, VK_ESCAPE);
  EXPECT_EQ(Site()->DragAndDropState(), dndNone);
  EXPECT_EQ(Controller().ScrollDirection(), 0);
  EXPECT_EQ(F.View->Rows(0), F.Rows[0]) << "a cancelled drag moves nothing";
}

// A key the in-place editor used (to move on to the next cell or to close itself) reaches the view
// once: the focus moves by one row, not two.
TEST_F(CardControllerTest, AKeyTheEditorConsumedIsNotHandledAgain) {
  // Each case ends exactly one row away or on its own row. If the view handled Down a second time
  // after the editor, the focus would go from row 0 to row 2 instead of 1.
  struct TCase {
    const char* Name;
    std::uint16_t Key;
    bool GoToNextCellOnEnter;
    int From, To;  // focused rows
    bool Editing;  // afterwards
  } cases[] = {
      {"Down", VK_DOWN, false, 0, 1, true},
      {"Up", VK_UP, false, 2, 1, true},
      {"Enter to the next cell", VK_RETURN, true, 0, 1, true},
      {"Enter closing the editor", VK_RETURN, false, 0, 0, false},
  };
  F.FillRecords(3);
  F.View->OptionsSelection().SetCellSelect(true);
  for (const TCase& c : cases) {
    F.View->OptionsBehavior().SetGoToNextCellOnEnter(c.GoToNextCellOnEnter);
    Focus(0);
    Controller().SetFocusedItem(F.Rows[size_t(c.From)]);
    Site()->SetFocus();
    ASSERT_TRUE(Controller().EditingController().ShowEdit()) << c.Name;
    Application->ProcessMessages();
    // The stroke goes to the form and so to the control with the keyboard focus, here the open
    // editor. Calling KeyDown on the controller would skip the very path from editor to view that
    // can deliver a key twice.
    SimulateKeyStroke(Form, c.Key);
    Application->ProcessMessages();
    EXPECT_EQ(Focused(), 0) << c.Name;
    EXPECT_EQ(Controller().FocusedItem(), F.Rows[size_t(c.To)]) << c.Name;
    EXPECT_EQ(Controller().EditingController().IsEditing(), c.Editing) << c.Name;
    // An editor still open after Down, Up or Enter would reach into the next case, so each case
    // closes it.
    Controller().EditingController().HideEdit(false);
  }
}

// Left in an open editor moves its caret while the caret can go left; at the start of the text
// it moves to the card at the same height in the previous column.
TEST_F(CardControllerTest, LeftInAnOpenEditorMovesTheCaretUntilTheStartOfTheText) {
  F.View->OptionsView().SetCardWidth(280);
  F.FillRecords(12);
  F.View->OptionsSelection().SetCellSelect(true);
  // At six cards to a column, record 7 stands in column 1 at height 1. Its neighbour at the same
  // height in column 0 is 7 - 6 = 1, the record expected at the end.
  Focus(7);
  Controller().SetFocusedItem(F.Rows[0]);
  Site()->SetFocus();
  ASSERT_TRUE(Controller().EditingController().ShowEdit());
  Application->ProcessMessages();
  auto* edit = dynamic_cast<TmzCustomTextEdit*>(Controller().EditingController().Edit());
  ASSERT_NE(edit, nullptr);
  edit->Edit().SetSelStart(1);  // "v|7"
  SimulateKeyStroke(Form, VK_LEFT);
  Application->ProcessMessages();
  EXPECT_EQ(Focused(), 7) << "mid-text Left stays in the editor";
  EXPECT_TRUE(Controller().EditingController().IsEditing());
  EXPECT_EQ(edit->Edit().SelStart(), 0);
  SimulateKeyStroke(Form, VK_LEFT);
  Application->ProcessMessages();
  EXPECT_EQ(Focused(), 1) << "at the start Left moves to the previous column";
  Controller().EditingController().HideEdit(false);
}

// The focused record 4 no longer exists when the keys arrive. The check asks only that the focus
// ends on one of the two records left, not which one.
TEST_F(CardControllerTest, KeysAfterTheFocusedRecordWasDeleted) {
  for (TmzGridCardViewLayoutDirection direction : {ldHorizontal, ldVertical}) {
    Make(5, direction);
    Focus(4);
    DataUpdateLocked(F.Controller(), [&] { F.Controller().SetRecordCount(2); });
    for (std::uint16_t key : {VK_RIGHT, VK_DOWN, VK_LEFT, VK_UP, VK_END}) Key(key);
    EXPECT_GE(Focused(), 0);
    EXPECT_LT(Focused(), 2);
  }
}

// --- Drags ---------------------------------------------------------------------------------------

TEST_F(CardControllerTest, SeparatorDragSetsCardWidth) {
  // The card width is the old one plus DX divided by the number of columns left of the separator,
  // at least 40. Separator 1 has two columns: 200 + 9 / 2 = 204, and 200 + -9 / 2 = 196, where
  // rounding down would give 195. Separator 0 has one, so 30 goes in whole; 200 - 400 stops at 40.
  struct TCase {
    const char* Name;
    int Separator;
    int DX;
    int Width;
  } cases[] = {
      {"column 2 by 9 widens by 9 div 2", 1, 9, 204},
      {"leftwards truncates toward zero", 1, -9, 196},
      {"column 1 by 30", 0, 30, 230},
      {"never below 40", 0, -400, 40},
  };
  Make(40);
  for (const TCase& c : cases) {
    // The width is reset before the zone is read, because the separators move with the width the
    // case before it left behind.
    F.View->OptionsView().SetCardWidth(200);
    const TRect zone = F.ViewInfo().Separators().GetSizingZone(c.Separator);
    const TPoint start{(zone.Left + zone.Right) / 2, (zone.Top + zone.Bottom) / 2};
    SimulateMouseDown(Site(), start);
    ASSERT_EQ(Site()->DragAndDropState(), dndInProcess) << c.Name << ": sizing starts on the press";
    SimulateMouseMove(Site(), {start.X + c.DX, start.Y});
    SimulateMouseUp(Site(), {start.X + c.DX, start.Y});
    EXPECT_EQ(F.View->OptionsView().CardWidth(), c.Width) << c.Name;
  }
}

// Cards 250 wide: separators after each card's gap (horizontal), or centred in the gaps between
// cards (vertical); lines stop before the right edge. They are drawn by the site's own paint (a real
// window shows nothing drawn outside it): inverted while the drag runs, gone again after Escape.
TEST_F(CardControllerTest, SizingPreviewFollowsTheNewWidthInTheSitesPaint) {
  // The dragged width is 200 + 50 = 250. With margins and gaps of 7 and a separator of 2,
  // horizontal lines start at 7 + 250 + 7 = 264 and 264 + 2 + 7 + 250 + 7 = 530. Vertical ones
  // start at 7 + 250 + 2 = 259, and 250 + 7 further on at 516. A third line would lie beyond the
  // grid's 600 pixels.
  struct TCase {
    TmzGridCardViewLayoutDirection Direction;
    std::vector<int> Lefts;  // from ClientBounds.Left
  } cases[] = {{ldHorizontal, {264, 530}}, {ldVertical, {259, 516}}};
  // Both pictures go through the same file, so each is loaded before the next one overwrites it. A
  // failed load leaves only the lambda, not the test.
  const auto snapshot = [&](TBitmap& AImage) {
    Application->ProcessMessages();
    const std::string file = testing::TempDir() + "/CardSizingPreview.png";
    SaveControlImage(*Site(), file);
    ASSERT_TRUE(AImage.LoadFromFile(file));
  };
  for (const TCase& c : cases) {
    Make(40, c.Direction);
    Application->ProcessMessages();  // the layout the site paints
    const TRect zone = F.ViewInfo().Separators().GetSizingZone(0);
    const TPoint start{(zone.Left + zone.Right) / 2, 100};
    SimulateMouseDown(Site(), start);
    SimulateMouseMove(Site(), {start.X + 50, 100});
    auto* sizing = dynamic_cast<TmzGridCardSizingObject*>(Site()->DragAndDropObject());
    ASSERT_NE(sizing, nullptr);
    EXPECT_EQ(sizing->NewCardWidth(), 250);
    const TRect client = F.ViewInfo().ClientBounds();
    const int s = F.View->OptionsView().SeparatorWidth();
    std::vector<TRect> expected;
    for (int left : c.Lefts)
      expected.push_back(TRect(client.Left + left, client.Top + 7, client.Left + left + s, client.Bottom - 7));
    EXPECT_EQ(sizing->PreviewLines(), expected) << c.Direction;
    TBitmap during, after;
    snapshot(during);
    // Escape comes before the button is released, so the release finds no drag to finish and the
    // second picture shows the site without lines. The sizing object belongs to the drag and is
    // not used after this point.
    SimulateKeyStroke(Form, VK_ESCAPE);
    SimulateMouseUp(Site(), {start.X + 50, 100});
    snapshot(after);
    // The upper half of each line (the horizontal scroll bar may cover its lower end) is inverted.
    for (const TRect& line : expected)
      for (int y = line.Top; y < line.Top + line.Height() / 2; ++y)
        for (int x = line.Left; x < line.Right; ++x)
          ASSERT_NE(during.Pixel(x, y), after.Pixel(x, y)) << c.Direction << " at " << x << ", " << y;
  }
}

TEST_F(CardControllerTest, EscapeCancelsADragWithoutChange) {
  Make(40);
  const TRect zone = F.ViewInfo().Separators().GetSizingZone(0);
  const TPoint start{(zone.Left + zone.Right) / 2, 100};
  SimulateMouseDown(Site(), start);
  SimulateMouseMove(Site(), {start.X + 60, 100});
  ASSERT_EQ(Site()->DragAndDropState(), dndInProcess);
  SimulateKeyStroke(Form, VK_ESCAPE);
  EXPECT_EQ(Site()->DragAndDropState(), dndNone);
  // The button is still down when Escape ends the drag. Its release 60 pixels further on must not
  // apply the width after all.
  SimulateMouseUp(Site(), {start.X + 60, 100});
  EXPECT_EQ(F.View->OptionsView().CardWidth(), 200);
}

// Adds row moving to three records and two ways to see its effect: Order for the rows' places and
// visibility, PosChanges for how often the view reported a moved row.
class CardControllerMovingTest : public CardControllerTest {
protected:
  void SetUp() override {
    CardControllerTest::SetUp();
    Make(3);
    F.View->OptionsCustomize().SetRowMoving(true);
    // The handler writes to this test object. That is sound because the view belongs to F, a
    // member of the same object.
    F.View->SetOnRowPosChanged([this](TObject*, TmzGridCardViewRow*) { ++PosChanges; });
  }
  // The middle of row ARow's caption in card ACard, in its upper or lower half.
  TPoint At(int ACard, int ARow, bool ALower) const {
    // ARow counts the rows this card shows, so with hidden or left-out rows it differs from the
    // row's index in the view. The point comes from the current layout and has to be asked for
    // again after the rows change.
    const TRect r = F.Card(ACard)->ShownRows(ARow)->Bounds();
    const int y = ALower ? r.Bottom - 2 : r.Top + 1;
    return {r.Left + 5, y};
  }
  // The first move starts the drag, the second sets the place to drop at, and the release carries
  // it out. Tests that inspect the moving object spell out these steps, since it has to be looked
  // at before the release.
  void Drag(TPoint AFrom, TPoint ATo) {
    SimulateMouseDown(Site(), AFrom);
    SimulateMouseMove(Site(), {AFrom.X + 20, AFrom.Y + 20});
    SimulateMouseMove(Site(), ATo);
    SimulateMouseUp(Site(), ATo);
  }
  // Lists the captions of all rows in the view's order and puts "-" after a hidden one: "A-BC"
  // means that A is hidden but still in first place.
  std::string Order() const {
    std::string result;
    for (int i = 0; i < F.View->RowCount(); ++i)
      result += F.View->Rows(i)->Caption() + (F.View->Rows(i)->Visible() ? "" : "-");
    return result;
  }
  int PosChanges = 0;
};

TEST_F(CardControllerMovingTest, DropPlacesTheRowOrRefusesItsOwnPlace) {
  // A drop in a row's upper half means the place before it, in its lower half the place after it.
  // For row 1 the places 1 (below row 0) and 2 (above row 2) both leave it where it is and are
  // refused. Row 0 dropped below row 2 goes to the end: "BCA".
  struct TCase {
    const char* Name;
    int Row, OntoRow;
    bool Lower;
    const char* Order;
  } cases[] = {
      {"above the first row", 1, 0, false, "BAC"},     {"own place", 1, 0, true, "ABC"},
      {"the place after its own", 1, 2, false, "ABC"}, {"below the last row: last", 0, 2, true, "BCA"},
      {"between others", 2, 0, true, "ACB"},
  };
  for (const TCase& c : cases) {
    // Setting the indexes in rising order restores "ABC" from whatever the last case left. The
    // counter is cleared after that, so restoring the order cannot count as a drop.
    for (int i = 0; i < 3; ++i) F.Rows[size_t(i)]->SetIndex(i);
    PosChanges = 0;
    Drag(At(0, c.Row, false), At(1, c.OntoRow, c.Lower));
    EXPECT_EQ(Order(), c.Order) << c.Name;
    // Here "ABC" stands for a refused drop, which must not be reported as a change either.
    EXPECT_EQ(PosChanges, std::string(c.Order) == "ABC" ? 0 : 1) << c.Name;
  }
}

// With EmptyRows off a card leaves out its empty rows: the row is dropped where the arrows stand
// among the rows the card shows, not at that position among the view's rows.
TEST_F(CardControllerMovingTest, DropIntoACardThatHidesEmptyRowsLandsAtTheArrows) {
  // Dropping A above C gives place 1 among the shown rows A and C, which means before C: "BAC".
  // Read as a place among the view's rows, 1 would be the spot just after A and the drop would be
  // refused. In the last case C lands on its own place; read the other way it would give "ACB".
  struct TCase {
    const char* Name;
    int Row, OntoRow;  // OntoRow: among card 1's shown rows, A and C
    bool Lower;
    const char* Order;
  } cases[] = {
      {"below the last shown row", 0, 1, true, "BCA"},
      {"above the last shown row", 0, 1, false, "BAC"},
      {"above its own row: refused", 2, 1, false, "ABC"},
      {"below the row shown before its own: refused", 2, 0, true, "ABC"},
  };
  // The records from SetUp are removed first, so that card 1 is the one with the empty B. Card 0
  // has all values and shows three rows, which lets Row serve as the view's index there.
  F.Controller().SetRecordCount(0);
  F.Fill({{"a", "b", "c"}, {"a", "", "c"}, {"a", "b", "c"}});
  F.View->OptionsView().SetEmptyRows(false);
  ASSERT_EQ(F.Card(1)->ShownRowCount(), 2);
  for (const TCase& c : cases) {
    for (int i = 0; i < 3; ++i) F.Rows[size_t(i)]->SetIndex(i);
    PosChanges = 0;
    Drag(At(0, c.Row, false), At(1, c.OntoRow, c.Lower));
    EXPECT_EQ(Order(), c.Order) << c.Name;
    EXPECT_EQ(PosChanges, std::string(c.Order) == "ABC" ? 0 : 1) << c.Name;
  }
}

TEST_F(CardControllerMovingTest, InsertionArrowsStandAtTheZonesRow) {
  SimulateMouseDown(Site(), At(0, 0, false));
  SimulateMouseMove(Site(), At(1, 1, false));
  auto* moving = dynamic_cast<TmzGridCardRowMovingObject*>(Site()->DragAndDropObject());
  ASSERT_NE(moving, nullptr);
  EXPECT_EQ(moving->DestKind(), TmzGridCardRowMovingObject::dkCard);
  EXPECT_EQ(moving->Zone(), (TmzGridRowContainerZone{1, 1}));
  EXPECT_EQ(moving->ArrowsAreaBounds(), F.Card(1)->ShownRows(1)->Bounds());
  SimulateMouseMove(Site(), At(1, 2, true));
  // Three rows have four places to insert at, 0 to 3. Place 3 has no row of its own, so the arrows
  // use the last row's bounds.
  EXPECT_EQ(moving->Zone().ItemIndex, 3);
  EXPECT_EQ(moving->ArrowsAreaBounds(), F.Card(1)->ShownRows(2)->Bounds()) << "after the last row: that row";
  // This point lies in the grid but on no card, because the three cards fit into the first column.
  // Moving there must clear the target along with the arrows.
  SimulateMouseMove(Site(), {550, 380});
  EXPECT_EQ(moving->DestKind(), TmzGridCardRowMovingObject::dkNone);
  EXPECT_TRUE(moving->ArrowsAreaBounds().IsEmpty());
  SimulateKeyStroke(Form, VK_ESCAPE);
  SimulateMouseUp(Site(), {550, 380});
  EXPECT_EQ(Order(), "ABC");
}

TEST_F(CardControllerMovingTest, DropOutsideTheCardsHidesOnlyWithRowHidingOrTheForm) {
  struct TCase {
    bool RowHiding, FormVisible;
    const char* Order;
  } cases[] = {{false, false, "ABC"}, {true, false, "A-BC"}, {false, true, "A-BC"}};
  for (const TCase& c : cases) {
    // The case before may have hidden row A. The first row shown in card 0 would then be B, and
    // the drag would take the wrong row.
    F.Rows[0]->SetVisible(true);
    F.View->OptionsCustomize().SetRowHiding(c.RowHiding);
    Controller().SetCustomization(c.FormVisible);
    Drag(At(0, 0, false), {550, 380});
    EXPECT_EQ(Order(), c.Order) << c.RowHiding << c.FormVisible;
    EXPECT_EQ(Site()->DragAndDropState(), dndNone);
  }
}

// The image shows the row's caption cell (the whole row for a caption row) where it was grabbed,
// and moves along with the pointer; Escape ends the drag with nothing changed.
TEST_F(CardControllerMovingTest, DragImageFollowsThePointer) {
  for (TmzGridCardViewRowKind kind : {rkData, rkCaption}) {
    // The kind is set before the row info is read, since it decides which element the image is
    // taken from: the caption cell or the whole row.
    F.Rows[1]->SetKind(kind);
    TmzGridCardRowViewInfo* row = F.Card(0)->ShownRows(1);
    const TRect element = kind == rkCaption ? row->Bounds() : row->CaptionCell()->Bounds();
    const TPoint from = At(0, 1, false);
    SimulateMouseDown(Site(), from);
    SimulateMouseMove(Site(), {from.X + 20, from.Y + 20});
    auto* moving = dynamic_cast<TmzGridCardRowMovingObject*>(Site()->DragAndDropObject());
    ASSERT_NE(moving, nullptr) << kind;
    EXPECT_EQ(moving->DragImage().Width(), element.Width()) << kind;
    EXPECT_EQ(moving->DragImage().Height(), element.Height()) << kind;
    const TRect first = moving->DragImageBounds();
    SimulateMouseMove(Site(), {from.X + 60, from.Y + 35});
    const TRect second = moving->DragImageBounds();
    // The two moves end at offsets (20, 20) and (60, 35) from the press, so the image has to shift
    // by exactly 40 and 15.
    EXPECT_EQ(second.Left - first.Left, 40) << kind;
    EXPECT_EQ(second.Top - first.Top, 15) << kind;
    EXPECT_EQ(second.Width(), element.Width()) << kind;
    EXPECT_TRUE(second.Contains({from.X + 60, from.Y + 35})) << kind << ": held where it was grabbed";
    // Painted over the view: the image where it stands.
    TPaintSurface surface(Site()->Width(), Site()->Height());
    // The overlay is painted on a separate surface of the site's size, so site coordinates can be
    // used to find the image in it. Differing pixels are added up to give one result instead of a
    // failure for each.
    moving->PaintOverlay(surface.Canvas);
    int differences = 0;
    for (int y = 0; y < element.Height(); ++y)
      for (int x = 0; x < element.Width(); ++x)
        differences += surface.At(second.Left + x, second.Top + y) != moving->DragImage().Pixel(x, y);
    EXPECT_EQ(differences, 0) << kind;
    // Guards the comparison above: two blank pictures would match as well.
    EXPECT_FALSE(surface.InkBox(clWhite, second).IsEmpty()) << kind << ": the caption shows";
    SimulateKeyStroke(Form, VK_ESCAPE);
    EXPECT_EQ(Site()->DragAndDropState(), dndNone) << kind;
    SimulateMouseUp(Site(), {from.X + 60, from.Y + 35});
    EXPECT_EQ(Order(), "ABC") << kind;
    EXPECT_EQ(PosChanges, 0) << kind;
  }
}

// --- Rows customization form ---------------------------------------------------------------------

TEST_F(CardControllerMovingTest, CustomizationFormListsTheHiddenRows) {
  F.Rows[1]->SetVisible(false);
  F.View->OptionsView().SetRowCaptionEndEllipsis(true);
  Controller().SetCustomization(true);
  TmzCustomGridCustomizationForm* form = Controller().CustomizationForm();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(Controller().CustomizationFormVisible());
  EXPECT_EQ(form->Caption(), "Rows customization");
  EXPECT_EQ(form->PageCaption(), "Rows");
  auto* list = dynamic_cast<TmzGridCardRowsListBox*>(form->ListBox());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Count(), 1);
  EXPECT_EQ(list->Items(0), F.Rows[1]);
  TmzCanvas& canvas = list->ActiveCanvas();
  // The measured height depends on the canvas font, so the list's own font is assigned first. An
  // entry is that text height plus 4.
  canvas.Font().Assign(list->Font());
  EXPECT_EQ(list->ItemHeight(), canvas.MeasureTextHeight("Qq") + 4);
  EXPECT_EQ(list->ItemTextFlags(), tfAlignLeft | tfAlignVCenter | tfSingleLine | tfShowEndEllipsis);
  F.View->OptionsView().SetRowCaptionEndEllipsis(false);
  EXPECT_EQ(list->ItemTextFlags(), TmzTextFlags(0x61));

  // Both changes are made while the form is open, so the list has to follow without being opened
  // again.
  F.Rows[2]->SetVisible(false);
  F.Rows[1]->SetVisible(true);
  ASSERT_EQ(list->Count(), 1) << "the list follows the rows";
  EXPECT_EQ(list->Items(0), F.Rows[2]);
  // Hidden is separate from Visible: the row was already invisible and listed, and Hidden takes it
  // off the list until it is cleared.
  F.Rows[2]->SetHidden(true);
  EXPECT_EQ(list->Count(), 0) << "a Hidden row leaves the list";
  F.Rows[2]->SetHidden(false);
  ASSERT_EQ(list->Count(), 1);
  EXPECT_EQ(list->Items(0), F.Rows[2]);

  // Over the form the view answers the customization form's hit test.
  const TPoint overForm = Site()->ScreenToClient(form->ClientToScreen({20, form->ClientHeight() - 10}));
  EXPECT_EQ(F.ViewInfo().GetHitTest(overForm)->HitTestCode(), 2);
  // The point is a plain coordinate of the site, so the same spot can be tested again once the
  // form is gone.
  Controller().SetCustomization(false);
  EXPECT_EQ(Controller().CustomizationForm(), nullptr);
  EXPECT_NE(F.ViewInfo().GetHitTest(overForm)->HitTestCode(), 2);
}

// More hidden rows than the form holds: the list shows a vertical bar and scrolls by the wheel; its
// entries' places follow the scroll, and the last page is full.
TEST_F(CardControllerMovingTest, CustomizationListLongerThanTheFormScrolls) {
  for (int i = 0; i < 40; ++i) {
    TmzGridCardViewRow* row = F.View->CreateRow();
    row->SetCaption("H" + std::to_string(i));
    row->SetVisible(false);
  }
  Controller().SetCustomization(true);
  TmzCustomGridItemsListBox* list = Controller().CustomizationForm()->ListBox();
  ASSERT_EQ(list->Count(), 40);
  // The rest of the test needs a list that cannot show all its entries at once, so it stops here
  // if they fit.
  ASSERT_LT(list->PageItemCount(), 40);
  EXPECT_TRUE(list->IsScrollBarVisible(sbVertical));
  EXPECT_EQ(list->TopIndex(), 0);

  // The place of the first entry is kept from before the scroll. Afterwards the new top entry has
  // to stand in exactly this place, both when looked up by point and by index.
  const TRect first = list->ItemRect(0);
  SimulateMouseWheel(list, {first.Left + 5, first.Top + 3}, -120);
  const int top = list->TopIndex();
  EXPECT_GT(top, 0) << "the wheel scrolled the list";
  EXPECT_EQ(list->ItemAtPos({first.Left + 5, first.Top + 3}), top) << "the entry now at the top";
  EXPECT_EQ(list->ItemRect(top), first);

  // An index far too high is cut to the last full page, 40 minus the entries on a page, and entry
  // 39 must end inside the client area.
  list->SetTopIndex(1000);
  EXPECT_EQ(list->TopIndex(), 40 - list->PageItemCount()) << "the last page is full";
  EXPECT_LE(list->ItemRect(39).Bottom, list->ClientHeight());
  // Twenty turns back from the last page have to reach the top and stop there.
  for (int i = 0; i < 20; ++i) SimulateMouseWheel(list, {first.Left + 5, first.Top + 3}, 120);
  EXPECT_EQ(list->TopIndex(), 0);
}

TEST_F(CardControllerMovingTest, DraggingAnEntryIntoACardShowsTheRowThere) {
  F.Rows[0]->SetVisible(false);
  Controller().SetCustomization(true);
  TmzCustomGridItemsListBox* list = Controller().CustomizationForm()->ListBox();
  ASSERT_EQ(list->Count(), 1);
  const TRect entry = list->ItemRect(0);
  // A press on an entry starts the drag at once, without a first move. The drag belongs to the
  // grid's site and not to the list, so the moves and the release that follow are sent to the
  // site.
  SimulateMouseDown(list, {entry.Left + 5, (entry.Top + entry.Bottom) / 2});
  auto* moving = dynamic_cast<TmzGridCardRowMovingObject*>(Site()->DragAndDropObject());
  ASSERT_NE(moving, nullptr);
  EXPECT_EQ(Site()->DragAndDropState(), dndInProcess);
  EXPECT_EQ(moving->SourceKind(), TmzGridCardRowMovingObject::skCustomizationForm);
  EXPECT_EQ(moving->MovingRow(), F.Rows[0]);
  // Below the card's last row ("B", "C" shown): the row goes last.
  const TPoint target = At(1, 1, true);
  SimulateMouseMove(Site(), target);
  EXPECT_EQ(moving->DestKind(), TmzGridCardRowMovingObject::dkCard);
  SimulateMouseUp(Site(), target);
  // The drop does two things at once: A becomes visible, hence no "-", and moves to the end. It
  // also leaves the list, but counts as one change of place.
  EXPECT_EQ(Order(), "BCA");
  EXPECT_EQ(PosChanges, 1);
  EXPECT_EQ(list->Count(), 0);
}

// Escape ends a drag started from the list with nothing changed, whichever window has the keyboard:
// the customization form (its list box forwards the key) or the grid's form (the site takes it).
TEST_F(CardControllerMovingTest, EscapeDuringADragFromTheListChangesNothing) {
  F.Rows[0]->SetVisible(false);
  for (const bool keyToList : {true, false}) {
    SCOPED_TRACE(keyToList ? "key to the customization form" : "key to the grid's form");
    // The form is opened and closed in each pass, so the second pass does not start with the state
    // or focus of the first.
    Controller().SetCustomization(true);
    TmzCustomGridCustomizationForm* form = Controller().CustomizationForm();
    TmzCustomGridItemsListBox* list = form->ListBox();
    ASSERT_EQ(list->Count(), 1);
    const TRect entry = list->ItemRect(0);
    SimulateMouseDown(list, {entry.Left + 5, (entry.Top + entry.Bottom) / 2});
    const TPoint target = At(1, 1, true);
    SimulateMouseMove(Site(), target);
    ASSERT_EQ(Site()->DragAndDropState(), dndInProcess);
    if (keyToList) list->SetFocus();
    // The two windows have different types, and the cast gives both branches the common base that
    // the call needs.
    SimulateKeyStroke(keyToList ? static_cast<TCustomForm*>(form) : Form, VK_ESCAPE);
    EXPECT_EQ(Site()->DragAndDropState(), dndNone);
    SimulateMouseUp(Site(), target);
    EXPECT_EQ(Order(), "A-BC");
    EXPECT_EQ(PosChanges, 0);
    EXPECT_EQ(list->Count(), 1);
    Controller().SetCustomization(false);
  }
}

TEST_F(CardControllerMovingTest, DroppingACardsRowOnTheFormHidesIt) {
  Controller().SetCustomization(true);
  TmzCustomGridCustomizationForm* form = Controller().CustomizationForm();
  const TPoint overForm = Site()->ScreenToClient(form->ClientToScreen({20, form->ClientHeight() - 10}));
  // The steps of Drag are written out here because the source and target kinds can be read only
  // while the drag is running.
  SimulateMouseDown(Site(), At(0, 1, false));
  SimulateMouseMove(Site(), {At(0, 1, false).X + 20, At(0, 1, false).Y + 20});
  SimulateMouseMove(Site(), overForm);
  auto* moving = dynamic_cast<TmzGridCardRowMovingObject*>(Site()->DragAndDropObject());
  ASSERT_NE(moving, nullptr);
  EXPECT_EQ(moving->SourceKind(), TmzGridCardRowMovingObject::skCard);
  EXPECT_EQ(moving->DestKind(), TmzGridCardRowMovingObject::dkCustomizationForm);
  SimulateMouseUp(Site(), overForm);
  // Hiding by a drop leaves the row in its place: B is still second and is only marked hidden.
  EXPECT_EQ(Order(), "AB-C");
  ASSERT_EQ(form->ListBox()->Count(), 1);
  EXPECT_EQ(form->ListBox()->Items(0), F.Rows[1]);
}

// --- Bad input ---------------------------------------------------------------------------------

TEST_F(CardControllerTest, SeparatorDraggedBeyondTheViewWidensTheCardsPastIt) {
  Make(40);
  const TRect zone = F.ViewInfo().Separators().GetSizingZone(0);
  const TPoint start{(zone.Left + zone.Right) / 2, 100};
  // Places the release 300 pixels to the right of the site. The separator has one column on its
  // left, so the whole distance is added to the width, without an upper limit.
  const int beyond = Site()->Width() + 300 - start.X;
  SimulateMouseDown(Site(), start);
  SimulateMouseMove(Site(), {start.X + beyond, 100});
  SimulateMouseUp(Site(), {start.X + beyond, 100});
  EXPECT_EQ(F.View->OptionsView().CardWidth(), 200 + beyond);
  // One column of cards wider than the view: the keys still move along the records.
  EXPECT_EQ(Columns().Count(), 1);
  EXPECT_GT(F.Card(0)->Bounds().Right, F.ViewInfo().ClientBounds().Right);
  Focus(0);
  // The list ends with Home, so the focus must finish on record 0 whatever path the keys before it
  // took through the single column.
  for (std::uint16_t key : {VK_RIGHT, VK_DOWN, VK_LEFT, VK_UP, VK_END, VK_HOME}) Key(key);
  EXPECT_EQ(Focused(), 0);
  Key(VK_DOWN);
  EXPECT_EQ(Focused(), 1);
}

TEST_F(CardControllerTest, AViewWithoutRecordsTakesEveryInput) {
  Make(0);
  // The keys that go to a first or last record have none to go to, so the focus has to stay at -1
  // and must not turn into 0.
  for (std::uint16_t key : {VK_RIGHT, VK_DOWN, VK_LEFT, VK_UP, VK_END, VK_HOME, VK_NEXT, VK_PRIOR}) Key(key);
  EXPECT_EQ(Focused(), -1);
  SimulateClick(Site(), {100, 100});
  SimulateMouseDown(Site(), {100, 100});
  SimulateMouseMove(Site(), {160, 160});
  SimulateMouseUp(Site(), {160, 160});
  EXPECT_EQ(Site()->DragAndDropState(), dndNone);
  EXPECT_EQ(Focused(), -1);
  EXPECT_EQ(F.Cards().Count(), 0);
}

// Cards without a visible row still stand, take the focus and take a row dropped into them.
TEST_F(CardControllerMovingTest, CardsWhoseRowsAreAllHidden) {
  // The rows are hidden before a card is looked up, so the card belongs to the layout without
  // rows.
  for (TmzGridCardViewRow* row : F.Rows) row->SetVisible(false);
  ASSERT_GT(F.Cards().LaidOutCount(), 1);
  TmzGridCardViewInfo* card = F.Card(1);
  EXPECT_EQ(card->ShownRowCount(), 0);
  const TPoint middle{(card->Bounds().Left + card->Bounds().Right) / 2,
                      (card->Bounds().Top + card->Bounds().Bottom) / 2};
  SimulateClick(Site(), middle);
  EXPECT_EQ(Focused(), card->Record()->Index());
  // Nothing is checked after these keys; they have to cope with cards that offer no row to move to
  // or scroll.
  for (std::uint16_t key : {VK_DOWN, VK_UP, VK_RIGHT, VK_LEFT}) Key(key);

  Controller().SetCustomization(true);
  TmzCustomGridItemsListBox* list = Controller().CustomizationForm()->ListBox();
  ASSERT_EQ(list->Count(), 3);
  // Entry 1 is row B, as the order at the end shows.
  const TRect entry = list->ItemRect(1);
  SimulateMouseDown(list, {entry.Left + 5, (entry.Top + entry.Bottom) / 2});
  const TRect b = F.Card(0)->Bounds();
  const TPoint target{(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
  SimulateMouseMove(Site(), target);
  auto* moving = dynamic_cast<TmzGridCardRowMovingObject*>(Site()->DragAndDropObject());
  ASSERT_NE(moving, nullptr);
  EXPECT_EQ(moving->Zone().ItemIndex, 0) << "a card without rows takes a row at position 0";
  SimulateMouseUp(Site(), target);
  // With no visible row to stand before, B goes behind all rows, the hidden ones included. A and C
  // keep their order and stay hidden.
  EXPECT_EQ(Order(), "A-C-B") << "position 0 of no visible rows is the end";
}

// The pressed down button of a card repeats on a timer; the card's record goes away meanwhile.
TEST_F(CardControllerRowsTest, DeletingARecordWhileItsRowsScroll) {
  TmzGridCardViewInfo* card = CardOf(2);
  ASSERT_NE(card, nullptr);
  Focus(2);
  // The card is looked up again because the focus change may have laid the cards out anew.
  card = CardOf(2);
  // The pressed state is set directly and no mouse button is held, so no release will end the
  // repeating.
  card->DownButton()->SetState(gcsPressed);
  ASSERT_TRUE(card->DownButton()->IsRepeating());
  DataUpdateLocked(F.Controller(), [&] { F.Controller().SetRecordCount(1); });
  // Timer ticks arrive only while messages are processed, so the loop keeps pumping them for 700
  // ms. A tick that outlived its card would show up in this time, as a crash or as a scroll of
  // card 0.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
  while (std::chrono::steady_clock::now() < until) {
    Application->ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Both 0 and -1 pass: the focus may go to the remaining record or be lost, but must not point
  // past it.
  EXPECT_LT(Focused(), 1);
  ASSERT_NE(CardOf(0), nullptr);
  EXPECT_EQ(CardOf(0)->TopRowIndex(), 0) << "the surviving card did not scroll";
  Key(VK_DOWN);
  EXPECT_LT(Focused(), 1);
}

}  // namespace
