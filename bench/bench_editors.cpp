// Painting a cell value, ours beside the platform's plain text output, and resolving a slot's paint
// parameters:
//   BM_PaintValue          one string value painted through its view data (layout, text, background)
//                          into a 150 x 18 cell of an image
//   BM_BaselinePaintText   the same text drawn with the platform canvas's TextOut into the same cell,
//                          cleared with one plain fill first
//   BM_StyleGetParams      one TmzStyles::GetParams for a slot whose style comes from a sheet and
//                          leaves the text colour to the defaults (ns per call)
//   BM_LookupDisplayText   the display text of a key through lookup combo box properties listing 250
//                          countries of a table file (loaded once), keys taken in turn; the text is
//                          used in place, as painting a cell does
//   BM_BaselineHashLookup  the same keys looked up in a std::unordered_map<int, std::string>, the
//                          text used in place
// Run with QT_QPA_PLATFORM=offscreen and FONTCONFIG_FILE=resources/fonts/fonts.conf.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/PlatformBenchmarkMain.h"
#include "core/mzCanvas.h"
#include "editors/mzEditProperties.h"
#include "editors/mzEditViewData.h"
#include "editors/mzLookupComboBox.h"
#include "platform/base/FormatSettings.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Platform.h"
#include "styles/mzStyleSet.h"
#include "styles/mzStyleSheet.h"

