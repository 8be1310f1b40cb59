// Renders the stand-alone editors in every look-and-feel kind and state, for looking at them without
// running the demo:
//
//   editor_gallery <output folder> [DATA FOLDER]
//
// Runs without a display (the offscreen platform is chosen unless QT_QPA_PLATFORM says otherwise).
// Writes <editor>_<kind>.png for the editors textedit, spinedit, checkbox, imagecombobox and
// lookupcombobox and the kinds flat, standard, ultraflat, office11 and native. Each sheet has a row per
// state: normal, focused, disabled, and for the drop-down editors dropped down (the editor with its
// open drop-down window under it). The check box shows unchecked, checked and grayed side by side; the
// image combo box lists the genders with two pictures drawn here; the lookup combo box lists the
// demo's countries (ACRONYM, NAME; key ID). The tables are opened as the demo opens them, from DATA
// FOLDER when given, else from the Data/ folder found upwards from the executable's folder.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "demo/DemoTables.h"
#include "editors/mzCheckBox.h"
#include "editors/mzImageComboBox.h"
#include "editors/mzLookupComboBox.h"
#include "editors/mzSpinEdit.h"
#include "editors/mzTextEdit.h"
#include "platform/base/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/Mouse.h"
#include "platform/ui/Platform.h"
#include "platform/ui/Snapshot.h"
#include "tools/ToolSupport.h"

namespace {

constexpr int LabelWidth = 90;
constexpr int TitleHeight = 24;
constexpr int Gap = 10;
constexpr int Margin = 4;  // around each editor: its focus and frame show against the form
constexpr int EditorLeft = 8, EditorTop = 8, EditorWidth = 200;

struct TKind {
  const char* FileName;
  const char* Caption;
  TmzLookAndFeelKind Kind;
  bool Native;
};
const TKind Kinds[] = {{"flat", "Flat", lfFlat, false},
                       {"standard", "Standard", lfStandard, false},
                       {"ultraflat", "UltraFlat", lfUltraFlat, false},
                       {"office11", "Office11", lfOffice11, false},
                       {"native", "native", lfUltraFlat, true}};

enum TState { stNormal, stFocused, stDisabled, stDropped };
const char* const StateCaptions[] = {"normal", "focused", "disabled", "dropped down"};

// What the editors are made from: the demo's tables and the gender pictures.
struct TSources {
  std::string DataFolder;
  TImageList* GenderImages = nullptr;
};

struct TEditorKind {
  const char* FileName;
  const char* Caption;
  bool DropDown;
  // The values shown side by side in each state.
  std::vector<TVariant> Values;
  std::vector<const char*> ValueCaptions;
  // Makes the editor on AForm (its bounds are set afterwards).
  std::function<TmzCustomEdit*(TForm* AForm, const TSources& ASources)> Make;
};

const TEditorKind Editors[] = {
    {"textedit",
     "Text edit",
     false,
     {TVariant("Some text")},
     {""},
     [](TForm* AForm, const TSources&) -> TmzCustomEdit* { return TComponent::Create<TmzTextEdit>(AForm); }},
    {"spinedit",
     "Spin edit",
     false,
     {TVariant(300)},
     {""},
     [](TForm* AForm, const TSources&) -> TmzCustomEdit* {
       auto* spin = TComponent::Create<TmzSpinEdit>(AForm);
       spin->Properties().SetMaxValue(1000);
       return spin;
     }},
    {"checkbox",
     "Check box",
     false,
     {TVariant(false), TVariant(true), TVariant::Null()},
     {"unchecked", "checked", "grayed"},
     [](TForm* AForm, const TSources&) -> TmzCustomEdit* {
       auto* check = TComponent::Create<TmzCheckBox>(AForm);
       check->Properties().SetAllowGrayed(true);
       check->SetCaption("Cell &Auto Height");
       return check;
     }},
    {"imagecombobox",
     "Image combo box",
     true,
     {TVariant(false), TVariant(true)},
     {"Female", "Male"},
     [](TForm* AForm, const TSources& ASources) -> TmzCustomEdit* {
       auto* combo = TComponent::Create<TmzImageComboBox>(AForm);
       auto& properties = static_cast<TmzImageComboBoxProperties&>(combo->Properties());
       tools::SetGenderItems(properties, ASources.GenderImages);
       return combo;
     }},
    {"lookupcombobox",
     "Lookup combo box",
     true,
     {TVariant(276)},
     {""},
     [](TForm* AForm, const TSources& ASources) -> TmzCustomEdit* {
       TDemoTables tables = CreateDemoTables(AForm, false);
       tables.Database->SetParams({"PATH=" + ASources.DataFolder});
       OpenDemoTables(tables);
       auto* combo = TComponent::Create<TmzLookupComboBox>(AForm);
       auto& properties = static_cast<TmzLookupComboBoxProperties&>(combo->Properties());
       properties.SetListSource(tables.dsCountries);
       properties.SetKeyFieldNames("ID");
       properties.SetListFieldNames("ACRONYM;NAME");
       properties.SetListFieldIndex(1);
       return combo;
     }},
};

void Label(TCanvas& ACanvas, const std::string& AText, int AX, int AY, bool ABold) {
  ACanvas.Font().SetName("Tahoma");
  ACanvas.Font().SetHeight(-11);
  ACanvas.Font().SetStyle(ABold ? TFontStyles{fsBold} : TFontStyles{});
  ACanvas.Font().SetColor(clBlack);
  ACanvas.Brush().SetStyle(bsClear);
  ACanvas.TextOut(AX, AY, AText);
  ACanvas.Brush().SetStyle(bsSolid);
}

// Pictures of controls, through a scratch file (the snapshot service writes files).
class TGrabber {
public:
  explicit TGrabber(std::filesystem::path AScratch) : FScratch(std::move(AScratch)) {}
  ~TGrabber() {
    std::error_code error;
    std::filesystem::remove(FScratch, error);
  }
  TGrabber(const TGrabber&) = delete;
  TGrabber& operator=(const TGrabber&) = delete;

