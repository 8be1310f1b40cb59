#pragma once
// The view kinds the grid offers to design tools ("Cards", "DB Cards", ...). Each view unit
// registers its kinds at start-up and unregisters them at shutdown; the running application only
// fills the list. Order: descriptions beginning with "DB" after all others, each group by
// description.
#include <string>
#include <typeinfo>

#include "core/mzClasses.h"
#include "grid/framework/mzGridHitTests.h"
#include "platform/base/Component.h"

class TmzCustomGridView;

// A class reference for views: one immutable instance per view class (take it with
// GridViewClassOf<T>()), compared by pointer.
struct TmzGridViewClassInfo {
  const std::type_info* Type;
  // A new view owned by AOwner.
  TmzCustomGridView* (*Create)(TComponent* AOwner);

  std::string ClassName() const { return TObject::ClassNameOf(*Type); }
};
using TmzCustomGridViewClass = const TmzGridViewClassInfo*;

template <class T>
TmzCustomGridViewClass GridViewClassOf() {
  static const TmzGridViewClassInfo info{
      &typeid(T), [](TComponent* AOwner) -> TmzCustomGridView* { return TComponent::Create<T>(AOwner); }};
  return &info;
}

class TmzGridRegisteredViews : public TmzRegisteredClasses<TmzCustomGridViewClass> {
public:
  // Registration for streaming and sorting on.
  TmzGridRegisteredViews() : TmzRegisteredClasses(true, true) {}

protected:
  int CompareItems(const std::string& A, const std::string& B) const override;
};

// The process-wide registry, created on first use.
TmzGridRegisteredViews& GridRegisteredViews();
