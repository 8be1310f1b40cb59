/*
 * Fans one platform colour event out to the registered notifiers through a single listener on the
 * heap. The first notifier constructed creates that listener and the last one destroyed deletes
 * it, so nobody starts or stops it by hand. Notifiers are held as raw pointers and take themselves
 * out in their destructor. While a round of notifications runs, the deletion waits for the end of
 * PaletteChanged, because the listener's own lists are still in use.
 */
#include "core/mzSystemPalette.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/ui/SystemColors.h"

namespace {
TmzPaletteColorSetHooks GHooks;

class TmzSystemPaletteChangedListener {
public:
  TmzSystemPaletteChangedListener() {
    FPlatformListener = AddSystemColorsListener([this] { PaletteChanged(); });
    if (GHooks.Create) GHooks.Create();
  }
  ~TmzSystemPaletteChangedListener() {
    RemoveSystemColorsListener(FPlatformListener);
    if (GHooks.Release) GHooks.Release();
  }

  void Add(TmzSystemPaletteChangedNotifier* ANotifier) {
    (ANotifier->IsPrimary() ? FPrimary : FRegular).push_back(ANotifier);
  }
  void Remove(TmzSystemPaletteChangedNotifier* ANotifier) {
    // Has to choose the same list as Add, which works because IsPrimary is set at construction and
    // has no setter.
    auto& list = ANotifier->IsPrimary() ? FPrimary : FRegular;
    list.erase(std::remove(list.begin(), list.end(), ANotifier), list.end());
  }
  bool Empty() const { return FPrimary.empty() && FRegular.empty(); }

private:
  void PaletteChanged();
  // Last registered first; a notifier may unregister (itself or others) while being told, and
  // one that left is not told any more.
  static void Notify(std::vector<TmzSystemPaletteChangedNotifier*>& AList) {
    const std::vector<TmzSystemPaletteChangedNotifier*> snapshot = AList;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
      // Compares addresses only, so the pointer of a notifier freed earlier in the round is not
      // followed.
      if (std::find(AList.begin(), AList.end(), *it) == AList.end()) continue;
      (*it)->DoChanged();
    }
  }

  int FPlatformListener = 0;
  std::vector<TmzSystemPaletteChangedNotifier*> FPrimary;
  std::vector<TmzSystemPaletteChangedNotifier*> FRegular;
};

// A plain pointer: notifiers freed during the program's exit find it cleared, never destroyed.
TmzSystemPaletteChangedListener* GListener = nullptr;
bool GNotifying = false;  // the listener outlives a notification that frees the last notifier

void TmzSystemPaletteChangedListener::PaletteChanged() {
  if (GHooks.Refresh) GHooks.Refresh();
  GNotifying = true;
  Notify(FPrimary);
  Notify(FRegular);
  GNotifying = false;
  // Stays the last step: it deletes this very object, and no member may be touched afterwards.
  if (Empty()) {
    delete GListener;
    GListener = nullptr;
  }
}
}  // namespace

TmzSystemPaletteChangedNotifier::TmzSystemPaletteChangedNotifier(bool AIsPrimary) : FIsPrimary(AIsPrimary) {
  if (!GListener) GListener = new TmzSystemPaletteChangedListener();
  GListener->Add(this);
}

TmzSystemPaletteChangedNotifier::~TmzSystemPaletteChangedNotifier() {
  if (!GListener) return;
  GListener->Remove(this);
  if (GListener->Empty() && !GNotifying) {
    delete GListener;
    GListener = nullptr;
  }
}

void TmzSystemPaletteChangedNotifier::DoChanged() { CallEvent(OnPaletteChanged, this); }

// Only stores the functions. Create runs in the listener's constructor, so hooks installed while a
// listener is alive do not get that call.
void SetPaletteColorSetHooks(const TmzPaletteColorSetHooks& AHooks) { GHooks = AHooks; }

bool SystemPaletteListenerExists() { return GListener != nullptr; }
