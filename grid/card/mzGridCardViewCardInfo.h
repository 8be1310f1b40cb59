#pragma once
// One card of a card view and what lies inside it: the rows with their caption and value cells, the
// row scroll buttons of a card too short for its rows, the expand button and the filter buttons of
// row captions.
//
// Layout of a card (PlaceAt): Bounds; ContentAreaBounds = Bounds less CardBorderWidth on every side;
// the card's ShownRows from TopRowIndex on are stacked from the top (below the up button when
// scrolled), each as high as its natural height but never higher than the rows area; then the down
// button takes the bottom strip when more rows follow, the up button the top strip when scrolled,
// and the row flags are counted again against the area between the buttons (RowsAreaBounds).
//
// Flow: the cards view info (mzGridCardViewInfo.h) makes one TmzGridCardViewInfo per card of the
// current pass, asks its height and places it; SetTopRowIndex lays out only that card again.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "grid/card/mzGridCardView.h"
#include "grid/card/mzGridCardViewHitTests.h"
#include "grid/table/mzGridRecords.h"

class TTimer;
class TmzGridCardsViewInfo;
class TmzGridCardViewInfo;
class TmzGridCardViewInfoCacheItem;
class TmzGridCardRowViewInfo;
class TmzGridCardRowCaptionViewInfo;
class TmzGridCardRowDataViewInfo;

// --- Buttons -------------------------------------------------------------------------------------

// A row scroll button: pressing scrolls one row and repeats every 300 ms while held.
class TmzCustomGridCardScrollButtonViewInfo : public TmzCustomGridViewCellViewInfo {
public:
  static constexpr int RepeatInterval = 300;

  explicit TmzCustomGridCardScrollButtonViewInfo(TmzGridCardViewInfo* ACard);
  ~TmzCustomGridCardScrollButtonViewInfo() override;

  TmzGridCardViewInfo* Card() const { return FCard; }
  virtual bool IsDown() const = 0;
  // Moves the card's TopRowIndex one row.
  virtual void ScrollOnce();
  // Whether the repeat timer runs (only while pressed).
  bool IsRepeating() const { return FTimer != nullptr; }

  bool Visible() const override { return !Bounds().IsEmpty(); }
  bool HasHotTrack() const override { return true; }
  bool CapturesMouse() const override { return true; }
  bool HasBackground() const override { return false; }
  std::unique_ptr<TmzCustomGridCellPainter> CreatePainter(TmzCanvas& ACanvas) override;

protected:
  void StateChanged(TmzGridCellState APrevState) override;

private:
  void TimerTick();

  TmzGridCardViewInfo* FCard;
  std::unique_ptr<TTimer> FTimer;
};

class TmzGridCardScrollButtonUpViewInfo : public TmzCustomGridCardScrollButtonViewInfo {
public:
  using TmzCustomGridCardScrollButtonViewInfo::TmzCustomGridCardScrollButtonViewInfo;
  bool IsDown() const override { return false; }
  TmzGridHitTestClass HitTestClass() const override { return HitTestClassOf<TmzGridCardScrollButtonUpHitTest>(); }
};

class TmzGridCardScrollButtonDownViewInfo : public TmzCustomGridCardScrollButtonViewInfo {
public:
  using TmzCustomGridCardScrollButtonViewInfo::TmzCustomGridCardScrollButtonViewInfo;
  bool IsDown() const override { return true; }
  TmzGridHitTestClass HitTestClass() const override {
    return HitTestClassOf<TmzGridCardScrollButtonDownHitTest>();
  }
};

// The card's expand button (on its first caption row while CardExpanding is on); a click toggles
// the card between expanded and collapsed.
class TmzGridCardExpandButtonViewInfo : public TmzCustomGridViewCellViewInfo {
public:
  explicit TmzGridCardExpandButtonViewInfo(TmzGridCardViewInfo* ACard);
  TmzGridCardViewInfo* Card() const { return FCard; }

  // Shown when the card can expand and the button has a place.
  bool Visible() const override;
  bool HasHotTrack() const override { return true; }
  bool CapturesMouse() const override { return true; }
  bool HasBackground() const override { return false; }
  // Only where the painter's button shape is.
  bool HasPoint(const TPoint& APoint) const override;
  TmzGridHitTestClass HitTestClass() const override { return HitTestClassOf<TmzGridExpandButtonHitTest>(); }
  void Click() override;
  std::unique_ptr<TmzCustomGridCellPainter> CreatePainter(TmzCanvas& ACanvas) override;

private:
  TmzGridCardViewInfo* FCard;
};

