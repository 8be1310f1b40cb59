#pragma once
// The grid control: the window that hosts views. It owns the tree of levels (the root's visible
// children are the detail tabs), knows the active level and the focused view, and funnels every
// change its views report through one queue.
//
// Flow: a view posts a change object (AddChange). Unlocked, it runs at once; while the grid is
// update-locked it waits in the queue. When the last EndUpdate brings the lock to zero, FlushChanges
// drops duplicates, drops changes that another queued change covers, and runs the rest once, under a
// lock of its own (released around changes that cannot run locked). Running a layout change makes a
// view info recalculate and its site repaint, then OnLayoutChanged is raised.
//
//   UpdateLocked(grid, [&] { view->LayoutChanged(); view->SizeChanged(); });  // one recalculation
//
// Events: selecting a level raises OnActiveTabChanged while FocusedView is still the previous view,
// then OnFocusedViewChanged(previous, new).
#include <memory>
#include <vector>

#include "core/mzControl.h"
#include "grid/framework/mzGridChanges.h"
#include "platform/base/Set.h"

class TmzCustomGridView;
class TmzGridAccessibility;
class TmzGridLevel;
class TmzGridRootLevel;
class TmzGridLevelOptions;
class TmzGridLevelStyles;
class TmzGridController;
class TmzGridPainter;
class TmzGridViewInfo;

// Kinds of notifications the grid sends to its listeners; this system sends gnkFocusedViewChanged,
// gnkDataChanged (a view's data changed) and gnkContextPopup (a popup request nobody handled).
enum TmzGridNotificationKind {
  gnkFocusedViewChanged,
  gnkFocusedRecordChanged,
  gnkDataChanged,
  gnkContextPopup,
  gnkKeyDown,
  gnkCustomization,
  gnkFocusedItemChanged,
  gnkSelectionChanged
};
using TmzGridNotificationKinds = TSet<TmzGridNotificationKind>;

// The parameter of gnkContextPopup: where the request came from.
class TmzGridContextPopupInfo : public TObject {
public:
  TmzGridContextPopupInfo(TmzCustomGridView* AView, TPoint APos, bool AIsKeyboard)
      : View(AView), Pos(APos), IsKeyboard(AIsKeyboard) {}
  TmzCustomGridView* View;
  TPoint Pos;  // (-1, -1) when the request came from the keyboard
  bool IsKeyboard;
};

// An object told of grid events (a data navigator, a filter box). Not owned by the grid: it removes
// itself before it goes.
class TmzCustomGridNotification : public TObject {
public:
  virtual TmzGridNotificationKinds NotificationKinds() const = 0;
  // Set AHandled to stop later listeners from being asked. AData may be null.
  virtual void Notify(TmzGridNotificationKind AKind, TObject* AData, bool& AHandled) = 0;
};

using TmzGridActiveTabChangedEvent = TEvent<TmzGridLevel* /*ALevel*/>;
using TmzGridFocusedViewChangedEvent =
    TEvent<TmzCustomGridView* /*APrevFocusedView*/, TmzCustomGridView* /*AFocusedView*/>;
using TmzGridLayoutChangedEvent = TEvent<TmzCustomGridView* /*AGridView*/>;

class TmzCustomGrid : public TmzControl {
public:
  // Create with TComponent::Create<T>: the handlers and the root level are made in AfterConstruction.
  explicit TmzCustomGrid(TComponent* AOwner);
  ~TmzCustomGrid() override;
  void AfterConstruction() override;

  // --- Levels and views ---
  // The root level: created with the grid, never replaced. Owned.
  TmzGridRootLevel& Levels() const { return *FLevels; }
  // The root child whose tab is selected, or null. Set through TmzGridLevel::SetActive.
  TmzGridLevel* ActiveLevel() const { return FActiveLevel; }
  // ActiveLevel's view, or null.
  TmzCustomGridView* ActiveView() const;
  // The view that gets the grid's keyboard input, or null.
  TmzCustomGridView* FocusedView() const { return FFocusedView; }
  void SetFocusedView(TmzCustomGridView* AValue);
  // Moves the focus away from a view that may no longer hold it.
  void ValidateFocusedView();

  // The views whose control is this grid, in the order they joined (not owned: their owner frees
  // them; the grid frees those still listed when it goes).
  int ViewCount() const { return int(FViews.size()); }
  TmzCustomGridView* Views(int AIndex) const { return FViews.at(size_t(AIndex)); }
  // A view of class T owned by the grid's owner, with this grid as its control.
  template <class T>
  T* CreateView() {
    return TComponent::Create<T>(Owner(), this);
  }

  // --- Update lock and changes ---
  // Held through UpdateLocked(grid, ...). Unbalanced EndUpdate/CancelUpdate at 0 do nothing.
  void BeginUpdate() { ++FLockCount; }
  // Runs the queued changes when the lock reaches 0.
  void EndUpdate();
  // Frees the queued changes without running them when the lock reaches 0.
  void CancelUpdate();
  int LockCount() const { return FLockCount; }
  bool IsUpdateLocked() const { return FLockCount > 0; }
  // How many changes wait for the lock to end.
  int QueuedChangeCount() const { return int(FChanges.size()); }
  // Takes the change: queued while locked (if it may wait), else run at once. A change that raises
  // is freed and the error passes on.
  void AddChange(std::unique_ptr<TmzCustomGridChange> AChange);
  // Layout or size change of the whole grid; nothing while loading.
  void LayoutChanged();
  void SizeChanged();

