// The grid control: levels, active level, focused view and the change queue.
#include "grid/framework/mzGrid.h"

#include <algorithm>

#include "grid/framework/mzGridAccessibility.h"
#include "grid/framework/mzGridControlHandlers.h"
#include "grid/framework/mzGridController.h"
#include "grid/framework/mzGridCustomView.h"
#include "grid/framework/mzGridLevel.h"
#include "grid/framework/mzGridSite.h"
#include "grid/framework/mzGridViewInfo.h"
#include "platform/base/UpdateLock.h"

TmzCustomGrid::TmzCustomGrid(TComponent* AOwner) : TmzControl(AOwner) { SetBounds(Left(), Top(), 250, 200); }

TmzCustomGrid::~TmzCustomGrid() {
  // From here on changes are freed without running and events stay silent.
  Destroying();
  // The provider is withdrawn before anything is taken down, so the platform cannot ask
  // FAccessibility about levels that are already gone.
  SetAccessibleProvider(this, nullptr);
  for (int i = 0; FLevels && i < FLevels->VisibleCount(); ++i)
    if (TmzCustomGridView* view = FLevels->VisibleItems(i)->GridView())
      if (view->ViewInfo()) view->ViewInfo()->UpdateSiteVisibility(false);
  // From here FController, FPainter and FViewInfo are null; the control reactions below test for
  // that, because they can still be called during the teardown.
  DestroyHandlers();
  FLevels.reset();
  // The views still joined die with the grid, the last joined first; each leaves the list itself.
  while (!FViews.empty()) {
    TmzCustomGridView* view = FViews.back();
    delete view;
    // When RemoveChildComponent has already taken the view out, this finds nothing. Otherwise it
    // keeps the loop from deleting the same view twice.
    std::erase(FViews, view);
  }
  FChanges.clear();
  FDelayedChanges.clear();
}

// The factories are virtual, so they run here and not in the constructor, where a descendant's
// overrides would not be reached.
void TmzCustomGrid::AfterConstruction() {
  TmzControl::AfterConstruction();
  FLevels = CreateRootLevel();
  CreateHandlers();
  FAccessibility = std::make_unique<TmzGridAccessibility>(*this);
  SetAccessibleProvider(this, FAccessibility.get());
}

std::unique_ptr<TmzGridRootLevel> TmzCustomGrid::CreateRootLevel() {
  std::unique_ptr<TmzGridRootLevel> level(TComponent::Create<TmzGridRootLevel>(nullptr, this));
  return level;
}

void TmzCustomGrid::CreateHandlers() {
  FController = CreateController();
  FPainter = CreatePainter();
  FViewInfo = CreateViewInfo();
}

// Frees the handlers in the reverse of the order in which CreateHandlers makes them.
void TmzCustomGrid::DestroyHandlers() {
  FViewInfo.reset();
  FPainter.reset();
  FController.reset();
}

std::unique_ptr<TmzGridController> TmzCustomGrid::CreateController() {
  return MakeObject<TmzGridController>(this);
}
std::unique_ptr<TmzGridPainter> TmzCustomGrid::CreatePainter() { return MakeObject<TmzGridPainter>(this); }
std::unique_ptr<TmzGridViewInfo> TmzCustomGrid::CreateViewInfo() { return MakeObject<TmzGridViewInfo>(this); }

// --- Levels and views ----------------------------------------------------------------------------

TmzCustomGridView* TmzCustomGrid::ActiveView() const { return FActiveLevel ? FActiveLevel->GridView() : nullptr; }

