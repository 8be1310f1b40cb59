#pragma once
// Fields of the dataset-bound data controller. A field is bound by name to a dataset field; a name
// listing several fields ("A;B") gives the field one internal sub-field per name; a second field of
// the same name shares the first one's column (a reference field). The bound dataset field is a
// plain pointer cleared when the dataset field is freed (the controller watches it).
#include <string>
#include <vector>

#include "data/mzDataField.h"
#include "platform/base/Variant.h"

class TField;
class TmzValueType;

class TmzDBDataField : public TmzCustomDataField {
public:
  TmzDBDataField(TmzCustomDataFieldList* AFieldList, TObject* AItem, bool AIsInternal);
  ~TmzDBDataField() override;

  const std::string& FieldName() const { return FFieldName; }
  // The bound dataset field (followed through the reference), null when none.
  TField* Field() const;
  // Binds without any other effect; the controller's structure update calls it.
  void SetField(TField* AValue) { FField = AValue; }
  // The field whose sub-field this is, null otherwise.
  TmzDBDataField* ParentField() const { return FParentField; }
  int SubFieldCount() const { return static_cast<int>(FSubFields.size()); }
  TmzDBDataField* SubField(int AIndex) const { return FSubFields[static_cast<std::size_t>(AIndex)]; }
  bool IsCurrency() const { return FIsCurrency; }
  bool IsLookup() const;
  // A name but neither a dataset field nor a column: the controller keeps its values itself.
  bool IsUnbound() const;

private:
  friend class TmzDBDataController;
  friend class TmzDBDataProvider;
  std::string FFieldName;
  TField* FField = nullptr;
  TmzDBDataField* FParentField = nullptr;
  std::vector<TmzDBDataField*> FSubFields;  // owned by the controller's field list
  bool FIsCurrency = false;
};

// The variant a dataset field gives: Null for null, an OleStr for wide string fields, the field's
// value otherwise.
TVariant FieldValueToVariant(const TField* AField);
// The value type that holds a dataset field's values (String without a field).
const TmzValueType* ValueTypeForField(const TField* AField);
// Whether the storage keeps the dataset field's display text. AItemWantsText answers for blob,
// memo, graphic, object and Boolean fields (the controller asks the item).
bool FieldNeedsDisplayText(const TField* AField, bool AItemWantsText);
// Whether a value can be written into the dataset field (AValueEditing: blob-like fields by value
// rather than through a set-text handler).
bool CanModifyDataSetField(const TField* AField, bool AValueEditing = false);
