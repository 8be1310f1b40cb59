/*
 * Keeps the rectangles, mouse state and painting of grid cells. Calculate derives the inner
 * rectangles that painting later reads, and PaintCell hands the cell to a painter that lives for
 * that one call. The mouse handlers only choose a state; SetState carries out what goes with it,
 * namely repainting, leave tracking, capture and popup. Capture outlasts a single state, so
 * MouseUp and the destructor give it back explicitly.
 */
#include "grid/framework/mzGridCells.h"

#include "grid/framework/mzGridCustomView.h"
#include "grid/framework/mzGridSite.h"

// --- TmzCustomGridCellViewInfo -------------------------------------------------------------------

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

TmzCustomGridCellViewInfo::TmzCustomGridCellViewInfo() = default;

TmzCustomGridCellViewInfo::~TmzCustomGridCellViewInfo() {
  EndMouseTracking(this);
  // Normal first, so the cancel notification of the capture finds nothing to do.
  FState = gcsNormal;
  // Control() is virtual and in this destructor answers the base class's null, so the control
  // remembered when the capture was taken is used instead. The weak reference covers a control
  // that went first.
  if (TmzControl* control = FCaptureControl.Get(); control && control->MouseCaptureObject() == this)
    control->SetMouseCaptureObject(nullptr);
  // The hit test can outlive the cell and must not go on naming it.
  if (FHitTest) FHitTest->SetViewInfo(nullptr);
}

// With all four borders 1 wide, bounds (0, 0, 100, 20) give the content (1, 1, 99, 19) and the
// text area (3, 3, 97, 17). Borders must be set before this call, because SetBorders does not
// refresh the cached rectangles.
void TmzCustomGridCellViewInfo::Calculate(const TRect& ABounds) {
  FBounds = ABounds;
  FContentBounds = ABounds;
  if (FBorders.Contains(bLeft)) FContentBounds.Left += BorderWidth(bLeft);
  if (FBorders.Contains(bTop)) FContentBounds.Top += BorderWidth(bTop);
  if (FBorders.Contains(bRight)) FContentBounds.Right -= BorderWidth(bRight);
  if (FBorders.Contains(bBottom)) FContentBounds.Bottom -= BorderWidth(bBottom);
  // Comes after the border steps because GetTextAreaBounds starts from FContentBounds.
  FTextAreaBounds = GetTextAreaBounds();
  FCalculated = true;
}

TRect TmzCustomGridCellViewInfo::GetTextAreaBounds() const {
  TRect result = FContentBounds;
  InflateRect(result, -2, -2);
  return result;
}

void TmzCustomGridCellViewInfo::Offset(int ADX, int ADY) {
  OffsetRect(FBounds, ADX, ADY);
  OffsetRect(FContentBounds, ADX, ADY);
  OffsetRect(FTextAreaBounds, ADX, ADY);
}

// Each band runs the full length of its side, so neighbouring bands share a corner. For bounds 0
// to 100 across and a width of 1, bRight covers 99 to 100.
TRect TmzCustomGridCellViewInfo::BorderBounds(TmzBorder ASide) const {
  TRect result = FBounds;
  const int width = BorderWidth(ASide);
  switch (ASide) {
    case bLeft:
      result.Right = result.Left + width;
      break;
    case bTop:
      result.Bottom = result.Top + width;
      break;
    case bRight:
      result.Left = result.Right - width;
      break;
    case bBottom:
      result.Top = result.Bottom - width;
      break;
  }
  return result;
}

TmzTextFlags TmzCustomGridCellViewInfo::TextFlags() const {
  static constexpr TmzTextFlags horz[] = {tfAlignLeft, tfAlignRight, tfAlignHCenter};
  static constexpr TmzTextFlags vert[] = {tfAlignTop, tfAlignBottom, tfAlignVCenter};
  // The enum values index the two tables, so the order of the entries must match the order of the
  // enums.
  return horz[FAlignmentHorz] | vert[FAlignmentVert] | tfSingleLine;
}

std::unique_ptr<TmzCustomGridCellPainter> TmzCustomGridCellViewInfo::CreatePainter(TmzCanvas& ACanvas) {
  return MakeObject<TmzCustomGridCellPainter>(ACanvas, *this);
}

void TmzCustomGridCellViewInfo::PaintCell(TmzCanvas* ACanvas) {
  if (!Visible()) return;
  if (!ACanvas) {
    TmzControl* control = Control();
    if (!control) return;
    ACanvas = &control->ActiveCanvas();
  }
  if (auto painter = CreatePainter(*ACanvas)) painter->Paint();
}

