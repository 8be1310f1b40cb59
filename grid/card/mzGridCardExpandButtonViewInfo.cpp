/*
 * Shows a card's expand button, tests the mouse against it and toggles the card on a click. The
 * view info reads the record through its card view info each time and stores no expanded state, so
 * button and card cannot disagree.
 */
#include "grid/card/mzGridCardExpandButtonViewInfo.h"

#include "grid/card/mzGridCardViewInfo.h"
#include "grid/card/mzGridCardViewPainter.h"
#include "grid/table/mzGridTableController.h"

TmzGridCardExpandButtonViewInfo::TmzGridCardExpandButtonViewInfo(TmzGridCardViewInfo* ACard)
    : TmzCustomGridViewCellViewInfo(ACard->CardView()), FCard(ACard) {}

bool TmzGridCardExpandButtonViewInfo::Visible() const {
  // Empty bounds mean the card has no place for the button, which hides it even when the card can
  // expand.
  return FCard->Card() && FCard->Card()->CanExpand() && !Bounds().IsEmpty();
}

bool TmzGridCardExpandButtonViewInfo::HasPoint(const TPoint& APoint) const {
  return FCard->CardView()->LookAndFeelPainter()->IsPointOverGroupExpandButton(Bounds(), APoint);
}

std::unique_ptr<TmzCustomGridCellPainter> TmzGridCardExpandButtonViewInfo::CreatePainter(TmzCanvas& ACanvas) {
  return MakeObject<TmzGridCardExpandButtonPainter>(ACanvas, *this);
}

void TmzGridCardExpandButtonViewInfo::Click() {
  // The record is held in a local and no member is used after the toggle, so the method does not
  // depend on this view info outliving the change.
  TmzGridCard* card = FCard->Card();
  if (!card) return;
  if (card->Expanded())
    card->Collapse();
  else
    card->Expand();
}

TmzGridCardExpandButtonPainter::TmzGridCardExpandButtonPainter(TmzCanvas& ACanvas,
                                                               TmzGridCardExpandButtonViewInfo& AViewInfo)
    : TmzCustomGridCellPainter(ACanvas, AViewInfo) {}

void TmzGridCardExpandButtonPainter::DrawContent() {
  auto& button = static_cast<TmzGridCardExpandButtonViewInfo&>(ViewInfo());
  TmzGridCard* card = button.Card()->Card();
  if (!card) return;
  // IsExpanded also reports true for a card that cannot expand, while Click tests the raw flag.
  // The two agree while CanExpand is true, which Visible requires.
  button.Card()->CardView()->LookAndFeelPainter()->PaintGroupExpandButton(
      Canvas(), button.Bounds(), card->IsExpanded(), GridCellButtonState(button.State()));
}
