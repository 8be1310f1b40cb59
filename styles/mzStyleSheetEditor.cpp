/*
 * Builds the dialog in code, fills it from a sheet and turns clicks into changes of the working
 * styles. LoadStyleSheet pairs each list entry with the style at the same position in FStyles, and
 * measuring, drawing and selection rely on that pairing. The check box and button handlers change
 * the selected styles and then, even after a failure, refresh the list and call UpdateControls.
 * The sheet being edited is written only by ShowStyleSheetEditor, once the dialog has closed with
 * OK.
 */
#include "styles/mzStyleSheetEditor.h"

#include <algorithm>
#include <cstring>

#include "platform/base/Exception.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/OpenPictureDialog.h"
#include "styles/mzStyleSheetClasses.h"

namespace {
// The value each check box shows and the values it switches, by the box's Tag.
struct TBoxValues {
  TmzStyleValue Shown;
  TmzStyleValues Mask;
};
// Indexed by a box's Tag, so the order must match the rows in the constructor: bitmap 0, colour 1,
// font 2. The font box shows svFont alone but switches svTextColor along with it.
constexpr TBoxValues BoxValues[] = {
    {svBitmap, TmzStyleValues{svBitmap}},
    {svColor, TmzStyleValues{svColor}},
    {svFont, TmzStyleValues{svFont, svTextColor}},
};
constexpr int BoxBitmap = 0, BoxFont = 2;

// AOwner decides the control's lifetime, AParent only where it appears; the callers here pass the
// form as owner for every control, however deeply it is nested.
template <class T>
T* Place(TComponent* AOwner, const char* AName, TWinControl* AParent) {
  T* control = TComponent::Create<T>(AOwner);
  control->SetName(AName);
  control->SetParent(AParent);
  return control;
}

TPanel* PlacePanel(TComponent* AOwner, const char* AName, TWinControl* AParent, TAlign AAlign) {
  TPanel* panel = Place<TPanel>(AOwner, AName, AParent);
  panel->SetBevelOuter(bvNone);
  panel->SetAlign(AAlign);
  return panel;
}

// Ends the update of the controls whatever happens inside.
class TUpdatingControls {
public:
  // While the flag is set cbClick returns at once, so a box state set by UpdateControls is not
  // taken for a user's click and written back into the styles.
  explicit TUpdatingControls(bool& AFlag) : FFlag(AFlag) { FFlag = true; }
  ~TUpdatingControls() { FFlag = false; }
  TUpdatingControls(const TUpdatingControls&) = delete;
  TUpdatingControls& operator=(const TUpdatingControls&) = delete;

private:
  bool& FFlag;
};

// Runs AAfter once ABody is done, also when ABody fails (the failure then goes on).
template <class TBody, class TAfter>
void RunThenAlways(TBody&& ABody, TAfter&& AAfter) {
  try {
    ABody();
  } catch (...) {
    AAfter();
    throw;
  }
  AAfter();
}
}  // namespace

