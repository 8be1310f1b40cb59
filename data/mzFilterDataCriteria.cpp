// Criteria bound to a data controller: subjects are the controller's data fields (view items are
// replaced by their fields), values come from the controller, and a change makes the controller
// refilter its rows.
#include <typeinfo>

#include "data/mzDataController.h"
#include "data/mzDataStorage.h"
#include "data/mzFilterCriteria.h"
#include "data/mzFilterEvaluator.h"
#include "data/mzFilterValueList.h"
#include "platform/base/UpdateLock.h"

// --- Criterion --------------------------------------------------------------------------------------

TmzDataFilterCriteriaItem::TmzDataFilterCriteriaItem(TmzFilterCriteriaItemList* AParent, TObject* ASubject,
                                                     TmzFilterOperatorCode AOperatorCode, const TVariant& AValue,
                                                     const std::string& ADisplayValue)
    : TmzFilterCriteriaItem(AParent, ASubject, AOperatorCode, AValue, ADisplayValue),
      FField(dynamic_cast<TmzCustomDataField*>(ASubject)) {}

// Looked up anew on each call. Null when the entry belongs to no criteria or to criteria of
// another class, so the callers below test it before use.
TmzDataFilterCriteria* TmzDataFilterCriteriaItem::DataCriteria() const {
  return dynamic_cast<TmzDataFilterCriteria*>(OwnerCriteria());
}

// A field without a view item counts as -1 as well; SubjectCaption and SubjectName then return an
// empty text.
int TmzDataFilterCriteriaItem::ItemIndex() const { return FField && FField->Item() ? FField->Index() : -1; }

// A criterion whose subject gave no field is tested against Null for each record. For this exact
// class, GetColumnAccess may offer stored values in place of this call, so a change to the result
// here must keep GetFieldColumn in step.
TVariant TmzDataFilterCriteriaItem::SubjectValue(int ARecordIndex) {
  TmzDataFilterCriteria* criteria = DataCriteria();
  if (!FField || !criteria || !criteria->DataController()) return TVariant::Null();
  return criteria->DataController()->GetFilterDataValue(ARecordIndex, FField);
}

std::string TmzDataFilterCriteriaItem::SubjectCaption() {
  TmzDataFilterCriteria* criteria = DataCriteria();
  const int index = ItemIndex();
  if (index < 0 || !criteria || !criteria->DataController()) return {};
  return criteria->DataController()->GetFilterItemCaption(index);
}

std::string TmzDataFilterCriteriaItem::SubjectName() {
  TmzDataFilterCriteria* criteria = DataCriteria();
  const int index = ItemIndex();
  if (index < 0 || !criteria || !criteria->DataController()) return {};
  return criteria->DataController()->GetFilterItemFieldName(index);
}

// Differs from SubjectObject, which returns the stored field: a field without an item gives null
// here although Field() is set.
TObject* TmzDataFilterCriteriaItem::Subject() const { return FField ? FField->Item() : nullptr; }

// --- Criteria ---------------------------------------------------------------------------------------

TmzDataFilterCriteria::TmzDataFilterCriteria(TmzCustomDataController* AController)
    : FDataController(AController) {}

TmzDataFilterCriteria::~TmzDataFilterCriteria() {
  // Nothing is reported from here on; the base then tears the tree down.
  Destroying();
  // Set directly because SetActive would call MarkChanged during destruction.
  FActive = false;
}

// A source that is not data criteria has no Active setting, so this object keeps its own.
void TmzDataFilterCriteria::Assign(const TPersistent& ASource) {
  const auto* source = dynamic_cast<const TmzDataFilterCriteria*>(&ASource);
  if (!source) {
    TmzFilterCriteria::Assign(ASource);
    return;
  }
  TmzFilterCriteria& criteria = *this;
  // One update spans the tree copy and the Active change, so with no outer update open both end in
  // a single CheckChanged instead of one refilter each.
  UpdateLocked(
      criteria,
      [&] {
        TmzFilterCriteria::Assign(ASource);
        SetActive(source->Active());
      },
      &TmzFilterCriteria::BeginUpdating, &TmzFilterCriteria::EndUpdating);
}

// An equal value returns before MarkChanged, so setting the same state again causes no refilter.
void TmzDataFilterCriteria::SetActive(bool AValue) {
  if (FActive == AValue) return;
  FActive = AValue;
  MarkChanged();
}

// Without a controller the grid mode test is skipped, and Active with a non-empty tree is enough.
bool TmzDataFilterCriteria::IsFiltering() const {
  return FActive && !IsEmpty() && !(FDataController && FDataController->IsGridMode());
}

std::unique_ptr<TmzFilterValueList> TmzDataFilterCriteria::CreateValueList() {
  return std::make_unique<TmzDataFilterValueList>(this);
}

// The index is a position among the controller's items. Criteria copied or streamed to another
// controller therefore bind to whatever item has that position there, not to a field of the same
// name.
int TmzDataFilterCriteria::SubjectToIndex(TObject* ASubject) const {
  return FDataController && ASubject ? FDataController->GetItemIndex(ASubject) : -1;
}

