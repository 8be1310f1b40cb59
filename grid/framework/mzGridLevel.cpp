// Levels: the level tree, visibility and activation rules, level options and tab styles.
#include "grid/framework/mzGridLevel.h"

#include <algorithm>

#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridCustomView.h"
#include "platform/base/UpdateLock.h"

// --- TmzGridLevelOptions -------------------------------------------------------------------------

TmzGridLevelOptions::TmzGridLevelOptions(TmzGridLevel* ALevel) : TmzInterfacedPersistent(ALevel), FLevel(ALevel) {}

// A colour moves nothing, so a layout change is enough; width and tab position below alter extents
// and report a size change.
void TmzGridLevelOptions::SetDetailFrameColor(TColor AValue) {
  if (FDetailFrameColor == AValue) return;
  FDetailFrameColor = AValue;
  FLevel->Changed(false);
}

void TmzGridLevelOptions::SetDetailFrameWidth(int AValue) {
  // Clamped before the comparison, so -3 on a width already 0 counts as no change.
  AValue = std::max(AValue, 0);
  if (FDetailFrameWidth == AValue) return;
  FDetailFrameWidth = AValue;
  FLevel->Changed(true);
}

void TmzGridLevelOptions::SetDetailTabsPosition(TmzGridDetailTabsPosition AValue) {
  if (FDetailTabsPosition == AValue) return;
  FDetailTabsPosition = AValue;
  FLevel->Changed(true);
}

// clDefault stays stored and is resolved on each read, so the colour follows the grid's current
// painter. Without a grid the caller gets clDefault itself.
TColor TmzGridLevelOptions::GetDetailFrameColor() const {
  if (FDetailFrameColor != clDefault || !FLevel->Grid()) return FDetailFrameColor;
  return FLevel->Grid()->GetLookAndFeelPainter()->GetDetailFrameColor();
}

void TmzGridLevelOptions::Assign(const TPersistent& ASource) {
  const auto* source = dynamic_cast<const TmzGridLevelOptions*>(&ASource);
  if (!source) {
    TmzInterfacedPersistent::Assign(ASource);
    return;
  }
  // Copies the stored field, not the resolved colour, so a default in the source stays a default
  // here.
  SetDetailFrameColor(source->FDetailFrameColor);
  SetDetailFrameWidth(source->FDetailFrameWidth);
  SetDetailTabsPosition(source->FDetailTabsPosition);
}

// --- TmzGridLevelStyles --------------------------------------------------------------------------

TmzGridLevelStyles::TmzGridLevelStyles(TmzGridLevel* ALevel) : TmzStyles(ALevel), FLevel(ALevel) {}

// Both events work on the same style variable: the handler of the level that owns the row runs
// first, then the tab level's own, which can replace its choice. GetParams receives null when
// neither picks a style.
void TmzGridLevelStyles::GetTabParams(TmzGridLevel* ATabLevel, TmzPaintParams& AParams) const {
  TmzCustomStyle* style = nullptr;
  CallEvent(OnGetTabStyle, FLevel, ATabLevel, style);
  if (ATabLevel) CallEvent(ATabLevel->Styles().OnGetOwnTabStyle, ATabLevel, nullptr, style);
  GetParams(lsTab, ATabLevel, style, AParams);
}

std::span<const TmzStyleSlotProperty> TmzGridLevelStyles::SlotProperties() const {
  static constexpr TmzStyleSlotProperty properties[] = {{"Tab", lsTab}, {"TabsBackground", lsTabsBackground}};
  return properties;
}

// The base fills the parameters first and the grid's values then overwrite them; without a grid
// the base result stands. Font points at the grid's own font object, not a copy.
void TmzGridLevelStyles::GetDefaultParams(int AIndex, const void* AData, TmzPaintParams& AParams) const {
  TmzStyles::GetDefaultParams(AIndex, AData, AParams);
  TmzCustomGrid* grid = FLevel->Grid();
  if (!grid) return;
  AParams.Font = &grid->Font();
  const TmzLookAndFeelPainterClass painter = grid->GetLookAndFeelPainter();
  if (AIndex == lsTab) {
    AParams.Color = painter->GetTabColor();
    AParams.TextColor = painter->GetTabTextColor();
  } else if (AIndex == lsTabsBackground) {
    AParams.Color = painter->GetTabsBackgroundColor();
  }
}

void TmzGridLevelStyles::SlotChanged(int) { FLevel->Changed(true); }

// --- TmzGridLevel --------------------------------------------------------------------------------

TmzGridLevel::TmzGridLevel(TComponent* AOwner, TmzCustomGrid* AGrid) : TmzComponent(AOwner), FGrid(AGrid) {}

