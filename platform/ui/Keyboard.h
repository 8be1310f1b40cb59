#pragma once
// The keyboard's modifier state at this moment (not the state that travelled with an event).
#include "platform/ui/Keys.h"

// Shift, Ctrl and Alt as they are held now.
TShiftState GetKeyboardShiftState();
