// Shows the table of a SQLite table file as cards, one row per column, with in-place editing:
//   cardview FILE.DB [--snapshot OUT.png]
// With --snapshot the window is drawn once into OUT.png and the program ends.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "grid/card/mzGridDBCardView.h"
#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridLevel.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Platform.h"
#include "platform/ui/Snapshot.h"

// Shows one table in a card view: the form owns the table, the data source and the grid, and the
// view gets a row for each field. The table is opened before the rows are made, because the loop
// reads its fields. An exception after StartPlatform is printed and gives exit code 1, and
// StopPlatform still runs; a missing file argument returns 2 before the platform starts.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE.DB [--snapshot OUT.png]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path file = std::filesystem::absolute(argv[1]);
  // Both the switch and its file name are needed: "a.db --snapshot" alone makes argc 3, so the
  // text stays empty and the window opens normally.
  const std::string snapshot = argc > 3 && std::string(argv[2]) == "--snapshot" ? argv[3] : "";
  StartPlatform(argc, argv);
  int result = 0;
  try {
    auto* form = Application->CreateForm<TForm>();
    form->SetCaption("Cards of " + file.filename().string());
    form->SetBounds(0, 0, 800, 600);

    auto* table = new TTable(form);
    // The directory serves as the database and the file as the table: /data/pets.db gives "/data"
    // and "pets.db".
    table->SetDatabaseName(file.parent_path().string());
    table->SetTableName(file.filename().string());
    auto* source = new TDataSource(form);
    source->SetDataSet(table);
    table->Open();

    auto* grid = TComponent::Create<TmzGrid>(form);
    grid->SetParent(form);
    grid->SetAlign(alClient);
    auto* view = grid->CreateView<TmzGridDBCardView>();
    view->DataController()->SetDataSource(source);
    for (int i = 0; i < table->FieldCount(); ++i)
      view->CreateRow()->DataBinding()->SetFieldName(table->Fields()[i]->FieldName());
    grid->Levels().Add()->SetGridView(view);

    form->Show();
    if (snapshot.empty()) {
      Application->Run();
    } else {
      Application->ProcessMessages();
      SaveControlImage(*form, snapshot);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    result = 1;
  }
  StopPlatform();
  return result;
}
