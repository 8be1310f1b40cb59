/*
 * Exercises a grid cell's mouse states, its painting and its geometry through small subclasses
 * that answer the cell's virtual questions. The mouse tests take hit tests from two cells on one
 * control, feed them to the first cell, and then read its state, its click count and the control's
 * capture object. State and capture are tied together: a press can take the capture, and losing
 * the capture ends the press. The painting tests draw a cell on a surface and read pixels back,
 * and the last test pins the rectangles derived from bounds and borders.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/mzControl.h"
#include "core/mzMouseTracking.h"
#include "grid/framework/mzGridCells.h"
#include "tests/core/PaintTestUtil.h"

namespace {

// Turns virtual answers into plain fields, so a test can switch one between two events on the same
// cell.
class TCell : public TmzCustomGridCellViewInfo {
public:
  // Left null by the painting and geometry tests; the mouse tests set it, because the capture
  // object is read from the control.
  TmzControl* Owner = nullptr;
  bool Toggle = false;
  bool Captures = true;
  bool HotTrack = true;
  int Clicks = 0;
  std::string Caption;

  TmzControl* Control() const override { return Owner; }
  TmzGridHitTestClass HitTestClass() const override { return HitTestClassOf<TmzGridRecordCellHitTest>(); }
  bool HasHotTrack() const override { return HotTrack; }
  bool IsToggle() const override { return Toggle; }
  bool CapturesMouse() const override { return Captures; }
  void Click() override { ++Clicks; }
  std::string Text() const override { return Caption; }
};

struct TControlDeleter {
  void operator()(TmzControl* AControl) const { delete AControl; }
};

class CellStateTest : public testing::Test {
protected:
  void SetUp() override {
    Control.reset(TComponent::Create<TmzControl>(nullptr));
    Control->SetBounds(0, 0, 100, 50);
    Cell.Owner = Control.get();
    // Cell spans x 10 to 40 and Other x 50 to 80, both y 10 to 30. So Over (20, 20) lies in Cell,
    // Off (70, 20) in Other and Outside (5, 45) in neither.
    Cell.Place(10, 10, 30, 20);
    Other.Owner = Control.get();
    Other.Place(50, 10, 30, 20);
  }
  // The hit test the controller would take at APoint: the cell's, or nothing.
  TmzCustomGridHitTest* At(TPoint APoint) {
    if (auto* hitTest = Cell.HitTest(APoint)) return hitTest;
    if (auto* hitTest = Other.HitTest(APoint)) return hitTest;
    // Move reads ViewInfo() from the result without a null check, so a miss has to yield a hit
    // test object too.
    return HitTestRegistry().Get<TmzGridNoneHitTest>(APoint);
  }
  // Mouse moves go to the capturing cell, else to the cell under the pointer.
  void Move(TPoint APoint) {
    TmzCustomGridHitTest* hitTest = At(APoint);
    if (Cell.IsCapturing() || hitTest->ViewInfo() == &Cell) Cell.MouseMove(hitTest, {});
  }
  // The press goes to Cell whatever the point hits, unlike Move, which filters by capture and hit.
  void Down(TPoint APoint, TMouseButton AButton = mbLeft) { Cell.MouseDown(At(APoint), AButton, {ssLeft}); }
  void Up(TPoint APoint) { Cell.MouseUp(At(APoint), mbLeft, {}); }

  // Declared before the cells and therefore destroyed after them: a dying cell that holds the
  // capture gives it back, and the control must still exist then.
  std::unique_ptr<TmzControl, TControlDeleter> Control;
  TCell Cell, Other;
  const TPoint Over{20, 20}, Off{70, 20}, Outside{5, 45};
};

}  // namespace

TEST_F(CellStateTest, ReleaseClicksOnlyOverThePressedCell) {
  struct Case {
    const char* Name;
    std::vector<TPoint> MovesBeforeRelease;
    TPoint Release;
    int Clicks;
  };
  const Case cases[] = {
      {"press and release", {}, Over, 1},
      {"move off (onto another cell) and release there", {Off}, Off, 0},
      {"move off onto nothing and release there", {Outside}, Outside, 0},
      {"move off and back on before release", {Off, Over}, Over, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // All cases share one cell, so the count is reset here, while state and capture must be back
    // to normal by the end of each pass.
    Cell.Clicks = 0;
    Move(Over);
    EXPECT_EQ(Cell.State(), gcsHot);
    Down(Over);
    EXPECT_EQ(Cell.State(), gcsPressed);
    EXPECT_TRUE(Cell.IsCapturing());
    for (TPoint p : c.MovesBeforeRelease) {
      Move(p);
      // Away from it a capturing cell stays hot, over it pressed.
      EXPECT_EQ(Cell.State(), p == Over ? gcsPressed : gcsHot);
    }
    // In the last case the state went pressed, hot, pressed, and the release over the cell still
    // clicks once. What counts is where the pointer is at release, not whether it ever left.
    Up(c.Release);
    EXPECT_EQ(Cell.Clicks, c.Clicks);
    // A release over the cell also ends in normal, not hot; it takes another move to make the cell
    // hot again.
    EXPECT_EQ(Cell.State(), gcsNormal);
    EXPECT_FALSE(Cell.IsCapturing());
    EXPECT_EQ(Control->MouseCaptureObject(), nullptr);
  }
}

TEST_F(CellStateTest, NonCapturingCellFollowsThePointer) {
  Cell.Captures = false;
  Move(Over);
  Down(Over);
  EXPECT_EQ(Cell.State(), gcsPressed);
  EXPECT_EQ(Control->MouseCaptureObject(), nullptr);
  // Without the capture the move over another cell does not reach this one; the leave does.
  Cell.MouseMove(At(Off), {});
  EXPECT_EQ(Cell.State(), gcsNormal);
  // The press already ended when the pointer left, so this release has nothing to complete.
  Up(Off);
  EXPECT_EQ(Cell.Clicks, 0);
}

// On a toggle cell the press itself flips the state, and neither the release nor leaving undoes
// it.
TEST_F(CellStateTest, ToggleCellFlipsBetweenHotAndPressed) {
  Cell.Toggle = true;
  Down(Over);  // a normal toggle cell is left alone
  EXPECT_EQ(Cell.State(), gcsNormal);
  Move(Over);
  EXPECT_EQ(Cell.State(), gcsHot);
  Down(Over);
  EXPECT_EQ(Cell.State(), gcsPressed);
  Up(Over);  // release does not change a toggle cell
  EXPECT_EQ(Cell.State(), gcsPressed);
  EXPECT_EQ(Cell.Clicks, 0);
  Cell.MouseMove(At(Off), {});  // pressed stays pressed away from it
  EXPECT_EQ(Cell.State(), gcsPressed);
  Cell.MouseLeave();
  EXPECT_EQ(Cell.State(), gcsPressed);
  // The second press flips pressed back to hot, and from hot a move away leads to normal again.
  Down(Over);
  EXPECT_EQ(Cell.State(), gcsHot);
  Cell.MouseMove(At(Off), {});
  EXPECT_EQ(Cell.State(), gcsNormal);
}

TEST_F(CellStateTest, OnlyTheLeftButtonOfAHotTrackCellCounts) {
  Move(Over);
  Down(Over, mbRight);
  EXPECT_EQ(Cell.State(), gcsHot);
  // Switched off while the cell is hot: the left press is then ignored, so the state stays as it
  // was, and MouseUp reports the event as not handled.
  Cell.HotTrack = false;
  Down(Over);
  EXPECT_EQ(Cell.State(), gcsHot);
  EXPECT_FALSE(Cell.MouseUp(At(Over), mbLeft, {}));
}

TEST_F(CellStateTest, HotCellIsTrackedUntilThePointerLeaves) {
  Move(Over);
  EXPECT_TRUE(IsMouseTracked(&Cell));
  Cell.MouseLeave();
  EXPECT_EQ(Cell.State(), gcsNormal);
  EXPECT_FALSE(IsMouseTracked(&Cell));
}

TEST_F(CellStateTest, LosingTheCaptureReturnsAPressedCellToNormalWithoutClick) {
  Move(Over);
  Down(Over);
  Control->SetMouseCaptureObject(nullptr);  // what the control does when it cancels its mode
  EXPECT_EQ(Cell.State(), gcsNormal);
  // The button comes up after the capture is gone, and the cell must not take that for the end of
  // a press.
  Up(Over);
  EXPECT_EQ(Cell.Clicks, 0);
}

TEST_F(CellStateTest, FreedCellGivesBackTheCapture) {
  auto cell = MakeObject<TCell>();
  cell->Owner = Control.get();
  cell->Place(0, 0, 10, 10);
  // Setting the state alone takes the capture, without any mouse event.
  cell->SetState(gcsPressed);
  ASSERT_EQ(Control->MouseCaptureObject(), cell.get());
  cell.reset();
  EXPECT_EQ(Control->MouseCaptureObject(), nullptr);
}

// --- Painting ------------------------------------------------------------------------------------

namespace {

class TPaintedCell : public TCell {
public:
  TColor SideColor = clRed;
  bool DrawsItself = false;
  bool Throws = false;
  TColor BorderColor(TmzBorder) const override { return SideColor; }
  bool CustomDraw(TmzCanvas&) override {
    // A hook may change the parameters for this painting only.
    Params().Color = clLime;
    // Thrown after the colour has changed, so a test can tell whether the old parameters come back
    // on the failure path too.
    if (Throws) throw std::runtime_error("hook failed");
    return DrawsItself;
  }
};

}  // namespace

TEST(CellPainter, BackgroundTextAndBorders) {
  TPaintSurface s(80, 40);
  TPaintedCell cell;
  cell.SetBorders({bLeft, bBottom});
  cell.Caption = "XX";
  // Yellow should not appear on the surface, because the hook replaces it with lime before the
  // background is filled.
  cell.Params().Color = clYellow;
  cell.Params().TextColor = clBlue;
  cell.Place(10, 5, 60, 30);
  cell.PaintCell(&s.Canvas);

  // Place takes left, top, width and height, so 10 + 60 and 5 + 30 give the exclusive edges 70 and
  // 35, and the last painted pixel is (69, 34).
  EXPECT_EQ(s.InkBox(), (TRect{10, 5, 70, 35}));
  EXPECT_EQ(s.At(10, 5), clRed);  // left border, full height
  EXPECT_EQ(s.At(10, 34), clRed);
  EXPECT_EQ(s.At(69, 34), clRed);  // bottom border, full width
  EXPECT_EQ(s.At(11, 5), clLime);  // the colour as the hook left it
  EXPECT_EQ(s.At(69, 33), clLime);
  // Text in the text area (content inside the borders, shrunk by 2), left aligned, centred.
  const TRect text = s.InkBox(clLime, {11, 5, 70, 34});
  // The content {11, 5, 70, 34} shrunk by 2 gives {13, 7, 68, 32}, which is where the limits 13, 7
  // and 32 below come from.
  EXPECT_GT(s.CountColor(clBlue, text), 0);
  EXPECT_GE(text.Left, 13);
  EXPECT_LT(text.Left, 16);
  EXPECT_GT(text.Top, 7);
  EXPECT_LT(text.Bottom, 32);
  EXPECT_EQ(cell.Params().Color, clYellow);
}

TEST(CellPainter, BitmapBackgroundReplacesTheColour) {
  TPaintSurface s(40, 20);
  // The parameters refer to the bitmap by address, so it has to outlive the painting.
  TBitmap tile(2, 2);
  tile.Canvas().Brush().SetColor(clGreen);
  tile.Canvas().FillRect({0, 0, 2, 2});
  TPaintedCell cell;
  cell.Params().Color = clYellow;
  cell.Params().Bitmap = &tile;
  cell.Place(0, 0, 40, 20);
  cell.PaintCell(&s.Canvas);
  // All 800 pixels are green, so the tile is repeated over the whole cell and neither yellow nor
  // the hook's lime shows.
  EXPECT_EQ(s.CountColor(clGreen, {0, 0, 40, 20}), 40 * 20);
}

TEST(CellPainter, NothingOutsideTheClipOrForAnInvisibleOrSelfDrawnCell) {
  TPaintSurface s(60, 30);
  TPaintedCell cell;
  cell.SetBorders(mzBordersAll);
  cell.Params().Color = clYellow;
  cell.Place(0, 0, 20, 20);

  // The clip starts at x 30 while the cell ends at 20, so they share no pixel.
  s.Canvas.IntersectClip({30, 0, 60, 30});
  cell.PaintCell(&s.Canvas);
  EXPECT_EQ(s.InkBox(), TRect{});

  cell.DrawsItself = true;
  // Now the cell lies wholly inside the clip, so a blank surface can only come from the hook
  // returning true, which suppresses the borders as well.
  cell.Place(35, 5, 20, 20);
  cell.PaintCell(&s.Canvas);
  EXPECT_EQ(s.InkBox(), TRect{});
  EXPECT_EQ(cell.Params().Color, clYellow);
}

TEST(CellPainter, ParamsAreRestoredWhenAHookFails) {
  TPaintSurface s(20, 20);
  TPaintedCell cell;
  cell.Params().Color = clYellow;
  cell.Throws = true;
  cell.Place(0, 0, 20, 20);
  EXPECT_THROW(cell.PaintCell(&s.Canvas), std::runtime_error);
  EXPECT_EQ(cell.Params().Color, clYellow);
}

TEST(CellGeometry, ContentTextAndBorderRectangles) {
  class TWide : public TCell {
  public:
    int BorderWidth(TmzBorder ASide) const override { return ASide == bTop ? 3 : 1; }
  } cell;
  cell.SetBorders({bTop, bRight});
  cell.Place(10, 20, 50, 30);
  EXPECT_EQ(cell.Bounds(), (TRect{10, 20, 60, 50}));
  // Only sides that have a border take space: top 20 + 3 = 23 and right 60 - 1 = 59, while left
  // and bottom stay put although BorderWidth returns 1 for them.
  EXPECT_EQ(cell.ContentBounds(), (TRect{10, 23, 59, 50}));
  EXPECT_EQ(cell.TextAreaBounds(), (TRect{12, 25, 57, 48}));
  // Each border runs the full length of its side, so the two overlap in the corner {59, 20, 60,
  // 23}.
  EXPECT_EQ(cell.BorderBounds(bTop), (TRect{10, 20, 60, 23}));
  EXPECT_EQ(cell.BorderBounds(bRight), (TRect{59, 20, 60, 50}));
  cell.Offset(5, -5);
  EXPECT_EQ(cell.TextAreaBounds(), (TRect{17, 20, 62, 43}));
  // After the offset the cell starts at (15, 15): that point is inside, and x 14 is just outside.
  EXPECT_EQ(cell.HitTest({14, 20}), nullptr);
  EXPECT_NE(cell.HitTest({15, 15}), nullptr);
}
