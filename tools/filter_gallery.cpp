// Renders the filter builder with a nested filter, for looking at it without running the demo:
//
//   filter_gallery <output folder>
//
// Runs without a display (the offscreen platform is chosen unless QT_QPA_PLATFORM says otherwise).
// Writes filterbuilder_<kind>.png (the whole dialog) for the kinds flat, standard, ultraflat and
// office11, and filtercontrol_disabled.png (the control alone, disabled). The filter: Name like
// "A%", then an Or group of Age between 20 and 30 and Born is blank, inside it a Not And group with
// Married equals True and Age in 1, 2, 3; the focus is on the first value of the between condition.
// filterbuilder_itemlist.png shows the item list dropped down over the first condition's item.
// customfilter_text.png and customfilter_date.png show the custom filter dialog of a text row (with
// Name like "A%" or "B%") and of a date row; filterdropdown_grid.png a card view whose City row's
// dropdown is open, filterdropdown.png that dropdown (recent values, separator, blanks, values).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "editors/mzCheckBox.h"
#include "editors/mzComboBox.h"
#include "editors/mzDateEdit.h"
#include "editors/mzSpinEdit.h"
#include "editors/mzTextEdit.h"
#include "filter/mzFilterControlDialog.h"
#include "filter/mzFilterDialog.h"
#include "filter/mzFilterItemsSource.h"
#include "filter/mzGridFilterPopup.h"
#include "grid/card/mzGridCardRowCaptionViewInfo.h"
#include "grid/card/mzGridCardRowViewInfo.h"
#include "grid/card/mzGridCardView.h"
#include "grid/card/mzGridCardViewViewInfo.h"
#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridLevel.h"
#include "platform/base/UpdateLock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Mouse.h"
#include "platform/ui/Platform.h"
#include "platform/ui/Snapshot.h"

