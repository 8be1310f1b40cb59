// The data controller over one million persons, each operation beside a baseline on plain vectors:
//   BM_DataSortInteger   rows sorted by Country        vs std::stable_sort of an index vector
//   BM_DataSortString    rows sorted by FirstName      vs the same over std::string (ordinal)
//   BM_DataFilter        FirstName begins with "A" AND (Country > 100 OR Gender = True) through the
//                        controller's filter criteria  vs a hand loop over the vectors
//   BM_DataValueList     sorted distinct Country values of the filter dropdown vs sort + unique
//   BM_DataEditSorted1M  rows sorted by Country; one record's Country edited and posted vs erase and
//                        reinsert at the stable place (binary search) in a sorted index vector
//   BM_DataClearFilterSorted1M  rows sorted by Country, the filter of BM_DataFilter switched off
// Targets (ours / baseline): sort integer <= 1.5, sort string <= 2, filter <= 2, value list <= 3,
// edit sorted <= 3; clear filter sorted <= 1.0 x BM_DataSortInteger (never more than one full sort).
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

// The objects carry no data; the controller gets only their addresses, so six separate instances
// stand for six separate items.
class TBenchItem : public TObject {};

// The values double as item indexes in the controller and as positions in the arrays of the
// constructor below, so the order here, the order of field creation and the type table must change
// together.
enum TPersonItem { piID, piFirstName, piLastName, piGender, piDateOfBirth, piCountry, piCount };

// Record r of the controller and element r of each vector describe the same person. Code that
// edits one side has to edit the other, because RowsSortedByCountry judges the controller's rows
// by the Country vector.
struct TPersonsData {
  // Declared before the controller because members are destroyed in reverse order: the items whose
  // addresses it was given outlive it.
  TBenchItem Items[piCount];
  std::unique_ptr<TmzDataController> FController = MakeObject<TmzDataController>();
  // Bound to the object FController owns, so it has to stay below that member to be initialized
  // after it.
  TmzDataController& Controller = *FController;
  // The same values as plain vectors, for the baselines.
  std::vector<std::int32_t> Country;
  std::vector<std::string> FirstName;
  // Bytes rather than bool, since std::vector<bool> packs its values into bits and the baseline
  // loop would then pay for unpacking them.
  std::vector<std::uint8_t> Gender;

  TPersonsData() {
    const TmzValueType* types[piCount] = {TmzIntegerValueType::Instance(),  TmzStringValueType::Instance(),
                                          TmzStringValueType::Instance(),   TmzBooleanValueType::Instance(),
                                          TmzDateTimeValueType::Instance(), TmzIntegerValueType::Instance()};
    for (int i = 0; i < piCount; ++i) {
      Controller.CreateItemField(&Items[i]);
      Controller.ChangeValueTypeClass(i, types[i]);
    }
    // The update bracket spans the whole fill. Values go straight into the storage rather than
    // through controller setters, so the DataChanged call before EndUpdating is what reports them.
    Controller.BeginUpdating();
    Controller.SetRecordCount(RecordCount);
    TmzDataStorage& storage = Controller.Storage();
    TmzValueDef* defs[piCount];
    // Looked up once here instead of for each of the six million stored values.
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
      // Makes a std::string of its own from the view, so the string baseline sorts ordinary
      // strings.
      FirstName.emplace_back(p.FirstName);
      Gender.push_back(p.Gender ? 1 : 0);
    }
    Controller.DataChanged(dcRecord, -1, -1);
    Controller.EndUpdating();
  }
};

// Filled on the first call and then shared by all benchmarks here. Each of them calls this before
// its loop, which keeps the long fill out of the timing, and sorting, filter or edits left behind
// would carry over to the next one.
TPersonsData& Persons() {
  static TPersonsData data;
  return data;
}

