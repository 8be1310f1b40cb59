// Laying out and painting a card view, a million records beside a thousand:
//   BM_CardViewFrame1M    one layout pass and one paint of a 800 x 600 card view over 1,000,000
//                         records of three string rows
//   BM_CardViewFrame1K    the same view over 1,000 records
// Target (1M / 1K): <= 1.1: the cost follows the cards shown, not the record count.
// Run with QT_QPA_PLATFORM=offscreen and FONTCONFIG_FILE=resources/fonts/fonts.conf.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/PlatformBenchmarkMain.h"
#include "core/mzCanvas.h"
#include "data/mzDataController.h"
#include "grid/mzGrid.h"
#include "grid/mzGridCardViewInfo.h"
#include "grid/mzGridLevel.h"
#include "grid/mzGridPainter.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Platform.h"

namespace {

void LayoutAndPaint(benchmark::State& AState, int ARecordCount) {
  auto owner = std::make_unique<TComponent>(nullptr);
  auto* grid = TComponent::Create<TmzGrid>(owner.get());
  grid->SetBounds(0, 0, 800, 600);
  auto* view = grid->CreateView<TmzGridCardView>();
  grid->Levels().Add()->SetGridView(view);
  for (const char* caption : {"Name", "City", "Country"}) view->CreateRow()->SetCaption(caption);
  TmzCustomDataController& controller = *view->DataController();
  DataUpdateLocked(controller, [&] {
    controller.SetRecordCount(ARecordCount);
    // Values only where the first screens look; the rest stay null.
    for (int r = 0; r < 200 && r < ARecordCount; ++r)
      for (int i = 0; i < 3; ++i) controller.SetValue(r, i, TVariant("value " + std::to_string(r)));
  });
  TBitmap bitmap(800, 600);
  TmzCanvas canvas(&bitmap.Canvas());
  for (auto _ : AState) {
    view->ViewInfo()->Recalculate({0, 0, 800, 600});
    view->Painter()->Paint(canvas);
    benchmark::ClobberMemory();
  }
}

void BM_CardViewFrame1M(benchmark::State& AState) { LayoutAndPaint(AState, 1000000); }
BENCHMARK(BM_CardViewFrame1M);

void BM_CardViewFrame1K(benchmark::State& AState) { LayoutAndPaint(AState, 1000); }
BENCHMARK(BM_CardViewFrame1K);

}  // namespace

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
