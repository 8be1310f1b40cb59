/*
 * Sounds the Qt beep and counts each call for BeepCount.
 */
#include "platform/ui/Beep.h"

#include <QtWidgets/QApplication>

namespace {
int Beeps = 0;
}  // namespace

void Beep() {
  ++Beeps;
  QApplication::beep();
}

int BeepCount() { return Beeps; }
