// Records of the view data: made on first access, freed on every data change; data cells and their
// heights.
#include <gtest/gtest.h>

#include "editors/mzOtherEditProperties.h"
#include "editors/mzTextEdit.h"
#include "styles/mzStyle.h"
#include "tests/core/PaintTestUtil.h"
#include "tests/grid/table/TableViewFixture.h"

namespace {

// Counting the records must not create them; one comes into being when it is asked for by index or
// laid out.
TEST(RecordTest, AMillionRowsMakeOnlyTheRecordsShownOrAddressed) {
  TTableViewFixture f(1);
  f.FillRecords(1000000);
  TmzCustomGridTableViewData& data = f.View->ViewData();
  EXPECT_EQ(data.RecordCount(), 1000000);
  EXPECT_EQ(data.AllocatedRecordCount(), 0);

  TmzCustomGridRecord* last = data.GetRecordByIndex(999999);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->Index(), 999999);
  EXPECT_EQ(last->RecordIndex(), 999999);
  EXPECT_TRUE(last->IsLast());
  // A second request returns the same object, so the count below stays at 1.
  EXPECT_EQ(data.GetRecordByIndex(999999), last);
  EXPECT_EQ(data.AllocatedRecordCount(), 1);

  // Five rows of 20 pixels fit into 100 pixels, from the top record on.
  f.View->Controller().SetTopRecordIndex(500000);
  f.View->ViewInfo()->Recalculate({0, 0, 200, 100});
  TmzCustomGridRecordsViewInfo& records = f.View->ProbeViewInfo().RecordsViewInfo();
  ASSERT_EQ(records.Count(), 5);
  EXPECT_EQ(records.GetItem(0)->Record()->Index(), 500000);
  EXPECT_EQ(records.GetItem(4)->Record()->Index(), 500004);
  // Scrolling does not release the record made earlier: the one at 999999 is still there beside
  // the five shown.
  EXPECT_EQ(data.AllocatedRecordCount(), 1 + 5);
}

// Record pointers last only until the next data change, even one that touches a single value. Code
// that changes data has to fetch its records again.
TEST(RecordTest, ADataChangeFreesEveryRecord) {
  TTableViewFixture f(1);
  f.Fill({{"a"}, {"b"}});
  TmzCustomGridRecord* first = f.Record(0);
  // The guard tells whether the record is gone without touching the record itself.
  TDestructionGuard guard(first);
  f.Controller().SetValue(0, 0, TVariant(std::string("x")));
  EXPECT_FALSE(guard.Alive());
  ASSERT_NE(f.Record(0), nullptr);
  EXPECT_EQ(VarToStr(f.Record(0)->Value(f.Items[0])), "x");
  // Records are not remade in bulk; only record 0 was asked for again.
  EXPECT_EQ(f.View->ViewData().AllocatedRecordCount(), 1);
}

// Both lookups are tried just outside each end, at -1 and at the count, 3. They return null
// instead of raising an error.
TEST(RecordTest, OutOfRangeAsksGiveNoRecord) {
  TTableViewFixture f(1);
  f.Fill({{"a"}, {"b"}, {"c"}});
  TmzCustomGridTableViewData& data = f.View->ViewData();
  EXPECT_EQ(data.GetRecordByIndex(-1), nullptr);
  EXPECT_EQ(data.GetRecordByIndex(3), nullptr);
  EXPECT_EQ(data.GetRecordByRecordIndex(-1), nullptr);
  EXPECT_EQ(data.GetRecordByRecordIndex(3), nullptr);
}

// Index is the row's place on screen, RecordIndex its place in the data. In descending order the
// rows are c, b, a, with record indexes 1, 0, 2.
TEST(RecordTest, RecordByRecordIndexFollowsTheRowOrder) {
  TTableViewFixture f(1);
  f.Fill({{"b"}, {"c"}, {"a"}});
  f.Items[0]->SetSortOrder(soDescending);
  TmzCustomGridRecord* record = f.View->ViewData().GetRecordByRecordIndex(2);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->Index(), 2);
  // This is the check that tells the two numbers apart, since record 2 happens to stand at row 2
  // as well.
  EXPECT_EQ(f.View->ViewData().GetRecordByRecordIndex(1)->Index(), 0);
}

