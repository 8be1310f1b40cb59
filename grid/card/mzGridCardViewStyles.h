#pragma once
// The styles of a card view (slots 8-10 after the record view's: CaptionRow, CardBorder,
// RowCaption), its background bitmaps and the style sheet kind its Styles accept.
#include <memory>
#include <span>

#include "grid/table/mzGridRecords.h"
#include "grid/table/mzGridTableOptions.h"
#include "grid/table/mzGridTableViewStyles.h"
#include "styles/mzStyleSheet.h"

class TmzGridCardView;

// Sender: the card view.
using TmzGridGetRecordStyleEvent = TEvent<TmzCustomGridRecord* /*ARecord*/, TmzCustomStyle*& /*AStyle*/>;

// Background (0), Content (1), FilterBox (2), CaptionRow (3), CardBorder (4), RowCaption (5; when
// neither it nor its style has a bitmap, the Content bitmap).
class TmzGridCardViewBackgroundBitmaps : public TmzCustomGridTableBackgroundBitmaps {
public:
  static constexpr int bbCaptionRow = 3;
  static constexpr int bbCardBorder = 4;
  static constexpr int bbRowCaption = 5;
  using TmzCustomGridTableBackgroundBitmaps::TmzCustomGridTableBackgroundBitmaps;

  // As the base, plus the RowCaption fallback on Content.
  TBitmap* GetCardBitmap(int AIndex) const;

protected:
  int GetBitmapStyleIndex(int AIndex) const override;
};

class TmzGridCardViewStyles : public TmzCustomGridTableViewStyles {
public:
  static constexpr int vsCaptionRow = 8;
  static constexpr int vsCardBorder = 9;
  static constexpr int vsRowCaption = 10;

  using TmzCustomGridTableViewStyles::TmzCustomGridTableViewStyles;
  TmzGridCardView* CardView() const;
  void Assign(const TPersistent& ASource) override;
  std::span<const TmzStyleSlotProperty> SlotProperties() const override;

  TmzCustomStyle* CaptionRow() const { return GetSlotStyle(vsCaptionRow); }
  void SetCaptionRow(TmzCustomStyle* AValue) { SetSlotStyle(vsCaptionRow, AValue); }
  TmzCustomStyle* CardBorder() const { return GetSlotStyle(vsCardBorder); }
  void SetCardBorder(TmzCustomStyle* AValue) { SetSlotStyle(vsCardBorder, AValue); }
  TmzCustomStyle* RowCaption() const { return GetSlotStyle(vsRowCaption); }
  void SetRowCaption(TmzCustomStyle* AValue) { SetSlotStyle(vsRowCaption, AValue); }

  // OnGetCaptionRowStyle, CaptionRow, then the row's content font with the painter's header colours.
  virtual void GetCaptionRowParams(TmzCustomGridRecord* ARecord, TmzCustomGridTableItem* AItem,
                                   TmzPaintParams& AParams) const;
  // OnGetCardBorderStyle, CardBorder, then the card's content parameters (only Color is drawn).
  virtual void GetCardBorderParams(TmzCustomGridRecord* ARecord, TmzPaintParams& AParams) const;
  // OnGetRowCaptionStyle, RowCaption, then the row's content parameters.
  virtual void GetRowCaptionParams(TmzCustomGridRecord* ARecord, TmzCustomGridTableItem* AItem,
                                   TmzPaintParams& AParams) const;
  // A caption row's cells take the caption-row parameters instead of content ones.
  void GetDataCellContentParams(TmzCustomGridRecord* ARecord, TmzCustomGridTableItem* AItem,
                                TmzPaintParams& AParams) const override;

  // Setting a different handler reports a property change.
  TmzGridGetCellStyleEvent OnGetCaptionRowStyle() const { return FOnGetCaptionRowStyle; }
  void SetOnGetCaptionRowStyle(TmzGridGetCellStyleEvent AValue);
  TmzGridGetRecordStyleEvent OnGetCardBorderStyle() const { return FOnGetCardBorderStyle; }
  void SetOnGetCardBorderStyle(TmzGridGetRecordStyleEvent AValue);
  TmzGridGetCellStyleEvent OnGetRowCaptionStyle() const { return FOnGetRowCaptionStyle; }
  void SetOnGetRowCaptionStyle(TmzGridGetCellStyleEvent AValue);

protected:
  void GetDefaultParams(int AIndex, const void* AData, TmzPaintParams& AParams) const override;
  // Only caption rows take the selection colours; a data row's value keeps its content parameters
  // in a selected card.
  bool SelectionChangesParams(TmzCustomGridTableItem* AItem) const override;

private:
  // AEvent's style, then slot ASlot, for a cell of AItem in ARecord.
  void GetCellSlotParams(int ASlot, const TmzGridGetCellStyleEvent& AEvent, TmzCustomGridRecord* ARecord,
                         TmzCustomGridTableItem* AItem, TmzPaintParams& AParams) const;
  void GetDataCellContentParamsOfItem(TmzCustomGridRecord* ARecord, TmzCustomGridTableItem* AItem,
                                      TmzPaintParams& AParams) const;

  TmzGridGetCellStyleEvent FOnGetCaptionRowStyle;
  TmzGridGetRecordStyleEvent FOnGetCardBorderStyle;
  TmzGridGetCellStyleEvent FOnGetRowCaptionStyle;
};

// A style sheet for card views; a card view's Styles accept no other kind.
class TmzGridCardViewStyleSheet : public TmzCustomStyleSheet {
public:
  using TmzCustomStyleSheet::TmzCustomStyleSheet;
  TmzGridCardViewStyles& Styles() const {
    return static_cast<TmzGridCardViewStyles&>(TmzCustomStyleSheet::Styles());
  }

protected:
  std::unique_ptr<TmzCustomStyles> CreateStyles() override;
};
