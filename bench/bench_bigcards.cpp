// The card view over a table of a million generated persons (tools/BigCards.h: the demo's persons
// schema and card rows, the view in grid mode), beside the same over a thousand. The tables are
// SQLite files written once per run into a temporary folder, or kept in MZ_BIGCARDS_DIR between runs
// (<dir>/1000000/Persons.DB, <dir>/1000/Persons.DB). The view: 824 x 630, CardWidth 300, not shown;
// a frame is a full recalculation of the view info and a paint of the site into an offscreen bitmap.
//   BM_BigCardsOpen1M / BM_BigCardsOpen1K  making the grid and the view bound to the closed table,
//                       opening the table and the first frame (teardown outside the timing)
//   BM_BigCardsScrollPage1M  the card view's own PageDown key in the 1M view: the focus goes a page
//                       on, which moves the dataset, reads the grid-mode window of records on
//                       whenever the page runs past it and lays the view out; then the paint; back
//                       at the top (Home) outside the timing when the end is near
//   BM_BigCardsFrame1M  the frame alone (recalculation and paint) on the same 1M view at its top, the
//                       reference for the page step
// Targets (CPU time): Open1M / Open1K <= 1.2; ScrollPage1M <= 2 x Frame1M. Counters: Records, Cards,
// GenerateSeconds (writing that table, when it was written in this run).
// Run: cd build && FONTCONFIG_FILE=$PWD/../resources/fonts/fonts.conf QT_QPA_PLATFORM=offscreen
//      ./bench/bench_bigcards --benchmark_min_time=0.2
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/PlatformBenchmarkMain.h"
#include "core/mzCanvas.h"
#include "grid/card/mzGridCardViewController.h"
#include "grid/card/mzGridCardViewInfo.h"
#include "grid/card/mzGridCardViewViewInfo.h"
#include "grid/framework/mzGridPainter.h"
#include "platform/db/Database.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Keys.h"
#include "tools/BigCards.h"

namespace {

namespace fs = std::filesystem;

constexpr int Million = 1000000;
const TRect Site = Bounds(0, 0, 824, 630);

// The folder of the tables: MZ_BIGCARDS_DIR, else a temporary one removed at the end of the run.
class TTablesFolder {
public:
  TTablesFolder() {
    if (const char* dir = std::getenv("MZ_BIGCARDS_DIR"); dir && *dir) {
      FPath = dir;
    } else {
      std::string pattern = (fs::temp_directory_path() / "mz-bigcards-XXXXXX").string();
      FPath = mkdtemp(pattern.data());
      FTemporary = true;
    }
  }
  ~TTablesFolder() {
    std::error_code ec;
    if (FTemporary) fs::remove_all(FPath, ec);
  }
  TTablesFolder(const TTablesFolder&) = delete;
  TTablesFolder& operator=(const TTablesFolder&) = delete;
  const fs::path& Path() const { return FPath; }

private:
  fs::path FPath;
  bool FTemporary = false;
};

TTablesFolder& Folder() {
  static TTablesFolder folder;
  return folder;
}

// A database "BigCards<count>" over the folder of ACount persons, the table written when needed.
class TBigCardsTable {
public:
  explicit TBigCardsTable(int ACount) {
    const fs::path dir = Folder().Path() / std::to_string(ACount);
    fs::create_directories(dir);
    Name = "BigCards" + std::to_string(ACount);
    auto* database = TComponent::Create<TDatabase>(FOwner.get());
    database->SetDatabaseName(Name);
    database->SetParams({"PATH=" + dir.string()});
    database->Open();
    TTable* table = bigcards::CreatePersonsTable(FOwner.get(), Name);
    if (bigcards::ExistingRecordCount(*table) != ACount) {
      const auto start = std::chrono::steady_clock::now();
      bigcards::GeneratePersons(*table, ACount);
      GenerateSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    delete table;
  }
  std::string Name;
  double GenerateSeconds = 0;

private:
  std::unique_ptr<TComponent> FOwner = MakeObject<TComponent>(nullptr);
};

TBigCardsTable& Table(int ACount) {
  static std::map<int, std::unique_ptr<TBigCardsTable>> tables;
  std::unique_ptr<TBigCardsTable>& table = tables[ACount];
  if (!table) table = std::make_unique<TBigCardsTable>(ACount);
  return *table;
}

// The grid, the view and the open table; the table's database made by Table(ACount).
class TBigCards {
public:
  explicit TBigCards(int ACount) {
    const std::string database = Table(ACount).Name;
    Grid = TComponent::Create<TmzGrid>(FOwner.get());
    Grid->SetBounds(Site.Left, Site.Top, Site.Width(), Site.Height());
    TTable* table = bigcards::CreatePersonsTable(FOwner.get(), database);
    auto* source = TComponent::Create<TDataSource>(FOwner.get());
    source->SetDataSet(table);
    View = bigcards::CreatePersonsView(*Grid, source);
    table->Open();
    Persons = table;
    Frame();
  }
  void Frame() {
    View->ViewInfo()->Recalculate(Site);
    Paint();
  }
  void Paint() { View->Painter()->Paint(FCanvas); }
  int LaidOutCards() const {
    return static_cast<TmzGridCardViewViewInfo*>(View->ViewInfo())->CardsViewInfo().LaidOutCount();
  }

