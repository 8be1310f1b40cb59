/*
 * Draws a scrolling list of a view's hidden items and hosts it under a page label in a tool
 * window. RefreshData passes the items from the HiddenItems hook to the list, which then adjusts
 * its scroll bars and first entry and repaints. Hit testing and painting both work from FTopIndex
 * and ItemHeight, so a point and the entry drawn there agree. A left press may start a drag in a
 * site, and while it runs the mouse and key handlers serve that site instead of the list.
 */
#include "grid/framework/mzGridCustomizationForm.h"

#include <algorithm>

#include "grid/framework/mzGridCustomView.h"
#include "grid/framework/mzGridSite.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Label.h"

// --- List box ------------------------------------------------------------------------------------

TmzCustomGridItemsListBox::TmzCustomGridItemsListBox(TComponent* AOwner) : TmzControl(AOwner) {}

TmzCustomGridTableItem* TmzCustomGridItemsListBox::Items(int AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? FItems[size_t(AIndex)] : nullptr;
}

void TmzCustomGridItemsListBox::SetItems(std::vector<TmzCustomGridTableItem*> AItems) {
  if (AItems == FItems) return;
  FItems = std::move(AItems);
  // SetTopIndex returns early when the index stays the same, so the bars must be updated here for
  // the new count.
  UpdateScrollBars();
  SetTopIndex(FTopIndex);
  Invalidate();
}

int TmzCustomGridItemsListBox::ItemHeight() { return 16; }

// With 16 pixel entries, FTopIndex 3 and a client top of 0, Y = 40 gives 3 + 40 / 16 = 5. Space
// below the last entry gives -1.
int TmzCustomGridItemsListBox::ItemAtPos(TPoint APoint) {
  const TRect client = GetClientBounds();
  if (!client.Contains(APoint)) return -1;
  const int index = FTopIndex + (APoint.Y - client.Top) / std::max(ItemHeight(), 1);
  return index < Count() ? index : -1;
}

TRect TmzCustomGridItemsListBox::ItemRect(int AIndex) {
  if (AIndex < 0 || AIndex >= Count()) return {};
  const TRect client = GetClientBounds();
  const int height = std::max(ItemHeight(), 1);
  const int top = client.Top + (AIndex - FTopIndex) * height;
  return {client.Left, top, client.Right, top + height};
}

// A client height of 100 holds 6 entries of 16 pixels. A result of 0 would let SetTopIndex scroll
// up to Count() and show nothing.
int TmzCustomGridItemsListBox::PageItemCount() {
  return std::max(1, GetClientBounds().Height() / std::max(ItemHeight(), 1));
}

void TmzCustomGridItemsListBox::SetTopIndex(int AValue) {
  // With 20 entries and a page of 6 the largest index is 14; a list shorter than a page stays at
  // 0.
  AValue = std::clamp(AValue, 0, std::max(0, Count() - PageItemCount()));
  if (FTopIndex == AValue) return;
  FTopIndex = AValue;
  UpdateScrollBars();
  Invalidate();
}

void TmzCustomGridItemsListBox::InitScrollBarsParameters() {
  const int page = PageItemCount();
  SetScrollBarData(sbHorizontal, 0, 0, 1, 1, 0, false, true);
  SetScrollBarData(sbVertical, 0, std::max(Count() - 1, 0), 1, page, FTopIndex, Count() > page, true);
}

void TmzCustomGridItemsListBox::ScrollContent(TScrollBarKind AKind, TScrollCode, int& APosition) {
  if (AKind != sbVertical) return;
  SetTopIndex(APosition);
  // Hands the clamped index back, so the caller gets the position really shown.
  APosition = FTopIndex;
}

void TmzCustomGridItemsListBox::BoundsChanged() {
  TmzControl::BoundsChanged();
  // A taller box shows more of the last page.
  SetTopIndex(FTopIndex);
}