void TmzCustomGrid::SetActiveLevel(TmzGridLevel* AValue) {
  // Null is let through even when no level is active, so that the next line can still pick one.
  if (AValue && AValue == FActiveLevel) return;
  // Null means "choose for me" while a visible level exists; during destruction it stays null. The
  // choice may be the level that is already active, hence the second comparison.
  if (!AValue && !IsDestroying() && FLevels && FLevels->VisibleCount() > 0) AValue = FLevels->VisibleItems(0);
  if (AValue == FActiveLevel) return;
  FActiveLevel = AValue;
  SizeChanged();
  const TDestructionGuard guard(this);
  if (!IsLoading() && FActiveLevel) NotifyActiveTabChanged(FActiveLevel);
  if (!guard.Alive()) return;
  // FActiveLevel is read again because the event handler may have selected another level.
  SetFocusedView(FActiveLevel ? FActiveLevel->GridView() : nullptr);
}

TmzCustomGridView* TmzCustomGrid::ReplacementFocusedView() const {
  // From a detail view the focus goes to the nearest master that is not being destroyed. Without
  // one, the root's levels are tried in order.
  for (TmzCustomGridView* master = FFocusedView ? FFocusedView->MasterView() : nullptr; master;
       master = master->MasterView())
    if (!master->IsDestroying()) return master;
  for (int i = 0; i < FLevels->Count(); ++i) {
    TmzCustomGridView* view = FLevels->Items(i)->GridView();
    // A hidden level's view could not hold the focus anyway.
    if (view && !view->IsDestroying() && view->CanFocus()) return view;
  }
  return nullptr;
}

// Moves the focus in a fixed order: store the new view, tell the old one, tell the new one,
// activate its level, then notify. Each of these calls can run foreign code that frees the grid,
// so the guard is tested before members are touched again. A view that cannot take the focus is
// ignored and the present one stays.
void TmzCustomGrid::SetFocusedView(TmzCustomGridView* AValue) {
  if (AValue && !AValue->CanFocus()) return;
  if (AValue == FFocusedView) return;
  // Null is accepted as it is only when the active level has no view or the grid is being
  // destroyed; otherwise a replacement is looked for, which may turn out to be the current view.
  if (!IsDestroying() && ((!AValue && ActiveView()) || (AValue && AValue->IsDestroying()))) {
    AValue = ReplacementFocusedView();
    if (AValue == FFocusedView) return;
  }
  TmzCustomGridView* prev = FFocusedView;
  // Read before the switch, because telling the old view may take the input focus away from its
  // site.
  const bool hadFocus = IsFocused();
  const TDestructionGuard guard(this);
  FFocusedView = AValue;
  if (prev) {
    try {
      prev->FocusChanged(false);
    } catch (...) {
      // The old view did not give up the focus, so the field goes back to it before the error
      // passes on.
      if (guard.Alive()) FFocusedView = prev;
      throw;
    }
    if (!guard.Alive()) return;
    // If the old view's site dropped the input focus, the grid window takes it, so that it does
    // not leave the grid halfway through the switch.
    if (hadFocus && !IsDestroying() && !IsFocused() && CanFocus()) SetFocus();
  }
  if (FFocusedView) {
    TmzCustomGridView* view = FFocusedView;
    // The view can be freed by its own FocusChanged while the grid lives on, so it has a guard of
    // its own.
    const TDestructionGuard viewGuard(view);
    view->FocusChanged(true);
    if (!guard.Alive()) return;
    // Activating the level can lead back here through SetActiveLevel; FFocusedView already holds
    // the view, so the nested call for it returns at the equality test.
    if (viewGuard.Alive() && view->Level()) view->Level()->SetActive(true);
    if (!guard.Alive()) return;
  } else if (!IsDestroying() && IsFocused() && CanFocus()) {
    // No view is left to focus, so the input focus moves to the grid window itself.
    SetFocus();
  }
  NotifyFocusedViewChanged(prev, FFocusedView);
}

void TmzCustomGrid::ValidateFocusedView() {
  if (FFocusedView && !FFocusedView->IsDestroying() && FFocusedView->CanFocus()) return;
  TmzCustomGridView* active = ActiveView();
  // Passing null does not always clear the focus: while the active level has a view,
  // SetFocusedView looks for a replacement.
  SetFocusedView(active && active->CanFocus() ? active : nullptr);
}

