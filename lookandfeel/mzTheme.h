#pragma once
// Theme access for the look-and-feel layer: whether visual styles are usable (for all controls or
// for one themed class), a cache of one theme handle per themed class, and the process-wide
// theme-changed notification. A theme change closes every cached handle before any notificator runs.
#include <string>

#include "platform/base/Object.h"
#include "platform/base/Set.h"
#include "platform/ui/VisualStyles.h"

enum ThemedObjectType {
  thButton,
  thClock,
  thComboBox,
  thEdit,
  thExplorerBar,
  thHeader,
  thListView,
  thMenu,
  thPage,
  thProgress,
  thRebar,
  thScrollBar,
  thSpin,
  thStartPanel,
  thStatus,
  thTab,
  thTaskBand,
  thTaskBar,
  thToolBar,
  thToolTip,
  thTrackBar,
  thTrayNotify,
  thTreeView,
  thWindow
};
inline constexpr int ThemedObjectTypeCount = thWindow + 1;
using ThemedObjectTypes = TSet<ThemedObjectType>;

// The class list a type opens by default ("Button", "Clock", ...).
std::string ThemedObjectClassList(ThemedObjectType AType);

// False unless a visual style is active; then every type in ATypes must open (an empty set asks only
// whether visual styles are in use).
bool VisualStylesUsable(ThemedObjectTypes ATypes = {});
bool VisualStylesUsable(ThemedObjectType AType);

// The cached handle of AType, opened with AClassList (nullptr: the cached list, else the type's
// default). A different list reopens the handle. nullptr when visual styles are not usable or the
// class cannot be opened.
TThemeHandle GetThemeHandle(ThemedObjectType AType, const std::string* AClassList = nullptr);
// Whether the theme in use is the desktop's default visual style.
bool IsDefaultVisualStyle();

// Tells its owner when the theme changed. Every live notificator is told, in creation order; an
// exception from a callback goes to the application's error handler and the others are still told.
class TbwThemeChangedNotificator : public TObject {
public:
  TbwThemeChangedNotificator();
  ~TbwThemeChangedNotificator() override;

  TNotifyEvent OnThemeChanged;
};
