// Painter bitmaps drawn from character maps: one character per pixel, a table per bitmap saying which
// colour each character stands for. White is the transparent colour of the glyph bitmaps, so '.'
// (white) is what the indicator image list masks out.
#include "lookandfeel/mzPainterBitmaps.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/mzGraphics.h"
#include "core/mzSystemPalette.h"
#include "lookandfeel/mzLookAndFeelPainters.h"
#include "platform/ui/ImageList.h"

namespace {

struct TCharColor {
  char Char;
  TColor Color;
};

std::unique_ptr<TBitmap> BitmapFromMap(const std::vector<std::string>& ARows,
                                       std::initializer_list<TCharColor> AColors) {
  const int h = int(ARows.size()), w = h ? int(ARows[0].size()) : 0;
  auto bitmap = MakeObject<TBitmap>(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      TColor color = clWhite;
      for (const TCharColor& c : AColors)
        if (c.Char == ARows[size_t(y)][size_t(x)]) color = c.Color;
      bitmap->SetPixel(x, y, color);
    }
  }
  bitmap->SetTransparentColor(clWhite);
  bitmap->SetTransparent(true);
  return bitmap;
}

// Black-on-white glyphs by resource name. Indicators, 10 x 12: the focused row's arrow, the edit
// cursor, the new-row star, the selected-row dot, the focused and selected row's arrow with dot, and
// the filter funnel; then the upright docking pin, 16 x 16 (lying when unpinned, see below).
struct TGlyphMap {
  const char* Name;
  std::vector<std::string> Rows;
};
const TGlyphMap GlyphMaps[] = {
    {"MZ_ARROWBITMAP",
     {"..........", "..........", "...X......", "...XX.....", "...XXX....", "...XXXX...", "...XXXXX..",
      "...XXXX...", "...XXX....", "...XX.....", "...X......", ".........."}},
    {"MZ_EDITBITMAP",
     {"..........", "..XXX.XXX.", ".....X....", ".....X....", ".....X....", ".....X....", ".....X....",
      ".....X....", ".....X....", ".....X....", "..XXX.XXX.", ".........."}},
    {"MZ_INSERTBITMAP",
     {"..........", "..........", ".....X....", "..X..X..X.", "...X.X.X..", "....XXX...", "..XXXXXXX.",
      "....XXX...", "...X.X.X..", "..X..X..X.", ".....X....", ".........."}},
    {"MZ_MULTIDOTBITMAP",
     {"..........", "..........", "..........", "..........", "....XX....", "...XXXX...", "...XXXX...",
      "....XX....", "..........", "..........", "..........", ".........."}},
    {"MZ_MULTIARROWBITMAP",
     {"..........", "..........", "..........", ".X........", ".XX.......", ".XXX..XX..", ".XXXXXXXX.",
      ".XXX..XX..", ".XX.......", ".X........", "..........", ".........."}},
    {"MZ_FILTERBITMAP",
     {"..........", ".XXXXXXXX.", ".X......X.", "..X....X..", "...X..X...", "....XX....", "....XX....",
      "....XX....", "....XX....", "....XX....", "....X.....", ".........."}},
    {"MZ_AUTOHIDEON",
     {"................", "................", ".....XXXXXX.....", ".....X...XX.....", ".....X...XX.....",
      ".....X...XX.....", ".....X...XX.....", ".....X...XX.....", "...XXXXXXXXXX...", ".......X........",
      ".......X........", ".......X........", ".......X........", "................", "................",
      "................"}},
};

std::unique_ptr<TBitmap> Glyph(const std::vector<std::string>& ARows) {
  return BitmapFromMap(ARows, {{'X', clBlack}});
}

// The unpinned pin: the pinned one lying on its side.
std::unique_ptr<TBitmap> MakeAutoHideOff(const std::vector<std::string>& AAutoHideOn) {
  auto bitmap = Glyph(AAutoHideOn);
  RotateBitmap(*bitmap, 1, false);
  bitmap->SetTransparentColor(clWhite);
  return bitmap;
}

