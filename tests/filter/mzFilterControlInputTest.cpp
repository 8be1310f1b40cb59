// The filter control under the keyboard and the mouse: parts, the row menu, the choice lists and
// the value editors.
#include <gtest/gtest.h>

#include "core/mzButton.h"
#include "filter/mzFilterControl.h"
#include "filter/mzFilterControlViewInfo.h"
#include "platform/ui/Keys.h"
#include "platform/ui/PopupMenu.h"
#include "tests/filter/FilterControlTestSupport.h"

namespace {

using FilterControlInput = FilterControlTest;

// The steps form one chain: a key acts on the focus the previous step left, so a step put in or
// taken out shifts what the later ones must expect. The walk starts at the button of the root, row
// 0.
TEST_F(FilterControlInput, ArrowsAndTabsWalkThePartsAndRows) {
  FillSampleFilter(*Source);
  Link();
  Control->SetWantTabs(true);
  ASSERT_TRUE(Control->Focused());
  struct Step {
    std::uint16_t Key;
    TShiftState Shift;
    int Row;  // -1: the add-condition button
    TmzFilterControlPart Part;
    int Value;
  };
  // In the sample filter row 1 is "Name like A%", row 2 the Or group, and rows 3 and 4 are
  // conditions inside that group. Tab runs through button, item, operator and value of row 1
  // before it reaches row 2, and Shift+Tab from there goes back to the value, not to the button of
  // row 1.
  const Step steps[] = {
      {VK_RIGHT, {}, 0, fcpBoolOperator, 0},
      {VK_RIGHT, {}, 0, fcpBoolOperator, 0},  // the last part of the root
      {VK_DOWN, {}, 1, fcpButton, 0},         // a condition has no junction: its button
      {VK_TAB, {}, 1, fcpItem, 0},
      {VK_TAB, {}, 1, fcpCondition, 0},
      {VK_TAB, {}, 1, fcpValue, 0},
      {VK_TAB, {}, 2, fcpButton, 0},  // on to the next row
      {VK_TAB, {ssShift}, 1, fcpValue, 0},
      {VK_DOWN, {}, 2, fcpButton, 0},
      {VK_DOWN, {}, 3, fcpButton, 0},
      {VK_RIGHT, {}, 3, fcpItem, 0},
      {VK_DOWN, {}, 4, fcpItem, 0},  // the same part where the row has one
      {VK_UP, {}, 3, fcpItem, 0},
      {VK_LEFT, {}, 3, fcpButton, 0},
  };
  for (const Step& s : steps) {
    // The checks are shared by the whole table, so the trace is what tells which step failed.
    SCOPED_TRACE(testing::Message() << "key " << s.Key << " to row " << s.Row << " part " << s.Part);
    Key(s.Key, s.Shift);
    EXPECT_EQ(Control->FocusedRow(), s.Row < 0 ? nullptr : Control->Rows(s.Row));
    EXPECT_EQ(Control->FocusedPart(), s.Part);
    EXPECT_EQ(Control->FocusedValueIndex(), s.Value);
  }
  // From the last part of the last row Tab goes to the add-condition button.
  Control->SetFocusedPart(Control->Rows(7), fcpAddValue);
  // Row 7 is "Age in 1, 2, 3", an in-list condition, so its last part is the add-value button and
  // not a value.
  Key(VK_TAB);
  EXPECT_EQ(Control->FocusedRow(), nullptr);
  EXPECT_EQ(Control->FocusedPart(), fcpAddCondition);
}

// Two ways out of the control: plain Tab while WantTabs is off, and Ctrl+Tab even while it is on.
// SetFocus between them is needed because the first Tab has already taken the focus away.
TEST_F(FilterControlInput, WithoutWantTabsTabLeavesTheControl) {
  Link();
  Key(VK_TAB);
  EXPECT_FALSE(Control->Focused());
  Control->SetFocus();
  Control->SetWantTabs(true);
  Key(VK_TAB, {ssCtrl});
  EXPECT_FALSE(Control->Focused()) << "Ctrl+Tab moves to the next control";
}

// MenuCaptions joins the entries with "|" and shows a separator as "-" and access keys as "&".
// ChooseMenu is given the caption without the "&".
TEST_F(FilterControlInput, RowMenuOffersWhatTheRowAllows) {
  Link();
  Key(VK_RETURN);  // the root's button has the focus
  EXPECT_EQ(MenuCaptions(Control->RowMenu()), "Add &Condition|Add &Group") << "nothing to clear yet";
  ChooseMenu(Control->RowMenu(), "Add Group");
  // Three rows from one choice: the root, the new group at row 1 and the condition the group
  // starts with at row 2.
  ASSERT_EQ(Control->RowCount(), 3);
  EXPECT_TRUE(Control->Rows(1)->IsGroup());
  EXPECT_EQ(Control->FocusedRow(), Control->Rows(2)) << "the group's first condition";
  EXPECT_EQ(Control->FocusedPart(), fcpItem);

  // Adding the group moved the focus into the new condition, so it has to go back to the root's
  // button before the root's menu can be opened again.
  Control->SetFocusedPart(Control->Rows(0), fcpButton);
  Key(VK_SPACE);
  EXPECT_EQ(MenuCaptions(Control->RowMenu()), "Add &Condition|Add &Group|-|Clear &All");
  // Nothing is chosen from this menu, so it is closed by hand before the focus moves to another
  // row.
  Control->RowMenu().CloseMenu();

  // On a condition the last entry removes that row, where the root offers to clear everything.
  Control->SetFocusedPart(Control->Rows(2), fcpButton);
  Key(VK_RETURN);
  EXPECT_EQ(MenuCaptions(Control->RowMenu()), "Add &Condition|Add &Group|-|&Remove Row");
  ChooseMenu(Control->RowMenu(), "Add Condition");
  EXPECT_EQ(Control->RowCount(), 4);
  // The menu was opened on row 2, a condition. A condition cannot hold rows, so the new one
  // becomes its sibling in the group at row 1.
  EXPECT_EQ(Control->Rows(3)->Parent(), Control->Rows(1)) << "into the row's group";

  Control->SetFocusedPart(Control->Rows(0), fcpButton);
  Key(VK_RETURN);
  ChooseMenu(Control->RowMenu(), "Clear All");
  EXPECT_EQ(Control->RowCount(), 1);
}

TEST_F(FilterControlInput, InsertAddsAConditionToTheFocusedRowsGroup) {
  FillSampleFilter(*Source);
  Link();
  // Row 3 lies in the Or group at row 2, so the new condition must get that group as its parent,
  // and the row count goes from 8 to 9.
  Control->SetFocusedPart(Control->Rows(3), fcpButton);  // Age between, in the Or group
  Key(VK_INSERT);
  ASSERT_EQ(Control->RowCount(), 9);
  // The new row is found through the focus, because Insert focuses what it adds. This keeps the
  // test free of the position it gets in the group.
  TmzCustomRowViewInfo* added = Control->FocusedRow();
  EXPECT_EQ(added->Parent(), Control->Rows(2));
  EXPECT_EQ(Control->FocusedPart(), fcpItem);
}

// Follows one condition through its three choice lists. The pointer c is read after each choice,
// which relies on choices changing the condition in place instead of rebuilding the rows.
TEST_F(FilterControlInput, ChoiceListsSetJunctionItemAndOperator) {
  Link();
  Control->AddCondition(&Control->Root());
  TmzConditionViewInfo* c = Condition(1);
  // The junction.
  SimulateClick(Control, Center(Group(0)->JunctionRect));
  EXPECT_EQ(ChoiceTexts(), "AND|OR|NOT AND|NOT OR") << "dropped down at once";
  EXPECT_TRUE(Control->ChoiceBox().Font().Style().Contains(fsUnderline)) << "in the junction font";
  Choose("NOT OR");
  // A choice closes the box and hands the focus back to the control. The Enter sent further down
  // depends on that to reach the control.
  EXPECT_FALSE(Control->ChoiceBoxActive());
  EXPECT_TRUE(Control->Focused());
  EXPECT_EQ(Group(0)->Junction, fjNotOr);
  // The item: the choice re-initialises the condition and moves on to the operator.
  SimulateClick(Control, Center(c->ItemRect));
  EXPECT_EQ(ChoiceTexts(), "Name|Age|Born|Married");
  Choose("Born");
  // Positions count from 0 in the order Name, Age, Born, Married, so "Born" is 2.
  EXPECT_EQ(c->ItemIndex, 2);
  EXPECT_EQ(Control->FocusedPart(), fcpCondition);
  // The operator: Enter on the focused part opens the list; values follow the choice.
  Key(VK_RETURN);
  const std::string operators = ChoiceTexts();
  // The operator list depends on the item: for the date item Born "like" is missing and the
  // relative date ranges are there.
  EXPECT_EQ(operators.find("like"), std::string::npos) << operators;
  EXPECT_NE(operators.find("is next two weeks"), std::string::npos) << operators;
  Choose("between");
  EXPECT_EQ(c->Operator, fdoBetween);
  // "between" needs a lower and an upper bound, so the condition gets two values, and the focus
  // goes to the first.
  EXPECT_EQ(c->ValueCount(), 2);
  EXPECT_EQ(Control->FocusedPart(), fcpValue);
  EXPECT_EQ(Control->FocusedValueIndex(), 0);
}

// Without sorting the same list reads Name, Age, Born, Married, the order of the source's items.
TEST_F(FilterControlInput, SortItemsSortsTheItemList) {
  Link();
  Control->SetSortItems(true);
  Control->AddCondition(&Control->Root());
  SimulateClick(Control, Center(Condition(1)->ItemRect));
  EXPECT_EQ(ChoiceTexts(), "Age|Born|Married|Name");
}

// Escape works in two stages: the first closes the dropped-down list, the second the box itself.
// The Down before it moves the highlight in the list, but ItemIndex stays 0 because nothing has
// been applied.
TEST_F(FilterControlInput, EscapeOnAnOpenListClosesOnlyTheList) {
  Link();
  Control->AddCondition(&Control->Root());
  Control->SetFocusedPart(Condition(1), fcpItem);
  Key(VK_RETURN);
  ASSERT_TRUE(Control->ChoiceBox().DroppedDown());
  Key(VK_DOWN);
  Key(VK_ESCAPE);
  EXPECT_FALSE(Control->ChoiceBox().DroppedDown());
  EXPECT_TRUE(Control->ChoiceBoxActive()) << "the box stays";
  EXPECT_EQ(Condition(1)->ItemIndex, 0) << "nothing chosen";
  Key(VK_ESCAPE);
  EXPECT_FALSE(Control->ChoiceBoxActive());
  EXPECT_TRUE(Control->Focused());
  // Space takes an entry as Enter does; leaving the box closes it unapplied.
  Key(VK_SPACE);
  ASSERT_TRUE(Control->ChoiceBox().DroppedDown());
  // One Down from "Name" (0) reaches "Age" (1), which Space then applies.
  Key(VK_DOWN);
  Key(VK_SPACE);
  EXPECT_EQ(Condition(1)->ItemIndex, 1);
  // Applying an item moves the focus on to the operator, so the item has to be focused again
  // before Enter can reopen its list.
  Control->SetFocusedPart(Condition(1), fcpItem);
  Key(VK_RETURN);
  Key(VK_DOWN);
  // The highlight has moved on from "Age", but losing the focus discards it, and ItemIndex keeps
  // the 1 applied before.
  Other->SetFocus();
  EXPECT_FALSE(Control->ChoiceBoxActive());
  EXPECT_EQ(Condition(1)->ItemIndex, 1);
}

TEST_F(FilterControlInput, TypedValuesAreCheckedAndCommittedByEnter) {
  // Integers typed into a text editor: letters get through the editor, not through the check.
  Source->AddItem("Code", "CODE", MakeObject<TmzTextEditProperties>(nullptr), TmzIntegerValueType::Instance());
  Link();
  TmzConditionViewInfo* c = Control->AddCondition(&Control->Root());
  // The source's own four items take positions 0 to 3, so the added "Code" is 4.
  Control->SetConditionItem(c, 4);
  Control->SetFocusedPart(c, fcpValue, 0);
  Type("ab");  // a character on a value opens its editor with it
  ASSERT_NE(Control->ValueEditor(), nullptr);
  Key(VK_RETURN);
  // A failed check gives one error, keeps the editor open for correction and leaves the stored
  // value Null.
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_EQ(Errors[0], "Invalid value");
  EXPECT_NE(Control->ValueEditor(), nullptr) << "the editor stays";
  EXPECT_TRUE(c->Values[0].Value.IsNull());

  Key(VK_ESCAPE);
  EXPECT_EQ(Control->ValueEditor(), nullptr) << "Escape closes without commit";
  EXPECT_TRUE(c->Values[0].Value.IsNull());
  EXPECT_TRUE(Control->Focused());

  // Enter on a focused value opens the editor without a first character. The result is exactly
  // "42", so nothing of the discarded "ab" is carried over.
  Key(VK_RETURN);
  ASSERT_NE(Control->ValueEditor(), nullptr);
  Type("42");
  Key(VK_RETURN);
  EXPECT_EQ(Control->ValueEditor(), nullptr);
  EXPECT_EQ(VarToStr(c->Values[0].Value), "42");
  EXPECT_EQ(Control->ValueText(c->Values[0]), "42");
  // Still the one error from "ab": committing 42 added none.
  EXPECT_EQ(Errors.size(), 1u);
}

// A value editor commits when it loses the focus, unlike a choice list, which drops its
// highlighted entry.
TEST_F(FilterControlInput, LeavingTheValueEditorCommitsAndEmptyTextIsNull) {
  Link();
  TmzConditionViewInfo* c = Control->AddCondition(&Control->Root());
  Control->SetFocusedPart(c, fcpValue, 0);
  Type("bo");
  Other->SetFocus();
  EXPECT_EQ(Control->ValueEditor(), nullptr);
  EXPECT_EQ(VarToStr(c->Values[0].Value), "bo");

  // Item 1 is Age, an integer, so the same condition now tests how empty text is converted. The
  // focus was left on the other control and has to be fetched back first.
  Control->SetConditionItem(c, 1);
  Control->SetFocus();
  Control->SetFocusedPart(c, fcpValue, 0);
  Key(VK_RETURN);
  Key(VK_RETURN);  // nothing typed: Null for integers
  EXPECT_TRUE(c->Values[0].Value.IsNull());
  // Empty text counts as no value and not as an invalid one, so no error may appear.
  EXPECT_TRUE(Errors.empty());
}

TEST_F(FilterControlInput, InListValuesAreAddedAndRemoved) {
  FillSampleFilter(*Source);
  Link();
  TmzConditionViewInfo* in = Condition(7);
  ASSERT_EQ(in->Operator, fdoInList);
  // The list holds 1, 2, 3. The click appends a fourth value at index 3 and focuses it, ready for
  // typing.
  SimulateClick(Control, Center(in->AddValueRect));
  ASSERT_EQ(in->ValueCount(), 4);
  EXPECT_EQ(Control->FocusedPart(), fcpValue);
  EXPECT_EQ(Control->FocusedValueIndex(), 3);
  // Deleting index 1 takes out the 2, so the 3 moves down from index 2 to index 1.
  Control->SetFocusedPart(in, fcpValue, 1);
  Key(VK_DELETE, {ssCtrl});
  ASSERT_EQ(in->ValueCount(), 3);
  EXPECT_EQ(VarToStr(in->Values[1].Value), "3");
  // Not below one value.
  Key(VK_DELETE, {ssCtrl});
  // Starting from three values, the first two presses leave two and then one. The third must
  // change nothing.
  Key(VK_DELETE, {ssCtrl});
  Key(VK_DELETE, {ssCtrl});
  EXPECT_EQ(in->ValueCount(), 1);
}

TEST_F(FilterControlInput, HotTrackingFollowsThePointerAndShowsAHand) {
  FillSampleFilter(*Source);
  Link();
  TmzConditionViewInfo* c = Condition(1);
  Control->MouseMove({}, Center(c->OperatorRect).X, Center(c->OperatorRect).Y);
  EXPECT_EQ(Control->HotRow(), c);
  EXPECT_EQ(Control->HotPart(), fcpCondition);
  EXPECT_EQ(Control->ViewInfo().HitTest(Center(c->ItemRect)).Part, fcpItem);
  // A point inside the row's height but right of its parts belongs to no part, though it lies on
  // the row.
  EXPECT_EQ(Control->ViewInfo().HitTest({Control->Width() - 30, c->RowRect.Top + 2}).Part, fcpNone);
  Control->MouseMove({}, Control->Width() - 30, Control->Height() - 30);
  EXPECT_EQ(Control->HotPart(), fcpNone);

  // With this option off, tracking depends on the focus: it stops when another control takes it
  // and resumes when it returns.
  Control->SetHotTrackOnUnfocused(false);
  Other->SetFocus();
  EXPECT_FALSE(Control->HotTrackingActive());
  Control->SetFocus();
  EXPECT_TRUE(Control->HotTrackingActive());
}

TEST_F(FilterControlInput, TheAddConditionButtonAppendsToTheLastRowsGroup) {
  FillSampleFilter(*Source);
  Link();
  // The last row is 7, a condition in the group at row 5, so the new condition becomes row 8 under
  // that group and not under the root.
  SimulateClick(Control, Center(Control->ViewInfo().AddConditionRect()));
  ASSERT_EQ(Control->RowCount(), 9);
  EXPECT_EQ(Control->Rows(8)->Parent(), Control->Rows(5)) << "the group of the last row";
  EXPECT_EQ(Control->FocusedRow(), Control->Rows(8));
}

TEST_F(FilterControlInput, EscapeIsLeftToTheFormsCancelButton) {
  Link();
  auto* cancel = TComponent::Create<TmzButton>(Form);
  cancel->SetParent(Form);
  cancel->SetBounds(200, 290, 75, 23);
  cancel->SetCancel(true);
  int cancels = 0;
  cancel->OnClick = [&](TObject*) { ++cancels; };
  // Escape goes to the focused control first, so the filter control must have the focus to show
  // that it passes the key on to the cancel button.
  Control->SetFocus();
  Key(VK_ESCAPE);
  EXPECT_EQ(cancels, 1);
  // An open value editor takes Escape for itself.
  TmzConditionViewInfo* c = Control->AddCondition(&Control->Root());
  Control->SetFocusedPart(c, fcpValue, 0);
  Key(VK_RETURN);
  ASSERT_NE(Control->ValueEditor(), nullptr);
  Key(VK_ESCAPE);
  EXPECT_EQ(Control->ValueEditor(), nullptr);
  // The count stays at 1: the editor used up this Escape, and the form's button never saw it.
  EXPECT_EQ(cancels, 1);
}

}  // namespace

