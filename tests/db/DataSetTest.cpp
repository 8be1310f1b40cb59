/*
 * Exercises the dataset classes against real storage: field types, cursor moves, editing and
 * posting, bookmarks, searches, filters, text formats and the events sent to data links.
 * DataSetTest cases run once per driver, while TableFileTest cases use SQLite alone because they
 * handle folders and files. Each test has its own FDb, so tables made by one are not seen by
 * another. The usual path is to open the persons table, act on it, then compare the events a link
 * recorded or read the stored rows through a second table object. Many expected numbers rest on
 * the row order Anna (1), Björn (2), Chiara (3).
 */
#include "platform/db/DataSet.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/FormatSettings.h"
#include "tests/db/DBTestSupport.h"

namespace {

// The dataset suite runs over each driver: SQLite table files, and tables on a PostgreSQL server.
class DataSetFixture : public ::testing::Test {
protected:
  explicit DataSetFixture(TDriverKind AKind) : FDb(AKind) {}
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, so no test touches a server that was not
    // started.
    if (!FDb.Available()) GTEST_SKIP() << NoServerMessage;
  }

  TFormatSettingsGuard FFormat{TFormatSettings::Invariant()};
  // Declared after FFormat, so the database is torn down while the invariant formats are still in
  // force.
  TTempDatabase FDb;

  // The persons table opened with default fields.
  TTable* OpenPersons() {
    // CreatePersons returns the table closed. It belongs to FDb's owner component, so tests need
    // not free it.
    TTable* table = FDb.CreatePersons();
    table->Open();
    return table;
  }
  // A second table object on the same file, to see what the file holds.
  TTable* Reopen(const std::string& AFileName = "Persons.DB") {
    TTable* table = FDb.Table(AFileName);
    table->Open();
    return table;
  }
};

