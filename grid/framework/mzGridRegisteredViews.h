#pragma once
// The view kinds the grid offers to design tools ("Cards", "DB Cards", ...). Each view unit
// registers its kinds at start-up and unregisters them at shutdown; the running application only
// fills the list. Order: descriptions beginning with "DB" after all others, each group by
// description.
#include <string>

#include "core/mzClassRef.h"
#include "core/mzClasses.h"
#include "grid/framework/mzGridHitTests.h"
#include "platform/base/Component.h"

class TmzCustomGridView;

// A class reference for views; Create makes the view as a component of its owner.
using TmzCustomGridViewClass = TmzClassRef<TmzCustomGridView*(TComponent*)>;

template <class T>
TmzCustomGridViewClass GridViewClassOf() {
  return ClassRefOf<T, TmzCustomGridViewClass>();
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
