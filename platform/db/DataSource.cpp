/*
 * Passes a dataset's state and events on to the links that stand for controls. The dataset calls
 * the data source's DataEvent, which hands the event to its links, and each link turns it into a
 * callback such as DataSetChanged or RecordChanged. State travels by the same route but is pulled:
 * deUpdateState carries no value, and source and link each recompute their own and go on only when
 * it differs. Each link also keeps a window of FBufferCount records starting at FFirstRecord,
 * which it shifts to keep the cursor inside.
 */
#include "platform/db/DataSource.h"

#include <algorithm>

#include "platform/base/ScopedValue.h"
#include "platform/db/DataSet.h"

// --- TDataSource ------------------------------------------------------------------------------

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

// Each SetDataSource(nullptr) removes that link from FDataLinks, which is what ends the loop, and
// lets the link report itself inactive while the source still exists.
TDataSource::~TDataSource() {
  while (!FDataLinks.empty()) FDataLinks.back()->SetDataSource(nullptr);
  if (FDataSet) FDataSet->RemoveDataSource(this);
  FDataSet = nullptr;
}

void TDataSource::SetDataSet(TDataSet* AValue) {
  if (AValue == FDataSet) return;
  if (FDataSet) {
    FDataSet->RemoveDataSource(this);
    RemoveFreeNotification(FDataSet);
  }
  FDataSet = AValue;
  // The links see the old dataset go and the new one come, even when both are open.
  if (FState != dsInactive) {
    // Between two browsing datasets FState would otherwise stay dsBrowse, and the UpdateState at
    // the end would return without telling the links.
    FState = dsInactive;
    NotifyDataLinks(deUpdateState, 0);
  }
  if (FDataSet) {
    FDataSet->AddDataSource(this);
    FreeNotification(FDataSet);
  }
  UpdateState();
}

void TDataSource::SetEnabled(bool AValue) {
  if (AValue == FEnabled) return;
  FEnabled = AValue;
  NotifyDataLinks(deDisabledStateChange, AValue ? 1 : 0);
  UpdateState();
}

void TDataSource::Edit() {
  if (FAutoEdit && FState == dsBrowse && FDataSet) FDataSet->Edit();
}

void TDataSource::Notification(TComponent* AComponent, TOperation AOperation) {
  TComponent::Notification(AComponent, AOperation);
  // The dataset is going away by itself, so the pointer is only dropped; UpdateState then finds no
  // dataset and takes the links to inactive.
  if (AOperation == opRemove && AComponent == FDataSet) {
    FDataSet = nullptr;
    UpdateState();
  }
}

void TDataSource::UpdateState() {
  const TDataSetState state = FDataSet && FEnabled ? FDataSet->State() : dsInactive;
  if (state == FState) return;
  // Stored before anyone is told, so a nested call made from a callback compares against the new
  // state and stops.
  FState = state;
  const TDestructionGuard guard(this);
  NotifyDataLinks(deUpdateState, 0);
  if (guard.Alive()) CallEvent(OnStateChange, this);
}

void TDataSource::DataEvent(TDataEvent AEvent, std::intptr_t AInfo) {
  // Handled ahead of the inactive test below, because this is the event that brings the source out
  // of dsInactive.
  if (AEvent == deUpdateState) {
    UpdateState();
    return;
  }
  if (FState == dsInactive) return;
  // A link may free the data source while it is told (a view closing its form).
  const TDestructionGuard guard(this);
  NotifyDataLinks(AEvent, AInfo);
  if (!guard.Alive()) return;
  if (AEvent == deFieldChange || AEvent == deRecordChange || AEvent == deDataSetChange ||
      AEvent == deDataSetScroll || AEvent == deLayoutChange)
    CallEvent(OnDataChange, this);
}

void TDataSource::NotifyDataLinks(TDataEvent AEvent, std::intptr_t AInfo) {
  // The last attached link first; a link may detach itself (or others) while it is told.
  const TDestructionGuard guard(this);
  for (std::size_t i = FDataLinks.size(); i-- > 0 && guard.Alive();) {
    // Several links may have gone during one call: if the last of three detaches itself and the
    // second, one remains, so index 1 is skipped and index 0 is still told.
    if (i >= FDataLinks.size()) continue;
    FDataLinks[i]->DataEvent(AEvent, AInfo);
  }
}

void TDataSource::AddDataLink(TDataLink* ALink) { FDataLinks.push_back(ALink); }

void TDataSource::RemoveDataLink(TDataLink* ALink) {
  FDataLinks.erase(std::remove(FDataLinks.begin(), FDataLinks.end(), ALink), FDataLinks.end());
}

// --- TDataLink --------------------------------------------------------------------------------

TDataLink::TDataLink() = default;

TDataLink::~TDataLink() {
  // Detach quietly: the descendant's callbacks are gone by now.
  if (FDataSource) FDataSource->RemoveDataLink(this);
}

