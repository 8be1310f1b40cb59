// The record view controller: moving between cells and records, the top record, paging,
// appending and the incremental search.
#include <gtest/gtest.h>

#include "grid/table/mzGridEditingController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Mouse.h"
#include "platform/ui/Timer.h"
#include "tests/grid/table/TableViewFixture.h"

namespace {

// Three items, ANames as the first item's values; five rows of 20 pixels fit the view.
class TableControllerTest : public testing::Test {
protected:
  // Each name becomes one row with the other two items empty. The layout is then calculated by
  // hand, and row 0 takes the focus, so every test starts from the same cell.
  void Make(const std::vector<std::string>& ANames) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& name : ANames) rows.push_back({name, "", ""});
    F.Fill(rows);
    // The height of 100 leaves room for exactly five rows. The expected top records, page steps
    // and drag positions below all depend on it.
    F.View->ViewInfo()->Recalculate({0, 0, 200, 100});
    F.Controller().ChangeFocusedRowIndex(0);
  }
  // KeyDown changes its key argument, and the changed value is returned: 0 means the controller
  // consumed the key, the original code means it left the key to others.
  std::uint16_t Key(std::uint16_t AKey, TShiftState AShift = {}) {
    Controller().KeyDown(AKey, AShift);
    return AKey;
  }
  // Characters go through KeyPress alone, with no KeyDown before them, so this reaches the
  // character handling but not the key commands.
  void Type(const std::u16string& AText) {
    for (char16_t c : AText) Controller().KeyPress(c);
  }
  TmzCustomGridTableController& Controller() const { return F.View->Controller(); }
  // The rows come in the controller's own selection order and are not sorted here, so the expected
  // lists depend on that order too.
  std::vector<int> Selected() const {
    std::vector<int> rows;
    for (int i = 0; i < F.Controller().SelectedRowCount(); ++i) rows.push_back(F.Controller().SelectedRowIndex(i));
    return rows;
  }
  // Focused row and visible index of the focused item.
  std::pair<int, int> Focus() const {
    // An item index of -1 stands for no focused item. The visible index shifts when an item before
    // it is hidden, so it can differ from the position in F.Items.
    return {F.Controller().FocusedRowIndex(),
            Controller().FocusedItem() ? Controller().FocusedItem()->VisibleIndex() : -1};
  }

  TTableViewFixture F{3};
};

// Ten rows with five shown give a highest top record of 10 - 5 = 5, so 100 ends at 5 and -5 at 0.
TEST_F(TableControllerTest, TopRecordIndexStaysWhereTheViewIsFilled) {
  Make(std::vector<std::string>(10, "x"));
  Controller().SetTopRecordIndex(-5);
  EXPECT_EQ(Controller().TopRecordIndex(), 0);
  Controller().SetTopRecordIndex(100);
  EXPECT_EQ(Controller().TopRecordIndex(), 5);
}

// From (0, 0) three Tabs pass (0, 1) and (0, 2) and wrap to (1, 0). Shift+Tab takes the same
// border backwards, to the last cell of record 0.
TEST_F(TableControllerTest, TabWalksTheCellsAndCyclesIntoTheNextRecord) {
  Make({"a", "b", "c"});
  F.View->OptionsBehavior().SetFocusCellOnTab(true);
  F.View->OptionsBehavior().SetFocusCellOnCycle(true);
  EXPECT_EQ(Key(VK_TAB), 0);
  EXPECT_EQ(Focus(), std::make_pair(0, 1));
  Key(VK_TAB);
  Key(VK_TAB);
  EXPECT_EQ(Focus(), std::make_pair(1, 0));
  Key(VK_TAB, {ssShift});
  EXPECT_EQ(Focus(), std::make_pair(0, 2));
}

// The focus is on the last cell and a second record exists, yet Tab does not enter it. The key
// still comes back as 0, so the controller consumes it even though nothing moves.
TEST_F(TableControllerTest, TabWithoutCyclingKeepsTheRecord) {
  Make({"a", "b"});
  F.View->OptionsBehavior().SetFocusCellOnTab(true);
  Controller().SetFocusedItem(F.Items[2]);
  EXPECT_EQ(Key(VK_TAB), 0);
  EXPECT_EQ(Focus(), std::make_pair(0, 2));
}

