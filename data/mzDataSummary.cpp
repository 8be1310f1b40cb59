/*
 * Computes one value per footer item from the controller's records and keeps item indexes in step
 * when items are removed or moved. Calculate fills the values in the order of the footer items, so
 * a position in FooterSummaryValue stands for the footer item at the same position. Assign copies
 * the items and the selection setting but not the values, which stay unset until Calculate runs
 * again.
 */
#include "data/mzDataSummary.h"

#include <algorithm>

#include "data/mzDataController.h"
#include "data/mzVariantUtils.h"

TVariant TmzDataSummary::FooterSummaryValue(int AIndex) const {
  if (AIndex < 0 || AIndex >= static_cast<int>(FFooterValues.size())) return TVariant::Null();
  return FFooterValues[static_cast<size_t>(AIndex)];
}

void TmzDataSummary::Assign(const TmzDataSummary& ASource) {
  FFooterItems = ASource.FFooterItems;
  FGroupItems = ASource.FGroupItems;
  FOnSelectedRecords = ASource.FOnSelectedRecords;
  FFooterValues.clear();
  FCalculated = false;
}

void TmzDataSummary::RemoveItem(int AItemIndex) {
  for (auto* items : {&FFooterItems, &FGroupItems}) {
    items->erase(std::remove_if(items->begin(), items->end(),
                                [&](const TmzDataSummaryItem& i) { return i.ItemIndex == AItemIndex; }),
                 items->end());
    // The erase has to come first: after removing 2, index 3 becomes 2, and an erase after the
    // shift would take that item too.
    for (TmzDataSummaryItem& item : *items)
      if (item.ItemIndex > AItemIndex) --item.ItemIndex;
  }
}

void TmzDataSummary::MoveItem(int AFrom, int ATo) {
  for (auto* items : {&FFooterItems, &FGroupItems})
    for (TmzDataSummaryItem& item : *items)
      if (item.ItemIndex >= 0) item.ItemIndex = MovedIndex(item.ItemIndex, AFrom, ATo);
}

void TmzDataSummary::Calculate() {
  // Null comes first, so skipped items and sums without a usable result keep it.
  FFooterValues.assign(FFooterItems.size(), TVariant::Null());
  FCalculated = true;
  if (FFooterItems.empty()) return;
  std::vector<int> records;
  if (FOnSelectedRecords) {
    for (int i = 0; i < FController->SelectedRowCount(); ++i)
      records.push_back(FController->SelectedRecordIndex(i));
  } else {
    records = FController->DataControllerInfo().RecordList();
  }
  for (size_t n = 0; n < FFooterItems.size(); ++n) {
    const TmzDataSummaryItem& item = FFooterItems[n];
    if (item.Kind == skNone || item.ItemIndex < 0 || item.ItemIndex >= FController->ItemCount()) continue;
    int count = 0;
    double sum = 0;
    bool numeric = true;
    TVariant extreme = TVariant::Null();
    for (int record : records) {
      if (record < 0) continue;
      TVariant value = FController->ReadItemValue(record, item.ItemIndex);
      // Blanks count nowhere: 2, Null and 4 give a count of 2, a sum of 6 and an average of 3.
      if (value.IsNull() || value.IsEmpty()) continue;
      ++count;
      if (item.Kind == skSum || item.Kind == skAverage) {
        try {
          sum += value.AsDouble();
        } catch (const EVariantError&) {
          numeric = false;
        }
      } else if (item.Kind == skMin || item.Kind == skMax) {
        // The first value has nothing to compare with and is taken as it is; later equal values do
        // not replace it.
        int c = extreme.IsNull() ? 0 : CompareVariants(value, extreme);
        if (extreme.IsNull() || (item.Kind == skMin ? c < 0 : c > 0)) extreme = value;
      }
    }
    switch (item.Kind) {
      case skCount:
        FFooterValues[n] = TVariant(count);
        break;
      case skSum:
        if (numeric && count > 0) FFooterValues[n] = TVariant(sum);
        break;
      case skAverage:
        if (numeric && count > 0) FFooterValues[n] = TVariant(sum / count);
        break;
      case skMin:
      case skMax:
        FFooterValues[n] = extreme;
        break;
      case skNone:
        break;
    }
  }
}
