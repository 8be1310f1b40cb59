#pragma once
// The scroll bar bookkeeping of a scrollable control, without the control: one data record per
// direction and the fix-point update that decides which bars show.
//
// Flow: Update clears the records' visibility and lets the host fill them (InitScrollBarsParameters
// calls SetData) until the visibility stops changing; bars that are visible only because of each
// other are dropped; a nested update that would undo the outer one's visibility change (show/hide
// oscillation) keeps the bar visible but disabled instead. Then the host applies the records, and
// re-lays out when a bar's visibility changed (which nests an update) or places the bars otherwise.
#include "core/mzScrollBar.h"

struct TmzScrollBarData {
  int Min = 0;
  int Max = 100;
  int Position = 0;
  int PageSize = 0;
  short SmallChange = 1;
  short LargeChange = 1;
  bool Enabled = true;
  bool Visible = false;
  bool AllowShow = true;
  bool AllowHide = true;
};

class ImzScrollBarsHost {
public:
  virtual ~ImzScrollBarsHost() = default;
  // Calls SetData for both directions.
  virtual void InitScrollBarsParameters() = 0;
  virtual bool IsPixelScrollBar(TScrollBarKind AKind) = 0;
  // The height of the horizontal bar, the width of the vertical one.
  virtual int ScrollBarThickness(TScrollBarKind AKind) = 0;
  // Whether the bar itself is shown now.
  virtual bool ScrollBarShown(TScrollBarKind AKind) = 0;
  virtual void ApplyScrollBarData(TScrollBarKind AKind, const TmzScrollBarData& AData) = 0;
  // A bar appeared or disappeared: the host re-lays out (and updates the bars again).
  virtual void ScrollBarsVisibilityChanged() = 0;
  // Nothing appeared or disappeared: the host shows the size grip and places bars and grip.
  virtual void PlaceScrollBars() = 0;
};

class TmzScrollBarsUpdater {
public:
  explicit TmzScrollBarsUpdater(ImzScrollBarsHost& AHost) : FHost(AHost) {}

  const TmzScrollBarData& Data(TScrollBarKind AKind) const { return FData[AKind]; }
  // Fills a record. AAllowShow is combined with AScrollBars (the directions the control may show).
  // A range that cannot scroll hides the bar (AAllowHide) or leaves it visible but disabled with its
  // previous range.
  void SetData(TScrollBarKind AKind, int AMin, int AMax, int ASmallChange, int APageSize, int APosition,
               bool AAllowShow, bool AAllowHide, TScrollStyle AScrollBars);
  // While calculating, visibility comes from the records; otherwise from the bars.
  bool Calculating() const { return FCalculating; }
  bool IsVisible(TScrollBarKind AKind) const;

  void Lock() { ++FLockCount; }
  // The last unlock runs an update that was asked for meanwhile.
  void Unlock();
  bool Locked() const { return FLockCount > 0; }
  void Update();

private:
  void Calculate();

  ImzScrollBarsHost& FHost;
  TmzScrollBarData FData[2];
  int FLockCount = 0;
  bool FUpdateNeeded = false;
  bool FUpdating = false;
  bool FCalculating = false;
  bool FConcluded = false;
  bool FInitialVisible[2] = {false, false};
};
