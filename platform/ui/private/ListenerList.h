#pragma once
// A process-wide list of callbacks told of one kind of change (system colours, theme), each
// registered under an id. Listeners may add or remove listeners (themselves included) while told.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

class TListenerList {
public:
  int Add(std::function<void()> AListener) {
    const int id = FNextId++;
    FListeners.push_back({id, std::move(AListener)});
    return id;
  }
  // Unknown ids are ignored.
  void Remove(int AId) {
    std::erase_if(FListeners, [AId](const TListener& l) { return l.Id == AId; });
  }
  void Notify() {
    // Walk by id so that listeners added or removed during the walk do not invalidate it.
    std::vector<int> ids;
    for (const TListener& l : FListeners) ids.push_back(l.Id);
    for (int id : ids) {
      auto it =
          std::find_if(FListeners.begin(), FListeners.end(), [id](const TListener& l) { return l.Id == id; });
      if (it == FListeners.end()) continue;
      const std::function<void()> callback = it->Callback;  // the listener may remove itself
      if (callback) callback();
    }
  }

private:
  struct TListener {
    int Id;
    std::function<void()> Callback;
  };
  std::vector<TListener> FListeners;
  int FNextId = 1;
};
