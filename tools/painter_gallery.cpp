// Renders every look-and-feel painter operation in every state into one labelled PNG per kind, for
// looking at the painters without running the demo.
//
//   painter_gallery <output folder>
//
// Runs without a display (the offscreen platform is chosen unless QT_QPA_PLATFORM says otherwise) and
// writes painter_flat.png, painter_standard.png, painter_ultraflat.png, painter_office11.png and
// painter_native.png.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/mzCanvas.h"
#include "lookandfeel/mzFlatPainter.h"
#include "lookandfeel/mzLookAndFeelPainters.h"
#include "lookandfeel/mzNativePainter.h"
#include "lookandfeel/mzOffice11Painter.h"
#include "lookandfeel/mzUltraFlatPainter.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Platform.h"

namespace {

constexpr int LabelWidth = 150;
// A cell's drawing starts 14 pixels below the row's top, under its caption, so a default row
// leaves 20 pixels for it. Taller cells need a larger AHeight passed to Row.
constexpr int RowHeight = 34;
constexpr int Gap = 8;

const TmzButtonState AllStates[] = {mzbsDefault, mzbsNormal, mzbsHot, mzbsPressed, mzbsDisabled};
// The array is indexed by the enumerator's value, so its order must follow the declaration of
// TmzButtonState. A state added to the enum needs a name here too, or the lookup reads past the
// end.
const char* StateName(TmzButtonState AState) {
  static const char* names[] = {"default", "normal", "hot", "pressed", "disabled"};
  return names[AState];
}

// One painter's sheet: a bitmap with a cursor that moves down with Row and right with Cell. Row
// has to come before the first Cell, because until then FTop is 0 and a cell would land on the
// title strip. Captions and painters draw through the same canvas, so the font and brush one call
// leaves behind are what the next one finds.
class TGallery {
public:
  TGallery(const TmzCustomLookAndFeelPainter* APainter, int AWidth, int AHeight)
      : FPainter(APainter), FBitmap(AWidth, AHeight), FCanvas(&FBitmap.Canvas()) {
    FCanvas.Brush().SetColor(clBtnFace);
    FCanvas.FillRect({0, 0, AWidth, AHeight});
    FFont.SetName("Tahoma");
    FFont.SetHeight(-11);
  }

  const TBitmap& Bitmap() const { return FBitmap; }
  TmzCanvas& Canvas() { return FCanvas; }
  const TmzCustomLookAndFeelPainter& P() const { return *FPainter; }
  const TFont& Font() const { return FFont; }

