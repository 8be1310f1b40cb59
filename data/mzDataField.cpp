/*
 * Ties fields to the column definitions in the controller's storage and keeps the ordered list
 * that owns them. A field has a column of its own or borrows one through a chain of references,
 * and the type, definition and text flag are then read at the chain's end. Changing the type or
 * text flag replaces the column through RecreateData, which a lock count can postpone. Destroying
 * a field removes its own column, reaching the storage through the list and its controller.
 */
#include "data/mzDataField.h"

#include <algorithm>

#include "data/mzDataController.h"
#include "data/mzDataStorage.h"

TmzCustomDataField::TmzCustomDataField(TmzCustomDataFieldList* AFieldList, TObject* AItem, bool AIsInternal)
    : FFieldList(AFieldList), FItem(AItem), FIsInternal(AIsInternal) {}

TmzCustomDataField::~TmzCustomDataField() { DestroyData(); }

TmzCustomDataController* TmzCustomDataField::DataController() const {
  return FFieldList ? FFieldList->DataController() : nullptr;
}

int TmzCustomDataField::Index() const { return FFieldList ? FFieldList->IndexOf(this) : -1; }

const TmzCustomDataField* TmzCustomDataField::RootField() const {
  const TmzCustomDataField* field = this;
  while (field->FReferenceField) field = field->FReferenceField;
  return field;
}

const TmzValueType* TmzCustomDataField::ValueTypeClass() const { return RootField()->FValueTypeClass; }

TmzValueDef* TmzCustomDataField::ValueDef() const { return RootField()->FValueDef; }

bool TmzCustomDataField::TextStored() const { return RootField()->FTextStored; }

bool TmzCustomDataField::IsTextType() const {
  const TmzValueType* type = ValueTypeClass();
  return type && type->IsTextType();
}

// Ignored while the field borrows a column, so its own type survives unchanged until the reference
// is cleared.
void TmzCustomDataField::SetValueTypeClass(const TmzValueType* AValue) {
  if (FReferenceField || FValueTypeClass == AValue) return;
  FValueTypeClass = AValue;
  RecreateData();
}

void TmzCustomDataField::SetTextStored(bool AValue) {
  if (FReferenceField || FTextStored == AValue) return;
  FTextStored = AValue;
  RecreateData();
}

void TmzCustomDataField::SetReferenceField(TmzCustomDataField* AValue) {
  if (AValue == FReferenceField) return;
  // Refuses a reference that leads back here, since RootField would then loop forever. If B refers
  // to A, A.SetReferenceField(B) visits B, then A, and returns with nothing changed.
  for (const TmzCustomDataField* field = AValue; field; field = field->FReferenceField)
    if (field == this) return;
  FReferenceField = AValue;
  if (FReferenceField)
    DestroyData();
  else
    CreateData();
}

void TmzCustomDataField::CreateData() {
  if (FReferenceField || FValueDef || !FValueTypeClass) return;
  TmzCustomDataController* controller = DataController();
  if (!controller || controller->IsDestroying()) return;
  FValueDef = controller->Storage().ValueDefs().AddDef(FValueTypeClass, FIsInternal, this, FTextStored);
  // Set only when the column is created, from the provider mode at that moment.
  FValueDef->SetStreamed(!FIsInternal && !controller->IsProviderMode());
}

void TmzCustomDataField::DestroyData() {
  if (!FValueDef) return;
  TmzValueDef* def = FValueDef;
  // Cleared before RemoveDef, so code reached from the removal finds no column on this field.
  FValueDef = nullptr;
  TmzCustomDataController* controller = DataController();
  if (controller && controller->HasStorage()) controller->Storage().ValueDefs().RemoveDef(def);
}

void TmzCustomDataField::RecreateData() {
  // Under a lock, several changes collapse into one recreation, run when the outermost
  // EndRecreateData brings the count to 0.
  if (FRecreationLockCount > 0) {
    FRecreatePending = true;
    return;
  }
  FRecreatePending = false;
  DestroyData();
  CreateData();
}

void TmzCustomDataField::EndRecreateData() {
  if (--FRecreationLockCount == 0 && FRecreatePending) RecreateData();
}

// --- Field list -------------------------------------------------------------------------------

TmzCustomDataFieldList::~TmzCustomDataFieldList() { Clear(); }

TmzCustomDataField* TmzCustomDataFieldList::Field(int AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) return nullptr;
  return FFields[static_cast<size_t>(AIndex)].get();
}

int TmzCustomDataFieldList::IndexOf(const TmzCustomDataField* AField) const {
  for (int i = 0; i < Count(); ++i)
    if (FFields[static_cast<size_t>(i)].get() == AField) return i;
  return -1;
}

TmzCustomDataField* TmzCustomDataFieldList::FieldByItem(const TObject* AItem) const {
  if (!AItem) return nullptr;
  for (const auto& field : FFields)
    if (field->Item() == AItem) return field.get();
  return nullptr;
}

TmzCustomDataField* TmzCustomDataFieldList::Add(std::unique_ptr<TmzCustomDataField> AField) {
  FFields.push_back(std::move(AField));
  return FFields.back().get();
}

// Both indexes must be valid, as nothing checks them. With A B C D, Move(1, 3) gives A C D B and
// Move(3, 1) gives A D B C.
void TmzCustomDataFieldList::Move(int ACurIndex, int ANewIndex) {
  auto at = [&](int AIndex) { return FFields.begin() + AIndex; };
  if (ACurIndex < ANewIndex)
    std::rotate(at(ACurIndex), at(ACurIndex + 1), at(ANewIndex + 1));
  else if (ANewIndex < ACurIndex)
    std::rotate(at(ANewIndex), at(ACurIndex), at(ACurIndex + 1));
}

// Fields that refer to AField are first passed on to its own reference, or to none, because
// RootField would otherwise follow a dangling pointer.
void TmzCustomDataFieldList::Delete(TmzCustomDataField* AField) {
  int index = IndexOf(AField);
  if (index < 0) return;
  // Fields sharing this one's column get a column of their own.
  for (const auto& field : FFields)
    if (field->ReferenceField() == AField) field->SetReferenceField(AField->ReferenceField());
  // Taken out of the list before it is destroyed, so its destructor runs against a list that no
  // longer holds it.
  std::unique_ptr<TmzCustomDataField> owned = std::move(FFields[static_cast<size_t>(index)]);
  FFields.erase(FFields.begin() + index);
  owned.reset();
}

void TmzCustomDataFieldList::Clear() {
  while (!FFields.empty()) {
    std::unique_ptr<TmzCustomDataField> owned = std::move(FFields.back());
    FFields.pop_back();
    owned.reset();
  }
}
