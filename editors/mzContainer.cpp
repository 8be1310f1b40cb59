#include "editors/mzContainer.h"

#include "core/mzCanvas.h"

TmzContainer::TmzContainer(TComponent* AOwner) : TmzControl(AOwner) {}

TmzContainer::~TmzContainer() = default;

void TmzContainer::AfterConstruction() {
  TmzControl::AfterConstruction();
  FStyles = CreateStyles();
  UpdateActiveStyle();
}

std::unique_ptr<TmzContainerStyles> TmzContainer::CreateStyles() {
  return std::make_unique<TmzContainerStyles>(this, &NewContainerStyle<TmzContainerStyle>,
                                              [this](TObject* ASender) { StyleChanged(ASender); });
}

TmzContainerState TmzContainer::StateFlags() const { return FStateFlags; }

TmzContainerStyle& TmzContainer::ActiveStyle() const { return FActiveStyle ? *FActiveStyle : FStyles->Style(); }

bool TmzContainer::HasFocus() const { return Focused() || (FInnerControl && FInnerControl->Focused()); }

void TmzContainer::SetEnabled(bool AValue) {
  if (Enabled() == AValue) return;
  TmzControl::SetEnabled(AValue);
  ContainerStateChanged();
}

bool TmzContainer::GetParentColor(TColor& AColor) const {
  if (!ParentColor() || !Parent()) return false;
  AColor = Parent()->Color();
  return true;
}

void TmzContainer::RestoreParentSwitches() {
  SetParentColor(DefaultParentColor());
  SetParentFont(true);
}

void TmzContainer::StyleChanged(TObject*) {
  FActiveStyle = nullptr;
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

void TmzContainer::UpdateActiveStyle() {
  if (!FStyles) return;
  TmzContainerState flags;
  if (!Enabled())
    flags.Include(StateDisabled);
  else
    flags.Include(HasFocus() ? StateFocused : StateNormal);
  if (FMouseIsOver) flags.Include(StateHot);
  if (flags == FStateFlags && FActiveStyle) return;
  FStateFlags = flags;
  if (flags.Contains(StateDisabled))
    FActiveStyle = &StyleDisabled();
  else if (flags.Contains(StateFocused))
    FActiveStyle = &StyleFocused();
  else if (flags.Contains(StateHot) && Style().HotTrack())
    FActiveStyle = &StyleHot();
  else
    FActiveStyle = &Style();
  if (FInnerControl) {
    FInnerControl->SetColor(FActiveStyle->Color());
    TFont font;
    FActiveStyle->GetVisibleFont(font);
    FInnerControl->SetFont(font);
  }
}

void TmzContainer::Paint() {
  TmzControl::Paint();
  ActiveCanvas().SetBrushColor(ActiveStyle().Color());
  ActiveCanvas().FillRect(GetClientBounds());
}

void TmzContainer::BoundsChanged() {
  TmzControl::BoundsChanged();
  if (FInnerControl) FInnerControl->SetBoundsRect(InnerControlBounds());
}

void TmzContainer::ContainerStateChanged() {
  UpdateActiveStyle();
  Invalidate();
}

TRect TmzContainer::InnerControlBounds() const { return GetClientBounds(); }

void TmzContainer::SetInnerControl(TWinControl* AControl) {
  FInnerControl = AControl;
  if (!AControl) return;
  AControl->SetParent(this);
  AControl->SetBoundsRect(InnerControlBounds());
  FActiveStyle = nullptr;
  UpdateActiveStyle();
}
