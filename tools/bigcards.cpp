// bigcards FOLDER [--count N] [--snapshot OUT.png] [--report]
//
// A card view over a persons table of a million generated records (N with --count). The table is
// FOLDER/Persons.DB, written once (when it does not hold N persons yet) while a progress bar shows;
// a settings file beside FOLDER (FOLDER/../kelvora-db.conf) puts it on a server instead. The view
// reads the table in grid mode, so opening does not read every record.
//   --snapshot OUT.png  draws the window once into OUT.png and exits (offscreen)
//   --report            prints the time to the first painted window and the peak resident memory
// The cards use the demo's "Molvane" style sheet. With MZ_TRACE set, every painted frame writes
// "bigcards frame top N at S: CAPTION" (see tools/BigCards.h).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "demo/DemoStyles.h"
#include "demo/DemoTables.h"
#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridSite.h"
#include "platform/base/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Platform.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Snapshot.h"
#include "tools/BigCards.h"

namespace {

using TClock = std::chrono::steady_clock;

double SecondsSince(TClock::time_point AStart) {
  return std::chrono::duration<double>(TClock::now() - AStart).count();
}

int Usage() {
  std::fprintf(stderr, "usage: bigcards FOLDER [--count N] [--snapshot OUT.png] [--report]\n");
  return 2;
}

struct TOptions {
  std::string Folder;
  int Count = 1000000;
  std::string Snapshot;
  bool Report = false;
};

bool ParseOptions(int argc, char** argv, TOptions& AOptions) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--report") {
      AOptions.Report = true;
    } else if (arg == "--count" && i + 1 < argc) {
      char* end = nullptr;
      const long count = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || count < 0 || count > 100000000) return false;
      AOptions.Count = static_cast<int>(count);
    } else if (arg == "--snapshot" && i + 1 < argc) {
      AOptions.Snapshot = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && AOptions.Folder.empty()) {
      AOptions.Folder = arg;
    } else {
      return false;
    }
  }
  return !AOptions.Folder.empty();
}

// Writes the table while the form shows a progress bar.
void Generate(TForm& AForm, TTable& ATable, int ACount) {
  auto* label = TComponent::Create<TLabel>(&AForm);
  label->SetParent(&AForm);
  label->SetBounds(40, 250, 700, 20);
  label->SetCaption("Generating " + std::to_string(ACount) + " persons...");
  auto* bar = TComponent::Create<TProgressBar>(&AForm);
  bar->SetParent(&AForm);
  bar->SetBounds(40, 280, 740, 20);
  bar->SetRange(0, ACount);
  AForm.Show();
  Application->ProcessMessages();
  const TClock::time_point start = TClock::now();
  bigcards::GeneratePersons(ATable, ACount, [&](int ADone) {
    bar->SetPosition(ADone);
    Application->ProcessMessages();
  });
  std::printf("bigcards generated %d persons in %.2f s\n", ACount, SecondsSince(start));
  delete bar;
  delete label;
}

int Run(const TOptions& AOptions) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(AOptions.Folder, ec);
  const TDemoDatabaseSettings settings = DatabaseSettingsFor(AOptions.Folder);

  auto* form = Application->CreateForm<TForm>();
  form->SetName("BigCardsForm");
  form->SetCaption("Kelvora Big Cards");
  form->SetBounds(0, 0, 824, 630);
  // The demo's font.
  form->Font().SetName("MS Sans Serif");
  form->Font().SetHeight(-11);
  // File > Exit (Alt+X) closes the window, which ends the program.
  auto* menu = TComponent::Create<TMainMenu>(form);
  auto* file = TComponent::Create<TMenuItem>(form);
  file->SetCaption("&File");
  menu->Items()->Add(file);
  auto* exitItem = TComponent::Create<TMenuItem>(form);
  exitItem->SetCaption("E&xit");
  exitItem->SetShortCut(ShortCut('X', {ssAlt}));
  exitItem->OnClick = [form](TObject*) { form->Close(); };
  file->Add(exitItem);
  form->SetMenu(menu);
  auto* database = TComponent::Create<TDatabase>(form);
  database->SetDatabaseName("BigCardsDB");
  database->SetDriverName(settings.DriverName);
  database->SetParams(settings.Params);
  database->Open();
  TTable* table = bigcards::CreatePersonsTable(form, "BigCardsDB");
  auto* source = TComponent::Create<TDataSource>(form);
  source->SetDataSet(table);

  if (bigcards::ExistingRecordCount(*table) != AOptions.Count) Generate(*form, *table, AOptions.Count);

  const TClock::time_point start = TClock::now();
  // The demo's styles, so that the persons look as they do in the demo's first tab.
  const TDemoStyleSheets sheets = CreateDemoStyles(form);
  auto* grid = TComponent::Create<TmzGrid>(form);
  grid->SetParent(form);
  grid->SetAlign(alClient);
  bigcards::TBigCardsView* view = bigcards::CreatePersonsView(*grid, source);
  view->Styles().SetStyleSheet(sheets.cvssMolvane);
  bool painted = false;
  view->OnFramePainted = [&painted](TObject*) { painted = true; };
  table->Open();
  // The table holds exactly the count asked for (checked or written above): counting it again
  // would cost a full count on a server before the first frame.
  form->SetCaption("Kelvora Big Cards - " + std::to_string(AOptions.Count) + " persons");
  form->Show();
  view->Site()->SetFocus();
  for (int i = 0; i < 100 && !painted; ++i) {
    form->Repaint();
    Application->ProcessMessages();
  }
  const double firstWindow = SecondsSince(start);
  view->OnFramePainted = nullptr;
  if (AOptions.Report)
    std::printf("bigcards records %d first-window %.3f s vmhwm %ld KiB\n", table->RecordCount(), firstWindow,
                bigcards::PeakResidentKiB());
  std::fflush(stdout);
  if (!AOptions.Snapshot.empty()) {
    SaveControlImage(*form, AOptions.Snapshot);
    return 0;
  }
  Application->Run();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  TOptions options;
  if (!ParseOptions(argc, argv, options)) return Usage();
  if (!options.Snapshot.empty()) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  StartPlatform(argc, argv);
  int result = 0;
  try {
    result = Run(options);
  } catch (const Exception& e) {
    std::fprintf(stderr, "bigcards: %s\n", e.Message().c_str());
    result = 1;
  }
  StopPlatform();
  return result;
}
