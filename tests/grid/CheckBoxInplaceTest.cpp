// A Boolean field of a table shown and edited in a grid cell as a check box: painted without an
// editor, toggled in place with Space and with a click, and posted to the table.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "editors/mzCheckBox.h"
#include "grid/mzGridDBDataDefinitions.h"
#include "grid/mzGridEditingController.h"
#include "grid/mzGridSite.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Form.h"
#include "platform/ui/InputSimulation.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Snapshot.h"
#include "tests/grid/TableViewFixture.h"

namespace {

// Replaces the probe view's data controller with the database one. The fixture's cast to
// TmzGridDBDataController depends on this override.
class TDBCheckProbeTableView : public TProbeTableView {
public:
  using TProbeTableView::TProbeTableView;

protected:
  std::unique_ptr<TmzCustomDataController> CreateDataController() override {
    return MakeObject<TmzGridDBDataController>(this);
  }
};

// A table TASKS (ID, DONE Boolean) with rows (1, true) and (2, false) in a temporary database
// folder, shown in a grid on a form: ID in item 0, DONE in item 1 (60 pixels wide, 20 high rows),
// the DONE cell of the first row focused.
class CheckBoxInplaceTest : public testing::Test {
protected:
  // The rows are posted before the data source is connected, so the grid meets a finished table.
  // Focus is set last, after the form is shown and its messages are processed.
  CheckBoxInplaceTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mz-check-XXXXXX").string();
    // mkdtemp writes the generated name over the X characters, so it needs the string's own
    // writable buffer.
    FDir = mkdtemp(pattern.data());
    auto* database = new TDatabase(FOwner.get());
    database->SetDatabaseName("CheckBoxDB");
    database->SetParams({"PATH=" + FDir.string()});
    Table = new TTable(FOwner.get());
    Table->SetDatabaseName("CheckBoxDB");
    Table->SetTableName("TASKS");
    Table->FieldDefs().Add("ID", ftInteger);
    Table->FieldDefs().Add("DONE", ftBoolean);
    Table->CreateTable();
    Table->Open();
    for (auto [id, done] : {std::pair{1, true}, std::pair{2, false}}) {
      Table->Append();
      Table->FieldByName("ID")->SetValue(TVariant(id));
      Table->FieldByName("DONE")->SetValue(TVariant(done));
      Table->Post();
    }
    auto* source = new TDataSource(FOwner.get());
    source->SetDataSet(Table);

    // The form has no owner, unlike the grid, table and data source, so the destructor deletes it
    // itself.
    Form = TComponent::Create<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Grid = TComponent::Create<TmzGrid>(FOwner.get());
    Grid->SetParent(Form);
    Grid->SetBounds(0, 0, 300, 200);
    View = Grid->CreateView<TDBCheckProbeTableView>();
    Grid->Levels().Add()->SetGridView(View);
    Grid->SetFocusedView(View);
    static_cast<TmzGridDBDataController&>(*View->DataController()).SetDataSource(source);
    TmzCustomGridTableItem* id = View->CreateItem();
    static_cast<TmzGridItemDBDataBinding&>(*id->DataBinding()).SetFieldName("ID");
    Done = View->CreateItem();
    auto& binding = static_cast<TmzGridItemDBDataBinding&>(*Done->DataBinding());
    binding.SetFieldName("DONE");
    // The registered default editor of a Boolean field. The item resolved its default properties
    // before it was bound to the field and does not resolve them again, so it is given the item.
    DefaultItem = binding.DefaultRepositoryItem();
    Done->SetRepositoryItem(DefaultItem);
    Application->OnException = [this](TObject*, const std::exception& AError) { Errors.push_back(AError.what()); };
    Form->Show();
    Application->ProcessMessages();
    View->DataController()->ChangeFocusedRowIndex(0);
    View->Controller().SetFocusedItem(Done);
    View->Site()->SetFocus();
    Application->ProcessMessages();
  }
  // The order matters. The exception handler goes first because it captures this fixture. The grid
  // leaves the form before the form is deleted, since FOwner owns the grid. FOwner then frees the
  // table and database before their folder is removed. The error_code overload keeps a failed
  // removal from throwing out of the destructor.
  ~CheckBoxInplaceTest() override {
    Application->OnException = nullptr;
    Grid->SetParent(nullptr);
    delete Form;
    FOwner.reset();
    std::error_code ec;
    std::filesystem::remove_all(FDir, ec);
  }
  void Press(std::uint16_t AKey) {
    SimulateKeyStroke(Form, AKey);
    // Handles what the key stroke queued, so callers can check the result at once.
    Application->ProcessMessages();
  }
  TmzGridEditingController& Editing() const { return View->Controller().EditingController(); }
  // Reads from the table, not from the view, and moves the table's cursor while searching. Call it
  // after posting, with an ID that exists (1 or 2).
  TVariant Stored(int AId) const {
    Table->First();
    while (Table->FieldByName("ID")->Value().AsInteger() != AId) Table->Next();
    return Table->FieldByName("DONE")->Value();
  }
  // Dark pixels in the middle of the DONE cell of ARow, where the check's mark lies.
  int MarkPixels(int ARow) const {
    const std::string file = testing::TempDir() + "/CheckBoxInplace.png";
    SaveControlImage(*View->Site(), file);
    TBitmap image;
    EXPECT_TRUE(image.LoadFromFile(file));
    int count = 0;
    // With items 60 wide and rows 20 high, the scan covers x 80 to 99, inside the DONE cell that
    // spans 60 to 119. For row 1 it covers y 23 to 36, which keeps clear of the cell's borders.
    const int left = View->ItemWidth + 20, top = ARow * View->RowHeight + 3;
    for (int y = top; y < top + 14; ++y)
      for (int x = left; x < left + 20; ++x) count += image.Pixel(x, y) == ColorToRGB(clBtnText);
    return count;
  }

