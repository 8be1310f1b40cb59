/*
 * Lays out a card view by driving two owned parts, the cards area and the separators, both made
 * for the current layout direction. Calculate rebuilds them when the direction has changed, then
 * runs the base pass, the cards and the separators in that order. Hit testing and the editing area
 * read the result of that pass.
 */
#include "grid/card/mzGridCardViewViewInfo.h"

#include <algorithm>

#include "grid/card/mzGridCardViewInfo.h"
#include "grid/table/mzGridTableController.h"
#include "platform/ui/Screen.h"

TmzGridCardViewViewInfo::TmzGridCardViewViewInfo(TmzGridCardView* AGridView)
    : TmzCustomGridTableViewInfo(AGridView) {}

TmzGridCardViewViewInfo::~TmzGridCardViewViewInfo() {
  // The separators point into the cards area.
  FSeparators.reset();
  FCards.reset();
}

void TmzGridCardViewViewInfo::AfterConstruction() {
  // The parts are created here because a virtual call in the constructor would not reach a
  // descendant's CreateCardsViewInfo or CreateSeparators.
  TmzCustomGridTableViewInfo::AfterConstruction();
  CreateParts();
}

void TmzGridCardViewViewInfo::CreateParts() {
  FSeparators.reset();
  FCards.reset();
  FDirection = CardView()->LayoutDirection();
  FCards = CreateCardsViewInfo();
  FSeparators = CreateSeparators();
}

std::unique_ptr<TmzGridCardsViewInfo> TmzGridCardViewViewInfo::CreateCardsViewInfo() {
  if (CardView()->LayoutDirection() == ldVertical) return MakeObject<TmzGridCardsVerticalViewInfo>(CardView());
  return MakeObject<TmzGridCardsHorizontalViewInfo>(CardView());
}

std::unique_ptr<TmzGridCardViewSeparatorsViewInfo> TmzGridCardViewViewInfo::CreateSeparators() {
  if (CardView()->LayoutDirection() == ldVertical)
    return MakeObject<TmzGridCardViewSeparatorsVerticalViewInfo>(this);
  return MakeObject<TmzGridCardViewSeparatorsHorizontalViewInfo>(this);
}

void TmzGridCardViewViewInfo::Calculate() {
  if (FDirection != CardView()->LayoutDirection()) CreateParts();
  TmzCustomGridTableViewInfo::Calculate();
  TRect area = ClientBounds();
  InflateRect(area, -TmzGridCardsViewInfo::Gap, -TmzGridCardsViewInfo::Gap);
  FCards->Calculate(area);
  FSeparators->Calculate();
  // Stored last, so code running during the pass still reads the previous height from
  // RememberedStandardCardHeight.
  FStandardCardHeight = FCards->StandardCardHeight();
}

TmzCustomGridHitTest* TmzGridCardViewViewInfo::GetViewHitTest(const TPoint& P) {
  if (TmzCustomGridHitTest* hitTest = TmzCustomGridTableViewInfo::GetViewHitTest(P)) return hitTest;
  // Separators are asked before cards, so where a sizing zone and a card overlap the zone wins.
  if (TmzCustomGridHitTest* hitTest = FSeparators->HitTest(P)) return hitTest;
  return FCards->GetHitTest(P);
}

TRect TmzGridCardViewViewInfo::EditingAreaBounds() const {
  TRect area = ClientBounds();
  if (TmzGridCardViewInfo* card = FCards->CardViewInfoOf(CardView()->Controller().FocusedRecord())) {
    area = IntersectRect(area, card->RowsAreaBounds());
  }
  return area;
}

int TmzGridCardViewViewInfo::ScreenRecordCount() const {
  const int width = CardView()->OptionsView().CardWidth();
  const int height = FCards->StandardCardHeight();
  TScreen* screen = Screen;
  if (width <= 0 || height <= 0 || !screen) return 0;
  const auto roundUp = [](int A, int B) { return (A + B - 1) / B; };
  const int gap = TmzGridCardsViewInfo::Gap;
  // Rounds up so that partly shown cards count, then adds 2. On a 1920 by 1080 screen with card
  // plus gap of 200 by 150 this gives 10 * 8 + 2 = 82.
  return roundUp(screen->Width(), width + gap) * roundUp(screen->Height(), height + gap) + 2;
}
