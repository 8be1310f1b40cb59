#pragma once
// The customization form: a tool window beside the grid that lists a view's hidden items on one
// page. The view's controller makes it when customization is switched on and frees it when it is
// switched off (or the form is closed).
//
// Flow: the form asks its class hooks for the list box and the texts once; RefreshData lists the
// view's hidden items anew (the controller calls it after each layout of the view). While the form
// is shown, the view's hit test answers code 2 over it, so a drag of a view's item dropped on it
// hides the item; dragging an entry of its list into the view shows the item there.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/mzControl.h"
#include "platform/base/WeakRef.h"
#include "platform/ui/Form.h"

class TLabel;
class TmzGridSite;
class TmzCustomGridTableItem;
class TmzCustomGridView;

// A list of items drawn by the owner: one entry per item, ItemHeight pixels high, from TopIndex on.
// A list longer than the box scrolls by its vertical bar and the wheel.
class TmzCustomGridItemsListBox : public TmzControl {
public:
  explicit TmzCustomGridItemsListBox(TComponent* AOwner);

  int Count() const { return int(FItems.size()); }
  // Not owned; null for an index out of range.
  TmzCustomGridTableItem* Items(int AIndex) const;
  void SetItems(std::vector<TmzCustomGridTableItem*> AItems);
  // The height of every entry (at least 1).
  virtual int ItemHeight();
  // The entry at APoint (client coordinates); -1 over no entry.
  int ItemAtPos(TPoint APoint);
  // Empty for an index out of range; above the client area for an entry before TopIndex.
  TRect ItemRect(int AIndex);
  // The first entry shown; clamped so that the last page is full.
  int TopIndex() const { return FTopIndex; }
  void SetTopIndex(int AValue);
  // How many entries fit in the client area whole (at least 1).
  int PageItemCount();

protected:
  void Paint() override;
  // A left press on an entry starts dragging its item in the view's site; while that drag runs
  // the list hands the mouse moves, the release and Escape (which it receives) on to the site.
  void MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;
  void MouseMove(TShiftState AShift, int AX, int AY) override;
  void MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;
  void KeyDown(std::uint16_t& AKey, TShiftState AShift) override;
  void InitScrollBarsParameters() override;
  void ScrollContent(TScrollBarKind AKind, TScrollCode ACode, int& APosition) override;
  void BoundsChanged() override;
  virtual void DrawItem(TmzCanvas& ACanvas, int AIndex, const TRect& ARect) = 0;
  // Begins dragging the entry's item; the site whose drag began, or null.
  virtual TmzGridSite* StartItemDrag(int /*AIndex*/) { return nullptr; }

private:
  // The site of the drag the list started, while that drag runs; null otherwise.
  TmzGridSite* DragSite() const;
  TPoint ToDragSite(int AX, int AY) const;

  std::vector<TmzCustomGridTableItem*> FItems;
  int FTopIndex = 0;
  TWeakRef<TmzGridSite> FDragSite;
};

class TmzCustomGridCustomizationForm : public TForm {
public:
  // AView is not owned; its controller owns the form and frees it before the view goes.
  TmzCustomGridCustomizationForm(TComponent* AOwner, TmzCustomGridView* AView);
  // A tool window with the page caption and the list box (class hooks asked here).
  void AfterConstruction() override;

  TmzCustomGridView* GridView() const { return FView; }
  // Owned by the form as its component.
  TmzCustomGridItemsListBox* ListBox() const { return FListBox; }
  std::string PageCaption() const;
  // Lists the view's hidden items anew.
  void RefreshData();
  // Whether the form is shown and covers the screen point APoint.
  bool ContainsScreenPoint(TPoint APoint) const;

  static constexpr int DefaultWidth = 180;
  static constexpr int DefaultHeight = 260;

protected:
  // Class hook: the list box, created with the form as its owner.
  virtual TmzCustomGridItemsListBox* CreateListBox() = 0;
  virtual std::string FormCaption() const = 0;
  virtual std::string PageCaptionText() const = 0;
  // The items the list shows, in their order in the view.
  virtual std::vector<TmzCustomGridTableItem*> HiddenItems() const = 0;

private:
  TmzCustomGridView* FView;
  TLabel* FPageLabel = nullptr;
  TmzCustomGridItemsListBox* FListBox = nullptr;
};
