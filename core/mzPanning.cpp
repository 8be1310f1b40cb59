/*
 * Scrolls a control while a modal loop runs, steered by the pointer's offset from a marker window.
 * RunPanning blocks until the loop ends; its timer asks CalcPanningStep for a step, shows the
 * matching cursor and scrolls the control, while the message handler decides when to stop. Both
 * closures share the ended and leftZone flags, and a cleanup object restores the cursor and
 * capture on the way out.
 */
#include "core/mzPanning.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "core/mzControl.h"
#include "core/mzCursors.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ControlServices.h"
#include "platform/ui/ModalLoop.h"
#include "platform/ui/Mouse.h"
#include "platform/ui/Timer.h"

TmzPanningStep CalcPanningStep(TPoint ACursor, TPoint ACenter, int AWindowSize, bool ACanScrollHorz,
                               bool ACanScrollVert) {
  const int half = AWindowSize / 2;
  // An axis that cannot scroll counts as offset 0, so it cannot set the direction below.
  const int dx = ACanScrollHorz ? ACursor.X - ACenter.X : 0;
  const int dy = ACanScrollVert ? ACursor.Y - ACenter.Y : 0;
  const bool outsideH = std::abs(dx) > half, outsideV = std::abs(dy) > half;
  if (!outsideH && !outsideV) return {};
  // Ties go to the vertical. The larger offset is beyond half here, so the division adds to a
  // speed of at least 1. With a window of 30 and offsets of 4 and -27, the step is pdUp at (27 -
  // 15) / 5 + 1 = 3, or MaxPanningSpeed if that is lower.
  const bool vertical = std::abs(dy) >= std::abs(dx);
  const int offset = vertical ? std::abs(dy) : std::abs(dx);
  const int speed = std::min(MaxPanningSpeed, (offset - half) / 5 + 1);
  if (vertical) return {dy < 0 ? pdUp : pdDown, speed};
  return {dx < 0 ? pdLeft : pdRight, speed};
}

TCursor PanningCursor(const TmzPanningStep& AStep, bool ACanScrollHorz, bool ACanScrollVert) {
  switch (AStep.Direction) {
    case pdLeft:
      return crmzLeftScroll;
    case pdRight:
      return crmzRightScroll;
    case pdUp:
      return crmzUpScroll;
    case pdDown:
      return crmzDownScroll;
    default:
      if (ACanScrollHorz && ACanScrollVert) return crmzFullScroll;
      return ACanScrollHorz ? crmzHorScroll : crmzVerScroll;
  }
}

namespace {
// The round marker: the bitmap inside a one-pixel window-text frame.
class TmzPanningWindow : public TCustomControl {
public:
  TmzPanningWindow(const char* ABitmapName) : TCustomControl(nullptr) { LoadPanningBitmap(ABitmapName, FBitmap); }

protected:
  void Paint() override {
    const TRect r = ClientRect();
    Canvas().Brush().SetColor(clBtnFace);
    Canvas().FillRect(r);
    Canvas().Draw((r.Width() - FBitmap.Width()) / 2, (r.Height() - FBitmap.Height()) / 2, FBitmap);
    Canvas().Pen().SetColor(clWindowText);
    // The clear brush keeps the ellipse from being filled over the bitmap.
    Canvas().Brush().SetStyle(bsClear);
    Canvas().Ellipse(r);
  }

private:
  TBitmap FBitmap;
};
}  // namespace

void RunPanning(TmzControl& AControl, TPoint AScreenPos) {
  const bool canH = AControl.IsScrollBarVisible(sbHorizontal), canV = AControl.IsScrollBarVisible(sbVertical);
  if (!canH && !canV) return;
  // The control may be destroyed while the loop runs, so the timer, the loop and the cleanup ask
  // this guard before they touch it or go on.
  const TDestructionGuard guard(&AControl);
  TmzPanningWindow window(canH && canV ? "MZ_FULLSCROLLBITMAP"
                          : canH       ? "MZ_HORSCROLLBITMAP"
                                       : "MZ_VERSCROLLBITMAP");
  const int size = PanningWindowSize + 2;
  ShowFloatingWindow(&window, Bounds(AScreenPos.X - size / 2, AScreenPos.Y - size / 2, size, size), true);
  const TCursor savedCursor = ScreenCursor();
  SetCaptureControl(&AControl);
  bool ended = false, leftZone = false;
  int tick = 0;
  TTimer timer;
  timer.SetInterval(PanningTimerInterval);
  timer.OnTimer = [&](TObject*) {
    if (!guard.Alive()) {
      ended = true;
      return;
    }
    const TmzPanningStep step = CalcPanningStep(GetCursorPos(), AScreenPos, size, canH, canV);
    SetScreenCursor(PanningCursor(step, canH, canV));
    if (step.Direction == pdNone) return;
    leftZone = true;
    // Ticks inside the zone are not counted, so the count resumes where it stopped when the
    // pointer leaves again.
    if (IsPanningTick(++tick, step.Speed)) AControl.ScrollByDirection(step.Direction);
  };
  // The destructor also runs if the loop throws. As the last local declared it goes first, while
  // the timer and guard it refers to still exist.
  struct TCleanup {
    TTimer& Timer;
    TCursor Cursor;
    const TDestructionGuard& Guard;
    TControl* Control;
    ~TCleanup() {
      Timer.SetEnabled(false);
      SetScreenCursor(Cursor);
      if (Guard.Alive() && GetCaptureControl() == Control) ReleaseCapture();
    }
  } cleanup{timer, savedCursor, guard, &AControl};
  SetScreenCursor(PanningCursor({}, canH, canV));
  RunModalLoop([&] { return !ended && guard.Alive(); },
               [&](const TInputMessage& AMessage) {
                 switch (AMessage.Kind) {
                   case imMouseMove:
                     // The timer may miss a quick trip out of the zone and back, so moves set the
                     // flag as well.
                     if (CalcPanningStep(AMessage.ScreenPos, AScreenPos, size, canH, canV).Direction != pdNone)
                       leftZone = true;
                     return true;
                   case imMouseDown:
                   case imMouseDblClick:
                     ended = true;  // any press ends it, the middle one too
                     return true;
                   case imMouseUp:
                     // Releasing the middle button before the pointer has left the zone keeps
                     // panning going, as after a click; once it has left, the release ends it.
                     if (AMessage.Button != mbMiddle || leftZone) ended = true;
                     return true;
                   case imMouseWheel:
                     ended = true;
                     return true;
                   case imKeyDown:
                     if (AMessage.Key == VK_ESCAPE) ended = true;
                     return true;
                   default:
                     return true;
                 }
               });
}