void SortRows(benchmark::State& AState, int AItemIndex) {
  TmzDataController& c = Persons().Controller;
  c.ClearSorting(false);
  for (auto _ : AState) {
    AState.PauseTiming();
    // Takes the sort order off outside the timing. Otherwise every iteration after the first would
    // ask for an order that is already set.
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
    // A fresh index in record order for each iteration, so no run sorts an already sorted vector.
    // With 250 countries about 4,000 records share each value, and the stable sort keeps those in
    // record order.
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

// FirstName begins with "A" AND (Country > 100 OR Gender = True), left inactive.
TmzDataFilterCriteria& PrepareFilter(TmzDataController& AController) {
  // The controller is shared and this runs again for each benchmark run, so the old criteria are
  // cleared first or they would pile up. Example: "Alan" with Country 40 passes only if Gender is
  // True, while with Country 101 he passes either way.
  TmzDataFilterCriteria& filter = AController.Filter();
  filter.SetActive(false);
  filter.BeginUpdating();
  filter.ClearCriteria();
  filter.AddCriterion(nullptr, AController.GetItemField(piFirstName), focLike, "A%", "A%");
  TmzFilterCriteriaItemList* either = filter.Root()->AddCriteriaList(fjOr);
  filter.AddCriterion(either, AController.GetItemField(piCountry), focGreater, 100, "100");
  filter.AddCriterion(either, AController.GetItemField(piGender), focEqual, true, "True");
  filter.EndUpdating();
  return filter;
}

void BM_DataFilter(benchmark::State& AState) {
  TmzDataController& c = Persons().Controller;
  c.ClearSorting(false);
  TmzDataFilterCriteria& filter = PrepareFilter(c);
  std::int64_t rows = 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    // Switching off is not timed; the measured part is the activation and the row count read after
    // it.
    filter.SetActive(false);
    AState.ResumeTiming();
    filter.SetActive(true);
    rows = c.RowCount();
    benchmark::DoNotOptimize(rows);
  }
  filter.SetActive(false);
  // About 32,000 is to be expected: 80 of the 2,000 names begin with "A" (4%), and 80% of those
  // records meet the Country or Gender condition. The baseline reports the same counter for
  // comparison.
  AState.counters["Rows"] = static_cast<double>(rows);
  AState.SetItemsProcessed(AState.iterations() * RecordCount);
}

void BM_BaselineFilter(benchmark::State& AState) {
  const TPersonsData& p = Persons();
  std::int64_t rows = 0;
  for (auto _ : AState) {
    std::vector<int> result;
    // Room for every record up front, so the loop never pays for regrowing the result.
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

// Rows in (Country, record) order: sorted by Country and stable.
bool RowsSortedByCountry(TmzDataController& AController) {
  // Neighbouring rows are compared through the plain vector, not through values read back from the
  // controller. Records 7 and 3 of the same Country fail in that order, as 7 > 3; with fewer than
  // two rows the result is true.
  const std::vector<std::int32_t>& country = Persons().Country;
  for (int row = 1; row < AController.RowCount(); ++row) {
    int a = AController.GetRowInfo(row - 1).RecordIndex, b = AController.GetRowInfo(row).RecordIndex;
    if (country[a] > country[b] || (country[a] == country[b] && a > b)) return false;
  }
  return true;
}

constexpr int EditedRecord = RecordCount / 2;

// The edited record's Country alternates between two values far apart, so the row travels far.
std::int32_t EditedCountry(std::int64_t AIteration) { return AIteration % 2 ? 1 : 899; }

void BM_DataEditSorted1M(benchmark::State& AState) {
  TPersonsData& p = Persons();
  TmzDataController& c = p.Controller;
  c.ClearSorting(false);
  c.Filter().SetActive(false);
  c.SetItemSortOrder(piCountry, soAscending);
  // Kept so that both the controller and the vector can be put back after the loop.
  const std::int32_t original = p.Country[EditedRecord];
  std::int64_t iteration = 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    // StoreEditingValue names an item but no record, so the edited record has to be focused first;
    // this is preparation and stays untimed.
    c.ChangeFocusedRecordIndex(EditedRecord);
    // Iteration 0 gives 899, above the generated range of 1 to 250, so the row goes to the very
    // end; iteration 1 gives 1 and brings it back among the first rows.
    std::int32_t value = EditedCountry(iteration++);
    // Keeps the vector in step with the post that follows, or the order check after the loop would
    // compare against the old Country.
    p.Country[EditedRecord] = value;
    AState.ResumeTiming();
    c.StoreEditingValue(piCountry, value);
    c.PostEditing();
    benchmark::DoNotOptimize(c.FocusedRowIndex());
  }
  if (!RowsSortedByCountry(c)) AState.SkipWithError("rows out of order after the post");
  c.SetValue(EditedRecord, piCountry, original);
  p.Country[EditedRecord] = original;
  c.SetItemSortOrder(piCountry, soNone);
}

void BM_BaselineEditSorted1M(benchmark::State& AState) {
  // A copy, because the loop overwrites the edited record's Country and the shared vector must
  // keep its values.
  std::vector<std::int32_t> country = Persons().Country;
  // The record index breaks ties, so every record has exactly one place and lower_bound lands on
  // the edited record itself, not merely on the first row of its Country.
  auto less = [&](int a, int b) { return country[a] < country[b] || (country[a] == country[b] && a < b); };
  std::vector<int> index(country.size());
  std::iota(index.begin(), index.end(), 0);
  std::stable_sort(index.begin(), index.end(), [&](int a, int b) { return country[a] < country[b]; });
  std::int64_t iteration = 0;
  for (auto _ : AState) {
    std::int32_t value = EditedCountry(iteration++);
    // The erase must come before the new value is written: the search reads country[EditedRecord],
    // and the index is sorted only by the old value. Once the entry is gone, the rest is still in
    // order and the second search finds the new place.
    index.erase(std::lower_bound(index.begin(), index.end(), EditedRecord, less));
    country[EditedRecord] = value;
    index.insert(std::lower_bound(index.begin(), index.end(), EditedRecord, less), EditedRecord);
    benchmark::DoNotOptimize(index.data());
  }
}

void BM_DataClearFilterSorted1M(benchmark::State& AState) {
  TmzDataController& c = Persons().Controller;
  c.ClearSorting(false);
  TmzDataFilterCriteria& filter = PrepareFilter(c);
  c.SetItemSortOrder(piCountry, soAscending);
  for (auto _ : AState) {
    AState.PauseTiming();
    // Filtering is set up untimed; only the return to all rows, with the sort order still in
    // force, is measured.
    filter.SetActive(true);
    AState.ResumeTiming();
    filter.SetActive(false);
    benchmark::DoNotOptimize(c.RowCount());
  }
  // Checked once after the loop: all records must be back and still in stable Country order.
  if (c.RowCount() != RecordCount || !RowsSortedByCountry(c)) AState.SkipWithError("rows wrong after clearing");
  c.SetItemSortOrder(piCountry, soNone);
  AState.SetItemsProcessed(AState.iterations() * RecordCount);
}

void BM_DataValueList(benchmark::State& AState) {
  TmzDataController& c = Persons().Controller;
  std::int64_t count = 0;
  for (auto _ : AState) {
    // A new list per iteration, so creating it and loading it are both part of the measured time.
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
    // Sorts a copy, since positions in the shared vector are record numbers. Sorting comes first
    // because std::unique merges only neighbours: 3, 1, 3 becomes 1, 3, 3 and then 1, 3.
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

// Benchmarks run in the order registered here, each beside its baseline.
BENCHMARK(BM_DataSortInteger)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineSortInteger)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataSortString)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineSortString)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataValueList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineValueList)->Unit(benchmark::kMillisecond);
// Microseconds for the edit pair, as one iteration moves a single row instead of handling all the
// records.
BENCHMARK(BM_DataEditSorted1M)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineEditSorted1M)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DataClearFilterSorted1M)->Unit(benchmark::kMillisecond);
