#pragma once
// The combo box: a drop-down editor whose window holds a list box of items. The base classes here
// (properties, list box, editor) leave what an item is to descendants: the text combo box lists
// Items, the image combo box lists pictures with descriptions.
//
// Flow: DropDown fills the list box (ListBox().Recalculate: item heights), selects the item that
// matches the value and sizes the window: as wide as the editor (or the list's own width when that is
// larger), as high as DropDownRows rows, plus a one-pixel frame. The editor keeps the focus: Up, Down, PageUp,
// PageDown, Home and End move the list's selection; the mouse hovering over an item selects it; a click on an
// item, or Enter, chooses it (its value becomes the editor's value, posted as the edit framework does).
//
// Typing: with an editable list style, the typed text is completed with the first item that starts
// with it (case-insensitive), the completion selected so that typing on replaces it; lsFixedList
// takes no text and a typed character selects the next item starting with it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/mzControl.h"
#include "editors/mzPopupEdit.h"
#include "platform/base/StringList.h"

// lsEditFixedList: text may be typed but must be an item's; lsEditList: any text; lsFixedList: no
// typing, only items.
enum TmzEditDropDownListStyle { lsEditFixedList, lsEditList, lsFixedList };

// State of a list item as it is drawn.
enum TmzListItemState { lisSelected, lisHot, lisDisabled };
using TmzListItemStates = TSet<TmzListItemState>;

class TmzCustomComboBoxListBox;
// Owner drawing of the list: ADone set true means the handler drew the item.
using TmzComboBoxDrawItemEvent =
    TEvent<TmzCustomComboBoxListBox* /*AListBox*/, TmzCanvas& /*ACanvas*/, int /*AIndex*/, const TRect& /*ARect*/,
           TmzListItemStates /*AState*/, bool& /*ADone*/>;
// The height of an item; AHeight holds the list's own measure.
using TmzComboBoxMeasureItemEvent =
    TEvent<TmzCustomComboBoxListBox* /*AListBox*/, int /*AIndex*/, int& /*AHeight*/>;

class TmzCustomComboBoxProperties : public TmzCustomPopupEditProperties {
public:
  explicit TmzCustomComboBoxProperties(TPersistent* AOwner);

  // Rows the drop-down shows before it scrolls; 8 by default.
  int DropDownRows() const { return FDropDownRows; }
  void SetDropDownRows(int AValue);
  TmzEditDropDownListStyle DropDownListStyle() const { return FDropDownListStyle; }
  void SetDropDownListStyle(TmzEditDropDownListStyle AValue);
  // The list's width; 0 (default): the editor's, or the list's own width when wider.
  int DropDownWidth() const { return FDropDownWidth; }
  void SetDropDownWidth(int AValue);
  // A fixed item height; 0 (default): measured per item.
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int AValue);

  void Assign(const TPersistent& ASource) override;

  TmzComboBoxDrawItemEvent OnDrawItem;
  TmzComboBoxMeasureItemEvent OnMeasureItem;

private:
  int FDropDownRows = 8;
  TmzEditDropDownListStyle FDropDownListStyle = lsEditList;
  int FDropDownWidth = 0;
  int FItemHeight = 0;
};

class TmzCustomComboBox;

// The list of a combo box's drop-down: owner-drawn rows of variable height without a border, a
// vertical scroll bar when the rows do not all fit. It never takes the focus; the editor drives it.
class TmzCustomComboBoxListBox : public TmzControl {
public:
  TmzCustomComboBoxListBox(TComponent* AOwner, TmzCustomComboBox* AEdit);

  TmzCustomComboBox& Edit() const { return *FEdit; }
  virtual int ItemCount() const = 0;
  // -1: none.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int AValue);
  int TopIndex() const { return FTopIndex; }
  void SetTopIndex(int AValue);
  // The item under the mouse, or -1.
  int HotIndex() const { return FHotIndex; }

  // Measures every item for a list of AClientWidth (MeasureWidth); run before the list is shown.
  void Recalculate(int AClientWidth);
  int ItemHeights(int AIndex) const { return FItemHeights.at(size_t(AIndex)); }
  // The item's rectangle in client coordinates (empty when it is not in view).
  TRect ItemRect(int AIndex) const;
  // The item at a client point, or -1.
  int ItemAtPos(TPoint APoint) const;
  // Rows that fit the client height from TopIndex on.
  int VisibleRowCount() const;
  // The width the items need (without a scroll bar) and the height of ARows rows from the first.
  virtual int CalculateWidth();
  virtual int CalculateHeight(int ARows);
  // The size of the window for an editor of AEditWidth: also sets the client width the items are
  // measured with.
  virtual TSize CalculatePopupSize(int AEditWidth);