void TmzCustomGridItemsListBox::Paint() {
  TmzControl::Paint();
  TmzCanvas& canvas = ActiveCanvas();
  canvas.SetBrushColor(Color());
  canvas.FillRect(ClientRect());
  for (int i = FTopIndex; i < Count(); ++i) {
    const TRect r = ItemRect(i);
    if (r.Top >= GetClientBounds().Bottom) break;
    DrawItem(canvas, i, r);
  }
}

void TmzCustomGridItemsListBox::MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  const TDestructionGuard guard(this);
  TmzControl::MouseDown(AButton, AShift, AX, AY);
  if (!guard.Alive() || AButton != mbLeft || AShift.Contains(ssDouble)) return;
  const int index = ItemAtPos({AX, AY});
  if (index < 0) return;
  // Starting the drag may destroy the list, so the result waits in a local until the guard has
  // been asked.
  TmzGridSite* site = StartItemDrag(index);
  if (!guard.Alive()) return;
  FDragSite = site;
}

TmzGridSite* TmzCustomGridItemsListBox::DragSite() const {
  // The reference can outlast the drag, as Escape ends it without a reset, so the state has to be
  // checked too.
  TmzGridSite* site = FDragSite.Get();
  return site && site->DragAndDropState() == dndInProcess ? site : nullptr;
}

// Goes through screen coordinates because the two windows have different origins. Call only after
// DragSite() gave a site, since FDragSite is used untested.
TPoint TmzCustomGridItemsListBox::ToDragSite(int AX, int AY) const {
  return FDragSite->ScreenToClient(ClientToScreen({AX, AY}));
}

void TmzCustomGridItemsListBox::MouseMove(TShiftState AShift, int AX, int AY) {
  if (TmzGridSite* site = DragSite()) {
    site->MoveDragAndDropObject(ToDragSite(AX, AY));
    return;
  }
  TmzControl::MouseMove(AShift, AX, AY);
}

void TmzCustomGridItemsListBox::MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  if (TmzGridSite* site = DragSite()) {
    const TDestructionGuard guard(this);
    // Moves to the release point first, so the drop happens there and not at the last reported
    // mouse move.
    site->MoveDragAndDropObject(ToDragSite(AX, AY));
    site->FinishDragAndDrop(true);
    if (!guard.Alive()) return;
  }
  FDragSite.Reset();
  TmzControl::MouseUp(AButton, AShift, AX, AY);
}

void TmzCustomGridItemsListBox::KeyDown(std::uint16_t& AKey, TShiftState AShift) {
  if (TmzGridSite* site = DragSite()) {
    if (AKey == VK_ESCAPE) site->FinishDragAndDrop(false);
    AKey = 0;
    return;
  }
  TmzControl::KeyDown(AKey, AShift);
}

// --- Form ----------------------------------------------------------------------------------------

TmzCustomGridCustomizationForm::TmzCustomGridCustomizationForm(TComponent* AOwner, TmzCustomGridView* AView)
    : TForm(AOwner), FView(AView) {}

// The hooks are virtual and so are asked here, not in the constructor, where the derived class is
// not yet in place.
void TmzCustomGridCustomizationForm::AfterConstruction() {
  TForm::AfterConstruction();
  SetBorderStyle(bsSizeToolWin);
  SetFormStyle(fsStayOnTop);
  SetCaption(FormCaption());
  SetBounds(0, 0, DefaultWidth, DefaultHeight);
  FPageLabel = TComponent::Create<TLabel>(this);
  FPageLabel->SetParent(this);
  FPageLabel->SetCaption(PageCaptionText());
  FPageLabel->SetAlign(alTop);
  FListBox = CreateListBox();
  FListBox->SetParent(this);
  FListBox->SetAlign(alClient);
  RefreshData();
}

std::string TmzCustomGridCustomizationForm::PageCaption() const { return FPageLabel->Caption(); }

void TmzCustomGridCustomizationForm::RefreshData() {
  if (FListBox) FListBox->SetItems(HiddenItems());
}

bool TmzCustomGridCustomizationForm::ContainsScreenPoint(TPoint APoint) const {
  if (!Visible()) return false;
  const TPoint p = ScreenToClient(APoint);
  return ClientRect().Contains(p);
}
