// A dataset-bound card view in grid mode holds only a small window of a larger table: its keys must
// move the dataset past that window (paging, End, Home, arrows over the window's edge), and the
// focused card must stay on screen while the window is read anew.
#include <gtest/gtest.h>

#include <string>

#include "grid/card/mzGridCardViewController.h"
#include "grid/card/mzGridCardViewInfo.h"
#include "grid/card/mzGridCardViewViewInfo.h"
#include "grid/card/mzGridDBCardView.h"
#include "platform/db/TableBulkWriter.h"
#include "platform/ui/Keys.h"
#include "tests/grid/table/DBGridFixture.h"

namespace {

// The table is 150 times the window, so the keys have far to go before either end of the data
// hides a mistake.
constexpr int Records = 3000;
constexpr int Window = 20;

// Builds a table whose record n has ID n, which lets the tests work out the expected ID, record
// number and top card by plain arithmetic.
class CardGridModeTest : public testing::Test {
protected:
  CardGridModeTest() {
    TTable* table = F.CreateTable("PEOPLE", {{"ID", ftInteger}, {"NAME", ftString, 20}});
    // The bulk writer works on the table's file, so the table is closed while the records are
    // written and opened again after the commit.
    table->Close();
    TTableBulkWriter writer(table->TableFileName());
    for (int id = 1; id <= Records; ++id) writer.Append({TVariant(id), TVariant("P" + std::to_string(id))});
    writer.Commit();
    table->Open();
    // Grid mode and its buffer size are set before the dataset is attached, so the first read
    // already fetches a window and not the whole table.
    Data().DataModeController().SetGridModeBufferCount(Window);
    Data().DataModeController().SetGridMode(true);
    F.SetDataSet(table);
    F.AddItem("ID");
    F.AddItem("NAME");
    F.Focus(0, nullptr);
  }
  TmzDBDataController& Data() const { return static_cast<TmzDBDataController&>(*F.View->DataController()); }
  TmzGridCardsViewInfo& Cards() const {
    return static_cast<TmzGridCardViewViewInfo&>(*F.View->ViewInfo()).CardsViewInfo();
  }
  // The ID shown by the card of row ARow (0 when there is none).
  int IdOfRow(int ARow) const {
    // A row outside the window gives 0, which no record uses as its ID, so a lost focus cannot
    // pass for a real record.
    if (ARow < 0 || ARow >= Data().RowCount()) return 0;
    // Value index 0 is ID because that item is the first one added.
    return Data().GetValue(Data().DataControllerInfo().RecordIndexOfRow(ARow), 0).AsInteger();
  }
  int FocusedId() const { return IdOfRow(F.View->Controller().FocusedRowIndex()); }
  int TopId() const { return IdOfRow(F.View->Controller().TopRecordIndex()); }
  // The focused card is laid out and shown whole.
  bool FocusedCardShown() const {
    TmzCustomGridRecord* record = F.View->Controller().FocusedRecord();
    // No focused record, or a focused record without a laid out card, counts as not shown.
    const TmzGridCardViewInfo* card = record ? Cards().CardViewInfoOf(record) : nullptr;
    return card && card->IsFullyVisible();
  }
  void Press(std::uint16_t AKey, int ATimes = 1) {
    for (int i = 0; i < ATimes; ++i) F.Press(AKey);
  }

