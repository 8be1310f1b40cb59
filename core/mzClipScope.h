#pragma once
// Keeps a canvas's clip region for the length of a scope and puts it back when the scope ends, on an
// exception too:
//
//   const TmzClipScope clip(ACanvas);
//   ACanvas.IntersectClip(bounds);
//   ...draw...
//
// Painting code narrows or widens the clip inside such a scope; never by a saved region put back by
// hand.
#include <memory>

#include "core/mzCanvas.h"

class [[nodiscard]] TmzClipScope {
public:
  // ACanvas outlives the scope.
  explicit TmzClipScope(TmzCanvas& ACanvas) : FCanvas(ACanvas), FSaved(ACanvas.GetClipRegion()) {}
  ~TmzClipScope() { FCanvas.SetClipRegion(std::move(FSaved), rgoReplace); }
  TmzClipScope(const TmzClipScope&) = delete;
  TmzClipScope& operator=(const TmzClipScope&) = delete;

  // The clip region the canvas gets back (the one it had when the scope began).
  const TmzRegion& Saved() const { return *FSaved; }

private:
  TmzCanvas& FCanvas;
  std::unique_ptr<TmzRegion> FSaved;
};
