/*
 * Presents the records of a storage as a cursor with editing, filtering and searching, while
 * descendants do the actual reading and writing through the Internal methods. Only a window of
 * ascending record ids is held; navigation extends, trims or replaces it, and positions and counts
 * stay -1 until someone asks for them. Field reads go through ActiveValues, which picks the record
 * being calculated, the probed one, the edit buffer or the current one. Edits collect in FEditRow
 * until Post hands them to the storage, and the steps end in DataEvent, which tells the data
 * sources.
 */
#include "platform/db/DataSet.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/base/FormatSettings.h"
#include "platform/base/ScopedValue.h"
#include "platform/db/DataSource.h"
#include "platform/db/FilterExpression.h"

namespace {

bool Blank(const TVariant& AValue) { return AValue.IsNull() || AValue.IsEmpty(); }

// Decides whether a field may be bound to a column of another type. Types outside the five groups
// get a number of their own, so ftString fits an ftWideString column, but ftInteger does not fit
// ftSmallint.
bool SameFamily(TFieldType A, TFieldType B) {
  auto family = [](TFieldType t) {
    switch (t) {
      case ftString:
      case ftFixedChar:
      case ftWideString:
      case ftFixedWideChar:
        return 1;
      case ftMemo:
      case ftFmtMemo:
      case ftWideMemo:
        return 2;
      case ftFloat:
      case ftBCD:
      case ftFMTBcd:
        return 3;
      case ftDateTime:
      case ftTimeStamp:
        return 4;
      case ftBlob:
      case ftGraphic:
      case ftBytes:
      case ftVarBytes:
      case ftTypedBinary:
        return 5;
      default:
        return 100 + static_cast<int>(t);
    }
  };
  return family(A) == family(B);
}

// Reads a bookmark as a decimal record id. Text left over after the digits makes it invalid, so
// "12x" fails; ARowId may have been written even then, and callers must look at the result first.
bool ParseBookmark(const TBookmark& ABookmark, std::int64_t& ARowId) {
  if (ABookmark.empty()) return false;
  char* end = nullptr;
  ARowId = std::strtoll(ABookmark.c_str(), &end, 10);
  return end && *end == '\0';
}

// A blank key matches only a blank value, and a blank value matches no other key. With
// loPartialKey the key must be a prefix of the text: "Sm" finds "Smith", but not "Asmith".
bool KeyMatches(const TVariant& AValue, const TVariant& AKey, bool AString, TLocateOptions AOptions) {
  if (Blank(AKey)) return Blank(AValue);
  if (Blank(AValue)) return false;
  if (AString || AValue.IsString()) {
    std::string text = AValue.AsString();
    std::string key = AKey.AsString();
    if (AOptions.Contains(loCaseInsensitive)) {
      text = AnsiUpperCase(text);
      key = AnsiUpperCase(key);
    }
    if (AOptions.Contains(loPartialKey)) return text.compare(0, key.size(), key) == 0;
    return text == key;
  }
  // Values that cannot be compared count as different, so one odd record does not abort a whole
  // search.
  try {
    return VarEquals(AValue, AKey);
  } catch (const Exception&) {
    return false;
  }
}

}  // namespace

// Brackets code that points FProbeRow at other records. The former probe row is put back on exit,
// also after an exception, so a lookup made while a filter is being tested does not disturb the
// outer test.
class TDataSet::TProbeScope {
public:
  explicit TProbeScope(TDataSet& ADataSet) : FDataSet(ADataSet), FSaved(ADataSet.FProbeRow) {
    FDataSet.BeginBulk();
  }
  ~TProbeScope() {
    // The shared probe buffer may hold another record by now, so the restored probe row has to
    // load its values again.
    FDataSet.FProbeLoaded.reset();
    FDataSet.FProbeRow = FSaved;
    // Calculated values were worked out for a probed record and do not belong to the row that is
    // active from here on.
    FDataSet.FCalcValid = false;
    FDataSet.EndBulk();
  }
  TProbeScope(const TProbeScope&) = delete;
  TProbeScope& operator=(const TProbeScope&) = delete;

private:
  TDataSet& FDataSet;
  std::optional<std::int64_t> FSaved;
};

TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner), FFields(this), FAggFields(this) {}

TDataSet::~TDataSet() {
  // A descendant closes itself while its part still exists; this only drops what is left.
  if (FState != dsInactive) {
    // Set directly rather than through SetState, so no source is notified by a half-destroyed
    // dataset.
    FState = dsInactive;
    FWindow.clear();
  }
  while (!FDataSources.empty()) FDataSources.back()->SetDataSet(nullptr);
  if (FDefaultFields) DestroyDefaultFields();
  // Fields that outlive the dataset must not keep a pointer to it.
  for (TField* field : FFields.FList) field->FDataSet = nullptr;
  FFields.FList.clear();
}

// --- Opening and closing ----------------------------------------------------------------------

void TDataSet::CheckActive() const {
  if (!Active()) DatabaseError(SDataSetClosed, this);
}

void TDataSet::CheckInactive() const {
  if (Active()) DatabaseError(SDataSetOpen, this);
}

// Opening reads the first records before the state changes, so a failed opening leaves the dataset
// inactive and sends no state event. Closing throws away a pending edit without posting it.
void TDataSet::SetActive(bool AValue) {
  if (AValue && IsLoading()) {
    // Opened when the owner has finished loading.
    FStreamedActive = true;
    return;
  }
  // Closing during loading also cancels an opening that was put off until Loaded.
  if (!AValue) FStreamedActive = false;
  if (AValue == Active()) return;
  if (AValue) {
    OpenCursor();
    SetState(dsBrowse);
    CallEvent(AfterOpen, this);
  } else {
    CallEvent(BeforeClose, this);
    FInsertPosition = -1;
    FEditRow = TDataRow();
    SetState(dsInactive);
    CloseCursor();
  }
}

void TDataSet::Loaded() {
  TComponent::Loaded();
  if (FStreamedActive) {
    // Cleared before the attempt, so an opening that raises is not repeated by a later call.
    FStreamedActive = false;
    SetActive(true);
  }
}

// Opens the storage, binds the fields and reads the first window. If a later step fails, the
// storage is closed again and the fields created here are deleted, while fields defined beforehand
// stay.
void TDataSet::OpenCursor() {
  InternalOpen();
  try {
    // Fields are created from the column definitions only when none exist; a dataset with its own
    // fields shows just those.
    if (FFields.Count() == 0) CreateDefaultFields();
    BindFields();
    ReadRows();
  } catch (...) {
    FWindow.clear();
    InternalClose();
    if (FDefaultFields) DestroyDefaultFields();
    throw;
  }
}

void TDataSet::ReadRows() {
  ForgetRowValues();
  FVisibleCount = -1;
  // Must come before the window is read, because both the storage condition and AcceptRow depend
  // on what it prepares.
  PrepareFilter();
  ResetWindowAtStart();
  FBof = true;
  FEof = FWindow.empty();
  FCalcValues.assign(static_cast<std::size_t>(FCalcFieldCount), TVariant::Null());
  FCalcValid = false;
}

