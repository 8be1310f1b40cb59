// The view base: creation and destruction of its parts, change posting, locks, focus and control.
#include "grid/framework/mzGridCustomView.h"

#include <algorithm>

#include "data/mzDataController.h"
#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridController.h"
#include "grid/framework/mzGridLevel.h"
#include "grid/framework/mzGridOptions.h"
#include "grid/framework/mzGridPainter.h"
#include "grid/framework/mzGridSite.h"
#include "grid/framework/mzGridViewInfo.h"
#include "grid/framework/mzGridViewInfoCache.h"
#include "platform/base/UpdateLock.h"

// --- TmzGridViewHandler --------------------------------------------------------------------------

TmzControl* TmzGridViewHandler::Control() const { return FGridView->Control(); }
// Null when the view's control is not a TmzCustomGrid, so callers must check it.
TmzCustomGrid* TmzGridViewHandler::Grid() const { return FGridView->Grid(); }
TmzCustomGridController* TmzGridViewHandler::Controller() const { return FGridView->Controller(); }
TmzCustomDataController* TmzGridViewHandler::DataController() const { return FGridView->DataController(); }
TmzCustomGridPainter* TmzGridViewHandler::Painter() const { return FGridView->Painter(); }
TmzGridSite* TmzGridViewHandler::Site() const { return FGridView->Site(); }
TmzCustomGridViewData* TmzGridViewHandler::ViewData() const { return FGridView->ViewData(); }
TmzCustomGridViewInfo* TmzGridViewHandler::ViewInfo() const { return FGridView->ViewInfo(); }
bool TmzGridViewHandler::IsLocked() const { return FGridView->IsUpdateLocked(); }

// --- TmzCustomGridView: life ---------------------------------------------------------------------

TmzCustomGridView::TmzCustomGridView(TComponent* AOwner) : TmzControlChildComponent(AOwner) {}

TmzCustomGridView::TmzCustomGridView(TComponent* AOwner, TmzControl* AControl)
    : TmzControlChildComponent(AOwner, AControl) {}

TmzCustomGridView::~TmzCustomGridView() {
  // Giving up the focus raises the grid's events; handlers must see this view as gone.
  ClearDestructionGuards();
  // From here PostChange refuses changes and FocusChanged leaves the controller alone.
  Destroying();
  // Must precede SetControl(nullptr), since the focused view is reached through the grid.
  SetFocused(false);
  if (FLevel) FLevel->SetGridView(nullptr);
  // Leaving the control needs the styles, to remove the font observer, and the site, to take it
  // off its parent; both are destroyed only afterwards.
  SetControl(nullptr);
  DestroyHandlers();
  DestroyOptions();
}

void TmzCustomGridView::AfterConstruction() {
  // Creation waits until the constructors are done, so the virtual hooks reach a descendant's
  // overrides; called from this class's constructor they would stop at the versions here.
  CreateOptions();
  CreateHandlers();
  // Tells the control (a grid lists the view), then Initialize.
  TmzControlChildComponent::AfterConstruction();
  // The constructor may have set the control directly, without SetControl and so without joining
  // it. The styles exist by now and can be registered as font observer.
  JoinControl();
}

// Each part receives this view while creation is still under way, so a part's constructor must not
// rely on a part made further down. The options already exist.
void TmzCustomGridView::CreateHandlers() {
  FController = CreateController();
  FDataController = CreateDataController();
  BindDataChanged();
  FPainter = CreatePainter();
  FViewData = CreateViewData();
  FViewInfo = CreateViewInfo();
  FRecordSizeCache = CreateRecordSizeCache();
}

void TmzCustomGridView::DestroyHandlers() {
  // Goes first because its OnDataChanged calls back into this view, whose other parts are still
  // whole at this point.
  FDataController.reset();
  FRecordSizeCache.reset();
  // Must come before the view info is freed, as Site() is read through it.
  if (TmzGridSite* site = Site()) site->SetParent(nullptr);
  FViewInfo.reset();
  FViewData.reset();
  FPainter.reset();
  FController.reset();
}

void TmzCustomGridView::CreateOptions() {
  FBackgroundBitmaps = CreateBackgroundBitmaps();
  FOptionsBehavior = CreateOptionsBehavior();
  FOptionsData = CreateOptionsData();
  FOptionsSelection = CreateOptionsSelection();
  FOptionsView = CreateOptionsView();
  FStyles = CreateStyles();
}

void TmzCustomGridView::DestroyOptions() {
  // The control was given a plain pointer to the styles, so it is withdrawn before they are freed.
  // On the way through the destructor the control is already null and this is skipped.
  if (Control() && FStyles) Control()->RemoveFontObserver(FStyles.get());
  FStyles.reset();
  FOptionsView.reset();
  FOptionsSelection.reset();
  FOptionsData.reset();
  FOptionsBehavior.reset();
  FBackgroundBitmaps.reset();
}

