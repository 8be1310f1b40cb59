// Reads a data controller's data stream from arbitrary bytes into a controller with a few typed
// fields. Whatever was read must give consistent rows, sort, and write a stream that reads back
// into a second controller and writes again to the same bytes. Only the project's own exceptions
// are expected.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "data/mzDataController.h"
#include "data/mzValueTypes.h"
#include "platform/base/Exception.h"
#include "platform/base/Stream.h"

namespace {

class TFuzzItem : public TObject {};

struct TFuzzController {
  TFuzzItem Items[5];
  std::unique_ptr<TmzDataController> FController = MakeObject<TmzDataController>();
  TmzDataController& Controller = *FController;
  TFuzzController() {
    const TmzValueType* types[5] = {TmzIntegerValueType::Instance(), TmzStringValueType::Instance(),
                                    TmzDateTimeValueType::Instance(), TmzBooleanValueType::Instance(),
                                    TmzVariantValueType::Instance()};
    for (int i = 0; i < 5; ++i) {
      Controller.CreateItemField(&Items[i]);
      Controller.ChangeValueTypeClass(i, types[i]);
    }
    Controller.SetRecordCount(2);
    Controller.SetValue(0, 0, 7);
  }
};

std::vector<std::uint8_t> Write(TmzCustomDataController& AController) {
  TMemoryStream stream;
  AController.WriteDataStream(stream);
  return stream.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  TFuzzController a;
  TMemoryStream input(AData, ASize);
  bool complete = true;
  try {
    a.Controller.ReadDataStream(input);
  } catch (const Exception&) {
    complete = false;
  }
  TmzDataController& c = a.Controller;
  if (c.LockCount() != 0) std::abort();
  if (c.RowCount() != c.RecordCount()) std::abort();
  for (int row = 0; row < c.RowCount(); ++row) {
    int record = c.GetRowInfo(row).RecordIndex;
    for (int item = 0; item < c.ItemCount(); ++item) (void)c.GetDisplayText(record, item);
  }
  c.SetItemSortOrder(1, soAscending);
  c.SetItemSortOrder(4, soDescending);
  if (c.RowCount() != c.RecordCount()) std::abort();
  if (!complete) return 0;
  std::vector<std::uint8_t> first;
  try {
    first = Write(c);
  } catch (const Exception&) {
    return 0;  // a value the stream cannot hold (say, a nested array in the Variant column)
  }
  TFuzzController b;
  TMemoryStream again(first.data(), first.size());
  b.Controller.ReadDataStream(again);
  if (Write(b.Controller) != first) std::abort();
  return 0;
}
