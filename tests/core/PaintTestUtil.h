#pragma once
// Helpers for pixel tests: an offscreen white bitmap with a TmzCanvas on it, the bounding box of what
// was drawn, and an optional PNG dump (set MZ_DUMP_PNG_DIR) to look at the result.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/mzCanvas.h"
#include "platform/ui/Bitmap.h"

struct TPaintSurface {
  TBitmap Bitmap;
  TmzCanvas Canvas;

  TPaintSurface(int AWidth, int AHeight) : Bitmap(AWidth, AHeight), Canvas(&Bitmap.Canvas()) {
    TFont& font = Canvas.Font();
    font.SetName("MS Sans Serif");
    font.SetHeight(-11);
    font.SetColor(clBlack);
  }
  ~TPaintSurface() { Dump(); }

  TColor At(int AX, int AY) const { return Bitmap.Pixel(AX, AY); }

  // The smallest rectangle around the pixels that differ from ABackground (empty when none does).
  TRect InkBox(TColor ABackground = clWhite, TRect AArea = {}) const {
    if (AArea.IsEmpty()) AArea = {0, 0, Bitmap.Width(), Bitmap.Height()};
    TRect box{AArea.Right, AArea.Bottom, AArea.Left, AArea.Top};
    for (int y = AArea.Top; y < AArea.Bottom; ++y)
      for (int x = AArea.Left; x < AArea.Right; ++x)
        if (Bitmap.Pixel(x, y) != ABackground) {
          box.Left = std::min(box.Left, x);
          box.Top = std::min(box.Top, y);
          box.Right = std::max(box.Right, x + 1);
          box.Bottom = std::max(box.Bottom, y + 1);
        }
    return box.IsEmpty() ? TRect{} : box;
  }
  // Pixels of one colour inside AArea.
  int CountColor(TColor AColor, TRect AArea) const {
    int n = 0;
    for (int y = AArea.Top; y < AArea.Bottom; ++y)
      for (int x = AArea.Left; x < AArea.Right; ++x) n += Bitmap.Pixel(x, y) == AColor;
    return n;
  }

  void Dump() const {
    const char* dir = std::getenv("MZ_DUMP_PNG_DIR");
    if (!dir) return;
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    if (!info) return;
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    // Several surfaces of one test get numbered files.
    static std::string lastName;
    static int number = 0;
    number = name == lastName ? number + 1 : 0;
    lastName = name;
    Bitmap.SaveToFile(std::string(dir) + "/" + name + "." + std::to_string(number) + ".png");
  }
};