// Children go first, while this level can still serve their RemoveChild calls. Leaving the parent
// then deactivates the level if it was active, before its view is detached. The styles are
// unregistered last, while the object still exists.
TmzGridLevel::~TmzGridLevel() {
  ClearDestructionGuards();
  while (!FItems.empty()) delete FItems.back();  // each child leaves FItems itself
  if (FParent) FParent->RemoveChild(this);
  SetGridView(nullptr);
  if (FGrid && FStyles) FGrid->RemoveFontObserver(FStyles.get());
}

// Options and styles are made here because their factories are virtual: called from the
// constructor, they would not reach an override such as the root level's CreateOptions.
void TmzGridLevel::AfterConstruction() {
  TmzComponent::AfterConstruction();
  FOptions = CreateOptions();
  FStyles = CreateStyles();
  if (FGrid) FGrid->AddFontObserver(FStyles.get());
}

TmzGridLevel* TmzGridLevel::CreateChildLevel() {
  return TComponent::Create<TmzGridLevel>(FGrid ? FGrid->Owner() : nullptr, FGrid);
}

std::unique_ptr<TmzGridLevelOptions> TmzGridLevel::CreateOptions() {
  return MakeObject<TmzGridLevelOptions>(this);
}

std::unique_ptr<TmzGridLevelStyles> TmzGridLevel::CreateStyles() { return MakeObject<TmzGridLevelStyles>(this); }

std::unique_ptr<TmzGridLevelOptions> TmzGridRootLevel::CreateOptions() {
  return MakeObject<TmzGridRootLevelOptions>(this);
}

// --- Children ------------------------------------------------------------------------------------

int TmzGridLevel::Index() const {
  if (!FParent) return -1;
  const auto& items = FParent->FItems;
  return int(std::find(items.begin(), items.end(), this) - items.begin());
}

int TmzGridLevel::VisibleIndex() const {
  if (!FParent) return -1;
  const auto& items = FParent->FVisibleItems;
  const auto it = std::find(items.begin(), items.end(), this);
  return it == items.end() ? -1 : int(it - items.begin());
}

// AValue is the final index, since the level is erased before it is inserted. In A B C D, moving A
// to 2 leaves B C D, then gives B C A D. Values out of range go to the nearest end.
void TmzGridLevel::SetIndex(int AValue) {
  if (!FParent) return;
  auto& items = FParent->FItems;
  AValue = std::clamp(AValue, 0, int(items.size()) - 1);
  const int index = Index();
  if (index == AValue) return;
  items.erase(items.begin() + index);
  items.insert(items.begin() + AValue, this);
  FParent->RebuildVisibleItems();
  FParent->Changed(true);
}

TmzGridLevel* TmzGridLevel::Add() {
  TmzGridLevel* child = CreateChildLevel();
  InsertChild(child);
  return child;
}

// The parent link and the visible list are set before the grid is asked to activate the child, so
// both are already correct during that call.
void TmzGridLevel::InsertChild(TmzGridLevel* AChild) {
  AChild->FParent = this;
  FItems.push_back(AChild);
  RebuildVisibleItems();
  // The first tab of a grid becomes active by itself (without the event while the grid loads).
  if (FGrid && AChild->IsTopLevel() && AChild->FVisible && !FGrid->ActiveLevel())
    FGrid->SetActiveLevel(AChild);
  else
    Changed(true);
}

// Only unlinks the child and does not delete it; the child's destructor calls this too.
void TmzGridLevel::RemoveChild(TmzGridLevel* AChild) {
  std::erase(FItems, AChild);
  RebuildVisibleItems();
  AChild->FParent = nullptr;
  if (FGrid && FGrid->ActiveLevel() == AChild) FGrid->SetActiveLevel(nullptr);
  Changed(true);
}

// FVisibleItems caches the visible children in FItems order, so it must be rebuilt after each
// change to FItems or to a child's FVisible.
void TmzGridLevel::RebuildVisibleItems() {
  FVisibleItems.clear();
  for (TmzGridLevel* item : FItems)
    if (item->FVisible) FVisibleItems.push_back(item);
}

// --- State ---------------------------------------------------------------------------------------

bool TmzGridLevel::Active() const { return FGrid && FGrid->ActiveLevel() == this; }

void TmzGridLevel::SetActive(bool AValue) {
  if (!FGrid) return;
  if (!AValue)
    FGrid->SetActiveLevel(nullptr);
  else if (IsTopLevel())
    FGrid->SetActiveLevel(this);
}

// Only a top level has to be active; deeper levels depend on their own visibility and on each
// ancestor being shown. IsVisibleWithParents leaves activity out, so it also holds for an inactive
// tab.
bool TmzGridLevel::IsShown() const {
  if (!FVisible) return false;
  if (IsTopLevel() && !Active()) return false;
  return !FParent || FParent->IsShown();
}

