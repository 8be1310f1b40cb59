// The data controller over one million persons, each operation beside a baseline on plain vectors:
//   BM_DataSortInteger   rows sorted by Country        vs std::stable_sort of an index vector
//   BM_DataSortString    rows sorted by FirstName      vs the same over std::string (ordinal)
//   BM_DataFilter        FirstName begins with "A" AND (Country > 100 OR Gender = True) through the
//                        controller's filter criteria  vs a hand loop over the vectors
//   BM_DataValueList     sorted distinct Country values of the filter dropdown vs sort + unique
// Targets (ours / baseline): sort integer <= 1.5, sort string <= 2, filter <= 2, value list <= 3.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "bench/PersonsGenerator.h"
#include "data/mzDataController.h"
#include "data/mzDataStorage.h"
#include "data/mzFilterCriteria.h"
#include "data/mzFilterValueList.h"
#include "data/mzValueTypes.h"

namespace {

constexpr int RecordCount = 1000000;

class TBenchItem : public TObject {};

enum TPersonItem { piID, piFirstName, piLastName, piGender, piDateOfBirth, piCountry, piCount };

struct TPersonsData {
  TBenchItem Items[piCount];
  std::unique_ptr<TmzDataController> FController = MakeObject<TmzDataController>();
  TmzDataController& Controller = *FController;
  // The same values as plain vectors, for the baselines.
  std::vector<std::int32_t> Country;
  std::vector<std::string> FirstName;
  std::vector<std::uint8_t> Gender;

  TPersonsData() {
    const TmzValueType* types[piCount] = {TmzIntegerValueType::Instance(), TmzStringValueType::Instance(),
                                          TmzStringValueType::Instance(), TmzBooleanValueType::Instance(),
                                          TmzDateTimeValueType::Instance(), TmzIntegerValueType::Instance()};
    for (int i = 0; i < piCount; ++i) {
      Controller.CreateItemField(&Items[i]);
      Controller.ChangeValueTypeClass(i, types[i]);
    }
    Controller.BeginUpdating();
    Controller.SetRecordCount(RecordCount);
    TmzDataStorage& storage = Controller.Storage();
    TmzValueDef* defs[piCount];
    for (int i = 0; i < piCount; ++i) defs[i] = Controller.GetItemField(i)->ValueDef();
    TPersonsGenerator generator;
    Country.reserve(RecordCount);
    FirstName.reserve(RecordCount);
    Gender.reserve(RecordCount);
    for (int r = 0; r < RecordCount; ++r) {
      const TPerson& p = generator.Next();
      storage.StoreValue(r, defs[piID], p.ID);
      storage.StoreValue(r, defs[piFirstName], p.FirstName);
      storage.StoreValue(r, defs[piLastName], p.LastName);
      storage.StoreValue(r, defs[piGender], p.Gender);
      storage.StoreValue(r, defs[piDateOfBirth], TVariant::FromDate(p.DateOfBirth));
      storage.StoreValue(r, defs[piCountry], p.Country);
      Country.push_back(p.Country);
      FirstName.emplace_back(p.FirstName);
      Gender.push_back(p.Gender ? 1 : 0);
    }
    Controller.DataChanged(dcRecord, -1, -1);
    Controller.EndUpdating();
  }
};

TPersonsData& Persons() {
  static TPersonsData data;
  return data;
}

void SortRows(benchmark::State& AState, int AItemIndex) {
  TmzDataController& c = Persons().Controller;
  c.ClearSorting(false);
  for (auto _ : AState) {
    AState.PauseTiming();
    c.SetItemSortOrder(AItemIndex, soNone);
    AState.ResumeTiming();
    c.SetItemSortOrder(AItemIndex, soAscending);
    benchmark::DoNotOptimize(c.GetRowInfo(0));
  }
  c.SetItemSortOrder(AItemIndex, soNone);
  AState.SetItemsProcessed(AState.iterations() * RecordCount);
}

void BM_DataSortInteger(benchmark::State& AState) { SortRows(AState, piCountry); }

void BM_BaselineSortInteger(benchmark::State& AState) {
  const std::vector<std::int32_t>& country = Persons().Country;
  for (auto _ : AState) {
    std::vector<int> index(country.size());
    std::iota(index.begin(), index.end(), 0);
    std::stable_sort(index.begin(), index.end(), [&](int a, int b) { return country[a] < country[b]; });
    benchmark::DoNotOptimize(index.data());
  }
  AState.SetItemsProcessed(AState.iterations() * RecordCount);
}

void BM_DataSortString(benchmark::State& AState) { SortRows(AState, piFirstName); }

void BM_BaselineSortString(benchmark::State& AState) {
  const std::vector<std::string>& names = Persons().FirstName;
  for (auto _ : AState) {
    std::vector<int> index(names.size());
    std::iota(index.begin(), index.end(), 0);
    std::stable_sort(index.begin(), index.end(), [&](int a, int b) { return names[a] < names[b]; });
    benchmark::DoNotOptimize(index.data());
  }
  AState.SetItemsProcessed(AState.iterations() * RecordCount);
}

void BM_DataFilter(benchmark::State& AState) {
  TmzDataController& c = Persons().Controller;
  c.ClearSorting(false);
  TmzDataFilterCriteria& filter = c.Filter();
  filter.SetActive(false);
  filter.BeginUpdating();
  filter.ClearCriteria();
  filter.AddCriterion(nullptr, c.GetItemField(piFirstName), focLike, "A%", "A%");
  TmzFilterCriteriaItemList* either = filter.Root()->AddCriteriaList(fjOr);
  filter.AddCriterion(either, c.GetItemField(piCountry), focGreater, 100, "100");
  filter.AddCriterion(either, c.GetItemField(piGender), focEqual, true, "True");
  filter.EndUpdating();
  std::int64_t rows = 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    filter.SetActive(false);
    AState.ResumeTiming();
    filter.SetActive(true);
    rows = c.RowCount();
    benchmark::DoNotOptimize(rows);
  }
  filter.SetActive(false);
  AState.counters["Rows"] = static_cast<double>(rows);
  AState.SetItemsProcessed(AState.iterations() * RecordCount);
}

