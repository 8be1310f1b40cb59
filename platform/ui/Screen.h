#pragma once
// The screen: monitors with their bounds and work areas (the part not taken by panels and docks),
// and the active form. Tests replace the monitors with SetMonitorsForTesting so that placement rules
// run against a known desktop.
#include <vector>

#include "platform/ui/GraphicsTypes.h"

class TCustomForm;

struct TMonitor {
  int MonitorNum = 0;
  TRect BoundsRect;
  TRect WorkareaRect;
  bool Primary = false;
};

enum TMonitorDefaultTo { mdNearest, mdNull, mdPrimary };

class TScreen {
public:
  TScreen() = default;
  TScreen(const TScreen&) = delete;
  TScreen& operator=(const TScreen&) = delete;

  // Size of the primary monitor.
  int Width() const;
  int Height() const;
  // The monitors, the primary one first.
  std::vector<TMonitor> Monitors() const;
  int MonitorCount() const { return int(Monitors().size()); }
  // The monitor that contains APoint; otherwise per ADefault the nearest one, none (an empty
  // MonitorNum of -1), or the primary one.
  TMonitor MonitorFromPoint(TPoint APoint, TMonitorDefaultTo ADefault = mdNearest) const;
  // The primary monitor's work area.
  TRect WorkAreaRect() const;
  // The union of all monitors.
  TRect DesktopRect() const;

  // The form whose window is active, or null.
  TCustomForm* ActiveForm() const;

  // Replaces the real monitors (an empty list restores them); the first one is the primary one.
  void SetMonitorsForTesting(std::vector<TMonitor> AMonitors);

private:
  std::vector<TMonitor> FTestMonitors;
};

// The screen object; null before StartPlatform and after StopPlatform.
extern TScreen* Screen;
