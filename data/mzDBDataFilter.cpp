/*
 * Applies a data controller's filter criteria to its dataset as well as to the loaded records. An
 * operator is created by the base class first and may then be swapped by an adapter looked up for
 * the controller's dataset. A change to the criteria goes through NotifyChanged, which settles an
 * open edit, calls the hook, hands the expression to the dataset if asked to, and then lets the
 * base class do its part. The order matters: the dataset cannot be filtered over an edit it
 * refuses to post.
 */
#include "data/mzDBDataFilter.h"

#include <algorithm>
#include <cctype>

#include "data/mzDBDataController.h"
#include "data/mzDataControllerInfo.h"
#include "platform/db/DataSet.h"

namespace {

// Datasets that speak SQL test for null with IS.
class TmzDBSQLFilterOperatorAdapter : public TmzDBFilterOperatorAdapter {
public:
  // Assigning to AOperator destroys the operator it held, so no pointer to the old one may be
  // kept. Operators of other classes stay as they were.
  void PrepareOperator(TmzFilterCriteriaItem* ACriterion, std::unique_ptr<TmzFilterOperator>& AOperator) override {
    if (dynamic_cast<TmzFilterNotNullOperator*>(AOperator.get()))
      AOperator = std::make_unique<TmzFilterSQLNotNullOperator>(ACriterion);
    else if (dynamic_cast<TmzFilterNullOperator*>(AOperator.get()))
      AOperator = std::make_unique<TmzFilterSQLNullOperator>(ACriterion);
  }
};

// Looks only at the name ClassName returns, in upper case, so "MyQuery" and "QueryTable" both
// pass. A descendant whose own name lacks the word does not.
bool ClassNameContainsQuery(const TDataSet* ADataSet) {
  std::string name = ADataSet->ClassName();
  // The parameter is unsigned because toupper is undefined for negative char values.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return name.find("QUERY") != std::string::npos;
}

}  // namespace

void TmzDBFilterOperatorAdapter::PrepareOperator(TmzFilterCriteriaItem*, std::unique_ptr<TmzFilterOperator>&) {}

TmzDBAdapterList& TmzDBAdapterList::Instance() {
  // Built on the first call and never destroyed, so adapter pointers handed out stay usable during
  // exit.
  static TmzDBAdapterList* list = [] {
    auto* created = new TmzDBAdapterList();
    // Registered first, and therefore tried last: an adapter added later for a query class takes
    // precedence.
    created->Register(ClassNameContainsQuery, std::make_unique<TmzDBSQLFilterOperatorAdapter>());
    return created;
  }();
  return *list;
}

void TmzDBAdapterList::Register(TDataSetClassTest AClassTest,
                                std::unique_ptr<TmzDBFilterOperatorAdapter> AAdapter) {
  // The vector may move its entries as it grows, but the adapters live on the heap, so pointers
  // from FindAdapter stay valid.
  FEntries.push_back({std::move(AClassTest), std::move(AAdapter)});
}

TmzDBFilterOperatorAdapter* TmzDBAdapterList::FindAdapter(const TDataSet* ADataSet) const {
  if (!ADataSet) return nullptr;
  // Searches from the back. If a dataset passes the tests of entries 0 and 2, entry 2 is the
  // answer.
  for (auto it = FEntries.rbegin(); it != FEntries.rend(); ++it)
    if (it->Test(ADataSet)) return it->Adapter.get();
  return nullptr;
}

// --- Criteria ---------------------------------------------------------------------------------

std::unique_ptr<TmzFilterOperator> TmzDBDataFilterCriteriaItem::CreateOperator() {
  // The adapter decides by the class of the finished operator, so the base class has to create it
  // first.
  std::unique_ptr<TmzFilterOperator> op = TmzDataFilterCriteriaItem::CreateOperator();
  auto* criteria = dynamic_cast<TmzDBDataFilterCriteria*>(OwnerCriteria());
  if (criteria && criteria->DBDataController())
    if (TmzDBFilterOperatorAdapter* adapter =
            TmzDBAdapterList::Instance().FindAdapter(criteria->DBDataController()->DataSet()))
      adapter->PrepareOperator(this, op);
  return op;
}

TmzDBDataFilterCriteria::TmzDBDataFilterCriteria(TmzDBDataController* AController)
    : TmzDataFilterCriteria(AController) {}

TmzDBDataController* TmzDBDataFilterCriteria::DBDataController() const {
  // The constructor accepts no other controller class, which is what the static cast relies on.
  return static_cast<TmzDBDataController*>(DataController());
}

void TmzDBDataFilterCriteria::Assign(const TPersistent& ASource) {
  if (const auto* source = dynamic_cast<const TmzDBDataFilterCriteria*>(&ASource)) {
    // Set before the base class copies the criteria, so that change handling started from there
    // already sees the new flags.
    FAutoDataSetFilter = source->FAutoDataSetFilter;
    FIgnoreOrigin = source->FIgnoreOrigin;
  }
  TmzDataFilterCriteria::Assign(ASource);
}

void TmzDBDataFilterCriteria::RestoreDefaults() {
  FAutoDataSetFilter = false;
  FIgnoreOrigin = true;
  TmzDataFilterCriteria::RestoreDefaults();
}