// 11 x 11 expand buttons with a slate frame and a white-to-blue fill; the corner pixels are
// recoloured by the painter against what lies below.
std::unique_ptr<TBitmap> MakeExpandButton(bool AExpanded) {
  constexpr int size = 11;
  auto bitmap = MakeObject<TBitmap>(size, size);
  const TColor frame = RGB(120, 152, 181), sign = RGB(0, 0, 0);
  for (int y = 0; y < size; ++y) {
    // Fill: white at the top to a light blue at the bottom.
    const int t = std::clamp(y - 1, 0, size - 3);
    const TColor fill = RGB(std::uint8_t(255 - t * 55 / (size - 3)), std::uint8_t(255 - t * 43 / (size - 3)),
                            std::uint8_t(255 - t * 29 / (size - 3)));
    for (int x = 0; x < size; ++x) {
      const bool edge = x == 0 || y == 0 || x == size - 1 || y == size - 1;
      bitmap->SetPixel(x, y, edge ? frame : fill);
    }
  }
  for (int x = 3; x <= 7; ++x) bitmap->SetPixel(x, 5, sign);
  if (!AExpanded)
    for (int y = 3; y <= 7; ++y) bitmap->SetPixel(5, y, sign);
  return bitmap;
}

std::unique_ptr<TBitmap> MakeCheckerboard(TColor AOdd, TColor AEven) {
  auto bitmap = MakeObject<TBitmap>(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) bitmap->SetPixel(x, y, (x % 2) != (y % 2) ? AOdd : AEven);
  return bitmap;
}

struct TNamedBitmaps {
  std::map<std::string, std::unique_ptr<TBitmap>, std::less<>> Items;
  TNamedBitmaps() {
    for (const TGlyphMap& glyph : GlyphMaps) {
      Items[glyph.Name] = Glyph(glyph.Rows);
      if (std::string_view(glyph.Name) == "MZ_AUTOHIDEON") Items["MZ_AUTOHIDEOFF"] = MakeAutoHideOff(glyph.Rows);
    }
    Items["BWEXPANDBUTTON_PLUS"] = MakeExpandButton(false);
    Items["BWEXPANDBUTTON_MINUS"] = MakeExpandButton(true);
  }
};

TNamedBitmaps& NamedBitmaps() {
  static TNamedBitmaps bitmaps;
  return bitmaps;
}

// --- Radio buttons ---

// The classic 12 x 12 radio: 'O' outer ring, 'I' inner ring, 'f' inside, 'o' the dot (inside when
// unchecked). Ring pixels above the anti-diagonal (x + y < 11) take the top-left colour.
const std::vector<std::string> RadioMask = {
    "....OOOO....", "..OOIIIIOO..", ".OIIffffIIO.", ".OIffffffIO.", "OIfffoofffIO", "OIffooooffIO",
    "OIffooooffIO", "OIfffoofffIO", ".OIffffffIO.", ".OIIffffIIO.", "..OOIIIIOO..", "....OOOO....",
};

std::unique_ptr<TBitmap> MakeRadio(const TmzRadioButtonColors& AColors) {
  const int size = int(RadioMask.size());
  const TColor outerTL = ColorToRGB(AColors.OuterTopLeft), outerBR = ColorToRGB(AColors.OuterBottomRight);
  const TColor innerTL = ColorToRGB(AColors.InnerTopLeft), innerBR = ColorToRGB(AColors.InnerBottomRight);
  const TColor fill = ColorToRGB(AColors.Fill);
  const TColor dot = AColors.Dot == clNone ? fill : ColorToRGB(AColors.Dot);
  // A key colour that none of the drawn colours uses marks the pixels outside the circle.
  TColor key = RGB(255, 0, 255);
  while (key == outerTL || key == outerBR || key == innerTL || key == innerBR || key == fill || key == dot) --key;
  auto bitmap = MakeObject<TBitmap>(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const bool topLeft = x + y < size - 1;
      TColor color = key;
      switch (RadioMask[size_t(y)][size_t(x)]) {
        case 'O':
          color = topLeft ? outerTL : outerBR;
          break;
        case 'I':
          color = topLeft ? innerTL : innerBR;
          break;
        case 'f':
          color = fill;
          break;
        case 'o':
          color = dot;
          break;
        default:
          break;
      }
      bitmap->SetPixel(x, y, color);
    }
  }
  bitmap->SetTransparentColor(key);
  bitmap->SetTransparent(true);
  return bitmap;
}

// The image caches drop their images when the system colours change.
void WatchSystemPalette() {
  static TmzSystemPaletteChangedNotifier* notifier = nullptr;
  if (notifier) return;
  // Primary, so the images are rebuilt before any control repaints. Never freed: it lives as long
  // as the palette listener may call it.
  notifier = new TmzSystemPaletteChangedNotifier(true);
  notifier->OnPaletteChanged = [](TObject*) {
    TmzRadioButtonImageList::Reset();
    TmzFilterButtonImageList::Reset();
  };
}

