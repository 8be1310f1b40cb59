// A card view over the demo's persons table in a real window, for moving and hiding rows with the
// window system's own input (tests/e2e/card_probe.sh):
//   card_probe [DATA FOLDER]
// shows the window "Card Probe" (824 x 630) holding a grid with one card view (cards 220 wide, rows
// FIRSTNAME, SECONDNAME, GENDER, BIRTHCOUNTRY, in that order) with RowMoving and RowHiding on, over
// Persons.DB. The tables are opened as the demo opens them, from DATA FOLDER when given. It prints
// to standard output, one line each (rectangles L T R B and points X Y in the window's client
// coordinates, right/bottom exclusive):
//   ready card L T R B caption0 L T R B ... caption3 L T R B outside X Y
//                       (the first card, the caption cells of its rows, and a point of the view
//                        that lies outside every card)
//   order FIELD ...     (the rows moved or were hidden: their fields in row order, a hidden row
//                        followed by "-")
// and ends when the window closes.
#include <string>

#include "demo/DemoTables.h"
#include "grid/card/mzGridCardViewInfo.h"
#include "grid/card/mzGridCardViewViewInfo.h"
#include "grid/card/mzGridDBCardView.h"
#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridHitTests.h"
#include "grid/framework/mzGridLevel.h"
#include "grid/framework/mzGridSite.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Platform.h"
#include "tools/ProbeCardWindow.h"
#include "tools/ToolSupport.h"

namespace {

const char* const FieldNames[] = {"FIRSTNAME", "SECONDNAME", "GENDER", "BIRTHCOUNTRY"};

using tools::Print;

std::string PointText(TPoint APoint) { return std::to_string(APoint.X) + " " + std::to_string(APoint.Y); }

}  // namespace

int main(int argc, char** argv) {
  StartPlatform(argc, argv);
  tools::TProbeCardWindow window = tools::CreateProbeCardWindow("Card Probe", 824, 630, argc, argv);
  TForm* form = window.Form;
  TmzGridDBCardView* view = window.View;
  view->OptionsCustomize().SetRowMoving(true);
  view->OptionsCustomize().SetRowHiding(true);
  view->SetOnRowPosChanged([view](TObject*, TmzGridCardViewRow*) {
    std::string line = "order";
    for (int i = 0; i < view->RowCount(); ++i)
      line += " " + static_cast<TmzGridDBCardViewRow*>(view->Rows(i))->DataBinding()->FieldName() +
              (view->Rows(i)->Visible() ? "" : "-");
    Print(line);
  });
  tools::ShowProbeCards(window, FieldNames);

  TmzGridSite* site = view->Site();
  const auto toWindow = [form, site](TPoint APoint) { return form->ScreenToClient(site->ClientToScreen(APoint)); };
  const auto rectText = [&](const TRect& ARect) {
    return PointText(toWindow(ARect.TopLeft())) + " " + PointText(toWindow({ARect.Right, ARect.Bottom}));
  };
  auto& viewInfo = static_cast<TmzGridCardViewViewInfo&>(*view->ViewInfo());
  TmzGridCardViewInfo* card = viewInfo.CardsViewInfo().Count() > 0 ? viewInfo.CardsViewInfo().Cards(0) : nullptr;
  if (!card) {
    Print("no cards");
    return 1;
  }
  std::string ready = "ready card " + rectText(card->Bounds());
  for (int i = 0; i < card->ShownRowCount(); ++i)
    ready += " caption" + std::to_string(i) + " " + rectText(card->ShownRows(i)->CaptionCell()->Bounds());
  // A point of the view that no card covers, scanning from the bottom right.
  const TRect client = viewInfo.ClientBounds();
  TPoint outside{-1, -1};
  for (int y = client.Bottom - 3; y > client.Top && outside.X < 0; y -= 4)
    for (int x = client.Right - 3; x > client.Left; x -= 4)
      if (!HitTestClassOf<TmzGridRecordHitTest>()->IsClassOf(viewInfo.GetHitTest({x, y}))) {
        outside = {x, y};
        break;
      }
  ready += " outside " + PointText(toWindow(outside));
  Print(ready);
  Application->Run();
  StopPlatform();
  return 0;
}
