/*
 * Keeps the rows in FItems and paints them itself, from FTopIndex downwards; scrolling counts
 * whole items, not pixels. Changes to the items, their heights or the border end in Changed, which
 * brings the indexes back into range, updates the scroll bar and repaints. Mouse and keyboard
 * selection runs through SelectByUser, which raises Click, while SetItemIndex and SetSelected
 * change the selection without it. FItemIndex is the focused row and FAnchorIndex the fixed end of
 * a Shift range; neither says by itself that a row is selected.
 */
#include "platform/ui/ListBox.h"

#include <QtWidgets/QScrollBar>

#include <algorithm>

#include "platform/base/Exception.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/private/ControlHandle.h"

struct TListBox::TImpl {
  QScrollBar* ScrollBar = nullptr;  // owned by the control's widget
};

TListBox::TListBox(TComponent* AOwner) : TCustomControl(AOwner), FImpl(std::make_unique<TImpl>()) {
  // The selection changes on the press; the click is raised there, not on the release.
  Handle().ClickOnMouseUp = false;
  QWidget* widget = Handle().Widget();
  widget->setFocusPolicy(Qt::StrongFocus);
  FImpl->ScrollBar = new QScrollBar(Qt::Vertical, widget);
  FImpl->ScrollBar->setFocusPolicy(Qt::NoFocus);
  FImpl->ScrollBar->hide();
  QObject::connect(FImpl->ScrollBar, &QScrollBar::valueChanged, widget, [this](int AValue) {
    if (!FUpdatingScrollBar && !IsDestroying()) CallGuarded(this, [this, AValue] { SetTopIndex(AValue); });
  });
  SetColor(clWindow);
  SetTabStop(true);
  SetBounds(0, 0, 121, 97);
}

TListBox::~TListBox() {
  BeginDestroy();
  // The scroll bar belongs to the widget and can outlive this destructor's body, so its connection
  // to this object is cut here.
  QObject::disconnect(FImpl->ScrollBar, nullptr, nullptr, nullptr);
}

void TListBox::CheckIndex(int AIndex) const {
  if (AIndex < 0 || AIndex >= Count())
    throw EListError("List index out of bounds (" + std::to_string(AIndex) + ")");
}

const std::string& TListBox::Items(int AIndex) const {
  CheckIndex(AIndex);
  return FItems[size_t(AIndex)].Text;
}

int TListBox::AddItem(const std::string& AText) {
  // The item is stored before it is measured, so an OnMeasureItem handler can already read its
  // text by index.
  FItems.push_back({AText, FItemHeight, false});
  const int index = Count() - 1;
  if (FStyle == lbOwnerDrawVariable) {
    int height = FItemHeight;
    MeasureItem(index, height);
    FItems.back().Height = std::max(height, 1);
  }
  Changed();
  return index;
}

void TListBox::Clear() {
  FItems.clear();
  FItemIndex = -1;
  FAnchorIndex = -1;
  FTopIndex = 0;
  Changed();
}

// Only lbOwnerDrawVariable asks for heights row by row; leaving that style sets every row back to
// FItemHeight.
void TListBox::SetStyle(TListBoxStyle AValue) {
  if (FStyle == AValue) return;
  FStyle = AValue;
  MeasureItems();
}

void TListBox::SetItemHeight(int AValue) {
  if (AValue <= 0 || FItemHeight == AValue) return;
  FItemHeight = AValue;
  MeasureItems();
}

int TListBox::ItemHeightOf(int AIndex) const {
  CheckIndex(AIndex);
  return FItems[size_t(AIndex)].Height;
}

void TListBox::MeasureItems() {
  for (int i = 0; i < Count(); ++i) {
    int height = FItemHeight;
    if (FStyle == lbOwnerDrawVariable) MeasureItem(i, height);
    FItems[size_t(i)].Height = std::max(height, 1);
  }
  Changed();
}

// AHeight comes in holding FItemHeight, which stays the row's height when the handler leaves it
// alone.
void TListBox::MeasureItem(int AIndex, int& AHeight) {
  // Measuring works without a device: the handler measures text in the list's font.
  Canvas().Font().Assign(Font());
  CallEvent(OnMeasureItem, this, AIndex, AHeight);
}

void TListBox::SetBorderStyle(TBorderStyle AValue) {
  if (FBorderStyle == AValue) return;
  FBorderStyle = AValue;
  Changed();
}

