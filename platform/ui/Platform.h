#pragma once
// Start-up of the windowing platform. The demo's main() and every windowed test executable call
// StartPlatform first: it pins the fonts to the project's fontconfig file (so text measures the same
// on every machine) and creates the toolkit's application object.

// Starts the platform once; later calls do nothing. argc/argv must outlive the platform.
void StartPlatform(int& argc, char** argv);
bool PlatformStarted();
