/*
 * Keeps recently used entries behind owning pointers, newest in front, and reports changes of the
 * list through Changed. The list of recent filters also holds raw pointers to the entries worth
 * showing; Changed empties them, so UpdateVisibleItems has to run after a change before
 * VisibleItems can return anything.
 */
#include "grid/table/mzMRUItems.h"

#include <algorithm>

#include "data/mzVariantUtils.h"

TmzMRUItem* TmzMRUItems::Items(int AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? FItems[size_t(AIndex)].get() : nullptr;
}

void TmzMRUItems::SetMaxCount(int AValue) {
  AValue = std::max(AValue, 0);
  if (FMaxCount == AValue) return;
  FMaxCount = AValue;
  const int before = Count();
  Trim();
  // Raising the limit, or setting it to 0, drops no entry and is therefore not reported.
  if (Count() != before) Changed();
}

TmzMRUItem* TmzMRUItems::Add(std::unique_ptr<TmzMRUItem> AItem) {
  auto same =
      std::find_if(FItems.begin(), FItems.end(), [&](const auto& AEntry) { return AEntry->IsSameEntry(*AItem); });
  if (same != FItems.end()) {
    // Only the match moves and the others keep their order: with A, B, C listed, adding an equal
    // of C gives C, A, B.
    std::rotate(FItems.begin(), same, same + 1);
  } else {
    FItems.insert(FItems.begin(), std::move(AItem));
    Trim();
  }
  Changed();
  return FItems.front().get();
}

void TmzMRUItems::Delete(int AIndex) {
  if (AIndex < 0 || AIndex >= Count()) return;
  FItems.erase(FItems.begin() + AIndex);
  Changed();
}

void TmzMRUItems::Clear() {
  if (FItems.empty()) return;
  FItems.clear();
  Changed();
}

void TmzMRUItems::Trim() {
  if (FMaxCount > 0 && Count() > FMaxCount) FItems.resize(size_t(FMaxCount));
}

bool TmzGridFilterMRUValueItem::IsSameEntry(const TmzMRUItem& AOther) const {
  const auto* other = dynamic_cast<const TmzGridFilterMRUValueItem*>(&AOther);
  return other && CompareVariants(FValue, other->FValue) == 0;
}

bool TmzGridFilterMRUItem::IsSameEntry(const TmzMRUItem& AOther) const {
  const auto* other = dynamic_cast<const TmzGridFilterMRUItem*>(&AOther);
  return other && FCriteria->IsEqualTo(*other->FCriteria);
}

void TmzGridFilterMRUItems::UpdateVisibleItems(const TmzFilterCriteria& ACurrent) {
  FVisible.clear();
  for (int i = 0; i < Count(); ++i) {
    // The cast is unchecked, so this list must hold TmzGridFilterMRUItem entries only.
    auto* item = static_cast<TmzGridFilterMRUItem*>(Items(i));
    if (!item->Criteria().IsEqualTo(ACurrent)) FVisible.push_back(item);
  }
}

TmzGridFilterMRUItem* TmzGridFilterMRUItems::VisibleItems(int AIndex) const {
  return AIndex >= 0 && AIndex < VisibleCount() ? FVisible[size_t(AIndex)] : nullptr;
}
