/*
 * Waits for the style sheet editor to become the active form, then traces one line of screen
 * coordinates for its list entries and controls. Expect starts a repeating timer only while
 * tracing is on. A tick that finds another form, or an editor not yet visible, leaves the timer
 * running; the first that finds it stops the timer and writes the line.
 */
#include "demo/DemoEditorTrace.h"

#include <string>
#include <utility>

#include "platform/ui/Form.h"
#include "platform/ui/Platform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Timer.h"
#include "styles/mzStyleSheetEditor.h"

namespace {
// Only the top left corner is converted; width and height are added to it. An 80 by 25 rectangle
// at screen position 300, 200 gives "300 200 380 225".
std::string ScreenRectText(const TControl* AControl, const TRect& ARect) {
  const TPoint topLeft = AControl->ClientToScreen({ARect.Left, ARect.Top});
  return std::to_string(topLeft.X) + " " + std::to_string(topLeft.Y) + " " +
         std::to_string(topLeft.X + ARect.Width()) + " " + std::to_string(topLeft.Y + ARect.Height());
}

// "demo editor" followed by each entry's text and rectangle, then the controls' rectangles, by
// component name.
std::string EditorLayoutText(const TfrmmzStyleSheetEditor& AEditor) {
  std::string line = "demo editor";
  for (int i = 0; i < AEditor.lbStyles->Count(); ++i) {
    const TRect r = AEditor.lbStyles->ItemRect(i);
    // Entries with an empty rectangle are left out, so the line can name fewer entries than the
    // list holds.
    if (!r.IsEmpty()) line += " " + AEditor.lbStyles->Items(i) + " " + ScreenRectText(AEditor.lbStyles, r);
  }
  const TControl* controls[] = {AEditor.btnBitmap, AEditor.cbBitmap,  AEditor.btnColor1,
                                AEditor.cbColor,   AEditor.btnFont1,  AEditor.cbFont,
                                AEditor.btnOK,     AEditor.bntCancel, AEditor.pnlPreviewClient};
  for (const TControl* control : controls)
    line += " " + control->Name() + " " + ScreenRectText(control, control->ClientRect());
  return line;
}
}  // namespace

TStyleSheetEditorTrace::TStyleSheetEditorTrace(TComponent* AOwner)
    : TComponent(AOwner), FTimer(TComponent::Create<TTimer>(this)) {
  // Stays off until Expect, so a trace object alone never ticks.
  FTimer->SetEnabled(false);
  FTimer->SetInterval(50);
  FTimer->OnTimer = [this](TObject* ASender) { TimerTick(ASender); };
}

void TStyleSheetEditorTrace::Expect() {
  if (TraceEnabled()) FTimer->SetEnabled(true);
}

void TStyleSheetEditorTrace::TimerTick(TObject*) {
  const auto* editor = dynamic_cast<const TfrmmzStyleSheetEditor*>(Screen ? Screen->ActiveForm() : nullptr);
  if (!editor || !editor->Visible()) return;
  FTimer->SetEnabled(false);
  Trace(EditorLayoutText(*editor));
}
