#pragma once
// One card of a card view (TmzGridCardViewInfo) and its painter. The card holds one row view info
// per visible row, the row scroll buttons of a card too short for its rows and the expand button.
//
// Layout of a card (PlaceAt): Bounds; ContentAreaBounds = Bounds less CardBorderWidth on every side;
// the card's ShownRows from TopRowIndex on are stacked from the top (below the up button when
// scrolled), each as high as its natural height but never higher than the rows area; then the down
// button takes the bottom strip when more rows follow, the up button the top strip when scrolled,
// and the row flags are counted again against the area between the buttons (RowsAreaBounds).
//
// Flow: the cards view info (mzGridCardsViewInfo.h) makes one TmzGridCardViewInfo per card of the
// current pass, asks its height and places it; SetTopRowIndex lays out only that card again.
#include <memory>
#include <vector>

#include "grid/card/mzGridCardExpandButtonViewInfo.h"
#include "grid/card/mzGridCardRowViewInfo.h"
#include "grid/card/mzGridCardScrollButtonViewInfo.h"
#include "grid/card/mzGridCardView.h"
#include "grid/table/mzGridRecords.h"

class TmzGridCardsViewInfo;
class TmzGridCardViewInfoCacheItem;

class TmzGridCardViewInfo : public TmzCustomGridRecordViewInfo {
public:
  TmzGridCardViewInfo(TmzGridCardsViewInfo* ACardsViewInfo, TmzGridCard* ACard);
  ~TmzGridCardViewInfo() override;
  // Creates the row view infos and the buttons.
  void AfterConstruction() override;

  TmzGridCardsViewInfo* CardsViewInfo() const;
  TmzGridCardView* CardView() const;
  // Null once the record was freed.
  TmzGridCard* Card() const { return static_cast<TmzGridCard*>(Record()); }
  TmzGridCardViewInfoCacheItem* CardCacheItem() const;

  // Position in the cards view info; column and position within the column (set by the columns).
  int Position() const { return FPosition; }
  void SetPosition(int AValue) { FPosition = AValue; }
  int ColumnIndex() const { return FColumnIndex; }
  int PositionInColumn() const { return FPositionInColumn; }
  void SetColumnPos(int AColumn, int APosition) {
    FColumnIndex = AColumn;
    FPositionInColumn = APosition;
  }
  // Whether the card is painted and hit-tested in this pass.
  bool IsShown() const;
  // Whether the card was placed in this pass and counts among the fully visible cards. A card the
  // placement made where it stopped has no position and is not visible.
  bool IsFullyVisible() const;

  // --- Rows
  // One per visible row of the view, by VisibleIndex.
  int RowCount() const { return int(FRows.size()); }
  TmzGridCardRowViewInfo* Rows(int AVisibleIndex) const { return FRows.at(size_t(AVisibleIndex)).get(); }
  // The rows the card shows (rebuilt by each layout of the card).
  int ShownRowCount() const { return int(FShownRows.size()); }
  TmzGridCardRowViewInfo* ShownRows(int AIndex) const { return FShownRows.at(size_t(AIndex)); }
  // Null for a row without a VisibleIndex.
  TmzGridCardRowViewInfo* FindRow(const TmzCustomGridTableItem* ARow) const;
  TmzGridCardRowDataViewInfo* ValueCell(const TmzCustomGridTableItem* ARow) const;
  // The row's value cell.
  TmzGridTableDataCellViewInfo* FindCell(const TmzCustomGridTableItem* ARow) const override;
  // The row's bounds when the card shows it, else empty (for the editor and scrolling into view).
  TRect RowAreaBounds(const TmzCustomGridTableItem* ARow) const;
  int FullyVisibleRowCount() const { return FFullyVisibleRowCount; }
  int PartVisibleRowCount() const { return FPartVisibleRowCount; }

