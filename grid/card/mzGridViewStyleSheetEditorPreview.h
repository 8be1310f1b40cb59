#pragma once
// The base of the style sheet editor's view previews: a grid (owned by the editor form, freed with
// the preview) with one level under its root, whose view a descendant creates and fills.
#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridLevel.h"
#include "styles/mzStyleSheetEditorPreview.h"

class TmzCustomGridView;

class TmzCustomViewStyleSheetEditorPreview : public TmzStyleSheetEditorPreview {
public:
  using TmzStyleSheetEditorPreview::TmzStyleSheetEditorPreview;
  ~TmzCustomViewStyleSheetEditorPreview() override;
  // Creates the grid (owned by Owner()) and its level.
  void AfterConstruction() override;

  TControl* Control() const override { return FGrid; }
  // The previewed view; null until a descendant created it.
  virtual TmzCustomGridView* View() const = 0;

protected:
  TmzGrid* Grid() const { return FGrid; }
  TmzGridLevel* Level() const { return FLevel; }

private:
  TmzGrid* FGrid = nullptr;        // owned by Owner(), freed here
  TmzGridLevel* FLevel = nullptr;  // owned by the grid
};
