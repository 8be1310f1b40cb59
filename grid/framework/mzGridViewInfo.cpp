// The view info base: recalculation, site visibility and the hit test fallback.
#include "grid/framework/mzGridViewInfo.h"

#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridController.h"
#include "grid/framework/mzGridCustomizationForm.h"
#include "grid/framework/mzGridHitTests.h"
#include "grid/framework/mzGridSite.h"
#include "platform/base/ScopedValue.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Mouse.h"

TmzCustomGridViewInfo::TmzCustomGridViewInfo(TmzCustomGridView* AGridView) : TmzGridViewHandler(AGridView) {}

TmzCustomGridViewInfo::~TmzCustomGridViewInfo() = default;

// The site is made here and not in the constructor because CreateSite is virtual, and a derived
// class's override is not reached while the base constructor runs.
void TmzCustomGridViewInfo::AfterConstruction() {
  TmzGridViewHandler::AfterConstruction();
  FSite = CreateSite();
}

std::unique_ptr<TmzGridSite> TmzCustomGridViewInfo::CreateSite() {
  return std::unique_ptr<TmzGridSite>(TComponent::Create<TmzGridSite>(nullptr, this));
}

// Three cases: without a parent or in design mode there is no usable pointer, so the NoMousePos
// marker is stored. A site in view converts the pointer to its own coordinates. A parked site
// keeps the position remembered before, since a conversion relative to ParkedLeft would be
// meaningless.
void TmzCustomGridViewInfo::RememberMousePos() {
  if (!FSite->Parent() || FSite->IsDesigning())
    FMousePos = {NoMousePos, NoMousePos};
  else if (!FSite->IsParked())
    FMousePos = FSite->ScreenToClient(GetCursorPos());
}

void TmzCustomGridViewInfo::Recalculate(const TRect& ABounds) {
  if (FCalculating) return;
  // Taken before SetBoundsRect, so the position is relative to the place where the site still
  // stands.
  RememberMousePos();
  FCalculating = true;
  // The after-layout hook and the site's visibility follow a failed layout too.
  const auto finish = [this] {
    // Cleared before the hooks run, so a Recalculate requested by the after-layout hook is carried
    // out and not dropped as nested.
    FCalculating = false;
    AfterCalculate();
    UpdateSiteVisibility(GridView()->IsShown());
  };
  try {
    FBounds = ABounds;
    FSite->SetBoundsRect(ABounds);
    // Read only after the site has its new bounds, because the client rectangle follows from them.
    // Calculate may narrow it further through SetClientBounds.
    FClientBounds = FSite->GetClientBounds();
    Calculate();
  } catch (...) {
    // An exception from the hooks is swallowed here so that the layout's own exception is the one
    // that reaches the caller.
    try {
      finish();
    } catch (...) {}
    throw;
  }
  finish();
}

void TmzCustomGridViewInfo::AfterCalculate() {
  // The parts a screen reader may hold were made anew: those that are gone answer as invalid.
  NotifyAccessibleStructure(FSite.get());
  if (Controller()) Controller()->AfterLayout();
}

bool TmzCustomGridViewInfo::CanRemoveSite() const {
  TmzCustomGrid* grid = Grid();
  if (!grid || GridView()->IsDestroying()) return true;
  if (FSite->Focused()) return false;
  // A detail's site inside this one holds the focus.
  TmzCustomGridView* focused = grid->FocusedView();
  // Climbs the parent chain from the focused view's site. Meeting this site on the way means that
  // detaching it would take the focused window along.
  if (focused && focused != GridView() && focused->Site())
    for (TControl* parent = focused->Site()->Parent(); parent; parent = parent->Parent())
      if (parent == FSite.get()) return false;
  return true;
}

void TmzCustomGridViewInfo::UpdateSiteVisibility(bool AVisible) {
  if (FUpdatingSiteVisibility) return;
  // A call that arrives while the parent or the focus is being changed returns at once, so the two
  // changes cannot interleave.
  const TScopedValue<bool> updating(FUpdatingSiteVisibility, true);
  RememberMousePos();
  if (AVisible) {
    // A detail view's site goes inside its master's site. A view without a master, or whose master
    // has no site, is attached to the control itself.
    TmzCustomGridView* master = GridView()->MasterView();
    TWinControl* parent = master && master->Site() ? static_cast<TWinControl*>(master->Site()) : Control();
    FSite->SetParent(parent);
  } else if (CanRemoveSite()) {
    TWinControl* former = FSite->Parent();
    // Both the parent and the focus state are read before the site is detached, because afterwards
    // the parent is gone and the focus could no longer be handed to it.
    const bool wasFocused = GridView()->IsFocused();
    FSite->SetParent(nullptr);
    if (wasFocused && former && former->CanFocus()) former->SetFocus();
  } else {
    // Only the left changes: the parent stays, and with it the window that holds the focus. The
    // next Recalculate gives the site its full bounds again.
    FSite->SetLeft(ParkedLeft);
  }
}

int TmzCustomGridViewInfo::GetHeight(const TRect& ASpace) { return ASpace.Height(); }

int TmzCustomGridViewInfo::GetWidth(const TRect& ASpace) { return ASpace.Width(); }

TmzCustomGridHitTest* TmzCustomGridViewInfo::GetViewHitTest(const TPoint&) { return nullptr; }

TmzCustomGridHitTest* TmzCustomGridViewInfo::GetHitTest(const TPoint& P) {
  // The customization form lies over the site's points it covers.
  TmzCustomGridCustomizationForm* form = Controller() ? Controller()->CustomizationForm() : nullptr;
  // The form is compared in screen coordinates because P is relative to the site. It is asked
  // before the view's own cells, so a cell beneath the form is not hit.
  if (form && Site() && form->ContainsScreenPoint(Site()->ClientToScreen(P))) {
    auto* hitTest = HitTestRegistry().Get<TmzGridCustomizationFormHitTest>(P);
    hitTest->SetGridView(GridView());
    return hitTest;
  }
  if (TmzCustomGridHitTest* hitTest = GetViewHitTest(P)) return hitTest;
  TmzGridViewNoneHitTest* none = HitTestRegistry().Get<TmzGridViewNoneHitTest>(P);
  none->SetGridView(GridView());
  return none;
}