void TmzCustomGridView::BindDataChanged() {
  // The handler captures this view by plain pointer, which holds because the view owns the data
  // controller and frees it in DestroyHandlers.
  if (FDataController) FDataController->OnDataChanged = [this](TObject*) { DataChanged(); };
}

std::unique_ptr<TmzCustomGridController> TmzCustomGridView::CreateController() {
  return MakeObject<TmzCustomGridController>(this);
}
std::unique_ptr<TmzCustomDataController> TmzCustomGridView::CreateDataController() {
  return MakeObject<TmzDataController>(this);
}
std::unique_ptr<TmzCustomGridPainter> TmzCustomGridView::CreatePainter() {
  return MakeObject<TmzCustomGridPainter>(this);
}
std::unique_ptr<TmzCustomGridViewData> TmzCustomGridView::CreateViewData() {
  return MakeObject<TmzCustomGridViewData>(this);
}
std::unique_ptr<TmzCustomGridViewInfo> TmzCustomGridView::CreateViewInfo() {
  return MakeObject<TmzCustomGridViewInfo>(this);
}
// No cache at this level, so users of FRecordSizeCache must accept null.
std::unique_ptr<TmzCustomGridViewInfoCache> TmzCustomGridView::CreateRecordSizeCache() { return nullptr; }
std::unique_ptr<TmzCustomGridBackgroundBitmaps> TmzCustomGridView::CreateBackgroundBitmaps() {
  return MakeObject<TmzCustomGridBackgroundBitmaps>(this);
}
std::unique_ptr<TmzCustomGridOptionsBehavior> TmzCustomGridView::CreateOptionsBehavior() {
  return MakeObject<TmzCustomGridOptionsBehavior>(this);
}
std::unique_ptr<TmzCustomGridOptions> TmzCustomGridView::CreateOptionsData() {
  return MakeObject<TmzCustomGridOptions>(this);
}
std::unique_ptr<TmzCustomGridOptions> TmzCustomGridView::CreateOptionsSelection() {
  return MakeObject<TmzCustomGridOptions>(this);
}
std::unique_ptr<TmzCustomGridOptions> TmzCustomGridView::CreateOptionsView() {
  return MakeObject<TmzCustomGridOptions>(this);
}
std::unique_ptr<TmzCustomGridStyles> TmzCustomGridView::CreateStyles() {
  return MakeObject<TmzCustomGridViewStyles>(this);
}

// The list holds plain pointers and owns nothing; removing options that are not in it changes
// nothing.
void TmzCustomGridView::RemoveOptions(TmzCustomGridOptions* AOptions) { std::erase(FOptionsList, AOptions); }

void TmzCustomGridView::Loaded() {
  TmzControlChildComponent::Loaded();
  if (FDataController) FDataController->Loaded();
  // PostChange refuses changes during loading, so this one size change makes up for them. It
  // follows the data controller's Loaded so that the layout works on loaded data.
  SizeChanged(false, false);
}

void TmzCustomGridView::Notification(TComponent* AComponent, TOperation AOperation) {
  TmzControlChildComponent::Notification(AComponent, AOperation);
  // Only the pointer is cleared. FStorageControlSet stays true, so a control joined later does not
  // become the storage control.
  if (AOperation == opRemove && AComponent == FStorageControl) FStorageControl = nullptr;
}

// --- Where the view is ---------------------------------------------------------------------------

TmzGridSite* TmzCustomGridView::Site() const { return FViewInfo ? FViewInfo->Site() : nullptr; }

// A view may sit on another kind of control; the result is then null, and PostChange, for one,
// takes its path without a grid.
TmzCustomGrid* TmzCustomGridView::Grid() const { return dynamic_cast<TmzCustomGrid*>(Control()); }

bool TmzCustomGridView::IsDestroying() const { return TmzControlChildComponent::IsDestroying(); }

void TmzCustomGridView::SetLevel(TmzGridLevel* AValue) {
  FLevel = AValue;
  UpdateSiteTabStop(IsFocused());
}

void TmzCustomGridView::SetControl(TmzControl* AValue) {
  if (Control() == AValue) return;
  // Leaving reads the old control and joining reads the new one, so the base's switch has to stand
  // between them.
  LeaveControl();
  TmzControlChildComponent::SetControl(AValue);
  JoinControl();
}

void TmzCustomGridView::LeaveControl() {
  TmzControl* control = Control();
  if (!control) return;
  if (FStyles) control->RemoveFontObserver(FStyles.get());
  // A site that has been given some other parent is left where it is.
  if (TmzGridSite* site = Site(); site && site->Parent() == control) site->SetParent(nullptr);
}

