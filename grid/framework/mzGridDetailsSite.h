#pragma once
// Detail tabs: the area of one level's details (its details site) holds an optional row of tabs,
// one per visible child level, a frame and the active child's view. The grid's root level has the
// top details site, which fills the grid's client area.
//
// Flow: the grid's view info recreates the top details site on every grid layout and calculates it
// at the client origin: the tab row first (tab sizes from the captions, borders from the active
// tab's place, then placement), then the client rectangle (the rest, inside the frame), where the
// active view's view info places the view's site. The grid painter paints the site: frame, tab row
// (background, strip, tabs through the look-and-feel painter), client. The grid controller asks the
// site's hit test; a tab answers TmzGridDetailsSiteTabHitTest naming its level.
//
// Tab row geometry, along the row (x for top tabs, y for left tabs) and across it:
//   tab content     caption extent + 4, and + 10 along a top row (the text offset on both sides)
//   tab size        content + the border widths across; along, + the borders the tab has, and
//                   twice more for the active tab, which stands out over its neighbours
//   row thickness   largest tab extent across + (2 top, 3 left with two or more tabs) + 4 + 1
//   placement       from (2, 2) inside the site (the active first tab one border further back);
//                   every tab thickness - 5 across; inactive tabs set back by 2 (top) or 3 (left)
//   strip           the last 4 pixels of the row towards the view
#include <memory>
#include <string>
#include <vector>

#include "core/mzClasses.h"
#include "grid/framework/mzGridCells.h"
#include "lookandfeel/mzLookAndFeelPainters.h"

class TmzCustomGrid;
class TmzCustomGridView;
class TmzGridLevel;
class TmzCustomGridDetailsSiteViewInfo;
class TmzCustomGridDetailsSiteTabsViewInfo;

// The hotkey letter of ACaption ("&Orders" -> 'O', upper case), or 0; "&&" is a literal ampersand.
char CaptionHotKey(const std::string& ACaption);

// --- Tabs ----------------------------------------------------------------------------------------

// A detail tab of a level's tab row. The level is not owned.
class TmzGridDetailsSiteTabHitTest : public TmzCustomGridHitTest {
public:
  int HitTestCode() const override { return 50; }
  TmzGridLevel* Level() const { return FLevel; }
  void SetLevel(TmzGridLevel* AValue) { FLevel = AValue; }
  void Init(const TPoint& APos) override;

private:
  TmzGridLevel* FLevel = nullptr;
};

class TmzCustomGridDetailsSiteTabViewInfo : public TmzCustomGridCellViewInfo {
public:
  // ATabs owns the tab; ALevel (a visible child of the site's level) is not owned.
  TmzCustomGridDetailsSiteTabViewInfo(TmzCustomGridDetailsSiteTabsViewInfo* ATabs, TmzGridLevel* ALevel,
                                      int AIndex);

  TmzCustomGridDetailsSiteTabsViewInfo* Tabs() const { return FTabs; }
  TmzGridLevel* Level() const { return FLevel; }
  int Index() const { return FIndex; }
  bool IsFirst() const { return FIndex == 0; }
  bool IsLast() const;
  // The tab of the site's active level.
  bool IsActive() const;
  virtual TmzTabPosition Position() const = 0;
  TmzTabState TabState() const;

  // Style parameters and borders, before the row places the tab.
  virtual void CalculateParams();
  // The borders the tab has by its place and the active tab's.
  virtual TmzBorders CalculateBorders() const;
  // Caption height + 4 and caption width + 4 + twice the text offset, in the tab's font.
  TSize ContentSize() const;
  // Extents including the borders (see the header comment).
  int CalculateHeight() override { return Extent(false); }
  int CalculateWidth() override { return Extent(true); }

  int BorderWidth(TmzBorder) const override;
  std::string Text() const override;
  TmzTextFlags TextFlags() const override;
  TmzGridHitTestClass HitTestClass() const override { return HitTestClassOf<TmzGridDetailsSiteTabHitTest>(); }
  void InitHitTest(TmzCustomGridHitTest* AHitTest) override;
  std::unique_ptr<TmzCustomGridCellPainter> CreatePainter(TmzCanvas& ACanvas) override;
  TmzControl* Control() const override;
  TmzLookAndFeelPainterClass LookAndFeelPainter() const;

protected:
  // The content bounds less the text offset on the left and the right.
  TRect GetTextAreaBounds() const override;
  // Side of the row's start (left of a top row, top of a left row) and of its end.
  TmzBorder StartSide() const { return Position() == tpTop ? bLeft : bTop; }
  TmzBorder EndSide() const { return Position() == tpTop ? bRight : bBottom; }
  // Across the row: content + both border widths; along it: content + the borders the tab has at
  // the row's start and end, and both once more for the active tab.
  int Extent(bool AHorizontal);

private:
  TmzCustomGridDetailsSiteTabsViewInfo* FTabs;
  TmzGridLevel* FLevel;
  int FIndex;
};

