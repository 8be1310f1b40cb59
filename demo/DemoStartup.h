#pragma once
// The demo's start-up after the platform has started, in this order: the card view's preview for the
// style sheet editor, the application title, the main window (it becomes the application's main
// form; its references into the data module wait), then the data module (its completion binds those
// references). main() then runs the message loop.
#include "demo/StylesCardViewDemoData.h"
#include "demo/StylesCardViewDemoMain.h"

inline constexpr const char* DemoTitle = "Kelvora StylesCardView Demo";

void StartDemo();

// The steps of StartDemo, for tests that look between them.
TStylesCardViewDemoMainForm* CreateDemoMainWindow();
TStylesCardViewDemoMainDM* CreateDemoDataModule();
