/*
 * Follows repository items through their life: creation, listing, change reports, moving between
 * repositories and destruction. A fixture puts a repository on a form, and listeners write what
 * they hear into one common log, so the tests can compare the order of calls as well as their
 * content. Items call their listeners from the last subscribed to the first, and a listener may
 * change the list or free the item during such a call. Who owns an item and which repository lists
 * it are separate matters.
 */
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "editors/mzEditRepository.h"
#include "editors/mzEditRepositoryItems.h"

namespace {
// An item class whose name does not contain the repository prefix.
class TPlainItem : public TmzEditRepositoryItemOf<TmzMaskEditProperties> {
public:
  using TmzEditRepositoryItemOf::TmzEditRepositoryItemOf;
};

// Records what it hears and keeps the item pointer a grid item would keep.
class TListener : public ImzRepositoryItemListener {
public:
  // The log is shared by reference, so entries of several listeners keep their order relative to
  // each other.
  TListener(std::string AName, std::vector<std::string>& ALog) : FName(std::move(AName)), FLog(ALog) {}
  TmzEditRepositoryItem* Item = nullptr;
  void RepositoryItemGone(TmzEditRepositoryItem* AItem) override {
    // Still whole while it is announced.
    FLog.push_back(FName + " gone " + AItem->Name() + (AItem->Properties() ? "" : " without properties"));
    // Clears the pointer only for the item it keeps; news about another item leaves it alone.
    if (Item == AItem) Item = nullptr;
  }
  void ItemPropertiesChanged(TmzEditRepositoryItem* AItem) override {
    FLog.push_back(FName + " changed " + AItem->Name());
  }

private:
  std::string FName;
  std::vector<std::string>& FLog;
};

struct EditRepositoryTest : ::testing::Test {
  // Listeners outlive the items (as grid items outlive nothing they use, they unsubscribe first).
  std::vector<std::string> Log;
  // A list keeps its elements in place as it grows. A vector could move them and leave items with
  // dangling listener pointers.
  std::list<TListener> Listeners;
  // Declared after the log and the listeners, so it is destroyed before them: items freed with the
  // form can still report to live listeners.
  std::unique_ptr<TComponent> Form{TComponent::Create<TComponent>(nullptr)};
  // The form owns the repository, so this pointer must not be freed again after the form.
  TmzEditRepository* Repository = TComponent::Create<TmzEditRepository>(Form.get());
  EditRepositoryTest() { Repository->SetName("EditRepository"); }
  TListener& NewListener(const std::string& AName) { return Listeners.emplace_back(AName, Log); }
};
}  // namespace

TEST_F(EditRepositoryTest, BaseNameIsTheRepositoryNameAndTheClassNameAfterThePrefix) {
  auto* imageCombo = Repository->AddNewItem<TmzEditRepositoryImageComboBoxItem>();
  auto* plain = Repository->AddNewItem<TPlainItem>();
  // Has no owner and no repository, so the smart pointer has to free it.
  std::unique_ptr<TmzEditRepositoryItem> loose(TComponent::Create<TmzEditRepositoryMaskItem>(nullptr));
  // The prefix TmzEditRepository is cut from the class name and the rest, ImageComboBoxItem,
  // follows the repository name. Without the prefix only the repository name remains, and without
  // a repository only the rest of the class name.
  EXPECT_EQ(imageCombo->GetBaseName(), "EditRepositoryImageComboBoxItem");
  EXPECT_EQ(plain->GetBaseName(), "EditRepository");
  EXPECT_EQ(loose->GetBaseName(), "MaskItem");
}