TfrmmzStyleSheetEditor::TfrmmzStyleSheetEditor(TComponent* AOwner) : TForm(AOwner) {
  SetName("frmmzStyleSheetEditor");
  SetCaption("StyleSheet Editor");
  SetPosition(poScreenCenter);
  SetColor(clBtnFace);
  SetClientWidth(319);
  SetClientHeight(338);

  pnlBottom = PlacePanel(this, "pnlBottom", this, alBottom);
  pnlBottom->SetHeight(35);
  Bevel = Place<TBevel>(this, "Bevel", pnlBottom);
  Bevel->SetShape(bsTopLine);
  Bevel->SetAlign(alTop);
  Bevel->SetHeight(2);
  pnlButtons = PlacePanel(this, "pnlButtons", pnlBottom, alRight);
  pnlButtons->SetWidth(169);
  btnOK = Place<TButton>(this, "btnOK", pnlButtons);
  btnOK->SetBounds(7, 4, 75, 25);
  btnOK->SetCaption("OK");
  btnOK->SetDefault(true);
  btnOK->SetModalResult(mrOk);
  bntCancel = Place<TButton>(this, "bntCancel", pnlButtons);
  bntCancel->SetBounds(88, 4, 75, 25);
  bntCancel->SetCaption("Cancel");
  bntCancel->SetCancel(true);
  bntCancel->SetModalResult(mrCancel);

  pnlClient = PlacePanel(this, "pnlClient", this, alClient);
  pnlClient->SetBorderWidth(4);
  pnlStyles = PlacePanel(this, "pnlStyles", pnlClient, alLeft);
  pnlStyles->SetWidth(163);
  pnlStylesCaption = PlacePanel(this, "pnlStylesCaption", pnlStyles, alTop);
  pnlStylesCaption->SetHeight(21);
  pnlStylesCaption->SetAlignment(taLeftJustify);
  pnlStylesCaption->SetCaption("Styles");
  pnlStylesClient = PlacePanel(this, "pnlStylesClient", pnlStyles, alClient);
  pnlStylesButtons = PlacePanel(this, "pnlStylesButtons", pnlStylesClient, alBottom);
  pnlStylesButtons->SetHeight(88);
  lbStyles = Place<TListBox>(this, "lbStyles", pnlStylesClient);
  lbStyles->SetAlign(alClient);
  // With variable owner drawing the list asks the handlers below for each entry's height and
  // picture, so they are attached before LoadStyleSheet adds entries.
  lbStyles->SetStyle(lbOwnerDrawVariable);
  lbStyles->SetItemHeight(16);
  lbStyles->SetMultiSelect(true);
  lbStyles->OnClick = [this](TObject* ASender) { lbStylesClick(ASender); };
  lbStyles->OnDrawItem = [this](TObject* ASender, int AIndex, TRect ARect, TOwnerDrawState AState) {
    lbStylesDrawItem(ASender, AIndex, ARect, AState);
  };
  lbStyles->OnMeasureItem = [this](TObject* ASender, int AIndex, int& AHeight) {
    lbStylesMeasureItem(ASender, AIndex, AHeight);
  };

  // Button and Box are references to the form's own pointer members, so filling a row in the loop
  // below sets btnBitmap, cbBitmap and the others.
  struct TRow {
    TButton*& Button;
    const char* ButtonName;
    TCheckBox*& Box;
    const char* BoxName;
    const char* Caption;
    int Top;
  };
  const TRow rows[] = {{btnBitmap, "btnBitmap", cbBitmap, "cbBitmap", "&Bitmap", 4},
                       {btnColor1, "btnColor1", cbColor, "cbColor", "&Color", 33},
                       {btnFont1, "btnFont1", cbFont, "cbFont", "&Font", 62}};
  int tag = 0;
  for (const TRow& row : rows) {
    row.Button = Place<TButton>(this, row.ButtonName, pnlStylesButtons);
    row.Button->SetBounds(2, row.Top, 25, 25);
    row.Button->SetCaption("...");
    row.Box = Place<TCheckBox>(this, row.BoxName, pnlStylesButtons);
    row.Box->SetBounds(35, row.Top, 120, 25);
    row.Box->SetCaption(row.Caption);
    // Tags count up in row order and become the index into BoxValues; a new or moved row needs the
    // same change there.
    row.Box->SetTag(tag++);
    row.Box->OnClick = [this](TObject* ASender) { cbClick(ASender); };
  }
  btnBitmap->OnClick = [this](TObject* ASender) { btnBitmapClick(ASender); };
  btnColor1->OnClick = [this](TObject* ASender) { btnColor1Click(ASender); };
  btnFont1->OnClick = [this](TObject* ASender) { btnFont1Click(ASender); };

  pnlPreview = PlacePanel(this, "pnlPreview", pnlClient, alClient);
  pnlPreviewCaption = PlacePanel(this, "pnlPreviewCaption", pnlPreview, alTop);
  pnlPreviewCaption->SetHeight(21);
  pnlPreviewCaption->SetAlignment(taLeftJustify);
  pnlPreviewCaption->SetCaption("Preview");
  pnlPreviewClient = PlacePanel(this, "pnlPreviewClient", pnlPreview, alClient);

  FontDialog = TComponent::Create<TFontDialog>(this);
  FontDialog->SetName("FontDialog");
  ColorDialog = TComponent::Create<TColorDialog>(this);
  ColorDialog->SetName("ColorDialog");

  // Wraps the list's own canvas, so what lbStylesDrawItem paints through FCanvas and through the
  // list's canvas lands on the same surface.
  FCanvas = std::make_unique<TmzCanvas>(&lbStyles->Canvas());
}

