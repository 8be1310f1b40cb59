#pragma once
// Window services for custom-painted controls beyond what every control has: repainting or
// scrolling a part of the client area, click focus that the control decides itself, and showing a
// control as a small floating window above all others.
#include "platform/ui/GraphicsTypes.h"

class TCanvas;
class TControl;
class TWinControl;
class TRegion;

// Marks ARect (client coordinates) for repainting; an empty rectangle does nothing.
void InvalidateControlRect(TControl* AControl, const TRect& ARect);
void InvalidateControlRegion(TControl* AControl, const TRegion& ARegion);
// Moves the pixels inside ARect by (ADX, ADY) and marks what was uncovered for repainting; child
// controls stay where they are.
void ScrollControlContent(TControl* AControl, int ADX, int ADY, const TRect& ARect);

// With AOwnClickFocus a mouse press no longer focuses the control by itself (the control's own
// mouse handling does when it wants to); Tab still reaches it while it is a tab stop. Call after
// every SetTabStop.
void SetOwnClickFocus(TWinControl* AControl, bool AOwnClickFocus);

// With AOn the control hears every move of the pointer over it, also while no button is held (what
// a cursor that changes within the control needs); off, only moves with a button held. Off by default.
void SetHoverMouseMoves(TControl* AControl, bool AOn);

// Shows AControl (which has no parent) as a frameless window at ABounds (screen coordinates) above
// all other windows, without taking the focus; with ARound it is an ellipse.
void ShowFloatingWindow(TControl* AControl, const TRect& ABounds, bool ARound);

// Draws into ARect of ACanvas (painting AControl, ARect in its client coordinates) what the parent
// shows behind the control: the parent's background and its own painting, without other children.
// Without a parent the control's colour fills ARect.
void DrawParentBackground(TControl* AControl, TCanvas& ACanvas, const TRect& ARect);

// Whether Qt fills the control's window with its colour before each paint (the default). Controls
// that paint every pixel themselves turn it off; where they do not paint, the parent shows.
void SetEraseBackground(TControl* AControl, bool AErase);
bool EraseBackground(const TControl* AControl);