void TDataSet::CloseCursor() {
  InternalClose();
  FWindow.clear();
  // -1 stands for "not known yet" in both numbers; 0 would be a valid position and a valid count.
  FWindowBase = FVisibleCount = -1;
  FWindowAtStart = FWindowAtEnd = false;
  ForgetRowValues();
  FCurrentValues.clear();
  FProbeValues.clear();
  FCurrent = -1;
  FBof = FEof = true;
  FCalcValues.clear();
  FCalcValid = false;
  // Fields that survive the closing are unbound: number 0 becomes column -1 in GetFieldValue,
  // which then reads as null.
  for (TField* field : FFields.FList) {
    field->FFieldNo = 0;
    field->FCalcSlot = -1;
  }
  if (FDefaultFields) DestroyDefaultFields();
}

void TDataSet::CreateDefaultFields() {
  for (const TFieldDef& def : FFieldDefs) {
    TField* field = CreateFieldForType(def.DataType, this);
    // A column type without a field class is left out instead of failing the opening.
    if (!field) continue;
    field->FFieldName = def.Name;
    if (def.DataType == ftString || def.DataType == ftFixedChar || def.DataType == ftWideString)
      field->FSize = def.Size;
    field->FRequired = def.Required;
    AddField(field);
  }
  FDefaultFields = true;
}

// Deletes the fields that this dataset owns, which are those CreateDefaultFields made with it as
// owner.
void TDataSet::DestroyDefaultFields() {
  FDefaultFields = false;
  // A copy is walked because deleting a field can take it out of the dataset's own list.
  std::vector<TField*> fields = FFields.FList;
  for (TField* field : fields)
    if (field->Owner() == this) delete field;
}

// Connects each field to its source of values: data fields get the column index plus one,
// calculated and lookup fields a slot in FCalcValues. Two calculated fields and a lookup field get
// slots 0, 1 and 2, and FCalcFieldCount becomes 3.
void TDataSet::BindFields() {
  int slots = 0;
  for (TField* field : FFields.FList) {
    field->FFieldNo = 0;
    field->FCalcSlot = -1;
    switch (field->FieldKind()) {
      case fkData: {
        const int index = FFieldDefs.IndexOf(field->FieldName());
        if (index < 0) DatabaseError("Field '" + field->DisplayName() + "' not found", this);
        const TFieldDef& def = FFieldDefs[index];
        if (!SameFamily(field->DataType(), def.DataType))
          DatabaseError("Type mismatch for field '" + field->DisplayName() + "', expecting: " +
                            FieldTypeName(field->DataType()) + " actual: " + FieldTypeName(def.DataType),
                        this);
        field->FFieldNo = index + 1;
        break;
      }
      case fkCalculated:
      case fkInternalCalc:
      case fkLookup:
        field->FCalcSlot = slots++;
        break;
      default:
        break;
    }
  }
  FCalcFieldCount = slots;
}

void TDataSet::SetReadOnly(bool AValue) {
  CheckInactive();
  FReadOnly = AValue;
}

// A real change of state clears FModified, so each edit or insert starts unmodified. Code that
// needs a state only for a moment assigns FState through TScopedValue instead, which sends no
// event.
void TDataSet::SetState(TDataSetState AValue) {
  if (FState == AValue) return;
  FState = AValue;
  FModified = false;
  DataEvent(deUpdateState, 0);
}

// --- Fields -----------------------------------------------------------------------------------

void TDataSet::AddField(TField* AField) {
  FFields.FList.push_back(AField);
  AField->FDataSet = this;
}

void TDataSet::RemoveField(TField* AField) {
  auto& list = FFields.FList;
  list.erase(std::remove(list.begin(), list.end(), AField), list.end());
  AField->FDataSet = nullptr;
}

void TDataSet::MoveField(TField* AField, int AIndex) {
  auto& list = FFields.FList;
  auto it = std::find(list.begin(), list.end(), AField);
  if (it == list.end()) return;
  list.erase(it);
  // The limit is taken after the field was removed: with three fields, index 9 becomes 2, which
  // puts the field last.
  AIndex = std::clamp(AIndex, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + AIndex, AField);
}

std::vector<TField*> TDataSet::GetFieldList(const std::string& AFieldNames) const {
  std::vector<TField*> fields;
  for (const std::string& name : SplitFieldNames(AFieldNames)) fields.push_back(FieldByName(name));
  return fields;
}

// One field gives its plain value, several give an array in the order of the names. SetFieldValues
// takes the same shapes.
TVariant TDataSet::FieldValues(const std::string& AFieldNames) const {
  std::vector<TField*> fields = GetFieldList(AFieldNames);
  if (fields.size() == 1) return fields[0]->Value();
  std::vector<TVariant> values;
  for (TField* field : fields) values.push_back(field->Value());
  return TVariant::VarArrayOf(std::move(values));
}

void TDataSet::SetFieldValues(const std::string& AFieldNames, const TVariant& AValues) {
  std::vector<TField*> fields = GetFieldList(AFieldNames);
  // An array given for a single field goes through the loop below, which assigns its first
  // element.
  if (fields.size() == 1 && !AValues.IsArray()) {
    fields[0]->SetValue(AValues);
    return;
  }
  for (std::size_t i = 0; i < fields.size(); ++i)
    fields[i]->SetValue(AValues.Element(AValues.ArrayLowBound() + static_cast<int>(i)));
}

// Loads a record into ABuffer unless ALoaded says it is already there, so reading ten fields of
// one record costs one read. The reference is valid until the same buffer is loaded with another
// record.
const std::vector<TVariant>& TDataSet::RowValues(std::int64_t ARowId, std::vector<TVariant>& ABuffer,
                                                 std::optional<std::int64_t>& ALoaded) const {
  if (ALoaded != ARowId) {
    // Forgotten before the read: if the storage raises halfway, the partly filled buffer is not
    // taken for a loaded record.
    ALoaded.reset();
    const_cast<TDataSet*>(this)->InternalReadRow(ARowId, ABuffer, Sequential());
    ALoaded = ARowId;
  }
  return ABuffer;
}

// Sequential reading ends with the last nested scope, and not while controls are disabled; in that
// case EnableControls ends it.
void TDataSet::EndBulk() {
  if (--FBulkCount == 0 && FDisableCount == 0) InternalEndSequential();
}

// The order of the tests is the rule. A record being calculated comes first, then a probed one, so
// that filters and searches see the tested record even while an edit is pending. Null means there
// is no record to read.
const std::vector<TVariant>* TDataSet::ActiveValues() const {
  if (FCalcRow) return FCalcRow;
  if (FProbeRow) return &RowValues(*FProbeRow, FProbeValues, FProbeLoaded);
  if (FState == dsEdit || FState == dsInsert) return &FEditRow.Values;
  if (!HasCurrent()) return nullptr;
  return &RowValues(CurrentRowId(), FCurrentValues, FCurrentLoaded);
}

