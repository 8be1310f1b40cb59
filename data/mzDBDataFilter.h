#pragma once
// Filter criteria of the dataset controller. Besides filtering the loaded records like every data
// controller's criteria, they can hand their expression text to the dataset (AutoDataSetFilter) and
// let a hook see or change it first (OnBeforeChange). Datasets that speak SQL (a class name
// containing "Query") get "IS NULL" / "IS NOT NULL" instead of "= NULL" / "<> NULL": the operator
// adapter registered for the dataset's class chooses the operator classes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/mzFilterCriteria.h"
#include "data/mzFilterOperators.h"

class TDataSet;
class TmzDBDataController;

using TmzDBDataFilterBeforeChangeEvent = TEvent<TDataSet* /*ADataSet*/, const std::string& /*AFilterText*/>;
using TmzDBDataFilterFormatFilterTextValueEvent =
    TEvent<const TVariant& /*AValue*/, std::string& /*ADisplayValue*/>;

class TmzFilterSQLNullOperator : public TmzFilterNullOperator {
public:
  using TmzFilterNullOperator::TmzFilterNullOperator;
  std::string SymbolText() override { return "IS"; }
};

class TmzFilterSQLNotNullOperator : public TmzFilterNotNullOperator {
public:
  using TmzFilterNotNullOperator::TmzFilterNotNullOperator;
  std::string SymbolText() override { return "IS NOT"; }
};

// Chooses operator classes for the criteria of a dataset controller.
class TmzDBFilterOperatorAdapter {
public:
  virtual ~TmzDBFilterOperatorAdapter() = default;
  // Replaces AOperator (already created for ACriterion) or leaves it.
  virtual void PrepareOperator(TmzFilterCriteriaItem* ACriterion, std::unique_ptr<TmzFilterOperator>& AOperator);
};

// Adapters by dataset class. A dataset class is named by a test on the dataset (its class or one
// of its ancestors), so that descendants share their ancestor's adapter.
class TmzDBAdapterList {
public:
  using TDataSetClassTest = std::function<bool(const TDataSet*)>;
  // The process-wide list; holds the SQL adapter for datasets whose class name contains "Query".
  static TmzDBAdapterList& Instance();
  // AAdapter is owned by the list.
  void Register(TDataSetClassTest AClassTest, std::unique_ptr<TmzDBFilterOperatorAdapter> AAdapter);
  // The last registered adapter whose test the dataset passes; null when none.
  TmzDBFilterOperatorAdapter* FindAdapter(const TDataSet* ADataSet) const;

private:
  struct TEntry {
    TDataSetClassTest Test;
    std::unique_ptr<TmzDBFilterOperatorAdapter> Adapter;
  };
  std::vector<TEntry> FEntries;
};

class TmzDBDataFilterCriteriaItem : public TmzDataFilterCriteriaItem {
public:
  using TmzDataFilterCriteriaItem::TmzDataFilterCriteriaItem;
  // The dataset's adapter may swap the operator class.
  std::unique_ptr<TmzFilterOperator> CreateOperator() override;
};

class TmzDBDataFilterCriteria : public TmzDataFilterCriteria {
public:
  explicit TmzDBDataFilterCriteria(TmzDBDataController* AController);
  void Assign(const TPersistent& ASource) override;
  void RestoreDefaults() override;

  TmzDBDataController* DBDataController() const;
  // Hand the expression to the dataset's Filter (default false).
  bool AutoDataSetFilter() const { return FAutoDataSetFilter; }
  void SetAutoDataSetFilter(bool AValue);
  // Write field names rather than the dataset fields' origins (default true).
  bool IgnoreOrigin() const { return FIgnoreOrigin; }
  void SetIgnoreOrigin(bool AValue);
  // The controller filters the loaded records itself only while neither the dataset's filter
  // nor an OnBeforeChange handler has taken the criteria over.
  bool IsFiltering() const override;

  std::unique_ptr<TmzFilterCriteriaItem> CreateCriterion(TmzFilterCriteriaItemList* AParent, TObject* ASubject,
                                                         TmzFilterOperatorCode AOperatorCode,
                                                         const TVariant& AValue,
                                                         const std::string& ADisplayValue) override;
  void FormatExpressionValue(TmzFilterCriteriaItem* ACriterion, const TVariant& AValue,
                             std::string& AText) override;
  // Checks the dataset's browse mode, runs OnBeforeChange, applies AutoDataSetFilter, then the data
  // criteria's own change handling.
  void NotifyChanged() override;
  void CopyEvents(const TmzFilterCriteria& ASource) override;

  TmzDBDataFilterBeforeChangeEvent OnBeforeChange;
  TmzDBDataFilterFormatFilterTextValueEvent OnFormatFilterTextValue;

private:
  void ApplyDataSetFilter(TDataSet* ADataSet);
  bool FAutoDataSetFilter = false;
  bool FIgnoreOrigin = true;
};
