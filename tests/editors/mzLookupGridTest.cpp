// The lookup drop-down grid, driven through a lookup combo box: what it shows, keys, mouse,
// incremental filtering, sorting, and the list dataset going away while it is open.
#include "editors/mzLookupGrid.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ui/Snapshot.h"
#include "tests/editors/LookupTestSupport.h"

namespace {
using LookupGridTest = LookupFormTest;
}  // namespace

TEST_F(LookupGridTest, TheDropDownShowsTheColumnsAndFocusesTheValuesRecord) {
  Combo->SetEditValue(TVariant(380));
  Combo->DropDown();
  ASSERT_TRUE(Combo->DroppedDown());
  TmzDBLookupGrid& grid = Grid();
  EXPECT_EQ(grid.ColumnCount(), 2);
  EXPECT_EQ(grid.ColumnCaption(0), "ACRONYM");
  EXPECT_EQ(grid.RowCount(), 3);
  // Records count from 0 in list order, 4, 276, 380, so the value 380 is record 2.
  EXPECT_EQ(grid.FocusedRecord(), 2);
  EXPECT_GT(grid.HeaderHeight(), 0);
  EXPECT_EQ(grid.Height(), grid.HeaderHeight() + 3 * grid.RowHeight());
  EXPECT_EQ(Combo->PopupWindow().Height(), grid.Height() + 2) << "a one-pixel frame around the grid";
  EXPECT_EQ(Combo->PopupWindow().Width(), grid.Width() + 2);
  EXPECT_GE(Combo->PopupWindow().Width(), Combo->Width());
  EXPECT_EQ(grid.ColumnWidth(0) + grid.ColumnWidth(1), grid.GetClientBounds().Width()) << "the last column fills";
  EXPECT_EQ(grid.CellText(grid.FocusedRecord(), 1), u"Italy");
  Combo->CloseUp(false);

  // The same grid object serves the next opening, so the reference taken above stays usable and
  // must show the changed header setting.
  Properties().SetListShowHeader(false);
  Combo->DropDown();
  EXPECT_EQ(grid.HeaderHeight(), 0);
  EXPECT_EQ(grid.Height(), 3 * grid.RowHeight());
  // With no header the rows start at the top edge, so a point one pixel down already lies in row
  // 0.
  EXPECT_EQ(grid.RowAtPos({3, 1}), 0);
}

TEST_F(LookupGridTest, NavigationKeysMoveTheFocusedRowAndKeepItInView) {
  Properties().SetDropDownRows(2);
  Combo->SetEditValue(TVariant(276));
  struct TCase {
    std::uint16_t Key;
    int Row;
    int Top;
  };
  // Two of three rows fit, so TopRow is 0 or 1. From row 1, Down reaches row 2 and a second Down
  // stays there. Up to row 1 does not scroll, because that row is still in view. Page keys move by
  // one row here, one less than the visible count: from 2 to 1, then to 0, and Next back to 1.
  const TCase steps[] = {
      {VK_DOWN, 2, 1}, {VK_DOWN, 2, 1},  {VK_UP, 1, 1},    {VK_HOME, 0, 0},
      {VK_END, 2, 1},  {VK_PRIOR, 1, 1}, {VK_PRIOR, 0, 0}, {VK_NEXT, 1, 0},
  };
  Combo->DropDown();
  ASSERT_EQ(Grid().FocusedRow(), 1);
  EXPECT_EQ(Grid().VisibleRowCount(), 2);
  EXPECT_EQ(Grid().TopRow(), 1) << "the current row opens as the first one shown";
  for (const TCase& s : steps) {
    Key(s.Key);
    EXPECT_EQ(Grid().FocusedRow(), s.Row) << s.Key;
    EXPECT_EQ(Grid().TopRow(), s.Top) << s.Key;
  }
  Key(VK_RETURN);
  EXPECT_FALSE(Combo->DroppedDown());
  // The steps end on row 1, which is the record of 276, so Enter chooses the value the test began
  // with.
  EXPECT_EQ(Value(), 276);
  EXPECT_EQ(Combo->Text(), u"Germany");
}

TEST_F(LookupGridTest, HoverFocusesARowAndAClickChoosesIt) {
  Combo->DropDown();
  SimulateMouseMove(&Grid(), RowPoint(0));
  EXPECT_EQ(Grid().FocusedRow(), 0);
  EXPECT_EQ(Value(), -1) << "hovering chooses nothing";
  Properties().ListOptions().SetFocusRowOnMouseMove(false);
  Combo->DropDown();
  SimulateMouseMove(&Grid(), RowPoint(1));
  EXPECT_EQ(Grid().FocusedRow(), -1);
  // With hover focusing off no row is focused, yet the click still chooses 380: the choice follows
  // the clicked position, not a row focused earlier.
  SimulateClick(&Grid(), RowPoint(2));
  EXPECT_FALSE(Combo->DroppedDown());
  EXPECT_EQ(Value(), 380);
  EXPECT_TRUE(Combo->HasFocus());
  EXPECT_TRUE(Errors.empty());
}

