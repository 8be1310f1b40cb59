/*
 * Applies a record view's filtering settings, keeps its list of recent filters in step with the
 * data controller's criteria, and chooses which filter dialog edits them. Both dialog paths end
 * the same way: the criteria become active, a copy joins the recent filters and the visible
 * entries are rebuilt. The setters clamp, compare and notify, so assigning from another object and
 * reading former property names both go through them. AfterConstruction has to run before the
 * recent filters are used, since it creates them.
 */
#include "grid/table/mzGridTableFiltering.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "data/mzDataController.h"
#include "grid/table/mzGridCustomTableView.h"
#include "grid/table/mzGridFilterUI.h"
#include "grid/table/mzGridTableItems.h"

namespace {

// The whole text must be a number: "12px" stops at "p" and fails, as do an empty text, a leading
// space or plus sign, and a value too large for int. A minus sign is accepted. Use AValue only on
// true, because "12px" still writes 12 into it.
bool ReadInteger(const std::string& AText, int& AValue) {
  const char* end = AText.data() + AText.size();
  auto [ptr, ec] = std::from_chars(AText.data(), end, AValue);
  return ec == std::errc() && ptr == end;
}

// Relies on the order of the operator codes: everything up to focNotLike counts as simple, so a
// code inserted before it would be accepted too. Null and lists are refused before the cast.
bool IsSimpleComparison(const TmzCustomFilterCriteriaItem* AEntry) {
  if (!AEntry || AEntry->IsList()) return false;
  return static_cast<const TmzFilterCriteriaItem*>(AEntry)->OperatorCode() <= focNotLike;
}

// The cast is unchecked, so call this only for an entry that IsSimpleComparison accepted.
TObject* SubjectOf(const TmzCustomFilterCriteriaItem* AEntry) {
  return static_cast<const TmzFilterCriteriaItem*>(AEntry)->Subject();
}

}  // namespace

void TmzGridFilterBox::Assign(const TPersistent& ASource) {
  auto* source = dynamic_cast<const TmzGridFilterBox*>(&ASource);
  if (!source) return TmzCustomGridTableOptions::Assign(ASource);
  SetCustomizeDialog(source->CustomizeDialog());
  SetMRUItemsListDropDownCount(source->MRUItemsListDropDownCount());
  SetPosition(source->Position());
  SetVisible(source->Visible());
}

TmzCustomGridTableFiltering::TmzCustomGridTableFiltering(TmzCustomGridView* AGridView,
                                                         TmzGridFilterBox* AFilterBox)
    : TmzCustomGridTableOptions(AGridView), FFilterBox(AFilterBox) {}

TmzCustomGridTableFiltering::~TmzCustomGridTableFiltering() = default;

// CreateMRUItems is virtual, and a call from the constructor would not reach a descendant's
// override. With the initial count of 10 the list is created with a maximum of 11.
void TmzCustomGridTableFiltering::AfterConstruction() {
  TmzCustomGridTableOptions::AfterConstruction();
  FMRUItems = CreateMRUItems();
  FMRUItems->SetMaxCount(FMRUItemsListCount > 0 ? FMRUItemsListCount + 1 : 0);
}

std::unique_ptr<TmzGridFilterMRUItems> TmzCustomGridTableFiltering::CreateMRUItems() {
  return std::make_unique<TmzGridFilterMRUItems>();
}

void TmzCustomGridTableFiltering::Assign(const TPersistent& ASource) {
  auto* source = dynamic_cast<const TmzCustomGridTableFiltering*>(&ASource);
  if (!source) return TmzCustomGridTableOptions::Assign(ASource);
  SetItemMRUItemsList(source->ItemMRUItemsList());
  SetItemMRUItemsListCount(source->ItemMRUItemsListCount());
  SetItemPopupDropDownWidth(source->ItemPopupDropDownWidth());
  SetItemPopupMaxDropDownItemCount(source->ItemPopupMaxDropDownItemCount());
  SetMRUItemsList(source->MRUItemsList());
  SetMRUItemsListCount(source->MRUItemsListCount());
}

TmzCustomGridTableView* TmzCustomGridTableFiltering::TableView() const {
  return dynamic_cast<TmzCustomGridTableView*>(GridView());
}

void TmzCustomGridTableFiltering::SetItemMRUItemsListCount(int AValue) {
  // Clamping comes before the comparison, so -3 on a stored 0 changes nothing and notifies nobody.
  if (AValue < 0) AValue = 0;
  if (FItemMRUItemsListCount == AValue) return;
  FItemMRUItemsListCount = AValue;
  if (TmzCustomGridTableView* view = TableView())
    for (int i = 0; i < view->ItemCount(); ++i)
      if (TmzGridItemDataBinding* binding = view->Items(i)->DataBinding())
        binding->FilterMRUValueItems().SetMaxCount(AValue);
  Changed(chProperty);
}

void TmzCustomGridTableFiltering::SetMRUItemsListCount(int AValue) {
  if (AValue < 0) AValue = 0;
  if (FMRUItemsListCount == AValue) return;
  FMRUItemsListCount = AValue;
  FMRUItems->SetMaxCount(AValue > 0 ? AValue + 1 : 0);
  UpdateVisibleMRUItems();
  Changed(chProperty);
}