  // Scrolls the fewest rows that bring the item into view.
  void MakeItemVisible(int AIndex);
  // After a change of size: scroll bar updated, the selected item in view from the top.
  void ShowSelection();
  // Up, Down, PageUp, PageDown, Home, End move the selection; false for other keys.
  bool SelectByKey(std::uint16_t AKey);
  // Runs when an item is clicked (the editor chooses it).
  std::function<void(int AIndex)> OnChoose;

protected:
  // The height of an item for the current client width (before OnMeasureItem).
  virtual int MeasureItem(int AIndex) = 0;
  virtual void DrawItem(TmzCanvas& ACanvas, int AIndex, const TRect& ARect, TmzListItemStates AState) = 0;
  void Paint() override;
  void MouseMove(TShiftState AShift, int AX, int AY) override;
  void MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;
  void MouseLeave() override;
  void InitScrollBarsParameters() override;
  void ScrollContent(TScrollBarKind AKind, TScrollCode ACode, int& APosition) override;
  bool IsTabStopByDefault() const override { return false; }
  bool CanFocusOnClick() const override { return false; }
  int ScrollBarWidth() const;
  TmzCustomComboBoxProperties& Properties() const;
  // The client width the items were last measured for.
  int MeasureWidth() const { return FMeasureWidth; }

private:
  TmzCustomComboBox* FEdit;  // not owned: the editor owns the list box
  std::vector<int> FItemHeights;
  int FItemIndex = -1;
  int FTopIndex = 0;
  int FHotIndex = -1;
  int FMeasureWidth = 0;
};

class TmzCustomComboBox : public TmzCustomPopupEdit {
public:
  using TmzCustomPopupEdit::TmzCustomPopupEdit;
  void AfterConstruction() override;

  TmzCustomComboBoxProperties& ActiveProperties() const {
    return static_cast<TmzCustomComboBoxProperties&>(TmzCustomEdit::ActiveProperties());
  }
  // The drop-down's list (a component owned by the editor).
  TmzCustomComboBoxListBox& ListBox() const { return *FListBox; }
  // The item that shows the value, or -1.
  virtual int ItemIndexOfValue(const TVariant& AValue) const = 0;
  virtual TVariant ItemValue(int AIndex) const = 0;
  // The text an item is found by while typing.
  virtual std::u16string ItemText(int AIndex) const = 0;
  // The first item whose text starts with AText (case-insensitive) from AStart on, wrapping; -1.
  int FindItemStartingWith(const std::u16string& AText, int AStart = 0) const;

protected:
  TAccessibleRole AccessibleRole() const override { return arComboBox; }
  // The class hook for the list box (a component owned by the editor).
  virtual TmzCustomComboBoxListBox* CreateListBox() = 0;
  void InitPopup() override;
  TSize CalculatePopupSize() override;
  void PopupOpened() override;
  void PopupKeyDown(std::uint16_t& AKey, TShiftState AShift) override;
  bool GetPopupValue(TVariant& AValue) override;
  void HandleKeyPress(char16_t& AKey) override;
  void ContentChanged() override;
  void SynchronizeDisplayValue() override;
  void PropertiesChanged(TObject* ASender) override;

private:
  TmzCustomComboBoxListBox* FListBox = nullptr;  // a component owned by the editor
  bool FTyping = false;
};

// --- The text combo box ----------------------------------------------------------------------------

class TmzComboBoxProperties : public TmzCustomComboBoxProperties {
public:
  using TmzCustomComboBoxProperties::TmzCustomComboBoxProperties;
  // The texts of the list (setting them copies and reports a change).
  const TStringList& Items() const { return FItems; }
  void SetItems(const TStringList& AValue);
  // With lsEditFixedList, text that is no item's is not accepted (the value stays).
  void Assign(const TPersistent& ASource) override;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
  TmzCustomEdit* CreateEdit(TComponent* AOwner, bool AInplace) const override;

private:
  TStringList FItems;
};

class TmzComboBoxListBox : public TmzCustomComboBoxListBox {
public:
  using TmzCustomComboBoxListBox::TmzCustomComboBoxListBox;
  int ItemCount() const override;
  int CalculateWidth() override;

protected:
  int MeasureItem(int AIndex) override;
  void DrawItem(TmzCanvas& ACanvas, int AIndex, const TRect& ARect, TmzListItemStates AState) override;
};

class TmzComboBox : public TmzCustomComboBox {
public:
  using TmzCustomComboBox::TmzCustomComboBox;
  TmzComboBoxProperties& ActiveProperties() const {
    return static_cast<TmzComboBoxProperties&>(TmzCustomEdit::ActiveProperties());
  }
  int ItemIndexOfValue(const TVariant& AValue) const override;
  TVariant ItemValue(int AIndex) const override;
  std::u16string ItemText(int AIndex) const override;

protected:
  std::unique_ptr<TmzCustomEditProperties> CreateProperties() override;
  bool IsPropertiesAccepted(const TmzCustomEditProperties& AProperties) const override;
  TmzCustomComboBoxListBox* CreateListBox() override;
  void TakeDisplayValue(const TVariant& ADisplayValue) override;
};

// The fill, text colour and the text of a list row, shared by the list boxes.
void DrawListItemBackground(TmzCanvas& ACanvas, const TRect& ARect, TmzListItemStates AState, TColor& ATextColor);