namespace {

TEST_F(FilterControlInput, TheFocusedPartIsScrolledIntoView) {
  // Thirty conditions and the root make 31 rows, more than the client area can show. They go into
  // the source before Link, which loads them.
  for (int i = 0; i < 30; ++i)
    Source->Criteria().Root()->AddCriterion(Source->Items(1), focEqual, TVariant(i), std::to_string(i));
  Link();
  const TmzFilterControlViewInfo& info = Control->ViewInfo();
  const TRect client = Control->GetClientBounds();
  // One Down moves one row, so 25 of them lead from the root at row 0 to row 25.
  for (int i = 0; i < 25; ++i) Key(VK_DOWN);
  EXPECT_EQ(Control->FocusedRow(), Control->Rows(25));
  EXPECT_GT(Control->TopRow(), 0);
  // RowRect is in client coordinates and moves with scrolling, so both edges are compared with the
  // client area: the row must be shown whole.
  EXPECT_LE(Control->Rows(25)->RowRect.Bottom, client.Bottom);
  EXPECT_GE(Control->Rows(25)->RowRect.Top, client.Top);
  // Back to the top row.
  Control->SetFocusedPart(Control->Rows(0), fcpButton);
  EXPECT_EQ(Control->TopRow(), 0);
  // Emptying the filter gives the scrolled space back.
  Control->SetTopRow(20);
  // Only the root is left, and a TopRow of 20 would lie past the end of the rows, so clearing must
  // reset it to 0.
  Control->Clear();
  EXPECT_EQ(Control->TopRow(), 0);
  // With the root at the very top again, the button follows one row height and a gap of 2 pixels
  // below.
  EXPECT_EQ(info.AddConditionRect().Top, client.Top + info.RowHeight() + 2);
}

}  // namespace