TEST_F(LookupGridTest, TypedTextFiltersTheOpenDropDown) {
  for (bool filtering : {true, false}) {
    SCOPED_TRACE(filtering);
    Properties().SetIncrementalFiltering(filtering);
    // Both passes start from an empty value with everything selected, so the typed letter replaces
    // whatever the previous pass left.
    Combo->SetEditValue(TVariant::Null());
    Combo->SetFocus();
    Combo->SelectAllText();
    Type("g");  // opens the drop-down (ImmediateDropDown) and completes to "Germany"
    ASSERT_TRUE(Combo->DroppedDown());
    EXPECT_EQ(Combo->Text(), u"Germany");
    EXPECT_EQ(Grid().RowCount(), filtering ? 1 : 3);
    // FocusedRecord is an index into the records, not the rows shown, so it is 1 for Germany
    // whether one row is left or all three.
    EXPECT_EQ(Grid().FocusedRecord(), 1);
    Key(VK_ESCAPE);
  }
}

TEST_F(LookupGridTest, AHeaderClickSortsByItsColumn) {
  Combo->DropDown();
  TmzDBLookupGrid& grid = Grid();
  const TPoint nameHeader{grid.ColumnWidth(0) + 5, 3};
  ASSERT_EQ(grid.HeaderColumnAtPos(nameHeader), 1);
  SimulateClick(&grid, nameHeader);
  EXPECT_TRUE(Combo->DroppedDown()) << "a header click chooses nothing";
  EXPECT_EQ(grid.SortColumn(), 1);
  // Ascending by name is the order the records already have, so only the second click visibly
  // reorders the rows: row 0 then shows record 2, Italy.
  EXPECT_EQ(grid.RowRecord(0), 0);
  SimulateClick(&grid, nameHeader);
  EXPECT_TRUE(grid.SortDescending());
  EXPECT_EQ(grid.RowRecord(0), 2);
  EXPECT_EQ(grid.RowRecord(2), 0);

  Properties().ListColumns().Items(0).SetSorting(false);
  Combo->DropDown();
  // This point lies in the header of column 0, whose sorting was just switched off, so the sort
  // stays on column 1.
  SimulateClick(&grid, {3, 3});
  EXPECT_EQ(grid.SortColumn(), 1) << "a column without Sorting keeps the order";
}

TEST_F(LookupGridTest, ClosingTheListDatasetWhileDroppedDownEmptiesTheGrid) {
  Combo->SetEditValue(TVariant(276));
  Combo->DropDown();
  ASSERT_EQ(Grid().RowCount(), 3);
  Tables.Countries->Close();
  EXPECT_EQ(Grid().RowCount(), 0);
  // Painting and key handling must both cope with a grid that has lost its records while open.
  // Enter then leaves the value 276 as it was, although its text can no longer be looked up.
  Grid().Repaint();
  SaveControlImage(Grid(), testing::TempDir() + "/mzLookupGrid_closed.png");
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_EQ(Value(), 276) << "nothing to choose";
  EXPECT_EQ(Properties().GetDisplayLookupText(TVariant(276)), u"");
  EXPECT_TRUE(Errors.empty());
}

// The lookup combo box as drawn in each look-and-feel kind: normal, focused and dropped down. With
// MZ_GALLERY_DIR set the pictures go there (lookupcombobox-<kind>-<state>.png) to be looked at.
TEST_F(LookupGridTest, RendersNormalFocusedAndDroppedDownInEachKind) {
  // getenv gives a null pointer when the variable is not set; the pictures then go to the test's
  // temporary directory. They are not compared with anything here.
  const char* galleryDir = std::getenv("MZ_GALLERY_DIR");
  const std::string dir = galleryDir ? galleryDir : testing::TempDir();
  struct TKind {
    const char* Name;
    TmzLookAndFeelKind Kind;
    bool Native;
  };
  const TKind kinds[] = {{"flat", lfFlat, false}, {"ultraflat", lfUltraFlat, false}, {"native", lfStandard, true}};
  Combo->SetEditValue(TVariant(276));
  for (const TKind& k : kinds) {
    SCOPED_TRACE(k.Name);
    Combo->Style().LookAndFeel().SetKind(k.Kind);
    Combo->Style().LookAndFeel().SetNativeStyle(k.Native);
    const std::string prefix = dir + "/lookupcombobox-" + k.Name;
    // Moving the focus to the other control gives the picture of the combo box without focus.
    Other->SetFocus();
    SaveControlImage(*Form, prefix + "-normal.png");
    Combo->SetFocus();
    SaveControlImage(*Form, prefix + "-focused.png");
    Combo->DropDown();
    ASSERT_TRUE(Combo->DroppedDown());
    EXPECT_EQ(Grid().LookAndFeel().Kind(), k.Kind) << "the drop-down draws in the editor's kind";
    SaveControlImage(Combo->PopupWindow(), prefix + "-dropped.png");
    // Closed again so that the next kind starts without an open drop-down.
    Combo->CloseUp(false);
  }
  EXPECT_TRUE(Errors.empty());
}
