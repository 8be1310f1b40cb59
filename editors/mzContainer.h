#pragma once
// The base of controls made of a frame the pack draws around an optional inner platform control
// (editors). It holds the four state styles (Style, StyleFocused, StyleDisabled, StyleHot), keeps the
// state flags (normal or focused, disabled, hot) and the style that serves the current state, cached
// until the flags change, and answers what the styles ask of their owner.
//
// Flow: focus, enabling and the mouse entering or leaving change the state flags; a change of the
// flags (or of a style) forgets the cached active style, hands its colour and font to the inner
// control and repaints.
#include <memory>

#include "core/mzControl.h"
#include "editors/mzContainerStyle.h"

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

  // ImzContainerStyleOwner
  bool GetParentColor(TColor& AColor) const override;
  const TFont* OwnerFont() const override { return &Font(); }
  void RestoreParentSwitches() override;

protected:
  // The class hook for the styles, asked once in AfterConstruction; container styles here.
  virtual std::unique_ptr<TmzContainerStyles> CreateStyles();
  // A style changed: the cached style is recalculated.
  virtual void StyleChanged(TObject* ASender);

  bool HasScrollBars() const override { return false; }
  void MouseEnter(TControl* AControl) override;
  void MouseLeave(TControl* AControl) override;
  void Paint() override;
  void BoundsChanged() override;
  // The state flags may have changed: recalculates the active style; repaints.
  virtual void ContainerStateChanged();
  // Where the inner control sits, in client coordinates.
  virtual TRect InnerControlBounds() const;
  // The inner control placed inside the frame, or null. A component the container owns.
  TWinControl* InnerControl() const { return FInnerControl; }
  void SetInnerControl(TWinControl* AControl);
  bool MouseIsOver() const { return FMouseIsOver; }

private:
  void UpdateActiveStyle();

  std::unique_ptr<TmzContainerStyles> FStyles;
  TmzContainerState FStateFlags{StateNormal};
  TmzContainerStyle* FActiveStyle = nullptr;  // one of FStyles
  TWinControl* FInnerControl = nullptr;
  bool FMouseIsOver = false;
};
