// The data stream of a controller: "DataController1", the value types of the streamed columns in
// field order, the record count, then every record in index order. Reading checks the whole header
// against the controller's columns before it touches a record, so a foreign or corrupt header
// leaves the data as it was; the record count is checked against the bytes left before records
// are allocated.
#include <algorithm>

#include "data/mzDataController.h"
#include "data/mzDataStorage.h"
#include "data/mzDataStreams.h"

namespace {

// The columns the stream carries: own columns of non-internal fields, in field order.
std::vector<TmzValueTypeClass> StreamedTypes(TmzCustomDataController& AController) {
  std::vector<TmzValueTypeClass> types;
  if (AController.IsProviderMode()) return types;
  TmzCustomDataFieldList& fields = AController.Fields();
  for (int i = 0; i < fields.Count(); ++i) {
    TmzCustomDataField* field = fields.Field(i);
    TmzValueDef* def = field->ValueDef();
    if (field->IsInternal() || field->ReferenceField() || !def || !def->Streamed()) continue;
    types.push_back(def->TypeClass());
  }
  return types;
}

int FieldIndexOfDef(const TmzValueDef* ADef) {
  auto* field = dynamic_cast<const TmzCustomDataField*>(ADef->LinkObject());
  return field ? field->Index() : -1;
}

// Iterates the storage's columns in field order while it lives.
class TStreamingOrder {
public:
  explicit TStreamingOrder(TmzDataStorage& AStorage) : FStorage(AStorage) {
    FStorage.StartStreaming(
        [](const TmzValueDef* A, const TmzValueDef* B) { return FieldIndexOfDef(A) < FieldIndexOfDef(B); });
  }
  ~TStreamingOrder() { FStorage.FinishStreaming(); }
  TStreamingOrder(const TStreamingOrder&) = delete;
  TStreamingOrder& operator=(const TStreamingOrder&) = delete;

private:
  TmzDataStorage& FStorage;
};

}  // namespace

void TmzCustomDataController::WriteDataStream(TStream& AStream) {
  WriteDataStreamHeader(AStream, StreamedTypes(*this));
  if (IsProviderMode()) {
    WriteStreamInt(AStream, 0);
    return;
  }
  TmzDataStorage& storage = Storage();
  TStreamingOrder order(storage);
  int count = storage.RecordCount();
  WriteStreamInt(AStream, count);
  for (int record = 0; record < count; ++record) storage.SaveRecordToStream(record, AStream);
}

void TmzCustomDataController::ReadDataStream(TStream& AStream) {
  if (IsProviderMode()) throw EmzInvalidDataControllerOperation(mzsProviderModeError);
  if (!ReadDataStreamHeader(AStream, StreamedTypes(*this)))
    throw EmzInvalidDataControllerOperation(mzsInvalidStreamFormat);
  int count = ReadDataStreamRecordCount(AStream);
  if (count < 0) throw EmzInvalidDataControllerOperation(mzsInvalidStreamFormat);
  DataUpdateLocked(*this, [&] {
    // The rows are rebuilt when the update ends, also after a stream that broke off midway.
    DataControllerInfo().Change({dccRecords});
    if (IsEditing()) Provider().EndEditing();
    DataControllerInfo().Selection().Clear();
    TmzDataStorage& storage = Storage();
    TruncateRecordState(count);
    storage.SetRecordCount(count);
    TStreamingOrder order(storage);
    for (int record = 0; record < count; ++record) storage.LoadRecordFromStream(record, AStream);
  });
}
