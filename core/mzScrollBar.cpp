#include "core/mzScrollBar.h"

#include <algorithm>

#include "lookandfeel/mzTheme.h"
#include "platform/base/Exception.h"
#include "platform/base/ResourceText.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/Timer.h"
#include "platform/ui/VisualStyles.h"

namespace {
const TResourceString sScrollBarOutOfRange{"mzScrollBarOutOfRange", "Scrollbar property out of range"};

constexpr int InitialRepeatInterval = 400;
constexpr int RepeatInterval = 60;
constexpr int TrackingZoneAcross = 136;
constexpr int TrackingZoneAlong = 34;

bool IsHorz(TScrollBarKind AKind) { return AKind == sbHorizontal; }

// Along-the-bar coordinates of a rectangle.
int Start(const TRect& R, TScrollBarKind AKind) { return IsHorz(AKind) ? R.Left : R.Top; }
int End(const TRect& R, TScrollBarKind AKind) { return IsHorz(AKind) ? R.Right : R.Bottom; }
TRect Slice(const TRect& R, TScrollBarKind AKind, int AStart, int AEnd) {
  if (AEnd <= AStart) return {};
  return IsHorz(AKind) ? Rect(AStart, R.Top, AEnd, R.Bottom) : Rect(R.Left, AStart, R.Right, AEnd);
}
}  // namespace

// --- Geometry ------------------------------------------------------------------------------------

TmzScrollBarGeometry CalcScrollBarGeometry(const TmzScrollBarGeometryParams& P) {
  TmzScrollBarGeometry g;
  const TRect& r = P.Bounds;
  if (r.IsEmpty()) return g;
  const int lo = Start(r, P.Kind), hi = End(r, P.Kind);
  // A bar too short for two full buttons is split between them: 20 pixels with ButtonSize 16 gives
  // two 10-pixel buttons and an empty track.
  const int button = std::min(P.ButtonSize, (hi - lo) / 2);
  g.LineUp = Slice(r, P.Kind, lo, lo + button);
  g.LineDown = Slice(r, P.Kind, hi - button, hi);
  g.Track = Slice(r, P.Kind, lo + button, hi - button);
  const int trackStart = lo + button;
  const int track = std::max(0, hi - lo - 2 * button);
  // Returning here leaves the thumb and page areas empty but the track filled in. The check also
  // guarantees that the thumb fits the track and that Max - Min is not zero in the division below.
  if (!P.Enabled || track < P.MinThumbSize || P.Max == P.Min) return g;
  int length, offset;
  if (P.PageSize > 0) {
    const long long range = (long long)P.Max - P.Min + 1;
    length = int(std::min<long long>(track, (long long)P.PageSize * track / range));
    length = std::max(length, P.MinThumbSize);
    const long long scrollRange = range - P.PageSize;  // max - min - page + 1
    // The thumb reaches the end of the track at Max - PageSize + 1, although Position may go up to
    // Max. With 0..100 and page 10, positions 91 to 100 all put it at the end.
    const long long pos = std::min<long long>((long long)P.Position - P.Min, scrollRange);
    offset = scrollRange > 0 ? int((long long)(track - length) * std::max(0LL, pos) / scrollRange) : 0;
  } else {
    length = std::min(P.SystemThumbSize, track);
    offset = int((long long)(track - length) * (P.Position - P.Min) / ((long long)P.Max - P.Min));
  }
  offset = std::clamp(offset, 0, track - length);
  g.Thumb = Slice(r, P.Kind, trackStart + offset, trackStart + offset + length);
  g.PageUp = Slice(r, P.Kind, trackStart, trackStart + offset);
  g.PageDown = Slice(r, P.Kind, trackStart + offset + length, hi - button);
  return g;
}

// The track itself is not tested, so on a bar without a thumb the space between the buttons gives
// sbpNone and a press there does nothing.
TmzScrollBarPart ScrollBarHitTest(const TmzScrollBarGeometry& G, TPoint P) {
  if (G.LineUp.Contains(P)) return sbpLineUp;
  if (G.LineDown.Contains(P)) return sbpLineDown;
  if (G.Thumb.Contains(P)) return sbpThumbnail;
  if (G.PageUp.Contains(P)) return sbpPageUp;
  if (G.PageDown.Contains(P)) return sbpPageDown;
  return sbpNone;
}

