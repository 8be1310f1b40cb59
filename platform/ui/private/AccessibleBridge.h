#pragma once
#include <functional>

class QAccessibleEvent;

// Connects the controls that answer for their own accessible nodes to Qt's accessibility: called
// once when the platform starts.
void InstallAccessibility();
// Tests and benchmarks run without a reader (and offscreen Qt has no bridge): this makes the
// platform behave as if one listened.
void SetAccessibilityForcedForTesting(bool AValue);
// Tests see the events the platform raises here instead of Qt's bridge (null: back to Qt).
void SetAccessibleEventSinkForTesting(std::function<void(QAccessibleEvent*)> ASink);