TEST_F(TableControllerTest, TabIsLeftToTheFormWithoutFocusCellOnTab) {
  Make({"a"});
  EXPECT_EQ(Key(VK_TAB), VK_TAB);
  EXPECT_EQ(Focus(), std::make_pair(0, 0));
}

// The arguments of FocusNextItem are the start index, forward and cycling. With item 1 hidden, the
// step from 0 lands on item 2, which then has visible index 1, the start of the later calls.
TEST_F(TableControllerTest, HiddenAndUnfocusableItemsAreSkipped) {
  Make({"a"});
  F.Items[1]->SetVisible(false);
  EXPECT_TRUE(Controller().FocusNextItem(0, true, false));
  EXPECT_EQ(Controller().FocusedItem(), F.Items[2]);
  F.Items[0]->Options().SetFocusing(false);
  // Wrapping around comes back to the focused item without taking it again.
  EXPECT_FALSE(Controller().FocusNextItem(1, true, false));
  // Cycling does reach item 0 here, but it refuses the focus, so the search ends where it began
  // and reports no move. Once item 0 is focusable again, the same call succeeds.
  EXPECT_FALSE(Controller().FocusNextItem(1, true, true));
  EXPECT_EQ(Controller().FocusedItem(), F.Items[2]);
  F.Items[0]->Options().SetFocusing(true);
  EXPECT_TRUE(Controller().FocusNextItem(1, true, true));
  EXPECT_EQ(Controller().FocusedItem(), F.Items[0]);
}

// Page Down first goes from row 0 to row 4, the last one shown, without scrolling. The next one
// moves the top record by five to 5 and the focus to 9. Page Up mirrors this: first to the top
// shown row 5, then a page back to 0.
TEST_F(TableControllerTest, PagingFocusesTheLastShownRecordThenScrolls) {
  Make(std::vector<std::string>(12, "x"));
  Key(VK_NEXT);
  EXPECT_EQ(F.Controller().FocusedRowIndex(), 4);
  EXPECT_EQ(Controller().TopRecordIndex(), 0);
  Key(VK_NEXT);
  EXPECT_EQ(Controller().TopRecordIndex(), 5);
  EXPECT_EQ(F.Controller().FocusedRowIndex(), 9);
  Key(VK_PRIOR);
  EXPECT_EQ(F.Controller().FocusedRowIndex(), 5);
  Key(VK_PRIOR);
  EXPECT_EQ(Controller().TopRecordIndex(), 0);
  EXPECT_EQ(F.Controller().FocusedRowIndex(), 0);
}

TEST_F(TableControllerTest, MovingPastTheLastRecordAppendsOnlyWithAppending) {
  Make({"a", "b"});
  F.Controller().ChangeFocusedRowIndex(1);
  // Row 1 is the last of the two, so without appending there is nowhere to go and the call returns
  // false.
  EXPECT_FALSE(Controller().FocusNextRecord(1, true));
  F.View->OptionsData().SetAppending(true);
  EXPECT_TRUE(Controller().FocusNextRecord(1, true));
  // The appended record is in insert state and already counts as a row, which is why the row count
  // is 3 before anything is posted.
  EXPECT_TRUE(F.Controller().EditState().Contains(dceInsert));
  EXPECT_EQ(F.Controller().RowCount(), 3);
  // Moving back from the untouched new record cancels it.
  EXPECT_TRUE(Controller().FocusNextRecord(F.Controller().FocusedRowIndex(), false));
  EXPECT_FALSE(F.Controller().IsEditing());
  EXPECT_EQ(F.Controller().RowCount(), 2);
}

