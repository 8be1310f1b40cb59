#pragma once
// Levels: the nodes of a grid's level tree. The root level is the grid's own; its visible children
// are the detail tabs, and the active one's view fills the rest of the grid. A level shows at most
// one view and a view belongs to at most one level.
//
// Flow: a level setting (caption, visibility, options, a tab style) reports Changed(size) to the
// grid, which posts a size or layout change of the whole grid. Making a level visible or invisible
// also moves the active level and lets the grid check its focused view.
#include <memory>
#include <string>
#include <vector>

#include "core/mzClasses.h"
#include "platform/ui/Color.h"
#include "styles/mzStyleSet.h"

class TmzCustomGrid;
class TmzCustomGridView;
class TmzCustomGridRecord;
class TmzGridLevel;

enum TmzGridDetailTabsPosition { dtpNone, dtpLeft, dtpTop };

class TmzGridLevelOptions : public TmzInterfacedPersistent {
public:
  explicit TmzGridLevelOptions(TmzGridLevel* ALevel);
  TmzGridLevel* Level() const { return FLevel; }

  // clDefault: the look-and-feel painter's detail frame colour. A change posts a layout change.
  TColor DetailFrameColor() const { return FDetailFrameColor; }
  void SetDetailFrameColor(TColor AValue);
  // Negative values become 0. A change posts a size change.
  int DetailFrameWidth() const { return FDetailFrameWidth; }
  void SetDetailFrameWidth(int AValue);
  // A change posts a size change.
  TmzGridDetailTabsPosition DetailTabsPosition() const { return FDetailTabsPosition; }
  void SetDetailTabsPosition(TmzGridDetailTabsPosition AValue);
  // The frame colour to draw: DetailFrameColor, or the painter's when it is clDefault.
  TColor GetDetailFrameColor() const;

  void Assign(const TPersistent& ASource) override;

protected:
  int FDetailFrameWidth = 1;

private:
  TmzGridLevel* FLevel;
  TColor FDetailFrameColor = clDefault;
  TmzGridDetailTabsPosition FDetailTabsPosition = dtpNone;
};

// The root level's options: no frame by default.
class TmzGridRootLevelOptions : public TmzGridLevelOptions {
public:
  explicit TmzGridRootLevelOptions(TmzGridLevel* ALevel) : TmzGridLevelOptions(ALevel) { FDetailFrameWidth = 0; }
};

// Sender: the parent level whose Styles hold the slot; ATabLevel: the tab's level.
using TmzGridLevelGetTabStyleEvent = TEvent<TmzGridLevel* /*ATabLevel*/, TmzCustomStyle*& /*AStyle*/>;
// Sender: the tab's own level.
using TmzGridLevelGetOwnTabStyleEvent =
    TEvent<TmzCustomGridRecord* /*AMasterRecord*/, TmzCustomStyle*& /*AStyle*/>;

// The styles of a level's child tabs. Every slot takes the grid's font by default; a slot change
// posts a size change.
class TmzGridLevelStyles : public TmzStyles {
public:
  enum { lsTab = 0, lsTabsBackground = 1 };

  explicit TmzGridLevelStyles(TmzGridLevel* ALevel);
  TmzGridLevel* Level() const { return FLevel; }

  TmzCustomStyle* Tab() const { return GetSlotStyle(lsTab); }
  void SetTab(TmzCustomStyle* AValue) { SetSlotStyle(lsTab, AValue); }
  TmzCustomStyle* TabsBackground() const { return GetSlotStyle(lsTabsBackground); }
  void SetTabsBackground(TmzCustomStyle* AValue) { SetSlotStyle(lsTabsBackground, AValue); }

  // The parameters of ATabLevel's tab (a child of Level()): OnGetTabStyle, then the tab level's own
  // OnGetOwnTabStyle may name an explicit style; then the Tab slot and the defaults.
  void GetTabParams(TmzGridLevel* ATabLevel, TmzPaintParams& AParams) const;

  std::span<const TmzStyleSlotProperty> SlotProperties() const override;

  TmzGridLevelGetTabStyleEvent OnGetTabStyle;
  TmzGridLevelGetOwnTabStyleEvent OnGetOwnTabStyle;

protected:
  void GetDefaultParams(int AIndex, const void* AData, TmzPaintParams& AParams) const override;
  void SlotChanged(int AIndex) override;

private:
  TmzGridLevel* FLevel;
};