namespace {

constexpr TRect Cell{0, 0, 150, 18};
const std::string CellText = "Margaret Whitfield";

class TBenchProperties : public TmzCustomEditProperties {
public:
  using TmzCustomEditProperties::TmzCustomEditProperties;
  std::u16string DisplayTextOfValue(const TVariant& AValue, bool) const override {
    return Utf8ToUtf16(VarToStr(AValue));
  }
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};

void SetCellFont(TFont& AFont) {
  AFont.SetName("MS Sans Serif");
  AFont.SetHeight(-11);
  AFont.SetColor(clBlack);
}

void BM_PaintValue(benchmark::State& AState) {
  TBitmap bitmap(Cell.Width(), Cell.Height());
  TmzCanvas canvas(&bitmap.Canvas());
  auto properties = MakeObject<TBenchProperties>(nullptr);
  TFont font;
  SetCellFont(font);
  auto style = MakeObject<TmzEditStyle>(nullptr, true, nullptr, StateNormal);
  style->SetFont(font);
  style->SetColor(clWhite);
  style->SetTextColor(clBlack);
  TmzCustomEditViewData viewData(properties.get(), style.get(), true);
  viewData.InplaceContentOffsets = {2, 1, 2, 1};
  TmzCustomEditViewInfo viewInfo;
  const TVariant value(CellText);
  for (auto _ : AState) {
    viewData.CalculateViewInfo(canvas, Cell, {-1, -1}, mbLeft, {}, viewInfo, false);
    viewData.EditValueToDrawValue(canvas, value, viewInfo);
    viewInfo.Paint(canvas);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintValue);

void BM_BaselinePaintText(benchmark::State& AState) {
  TBitmap bitmap(Cell.Width(), Cell.Height());
  TCanvas& canvas = bitmap.Canvas();
  SetCellFont(canvas.Font());
  canvas.SetBackgroundMode(bkTransparent);
  for (auto _ : AState) {
    // The cell is cleared first, as every painted cell is: text drawn again over its own earlier
    // output draws about twice as fast as text on a freshly filled background, a case no painted
    // cell meets.
    canvas.FillSolidRect(Cell, clWhite);
    canvas.TextOut(2, 1, CellText);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BaselinePaintText);

class TBenchStyles : public TmzStyles {
public:
  using TmzStyles::TmzStyles;

protected:
  void GetDefaultParams(int AIndex, const void* AData, TmzPaintParams& AParams) const override {
    TmzStyles::GetDefaultParams(AIndex, AData, AParams);
    AParams.Color = clWindow;
    AParams.Font = FDefaultFont.get();
    AParams.TextColor = clWindowText;
  }

private:
  std::unique_ptr<TFont> FDefaultFont = MakeObject<TFont>();
};

class TBenchStyleSheet : public TmzCustomStyleSheet {
public:
  using TmzCustomStyleSheet::TmzCustomStyleSheet;

protected:
  std::unique_ptr<TmzCustomStyles> CreateStyles() override { return MakeObject<TBenchStyles>(this); }
};

void BM_StyleGetParams(benchmark::State& AState) {
  constexpr int Slot = 1;
  std::unique_ptr<TmzStyle> style(TComponent::Create<TmzStyle>(nullptr));
  style->SetColor(clInfoBk);
  SetCellFont(style->Font());  // colour and font from the style; the text colour from the defaults
  std::unique_ptr<TBenchStyleSheet> sheet(TComponent::Create<TBenchStyleSheet>(nullptr));
  sheet->Styles().SetSlotStyle(Slot, style.get());
  TBenchStyles styles(nullptr);
  styles.SetStyleSheet(sheet.get());
  TmzPaintParams params;
  for (auto _ : AState) {
    params = {};
    styles.GetParams(Slot, nullptr, nullptr, params);
    benchmark::DoNotOptimize(params);
  }
  if (params.TextColor != clWindowText || params.Color != clInfoBk) AState.SkipWithError("wrong parameters");
}
BENCHMARK(BM_StyleGetParams);

// 250 countries (ID 4, 8, 12, ...; NAME "Country <ID>") in a table file of a temporary folder, open,
// with lookup properties listing them by ID and showing NAME.
class TCountryList {
public:
  static constexpr int Count = 250;

  TCountryList() {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "mz-bench-lookup-XXXXXX").string();
    FDir = mkdtemp(pattern.data());
    auto* database = TComponent::Create<TDatabase>(&FOwner);
    database->SetDatabaseName("LookupBenchDB");
    database->SetParams({"PATH=" + FDir.string()});
    auto* table = TComponent::Create<TTable>(&FOwner);
    table->SetDatabaseName("LookupBenchDB");
    table->SetTableName("Countries.DB");
    table->FieldDefs().Add("ID", ftInteger);
    table->FieldDefs().Add("ACRONYM", ftString, 3);
    table->FieldDefs().Add("NAME", ftString, 50);
    table->CreateTable();
    table->Open();
    for (int i = 1; i <= Count; ++i) {
      const int id = 4 * i;
      Keys.push_back(id);
      Names.emplace(id, "Country " + std::to_string(id));
      table->Append();
      table->FieldByName("ID")->SetValue(TVariant(id));
      table->FieldByName("ACRONYM")->SetAsString("C" + std::to_string(i % 100));
      table->FieldByName("NAME")->SetAsString(Names[id]);
      table->Post();
    }
    auto* source = TComponent::Create<TDataSource>(&FOwner);
    source->SetDataSet(table);
    Properties = MakeObject<TmzLookupComboBoxProperties>(nullptr);
    Properties->SetListSource(source);
    Properties->SetKeyFieldNames("ID");
    Properties->SetListFieldNames("ACRONYM;NAME");
    Properties->SetListFieldIndex(1);
  }
  ~TCountryList() {
    Properties.reset();
    std::error_code ec;
    std::filesystem::remove_all(FDir, ec);
  }

  std::vector<int> Keys;
  std::unordered_map<int, std::string> Names;
  std::unique_ptr<TmzLookupComboBoxProperties> Properties;

private:
  std::filesystem::path FDir;
  TComponent FOwner{nullptr};
};

std::unique_ptr<TCountryList>& Countries() {
  static std::unique_ptr<TCountryList> list;
  if (!list) list = std::make_unique<TCountryList>();
  return list;
}

void BM_LookupDisplayText(benchmark::State& AState) {
  TCountryList& list = *Countries();
  std::vector<TVariant> keys(list.Keys.begin(), list.Keys.end());
  size_t next = 0;
  for (auto _ : AState) {
    const std::u16string& text = list.Properties->GetDisplayLookupText(keys[next]);
    benchmark::DoNotOptimize(text.data());
    next = next + 1 == keys.size() ? 0 : next + 1;
  }
  if (list.Properties->GetDisplayLookupText(keys[1]) != u"Country 8") AState.SkipWithError("wrong text");
}
BENCHMARK(BM_LookupDisplayText);

void BM_BaselineHashLookup(benchmark::State& AState) {
  static const std::string Empty;
  TCountryList& list = *Countries();
  size_t next = 0;
  for (auto _ : AState) {
    const auto found = list.Names.find(list.Keys[next]);
    const std::string& text = found == list.Names.end() ? Empty : found->second;
    benchmark::DoNotOptimize(text.data());
    next = next + 1 == list.Keys.size() ? 0 : next + 1;
  }
}
BENCHMARK(BM_BaselineHashLookup);

}  // namespace

int main(int argc, char** argv) {
  return RunPlatformBenchmarks(argc, argv, [] { Countries().reset(); });
}
