// Multi-line cell text, ours beside Qt's own word wrapping:
//   BM_RenderTextWrap   a 200-character text laid out by RenderText with word break into a 150-pixel
//                       wide rectangle of an offscreen bitmap and drawn through TmzCanvas
//   BM_BaselineQtWrap   the same text drawn by QPainter::drawText with Qt::TextWordWrap into the same
//                       rectangle of a QImage of the same size, in the same font
// Target (ours / baseline): <= 2.
// Run with the pinned fonts: FONTCONFIG_FILE=resources/fonts/fonts.conf (StartPlatform sets it when
// unset) and offscreen (set here unless the caller chose a platform).
#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <string>

#include "bench/PlatformBenchmarkMain.h"
#include "core/mzCanvas.h"
#include "core/mzTextRender.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Platform.h"
#include "platform/ui/private/QtBridge.h"

namespace {

constexpr int AreaWidth = 150;
constexpr int AreaHeight = 240;

// 200 characters of ordinary words, as a long note in a card would hold.
const std::string& SampleText() {
  static const std::string text = [] {
    const std::string words =
        "The quick brown fox jumps over the lazy dog while a card view shows every person of the "
        "table with a long note that wraps over several rows of the cell and ends somewhere here. ";
    std::string result;
    while (result.size() < 200) result += words;
    result.resize(200);
    return result;
  }();
  return text;
}

void SetCellFont(TFont& AFont) {
  AFont.SetName("MS Sans Serif");
  AFont.SetHeight(-11);
  AFont.SetColor(clBlack);
}

void BM_RenderTextWrap(benchmark::State& AState) {
  TBitmap bitmap(AreaWidth, AreaHeight);
  TmzCanvas canvas(&bitmap.Canvas());
  SetCellFont(canvas.Font());
  const std::string& text = SampleText();
  int height = 0;
  for (auto _ : AState) {
    TRect r{0, 0, AreaWidth, AreaHeight};
    height = RenderText(canvas.Canvas(), text, r, 0, 0, 0, clWhite, clHighlight, 0, 0, toWordBreak);
    benchmark::DoNotOptimize(height);
  }
  AState.counters["height"] = height;
}
BENCHMARK(BM_RenderTextWrap);

void BM_BaselineQtWrap(benchmark::State& AState) {
  QImage image(AreaWidth, AreaHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  TFont font;
  SetCellFont(font);
  QPainter painter(&image);
  painter.setFont(ToQFont(font));
  painter.setPen(Qt::black);
  const QString text = QString::fromStdString(SampleText());
  const QRect area(0, 0, AreaWidth, AreaHeight);
  QRect bounds;
  for (auto _ : AState) {
    painter.drawText(area, Qt::TextWordWrap, text, &bounds);
    benchmark::DoNotOptimize(bounds);
  }
  AState.counters["height"] = bounds.height();
}
BENCHMARK(BM_BaselineQtWrap);

}  // namespace

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
