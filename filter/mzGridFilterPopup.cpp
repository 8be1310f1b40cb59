#include "filter/mzGridFilterPopup.h"

#include <algorithm>
#include <cctype>

#include "data/mzDataController.h"
#include "data/mzFilterCriteria.h"
#include "grid/table/mzGridCustomTableView.h"
#include "grid/table/mzGridTableFiltering.h"
#include "grid/table/mzGridTableItems.h"
#include "platform/base/UpdateLock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Keys.h"

namespace {

constexpr int TextPadding = 2;

bool StartsWithNoCase(const std::string& AText, const std::string& APrefix) {
  if (APrefix.size() > AText.size()) return false;
  for (size_t i = 0; i < APrefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(AText[i])) != std::tolower(static_cast<unsigned char>(APrefix[i])))
      return false;
  return true;
}

}  // namespace

// --- List box ------------------------------------------------------------------------------------

TmzGridFilterPopupListBox::TmzGridFilterPopupListBox(TComponent* AOwner, TmzGridFilterPopup* APopup)
    : TCustomControl(AOwner), FPopup(APopup) {}

int TmzGridFilterPopupListBox::Count() const { return FPopup->EntryCount(); }

std::string TmzGridFilterPopupListBox::AccessibleItemText(int AIndex) const { return FPopup->EntryText(AIndex); }

int TmzGridFilterPopupListBox::PageCount() const { return std::max(1, ClientHeight() / FItemHeight); }

void TmzGridFilterPopupListBox::SetTopIndex(int AValue) {
  AValue = std::clamp(AValue, 0, std::max(0, Count() - PageCount()));
  if (FTopIndex == AValue) return;
  FTopIndex = AValue;
  Invalidate();
}

void TmzGridFilterPopupListBox::SetItemIndex(int AValue) {
  if (AValue < -1 || AValue >= Count()) AValue = -1;
  FItemIndex = AValue;
  if (AValue >= 0) {
    if (AValue < FTopIndex)
      SetTopIndex(AValue);
    else if (AValue >= FTopIndex + PageCount())
      SetTopIndex(AValue - PageCount() + 1);
  }
  Invalidate();
  NotifyAccessibleFocus(this);
}

int TmzGridFilterPopupListBox::EndPaintedIndex() const {
  return std::min(Count(), FTopIndex + (ClientHeight() + FItemHeight - 1) / FItemHeight);
}

TRect TmzGridFilterPopupListBox::ItemRect(int AIndex) const {
  const int top = (AIndex - FTopIndex) * FItemHeight;
  return {0, top, ClientWidth(), top + FItemHeight};
}

int TmzGridFilterPopupListBox::ItemAtPos(TPoint APoint) const {
  if (APoint.X < 0 || APoint.X >= ClientWidth() || APoint.Y < 0) return -1;
  const int index = FTopIndex + APoint.Y / FItemHeight;
  return index < EndPaintedIndex() ? index : -1;
}

void TmzGridFilterPopupListBox::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Font().Assign(Font());
  canvas.FillSolidRect(ClientRect(), clWindow);
  const TmzFilterValueList& list = FPopup->ValueList();
  for (int i = FirstPaintedIndex(); i < EndPaintedIndex(); ++i) {
    const TRect r = ItemRect(i);
    if (list.Items(i).Kind == fvkRecentSeparator) {
      canvas.Pen().SetColor(clBtnShadow);
      const int y = (r.Top + r.Bottom - 3) / 2;
      for (int line : {y, y + 2}) {
        canvas.MoveTo(r.Left, line);
        canvas.LineTo(r.Right, line);
      }
      continue;
    }
    const bool selected = i == FItemIndex;
    if (selected) canvas.FillSolidRect(r, clHighlight);
    canvas.Font().SetColor(selected ? clHighlightText : clWindowText);
    canvas.Brush().SetStyle(bsClear);
    canvas.TextOutClipped(r.Left + TextPadding, r.Top + (r.Height() - canvas.TextHeight("Qq")) / 2,
                          FPopup->EntryText(i), &r);
  }
}

