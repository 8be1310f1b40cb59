/*
 * Keeps the cards of a layout pass by place and answers lookups with linear scans. Shown counts
 * are searched from the back, so hidden entries lying before the last shown one are counted too.
 */
#include "grid/card/mzGridCardViewColumns.h"

#include "grid/card/mzGridCardViewInfo.h"

void TmzGridCardViewColumn::Put(int APosition, TmzGridCardViewInfo* ACard) {
  if (APosition >= Count())
    FCards.push_back(ACard);
  else
    FCards[size_t(APosition)] = ACard;
  // A position past the end is cut to the real one: Put(5) on a column of 2 cards appends at 2,
  // and the card is told 2.
  ACard->SetColumnPos(FIndex, APosition < Count() ? APosition : Count() - 1);
}

int TmzGridCardViewColumn::ShownCount() const {
  for (int i = Count() - 1; i >= 0; --i)
    if (FCards[size_t(i)]->IsShown()) return i + 1;
  return 0;
}

TmzGridCardViewInfo* TmzGridCardViewColumn::LastShownCard() const {
  const int count = ShownCount();
  return count > 0 ? FCards[size_t(count - 1)] : nullptr;
}

TmzGridCardViewInfo* TmzGridCardViewColumn::FindCardByY(int AY) const {
  for (TmzGridCardViewInfo* card : FCards)
    if (card->Bounds().Bottom > AY) return card;
  return FCards.empty() ? nullptr : FCards.back();
}

TmzGridCardViewColumn& TmzGridCardViewColumns::Items(int AIndex) {
  while (Count() <= AIndex) FItems.push_back(std::make_unique<TmzGridCardViewColumn>(Count()));
  return *FItems[size_t(AIndex)];
}

int TmzGridCardViewColumns::ShownCount() const {
  for (int i = Count() - 1; i >= 0; --i)
    if (FItems[size_t(i)]->Count() > 0 && FItems[size_t(i)]->Cards(0)->IsShown()) return i + 1;
  return 0;
}
