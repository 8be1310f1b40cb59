// The record size cache: items per record index, forgotten on size changes.
#include "grid/framework/mzGridViewInfoCache.h"
#include "platform/base/ScopedValue.h"

#include <algorithm>

void TmzCustomGridViewInfoCache::SetCount(int AValue) {
  FCount = std::max(AValue, 0);
  // Shrinking from 10 to 4 frees items 4 to 9. Growing adds nothing here, since Items makes them
  // on demand, and a negative count becomes 0 and empties the map.
  FItems.erase(FItems.lower_bound(FCount), FItems.end());
}

TmzCustomGridViewInfoCacheItem* TmzCustomGridViewInfoCache::Items(int AIndex) {
  if (AIndex < 0 || AIndex >= Count()) return nullptr;
  // The index operator inserts an empty pointer for a new index. It stays empty if CreateItem
  // raises, which is why ForgetValues tests each item.
  std::unique_ptr<TmzCustomGridViewInfoCacheItem>& item = FItems[AIndex];
  if (!item) item = CreateItem(AIndex);
  return item.get();
}

std::unique_ptr<TmzCustomGridViewInfoCacheItem> TmzCustomGridViewInfoCache::CreateItem(int AIndex) {
  return MakeObject<TmzCustomGridViewInfoCacheItem>(this, AIndex);
}

void TmzCustomGridViewInfoCache::ForgetValues(bool ASparesMaster) {
  if (FForgetting) return;
  const TScopedValue<bool> forgetting(FForgetting, true);
  for (auto& [index, item] : FItems)
    if (item) item->UnassignValues();
  if (ASparesMaster) return;
  // The master record's cached size depends on this view's size.
  const TmzCustomGridViewInfoCache* cache = this;
  // Each level's record index comes from the cache one level below, so the cache pointer moves up
  // together with the view. An index of -1 makes Items answer null: that level is skipped and the
  // climb goes on.
  for (TmzCustomGridView* master = GridView()->MasterView(); master; master = master->MasterView()) {
    const int recordIndex = cache->MasterRecordIndex();
    TmzCustomGridViewInfoCache* masterCache = master->RecordSizeCache();
    if (!masterCache) break;
    if (TmzCustomGridViewInfoCacheItem* item = masterCache->Items(recordIndex)) item->UnassignValues();
    cache = masterCache;
  }
}