  // Starts a row: the row label at the left, then cells from left to right.
  void Row(const std::string& ALabel, int AHeight = RowHeight) {
    // FNextTop is where the previous row ended. The first row starts at 20, and with the default
    // height the second starts at 54. FLeft goes back to the first cell's place right of the label
    // column.
    FTop = FNextTop;
    FNextTop = FTop + AHeight;
    FLeft = LabelWidth;
    Text(ALabel, {4, FTop, LabelWidth - 4, FTop + 16}, true);
  }
  // Reserves a cell of the given size below a small caption and returns the drawing rectangle.
  TRect Cell(int AWidth, int AHeight, const std::string& ACaption = "") {
    // The caption's width is estimated at 6 pixels per character plus 4, not measured. "pressed"
    // gives 7 * 6 + 4 = 46, so a 17-pixel arrow button with that caption takes 46 pixels plus the
    // gap, and the next cell starts 54 pixels further right.
    const int captionWidth = ACaption.empty() ? 0 : int(ACaption.size()) * 6 + 4;
    const int width = std::max(AWidth, captionWidth);
    // The returned rectangle keeps the requested width even when the caption is wider; only the
    // advance of FLeft uses the larger of the two. Nothing wraps at the right edge, so the cells
    // of a row must add up to less than the bitmap's width.
    const TRect r = Bounds(FLeft, FTop + 14, AWidth, AHeight);
    if (!ACaption.empty()) Text(ACaption, {FLeft, FTop, FLeft + width + Gap, FTop + 13}, false);
    FLeft += width + Gap;
    return r;
  }
  void Text(const std::string& AText, const TRect& R, bool ABold) {
    // Works on a copy, because FFont is also the font handed to the painters and must not turn
    // bold or change colour with a caption.
    TFont font;
    font.Assign(FFont);
    if (ABold) font.SetStyle({fsBold});
    font.SetColor(clBlack);
    FCanvas.Font().Assign(font);
    // A clear brush keeps the text from filling its background. It is set back to solid afterwards
    // because the fills that follow on this canvas rely on it.
    FCanvas.Brush().SetStyle(bsClear);
    FCanvas.DrawText(AText, R, tfAlignLeft | tfAlignTop | tfSingleLine);
    FCanvas.Brush().SetStyle(bsSolid);
  }
  // A white backdrop behind glyphs that draw only lines.
  void Backdrop(const TRect& R, TColor AColor = clWindow) {
    // The brush keeps this colour after the call, so code that fills next has to set its own.
    FCanvas.Brush().SetColor(AColor);
    FCanvas.FillRect(R);
  }

private:
  // Not owned: the gallery only borrows the painter, which must outlive it.
  const TmzCustomLookAndFeelPainter* FPainter;
  // Has to stay declared before FCanvas: members are initialised in declaration order, and FCanvas
  // is built on this bitmap's canvas.
  TBitmap FBitmap;
  TmzCanvas FCanvas;
  TFont FFont;
  int FTop = 0;
  // Leaves the top 20 pixels free for the title that main writes before the first row.
  int FNextTop = 20;
  int FLeft = LabelWidth;
};

// A row of detail tabs laid out as the grid lays them out: the selected tab is border-width larger on
// both sides along the row and the others stand back from the view; neighbours of the selected tab
// leave it the shared side. AHot < 0: no hot tab.
void TabRow(TGallery& G, const TRect& AArea, TmzTabPosition APosition, int ASelected, int AHot, bool AFocused,
            TColor AColor, int ACount = 4) {
  const auto& p = G.P();
  TmzCanvas& c = G.Canvas();
  // ACount may be at most 4, the number of captions here. The ampersands mark accelerator letters,
  // which tfShowPrefix turns into underlines.
  const char* captions[] = {"&Molvane", "S&late", "&High Contrast", "&User Defined"};
  const int border = p.GetTabBorderWidth();
  const bool top = APosition == tpTop;
  const TmzTextFlags flags = tfAlignHCenter | tfAlignVCenter | tfSingleLine | tfShowPrefix;
  // Set before measuring, since the last caption drawn left its own font on the canvas and
  // CalcTextRect would use that one.
  c.Font().Assign(G.Font());
  struct TTab {
    TmzBorders Borders;
    TSize Size;
  };
  // The first pass only measures: the row's thickness depends on the largest tab, so no tab can be
  // placed until all sizes are known.
  std::vector<TTab> tabs(ACount);
  int thickness = 0;
  for (int i = 0; i < ACount; ++i) {
    TRect text = {0, 0, 0, 0};
    c.CalcTextRect(captions[i], text, flags);
    const TSize content = p.GetTabContentSize({text.Width(), text.Height()});
    const bool active = i == ASelected;
    TmzBorders b;
    // The sides of a tab that face its neighbours along the row: left and right for tabs on top,
    // top and bottom for tabs on the left.
    const TmzBorder before = top ? bLeft : bTop, after = top ? bRight : bBottom;
    if (active) {
      // The selected tab has no border on the side towards the view, so it opens into it.
      b = top ? TmzBorders{bLeft, bTop, bRight} : TmzBorders{bLeft, bTop, bBottom};
    } else {
      b = top ? TmzBorders{bTop, bBottom} : TmzBorders{bLeft, bRight};
      // An unselected tab drops the side it shares with the selected one. With ASelected = 1, tab
      // 0 keeps only its leading side, tab 2 only its trailing side, and tab 3 has both. The ends
      // of the row keep their outer side in any case.
      if (i == 0 || i - 1 != ASelected) b.Include(before);
      if (i == ACount - 1 || i + 1 != ASelected) b.Include(after);
    }
    // Adds one border width for each side the tab really has along the row, and two more for the
    // selected tab. With a border of 1 the selected tab is its content plus 4, and a tab that gave
    // up one side is its content plus 1.
    const int along = (top ? content.cx : content.cy) +
                      border * (int(b.Contains(before)) + int(b.Contains(after))) + (active ? 2 * border : 0);
    const int across = (top ? content.cy : content.cx) + 2 * border;
    tabs[i] = {b, top ? TSize{along, across} : TSize{across, along}};
    thickness = std::max(thickness, across);
  }
  // Room for the 2 or 3 pixels by which unselected tabs stand back, needed only when there are
  // several tabs, plus 5 for the margins: 2 on the outer side and 3 towards the view. Four tabs on
  // top whose largest height is 20 give 20 + 2 + 5 = 27.
  thickness += (ACount > 1 ? (top ? 2 : 3) : 0) + 5;
  const TRect row = top ? TRect{AArea.Left, AArea.Top, AArea.Right, AArea.Top + thickness}
                        : TRect{AArea.Left, AArea.Top, AArea.Left + thickness, AArea.Bottom};
  c.Brush().SetColor(p.GetTabsBackgroundColor());
  c.FillRect(row);
  // Painted before the tabs because they overlap it: the strip is 4 pixels thick but the tabs end
  // 3 pixels before the view. In a row 27 high the strip covers 23 to 27 and the tabs reach down
  // to 24.
  p.PaintTabsAreaStrip(c,
                       top ? TRect{row.Left, row.Bottom - 4, row.Right, row.Bottom}
                           : TRect{row.Right - 4, row.Top, row.Right, row.Bottom},
                       APosition);
  // Tabs start 2 pixels in. A selected first tab starts one border width earlier, which takes up
  // the enlargement on its leading side.
  int pos = (top ? row.Left : row.Top) + 2 - (ASelected == 0 ? border : 0);
  for (int i = 0; i < ACount; ++i) {
    const bool active = i == ASelected;
    const int along = top ? tabs[i].Size.cx : tabs[i].Size.cy;
    TRect r =
        top ? Bounds(pos, row.Top + 2, along, thickness - 5) : Bounds(row.Left + 2, pos, thickness - 5, along);
    pos += along;
    // Moves only the outer edge inwards, so the edge towards the view stays level with the
    // selected tab's.
    if (!active) (top ? r.Top : r.Left) += top ? 2 : 3;
    // Selection wins over hot, so AHot has no effect when it names the selected tab, and AFocused
    // matters only for the selected one.
    const TmzTabState state = active ? (AFocused ? tsFocused : tsSelected) : i == AHot ? tsHot : tsNormal;
    p.PaintTab(c, r, tabs[i].Borders, APosition, state, captions[i], flags, G.Font(), clDefault,
               AColor == clDefault ? p.GetTabColor() : AColor);
  }
  // The view the tabs belong to.
  const TRect view = top ? TRect{row.Left, row.Bottom, row.Right, AArea.Bottom}
                         : TRect{row.Right, row.Top, AArea.Right, row.Bottom};
  G.Backdrop(view);
}

// Draws the rows from top to bottom. Their heights add up to 976, which with the 20-pixel title
// strip ends at 996, inside the 1090 pixels main gives the bitmap. A new row or a taller one has
// to fit into the remaining 94, or the bitmap must grow.
void DrawGallery(TGallery& G) {
  const auto& p = G.P();
  TmzCanvas& c = G.Canvas();

  G.Row("Border");
  {
    const TRect r = G.Cell(80, 16, "width " + std::to_string(p.GetBorderWidth()));
    G.Backdrop(r);
    p.PaintBorder(c, r);
  }

  G.Row("Buttons");
  for (TmzButtonState s : AllStates)
    p.PaintButton(c, G.Cell(75, 18, StateName(s)), clDefault, clDefault, true, s, "&Button");
  p.PaintButton(c, G.Cell(60, 17, "no border"), clDefault, clDefault, false, mzbsNormal, "Flat");

  G.Row("Button frames");
  for (TmzButtonState s : AllStates) p.PaintButtonFrame(c, G.Cell(40, 18, StateName(s)), s);
  for (TmzButtonState s : AllStates) p.PaintGroupButton(c, G.Cell(30, 18, "grp"), clDefault, 0, 2, s);

  G.Row("Arrows");
  // Runs parallel to directionNames; both are indexed by the same i.
  const TmzArrowDirection directions[] = {arLeft, arRight, arUp, arDown};
  const char* directionNames[] = {"left", "right", "up", "down"};
  for (int i = 0; i < 4; ++i) {
    const TRect r = G.Cell(17, 17, directionNames[i]);
    G.Backdrop(r);
    p.PaintArrow(c, r, clBtnText, directions[i]);
  }
  for (int i = 0; i < 4; ++i) p.PaintArrowButton(c, G.Cell(17, 17, "btn"), true, directions[i], mzbsNormal);
  for (TmzButtonState s : AllStates) {
    const TRect r = G.Cell(17, 17, StateName(s));
    p.PaintArrowButton(c, r, false, arDown, s);
  }
  {
    const TRect r = G.Cell(15, 17, "drop-down");
    G.Backdrop(r);
    p.PaintDropDownArrow(c, r, clBtnText);
  }

  G.Row("State arrows");
  for (TmzButtonState s : AllStates) {
    const TRect r = G.Cell(17, 17, StateName(s));
    // The frame goes first because both calls use the same rectangle, and whatever the frame fills
    // would cover the arrow.
    p.PaintButtonFrame(c, r, s);
    p.PaintStateArrow(c, r, arRight, s);
  }

  G.Row("Expand buttons");
  {
    // A painter that reports no size still gets an 11-pixel cell, so its button is drawn into a
    // real rectangle.
    const int size = p.GetExpandButtonSize() > 0 ? p.GetExpandButtonSize() : 11;
    for (bool expanded : {false, true}) {
      const TRect r = G.Cell(size, size, expanded ? "expanded" : "collapsed");
      p.PaintExpandButton(c, r, clDefault, expanded);
    }
    const int small = p.GetSmallExpandButtonSize();
    for (bool expanded : {false, true})
      p.PaintSmallExpandButton(c, G.Cell(small, small, "small"), clWindow, clBtnShadow, expanded);
  }

  G.Row("Group expand");
  {
    const int size = p.GetGroupExpandButtonSize();
    // State names are cut to three letters ("dn def", "up dis") to keep ten cells short: "dn
    // disabled" would reserve 70 pixels where "dn dis" needs 40.
    for (bool expanded : {false, true})
      for (TmzButtonState s : AllStates)
        p.PaintGroupExpandButton(
            c, G.Cell(size, size, std::string(expanded ? "up " : "dn ") + std::string(StateName(s)).substr(0, 3)),
            expanded, s);
  }

  G.Row("Check boxes");
  {
    const TSize size = p.GetCheckButtonSize();
    const TmzCheckBoxState checks[] = {cbsUnchecked, cbsChecked, cbsGrayed};
    const char* checkNames[] = {"off", "on", "gray"};
    // Fifteen cells, the longest run in the gallery. While the captions are wider than the boxes,
    // the row ends at 150 + 270 + 240 + 300 = 960 of the 1100 pixels.
    for (int k = 0; k < 3; ++k)
      for (TmzButtonState s : AllStates)
        p.PaintCheckButton(
            c, G.Cell(size.cx, size.cy, std::string(checkNames[k]) + " " + std::string(StateName(s)).substr(0, 3)),
            s, checks[k]);
  }

  G.Row("Radio buttons");
  {
    const TSize size = p.GetRadioButtonSize();
    for (bool checked : {false, true})
      for (TmzButtonState s : AllStates) {
        const TRect r = G.Cell(size.cx, size.cy,
                               std::string(checked ? "on " : "off ") + std::string(StateName(s)).substr(0, 3));
        // This operation takes a corner instead of a rectangle, so the cell is sized from
        // GetRadioButtonSize to reserve the space the button will cover.
        p.PaintRadioButton(c, r.Left, r.Top, s, checked, false, clNone);
      }
  }

  // 44 pixels less the 14 above the drawing leave 30, the tallest header that stays within its
  // row.
  G.Row("Headers", 44);
  {
    const int height = p.GetHeaderHeight(13);
    for (TmzButtonState s : {mzbsNormal, mzbsHot, mzbsPressed, mzbsDisabled}) {
      const TRect r = G.Cell(80, height, StateName(s));
      TRect text = p.GetHeaderContentBounds(r, mzBordersAll);
      // A negative amount shrinks the rectangle: the text moves in 2 pixels at the left and right,
      // and its height stays as it is.
      InflateRect(text, -2, 0);
      p.PaintHeader(c, r, text, {}, mzBordersAll, s, taLeftJustify, vaCenter, false, true, "Caption", G.Font(),
                    p.GetHeaderTextColor(), p.GetHeaderColor(), nullptr);
    }
    for (bool ascending : {true, false}) {
      const TRect r = G.Cell(80, height, ascending ? "ascending" : "descending");
      TRect text = p.GetHeaderContentBounds(r, mzBordersAll);
      InflateRect(text, -2, 0);
      const TSize area = p.GetSortingMarkAreaSize();
      // The mark's area is cut from the right end of the text, so a caption cannot run under the
      // mark. The mark then begins where the text ends and spans the full header height.
      text.Right -= area.cx;
      p.PaintHeader(c, r, text, {}, mzBordersAll, mzbsNormal, taLeftJustify, vaCenter, false, true, "Sorted",
                    G.Font(), p.GetHeaderTextColor(), p.GetHeaderColor(), nullptr);
      const TRect mark = {text.Right, r.Top, text.Right + area.cx, r.Bottom};
      p.PaintSortingMark(c, mark, ascending);
    }
    {
      const TRect r = G.Cell(60, height, "own colour");
      p.PaintHeader(c, r, p.GetHeaderContentBounds(r, mzBordersAll), {}, mzBordersAll, mzbsNormal, taCenter,
                    vaCenter, false, false, "Own", G.Font(), clWhite, clNavy, nullptr);
    }
    {
      const TRect r = G.Cell(40, height, "inverted");
      p.PaintHeader(c, r, r, {}, mzBordersAll, mzbsNormal, taCenter, vaCenter, false, false, "", G.Font(),
                    p.GetHeaderTextColor(), p.GetHeaderColor(), nullptr);
      // Goes over the header just painted in the same rectangle, so the order of the two calls
      // matters.
      p.PaintHeaderPressed(c, r);
    }
  }

  G.Row("Footer", 44);
  {
    const TRect r = G.Cell(220, 24, "footer with cells");
    G.Backdrop(r, p.GetFooterColor());
    p.PaintFooterBorder(c, r);
    // Keeps the cells clear of the footer's border and its inner offset. With an inset of 3, the
    // first cell runs from 3 to 100 across and from 3 to 21 down in the 24-pixel footer; the
    // second starts at 110.
    const int inset = p.GetFooterBorderWidth() + p.GetFooterCellOffset();
    const TRect cell1 = {r.Left + inset, r.Top + inset, r.Left + 100, r.Bottom - inset};
    const TRect cell2 = {r.Left + 110, r.Top + inset, r.Right - inset, r.Bottom - inset};
    p.PaintFooterCell(c, cell1, taRightJustify, vaCenter, false, "Sum=1,024", G.Font(), p.GetFooterTextColor(),
                      p.GetFooterColor(), nullptr);
    p.PaintFooterCell(c, cell2, taLeftJustify, vaCenter, false, "Count=12", G.Font(), p.GetFooterTextColor(),
                      p.GetFooterColor(), nullptr);
    p.PaintFooterSeparator(c, G.Cell(60, p.GetFooterSeparatorWidth(), "separator"));
  }

  G.Row("Indicators");
  {
    const char* names[] = {"none", "arrow", "edit", "insert", "dot", "arr+dot", "filter"};
    // The enumerator doubles as the index into names, so ikNone must be 0 and the kinds up to
    // ikFilter must be consecutive and in the order of the captions.
    for (int kind = ikNone; kind <= ikFilter; ++kind)
      p.PaintIndicatorItem(c, G.Cell(14, 18, names[kind]), p.GetHeaderColor(), nullptr, TmzIndicatorKind(kind));
  }

  G.Row("Filter close");
  {
    const TSize size = p.GetFilterCloseButtonSize();
    for (TmzButtonState s : AllStates) p.PaintFilterCloseButton(c, G.Cell(size.cx, size.cy, StateName(s)), s);
  }
  G.Row("Filter activate");
  {
    const TSize size = p.GetFilterActivateButtonSize();
    for (bool checked : {false, true})
      for (TmzButtonState s : AllStates)
        p.PaintFilterActivateButton(
            c,
            G.Cell(size.cx, size.cy,
                   std::string(checked ? "on " : "off ") + std::string(StateName(s)).substr(0, 3)),
            checked, s);
  }
  G.Row("Filter drop-down");
  {
    // Only the width comes from the painter; the height is fixed at 17.
    const int width = p.GetFilterDropDownButtonSize().cx;
    for (bool active : {false, true})
      for (TmzButtonState s : AllStates)
        p.PaintFilterDropDownButton(
            c, G.Cell(width, 17, std::string(active ? "act " : "") + std::string(StateName(s)).substr(0, 3)),
            active, s);
  }

  // Scroll bars: the parts laid out as a bar would lay them out.
  auto horizontalBar = [&](const TRect& R, TmzButtonState AArrowState, TmzButtonState AThumbState,
                           TmzButtonState APageState) {
    // The arrow buttons are square, as wide as the bar is high. In a 200 x 17 cell the parts are:
    // arrow 0 to 17, page 17 to 70, thumb 70 to 110, page 110 to 183, arrow 183 to 200. The
    // thumb's place is fixed, so a bar must be wider than 110 plus its height.
    const int button = R.Height();
    const TRect up = {R.Left, R.Top, R.Left + button, R.Bottom};
    const TRect down = {R.Right - button, R.Top, R.Right, R.Bottom};
    const TRect thumb = {R.Left + 70, R.Top, R.Left + 110, R.Bottom};
    p.PaintScrollBarPart(c, true, up, sbpLineUp, AArrowState);
    p.PaintScrollBarPart(c, true, {up.Right, R.Top, thumb.Left, R.Bottom}, sbpPageUp, APageState);
    p.PaintScrollBarPart(c, true, thumb, sbpThumbnail, AThumbState);
    // Stays normal whatever APageState says, so a pressed page area can be compared with an idle
    // one in the same bar.
    p.PaintScrollBarPart(c, true, {thumb.Right, R.Top, down.Left, R.Bottom}, sbpPageDown, mzbsNormal);
    p.PaintScrollBarPart(c, true, down, sbpLineDown, AArrowState);
  };
  G.Row("H scroll bars", 40);
  horizontalBar(G.Cell(200, 17, "normal"), mzbsNormal, mzbsNormal, mzbsNormal);
  horizontalBar(G.Cell(200, 17, "hot arrows, hot thumb"), mzbsHot, mzbsHot, mzbsNormal);
  horizontalBar(G.Cell(200, 17, "pressed arrows, thumb, page"), mzbsPressed, mzbsPressed, mzbsPressed);
  G.Row("", 40);
  {
    const TRect r = G.Cell(200, 17, "disabled (no thumb)");
    p.PaintScrollBarPart(c, true, {r.Left, r.Top, r.Left + 17, r.Bottom}, sbpLineUp, mzbsDisabled);
    p.PaintScrollBarPart(c, true, {r.Left + 17, r.Top, r.Right - 17, r.Bottom}, sbpPageUp, mzbsDisabled);
    p.PaintScrollBarPart(c, true, {r.Left + 80, r.Top, r.Left + 120, r.Bottom}, sbpThumbnail, mzbsDisabled);
    p.PaintScrollBarPart(c, true, {r.Right - 17, r.Top, r.Right, r.Bottom}, sbpLineDown, mzbsDisabled);
  }

  // The bars are 130 high and start 14 below the row's top, which needs 144 of these 150 pixels.
  G.Row("V scroll bars", 150);
  const TmzButtonState barStates[] = {mzbsNormal, mzbsHot, mzbsPressed, mzbsDisabled};
  for (TmzButtonState s : barStates) {
    const TRect r = G.Cell(17, 130, StateName(s));
    const TRect up = {r.Left, r.Top, r.Right, r.Top + 17};
    const TRect down = {r.Left, r.Bottom - 17, r.Right, r.Bottom};
    // The track splits into page 17 to 40, thumb 40 to 80 and page 80 to 113, with the lower arrow
    // from 113 to 130.
    const TRect thumb = {r.Left, r.Top + 40, r.Right, r.Top + 80};
    p.PaintScrollBarPart(c, false, up, sbpLineUp, s);
    if (s == mzbsDisabled) {
      // A disabled bar has no thumb: one page area over the whole track.
      p.PaintScrollBarPart(c, false, {r.Left, up.Bottom, r.Right, down.Top}, sbpPageUp, s);
    } else {
      p.PaintScrollBarPart(c, false, {r.Left, up.Bottom, r.Right, thumb.Top}, sbpPageUp, s);
      p.PaintScrollBarPart(c, false, thumb, sbpThumbnail, s);
      p.PaintScrollBarPart(c, false, {r.Left, thumb.Bottom, r.Right, down.Top}, sbpPageDown, mzbsNormal);
    }
    p.PaintScrollBarPart(c, false, down, sbpLineDown, s);
  }

  G.Row("Tabs on top", 64);
  TabRow(G, G.Cell(300, 40, "focused 2nd, hot 3rd"), tpTop, 1, 2, true, clDefault);
  TabRow(G, G.Cell(280, 40, "1st selected, own colour"), tpTop, 0, -1, false, clInfoBk);
  // A single tab has no unselected neighbours, so TabRow leaves out the stand-back allowance and
  // the row is 2 pixels thinner.
  TabRow(G, G.Cell(90, 40, "one tab"), tpTop, 0, -1, false, clDefault, 1);

  G.Row("Tabs on the left", 112);
  TabRow(G, G.Cell(100, 90, "focused 2nd, hot 3rd"), tpLeft, 1, 2, true, clDefault);
  TabRow(G, G.Cell(100, 90, "1st selected"), tpLeft, 0, 3, false, clDefault);
  TabRow(G, G.Cell(100, 90, "last, own colour"), tpLeft, 3, -1, false, clInfoBk);

  G.Row("Colours", 40);
  const std::pair<const char*, TColor> colors[] = {
      {"content", p.GetContentColor()},
      {"header", p.GetHeaderColor()},
      {"footer", p.GetFooterColor()},
      {"group", p.GetGroupColor()},
      {"groupby", p.GetGroupByBoxColor()},
      {"filterbox", p.GetFilterBoxColor()},
      {"band", p.GetBandBackgroundColor()},
      {"inactive", p.GetInactiveColor()},
      {"selection", p.GetSelectionColor()},
      {"btn hot", p.GetButtonColor(mzbsHot)},
      {"btn pressed", p.GetButtonColor(mzbsPressed)},
      {"tab", p.GetTabColor()},
      {"tabs bkgnd", p.GetTabsBackgroundColor()},
  };
  for (const auto& [name, color] : colors) {
    const TRect r = G.Cell(40, 16, name);
    c.Brush().SetColor(color);
    c.FillRect(r);
    // The black outline shows the swatch's extent even when its colour is close to the gallery's
    // background.
    c.FrameRect(r, clBlack);
  }
}

}  // namespace