void TmzCustomGridView::JoinControl() {
  TmzControl* control = Control();
  if (!control) return;
  // Only the first control is remembered; moving the view later does not change it.
  // FreeNotification has its destruction reported to Notification, which clears the pointer.
  if (!FStorageControlSet) {
    FStorageControlSet = true;
    FStorageControl = control;
    FreeNotification(control);
  }
  if (FStyles) control->AddFontObserver(FStyles.get());
}

// With levels root, A under root and B under A, a view on A is no detail because its parent is the
// root, while a view on B is one. A view without a level is none either.
bool TmzCustomGridView::IsDetail() const { return FLevel && FLevel->Parent() && !FLevel->Parent()->IsRoot(); }

TmzCustomGridView* TmzCustomGridView::MasterView() const {
  // Can be null even for a detail, when the parent level has no view.
  return IsDetail() ? FLevel->Parent()->GridView() : nullptr;
}

// Walks up the masters: with views A, B and C nested in that order, C has both B and A as master.
// A view is not its own master, and the walk ends at the first level without a view.
bool TmzCustomGridView::HasAsMaster(const TmzCustomGridView* AView) const {
  if (!AView) return false;
  for (const TmzCustomGridView* master = MasterView(); master; master = master->MasterView())
    if (master == AView) return true;
  return false;
}

// --- Changes -------------------------------------------------------------------------------------

void TmzCustomGridView::Changed(TmzGridChangeKind AKind) {
  // Letting the changes through can raise events whose handlers free this view, so AfterChange
  // runs only if it survived.
  const TDestructionGuard guard(this);
  // A kind other than chLayout and chSize posts nothing, yet the controller still checks its
  // coordinates afterwards.
  UpdateLocked(*this, [&] {
    if (AKind == chLayout)
      LayoutChanged(true);
    else if (AKind == chSize)
      SizeChanged(false, false);
  });
  if (guard.Alive()) AfterChange();
}

void TmzCustomGridView::AfterChange() {
  if (FController) FController->CheckCoordinates();
}

void TmzCustomGridView::OptionsChanged() { Changed(ChangeNeedsSizeChange() ? chSize : chLayout); }

void TmzCustomGridView::LayoutChanged(bool AViewOnly) {
  PostChange(MakeObject<TmzGridLayoutChange>(AViewOnly ? this : nullptr));
}

void TmzCustomGridView::SizeChanged(bool AViewOnly, bool ASparesMaster) {
  // Without a control there is nothing around the view to size, so the change is limited to the
  // view whatever the caller asked.
  PostChange(MakeObject<TmzGridSizeChange>(this, ASparesMaster, AViewOnly || !Control()));
}

void TmzCustomGridView::Invalidate() { PostChange(MakeObject<TmzGridViewChange>(this)); }

void TmzCustomGridView::InvalidateRect(const TRect& ARect) {
  // An empty rectangle posts nothing at all; it does not fall back to redrawing the whole view.
  if (ARect.IsEmpty()) return;
  PostChange(MakeObject<TmzGridViewChange>(this, ARect));
}

// True means the change was handed over, not that it has run: a grid receives it through
// AddChange, while without a grid it is executed here at once. False means it was dropped and will
// not be repeated, so the caller must post again if it still matters.
bool TmzCustomGridView::PostChange(std::unique_ptr<TmzCustomGridChange> AChange) {
  // The calculating test keeps a layout from posting changes that would start another layout
  // inside it.
  if (IsLoading() || IsDestroying() || !FViewInfo || FViewInfo->IsCalculating()) return false;
  if (TmzCustomGrid* grid = Grid()) {
    grid->AddChange(std::move(AChange));
  } else {
    AChange->SetGrid(nullptr);
    AChange->Execute();
  }
  return true;
}

void TmzCustomGridView::RunRecordChange(TmzCustomGridRecord*, int, TmzCustomGridTableItem*) {}

void TmzCustomGridView::RunFocusedRecordChange(int, int, bool) {}

// --- Update lock ---------------------------------------------------------------------------------

void TmzCustomGridView::BeginUpdate() {
  // The grid is locked first and released last, so changes raised while the data controller ends
  // its update still meet a locked grid.
  if (TmzCustomGrid* grid = Grid()) grid->BeginUpdate();
  ++FLockCount;
  if (FDataController) FDataController->BeginUpdating();
}

void TmzCustomGridView::EndUpdate() {
  const TDestructionGuard guard(this);
  // Can raise data events, and a handler may free the view; hence the guard is checked before any
  // member is touched again.
  if (FDataController) FDataController->EndUpdating();
  if (!guard.Alive()) return;
  // Stops at zero: a count of 1 goes to 0, and a further unmatched call leaves it at 0.
  if (FLockCount > 0) --FLockCount;
  if (TmzCustomGrid* grid = Grid()) grid->EndUpdate();
}

