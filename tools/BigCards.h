#pragma once
// The big persons table and its card view, shared by tools/bigcards and its benchmark: the demo's
// persons schema filled with generated records (bench/PersonsGenerator.h, the same records for the
// same count on every machine), and a dataset-bound card view with the demo's rows in grid mode, so
// the view holds only a window of records however large the table.
//
// With the platform's trace on (MZ_TRACE) the view writes "bigcards frame top N at S: CAPTION"
// after each painted frame (N the top card's place in the whole table, from 0; S the wall-clock
// time in seconds; CAPTION the focused card's caption, "FIRST SECOND (ID)"), for scripts that drive
// and time it.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/PersonsGenerator.h"
#include "grid/card/mzGridCardViewController.h"
#include "grid/card/mzGridCardViewPainter.h"
#include "grid/card/mzGridDBCardView.h"
#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridLevel.h"
#include "platform/base/DateUtils.h"
#include "platform/db/BulkWriter.h"
#include "platform/db/Table.h"
#include "platform/ui/Platform.h"

namespace bigcards {

// The persons table's columns, as Data/persons.sql declares them.
inline TFieldDefs PersonsFieldDefs() {
  TFieldDefs defs;
  defs.Add("ID", ftAutoInc);
  defs.Add("FIRSTNAME", ftString, 50);
  defs.Add("SECONDNAME", ftString, 50);
  defs.Add("GENDER", ftBoolean);
  defs.Add("BIRTHNAME", ftString, 50);
  defs.Add("DATEOFBIRTH", ftDateTime);
  defs.Add("BIRTHCOUNTRY", ftInteger);
  defs.Add("LOCATIONOFBIRTH", ftString, 50);
  defs.Add("BIOGRAPHY", ftMemo);
  defs.Add("NICKNAME", ftString, 50);
  return defs;
}

// Records a progress callback hears about between two calls.
inline constexpr int ProgressStep = 10000;

// Makes ATable's table anew (ATable closed, DatabaseName and TableName set) with ACount generated
// persons; AProgress (when set) hears the number written every ProgressStep records and at the end.
// Written in one transaction by a bulk writer: one prepared insert into a table file, a COPY into a
// server table.
inline void GeneratePersons(TTable& ATable, int ACount, const std::function<void(int)>& AProgress = {}) {
  const TFieldDefs defs = PersonsFieldDefs();
  ATable.FieldDefs() = defs;
  ATable.IndexDefs().clear();
  ATable.CreateTable();
  const std::unique_ptr<TBulkWriter> writer = TBulkWriter::ForTable(ATable);
  TPersonsGenerator generator;
  std::vector<TVariant> values(10);
  for (int i = 0; i < ACount; ++i) {
    const TPerson& person = generator.Next();
    const TPersonDetails details(person);
    values[0] = TVariant::Null();
    values[1] = std::string(person.FirstName);
    values[2] = std::string(person.LastName);
    values[3] = person.Gender;
    // Every third person had another name at birth.
    values[4] = person.ID % 3 == 0 ? TVariant(std::string(person.FirstName) + " " + details.NickName + "son")
                                   : TVariant::Null();
    values[5] = TVariant::FromDate(person.DateOfBirth);
    values[6] = static_cast<int>(person.Country);
    values[7] = details.Address.substr(details.Address.rfind(", ") + 2);
    values[8] = details.Biography;
    values[9] = details.NickName;
    writer->Append(values);
    if (AProgress && (i + 1) % ProgressStep == 0) AProgress(i + 1);
  }
  writer->Commit();
  if (AProgress) AProgress(ACount);
}

// The records of ATable's file, or -1 when it cannot be opened (missing, another schema).
inline int ExistingRecordCount(TTable& ATable) {
  try {
    ATable.Open();
    const int count = ATable.RecordCount();
    const bool persons = ATable.FindField("BIOGRAPHY") != nullptr && ATable.FindField("NICKNAME") != nullptr;
    ATable.Close();
    return persons ? count : -1;
  } catch (const EDatabaseError&) {
    ATable.Close();
    return -1;
  }
}

// A closed persons table of ADatabaseName ("Persons.DB", owned by AOwner) with persistent fields for
// its columns and the calculated "FullName" ("FIRST SECOND (ID)") the caption row shows.
inline TTable* CreatePersonsTable(TComponent* AOwner, const std::string& ADatabaseName) {
  auto* table = TComponent::Create<TTable>(AOwner);
  table->SetName("tblPersons");
  table->SetDatabaseName(ADatabaseName);
  table->SetTableName("Persons.DB");
  auto add = [&](TField* AField, const std::string& AName, int ASize, TFieldKind AKind) {
    AField->SetName("tblPersons" + AName);
    AField->SetFieldName(AName);
    AField->SetFieldKind(AKind);
    if (ASize > 0) AField->SetSize(ASize);
    AField->SetDataSet(table);
  };
  add(TComponent::Create<TStringField>(AOwner), "FullName", 50, fkCalculated);
  const TFieldDefs defs = PersonsFieldDefs();
  for (int i = 0; i < defs.Count(); ++i) {
    const TFieldDef& def = defs[i];
    TField* field = nullptr;
    switch (def.DataType) {
      case ftAutoInc:
        field = TComponent::Create<TAutoIncField>(AOwner);
        break;
      case ftBoolean:
        field = TComponent::Create<TBooleanField>(AOwner);
        break;
      case ftDateTime:
        field = TComponent::Create<TDateTimeField>(AOwner);
        break;
      case ftInteger:
        field = TComponent::Create<TIntegerField>(AOwner);
        break;
      case ftMemo:
        field = TComponent::Create<TMemoField>(AOwner);
        break;
      default:
        field = TComponent::Create<TStringField>(AOwner);
        break;
    }
    add(field, def.Name, def.DataType == ftString ? def.Size : 0, fkData);
  }
  table->OnCalcFields = [](TObject* Sender) {
    auto* dataSet = static_cast<TDataSet*>(Sender);
    const TVariant id = dataSet->FieldByName("ID")->Value();
    dataSet->FieldByName("FullName")
        ->SetAsString(VarToStr(dataSet->FieldByName("FIRSTNAME")->Value()) + " " +
                      VarToStr(dataSet->FieldByName("SECONDNAME")->Value()) + " (" +
                      std::to_string(id.IsNull() || id.IsEmpty() ? 0 : id.AsInteger()) + ")");
  };
  return table;
}

// The card view's painter: the view's own, and the trace line after each frame.
class TBigCardsView : public TmzGridDBCardView {
public:
  using TmzGridDBCardView::TmzGridDBCardView;
  // After each painted frame.
  TNotifyEvent OnFramePainted;

protected:
  std::unique_ptr<TmzCustomGridPainter> CreatePainter() override;
};

// The card view's painter: the view's own, then the frame's notification and trace line.
class TBigCardsPainter : public TmzGridCardViewPainter {
public:
  using TmzGridCardViewPainter::TmzGridCardViewPainter;

protected:
  void PaintContent() override {
    TmzGridCardViewPainter::PaintContent();
    auto* view = static_cast<TBigCardsView*>(GridView());
    if (TraceEnabled()) {
      const double now =
          std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
      char at[32];
      std::snprintf(at, sizeof at, "%.3f", now);
      TmzCustomDataController& data = *view->DataController();
      const int focused = data.FocusedRecordIndex();
      // The caption row is the first item.
      const std::string caption = focused >= 0 ? VarToStr(data.GetValue(focused, 0)) : std::string();
      // In grid mode the scroll position counts in the whole table, the top index in the window.
      const int top = static_cast<TmzGridCardViewController&>(view->Controller()).ScrollPosition();
      Trace("bigcards frame top " + std::to_string(top) + " at " + at + ": " + caption);
    }
    CallEvent(view->OnFramePainted, view);
  }
};

inline std::unique_ptr<TmzCustomGridPainter> TBigCardsView::CreatePainter() {
  return MakeObject<TBigCardsPainter>(this);
}

// Records the view holds at a time.
inline constexpr int GridModeWindow = 64;

// A card view on AGrid's first level over ASource with the demo's rows (the full name as caption,
// then the persons' fields), 300 wide, in grid mode.
inline TBigCardsView* CreatePersonsView(TmzGrid& AGrid, TDataSource* ASource) {
  auto* view = AGrid.CreateView<TBigCardsView>();
  view->SetName("cvPersons");
  // The window holds more records than a screen of cards shows.
  view->DataController()->DataModeController().SetGridModeBufferCount(GridModeWindow);
  view->DataController()->DataModeController().SetGridMode(true);
  view->DataController()->SetDataSource(ASource);
  view->OptionsView().SetCardWidth(300);
  static const char* const fields[] = {"FullName",        "ID",        "FIRSTNAME",   "SECONDNAME",
                                       "GENDER",          "BIRTHNAME", "DATEOFBIRTH", "BIRTHCOUNTRY",
                                       "LOCATIONOFBIRTH", "NICKNAME",  "BIOGRAPHY"};
  for (const char* field : fields) {
    TmzGridDBCardViewRow* row = view->CreateRow();
    row->SetName(std::string("cvPersons") + field);
    row->DataBinding()->SetFieldName(field);
    if (std::string(field) == "FullName") row->SetKind(rkCaption);
  }
  TmzGridLevel* level = AGrid.Levels().Add();
  level->SetName("lvPersons");
  level->SetGridView(view);
  return view;
}

// The peak resident memory of this process (VmHWM) in KiB, 0 when unknown.
inline long PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

}  // namespace bigcards
