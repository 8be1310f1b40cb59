/*
 * Edits the filter of one item in a modal form, as one or two conditions joined by AND or OR.
 * ShowFilterDialog drives it: Prepare fills the operator boxes, creates the value editors and
 * loads the existing conditions, then the form is shown. OkClick reads and checks the values into
 * FResults while the form is still open, and only after it has closed with OK does ApplyToCriteria
 * write them to the criteria. FOperators links the positions in both boxes to operator codes, so
 * it has to stay in step with their lists.
 */
#include "filter/mzFilterDialog.h"

#include <memory>
#include <optional>

#include "data/mzFilterCriteria.h"
#include "editors/mzTextEdit.h"
#include "filter/mzFilterControlCriteria.h"
#include "lookandfeel/mzLookAndFeel.h"
#include "platform/base/ResourceText.h"
#include "platform/base/StringList.h"
#include "platform/base/UpdateLock.h"
#include "platform/ui/Application.h"

namespace {
const TResourceString sCaption{"smzFilterDialogCaption", "Custom Filter"};
const TResourceString sTitle{"smzFilterDialogTitle", "Show rows where:"};
const TResourceString sAnd{"smzFilterDialogAnd", "AND"};
const TResourceString sOr{"smzFilterDialogOr", "OR"};
const TResourceString sUse{"smzFilterDialogUse", "Use"};
const TResourceString sSingle{"smzFilterDialogSingleCharacter", "to represent any single character"};
const TResourceString sSeries{"smzFilterDialogCharactersSeries", "to represent any series of characters"};
const TResourceString sOk{"smzFilterDialogOk", "OK"};
const TResourceString sCancel{"smzFilterDialogCancel", "Cancel"};
const TResourceString sInvalidValue{"smzFilterDialogInvalidValue", "Invalid value"};
// Display text for a condition without a value; unlike the texts above, it is not taken from the
// resources.
constexpr const char* GBlank = "blank";

// The form becomes both owner and parent of the control, so callers keep the pointer but do not
// delete it.
template <class T>
T* Place(TForm* AForm, const std::string& AName, int ALeft, int ATop, int AWidth, int AHeight) {
  T* control = TComponent::Create<T>(AForm);
  control->SetName(AName);
  control->SetParent(AForm);
  control->SetBounds(ALeft, ATop, AWidth, AHeight);
  return control;
}

TmzComboBox* MakeOperatorBox(TForm* AForm, const std::string& AName, int ATop) {
  TmzComboBox* box = Place<TmzComboBox>(AForm, AName, 8, ATop, 193, 21);
  // The user can pick only from the list, which lets SelectedOperator turn the text back into a
  // position.
  static_cast<TmzComboBoxProperties&>(box->Properties()).SetDropDownListStyle(lsFixedList);
  return box;
}

// The hidden label only reserves the space; the editor takes over its bounds, because its class is
// not known until Prepare.
void PlaceEdit(TmzCustomEdit* AEdit, TForm* AForm, const TLabel& APlaceHolder) {
  AEdit->SetParent(AForm);
  AEdit->SetBoundsRect(APlaceHolder.BoundsRect());
  AEdit->SetVisible(true);
}

}  // namespace

