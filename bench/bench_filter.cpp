// The item filter dropdown of a card view over a million generated persons, beside the data
// controller doing the same work without the user interface. The view: a TmzGridCardView (its own
// data controller, filled from bench/PersonsGenerator.h outside the timed loops) with two rows:
// Name (String: the first name and a number from the ID, 100,000 distinct values) and Country.
//   BM_FilterDropDownOpen1M  the dropdown of Name filled as it opens: value list loaded, the entry
//                            texts made, the list box measured and ready to paint its first page
//   BM_DataValueList         the same value list loaded on its own (kept between loads, as the
//                            dropdown keeps its own)
//   BM_FilterApplyValue1M    one value chosen in the dropdown: the criteria changed, the rows
//                            refiltered, the card view recalculated and painted once
//   BM_DataFilter            the same equal-to condition switched on in the controller's criteria
// Targets (CPU time): DropDownOpen1M / DataValueList <= 1.5; ApplyValue1M / DataFilter <= 1.3.
// Run: cd build && FONTCONFIG_FILE=$PWD/../resources/fonts/fonts.conf ./bench/bench_filter
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/PersonsGenerator.h"
#include "bench/PlatformBenchmarkMain.h"
#include "core/mzCanvas.h"
#include "data/mzDataController.h"
#include "data/mzDataStorage.h"
#include "data/mzFilterCriteria.h"
#include "data/mzFilterValueList.h"
#include "data/mzValueTypes.h"
#include "filter/mzGridFilterPopup.h"
#include "grid/card/mzGridCardView.h"
#include "grid/card/mzGridCardViewViewInfo.h"
#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridLevel.h"
#include "grid/framework/mzGridPainter.h"
#include "platform/base/UpdateLock.h"
#include "platform/ui/Bitmap.h"

namespace {

constexpr int RecordCount = 1000000;
constexpr int DistinctNames = 100000;
constexpr TRect Site{0, 0, 824, 630};

class TPersonsFilterView {
public:
  TPersonsFilterView() {
    Grid = TComponent::Create<TmzGrid>(FOwner.get());
    Grid->SetBounds(Site.Left, Site.Top, Site.Width(), Site.Height());
    View = Grid->CreateView<TmzGridCardView>();
    Grid->Levels().Add()->SetGridView(View);
    Name = View->CreateRow();
    Name->SetCaption("Name");
    TmzGridCardViewRow* country = View->CreateRow();
    country->SetCaption("Country");
    country->DataBinding()->SetValueTypeClass(TmzIntegerValueType::Instance());
    TmzCustomDataController& data = *View->DataController();
    DataUpdateLocked(data, [&] {
      data.SetRecordCount(RecordCount);
      TmzDataStorage& storage = data.Storage();
      TmzValueDef* nameDef = data.GetItemField(0)->ValueDef();
      TmzValueDef* countryDef = data.GetItemField(1)->ValueDef();
      TPersonsGenerator gen;
      for (int r = 0; r < RecordCount; ++r) {
        const TPerson& p = gen.Next();
        storage.StoreValue(r, nameDef,
                           std::string(p.FirstName) + " " + std::to_string(p.ID % (DistinctNames / 2000)));
        storage.StoreValue(r, countryDef, p.Country);
      }
    });
    Popup = TComponent::Create<TmzGridFilterPopup>(View, View);
    View->Filtering().SetRowMRUItemsList(false);
    Frame();
  }

  void Frame() {
    View->ViewInfo()->Recalculate(Site);
    View->Painter()->Paint(FCanvas);
  }
  void ClearFilter() {
    TmzDataFilterCriteria& filter = View->DataController()->Filter();
    filter.SetActive(false);
    filter.Root()->Clear();
  }

  TmzGrid* Grid = nullptr;
  TmzGridCardView* View = nullptr;
  TmzGridCardViewRow* Name = nullptr;
  TmzGridFilterPopup* Popup = nullptr;

private:
  std::unique_ptr<TComponent> FOwner = MakeObject<TComponent>(nullptr);
  TBitmap FBitmap{Site.Width(), Site.Height()};
  TmzCanvas FCanvas{&FBitmap.Canvas()};
};

std::unique_ptr<TPersonsFilterView> GView;

TPersonsFilterView& Persons() {
  if (!GView) GView = std::make_unique<TPersonsFilterView>();
  return *GView;
}

void BM_FilterDropDownOpen1M(benchmark::State& AState) {
  TPersonsFilterView& p = Persons();
  for (auto _ : AState) {
    p.Popup->FillFilterPopup(p.Name);
    benchmark::DoNotOptimize(p.Popup->ListBox().EndPaintedIndex());
  }
  AState.counters["Entries"] = double(p.Popup->EntryCount());
}
BENCHMARK(BM_FilterDropDownOpen1M)->Unit(benchmark::kMillisecond);

void BM_DataValueList(benchmark::State& AState) {
  TPersonsFilterView& p = Persons();
  std::unique_ptr<TmzFilterValueList> list = p.View->DataController()->Filter().CreateValueList();
  for (auto _ : AState) {
    static_cast<TmzDataFilterValueList&>(*list).LoadValues(p.Name->Index(), true, false);
    benchmark::DoNotOptimize(list->Count());
  }
  AState.counters["Entries"] = double(list->Count());
}
BENCHMARK(BM_DataValueList)->Unit(benchmark::kMillisecond);

// The entry of the value the two filter benchmarks choose.
int ChosenEntry(TPersonsFilterView& AView) {
  AView.Popup->FillFilterPopup(AView.Name);
  return AView.Popup->ValueList().Count() / 2;
}

void BM_FilterApplyValue1M(benchmark::State& AState) {
  TPersonsFilterView& p = Persons();
  const int entry = ChosenEntry(p);
  for (auto _ : AState) {
    AState.PauseTiming();
    p.ClearFilter();
    AState.ResumeTiming();
    p.Popup->ApplyFilterPopupEntry(entry);
    p.Frame();
  }
  AState.counters["Rows"] = double(p.View->DataController()->RowCount());
  p.ClearFilter();
}
BENCHMARK(BM_FilterApplyValue1M)->Unit(benchmark::kMillisecond);

void BM_DataFilter(benchmark::State& AState) {
  TPersonsFilterView& p = Persons();
  const int entry = ChosenEntry(p);
  TmzDataFilterCriteria& filter = p.View->DataController()->Filter();
  p.ClearFilter();
  const TmzFilterValueItem& value = p.Popup->ValueList().Items(entry);
  filter.Root()->AddCriterion(p.Name, focEqual, value.Value, value.DisplayText);
  for (auto _ : AState) {
    AState.PauseTiming();
    filter.SetActive(false);
    AState.ResumeTiming();
    filter.SetActive(true);
    benchmark::DoNotOptimize(p.View->DataController()->RowCount());
  }
  AState.counters["Rows"] = double(p.View->DataController()->RowCount());
  p.ClearFilter();
}
BENCHMARK(BM_DataFilter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunPlatformBenchmarks(argc, argv, [] { GView.reset(); });
}