// The text is matched from the start of the value: "ab" skips "xa" and finds "abc" in row 1, and
// Ctrl+Down goes on to the next match, "abd" in row 2.
TEST_F(TableControllerTest, IncrementalSearchLocatesAndBacksUp) {
  Make({"xa", "abc", "abd", "b"});
  F.View->OptionsBehavior().SetIncSearch(true);
  Type(u"ab");
  EXPECT_EQ(Controller().IncSearchingText(), "ab");
  EXPECT_EQ(F.Controller().FocusedRowIndex(), 1);
  Key(VK_DOWN, {ssCtrl});
  EXPECT_EQ(F.Controller().FocusedRowIndex(), 2);
  // No value starts with "abz", so the character is dropped and the search text stays "ab".
  // Backspace then shortens it to "a", and Escape ends the search.
  Type(u"z");
  EXPECT_EQ(Controller().IncSearchingText(), "ab");
  EXPECT_EQ(Key(VK_BACK), 0);
  EXPECT_EQ(Controller().IncSearchingText(), "a");
  EXPECT_EQ(Key(VK_ESCAPE), 0);
  EXPECT_FALSE(Controller().IsIncSearching());
}

TEST_F(TableControllerTest, TypingWithoutIncSearchDoesNotSearch) {
  Make({"a", "b"});
  Type(u"b");
  EXPECT_FALSE(Controller().IsIncSearching());
  EXPECT_EQ(F.Controller().FocusedRowIndex(), 0);
}

TEST_F(TableControllerTest, ClickFocusesRecordAndItemAndASecondClickOpensTheEditor) {
  Make({"a", "b", "c"});
  std::vector<TmzCustomGridTableItem*> clicked;
  // The handler collects the item of each reported click, so the comparison below also shows that
  // one press and release report a single click.
  F.View->OnCellClick = [&](TObject*, TmzGridTableDataCellViewInfo* ACell, TMouseButton, TShiftState, bool&) {
    clicked.push_back(ACell->Item());
  };
  // The second 60-pixel cell of the second 20-pixel row.
  Controller().MouseDown(mbLeft, {ssLeft}, 70, 30);
  EXPECT_EQ(Focus(), std::make_pair(1, 1));
  Controller().MouseUp(mbLeft, {}, 70, 30);
  EXPECT_EQ(clicked, std::vector<TmzCustomGridTableItem*>{F.Items[1]});
  // The first click has only moved the focus. The editor needs a click on a cell that is focused
  // already, which the second identical click provides.
  EXPECT_FALSE(Controller().EditingController().IsEditing());

  Controller().MouseDown(mbLeft, {ssLeft}, 70, 30);
  Controller().MouseUp(mbLeft, {}, 70, 30);
  EXPECT_EQ(Controller().EditingController().EditingItem(), F.Items[1]);
}

// The clicks build on each other, so their order matters: each expected selection follows from the
// one before it.
TEST_F(TableControllerTest, CtrlClickTogglesAndShiftClickSelectsFromTheAnchor) {
  Make({"a", "b", "c", "d"});
  F.View->OptionsSelection().SetMultiSelect(true);
  auto click = [&](int ARow, TShiftState AShift) {
    // The left button is in the shift state of the press but not of the release, as with real
    // mouse messages. The y position lies 5 pixels into the row, so row 2 is clicked at 45.
    Controller().MouseDown(mbLeft, AShift + TShiftState{ssLeft}, 10, ARow * 20 + 5);
    Controller().MouseUp(mbLeft, AShift, 10, ARow * 20 + 5);
  };
  click(0, {});
  click(2, {ssCtrl});
  EXPECT_EQ(Selected(), (std::vector<int>{0, 2}));
  click(0, {ssCtrl});
  EXPECT_EQ(Selected(), (std::vector<int>{2}));
  // The range starts at row 0 although the click before has just deselected that row: deselecting
  // a row does not stop it from being the anchor.
  click(3, {ssShift});
  EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2, 3}));
  click(1, {});
  EXPECT_EQ(Selected(), (std::vector<int>{1}));
}

