/*
 * Drives OnTimer from a Qt timer held behind TImpl, and queues single calls on Qt's event loop.
 * The constructor and both setters go through Update, the one place that starts or stops the Qt
 * timer.
 */
#include "platform/ui/Timer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

#include "platform/ui/private/ControlHandle.h"

struct TTimer::TImpl {
  QTimer Timer;
};

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), FImpl(std::make_unique<TImpl>()) {
  QObject::connect(&FImpl->Timer, &QTimer::timeout,
                   [this] { CallGuarded(this, [this] { CallEvent(OnTimer, this); }); });
  Update();
}

TTimer::~TTimer() { FImpl->Timer.stop(); }

void TTimer::SetInterval(int AValue) {
  if (FInterval == AValue) return;
  FInterval = AValue;
  Update();
}

void TTimer::SetEnabled(bool AValue) {
  if (FEnabled == AValue) return;
  FEnabled = AValue;
  Update();
}

void TTimer::Update() {
  if (FEnabled && FInterval > 0)
    FImpl->Timer.start(FInterval);  // restarts a running timer
  else
    FImpl->Timer.stop();
}

// The zero-delay shot returns at once; AAction is moved into the closure and runs later.
void QueueCall(std::function<void()> AAction) {
  QTimer::singleShot(0, QCoreApplication::instance(),
                     [action = std::move(AAction)] { CallGuarded(nullptr, action); });
}
