#pragma once
// The cards area of a card view: the card heights and the placement of cards in columns
// (ldHorizontal) or in visual rows (ldVertical).
//
// Flow: a size or layout change recalculates the view info: the cards area is ClientBounds less 7
// on each side; StandardCardHeight and RowHeights are computed from the fonts alone; the placement
// walks the records from the top record and makes a card view info only for the cards of this pass
// (it stops at the first column or visual row that starts outside the view), so the cost follows
// what is shown, never the record count. Then the separators are calculated. Two values outlive a
// pass, both in the record size cache: a card's height and its TopRowIndex; a size change drops
// both.
//
// Numbers: cards in a column (or visual row) are 7 apart; columns (visual rows) are 7 +
// SeparatorWidth + 7 apart.
#include <memory>
#include <string>
#include <vector>

#include "grid/card/mzGridCardView.h"
#include "grid/card/mzGridCardViewColumns.h"
#include "grid/card/mzGridCardViewInfo.h"
#include "grid/table/mzGridRecords.h"

class TmzGridCardsViewInfo : public TmzCustomGridRecordsViewInfo {
public:
  static constexpr int Gap = 7;

  explicit TmzGridCardsViewInfo(TmzGridCardView* AGridView);
  ~TmzGridCardsViewInfo() override;

  TmzGridCardView* CardView() const { return static_cast<TmzGridCardView*>(GridView()); }
  // The card of position AIndex of this pass, or null.
  TmzGridCardViewInfo* Cards(int AIndex) { return static_cast<TmzGridCardViewInfo*>(GetItem(AIndex)); }
  // The card view info of ARecord in this pass, or null.
  TmzGridCardViewInfo* CardViewInfoOf(const TmzCustomGridRecord* ARecord) const;
  TmzGridCardViewColumns& Columns() { return FColumns; }

  // -1 until the first pass.
  int StandardCardHeight() const { return FStandardCardHeight; }
  // One height per visible row (by VisibleIndex), for uniform cards.
  const std::vector<int>& RowHeights() const { return FRowHeights; }
  int AvailableHeight() const { return FAvailableHeight; }
  int CardContentWidth() const;
  // Cards counted as fully visible / card positions shown (painted and hit-tested).
  int VisibleCount() const { return FVisibleCount; }
  int LaidOutCount() const { return FLaidOutCount; }

  // The value cells take their height from their text (CellAutoHeight or OnGetCellHeight).
  virtual bool ValueCellsAutoHeight() const;
  // Any of: automatic value or caption heights, EmptyRows off, CardExpanding on.
  bool HasVariableCardHeights() const;
  // Every card is StandardCardHeight high and every row takes its RowHeights entry.
  virtual bool HasUniformCardHeight() const { return FStandardCardHeight >= 0 && !HasVariableCardHeights(); }
  // The height a card of ARecord is placed with (never above AvailableHeight).
  int PlacedCardHeight(TmzGridCard* ACard);
  // How many cards fit when laying out backward from row AIndex (counting mode, nothing placed).
  int CountVisibleBackward(int AIndex);

  // Single-line heights from fonts alone (no record): value and caption of ARow.
  int RowValueHeight(TmzGridCardViewRow* ARow, const TFont* AFont) const;
  int TextHeightIn(const TFont* AFont, const std::string& AText) const;
  // A single-line row caption's height in AFont.
  int CaptionHeightIn(const TFont* AFont) const;
  int TextWidthIn(const TFont* AFont, const std::string& AText) const;

protected:
  void CalculateItems() override;
  std::unique_ptr<TmzCustomGridRecordViewInfo> CreateRecordViewInfo(TmzCustomGridRecord* ARecord) override;
  virtual void CalculateStandardCardHeight();
  virtual void CalculateAvailableHeight();

  // The direction-specific walk over the candidates. Placing mode (FCounting false) puts each card
  // into Columns and places it; counting mode only counts.
  virtual void Place(int ACandidateCount) = 0;
  // The record of candidate AIndex (forward from the top record, or backward while counting).
  TmzGridCard* CandidateCard(int AIndex) const;
  // Candidate AIndex: its card view info (placing mode only) and placed height; false when there
  // is no such record.
  bool TakeCandidate(int AIndex, TmzGridCardViewInfo*& AInfo, int& AHeight);
  // Places AInfo at (ALeft, ATop) as card ARow of column AColumn.
  void PutCard(TmzGridCardViewInfo* AInfo, int APosition, int AColumn, int ARow, int ALeft, int ATop, int AHeight);
  bool Counting() const { return FCounting; }
  void SetCounts(int AVisibleCount, int ALaidOutCount) {
    FVisibleCount = AVisibleCount;
    FLaidOutCount = ALaidOutCount;
  }
  // The view's ClientBounds.
  const TRect& ClientBounds() const;

private:
  int RunPlacement(int AStartIndex);

  TmzGridCardViewColumns FColumns;
  int FStandardCardHeight = -1;
  std::vector<int> FRowHeights;
  int FAvailableHeight = 0;
  int FVisibleCount = 0;
  int FLaidOutCount = 0;
  bool FCounting = false;
  int FCountingStart = 0;
};

class TmzGridCardsHorizontalViewInfo : public TmzGridCardsViewInfo {
public:
  using TmzGridCardsViewInfo::TmzGridCardsViewInfo;

protected:
  void Place(int ACandidateCount) override;
};

class TmzGridCardsVerticalViewInfo : public TmzGridCardsViewInfo {
public:
  using TmzGridCardsViewInfo::TmzGridCardsViewInfo;

protected:
  void Place(int ACandidateCount) override;
};
