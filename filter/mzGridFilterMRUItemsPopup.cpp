#include "filter/mzGridFilterMRUItemsPopup.h"

#include <algorithm>

#include "data/mzDataController.h"
#include "data/mzFilterCriteria.h"
#include "grid/table/mzGridCustomTableView.h"
#include "grid/table/mzGridTableFiltering.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Keys.h"

namespace {

constexpr int TextPadding = 2;

}  // namespace

// --- List box ------------------------------------------------------------------------------------

TmzGridFilterMRUItemsListBox::TmzGridFilterMRUItemsListBox(TComponent* AOwner, TmzGridFilterMRUItemsPopup* APopup)
    : TCustomControl(AOwner), FPopup(APopup) {}

int TmzGridFilterMRUItemsListBox::AccessibleItemCount() const { return FPopup->EntryCount(); }

std::string TmzGridFilterMRUItemsListBox::AccessibleItemText(int AIndex) const {
  return FPopup->EntryText(AIndex);
}

void TmzGridFilterMRUItemsListBox::SetItemIndex(int AValue) {
  if (AValue < -1 || AValue >= FPopup->EntryCount()) AValue = -1;
  if (FItemIndex == AValue) return;
  FItemIndex = AValue;
  Invalidate();
  NotifyAccessibleFocus(this);
}

TRect TmzGridFilterMRUItemsListBox::ItemRect(int AIndex) const {
  return {0, AIndex * FItemHeight, ClientWidth(), (AIndex + 1) * FItemHeight};
}

int TmzGridFilterMRUItemsListBox::ItemAtPos(TPoint APoint) const {
  if (APoint.X < 0 || APoint.X >= ClientWidth() || APoint.Y < 0 || APoint.Y >= ClientHeight()) return -1;
  const int index = APoint.Y / FItemHeight;
  return index < FPopup->EntryCount() ? index : -1;
}

void TmzGridFilterMRUItemsListBox::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Font().Assign(Font());
  canvas.FillSolidRect(ClientRect(), clWindow);
  const int rows = std::min(FPopup->EntryCount(), (ClientHeight() + FItemHeight - 1) / FItemHeight);
  for (int i = 0; i < rows; ++i) {
    const TRect r = ItemRect(i);
    const bool selected = i == FItemIndex;
    if (selected) canvas.FillSolidRect(r, clHighlight);
    canvas.Font().SetColor(selected ? clHighlightText : clWindowText);
    canvas.Brush().SetStyle(bsClear);
    canvas.TextOutClipped(r.Left + TextPadding, r.Top + (r.Height() - canvas.TextHeight("Qq")) / 2,
                          FPopup->EntryText(i), &r);
  }
}

void TmzGridFilterMRUItemsListBox::MouseMove(TShiftState AShift, int AX, int AY) {
  TCustomControl::MouseMove(AShift, AX, AY);
  const int index = ItemAtPos({AX, AY});
  if (index >= 0) SetItemIndex(index);
}

void TmzGridFilterMRUItemsListBox::MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  TCustomControl::MouseUp(AButton, AShift, AX, AY);
  if (AButton != mbLeft) return;
  const int index = ItemAtPos({AX, AY});
  if (index < 0) return;
  SetItemIndex(index);
  FPopup->ChooseSelected();
}

// --- Popup ---------------------------------------------------------------------------------------

TmzGridFilterMRUItemsPopup::TmzGridFilterMRUItemsPopup(TComponent* AOwner, TmzCustomGridTableView* AView)
    : TPopupWindow(AOwner), FGridView(AView) {
  SetName("RecentFiltersPopup");
  FListBox = TComponent::Create<TmzGridFilterMRUItemsListBox>(this, this);
  FListBox->SetParent(this);
}

void TmzGridFilterMRUItemsPopup::FillEntries(int AMinWidth) {
  FTexts.clear();
  TmzCustomGridTableFiltering* filtering = FGridView->TableFiltering();
  if (filtering) {
    TmzGridFilterMRUItems& recent = filtering->MRUItems();
    for (int i = 0; i < recent.VisibleCount(); ++i)
      FTexts.push_back(recent.VisibleItems(i)->Criteria().FilterCaptionText());
  }
  TCanvas& canvas = FListBox->Canvas();
  canvas.Font().Assign(FListBox->Font());
  FListBox->SetItemHeight(canvas.TextHeight("Qq") + 2);
  int width = std::max(0, AMinWidth);
  for (const std::string& text : FTexts) width = std::max(width, canvas.TextWidth(text) + 2 * TextPadding + 2);
  const int maxRows =
      filtering && filtering->FilterBox() ? filtering->FilterBox()->MRUItemsListDropDownCount() : 0;
  const int rows = std::max(1, maxRows > 0 ? std::min(EntryCount(), maxRows) : EntryCount());
  FListSize = {width, rows * FListBox->ItemHeight()};
  FListBox->SetBounds(0, 0, FListSize.cx, FListSize.cy);
  FListBox->SetItemIndex(-1);
}

void TmzGridFilterMRUItemsPopup::DropDown(const TRect& AOwnerRect) {
  FillEntries(AOwnerRect.Width());
  if (EntryCount() == 0) return;
  SetBounds(Left(), Top(), FListSize.cx, FListSize.cy);
  Popup(AOwnerRect, FListSize);
}

void TmzGridFilterMRUItemsPopup::ChooseSelected() {
  const int index = FListBox->ItemIndex();
  if (IsPopupShown()) ClosePopup();
  ApplyEntry(index);
}

void TmzGridFilterMRUItemsPopup::ApplyEntry(int AIndex) {
  TmzCustomGridTableFiltering* filtering = FGridView->TableFiltering();
  if (!filtering || AIndex < 0 || AIndex >= filtering->MRUItems().VisibleCount()) return;
  TmzGridFilterMRUItem* entry = filtering->MRUItems().VisibleItems(AIndex);
  FGridView->DataController()->Filter().AssignCriteria(entry->Criteria());
  filtering->AddCurrentFilterToRecent();
}

bool TmzGridFilterMRUItemsPopup::KeyDown(std::uint16_t AKey) {
  // Entries past the shown rows cannot be seen, so the selection stays among the shown ones.
  const int last = std::min(EntryCount(), FListSize.cy / FListBox->ItemHeight()) - 1;
  if (last < 0) return false;
  const int page = last + 1;
  const int index = FListBox->ItemIndex();
  switch (AKey) {
    case VK_UP:
      FListBox->SetItemIndex(std::max(0, index - 1));
      return true;
    case VK_DOWN:
      FListBox->SetItemIndex(std::min(last, index + 1));
      return true;
    case VK_PRIOR:
      FListBox->SetItemIndex(std::max(0, index - page));
      return true;
    case VK_NEXT:
      FListBox->SetItemIndex(std::min(last, index + page));
      return true;
    case VK_HOME:
      FListBox->SetItemIndex(0);
      return true;
    case VK_END:
      FListBox->SetItemIndex(last);
      return true;
    case VK_RETURN:
      ChooseSelected();
      return true;
    default:
      return false;
  }
}