TEST_F(EditRepositoryTest, NewItemsAreListedInOrderWithPropertiesOfTheirClassOwnedByTheItem) {
  auto* date = Repository->AddNewItem<TmzEditRepositoryDateItem>();
  // Listed by the repository but owned by the form.
  auto* memo = Repository->AddNewItemOwnedBy<TmzEditRepositoryMemoItem>(Form.get());
  // Takes a creating function in place of a type, for callers that know the class only at run
  // time.
  auto* lookup = Repository->AddNewItem(&CreateEditRepositoryItem<TmzEditRepositoryLookupComboBoxItem>);

  ASSERT_EQ(Repository->Count(), 3);
  EXPECT_EQ(Repository->Items(0), date);
  EXPECT_EQ(Repository->Items(1), memo);
  EXPECT_EQ(Repository->Items(2), lookup);
  EXPECT_EQ(date->Owner(), Repository);
  EXPECT_EQ(memo->Owner(), Form.get());
  EXPECT_EQ(memo->Repository(), Repository);
  EXPECT_EQ(memo->GetParentComponent(), Repository);
  EXPECT_EQ(date->Properties()->ClassName(), "TmzDateEditProperties");
  EXPECT_EQ(lookup->Properties()->ClassName(), "TmzLookupComboBoxProperties");
  EXPECT_EQ(memo->Properties()->GetOwner(), memo);
  // Streaming writes the children the root owns.
  EXPECT_EQ(Repository->GetChildren(Form.get()), std::vector<TComponent*>{memo});
}

TEST_F(EditRepositoryTest, APropertiesChangeReachesEverySubscriberLastSubscribedFirst) {
  auto* item = Repository->AddNewItem<TmzEditRepositoryMaskItem>();
  item->SetName("Mask");
  TListener &a = NewListener("a"), &b = NewListener("b"), &c = NewListener("c");
  // The first listener is given twice. The second time adds nothing and does not move it, so it is
  // still told last.
  for (TListener* listener : {&a, &b, &c, &a}) item->Subscribe(listener);
  EXPECT_EQ(item->ListenerCount(), 3);

  item->Properties()->SetEditMask("999");
  EXPECT_EQ(Log, (std::vector<std::string>{"c changed Mask", "b changed Mask", "a changed Mask"}));

  Log.clear();
  item->Unsubscribe(&b);
  // Equal to the present mask, so the log gets entries only from the next line.
  item->Properties()->SetEditMask("999");  // unchanged: nothing to report
  item->Properties()->SetAutoSelect(false);
  EXPECT_EQ(Log, (std::vector<std::string>{"c changed Mask", "a changed Mask"}));
}

TEST_F(EditRepositoryTest, AListenerMayUnsubscribeAnotherOrFreeTheItemWhileTold) {
  auto* item = Repository->AddNewItem<TmzEditRepositoryMaskItem>();
  item->SetName("Mask");
  TListener& first = NewListener("first");
  // Told first; drops the other listener, then frees the item.
  struct TFreeing : ImzRepositoryItemListener {
    TListener* Other = nullptr;
    bool Free = false;
    void RepositoryItemGone(TmzEditRepositoryItem*) override {}
    void ItemPropertiesChanged(TmzEditRepositoryItem* AItem) override {
      // In the second half the argument is null, which Unsubscribe has to accept.
      AItem->Unsubscribe(Other);
      // The item is destroyed while its own notification loop is running, so that loop must not
      // touch it afterwards.
      if (Free) delete AItem;
    }
  } freeing;
  freeing.Other = &first;
  item->Subscribe(&first);
  item->Subscribe(&freeing);

  item->Properties()->SetAutoSelect(false);
  // The second listener was removed before its turn and must not be called from an old copy of the
  // list.
  EXPECT_TRUE(Log.empty());

  // Now the item goes away while the others wait for their turn: they hear it gone, never changed.
  item->Unsubscribe(&freeing);
  item->Subscribe(&first);
  item->Subscribe(&freeing);
  freeing.Other = nullptr;
  freeing.Free = true;
  // AutoSelect was set to false above, so this is a real change and starts the notification. The
  // item pointer is invalid after this line.
  item->Properties()->SetAutoSelect(true);
  EXPECT_EQ(Repository->Count(), 0);
  EXPECT_EQ(Log, std::vector<std::string>{"first gone Mask"});
}

