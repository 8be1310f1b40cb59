/*
 * Checks a grid item's filter dropdown: which entries it lists, what choosing one does to the
 * view's filter, and how keys reach it. The popup tests fill the dropdown for an item, choose an
 * entry by index or key, and read the outcome from the criteria and the number of records left. An
 * index refers to the list of the last fill, so filling has to come before choosing. A separate
 * test skips the popup and checks which criteria shapes the custom dialog can show. The last test
 * sends key strokes through a shown form instead of calling the popup directly.
 */
#include "filter/mzGridFilterPopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "GridFilterTestSupport.h"
#include "data/mzFilterOperators.h"
#include "filter/mzGridFilterUIImpl.h"
#include "grid/framework/mzGridSite.h"
#include "grid/table/mzGridTableController.h"
#include "platform/ui/Form.h"
#include "platform/ui/InputSimulation.h"
#include "platform/ui/Keys.h"

namespace {

TVariant S(const char* AText) { return TVariant(std::string(AText)); }

// Joins the entry texts with "|" so that one comparison covers content and order. The separator is
// recognized by its kind and written as "---", whatever text it has.
std::string Entries(const TmzGridFilterPopup& APopup) {
  std::string result;
  for (int i = 0; i < APopup.EntryCount(); ++i) {
    const bool separator = APopup.ValueList().Items(i).Kind == fvkRecentSeparator;
    result += (i ? "|" : "") + (separator ? std::string("---") : APopup.EntryText(i));
  }
  return result;
}

class GridFilterPopupTest : public testing::Test {
protected:
  GridFilterPopupTest() {
    // Three distinct cities in four records, and the expected counts follow from them: Paris
    // leaves 2 records, Code y leaves 2, both together leave 1.
    F.Fill({{S("Paris"), S("x")}, {S("Berlin"), S("y")}, {S("Paris"), S("y")}, {S("Rome"), S("x")}});
  }
  TmzGridFilterPopup& Popup() {
    // Created on first use and then kept, so repeated fills within a test act on the same popup.
    if (!FPopup) FPopup = TComponent::Create<TmzGridFilterPopup>(F.View, F.View);
    return *FPopup;
  }
  int Visible() const { return F.Controller().FilteredRecordCount(); }

