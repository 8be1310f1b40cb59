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
//   BM_BigCardsScrollPage1MPg / BM_BigCardsFrame1MPg  the same two over a million persons on the
//                       server of scripts/pg-start.sh (MZ_PG_*; skipped without one), the table made
//                       there once by the dataset and filled with the same persons by one COPY
// Targets (CPU time): Open1M / Open1K <= 1.2; ScrollPage1M <= 2 x Frame1M; ScrollPage1MPg <= 4 x
// Frame1MPg (wall time: the server's reading is not this process's CPU). Counters: Records, Cards,
// GenerateSeconds (writing that table, when it was written in this run).
// Run: cd build && FONTCONFIG_FILE=$PWD/../resources/fonts/fonts.conf QT_QPA_PLATFORM=offscreen
//      ./bench/bench_bigcards --benchmark_min_time=0.2
//      (the server's pair: eval "$(bash scripts/pg-start.sh)" first, bash scripts/pg-stop.sh after)
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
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
#include "platform/base/DateUtils.h"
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

std::string Env(const char* AName) {
  const char* value = std::getenv(AName);
  return value ? value : "";
}

// COPY's text form of a value: backslash, tab and line ends escaped.
void AppendCopyText(std::string& ALine, const std::string& AText) {
  for (const char c : AText) {
    switch (c) {
      case '\\':
        ALine += "\\\\";
        break;
      case '\t':
        ALine += "\\t";
        break;
      case '\n':
        ALine += "\\n";
        break;
      case '\r':
        ALine += "\\r";
        break;
      default:
        ALine += c;
    }
  }
}

// Fills the server's (empty) persons table with ACount generated persons, the same as the table
// files hold, through one COPY; answers the error, empty when none.
std::string CopyPersons(int ACount) {
  const std::string host = Env("MZ_PG_HOST"), port = Env("MZ_PG_PORT"), dbname = Env("MZ_PG_DATABASE"),
                    user = Env("MZ_PG_USER");
  const char* keys[] = {"host", "port", "dbname", "user", nullptr};
  const char* values[] = {host.c_str(), port.c_str(), dbname.c_str(), user.c_str(), nullptr};
  PGconn* conn = PQconnectdbParams(keys, values, 0);
  std::string error;
  auto check = [&](PGresult* AResult, ExecStatusType AWanted) {
    if (error.empty() && PQresultStatus(AResult) != AWanted) error = PQresultErrorMessage(AResult);
    PQclear(AResult);
  };
  if (PQstatus(conn) != CONNECTION_OK) error = PQerrorMessage(conn);
  if (error.empty())
    check(
        PQexec(conn,
               "COPY \"Persons\" (\"ID\", \"FIRSTNAME\", \"SECONDNAME\", \"GENDER\", \"BIRTHNAME\", "
               "\"DATEOFBIRTH\", \"BIRTHCOUNTRY\", \"LOCATIONOFBIRTH\", \"BIOGRAPHY\", \"NICKNAME\") FROM STDIN"),
        PGRES_COPY_IN);
  if (error.empty()) {
    TPersonsGenerator generator;
    std::vector<TVariant> record;
    std::string chunk;
    for (int i = 0; i < ACount && error.empty(); ++i) {
      const TPerson& person = generator.Next();
      bigcards::PersonValues(person, record);
      int year = 0, month = 0, day = 0;
      DecodeDate(person.DateOfBirth, year, month, day);
      char date[16];
      std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
      chunk += std::to_string(person.ID);
      for (std::size_t f = 1; f < record.size(); ++f) {
        chunk += '\t';
        if (record[f].IsNull())
          chunk += "\\N";
        else if (f == 3)
          chunk += person.Gender ? "t" : "f";
        else if (f == 5)
          chunk += date;
        else
          AppendCopyText(chunk, VarToStr(record[f]));
      }
      chunk += '\n';
      if (chunk.size() > (1 << 20) || i + 1 == ACount) {
        if (PQputCopyData(conn, chunk.data(), static_cast<int>(chunk.size())) != 1) error = PQerrorMessage(conn);
        chunk.clear();
      }
    }
    if (PQputCopyEnd(conn, error.empty() ? nullptr : "stopped") != 1 && error.empty())
      error = PQerrorMessage(conn);
    check(PQgetResult(conn), PGRES_COMMAND_OK);
    if (error.empty()) check(PQexec(conn, "ANALYZE \"Persons\""), PGRES_COMMAND_OK);
  }
  PQfinish(conn);
  return error;
}

