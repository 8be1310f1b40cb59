#include "grid/table/mzGridDBDataDefinitions.h"

#include <algorithm>

#include "core/mzCanvas.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

// --- Binding -------------------------------------------------------------------------------------

void TmzGridItemDBDataBinding::Assign(const TPersistent& ASource) {
  if (auto* source = dynamic_cast<const TmzGridItemDBDataBinding*>(&ASource)) SetFieldName(source->FieldName());
  TmzGridItemDataBinding::Assign(ASource);
}

TmzDBDataController* TmzGridItemDBDataBinding::DBDataController() const {
  return dynamic_cast<TmzDBDataController*>(DataController());
}

std::string TmzGridItemDBDataBinding::FieldName() const {
  TmzDBDataController* controller = DBDataController();
  return controller && Item()->Index() >= 0 ? controller->GetItemFieldName(Item()->Index()) : std::string();
}

void TmzGridItemDBDataBinding::SetFieldName(const std::string& AValue) {
  TmzDBDataController* controller = DBDataController();
  if (!controller || Item()->Index() < 0 || AValue == FieldName()) return;
  controller->ChangeFieldName(Item()->Index(), AValue);
  // Values chosen for the old field mean nothing for the new one.
  FilterMRUValueItems().Clear();
  if (DefaultValuesProvider()) InitDefaultValuesProvider(DefaultValuesProvider());
  // The caption, the width and the default editor may all follow the field.
  Item()->DataBindingChanged();
  Item()->Changed(chLayout);
}

TField* TmzGridItemDBDataBinding::Field() const {
  TmzDBDataController* controller = DBDataController();
  return controller && Item()->Index() >= 0 ? controller->GetItemDataSetField(Item()->Index()) : nullptr;
}

std::string TmzGridItemDBDataBinding::DefaultCaption() const {
  if (TField* field = Field()) return field->DisplayName();
  return FieldName();
}

TmzEditRepositoryItem* TmzGridItemDBDataBinding::DefaultRepositoryItem() const {
  TField* field = Field();
  return field ? DefaultEditDBRepositoryItems().ItemForField(field)
               : TmzGridItemDataBinding::DefaultRepositoryItem();
}

int TmzGridItemDBDataBinding::DefaultWidth(bool AWithMinWidth) const {
  TField* field = Field();
  if (!field) return TmzGridItemDataBinding::DefaultWidth(AWithMinWidth);
  TmzPaintParams params;
  Item()->Styles().GetContentParams(nullptr, params);
  TmzScreenCanvas canvas;
  if (params.Font) canvas.Font().Assign(*params.Font);
  const int width = canvas.MeasureTextWidth("0") * field->DisplayWidth() + 4;
  return AWithMinWidth ? Item()->CheckWidth(width) : width;
}

void TmzGridItemDBDataBinding::InitDefaultValuesProvider(TmzCustomEditDefaultValuesProvider* AProvider) {
  if (auto* provider = dynamic_cast<TmzGridDBDefaultValuesProvider*>(AProvider))
    provider->SetField(Field(), FieldName());
}

// --- Defaults provider ---------------------------------------------------------------------------

TmzGridDBDefaultValuesProvider::TmzGridDBDefaultValuesProvider(TmzGridItemDBDataBinding* ABinding)
    : TmzCustomEditDefaultValuesProvider(ABinding),
      FBinding(ABinding),
      FFieldWatcher(MakeObject<TmzFreeNotificator>()) {
  FFieldWatcher->OnFreeNotification = [this](TObject*, TComponent* AComponent) { ComponentFreed(AComponent); };
}

TmzGridDBDefaultValuesProvider::~TmzGridDBDefaultValuesProvider() {
  FFieldWatcher->OnFreeNotification = nullptr;
  FFieldWatcher->RemoveSender(FField);
}

void TmzGridDBDefaultValuesProvider::SetField(TField* AField, const std::string& AFieldName) {
  FFieldName = AFieldName;
  if (AField == FField) return;
  FFieldWatcher->RemoveSender(FField);
  FField = AField;
  FFieldWatcher->AddSender(FField);
}

void TmzGridDBDefaultValuesProvider::ComponentFreed(TComponent* AComponent) {
  if (AComponent == FField) FField = nullptr;
}

bool TmzGridDBDefaultValuesProvider::AllowsModification() const {
  if (FFieldName.empty()) return true;
  return FField && FField->CanModify();
}

bool TmzGridDBDefaultValuesProvider::CanEnterEditMode() const {
  if (!FField) return FFieldName.empty();
  TDataSet* dataSet = FField->DataSet();
  return dataSet && dataSet->CanModify();
}

TAlignment TmzGridDBDefaultValuesProvider::DefaultAlignmentOfData() const {
  return FField ? FField->Alignment() : taLeftJustify;
}

bool TmzGridDBDefaultValuesProvider::IsReadOnlyData() const { return FField && FField->ReadOnly(); }

int TmzGridDBDefaultValuesProvider::MaxLengthOfData() const {
  return FField && FField->DataType() == ftString ? FField->Size() : 0;
}

bool TmzGridDBDefaultValuesProvider::HasDisplayFormat(bool AForEditing) const {
  // The item's own text event stands for a display format of the data.
  (void)AForEditing;
  return FBinding->Item()->OnGetDataText != nullptr;
}

// --- Data controller -----------------------------------------------------------------------------

std::unique_ptr<TmzGridItemDataBinding> TmzGridDBDataController::CreateItemDataBinding(
    TmzCustomGridTableItem* AItem) {
  return MakeObject<TmzGridItemDBDataBinding>(AItem);
}

std::unique_ptr<TmzCustomEditDefaultValuesProvider> TmzGridDBDataController::CreateDefaultValuesProvider(
    TmzGridItemDataBinding* ABinding) {
  auto* binding = dynamic_cast<TmzGridItemDBDataBinding*>(ABinding);
  return binding ? MakeObject<TmzGridDBDefaultValuesProvider>(binding) : nullptr;
}

void TmzGridDBDataController::ItemChanged(int AItemIndex) {
  TmzGridDataControllerOf::ItemChanged(AItemIndex);
  auto* item = dynamic_cast<TmzCustomGridTableItem*>(GetItem(AItemIndex));
  if (!item) return;
  TmzGridItemDataBinding* binding = item->DataBinding();
  if (binding && binding->DefaultValuesProvider())
    binding->InitDefaultValuesProvider(binding->DefaultValuesProvider());
  item->DataBindingChanged();
}
