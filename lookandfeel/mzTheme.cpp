/*
 * Keeps at most one open theme handle per themed class, opened on first request. Lookups go
 * through GetThemeHandle, which first checks that a theme is active and then consults the cache in
 * the single receiver object. When the platform reports a theme change, the receiver empties that
 * cache and then calls the registered notificators, so a callback that asks for a handle gets a
 * freshly opened one.
 */
#include "lookandfeel/mzTheme.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "platform/base/FormatSettings.h"
#include "platform/ui/Application.h"

namespace {
// Indexed by ThemedObjectType, so the names must stay in the order of the enum.
constexpr const char* ClassLists[ThemedObjectTypeCount] = {
    "Button",   "Clock",    "ComboBox", "Edit",      "ExplorerBar", "Header",     "ListView", "Menu",
    "Page",     "Progress", "Rebar",    "ScrollBar", "Spin",        "StartPanel", "Status",   "Tab",
    "TaskBand", "TaskBar",  "ToolBar",  "ToolTip",   "TrackBar",    "TrayNotify", "TreeView", "Window"};

struct TThemeEntry {
  TThemeHandle Handle = nullptr;
  // The list Handle was opened with. A theme change leaves it in place, so the next request
  // without a list reopens the same one.
  std::string ClassList;
};

// Listens for theme changes for the whole layer: closes the cached handles, then tells the
// notificators.
class TbwThemeChangedEventReceiver {
public:
  TbwThemeChangedEventReceiver() {
    FListener = AddThemeChangedListener([this] { ThemeChanged(); });
  }
  ~TbwThemeChangedEventReceiver() { RemoveThemeChangedListener(FListener); }

  std::array<TThemeEntry, ThemedObjectTypeCount> Cache;
  std::vector<TbwThemeChangedNotificator*> Notificators;

private:
  void ThemeChanged() {
    for (TThemeEntry& entry : Cache) entry.Handle = nullptr;
    // A callback may create or destroy notificators, so the loop walks a copy and skips those no
    // longer in the live list; ones added meanwhile are not called in this round.
    const std::vector<TbwThemeChangedNotificator*> snapshot = Notificators;
    for (TbwThemeChangedNotificator* notificator : snapshot) {
      if (std::find(Notificators.begin(), Notificators.end(), notificator) == Notificators.end()) continue;
      if (!notificator->OnThemeChanged) continue;
      try {
        notificator->OnThemeChanged(notificator);
      } catch (...) {
        if (Application) Application->HandleException(notificator);
      }
    }
  }
  int FListener = 0;
};

// Never freed: notificators of controls that are freed at exit still unregister here.
TbwThemeChangedEventReceiver& Receiver() {
  static auto* receiver = new TbwThemeChangedEventReceiver;
  return *receiver;
}

bool ThemeInUse() { return VisualStylesAvailable() && IsThemeActive(); }
}  // namespace

std::string ThemedObjectClassList(ThemedObjectType AType) { return ClassLists[AType]; }

bool VisualStylesUsable(ThemedObjectTypes ATypes) {
  if (!ThemeInUse()) return false;
  // Testing a type opens its handle and leaves it cached; the first type that fails ends the loop.
  for (int t = 0; t < ThemedObjectTypeCount; ++t)
    if (ATypes.Contains(ThemedObjectType(t)) && !GetThemeHandle(ThemedObjectType(t))) return false;
  return true;
}

bool VisualStylesUsable(ThemedObjectType AType) { return ThemeInUse() && GetThemeHandle(AType) != nullptr; }

TThemeHandle GetThemeHandle(ThemedObjectType AType, const std::string* AClassList) {
  if (!ThemeInUse()) return nullptr;
  TThemeEntry& entry = Receiver().Cache[AType];
  if (entry.Handle) {
    if (!AClassList || AnsiCompareText(*AClassList, entry.ClassList) == 0) return entry.Handle;
    entry.Handle = nullptr;  // handles belong to the platform: forgetting one closes it here
  }
  const std::string list = AClassList                 ? *AClassList
                           : !entry.ClassList.empty() ? entry.ClassList
                                                      : ClassLists[AType];
  entry.Handle = OpenThemeData(list);
  // A failed open leaves the list empty, so the next request without a list starts again from the
  // class default.
  if (entry.Handle)
    entry.ClassList = list;
  else
    entry.ClassList.clear();
  return entry.Handle;
}

bool IsDefaultVisualStyle() {
  if (!VisualStylesUsable()) return false;
  std::string file = GetCurrentThemeFileName();
  // Only the file name counts, in upper case: C:\Themes\Luna.msstyles becomes LUNA.MSSTYLES and
  // matches.
  const size_t slash = file.find_last_of("\\/");
  if (slash != std::string::npos) file = file.substr(slash + 1);
  file = AnsiUpperCase(file);
  return file == "LUNA.MSSTYLES" || file == "ROYALE.MSSTYLES";
}

TbwThemeChangedNotificator::TbwThemeChangedNotificator() { Receiver().Notificators.push_back(this); }

TbwThemeChangedNotificator::~TbwThemeChangedNotificator() {
  auto& list = Receiver().Notificators;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}
