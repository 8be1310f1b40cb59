#pragma once
// Forms with a drop-down editor under test and a second control to move the focus to; errors that
// reach the application are collected instead of shown.
#include <string>
#include <vector>

#include "editors/mzComboBox.h"
#include "platform/ui/InputSimulation.h"
#include "tests/editors/EditTestSupport.h"

// Exposes the editor's protected key handler to tests.
class TTestComboBox : public TmzComboBox {
public:
  using TmzComboBox::KeyDown;
  using TmzComboBox::TmzComboBox;
};

// A tall form with a drop-down editor of class TCombo at the top and a second control to move the
// focus to at the bottom, leaving room for the drop-down. Descendants fill the properties in SetUp
// before calling ShowForm.
template <class TCombo>
class ComboFormTestOf : public EditorFormTestOf<TCombo, TallEditorForm> {
protected:
  // Shows the form active (as when the user works in it) with the focus in the editor.
  void ShowForm() override {
    this->Form->Show();
    SimulateMouseMove(this->Form, {1, 1});
    Combo->SetFocus();
  }

  TCombo*& Combo = this->Editor;
};

// The text combo box with the items "Apple" to "Grape"; OnClosePopup's reasons are collected.
class ComboFormTest : public ComboFormTestOf<TTestComboBox> {
protected:
  void SetUp() override {
    ComboFormTestOf::SetUp();
    TStringList items;
    for (const char* text : {"Apple", "Banana", "Cherry", "Date", "Elder", "Fig", "Grape"}) items.Add(text);
    Properties().SetItems(items);
    Properties().OnClosePopup = [this](TObject*, int AReason) { CloseReasons.push_back(AReason); };
    ShowForm();
  }
  TmzComboBoxProperties& Properties() const { return static_cast<TmzComboBoxProperties&>(Combo->Properties()); }
  // The centre of the drop-down button in the editor's coordinates.
  TPoint ButtonCentre() const {
    const TRect r = Combo->EditViewInfo().ButtonsInfo.at(0).Bounds;
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  std::u16string Value() const {
    const TVariant v = Combo->EditValue();
    return v.IsNull() ? u"<null>" : v.AsWideString();
  }

  std::vector<int> CloseReasons;
};
