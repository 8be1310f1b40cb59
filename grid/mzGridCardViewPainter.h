#pragma once
// A plain card view painter: separators, then each shown card (its frame in the border colour, its
// visible rows' caption and value cells, its scroll and expand buttons). It only reads what the view
// info computed.
#include "grid/mzGridPainter.h"

class TmzGridCardViewInfo;

class TmzGridCardViewPainter : public TmzCustomGridPainter {
public:
  using TmzCustomGridPainter::TmzCustomGridPainter;

protected:
  void PaintContent() override;
  virtual void PaintSeparators();
  virtual void PaintCard(TmzGridCardViewInfo& ACard);
};
