// Filling the record storage with one million persons, beside a baseline that fills plain
// std::vector columns with std::string names. Counters:
//   BytesPerRecord     heap growth of the fill (malloc statistics) per record
//   RawPlusStrings     raw value bytes per record (Integer 4 + Boolean 1 + DateTime 8 + Integer 4)
//                      plus the string payload bytes (first and last name) per record
//   Ratio              BytesPerRecord / RawPlusStrings (the target is at most 2)
// The sorts show what the typed column view costs against keys in plain vectors: a stable sort of
// record indexes by an Integer column and by a String column (ordinal, Null first).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "bench/PersonsGenerator.h"
#include "data/mzDataStorage.h"
#include "data/mzValueTypes.h"

namespace {

constexpr int RecordCount = 1000000;
// Adds up to 17 bytes per record; the fills add the average length of both names to it.
constexpr double RawFixedBytes = 4 + 1 + 8 + 4;

// glibc counts large blocks that it maps separately in hblkhd and not in uordblks, so the sum is
// needed to see big column arrays as well as small allocations. Callers use the difference of two
// calls, which cancels whatever the process held before.
std::size_t HeapInUse() {
  malloc_trim(0);
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// The columns of one storage, used as keys for its StoreValue and ColumnView. They are meaningful
// only with the storage whose definitions made them, and only while it lives.
struct TPersonColumns {
  TmzValueDef* ID;
  TmzValueDef* FirstName;
  TmzValueDef* LastName;
  TmzValueDef* Gender;
  TmzValueDef* DateOfBirth;
  TmzValueDef* Country;
};

TPersonColumns AddPersonColumns(TmzDataStorage& AStorage) {
  TmzValueDefs& defs = AStorage.ValueDefs();
  // A braced list is evaluated from left to right, so the definitions are added in the order of
  // the struct's members. Swapping two entries would pair a member with a column of another type.
  return {defs.AddDef(TmzIntegerValueType::Instance(), true, nullptr, false),
          defs.AddDef(TmzStringValueType::Instance(), true, nullptr, false),
          defs.AddDef(TmzStringValueType::Instance(), true, nullptr, false),
          defs.AddDef(TmzBooleanValueType::Instance(), true, nullptr, false),
          defs.AddDef(TmzDateTimeValueType::Instance(), true, nullptr, false),
          defs.AddDef(TmzIntegerValueType::Instance(), true, nullptr, false)};
}

void BM_DataFill(benchmark::State& AState) {
  double bytesPerRecord = 0, rawPerRecord = 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    // Taken before the storage is created, so the storage object and its column definitions count
    // towards the growth too.
    std::size_t before = HeapInUse();
    auto storage = MakeObject<TmzDataStorage>();
    TPersonColumns c = AddPersonColumns(*storage);
    TPersonsGenerator gen;
    double payload = 0;
    AState.ResumeTiming();

    storage->StartLoading();
    for (int i = 0; i < RecordCount; ++i) {
      // Generating the person and adding up the payload are timed, here and in the baseline alike,
      // so they weigh on both results equally.
      const TPerson& p = gen.Next();
      int r = storage->AddRecord();
      storage->StoreValue(r, c.ID, TVariant(p.ID));
      storage->StoreValue(r, c.FirstName, TVariant(p.FirstName));
      storage->StoreValue(r, c.LastName, TVariant(p.LastName));
      storage->StoreValue(r, c.Gender, TVariant(p.Gender));
      storage->StoreValue(r, c.DateOfBirth, TVariant::FromDate(p.DateOfBirth));
      storage->StoreValue(r, c.Country, TVariant(p.Country));
      payload += static_cast<double>(p.FirstName.size() + p.LastName.size());
    }
    storage->FinishLoading();

    AState.PauseTiming();
    // Measured while the storage is still alive. For example, a growth of 56,000,000 bytes gives
    // 56 per record; with names averaging 11 bytes together the raw size is 17 + 11 = 28, and
    // Ratio is 2.
    bytesPerRecord = static_cast<double>(HeapInUse() - before) / RecordCount;
    rawPerRecord = RawFixedBytes + payload / RecordCount;
    // Freed with the clock stopped, so the release is not timed and the next iteration takes its
    // starting heap size without this storage. The counters therefore show the last iteration, not
    // an average.
    storage.reset();
    AState.ResumeTiming();
  }
  AState.counters["BytesPerRecord"] = bytesPerRecord;
  AState.counters["RawPlusStrings"] = rawPerRecord;
  AState.counters["Ratio"] = bytesPerRecord / rawPerRecord;
}
// The count is fixed at 3 because each iteration is already a million records long.
BENCHMARK(BM_DataFill)->Unit(benchmark::kMillisecond)->Iterations(3);

// Baseline: the same records in plain vectors, names as std::string.
void BM_DataFillBaseline(benchmark::State& AState) {
  double bytesPerRecord = 0, rawPerRecord = 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    std::size_t before = HeapInUse();
    struct TRows {
      // Nothing is reserved, so the measured heap includes the spare capacity left by vector
      // growth. vector<bool> typically packs its values into bits, while RawFixedBytes counts a
      // whole byte for Gender.
      std::vector<std::int32_t> ID, Country;
      std::vector<std::string> FirstName, LastName;
      std::vector<bool> Gender;
      std::vector<double> DateOfBirth;
    };
    auto rows = std::make_unique<TRows>();
    TPersonsGenerator gen;
    double payload = 0;
    AState.ResumeTiming();

    for (int i = 0; i < RecordCount; ++i) {
      const TPerson& p = gen.Next();
      rows->ID.push_back(p.ID);
      rows->FirstName.emplace_back(p.FirstName);
      rows->LastName.emplace_back(p.LastName);
      rows->Gender.push_back(p.Gender);
      rows->DateOfBirth.push_back(p.DateOfBirth);
      rows->Country.push_back(p.Country);
      payload += static_cast<double>(p.FirstName.size() + p.LastName.size());
    }
    benchmark::DoNotOptimize(rows.get());

    AState.PauseTiming();
    bytesPerRecord = static_cast<double>(HeapInUse() - before) / RecordCount;
    rawPerRecord = RawFixedBytes + payload / RecordCount;
    rows.reset();
    AState.ResumeTiming();
  }
  AState.counters["BytesPerRecord"] = bytesPerRecord;
  AState.counters["RawPlusStrings"] = rawPerRecord;
  AState.counters["Ratio"] = bytesPerRecord / rawPerRecord;
}
BENCHMARK(BM_DataFillBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);