void TListBox::SetMultiSelect(bool AValue) {
  if (FMultiSelect == AValue) return;
  FMultiSelect = AValue;
  if (!AValue) {
    // Only the focused row may stay selected, and only if it already was: with rows 1 and 3
    // selected and FItemIndex 3, row 3 remains.
    for (size_t i = 0; i < FItems.size(); ++i) FItems[i].Selected = int(i) == FItemIndex && FItems[i].Selected;
  }
  Invalidate();
}

// An index out of range becomes -1, which deselects everything in single selection. In
// multi-selection the selected flags stay as they are and only the focus and the anchor move.
void TListBox::SetItemIndex(int AValue) {
  if (AValue < -1 || AValue >= Count()) AValue = -1;
  if (!FMultiSelect) {
    for (size_t i = 0; i < FItems.size(); ++i) FItems[i].Selected = int(i) == AValue;
  }
  FItemIndex = AValue;
  FAnchorIndex = AValue;
  ScrollIntoView(AValue);
  Invalidate();
  NotifyAccessibleFocus(this);
}

bool TListBox::Selected(int AIndex) const {
  CheckIndex(AIndex);
  return FItems[size_t(AIndex)].Selected;
}

void TListBox::SetSelected(int AIndex, bool AValue) {
  CheckIndex(AIndex);
  // In single selection, selecting a row also moves the focus to it; deselecting clears the flag
  // but leaves FItemIndex where it was.
  if (!FMultiSelect && AValue) {
    for (TItem& item : FItems) item.Selected = false;
    FItemIndex = AIndex;
  }
  FItems[size_t(AIndex)].Selected = AValue;
  Invalidate();
}

int TListBox::SelCount() const {
  return int(std::count_if(FItems.begin(), FItems.end(), [](const TItem& AItem) { return AItem.Selected; }));
}

void TListBox::ClearSelection() {
  for (TItem& item : FItems) item.Selected = false;
  Invalidate();
}

TRect TListBox::ItemsArea() const {
  const int border = BorderExtent();
  TRect area{border, border, Width() - border, Height() - border};
  if (FImpl->ScrollBar->isVisible()) area.Right -= FImpl->ScrollBar->width();
  // A control smaller than its border and scroll bar gets an empty area instead of one with
  // negative size.
  if (area.Right < area.Left) area.Right = area.Left;
  if (area.Bottom < area.Top) area.Bottom = area.Top;
  return area;
}

// Counts back from the last item while whole rows fit. With 10 rows of 16 pixels in a height of
// 100, six fit (96), so the result is 4. Only the height counts, so the result does not depend on
// the scroll bar, whose visibility UpdateScrollBar derives from it.
int TListBox::MaxTopIndex() const {
  const int height = Height() - 2 * BorderExtent();
  int used = 0;
  int index = Count();
  while (index > 0 && used + FItems[size_t(index - 1)].Height <= height) used += FItems[size_t(--index)].Height;
  // When even the last row is taller than the view, the loop stops at Count(); the cap makes that
  // row the top one. An empty list gives 0.
  return std::min(index, std::max(Count() - 1, 0));
}

void TListBox::SetTopIndex(int AValue) {
  AValue = std::clamp(AValue, 0, MaxTopIndex());
  if (FTopIndex == AValue) return;
  FTopIndex = AValue;
  UpdateScrollBar();
  Invalidate();
}

// Empty for a row above the top index, past the end or starting below the area. A row cut off at
// the bottom still gets its full height.
TRect TListBox::ItemRect(int AIndex) const {
  if (AIndex < FTopIndex || AIndex >= Count()) return {};
  const TRect area = ItemsArea();
  int top = area.Top;
  for (int i = FTopIndex; i < AIndex; ++i) {
    top += FItems[size_t(i)].Height;
    if (top >= area.Bottom) return {};
  }
  if (top >= area.Bottom) return {};
  return {area.Left, top, area.Right, top + FItems[size_t(AIndex)].Height};
}

int TListBox::ItemAtPos(TPoint APoint) const {
  const TRect area = ItemsArea();
  if (!area.Contains(APoint)) return -1;
  int top = area.Top;
  for (int i = FTopIndex; i < Count() && top < area.Bottom; ++i) {
    const int bottom = top + FItems[size_t(i)].Height;
    if (APoint.Y < bottom) return i;
    top = bottom;
  }
  return -1;
}

