// Items of a record view: the item list of the view, captions, editor properties, focus when items
// are hidden or shown, edit buttons.
#include <gtest/gtest.h>

#include "data/mzFilterCriteria.h"
#include "editors/mzEditRepositoryItems.h"
#include "editors/mzTextEdit.h"
#include "tests/grid/table/TableViewFixture.h"

namespace {

// Nothing has been removed or moved yet, so ID, index and visible index are all 0, 1, 2; the
// removal and move tests below show where they part.
TEST(ItemTest, JoiningAViewNumbersItemsAndMakesTheirFields) {
  TTableViewFixture f(3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(f.Items[size_t(i)]->Index(), i);
    EXPECT_EQ(f.Items[size_t(i)]->VisibleIndex(), i);
    EXPECT_EQ(f.Items[size_t(i)]->ID(), i);
    EXPECT_EQ(f.Controller().GetItem(i), f.Items[size_t(i)]);
  }
  EXPECT_EQ(f.Items[0]->MinWidth(), 20);
  // A width below the minimum is raised to it: 5 becomes 20.
  EXPECT_EQ(f.Items[0]->CheckWidth(5), 20);
  ASSERT_NE(f.Items[0]->DataBinding(), nullptr);
  EXPECT_EQ(f.Items[0]->DataBinding()->ValueType(), "String");
  // With no dataset field behind the binding, the base width of 64 applies.
  EXPECT_EQ(f.Items[0]->DataBinding()->DefaultWidth(), 64);
}

// Removal detaches an item without destroying it, so the pointer stays readable afterwards and the
// test has to delete it itself.
TEST(ItemTest, RemovingAnItemRenumbersTheOthersAndReleasesItsID) {
  TTableViewFixture f(3);
  TmzCustomGridTableItem* removed = f.Items[1];
  f.View->RemoveItem(removed);
  EXPECT_EQ(removed->GridView(), nullptr);
  EXPECT_EQ(removed->Index(), -1);
  // The data binding goes with the view membership, so code holding a removed item must expect
  // null here.
  EXPECT_EQ(removed->DataBinding(), nullptr);
  EXPECT_EQ(f.Items[2]->Index(), 1);
  EXPECT_EQ(f.Items[2]->VisibleIndex(), 1);
  EXPECT_EQ(f.Controller().ItemCount(), 2);
  EXPECT_EQ(f.Controller().GetItem(1), f.Items[2]);
  // The new item gets the released ID 1 rather than a fresh 3. An ID is therefore unique only
  // among the items now in the view and must not be kept as a lasting key.
  EXPECT_EQ(f.View->CreateItem()->ID(), 1);
  delete removed;
}

// Deleting an item directly also unlinks it from the view and from the data controller, with no
// RemoveItem call first. f.Items[0] dangles from then on, so only the second item is read.
TEST(ItemTest, FreeingAnItemTakesItOutOfItsView) {
  TTableViewFixture f(2);
  delete f.Items[0];
  EXPECT_EQ(f.View->ItemCount(), 1);
  EXPECT_EQ(f.Items[1]->Index(), 0);
  EXPECT_EQ(f.Controller().ItemCount(), 1);
}

// Target positions are clamped to the list: with 11 items 1000 becomes 10, and -5 becomes 0.
TEST(ItemTest, MovingAnItemFarBeyondTheEndPutsItLastWithItsValues) {
  TTableViewFixture f(11);
  std::vector<std::string> row;
  for (int i = 0; i < 11; ++i) row.push_back("v" + std::to_string(i));
  f.Fill({row});
  TmzCustomGridTableItem* moved = f.Items[2];
  f.View->MoveItem(moved, 1000);
  EXPECT_EQ(moved->Index(), 10);
  EXPECT_EQ(f.View->Items(10), moved);
  EXPECT_EQ(f.View->VisibleItems(10), moved);
  // The items behind the old place close the gap, so the former index 3 becomes 2.
  EXPECT_EQ(f.Items[3]->Index(), 2);
  EXPECT_EQ(f.Controller().GetItem(10), moved);
  // The value must travel with the item. Had only the view's list been reordered and not the
  // controller's fields, index 10 would read "v10" here.
  EXPECT_EQ(VarToStr(f.Record(0)->Value(moved)), "v2");
  f.View->MoveItem(moved, -5);
  EXPECT_EQ(moved->Index(), 0);
}

TEST(ItemTest, CaptionIsTheAssignedTextOnceAssigned) {
  TTableViewFixture f(1);
  TmzCustomGridTableItem* item = f.Items[0];
  // No field is bound and nothing is assigned, so the default caption is empty.
  EXPECT_EQ(item->Caption(), "");
  EXPECT_FALSE(item->IsCaptionAssigned());
  item->SetCaption("Name");
  EXPECT_EQ(item->Caption(), "Name");
  EXPECT_TRUE(item->IsCaptionAssigned());
  EXPECT_TRUE(item->IsCaptionStored());
}

// Three sources are tried in order: the repository item, the item's own properties, then the
// default editor of the value type. The test adds them from the weakest up and takes them away
// again.
TEST(ItemTest, RepositoryItemOverridesTheOwnProperties) {
  TTableViewFixture f(1);
  TmzCustomGridTableItem* item = f.Items[0];
  // One row is enough; it gives GetPropertiesFor a record to ask about further down.
  f.FillRecords(1);
  // Without own properties, the default editor of the value type applies.
  TmzEditRepositoryItem* defaultItem = DefaultEditDataRepositoryItems().ItemFor(TmzStringValueType::Instance());
  ASSERT_NE(defaultItem, nullptr);
  EXPECT_EQ(item->EffectiveProperties(), defaultItem->Properties());

  item->SetPropertiesClassName("TmzTextEditProperties");
  ASSERT_NE(item->Properties(), nullptr);
  EXPECT_EQ(item->PropertiesClassName(), "TmzTextEditProperties");
  EXPECT_EQ(item->EffectiveProperties(), item->Properties());

  auto repository = std::unique_ptr<TmzEditRepository>(TComponent::Create<TmzEditRepository>(nullptr));
  auto* repositoryItem = repository->AddNewItem<TmzEditRepositoryTextItem>();
  item->SetRepositoryItem(repositoryItem);
  EXPECT_EQ(item->EffectiveProperties(), repositoryItem->Properties());
  // With no OnGetProperties handler, the answer for a record is the same as the effective
  // properties.
  EXPECT_EQ(item->GetPropertiesFor(f.Record(0)), repositoryItem->Properties());

  // The repository item going away leaves the own properties.
  repository.reset();
  // Destroying the repository destroys its items too, so the grid item has to drop its pointer or
  // the next line would read freed memory.
  EXPECT_EQ(item->RepositoryItem(), nullptr);
  EXPECT_EQ(item->EffectiveProperties(), item->Properties());

  // An unknown class name clears the own properties instead of keeping the former ones, which
  // brings the default editor back.
  item->SetPropertiesClassName("TmzNoSuchProperties");
  EXPECT_EQ(item->Properties(), nullptr);
  EXPECT_EQ(item->EffectiveProperties(), defaultItem->Properties());
}

TEST(ItemTest, OnGetPropertiesChoosesPerRecord) {
  TTableViewFixture f(1);
  f.FillRecords(2);
  TmzCustomGridTableItem* item = f.Items[0];
  auto special = MakeObject<TmzTextEditProperties>(nullptr);
  item->OnGetProperties = [&](TObject*, TmzCustomGridRecord* ARecord, TmzCustomEditProperties*& AProperties) {
    // Leaving AProperties untouched keeps the effective properties, as record 0 shows; only record
    // 1 gets the special ones.
    if (ARecord->Index() == 1) AProperties = special.get();
  };
  EXPECT_EQ(item->GetPropertiesFor(f.Record(0)), item->EffectiveProperties());
  EXPECT_EQ(item->GetPropertiesFor(f.Record(1)), special.get());
}

// The focus may rest only on a visible item, so hiding the focused one passes it to a neighbour,
// and it is null while no item is visible.
TEST(ItemTest, HidingTheFocusedItemMovesTheFocusAndShowingOneTakesIt) {
  TTableViewFixture f(3);
  TmzCustomGridTableController& controller = f.View->Controller();
  EXPECT_EQ(controller.FocusedItem(), f.Items[0]);

  f.Items[0]->SetVisible(false);
  EXPECT_EQ(f.Items[0]->VisibleIndex(), -1);
  EXPECT_EQ(f.Items[1]->VisibleIndex(), 0);
  EXPECT_EQ(controller.FocusedItem(), f.Items[1]);

  f.Items[1]->SetVisible(false);
  f.Items[2]->SetVisible(false);
  EXPECT_EQ(controller.FocusedItem(), nullptr);
  // Showing an item takes the focus because none had it; item 2 gets it although it was not the
  // first one focused.
  f.Items[2]->SetVisible(true);
  EXPECT_EQ(controller.FocusedItem(), f.Items[2]);
}

TEST(ItemTest, SwitchingFocusingOffMovesTheFocusOn) {
  TTableViewFixture f(2);
  f.Items[0]->Options().SetFocusing(false);
  EXPECT_EQ(f.View->Controller().FocusedItem(), f.Items[1]);
  // An explicit request is refused as well, and the focus stays where it was instead of being
  // cleared.
  f.View->Controller().SetFocusedItem(f.Items[0]);
  EXPECT_EQ(f.View->Controller().FocusedItem(), f.Items[1]);
}

TEST(ItemTest, SwitchingFilteringOffDropsTheItemsConditions) {
  TTableViewFixture f(2);
  f.Fill({{"a", "x"}, {"b", "x"}, {"a", "y"}});
  TmzDataFilterCriteria& filter = f.Controller().Filter();
  filter.Root()->AddCriterion(f.Items[0], focEqual, TVariant(std::string("a")), "a");
  filter.Root()->AddCriterion(f.Items[1], focEqual, TVariant(std::string("x")), "x");
  filter.SetActive(true);
  // Both conditions must hold, so of (a,x), (b,x) and (a,y) only the first row passes.
  ASSERT_EQ(f.View->ViewData().RecordCount(), 1);

  f.Items[0]->Options().SetFiltering(false);
  EXPECT_EQ(filter.Root()->Count(), 1);
  // Only the condition "x" on the second item is left, which lets (a,x) and (b,x) through; the
  // rows are filtered again without a further call.
  EXPECT_EQ(f.View->ViewData().RecordCount(), 2);
}

// An item setting other than isebDefault wins over the view's. The argument of ShowsEditButtons
// tells whether the record is focused, which matters only for gsebForFocusedRecord.
TEST(ItemTest, ShowsEditButtonsFollowsItemThenViewSetting) {
  struct TCase {
    TmzGridItemShowEditButtons Item;
    TmzGridShowEditButtons View;
    bool Focused, Unfocused;
  };
  const TCase cases[] = {
      {isebAlways, gsebNever, true, true},    {isebNever, gsebAlways, false, false},
      {isebDefault, gsebAlways, true, true},  {isebDefault, gsebForFocusedRecord, true, false},
      {isebDefault, gsebNever, false, false},
  };
  TTableViewFixture f(1);
  for (const TCase& c : cases) {
    f.Items[0]->Options().SetShowEditButtons(c.Item);
    f.View->OptionsView().SetShowEditButtons(c.View);
    EXPECT_EQ(f.Items[0]->ShowsEditButtons(true), c.Focused) << c.Item << "/" << c.View;
    EXPECT_EQ(f.Items[0]->ShowsEditButtons(false), c.Unfocused) << c.Item << "/" << c.View;
  }
}

TEST(ItemTest, SortingGoesThroughTheDataController) {
  TTableViewFixture f(2);
  f.Fill({{"b", "1"}, {"c", "2"}, {"a", "3"}});
  f.Items[0]->SetSortOrder(soAscending);
  EXPECT_EQ(f.Controller().ItemSortOrder(0), soAscending);
  EXPECT_EQ(f.Items[0]->SortIndex(), 0);
  // Ascending order puts the row "a" first, and its second value is "3", so whole rows move and
  // not just the sorted column.
  EXPECT_EQ(VarToStr(f.Record(0)->Value(f.Items[1])), "3");
}

}  // namespace
