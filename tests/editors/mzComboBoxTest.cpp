// The text combo box: its drop-down list (size, keys, mouse, owner drawing) and typing with
// completion under the three list styles.
#include <gtest/gtest.h>

#include <set>

#include "ComboBoxTestSupport.h"
#include "platform/ui/Snapshot.h"

namespace {
class ComboBoxTest : public ComboFormTest {
protected:
  // Takes the first item's height as that of every row, which holds only while no handler gives
  // the items different heights.
  int RowHeight() const { return Combo->ListBox().ItemHeights(0); }
};
}  // namespace

TEST_F(ComboBoxTest, TheDropDownShowsDropDownRowsRowsAndIsAtLeastAsWideAsTheEditor) {
  struct TCase {
    int Rows;
    const char* LongItem;  // added as an eighth item when set
    int ExpectedRows;
    bool WiderThanEditor;
  };
  const TCase cases[] = {
      {8, nullptr, 7, false},  // all seven fit: no scroll bar
      {3, nullptr, 3, false},
      {8, "A very long item that is wider than the editor itself", 8, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Rows);
    // The items are copied, extended and assigned back as a whole, so the long one goes in through
    // the property's setter. It is the last case, so the others still see seven items.
    if (c.LongItem) {
      TStringList items;
      items.Assign(Properties().Items());
      items.Add(c.LongItem);
      Properties().SetItems(items);
    }
    Properties().SetDropDownRows(c.Rows);
    Combo->DropDown();
    const TPopupWindow& popup = Combo->PopupWindow();
    EXPECT_EQ(popup.Height(), c.ExpectedRows * RowHeight());
    EXPECT_EQ(Combo->ListBox().VisibleRowCount(), c.ExpectedRows);
    EXPECT_EQ(popup.Width() > Combo->Width(), c.WiderThanEditor);
    EXPECT_GE(popup.Width(), Combo->Width());
    // The bar appears only when items are left over: 7 items in 3 rows need it, while 7 or 8 items
    // in 8 rows do not.
    EXPECT_EQ(Combo->ListBox().IsScrollBarVisible(sbVertical), Properties().Items().Count() > c.Rows);
    // Closing lets the next case open the list again with its own row count and items.
    Combo->CloseUp(false);
  }
  EXPECT_GT(RowHeight(), 10) << "a row holds a line of text";
}

TEST_F(ComboBoxTest, NavigationKeysMoveTheSelectionAndKeepItInView) {
  Properties().SetDropDownRows(3);
  Combo->SetEditValue(TVariant(u"Cherry"));  // item 2
  struct TCase {
    std::uint16_t Key;
    int Index;
    int Top;
  };
  // With 3 rows in view a page key moves by 2: from 3 to 5, then to 6, where the last item stops
  // it. The top row moves only as far as needed: item 5 needs rows 3 to 5, and going back to item
  // 4 leaves the top at 4 because that row is still in view.
  const TCase steps[] = {
      {VK_DOWN, 3, 1},  {VK_NEXT, 5, 3}, {VK_NEXT, 6, 4}, {VK_DOWN, 6, 4},  // stops at the end
      {VK_PRIOR, 4, 4}, {VK_HOME, 0, 0}, {VK_UP, 0, 0},   {VK_END, 6, 4},
  };
  Combo->DropDown();
  ASSERT_EQ(Combo->ListBox().ItemIndex(), 2) << "the value's item is selected when the list opens";
  for (const TCase& s : steps) {
    Key(s.Key);
    EXPECT_EQ(Combo->ListBox().ItemIndex(), s.Index) << s.Key;
    EXPECT_EQ(Combo->ListBox().TopIndex(), s.Top) << s.Key;
  }
  // The keys moved only the list's selection; Enter is what writes the item to the value.
  EXPECT_TRUE(Combo->DroppedDown());
  Key(VK_RETURN);
  EXPECT_EQ(Value(), u"Grape");
}

TEST_F(ComboBoxTest, HoveringSelectsAndAClickChooses) {
  Combo->DropDown();
  TmzCustomComboBoxListBox& list = Combo->ListBox();
  const TRect third = list.ItemRect(2);
  SimulateMouseMove(&list, {third.Left + 5, third.Top + 2});
  EXPECT_EQ(list.HotIndex(), 2);
  EXPECT_EQ(list.ItemIndex(), 2);
  // Hovering has selected the third item in the list, but the editor's value is still null until
  // the click.
  EXPECT_EQ(Value(), u"<null>");
  const TRect fifth = list.ItemRect(4);
  SimulateClick(&list, {fifth.Left + 5, fifth.Top + 2});
  EXPECT_FALSE(Combo->DroppedDown());
  EXPECT_EQ(Value(), u"Elder");
  EXPECT_TRUE(Combo->HasFocus());
}

