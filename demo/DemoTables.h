#pragma once
// The data module's tables: the "DemosDB" database, the persons table with its persistent fields
// and calculated full name, the countries table, and a data source for each. All are components of
// the data module (AOwner) with the names the main window refers to.
#include <string>

#include "platform/base/Variant.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

class TComponent;

struct TDemoTables {
  TDatabase* Database = nullptr;
  TTable* tblPersons = nullptr;
  TStringField* tblPersonsFullName = nullptr;
  TAutoIncField* tblPersonsID = nullptr;
  TStringField* tblPersonsFIRSTNAME = nullptr;
  TStringField* tblPersonsSECONDNAME = nullptr;
  TBooleanField* tblPersonsGENDER = nullptr;
  TStringField* tblPersonsBIRTHNAME = nullptr;
  TDateTimeField* tblPersonsDATEOFBIRTH = nullptr;
  TIntegerField* tblPersonsBIRTHCOUNTRY = nullptr;
  TStringField* tblPersonsLOCATIONOFBIRTH = nullptr;
  TMemoField* tblPersonsBIOGRAPHY = nullptr;
  TStringField* tblPersonsNICKNAME = nullptr;
  TDataSource* dsPersons = nullptr;
  TTable* tblCountries = nullptr;
  TDataSource* dsCountries = nullptr;
};

// Creates the components (owned by AOwner, in the data module's order) and, when AOpen, connects
// the database and opens both tables. A missing data folder or table file raises EDatabaseError
// naming it; the components then exist, closed, so views bound to the data sources stay empty.
TDemoTables CreateDemoTables(TComponent* AOwner, bool AOpen = true);
// The two halves of CreateDemoTables, for an owner that creates components between them: the
// database, the persons table with its fields and dsPersons; then the countries table and dsCountries.
void CreateDemoPersons(TComponent* AOwner, TDemoTables& ATables);
void CreateDemoCountries(TComponent* AOwner, TDemoTables& ATables);
// Connects the database and opens both tables (raises as above).
void OpenDemoTables(const TDemoTables& ATables);

// "FIRST SECOND (ID)": a null name counts as empty text and a null ID as 0, so the blanks and the
// parentheses are always there.
std::string FormatFullName(const TVariant& AFirstName, const TVariant& ASecondName, const TVariant& AID);
// tblPersons' calculated-fields handler (Sender: the persons table).
void PersonsCalcFields(TObject* Sender);
