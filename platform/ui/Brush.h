#pragma once
// Brushes. TBrush is the fill setting a canvas owns (colour, style, optional pattern bitmap);
// TBrushHandle is a platform brush resource created once and passed to TCanvas::FillRect, which is
// how brush caches avoid building a brush per fill.
#include <memory>

#include "platform/ui/Color.h"

class TBitmap;

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

class TBrush {
public:
  TColor Color() const { return FColor; }
  // Also makes a clear brush solid again, as the toolkit does.
  void SetColor(TColor AValue) {
    FColor = AValue;
    if (FStyle == bsClear) FStyle = bsSolid;
  }
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle AValue) { FStyle = AValue; }
  // A pattern bitmap (not owned; must outlive its use as the brush). While set, fills tile it on a grid
  // anchored at the device origin, and Style reads bsSolid.
  const TBitmap* Bitmap() const { return FBitmap; }
  void SetBitmap(const TBitmap* AValue) { FBitmap = AValue; }

  void Assign(const TBrush& ASource) { *this = ASource; }

private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
  const TBitmap* FBitmap = nullptr;
};

class TBrushHandle {
public:
  // A solid brush of the colour's RGB value (system colours resolved now).
  static std::unique_ptr<TBrushHandle> CreateSolid(TColor AColor);
  // A brush tiling a copy of the bitmap (anchored at the device origin).
  static std::unique_ptr<TBrushHandle> CreatePattern(const TBitmap& ABitmap);
  ~TBrushHandle();
  TBrushHandle(const TBrushHandle&) = delete;
  TBrushHandle& operator=(const TBrushHandle&) = delete;

  // The RGB colour of a solid brush; clNone for a pattern brush.
  TColor Color() const { return FColor; }

  struct TImpl;
  const TImpl& Impl() const { return *FImpl; }

private:
  TBrushHandle(std::unique_ptr<TImpl> AImpl, TColor AColor);
  std::unique_ptr<TImpl> FImpl;
  TColor FColor;
};

// The platform's brush for a system colour index 0..30 (owned by the platform, never deleted by
// callers); nullptr for any other index. It always paints the palette's current colour.
const TBrushHandle* GetSysColorBrush(int AIndex);
