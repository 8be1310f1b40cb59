#pragma once
// The cache of calculated record sizes: one item per record index, made on first use and kept until
// a size change makes them forget their values. Only the items made exist, so the cache of a view
// over a million records costs what its shown records cost.
#include <map>
#include <memory>

#include "grid/framework/mzGridCustomView.h"

class TmzCustomGridViewInfoCache;

class TmzCustomGridViewInfoCacheItem : public TObject {
public:
  TmzCustomGridViewInfoCacheItem(TmzCustomGridViewInfoCache* AOwner, int AIndex)
      : FOwner(AOwner), FIndex(AIndex) {}
  TmzCustomGridViewInfoCache* Owner() const { return FOwner; }
  int Index() const { return FIndex; }
  // Drops what was calculated.
  virtual void UnassignValues() {}

private:
  TmzCustomGridViewInfoCache* FOwner;
  int FIndex;
};

class TmzCustomGridViewInfoCache : public TmzGridViewHandler {
public:
  using TmzGridViewHandler::TmzGridViewHandler;

  int Count() const { return FCount; }
  // Resizes the list (items beyond the count are freed).
  void SetCount(int AValue);
  // The item of a record index, made on first use; null outside 0 .. Count - 1.
  TmzCustomGridViewInfoCacheItem* Items(int AIndex);
  // Every existing item forgets its values; unless ASparesMaster, so does the master record's item
  // in each master view. Nested calls do nothing.
  void ForgetValues(bool ASparesMaster);

protected:
  virtual std::unique_ptr<TmzCustomGridViewInfoCacheItem> CreateItem(int AIndex);
  // The record of the master view this view's records belong to; -1: none.
  virtual int MasterRecordIndex() const { return -1; }

private:
  std::map<int, std::unique_ptr<TmzCustomGridViewInfoCacheItem>> FItems;
  int FCount = 0;
  bool FForgetting = false;
};
