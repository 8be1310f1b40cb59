/*
 * Binary search and positioned insertion over the sorted entries: a caller runs FindValue and, on
 * a miss, passes the returned index to InsertEntry, which does not check the order itself.
 */
#include "data/mzLookupList.h"

#include "data/mzVariantUtils.h"
#include "platform/base/Exception.h"

bool TmzLookupList::FindValue(const TVariant& AValue, int& AIndex) const {
  int low = 0, high = Count() - 1;
  while (low <= high) {
    int mid = low + (high - low) / 2;
    int c = CompareVariants(FItems[static_cast<std::size_t>(mid)]->Value, AValue);
    if (c < 0) {
      low = mid + 1;
    } else if (c > 0) {
      high = mid - 1;
    } else {
      AIndex = mid;
      return true;
    }
  }
  // low is now the first entry above AValue: with 10, 20, 30 a search for 25 ends at 2, and an
  // empty list gives 0.
  AIndex = low;
  return false;
}

void TmzLookupList::InsertEntry(int AIndex, const TVariant& AValue, const std::string& ADisplayText) {
  if (AIndex < 0 || AIndex > Count())
    throw EListError("List index out of bounds (" + std::to_string(AIndex) + ")");
  FItems.insert(FItems.begin() + AIndex,
                std::make_unique<TmzLookupListItem>(TmzLookupListItem{AValue, ADisplayText}));
}

const TmzLookupListItem* TmzLookupList::ItemAt(int AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) return nullptr;
  return FItems[static_cast<std::size_t>(AIndex)].get();
}
