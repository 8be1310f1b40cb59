#pragma once
// A card view in a grid over an unbound data controller with string rows, in the standard look with
// a pinned font, laid out in an explicit rectangle (Layout) so rectangles can be checked exactly.
#include <memory>
#include <string>
#include <vector>

#include "core/mzCanvas.h"
#include "data/mzDataController.h"
#include "grid/card/mzGridCardViewInfo.h"
#include "grid/card/mzGridCardViewViewInfo.h"
#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridLevel.h"
#include "platform/base/Component.h"
#include "platform/ui/SystemMetrics.h"

class TCardViewFixture {
public:
  // ACaptions: one data row per caption.
  explicit TCardViewFixture(const std::vector<std::string>& ACaptions) {
    SetScrollBarMetrics(16, 16);
    Grid = TComponent::Create<TmzGrid>(Owner.get());
    Grid->SetBounds(0, 0, 600, 400);
    Grid->LookAndFeel().SetNativeStyle(false);
    Grid->LookAndFeel().SetKind(lfStandard);
    Grid->Font().SetName("MS Sans Serif");
    Grid->Font().SetHeight(-11);
    View = Grid->CreateView<TmzGridCardView>();
    Grid->Levels().Add()->SetGridView(View);
    for (const std::string& caption : ACaptions) {
      TmzGridCardViewRow* row = View->CreateRow();
      row->SetCaption(caption);
      Rows.push_back(row);
    }
  }

  TmzCustomDataController& Controller() const { return *View->DataController(); }
  // One string per row and record; an empty string here stands for null.
  void Fill(const std::vector<std::vector<std::string>>& ARecords) {
    DataUpdateLocked(Controller(), [&] {
      Controller().SetRecordCount(int(ARecords.size()));
      for (size_t r = 0; r < ARecords.size(); ++r)
        for (size_t i = 0; i < ARecords[r].size(); ++i)
          if (!ARecords[r][i].empty()) Controller().SetValue(int(r), int(i), TVariant(ARecords[r][i]));
    });
  }
  // ACount records with a value in every row.
  void FillRecords(int ACount) {
    DataUpdateLocked(Controller(), [&] {
      Controller().SetRecordCount(ACount);
      for (int r = 0; r < ACount; ++r)
        for (int i = 0; i < int(Rows.size()); ++i) Controller().SetValue(r, i, TVariant("v" + std::to_string(r)));
    });
  }
  // Lays the view out with its site at ABounds.
  void Layout(TRect ABounds) {
    Bounds = ABounds;
    ViewInfo().Recalculate(ABounds);
  }
  void Relayout() { Layout(Bounds); }

  TmzGridCardViewViewInfo& ViewInfo() const { return static_cast<TmzGridCardViewViewInfo&>(*View->ViewInfo()); }
  TmzGridCardsViewInfo& Cards() const { return ViewInfo().CardsViewInfo(); }
  TmzGridCardViewInfo* Card(int APosition) const { return Cards().Cards(APosition); }
  TmzGridCard* Record(int AIndex) const { return View->ViewData().GetCardByIndex(AIndex); }
  // Height of AText in the grid's font.
  int TextHeight(const std::string& AText) const {
    TmzCanvas& canvas = Grid->ActiveCanvas();
    canvas.Font().Assign(Grid->Font());
    return canvas.MeasureTextHeight(AText);
  }

  std::unique_ptr<TComponent> Owner = MakeObject<TComponent>(nullptr);
  TmzGrid* Grid = nullptr;
  TmzGridCardView* View = nullptr;
  std::vector<TmzGridCardViewRow*> Rows;
  TRect Bounds;
};
