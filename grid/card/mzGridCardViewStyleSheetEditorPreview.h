#pragma once
// The style sheet editor's preview of card view style sheets: a card view with a caption row and
// three data rows (text, currency, date) over three fixed records, read only, with incremental search
// on. Registered with the editor's preview registry at start-up (RegisterCardViewStyleSheetEditorPreview
// does it again for a program that links nothing else of this unit).
#include "grid/card/mzGridCardView.h"
#include "grid/card/mzGridViewStyleSheetEditorPreview.h"

class TmzCardViewStyleSheetEditorPreview : public TmzCustomViewStyleSheetEditorPreview {
public:
  using TmzCustomViewStyleSheetEditorPreview::TmzCustomViewStyleSheetEditorPreview;
  // Creates the view with its rows, options and records.
  void AfterConstruction() override;

  TmzCustomGridView* View() const override { return FView; }
  TmzGridCardView* CardView() const { return FView; }
  void SetStyleSheet(TmzCustomStyleSheet* ASheet) override;
  static TmzStyleSheetClass StyleSheetClass() { return StyleSheetClassOf<TmzGridCardViewStyleSheet>(); }

private:
  void FillData();
  TmzGridCardView* FView = nullptr;  // owned by the grid
};

// Registers the card view style sheet class and its preview class (again: both lists ignore
// duplicates).
void RegisterCardViewStyleSheetEditorPreview();
void UnregisterCardViewStyleSheetEditorPreview();
