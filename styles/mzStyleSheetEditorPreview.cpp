/*
 * Holds preview class pointers in one process-wide vector and finds them by the style sheet class
 * that each reports, by pointer identity.
 */
#include "styles/mzStyleSheetEditorPreview.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<TmzStyleSheetEditorPreviewClass>& PreviewClasses() {
  // Created on first call, so static initialisers elsewhere can register in whatever order they
  // run.
  static std::vector<TmzStyleSheetEditorPreviewClass> classes;
  return classes;
}
}  // namespace

void RegisterPreviewClass(TmzStyleSheetEditorPreviewClass AClass) {
  std::vector<TmzStyleSheetEditorPreviewClass>& classes = PreviewClasses();
  if (AClass && std::find(classes.begin(), classes.end(), AClass) == classes.end()) classes.push_back(AClass);
}

void UnregisterPreviewClass(TmzStyleSheetEditorPreviewClass AClass) { std::erase(PreviewClasses(), AClass); }

TmzStyleSheetEditorPreviewClass FindPreviewClass(TmzStyleSheetClass AStyleSheetClass) {
  // Otherwise a preview class that reports no sheet class would match null.
  if (!AStyleSheetClass) return nullptr;
  for (TmzStyleSheetEditorPreviewClass c : PreviewClasses())
    if (c->StyleSheetClass() == AStyleSheetClass) return c;
  return nullptr;
}
