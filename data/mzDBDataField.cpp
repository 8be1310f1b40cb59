/*
 * Answers what the data controller needs to know about a dataset field: the value type that holds
 * it, the variant it gives, whether its display text is stored and whether it can be written. The
 * free functions keep no state and accept a null field. A controller field reaches its dataset
 * field through its root field.
 */
#include "data/mzDBDataField.h"

#include "data/mzValueTypes.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace {

bool IsBlobLike(TFieldType AType) {
  switch (AType) {
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftMemo:
    case ftGraphic:
    case ftFmtMemo:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftADT:
    case ftArray:
    case ftReference:
    case ftDataSet:
    case ftOraBlob:
    case ftOraClob:
    case ftWideMemo:
    case ftInterface:
    case ftIDispatch:
      return true;
    default:
      return false;
  }
}

}  // namespace

TmzDBDataField::TmzDBDataField(TmzCustomDataFieldList* AFieldList, TObject* AItem, bool AIsInternal)
    : TmzCustomDataField(AFieldList, AItem, AIsInternal) {}

TmzDBDataField::~TmzDBDataField() = default;

// Reads the root's FField instead of this object's own, so a reference field answers with the
// binding it shares. The static cast relies on the root being of this class too.
TField* TmzDBDataField::Field() const {
  const TmzCustomDataField* root = RootField();
  return static_cast<const TmzDBDataField*>(root)->FField;
}

bool TmzDBDataField::IsLookup() const {
  TField* field = Field();
  return field && field->Lookup();
}

bool TmzDBDataField::IsUnbound() const {
  return !IsInternal() && !FFieldName.empty() && !Field() && !HasValueDef();
}

TVariant FieldValueToVariant(const TField* AField) {
  if (!AField) return TVariant::Null();
  // An aggregate's value leaves before the null test, so Empty stays Empty here, while for other
  // kinds it becomes Null.
  if (AField->FieldKind() == fkAggregate) return AField->Value();
  TVariant value = AField->Value();
  if (value.IsNull() || value.IsEmpty()) return TVariant::Null();
  if (AField->DataType() == ftWideString || AField->DataType() == ftFixedWideChar)
    return TVariant(AField->AsWideString());
  return value;
}

const TmzValueType* ValueTypeForField(const TField* AField) {
  if (!AField) return TmzStringValueType::Instance();
  switch (AField->DataType()) {
    case ftString:
      return TmzStringValueType::Instance();
    case ftSmallint:
      return TmzSmallintValueType::Instance();
    case ftInteger:
    case ftAutoInc:
      return TmzIntegerValueType::Instance();
    case ftWord:
      return TmzWordValueType::Instance();
    case ftBoolean:
      return TmzBooleanValueType::Instance();
    case ftFloat:
    case ftCurrency:
      return TmzFloatValueType::Instance();
    case ftBCD:
      return TmzCurrencyValueType::Instance();
    case ftDate:
    case ftTime:
    case ftDateTime:
      return TmzDateTimeValueType::Instance();
    case ftWideString:
      return TmzWideStringValueType::Instance();
    case ftLargeint:
      return TmzLargeIntValueType::Instance();
    case ftFMTBcd:
      return TmzFMTBcdValueType::Instance();
    default:
      return TmzVariantValueType::Instance();
  }
}

bool FieldNeedsDisplayText(const TField* AField, bool AItemWantsText) {
  if (!AField) return false;
  // A get-text handler or an edit mask decides first, even for blob and Boolean fields, so
  // AItemWantsText counts only when neither is set.
  if (AField->OnGetText || !AField->EditMask().empty()) return true;
  const TFieldType type = AField->DataType();
  if (IsBlobLike(type) || type == ftBoolean) return AItemWantsText;
  if (auto* numeric = dynamic_cast<const TNumericField*>(AField)) {
    if (!numeric->DisplayFormat().empty() || !numeric->EditFormat().empty()) return true;
    // With no format set, only money needs text: an ftFloat TFloatField with Currency() true gives
    // true, an integer field gives false.
    if (auto* floatField = dynamic_cast<const TFloatField*>(AField))
      return floatField->Currency() &&
             (type == ftFloat || type == ftBCD || type == ftFMTBcd || type == ftCurrency);
    return false;
  }
  if (auto* dateTime = dynamic_cast<const TDateTimeField*>(AField)) return !dateTime->DisplayFormat().empty();
  return false;
}

bool CanModifyDataSetField(const TField* AField, bool AValueEditing) {
  if (!AField) return false;
  // A lookup field is judged by its key fields, not by its own CanModify: with keys "A;B", a
  // missing or read-only B makes the answer false.
  if (AField->Lookup()) {
    TDataSet* dataSet = AField->DataSet();
    if (!dataSet || AField->KeyFields().empty()) return false;
    for (const std::string& name : SplitFieldNames(AField->KeyFields())) {
      TField* key = dataSet->FindField(name);
      if (!key || !key->CanModify()) return false;
    }
    return true;
  }
  if (!AField->CanModify()) return false;
  // Without value editing, blob-like data can be written only through a set-text handler, so
  // having one decides.
  if (IsBlobLike(AField->DataType()) && !AValueEditing) return static_cast<bool>(AField->OnSetText);
  return true;
}
