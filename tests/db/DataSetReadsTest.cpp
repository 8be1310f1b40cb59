// What a dataset asks of its storage: opening a big table, walking it and showing it in a
// grid-mode controller read only windows of identities and rows, and count only when a position
// far from a walked window or the record count is asked for. A storage in memory counts the asks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "data/mzDBDataController.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

namespace {

constexpr int Rows = 1000000;

// ARows records with identities 2, 4, 6, ... and one integer column holding the identity.
class TCountingDataSet : public TDataSet {
public:
  explicit TCountingDataSet(int ARows) : TDataSet(nullptr) {
    FIds.resize(static_cast<std::size_t>(ARows));
    for (int i = 0; i < ARows; ++i) FIds[static_cast<std::size_t>(i)] = 2 * (i + 1);
  }
  ~TCountingDataSet() override { Close(); }

  long IdsRead = 0, RowsRead = 0, Counts = 0;
  void Reset() { IdsRead = RowsRead = Counts = 0; }

protected:
  void InternalOpen() override {
    FieldDefs() = TFieldDefs();
    FieldDefs().Add("N", ftInteger);
  }
  void InternalReadRowIds(const std::optional<std::int64_t>& AFrom, bool ABackward, int ACount,
                          std::vector<std::int64_t>& ARowIds) override {
    if (!ABackward) {
      auto it = AFrom ? std::upper_bound(FIds.begin(), FIds.end(), *AFrom) : FIds.begin();
      for (; it != FIds.end() && ACount-- > 0; ++it, ++IdsRead) ARowIds.push_back(*it);
    } else {
      auto it = AFrom ? std::lower_bound(FIds.begin(), FIds.end(), *AFrom) : FIds.end();
      for (; it != FIds.begin() && ACount-- > 0; ++IdsRead) ARowIds.push_back(*--it);
    }
  }
  std::int64_t InternalCountRows(const std::optional<std::int64_t>& ABefore) override {
    ++Counts;
    return ABefore ? std::lower_bound(FIds.begin(), FIds.end(), *ABefore) - FIds.begin()
                   : static_cast<std::int64_t>(FIds.size());
  }
  bool InternalRowExists(std::int64_t ARowId) override {
    return std::binary_search(FIds.begin(), FIds.end(), ARowId);
  }
  void InternalReadRow(std::int64_t ARowId, std::vector<TVariant>& AValues, bool) override {
    ++RowsRead;
    AValues.assign(1, TVariant(static_cast<int>(ARowId)));
  }
  void InternalPost(TDataRow&, bool, const std::vector<bool>&, std::vector<TVariant>&) override {}
  void InternalDelete(std::int64_t) override {}

private:
  std::vector<std::int64_t> FIds;
};

TEST(DataSetReads, OpeningAndWalkingReadWindowsAndCountOnlyWhenAsked) {
  TCountingDataSet data(Rows);
  data.Open();
  EXPECT_LE(data.IdsRead, 64);
  EXPECT_EQ(data.Counts, 0);
  EXPECT_EQ(data.FieldByName("N")->AsInteger(), 2);

  // A walk knows where it is.
  data.Reset();
  data.MoveBy(5000);
  EXPECT_EQ(data.RecNo(), 5001);
  EXPECT_EQ(data.FieldByName("N")->AsInteger(), 10002);
  EXPECT_LE(data.IdsRead, 5000 + 64);
  EXPECT_EQ(data.Counts, 0);

  // The end reads its own window; its position takes one count, kept for what follows.
  data.Reset();
  data.Last();
  EXPECT_LE(data.IdsRead, 64);
  EXPECT_EQ(data.RecNo(), Rows);
  EXPECT_EQ(data.RecordCount(), Rows);
  data.MoveBy(-100);
  EXPECT_EQ(data.RecNo(), Rows - 100);
  EXPECT_EQ(data.Counts, 1);
  data.First();
  EXPECT_EQ(data.RecNo(), 1);
  EXPECT_EQ(data.Counts, 1);
}

TEST(DataSetReads, AGridModeControllerReadsOnlyItsWindow) {
  TCountingDataSet data(Rows);
  TDataSource source(nullptr);
  source.SetDataSet(&data);
  std::unique_ptr<TmzDBDataController> controller = MakeObject<TmzDBDataController>();
  TObject item;
  controller->CreateItemField(&item);
  controller->ChangeFieldName(0, "N");
  controller->DataModeController().SetGridModeBufferCount(20);
  controller->DataModeController().SetGridMode(true);
  controller->SetDataSource(&source);

  data.Open();
  ASSERT_EQ(controller->RecordCount(), 20);
  EXPECT_EQ(VarToStr(controller->GetValue(19, 0)), "40");
  EXPECT_EQ(data.Counts, 0);
  EXPECT_LE(data.IdsRead, 2 * 64);
  const long opened = data.RowsRead;
  EXPECT_LE(opened, 3 * 20);

  // Deep in the table: a window of 20 records read anew, still nothing counted.
  data.MoveBy(500000);
  EXPECT_EQ(VarToStr(controller->GetValue(19, 0)), "1000002");
  EXPECT_EQ(data.Counts, 0);
  EXPECT_LE(data.RowsRead - opened, 3 * 20);
  controller->SetDataSource(nullptr);
}

}  // namespace