TVariant TDataSet::GetFieldValue(const TField* AField) const {
  if (!Active()) return TVariant::Null();
  switch (AField->FieldKind()) {
    case fkData: {
      const int column = AField->FieldNo() - 1;
      if (column < 0) return TVariant::Null();
      const std::vector<TVariant>* values = ActiveValues();
      // A record may hold fewer values than there are columns; the rest read as null.
      if (!values || column >= static_cast<int>(values->size())) return TVariant::Null();
      return (*values)[static_cast<std::size_t>(column)];
    }
    case fkCalculated:
    case fkInternalCalc:
    case fkLookup: {
      EnsureCalcFields();
      const int slot = AField->FCalcSlot;
      if (slot < 0 || slot >= static_cast<int>(FCalcValues.size())) return TVariant::Null();
      return FCalcValues[static_cast<std::size_t>(slot)];
    }
    default:
      return TVariant::Null();
  }
}

// Fills FCalcValues for the active record on the first read of a calculated or lookup field.
// Whatever moves the cursor, probes a record or changes a value clears FCalcValid to have this
// done again.
void TDataSet::EnsureCalcFields() const {
  // While a calculation runs, reading another calculated field returns what its slot holds so far
  // instead of starting over without end.
  if (FCalcValid || FCalculating) return;
  FCalcValues.assign(static_cast<std::size_t>(FCalcFieldCount), TVariant::Null());
  // Without calculated fields or without a record the nulls assigned above are the result.
  const std::vector<TVariant>* row = FCalcFieldCount > 0 ? ActiveValues() : nullptr;
  if (!row) {
    FCalcValid = true;
    return;
  }
  auto* self = const_cast<TDataSet*>(this);
  // The handler reads the record being calculated whatever the state says meanwhile.
  struct TCalcScope {
    // The destructor also runs when the handler raises. The values then count as valid, so the
    // handler is not called again for each field read of the same record.
    TDataSet* Self;
    ~TCalcScope() {
      Self->FCalcRow = nullptr;
      Self->FCalculating = false;
      Self->FCalcValid = true;
    }
  } scope{self};
  FCalcRow = row;
  FCalculating = true;
  // Lookup values come first, so that OnCalcFields can use them.
  for (TField* field : FFields.FList)
    if (field->FieldKind() == fkLookup && field->FCalcSlot >= 0)
      FCalcValues[static_cast<std::size_t>(field->FCalcSlot)] = LookupValue(field);
  if (OnCalcFields) {
    // In this state SetFieldValue writes to the calculated slots and does not require an edit.
    const TScopedValue<TDataSetState> calc(self->FState, dsCalcFields);  // nobody is notified
    OnCalcFields(self);
  }
}

TVariant TDataSet::LookupValue(const TField* AField) const {
  TDataSet* lookup = AField->LookupDataSet();
  if (!lookup || !lookup->Active() || AField->KeyFields().empty()) return TVariant::Null();
  // Read while FCalcRow is set, so the keys come from the record being calculated.
  TVariant keys = FieldValues(AField->KeyFields());
  if (keys.IsArray()) {
    // One blank key is enough for a null result. Passed on, it would match records whose key is
    // blank too, as KeyMatches treats two blanks as equal.
    for (const TVariant& key : keys.Elements())
      if (Blank(key)) return TVariant::Null();
  } else if (Blank(keys)) {
    return TVariant::Null();
  }
  return lookup->Lookup(AField->LookupKeyFields(), keys, AField->LookupResultField());
}

// Puts a value into the edit buffer, or into a calculated slot during OnCalcFields. Nothing
// reaches the storage before Post.
void TDataSet::SetFieldValue(TField* AField, const TVariant& AValue) {
  // Slots are filled without events and without marking the record modified. A data field has slot
  // -1, so assigning to it here does nothing.
  if (FState == dsCalcFields) {
    const int slot = AField->FCalcSlot;
    if (slot >= 0 && slot < static_cast<int>(FCalcValues.size()))
      FCalcValues[static_cast<std::size_t>(slot)] = AValue;
    return;
  }
  if (FState != dsEdit && FState != dsInsert) DatabaseError(SNotEditing, this);
  if (AField->FieldKind() == fkLookup) {
    // A lookup field is written through its key fields.
    TDataSet* lookup = AField->LookupDataSet();
    if (!lookup) DatabaseError("Field '" + AField->DisplayName() + "' cannot be modified", this);
    // The lookup runs in reverse: the shown value is searched in the result field and yields the
    // keys. A value that is not found gives null, which then clears each key field.
    TVariant keys = Blank(AValue) ? TVariant::Null()
                                  : lookup->Lookup(AField->LookupResultField(), AValue, AField->LookupKeyFields());
    std::vector<TField*> keyFields = GetFieldList(AField->KeyFields());
    for (std::size_t i = 0; i < keyFields.size(); ++i)
      keyFields[i]->SetValue(keys.IsArray() ? keys.Element(keys.ArrayLowBound() + static_cast<int>(i)) : keys);
    return;
  }
  const int column = AField->FieldNo() - 1;
  // Calculated fields end here outside OnCalcFields: their field number is 0 and the column
  // therefore -1.
  if (column < 0 || column >= static_cast<int>(FEditRow.Values.size()))
    DatabaseError("Field '" + AField->DisplayName() + "' cannot be modified", this);
  FEditRow.Values[static_cast<std::size_t>(column)] = AValue;
  FChangedColumns[static_cast<std::size_t>(column)] = true;
  FModified = true;
  // Cleared before the events, so a handler that reads a calculated field gets it worked out from
  // the new value.
  FCalcValid = false;
  CallEvent(AField->OnChange, AField);
  DataEvent(deFieldChange, reinterpret_cast<std::intptr_t>(AField));
}

// --- The window of record identities ----------------------------------------------------------

namespace {
// Identities read at a time: a screen of cards and then some, one server round trip.
constexpr int WindowStep = 64;
// The window never holds many more than this, however far the cursor walked.
constexpr int WindowLimit = 4 * WindowStep;
}  // namespace

// Resolves the fields named in the filter and gives the storage a condition to skip records early.
// It has to run again after a change of filter, since AcceptRow finds the fields by their index in
// FFilterFields.
void TDataSet::PrepareFilter() {
  FFilterFields.clear();
  std::optional<TRowCondition> condition;
  if (Filtering() && FFilterExpr) {
    for (const std::string& name : FFilterExpr->FieldNames()) FFilterFields.push_back(FieldByName(name));
    // The storage skips what cannot pass where it can tell: comparisons of stored integer fields.
    condition = FFilterExpr->NecessaryCondition([this](int AIndex) {
      const TField* field = FFilterFields[static_cast<std::size_t>(AIndex)];
      const TFieldType type = field->DataType();
      const bool integer =
          type == ftSmallint || type == ftInteger || type == ftWord || type == ftAutoInc || type == ftLargeint;
      return field->FieldKind() == fkData && integer ? field->FieldNo() - 1 : -1;
    });
  }
  // Null removes the condition of an earlier filter, which would otherwise go on hiding records.
  InternalSetRowCondition(condition ? &*condition : nullptr);
}

