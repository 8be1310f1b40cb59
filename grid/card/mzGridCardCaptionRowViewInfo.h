#pragma once
// The caption row kind: the card's title, shown in every card (also a collapsed one), never
// focused, in the CaptionRow style and the selection colours; its two cells keep clear of the
// expand button, and the whole row is its drag image.
#include <memory>
#include <utility>

#include "grid/card/mzGridCardRowKind.h"
#include "grid/card/mzGridCardRowViewInfo.h"

class TmzGridCardCaptionRowKind : public TmzGridCardRowKind {
public:
  static TmzGridCardRowKindClass Instance();

  bool IsTitle() const override { return true; }
  bool IsVisibleInCard(const TmzGridCardViewRow&, TmzGridCard*) const override { return true; }
  bool CanFocus() const override { return false; }
  // Both cells take the view's data cell parameters, which for a caption row are the CaptionRow
  // style's.
  void GetCaptionParams(TmzGridCardViewRow& ARow, TmzCustomGridRecord* ARecord,
                        TmzPaintParams& AParams) const override;
  void GetValueMeasureParams(TmzGridCardViewRow& ARow, TmzPaintParams& AParams) const override;
  // The row's CaptionRow style.
  bool GetCellContentParams(TmzGridCardViewRow& ARow, TmzCustomGridRecord* ARecord,
                            TmzPaintParams& AParams) const override;
  bool TakesSelectionColors() const override { return true; }
  std::unique_ptr<TmzGridCardRowViewInfo> CreateViewInfo(TmzGridCardViewInfo* ACard,
                                                         TmzGridCardViewRow* ARow) const override;
};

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
  // CaptionRow, except for a cell drawn selected.
  TBitmap* GetCellBitmap(const TmzGridCardRowCellViewInfo* ACell) const override;
  // The whole row.
  TmzCustomGridCellViewInfo* DragImageElement() override { return this; }

protected:
  std::unique_ptr<TmzGridCardRowCaptionViewInfo> CreateCaptionCell() override;
  std::unique_ptr<TmzGridCardRowDataViewInfo> CreateValueCell() override;
};