  // AControl's picture, cut to ACut (in the control's coordinates) when given.
  std::unique_ptr<TBitmap> Grab(const TControl& AControl, const TRect* ACut = nullptr) {
    Application->ProcessMessages();
    SaveControlImage(AControl, FScratch.string());
    auto whole = MakeObject<TBitmap>();
    if (!whole->LoadFromFile(FScratch.string())) throw Exception("cannot read back " + FScratch.string());
    if (!ACut) return whole;
    auto part = MakeObject<TBitmap>(ACut->Width(), ACut->Height());
    part->Canvas().DrawBitmapRect({0, 0, ACut->Width(), ACut->Height()}, *whole, *ACut);
    return part;
  }

private:
  std::filesystem::path FScratch;
};

// One cell of a state row: the editor, and under it its open drop-down window.
struct TCell {
  std::unique_ptr<TBitmap> Editor;
  std::unique_ptr<TBitmap> DropDown;
  int Height() const { return Editor->Height() + (DropDown ? DropDown->Height() : 0); }
  int Width() const { return std::max(Editor->Width(), DropDown ? DropDown->Width() + Margin : 0); }
};

// The cells of one state, a cell per value.
std::vector<TCell> RenderState(const TEditorKind& AEditor, const TKind& AKind, TState AState,
                               const TSources& ASources, TGrabber& AGrabber) {
  std::vector<TCell> cells;
  for (const TVariant& value : AEditor.Values) {
    auto* form = Application->CreateForm<TForm>();
    const std::unique_ptr<TForm> owner(form);
    TmzCustomEdit* editor = AEditor.Make(form, ASources);
    editor->SetParent(form);
    editor->SetBounds(EditorLeft, EditorTop, EditorWidth, 21);
    editor->Style().LookAndFeel().SetKind(AKind.Kind);
    editor->Style().LookAndFeel().SetNativeStyle(AKind.Native);
    editor->SetEditValue(value);
    // Takes the focus away from the editor; it lies outside the picture.
    auto* other = TComponent::Create<TEdit>(form);
    other->SetParent(form);
    form->SetBounds(0, 0, EditorLeft + EditorWidth + 2 * Margin, EditorTop + editor->Height() + 60);
    other->SetBounds(EditorLeft, form->ClientHeight() - 28, 80, 21);
    form->Show();
    editor->SetEnabled(AState != stDisabled);
    if (AState == stNormal || AState == stDisabled)
      other->SetFocus();
    else
      editor->SetFocus();
    auto* popupEdit = dynamic_cast<TmzCustomPopupEdit*>(editor);
    if (AState == stDropped) {
      popupEdit->DropDown();
      if (!popupEdit->DroppedDown()) throw Exception(std::string(AEditor.Caption) + " did not drop down");
    }
    Application->ProcessMessages();
    TCell cell;
    TRect cut = editor->BoundsRect();
    cut = {cut.Left - Margin, cut.Top - Margin, cut.Right + Margin, cut.Bottom + Margin};
    cell.Editor = AGrabber.Grab(*form, &cut);
    if (AState == stDropped) {
      cell.DropDown = AGrabber.Grab(popupEdit->PopupWindow());
      popupEdit->CloseUp(false);
    }
    cells.push_back(std::move(cell));
  }
  return cells;
}

void RenderSheet(const TEditorKind& AEditor, const TKind& AKind, const std::filesystem::path& AFolder,
                 const TSources& ASources) {
  TGrabber grabber(AFolder / ("editor_scratch_" + std::string(AEditor.FileName) + ".png"));
  std::vector<std::vector<TCell>> rows;
  const int stateCount = AEditor.DropDown ? 4 : 3;
  for (int state = 0; state < stateCount; ++state)
    rows.push_back(RenderState(AEditor, AKind, TState(state), ASources, grabber));

  const bool captioned = AEditor.ValueCaptions.size() > 1;
  std::vector<int> columnWidths(AEditor.Values.size(), 0);
  int height = TitleHeight + (captioned ? TitleHeight : 0);
  for (const std::vector<TCell>& row : rows) {
    int rowHeight = 0;
    for (size_t i = 0; i < row.size(); ++i) {
      columnWidths[i] = std::max(columnWidths[i], row[i].Width());
      rowHeight = std::max(rowHeight, row[i].Height());
    }
    height += rowHeight + Gap;
  }
  int width = LabelWidth;
  for (int w : columnWidths) width += w + Gap;

  TBitmap sheet(std::max(width, 320), height);
  TCanvas& canvas = sheet.Canvas();
  canvas.FillSolidRect({0, 0, sheet.Width(), sheet.Height()}, clWhite);
  Label(canvas, std::string(AEditor.Caption) + " - " + AKind.Caption, Gap, 5, true);
  int top = TitleHeight;
  if (captioned) {
    int left = LabelWidth;
    for (size_t i = 0; i < columnWidths.size(); ++i) {
      Label(canvas, AEditor.ValueCaptions[i], left + Margin, top + 4, false);
      left += columnWidths[i] + Gap;
    }
    top += TitleHeight;
  }
  for (size_t state = 0; state < rows.size(); ++state) {
    int left = LabelWidth, rowHeight = 0;
    Label(canvas, StateCaptions[state], Gap, top + Margin + 3, false);
    for (size_t i = 0; i < rows[state].size(); ++i) {
      const TCell& cell = rows[state][i];
      canvas.Draw(left, top, *cell.Editor);
      // The window drops down from the editor's bottom edge, its left edge at the editor's.
      if (cell.DropDown) canvas.Draw(left + Margin, top + cell.Editor->Height() - Margin, *cell.DropDown);
      rowHeight = std::max(rowHeight, cell.Height());
      left += columnWidths[i] + Gap;
    }
    top += rowHeight + Gap;
  }
  const std::string file = (AFolder / (std::string(AEditor.FileName) + "_" + AKind.FileName + ".png")).string();
  if (!sheet.SaveToFile(file)) throw Exception("cannot write " + file);
  std::printf("%s\n", file.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: editor_gallery <output folder> [data folder]\n");
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::filesystem::path folder = argv[1];
  TSources sources;
  sources.DataFolder = tools::ResolveDataFolder("editor_gallery", argc > 2 ? argv[2] : "");
  if (sources.DataFolder.empty()) return 2;
  std::filesystem::create_directories(folder);
  StartPlatform(argc, argv);
  // The offscreen pointer starts over the forms: it goes away, else every editor paints hot.
  SetCursorPos({5000, 5000});
  int result = 0;
  try {
    const std::unique_ptr<TImageList> genders = tools::MakeGenderImages();
    sources.GenderImages = genders.get();
    for (const TEditorKind& editor : Editors)
      for (const TKind& kind : Kinds) RenderSheet(editor, kind, folder, sources);
  } catch (const std::exception& AError) {
    std::fprintf(stderr, "editor_gallery: %s\n", AError.what());
    result = 1;
  }
  StopPlatform();
  return result;
}
