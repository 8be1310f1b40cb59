/*
 * Holds the registered sheet classes in one list built on first use, so a registration during
 * static initialisation finds it ready.
 */
#include "styles/mzStyleSheetClasses.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<TmzStyleSheetClass>& Classes() {
  static std::vector<TmzStyleSheetClass> classes{StyleSheetClassOf<TmzCustomStyleSheet>()};
  return classes;
}
}  // namespace

void RegisterStyleSheetClass(TmzStyleSheetClass AClass) {
  std::vector<TmzStyleSheetClass>& classes = Classes();
  // Null and already listed classes are ignored, so one UnregisterStyleSheetClass call undoes
  // repeated registrations.
  if (AClass && std::find(classes.begin(), classes.end(), AClass) == classes.end()) classes.push_back(AClass);
}

void UnregisterStyleSheetClass(TmzStyleSheetClass AClass) { std::erase(Classes(), AClass); }

TmzStyleSheetClass FindStyleSheetClass(const std::type_info& AType) {
  for (TmzStyleSheetClass c : Classes())
    if (c->Type() == AType) return c;
  return nullptr;
}