// One filled storage and the same keys in plain vectors, shared by the sort benchmarks.
struct TSortData {
  TmzDataStorage Storage;
  // Must stay declared after Storage: members are initialised in declaration order, and the
  // constructor builds Columns from Storage.
  TPersonColumns Columns;
  std::vector<std::int32_t> Countries;
  std::vector<std::string> FirstNames;

  TSortData() : Columns(AddPersonColumns(Storage)) {
    TPersonsGenerator gen;
    // All records are created up front, so StoreValue below writes to existing indexes. Only
    // FirstName and Country are stored, as the sorts read no other column. Index r means the same
    // person in the storage and in both vectors, which keeps the sorts comparable.
    Storage.SetRecordCount(RecordCount);
    for (int r = 0; r < RecordCount; ++r) {
      const TPerson& p = gen.Next();
      Storage.StoreValue(r, Columns.FirstName, TVariant(p.FirstName));
      Storage.StoreValue(r, Columns.Country, TVariant(p.Country));
      Countries.push_back(p.Country);
      FirstNames.emplace_back(p.FirstName);
    }
  }
  // Built on the first call and kept until the program ends. Each sort benchmark calls it before
  // its loop, so the fill is never part of a timing.
  static TSortData& Get() {
    static TSortData data;
    return data;
  }
};

// Gives the order 0, 1, ... 999999. Each iteration needs a fresh one, because sorting an already
// sorted order would measure something else; its cost is inside the timing of column and baseline
// sorts alike.
std::vector<int> Identity() {
  std::vector<int> order(RecordCount);
  std::iota(order.begin(), order.end(), 0);
  return order;
}

void BM_SortIntegerColumn(benchmark::State& AState) {
  TSortData& d = TSortData::Get();
  TmzColumnView view = d.Storage.ColumnView(d.Columns.Country);
  // The pointer is fetched once and indexed by record, so without Nulls a comparison is two array
  // reads, just as in the baseline. Nothing writes to the storage while the view is in use.
  const std::int32_t* keys = view.Int32Data();
  for (auto _ : AState) {
    std::vector<int> order = Identity();
    if (view.NullCount() == 0) {
      std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    } else {
      std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        bool nullA = view.IsNull(a), nullB = view.IsNull(b);
        // A Null comes before any value and two Nulls are equal, which keeps the ordering valid
        // for stable_sort and leaves Nulls in record order: keys 7, Null, 3, Null sort to records
        // 1, 3, 2, 0.
        if (nullA || nullB) return nullA && !nullB;
        return keys[a] < keys[b];
      });
    }
    benchmark::DoNotOptimize(order.data());
  }
}
BENCHMARK(BM_SortIntegerColumn)->Unit(benchmark::kMillisecond);

void BM_SortIntegerBaseline(benchmark::State& AState) {
  const std::vector<std::int32_t>& keys = TSortData::Get().Countries;
  for (auto _ : AState) {
    std::vector<int> order = Identity();
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    benchmark::DoNotOptimize(order.data());
  }
}
BENCHMARK(BM_SortIntegerBaseline)->Unit(benchmark::kMillisecond);

void BM_SortStringColumn(benchmark::State& AState) {
  TSortData& d = TSortData::Get();
  TmzColumnView view = d.Storage.ColumnView(d.Columns.FirstName);
  for (auto _ : AState) {
    std::vector<int> order = Identity();
    // Unlike the integer sort there is no shortcut for a column without Nulls, so every comparison
    // pays for two IsNull calls that BM_SortStringBaseline does not make.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      bool nullA = view.IsNull(a), nullB = view.IsNull(b);
      if (nullA || nullB) return nullA && !nullB;
      return view.String(a) < view.String(b);
    });
    benchmark::DoNotOptimize(order.data());
  }
}
BENCHMARK(BM_SortStringColumn)->Unit(benchmark::kMillisecond);

void BM_SortStringBaseline(benchmark::State& AState) {
  const std::vector<std::string>& keys = TSortData::Get().FirstNames;
  for (auto _ : AState) {
    std::vector<int> order = Identity();
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    benchmark::DoNotOptimize(order.data());
  }
}
BENCHMARK(BM_SortStringBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
