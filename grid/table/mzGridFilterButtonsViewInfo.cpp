/*
 * Lays out, paints and handles the clicks of the buttons inside a grid's filter box. The container
 * makes the buttons once and keeps them in a list whose order also decides placement and hit
 * testing; each layout asks a button for IsShown and GetSize, and a hidden one gets empty bounds.
 * The box sizes itself and its text with Height and SideWidth, so these must count the same
 * buttons and margins as Calculate. The buttons keep no filter state: they reach the criteria and
 * the filtering through FilterViewInfo. The drop-down button and the box also release each other's
 * pressed state.
 */
#include "grid/table/mzGridFilterButtonsViewInfo.h"

#include <algorithm>

#include "data/mzFilterCriteria.h"
#include "grid/table/mzGridCustomTableView.h"
#include "grid/table/mzGridFilterUI.h"
#include "grid/table/mzGridFilterViewInfo.h"
#include "grid/table/mzGridTableFiltering.h"
#include "platform/base/ResourceText.h"
#include "platform/base/ScopedValue.h"

namespace {

const TResourceString mzsCustomizeFilter{"mzsCustomizeFilter", "Customize..."};

// The margin around the buttons: their offset from the box's edges and the gap between two.
constexpr int ButtonMargin = 4;

// A cell without a control is measured on the screen canvas, so sizes can be computed even then.
// The cast gives both branches one common reference type.
TmzCanvas& MeasureCanvasOf(const TmzCustomGridCellViewInfo& ACell) {
  TmzControl* control = ACell.Control();
  return control ? control->ActiveCanvas() : static_cast<TmzCanvas&>(ScreenCanvas());
}

}  // namespace

// --- Button base ---------------------------------------------------------------------------------

TmzCustomGridFilterButtonViewInfo::TmzCustomGridFilterButtonViewInfo(TmzGridFilterButtonsViewInfo* AButtons)
    : TmzCustomGridViewCellViewInfo(AButtons->FilterViewInfo().GridView()), FButtons(AButtons) {}

TmzGridFilterViewInfo& TmzCustomGridFilterButtonViewInfo::FilterViewInfo() const {
  return FButtons->FilterViewInfo();
}

TmzLookAndFeelPainterClass TmzCustomGridFilterButtonViewInfo::LookAndFeelPainter() const {
  return FilterViewInfo().LookAndFeelPainter();
}

TmzButtonState TmzCustomGridFilterButtonViewInfo::ButtonState() const { return GridCellButtonState(State()); }

// --- Close ---

bool TmzGridFilterCloseButtonViewInfo::IsShown() const { return !FilterViewInfo().Criteria().IsEmpty(); }

TSize TmzGridFilterCloseButtonViewInfo::GetSize() const {
  return LookAndFeelPainter()->GetFilterCloseButtonSize();
}

std::unique_ptr<TmzCustomGridCellPainter> TmzGridFilterCloseButtonViewInfo::CreatePainter(TmzCanvas& ACanvas) {
  return MakeObject<TmzGridFilterCloseButtonPainter>(ACanvas, *this);
}

// Once the criteria are empty, IsShown turns false, and the next Calculate hides this button
// together with the activate button.
void TmzGridFilterCloseButtonViewInfo::Click() { FilterViewInfo().Criteria().ClearCriteria(); }

// --- Activate ---

bool TmzGridFilterActivateButtonViewInfo::IsShown() const { return !FilterViewInfo().Criteria().IsEmpty(); }

TSize TmzGridFilterActivateButtonViewInfo::GetSize() const {
  return LookAndFeelPainter()->GetFilterActivateButtonSize();
}

bool TmzGridFilterActivateButtonViewInfo::Checked() const { return FilterViewInfo().Criteria().Active(); }

std::unique_ptr<TmzCustomGridCellPainter> TmzGridFilterActivateButtonViewInfo::CreatePainter(TmzCanvas& ACanvas) {
  return MakeObject<TmzGridFilterActivateButtonPainter>(ACanvas, *this);
}

void TmzGridFilterActivateButtonViewInfo::Click() {
  TmzDataFilterCriteria& criteria = FilterViewInfo().Criteria();
  criteria.SetActive(!criteria.Active());
}

// --- Customize ---

bool TmzGridFilterCustomizeButtonViewInfo::IsShown() const {
  // A view without filtering has no filter box settings, so the null check comes before
  // CustomizeDialog is read.
  TmzGridFilterBox* box = FilterViewInfo().FilterBox();
  return box && box->CustomizeDialog();
}

std::string TmzGridFilterCustomizeButtonViewInfo::Text() const { return GetResourceText(mzsCustomizeFilter); }