class DataSetTest : public DataSetFixture, public ::testing::WithParamInterface<TDriverKind> {
protected:
  DataSetTest() : DataSetFixture(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Drivers, DataSetTest, ::testing::Values(TDriverKind::SQLite, TDriverKind::PostgreSQL),
                         [](const ::testing::TestParamInfo<TDriverKind>& AInfo) {
                           // This becomes the last part of the test's name, so a run can be
                           // limited to one driver.
                           return AInfo.param == TDriverKind::SQLite ? "SQLite" : "PostgreSQL";
                         });

// What only table files have: folders and file names.
class TableFileTest : public DataSetFixture {
protected:
  TableFileTest() : DataSetFixture(TDriverKind::SQLite) {}
};

// Walks the records the table currently shows, so an active filter narrows the result, and a null
// value gives "". The cursor is left at the end. Controls are disabled during the walk, so links
// hear one dataset change instead of a scroll per record.
std::vector<std::string> Column(TTable* ATable, const std::string& AField) {
  std::vector<std::string> values;
  ATable->DisableControls();
  ATable->First();
  while (!ATable->Eof()) {
    values.push_back(ATable->FieldByName(AField)->AsString());
    ATable->Next();
  }
  ATable->EnableControls();
  return values;
}

TEST_P(DataSetTest, DefaultFieldsFollowTheDeclaredColumnTypes) {
  TTable* table = OpenPersons();
  ASSERT_TRUE(table->DefaultFields());
  ASSERT_EQ(table->FieldCount(), 10);
  struct TCase {
    const char* Name;
    TFieldType Type;
    int Size;
    const char* Class;
    TAlignment Alignment;
  };
  // One column for each type used in PersonDefs. Only the string column reports a size; the others
  // report 0, the memo included.
  const TCase cases[] = {{"ID", ftAutoInc, 0, "TAutoIncField", taRightJustify},
                         {"FIRSTNAME", ftString, 50, "TStringField", taLeftJustify},
                         {"GENDER", ftBoolean, 0, "TBooleanField", taLeftJustify},
                         {"DATEOFBIRTH", ftDateTime, 0, "TDateTimeField", taLeftJustify},
                         {"BIRTHCOUNTRY", ftInteger, 0, "TIntegerField", taRightJustify},
                         {"BIOGRAPHY", ftMemo, 0, "TMemoField", taLeftJustify}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TField* field = table->FieldByName(c.Name);
    EXPECT_EQ(field->DataType(), c.Type);
    EXPECT_EQ(field->Size(), c.Size);
    EXPECT_EQ(field->ClassName(), c.Class);
    EXPECT_EQ(field->Alignment(), c.Alignment);
  }
  // The table assigns ID when a record is posted, so the field refuses changes. CreateTable relies
  // on CanModify to skip such columns while filling rows.
  EXPECT_TRUE(table->FieldByName("ID")->ReadOnly());
  EXPECT_FALSE(table->FieldByName("ID")->CanModify());
  EXPECT_THROW(table->FieldByName("NOSUCH"), EDatabaseError);

  EXPECT_EQ(table->RecordCount(), 3);
  EXPECT_TRUE(table->Bof());
  EXPECT_EQ(table->FieldByName("ID")->AsInteger(), 1);
  EXPECT_EQ(table->FieldByName("FIRSTNAME")->AsString(), "Anna");
  EXPECT_EQ(table->FieldByName("BIOGRAPHY")->AsString(), "Line one\nLine two");
  EXPECT_EQ(table->FieldByName("BIOGRAPHY")->DisplayText(), "Line one\nLine two");
  EXPECT_EQ(table->FieldByName("LOCATIONOFBIRTH")->AsString(), "Umeå");
  EXPECT_EQ(table->FieldByName("DATEOFBIRTH")->AsDateTime(), EncodeDate(1970, 5, 17));
  EXPECT_EQ(table->FieldByName("GENDER")->Value(), TVariant(false));
  EXPECT_EQ(table->FieldByName("BIRTHCOUNTRY")->Value(), TVariant(752));

  table->Next();
  EXPECT_EQ(table->FieldByName("SECONDNAME")->Value(), TVariant(""));  // empty, not null
  EXPECT_TRUE(table->FieldByName("DATEOFBIRTH")->IsNull());
  EXPECT_TRUE(table->FieldByName("BIRTHCOUNTRY")->IsNull());
  EXPECT_EQ(table->FieldByName("BIRTHCOUNTRY")->AsString(), "");
  table->Next();
  EXPECT_EQ(table->FieldByName("DATEOFBIRTH")->AsDateTime(), EncodeDateTime(1985, 1, 2, 13, 45, 10));
  // The invariant format puts the month first and uses a 12-hour clock, so 2 January 1985 at
  // 13:45:10 reads "1/2/1985 1:45:10 PM".
  EXPECT_EQ(table->FieldByName("DATEOFBIRTH")->DisplayText(), "1/2/1985 1:45:10 PM");
}

TEST_P(DataSetTest, NumbersAlignRightByDefaultAndAChangeReachesTheLinks) {
  TComponent owner(nullptr);
  for (TFieldType type : {ftSmallint, ftInteger, ftWord, ftAutoInc, ftLargeint, ftFloat, ftCurrency}) {
    TField* field = CreateFieldForType(type, &owner);
    ASSERT_NE(field, nullptr) << FieldTypeName(type);
    EXPECT_EQ(field->Alignment(), taRightJustify) << FieldTypeName(type);
  }
  for (TFieldType type : {ftString, ftBoolean, ftDate, ftTime, ftDateTime, ftBlob, ftMemo}) {
    TField* field = CreateFieldForType(type, &owner);
    ASSERT_NE(field, nullptr) << FieldTypeName(type);
    EXPECT_EQ(field->Alignment(), taLeftJustify) << FieldTypeName(type);
  }

  // Counts property changes before passing the event on; the base class still handles it as usual.
  struct TPropertyLink : TDataLink {
    int Changes = 0;
    void DataEvent(TDataEvent AEvent, std::intptr_t AInfo) override {
      if (AEvent == dePropertyChange) ++Changes;
      TDataLink::DataEvent(AEvent, AInfo);
    }
  } link;
  TTable* table = OpenPersons();
  auto* source = new TDataSource(FDb.Owner());
  source->SetDataSet(table);
  link.SetDataSource(source);
  TField* name = table->FieldByName("FIRSTNAME");
  name->SetAlignment(taCenter);
  // Setting the same alignment again must not be reported, which is why one change is expected
  // below and not two.
  name->SetAlignment(taCenter);
  EXPECT_EQ(name->Alignment(), taCenter);
  EXPECT_EQ(link.Changes, 1);
}

TEST_P(DataSetTest, PersistentFieldsKeepTheirOrderAndCalculatedFieldsFollowTheRecord) {
  FDb.CreatePersons();
  TTable* table = FDb.Table("Persons.DB");
  TComponent* owner = FDb.Owner();
  auto* fullName = new TStringField(owner);
  fullName->SetFieldName("FullName");
  fullName->SetFieldKind(fkCalculated);
  fullName->SetSize(50);
  // Attaching a field before the table opens makes it persistent. The order of these calls, not
  // the table's column order, gives the order in Fields(): FullName, SECONDNAME, firstname.
  fullName->SetDataSet(table);
  auto* second = new TStringField(owner);
  second->SetFieldName("SECONDNAME");
  second->SetDataSet(table);
  auto* first = new TStringField(owner);
  first->SetFieldName("firstname");  // names match without regard to case
  first->SetDataSet(table);
  int calls = 0;
  // Runs for the current record and reads the two stored fields, so assigning a new first name
  // during an edit must run it again: "Björn/" becomes "Bo/" and returns to "Björn/" on Cancel.
  table->OnCalcFields = [&](TObject*) {
    ++calls;
    fullName->SetAsString(first->AsString() + "/" + second->AsString());
  };
  table->Open();

  // Persistent fields replace the default ones altogether, so ID cannot be found although the
  // table has that column.
  EXPECT_FALSE(table->DefaultFields());
  ASSERT_EQ(table->FieldCount(), 3);
  EXPECT_EQ(table->Fields()[0], fullName);
  EXPECT_EQ(table->Fields()[2], first);
  // A calculated field has no column in the table, which FieldNo reports as 0.
  EXPECT_EQ(fullName->FieldNo(), 0);
  EXPECT_EQ(table->FindField("ID"), nullptr);
  EXPECT_EQ(fullName->AsString(), "Anna/Berg");
  table->Next();
  EXPECT_EQ(fullName->AsString(), "Björn/");
  table->Edit();
  first->SetAsString("Bo");
  EXPECT_EQ(fullName->AsString(), "Bo/");
  table->Cancel();
  EXPECT_EQ(fullName->AsString(), "Björn/");
  // Calculated values are computed once per record, not per read.
  const int before = calls;
  (void)fullName->AsString();
  (void)fullName->AsString();
  EXPECT_EQ(calls, before);
  // Calculated fields are not written from outside the handler.
  table->Edit();
  // The table is in edit state here, so the refusal comes from the field being calculated and not
  // from the state.
  EXPECT_THROW(fullName->SetAsString("x"), EDatabaseError);
  table->Cancel();
}

TEST_P(DataSetTest, FieldsOfAnUnknownNameOrKindFailToOpen) {
  FDb.CreatePersons();
  TTable* table = FDb.Table("Persons.DB");
  // An integer field bound to a string column: the name exists, but the kind does not fit.
  auto* wrongType = new TIntegerField(FDb.Owner());
  wrongType->SetFieldName("FIRSTNAME");
  wrongType->SetDataSet(table);
  EXPECT_THROW(table->Open(), EDatabaseError);
  EXPECT_FALSE(table->Active());
  // The failed open left the table closed, so the same field can be renamed and the open tried
  // again, this time failing on the name.
  wrongType->SetFieldName("MISSING");
  try {
    table->Open();
    FAIL() << "opened with a missing field";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Field 'MISSING' not found");
  }
}

TEST_P(DataSetTest, MovingTheCursorReportsAScrollByTheDistance) {
  TTable* table = OpenPersons();
  auto* source = new TDataSource(FDb.Owner());
  source->SetDataSet(table);
  TRecordingLink link;
  link.SetDataSource(source);
  // Attaching a link to a source whose dataset is already open reports the activation at once.
  EXPECT_EQ(link.Events, std::vector<std::string>{"active 1"});
  link.Events.clear();

  table->Next();
  table->MoveBy(5);  // clamped at the last record
  EXPECT_TRUE(table->Eof());
  table->Next();  // already at the end: no move, nothing reported
  table->First();
  ASSERT_TRUE(table->Locate("FIRSTNAME", "chiara", {loCaseInsensitive}));
  const TBookmark third = table->Bookmark();
  table->Prior();
  table->GotoBookmark(third);
  EXPECT_FALSE(table->Locate("FIRSTNAME", "Zoe"));
  // Starting at record 1: Next goes to 2 (1), MoveBy(5) stops at 3 (1), First returns to 1 (-2),
  // Locate finds 3 (2), Prior goes to 2 (-1) and the bookmark leads back to 3 (1). The Next at the
  // end and the failed Locate move nothing and add no event.
  EXPECT_EQ(link.Events,
            (std::vector<std::string>{"scroll 1", "scroll 1", "scroll -2", "scroll 2", "scroll -1", "scroll 1"}));
  EXPECT_EQ(table->RecNo(), 3);

  // Nothing reaches the link while controls are disabled; enabling reports one dataset change.
  link.Events.clear();
  table->DisableControls();
  table->First();
  table->Next();
  // Disabling nests. After this call two enables are needed: the first leaves the link silent, the
  // second brings the "changed".
  table->DisableControls();
  table->EnableControls();
  EXPECT_TRUE(link.Events.empty());
  table->EnableControls();
  EXPECT_EQ(link.Events, std::vector<std::string>{"changed"});
  EXPECT_FALSE(table->ControlsDisabled());
}

TEST_P(DataSetTest, EditAndPostReportStateAndChangesAndLandInTheFile) {
  TTable* table = OpenPersons();
  auto* source = new TDataSource(FDb.Owner());
  source->SetDataSet(table);
  TRecordingLink link;
  link.SetDataSource(source);
  table->Next();
  link.Events.clear();

  table->Edit();
  EXPECT_EQ(table->State(), dsEdit);
  table->FieldByName("NICKNAME")->SetAsString("Bear");
  table->FieldByName("DATEOFBIRTH")->SetAsDateTime(EncodeDateTime(1991, 12, 31, 23, 59, 58));
  EXPECT_TRUE(table->Modified());
  table->Post();
  // Edit gives "editing 1" and "record -", and each assigned field adds its own "record". Post
  // sends "update" while the edit is still open, then ends it and reports the change.
  EXPECT_EQ(link.Events, (std::vector<std::string>{"editing 1", "record -", "record NICKNAME",
                                                   "record DATEOFBIRTH", "update", "editing 0", "changed"}));
  // The dataset must already be back in browse state when links hear "changed", because that is
  // when they read it again.
  EXPECT_EQ(link.StateAtChange, dsBrowse);
  EXPECT_EQ(table->State(), dsBrowse);
  EXPECT_EQ(table->RecNo(), 2);

  // A second table object reads what was stored, not what the first one holds in memory.
  TTable* other = Reopen();
  other->Next();
  EXPECT_EQ(other->FieldByName("NICKNAME")->AsString(), "Bear");
  EXPECT_EQ(other->FieldByName("DATEOFBIRTH")->AsDateTime(), EncodeDateTime(1991, 12, 31, 23, 59, 58));
  // Only the changed columns were written.
  EXPECT_EQ(other->FieldByName("SECONDNAME")->Value(), TVariant(""));

  // Cancel restores the record and reports a change in browse state.
  link.Events.clear();
  table->Edit();
  table->FieldByName("NICKNAME")->SetAsString("Wolf");
  table->Cancel();
  EXPECT_EQ(table->FieldByName("NICKNAME")->AsString(), "Bear");
  // Earlier events of the edit are not compared; what matters is that Cancel ends with a change
  // seen in browse state.
  EXPECT_EQ(link.Events.back(), "changed");
  EXPECT_EQ(link.StateAtChange, dsBrowse);

  // Writing outside edit state fails.
  EXPECT_THROW(table->FieldByName("NICKNAME")->SetAsString("x"), EDatabaseError);
}

TEST_P(DataSetTest, InsertGetsTheNextIdFromTheTableWhenPosted) {
  TTable* table = OpenPersons();
  auto* source = new TDataSource(FDb.Owner());
  source->SetDataSet(table);
  TRecordingLink link;
  link.SetDataSource(source);
  table->Next();
  link.Events.clear();

  table->Insert();
  EXPECT_EQ(table->State(), dsInsert);
  EXPECT_EQ(link.Events, (std::vector<std::string>{"editing 1", "changed"}));
  EXPECT_EQ(link.StateAtChange, dsInsert);
  // The number comes from the table on posting, so until then ID is null. With three persons
  // stored, the posted record gets 4.
  EXPECT_TRUE(table->FieldByName("ID")->IsNull());
  // A fresh insert counts as unmodified until a field is assigned.
  EXPECT_FALSE(table->Modified());
  // The position counts from 0: inserting at the second record puts the new one at 1, ahead of
  // Björn.
  EXPECT_EQ(table->CursorPosition(), 1);
  table->FieldByName("FIRSTNAME")->SetAsString("Dora");
  table->Post();
  EXPECT_EQ(table->FieldByName("ID")->AsInteger(), 4);
  EXPECT_EQ(table->FieldByName("FIRSTNAME")->AsString(), "Dora");
  EXPECT_EQ(table->RecordCount(), 4);
  // Posted records take their place in the table's order: the end.
  EXPECT_EQ(table->RecNo(), 4);
  EXPECT_EQ(Column(Reopen(), "ID"), (std::vector<std::string>{"1", "2", "3", "4"}));

  // An insert cancelled goes away and the cursor returns to where it was.
  table->First();
  table->Next();
  table->Insert();
  table->FieldByName("FIRSTNAME")->SetAsString("Ghost");
  table->Cancel();
  // The insert began at record 2, so that is where Cancel returns.
  EXPECT_EQ(table->RecNo(), 2);
  EXPECT_EQ(table->RecordCount(), 4);

  // Appending puts the cursor after the last record.
  table->Append();
  EXPECT_TRUE(table->Eof());
  // Three persons and Dora make four records at positions 0 to 3, so the appended one stands at 4.
  // Cancelling it falls back to the last record, RecNo 4.
  EXPECT_EQ(table->CursorPosition(), 4);
  table->Cancel();
  EXPECT_EQ(table->RecNo(), 4);
}

TEST_P(DataSetTest, DeleteRemovesTheRecordFromTheFileAndKeepsThePosition) {
  TTable* table = OpenPersons();
  table->Next();
  table->Delete();
  EXPECT_EQ(table->RecordCount(), 2);
  // The following record moves into the deleted one's place, so Chiara becomes current without a
  // move.
  EXPECT_EQ(table->FieldByName("FIRSTNAME")->AsString(), "Chiara");
  table->Delete();  // the last one: the cursor goes back
  EXPECT_EQ(table->FieldByName("FIRSTNAME")->AsString(), "Anna");
  EXPECT_EQ(Column(Reopen(), "FIRSTNAME"), std::vector<std::string>{"Anna"});
  table->Delete();
  EXPECT_TRUE(table->IsEmpty());
  EXPECT_THROW(table->Delete(), EDatabaseError);
  // Editing an empty table inserts.
  table->Edit();
  EXPECT_EQ(table->State(), dsInsert);
  table->Cancel();
}

TEST_P(DataSetTest, BookmarksSurviveOtherChangesAndFailOnceTheRecordIsGone) {
  TTable* table = OpenPersons();
  table->Last();
  const TBookmark last = table->Bookmark();
  table->First();
  const TBookmark first = table->Bookmark();
  EXPECT_LT(table->CompareBookmarks(first, last), 0);
  EXPECT_EQ(table->CompareBookmarks(last, last), 0);
  // An empty bookmark sorts before a real one.
  EXPECT_LT(table->CompareBookmarks("", first), 0);
  table->Delete();
  EXPECT_FALSE(table->BookmarkValid(first));
  // A bookmark names a record, not a position: Chiara moved from the third place to the second
  // when Anna was deleted, and her bookmark still finds her.
  EXPECT_TRUE(table->BookmarkValid(last));
  table->GotoBookmark(last);
  EXPECT_EQ(table->FieldByName("FIRSTNAME")->AsString(), "Chiara");
  EXPECT_THROW(table->GotoBookmark(first), EDatabaseError);
  // A string that is no bookmark raises the same error class as a bookmark to a deleted record.
  EXPECT_THROW(table->GotoBookmark("garbage"), EDatabaseError);
  table->Insert();
  // A record being inserted has no identity in the table yet, so its bookmark is the empty string.
  EXPECT_FALSE(table->BookmarkAvailable());
  EXPECT_EQ(table->Bookmark(), "");
  table->Cancel();
}

TEST_P(DataSetTest, LocateAndLookupMatchOneOrSeveralFields) {
  TTable* table = OpenPersons();
  // Field names are separated by semicolons, and the array holds one value per field in the same
  // order.
  EXPECT_TRUE(table->Locate("FIRSTNAME;GENDER", TVariant::VarArrayOf({"Chiara", false})));
  EXPECT_EQ(table->RecNo(), 3);
  EXPECT_FALSE(table->Locate("FIRSTNAME;GENDER", TVariant::VarArrayOf({"Chiara", true})));
  // A failed Locate leaves the cursor on the record it was on.
  EXPECT_EQ(table->RecNo(), 3);
  EXPECT_TRUE(table->Locate("FIRSTNAME", "bj", {loCaseInsensitive, loPartialKey}));
  EXPECT_EQ(table->RecNo(), 2);
  // Partial matching still respects case unless told otherwise, so "bj" does not find "Björn".
  EXPECT_FALSE(table->Locate("FIRSTNAME", "bj", {loPartialKey}));
  EXPECT_TRUE(table->Locate("BIRTHCOUNTRY", TVariant::Null()));  // null matches null
  EXPECT_EQ(table->RecNo(), 2);
  EXPECT_TRUE(table->Locate("ID", "3"));  // a text key converts to the field's kind
  EXPECT_EQ(table->RecNo(), 3);

  table->First();
  EXPECT_EQ(table->Lookup("ID", 2, "FIRSTNAME"), TVariant("Björn"));
  // No match gives Null rather than an error.
  EXPECT_EQ(table->Lookup("ID", 9, "FIRSTNAME"), TVariant::Null());
  EXPECT_EQ(table->RecNo(), 1);  // Lookup leaves the cursor alone
  // Two fields need an array of two values; a single value is refused with an error, not treated
  // as not found.
  EXPECT_THROW(table->Locate("FIRSTNAME;GENDER", "Anna"), EDatabaseError);
}

TEST_P(DataSetTest, FilterTextOptionsAndHandlerSelectTheRecords) {
  TTable* table = OpenPersons();
  auto* source = new TDataSource(FDb.Owner());
  source->SetDataSet(table);
  TRecordingLink link;
  link.SetDataSource(source);
  link.Events.clear();

  table->SetFilter("(FIRSTNAME = 'chiara') OR (BIRTHCOUNTRY > 500)");
  EXPECT_TRUE(link.Events.empty());  // not filtered yet
  table->SetFiltered(true);
  EXPECT_EQ(link.Events, std::vector<std::string>{"changed"});
  // Matching respects case, so 'chiara' does not find "Chiara", and her country 380 is not above
  // 500. Björn has no country. Only Anna passes, with 752.
  EXPECT_EQ(Column(table, "FIRSTNAME"), std::vector<std::string>{"Anna"});
  table->SetFilterOptions({foCaseInsensitive});
  // Ignoring case lets Chiara in through the first condition; changing the options takes effect
  // while the filter is on.
  EXPECT_EQ(Column(table, "FIRSTNAME"), (std::vector<std::string>{"Anna", "Chiara"}));

  table->SetFilter("BIRTHCOUNTRY = NULL OR DATEOFBIRTH < '1980-01-01'");
  // Comparing with NULL by "=" finds empty values, which brings in Björn. Anna passes by her 1970
  // date, while Chiara has a country and a date in 1985.
  EXPECT_EQ(Column(table, "FIRSTNAME"), (std::vector<std::string>{"Anna", "Björn"}));
  EXPECT_EQ(table->RecordCount(), 2);
  table->SetOnFilterRecord([](TObject* Sender, bool& AAccept) {
    // While the handler runs, the sender's fields show the record being tested. Only Björn has
    // GENDER true.
    AAccept = static_cast<TDataSet*>(Sender)->FieldByName("GENDER")->AsBoolean();
  });
  EXPECT_EQ(Column(table, "FIRSTNAME"), std::vector<std::string>{"Björn"});

  // A bad expression is refused and the filter stays as it was.
  EXPECT_THROW(table->SetFilter("FIRSTNAME = = 'x'"), EDatabaseError);
  EXPECT_EQ(table->Filter(), "BIRTHCOUNTRY = NULL OR DATEOFBIRTH < '1980-01-01'");
  table->SetFiltered(false);
  // Turning filtering off shows all three records again, although both the text and the handler
  // are still set.
  EXPECT_EQ(table->RecordCount(), 3);
}

TEST_F(TableFileTest, MissingFolderOrTableFileRaisesADatabaseErrorNamingIt) {
  TTable* missingFile = FDb.Table("Nowhere.DB");
  try {
    missingFile->Open();
    FAIL() << "opened a missing table";
  } catch (const EDatabaseError& e) {
    // The message must contain the full path, so that a reader can tell which file was looked for.
    EXPECT_NE(e.Message().find((FDb.Dir() / "Nowhere.DB").string()), std::string::npos) << e.Message();
  }
  EXPECT_FALSE(missingFile->Active());

  // A second alias to a folder that does not exist. Its database is never opened directly; opening
  // the table makes it connect, so the error surfaces there.
  auto* database = new TDatabase(FDb.Owner());
  database->SetDatabaseName("GoneDB");
  database->SetParams({"PATH=" + (FDb.Dir() / "gone").string()});
  TTable* table = FDb.Table("Persons.DB");
  table->SetDatabaseName("GoneDB");
  try {
    table->Open();
    FAIL() << "connected to a missing folder";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find((FDb.Dir() / "gone").string()), std::string::npos) << e.Message();
  }
  EXPECT_FALSE(database->Connected());
}

