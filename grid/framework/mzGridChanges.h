#pragma once
// Change objects: every change a view reports (layout, size, repaint, data, record, focus) is an
// object posted to the grid. The grid runs it at once, or while it is update-locked queues it; the
// end of the last lock merges the queue (MergeGridChanges: duplicates dropped, then changes that
// another change covers) and runs what is left once (TmzCustomGrid::FlushChanges).
//
// Merging rules live here, per class: SameAs decides duplicates, IsCoveredBy says that running the
// other change makes this one unnecessary (a layout change of the whole grid covers a layout change of
// one view; a size change covers a repaint).
#include <memory>
#include <vector>

#include "core/mzCanvas.h"
#include "core/mzClassRef.h"
#include "platform/base/Object.h"
#include "platform/ui/GraphicsTypes.h"

class TmzCustomGrid;
class TmzCustomGridView;
class TmzCustomGridRecord;
class TmzCustomGridTableItem;

// What a view reports through Changed: a property that needs nothing (chProperty), a new layout
// (chLayout), or record sizes that may have changed (chSize).
enum TmzGridChangeKind { chProperty, chLayout, chSize };

class TmzCustomGridChange : public TObject {
public:
  // The grid the change runs in; set by the grid just before Execute (null for a view without a
  // control, whose changes run at once).
  TmzCustomGrid* Grid() const { return FGrid; }
  void SetGrid(TmzCustomGrid* AValue) { FGrid = AValue; }

  // False: a flush releases the grid's lock before running this change.
  virtual bool CanRunLocked() const { return true; }
  virtual void Execute() = 0;
  // Whether running AChange makes this change unnecessary.
  virtual bool IsCoveredBy(const TmzCustomGridChange& AChange) const;
  virtual bool MayDropDuplicate() const { return true; }
  // Same class.
  virtual bool SameAs(const TmzCustomGridChange& AChange) const;
  // False: runs at once even while the grid is locked.
  virtual bool CanBeQueued() const { return true; }

private:
  TmzCustomGrid* FGrid = nullptr;
};

using TmzGridChangeList = std::vector<std::unique_ptr<TmzCustomGridChange>>;

// The changes of AQueue that are to run, in queue order; the others are freed. In three steps:
// 1. a change that MayDropDuplicate goes when it is the SameAs a change kept before it;
// 2. from the front, a change goes when one after it covers it (IsCoveredBy);
// 3. from the back, a change goes when one before it covers it.
TmzGridChangeList MergeGridChanges(TmzGridChangeList AQueue);

// A change of one view (null: of the whole grid).
class TmzCustomGridViewChange : public TmzCustomGridChange {
public:
  explicit TmzCustomGridViewChange(TmzCustomGridView* AView) : FView(AView) {}
  // Not owned; a view that leaves the grid takes its queued changes with it.
  TmzCustomGridView* View() const { return FView; }
  // Same class and same view.
  bool SameAs(const TmzCustomGridChange& AChange) const override;

protected:
  // AChange is a TmzCustomGridViewChange of this exact class for the same view.
  bool IsSameViewChange(const TmzCustomGridChange& AChange, TmzClassKey AClass) const;

private:
  TmzCustomGridView* FView;
};

// Recalculates the grid (no view) or one shown view, repaints it, then reports OnLayoutChanged.
class TmzGridLayoutChange : public TmzCustomGridViewChange {
public:
  using TmzCustomGridViewChange::TmzCustomGridViewChange;
  void Execute() override;
  // By a layout change of the whole grid or of a master; by a size change of the whole grid, this
  // view or a master.
  bool IsCoveredBy(const TmzCustomGridChange& AChange) const override;
};

// The sizes of a view's records may have changed: forgets the cached sizes, then recalculates the
// view, its masters or the whole grid.
class TmzGridSizeChange : public TmzCustomGridViewChange {
public:
  TmzGridSizeChange(TmzCustomGridView* AView, bool ASparesMaster = false, bool AViewOnly = false)
      : TmzCustomGridViewChange(AView), FSparesMaster(ASparesMaster), FViewOnly(AViewOnly) {}
  bool SparesMaster() const { return FSparesMaster; }
  bool ViewOnly() const { return FViewOnly; }
  void Execute() override;
  bool IsCoveredBy(const TmzCustomGridChange& AChange) const override;
  bool SameAs(const TmzCustomGridChange& AChange) const override;

private:
  bool FSparesMaster;
  bool FViewOnly;
};

