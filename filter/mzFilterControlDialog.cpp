/*
 * Builds the filter dialog in code and runs it modally around one filter control. The buttons only
 * forward to that control: loading a file changes its rows, and the source receives them when
 * Apply or OK calls ApplyFilter. Preparation must be complete before ShowModal, because showing
 * the form moves the focus and raises OnShow. The bounds stored when a dialog hides are picked up
 * by the constructor of the next one.
 */
#include "filter/mzFilterControlDialog.h"

#include <algorithm>
#include <optional>

#include "platform/base/ResourceText.h"
#include "platform/ui/Application.h"

namespace {
const TResourceString sCaption{"smzFilterBuilderCaption", "Filter builder"};
const TResourceString sUntitled{"smzFilterBuilderUntitled", "untitled.flt"};
const TResourceString sOpenTitle{"smzFilterBuilderOpenTitle", "Open an existing filter"};
const TResourceString sSaveTitle{"smzFilterBuilderSaveTitle", "Save the active filter to file"};
const TResourceString sOpen{"smzFilterBuilderOpen", "&Open..."};
const TResourceString sSave{"smzFilterBuilderSave", "&Save As..."};
const TResourceString sOk{"smzFilterBuilderOk", "OK"};
const TResourceString sCancel{"smzFilterBuilderCancel", "Cancel"};
const TResourceString sApply{"smzFilterBuilderApply", "&Apply"};
constexpr const char* GFilter = "Filters (*.flt)|*.flt";
constexpr const char* GDefaultExt = "flt";
constexpr int GMinWidth = 560, GMinHeight = 165;

// The bounds of the last dialog of this kind that closed in this process.
std::optional<TRect>& LastBounds() {
  // Empty until a dialog has been hidden for the first time; returned by reference so that DoHide
  // can write it.
  static std::optional<TRect> bounds;
  return bounds;
}

// Owner and parent are separate on purpose: btOk, for instance, is owned by the form but shown
// inside pnlRight.
template <class T>
T* Place(TComponent* AOwner, TWinControl* AParent, const std::string& AName) {
  T* control = TComponent::Create<T>(AOwner);
  control->SetName(AName);
  control->SetParent(AParent);
  return control;
}

TmzButton* MakeButton(TComponent* AOwner, TWinControl* AParent, const std::string& AName, int ALeft,
                      const std::string& ACaption) {
  TmzButton* button = Place<TmzButton>(AOwner, AParent, AName);
  button->SetBounds(ALeft, 8, 100, 23);
  button->SetCaption(ACaption);
  return button;
}
}  // namespace

TfmFilterControlDialog::TfmFilterControlDialog(TComponent* AOwner) : TForm(AOwner) {
  RegisterResourceTexts({sCaption, sUntitled, sOpenTitle, sSaveTitle, sOpen, sSave, sOk, sCancel, sApply});
  SetName("fmFilterControlDialog");
  SetBorderStyle(bsSizeable);
  SetBounds(0, 0, 560, 350);
  SetPosition(poScreenCenter);
  // First in the tab order: the control has the focus when the dialog shows.
  FilterControl = Place<TmzFilterControl>(this, this, "FilterControl");
  FilterControl->SetAlign(alClient);
  pnlBottom = Place<TWinControl>(this, this, "pnlBottom");
  pnlBottom->SetAlign(alBottom);
  pnlBottom->SetHeight(38);
  pnlRight = Place<TWinControl>(this, pnlBottom, "pnlRight");
  pnlRight->SetAlign(alRight);
  // Holds three buttons of 100 pixels at 0, 106 and 212, so the last ends at 312 and 6 pixels
  // remain. At the minimum form width of 560 about 242 pixels are left for Open and Save, which
  // end at 212; widening a button means revisiting these numbers and GMinWidth.
  pnlRight->SetWidth(318);
  btOpen = MakeButton(this, pnlBottom, "btOpen", 6, GetResourceText(sOpen));
  btSave = MakeButton(this, pnlBottom, "btSave", 112, GetResourceText(sSave));
  btOk = MakeButton(this, pnlRight, "btOk", 0, GetResourceText(sOk));
  btOk->SetDefault(true);
  btCancel = MakeButton(this, pnlRight, "btCancel", 106, GetResourceText(sCancel));
  btCancel->SetCancel(true);
  // Cancel needs no click handler, as its modal result closes the dialog. OK gets none here
  // because OkClick has to apply the filter first.
  btCancel->SetModalResult(mrCancel);
  btApply = MakeButton(this, pnlRight, "btApply", 212, GetResourceText(sApply));
  OpenDialog = TComponent::Create<TOpenDialog>(this);
  SaveDialog = TComponent::Create<TSaveDialog>(this);
  btOpen->OnClick = [this](TObject*) { OpenClick(); };
  btSave->OnClick = [this](TObject*) { SaveClick(); };
  btApply->OnClick = [this](TObject*) { ApplyClick(); };
  btOk->OnClick = [this](TObject*) { OkClick(); };
  FFileName = GetResourceText(sUntitled);
  UpdateCaption();
  // Comes last so that stored bounds replace the default size, and poDesigned replaces the
  // centring that would otherwise override the stored position.
  if (const std::optional<TRect>& bounds = LastBounds()) {
    SetPosition(poDesigned);
    SetBoundsRect(*bounds);
  }
}