TEST_F(TableFileTest, AFileWithoutTheNamedTableSaysTheTableIsMissingLikeAMissingFile) {
  // A Persons.DB whose only table is another one.
  TFieldDefs defs;
  defs.Add("ID", ftInteger);
  defs.Add("NAME", ftString, 20);
  FDb.CreateTable("Countries.DB", defs, {{1, "Norway"}});
  // Renaming the file does not rename the table inside it, so Persons.DB now exists but holds only
  // Countries.
  std::filesystem::rename(FDb.Dir() / "Countries.DB", FDb.Dir() / "Persons.DB");
  const std::string path = (FDb.Dir() / "Persons.DB").string();

  TTable* table = FDb.Table("Persons.DB");
  // With a persistent field attached, the open must still report the missing table and not a
  // missing field.
  auto* id = new TIntegerField(FDb.Owner());
  id->SetFieldName("ID");
  id->SetDataSet(table);
  try {
    table->Open();
    FAIL() << "opened a table the file does not hold";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Table does not exist. Table: Persons. File: " + path);
  }
  EXPECT_FALSE(table->Active());

  // The file's own name still finds its table, whatever the case.
  std::filesystem::rename(FDb.Dir() / "Persons.DB", FDb.Dir() / "COUNTRIES.db");
  TTable* countries = FDb.Table("COUNTRIES.db");
  countries->Open();
  EXPECT_EQ(countries->FieldByName("NAME")->AsString(), "Norway");
}

