/*
 * Resets a card's cached height and top row index, and supplies this item type to the cache.
 */
#include "grid/card/mzGridCardViewInfoCache.h"

void TmzGridCardViewInfoCacheItem::UnassignValues() {
  FHeightAssigned = false;
  FHeight = 0;
  FTopRowIndexAssigned = false;
  FTopRowIndex = 0;
}

std::unique_ptr<TmzCustomGridViewInfoCacheItem> TmzGridCardViewInfoCache::CreateItem(int AIndex) {
  return MakeObject<TmzGridCardViewInfoCacheItem>(this, AIndex);
}
