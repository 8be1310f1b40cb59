#pragma once
// Filter criteria: a tree of conditions on the items of a view (Name begins with A, and either
// Age > 30 or Age is blank), with its evaluation per record, its caption and expression texts and
// its binary stream form.
//
// Flow: every change of the tree or of a setting calls MarkChanged; while an update is open the
// change only accumulates, and the last EndUpdating runs CheckChanged once: the date operators
// recompute their ranges and NotifyChanged tells the owner. The data controller owns one
// TmzDataFilterCriteria; its row information filters through its own TmzFilterEvaluator
// (mzFilterEvaluator.h), which keeps every piece of evaluation state, so a filter UI may edit
// another criteria tree (or this one) while the controller filters.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/mzFilterOperators.h"
#include "platform/base/Object.h"
#include "platform/base/Set.h"
#include "platform/base/Variant.h"

class TStream;
class TmzFilterCriteria;
class TmzFilterCriteriaItem;
class TmzFilterCriteriaItemList;
class TmzFilterValueList;
class TmzFilterEvaluator;
struct TmzFilterColumnAccess;
class TmzColumnView;

enum TmzFilterJunction : std::uint8_t { fjAnd, fjOr, fjNotAnd, fjNotOr };

enum TmzFilterCriteriaOption {
  fcoCaseInsensitive,          // 1: strings upper-cased before comparing and matching
  fcoShowOperatorDescription,  // 2: captions use operator descriptions, like wildcards stripped
  fcoSoftNull,                 // 4: an empty string counts as Null
  fcoSoftCompare,              // 8: a conversion error makes a criterion false
  fcoIgnoreNull                // 16: a Null value fails every criterion but the null tests
};
using TmzFilterCriteriaOptions = TSet<TmzFilterCriteriaOption>;

// The result of a list after one more entry: the first entry's result r sets it to r (And, Or) or
// not r (NotAnd, NotOr); further entries combine with and / or / or-not / and-not.
inline bool mzCombineJunction(TmzFilterJunction AJunction, bool AFirst, bool AResult, bool AEntry) {
  switch (AJunction) {
    case fjAnd:
      return AFirst ? AEntry : AResult && AEntry;
    case fjOr:
      return AFirst ? AEntry : AResult || AEntry;
    case fjNotAnd:
      return AFirst ? !AEntry : AResult || !AEntry;
    case fjNotOr:
      return AFirst ? !AEntry : AResult && !AEntry;
  }
  return AResult;
}

// An entry of the tree: a list or a criterion. Its list owns it; destroying an entry (delete, or
// the list's DestroyEntry) takes it out of its list, which marks the criteria changed.
class TmzCustomFilterCriteriaItem : public TObject {
public:
  explicit TmzCustomFilterCriteriaItem(TmzFilterCriteriaItemList* AParent) : FParent(AParent) {}
  ~TmzCustomFilterCriteriaItem() override;

  virtual void MarkChanged();
  // Null while the entry belongs to no criteria.
  virtual TmzFilterCriteria* OwnerCriteria() const;
  virtual bool IsList() const = 0;
  // Called after the entry was read from a stream.
  virtual void ReadFinished() {}
  // Writes the entry's list flag; the overrides append their content.
  virtual void WriteTo(TStream& AStream) const;

  // Null for the root.
  TmzFilterCriteriaItemList* Parent() const { return FParent; }

private:
  friend class TmzFilterCriteriaItemList;
  TmzFilterCriteriaItemList* FParent;
};

class TmzFilterCriteriaItemList : public TmzCustomFilterCriteriaItem {
public:
  TmzFilterCriteriaItemList(TmzFilterCriteriaItemList* AParent, TmzFilterJunction AJunction);
  // The root list of ACriteria.
  explicit TmzFilterCriteriaItemList(TmzFilterCriteria* ACriteria);
  ~TmzFilterCriteriaItemList() override;

  TmzFilterCriteria* OwnerCriteria() const override;
  bool IsList() const override { return true; }
  void WriteTo(TStream& AStream) const override;

  // Through the criteria's AddCriterion with this list as the parent.
  TmzFilterCriteriaItem* AddCriterion(TObject* ASubject, TmzFilterOperatorCode AOperatorCode,
                                      const TVariant& AValue, const std::string& ADisplayValue);
  TmzFilterCriteriaItemList* AddCriteriaList(TmzFilterJunction AJunction);
  // Destroys the entries, the last first, inside one update of the criteria.
  void Clear();
  int Count() const { return static_cast<int>(FEntries.size()); }
  // Null outside 0..Count-1.
  TmzCustomFilterCriteriaItem* Items(int AIndex) const;
  int IndexOf(const TmzCustomFilterCriteriaItem* AEntry) const;
  TmzFilterJunction Junction() const { return FJunction; }
  void SetJunction(TmzFilterJunction AValue);