  TDBGridFixtureOf<TmzGridDBCardView> F;
};

TEST_F(CardGridModeTest, TheViewHoldsOnlyTheWindowAndFollowsTheDataSet) {
  ASSERT_TRUE(Data().IsGridMode());
  EXPECT_EQ(Data().RecordCount(), Window);
  EXPECT_EQ(FocusedId(), 1);
  EXPECT_EQ(F.Table->RecNo(), 1);
  ASSERT_GT(Cards().VisibleCount(), 1);
  // The bounds keep a page between 2 and 9 cards, so the paging below must leave the window of 20.
  ASSERT_LT(Cards().VisibleCount(), Window / 2) << "the fixture needs several pages per window";
}

TEST_F(CardGridModeTest, PageDownGoesOnAPageAtATimePastTheWindow) {
  const int page = Cards().VisibleCount();
  Press(VK_NEXT);
  EXPECT_EQ(FocusedId(), page) << "the first PageDown focuses the last card shown";
  // With a page of 6 cards, the third press focuses record 18 with 13 on top. Even with the
  // smallest page of 2, twelve presses reach record 24, past the window.
  for (int i = 2; i <= 12; ++i) {
    Press(VK_NEXT);
    SCOPED_TRACE("PageDown " + std::to_string(i));
    ASSERT_EQ(FocusedId(), i * page);
    EXPECT_EQ(TopId(), (i - 1) * page + 1);
    EXPECT_EQ(F.Table->RecNo(), FocusedId()) << "the dataset is on the focused record";
    EXPECT_TRUE(FocusedCardShown());
  }
  EXPECT_GT(FocusedId(), Window);
  // After twelve presses the top card is 11 * page + 1. The first PageUp only moves the focus
  // there, and the second one scrolls back by a page.
  Press(VK_PRIOR);
  EXPECT_EQ(FocusedId(), 11 * page + 1) << "PageUp first focuses the top card";
  Press(VK_PRIOR);
  EXPECT_EQ(FocusedId(), 10 * page + 1);
  EXPECT_EQ(TopId(), 10 * page + 1);
  EXPECT_TRUE(FocusedCardShown());
  EXPECT_TRUE(F.Errors.empty());
}

TEST_F(CardGridModeTest, EndShowsTheLastRecordAndHomeTheFirst) {
  Press(VK_END);
  EXPECT_EQ(FocusedId(), Records);
  EXPECT_EQ(F.Table->RecNo(), Records);
  EXPECT_TRUE(FocusedCardShown());
  // With 6 cards on a page the top one is 3000 - 6 + 1 = 2995.
  EXPECT_EQ(TopId(), Records - Cards().VisibleCount() + 1) << "the last page is full";
  Press(VK_NEXT);
  EXPECT_EQ(FocusedId(), Records) << "PageDown at the end stays there";
  Press(VK_HOME);
  EXPECT_EQ(FocusedId(), 1);
  EXPECT_EQ(TopId(), 1);
  EXPECT_EQ(F.Table->RecNo(), 1);
  EXPECT_TRUE(FocusedCardShown());
  Press(VK_PRIOR);
  EXPECT_EQ(FocusedId(), 1) << "PageUp at the start stays there";
  EXPECT_TRUE(F.Errors.empty());
}

TEST_F(CardGridModeTest, TheRecordsBarStandsForTheWholeDataSet) {
  auto& controller = static_cast<TmzGridCardViewController&>(F.View->Controller());
  EXPECT_EQ(controller.ScrollRecordCount(), Records);
  int position = 1500;
  // Tracking only reports where the thumb is. The window is read again when the thumb is released,
  // which is the scPosition call below.
  controller.Scroll(sbHorizontal, scTrack, position);
  EXPECT_EQ(TopId(), 1) << "tracking the thumb does not read the dataset";
  // The variable is set again so that the second call starts from 1500 whatever the first one left
  // in it.
  position = 1500;
  controller.Scroll(sbHorizontal, scPosition, position);
  // Scroll positions count from 0 and IDs from 1, so position 1500 puts record 1501 on top.
  EXPECT_EQ(TopId(), 1501);
  EXPECT_EQ(position, 1500);
  EXPECT_EQ(FocusedId(), 1501) << "the dataset's cursor is on the top card";
  const int page = Cards().VisibleCount();
  Press(VK_NEXT, 2);
  // The first PageDown goes to the last card shown, 1500 + page. The second brings in the next
  // page, whose top card is 1501 + page, at position 1500 + page.
  EXPECT_EQ(FocusedId(), 1500 + 2 * page);
  EXPECT_EQ(controller.ScrollPosition(), 1500 + page);
  EXPECT_TRUE(FocusedCardShown());
}

TEST_F(CardGridModeTest, AFilteredOpenTestsAWindowOfRecordsAndTheBarLearnsTheCountAtTheEnd) {
  int tested = 0;
  // Only even IDs pass, so the first record is 2, the last is still 3000 and 1500 records remain.
  // The counter shows how many records were put to the filter.
  F.Table->SetOnFilterRecord([&](TObject*, bool& AAccept) {
    ++tested;
    AAccept = F.Table->FieldByName("ID")->AsInteger() % 2 == 0;
  });
  F.Table->SetFiltered(true);
  auto& controller = static_cast<TmzGridCardViewController&>(F.View->Controller());
  // The bar's count is asked for before the counter is checked, so the cost of working it out is
  // included in the limit of 750 tested records.
  const int barCount = controller.ScrollRecordCount();
  EXPECT_EQ(FocusedId(), 2);
  EXPECT_LT(tested, Records / 4) << "neither the window nor the records bar filters the whole table";
  EXPECT_GE(barCount, Window);
  Press(VK_END);
  EXPECT_EQ(FocusedId(), Records);
  EXPECT_EQ(controller.ScrollRecordCount(), Records / 2) << "at the end the count is known";
  EXPECT_TRUE(F.Errors.empty());
}

TEST_F(CardGridModeTest, WithACellFocusedShiftEndAndShiftHomeGoToTheRecords) {
  // Row 3 is record 4. With a cell focused, plain End stays inside the card, and Shift is what
  // turns it into a move between records.
  F.Focus(3, F.Items[0]);
  Press(VK_END);
  EXPECT_EQ(FocusedId(), 4) << "End alone goes to the card's last cell";
  EXPECT_EQ(F.View->Controller().FocusedItem(), F.Items[1]);
  F.Press(VK_END, {ssShift});
  EXPECT_EQ(FocusedId(), Records);
  EXPECT_TRUE(FocusedCardShown());
  F.Press(VK_HOME, {ssShift});
  EXPECT_EQ(FocusedId(), 1);
  EXPECT_EQ(TopId(), 1);
  EXPECT_TRUE(F.Errors.empty());
}

TEST_F(CardGridModeTest, ArrowsCrossTheWindowsEdgeBothWays) {
  // Down goes record by record in the horizontal layout: past the window's last record and back.
  Press(VK_DOWN, Window + 5);
  // Starting at record 1, 25 presses lead to 26, six records past the window.
  EXPECT_EQ(FocusedId(), Window + 6);
  EXPECT_TRUE(FocusedCardShown());
  Press(VK_END);
  Press(VK_UP, Window + 5);
  // From 3000 back by 25 is 2975, which again lies outside the window that End had read.
  EXPECT_EQ(FocusedId(), Records - Window - 5);
  EXPECT_TRUE(FocusedCardShown());
  // Right in the last column scrolls by a column, so the cards go on past the window.
  F.View->OptionsView().SetCardWidth(80);
  // Queued messages are handled first, because the column count checked next must come from a
  // layout with the narrower cards.
  Application->ProcessMessages();
  ASSERT_GT(Cards().Columns().Count(), 1);
  Press(VK_HOME);
  Press(VK_RIGHT, 3 * Window);
  EXPECT_GT(FocusedId(), 2 * Window);
  EXPECT_TRUE(FocusedCardShown());
  const int right = FocusedId();
  Press(VK_LEFT, 3 * Window);
  EXPECT_LT(FocusedId(), right - Window);
  EXPECT_TRUE(FocusedCardShown());
  EXPECT_TRUE(F.Errors.empty());
}

TEST_F(CardGridModeTest, TheVerticalLayoutsRowMovesCrossTheWindow) {
  F.View->SetLayoutDirection(ldVertical);
  Application->ProcessMessages();
  Press(VK_DOWN, Window + 5);
  // Each of the 25 presses moves the focus on by at least one record, so from record 1 it must
  // reach 26 or more, outside the first window.
  EXPECT_GT(FocusedId(), Window + 5) << "each Down moves a visual row of cards";
  EXPECT_TRUE(FocusedCardShown());
  const int down = FocusedId();
  Press(VK_UP, 3);
  EXPECT_LT(FocusedId(), down);
  EXPECT_TRUE(FocusedCardShown());
  Press(VK_END);
  EXPECT_EQ(FocusedId(), Records);
  EXPECT_TRUE(FocusedCardShown());
  EXPECT_TRUE(F.Errors.empty());
}

}  // namespace
