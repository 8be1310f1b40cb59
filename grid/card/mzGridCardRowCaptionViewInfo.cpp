/*
 * Lays out, measures and paints the caption cell of a card row together with the filter button
 * inside it. Calculate sets the parameters, text and alignment, lets the base class place the
 * cell, and then puts the button in the space that GetTextAreaBounds kept free. Hit tests ask the
 * button before the caption, and painting draws it after the caption. Button width, text area and
 * natural width all depend on HasFilterButton, so they must change together.
 */
#include "grid/card/mzGridCardRowCaptionViewInfo.h"

#include "data/mzFilterCriteria.h"
#include "grid/card/mzGridCardRowViewInfo.h"
#include "grid/card/mzGridCardView.h"
#include "grid/card/mzGridCardViewInfo.h"
#include "grid/card/mzGridCardViewPainter.h"
#include "grid/card/mzGridCardsViewInfo.h"
#include "grid/table/mzGridFilterUI.h"
#include "grid/table/mzGridTableController.h"
#include "platform/base/ScopedValue.h"

namespace {

TmzGridCardView* CardViewOf(const TmzGridCardRowCellViewInfo& ACell) { return ACell.Card()->CardView(); }

}  // namespace

TmzGridCardRowFilterButtonViewInfo::TmzGridCardRowFilterButtonViewInfo(TmzGridCardRowCaptionViewInfo* ACaption)
    : TmzCustomGridViewCellViewInfo(ACaption->TableView()), FCaption(ACaption) {}

std::unique_ptr<TmzCustomGridCellPainter> TmzGridCardRowFilterButtonViewInfo::CreatePainter(TmzCanvas& ACanvas) {
  return MakeObject<TmzGridCardRowFilterButtonPainter>(ACanvas, *this);
}

bool TmzGridCardRowFilterButtonViewInfo::MouseDown(TmzCustomGridHitTest* AHitTest, TMouseButton AButton,
                                                   TShiftState AShift) {
  // The inherited handler may destroy this button, so no member may be touched until the guard has
  // been asked.
  const TDestructionGuard guard(this);
  TmzCustomGridViewCellViewInfo::MouseDown(AHitTest, AButton, AShift);
  // The press counts as handled even when no dropdown opens, so the caption below does not also
  // take it.
  if (!guard.Alive() || AButton != mbLeft) return true;
  ImzGridFilterUI* ui = mzGridFilterUI();
  TmzControl* control = Control();
  if (!ui || !control) return true;
  const TRect& r = Bounds();
  const TPoint topLeft = control->ClientToScreen({r.Left, r.Top});
  const TPoint bottomRight = control->ClientToScreen({r.Right, r.Bottom});
  // The whole caption is the owner rectangle, so the dropdown lines up with the row.
  const TRect& caption = FCaption->Bounds();
  const TPoint captionLeft = control->ClientToScreen({caption.Left, caption.Top});
  // Only the left edge comes from the caption; the other three are the button's. A caption
  // starting at 10 with a button from 92 to 108 across and 20 to 36 down gives {10, 20, 108, 36},
  // before the conversion to screen coordinates.
  ui->DropDownItemFilter(FCaption->Row(), {captionLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y});
  return true;
}

TmzGridCardRowCaptionViewInfo::TmzGridCardRowCaptionViewInfo(TmzGridCardRowViewInfo* ARow)
    : TmzGridCardRowCellViewInfo(ARow) {}

TmzGridCardRowCaptionViewInfo::~TmzGridCardRowCaptionViewInfo() = default;

std::unique_ptr<TmzGridCardRowFilterButtonViewInfo> TmzGridCardRowCaptionViewInfo::CreateFilterButton() {
  return MakeObject<TmzGridCardRowFilterButtonViewInfo>(this);
}

bool TmzGridCardRowCaptionViewInfo::HasFilterButton() const { return Row()->CanFilter(true); }

int TmzGridCardRowCaptionViewInfo::FilterButtonWidth() const {
  return Card()->CardView()->LookAndFeelPainter()->GetFilterDropDownButtonSize().cx;
}