using TmzGridLevelGetGridViewEvent =
    TEvent<TmzCustomGridRecord* /*AMasterRecord*/, TmzCustomGridView*& /*AGridView*/>;

class TmzGridLevel : public TmzComponent {
public:
  // AGrid is not owned; a level is created by its parent's Add (or by the grid for the root).
  TmzGridLevel(TComponent* AOwner, TmzCustomGrid* AGrid);
  // Destroys the children first, leaves the parent (inactive) and lets the view go.
  ~TmzGridLevel() override;
  void AfterConstruction() override;

  TmzCustomGrid* Grid() const { return FGrid; }
  TmzGridLevel* Parent() const { return FParent; }
  bool IsRoot() const { return FParent == nullptr; }
  // A child of the root.
  bool IsTopLevel() const { return FParent != nullptr && FParent->IsRoot(); }

  // --- Children ---
  int Count() const { return int(FItems.size()); }
  TmzGridLevel* Items(int AIndex) const { return FItems.at(size_t(AIndex)); }
  int VisibleCount() const { return int(FVisibleItems.size()); }
  TmzGridLevel* VisibleItems(int AIndex) const { return FVisibleItems.at(size_t(AIndex)); }
  // Position among the parent's children (-1 for the root) and among its visible children (-1 when
  // not listed there).
  int Index() const;
  int VisibleIndex() const;
  // Moves this level among its parent's children; AValue is clamped to 0 .. count - 1.
  void SetIndex(int AValue);
  // Appends a new child of the child class, owned by the grid's owner.
  TmzGridLevel* Add();

  // --- State ---
  // Whether this level is the grid's active level. True activates a top level (others ignore it);
  // false resets the grid's active level to the first visible top level.
  bool Active() const;
  void SetActive(bool AValue);
  // Visible, active when a top level, and the parent shown.
  bool IsShown() const;
  bool IsVisibleWithParents() const;
  bool Visible() const { return FVisible; }
  void SetVisible(bool AValue);

  // --- Settings ---
  // Not owned. A view taken from another level leaves that level first.
  TmzCustomGridView* GridView() const { return FGridView; }
  void SetGridView(TmzCustomGridView* AValue);
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& AValue);
  // 0: no limit; negative values become 0.
  int MaxDetailHeight() const { return FMaxDetailHeight; }
  void SetMaxDetailHeight(int AValue);
  // Owned; setting copies.
  TmzGridLevelOptions& Options() const { return *FOptions; }
  void SetOptions(const TmzGridLevelOptions& AValue) { FOptions->Assign(AValue); }
  TmzGridLevelStyles& Styles() const { return *FStyles; }
  void SetStyles(const TmzGridLevelStyles& AValue) { FStyles->Assign(AValue); }

  // A size change (ASize) or a layout change of the whole grid.
  virtual void Changed(bool ASize);
  // Negative: 0; above a non-zero MaxDetailHeight: MaxDetailHeight.
  virtual void ClampDetailHeight(int& AHeight) const;
  // The caption, without hotkey markers while the grid's tab accelerators are on.
  virtual std::string DisplayCaption() const;

  TmzGridLevelGetGridViewEvent OnGetGridView;

protected:
  virtual TmzGridLevel* CreateChildLevel();
  virtual std::unique_ptr<TmzGridLevelOptions> CreateOptions();
  virtual std::unique_ptr<TmzGridLevelStyles> CreateStyles();
  // AChild became visible or invisible.
  virtual void ItemsVisibilityChanged(TmzGridLevel* AChild);
  void Notification(TComponent* AComponent, TOperation AOperation) override;

private:
  void InsertChild(TmzGridLevel* AChild);
  void RemoveChild(TmzGridLevel* AChild);
  void RebuildVisibleItems();

  TmzCustomGrid* FGrid;
  TmzGridLevel* FParent = nullptr;
  TmzCustomGridView* FGridView = nullptr;
  std::string FCaption;
  int FMaxDetailHeight = 0;
  std::unique_ptr<TmzGridLevelOptions> FOptions;
  std::vector<TmzGridLevel*> FItems;  // owned (freed by this level)
  std::unique_ptr<TmzGridLevelStyles> FStyles;
  bool FVisible = true;
  std::vector<TmzGridLevel*> FVisibleItems;  // not owned
};

// The grid's own level; its children are the tabs.
class TmzGridRootLevel : public TmzGridLevel {
public:
  using TmzGridLevel::TmzGridLevel;

protected:
  std::unique_ptr<TmzGridLevelOptions> CreateOptions() override;
};