void TDataLink::SetDataSource(TDataSource* AValue) {
  if (AValue == FDataSource) return;
  if (FDataSource) FDataSource->RemoveDataLink(this);
  FDataSource = AValue;
  if (FDataSource) FDataSource->AddDataLink(this);
  UpdateState();
}

TDataSet* TDataLink::DataSet() const { return FDataSource ? FDataSource->DataSet() : nullptr; }

void TDataLink::SetReadOnly(bool AValue) {
  if (AValue == FReadOnly) return;
  FReadOnly = AValue;
  UpdateState();
}

void TDataLink::UpdateState() {
  const TDataSetState state = FDataSource ? FDataSource->State() : dsInactive;
  // Active goes first, so on opening the window is already placed when EditingChanged runs. A
  // read-only link stays out of editing even while the dataset is in dsEdit.
  SetActive(state != dsInactive);
  SetEditing((state == dsEdit || state == dsInsert || state == dsSetKey) && !FReadOnly);
}

void TDataLink::SetActive(bool AValue) {
  if (AValue == FActive) return;
  FActive = AValue;
  FFirstRecord = 0;
  if (FActive) UpdateWindow();
  ActiveChanged();
}

void TDataLink::SetEditing(bool AValue) {
  if (AValue == FEditing) return;
  FEditing = AValue;
  EditingChanged();
}

void TDataLink::SetBufferCount(int AValue) {
  AValue = std::max(AValue, 1);
  if (AValue == FBufferCount) return;
  FBufferCount = AValue;
  if (FActive) UpdateWindow();
}

// Returns how far the window moved, not the cursor. With 5 rows from record 0, a cursor at 7 gives
// a first record of 7 - 5 + 1 = 3 and a result of 3; a cursor that stays inside a full window
// gives 0.
int TDataLink::UpdateWindow() {
  TDataSet* dataSet = DataSet();
  const int old = FFirstRecord;
  if (!FActive || !dataSet) {
    FFirstRecord = 0;
    return 0;
  }
  const int position = std::max(dataSet->CursorPosition(), 0);
  if (position < FFirstRecord)
    FFirstRecord = position;
  else if (position >= FFirstRecord + FBufferCount)
    FFirstRecord = position - FBufferCount + 1;
  // Keep the window full near the end; only the records up to the window's end are counted.
  const int count = dataSet->CursorRecordCountUpTo(FFirstRecord + FBufferCount);
  // If the buffer grows from 2 to 5 rows at first record 8 of 10, the start drops back to 5. With
  // fewer records than rows it is 0.
  FFirstRecord = std::max(0, std::min(FFirstRecord, count - FBufferCount));
  return FFirstRecord - old;
}

int TDataLink::ActiveRecord() const {
  TDataSet* dataSet = DataSet();
  if (!FActive || !dataSet) return 0;
  // A row index relative to the window. The result is 0 for an inactive link or an empty dataset
  // too, so it does not prove that a record exists.
  return std::max(dataSet->CursorPosition(), 0) - FFirstRecord;
}

int TDataLink::RecordCount() const {
  TDataSet* dataSet = DataSet();
  if (!FActive || !dataSet) return 0;
  return std::clamp(dataSet->CursorRecordCountUpTo(FFirstRecord + FBufferCount) - FFirstRecord, 0, FBufferCount);
}

bool TDataLink::Edit() {
  if (!FReadOnly && FDataSource) FDataSource->Edit();
  // The answer comes from FEditing, which changes when the dataset's new state comes back through
  // UpdateState, so it is also true if editing was already under way.
  return FEditing;
}

void TDataLink::UpdateRecord() {
  // While this is set, DataEvent holds back RecordChanged, so the field writes made by UpdateData
  // do not make the link reload in the middle of its own update.
  const TScopedValue<bool> updating(FUpdating, true);
  UpdateData();
}

void TDataLink::DataEvent(TDataEvent AEvent, std::intptr_t AInfo) {
  switch (AEvent) {
    case deUpdateState:
      UpdateState();
      break;
    case deFieldChange:
    case deRecordChange:
      if (!FUpdating) RecordChanged(reinterpret_cast<TField*>(AInfo));
      break;
    case deDataSetChange:
      UpdateWindow();
      DataSetChanged();
      break;
    case deDataSetScroll:
      // The window is moved before the callback runs, which therefore sees the new FFirstRecord
      // and gets the shift as its argument.
      DataSetScrolled(UpdateWindow());
      break;
    case deLayoutChange:
      UpdateWindow();
      LayoutChanged();
      break;
    case deUpdateRecord:
      UpdateRecord();
      break;
    case deCheckBrowseMode:
      CheckBrowseMode();
      break;
    case deFocusControl:
      // Here AInfo is the address of a field pointer, unlike the field pointer itself that
      // deFieldChange carries.
      FocusControl(*reinterpret_cast<TField**>(AInfo));
      break;
    default:
      break;
  }
}
