/*
 * Answers the screen reader's questions by decoding each id into a record index and a visible row
 * index, then searching the cards now laid out for them. No node is stored: each call starts again
 * from the view info, so an answer fits the layout of that moment. Id 0 is the list itself, an id
 * with empty row bits is a card, and other ids are data rows. The focus query and the default
 * action map between these ids and the table controller's focused record and item.
 */
#include "grid/card/mzGridCardViewAccessibility.h"

#include "editors/mzCheckBox.h"
#include "grid/card/mzGridCard.h"
#include "grid/card/mzGridCardRowViewInfo.h"
#include "grid/card/mzGridCardView.h"
#include "grid/card/mzGridCardViewInfo.h"
#include "grid/card/mzGridCardViewRow.h"
#include "grid/card/mzGridCardViewViewInfo.h"
#include "grid/card/mzGridCardsViewInfo.h"
#include "grid/framework/mzGridLevel.h"
#include "grid/table/mzGridTableController.h"
#include "platform/ui/Menu.h"

namespace {

// The low 12 bits, 4095. A visible row index plus 1 has to fit in them, so 4094 is the highest
// index an id can carry.
constexpr TAccessibleId RowMask = (TAccessibleId(1) << TmzGridCardViewAccessibility::RowBits) - 1;

// Record 4, row 2 has the id (5 << 12) + 3 = 20483: shifting gives 5 - 1 = 4, masking gives 3 - 1
// = 2.
int RecordIndexOf(TAccessibleId AId) { return int(AId >> TmzGridCardViewAccessibility::RowBits) - 1; }
// Gives -1 for a card's own id and for id 0, which callers take as "not a row".
int RowIndexOf(TAccessibleId AId) { return int(AId & RowMask) - 1; }

bool IsTitle(const TmzGridCardRowViewInfo& ARow) { return ARow.Row()->KindClass()->IsTitle(); }

}  // namespace

// Without a card view info there is no layout yet to report, so the list counts as empty.
int TmzGridCardViewAccessibility::CardCount() const {
  auto* viewInfo = dynamic_cast<TmzGridCardViewViewInfo*>(FView.ViewInfo());
  return viewInfo ? viewInfo->CardsViewInfo().LaidOutCount() : 0;
}

TmzGridCardViewInfo* TmzGridCardViewAccessibility::Card(int AIndex) const {
  auto* viewInfo = dynamic_cast<TmzGridCardViewViewInfo*>(FView.ViewInfo());
  return viewInfo ? viewInfo->CardsViewInfo().Cards(AIndex) : nullptr;
}

// Compares record indexes, not positions on screen, so an id stays with its record while the cards
// scroll.
TmzGridCardViewInfo* TmzGridCardViewAccessibility::CardOf(TAccessibleId AId) const {
  const int record = RecordIndexOf(AId);
  for (int i = 0; i < CardCount(); ++i)
    if (TmzGridCardViewInfo* card = Card(i); card && card->Record() && card->Record()->RecordIndex() == record)
      return card;
  return nullptr;
}

int TmzGridCardViewAccessibility::DataRowCount(const TmzGridCardViewInfo& ACard) {
  int count = 0;
  for (int i = 0; i < ACard.RowCount(); ++i) count += !IsTitle(*ACard.Rows(i));
  return count;
}

// AIndex counts down on data rows only, as the title test comes first in the condition. With the
// rows title, A, B, index 1 passes the title untouched, drops to 0 at A and returns B.
TmzGridCardRowViewInfo* TmzGridCardViewAccessibility::DataRow(const TmzGridCardViewInfo& ACard, int AIndex) {
  for (int i = 0; i < ACard.RowCount(); ++i)
    if (!IsTitle(*ACard.Rows(i)) && AIndex-- == 0) return ACard.Rows(i);
  return nullptr;
}

// Matches the row's visible index, not its place among the card's children; an id naming a title
// row finds nothing.
TmzGridCardRowViewInfo* TmzGridCardViewAccessibility::RowOf(TAccessibleId AId) const {
  const int row = RowIndexOf(AId);
  TmzGridCardViewInfo* card = row >= 0 ? CardOf(AId) : nullptr;
  if (!card) return nullptr;
  for (int i = 0; i < card->RowCount(); ++i)
    if (card->Rows(i)->VisibleIndex() == row && !IsTitle(*card->Rows(i))) return card->Rows(i);
  return nullptr;
}

bool TmzGridCardViewAccessibility::AccessibleExists(TAccessibleId AId) const {
  if (AId == 0) return true;
  return RowIndexOf(AId) < 0 ? CardOf(AId) != nullptr : RowOf(AId) != nullptr;
}

