/*
 * Tests how a lookup combo box turns a key value into display text through a list dataset, and
 * typed text back into a key. The first tests work on the properties alone: they change settings,
 * records or dataset links and then ask for the text again, so a stale result would show. The
 * later ones drive the editor on a form by typing and pressing Enter, and check the text shown and
 * the key taken.
 */
#include "editors/mzLookupComboBox.h"

#include <gtest/gtest.h>

#include "editors/mzEdit.h"
#include "platform/base/FormatSettings.h"
#include "platform/db/DBTypes.h"
#include "platform/db/DataSet.h"
#include "tests/editors/LookupTestSupport.h"

namespace {

// FTables must stay declared before FProperties: it is constructed first, because the properties
// are made from it, and destroyed last, after the properties that refer to its datasets.
class LookupPropertiesTest : public testing::Test {
protected:
  TLookupTables FTables;
  std::unique_ptr<TmzLookupComboBoxProperties> FProperties = FTables.CountryProperties();

  std::u16string Text(const TVariant& AKey) const { return FProperties->GetDisplayLookupText(AKey); }

  // The change goes through Edit and Post on the dataset itself, and Locate moves its cursor to
  // the record. A failing ASSERT_TRUE leaves only this helper; the calling test runs on.
  void RenameCountry(int AId, const char* AName) {
    TTable* countries = FTables.Countries;
    ASSERT_TRUE(countries->Locate("ID", TVariant(AId)));
    countries->Edit();
    countries->FieldByName("NAME")->SetAsString(AName);
    countries->Post();
  }
};

TEST_F(LookupPropertiesTest, KeyShowsTheDisplayColumnOfItsRecord) {
  struct TCase {
    const char* Name;
    TVariant Key;
    std::u16string Expected;
  };
  const TCase cases[] = {
      {"integer key", TVariant(276), u"Germany"},
      {"first record", TVariant(4), u"Afghanistan"},
      {"double equal to the key", TVariant(380.0), u"Italy"},
      {"numeric string", TVariant("380"), u"Italy"},
      {"key no record has", TVariant(999), u""},
      {"Null", TVariant::Null(), u""},
      {"string that is no number", TVariant("abc"), u""},
      {"array of the wrong size", TVariant::VarArrayOf({TVariant(276), TVariant(1)}), u""},
  };
  // Keys match by value, not by variant type: 380.0 and "380" both find the record whose ID is
  // 380. A key that cannot match, such as "abc" or a two-element array for one key field, gives an
  // empty text instead of an exception.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Text(c.Key), c.Expected);
    // The editor's text of a value is its lookup text.
    EXPECT_EQ(FProperties->DisplayTextOfValue(c.Key, false), c.Expected);
  }
}

TEST_F(LookupPropertiesTest, DisplayColumnIsListFieldIndexClampedToTheLastColumn) {
  struct TCase {
    const char* FieldNames;
    int ListFieldIndex;
    int ExpectedColumn;
    std::u16string Expected;
  };
  // With two columns the last index is 1, so a ListFieldIndex of 7 is clamped to 1 and shows
  // "Germany" for 276. With no columns there is nothing to clamp to: the column is -1 and the text
  // empty.
  const TCase cases[] = {
      {"ACRONYM;NAME", 0, 0, u"DEU"},
      {"ACRONYM;NAME", 1, 1, u"Germany"},
      {"ACRONYM;NAME", 7, 1, u"Germany"},
      {"NAME;ACRONYM", 1, 1, u"DEU"},
      {"", 1, -1, u""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.FieldNames) + " / " + std::to_string(c.ListFieldIndex));
    FProperties->SetListFieldNames(c.FieldNames);
    FProperties->SetListFieldIndex(c.ListFieldIndex);
    EXPECT_EQ(FProperties->ListFieldNames(), c.FieldNames);
    EXPECT_EQ(FProperties->DisplayColumnIndex(), c.ExpectedColumn);
    EXPECT_EQ(Text(TVariant(276)), c.Expected);
  }
}

