// Stand-alone editors in a real window, for driving them with the window system's own input
// (tests/e2e/editor_probe.sh):
//   editor_probe [DATA FOLDER]
// shows the window "Editor Probe" (420 x 260) holding, from the top: a spin edit (MaxValue 1000,
// Value 300, ImmediatePost: a spin button or arrow key posts at once, typed text when the editor is
// left), a check box "Cell Auto Height" (checked), a lookup combo box over the demo's countries (key
// ID, list columns ACRONYM;NAME, NAME shown; value 276) and an image combo box of the genders
// (False "Female", True "Male"; value False). The tables are opened as the demo opens them, from DATA
// FOLDER when given, else from the Data/ folder found upwards from the executable's folder. It
// prints to standard output, one line each (rectangles L T R B, right/bottom exclusive; those of
// "ready" in the window's client coordinates, those of "popup" on the screen):
//   ready spin R check R country R countrybutton R gender R genderbutton R
//   spin N                      (the spin edit's value changed)
//   check 0|1                   (the check box's value changed)
//   country ID NAME             (the lookup combo box's value changed; NAME as shown)
//   gender 0|1 DESCRIPTION      (the image combo box's value changed)
//   popup country ACRONYM R ... (the countries dropped down: each row in view with its ACRONYM)
//   popup gender VALUE R ...    (the genders dropped down: each item with its value)
// and ends when the window closes.
#include <memory>
#include <string>

#include "demo/DemoTables.h"
#include "editors/mzCheckBox.h"
#include "editors/mzImageComboBox.h"
#include "editors/mzLookupComboBox.h"
#include "editors/mzSpinEdit.h"
#include "platform/base/FormatSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Platform.h"
#include "tools/ToolSupport.h"

namespace {

using tools::Print;
using tools::RectText;

TRect ScreenRect(const TControl& AControl, const TRect& AClientRect) {
  const TPoint topLeft = AControl.ClientToScreen(AClientRect.TopLeft());
  return {topLeft.X, topLeft.Y, topLeft.X + AClientRect.Width(), topLeft.Y + AClientRect.Height()};
}

// Tells where the rows in view are whenever the list drops down.
class TProbeLookupComboBox : public TmzLookupComboBox {
public:
  using TmzLookupComboBox::TmzLookupComboBox;

protected:
  void PopupOpened() override {
    TmzLookupComboBox::PopupOpened();
    TmzDBLookupGrid& grid = LookupGrid();
    std::string line = "popup country";
    for (int row = grid.TopRow(); row < grid.RowCount() && row < grid.TopRow() + grid.VisibleRowCount(); ++row)
      line += " " + Utf16ToUtf8(grid.CellText(grid.RowRecord(row), 0)) + " " +
              RectText(ScreenRect(grid, grid.RowRect(row)));
    Print(line);
  }
};

// Tells where the items are whenever the list drops down.
class TProbeImageComboBox : public TmzImageComboBox {
public:
  using TmzImageComboBox::TmzImageComboBox;

protected:
  void PopupOpened() override {
    TmzImageComboBox::PopupOpened();
    std::string line = "popup gender";
    for (int i = 0; i < ActiveProperties().Items().Count(); ++i)
      line += " " + std::to_string(ItemValue(i).AsInteger()) + " " +
              RectText(ScreenRect(ListBox(), ListBox().ItemRect(i)));
    Print(line);
  }
};

}  // namespace

int main(int argc, char** argv) {
  const std::string dataFolder = tools::ResolveDataFolder("editor_probe", argc > 1 ? argv[1] : "");
  if (dataFolder.empty()) return 2;
  StartPlatform(argc, argv);
  const std::unique_ptr<TImageList> genderImages = tools::MakeGenderImages();
  auto* form = Application->CreateForm<TForm>();
  form->SetCaption("Editor Probe");
  form->SetBounds(0, 0, 420, 260);
  TDemoTables tables = CreateDemoTables(form, false);
  tables.Database->SetParams({"PATH=" + dataFolder});
  OpenDemoTables(tables);

  auto* spin = TComponent::Create<TmzSpinEdit>(form);
  spin->SetParent(form);
  spin->SetBounds(20, 20, 150, 21);
  spin->Properties().SetMaxValue(1000);
  spin->Properties().SetImmediatePost(true);
  spin->SetValue(TVariant(300));
  spin->Properties().OnEditValueChanged = [spin](TObject*) { Print("spin " + spin->EditValue().AsString()); };

  auto* check = TComponent::Create<TmzCheckBox>(form);
  check->SetParent(form);
  check->SetBounds(20, 60, 200, 21);
  check->SetCaption("Cell Auto Height");
  check->SetChecked(true);
  check->Properties().OnEditValueChanged = [check](TObject*) { Print(check->Checked() ? "check 1" : "check 0"); };

  auto* country = TComponent::Create<TProbeLookupComboBox>(form);
  country->SetParent(form);
  country->SetBounds(20, 100, 250, 21);
  auto& countryProperties = static_cast<TmzLookupComboBoxProperties&>(country->Properties());
  countryProperties.SetListSource(tables.dsCountries);
  countryProperties.SetKeyFieldNames("ID");
  countryProperties.SetListFieldNames("ACRONYM;NAME");
  countryProperties.SetListFieldIndex(1);
  country->SetEditValue(TVariant(276));
  countryProperties.OnEditValueChanged = [country, &countryProperties](TObject*) {
    const TVariant value = country->EditValue();
    Print("country " + (value.IsNull() ? std::string("-") : value.AsString()) + " " +
          Utf16ToUtf8(countryProperties.GetDisplayLookupText(value)));
  };

  auto* gender = TComponent::Create<TProbeImageComboBox>(form);
  gender->SetParent(form);
  gender->SetBounds(20, 140, 150, 21);
  auto& genderProperties = static_cast<TmzImageComboBoxProperties&>(gender->Properties());
  tools::SetGenderItems(genderProperties, genderImages.get());
  gender->SetEditValue(TVariant(false));
  genderProperties.OnEditValueChanged = [gender](TObject*) {
    const TVariant value = gender->EditValue();
    const int index = gender->ItemIndexOfValue(value);
    Print("gender " + std::to_string(value.IsNull() ? -1 : int(value.AsBoolean())) + " " +
          (index >= 0 ? Utf16ToUtf8(gender->ItemText(index)) : std::string("-")));
  };

  form->Show();
  spin->SetFocus();
  Application->ProcessMessages();

  const auto buttonRect = [form](const TmzCustomPopupEdit& AEdit) {
    const TRect button =
        AEdit.EditViewInfo().ButtonsInfo.at(size_t(AEdit.ActiveProperties().DropDownButtonIndex())).Bounds;
    const TPoint topLeft = form->ScreenToClient(AEdit.ClientToScreen(button.TopLeft()));
    return TRect{topLeft.X, topLeft.Y, topLeft.X + button.Width(), topLeft.Y + button.Height()};
  };
  Print("ready spin " + RectText(spin->BoundsRect()) + " check " + RectText(check->BoundsRect()) + " country " +
        RectText(country->BoundsRect()) + " countrybutton " + RectText(buttonRect(*country)) + " gender " +
        RectText(gender->BoundsRect()) + " genderbutton " + RectText(buttonRect(*gender)));
  Application->Run();
  StopPlatform();
  return 0;
}
