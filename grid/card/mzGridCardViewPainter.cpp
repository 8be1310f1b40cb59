#include "grid/card/mzGridCardViewPainter.h"

#include "data/mzFilterCriteria.h"
#include "grid/card/mzGridCardViewInfo.h"
#include "grid/card/mzGridCardViewViewInfo.h"
#include "grid/table/mzGridTableController.h"
#include "platform/base/ResourceText.h"

namespace {

const TResourceString mzsNoDataToDisplay{"mzsNoDataToDisplay", "<No data to display>"};

// Restores the clip saved in ASaved when the scope ends, also when painting throws.
class TClipRestorer {
public:
  TClipRestorer(TmzCanvas& ACanvas, std::unique_ptr<TmzRegion>& ASaved) : FCanvas(ACanvas), FSaved(ASaved) {}
  ~TClipRestorer() {
    if (FSaved) FCanvas.SetClipRegion(std::move(FSaved), rgoReplace);
  }
  TClipRestorer(const TClipRestorer&) = delete;
  TClipRestorer& operator=(const TClipRestorer&) = delete;

private:
  TmzCanvas& FCanvas;
  std::unique_ptr<TmzRegion>& FSaved;
};

TmzGridCardView* CardViewOf(const TmzGridCardRowCellViewInfo& ACell) { return ACell.Card()->CardView(); }

}  // namespace

TmzButtonState GridCellButtonState(TmzGridCellState AState) {
  switch (AState) {
    case gcsHot:
      return mzbsHot;
    case gcsPressed:
      return mzbsPressed;
    default:
      return mzbsNormal;
  }
}

TmzGridCardFocusRectOwner GridCardFocusRectOwner(const TmzCustomGridTableOptionsSelection& ASelection) {
  return ASelection.CellSelect() && !ASelection.InvertSelect() ? froRow : froCard;
}

// --- View ----------------------------------------------------------------------------------------

TmzGridCardViewViewInfo& TmzGridCardViewPainter::CardViewInfo() const {
  return *static_cast<TmzGridCardViewViewInfo*>(ViewInfo());
}

void TmzGridCardViewPainter::PaintContent() {
  TmzGridCardsViewInfo& cards = CardViewInfo().CardsViewInfo();
  // Cards made for the pass but not shown (beyond LaidOutCount) are skipped.
  for (int i = 0; i < cards.LaidOutCount(); ++i)
    if (TmzGridCardViewInfo* card = cards.Cards(i)) card->PaintCell(Canvas());
}

void TmzGridCardViewPainter::PaintBackground() {
  DrawSeparators();
  TmzCustomGridPainter::PaintBackground();
  if (CardViewInfo().CardsViewInfo().Count() == 0) DrawNoDataText();
}

void TmzGridCardViewPainter::DrawSeparators() {
  TmzGridCardView* view = CardViewInfo().CardView();
  TColor color = view->OptionsView().SeparatorColor();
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
  const TRect r = cardsArea.IsEmpty() ? client : IntersectRect(client, cardsArea);
  TmzPaintParams params;
  GridView()->Styles()->GetParams(TmzCustomGridViewStyles::vsBackground, nullptr, nullptr, params);
  TmzCanvas& canvas = *Canvas();
  if (params.Font) canvas.Font().Assign(*params.Font);
  if (params.TextColor != clDefault) canvas.Font().SetColor(params.TextColor);
  const TBrushStyle brushStyle = canvas.Brush().Style();
  canvas.Brush().SetStyle(bsClear);
  canvas.DrawText(GetResourceText(mzsNoDataToDisplay), r, tfAlignHCenter | tfAlignVCenter | tfWordBreak);
  canvas.Brush().SetStyle(brushStyle);
}

// --- Card ----------------------------------------------------------------------------------------

TmzGridCardPainter::TmzGridCardPainter(TmzCanvas& ACanvas, TmzGridCardViewInfo& AViewInfo)
    : TmzCustomGridCellPainter(ACanvas, AViewInfo) {}

TmzGridCardPainter::~TmzGridCardPainter() = default;

TmzGridCardViewInfo& TmzGridCardPainter::Card() const { return static_cast<TmzGridCardViewInfo&>(ViewInfo()); }

void TmzGridCardPainter::DrawContent() {
  TmzGridCardViewInfo& card = Card();
  TmzCanvas& canvas = Canvas();
  FSavedClip = canvas.GetClipRegion();
  TClipRestorer restorer(canvas, FSavedClip);
  canvas.IntersectClip(card.Bounds());
  DrawBackground();
  DrawCardFrame();
  DrawScrollButtons();
  DrawRows();
  DrawFocusRect();
  // Over the first caption row, so after the rows.
  DrawExpandButton();
  card.CardView()->Painter()->ExcludeFromBackground(card.Bounds());
}

