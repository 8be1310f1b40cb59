#pragma once
// Footer summaries of a data controller. The row information recalculates them when its summary
// bit is set; no view of this system shows them, so only footer items over the rows' records are
// computed (group summaries are kept as items without values).
#include <vector>

#include "platform/base/Variant.h"

class TmzCustomDataController;

enum TmzSummaryKind { skNone, skSum, skMin, skMax, skCount, skAverage };

struct TmzDataSummaryItem {
  int ItemIndex = -1;
  TmzSummaryKind Kind = skNone;
};

class TmzDataSummary {
public:
  explicit TmzDataSummary(TmzCustomDataController* AController) : FController(AController) {}
  TmzDataSummary(const TmzDataSummary&) = delete;
  TmzDataSummary& operator=(const TmzDataSummary&) = delete;
  virtual ~TmzDataSummary() = default;

  std::vector<TmzDataSummaryItem>& FooterSummaryItems() { return FFooterItems; }
  std::vector<TmzDataSummaryItem>& DefaultGroupSummaryItems() { return FGroupItems; }
  // Null until calculated, and for items without a value (no records, non-numeric sums).
  TVariant FooterSummaryValue(int AIndex) const;
  // Whether the summary counts selected records only.
  bool OnSelectedRecords() const { return FOnSelectedRecords; }
  void SetOnSelectedRecords(bool AValue) { FOnSelectedRecords = AValue; }

  void Assign(const TmzDataSummary& ASource);
  // Removes the items of an item index and moves later indexes down.
  void RemoveItem(int AItemIndex);
  // The item at AFrom moved to ATo: item indexes follow.
  void MoveItem(int AFrom, int ATo);
  virtual void Calculate();
  bool Calculated() const { return FCalculated; }

private:
  TmzCustomDataController* FController;
  std::vector<TmzDataSummaryItem> FFooterItems;
  std::vector<TmzDataSummaryItem> FGroupItems;
  std::vector<TVariant> FFooterValues;
  bool FOnSelectedRecords = false;
  bool FCalculated = false;
};
