#pragma once
// The base of controls made of a frame the pack draws around an optional inner platform control
// (editors). It keeps the state flags (normal, focused, disabled, hot) and the style that serves
// the current state, cached until the flags change.
//
// Flow: focus, enabling and the mouse entering or leaving change the state flags; a change of the
// flags forgets the cached active style and repaints.
#include "core/mzControl.h"

class TmzContainer : public TmzControl {
public:
  explicit TmzContainer(TComponent* AOwner);
  ~TmzContainer() override;

  // Whether the container or its inner control has the input focus.
  bool HasFocus() const;
  bool IsFocused() const override { return HasFocus(); }
  void SetEnabled(bool AValue) override;

protected:
  bool HasScrollBars() const override { return false; }
  void MouseEnter(TControl* AControl) override;
  void MouseLeave(TControl* AControl) override;
  void Paint() override;
  void BoundsChanged() override;
  // The state flags changed (focus, enabling, hot): repaints.
  virtual void ContainerStateChanged();
  // Where the inner control sits, in client coordinates.
  virtual TRect InnerControlBounds() const;
  // The inner control placed inside the frame, or null. Not owned by this pointer: a component the
  // container owns.
  TWinControl* InnerControl() const { return FInnerControl; }
  void SetInnerControl(TWinControl* AControl);
  bool MouseIsOver() const { return FMouseIsOver; }

private:
  TWinControl* FInnerControl = nullptr;
  bool FMouseIsOver = false;
};
