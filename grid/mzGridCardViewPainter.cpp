/*
 * Paints a card view by layering fills over rectangles that the layout has already computed, so
 * the view info must be calculated first. Separators and cards are each handed to
 * ExcludeFromBackground once drawn. Within a card the order matters: the frame fill covers
 * everything, the rows area goes over it, the cells follow under a narrowed clip, and the buttons
 * come last with the clip restored.
 */
#include "grid/mzGridCardViewPainter.h"

#include "grid/mzGridCardViewInfo.h"

void TmzGridCardViewPainter::PaintContent() {
  PaintSeparators();
  TmzGridCardsViewInfo& cards = static_cast<TmzGridCardViewViewInfo*>(ViewInfo())->CardsViewInfo();
  for (int i = 0; i < cards.LaidOutCount(); ++i) {
    TmzGridCardViewInfo* card = cards.Cards(i);
    // The first missing card ends the loop, so cards after a gap are not painted.
    if (!card) break;
    PaintCard(*card);
    ExcludeFromBackground(card->Bounds());
  }
}

void TmzGridCardViewPainter::PaintSeparators() {
  auto* viewInfo = static_cast<TmzGridCardViewViewInfo*>(ViewInfo());
  TmzGridCardView* view = viewInfo->CardView();
  TColor color = view->OptionsView().SeparatorColor();
  // The view's own separator colour wins. Only clDefault passes the choice on to the look and
  // feel.
  if (color == clDefault) color = view->LookAndFeelPainter()->GetSeparatorColor();
  TmzCanvas& canvas = *Canvas();
  TmzGridCardViewSeparatorsViewInfo& separators = viewInfo->Separators();
  for (int i = 0; i < separators.Count(); ++i) {
    canvas.Brush().SetColor(color);
    canvas.FillRect(separators.Items(i));
    ExcludeFromBackground(separators.Items(i));
  }
}

void TmzGridCardViewPainter::PaintCard(TmzGridCardViewInfo& ACard) {
  TmzCanvas& canvas = *Canvas();
  TmzLookAndFeelPainterClass painter = ACard.CardView()->LookAndFeelPainter();
  // The frame: the whole card in the border colour; rows, buttons and the empty area cover the inside.
  if (TBitmap* bitmap = ACard.CardBorderBitmap()) {
    canvas.FillRect(ACard.Bounds(), bitmap);
  } else {
    canvas.Brush().SetColor(ACard.CardBorderColor());
    canvas.FillRect(ACard.Bounds());
  }
  TmzPaintParams cardParams;
  ACard.GetCardParams(cardParams);
  canvas.Brush().SetColor(cardParams.Color);
  canvas.FillRect(ACard.RowsAreaBounds());
  // Rows cut by a scroll button are clipped to the rows area.
  std::unique_ptr<TmzRegion> clip = canvas.GetClipRegion();
  canvas.IntersectClip(ACard.RowsAreaBounds());
  for (int i = 0; i < ACard.ShownRowCount(); ++i) {
    TmzGridCardRowViewInfo* row = ACard.ShownRows(i);
    if (!row->IsPartVisible()) continue;
    row->CaptionCell()->PaintCell(&canvas);
    row->ValueCell()->PaintCell(&canvas);
  }
  canvas.SetClipRegion(std::move(clip), rgoReplace);
  for (TmzCustomGridCardScrollButtonViewInfo* button : {ACard.UpButton(), ACard.DownButton()}) {
    if (!button->Visible()) continue;
    // Pressed and hot have their own looks, and every other state is drawn as normal.
    const TmzButtonState buttonState = button->State() == gcsPressed ? mzbsPressed
                                       : button->State() == gcsHot   ? mzbsHot
                                                                     : mzbsNormal;
    painter->PaintArrowButton(canvas, button->Bounds(), true, button->IsDown() ? arDown : arUp, buttonState);
  }
  if (TmzGridCardExpandButtonViewInfo* button = ACard.ExpandButton(); button->Visible())
    painter->PaintGroupExpandButton(canvas, button->Bounds(), ACard.Card()->Expanded(), mzbsNormal);
}
