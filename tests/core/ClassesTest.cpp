/*
 * Checks component links, the class registry, the owning list and free notifications, mostly
 * through what happens to objects as they load, register or die. Small helper types expose
 * protected hooks or count living instances, so that ownership becomes visible as numbers.
 */
#include <gtest/gtest.h>

#include "core/mzClasses.h"

namespace {
class TLinkingComponent : public TmzComponent {
public:
  using TmzComponent::TmzComponent;
  std::vector<TComponent*> Links;
  void Design() { SetDesigning(true); }

protected:
  // Supplies whatever Links holds at that moment, so a test can change the list between two loads.
  void GetFakeComponentLinks(std::vector<TComponent*>& AList) override { AList = Links; }
};
}  // namespace

TEST(MzComponent, FakeLinksAreFilledAfterLoadingOnlyInDesignModeWithAnOwner) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  auto* b = new TComponent(&owner);
  auto* c = new TComponent(&owner);
  auto* d = new TComponent(&owner);
  struct TCase {
    bool Designing;
    bool Owned;
    bool Linked;
  };
  // Only one case is linked, so d is deleted once; a further linked case would need a component of
  // its own to delete.
  for (const TCase& t : {TCase{true, true, true}, TCase{false, true, false}, TCase{true, false, false}}) {
    auto* x = new TLinkingComponent(t.Owned ? &owner : nullptr);
    // Without an owner nobody else would free the component, so this pointer does; otherwise it
    // stays null and the owner frees it.
    std::unique_ptr<TLinkingComponent> unowned(t.Owned ? nullptr : x);
    x->Links = {a, b, c, d};
    if (t.Designing) x->Design();
    x->BeginLoading();
    // The end of loading is what fills the links, so Links and the design state must be set
    // before.
    x->EndLoading();
    EXPECT_EQ(x->FakeComponentLink1(), t.Linked ? a : nullptr);
    EXPECT_EQ(x->FakeComponentLink3(), t.Linked ? c : nullptr);
    if (t.Linked) {
      x->Links = {d};
      x->BeginLoading();
      x->EndLoading();
      EXPECT_EQ(x->FakeComponentLink1(), d);
      // A second load with a shorter list clears the places it no longer fills.
      EXPECT_EQ(x->FakeComponentLink2(), nullptr);
      delete d;
      EXPECT_EQ(x->FakeComponentLink1(), nullptr) << "a freed component leaves the links";
    }
  }
}

TEST(RegisteredClasses, DescriptionsSortingAndDuplicates) {
  TmzRegisteredClasses<int> registry(false, true);
  // The text before the bar becomes the description and the rest the hint; an entry without a bar,
  // such as "table", has an empty hint.
  registry.Register(1, "cards|Card view");
  registry.Register(2, "Banded|Banded table");
  registry.Register(3, "table");
  // Class 1 is already known, so this call changes nothing: the count stays 3 and "cards" remains.
  registry.Register(1, "again|ignored");
  ASSERT_EQ(registry.Count(), 3);
  EXPECT_EQ(registry.Descriptions(0), "Banded");
  EXPECT_EQ(registry.Descriptions(1), "cards");
  EXPECT_EQ(registry.Hints(1), "Card view");
  EXPECT_EQ(registry.Descriptions(2), "table");
  EXPECT_EQ(registry.Hints(2), "");
  // The lookup ignores case.
  EXPECT_EQ(registry.FindByDescription("CARDS"), 1);
  EXPECT_EQ(registry.GetDescriptionByClass(3), "table");
  registry.Unregister(2);
  EXPECT_EQ(registry.FindByClass(2), -1);
  EXPECT_EQ(registry.Count(), 2);
}

TEST(RegisteredClasses, UnsortedKeepsOrderAndDescendantsMayOrderAndRegister) {
  TmzRegisteredClasses<int> plain;
  plain.Register(1, "b");
  plain.Register(2, "a");
  EXPECT_EQ(plain.Descriptions(0), "b");

  // "DB" kinds after all others, as a view registry orders them.
  class TViews : public TmzRegisteredClasses<int> {
  public:
    TViews() : TmzRegisteredClasses<int>(true, true) {}
    std::vector<int> Streamed;

  protected:
    // A positive result puts A after B. "DB Cards" against "Table" gives 1 whatever the letters
    // say; two names of the same group are left to the base order.
    int CompareItems(const std::string& A, const std::string& B) const override {
      const bool dbA = A.rfind("DB", 0) == 0, dbB = B.rfind("DB", 0) == 0;
      if (dbA != dbB) return dbA ? 1 : -1;
      return TmzRegisteredClasses<int>::CompareItems(A, B);
    }
    void RegisterClassForStreaming(int AClass) override { Streamed.push_back(AClass); }
  } views;
  views.Register(1, "DB Cards");
  views.Register(2, "Table");
  views.Register(3, "Cards");
  EXPECT_EQ(views.Descriptions(0), "Cards");
  EXPECT_EQ(views.Descriptions(1), "Table");
  EXPECT_EQ(views.Descriptions(2), "DB Cards");
  // The hook sees classes in the order they were registered, not in the sorted one.
  EXPECT_EQ(views.Streamed, (std::vector<int>{1, 2, 3}));
}

namespace {
struct TCounted : TObject {
  explicit TCounted(int& ACount) : Count(ACount) { ++Count; }
  ~TCounted() override { --Count; }
  // Refers to the test's counter, which must therefore outlive every instance.
  int& Count;
};
}  // namespace

TEST(ObjectList, OwnsItsItems) {
  int alive = 0;
  {
    TmzObjectList<TCounted> list;
    list.Add(MakeObject<TCounted>(alive));
    // Adding returns the index, which Items() turns into a plain pointer that the list still owns.
    TCounted* second = list.Items(list.Add(MakeObject<TCounted>(alive)));
    list.Add(MakeObject<TCounted>(alive));
    EXPECT_EQ(alive, 3);
    // Returns the index the item had and destroys it, so the living count drops to 2.
    EXPECT_EQ(list.Remove(second), 1);
    EXPECT_EQ(alive, 2);
    // Extracting hands ownership to the caller: the list shrinks to one item while both objects
    // stay alive.
    auto extracted = list.Extract(list[0]);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(alive, 2);
    EXPECT_THROW(list.Items(5), EListError);
    list.Clear();
    // The survivor is the extracted object, which clearing the list no longer reaches.
    EXPECT_EQ(alive, 1);
    list.Add(MakeObject<TCounted>(alive));
  }
  // The item added last went with the list and the extracted one with its own pointer.
  EXPECT_EQ(alive, 0);
}

TEST(FreeNotificator, ReportsAttachedComponentsWhenTheyGo) {
  TmzFreeNotificator notificator;
  std::vector<TComponent*> freed;
  notificator.OnFreeNotification = [&](TObject*, TComponent* AComponent) { freed.push_back(AComponent); };
  auto watched = MakeObject<TComponent>(nullptr);
  auto detached = MakeObject<TComponent>(nullptr);
  notificator.AddSender(watched.get());
  notificator.AddSender(detached.get());
  // Null is ignored both here and on removal.
  notificator.AddSender(nullptr);
  notificator.RemoveSender(detached.get());
  notificator.RemoveSender(nullptr);
  // Kept because the smart pointer is null after the reset; from then on it is only compared,
  // never followed.
  TComponent* watchedPtr = watched.get();
  watched.reset();
  detached.reset();
  EXPECT_EQ(freed, (std::vector<TComponent*>{watchedPtr}));
}