  // Takes AEntry out of the list without destroying it and hands it over (null when it was not
  // here); marks changed when it was.
  virtual std::unique_ptr<TmzCustomFilterCriteriaItem> RemoveEntry(TmzCustomFilterCriteriaItem* AEntry);
  void DestroyEntry(TmzCustomFilterCriteriaItem* AEntry) { RemoveEntry(AEntry); }
  // Appends an entry that belongs to no list (a new one or one taken out with RemoveEntry).
  void AppendEntry(std::unique_ptr<TmzCustomFilterCriteriaItem> AEntry);

private:
  std::vector<std::unique_ptr<TmzCustomFilterCriteriaItem>> FEntries;
  TmzFilterJunction FJunction;
  TmzFilterCriteria* FCriteria = nullptr;  // the root's owner
};

// One condition: subject, operator code, value (an array for between and in-list, a pair of
// bounds for between) and the value as the user saw it.
class TmzFilterCriteriaItem : public TmzCustomFilterCriteriaItem {
public:
  // The operator is created by RecreateOperator, which AddCriterion calls once the object exists.
  TmzFilterCriteriaItem(TmzFilterCriteriaItemList* AParent, TObject* ASubject, TmzFilterOperatorCode AOperatorCode,
                        const TVariant& AValue, const std::string& ADisplayValue);
  ~TmzFilterCriteriaItem() override;

  bool IsList() const override { return false; }
  void WriteTo(TStream& AStream) const override;

  // The value the criterion tests for ARecordIndex; Null in the base.
  virtual TVariant SubjectValue(int ARecordIndex);
  // The display value after the operator's AdjustDisplayValue.
  virtual std::string DisplayValueText();
  virtual std::string ValueText(bool AForDisplay);
  virtual std::string SubjectCaption() { return {}; }
  virtual std::string SubjectName() { return {}; }
  // The operator for the code: the null forms for equal/like (not-null for not-equal/not-like)
  // when the value is null, otherwise the class of the code.
  virtual std::unique_ptr<TmzFilterOperator> CreateOperator();
  // The subject as the outside sees it (data criteria: the field's item).
  virtual TObject* Subject() const { return FSubject; }
  // Replaces the operator with a new CreateOperator() and marks changed.
  void RecreateOperator();
  bool IsValueNull(const TVariant& AValue) const;

  // The subject as stored (data criteria: the data field).
  TObject* SubjectObject() const { return FSubject; }
  TmzFilterOperatorCode OperatorCode() const { return FOperatorCode; }
  void SetOperatorCode(TmzFilterOperatorCode AValue);
  const TVariant& Value() const { return FValue; }
  void SetValue(const TVariant& AValue);
  const std::string& DisplayValue() const { return FDisplayValue; }
  void SetDisplayValue(const std::string& AValue);
  TmzFilterOperator* Operator() const { return FOperator.get(); }

private:
  friend class TmzFilterCriteria;
  std::string FDisplayValue;
  TObject* FSubject;
  std::unique_ptr<TmzFilterOperator> FOperator;
  TmzFilterOperatorCode FOperatorCode;
  TVariant FValue;
};

class TmzFilterCriteria : public TPersistent {
public:
  TmzFilterCriteria();
  ~TmzFilterCriteria() override;

