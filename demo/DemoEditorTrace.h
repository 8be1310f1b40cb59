#pragma once
// The demo's trace of the style sheet editor (only while tracing is on): where its list entries,
// buttons, check boxes and preview are on the screen once it is shown, so that a script driving the
// demo can click them. The editor is modal and made by ShowStyleSheetEditor, so a timer started just
// before it opens looks for it among the active forms.
#include "platform/base/Component.h"

class TTimer;

class TStyleSheetEditorTrace : public TComponent {
public:
  explicit TStyleSheetEditorTrace(TComponent* AOwner);

  // The next style sheet editor that becomes active writes one "demo editor ..." line.
  void Expect();

private:
  void TimerTick(TObject* ASender);
  TTimer* FTimer;  // owned by this component
};
