#pragma once
// A list box of text items, drawn by the list itself or by its owner: with an owner-drawn style each
// visible item is drawn by OnDrawItem on Canvas(), which comes prepared with the item's colours
// (highlight for selected items, the list's colour and font otherwise); with the variable style each
// item's height comes from OnMeasureItem when the item is added or the list is measured again.
//
// Selection: single, or with MultiSelect a click selects one item, Ctrl+click toggles one and
// Shift+click a range from the last item clicked. ItemIndex is the item with the focus rectangle (in
// a multi-select list it need not be selected). OnClick runs whenever the user changed the selection.
// A vertical scroll bar appears when the items do not fit; it scrolls by whole items (TopIndex).
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Set.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/CustomControl.h"

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
enum TOwnerDrawStateItem { odSelected, odDisabled, odFocused };
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;

// Sender, item index, item rectangle (client coordinates), state.
using TDrawItemEvent = TEvent<int, TRect, TOwnerDrawState>;
// Sender, item index, height to set.
using TMeasureItemEvent = TEvent<int, int&>;

class TListBox : public TCustomControl, public TAccessibleList {
public:
  // clWindow, a sunken single border, item height 16, single selection, standard style.
  explicit TListBox(TComponent* AOwner);
  ~TListBox() override;

  // --- Items ---
  int Count() const { return int(FItems.size()); }
  const std::string& Items(int AIndex) const;
  // Appends an item (measured at once in the variable style); returns its index.
  int AddItem(const std::string& AText);
  void Clear();

  TListBoxStyle Style() const { return FStyle; }
  void SetStyle(TListBoxStyle AValue);
  // The height of every item in the standard and fixed styles, and the starting value that
  // OnMeasureItem may change in the variable style.
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int AValue);
  // The height an item has now.
  int ItemHeightOf(int AIndex) const;
  // Asks OnMeasureItem again for every item (variable style); selection and ItemIndex are kept.
  void MeasureItems();

  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle AValue);

  // --- Selection ---
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool AValue);
  // The focused item, -1 for none. Setting it in a single-select list also selects that item alone.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int AValue);
  bool Selected(int AIndex) const;
  // In a single-select list selecting an item deselects the others.
  void SetSelected(int AIndex, bool AValue);
  int SelCount() const;
  void ClearSelection();

  // --- Geometry ---
  // The first item in view.
  int TopIndex() const { return FTopIndex; }
  void SetTopIndex(int AValue);
  // The item's rectangle in client coordinates (empty for an item out of view or out of range).
  TRect ItemRect(int AIndex) const;
  // The item in view at the point, or -1.
  int ItemAtPos(TPoint APoint) const;

  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

protected:
  // A screen reader reads the entries as list items, the selected ones selected.
  int AccessibleItemCount() const override { return Count(); }
  std::string AccessibleItemText(int AIndex) const override { return Items(AIndex); }
  bool AccessibleItemSelected(int AIndex) const override { return Selected(AIndex); }
  int AccessibleItemFocus() const override { return ItemIndex(); }
  TRect AccessibleItemBounds(int AIndex) const override { return ItemRect(AIndex); }

  // Draws one item on Canvas(), which is prepared with its colours and font: OnDrawItem for the
  // owner-drawn styles, the text otherwise.
  virtual void DrawItem(int AIndex, const TRect& ARect, TOwnerDrawState AState);
  virtual void MeasureItem(int AIndex, int& AHeight);

  void Paint() override;
  void MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;
  void MouseMove(TShiftState AShift, int AX, int AY) override;
  void KeyDown(std::uint16_t& AKey, TShiftState AShift) override;
  bool MouseWheel(TShiftState AShift, int AWheelDelta, TPoint AMousePos) override;
  TDialogCodes WantedKeys(TShiftState AShift) const override;
  void BoundsChanged() override;
  void DoEnter() override;
  void DoExit() override;

private:
  struct TItem {
    std::string Text;
    int Height;
    bool Selected;
  };
  int BorderExtent() const { return FBorderStyle == bsSingle ? 2 : 0; }
  // The area the items are drawn in: inside the border, left of the scroll bar.
  TRect ItemsArea() const;
  // The highest TopIndex that still fills the area from the top.
  int MaxTopIndex() const;
  void UpdateScrollBar();
  void ScrollIntoView(int AIndex);
  // What a click or a key does to the selection at AIndex with the modifiers held.
  void SelectByUser(int AIndex, TShiftState AShift, bool AToggle);
  void CheckIndex(int AIndex) const;
  void Changed();

  std::vector<TItem> FItems;
  TListBoxStyle FStyle = lbStandard;
  int FItemHeight = 16;
  TBorderStyle FBorderStyle = bsSingle;
  bool FMultiSelect = false;
  int FItemIndex = -1;
  int FAnchorIndex = -1;
  int FTopIndex = 0;
  bool FUpdatingScrollBar = false;
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};