// Appends up to AWanted visible ids beyond AFrom, nearest first, so a backward read delivers them
// in descending order. True means that nothing visible is left in that direction. Without AFrom
// the reading starts at the edge of the table.
bool TDataSet::ReadVisibleIds(const std::optional<std::int64_t>& AFrom, bool ABackward, int AWanted,
                              std::vector<std::int64_t>& AIds) {
  if (AWanted <= 0) return false;
  if (!Filtering()) {
    const std::size_t before = AIds.size();
    InternalReadRowIds(AFrom, ABackward, AWanted, AIds);
    // Fewer ids than asked for prove the end. If exactly 64 are left and 64 are wanted the result
    // is false, and only the next read, which finds none, reports the end.
    return static_cast<int>(AIds.size() - before) < AWanted;
  }
  // Filtered: batches of identities are read and their records tested until enough pass.
  const TProbeScope scope(*this);
  std::optional<std::int64_t> from = AFrom;
  std::vector<std::int64_t> batch;
  int found = 0;
  // Even for one wanted record a whole step is read, since many candidates may fail the filter.
  const int step = std::max(AWanted, WindowStep);
  while (found < AWanted) {
    batch.clear();
    InternalReadRowIds(from, ABackward, step, batch);
    if (batch.empty()) return true;
    from = batch.back();
    // Tested in table order, so that the values are read in one ascending pass.
    std::vector<char> accepted(batch.size());
    for (std::size_t i = batch.size(); i-- > 0;) {
      // Forward batches ascend and backward ones descend. For three ids the indexes run 0, 1, 2
      // forward and 2, 1, 0 backward, from the smallest id to the largest in both cases.
      const std::size_t index = ABackward ? i : batch.size() - 1 - i;
      accepted[index] = AcceptRow(batch[index]);
    }
    for (std::size_t i = 0; i < batch.size() && found < AWanted; ++i)
      if (accepted[i]) {
        AIds.push_back(batch[i]);
        ++found;
      }
    // The short batch was the last one. If it still filled the request, accepted ids may have been
    // left over, so the end is not reported.
    if (static_cast<int>(batch.size()) < step) return found < AWanted;
  }
  return false;
}

// Adds following records behind the window and returns how many came. Indexes into the window stay
// as they are, unlike when it grows backward.
int TDataSet::ExtendWindowForward(int ACount) {
  if (FWindowAtEnd || ACount <= 0) return 0;
  const std::size_t before = FWindow.size();
  std::optional<std::int64_t> from;
  if (!FWindow.empty()) from = FWindow.back();
  if (ReadVisibleIds(from, false, ACount, FWindow)) FWindowAtEnd = true;
  return static_cast<int>(FWindow.size() - before);
}

int TDataSet::ExtendWindowBackward(int ACount) {
  if (FWindowAtStart || ACount <= 0) return 0;
  // The ids arrive in descending order, so they are collected apart and reversed before they go in
  // front of the window.
  std::vector<std::int64_t> ids;
  std::optional<std::int64_t> from;
  if (!FWindow.empty()) from = FWindow.front();
  const bool ended = ReadVisibleIds(from, true, ACount, ids);
  std::reverse(ids.begin(), ids.end());
  FWindow.insert(FWindow.begin(), ids.begin(), ids.end());
  const int added = static_cast<int>(ids.size());
  // Indexes move with their records: with 64 ids added, cursor 10 becomes 74. A known base goes
  // the other way, from 100 to 36.
  if (FCurrent >= 0) FCurrent += added;
  if (FInsertPosition >= 0) FInsertPosition += added;
  if (FWindowBase >= 0) FWindowBase -= added;
  if (ended) {
    FWindowAtStart = true;
    // At the start of the table the base is certain, even if it was unknown before.
    FWindowBase = 0;
  }
  return added;
}

// Cuts a window that has grown too long down to the cursor's surroundings. With 300 ids and the
// cursor at 200, entries 136 to 264 stay: 129 ids, the cursor now at 64 and a known base raised by
// 136.
void TDataSet::TrimWindow() {
  const int size = static_cast<int>(FWindow.size());
  if (size <= WindowLimit || FCurrent < 0) return;
  // Keep a step on either side of the cursor.
  const int keepFrom = std::max(0, FCurrent - WindowStep);
  const int keepTo = std::min(size, FCurrent + WindowStep + 1);
  // The tail goes first, while keepTo still counts from the old front. An end that is cut off is
  // no longer reached, so its flag is cleared.
  if (keepTo < size) {
    FWindow.resize(static_cast<std::size_t>(keepTo));
    FWindowAtEnd = false;
  }
  if (keepFrom > 0) {
    FWindow.erase(FWindow.begin(), FWindow.begin() + keepFrom);
    FCurrent -= keepFrom;
    if (FWindowBase >= 0) FWindowBase += keepFrom;
    FWindowAtStart = false;
  }
}

void TDataSet::ResetWindowAtStart() {
  FWindow.clear();
  FWindowAtStart = true;
  FWindowAtEnd = ReadVisibleIds(std::nullopt, false, WindowStep, FWindow);
  FWindowBase = 0;
  // The window spans the table from start to end, so its size is the count and no separate
  // counting is needed.
  if (FWindowAtEnd) FVisibleCount = static_cast<int>(FWindow.size());
  FCurrent = FWindow.empty() ? -1 : 0;
}

void TDataSet::ResetWindowAtEnd() {
  FWindow.clear();
  FWindowAtEnd = true;
  FWindowAtStart = ReadVisibleIds(std::nullopt, true, WindowStep, FWindow);
  std::reverse(FWindow.begin(), FWindow.end());
  const int size = static_cast<int>(FWindow.size());
  if (FWindowAtStart) FVisibleCount = size;
  // From a known count the base follows: 1000 visible records and a window of 64 give 936. Without
  // a count it stays unknown until WindowBase is asked.
  FWindowBase = FWindowAtStart ? 0 : FVisibleCount >= 0 ? FVisibleCount - size : -1;
  FCurrent = size - 1;
}

// Starts a window that holds just this record; the neighbours are read when the cursor moves.
// APosition becomes the base, negative when unknown, and only position 0 proves that nothing lies
// before it.
void TDataSet::ResetWindowAt(std::int64_t ARowId, int APosition) {
  FWindow.assign(1, ARowId);
  FWindowAtStart = APosition == 0;
  FWindowAtEnd = false;
  FWindowBase = APosition;
  FCurrent = 0;
}

// Finds a place for the cursor at a record that may be gone or filtered out: the record itself,
// else the next visible one, else the last.
void TDataSet::ResetWindowNear(std::int64_t ARowId) {
  std::vector<std::int64_t> ids;
  if (InternalRowExists(ARowId) && (!Filtering() || AcceptRow(ARowId))) {
    // AcceptRow leaves the probe row set; field reads would keep returning that record instead of
    // the current one.
    FProbeRow.reset();
    ResetWindowAt(ARowId);
    return;
  }
  FProbeRow.reset();
  FCalcValid = false;
  ReadVisibleIds(ARowId, false, 1, ids);
  if (!ids.empty()) {
    ResetWindowAt(ids.front());
    return;
  }
  ResetWindowAtEnd();
}

int TDataSet::WindowIndexOf(std::int64_t ARowId) const {
  // The binary search relies on the ids of the window being in ascending order, which the
  // extending and inserting code has to keep.
  auto it = std::lower_bound(FWindow.begin(), FWindow.end(), ARowId);
  return it != FWindow.end() && *it == ARowId ? static_cast<int>(it - FWindow.begin()) : -1;
}