// A row above the view becomes the top one. For a row below, rows are dropped from the top until
// it fits: with 16-pixel rows, an area of 48 and top 0, row 4 ends at 80, so two rows go and the
// top becomes 2. A row taller than the area becomes the top itself.
void TListBox::ScrollIntoView(int AIndex) {
  if (AIndex < 0 || AIndex >= Count()) return;
  if (AIndex < FTopIndex) {
    SetTopIndex(AIndex);
    return;
  }
  const TRect area = ItemsArea();
  int top = FTopIndex;
  int bottom = area.Top;
  for (int i = FTopIndex; i <= AIndex; ++i) bottom += FItems[size_t(i)].Height;
  while (bottom > area.Bottom && top < AIndex) bottom -= FItems[size_t(top++)].Height;
  SetTopIndex(top);
}

void TListBox::UpdateScrollBar() {
  QScrollBar* bar = FImpl->ScrollBar;
  const int maxTop = MaxTopIndex();
  // setRange and setValue emit valueChanged at once; the flag keeps the constructor's handler from
  // calling SetTopIndex in the middle of the update.
  FUpdatingScrollBar = true;
  const int border = BorderExtent();
  const int width = bar->sizeHint().width();
  bar->setGeometry(Width() - border - width, border, width, std::max(Height() - 2 * border, 0));
  bar->setRange(0, maxTop);
  bar->setPageStep(1);
  bar->setValue(FTopIndex);
  bar->setVisible(maxTop > 0);
  FUpdatingScrollBar = false;
}

void TListBox::Changed() {
  // For an empty list this gives -1, no focused row.
  if (FItemIndex >= Count()) FItemIndex = Count() - 1;
  FTopIndex = std::clamp(FTopIndex, 0, MaxTopIndex());
  UpdateScrollBar();
  Invalidate();
}

void TListBox::BoundsChanged() {
  TCustomControl::BoundsChanged();
  // A taller list lowers the highest allowed top index, so the old one may now be too large.
  FTopIndex = std::clamp(FTopIndex, 0, MaxTopIndex());
  UpdateScrollBar();
}

void TListBox::Paint() {
  TCanvas& canvas = Canvas();
  const TRect client{0, 0, Width(), Height()};
  if (FBorderStyle == bsSingle) {
    const TColor colors[4] = {clBtnShadow, clBtnHighlight, cl3DDkShadow, cl3DLight};
    TRect r = client;
    // The outer ring takes colours 0 and 1, the inner one 2 and 3; bottom and right are painted
    // last and so own the corners they share.
    for (int ring = 0; ring < 2; ++ring) {
      canvas.FillSolidRect({r.Left, r.Top, r.Right, r.Top + 1}, colors[ring * 2]);
      canvas.FillSolidRect({r.Left, r.Top, r.Left + 1, r.Bottom}, colors[ring * 2]);
      canvas.FillSolidRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, colors[ring * 2 + 1]);
      canvas.FillSolidRect({r.Right - 1, r.Top, r.Right, r.Bottom}, colors[ring * 2 + 1]);
      r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
  }
  const TRect area = ItemsArea();
  int top = area.Top;
  for (int i = FTopIndex; i < Count() && top < area.Bottom; ++i) {
    const TRect rect{area.Left, top, area.Right, top + FItems[size_t(i)].Height};
    top = rect.Bottom;
    TOwnerDrawState state;
    if (FItems[size_t(i)].Selected) state.Include(odSelected);
    if (!Enabled()) state.Include(odDisabled);
    const bool focused = i == FItemIndex && Focused();
    if (focused) state.Include(odFocused);
    // Each row needs its own saved state: the clip is only ever narrowed, so without restoring it
    // the next row would be clipped away entirely.
    canvas.SaveState();
    canvas.IntersectClipRect(rect);
    canvas.Font().Assign(Font());
    if (state.Contains(odSelected)) {
      canvas.Brush().SetColor(clHighlight);
      canvas.Font().SetColor(clHighlightText);
    } else {
      canvas.Brush().SetColor(Color());
    }
    DrawItem(i, rect, state);
    if (focused) canvas.DrawFocusRect(rect);
    canvas.RestoreState();
  }
  if (top < area.Bottom) canvas.FillSolidRect({area.Left, top, area.Right, area.Bottom}, Color());
}

// A handler replaces the default drawing completely, background included; the brush and font
// colours are already set for the row's state.
void TListBox::DrawItem(int AIndex, const TRect& ARect, TOwnerDrawState AState) {
  if (FStyle != lbStandard && OnDrawItem) {
    CallEvent(OnDrawItem, this, AIndex, ARect, AState);
    return;
  }
  Canvas().FillRect(ARect);
  Canvas().TextOut(ARect.Left + 2, ARect.Top, FItems[size_t(AIndex)].Text);
}

