/*
 * Lays out, hit-tests and paints a row of level tabs together with the framed area that holds the
 * active level's view. The site's Calculate lets the tabs take a strip at the top or left, takes
 * the frame off the rest and recalculates the active view's info for what remains; Paint then
 * works from those stored bounds, so Calculate must run first. The tabs are made once from the
 * visible levels and measured once, and their borders depend on which level is active at that
 * time. Top and left rows share one algorithm that speaks of along and across the row.
 */
#include "grid/framework/mzGridDetailsSite.h"

#include <algorithm>
#include <cctype>

#include "core/mzClipScope.h"
#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridCustomView.h"
#include "grid/framework/mzGridLevel.h"
#include "grid/framework/mzGridViewInfo.h"

// Finds the first single ampersand and returns the character after it in upper case, or 0 when
// there is none. "Save && E&xit" gives 'X': the pair is skipped as a whole, so its second
// ampersand is not taken for a marker. An ampersand at the very end marks nothing, as the loop
// stops one character early.
char CaptionHotKey(const std::string& ACaption) {
  for (size_t i = 0; i + 1 < ACaption.size(); ++i) {
    if (ACaption[i] != '&') continue;
    if (ACaption[i + 1] != '&') return char(std::toupper(static_cast<unsigned char>(ACaption[i + 1])));
    ++i;  // "&&" stands for one ampersand
  }
  return 0;
}

// --- TmzCustomGridDetailsSiteTabViewInfo ---------------------------------------------------------

TmzCustomGridDetailsSiteTabViewInfo::TmzCustomGridDetailsSiteTabViewInfo(
    TmzCustomGridDetailsSiteTabsViewInfo* ATabs, TmzGridLevel* ALevel, int AIndex)
    : FTabs(ATabs), FLevel(ALevel), FIndex(AIndex) {
  SetAlignmentHorz(taCenter);
  SetAlignmentVert(vaCenter);
}

bool TmzCustomGridDetailsSiteTabViewInfo::IsLast() const { return FIndex == FTabs->Count() - 1; }

bool TmzCustomGridDetailsSiteTabViewInfo::IsActive() const { return FLevel == FTabs->Site()->ActiveLevel(); }

TmzTabState TmzCustomGridDetailsSiteTabViewInfo::TabState() const {
  if (!IsActive()) return tsNormal;
  const TmzCustomGrid* grid = FTabs->Site()->Grid();
  return grid && grid->Focused() ? tsFocused : tsSelected;
}

TmzLookAndFeelPainterClass TmzCustomGridDetailsSiteTabViewInfo::LookAndFeelPainter() const {
  return FTabs->Site()->LookAndFeelPainter();
}

TmzControl* TmzCustomGridDetailsSiteTabViewInfo::Control() const { return FTabs->Site()->Grid(); }

void TmzCustomGridDetailsSiteTabViewInfo::CalculateParams() {
  FTabs->Site()->Level()->Styles().GetTabParams(FLevel, Params());
  SetBorders(CalculateBorders());
}

// In a top row of three tabs with the middle one active, the first gets top, bottom and its start
// side, the last gets top, bottom and its end side, and the middle one gets all but the bottom.
// IsFirst and IsLast are tested before the neighbour is asked for, which keeps the index in range.
TmzBorders TmzCustomGridDetailsSiteTabViewInfo::CalculateBorders() const {
  const bool top = Position() == tpTop;
  if (IsActive()) {
    TmzBorders result = mzBordersAll;
    result.Exclude(top ? bBottom : bRight);  // the active tab opens onto the view
    return result;
  }
  TmzBorders result = top ? TmzBorders{bTop, bBottom} : TmzBorders{bLeft, bRight};
  // A side next to the active tab is left to it.
  if (IsFirst() || !FTabs->Items(FIndex - 1)->IsActive()) result.Include(StartSide());
  if (IsLast() || !FTabs->Items(FIndex + 1)->IsActive()) result.Include(EndSide());
  return result;
}

TSize TmzCustomGridDetailsSiteTabViewInfo::ContentSize() const {
  TmzCanvas& canvas = FTabs->Site()->MeasureCanvas();
  // The font goes onto the canvas before measuring, because both the text width and the font
  // height are read from it.
  if (Params().Font) canvas.Font().Assign(*Params().Font);
  const TSize text{canvas.MeasureTextWidth(FLevel->DisplayCaption()), canvas.FontHeight(canvas.Font())};
  return LookAndFeelPainter()->GetTabContentSize(text);
}