TmzFilterDialog::TmzFilterDialog(TComponent* AOwner) : TForm(AOwner) {
  RegisterResourceTexts({sCaption, sTitle, sAnd, sOr, sUse, sSingle, sSeries, sOk, sCancel, sInvalidValue});
  SetName("fmFilterDialog");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetClientWidth(414);
  SetClientHeight(175);
  Font().SetName("MS Sans Serif");
  Font().SetHeight(-11);
  lblTitle = Place<TLabel>(this, "lblTitle", 8, 8, 200, 13);
  lblColumnCaption = Place<TLabel>(this, "lblColumnCaption", 8, 27, 200, 13);
  lblColumnCaption->SetTransparent(false);
  bvlLine = Place<TBevel>(this, "bvlLine", 8, 34, 396, 4);
  bvlLine->SetShape(bsTopLine);
  // The caption sits on the line, its opaque background cutting it.
  lblColumnCaption->BringToFront();
  // Created in tab order: operator 1, value 1 (created by Prepare), the junction, operator 2, value 2.
  cbOperator1 = MakeOperatorBox(this, "cbOperator1", 46);
  lblEdit1PlaceHolder = Place<TLabel>(this, "lblEdit1PlaceHolder", 208, 46, 193, 21);
  lblEdit1PlaceHolder->SetAutoSize(false);
  // Set again after AutoSize is off, since an automatic size may have replaced the first bounds.
  // PlaceEdit copies these to the editor.
  lblEdit1PlaceHolder->SetBounds(208, 46, 193, 21);
  lblEdit1PlaceHolder->SetVisible(false);
  rbAnd = Place<TmzRadioButton>(this, "rbAnd", 56, 74, 60, 17);
  rbOr = Place<TmzRadioButton>(this, "rbOr", 120, 74, 65, 17);
  // AND is the default; Prepare changes it only when it finds an existing pair of conditions.
  rbAnd->SetChecked(true);
  cbOperator2 = MakeOperatorBox(this, "cbOperator2", 96);
  lblEdit2PlaceHolder = Place<TLabel>(this, "lblEdit2PlaceHolder", 208, 96, 193, 21);
  lblEdit2PlaceHolder->SetAutoSize(false);
  lblEdit2PlaceHolder->SetBounds(208, 96, 193, 21);
  lblEdit2PlaceHolder->SetVisible(false);
  lblSingle = Place<TLabel>(this, "lblSingle", 8, 134, 230, 13);
  lblSeries = Place<TLabel>(this, "lblSeries", 8, 153, 230, 13);
  btnOK = Place<TmzButton>(this, "btnOK", 248, 144, 75, 23);
  btnOK->SetDefault(true);
  // Unlike Cancel, this button gets no modal result, because OkClick must be able to keep the form
  // open when a value is refused.
  btnOK->OnClick = [this](TObject*) { OkClick(); };
  btnCancel = Place<TmzButton>(this, "btnCancel", 330, 144, 75, 23);
  btnCancel->SetCancel(true);
  btnCancel->SetModalResult(mrCancel);

  SetCaption(GetResourceText(sCaption));
  lblTitle->SetCaption(GetResourceText(sTitle));
  rbAnd->SetCaption(GetResourceText(sAnd));
  rbOr->SetCaption(GetResourceText(sOr));
  btnOK->SetCaption(GetResourceText(sOk));
  btnCancel->SetCaption(GetResourceText(sCancel));
  // Connected last, when the boxes and hint labels that the handlers use exist.
  cbOperator1->Properties().OnEditValueChanged = [this](TObject*) { OperatorChanged(1); };
  cbOperator2->Properties().OnEditValueChanged = [this](TObject*) { OperatorChanged(2); };
}

void TmzFilterDialog::OperatorChanged(int ABox) {
  UpdateWildcardHints();
  UpdateEditWildcards(ABox);
}