void TmzCustomGridView::CancelUpdate() {
  const TDestructionGuard guard(this);
  // The data controller ends its update as in EndUpdate; only the grid's lock is cancelled instead
  // of ended.
  if (FDataController) FDataController->EndUpdating();
  if (!guard.Alive()) return;
  if (FLockCount > 0) --FLockCount;
  if (TmzCustomGrid* grid = Grid()) grid->CancelUpdate();
}

// --- Shown and focus -----------------------------------------------------------------------------

bool TmzCustomGridView::IsShown() const {
  // Shares its rule with CanFocus but asks the level whether it is shown, where CanFocus asks
  // whether it and its parents are visible.
  return !IsDestroying() && CanFocusIfLevelVisible(FLevel && FLevel->IsShown());
}

// IsShown is false for a pattern view, so patterns are admitted separately; either way a control
// is required.
bool TmzCustomGridView::IsShownInControl() const { return (IsShown() || IsPattern()) && Control(); }

bool TmzCustomGridView::CanFocus() const {
  return CanFocusIfLevelVisible(FLevel && FLevel->IsVisibleWithParents());
}

bool TmzCustomGridView::CanFocusIfLevelVisible(bool ALevelVisible) const {
  if (!ALevelVisible || IsPattern()) return false;
  if (!IsDetail()) return true;
  TmzCustomGridView* master = MasterView();
  // Climbs through the masters, since IsShown comes back here for the master: a detail two levels
  // down needs its master shown, which in turn needs the top view shown. A missing master means
  // no.
  return master && master->IsShown() && master->CanFocusDetail(this);
}

bool TmzCustomGridView::IsFocused() const {
  TmzCustomGrid* grid = Grid();
  // The grid keeps the one focused view and this class stores no flag of its own, so a view
  // without a grid is never focused.
  return grid && grid->FocusedView() == this;
}

void TmzCustomGridView::SetFocused(bool AValue) {
  if (IsFocused() == AValue) return;
  // Giving up the focus passes null and picks no successor here. Without a grid, asking for the
  // focus has no effect.
  if (TmzCustomGrid* grid = Grid()) grid->SetFocusedView(AValue ? this : nullptr);
}

void TmzCustomGridView::FocusChanged(bool AFocused) {
  // A view giving up the focus from its destructor has lost its descendant parts already: its
  // controller (which sees the whole view) is not asked any more.
  if (!FController || IsDestroying()) return;
  if (AFocused)
    FController->TakeFocus();
  else
    FController->LoseFocus();
}

bool TmzCustomGridView::IsControlFocused() const { return Control() && Control()->IsFocused(); }

void TmzCustomGridView::LookAndFeelChanged() {}

bool TmzCustomGridView::CanTabStop() const {
  TmzCustomGrid* grid = Grid();
  // A grid with its tab stop off turns it off for its views too; a view outside a grid is not
  // restricted.
  return !grid || grid->TabStop();
}

void TmzCustomGridView::UpdateSiteTabStop(bool AValue) {
  if (TmzGridSite* site = Site()) site->SetTabStop(AValue && CanTabStop());
}

// --- Events of the site --------------------------------------------------------------------------

TMouseEvent& TmzCustomGridView::OnMouseDown() const { return Site()->OnMouseDown; }
// These getters return the site's own event members, so assigning through them changes the site.
// The site is not checked: they may be used only while the view info and its site exist, which
// ends with DestroyHandlers.
TMouseEvent& TmzCustomGridView::OnMouseUp() const { return Site()->OnMouseUp; }
TMouseMoveEvent& TmzCustomGridView::OnMouseMove() const { return Site()->OnMouseMove; }
TmzMouseEnterLeaveEvent& TmzCustomGridView::OnMouseEnter() const { return Site()->OnMouseEnter; }
TmzMouseEnterLeaveEvent& TmzCustomGridView::OnMouseLeave() const { return Site()->OnMouseLeave; }
TKeyEvent& TmzCustomGridView::OnKeyDown() const { return Site()->OnKeyDown; }
TKeyEvent& TmzCustomGridView::OnKeyUp() const { return Site()->OnKeyUp; }
TKeyPressEvent& TmzCustomGridView::OnKeyPress() const { return Site()->OnKeyPress; }
TMouseWheelEvent& TmzCustomGridView::OnMouseWheel() const { return Site()->OnMouseWheel; }
TNotifyEvent& TmzCustomGridView::OnDblClick() const { return Site()->OnDblClick; }
TDragOverEvent& TmzCustomGridView::OnDragOver() const { return Site()->OnDragOver; }
TDragDropEvent& TmzCustomGridView::OnDragDrop() const { return Site()->OnDragDrop; }
TStartDragEvent& TmzCustomGridView::OnStartDrag() const { return Site()->OnStartDrag; }
TEndDragEvent& TmzCustomGridView::OnEndDrag() const { return Site()->OnEndDrag; }
