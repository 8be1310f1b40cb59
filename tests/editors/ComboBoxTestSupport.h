#pragma once
// A shown form with a combo box under test (items "Apple" to "Grape") and a second control to move
// the focus to; errors that reach the application are collected instead of shown.
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "editors/mzComboBox.h"
#include "platform/ui/Application.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/InputSimulation.h"

// Exposes the list box's protected handlers to tests.
class TTestComboBox : public TmzComboBox {
public:
  using TmzComboBox::KeyDown;
  using TmzComboBox::TmzComboBox;
};

class ComboFormTest : public testing::Test {
protected:
  void SetUp() override {
    Form = TComponent::Create<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Other = TComponent::Create<TEdit>(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 250, 120, 24);
    Combo = TComponent::Create<TTestComboBox>(Form);
    Combo->SetParent(Form);
    Combo->SetBounds(10, 10, 200, 24);
    TStringList items;
    for (const char* text : {"Apple", "Banana", "Cherry", "Date", "Elder", "Fig", "Grape"}) items.Add(text);
    Properties().SetItems(items);
    Properties().OnClosePopup = [this](TObject*, int AReason) { CloseReasons.push_back(AReason); };
    Application->OnException = [this](TObject*, const std::exception& AError) { Errors.push_back(AError.what()); };
    Form->Show();
    Combo->SetFocus();
  }
  void TearDown() override {
    Application->OnException = nullptr;
    delete Form;
  }
  TmzComboBoxProperties& Properties() const { return static_cast<TmzComboBoxProperties&>(Combo->Properties()); }
  void Key(std::uint16_t AKey, TShiftState AShift = {}) { SimulateKeyStroke(Form, AKey, AShift); }
  void Type(const std::string& AText) {
    for (char c : AText) Key(std::uint16_t(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
  }
  // The centre of the drop-down button in the editor's coordinates.
  TPoint ButtonCentre() const {
    const TRect r = Combo->EditViewInfo().ButtonsInfo.at(0).Bounds;
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  std::u16string Value() const {
    const TVariant v = Combo->EditValue();
    return v.IsNull() ? u"<null>" : v.AsWideString();
  }

  TForm* Form = nullptr;
  TEdit* Other = nullptr;
  TTestComboBox* Combo = nullptr;
  std::vector<int> CloseReasons;
  std::vector<std::string> Errors;
};
