#pragma once
// Enumerations shared by the look-and-feel settings and the painters.
#include "platform/base/Set.h"

enum TmzLookAndFeelKind { lfFlat, lfStandard, lfUltraFlat, lfOffice11 };

// The values a settings object may assign locally (bit 0 kind, bit 1 native style).
enum TmzLookAndFeelValue { lfvKind, lfvNativeStyle };
using TmzLookAndFeelValues = TSet<TmzLookAndFeelValue>;
