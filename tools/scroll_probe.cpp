// A scrollable test area in a real window, for driving the base control's scrolling with the window
// system's own input (tests/e2e/control_scrolling.sh):
//   scroll_probe
// shows the window "Scroll Probe" (400 x 300) holding one control with 2000 x 1500 pixels of
// content, scrolled by pixels with a line step of 10. It prints to standard output, one line each:
//   ready client L T R B hbar L T R B vbar L T R B   (window coordinates, right/bottom exclusive)
//   scroll h|v CODE POSITION                         (every scroll of the content)
// and ends when the window closes.
#include <cstdio>
#include <string>

#include "core/mzControl.h"
#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Form.h"
#include "platform/ui/Platform.h"

namespace {
constexpr int ContentWidth = 2000;
constexpr int ContentHeight = 1500;
constexpr int Cell = 50;
constexpr int LineStep = 10;

std::string RectText(const TRect& ARect) {
  return std::to_string(ARect.Left) + " " + std::to_string(ARect.Top) + " " + std::to_string(ARect.Right) + " " +
         std::to_string(ARect.Bottom);
}

// A checkerboard of 50-pixel cells; a dark cell marks the content's origin so a screenshot shows
// how far it was scrolled.
class TScrollArea : public TmzControl {
public:
  using TmzControl::TmzControl;
  int LeftPos = 0, TopPos = 0;

protected:
  void InitScrollBarsParameters() override {
    const TRect client = GetClientBounds();
    SetScrollBarData(sbHorizontal, 0, ContentWidth - 1, LineStep, client.Width(), LeftPos, true, true);
    SetScrollBarData(sbVertical, 0, ContentHeight - 1, LineStep, client.Height(), TopPos, true, true);
  }
  bool IsPixelScrollBar(TScrollBarKind) override { return true; }

  void ScrollContent(TScrollBarKind AKind, TScrollCode ACode, int& APosition) override {
    int& pos = AKind == sbHorizontal ? LeftPos : TopPos;
    pos = APosition;
    std::printf("scroll %s %d %d\n", AKind == sbHorizontal ? "h" : "v", int(ACode), APosition);
    std::fflush(stdout);
    Invalidate();
  }

  void Paint() override {
    TmzControl::Paint();
    const TRect client = GetClientBounds();
    TCanvas& canvas = Canvas();
    const int firstCol = LeftPos / Cell, firstRow = TopPos / Cell;
    for (int row = firstRow; row * Cell - TopPos < client.Bottom; ++row)
      for (int col = firstCol; col * Cell - LeftPos < client.Right; ++col) {
        const TRect cell =
            Bounds(client.Left + col * Cell - LeftPos, client.Top + row * Cell - TopPos, Cell, Cell);
        const TColor color = row == 0 && col == 0 ? TColor(0x00400000)
                             : (row + col) % 2    ? clWhite
                                                  : TColor(0x00E0C0A0);
        canvas.FillSolidRect(cell, color);
      }
  }
};
}  // namespace

int main(int argc, char** argv) {
  StartPlatform(argc, argv);
  auto* form = Application->CreateForm<TForm>();
  form->SetCaption("Scroll Probe");
  form->SetBounds(0, 0, 400, 300);
  auto* area = TComponent::Create<TScrollArea>(form);
  area->SetParent(form);
  area->SetAlign(alClient);
  form->Show();
  Application->ProcessMessages();
  std::printf("ready client %s hbar %s vbar %s\n", RectText(area->GetClientBounds()).c_str(),
              RectText(area->HScrollBar()->BoundsRect()).c_str(),
              RectText(area->VScrollBar()->BoundsRect()).c_str());
  std::fflush(stdout);
  Application->Run();
  StopPlatform();
  return 0;
}