// Must run once before the form is shown, as it creates the editors. AHelper and AEditProperties
// must not be null, while ACriteria may be: then no condition is loaded and the usual wildcards
// are named in the hints.
void TmzFilterDialog::Prepare(TmzFilterCriteria* ACriteria, TObject* AItem, TmzFilterEditHelperClass AHelper,
                              const TmzCustomEditProperties* AEditProperties, TmzValueTypeClass AValueType,
                              const std::string& ACaption) {
  FCriteria = ACriteria;
  FItem = AItem;
  FHelper = AHelper;
  FEditProperties = AEditProperties;
  FValueType = AValueType;
  lblColumnCaption->SetCaption(ACaption + " ");

  TmzFilterDialogOperators supported = FHelper->SupportedOperators(*AEditProperties, AValueType, false);
  // Criteria that cannot evaluate patterns must not be offered them, whatever the helper supports.
  if (ACriteria && !ACriteria->SupportedLike()) {
    supported.Exclude(fdoLike);
    supported.Exclude(fdoNotLike);
  }
  FOperators.clear();
  TStringList captions;
  for (int code = fdoEqual; code < mzFilterDialogOperatorCount; ++code)
    if (supported.Contains(TmzFilterDialogOperator(code))) {
      // Both lists grow together, so position i in captions always belongs to FOperators[i].
      FOperators.push_back(TmzFilterDialogOperator(code));
      captions.Add(mzFilterDialogOperatorCaption(TmzFilterDialogOperator(code)));
    }
  static_cast<TmzComboBoxProperties&>(cbOperator1->Properties()).SetItems(captions);
  TStringList withEmpty;
  // The second box starts with an empty entry meaning no second condition. This shifts its
  // positions by one, which SelectedOperator takes back.
  withEmpty.Add("");
  for (int i = 0; i < captions.Count(); ++i) withEmpty.Add(captions.Strings(i));
  static_cast<TmzComboBoxProperties&>(cbOperator2->Properties()).SetItems(withEmpty);
  static_cast<TmzComboBoxProperties&>(cbOperator1->Properties()).SetDropDownRows(int(FOperators.size()));
  static_cast<TmzComboBoxProperties&>(cbOperator2->Properties()).SetDropDownRows(int(FOperators.size()) + 1);

  // A missing value type counts as text. Text starts with the like operator if supported, other
  // types with equality, and failing both the first operator offered is used.
  const bool textType = !AValueType || AValueType->IsTextType();
  if (supported.Contains(fdoLike) && textType)
    SelectOperator(1, fdoLike);
  else if (supported.Contains(fdoEqual))
    SelectOperator(1, fdoEqual);
  else if (!FOperators.empty())
    SelectOperator(1, FOperators.front());
  SelectOperator(2, fdoNone);

  Edit1 = FHelper->CreateFilterEdit(this, *AEditProperties);
  Edit1->SetName("Edit1");
  Edit2 = FHelper->CreateFilterEdit(this, *AEditProperties);
  Edit2->SetName("Edit2");
  PlaceEdit(Edit1, this, *lblEdit1PlaceHolder);
  PlaceEdit(Edit2, this, *lblEdit2PlaceHolder);
  // Each value follows its operator when tabbing, although the editors are made last.
  Edit1->SetTabOrderAfter(cbOperator1);
  Edit2->SetTabOrderAfter(cbOperator2);

  // Existing conditions replace the defaults chosen above, so this has to follow both the filling
  // of the boxes and the creation of the editors.
  TmzFilterCriteriaItem* first = ACriteria ? ACriteria->FindCriterionBySubject(AItem) : nullptr;
  if (first) {
    // The null flag is passed along because blanks are stored as a null value, so the operator
    // code alone would not tell them apart.
    SelectOperator(1, mzFilterDialogOperatorFromCriteria(first->OperatorCode(), first->Value().IsNull()));
    FHelper->WriteFilterValue(*Edit1, Edit1->Properties(), first->Value());
    TmzFilterCriteriaItemList* parent = first->Parent();
    // Only a list below the root can be a pair for this dialog, the shape ApplyToCriteria writes.
    // Entries next to a condition directly in the root may belong to other items.
    if (parent && parent != ACriteria->Root() && parent->Count() > 1) {
      (parent->Junction() == fjOr ? rbOr : rbAnd)->SetChecked(true);
      // Takes the other one of the first two entries: item 1 if the condition found is item 0,
      // otherwise item 0.
      TmzCustomFilterCriteriaItem* other = parent->Items(parent->Items(0) == first ? 1 : 0);
      // A nested list cannot be shown in a single operator and value, so the second row then stays
      // empty.
      if (other && !other->IsList()) {
        auto* second = static_cast<TmzFilterCriteriaItem*>(other);
        SelectOperator(2, mzFilterDialogOperatorFromCriteria(second->OperatorCode(), second->Value().IsNull()));
        FHelper->WriteFilterValue(*Edit2, Edit2->Properties(), second->Value());
      }
    }
  }
  const std::string underscore(1, ACriteria ? ACriteria->UnderscoreWildcard() : '_');
  const std::string percent(1, ACriteria ? ACriteria->PercentWildcard() : '%');
  lblSingle->SetCaption(GetResourceText(sUse) + " " + underscore + " " + GetResourceText(sSingle));
  lblSeries->SetCaption(GetResourceText(sUse) + " " + percent + " " + GetResourceText(sSeries));
  UpdateWildcardHints();
  // Repeated here because operator changes made before the editors existed could not set their
  // accepted characters.
  UpdateEditWildcards(1);
  UpdateEditWildcards(2);
}

