// Items bound to dataset fields: captions and widths from the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/mzCanvas.h"
#include "editors/mzEdit.h"
#include "platform/ui/Keys.h"
#include "tests/grid/table/DBGridFixture.h"

namespace {

// A table PERSONS (ID, NAME of 50 characters) with one row, read by a probe view (its form not shown).
class ItemDBBindingTest : public testing::Test, protected TDBGridFixtureOf<TDBProbeTableView> {
protected:
  ItemDBBindingTest() {
    SetDataSet(CreateTable("PERSONS", {{"ID", ftInteger}, {"NAME", ftString, 50}},
                           {{TVariant(1), TVariant(std::string("Anna"))}}));
  }

  TmzGridDBDataController& Controller() const {
    return static_cast<TmzGridDBDataController&>(*View->DataController());
  }

  TmzGridItemDBDataBinding& Bind(TmzCustomGridTableItem* AItem, const std::string& AFieldName) {
    auto& binding = static_cast<TmzGridItemDBDataBinding&>(*AItem->DataBinding());
    binding.SetFieldName(AFieldName);
    return binding;
  }
};

TEST_F(ItemDBBindingTest, CaptionComesFromTheFieldUntilOneIsAssigned) {
  TmzCustomGridTableItem* item = View->CreateItem();
  TmzGridItemDBDataBinding& binding = Bind(item, "NAME");
  ASSERT_NE(binding.Field(), nullptr);
  EXPECT_EQ(item->Caption(), "NAME");
  binding.Field()->SetDisplayLabel("Name");
  EXPECT_EQ(item->Caption(), "Name");

  // An assigned caption equal to the default is not stored, yet stays when the label changes.
  item->SetCaption("Full name");
  binding.Field()->SetDisplayLabel("Full name");
  EXPECT_TRUE(item->IsCaptionAssigned());
  EXPECT_FALSE(item->IsCaptionStored());
  binding.Field()->SetDisplayLabel("Surname");
  EXPECT_EQ(item->Caption(), "Full name");
  EXPECT_TRUE(item->IsCaptionStored());
}

TEST_F(ItemDBBindingTest, DefaultWidthIsTheFieldsDisplayWidthInZeros) {
  TmzCustomGridTableItem* item = View->CreateItem();
  TmzGridItemDBDataBinding& binding = Bind(item, "NAME");
  TmzPaintParams params;
  item->Styles().GetContentParams(nullptr, params);
  TmzScreenCanvas canvas;
  if (params.Font) canvas.Font().Assign(*params.Font);
  EXPECT_EQ(binding.DefaultWidth(), canvas.MeasureTextWidth("0") * 50 + 4);

  // A narrow field is still as wide as MinWidth.
  binding.Field()->SetDisplayWidth(1);
  EXPECT_EQ(binding.DefaultWidth(), std::max(20, canvas.MeasureTextWidth("0") + 4));
}

TEST_F(ItemDBBindingTest, UnknownFieldFallsBackOnItsNameAndTheBaseWidth) {
  TmzCustomGridTableItem* item = View->CreateItem();
  TmzGridItemDBDataBinding& binding = Bind(item, "NOSUCHFIELD");
  EXPECT_EQ(binding.Field(), nullptr);
  EXPECT_EQ(item->Caption(), "NOSUCHFIELD");
  EXPECT_EQ(binding.DefaultWidth(), 64);
}

TEST_F(ItemDBBindingTest, ItemsShowTheDatasetsValues) {
  TmzCustomGridTableItem* name = View->CreateItem();
  Bind(name, "NAME");
  TmzCustomGridRecord* record = View->ViewData().GetRecordByIndex(0);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->DisplayText(name), "Anna");
  EXPECT_EQ(Controller().GetItemID(name), name->ID());
  EXPECT_EQ(Controller().GetItemID(Table), -1);
}

// The data module frees its tables before the form with the grid goes: the in-place editor that
// edited a cell stays, hidden, and still asks the field's defaults (read only, alignment, size)
// through its properties.
TEST_F(ItemDBBindingTest, TheHiddenEditorForgetsAFreedField) {
  TmzCustomGridTableItem* name = AddItem("NAME");
  name->SetPropertiesClassName("TmzTextEditProperties");
  Focus(0, name);
  Press('X');
  TmzCustomEdit* edit = Editing().Edit();
  ASSERT_NE(edit, nullptr);
  Press(VK_ESCAPE);
  ASSERT_FALSE(Editing().IsEditing());
  const ImzEditDefaultValuesProvider* provider = edit->ActiveProperties().DefaultValuesProvider();
  ASSERT_NE(provider, nullptr);
  ASSERT_EQ(provider->DataField(), Table->FieldByName("NAME"));

  delete Table;
  Table = nullptr;
  EXPECT_EQ(provider->DataField(), nullptr);
  EXPECT_FALSE(provider->HasData());
  // Each of these reads the field when the provider still holds it.
  EXPECT_FALSE(edit->ActiveProperties().ReadOnly());
  EXPECT_FALSE(edit->ActiveProperties().CanModify());
  EXPECT_EQ(provider->DefaultAlignmentOfData(), taLeftJustify);
  EXPECT_EQ(provider->MaxLengthOfData(), 0);
  EXPECT_TRUE(Errors.empty());
}

TEST_F(ItemDBBindingTest, AnotherFieldForgetsTheFilterValuesChosenForTheFormerOne) {
  TmzCustomGridTableItem* item = View->CreateItem();
  TmzGridItemDBDataBinding& binding = Bind(item, "NAME");
  binding.FilterMRUValueItems().SetMaxCount(10);
  binding.FilterMRUValueItems().Add(TVariant(std::string("Anna")), "Anna");
  ASSERT_EQ(binding.FilterMRUValueItems().Count(), 1);
  binding.SetFieldName("NAME");  // the same field: nothing changes
  EXPECT_EQ(binding.FilterMRUValueItems().Count(), 1);
  binding.SetFieldName("ID");
  EXPECT_EQ(binding.FilterMRUValueItems().Count(), 0);
}

}  // namespace