// Walks the visible records from the first one and calls AVisit with the id and the position
// counted from 0 until it returns false. The window and the cursor are not touched.
template <class F>
void TDataSet::ScanVisible(F&& AVisit) {
  std::optional<std::int64_t> from;
  std::vector<std::int64_t> ids;
  int position = 0;
  for (;;) {
    ids.clear();
    const bool ended = ReadVisibleIds(from, false, WindowStep, ids);
    for (std::int64_t id : ids)
      if (!AVisit(id, position++)) return;
    if (ended || ids.empty()) return;
    from = ids.back();
  }
}

// Takes the cheapest way to the count: the remembered number, the window when it reaches the end
// with a known base, a count by the storage, and only with a filter a walk over the records. A new
// record that is not posted is not included.
int TDataSet::VisibleCount() const {
  if (!Active()) return 0;
  if (FVisibleCount >= 0) return FVisibleCount;
  const int size = static_cast<int>(FWindow.size());
  auto* self = const_cast<TDataSet*>(this);
  if (FWindowAtEnd && FWindowBase >= 0) {
    FVisibleCount = FWindowBase + size;
  } else if (!self->Filtering()) {
    FVisibleCount = static_cast<int>(self->InternalCountRows(std::nullopt));
  } else {
    int count = 0;
    self->ScanVisible([&](std::int64_t, int) {
      ++count;
      return true;
    });
    FVisibleCount = count;
  }
  // The window ends with the last record, so the count also settles its base.
  if (FWindowAtEnd && FWindowBase < 0) FWindowBase = FVisibleCount - size;
  return FVisibleCount;
}

// Works out how many visible records precede the window, once, and keeps the number. This can cost
// a count or a scan, so callers that can do without a position avoid it.
int TDataSet::WindowBase() const {
  if (FWindowBase >= 0 || FWindow.empty()) return std::max(FWindowBase, 0);
  auto* self = const_cast<TDataSet*>(this);
  if (FWindowAtEnd) {
    // Called for its side effect: with the window at the end, it sets FWindowBase as well.
    VisibleCount();
  } else if (!self->Filtering()) {
    FWindowBase = static_cast<int>(self->InternalCountRows(FWindow.front()));
  } else {
    const std::int64_t first = FWindow.front();
    int base = 0;
    // The walk stops at the first id that is not below the window's front, and its position is the
    // base. With visible ids 3, 7, 9 and a window starting at 9, that is 2.
    self->ScanVisible([&](std::int64_t AId, int APosition) {
      base = APosition;
      return AId < first;
    });
    FWindowBase = base;
  }
  return FWindowBase;
}

// The position before a jump, needed for the distance in the scroll event. It is left at 0 when
// nobody is notified, to save the count behind WindowBase.
int TDataSet::NotifiedPosition() const {
  if (!Notifying() || !HasCurrent()) return 0;
  return WindowBase() + FCurrent;
}

// --- Navigation -------------------------------------------------------------------------------

bool TDataSet::IsEmpty() const { return FWindow.empty() && FState != dsInsert; }

int TDataSet::RecordCount() const { return VisibleCount(); }

// Counts from 1, with -1 for no record and for one being inserted. CursorPosition counts from 0
// and does include the inserted record.
int TDataSet::RecNo() const {
  if (!Active() || FState == dsInsert || !HasCurrent()) return -1;
  return WindowBase() + FCurrent + 1;
}

int TDataSet::CursorPosition() const {
  if (FState == dsInsert) return WindowBase() + FInsertPosition;
  return HasCurrent() ? WindowBase() + FCurrent : -1;
}

int TDataSet::CursorRecordCount() const { return VisibleCount() + (FState == dsInsert ? 1 : 0); }

// Gives a number without counting. Base 100 and 64 ids prove at least 164 records, so an estimate
// of 5000 is used as it is, while one of 150 gives way to 164.
int TDataSet::CursorRecordCountEstimate() const {
  if (!Active()) return 0;
  if (FVisibleCount >= 0 || (FWindowAtEnd && FWindowBase >= 0)) return CursorRecordCount();
  const int known = std::max(FWindowBase, 0) + static_cast<int>(FWindow.size()) + (FState == dsInsert ? 1 : 0);
  const std::int64_t guess = const_cast<TDataSet*>(this)->InternalEstimateRows();
  return guess > known ? static_cast<int>(std::min<std::int64_t>(guess, INT_MAX)) : known;
}

// Answers whether there are ALimit records without counting beyond that. With limit 100 and 64 ids
// read from the start, another 64 are requested; if they come, the result is 100.
int TDataSet::CursorRecordCountUpTo(int ALimit) const {
  if (!Active()) return 0;
  const int inserting = FState == dsInsert ? 1 : 0;
  if (FVisibleCount >= 0) return std::min(FVisibleCount + inserting, ALimit);
  const int base = WindowBase();
  const int known = base + static_cast<int>(FWindow.size()) + inserting;
  if (known < ALimit && !FWindowAtEnd)
    const_cast<TDataSet*>(this)->ExtendWindowForward(std::max(ALimit - known, WindowStep));
  return std::min(base + static_cast<int>(FWindow.size()) + inserting, ALimit);
}

// Moves within the present window. The edge flags are set even if the cursor stays, so a step
// beyond the last record sets FEof without a scroll event.
void TDataSet::MoveCursor(int AIndex, int ADistance, bool ABof, bool AEof) {
  const bool moved = FCurrent != AIndex || ADistance != 0;
  FCurrent = AIndex;
  FBof = ABof;
  FEof = AEof;
  if (moved) {
    FCalcValid = false;
    DataEvent(deDataSetScroll, ADistance);
    CallEvent(AfterScroll, this);
  }
}

// Ends a move that may have replaced the window. Old and new record are compared by id, because an
// index into the former window means nothing in the new one.
void TDataSet::FinishJump(int AIndex, const std::optional<std::int64_t>& AOldId, int AOldPosition, bool ABof,
                          bool AEof) {
  FCurrent = AIndex;
  FBof = ABof;
  FEof = AEof;
  const std::optional<std::int64_t> id = HasCurrent() ? std::optional(CurrentRowId()) : std::nullopt;
  if (id == AOldId) return;
  FCalcValid = false;
  DataEvent(deDataSetScroll, Notifying() && HasCurrent() ? WindowBase() + FCurrent - AOldPosition : 0);
  CallEvent(AfterScroll, this);
}

void TDataSet::First() {
  CheckBrowseMode();
  // Position and id must be taken before the window is replaced, since both are read from it.
  const int old = NotifiedPosition();
  const std::optional<std::int64_t> oldId = HasCurrent() ? std::optional(CurrentRowId()) : std::nullopt;
  if (!FWindowAtStart) ResetWindowAtStart();
  FinishJump(FWindow.empty() ? -1 : 0, oldId, old, true, FWindow.empty());
}

void TDataSet::Last() {
  CheckBrowseMode();
  const int old = NotifiedPosition();
  const std::optional<std::int64_t> oldId = HasCurrent() ? std::optional(CurrentRowId()) : std::nullopt;
  if (!FWindowAtEnd) ResetWindowAtEnd();
  FinishJump(static_cast<int>(FWindow.size()) - 1, oldId, old, FWindow.empty(), true);
}

