#pragma once
// Hot tracking: an element that shows a hot state (a button under the mouse) asks to be told when
// the mouse has left it, also when the control never hears of the move (the pointer left the window
// quickly). Tracked callers are checked every 10 ms.
#include "platform/ui/GraphicsTypes.h"

class TmzControl;

class ImzMouseTrackingCaller {
public:
  virtual ~ImzMouseTrackingCaller() = default;
  virtual void MouseLeave() = 0;
  // Whether the pointer (screen coordinates) is over the caller; by default inside AScreenRect.
  virtual bool IsMouseOver(TPoint AScreenPoint, const TRect& AScreenRect) {
    return AScreenRect.Contains(AScreenPoint);
  }
};

// Starts tracking ACaller (not owned; it must call EndMouseTracking before it goes). A caller already
// tracked is left as it is. AControl (may be null) hears a mouse leave when the pointer also left
// its client area.
void BeginMouseTracking(TmzControl* AControl, const TRect& AScreenRect, ImzMouseTrackingCaller* ACaller);
void EndMouseTracking(ImzMouseTrackingCaller* ACaller);
bool IsMouseTracked(ImzMouseTrackingCaller* ACaller);
// One check of every tracked caller, as the timer runs it.
void CheckMouseTracking();
