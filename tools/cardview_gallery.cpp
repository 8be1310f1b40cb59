// Renders a card view over the demo's persons table in every look-and-feel kind, for looking at card
// layout and painting without running the demo:
//
//   cardview_gallery <output folder> [DATA FOLDER]
//
// Runs without a display (the offscreen platform is chosen unless QT_QPA_PLATFORM says otherwise).
// Writes cardview_flat.png, cardview_standard.png, cardview_ultraflat.png, cardview_office11.png and
// cardview_native.png; each holds five labelled panels: cards in columns and in visual rows, each with
// automatic cell height on and off, and a view too short for its cards (row scroll buttons), with
// the first card scrolled down by one row. The tables are opened as the demo opens them, from DATA
// FOLDER when given, else from the first Data/ folder holding the built tables (Persons.DB) found
// upwards from the executable's folder (<build>/tools finds <build>/Data), then from the current
// directory.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/mzDBDataController.h"
#include "demo/DemoTables.h"
#include "grid/card/mzGridCardViewInfo.h"
#include "grid/card/mzGridCardViewViewInfo.h"
#include "grid/card/mzGridDBCardView.h"
#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridLevel.h"
#include "grid/framework/mzGridSite.h"
#include "grid/table/mzGridTableController.h"
#include "platform/base/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Form.h"
#include "platform/ui/Platform.h"
#include "platform/ui/Snapshot.h"
#include "tools/ToolSupport.h"

namespace {

constexpr int PanelWidth = 640;
constexpr int PanelHeight = 330;
constexpr int ShortHeight = 150;
constexpr int CaptionHeight = 18;
constexpr int Gap = 10;

const char* const Fields[] = {"FullName",        "ID",        "FIRSTNAME",   "SECONDNAME",
                              "GENDER",          "BIRTHNAME", "DATEOFBIRTH", "BIRTHCOUNTRY",
                              "LOCATIONOFBIRTH", "BIOGRAPHY", "NICKNAME"};

struct TKind {
  const char* FileName;
  TmzLookAndFeelKind Kind;
  bool Native;
};
const TKind Kinds[] = {{"flat", lfFlat, false},
                       {"standard", lfStandard, false},
                       {"ultraflat", lfUltraFlat, false},
                       {"office11", lfOffice11, false},
                       {"native", lfUltraFlat, true}};

struct TPanel {
  const char* Caption;
  TmzGridCardViewLayoutDirection Direction;
  bool CellAutoHeight;
  int Height;
  bool ScrollFirstCard;
};
const TPanel Panels[] = {
    {"columns (ldHorizontal), CellAutoHeight on", ldHorizontal, true, PanelHeight, false},
    {"columns (ldHorizontal), CellAutoHeight off", ldHorizontal, false, PanelHeight, false},
    {"visual rows (ldVertical), CellAutoHeight on", ldVertical, true, PanelHeight, false},
    {"visual rows (ldVertical), CellAutoHeight off", ldVertical, false, PanelHeight, false},
    {"too short for the rows: scroll buttons, first card scrolled once", ldHorizontal, false, ShortHeight, true},
};

// A window holding one grid with one card view over the persons, laid out as APanel says.
TForm* MakeCardWindow(const TKind& AKind, const TPanel& APanel, const std::string& ADataFolder) {
  auto* form = Application->CreateForm<TForm>();
  form->SetBounds(0, 0, PanelWidth, APanel.Height);
  TDemoTables tables = CreateDemoTables(form, false);
  if (!ADataFolder.empty()) tables.Database->SetParams({"PATH=" + ADataFolder});
  OpenDemoTables(tables);

  auto* grid = TComponent::Create<TmzGrid>(form);
  grid->SetParent(form);
  grid->SetAlign(alClient);
  grid->LookAndFeel().SetKind(AKind.Kind);
  grid->LookAndFeel().SetNativeStyle(AKind.Native);
  auto* view = grid->CreateView<TmzGridDBCardView>();
  view->DataController()->SetDataSource(tables.dsPersons);
  view->OptionsView().SetCardWidth(300);
  view->OptionsView().SetCellAutoHeight(APanel.CellAutoHeight);
  view->SetLayoutDirection(APanel.Direction);
  for (const char* field : Fields) {
    TmzGridDBCardViewRow* row = view->CreateRow();
    row->DataBinding()->SetFieldName(field);
    if (std::string(field) == "FullName") row->SetKind(rkCaption);
  }
  grid->Levels().Add()->SetGridView(view);
  // The level became active (and the grid laid out) before it had its view, whose own layout change
  // finds its site still without bounds: the grid lays everything out again.
  grid->LayoutChanged();
  form->Show();
  Application->ProcessMessages();

  if (APanel.ScrollFirstCard) {
    auto* card = static_cast<TmzGridCardViewInfo*>(
        static_cast<TmzGridCardViewViewInfo*>(view->ViewInfo())->CardsViewInfo().GetItem(0));
    if (!card || card->DownButton()->Bounds().IsEmpty())
      throw Exception("the first card shows all its rows: no scroll buttons to look at");
    card->DownButton()->ScrollOnce();
    Application->ProcessMessages();
  }
  return form;
}

void Label(TCanvas& ACanvas, const std::string& AText, int AX, int AY) {
  ACanvas.Font().SetName("Tahoma");
  ACanvas.Font().SetHeight(-11);
  ACanvas.Font().SetStyle({fsBold});
  ACanvas.Font().SetColor(clBlack);
  ACanvas.Brush().SetStyle(bsClear);
  ACanvas.TextOut(AX, AY, AText);
  ACanvas.Brush().SetStyle(bsSolid);
}

void RenderKind(const TKind& AKind, const std::filesystem::path& AFolder, const std::string& ADataFolder) {
  int height = Gap;
  for (const TPanel& panel : Panels) height += CaptionHeight + panel.Height + Gap;
  TBitmap sheet(PanelWidth + 2 * Gap, height);
  sheet.Canvas().Brush().SetColor(clWhite);
  sheet.Canvas().FillRect({0, 0, sheet.Width(), sheet.Height()});

  const std::filesystem::path scratch = AFolder / ("cardview_panel_" + std::string(AKind.FileName) + ".png");
  int top = Gap;
  for (const TPanel& panel : Panels) {
    Label(sheet.Canvas(), panel.Caption, Gap, top);
    top += CaptionHeight;
    TForm* form = MakeCardWindow(AKind, panel, ADataFolder);
    SaveControlImage(*form, scratch.string());
    delete form;
    TBitmap picture;
    if (!picture.LoadFromFile(scratch.string())) throw Exception("cannot read back " + scratch.string());
    sheet.Canvas().Draw(Gap, top, picture);
    top += panel.Height + Gap;
  }
  std::filesystem::remove(scratch);
  const std::string file = (AFolder / ("cardview_" + std::string(AKind.FileName) + ".png")).string();
  if (!sheet.SaveToFile(file)) throw Exception("cannot write " + file);
  std::printf("%s\n", file.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: cardview_gallery <output folder> [data folder]\n");
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::filesystem::path folder = argv[1];
  const std::string dataFolder = tools::ResolveDataFolder("cardview_gallery", argc > 2 ? argv[2] : "");
  if (dataFolder.empty()) return 2;
  std::filesystem::create_directories(folder);
  StartPlatform(argc, argv);
  int result = 0;
  try {
    for (const TKind& kind : Kinds) RenderKind(kind, folder, dataFolder);
  } catch (const std::exception& AError) {
    std::fprintf(stderr, "cardview_gallery: %s\n", AError.what());
    result = 1;
  }
  StopPlatform();
  return result;
}
