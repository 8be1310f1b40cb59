#pragma once
// A probe table view over a dataset, in a grid on a shown form: a table in a temporary database
// folder (its fields and rows given by the test), one item per bound field, and errors that reach
// the application collected. Removes the folder when it goes.
//
//   TDBGridFormFixture f("TASKS", [](TFieldDefs& ADefs) { ADefs.Add("DONE", ftBoolean); });
//   f.AppendRow({{"DONE", TVariant(true)}});
//   TmzCustomGridTableItem* done = f.AddItem("DONE");
//   f.Show(done);  // row 0, that item focused, the site holds the focus
#include <stdlib.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "grid/mzGrid.h"
#include "grid/mzGridDBDataDefinitions.h"
#include "grid/mzGridEditingController.h"
#include "grid/mzGridLevel.h"
#include "grid/mzGridSite.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/InputSimulation.h"
#include "tests/grid/ProbeTableView.h"

class TDBProbeGridTableView : public TProbeTableView {
public:
  using TProbeTableView::TProbeTableView;

protected:
  std::unique_ptr<TmzCustomDataController> CreateDataController() override {
    return MakeObject<TmzGridDBDataController>(this);
  }
};

class TDBGridFormFixture {
public:
  // Creates and opens the table ATableName with the fields ADefineFields adds.
  TDBGridFormFixture(const std::string& ATableName, const std::function<void(TFieldDefs&)>& ADefineFields) {
    std::string pattern = (std::filesystem::temp_directory_path() / "mz-grid-XXXXXX").string();
    FDir = mkdtemp(pattern.data());
    auto* database = new TDatabase(FOwner.get());
    database->SetDatabaseName("GridFormDB");
    database->SetParams({"PATH=" + FDir.string()});
    Table = new TTable(FOwner.get());
    Table->SetDatabaseName("GridFormDB");
    Table->SetTableName(ATableName);
    ADefineFields(Table->FieldDefs());
    Table->CreateTable();
    Table->Open();
    Source = new TDataSource(FOwner.get());
    Source->SetDataSet(Table);

    Form = TComponent::Create<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Grid = TComponent::Create<TmzGrid>(FOwner.get());
    Grid->SetParent(Form);
    Grid->SetBounds(0, 0, 300, 200);
    View = Grid->CreateView<TDBProbeGridTableView>();
    Grid->Levels().Add()->SetGridView(View);
    Grid->SetFocusedView(View);
    static_cast<TmzGridDBDataController&>(*View->DataController()).SetDataSource(Source);
    Application->OnException = [this](TObject*, const std::exception& AError) { Errors.push_back(AError.what()); };
  }
  ~TDBGridFormFixture() {
    Application->OnException = nullptr;
    Grid->SetParent(nullptr);
    delete Form;
    FOwner.reset();
    std::error_code ec;
    std::filesystem::remove_all(FDir, ec);
  }
  TDBGridFormFixture(const TDBGridFormFixture&) = delete;
  TDBGridFormFixture& operator=(const TDBGridFormFixture&) = delete;

  void AppendRow(const std::vector<std::pair<std::string, TVariant>>& AValues) {
    Table->Append();
    for (const auto& [field, value] : AValues) Table->FieldByName(field)->SetValue(value);
    Table->Post();
  }
  // A new item bound to AFieldName.
  TmzCustomGridTableItem* AddItem(const std::string& AFieldName) {
    TmzCustomGridTableItem* item = View->CreateItem();
    static_cast<TmzGridItemDBDataBinding&>(*item->DataBinding()).SetFieldName(AFieldName);
    return item;
  }
  // Shows the form with row 0 and AFocusedItem focused and the site holding the focus.
  void Show(TmzCustomGridTableItem* AFocusedItem) {
    Form->Show();
    Application->ProcessMessages();
    View->DataController()->ChangeFocusedRowIndex(0);
    View->Controller().SetFocusedItem(AFocusedItem);
    View->Site()->SetFocus();
    Application->ProcessMessages();
  }
  void Press(std::uint16_t AKey, TShiftState AShift = {}) {
    SimulateKeyStroke(Form, AKey, AShift);
    Application->ProcessMessages();
  }
  TmzGridEditingController& Editing() const { return View->Controller().EditingController(); }
  // The value of AField in the row whose AKeyField is AKey (Null when there is none).
  TVariant StoredValue(const std::string& AKeyField, const TVariant& AKey, const std::string& AField) const {
    for (Table->First(); !Table->Eof(); Table->Next())
      if (Table->FieldByName(AKeyField)->Value() == AKey) return Table->FieldByName(AField)->Value();
    return TVariant::Null();
  }

  TTable* Table = nullptr;
  TDataSource* Source = nullptr;
  TForm* Form = nullptr;
  TmzGrid* Grid = nullptr;
  TDBProbeGridTableView* View = nullptr;
  std::vector<std::string> Errors;

private:
  std::filesystem::path FDir;
  std::unique_ptr<TComponent> FOwner = std::make_unique<TComponent>(nullptr);
};