TEST_F(TableFileTest, AnAliasPathWithBackslashesCountsFromTheCurrentDirectory) {
  FDb.CreatePersons();
  // The current directory belongs to the whole process, so it is saved here and put back right
  // after the database has opened.
  const auto saved = std::filesystem::current_path();
  std::filesystem::create_directories(FDb.Dir() / "demo" / "bin");
  std::filesystem::current_path(FDb.Dir() / "demo" / "bin");
  auto* database = new TDatabase(FDb.Owner());
  database->SetDatabaseName("RelativeDB");
  // Two levels up from demo/bin is FDb's own folder, where Persons.DB lies.
  database->SetParams({"PATH=..\\..", "DEFAULT DRIVER=PARADOX"});
  database->Open();
  std::filesystem::current_path(saved);
  // Checked after the directory was restored: the path was resolved when the database opened and
  // no longer depends on where the process stands. The table below is opened through it as well.
  EXPECT_EQ(database->Directory(), FDb.Dir().string());
  TTable* table = FDb.Table("Persons.DB");
  table->SetDatabaseName("RelativeDB");
  table->Open();
  EXPECT_EQ(table->RecordCount(), 3);
  // Disconnecting closes the tables opened through the alias.
  database->Close();
  EXPECT_FALSE(table->Active());
}

