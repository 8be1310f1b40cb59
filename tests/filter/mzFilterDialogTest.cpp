/*
 * Drives the custom filter dialog through its public controls and simulated input, and compares
 * the filter criteria before and after. Most tests open it without a modal loop through the
 * fixture: it is prepared with criteria, an item, an editor kind and a value type, then shown, and
 * the test itself calls OkClick and then ApplyToCriteria. One test goes through the modal call,
 * which does both steps. The fixture owns the criteria, the edit properties and the current
 * dialog, and collects the messages of exceptions that reach the application.
 */
#include "filter/mzFilterDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "data/mzFilterCriteria.h"
#include "editors/mzDateEdit.h"
#include "editors/mzMemo.h"
#include "editors/mzSpinEdit.h"
#include "editors/mzTextEdit.h"
#include "platform/base/Component.h"
#include "platform/ui/Application.h"
#include "platform/ui/InputSimulation.h"
#include "platform/ui/Keys.h"

namespace {

std::vector<std::string> Captions(const TmzFilterDialog& ADialog) {
  std::vector<std::string> result;
  for (TmzFilterDialogOperator op : ADialog.Operators()) result.push_back(mzFilterDialogOperatorCaption(op));
  return result;
}

// Takes the whole criteria tree as its stored bytes, so that one string comparison shows whether
// anything in it changed, including junctions and display texts a test does not look at singly.
std::string Bytes(const TmzFilterCriteria& ACriteria) {
  TMemoryStream stream;
  ACriteria.WriteCriteriaData(stream);
  return std::string(reinterpret_cast<const char*>(stream.Memory()), size_t(stream.Size()));
}

class CustomFilterDialogTest : public testing::Test {
protected:
  // A rejected value is raised as an exception inside a key or click handler and ends up at the
  // application, not in the test body, so it is collected here for the tests to examine.
  CustomFilterDialogTest() {
    Application->OnException = [this](TObject*, const std::exception& AError) { Errors.push_back(AError.what()); };
  }
  // The handler captures this fixture, while the application object outlives it.
  ~CustomFilterDialogTest() override { Application->OnException = nullptr; }

