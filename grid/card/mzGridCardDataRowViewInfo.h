#pragma once
// A data row of a card: the caption at the left, the value at the right.
#include <memory>

#include "grid/card/mzGridCardRowViewInfo.h"

class TmzGridCardDataRowViewInfo : public TmzGridCardRowViewInfo {
public:
  using TmzGridCardRowViewInfo::TmzGridCardRowViewInfo;
  void GetCaptionParams(TmzPaintParams& AParams) const override;
  TBitmap* GetCellBitmap(const TmzGridCardRowCellViewInfo* ACell) const override;

protected:
  std::unique_ptr<TmzGridCardRowCaptionViewInfo> CreateCaptionCell() override;
  std::unique_ptr<TmzGridCardRowDataViewInfo> CreateValueCell() override;
};
