#pragma once
// Conversions between the platform's own types and Qt's, for platform .cpp files only: no header
// outside platform/ includes this file, so Qt never leaks into the component.
#include <QtGui/QColor>
#include <QtGui/QFont>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

// The colour's RGB value (system colours through the fixed palette), fully opaque.
QColor ToQColor(TColor AColor);
// The font with the platform's rendering settings (no hinting; antialiasing per TextAntialiasing).
QFont ToQFont(const TFont& AFont);
