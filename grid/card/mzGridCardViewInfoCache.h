#pragma once
// The record size cache of a card view: per record, the card's height and its TopRowIndex; a size
// change drops both.
#include <memory>

#include "grid/framework/mzGridViewInfoCache.h"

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
