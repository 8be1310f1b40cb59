#pragma once
// Shown forms with an editor under test and a second control to move the focus to, errors that reach
// the application collected instead of shown; and a text editor whose properties and binding a test
// tunes and reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "editors/mzTextEdit.h"
#include "platform/ui/Application.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/GraphicsTypes.h"
#include "platform/ui/InputSimulation.h"

// Where a test form places its controls: the form's size, the editor under test and the control that
// takes the focus away from it.
struct TEditorFormLayout {
  TSize Form{400, 200};
  TRect Editor = Bounds(10, 10, 200, 24);
  TRect Other = Bounds(10, 100, 120, 24);
};

// A form with room for a drop-down below the editor.
inline constexpr TEditorFormLayout TallEditorForm{{400, 300}, Bounds(10, 10, 200, 24), Bounds(10, 250, 120, 24)};

// A form with an editor of class TEditor and a second control to move the focus to, laid out by
// Layout; errors that reach the application are collected in Errors. SetUp builds the form without
// showing it, so that descendants set the editor up first and then call ShowForm.
template <class TEditor, TEditorFormLayout Layout = TEditorFormLayout{}>
class EditorFormTestOf : public testing::Test {
protected:
  void SetUp() override {
    Form = TComponent::Create<TForm>(nullptr);
    Form->SetBounds(0, 0, Layout.Form.cx, Layout.Form.cy);
    Other = PlaceOnForm<TEdit>(Layout.Other);
    Editor = PlaceOnForm<TEditor>(Layout.Editor);
    Application->OnException = [this](TObject*, const std::exception& AError) { Errors.push_back(AError.what()); };
  }
  void TearDown() override {
    Application->OnException = nullptr;
    delete Form;
  }
  virtual void ShowForm() { Form->Show(); }
  void Key(std::uint16_t AKey, TShiftState AShift = {}) { SimulateKeyStroke(Form, AKey, AShift); }
  // Types letters as their (upper-case) virtual keys, other characters as they are.
  void Type(const std::string& AText) {
    for (char c : AText) Key(std::uint16_t(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
  }

  TForm* Form = nullptr;
  TEdit* Other = nullptr;
  TEditor* Editor = nullptr;  // descendants alias it by kind: `TmzX*& Combo = Editor;`
  std::vector<std::string> Errors;

private:
  template <class TControl>
  TControl* PlaceOnForm(const TRect& ABounds) {
    auto* control = TComponent::Create<TControl>(Form);
    control->SetParent(Form);
    control->SetBounds(ABounds.Left, ABounds.Top, ABounds.Width(), ABounds.Height());
    return control;
  }
};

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

class EditFormTest : public EditorFormTestOf<TTestTextEdit> {
protected:
  void SetUp() override {
    EditorFormTestOf::SetUp();
    ShowForm();
  }
  TTunableTextProperties& Properties() const { return static_cast<TTunableTextProperties&>(Edit->Properties()); }

  TTestTextEdit*& Edit = Editor;
};
