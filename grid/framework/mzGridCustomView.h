#pragma once
// The view base: one way of presenting a data controller's records inside a grid. A view is split
// into parts it owns, each chosen by a class hook in AfterConstruction: the data controller (the
// records), the view data (record objects), the view info (geometry, and the site window it places),
// the painter, the controller (input) and an optional cache of record sizes; plus option groups and
// a style set.
//
// Flow: a setting reports Changed(kind); the view posts a change object (PostChange) to its grid,
// which runs it now or after its update lock. A layout change recalculates the view info for the
// site's bounds; the site's next paint runs the painter over what the view info computed.
//
// Creation: options (BackgroundBitmaps, OptionsBehavior, OptionsData, OptionsSelection,
// OptionsView, Styles), then handlers (Controller, DataController, Painter, ViewData, ViewInfo,
// RecordSizeCache). Destruction: the handlers (DataController, RecordSizeCache, the site leaves
// its control, ViewInfo, ViewData, Painter, Controller), then the options in reverse order.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/mzControl.h"
#include "grid/framework/mzGridChanges.h"

class TmzCustomDataController;
class TmzCustomGrid;
class TmzCustomGridView;
class TmzCustomGridController;
class TmzCustomGridPainter;
class TmzCustomGridViewData;
class TmzCustomGridViewInfo;
class TmzCustomGridViewInfoCache;
class TmzCustomGridOptions;
class TmzCustomGridOptionsBehavior;
class TmzCustomGridBackgroundBitmaps;
class TmzCustomGridStyles;
class TmzGridLevel;
class TmzGridSite;

// Base of the parts a view owns; each holds the view and reaches its siblings through it.
class TmzGridViewHandler : public TObject {
public:
  explicit TmzGridViewHandler(TmzCustomGridView* AGridView) : FGridView(AGridView) {}
  TmzCustomGridView* GridView() const { return FGridView; }
  // The view's control (the grid), or null.
  TmzControl* Control() const;
  TmzCustomGrid* Grid() const;
  TmzCustomGridController* Controller() const;
  TmzCustomDataController* DataController() const;
  TmzCustomGridPainter* Painter() const;
  TmzGridSite* Site() const;
  TmzCustomGridViewData* ViewData() const;
  TmzCustomGridViewInfo* ViewInfo() const;
  // Whether the view's own update lock is held.
  bool IsLocked() const;

private:
  TmzCustomGridView* FGridView;
};

// The view's record objects; the record views fill it.
class TmzCustomGridViewData : public TmzGridViewHandler {
public:
  using TmzGridViewHandler::TmzGridViewHandler;
};

class TmzCustomGridView : public TmzControlChildComponent {
public:
  explicit TmzCustomGridView(TComponent* AOwner);
  TmzCustomGridView(TComponent* AOwner, TmzControl* AControl);
  ~TmzCustomGridView() override;
  void AfterConstruction() override;

  // --- Parts (owned; null only while the view is built or destroyed) ---
  TmzCustomGridController* Controller() const { return FController.get(); }
  TmzCustomDataController* DataController() const { return FDataController.get(); }
  TmzCustomGridPainter* Painter() const { return FPainter.get(); }
  TmzCustomGridViewData* ViewData() const { return FViewData.get(); }
  TmzCustomGridViewInfo* ViewInfo() const { return FViewInfo.get(); }
  // Null unless CreateRecordSizeCache gives one.
  TmzCustomGridViewInfoCache* RecordSizeCache() const { return FRecordSizeCache.get(); }
  // The view info's site window; null without a view info.
  TmzGridSite* Site() const;

  // --- Options (owned) ---
  TmzCustomGridBackgroundBitmaps* BackgroundBitmaps() const { return FBackgroundBitmaps.get(); }
  TmzCustomGridOptionsBehavior* OptionsBehavior() const { return FOptionsBehavior.get(); }
  TmzCustomGridOptions* OptionsData() const { return FOptionsData.get(); }
  TmzCustomGridOptions* OptionsSelection() const { return FOptionsSelection.get(); }
  TmzCustomGridOptions* OptionsView() const { return FOptionsView.get(); }
  TmzCustomGridStyles* Styles() const { return FStyles.get(); }
  // Every option object of the view, in creation order (not owned by the list).
  const std::vector<TmzCustomGridOptions*>& OptionsList() const { return FOptionsList; }

