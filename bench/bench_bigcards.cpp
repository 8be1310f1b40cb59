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
//   BM_BigCardsOpenFiltered1M / BM_BigCardsOpenPgFiltered1M  the 1M open with the filter
//                       "BIRTHCOUNTRY = 58" (about one person in 250), which the storage applies
//   BM_BigCardsScrollPagePg1M  the page step on the server's 1M table (real time; target 4 x Frame1M)
//   BM_BigCardsOpenPg1M / BM_BigCardsOpenPg1K  the open pair over the same persons on the PostgreSQL
//                       server of scripts/pg-start.sh (MZ_PG_HOST, MZ_PG_PORT, MZ_PG_USER,
//                       MZ_PG_DATABASE; skipped without them), a schema per count, written once per
//                       server by COPY
// Targets (CPU time): Open1M / Open1K <= 1.2, OpenPg1M / OpenPg1K <= 1.5 (real time there: the
// server's work is not this process's CPU time); ScrollPage1M <= 2 x Frame1M. Counters: Records,
// Cards, GenerateSeconds (writing that table, when it was written in this run).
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

std::string Env(const char* AName) {
  const char* value = std::getenv(AName);
  return value ? value : "";
}

bool ServerGiven() {
  return !Env("MZ_PG_HOST").empty() && !Env("MZ_PG_PORT").empty() && !Env("MZ_PG_DATABASE").empty();
}

// A database "BigCards<count>" (on the server: "BigCardsPg<count>") over the folder (the schema) of
// ACount persons, the table written when needed.
class TBigCardsTable {
public:
  TBigCardsTable(int ACount, bool AServer) {
    auto* database = TComponent::Create<TDatabase>(FOwner.get());
    if (AServer) {
      Name = "BigCardsPg" + std::to_string(ACount);
      database->SetDriverName("POSTGRESQL");
      database->SetParams({"HOST=" + Env("MZ_PG_HOST"), "PORT=" + Env("MZ_PG_PORT"),
                           "DATABASE NAME=" + Env("MZ_PG_DATABASE"), "USER NAME=" + Env("MZ_PG_USER"),
                           "SCHEMA=bigcards_" + std::to_string(ACount)});
    } else {
      const fs::path dir = Folder().Path() / std::to_string(ACount);
      fs::create_directories(dir);
      Name = "BigCards" + std::to_string(ACount);
      database->SetParams({"PATH=" + dir.string()});
    }
    database->SetDatabaseName(Name);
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

TBigCardsTable& Table(int ACount, bool AServer = false) {
  static std::map<std::pair<int, bool>, std::unique_ptr<TBigCardsTable>> tables;
  std::unique_ptr<TBigCardsTable>& table = tables[{ACount, AServer}];
  if (!table) table = std::make_unique<TBigCardsTable>(ACount, AServer);
  return *table;
}

// The grid, the view and the open table; the table's database made by Table(ACount, AServer).
class TBigCards {
public:
  explicit TBigCards(int ACount, bool AServer = false, const std::string& AFilter = {}) {
    const std::string database = Table(ACount, AServer).Name;
    Grid = TComponent::Create<TmzGrid>(FOwner.get());
    Grid->SetBounds(Site.Left, Site.Top, Site.Width(), Site.Height());
    TTable* table = bigcards::CreatePersonsTable(FOwner.get(), database);
    if (!AFilter.empty()) {
      table->SetFilter(AFilter);
      table->SetFiltered(true);
    }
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

void Counters(benchmark::State& AState, TBigCards& ACards, int ACount, bool AServer = false) {
  if (ACards.LaidOutCards() < 3) AState.SkipWithError("the site is not filled with cards");
  AState.counters["Records"] = ACards.Persons->RecordCount();
  AState.counters["Cards"] = ACards.LaidOutCards();
  AState.counters["GenerateSeconds"] = Table(ACount, AServer).GenerateSeconds;
}

void Open(benchmark::State& AState, int ACount, bool AServer = false, const std::string& AFilter = {}) {
  if (AServer && !ServerGiven()) {
    AState.SkipWithError("skipped: no PostgreSQL server (eval \"$(bash scripts/pg-start.sh)\" first)");
    return;
  }
  Table(ACount, AServer);
  std::unique_ptr<TBigCards> last;
  for (auto _ : AState) {
    AState.PauseTiming();
    last.reset();
    AState.ResumeTiming();
    last = std::make_unique<TBigCards>(ACount, AServer, AFilter);
    benchmark::ClobberMemory();
  }
  Counters(AState, *last, ACount, AServer);
}

void BM_BigCardsOpen1M(benchmark::State& AState) { Open(AState, Million); }
BENCHMARK(BM_BigCardsOpen1M)->Unit(benchmark::kMillisecond);

void BM_BigCardsOpen1K(benchmark::State& AState) { Open(AState, 1000); }
BENCHMARK(BM_BigCardsOpen1K)->Unit(benchmark::kMillisecond);

// One person in about 250 is born in country 58: the storage reads only those.
void BM_BigCardsOpenFiltered1M(benchmark::State& AState) { Open(AState, Million, false, "BIRTHCOUNTRY = 58"); }
BENCHMARK(BM_BigCardsOpenFiltered1M)->Unit(benchmark::kMillisecond);

void BM_BigCardsOpenPgFiltered1M(benchmark::State& AState) { Open(AState, Million, true, "BIRTHCOUNTRY = 58"); }
BENCHMARK(BM_BigCardsOpenPgFiltered1M)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BigCardsOpenPg1M(benchmark::State& AState) { Open(AState, Million, true); }
BENCHMARK(BM_BigCardsOpenPg1M)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BigCardsOpenPg1K(benchmark::State& AState) { Open(AState, 1000, true); }
BENCHMARK(BM_BigCardsOpenPg1K)->Unit(benchmark::kMillisecond)->UseRealTime();

// Made on first use; freed before the platform stops.
std::unique_ptr<TBigCards> GMillion;
std::unique_ptr<TBigCards> GMillionPg;

TBigCards& Million1M(bool AServer = false) {
  std::unique_ptr<TBigCards>& cards = AServer ? GMillionPg : GMillion;
  if (!cards) cards = std::make_unique<TBigCards>(Million, AServer);
  return *cards;
}

void ScrollPage(benchmark::State& AState, bool AServer) {
  if (AServer && !ServerGiven()) {
    AState.SkipWithError("skipped: no PostgreSQL server (eval \"$(bash scripts/pg-start.sh)\" first)");
    return;
  }
  TBigCards& cards = Million1M(AServer);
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
  Counters(AState, cards, Million, AServer);
  AState.counters["Page"] = page;
  if (cards.Persons->RecNo() == start) AState.SkipWithError("PageDown did not move the dataset");
  // The frame benchmark starts from the top.
  press(VK_HOME);
}

void BM_BigCardsScrollPage1M(benchmark::State& AState) { ScrollPage(AState, false); }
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

void BM_BigCardsScrollPagePg1M(benchmark::State& AState) { ScrollPage(AState, true); }
BENCHMARK(BM_BigCardsScrollPagePg1M)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return RunPlatformBenchmarks(argc, argv, [] {
    GMillion.reset();
    GMillionPg.reset();
  });
}