void TmzDBDataFilterCriteria::SetAutoDataSetFilter(bool AValue) {
  if (AValue == FAutoDataSetFilter) return;
  FAutoDataSetFilter = AValue;
  MarkChanged();
}

void TmzDBDataFilterCriteria::SetIgnoreOrigin(bool AValue) {
  if (AValue == FIgnoreOrigin) return;
  FIgnoreOrigin = AValue;
  MarkChanged();
}

bool TmzDBDataFilterCriteria::IsFiltering() const {
  // Depends directly on whether a handler is assigned: setting or clearing OnBeforeChange alters
  // the answer without MarkChanged being called.
  return TmzDataFilterCriteria::IsFiltering() && !FAutoDataSetFilter && !OnBeforeChange;
}

std::unique_ptr<TmzFilterCriteriaItem> TmzDBDataFilterCriteria::CreateCriterion(
    TmzFilterCriteriaItemList* AParent, TObject* ASubject, TmzFilterOperatorCode AOperatorCode,
    const TVariant& AValue, const std::string& ADisplayValue) {
  return MakeObject<TmzDBDataFilterCriteriaItem>(AParent, ASubject, AOperatorCode, AValue, ADisplayValue);
}

void TmzDBDataFilterCriteria::FormatExpressionValue(TmzFilterCriteriaItem* ACriterion, const TVariant& AValue,
                                                    std::string& AText) {
  TmzDataFilterCriteria::FormatExpressionValue(ACriterion, AValue, AText);
  CallEvent(OnFormatFilterTextValue, this, AValue, AText);
}

void TmzDBDataFilterCriteria::CopyEvents(const TmzFilterCriteria& ASource) {
  TmzDataFilterCriteria::CopyEvents(ASource);
  if (const auto* source = dynamic_cast<const TmzDBDataFilterCriteria*>(&ASource)) {
    // Overwrites even with an empty handler, so a handler set here before is lost.
    OnBeforeChange = source->OnBeforeChange;
    OnFormatFilterTextValue = source->OnFormatFilterTextValue;
  }
}

void TmzDBDataFilterCriteria::NotifyChanged() {
  TmzDBDataController* controller = DBDataController();
  if (IsDestroying() || !controller || controller->IsLoading() || controller->IsDestroying()) return;
  if (!controller->IsOwnFilter(this)) {
    // A copy leaves the dataset and the rows alone.
    TmzDataFilterCriteria::NotifyChanged();
    return;
  }
  TDataSet* dataSet = controller->DataSet();
  if (dataSet && dataSet->Active() && (dataSet->State() == dsEdit || dataSet->State() == dsInsert)) {
    try {
      controller->DBProvider().CheckBrowseMode();
    } catch (...) {
      // The filter cannot apply over an edit the dataset refuses: it is switched off quietly. The
      // rows may have been recalculated with it while the post was tried, so they are filtered
      // again without it; the edit and the user's values stay.
      BeginUpdating();
      SetActive(false);
      CancelUpdating();
      TmzCustomDataControllerInfo& info = controller->DataControllerInfo();
      // The request covers just this one Change and is withdrawn before the exception goes on.
      info.RequestKeepRowFocused(true);
      info.Change({dccRecords});
      info.RequestKeepRowFocused(false);
      throw;
    }
  }
  // ApplyDataSetFilter asks for the expression again, so criteria altered by the handler still
  // reach the dataset.
  if (OnBeforeChange) CallEvent(OnBeforeChange, this, dataSet, FilterExpressionText());
  if (FAutoDataSetFilter && dataSet && !controller->DataModeController().SmartRefresh())
    ApplyDataSetFilter(dataSet);
  TmzDataFilterCriteria::NotifyChanged();
  // Filtering can leave rows but no focus; with 3 rows and focus -1, row 0 is focused.
  if (controller->IsSyncMode() && controller->FocusedRowIndex() < 0 && controller->RowCount() > 0)
    controller->ChangeFocusedRowIndex(0);
}

void TmzDBDataFilterCriteria::ApplyDataSetFilter(TDataSet* ADataSet) {
  const std::string text = FilterExpressionText();
  TFilterOptions options;
  if (Options().Contains(fcoCaseInsensitive)) options.Include(foCaseInsensitive);
  // Inactive criteria or an empty expression switch filtering off, though the text is still handed
  // over.
  const bool filtered = Active() && !text.empty();
  // Nothing differs, so the dataset is spared a disable and enable that its controls would answer
  // with an update.
  if (ADataSet->Filter() == text && ADataSet->FilterOptions() == options && ADataSet->Filtered() == filtered)
    return;
  ADataSet->DisableControls();
  try {
    // Options and text go first, so that when filtering is switched on it starts with the new
    // expression.
    if (ADataSet->FilterOptions() != options) ADataSet->SetFilterOptions(options);
    if (ADataSet->Filter() != text) ADataSet->SetFilter(text);
    if (ADataSet->Filtered() != filtered) ADataSet->SetFiltered(filtered);
  } catch (...) {
    ADataSet->EnableControls();
    throw;
  }
  ADataSet->EnableControls();
}
