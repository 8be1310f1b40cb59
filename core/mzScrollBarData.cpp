#include "core/mzScrollBarData.h"
#include "platform/base/ScopedValue.h"

namespace {
constexpr TScrollBarKind Kinds[] = {sbHorizontal, sbVertical};
constexpr int MaxCalculationRuns = 8;  // a host whose bars keep toggling must not hang the update

TScrollBarKind Other(TScrollBarKind AKind) { return AKind == sbHorizontal ? sbVertical : sbHorizontal; }
}  // namespace

void TmzScrollBarsUpdater::SetData(TScrollBarKind AKind, int AMin, int AMax, int ASmallChange, int APageSize,
                                   int APosition, bool AAllowShow, bool AAllowHide, TScrollStyle AScrollBars) {
  TmzScrollBarData& d = FData[AKind];
  const bool directionAllowed =
      AScrollBars == ssBoth || (AKind == sbHorizontal ? AScrollBars == ssHorizontal : AScrollBars == ssVertical);
  d.AllowShow = AAllowShow && directionAllowed;
  d.AllowHide = AAllowHide;
  if (!d.AllowShow) {
    d.Visible = false;
    return;
  }
  // A page covering the whole range cannot scroll: 0..99 with page 100 fails, page 99 passes. The
  // sum is done in long long so that a wide range does not overflow.
  if (AMin > AMax || (long long)APageSize >= (long long)AMax - AMin + 1 || APosition < AMin) {
    if (AAllowHide) {
      d.Visible = false;
    } else {
      d.Visible = true;
      d.Enabled = false;
    }
    return;
  }
  d.Min = AMin;
  d.Max = AMax;
  d.PageSize = APageSize;
  d.SmallChange = short(ASmallChange);
  d.LargeChange = short(APageSize);
  d.Position = APosition;
  d.Enabled = true;
  d.Visible = true;
}

bool TmzScrollBarsUpdater::IsVisible(TScrollBarKind AKind) const {
  return FCalculating ? FData[AKind].Visible : FHost.ScrollBarShown(AKind);
}

void TmzScrollBarsUpdater::Unlock() {
  if (FLockCount == 0 || --FLockCount > 0) return;
  if (FUpdateNeeded) Update();
}

void TmzScrollBarsUpdater::Calculate() {
  const TScopedValue<bool> calculating(FCalculating, true);
  for (TScrollBarKind kind : Kinds) FData[kind].Visible = false;
  for (int run = 0; run < MaxCalculationRuns; ++run) {
    const bool h = FData[sbHorizontal].Visible, v = FData[sbVertical].Visible;
    FHost.InitScrollBarsParameters();
    if (h == FData[sbHorizontal].Visible && v == FData[sbVertical].Visible) break;
  }
  // Bars that are there only because of each other go together.
  bool both = true;
  for (TScrollBarKind kind : Kinds)
    both = both && FData[kind].Visible && FData[kind].Enabled && FData[kind].AllowHide;
  if (!both) return;
  bool marked[2] = {false, false};
  for (TScrollBarKind kind : Kinds) {
    const TmzScrollBarData& d = FData[kind];
    marked[kind] = FHost.IsPixelScrollBar(kind) &&
                   (long long)d.PageSize + FHost.ScrollBarThickness(Other(kind)) >= (long long)d.Max - d.Min + 1;
  }
  if (!marked[sbHorizontal] || !marked[sbVertical]) return;
  for (TScrollBarKind kind : Kinds) {
    const TmzScrollBarData d = FData[kind];
    SetData(kind, d.Min, d.Max, d.SmallChange, d.PageSize + FHost.ScrollBarThickness(Other(kind)), d.Position,
            d.AllowShow, d.AllowHide, ssBoth);
  }
}

void TmzScrollBarsUpdater::Update() {
  if (FLockCount > 0) {
    FUpdateNeeded = true;
    return;
  }
  FUpdateNeeded = false;
  const bool outer = !FUpdating;
  if (outer) {
    for (TScrollBarKind kind : Kinds) FInitialVisible[kind] = FHost.ScrollBarShown(kind);
    FUpdating = true;
  }
  struct TEnd {
    TmzScrollBarsUpdater* Self;
    bool Outer;
    ~TEnd() {
      if (!Outer) return;
      Self->FUpdating = false;
      Self->FConcluded = false;
    }
  } end{this, outer};

  const bool before[2] = {FHost.ScrollBarShown(sbHorizontal), FHost.ScrollBarShown(sbVertical)};
  // Once concluded, nested updates reuse the forced records; recalculating would start the
  // oscillation again.
  if (!FConcluded) Calculate();
  if (!outer && FData[sbHorizontal].Visible == FInitialVisible[sbHorizontal] &&
      FData[sbVertical].Visible == FInitialVisible[sbVertical]) {
    // Undoing the outer update would flicker: keep the bar, but disabled.
    FConcluded = true;
    // Example: no bar at first, the outer update shows the vertical one, and the new layout no
    // longer needs it. It stays visible but disabled.
    for (TScrollBarKind kind : Kinds)
      if (FData[kind].Visible != before[kind]) {
        FData[kind].Visible = true;
        FData[kind].Enabled = false;
      }
  }
  for (TScrollBarKind kind : Kinds) FHost.ApplyScrollBarData(kind, FData[kind]);
  // Compares what the host really shows, not what the records asked for.
  if (FHost.ScrollBarShown(sbHorizontal) != before[sbHorizontal] ||
      FHost.ScrollBarShown(sbVertical) != before[sbVertical])
    FHost.ScrollBarsVisibilityChanged();
  else
    FHost.PlaceScrollBars();
}
