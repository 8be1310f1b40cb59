#pragma once
// Fields of a data controller: one per item of the view (plus internal fields the controller makes
// for itself). A field owns one column (value definition) of the controller's storage while it has a
// value type; changing the type or the text request drops and re-creates that column. A reference
// field shares another field's column and type instead of having its own.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Object.h"

class TmzCustomDataController;
class TmzCustomDataFieldList;
class TmzValueType;
class TmzValueDef;

class TmzCustomDataField : public TObject {
public:
  // AItem is the bound item (any object, looked up by identity; not owned).
  TmzCustomDataField(TmzCustomDataFieldList* AFieldList, TObject* AItem, bool AIsInternal);
  ~TmzCustomDataField() override;

  TmzCustomDataFieldList* FieldList() const { return FFieldList; }
  TmzCustomDataController* DataController() const;
  // Position in the field list; -1 once removed.
  int Index() const;
  TObject* Item() const { return FItem; }
  bool IsInternal() const { return FIsInternal; }

  // The value type and column of the field (followed through the reference chain); null when none.
  const TmzValueType* ValueTypeClass() const;
  TmzValueDef* ValueDef() const;
  void SetValueTypeClass(const TmzValueType* AValue);
  bool TextStored() const;
  void SetTextStored(bool AValue);
  bool HasValueDef() const { return ValueDef() != nullptr; }
  bool IsTextType() const;

  // A field that shares another field's column; chains are followed to the end. Setting self (or a
  // field whose chain leads back here) is ignored.
  TmzCustomDataField* ReferenceField() const { return FReferenceField; }
  void SetReferenceField(TmzCustomDataField* AValue);
  // The end of the reference chain (self without a reference).
  const TmzCustomDataField* RootField() const;

  // Forces the value comparison path while sorting (instead of comparing stored bytes).
  bool CompareByValues() const { return FCompareByValues; }
  void SetCompareByValues(bool AValue) { FCompareByValues = AValue; }

  // Sorting marker: 0 idle, -1 storage comparison, 1 compare values, 2 compare display texts.
  int CompareMarker() const { return FCompareMarker; }
  void SetCompareMarker(int AValue) { FCompareMarker = AValue; }

  // Creates the column in the storage when the field has a type and none exists yet.
  void CreateData();
  // Drops the column (its values are lost).
  void DestroyData();
  void RecreateData();
  void BeginRecreateData() { ++FRecreationLockCount; }
  void EndRecreateData();

private:
  TmzCustomDataFieldList* FFieldList;
  TObject* FItem;
  const TmzValueType* FValueTypeClass = nullptr;
  TmzValueDef* FValueDef = nullptr;  // owned by the storage
  bool FTextStored = false;
  bool FIsInternal;
  bool FCompareByValues = false;
  TmzCustomDataField* FReferenceField = nullptr;
  int FCompareMarker = 0;
  int FRecreationLockCount = 0;
  bool FRecreatePending = false;
};

class TmzCustomDataFieldList {
public:
  explicit TmzCustomDataFieldList(TmzCustomDataController* AController) : FController(AController) {}
  TmzCustomDataFieldList(const TmzCustomDataFieldList&) = delete;
  TmzCustomDataFieldList& operator=(const TmzCustomDataFieldList&) = delete;
  virtual ~TmzCustomDataFieldList();

  TmzCustomDataController* DataController() const { return FController; }
  int Count() const { return static_cast<int>(FFields.size()); }
  // Null outside 0..Count-1.
  TmzCustomDataField* Field(int AIndex) const;
  int IndexOf(const TmzCustomDataField* AField) const;
  // The field bound to AItem, or null.
  TmzCustomDataField* FieldByItem(const TObject* AItem) const;

  // Appends a field (owned by the list).
  TmzCustomDataField* Add(std::unique_ptr<TmzCustomDataField> AField);
  // Removes and destroys AField.
  void Delete(TmzCustomDataField* AField);
  // Moves the field at ACurIndex to ANewIndex (both inside 0..Count-1).
  void Move(int ACurIndex, int ANewIndex);
  void Clear();

private:
  TmzCustomDataController* FController;
  std::vector<std::unique_ptr<TmzCustomDataField>> FFields;
};