  TmzGrid* Grid = nullptr;
  bigcards::TBigCardsView* View = nullptr;
  TTable* Persons = nullptr;

private:
  std::unique_ptr<TComponent> FOwner = MakeObject<TComponent>(nullptr);
  TBitmap FBitmap{Site.Width(), Site.Height()};
  TmzCanvas FCanvas{&FBitmap.Canvas()};
};

void Counters(benchmark::State& AState, TBigCards& ACards, int ACount) {
  if (ACards.LaidOutCards() < 3) AState.SkipWithError("the site is not filled with cards");
  AState.counters["Records"] = ACards.Persons->RecordCount();
  AState.counters["Cards"] = ACards.LaidOutCards();
  AState.counters["GenerateSeconds"] = Table(ACount).GenerateSeconds;
}

void Open(benchmark::State& AState, int ACount) {
  Table(ACount);
  std::unique_ptr<TBigCards> last;
  for (auto _ : AState) {
    AState.PauseTiming();
    last.reset();
    AState.ResumeTiming();
    last = std::make_unique<TBigCards>(ACount);
    benchmark::ClobberMemory();
  }
  Counters(AState, *last, ACount);
}

void BM_BigCardsOpen1M(benchmark::State& AState) { Open(AState, Million); }
BENCHMARK(BM_BigCardsOpen1M)->Unit(benchmark::kMillisecond);

void BM_BigCardsOpen1K(benchmark::State& AState) { Open(AState, 1000); }
BENCHMARK(BM_BigCardsOpen1K)->Unit(benchmark::kMillisecond);

// Made on first use; freed before the platform stops.
std::unique_ptr<TBigCards> GMillion;

TBigCards& Million1M() {
  if (!GMillion) GMillion = std::make_unique<TBigCards>(Million);
  return *GMillion;
}

void BM_BigCardsScrollPage1M(benchmark::State& AState) {
  TBigCards& cards = Million1M();
  const int page = static_cast<TmzGridCardViewViewInfo*>(cards.View->ViewInfo())->CardsViewInfo().VisibleCount();
  // The key lays the view out itself (its top record changes), as on screen; then it is painted.
  auto press = [&](std::uint16_t AKey) {
    cards.View->Controller().KeyDown(AKey, {});
    cards.Paint();
  };
  press(VK_HOME);
  const int start = cards.Persons->RecNo();
  for (auto _ : AState) {
    if (cards.Persons->RecNo() > Million - 2 * bigcards::GridModeWindow) {
      AState.PauseTiming();
      press(VK_HOME);
      AState.ResumeTiming();
    }
    press(VK_NEXT);
    benchmark::ClobberMemory();
  }
  Counters(AState, cards, Million);
  AState.counters["Page"] = page;
  if (cards.Persons->RecNo() == start) AState.SkipWithError("PageDown did not move the dataset");
  press(VK_HOME);
}
BENCHMARK(BM_BigCardsScrollPage1M);

void BM_BigCardsFrame1M(benchmark::State& AState) {
  TBigCards& cards = Million1M();
  for (auto _ : AState) {
    cards.Frame();
    benchmark::ClobberMemory();
  }
  Counters(AState, cards, Million);
}
BENCHMARK(BM_BigCardsFrame1M);

}  // namespace

int main(int argc, char** argv) {
  return RunPlatformBenchmarks(argc, argv, [] { GMillion.reset(); });
}
