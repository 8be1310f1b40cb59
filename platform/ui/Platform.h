#pragma once
// Start-up of the windowing platform. The demo's main() and every windowed test executable call
// StartPlatform first: it pins the fonts to the project's fontconfig file (so text measures the same
// on every machine), creates the toolkit's application object with the classic look (Fusion style,
// the fixed system palette), and then the global Application and Screen objects. StopPlatform frees
// them again, forms first.
#include <string>

// Starts the platform once; later calls do nothing. argc/argv must outlive the platform.
void StartPlatform(int& argc, char** argv);
bool PlatformStarted();
// Frees Application (with its forms), Screen and the toolkit; safe to call when not started.
void StopPlatform();

// Debug trace: with the environment variable MZ_TRACE set, the platform writes one line per notable
// event (a form shown or hidden, an error displayed, the loop terminated) to standard error, so
// scripts that drive the real program can wait for exact events.
bool TraceEnabled();
void Trace(const std::string& ALine);
