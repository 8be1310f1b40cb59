#include "demo/StylesCardViewDemoData.h"

TStylesCardViewDemoMainDM* StylesCardViewDemoMainDM = nullptr;

TStylesCardViewDemoMainDM::TStylesCardViewDemoMainDM(TComponent* AOwner) : TDataModule(AOwner) {
  SetName("StylesCardViewDemoMainDM");
  // The module is loading: opening here only marks the connection and the tables to be opened
  // when loading ends.
  Tables = CreateDemoTables(this, true);
  Tables.tblPersons->OnCalcFields = [this](TObject* Sender) { tblPersonsCalcFields(Sender); };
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
    Tables.tblCountries->Close();
    Tables.tblPersons->Close();
    Tables.Database->Close();
    throw;
  }
}

void TStylesCardViewDemoMainDM::tblPersonsCalcFields(TObject* DataSet) { PersonsCalcFields(DataSet); }
