#pragma once
// A temporary database folder with a small countries table (ID, ACRONYM, NAME) and a persons table
// (ID, NAME, BIRTHCOUNTRY), both open, each with a data source; and lookup properties listing the
// countries by ID with the columns ACRONYM and NAME, NAME shown.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editors/mzLookupComboBox.h"
#include "platform/base/Component.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/InputSimulation.h"
#include "tests/editors/EditTestSupport.h"

class TLookupTables {
public:
  TLookupTables() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mz-lookup-XXXXXX").string();
    FDir = mkdtemp(pattern.data());
    FOwner = MakeObject<TComponent>(nullptr);
    auto* database = TComponent::Create<TDatabase>(FOwner.get());
    database->SetDatabaseName("LookupDB");
    database->SetParams({"PATH=" + FDir.string()});
    TFieldDefs countryDefs;
    countryDefs.Add("ID", ftInteger);
    countryDefs.Add("ACRONYM", ftString, 3);
    countryDefs.Add("NAME", ftString, 50);
    Countries = CreateTable("Countries.DB", countryDefs,
                            {{4, "AFG", "Afghanistan"}, {276, "DEU", "Germany"}, {380, "ITA", "Italy"}});
    TFieldDefs personDefs;
    personDefs.Add("ID", ftAutoInc);
    personDefs.Add("NAME", ftString, 50);
    personDefs.Add("BIRTHCOUNTRY", ftInteger);
    Persons = CreateTable("Persons.DB", personDefs, {{1, "Anna", 276}, {2, "Bruno", 999}, {3, "Chiara", 380}});
    CountriesSource = TComponent::Create<TDataSource>(FOwner.get());
    CountriesSource->SetDataSet(Countries);
    PersonsSource = TComponent::Create<TDataSource>(FOwner.get());
    PersonsSource->SetDataSet(Persons);
  }
  ~TLookupTables() {
    FOwner.reset();
    std::error_code ec;
    std::filesystem::remove_all(FDir, ec);
  }
  TLookupTables(const TLookupTables&) = delete;
  TLookupTables& operator=(const TLookupTables&) = delete;

  // Properties (owned by the caller) listing the countries; ListFieldIndex 1 shows NAME.
  template <class T = TmzLookupComboBoxProperties>
  std::unique_ptr<T> CountryProperties() const {
    auto properties = MakeObject<T>(nullptr);
    properties->SetListSource(CountriesSource);
    properties->SetKeyFieldNames("ID");
    properties->SetListFieldNames("ACRONYM;NAME");
    properties->SetListFieldIndex(1);
    return properties;
  }

  const std::filesystem::path& Dir() const { return FDir; }
  TComponent* Owner() const { return FOwner.get(); }

  TTable* Countries = nullptr;
  TTable* Persons = nullptr;
  TDataSource* CountriesSource = nullptr;
  TDataSource* PersonsSource = nullptr;

private:
  TTable* CreateTable(const std::string& AName, const TFieldDefs& ADefs,
                      const std::vector<std::vector<TVariant>>& ARows) const {
    auto* table = TComponent::Create<TTable>(FOwner.get());
    table->SetDatabaseName("LookupDB");
    table->SetTableName(AName);
    table->FieldDefs() = ADefs;
    table->CreateTable();
    table->Open();
    for (const auto& row : ARows) {
      table->Append();
      for (size_t i = 0; i < row.size(); ++i)
        if (table->Fields()[int(i)]->CanModify()) table->Fields()[int(i)]->SetValue(row[i]);
      table->Post();
    }
    return table;
  }

  std::filesystem::path FDir;
  std::unique_ptr<TComponent> FOwner;
};

// A shown form with a lookup combo box over the countries (ACRONYM and NAME columns, NAME shown) and
// a second control to move the focus to; errors that reach the application are collected.
class LookupFormTest : public EditorFormTestOf<TmzLookupComboBox, TallEditorForm> {
protected:
  void SetUp() override {
    EditorFormTestOf::SetUp();
    TmzLookupComboBoxProperties& properties = Properties();
    properties.SetListSource(Tables.CountriesSource);
    properties.SetKeyFieldNames("ID");
    properties.SetListFieldNames("ACRONYM;NAME");
    properties.SetListFieldIndex(1);
    ShowForm();
    Combo->SetFocus();
  }
  TmzLookupComboBoxProperties& Properties() const {
    return static_cast<TmzLookupComboBoxProperties&>(Combo->Properties());
  }
  TmzDBLookupGrid& Grid() const { return Combo->LookupGrid(); }
  // The value as a number, -1 for Null.
  int Value() const {
    const TVariant v = Combo->EditValue();
    return v.IsNull() ? -1 : v.AsInteger();
  }
  // A point inside a row of the grid.
  TPoint RowPoint(int ARow) const {
    const TRect r = Grid().RowRect(ARow);
    return {r.Left + 5, r.Top + 2};
  }

  TLookupTables Tables;
  TmzLookupComboBox*& Combo = Editor;
};