namespace {

// A key that leaves the editor does two things in order: it commits the typed text, then acts as
// it would on the focused value.
TEST_F(FilterControlInput, KeysThatLeaveTheValueEditorCommitAndMoveOn) {
  struct Case {
    const char* Name;
    std::uint16_t Key;
    TShiftState Shift;
    int Values;          // of the in-list condition afterwards
    std::string Second;  // its second value afterwards
    int FocusRow;        // -1: the add-condition button
    TmzFilterControlPart FocusPart;
    int FocusValue;
  };
  // The list 1, 2, 3 becomes 1, 7, 3 on commit. Enter stays on index 1 and Tab goes to index 2. Up
  // reaches a row with a single value, so index 1 becomes 0. Ctrl+Del removes the 7 just
  // committed, which leaves 1, 3 and the 3 at index 1.
  const Case cases[] = {
      {"Enter", VK_RETURN, {}, 3, "7", 7, fcpValue, 1},
      {"Tab", VK_TAB, {}, 3, "7", 7, fcpValue, 2},
      {"Down", VK_DOWN, {}, 3, "7", -1, fcpAddCondition, 0},  // below the last row
      {"Up", VK_UP, {}, 3, "7", 6, fcpValue, 0},              // the row above has one value
      {"Ctrl+Del", VK_DELETE, {ssCtrl}, 2, "3", 7, fcpValue, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The source is refilled and the control unlinked and linked again, so that no case starts
    // from the values an earlier one changed.
    Source->Criteria().ClearCriteria();
    FillSampleFilter(*Source);
    Control->SetLinkComponent(nullptr);
    Link();
    Control->SetWantTabs(true);
    TmzConditionViewInfo* in = Condition(7);  // Age in 1, 2, 3
    Control->SetFocusedPart(in, fcpValue, 1);
    Type("7");  // replaces the selected 2
    ASSERT_NE(Control->ValueEditor(), nullptr);
    Key(c.Key, c.Shift);
    EXPECT_EQ(Control->ValueEditor(), nullptr);
    in = Condition(7);
    ASSERT_EQ(in->ValueCount(), c.Values);
    EXPECT_EQ(VarToStr(in->Values[1].Value), c.Second);
    EXPECT_EQ(Control->FocusedRow(), c.FocusRow < 0 ? nullptr : Control->Rows(c.FocusRow));
    EXPECT_EQ(Control->FocusedPart(), c.FocusPart);
    EXPECT_EQ(Control->FocusedValueIndex(), c.FocusValue);
    EXPECT_TRUE(Errors.empty());
  }
}

}  // namespace
