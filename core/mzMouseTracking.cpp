#include "core/mzMouseTracking.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/mzControl.h"
#include "platform/ui/Mouse.h"
#include "platform/ui/Timer.h"

namespace {
struct TTracked {
  TmzControl* Control;
  TRect ScreenRect;
  ImzMouseTrackingCaller* Caller;
};

std::vector<TTracked>& Tracked() {
  static std::vector<TTracked> tracked;
  return tracked;
}

std::unique_ptr<TTimer>& TrackingTimer() {
  static std::unique_ptr<TTimer> timer;
  return timer;
}

void UpdateTimer() {
  std::unique_ptr<TTimer>& timer = TrackingTimer();
  if (Tracked().empty()) {
    if (timer) timer->SetEnabled(false);
    return;
  }
  if (!timer) {
    timer = MakeObject<TTimer>();
    timer->SetInterval(10);
    timer->OnTimer = [](TObject*) { CheckMouseTracking(); };
  }
  timer->SetEnabled(true);
}

TRect ScreenClientRect(TmzControl* AControl) {
  const TRect client = AControl->ClientRect();
  const TPoint origin = AControl->ClientToScreen({0, 0});
  TRect r = client;
  OffsetRect(r, origin.X, origin.Y);
  return r;
}
}  // namespace

void BeginMouseTracking(TmzControl* AControl, const TRect& AScreenRect, ImzMouseTrackingCaller* ACaller) {
  if (!ACaller || IsMouseTracked(ACaller)) return;
  Tracked().push_back({AControl, AScreenRect, ACaller});
  UpdateTimer();
}

void EndMouseTracking(ImzMouseTrackingCaller* ACaller) {
  std::erase_if(Tracked(), [ACaller](const TTracked& T) { return T.Caller == ACaller; });
  UpdateTimer();
}

bool IsMouseTracked(ImzMouseTrackingCaller* ACaller) {
  return std::any_of(Tracked().begin(), Tracked().end(),
                     [ACaller](const TTracked& T) { return T.Caller == ACaller; });
}

void CheckMouseTracking() {
  const TPoint mouse = GetCursorPos();
  // A caller's handlers may begin or end tracking: work on a copy and look each one up again.
  const std::vector<TTracked> snapshot = Tracked();
  for (const TTracked& item : snapshot) {
    // An earlier handler may have ended this caller's tracking and freed it, so the copied pointer
    // is used only after this check.
    if (!IsMouseTracked(item.Caller)) continue;
    if (item.Caller->IsMouseOver(mouse, item.ScreenRect)) continue;
    EndMouseTracking(item.Caller);
    if (item.Control && !ScreenClientRect(item.Control).Contains(mouse)) item.Control->SendMouseLeave();
    item.Caller->MouseLeave();
  }
}