TEST_F(TableControllerTest, DeleteAsksAboutOneOrAllSelectedRecords) {
  Make({"a", "b", "c", "d"});
  std::vector<TMessageBoxRequest> questions;
  TModalResult answer = mrCancel;
  // This answers in place of a dialog. The answer is captured by reference, so assigning it later
  // in the test changes what the next question gets.
  Application->OnMessageBox = [&](TObject*, const TMessageBoxRequest& ARequest, int& AAnswer) {
    questions.push_back(ARequest);
    AAnswer = answer;
  };
  // The handler refers to locals of this test, so it must be gone before they are. The destructor
  // clears it even when an ASSERT leaves the test early, and being declared after those locals, it
  // runs before they are destroyed.
  struct TReset {
    ~TReset() { Application->OnMessageBox = nullptr; }
  } reset;
  TmzCustomDataController& data = F.Controller();
  F.View->OptionsSelection().SetMultiSelect(true);
  data.SetSelectionAnchorRowIndex(0);
  data.SelectFromAnchor(0, false);

  // Only the focused row selected: one record; Cancel deletes nothing.
  EXPECT_EQ(Key(VK_DELETE), 0);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].Text, "Delete record?");
  EXPECT_EQ(questions[0].Caption, "Confirm");
  EXPECT_EQ(questions[0].Icon, mbiQuestion);
  EXPECT_EQ(questions[0].Buttons, mbbOKCancel);
  EXPECT_EQ(data.RowCount(), 4);

  answer = mrOk;
  // The anchor is still row 0, so rows 0 and 1 are selected. The question changes to the plural,
  // and the accepted deletion takes the count from 4 to 2.
  data.SelectFromAnchor(1, false);
  Key(VK_DELETE);
  EXPECT_EQ(questions.back().Text, "Delete all selected records?");
  EXPECT_EQ(data.RowCount(), 2);

  F.View->OptionsData().SetDeletingConfirmation(false);
  Key(VK_DELETE, {ssCtrl});
  // The count is still the two questions from before, so this record was deleted without asking.
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_EQ(data.RowCount(), 1);

  F.View->OptionsData().SetDeleting(false);
  // With deleting switched off the key is not consumed, so it comes back unchanged.
  EXPECT_EQ(Key(VK_DELETE), VK_DELETE);
  EXPECT_EQ(data.RowCount(), 1);
}

TEST_F(TableControllerTest, MovingForwardFromAnUntouchedInsertedRecordCancelsIt) {
  Make({"a", "b"});
  Controller().InsertRecord(false);
  ASSERT_TRUE(F.Controller().EditState().Contains(dceInsert));
  ASSERT_EQ(F.Controller().RowCount(), 3);
  // The index is read from the controller, so the test does not depend on where the new record was
  // put.
  const int inserted = F.Controller().FocusedRowIndex();
  // The cancellation is the whole move.
  EXPECT_TRUE(Controller().FocusNextRecord(inserted, true));
  EXPECT_FALSE(F.Controller().IsEditing());
  EXPECT_EQ(F.Controller().RowCount(), 2);
}

// Fields are separated by tabs and each record ends with CR LF. The third item has no values, so
// its empty field leaves a tab at the end of every record line.
TEST_F(TableControllerTest, CopyPutsTheSelectedRecordsOnTheClipboard) {
  Make({"a", "b", "c"});
  for (int i = 0; i < 3; ++i) {
    F.Items[size_t(i)]->SetCaption(std::string(1, char('X' + i)));
    F.Controller().SetValue(i, 1, TVariant(std::string(1, char('1' + i))));
  }
  F.View->OptionsSelection().SetMultiSelect(true);
  SetClipboardText("");
  // Without a selection the focused record.
  EXPECT_EQ(Key('C', {ssCtrl}), 0);
  EXPECT_EQ(ClipboardText(), "X\tY\tZ\r\na\t1\t\r\n");
  F.Controller().SetSelectionAnchorRowIndex(1);
  // Rows 1 and 2 are selected, so both are copied, and without the caption line. Ctrl+Insert works
  // here as Ctrl+C did above.
  F.Controller().SelectFromAnchor(2, false);
  F.View->OptionsBehavior().SetCopyCaptionsToClipboard(false);
  EXPECT_EQ(Key(VK_INSERT, {ssCtrl}), 0);
  EXPECT_EQ(ClipboardText(), "b\t2\t\r\nc\t3\t\r\n");
  // Not while a record is edited: the editor has the clipboard keys.
  SetClipboardText("");
  F.Controller().BeginEditing();
  // The clipboard was emptied first, so the unchanged empty text proves that nothing was copied,
  // and the returned key that it was left for the editor.
  EXPECT_EQ(Key('C', {ssCtrl}), 'C');
  EXPECT_EQ(ClipboardText(), "");
}

