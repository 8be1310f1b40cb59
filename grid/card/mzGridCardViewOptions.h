#pragma once
// The option groups of a card view (view, behaviour, customizing, data, selection) and its
// filtering settings. Every option of a card view reports a size change, so the cards are laid out
// again.
#include "grid/table/mzGridTableFiltering.h"
#include "grid/table/mzGridTableOptions.h"

enum TmzGridCardExpandButtonAlignment { cebaLeft, cebaRight };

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

// A card view inverts its selection by default: the focused card shows as selected as a whole.
class TmzGridCardViewOptionsSelection : public TmzCustomGridTableOptionsSelection {
public:
  explicit TmzGridCardViewOptionsSelection(TmzCustomGridView* AGridView)
      : TmzCustomGridTableOptionsSelection(AGridView) {
    InitInvertSelect(DefaultInvertSelect());
  }
  bool DefaultInvertSelect() const override { return true; }
};

// The filter settings of the view and of its rows' filter dropdowns, under the rows' names.
class TmzGridCardViewFiltering : public TmzCustomGridTableFiltering {
public:
  using TmzCustomGridTableFiltering::TmzCustomGridTableFiltering;

  bool RowMRUItemsList() const { return ItemMRUItemsList(); }
  void SetRowMRUItemsList(bool AValue) { SetItemMRUItemsList(AValue); }
  int RowMRUItemsListCount() const { return ItemMRUItemsListCount(); }
  void SetRowMRUItemsListCount(int AValue) { SetItemMRUItemsListCount(AValue); }
  int RowPopupDropDownWidth() const { return ItemPopupDropDownWidth(); }
  void SetRowPopupDropDownWidth(int AValue) { SetItemPopupDropDownWidth(AValue); }
  int RowPopupMaxDropDownItemCount() const { return ItemPopupMaxDropDownItemCount(); }
  void SetRowPopupMaxDropDownItemCount(int AValue) { SetItemPopupMaxDropDownItemCount(AValue); }
};