TObject* TmzDataFilterCriteria::IndexToSubject(int AIndex) const {
  return FDataController ? FDataController->GetItem(AIndex) : nullptr;
}

// The new criterion has no operator yet. AddCriterion calls RecreateOperator afterwards, because a
// virtual CreateOperator called from the base constructor would not reach an override.
std::unique_ptr<TmzFilterCriteriaItem> TmzDataFilterCriteria::CreateCriterion(TmzFilterCriteriaItemList* AParent,
                                                                              TObject* ASubject,
                                                                              TmzFilterOperatorCode AOperatorCode,
                                                                              const TVariant& AValue,
                                                                              const std::string& ADisplayValue) {
  return MakeObject<TmzDataFilterCriteriaItem>(AParent, ASubject, AOperatorCode, AValue, ADisplayValue);
}

// Fields are tested first and returned as they are; only other subjects go through the
// controller's item lookup.
TmzCustomDataField* TmzDataFilterCriteria::SubjectField(TObject* ASubject) const {
  if (!ASubject) return nullptr;
  if (auto* field = dynamic_cast<TmzCustomDataField*>(ASubject)) return field;
  return FDataController ? FDataController->FieldByItem(ASubject) : nullptr;
}

// The tree has to store fields, since the criterion's constructor casts its subject to one. A
// subject that resolves to no field is stored as null, and its criterion then reads Null.
TmzFilterCriteriaItem* TmzDataFilterCriteria::AddCriterion(TmzFilterCriteriaItemList* AParent, TObject* ASubject,
                                                           TmzFilterOperatorCode AOperatorCode,
                                                           const TVariant& AValue,
                                                           const std::string& ADisplayValue) {
  return TmzFilterCriteria::AddCriterion(AParent, SubjectField(ASubject), AOperatorCode, AValue, ADisplayValue);
}

// Needs the same translation as AddCriterion: the tree holds fields, so a search for the view item
// itself would miss its criterion.
TmzFilterCriteriaItem* TmzDataFilterCriteria::FindCriterionBySubject(TObject* ASubject) const {
  return TmzFilterCriteria::FindCriterionBySubject(SubjectField(ASubject));
}

void TmzDataFilterCriteria::NotifyChanged() {
  TmzCustomDataController* controller = FDataController;
  if (IsDestroying() || !controller || controller->IsLoading() || controller->IsDestroying()) return;
  // The controller posts a pending edit (keeping the focused row) and refilters, for its own filter
  // only: a copy (a recent filter, criteria a dialog edits) just reports its change.
  if (controller->IsOwnFilter(this)) controller->FilterChanged();
  // Comes after FilterChanged, so OnChanged handlers run once the controller has dealt with the
  // new filter.
  TmzFilterCriteria::NotifyChanged();
}

// A source of another class leaves OnGetValueList as it was.
void TmzDataFilterCriteria::CopyEvents(const TmzFilterCriteria& ASource) {
  TmzFilterCriteria::CopyEvents(ASource);
  if (const auto* source = dynamic_cast<const TmzDataFilterCriteria*>(&ASource))
    OnGetValueList = source->OnGetValueList;
}

// AView may be overwritten even when the result is false, so callers must go by the result and not
// by the view.
bool TmzDataFilterCriteria::GetFieldColumn(TmzCustomDataField* AField, TmzColumnView& AView) const {
  TmzCustomDataController* controller = FDataController;
  if (!controller || !controller->FilterValuesFromStorage() || controller->IsProviderMode() ||
      controller->IsGridMode())
    return false;
  if (!AField || !AField->ValueDef()) return false;
  AView = controller->Storage().ColumnView(AField->ValueDef());
  // Record indexes are used as positions in the view, so the counts must agree. With 5 stored
  // values and 4 records the answer is false, and the caller has to read through variants.
  return AView.IsValid() && AView.Count() == controller->RecordCount();
}

bool TmzDataFilterCriteria::GetColumnAccess(TmzFilterCriteriaItem* ACriterion, TmzFilterColumnAccess& AAccess) {
  // A criterion class of its own may answer values its own way.
  if (typeid(*ACriterion) != typeid(TmzDataFilterCriteriaItem)) return false;
  // The exact type test above makes this static_cast valid. A criterion without a field is
  // answered with false by GetFieldColumn.
  return GetFieldColumn(static_cast<TmzDataFilterCriteriaItem*>(ACriterion)->Field(), AAccess.View);
}

// The name written here must stay the one ReadComponentProperty compares with, or the setting is
// lost on loading.
void TmzDataFilterCriteria::WriteComponentProperties(std::vector<std::pair<std::string, TVariant>>& AProperties) {
  TmzFilterCriteria::WriteComponentProperties(AProperties);
  AProperties.emplace_back("Active", TVariant(FActive));
}

bool TmzDataFilterCriteria::ReadComponentProperty(const std::string& AName, const TVariant& AValue) {
  if (AName == "Active") {
    // Going through SetActive marks the criteria changed only when the loaded value differs from
    // the current one.
    SetActive(AValue.AsBoolean());
    return true;
  }
  return TmzFilterCriteria::ReadComponentProperty(AName, AValue);
}