TEST_F(TableControllerTest, APressOnASelectedRecordDeselectsTheOthersOnlyOnRelease) {
  Make({"a", "b", "c", "d"});
  F.View->OptionsSelection().SetMultiSelect(true);
  struct TCase {
    TShiftState Release;
    std::vector<int> After;
  };
  // Both cases press on row 1 without Ctrl, and the keys held at the release decide: a plain
  // release leaves row 1 alone, while Ctrl takes it out of 0..2 and leaves 0 and 2.
  for (const TCase& c : {TCase{{}, {1}}, TCase{{ssCtrl}, {0, 2}}}) {
    // Each pass rebuilds the selection 0..2, because the release of the previous pass has changed
    // it.
    F.Controller().SetSelectionAnchorRowIndex(0);
    F.Controller().SelectFromAnchor(2, false);
    Controller().MouseDown(mbLeft, {ssLeft}, 10, 25);
    // Still the whole selection while the button is held (it may be dragged).
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2}));
    Controller().MouseUp(mbLeft, c.Release, 10, 25);
    EXPECT_EQ(Selected(), c.After);
  }
}

TEST_F(TableControllerTest, WithoutImmediateEditorAClickOnTheFocusedCellOpensTheEditorAfterTheDoubleClickTime) {
  Make({"a", "b"});
  F.View->OptionsBehavior().SetImmediateEditor(false);
  TmzGridEditingController& editing = Controller().EditingController();
  TTimer* timer = editing.ShowEditTimer();
  auto click = [&](TShiftState AShift) {
    Controller().MouseDown(mbLeft, AShift + TShiftState{ssLeft}, 70, 5);
    Controller().MouseUp(mbLeft, {}, 70, 5);
  };
  // The focus is still on the first item, so this click only moves it to the second and starts no
  // delay. The next click finds the cell focused and does.
  click({});
  ASSERT_EQ(Controller().FocusedItem(), F.Items[1]);
  EXPECT_FALSE(editing.IsDelayedShowPending());
  click({});
  EXPECT_FALSE(editing.IsEditing());
  ASSERT_TRUE(editing.IsDelayedShowPending());
  EXPECT_EQ(timer->Interval(), DoubleClickTime());
  // The timer event is called directly, so the test need not wait for the double click time.
  timer->OnTimer(timer);
  EXPECT_EQ(editing.EditingItem(), F.Items[1]);
  EXPECT_FALSE(editing.IsDelayedShowPending());

  // Another press, or the second press of a double click, drops the start.
  editing.HideEdit(false);
  click({});
  // An x of 130 lies in the third 60-pixel cell. The pending start is gone at the press itself,
  // before the button is released.
  Controller().MouseDown(mbLeft, {ssLeft}, 130, 5);
  EXPECT_FALSE(editing.IsDelayedShowPending());
  Controller().MouseUp(mbLeft, {}, 130, 5);
  // The press above moved the focus to the third item, so two clicks are needed again: one to
  // bring it back, one to start the delay.
  click({});
  click({});
  ASSERT_TRUE(editing.IsDelayedShowPending());
  click({ssDouble});
  EXPECT_FALSE(editing.IsDelayedShowPending());
  EXPECT_FALSE(editing.IsEditing());
}

