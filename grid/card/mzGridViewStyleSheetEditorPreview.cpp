/*
 * Makes the preview's grid and its level after construction; deleting the grid in the destructor
 * also ends the level.
 */
#include "grid/card/mzGridViewStyleSheetEditorPreview.h"

void TmzCustomViewStyleSheetEditorPreview::AfterConstruction() {
  TmzStyleSheetEditorPreview::AfterConstruction();
  FGrid = TComponent::Create<TmzGrid>(Owner());
  FLevel = FGrid->Levels().Add();
}

TmzCustomViewStyleSheetEditorPreview::~TmzCustomViewStyleSheetEditorPreview() { delete FGrid; }
