/*
 * Checks the list of recently used filters that drops down from the grid's filter box. Filters are
 * chosen through the City row's own dropdown, which makes them current and records them; the popup
 * then lists the recorded ones without the current one, latest first, and applies the chosen
 * entry. The filter box shows laid-out data, so the tests lay out the view again after a change
 * before reading it. The last test works with a real form and focus, to check where keys go while
 * the list is open.
 */
#include "filter/mzGridFilterMRUItemsPopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "GridFilterTestSupport.h"
#include "filter/mzGridFilterPopup.h"
#include "filter/mzGridFilterUIImpl.h"
#include "grid/framework/mzGridSite.h"
#include "grid/table/mzGridEditingController.h"
#include "grid/table/mzGridFilterViewInfo.h"
#include "grid/table/mzGridTableController.h"
#include "platform/ui/Form.h"
#include "platform/ui/InputSimulation.h"
#include "platform/ui/Keys.h"

namespace {

TVariant S(const char* AText) { return TVariant(std::string(AText)); }

// Four persons' cities; each filter is chosen in the City row's dropdown, as a user does.
class GridFilterMRUItemsPopupTest : public testing::Test {
protected:
  GridFilterMRUItemsPopupTest() {
    // Oslo occurs twice and the other cities once, so the number of records shown tells an Oslo
    // filter from the rest.
    F.Fill({{S("Ann"), S("Oslo")}, {S("Bob"), S("Lyon")}, {S("Cid"), S("Oslo")}, {S("Dee"), S("Rome")}});
    F.Layout({0, 0, 500, 300});
  }
  void Choose(const std::string& ACity) {
    TmzGridFilterPopup& popup = TmzGridFilterUI::PopupOf(*F.View);
    // Row 1 is City, the second name given to the fixture below. The popup has to be filled for
    // that row before its entries can be searched.
    popup.FillFilterPopup(F.Rows[1]);
    for (int i = 0; i < popup.EntryCount(); ++i)
      if (popup.EntryText(i) == ACity) popup.ApplyFilterPopupEntry(i);
    F.Relayout();
  }
  TmzGridFilterMRUItemsPopup& Recent() { return TmzGridFilterUI::RecentFiltersPopupOf(*F.View); }
  TmzGridFilterViewInfo& Box() const { return F.ViewInfo().FilterViewInfo(); }
  int Shown() const { return F.Controller().FilteredRecordCount(); }

