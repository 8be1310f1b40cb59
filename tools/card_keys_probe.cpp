// A card view over the demo's persons table in a short real window, for walking the focus through
// a card by keys and hovering over the separators with the window system's own input
// (tests/e2e/card_keys.sh):
//   card_keys_probe [DATA FOLDER]
// shows the window "Card Keys Probe" (640 x 130) holding a grid with one card view (cards 220
// wide, nine rows from FIRSTNAME on, CellSelect on), so a card is taller than the view and its rows
// scroll. It prints to standard output, one line each (rectangles L T R B and points X Y in the
// window's client coordinates, right/bottom exclusive):
//   ready card L T R B sep L T R B   (the first card and the first separator)
//   focus RECORD ROW top TOP cardtop CARDTOP visible V
//                       (the focus moved: the focused record, its row's field (- for none), the
//                        view's TopRecordIndex, the focused card's TopRowIndex and whether the
//                        focused row is shown whole, 1 or 0)
//   cursor N            (the cursor the site shows changed: its number, see platform/ui/Cursor.h)
// and ends when the window closes.
#include <string>
#include <utility>

#include "demo/DemoTables.h"
#include "grid/card/mzGridCardViewInfo.h"
#include "grid/card/mzGridCardViewViewInfo.h"
#include "grid/card/mzGridDBCardView.h"
#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridLevel.h"
#include "grid/framework/mzGridSite.h"
#include "grid/table/mzGridTableController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Form.h"
#include "platform/ui/Platform.h"
#include "platform/ui/Timer.h"
#include "tools/ProbeCardWindow.h"
#include "tools/ToolSupport.h"

namespace {

const char* const FieldNames[] = {"FIRSTNAME",    "SECONDNAME",      "GENDER",   "BIRTHNAME", "DATEOFBIRTH",
                                  "BIRTHCOUNTRY", "LOCATIONOFBIRTH", "NICKNAME", "ID"};

using tools::Print;

std::string PointText(TPoint APoint) { return std::to_string(APoint.X) + " " + std::to_string(APoint.Y); }

// The focus line for the view's current state.
std::string FocusText(TmzGridDBCardView* AView) {
  TmzCustomGridRecord* record = AView->Controller().FocusedRecord();
  TmzCustomGridTableItem* item = AView->Controller().FocusedItem();
  auto& viewInfo = static_cast<TmzGridCardViewViewInfo&>(*AView->ViewInfo());
  TmzGridCardViewInfo* card = record ? viewInfo.CardsViewInfo().CardViewInfoOf(record) : nullptr;
  TmzGridCardRowViewInfo* row = card && item ? card->FindRow(item) : nullptr;
  return "focus " + std::to_string(record ? record->RecordIndex() : -1) + " " +
         (item ? static_cast<TmzGridDBCardViewRow*>(item)->DataBinding()->FieldName() : std::string("-")) +
         " top " + std::to_string(AView->Controller().TopRecordIndex()) + " cardtop " +
         std::to_string(card ? card->TopRowIndex() : -1) + " visible " +
         (row && row->IsFullyVisible() ? "1" : "0");
}

}  // namespace

int main(int argc, char** argv) {
  StartPlatform(argc, argv);
  tools::TProbeCardWindow window = tools::CreateProbeCardWindow("Card Keys Probe", 640, 130, argc, argv);
  TForm* form = window.Form;
  TmzGridDBCardView* view = window.View;
  view->OptionsSelection().SetCellSelect(true);
  tools::ShowProbeCards(window, FieldNames);

  TmzGridSite* site = view->Site();
  const auto toWindow = [form, site](TPoint APoint) { return form->ScreenToClient(site->ClientToScreen(APoint)); };
  const auto rectText = [&](const TRect& ARect) {
    return PointText(toWindow(ARect.TopLeft())) + " " + PointText(toWindow({ARect.Right, ARect.Bottom}));
  };
  auto& viewInfo = static_cast<TmzGridCardViewViewInfo&>(*view->ViewInfo());
  TmzGridCardViewInfo* card = viewInfo.CardsViewInfo().Count() > 0 ? viewInfo.CardsViewInfo().Cards(0) : nullptr;
  if (!card || viewInfo.Separators().Count() == 0) {
    Print("no cards or separators");
    return 1;
  }
  Print("ready card " + rectText(card->Bounds()) + " sep " + rectText(viewInfo.Separators().Items(0)));

  // The site's cursor as the platform shows it, and the focus once a key's whole move (scrolling
  // included) is done, each printed whenever it changes.
  auto* watch = TComponent::Create<TTimer>(form);
  watch->SetInterval(50);
  TCursor shownCursor = ControlCursor(site);
  std::string shownFocus;
  Print("cursor " + std::to_string(shownCursor));
  watch->OnTimer = [site, view, &shownCursor, &shownFocus](TObject*) {
    if (const TCursor cursor = ControlCursor(site); cursor != shownCursor) {
      shownCursor = cursor;
      Print("cursor " + std::to_string(cursor));
    }
    if (std::string focus = FocusText(view); focus != shownFocus) {
      shownFocus = std::move(focus);
      Print(shownFocus);
    }
  };
  Application->Run();
  StopPlatform();
  return 0;
}
