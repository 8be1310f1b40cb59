/*
 * Answers the filter builder's questions about a view's items and criteria by asking the view at
 * each call. No item data is cached, so an index means the view's item at that position now. Item
 * turns an index out of range into null, which the other methods pass on as null or an empty text.
 */
#include "filter/mzGridViewFilterSource.h"

#include "data/mzDataController.h"
#include "grid/table/mzGridCustomTableView.h"
#include "grid/table/mzGridTableItems.h"

TmzGridViewFilterSource::TmzGridViewFilterSource(TComponent* AOwner, TmzCustomGridTableView* AView)
    : TComponent(AOwner), FGridView(AView) {}

TmzGridViewFilterSource& TmzGridViewFilterSource::Of(TmzCustomGridTableView& AView) {
  for (int i = 0; i < AView.ComponentCount(); ++i)
    if (auto* source = dynamic_cast<TmzGridViewFilterSource*>(AView.Components(i))) return *source;
  return *TComponent::Create<TmzGridViewFilterSource>(&AView, &AView);
}

TmzCustomGridTableItem* TmzGridViewFilterSource::Item(int AIndex) const {
  return AIndex >= 0 && AIndex < FGridView->ItemCount() ? FGridView->Items(AIndex) : nullptr;
}

int TmzGridViewFilterSource::SourceItemCount() const { return FGridView->ItemCount(); }

std::string TmzGridViewFilterSource::SourceItemCaption(int AIndex) const {
  TmzCustomGridTableItem* item = Item(AIndex);
  return item ? item->Caption() : std::string();
}

TmzFilterCriteria* TmzGridViewFilterSource::SourceCriteria() const {
  // This is the address of the controller's own filter, so changes made through it act on that
  // filter directly.
  return FGridView->DataController() ? &FGridView->DataController()->Filter() : nullptr;
}

TObject* TmzGridViewFilterSource::SourceItemSubject(int AIndex) const { return Item(AIndex); }

std::string TmzGridViewFilterSource::SourceItemFieldName(int AIndex) const {
  // Item(AIndex) also serves as the range check, so the controller is not asked about an index
  // outside the view's items.
  return FGridView->DataController() && Item(AIndex) ? FGridView->DataController()->GetFilterItemFieldName(AIndex)
                                                     : std::string();
}

TmzCustomEditProperties* TmzGridViewFilterSource::SourceItemProperties(int AIndex) const {
  TmzCustomGridTableItem* item = Item(AIndex);
  return item ? item->EffectiveProperties() : nullptr;
}

TmzValueTypeClass TmzGridViewFilterSource::SourceItemValueType(int AIndex) const {
  TmzCustomGridTableItem* item = Item(AIndex);
  return item && item->DataBinding() ? item->DataBinding()->ValueTypeClass() : nullptr;
}
