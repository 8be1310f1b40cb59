/*
 * Stores the card view options whose setters need more than a plain write, and copies whole option
 * groups. Each Assign passes its own options through the setters, so limits and focus handling
 * apply to copied values too, and then runs the base class. A source of another type skips only
 * the card-specific part.
 */
#include "grid/card/mzGridCardViewOptions.h"

#include "grid/table/mzGridCustomTableView.h"
#include "grid/table/mzGridTableController.h"

void TmzGridCardViewOptionsView::SetCardWidth(int AValue) {
  // The limit is applied before storing: 25 becomes 40, while 200 stays 200.
  SetOption(FCardWidth, AValue < 40 ? 40 : AValue, chSize);
}

void TmzGridCardViewOptionsView::SetEmptyRows(bool AValue) {
  if (FEmptyRows == AValue) return;
  // With empty rows off, a card no longer shows rows whose value is null, so the focus is released
  // before the option changes.
  if (!AValue) static_cast<TmzCustomGridTableView*>(GridView())->Controller().SetFocusedItem(nullptr);
  SetOption(FEmptyRows, AValue, chSize);
}

void TmzGridCardViewOptionsView::Assign(const TPersistent& ASource) {
  if (auto* source = dynamic_cast<const TmzGridCardViewOptionsView*>(&ASource)) {
    SetCaptionSeparator(source->CaptionSeparator());
    SetCaptionWidth(source->CaptionWidth());
    SetCardBorderWidth(source->CardBorderWidth());
    SetCardExpandButtonAlignment(source->CardExpandButtonAlignment());
    SetCardWidth(source->CardWidth());
    SetEmptyRows(source->EmptyRows());
    SetSeparatorColor(source->SeparatorColor());
    SetSeparatorWidth(source->SeparatorWidth());
  }
  TmzCustomGridTableOptionsView::Assign(ASource);
}

TmzGridCardViewOptionsBehavior::TmzGridCardViewOptionsBehavior(TmzCustomGridView* AGridView)
    : TmzCustomGridTableOptionsBehavior(AGridView) {
  SetFocusCellOnCycle(true);
}

void TmzGridCardViewOptionsBehavior::Assign(const TPersistent& ASource) {
  if (auto* source = dynamic_cast<const TmzGridCardViewOptionsBehavior*>(&ASource))
    SetRowCaptionHints(source->RowCaptionHints());
  TmzCustomGridTableOptionsBehavior::Assign(ASource);
}

TmzGridCardViewOptionsCustomize::TmzGridCardViewOptionsCustomize(TmzCustomGridView* AGridView)
    : TmzCustomGridTableOptionsCustomize(AGridView) {
  // Row moving starts switched off; the field is written directly, not through the setter.
  FItemMoving = false;
}

void TmzGridCardViewOptionsCustomize::SetCardExpanding(bool AValue) {
  if (FCardExpanding == AValue) return;
  // Data rows show only in expanded cards, so the focused one is released before expanding becomes
  // available. Switching it off leaves the focus alone.
  if (AValue) static_cast<TmzCustomGridTableView*>(GridView())->Controller().SetFocusedItem(nullptr);
  SetOption(FCardExpanding, AValue, chSize);
}

void TmzGridCardViewOptionsCustomize::Assign(const TPersistent& ASource) {
  if (auto* source = dynamic_cast<const TmzGridCardViewOptionsCustomize*>(&ASource)) {
    SetCardExpanding(source->CardExpanding());
    SetCardSizing(source->CardSizing());
  }
  TmzCustomGridTableOptionsCustomize::Assign(ASource);
}
