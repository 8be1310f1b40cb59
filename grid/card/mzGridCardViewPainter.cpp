/*
 * Turns the finished layout of a card view into drawing calls: the shown cards, then the separator
 * bars, the base background and, without cards, a centred message. The steps share one canvas with
 * its clip and brush, so their order and the state they leave behind matter.
 */
#include "grid/card/mzGridCardViewPainter.h"

#include "grid/card/mzGridCardViewInfo.h"
#include "grid/card/mzGridCardViewViewInfo.h"
#include "grid/table/mzGridTableController.h"
#include "platform/base/ResourceText.h"

namespace {

const TResourceString mzsNoDataToDisplay{"mzsNoDataToDisplay", "<No data to display>"};

}  // namespace

TmzGridCardFocusRectOwner GridCardFocusRectOwner(const TmzCustomGridTableOptionsSelection& ASelection) {
  // Cell selection on and inverted selection off gives froRow. The card view's default of inverted
  // selection gives froCard, whatever CellSelect says.
  return ASelection.CellSelect() && !ASelection.InvertSelect() ? froRow : froCard;
}

// --- View ----------------------------------------------------------------------------------------

TmzGridCardViewViewInfo& TmzGridCardViewPainter::CardViewInfo() const {
  return *static_cast<TmzGridCardViewViewInfo*>(ViewInfo());
}

void TmzGridCardViewPainter::PaintContent() {
  CardViewInfo().PaintParts(*this);
  TmzGridCardsViewInfo& cards = CardViewInfo().CardsViewInfo();
  // Cards made for the pass but not shown (beyond LaidOutCount) are skipped.
  for (int i = 0; i < cards.LaidOutCount(); ++i)
    if (TmzGridCardViewInfo* card = cards.Cards(i)) card->PaintCell(Canvas());
}

void TmzGridCardViewPainter::PaintBackground() {
  // Each bar leaves the clip as it is filled, so the base background that follows cannot cover it.
  DrawSeparators();
  TmzCustomGridPainter::PaintBackground();
  if (CardViewInfo().CardsViewInfo().Count() == 0) DrawNoDataText();
}

void TmzGridCardViewPainter::DrawSeparators() {
  TmzGridCardView* view = CardViewInfo().CardView();
  TColor color = view->OptionsView().SeparatorColor();
  // The default is resolved while painting, so the bars follow the view's current look-and-feel
  // painter.
  if (color == clDefault) color = view->LookAndFeelPainter()->GetSeparatorColor();
  TmzCanvas& canvas = *Canvas();
  const TmzGridCardViewSeparatorsViewInfo& separators = CardViewInfo().Separators();
  for (int i = 0; i < separators.Count(); ++i) {
    canvas.SetBrushColor(color);
    canvas.FillRect(separators.Items(i), nullptr, true);
  }
}

void TmzGridCardViewPainter::DrawNoDataText() {
  const TRect& client = ViewInfo()->ClientBounds();
  const TRect& cardsArea = CardViewInfo().CardsViewInfo().Bounds();
  // An empty cards area would leave no room for the text, so the whole client area is used then.
  // Otherwise the overlap counts: a client from 0 to 300 and cards from 10 to 400 centre the text
  // between 10 and 300.
  const TRect r = cardsArea.IsEmpty() ? client : IntersectRect(client, cardsArea);
  TmzPaintParams params;
  GridView()->Styles()->GetParams(TmzCustomGridViewStyles::vsBackground, nullptr, nullptr, params);
  TmzCanvas& canvas = *Canvas();
  if (params.Font) canvas.Font().Assign(*params.Font);
  if (params.TextColor != clDefault) canvas.Font().SetColor(params.TextColor);
  const TBrushStyle brushStyle = canvas.Brush().Style();
  // A clear brush keeps the text from filling a box over the background just painted; the previous
  // style is put back afterwards.
  canvas.Brush().SetStyle(bsClear);
  canvas.DrawText(GetResourceText(mzsNoDataToDisplay), r, tfAlignHCenter | tfAlignVCenter | tfWordBreak);
  canvas.Brush().SetStyle(brushStyle);
}
