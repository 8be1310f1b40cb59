/*
 * Keeps range and position in the control's own fields, clamps them there, and pushes them one way
 * into the Qt bar, which is never read back.
 */
#include "platform/ui/ProgressBar.h"

#include <QtWidgets/QProgressBar>
#include <algorithm>

#include "platform/ui/private/ControlHandle.h"

namespace {
QProgressBar* Widget(const TControl& AControl) { return static_cast<QProgressBar*>(AControl.Handle().Widget()); }
}  // namespace

TProgressBar::TProgressBar(TComponent* AOwner)
    : TWinControl(AOwner, std::make_unique<TControlHandle>(new QProgressBar)) {
  QProgressBar* bar = Widget(*this);
  bar->setTextVisible(false);
  bar->setFocusPolicy(Qt::NoFocus);
  SetTabStop(false);
  SetBounds(0, 0, 150, 16);
  Apply();
}

TProgressBar::~TProgressBar() { BeginDestroy(); }

void TProgressBar::SetRange(int AMin, int AMax) {
  AMax = std::max(AMin, AMax);
  if (AMin == FMin && AMax == FMax) return;
  FMin = AMin;
  FMax = AMax;
  // Position 80 in 0..100 becomes 50 when the range shrinks to 0..50.
  FPosition = std::clamp(FPosition, FMin, FMax);
  Apply();
}

void TProgressBar::SetPosition(int AValue) {
  AValue = std::clamp(AValue, FMin, FMax);
  if (AValue == FPosition) return;
  FPosition = AValue;
  Widget(*this)->setValue(FPosition);
}

void TProgressBar::Apply() {
  QProgressBar* bar = Widget(*this);
  // The range goes first, because Qt ignores a value outside the bar's current range.
  bar->setRange(FMin, FMax);
  bar->setValue(FPosition);
}