TEST(RecordTest, FocusAndSelectionComeFromTheDataController) {
  TTableViewFixture f(1);
  f.Fill({{"a"}, {"b"}});
  // The record keeps no focus state of its own here: the call sets the controller's focused row,
  // and the selection follows it.
  f.Record(1)->SetFocused(true);
  EXPECT_EQ(f.Controller().FocusedRowIndex(), 1);
  EXPECT_TRUE(f.Record(1)->IsFocused());
  EXPECT_TRUE(f.Record(1)->Selected());
  EXPECT_FALSE(f.Record(0)->Selected());

  f.View->OnCanFocusRecord = [](TObject*, TmzCustomGridRecord* ARecord, bool& AAllow) {
    // The handler vetoes row 0, so the request below is dropped and row 1 keeps the focus.
    AAllow = ARecord->Index() != 0;
  };
  f.View->Controller().FocusRecord(f.Record(0));
  EXPECT_EQ(f.Controller().FocusedRowIndex(), 1);
}

TEST(RecordTest, MovingTheFocusRaisesTheViewsEventWithBothRecords) {
  TTableViewFixture f(1);
  f.Fill({{"a"}, {"b"}, {"c"}});
  // The focus is set before the handler is attached, so the list holds only the move from 0 to 2.
  f.Controller().ChangeFocusedRowIndex(0);
  std::vector<std::pair<int, int>> changes;
  f.View->OnFocusedRecordChanged = [&](TObject*, TmzCustomGridRecord* APrevious, TmzCustomGridRecord* AFocused,
                                       bool) {
    // -1 stands for no record, as either pointer may be null.
    changes.emplace_back(APrevious ? APrevious->Index() : -1, AFocused ? AFocused->Index() : -1);
  };
  f.Controller().ChangeFocusedRowIndex(2);
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 2}}));
}

// The cell of item 0 in the first shown record, after a layout.
TmzGridTableDataCellViewInfo* FirstCell(TTableViewFixture& AFixture) {
  // Lays the view out again, so callers must take the cell from here after each change of data or
  // options and not reuse an older pointer.
  AFixture.View->ViewInfo()->Recalculate({0, 0, 200, 100});
  TmzCustomGridRecordViewInfo* record = AFixture.View->ProbeViewInfo().RecordsViewInfo().GetItem(0);
  return record ? record->FindCell(AFixture.Items[0]) : nullptr;
}

// For an editor without automatic height the content does not count: one word and three lines give
// the same height. The OnGetCellHeight handler then receives that height and may change it.
TEST(RecordTest, CellWithoutAutoHeightEditorIsAsHighAsAnEmptyValue) {
  TTableViewFixture f(1);
  f.Items[0]->SetPropertiesClass(EditPropertiesClassOf<TmzBlobEditProperties>());
  f.Fill({{"x"}});
  TmzGridTableDataCellViewInfo* cell = FirstCell(f);
  ASSERT_NE(cell, nullptr);
  const int height = cell->CalculateHeight();
  EXPECT_GT(height, 2);

  f.Fill({{"a much longer text\nover\nthree lines"}});
  cell = FirstCell(f);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->CalculateHeight(), height);

  f.View->OnGetCellHeight = [](TObject*, TmzCustomGridRecord*, TmzCustomGridTableItem*,
                               TmzGridTableDataCellViewInfo*, int& AHeight) { AHeight += 7; };
  // The handler is asked on each call, so the same cell answers 7 more without a new layout.
  EXPECT_EQ(cell->CalculateHeight(), height + 7);
}

