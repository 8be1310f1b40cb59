#pragma once
// Styles of record views and the resolution of a content cell's paint parameters. The order in
// which styles win (GetDataCellParams):
//   1. a cell drawn selected takes Selection (active) or Inactive, on top of the item's content,
//      when its item's cells change with the selection (SelectionChangesParams);
//   2. the item's OnGetContentStyle, then the item's Content style;
//   3. the view's OnGetContentStyle, then ContentEven / ContentOdd (only when that slot has a
//      style), then Content; the style sheet fills empty slots;
//   4. the look-and-feel painter's colours and the control's font.
#include "grid/framework/mzGridOptions.h"
#include "styles/mzStyleSet.h"

class TBitmap;
class TmzCustomGridRecord;
class TmzCustomGridTableItem;
class TmzCustomGridTableView;
class TmzGridTableDataCellViewInfo;

// Sender: the view; AStyle starts null and the handler may set it.
using TmzGridGetCellStyleEvent =
    TEvent<TmzCustomGridRecord* /*ARecord*/, TmzCustomGridTableItem* /*AItem*/, TmzCustomStyle*& /*AStyle*/>;

// The data handed to the defaults of ContentEven, ContentOdd, Inactive and Selection; lives for one
// resolution.
struct TmzGridDataCellPos {
  TmzCustomGridRecord* Record = nullptr;
  TmzCustomGridTableItem* Item = nullptr;
};

// The record handed to a slot's defaults as style data (the sets take the data as const void*).
inline TmzCustomGridRecord* GridRecordOfStyleData(const void* AData) {
  return static_cast<TmzCustomGridRecord*>(const_cast<void*>(AData));
}

class TmzCustomGridTableViewStyles : public TmzCustomGridViewStyles {
public:
  // Slot indexes (Background = 0 comes from the view styles).
  static constexpr int vsContent = 1;
  static constexpr int vsContentEven = 2;
  static constexpr int vsContentOdd = 3;
  static constexpr int vsFilterBox = 4;
  static constexpr int vsInactive = 5;
  static constexpr int vsIncSearch = 6;
  static constexpr int vsSelection = 7;

  explicit TmzCustomGridTableViewStyles(TmzCustomGridView* AGridView);
  // The own set of a style sheet: AOwner is the sheet, there is no view.
  TmzCustomGridTableViewStyles(TPersistent* AOwner, TmzCustomGridView* AGridView)
      : TmzCustomGridViewStyles(AOwner, AGridView) {}

  TmzCustomGridTableView* TableView() const;

  TmzCustomStyle* Content() const { return GetSlotStyle(vsContent); }
  void SetContent(TmzCustomStyle* AValue) { SetSlotStyle(vsContent, AValue); }
  TmzCustomStyle* ContentEven() const { return GetSlotStyle(vsContentEven); }
  void SetContentEven(TmzCustomStyle* AValue) { SetSlotStyle(vsContentEven, AValue); }
  TmzCustomStyle* ContentOdd() const { return GetSlotStyle(vsContentOdd); }
  void SetContentOdd(TmzCustomStyle* AValue) { SetSlotStyle(vsContentOdd, AValue); }
  TmzCustomStyle* FilterBox() const { return GetSlotStyle(vsFilterBox); }
  void SetFilterBox(TmzCustomStyle* AValue) { SetSlotStyle(vsFilterBox, AValue); }
  TmzCustomStyle* Inactive() const { return GetSlotStyle(vsInactive); }
  void SetInactive(TmzCustomStyle* AValue) { SetSlotStyle(vsInactive, AValue); }
  TmzCustomStyle* IncSearch() const { return GetSlotStyle(vsIncSearch); }
  void SetIncSearch(TmzCustomStyle* AValue) { SetSlotStyle(vsIncSearch, AValue); }
  TmzCustomStyle* Selection() const { return GetSlotStyle(vsSelection); }
  void SetSelection(TmzCustomStyle* AValue) { SetSlotStyle(vsSelection, AValue); }

  // Background, Content, ContentEven, ContentOdd, FilterBox, Inactive, IncSearch, Selection.
  std::span<const TmzStyleSlotProperty> SlotProperties() const override;

  // The view-level content parameters of ARecord (may be null) and AItem (may be null).
  void GetContentParams(TmzCustomGridRecord* ARecord, TmzCustomGridTableItem* AItem,
                        TmzPaintParams& AParams) const;
  // The item's content parameters when there is an item, else the view's.
  virtual void GetDataCellContentParams(TmzCustomGridRecord* ARecord, TmzCustomGridTableItem* AItem,
                                        TmzPaintParams& AParams) const;
  // The parameters a data cell is painted with. ACell may be null; with AUseCellSelected the cell's
  // own selected flag decides instead of DrawsSelected.
  void GetDataCellParams(TmzCustomGridRecord* ARecord, TmzCustomGridTableItem* AItem, TmzPaintParams& AParams,
                         bool AUseCellSelected = false, TmzGridTableDataCellViewInfo* ACell = nullptr) const;

  // The defaults every slot of the view starts from (the control's font); item style sets use them
  // for their slots other than Content.
  void GetBaseDefaultParams(int AIndex, const void* AData, TmzPaintParams& AParams) const {
    TmzCustomGridStyles::GetDefaultParams(AIndex, AData, AParams);
  }

  TmzGridGetCellStyleEvent OnGetContentStyle;

protected:
  void GetDefaultParams(int AIndex, const void* AData, TmzPaintParams& AParams) const override;
  // Whether a selected cell of AItem switches to the Selection or Inactive parameters; a cell that
  // does not keeps its content parameters while still drawn selected. Every item does here.
  virtual bool SelectionChangesParams(TmzCustomGridTableItem*) const { return true; }
};

// Bitmaps of record views: Background (0, from style slot 0), Content (1, from the Content style),
// FilterBox (2, from the FilterBox style).
class TmzCustomGridTableBackgroundBitmaps : public TmzCustomGridBackgroundBitmaps {
public:
  static constexpr int bbContent = 1;
  static constexpr int bbFilterBox = 2;
  using TmzCustomGridBackgroundBitmaps::TmzCustomGridBackgroundBitmaps;

protected:
  int GetBitmapStyleIndex(int AIndex) const override;
};