// Exits with 2 when the folder argument is missing, 1 when at least one image could not be
// written, and 0 otherwise.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  // The last argument 0 keeps a value that is already set. Qt reads the variable when its
  // application object is created, so this has to come before StartPlatform.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Copied before StartPlatform receives argc and argv, so the folder does not depend on what
  // happens to the argument array there.
  std::string folder = argv[1];
  StartPlatform(argc, argv);

  // The first member becomes part of the file name, so it must be unique or one image would
  // overwrite another.
  const std::pair<const char*, const TmzCustomLookAndFeelPainter*> painters[] = {
      {"flat", TmzFlatLookAndFeelPainter::Instance()},
      {"standard", TmzStandardLookAndFeelPainter::Instance()},
      {"ultraflat", TmzUltraFlatLookAndFeelPainter::Instance()},
      {"office11", TmzOffice11LookAndFeelPainter::Instance()},
      {"native", TmzWinXPLookAndFeelPainter::Instance()},
  };
  int failures = 0;
  for (const auto& [name, painter] : painters) {
    // A fresh gallery for each painter, so the row cursor, canvas state and background start over.
    // It is destroyed at the end of the pass, which also means no bitmap is left when StopPlatform
    // runs.
    TGallery gallery(painter, 1100, 1090);
    gallery.Text(std::string(painter->ClassName()), {LabelWidth, 0, 1000, 10}, true);
    DrawGallery(gallery);
    const std::string file = folder + "/painter_" + name + ".png";
    if (!gallery.Bitmap().SaveToFile(file)) {
      std::fprintf(stderr, "cannot write %s\n", file.c_str());
      // A failed write is counted and the loop goes on, so the remaining images are still
      // produced. Written paths go to standard output and errors to standard error.
      ++failures;
    } else {
      std::printf("%s\n", file.c_str());
    }
  }
  StopPlatform();
  return failures == 0 ? 0 : 1;
}