void TmzGridCardPainter::DrawBackground() {
  TmzGridCardViewInfo& card = Card();
  const TRect area = card.EmptyAreaBounds();
  if (area.IsEmpty()) return;
  if (TBitmap* bitmap =
          card.CardView()->BackgroundBitmaps().GetCardBitmap(TmzGridCardViewBackgroundBitmaps::bbContent)) {
    Canvas().FillRect(area, bitmap);
    return;
  }
  TmzPaintParams params;
  card.GetCardParams(params);
  Canvas().SetBrushColor(params.Color);
  Canvas().FillRect(area);
}

void TmzGridCardPainter::DrawCardFrame() {
  TmzGridCardViewInfo& card = Card();
  const TRect& b = card.Bounds();
  TBitmap* bitmap = card.CardBorderBitmap();
  if (!bitmap) {
    Canvas().FrameRect(b, card.CardBorderColor(), card.CardView()->OptionsView().CardBorderWidth());
    return;
  }
  // The bands between Bounds and the content area (which leaves out the scroll buttons, so the
  // bands reach under them): top, left, right, bottom.
  const TRect& c = card.ContentAreaBounds();
  Canvas().FillRect({b.Left, b.Top, b.Right, c.Top}, bitmap);
  Canvas().FillRect({b.Left, c.Top, c.Left, c.Bottom}, bitmap);
  Canvas().FillRect({c.Right, c.Top, b.Right, c.Bottom}, bitmap);
  Canvas().FillRect({b.Left, c.Bottom, b.Right, b.Bottom}, bitmap);
}

void TmzGridCardPainter::DrawScrollButtons() {
  for (TmzCustomGridCardScrollButtonViewInfo* button : {Card().UpButton(), Card().DownButton()})
    button->PaintCell(&Canvas());
}

void TmzGridCardPainter::DrawRows() {
  TmzGridCardViewInfo& card = Card();
  std::unique_ptr<TmzRegion> saved = Canvas().GetClipRegion();
  TClipRestorer restorer(Canvas(), saved);
  Canvas().IntersectClip(card.RowsAreaBounds());
  const int top = card.TopRowIndex();
  for (int i = top; i < top + card.PartVisibleRowCount() && i < card.ShownRowCount(); ++i)
    card.ShownRows(i)->PaintCell(&Canvas());
}

void TmzGridCardPainter::DrawFocusRect() {
  TmzGridCardViewInfo& card = Card();
  TmzGridCardView* view = card.CardView();
  TmzGridCard* record = card.Card();
  if (!record || !record->IsFocused() || !view->IsFocused()) return;
  const TmzGridCardViewOptionsSelection& selection = view->OptionsSelection();
  if (GridCardFocusRectOwner(selection) != froCard) return;
  if (view->OptionsView().FocusRect()) view->Painter()->PaintFocusRect(card.Bounds(), selection.HideFocusRect());
}

void TmzGridCardPainter::DrawExpandButton() { Card().ExpandButton()->PaintCell(&Canvas()); }

// --- Row -----------------------------------------------------------------------------------------

TmzGridCardRowPainter::TmzGridCardRowPainter(TmzCanvas& ACanvas, TmzGridCardRowViewInfo& AViewInfo)
    : TmzCustomGridCellPainter(ACanvas, AViewInfo) {}

TmzGridCardRowViewInfo& TmzGridCardRowPainter::Row() const {
  return static_cast<TmzGridCardRowViewInfo&>(ViewInfo());
}

void TmzGridCardRowPainter::DrawContent() {
  // A caption of zero width (ShowCaption off) is invisible and skipped by PaintCell.
  Row().CaptionCell()->PaintCell(&Canvas());
  Row().ValueCell()->PaintCell(&Canvas());
  DrawFocusRect();
}

void TmzGridCardRowPainter::DrawFocusRect() {
  TmzGridCardRowDataViewInfo* value = Row().ValueCell();
  if (!value->IsFocused()) return;
  TmzGridCardView* view = Row().Card()->CardView();
  const TmzGridCardViewOptionsSelection& selection = view->OptionsSelection();
  if (GridCardFocusRectOwner(selection) != froRow) return;
  if (view->OptionsView().FocusRect()) view->Painter()->PaintFocusRect(Row().Bounds(), selection.HideFocusRect());
}

