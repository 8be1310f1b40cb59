#pragma once
// The card view model: a record view that shows every record as a card whose rows are its items.
// A row is a data row (caption left, value right) or a caption row (the value across the card as
// a title). This unit holds the rows with their options and styles, the card record, the view's
// option groups, styles, background bitmaps and style sheet, and the view itself; the layout is in
// mzGridCardViewInfo.h / mzGridCardViewCardInfo.h, the painting in mzGridCardViewPainter.h.
//
// Flow: every option of a card view reports a size change (ChangeNeedsSizeChange), so the record
// size cache forgets the card heights and row scroll positions and the view info lays the cards
// out again. Row settings report through the row's Changed like any item.
//
// Example:
//   auto* view = grid->CreateView<TmzGridCardView>();
//   auto* row = view->CreateRow();            // a data row, shown in every expanded card
//   row->SetKind(rkCaption);                  // now the card's title
//   view->OptionsView().SetCardWidth(250);    // a size change: every card is laid out again
#include <memory>
#include <string>

#include "grid/table/mzGridCustomTableView.h"
#include "grid/table/mzGridRecords.h"
#include "grid/table/mzGridTableItems.h"
#include "grid/table/mzGridTableOptions.h"
#include "grid/table/mzGridTableViewStyles.h"
#include "platform/base/Alignment.h"
#include "styles/mzStyleSheet.h"

class TmzGridCard;
class TmzGridCardView;
class TmzGridCardViewRow;

enum TmzGridCardViewLayoutDirection { ldHorizontal, ldVertical };
enum TmzGridCardViewRowKind { rkData, rkCaption };
enum TmzGridCardExpandButtonAlignment { cebaLeft, cebaRight };

// Sender: the card view.
using TmzGridCardRowEvent = TEvent<TmzGridCardViewRow* /*ARow*/>;
using TmzGridGetRecordStyleEvent = TEvent<TmzCustomGridRecord* /*ARecord*/, TmzCustomStyle*& /*AStyle*/>;

// --- Rows ----------------------------------------------------------------------------------------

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

// --- Cards ---------------------------------------------------------------------------------------

class TmzGridCard : public TmzCustomGridRecord {
public:
  using TmzCustomGridRecord::TmzCustomGridRecord;

  TmzGridCardView* CardView() const;
  bool Expanded() const override { return FExpanded; }
  void Collapse(bool ARecurse = false) override;
  void Expand(bool ARecurse = false) override;
  // OptionsCustomize.CardExpanding.
  bool CanExpand() const;
  // True unless the card can expand and is collapsed.
  bool IsExpanded() const { return !CanExpand() || FExpanded; }
  bool CanFocusCells() const override { return true; }

private:
  bool FExpanded = true;
};

class TmzGridCardViewViewData : public TmzCustomGridTableViewData {
public:
  using TmzCustomGridTableViewData::TmzCustomGridTableViewData;
  TmzGridCard* GetCardByIndex(int AIndex) { return static_cast<TmzGridCard*>(GetRecordByIndex(AIndex)); }

protected:
  std::unique_ptr<TmzCustomGridRecord> CreateRecord(int AIndex, const TmzRowInfo& ARowInfo) override;
};

// --- Options -------------------------------------------------------------------------------------

class TmzGridCardViewOptionsView : public TmzCustomGridTableOptionsView {
public:
  using TmzCustomGridTableOptionsView::TmzCustomGridTableOptionsView;
  void Assign(const TPersistent& ASource) override;

  // #0: no separator.
  char CaptionSeparator() const { return FCaptionSeparator; }
  void SetCaptionSeparator(char AValue) { SetOption(FCaptionSeparator, AValue, chSize); }
  // 0: automatic; negative values become 0.
  int CaptionWidth() const { return FCaptionWidth; }
  void SetCaptionWidth(int AValue) { SetOption(FCaptionWidth, AValue < 0 ? 0 : AValue, chSize); }
  // Values of 0 or less become 1.
  int CardBorderWidth() const { return FCardBorderWidth; }
  void SetCardBorderWidth(int AValue) { SetOption(FCardBorderWidth, AValue <= 0 ? 1 : AValue, chSize); }
  TmzGridCardExpandButtonAlignment CardExpandButtonAlignment() const { return FCardExpandButtonAlignment; }
  void SetCardExpandButtonAlignment(TmzGridCardExpandButtonAlignment AValue) {
    SetOption(FCardExpandButtonAlignment, AValue, chSize);
  }
  // Values below 40 become 40.
  int CardWidth() const { return FCardWidth; }
  void SetCardWidth(int AValue);
  // Switching it off first drops the controller's focused item.
  bool EmptyRows() const { return FEmptyRows; }
  void SetEmptyRows(bool AValue);
  bool RowCaptionAutoHeight() const { return ItemCaptionAutoHeight(); }
  void SetRowCaptionAutoHeight(bool AValue) { SetItemCaptionAutoHeight(AValue); }
  bool RowCaptionEndEllipsis() const { return ItemCaptionEndEllipsis(); }
  void SetRowCaptionEndEllipsis(bool AValue) { SetItemCaptionEndEllipsis(AValue); }
  // clDefault: the look-and-feel painter's separator colour.
  TColor SeparatorColor() const { return FSeparatorColor; }
  void SetSeparatorColor(TColor AValue) { SetOption(FSeparatorColor, AValue, chLayout); }
  // Negative values become 0.
  int SeparatorWidth() const { return FSeparatorWidth; }
  void SetSeparatorWidth(int AValue) { SetOption(FSeparatorWidth, AValue < 0 ? 0 : AValue, chLayout); }

private:
  char FCaptionSeparator = ':';
  int FCaptionWidth = 0;
  int FCardBorderWidth = 2;
  TmzGridCardExpandButtonAlignment FCardExpandButtonAlignment = cebaRight;
  int FCardWidth = 200;
  bool FEmptyRows = true;
  TColor FSeparatorColor = clDefault;
  int FSeparatorWidth = 2;
};

