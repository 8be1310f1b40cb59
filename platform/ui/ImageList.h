#pragma once
// A list of equally sized images with transparency, drawn in an enabled or a disabled (grayed)
// look. The disabled look is the classic embossed one: the image's shape (its visible pixels that are
// not white) in button highlight one pixel down and right, covered by the same shape in button shadow.
#include <memory>
#include <vector>

#include "platform/ui/Color.h"

class TBitmap;
class TCanvas;

class TImageList {
public:
  TImageList(int AWidth, int AHeight);
  ~TImageList();
  TImageList(const TImageList&) = delete;
  TImageList& operator=(const TImageList&) = delete;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // Clears the list.
  void SetSize(int AWidth, int AHeight);
  int Count() const { return int(FImages.size()); }
  void Clear();

  // Adds the bitmap cut into images of the list's width, left to right; the pixels of AMaskColor are
  // transparent (clNone: none). Returns the index of the first image added, -1 when none was.
  int AddMasked(const TBitmap& ABitmap, TColor AMaskColor);
  // Adds with ABitmap's transparent colour when it is Transparent, else fully opaque.
  int Add(const TBitmap& ABitmap);
  // Nothing for an index outside the list.
  void Draw(TCanvas& ACanvas, int AX, int AY, int AIndex, bool AEnabled = true) const;
  // Copies image AIndex into ABitmap (sized to the list) over ABackground.
  void GetBitmap(int AIndex, TBitmap& ABitmap, TColor ABackground = clWhite) const;

private:
  struct TImage;
  int FWidth;
  int FHeight;
  std::vector<std::unique_ptr<TImage>> FImages;
};
