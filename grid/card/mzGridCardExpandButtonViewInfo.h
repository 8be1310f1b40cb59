#pragma once
// The expand button of a card and its painter.
#include <memory>

#include "grid/card/mzGridCardViewHitTests.h"
#include "grid/framework/mzGridCells.h"

class TmzGridCardViewInfo;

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

class TmzGridCardExpandButtonPainter : public TmzCustomGridCellPainter {
public:
  TmzGridCardExpandButtonPainter(TmzCanvas& ACanvas, TmzGridCardExpandButtonViewInfo& AViewInfo);

protected:
  void DrawContent() override;
  void DrawBorders() override {}
};
