/*
 * Checks the helpers that connect an editor kind to filtering. A controller finds the helper for
 * given edit properties, and the helper then says which operators fit, prepares a copy of the
 * properties for use in a filter, creates the editor, and moves values in and out of it. The tests
 * follow these steps, first across the registered editor kinds and then for single helpers.
 * Helpers are shared instances, so they are compared by address, and what varies is passed in with
 * each call.
 */
#include "filter/mzFilterEditHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editors/mzCheckBox.h"
#include "editors/mzComboBox.h"
#include "editors/mzDateEdit.h"
#include "editors/mzEdit.h"
#include "editors/mzImageComboBox.h"
#include "editors/mzLookupComboBox.h"
#include "editors/mzMaskEdit.h"
#include "editors/mzMemo.h"
#include "editors/mzOtherEditProperties.h"
#include "editors/mzSpinEdit.h"
#include "editors/mzTextEdit.h"
#include "platform/ui/Form.h"

namespace {

// Operators as their codes, "1,2,9,10", to read a failing case at a glance.
std::string Codes(TmzFilterDialogOperators AOperators) {
  std::string result;
  // Runs through the operators in ascending order, so the text depends only on which ones the set
  // contains.
  for (int i = 0; i < mzFilterDialogOperatorCount; ++i)
    if (AOperators.Contains(TmzFilterDialogOperator(i))) result += (result.empty() ? "" : ",") + std::to_string(i);
  return result;
}

// Returns the base type, so that one case table can hold properties of different kinds.
template <class T>
std::unique_ptr<TmzCustomEditProperties> Make() {
  return MakeObject<T>(nullptr);
}

// Each case asks for the operators twice, because the filter dialog and the filter builder offer
// different sets: the codes above 10 appear only for the builder. Both the editor and the value
// type have a say, as the two text cases show.
TEST(TmzFilterEditHelpers, EachEditorKindOffersItsOperators) {
  // The codes 7 and 8, like and not like, are left out; 9 and 10 are blank and not blank.
  const std::string comparisons = "1,2,3,4,5,6,9,10";
  const std::string dates =
      "1,2,3,4,5,6,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36";
  struct Case {
    const char* Name;
    std::unique_ptr<TmzCustomEditProperties> Properties;
    TmzValueTypeClass ValueType;
    // Expected codes when the last argument of SupportedOperators is false and when it is true.
    std::string Dialog, Builder;
    TmzFilterEditHelperClass Helper;
  };
  Case cases[] = {
      {"text, string", Make<TmzTextEditProperties>(), TmzStringValueType::Instance(), "1,2,3,4,5,6,7,8,9,10",
       "1,2,3,4,5,6,7,8,9,10,11,12,13,14", TmzFilterTextEditHelper::Instance()},
      {"text, integer", Make<TmzTextEditProperties>(), TmzIntegerValueType::Instance(), comparisons,
       comparisons + ",11,12,13,14", TmzFilterTextEditHelper::Instance()},
      {"mask, string", Make<TmzMaskEditProperties>(), TmzStringValueType::Instance(), "1,2,3,4,5,6,7,8,9,10",
       "1,2,3,4,5,6,7,8,9,10,11,12,13,14", TmzFilterMaskEditHelper::Instance()},
      {"spin", Make<TmzSpinEditProperties>(), TmzIntegerValueType::Instance(), comparisons,
       comparisons + ",11,12,13,14", TmzFilterSpinEditHelper::Instance()},
      {"currency", Make<TmzCurrencyEditProperties>(), TmzStringValueType::Instance(), comparisons,
       comparisons + ",11,12,13,14", TmzFilterNumberEditHelper::Instance()},
      {"date", Make<TmzDateEditProperties>(), TmzDateTimeValueType::Instance(), comparisons, dates,
       TmzFilterDateEditHelper::Instance()},
      {"check box", Make<TmzCheckBoxProperties>(), TmzBooleanValueType::Instance(), "1,2,9,10", "1,2,9,10",
       TmzFilterCheckBoxHelper::Instance()},
      {"lookup", Make<TmzLookupComboBoxProperties>(), TmzIntegerValueType::Instance(), "1,2,9,10", "1,2,9,10",
       TmzFilterLookupComboBoxHelper::Instance()},
      {"image combo box", Make<TmzImageComboBoxProperties>(), TmzStringValueType::Instance(), "1,2,9,10",
       "1,2,9,10,13,14", TmzFilterImageComboBoxHelper::Instance()},
      {"combo box", Make<TmzComboBoxProperties>(), TmzStringValueType::Instance(), "1,2,3,4,5,6,7,8,9,10",
       "1,2,3,4,5,6,7,8,9,10,11,12,13,14", TmzFilterComboBoxHelper::Instance()},
      {"MRU (a combo box) filters as text", Make<TmzMRUEditProperties>(), TmzStringValueType::Instance(),
       "1,2,3,4,5,6,7,8,9,10", "1,2,3,4,5,6,7,8,9,10,11,12,13,14", TmzFilterTextEditHelper::Instance()},
      {"memo", Make<TmzMemoProperties>(), TmzStringValueType::Instance(), "7,8,9,10", "7,8,9,10",
       TmzFilterMemoHelper::Instance()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const TmzFilterEditHelperClass helper = FilterEditsController().FindHelper(*c.Properties);
    // Stops the test when no helper is found, since the lines below call through it.
    ASSERT_EQ(helper, c.Helper) << (helper ? helper->ClassName() : "none");
    EXPECT_EQ(Codes(helper->SupportedOperators(*c.Properties, c.ValueType, false)), c.Dialog);
    EXPECT_EQ(Codes(helper->SupportedOperators(*c.Properties, c.ValueType, true)), c.Builder);
  }
}

TEST(TmzFilterEditHelpers, AMaskedEditOffersNoLike) {
  auto properties = MakeObject<TmzMaskEditProperties>(nullptr);
  // With a mask set, the typed text has to fit the mask, which leaves no room for wildcards. The
  // same kind without a mask offers 7 and 8 in the table above.
  properties->SetEditMask("000");
  const auto ops =
      TmzFilterMaskEditHelper::Instance()->SupportedOperators(*properties, TmzStringValueType::Instance(), false);
  EXPECT_EQ(Codes(ops), "1,2,3,4,5,6,9,10");
}

TEST(TmzFilterEditHelpers, RegistryFindsDerivedKindsBeforeTheirAncestorsWhateverTheOrder) {
  // The spin properties derive from the text properties; registering the ancestor last must not
  // hide the derived registration.
  TmzFilterEditsController controller;
  // A controller of its own keeps these registrations out of the shared one that the dialog uses.
  // The derived spin kind goes in first on purpose.
  controller.Register(FilterPropertiesClassOf<TmzSpinEditProperties>(), TmzFilterSpinEditHelper::Instance());
  controller.Register(FilterPropertiesClassOf<TmzTextEditProperties>(), TmzFilterTextEditHelper::Instance());
  controller.Register(FilterPropertiesClassOf<TmzMaskEditProperties>(), TmzFilterMaskEditHelper::Instance());
  ASSERT_EQ(controller.Count(), 3);
  // The text kind was registered second but stands at index 0, ahead of the spin and mask kinds
  // that derive from it.
  EXPECT_EQ(controller.Classes(0), FilterPropertiesClassOf<TmzTextEditProperties>());
  EXPECT_EQ(controller.Classes(2), FilterPropertiesClassOf<TmzSpinEditProperties>());
  // The properties are temporary and die at the end of the statement; the helper found is a shared
  // instance and does not depend on them.
  EXPECT_EQ(controller.FindHelper(*Make<TmzSpinEditProperties>()), TmzFilterSpinEditHelper::Instance());
  EXPECT_EQ(controller.FindHelper(*Make<TmzMaskEditProperties>()), TmzFilterMaskEditHelper::Instance());
  EXPECT_EQ(controller.FindHelper(*Make<TmzTextEditProperties>()), TmzFilterTextEditHelper::Instance());
  // No registered class is an ancestor of the check box properties, and the controller reports
  // that with null instead of a default helper.
  EXPECT_EQ(controller.FindHelper(*Make<TmzCheckBoxProperties>()), nullptr);
  // The spin properties are no mask edit properties: without their own entry they are text.
  controller.Unregister(FilterPropertiesClassOf<TmzSpinEditProperties>());
  EXPECT_EQ(controller.FindHelper(*Make<TmzSpinEditProperties>()), TmzFilterTextEditHelper::Instance());
}

// A filter value must be editable even if the column is not, so settings that restrict or decorate
// the column's editor are reset in the copy while those that describe the value, such as the
// maximum length, are kept.
TEST(TmzFilterEditHelpers, PreparedPropertiesArePlainEditableCopies) {
  auto source = MakeObject<TmzComboBoxProperties>(nullptr);
  // Each of these settings differs from what the copy should end up with, so a reset that is left
  // out shows.
  source->SetReadOnly(true);
  source->SetMaxLength(7);
  source->Buttons().Add();
  source->Alignment().SetHorz(taRightJustify);
  int changes = 0;
  source->OnChange = [&](TObject*) { ++changes; };
  // Source and target are different classes, so the copy has to work through what they have in
  // common.
  auto target = MakeObject<TmzMaskEditProperties>(nullptr);
  TmzFilterMaskEditHelper::Instance()->PrepareFilterProperties(*target, *source, false);
  EXPECT_EQ(target->MaxLength(), 7) << "copied";
  EXPECT_FALSE(target->ReadOnly());
  EXPECT_EQ(target->Buttons().Count(), 0);
  EXPECT_EQ(target->Alignment().Horz(), taLeftJustify);
  EXPECT_TRUE(target->ValidateOnEnter());
  EXPECT_FALSE(target->OnChange) << "events are not copied along";
  // The last argument decides about the buttons: false removed them above, and true brings the
  // source's along into the same target.
  TmzFilterMaskEditHelper::Instance()->PrepareFilterProperties(*target, *source, true);
  EXPECT_EQ(target->Buttons().Count(), source->Buttons().Count());
}

// A check box cannot show that no value has been chosen yet, so the filter editor is an image
// combo box whose items pair the checked and unchecked values with their texts.
TEST(TmzFilterEditHelpers, CheckBoxValuesAreChosenFromAListOfItsTwoTexts) {
  auto form = std::unique_ptr<TForm>(TComponent::Create<TForm>(nullptr));
  auto source = MakeObject<TmzCheckBoxProperties>(nullptr);
  source->SetValueChecked(TVariant("Y"));
  source->SetValueUnchecked(TVariant("N"));
  source->SetDisplayChecked(u"Yes");
  source->SetDisplayUnchecked(u"No");
  const TmzFilterEditHelperClass helper = TmzFilterCheckBoxHelper::Instance();
  TmzCustomEdit* edit = helper->CreateFilterEdit(form.get(), *source);
  // The cast to a reference throws if the helper made another kind of editor, which fails the test
  // at this point.
  auto& list = dynamic_cast<TmzImageComboBoxProperties&>(edit->Properties());
  ASSERT_EQ(list.Items().Count(), 2);
  EXPECT_EQ(list.Items().Items(0).Description(), "Yes");
  // The stored value goes in and selects its item: N picks the second entry. Reading then returns
  // both halves of it, the value N for the criteria and the text No for display.
  helper->WriteFilterValue(*edit, edit->Properties(), TVariant("N"));
  std::string text;
  TVariant value;
  helper->ReadFilterValue(*edit, edit->Properties(), text, value);
  EXPECT_EQ(value, TVariant("N"));
  EXPECT_EQ(text, "No");
}

TEST(TmzFilterEditHelpers, DateTextThatIsNoDateReadsAsNull) {
  auto form = std::unique_ptr<TForm>(TComponent::Create<TForm>(nullptr));
  auto source = MakeObject<TmzDateEditProperties>(nullptr);
  const TmzFilterEditHelperClass helper = TmzFilterDateEditHelper::Instance();
  TmzCustomEdit* edit = helper->CreateFilterEdit(form.get(), *source);
  // Starts with something other than the expected result, so the empty text at the end proves that
  // the helper cleared it.
  std::string text = "x";
  TVariant value;
  // Sets the value directly and not through typing, so text that the editor might refuse from the
  // keyboard still reaches the helper.
  edit->SetEditValue(TVariant("not a date"));
  helper->ReadFilterValue(*edit, edit->Properties(), text, value);
  EXPECT_TRUE(value.IsNull());
  EXPECT_EQ(text, "");
}

// The text helper accepts a string if the value type can convert it: "12" reads as an integer and
// "twelve" does not. The lookup helper accepts the same "twelve" for the same type, so the
// decision lies with the helper and not with the value type alone.
TEST(TmzFilterEditHelpers, ValuesAreCheckedAgainstTheValueType) {
  const TmzFilterEditHelperClass text = TmzFilterTextEditHelper::Instance();
  EXPECT_TRUE(text->AcceptsFilterValue(TmzIntegerValueType::Instance(), TVariant("12")));
  EXPECT_FALSE(text->AcceptsFilterValue(TmzIntegerValueType::Instance(), TVariant("twelve")));
  EXPECT_TRUE(TmzFilterLookupComboBoxHelper::Instance()->AcceptsFilterValue(TmzIntegerValueType::Instance(),
                                                                            TVariant("twelve")));
}

}  // namespace
