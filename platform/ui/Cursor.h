#pragma once
// Mouse cursors by number, as the toolkit numbers them: the standard shapes are negative, the
// application registers its own shapes under positive numbers (or aliases of standard ones). A
// control shows its own cursor while the pointer is over it; a screen cursor other than crDefault
// overrides every control's cursor (used while dragging).
#include <string>
#include <vector>

#include "platform/ui/GraphicsTypes.h"

class TControl;

using TCursor = int;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;

// A cursor drawn as rows of characters, all rows of the same length: '#' black, '.' white, anything
// else transparent. The hot spot is the pixel the pointer position refers to.
struct TCursorImage {
  std::vector<std::string> Rows;
  TPoint HotSpot;
};

// Registers (or replaces) the shape shown for AId. Raises EInvalidOperation for an empty image or
// rows of different lengths.
void RegisterCursor(TCursor AId, const TCursorImage& AImage);
// AId shows the same shape as AExisting (a standard or registered cursor).
void RegisterCursorAlias(TCursor AId, TCursor AExisting);
// Whether AId is a standard cursor or was registered.
bool IsCursorKnown(TCursor AId);
// The image registered for AId; empty rows for standard cursors and unknown ids.
TCursorImage RegisteredCursorImage(TCursor AId);

// The cursor shown over AControl (crDefault: the parent's). Unknown ids show the arrow.
void SetControlCursor(TControl* AControl, TCursor AValue);
TCursor ControlCursor(const TControl* AControl);

// Overrides every control's cursor while not crDefault.
void SetScreenCursor(TCursor AValue);
TCursor ScreenCursor();
