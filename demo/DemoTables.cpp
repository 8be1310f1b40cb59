#include "demo/DemoTables.h"

#include <cstdio>

#include "platform/base/Component.h"

namespace {

template <class TFieldClass>
TFieldClass* AddField(TComponent* AOwner, TTable* ATable, const char* AFieldName, int ASize = 0,
                      TFieldKind AKind = fkData) {
  auto* field = TComponent::Create<TFieldClass>(AOwner);
  field->SetName(ATable->Name() + AFieldName);
  field->SetFieldName(AFieldName);
  field->SetFieldKind(AKind);
  if (ASize > 0) field->SetSize(ASize);
  field->SetDataSet(ATable);
  return field;
}

}  // namespace

std::string FormatFullName(const TVariant& AFirstName, const TVariant& ASecondName, const TVariant& AID) {
  const std::string first = VarToStr(AFirstName);
  const std::string second = VarToStr(ASecondName);
  const int id = AID.IsNull() || AID.IsEmpty() ? 0 : AID.AsInteger();
  char number[16];
  std::snprintf(number, sizeof number, "%d", id);
  return first + " " + second + " (" + number + ")";
}

void PersonsCalcFields(TObject* Sender) {
  auto* table = static_cast<TDataSet*>(Sender);
  table->FieldByName("FullName")
      ->SetAsString(FormatFullName(table->FieldByName("FIRSTNAME")->Value(),
                                   table->FieldByName("SECONDNAME")->Value(), table->FieldByName("ID")->Value()));
}

void CreateDemoPersons(TComponent* AOwner, TDemoTables& ATables) {
  TDemoTables& t = ATables;
  t.Database = TComponent::Create<TDatabase>(AOwner);
  t.Database->SetName("Database");
  t.Database->SetDatabaseName("DemosDB");
  t.Database->SetDriverName("STANDARD");
  t.Database->SetParams({"PATH=..\\..\\Data", "DEFAULT DRIVER=PARADOX", "ENABLE BCD=FALSE"});
  t.Database->SetSessionName("Default");

  t.tblPersons = TComponent::Create<TTable>(AOwner);
  t.tblPersons->SetName("tblPersons");
  t.tblPersons->SetDatabaseName("DemosDB");
  t.tblPersons->SetTableName("Persons.DB");
  t.tblPersons->OnCalcFields = PersonsCalcFields;
  t.tblPersonsFullName = AddField<TStringField>(AOwner, t.tblPersons, "FullName", 50, fkCalculated);
  t.tblPersonsID = AddField<TAutoIncField>(AOwner, t.tblPersons, "ID");
  t.tblPersonsFIRSTNAME = AddField<TStringField>(AOwner, t.tblPersons, "FIRSTNAME", 50);
  t.tblPersonsSECONDNAME = AddField<TStringField>(AOwner, t.tblPersons, "SECONDNAME", 50);
  t.tblPersonsGENDER = AddField<TBooleanField>(AOwner, t.tblPersons, "GENDER");
  t.tblPersonsBIRTHNAME = AddField<TStringField>(AOwner, t.tblPersons, "BIRTHNAME", 50);
  t.tblPersonsDATEOFBIRTH = AddField<TDateTimeField>(AOwner, t.tblPersons, "DATEOFBIRTH");
  t.tblPersonsBIRTHCOUNTRY = AddField<TIntegerField>(AOwner, t.tblPersons, "BIRTHCOUNTRY");
  t.tblPersonsLOCATIONOFBIRTH = AddField<TStringField>(AOwner, t.tblPersons, "LOCATIONOFBIRTH", 50);
  t.tblPersonsBIOGRAPHY = AddField<TMemoField>(AOwner, t.tblPersons, "BIOGRAPHY");
  t.tblPersonsNICKNAME = AddField<TStringField>(AOwner, t.tblPersons, "NICKNAME", 50);

  t.dsPersons = TComponent::Create<TDataSource>(AOwner);
  t.dsPersons->SetName("dsPersons");
  t.dsPersons->SetDataSet(t.tblPersons);
}

void CreateDemoCountries(TComponent* AOwner, TDemoTables& ATables) {
  TDemoTables& t = ATables;
  // No persistent fields: they come from the table.
  t.tblCountries = TComponent::Create<TTable>(AOwner);
  t.tblCountries->SetName("tblCountries");
  t.tblCountries->SetDatabaseName("DemosDB");
  t.tblCountries->SetTableName("Countries.DB");

  t.dsCountries = TComponent::Create<TDataSource>(AOwner);
  t.dsCountries->SetName("dsCountries");
  t.dsCountries->SetDataSet(t.tblCountries);
}

TDemoTables CreateDemoTables(TComponent* AOwner, bool AOpen) {
  TDemoTables t;
  CreateDemoPersons(AOwner, t);
  CreateDemoCountries(AOwner, t);
  if (AOpen) OpenDemoTables(t);
  return t;
}

void OpenDemoTables(const TDemoTables& ATables) {
  ATables.Database->Open();
  ATables.tblPersons->Open();
  ATables.tblCountries->Open();
}
