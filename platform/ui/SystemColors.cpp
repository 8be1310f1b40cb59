#include "platform/ui/SystemColors.h"

#include "platform/ui/private/ListenerList.h"

namespace {
// Never freed: listeners that go away during the program's exit still unregister here.
TListenerList& Listeners() {
  static auto* listeners = new TListenerList;
  return *listeners;
}
}  // namespace

int AddSystemColorsListener(std::function<void()> AListener) { return Listeners().Add(std::move(AListener)); }

void RemoveSystemColorsListener(int AId) { Listeners().Remove(AId); }

void NotifySystemColorsChanged() { Listeners().Notify(); }
