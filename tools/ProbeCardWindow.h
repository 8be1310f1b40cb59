#pragma once
// The window the card probes share: a form holding a grid with one dataset-bound card view over the
// demo's persons, opened as the demo opens them (from the folder given as the first command-line
// argument when there is one), cards 220 wide.
//   TProbeCardWindow w = CreateProbeCardWindow("Card Probe", 824, 630, argc, argv);
//   w.View->OptionsCustomize().SetRowMoving(true);  // the probe's own options
//   ShowProbeCards(w, {"FIRSTNAME", "SECONDNAME"});  // rows, level, shown, the site focused
#include <initializer_list>
#include <string>

#include "demo/DemoTables.h"
#include "grid/card/mzGridDBCardView.h"
#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridLevel.h"
#include "grid/framework/mzGridSite.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

namespace tools {

// The parts are owned by the form (the application's main form).
struct TProbeCardWindow {
  TForm* Form = nullptr;
  TDemoTables Tables;
  TmzGrid* Grid = nullptr;
  TmzGridDBCardView* View = nullptr;
};

inline TProbeCardWindow CreateProbeCardWindow(const std::string& ACaption, int AWidth, int AHeight, int argc,
                                              char** argv) {
  TProbeCardWindow w;
  w.Form = Application->CreateForm<TForm>();
  w.Form->SetCaption(ACaption);
  w.Form->SetBounds(0, 0, AWidth, AHeight);
  w.Tables = CreateDemoTables(w.Form, false);
  if (argc > 1) w.Tables.Database->SetParams({std::string("PATH=") + argv[1]});
  OpenDemoTables(w.Tables);
  w.Grid = TComponent::Create<TmzGrid>(w.Form);
  w.Grid->SetParent(w.Form);
  w.Grid->SetAlign(alClient);
  w.View = w.Grid->CreateView<TmzGridDBCardView>();
  w.View->DataController()->SetDataSource(w.Tables.dsPersons);
  w.View->OptionsView().SetCardWidth(220);
  return w;
}

// One row per field, in order; then the view goes to a level, the form is shown and the site takes
// the focus.
template <class TFields>
void ShowProbeCards(TProbeCardWindow& AWindow, const TFields& AFields) {
  for (const char* field : AFields) AWindow.View->CreateRow()->DataBinding()->SetFieldName(field);
  AWindow.Grid->Levels().Add()->SetGridView(AWindow.View);
  AWindow.Form->Show();
  AWindow.View->Site()->SetFocus();
  Application->ProcessMessages();
}

}  // namespace tools
