// A record view inside a grid over many records against the same view over few: layout and painting
// must cost what is shown, not what is stored. The probe record view (one row of six data cells per
// record, 20 pixels high) fills an 824 x 630 site, its top record half way down the rows:
//   BM_ViewRecalc1M     one full recalculation of the view info and a paint of the whole site into
//                       an offscreen image, 1,000,000 persons
//   BM_ViewRecalc1K     the same over 1,000 persons (the baseline)
//   BM_ViewFocusNext1M  the focus moved by one record through the controller's FocusNextRecord (the
//                       records of the page in turn, down and back up) and the two records' bounds
//                       repainted
// Targets: Recalc1M / Recalc1K <= 1.1; FocusNext1M <= 1.2 x Recalc1M.
// Run with QT_QPA_PLATFORM=offscreen and FONTCONFIG_FILE=resources/fonts/fonts.conf.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "bench/PersonsGenerator.h"
#include "bench/PlatformBenchmarkMain.h"
#include "core/mzCanvas.h"
#include "data/mzDataController.h"
#include "data/mzDataStorage.h"
#include "data/mzValueTypes.h"
#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridLevel.h"
#include "grid/table/mzGridTableController.h"
#include "grid/table/mzGridTableItems.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Platform.h"
#include "tests/grid/table/ProbeTableView.h"

namespace {

constexpr TRect Site{0, 0, 824, 630};

// A grid with one level showing a probe record view over ACount generated persons.
class TPersonsGrid {
public:
  explicit TPersonsGrid(int ACount) : FCount(ACount) {
    Grid = TComponent::Create<TmzGrid>(FOwner.get());
    Grid->SetBounds(Site.Left, Site.Top, Site.Width(), Site.Height());
    View = Grid->CreateView<TProbeTableView>();
    Grid->Levels().Add()->SetGridView(View);
    const TmzValueType* types[] = {TmzIntegerValueType::Instance(),  TmzStringValueType::Instance(),
                                   TmzStringValueType::Instance(),   TmzBooleanValueType::Instance(),
                                   TmzDateTimeValueType::Instance(), TmzIntegerValueType::Instance()};
    for (const TmzValueType* type : types) View->CreateItem()->DataBinding()->SetValueTypeClass(type);
    View->ItemWidth = Site.Width() / int(std::size(types));
    Fill();
    View->Controller().SetTopRecordIndex(ACount / 2);
    View->DataController()->ChangeFocusedRowIndex(ACount / 2);
    View->ViewInfo()->Recalculate(Site);
  }

  void RecalculateAndPaint() {
    View->ViewInfo()->Recalculate(Site);
    View->Painter()->Paint(FCanvas);
  }

  // Moves the focus one record on within the page and repaints what the move changed.
  void FocusNext() {
    TmzCustomDataController& data = *View->DataController();
    const int top = View->Controller().TopRecordIndex();
    const int row = data.FocusedRowIndex();
    if (row - top >= PageRows - 1) FStep = -1;
    if (row - top <= 0) FStep = 1;
    View->Controller().FocusNextRecord(row, FStep > 0);
    TmzCustomGridRecordsViewInfo& records = View->ProbeViewInfo().RecordsViewInfo();
    const TRect before = records.GetItem(row - top)->Bounds();
    const TRect after = records.GetItem(row + FStep - top)->Bounds();
    TmzCanvasState state;
    FCanvas.SaveState(state);
    FCanvas.IntersectClip(UnionRect(before, after));
    View->Painter()->Paint(FCanvas);
    FCanvas.RestoreState(state);
  }

  TmzGrid* Grid = nullptr;
  TProbeTableView* View = nullptr;

private:
  static constexpr int PageRows = 30;  // rows fully inside the 630-pixel site

  void Fill() {
    TmzCustomDataController& data = *View->DataController();
    DataUpdateLocked(data, [&] {
      data.SetRecordCount(FCount);
      TmzDataStorage& storage = data.Storage();
      TmzValueDef* defs[6];
      for (int i = 0; i < 6; ++i) defs[i] = data.GetItemField(i)->ValueDef();
      TPersonsGenerator generator;
      for (int r = 0; r < FCount; ++r) {
        const TPerson& p = generator.Next();
        storage.StoreValue(r, defs[0], p.ID);
        storage.StoreValue(r, defs[1], p.FirstName);
        storage.StoreValue(r, defs[2], p.LastName);
        storage.StoreValue(r, defs[3], p.Gender);
        storage.StoreValue(r, defs[4], TVariant::FromDate(p.DateOfBirth));
        storage.StoreValue(r, defs[5], p.Country);
      }
    });
  }

  static TRect UnionRect(const TRect& A, const TRect& B) {
    return {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
            std::max(A.Bottom, B.Bottom)};
  }

  std::unique_ptr<TComponent> FOwner = MakeObject<TComponent>(nullptr);
  int FCount;
  int FStep = 1;
  TBitmap FBitmap{Site.Width(), Site.Height()};
  TmzCanvas FCanvas{&FBitmap.Canvas()};
};

// Made on first use; freed before the platform stops.
std::unique_ptr<TPersonsGrid> GMillion, GThousand;

TPersonsGrid& Persons(int ACount) {
  std::unique_ptr<TPersonsGrid>& grid = ACount == 1000000 ? GMillion : GThousand;
  if (!grid) grid = std::make_unique<TPersonsGrid>(ACount);
  return *grid;
}

void Recalc(benchmark::State& AState, int ACount) {
  TPersonsGrid& grid = Persons(ACount);
  for (auto _ : AState) {
    grid.RecalculateAndPaint();
    benchmark::ClobberMemory();
  }
  if (grid.View->ProbeViewInfo().RecordsViewInfo().Count() < 31) AState.SkipWithError("the site is not filled");
}

void BM_ViewRecalc1M(benchmark::State& AState) { Recalc(AState, 1000000); }
BENCHMARK(BM_ViewRecalc1M);

void BM_ViewRecalc1K(benchmark::State& AState) { Recalc(AState, 1000); }
BENCHMARK(BM_ViewRecalc1K);

void BM_ViewFocusNext1M(benchmark::State& AState) {
  TPersonsGrid& grid = Persons(1000000);
  grid.RecalculateAndPaint();
  const int top = grid.View->Controller().TopRecordIndex();
  for (auto _ : AState) {
    grid.FocusNext();
    benchmark::ClobberMemory();
  }
  if (grid.View->Controller().TopRecordIndex() != top) AState.SkipWithError("the focus moves scrolled the view");
}
BENCHMARK(BM_ViewFocusNext1M);

}  // namespace

int main(int argc, char** argv) {
  return RunPlatformBenchmarks(argc, argv, [] {
    GMillion.reset();
    GThousand.reset();
  });
}
