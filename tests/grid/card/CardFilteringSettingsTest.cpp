/*
 * Checks the filtering options of a card view: their defaults, their limits, copying, loading
 * under older property names and the list of recently used filters. Setters on the options object
 * push the counts on into the lists that keep the values, one list per row and one for the view,
 * so the checks read those lists as well as the options. The last test builds filters on the data
 * controller and adds each to the recent list in turn.
 */
#include <gtest/gtest.h>

#include "CardViewFixture.h"
#include "grid/card/mzGridCardView.h"

namespace {

TmzDataFilterCriteria& Filter(TCardViewFixture& F) { return F.Controller().Filter(); }

TEST(CardFilteringSettingsTest, DefaultsAndClamping) {
  TCardViewFixture f({"Name"});
  TmzGridCardViewFiltering& filtering = f.View->Filtering();
  EXPECT_TRUE(filtering.RowMRUItemsList());
  EXPECT_EQ(filtering.RowMRUItemsListCount(), 5);
  EXPECT_EQ(filtering.RowPopupDropDownWidth(), 0);
  EXPECT_TRUE(filtering.MRUItemsList());
  EXPECT_EQ(filtering.MRUItemsListCount(), 10);
  // The default of 10 shown filters gives room for 10 + 1 = 11 kept ones.
  EXPECT_EQ(filtering.MRUItems().MaxCount(), 11) << "one more than shown: the current filter is never shown";
  EXPECT_EQ(f.Rows[0]->DataBinding()->FilterMRUValueItems().MaxCount(), 5);

  TmzGridFilterBox& box = f.View->FilterBox();
  EXPECT_TRUE(box.CustomizeDialog());
  EXPECT_EQ(box.MRUItemsListDropDownCount(), 0);
  EXPECT_EQ(box.Position(), fpBottom);
  EXPECT_EQ(box.Visible(), fvNonEmpty);

  // Negative widths and counts are stored as 0 instead of being refused, and each of the three
  // setters is checked for it.
  filtering.SetRowPopupDropDownWidth(-3);
  filtering.SetRowPopupMaxDropDownItemCount(-1);
  box.SetMRUItemsListDropDownCount(-7);
  EXPECT_EQ(filtering.RowPopupDropDownWidth(), 0);
  EXPECT_EQ(filtering.RowPopupMaxDropDownItemCount(), 0);
  EXPECT_EQ(box.MRUItemsListDropDownCount(), 0);
}

TEST(CardFilteringSettingsTest, CountsReachTheRecentLists) {
  TCardViewFixture f({"Name", "City"});
  TmzGridCardViewFiltering& filtering = f.View->Filtering();
  filtering.SetRowMRUItemsListCount(2);
  // The row count is a view option, yet it must reach the value list of each row, not just the
  // first.
  for (TmzGridCardViewRow* row : f.Rows) EXPECT_EQ(row->DataBinding()->FilterMRUValueItems().MaxCount(), 2);
  filtering.SetRowMRUItemsListCount(-4);
  EXPECT_EQ(f.Rows[1]->DataBinding()->FilterMRUValueItems().MaxCount(), 0);

  filtering.SetMRUItemsListCount(3);
  EXPECT_EQ(filtering.MRUItems().MaxCount(), 4);
  // The extra place for the current filter is not added to 0: a result of 1 would limit the list
  // to a single filter instead of lifting the limit.
  filtering.SetMRUItemsListCount(0);
  EXPECT_EQ(filtering.MRUItems().MaxCount(), 0) << "0 keeps any number";
}

TEST(CardFilteringSettingsTest, AssignCopiesTheSixValues) {
  TCardViewFixture a({"Name"});
  TCardViewFixture b({"Name"});
  TmzGridCardViewFiltering& source = a.View->Filtering();
  source.SetRowMRUItemsList(false);
  source.SetRowMRUItemsListCount(7);
  source.SetRowPopupDropDownWidth(120);
  source.SetRowPopupMaxDropDownItemCount(4);
  source.SetMRUItemsList(false);
  source.SetMRUItemsListCount(2);
  b.View->Filtering().Assign(source);
  TmzGridCardViewFiltering& copy = b.View->Filtering();
  EXPECT_FALSE(copy.RowMRUItemsList());
  EXPECT_EQ(copy.RowMRUItemsListCount(), 7);
  EXPECT_EQ(copy.RowPopupDropDownWidth(), 120);
  EXPECT_EQ(copy.RowPopupMaxDropDownItemCount(), 4);
  EXPECT_FALSE(copy.MRUItemsList());
  // The source shows 2 filters, so the copy must keep 2 + 1 = 3. A plain copy of the stored count
  // would leave the target's list at its default of 11.
  EXPECT_EQ(copy.MRUItems().MaxCount(), 3) << "through the setter";
  EXPECT_EQ(b.Rows[0]->DataBinding()->FilterMRUValueItems().MaxCount(), 7);
}

TEST(CardFilteringSettingsTest, LegacyNamesAreForwarded) {
  TCardViewFixture f({"Name"});
  TmzGridCardViewFiltering& filtering = f.View->Filtering();
  TmzGridFilterBox& box = f.View->FilterBox();
  struct Case {
    const char* Name;
    const char* Value;
    bool Read;
  };
  // The cases run in order on one view. The rejected values for Position and MaxDropDownCount come
  // after the accepted ones, so the checks below also prove that a failed read leaves fpTop and 9
  // in place.
  const Case cases[] = {
      {"CustomizeDialog", "False", true},
      {"MRUItemsListDropDownCount", "6", true},
      {"Position", "fpTop", true},
      {"Visible", "fvAlways", true},
      {"DropDownWidth", "150", true},
      {"MaxDropDownCount", "9", true},
      {"Position", "fpLeft", false},
      {"MaxDropDownCount", "many", false},
      {"Unknown", "1", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(filtering.ReadLegacyProperty(c.Name, c.Value), c.Read) << c.Name << c.Value;
  EXPECT_FALSE(box.CustomizeDialog());
  EXPECT_EQ(box.MRUItemsListDropDownCount(), 6);
  EXPECT_EQ(box.Position(), fpTop);
  EXPECT_EQ(box.Visible(), fvAlways);
  EXPECT_EQ(filtering.RowPopupDropDownWidth(), 150);
  EXPECT_EQ(filtering.RowPopupMaxDropDownItemCount(), 9);
}

TEST(CardFilteringSettingsTest, RecentFiltersKeepCopiesAndShowThoseOtherThanTheCurrent) {
  TCardViewFixture f({"Name"});
  f.Fill({{"a"}, {"b"}, {"c"}});
  TmzGridCardViewFiltering& filtering = f.View->Filtering();
  // No criterion has been set yet, so there is nothing to remember.
  filtering.AddCurrentFilterToRecent();
  EXPECT_EQ(filtering.MRUItems().Count(), 0) << "an empty filter is not added";

  filtering.SetMRUItemsListCount(2);
  // The kept list grows a, then b a, then c b a. Adding b again moves it instead of duplicating
  // it, which gives b c a. As b is also the current filter, it is left out of the shown items, and
  // c and a remain.
  for (const char* value : {"a", "b", "c", "b"}) {
    Filter(f).Root()->Clear();
    Filter(f).Root()->AddCriterion(f.Rows[0], focEqual, TVariant(std::string(value)), value);
    filtering.AddCurrentFilterToRecent();
  }
  // b moved to the front; three kept (two shown + the current one).
  ASSERT_EQ(filtering.MRUItems().Count(), 3);
  EXPECT_EQ(filtering.MRUItems().VisibleCount(), 2);
  // A missing criterion gives "none", so a lost copy fails the comparison instead of dereferencing
  // null.
  auto valueOf = [&](int AIndex) {
    TmzFilterCriteriaItem* criterion =
        filtering.MRUItems().VisibleItems(AIndex)->Criteria().FindCriterionBySubject(f.Rows[0]);
    return criterion ? criterion->Value().AsString() : std::string("none");
  };
  EXPECT_EQ(valueOf(0), "c");
  EXPECT_EQ(valueOf(1), "a");

  // The copies do not follow later changes of the view's filter.
  Filter(f).Root()->Clear();
  // The shown items are worked out only on request here. With the view's filter now empty, none of
  // the three kept filters equals the current one, so all three are shown.
  filtering.UpdateVisibleMRUItems();
  EXPECT_EQ(filtering.MRUItems().VisibleCount(), 3);
}

}  // namespace