namespace {

// Pairs the middle part of a picture's file name with the look it is painted in. Render makes one
// filterbuilder picture for each entry of the table below, so a new entry needs a file name of its
// own or it overwrites another picture.
struct TKind {
  const char* FileName;
  TmzLookAndFeelKind Kind;
};
const TKind Kinds[] = {
    {"flat", lfFlat}, {"standard", lfStandard}, {"ultraflat", lfUltraFlat}, {"office11", lfOffice11}};

// Builds the filter items first and the criteria tree second, because each condition points at an
// item by its position: 0 is Name, 1 Age, 2 Born, 3 Married. Reordering the AddItem calls
// therefore changes what the conditions below refer to. The result is created with AOwner as its
// owner, so callers must not delete it.
TmzFilterItemsSource* MakeSource(TComponent* AOwner) {
  auto* source = TComponent::Create<TmzFilterItemsSource>(AOwner);
  source->AddItem("Name", "NAME", MakeObject<TmzTextEditProperties>(nullptr), TmzStringValueType::Instance());
  source->AddItem("Age", "AGE", MakeObject<TmzSpinEditProperties>(nullptr), TmzIntegerValueType::Instance());
  source->AddItem("Born", "BORN", MakeObject<TmzDateEditProperties>(nullptr), TmzDateTimeValueType::Instance());
  source->AddItem("Married", "MARRIED", MakeObject<TmzCheckBoxProperties>(nullptr),
                  TmzBooleanValueType::Instance());
  TmzFilterCriteria& criteria = source->Criteria();
  TmzFilterCriteriaItemList* root = criteria.Root();
  // The order of these calls fixes the row numbers Render relies on: the root group is row 0, this
  // condition row 1, the Or group row 2 and the between condition row 3. A condition inserted here
  // shifts the rows that get the focus.
  root->AddCriterion(source->Items(0), focLike, TVariant("A%"), "A%");
  TmzFilterCriteriaItemList* any = root->AddCriteriaList(fjOr);
  // Between takes its two bounds as one array value, and the last argument is the matching display
  // text with the parts joined by semicolons. The in-list condition below follows the same pattern
  // with three values.
  any->AddCriterion(source->Items(1), focBetween, TVariant::VarArrayOf({TVariant(20), TVariant(30)}), "20;30");
  any->AddCriterion(source->Items(2), focEqual, TVariant::Null(), "blank");
  TmzFilterCriteriaItemList* none = any->AddCriteriaList(fjNotAnd);
  none->AddCriterion(source->Items(3), focEqual, TVariant(true), "True");
  none->AddCriterion(source->Items(1), focInList, TVariant::VarArrayOf({TVariant(1), TVariant(2), TVariant(3)}),
                     "1;2;3");
  return source;
}

// Both dialogs read from one criteria object. It and the item are declared before the loop, so
// they outlive each dialog that was given their addresses.
void RenderCustomFilter(const std::filesystem::path& AFolder) {
  TmzFilterCriteria criteria;
  // A plain object is enough here because only its address matters: the two conditions are linked
  // to it, and the text case passes the same address to Prepare.
  TObject item;
  TmzFilterCriteriaItemList* list = criteria.Root()->AddCriteriaList(fjOr);
  list->AddCriterion(&item, focLike, TVariant("A%"), "A%");
  list->AddCriterion(&item, focLike, TVariant("B%"), "B%");
  const auto text = MakeObject<TmzTextEditProperties>(nullptr);
  const auto date = MakeObject<TmzDateEditProperties>(nullptr);
  // Holds borrowed pointers only; the properties belong to the two locals above, which must stay
  // alive for the whole loop.
  struct TCase {
    const char* FileName;
    const TmzCustomEditProperties* Properties;
    TmzValueTypeClass Type;
    const char* Caption;
  };
  for (const TCase& c : {TCase{"customfilter_text.png", text.get(), TmzStringValueType::Instance(), "Name"},
                         TCase{"customfilter_date.png", date.get(), TmzDateTimeValueType::Instance(), "Born"}}) {
    std::unique_ptr<TmzFilterDialog> dialog(TComponent::Create<TmzFilterDialog>(nullptr));
    // The value type's single instance tells the two cases apart. The text row gets the item the
    // conditions are linked to, while the date row gets null and so is not tied to either of them.
    dialog->Prepare(&criteria, c.Type == TmzStringValueType::Instance() ? &item : nullptr,
                    FilterEditsController().FindHelper(*c.Properties), c.Properties, c.Type, c.Caption);
    // The look is set control by control, so a control added to the dialog has to be added to this
    // list too if it should match the others.
    for (TmzControl* control :
         std::initializer_list<TmzControl*>{dialog->cbOperator1, dialog->cbOperator2, dialog->Edit1, dialog->Edit2,
                                            dialog->rbAnd, dialog->rbOr, dialog->btnOK, dialog->btnCancel}) {
      control->LookAndFeel().SetNativeStyle(false);
      control->LookAndFeel().SetKind(lfStandard);
    }
    dialog->Show();
    SaveControlImage(*dialog, (AFolder / c.FileName).string());
  }
}

// Needs a shown form with a laid-out card view, because the popup is placed from the position of a
// painted caption cell. The steps run in that order: build the grid, load the data, show, locate
// the cell, drop down, save.
void RenderDropDown(const std::filesystem::path& AFolder) {
  std::unique_ptr<TForm> form(TComponent::Create<TForm>(nullptr));
  form->SetBounds(0, 0, 520, 300);
  auto* grid = TComponent::Create<TmzGrid>(form.get());
  grid->SetParent(form.get());
  grid->SetAlign(alClient);
  grid->LookAndFeel().SetNativeStyle(false);
  grid->LookAndFeel().SetKind(lfStandard);
  auto* view = grid->CreateView<TmzGridCardView>();
  grid->Levels().Add()->SetGridView(view);
  for (const char* caption : {"Name", "City"}) view->CreateRow()->SetCaption(caption);
  // Columns follow the order in which the rows were created, Name then City. The null city becomes
  // a Null value, which gives the dropdown its blanks; Paris occurs twice, so the list also has a
  // duplicate to deal with.
  const char* const records[][2] = {{"Ann", "Paris"}, {"Bob", "Berlin"}, {"Cid", nullptr},
                                    {"Dee", "Rome"},  {"Eve", "Oslo"},   {"Fay", "Paris"}};
  TmzCustomDataController& data = *view->DataController();
  // The record count comes first because SetValue addresses records by index. The lock makes the
  // thirteen changes one update instead of thirteen.
  DataUpdateLocked(data, [&] {
    data.SetRecordCount(6);
    for (int r = 0; r < 6; ++r)
      for (int i = 0; i < 2; ++i)
        data.SetValue(r, i, records[r][i] ? TVariant(std::string(records[r][i])) : TVariant::Null());
  });
  // Recent values are entered by hand, as no filter has been applied in this run. Both also occur
  // in the City data above.
  view->Rows(1)->DataBinding()->FilterMRUValueItems().Add(TVariant(std::string("Rome")), "Rome");
  view->Rows(1)->DataBinding()->FilterMRUValueItems().Add(TVariant(std::string("Paris")), "Paris");
  form->Show();
  // Lets the pending layout and paint work run before the view info is read below.
  Application->ProcessMessages();
  auto& viewInfo = static_cast<TmzGridCardViewViewInfo&>(*view->ViewInfo());
  TmzGridCardRowCaptionViewInfo* caption = viewInfo.CardsViewInfo().Cards(0)->Rows(1)->CaptionCell();
  TmzGridFilterPopup* popup = TComponent::Create<TmzGridFilterPopup>(view, view);
  popup->ListBox().Font().Assign(grid->Font());
  const TRect r = caption->Bounds();
  TControl* site = caption->FilterButton()->Control();
  // The cell's bounds are relative to the control it is drawn on, whereas the popup is placed on
  // the screen. Only the top left corner is converted; the size is added back afterwards, so a
  // cell 100 wide whose left edge lands at 40 gives a right edge of 140.
  const TPoint topLeft = site->ClientToScreen({r.Left, r.Top});
  popup->DropDown(view->Rows(1), {topLeft.X, topLeft.Y, topLeft.X + r.Width(), topLeft.Y + r.Height()});
  popup->ListBox().SetItemIndex(7);
  Application->ProcessMessages();
  // Both pictures are taken while the popup is still open, so closing it has to stay the last
  // step.
  SaveControlImage(*popup, (AFolder / "filterdropdown.png").string());
  SaveControlImage(*form, (AFolder / "filterdropdown_grid.png").string());
  popup->ClosePopup();
}

// Everything created here is gone when the function returns or throws, which lets main stop the
// platform afterwards. An exception ends the run at that picture, and the later ones are not
// written.
void Render(const std::filesystem::path& AFolder) {
  RenderCustomFilter(AFolder);
  RenderDropDown(AFolder);
  // Declared ahead of the dialogs and the last form, so the source they are all linked to is
  // destroyed after them.
  std::unique_ptr<TComponent> owner(new TComponent(nullptr));
  TmzFilterItemsSource* source = MakeSource(owner.get());
  for (const TKind& kind : Kinds) {
    // Each kind gets a new dialog, so no focus or look carries over from the previous picture;
    // only the filter source is shared.
    std::unique_ptr<TfmFilterControlDialog> dialog(TComponent::Create<TfmFilterControlDialog>(nullptr));
    dialog->Prepare("");
    TmzFilterControl* control = dialog->FilterControl;
    control->SetLinkComponent(source);
    for (TmzControl* c : std::initializer_list<TmzControl*>{dialog->btOpen, dialog->btSave, dialog->btOk,
                                                            dialog->btCancel, dialog->btApply, control}) {
      c->LookAndFeel().SetNativeStyle(false);
      c->LookAndFeel().SetKind(kind.Kind);
    }
    dialog->Show();
    // The focus can only go to a control on a visible window, hence after Show. Row 3 is the
    // between condition, counting the root group as row 0, and value index 0 is its lower bound,
    // 20.
    control->SetFocus();
    control->SetFocusedPart(control->Rows(3), fcpValue, 0);
    SaveControlImage(*dialog, (AFolder / (std::string("filterbuilder_") + kind.FileName + ".png")).string());
  }
  {
    std::unique_ptr<TfmFilterControlDialog> dialog(TComponent::Create<TfmFilterControlDialog>(nullptr));
    dialog->FilterControl->SetLinkComponent(source);
    dialog->Show();
    dialog->FilterControl->SetFocus();
    // Row 1 is the Name condition. Activating acts on whatever part has the focus, so the item
    // part must be focused first; this opens the choice box whose popup window is saved below.
    dialog->FilterControl->SetFocusedPart(dialog->FilterControl->Rows(1), fcpItem);
    dialog->FilterControl->ActivateFocusedPart();
    Application->ProcessMessages();
    SaveControlImage(dialog->FilterControl->ChoiceBox().PopupWindow(),
                     (AFolder / "filterbuilder_itemlist.png").string());
    SaveControlImage(*dialog, (AFolder / "filterbuilder_itembox.png").string());
  }
  // The control needs a parent window to be shown, but only the control is saved, not the form
  // around it.
  std::unique_ptr<TForm> form(TComponent::Create<TForm>(nullptr));
  form->SetBounds(0, 0, 560, 220);
  auto* control = TComponent::Create<TmzFilterControl>(form.get());
  control->SetParent(form.get());
  control->SetAlign(alClient);
  control->SetLinkComponent(source);
  control->SetEnabled(false);
  form->Show();
  SaveControlImage(*control, (AFolder / "filtercontrol_disabled.png").string());
}

}  // namespace

// Returns 0 when all pictures were made, 1 when rendering threw and 2 when the folder argument is
// missing.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: filter_gallery <output folder>\n");
    return 2;
  }
  // Must happen before StartPlatform, since Qt picks its platform plugin when the application
  // object is created.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::filesystem::path folder = argv[1];
  // Creates missing parent folders as well and accepts a folder that already exists.
  std::filesystem::create_directories(folder);
  StartPlatform(argc, argv);
  SetCursorPos({5000, 5000});  // away from the forms: nothing paints hot
  int result = 0;
  try {
    Render(folder);
  } catch (const std::exception& AError) {
    std::fprintf(stderr, "filter_gallery: %s\n", AError.what());
    result = 1;
  }
  StopPlatform();
  return result;
}
