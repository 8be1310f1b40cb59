/*
 * Decides whether a grid's filter box shows, how high it is and where its text goes, and paints
 * it. CalculateHeight comes first in a layout: it refreshes the style parameters and the text that
 * measuring, the customize button and painting then use. CalculateVisible or CalculateInvisible
 * then places or hides the buttons. Filter, settings and recent filters are read from the view
 * each time, while the text is a copy that lasts until the next CalculateHeight.
 */
#include "grid/table/mzGridFilterViewInfo.h"

#include <algorithm>

#include "data/mzDataController.h"
#include "data/mzFilterCriteria.h"
#include "grid/framework/mzGridSite.h"
#include "grid/table/mzGridCustomTableView.h"
#include "grid/table/mzGridTableFiltering.h"
#include "grid/table/mzGridTableViewInfo.h"
#include "platform/base/ResourceText.h"
#include "platform/base/ScopedValue.h"

namespace {

const TResourceString mzsFilterIsEmpty{"mzsFilterIsEmpty", "<Filter is Empty>"};

}  // namespace

std::string TmzGridFilterViewInfo::EmptyFilterText() { return GetResourceText(mzsFilterIsEmpty); }

TmzGridFilterViewInfo::TmzGridFilterViewInfo(TmzCustomGridTableViewInfo* AViewInfo)
    : TmzCustomGridPartViewInfo(AViewInfo) {}

TmzGridFilterViewInfo::~TmzGridFilterViewInfo() = default;

void TmzGridFilterViewInfo::AfterConstruction() {
  TmzCustomGridPartViewInfo::AfterConstruction();
  // Created outside the constructor so that a derived class's CreateButtonsViewInfo is honoured.
  // The layout, hit test and state methods use FButtons without a null check, so it must be set
  // before any of them runs.
  FButtons = CreateButtonsViewInfo();
}

std::unique_ptr<TmzGridFilterButtonsViewInfo> TmzGridFilterViewInfo::CreateButtonsViewInfo() {
  return MakeObject<TmzGridFilterButtonsViewInfo>(this);
}

TmzCustomGridTableView* TmzGridFilterViewInfo::TableView() const { return GridViewInfo()->TableView(); }

TmzDataFilterCriteria& TmzGridFilterViewInfo::Criteria() const { return TableView()->DataController()->Filter(); }

TmzCustomGridTableFiltering* TmzGridFilterViewInfo::Filtering() const { return TableView()->TableFiltering(); }

TmzGridFilterBox* TmzGridFilterViewInfo::FilterBox() const {
  TmzCustomGridTableFiltering* filtering = Filtering();
  return filtering ? filtering->FilterBox() : nullptr;
}

TmzLookAndFeelPainterClass TmzGridFilterViewInfo::LookAndFeelPainter() const {
  return TableView()->LookAndFeelPainter();
}

bool TmzGridFilterViewInfo::IsShownBySettings() const {
  TmzGridFilterBox* box = FilterBox();
  // Criteria() dereferences the data controller, so this check has to come before the fvNonEmpty
  // case.
  if (!box || !TableView()->DataController()) return false;
  switch (box->Visible()) {
    case fvAlways:
      return true;
    case fvNonEmpty:
      return !Criteria().IsEmpty();
    case fvNever:
      break;
  }
  return false;
}

bool TmzGridFilterViewInfo::HasRecentFilters() const {
  TmzCustomGridTableFiltering* filtering = Filtering();
  // The order of the tests matters: filtering may be null, and recent filters count only while the
  // list is switched on and has a visible entry.
  return filtering && filtering->MRUItemsList() && filtering->MRUItems().VisibleCount() > 0;
}

bool TmzGridFilterViewInfo::IsTextHot() const { return HasRecentFilters() && State() != gcsNormal; }

TmzGridPartAlignment TmzGridFilterViewInfo::Alignment() const {
  TmzGridFilterBox* box = FilterBox();
  // The whole && expression is the condition, so a view without filter box settings gets the
  // bottom.
  return box && box->Position() == fpTop ? gpaTop : gpaBottom;
}

void TmzGridFilterViewInfo::PrepareParams() {
  TmzCustomGridTableView* view = TableView();
  view->Styles().GetParams(TmzCustomGridTableViewStyles::vsFilterBox, nullptr, nullptr, Params());
  // The style's own bitmap stays in Params unless a filter box bitmap is set.
  if (TBitmap* bitmap = view->BackgroundBitmaps().GetBitmap(TmzCustomGridTableBackgroundBitmaps::bbFilterBox))
    Params().Bitmap = bitmap;
  FText = Criteria().FilterCaptionText();
  if (FText.empty()) FText = EmptyFilterText();
}

