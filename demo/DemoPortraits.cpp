/*
 * Paints two character maps side by side into one bitmap and adds it to an image list.
 * DrawDemoPortraits sizes the bitmap and DrawMap fills each half through PixelColor. Both the
 * drawing and the bitmap's transparency rest on the same mask colour.
 */
#include "demo/DemoPortraits.h"

#include "platform/ui/Bitmap.h"
#include "platform/ui/ImageList.h"

namespace {

constexpr int Size = 16;
// Not a colour of either picture: marks what the image list leaves transparent.
constexpr TColor MaskColor = clFuchsia;

// One character per pixel; '.' is transparent.
constexpr const char* Woman[Size] = {
    "................", ".....yyyyyy.....", "....yYYYYYYy....", "...yYYYYYYYYy...",
    "...yYYSSSSYYy...", "..yYYSSSSSSYYy..", "..yYSEeSSEeSYy..", "..yYSSSSSSSSYy..",
    "..yYSSSssSSSYy..", "..yYYSSMMSSYYy..", "..yYYYSSSSYYYy..", ".yYYYYYSSYYYYYy.",
    ".yYYYDDSSDDYYYy.", "yYYDDDDSSDDDDYYy", "yYDDDDDDDDDDDDYy", ".DDDDDDDDDDDDDD.",
};
constexpr const char* Man[Size] = {
    "................", ".....KKKKKK.....", "....KKKKKKKK....", "...KKKKKKKKKK...",
    "...KKSSSSSSKK...", "...KSSSSSSSSK...", "..sSSEeSSEeSSs..", "..sSSSSSSSSSSs..",
    "...SSSSssSSSS...", "...SSSMMMMSSS...", "....SSSSSSSS....", ".....SSSSSS.....",
    "....WWSSSSWW....", "..BBBWWSSWWBBB..", ".BBBBBWWWWBBBBB.", "BBBBBBBWWBBBBBBB",
};

// A character without a case becomes the mask colour, just as '.' does, so a mistyped letter in a
// map shows as a hole and not as an error.
TColor PixelColor(char AKey) {
  switch (AKey) {
    case 'Y':
      return RGB(246, 214, 96);  // blond hair
    case 'y':
      return RGB(196, 150, 40);  // its outline
    case 'K':
      return RGB(70, 45, 25);  // dark hair
    case 'S':
      return RGB(250, 214, 180);  // skin
    case 's':
      return RGB(218, 160, 128);  // its shade
    case 'E':
      return RGB(40, 70, 130);  // eyes
    case 'e':
      return clWhite;
    case 'M':
      return RGB(200, 70, 80);  // mouth
    case 'D':
      return RGB(190, 50, 110);  // dress
    case 'W':
      return RGB(245, 245, 245);  // collar
    case 'B':
      return RGB(40, 80, 160);  // jacket
    default:
      return MaskColor;
  }
}

// AMap must hold Size strings of at least Size characters, as nothing checks the bounds. With
// ALeft 16, column 3 of the map lands on x = 19.
void DrawMap(TBitmap& ABitmap, int ALeft, const char* const* AMap) {
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x) ABitmap.SetPixel(ALeft + x, y, PixelColor(AMap[y][x]));
}

}  // namespace

void DrawDemoPortraits(TBitmap& ABitmap) {
  ABitmap.SetSize(2 * Size, Size);
  DrawMap(ABitmap, 0, Woman);
  DrawMap(ABitmap, Size, Man);
  // This has to be the colour PixelColor gives for '.', or the background would show.
  ABitmap.SetTransparentColor(MaskColor);
  ABitmap.SetTransparent(true);
}

int AddDemoPortraits(TImageList& AList) {
  TBitmap pictures;
  DrawDemoPortraits(pictures);
  // One Add takes the whole 32 x 16 bitmap, so the man's index is the returned one plus 1.
  return AList.Add(pictures);
}