  // --- Geometry
  // The natural height (cached per record until the next size change).
  int CalculateHeight() override;
  // Lays the card out at (ALeft, ATop) with AHeight.
  void PlaceAt(int ALeft, int ATop, int AHeight);
  // Lays the card out again where it is (after a scroll or a value change).
  void Relayout();
  // Bounds less CardBorderWidth, less the scroll buttons.
  const TRect& ContentAreaBounds() const { return FContentAreaBounds; }
  virtual TRect RowsAreaBounds() const { return FContentAreaBounds; }
  // Below the last fully visible row of a card scrolled to its end; empty otherwise.
  virtual TRect EmptyAreaBounds() const;
  virtual int AvailableRowsHeight() const;
  // 3/4 of the platform's horizontal scroll bar height.
  virtual int ScrollButtonHeight() const;
  // Computed once per card.
  virtual int RowCaptionWidth();
  virtual TmzGridCardExpandButtonAlignment ExpandButtonAlignment() const;
  virtual int ExpandButtonSize() const;
  virtual int ExpandButtonAreaWidth() const { return ExpandButtonSize() + 10; }
  TRect ExpandButtonAreaBounds() const { return FExpandButtonAreaBounds; }
  // The frame: CardBorder's colour (the card's content colour by default) and bitmap.
  virtual TColor CardBorderColor() const;
  virtual TBitmap* CardBorderBitmap() const;
  // The view's content parameters for the card without a row.
  void GetCardParams(TmzPaintParams& AParams) const;

  // --- Row scrolling
  int TopRowIndex() const;
  // Clamped at 0; lays the card out again and repaints it when the value changes.
  void SetTopRowIndex(int AValue);
  // -1 when the card does not show ARow; else scrolls until the row fits or is the top row.
  virtual int MakeRowVisible(const TmzCustomGridTableItem* ARow);
  virtual bool CanScrollRowsUp() const { return TopRowIndex() > 0; }
  virtual bool CanScrollRowsDown() const;

  TmzCustomGridCardScrollButtonViewInfo* UpButton() const { return FUpButton.get(); }
  TmzCustomGridCardScrollButtonViewInfo* DownButton() const { return FDownButton.get(); }
  TmzGridCardExpandButtonViewInfo* ExpandButton() const { return FExpandButton.get(); }

  bool AutoHeight() const override;
  // Up, down, expand button, then the part-visible rows (caption, then value), then the card.
  TmzCustomGridHitTest* HitTest(const TPoint& APoint) override;
  bool Visible() const override { return IsShown(); }
  void Offset(int ADX, int ADY) override;
  // Through CreatePainter, as a plain cell (a card has no record cells of its own).
  void PaintCell(TmzCanvas* ACanvas = nullptr) override { TmzCustomGridCellViewInfo::PaintCell(ACanvas); }
  std::unique_ptr<TmzCustomGridCellPainter> CreatePainter(TmzCanvas& ACanvas) override;

protected:
  virtual std::unique_ptr<TmzGridCardRowViewInfo> CreateRowViewInfo(TmzGridCardViewRow* ARow);
  virtual std::unique_ptr<TmzCustomGridCardScrollButtonViewInfo> CreateUpButton();
  virtual std::unique_ptr<TmzCustomGridCardScrollButtonViewInfo> CreateDownButton();
  virtual std::unique_ptr<TmzGridCardExpandButtonViewInfo> CreateExpandButton();

private:
  void RebuildShownRows();
  void CalculateInside();
  void PlaceRows();
  void CountVisibleRows();
  void CalculateExpandButton();

  int FPosition = -1;
  int FColumnIndex = -1;
  int FPositionInColumn = -1;
  std::vector<std::unique_ptr<TmzGridCardRowViewInfo>> FRows;
  std::vector<TmzGridCardRowViewInfo*> FShownRows;  // not owned
  std::unique_ptr<TmzCustomGridCardScrollButtonViewInfo> FUpButton;
  std::unique_ptr<TmzCustomGridCardScrollButtonViewInfo> FDownButton;
  std::unique_ptr<TmzGridCardExpandButtonViewInfo> FExpandButton;
  TRect FContentAreaBounds;
  TRect FExpandButtonAreaBounds;
  int FRowCaptionWidth = -1;
  int FFullyVisibleRowCount = 0;
  int FPartVisibleRowCount = 0;
};

// One card. The clip saved at the start is held until the card is done.
class TmzGridCardPainter : public TmzCustomGridCellPainter {
public:
  TmzGridCardPainter(TmzCanvas& ACanvas, TmzGridCardViewInfo& AViewInfo);
  ~TmzGridCardPainter() override;

protected:
  TmzGridCardViewInfo& Card() const;
  void DrawContent() override;
  // The empty area below the last row in the Content bitmap or the card colour.
  void DrawBackground() override;
  // FrameRect in the card-border colour, or the CardBorder bitmap in the four bands.
  virtual void DrawCardFrame();
  // The rows from TopRowIndex, clipped to the area between the scroll buttons.
  virtual void DrawRows();
  // Up, then down; each leaves the clip once painted.
  virtual void DrawScrollButtons();
  virtual void DrawFocusRect();
  virtual void DrawExpandButton();
};
