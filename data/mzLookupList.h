#pragma once
// A list of (value, display text) pairs kept sorted by value with CompareVariants; the lookup
// editors use it to map key values to texts. FindValue answers the index of a value or where to
// insert it, so callers keep the order by inserting at that index.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Variant.h"

struct TmzLookupListItem {
  TVariant Value;
  std::string DisplayText;
};

class TmzLookupList {
public:
  // Binary search (item value first in the comparison): true and the index on a hit, otherwise
  // false and the insertion index.
  bool FindValue(const TVariant& AValue, int& AIndex) const;
  // AIndex in 0..Count(); EListError "List index out of bounds (n)" otherwise.
  void InsertEntry(int AIndex, const TVariant& AValue, const std::string& ADisplayText);
  // Null outside 0..Count()-1.
  const TmzLookupListItem* ItemAt(int AIndex) const;
  int Count() const { return static_cast<int>(FItems.size()); }
  void ClearItems() { FItems.clear(); }

private:
  std::vector<std::unique_ptr<TmzLookupListItem>> FItems;
};
