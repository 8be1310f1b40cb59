#pragma once
// A set of device pixels: clip regions and invalid areas. A value type (copies are cheap and
// independent); an empty region contains no pixel.
#include <memory>
#include <vector>

#include "platform/ui/GraphicsTypes.h"

enum TRegionCombineMode { rcmAnd, rcmOr, rcmXor, rcmDiff, rcmCopy };

class TRegion {
public:
  TRegion();
  explicit TRegion(const TRect& ARect);
  ~TRegion();
  TRegion(const TRegion& AOther);
  TRegion& operator=(const TRegion& AOther);

  bool IsEmpty() const;
  // The smallest rectangle around the region; (0, 0, 0, 0) for an empty region.
  TRect BoundingBox() const;
  // The region as disjoint rectangles.
  std::vector<TRect> Rects() const;
  bool Contains(int AX, int AY) const;
  bool Contains(TPoint AP) const { return Contains(AP.X, AP.Y); }
  bool operator==(const TRegion& AOther) const;

  void Offset(int ADX, int ADY);
  // This region becomes A op B (rcmCopy: A); A or B may be this region itself.
  void Combine(const TRegion& A, const TRegion& B, TRegionCombineMode AMode);
  // Shorthand for Combine(*this, AOther, AMode).
  void CombineWith(const TRegion& AOther, TRegionCombineMode AMode) { Combine(*this, AOther, AMode); }

  struct TImpl;
  TImpl& Impl() const { return *FImpl; }

private:
  std::unique_ptr<TImpl> FImpl;
};