struct TRadioCache {
  std::vector<std::pair<TmzRadioButtonColors, std::unique_ptr<TBitmap>>> Images;
};

TRadioCache& RadioCache() {
  static TRadioCache cache;
  WatchSystemPalette();
  return cache;
}

struct TFilterButtonKey {
  const TmzCustomLookAndFeelPainter* Painter;
  int Width, Height;
  bool Active;
  TmzButtonState State;
  auto operator<=>(const TFilterButtonKey&) const = default;
};

std::map<TFilterButtonKey, std::unique_ptr<TBitmap>>& FilterButtonCache() {
  static std::map<TFilterButtonKey, std::unique_ptr<TBitmap>> cache;
  WatchSystemPalette();
  return cache;
}

}  // namespace

const TBitmap* PainterBitmap(std::string_view AName) {
  auto& items = NamedBitmaps().Items;
  const auto it = items.find(AName);
  return it == items.end() ? nullptr : it->second.get();
}

const TImageList& IndicatorImages() {
  static const std::unique_ptr<TImageList> images = [] {
    static constexpr const char* names[] = {"MZ_ARROWBITMAP",    "MZ_EDITBITMAP",       "MZ_INSERTBITMAP",
                                            "MZ_MULTIDOTBITMAP", "MZ_MULTIARROWBITMAP", "MZ_FILTERBITMAP"};
    const TBitmap& first = *PainterBitmap(names[0]);
    auto list = std::make_unique<TImageList>(first.Width(), first.Height());
    for (const char* name : names) list->AddMasked(*PainterBitmap(name), clWhite);
    return list;
  }();
  return *images;
}

const TBitmap& ScrollBarPatternBitmap() {
  static const std::unique_ptr<TBitmap> bitmap =
      MakeCheckerboard(ColorToRGB(clBtnHighlight), ColorToRGB(clBtnFace));
  return *bitmap;
}

const TBitmap& ScrollBarPressedPatternBitmap() {
  static const std::unique_ptr<TBitmap> bitmap = MakeCheckerboard(ColorToRGB(cl3DDkShadow), clBlack);
  return *bitmap;
}

const TBitmap& TmzRadioButtonImageList::Image(const TmzRadioButtonColors& AColors) {
  auto& images = RadioCache().Images;
  for (const auto& [colors, bitmap] : images)
    if (colors == AColors) return *bitmap;
  images.emplace_back(AColors, MakeRadio(AColors));
  return *images.back().second;
}

TSize TmzRadioButtonImageList::Size() { return {int(RadioMask[0].size()), int(RadioMask.size())}; }

void TmzRadioButtonImageList::Reset() { RadioCache().Images.clear(); }

int TmzRadioButtonImageList::CachedCount() { return int(RadioCache().Images.size()); }

const TBitmap* TmzFilterButtonImageList::Image(const TmzCustomLookAndFeelPainter& APainter, TSize ASize,
                                               bool AActive, TmzButtonState AState) {
  auto& cache = FilterButtonCache();
  const TFilterButtonKey key{&APainter, ASize.cx, ASize.cy, AActive, AState};
  if (auto it = cache.find(key); it != cache.end()) return it->second.get();
  // Drawn over black and over white: the two agree only where the drawing covers every pixel.
  auto draw = [&](TColor ABackground) {
    auto bitmap = MakeObject<TBitmap>(ASize.cx, ASize.cy);
    TmzCanvas canvas(&bitmap->Canvas());
    canvas.SetBrushColor(ABackground);
    canvas.FillRect({0, 0, ASize.cx, ASize.cy});
    APainter.PaintFilterDropDownButton(canvas, {0, 0, ASize.cx, ASize.cy}, AActive, AState);
    return bitmap;
  };
  std::unique_ptr<TBitmap> image = draw(clBlack);
  const std::unique_ptr<TBitmap> check = draw(clWhite);
  for (int y = 0; y < ASize.cy && image; ++y)
    for (int x = 0; x < ASize.cx && image; ++x)
      if (image->Pixel(x, y) != check->Pixel(x, y)) image.reset();
  return cache.emplace(key, std::move(image)).first->second.get();
}

void TmzFilterButtonImageList::Reset() { FilterButtonCache().clear(); }

int TmzFilterButtonImageList::CachedCount() { return int(FilterButtonCache().size()); }
