/*
 * Checks the life of components: who frees whom, who hears of a removal, when loading ends, and
 * how a reference by name finds its target. TProbe writes frees, removals and Loaded calls into a
 * log that the test holds, so the order can be compared after the components are gone. TRoot is
 * loading from its construction and is registered globally, so a dotted path can name its
 * components, and EndLoading lets waiting references bind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Component.h"

namespace {
// Records what reaches it; the log outlives the component.
class TProbe : public TComponent {
public:
  TProbe(TComponent* AOwner, std::vector<std::string>& ALog, std::string ATag = {})
      : TComponent(AOwner), FLog(ALog), FTag(std::move(ATag)) {}
  ~TProbe() override { FLog.push_back("free " + FTag); }

  TComponent* Watched = nullptr;
  bool ThrowOnLoaded = false;
  using TComponent::Notification;

protected:
  void Notification(TComponent* AComponent, TOperation AOperation) override {
    if (AOperation == opRemove) {
      // The name is read while the component is on its way out, so a component must still have its
      // name when it sends this notice.
      FLog.push_back(FTag + " hears removal of " + AComponent->Name());
      if (AComponent == Watched) Watched = nullptr;
    }
    TComponent::Notification(AComponent, AOperation);
  }
  void Loaded() override {
    TComponent::Loaded();
    FLog.push_back("loaded " + FTag);
    // Thrown after the log entry, so a component that fails to load still appears in the log.
    if (ThrowOnLoaded) throw Exception("cannot load " + FTag);
  }

private:
  // A reference, since destructors still write here: the log must be declared before the probes on
  // the stack so that it is destroyed after them.
  std::vector<std::string>& FLog;
  std::string FTag;
};

// A root that other roots can point into by name.
class TRoot : public TComponent {
public:
  explicit TRoot(const std::string& AName) : TComponent(nullptr) {
    // Loading starts before the root is registered, so a waiting reference cannot bind to a root
    // whose components have not been created yet.
    BeginLoading();
    SetName(AName);
    RegisterGlobalComponent(this);
  }
};

TEST(TComponent, OwnerFreesItsComponentsLastCreatedFirst) {
  std::vector<std::string> log;
  auto* owner = new TProbe(nullptr, log, "owner");
  auto* a = new TProbe(owner, log, "a");
  new TProbe(owner, log, "b");
  // Owned by a and not by owner, so it does not count towards the owner's two components and is
  // freed as part of a.
  new TProbe(a, log, "a1");
  EXPECT_EQ(owner->ComponentCount(), 2);
  EXPECT_EQ(a->Owner(), owner);
  delete owner;
  // Each destructor body runs before its owned components go.
  EXPECT_EQ(log, (std::vector<std::string>{"free owner", "free b", "free a", "free a1"}));
}

TEST(TComponent, FreeingAnOwnedComponentTellsItsSiblingsAndLeavesTheOwner) {
  std::vector<std::string> log;
  TProbe owner(nullptr, log, "owner");
  auto* watcher = new TProbe(&owner, log, "watcher");
  auto* target = new TProbe(&owner, log, "target");
  target->SetName("Target");
  watcher->Watched = target;
  // No FreeNotification was asked for: sharing an owner is enough for the watcher to hear of this.
  delete target;
  EXPECT_EQ(watcher->Watched, nullptr);
  EXPECT_EQ(owner.ComponentCount(), 1);
  // Lookup ignores case, so null means that the target has left the owner's list, not that the
  // spelling differs.
  EXPECT_EQ(owner.FindComponent("target"), nullptr);
}

TEST(TComponent, FreeNotificationWorksAcrossOwnersWhicheverSideGoesFirst) {
  std::vector<std::string> log;
  {
    auto* watcher = new TProbe(nullptr, log, "watcher");
    auto* target = new TProbe(nullptr, log, "target");
    target->SetName("Target");
    watcher->Watched = target;
    // The two have no common owner, so without this request the watcher would keep a dangling
    // pointer.
    watcher->FreeNotification(target);
    delete target;
    EXPECT_EQ(watcher->Watched, nullptr);
    delete watcher;
  }
  {
    // The watcher goes first; freeing the target afterwards must not reach the freed watcher.
    auto* watcher = new TProbe(nullptr, log, "gone");
    auto* target = new TProbe(nullptr, log, "target2");
    watcher->FreeNotification(target);
    delete watcher;
    log.clear();
    delete target;
    EXPECT_EQ(log, (std::vector<std::string>{"free target2"}));
  }
}

TEST(TComponent, NamesMustBeIdentifiersAndUniqueAmongTheOwnersComponents) {
  std::vector<std::string> log;
  TProbe owner(nullptr, log, "owner");
  auto* first = new TProbe(&owner, log);
  first->SetName("miExit");
  auto* second = new TProbe(&owner, log);
  struct TCase {
    const char* Name;
    const char* Error;
  };
  for (const TCase& c : {TCase{"MIEXIT", "A component named MIEXIT already exists"},
                         TCase{"1abc", "'1abc' is not a valid component name"},
                         TCase{"a b", "'a b' is not a valid component name"}}) {
    try {
      second->SetName(c.Name);
      ADD_FAILURE() << c.Name << " accepted";
    } catch (const EComponentError& e) {
      EXPECT_EQ(e.Message(), c.Error);
    }
  }
  // A refused name leaves the previous one in place, here the empty name of a new component.
  EXPECT_EQ(second->Name(), "");
  second->SetName("_miExit2");
  EXPECT_EQ(owner.FindComponent("MIEXIT"), first);
  first->SetName("MiExit");  // the same name in another case is no conflict with itself
}

TEST(TComponent, LoadingEndsForTheWholeTreeEvenWhenOneLoadedFails) {
  std::vector<std::string> log;
  TProbe root(nullptr, log, "root");
  root.BeginLoading();
  auto* a = new TProbe(&root, log, "a");
  auto* b = new TProbe(&root, log, "b");
  a->ThrowOnLoaded = true;
  EXPECT_TRUE(b->IsLoading());
  // The error from a is passed on to the caller, but not before b has had its Loaded call and the
  // loading state has ended.
  EXPECT_THROW(root.EndLoading(), Exception);
  EXPECT_EQ(log, (std::vector<std::string>{"loaded root", "loaded a", "loaded b"}));
  EXPECT_FALSE(a->IsLoading());
  EXPECT_FALSE(b->IsLoading());
}

TEST(TComponent, ChildrenSeeTheOwnerDestroying) {
  std::vector<std::string> log;
  bool sawDestroying = false;
  struct TChild : TComponent {
    TChild(TComponent* AOwner, bool& ASaw) : TComponent(AOwner), Saw(ASaw) {}
    // An owned component is already detached when its destructor runs, so Owner() is null there
    // and IsDestroying() is what tells it that it is going away. The result goes out through a
    // reference because the child no longer exists when the test looks.
    ~TChild() override { Saw = Owner() == nullptr && IsDestroying(); }
    bool& Saw;
  };
  auto* owner = new TProbe(nullptr, log, "owner");
  new TChild(owner, sawDestroying);
  delete owner;
  EXPECT_TRUE(sawDestroying);
}

TEST(ReferenceByName, WaitsForTheRootToFinishLoadingThenBinds) {
  std::vector<std::string> log;
  TProbe holder(nullptr, log, "holder");
  TComponent* bound = nullptr;
  ReferenceByName(&holder, "TestDM.dsPersons", [&](TComponent* c) { bound = c; });
  EXPECT_TRUE(HasPendingReferences(&holder));

  auto* dm = new TRoot("TestDM");
  auto* source = new TProbe(dm, log, "source");
  source->SetName("dsPersons");
  // The path can already be resolved at this point; the root's loading state is what holds the
  // binding back.
  GlobalFixupReferences();
  EXPECT_EQ(bound, nullptr) << "bound while the root was still loading";
  // Ending the load is enough to bind; no further call to GlobalFixupReferences is needed.
  dm->EndLoading();
  EXPECT_EQ(bound, source);
  EXPECT_FALSE(HasPendingReferences(&holder));

  // Bound references hear of the target's removal.
  holder.Watched = source;
  delete dm;
  EXPECT_EQ(holder.Watched, nullptr);
}

TEST(ReferenceByName, BindsAtOnceWhenTheTargetExistsAndIsDroppedWithItsHolder) {
  std::vector<std::string> log;
  TRoot dm("TestDM2");
  auto* source = new TProbe(&dm, log, "s");
  source->SetName("dsPersons");
  dm.EndLoading();
  TComponent* bound = nullptr;
  TProbe holder(nullptr, log, "holder");
  // Both halves of the path match without regard to case.
  ReferenceByName(&holder, "testdm2.DSPERSONS", [&](TComponent* c) { bound = c; });
  EXPECT_EQ(bound, source);

  auto* early = new TProbe(nullptr, log, "early");
  int calls = 0;
  ReferenceByName(early, "Missing.dsPersons", [&](TComponent*) { ++calls; });
  delete early;
  EXPECT_FALSE(HasPendingReferences(early));
  TRoot missing("Missing");
  (new TProbe(&missing, log))->SetName("dsPersons");
  // This would bind a waiting reference, as in the test above. The count stays at 0 because the
  // request went away with its holder.
  missing.EndLoading();
  EXPECT_EQ(calls, 0);
}
}  // namespace