TfrmmzStyleSheetEditor::~TfrmmzStyleSheetEditor() {
  // The preview's view uses the copy, and the copy's slots hold the working styles: each goes before
  // what it uses.
  FPreview.reset();
  FStyleSheet.reset();
}

// Adds up Left from the list through its parents, stopping before the form, whose own Left is a
// screen position. LoadStyleSheet uses the sum as the margin on both sides: an offset of 4 with
// the styles panel at 163 gives a client width of 163 + 2 * 4 = 171 without a preview.
int TfrmmzStyleSheetEditor::ListLeftOffset() const {
  int left = 0;
  for (const TControl* c = lbStyles; c && c != this; c = c->Parent()) left += c->Left();
  return left;
}

void TfrmmzStyleSheetEditor::LoadStyleSheet(const TmzCustomStyleSheet& ASheet) {
  const TmzStyleSheetClass sheetClass = StyleSheetClassOf(ASheet);
  if (!sheetClass)
    throw EInvalidOperation("The style sheet class " + TObject::ClassNameOf(typeid(ASheet)) +
                            " is not registered");
  // The old preview goes first because its view uses the sheet released on the next line.
  FPreview.reset();
  FStyleSheet.reset(sheetClass->Create(nullptr));

  TmzCustomStyles& styles = FStyleSheet->Styles();
  // Sorted as a copy, since SlotProperties only gives read access to the set's own table. The
  // comparison is by character code, so upper case names come before lower case ones.
  std::vector<TmzStyleSlotProperty> properties(styles.SlotProperties().begin(), styles.SlotProperties().end());
  std::sort(properties.begin(), properties.end(),
            [](const TmzStyleSlotProperty& A, const TmzStyleSlotProperty& B) {
              return std::strcmp(A.Name, B.Name) < 0;
            });
  for (const TmzStyleSlotProperty& property : properties) {
    auto* style = TComponent::Create<TmzStyle>(this);
    // GetSlotStyle also answers a style inherited from a fallback sheet, so the working style
    // starts with the values in effect. An empty slot, or a style that is not a TmzStyle, leaves
    // the working style as created.
    if (const auto* source = dynamic_cast<const TmzStyle*>(ASheet.Styles().GetSlotStyle(property.Index)))
      style->Assign(*source);
    // The slot is filled even when the source had no style, so the copy has no empty published
    // slot and CopyStyleSheetStyles will not clear any slot of the edited sheet.
    styles.SetSlotStyle(property.Index, style);
    FStyles.push_back(style);  // before the entry: measuring it reads the style
    lbStyles->AddItem(property.Name);
  }

  const TmzStyleSheetEditorPreviewClass previewClass = FindPreviewClass(sheetClass);
  if (!previewClass) {
    pnlPreview->Hide();
    SetClientWidth(pnlStyles->Width() + 2 * ListLeftOffset());
    return;
  }
  FPreview = previewClass->Create(this);
  if (TControl* control = FPreview->Control()) {
    control->SetParent(pnlPreviewClient);
    control->SetAlign(alClient);
  }
  FPreview->SetStyleSheet(FStyleSheet.get());
  const TSize size = FPreview->GetSize();
  SetClientWidth(size.cx + pnlStyles->Width() + 2 * ListLeftOffset());
  // The height only grows, by what the preview lacks: a panel 200 high and a preview needing 240
  // add 40 to the form. The width above is set to fit exactly and may also shrink.
  if (pnlPreviewClient->Height() < size.cy) SetClientHeight(ClientHeight() + size.cy - pnlPreviewClient->Height());
}

std::vector<TmzStyle*> TfrmmzStyleSheetEditor::SelectedStyles() const {
  std::vector<TmzStyle*> result;
  for (int i = 0; i < lbStyles->Count(); ++i)
    if (lbStyles->Selected(i)) result.push_back(FStyles[size_t(i)]);
  return result;
}