void TmzCustomGrid::NotifyActiveTabChanged(TmzGridLevel* ALevel) { CallEvent(OnActiveTabChanged, this, ALevel); }

void TmzCustomGrid::NotifyLayoutChanged(TmzCustomGridView* AView) { CallEvent(OnLayoutChanged, this, AView); }

void TmzCustomGrid::NotifyFocusedViewChanged(TmzCustomGridView* APrevFocusedView,
                                             TmzCustomGridView* AFocusedView) {
  if (IsDestroying()) return;
  const TDestructionGuard guard(this);
  SendNotification(gnkFocusedViewChanged);
  if (!guard.Alive()) return;
  CallEvent(OnFocusedViewChanged, this, APrevFocusedView, AFocusedView);
}

void TmzCustomGrid::AddChildComponent(TmzControlChildComponent* AComponent) {
  TmzControl::AddChildComponent(AComponent);
  if (auto* view = dynamic_cast<TmzCustomGridView*>(AComponent))
    if (std::find(FViews.begin(), FViews.end(), view) == FViews.end()) FViews.push_back(view);
}

void TmzCustomGrid::RemoveChildComponent(TmzControlChildComponent* AComponent) {
  if (auto* view = dynamic_cast<TmzCustomGridView*>(AComponent)) {
    std::erase(FViews, view);
    // Waiting changes point to the view, so they must go before it does.
    FreeViewChanges(view);
    // Cleared directly: the leaving view gets no FocusChanged call and no event is raised.
    if (FFocusedView == view) FFocusedView = nullptr;
  }
  TmzControl::RemoveChildComponent(AComponent);
}

// --- Update lock and changes ---------------------------------------------------------------------

void TmzCustomGrid::EndUpdate() {
  if (FLockCount == 0) return;
  if (--FLockCount == 0) FlushChanges();
}

// Nested in another lock, this only lowers the count. With the count at 2 it becomes 1, the queue
// is kept, and a following EndUpdate still runs everything in it.
void TmzCustomGrid::CancelUpdate() {
  if (FLockCount == 0) return;
  if (--FLockCount == 0) FChanges.clear();
}

// AChange must not be null. A change that cannot be queued runs at once even under a lock, ahead
// of those already waiting.
void TmzCustomGrid::AddChange(std::unique_ptr<TmzCustomGridChange> AChange) {
  if (AChange->CanBeQueued() && FLockCount > 0)
    FChanges.push_back(std::move(AChange));
  else
    RunChange(std::move(AChange));
}

void TmzCustomGrid::RunChange(std::unique_ptr<TmzCustomGridChange> AChange) {
  // The change is freed when this returns, also when Execute raises.
  if (IsDestroying()) return;
  AChange->SetGrid(this);
  AChange->Execute();
}