TEST_F(ComboBoxTest, OwnerDrawingMeasuresAndDrawsItems) {
  // A set, because an item may be painted more than once.
  std::set<int> drawn;
  Properties().OnMeasureItem = [](TObject*, TmzCustomComboBoxListBox*, int AIndex, int& AHeight) {
    AHeight = 10 + AIndex;  // variable heights
  };
  Properties().OnDrawItem = [&](TObject*, TmzCustomComboBoxListBox*, TmzCanvas&, int AIndex, const TRect& ARect,
                                TmzListItemStates, bool& ADone) {
    drawn.insert(AIndex);
    EXPECT_EQ(ARect.Height(), 10 + AIndex);
    ADone = true;
  };
  Properties().SetDropDownRows(4);
  Combo->DropDown();
  // Each row in view counts with its own height, 46 in all, not four times the first.
  EXPECT_EQ(Combo->PopupWindow().Height(), 10 + 11 + 12 + 13);
  const TRect third = Combo->ListBox().ItemRect(2);
  // The two rows above take 10 + 11 = 21 pixels and the third is 12 high, so it ends at 33. Its
  // first pixel row, 21, already belongs to it.
  EXPECT_EQ(third.Top, 21);
  EXPECT_EQ(third.Bottom, 33);
  EXPECT_EQ(Combo->ListBox().ItemAtPos({3, 21}), 2);
  // Saving the image makes the list paint, which must happen before the set of drawn items is
  // compared.
  SaveControlImage(Combo->ListBox(), testing::TempDir() + "/mzComboBox_ownerdraw.png");
  EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3})) << "the rows in view, each drawn by the handler";
}

TEST_F(ComboBoxTest, TypedTextIsCompletedAndAcceptedAsTheListStyleSays) {
  struct TCase {
    TmzEditDropDownListStyle Style;
    const char* Typed;
    std::u16string Text;   // shown after typing
    std::u16string Value;  // after Enter
  };
  const TCase cases[] = {
      {lsEditList, "ch", u"Cherry", u"Cherry"},  // completed
      {lsEditList, "xyz", u"xyz", u"xyz"},       // any text
      {lsEditFixedList, "b", u"Banana", u"Banana"},
      {lsEditFixedList, "xyz", u"xyz", u"Apple"},  // not an item: the value stays
      {lsFixedList, "d", u"Date", u"Date"},        // a character picks an item
      {lsFixedList, "dd", u"Date", u"Date"},       // the next item with "d": none other
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Typed) + " " + std::to_string(c.Style));
    // The list stays closed while typing, so Enter is handled by the editor's text and not by an
    // open list.
    Properties().SetImmediateDropDown(false);
    Properties().SetDropDownListStyle(c.Style);
    // Each case starts from Apple, which is what the rejected text must fall back to; with
    // everything selected, the typed characters replace it.
    Combo->SetEditValue(TVariant(u"Apple"));
    Combo->SetFocus();
    Combo->SelectAllText();
    Type(c.Typed);
    EXPECT_EQ(Combo->Text(), c.Text);
    Key(VK_RETURN);
    EXPECT_EQ(Value(), c.Value);
    // After Enter the text shows the value again: the rejected "xyz" turns back into Apple.
    EXPECT_EQ(Combo->Text(), c.Value);
  }
  EXPECT_TRUE(Errors.empty());
}

TEST_F(ComboBoxTest, CompletionLeavesTheAddedPartSelectedSoTypingGoesOn) {
  Properties().SetImmediateDropDown(true);
  Combo->SelectAllText();
  Type("b");
  EXPECT_EQ(Combo->Text(), u"Banana");
  // One typed letter plus five selected ones make up Banana. The next key therefore overwrites
  // only the added part, giving Bx, with the capital B kept from the item.
  EXPECT_EQ(Combo->Edit().SelStart(), 1);
  EXPECT_EQ(Combo->Edit().SelLength(), 5);
  EXPECT_EQ(Combo->ListBox().ItemIndex(), 1) << "the open list follows the completion";
  Type("x");
  EXPECT_EQ(Combo->Text(), u"Bx");
  // No item starts with the new text, so the list drops its selection instead of staying on
  // Banana.
  EXPECT_EQ(Combo->ListBox().ItemIndex(), -1);
}
