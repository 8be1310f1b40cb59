#pragma once
// Items bound to dataset fields: the binding names the field (FieldName), the dataset data
// controller of the view binds the item's field to it and answers the dataset field; captions,
// default editors and widths then come from that field.
#include <memory>
#include <string>

#include "core/mzClasses.h"
#include "data/mzDBDataController.h"
#include "grid/table/mzGridCustomTableView.h"

class TField;

class TmzGridItemDBDataBinding : public TmzGridItemDataBinding {
public:
  using TmzGridItemDataBinding::TmzGridItemDataBinding;
  void Assign(const TPersistent& ASource) override;

  TmzDBDataController* DBDataController() const;
  std::string FieldName() const;
  // Binds the item to another field (the remembered filter values are dropped).
  void SetFieldName(const std::string& AValue);
  // The dataset field of FieldName; null when the dataset has none of that name.
  TField* Field() const;

  // The field decides the value type.
  TmzValueTypeClass DefaultValueTypeClass() const override { return nullptr; }
  // The field's display name, else FieldName.
  std::string DefaultCaption() const override;
  // The registered default editor for the field.
  TmzEditRepositoryItem* DefaultRepositoryItem() const override;
  // Width of "0" in the item's content font x the field's display width + 4; 64 without a field.
  int DefaultWidth(bool AWithMinWidth = true) const override;
  void InitDefaultValuesProvider(TmzCustomEditDefaultValuesProvider* AProvider) override;
};

// Field-derived defaults for editor properties. The field is the dataset's: the provider hears of
// its removal and answers as without a field from then on (a hidden in-place editor keeps asking
// after the data module freed its tables).
class TmzGridDBDefaultValuesProvider : public TmzCustomEditDefaultValuesProvider {
public:
  explicit TmzGridDBDefaultValuesProvider(TmzGridItemDBDataBinding* ABinding);
  ~TmzGridDBDefaultValuesProvider() override;

  TmzGridItemDBDataBinding* Binding() const { return FBinding; }
  TField* Field() const { return FField; }
  void SetField(TField* AField, const std::string& AFieldName);

  // Always without a field name; else the field may be modified.
  bool AllowsModification() const override;
  bool CanEnterEditMode() const override;
  TAlignment DefaultAlignmentOfData() const override;
  bool IsReadOnlyData() const override;
  int MaxLengthOfData() const override;
  bool HasData() const override { return FField != nullptr || FFieldName.empty(); }
  TField* DataField() const override { return FField; }
  // Asked of the binding's item.
  bool HasDisplayFormat(bool AForEditing) const override;

private:
  void ComponentFreed(TComponent* AComponent);

  TmzGridItemDBDataBinding* FBinding;
  TField* FField = nullptr;  // not owned; cleared when the field is freed
  std::string FFieldName;
  std::unique_ptr<TmzFreeNotificator> FFieldWatcher;
};

// The dataset data controller of record views (owner: the view).
class TmzGridDBDataController : public TmzGridDataControllerOf<TmzDBDataController> {
public:
  using TmzGridDataControllerOf::TmzGridDataControllerOf;

  std::unique_ptr<TmzGridItemDataBinding> CreateItemDataBinding(TmzCustomGridTableItem* AItem) override;
  std::unique_ptr<TmzCustomEditDefaultValuesProvider> CreateDefaultValuesProvider(
      TmzGridItemDataBinding* ABinding) override;
  // An item's field took another value type (bound, rebound or lost): its default editor follows.
  void ItemChanged(int AItemIndex) override;
};
