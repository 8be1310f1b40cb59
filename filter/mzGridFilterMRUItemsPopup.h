#pragma once
// The recent-filters dropdown of a view's filter box: the view's recent filters other than the
// current one, each by its caption text, at most FilterBox.MRUItemsListDropDownCount rows (0: all).
// Choosing one makes it the view's filter and moves it to the front of the recent filters.
//
// Flow: the filter box's drop-down button asks the registered grid filter UI, which finds or makes
// the view's dropdown (a component owned by the view) and calls DropDown with the box's text and
// button as owner rectangle; the list is as wide as that rectangle, wider when a caption needs it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Accessible.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/PopupWindow.h"

class TmzCustomGridTableView;
class TmzGridFilterMRUItemsPopup;

// The entries, one line each; the one under the mouse is selected.
class TmzGridFilterMRUItemsListBox : public TCustomControl, public TAccessibleList {
public:
  TmzGridFilterMRUItemsListBox(TComponent* AOwner, TmzGridFilterMRUItemsPopup* APopup);

  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int AValue) { FItemHeight = AValue > 0 ? AValue : 1; }
  // -1 for none.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int AValue);
  // The entry at a client point, -1 outside the entries.
  int ItemAtPos(TPoint APoint) const;
  TRect ItemRect(int AIndex) const;

protected:
  void Paint() override;
  void MouseMove(TShiftState AShift, int AX, int AY) override;
  void MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;
  int AccessibleItemCount() const override;
  std::string AccessibleItemText(int AIndex) const override;
  bool AccessibleItemSelected(int AIndex) const override { return AIndex == FItemIndex; }
  int AccessibleItemFocus() const override { return FItemIndex; }
  TRect AccessibleItemBounds(int AIndex) const override { return ItemRect(AIndex); }

private:
  TmzGridFilterMRUItemsPopup* FPopup;
  int FItemHeight = 16;
  int FItemIndex = -1;
};

class TmzGridFilterMRUItemsPopup : public TPopupWindow {
public:
  // AView is not owned; it owns the popup.
  TmzGridFilterMRUItemsPopup(TComponent* AOwner, TmzCustomGridTableView* AView);

  TmzCustomGridTableView* GridView() const { return FGridView; }
  TmzGridFilterMRUItemsListBox& ListBox() const { return *FListBox; }
  // The caption texts of the listed recent filters, in the order of the view's visible entries.
  int EntryCount() const { return int(FTexts.size()); }
  const std::string& EntryText(int AIndex) const { return FTexts.at(size_t(AIndex)); }
  TSize ListSize() const { return FListSize; }

  // Fills the entries and shows them under AOwnerRect (screen coordinates).
  void DropDown(const TRect& AOwnerRect);
  // Fills the entries for a list at least AMinWidth wide, showing nothing.
  void FillEntries(int AMinWidth);
  // Makes entry AIndex the view's filter and adds it to the recent filters again (-1: nothing).
  void ApplyEntry(int AIndex);
  // Closes and applies the selected entry.
  void ChooseSelected();
  // A key typed in the view while the list is open: Up, Down, Page Up, Page Down, Home and End move
  // the selection within the shown rows, Enter chooses. True when the key was used.
  bool KeyDown(std::uint16_t AKey);

private:
  TmzCustomGridTableView* FGridView;
  TmzGridFilterMRUItemsListBox* FListBox = nullptr;  // a child component
  std::vector<std::string> FTexts;
  TSize FListSize;
};
