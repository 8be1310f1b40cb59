/*
 * Gives the probe view its layout, hit testing and painting, and builds the two-tab grid for the
 * fixtures. Calculate rebuilds Cells from the view's settings, and both GetViewHitTest and
 * PaintContent walk that list, so a changed setting shows after the next layout and not before.
 */
#include "tests/grid/framework/ProbeView.h"

#include "grid/framework/mzGrid.h"

void TProbeViewInfo::Calculate() {
  ++CalculateCount;
  auto* view = static_cast<TProbeView*>(GridView());
  Cells.clear();
  for (int i = 0; i < view->CellCount; ++i) {
    auto cell = MakeObject<TProbeCell>(view);
    // With the default size of 20 x 10, cell 1 covers x from 20 to 39.
    cell->Place(ClientBounds().Left + i * view->CellSize.cx, ClientBounds().Top, view->CellSize.cx,
                view->CellSize.cy);
    cell->Params().Color = view->CellColor;
    cell->ShowsHand = i == view->HandCell;
    Cells.push_back(std::move(cell));
  }
  // Called last, so the callback finds the finished cells.
  if (OnCalculate) OnCalculate();
}

TmzCustomGridHitTest* TProbeViewInfo::GetViewHitTest(const TPoint& P) {
  for (const auto& cell : Cells)
    if (TmzCustomGridHitTest* hitTest = cell->HitTest(P)) return hitTest;
  return nullptr;
}

void TProbePainter::PaintContent() {
  auto* view = static_cast<TProbeView*>(GridView());
  for (const auto& cell : view->ProbeViewInfo()->Cells) {
    cell->PaintCell(Canvas());
    // Keeps the background from being painted over the cell.
    ExcludeFromBackground(cell->Bounds());
  }
}

void TProbeView::RunFocusedRecordChange(int APrev, int ANew, bool) {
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
  // Set last, so layouts run while building leave Log empty.
  Grid->OnLayoutChanged = [this](TObject*, TmzCustomGridView* AView) { Log.push_back("layout " + Name(AView)); };
}