  // From another criteria: the settings, the tree (AssignCriteria) and the events.
  void Assign(const TPersistent& ASource) override;
  virtual void CheckChanged();
  virtual std::string BooleanToText(const TVariant& AValue);
  virtual std::string DateToText(const TVariant& AValue);
  // Hook on every value text written into an expression.
  virtual void FormatExpressionValue(TmzFilterCriteriaItem* ACriterion, const TVariant& AValue,
                                     std::string& AText);
  virtual std::string FilterCaptionText() { return BuildFilterText(true); }
  virtual std::string BuildFilterText(bool AForDisplay);
  virtual std::string FilterExpressionText() { return BuildFilterText(false); }
  // Subjects travel through streams as indexes; -1 / null in the base.
  virtual int SubjectToIndex(TObject* ASubject) const;
  // The criterion class hook.
  virtual std::unique_ptr<TmzFilterCriteriaItem> CreateCriterion(TmzFilterCriteriaItemList* AParent,
                                                                 TObject* ASubject,
                                                                 TmzFilterOperatorCode AOperatorCode,
                                                                 const TVariant& AValue,
                                                                 const std::string& ADisplayValue);
  virtual std::string CriterionText(TmzFilterCriteriaItem* ACriterion, bool AForDisplay);
  virtual std::string CriterionFieldText(TmzFilterCriteriaItem* ACriterion, bool AForDisplay);
  virtual std::string CriterionOperatorText(TmzFilterCriteriaItem* ACriterion, bool AForDisplay);
  virtual std::string CriterionValueText(TmzFilterCriteriaItem* ACriterion, bool AForDisplay);
  virtual TObject* IndexToSubject(int AIndex) const;
  // The value list class hook; the caller owns the list.
  virtual std::unique_ptr<TmzFilterValueList> CreateValueList();
  // UpdateRange of every operator, depth first.
  virtual void PrepareOperators();
  // Currency as Double, strings upper-cased ANSI with fcoCaseInsensitive, arrays element-wise.
  virtual TVariant PrepareValue(const TVariant& AValue) const;
  virtual void NotifyChanged();
  virtual void CopyEvents(const TmzFilterCriteria& ASource);
  // Copies ASource's tree (subjects by index); nothing happens when the data is equal already.
  virtual void AssignCriteria(const TmzFilterCriteria& ASource);
  // Inside an update; AParent null means the root.
  virtual TmzFilterCriteriaItem* AddCriterion(TmzFilterCriteriaItemList* AParent, TObject* ASubject,
                                              TmzFilterOperatorCode AOperatorCode, const TVariant& AValue,
                                              const std::string& ADisplayValue);
  virtual void MarkChanged();
  // Depth first in entry order; null when none.
  virtual TmzFilterCriteriaItem* FindCriterionBySubject(TObject* ASubject) const;
  virtual bool IsEmpty() const;
  virtual void LoadComponentStream(TStream& AStream);
  virtual void RestoreDefaults();
  virtual void SaveComponentStream(TStream& AStream);
  virtual bool IsValueNull(const TVariant& AValue) const;
  // The binary criteria data (the filter file format). Reading raises EReadError
  // "Stream read error" on data it cannot take; the entries read so far stay.
  virtual void ReadCriteriaData(TStream& AStream);
  virtual void WriteCriteriaData(TStream& AStream) const;

  void BeginUpdating() { ++FLockCount; }
  void EndUpdating();
  void CancelUpdating() { --FLockCount; }
  bool IsUpdating() const { return FLockCount > 0; }
  void ClearCriteria();
  void RemoveCriteriaBySubject(TObject* ASubject);
  bool HasCriteriaData() const;
  // Evaluates the tree for one record, entry by entry. Errors other than absorbed conversion errors
  // propagate. Walks over many records go through a TmzFilterEvaluator (mzFilterEvaluator.h).
  bool IsRecordAccepted(int ARecordIndex) { return EvaluateList(FRoot.get(), ARecordIndex); }
  bool IsEqualTo(const TmzFilterCriteria& AOther) const;
  // Counts every change of the tree or the settings; evaluators compare it to know their compiled
  // state is current.
  unsigned ChangeCount() const { return FChangeCount; }

  TmzFilterCriteriaItemList* Root() const { return FRoot.get(); }
  const std::string& DateTimeFormat() const { return FDateTimeFormat; }
  void SetDateTimeFormat(const std::string& AValue);
  int MaxValueListCount() const { return FMaxValueListCount; }
  void SetMaxValueListCount(int AValue) { FMaxValueListCount = AValue; }
  TmzFilterCriteriaOptions Options() const { return FOptions; }
  void SetOptions(TmzFilterCriteriaOptions AValue);
  char PercentWildcard() const { return FPercentWildcard; }
  void SetPercentWildcard(char AValue);
  char UnderscoreWildcard() const { return FUnderscoreWildcard; }
  void SetUnderscoreWildcard(char AValue);
  bool SupportedLike() const { return FSupportedLike; }
  void SetSupportedLike(bool AValue) { FSupportedLike = AValue; }
  bool TranslateBetween() const { return FTranslateBetween; }
  void SetTranslateBetween(bool AValue) { FTranslateBetween = AValue; }
  bool TranslateLike() const { return FTranslateLike; }
  void SetTranslateLike(bool AValue) { FTranslateLike = AValue; }
  bool TranslateIn() const { return FTranslateIn; }
  void SetTranslateIn(bool AValue) { FTranslateIn = AValue; }

  TNotifyEvent OnChanged;

protected:
  // Lets a subclass read a criterion's value straight from typed storage during an evaluation
  // pass; the base has no such access. Typed reads follow the base PrepareValue and SubjectValue
  // rules, so a class that changes either must answer false here.
  virtual bool GetColumnAccess(TmzFilterCriteriaItem* ACriterion, TmzFilterColumnAccess& AAccess);
  // The named settings of the component stream (name, value); subclasses append theirs.
  virtual void WriteComponentProperties(std::vector<std::pair<std::string, TVariant>>& AProperties);
  // Returns false for a name it does not know.
  virtual bool ReadComponentProperty(const std::string& AName, const TVariant& AValue);
  // Used by the evaluator.
  bool EvaluateCriterionGeneric(TmzFilterCriteriaItem* ACriterion, int ARecordIndex);

private:
  friend class TmzFilterProgram;
  bool EvaluateList(TmzFilterCriteriaItemList* AList, int ARecordIndex);
  std::string ListText(TmzFilterCriteriaItemList* AList, bool AForDisplay);
  void ReadEntries(TStream& AStream, TmzFilterCriteriaItemList* AList, int ACount, int ADepth);

