#pragma once
// Shared pieces of the painter tests: a surface filled with a colour no painter uses, pixel sets, and
// the painter kinds as a table.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "lookandfeel/mzFlatPainter.h"
#include "lookandfeel/mzLookAndFeelPainters.h"
#include "lookandfeel/mzNativePainter.h"
#include "lookandfeel/mzOffice11Painter.h"
#include "lookandfeel/mzUltraFlatPainter.h"
#include "tests/core/PaintTestUtil.h"

inline constexpr TColor Backdrop = RGB(255, 0, 255);

inline TColor Rgb(TColor AColor) { return ColorToRGB(AColor); }

using TPixels = std::set<std::pair<int, int>>;

struct TPainterSurface : TPaintSurface {
  TPainterSurface(int AWidth, int AHeight) : TPaintSurface(AWidth, AHeight) {
    Bitmap.Canvas().FillSolidRect({0, 0, AWidth, AHeight}, Backdrop);
  }
  // Every pixel of AColor inside AArea (the whole surface when empty).
  TPixels PixelsOf(TColor AColor, TRect AArea = {}) const {
    if (AArea.IsEmpty()) AArea = {0, 0, Bitmap.Width(), Bitmap.Height()};
    TPixels result;
    for (int y = AArea.Top; y < AArea.Bottom; ++y)
      for (int x = AArea.Left; x < AArea.Right; ++x)
        if (At(x, y) == Rgb(AColor)) result.insert({x, y});
    return result;
  }
  TRect Ink() const { return InkBox(Backdrop); }
  bool SamePixels(const TPainterSurface& AOther) const {
    for (int y = 0; y < Bitmap.Height(); ++y)
      for (int x = 0; x < Bitmap.Width(); ++x)
        if (At(x, y) != AOther.At(x, y)) return false;
    return true;
  }
};

struct TPainterKind {
  const char* Name;
  TmzLookAndFeelPainterClass Painter;
};

inline const TPainterKind FlatKind{"Flat", TmzFlatLookAndFeelPainter::Instance()};
inline const TPainterKind StandardKind{"Standard", TmzStandardLookAndFeelPainter::Instance()};
inline const TPainterKind UltraFlatKind{"UltraFlat", TmzUltraFlatLookAndFeelPainter::Instance()};
inline const TPainterKind Office11Kind{"Office11", TmzOffice11LookAndFeelPainter::Instance()};
inline const TPainterKind NativeKind{"Native", TmzWinXPLookAndFeelPainter::Instance()};

inline std::ostream& operator<<(std::ostream& AStream, const TPainterKind& AKind) { return AStream << AKind.Name; }

// Painter tests run with visual styles off unless they switch them on, and leave them as they found them.
class PainterTest : public testing::Test {
protected:
  void SetUp() override {
    FWasActive = IsThemeActive();
    SetThemeActive(false);
  }
  void TearDown() override { SetThemeActive(FWasActive); }

private:
  bool FWasActive = false;
};
