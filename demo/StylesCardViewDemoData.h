#pragma once
// The demo's data module: the non-visual root that holds what the main window's views show and how
// they look. It is created right after the main window. Its components, in creation order: the
// database, the persons table with its fields and dsPersons, the style repository with its styles
// and the four card-view style sheets (DemoStyles.h), the countries table and dsCountries, and the
// edit repository with the gender image combo box and the country lookup combo box; beside them the
// image list with the two gender pictures.
//
// The constructor builds the components while the module is loading, so the database and the tables
// only remember that they are to be open; AfterConstruction ends loading, which connects the database
// and opens both tables, and then binds the main window's references to the components (by name,
// "StylesCardViewDemoMainDM.<component>").
//
// With the platform's trace on (MZ_TRACE), every record posted to the persons table is written as
// "demo posted ID N GENDER G BIRTHCOUNTRY C FIRSTNAME TEXT".
//
// A missing data folder or table file raises EDatabaseError from AfterConstruction (the application
// passes it to its error display); the tables are then all closed, so the views stay empty.
#include <memory>

#include "demo/DemoStyles.h"
#include "demo/DemoTables.h"
#include "platform/ui/DataModule.h"

class TImageList;
class TmzEditRepository;
class TmzEditRepositoryImageComboBoxItem;
class TmzEditRepositoryLookupComboBoxItem;

class TStylesCardViewDemoMainDM : public TDataModule {
public:
  explicit TStylesCardViewDemoMainDM(TComponent* AOwner);
  ~TStylesCardViewDemoMainDM() override;
  void AfterConstruction() override;

  // The database, the tables with their fields and the data sources: components owned by the
  // module.
  TDemoTables Tables;
  // "StyleRepository" and the sheets cvssMolvane, cvssSlate, cvssHighContrast, cvssUserDefined
  // (components owned by the module, as are the styles).
  TDemoStyleSheets StyleSheets;
  // Components owned by the module.
  TmzEditRepository* EditRepository;
  // Values False and True shown as "Female" and "Male" with the pictures of ilPics.
  TmzEditRepositoryImageComboBoxItem* edrepGender;
  // Keys of dsCountries' "ID", shown by their "NAME"; the list has the columns "ACRONYM", "NAME".
  TmzEditRepositoryLookupComboBoxItem* edrepCountry;
  // 16 x 16, the woman (0) and the man (1). Owned; edrepGender hears when it goes.
  std::unique_ptr<TImageList> ilPics;

  // tblPersons' calculated fields: "FullName" of the current record.
  void tblPersonsCalcFields(TObject* DataSet);

private:
  void CreateEditRepository();
};

// The data module once created; null before and after.
extern TStylesCardViewDemoMainDM* StylesCardViewDemoMainDM;
