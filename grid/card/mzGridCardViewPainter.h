#pragma once
// Painting a card view from the layout its view info computed; nothing is measured here.
//
// Flow: the view painter paints every shown card in position order, each through the painter its
// view info makes (TmzGridCardPainter), then the background: the separators (filled, then taken
// out of the clip), the base background into what no card claimed, and "<No data to display>" when
// the pass has no card. A card narrows the clip to its bounds, fills its empty area, draws its frame,
// its scroll buttons (each taken out of the clip once painted), its rows clipped to the area between
// the buttons, its focus rectangle and its expand button, and restores the clip, also on failure.
// A row paints its caption cell (text, then the filter button) and its value cell (through the
// editor's view data), then the focus rectangle around the whole row when its value is focused.
// The filter buttons of all captions look alike: the captions copy the image the look-and-feel
// painter keeps of each look.
#include <memory>

#include "grid/framework/mzGridCells.h"
#include "grid/framework/mzGridPainter.h"
#include "grid/table/mzGridRecords.h"

class TmzGridCardViewInfo;
class TmzGridCardViewViewInfo;
class TmzGridCardRowViewInfo;
class TmzGridCardRowCaptionViewInfo;
class TmzGridCardRowCellViewInfo;
class TmzGridCardRowFilterButtonViewInfo;
class TmzCustomGridCardScrollButtonViewInfo;
class TmzGridCardExpandButtonViewInfo;
class TmzCustomGridTableOptionsSelection;

// The look-and-feel button state of a cell state.
TmzButtonState GridCellButtonState(TmzGridCellState AState);

// Who draws the focused card's focus rectangle: the focused row around itself with cell selection
// that is not inverted, otherwise the card around itself. The card and the row painters both ask.
enum TmzGridCardFocusRectOwner { froCard, froRow };
TmzGridCardFocusRectOwner GridCardFocusRectOwner(const TmzCustomGridTableOptionsSelection& ASelection);

class TmzGridCardViewPainter : public TmzCustomGridPainter {
public:
  using TmzCustomGridPainter::TmzCustomGridPainter;
  TmzGridCardViewViewInfo& CardViewInfo() const;

protected:
  // Every shown card in position order.
  void PaintContent() override;
  // Separators, the base background, then the empty-view text.
  void PaintBackground() override;
  // Each separator in the separator colour, then out of the clip.
  virtual void DrawSeparators();
  // "<No data to display>" centred in the cards area (within ClientBounds).
  virtual void DrawNoDataText();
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

private:
  std::unique_ptr<TmzRegion> FSavedClip;
};

// A row: its caption cell, its value cell, and the focus rectangle around both.
class TmzGridCardRowPainter : public TmzCustomGridCellPainter {
public:
  TmzGridCardRowPainter(TmzCanvas& ACanvas, TmzGridCardRowViewInfo& AViewInfo);

protected:
  TmzGridCardRowViewInfo& Row() const;
  void DrawContent() override;
  void DrawBorders() override {}
  virtual void DrawFocusRect();
};

// A caption cell: background (bitmap or colour) and text by the cell's flags, then the filter button.
class TmzGridCardRowCaptionPainter : public TmzCustomGridCellPainter {
public:
  TmzGridCardRowCaptionPainter(TmzCanvas& ACanvas, TmzGridCardRowCaptionViewInfo& AViewInfo);

protected:
  void DrawBorders() override {}
  // The filter button, also after a custom draw of the caption.
  void AfterPaint() override;
};

// A value cell: as any data cell, but the row, not the cell, carries the focus rectangle.
class TmzGridCardRowDataCellPainter : public TmzGridTableDataCellPainter {
public:
  TmzGridCardRowDataCellPainter(TmzCanvas& ACanvas, TmzGridCardRowCellViewInfo& AViewInfo);

protected:
  void DrawContent() override;
  void DrawFocusRect() override {}
};

class TmzGridCardRowFilterButtonPainter : public TmzCustomGridCellPainter {
public:
  TmzGridCardRowFilterButtonPainter(TmzCanvas& ACanvas, TmzGridCardRowFilterButtonViewInfo& AViewInfo);

protected:
  // The drop-down button, its arrow marked while the row holds a filter condition.
  void DrawContent() override;
  void DrawBorders() override {}
};

class TmzGridCardScrollButtonPainter : public TmzCustomGridCellPainter {
public:
  TmzGridCardScrollButtonPainter(TmzCanvas& ACanvas, TmzCustomGridCardScrollButtonViewInfo& AViewInfo);

protected:
  // A vertical scroll bar's line-up or line-down button.
  void DrawContent() override;
  void DrawBorders() override {}
  // Takes the button out of the clip so nothing painted later covers it.
  void AfterPaint() override;
};

class TmzGridCardExpandButtonPainter : public TmzCustomGridCellPainter {
public:
  TmzGridCardExpandButtonPainter(TmzCanvas& ACanvas, TmzGridCardExpandButtonViewInfo& AViewInfo);

protected:
  void DrawContent() override;
  void DrawBorders() override {}
};