void TmzCustomGridTableFiltering::AddCurrentFilterToRecent() {
  TmzCustomGridTableView* view = TableView();
  if (!view || !view->DataController()) return;
  TmzCustomDataController& controller = *view->DataController();
  if (controller.Filter().IsEmpty()) return;
  // The view's criteria go on changing, so the entry needs a copy of its own; the new item takes
  // ownership of it.
  std::unique_ptr<TmzDataFilterCriteria> copy = controller.CreateFilter();
  copy->Assign(controller.Filter());
  FMRUItems->Add(MakeObject<TmzGridFilterMRUItem>(std::move(copy)));
  UpdateVisibleMRUItems();
}

void TmzCustomGridTableFiltering::UpdateVisibleMRUItems() {
  TmzCustomGridTableView* view = TableView();
  if (!view || !view->DataController()) return;
  // Must be read before the rebuild, which changes the count. Going from 0 to 2 visible entries
  // reports a size change, going from 2 to 3 does not.
  const bool hadVisible = FMRUItems->VisibleCount() > 0;
  FMRUItems->UpdateVisibleItems(view->DataController()->Filter());
  if (FMRUItemsList && hadVisible != (FMRUItems->VisibleCount() > 0)) Changed(chSize);
}

// Names and words match exactly, including case, so "true" is refused where "True" reads. A
// refused value leaves the setting as it was, while "-4" reads and is stored as 0 by the setter.
bool TmzCustomGridTableFiltering::ReadLegacyProperty(const std::string& AName, const std::string& AValue) {
  int number = 0;
  if (AName == "DropDownWidth") {
    if (!ReadInteger(AValue, number)) return false;
    SetItemPopupDropDownWidth(number);
    return true;
  }
  if (AName == "MaxDropDownCount") {
    if (!ReadInteger(AValue, number)) return false;
    SetItemPopupMaxDropDownItemCount(number);
    return true;
  }
  // The names below belong to the filter box, so without one even a known name returns false.
  if (!FFilterBox) return false;
  if (AName == "CustomizeDialog") {
    if (AValue != "True" && AValue != "False") return false;
    FFilterBox->SetCustomizeDialog(AValue == "True");
    return true;
  }
  if (AName == "MRUItemsListDropDownCount") {
    if (!ReadInteger(AValue, number)) return false;
    FFilterBox->SetMRUItemsListDropDownCount(number);
    return true;
  }
  if (AName == "Position") {
    if (AValue == "fpTop")
      FFilterBox->SetPosition(fpTop);
    else if (AValue == "fpBottom")
      FFilterBox->SetPosition(fpBottom);
    else
      return false;
    return true;
  }
  if (AName == "Visible") {
    if (AValue == "fvNever")
      FFilterBox->SetVisible(fvNever);
    else if (AValue == "fvNonEmpty")
      FFilterBox->SetVisible(fvNonEmpty);
    else if (AValue == "fvAlways")
      FFilterBox->SetVisible(fvAlways);
    else
      return false;
    return true;
  }
  return false;
}

// For example, "(A > 1 and A < 5) and B = 2" fits the dialog: the inner list gives subject A, the
// second entry B. "A > 1 and A < 5" directly under the root does not, because the second entry
// finds A already met. An empty And root is not too complex.
bool TmzCustomGridTableFiltering::IsFilterTooComplex(const TmzFilterCriteria& ACriteria) {
  const TmzFilterCriteriaItemList& root = *ACriteria.Root();
  if (root.Junction() != fjAnd) return true;
  std::vector<TObject*> met;
  for (int i = 0; i < root.Count(); ++i) {
    TmzCustomFilterCriteriaItem* entry = root.Items(i);
    TObject* subject = nullptr;
    if (IsSimpleComparison(entry)) {
      subject = SubjectOf(entry);
    } else if (entry->IsList()) {
      auto* list = static_cast<TmzFilterCriteriaItemList*>(entry);
      if (list->Count() != 2 || (list->Junction() != fjAnd && list->Junction() != fjOr)) return true;
      if (!IsSimpleComparison(list->Items(0)) || !IsSimpleComparison(list->Items(1))) return true;
      subject = SubjectOf(list->Items(0));
      if (SubjectOf(list->Items(1)) != subject) return true;
    } else {
      return true;
    }
    // Subjects are compared by pointer, so an item is recognised by identity, not by its name or
    // caption.
    if (std::find(met.begin(), met.end(), subject) != met.end()) return true;
    met.push_back(subject);
  }
  return false;
}

void TmzCustomGridTableFiltering::CustomizeItemFilter(TmzCustomGridTableItem* AItem) {
  TmzCustomGridTableView* view = TableView();
  if (!view || !view->DataController()) return;
  bool done = false;
  CallEvent(view->OnFilterDialogShow, view, AItem, done);
  // The criteria are examined only after the handler returns, so changes it makes to them count in
  // the choice of dialog below.
  if (done) return;
  TmzDataFilterCriteria& criteria = view->DataController()->Filter();
  ImzGridFilterUI* ui = mzGridFilterUI();
  if (!AItem || IsFilterTooComplex(criteria)) {
    CallEvent(view->OnFilterCustomization, view, done);
    if (done || !ui) return;
    // The callback holds this object and the criteria by reference, so both must still exist
    // whenever the builder calls it.
    ui->ShowFilterBuilder(view, view->OnFilterControlDialogShow, [this, &criteria](TObject*) {
      criteria.SetActive(true);
      AddCurrentFilterToRecent();
    });
    return;
  }
  // Without a registered dialog implementation, or when the dialog returns false, the filter is
  // neither activated here nor added to the recent ones.
  if (ui && ui->ShowItemFilterDialog(criteria, AItem)) {
    criteria.SetActive(true);
    AddCurrentFilterToRecent();
  }
}
