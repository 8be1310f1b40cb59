#pragma once
// The rows of a card view: a row is an item of the view shown in every card, a data row (caption
// left, value right) or a caption row (the value across the card as a title). Row settings report
// through the row's Changed like any item.
#include <memory>
#include <string>

#include "grid/card/mzGridCardRowKind.h"
#include "grid/table/mzGridTableItems.h"
#include "grid/table/mzGridTableViewStyles.h"
#include "platform/base/Alignment.h"

class TmzGridCard;
class TmzGridCardView;
class TmzGridCardViewRow;

class TmzGridCardViewRowOptions : public TmzCustomGridTableItemOptions {
public:
  using TmzCustomGridTableItemOptions::TmzCustomGridTableItemOptions;
  void Assign(const TPersistent& ASource) override;

  bool ShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool AValue) {
    if (Store(FShowCaption, AValue)) Changed(chSize);
  }

private:
  bool FShowCaption = true;
};

class TmzGridCardViewRowStyles : public TmzCustomGridTableItemStyles {
public:
  static constexpr int isCaptionRow = 1;
  static constexpr int isCaption = 2;

  using TmzCustomGridTableItemStyles::TmzCustomGridTableItemStyles;
  TmzGridCardViewRow* Row() const;

  TmzCustomStyle* CaptionRow() const { return GetSlotStyle(isCaptionRow); }
  void SetCaptionRow(TmzCustomStyle* AValue) { SetSlotStyle(isCaptionRow, AValue); }
  TmzCustomStyle* Caption() const { return GetSlotStyle(isCaption); }
  void SetCaption(TmzCustomStyle* AValue) { SetSlotStyle(isCaption, AValue); }

  // The caption cell of a data row in ARecord (may be null): OnGetCaptionStyle, Caption, then the
  // view's row caption parameters.
  void GetCaptionParams(TmzCustomGridRecord* ARecord, TmzPaintParams& AParams) const;
  // Both cells of a caption row: OnGetCaptionRowStyle, CaptionRow, then the view's caption-row
  // parameters.
  void GetCaptionRowParams(TmzCustomGridRecord* ARecord, TmzPaintParams& AParams) const;

  TmzGridGetCellStyleEvent OnGetCaptionRowStyle() const { return FOnGetCaptionRowStyle; }
  void SetOnGetCaptionRowStyle(TmzGridGetCellStyleEvent AValue);
  TmzGridGetCellStyleEvent OnGetCaptionStyle() const { return FOnGetCaptionStyle; }
  void SetOnGetCaptionStyle(TmzGridGetCellStyleEvent AValue);

protected:
  void GetDefaultParams(int AIndex, const void* AData, TmzPaintParams& AParams) const override;

private:
  TmzGridGetCellStyleEvent FOnGetCaptionRowStyle;
  TmzGridGetCellStyleEvent FOnGetCaptionStyle;
};

class TmzGridCardViewRow : public TmzCustomGridTableItem {
public:
  using TmzCustomGridTableItem::TmzCustomGridTableItem;

  // Null outside a card view.
  TmzGridCardView* CardView() const;
  TmzGridCardViewRowOptions& Options() const {
    return static_cast<TmzGridCardViewRowOptions&>(TmzCustomGridTableItem::Options());
  }
  TmzGridCardViewRowStyles& Styles() const {
    return static_cast<TmzGridCardViewRowStyles&>(TmzCustomGridTableItem::Styles());
  }

  TmzGridCardViewRowKind Kind() const { return FKind; }
  // What the row's kind answers for it.
  TmzGridCardRowKindClass KindClass() const;
  // A visible row that can no longer be focused gives up the focus, then reports a size change; an
  // invisible one reports a property change only.
  void SetKind(TmzGridCardViewRowKind AValue);
  TAlignment CaptionAlignmentHorz() const { return FCaptionAlignmentHorz; }
  void SetCaptionAlignmentHorz(TAlignment AValue);
  bool IsCaptionAlignmentHorzStored() const { return FCaptionAlignmentHorzAssigned; }
  TmzAlignmentVert CaptionAlignmentVert() const { return FCaptionAlignmentVert; }
  void SetCaptionAlignmentVert(TmzAlignmentVert AValue);
  bool IsCaptionAlignmentVertStored() const { return FCaptionAlignmentVertAssigned; }

  // The caption followed by OptionsView.CaptionSeparator (none when the separator is #0).
  std::string CaptionWithSeparator() const;
  // The expandable row raises AHeight to the painter's expand button size.
  virtual void AdjustRowHeight(int& AHeight) const;
  // CardExpanding is on and this is the view's first visible caption row.
  virtual bool IsExpandableRow() const;
  // Whether ACard shows the row: visible, and a caption row, or a data row of an expanded card
  // (with EmptyRows off only when its value is not null).
  virtual bool IsVisibleInCard(TmzGridCard* ACard) const;
  // Only a data row that ARecord shows can take the focus.
  bool CanFocus(TmzCustomGridRecord* ARecord) const override;
  // The binding's default width, without the caption.
  int DefaultWidth() const;

protected:
  std::unique_ptr<TmzCustomGridTableItemOptions> CreateOptions() override;
  std::unique_ptr<TmzCustomGridTableItemStyles> CreateStyles() override;

private:
  TmzGridCardViewRowKind FKind = rkData;
  TAlignment FCaptionAlignmentHorz = taLeftJustify;
  TmzAlignmentVert FCaptionAlignmentVert = vaTop;
  bool FCaptionAlignmentHorzAssigned = false;
  bool FCaptionAlignmentVertAssigned = false;
};
