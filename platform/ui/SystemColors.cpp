#include "platform/ui/SystemColors.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
struct TListener {
  int Id;
  std::function<void()> Callback;
};

// Never freed: listeners that go away during the program's exit still unregister here.
std::vector<TListener>& Listeners() {
  static auto* listeners = new std::vector<TListener>;
  return *listeners;
}
int GNextId = 1;
}  // namespace

int AddSystemColorsListener(std::function<void()> AListener) {
  const int id = GNextId++;
  Listeners().push_back({id, std::move(AListener)});
  return id;
}

void RemoveSystemColorsListener(int AId) {
  auto& list = Listeners();
  list.erase(std::remove_if(list.begin(), list.end(), [AId](const TListener& l) { return l.Id == AId; }),
             list.end());
}

void NotifySystemColorsChanged() {
  // Walk by id so that listeners added or removed during the walk do not invalidate it.
  std::vector<int> ids;
  for (const TListener& l : Listeners()) ids.push_back(l.Id);
  for (int id : ids) {
    auto& list = Listeners();
    auto it = std::find_if(list.begin(), list.end(), [id](const TListener& l) { return l.Id == id; });
    if (it == list.end()) continue;
    auto callback = it->Callback;  // the listener may remove itself while running
    if (callback) callback();
  }
}
