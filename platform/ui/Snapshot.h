#pragma once
// Pictures of what controls draw, without a display: for the snapshot tool and for looking at a
// window from a test.
#include <string>

class TControl;

// Renders AControl (a form with its menu bar and everything on it) into a PNG file. Raises
// EFOpenError naming the file when it cannot be written.
void SaveControlImage(const TControl& AControl, const std::string& AFileName);