// The persons table of ACount on the server of scripts/pg-start.sh (MZ_PG_HOST, MZ_PG_PORT,
// MZ_PG_USER, MZ_PG_DATABASE) as the database "BigCardsServer": made through the dataset when it
// does not hold ACount persons, then filled by CopyPersons. Error says why there is none.
class TBigCardsServerTable {
public:
  explicit TBigCardsServerTable(int ACount) {
    if (Env("MZ_PG_HOST").empty() || Env("MZ_PG_PORT").empty() || Env("MZ_PG_DATABASE").empty()) {
      Error = "skipped: no PostgreSQL server (eval \"$(bash scripts/pg-start.sh)\" first)";
      return;
    }
    auto* database = TComponent::Create<TDatabase>(FOwner.get());
    database->SetDatabaseName("BigCardsServer");
    database->SetDriverName("POSTGRESQL");
    database->SetParams({"HOST=" + Env("MZ_PG_HOST"), "PORT=" + Env("MZ_PG_PORT"),
                         "DATABASE NAME=" + Env("MZ_PG_DATABASE"), "USER NAME=" + Env("MZ_PG_USER")});
    database->Open();
    TTable* table = bigcards::CreatePersonsTable(FOwner.get(), "BigCardsServer");
    if (bigcards::ExistingRecordCount(*table) != ACount) {
      const auto start = std::chrono::steady_clock::now();
      table->FieldDefs() = bigcards::PersonsFieldDefs();
      table->IndexDefs().clear();
      table->CreateTable();
      Error = CopyPersons(ACount);
      GenerateSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    delete table;
    if (Error.empty()) Name = "BigCardsServer";
  }
  std::string Name;
  std::string Error;
  double GenerateSeconds = 0;

private:
  std::unique_ptr<TComponent> FOwner = MakeObject<TComponent>(nullptr);
};

TBigCardsServerTable& ServerTable() {
  static TBigCardsServerTable table(Million);
  return table;
}

// The grid, the view and the open table; the table's database made by Table(ACount), or
// ADatabaseName's.
class TBigCards {
public:
  explicit TBigCards(int ACount) : TBigCards(Table(ACount).Name) {}
  explicit TBigCards(const std::string& ADatabaseName) {
    const std::string& database = ADatabaseName;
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

void Counters(benchmark::State& AState, TBigCards& ACards, double AGenerateSeconds) {
  if (ACards.LaidOutCards() < 3) AState.SkipWithError("the site is not filled with cards");
  AState.counters["Records"] = ACards.Persons->RecordCount();
  AState.counters["Cards"] = ACards.LaidOutCards();
  AState.counters["GenerateSeconds"] = AGenerateSeconds;
}

void Counters(benchmark::State& AState, TBigCards& ACards, int ACount) {
  Counters(AState, ACards, Table(ACount).GenerateSeconds);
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
std::unique_ptr<TBigCards> GServerMillion;

TBigCards& Million1M() {
  if (!GMillion) GMillion = std::make_unique<TBigCards>(Million);
  return *GMillion;
}

// The 1M view over the server's table; null (and AState skipped) without a server.
TBigCards* ServerMillion1M(benchmark::State& AState) {
  if (!ServerTable().Error.empty()) {
    AState.SkipWithError(ServerTable().Error.c_str());
    return nullptr;
  }
  if (!GServerMillion) GServerMillion = std::make_unique<TBigCards>(ServerTable().Name);
  return GServerMillion.get();
}

void ScrollPage(benchmark::State& AState, TBigCards& ACards, double AGenerateSeconds) {
  const int page = static_cast<TmzGridCardViewViewInfo*>(ACards.View->ViewInfo())->CardsViewInfo().VisibleCount();
  // The key lays the view out itself (its top record changes), as on screen; then it is painted.
  auto press = [&](std::uint16_t AKey) {
    ACards.View->Controller().KeyDown(AKey, {});
    ACards.Paint();
  };
  press(VK_HOME);
  const int start = ACards.Persons->RecNo();
  for (auto _ : AState) {
    if (ACards.Persons->RecNo() > Million - 2 * bigcards::GridModeWindow) {
      AState.PauseTiming();
      press(VK_HOME);
      AState.ResumeTiming();
    }
    press(VK_NEXT);
    benchmark::ClobberMemory();
  }
  Counters(AState, ACards, AGenerateSeconds);
  AState.counters["Page"] = page;
  if (ACards.Persons->RecNo() == start) AState.SkipWithError("PageDown did not move the dataset");
  press(VK_HOME);
}

void Frame(benchmark::State& AState, TBigCards& ACards, double AGenerateSeconds) {
  for (auto _ : AState) {
    ACards.Frame();
    benchmark::ClobberMemory();
  }
  Counters(AState, ACards, AGenerateSeconds);
}

void BM_BigCardsScrollPage1M(benchmark::State& AState) {
  ScrollPage(AState, Million1M(), Table(Million).GenerateSeconds);
}
BENCHMARK(BM_BigCardsScrollPage1M);

void BM_BigCardsFrame1M(benchmark::State& AState) { Frame(AState, Million1M(), Table(Million).GenerateSeconds); }
BENCHMARK(BM_BigCardsFrame1M);

void BM_BigCardsScrollPage1MPg(benchmark::State& AState) {
  if (TBigCards* cards = ServerMillion1M(AState)) ScrollPage(AState, *cards, ServerTable().GenerateSeconds);
}
BENCHMARK(BM_BigCardsScrollPage1MPg);

void BM_BigCardsFrame1MPg(benchmark::State& AState) {
  if (TBigCards* cards = ServerMillion1M(AState)) Frame(AState, *cards, ServerTable().GenerateSeconds);
}
BENCHMARK(BM_BigCardsFrame1MPg);

}  // namespace

int main(int argc, char** argv) {
  return RunPlatformBenchmarks(argc, argv, [] {
    GMillion.reset();
    GServerMillion.reset();
  });
}
