#pragma once
// The pack's own cursors and the panning bitmaps, drawn in code and registered once per process.
#include <string>

#include "platform/ui/Cursor.h"

class TBitmap;

inline constexpr TCursor crmzDragCopy = 2100;
inline constexpr TCursor crmzFullScroll = 2101;
inline constexpr TCursor crmzHorScroll = 2102;
inline constexpr TCursor crmzVerScroll = 2103;
inline constexpr TCursor crmzUpScroll = 2104;
inline constexpr TCursor crmzRightScroll = 2105;
inline constexpr TCursor crmzDownScroll = 2106;
inline constexpr TCursor crmzLeftScroll = 2107;
inline constexpr TCursor crmzRemove = 2108;
inline constexpr TCursor crmzVertSize = 2109;
inline constexpr TCursor crmzHorzSize = 2110;
inline constexpr TCursor crmzMultiDrag = 2111;
inline constexpr TCursor crmzNoDrop = 2112;
inline constexpr TCursor crmzDrag = 2113;
inline constexpr TCursor crmzHandPoint = -2099;

// Registers the cursors above (the hand as the platform's hand); later calls do nothing.
void RegisterControlCursors();
// The cursor registered under a resource name ("MZ_DRAGCURSOR"), or crDefault.
TCursor CursorByResourceName(const std::string& AName);
// "MZ_FULLSCROLLBITMAP", "MZ_HORSCROLLBITMAP" or "MZ_VERSCROLLBITMAP" drawn into ABitmap; false for
// other names.
bool LoadPanningBitmap(const std::string& AName, TBitmap& ABitmap);
