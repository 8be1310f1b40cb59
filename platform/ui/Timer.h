#pragma once
// Timers of the message loop: OnTimer runs from the loop every Interval milliseconds while the timer
// is enabled (and also inside modal loops, which pump the same queue).
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Component.h"

class TTimer : public TComponent {
public:
  // Enabled with an interval of 1000 ms, as a freshly dropped timer is.
  explicit TTimer(TComponent* AOwner = nullptr);
  ~TTimer() override;

  int Interval() const { return FInterval; }
  // Restarts the count; 0 stops the timer until another interval is set.
  void SetInterval(int AValue);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool AValue);

  TNotifyEvent OnTimer;

private:
  void Update();
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
  int FInterval = 1000;
  bool FEnabled = true;
};

// Runs AAction once the message loop is next idle (after the events already waiting). The action
// must check itself whether what it refers to still exists.
void QueueCall(std::function<void()> AAction);
