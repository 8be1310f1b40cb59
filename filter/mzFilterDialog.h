#pragma once
// The custom filter dialog: up to two conditions on one item, joined by And or Or, each an
// operator and a value editor made by the item's filter edit helper.
//
// Flow: ShowFilterDialog creates the dialog, fills it from the item's conditions in the criteria,
// shows it modally and destroys it. OK reads and checks both values first: a value the item's type
// does not accept shows "Invalid value" and keeps the dialog open; only when both pass are the
// item's conditions replaced. Cancel, Escape and the window's close button change nothing.
#include <string>
#include <vector>

#include "core/mzButton.h"
#include "core/mzRadioButton.h"
#include "data/mzValueTypes.h"
#include "editors/mzComboBox.h"
#include "filter/mzFilterDialogOperator.h"
#include "filter/mzFilterEditHelpers.h"
#include "platform/ui/Bevel.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"

class TmzFilterCriteria;
class TmzFilterCriteriaItemList;
class TmzLookAndFeel;

class TmzFilterDialog : public TForm {
public:
  explicit TmzFilterDialog(TComponent* AOwner);

  // Builds the operator lists and the value editors for AItem and fills them from its conditions.
  // None of the pointers is owned; AEditProperties and AHelper are required.
  void Prepare(TmzFilterCriteria* ACriteria, TObject* AItem, TmzFilterEditHelperClass AHelper,
               const TmzCustomEditProperties* AEditProperties, TmzValueTypeClass AValueType,
               const std::string& ACaption);

  // The operator selected in box 1 or 2 (fdoNone for the empty entry of box 2).
  TmzFilterDialogOperator SelectedOperator(int ABox) const;
  void SelectOperator(int ABox, TmzFilterDialogOperator AOperator);
  const std::vector<TmzFilterDialogOperator>& Operators() const { return FOperators; }
  // Whether the wildcard hints show (a like operator is selected).
  bool WildcardHintsVisible() const { return lblSingle->Visible(); }

  // Reads and checks both values; raises EmzFilterControlError "Invalid value" for one that fails.
  void ReadValues();
  // Replaces the item's conditions in the criteria with the dialog's (after ReadValues).
  void ApplyToCriteria();
  // What OK does: the values are read and checked; on success the dialog closes with OK, otherwise
  // the error goes to the application's error display and the dialog stays open.
  void OkClick();

  TLabel* lblTitle = nullptr;
  TLabel* lblColumnCaption = nullptr;
  TBevel* bvlLine = nullptr;
  TmzComboBox* cbOperator1 = nullptr;
  TmzComboBox* cbOperator2 = nullptr;
  TLabel* lblEdit1PlaceHolder = nullptr;
  TLabel* lblEdit2PlaceHolder = nullptr;
  TmzCustomEdit* Edit1 = nullptr;
  TmzCustomEdit* Edit2 = nullptr;
  TmzRadioButton* rbAnd = nullptr;
  TmzRadioButton* rbOr = nullptr;
  TLabel* lblSingle = nullptr;
  TLabel* lblSeries = nullptr;
  TmzButton* btnOK = nullptr;
  TmzButton* btnCancel = nullptr;

protected:
  void DoShow() override;

private:
  struct TResult {
    TVariant Value;
    std::string DisplayText;
  };
  void OperatorChanged(int ABox);
  void UpdateWildcardHints();
  // The value editor of box ABox accepts the criteria's wildcards exactly while its operator is a
  // like operator.
  void UpdateEditWildcards(int ABox);
  void AddCondition(TmzFilterCriteriaItemList* AList, TmzFilterDialogOperator AOperator, const TResult& AResult);
  void CheckFilterValue(TmzFilterDialogOperator AOperator, TVariant& AValue) const;
  void ReadValue(TmzCustomEdit& AEdit, TmzFilterDialogOperator AOperator, TResult& AResult) const;

  TmzFilterCriteria* FCriteria = nullptr;
  TObject* FItem = nullptr;
  TmzFilterEditHelperClass FHelper = nullptr;
  const TmzCustomEditProperties* FEditProperties = nullptr;
  TmzValueTypeClass FValueType = nullptr;
  std::vector<TmzFilterDialogOperator> FOperators;
  TResult FResults[2];
};

// The custom filter dialog for AItem's conditions in ACriteria. False at once without criteria or
// without a filter edit helper for AEditProperties' class; otherwise true when closed with OK (the
// criteria changed then). AFont and ALookAndFeel are optional; AOnShow becomes the dialog's OnShow.
bool ShowFilterDialog(TmzFilterCriteria* ACriteria, TObject* AItem, const TmzCustomEditProperties* AEditProperties,
                      const TFont* AFont, const TmzLookAndFeel* ALookAndFeel, TmzValueTypeClass AValueType,
                      const std::string& ACaption, TNotifyEvent AOnShow = {});
