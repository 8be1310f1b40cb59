// The spin editor in a grid cell over an integer field of a database table: typed, stepped with the
// arrow keys and clamped into its limits, then posted to the table.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "editors/mzSpinEdit.h"
#include "grid/mzGridDBDataDefinitions.h"
#include "grid/mzGridEditingController.h"
#include "grid/mzGridSite.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/InputSimulation.h"
#include "platform/ui/Keys.h"
#include "tests/grid/TableViewFixture.h"

namespace {

// Supplies the dataset-backed data controller; the casts to TmzGridDBDataController in the fixture
// depend on it.
class TDBSpinTableView : public TProbeTableView {
public:
  using TProbeTableView::TProbeTableView;

protected:
  std::unique_ptr<TmzCustomDataController> CreateDataController() override {
    return MakeObject<TmzGridDBDataController>(this);
  }
};

// A table ITEMS (ID, QTY integer) with two rows in a temporary database folder; the grid shows both
// fields, QTY with a spin editor limited to 0..1000, focused on the first row.
class SpinEditInplaceTest : public testing::Test {
protected:
  SpinEditInplaceTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mz-spin-XXXXXX").string();
    // The X's are replaced in the pattern's own buffer, giving each fixture object a separate
    // database folder.
    FDir = mkdtemp(pattern.data());
    auto* database = new TDatabase(FOwner.get());
    database->SetDatabaseName("SpinEditDB");
    database->SetParams({"PATH=" + FDir.string()});
    FTable = new TTable(FOwner.get());
    FTable->SetDatabaseName("SpinEditDB");
    FTable->SetTableName("ITEMS");
    FTable->FieldDefs().Add("ID", ftInteger);
    FTable->FieldDefs().Add("QTY", ftInteger);
    FTable->CreateTable();
    FTable->Open();
    // The quantities differ so that a test can tell the edited row (5) from the untouched one (7).
    for (auto [id, qty] : {std::pair{1, 5}, std::pair{2, 7}}) {
      FTable->Append();
      FTable->FieldByName("ID")->SetValue(TVariant(id));
      FTable->FieldByName("QTY")->SetValue(TVariant(qty));
      FTable->Post();
    }
    auto* source = new TDataSource(FOwner.get());
    source->SetDataSet(FTable);

    Form = TComponent::Create<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Grid = TComponent::Create<TmzGrid>(FOwner.get());
    Grid->SetParent(Form);
    Grid->SetBounds(0, 0, 300, 200);
    View = Grid->CreateView<TDBSpinTableView>();
    Grid->Levels().Add()->SetGridView(View);
    Grid->SetFocusedView(View);
    static_cast<TmzGridDBDataController&>(*View->DataController()).SetDataSource(source);
    TmzCustomGridTableItem* id = View->CreateItem();
    static_cast<TmzGridItemDBDataBinding&>(*id->DataBinding()).SetFieldName("ID");
    Qty = View->CreateItem();
    static_cast<TmzGridItemDBDataBinding&>(*Qty->DataBinding()).SetFieldName("QTY");
    // Chooses the kind of properties by class name. It must come before the cast below, which is
    // valid only for spin edit properties.
    Qty->SetPropertiesClassName("TmzSpinEditProperties");
    auto& properties = static_cast<TmzSpinEditProperties&>(*Qty->Properties());
    // Only the maximum is set here; the lower limit is the properties' default.
    properties.SetMaxValue(1000);
    Application->OnException = [this](TObject*, const std::exception& AError) { Errors.push_back(AError.what()); };
    Form->Show();
    Application->ProcessMessages();
    // Leaves the site focused on the QTY cell of row 0, so the first key a test presses goes to
    // that cell.
    View->DataController()->ChangeFocusedRowIndex(0);
    View->Controller().SetFocusedItem(Qty);
    View->Site()->SetFocus();
    Application->ProcessMessages();
  }
  ~SpinEditInplaceTest() override {
    // The handler writes to Errors through this, so it is removed before anything is torn down.
    Application->OnException = nullptr;
    Grid->SetParent(nullptr);
    // The form was created without an owner and has to be deleted by hand; the detached grid stays
    // with FOwner.
    delete Form;
    FOwner.reset();
    std::error_code ec;
    std::filesystem::remove_all(FDir, ec);
  }
  // Handling the messages right after the key lets the caller check the editor's state at once.
  void Press(std::uint16_t AKey, TShiftState AShift = {}) {
    SimulateKeyStroke(Form, AKey, AShift);
    Application->ProcessMessages();
  }
  TmzGridEditingController& Editing() const { return View->Controller().EditingController(); }
  // Counts records from the start of the table, so ARow 1 takes one Next and reads the row with id
  // 2. It moves the table's cursor and sees only posted values, so call it after Post.
  int StoredQty(int ARow) {
    FTable->First();
    for (int i = 0; i < ARow; ++i) FTable->Next();
    return FTable->FieldByName("QTY")->Value().AsInteger();
  }
  // Enter closes the editor (validated); then the record is posted.
  void Post() {
    // Enter alone takes the value out of the editor; the table receives it with PostEditing below.
    Press(VK_RETURN);
    EXPECT_FALSE(Editing().IsEditing());
    View->DataController()->PostEditing();
    Application->ProcessMessages();
  }

  std::filesystem::path FDir;
  std::unique_ptr<TComponent> FOwner = std::make_unique<TComponent>(nullptr);
  TTable* FTable = nullptr;
  TForm* Form = nullptr;
  TmzGrid* Grid = nullptr;
  TDBSpinTableView* View = nullptr;
  TmzCustomGridTableItem* Qty = nullptr;
  std::vector<std::string> Errors;
};

TEST_F(SpinEditInplaceTest, TypedThenSteppedValueIsStored) {
  // Digits and capital letters are their own virtual key codes. No editor is open yet: the first
  // key opens it and replaces the old 5, so the text becomes "42" and not "542".
  Press('4');
  Press('2');
  ASSERT_TRUE(Editing().IsEditing());
  auto* spin = dynamic_cast<TmzSpinEdit*>(Editing().Edit());
  ASSERT_NE(spin, nullptr) << "the item's properties open a spin editor";
  EXPECT_EQ(spin->Text(), u"42");
  // One step adds 1 to the typed text, although 42 has not been stored yet.
  Press(VK_UP);
  EXPECT_EQ(spin->Text(), u"43");
  Press('X');
  EXPECT_EQ(spin->Text(), u"43") << "letters are refused";
  Post();
  EXPECT_TRUE(Errors.empty());
  EXPECT_EQ(StoredQty(0), 43);
  // The second row keeps its 7, so only the focused record was written.
  EXPECT_EQ(StoredQty(1), 7);
}

TEST_F(SpinEditInplaceTest, ValueAboveTheMaximumIsStoredAsTheMaximum) {
  // Typing is not limited: 5000 may stand in the editor although the maximum is 1000.
  for (char c : std::string("5000")) Press(std::uint16_t(c));
  ASSERT_TRUE(Editing().IsEditing());
  Press(VK_UP);
  EXPECT_EQ(Editing().Edit()->DisplayTextOf(), u"5000") << "above the maximum Up does nothing";
  // The limit takes effect when Enter validates the text, turning 5000 into 1000 without raising
  // an error.
  Post();
  EXPECT_TRUE(Errors.empty());
  EXPECT_EQ(StoredQty(0), 1000);
}

}  // namespace
