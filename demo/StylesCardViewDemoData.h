#pragma once
// The demo's data module: the non-visual root that holds what the main window's views show. It is
// created right after the main window. Its constructor builds the components while the module is
// loading, so the database and the tables only remember that they are to be open; AfterConstruction
// ends loading, which connects the database and opens both tables, and then binds the main window's
// references to the components (by name, "StylesCardViewDemoMainDM.<component>").
//
// A missing data folder or table file raises EDatabaseError from AfterConstruction (the application
// passes it to its error display); the tables are then all closed, so the views stay empty.
#include "platform/ui/DataModule.h"

class TDatabase;
class TTable;
class TDataSource;
class TStringField;
class TAutoIncField;
class TBooleanField;
class TDateTimeField;
class TIntegerField;
class TMemoField;

class TStylesCardViewDemoMainDM : public TDataModule {
public:
  explicit TStylesCardViewDemoMainDM(TComponent* AOwner);
  ~TStylesCardViewDemoMainDM() override;
  void AfterConstruction() override;

  // Components, owned by the module, in creation order.
  TDatabase* Database;
  TTable* tblPersons;
  TStringField* tblPersonsFullName;
  TAutoIncField* tblPersonsID;
  TStringField* tblPersonsFIRSTNAME;
  TStringField* tblPersonsSECONDNAME;
  TBooleanField* tblPersonsGENDER;
  TStringField* tblPersonsBIRTHNAME;
  TDateTimeField* tblPersonsDATEOFBIRTH;
  TIntegerField* tblPersonsBIRTHCOUNTRY;
  TStringField* tblPersonsLOCATIONOFBIRTH;
  TMemoField* tblPersonsBIOGRAPHY;
  TStringField* tblPersonsNICKNAME;
  TDataSource* dsPersons;
  TTable* tblCountries;
  TDataSource* dsCountries;

  // tblPersons' calculated fields: "FullName" of the current record.
  void tblPersonsCalcFields(TObject* DataSet);
};

// The data module once created; null before and after.
extern TStylesCardViewDemoMainDM* StylesCardViewDemoMainDM;
