/*
 * Gives the grid tests a view whose layout, painting and focus changes can be observed. Calculate
 * places CellCount equal cells side by side, and PaintContent fills exactly those rectangles, so
 * painting depends on the latest calculation. SetUp puts two such views on two levels of one grid,
 * and both kinds of events go into a log.
 */
#include "tests/grid/ProbeView.h"

#include "grid/mzGrid.h"

void TProbeViewInfo::Calculate() {
  ++CalculateCount;
  auto* view = static_cast<TProbeView*>(GridView());
  Cells.clear();
  for (int i = 0; i < view->CellCount; ++i)
    Cells.push_back(::Bounds(ClientBounds().Left + i * view->CellSize.cx, ClientBounds().Top, view->CellSize.cx,
                           view->CellSize.cy));
  if (OnCalculate) OnCalculate();
}

void TProbePainter::PaintContent() {
  auto* view = static_cast<TProbeView*>(GridView());
  for (const TRect& cell : view->ProbeViewInfo()->Cells) {
    Canvas()->SetBrushColor(view->CellColor);
    Canvas()->FillRect(cell);
    ExcludeFromBackground(cell);
  }
}

void TProbeView::RunFocusedRecordChange(int APrev, int ANew, bool) {
  // A lock count of -1 marks a view without a grid.
  Log.push_back("focused record " + std::to_string(APrev) + "->" + std::to_string(ANew) + " (lock " +
                std::to_string(Grid() ? Grid()->LockCount() : -1) + ")");
}

void TProbeGridTest::SetUp() {
  Grid = TComponent::Create<TmzGrid>(nullptr);
  if (GridParent) Grid->SetParent(GridParent);
  View1 = Grid->CreateView<TProbeView>();
  View2 = Grid->CreateView<TProbeView>();
  Level1 = Grid->Levels().Add();
  Level1->SetGridView(View1);
  Level2 = Grid->Levels().Add();
  Level2->SetGridView(View2);
  // Connected last, so layout changes while the levels are built are not logged.
  Grid->OnLayoutChanged = [this](TObject*, TmzCustomGridView* AView) { Log.push_back("layout " + Name(AView)); };
}