void TmzCustomGridCellViewInfo::Invalidate() {
  if (TmzControl* control = Control()) control->InvalidateRect(FBounds);
}

TmzCustomGridHitTest* TmzCustomGridCellViewInfo::HitTest(const TPoint& APoint) {
  const TmzGridHitTestClass hitTestClass = HitTestClass();
  if (!hitTestClass || !Visible() || !HasPoint(APoint)) return nullptr;
  TmzCustomGridHitTest* result = hitTestClass->Instance(APoint);
  InitHitTest(result);
  return result;
}

bool TmzCustomGridCellViewInfo::IsHitTestOfCell(const TmzCustomGridHitTest* AHitTest) const {
  const TmzGridHitTestClass hitTestClass = HitTestClass();
  // The class is checked as well as the cell. A null hit test answers false, which MouseMove takes
  // as the pointer being elsewhere.
  return AHitTest && hitTestClass && hitTestClass->IsClassOf(AHitTest) && AHitTest->ViewInfo() == this;
}

// --- State machine ---

void TmzCustomGridCellViewInfo::SetState(TmzGridCellState AValue) {
  // Setting the same state again must not restart the tracking or drop the popup down a second
  // time.
  if (FState == AValue) return;
  BeforeStateChange();
  const TmzGridCellState prev = FState;
  // Stored before the steps below, so code they call back into already sees the new state.
  FState = AValue;
  if (InvalidateOnStateChange()) Invalidate();
  switch (FState) {
    case gcsNormal:
      EndMouseTracking(this);
      break;
    case gcsHot:
      StartMouseTracking();
      break;
    case gcsPressed:
      // Leaving the pressed state does not release the capture: a captured cell can go hot and
      // back to pressed while the button is held.
      if (CapturesMouse()) SetMouseCapture(true);
      if (HasPopup() && !IsPopupShown()) DropDownPopup();
      break;
  }
  StateChanged(prev);
}

void TmzCustomGridCellViewInfo::StartMouseTracking() {
  TmzControl* control = Control();
  if (!control) return;
  // The tracking takes screen coordinates. With the client origin at (300, 200), a cell at (10, 5,
  // 60, 25) is tracked as (310, 205, 360, 225).
  TRect screen = FBounds;
  const TPoint origin = control->ClientToScreen({0, 0});
  OffsetRect(screen, origin.X, origin.Y);
  BeginMouseTracking(control, screen, this);
}

bool TmzCustomGridCellViewInfo::IsCapturing() const {
  const TmzControl* control = Control();
  return control && control->MouseCaptureObject() == this;
}

void TmzCustomGridCellViewInfo::SetMouseCapture(bool AValue) {
  TmzControl* control = Control();
  if (!control) return;
  if (AValue) {
    FCaptureControl = control;
    control->SetMouseCaptureObject(this);
  } else if (control->MouseCaptureObject() == this) {
    // Reached only while the capture is this cell's, so a capture taken over by another object
    // stays untouched.
    control->SetMouseCaptureObject(nullptr);
  }
}

bool TmzCustomGridCellViewInfo::MouseDown(TmzCustomGridHitTest*, TMouseButton AButton, TShiftState) {
  if (!HasHotTrack() || AButton != mbLeft) return false;
  // A toggle reacts only from hot or pressed. In the normal state it takes the click without
  // changing.
  if (!IsToggle())
    SetState(gcsPressed);
  else if (FState == gcsHot)
    SetState(gcsPressed);
  else if (FState == gcsPressed)
    SetState(gcsHot);
  return true;
}

bool TmzCustomGridCellViewInfo::MouseMove(TmzCustomGridHitTest* AHitTest, TShiftState) {
  if (!HasHotTrack()) return false;
  const bool over = IsHitTestOfCell(AHitTest);
  if (IsToggle()) {
    // A pressed toggle ignores moves; only another press brings it back to hot.
    if (FState != gcsPressed) SetState(over ? gcsHot : gcsNormal);
  } else if (IsCapturing()) {
    // During capture, hot stands for "button held, pointer away", so coming back over the cell
    // presses it again and a release there clicks.
    SetState(over ? gcsPressed : gcsHot);
  } else {
    SetState(over ? gcsHot : gcsNormal);
  }
  return true;
}

bool TmzCustomGridCellViewInfo::MouseUp(TmzCustomGridHitTest*, TMouseButton AButton, TShiftState) {
  if (!HasHotTrack() || AButton != mbLeft || IsToggle()) return false;
  // Read before SetState overwrites it. The state goes normal before the capture is released, so a
  // cancel notification finds no pressed cell.
  const bool wasPressed = FState == gcsPressed;
  SetState(gcsNormal);
  SetMouseCapture(false);
  // Click comes last, with the state and capture already settled, and no member is touched after
  // it.
  if (wasPressed) Click();
  return true;
}