TEST_F(LookupPropertiesTest, ColumnsAreTheListControllersItemsInOrder) {
  FProperties->SetListFieldNames("NAME;ACRONYM;ID");
  TmzLookupGridDBDataController& controller = FProperties->DataController();
  EXPECT_EQ(controller.GetItemFieldName(controller.ColumnItemIndex(0)), "NAME");
  EXPECT_EQ(controller.GetItemFieldName(controller.ColumnItemIndex(2)), "ID");
  EXPECT_EQ(controller.ColumnItemIndex(3), -1);
  EXPECT_EQ(controller.RecordCount(), 3);
  // ColumnText takes the record first and the column second: record 1 is the country with ID 276,
  // and column 1 is ACRONYM.
  EXPECT_EQ(controller.ColumnText(1, 1), u"DEU");
  // Renaming a column's field re-binds its item.
  FProperties->ListColumns().Items(0).SetFieldName("ACRONYM");
  EXPECT_EQ(controller.ColumnText(1, 0), u"DEU");
  FProperties->ListColumns().Delete(0);
  // After the renaming the columns were ACRONYM, ACRONYM, ID. Deleting the first shifts the others
  // down, so column 0 is still bound to ACRONYM and gives "ITA" for record 2.
  EXPECT_EQ(FProperties->ListFieldNames(), "ACRONYM;ID");
  EXPECT_EQ(controller.ColumnText(2, 0), u"ITA");
}

TEST_F(LookupPropertiesTest, TextsFollowChangesOfTheListDataset) {
  EXPECT_EQ(Text(TVariant(276)), u"Germany");
  // Nothing is called on the properties between a change and the next lookup, so they have to
  // follow the dataset by themselves, for edited as well as appended records.
  RenameCountry(276, "Deutschland");
  EXPECT_EQ(Text(TVariant(276)), u"Deutschland");
  TTable* countries = FTables.Countries;
  countries->Append();
  countries->FieldByName("ID")->SetValue(TVariant(999));
  countries->FieldByName("NAME")->SetAsString("Utopia");
  countries->Post();
  EXPECT_EQ(Text(TVariant(999)), u"Utopia");
  // A closed list dataset gives an empty text, not an error. After reopening, the posted name is
  // found again without setting up the link anew.
  countries->Close();
  EXPECT_EQ(Text(TVariant(276)), u"");
  countries->Open();
  EXPECT_EQ(Text(TVariant(276)), u"Deutschland");
}

TEST_F(LookupPropertiesTest, SeveralKeyFieldsTakeAnArray) {
  EXPECT_TRUE(FProperties->EmptyValue().IsNull());
  FProperties->SetKeyFieldNames("ACRONYM;ID");
  // The shape of the empty value follows the number of key fields: plain Null for one, an array
  // with one Null per field for two.
  const TVariant empty = FProperties->EmptyValue();
  ASSERT_TRUE(empty.IsArray());
  ASSERT_EQ(empty.ArrayCount(), 2);
  EXPECT_TRUE(empty.Element(0).IsNull() && empty.Element(1).IsNull());
  EXPECT_EQ(Text(TVariant::VarArrayOf({TVariant("ITA"), TVariant(380)})), u"Italy");
  // All elements must match within one record. "ITA" and 276 both occur in the table, but in
  // different records, so nothing is found; a single value no longer fits the two key fields
  // either.
  EXPECT_EQ(Text(TVariant::VarArrayOf({TVariant("ITA"), TVariant(276)})), u"");
  EXPECT_EQ(Text(TVariant(380)), u"");
}

TEST_F(LookupPropertiesTest, CaseInsensitiveStringKeysFindTheirRecord) {
  FProperties->SetKeyFieldNames("ACRONYM");
  EXPECT_EQ(Text(TVariant("ita")), u"");
  // The option acts on the next lookup, with no need to set the key field again, and the exact
  // spelling must still be found.
  FProperties->ListOptions().SetCaseInsensitive(true);
  EXPECT_EQ(Text(TVariant("ita")), u"Italy");
  EXPECT_EQ(Text(TVariant("ITA")), u"Italy");
}

