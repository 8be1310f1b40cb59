#pragma once
// Class references for style sheets: one immutable descriptor per sheet class (take it with
// StyleSheetClassOf<T>()), compared by pointer, that can make a new sheet of its class. Sheet classes
// are registered at start-up so that code holding only a sheet (the style sheet editor, which edits a
// copy of the sheet's own class) finds its class; TmzCustomStyleSheet is always registered.
#include <string>
#include <typeinfo>

#include "core/mzClassRef.h"
#include "platform/base/Component.h"
#include "styles/mzStyleSheet.h"

// Create makes a sheet of the class, owned by its owner (null: by the caller).
using TmzStyleSheetClass = TmzClassRef<TmzCustomStyleSheet*(TComponent*)>;

template <class T>
TmzStyleSheetClass StyleSheetClassOf() {
  return ClassRefOf<T, TmzStyleSheetClass>();
}

// The process-wide list, without duplicates.
void RegisterStyleSheetClass(TmzStyleSheetClass AClass);
void UnregisterStyleSheetClass(TmzStyleSheetClass AClass);
// The registered class that is exactly AType, or null.
TmzStyleSheetClass FindStyleSheetClass(const std::type_info& AType);
// The registered class of ASheet itself, or null.
inline TmzStyleSheetClass StyleSheetClassOf(const TmzCustomStyleSheet& ASheet) {
  return FindStyleSheetClass(typeid(ASheet));
}