void TmzCustomGridCellViewInfo::MouseLeave() {
  // While the cell holds the capture, the moves still reach it and decide its state.
  if (!IsCapturing() && !(IsToggle() && FState == gcsPressed)) SetState(gcsNormal);
}

void TmzCustomGridCellViewInfo::DoCancelMode() {
  // Losing the capture drops the press without a click. A toggle stays down, since its pressed
  // state does not depend on the button being held.
  if (FState == gcsPressed && !IsToggle()) SetState(gcsNormal);
}

// --- TmzCustomGridViewCellViewInfo ---------------------------------------------------------------

TmzControl* TmzCustomGridViewCellViewInfo::Control() const { return FGridView ? FGridView->Site() : nullptr; }

void TmzCustomGridViewCellViewInfo::InitHitTest(TmzCustomGridHitTest* AHitTest) {
  TmzCustomGridCellViewInfo::InitHitTest(AHitTest);
  // A hit test of a class that knows no view keeps only the cell set by the base.
  if (auto* viewHitTest = dynamic_cast<TmzCustomGridViewHitTest*>(AHitTest)) viewHitTest->SetGridView(FGridView);
}

// --- TmzCustomGridCellPainter --------------------------------------------------------------------

void TmzCustomGridCellPainter::Paint() {
  // A cell outside the clip is left before any hook runs, so custom drawing is not called for it
  // either.
  if (!FCanvas.IsRectVisible(FViewInfo.VisibleBounds())) return;
  BeforePaint();
  FViewInfo.SaveParams();
  bool drawn = false;
  try {
    drawn = FViewInfo.CustomDraw(FCanvas);
    if (!drawn) DrawContent();
  } catch (...) {
    // Custom drawing may have changed the parameters before it threw; they are put back so the
    // next paint starts from the cell's own.
    FViewInfo.RestoreParams();
    throw;
  }
  FViewInfo.RestoreParams();
  // A cell drawn by its custom draw gets no borders from here.
  if (!drawn) DrawBorders();
  AfterPaint();
  // Last, because anything of this cell painted after it would be clipped away too.
  if (FViewInfo.ExcludeFromClipAfterPaint()) FCanvas.ExcludeFromClip(FViewInfo.Bounds());
}

void TmzCustomGridCellPainter::DrawContent() {
  // The custom hook is asked only for a cell that has a background. The text is drawn whichever
  // way the background was made.
  if (FViewInfo.HasBackground() && !FViewInfo.CustomDrawBackground(FCanvas)) DrawBackground();
  DrawText();
}

void TmzCustomGridCellPainter::DrawBackground() {
  const TmzPaintParams& params = FViewInfo.Params();
  const TRect r = FViewInfo.BackgroundBounds();
  if (params.Bitmap && !params.Bitmap->Empty()) {
    FCanvas.FillRect(r, params.Bitmap);
  } else {
    FCanvas.SetBrushColor(params.Color);
    FCanvas.FillRect(r);
  }
}

void TmzCustomGridCellPainter::DrawText() {
  const std::string text = FViewInfo.Text();
  if (text.empty()) return;
  const TmzPaintParams& params = FViewInfo.Params();
  if (params.Font) FCanvas.Font().Assign(*params.Font);
  // Set after Assign, which would overwrite the colour. clDefault keeps the colour the font brings
  // along.
  if (params.TextColor != clDefault) FCanvas.Font().SetColor(params.TextColor);
  const TBrushStyle brushStyle = FCanvas.Brush().Style();
  // A clear brush leaves the background visible behind the letters; the old style is put back for
  // whoever draws next.
  FCanvas.Brush().SetStyle(bsClear);
  FCanvas.DrawText(text, FViewInfo.TextAreaBounds(), FViewInfo.TextFlags());
  FCanvas.Brush().SetStyle(brushStyle);
}

void TmzCustomGridCellPainter::DrawBorders() {
  // Later sides paint over earlier ones at shared corners, so the bottom border wins both of its
  // corners.
  for (const TmzBorder side : {bLeft, bTop, bRight, bBottom}) {
    if (!FViewInfo.Borders().Contains(side)) continue;
    FCanvas.SetBrushColor(FViewInfo.BorderColor(side));
    FCanvas.FillRect(FViewInfo.BorderBounds(side));
  }
}