// The filter button in a row caption.
class TmzGridCardRowFilterButtonViewInfo : public TmzCustomGridViewCellViewInfo {
public:
  explicit TmzGridCardRowFilterButtonViewInfo(TmzGridCardRowCaptionViewInfo* ACaption);
  TmzGridCardRowCaptionViewInfo* Caption() const { return FCaption; }
  bool Visible() const override { return !Bounds().IsEmpty(); }
  bool HasBackground() const override { return false; }
  TmzGridHitTestClass HitTestClass() const override { return HitTestClassOf<TmzGridCardRowFilterButtonHitTest>(); }
  std::unique_ptr<TmzCustomGridCellPainter> CreatePainter(TmzCanvas& ACanvas) override;

private:
  TmzGridCardRowCaptionViewInfo* FCaption;
};

// --- Cells ---------------------------------------------------------------------------------------

// A cell of a card row. Its visible part is clipped to the card's RowsAreaBounds; it draws no
// focus rectangle of its own.
class TmzGridCardRowCellViewInfo : public TmzGridTableDataCellViewInfo {
public:
  explicit TmzGridCardRowCellViewInfo(TmzGridCardRowViewInfo* ARow);
  TmzGridCardRowViewInfo* RowInfo() const { return FRow; }
  TmzGridCardViewInfo* Card() const;
  TmzGridCardViewRow* Row() const;

  TRect VisibleBounds() const override;
  bool Visible() const override;
  std::unique_ptr<TmzCustomGridCellPainter> CreatePainter(TmzCanvas& ACanvas) override;
  // Never over the card's frame or scroll buttons: narrowed to RowsAreaBounds.
  TRect EditBounds() const override;

private:
  TmzGridCardRowViewInfo* FRow;
};

// The caption cell: the row caption with its separator, a plain text cell (never an editor).
class TmzGridCardRowCaptionViewInfo : public TmzGridCardRowCellViewInfo {
public:
  explicit TmzGridCardRowCaptionViewInfo(TmzGridCardRowViewInfo* ARow);
  ~TmzGridCardRowCaptionViewInfo() override;

  TmzGridCardRowFilterButtonViewInfo* FilterButton() const { return FFilterButton.get(); }
  // Whether the row can be filtered by the user (the filter button is shown).
  bool HasFilterButton() const;
  int FilterButtonWidth() const;
  // Caption text width + 4, plus the expand area (left alignment) and the filter button.
  virtual int NaturalWidth();
  // "Qq" (or the wrapped caption with RowCaptionAutoHeight) in the cell's font, + 4.
  int CalculateHeight() override;

  void Calculate(const TRect& ABounds) override;
  void Offset(int ADX, int ADY) override;
  std::string Text() const override { return FText; }
  TmzTextFlags TextFlags() const override;
  bool HasBackground() const override { return true; }
  TmzGridHitTestClass HitTestClass() const override { return HitTestClassOf<TmzGridCardRowCaptionHitTest>(); }
  // The filter button first.
  TmzCustomGridHitTest* HitTest(const TPoint& APoint) override;
  std::unique_ptr<TmzCustomGridCellPainter> CreatePainter(TmzCanvas& ACanvas) override;
  // A caption hit test names the row, in a card.
  void InitHitTest(TmzCustomGridHitTest* AHitTest) override;
  // A caption has no editor: no hot tracking; a press focuses and selects the card, and never
  // focuses the row or opens an editor.
  bool HasHotTrack() const override { return false; }
  bool MouseDown(TmzCustomGridHitTest* AHitTest, TMouseButton AButton, TShiftState AShift) override;
  bool MouseUp(TmzCustomGridHitTest* AHitTest, TMouseButton AButton, TShiftState AShift) override {
    return TmzGridTableCellViewInfo::MouseUp(AHitTest, AButton, AShift);
  }
  bool MouseMove(TmzCustomGridHitTest* AHitTest, TShiftState AShift) override {
    return TmzGridTableCellViewInfo::MouseMove(AHitTest, AShift);
  }

protected:
  // The base text area less the filter button (+2) at the right.
  TRect GetTextAreaBounds() const override;
  virtual std::unique_ptr<TmzGridCardRowFilterButtonViewInfo> CreateFilterButton();

private:
  void PrepareParams();

  std::unique_ptr<TmzGridCardRowFilterButtonViewInfo> FFilterButton;
  std::string FText;
};

// The value cell: the row's value for the card through the row's editor.
class TmzGridCardRowDataViewInfo : public TmzGridCardRowCellViewInfo {
public:
  using TmzGridCardRowCellViewInfo::TmzGridCardRowCellViewInfo;
  // An empty value of a row without a shown caption reads "<" + Caption + ">".
  void Calculate(const TRect& ABounds) override;
  // The text the editor draws.
  std::string Text() const override;
};

class TmzGridCardCaptionRowCaptionViewInfo : public TmzGridCardRowCaptionViewInfo {
public:
  using TmzGridCardRowCaptionViewInfo::TmzGridCardRowCaptionViewInfo;

protected:
  // Leaves the expand area free (left alignment).
  TRect GetTextAreaBounds() const override;
};

