/*
 * Runs the data controller against real tables on both drivers and checks that controller and
 * dataset stay in step in both directions. A dataset reaches the controller through a data source:
 * scrolls, edits and closing arrive as changes of focus, edit state and records. In return,
 * focusing, storing a value, posting and deleting on the controller act on the dataset. Items are
 * created first and bound to fields by name, and connecting the source then loads the records.
 * Later tests cover who applies a filter, loading delayed by an owner, and grid mode, where just a
 * window of the dataset is held.
 */
#include "data/mzDBDataController.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/mzDataNotifications.h"
#include "data/mzValueTypes.h"
#include "platform/base/FormatSettings.h"
#include "tests/db/DBTestSupport.h"

namespace {

// The persons table (3 persons) with persistent fields and the calculated full name, a data source
// on it, and a controller whose items are bound by name.
// The controller runs over each driver, as the dataset suite does.
class DBDataControllerTest : public ::testing::TestWithParam<TDriverKind> {
protected:
  TFormatSettingsGuard FFormat{TFormatSettings::Invariant()};
  // FDb is declared before the controller, so it is destroyed after it, and the data source and
  // table it owns are still there while the controller lets go of them.
  TTempDatabase FDb{GetParam()};
  TTable* FTable = nullptr;
  TDataSource* FSource = nullptr;
  std::unique_ptr<TmzDBDataController> FControllerObject = MakeObject<TmzDBDataController>();
  // A shorthand for the object above, which must therefore be declared first.
  TmzDBDataController& FController = *FControllerObject;
  std::vector<std::unique_ptr<TObject>> FItems;
  std::vector<std::string> FNotifications;

  void SetUp() override {
    // With the PostgreSQL parameter and no test server the test is skipped here, before any table
    // is touched.
    if (!FDb.Available()) GTEST_SKIP() << NoServerMessage;
    FDb.CreatePersons();
    FTable = FDb.Table("Persons.DB");
    TComponent* owner = FDb.Owner();
    // Creates a persistent field on the table that is still closed. Once such fields exist, the
    // dataset offers them and not every column of the table; NICKNAME is not among them, which a
    // later test relies on.
    auto add = [&](TField* AField, const char* AName, TFieldKind AKind = fkData) {
      AField->SetFieldName(AName);
      AField->SetFieldKind(AKind);
      AField->SetDataSet(FTable);
      return AField;
    };
    add(new TStringField(owner), "FullName", fkCalculated)->SetSize(50);
    add(new TAutoIncField(owner), "ID");
    add(new TStringField(owner), "FIRSTNAME")->SetSize(50);
    add(new TStringField(owner), "SECONDNAME")->SetSize(50);
    add(new TBooleanField(owner), "GENDER");
    add(new TDateTimeField(owner), "DATEOFBIRTH");
    add(new TIntegerField(owner), "BIRTHCOUNTRY");
    add(new TMemoField(owner), "BIOGRAPHY");
    FTable->OnCalcFields = [](TObject* Sender) {
      auto* t = static_cast<TDataSet*>(Sender);
      // A record being inserted has no number yet, so a null ID is shown as 0 and not converted.
      const TVariant id = t->FieldByName("ID")->Value();
      t->FieldByName("FullName")
          ->SetAsString(t->FieldByName("FIRSTNAME")->AsString() + " " + t->FieldByName("SECONDNAME")->AsString() +
                        " (" + std::to_string(id.IsNull() ? 0 : id.AsInteger()) + ")");
    };
    FTable->Open();
    FSource = new TDataSource(owner);
    FSource->SetDataSet(FTable);
    // Keeps the class names of the notifications in order of arrival. Tests clear the list right
    // before the step they look at, since loading adds entries too.
    FController.OnUpdateControl = [this](TObject*, TmzUpdateControlInfo& AInfo) {
      FNotifications.push_back(AInfo.ClassName());
    };
  }

  // Creates an item, binds it to a field and returns its index. The index depends on the order of
  // the calls, and the item object has to stay alive in FItems because the controller knows it by
  // its address.
  int Bind(const std::string& AFieldName) {
    FItems.push_back(MakeObject<TObject>());
    FController.CreateItemField(FItems.back().get());
    const int index = FController.GetItemIndex(FItems.back().get());
    FController.ChangeFieldName(index, AFieldName);
    return index;
  }

  // Items FullName, ID, FIRSTNAME (0, 1, 2), then the data source.
  void BindPersons() {
    Bind("FullName");
    Bind("ID");
    Bind("FIRSTNAME");
    FController.SetDataSource(FSource);
  }

  // Goes from row to record through GetRowInfo, so the texts come in the order shown, after
  // sorting and filtering, and not in the order of the record indexes.
  std::vector<std::string> Texts(int AItemIndex) {
    std::vector<std::string> texts;
    for (int row = 0; row < FController.RowCount(); ++row)
      texts.push_back(VarToStr(FController.GetValue(FController.GetRowInfo(row).RecordIndex, AItemIndex)));
    return texts;
  }

