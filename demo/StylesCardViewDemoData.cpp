/*
 * Builds the demo's data layer: the persons and countries tables, the styles and the cell editors
 * that the card views share. The constructor creates the parts in an order in which later steps
 * can use earlier ones, since the edit repository takes pointers to ilPics and dsCountries.
 * AfterConstruction then lets the base class end loading and closes the tables and the connection
 * again if that throws.
 */
#include "demo/StylesCardViewDemoData.h"

#include "demo/DemoPortraits.h"
#include "editors/mzEditRepositoryItems.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Platform.h"

TStylesCardViewDemoMainDM* StylesCardViewDemoMainDM = nullptr;

TStylesCardViewDemoMainDM::TStylesCardViewDemoMainDM(TComponent* AOwner) : TDataModule(AOwner) {
  SetName("StylesCardViewDemoMainDM");
  CreateDemoPersons(this, Tables);
  Tables.tblPersons->OnCalcFields = [this](TObject* Sender) { tblPersonsCalcFields(Sender); };
  Tables.tblPersons->AfterPost = [](TObject* DataSet) {
    if (!TraceEnabled()) return;
    auto* table = static_cast<TDataSet*>(DataSet);
    std::string line = "demo posted";
    // The values are the stored ones, not the texts on the cards: GENDER is the Boolean and
    // BIRTHCOUNTRY the country's key.
    for (const char* field : {"ID", "GENDER", "BIRTHCOUNTRY", "FIRSTNAME"})
      line += std::string(" ") + field + " " + VarToStr(table->FieldByName(field)->Value());
    Trace(line);
  };
  StyleSheets = CreateDemoStyles(this);
  CreateDemoCountries(this, Tables);
  ilPics = std::make_unique<TImageList>(16, 16);
  AddDemoPortraits(*ilPics);
  // Has to follow ilPics and the countries: the gender item takes the image list and the country
  // item takes dsCountries.
  CreateEditRepository();
  // The module is loading: opening here only marks the connection and the tables to be opened
  // when loading ends.
  OpenDemoTables(Tables);
}

TStylesCardViewDemoMainDM::~TStylesCardViewDemoMainDM() {
  // The global is cleared by the instance it points to, so destroying another module leaves it
  // alone.
  if (StylesCardViewDemoMainDM == this) StylesCardViewDemoMainDM = nullptr;
}

void TStylesCardViewDemoMainDM::CreateEditRepository() {
  EditRepository = TComponent::Create<TmzEditRepository>(this);
  EditRepository->SetName("EditRepository");

  edrepGender = EditRepository->AddNewItemOwnedBy<TmzEditRepositoryImageComboBoxItem>(this);
  edrepGender->SetName("edrepGender");
  TmzImageComboBoxProperties& gender = *edrepGender->Properties();
  gender.SetImages(ilPics.get());
  gender.SetMultiLineText(false);
  struct TGenderItem {
    const char* Description;
    int ImageIndex;
    bool Value;
  };
  for (const TGenderItem& entry : {TGenderItem{"Female", 0, false}, TGenderItem{"Male", 1, true}}) {
    TmzImageComboBoxItem& item = gender.Items().Add();
    item.SetDescription(entry.Description);
    item.SetImageIndex(entry.ImageIndex);
    item.SetValue(TVariant(entry.Value));
  }

  edrepCountry = EditRepository->AddNewItemOwnedBy<TmzEditRepositoryLookupComboBoxItem>(this);
  edrepCountry->SetName("edrepCountry");
  TmzLookupComboBoxProperties& country = *edrepCountry->Properties();
  country.SetListSource(Tables.dsCountries);
  country.SetKeyFieldNames("ID");
  for (const char* field : {"ACRONYM", "NAME"}) country.ListColumns().Add().SetFieldName(field);
  // Counts the list columns from 0: ACRONYM is 0 and NAME is 1, so a changed column order needs a
  // changed index.
  country.SetListFieldIndex(1);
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
