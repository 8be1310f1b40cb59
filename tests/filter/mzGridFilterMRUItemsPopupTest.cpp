#include "filter/mzGridFilterMRUItemsPopup.h"

#include <gtest/gtest.h>

#include "GridFilterTestSupport.h"
#include "filter/mzGridFilterPopup.h"
#include "filter/mzGridFilterUIImpl.h"
#include "grid/table/mzGridFilterViewInfo.h"

namespace {

TVariant S(const char* AText) { return TVariant(std::string(AText)); }

// Four persons' cities; each filter is chosen in the City row's dropdown, as a user does.
class GridFilterMRUItemsPopupTest : public testing::Test {
protected:
  GridFilterMRUItemsPopupTest() {
    F.Fill({{S("Ann"), S("Oslo")}, {S("Bob"), S("Lyon")}, {S("Cid"), S("Oslo")}, {S("Dee"), S("Rome")}});
    F.Layout({0, 0, 500, 300});
  }
  void Choose(const std::string& ACity) {
    TmzGridFilterPopup& popup = TmzGridFilterUI::PopupOf(*F.View);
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
  F.Relayout();
  EXPECT_FALSE(Box().Visible());
  EXPECT_EQ(F.View->Filtering().MRUItems().VisibleCount(), 1);
}

TEST_F(GridFilterMRUItemsPopupTest, ListsTheOtherRecentFiltersAndChoosingOneAppliesIt) {
  Choose("Oslo");
  Choose("Lyon");
  Choose("Rome");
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

  Recent().ApplyEntry(1);
  EXPECT_EQ(F.Filter().FilterCaptionText(), "(City = Oslo)");
  EXPECT_EQ(Shown(), 2);
  Recent().FillEntries(0);
  ASSERT_EQ(Recent().EntryCount(), 2);
  EXPECT_EQ(Recent().EntryText(0), "(City = Rome)") << "the one just left comes first";
  EXPECT_EQ(Recent().EntryText(1), "(City = Lyon)");
  F.Relayout();
  EXPECT_EQ(Box().Text(), "(City = Oslo)");

  Recent().ApplyEntry(5);
  EXPECT_EQ(F.Filter().FilterCaptionText(), "(City = Oslo)") << "an index outside the list changes nothing";
}

}  // namespace