  bool FChanged = false;
  std::string FDateTimeFormat;
  int FLockCount = 0;
  int FMaxValueListCount = 0;
  TmzFilterCriteriaOptions FOptions;
  char FPercentWildcard = '%';
  std::unique_ptr<TmzFilterCriteriaItemList> FRoot;
  bool FSupportedLike = true;
  bool FTranslateBetween = false;
  bool FTranslateLike = false;
  bool FTranslateIn = false;
  char FUnderscoreWildcard = '_';
  unsigned FChangeCount = 0;
};

// --- Criteria of a data controller ---------------------------------------------------------------

class TmzCustomDataController;
class TmzCustomDataField;
class TmzDataFilterCriteria;

// A criterion whose subject is a data field of the controller.
class TmzDataFilterCriteriaItem : public TmzFilterCriteriaItem {
public:
  TmzDataFilterCriteriaItem(TmzFilterCriteriaItemList* AParent, TObject* ASubject,
                            TmzFilterOperatorCode AOperatorCode, const TVariant& AValue,
                            const std::string& ADisplayValue);

  // Null without a field, otherwise the controller's filter value of the record for the field.
  TVariant SubjectValue(int ARecordIndex) override;
  std::string SubjectCaption() override;
  std::string SubjectName() override;
  // The field's item (the view's row or column); null without a field.
  TObject* Subject() const override;

  // Null when the subject is not a field of the controller.
  TmzCustomDataField* Field() const { return FField; }
  TmzDataFilterCriteria* DataCriteria() const;

private:
  int ItemIndex() const;
  TmzCustomDataField* FField;
};

using TmzDataFilterGetValueListEvent = TEvent<int /*AItemIndex*/, TmzFilterValueList* /*AValueList*/>;

class TmzDataFilterCriteria : public TmzFilterCriteria {
public:
  // AController owns the criteria; it is not owned here.
  explicit TmzDataFilterCriteria(TmzCustomDataController* AController);
  ~TmzDataFilterCriteria() override;

  // The settings, the tree and the events of ASource, then Active for data criteria.
  void Assign(const TPersistent& ASource) override;

  bool Active() const { return FActive; }
  void SetActive(bool AValue);
  // Active, not empty, and the controller not in grid mode.
  virtual bool IsFiltering() const;
  TmzCustomDataController* DataController() const { return FDataController; }

  std::unique_ptr<TmzFilterValueList> CreateValueList() override;
  int SubjectToIndex(TObject* ASubject) const override;
  TObject* IndexToSubject(int AIndex) const override;
  std::unique_ptr<TmzFilterCriteriaItem> CreateCriterion(TmzFilterCriteriaItemList* AParent, TObject* ASubject,
                                                         TmzFilterOperatorCode AOperatorCode,
                                                         const TVariant& AValue,
                                                         const std::string& ADisplayValue) override;
  // A view item as subject is replaced by its data field.
  TmzFilterCriteriaItem* AddCriterion(TmzFilterCriteriaItemList* AParent, TObject* ASubject,
                                      TmzFilterOperatorCode AOperatorCode, const TVariant& AValue,
                                      const std::string& ADisplayValue) override;
  TmzFilterCriteriaItem* FindCriterionBySubject(TObject* ASubject) const override;
  // Posts a pending edit, lets the controller refilter, then raises OnChanged; nothing while the
  // criteria or the controller are being destroyed or the controller is loading.
  void NotifyChanged() override;
  void CopyEvents(const TmzFilterCriteria& ASource) override;

  TmzDataFilterGetValueListEvent OnGetValueList;

  // Typed access to AField's stored values where the controller's filter value of a record is
  // exactly the stored value (an unbound controller outside provider and grid mode); false
  // otherwise. Filtering passes and value lists read through it instead of variants.
  bool GetFieldColumn(TmzCustomDataField* AField, TmzColumnView& AView) const;

protected:
  bool GetColumnAccess(TmzFilterCriteriaItem* ACriterion, TmzFilterColumnAccess& AAccess) override;
  void WriteComponentProperties(std::vector<std::pair<std::string, TVariant>>& AProperties) override;
  bool ReadComponentProperty(const std::string& AName, const TVariant& AValue) override;

private:
  // The data field of a subject: the field itself, or the field of a view item.
  TmzCustomDataField* SubjectField(TObject* ASubject) const;

  bool FActive = false;
  TmzCustomDataController* FDataController;
};