TEST_F(LookupPropertiesTest, GridModeCachesTextsPerKeyAndLeavesTheCursor) {
  int changes = 0;
  FProperties->OnPropertiesChanged = [&](TObject*) { ++changes; };
  EXPECT_EQ(FProperties->LookupCache(), nullptr);
  FProperties->SetGridMode(true);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(FProperties->DataController().IsGridMode());
  ASSERT_NE(FProperties->LookupCache(), nullptr);
  EXPECT_TRUE(FProperties->LookupCache()->empty());

  TTable* countries = FTables.Countries;
  // Grid mode must not disturb the dataset's position. The cursor is put on the first record, and
  // the bookmark has to be the same after one lookup that finds its record and one that does not.
  countries->First();
  const TBookmark before = countries->Bookmark();
  EXPECT_EQ(Text(TVariant(380)), u"Italy");
  EXPECT_EQ(Text(TVariant(999)), u"");
  EXPECT_EQ(countries->Bookmark(), before);
  // Misses are cached as well: 380 with its text and 999 with an empty one make two entries.
  // Looking up 276 below makes the third, while asking for 380 again adds none.
  EXPECT_EQ(FProperties->LookupCache()->size(), 2u);

  // A hit answers from the cache: the renamed record still shows its cached text.
  RenameCountry(380, "Italia");
  EXPECT_EQ(Text(TVariant(380)), u"Italy");
  EXPECT_EQ(Text(TVariant(276)), u"Germany");
  EXPECT_EQ(FProperties->LookupCache()->size(), 3u);

  // Leaving grid mode discards the cache, so the name posted meanwhile, "Italia", shows at last.
  // Each switch of the mode reports one change.
  FProperties->SetGridMode(false);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(FProperties->LookupCache(), nullptr);
  EXPECT_FALSE(FProperties->DataController().IsGridMode());
  EXPECT_EQ(Text(TVariant(380)), u"Italia");

  countries->Close();
  FProperties->SetGridMode(true);
  EXPECT_EQ(Text(TVariant(380)), u"");
}

TEST_F(LookupPropertiesTest, AlignmentFollowsTheDisplayColumnsField) {
  FTables.Countries->FieldByName("NAME")->SetAlignment(taRightJustify);
  EXPECT_EQ(FProperties->DefaultHorzAlignment(), taRightJustify);
  EXPECT_EQ(FProperties->Alignment().Horz(), taRightJustify);
  // Column 0 is ACRONYM, whose field was not realigned, so the default alignment goes back to left
  // as soon as the display column changes.
  FProperties->SetListFieldIndex(0);
  EXPECT_EQ(FProperties->DefaultHorzAlignment(), taLeftJustify);
}

TEST_F(LookupPropertiesTest, ListDatasetOfTheEditedFieldIsACircularLink) {
  TField* birthCountry = FTables.Persons->FieldByName("BIRTHCOUNTRY");
  // Binding to a field of Persons makes that the edited dataset. A list source on the same dataset
  // is then refused, and the source set before must remain in place.
  FProperties->BindToDataField(birthCountry);
  EXPECT_EQ(Text(TVariant(276)), u"Germany");
  try {
    FProperties->SetListSource(FTables.PersonsSource);
    FAIL() << "no error";
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Circular datalinks are not allowed");
  }
  EXPECT_EQ(FProperties->ListSource(), FTables.CountriesSource);

  // Binding a field of the list dataset fails the same way and leaves no working link behind.
  auto properties = FTables.CountryProperties();
  try {
    properties->BindToDataField(FTables.Countries->FieldByName("ID"));
    FAIL() << "no error";
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Circular datalinks are not allowed");
  }
  EXPECT_EQ(properties->GetDisplayLookupText(TVariant(276)), u"");
  EXPECT_EQ(properties->DataController().DataSource(), nullptr);
  // The refused binding must not spoil the object: a valid binding afterwards links the list again
  // and lookups work as before.
  properties->BindToDataField(birthCountry);
  EXPECT_EQ(properties->GetDisplayLookupText(TVariant(276)), u"Germany");
}

