#pragma once
// The base of controls made of a frame the pack draws around an optional inner platform control
// (editors). It holds the four state styles (Style, StyleFocused, StyleDisabled, StyleHot), keeps the
// state flags (normal or focused, disabled, hot) and the style that serves the current state, cached
// until the flags change, and answers what the styles ask of their owner.
//
// Flow: focus, enabling and the mouse entering or leaving change the state flags; a change of the
// flags (or of a style) forgets the cached active style, hands its colour and font to the inner
// control, recalculates the view info and repaints. The view info (made by CreateViewInfo in
// AfterConstruction) holds the frame, background and buttons; bounds changes recalculate it too, and
// Paint only draws it. The inner control covers the view info's client rectangle.
#include <memory>

#include "core/mzControl.h"
#include "editors/mzContainerStyle.h"
#include "editors/mzEditViewInfo.h"

class TmzContainer : public TmzControl, public ImzContainerStyleOwner {
public:
  explicit TmzContainer(TComponent* AOwner);
  ~TmzContainer() override;
  void AfterConstruction() override;

  // The four state styles (owned).
  TmzContainerStyles& Styles() const { return *FStyles; }
  TmzContainerStyle& Style() const { return FStyles->Style(); }
  TmzContainerStyle& StyleFocused() const { return FStyles->StyleFocused(); }
  TmzContainerStyle& StyleDisabled() const { return FStyles->StyleDisabled(); }
  TmzContainerStyle& StyleHot() const { return FStyles->StyleHot(); }

  // {StateDisabled}, else {StateFocused} or {StateNormal}; StateHot added while the mouse is over.
  TmzContainerState StateFlags() const;
  // Disabled: StyleDisabled; focused: StyleFocused; hot (with HotTrack on): StyleHot; else Style.
  TmzContainerStyle& ActiveStyle() const;

  // Whether the container or its inner control has the input focus.
  bool HasFocus() const;
  bool IsFocused() const override { return HasFocus(); }
  void SetEnabled(bool AValue) override;

  // What the container paints (owned): frame, background and, for editors, buttons.
  const TmzContainerViewInfo& ViewInfo() const { return *FViewInfo; }

  // ImzContainerStyleOwner
  bool GetParentColor(TColor& AColor) const override;
  const TFont* OwnerFont() const override { return &Font(); }
  void RestoreParentSwitches() override;

protected:
  // The class hook for the styles, asked once in AfterConstruction; container styles here.
  virtual std::unique_ptr<TmzContainerStyles> CreateStyles();
  // The view info class hook, asked once in AfterConstruction.
  virtual std::unique_ptr<TmzContainerViewInfo> CreateViewInfo();
  // Lays out the view info over the client area. AMousePos in client coordinates; with
  // AIsMouseEvent, AShift holds the mouse buttons (pressed buttons follow them).
  virtual void CalculateViewInfo(TPoint AMousePos, TShiftState AShift, bool AIsMouseEvent);
  // Recalculates the view info for the pointer's current position, places the inner control and
  // repaints.
  void UpdateViewInfo();
  TmzContainerViewInfo& WritableViewInfo() const { return *FViewInfo; }
  // False until AfterConstruction made the styles and the view info.
  bool HasViewInfo() const { return FViewInfo != nullptr; }
  // The pointer in client coordinates while it is over the control, else (-1, -1).
  TPoint MousePosIfOver() const;
  // A style changed: the cached style is recalculated.
  virtual void StyleChanged(TObject* ASender);

  bool HasScrollBars() const override { return false; }
  void MouseEnter(TControl* AControl) override;
  void MouseLeave(TControl* AControl) override;
  void Paint() override;
  void BoundsChanged() override;
  // The state flags may have changed: recalculates the active style; repaints.
  virtual void ContainerStateChanged();
  // Where the inner control sits, in client coordinates: the view info's client rectangle.
  virtual TRect InnerControlBounds() const;
  // The inner control placed inside the frame, or null. A component the container owns.
  TWinControl* InnerControl() const { return FInnerControl; }
  void SetInnerControl(TWinControl* AControl);
  bool MouseIsOver() const { return FMouseIsOver; }

private:
  void UpdateActiveStyle();

  std::unique_ptr<TmzContainerStyles> FStyles;
  std::unique_ptr<TmzContainerViewInfo> FViewInfo;
  TmzContainerState FStateFlags{StateNormal};
  TmzContainerStyle* FActiveStyle = nullptr;  // one of FStyles
  TWinControl* FInnerControl = nullptr;
  bool FMouseIsOver = false;
};
