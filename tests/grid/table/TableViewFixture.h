#pragma once
// A probe record view over an unbound data controller with string items, optionally inside a
// grid control (for the grid's focused view).
#include <memory>
#include <string>
#include <vector>

#include "data/mzValueTypes.h"
#include "grid/framework/mzGrid.h"
#include "grid/table/mzGridEditingController.h"
#include "grid/framework/mzGridLevel.h"
#include "grid/table/mzGridTableController.h"
#include "platform/base/Component.h"
#include "tests/grid/table/ProbeTableView.h"

class TTableViewFixture {
public:
  // AItemCount string items; with AInGrid the view is the focused view of a grid.
  explicit TTableViewFixture(int AItemCount, bool AInGrid = false) {
    if (AInGrid) {
      Grid = TComponent::Create<TmzGrid>(Owner.get());
      Grid->SetBounds(0, 0, 400, 300);
      View = Grid->CreateView<TProbeTableView>();
      TmzGridLevel* level = Grid->Levels().Add();
      level->SetGridView(View);
      Grid->SetFocusedView(View);
    } else {
      View = TComponent::Create<TProbeTableView>(Owner.get());
    }
    for (int i = 0; i < AItemCount; ++i) Items.push_back(View->CreateItem());
  }

  TmzCustomDataController& Controller() const { return *View->DataController(); }

  // One string per item and record.
  void Fill(const std::vector<std::vector<std::string>>& ARows) {
    DataUpdateLocked(Controller(), [&] {
      Controller().SetRecordCount(int(ARows.size()));
      for (size_t r = 0; r < ARows.size(); ++r)
        for (size_t i = 0; i < ARows[r].size(); ++i) Controller().SetValue(int(r), int(i), TVariant(ARows[r][i]));
    });
  }
  // ACount records with empty values.
  void FillRecords(int ACount) {
    DataUpdateLocked(Controller(), [&] { Controller().SetRecordCount(ACount); });
  }

  TmzCustomGridRecord* Record(int AIndex) const { return View->ViewData().GetRecordByIndex(AIndex); }

  std::unique_ptr<TComponent> Owner = MakeObject<TComponent>(nullptr);
  TmzGrid* Grid = nullptr;
  TProbeTableView* View = nullptr;
  std::vector<TmzCustomGridTableItem*> Items;
};
