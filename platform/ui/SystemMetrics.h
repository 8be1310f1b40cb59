#pragma once
// Desktop metrics the controls size their parts by. They change only through SetScrollBarMetrics
// (the desktop's settings, or a test), and the listeners hear of every change.
#include <functional>

// Height of a horizontal scroll bar and width of a vertical one (16 unless changed).
int GetHScrollBarHeight();
int GetVScrollBarWidth();
void SetScrollBarMetrics(int AHScrollBarHeight, int AVScrollBarWidth);

// Returns an id for RemoveSystemMetricsChangedListener; listeners may remove themselves while told.
int AddSystemMetricsChangedListener(std::function<void()> AListener);
void RemoveSystemMetricsChangedListener(int AId);