void TfmFilterControlDialog::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Each dimension is raised on its own: a request for 400 x 300 becomes 560 x 300.
  TForm::SetBounds(ALeft, ATop, std::max(AWidth, GMinWidth), std::max(AHeight, GMinHeight));
}

void TfmFilterControlDialog::Prepare(const std::string& AInitialDirectory) {
  FFileName = GetResourceText(sUntitled);
  UpdateCaption();
  // The cast gives both list elements the same pointer type, which the braced list needs to be
  // deduced.
  for (TOpenDialog* dialog : {OpenDialog, static_cast<TOpenDialog*>(SaveDialog)}) {
    dialog->SetDefaultExt(GDefaultExt);
    dialog->SetFilter(GFilter);
    dialog->SetInitialDir(AInitialDirectory);
  }
  OpenDialog->SetTitle(GetResourceText(sOpenTitle));
  SaveDialog->SetTitle(GetResourceText(sSaveTitle));
  SaveDialog->SetOverwritePrompt(true);
}

void TfmFilterControlDialog::UpdateCaption() { SetCaption(GetResourceText(sCaption) + " - [" + FFileName + "]"); }

void TfmFilterControlDialog::OpenClick() {
  OpenDialog->SetFileName("");
  if (!OpenDialog->Execute()) return;
  // Raises when the file cannot be loaded, so the title keeps the previous name. The same order in
  // SaveClick names a file only once it has been written.
  FilterControl->LoadFilterFile(OpenDialog->FileName());
  FFileName = OpenDialog->FileName();
  UpdateCaption();
}

void TfmFilterControlDialog::SaveClick() {
  if (!SaveDialog->Execute()) return;
  FilterControl->SaveFilterFile(SaveDialog->FileName());
  FFileName = SaveDialog->FileName();
  UpdateCaption();
}

void TfmFilterControlDialog::ApplyClick() { FilterControl->ApplyFilter(); }

void TfmFilterControlDialog::OkClick() {
  // ApplyFilter runs the OnApplyFilter handler, which may destroy this dialog; the guard prevents
  // touching it afterwards. If ApplyFilter raises, the modal result stays unset and the dialog
  // remains open.
  const TDestructionGuard guard(this);
  FilterControl->ApplyFilter();
  if (guard.Alive()) SetModalResult(mrOk);
}

void TfmFilterControlDialog::DoShow() {
  if (FilterControl->CanFocus()) FilterControl->SetFocus();
  TForm::DoShow();
}

void TfmFilterControlDialog::DoHide() {
  LastBounds() = BoundsRect();
  TForm::DoHide();
}

bool ShowFilterControlDialog(TComponent* ASource, const TmzLookAndFeel* ALookAndFeel, TColor AColor,
                             const TFont* AFont, const std::string& AInitialDirectory, TNotifyEvent AOnShow,
                             TNotifyEvent AOnApply) {
  // The unique_ptr destroys the dialog on return and also when a step below raises, although
  // Application is its owner.
  std::unique_ptr<TfmFilterControlDialog> dialog(TComponent::Create<TfmFilterControlDialog>(Application));
  if (ALookAndFeel) {
    for (TmzControl* control :
         std::initializer_list<TmzControl*>{dialog->btOpen, dialog->btSave, dialog->btOk, dialog->btCancel,
                                            dialog->btApply, dialog->FilterControl})
      control->SetLookAndFeel(*ALookAndFeel);
  }
  if (AFont) dialog->Font().Assign(*AFont);
  dialog->FilterControl->SetLinkComponent(ASource);
  if (AColor != clDefault) dialog->FilterControl->SetColor(AColor);
  dialog->FilterControl->OnApplyFilter = std::move(AOnApply);
  dialog->Prepare(AInitialDirectory);
  dialog->OnShow = std::move(AOnShow);
  // Tells how the dialog was closed, not whether anything was applied: Apply followed by Cancel
  // returns false with the source already changed.
  return dialog->ShowModal() == mrOk;
}