class TmzGridDetailsSiteLeftTabViewInfo : public TmzCustomGridDetailsSiteTabViewInfo {
public:
  using TmzCustomGridDetailsSiteTabViewInfo::TmzCustomGridDetailsSiteTabViewInfo;
  TmzTabPosition Position() const override { return tpLeft; }
};

class TmzGridDetailsSiteTopTabViewInfo : public TmzCustomGridDetailsSiteTabViewInfo {
public:
  using TmzCustomGridDetailsSiteTabViewInfo::TmzCustomGridDetailsSiteTabViewInfo;
  TmzTabPosition Position() const override { return tpTop; }
};

// Draws a tab through the look-and-feel painter's tab operation (fill, borders, caption).
class TmzGridDetailsSiteTabPainter : public TmzCustomGridCellPainter {
public:
  using TmzCustomGridCellPainter::TmzCustomGridCellPainter;

protected:
  void DrawContent() override;
  void DrawBorders() override {}
};

// The row of tabs of one details site.
class TmzCustomGridDetailsSiteTabsViewInfo : public TObject {
public:
  // ASite owns the row.
  explicit TmzCustomGridDetailsSiteTabsViewInfo(TmzCustomGridDetailsSiteViewInfo* ASite);
  // Creates one tab per visible child level of the site's level.
  void AfterConstruction() override;

  TmzCustomGridDetailsSiteViewInfo* Site() const { return FSite; }
  int Count() const { return int(FItems.size()); }
  TmzCustomGridDetailsSiteTabViewInfo* Items(int AIndex) const { return FItems.at(size_t(AIndex)).get(); }
  virtual TmzTabPosition Position() const = 0;

  // Row thickness and length (cached until the row is made anew).
  int Height();
  int Width();
  const TRect& Bounds() const { return FBounds; }
  // The last 4 pixels of the row towards the view.
  TRect TabsAreaStripBounds() const;

  // Places the row and its tabs at the start of ASiteBounds.
  virtual void Calculate(const TRect& ASiteBounds);
  // The hit test of the tab at P, or null.
  TmzCustomGridHitTest* GetHitTest(const TPoint& P);
  // Background, strip and tabs, clipped to the row.
  virtual void Paint(TmzCanvas& ACanvas);

protected:
  virtual std::unique_ptr<TmzCustomGridDetailsSiteTabViewInfo> CreateTab(TmzGridLevel* ALevel, int AIndex) = 0;
  // The extra thickness of a row of two or more tabs, and how far inactive tabs stand back.
  virtual int MultiRowExtra() const = 0;
  virtual int InactiveInset() const = 0;

private:
  void CalculateSizes();
  int TabLength(TmzCustomGridDetailsSiteTabViewInfo* ATab);
  int TabThickness(TmzCustomGridDetailsSiteTabViewInfo* ATab);

  TmzCustomGridDetailsSiteViewInfo* FSite;
  std::vector<std::unique_ptr<TmzCustomGridDetailsSiteTabViewInfo>> FItems;
  TRect FBounds;
  int FThickness = -1;
  int FLength = -1;
};

class TmzGridDetailsSiteLeftTabsViewInfo : public TmzCustomGridDetailsSiteTabsViewInfo {
public:
  using TmzCustomGridDetailsSiteTabsViewInfo::TmzCustomGridDetailsSiteTabsViewInfo;
  TmzTabPosition Position() const override { return tpLeft; }

protected:
  std::unique_ptr<TmzCustomGridDetailsSiteTabViewInfo> CreateTab(TmzGridLevel* ALevel, int AIndex) override;
  int MultiRowExtra() const override { return 3; }
  int InactiveInset() const override { return 3; }
};