// Inverse of the offset calculation in CalcScrollBarGeometry, also rounding down. With 0..100,
// page 10, an 89-pixel track and an 8-pixel thumb, offset 40 gives 91 * 40 / 81 = 44, and the last
// offset, 81, gives 91.
int ScrollBarPositionFromThumb(const TmzScrollBarGeometryParams& P, const TmzScrollBarGeometry& G,
                               int AThumbOffset) {
  const int track = IsHorz(P.Kind) ? G.Track.Width() : G.Track.Height();
  const int thumb = IsHorz(P.Kind) ? G.Thumb.Width() : G.Thumb.Height();
  if (track - thumb <= 0) return P.Min;
  const long long range = P.PageSize > 0 ? (long long)P.Max - P.Min - P.PageSize + 1 : (long long)P.Max - P.Min;
  return int(range * AThumbOffset / (track - thumb) + P.Min);
}

TRect ScrollBarTrackingZone(TScrollBarKind AKind, const TRect& ABarBounds) {
  TRect r = ABarBounds;
  if (IsHorz(AKind))
    InflateRect(r, TrackingZoneAlong, TrackingZoneAcross);
  else
    InflateRect(r, TrackingZoneAcross, TrackingZoneAlong);
  return r;
}

// --- TmzScrollBar --------------------------------------------------------------------------------

TmzScrollBar::TmzScrollBar(TComponent* AOwner)
    : TCustomControl(AOwner),
      FLookAndFeel(MakeObject<TmzLookAndFeel>(this)),
      FTimer(MakeObject<TTimer>()),
      FThemeNotificator(MakeObject<TbwThemeChangedNotificator>()) {
  RegisterResourceTexts({sScrollBarOutOfRange});
  FTimer->SetEnabled(false);
  FTimer->SetInterval(InitialRepeatInterval);
  FTimer->OnTimer = [this](TObject*) { RepeatTimerTick(); };
  FLookAndFeel->OnLookAndFeelChanged = [this](TObject*, TmzLookAndFeelValues) {
    UpdateMinThumbSize();
    UpdateGeometry();
    Invalidate();
  };
  FThemeNotificator->OnThemeChanged = [this](TObject*) {
    UpdateMinThumbSize();
    UpdateGeometry();
    Invalidate();
  };
  UpdateMinThumbSize();
  SetBounds(0, 0, 121, GetHScrollBarHeight());
}

TmzScrollBar::~TmzScrollBar() {
  BeginDestroy();
  FTimer->SetEnabled(false);
}

void TmzScrollBar::SetKind(TScrollBarKind AValue) {
  if (FKind == AValue) return;
  FKind = AValue;
  SetBounds(Left(), Top(), Height(), Width());
  UpdateGeometry();
  Invalidate();
}

void TmzScrollBar::SetScrollParams(int AMin, int AMax, int APosition, int APageSize) {
  // Thrown before any field is written, so a rejected call leaves the bar as it was.
  if (AMax < AMin || AMax < APageSize) throw EInvalidOperation(GetResourceText(sScrollBarOutOfRange));
  APosition = std::clamp(APosition, AMin, AMax);
  const bool changed = APosition != FPosition;
  if (AMin == FMin && AMax == FMax && APageSize == FPageSize && !changed) return;
  FMin = AMin;
  FMax = AMax;
  FPageSize = APageSize;
  FPosition = APosition;
  // A new position enables a disabled bar; a change of range or page alone does not.
  if (changed) SetEnabled(true);
  UpdateGeometry();
  Invalidate();
  // Fired last, so the handler sees the new range, position and geometry. If it sets the same
  // position again, the early return above ends the recursion.
  if (changed && OnChange) OnChange(this);
}

void TmzScrollBar::SetEnabled(bool AValue) {
  if (!AValue) CancelPress();
  if (AValue == Enabled()) return;
  TCustomControl::SetEnabled(AValue);
  // The geometry depends on the enabled state: a disabled bar has no thumb and no page areas.
  UpdateGeometry();
  Invalidate();
}

void TmzScrollBar::SetVisible(bool AValue) {
  if (!AValue) CancelPress();
  TCustomControl::SetVisible(AValue);
}

TmzScrollBarGeometryParams TmzScrollBar::GeometryParams() const {
  TmzScrollBarGeometryParams p;
  p.Kind = FKind;
  p.Bounds = ClientRect();
  p.Min = FMin;
  p.Max = FMax;
  p.PageSize = FPageSize;
  p.Position = FPosition;
  p.Enabled = Enabled();
  p.ButtonSize = IsHorz(FKind) ? GetHScrollBarHeight() : GetVScrollBarWidth();
  p.SystemThumbSize = p.ButtonSize;
  p.MinThumbSize = FMinThumbSize;
  return p;
}

void TmzScrollBar::UpdateGeometry() { FGeometry = CalcScrollBarGeometry(GeometryParams()); }