// Across the row both borders are counted even where one is left out, so the missing side of the
// active tab does not make it thinner. Along the row only the borders present count, and the
// active tab is longer by two more. With a border of 1 and a content width of 40 in a top row, an
// active tab is 40 + 1 + 1 + 2 = 44 wide, and an inactive one with a single side border is 41.
int TmzCustomGridDetailsSiteTabViewInfo::Extent(bool AHorizontal) {
  const int width = LookAndFeelPainter()->GetTabBorderWidth();
  const TSize content = ContentSize();
  int result = AHorizontal ? content.cx : content.cy;
  if (AHorizontal != (Position() == tpTop)) return result + 2 * width;  // across the row
  if (Borders().Contains(StartSide())) result += width;
  if (Borders().Contains(EndSide())) result += width;
  if (IsActive()) result += 2 * width;
  return result;
}

int TmzCustomGridDetailsSiteTabViewInfo::BorderWidth(TmzBorder) const {
  return LookAndFeelPainter()->GetTabBorderWidth();
}

TRect TmzCustomGridDetailsSiteTabViewInfo::GetTextAreaBounds() const {
  TRect result = ContentBounds();
  InflateRect(result, -LookAndFeelPainter()->GetTabTextOffset(), 0);
  return result;
}

std::string TmzCustomGridDetailsSiteTabViewInfo::Text() const {
  // The root row underlines the hotkeys: it draws the caption with its markers.
  const TmzCustomGrid* grid = FTabs->Site()->Grid();
  if (FTabs->Site()->Level()->IsRoot() && grid && grid->TabAcceleratorsEnabled()) return FLevel->Caption();
  return FLevel->DisplayCaption();
}

TmzTextFlags TmzCustomGridDetailsSiteTabViewInfo::TextFlags() const {
  TmzTextFlags result = TmzCustomGridCellViewInfo::TextFlags();
  const TmzCustomGrid* grid = FTabs->Site()->Grid();
  // The condition must stay the same as in Text(): the prefix flag is added exactly when the
  // caption is given with its markers.
  if (FTabs->Site()->Level()->IsRoot() && grid && grid->TabAcceleratorsEnabled()) result |= tfShowPrefix;
  return result;
}

void TmzCustomGridDetailsSiteTabViewInfo::InitHitTest(TmzCustomGridHitTest* AHitTest) {
  TmzCustomGridCellViewInfo::InitHitTest(AHitTest);
  // Init of this hit test clears its level, so the level has to be set after any Init.
  if (auto* tabHitTest = dynamic_cast<TmzGridDetailsSiteTabHitTest*>(AHitTest)) tabHitTest->SetLevel(FLevel);
}

std::unique_ptr<TmzCustomGridCellPainter> TmzCustomGridDetailsSiteTabViewInfo::CreatePainter(TmzCanvas& ACanvas) {
  return MakeObject<TmzGridDetailsSiteTabPainter>(ACanvas, *this);
}

void TmzGridDetailsSiteTabPainter::DrawContent() {
  auto& tab = static_cast<TmzCustomGridDetailsSiteTabViewInfo&>(ViewInfo());
  const TmzPaintParams& params = tab.Params();
  const TFont& font = params.Font ? *params.Font : Canvas().Font();
  tab.LookAndFeelPainter()->PaintTab(Canvas(), tab.Bounds(), tab.Borders(), tab.Position(), tab.TabState(),
                                     tab.Text(), tab.TextFlags(), font, params.TextColor, params.Color);
}

// --- TmzCustomGridDetailsSiteTabsViewInfo --------------------------------------------------------

TmzCustomGridDetailsSiteTabsViewInfo::TmzCustomGridDetailsSiteTabsViewInfo(TmzCustomGridDetailsSiteViewInfo* ASite)
    : FSite(ASite) {}

// CreateTab is supplied by the derived row, so the tabs are made here and not in the constructor.
// The index counts visible levels only; the border rules find a tab's neighbours by it.
void TmzCustomGridDetailsSiteTabsViewInfo::AfterConstruction() {
  TmzGridLevel* level = FSite->Level();
  for (int i = 0; i < level->VisibleCount(); ++i) FItems.push_back(CreateTab(level->VisibleItems(i), i));
}