  // --- Where the view is ---
  // The control as a grid (null when it is none or not a grid).
  TmzCustomGrid* Grid() const;
  // The level showing the view, or null. Set by the level.
  TmzGridLevel* Level() const { return FLevel; }
  virtual void SetLevel(TmzGridLevel* AValue);
  // The first control the view was given outside a level; a level that lets the view go gives it
  // back.
  TmzControl* StorageControl() const { return FStorageControl; }
  // Leaves the old control (its font, its site) and joins the new one.
  void SetControl(TmzControl* AValue) override;
  bool IsDestroying() const override;

  // --- Master and detail (a view of a nested level) ---
  bool IsDetail() const;
  // The view of the parent level for a detail view, else null.
  TmzCustomGridView* MasterView() const;
  // AView is the master, or a master of the master.
  bool HasAsMaster(const TmzCustomGridView* AView) const;
  // A template of detail clones (never in this system).
  virtual bool IsPattern() const { return false; }
  bool Synchronization() const { return FSynchronization; }
  void SetSynchronization(bool AValue) { FSynchronization = AValue; }

  // --- Changes ---
  // Posts what AKind needs (chLayout: LayoutChanged, chSize: SizeChanged, chProperty: nothing)
  // inside the view's update lock; nothing while the data controller notifies.
  void Changed(TmzGridChangeKind AKind);
  // A layout change of this view (true) or of the whole grid.
  void LayoutChanged(bool AViewOnly = true);
  void SizeChanged(bool AViewOnly = false, bool ASparesMaster = false);
  // Repaints the whole view / a rectangle of the site (an empty one: nothing).
  void Invalidate();
  void InvalidateRect(const TRect& ARect);
  // False (and AChange freed) while loading or destroyed, without a view info or while it
  // recalculates. With a control the grid takes it; without one it runs at once.
  bool PostChange(std::unique_ptr<TmzCustomGridChange> AChange);

  // --- Update lock: the grid's, the view's own and the data controller's ---
  void BeginUpdate();
  void EndUpdate();
  // Like EndUpdate, but cancels the grid's lock (its queued changes are dropped at zero).
  void CancelUpdate();
  bool IsUpdateLocked() const { return FLockCount > 0; }

  // --- Shown and focus ---
  // Not destroyed, and the level is shown.
  virtual bool IsShown() const;
  // (IsShown or IsPattern) and a control is set.
  virtual bool IsShownInControl() const;
  // The level and its parents are visible.
  virtual bool CanFocus() const;
  virtual bool CanFocusIfLevelVisible(bool ALevelVisible) const;
  // Whether a detail view may be focused (no details here).
  virtual bool CanFocusDetail(const TmzCustomGridView*) const { return false; }
  bool IsFocused() const;
  // The grid's SetFocusedView(this or null) when different.
  void SetFocused(bool AValue);
  // True: the controller takes the focus; false: it gives it up. Called by the grid.
  virtual void FocusChanged(bool AFocused);
  // Whether the control holds the input focus.
  virtual bool IsControlFocused() const;
  virtual void LookAndFeelChanged();

  // --- Reactions of the record views ---
  // The data controller's data changed (also what a TmzGridDataChange runs).
  virtual void DataChanged() {}
  // A TmzGridRecordChange runs: recalculate and repaint the record (or one item of it).
  virtual void RunRecordChange(TmzCustomGridRecord* ARecord, int ARecordIndex, TmzCustomGridTableItem* AItem);
  // A TmzGridFocusedRecordChange runs.
  virtual void RunFocusedRecordChange(int APrevFocusedRecordIndex, int AFocusedRecordIndex,
                                      bool ANewItemRecordFocusingChanged);

