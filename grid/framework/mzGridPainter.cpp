// The view painter: content first, then the background once into what the content left.
#include "grid/framework/mzGridPainter.h"

#include "core/mzClipScope.h"
#include "grid/framework/mzGridController.h"
#include "grid/framework/mzGridOptions.h"
#include "grid/framework/mzGridSite.h"
#include "grid/framework/mzGridViewInfo.h"
#include "platform/base/ScopedValue.h"

// Both controller hooks run outside the inner block: the canvas and the background region are not
// yet set up in BeforePaint and already released in AfterPaint.
void TmzCustomGridPainter::Paint(TmzCanvas& ACanvas) {
  if (Controller()) Controller()->BeforePaint();
  {
    const TScopedValue<TmzCanvas*> canvas(FCanvas, &ACanvas);
    const TmzClipScope clip(ACanvas);
    // Starts as the full client area and shrinks as content is drawn: with bounds 100 high and
    // rows covering the top 60, the lower 40 remain for the background.
    const TScopedValue<std::unique_ptr<TmzRegion>> background(
        FBackgroundRegion, std::make_unique<TmzRegion>(ViewInfo()->ClientBounds()));
    // Must precede PaintBackground, which fills whatever region is left at that moment; the other
    // way round it would cover the full area.
    PaintContent();
    PaintBackground();
  }
  if (Controller()) Controller()->AfterPaint();
}

void TmzCustomGridPainter::PaintBackground() {
  if (FBackgroundRegion->Empty()) return;
  const TRect& bounds = ViewInfo()->ClientBounds();
  // Both fills below pass the whole bounds, and this clip alone keeps them off the content. The
  // clip scope in Paint undoes it.
  FCanvas->SetClipRegion(*FBackgroundRegion, rgoIntersect);
  TBitmap* bitmap = GridView()->BackgroundBitmaps()
                        ? GridView()->BackgroundBitmaps()->GetBitmap(TmzCustomGridBackgroundBitmaps::bbBackground)
                        : nullptr;
  if (bitmap) {
    FCanvas->FillRect(bounds, bitmap);
    return;
  }
  TmzPaintParams params;
  GridView()->Styles()->GetParams(TmzCustomGridViewStyles::vsBackground, nullptr, nullptr, params);
  FCanvas->SetBrushColor(params.Color);
  FCanvas->FillRect(bounds);
}

void TmzCustomGridPainter::Invalidate() {
  if (Site()) Site()->Invalidate();
}

void TmzCustomGridPainter::InvalidateRect(const TRect& ARect) {
  if (Site()) Site()->InvalidateRect(ARect);
}

void TmzCustomGridPainter::InvalidateRegion(const TmzRegion& ARegion) {
  if (Site()) Site()->InvalidateRegion(ARegion);
}

void TmzCustomGridPainter::ExcludeFromBackground(const TRect& ARect) {
  // Outside Paint there is no region, and the call does nothing.
  if (FBackgroundRegion) FBackgroundRegion->CombineWith(TmzRegion(ARect), rgoDifference);
}

void TmzCustomGridPainter::PaintFocusRect(const TRect& R, bool AHideFocusRect) {
  if (!FCanvas || R.IsEmpty()) return;
  if (GridView()->IsControlFocused()) {
    FCanvas->DrawFocusFrame(R);
  } else if (!AHideFocusRect) {
    // The four strips share no pixel, since a second inversion would restore it. For R = (0, 0,
    // 10, 5) the top strip is row 0, the bottom one row 4, and the sides cover rows 1 to 3 only.
    FCanvas->InvertRect(Rect(R.Left, R.Top, R.Right, R.Top + 1));
    FCanvas->InvertRect(Rect(R.Left, R.Bottom - 1, R.Right, R.Bottom));
    FCanvas->InvertRect(Rect(R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1));
    FCanvas->InvertRect(Rect(R.Right - 1, R.Top + 1, R.Right, R.Bottom - 1));
  }
}
