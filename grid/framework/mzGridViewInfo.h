#pragma once
// The view info: a view's geometry, computed once per change and read by the painter and the hit
// test. It creates and owns the view's site window and places it.
//
// Flow: Recalculate(bounds) sets the site's bounds, takes its client rectangle (inside the scroll
// bars) as ClientBounds, runs the view's own layout (Calculate), then the after-layout hook and
// UpdateSiteVisibility; those two run even when the layout fails. Recalculate never nests.
#include <memory>

#include "grid/framework/mzGridCustomView.h"
#include "platform/ui/GraphicsTypes.h"

class TmzCustomGridHitTest;

class TmzCustomGridViewInfo : public TmzGridViewHandler {
public:
  // The left at which a hidden site that still holds the focus is kept out of sight.
  static constexpr int ParkedLeft = 30000;
  // The mouse position remembered when there is no window to ask.
  static constexpr int NoMousePos = 2147483647;

  explicit TmzCustomGridViewInfo(TmzCustomGridView* AGridView);
  ~TmzCustomGridViewInfo() override;
  // Creates the site (CreateSite).
  void AfterConstruction() override;

  // Owned; no owner component, no parent until UpdateSiteVisibility gives it one.
  TmzGridSite* Site() const { return FSite.get(); }
  // The site's bounds as last calculated, and its client rectangle inside the scroll bars.
  const TRect& Bounds() const { return FBounds; }
  const TRect& ClientBounds() const { return FClientBounds; }
  bool IsCalculating() const { return FCalculating; }
  // The mouse position in site coordinates at the last recalculation.
  TPoint MousePos() const { return FMousePos; }

  // Lays the view out in ABounds (in the parent's coordinates). Returns at once when already
  // recalculating.
  void Recalculate(const TRect& ABounds);
  // The hit test at P (site coordinates): the view's own, else TmzGridViewNoneHitTest at P bound to
  // the view. The instance belongs to the hit-test registry.
  TmzCustomGridHitTest* GetHitTest(const TPoint& P);
  // Attaches the site to the grid (visible), or detaches it, or parks it at ParkedLeft when it
  // holds the focus.
  virtual void UpdateSiteVisibility(bool AVisible);
  // The height and width the view wants inside ASpace (details sites); base: ASpace's.
  virtual int GetHeight(const TRect& ASpace);
  virtual int GetWidth(const TRect& ASpace);

protected:
  virtual std::unique_ptr<TmzGridSite> CreateSite();
  // The view's own layout, inside ClientBounds; nothing here.
  virtual void Calculate() {}
  // After the layout: the controller's after-layout hook.
  virtual void AfterCalculate();
  // The view's cells' hit test at P, or null.
  virtual TmzCustomGridHitTest* GetViewHitTest(const TPoint& P);
  // Whether the site may lose its parent now (it holds no focus).
  virtual bool CanRemoveSite() const;
  // Record views dock parts (the filter box) at the edges and narrow ClientBounds to what remains.
  void SetClientBounds(const TRect& AValue) { FClientBounds = AValue; }

private:
  void RememberMousePos();

  std::unique_ptr<TmzGridSite> FSite;
  TRect FBounds;
  TRect FClientBounds;
  TPoint FMousePos{NoMousePos, NoMousePos};
  bool FCalculating = false;
  bool FUpdatingSiteVisibility = false;
};
