#pragma once
// The view painter: draws what the view info computed into the site. It keeps the still unpainted
// part of ClientBounds as a region: the content subtracts what it covers (ExcludeFromBackground)
// and the background (bitmap tiled, else the Background colour) is filled once into the rest.
#include <memory>

#include "core/mzCanvas.h"
#include "grid/framework/mzGridCustomView.h"

class TmzCustomGridPainter : public TmzGridViewHandler {
public:
  using TmzGridViewHandler::TmzGridViewHandler;

  // Before-paint hook, content, background, after-paint hook.
  void Paint(TmzCanvas& ACanvas);
  // The canvas Paint runs on; null outside Paint.
  TmzCanvas* Canvas() const { return FCanvas; }
  // All three invalidate the site window.
  void Invalidate();
  void InvalidateRect(const TRect& ARect);
  void InvalidateRegion(const TmzRegion& ARegion);
  // Takes ARect out of the background still to be filled (during Paint).
  void ExcludeFromBackground(const TRect& ARect);
  // A dotted focus frame around R while the grid holds the focus; else, unless hidden, R's edges
  // inverted.
  void PaintFocusRect(const TRect& R, bool AHideFocusRect);

protected:
  // The view's cells; nothing here.
  virtual void PaintContent() {}
  virtual void PaintBackground();
  // What is left to fill (during Paint).
  TmzRegion* BackgroundRegion() const { return FBackgroundRegion.get(); }

private:
  TmzCanvas* FCanvas = nullptr;
  std::unique_ptr<TmzRegion> FBackgroundRegion;
};
