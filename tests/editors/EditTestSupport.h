#pragma once
// A shown form with an editor under test and a second control to move the focus to; errors that
// reach the application are collected instead of shown.
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "editors/mzTextEdit.h"
#include "platform/ui/Application.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/InputSimulation.h"

// Text properties whose value comparison and change reporting a test chooses.
class TTunableTextProperties : public TmzTextEditProperties {
public:
  using TmzTextEditProperties::TmzTextEditProperties;
  bool Compares = true, ChangeOnly = true;
  bool ComparesEditValues() const override { return Compares; }
  bool ReportsChangeOnly() const override { return ChangeOnly; }
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};

// A binding that records what the editor stores.
class TRecordingBinding : public TmzEditDataBinding {
public:
  using TmzEditDataBinding::TmzEditDataBinding;
  std::vector<std::u16string> Stored;
  void StoreValue(const TVariant& AValue) override { Stored.push_back(AValue.AsWideString()); }
};

class TTestTextEdit : public TmzTextEdit {
public:
  using TmzTextEdit::KeyDown;
  using TmzTextEdit::KeyPress;
  using TmzTextEdit::TmzTextEdit;
  TRecordingBinding& Binding() const { return static_cast<TRecordingBinding&>(DataBinding()); }

protected:
  std::unique_ptr<TmzCustomEditProperties> CreateProperties() override {
    return MakeObject<TTunableTextProperties>(this);
  }
  std::unique_ptr<TmzEditDataBinding> CreateDataBinding() override { return MakeObject<TRecordingBinding>(this); }
};

class EditFormTest : public testing::Test {
protected:
  void SetUp() override {
    Form = TComponent::Create<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 200);
    Other = TComponent::Create<TEdit>(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 100, 120, 24);
    Edit = TComponent::Create<TTestTextEdit>(Form);
    Edit->SetParent(Form);
    Edit->SetBounds(10, 10, 200, 24);
    Application->OnException = [this](TObject*, const std::exception& AError) { Errors.push_back(AError.what()); };
    Form->Show();
  }
  void TearDown() override {
    Application->OnException = nullptr;
    delete Form;
  }
  TTunableTextProperties& Properties() const { return static_cast<TTunableTextProperties&>(Edit->Properties()); }
  void Type(const std::string& AText) {
    for (char c : AText) SimulateKeyStroke(Form, std::uint16_t(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
  }

  TForm* Form = nullptr;
  TEdit* Other = nullptr;
  TTestTextEdit* Edit = nullptr;
  std::vector<std::string> Errors;
};
