#pragma once
// A part of a record view's layout docked at its top or bottom edge (the filter box). Each part
// registers with its view info when made and leaves when destroyed; the view info lays the parts out
// in registration order before the records, so an earlier part stands outside a later one, and the
// records get what remains.
#include "grid/framework/mzGridCells.h"

class TmzCustomGridTableViewInfo;

enum TmzGridPartAlignment { gpaTop, gpaBottom };

class TmzCustomGridPartViewInfo : public TmzCustomGridViewCellViewInfo {
public:
  // AViewInfo owns the part and outlives it.
  explicit TmzCustomGridPartViewInfo(TmzCustomGridTableViewInfo* AViewInfo);
  ~TmzCustomGridPartViewInfo() override;

  TmzCustomGridTableViewInfo* GridViewInfo() const { return FGridViewInfo; }

  // Where the part goes for its current height, asked of the view info.
  virtual TRect GetBounds() const;
  // Hidden: height 0, no bounds.
  virtual void CalculateInvisible();
  virtual void CalculateVisible(const TRect& ABounds);
  virtual TmzGridPartAlignment Alignment() const = 0;
  // Spans the site's whole client width rather than the width left by other parts.
  virtual bool IsFullWidth() const { return true; }
  // Whether the view info lays the part out with the others.
  virtual bool IsPart() const { return true; }
  // The height the part wants now; 0 hides it.
  int CalculateHeight() override = 0;
  // The height of the last layout (0 while hidden).
  int Height() const { return FHeight; }

  // Runs one layout of the part: its height, then visible or invisible.
  void CalculateLayout();
  bool Visible() const override { return FHeight > 0; }

private:
  TmzCustomGridTableViewInfo* FGridViewInfo;
  int FHeight = 0;
};
