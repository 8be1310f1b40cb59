// Change objects: their merging rules and what running each one does.
#include "grid/framework/mzGridChanges.h"

#include <algorithm>
#include <cstddef>

#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridControlHandlers.h"
#include "grid/framework/mzGridController.h"
#include "grid/framework/mzGridCustomView.h"
#include "grid/framework/mzGridPainter.h"
#include "grid/framework/mzGridSite.h"
#include "grid/framework/mzGridViewInfo.h"
#include "grid/framework/mzGridViewInfoCache.h"

namespace {
// The view of AChange when it is a view change of class T, else false.
template <class T>
const T* AsChange(const TmzCustomGridChange& AChange) {
  // Also matches classes derived from T, unlike IsSameViewChange, which wants the exact class.
  return dynamic_cast<const T*>(&AChange);
}

// AOther is the same view as AView or a master of it.
bool IsSameOrMaster(const TmzCustomGridView* AView, const TmzCustomGridView* AOther) {
  // Two nulls count as the same view, and a null AView has no masters.
  return AOther == AView || (AView && AView->HasAsMaster(AOther));
}
}  // namespace

// --- Merging a queue -------------------------------------------------------------------------------

TmzGridChangeList MergeGridChanges(TmzGridChangeList AQueue) {
  // For example, a queue of repaint A, repaint A, layout A, layout of the whole grid loses the
  // second repaint as a duplicate. Then the first repaint goes because layout A follows it, and
  // layout A goes because the grid layout follows it. Only the grid layout is left to run.
  TmzGridChangeList work;
  for (auto& change : AQueue) {
    // Compared with the changes already kept, so the earliest of equal changes survives in its
    // place.
    const bool duplicate = change->MayDropDuplicate() && std::any_of(work.begin(), work.end(), [&](const auto& q) {
                             return q->SameAs(*change);
                           });
    if (!duplicate) work.push_back(std::move(change));
  }
  for (size_t i = 0; i < work.size();) {
    // Only later changes are looked at, so of two that cover each other the later one stays. After
    // an erase the index stands still, since the next change has moved into it.
    const bool covered = std::any_of(work.begin() + ptrdiff_t(i) + 1, work.end(),
                                     [&](const auto& q) { return work[i]->IsCoveredBy(*q); });
    if (covered)
      work.erase(work.begin() + ptrdiff_t(i));
    else
      ++i;
  }
  // Catches the opposite order, such as layout A followed by repaint A, which the pass above
  // leaves alone. The index is signed so that an empty list starts at -1 and skips the loop.
  for (ptrdiff_t a = ptrdiff_t(work.size()) - 1; a >= 0; --a)
    for (ptrdiff_t b = a - 1; b >= 0; --b)
      if (work[size_t(a)]->IsCoveredBy(*work[size_t(b)])) {
        work.erase(work.begin() + a);
        // The change at a is gone, so it must not be compared any further.
        break;
      }
  return work;
}

// --- TmzCustomGridChange ---------------------------------------------------------------------------

bool TmzCustomGridChange::IsCoveredBy(const TmzCustomGridChange&) const { return false; }

// The overrides call this first and rely on its answer when they static_cast AChange to their own
// class.
bool TmzCustomGridChange::SameAs(const TmzCustomGridChange& AChange) const {
  return TmzClassKey::Of(*this) == TmzClassKey::Of(AChange);
}

// --- TmzCustomGridViewChange -----------------------------------------------------------------------

bool TmzCustomGridViewChange::SameAs(const TmzCustomGridChange& AChange) const {
  return TmzCustomGridChange::SameAs(AChange) &&
         static_cast<const TmzCustomGridViewChange&>(AChange).View() == FView;
}

bool TmzCustomGridViewChange::IsSameViewChange(const TmzCustomGridChange& AChange, TmzClassKey AClass) const {
  // The cast comes first because a change that is not a view change has no view to compare.
  const auto* change = AsChange<TmzCustomGridViewChange>(AChange);
  return change && TmzClassKey::Of(AChange) == AClass && change->View() == FView;
}

