#pragma once
// The system's short warning sound (a refused key, a failed validation).

void Beep();
// How many beeps were given since the process started (for tests: the sound itself cannot be heard).
int BeepCount();