bool TmzGridLevel::IsVisibleWithParents() const {
  return FVisible && (!FParent || FParent->IsVisibleWithParents());
}

void TmzGridLevel::SetVisible(bool AValue) {
  if (FVisible == AValue) return;
  FVisible = AValue;
  if (FParent) FParent->ItemsVisibilityChanged(this);
}

void TmzGridLevel::ItemsVisibilityChanged(TmzGridLevel* AChild) {
  RebuildVisibleItems();
  if (!FGrid) return;
  // Changing the active level can end with the grid destroyed. The guard detects this, and nothing
  // of the grid or this level is touched afterwards.
  const TDestructionGuard guard(FGrid);
  const TDestructionGuard childGuard(AChild);
  if (!AChild->FVisible && AChild->Active())
    FGrid->SetActiveLevel(nullptr);
  else if (AChild->FVisible && AChild->IsTopLevel() && !FGrid->ActiveLevel())
    FGrid->SetActiveLevel(AChild);
  if (!guard.Alive()) return;
  Changed(true);
  FGrid->ValidateFocusedView();
}

// --- Settings ------------------------------------------------------------------------------------

void TmzGridLevel::SetGridView(TmzCustomGridView* AValue) {
  if (FGridView == AValue) return;
  // A view belongs to one level at most.
  if (AValue && AValue->Level()) AValue->Level()->SetGridView(nullptr);
  // Kept to the end, where the focus decision depends on which view was replaced.
  TmzCustomGridView* old = FGridView;
  if (old) {
    // Cleared before SetLevel, so anything called back from there already finds this level without
    // a view.
    FGridView = nullptr;
    RemoveFreeNotification(old);
    UpdateLocked(*old, [&] { old->SetLevel(nullptr); });
    // Outside the lock: the lock belongs to the grid the view is leaving.
    if (!old->IsDestroying()) old->SetControl(old->StorageControl());
  }
  FGridView = AValue;
  if (AValue) {
    // Pairs with Notification below, which drops the pointer when the view is destroyed elsewhere.
    FreeNotification(AValue);
    AValue->SetControl(FGrid);
    AValue->SetLevel(this);
    // The view of the active level needs its site placed by the grid, which a layout of the view
    // alone does not do.
    if (FGrid && FGrid->ActiveLevel() == this)
      FGrid->LayoutChanged();
    else
      AValue->LayoutChanged();
  }
  if (!FGrid || FGrid->IsDestroying()) return;
  if (FGridView) {
    // The new view takes the focus if the level had no view and the grid has none focused, or if
    // it replaces the focused one.
    if ((!old && !FGrid->FocusedView()) || (old && old == FGrid->FocusedView())) FGridView->SetFocused(true);
  } else if (old && !old->IsDestroying()) {
    old->SetFocused(false);
  }
}

void TmzGridLevel::SetCaption(const std::string& AValue) {
  if (FCaption == AValue) return;
  FCaption = AValue;
  Changed(true);
}

void TmzGridLevel::SetMaxDetailHeight(int AValue) {
  AValue = std::max(AValue, 0);
  if (FMaxDetailHeight == AValue) return;
  FMaxDetailHeight = AValue;
  Changed(true);
}

// ASize tells a change of extents from one of appearance only. A level without a grid has nothing
// to refresh.
void TmzGridLevel::Changed(bool ASize) {
  if (!FGrid) return;
  if (ASize)
    FGrid->SizeChanged();
  else
    FGrid->LayoutChanged();
}

// A maximum of 0 means no limit. With a maximum of 200, 350 becomes 200 and -5 becomes 0.
void TmzGridLevel::ClampDetailHeight(int& AHeight) const {
  if (AHeight < 0) AHeight = 0;
  if (FMaxDetailHeight > 0 && AHeight > FMaxDetailHeight) AHeight = FMaxDetailHeight;
}

std::string TmzGridLevel::DisplayCaption() const {
  if (!FGrid || !FGrid->TabAcceleratorsEnabled()) return FCaption;
  // "&x" marks a hotkey; "&&" stands for one ampersand.
  std::string result;
  // An ampersand is skipped and the character after it copied unexamined: "&Orders" gives
  // "Orders", "R&&D" gives "R&D". A lone one at the end is dropped.
  for (size_t i = 0; i < FCaption.size(); ++i) {
    if (FCaption[i] == '&' && i + 1 < FCaption.size())
      ++i;
    else if (FCaption[i] == '&')
      continue;
    result += FCaption[i];
  }
  return result;
}

void TmzGridLevel::Notification(TComponent* AComponent, TOperation AOperation) {
  TmzComponent::Notification(AComponent, AOperation);
  if (AOperation == opRemove && AComponent == FGridView) FGridView = nullptr;
}