TEST_P(DataSetTest, ARefusedPostKeepsTheEditAndWritesNothing) {
  TFieldDefs defs;
  defs.Add("ID", ftAutoInc);
  defs.Add("CODE", ftString, 10);
  defs.Add("NOTE", ftString, 40);
  // The unique index on CODE is what makes the table refuse a post; the field definitions alone
  // would allow a second "A".
  TTable* table =
      FDb.CreateTable("Codes.DB", defs, {{TVariant::Null(), "A", "first"}, {TVariant::Null(), "B", "second"}},
                      {{"ByCode", "CODE", {ixUnique}}});
  table->Open();
  table->Next();
  table->Edit();
  table->FieldByName("NOTE")->SetAsString("changed");
  table->FieldByName("CODE")->SetAsString("A");  // the table refuses a second "A"
  EXPECT_THROW(table->Post(), EDatabaseError);
  EXPECT_EQ(table->State(), dsEdit);
  EXPECT_TRUE(table->Modified());
  EXPECT_EQ(table->FieldByName("CODE")->AsString(), "A");
  EXPECT_EQ(table->FieldByName("NOTE")->AsString(), "changed");
  // NOTE had a valid new value, yet "second" is still stored: a refused post writes no part of the
  // record.
  EXPECT_EQ(Column(Reopen("Codes.DB"), "NOTE"), (std::vector<std::string>{"first", "second"}));

  // Fixing the value lets the same edit through.
  table->FieldByName("CODE")->SetAsString("C");
  table->Post();
  EXPECT_EQ(Column(Reopen("Codes.DB"), "CODE"), (std::vector<std::string>{"A", "C"}));

  // A refused insert stays an insert with its values.
  table->Append();
  table->FieldByName("CODE")->SetAsString("C");
  EXPECT_THROW(table->Post(), EDatabaseError);
  EXPECT_EQ(table->State(), dsInsert);
  EXPECT_EQ(table->FieldByName("CODE")->AsString(), "C");
  table->Cancel();
  // The count is still 2, so neither the refused post nor the cancelled insert left a record
  // behind.
  EXPECT_EQ(Column(Reopen("Codes.DB"), "CODE").size(), 2u);
}