  TGridFilterFixture F{{"Name", "City"}};
};

TEST_F(GridFilterMRUItemsPopupTest, ChoosingAValueShowsTheBoxAndClearingForgetsNoRecentFilter) {
  EXPECT_FALSE(Box().Visible());
  Choose("Oslo");
  ASSERT_TRUE(Box().Visible());
  EXPECT_EQ(Box().Text(), "(City = Oslo)");
  EXPECT_EQ(Shown(), 2);
  EXPECT_EQ(F.View->Filtering().MRUItems().VisibleCount(), 0) << "the current filter is not offered";

  // A change that does not go through the recent filters still refreshes what is offered.
  F.Filter().ClearCriteria();
  // The box's visibility comes from the last layout and would still be the old one without this.
  F.Relayout();
  EXPECT_FALSE(Box().Visible());
  EXPECT_EQ(F.View->Filtering().MRUItems().VisibleCount(), 1);
}

TEST_F(GridFilterMRUItemsPopupTest, ListsTheOtherRecentFiltersAndChoosingOneAppliesIt) {
  Choose("Oslo");
  Choose("Lyon");
  Choose("Rome");
  // Rome is current and left out, which leaves Lyon before Oslo. The argument is the least width
  // wanted, 0 for none.
  Recent().FillEntries(0);
  ASSERT_EQ(Recent().EntryCount(), 2);
  EXPECT_EQ(Recent().EntryText(0), "(City = Lyon)");
  EXPECT_EQ(Recent().EntryText(1), "(City = Oslo)");
  const int rowHeight = Recent().ListBox().ItemHeight();
  EXPECT_EQ(Recent().ListSize().cy, 2 * rowHeight) << "0 rows set: all of them";
  F.View->FilterBox().SetMRUItemsListDropDownCount(1);
  Recent().FillEntries(300);
  EXPECT_EQ(Recent().ListSize().cy, rowHeight);
  EXPECT_EQ(Recent().ListSize().cx, 300) << "as wide as the box's text and button";

  // Entry 1 can be applied although the list is now only one row high.
  Recent().ApplyEntry(1);
  EXPECT_EQ(F.Filter().FilterCaptionText(), "(City = Oslo)");
  EXPECT_EQ(Shown(), 2);
  // Oslo has moved to the front as the current filter, so Rome and Lyon remain, in the order they
  // were last used.
  Recent().FillEntries(0);
  ASSERT_EQ(Recent().EntryCount(), 2);
  EXPECT_EQ(Recent().EntryText(0), "(City = Rome)") << "the one just left comes first";
  EXPECT_EQ(Recent().EntryText(1), "(City = Lyon)");
  F.Relayout();
  EXPECT_EQ(Box().Text(), "(City = Oslo)");

  Recent().ApplyEntry(5);
  EXPECT_EQ(F.Filter().FilterCaptionText(), "(City = Oslo)") << "an index outside the list changes nothing";
}

TEST_F(GridFilterMRUItemsPopupTest, KeysTypedInTheViewGoToTheOpenList) {
  TmzGridFilterUI ui;
  ImzGridFilterUI* previous = mzGridFilterUI();
  // The installed object is a local of this test, so the previous one must be put back before the
  // end or the global pointer would dangle.
  mzSetGridFilterUI(&ui);
  std::unique_ptr<TForm> form(TComponent::Create<TForm>(nullptr));
  form->SetBounds(0, 0, 640, 440);
  F.Grid->SetParent(form.get());
  form->Show();
  F.View->Site()->SetFocus();
  Choose("Oslo");
  Choose("Lyon");
  Choose("Rome");
  F.Controller().SetFocusedRowIndex(0);
  // Row and item together, so that a move by an up or down key shows as well as one by a left or
  // right key.
  auto focus = [&] { return std::pair(F.Controller().FocusedRowIndex(), F.View->Controller().FocusedItem()); };
  const auto before = focus();
  auto key = [&](std::uint16_t AKey) { SimulateKeyStroke(form.get(), AKey); };
  auto selected = [&] {
    const int index = Recent().ListBox().ItemIndex();
    return index < 0 ? std::string("-") : Recent().EntryText(index);
  };

  // Lyon, Oslo: the arrows move the selection and stop at the ends, not the cards; a letter opens no
  // editor under the list; Enter chooses.
  ui.DropDownRecentFilters(F.View, {10, 10, 200, 30});
  ASSERT_TRUE(Recent().IsPopupShown());
  key(VK_DOWN);
  EXPECT_EQ(selected(), "(City = Lyon)");
  key(VK_DOWN);
  key(VK_DOWN);
  EXPECT_EQ(selected(), "(City = Oslo)");
  key(VK_UP);
  EXPECT_EQ(selected(), "(City = Lyon)");
  key(VK_RIGHT);
  key('X');
  EXPECT_EQ(focus(), before) << "the cards underneath do not move";
  EXPECT_FALSE(F.View->Controller().EditingController().IsEditing());
  key(VK_RETURN);
  EXPECT_FALSE(Recent().IsPopupShown());
  EXPECT_EQ(F.Filter().FilterCaptionText(), "(City = Lyon)");
  EXPECT_EQ(Shown(), 1);

  // Rome, Oslo with one row shown: End stays on it; Escape closes without choosing and the view has
  // its keys back.
  F.View->FilterBox().SetMRUItemsListDropDownCount(1);
  ui.DropDownRecentFilters(F.View, {10, 10, 200, 30});
  ASSERT_TRUE(Recent().IsPopupShown());
  key(VK_END);
  EXPECT_EQ(selected(), "(City = Rome)");
  key(VK_ESCAPE);
  EXPECT_FALSE(Recent().IsPopupShown());
  EXPECT_EQ(F.Filter().FilterCaptionText(), "(City = Lyon)");
  // Taken again, because the new filter changed the rows since the first position was noted.
  const auto closed = focus();
  key(VK_DOWN);
  EXPECT_NE(focus(), closed);
  // The fixture owns the grid and the form is local, so the grid leaves the form before the form
  // is destroyed.
  F.Grid->SetParent(nullptr);
  mzSetGridFilterUI(previous);
}

}  // namespace
