#pragma once
// The mouse as the component sees it: the pointer position on the screen, the control that captures
// all mouse input, and the desktop's mouse settings.
//
// Capture: while a control holds the capture every mouse event goes to it, wherever the pointer is.
// Setting another control (or none) takes the capture from the holder, and the capture-changed
// listeners hear which control lost it.
#include <functional>

#include "platform/ui/GraphicsTypes.h"
#include "platform/ui/Keys.h"

class TControl;

// The last pointer position the platform reported, in screen coordinates.
TPoint GetCursorPos();
// Moves the pointer (the position reads back at once; the windows hear of it as the platform does).
void SetCursorPos(TPoint APoint);

// The mouse buttons held now, as ssLeft, ssRight and ssMiddle.
TShiftState GetMouseButtonsState();

// The control holding the capture, or null.
TControl* GetCaptureControl();
// AControl (null: release) takes the capture. A control being destroyed gives it up by itself.
void SetCaptureControl(TControl* AControl);
inline void ReleaseCapture() { SetCaptureControl(nullptr); }
// ALost is the control that had the capture. Returns an id for RemoveCaptureChangedListener.
int AddCaptureChangedListener(std::function<void(TControl* ALost)> AListener);
void RemoveCaptureChangedListener(int AId);

// Pixels the pointer must move with a button down before a drag begins.
int DragThreshold();
// Milliseconds within which a second click makes a double click.
int DoubleClickTime();
// Lines one notch of the wheel scrolls.
int WheelScrollLines();
// The wheel delta of one notch.
inline constexpr int WHEEL_DELTA = 120;

// Starts following the pointer through every event the platform delivers, so that GetCursorPos is
// exact from then on (also without a real pointer). Controls that ask for it call this when created.
void StartMouseTracking();