// Moves by ADistance records, reading more ids where the window is too short, and returns the
// distance really covered, which is smaller at the ends of the table.
int TDataSet::MoveBy(int ADistance) {
  CheckBrowseMode();
  if (FWindow.empty()) {
    FBof = FEof = true;
    return 0;
  }
  if (ADistance == 0) return 0;
  const int size = static_cast<int>(FWindow.size());
  if (ADistance > 0) {
    // Records needed past the window: cursor 60 of 64 ids and distance 10 give 7, so a full step
    // is read. The wide type keeps a very large distance from overflowing the sum.
    const long long beyond = static_cast<long long>(FCurrent) + ADistance - (size - 1);
    if (beyond > 0) ExtendWindowForward(static_cast<int>(std::max<long long>(beyond, WindowStep)));
  } else {
    const long long before = -(static_cast<long long>(FCurrent) + ADistance);
    if (before > 0) ExtendWindowBackward(static_cast<int>(std::max<long long>(before, WindowStep)));
  }
  const int count = static_cast<int>(FWindow.size());
  // Computed from the cursor after the window grew, because reading backward shifts FCurrent.
  const long long wanted = static_cast<long long>(FCurrent) + ADistance;
  const int target = static_cast<int>(std::clamp<long long>(wanted, 0, count - 1));
  const int moved = target - FCurrent;
  MoveCursor(target, moved, wanted<0, wanted> count - 1);
  // Done after the events, as it renumbers the cursor.
  TrimWindow();
  return moved;
}

// --- Editing ----------------------------------------------------------------------------------

void TDataSet::Edit() {
  if (FState == dsEdit || FState == dsInsert) return;
  CheckActive();
  // There is no record to change in an empty dataset, so a new one is started instead.
  if (IsEmpty()) {
    Insert();
    return;
  }
  CheckBrowseMode();
  if (!CanModify()) DatabaseError(SDataSetReadOnly, this);
  CallEvent(BeforeEdit, this);
  FEditRow.RowId = CurrentRowId();
  FEditRow.Values = RowValues(FEditRow.RowId, FCurrentValues, FCurrentLoaded);
  // Kept beside the edited values so that InternalPost gets both the old record and the changes.
  FEditOriginal = FEditRow.Values;
  FChangedColumns.assign(FEditRow.Values.size(), false);
  FCalcValid = false;
  SetState(dsEdit);
  DataEvent(deRecordChange, 0);
  CallEvent(AfterEdit, this);
}

// The steps Insert and Append share before anything changes. An exception from BeforeInsert leaves
// the dataset browsing as before.
void TDataSet::BeginInsertAppend() {
  CheckActive();
  CheckBrowseMode();
  if (!CanModify()) DatabaseError(SDataSetReadOnly, this);
  CallEvent(BeforeInsert, this);
}

void TDataSet::StartInsert(int APosition) {
  FEditRow = TDataRow();
  FEditOriginal.clear();
  // One null for each column, so that SetFieldValue finds a place for whichever data field is
  // bound.
  FEditRow.Values.assign(static_cast<std::size_t>(FFieldDefs.Count()), TVariant::Null());
  FChangedColumns.assign(FEditRow.Values.size(), false);
  FInsertPosition = APosition;
  FCalcValid = false;
}

void TDataSet::EndInsertAppend() {
  // The state comes before OnNewRecord because the handler may assign defaults, which
  // SetFieldValue accepts only in an edit or insert state.
  SetState(dsInsert);
  try {
    CallEvent(OnNewRecord, this);
  } catch (...) {
    FInsertPosition = -1;
    FEditRow = TDataRow();
    SetState(dsBrowse);
    Resync();
    throw;
  }
  // Defaults set by OnNewRecord do not count as changes. A new record that nobody touched is
  // therefore cancelled, not posted, when the cursor moves on.
  FModified = false;
  DataEvent(deDataSetChange, 0);
  CallEvent(AfterInsert, this);
}

void TDataSet::Insert() {
  BeginInsertAppend();
  // The new record takes the place of the current one, which follows it; with no current record
  // the position is 0.
  StartInsert(FCurrent < 0 ? 0 : FCurrent);
  FBof = FEof = FWindow.empty();
  EndInsertAppend();
}

void TDataSet::Append() {
  BeginInsertAppend();
  // The new record sits after the last one: the window moves there (the cursor follows on cancel).
  if (!FWindowAtEnd) ResetWindowAtEnd();
  StartInsert(static_cast<int>(FWindow.size()));
  FBof = false;
  FEof = true;
  EndInsertAppend();
}

void TDataSet::CheckRequiredFields() {
  // Auto-increment fields may be empty here, as they are not expected to have a value before the
  // record is stored.
  for (TField* field : FFields.FList)
    if (field->Required() && field->FieldKind() == fkData && field->DataType() != ftAutoInc && field->IsNull())
      DatabaseError("Field '" + field->DisplayName() + "' must have a value", this);
}

// Writes the edit buffer to the storage and then fits the record into the window. Data sources
// deliver their pending input first, so that BeforePost and the check of required fields see the
// final values.
void TDataSet::Post() {
  UpdateRecord();
  DataEvent(deCheckBrowseMode, 0);
  CallEvent(BeforePost, this);
  CheckRequiredFields();
  const bool inserting = FState == dsInsert;
  // InternalPost works on a copy, which brings back the id of a new record.
  TDataRow row = FEditRow;
  // A refusal raises here and leaves the state, the buffer and the cache untouched.
  InternalPost(row, inserting, FChangedColumns, FEditOriginal);
  if (inserting) {
    FInsertPosition = -1;
    ForgetRowValues();
    const std::int64_t id = row.RowId;
    bool accepted = true;
    if (Filtering()) {
      // The values just posted are placed in the probe buffer, so the filter is tested on them
      // without reading the record again.
      FProbeLoaded = id;
      FProbeValues = row.Values;
      accepted = AcceptRow(id);
      FProbeRow.reset();
      FProbeLoaded.reset();
    }
    auto it = std::lower_bound(FWindow.begin(), FWindow.end(), id);
    // Between two records of the window, or past an end the window reaches.
    const bool inWindow =
        FWindow.empty() || ((it != FWindow.end() || FWindowAtEnd) && (it != FWindow.begin() || FWindowAtStart));
    if (accepted) {
      // An unknown count stays unknown; adding one to -1 would turn it into a wrong 0.
      if (FVisibleCount >= 0) ++FVisibleCount;
      if (inWindow) {
        // Taken before the insertion, which invalidates the iterator.
        const auto index = it - FWindow.begin();
        FWindow.insert(it, id);
        FCurrent = static_cast<int>(index);
      } else {
        ResetWindowAt(id);
      }
      FCurrentValues = std::move(row.Values);
      FCurrentLoaded = id;
    } else if (inWindow && !FWindow.empty()) {
      // The record is not shown: the cursor goes to the next one that is (else the last).
      FCurrent = std::min(static_cast<int>(it - FWindow.begin()), static_cast<int>(FWindow.size()) - 1);
    } else if (!FWindow.empty()) {
      ResetWindowNear(id);
    }
  } else {
    // An edited record keeps its place and is not tested against the filter here; the posted
    // values simply become the loaded ones.
    FCurrentValues = std::move(row.Values);
    FCurrentLoaded = CurrentRowId();
  }
  FEditRow = TDataRow();
  SetState(dsBrowse);
  Resync();
  CallEvent(AfterPost, this);
}

