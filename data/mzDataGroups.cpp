/*
 * Turns a sorted record list into a tree of groups, and the tree into a flat list of visible rows.
 * Build fills the tree in one pass over the positions; RebuildRows then walks it and leaves out
 * whatever lies inside collapsed groups. Changing an expanded flag does not touch the rows, so
 * RebuildRows has to run after Build and again after a change of flags. The facade at the end
 * keeps no group state and forwards to the controller and its info object.
 */
#include "data/mzDataGroups.h"

#include <algorithm>

#include "data/mzDataController.h"

void TmzDataGroups::Clear() {
  FLevelCount = 0;
  FGroups.clear();
  FChildren.clear();
  FTopGroups.clear();
  FDeepestGroupStarts.clear();
  FRows.clear();
  FPositionRows.clear();
}

void TmzDataGroups::Build(int APositionCount, int ALevelCount,
                          const std::function<bool(int, int, int)>& ASameGroup, bool AExpanded) {
  Clear();
  FLevelCount = ALevelCount;
  if (ALevelCount <= 0 || APositionCount <= 0) return;
  // For each level, the index of the group that is still growing. Position 0 opens a group at
  // every level, so no -1 is left when a parent is looked up.
  std::vector<int> open(static_cast<size_t>(ALevelCount), -1);
  for (int pos = 0; pos < APositionCount; ++pos) {
    int startLevel = ALevelCount;
    if (pos == 0) {
      startLevel = 0;
    } else {
      for (int level = 0; level < ALevelCount; ++level)
        if (!ASameGroup(pos - 1, pos, level)) {
          // A difference at one level opens new groups there and at all deeper levels, even if the
          // deeper values are equal. With two levels and the keys (A,x), (A,y), (B,y), position 1
          // opens only group 2 under group 0, while position 2 opens groups 3 and 4.
          startLevel = level;
          break;
        }
    }
    for (int level = startLevel; level < ALevelCount; ++level) {
      TmzDataGroupInfo group;
      group.Level = level;
      group.FirstPosition = pos;
      group.LastPosition = pos;
      group.ParentIndex = level > 0 ? open[static_cast<size_t>(level - 1)] : -1;
      group.Expanded = AExpanded;
      int index = Count();
      FGroups.push_back(group);
      FChildren.emplace_back();
      if (group.ParentIndex >= 0)
        FChildren[static_cast<size_t>(group.ParentIndex)].push_back(index);
      else
        FTopGroups.push_back(index);
      open[static_cast<size_t>(level)] = index;
      if (level == ALevelCount - 1) FDeepestGroupStarts.push_back(index);
    }
    // Extends the open group of every level, so a parent's range covers the ranges of its
    // children.
    for (int level = 0; level < ALevelCount; ++level)
      FGroups[static_cast<size_t>(open[static_cast<size_t>(level)])].LastPosition = pos;
  }
}

void TmzDataGroups::SetExpanded(int AGroupIndex, bool AExpanded, bool ARecursive) {
  if (AGroupIndex < 0 || AGroupIndex >= Count()) return;
  FGroups[static_cast<size_t>(AGroupIndex)].Expanded = AExpanded;
  // Without ARecursive the child groups keep their own flags, which take effect again once this
  // group is expanded.
  if (ARecursive)
    for (int child : FChildren[static_cast<size_t>(AGroupIndex)]) SetExpanded(child, AExpanded, true);
}

void TmzDataGroups::SetAllExpanded(bool AExpanded) {
  for (TmzDataGroupInfo& group : FGroups) group.Expanded = AExpanded;
}

void TmzDataGroups::RebuildRows(const std::vector<int>& ARecordList) {
  FRows.clear();
  // Every position counts as hidden until AddRows reaches it. Without levels no rows are made and
  // all positions stay at -1.
  FPositionRows.assign(ARecordList.size(), -1);
  if (FLevelCount == 0) return;
  for (int group : FTopGroups) AddRows(group, ARecordList);
}

void TmzDataGroups::AddRows(int AGroupIndex, const std::vector<int>& ARecordList) {
  const TmzDataGroupInfo& group = FGroups[static_cast<size_t>(AGroupIndex)];
  // The group row carries the record at its first position. ARecordList must therefore cover the
  // positions that Build was given.
  FRows.push_back({group.Level, AGroupIndex, ARecordList[static_cast<size_t>(group.FirstPosition)]});
  if (!group.Expanded) return;
  if (group.Level < FLevelCount - 1) {
    for (int child : FChildren[static_cast<size_t>(AGroupIndex)]) AddRows(child, ARecordList);
    return;
  }
  for (int pos = group.FirstPosition; pos <= group.LastPosition; ++pos) {
    // Read before the push, so the count is the index of the row about to be added.
    FPositionRows[static_cast<size_t>(pos)] = RowCount();
    // A data row gets the level one past the deepest group, which is how IsGroupRow tells the two
    // apart.
    FRows.push_back({FLevelCount, AGroupIndex, ARecordList[static_cast<size_t>(pos)]});
  }
}

