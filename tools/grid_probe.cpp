// A grid over the demo's persons table in a real window, for driving the grid with the window
// system's own input (tests/e2e/grid_probe.sh):
//   grid_probe [DATA FOLDER]
// shows the window "Grid Probe" (824 x 630) holding a grid with tabs on top and two levels,
// "&Persons" and "Persons &2", each with a probe record view (one row per person, one 130-pixel
// cell per field: ID, FIRSTNAME, SECONDNAME, GENDER, DATEOFBIRTH, BIRTHCOUNTRY, 20 pixels high)
// over Persons.DB. The tables are opened as the demo opens them, from DATA FOLDER when given.
// The arrow keys move the focus: up and down by one record, left and right by one cell. It prints
// to standard output, one line each (rectangles L T R B in window coordinates, right/bottom
// exclusive):
//   ready tab0 L T R B tab1 L T R B site L T R B row 20 item 130
//   tab CAPTION                          (a tab became active)
//   focus VIEW record N item FIELD       (the focused record or cell of view 1 or 2 changed; N is
//                                         the record index, FIELD "-" when no cell is focused)
//   posted ID FIRSTNAME SECONDNAME       (a person was posted to the table)
// and ends when the window closes.
#include <memory>
#include <string>

#include "data/mzDBDataController.h"
#include "demo/DemoTables.h"
#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridControlHandlers.h"
#include "grid/table/mzGridDBDataDefinitions.h"
#include "grid/framework/mzGridDetailsSite.h"
#include "grid/framework/mzGridLevel.h"
#include "grid/table/mzGridRecords.h"
#include "grid/framework/mzGridSite.h"
#include "grid/table/mzGridTableController.h"
#include "grid/table/mzGridTableItems.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Platform.h"
#include "tests/grid/table/ProbeTableView.h"
#include "tools/ToolSupport.h"

namespace {

const char* const FieldNames[] = {"ID", "FIRSTNAME", "SECONDNAME", "GENDER", "DATEOFBIRTH", "BIRTHCOUNTRY"};

using tools::Print;
using tools::RectText;

// The arrow keys move the focus by one record or one cell.
class TProbeController : public TProbeTableController {
public:
  using TProbeTableController::TProbeTableController;

  void KeyDown(std::uint16_t& AKey, TShiftState AShift) override {
    TProbeTableController::KeyDown(AKey, AShift);
    if (AShift != TShiftState{}) return;
    TmzCustomGridTableItem* item = FocusedItem();
    switch (AKey) {
      case VK_UP:
        MoveToPrevRecord();
        break;
      case VK_DOWN:
        MoveToNextRecord();
        break;
      case VK_LEFT:
      case VK_RIGHT:
        FocusNextItem(item ? item->VisibleIndex() : -1, AKey == VK_RIGHT, false);
        break;
      default:
        return;
    }
    AKey = 0;
  }
};

// The probe record view over a dataset, focused as the grid's real input focus says.
class TPersonsView : public TProbeTableView {
public:
  using TProbeTableView::TProbeTableView;
  bool IsControlFocused() const override { return TmzCustomGridTableView::IsControlFocused(); }

protected:
  std::unique_ptr<TmzCustomDataController> CreateDataController() override {
    return MakeObject<TmzGridDBDataController>(this);
  }
  std::unique_ptr<TmzCustomGridController> CreateController() override {
    return MakeObject<TProbeController>(this);
  }
};

TPersonsView* AddPersonsLevel(TmzGrid* AGrid, const std::string& ACaption, TDataSource* ASource, int ANumber) {
  auto* view = AGrid->CreateView<TPersonsView>();
  view->ItemWidth = 130;
  static_cast<TmzGridDBDataController*>(view->DataController())->SetDataSource(ASource);
  for (const char* field : FieldNames)
    static_cast<TmzGridItemDBDataBinding*>(view->CreateItem()->DataBinding())->SetFieldName(field);
  TmzGridLevel* level = AGrid->Levels().Add();
  level->SetCaption(ACaption);
  level->SetGridView(view);

  // Printed when it differs from what was printed last for this view.
  const auto printFocus = [view, ANumber, last = std::make_shared<std::string>()] {
    TmzCustomGridRecord* record = view->Controller().FocusedRecord();
    TmzCustomGridTableItem* item = view->Controller().FocusedItem();
    const std::string line = "focus " + std::to_string(ANumber) + " record " +
                             std::to_string(record ? record->RecordIndex() : -1) + " item " +
                             (item ? FieldNames[item->Index()] : "-");
    if (line == *last) return;
    *last = line;
    Print(line);
  };
  view->OnFocusedRecordChanged = [printFocus](TObject*, TmzCustomGridRecord*, TmzCustomGridRecord*, bool) {
    printFocus();
  };
  view->Controller().OnFocusedItemChanged = [printFocus](TObject*, TmzCustomGridTableItem*,
                                                         TmzCustomGridTableItem*) { printFocus(); };
  return view;
}

}  // namespace

int main(int argc, char** argv) {
  StartPlatform(argc, argv);
  auto* form = Application->CreateForm<TForm>();
  form->SetCaption("Grid Probe");
  form->SetBounds(0, 0, 824, 630);
  TDemoTables tables = CreateDemoTables(form, false);
  if (argc > 1) tables.Database->SetParams({std::string("PATH=") + argv[1]});
  OpenDemoTables(tables);
  TTable* persons = tables.tblPersons;
  persons->AfterPost = [persons](TObject*) {
    Print("posted " + persons->FieldByName("ID")->AsString() + " " +
          persons->FieldByName("FIRSTNAME")->AsString() + " " + persons->FieldByName("SECONDNAME")->AsString());
  };

  auto* grid = TComponent::Create<TmzGrid>(form);
  grid->SetParent(form);
  grid->SetAlign(alClient);
  grid->RootLevelOptions().SetDetailTabsPosition(dtpTop);
  TPersonsView* first = AddPersonsLevel(grid, "&Persons", tables.dsPersons, 1);
  AddPersonsLevel(grid, "Persons &2", tables.dsPersons, 2);
  grid->OnActiveTabChanged = [](TObject*, TmzGridLevel* ALevel) { Print("tab " + ALevel->DisplayCaption()); };
  form->Show();
  first->Site()->SetFocus();
  Application->ProcessMessages();

  TmzGridTopDetailsSiteViewInfo* site = grid->ViewInfo().DetailsSite();
  std::string ready = "ready";
  for (int i = 0; i < site->TabsViewInfo()->Count(); ++i)
    ready += " tab" + std::to_string(i) + " " + RectText(site->TabsViewInfo()->Items(i)->Bounds());
  ready += " site " + RectText(first->Site()->BoundsRect()) + " row " + std::to_string(first->RowHeight) +
           " item " + std::to_string(first->ItemWidth);
  Print(ready);
  Application->Run();
  StopPlatform();
  return 0;
}