class TmzGridDetailsSiteTopTabsViewInfo : public TmzCustomGridDetailsSiteTabsViewInfo {
public:
  using TmzCustomGridDetailsSiteTabsViewInfo::TmzCustomGridDetailsSiteTabsViewInfo;
  TmzTabPosition Position() const override { return tpTop; }

protected:
  std::unique_ptr<TmzCustomGridDetailsSiteTabViewInfo> CreateTab(TmzGridLevel* ALevel, int AIndex) override;
  int MultiRowExtra() const override { return 2; }
  int InactiveInset() const override { return 2; }
};

// --- Details site --------------------------------------------------------------------------------

class TmzCustomGridDetailsSiteViewInfo : public TmzComponent {
public:
  // ALevel (the level whose children are the tabs) is not owned. Create with TComponent::Create.
  TmzCustomGridDetailsSiteViewInfo(TComponent* AOwner, TmzGridLevel* ALevel);
  ~TmzCustomGridDetailsSiteViewInfo() override;
  // Makes the tab row for the level's options.
  void AfterConstruction() override;

  TmzGridLevel* Level() const { return FLevel; }
  TmzCustomGrid* Grid() const;
  // The child level whose view is shown, or null.
  virtual TmzGridLevel* ActiveLevel() const;
  // ActiveLevel's view while it exists, or null.
  TmzCustomGridView* ActiveView() const { return FActiveView; }
  // Null when the level shows no tabs (position none, or no visible child).
  TmzCustomGridDetailsSiteTabsViewInfo* TabsViewInfo() const { return FTabsViewInfo.get(); }

  const TRect& Bounds() const { return FBounds; }
  const TRect& ClientBounds() const { return FClientBounds; }
  int FrameWidth() const;
  TColor FrameColor() const;

  // Lays the site out with its top left at (ALeft, ATop), then places the active view in the client
  // rectangle.
  virtual void Calculate(int ALeft, int ATop);
  // The tab's hit test at P (grid coordinates), or null.
  virtual TmzCustomGridHitTest* GetHitTest(const TPoint& P);
  // Frame, tab row, client; then the site's bounds are excluded from the clip.
  virtual void Paint(TmzCanvas& ACanvas);

  TmzLookAndFeelPainterClass LookAndFeelPainter() const;
  TmzCanvas& MeasureCanvas() const;

protected:
  virtual int GetWidth() const = 0;
  virtual int GetHeight() const = 0;
  virtual std::unique_ptr<TmzCustomGridDetailsSiteTabsViewInfo> CreateTabsViewInfo();
  void Notification(TComponent* AComponent, TOperation AOperation) override;

private:
  TmzGridLevel* FLevel;
  TmzCustomGridView* FActiveView = nullptr;
  std::unique_ptr<TmzCustomGridDetailsSiteTabsViewInfo> FTabsViewInfo;
  TRect FBounds;
  TRect FClientBounds;
};

// The root level's site: fills the grid's client area; Alt+letter opens a tab.
class TmzGridTopDetailsSiteViewInfo : public TmzCustomGridDetailsSiteViewInfo {
public:
  using TmzCustomGridDetailsSiteViewInfo::TmzCustomGridDetailsSiteViewInfo;
  TmzGridLevel* ActiveLevel() const override;
  // Activates the level of each shown tab whose caption has AKey as its hotkey; true when one had
  // it (the key is consumed). Nothing while the grid's tab accelerators are off.
  bool ProcessDialogChar(char AKey);

protected:
  int GetWidth() const override;
  int GetHeight() const override;
};

// --- Drag opening --------------------------------------------------------------------------------

// What a drag waiting over a part of the grid opens when the wait ends.
class TmzCustomGridDragOpenInfo : public TObject {
public:
  virtual bool Equals(const TmzCustomGridDragOpenInfo& AOther) const = 0;
  virtual void Run() = 0;
};

// Opens its tab's level.
class TmzGridDragOpenInfoTab : public TmzCustomGridDragOpenInfo {
public:
  // ALevel is not owned.
  explicit TmzGridDragOpenInfoTab(TmzGridLevel* ALevel) : FLevel(ALevel) {}
  TmzGridLevel* Level() const { return FLevel; }
  // Of the same class and for the same level.
  bool Equals(const TmzCustomGridDragOpenInfo& AOther) const override;
  void Run() override;

private:
  TmzGridLevel* FLevel;
};