// Repaints a rectangle (when not empty), else a region (when given), else the whole view.
class TmzGridViewChange : public TmzCustomGridViewChange {
public:
  explicit TmzGridViewChange(TmzCustomGridView* AView, const TRect& AUpdateBounds = {},
                             std::unique_ptr<TmzRegion> AUpdateRegion = nullptr)
      : TmzCustomGridViewChange(AView), FUpdateBounds(AUpdateBounds), FUpdateRegion(std::move(AUpdateRegion)) {}
  const TRect& UpdateBounds() const { return FUpdateBounds; }
  // Owned; null when none.
  const TmzRegion* UpdateRegion() const { return FUpdateRegion.get(); }
  void Execute() override;
  // By a layout or size change of the same view.
  bool IsCoveredBy(const TmzCustomGridChange& AChange) const override;
  // Also equal rectangles without regions, or equal regions.
  bool SameAs(const TmzCustomGridChange& AChange) const override;

private:
  TRect FUpdateBounds;
  std::unique_ptr<TmzRegion> FUpdateRegion;
};

// The grid gained or lost the input focus: a shown view's controller hears it.
class TmzGridControlFocusChange : public TmzCustomGridViewChange {
public:
  using TmzCustomGridViewChange::TmzCustomGridViewChange;
  void Execute() override;
};

// The view's data changed (its DataChanged runs). Never waits for the lock.
class TmzGridDataChange : public TmzCustomGridViewChange {
public:
  using TmzCustomGridViewChange::TmzCustomGridViewChange;
  void Execute() override;
  bool CanBeQueued() const override { return false; }
};

// One record (and optionally one item of it) needs recalculating and repainting; the view's
// RunRecordChange does it.
class TmzGridRecordChange : public TmzCustomGridViewChange {
public:
  TmzGridRecordChange(TmzCustomGridView* AView, TmzCustomGridRecord* ARecord, int ARecordIndex,
                      TmzCustomGridTableItem* AItem = nullptr)
      : TmzCustomGridViewChange(AView), FRecord(ARecord), FRecordIndex(ARecordIndex), FItem(AItem) {}
  // Not owned.
  TmzCustomGridRecord* Record() const { return FRecord; }
  int RecordIndex() const { return FRecordIndex; }
  // Not owned; null: the whole record.
  TmzCustomGridTableItem* Item() const { return FItem; }
  void Execute() override;
  // By a layout, size or data change of the same view (never for a change without a view).
  bool IsCoveredBy(const TmzCustomGridChange& AChange) const override;
  // Also the same record, record index and item.
  bool SameAs(const TmzCustomGridChange& AChange) const override;

private:
  TmzCustomGridRecord* FRecord;
  int FRecordIndex;
  TmzCustomGridTableItem* FItem;
};

// The focused record moved; the view's RunFocusedRecordChange does the bookkeeping and raises its
// event. Runs with the grid's lock released (handlers may lock and flush themselves).
class TmzGridFocusedRecordChange : public TmzCustomGridViewChange {
public:
  TmzGridFocusedRecordChange(TmzCustomGridView* AView, int APrevFocusedRecordIndex, int AFocusedRecordIndex,
                             bool ANewItemRecordFocusingChanged)
      : TmzCustomGridViewChange(AView),
        FPrevFocusedRecordIndex(APrevFocusedRecordIndex),
        FFocusedRecordIndex(AFocusedRecordIndex),
        FNewItemRecordFocusingChanged(ANewItemRecordFocusingChanged) {}
  int PrevFocusedRecordIndex() const { return FPrevFocusedRecordIndex; }
  int FocusedRecordIndex() const { return FFocusedRecordIndex; }
  bool NewItemRecordFocusingChanged() const { return FNewItemRecordFocusingChanged; }
  bool CanRunLocked() const override { return false; }
  void Execute() override;

private:
  int FPrevFocusedRecordIndex;
  int FFocusedRecordIndex;
  bool FNewItemRecordFocusingChanged;
};