TEST_F(EditRepositoryTest, FreeingAnItemTellsEveryListenerLastFirstWhileItIsStillWhole) {
  auto* item = Repository->AddNewItem<TmzEditRepositoryDateItem>();
  item->SetName("Date");
  TListener &gridItem = NewListener("gridItem"), &editor = NewListener("editor");
  gridItem.Item = editor.Item = item;
  item->Subscribe(&gridItem);
  item->Subscribe(&editor);

  delete item;
  // The entries carry the name and no mark for missing properties, which shows that both were
  // still there during the calls.
  EXPECT_EQ(Log, (std::vector<std::string>{"editor gone Date", "gridItem gone Date"}));
  EXPECT_EQ(gridItem.Item, nullptr);
  EXPECT_EQ(editor.Item, nullptr);
  EXPECT_EQ(Repository->Count(), 0);
}

TEST_F(EditRepositoryTest, TheRepositoryFreesItsItemsLastFirstWhoeverOwnsThem) {
  TListener& listener = NewListener("l");
  for (const char* name : {"A", "B", "C"}) {
    TmzEditRepositoryItem* item = Repository->AddNewItemOwnedBy<TmzEditRepositoryMemoItem>(Form.get());
    item->SetName(name);
    item->Subscribe(&listener);
  }
  // The repository and its three items, all owned by the form.
  ASSERT_EQ(Form->ComponentCount(), 4);

  delete Repository;
  EXPECT_EQ(Log, (std::vector<std::string>{"l gone C", "l gone B", "l gone A"}));
  // Each freed component has left its owner, so the form will not free it a second time.
  EXPECT_EQ(Form->ComponentCount(), 0);
}

TEST_F(EditRepositoryTest, TheParentComponentMustBeARepositoryAndMovesTheItem) {
  auto* other = TComponent::Create<TmzEditRepository>(Form.get());
  auto* first = Repository->AddNewItem<TmzEditRepositoryMaskItem>();
  auto* second = Repository->AddNewItem<TmzEditRepositoryMaskItem>();

  // Caught by hand so that the message can be checked too.
  try {
    first->SetParentComponent(Form.get());
    FAIL() << "a form is not a repository";
  } catch (const EInvalidCast& e) {
    EXPECT_EQ(e.Message(), "Invalid class typecast");
  }
  // The refused call must leave the item where it was.
  EXPECT_EQ(first->Repository(), Repository);

  first->SetParentComponent(other);
  EXPECT_EQ(first->Repository(), other);
  EXPECT_EQ(Repository->IndexOf(first), -1);
  EXPECT_EQ(Repository->IndexOf(second), 0);
  EXPECT_EQ(other->IndexOf(first), 0);

  second->BeginLoading();
  // Ignored while the item is loading, so it stays in its first repository.
  second->SetParentComponent(other);
  EXPECT_EQ(second->Repository(), Repository);
  second->EndLoading();

  // Null takes the item out of its repository without freeing it.
  first->SetParentComponent(nullptr);
  EXPECT_FALSE(first->HasParent());
  EXPECT_EQ(other->Count(), 0);
}

TEST_F(EditRepositoryTest, WritingPropertiesCopiesIntoTheItemsOwn) {
  auto* item = Repository->AddNewItem<TmzEditRepositoryDateItem>();
  // Kept to show that the object stays the same and only its contents change, so pointers to it
  // remain valid.
  TmzDateEditProperties* own = item->Properties();
  TListener& listener = NewListener("l");
  item->Subscribe(&listener);
  auto source = MakeObject<TmzDateEditProperties>(nullptr);
  source->SetDisplayFormat("yyyy-MM-dd");
  source->SetEditMask("!99/99/0000");

  item->SetProperties(*source);
  EXPECT_EQ(item->Properties(), own);
  EXPECT_EQ(own->DisplayFormat(), "yyyy-MM-dd");
  EXPECT_EQ(own->EditMask(), "!99/99/0000");
  // Two settings were copied but reported once. The item was never named, so the entry ends after
  // the space.
  EXPECT_EQ(Log, std::vector<std::string>{"l changed "});
}
