/*
 * Holds the two scroll bar sizes and the listeners, keyed by id. SetScrollBarMetrics stores both
 * sizes before it calls anyone, so a listener reading the getters sees the new pair. Ids only
 * count up and the map is ordered, so listeners run in the order they were added.
 */
#include "platform/ui/SystemMetrics.h"

#include <map>
#include <vector>

namespace {
int GHScrollHeight = 16;
int GVScrollWidth = 16;
int GNextId = 0;
std::map<int, std::function<void()>>& Listeners() {
  static std::map<int, std::function<void()>> listeners;
  return listeners;
}
}  // namespace

int GetHScrollBarHeight() { return GHScrollHeight; }
int GetVScrollBarWidth() { return GVScrollWidth; }

void SetScrollBarMetrics(int AHScrollBarHeight, int AVScrollBarWidth) {
  if (AHScrollBarHeight == GHScrollHeight && AVScrollBarWidth == GVScrollWidth) return;
  GHScrollHeight = AHScrollBarHeight;
  GVScrollWidth = AVScrollBarWidth;
  // Copy the ids: a listener may remove itself (or another) meanwhile.
  std::vector<int> ids;
  for (const auto& [id, listener] : Listeners()) ids.push_back(id);
  for (int id : ids) {
    // Looked up again for each id, as an earlier listener may have removed it. One added during
    // the round first hears of the next change.
    auto it = Listeners().find(id);
    if (it != Listeners().end()) it->second();
  }
}

int AddSystemMetricsChangedListener(std::function<void()> AListener) {
  Listeners()[++GNextId] = std::move(AListener);
  return GNextId;
}

void RemoveSystemMetricsChangedListener(int AId) { Listeners().erase(AId); }
