// Items bound to dataset fields: captions and widths from the field.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "core/mzCanvas.h"
#include "grid/mzGridDBDataDefinitions.h"
#include "grid/mzGridTableController.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace {

// Inherits the constructors and replaces only the data controller, which is what makes the
// fixture's downcasts to the DB classes valid.
class TProbeDBTableView : public TmzCustomGridTableView {
public:
  using TmzCustomGridTableView::TmzCustomGridTableView;

protected:
  std::unique_ptr<TmzCustomDataController> CreateDataController() override {
    return MakeObject<TmzGridDBDataController>(this);
  }
};

// A table PERSONS (ID, NAME of 50 characters) with one row, in a temporary database folder.
class ItemDBBindingTest : public testing::Test {
protected:
  ItemDBBindingTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mz-grid-XXXXXX").string();
    // mkdtemp fills in the X's of the pattern itself and returns that buffer, whose text is copied
    // into FDir.
    FDir = mkdtemp(pattern.data());
    auto* database = new TDatabase(FOwner.get());
    database->SetDatabaseName("GridItemsDB");
    database->SetParams({"PATH=" + FDir.string()});
    FTable = new TTable(FOwner.get());
    FTable->SetDatabaseName("GridItemsDB");
    FTable->SetTableName("PERSONS");
    FTable->FieldDefs().Add("ID", ftInteger);
    FTable->FieldDefs().Add("NAME", ftString, 50);
    FTable->CreateTable();
    FTable->Open();
    FTable->Append();
    FTable->FieldByName("ID")->SetValue(TVariant(1));
    FTable->FieldByName("NAME")->SetValue(TVariant(std::string("Anna")));
    FTable->Post();
    auto* source = new TDataSource(FOwner.get());
    // The row is already posted when the source is connected, so the view finds one complete
    // record and no insert in progress.
    source->SetDataSet(FTable);
    View = TComponent::Create<TProbeDBTableView>(FOwner.get());
    // Controller() goes through View, so the view has to exist before this call.
    Controller().SetDataSource(source);
  }
  ~ItemDBBindingTest() override {
    // Destroys the view, source, table and database while the folder still exists; only then are
    // the files removed.
    FOwner.reset();
    std::error_code ec;
    std::filesystem::remove_all(FDir, ec);
  }

  TmzGridDBDataController& Controller() const {
    return static_cast<TmzGridDBDataController&>(*View->DataController());
  }

  // Returns the binding so that a test can go on to its field. A name without a matching field is
  // accepted and leaves Field() null.
  TmzGridItemDBDataBinding& Bind(TmzCustomGridTableItem* AItem, const std::string& AFieldName) {
    auto& binding = static_cast<TmzGridItemDBDataBinding&>(*AItem->DataBinding());
    binding.SetFieldName(AFieldName);
    return binding;
  }

  std::filesystem::path FDir;
  std::unique_ptr<TComponent> FOwner = std::make_unique<TComponent>(nullptr);
  TTable* FTable = nullptr;
  TProbeDBTableView* View = nullptr;
};

TEST_F(ItemDBBindingTest, CaptionComesFromTheFieldUntilOneIsAssigned) {
  TmzCustomGridTableItem* item = View->CreateItem();
  TmzGridItemDBDataBinding& binding = Bind(item, "NAME");
  ASSERT_NE(binding.Field(), nullptr);
  EXPECT_EQ(item->Caption(), "NAME");
  // The caption is not a copy taken at binding time: a later change of the label shows through
  // until SetCaption is called.
  binding.Field()->SetDisplayLabel("Name");
  EXPECT_EQ(item->Caption(), "Name");

  // An assigned caption equal to the default is not stored, yet stays when the label changes.
  item->SetCaption("Full name");
  binding.Field()->SetDisplayLabel("Full name");
  EXPECT_TRUE(item->IsCaptionAssigned());
  // Assigned and stored are separate states. The caption counts as stored only while it differs
  // from the field's label, so changing the label to "Surname" below turns this to true.
  EXPECT_FALSE(item->IsCaptionStored());
  binding.Field()->SetDisplayLabel("Surname");
  EXPECT_EQ(item->Caption(), "Full name");
  EXPECT_TRUE(item->IsCaptionStored());
}

TEST_F(ItemDBBindingTest, DefaultWidthIsTheFieldsDisplayWidthInZeros) {
  TmzCustomGridTableItem* item = View->CreateItem();
  TmzGridItemDBDataBinding& binding = Bind(item, "NAME");
  TmzPaintParams params;
  // The expected width must be measured with the font the item paints its content with; without
  // one the canvas keeps its own font.
  item->Styles().GetContentParams(nullptr, params);
  TmzScreenCanvas canvas;
  if (params.Font) canvas.Font().Assign(*params.Font);
  // The 50 is the size of the NAME field. If a zero were 7 pixels wide, the result would be 7 * 50
  // + 4 = 354.
  EXPECT_EQ(binding.DefaultWidth(), canvas.MeasureTextWidth("0") * 50 + 4);

  // A narrow field is still as wide as MinWidth.
  binding.Field()->SetDisplayWidth(1);
  // With a 7-pixel zero the text needs only 7 + 4 = 11 pixels, so the minimum of 20 applies.
  EXPECT_EQ(binding.DefaultWidth(), std::max(20, canvas.MeasureTextWidth("0") + 4));
}

TEST_F(ItemDBBindingTest, UnknownFieldFallsBackOnItsNameAndTheBaseWidth) {
  TmzCustomGridTableItem* item = View->CreateItem();
  TmzGridItemDBDataBinding& binding = Bind(item, "NOSUCHFIELD");
  EXPECT_EQ(binding.Field(), nullptr);
  EXPECT_EQ(item->Caption(), "NOSUCHFIELD");
  // Without a field there is no display width to measure, so a fixed width is used.
  EXPECT_EQ(binding.DefaultWidth(), 64);
}

TEST_F(ItemDBBindingTest, ItemsShowTheDatasetsValues) {
  TmzCustomGridTableItem* name = View->CreateItem();
  Bind(name, "NAME");
  TmzCustomGridRecord* record = View->ViewData().GetRecordByIndex(0);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->DisplayText(name), "Anna");
  EXPECT_EQ(Controller().GetItemID(name), name->ID());
  // The table is an object the controller does not know as an item, which gives -1 and not an
  // error.
  EXPECT_EQ(Controller().GetItemID(FTable), -1);
}

}  // namespace
