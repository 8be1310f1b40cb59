/*
 * Answers questions about the desktop from one monitor list. Monitors returns the test list when
 * there is one and otherwise builds the list from Qt's screens on each call, so nothing is cached.
 * Width, Height and WorkAreaRect rely on the first entry being the primary monitor. ActiveForm
 * asks Qt directly and ignores the test list.
 */
#include "platform/ui/Screen.h"

#include <climits>

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

#include "platform/ui/Form.h"
#include "platform/ui/private/ControlHandle.h"

TScreen* Screen = nullptr;

namespace {
// Goes through width and height because QRect::right() is the last pixel inside, while TRect's
// Right lies one past it.
TRect FromQRect(const QRect& ARect) { return Bounds(ARect.x(), ARect.y(), ARect.width(), ARect.height()); }

// Squared distance from APoint to the nearest pixel of ARect (0 inside).
long long DistanceSquared(TPoint APoint, const TRect& ARect) {
  // The last column inside is Right - 1: for columns 0 to 99 (Right = 100), X = 100 gives 1 and X
  // = -3 gives 3.
  const long long dx = APoint.X < ARect.Left     ? ARect.Left - APoint.X
                       : APoint.X >= ARect.Right ? APoint.X - (ARect.Right - 1)
                                                 : 0;
  const long long dy = APoint.Y < ARect.Top       ? ARect.Top - APoint.Y
                       : APoint.Y >= ARect.Bottom ? APoint.Y - (ARect.Bottom - 1)
                                                  : 0;
  return dx * dx + dy * dy;
}
}  // namespace

std::vector<TMonitor> TScreen::Monitors() const {
  if (!FTestMonitors.empty()) return FTestMonitors;
  std::vector<TMonitor> result;
  QScreen* primary = QGuiApplication::primaryScreen();
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (primary)
    result.push_back({0, FromQRect(primary->geometry()), FromQRect(primary->availableGeometry()), true});
  for (QScreen* s : screens) {
    if (s == primary) continue;
    // The number is the position in the result, so skipping the primary screen leaves no gap.
    result.push_back({int(result.size()), FromQRect(s->geometry()), FromQRect(s->availableGeometry()), false});
  }
  return result;
}

int TScreen::Width() const {
  const auto monitors = Monitors();
  return monitors.empty() ? 0 : monitors.front().BoundsRect.Width();
}

int TScreen::Height() const {
  const auto monitors = Monitors();
  return monitors.empty() ? 0 : monitors.front().BoundsRect.Height();
}

TMonitor TScreen::MonitorFromPoint(TPoint APoint, TMonitorDefaultTo ADefault) const {
  const auto monitors = Monitors();
  for (const TMonitor& m : monitors)
    if (m.BoundsRect.Contains(APoint)) return m;
  // An empty list gives -1 whatever ADefault says, so front() below has an element to return.
  if (monitors.empty() || ADefault == mdNull) return TMonitor{-1, {}, {}, false};
  if (ADefault == mdPrimary) return monitors.front();
  const TMonitor* nearest = &monitors.front();
  long long best = LLONG_MAX;
  for (const TMonitor& m : monitors) {
    const long long d = DistanceSquared(APoint, m.BoundsRect);
    // Strictly less: at equal distance the earlier monitor wins.
    if (d < best) {
      best = d;
      nearest = &m;
    }
  }
  return *nearest;
}

TRect TScreen::WorkAreaRect() const {
  const auto monitors = Monitors();
  return monitors.empty() ? TRect{} : monitors.front().WorkareaRect;
}

TRect TScreen::DesktopRect() const {
  TRect result;
  for (const TMonitor& m : Monitors()) result = UnionRect(result, m.BoundsRect);
  return result;
}

TCustomForm* TScreen::ActiveForm() const {
  return dynamic_cast<TCustomForm*>(ControlFromWidget(QApplication::activeWindow()));
}

void TScreen::SetMonitorsForTesting(std::vector<TMonitor> AMonitors) {
  // Overwrites the caller's numbers and Primary flags, so a test list keeps the same order rules
  // as a real one.
  for (std::size_t i = 0; i < AMonitors.size(); ++i) {
    AMonitors[i].MonitorNum = int(i);
    AMonitors[i].Primary = i == 0;
  }
  FTestMonitors = std::move(AMonitors);
}