// In a multiple selection list the item index can rest on an entry that is not selected, so this
// style only provides the starting value of a dialog; changes go to SelectedStyles.
TmzStyle* TfrmmzStyleSheetEditor::CurrentStyle() const {
  const int index = lbStyles->ItemIndex();
  if (index >= 0 && index < StyleCount()) return FStyles[size_t(index)];
  const std::vector<TmzStyle*> selected = SelectedStyles();
  return selected.empty() ? nullptr : selected.front();
}

void TfrmmzStyleSheetEditor::UpdateControls() {
  const TUpdatingControls updating(FUpdatingControls);
  const std::vector<TmzStyle*> selected = SelectedStyles();
  const bool any = !selected.empty();
  for (TButton* button : {btnBitmap, btnColor1, btnFont1}) button->SetEnabled(any);
  for (TCheckBox* box : {cbBitmap, cbColor, cbFont}) {
    box->SetEnabled(any);
    if (!any) {
      box->SetState(cbUnchecked);
      continue;
    }
    const TmzStyleValue value = BoxValues[box->Tag()].Shown;
    const bool first = selected.front()->IsAssigned(value);
    // Comparing with the first selected style is enough to find a mixture. Two entries of which
    // one assigns a colour give a grayed box; if both do, it is checked, and if neither does,
    // unchecked.
    const bool differ = std::any_of(selected.begin(), selected.end(),
                                    [&](const TmzStyle* AStyle) { return AStyle->IsAssigned(value) != first; });
    box->SetState(differ ? cbGrayed : first ? cbChecked : cbUnchecked);
  }
}

void TfrmmzStyleSheetEditor::RemeasureStyles() {
  // The list keeps its selection while it measures again.
  lbStyles->MeasureItems();
}

void TfrmmzStyleSheetEditor::lbStylesClick(TObject*) { UpdateControls(); }

void TfrmmzStyleSheetEditor::lbStylesMeasureItem(TObject*, int AIndex, int& AHeight) {
  const TmzStyle* style = FStyles.at(size_t(AIndex));
  // Without a font of its own the entry takes the list's standard height, set to 16 in the
  // constructor; otherwise the height is that of its text in the style's font plus 2 pixels.
  if (!style->IsAssigned(svFont)) {
    AHeight = lbStyles->ItemHeight();
    return;
  }
  TCanvas& canvas = lbStyles->Canvas();
  canvas.Font().Assign(style->Font());
  AHeight = canvas.TextHeight(lbStyles->Items(AIndex)) + 2;
}

void TfrmmzStyleSheetEditor::lbStylesDrawItem(TObject*, int AIndex, TRect ARect, TOwnerDrawState AState) {
  const TmzStyle* style = FStyles.at(size_t(AIndex));
  const bool selected = AState.Contains(odSelected);
  TCanvas& canvas = lbStyles->Canvas();
  // A selected entry skips the style's colours and bitmap and keeps those already on the canvas,
  // so the selection stays visible. For the others a non-empty bitmap wins over the colour.
  if (!selected && style->IsAssigned(svColor)) canvas.Brush().SetColor(style->Color());
  if (!selected && style->IsAssigned(svBitmap) && !style->Bitmap().Empty())
    FCanvas->FillRect(ARect, &style->Bitmap());
  else
    canvas.FillRect(ARect);
  TRect textRect = ARect;
  textRect.Left += 2;
  if (style->IsAssigned(svFont)) {
    // Assigning the font also brings in its colour, so the canvas colour is put back afterwards.
    // The text colour is a separate style value and is applied below only when assigned.
    const TColor color = canvas.Font().Color();
    canvas.Font().Assign(style->Font());
    canvas.Font().SetColor(color);
  }
  if (!selected && style->IsAssigned(svTextColor)) canvas.Font().SetColor(style->TextColor());
  // A clear brush lets the text be drawn without painting over the bitmap or colour behind it; the
  // solid style is restored afterwards for later fills.
  canvas.Brush().SetStyle(bsClear);
  FCanvas->DrawText(lbStyles->Items(AIndex), textRect, tfSingleLine | tfAlignVCenter | tfAlignLeft);
  canvas.Brush().SetStyle(bsSolid);
}

