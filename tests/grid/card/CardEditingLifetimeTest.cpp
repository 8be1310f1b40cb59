// Input that changes the focus, starts or ends an edit while a card's cell handles it: the card's
// layout is made anew meanwhile (the dataset entering or leaving edit mode recalculates the cards),
// and the handler must not touch the cell it ran in once that cell is gone. The sanitizer build
// turns a slip here into a failure; the normal build checks where the focus and the typing went.
#include <gtest/gtest.h>

#include "grid/card/mzGridCardViewInfo.h"
#include "grid/card/mzGridCardViewViewInfo.h"
#include "grid/card/mzGridDBCardView.h"
#include "grid/table/mzGridEditingController.h"
#include "platform/ui/InputSimulation.h"
#include "tests/grid/table/DBGridFixture.h"

namespace {

class CardEditingLifetimeTest : public testing::Test {
protected:
  CardEditingLifetimeTest() {
    F.SetDataSet(F.CreateTable("PERSONS",
                               {{"ID", ftInteger}, {"FIRSTNAME", ftString, 20}, {"SECONDNAME", ftString, 20}},
                               {{TVariant(1), TVariant("Helga"), TVariant("Brandvold")},
                                {TVariant(2), TVariant("Tobias"), TVariant("Wendlinger")}}));
    F.View->OptionsView().SetCellAutoHeight(true);
    for (const char* field : {"ID", "FIRSTNAME", "SECONDNAME"}) F.AddItem(field);
    F.Show();
  }
  // The middle of AItem's value cell in the first card, in the site's coordinates.
  TPoint ValueCellOf(TmzCustomGridTableItem* AItem) const {
    const auto& viewInfo = static_cast<TmzGridCardViewViewInfo&>(*F.View->ViewInfo());
    const TmzGridCardViewInfo* card = viewInfo.CardsViewInfo().Cards(0);
    const TRect r = card->FindRow(AItem)->ValueCell()->Bounds();
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }

  TDBGridFixtureOf<TmzGridDBCardView> F;
};

TEST_F(CardEditingLifetimeTest, ClickOnAnotherCellOfTheCardWhileTypingMovesTheFocusThere) {
  F.Focus(0, F.Items[1]);
  SimulateKeyStroke(F.Form, 'X');  // opens the editor; the dataset goes into edit mode
  Application->ProcessMessages();
  ASSERT_TRUE(F.Editing().IsEditing());
  SimulateClick(F.View->Site(), ValueCellOf(F.Items[2]));
  Application->ProcessMessages();
  EXPECT_EQ(F.View->Controller().FocusedItem(), F.Items[2]);
  EXPECT_NE(F.Editing().EditingItem(), F.Items[1]) << "the typing was taken from the first cell";
  F.View->DataController()->PostEditing();
  EXPECT_EQ(F.StoredValue("ID", TVariant(1), "FIRSTNAME").AsString(), "x");
  EXPECT_TRUE(F.Errors.empty());
}

}  // namespace
