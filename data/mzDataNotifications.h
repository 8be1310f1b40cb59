#pragma once
// Notification objects: the data controller hands the view one of these at a time through
// OnUpdateControl, while a delivering flag is set, and destroys it afterwards. A view inspects the
// class with dynamic_cast and must not keep the object.
#include <vector>

#include "data/mzDataControllerTypes.h"
#include "platform/base/Object.h"

class TmzUpdateControlInfo : public TObject {
public:
  std::string ClassName() const override { return "TmzUpdateControlInfo"; }
};

class TmzDataChangedInfo : public TmzUpdateControlInfo {
public:
  TmzDataChangedInfo(TmzDataChangeKind AKind, int AItemIndex, int ARecordIndex)
      : Kind(AKind), ItemIndex(AItemIndex), RecordIndex(ARecordIndex) {}
  std::string ClassName() const override { return "TmzDataChangedInfo"; }
  TmzDataChangeKind Kind;
  int ItemIndex;
  int RecordIndex;
};

class TmzLayoutChangedInfo : public TmzUpdateControlInfo {
public:
  std::string ClassName() const override { return "TmzLayoutChangedInfo"; }
};

class TmzUpdateRecordInfo : public TmzUpdateControlInfo {
public:
  explicit TmzUpdateRecordInfo(int ARecordIndex) : RecordIndex(ARecordIndex) {}
  std::string ClassName() const override { return "TmzUpdateRecordInfo"; }
  int RecordIndex;
};

class TmzFocusedRowChangedInfo : public TmzUpdateControlInfo {
public:
  TmzFocusedRowChangedInfo(int APrevFocusedRowIndex, int AFocusedRowIndex)
      : PrevFocusedRowIndex(APrevFocusedRowIndex), FocusedRowIndex(AFocusedRowIndex) {}
  std::string ClassName() const override { return "TmzFocusedRowChangedInfo"; }
  int PrevFocusedRowIndex;
  int FocusedRowIndex;
};

class TmzFocusedRecordChangedInfo : public TmzUpdateControlInfo {
public:
  std::string ClassName() const override { return "TmzFocusedRecordChangedInfo"; }
  int PrevFocusedRecordIndex = -1;
  int FocusedRecordIndex = -1;
  int PrevFocusedRowIndex = -1;
  int FocusedRowIndex = -1;
  bool NewItemRowFocusingChanged = false;
};

// RowIndexes: when at most one row was selected before and at most one after, the previously
// selected row (if any) and the newly selected row (if any and different); otherwise empty.
class TmzSelectionChangedInfo : public TmzUpdateControlInfo {
public:
  std::string ClassName() const override { return "TmzSelectionChangedInfo"; }
  std::vector<int> RowIndexes;
};

class TmzSearchChangedInfo : public TmzUpdateControlInfo {
public:
  std::string ClassName() const override { return "TmzSearchChangedInfo"; }
};

class TmzBookmarkChangedInfo : public TmzUpdateControlInfo {
public:
  std::string ClassName() const override { return "TmzBookmarkChangedInfo"; }
};

class TmzGroupingChangingInfo : public TmzUpdateControlInfo {
public:
  std::string ClassName() const override { return "TmzGroupingChangingInfo"; }
};
