#pragma once
// Notification objects: the data controller hands the view one of these at a time through
// OnUpdateControl, while a delivering flag is set, and destroys it afterwards. A view inspects the
// class with dynamic_cast and must not keep the object.
#include <vector>

#include "data/mzDataControllerTypes.h"
#include "platform/base/Object.h"

class TmzUpdateControlInfo : public TObject {
public:
};

class TmzDataChangedInfo : public TmzUpdateControlInfo {
public:
  TmzDataChangedInfo(TmzDataChangeKind AKind, int AItemIndex, int ARecordIndex)
      : Kind(AKind), ItemIndex(AItemIndex), RecordIndex(ARecordIndex) {}
  TmzDataChangeKind Kind;
  int ItemIndex;
  int RecordIndex;
};

class TmzLayoutChangedInfo : public TmzUpdateControlInfo {
public:
};

class TmzUpdateRecordInfo : public TmzUpdateControlInfo {
public:
  explicit TmzUpdateRecordInfo(int ARecordIndex) : RecordIndex(ARecordIndex) {}
  int RecordIndex;
};

class TmzFocusedRowChangedInfo : public TmzUpdateControlInfo {
public:
  TmzFocusedRowChangedInfo(int APrevFocusedRowIndex, int AFocusedRowIndex)
      : PrevFocusedRowIndex(APrevFocusedRowIndex), FocusedRowIndex(AFocusedRowIndex) {}
  int PrevFocusedRowIndex;
  int FocusedRowIndex;
};

class TmzFocusedRecordChangedInfo : public TmzUpdateControlInfo {
public:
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
  std::vector<int> RowIndexes;
};

class TmzSearchChangedInfo : public TmzUpdateControlInfo {
public:
};

class TmzBookmarkChangedInfo : public TmzUpdateControlInfo {
public:
};

class TmzGroupingChangingInfo : public TmzUpdateControlInfo {
public:
};