// Reached only when the lock count has come down to 0. With three merged changes of which the
// second cannot run locked, the count goes to 1 for the first, to 0 for the second, to 1 again for
// the third, and back to 0 at the end. Each return to 0 flushes what was posted meanwhile. A
// single change runs without a lock, so what it posts runs immediately.
void TmzCustomGrid::FlushChanges() {
  TChangeList queue = std::move(FChanges);
  // A moved-from vector has no guaranteed content; clearing it makes sure that changes posted from
  // now on start an empty queue.
  FChanges.clear();
  TChangeList work = MergeGridChanges(std::move(queue));
  if (work.empty()) return;

  // Several changes run under one lock, so what they post meanwhile is merged too; the lock is
  // dropped around a change that cannot run locked and taken again after it.
  const bool locked = work.size() > 1;
  // Adapts the grid to UpdateLocked: with Held false both calls do nothing. EndUpdate also allows
  // for a grid that was freed, or a lock already released, while the changes ran.
  struct TFlushLock {
    TmzCustomGrid& Grid;
    bool Held;
    TDestructionGuard Guard{&Grid};
    void BeginUpdate() {
      if (Held) Grid.BeginUpdate();
    }
    void EndUpdate() {
      if (Held && Guard.Alive() && Grid.FLockCount > 0) Grid.EndUpdate();
    }
  } lock{*this, locked};
  // Lets FreeViewChanges reach this list. It is a local, so its address has to be taken out again
  // on every way out while the grid is alive.
  FFlushLists.push_back(&work);
  const TDestructionGuard guard(this);
  try {
    UpdateLocked(lock, [&] {
      for (auto& slot : work) {
        if (!slot) continue;  // its view went meanwhile
        // Taken out of its slot before it runs, so that FreeViewChanges cannot free a change that
        // is executing.
        std::unique_ptr<TmzCustomGridChange> change = std::move(slot);
        // Dropping the lock first runs whatever the earlier changes posted, in a nested flush, and
        // only then this change.
        if (locked && !change->CanRunLocked() && FLockCount > 0) EndUpdate();
        if (!guard.Alive()) return;
        RunChange(std::move(change));
        if (!guard.Alive()) return;
        if (locked && FLockCount == 0) BeginUpdate();
      }
    });
  } catch (...) {
    if (guard.Alive()) std::erase(FFlushLists, &work);
    throw;
  }
  if (guard.Alive()) std::erase(FFlushLists, &work);
}

// Changes that belong to no view, such as those of the whole grid, do not match and stay.
void TmzCustomGrid::FreeViewChanges(const TmzCustomGridView* AView) {
  const auto ofView = [AView](const std::unique_ptr<TmzCustomGridChange>& AChange) {
    const auto* change = dynamic_cast<const TmzCustomGridViewChange*>(AChange.get());
    return change && change->View() == AView;
  };
  std::erase_if(FChanges, ofView);
  std::erase_if(FDelayedChanges, ofView);
  // Slots in running lists are emptied, not erased: FlushChanges is iterating over these vectors,
  // and erasing would invalidate its position. It skips the empty slots.
  for (TChangeList* list : FFlushLists)
    for (auto& change : *list)
      if (change && ofView(change)) change.reset();
}

void TmzCustomGrid::LayoutChanged() {
  if (IsLoading()) return;
  AddChange(MakeObject<TmzGridLayoutChange>(nullptr));
}

void TmzCustomGrid::SizeChanged() {
  if (IsLoading()) return;
  AddChange(MakeObject<TmzGridSizeChange>(nullptr, false, false));
}

// --- Settings ------------------------------------------------------------------------------------

void TmzCustomGrid::SetTabAcceleratorsEnabled(bool AValue) {
  if (FTabAcceleratorsEnabled == AValue) return;
  FTabAcceleratorsEnabled = AValue;
  SizeChanged();
}

TmzGridLevelOptions& TmzCustomGrid::RootLevelOptions() const { return FLevels->Options(); }
void TmzCustomGrid::SetRootLevelOptions(const TmzGridLevelOptions& AValue) { FLevels->SetOptions(AValue); }
TmzGridLevelStyles& TmzCustomGrid::RootLevelStyles() const { return FLevels->Styles(); }
void TmzCustomGrid::SetRootLevelStyles(const TmzGridLevelStyles& AValue) { FLevels->SetStyles(AValue); }

void TmzCustomGrid::SetTabStop(bool AValue) {
  TmzControl::SetTabStop(AValue);
  if (FFocusedView) FFocusedView->UpdateSiteTabStop(true);
}

// --- Notifications -------------------------------------------------------------------------------

void TmzCustomGrid::AddNotificationListener(TmzCustomGridNotification* AListener) {
  if (std::find(FListeners.begin(), FListeners.end(), AListener) == FListeners.end())
    FListeners.push_back(AListener);
}

void TmzCustomGrid::RemoveNotificationListener(TmzCustomGridNotification* AListener) {
  std::erase(FListeners, AListener);
}