  // --- Events of the site (stored on the site window) ---
  TMouseEvent& OnMouseDown() const;
  TMouseEvent& OnMouseUp() const;
  TMouseMoveEvent& OnMouseMove() const;
  TmzMouseEnterLeaveEvent& OnMouseEnter() const;
  TmzMouseEnterLeaveEvent& OnMouseLeave() const;
  TKeyEvent& OnKeyDown() const;
  TKeyEvent& OnKeyUp() const;
  TKeyPressEvent& OnKeyPress() const;
  TMouseWheelEvent& OnMouseWheel() const;
  TNotifyEvent& OnDblClick() const;
  TDragOverEvent& OnDragOver() const;
  TDragDropEvent& OnDragDrop() const;
  TStartDragEvent& OnStartDrag() const;
  TEndDragEvent& OnEndDrag() const;

protected:
  // --- Class hooks, asked once in AfterConstruction ---
  virtual std::unique_ptr<TmzCustomGridController> CreateController();
  virtual std::unique_ptr<TmzCustomDataController> CreateDataController();
  virtual std::unique_ptr<TmzCustomGridPainter> CreatePainter();
  virtual std::unique_ptr<TmzCustomGridViewData> CreateViewData();
  virtual std::unique_ptr<TmzCustomGridViewInfo> CreateViewInfo();
  // None by default.
  virtual std::unique_ptr<TmzCustomGridViewInfoCache> CreateRecordSizeCache();
  virtual std::unique_ptr<TmzCustomGridBackgroundBitmaps> CreateBackgroundBitmaps();
  virtual std::unique_ptr<TmzCustomGridOptionsBehavior> CreateOptionsBehavior();
  virtual std::unique_ptr<TmzCustomGridOptions> CreateOptionsData();
  virtual std::unique_ptr<TmzCustomGridOptions> CreateOptionsSelection();
  virtual std::unique_ptr<TmzCustomGridOptions> CreateOptionsView();
  virtual std::unique_ptr<TmzCustomGridStyles> CreateStyles();

  virtual void CreateHandlers();
  virtual void DestroyHandlers();
  virtual void CreateOptions();
  virtual void DestroyOptions();
  // Binds the data controller's data-changed callback to DataChanged.
  virtual void BindDataChanged();
  // Runs after a Changed: lets the controller re-check itself.
  virtual void AfterChange();
  // Whether an option change needs a size change rather than a layout change.
  virtual bool ChangeNeedsSizeChange() const { return false; }
  // An option of the view changed: a size or layout change (ChangeNeedsSizeChange).
  void OptionsChanged();
  // Whether the site takes part in the tab order (the grid's TabStop).
  virtual bool CanTabStop() const;

public:
  // Sets the site's tab stop: AValue and CanTabStop.
  virtual void UpdateSiteTabStop(bool AValue);

protected:
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation AOperation) override;

private:
  friend class TmzCustomGridOptions;
  void JoinControl();
  void LeaveControl();
  void AddOptions(TmzCustomGridOptions* AOptions) { FOptionsList.push_back(AOptions); }
  void RemoveOptions(TmzCustomGridOptions* AOptions);

  std::unique_ptr<TmzCustomGridController> FController;
  std::unique_ptr<TmzCustomDataController> FDataController;
  TmzGridLevel* FLevel = nullptr;
  std::unique_ptr<TmzCustomGridPainter> FPainter;
  std::unique_ptr<TmzCustomGridViewData> FViewData;
  std::unique_ptr<TmzCustomGridViewInfo> FViewInfo;
  std::unique_ptr<TmzCustomGridViewInfoCache> FRecordSizeCache;
  std::vector<TmzCustomGridOptions*> FOptionsList;  // not owned
  std::unique_ptr<TmzCustomGridBackgroundBitmaps> FBackgroundBitmaps;
  std::unique_ptr<TmzCustomGridOptionsBehavior> FOptionsBehavior;
  std::unique_ptr<TmzCustomGridOptions> FOptionsData;
  std::unique_ptr<TmzCustomGridOptions> FOptionsSelection;
  std::unique_ptr<TmzCustomGridOptions> FOptionsView;
  std::unique_ptr<TmzCustomGridStyles> FStyles;
  TmzControl* FStorageControl = nullptr;
  bool FStorageControlSet = false;
  int FLockCount = 0;
  bool FSynchronization = true;
};