class TmzGridCardViewOptionsBehavior : public TmzCustomGridTableOptionsBehavior {
public:
  // Moving the focused row past a card's last row continues in the next card.
  explicit TmzGridCardViewOptionsBehavior(TmzCustomGridView* AGridView);
  void Assign(const TPersistent& ASource) override;

  bool RowCaptionHints() const { return FRowCaptionHints; }
  void SetRowCaptionHints(bool AValue) { SetOption(FRowCaptionHints, AValue, chProperty); }

private:
  bool FRowCaptionHints = true;
};

class TmzGridCardViewOptionsCustomize : public TmzCustomGridTableOptionsCustomize {
public:
  explicit TmzGridCardViewOptionsCustomize(TmzCustomGridView* AGridView);
  void Assign(const TPersistent& ASource) override;

  // Switching it on first drops the controller's focused item.
  bool CardExpanding() const { return FCardExpanding; }
  void SetCardExpanding(bool AValue);
  bool CardSizing() const { return FCardSizing; }
  void SetCardSizing(bool AValue) { SetOption(FCardSizing, AValue, chProperty); }
  bool RowFiltering() const { return ItemFiltering(); }
  void SetRowFiltering(bool AValue) { SetItemFiltering(AValue); }
  bool RowHiding() const { return ItemHiding(); }
  void SetRowHiding(bool AValue) { SetItemHiding(AValue); }
  bool RowMoving() const { return ItemMoving(); }
  void SetRowMoving(bool AValue) { SetItemMoving(AValue); }

private:
  bool FCardExpanding = false;
  bool FCardSizing = true;
};

class TmzGridCardViewOptionsData : public TmzCustomGridTableOptionsData {
public:
  using TmzCustomGridTableOptionsData::TmzCustomGridTableOptionsData;
};

class TmzGridCardViewOptionsSelection : public TmzCustomGridTableOptionsSelection {
public:
  using TmzCustomGridTableOptionsSelection::TmzCustomGridTableOptionsSelection;
};

// The filter settings of the view and of its rows' filter dropdowns.
class TmzGridCardViewFiltering : public TmzCustomGridTableOptions {
public:
  using TmzCustomGridTableOptions::TmzCustomGridTableOptions;
  void Assign(const TPersistent& ASource) override;

  bool MRUItemsList() const { return FMRUItemsList; }
  void SetMRUItemsList(bool AValue) { SetOption(FMRUItemsList, AValue, chProperty); }
  int MRUItemsListCount() const { return FMRUItemsListCount; }
  void SetMRUItemsListCount(int AValue) { SetOption(FMRUItemsListCount, AValue < 0 ? 0 : AValue, chProperty); }
  bool RowMRUItemsList() const { return FRowMRUItemsList; }
  void SetRowMRUItemsList(bool AValue) { SetOption(FRowMRUItemsList, AValue, chProperty); }
  int RowMRUItemsListCount() const { return FRowMRUItemsListCount; }
  void SetRowMRUItemsListCount(int AValue) {
    SetOption(FRowMRUItemsListCount, AValue < 0 ? 0 : AValue, chProperty);
  }
  // 0: as wide as the caption cell.
  int RowPopupDropDownWidth() const { return FRowPopupDropDownWidth; }
  void SetRowPopupDropDownWidth(int AValue) {
    SetOption(FRowPopupDropDownWidth, AValue < 0 ? 0 : AValue, chProperty);
  }
  int RowPopupMaxDropDownItemCount() const { return FRowPopupMaxDropDownItemCount; }
  void SetRowPopupMaxDropDownItemCount(int AValue) {
    SetOption(FRowPopupMaxDropDownItemCount, AValue < 0 ? 0 : AValue, chProperty);
  }

private:
  bool FMRUItemsList = true;
  int FMRUItemsListCount = 10;
  bool FRowMRUItemsList = true;
  int FRowMRUItemsListCount = 5;
  int FRowPopupDropDownWidth = 0;
  int FRowPopupMaxDropDownItemCount = 15;
};

// --- Styles and bitmaps --------------------------------------------------------------------------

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

// --- The view ------------------------------------------------------------------------------------

class TmzGridCardView : public TmzCustomGridTableView {
public:
  using TmzCustomGridTableView::TmzCustomGridTableView;