// --- Cells ---------------------------------------------------------------------------------------

TmzGridCardRowCaptionPainter::TmzGridCardRowCaptionPainter(TmzCanvas& ACanvas,
                                                           TmzGridCardRowCaptionViewInfo& AViewInfo)
    : TmzCustomGridCellPainter(ACanvas, AViewInfo) {}

void TmzGridCardRowCaptionPainter::AfterPaint() {
  if (TmzGridCardRowFilterButtonViewInfo* button =
          static_cast<TmzGridCardRowCaptionViewInfo&>(ViewInfo()).FilterButton())
    button->PaintCell(&Canvas());
}

TmzGridCardRowDataCellPainter::TmzGridCardRowDataCellPainter(TmzCanvas& ACanvas,
                                                             TmzGridCardRowCellViewInfo& AViewInfo)
    : TmzGridTableDataCellPainter(ACanvas, AViewInfo) {}

void TmzGridCardRowDataCellPainter::DrawContent() {
  TmzGridTableDataCellViewInfo& cell = Cell();
  // Without a bitmap of its own the cell needs its colour under an editor that covers less than the
  // cell (a caption row leaves room for the expand button) or paints no background (transparent
  // over the view's Content bitmap, which a caption row does not take).
  TmzCustomEditViewInfo* editViewInfo = cell.EditViewInfo();
  if (!cell.Params().Bitmap &&
      ((editViewInfo && editViewInfo->Transparent) || cell.EditorAreaBounds() != cell.ContentBounds())) {
    Canvas().SetBrushColor(cell.Params().Color);
    Canvas().FillRect(cell.ContentBounds());
  }
  TmzGridTableDataCellPainter::DrawContent();
}

TmzGridCardRowFilterButtonPainter::TmzGridCardRowFilterButtonPainter(TmzCanvas& ACanvas,
                                                                     TmzGridCardRowFilterButtonViewInfo& AViewInfo)
    : TmzCustomGridCellPainter(ACanvas, AViewInfo) {}

void TmzGridCardRowFilterButtonPainter::DrawContent() {
  auto& button = static_cast<TmzGridCardRowFilterButtonViewInfo&>(ViewInfo());
  TmzGridCardRowCaptionViewInfo* caption = button.Caption();
  TmzGridCardView* view = CardViewOf(*caption);
  const bool filtered = view->DataController()->Filter().FindCriterionBySubject(caption->Row()) != nullptr;
  const TRect& bounds = button.Bounds();
  const TmzButtonState state = GridCellButtonState(button.State());
  const TBitmap* image =
      view->LookAndFeelPainter()->FilterDropDownButtonImage({bounds.Width(), bounds.Height()}, filtered, state);
  if (image)
    Canvas().DrawBitmap(bounds.Left, bounds.Top, *image);
  else
    view->LookAndFeelPainter()->PaintFilterDropDownButton(Canvas(), bounds, filtered, state);
}

TmzGridCardScrollButtonPainter::TmzGridCardScrollButtonPainter(TmzCanvas& ACanvas,
                                                               TmzCustomGridCardScrollButtonViewInfo& AViewInfo)
    : TmzCustomGridCellPainter(ACanvas, AViewInfo) {}

void TmzGridCardScrollButtonPainter::DrawContent() {
  auto& button = static_cast<TmzCustomGridCardScrollButtonViewInfo&>(ViewInfo());
  button.Card()->CardView()->LookAndFeelPainter()->PaintScrollBarPart(Canvas(), false, button.Bounds(),
                                                                      button.IsDown() ? sbpLineDown : sbpLineUp,
                                                                      GridCellButtonState(button.State()));
}

void TmzGridCardScrollButtonPainter::AfterPaint() { Canvas().ExcludeFromClip(ViewInfo().Bounds()); }

TmzGridCardExpandButtonPainter::TmzGridCardExpandButtonPainter(TmzCanvas& ACanvas,
                                                               TmzGridCardExpandButtonViewInfo& AViewInfo)
    : TmzCustomGridCellPainter(ACanvas, AViewInfo) {}

void TmzGridCardExpandButtonPainter::DrawContent() {
  auto& button = static_cast<TmzGridCardExpandButtonViewInfo&>(ViewInfo());
  TmzGridCard* card = button.Card()->Card();
  if (!card) return;
  button.Card()->CardView()->LookAndFeelPainter()->PaintGroupExpandButton(
      Canvas(), button.Bounds(), card->IsExpanded(), GridCellButtonState(button.State()));
}
