/*
 * Keeps the row tree consistent: depth and position are computed from the parent links on demand,
 * and a condition's value list is fitted to its operator.
 */
#include "filter/mzFilterControlRows.h"

#include <algorithm>

TmzCustomRowViewInfo::TmzCustomRowViewInfo(TmzGroupViewInfo* AParent) : FParent(AParent) {}

int TmzCustomRowViewInfo::Level() const {
  int level = 0;
  for (const TmzGroupViewInfo* p = FParent; p; p = p->Parent()) ++level;
  return level;
}

bool TmzCustomRowViewInfo::IsLast() const { return !FParent || FParent->IndexOf(this) == FParent->RowCount() - 1; }

int TmzGroupViewInfo::IndexOf(const TmzCustomRowViewInfo* ARow) const {
  for (int i = 0; i < RowCount(); ++i)
    if (FRows[size_t(i)].get() == ARow) return i;
  return -1;
}

void TmzGroupViewInfo::Remove(const TmzCustomRowViewInfo* ARow) {
  // Destroys the row, and a group's whole subtree with it, so pointers to them must not be used
  // afterwards.
  std::erase_if(FRows, [&](const auto& ARowPtr) { return ARowPtr.get() == ARow; });
}

void TmzConditionViewInfo::SetOperator(TmzFilterDialogOperator AValue) {
  Operator = AValue;
  if (!mzFilterDialogOperatorHasValues(AValue)) {
    Values.clear();
    return;
  }
  if (Values.empty()) Values.push_back({});
  if (mzIsBetweenOperator(AValue)) {
    // Three in-list values 1, 2, 3 become 1, 2; a single 5 becomes 5 and Null.
    Values.resize(std::min<size_t>(Values.size(), 2));
    if (Values.size() < 2) Values.push_back({});
  } else if (!mzIsInListOperator(AValue)) {
    Values.resize(1);
  }
}

void TmzConditionViewInfo::ResetValues() {
  Values.clear();
  if (mzFilterDialogOperatorHasValues(Operator)) Values.push_back({});
}
