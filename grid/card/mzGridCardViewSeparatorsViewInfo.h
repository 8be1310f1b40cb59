#pragma once
// The separators between the columns (visual rows) of a card view and their sizing zones.
#include <vector>

#include "grid/framework/mzGridHitTests.h"
#include "platform/ui/GraphicsTypes.h"

class TmzGridCardsViewInfo;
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
