#pragma once
// The demo's data module: the non-visual root that holds what the main window's views show. It is
// created right after the main window. Its constructor builds the components while the module is
// loading, so the database and the tables only remember that they are to be open; AfterConstruction
// ends loading, which connects the database and opens both tables, and then binds the main window's
// references to the components (by name, "StylesCardViewDemoMainDM.<component>").
//
// A missing data folder or table file raises EDatabaseError from AfterConstruction (the application
// passes it to its error display); the tables are then all closed, so the views stay empty.
#include "demo/DemoTables.h"
#include "platform/ui/DataModule.h"

class TStylesCardViewDemoMainDM : public TDataModule {
public:
  explicit TStylesCardViewDemoMainDM(TComponent* AOwner);
  ~TStylesCardViewDemoMainDM() override;
  void AfterConstruction() override;

  // The database, the tables with their fields and the data sources: components owned by the
  // module, in creation order.
  TDemoTables Tables;

  // tblPersons' calculated fields: "FullName" of the current record.
  void tblPersonsCalcFields(TObject* DataSet);
};

// The data module once created; null before and after.
extern TStylesCardViewDemoMainDM* StylesCardViewDemoMainDM;
