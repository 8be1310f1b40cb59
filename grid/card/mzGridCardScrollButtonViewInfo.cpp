/*
 * Scrolls a card's rows one at a time while a button is held, and paints that button. Entering the
 * pressed state scrolls at once and starts a timer, whose ticks repeat the step through
 * ScrollOnce. Leaving the pressed state destroys the timer, so its existence is tied to the press.
 */
#include "grid/card/mzGridCardScrollButtonViewInfo.h"

#include "grid/card/mzGridCardViewInfo.h"
#include "grid/card/mzGridCardViewPainter.h"
#include "platform/ui/Timer.h"

TmzCustomGridCardScrollButtonViewInfo::TmzCustomGridCardScrollButtonViewInfo(TmzGridCardViewInfo* ACard)
    : TmzCustomGridViewCellViewInfo(ACard->CardView()), FCard(ACard) {}

// Defined here because the header only declares TTimer, and destroying the unique_ptr needs the
// complete type.
TmzCustomGridCardScrollButtonViewInfo::~TmzCustomGridCardScrollButtonViewInfo() = default;

void TmzCustomGridCardScrollButtonViewInfo::ScrollOnce() {
  // From top row 4 the down button asks for 5, the up button for 3.
  FCard->SetTopRowIndex(FCard->TopRowIndex() + (IsDown() ? 1 : -1));
}

std::unique_ptr<TmzCustomGridCellPainter> TmzCustomGridCardScrollButtonViewInfo::CreatePainter(
    TmzCanvas& ACanvas) {
  return MakeObject<TmzGridCardScrollButtonPainter>(ACanvas, *this);
}

void TmzCustomGridCardScrollButtonViewInfo::StateChanged(TmzGridCellState APrevState) {
  if (State() != gcsPressed) {
    FTimer.reset();
    return;
  }
  // A repeated pressed state keeps the running timer and adds no extra step.
  if (APrevState == gcsPressed) return;
  ScrollOnce();
  FTimer = MakeObject<TTimer>(nullptr);
  FTimer->SetInterval(RepeatInterval);
  // The lambda holds a bare this, which works because the button owns the timer and the timer goes
  // with it.
  FTimer->OnTimer = [this](TObject*) { TimerTick(); };
}

void TmzCustomGridCardScrollButtonViewInfo::TimerTick() {
  // Visible means non-empty bounds, so a button whose bounds have become empty during the press
  // scrolls no further.
  if (Visible())
    ScrollOnce();
  else
    // Freeing the timer inside its own tick is not safe: it stops here and goes with the press.
    FTimer->SetEnabled(false);
}

TmzGridCardScrollButtonPainter::TmzGridCardScrollButtonPainter(TmzCanvas& ACanvas,
                                                               TmzCustomGridCardScrollButtonViewInfo& AViewInfo)
    : TmzCustomGridCellPainter(ACanvas, AViewInfo) {}

void TmzGridCardScrollButtonPainter::DrawContent() {
  auto& button = static_cast<TmzCustomGridCardScrollButtonViewInfo&>(ViewInfo());
  button.Card()->CardView()->LookAndFeelPainter()->PaintScrollBarPart(Canvas(), false, button.Bounds(),
                                                                      button.IsDown() ? sbpLineDown : sbpLineUp,
                                                                      GridCellButtonState(button.State()));
}

void TmzGridCardScrollButtonPainter::AfterPaint() { Canvas().ExcludeFromClip(ViewInfo().Bounds()); }
