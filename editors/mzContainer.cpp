#include "editors/mzContainer.h"

#include "core/mzCanvas.h"

TmzContainer::TmzContainer(TComponent* AOwner) : TmzControl(AOwner) { SetColor(clWindow); }

TmzContainer::~TmzContainer() = default;

bool TmzContainer::HasFocus() const { return Focused() || (FInnerControl && FInnerControl->Focused()); }

void TmzContainer::SetEnabled(bool AValue) {
  if (Enabled() == AValue) return;
  TmzControl::SetEnabled(AValue);
  ContainerStateChanged();
}

void TmzContainer::MouseEnter(TControl* AControl) {
  TmzControl::MouseEnter(AControl);
  FMouseIsOver = true;
  ContainerStateChanged();
}

void TmzContainer::MouseLeave(TControl* AControl) {
  TmzControl::MouseLeave(AControl);
  FMouseIsOver = false;
  ContainerStateChanged();
}

void TmzContainer::Paint() {
  TmzControl::Paint();
  ActiveCanvas().SetBrushColor(Color());
  ActiveCanvas().FillRect(GetClientBounds());
}

void TmzContainer::BoundsChanged() {
  TmzControl::BoundsChanged();
  if (FInnerControl) FInnerControl->SetBoundsRect(InnerControlBounds());
}

void TmzContainer::ContainerStateChanged() { Invalidate(); }

TRect TmzContainer::InnerControlBounds() const { return GetClientBounds(); }

void TmzContainer::SetInnerControl(TWinControl* AControl) {
  FInnerControl = AControl;
  if (!AControl) return;
  AControl->SetParent(this);
  AControl->SetBoundsRect(InnerControlBounds());
}