bool TmzCustomGrid::SendNotification(TmzGridNotificationKind AKind, TObject* AData) {
  const TDestructionGuard guard(this);
  // A listener may remove itself (or others) while it is told.
  const std::vector<TmzCustomGridNotification*> listeners = FListeners;
  for (TmzCustomGridNotification* listener : listeners) {
    // True tells the caller to stop, here because a listener has freed the grid.
    if (!guard.Alive()) return true;
    // A listener removed since the copy was made may already be freed, so it is looked up before
    // its pointer is used.
    if (std::find(FListeners.begin(), FListeners.end(), listener) == FListeners.end()) continue;
    if (!listener->NotificationKinds().Contains(AKind)) continue;
    bool handled = false;
    listener->Notify(AKind, AData, handled);
    if (handled) return true;
  }
  return false;
}

// --- Control reactions ---------------------------------------------------------------------------

bool TmzCustomGrid::DialogChar(char16_t AKey) { return FController->DialogChar(AKey); }

bool TmzCustomGrid::IsFocused() const {
  if (Focused()) return true;
  return std::any_of(FViews.begin(), FViews.end(),
                     [](TmzCustomGridView* AView) { return AView->Site() && AView->Site()->Focused(); });
}

void TmzCustomGrid::Paint() {
  TmzControl::Paint();
  if (FPainter) FPainter->Paint(ActiveCanvas());
}

void TmzCustomGrid::BoundsChanged() {
  TmzControl::BoundsChanged();
  // FController is null until AfterConstruction, so the bounds set in the constructor post no
  // change.
  if (FController) SizeChanged();
}

void TmzCustomGrid::Loaded() {
  TmzControl::Loaded();
  // Makes up for the layout and size changes that were dropped while loading.
  UpdateLocked(*this, [&] { LayoutChanged(); });
}

void TmzCustomGrid::LookAndFeelChanged(TmzLookAndFeel* ASender, TmzLookAndFeelValues AChangedValues) {
  TmzControl::LookAndFeelChanged(ASender, AChangedValues);
  // Works on a copy, because a view may join or leave FViews while the views are told.
  const std::vector<TmzCustomGridView*> views = FViews;
  for (TmzCustomGridView* view : views) view->LookAndFeelChanged();
  SizeChanged();
}

void TmzCustomGrid::DoEnter() {
  TmzControl::DoEnter();
  if (FFocusedView && FFocusedView->Controller()) FFocusedView->Controller()->TakeFocus();
}

void TmzCustomGrid::FocusChanged() {
  TmzControl::FocusChanged();
  if (FController) FController->FocusChanged();
}

void TmzCustomGrid::CancelMode() {
  TmzControl::CancelMode();
  if (FController) FController->DoCancelMode();
}

void TmzCustomGrid::MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  // The base call may run code that frees the grid; FController is touched only if the grid is
  // still there. MouseMove and DragOver do the same.
  const TDestructionGuard guard(this);
  TmzControl::MouseDown(AButton, AShift, AX, AY);
  if (guard.Alive() && FController) FController->MouseDown(AButton, AShift, AX, AY);
}

void TmzCustomGrid::MouseMove(TShiftState AShift, int AX, int AY) {
  const TDestructionGuard guard(this);
  TmzControl::MouseMove(AShift, AX, AY);
  if (guard.Alive() && FController) FController->MouseMove(AShift, AX, AY);
}

void TmzCustomGrid::DragOver(TDragObject* ASource, int AX, int AY, TDragState AState, bool& AAccept) {
  const TDestructionGuard guard(this);
  TmzControl::DragOver(ASource, AX, AY, AState, AAccept);
  if (guard.Alive() && FController) FController->DragOver(ASource, AX, AY, AState, AAccept);
}

void TmzCustomGrid::DragDrop(TDragObject* ASource, int AX, int AY) {
  // The controller ends its part of the drag before the base handles the drop, the reverse of the
  // order in DragOver.
  if (FController) FController->EndDrag(this, AX, AY);
  TmzControl::DragDrop(ASource, AX, AY);
}
