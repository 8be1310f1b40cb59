#pragma once
// Middle-button panning: a small round window marks where the press happened; while the mouse is
// away from it the control scrolls towards the mouse, faster the farther away it is.
//
// The rules (CalcPanningStep, IsPanningTick, PanningCursor) are plain functions; RunPanning shows the
// window and runs the modal loop with a 20 ms timer until a click, Escape or the wheel ends it.
#include "platform/ui/Cursor.h"
#include "platform/ui/GraphicsTypes.h"

class TmzControl;

// The values are the control's ScrollByDirection codes.
enum TmzPanningDirection { pdNone = 0, pdLeft = 1, pdRight = 2, pdUp = 3, pdDown = 4 };

struct TmzPanningStep {
  TmzPanningDirection Direction = pdNone;
  int Speed = 0;  // 1 .. MaxPanningSpeed outside the neutral zone
  bool operator==(const TmzPanningStep&) const = default;
};

inline constexpr int MaxPanningSpeed = 12;
inline constexpr int PanningTimerInterval = 20;
inline constexpr int PanningWindowSize = 28;

// The step for a pointer at ACursor when panning started at ACenter with a window of AWindowSize.
// The neutral zone is the window's square, stretched over the whole screen along a direction that
// cannot scroll. Outside it the larger offset wins (vertical on a tie).
TmzPanningStep CalcPanningStep(TPoint ACursor, TPoint ACenter, int AWindowSize, bool ACanScrollHorz,
                               bool ACanScrollVert);
// Whether timer tick number ATick (counted from 1) scrolls at ASpeed.
inline bool IsPanningTick(int ATick, int ASpeed) {
  return ASpeed > 0 && ATick % (MaxPanningSpeed + 1 - ASpeed) == 0;
}
TCursor PanningCursor(const TmzPanningStep& AStep, bool ACanScrollHorz, bool ACanScrollVert);

// Pans AControl until the user ends it; AScreenPos is where the middle button went down.
void RunPanning(TmzControl& AControl, TPoint AScreenPos);