void BM_BaselineFilter(benchmark::State& AState) {
  const TPersonsData& p = Persons();
  std::int64_t rows = 0;
  for (auto _ : AState) {
    std::vector<int> result;
    result.reserve(p.Country.size());
    for (size_t r = 0; r < p.Country.size(); ++r)
      if (!p.FirstName[r].empty() && p.FirstName[r][0] == 'A' && (p.Country[r] > 100 || p.Gender[r]))
        result.push_back(static_cast<int>(r));
    rows = static_cast<std::int64_t>(result.size());
    benchmark::DoNotOptimize(result.data());
  }
  AState.counters["Rows"] = static_cast<double>(rows);
  AState.SetItemsProcessed(AState.iterations() * RecordCount);
}

void BM_DataValueList(benchmark::State& AState) {
  TmzDataController& c = Persons().Controller;
  std::int64_t count = 0;
  for (auto _ : AState) {
    std::unique_ptr<TmzFilterValueList> list = c.Filter().CreateValueList();
    static_cast<TmzDataFilterValueList&>(*list).LoadValues(piCountry, true, false);
    count = list->Count();
    benchmark::DoNotOptimize(count);
  }
  AState.counters["Entries"] = static_cast<double>(count);
  AState.SetItemsProcessed(AState.iterations() * RecordCount);
}

void BM_BaselineValueList(benchmark::State& AState) {
  const std::vector<std::int32_t>& country = Persons().Country;
  std::int64_t count = 0;
  for (auto _ : AState) {
    std::vector<std::int32_t> values(country);
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    count = static_cast<std::int64_t>(values.size());
    benchmark::DoNotOptimize(values.data());
  }
  AState.counters["Entries"] = static_cast<double>(count);
  AState.SetItemsProcessed(AState.iterations() * RecordCount);
}

}  // namespace

BENCHMARK(BM_DataSortInteger)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineSortInteger)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataSortString)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineSortString)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataValueList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineValueList)->Unit(benchmark::kMillisecond);