void TfrmmzStyleSheetEditor::cbClick(TObject* ASender) {
  if (FUpdatingControls) return;
  auto* box = static_cast<TCheckBox*>(ASender);
  const int index = box->Tag();
  const TBoxValues& values = BoxValues[index];
  RunThenAlways(
      [&] {
        for (TmzStyle* style : SelectedStyles()) {
          // A grayed box matches neither branch and leaves the styles unchanged.
          if (box->State() == cbUnchecked) {
            style->SetAssignedValues(style->AssignedValues() - values.Mask);
          } else if (box->State() == cbChecked) {
            // A style without a picture has no bitmap to switch on.
            if (index == BoxBitmap && (style->Bitmap().Width() <= 0 || style->Bitmap().Height() <= 0)) continue;
            style->SetAssignedValues(style->AssignedValues() + values.Mask);
          }
        }
      },
      [&] {
        if (index == BoxFont)
          RemeasureStyles();
        else
          lbStyles->Invalidate();
        // Reads the result back from the styles, since the click may not have reached all of them.
        // Checking the bitmap box for two entries of which only one has a picture leaves it
        // grayed.
        UpdateControls();
      });
}

void TfrmmzStyleSheetEditor::btnColor1Click(TObject*) {
  RunThenAlways(
      [&] {
        if (const TmzStyle* current = CurrentStyle()) ColorDialog->SetColor(current->Color());
        // Cancelling leaves only this lambda, so the refresh below still runs and the styles keep
        // their colours.
        if (!ColorDialog->Execute()) return;
        for (TmzStyle* style : SelectedStyles()) style->SetColor(ColorDialog->Color());
      },
      [&] {
        lbStyles->Invalidate();
        UpdateControls();
      });
}

void TfrmmzStyleSheetEditor::btnFont1Click(TObject*) {
  RunThenAlways(
      [&] {
        if (const TmzStyle* current = CurrentStyle()) {
          FontDialog->Font().Assign(current->Font());
          // The font dialog has a single colour, carried by its font, so the text colour is put
          // there before it opens and read back from there for each style.
          FontDialog->Font().SetColor(current->TextColor());
        }
        if (!FontDialog->Execute()) return;
        for (TmzStyle* style : SelectedStyles()) {
          style->SetFont(FontDialog->Font());
          style->SetTextColor(FontDialog->Font().Color());
        }
      },
      [&] {
        // A new font can change the entries' heights, so a repaint alone, as after a colour
        // change, would not be enough.
        RemeasureStyles();
        UpdateControls();
      });
}

void TfrmmzStyleSheetEditor::btnBitmapClick(TObject*) {
  std::unique_ptr<TOpenPictureDialog> dialog(TComponent::Create<TOpenPictureDialog>(nullptr));
  dialog->SetFilter("Bitmaps (*.bmp)|*.bmp");
  dialog->SetOptions({ofHideReadOnly, ofFileMustExist, ofEnableSizing});
  dialog->SetFileName("");
  RunThenAlways(
      [&] {
        if (!dialog->Execute()) return;
        // The file is loaded again for each selected style, straight into that style's own bitmap.
        for (TmzStyle* style : SelectedStyles()) LoadBitmapFromFile(style->Bitmap(), dialog->FileName());
      },
      [&] {
        lbStyles->Invalidate();
        UpdateControls();
      });
}

// The form has no owner and is destroyed on return or on an exception, and the working copy goes
// with it, so the copying back happens while it still exists. An unregistered sheet class raises
// before the dialog is shown.
bool ShowStyleSheetEditor(TmzCustomStyleSheet& ASheet, const TmzStyleNameCallback& ANameCallback) {
  std::unique_ptr<TfrmmzStyleSheetEditor> form(TComponent::Create<TfrmmzStyleSheetEditor>(nullptr));
  form->LoadStyleSheet(ASheet);
  form->UpdateControls();
  const bool confirmed = form->ShowModal() == mrOk;
  if (confirmed) CopyStyleSheetStyles(ASheet, *form->StyleSheet(), ANameCallback);
  return confirmed;
}
