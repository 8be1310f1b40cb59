#pragma once
// The pen a canvas draws lines and outlines with. The canvas owns its pen and reads these values at
// each drawing call, so changing the pen between calls needs no notification.
#include "platform/ui/Color.h"

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

// How pen pixels combine with what is already there.
enum TPenMode { pmCopy, pmNot, pmXor, pmNotXor, pmBlack, pmWhite };

class TPen {
public:
  TColor Color() const { return FColor; }
  void SetColor(TColor AValue) { FColor = AValue; }
  // Pixels; 0 and 1 both draw one-pixel lines.
  int Width() const { return FWidth; }
  void SetWidth(int AValue) { FWidth = AValue < 0 ? 0 : AValue; }
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle AValue) { FStyle = AValue; }
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode AValue) { FMode = AValue; }

  void Assign(const TPen& ASource) { *this = ASource; }

private:
  TColor FColor = clBlack;
  int FWidth = 1;
  TPenStyle FStyle = psSolid;
  TPenMode FMode = pmCopy;
};
