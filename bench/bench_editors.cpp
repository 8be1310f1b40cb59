// Painting a cell value, ours beside the platform's plain text output, and resolving a slot's paint
// parameters:
//   BM_PaintValue          one string value painted through its view data (layout, text, background)
//                          into a 150 x 18 cell of an image
//   BM_BaselinePaintText   the same text drawn with the platform canvas's TextOut into the same cell,
//                          cleared with one plain fill first
//   BM_StyleGetParams      one TmzStyles::GetParams for a slot whose style comes from a sheet and
//                          leaves the text colour to the defaults (ns per call)
// Run with QT_QPA_PLATFORM=offscreen and FONTCONFIG_FILE=resources/fonts/fonts.conf.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/PlatformBenchmarkMain.h"
#include "core/mzCanvas.h"
#include "editors/mzEditProperties.h"
#include "editors/mzEditViewData.h"
#include "platform/base/FormatSettings.h"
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
  std::unique_ptr<TFont> FDefaultFont = std::make_unique<TFont>();
};

class TBenchStyleSheet : public TmzCustomStyleSheet {
public:
  using TmzCustomStyleSheet::TmzCustomStyleSheet;

protected:
  std::unique_ptr<TmzCustomStyles> CreateStyles() override { return std::make_unique<TBenchStyles>(this); }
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

}  // namespace

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
