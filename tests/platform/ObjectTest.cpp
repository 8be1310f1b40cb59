#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/Component.h"
#include "platform/base/Object.h"

namespace {
class TPlainDescendant : public TComponent {
public:
  using TComponent::TComponent;
};

template <class T>
class TBox : public TObject {};

namespace inner {
class TNested : public TPersistent {};
}  // namespace inner

// Raises an event that its handler may use to free the sender.
class TSender : public TComponent {
public:
  using TComponent::TComponent;
  TNotifyEvent OnFire;
  int AfterFire = 0;
  void Fire() {
    // The guard lives on the stack, not in the object, so it can still be asked after the handler
    // has deleted this. Returning at once keeps the increment from writing to freed memory.
    const TDestructionGuard guard(this);
    CallEvent(OnFire, this);
    if (!guard.Alive()) return;
    ++AfterFire;
  }
};
}  // namespace

TEST(TObject, ClassNameIsTheMostDerivedClassWithoutNamespaces) {
  struct TCase {
    std::unique_ptr<TObject> Object;
    const char* Name;
  };
  TCase cases[] = {
      {MakeObject<TObject>(), "TObject"},
      {MakeObject<TComponent>(nullptr), "TComponent"},
      {MakeObject<TPlainDescendant>(nullptr), "TPlainDescendant"},
      {std::make_unique<inner::TNested>(), "TNested"},
      {std::make_unique<TBox<std::vector<int>>>(), "TBox<std::vector<int, std::allocator<int> > >"},
  };
  for (const TCase& c : cases) EXPECT_EQ(c.Object->ClassName(), c.Name);
  const TObject& asBase = *cases[2].Object;
  EXPECT_EQ(asBase.ClassName(), "TPlainDescendant") << "asked through a base reference";
}

TEST(TDestructionGuard, ReportsTheObjectGoneOnceItIsFreedAndOnlyThatObject) {
  const int before = TDestructionGuard::ActiveCount();
  auto gone = MakeObject<TComponent>(nullptr);
  auto kept = MakeObject<TComponent>(nullptr);
  {
    const TDestructionGuard outer(gone.get());
    const TDestructionGuard again(gone.get());
    const TDestructionGuard other(kept.get());
    EXPECT_EQ(TDestructionGuard::ActiveCount(), before + 3);
    gone.reset();
    EXPECT_FALSE(outer.Alive());
    EXPECT_FALSE(again.Alive());
    EXPECT_TRUE(other.Alive());
    EXPECT_EQ(other.Object(), kept.get());
  }
  EXPECT_EQ(TDestructionGuard::ActiveCount(), before);
}

TEST(TDestructionGuard, AHandlerThatFreesTheSenderStopsItAndOthersGoOn) {
  auto* owner = new TComponent(nullptr);
  auto* sender = new TSender(owner);
  auto* survivor = new TSender(owner);
  sender->OnFire = [&](TObject*) { delete sender; };
  sender->Fire();
  // The deleted sender has also removed itself from its owner, leaving only the survivor.
  EXPECT_EQ(owner->ComponentCount(), 1);
  survivor->Fire();
  EXPECT_EQ(survivor->AfterFire, 1);
  // Freeing the owner inside the handler takes the sender with it.
  survivor->OnFire = [&](TObject*) { delete owner; };
  survivor->Fire();
  EXPECT_EQ(TDestructionGuard::ActiveCount(), 0);
}

namespace {
// Tells a watcher from its destructor; the watcher asks whether the sender is on its way out.
class TTellingObject : public TObject {
public:
  std::function<void(const TTellingObject&)> OnGone;
  ~TTellingObject() override {
    Destroying();
    if (OnGone) OnGone(*this);
  }
};
}  // namespace

TEST(TObject, DestroyingStateIsSeenByWhatTheDestructorReachesAndComponentsShareIt) {
  bool sawDestroying = false;
  {
    auto object = MakeObject<TTellingObject>();
    EXPECT_FALSE(object->IsDestroying());
    object->OnGone = [&](const TTellingObject& AObject) { sawDestroying = AObject.IsDestroying(); };
  }
  EXPECT_TRUE(sawDestroying);

  TComponent owner(nullptr);
  auto* child = TComponent::Create<TComponent>(&owner);
  owner.Destroying();
  EXPECT_TRUE(child->IsDestroying());
  EXPECT_TRUE(static_cast<const TObject*>(child)->IsDestroying());
}
