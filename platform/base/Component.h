#pragma once
// Components: the object model every form, control, data module and non-visual part of the
// component pack stands on.
//
// An owner frees the components it owns (in reverse creation order); deleting an owned component
// directly removes it from its owner first. When a component goes away, its owner is told
// (Notification with opRemove), and the owner passes that on down its whole tree, so every sibling
// that refers to it can drop the reference; components elsewhere ask for the same message with
// FreeNotification. While a root and its children are being built they are in the loading state;
// EndLoading calls Loaded on each of them once everything exists.
//
// References into another root (a form's reference to a data module's data source) can be given by
// name before that root exists: ReferenceByName keeps them pending, and GlobalFixupReferences binds
// them once a root with that name has finished loading.
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/base/Object.h"
#include "platform/base/Set.h"

class EComponentError : public Exception {
  using Exception::Exception;
};

enum TOperation { opInsert, opRemove };

enum TComponentStateItem { csLoading, csReading, csWriting, csDestroying, csDesigning, csUpdating };
using TComponentState = TSet<TComponentStateItem>;

class TComponent : public TPersistent {
public:
  // The owner (may be null) takes ownership; a component created while its owner is loading starts
  // in the loading state too.
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  TComponent* Owner() const { return FOwner; }
  const std::string& Name() const { return FName; }
  // Raises EComponentError for a name that is not an identifier or that another component of the
  // same owner already has (compared without regard to case). An empty name is always allowed.
  void SetName(const std::string& AValue);
  int Tag() const { return FTag; }
  void SetTag(int AValue) { FTag = AValue; }

  // Owned components in creation order.
  int ComponentCount() const { return int(FComponents.size()); }
  TComponent* Components(int AIndex) const;
  // Position among the owner's components; -1 without an owner.
  int ComponentIndex() const;
  // The owned component with this name (without regard to case), or null.
  TComponent* FindComponent(const std::string& AName) const;
  // Ownership transfer: takes AComponent from its current owner.
  void InsertComponent(TComponent* AComponent);
  // Gives up ownership without freeing; AComponent is left without an owner.
  void RemoveComponent(TComponent* AComponent);
  // Frees every owned component, the last created first.
  void DestroyComponents();

  TComponentState ComponentState() const { return FComponentState; }
  bool IsLoading() const { return FComponentState.Contains(csLoading); }
  bool IsDestroying() const { return FComponentState.Contains(csDestroying); }
  bool IsDesigning() const { return FComponentState.Contains(csDesigning); }

  // Enters the loading state (self and the owned tree).
  void BeginLoading();
  // Leaves it: Loaded runs for this component, then for each owned one (depth first, creation
  // order); a registered root then binds the pending references that point into it. When a Loaded
  // fails, the others still run and the references are still bound; the first failure is rethrown.
  void EndLoading();

  // Asks that AComponent receives Notification(this, opRemove) when this component goes away, and
  // the other way round, so either side may be freed first.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  // Marks this component and its owned tree as being destroyed; the destructor calls it.
  void Destroying();

  // The one way to create a component outside the platform: constructs T(AOwner, AArgs...) and runs
  // AfterConstruction (roots that build their tree in the constructor end their loading state
  // there). When that fails the exception propagates; the instance stays with its owner, or is
  // freed when it has none.
  template <class T, class... TArgs>
  static T* Create(TComponent* AOwner, TArgs&&... AArgs) {
    T* instance = new T(AOwner, std::forward<TArgs>(AArgs)...);
    try {
      instance->AfterConstruction();
    } catch (...) {
      if (!AOwner) delete instance;
      throw;
    }
    return instance;
  }

protected:
  // Another component was inserted into or removed from this component's owner tree, or a component
  // this one asked to watch is being freed. Overrides clear their references and call the base,
  // which passes the message on to every owned component.
  virtual void Notification(TComponent* AComponent, TOperation AOperation);
  // All components of the root exist and have their settings; clears the loading state.
  virtual void Loaded();
  // Lets a descendant refuse a name; the base checks the identifier rule and the owner's other names.
  virtual void ValidateRename(TComponent* AComponent, const std::string& ACurName, const std::string& ANewName);
  void SetDesigning(bool AValue);
  // Set by a stream writer while it writes this component (what a style set reads as its own then
  // differs).
  void SetWriting(bool AValue) { FComponentState.Set(csWriting, AValue); }

private:
  void Insert(TComponent* AComponent);
  void Remove(TComponent* AComponent);
  void NotifyLoadedTree(std::exception_ptr& AFirstError);

  TComponent* FOwner = nullptr;
  std::string FName;
  int FTag = 0;
  std::vector<TComponent*> FComponents;    // owned
  std::vector<TComponent*> FFreeNotifies;  // not owned; mutual
  TComponentState FComponentState;
};

// Identifier rule for component names: a letter or "_" followed by letters, digits or "_".
bool IsValidIdent(const std::string& AName);

// --- Roots and references by name -----------------------------------------------------------------

// Roots (forms, data modules) that name-based references may point into; they register on creation
// and unregister when freed.
void RegisterGlobalComponent(TComponent* ARoot);
void UnregisterGlobalComponent(TComponent* ARoot);
// The registered root with this name (without regard to case), or null.
TComponent* FindGlobalComponent(const std::string& AName);

using TReferenceSetter = std::function<void(TComponent* AReference)>;

// Binds AHolder's reference to the component at APath ("RootName.ComponentName", or "RootName" for
// the root itself): at once when it exists, otherwise when GlobalFixupReferences finds it. Binding
// also registers a free notification between holder and target, so AHolder's Notification hears of
// the target's removal. A holder that is freed first drops its pending references.
void ReferenceByName(TComponent* AHolder, const std::string& APath, TReferenceSetter ASetter);
// Binds every pending reference whose target now exists.
void GlobalFixupReferences();
// Whether AHolder still waits for a reference (null: whether anyone does).
bool HasPendingReferences(const TComponent* AHolder = nullptr);
