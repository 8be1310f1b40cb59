#pragma once
// A drop-down window: a borderless top-level window that hosts controls (a list, a grid) for an
// owner control (an editor). Popup places it under the owner's screen rectangle, or above it when
// there is no room below, kept inside the work area of the owner's monitor.
//
// It never takes the keyboard focus: the owner keeps it and forwards the navigation keys to what the
// window hosts. While it is shown it watches the application's input:
//   - a mouse press outside it closes it (pcrClickOutside); the press then goes on to its target as
//     usual, and ClosedByCurrentClick tells the owner that this very press closed it (so the owner's
//     drop-down button does not open it again at once);
//   - Escape closes it (pcrEscape) and is swallowed, whoever has the focus.
// ClosePopup closes it from code. Every close raises OnClosed with the reason, once.
#include <memory>

#include "platform/ui/Control.h"

class TPopupInputWatcher;

enum TPopupCloseReason { pcrCode, pcrClickOutside, pcrEscape };
enum TPopupSide { psBelow, psAbove };

using TPopupClosedEvent = TEvent<TPopupCloseReason>;

class TPopupWindow : public TWinControl {
public:
  explicit TPopupWindow(TComponent* AOwner);
  ~TPopupWindow() override;

  // The control the window drops down from (not owned); presses inside it count as outside too.
  TControl* OwnerControl() const { return FOwnerControl; }
  void SetOwnerControl(TControl* AValue) { FOwnerControl = AValue; }

  // Where a window of ASize goes for an owner at AOwnerRect (screen coordinates) on a monitor whose
  // work area is AWorkArea: below the owner, left edges aligned (right edges with AAlignRight); above
  // it when it does not fit below and there is more room above; moved and, when larger than the work
  // area, cut so that it stays inside. ASide tells where it went.
  static TRect CalculateBounds(const TRect& AOwnerRect, TSize ASize, const TRect& AWorkArea, bool AAlignRight,
                               TPopupSide& ASide);
  // Shows the window (ASize wide and high) at the owner rectangle, in screen coordinates.
  void Popup(const TRect& AOwnerRect, TSize ASize, bool AAlignRight = false);
  void ClosePopup(TPopupCloseReason AReason = pcrCode);
  bool IsPopupShown() const { return FShown; }
  // The side of the owner the last Popup placed the window on.
  TPopupSide Side() const { return FSide; }
  // True while the mouse press that closed the window is being delivered.
  bool ClosedByCurrentClick() const { return FClosingClick; }

  TPopupClosedEvent OnClosed;

private:
  friend class TPopupInputWatcher;
  void ClickOutside();

  TControl* FOwnerControl = nullptr;
  bool FShown = false;
  bool FClosingClick = false;
  TPopupSide FSide = psBelow;
  std::unique_ptr<TPopupInputWatcher> FWatcher;  // the application's input filter while shown
};