// Position 3 in box 2 means FOperators[2], and its position 0 becomes -1 and so fdoNone. A text
// not found in the list gives fdoNone as well.
TmzFilterDialogOperator TmzFilterDialog::SelectedOperator(int ABox) const {
  TmzComboBox* box = ABox == 1 ? cbOperator1 : cbOperator2;
  int index = box->ItemIndexOfValue(box->EditValue());
  if (ABox == 2) --index;  // the empty entry
  return index >= 0 && index < int(FOperators.size()) ? FOperators[size_t(index)] : fdoNone;
}

// Selects by caption and not by position, so the same code serves both boxes in spite of the empty
// entry.
void TmzFilterDialog::SelectOperator(int ABox, TmzFilterDialogOperator AOperator) {
  TmzComboBox* box = ABox == 1 ? cbOperator1 : cbOperator2;
  box->SetEditValue(TVariant(mzFilterDialogOperatorCaption(AOperator)));
  UpdateWildcardHints();
}

void TmzFilterDialog::UpdateWildcardHints() {
  if (!lblSingle || !lblSeries || !cbOperator2) return;
  // One like operator in either box is enough to show the hints.
  const bool like = mzIsLikeOperator(SelectedOperator(1)) || mzIsLikeOperator(SelectedOperator(2));
  lblSingle->SetVisible(like);
  lblSeries->SetVisible(like);
}

void TmzFilterDialog::UpdateEditWildcards(int ABox) {
  // Gives null for a null pointer as well as for an editor that is not a text edit, and in both
  // cases there are no accepted characters to adjust.
  auto* edit = dynamic_cast<TmzCustomTextEdit*>(ABox == 1 ? Edit1 : Edit2);
  if (!edit || !FCriteria) return;
  // A like value is a pattern: its wildcards are typed even into an editor that refuses them.
  const std::u16string wildcards{char16_t(FCriteria->UnderscoreWildcard()),
                                 char16_t(FCriteria->PercentWildcard())};
  if (mzIsLikeOperator(SelectedOperator(ABox)))
    edit->IncludeAcceptedChars(wildcards);
  else
    edit->ExcludeAcceptedChars(wildcards);
}

void TmzFilterDialog::DoShow() {
  if (cbOperator1->CanFocus()) cbOperator1->SetFocus();
  TForm::DoShow();
}

// May change AValue: an empty string becomes null when the type is not text. Nulls and like
// patterns skip the type check, so a pattern such as 4% is allowed for a number. Without a value
// type nothing is checked.
void TmzFilterDialog::CheckFilterValue(TmzFilterDialogOperator AOperator, TVariant& AValue) const {
  bool valid = true;
  try {
    if (FValueType) {
      if (AValue.IsString() && AValue.AsString().empty() && !FValueType->IsTextType()) AValue = TVariant::Null();
      if (!AValue.IsNull() && !mzIsLikeOperator(AOperator))
        valid = FHelper->AcceptsFilterValue(FValueType, AValue);
    }
  } catch (const Exception&) {
    // A failed conversion is reported in the same way as a value the helper refuses.
    valid = false;
  }
  if (!valid) throw EmzFilterControlError(GetResourceText(sInvalidValue));
}

void TmzFilterDialog::ReadValue(TmzCustomEdit& AEdit, TmzFilterDialogOperator AOperator, TResult& AResult) const {
  try {
    FHelper->ReadFilterValue(AEdit, AEdit.Properties(), AResult.DisplayText, AResult.Value);
  } catch (const Exception&) {
    // Replaces whatever the helper threw by one message the user can understand.
    throw EmzFilterControlError(GetResourceText(sInvalidValue));
  }
  CheckFilterValue(AOperator, AResult.Value);
}

// Both editors are validated before either is read, so a failure in the second leaves FResults as
// it was.
void TmzFilterDialog::ReadValues() {
  for (TmzCustomEdit* edit : {Edit1, Edit2}) {
    try {
      edit->ValidateEdit(false);
    } catch (const Exception&) {
      throw EmzFilterControlError(GetResourceText(sInvalidValue));
    }
  }
  if (btnOK->CanFocus()) btnOK->SetFocus();
  ReadValue(*Edit1, SelectedOperator(1), FResults[0]);
  if (cbOperator2->ItemIndexOfValue(cbOperator2->EditValue()) >= 0)
    ReadValue(*Edit2, SelectedOperator(2), FResults[1]);
}