int TmzCustomGridDetailsSiteTabsViewInfo::TabLength(TmzCustomGridDetailsSiteTabViewInfo* ATab) {
  return Position() == tpTop ? ATab->CalculateWidth() : ATab->CalculateHeight();
}

int TmzCustomGridDetailsSiteTabsViewInfo::TabThickness(TmzCustomGridDetailsSiteTabViewInfo* ATab) {
  return Position() == tpTop ? ATab->CalculateHeight() : ATab->CalculateWidth();
}

void TmzCustomGridDetailsSiteTabsViewInfo::CalculateSizes() {
  // A thickness of 0 or more marks the sizes as done, so Height, Width and Calculate can each ask
  // for them without measuring again.
  if (FThickness >= 0) return;
  // Borders depend on the neighbours, so every tab gets its params and borders before any is sized.
  for (const auto& tab : FItems) tab->CalculateParams();
  int thickness = 0;
  // Calculate starts the first tab 2 pixels in, which leaves 2 of these 4 behind the last one:
  // tabs of 100 in total give a length of 104.
  int length = 4;
  for (const auto& tab : FItems) {
    thickness = std::max(thickness, TabThickness(tab.get()));
    length += TabLength(tab.get());
  }
  if (Count() >= 2) thickness += MultiRowExtra();
  // The 4 is the depth of TabsAreaStripBounds, and the sum must agree with Calculate, which takes
  // the same 5 off again. In a top row at 0 with tabs 20 high the row is 25 high, the tabs run
  // from 2 to 22 and the strip from 21 to 25, so they overlap by one pixel.
  FThickness = thickness + 4 + 1;
  FLength = length;
}

int TmzCustomGridDetailsSiteTabsViewInfo::Height() {
  CalculateSizes();
  return Position() == tpTop ? FThickness : FLength;
}

int TmzCustomGridDetailsSiteTabsViewInfo::Width() {
  CalculateSizes();
  return Position() == tpTop ? FLength : FThickness;
}

TRect TmzCustomGridDetailsSiteTabsViewInfo::TabsAreaStripBounds() const {
  TRect result = FBounds;
  if (Position() == tpTop)
    result.Top = result.Bottom - 4;
  else
    result.Left = result.Right - 4;
  return result;
}

void TmzCustomGridDetailsSiteTabsViewInfo::Calculate(const TRect& ASiteBounds) {
  CalculateSizes();
  const bool top = Position() == tpTop;
  int along = (top ? ASiteBounds.Left : ASiteBounds.Top) + 2;
  const int across = (top ? ASiteBounds.Top : ASiteBounds.Left) + 2;
  // An active first tab starts one border width earlier, and the tabs after it move with it.
  if (!FItems.empty() && FItems.front()->IsActive()) along -= FItems.front()->BorderWidth(top ? bLeft : bTop);
  for (const auto& tab : FItems) {
    const int length = TabLength(tab.get());
    const int start = across + (tab->IsActive() ? 0 : InactiveInset());
    const int end = across + FThickness - 5;
    tab->Calculate(top ? TRect{along, start, along + length, end} : TRect{start, along, end, along + length});
    along += length;
  }
  // The row fills the site's whole side but is never shorter than its tabs: with a length of 104
  // it is 300 wide in a site of 300, and 104 wide in a site of 80, reaching past the edge.
  if (top)
    FBounds = {ASiteBounds.Left, ASiteBounds.Top, std::max(ASiteBounds.Right, ASiteBounds.Left + FLength),
               ASiteBounds.Top + FThickness};
  else
    FBounds = {ASiteBounds.Left, ASiteBounds.Top, ASiteBounds.Left + FThickness,
               std::max(ASiteBounds.Bottom, ASiteBounds.Top + FLength)};
}

TmzCustomGridHitTest* TmzCustomGridDetailsSiteTabsViewInfo::GetHitTest(const TPoint& P) {
  for (const auto& tab : FItems)
    if (TmzCustomGridHitTest* result = tab->HitTest(P)) return result;
  return nullptr;
}