TEST_P(DataSetTest, RequiredFieldsMustHaveAValue) {
  TFieldDefs defs;
  // The last argument marks the column as required, and the opened field reports it through
  // Required().
  defs.Add("NAME", ftString, 10, true);
  TTable* table = FDb.CreateTable("Required.DB", defs, {});
  table->Open();
  EXPECT_TRUE(table->FieldByName("NAME")->Required());
  table->Append();
  try {
    table->Post();
    FAIL() << "posted a record without its required value";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Field 'NAME' must have a value");
  }
  // The refusal does not drop the new record: the dataset is still inserting.
  EXPECT_EQ(table->State(), dsInsert);
}

TEST_P(DataSetTest, TextsWithQuotesAndSqlKeywordsAreStoredVerbatim) {
  TTable* table = OpenPersons();
  // Each text would change if it were pasted into a statement, read as a number or a null, or
  // trimmed: "1e3" must stay text, "NULL" must not become null, and the padding must survive.
  const std::vector<std::string> texts = {"Robert'); DROP TABLE \"Persons\";--",
                                          "a;b;c",
                                          "SELECT * FROM Persons",
                                          "\"quoted\" 'single' `back`",
                                          "1e3",
                                          "  padded  ",
                                          "NULL"};
  table->Last();
  for (const std::string& text : texts) {
    table->Append();
    table->FieldByName("FIRSTNAME")->SetAsString(text);
    table->FieldByName("BIOGRAPHY")->SetAsString(text);
    table->Post();
  }
  TTable* other = Reopen();
  std::vector<std::string> stored = Column(other, "FIRSTNAME");
  // The first three rows are the persons from CreatePersons; the appended records follow in the
  // order they were posted.
  EXPECT_EQ(std::vector<std::string>(stored.begin() + 3, stored.end()), texts);
  std::vector<std::string> memos = Column(other, "BIOGRAPHY");
  EXPECT_EQ(std::vector<std::string>(memos.begin() + 3, memos.end()), texts);
  EXPECT_TRUE(other->Locate("FIRSTNAME", texts[0]));
  // Inside a filter literal a single quote is written twice, so this matches the first text.
  // Locate above takes the value as it is, without quoting.
  other->SetFilter("FIRSTNAME = 'Robert''); DROP TABLE \"Persons\";--'");
  other->SetFiltered(true);
  EXPECT_EQ(other->RecordCount(), 1);
}

