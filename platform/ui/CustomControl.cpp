/*
 * Brackets each paint of the control's window with attaching and detaching the canvas, so that
 * Paint has a device to draw on and the canvas lets go of it even when Paint throws.
 */
#include "platform/ui/CustomControl.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/private/ControlHandle.h"
#include "platform/ui/private/GraphicsQt.h"

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner, std::make_unique<TControlHandle>(new TControlWidget)),
      FCanvas(std::make_unique<TCanvas>()) {
  Handle().PaintHandler = [this](const QRect&) {
    FCanvas->AttachDevice(ToPaintDevice(Handle().Widget()));
    try {
      Paint();
    } catch (...) {
      FCanvas->DetachDevice();
      throw;
    }
    FCanvas->DetachDevice();
  };
}

TCustomControl::~TCustomControl() {
  BeginDestroy();
  // The handler captures this and uses FCanvas, so it is cleared before the members are destroyed.
  Handle().PaintHandler = nullptr;
}

void TCustomControl::Paint() { CallEvent(OnPaint, this); }
