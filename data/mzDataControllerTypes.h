#pragma once
// Small shared vocabulary of the data controller: options, sort orders, data-change kinds, edit
// state bits, the change flags of the row information, the controller's pending notification bits
// and the controller's exception.
#include <cstdint>

#include "platform/base/Exception.h"
#include "platform/base/Set.h"

class EmzInvalidDataControllerOperation : public Exception {
  using Exception::Exception;
};

// Error texts of the controller (raised as EmzInvalidDataControllerOperation).
inline constexpr const char* mzsRecordIndexError = "RecordIndex out of range";
inline constexpr const char* mzsItemIndexError = "ItemIndex out of range";
inline constexpr const char* mzsRowIndexError = "RowIndex out of range";
inline constexpr const char* mzsItemExistsError = "Item already exists";
inline constexpr const char* mzsProviderModeError = "This operation is not supported in provider mode";
inline constexpr const char* mzsInvalidStreamFormat = "Invalid stream format";

enum TmzDataControllerOption {
  dcoAnsiSort,
  dcoCaseInsensitive,
  dcoAssignGroupingValues,
  dcoAssignMasterDetailKeys,
  dcoSaveExpanding,
  dcoSortByDisplayText,
  dcoFocusTopRowAfterSorting,
  dcoGroupsAlwaysExpanded,
  dcoImmediatePost,
  dcoInsertOnNewItemRowFocusing
};
using TmzDataControllerOptions = TSet<TmzDataControllerOption>;
inline constexpr TmzDataControllerOptions mzDefaultDataControllerOptions{
    dcoAssignGroupingValues, dcoAssignMasterDetailKeys, dcoSaveExpanding};

enum TmzDataSortOrder { soNone, soAscending, soDescending };

// What a data change touched: one value of one record, one record, a record added or deleted, or
// everything.
enum TmzDataChangeKind { dcValue = 0, dcRecord = 1, dcNewRecord = 2, dcDeleteRecord = 3, dcTotal = 4 };

// EditState bits (bit = 1 << position).
enum TmzDataControllerEditStateFlag { dceInsert, dceEdit, dceChanging, dceModified };
using TmzDataControllerEditState = TSet<TmzDataControllerEditStateFlag>;

// EditOperations bits (bit = 1 << position).
enum TmzDataControllerEditOperation { dceoAppend, dceoDelete, dceoEdit, dceoInsert, dceoShowEdit };
using TmzDataControllerEditOperations = TSet<TmzDataControllerEditOperation>;

// The index that AIndex has after the entry at AFrom moved to ATo (the others close up behind it).
inline int MovedIndex(int AIndex, int AFrom, int ATo) {
  if (AIndex == AFrom) return ATo;
  if (AFrom < ATo && AIndex > AFrom && AIndex <= ATo) return AIndex - 1;
  if (ATo < AFrom && AIndex >= ATo && AIndex < AFrom) return AIndex + 1;
  return AIndex;
}

// Change flags of the row information (bit = 1 << position).
enum TmzDataControllerChange {
  dccRecords,        // 0x001: rebuild the record list and filter
  dccGrouping,       // 0x002
  dccSorting,        // 0x004
  dccFocusedRow,     // 0x008
  dccView,           // 0x010: layout only
  dccExpanding,      // 0x020
  dccResetFocus,     // 0x040
  dccSelection,      // 0x080
  dccSummary,        // 0x100
  dccFocusedRecord,  // 0x200
  dccRecordValues    // 0x400: only the values of one record changed (its row is placed anew)
};
using TmzDataControllerChanges = TSet<TmzDataControllerChange>;

// Pending notification bits of the controller (bit = 1 << position).
enum TmzDataControllerNotification {
  dcnLayout,       // 0x0001
  dcnData,         // 0x0002
  dcnFocus,        // 0x0004
  dcnSelection,    // 0x0008
  dcnStructure,    // 0x0010: delivered as a layout change
  dcnSummary,      // 0x0020: delivered as a layout change
  dcnSearch,       // 0x0040
  dcnSorting,      // 0x0080
  dcnGrouping,     // 0x0100
  dcnMaster,       // 0x0200
  dcnBookmark,     // 0x0400
  dcnUpdateRecord  // 0x0800
};
using TmzDataControllerNotifications = TSet<TmzDataControllerNotification>;

// The editing record's "none" value and the anchors' "unused" value.
inline constexpr int mzNoRecord = -2147483647;  // 0x80000001
