/*
 * Computes the separator bars of a card view and the zones where its cards can be resized.
 * Calculate reads the bounds of cards already laid out, so it has to run after them; painting and
 * hit testing then use the stored results by index. The horizontal variant puts a bar to the right
 * of each filled column, the vertical one a bar below each row of cards.
 */
#include "grid/card/mzGridCardViewSeparatorsViewInfo.h"

#include <algorithm>

#include "grid/card/mzGridCardViewInfo.h"
#include "grid/card/mzGridCardViewViewInfo.h"
#include "grid/card/mzGridCardsViewInfo.h"

TmzGridCardsViewInfo& TmzGridCardViewSeparatorsViewInfo::Cards() const { return FViewInfo->CardsViewInfo(); }

TRect& TmzGridCardViewSeparatorsViewInfo::Add() {
  // A rectangle beyond FCount is reused, and a new one is added only when all are taken. It may
  // hold old coordinates until the caller fills it.
  if (FCount == int(FItems.size())) FItems.emplace_back();
  return FItems[size_t(FCount++)];
}

TmzCustomGridHitTest* TmzGridCardViewSeparatorsViewInfo::HitTest(const TPoint& P) {
  if (!FViewInfo->CardView()->IsCardSizingEnabled() || !FViewInfo->ClientBounds().Contains(P)) return nullptr;
  for (int i = 0; i < SizingZoneCount(); ++i) {
    // Where zones overlap, the one with the lowest index wins.
    if (!GetSizingZone(i).Contains(P)) continue;
    auto* hitTest = HitTestRegistry().Get<TmzGridCardViewSeparatorHitTest>(P);
    hitTest->SetGridView(FViewInfo->GridView());
    hitTest->SetZone(this, i);
    return hitTest;
  }
  return nullptr;
}

TRect TmzGridCardViewSeparatorsHorizontalViewInfo::GetSizingZone(int AIndex) const {
  TRect zone = Items(AIndex);
  // The margin keeps thin bars easy to grab: a bar from 100 to 102 reacts from 97 to 105, and one
  // of width 0 still has a zone 6 wide.
  zone.Left -= 3;
  zone.Right += 3;
  return zone;
}

void TmzGridCardViewSeparatorsHorizontalViewInfo::Calculate() {
  Reset();
  TmzGridCardViewColumns& columns = Cards().Columns();
  const TRect& client = ViewInfo()->ClientBounds();
  const int width = ViewInfo()->CardView()->OptionsView().SeparatorWidth();
  // All bars share one bottom, the client's lower edge less the gap or the lowest last shown card,
  // whichever is further down.
  int bottom = client.Bottom - TmzGridCardsViewInfo::Gap;
  for (int c = 0; c < columns.Count(); ++c)
    if (TmzGridCardViewInfo* last = columns.At(c).LastShownCard())
      bottom = std::max(bottom, last->Bounds().Bottom);
  for (int c = 0; c < columns.Count(); ++c) {
    if (columns.At(c).Count() == 0) continue;
    const int left = columns.At(c).Cards(0)->Bounds().Right + TmzGridCardsViewInfo::Gap;
    Add() = {left, client.Top + TmzGridCardsViewInfo::Gap, left + width, bottom};
  }
}

TRect TmzGridCardViewSeparatorsVerticalViewInfo::GetSizingZone(int AIndex) const {
  return FZones.at(size_t(AIndex));
}

void TmzGridCardViewSeparatorsVerticalViewInfo::Calculate() {
  Reset();
  // Cleared before the early return, so a layout without cards leaves no old zones to hit.
  FZoneCount = 0;
  TmzGridCardViewColumns& columns = Cards().Columns();
  if (columns.Count() == 0 || columns.At(0).Count() == 0) return;
  const TRect& client = ViewInfo()->ClientBounds();
  const int gap = TmzGridCardsViewInfo::Gap;
  const int width = ViewInfo()->CardView()->OptionsView().SeparatorWidth();
  const int right = std::max(client.Right - gap, columns.At(0).Cards(0)->Bounds().Right);
  for (int row = 0; row < columns.At(0).Count(); ++row) {
    int bottom = 0;
    // The loop stops at the first column without this row: with 3, 3 and 2 cards, the last row
    // looks at two columns. Bottoms of 120 and 150 put the bar at 150 plus the gap.
    for (int c = 0; c < columns.Count() && row < columns.At(c).Count(); ++c)
      bottom = std::max(bottom, columns.At(c).Cards(row)->Bounds().Bottom);
    const int top = bottom + gap;
    Add() = {client.Left + gap, top, right, top + width};
  }
  // Zones go by column here, not by bar: they lie along the cards' right edges, while the bars run
  // between rows.
  FZones.resize(size_t(columns.Count()));
  for (int c = 0; c < columns.Count(); ++c) {
    const TRect& card = columns.At(c).Cards(0)->Bounds();
    FZones[size_t(c)] = {card.Right, card.Top, card.Right + gap, client.Bottom - gap};
  }
  FZoneCount = columns.Count();
}
