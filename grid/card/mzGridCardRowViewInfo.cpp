/*
 * Measures, places and paints one card row as a caption cell and a value cell side by side.
 * AfterConstruction creates both cells and has to run before the row is placed, shifted or
 * painted, since those steps use the cells unchecked. CalculateHeight finds the height, placing
 * the cells provisionally if it must measure them; Calculate then gives them their real bounds and
 * Offset keeps them with the row. The painter draws the cells first and the focus rectangle over
 * them.
 */
#include "grid/card/mzGridCardRowViewInfo.h"

#include "grid/card/mzGridCardRowKind.h"
#include "grid/card/mzGridCardView.h"
#include "grid/card/mzGridCardViewInfo.h"
#include "grid/card/mzGridCardViewPainter.h"
#include "grid/card/mzGridCardsViewInfo.h"

// --- Rows ----------------------------------------------------------------------------------------

TmzGridCardRowViewInfo::TmzGridCardRowViewInfo(TmzGridCardViewInfo* ACard, TmzGridCardViewRow* ARow)
    : TmzCustomGridViewCellViewInfo(ACard->CardView()),
      FCard(ACard),
      FRow(ARow),
      FVisibleIndex(ARow->VisibleIndex()) {}

TmzGridCardRowViewInfo::~TmzGridCardRowViewInfo() = default;

// The creation hooks are pure virtual here, so the constructor could not reach the derived
// versions; this later step can.
void TmzGridCardRowViewInfo::AfterConstruction() {
  TmzCustomGridViewCellViewInfo::AfterConstruction();
  FCaptionCell = CreateCaptionCell();
  FValueCell = CreateValueCell();
}

void TmzGridCardRowViewInfo::GetCaptionParams(TmzPaintParams& AParams) const {
  FRow->KindClass()->GetCaptionParams(*FRow, FCard->Card(), AParams);
}

// Tells whether the row is missing from the card's shown list, by identity. That is separate from
// IsPartVisible, which holds the flag set through SetVisibility.
bool TmzGridCardRowViewInfo::IsHidden() const {
  for (int i = 0; i < FCard->ShownRowCount(); ++i)
    if (FCard->ShownRows(i) == this) return false;
  return true;
}

int TmzGridCardRowViewInfo::NaturalCaptionWidth() { return FCaptionCell->NaturalWidth(); }

// Measuring leaves the row at a provisional place of zero height, so Calculate with the real
// bounds has to follow.
int TmzGridCardRowViewInfo::CalculateHeight() {
  TmzGridCardsViewInfo* cards = FCard->CardsViewInfo();
  // Cards of uniform height share one table of row heights. The index was taken at construction,
  // so table and row must belong to the same set of visible rows; at() throws for an index outside
  // it.
  if (cards->HasUniformCardHeight()) return cards->RowHeights().at(size_t(FVisibleIndex));
  // Zero stands for not measured yet.
  if (FHeight > 0) return FHeight;
  // The cells need their widths before they can measure wrapped text.
  Calculate({0, 0, cards->CardContentWidth(), 0});
  int height = cards->ValueCellsAutoHeight() ? FValueCell->CalculateHeight()
                                             : cards->RowValueHeight(FRow, FValueCell->Params().Font);
  // The taller cell decides: a value of 18 and a caption of 24 give 24. A hidden caption does not
  // count.
  if (FRow->Options().ShowCaption()) height = std::max(height, FCaptionCell->CalculateHeight());
  FRow->AdjustRowHeight(height);
  FHeight = height;
  return height;
}

// The value cell's right edge comes from the card content width, not from ABounds.Right. With left
// 10, content width 200 and caption width 80, the caption spans 10 to 90 and the value 90 to 210.
void TmzGridCardRowViewInfo::Calculate(const TRect& ABounds) {
  TmzCustomGridViewCellViewInfo::Calculate(ABounds);
  const int contentWidth = FCard->CardsViewInfo()->CardContentWidth();
  const int captionWidth = FRow->Options().ShowCaption() ? FCard->RowCaptionWidth() : 0;
  FCaptionCell->Calculate({ABounds.Left, ABounds.Top, ABounds.Left + captionWidth, ABounds.Bottom});
  FValueCell->Calculate({ABounds.Left + captionWidth, ABounds.Top, ABounds.Left + contentWidth, ABounds.Bottom});
}

std::unique_ptr<TmzCustomGridCellPainter> TmzGridCardRowViewInfo::CreatePainter(TmzCanvas& ACanvas) {
  return MakeObject<TmzGridCardRowPainter>(ACanvas, *this);
}

// The cells keep bounds of their own in the same coordinates as the row, so moving the row alone
// would leave them behind.
void TmzGridCardRowViewInfo::Offset(int ADX, int ADY) {
  TmzCustomGridViewCellViewInfo::Offset(ADX, ADY);
  FCaptionCell->Offset(ADX, ADY);
  FValueCell->Offset(ADX, ADY);
}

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
  // Drawn last, so the cells do not paint over it.
  DrawFocusRect();
}

void TmzGridCardRowPainter::DrawFocusRect() {
  TmzGridCardRowDataViewInfo* value = Row().ValueCell();
  if (!value->IsFocused()) return;
  TmzGridCardView* view = Row().Card()->CardView();
  const TmzGridCardViewOptionsSelection& selection = view->OptionsSelection();
  // The selection options decide who draws the focus rectangle; the row does so only when the
  // owner is froRow.
  if (GridCardFocusRectOwner(selection) != froRow) return;
  if (view->OptionsView().FocusRect()) view->Painter()->PaintFocusRect(Row().Bounds(), selection.HideFocusRect());
}
