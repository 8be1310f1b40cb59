/*
 * Ties the state styles to what is drawn. A state change goes through ContainerStateChanged, which
 * picks the style first and lays out the view info second, because the layout copies the state
 * flags and the colour of the style just picked. FActiveStyle doubles as a dirty mark: while it is
 * null, UpdateActiveStyle runs in full even if the flags are the same. Both update methods return
 * early until AfterConstruction has made the objects they need, so they may be called before that.
 */
#include "editors/mzContainer.h"

#include "core/mzCanvas.h"
#include "platform/ui/Mouse.h"

TmzContainer::TmzContainer(TComponent* AOwner) : TmzControl(AOwner) {}

TmzContainer::~TmzContainer() = default;

void TmzContainer::AfterConstruction() {
  TmzControl::AfterConstruction();
  // Made here and not in the constructor, where a virtual call would not reach a descendant's
  // CreateStyles or CreateViewInfo.
  FStyles = CreateStyles();
  FViewInfo = CreateViewInfo();
  UpdateActiveStyle();
  UpdateViewInfo();
}

std::unique_ptr<TmzContainerViewInfo> TmzContainer::CreateViewInfo() { return MakeObject<TmzContainerViewInfo>(); }

void TmzContainer::CalculateViewInfo(TPoint, TShiftState, bool) {
  TmzContainerViewInfo& v = *FViewInfo;
  v.Bounds = v.BorderRect = v.ClientRect = GetClientBounds();
  v.StateFlags = FStateFlags;
  v.BackgroundColor = ActiveStyle().Color();
}

TPoint TmzContainer::MousePosIfOver() const {
  return FMouseIsOver ? ScreenToClient(GetCursorPos()) : TPoint{-1, -1};
}

void TmzContainer::UpdateViewInfo() {
  if (!FViewInfo || !FStyles) return;
  CalculateViewInfo(MousePosIfOver(), {}, false);
  if (FInnerControl) FInnerControl->SetBoundsRect(InnerControlBounds());
  Invalidate();
}

std::unique_ptr<TmzContainerStyles> TmzContainer::CreateStyles() {
  return std::make_unique<TmzContainerStyles>(this, ContainerStyleClassOf<TmzContainerStyle>(),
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
  // On false AColor is left as it was, and the normal style's Color falls back to a system colour.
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
  // The order of the tests ranks the states. A focused container under the mouse has the flags
  // {StateFocused, StateHot} and gets StyleFocused; StyleHot needs an enabled container without
  // the focus, and HotTrack on.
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
  FViewInfo->Paint(ActiveCanvas());
}

void TmzContainer::BoundsChanged() {
  TmzControl::BoundsChanged();
  UpdateViewInfo();
}

void TmzContainer::ContainerStateChanged() {
  UpdateActiveStyle();
  UpdateViewInfo();
}

TRect TmzContainer::InnerControlBounds() const { return FViewInfo->ClientRect; }

void TmzContainer::SetInnerControl(TWinControl* AControl) {
  FInnerControl = AControl;
  if (!AControl) return;
  AControl->SetParent(this);
  // Forgets the cached style so that the new control receives its colour and font; with unchanged
  // flags UpdateActiveStyle would return before handing them over.
  FActiveStyle = nullptr;
  UpdateActiveStyle();
  UpdateViewInfo();
}