void TmzFilterDialog::AddCondition(TmzFilterCriteriaItemList* AList, TmzFilterDialogOperator AOperator,
                                   const TResult& AResult) {
  if (AOperator == fdoNone) return;
  TVariant value = AResult.Value;
  std::string text = AResult.DisplayText;
  // These operators need no value, so anything still standing in the editor is dropped.
  if (AOperator == fdoBlanks || AOperator == fdoNonBlanks) {
    value = TVariant::Null();
    text = GBlank;
  } else if (value.IsNull() || (value.IsString() && value.AsString().empty())) {
    text = GBlank;
  }
  const std::optional<TmzFilterOperatorCode> code = mzFilterDialogOperatorToCriteria(AOperator);
  // An operator without a counterpart in the criteria adds nothing.
  if (code) FCriteria->AddCriterion(AList, FItem, *code, value, text);
}

// Relies on FResults as filled by ReadValues. The begin and end calls enclose all the steps, so
// removing the old conditions and adding the new ones form one update.
void TmzFilterDialog::ApplyToCriteria() {
  UpdateLocked(
      *FCriteria,
      [&] {
        // The root has to be AND so that this item's conditions narrow the result along with those
        // of other items.
        FCriteria->Root()->SetJunction(fjAnd);
        // Comes before the adding, which would otherwise leave the old conditions beside the new
        // ones.
        FCriteria->RemoveCriteriaBySubject(FItem);
        if (SelectedOperator(2) != fdoNone) {
          // The pair gets a list of its own so that its OR stays inside: with conditions A or B
          // here and C on another item, the filter reads (A or B) and C.
          TmzFilterCriteriaItemList* list = FCriteria->Root()->AddCriteriaList(rbOr->Checked() ? fjOr : fjAnd);
          AddCondition(list, SelectedOperator(1), FResults[0]);
          AddCondition(list, SelectedOperator(2), FResults[1]);
        } else {
          AddCondition(FCriteria->Root(), SelectedOperator(1), FResults[0]);
        }
      },
      &TmzFilterCriteria::BeginUpdating, &TmzFilterCriteria::EndUpdating);
}

void TmzFilterDialog::OkClick() {
  try {
    ReadValues();
  } catch (const Exception&) {
    Application->HandleException(this);
    // With no modal result set, the form stays open and the user can correct the value.
    return;
  }
  SetModalResult(mrOk);
}

// Returns true only if the criteria were rewritten. Missing criteria, missing properties,
// properties without a helper and a cancelled form all return false and leave the criteria alone.
bool ShowFilterDialog(TmzFilterCriteria* ACriteria, TObject* AItem, const TmzCustomEditProperties* AEditProperties,
                      const TFont* AFont, const TmzLookAndFeel* ALookAndFeel, TmzValueTypeClass AValueType,
                      const std::string& ACaption, TNotifyEvent AOnShow) {
  if (!ACriteria || !AEditProperties) return false;
  TmzFilterEditHelperClass helper = FilterEditsController().FindHelper(*AEditProperties);
  if (!helper) return false;
  // Destroyed on every way out of this function, although Application is named as its owner.
  std::unique_ptr<TmzFilterDialog> dialog(TComponent::Create<TmzFilterDialog>(Application));
  dialog->Prepare(ACriteria, AItem, helper, AEditProperties, AValueType, ACaption);
  // Has to follow Prepare, which creates Edit1 and Edit2.
  if (ALookAndFeel)
    for (TmzControl* control :
         std::initializer_list<TmzControl*>{dialog->cbOperator1, dialog->cbOperator2, dialog->Edit1, dialog->Edit2,
                                            dialog->rbAnd, dialog->rbOr, dialog->btnOK, dialog->btnCancel})
      control->SetLookAndFeel(*ALookAndFeel);
  if (AFont) dialog->Font().Assign(*AFont);
  dialog->OnShow = std::move(AOnShow);
  if (dialog->ShowModal() != mrOk) return false;
  dialog->ApplyToCriteria();
  return true;
}
