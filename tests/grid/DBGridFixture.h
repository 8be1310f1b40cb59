/*
 * Builds a real table first and a grid on top of it second, then takes both down in an order that
 * respects who owns what. A test puts the focus on a cell, sends keys through the form and reads
 * the result back from the table, so a value counts as stored only once it has been posted. Event
 * processing follows each focus change and key stroke, which lets a test check the outcome
 * immediately.
 */
#pragma once
// A grid on a shown form over one table of a temporary database folder: the test names the fields
// and the rows, the view gets one item bound to each field. The first row's first item is focused;
// errors that reach the application are collected. For editors tested in place over real data.
#include <stdlib.h>

#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "grid/mzGridDBDataDefinitions.h"
#include "grid/mzGridEditingController.h"
#include "grid/mzGridSite.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/InputSimulation.h"
#include "tests/grid/TableViewFixture.h"

// Supplies the database data controller in place of the probe view's own, which the fixture's cast
// to TmzGridDBDataController needs.
class TDBGridTableView : public TProbeTableView {
public:
  using TProbeTableView::TProbeTableView;

protected:
  std::unique_ptr<TmzCustomDataController> CreateDataController() override {
    return MakeObject<TmzGridDBDataController>(this);
  }
};

// Size and Required have defaults, so a plain field is given by name and type alone.
struct TDBGridField {
  std::string Name;
  TFieldType Type;
  int Size = 0;
  bool Required = false;
};

class TDBGridFixture {
public:
  // Values are matched to fields by position: the second value of a row goes to the second field.
  // A shorter row leaves its remaining fields unassigned, and a row must not be longer than
  // AFields.
  TDBGridFixture(const std::string& ATableName, const std::vector<TDBGridField>& AFields,
                 const std::vector<std::vector<TVariant>>& ARows) {
    std::string pattern = (std::filesystem::temp_directory_path() / "mz-dbgrid-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it is given the string's writable buffer.
    FDir = mkdtemp(pattern.data());
    auto* database = new TDatabase(FOwner.get());
    database->SetDatabaseName("DBGridFixture");
    database->SetParams({"PATH=" + FDir.string()});
    Table = new TTable(FOwner.get());
    Table->SetDatabaseName("DBGridFixture");
    Table->SetTableName(ATableName);
    for (const TDBGridField& field : AFields)
      Table->FieldDefs().Add(field.Name, field.Type, field.Size, field.Required);
    Table->CreateTable();
    Table->Open();
    for (const std::vector<TVariant>& row : ARows) {
      Table->Append();
      for (size_t i = 0; i < row.size(); ++i) Table->FieldByName(AFields[i].Name)->SetValue(row[i]);
      Table->Post();
    }
    auto* source = new TDataSource(FOwner.get());
    source->SetDataSet(Table);

    Form = TComponent::Create<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Grid = TComponent::Create<TmzGrid>(FOwner.get());
    Grid->SetParent(Form);
    Grid->SetBounds(0, 0, 300, 200);
    View = Grid->CreateView<TDBGridTableView>();
    Grid->Levels().Add()->SetGridView(View);
    Grid->SetFocusedView(View);
    static_cast<TmzGridDBDataController&>(*View->DataController()).SetDataSource(source);
    for (const TDBGridField& field : AFields) {
      TmzCustomGridTableItem* item = View->CreateItem();
      static_cast<TmzGridItemDBDataBinding&>(*item->DataBinding()).SetFieldName(field.Name);
      // Items keeps the order of AFields, which makes a field's position its item index in
      // FocusCell.
      Items.push_back(item);
    }
    Application->OnException = [this](TObject*, const std::exception& AError) { Errors.push_back(AError.what()); };
    Form->Show();
    Application->ProcessMessages();
  }
  // The handler captures this fixture, so it is removed first. The grid belongs to FOwner, so it
  // is detached before the form is deleted. Resetting FOwner here, and not leaving it to member
  // destruction, frees the database objects before the folder is removed.
  ~TDBGridFixture() {
    Application->OnException = nullptr;
    Grid->SetParent(nullptr);
    delete Form;
    FOwner.reset();
    std::error_code ec;
    std::filesystem::remove_all(FDir, ec);
  }
  // A copy would share the raw pointers and delete the form twice.
  TDBGridFixture(const TDBGridFixture&) = delete;
  TDBGridFixture& operator=(const TDBGridFixture&) = delete;

  // Focuses the cell, the grid's site holding the focus.
  void FocusCell(int ARow, int AItem) {
    View->DataController()->ChangeFocusedRowIndex(ARow);
    View->Controller().SetFocusedItem(Items[size_t(AItem)]);
    View->Site()->SetFocus();
    Application->ProcessMessages();
  }
  void Press(std::uint16_t AKey, TShiftState AShift = {}) {
    SimulateKeyStroke(Form, AKey, AShift);
    Application->ProcessMessages();
  }
  TmzGridEditingController& Editing() const { return View->Controller().EditingController(); }
  // The field's value in the table's row ARow (0-based).
  TVariant Stored(int ARow, const std::string& AField) {
    // Starts at the first row and steps ARow times, so 2 reads the third row. This moves the
    // table's cursor, and ARow must be within the table.
    Table->First();
    for (int i = 0; i < ARow; ++i) Table->Next();
    return Table->FieldByName(AField)->Value();
  }

  TTable* Table = nullptr;
  TForm* Form = nullptr;
  TmzGrid* Grid = nullptr;
  TDBGridTableView* View = nullptr;
  std::vector<TmzCustomGridTableItem*> Items;
  std::vector<std::string> Errors;

private:
  std::filesystem::path FDir;
  std::unique_ptr<TComponent> FOwner = std::make_unique<TComponent>(nullptr);
};