  std::string FocusedText(int AItemIndex) {
    return VarToStr(FController.GetValue(FController.FocusedRecordIndex(), AItemIndex));
  }

  // Reads the column through a table of its own, so the result is what has been stored and not
  // what FTable or the controller holds in memory. It also leaves FTable's cursor and state alone.
  std::vector<std::string> FileColumn(const std::string& AField) {
    TTable* table = FDb.Table("Persons.DB");
    table->Open();
    std::vector<std::string> values;
    for (; !table->Eof(); table->Next()) values.push_back(table->FieldByName(AField)->AsString());
    table->Close();
    return values;
  }
};

INSTANTIATE_TEST_SUITE_P(Drivers, DBDataControllerTest,
                         ::testing::Values(TDriverKind::SQLite, TDriverKind::PostgreSQL),
                         [](const ::testing::TestParamInfo<TDriverKind>& AInfo) {
                           // The returned text becomes the end of the test's name, so a failure
                           // tells which driver it happened on.
                           return AInfo.param == TDriverKind::SQLite ? "SQLite" : "PostgreSQL";
                         });

TEST_P(DBDataControllerTest, LoadsEveryRecordWithTheCalculatedFullNameAndFieldTypes) {
  BindPersons();
  const int gender = Bind("GENDER");
  const int born = Bind("DATEOFBIRTH");
  const int biography = Bind("BIOGRAPHY");
  ASSERT_TRUE(FController.Active());
  EXPECT_EQ(FController.RecordCount(), 3);
  // Björn has no second name, so the two spaces around it meet: "Björn" + " " + "" + " (2)".
  EXPECT_EQ(Texts(0), (std::vector<std::string>{"Anna Berg (1)", "Björn  (2)", "Chiara Rossi (3)"}));
  EXPECT_EQ(FController.GetItemValueTypeClass(0), TmzStringValueType::Instance());
  EXPECT_EQ(FController.GetItemValueTypeClass(1), TmzIntegerValueType::Instance());
  EXPECT_EQ(FController.GetItemValueTypeClass(gender), TmzBooleanValueType::Instance());
  EXPECT_EQ(FController.GetItemValueTypeClass(born), TmzDateTimeValueType::Instance());
  // A memo field gets the general variant type and not the string type that the short text fields
  // get.
  EXPECT_EQ(FController.GetItemValueTypeClass(biography), TmzVariantValueType::Instance());
  EXPECT_EQ(FController.GetValue(0, 1), TVariant(1));
  EXPECT_EQ(FController.GetValue(0, born).AsDate(), EncodeDate(1970, 5, 17));
  EXPECT_TRUE(FController.GetValue(1, born).IsNull());
  EXPECT_EQ(FController.GetValue(0, biography), TVariant("Line one\nLine two"));
  // The dataset stays on its first record, which is focused.
  EXPECT_EQ(FTable->RecNo(), 1);
  // Record indexes count from 0 while the dataset's RecNo counts from 1, so record number 1 is
  // index 0 here.
  EXPECT_EQ(FController.FocusedRecordIndex(), 0);
  EXPECT_EQ(FController.DBProvider().CurrentRecordIndex(), 0);
}

TEST_P(DBDataControllerTest, ItemsOfTheSameFieldShareAColumnAndUnknownNamesBindLater) {
  BindPersons();
  // The name is written in lower case on purpose: it must find the same field as item 2, bound as
  // "FIRSTNAME".
  const int again = Bind("firstname");
  // The second item refers to the first one's field and uses its value definition, so the column
  // is held once for both.
  EXPECT_EQ(FController.GetItemField(again)->ReferenceField(), FController.GetItemField(2));
  EXPECT_EQ(FController.GetItemField(again)->ValueDef(), FController.GetItemField(2)->ValueDef());
  EXPECT_EQ(Texts(again), Texts(2));

  // Binding to an unknown name is no error. The item has no dataset field and reads as null until
  // the dataset offers such a field.
  const int nickname = Bind("NICKNAME");  // no persistent field of that name
  EXPECT_EQ(FController.GetItemDataSetField(nickname), nullptr);
  EXPECT_TRUE(FController.GetValue(0, nickname).IsNull());
  // The field is added while the dataset is closed; opening it again is what lets the waiting item
  // find its field by name.
  FTable->Close();
  EXPECT_EQ(FController.RecordCount(), 0);
  auto* field = new TStringField(FDb.Owner());
  field->SetFieldName("NICKNAME");
  field->SetSize(50);
  field->SetDataSet(FTable);
  FTable->Open();
  EXPECT_EQ(FController.GetItemDataSetField(nickname), field);
  EXPECT_EQ(Texts(nickname), (std::vector<std::string>{"Ann", "", ""}));
}

// The first half moves the dataset and looks at the focus, the second moves the focus and looks at
// the dataset.
TEST_P(DBDataControllerTest, DatasetScrollsMoveTheFocusAndFocusingMovesTheDataset) {
  BindPersons();
  FTable->Last();
  EXPECT_EQ(FController.FocusedRecordIndex(), 2);
  FTable->Prior();
  EXPECT_EQ(FocusedText(2), "Björn");
  // Cleared so that the search below finds a notification caused by the focus change and not one
  // left from loading or from the scrolls.
  FNotifications.clear();
  FController.SetFocusedRowIndex(0);
  EXPECT_EQ(FTable->FieldByName("FIRSTNAME")->AsString(), "Anna");
  EXPECT_EQ(FController.DBProvider().CurrentRecordIndex(), 0);
  EXPECT_NE(std::find(FNotifications.begin(), FNotifications.end(), "TmzFocusedRecordChangedInfo"),
            FNotifications.end());
  FController.GotoLast();
  EXPECT_EQ(FTable->RecNo(), 3);
}

TEST_P(DBDataControllerTest, EditingPostsThroughTheDatasetAndReloadsOnTheCurrentRecord) {
  BindPersons();
  FController.SetFocusedRowIndex(1);
  // Storing a value starts the edit by itself: the dataset goes into dsEdit without a separate
  // call.
  ASSERT_TRUE(FController.StoreEditingValue(2, TVariant("Bo")));
  EXPECT_EQ(FTable->State(), dsEdit);
  EXPECT_TRUE(FController.EditState().Contains(dceEdit));
  // The editing record follows the dataset at once, calculated field included.
  EXPECT_EQ(FController.GetValue(1, 0), TVariant("Bo  (2)"));
  FNotifications.clear();
  FController.PostEditing();
  EXPECT_EQ(FTable->State(), dsBrowse);
  EXPECT_FALSE(FController.IsEditing());
  // Read from the table again, so the new name must have been written and the other two records
  // left as they were.
  EXPECT_EQ(FileColumn("FIRSTNAME"), (std::vector<std::string>{"Anna", "Bo", "Chiara"}));
  EXPECT_EQ(FController.FocusedRecordIndex(), 1);
  EXPECT_EQ(FocusedText(0), "Bo  (2)");
  EXPECT_NE(std::find(FNotifications.begin(), FNotifications.end(), "TmzDataChangedInfo"), FNotifications.end());

  // A date-time item edited with a Double stores a date-time.
  const int born = Bind("DATEOFBIRTH");
  ASSERT_TRUE(FController.StoreEditingValue(born, TVariant(EncodeDate(2000, 2, 29))));
  EXPECT_EQ(VarTypeOf(FTable->FieldByName("DATEOFBIRTH")->Value()), varDate);
  // Cancelling restores the record.
  FController.CancelEditing();
  EXPECT_EQ(FTable->State(), dsBrowse);
  // Björn's date of birth was null before the edit, so null is the restored value.
  EXPECT_TRUE(FController.GetValue(1, born).IsNull());
}

// Counts the records read from the file.
class TCountingTable : public TTable {
public:
  using TTable::TTable;
  int Reads = 0;

protected:
  // Counts the call and hands it on unchanged, so the table behaves like any other TTable.
  void InternalReadRow(std::int64_t ARowId, std::vector<TVariant>& AValues, bool ASequential) override {
    ++Reads;
    TTable::InternalReadRow(ARowId, AValues, ASequential);
  }
};

// Counts the values the controller's filter looks at.
class TCountingController : public TmzDBDataController {
public:
  int FilterReads = 0;
  // Counts a value asked for by the filter and returns what the base class returns, so the outcome
  // of the filter stays the same.
  TVariant GetFilterDataValue(int ARecordIndex, TmzCustomDataField* AField) override {
    ++FilterReads;
    return TmzDBDataController::GetFilterDataValue(ARecordIndex, AField);
  }
};

// An edit of one record must not cost a pass over the whole table. The test counts the reads
// during a post, then checks that the row is moved or removed correctly when its value changes its
// place.
TEST_P(DBDataControllerTest, PostingAnEditReadsAndPlacesOnlyThatRecord) {
  TFieldDefs defs;
  defs.Add("ID", ftAutoInc);
  defs.Add("CODE", ftString, 10);
  std::vector<std::vector<TVariant>> rows;
  for (int i = 0; i < 200; ++i) rows.push_back({TVariant::Null(), TVariant("C" + std::to_string(1000 + i))});
  FDb.CreateTable("Codes.DB", defs, rows);
  auto* table = new TCountingTable(FDb.Owner());
  // The counting table is created by hand because FDb.Table makes plain ones, so it has to be
  // given the test database's name itself.
  table->SetDatabaseName("TestDB");
  table->SetTableName("Codes.DB");
  table->Open();
  FSource->SetDataSet(table);
  std::unique_ptr<TCountingController> controller = MakeObject<TCountingController>();
  TObject item;
  controller->CreateItemField(&item);
  controller->ChangeFieldName(0, "CODE");
  controller->SetDataSource(FSource);
  ASSERT_EQ(controller->RecordCount(), 200);
  // The controller filters and sorts the records itself.
  TmzDBDataFilterCriteria& filter = controller->DBFilter();
  // No record holds "none", so all 200 pass. The criterion is there to make the filter look at
  // values, which can then be counted.
  filter.AddCriterion(nullptr, &item, focNotEqual, TVariant("none"), "none");
  filter.SetActive(true);
  controller->SetItemSortOrder(0, soDescending);
  // The codes run from C1000 to C1199. In descending order row 0 is C1199 and row 100 is 1199 -
  // 100, which is C1099.
  controller->SetFocusedRowIndex(100);
  const int record = controller->FocusedRecordIndex();
  ASSERT_EQ(VarToStr(controller->GetValue(record, 0)), "C1099");

  // Loading, filtering and sorting have read every record by now, so the counters restart just
  // before the edit.
  table->Reads = controller->FilterReads = 0;
  // "C1099x" sorts between C1099 and C1100, so the changed record keeps row 100 and the focus must
  // not move.
  ASSERT_TRUE(controller->StoreEditingValue(0, TVariant("C1099x")));
  controller->PostEditing();
  EXPECT_EQ(table->State(), dsBrowse);
  // The limit leaves room for a few readings of the edited record, but is far below the 200 that a
  // reload would need.
  EXPECT_LE(table->Reads, 3);
  EXPECT_LE(controller->FilterReads, 3);
  EXPECT_EQ(controller->FocusedRecordIndex(), record);
  EXPECT_EQ(controller->FocusedRowIndex(), 100);

  // A value that sorts elsewhere moves its row, and one the filter refuses leaves the rows.
  ASSERT_TRUE(controller->StoreEditingValue(0, TVariant("C2000")));
  controller->PostEditing();
  EXPECT_EQ(controller->FocusedRecordIndex(), record);
  EXPECT_EQ(controller->FocusedRowIndex(), 0);
  EXPECT_EQ(VarToStr(controller->GetValue(controller->GetRowInfo(1).RecordIndex, 0)), "C1199");
  controller->SetFocusedRowIndex(5);
  ASSERT_TRUE(controller->StoreEditingValue(0, TVariant("none")));
  controller->PostEditing();
  // The record no longer passes the filter and loses its row, but it stays loaded: 199 rows, still
  // 200 records.
  EXPECT_EQ(controller->RowCount(), 199);
  EXPECT_EQ(controller->RecordCount(), 200);
  // The dataset's cursor stays on the record just posted, although the controller shows no row for
  // it any more.
  EXPECT_EQ(table->FieldByName("CODE")->AsString(), "none");
  // The source belongs to the fixture and outlives the local controller and item, so it is
  // detached while both still exist.
  controller->SetDataSource(nullptr);
}

TEST_P(DBDataControllerTest, InsertShowsZeroUntilTheTableNumbersTheRecord) {
  BindPersons();
  FController.SetFocusedRowIndex(1);
  FController.InsertNewRecord();
  EXPECT_EQ(FTable->State(), dsInsert);
  ASSERT_TRUE(FController.EditState().Contains(dceInsert));
  EXPECT_EQ(FController.RecordCount(), 4);
  const int inserted = FController.EditingRecordIndex();
  EXPECT_EQ(inserted, 1);  // before the record that was focused
  EXPECT_EQ(FController.FocusedRecordIndex(), inserted);
  // With both names empty and no ID, the calculated text is "" + " " + "" + " (0)", which gives
  // two spaces before the bracket.
  EXPECT_EQ(VarToStr(FController.GetValue(inserted, 0)), "  (0)");
  FController.StoreEditingValue(2, TVariant("Dora"));
  EXPECT_EQ(VarToStr(FController.GetValue(inserted, 0)), "Dora  (0)");
  FController.PostEditing();
  // The new record gets the number after the largest one, 3, and is stored behind the others,
  // although it was shown at index 1 during the insert.
  EXPECT_EQ(FileColumn("ID"), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(FileColumn("FIRSTNAME").back(), "Dora");
  // The posted record sits where the table keeps it, and keeps the focus.
  EXPECT_EQ(FController.RecordCount(), 4);
  // Posting moves the record from index 1 to the end. The focus has to follow the record and not
  // stay on the index.
  EXPECT_EQ(FocusedText(0), "Dora  (4)");

  // An insert without values is dropped on posting.
  FController.AppendNewRecord();
  // The empty record counts while it is being edited, which makes 4 + 1 = 5. Posting takes it away
  // again, and nothing reaches the table.
  EXPECT_EQ(FController.RecordCount(), 5);
  FController.PostEditing();
  EXPECT_EQ(FController.RecordCount(), 4);
  EXPECT_EQ(FileColumn("ID").size(), 4u);
}

TEST_P(DBDataControllerTest, AnInsertStartedOnTheDatasetAppearsNextToTheFocusedRecord) {
  BindPersons();
  FController.SetFocusedRowIndex(2);
  // The insert starts on the dataset and not on the controller, which has to take over the edit
  // state and make room for the new record by itself.
  FTable->Insert();
  ASSERT_TRUE(FController.EditState().Contains(dceInsert));
  EXPECT_EQ(FController.EditingRecordIndex(), 2);
  // The new record takes index 2, ahead of the focused Chiara, and its empty text shows where it
  // stands.
  EXPECT_EQ(Texts(2), (std::vector<std::string>{"Anna", "Björn", "", "Chiara"}));
  FTable->Cancel();
  EXPECT_FALSE(FController.IsEditing());
  EXPECT_EQ(FController.RecordCount(), 3);
  // An append from outside goes to the end.
  FTable->Append();
  // With three records loaded, an appended one takes index 3.
  EXPECT_EQ(FController.EditingRecordIndex(), 3);
  FTable->Cancel();
}

TEST_P(DBDataControllerTest, DeletingTheFocusedRecordDeletesItFromTheFile) {
  BindPersons();
  FController.SetFocusedRowIndex(1);
  FController.DeleteFocusedRecord();
  EXPECT_EQ(FileColumn("FIRSTNAME"), (std::vector<std::string>{"Anna", "Chiara"}));
  EXPECT_EQ(FController.RecordCount(), 2);
  // The record after the deleted one takes its place and the focus, and the dataset's cursor has
  // to stand on the same record.
  EXPECT_EQ(FocusedText(2), "Chiara");
  EXPECT_EQ(FTable->FieldByName("FIRSTNAME")->AsString(), "Chiara");
  // On the last row the new last row is focused.
  FController.DeleteFocusedRecord();
  EXPECT_EQ(FocusedText(2), "Anna");
  EXPECT_EQ(FTable->FieldByName("FIRSTNAME")->AsString(), "Anna");
}

TEST_P(DBDataControllerTest, ARefusedPostKeepsTheEditAndTheUsersValues) {
  // The fixture's table is not needed here: FSource is pointed at a table with a unique index,
  // which gives a post that the database refuses.
  FTable->Close();
  TFieldDefs defs;
  defs.Add("ID", ftAutoInc);
  defs.Add("CODE", ftString, 10);
  TTable* codes = FDb.CreateTable("Codes.DB", defs, {{TVariant::Null(), "A"}, {TVariant::Null(), "B"}},
                                  {{"ByCode", "CODE", {ixUnique}}});
  codes->Open();
  FSource->SetDataSet(codes);
  const int code = Bind("CODE");
  FController.SetDataSource(FSource);
  FController.SetFocusedRowIndex(1);
  ASSERT_TRUE(FController.StoreEditingValue(code, TVariant("A")));
  // The exception must reach the caller. The checks after it cover what has to survive the
  // failure: the edit state on both sides and the value typed in.
  EXPECT_THROW(FController.PostEditing(), EDatabaseError);
  EXPECT_TRUE(FController.EditState().Contains(dceEdit));
  EXPECT_EQ(codes->State(), dsEdit);
  EXPECT_EQ(FController.EditingValue(code), TVariant("A"));
  EXPECT_EQ(FController.GetValue(1, code), TVariant("A"));
  // Posting may disable the dataset's controls and lock the controller for a while. Were either
  // left in place after the exception, the display would no longer follow the data.
  EXPECT_FALSE(codes->ControlsDisabled());
  EXPECT_EQ(FController.LockCount(), 0);
  // A filter cannot apply over the refused edit: it stays off, and the edit stays as it was.
  TmzDBDataFilterCriteria& filter = FController.DBFilter();
  // Between BeginUpdating and EndUpdating the changes are just collected, so the filter is
  // applied, and the refused value posted again, in EndUpdating. That is why the exception is
  // expected there.
  filter.BeginUpdating();
  filter.AddCriterion(nullptr, FItems[static_cast<std::size_t>(code)].get(), focEqual, TVariant("B"), "B");
  filter.SetActive(true);
  EXPECT_THROW(filter.EndUpdating(), EDatabaseError);
  EXPECT_FALSE(filter.Active());
  EXPECT_EQ(codes->State(), dsEdit);
  EXPECT_EQ(FController.EditingValue(code), TVariant("A"));
  // Both rows are still shown; with the filter in force, there would not be two rows for a
  // criterion that asks for "B".
  EXPECT_EQ(FController.RowCount(), 2);
  EXPECT_EQ(FController.FocusedRecordIndex(), 1);
  // Correcting the value lets the post through.
  FController.StoreEditingValue(code, TVariant("C"));
  FController.PostEditing();
  EXPECT_EQ(FController.GetValue(1, code), TVariant("C"));
}

TEST_P(DBDataControllerTest, KeyFieldsGiveKeyValuesAndLocateByKey) {
  BindPersons();
  FController.SetKeyFieldNames("ID");
  EXPECT_TRUE(FController.IsKeyNavigation());
  // One key field gives the plain value, while two, as below, give an array with the values in the
  // order of the names.
  EXPECT_EQ(FController.GetRecordKeyValues(2), TVariant(3));
  FController.SetKeyFieldNames("ID;FIRSTNAME");
  EXPECT_EQ(FController.GetRecordKeyValues(1), TVariant::VarArrayOf({2, "Björn"}));
  FController.SetFocusedRowIndex(2);
  EXPECT_EQ(FTable->FieldByName("ID")->AsInteger(), 3);
  FTable->First();
  EXPECT_EQ(FController.FocusedRecordIndex(), 0);
  // Setting an unknown key field is accepted; the error comes when the key values are read.
  FController.SetKeyFieldNames("NOPE");
  try {
    FController.GetRecordKeyValues(0);
    FAIL() << "no error for a key field the dataset lacks";
  } catch (const EmzInvalidDataControllerOperation& e) {
    EXPECT_STREQ(e.what(), "Key Field not found");
  }
  // Without key fields there is no key to give, so the answer is null and not an error.
  FController.SetKeyFieldNames("");
  EXPECT_EQ(FController.GetRecordKeyValues(0), TVariant::Null());
}

TEST_P(DBDataControllerTest, AutoDataSetFilterHandsTheExpressionToTheDatasetOnlyWhenItChanges) {
  BindPersons();
  // A second link on the same source notes the dataset's events, which shows whether the dataset
  // was touched at all.
  TRecordingLink link;
  link.SetDataSource(FSource);
  TmzDBDataFilterCriteria& filter = FController.DBFilter();
  std::string seen;
  // Notes the text handed to the handler, to be compared with the filter the dataset ends up with.
  filter.OnBeforeChange = [&](TObject*, TDataSet*, const std::string& AText) { seen = AText; };
  filter.SetAutoDataSetFilter(true);
  filter.BeginUpdating();
  // The value is in lower case while the record holds "Anna", so the record is found just because
  // the case-insensitive option is passed on to the dataset as well.
  filter.AddCriterion(nullptr, FItems[2].get(), focEqual, TVariant("anna"), "anna");
  filter.SetOptions({fcoCaseInsensitive});
  filter.SetActive(true);
  filter.EndUpdating();
  EXPECT_EQ(FTable->Filter(), "(FIRSTNAME = 'anna')");
  EXPECT_EQ(seen, FTable->Filter());
  EXPECT_TRUE(FTable->Filtered());
  EXPECT_TRUE(FTable->FilterOptions().Contains(foCaseInsensitive));
  // The dataset itself offers one record now, so the controller loads one instead of loading three
  // and hiding two.
  EXPECT_EQ(FController.RecordCount(), 1);
  EXPECT_EQ(Texts(2), std::vector<std::string>{"Anna"});

  // Nothing differs: the dataset is left alone.
  link.Events.clear();
  filter.BeginUpdating();
  // This setting has no part in the expression or its options, so ending the update must not set
  // the dataset's filter again.
  filter.SetMaxValueListCount(5);
  filter.EndUpdating();
  EXPECT_TRUE(link.Events.empty());

  filter.SetActive(false);
  EXPECT_FALSE(FTable->Filtered());
  EXPECT_EQ(FController.RecordCount(), 3);
}

TEST_P(DBDataControllerTest, FieldsWithFormatsKeepTheDisplayTextAndFilterNamesFollowTheFields) {
  auto* born = static_cast<TDateTimeField*>(FTable->FieldByName("DATEOFBIRTH"));
  // The format is set before the items are bound and the records loaded, so the text is stored
  // with the value during the load.
  born->SetDisplayFormat("yyyy");
  BindPersons();
  const int bornItem = Bind("DATEOFBIRTH");
  EXPECT_TRUE(FController.GetItemField(bornItem)->TextStored());
  EXPECT_FALSE(FController.GetItemField(2)->TextStored());
  // The stored date is 17 May 1970, of which the format "yyyy" leaves the year.
  EXPECT_EQ(FController.ReadItemText(0, bornItem), "1970");
  EXPECT_EQ(FController.GetFilterItemFieldName(2), "FIRSTNAME");
  born->SetOrigin("Persons.DATEOFBIRTH");
  // While the origin is ignored the plain field name is used; from here on a field that has an
  // origin is named by it.
  FController.DBFilter().SetIgnoreOrigin(false);
  EXPECT_EQ(FController.GetFilterItemFieldName(bornItem), "Persons.DATEOFBIRTH");
  // An item bound to no field has no name to give to a filter.
  EXPECT_EQ(FController.GetFilterItemFieldName(Bind("")), "");
}

TEST_P(DBDataControllerTest, ClosingAndFreeingTheDatasetLeavesAnEmptyInactiveController) {
  BindPersons();
  // Nothing has been selected, so there is no bookmark at index 0, and asking for one is an error
  // and not an empty answer.
  EXPECT_THROW(FController.GetSelectedBookmark(0), EmzInvalidDataControllerOperation);
  FTable->Close();
  EXPECT_FALSE(FController.Active());
  EXPECT_EQ(FController.RecordCount(), 0);
  FTable->Open();
  EXPECT_EQ(FController.RecordCount(), 3);
  // Freeing the source has to clear the controller's reference to it. The fixture's pointer is
  // cleared as well, so nothing uses the freed object later.
  delete FSource;
  FSource = nullptr;
  EXPECT_EQ(FController.DataSource(), nullptr);
  EXPECT_EQ(FController.RecordCount(), 0);
}

// A dataset class that speaks SQL.
class TTestQuery : public TTable {
public:
  using TTable::TTable;
};

// TTestQuery adds nothing to TTable, so its class is the one thing that can tell the filter to
// write IS NULL. The second half goes back to a plain table and gets the comparison with NULL in
// its place.
TEST_P(DBDataControllerTest, QueryDatasetsTestForNullWithIs) {
  auto* query = new TTestQuery(FDb.Owner());
  query->SetDatabaseName("TestDB");
  query->SetTableName("Persons.DB");
  query->Open();
  FSource->SetDataSet(query);
  BindPersons();
  TmzDBDataFilterCriteria& filter = FController.DBFilter();
  filter.AddCriterion(nullptr, FItems[2].get(), focEqual, TVariant::Null(), "");
  EXPECT_EQ(filter.FilterExpressionText(), "(FIRSTNAME IS NULL)");
  FSource->SetDataSet(FTable);
  // The first criterion is removed, so the text below consists of the new one alone.
  filter.ClearCriteria();
  filter.AddCriterion(nullptr, FItems[2].get(), focNotEqual, TVariant::Null(), "");
  EXPECT_EQ(filter.FilterExpressionText(), "(FIRSTNAME <> NULL)");
}

TEST_P(DBDataControllerTest, CriteriaTheDatasetFiltersAreNotAppliedASecondTime) {
  // "C*" is a prefix for the dataset's filter but a plain text for the controller's own filter, so
  // the rows show who filtered: the dataset (Chiara), nobody (all three) or the controller (none).
  struct TCase {
    // What names the case in failure messages, Auto and BeforeChange choose who is to filter, and
    // the last two hold the expected rows and whether the dataset ends up filtered.
    const char* What;
    bool Auto;
    bool BeforeChange;
    std::vector<std::string> Rows;
    bool DataSetFiltered;
  };
  const TCase cases[] = {
      {"controller", false, false, {}, false},
      {"before-change handler", false, true, {"Anna", "Björn", "Chiara"}, false},
      {"dataset", true, false, {"Chiara"}, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // The cases share FTable, so a filter left on by one of them would change the rows of the
    // next.
    FTable->SetFiltered(false);
    std::unique_ptr<TmzDBDataController> controllerObject = MakeObject<TmzDBDataController>();
    TmzDBDataController& controller = *controllerObject;
    TObject item;
    controller.CreateItemField(&item);
    controller.ChangeFieldName(0, "FIRSTNAME");
    controller.SetDataSource(FSource);
    TmzDBDataFilterCriteria& filter = controller.DBFilter();
    // An empty handler is enough: its presence alone tells the controller to leave the filtering
    // to others, so all three rows stay.
    if (c.BeforeChange) filter.OnBeforeChange = [](TObject*, TDataSet*, const std::string&) {};
    // The options and the criterion are set as one change, so the filter is applied once, with
    // everything in place.
    filter.BeginUpdating();
    filter.SetAutoDataSetFilter(c.Auto);
    filter.AddCriterion(nullptr, &item, focEqual, TVariant("C*"), "C*");
    filter.SetActive(true);
    filter.EndUpdating();
    EXPECT_EQ(FTable->Filtered(), c.DataSetFiltered);
    std::vector<std::string> rows;
    for (int row = 0; row < controller.RowCount(); ++row)
      rows.push_back(VarToStr(controller.GetValue(controller.GetRowInfo(row).RecordIndex, 0)));
    EXPECT_EQ(rows, c.Rows);
  }
}

TEST_P(DBDataControllerTest, TheFirstLoadWaitsForTheOwnerAndRunsFromLoadedThroughTheBase) {
  TComponent owner(nullptr);
  // While its owner is loading, the controller must not read records, even though it has an item
  // and an active source.
  owner.BeginLoading();
  std::unique_ptr<TmzDBDataController> controllerObject = MakeObject<TmzDBDataController>(&owner);
  TmzDBDataController& controller = *controllerObject;
  TObject item;
  controller.CreateItemField(&item);
  controller.ChangeFieldName(0, "FIRSTNAME");
  controller.SetDataSource(FSource);
  EXPECT_EQ(controller.RecordCount(), 0);
  owner.EndLoading();
  // Loaded is called through a base class reference, so the database controller's first load must
  // be reachable from the base class's method.
  TmzCustomDataController& base = controller;
  base.Loaded();
  ASSERT_EQ(controller.RecordCount(), 3);
  EXPECT_EQ(VarToStr(controller.GetValue(2, 0)), "Chiara");
}

// In grid mode the controller holds a window of the dataset: its moves go to the dataset, and
// Scroll moves the window, the cursor staying on its record while the window holds it, else going
// to the window's nearest record.
TEST_P(DBDataControllerTest, GridModeMovesTheDataSetAndScrollsItsWindow) {
  TFieldDefs defs;
  defs.Add("ID", ftInteger);
  std::vector<std::vector<TVariant>> rows;
  for (int id = 1; id <= 100; ++id) rows.push_back({TVariant(id)});
  TTable* table = FDb.CreateTable("Numbers.DB", defs, rows);
  table->Open();
  auto* source = new TDataSource(FDb.Owner());
  source->SetDataSet(table);
  std::unique_ptr<TmzDBDataController> controllerObject = MakeObject<TmzDBDataController>();
  TmzDBDataController& controller = *controllerObject;
  TObject item;
  controller.CreateItemField(&item);
  controller.ChangeFieldName(0, "ID");
  // With 100 records and a window of 10, the window can start anywhere from 0 to 90.
  controller.DataModeController().SetGridModeBufferCount(10);
  controller.DataModeController().SetGridMode(true);
  controller.SetDataSource(source);
  ASSERT_TRUE(controller.IsGridMode());
  auto focusedId = [&] { return controller.GetValue(controller.FocusedRecordIndex(), 0).AsInteger(); };
  struct TStep {
    const char* Name;
    std::function<int()> Move;  // answers the window's move (0 for a cursor move)
    int Moved, Start, RecNo;
    bool AtFirst, AtLast;
  };
  // The steps run in order on one controller, so each starts where the last one ended and they
  // cannot be rearranged. Scrolling 5 on holds records 6 to 15, and the cursor goes from 1 to 6.
  // Scrolling 1000 stops at start 90, a move of 85, with the cursor on 91. Scrolling back 3 holds
  // records 88 to 97, which include 91, so the cursor stays.
  const TStep steps[] = {
      {"scroll on by 5: the cursor goes to the window's first record", [&] { return controller.Scroll(5); }, 5, 5,
       6, false, false},
      {"scroll far on: only to the end", [&] { return controller.Scroll(1000); }, 85, 90, 91, false, false},
      {"scroll back by 3: the cursor stays", [&] { return controller.Scroll(-3); }, -3, 87, 91, false, false},
      {"move by 9 onto the last record, past the window",
       [&] {
         // The cursor goes from 91 to 100, which lies behind the window's last record, 97, so the
         // window moves to start 90. The move ends exactly on the last record and does not try to
         // pass it, so IsAtLast is still false.
         controller.MoveBy(9);
         return 0;
       },
       0, 90, 100, false, false},
      {"next at the last record",
       [&] {
         // There is no next record. The failed attempt changes neither cursor nor window, but it
         // sets the end state that the step before did not.
         controller.GotoNext();
         return 0;
       },
       0, 90, 100, false, true},
      {"first",
       [&] {
         controller.GotoFirst();
         return 0;
       },
       0, 0, 1, true, false},
      {"last",
       [&] {
         controller.GotoLast();
         return 0;
       },
       0, 90, 100, false, true},
      {"prior",
       [&] {
         // Record 99 is inside the window of records 91 to 100, so the cursor moves and the window
         // stays.
         controller.GotoPrev();
         return 0;
       },
       0, 90, 99, false, false},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Name);
    EXPECT_EQ(step.Move(), step.Moved);
    EXPECT_EQ(controller.GridModeBufferStart(), step.Start);
    EXPECT_EQ(table->RecNo(), step.RecNo);
    EXPECT_EQ(controller.RecordCount(), 10);
    // The IDs run from 1 to 100 without gaps, so the window's first record has the ID start + 1,
    // and the focused ID below equals RecNo.
    EXPECT_EQ(controller.GetValue(0, 0).AsInteger(), step.Start + 1) << "the window is read from its start";
    EXPECT_EQ(focusedId(), step.RecNo) << "the focus follows the cursor";
    EXPECT_EQ(controller.IsAtFirst(), step.AtFirst);
    EXPECT_EQ(controller.IsAtLast(), step.AtLast);
  }
  // This counts the whole dataset, while RecordCount above counts the ten records in the window.
  EXPECT_EQ(controller.GridModeRecordCount(), 100);
  controller.SetDataSource(nullptr);
}

}  // namespace
