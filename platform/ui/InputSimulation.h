#pragma once
// Input as a user gives it, for tests and tools: the events enter the toolkit where the window
// system's events do, so shortcuts, accelerators, focus, hover and hints all take part. The target's
// window is shown and made active first, as it is while the user works in it.
#include <cstdint>

#include "platform/ui/Control.h"

class TCustomForm;
class TMenuItem;

// Presses and releases AKey with AShift.
void SimulateKeyStroke(TCustomForm* AForm, std::uint16_t AKey, TShiftState AShift = {});
// Moves the pointer to APoint in AControl's client coordinates (entering and leaving controls).
void SimulateMouseMove(TControl* AControl, TPoint APoint);
// Presses and releases AButton at APoint in AControl's client coordinates.
void SimulateClick(TControl* AControl, TPoint APoint, TMouseButton AButton = mbLeft);
// Two clicks in quick succession: the second press arrives as a double click.
void SimulateDoubleClick(TControl* AControl, TPoint APoint, TMouseButton AButton = mbLeft);
// Presses or releases AButton alone; moves in between (SimulateMouseMove) drag with it held.
void SimulateMouseDown(TControl* AControl, TPoint APoint, TMouseButton AButton = mbLeft);
void SimulateMouseUp(TControl* AControl, TPoint APoint, TMouseButton AButton = mbLeft);
// Turns the wheel by ADelta (WHEEL_DELTA per notch, positive away from the user) over APoint.
void SimulateMouseWheel(TControl* AControl, TPoint APoint, int ADelta);
// Highlights a menu item as the pointer resting on it in an open menu does.
void SimulateMenuHover(TMenuItem* AItem);
// Chooses a menu item as clicking it in an open menu does.
void SimulateMenuClick(TMenuItem* AItem);
