#pragma once
// Shared by the tools: finding the demo's Data folder, the gender pictures and items, and the probes'
// output lines.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editors/mzImageComboBox.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicsTypes.h"
#include "platform/ui/ImageList.h"

namespace tools {

// The Data folder holding the built tables, searched upwards from each start; empty when none has one.
inline std::filesystem::path FindDataFolder(const std::vector<std::filesystem::path>& AStarts) {
  std::error_code error;
  for (std::filesystem::path dir : AStarts) {
    for (; !dir.empty(); dir = dir.parent_path()) {
      if (std::filesystem::is_regular_file(dir / "Data" / "Persons.DB", error)) return dir / "Data";
      if (dir == dir.parent_path()) break;
    }
  }
  return {};
}

// The executable's folder (<build>/tools finds <build>/Data), then the current directory.
inline std::vector<std::filesystem::path> DataFolderStarts() {
  std::vector<std::filesystem::path> starts;
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) starts.push_back(exe.parent_path());
  const std::filesystem::path current = std::filesystem::current_path(error);
  if (!error) starts.push_back(current);
  return starts;
}

// AGiven when not empty, else the Data folder found from DataFolderStarts; empty (after telling why
// on standard error) when there is none.
inline std::string ResolveDataFolder(const char* ATool, const std::string& AGiven) {
  if (!AGiven.empty()) return AGiven;
  const std::vector<std::filesystem::path> starts = DataFolderStarts();
  const std::string found = FindDataFolder(starts).string();
  if (found.empty()) {
    std::string searched;
    for (const std::filesystem::path& start : starts) searched += (searched.empty() ? "" : ", ") + start.string();
    std::fprintf(stderr,
                 "%s: no data folder given, and no Data/Persons.DB found in or above %s; "
                 "build the tables (target mz_demo_tables) or pass the data folder\n",
                 ATool, searched.c_str());
  }
  return found;
}

// A woman's sign (a ring over a cross) and a man's (a ring with an arrow), 16 x 16 on a transparent
// ground.
inline std::unique_ptr<TImageList> MakeGenderImages() {
  constexpr int Size = 16;
  auto images = std::make_unique<TImageList>(Size, Size);
  TBitmap strip(2 * Size, Size);
  TCanvas& canvas = strip.Canvas();
  canvas.FillSolidRect({0, 0, 2 * Size, Size}, clWhite);
  canvas.Brush().SetStyle(bsClear);
  canvas.Pen().SetWidth(2);
  // Female: ring at the top, cross below.
  canvas.Pen().SetColor(TColor(0x7A10C8));  // crimson (BGR)
  canvas.Ellipse({4, 1, 13, 10});
  canvas.MoveTo(8, 10);
  canvas.LineTo(8, 15);
  canvas.MoveTo(5, 13);
  canvas.LineTo(12, 13);
  // Male: ring at the lower left, arrow to the upper right.
  const int x = Size;
  canvas.Pen().SetColor(TColor(0xC06010));  // blue (BGR)
  canvas.Ellipse({x + 1, 5, x + 11, 15});
  canvas.MoveTo(x + 9, 7);
  canvas.LineTo(x + 14, 2);
  canvas.MoveTo(x + 9, 2);
  canvas.LineTo(x + 14, 2);
  canvas.LineTo(x + 14, 7);
  images->AddMasked(strip, clWhite);
  return images;
}

// The gender items with AImages (MakeGenderImages): False is "Female" with picture 0, True is "Male"
// with picture 1.
inline void SetGenderItems(TmzCustomImageComboBoxProperties& AProperties, TImageList* AImages) {
  AProperties.SetImages(AImages);
  const char* const descriptions[] = {"Female", "Male"};
  for (int i = 0; i < 2; ++i) {
    TmzImageComboBoxItem& item = AProperties.Items().Add();
    item.SetDescription(descriptions[i]);
    item.SetImageIndex(i);
    item.SetValue(TVariant(i == 1));
  }
}

// One line of a probe's output, flushed at once (a script waits for it).
inline void Print(const std::string& ALine) {
  std::printf("%s\n", ALine.c_str());
  std::fflush(stdout);
}

// "L T R B".
inline std::string RectText(const TRect& ARect) {
  return std::to_string(ARect.Left) + " " + std::to_string(ARect.Top) + " " + std::to_string(ARect.Right) + " " +
         std::to_string(ARect.Bottom);
}

}  // namespace tools