TEST(RecordTest, DataCellShowsTheDisplayTextInTheCellsColours) {
  TTableViewFixture f(2);
  // AText arrives filled with the display text, so a handler can add to it: "b" becomes "b!". The
  // handler belongs to item 1 and leaves the text of item 0 alone.
  f.Items[1]->OnGetDisplayText = [](TObject*, TmzCustomGridRecord*, std::string& AText) { AText += "!"; };
  f.Fill({{"a", "b"}});
  TmzGridTableDataCellViewInfo* cell = FirstCell(f);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->Text(), "a");
  EXPECT_EQ(f.Record(0)->DisplayText(f.Items[1]), "b!");
  ASSERT_NE(cell->EditViewInfo(), nullptr);
  TmzPaintParams params;
  f.View->Styles().GetDataCellParams(f.Record(0), f.Items[0], params);
  EXPECT_EQ(cell->Params().Color, params.Color);
}

TEST(RecordTest, CellShowingEditButtonsTracksThePointerOverThem) {
  TTableViewFixture f(1);
  TmzCustomGridTableItem* item = f.Items[0];
  item->SetPropertiesClass(EditPropertiesClassOf<TmzButtonEditProperties>());
  item->Properties()->Buttons().Add().SetKind(bkEllipsis);
  f.Fill({{"x"}});
  TmzGridTableDataCellViewInfo* cell = FirstCell(f);
  ASSERT_NE(cell, nullptr);
  // Without shown buttons there is nothing in the cell for the pointer to highlight, although the
  // properties define one.
  EXPECT_FALSE(cell->HasHotTrack());

  item->Options().SetShowEditButtons(isebAlways);
  // The option takes effect through a new layout, which also fills in the button bounds used
  // below.
  cell = FirstCell(f);
  ASSERT_TRUE(cell->HasHotTrack());
  ASSERT_EQ(cell->EditViewInfo()->ButtonsInfo.size(), 1u);
  const TRect button = cell->EditViewInfo()->ButtonsInfo[0].Bounds;
  f.View->Controller().MouseMove({}, button.Left + 2, button.Top + 2);
  // HotButton is the index of the button under the pointer, and -1 once the pointer is over the
  // rest of the cell.
  EXPECT_EQ(cell->EditViewInfo()->HotButton, 0);
  f.View->Controller().MouseMove({}, cell->Bounds().Left + 2, cell->Bounds().Top + 2);
  EXPECT_EQ(cell->EditViewInfo()->HotButton, -1);
}

TEST(RecordTest, PaintingFillsCellsInTheirColoursAndTheRestWithBackground) {
  TTableViewFixture f(2);
  f.Fill({{"a", "b"}, {"c", "d"}});
  // Three clearly different colours, so that a pixel can be traced to the content, the text or the
  // background.
  constexpr TColor content = 0x00C000, text = 0x800000, background = 0x0000C0;
  auto* contentStyle = TComponent::Create<TmzStyle>(f.Owner.get());
  contentStyle->SetColor(content);
  contentStyle->SetTextColor(text);
  auto* backgroundStyle = TComponent::Create<TmzStyle>(f.Owner.get());
  backgroundStyle->SetColor(background);
  f.View->Styles().SetContent(contentStyle);
  f.View->Styles().SetBackground(backgroundStyle);
  // Nothing selected: the focused row loses its selection.
  f.Controller().SetFocusedRowSelected(false);
  f.View->ViewInfo()->Recalculate({0, 0, 200, 100});

  TPaintSurface surface(200, 100);
  f.View->Painter()->Paint(surface.Canvas);
  // Two rows of two 60-pixel cells; the rest of the client area is background.
  const TRect cell{60, 20, 120, 40};
  EXPECT_EQ(surface.At(cell.Right - 3, cell.Bottom - 3), content);
  // The text colour is counted over the whole cell, because where the glyphs fall depends on the
  // font.
  EXPECT_GT(surface.CountColor(text, cell), 0);
  // The cells end at x = 120 and y = 40, so this point lies to the right of them and the next one
  // below.
  EXPECT_EQ(surface.At(150, 10), background);
  EXPECT_EQ(surface.At(10, 60), background);
}

}  // namespace