// The thumb is at least 8 pixels long; with painter style 3 it grows to the themed gripper's size
// along the bar, so that the gripper fits inside it.
void TmzScrollBar::UpdateMinThumbSize() {
  FMinThumbSize = 8;
  if (FLookAndFeel->Painter()->GetPainterStyle() == 3) {
    const TSize gripper =
        GetThemePartSize(GetThemeHandle(thScrollBar), IsHorz(FKind) ? sbtpGripperHorz : sbtpGripperVert, 0);
    FMinThumbSize = std::max(8, IsHorz(FKind) ? gripper.cx : gripper.cy);
  }
}

void TmzScrollBar::BoundsChanged() {
  TCustomControl::BoundsChanged();
  UpdateGeometry();
}

bool TmzScrollBar::PainterHotTracks() const { return FLookAndFeel->Painter()->IsButtonHotTracked(); }

TmzButtonState TmzScrollBar::PartState(TmzScrollBarPart APart) const {
  if (!Enabled()) return mzbsDisabled;
  if (APart == sbpThumbnail && !PainterHotTracks()) return mzbsNormal;
  // A pressed part looks pressed only while the mouse is over it. Dragging off an arrow shows it
  // normal again, and no other part turns hot until the release.
  if (APart == FPressedPart && APart == FHotPart) return mzbsPressed;
  if (APart == FHotPart && FPressedPart == sbpNone && !IsDesigning()) return mzbsHot;
  return mzbsNormal;
}

void TmzScrollBar::Paint() {
  const TRect client = ClientRect();
  if (client.IsEmpty()) return;
  if (FBitmap.Width() != client.Width() || FBitmap.Height() != client.Height()) {
    FBitmap.SetSize(client.Width(), client.Height());
    // The canvas wraps the bitmap's own canvas, so it is dropped on a resize and created anew
    // below.
    FBitmapCanvas.reset();
  }
  if (!FBitmapCanvas) FBitmapCanvas = std::make_unique<TmzCanvas>(&FBitmap.Canvas());
  TmzLookAndFeelPainterClass painter = FLookAndFeel->Painter();
  const bool horz = IsHorz(FKind);
  TmzCanvas& canvas = *FBitmapCanvas;
  // Without a thumb the page rectangles are empty too, so the whole track is painted as one
  // disabled page area.
  if (FGeometry.Thumb.IsEmpty())
    painter->PaintScrollBarPart(canvas, horz, FGeometry.Track, sbpPageUp, mzbsDisabled);
  else
    painter->PaintScrollBarPart(canvas, horz, FGeometry.Thumb, sbpThumbnail, PartState(sbpThumbnail));
  painter->PaintScrollBarPart(canvas, horz, FGeometry.LineUp, sbpLineUp, PartState(sbpLineUp));
  painter->PaintScrollBarPart(canvas, horz, FGeometry.LineDown, sbpLineDown, PartState(sbpLineDown));
  painter->PaintScrollBarPart(canvas, horz, FGeometry.PageUp, sbpPageUp, PartState(sbpPageUp));
  painter->PaintScrollBarPart(canvas, horz, FGeometry.PageDown, sbpPageDown, PartState(sbpPageDown));
  Canvas().DrawBitmapRect(client, FBitmap, Rect(0, 0, client.Width(), client.Height()));
}

void TmzScrollBar::Scroll(TScrollCode ACode, int& APosition) {
  CallEvent(OnScroll, this, ACode, APosition);
  APosition = std::clamp(APosition, FMin, FMax);
}

void TmzScrollBar::Step(TScrollCode ACode) {
  int position = FPosition;
  switch (ACode) {
    case scLineUp:
      position -= FSmallChange;
      break;
    case scLineDown:
      position += FSmallChange;
      break;
    case scPageUp:
      position -= FLargeChange;
      break;
    case scPageDown:
      position += FLargeChange;
      break;
    case scTop:
      position = FMin;
      break;
    case scBottom:
      position = FMax;
      break;
    default:
      break;
  }
  // Clamped before OnScroll so that the handler is offered a reachable position: 98 plus a change
  // of 5 becomes 100 when FMax is 100. Scroll clamps again, since the handler may write anything.
  position = std::clamp(position, FMin, FMax);
  Scroll(ACode, position);
  SetPosition(position);
}

void TmzScrollBar::MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  TCustomControl::MouseDown(AButton, AShift, AX, AY);
  if (AButton != mbLeft || !Enabled()) return;
  FMousePos = {AX, AY};
  const TmzScrollBarPart part = ScrollBarHitTest(FGeometry, FMousePos);
  if (part == sbpNone) return;
  FPressedPart = part;
  FHotPart = part;
  FRepeated = false;
  switch (part) {
    case sbpThumbnail:
      FDownMousePos = FMousePos;
      FDownPosition = FPosition;
      // Tracking measures from these three values, not from the previous mouse move, so rounding
      // does not add up during a drag.
      FDownThumbOffset = Start(FGeometry.Thumb, FKind) - Start(FGeometry.Track, FKind);
      break;
    default:
      Step(part == sbpLineUp     ? scLineUp
           : part == sbpLineDown ? scLineDown
           : part == sbpPageUp   ? scPageUp
                                 : scPageDown);
      FTimer->SetInterval(InitialRepeatInterval);
      FTimer->SetEnabled(true);
      break;
  }
  Invalidate();
}

