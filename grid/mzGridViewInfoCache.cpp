// The record size cache: items per record index, forgotten on size changes.
#include "grid/mzGridViewInfoCache.h"

// A negative count empties the cache. Shrinking frees the entries past the new end; growing adds
// null slots that Items fills on first access.
void TmzCustomGridViewInfoCache::SetCount(int AValue) { FItems.resize(size_t(std::max(AValue, 0))); }

TmzCustomGridViewInfoCacheItem* TmzCustomGridViewInfoCache::Items(int AIndex) {
  if (AIndex < 0 || AIndex >= Count()) return nullptr;
  std::unique_ptr<TmzCustomGridViewInfoCacheItem>& item = FItems[size_t(AIndex)];
  if (!item) item = CreateItem(AIndex);
  return item.get();
}

std::unique_ptr<TmzCustomGridViewInfoCacheItem> TmzCustomGridViewInfoCache::CreateItem(int AIndex) {
  return MakeObject<TmzCustomGridViewInfoCacheItem>(this, AIndex);
}

void TmzCustomGridViewInfoCache::ForgetValues(bool ASparesMaster) {
  if (FForgetting) return;
  FForgetting = true;
  // Clears the flag on every way out, including the early return for ASparesMaster.
  struct TReset {
    bool& Flag;
    ~TReset() { Flag = false; }
  } reset{FForgetting};
  for (auto& item : FItems)
    if (item) item->UnassignValues();
  if (ASparesMaster) return;
  // The master record's cached size depends on this view's size.
  const TmzCustomGridViewInfoCache* cache = this;
  // Climbs one level per pass: the lower level's cache names its master record's index, and that
  // single entry is unassigned in the cache above. A master without a cache ends the climb.
  for (TmzCustomGridView* master = GridView()->MasterView(); master; master = master->MasterView()) {
    const int recordIndex = cache->MasterRecordIndex();
    TmzCustomGridViewInfoCache* masterCache = master->RecordSizeCache();
    if (!masterCache) break;
    if (TmzCustomGridViewInfoCacheItem* item = masterCache->Items(recordIndex)) item->UnassignValues();
    cache = masterCache;
  }
}