  TmzGridCardViewViewData& ViewData() const {
    return static_cast<TmzGridCardViewViewData&>(TmzCustomGridTableView::ViewData());
  }
  TmzGridCardViewOptionsBehavior& OptionsBehavior() const {
    return static_cast<TmzGridCardViewOptionsBehavior&>(TmzCustomGridTableView::OptionsBehavior());
  }
  TmzGridCardViewOptionsCustomize& OptionsCustomize() const {
    return static_cast<TmzGridCardViewOptionsCustomize&>(TmzCustomGridTableView::OptionsCustomize());
  }
  TmzGridCardViewOptionsData& OptionsData() const {
    return static_cast<TmzGridCardViewOptionsData&>(TmzCustomGridTableView::OptionsData());
  }
  TmzGridCardViewOptionsSelection& OptionsSelection() const {
    return static_cast<TmzGridCardViewOptionsSelection&>(TmzCustomGridTableView::OptionsSelection());
  }
  TmzGridCardViewOptionsView& OptionsView() const {
    return static_cast<TmzGridCardViewOptionsView&>(TmzCustomGridTableView::OptionsView());
  }
  TmzGridCardViewStyles& Styles() const {
    return static_cast<TmzGridCardViewStyles&>(TmzCustomGridTableView::Styles());
  }
  TmzGridCardViewBackgroundBitmaps& BackgroundBitmaps() const {
    return static_cast<TmzGridCardViewBackgroundBitmaps&>(TmzCustomGridTableView::BackgroundBitmaps());
  }
  // Owned.
  TmzGridCardViewFiltering& Filtering() const { return *FFiltering; }

  // Rows are the view's items.
  int RowCount() const { return ItemCount(); }
  TmzGridCardViewRow* Rows(int AIndex) const { return static_cast<TmzGridCardViewRow*>(Items(AIndex)); }
  int VisibleRowCount() const { return VisibleItemCount(); }
  TmzGridCardViewRow* VisibleRows(int AIndex) const {
    return static_cast<TmzGridCardViewRow*>(VisibleItems(AIndex));
  }
  TmzGridCardViewRow* CreateRow() { return static_cast<TmzGridCardViewRow*>(CreateItem()); }
  // The first visible caption row; null when there is none.
  TmzGridCardViewRow* FirstCaptionRow() const;

  TmzGridCardViewLayoutDirection LayoutDirection() const { return FLayoutDirection; }
  void SetLayoutDirection(TmzGridCardViewLayoutDirection AValue);
  virtual bool IsCardSizingEnabled() const { return OptionsCustomize().CardSizing(); }
  virtual void DoRowPosChanged(TmzGridCardViewRow* ARow);

  TmzGridCardRowEvent OnRowPosChanged() const { return FOnRowPosChanged; }
  // Setting a different handler reports a property change.
  void SetOnRowPosChanged(TmzGridCardRowEvent AValue);

  // The layout depends on the values when cards take their height from them.
  bool SizeDependsOnData() const override;
  void RunRecordChange(TmzCustomGridRecord* ARecord, int ARecordIndex, TmzCustomGridTableItem* AItem) override;

  // The caption of the rows customization form.
  static constexpr const char* CustomizationFormCaption = "Rows customization";

protected:
  void CreateOptions() override;
  void DestroyOptions() override;
  std::unique_ptr<TmzCustomGridController> CreateController() override;
  std::unique_ptr<TmzCustomGridViewData> CreateViewData() override;
  std::unique_ptr<TmzCustomGridViewInfo> CreateViewInfo() override;
  std::unique_ptr<TmzCustomGridPainter> CreatePainter() override;
  std::unique_ptr<TmzCustomGridViewInfoCache> CreateRecordSizeCache() override;
  std::unique_ptr<TmzCustomGridBackgroundBitmaps> CreateBackgroundBitmaps() override;
  std::unique_ptr<TmzCustomGridOptionsBehavior> CreateOptionsBehavior() override;
  std::unique_ptr<TmzCustomGridOptions> CreateOptionsData() override;
  std::unique_ptr<TmzCustomGridOptions> CreateOptionsSelection() override;
  std::unique_ptr<TmzCustomGridOptions> CreateOptionsView() override;
  std::unique_ptr<TmzCustomGridStyles> CreateStyles() override;
  std::unique_ptr<TmzCustomGridTableOptionsCustomize> CreateOptionsCustomize() override;
  virtual std::unique_ptr<TmzGridCardViewFiltering> CreateFiltering();
  TmzCustomGridTableItem* CreateItemInstance(TComponent* AOwner) override;
  // Every options change of a card view changes the card sizes.
  bool ChangeNeedsSizeChange() const override { return true; }
  // LayoutDirection changed (before the size change is posted): the controller takes the
  // navigation of the new direction.
  virtual void LayoutDirectionChanged();

private:
  std::unique_ptr<TmzGridCardViewFiltering> FFiltering;
  TmzGridCardViewLayoutDirection FLayoutDirection = ldHorizontal;
  TmzGridCardRowEvent FOnRowPosChanged;
};
