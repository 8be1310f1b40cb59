#pragma once
// Card layout at view level: the cards area, the card heights, the placement of cards in columns
// (ldHorizontal) or in visual rows (ldVertical), and the separators with their sizing zones.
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
#include <vector>

#include "grid/card/mzGridCardViewCardInfo.h"
#include "grid/framework/mzGridViewInfo.h"
#include "grid/framework/mzGridViewInfoCache.h"

// --- Record size cache ---------------------------------------------------------------------------

class TmzGridCardViewInfoCacheItem : public TmzCustomGridViewInfoCacheItem {
public:
  using TmzCustomGridViewInfoCacheItem::TmzCustomGridViewInfoCacheItem;

  bool IsHeightAssigned() const { return FHeightAssigned; }
  int Height() const { return FHeight; }
  void SetHeight(int AValue) {
    FHeight = AValue;
    FHeightAssigned = true;
  }
  // An unassigned value reads as 0 (and is stored).
  int TopRowIndex() {
    FTopRowIndexAssigned = true;
    return FTopRowIndex;
  }
  void SetTopRowIndex(int AValue) {
    FTopRowIndex = AValue;
    FTopRowIndexAssigned = true;
  }
  bool IsTopRowIndexAssigned() const { return FTopRowIndexAssigned; }
  // Both the height and TopRowIndex are dropped.
  void UnassignValues() override;

private:
  int FHeight = 0;
  int FTopRowIndex = 0;
  bool FHeightAssigned = false;
  bool FTopRowIndexAssigned = false;
};

class TmzGridCardViewInfoCache : public TmzCustomGridViewInfoCache {
public:
  using TmzCustomGridViewInfoCache::TmzCustomGridViewInfoCache;

protected:
  std::unique_ptr<TmzCustomGridViewInfoCacheItem> CreateItem(int AIndex) override;
};

// --- Columns -------------------------------------------------------------------------------------

// The cards at one place: a vertical stack (ldHorizontal), or the c-th card of every visual row
// (ldVertical). Cards are not owned.
class TmzGridCardViewColumn {
public:
  explicit TmzGridCardViewColumn(int AIndex) : FIndex(AIndex) {}
  int Index() const { return FIndex; }
  int Count() const { return int(FCards.size()); }
  TmzGridCardViewInfo* Cards(int APosition) const { return FCards.at(size_t(APosition)); }
  // Stores ACard at APosition (appending at the end) and tells the card where it is.
  void Put(int APosition, TmzGridCardViewInfo* ACard);
  // The cards up to and including the last shown one.
  int ShownCount() const;
  // Null when no card is shown.
  TmzGridCardViewInfo* LastShownCard() const;
  // The first card whose bottom is below AY; the last card when none is (null when empty).
  TmzGridCardViewInfo* FindCardByY(int AY) const;

private:
  int FIndex;
  std::vector<TmzGridCardViewInfo*> FCards;
};

class TmzGridCardViewColumns {
public:
  int Count() const { return int(FItems.size()); }
  // Asking beyond the end appends columns up to AIndex.
  TmzGridCardViewColumn& Items(int AIndex);
  const TmzGridCardViewColumn& At(int AIndex) const { return *FItems.at(size_t(AIndex)); }
  // Null without columns.
  TmzGridCardViewColumn* Last() const { return FItems.empty() ? nullptr : FItems.back().get(); }
  // The columns up to and including the last one whose first card is shown.
  int ShownCount() const;
  void Clear() { FItems.clear(); }

private:
  std::vector<std::unique_ptr<TmzGridCardViewColumn>> FItems;
};

// --- Cards area ----------------------------------------------------------------------------------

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

// --- Separators ----------------------------------------------------------------------------------

class TmzGridCardViewViewInfo;

class TmzGridCardViewSeparatorsViewInfo : public TObject {
public:
  explicit TmzGridCardViewSeparatorsViewInfo(TmzGridCardViewViewInfo* AViewInfo) : FViewInfo(AViewInfo) {}
  TmzGridCardViewViewInfo* ViewInfo() const { return FViewInfo; }

  int Count() const { return FCount; }
  const TRect& Items(int AIndex) const { return FItems.at(size_t(AIndex)); }
  virtual TRect GetSizingZone(int AIndex) const = 0;
  virtual int SizingZoneCount() const = 0;
  virtual void Calculate() = 0;
  // Only while card sizing is enabled and inside ClientBounds: the first sizing zone holding P.
  virtual TmzCustomGridHitTest* HitTest(const TPoint& P);

protected:
  TmzGridCardsViewInfo& Cards() const;
  // The rectangle of separator AIndex for this pass (allocated once per index, reused later).
  TRect& Add();
  void Reset() { FCount = 0; }

private:
  TmzGridCardViewViewInfo* FViewInfo;
  std::vector<TRect> FItems;
  int FCount = 0;
};

class TmzGridCardViewSeparatorsHorizontalViewInfo : public TmzGridCardViewSeparatorsViewInfo {
public:
  using TmzGridCardViewSeparatorsViewInfo::TmzGridCardViewSeparatorsViewInfo;
  // The separator widened by 3 on either side.
  TRect GetSizingZone(int AIndex) const override;
  int SizingZoneCount() const override { return Count(); }
  void Calculate() override;
};

class TmzGridCardViewSeparatorsVerticalViewInfo : public TmzGridCardViewSeparatorsViewInfo {
public:
  using TmzGridCardViewSeparatorsViewInfo::TmzGridCardViewSeparatorsViewInfo;
  // The 7 pixels right of the first card of column AIndex, down to ClientBounds.Bottom - 7.
  TRect GetSizingZone(int AIndex) const override;
  int SizingZoneCount() const override { return FZoneCount; }
  void Calculate() override;

private:
  int FZoneCount = 0;
  std::vector<TRect> FZones;
};

// --- View info -----------------------------------------------------------------------------------

class TmzGridCardViewViewInfo : public TmzCustomGridViewInfo {
public:
  explicit TmzGridCardViewViewInfo(TmzGridCardView* AGridView);
  ~TmzGridCardViewViewInfo() override;
  // Creates the cards area and the separators for the view's direction.
  void AfterConstruction() override;

  TmzGridCardView* CardView() const { return static_cast<TmzGridCardView*>(GridView()); }
  // Owned; replaced when LayoutDirection changes.
  TmzGridCardsViewInfo& CardsViewInfo() const { return *FCards; }
  TmzGridCardViewSeparatorsViewInfo& Separators() const { return *FSeparators; }
  // The StandardCardHeight of the previous pass.
  int RememberedStandardCardHeight() const { return FStandardCardHeight; }

  // ClientBounds narrowed to the focused card's RowsAreaBounds (ClientBounds without one).
  TRect EditingAreaBounds() const;
  // Cards that fit on one screen; 0 before the first pass.
  int ScreenRecordCount() const;

protected:
  void Calculate() override;
  // Separators first (while card sizing is enabled), then the cards.
  TmzCustomGridHitTest* GetViewHitTest(const TPoint& P) override;
  virtual std::unique_ptr<TmzGridCardsViewInfo> CreateCardsViewInfo();
  virtual std::unique_ptr<TmzGridCardViewSeparatorsViewInfo> CreateSeparators();

private:
  void CreateParts();

  TmzGridCardViewLayoutDirection FDirection = ldHorizontal;
  std::unique_ptr<TmzGridCardsViewInfo> FCards;
  std::unique_ptr<TmzGridCardViewSeparatorsViewInfo> FSeparators;
  int FStandardCardHeight = -1;
};