void TDataSet::Cancel() {
  if (FState != dsEdit && FState != dsInsert) return;
  DataEvent(deCheckBrowseMode, 0);
  CallEvent(BeforeCancel, this);
  // Back to the record the new one was put before. After Append to a window of 64 the insert
  // position is 64, so the cursor goes to 63, the last one; an empty window gives -1.
  if (FState == dsInsert) FCurrent = std::min(FInsertPosition, static_cast<int>(FWindow.size()) - 1);
  FInsertPosition = -1;
  FEditRow = TDataRow();
  FEditOriginal.clear();
  // The record is read again: a refused post may have found it changed by someone else.
  ForgetRowValues();
  SetState(dsBrowse);
  Resync();
  CallEvent(AfterCancel, this);
}

void TDataSet::Delete() {
  CheckActive();
  // A record being inserted is not in the storage yet, so dropping the buffer is enough.
  if (FState == dsInsert) {
    Cancel();
    return;
  }
  if (IsEmpty()) DatabaseError(SDataSetEmpty, this);
  if (!CanModify()) DatabaseError(SDataSetReadOnly, this);
  DataEvent(deCheckBrowseMode, 0);
  CallEvent(BeforeDelete, this);
  const std::int64_t id = CurrentRowId();
  // The storage goes first: if it refuses, the window still matches the table.
  InternalDelete(id);
  FWindow.erase(FWindow.begin() + FCurrent);
  if (FVisibleCount > 0) --FVisibleCount;
  ForgetRowValues();
  // The cursor goes to the following record, else to the one before.
  if (FWindow.empty()) {
    // An empty window does not mean an empty table, since a jump leaves just one id in it. The
    // neighbours are looked up from the deleted id.
    ResetWindowNear(id);
  } else {
    // The deleted record was the last of the window, but not necessarily of the table, so the
    // following ones are read before falling back.
    if (FCurrent >= static_cast<int>(FWindow.size())) ExtendWindowForward(WindowStep);
    if (FCurrent >= static_cast<int>(FWindow.size())) FCurrent = static_cast<int>(FWindow.size()) - 1;
  }
  FEditRow = TDataRow();
  SetState(dsBrowse);
  Resync();
  CallEvent(AfterDelete, this);
}

// Asks the data sources to write their pending input into the edit buffer.
void TDataSet::UpdateRecord() {
  if (FState != dsEdit && FState != dsInsert) DatabaseError(SNotEditing, this);
  DataEvent(deUpdateRecord, 0);
}

// Settles a pending edit before the cursor or the window changes: modified records are posted,
// others cancelled. A refused post raises, and the caller's move does not happen.
void TDataSet::CheckBrowseMode() {
  CheckActive();
  DataEvent(deCheckBrowseMode, 0);
  // Tested only after the event, because a receiver may already have posted or cancelled.
  if (FState == dsEdit || FState == dsInsert) {
    UpdateRecord();
    // Read after UpdateRecord, so input that was still pending counts as a change.
    if (FModified)
      Post();
    else
      Cancel();
  }
}

// Announces that anything may have changed. It reads nothing itself and clears both edge flags
// unless the window is empty.
void TDataSet::Resync() {
  FCalcValid = false;
  FBof = FEof = FWindow.empty();
  DataEvent(deDataSetChange, 0);
}

void TDataSet::Refresh() {
  CheckBrowseMode();
  // The id is remembered, not the position, as records may have come or gone before it.
  const std::optional<std::int64_t> rowId = HasCurrent() ? std::optional(CurrentRowId()) : std::nullopt;
  // Nothing read ahead survives: the records are read again.
  InternalEndSequential();
  ForgetRowValues();
  FVisibleCount = -1;
  if (rowId)
    ResetWindowNear(*rowId);
  else
    ResetWindowAtStart();
  Resync();
}

// --- Notifications ----------------------------------------------------------------------------

void TDataSet::AddDataSource(TDataSource* ASource) { FDataSources.push_back(ASource); }

void TDataSet::RemoveDataSource(TDataSource* ASource) {
  FDataSources.erase(std::remove(FDataSources.begin(), FDataSources.end(), ASource), FDataSources.end());
}

void TDataSet::DataEvent(TDataEvent AEvent, std::intptr_t AInfo) {
  if (FDisableCount == 0) {
    // Walked by index, because a source that is added during an event could invalidate iterators.
    for (std::size_t i = 0; i < FDataSources.size(); ++i) FDataSources[i]->DataEvent(AEvent, AInfo);
  } else if ((AEvent == deUpdateState && FState == dsInactive) || AEvent == deLayoutChange) {
    // Events are dropped while controls are disabled, but closing or a new layout needs more than
    // a refresh of data, so EnableControls will report the stronger event.
    FEnableEvent = deLayoutChange;
  }
}

// Calls nest. Only the first one records the state that EnableControls later compares with.
void TDataSet::DisableControls() {
  if (FDisableCount == 0) {
    FDisableState = FState;
    FEnableEvent = deDataSetChange;
  }
  ++FDisableCount;
}

void TDataSet::EnableControls() {
  if (FDisableCount == 0) return;
  if (--FDisableCount > 0) return;
  if (FBulkCount == 0 && Active()) InternalEndSequential();
  // A dataset closed and opened again meanwhile has the same state as before, so no state event is
  // sent, but the layout event kept in FEnableEvent still is.
  if (FDisableState != FState) DataEvent(deUpdateState, 0);
  if (FDisableState != dsInactive && FState != dsInactive) DataEvent(FEnableEvent, 0);
}

// --- Bookmarks --------------------------------------------------------------------------------

bool TDataSet::BookmarkAvailable() const { return Active() && FState != dsInsert && HasCurrent(); }

TBookmark TDataSet::Bookmark() const {
  if (!BookmarkAvailable()) return {};
  return std::to_string(CurrentRowId());
}

// A record of the window is valid without asking the storage. Others must exist there and pass the
// filter.
bool TDataSet::BookmarkValid(const TBookmark& AValue) const {
  std::int64_t id = 0;
  if (!Active() || !ParseBookmark(AValue, id)) return false;
  if (WindowIndexOf(id) >= 0) return true;
  auto* self = const_cast<TDataSet*>(this);
  if (!self->InternalRowExists(id)) return false;
  if (!self->Filtering()) return true;
  const bool accepted = self->AcceptRow(id);
  // AcceptRow has pointed the field reads at the tested record; they must return to the current
  // one.
  self->FProbeRow.reset();
  self->FCalcValid = false;
  return accepted;
}

void TDataSet::SetBookmark(const TBookmark& AValue) {
  CheckBrowseMode();
  std::int64_t id = 0;
  if (!ParseBookmark(AValue, id)) DatabaseError(SRecordNotFound, this);
  const int index = WindowIndexOf(id);
  if (index >= 0) {
    // Both indexes belong to the same window, so their difference is the distance moved.
    MoveCursor(index, index - FCurrent, false, false);
    return;
  }
  if (!BookmarkValid(AValue)) DatabaseError(SRecordNotFound, this);
  const int old = NotifiedPosition();
  const std::optional<std::int64_t> oldId = HasCurrent() ? std::optional(CurrentRowId()) : std::nullopt;
  // The position is not known here, so it is worked out only when someone asks for it.
  ResetWindowAt(id);
  FinishJump(0, oldId, old, false, false);
}