// Shared by NaturalWidth and Calculate, because the width is measured with Params().Font and must
// not rely on an earlier layout.
void TmzGridCardRowCaptionViewInfo::PrepareParams() {
  // The selected state decides a caption row's bitmap; the data-cell calculation that sets it for
  // value cells is skipped for captions.
  if (TmzGridCard* card = Card()->Card()) SetSelected(TableView()->DrawsSelected(card, Row(), this));
  RowInfo()->GetCaptionParams(Params());
  Params().Bitmap = RowInfo()->GetCellBitmap(this);
}

int TmzGridCardRowCaptionViewInfo::NaturalWidth() {
  PrepareParams();
  TmzGridCardsViewInfo* cards = Card()->CardsViewInfo();
  int width = cards->TextWidthIn(Params().Font, Row()->CaptionWithSeparator()) + 4;
  if (Row()->IsExpandableRow() && Card()->ExpandButtonAlignment() == cebaLeft)
    width += Card()->ExpandButtonAreaWidth();
  // The 2 is the gap between text and button, the same as in GetTextAreaBounds. A text of 60 with
  // an expand area of 16 and a button of 14 needs 60 + 4 + 16 + 16 = 96.
  if (HasFilterButton()) width += FilterButtonWidth() + 2;
  return width;
}

int TmzGridCardRowCaptionViewInfo::CalculateHeight() {
  TmzGridCardsViewInfo* cards = Card()->CardsViewInfo();
  // This font, and the text and width used for wrapping below, come from Calculate, so the cell
  // must be laid out before its height is asked.
  if (!Card()->CardView()->OptionsView().RowCaptionAutoHeight()) return cards->CaptionHeightIn(Params().Font);
  TmzCanvas& canvas = MeasureCanvas();
  // Puts the canvas's own font back on leaving the method, since the canvas is only borrowed for
  // measuring.
  const TScopedValue<TFont> font(canvas.Font());
  if (Params().Font) canvas.Font().Assign(*Params().Font);
  TRect r = TextAreaBounds();
  // The rectangle starts with no height and keeps its width, so CalcTextRect sets the bottom from
  // the wrapped text. A text 30 high gives 34 with the padding.
  r.Bottom = r.Top;
  canvas.CalcTextRect(FText, r, TextFlags());
  return r.Height() + VerticalPadding;
}

int TmzGridCardRowCaptionViewInfo::SingleLineHeight(TmzCanvas& ACanvas) {
  return ACanvas.MeasureTextHeight("Qq") + VerticalPadding;
}

void TmzGridCardRowCaptionViewInfo::Calculate(const TRect& ABounds) {
  // Created here and not in the constructor, where a virtual call would not reach a derived
  // class's CreateFilterButton. Later calculations reuse the same button.
  if (!FFilterButton) FFilterButton = CreateFilterButton();
  PrepareParams();
  FText = Row()->CaptionWithSeparator();
  SetAlignmentHorz(Row()->CaptionAlignmentHorz());
  SetAlignmentVert(Row()->CaptionAlignmentVert());
  // A plain text cell: the editor part of the data cell is skipped.
  TmzCustomGridCellViewInfo::Calculate(ABounds);
  if (HasFilterButton()) {
    const TRect& text = TextAreaBounds();
    // The text area already lacks the button's width and the gap. With a base area from 12 to 108
    // and a button of 14, the text ends at 92 and the button runs from 94 to 108.
    FFilterButton->Calculate({text.Right + 2, text.Top, text.Right + 2 + FilterButtonWidth(), text.Bottom});
  } else {
    // The button object stays, so its old rectangle must be cleared; empty bounds make it
    // invisible.
    FFilterButton->Calculate({});
  }
}

void TmzGridCardRowCaptionViewInfo::Offset(int ADX, int ADY) {
  TmzGridCardRowCellViewInfo::Offset(ADX, ADY);
  // The button has bounds of its own that do not follow the caption by themselves. It is null
  // until the first Calculate.
  if (FFilterButton) FFilterButton->Offset(ADX, ADY);
}

TmzTextFlags TmzGridCardRowCaptionViewInfo::TextFlags() const {
  TmzTextFlags flags = TmzCustomGridCellViewInfo::TextFlags();
  const TmzGridCardViewOptionsView& options = Card()->CardView()->OptionsView();
  // Single-line text would not wrap, so that flag has to go when word breaking is added.
  if (options.RowCaptionAutoHeight()) flags = (flags & ~tfSingleLine) | tfWordBreak;
  if (options.RowCaptionEndEllipsis()) flags |= tfShowEndEllipsis;
  return flags;
}

