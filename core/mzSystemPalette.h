#pragma once
// System colour change notifications for the pack. The platform reports a change of the desktop's
// colours once; the palette listener (alive while any notifier exists) first refreshes the registered
// colour set (the painters' derived colours), then tells the primary notifiers (caches of brushes
// and colours) and only then the regular ones (settings objects that make controls repaint), each
// group from the last registered to the first.
#include "platform/base/Object.h"

class TmzSystemPaletteChangedNotifier : public TObject {
public:
  explicit TmzSystemPaletteChangedNotifier(bool AIsPrimary = false);
  ~TmzSystemPaletteChangedNotifier() override;

  bool IsPrimary() const { return FIsPrimary; }
  // Calls OnPaletteChanged.
  virtual void DoChanged();

  TNotifyEvent OnPaletteChanged;

private:
  bool FIsPrimary;
};

// The colour set that lives as long as the palette listener: created with the first notifier,
// refreshed before any notifier hears of a change, released with the last notifier. The painter
// layer installs it; null functions are skipped.
struct TmzPaletteColorSetHooks {
  void (*Create)() = nullptr;
  void (*Refresh)() = nullptr;
  void (*Release)() = nullptr;
};
void SetPaletteColorSetHooks(const TmzPaletteColorSetHooks& AHooks);
// Whether the palette listener exists (some notifier is alive).
bool SystemPaletteListenerExists();
