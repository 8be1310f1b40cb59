/*
 * Lays out, paints and pages a plain grid of equal rows and cells. The view creates the
 * controller, view info and painter; layout turns records into positioned cells, and painting and
 * hit testing then use those results, so layout must come first. Row height and item width are
 * read from the view each time, so a change shows at the next layout.
 */
#include "tests/grid/table/ProbeTableView.h"

#include <algorithm>

void TProbeRecordsViewInfo::CalculateItems() {
  auto* view = static_cast<TProbeTableView*>(GridView());
  const TRect& bounds = Bounds();
  int top = bounds.Top;
  // A row that starts above the bottom edge is laid out even if it is cut off: 50 pixels at 20 a
  // row give three rows, while VisibleRecordCount reports two. GetItem returns null after the last
  // record, which ends the loop early.
  for (int position = 0; top < bounds.Bottom; ++position) {
    TmzCustomGridRecordViewInfo* record = GetItem(position);
    if (!record) break;
    record->Calculate(
        {bounds.Left, top, bounds.Left + view->ItemWidth * view->VisibleItemCount(), top + view->RowHeight});
    int left = bounds.Left;
    for (int i = 0; i < view->VisibleItemCount(); ++i) {
      record->AddCell(view->VisibleItems(i))->Place(left, top, view->ItemWidth, view->RowHeight);
      left += view->ItemWidth;
    }
    top += view->RowHeight;
  }
}

TProbeTableViewInfo::TProbeTableViewInfo(TmzCustomGridView* AGridView)
    : TmzCustomGridViewInfo(AGridView),
      FRecordsViewInfo(MakeObject<TProbeRecordsViewInfo>(static_cast<TmzCustomGridTableView*>(AGridView))) {}

void TProbeTableViewInfo::Calculate() { FRecordsViewInfo->Calculate(ClientBounds()); }

TmzCustomGridHitTest* TProbeTableViewInfo::GetViewHitTest(const TPoint& P) {
  return FRecordsViewInfo->GetHitTest(P);
}

void TProbeTablePainter::PaintContent() {
  auto& viewInfo = static_cast<TProbeTableViewInfo&>(*ViewInfo());
  TmzCustomGridRecordsViewInfo& records = viewInfo.RecordsViewInfo();
  for (int i = 0; i < records.Count(); ++i) {
    TmzCustomGridRecordViewInfo* record = records.GetItem(i);
    record->PaintCell(Canvas());
    // Keeps the background fill from painting over the finished row.
    ExcludeFromBackground(record->Bounds());
  }
}

int TProbeTableController::VisibleRecordCount() const {
  auto* view = static_cast<TProbeTableView*>(GridView());
  // At least 1, so that paging still advances when the client area is lower than a row.
  return std::max(1, view->ViewInfo()->ClientBounds().Height() / view->RowHeight);
}

int TProbeTableController::MaxTopRecordIndex() const {
  // The last page stays full: 10 records with 5 visible give 5. With fewer records than fit, the
  // result is 0 instead of negative.
  return std::max(0, TableView()->ViewData().RecordCount() - VisibleRecordCount());
}

std::unique_ptr<TmzCustomGridController> TProbeTableView::CreateController() {
  return MakeObject<TProbeTableController>(this);
}

std::unique_ptr<TmzCustomGridViewInfo> TProbeTableView::CreateViewInfo() {
  return MakeObject<TProbeTableViewInfo>(this);
}

std::unique_ptr<TmzCustomGridPainter> TProbeTableView::CreatePainter() {
  return MakeObject<TProbeTablePainter>(this);
}