void TmzGridFilterPopupListBox::MouseMove(TShiftState AShift, int AX, int AY) {
  TCustomControl::MouseMove(AShift, AX, AY);
  const int index = ItemAtPos({AX, AY});
  if (index >= 0 && index != FItemIndex) SetItemIndex(index);
}

void TmzGridFilterPopupListBox::MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  TCustomControl::MouseUp(AButton, AShift, AX, AY);
  if (AButton != mbLeft) return;
  const int index = ItemAtPos({AX, AY});
  if (index < 0) return;
  SetItemIndex(index);
  FPopup->ChooseSelected();
}

// --- Popup ---------------------------------------------------------------------------------------

TmzGridFilterPopup::TmzGridFilterPopup(TComponent* AOwner, TmzCustomGridTableView* AView)
    : TPopupWindow(AOwner), FGridView(AView) {
  FValueList = FGridView->DataController()->Filter().CreateValueList();
  FListBox = TComponent::Create<TmzGridFilterPopupListBox>(this, this);
  FListBox->SetParent(this);
}

TmzGridFilterPopup::~TmzGridFilterPopup() = default;

void TmzGridFilterPopup::FillFilterPopup(TmzCustomGridTableItem* AItem) {
  FItem = AItem;
  FSearchText.clear();
  FTexts.clear();
  if (auto* list = dynamic_cast<TmzDataFilterValueList*>(FValueList.get()))
    list->LoadValues(AItem->Index(), true, false);
  else
    FValueList->ClearEntries();
  CallEvent(AItem->OnGetFilterValues, AItem, FValueList.get());
  TmzCustomGridTableFiltering* filtering = FGridView->TableFiltering();
  if (AItem->CanFilterMRU() && (!filtering || filtering->ItemMRUItemsList()))
    if (TmzGridItemDataBinding* binding = AItem->DataBinding()) {
      // The list is most recent first; each entry goes behind the recent ones already added.
      TmzGridFilterMRUValueItems& recent = binding->FilterMRUValueItems();
      for (int i = 0; i < recent.Count(); ++i) {
        auto* entry = static_cast<TmzGridFilterMRUValueItem*>(recent.Items(i));
        FValueList->AddEntry(fvkRecentValue, entry->Value(), true, entry->DisplayText());
      }
    }
  FTexts.reserve(size_t(FValueList->Count()));
  for (int i = 0; i < FValueList->Count(); ++i) {
    const TmzFilterValueItem& entry = FValueList->Items(i);
    std::string text = entry.DisplayText;
    if (AItem->OnGetFilterDisplayText) CallEvent(AItem->OnGetFilterDisplayText, AItem, entry.Value, text);
    FTexts.push_back(std::move(text));
  }
  MeasureList();
  TmzFilterCriteriaItem* criterion = FGridView->DataController()->Filter().FindCriterionBySubject(AItem);
  FListBox->SetTopIndex(0);
  FListBox->SetItemIndex(FValueList->EntryIndexOfCriterion(criterion));
}

void TmzGridFilterPopup::MeasureList() {
  TCanvas& canvas = FListBox->Canvas();
  canvas.Font().Assign(FListBox->Font());
  FListBox->SetItemHeight(canvas.TextHeight("Qq") + 2);
  TmzCustomGridTableFiltering* filtering = FGridView->TableFiltering();
  int width = filtering ? filtering->ItemPopupDropDownWidth() : 0;
  if (width == 0) {
    for (const std::string& text : FTexts) width = std::max(width, canvas.TextWidth(text));
    width += 2 * TextPadding + 2;
  }
  const int maxVisible = filtering ? filtering->ItemPopupMaxDropDownItemCount() : 15;
  const int rows = std::max(1, maxVisible > 0 ? std::min(EntryCount(), maxVisible) : EntryCount());
  FListSize = {width, rows * FListBox->ItemHeight()};
  FListBox->SetBounds(0, 0, FListSize.cx, FListSize.cy);
}

