/*
 * Queries Qt for the live modifier keys, not those of the last event, and maps them to a shift
 * state.
 */
#include "platform/ui/Keyboard.h"

#include <QtGui/QGuiApplication>

TShiftState GetKeyboardShiftState() {
  const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
  TShiftState result;
  if (modifiers & Qt::ShiftModifier) result.Include(ssShift);
  if (modifiers & Qt::ControlModifier) result.Include(ssCtrl);
  if (modifiers & Qt::AltModifier) result.Include(ssAlt);
  return result;
}
