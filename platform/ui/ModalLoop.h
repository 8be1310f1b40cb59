#pragma once
// Modal loops: code that tracks the mouse by itself (drag detection, panning) runs the message loop
// until its condition ends, and sees every input message first. Timers, painting and other events
// are handled as usual meanwhile.
#include <cstdint>
#include <functional>

#include "platform/ui/Control.h"

enum TInputMessageKind { imMouseMove, imMouseDown, imMouseUp, imMouseDblClick, imMouseWheel, imKeyDown, imKeyUp };

struct TInputMessage {
  TInputMessageKind Kind = imMouseMove;
  TMouseButton Button = mbLeft;  // mouse down, up and double click
  TPoint ScreenPos;              // mouse messages
  std::uint16_t Key = 0;         // key messages: the virtual-key code
  TShiftState Shift;
  int WheelDelta = 0;
};

// Returns true to consume the message; otherwise it goes on to its control.
using TInputMessageFilter = std::function<bool(const TInputMessage& AMessage)>;

// Runs the message loop while AContinue returns true (asked before each wait); every input message
// goes to AFilter first. Ends early once the application terminates (the outer loop then ends as
// well). Nested loops are allowed; only the innermost one filters.
void RunModalLoop(const std::function<bool()>& AContinue, const TInputMessageFilter& AFilter);
