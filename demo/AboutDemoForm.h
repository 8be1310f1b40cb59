#pragma once
// The about box: a stay-on-top tool window beside the main window with the demo's description, read
// from "About.txt" in the executable's folder the first time it is opened. There is one box per run;
// later openings show the same box again without reading the file.
#include <string>

#include "platform/ui/Form.h"
#include "platform/ui/TextView.h"

class TformAboutDemo : public TForm {
public:
  // Places the box beside the main window, then shows ADescription.
  TformAboutDemo(TComponent* AOwner, const std::string& ADescription);
  ~TformAboutDemo() override;

  TTextView* redDescription;

  // Left edge on the main window's right edge, same top and height; a box that would reach past
  // the right edge of its monitor's work area moves back inside, and the main window moves left by
  // the same distance (or to the left edge, when it cannot move that far). No main window: no move.
  void PlaceBesideMainWindow();
};

// The about box once opened; null until then (and after it is freed).
extern TformAboutDemo* formAboutDemo;

// Shows the about box, creating it on the first call. Raises the file-open error when "About.txt"
// cannot be read; nothing is created or remembered then, so the next call tries again.
void OpenAboutBox();
// Where OpenAboutBox reads the description: "About.txt" beside the running executable.
std::string AboutFileName();
