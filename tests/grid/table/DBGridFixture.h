#pragma once
// A record view over dataset tables in a grid on a form, for editors and editing tested over real
// data: the tables live in a temporary database folder (made from field lists, or copied in) that
// goes with the fixture; errors that reach the application are collected.
//
//   TDBGridFixture f("TASKS", {{"ID", ftInteger}, {"DONE", ftBoolean}}, {{TVariant(1), TVariant(true)}});
//   f.Focus(0, f.Items[1]);  // row 0, DONE focused, the site holding the focus
//   f.Press(VK_SPACE);
//
// TDBGridFixtureOf<TView> takes another view class (a DB card view) and builds the data itself.
#include <stdlib.h>

#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "grid/framework/mzGrid.h"
#include "grid/table/mzGridDBDataDefinitions.h"
#include "grid/table/mzGridEditingController.h"
#include "grid/framework/mzGridLevel.h"
#include "grid/framework/mzGridSite.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/InputSimulation.h"
#include "tests/grid/table/ProbeTableView.h"

// The probe record view over a dataset.
class TDBProbeTableView : public TProbeTableView {
public:
  using TProbeTableView::TProbeTableView;

protected:
  std::unique_ptr<TmzCustomDataController> CreateDataController() override {
    return MakeObject<TmzGridDBDataController>(this);
  }
};

struct TDBGridField {
  std::string Name;
  TFieldType Type;
  int Size = 0;
  bool Required = false;
};

template <class TView>
class TDBGridFixtureOf {
public:
  // An empty temporary database and a 300 x 200 grid on a 400 x 300 form (not shown yet) whose
  // focused view is a TView without data.
  TDBGridFixtureOf() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mz-dbgrid-XXXXXX").string();
    FDir = mkdtemp(pattern.data());
    auto* database = TComponent::Create<TDatabase>(FDataOwner.get());
    database->SetDatabaseName(AliasName());
    database->SetParams({"PATH=" + FDir.string()});