// --- TmzGridLayoutChange ---------------------------------------------------------------------------

void TmzGridLayoutChange::Execute() {
  TmzCustomGrid* grid = Grid();
  TmzCustomGridView* view = View();
  if (!view) {
    if (!grid) return;
    grid->ViewInfo().Calculate();
    grid->Invalidate();
    // The views' sites are windows of their own, so each is repainted besides the grid.
    for (int i = 0; i < grid->ViewCount(); ++i)
      if (TmzGridSite* site = grid->Views(i)->Site()) site->Invalidate();
  } else if (view->IsShownInControl() && view->Site() && !view->Site()->BoundsRect().IsEmpty()) {
    // Recalculates within the bounds the site already has. A view that is hidden or has an empty
    // site is skipped, but the notification below still goes out.
    view->ViewInfo()->Recalculate(view->Site()->BoundsRect());
    view->Painter()->Invalidate();
  }
  if (grid) grid->NotifyLayoutChanged(view);
}

bool TmzGridLayoutChange::IsCoveredBy(const TmzCustomGridChange& AChange) const {
  // A layout change of the same view does not count here; two of those are duplicates and SameAs
  // deals with them. A detail's layout is covered by its master's, not the other way round.
  if (const auto* layout = AsChange<TmzGridLayoutChange>(AChange))
    return !layout->View() || (View() && View()->HasAsMaster(layout->View()));
  if (const auto* size = AsChange<TmzGridSizeChange>(AChange))
    return !size->View() || IsSameOrMaster(View(), size->View());
  return false;
}

// --- TmzGridSizeChange -----------------------------------------------------------------------------

void TmzGridSizeChange::Execute() {
  TmzCustomGrid* grid = Grid();
  TmzCustomGridView* view = View();
  if (!view) {
    if (!grid) return;
    // Without a view the change is passed on to the active view, or becomes a plain layout when
    // there is none.
    if (TmzCustomGridView* active = grid->ActiveView())
      active->SizeChanged(false, FSparesMaster);
    else
      grid->LayoutChanged();
    return;
  }
  if (!view->IsShownInControl() || !view->Grid()) return;
  // Forgotten before any layout is asked for, so that the layout does not reuse the old sizes.
  if (TmzCustomGridViewInfoCache* cache = view->RecordSizeCache()) cache->ForgetValues(FSparesMaster);
  // Both flags are needed to stop at this view. With only one of them set the change goes on to
  // the master or the grid.
  if (FViewOnly && FSparesMaster) {
    view->LayoutChanged(true);
    return;
  }
  TmzCustomGridView* master = view->MasterView();
  // The top of the chain: a pattern view is laid out by itself, any other view through the whole
  // grid.
  if (!master) {
    if (view->IsPattern())
      view->LayoutChanged(true);
    else
      view->Grid()->LayoutChanged();
    return;
  }
  // A pattern that has a master has only its cached sizes forgotten.
  if (view->IsPattern()) return;
  // A detail's size can alter its master's record sizes, so the change climbs one level at a time.
  // For detail D under master M, D's change posts one for M, and M, having no master, lays out the
  // grid. If the post is refused, the view lays out itself.
  if (!master->PostChange(MakeObject<TmzGridSizeChange>(master, FSparesMaster, false))) view->LayoutChanged(true);
}

// A view-only change gives way to a wider one with the same view and SparesMaster: (V, false,
// true) is covered by (V, false, false), but not the reverse. A data change of the same view
// covers either.
bool TmzGridSizeChange::IsCoveredBy(const TmzCustomGridChange& AChange) const {
  if (const auto* size = AsChange<TmzGridSizeChange>(AChange))
    return size->View() == View() && size->SparesMaster() == FSparesMaster && FViewOnly;
  return IsSameViewChange(AChange, TmzClassKey::Of<TmzGridDataChange>());
}

