#pragma once
// The filter dropdown of a view's item: "(All)", "(Custom...)", "(Blanks)", "(NonBlanks)", the
// item's recent values (then a separator line) and every distinct value of the item. Choosing an
// entry changes the view's filter (ApplyFilterPopupEntry).
//
// Flow: the view's filter button asks the registered grid filter UI (mzGridFilterUI.h), which finds
// or creates the view's popup (a component owned by the view) and calls DropDown. FillFilterPopup
// loads the value list, lets the item's handlers change it and makes the entry texts; the list box
// then paints only the entries in view, so opening costs the value list and one text per entry.
//
// The grid keeps the keyboard focus while the dropdown is shown: KeyDown and KeyPress take the keys
// it forwards (arrows and paging move the selection, Enter chooses, letters search the entries).
#include <memory>
#include <string>
#include <vector>

#include "data/mzFilterValueList.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/PopupWindow.h"

class TmzCustomGridTableItem;
class TmzCustomGridTableView;
class TmzGridFilterPopup;

// The entries of the popup, drawn from the popup's texts; a separator is two lines.
class TmzGridFilterPopupListBox : public TCustomControl, public TAccessibleList {
public:
  TmzGridFilterPopupListBox(TComponent* AOwner, TmzGridFilterPopup* APopup);

  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int AValue) { FItemHeight = AValue > 0 ? AValue : 1; }
  // The selected entry, -1 for none; setting it scrolls it into view.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int AValue);
  int TopIndex() const { return FTopIndex; }
  void SetTopIndex(int AValue);
  // Entries that fit in the client height.
  int PageCount() const;
  // The entry at a client point, -1 outside the entries.
  int ItemAtPos(TPoint APoint) const;
  TRect ItemRect(int AIndex) const;
  // The first and one past the last entry Paint draws.
  int FirstPaintedIndex() const { return FTopIndex; }
  int EndPaintedIndex() const;

protected:
  void Paint() override;
  void MouseMove(TShiftState AShift, int AX, int AY) override;
  // A screen reader reads the entries ("(All)", "(Custom...)", the values) as list items.
  int AccessibleItemCount() const override { return Count(); }
  std::string AccessibleItemText(int AIndex) const override;
  bool AccessibleItemSelected(int AIndex) const override { return AIndex == FItemIndex; }
  int AccessibleItemFocus() const override { return FItemIndex; }
  TRect AccessibleItemBounds(int AIndex) const override { return ItemRect(AIndex); }
  void MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;

private:
  int Count() const;
  TmzGridFilterPopup* FPopup;
  int FItemHeight = 16;
  int FItemIndex = -1;
  int FTopIndex = 0;
};

class TmzGridFilterPopup : public TPopupWindow {
public:
  // AView is not owned; it owns the popup.
  TmzGridFilterPopup(TComponent* AOwner, TmzCustomGridTableView* AView);
  ~TmzGridFilterPopup() override;

  TmzCustomGridTableView* GridView() const { return FGridView; }
  // The item the popup is open for (or was last filled for).
  TmzCustomGridTableItem* Item() const { return FItem; }
  TmzFilterValueList& ValueList() const { return *FValueList; }
  TmzGridFilterPopupListBox& ListBox() const { return *FListBox; }

  // Entry texts, one per value list entry (the entry of the same index).
  int EntryCount() const { return int(FTexts.size()); }
  const std::string& EntryText(int AIndex) const { return FTexts.at(size_t(AIndex)); }
  // Width and height the list needs (texts, the visible entries, the view's settings).
  TSize ListSize() const { return FListSize; }

  // Fills the popup for AItem and shows it under AOwnerRect (screen coordinates).
  void DropDown(TmzCustomGridTableItem* AItem, const TRect& AOwnerRect);
  // Fills the entries and the selection for AItem without showing anything.
  void FillFilterPopup(TmzCustomGridTableItem* AItem);
  // Applies entry AIndex to the view's filter (-1: nothing).
  void ApplyFilterPopupEntry(int AIndex);
  // Chooses the selected entry and closes.
  void ChooseSelected();

  // Keys the grid forwards while the popup is shown; true when taken.
  bool KeyDown(std::uint16_t AKey);
  bool KeyPress(char16_t AKey);
  // The text typed so far for the incremental search.
  const std::string& SearchText() const { return FSearchText; }

private:
  void MeasureList();
  TmzCustomGridTableView* FGridView;
  TmzCustomGridTableItem* FItem = nullptr;
  std::unique_ptr<TmzFilterValueList> FValueList;
  std::vector<std::string> FTexts;
  TmzGridFilterPopupListBox* FListBox = nullptr;  // a child component
  TSize FListSize;
  std::string FSearchText;
};
