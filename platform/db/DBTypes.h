#pragma once
// Shared vocabulary of the dataset classes: field kinds and types, dataset states, the events a
// dataset sends to its data sources and links, search and filter options, and the database error.
#include <string>

#include "platform/base/Exception.h"
#include "platform/base/Object.h"
#include "platform/base/Set.h"

class TComponent;

class EDatabaseError : public Exception {
  using Exception::Exception;
};

// Raises EDatabaseError with AMessage, prefixed by "Name: " when AComponent has a name.
[[noreturn]] void DatabaseError(const std::string& AMessage, const TComponent* AComponent = nullptr);

// The platform's field types; the numbering is fixed (registries scan types 0 to 41).
enum TFieldType {
  ftUnknown,
  ftString,
  ftSmallint,
  ftInteger,
  ftWord,
  ftBoolean,
  ftFloat,
  ftCurrency,
  ftBCD,
  ftDate,
  ftTime,
  ftDateTime,
  ftBytes,
  ftVarBytes,
  ftAutoInc,
  ftBlob,
  ftMemo,
  ftGraphic,
  ftFmtMemo,
  ftParadoxOle,
  ftDBaseOle,
  ftTypedBinary,
  ftCursor,
  ftFixedChar,
  ftWideString,
  ftLargeint,
  ftADT,
  ftArray,
  ftReference,
  ftDataSet,
  ftOraBlob,
  ftOraClob,
  ftVariant,
  ftInterface,
  ftIDispatch,
  ftGuid,
  ftTimeStamp,
  ftFMTBcd,
  ftFixedWideChar,
  ftWideMemo,
  ftOraTimeStamp,
  ftOraInterval
};

// "String", "Integer", ... as used in error messages.
std::string FieldTypeName(TFieldType AType);

enum TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate };

enum TDataSetState {
  dsInactive,
  dsBrowse,
  dsEdit,
  dsInsert,
  dsSetKey,
  dsCalcFields,
  dsFilter,
  dsNewValue,
  dsOldValue,
  dsCurValue,
  dsBlockRead,
  dsInternalCalc,
  dsOpening
};

// What a dataset tells its data sources and their links. The argument of deFieldChange and
// deRecordChange is the TField* (or null), of deDataSetScroll the distance, of deFocusControl a
// TField** that a link may set to null to consume the request, of deDisabledStateChange 1 when the
// data source was enabled and 0 when it was disabled.
enum TDataEvent {
  deFieldChange,
  deRecordChange,
  deDataSetChange,
  deDataSetScroll,
  deLayoutChange,
  deUpdateRecord,
  deUpdateState,
  deCheckBrowseMode,
  dePropertyChange,
  deFieldListChange,
  deFocusControl,
  deParentScroll,
  deConnectChange,
  deReconcileError,
  deDisabledStateChange
};

enum TLocateOption { loCaseInsensitive, loPartialKey };
using TLocateOptions = TSet<TLocateOption>;

enum TFilterOption { foCaseInsensitive, foNoPartialCompare };
using TFilterOptions = TSet<TFilterOption>;

// A bookmark names a record independently of its position; empty means none.
using TBookmark = std::string;

// Error texts of the dataset classes.
inline constexpr const char* SDataSetClosed = "Cannot perform this operation on a closed dataset";
inline constexpr const char* SDataSetOpen = "Cannot perform this operation on an open dataset";
inline constexpr const char* SNotEditing = "Dataset not in edit or insert mode";
inline constexpr const char* SDataSetReadOnly = "Cannot modify a read-only dataset";
inline constexpr const char* SDataSetEmpty = "Cannot perform this operation on an empty dataset";
inline constexpr const char* SRecordNotFound = "Record not found";