TEST_F(LookupPropertiesTest, FreedListSourceIsForgotten) {
  // The source is deleted behind the properties' back, and they must drop their reference on their
  // own. The fixture's pointer is cleared too, so that nothing uses it after the deletion.
  delete FTables.CountriesSource;
  FTables.CountriesSource = nullptr;
  EXPECT_EQ(FProperties->ListSource(), nullptr);
  EXPECT_EQ(Text(TVariant(276)), u"");
}

// Persons with a lookup field COUNTRY: NAME of the country whose ID is BIRTHCOUNTRY.
TEST_F(LookupPropertiesTest, LookupFieldDefinesTheListSettings) {
  TTable* persons = FTables.Persons;
  // The fields are created by hand while the dataset is closed and are in place when it opens
  // again.
  persons->Close();
  TComponent* owner = FTables.Owner();
  // Name and kind are set before the field joins the dataset. The field is returned so that
  // further settings can be chained on it.
  auto add = [&](TField* AField, const char* AName, TFieldKind AKind = fkData) {
    AField->SetFieldName(AName);
    AField->SetFieldKind(AKind);
    AField->SetDataSet(persons);
    return AField;
  };
  add(TComponent::Create<TAutoIncField>(owner), "ID");
  add(TComponent::Create<TStringField>(owner), "NAME")->SetSize(50);
  add(TComponent::Create<TIntegerField>(owner), "BIRTHCOUNTRY");
  TField* country = add(TComponent::Create<TStringField>(owner), "COUNTRY", fkLookup);
  country->SetKeyFields("BIRTHCOUNTRY");
  country->SetLookupDataSet(FTables.Countries);
  country->SetLookupKeyFields("ID");
  country->SetLookupResultField("NAME");
  persons->Open();

  auto properties = MakeObject<TmzLookupComboBoxProperties>(nullptr);
  // ACRONYM is set so that there is something to override: binding to the lookup field replaces it
  // with the result field NAME. That is a single column, hence the index 0.
  properties->SetListFieldNames("ACRONYM");
  properties->BindToDataField(country);
  EXPECT_TRUE(properties->IsLookupField());
  ASSERT_NE(properties->ListSource(), nullptr);
  EXPECT_EQ(properties->ListSource()->DataSet(), FTables.Countries);
  EXPECT_EQ(properties->KeyFieldNames(), "ID");
  EXPECT_EQ(properties->ListFieldNames(), "NAME");
  EXPECT_EQ(properties->ListFieldIndex(), 0);
  EXPECT_EQ(properties->GetDisplayLookupText(TVariant(380)), u"Italy");
  // While a lookup field defines the list, setting the key fields by hand raises an error and must
  // leave "ID" unchanged.
  try {
    properties->SetKeyFieldNames("ACRONYM");
    FAIL() << "no error";
  } catch (const EmzEditError& e) {
    EXPECT_STREQ(e.what(), "Property already defined by lookup field");
  }
  EXPECT_EQ(properties->KeyFieldNames(), "ID");

  // An ordinary field gives the settings back.
  properties->BindToDataField(persons->FieldByName("BIRTHCOUNTRY"));
  EXPECT_FALSE(properties->IsLookupField());
  EXPECT_EQ(properties->ListSource(), nullptr);
  // The same call that raised an error above must now pass, since the bound field is no longer a
  // lookup field.
  properties->SetKeyFieldNames("ACRONYM");
}

TEST_F(LookupPropertiesTest, AssignCopiesTheListSettings) {
  FProperties->ListOptions().SetShowHeader(false);
  FProperties->SetDropDownRows(12);
  FProperties->SetGridMode(true);
  auto copy = MakeObject<TmzLookupComboBoxProperties>(nullptr);
  copy->Assign(*FProperties);
  EXPECT_EQ(copy->ListSource(), FTables.CountriesSource);
  EXPECT_EQ(copy->KeyFieldNames(), "ID");
  EXPECT_EQ(copy->ListFieldNames(), "ACRONYM;NAME");
  EXPECT_EQ(copy->ListFieldIndex(), 1);
  EXPECT_FALSE(copy->ListShowHeader());
  EXPECT_EQ(copy->DropDownRows(), 12);
  EXPECT_TRUE(copy->GridMode());
  // The copy was never linked by hand, so finding the text for 4 shows that the assigned settings
  // work together and not just one by one.
  EXPECT_EQ(copy->GetDisplayLookupText(TVariant(4)), u"Afghanistan");
}

}  // namespace