  // A shown (not modal) dialog for Item with the given editor and value type.
  TmzFilterDialog& Open(const TmzCustomEditProperties& AProperties, TmzValueTypeClass AType) {
    // The previous dialog is destroyed here, so a reference returned by an earlier call is
    // dangling after the next one.
    Dialog.reset(TComponent::Create<TmzFilterDialog>(nullptr));
    Dialog->Prepare(&Criteria, &Item, FilterEditsController().FindHelper(AProperties), &AProperties, AType,
                    "Name");
    Dialog->Show();
    return *Dialog;
  }
  void Type(TmzCustomEdit* AEdit, const std::string& AText) {
    AEdit->SetFocus();
    // Keystrokes are sent as virtual key codes, and a letter's key code is its upper case
    // character: 'a' (97) is sent as 65. Other characters go out unchanged, which suits digits but
    // not punctuation.
    for (char c : AText) SimulateKeyStroke(Dialog.get(), std::uint16_t(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
  }

  TmzFilterCriteria Criteria;
  TObject Item;
  std::unique_ptr<TmzTextEditProperties> Text = MakeObject<TmzTextEditProperties>(nullptr);
  std::unique_ptr<TmzDateEditProperties> Date = MakeObject<TmzDateEditProperties>(nullptr);
  std::unique_ptr<TmzSpinEditProperties> Spin = MakeObject<TmzSpinEditProperties>(nullptr);
  // Declared after the criteria, the item and the properties whose addresses it is given, so it is
  // destroyed before them.
  std::unique_ptr<TmzFilterDialog> Dialog;
  std::vector<std::string> Errors;
};

// The operators offered depend on both the editor and the value type, and the preselected one on
// what is offered: like where it is available, otherwise equals. The second box starts with no
// operator, which means a single condition.
TEST_F(CustomFilterDialogTest, OperatorsAndFirstSelectionForTextAndDateRows) {
  TmzFilterDialog& text = Open(*Text, TmzStringValueType::Instance());
  EXPECT_EQ(text.Caption(), "Custom Filter");
  EXPECT_EQ(text.ClientWidth(), 414);
  EXPECT_EQ(text.ClientHeight(), 175);
  EXPECT_EQ(Captions(text),
            (std::vector<std::string>{"equals", "does not equal", "is less than", "is less than or equal to",
                                      "is greater than", "is greater than or equal to", "like", "not like",
                                      "is blank", "is not blank"}));
  EXPECT_EQ(text.SelectedOperator(1), fdoLike) << "like first for a text row";
  EXPECT_EQ(text.SelectedOperator(2), fdoNone);
  EXPECT_TRUE(text.WildcardHintsVisible());
  EXPECT_EQ(text.lblSingle->Caption(), "Use _ to represent any single character");
  EXPECT_EQ(text.lblSeries->Caption(), "Use % to represent any series of characters");
  EXPECT_EQ(text.lblColumnCaption->Caption(), "Name ");

  // The text dialog is gone from here on. A date row has the same list without the two like
  // operators, and therefore no wildcard hints.
  TmzFilterDialog& date = Open(*Date, TmzDateTimeValueType::Instance());
  EXPECT_EQ(Captions(date), (std::vector<std::string>{"equals", "does not equal", "is less than",
                                                      "is less than or equal to", "is greater than",
                                                      "is greater than or equal to", "is blank", "is not blank"}));
  EXPECT_EQ(date.SelectedOperator(1), fdoEqual);
  EXPECT_FALSE(date.WildcardHintsVisible());
  date.SelectOperator(2, fdoBlanks);
  EXPECT_EQ(date.SelectedOperator(2), fdoBlanks);

  // Criteria that do not support like make even a text row start with equals.
  Criteria.SetSupportedLike(false);
  EXPECT_EQ(Open(*Text, TmzStringValueType::Instance()).SelectedOperator(1), fdoEqual);
}

TEST_F(CustomFilterDialogTest, LettersInAnIntegerValueAreInvalidAndKeepTheDialogOpen) {
  Criteria.Root()->AddCriterion(&Item, focGreater, TVariant(5), "5");
  const std::string before = Bytes(Criteria);
  // A text editor on an integer column lets letters through, so the check against the value type
  // on OK is what has to stop them.
  TmzFilterDialog& dialog = Open(*Text, TmzIntegerValueType::Instance());
  EXPECT_EQ(dialog.SelectedOperator(1), fdoGreater) << "filled from the item's condition";
  EXPECT_EQ(dialog.Edit1->EditValue().AsInteger(), 5);
  // The editor still holds the 5 of the existing condition, and typed letters would otherwise mix
  // with it.
  dialog.Edit1->Clear();
  Type(dialog.Edit1, "ab");
  SimulateKeyStroke(&dialog, VK_RETURN);  // Enter reaches OK: the text editor does not want it
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_EQ(Errors[0], "Invalid value");
  EXPECT_EQ(dialog.ModalResult(), mrNone) << "the dialog stays open";
  // A refused OK must leave the old condition, greater than 5, exactly as it was.
  EXPECT_EQ(Bytes(Criteria), before);

  // An empty value is Null and reads "blank".
  dialog.Edit1->Clear();
  dialog.OkClick();
  EXPECT_EQ(dialog.ModalResult(), mrOk);
  // The dialog was shown without a modal loop, so writing the result after mrOk is left to the
  // test.
  dialog.ApplyToCriteria();
  TmzFilterCriteriaItem* criterion = Criteria.FindCriterionBySubject(&Item);
  ASSERT_NE(criterion, nullptr);
  EXPECT_TRUE(criterion->Value().IsNull());
  EXPECT_EQ(criterion->DisplayValue(), "blank");
  // The new condition replaces the item's old one; two entries here would mean that it was added
  // beside it.
  EXPECT_EQ(Criteria.Root()->Count(), 1);
}

TEST_F(CustomFilterDialogTest, TwoConditionsGoToASubListWithTheirJunction) {
  // Stands for another column, whose condition the dialog must neither show nor remove.
  TObject other;
  Criteria.Root()->AddCriterion(&other, focEqual, TVariant(std::string("x")), "x");
  // The item's two conditions sit in a list of their own below the root, because their junction is
  // separate from the one that joins the items.
  TmzFilterCriteriaItemList* list = Criteria.Root()->AddCriteriaList(fjOr);
  list->AddCriterion(&Item, focLess, TVariant(std::string("B")), "B");
  list->AddCriterion(&Item, focGreater, TVariant(std::string("R")), "R");

  TmzFilterDialog& dialog = Open(*Text, TmzStringValueType::Instance());
  EXPECT_EQ(dialog.SelectedOperator(1), fdoLess);
  EXPECT_EQ(dialog.SelectedOperator(2), fdoGreater);
  EXPECT_TRUE(dialog.rbOr->Checked());
  EXPECT_EQ(dialog.Edit2->EditValue().AsString(), "R");

  dialog.rbAnd->SetChecked(true);
  // Needs no value: it is written as not equal with a Null value, so the R still in the second
  // editor must not come through.
  dialog.SelectOperator(2, fdoNonBlanks);
  dialog.OkClick();
  ASSERT_EQ(dialog.ModalResult(), mrOk);
  dialog.ApplyToCriteria();
  ASSERT_EQ(Criteria.Root()->Count(), 2) << "the other item's condition stays";
  // The other item's condition keeps index 0, and the rewritten list follows it at index 1.
  auto* written = dynamic_cast<TmzFilterCriteriaItemList*>(Criteria.Root()->Items(1));
  ASSERT_NE(written, nullptr);
  EXPECT_EQ(written->Junction(), fjAnd);
  ASSERT_EQ(written->Count(), 2);
  auto* second = static_cast<TmzFilterCriteriaItem*>(written->Items(1));
  EXPECT_EQ(second->OperatorCode(), focNotEqual);
  EXPECT_TRUE(second->Value().IsNull());
  EXPECT_EQ(second->DisplayValue(), "blank");

  // Back to one condition: it goes to the root.
  Open(*Text, TmzStringValueType::Instance()).SelectOperator(2, fdoNone);
  // Goes through the member, because the reopening above destroyed the dialog that the local
  // reference names.
  Dialog->OkClick();
  Dialog->ApplyToCriteria();
  // With a single condition there is nothing to join, so no list is kept around it.
  EXPECT_EQ(Criteria.FindCriterionBySubject(&Item)->Parent(), Criteria.Root());
}

TEST_F(CustomFilterDialogTest, TheModalCallChangesTheCriteriaOnlyOnOk) {
  Criteria.Root()->AddCriterion(&Item, focEqual, TVariant(std::string("a")), "a");
  const std::string before = Bytes(Criteria);
  struct Case {
    const char* Name;
    std::function<void(TmzFilterDialog&)> Close;
    bool Result;
  };
  // OK comes last because it is the one case that changes the criteria; the cases before it are
  // compared with the same starting bytes.
  const Case cases[] = {
      {"Escape", [](TmzFilterDialog& D) { SimulateKeyStroke(&D, VK_ESCAPE); }, false},
      {"Cancel",
       [](TmzFilterDialog& D) {
         SimulateClick(D.btnCancel, {10, 10});
       },
       false},
      {"close button", [](TmzFilterDialog& D) { D.Close(); }, false},
      {"OK",
       [](TmzFilterDialog& D) {
         D.SelectOperator(1, fdoNotEqual);
         SimulateClick(D.btnOK, {10, 10});
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The modal call returns only when the dialog has closed, so the closing action has to run
    // from the callback, which receives the dialog as its sender.
    const bool result =
        ShowFilterDialog(&Criteria, &Item, Text.get(), nullptr, nullptr, TmzStringValueType::Instance(), "Name",
                         [&](TObject* ASender) { c.Close(*static_cast<TmzFilterDialog*>(ASender)); });
    EXPECT_EQ(result, c.Result);
    if (!c.Result) {
      EXPECT_EQ(Bytes(Criteria), before);
    }
  }
  EXPECT_EQ(Criteria.FindCriterionBySubject(&Item)->OperatorCode(), focNotEqual);
  // Without criteria there is nothing to edit and the call must return false at once. No callback
  // is given, so a dialog opened here would have nobody to close it.
  EXPECT_FALSE(ShowFilterDialog(nullptr, &Item, Text.get(), nullptr, nullptr, nullptr, "Name"));
}

TEST_F(CustomFilterDialogTest, TabFollowsTheLinesAndEachValueComesAfterItsOperator) {
  TmzFilterDialog& dialog = Open(*Text, TmzStringValueType::Instance());
  const std::vector<TWinControl*> order{dialog.cbOperator1, dialog.Edit1, dialog.rbAnd, dialog.rbOr,
                                        dialog.cbOperator2, dialog.Edit2, dialog.btnOK, dialog.btnCancel};
  // The editors' inner edits hold the focus: name the control that owns the focused one.
  auto focused = [&]() -> TWinControl* {
    // Climbs from the focused control through its parents until it meets one of the listed
    // controls, so an inner edit counts as the editor around it.
    for (TControl* c = FocusedControl(); c; c = c->Parent())
      for (TWinControl* control : order)
        if (c == control) return control;
    return nullptr;
  };
  dialog.cbOperator1->SetFocus();
  // Eight steps for eight controls: the last has i = 8, and 8 % 8 = 0 expects the focus back on
  // the first operator box.
  for (size_t i = 1; i <= order.size(); ++i) {
    SimulateKeyStroke(&dialog, VK_TAB);
    EXPECT_EQ(focused(), order[i % order.size()]) << "Tab number " << i;
  }
  // From the first control, Shift+Tab wraps backwards to the last one.
  SimulateKeyStroke(&dialog, VK_TAB, {ssShift});
  EXPECT_EQ(focused(), dialog.btnCancel) << (focused() ? focused()->Name() : "none");
}

// The default and cancel buttons get Enter and Escape only if the focused control has no use for
// the key. An expected mrNone therefore means that the control kept the key and the dialog stayed
// open.
TEST_F(CustomFilterDialogTest, EnterAndEscapeReachOkAndCancelUnlessTheFocusedEditorUsesThem) {
  struct Case {
    const char* Name;
    std::function<TWinControl*(TmzFilterDialog&)> Focus;
    std::uint16_t Key;
    TModalResult Result;
  };
  const Case cases[] = {
      {"text value, Enter", [](TmzFilterDialog& D) { return D.Edit1; }, VK_RETURN, mrOk},
      {"text value, Escape", [](TmzFilterDialog& D) { return D.Edit2; }, VK_ESCAPE, mrCancel},
      {"closed operator box, Enter", [](TmzFilterDialog& D) { return D.cbOperator2; }, VK_RETURN, mrOk},
      {"closed operator box, Escape", [](TmzFilterDialog& D) { return D.cbOperator1; }, VK_ESCAPE, mrCancel},
      {"dropped-down operator box, Enter",
       [](TmzFilterDialog& D) {
         // Focus and list are set up here, and the null result tells the loop below not to set the
         // focus again.
         D.cbOperator1->SetFocus();
         D.cbOperator1->DropDown();
         return nullptr;
       },
       VK_RETURN, mrNone},
      {"memo, Enter",
       [](TmzFilterDialog& D) {
         // Enter is a line break in a memo, so it must not reach OK. The dialog owns the memo and
         // frees it when the next case replaces the dialog.
         auto* memo = TComponent::Create<TmzMemo>(&D);
         memo->SetParent(&D);
         memo->SetBounds(8, 120, 100, 40);
         return memo;
       },
       VK_RETURN, mrNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new dialog for each case, so that a modal result left by the case before cannot pass for
    // this one's.
    TmzFilterDialog& dialog = Open(*Text, TmzStringValueType::Instance());
    if (TWinControl* control = c.Focus(dialog)) control->SetFocus();
    SimulateKeyStroke(&dialog, c.Key);
    EXPECT_EQ(dialog.ModalResult(), c.Result);
    EXPECT_TRUE(Errors.empty());
  }

  // A spin value does not want them either.
  TmzFilterDialog& spin = Open(*Spin, TmzIntegerValueType::Instance());
  spin.Edit1->SetFocus();
  SimulateKeyStroke(&spin, VK_ESCAPE);
  EXPECT_EQ(spin.ModalResult(), mrCancel);
}

TEST_F(CustomFilterDialogTest, AValueAcceptsTheWildcardsWhileItsOperatorIsLike) {
  // The criteria decide which characters act as wildcards: here * stands for any series and ? for
  // a single character. The editors must accept these and not the default % and _.
  Criteria.SetPercentWildcard('*');
  Criteria.SetUnderscoreWildcard('?');
  TmzFilterDialog& dialog = Open(*Text, TmzStringValueType::Instance());
  auto* edit1 = dynamic_cast<TmzCustomTextEdit*>(dialog.Edit1);
  auto* edit2 = dynamic_cast<TmzCustomTextEdit*>(dialog.Edit2);
  ASSERT_TRUE(edit1 && edit2);
  EXPECT_EQ(edit1->ExtraAcceptedChars(), u"?*") << "like is preselected for a text row";
  EXPECT_EQ(edit2->ExtraAcceptedChars(), u"") << "each editor follows its own operator";
  // Changing an operator must update its editor at once, without the dialog being reopened.
  dialog.SelectOperator(2, fdoNotLike);
  EXPECT_EQ(edit2->ExtraAcceptedChars(), u"?*");
  dialog.SelectOperator(1, fdoEqual);
  EXPECT_EQ(edit1->ExtraAcceptedChars(), u"");
  EXPECT_TRUE(dialog.WildcardHintsVisible()) << "box 2 still has a like operator";
  dialog.SelectOperator(2, fdoNone);
  EXPECT_EQ(edit2->ExtraAcceptedChars(), u"");
  // The hints are shared by both lines and go only when neither has a like operator left.
  EXPECT_FALSE(dialog.WildcardHintsVisible());
}

}  // namespace
