/*
 * Checks the tables that answer a key, such as a number, a value type or a field type, with a
 * shared repository item, and the registry of properties classes. The fixture tests fill small
 * tables of their own and watch lookup, order, duplicates and the listener count of the items
 * while entries, items or whole tables go away. The DefaultEditors tests read the shared default
 * tables without changing them, so they can run in any order. The last test walks the registry and
 * creates one object of each kind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editors/mzEditRegisteredItems.h"
#include "editors/mzEditRepositoryItems.h"
#include "platform/db/Field.h"

namespace {
// A failed lookup yields "none", so it shows up as a readable mismatch instead of a null
// dereference.
std::string ClassOf(const TmzEditRepositoryItem* AItem) { return AItem ? AItem->ClassName() : "none"; }

// Hears when an item goes away, as a grid item using it would.
struct TGoneListener : ImzRepositoryItemListener {
  // Counts calls rather than setting a flag, so a test can tell one notice per item from one
  // notice per table entry.
  int Gone = 0;
  void RepositoryItemGone(TmzEditRepositoryItem*) override { ++Gone; }
  void ItemPropertiesChanged(TmzEditRepositoryItem*) override {}
};

// Members are initialised in order, so Repository has to stay above the items made from it. The
// repository lives until the fixture ends, after the tables local to a test body, while some tests
// delete single items themselves. Such an item must leave its repository on deletion, or it would
// be freed twice.
struct RegisteredItemsTest : ::testing::Test {
  std::unique_ptr<TmzEditRepository> Repository{TComponent::Create<TmzEditRepository>(nullptr)};
  TmzEditRepositoryItem* Mask = Repository->AddNewItem<TmzEditRepositoryMaskItem>();
  TmzEditRepositoryItem* Date = Repository->AddNewItem<TmzEditRepositoryDateItem>();
  TmzEditRepositoryItem* Memo = Repository->AddNewItem<TmzEditRepositoryMemoItem>();
};
}  // namespace

// A matching key wins; otherwise the default list answers with its first entry in version order,
// whatever order the defaults were added in.
TEST_F(RegisteredItemsTest, AKeyWithoutAnEntryGetsTheFirstDefaultItemAndNoneWithoutDefault) {
  TmzEditRegisteredRepositoryItems items;
  items.AddKeyedItem(7, 1, Date);
  EXPECT_EQ(items.ItemFor(7), Date);
  EXPECT_EQ(items.ItemFor(8), nullptr);
  // Key 0 is treated like any other key without an entry: null here, and the default item once
  // there is one.
  EXPECT_EQ(items.ItemFor(0), nullptr);

  items.AddDefaultItem(5, Memo);
  items.AddDefaultItem(2, Mask);  // sorts before the version 5 entry
  EXPECT_EQ(items.ItemFor(8), Mask);
  EXPECT_EQ(items.ItemFor(0), Mask);
  EXPECT_EQ(items.ItemFor(7), Date);

  // With version 2 gone, version 5 is the first default, so the answer for key 8 changes from Mask
  // to Memo.
  items.RemoveDefaultItem(2);
  EXPECT_EQ(items.ItemFor(8), Memo);
}

// The entries go in unsorted, so the sequence read back below can come only from sorted insertion.
TEST_F(RegisteredItemsTest, EntriesAreSortedByKeyThenVersionAndAnyVersionMatchesTheKeyOnly) {
  TmzEditRegisteredRepositoryItems items;
  items.AddKeyedItem(9, 3, Memo);
  items.AddKeyedItem(4, 2, Date);
  items.AddKeyedItem(9, -1, Mask);
  items.AddKeyedItem(4, 1, Mask);

  const TmzEditRegisteredItemList& list = items.KeyedItems();
  std::vector<std::pair<std::intptr_t, int>> order;
  for (int i = 0; i < list.Count(); ++i) order.emplace_back(list[i].Key, list[i].Version);
  EXPECT_EQ(order, (std::vector<std::pair<std::intptr_t, int>>{{4, 1}, {4, 2}, {9, -1}, {9, 3}}));
  // Find returns a position in the sorted list or -1. (9, 3) is the last of four entries, so 3;
  // version 2 of key 9 would fall between two entries and gets no nearest match.
  EXPECT_EQ(list.Find(9, 3), 3);
  EXPECT_EQ(list.Find(9, 2), -1);
  // AnyVersion stops at the lowest version of the key: position 2, which is (9, -1). ItemFor(9)
  // below answers with that same entry.
  EXPECT_EQ(list.Find(9, TmzEditRegisteredItemList::AnyVersion), 2);
  EXPECT_EQ(list.Find(5, TmzEditRegisteredItemList::AnyVersion), -1);
  EXPECT_EQ(items.ItemFor(9), Mask);
}

// The return value names the item that holds the slot, so a caller adding a duplicate gets Date
// back and not the Memo it passed in.
TEST_F(RegisteredItemsTest, TheSameKeyAndVersionTwiceKeepsTheFirstEntry) {
  TmzEditRegisteredRepositoryItems items;
  EXPECT_EQ(items.AddKeyedItem(3, 1, Date), Date);
  EXPECT_EQ(items.AddKeyedItem(3, 1, Memo), Date);
  EXPECT_EQ(items.KeyedItems().Count(), 1);
  EXPECT_EQ(items.ItemFor(3), Date);
  // Only the item kept is listened to.
  EXPECT_EQ(Memo->ListenerCount(), 0);
  // The refused second call must not add a second subscription to the item kept either.
  EXPECT_EQ(Date->ListenerCount(), 1);
}

// Date is used by three entries spread over the keyed and the default list. After two removals the
// subscription must still stand: without it the table would keep a dangling pointer once the item
// is freed.
TEST_F(RegisteredItemsTest, RemovingAnEntryStopsListeningOnlyWhenNoOtherEntryUsesTheItem) {
  TmzEditRegisteredRepositoryItems items;
  items.AddKeyedItem(1, 0, Date);
  items.AddKeyedItem(2, 0, Date);
  items.AddDefaultItem(0, Date);
  items.RemoveKeyedItem(1, 0);
  items.RemoveDefaultItem(0);
  EXPECT_EQ(Date->ListenerCount(), 1);
  items.RemoveKeyedItem(2, 0);
  EXPECT_EQ(Date->ListenerCount(), 0);
  // Freeing the item later touches no table.
  delete Date;
  EXPECT_EQ(items.ItemFor(2), nullptr);
}

// Date fills three keyed entries and the currency slot, so one deletion has to clear four places,
// yet the other subscriber hears of it once.
TEST_F(RegisteredItemsTest, FreeingAnItemRemovesAllItsEntriesAndTellsEverySubscriber) {
  TmzEditDBRegisteredRepositoryItems items;
  items.AddDefaultItem(-1, Mask);
  items.AddKeyedItem(ftDate, -1, Date);
  items.AddKeyedItem(ftDateTime, -1, Date);
  items.AddKeyedItem(ftDateTime, 4, Date);
  items.AddCurrencyItem(-1, Date);
  items.AddKeyedItem(ftMemo, -1, Memo);
  TGoneListener gridItem;
  // The listener is not unsubscribed: it lives on the stack and outlasts Date, which is deleted
  // next.
  Date->Subscribe(&gridItem);

  delete Date;
  EXPECT_EQ(gridItem.Gone, 1);
  EXPECT_EQ(items.KeyedItems().Count(), 1);
  // Both versions of ftDateTime are gone, so the lookup falls through to the default item.
  EXPECT_EQ(items.ItemFor(ftDateTime), Mask);
  EXPECT_EQ(items.CurrencyItem(), nullptr);
  EXPECT_EQ(items.ItemFor(ftMemo), Memo);

  // The default goes the same way; then nothing is left to answer.
  delete Mask;
  EXPECT_EQ(items.ItemFor(ftDateTime), nullptr);
}

// The reverse order of destruction: the items live on until the fixture ends, so a table that
// stayed subscribed would be called after its death.
TEST_F(RegisteredItemsTest, ATableFreedBeforeItsItemsStopsListening) {
  auto items = MakeObject<TmzEditDataRegisteredRepositoryItems>();
  items->AddKeyedItem(TmzDateTimeValueType::Instance(), -1, Date);
  items->AddDefaultItem(-1, Mask);
  items.reset();
  EXPECT_EQ(Date->ListenerCount(), 0);
  EXPECT_EQ(Mask->ListenerCount(), 0);
}

TEST(DefaultEditors, EachValueTypeGetsItsDefaultItem) {
  TmzEditDataRegisteredRepositoryItems& items = DefaultEditDataRepositoryItems();
  const std::vector<std::pair<TmzValueTypeClass, std::string>> cases = {
      {TmzBooleanValueType::Instance(), "TmzEditRepositoryCheckBoxItem"},
      {TmzCurrencyValueType::Instance(), "TmzEditRepositoryCurrencyItem"},
      {TmzDateTimeValueType::Instance(), "TmzEditRepositoryDateItem"},
      {TmzFMTBcdValueType::Instance(), "TmzEditRepositoryCurrencyItem"},
      {TmzSQLTimeStampValueType::Instance(), "TmzEditRepositoryDateItem"},
  };
  for (const auto& [type, item] : cases) {
    EXPECT_EQ(ClassOf(items.ItemFor(type)), item) << type->ClassName();
    // The item must belong to the shared default repository, not just be of the right class.
    EXPECT_EQ(items.ItemFor(type)->Repository(), DefaultEditRepository());
  }
  // Types without an entry get the text item.
  for (TmzValueTypeClass type : {TmzValueTypeClass(TmzStringValueType::Instance()),
                                 TmzValueTypeClass(TmzIntegerValueType::Instance()), TmzValueTypeClass(nullptr)})
    EXPECT_EQ(ClassOf(items.ItemFor(type)), "TmzEditRepositoryTextItem");
}

// The fallback differs from the value type table: ftUnknown gets the mask item here, where a null
// value type gets the text item.
TEST(DefaultEditors, EachFieldTypeGetsItsDefaultItem) {
  TmzEditDBRegisteredRepositoryItems& items = DefaultEditDBRepositoryItems();
  const std::vector<std::pair<TFieldType, std::string>> cases = {
      {ftString, "TmzEditRepositoryMaskItem"},      {ftInteger, "TmzEditRepositoryMaskItem"},
      {ftAutoInc, "TmzEditRepositoryMaskItem"},     {ftFloat, "TmzEditRepositoryMaskItem"},
      {ftUnknown, "TmzEditRepositoryMaskItem"},     {ftBoolean, "TmzEditRepositoryCheckBoxItem"},
      {ftDate, "TmzEditRepositoryDateItem"},        {ftDateTime, "TmzEditRepositoryDateItem"},
      {ftTimeStamp, "TmzEditRepositoryDateItem"},   {ftTime, "TmzEditRepositoryTimeItem"},
      {ftMemo, "TmzEditRepositoryMemoItem"},        {ftGraphic, "TmzEditRepositoryImageItem"},
      {ftBytes, "TmzEditRepositoryBlobItem"},       {ftVarBytes, "TmzEditRepositoryBlobItem"},
      {ftBlob, "TmzEditRepositoryBlobItem"},        {ftFmtMemo, "TmzEditRepositoryBlobItem"},
      {ftParadoxOle, "TmzEditRepositoryBlobItem"},  {ftDBaseOle, "TmzEditRepositoryBlobItem"},
      {ftTypedBinary, "TmzEditRepositoryBlobItem"},
  };
  for (const auto& [type, item] : cases) EXPECT_EQ(ClassOf(items.ItemFor(type)), item) << FieldTypeName(type);
}

// The field's kind and currency flag are looked at before its type: a string field gets the mask
// item as data but the lookup combo box as a lookup, and a float field changes item by the flag
// alone.
TEST(DefaultEditors, AFieldGetsTheLookupOrCurrencyItemByItsKindOtherwiseTheItemOfItsType) {
  TmzEditDBRegisteredRepositoryItems& items = DefaultEditDBRepositoryItems();
  struct TCase {
    TFieldType Type;
    TFieldKind Kind;
    bool Currency;
    std::string Item;
  };
  const std::vector<TCase> cases = {
      {ftString, fkData, false, "TmzEditRepositoryMaskItem"},
      {ftInteger, fkData, false, "TmzEditRepositoryMaskItem"},
      {ftAutoInc, fkData, false, "TmzEditRepositoryMaskItem"},
      {ftBoolean, fkData, false, "TmzEditRepositoryCheckBoxItem"},
      {ftDate, fkData, false, "TmzEditRepositoryDateItem"},
      {ftTime, fkCalculated, false, "TmzEditRepositoryTimeItem"},
      {ftMemo, fkData, false, "TmzEditRepositoryMemoItem"},
      {ftString, fkLookup, false, "TmzEditRepositoryLookupComboBoxItem"},
      {ftFloat, fkData, true, "TmzEditRepositoryCurrencyItem"},
      {ftFloat, fkData, false, "TmzEditRepositoryMaskItem"},
      {ftCurrency, fkData, true, "TmzEditRepositoryCurrencyItem"},
      {ftCurrency, fkData, false, "TmzEditRepositoryMaskItem"},
  };
  for (const TCase& c : cases) {
    std::unique_ptr<TField> field(CreateFieldForType(c.Type, nullptr));
    field->SetFieldKind(c.Kind);
    // False is written too, so a case does not depend on the flag the new field starts with.
    if (auto* floatField = dynamic_cast<TFloatField*>(field.get())) floatField->SetCurrency(c.Currency);
    EXPECT_EQ(ClassOf(items.ItemForField(field.get())), c.Item) << FieldTypeName(c.Type) << " kind " << c.Kind;
  }
  // A null field gives null, not the default item of the table.
  EXPECT_EQ(items.ItemForField(nullptr), nullptr);
}

TEST(DefaultEditors, TheLookupItemShowsAFixedListWithoutGridLinesAndHeader) {
  auto* item = dynamic_cast<TmzEditRepositoryLookupComboBoxItem*>(DefaultEditDBRepositoryItems().LookupItem());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Properties()->ListGridLines(), glNone);
  EXPECT_FALSE(item->Properties()->ListShowHeader());
  EXPECT_EQ(item->Properties()->DropDownListStyle(), lsEditFixedList);
}

TEST(RegisteredEditProperties, KindsAreSortedByDescriptionAndFoundByNameOrClassName) {
  const TmzRegisteredEditProperties& kinds = RegisteredEditProperties();
  EXPECT_EQ(kinds.Count(), 20);
  // Strictly less between neighbours proves the order and also rules out two equal descriptions.
  for (int i = 1; i < kinds.Count(); ++i)
    EXPECT_LT(AnsiCompareText(kinds.Strings(i - 1), kinds.Strings(i)), 0) << kinds.Strings(i);

  // Lookups by description, by class name and by template argument must end at the same class
  // pointer, since classes are compared by address.
  TmzEditPropertiesClass memo = kinds.FindByDescription("memo");
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(memo, EditPropertiesClassOf<TmzMemoProperties>());
  EXPECT_EQ(kinds.FindByClassName("TmzMemoProperties"), memo);
  EXPECT_EQ(kinds.GetDescriptionByClass(EditPropertiesClassOf<TmzMaskEditProperties>()), "MaskEdit");
  const int richEdit = kinds.FindByClass(EditPropertiesClassOf<TmzRichEditProperties>());
  ASSERT_GE(richEdit, 0);
  EXPECT_EQ(kinds.Strings(richEdit), "RichEdit|RichEdit control");
  EXPECT_EQ(kinds.FindByDescription("Represents the BLOB editor"), nullptr);
  EXPECT_EQ(kinds.FindByClassName("TmzNoSuchProperties"), nullptr);

  // Every kind creates properties of its own class.
  for (int i = 0; i < kinds.Count(); ++i) {
    // Both the new object and its blank copy are tested, because a class that inherited
    // CreateBlankCopy from its base would create correctly but copy to the wrong class.
    const std::unique_ptr<TmzCustomEditProperties> properties = kinds.Items(i)->Create(nullptr);
    EXPECT_TRUE(kinds.Items(i)->IsClassOf(properties.get())) << kinds.Descriptions(i);
    const std::unique_ptr<TmzCustomEditProperties> copy = properties->CreateBlankCopy();
    EXPECT_TRUE(kinds.Items(i)->IsClassOf(copy.get())) << kinds.Descriptions(i);
  }
}
