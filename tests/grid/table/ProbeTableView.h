#pragma once
// A minimal record view for tests, tools and benchmarks: the visible records from TopRecordIndex
// on, one row of data cells each (one cell per visible item, ItemWidth wide, RowHeight high), only
// as many rows as fit the client bounds, so layout and painting cost grows with what is shown.
#include <memory>
#include <vector>

#include "grid/framework/mzGridPainter.h"
#include "grid/framework/mzGridViewInfo.h"
#include "grid/table/mzGridCustomTableView.h"
#include "grid/table/mzGridRecords.h"
#include "grid/table/mzGridTableController.h"

class TProbeRecordsViewInfo : public TmzCustomGridRecordsViewInfo {
public:
  using TmzCustomGridRecordsViewInfo::TmzCustomGridRecordsViewInfo;

protected:
  void CalculateItems() override;
};

class TProbeTableViewInfo : public TmzCustomGridViewInfo {
public:
  explicit TProbeTableViewInfo(TmzCustomGridView* AGridView);
  TmzCustomGridRecordsViewInfo& RecordsViewInfo() const { return *FRecordsViewInfo; }

protected:
  void Calculate() override;
  TmzCustomGridHitTest* GetViewHitTest(const TPoint& P) override;

private:
  std::unique_ptr<TmzCustomGridRecordsViewInfo> FRecordsViewInfo;
};

class TProbeTablePainter : public TmzCustomGridPainter {
public:
  using TmzCustomGridPainter::TmzCustomGridPainter;

protected:
  void PaintContent() override;
};

// Whole rows that fit the client bounds page the view; the drag scrolling steps are logged.
class TProbeTableController : public TmzCustomGridTableController {
public:
  using TmzCustomGridTableController::TmzCustomGridTableController;
  int VisibleRecordCount() const override;
  int MaxTopRecordIndex() const override;
  // The direction of every drag scrolling step taken (the step itself still runs).
  std::vector<int> DragScrollSteps;
  void DragScrollStep(int ADirection) override {
    DragScrollSteps.push_back(ADirection);
    TmzCustomGridTableController::DragScrollStep(ADirection);
  }
};

class TProbeTableView : public TmzCustomGridTableView {
public:
  using TmzCustomGridTableView::TmzCustomGridTableView;

  int RowHeight = 20;
  int ItemWidth = 60;
  // Stands for the grid control's input focus (the view has no window in tests).
  bool ControlFocused = true;

  TProbeTableViewInfo& ProbeViewInfo() const { return static_cast<TProbeTableViewInfo&>(*ViewInfo()); }
  bool IsControlFocused() const override { return ControlFocused; }

protected:
  std::unique_ptr<TmzCustomGridController> CreateController() override;
  std::unique_ptr<TmzCustomGridViewInfo> CreateViewInfo() override;
  std::unique_ptr<TmzCustomGridPainter> CreatePainter() override;
};
