/*
 * Row lookups and edits use binary search over entries held in ascending row order, one per row.
 * Assign restores that order itself, so it accepts unsorted input with repeats. The record methods
 * scan the whole vector instead, since record numbers need not follow row order. Where a change is
 * reported, this happens after the entries are consistent again, so a handler can read them.
 */
#include "data/mzDataSelection.h"

#include <algorithm>

int TmzDataSelection::LowerBound(int ARowIndex) const {
  auto it = std::lower_bound(FEntries.begin(), FEntries.end(), ARowIndex,
                             [](const TmzSelectionEntry& e, int row) { return e.RowIndex < row; });
  return static_cast<int>(it - FEntries.begin());
}

int TmzDataSelection::FindByRowIndex(int ARowIndex) const {
  int i = LowerBound(ARowIndex);
  return (i < Count() && FEntries[static_cast<size_t>(i)].RowIndex == ARowIndex) ? i : -1;
}

bool TmzDataSelection::IsRecordSelected(int ARecordIndex) const {
  return std::any_of(FEntries.begin(), FEntries.end(),
                     [&](const TmzSelectionEntry& e) { return e.Level >= 0 && e.RecordIndex == ARecordIndex; });
}

void TmzDataSelection::EraseAt(int AIndex) {
  // The test reads the entry, so it has to come before the erase.
  if (FEntries[static_cast<size_t>(AIndex)].RowIndex == FAnchorRowIndex) FAnchorRowIndex = -1;
  FEntries.erase(FEntries.begin() + AIndex);
}

bool TmzDataSelection::ChangeSelection(int ARowIndex, int ALevel, int ARecordIndex, bool ASelect) {
  int i = LowerBound(ARowIndex);
  bool present = i < Count() && FEntries[static_cast<size_t>(i)].RowIndex == ARowIndex;
  // With rows 2 and 5 selected, selecting 5 again or deselecting 4 ends here without a report.
  if (present == ASelect) return false;
  if (ASelect)
    FEntries.insert(FEntries.begin() + i, TmzSelectionEntry{ALevel, ARecordIndex, ARowIndex});
  else
    EraseAt(i);
  Changed();
  return true;
}

void TmzDataSelection::Clear() {
  if (FEntries.empty()) return;
  FEntries.clear();
  FAnchorRowIndex = -1;
  Changed();
}

void TmzDataSelection::Assign(std::vector<TmzSelectionEntry> AEntries) {
  std::sort(AEntries.begin(), AEntries.end(),
            [](const TmzSelectionEntry& a, const TmzSelectionEntry& b) { return a.RowIndex < b.RowIndex; });
  // unique drops neighbours only, hence the sort before it. Which of two entries for one row
  // survives is unspecified.
  AEntries.erase(
      std::unique(AEntries.begin(), AEntries.end(),
                  [](const TmzSelectionEntry& a, const TmzSelectionEntry& b) { return a.RowIndex == b.RowIndex; }),
      AEntries.end());
  // Compared before the move below empties AEntries.
  bool same = AEntries.size() == FEntries.size() &&
              std::equal(AEntries.begin(), AEntries.end(), FEntries.begin(),
                         [](const TmzSelectionEntry& a, const TmzSelectionEntry& b) {
                           return a.Level == b.Level && a.RecordIndex == b.RecordIndex && a.RowIndex == b.RowIndex;
                         });
  FEntries = std::move(AEntries);
  if (!same) Changed();
}

void TmzDataSelection::RecordRemoved(int ARecordIndex) {
  bool changed = false;
  // Walking backwards keeps the positions still to be visited valid after an erase. Removing
  // record 3 turns an entry for record 5 into 4; such a shift alone sends no report.
  for (int i = Count() - 1; i >= 0; --i) {
    TmzSelectionEntry& e = FEntries[static_cast<size_t>(i)];
    if (e.Level < 0) continue;
    if (e.RecordIndex == ARecordIndex) {
      EraseAt(i);
      changed = true;
    } else if (e.RecordIndex > ARecordIndex) {
      --e.RecordIndex;
    }
  }
  if (changed) Changed();
}

void TmzDataSelection::RecordInserted(int ARecordIndex) {
  // Inserting at 3 turns record 3 into 4 and leaves 2 alone.
  for (TmzSelectionEntry& e : FEntries)
    if (e.Level >= 0 && e.RecordIndex >= ARecordIndex) ++e.RecordIndex;
}

void TmzDataSelection::RemoveRecordsIf(const std::function<bool(int)>& ARemove) {
  bool changed = false;
  for (int i = Count() - 1; i >= 0; --i) {
    const TmzSelectionEntry& e = FEntries[static_cast<size_t>(i)];
    if (e.Level >= 0 && ARemove(e.RecordIndex)) {
      EraseAt(i);
      changed = true;
    }
  }
  if (changed) Changed();
}

void TmzDataSelection::Changed() {
  if (OnChanged) OnChanged();
}
