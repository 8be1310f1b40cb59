#pragma once
// A small view for testing the view framework end to end without records: its view info places
// CellCount hot-tracked cells of CellSize in a row at the top left of the client area, its painter
// paints them in CellColor, and it logs what reaches it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grid/framework/mzGridCells.h"
#include "grid/framework/mzGridCustomView.h"
#include "grid/framework/mzGridPainter.h"
#include "grid/framework/mzGridViewInfo.h"

// A record hit test that shows the hand cursor.
class TProbeHandHitTest : public TmzGridRecordHitTest {
public:
  TCursor CursorAt() const override { return crHandPoint; }
};

// A cell that answers a record hit test (with ShowsHand the hand cursor's) and counts its clicks.
class TProbeCell : public TmzCustomGridViewCellViewInfo {
public:
  using TmzCustomGridViewCellViewInfo::TmzCustomGridViewCellViewInfo;
  TmzGridHitTestClass HitTestClass() const override {
    return ShowsHand ? HitTestClassOf<TProbeHandHitTest>() : HitTestClassOf<TmzGridRecordHitTest>();
  }
  bool ShowsHand = false;
  bool HasHotTrack() const override { return true; }
  bool CapturesMouse() const override { return true; }
  void Click() override { ++Clicks; }
  int Clicks = 0;
};

class TProbeViewInfo : public TmzCustomGridViewInfo {
public:
  using TmzCustomGridViewInfo::TmzCustomGridViewInfo;
  std::vector<std::unique_ptr<TProbeCell>> Cells;
  int CalculateCount = 0;
  // Runs inside the layout (to recalculate again, post changes or raise).
  std::function<void()> OnCalculate;

protected:
  void Calculate() override;
  TmzCustomGridHitTest* GetViewHitTest(const TPoint& P) override;
};

class TProbePainter : public TmzCustomGridPainter {
public:
  using TmzCustomGridPainter::TmzCustomGridPainter;

protected:
  void PaintContent() override;
};

class TProbeView : public TmzCustomGridView {
public:
  using TmzCustomGridView::TmzCustomGridView;
  TProbeViewInfo* ProbeViewInfo() const { return static_cast<TProbeViewInfo*>(ViewInfo()); }

  int CellCount = 2;
  TSize CellSize{20, 10};
  TColor CellColor = clRed;
  // The cell whose hit test shows the hand cursor (-1: none).
  int HandCell = -1;
  // What reached the view: "data", "focused record p->n (lock L)".
  std::vector<std::string> Log;

  void DataChanged() override { Log.push_back("data"); }
  void RunFocusedRecordChange(int APrev, int ANew, bool ANewItemRecordFocusingChanged) override;

protected:
  std::unique_ptr<TmzCustomGridViewInfo> CreateViewInfo() override { return MakeObject<TProbeViewInfo>(this); }
  std::unique_ptr<TmzCustomGridPainter> CreatePainter() override { return MakeObject<TProbePainter>(this); }
};

// --- Fixtures ------------------------------------------------------------------------------------

#include <gtest/gtest.h>

#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridLevel.h"
#include "platform/ui/Form.h"

// A grid (no form) with two tabs, each showing a probe view; the first tab is active. Layout
// changes that ran are logged by OnLayoutChanged as "layout V1", "layout V2" or "layout grid".
class TProbeGridTest : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override { delete Grid; }
  std::string Name(const TmzCustomGridView* AView) const {
    return AView == View1 ? "V1" : AView == View2 ? "V2" : AView ? "?" : "grid";
  }

  // Set before SetUp to put the grid on a window first.
  TWinControl* GridParent = nullptr;
  TmzGrid* Grid = nullptr;
  TmzGridLevel* Level1 = nullptr;
  TmzGridLevel* Level2 = nullptr;
  TProbeView* View1 = nullptr;
  TProbeView* View2 = nullptr;
  std::vector<std::string> Log;
};

// The probe grid on a 400 x 300 form, which the test shows when it is ready.
class TProbeGridOnFormTest : public TProbeGridTest {
protected:
  void SetUp() override {
    Form = TComponent::Create<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    GridParent = Form;
    TProbeGridTest::SetUp();
  }
  void TearDown() override {
    TProbeGridTest::TearDown();
    delete Form;
  }
  TForm* Form = nullptr;
};
