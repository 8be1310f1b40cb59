#pragma once
// A caption row of a card (the card's title) and its two cells, which keep clear of the expand
// button.
#include <memory>
#include <utility>

#include "grid/card/mzGridCardRowViewInfo.h"

class TmzGridCardCaptionRowCaptionViewInfo : public TmzGridCardRowCaptionViewInfo {
public:
  using TmzGridCardRowCaptionViewInfo::TmzGridCardRowCaptionViewInfo;

protected:
  // Leaves the expand area free (left alignment).
  TRect GetTextAreaBounds() const override;
};

class TmzGridCardCaptionRowDataViewInfo : public TmzGridCardRowDataViewInfo {
public:
  using TmzGridCardRowDataViewInfo::TmzGridCardRowDataViewInfo;
  TmzGridHitTestClass HitTestClass() const override { return HitTestClassOf<TmzGridCardRowCellHitTest>(); }
  // The editor keeps clear of the expand button as the text does.
  TRect EditorAreaBounds() const override;

protected:
  // Leaves the expand area free (right alignment, or left without a shown caption).
  TRect GetTextAreaBounds() const override;

private:
  // The margins the expand area takes at the left and right.
  std::pair<int, int> ExpandMargins() const;
};

class TmzGridCardCaptionRowViewInfo : public TmzGridCardRowViewInfo {
public:
  using TmzGridCardRowViewInfo::TmzGridCardRowViewInfo;
  void GetCaptionParams(TmzPaintParams& AParams) const override;
  // CaptionRow, except for a cell drawn selected.
  TBitmap* GetCellBitmap(const TmzGridCardRowCellViewInfo* ACell) const override;

protected:
  std::unique_ptr<TmzGridCardRowCaptionViewInfo> CreateCaptionCell() override;
  std::unique_ptr<TmzGridCardRowDataViewInfo> CreateValueCell() override;
};