void TmzScrollBar::RepeatTimerTick() {
  // An OnScroll or OnChange handler may disable or hide the bar during the first Step, which
  // cancels the press before MouseDown starts the timer. The first tick then stops it here.
  if (FPressedPart == sbpNone || FPressedPart == sbpThumbnail) {
    FTimer->SetEnabled(false);
    return;
  }
  // The timer keeps running while the mouse is off the part, and stepping resumes when it returns.
  // This also ends paging once the thumb has arrived under the mouse.
  if (ScrollBarHitTest(FGeometry, FMousePos) != FPressedPart) return;
  const TmzScrollBarPart part = FPressedPart;
  Step(part == sbpLineUp     ? scLineUp
       : part == sbpLineDown ? scLineDown
       : part == sbpPageUp   ? scPageUp
                             : scPageDown);
  // The first repeat waits the long initial interval; after it the timer switches to the short
  // one.
  if (!FRepeated) {
    FRepeated = true;
    FTimer->SetInterval(RepeatInterval);
  }
}

void TmzScrollBar::TrackThumb(TPoint AMouse) {
  // Outside the tracking zone this start value stands, which makes the thumb snap back.
  int position = FDownPosition;
  if (FUnlimitedTracking || ScrollBarTrackingZone(FKind, ClientRect()).Contains(AMouse)) {
    const int track = IsHorz(FKind) ? FGeometry.Track.Width() : FGeometry.Track.Height();
    const int thumb = IsHorz(FKind) ? FGeometry.Thumb.Width() : FGeometry.Thumb.Height();
    const int delta = IsHorz(FKind) ? AMouse.X - FDownMousePos.X : AMouse.Y - FDownMousePos.Y;
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    const int offset = std::clamp(FDownThumbOffset + delta, 0, std::max(0, track - thumb));
    position = ScrollBarPositionFromThumb(GeometryParams(), FGeometry, offset);
  }
  Scroll(scTrack, position);
  if (position != FPosition) {
    // While tracking the position is shown without OnChange; the release reports it.
    FPosition = position;
    UpdateGeometry();
    Invalidate();
  }
}

void TmzScrollBar::MouseMove(TShiftState AShift, int AX, int AY) {
  TCustomControl::MouseMove(AShift, AX, AY);
  FMousePos = {AX, AY};
  // Tracking runs first because it can move the thumb, and the hit test below needs the new
  // geometry.
  if (FPressedPart == sbpThumbnail) TrackThumb(FMousePos);
  SetHotPart(ScrollBarHitTest(FGeometry, FMousePos));
}

void TmzScrollBar::MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  TCustomControl::MouseUp(AButton, AShift, AX, AY);
  if (AButton != mbLeft || FPressedPart == sbpNone) return;
  const TmzScrollBarPart pressed = FPressedPart;
  FPressedPart = sbpNone;
  FTimer->SetEnabled(false);
  if (pressed == sbpThumbnail) {
    int position = FPosition;
    Scroll(scPosition, position);
    FPosition = FDownPosition;  // OnChange reports the whole drag once
    SetPosition(position);
    // Needed when the final position equals the one at the press: SetPosition then returns early,
    // and the rectangles would still show the last tracked position.
    UpdateGeometry();
  }
  // A local copy: what a handler writes to it at scEndScroll is not applied.
  int position = FPosition;
  Scroll(scEndScroll, position);
  SetHotPart(ScrollBarHitTest(FGeometry, {AX, AY}));
  Invalidate();
}

void TmzScrollBar::MouseLeave() {
  TCustomControl::MouseLeave();
  // During a press the hot part is left to MouseMove and MouseUp.
  if (FPressedPart == sbpNone) SetHotPart(sbpNone);
}

void TmzScrollBar::SetHotPart(TmzScrollBarPart APart) {
  if (FHotPart == APart) return;
  FHotPart = APart;
  // A pressed arrow or page area must be redrawn even without hot tracking, since its pressed look
  // depends on whether the mouse is over it.
  if (PainterHotTracks() || FPressedPart == sbpLineUp || FPressedPart == sbpLineDown ||
      FPressedPart == sbpPageUp || FPressedPart == sbpPageDown)
    Invalidate();
}

void TmzScrollBar::CancelPress() {
  FTimer->SetEnabled(false);
  if (FPressedPart == sbpNone) return;
  FPressedPart = sbpNone;
  Invalidate();
}