void TmzCustomGridDetailsSiteTabsViewInfo::Paint(TmzCanvas& ACanvas) {
  const TmzClipScope clip(ACanvas);
  ACanvas.IntersectClip(FBounds);
  TmzPaintParams params;
  FSite->Level()->Styles().GetParams(TmzGridLevelStyles::lsTabsBackground, nullptr, nullptr, params);
  ACanvas.SetBrushColor(params.Color);
  ACanvas.FillRect(FBounds);
  // The strip comes before the tabs because they overlap it by one pixel; painted later, it would
  // cover their edge.
  FSite->LookAndFeelPainter()->PaintTabsAreaStrip(ACanvas, TabsAreaStripBounds(), Position());
  for (const auto& tab : FItems) tab->PaintCell(&ACanvas);
}

std::unique_ptr<TmzCustomGridDetailsSiteTabViewInfo> TmzGridDetailsSiteLeftTabsViewInfo::CreateTab(
    TmzGridLevel* ALevel, int AIndex) {
  return MakeObject<TmzGridDetailsSiteLeftTabViewInfo>(this, ALevel, AIndex);
}

std::unique_ptr<TmzCustomGridDetailsSiteTabViewInfo> TmzGridDetailsSiteTopTabsViewInfo::CreateTab(
    TmzGridLevel* ALevel, int AIndex) {
  return MakeObject<TmzGridDetailsSiteTopTabViewInfo>(this, ALevel, AIndex);
}

// --- TmzCustomGridDetailsSiteViewInfo ------------------------------------------------------------

TmzCustomGridDetailsSiteViewInfo::TmzCustomGridDetailsSiteViewInfo(TComponent* AOwner, TmzGridLevel* ALevel)
    : TmzComponent(AOwner), FLevel(ALevel) {}

TmzCustomGridDetailsSiteViewInfo::~TmzCustomGridDetailsSiteViewInfo() {
  // Takes back the request made in Calculate. If the view was destroyed first, Notification has
  // already set the pointer to null.
  if (FActiveView) FActiveView->RemoveFreeNotification(this);
}

void TmzCustomGridDetailsSiteViewInfo::AfterConstruction() {
  TmzComponent::AfterConstruction();
  FTabsViewInfo = CreateTabsViewInfo();
}

TmzCustomGrid* TmzCustomGridDetailsSiteViewInfo::Grid() const { return FLevel->Grid(); }

TmzGridLevel* TmzCustomGridDetailsSiteViewInfo::ActiveLevel() const {
  return FLevel->VisibleCount() > 0 ? FLevel->VisibleItems(0) : nullptr;
}

std::unique_ptr<TmzCustomGridDetailsSiteTabsViewInfo> TmzCustomGridDetailsSiteViewInfo::CreateTabsViewInfo() {
  // Null is a normal result, here as for dtpNone: the site then has no row, and the callers test
  // for it.
  if (FLevel->VisibleCount() == 0) return nullptr;
  switch (FLevel->Options().DetailTabsPosition()) {
    case dtpTop:
      return MakeObject<TmzGridDetailsSiteTopTabsViewInfo>(this);
    case dtpLeft:
      return MakeObject<TmzGridDetailsSiteLeftTabsViewInfo>(this);
    case dtpNone:
      break;
  }
  return nullptr;
}

int TmzCustomGridDetailsSiteViewInfo::FrameWidth() const { return FLevel->Options().DetailFrameWidth(); }

TColor TmzCustomGridDetailsSiteViewInfo::FrameColor() const { return FLevel->Options().GetDetailFrameColor(); }

TmzLookAndFeelPainterClass TmzCustomGridDetailsSiteViewInfo::LookAndFeelPainter() const {
  return Grid()->GetLookAndFeelPainter();
}

TmzCanvas& TmzCustomGridDetailsSiteViewInfo::MeasureCanvas() const { return Grid()->ActiveCanvas(); }