  std::filesystem::path FDir;
  std::unique_ptr<TComponent> FOwner = std::make_unique<TComponent>(nullptr);
  TTable* Table = nullptr;
  TForm* Form = nullptr;
  TmzGrid* Grid = nullptr;
  TDBCheckProbeTableView* View = nullptr;
  TmzCustomGridTableItem* Done = nullptr;
  TmzEditRepositoryItem* DefaultItem = nullptr;
  // Exceptions that reach the application are kept here, so a test can require that none occurred.
  std::vector<std::string> Errors;
};

TEST_F(CheckBoxInplaceTest, ABooleanFieldIsPaintedAsACheckWithoutAnEditor) {
  ASSERT_NE(DefaultItem, nullptr);
  EXPECT_NE(dynamic_cast<TmzCheckBoxProperties*>(DefaultItem->Properties()), nullptr);
  // Checks the properties the item resolves for an actual record, not just those of the repository
  // item.
  EXPECT_NE(dynamic_cast<TmzCheckBoxProperties*>(Done->GetPropertiesFor(View->ViewData().GetRecordByIndex(0))),
            nullptr);
  EXPECT_FALSE(Editing().IsEditing());
  // The mark only has to exceed a few pixels, so its exact drawing may vary, while the empty check
  // must have none.
  EXPECT_GT(MarkPixels(0), 5) << "true: the mark";
  EXPECT_EQ(MarkPixels(1), 0) << "false: an empty check (no text either)";
}

TEST_F(CheckBoxInplaceTest, SpaceTogglesInPlaceAndThePostStoresTheValue) {
  // One key stroke does two things: it opens the editor and reaches the new check box. The stored
  // true therefore becomes unchecked, and the three strokes in this test end at false.
  Press(VK_SPACE);
  ASSERT_TRUE(Editing().IsEditing());
  auto* box = dynamic_cast<TmzCustomCheckBox*>(Editing().Edit());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->State(), cbsUnchecked) << "Space opened the editor and toggled the true value once";
  Press(VK_SPACE);
  EXPECT_EQ(box->State(), cbsChecked) << "a second Space toggles again, on release";
  Press(VK_SPACE);
  EXPECT_EQ(box->State(), cbsUnchecked);
  Press(VK_RETURN);
  EXPECT_FALSE(Editing().IsEditing());
  // Enter only closes the editor. The record is written to the table by this post, so the stored
  // values are read after it.
  View->DataController()->PostEditing();
  EXPECT_TRUE(Stored(1) == TVariant(false));
  EXPECT_TRUE(Stored(2) == TVariant(false));
  // The cell is painted without an editor again and must show the new value.
  EXPECT_EQ(MarkPixels(0), 0);
  EXPECT_TRUE(Errors.empty());
}

TEST_F(CheckBoxInplaceTest, AClickOnTheFocusedCellTogglesAndIsPosted) {
  // Row 1 gets the focus first, so the click lands on a cell that is already focused and does not
  // also have to move the focus.
  View->DataController()->ChangeFocusedRowIndex(1);
  Application->ProcessMessages();
  // The middle of the DONE cell in row 1: x = 60 + 30 = 90 and y = 20 + 10 = 30.
  const TPoint cell{View->ItemWidth + View->ItemWidth / 2, View->RowHeight + View->RowHeight / 2};
  SimulateClick(View->Site(), cell);
  Application->ProcessMessages();
  ASSERT_TRUE(Editing().IsEditing());
  auto* box = dynamic_cast<TmzCustomCheckBox*>(Editing().Edit());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->State(), cbsChecked) << "the click went on to the editor's check";
  Press(VK_RETURN);
  EXPECT_FALSE(Editing().IsEditing());
  View->DataController()->PostEditing();
  // Row 2 started as false, so a single toggle gives true. A second toggle by the same click would
  // have restored false.
  EXPECT_TRUE(Stored(2) == TVariant(true));
  EXPECT_TRUE(Stored(1) == TVariant(true)) << "the other row is untouched";
  EXPECT_TRUE(Errors.empty());
}

}  // namespace