namespace {
using LookupComboBoxTest = LookupFormTest;
}  // namespace

TEST_F(LookupComboBoxTest, TypedTextIsTakenAsTheListStyleSays) {
  struct TCase {
    TmzEditDropDownListStyle Style;
    const char* Typed;
    std::u16string Text;  // shown after typing
    int Value;            // after Enter
  };
  const TCase cases[] = {
      {lsEditFixedList, "ge", u"Germany", 276},  // completed
      {lsEditFixedList, "xyz", u"xyz", 4},       // no entry's text: the value stays
      {lsFixedList, "i", u"Italy", 380},         // a character picks the next entry
      {lsEditList, "ge", u"ge", 4},              // free text, not completed, no entry
      {lsEditList, "germany", u"germany", 276},  // an entry's text, without regard to case
  };
  std::vector<std::u16string> newTexts;
  // Set once for all cases, so the list collects the texts of the whole run. "xyz" must not appear
  // in it, because a fixed list takes no free text, nor "germany", which has a record.
  Properties().OnNewLookupDisplayText = [&](TObject*, const std::u16string& AText) { newTexts.push_back(AText); };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Typed) + " " + std::to_string(c.Style));
    // With the immediate drop-down off, typing leaves the list closed, and Enter acts on the
    // editor's text alone.
    Properties().SetImmediateDropDown(false);
    Properties().SetDropDownListStyle(c.Style);
    // Each case starts from key 4, so a 4 after Enter means that the typed text gave no new key.
    Combo->SetEditValue(TVariant(4));
    Combo->SetFocus();
    Combo->SelectAllText();
    Type(c.Typed);
    EXPECT_EQ(Combo->Text(), c.Text);
    Key(VK_RETURN);
    EXPECT_EQ(Value(), c.Value);
  }
  EXPECT_EQ(newTexts, std::vector<std::u16string>{u"ge"}) << "only a free text no entry has is new";
  EXPECT_TRUE(Errors.empty());
}

TEST_F(LookupComboBoxTest, ANewTextAddedByTheHandlerBecomesItsKey) {
  Properties().SetImmediateDropDown(false);
  Properties().SetDropDownListStyle(lsEditList);
  // The handler returns nothing. It only appends the record, and the editor has to pick up the key
  // 999 from the list dataset once the handler is done.
  Properties().OnNewLookupDisplayText = [this](TObject*, const std::u16string& AText) {
    TTable* countries = Tables.Countries;
    countries->Append();
    countries->FieldByName("ID")->SetValue(TVariant(999));
    countries->FieldByName("NAME")->SetAsString(Utf16ToUtf8(AText));
    countries->Post();
  };
  Combo->SelectAllText();
  Type("utopia");
  Key(VK_RETURN);
  EXPECT_EQ(Value(), 999);
  EXPECT_EQ(Combo->Text(), u"utopia");
}

TEST_F(LookupComboBoxTest, ClearingGivesTheEmptyValueOfTheKeyFields) {
  Combo->SetEditValue(TVariant(276));
  Combo->Clear();
  EXPECT_TRUE(Combo->EditValue().IsNull());
  // From here the cleared value is an array, as EmptyValue gives for two key fields, and it still
  // shows as an empty text.
  Properties().SetKeyFieldNames("ACRONYM;ID");
  Combo->SetEditValue(TVariant::VarArrayOf({TVariant("ITA"), TVariant(380)}));
  EXPECT_EQ(Combo->Text(), u"Italy");
  Combo->Clear();
  EXPECT_TRUE(Combo->EditValue().IsArray());
  EXPECT_EQ(Combo->Text(), u"");
}
