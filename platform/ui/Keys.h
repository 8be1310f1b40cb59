#pragma once
// Keyboard values as the component sees them: virtual-key codes, the shift state that travels with
// mouse and key events, and menu shortcuts (a key code plus modifier bits in one 16-bit value).
#include <cstdint>
#include <string>

#include "platform/base/Set.h"

enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem>;

// Virtual-key codes. Letters and digits are their upper-case ASCII codes ('A' = 65, '0' = 48).
inline constexpr std::uint16_t VK_BACK = 8;
inline constexpr std::uint16_t VK_TAB = 9;
inline constexpr std::uint16_t VK_RETURN = 13;
inline constexpr std::uint16_t VK_SHIFT = 16;
inline constexpr std::uint16_t VK_CONTROL = 17;
inline constexpr std::uint16_t VK_MENU = 18;
inline constexpr std::uint16_t VK_ESCAPE = 27;
inline constexpr std::uint16_t VK_SPACE = 32;
inline constexpr std::uint16_t VK_PRIOR = 33;
inline constexpr std::uint16_t VK_NEXT = 34;
inline constexpr std::uint16_t VK_END = 35;
inline constexpr std::uint16_t VK_HOME = 36;
inline constexpr std::uint16_t VK_LEFT = 37;
inline constexpr std::uint16_t VK_UP = 38;
inline constexpr std::uint16_t VK_RIGHT = 39;
inline constexpr std::uint16_t VK_DOWN = 40;
inline constexpr std::uint16_t VK_INSERT = 45;
inline constexpr std::uint16_t VK_DELETE = 46;
inline constexpr std::uint16_t VK_APPS = 93;  // the context-menu key
inline constexpr std::uint16_t VK_ADD = 107;
inline constexpr std::uint16_t VK_SUBTRACT = 109;
inline constexpr std::uint16_t VK_F1 = 112;
inline constexpr std::uint16_t VK_F2 = 113;
inline constexpr std::uint16_t VK_F4 = 115;
inline constexpr std::uint16_t VK_F10 = 121;
inline constexpr std::uint16_t VK_F12 = 123;

// A menu shortcut: the virtual-key code in the low byte, modifier bits above (Alt+X is 32856).
using TShortCut = std::uint16_t;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
inline constexpr TShortCut scNone = 0;

constexpr TShortCut ShortCut(std::uint16_t AKey, TShiftState AShift) {
  TShortCut result = AKey & 0xFF;
  if (AShift.Contains(ssShift)) result |= scShift;
  if (AShift.Contains(ssCtrl)) result |= scCtrl;
  if (AShift.Contains(ssAlt)) result |= scAlt;
  return result;
}
constexpr std::uint16_t ShortCutKey(TShortCut AShortCut) { return AShortCut & 0xFF; }
constexpr TShiftState ShortCutShift(TShortCut AShortCut) {
  TShiftState result;
  if (AShortCut & scShift) result.Include(ssShift);
  if (AShortCut & scCtrl) result.Include(ssCtrl);
  if (AShortCut & scAlt) result.Include(ssAlt);
  return result;
}
