/*
 * Expands and collapses the cards of a card view and creates a card for each row record. Only a
 * real change of state tells the view that sizes changed.
 */
#include "grid/card/mzGridCard.h"

#include "grid/card/mzGridCardView.h"
#include "grid/table/mzGridTableController.h"

TmzGridCardView* TmzGridCard::CardView() const { return static_cast<TmzGridCardView*>(GridView()); }

bool TmzGridCard::CanExpand() const { return CardView()->OptionsCustomize().CardExpanding(); }

void TmzGridCard::Collapse(bool) {
  if (!FExpanded) return;
  // Runs while the card still counts as expanded, and leaves the focused item alone when another
  // card has the focus.
  if (IsFocused()) CardView()->Controller().SetFocusedItem(nullptr);
  FExpanded = false;
  CardView()->SizeChanged(false);
}

void TmzGridCard::Expand(bool) {
  if (FExpanded) return;
  FExpanded = true;
  CardView()->SizeChanged(false);
}

std::unique_ptr<TmzCustomGridRecord> TmzGridCardViewViewData::CreateRecord(int AIndex,
                                                                           const TmzRowInfo& ARowInfo) {
  return MakeObject<TmzGridCard>(this, AIndex, ARowInfo);
}
