#pragma once
// A scroll bar drawn entirely by the look-and-feel painter.
//
// Flow: the range, page and position give the part rectangles (CalcScrollBarGeometry, also used by
// hit testing); a press on an arrow or page area scrolls one step and starts the repeat timer; a
// press on the thumb starts tracking, where the thumb follows the mouse inside the tracking zone
// and snaps back outside it. Every step goes through OnScroll, whose handler may change the position.
#include <memory>
#include <string>

#include "core/mzCanvas.h"
#include "lookandfeel/mzLookAndFeel.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/ScrollStyle.h"

class TTimer;
class TbwThemeChangedNotificator;

enum TScrollBarKind { sbHorizontal, sbVertical };
enum TScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll };

using TScrollEvent = TEvent<TScrollCode, int&>;

// --- Geometry (no window needed) -----------------------------------------------------------------

struct TmzScrollBarGeometryParams {
  TScrollBarKind Kind = sbHorizontal;
  TRect Bounds;  // the bar's client rectangle
  int Min = 0, Max = 100, PageSize = 0, Position = 0;
  bool Enabled = true;
  int ButtonSize = 16;  // the system's arrow button size, capped at half the bar
  int MinThumbSize = 8;
  int SystemThumbSize = 16;  // the thumb of a bar without a page size
};

// Empty rectangles for parts that do not exist (no thumb: no thumb and no page areas).
struct TmzScrollBarGeometry {
  TRect LineUp, LineDown, Thumb, PageUp, PageDown;
  // The track between the buttons.
  TRect Track;
};

TmzScrollBarGeometry CalcScrollBarGeometry(const TmzScrollBarGeometryParams& AParams);
// The part at P (sbpNone outside every part).
TmzScrollBarPart ScrollBarHitTest(const TmzScrollBarGeometry& AGeometry, TPoint P);
// The position a thumb whose start lies AThumbOffset pixels into the track stands for.
int ScrollBarPositionFromThumb(const TmzScrollBarGeometryParams& AParams, const TmzScrollBarGeometry& AGeometry,
                               int AThumbOffset);
// Where a tracked thumb still follows the mouse: the bar widened by 136 pixels across and 34 along.
TRect ScrollBarTrackingZone(TScrollBarKind AKind, const TRect& ABarBounds);

// --- Control -------------------------------------------------------------------------------------

class TmzScrollBar : public TCustomControl {
public:
  explicit TmzScrollBar(TComponent* AOwner);
  ~TmzScrollBar() override;

  TScrollBarKind Kind() const { return FKind; }
  // Swaps width and height when the kind changes.
  void SetKind(TScrollBarKind AValue);
  int Min() const { return FMin; }
  int Max() const { return FMax; }
  int PageSize() const { return FPageSize; }
  int Position() const { return FPosition; }
  void SetMin(int AValue) { SetScrollParams(AValue, FMax, FPosition, FPageSize); }
  void SetMax(int AValue) { SetScrollParams(FMin, AValue, FPosition, FPageSize); }
  void SetPageSize(int AValue) { SetScrollParams(FMin, FMax, FPosition, AValue); }
  void SetPosition(int AValue) { SetScrollParams(FMin, FMax, AValue, FPageSize); }
  // Raises EInvalidOperation "Scrollbar property out of range" when AMax < AMin or AMax < APageSize;
  // the position is clamped to [AMin, AMax]. A changed position fires OnChange.
  void SetScrollParams(int AMin, int AMax, int APosition, int APageSize);
  int SmallChange() const { return FSmallChange; }
  void SetSmallChange(int AValue) { FSmallChange = AValue; }
  int LargeChange() const { return FLargeChange; }
  void SetLargeChange(int AValue) { FLargeChange = AValue; }
  // Without it the thumb returns to its start when the mouse leaves the tracking zone.
  bool UnlimitedTracking() const { return FUnlimitedTracking; }
  void SetUnlimitedTracking(bool AValue) { FUnlimitedTracking = AValue; }
  // Owned; setting assigns the given settings.
  TmzLookAndFeel& LookAndFeel() const { return *FLookAndFeel; }
  void SetLookAndFeel(const TmzLookAndFeel& AValue) { FLookAndFeel->Assign(AValue); }

  // One step as the user gives it (OnScroll, then the position and OnChange); scTrack and
  // scPosition leave the position as it is.
  void Step(TScrollCode ACode);

  void SetEnabled(bool AValue) override;
  void SetVisible(bool AValue) override;

  int MinThumbSize() const { return FMinThumbSize; }
  const TmzScrollBarGeometry& Geometry() const { return FGeometry; }
  TmzScrollBarPart PressedPart() const { return FPressedPart; }
  TmzScrollBarPart HotPart() const { return FHotPart; }

  TNotifyEvent OnChange;
  TScrollEvent OnScroll;

protected:
  void Paint() override;
  void MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;
  void MouseMove(TShiftState AShift, int AX, int AY) override;
  void MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;
  void MouseLeave() override;
  void BoundsChanged() override;
  // Runs OnScroll; the returned position is clamped.
  virtual void Scroll(TScrollCode ACode, int& APosition);
  // The repeat timer (for tests that step it).
  TTimer& RepeatTimer() const { return *FTimer; }
  void RepeatTimerTick();
  TmzButtonState PartState(TmzScrollBarPart APart) const;

private:
  TmzScrollBarGeometryParams GeometryParams() const;
  void UpdateGeometry();
  void UpdateMinThumbSize();
  void TrackThumb(TPoint AMouse);
  void CancelPress();
  void SetHotPart(TmzScrollBarPart APart);
  bool PainterHotTracks() const;

  TScrollBarKind FKind = sbHorizontal;
  int FMin = 0, FMax = 100, FPageSize = 0, FPosition = 0;
  int FSmallChange = 1, FLargeChange = 1;
  bool FUnlimitedTracking = false;
  std::unique_ptr<TmzLookAndFeel> FLookAndFeel;
  TBitmap FBitmap;
  std::unique_ptr<TmzCanvas> FBitmapCanvas;
  std::unique_ptr<TTimer> FTimer;
  std::unique_ptr<TbwThemeChangedNotificator> FThemeNotificator;
  int FMinThumbSize = 8;
  TmzScrollBarGeometry FGeometry;
  TmzScrollBarPart FPressedPart = sbpNone;
  TmzScrollBarPart FHotPart = sbpNone;
  TPoint FMousePos{-1, -1};
  TPoint FDownMousePos;
  int FDownPosition = 0;
  int FDownThumbOffset = 0;
  bool FRepeated = false;
};
