#pragma once
// The data row kind: the caption at the left, the value at the right; shown in expanded cards
// only (with EmptyRows off only when its value is not null), focusable, in the content style.
#include <memory>

#include "grid/card/mzGridCardRowKind.h"
#include "grid/card/mzGridCardRowViewInfo.h"

class TmzGridCardDataRowKind : public TmzGridCardRowKind {
public:
  static TmzGridCardRowKindClass Instance();

  bool IsTitle() const override { return false; }
  bool IsVisibleInCard(const TmzGridCardViewRow& ARow, TmzGridCard* ACard) const override;
  bool CanFocus() const override { return true; }
  // The row's Caption style.
  void GetCaptionParams(TmzGridCardViewRow& ARow, TmzCustomGridRecord* ARecord,
                        TmzPaintParams& AParams) const override;
  void GetValueMeasureParams(TmzGridCardViewRow& ARow, TmzPaintParams& AParams) const override;
  bool GetCellContentParams(TmzGridCardViewRow&, TmzCustomGridRecord*, TmzPaintParams&) const override {
    return false;
  }
  // A data row's value keeps its content parameters in a selected card.
  bool TakesSelectionColors() const override { return false; }
  std::unique_ptr<TmzGridCardRowViewInfo> CreateViewInfo(TmzGridCardViewInfo* ACard,
                                                         TmzGridCardViewRow* ARow) const override;
};

class TmzGridCardDataRowViewInfo : public TmzGridCardRowViewInfo {
public:
  using TmzGridCardRowViewInfo::TmzGridCardRowViewInfo;
  TBitmap* GetCellBitmap(const TmzGridCardRowCellViewInfo* ACell) const override;

protected:
  std::unique_ptr<TmzGridCardRowCaptionViewInfo> CreateCaptionCell() override;
  std::unique_ptr<TmzGridCardRowDataViewInfo> CreateValueCell() override;
};