// The size depends on the box's Params, so PrepareParams must have run for the current font to
// count; CalculateHeight sees to that order.
TSize TmzGridFilterCustomizeButtonViewInfo::GetSize() const {
  TmzCanvas& canvas = MeasureCanvasOf(*this);
  // The canvas is shared with other drawing, so the box's font is put on it only for the length of
  // this measurement.
  const TScopedValue<TFont> font(canvas.Font());
  if (const TFont* boxFont = FilterViewInfo().Params().Font) canvas.Font().Assign(*boxFont);
  const TSize text = canvas.MeasureText(Text());
  TmzLookAndFeelPainterClass painter = LookAndFeelPainter();
  // One border and one text offset on each of two opposite sides. With a border of 1 and an offset
  // of 2, extra is 6, and a caption of 60 by 13 gives a button of 66 by 19.
  const int extra = 2 * painter->GetButtonBorderWidth(mzbsNormal) + 2 * painter->GetButtonTextOffset();
  return {text.cx + extra, text.cy + extra};
}

std::unique_ptr<TmzCustomGridCellPainter> TmzGridFilterCustomizeButtonViewInfo::CreatePainter(TmzCanvas& ACanvas) {
  return MakeObject<TmzGridFilterCustomizeButtonPainter>(ACanvas, *this);
}

void TmzGridFilterCustomizeButtonViewInfo::Click() {
  // Null is passed for the item because the button belongs to the whole box, not to one item.
  // Without filtering the click does nothing.
  if (TmzCustomGridTableFiltering* filtering = FilterViewInfo().Filtering())
    filtering->CustomizeItemFilter(nullptr);
}

// --- Drop-down ---

bool TmzGridFilterDropDownButtonViewInfo::IsShown() const { return FilterViewInfo().HasRecentFilters(); }

TSize TmzGridFilterDropDownButtonViewInfo::GetSize() const {
  return LookAndFeelPainter()->GetFilterDropDownButtonSize();
}

std::unique_ptr<TmzCustomGridCellPainter> TmzGridFilterDropDownButtonViewInfo::CreatePainter(TmzCanvas& ACanvas) {
  return MakeObject<TmzGridFilterDropDownButtonPainter>(ACanvas, *this);
}

void TmzGridFilterDropDownButtonViewInfo::DropDownPopup() {
  ImzGridFilterUI* ui = mzGridFilterUI();
  TmzControl* control = Control();
  if (!ui || !control) return;
  // The list lines up with the box's text, from the text's left edge to the button's right one.
  const TmzGridFilterViewInfo& box = FilterViewInfo();
  // Top and bottom come from the box rather than the button, which is centred and usually shorter,
  // so the list opens below the box's edge and does not cover its lower margin.
  const TPoint topLeft = control->ClientToScreen({box.TextAreaBounds().Left, box.Bounds().Top});
  const TPoint bottomRight = control->ClientToScreen({Bounds().Right, box.Bounds().Bottom});
  ui->DropDownRecentFilters(box.TableView(), {topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y});
}

void TmzGridFilterDropDownButtonViewInfo::StateChanged(TmzGridCellState APrevState) {
  TmzCustomGridFilterButtonViewInfo::StateChanged(APrevState);
  TmzGridFilterViewInfo& box = FilterViewInfo();
  // Only leaving the pressed state matters. The box's own StateChanged then finds this button no
  // longer pressed and leaves it alone, so the two handlers do not call each other endlessly.
  if (APrevState == gcsPressed && State() != gcsPressed && box.State() == gcsPressed) box.SetState(gcsNormal);
}

// --- Buttons -------------------------------------------------------------------------------------

TmzGridFilterButtonsViewInfo::TmzGridFilterButtonsViewInfo(TmzGridFilterViewInfo* AFilterViewInfo)
    : FFilterViewInfo(AFilterViewInfo) {}

// A virtual call in a destructor stops at this class, so a DestroyButtons override in a derived
// class is not reached from here.
TmzGridFilterButtonsViewInfo::~TmzGridFilterButtonsViewInfo() { DestroyButtons(); }

void TmzGridFilterButtonsViewInfo::AfterConstruction() {
  TObject::AfterConstruction();
  // Done here and not in the constructor because CreateButtons is virtual, and a constructor would
  // not reach a derived override.
  CreateButtons();
}

void TmzGridFilterButtonsViewInfo::CreateButtons() {
  FButtons.push_back(MakeObject<TmzGridFilterCloseButtonViewInfo>(this));
  FButtons.push_back(MakeObject<TmzGridFilterActivateButtonViewInfo>(this));
  FButtons.push_back(MakeObject<TmzGridFilterCustomizeButtonViewInfo>(this));
  auto dropDown = MakeObject<TmzGridFilterDropDownButtonViewInfo>(this);
  // The raw pointer is taken before the move, which empties dropDown; the object itself stays at
  // the same address inside FButtons.
  FDropDownButton = dropDown.get();
  FButtons.push_back(std::move(dropDown));
}