    Form = TComponent::Create<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Grid = TComponent::Create<TmzGrid>(FGridOwner.get());
    Grid->SetParent(Form);
    Grid->SetBounds(0, 0, 300, 200);
    View = Grid->template CreateView<TView>();
    Grid->Levels().Add()->SetGridView(View);
    Grid->SetFocusedView(View);
    Application->OnException = [this](TObject*, const std::exception& AError) { Errors.push_back(AError.what()); };
  }
  ~TDBGridFixtureOf() {
    Application->OnException = nullptr;
    // The grid goes before its form and before the data it shows.
    Grid->SetParent(nullptr);
    FGridOwner.reset();
    delete Form;
    FDataOwner.reset();
    std::error_code ec;
    std::filesystem::remove_all(FDir, ec);
  }
  TDBGridFixtureOf(const TDBGridFixtureOf&) = delete;
  TDBGridFixtureOf& operator=(const TDBGridFixtureOf&) = delete;

  const std::filesystem::path& Folder() const { return FDir; }
  // Owns the tables, sources and whatever else a test adds for its data (repositories).
  TComponent* DataOwner() const { return FDataOwner.get(); }

  // Creates the table ATableName with AFields, opens it and appends ARows (values in field order).
  TTable* CreateTable(const std::string& ATableName, const std::vector<TDBGridField>& AFields,
                      const std::vector<std::vector<TVariant>>& ARows = {}) {
    TTable* table = NewTable(ATableName);
    for (const TDBGridField& field : AFields)
      table->FieldDefs().Add(field.Name, field.Type, field.Size, field.Required);
    table->CreateTable();
    table->Open();
    for (const std::vector<TVariant>& row : ARows) {
      table->Append();
      for (size_t i = 0; i < row.size(); ++i) table->FieldByName(AFields[i].Name)->SetValue(row[i]);
      table->Post();
    }
    return table;
  }
  // Copies the table file AFileName of AFromFolder into the database folder and opens it.
  TTable* CopyTable(const std::filesystem::path& AFromFolder, const std::string& AFileName) {
    std::filesystem::copy_file(AFromFolder / AFileName, FDir / AFileName);
    return OpenTable(AFileName);
  }
  // A new dataset over the table AName of the database folder, open.
  TTable* OpenTable(const std::string& AName) {
    TTable* table = NewTable(AName);
    table->Open();
    return table;
  }
  TDataSource* NewSource(TDataSet* ADataSet) {
    auto* source = TComponent::Create<TDataSource>(FDataOwner.get());
    source->SetDataSet(ADataSet);
    return source;
  }
  // The view reads ADataSet; Table is the last one given.
  void SetDataSet(TTable* ADataSet) {
    Table = ADataSet;
    static_cast<TmzGridDBDataController&>(*View->DataController()).SetDataSource(NewSource(ADataSet));
  }
  // A new item of the view bound to AFieldName.
  TmzCustomGridTableItem* AddItem(const std::string& AFieldName) {
    TmzCustomGridTableItem* item = View->CreateItem();
    static_cast<TmzGridItemDBDataBinding&>(*item->DataBinding()).SetFieldName(AFieldName);
    Items.push_back(item);
    return item;
  }

  // Shows the form and lets it lay out and paint.
  void Show() {
    Form->Show();
    Application->ProcessMessages();
  }
  // Shows the form (once) and focuses row ARow and AItem, the site holding the focus.
  void Focus(int ARow, TmzCustomGridTableItem* AItem) {
    if (!Form->Visible()) Show();
    View->DataController()->ChangeFocusedRowIndex(ARow);
    View->Controller().SetFocusedItem(AItem);
    View->Site()->SetFocus();
    Application->ProcessMessages();
  }
  void Press(std::uint16_t AKey, TShiftState AShift = {}) {
    SimulateKeyStroke(Form, AKey, AShift);
    Application->ProcessMessages();
  }
  TmzGridEditingController& Editing() const { return View->Controller().EditingController(); }
  // The value of AField in Table's row whose AKeyField is AKey (Null when there is none).
  TVariant StoredValue(const std::string& AKeyField, const TVariant& AKey, const std::string& AField) const {
    for (Table->First(); !Table->Eof(); Table->Next())
      if (Table->FieldByName(AKeyField)->Value() == AKey) return Table->FieldByName(AField)->Value();
    return TVariant::Null();
  }

  TForm* Form = nullptr;
  TmzGrid* Grid = nullptr;
  TView* View = nullptr;
  TTable* Table = nullptr;
  std::vector<TmzCustomGridTableItem*> Items;  // those AddItem made, in order
  std::vector<std::string> Errors;

private:
  static const char* AliasName() { return "DBGridFixture"; }
  TTable* NewTable(const std::string& AName) {
    auto* table = TComponent::Create<TTable>(FDataOwner.get());
    table->SetDatabaseName(AliasName());
    table->SetTableName(AName);
    return table;
  }

  std::filesystem::path FDir;
  std::unique_ptr<TComponent> FDataOwner = MakeObject<TComponent>(nullptr);
  std::unique_ptr<TComponent> FGridOwner = MakeObject<TComponent>(nullptr);
};

// The probe view over one table, one item bound to each of its fields, the form shown.
class TDBGridFixture : public TDBGridFixtureOf<TDBProbeTableView> {
public:
  TDBGridFixture(const std::string& ATableName, const std::vector<TDBGridField>& AFields,
                 const std::vector<std::vector<TVariant>>& ARows) {
    SetDataSet(CreateTable(ATableName, AFields, ARows));
    for (const TDBGridField& field : AFields) AddItem(field.Name);
    Show();
  }
  // Focuses the cell of row ARow and item AItem, the site holding the focus.
  void FocusCell(int ARow, int AItem) { Focus(ARow, Items[size_t(AItem)]); }
  // The field's value in the table's row ARow (0-based).
  TVariant Stored(int ARow, const std::string& AField) {
    Table->First();
    for (int i = 0; i < ARow; ++i) Table->Next();
    return Table->FieldByName(AField)->Value();
  }
};