int TDataSet::CompareBookmarks(const TBookmark& A, const TBookmark& B) const {
  std::int64_t a = 0, b = 0;
  const bool hasA = ParseBookmark(A, a), hasB = ParseBookmark(B, b);
  // An unreadable bookmark sorts before a readable one, and two unreadable ones are equal.
  // Readable ones compare as numbers, so "9" comes before "10".
  if (!hasA || !hasB) return hasA == hasB ? 0 : hasA ? 1 : -1;
  return a < b ? -1 : a > b ? 1 : 0;
}

// --- Searching --------------------------------------------------------------------------------

bool TDataSet::RowMatches(std::int64_t ARowId, const std::vector<TField*>& AFields,
                          const std::vector<TVariant>& AValues, TLocateOptions AOptions) {
  // The probe row stays set on return, so that Lookup can read its results from the matching
  // record. The caller's TProbeScope restores it.
  FProbeRow = ARowId;
  FCalcValid = false;
  bool match = true;
  for (std::size_t i = 0; i < AFields.size() && match; ++i) {
    const TField* field = AFields[i];
    const bool text = field->DataType() == ftString || field->DataType() == ftMemo ||
                      field->DataType() == ftFixedChar || field->DataType() == ftWideString;
    match = KeyMatches(field->Value(), AValues[i], text, AOptions);
  }
  return match;
}

namespace {
std::vector<TVariant> KeyList(const TVariant& AKeyValues, std::size_t ACount) {
  // A single field takes its key as it is, and a one-element array is unwrapped. Several fields
  // need an array with exactly one element for each.
  if (ACount == 1 && !(AKeyValues.IsArray() && AKeyValues.ArrayCount() == 1)) return {AKeyValues};
  if (!AKeyValues.IsArray() || static_cast<std::size_t>(AKeyValues.ArrayCount()) != ACount)
    DatabaseError("The key values do not match the key fields");
  return AKeyValues.Elements();
}
}  // namespace

// Tests the visible records in table order and moves to the first match. Without one the cursor
// stays, though a pending edit has already been posted or cancelled.
bool TDataSet::Locate(const std::string& AKeyFields, const TVariant& AKeyValues, TLocateOptions AOptions) {
  CheckBrowseMode();
  std::vector<TField*> fields = GetFieldList(AKeyFields);
  std::vector<TVariant> keys = KeyList(AKeyValues, fields.size());
  std::optional<std::int64_t> found;
  int foundPosition = -1;
  {
    // The scope closes before the cursor moves; otherwise scroll handlers would read the probed
    // record.
    const TProbeScope scope(*this);
    ScanVisible([&](std::int64_t AId, int APosition) {
      if (!RowMatches(AId, fields, keys, AOptions)) return true;
      found = AId;
      foundPosition = APosition;
      return false;
    });
  }
  if (!found) return false;
  const int index = WindowIndexOf(*found);
  if (index >= 0) {
    // The scan has counted the position anyway: a match at 500 with index 20 puts the window's
    // base at 480.
    if (FWindowBase < 0) FWindowBase = foundPosition - index;
    MoveCursor(index, index - FCurrent, false, false);
    return true;
  }
  const int old = NotifiedPosition();
  const std::optional<std::int64_t> oldId = HasCurrent() ? std::optional(CurrentRowId()) : std::nullopt;
  ResetWindowAt(*found, foundPosition);
  FinishJump(0, oldId, old, false, false);
  return true;
}

// Searches like Locate, but leaves the cursor, the window and a pending edit alone, which is why
// it can run during a calculation. Without a match the result is null.
TVariant TDataSet::Lookup(const std::string& AKeyFields, const TVariant& AKeyValues,
                          const std::string& AResultFields) {
  CheckActive();
  std::vector<TField*> fields = GetFieldList(AKeyFields);
  std::vector<TField*> results = GetFieldList(AResultFields);
  std::vector<TVariant> keys = KeyList(AKeyValues, fields.size());
  const TProbeScope scope(*this);
  TVariant result = TVariant::Null();
  ScanVisible([&](std::int64_t AId, int) {
    if (!RowMatches(AId, fields, keys, {})) return true;
    if (results.size() == 1) {
      result = results[0]->Value();
    } else {
      std::vector<TVariant> values;
      for (TField* field : results) values.push_back(field->Value());
      result = TVariant::VarArrayOf(std::move(values));
    }
    return false;
  });
  return result;
}

// --- Filtering --------------------------------------------------------------------------------

void TDataSet::SetFilter(const std::string& AValue) {
  if (AValue == FFilterText) return;
  std::unique_ptr<TFilterExpression> expr;
  // Parsed before anything is assigned, so an expression that raises leaves the former filter in
  // force. Text of blanks alone means no expression.
  if (AValue.find_first_not_of(" \t\r\n") != std::string::npos) expr = TFilterExpression::Parse(AValue);
  FFilterText = AValue;
  FFilterExpr = std::move(expr);
  if (Active() && FFiltered) RefilterAndNotify();
}

void TDataSet::SetFilterOptions(TFilterOptions AValue) {
  if (AValue == FFilterOptions) return;
  FFilterOptions = AValue;
  if (Active() && FFiltered) RefilterAndNotify();
}

void TDataSet::SetFiltered(bool AValue) {
  if (AValue == FFiltered) return;
  // On a closed dataset the flag is only stored; ReadRows applies it at the next opening.
  FFiltered = AValue;
  if (Active()) RefilterAndNotify();
}

void TDataSet::SetOnFilterRecord(TFilterRecordEvent AValue) {
  FOnFilterRecord = std::move(AValue);
  if (Active() && FFiltered) RefilterAndNotify();
}

// Rebuilds the window under the changed filter and puts the cursor on the first visible record.
// Remembered values and the count belong to the former selection and are dropped.
void TDataSet::RefilterAndNotify() {
  CheckBrowseMode();
  PrepareFilter();
  ForgetRowValues();
  FVisibleCount = -1;
  ResetWindowAtStart();
  Resync();
  // Set last, because Resync clears it when there are records.
  FBof = true;
}

// Tests one record against the expression and then the handler. It leaves FProbeRow on that
// record, so a caller must reset it or hold a TProbeScope.
bool TDataSet::AcceptRow(std::int64_t ARowId) {
  FProbeRow = ARowId;
  FCalcValid = false;
  const TScopedValue<TDataSetState> filter(FState, dsFilter);  // nobody is notified
  bool accept = true;
  if (FFilterExpr) {
    accept = FFilterExpr->Evaluate([this](int i) { return FFilterFields[static_cast<std::size_t>(i)]->Value(); },
                                   FFilterOptions.Contains(foCaseInsensitive),
                                   FFilterOptions.Contains(foNoPartialCompare));
  }
  // The handler is asked only about records the expression let through. It finds accept set to
  // true and has to clear it to hide the record.
  if (accept && FOnFilterRecord) FOnFilterRecord(this, accept);
  return accept;
}