bool TmzGridCardRowCaptionViewInfo::MouseDown(TmzCustomGridHitTest* AHitTest, TMouseButton AButton,
                                              TShiftState AShift) {
  const TDestructionGuard guard(this);
  TmzGridTableCellViewInfo::MouseDown(AHitTest, AButton, AShift);
  // The inherited handler may have destroyed the cell, and with it the way to the record view
  // info, so the focus moves only if the cell is still alive.
  if (guard.Alive()) RecordViewInfo()->FocusRecordByPress(AButton, AShift);
  return true;
}

TRect TmzGridCardRowCaptionViewInfo::GetTextAreaBounds() const {
  TRect r = TmzCustomGridCellViewInfo::GetTextAreaBounds();
  if (HasFilterButton()) r.Right -= FilterButtonWidth() + 2;
  return r;
}

TmzCustomGridHitTest* TmzGridCardRowCaptionViewInfo::HitTest(const TPoint& APoint) {
  if (!Visible()) return nullptr;
  // The button is asked only for points the caption itself holds; when it returns null the caption
  // answers.
  if (FFilterButton && HasPoint(APoint))
    if (TmzCustomGridHitTest* hitTest = FFilterButton->HitTest(APoint)) return hitTest;
  return TmzGridCardRowCellViewInfo::HitTest(APoint);
}

void TmzGridCardRowCaptionViewInfo::InitHitTest(TmzCustomGridHitTest* AHitTest) {
  TmzGridCardRowCellViewInfo::InitHitTest(AHitTest);
  // A derived cell may name another hit test class, which then gets only the base data.
  if (auto* caption = dynamic_cast<TmzGridCardRowCaptionHitTest*>(AHitTest)) {
    caption->SetItem(Row());
    caption->SetRowContainerKind(TmzGridCardRowCaptionHitTest::rckCard);
  }
}

std::unique_ptr<TmzCustomGridCellPainter> TmzGridCardRowCaptionViewInfo::CreatePainter(TmzCanvas& ACanvas) {
  return MakeObject<TmzGridCardRowCaptionPainter>(ACanvas, *this);
}

// --- Cells ---------------------------------------------------------------------------------------

TmzGridCardRowCaptionPainter::TmzGridCardRowCaptionPainter(TmzCanvas& ACanvas,
                                                           TmzGridCardRowCaptionViewInfo& AViewInfo)
    : TmzCustomGridCellPainter(ACanvas, AViewInfo) {}

void TmzGridCardRowCaptionPainter::AfterPaint() {
  // Drawn last so that the caption's background does not cover it. The pointer is null for a
  // caption that was never calculated.
  if (TmzGridCardRowFilterButtonViewInfo* button =
          static_cast<TmzGridCardRowCaptionViewInfo&>(ViewInfo()).FilterButton())
    button->PaintCell(&Canvas());
}

TmzGridCardRowFilterButtonPainter::TmzGridCardRowFilterButtonPainter(TmzCanvas& ACanvas,
                                                                     TmzGridCardRowFilterButtonViewInfo& AViewInfo)
    : TmzCustomGridCellPainter(ACanvas, AViewInfo) {}

void TmzGridCardRowFilterButtonPainter::DrawContent() {
  auto& button = static_cast<TmzGridCardRowFilterButtonViewInfo&>(ViewInfo());
  TmzGridCardRowCaptionViewInfo* caption = button.Caption();
  TmzGridCardView* view = CardViewOf(*caption);
  // The filter is searched on each paint, so the mark follows the current criteria without a
  // stored state to update.
  const bool filtered = view->DataController()->Filter().FindCriterionBySubject(caption->Row()) != nullptr;
  const TRect& bounds = button.Bounds();
  const TmzButtonState state = GridCellButtonState(button.State());
  // A ready image for this size and state is preferred; without one the look and feel painter
  // draws the button directly.
  const TBitmap* image =
      view->LookAndFeelPainter()->FilterDropDownButtonImage({bounds.Width(), bounds.Height()}, filtered, state);
  if (image)
    Canvas().DrawBitmap(bounds.Left, bounds.Top, *image);
  else
    view->LookAndFeelPainter()->PaintFilterDropDownButton(Canvas(), bounds, filtered, state);
}