  // Rows[0] is the City item and Rows[1] the Code item.
  TGridFilterFixture F{{"City", "Code"}};

private:
  TmzGridFilterPopup* FPopup = nullptr;
};

TEST_F(GridFilterPopupTest, EntriesWithAndWithoutBlanksAndRecentValues) {
  Popup().FillFilterPopup(F.Rows[0]);
  // No City is null yet, so the two blank entries are absent. Paris is listed once although two
  // records hold it, and the values are sorted, not in record order.
  EXPECT_EQ(Entries(Popup()), "(All)|(Custom...)|Berlin|Paris|Rome");
  EXPECT_EQ(Popup().ListBox().ItemIndex(), 0) << "(All) while the item has no condition";
  // A screen reader reads the same entries as list items, the chosen one focused.
  TAccessibleProvider& reader = Popup().ListBox();
  EXPECT_EQ(reader.AccessibleInfo(0).Role, arList);
  ASSERT_EQ(reader.AccessibleChildCount(0), 5);
  // Child 2 is Berlin because (All) and (Custom...) take positions 0 and 1.
  EXPECT_EQ(reader.AccessibleInfo(reader.AccessibleChild(0, 2)).Name, "Berlin");
  EXPECT_EQ(reader.AccessibleFocus(), reader.AccessibleChild(0, 0));

  // Record 1 was the only one with Berlin, so the null both brings in the blank entries and
  // removes Berlin from the values.
  F.Controller().SetValue(1, 0, TVariant::Null());
  Popup().FillFilterPopup(F.Rows[0]);
  EXPECT_EQ(Entries(Popup()), "(All)|(Custom...)|(Blanks)|(NonBlanks)|Paris|Rome");

  // Rome is added first and Paris second, and the list shows the latest first. A recent value also
  // keeps its place among the ordinary values below.
  F.Rows[0]->DataBinding()->FilterMRUValueItems().Add(S("Rome"), "Rome");
  F.Rows[0]->DataBinding()->FilterMRUValueItems().Add(S("Paris"), "Paris");
  Popup().FillFilterPopup(F.Rows[0]);
  EXPECT_EQ(Entries(Popup()), "Paris|Rome|---|(All)|(Custom...)|(Blanks)|(NonBlanks)|Paris|Rome");

  F.View->Filtering().SetRowMRUItemsList(false);
  Popup().FillFilterPopup(F.Rows[0]);
  EXPECT_EQ(Entries(Popup()), "(All)|(Custom...)|(Blanks)|(NonBlanks)|Paris|Rome") << "recent values switched off";
}

TEST_F(GridFilterPopupTest, ItemHandlersChangeTheListAndTheTexts) {
  F.Rows[0]->OnGetFilterValues = [](TObject*, TmzFilterValueList* AList) {
    // The added entry carries the value 1 and its own text, and is expected after the fixed
    // entries and before the values found in the records.
    AList->AddEntry(fvkUserChoice, TVariant(1), false, "Capitals");
  };
  F.Rows[0]->OnGetFilterDisplayText = [](TObject*, const TVariant& AValue, std::string& AText) {
    // Null values and the handler's own entry keep their text, so the brackets appear on the three
    // cities only.
    if (!AValue.IsNull() && AText != "Capitals") AText = "<" + AText + ">";
  };
  TVariant chosen;
  F.Rows[0]->OnUserFiltering = [&](TObject*, const TVariant& AValue, const std::string&) { chosen = AValue; };
  Popup().FillFilterPopup(F.Rows[0]);
  EXPECT_EQ(Entries(Popup()), "(All)|(Custom...)|Capitals|<Berlin>|<Paris>|<Rome>");
  // Index 2 is Capitals, after (All) and (Custom...). Its value must arrive in OnUserFiltering.
  Popup().ApplyFilterPopupEntry(2);
  EXPECT_EQ(chosen.AsInteger(), 1);
  EXPECT_EQ(F.View->Filtering().MRUItems().Count(), 0) << "a user choice adds no recent filter";
}

TEST_F(GridFilterPopupTest, BlanksAndNonBlanksUseTheNullOperators) {
  F.Controller().SetValue(1, 0, TVariant::Null());
  struct Case {
    const char* Entry;
    TmzFilterOperatorCode Code;
    int Visible;
  };
  // The second pass starts with the first pass's filter still set. That lets the root count of 1
  // below prove replacement: an added condition would make it 2.
  for (const Case& c : {Case{"(Blanks)", focEqual, 1}, Case{"(NonBlanks)", focNotEqual, 3}}) {
    SCOPED_TRACE(c.Entry);
    Popup().FillFilterPopup(F.Rows[0]);
    const std::string entries = Entries(Popup());
    // The index is found by text. Both entries are listed because record 1 holds a null.
    int index = 0;
    while (Popup().EntryText(index) != c.Entry) ++index;
    Popup().ApplyFilterPopupEntry(index);
    TmzFilterCriteriaItem* criterion = F.Filter().FindCriterionBySubject(F.Rows[0]);
    ASSERT_NE(criterion, nullptr);
    EXPECT_EQ(criterion->OperatorCode(), c.Code);
    EXPECT_TRUE(criterion->Value().IsNull());
    // The condition's display text differs from the entry's text, "(Blanks)" or "(NonBlanks)".
    EXPECT_EQ(criterion->DisplayValue(), "blank");
    EXPECT_NE(F.Filter().FilterCaptionText().find("blank"), std::string::npos) << F.Filter().FilterCaptionText();
    EXPECT_EQ(F.Filter().Root()->Count(), 1) << "replaces the item's previous condition";
    EXPECT_EQ(Visible(), c.Visible);
    // A new fill derives the selection from the filter, so this checks the way back from condition
    // to entry.
    Popup().FillFilterPopup(F.Rows[0]);
    EXPECT_EQ(Popup().EntryText(Popup().ListBox().ItemIndex()), c.Entry) << "the open dropdown shows the choice";
  }
}

TEST_F(GridFilterPopupTest, ChoosingAValueReplacesTheItemsConditionsOnly) {
  // A two-condition filter on City (as the custom dialog writes it) and one on Code.
  UpdateLocked(
      F.Filter(),
      [&] {
        // Together with the Code condition below this reads: (City = Berlin or City = Rome) and
        // Code = y. The update lock groups the three additions into one change.
        TmzFilterCriteriaItemList* list = F.Filter().Root()->AddCriteriaList(fjOr);
        list->AddCriterion(F.Rows[0], focEqual, S("Berlin"), "Berlin");
        list->AddCriterion(F.Rows[0], focEqual, S("Rome"), "Rome");
        F.Filter().Root()->AddCriterion(F.Rows[1], focEqual, S("y"), "y");
      },
      &TmzFilterCriteria::BeginUpdating, &TmzFilterCriteria::EndUpdating);
  Popup().FillFilterPopup(F.Rows[0]);
  EXPECT_EQ(Popup().EntryText(Popup().ListBox().ItemIndex()), "Berlin") << "the item's first condition decides";
  Popup().ApplyFilterPopupEntry(3);  // Paris
  // The Or list with its two conditions has given way to one City condition, and Code's is the
  // second child.
  ASSERT_EQ(F.Filter().Root()->Count(), 2);
  TmzFilterCriteriaItem* city = F.Filter().FindCriterionBySubject(F.Rows[0]);
  ASSERT_NE(city, nullptr);
  // The new condition hangs directly under the root, not inside the former Or list.
  EXPECT_EQ(city->Parent(), F.Filter().Root());
  EXPECT_EQ(city->Value().AsString(), "Paris");
  EXPECT_NE(F.Filter().FindCriterionBySubject(F.Rows[1]), nullptr) << "Code keeps its condition";
  EXPECT_TRUE(F.Filter().Active());
  EXPECT_EQ(Visible(), 1) << "Paris and y";
  EXPECT_EQ(F.Rows[0]->DataBinding()->FilterMRUValueItems().Count(), 1);
  EXPECT_EQ(F.View->Filtering().MRUItems().Count(), 1);

  Popup().FillFilterPopup(F.Rows[0]);
  EXPECT_EQ(Popup().EntryText(Popup().ListBox().ItemIndex()), "Paris");
  // (All) is looked up by kind because its index is not fixed: choosing Paris left a recent value,
  // and recent values are listed ahead of (All).
  Popup().ApplyFilterPopupEntry(Popup().ValueList().FindEntryByKind(fvkAll));
  EXPECT_EQ(F.Filter().FindCriterionBySubject(F.Rows[0]), nullptr);
  // Only Code = y is left, which matches the second and third records.
  EXPECT_EQ(Visible(), 2);
  Popup().ApplyFilterPopupEntry(-1);
  EXPECT_EQ(Visible(), 2) << "no entry, no change";
}

TEST_F(GridFilterPopupTest, CustomOpensTheDialogOrTheBuilderForATooComplexFilter) {
  TRecordingFilterUI ui;
  // A change made while the dialog is open (the builder's Apply) filters the cards at once.
  int visibleWhileOpen = -1;
  ui.WhileOpen = [&] {
    F.Filter().Root()->AddCriterion(F.Rows[0], focEqual, S("Rome"), "Rome");
    F.Filter().SetActive(true);
    visibleWhileOpen = Visible();
  };
  Popup().FillFilterPopup(F.Rows[0]);
  Popup().ApplyFilterPopupEntry(1);
  EXPECT_EQ(ui.DialogItem, F.Rows[0]);
  EXPECT_EQ(ui.BuilderCount, 0);
  EXPECT_EQ(visibleWhileOpen, 1);
  // The callback adds a Rome condition whenever it runs, so it is removed before the criteria for
  // the next part are built.
  ui.WhileOpen = nullptr;
  F.Filter().ClearCriteria();

  // Two items joined by Or at the root: the dialog cannot show it.
  F.Filter().Root()->SetJunction(fjOr);
  F.Filter().Root()->AddCriterion(F.Rows[0], focEqual, S("Rome"), "Rome");
  F.Filter().Root()->AddCriterion(F.Rows[1], focEqual, S("x"), "x");
  // Reset so that a null afterwards proves the dialog was not asked for.
  ui.DialogItem = nullptr;
  ui.ApplyInBuilder = true;
  // No refill is needed: the list from the fill above still has (Custom...) at index 1.
  Popup().ApplyFilterPopupEntry(1);
  EXPECT_EQ(ui.DialogItem, nullptr);
  EXPECT_EQ(ui.BuilderCount, 1);
  EXPECT_TRUE(F.Filter().Active()) << "applying in the builder activates the filter";
  EXPECT_EQ(F.View->Filtering().MRUItems().Count(), 1);

  bool asked = false;
  F.View->OnFilterCustomization = [&](TObject*, bool& ADone) {
    asked = true;
    // Setting ADone tells the caller that the handler did the work, so the builder count stays at
    // 1.
    ADone = true;
  };
  Popup().ApplyFilterPopupEntry(1);
  EXPECT_TRUE(asked);
  EXPECT_EQ(ui.BuilderCount, 1) << "the handler took over";

  // This handler also reports the work as done, so OnFilterCustomization must not be reached,
  // which the cleared flag shows.
  F.View->OnFilterDialogShow = [&](TObject*, TmzCustomGridTableItem*, bool& ADone) { ADone = true; };
  asked = false;
  Popup().ApplyFilterPopupEntry(1);
  EXPECT_FALSE(asked) << "OnFilterDialogShow comes first";
}

// The dialog can show a root joined by And in which an item appears once, either as a single
// condition or as a list of two conditions on that item joined by And or Or. The cases break one
// rule at a time; "root Or" has no conditions at all, so the junction alone decides.
TEST(GridFilterTooComplexTest, ShapesTheDialogCanShow) {
  TGridFilterFixture f({"A", "B"});
  TObject* a = f.Rows[0];
  TObject* b = f.Rows[1];
  struct Case {
    const char* Name;
    std::function<void(TmzFilterCriteria&)> Build;
    bool TooComplex;
  };
  const Case cases[] = {
      {"empty", [](TmzFilterCriteria&) {}, false},
      {"one per item",
       [&](TmzFilterCriteria& C) {
         C.Root()->AddCriterion(a, focLike, S("P%"), "P%");
         C.Root()->AddCriterion(b, focNotEqual, TVariant::Null(), "blank");
       },
       false},
      {"two on one item",
       [&](TmzFilterCriteria& C) {
         // The list counts as the item's one appearance under the root, so A < B or A > R is still
         // showable.
         TmzFilterCriteriaItemList* list = C.Root()->AddCriteriaList(fjOr);
         list->AddCriterion(a, focLess, S("B"), "B");
         list->AddCriterion(a, focGreater, S("R"), "R");
       },
       false},
      {"root Or", [&](TmzFilterCriteria& C) { C.Root()->SetJunction(fjOr); }, true},
      {"item twice",
       [&](TmzFilterCriteria& C) {
         // The same two conditions would be accepted inside a list. Placed side by side under the
         // root they are not.
         C.Root()->AddCriterion(a, focEqual, S("x"), "x");
         C.Root()->AddCriterion(a, focEqual, S("y"), "y");
       },
       true},
      {"between", [&](TmzFilterCriteria& C) { C.Root()->AddCriterion(a, focBetween, S("x"), "x"); }, true},
      {"list of two items",
       [&](TmzFilterCriteria& C) {
         TmzFilterCriteriaItemList* list = C.Root()->AddCriteriaList(fjAnd);
         list->AddCriterion(a, focEqual, S("x"), "x");
         list->AddCriterion(b, focEqual, S("y"), "y");
       },
       true},
      {"list of three",
       [&](TmzFilterCriteria& C) {
         TmzFilterCriteriaItemList* list = C.Root()->AddCriteriaList(fjAnd);
         // Three conditions on one item exceed the two that the dialog can show.
         for (const char* v : {"x", "y", "z"}) list->AddCriterion(a, focEqual, S(v), v);
       },
       true},
      {"list with NotAnd",
       [&](TmzFilterCriteria& C) {
         TmzFilterCriteriaItemList* list = C.Root()->AddCriteriaList(fjNotAnd);
         list->AddCriterion(a, focEqual, S("x"), "x");
         list->AddCriterion(a, focEqual, S("y"), "y");
       },
       true},
  };
  for (const Case& c : cases) {
    // A fresh criteria object for each case keeps one shape from leaking into the next.
    TmzFilterCriteria criteria;
    c.Build(criteria);
    EXPECT_EQ(TmzCustomGridTableFiltering::IsFilterTooComplex(criteria), c.TooComplex) << c.Name;
  }
}

TEST_F(GridFilterPopupTest, TypingSearchesTheEntriesAndKeysMoveTheSelection) {
  Popup().FillFilterPopup(F.Rows[0]);
  // The search ignores case: "p" finds Paris.
  EXPECT_TRUE(Popup().KeyPress(u'p'));
  EXPECT_EQ(Popup().EntryText(Popup().ListBox().ItemIndex()), "Paris");
  Popup().KeyPress(u'x');
  EXPECT_EQ(Popup().SearchText(), "p") << "a letter that matches nothing is dropped";
  EXPECT_EQ(Popup().EntryText(Popup().ListBox().ItemIndex()), "Paris");
  // Backspace removes the "p" first. Otherwise the search would be for "pR", which no entry
  // matches.
  Popup().KeyPress(u'\b');
  Popup().KeyPress(u'R');
  EXPECT_EQ(Popup().EntryText(Popup().ListBox().ItemIndex()), "Rome");
  Popup().KeyDown(VK_UP);
  EXPECT_EQ(Popup().EntryText(Popup().ListBox().ItemIndex()), "Paris");
  EXPECT_TRUE(Popup().KeyDown(VK_RETURN));
  EXPECT_EQ(Visible(), 2);
  // False means the popup did not use the key, so Tab is left to the caller.
  EXPECT_FALSE(Popup().KeyDown(VK_TAB));
}

TEST_F(GridFilterPopupTest, TheListShowsAtMostTheMaximumAndPaintsOnlyThoseInView) {
  std::vector<std::vector<TVariant>> records;
  // Numbering from 1000 gives every value four digits, so text order equals numeric order.
  for (int i = 0; i < 500; ++i) records.push_back({TVariant("v" + std::to_string(1000 + i)), S("x")});
  F.Fill(records);
  F.View->Filtering().SetRowPopupMaxDropDownItemCount(8);
  Popup().FillFilterPopup(F.Rows[0]);
  const TmzGridFilterPopupListBox& list = Popup().ListBox();
  EXPECT_EQ(Popup().ListSize().cy, 8 * list.ItemHeight());
  EXPECT_EQ(list.EndPaintedIndex() - list.FirstPaintedIndex(), 8);
  Popup().KeyDown(VK_END);
  // There are 502 entries, the two fixed ones plus 500 values, so the last index is 501. With
  // eight in view the top one is 494.
  EXPECT_EQ(list.ItemIndex(), 501);
  EXPECT_EQ(list.TopIndex(), 502 - 8) << "the selection scrolls into view";

  F.View->Filtering().SetRowPopupDropDownWidth(77);
  Popup().FillFilterPopup(F.Rows[0]);
  EXPECT_EQ(Popup().ListSize().cx, 77);
}

TEST_F(GridFilterPopupTest, KeysTypedInTheViewGoToItsOpenDropdown) {
  TmzGridFilterUI ui;
  ImzGridFilterUI* previous = mzGridFilterUI();
  // The filter UI is global and this one is a local object, so the previous one must be put back
  // before the test ends.
  mzSetGridFilterUI(&ui);
  std::unique_ptr<TForm> form(TComponent::Create<TForm>(nullptr));
  form->SetBounds(0, 0, 640, 440);
  F.Grid->SetParent(form.get());
  form->Show();
  F.View->Site()->SetFocus();
  F.Controller().SetFocusedRowIndex(0);
  // Captures the focused card and the focused item together, so a move in either direction shows
  // up in one comparison.
  auto focus = [&] { return std::pair(F.Controller().FocusedRowIndex(), F.View->Controller().FocusedItem()); };
  const auto before = focus();
  ui.DropDownItemFilter(F.Rows[0], {10, 10, 30, 30});
  TmzGridFilterPopup& popup = TmzGridFilterUI::PopupOf(*F.View);
  ASSERT_TRUE(popup.IsPopupShown());

  // Letters search, arrows move the selection and not the focused card; Enter chooses.
  SimulateKeyStroke(form.get(), 'B');
  EXPECT_EQ(popup.EntryText(popup.ListBox().ItemIndex()), "Berlin");
  SimulateKeyStroke(form.get(), VK_DOWN);
  EXPECT_EQ(popup.EntryText(popup.ListBox().ItemIndex()), "Paris");
  SimulateKeyStroke(form.get(), VK_RIGHT);
  EXPECT_EQ(focus(), before) << "the cards underneath do not move";
  SimulateKeyStroke(form.get(), VK_RETURN);
  EXPECT_FALSE(popup.IsPopupShown());
  EXPECT_EQ(Visible(), 2);

  // Escape closes it unchanged; the view has its keys back.
  ui.DropDownItemFilter(F.Rows[0], {10, 10, 30, 30});
  ASSERT_TRUE(popup.IsPopupShown());
  SimulateKeyStroke(form.get(), VK_HOME);
  SimulateKeyStroke(form.get(), VK_ESCAPE);
  EXPECT_FALSE(popup.IsPopupShown());
  EXPECT_EQ(Visible(), 2);
  // Taken again after closing, because the filter applied by Enter may have changed the focus
  // since the first capture.
  const auto closed = focus();
  SimulateKeyStroke(form.get(), VK_DOWN);
  EXPECT_NE(focus(), closed);
  // The grid belongs to the fixture, so it leaves the form before the form is destroyed.
  F.Grid->SetParent(nullptr);
  mzSetGridFilterUI(previous);
}

}  // namespace
