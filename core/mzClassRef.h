#pragma once
// Class references: a class as a value, for registries, streaming by class name and the choice of
// the class of an owned part. A family of class references is named by what its Create answers and
// takes; a reference is a pointer to one immutable descriptor per class, so references compare by
// pointer and null names no class:
//
//   using TmzCustomGridViewClass = TmzClassRef<TmzCustomGridView*(TComponent*)>;
//   TmzCustomGridViewClass cards = ClassRefOf<TmzGridCardView, TmzCustomGridViewClass>();
//   TmzCustomGridView* view = cards->Create(owner);
//
// Create runs the second construction phase. A family whose Create answers a plain pointer makes
// components with TComponent::Create (the owner, the first argument, frees them); one that answers a
// std::unique_ptr makes other objects with MakeObject (the caller owns them). The base class may be
// incomplete where the family is declared.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/base/Component.h"
#include "platform/base/Object.h"

// The identity of an object's or a class's most derived class, as a key of lookups.
class TmzClassKey {
public:
  explicit TmzClassKey(const std::type_info& AType) : FType(&AType) {}
  // The key of AObject's most derived class.
  template <class B>
  static TmzClassKey Of(const B& AObject) {
    return TmzClassKey(typeid(AObject));
  }
  // The key of T.
  template <class T>
  static TmzClassKey Of() {
    return TmzClassKey(typeid(T));
  }
  bool operator==(const TmzClassKey& AOther) const { return *FType == *AOther.FType; }
  const std::type_info& Type() const { return *FType; }

private:
  const std::type_info* FType;
};

template <class TSignature>
class TmzClass;

template <class TCreated, class... TArgs>
class TmzClass<TCreated(TArgs...)> {
  template <class R>
  struct TBaseOf {
    using Type = typename R::element_type;  // std::unique_ptr<B>
  };
  template <class B>
  struct TBaseOf<B*> {
    using Type = B;
  };

public:
  using TBase = typename TBaseOf<TCreated>::Type;
  static constexpr bool MakesComponents = std::is_pointer_v<TCreated>;

  // The one descriptor of T.
  template <class T>
  static const TmzClass* Of() {
    static_assert(std::is_base_of_v<TBase, T>, "a class reference names a descendant of its base");
    static const TmzClass instance(typeid(T), &Make<T>);
    return &instance;
  }

  TmzClass(const TmzClass&) = delete;
  TmzClass& operator=(const TmzClass&) = delete;

  const std::type_info& Type() const { return *FType; }
  TmzClassKey Key() const { return TmzClassKey(*FType); }
  std::string ClassName() const { return TObject::ClassNameOf(*FType); }
  // A new object of the class (see the header comment for who owns it).
  TCreated Create(TArgs... AArgs) const { return FCreate(std::forward<TArgs>(AArgs)...); }
  // Whether AObject is of exactly this class (false for null).
  bool IsClassOf(const TBase* AObject) const { return AObject && typeid(*AObject) == *FType; }

private:
  using TCreate = TCreated (*)(TArgs...);
  TmzClass(const std::type_info& AType, TCreate ACreate) : FType(&AType), FCreate(ACreate) {}

  template <class T>
  static TCreated Make(TArgs... AArgs) {
    if constexpr (MakesComponents)
      return TComponent::Create<T>(std::forward<TArgs>(AArgs)...);
    else
      return MakeObject<T>(std::forward<TArgs>(AArgs)...);
  }

  const std::type_info* FType;
  TCreate FCreate;
};

// A class reference of the family that TSignature names: what Create answers and what it takes.
template <class TSignature>
using TmzClassRef = const TmzClass<TSignature>*;

// The reference to T in the family TClassRef.
template <class T, class TClassRef>
TClassRef ClassRefOf() {
  return std::remove_pointer_t<TClassRef>::template Of<T>();
}
