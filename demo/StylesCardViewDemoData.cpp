#include "demo/StylesCardViewDemoData.h"

#include "demo/DemoTables.h"

TStylesCardViewDemoMainDM* StylesCardViewDemoMainDM = nullptr;

TStylesCardViewDemoMainDM::TStylesCardViewDemoMainDM(TComponent* AOwner) : TDataModule(AOwner) {
  SetName("StylesCardViewDemoMainDM");
  // The module is loading: opening here only marks the connection and the tables to be opened
  // when loading ends.
  const TDemoTables t = CreateDemoTables(this, true);
  Database = t.Database;
  tblPersons = t.tblPersons;
  tblPersonsFullName = t.tblPersonsFullName;
  tblPersonsID = t.tblPersonsID;
  tblPersonsFIRSTNAME = t.tblPersonsFIRSTNAME;
  tblPersonsSECONDNAME = t.tblPersonsSECONDNAME;
  tblPersonsGENDER = t.tblPersonsGENDER;
  tblPersonsBIRTHNAME = t.tblPersonsBIRTHNAME;
  tblPersonsDATEOFBIRTH = t.tblPersonsDATEOFBIRTH;
  tblPersonsBIRTHCOUNTRY = t.tblPersonsBIRTHCOUNTRY;
  tblPersonsLOCATIONOFBIRTH = t.tblPersonsLOCATIONOFBIRTH;
  tblPersonsBIOGRAPHY = t.tblPersonsBIOGRAPHY;
  tblPersonsNICKNAME = t.tblPersonsNICKNAME;
  dsPersons = t.dsPersons;
  tblCountries = t.tblCountries;
  dsCountries = t.dsCountries;
  tblPersons->OnCalcFields = [this](TObject* Sender) { tblPersonsCalcFields(Sender); };
}

TStylesCardViewDemoMainDM::~TStylesCardViewDemoMainDM() {
  if (StylesCardViewDemoMainDM == this) StylesCardViewDemoMainDM = nullptr;
}

void TStylesCardViewDemoMainDM::AfterConstruction() {
  try {
    TDataModule::AfterConstruction();
  } catch (...) {
    // A table that opened before another failed would fill some views and not others: all stay
    // closed instead, and the error goes on to the application.
    tblCountries->Close();
    tblPersons->Close();
    Database->Close();
    throw;
  }
}

void TStylesCardViewDemoMainDM::tblPersonsCalcFields(TObject* DataSet) { PersonsCalcFields(DataSet); }