void TmzGridFilterButtonsViewInfo::DestroyButtons() {
  // Cleared first, so the pointer does not dangle while or after the buttons are destroyed.
  FDropDownButton = nullptr;
  FButtons.clear();
}

int TmzGridFilterButtonsViewInfo::SideWidth(bool ARightSide) const {
  int width = 0;
  bool any = false;
  for (const auto& button : FButtons)
    if (button->IsRightSide() == ARightSide && button->IsShown()) {
      // Each button brings the gap on one side of it, and the return adds the last one: widths 80
      // and 16 take 84 + 20 + 4 = 108.
      width += button->GetSize().cx + ButtonMargin;
      any = true;
    }
  return any ? width + ButtonMargin : 0;
}

int TmzGridFilterButtonsViewInfo::Height() const {
  int height = 0;
  bool any = false;
  for (const auto& button : FButtons)
    if (button->IsShown()) {
      // A button with height 0 adds nothing here but still counts as shown. Heights 16, 16, 19 and
      // 0 give 19 + 8 = 27.
      height = std::max(height, button->GetSize().cy);
      any = true;
    }
  return any ? height + 2 * ButtonMargin : 0;
}

void TmzGridFilterButtonsViewInfo::Calculate(const TRect& ABounds) {
  int left = ABounds.Left + ButtonMargin;
  int right = ABounds.Right - ButtonMargin;
  for (const auto& button : FButtons) {
    // Empty bounds make Visible() false, which keeps the button from being painted.
    // CalculateInvisible relies on this by passing an empty rectangle to hide every button.
    if (ABounds.IsEmpty() || !button->IsShown()) {
      button->Calculate({});
      continue;
    }
    TSize size = button->GetSize();
    // In a box 27 high such a button becomes 19 high; the clamp keeps the height from going
    // negative in a box lower than 8.
    if (size.cy <= 0) size.cy = std::max(0, ABounds.Height() - 2 * ButtonMargin);
    const int top = ABounds.Top + (ABounds.Height() - size.cy) / 2;
    // In a box from 0 to 300, two left buttons 16 wide start at 4 and 24. On the right, customize
    // with width 80 comes first in the list and starts at 216, and a drop-down 16 wide then starts
    // at 196, to its left.
    if (button->IsRightSide()) {
      button->Place(right - size.cx, top, size.cx, size.cy);
      right -= size.cx + ButtonMargin;
    } else {
      button->Place(left, top, size.cx, size.cy);
      left += size.cx + ButtonMargin;
    }
  }
}

TmzCustomGridHitTest* TmzGridFilterButtonsViewInfo::HitTest(const TPoint& P) {
  for (const auto& button : FButtons)
    if (TmzCustomGridHitTest* hitTest = button->HitTest(P)) return hitTest;
  return nullptr;
}

// --- Painters ------------------------------------------------------------------------------------

void TmzGridFilterCloseButtonPainter::DrawContent() {
  Button().LookAndFeelPainter()->PaintFilterCloseButton(Canvas(), Button().Bounds(), Button().ButtonState());
}

void TmzGridFilterActivateButtonPainter::DrawContent() {
  // Checked exists only on the activate button's class. The cast holds because this painter is
  // created by that class's CreatePainter; do not pair it with another button.
  auto& button = static_cast<TmzGridFilterActivateButtonViewInfo&>(Button());
  button.LookAndFeelPainter()->PaintFilterActivateButton(Canvas(), button.Bounds(), button.Checked(),
                                                         button.ButtonState());
}

void TmzGridFilterCustomizeButtonPainter::DrawContent() {
  const TmzPaintParams& box = Button().FilterViewInfo().Params();
  // The same font as in GetSize, so the caption fits the measured button. A text colour of
  // clDefault leaves the canvas's colour as it is.
  if (box.Font) Canvas().Font().Assign(*box.Font);
  if (box.TextColor != clDefault) Canvas().Font().SetColor(box.TextColor);
  Button().LookAndFeelPainter()->PaintButton(Canvas(), Button().Bounds(), clDefault, clDefault, true,
                                             Button().ButtonState(), Button().Text());
}

void TmzGridFilterDropDownButtonPainter::DrawContent() {
  Button().LookAndFeelPainter()->PaintFilterDropDownButton(Canvas(), Button().Bounds(), false,
                                                           Button().ButtonState());
}