TEST_P(DataSetTest, TextsFollowTheFieldFormats) {
  TFieldDefs defs;
  defs.Add("AMOUNT", ftFloat);
  defs.Add("COUNT", ftInteger);
  defs.Add("WHEN", ftDateTime);
  defs.Add("FLAG", ftBoolean);
  defs.Add("CODE", ftString, 3);
  TTable* table =
      FDb.CreateTable("Formats.DB", defs, {{1234.5, 42, TVariant::FromDate(EncodeDate(2003, 4, 5)), true, "ABC"}});
  table->Open();
  // The casts hold because default fields get the class that belongs to their column type.
  auto* amount = static_cast<TFloatField*>(table->FieldByName("AMOUNT"));
  auto* count = static_cast<TIntegerField*>(table->FieldByName("COUNT"));
  auto* when = static_cast<TDateTimeField*>(table->FieldByName("WHEN"));
  auto* flag = static_cast<TBooleanField*>(table->FieldByName("FLAG"));
  EXPECT_EQ(amount->DisplayText(), "1234.5");
  amount->SetDisplayFormat("#,##0.00");
  EXPECT_EQ(amount->DisplayText(), "1,234.50");
  EXPECT_EQ(amount->Text(), "1,234.50");  // the edit text falls back to the display format
  // Once an edit format is set, Text uses it instead of the display format: 1,234.50 becomes
  // 1234.5.
  amount->SetEditFormat("0.0");
  EXPECT_EQ(amount->Text(), "1234.5");
  amount->SetDisplayFormat("");
  // With no display format, the currency flag decides the text, giving grouping and two decimals.
  amount->SetCurrency(true);
  EXPECT_EQ(amount->DisplayText(), "1,234.50");
  count->SetDisplayFormat("000");
  EXPECT_EQ(count->DisplayText(), "042");
  // A display format changes DisplayText only: 42 shows as "042" while AsString stays "42".
  EXPECT_EQ(count->AsString(), "42");
  // The value has no time part, so the default text is the date alone.
  EXPECT_EQ(when->DisplayText(), "4/5/2003");
  when->SetDisplayFormat("yyyy-MM-dd");
  EXPECT_EQ(when->DisplayText(), "2003-04-05");
  EXPECT_EQ(flag->DisplayText(), "True");
  // The first text stands for true and the second for false.
  flag->SetDisplayValues("Male;Female");
  EXPECT_EQ(flag->DisplayText(), "Male");
  // The handler replaces both texts, and ADisplay tells it which one is wanted.
  table->FieldByName("CODE")->OnGetText = [](TObject*, std::string& AText, bool ADisplay) {
    AText = ADisplay ? "shown" : "edited";
  };
  EXPECT_EQ(table->FieldByName("CODE")->DisplayText(), "shown");
  EXPECT_EQ(table->FieldByName("CODE")->Text(), "edited");

  table->Edit();
  flag->SetText("fem");  // a beginning of either text is enough
  EXPECT_FALSE(flag->AsBoolean());
  EXPECT_THROW(flag->SetText("maybe"), EDatabaseError);
  // Clearing the text stores a null, not zero, whereas text that is no number raises a conversion
  // error.
  count->SetText("");
  EXPECT_TRUE(count->IsNull());
  EXPECT_THROW(count->SetText("12x"), EConvertError);
  // The fraction is the part of the day, so 0.5 means noon on 2 January 2010.
  when->SetAsFloat(EncodeDate(2010, 1, 2) + 0.5);  // a Double stores a date-time
  EXPECT_EQ(VarTypeOf(when->Value()), varDate);
  table->FieldByName("CODE")->SetAsString("ABCDEF");  // cut to the field's size
  EXPECT_EQ(table->FieldByName("CODE")->Value(), TVariant("ABC"));
  table->Post();
  EXPECT_EQ(Reopen("Formats.DB")->FieldByName("WHEN")->AsDateTime(), EncodeDate(2010, 1, 2) + 0.5);
}