  // --- Settings ---
  bool DragOpening() const { return FDragOpening; }
  void SetDragOpening(bool AValue) { FDragOpening = AValue; }
  // Milliseconds a drag waits over a tab before it opens it; negative values store 0.
  int DragOpeningWaitTime() const { return FDragOpeningWaitTime; }
  void SetDragOpeningWaitTime(int AValue) { FDragOpeningWaitTime = AValue < 0 ? 0 : AValue; }
  // Whether captions show hotkey underlines and Alt+letter opens tabs.
  bool TabAcceleratorsEnabled() const { return FTabAcceleratorsEnabled; }
  void SetTabAcceleratorsEnabled(bool AValue);
  // The root level's options and styles.
  TmzGridLevelOptions& RootLevelOptions() const;
  void SetRootLevelOptions(const TmzGridLevelOptions& AValue);
  TmzGridLevelStyles& RootLevelStyles() const;
  void SetRootLevelStyles(const TmzGridLevelStyles& AValue);
  // Hides TmzControl::SetTabStop: the focused view's site follows.
  void SetTabStop(bool AValue);

  // --- Notifications ---
  // Not owned; adding twice keeps one entry.
  void AddNotificationListener(TmzCustomGridNotification* AListener);
  void RemoveNotificationListener(TmzCustomGridNotification* AListener);
  const std::vector<TmzCustomGridNotification*>& NotificationListeners() const { return FListeners; }
  // Asks the listeners of AKind in order until one handles it; true when one did.
  bool SendNotification(TmzGridNotificationKind AKind, TObject* AData = nullptr);

  // --- Handlers (owned) ---
  TmzGridController& Controller() const { return *FController; }
  TmzGridPainter& Painter() const { return *FPainter; }
  TmzGridViewInfo& ViewInfo() const { return *FViewInfo; }

  TmzGridActiveTabChangedEvent OnActiveTabChanged;
  TmzGridFocusedViewChangedEvent OnFocusedViewChanged;
  TmzGridLayoutChangedEvent OnLayoutChanged;

  // Called by the layout change when it has run.
  virtual void NotifyLayoutChanged(TmzCustomGridView* AView);

protected:
  virtual void CreateHandlers();
  virtual void DestroyHandlers();
  virtual void NotifyActiveTabChanged(TmzGridLevel* ALevel);
  virtual void NotifyFocusedViewChanged(TmzCustomGridView* APrevFocusedView, TmzCustomGridView* AFocusedView);
  virtual std::unique_ptr<TmzGridController> CreateController();
  virtual std::unique_ptr<TmzGridRootLevel> CreateRootLevel();
  virtual std::unique_ptr<TmzGridPainter> CreatePainter();
  virtual std::unique_ptr<TmzGridViewInfo> CreateViewInfo();

  // --- TmzControl ---
  void Paint() override;
  void BoundsChanged() override;
  void Loaded() override;
  void LookAndFeelChanged(TmzLookAndFeel* ASender, TmzLookAndFeelValues AChangedValues) override;
  void DoEnter() override;
  void FocusChanged() override;
  void CancelMode() override;
  void MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;
  void MouseMove(TShiftState AShift, int AX, int AY) override;
  void AddChildComponent(TmzControlChildComponent* AComponent) override;
  void RemoveChildComponent(TmzControlChildComponent* AComponent) override;
  bool HasScrollBars() const override { return false; }
  bool HasDragImages() const override { return true; }

public:
  // The grid window or one of its views' sites holds the input focus.
  bool IsFocused() const override;
  // Alt+letter (or a character the focused control left alone) activates the tab whose caption has
  // that hotkey (the controller decides).
  bool DialogChar(char16_t AKey) override;
  // A drag over the grid window also reaches the controller (drag opening of tabs).
  void DragOver(TDragObject* ASource, int AX, int AY, TDragState AState, bool& AAccept) override;
  void DragDrop(TDragObject* ASource, int AX, int AY) override;

private:
  friend class TmzGridLevel;
  // Null selects the first visible root child.
  void SetActiveLevel(TmzGridLevel* AValue);
  // Runs and frees AChange (frees it without running while the grid is being destroyed).
  void RunChange(std::unique_ptr<TmzCustomGridChange> AChange);
  void FlushChanges();
  // Frees every queued change of AView.
  void FreeViewChanges(const TmzCustomGridView* AView);
  // The view that takes the focus instead of none or a view being destroyed.
  TmzCustomGridView* ReplacementFocusedView() const;

  using TChangeList = TmzGridChangeList;

  std::unique_ptr<TmzGridRootLevel> FLevels;
  TmzGridLevel* FActiveLevel = nullptr;
  TmzCustomGridView* FFocusedView = nullptr;
  TChangeList FChanges;
  // Changes kept for later by the grid itself; nothing adds to it yet, it is cleaned like FChanges.
  TChangeList FDelayedChanges;
  // The working lists of the flushes running now (nested when a change releases the lock), so that
  // a view freed meanwhile takes its changes out of them too.
  std::vector<TChangeList*> FFlushLists;
  std::vector<TmzCustomGridView*> FViews;              // not owned
  std::vector<TmzCustomGridNotification*> FListeners;  // not owned
  std::unique_ptr<TmzGridController> FController;
  std::unique_ptr<TmzGridPainter> FPainter;
  std::unique_ptr<TmzGridViewInfo> FViewInfo;
  // What a screen reader sees of the tabs; registered with the platform while the grid lives.
  std::unique_ptr<TmzGridAccessibility> FAccessibility;
  int FLockCount = 0;
  bool FDragOpening = true;
  int FDragOpeningWaitTime = 800;
  bool FTabAcceleratorsEnabled = true;
};

class TmzGrid : public TmzCustomGrid {
public:
  using TmzCustomGrid::TmzCustomGrid;
};
