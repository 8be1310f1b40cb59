#pragma once
// Root classes of the object model. TObject is the polymorphic root every sender of an event is;
// TPersistent adds Assign, the copy of published settings between objects of related classes.
//
// Destruction guard: code that raises an event or sends a notification which may free an object
// (the sender itself, its owner) holds a TDestructionGuard on that object across the call and asks
// Alive() before touching it again. ~TObject clears every guard on the object, so any class can be
// guarded without doing anything itself; a class whose destructor may itself raise events clears
// its guards first (ClearDestructionGuards), so a handler running then sees the object as gone.
//
//   const TDestructionGuard guard(this);
//   CallEvent(OnClick, this);
//   if (!guard.Alive()) return;
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

class TObject {
public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject();

  // The name of the object's most derived class; streams and registries rely on it, so it comes
  // from the class itself and cannot be forgotten or inherited wrongly.
  std::string ClassName() const { return ClassNameOf(typeid(*this)); }

  // The unqualified C++ name of a class ("TmzGridCardView"); namespaces are dropped. Cached.
  static const std::string& ClassNameOf(const std::type_info& AType);

  // The second construction phase: runs once the most derived constructor has finished, so virtual
  // operations reach the descendant here. Class hooks (virtual factories of owned parts) are asked
  // here, never from a constructor. MakeObject and TComponent::Create call it.
  virtual void AfterConstruction() {}

  // Whether the object's destruction has begun (Destroying was called). Components answer their
  // csDestroying state, which their Destroying sets along with this.
  bool IsDestroying() const { return FDestroying; }

protected:
  // Every guard on this object reports it gone from now on.
  void ClearDestructionGuards() const;
  // Marks the object as being destroyed: a destructor whose work calls out (listeners told, parts
  // freed) calls it first, so what it reaches leaves the object alone.
  void Destroying() { FDestroying = true; }

private:
  bool FDestroying = false;
};

class TPersistent : public TObject {
public:
  // Copies the settings of ASource; raises EConvertError when the classes are unrelated.
  virtual void Assign(const TPersistent& ASource);

protected:
  // Asked by Assign before it fails: lets the destination copy itself into an unrelated source.
  virtual void AssignTo(TPersistent& ADest) const;
};

// Watches one object for the guard's lifetime: Alive() turns false once the object is destroyed. Guards live on
// the stack (or in a shared holder for a queued call); they cost nothing to objects that are not guarded.
class TDestructionGuard {
public:
  explicit TDestructionGuard(const TObject* AObject);
  ~TDestructionGuard();
  TDestructionGuard(const TDestructionGuard&) = delete;
  TDestructionGuard& operator=(const TDestructionGuard&) = delete;

  bool Alive() const { return FObject != nullptr; }
  // The guarded object, or null once it was destroyed.
  const TObject* Object() const { return FObject; }

  // How many guards are active in the process (tests check that none leak).
  static int ActiveCount();

private:
  friend class TObject;
  const TObject* FObject;
  TDestructionGuard* FPrev = nullptr;
  TDestructionGuard* FNext = nullptr;
};

// Creates an object that is not a component and runs its second construction phase.
template <class T, class... TArgs>
std::unique_ptr<T> MakeObject(TArgs&&... AArgs) {
  auto instance = std::make_unique<T>(std::forward<TArgs>(AArgs)...);
  instance->AfterConstruction();
  return instance;
}

// Event callbacks take the sender first; a decision the handler may change is passed by reference.
template <class... TArgs>
using TEvent = std::function<void(TObject* Sender, TArgs...)>;
using TNotifyEvent = TEvent<>;

// Calls AHandler when assigned. The handler is copied first: a handler that frees the object
// owning it (and with it the stored callback) still runs to its end on the copy.
template <class TFunction, class... TArgs>
void CallEvent(const TFunction& AHandler, TArgs&&... AArgs) {
  if (!AHandler) return;
  const TFunction handler = AHandler;
  handler(std::forward<TArgs>(AArgs)...);
}