int TmzGridFilterViewInfo::TextHeight() const {
  TmzControl* control = Control();
  TmzCanvas& canvas = control ? control->ActiveCanvas() : static_cast<TmzCanvas&>(ScreenCanvas());
  const TScopedValue<TFont> font(canvas.Font());
  if (Params().Font) canvas.Font().Assign(*Params().Font);
  // Measures FText in Params' font, so both must be up to date, which PrepareParams ensures.
  return canvas.MeasureTextHeight(FText);
}

int TmzGridFilterViewInfo::CalculateHeight() {
  if (!IsShownBySettings()) return 0;
  // Must precede both heights below, since the text and the customize button are measured in the
  // font it sets. A hidden box returns earlier and keeps its old text.
  PrepareParams();
  return std::max(TextHeight() + 6, FButtons->Height());
}

void TmzGridFilterViewInfo::CalculateVisible(const TRect& ABounds) {
  SetAlignmentHorz(taLeftJustify);
  SetAlignmentVert(vaCenter);
  // The buttons first: the text area leaves room for them.
  FButtons->Calculate(ABounds);
  TmzCustomGridPartViewInfo::CalculateVisible(ABounds);
}

void TmzGridFilterViewInfo::CalculateInvisible() {
  FButtons->Calculate({});
  TmzCustomGridPartViewInfo::CalculateInvisible();
}

TRect TmzGridFilterViewInfo::GetTextAreaBounds() const {
  TRect r = TmzCustomGridPartViewInfo::GetTextAreaBounds();
  // If the cell's text area runs from 0 to 300, two left buttons 16 wide take 44 and right ones of
  // 80 and 16 take 108, so the text gets 47 to 189.
  r.Left += FButtons->SideWidth(false) + 3;
  r.Right -= FButtons->SideWidth(true) + 3;
  // In a box too narrow for its buttons the text area becomes empty instead of inverted.
  if (r.Right < r.Left) r.Right = r.Left;
  return r;
}

TmzTextFlags TmzGridFilterViewInfo::TextFlags() const {
  return TmzCustomGridPartViewInfo::TextFlags() | tfShowEndEllipsis;
}

TmzCustomGridHitTest* TmzGridFilterViewInfo::HitTest(const TPoint& APoint) {
  if (!Visible()) return nullptr;
  // The buttons lie within the box's bounds, so a box asked first would claim their points.
  if (TmzCustomGridHitTest* hitTest = FButtons->HitTest(APoint)) return hitTest;
  return TmzCustomGridPartViewInfo::HitTest(APoint);
}

std::unique_ptr<TmzCustomGridCellPainter> TmzGridFilterViewInfo::CreatePainter(TmzCanvas& ACanvas) {
  return MakeObject<TmzGridFilterPainter>(ACanvas, *this);
}

void TmzGridFilterViewInfo::Invalidate() {
  if (TmzControl* control = Control()) control->InvalidateRect(VisibleBounds());
}

void TmzGridFilterViewInfo::StateChanged(TmzGridCellState APrevState) {
  TmzCustomGridPartViewInfo::StateChanged(APrevState);
  TmzGridFilterDropDownButtonViewInfo* button = FButtons->DropDownButton();
  // A button hidden by the last layout is not pressed, so pressing the text then opens nothing.
  if (!button || !button->Visible()) return;
  if (State() == gcsPressed)
    button->SetState(gcsPressed);
  else if (APrevState == gcsPressed && button->State() == gcsPressed)
    button->SetState(gcsNormal);
}

// --- Painter -------------------------------------------------------------------------------------

void TmzGridFilterPainter::DrawText() {
  TmzGridFilterViewInfo& box = FilterViewInfo();
  if (!box.IsTextHot()) return TmzCustomGridCellPainter::DrawText();
  // The underline goes on a copy of the parameters' font, so a font that is underlined already
  // stays so and nothing needs taking off afterwards.
  TFont underlined;
  underlined.Assign(box.Params().Font ? *box.Params().Font : Canvas().Font());
  TFontStyles style = underlined.Style();
  style.Include(fsUnderline);
  underlined.SetStyle(style);
  // Declared after underlined, so it is destroyed first and Params gets its own font pointer back
  // before the local font goes away.
  const TScopedValue<TFont*> font(box.Params().Font, &underlined);
  TmzCustomGridCellPainter::DrawText();
}

void TmzGridFilterPainter::AfterPaint() {
  // The buttons come last, or the box's background would cover them. Visible() goes by the bounds
  // of the last layout, so what is painted matches what was placed.
  TmzGridFilterButtonsViewInfo& buttons = FilterViewInfo().ButtonsViewInfo();
  for (int i = 0; i < buttons.Count(); ++i)
    if (buttons.Items(i)->Visible()) buttons.Items(i)->PaintCell(&Canvas());
}