int TmzDataGroups::RowOfPosition(int APosition) const {
  if (APosition < 0 || APosition >= static_cast<int>(FPositionRows.size())) return -1;
  return FPositionRows[static_cast<size_t>(APosition)];
}

int TmzDataGroups::GroupOfPosition(int APosition) const {
  // Finds the first group that starts after APosition; the one before it is the candidate. With
  // starts 0, 3 and 5, position 4 stops at 5 and yields the group starting at 3.
  auto it = std::upper_bound(
      FDeepestGroupStarts.begin(), FDeepestGroupStarts.end(), APosition,
      [&](int pos, int group) { return pos < FGroups[static_cast<size_t>(group)].FirstPosition; });
  if (it == FDeepestGroupStarts.begin()) return -1;
  int group = *(it - 1);
  return APosition <= FGroups[static_cast<size_t>(group)].LastPosition ? group : -1;
}

bool TmzDataGroups::ExpandToPosition(int APosition) {
  bool changed = false;
  // Climbs to the top without stopping early, because an expanded group may sit inside a collapsed
  // one.
  for (int group = GroupOfPosition(APosition); group >= 0;
       group = FGroups[static_cast<size_t>(group)].ParentIndex) {
    if (!FGroups[static_cast<size_t>(group)].Expanded) {
      FGroups[static_cast<size_t>(group)].Expanded = true;
      changed = true;
    }
  }
  return changed;
}

int TmzDataGroups::GroupOfRow(int ARowIndex) const {
  if (ARowIndex < 0 || ARowIndex >= RowCount() || !IsGroupRow(ARowIndex)) return -1;
  return Row(ARowIndex).DataGroupIndex;
}

// --- Facade -----------------------------------------------------------------------------------

int TmzDataControllerGroups::GroupingItemCount() const {
  return FController->DataControllerInfo().GroupingFieldList().Count();
}

int TmzDataControllerGroups::GroupingItemIndex(int AIndex) const {
  TmzGroupingFieldList& list = FController->DataControllerInfo().GroupingFieldList();
  if (AIndex < 0 || AIndex >= list.Count()) return -1;
  return list.Entry(AIndex).Field->Index();
}

void TmzDataControllerGroups::ChangeGrouping(int AItemIndex, int AGroupIndex) {
  FController->ChangeItemGroupIndex(AItemIndex, AGroupIndex);
}

void TmzDataControllerGroups::ClearGrouping() { FController->ClearGrouping(); }

bool TmzDataControllerGroups::IsGroupRow(int ARowIndex) const {
  TmzCustomDataControllerInfo& info = FController->DataControllerInfo();
  // The range is tested first because the group list indexes its rows unchecked.
  return info.IsGrouped() && ARowIndex >= 0 && ARowIndex < info.RowCount() &&
         info.DataGroups().IsGroupRow(ARowIndex);
}

bool TmzDataControllerGroups::RowExpanded(int ARowIndex) const {
  if (!IsGroupRow(ARowIndex)) return false;
  TmzDataGroups& groups = FController->DataControllerInfo().DataGroups();
  return groups.Group(groups.GroupOfRow(ARowIndex)).Expanded;
}

void TmzDataControllerGroups::ChangeExpanding(int ARowIndex, bool AExpanded, bool ARecursive) {
  FController->DataControllerInfo().ChangeExpanding(ARowIndex, AExpanded, ARecursive);
}

void TmzDataControllerGroups::FullExpand() { FController->DataControllerInfo().FullExpanding(true); }

void TmzDataControllerGroups::FullCollapse() { FController->DataControllerInfo().FullExpanding(false); }

std::vector<int> TmzDataControllerGroups::RecordsOfGroupRow(int ARowIndex) const {
  std::vector<int> result;
  if (!IsGroupRow(ARowIndex)) return result;
  TmzCustomDataControllerInfo& info = FController->DataControllerInfo();
  const TmzDataGroupInfo& group = info.DataGroups().Group(info.DataGroups().GroupOfRow(ARowIndex));
  // Uses positions rather than rows, so a collapsed group still gives all its records.
  for (int pos = group.FirstPosition; pos <= group.LastPosition; ++pos)
    result.push_back(info.RecordList()[static_cast<size_t>(pos)]);
  return result;
}