void TmzGridFilterPopup::DropDown(TmzCustomGridTableItem* AItem, const TRect& AOwnerRect) {
  FillFilterPopup(AItem);
  SetBounds(Left(), Top(), FListSize.cx, FListSize.cy);
  Popup(AOwnerRect, FListSize);
  FListBox->SetItemIndex(FListBox->ItemIndex());
}

void TmzGridFilterPopup::ChooseSelected() {
  const int index = FListBox->ItemIndex();
  if (IsPopupShown()) ClosePopup();
  ApplyFilterPopupEntry(index);
}

void TmzGridFilterPopup::ApplyFilterPopupEntry(int AIndex) {
  if (!FItem || AIndex < 0 || AIndex >= FValueList->Count()) return;
  const TmzFilterValueItem entry = FValueList->Items(AIndex);
  if (entry.Kind == fvkRecentSeparator) return;
  const std::string text = FTexts.at(size_t(AIndex));
  TmzCustomGridTableItem* item = FItem;
  TmzGridItemDataBinding* binding = item->DataBinding();
  TmzDataFilterCriteria& criteria = FGridView->DataController()->Filter();
  TmzCustomGridTableFiltering* filtering = FGridView->TableFiltering();
  if (entry.Kind == fvkCustom) {
    // Not inside an update of the criteria: the dialogs change them themselves, and the filter
    // builder's Apply must show its result while the builder stays open.
    if (filtering) filtering->CustomizeItemFilter(item);
    return;
  }
  UpdateLocked(
      criteria,
      [&] {
        if (entry.Kind != fvkAll) criteria.SetActive(true);
        switch (entry.Kind) {
          case fvkAll:
            binding->ClearItemFilter();
            break;
          case fvkBlanks:
            binding->AddItemFilter(nullptr, focEqual, true, "blank", TVariant::Null());
            break;
          case fvkNonBlanks:
            binding->AddItemFilter(nullptr, focNotEqual, true, "blank", TVariant::Null());
            break;
          case fvkUserChoice:
            CallEvent(item->OnUserFiltering, item, entry.Value, text);
            break;
          case fvkValue:
          case fvkRecentValue:
            binding->AddItemFilter(nullptr, focEqual, true, text, entry.Value);
            binding->FilterMRUValueItems().Add(entry.Value, text);
            break;
          case fvkCustom:  // above
          case fvkRecentSeparator:
            break;
        }
      },
      &TmzFilterCriteria::BeginUpdating, &TmzFilterCriteria::EndUpdating);
  if (entry.Kind != fvkUserChoice && filtering) filtering->AddCurrentFilterToRecent();
}

bool TmzGridFilterPopup::KeyDown(std::uint16_t AKey) {
  const int count = EntryCount();
  int index = FListBox->ItemIndex();
  switch (AKey) {
    case VK_UP:
      index = std::max(0, index - 1);
      break;
    case VK_DOWN:
      index = std::min(count - 1, index + 1);
      break;
    case VK_PRIOR:
      index = std::max(0, index - FListBox->PageCount());
      break;
    case VK_NEXT:
      index = std::min(count - 1, index + FListBox->PageCount());
      break;
    case VK_HOME:
      index = 0;
      break;
    case VK_END:
      index = count - 1;
      break;
    case VK_RETURN:
      ChooseSelected();
      return true;
    default:
      return false;
  }
  FSearchText.clear();
  FListBox->SetItemIndex(index);
  return true;
}

bool TmzGridFilterPopup::KeyPress(char16_t AKey) {
  if (AKey == u'\b') {
    if (!FSearchText.empty()) FSearchText.pop_back();
    return true;
  }
  if (AKey < 0x20 || AKey >= 0x7f) return false;
  const std::string text = FSearchText + char(AKey);
  for (int i = 0; i < EntryCount(); ++i) {
    const TmzFilterValueKind kind = FValueList->Items(i).Kind;
    if (kind == fvkRecentSeparator) continue;
    if (StartsWithNoCase(FTexts[size_t(i)], text)) {
      FSearchText = text;
      FListBox->SetItemIndex(i);
      return true;
    }
  }
  return true;
}