bool TmzGridSizeChange::SameAs(const TmzCustomGridChange& AChange) const {
  if (!TmzCustomGridViewChange::SameAs(AChange)) return false;
  const auto& other = static_cast<const TmzGridSizeChange&>(AChange);
  // Both flags must match, so a view-only change and a wider one are not duplicates; IsCoveredBy
  // decides between them.
  return other.FSparesMaster == FSparesMaster && other.FViewOnly == FViewOnly;
}

// --- TmzGridViewChange -----------------------------------------------------------------------------

void TmzGridViewChange::Execute() {
  TmzCustomGridView* view = View();
  // Unlike a layout change, a change without a view does not stand for the whole grid: it repaints
  // nothing.
  if (!view || !view->Painter()) return;
  if (!FUpdateBounds.IsEmpty())
    view->Painter()->InvalidateRect(FUpdateBounds);
  else if (FUpdateRegion)
    view->Painter()->InvalidateRegion(*FUpdateRegion);
  else
    view->Painter()->Invalidate();
}

// Only changes of the very same view count. A repaint of a detail stays in the queue beside a
// layout change of its master.
bool TmzGridViewChange::IsCoveredBy(const TmzCustomGridChange& AChange) const {
  return IsSameViewChange(AChange, TmzClassKey::Of<TmzGridLayoutChange>()) ||
         IsSameViewChange(AChange, TmzClassKey::Of<TmzGridSizeChange>());
}

bool TmzGridViewChange::SameAs(const TmzCustomGridChange& AChange) const {
  if (!TmzCustomGridViewChange::SameAs(AChange)) return false;
  const auto& other = static_cast<const TmzGridViewChange&>(AChange);
  // A change with a region never equals one without, even when their rectangles agree.
  if (!FUpdateRegion && !other.FUpdateRegion) return FUpdateBounds == other.FUpdateBounds;
  return FUpdateRegion && other.FUpdateRegion && FUpdateRegion->SameAs(other.FUpdateRegion.get());
}

// --- TmzGridControlFocusChange ---------------------------------------------------------------------

void TmzGridControlFocusChange::Execute() {
  if (View() && View()->IsShown()) View()->Controller()->ControlFocusChanged();
}

// --- TmzGridDataChange -----------------------------------------------------------------------------

void TmzGridDataChange::Execute() {
  if (View()) View()->DataChanged();
}

// --- TmzGridRecordChange ---------------------------------------------------------------------------

void TmzGridRecordChange::Execute() {
  if (View()) View()->RunRecordChange(FRecord, FRecordIndex, FItem);
}

bool TmzGridRecordChange::IsCoveredBy(const TmzCustomGridChange& AChange) const {
  // Without this test, a change with no view would match a grid-wide one, since both views are
  // null.
  if (!View()) return false;
  return IsSameViewChange(AChange, TmzClassKey::Of<TmzGridLayoutChange>()) ||
         IsSameViewChange(AChange, TmzClassKey::Of<TmzGridSizeChange>()) ||
         IsSameViewChange(AChange, TmzClassKey::Of<TmzGridDataChange>());
}

bool TmzGridRecordChange::SameAs(const TmzCustomGridChange& AChange) const {
  if (!TmzCustomGridViewChange::SameAs(AChange)) return false;
  const auto& other = static_cast<const TmzGridRecordChange&>(AChange);
  // A null item differs from a given one, so a change of the whole record and a change of one item
  // in it are both kept.
  return other.FRecord == FRecord && other.FRecordIndex == FRecordIndex && other.FItem == FItem;
}

// --- TmzGridFocusedRecordChange --------------------------------------------------------------------

void TmzGridFocusedRecordChange::Execute() {
  // IsCoveredBy is not overridden for this class, so no layout, size or data change in the queue
  // can replace the focus bookkeeping and its event.
  if (View())
    View()->RunFocusedRecordChange(FPrevFocusedRecordIndex, FFocusedRecordIndex, FNewItemRecordFocusingChanged);
}