TEST_P(DataSetTest, ADisabledDataSourceShowsItsLinksNoDataset) {
  TTable* table = OpenPersons();
  auto* source = new TDataSource(FDb.Owner());
  source->SetDataSet(table);
  TRecordingLink link;
  link.SetDataSource(source);
  link.Events.clear();
  source->SetEnabled(false);
  EXPECT_FALSE(link.Active());
  table->Next();
  source->SetEnabled(true);
  // The Next made while the source was disabled leaves no trace. Each switch is told first,
  // followed by the change of the link's active state that it causes.
  EXPECT_EQ(link.Events, (std::vector<std::string>{"disabled 0", "active 0", "disabled 1", "active 1"}));
  // Closing the dataset and freeing it leave the link inactive and detached.
  link.Events.clear();
  // The table is freed while still open. The link hears this as one deactivation, and the source
  // drops its pointer to the table.
  delete table;
  EXPECT_EQ(link.Events, std::vector<std::string>{"active 0"});
  EXPECT_EQ(source->DataSet(), nullptr);
}

}  // namespace

TEST_P(DataSetTest, ALinkThatFreesItsDataSourceWhileToldStopsTheNotification) {
  struct TFreeingLink : TDataLink {
    TDataSource* Source = nullptr;
    int Scrolls = 0;
    void DataEvent(TDataEvent AEvent, std::intptr_t AInfo) override {
      if (AEvent == deDataSetScroll) ++Scrolls;
      TDataLink::DataEvent(AEvent, AInfo);
      // The source is freed only after the base class has handled the event. The exchange clears
      // the pointer first, so a later scroll could not delete the source twice. A link with no
      // Source set deletes nothing.
      if (AEvent == deDataSetScroll) delete std::exchange(Source, nullptr);
    }
  } first, second;
  TTable* table = OpenPersons();
  auto* source = new TDataSource(FDb.Owner());
  source->SetDataSet(table);
  int dataChanges = 0;
  source->OnDataChange = [&](TObject*) { ++dataChanges; };
  first.SetDataSource(source);
  second.SetDataSource(source);  // told first: the last attached link hears first
  second.Source = source;
  // The scroll reaches second, which frees the source in the middle of telling its links. The
  // source must then stop: first hears nothing, OnDataChange is not called, and both links end up
  // without a source.
  table->Next();
  EXPECT_EQ(second.Scrolls, 1);
  EXPECT_EQ(second.DataSource(), nullptr);
  EXPECT_EQ(first.DataSource(), nullptr);
  EXPECT_EQ(first.Scrolls, 0) << "a freed source tells no further link";
  EXPECT_EQ(dataChanges, 0);
  table->Next();  // the dataset no longer knows the source
}
