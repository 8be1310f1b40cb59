#pragma once
// View previews of the style sheet editor: a small control that shows a view using the sheet being
// edited, one preview class per style sheet class. The views live in higher layers, so each registers
// its preview class here at start-up; the editor finds the class by the sheet's class.
#include <memory>

#include "core/mzClassRef.h"
#include "platform/base/Component.h"
#include "platform/ui/Control.h"
#include "styles/mzStyleSheetClasses.h"

class TmzStyleSheetEditorPreview : public TObject {
public:
  // AOwner (the editor form) owns the preview's components.
  explicit TmzStyleSheetEditorPreview(TComponent* AOwner) : FOwner(AOwner) {}

  TComponent* Owner() const { return FOwner; }
  // The control that shows the preview (owned by Owner()); null here.
  virtual TControl* Control() const { return nullptr; }
  // The size the preview would like.
  virtual TSize GetSize() const { return {350, 250}; }
  // The previewed view uses ASheet (not owned) from now on.
  virtual void SetStyleSheet(TmzCustomStyleSheet* /*ASheet*/) {}
  // The sheet class a preview class shows; none here. Descendants hide it with their own.
  static TmzStyleSheetClass StyleSheetClass() { return nullptr; }

private:
  TComponent* FOwner;
};

// A preview class (take it with PreviewClassOf<T>()), compared by pointer: the class reference of
// the preview with the sheet class it shows.
struct TmzStyleSheetEditorPreviewClassInfo {
  TmzClassRef<std::unique_ptr<TmzStyleSheetEditorPreview>(TComponent*)> Class;
  TmzStyleSheetClass (*StyleSheetClass)();

  // A new preview for the editor form AOwner; the caller owns it.
  std::unique_ptr<TmzStyleSheetEditorPreview> Create(TComponent* AOwner) const { return Class->Create(AOwner); }
};
using TmzStyleSheetEditorPreviewClass = const TmzStyleSheetEditorPreviewClassInfo*;

template <class T>
TmzStyleSheetEditorPreviewClass PreviewClassOf() {
  static const TmzStyleSheetEditorPreviewClassInfo info{
      ClassRefOf<T, TmzClassRef<std::unique_ptr<TmzStyleSheetEditorPreview>(TComponent*)>>(), &T::StyleSheetClass};
  return &info;
}

// The process-wide list of preview classes, without duplicates, in registration order.
void RegisterPreviewClass(TmzStyleSheetEditorPreviewClass AClass);
void UnregisterPreviewClass(TmzStyleSheetEditorPreviewClass AClass);
// The first registered preview class whose sheet class is exactly AStyleSheetClass, or null.
TmzStyleSheetEditorPreviewClass FindPreviewClass(TmzStyleSheetClass AStyleSheetClass);