TEST_F(TableControllerTest, DraggingOverTheRecordsScrollsHighlightsAndFocuses) {
  // Five rows of ten fit; row 0 is the top record, row 4 the last shown one.
  Make(std::vector<std::string>(10, "x"));
  F.View->OptionsBehavior().SetDragFocusing(dfDragOver);
  struct TCase {
    int Y;
    TDragState State;
    int Direction;
    int Target;  // drop target and focused row; -1: none (the focus stays)
  };
  // The steps form one drag and run in order. Over the top record the direction is 3, over the
  // last shown one 4, and in between 0; leaving clears both direction and target.
  const TCase cases[] = {
      {5, dsDragEnter, 3, 0},
      {45, dsDragMove, 0, 2},
      {85, dsDragMove, 4, 4},
      {85, dsDragLeave, 0, -1},
  };
  // Leaving has no target and must not move the focus, so the last focused row is carried over:
  // after the step to row 4, 4 is still expected.
  int focused = 0;
  for (const TCase& c : cases) {
    bool accept = false;
    Controller().DragOver(nullptr, 10, c.Y, c.State, accept);
    EXPECT_EQ(Controller().DragScrollDirection(), c.Direction) << c.Y;
    // The timer exists just as long as there is a direction to scroll in, so a null pointer means
    // that scrolling has stopped.
    EXPECT_EQ(Controller().DragScrollTimer() != nullptr, c.Direction != 0) << c.Y;
    EXPECT_EQ(Controller().DropTargetRecord(), c.Target >= 0 ? F.Record(c.Target) : nullptr) << c.Y;
    if (c.Target >= 0) focused = c.Target;
    EXPECT_EQ(F.Controller().FocusedRowIndex(), focused) << c.Y;
  }
  EXPECT_EQ(Controller().DragScrollTimer(), nullptr);

  // Each behaviour has its option.
  F.View->OptionsBehavior().SetDragScrolling(false);
  F.View->OptionsBehavior().SetDragHighlighting(false);
  F.View->OptionsBehavior().SetDragFocusing(dfNone);
  bool accept = false;
  Controller().DragOver(nullptr, 10, 85, dsDragMove, accept);
  EXPECT_EQ(Controller().DragScrollDirection(), 0);
  EXPECT_EQ(Controller().DropTargetRecord(), nullptr);
  EXPECT_EQ(F.Controller().FocusedRowIndex(), 4);
}

TEST_F(TableControllerTest, TheDragScrollingTimerStepsInTheDirectionThatHolds) {
  Make(std::vector<std::string>(10, "x"));
  // The cast relies on the fixture's view creating a TProbeTableController, which records the
  // direction of each scrolling step.
  auto& controller = static_cast<TProbeTableController&>(Controller());
  bool accept = false;
  controller.DragOver(nullptr, 10, 85, dsDragMove, accept);  // over the last shown record
  TTimer* timer = controller.DragScrollTimer();
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->Interval(), 20);
  timer->OnTimer(timer);
  timer->OnTimer(timer);
  controller.DragOver(nullptr, 10, 5, dsDragMove, accept);  // over the top record
  // The timer is fetched again instead of using the earlier pointer, as the change of direction
  // may have replaced it. The record then holds two steps in direction 4 and one in 3.
  controller.DragScrollTimer()->OnTimer(controller.DragScrollTimer());
  EXPECT_EQ(controller.DragScrollSteps, (std::vector<int>{4, 4, 3}));
}

TEST_F(TableControllerTest, TheInSiteScrollDirectionRunsATimerThatTheBaseNeverScrollsWith) {
  Make(std::vector<std::string>(10, "x"));
  Controller().SetScrollDirection(4);
  TTimer* timer = Controller().ScrollTimer();
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->Interval(), 35);
  timer->OnTimer(timer);
  // Ten records with five shown leave room to scroll, so a top record of 0 after the tick shows
  // that the base controller did not act on it.
  EXPECT_EQ(Controller().TopRecordIndex(), 0);
  Controller().SetScrollDirection(3);
  EXPECT_EQ(Controller().ScrollDirection(), 3);
  // Direction 0 stops the scrolling and removes the timer, so a pointer obtained before must not
  // be used after this call.
  Controller().SetScrollDirection(0);
  EXPECT_EQ(Controller().ScrollTimer(), nullptr);
}

}  // namespace