// A site of 300 by 200 at 0, 0 with a top row 25 high and a frame of 1 leaves the view the area
// from 1, 26 to 299, 199. The frame comes off after the row, so it surrounds the view and not the
// tabs.
void TmzCustomGridDetailsSiteViewInfo::Calculate(int ALeft, int ATop) {
  FBounds = {ALeft, ATop, ALeft + GetWidth(), ATop + GetHeight()};
  FClientBounds = FBounds;
  if (FTabsViewInfo) {
    FTabsViewInfo->Calculate(FBounds);
    if (FTabsViewInfo->Position() == tpTop)
      FClientBounds.Top += FTabsViewInfo->Height();
    else
      FClientBounds.Left += FTabsViewInfo->Width();
  }
  InflateRect(FClientBounds, -FrameWidth(), -FrameWidth());

  TmzCustomGridView* view = ActiveLevel() ? ActiveLevel()->GridView() : nullptr;
  // The notification moves only when the view changes, so each request is matched by one removal.
  // The old pointer can still be used here, because Notification clears it when that view is
  // destroyed.
  if (view != FActiveView) {
    if (FActiveView) FActiveView->RemoveFreeNotification(this);
    FActiveView = view;
    if (FActiveView) FActiveView->FreeNotification(this);
  }
  // A view has no view info while it is being built or destroyed.
  if (FActiveView && FActiveView->ViewInfo()) FActiveView->ViewInfo()->Recalculate(FClientBounds);
}

TmzCustomGridHitTest* TmzCustomGridDetailsSiteViewInfo::GetHitTest(const TPoint& P) {
  return FTabsViewInfo ? FTabsViewInfo->GetHitTest(P) : nullptr;
}

void TmzCustomGridDetailsSiteViewInfo::Paint(TmzCanvas& ACanvas) {
  if (const int frame = FrameWidth(); frame > 0) {
    TRect r = FClientBounds;
    InflateRect(r, frame, frame);
    ACanvas.FrameRect(r, FrameColor(), frame);
  }
  if (FTabsViewInfo) FTabsViewInfo->Paint(ACanvas);
  ACanvas.SetBrushColor(Grid()->Color());
  ACanvas.FillRect(FClientBounds);
  // This must come last: it keeps whatever is painted on this canvas afterwards off the site, and
  // done earlier it would keep the site's own painting out too.
  ACanvas.ExcludeFromClip(FBounds);
}

void TmzCustomGridDetailsSiteViewInfo::Notification(TComponent* AComponent, TOperation AOperation) {
  TmzComponent::Notification(AComponent, AOperation);
  if (AOperation == opRemove && AComponent == FActiveView) FActiveView = nullptr;
}

// --- TmzGridTopDetailsSiteViewInfo ---------------------------------------------------------------

TmzGridLevel* TmzGridTopDetailsSiteViewInfo::ActiveLevel() const { return Grid()->ActiveLevel(); }

int TmzGridTopDetailsSiteViewInfo::GetWidth() const { return Grid()->GetClientBounds().Width(); }

int TmzGridTopDetailsSiteViewInfo::GetHeight() const { return Grid()->GetClientBounds().Height(); }

bool TmzGridTopDetailsSiteViewInfo::ProcessDialogChar(char AKey) {
  if (!TabsViewInfo() || !Grid()->TabAcceleratorsEnabled()) return false;
  const char key = char(std::toupper(static_cast<unsigned char>(AKey)));
  // Collected first: activating a level recalculates the grid, which makes this site anew.
  std::vector<TmzGridLevel*> levels;
  for (int i = 0; i < TabsViewInfo()->Count(); ++i) {
    TmzGridLevel* level = TabsViewInfo()->Items(i)->Level();
    // CaptionHotKey gives 0 for a caption without a marker, so a zero key must be ruled out or it
    // would match all of those.
    if (key && CaptionHotKey(level->Caption()) == key) levels.push_back(level);
  }
  // Only the local list is used from here on, since this site may be gone after the first
  // SetActive.
  for (TmzGridLevel* level : levels) level->SetActive(true);
  return !levels.empty();
}

// --- TmzGridDragOpenInfoTab ----------------------------------------------------------------------

bool TmzGridDragOpenInfoTab::Equals(const TmzCustomGridDragOpenInfo& AOther) const {
  // The exact type is compared first, which makes the cast valid; an info of another class is
  // never equal, even for the same level.
  return typeid(AOther) == typeid(*this) && static_cast<const TmzGridDragOpenInfoTab&>(AOther).FLevel == FLevel;
}

void TmzGridDragOpenInfoTab::Run() { FLevel->SetActive(true); }

void TmzGridDetailsSiteTabHitTest::Init(const TPoint& APos) {
  TmzCustomGridHitTest::Init(APos);
  // Drops the level of an earlier hit, so it cannot be taken for the result at the new position.
  FLevel = nullptr;
}
