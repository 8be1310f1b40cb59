#pragma once
// What a screen reader sees of a card view: a list laid out in a grid whose children are the cards
// on screen, each a group named by its caption row ("Helga Brandvold (1)"), whose children are the
// card's data rows, each named by the row's caption and valued with the text it shows ("BIRTHCOUNTRY",
// "Norway"); a check box row answers its checked state. The focused card and row are the reader's
// focus.
//
// Only the cards of the current layout pass exist as nodes, so a million records give no more nodes
// than a screenful. A node's id names its record and row, never an object: a card scrolled away or a
// record deleted makes the id unknown, and the reader's object answers as invalid.
//
// Ids: a card is (RecordIndex + 1) << RowBits; a row of it adds its visible index + 1.
#include "platform/ui/Accessible.h"

class TmzGridCardView;
class TmzGridCardViewInfo;
class TmzGridCardRowViewInfo;

class TmzGridCardViewAccessibility : public TAccessibleProvider {
public:
  static constexpr int RowBits = 12;

  // AView owns the object and outlives it.
  explicit TmzGridCardViewAccessibility(TmzGridCardView& AView) : FView(AView) {}

  static TAccessibleId CardId(int ARecordIndex) { return TAccessibleId(ARecordIndex + 1) << RowBits; }
  static TAccessibleId RowId(int ARecordIndex, int AVisibleRowIndex) {
    return CardId(ARecordIndex) | TAccessibleId(AVisibleRowIndex + 1);
  }

  bool AccessibleExists(TAccessibleId AId) const override;
  TAccessibleInfo AccessibleInfo(TAccessibleId AId) const override;
  TAccessibleId AccessibleParent(TAccessibleId AId) const override;
  int AccessibleChildCount(TAccessibleId AId) const override;
  TAccessibleId AccessibleChild(TAccessibleId AId, int AIndex) const override;
  TAccessibleId AccessibleFocus() const override;
  // Focuses the card or row.
  bool AccessibleDoDefaultAction(TAccessibleId AId) override;

private:
  // The card of the current pass for the id's record, or null.
  TmzGridCardViewInfo* CardOf(TAccessibleId AId) const;
  // The id's data row in its card, or null (also for a card's own id).
  TmzGridCardRowViewInfo* RowOf(TAccessibleId AId) const;
  // The card's data rows in order (the caption row names the card instead).
  static int DataRowCount(const TmzGridCardViewInfo& ACard);
  static TmzGridCardRowViewInfo* DataRow(const TmzGridCardViewInfo& ACard, int AIndex);
  int CardCount() const;
  TmzGridCardViewInfo* Card(int AIndex) const;

  TmzGridCardView& FView;
};
