// What a screen reader is told about a card view: the cards on screen, their names and rows, the
// focus, and ids that go invalid when their card leaves the screen or its record goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/card/mzGridCardViewAccessibility.h"
#include "grid/table/mzGridTableController.h"
#include "tests/grid/card/CardViewFixture.h"

namespace {

class CardAccessibilityTest : public testing::Test {
protected:
  CardAccessibilityTest() {
    F.Rows[0]->SetKind(rkCaption);
    F.View->OptionsSelection().SetCellSelect(true);
  }
  // The names (and values, "NAME=VALUE") of the children of AId.
  std::vector<std::string> Children(TAccessibleId AId) const {
    std::vector<std::string> result;
    for (int i = 0; i < A.AccessibleChildCount(AId); ++i) {
      const TAccessibleInfo info = A.AccessibleInfo(A.AccessibleChild(AId, i));
      result.push_back(info.Value.empty() ? info.Name : info.Name + "=" + info.Value);
    }
    return result;
  }

  TCardViewFixture F{{"FullName", "FIRSTNAME", "BIRTHCOUNTRY"}};
  TmzGridCardViewAccessibility A{*F.View};
};

TEST_F(CardAccessibilityTest, TheCardsOnScreenAreGroupsNamedByTheirCaptionWithTheirRows) {
  F.Fill({{"Helga Brandvold (1)", "Helga", "Norway"}, {"Tobias Wendlinger (2)", "Tobias", ""}});
  F.Layout({0, 0, 600, 400});
  const TAccessibleInfo list = A.AccessibleInfo(0);
  EXPECT_EQ(list.Role, arList);
  EXPECT_GE(list.GridColumns, 1);
  EXPECT_EQ(Children(0), (std::vector<std::string>{"Helga Brandvold (1)", "Tobias Wendlinger (2)"}));
  const TAccessibleId first = A.AccessibleChild(0, 0);
  EXPECT_EQ(A.AccessibleInfo(first).Role, arGrouping);
  EXPECT_EQ(A.AccessibleInfo(first).Bounds, F.Card(0)->Bounds());
  // The caption row names the card; the data rows are its children, named by caption, valued by text.
  EXPECT_EQ(Children(first), (std::vector<std::string>{"FIRSTNAME=Helga", "BIRTHCOUNTRY=Norway"}));
  EXPECT_EQ(Children(A.AccessibleChild(0, 1)), (std::vector<std::string>{"FIRSTNAME=Tobias", "BIRTHCOUNTRY"}));
  const TAccessibleId row = A.AccessibleChild(first, 1);
  EXPECT_EQ(A.AccessibleParent(row), first);
  EXPECT_EQ(A.AccessibleParent(first), 0u);
  EXPECT_EQ(A.AccessibleInfo(row).Role, arCell);
}

TEST_F(CardAccessibilityTest, TheFocusedCardAndRowAreTheFocus) {
  F.FillRecords(3);
  F.Layout({0, 0, 600, 400});
  TmzCustomGridTableController& controller = F.View->Controller();
  controller.FocusRecord(F.Record(1));
  controller.SetFocusedItem(nullptr);
  const TAccessibleId second = TmzGridCardViewAccessibility::CardId(F.Record(1)->RecordIndex());
  EXPECT_EQ(A.AccessibleFocus(), second);
  EXPECT_TRUE(A.AccessibleInfo(second).States.Contains(asFocused));
  controller.SetFocusedItem(F.Rows[2]);
  const TAccessibleId row = A.AccessibleFocus();
  EXPECT_EQ(A.AccessibleParent(row), second);
  EXPECT_EQ(A.AccessibleInfo(row).Name, "BIRTHCOUNTRY");
  EXPECT_TRUE(A.AccessibleInfo(row).States.Contains(asFocused));
  EXPECT_FALSE(A.AccessibleInfo(second).States.Contains(asFocused)) << "the row has it, not the card";
  // The reader's press focuses a card.
  EXPECT_TRUE(A.AccessibleDoDefaultAction(TmzGridCardViewAccessibility::CardId(F.Record(2)->RecordIndex())));
  EXPECT_EQ(controller.FocusedRecord(), F.Record(2));
}

TEST_F(CardAccessibilityTest, IdsOfCardsThatLeftTheScreenOrWhoseRecordWentAreUnknown) {
  F.FillRecords(200);
  F.Layout({0, 0, 600, 400});
  const int shown = A.AccessibleChildCount(0);
  ASSERT_GT(shown, 0);
  EXPECT_LT(shown, 50) << "only the cards on screen are nodes";
  const TAccessibleId first = A.AccessibleChild(0, 0);
  const TAccessibleId firstRow = A.AccessibleChild(first, 0);
  F.View->Controller().SetTopRecordIndex(100);
  F.Relayout();
  EXPECT_FALSE(A.AccessibleExists(first));
  EXPECT_FALSE(A.AccessibleExists(firstRow));
  EXPECT_EQ(A.AccessibleInfo(first).Name, "");
  EXPECT_EQ(A.AccessibleChildCount(first), 0);
  EXPECT_FALSE(A.AccessibleDoDefaultAction(first));
  // Clearing the view leaves no card.
  F.Controller().SetRecordCount(0);
  F.Relayout();
  EXPECT_EQ(A.AccessibleChildCount(0), 0);
  EXPECT_EQ(A.AccessibleFocus(), 0u);
}

}  // namespace
