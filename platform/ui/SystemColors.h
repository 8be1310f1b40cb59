#pragma once
// Notification of system colour changes. The platform calls NotifySystemColorsChanged when the
// desktop's colours change; listeners run in the order they were added. Brush caches and colour
// tables that derive from system colours listen here.
#include <functional>

// Returns an id for RemoveSystemColorsListener.
int AddSystemColorsListener(std::function<void()> AListener);
// Unknown ids are ignored; a listener may remove itself or another one while being notified.
void RemoveSystemColorsListener(int AId);
void NotifySystemColorsChanged();
