#pragma once
// Groups of a data controller. After the records are sorted by the grouping fields, the group tree
// holds, per level, one group per run of records that compare equal on the grouping fields up to
// that level. The rows are the top-level group rows plus, inside each expanded group, its child
// groups or (at the deepest level) its records. TmzDataControllerGroups is the controller's facade
// for grouping and expanding.
#include <functional>
#include <vector>

#include "data/mzDataControllerInfo.h"

class TmzCustomDataController;

struct TmzDataGroupInfo {
  int Level = 0;
  int FirstPosition = 0;  // positions in the record list
  int LastPosition = 0;
  int ParentIndex = -1;
  bool Expanded = false;
};

class TmzDataGroups {
public:
  // ASameGroup(positionA, positionB, level) tells whether two adjacent record-list positions belong
  // to one group at that level. Expanded flags start as AExpanded.
  void Build(int APositionCount, int ALevelCount, const std::function<bool(int, int, int)>& ASameGroup,
             bool AExpanded);
  void Clear();
  int LevelCount() const { return FLevelCount; }
  int Count() const { return static_cast<int>(FGroups.size()); }
  const TmzDataGroupInfo& Group(int AIndex) const { return FGroups[static_cast<size_t>(AIndex)]; }
  void SetExpanded(int AGroupIndex, bool AExpanded, bool ARecursive);
  void SetAllExpanded(bool AExpanded);

  // Visible rows, rebuilt from the record list after building or expanding.
  void RebuildRows(const std::vector<int>& ARecordList);
  int RowCount() const { return static_cast<int>(FRows.size()); }
  const TmzRowInfo& Row(int ARowIndex) const { return FRows[static_cast<size_t>(ARowIndex)]; }
  bool IsGroupRow(int ARowIndex) const { return Row(ARowIndex).Level < FLevelCount; }
  // Row of a record-list position (-1 when hidden in a collapsed group).
  int RowOfPosition(int APosition) const;
  // Expands the groups enclosing a position; answers whether any changed (the caller then rebuilds
  // the rows).
  bool ExpandToPosition(int APosition);
  // The deepest group holding a position, -1 when none.
  int GroupOfPosition(int APosition) const;
  // The group of a group row, -1 for a data row.
  int GroupOfRow(int ARowIndex) const;

private:
  void AddRows(int AGroupIndex, const std::vector<int>& ARecordList);

  int FLevelCount = 0;
  std::vector<TmzDataGroupInfo> FGroups;    // pre-order
  std::vector<std::vector<int>> FChildren;  // per group: child groups
  std::vector<int> FTopGroups;
  std::vector<int> FDeepestGroupStarts;  // indexes of deepest-level groups, by first position
  std::vector<TmzRowInfo> FRows;
  std::vector<int> FPositionRows;  // record-list position -> row (-1 when hidden)
};

// The controller's grouping facade.
class TmzDataControllerGroups {
public:
  explicit TmzDataControllerGroups(TmzCustomDataController* AController) : FController(AController) {}
  TmzDataControllerGroups(const TmzDataControllerGroups&) = delete;
  TmzDataControllerGroups& operator=(const TmzDataControllerGroups&) = delete;
  virtual ~TmzDataControllerGroups() = default;

  int GroupingItemCount() const;
  int GroupingItemIndex(int AIndex) const;
  int LevelCount() const { return GroupingItemCount(); }
  void ChangeGrouping(int AItemIndex, int AGroupIndex);
  void ClearGrouping();
  bool IsGroupRow(int ARowIndex) const;
  bool RowExpanded(int ARowIndex) const;
  void ChangeExpanding(int ARowIndex, bool AExpanded, bool ARecursive);
  void FullExpand();
  void FullCollapse();
  // Records of the group shown by a group row, in row order (empty for a data row).
  std::vector<int> RecordsOfGroupRow(int ARowIndex) const;

private:
  TmzCustomDataController* FController;
};