// A Shift range leaves the anchor in place: with anchor 2, Shift on row 5 selects 2 to 5, and
// Shift on row 3 then selects 2 to 3. With Ctrl as well, the range is added to the rows already
// selected.
void TListBox::SelectByUser(int AIndex, TShiftState AShift, bool AToggle) {
  if (AIndex < 0 || AIndex >= Count()) return;
  if (!FMultiSelect) {
    for (size_t i = 0; i < FItems.size(); ++i) FItems[i].Selected = int(i) == AIndex;
    FAnchorIndex = AIndex;
  } else if (AShift.Contains(ssShift) && FAnchorIndex >= 0) {
    const int low = std::min(FAnchorIndex, AIndex), high = std::max(FAnchorIndex, AIndex);
    if (!AShift.Contains(ssCtrl))
      for (TItem& item : FItems) item.Selected = false;
    for (int i = low; i <= high; ++i) FItems[size_t(i)].Selected = true;
  } else if (AToggle) {
    FItems[size_t(AIndex)].Selected = !FItems[size_t(AIndex)].Selected;
    FAnchorIndex = AIndex;
  } else {
    for (size_t i = 0; i < FItems.size(); ++i) FItems[i].Selected = int(i) == AIndex;
    FAnchorIndex = AIndex;
  }
  FItemIndex = AIndex;
  ScrollIntoView(AIndex);
  Invalidate();
  // Click comes last, so its handler sees the new selection and scroll position.
  Click();
}

void TListBox::MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  if (CanFocus() && !Focused()) SetFocus();
  if (AButton == mbLeft) {
    const int index = ItemAtPos({AX, AY});
    if (index >= 0) SelectByUser(index, AShift, AShift.Contains(ssCtrl));
  }
  TCustomControl::MouseDown(AButton, AShift, AX, AY);
}

void TListBox::MouseMove(TShiftState AShift, int AX, int AY) {
  // Dragging with the button held extends a multi-selection from the item pressed.
  if (FMultiSelect && AShift.Contains(ssLeft)) {
    const int index = ItemAtPos({AX, AY});
    // Adding ssShift takes the range branch of SelectByUser; the comparison with FItemIndex avoids
    // a Click for each small move within one row.
    if (index >= 0 && index != FItemIndex) SelectByUser(index, AShift + TShiftState{ssShift}, false);
  }
  TCustomControl::MouseMove(AShift, AX, AY);
}

void TListBox::KeyDown(std::uint16_t& AKey, TShiftState AShift) {
  TCustomControl::KeyDown(AKey, AShift);
  // The inherited method runs first and can consume the key by setting it to 0.
  if (AKey == 0 || Count() == 0) return;
  int target = -1;
  const int current = std::max(FItemIndex, 0);
  switch (AKey) {
    case VK_UP:
      target = FItemIndex < 0 ? 0 : std::max(current - 1, 0);
      break;
    case VK_DOWN:
      target = FItemIndex < 0 ? 0 : std::min(current + 1, Count() - 1);
      break;
    case VK_HOME:
      target = 0;
      break;
    case VK_END:
      target = Count() - 1;
      break;
    case VK_SPACE:
      // Space toggles the focused row in multi-selection only, but the key counts as handled in
      // either mode.
      if (FMultiSelect && FItemIndex >= 0) SelectByUser(FItemIndex, {}, true);
      AKey = 0;
      return;
    default:
      return;
  }
  AKey = 0;
  if (FMultiSelect && AShift.Contains(ssCtrl) && !AShift.Contains(ssShift)) {
    // Ctrl moves the focus rectangle only.
    FItemIndex = target;
    // The selected flags and the anchor stay, and no Click is raised; Space can then toggle the
    // row reached.
    ScrollIntoView(target);
    Invalidate();
    return;
  }
  SelectByUser(target, AShift, false);
}

bool TListBox::MouseWheel(TShiftState AShift, int AWheelDelta, TPoint AMousePos) {
  if (TCustomControl::MouseWheel(AShift, AWheelDelta, AMousePos)) return true;
  // One notch of 120 scrolls three rows: -240 moves six down, while a delta below 120 is cut to 0
  // and moves none.
  SetTopIndex(FTopIndex - AWheelDelta / 120 * 3);
  return true;
}

// Claiming the arrows keeps the form from using them to move the focus to another control.
TDialogCodes TListBox::WantedKeys(TShiftState) const { return {dcWantArrows, dcWantChars}; }

// Paint draws the focus rectangle only while the list has the focus, so gaining or losing it needs
// a repaint.
void TListBox::DoEnter() {
  Invalidate();
  TCustomControl::DoEnter();
}

void TListBox::DoExit() {
  Invalidate();
  TCustomControl::DoExit();
}
