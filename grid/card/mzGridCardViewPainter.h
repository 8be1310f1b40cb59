#pragma once
// Painting a card view from the layout its view info computed; nothing is measured here. The view
// painter is here; each card, row, cell and button view info keeps its painter in its own unit.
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
// painter keeps of each look. The filter box, a docked part, is painted before the cards.
#include <memory>

#include "grid/framework/mzGridCells.h"
#include "grid/framework/mzGridPainter.h"
#include "grid/table/mzGridRecords.h"

class TmzGridCardViewViewInfo;
class TmzCustomGridTableOptionsSelection;

// Who draws the focused card's focus rectangle: the focused row around itself with cell selection
// that is not inverted, otherwise the card around itself. The card and the row painters both ask.
enum TmzGridCardFocusRectOwner { froCard, froRow };
TmzGridCardFocusRectOwner GridCardFocusRectOwner(const TmzCustomGridTableOptionsSelection& ASelection);

class TmzGridCardViewPainter : public TmzCustomGridPainter {
public:
  using TmzCustomGridPainter::TmzCustomGridPainter;
  TmzGridCardViewViewInfo& CardViewInfo() const;

protected:
  // The docked parts (the filter box), then every shown card in position order.
  void PaintContent() override;
  // Separators, the base background, then the empty-view text.
  void PaintBackground() override;
  // Each separator in the separator colour, then out of the clip.
  virtual void DrawSeparators();
  // "<No data to display>" centred in the cards area (within ClientBounds).
  virtual void DrawNoDataText();
};
