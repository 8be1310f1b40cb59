#pragma once
// A shown form with a filter control linked to a source of four items (Name: text of strings, Age:
// spin of integers, Born: date, Married: check box of Booleans), errors that reach the application
// collected; and a nested sample filter with its binary form.
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "editors/mzCheckBox.h"
#include "editors/mzDateEdit.h"
#include "editors/mzSpinEdit.h"
#include "editors/mzTextEdit.h"
#include "filter/mzFilterControl.h"
#include "filter/mzFilterItemsSource.h"
#include "platform/base/Stream.h"
#include "platform/ui/Application.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/InputSimulation.h"
#include "platform/ui/Mouse.h"

inline TmzFilterItemsSource* MakeFilterSource(TComponent* AOwner, int AItemCount = 4) {
  auto* source = TComponent::Create<TmzFilterItemsSource>(AOwner);
  if (AItemCount > 0)
    source->AddItem("Name", "NAME", MakeObject<TmzTextEditProperties>(nullptr), TmzStringValueType::Instance());
  if (AItemCount > 1)
    source->AddItem("Age", "AGE", MakeObject<TmzSpinEditProperties>(nullptr), TmzIntegerValueType::Instance());
  if (AItemCount > 2)
    source->AddItem("Born", "BORN", MakeObject<TmzDateEditProperties>(nullptr), TmzDateTimeValueType::Instance());
  if (AItemCount > 3)
    source->AddItem("Married", "MARRIED", MakeObject<TmzCheckBoxProperties>(nullptr),
                    TmzBooleanValueType::Instance());
  return source;
}

// Name like "A%" AND (Age between 20 and 30 OR Born is blank OR NOT (Married = True AND Age in 1, 2, 3)).
inline void FillSampleFilter(TmzFilterItemsSource& ASource) {
  TmzFilterCriteriaItemList* root = ASource.Criteria().Root();
  root->AddCriterion(ASource.Items(0), focLike, TVariant("A%"), "A%");
  TmzFilterCriteriaItemList* any = root->AddCriteriaList(fjOr);
  any->AddCriterion(ASource.Items(1), focBetween, TVariant::VarArrayOf({TVariant(20), TVariant(30)}), "20;30");
  any->AddCriterion(ASource.Items(2), focEqual, TVariant::Null(), "blank");
  TmzFilterCriteriaItemList* none = any->AddCriteriaList(fjNotAnd);
  none->AddCriterion(ASource.Items(3), focEqual, TVariant(true), "True");
  none->AddCriterion(ASource.Items(1), focInList, TVariant::VarArrayOf({TVariant(1), TVariant(2), TVariant(3)}),
                     "1;2;3");
}

inline std::vector<std::uint8_t> CriteriaBytes(const TmzFilterCriteria& ACriteria) {
  TMemoryStream data;
  ACriteria.WriteCriteriaData(data);
  return data.Bytes();
}

// Reaches the pointer handler directly: the platform passes moves without a pressed button only to
// windows that track the mouse, which its controls do not ask for.
class TProbeFilterControl : public TmzFilterControl {
public:
  using TmzCustomFilterControl::MouseMove;
  using TmzFilterControl::TmzFilterControl;
};

class FilterControlTest : public testing::Test {
protected:
  void SetUp() override {
    SetCursorPos({5000, 5000});  // nothing hot unless a test moves the pointer
    Form = TComponent::Create<TForm>(nullptr);
    Form->SetBounds(0, 0, 600, 320);
    Other = TComponent::Create<TEdit>(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 290, 100, 22);
    Source = MakeFilterSource(Form);
    Control = TComponent::Create<TProbeFilterControl>(Form);
    Control->SetParent(Form);
    Control->SetBounds(0, 0, 600, 280);
    Application->OnException = [this](TObject*, const std::exception& AError) { Errors.push_back(AError.what()); };
  }
  void TearDown() override {
    Application->OnException = nullptr;
    delete Form;
  }
  // Links the control (after the source's criteria were set up) and shows the form with the
  // control focused.
  void Link() {
    Control->SetLinkComponent(Source);
    Form->Show();
    SimulateMouseMove(Other, {1, 1});  // makes the form active, so the focus can move
    Control->SetFocus();
  }
  void Key(std::uint16_t AKey, TShiftState AShift = {}) { SimulateKeyStroke(Form, AKey, AShift); }
  void Type(const std::string& AText) {
    for (char c : AText) Key(std::uint16_t(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
  }
  TmzConditionViewInfo* Condition(int ARow) const {
    return dynamic_cast<TmzConditionViewInfo*>(Control->Rows(ARow));
  }
  TmzGroupViewInfo* Group(int ARow) const { return dynamic_cast<TmzGroupViewInfo*>(Control->Rows(ARow)); }
  // The captions of a popup menu's entries, "|" between them.
  static std::string MenuCaptions(const TPopupMenu& AMenu);
  // Clicks the entry of a popup menu whose caption (without accelerator) is ACaption.
  static void ChooseMenu(TPopupMenu& AMenu, const std::string& ACaption);
  // The entries of the control's open choice list, "|" between them ("" when it is not open).
  std::string ChoiceTexts() const;
  // Selects the entry AText of the open choice list with the arrow keys and takes it with Enter.
  void Choose(const std::string& AText);
  TPoint Center(const TRect& R) const { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }

  TForm* Form = nullptr;
  TEdit* Other = nullptr;
  TmzFilterItemsSource* Source = nullptr;
  TProbeFilterControl* Control = nullptr;
  std::vector<std::string> Errors;
};

#include "editors/mzComboBox.h"
#include "platform/ui/Keys.h"
#include "platform/ui/PopupMenu.h"

inline std::string FilterControlTest::ChoiceTexts() const {
  if (!Control->ChoiceBoxActive() || !Control->ChoiceBox().DroppedDown()) return {};
  const auto& items = static_cast<TmzComboBoxProperties&>(Control->ChoiceBox().Properties()).Items();
  std::string result;
  for (int i = 0; i < items.Count(); ++i) result += (i ? "|" : "") + items.Strings(i);
  return result;
}

inline void FilterControlTest::Choose(const std::string& AText) {
  const auto& items = static_cast<TmzComboBoxProperties&>(Control->ChoiceBox().Properties()).Items();
  int target = -1;
  for (int i = 0; i < items.Count(); ++i)
    if (items.Strings(i) == AText) target = i;
  ASSERT_GE(target, 0) << "no entry " << AText << " in " << ChoiceTexts();
  for (int guard = 0; guard < 50 && Control->ChoiceBox().ListBox().ItemIndex() != target; ++guard)
    Key(Control->ChoiceBox().ListBox().ItemIndex() < target ? VK_DOWN : VK_UP);
  ASSERT_EQ(Control->ChoiceBox().ListBox().ItemIndex(), target);
  Key(VK_RETURN);
}

inline std::string FilterControlTest::MenuCaptions(const TPopupMenu& AMenu) {
  std::string result;
  for (int i = 0; i < AMenu.Items()->Count(); ++i) result += (i ? "|" : "") + AMenu.Items()->Items(i)->Caption();
  return result;
}

inline void FilterControlTest::ChooseMenu(TPopupMenu& AMenu, const std::string& ACaption) {
  for (int i = 0; i < AMenu.Items()->Count(); ++i)
    if (StripHotkey(AMenu.Items()->Items(i)->Caption()) == ACaption) {
      TMenuItem* item = AMenu.Items()->Items(i);
      AMenu.CloseMenu();
      item->Click();
      return;
    }
  ADD_FAILURE() << "no menu entry " << ACaption << " in " << MenuCaptions(AMenu);
}