class TmzGridCardCaptionRowDataViewInfo : public TmzGridCardRowDataViewInfo {
public:
  using TmzGridCardRowDataViewInfo::TmzGridCardRowDataViewInfo;
  TmzGridHitTestClass HitTestClass() const override { return HitTestClassOf<TmzGridCardRowCellHitTest>(); }
  // The editor keeps clear of the expand button as the text does.
  TRect EditorAreaBounds() const override;

protected:
  // Leaves the expand area free (right alignment, or left without a shown caption).
  TRect GetTextAreaBounds() const override;

private:
  // The margins the expand area takes at the left and right.
  std::pair<int, int> ExpandMargins() const;
};

// --- Rows ----------------------------------------------------------------------------------------

// One row of one card. It has no hit test of its own; its width is the card's.
class TmzGridCardRowViewInfo : public TmzCustomGridViewCellViewInfo {
public:
  TmzGridCardRowViewInfo(TmzGridCardViewInfo* ACard, TmzGridCardViewRow* ARow);
  ~TmzGridCardRowViewInfo() override;
  // Creates the two cells through their class hooks.
  void AfterConstruction() override;

  TmzGridCardViewInfo* Card() const { return FCard; }
  TmzGridCardViewRow* Row() const { return FRow; }
  int VisibleIndex() const { return FVisibleIndex; }
  TmzGridCardRowCaptionViewInfo* CaptionCell() const { return FCaptionCell.get(); }
  TmzGridCardRowDataViewInfo* ValueCell() const { return FValueCell.get(); }

  // The natural height in this card (computed once): the larger of the value and (when shown) the
  // caption cell's heights, through AdjustRowHeight.
  int CalculateHeight() override;
  virtual int NaturalCaptionWidth();
  virtual bool IsPartVisible() const { return FPartVisible; }
  virtual bool IsFullyVisible() const { return FFullyVisible; }
  void SetVisibility(bool APartVisible, bool AFullyVisible) {
    FPartVisible = APartVisible;
    FFullyVisible = AFullyVisible;
  }
  // Whether the card does not show the row.
  virtual bool IsHidden() const;
  virtual void GetCaptionParams(TmzPaintParams& AParams) const = 0;
  // The background bitmap of ACell, or null.
  virtual TBitmap* GetCellBitmap(const TmzGridCardRowCellViewInfo* ACell) const = 0;

  // Places the cells: the caption RowCaptionWidth wide (0 when hidden), the value the rest.
  void Calculate(const TRect& ABounds) override;
  void Offset(int ADX, int ADY) override;
  bool Visible() const override { return FPartVisible; }
  bool HasBackground() const override { return false; }
  std::unique_ptr<TmzCustomGridCellPainter> CreatePainter(TmzCanvas& ACanvas) override;

protected:
  virtual std::unique_ptr<TmzGridCardRowCaptionViewInfo> CreateCaptionCell() = 0;
  virtual std::unique_ptr<TmzGridCardRowDataViewInfo> CreateValueCell() = 0;

private:
  TmzGridCardViewInfo* FCard;
  TmzGridCardViewRow* FRow;  // not owned
  int FVisibleIndex;
  std::unique_ptr<TmzGridCardRowCaptionViewInfo> FCaptionCell;
  std::unique_ptr<TmzGridCardRowDataViewInfo> FValueCell;
  int FHeight = 0;
  bool FPartVisible = false;
  bool FFullyVisible = false;
};

class TmzGridCardDataRowViewInfo : public TmzGridCardRowViewInfo {
public:
  using TmzGridCardRowViewInfo::TmzGridCardRowViewInfo;
  void GetCaptionParams(TmzPaintParams& AParams) const override;
  TBitmap* GetCellBitmap(const TmzGridCardRowCellViewInfo* ACell) const override;

protected:
  std::unique_ptr<TmzGridCardRowCaptionViewInfo> CreateCaptionCell() override;
  std::unique_ptr<TmzGridCardRowDataViewInfo> CreateValueCell() override;
};

class TmzGridCardCaptionRowViewInfo : public TmzGridCardRowViewInfo {
public:
  using TmzGridCardRowViewInfo::TmzGridCardRowViewInfo;
  void GetCaptionParams(TmzPaintParams& AParams) const override;
  // CaptionRow, except for a cell drawn selected.
  TBitmap* GetCellBitmap(const TmzGridCardRowCellViewInfo* ACell) const override;

protected:
  std::unique_ptr<TmzGridCardRowCaptionViewInfo> CreateCaptionCell() override;
  std::unique_ptr<TmzGridCardRowDataViewInfo> CreateValueCell() override;
};

// --- Card ----------------------------------------------------------------------------------------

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