TAccessibleInfo TmzGridCardViewAccessibility::AccessibleInfo(TAccessibleId AId) const {
  TAccessibleInfo info;
  if (AId == 0) {
    info.Role = arList;
    info.Name = FView.Level() ? StripHotkey(FView.Level()->Caption()) : FView.Name();
    auto* viewInfo = dynamic_cast<TmzGridCardViewViewInfo*>(FView.ViewInfo());
    if (viewInfo) {
      TmzGridCardViewColumns& columns = viewInfo->CardsViewInfo().Columns();
      info.GridColumns = columns.ShownCount();
      // The longest column sets the row count: columns showing 3, 3 and 1 cards report 3 rows.
      for (int i = 0; i < columns.Count(); ++i)
        info.GridRows = std::max(info.GridRows, columns.Items(i).ShownCount());
    }
    info.States = {asFocusable};
    return info;
  }
  TmzGridCardViewInfo* card = CardOf(AId);
  // A card that has left the layout gets the empty info.
  if (!card) return info;
  TmzCustomGridRecord* record = card->Record();
  TmzCustomGridTableController& controller = FView.Controller();
  const bool focusedCard = record->IsFocused();
  if (RowIndexOf(AId) < 0) {
    info.Role = arGrouping;
    TmzGridCardViewRow* caption = FView.FirstCaptionRow();
    // With no caption row, the card is named by its position counted from 1: index 0 reads "Card
    // 1".
    info.Name = caption ? record->DisplayText(caption) : "Card " + std::to_string(record->Index() + 1);
    info.States = {asFocusable, asSelectable};
    if (record->Selected()) info.States.Include(asSelected);
    // The card has the focus when no row of it does.
    if (focusedCard) {
      // A focused title row has no node of its own, so RowOf finds nothing and the focus is
      // reported on the card.
      auto* item = dynamic_cast<TmzGridCardViewRow*>(controller.FocusedItem());
      if (!item || !RowOf(RowId(record->RecordIndex(), item->VisibleIndex()))) info.States.Include(asFocused);
    }
    info.Bounds = card->Bounds();
    return info;
  }
  TmzGridCardRowViewInfo* row = RowOf(AId);
  if (!row) return {};
  TmzGridCardViewRow* item = row->Row();
  info.Name = item->Caption();
  info.Value = record->DisplayText(item);
  info.Role = arCell;
  info.States = {asFocusable};
  if (auto* box = dynamic_cast<TmzCheckBoxProperties*>(item->GetPropertiesFor(record))) {
    // A check box shows no text: its state is what the reader says.
    info.Role = arCheckBox;
    info.Value.clear();
    info.States.Include(asCheckable);
    // A state other than checked leaves the box reported as checkable only.
    if (box->StateOf(record->Value(item)) == cbsChecked) info.States.Include(asChecked);
  }
  if (focusedCard && controller.FocusedItem() == item) info.States.Include(asFocused);
  // Rows scrolled out inside the card remain its children and are marked invisible instead of
  // being left out.
  if (!row->IsPartVisible()) info.States.Include(asInvisible);
  info.Bounds = row->ValueCell() ? row->ValueCell()->Bounds() : card->Bounds();
  return info;
}

TAccessibleId TmzGridCardViewAccessibility::AccessibleParent(TAccessibleId AId) const {
  // Clearing the row bits turns a row's id into its card's: 20483 becomes 20480. Cards hang
  // directly under the list, id 0.
  return RowIndexOf(AId) < 0 ? 0 : AId & ~RowMask;
}

int TmzGridCardViewAccessibility::AccessibleChildCount(TAccessibleId AId) const {
  if (AId == 0) return CardCount();
  if (RowIndexOf(AId) >= 0) return 0;
  TmzGridCardViewInfo* card = CardOf(AId);
  return card ? DataRowCount(*card) : 0;
}

// AIndex counts data rows only, in step with DataRowCount; an index past the end gives 0.
TAccessibleId TmzGridCardViewAccessibility::AccessibleChild(TAccessibleId AId, int AIndex) const {
  if (AId == 0) {
    TmzGridCardViewInfo* card = Card(AIndex);
    return card && card->Record() ? CardId(card->Record()->RecordIndex()) : 0;
  }
  TmzGridCardViewInfo* card = CardOf(AId);
  TmzGridCardRowViewInfo* row = card ? DataRow(*card, AIndex) : nullptr;
  return row ? RowId(card->Record()->RecordIndex(), row->VisibleIndex()) : 0;
}

// Goes from the specific to the general: the focused row if it has a node, else its card, else 0
// when that card is not laid out.
TAccessibleId TmzGridCardViewAccessibility::AccessibleFocus() const {
  TmzCustomGridRecord* record = FView.Controller().FocusedRecord();
  if (!record) return 0;
  const TAccessibleId card = CardId(record->RecordIndex());
  if (!CardOf(card)) return 0;
  if (auto* item = dynamic_cast<TmzGridCardViewRow*>(FView.Controller().FocusedItem()))
    if (item->VisibleIndex() >= 0 && RowOf(RowId(record->RecordIndex(), item->VisibleIndex())))
      return RowId(record->RecordIndex(), item->VisibleIndex());
  return card;
}

bool TmzGridCardViewAccessibility::AccessibleDoDefaultAction(TAccessibleId AId) {
  TmzGridCardViewInfo* card = CardOf(AId);
  if (!card) return false;
  // The row is looked up only after the record has the focus, so no row pointer is held across a
  // layout that focusing may cause. For a card's own id the lookup fails and the focused item is
  // left as it is.
  FView.Controller().FocusRecord(card->Record());
  if (TmzGridCardRowViewInfo* row = RowOf(AId)) FView.Controller().SetFocusedItem(row->Row());
  return true;
}
