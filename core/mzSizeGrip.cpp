/*
 * Fills its client area with one flat colour, initially clBtnFace.
 */
#include "core/mzSizeGrip.h"

#include "platform/ui/Canvas.h"

TmzSizeGrip::TmzSizeGrip(TComponent* AOwner) : TCustomControl(AOwner) { SetColor(clBtnFace); }

void TmzSizeGrip::Paint() { Canvas().FillSolidRect(ClientRect(), Color()); }
