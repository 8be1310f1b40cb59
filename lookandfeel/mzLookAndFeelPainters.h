#pragma once
// Look-and-feel painters: stateless tables of drawing operations for the chrome every control shares
// (borders, buttons, arrows, expand buttons, check and radio buttons, headers, footers, indicators,
// filter buttons, scroll bar parts) and the default colours the view styles start from.
//
// A painter class is used through its class reference: a pointer to the one immutable instance of
// the class (TmzStandardLookAndFeelPainter::Instance()), chosen by the look-and-feel settings. Every
// operation is const and takes the canvas and the geometry and state to draw; a descendant overrides
// what its kind draws differently. The base class draws the plainest form (mostly nothing), the
// standard painter the classic raised 3D look; flat, ultra flat, Office11 and the native painter
// (the platform's visual styles, falling back to standard) live in their own units.
#include <functional>
#include <string>
#include <string_view>

#include "core/mzCanvas.h"
#include "lookandfeel/mzLookAndFeelTypes.h"
#include "lookandfeel/mzPainterBitmaps.h"
#include "platform/base/Object.h"
#include "platform/base/Set.h"
#include "platform/ui/Color.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsTypes.h"

enum TmzButtonState : int { mzbsDefault, mzbsNormal, mzbsHot, mzbsPressed, mzbsDisabled };
enum TmzArrowDirection { arLeft, arRight, arUp, arDown };
// Line-up is the first arrow button (left or top), line-down the second one.
enum TmzScrollBarPart { sbpNone, sbpLineUp, sbpLineDown, sbpThumbnail, sbpPageUp, sbpPageDown };
enum TmzCheckBoxState { cbsUnchecked, cbsChecked, cbsGrayed };
enum TmzAlignmentVert { vaTop, vaBottom, vaCenter };
// Which sides of a header touch another header.
enum TmzNeighbor { nLeft, nTop, nRight, nBottom };
using TmzNeighbors = TSet<TmzNeighbor>;
// Indicator glyphs: kind k (> 0) draws image k - 1 of the indicator image list.
enum TmzIndicatorKind { ikNone, ikArrow, ikEdit, ikInsert, ikMultiDot, ikMultiArrow, ikFilter };
// Where a row of detail tabs stands beside its view: above it (the view below the row) or on its left.
enum TmzTabPosition { tpTop, tpLeft };
// A detail tab: tsSelected is the tab of the shown view, tsFocused the same tab while its control holds
// the input focus.
enum TmzTabState { tsNormal, tsHot, tsSelected, tsFocused };

// Paints a background in ABounds; returns true when it did, so the painter skips its own fill.
using TmzDrawBackgroundEvent = std::function<bool(TmzCanvas& ACanvas, const TRect& ABounds)>;

// The arrow a scroll bar button shows.
TmzArrowDirection ScrollBarArrowDirection(bool AHorizontal, TmzScrollBarPart APart);

class TmzCustomLookAndFeelPainter;
// A painter class reference.
using TmzLookAndFeelPainterClass = const TmzCustomLookAndFeelPainter*;

class TmzCustomLookAndFeelPainter {
public:
  virtual ~TmzCustomLookAndFeelPainter() = default;
  TmzCustomLookAndFeelPainter(const TmzCustomLookAndFeelPainter&) = delete;
  TmzCustomLookAndFeelPainter& operator=(const TmzCustomLookAndFeelPainter&) = delete;

  static const TmzCustomLookAndFeelPainter* Instance();
  // The name of the painter's class ("TmzFlatLookAndFeelPainter").
  std::string ClassName() const { return TObject::ClassNameOf(typeid(*this)); }

  // --- Basics ---
  // A small downward triangle centred in R (odd width about half of R's, height width div 2 + 1).
  virtual void PaintDropDownArrow(TmzCanvas& ACanvas, const TRect& R, TColor AColor) const;
  // Fills R with ABkColor unless AOnDrawBackground painted it, then draws the text in ATextAreaBounds.
  virtual void PaintHeaderContent(TmzCanvas& ACanvas, const TRect& R,
                                  const TmzDrawBackgroundEvent& AOnDrawBackground, TColor ABkColor,
                                  TColor ATextColor, const TFont& AFont, std::string_view AText,
                                  TAlignment AAlignmentHorz, TmzAlignmentVert AAlignmentVert, bool AMultiLine,
                                  bool AShowEndEllipsis, const TRect& ATextAreaBounds) const;
  virtual TRect GetFooterCellContentBounds(const TRect& R) const;
  virtual TRect GetFooterCellTextBounds(const TRect& R) const;
  // 0 flat, 1 standard (and the base), 2 ultra flat, 3 native, 4 Office11.
  virtual int GetPainterStyle() const { return 1; }
  // The kind GetPainterStyle stands for (native and the base count as standard).
  TmzLookAndFeelKind LookAndFeelKind() const;

  // --- Default colours of the views ---
  virtual TColor GetContentColor() const { return clWindow; }
  virtual TColor GetContentTextColor() const { return clWindowText; }
  virtual TColor GetFilterBoxColor() const { return clBtnShadow; }
  virtual TColor GetFilterBoxTextColor() const { return clBtnHighlight; }
  virtual TColor GetFooterColor() const { return clBtnFace; }
  virtual TColor GetFooterTextColor() const { return clBtnText; }
  virtual TColor GetGroupColor() const { return clBtnFace; }
  virtual TColor GetGroupTextColor() const { return clBtnText; }
  virtual TColor GetGroupByBoxColor() const { return clBtnShadow; }
  virtual TColor GetGroupByBoxTextColor() const { return clBtnFace; }
  virtual TColor GetHeaderColor() const { return clBtnFace; }
  virtual TColor GetHeaderTextColor() const { return clBtnText; }
  virtual TColor GetBandBackgroundColor() const { return clBtnShadow; }
  virtual TColor GetBandBackgroundTextColor() const { return clBtnFace; }
  virtual TColor GetInactiveColor() const { return clBtnFace; }
  virtual TColor GetInactiveTextColor() const { return clBtnText; }
  virtual TColor GetPreviewTextColor() const { return 0xFF0000; }
  virtual TColor GetSelectionColor() const { return clHighlight; }
  virtual TColor GetSelectionTextColor() const { return clHighlightText; }
  // Card separators, detail frames and detail tabs.
  virtual TColor GetSeparatorColor() const { return clBtnFace; }
  virtual TColor GetDetailFrameColor() const { return clBtnShadow; }
  virtual TColor GetTabColor() const { return clBtnFace; }
  virtual TColor GetTabTextColor() const { return clBtnText; }
  virtual TColor GetTabsBackgroundColor() const { return clBtnFace; }

  // --- Arrows ---
  // A filled isosceles triangle centred in R, sized in proportion to R.
  virtual void PaintArrow(TmzCanvas& ACanvas, const TRect& R, TColor AColor, TmzArrowDirection ADirection) const;
  virtual void PaintArrowButton(TmzCanvas& ACanvas, const TRect& R, bool AAsButton, TmzArrowDirection ADirection,
                                TmzButtonState AState) const;
  virtual void PaintButtonFrame(TmzCanvas& ACanvas, const TRect& R, TmzButtonState AState) const;
  // An arrow in the state's look: shifted while pressed, embossed while disabled.
  virtual void PaintStateArrow(TmzCanvas& ACanvas, const TRect& R, TmzArrowDirection ADirection,
                               TmzButtonState AState) const;

  // --- Control border ---
  virtual int GetBorderWidth() const { return 0; }
  virtual void PaintBorder(TmzCanvas& ACanvas, const TRect& R) const;

  // --- Buttons ---
  virtual TRect AdjustGroupButtonRect(const TRect& R, int AButtonCount, int AButtonIndex) const;
  virtual int GetButtonBorderWidth(TmzButtonState AState) const;
  virtual TColor GetButtonColor(TmzButtonState AState) const;
  // R shrunk to where a focus frame goes; R itself when that would be empty.
  virtual TRect GetButtonFocusRect(TmzCanvas& ACanvas, const TRect& R) const;
  // Border widths per side (as a rectangle of widths) of a button in a group.
  virtual TRect GetButtonGroupBorderWidths(int AButtonCount, int AButtonIndex) const;
  virtual int GetButtonTextOffset() const { return 0; }
  virtual int GetButtonTextShift() const { return 0; }
  // Colour of glyphs and captions on a button; ADefaultColor (clDefault: button text) when nothing
  // special applies.
  virtual TColor GetButtonSymbolColor(TmzButtonState AState, TColor ADefaultColor = clDefault) const;
  virtual TmzButtonState GetButtonSymbolState(TmzButtonState AState) const { return AState; }
  // Border (optional), fill (clDefault: the state's button colour) and caption (clDefault text colour:
  // the state's symbol colour), the caption centred on one line with '&' prefixes.
  virtual void PaintButton(TmzCanvas& ACanvas, const TRect& R, TColor ATextColor, TColor AFillColor,
                           bool AWithBorder, TmzButtonState AState, std::string_view ACaption) const;
  virtual void PaintGroupButton(TmzCanvas& ACanvas, const TRect& R, TColor AFillColor, int AButtonIndex,
                                int AButtonCount, TmzButtonState AState) const;
  virtual void PaintButtonBorder(TmzCanvas& ACanvas, const TRect& R, TmzButtonState AState) const;
  virtual void PaintButtonGroupBorder(TmzCanvas& ACanvas, const TRect& R, bool AIsHot, bool AIsFocused) const;

  // --- Expand buttons ---
  // A tree expand button (plus or minus); R is then excluded from the clip.
  virtual void PaintExpandButton(TmzCanvas& ACanvas, const TRect& R, TColor AFillColor, bool AExpanded) const;
  // Whether callers paint the expand button before the content around it.
  virtual bool ExpandButtonPaintedFirst() const { return true; }
  // A button with two chevrons, up when expanded.
  virtual void PaintGroupExpandButton(TmzCanvas& ACanvas, const TRect& R, bool AExpanded,
                                      TmzButtonState AState) const;
  // A framed plus or minus; the inside is left as it is when AFillColor is clDefault.
  virtual void PaintSmallExpandButton(TmzCanvas& ACanvas, const TRect& R, TColor AFillColor, TColor ABorderColor,
                                      bool AExpanded) const;
  virtual int GetExpandButtonSize() const { return 0; }
  virtual int GetGroupExpandButtonSize() const { return 15; }
  virtual bool IsButtonHotTracked() const { return false; }
  virtual bool IsPointOverGroupExpandButton(const TRect& R, TPoint P) const { return R.Contains(P); }
  virtual int GetSmallExpandButtonSize() const { return 9; }

  // --- Check and radio buttons ---
  virtual int GetCheckBorderWidth() const { return 2; }
  virtual TColor GetCheckButtonColor(TmzButtonState AState) const;
  virtual TSize GetCheckButtonSize() const;
  // Fills R with the state's check colour and, when AChecked, draws a three-pixel tick in AMarkColor.
  virtual void PaintCheckMark(TmzCanvas& ACanvas, const TRect& R, TColor AMarkColor, bool AChecked,
                              TmzButtonState AState) const;
  virtual void PaintCheckBorder(TmzCanvas& ACanvas, const TRect& R, TmzButtonState AState) const;
  virtual void PaintCheckButton(TmzCanvas& ACanvas, const TRect& R, TmzButtonState AState,
                                TmzCheckBoxState ACheckState) const;
  // A radio button with its top-left at (X, Y). Pixels outside the circle show ABackgroundColor, or
  // are left as they are when it is clNone or clDefault.
  virtual void PaintRadioButton(TmzCanvas& ACanvas, int AX, int AY, TmzButtonState AState, bool AChecked,
                                bool AFocused, TColor ABackgroundColor) const;
  virtual TSize GetRadioButtonSize() const;

  // --- Headers ---
  // Border, then content (background and text) inside GetHeaderContentBounds.
  virtual void PaintHeader(TmzCanvas& ACanvas, const TRect& ABounds, const TRect& ATextAreaBounds,
                           TmzNeighbors ANeighbors, TmzBorders ABorders, TmzButtonState AState,
                           TAlignment AAlignmentHorz, TmzAlignmentVert AAlignmentVert, bool AMultiLine,
                           bool AShowEndEllipsis, std::string_view AText, const TFont& AFont, TColor ATextColor,
                           TColor ABkColor, const TmzDrawBackgroundEvent& AOnDrawBackground) const;
  virtual void PaintHeaderBorder(TmzCanvas& ACanvas, const TRect& R, TmzNeighbors ANeighbors, TmzBorders ABorders,
                                 TmzButtonState AState) const;
  // Inverts R (the classic pressed look).
  virtual void PaintHeaderPressed(TmzCanvas& ACanvas, const TRect& R) const;
  // A sort triangle of GetSortingMarkSize centred in R, pointing up when ascending.
  virtual void PaintSortingMark(TmzCanvas& ACanvas, const TRect& R, bool AAscendingSorting) const;
  virtual TmzBorders GetHeaderBorders(TmzNeighbors ANeighbors) const;
  virtual int GetHeaderBorderWidth() const { return 0; }
  virtual TRect GetHeaderContentBounds(const TRect& R, TmzBorders ABorders) const;
  virtual int GetHeaderHeight(int AFontHeight) const;
  virtual int GetHeaderWidth(TmzCanvas& ACanvas, TmzBorders ABorders, const TFont& AFont,
                             std::string_view AText) const;
  virtual bool IsHeaderHotTracked() const { return false; }
  virtual TSize GetSortingMarkAreaSize() const;
  virtual TSize GetSortingMarkSize() const { return {0, 0}; }

  // --- Footers ---
  virtual void PaintFooterCell(TmzCanvas& ACanvas, const TRect& R, TAlignment AAlignmentHorz,
                               TmzAlignmentVert AAlignmentVert, bool AMultiLine, std::string_view AText,
                               const TFont& AFont, TColor ATextColor, TColor ABkColor,
                               const TmzDrawBackgroundEvent& AOnDrawBackground) const;
  virtual int GetFooterBorderWidth() const { return 0; }
  virtual int GetFooterCellBorderWidth() const { return 0; }
  virtual int GetFooterCellOffset() const { return 0; }
  virtual TColor GetFooterSeparatorColor() const { return clBtnShadow; }
  virtual int GetFooterSeparatorWidth() const { return 1; }
  virtual void PaintFooterBorder(TmzCanvas& ACanvas, const TRect& R) const;
  virtual void PaintFooterCellBorder(TmzCanvas& ACanvas, const TRect& R) const;
  virtual void PaintFooterSeparator(TmzCanvas& ACanvas, const TRect& R) const;

  // --- Indicator ---
  // A header without text in R, then the indicator glyph of AKind centred in it.
  virtual void PaintIndicatorItem(TmzCanvas& ACanvas, const TRect& R, TColor ABkColor,
                                  const TmzDrawBackgroundEvent& AOnDrawBackground, TmzIndicatorKind AKind) const;

  // --- Filter buttons ---
  virtual void PaintFilterActivateButton(TmzCanvas& ACanvas, const TRect& R, bool AChecked,
                                         TmzButtonState AState) const;
  virtual void PaintFilterCloseButton(TmzCanvas& ACanvas, const TRect& R, TmzButtonState AState) const;
  // AActive: a filter is set on the column (the arrow turns blue).
  virtual void PaintFilterDropDownButton(TmzCanvas& ACanvas, const TRect& R, bool AActive,
                                         TmzButtonState AState) const;
  // The drop-down button of ASize as a kept image (TmzFilterButtonImageList), for controls that
  // draw many alike; null when this painter's drawing must be made in place.
  const TBitmap* FilterDropDownButtonImage(TSize ASize, bool AActive, TmzButtonState AState) const;
  virtual TSize GetFilterActivateButtonSize() const { return {13, 13}; }
  virtual TSize GetFilterCloseButtonSize() const { return {16, 14}; }
  // Width only: the height follows the row.
  virtual TSize GetFilterDropDownButtonSize() const { return {15, 0}; }

  // --- Scroll bars ---
  virtual void PaintScrollBarPart(TmzCanvas& ACanvas, bool AHorizontal, const TRect& R, TmzScrollBarPart APart,
                                  TmzButtonState AState) const;

  // --- Detail tabs ---
  // A row of tabs is laid out by its control: each tab's bounds and the sides that carry a border
  // (a neighbour of the selected tab leaves that side to it) come in; the painter draws into them.
  // The side towards the view is the edge of the view's page: the selected tab has no border there
  // and so opens onto the page, the others show the page's edge line, which the tabs area strip
  // continues between and after the tabs. Captions stay horizontal in a row on the left too, so the
  // row reads as a list. Every kind draws its tabs itself; there is no separate cell look for them.
  //
  // Width of each tab border; the control adds it once more on both sides of the selected tab.
  virtual int GetTabBorderWidth() const { return 0; }
  // Space between the content bounds and the caption on the left and the right.
  virtual int GetTabTextOffset() const { return 5; }
  // The content size of a tab whose caption measures ATextSize: 4 pixels higher, and wider by 4 and
  // twice the text offset.
  TSize GetTabContentSize(TSize ATextSize) const;
  // R less the border width on the sides in ABorders.
  TRect GetTabContentBounds(const TRect& R, TmzBorders ABorders) const;
  // The content bounds less the text offset on the left and the right.
  TRect GetTabTextBounds(const TRect& R, TmzBorders ABorders) const;
  // Where the focus frame of a focused tab goes: around the caption, inside the content bounds.
  TRect GetTabFocusRect(const TRect& R, TmzBorders ABorders) const;
  // The fill of a tab in AState whose style gives AColor. A tab in the default tab colour
  // (GetTabColor) takes the kind's state colours; a colour of its own stays in every state.
  virtual TColor GetTabStateColor(TmzTabState AState, TColor AColor) const;
  // One tab: fill (GetTabStateColor of AColor, clDefault meaning GetTabColor), the borders in
  // ABorders, the caption in GetTabTextBounds with ATextFlags (tfShowPrefix underlines the
  // accelerator) in AFont and ATextColor (clDefault: GetTabTextColor), and the focus frame when
  // focused.
  virtual void PaintTab(TmzCanvas& ACanvas, const TRect& R, TmzBorders ABorders, TmzTabPosition APosition,
                        TmzTabState AState, std::string_view AText, TmzTextFlags ATextFlags, const TFont& AFont,
                        TColor ATextColor, TColor AColor) const;
  // The borders in ABorders; the side towards the view, when in ABorders, as the page's edge line.
  virtual void PaintTabBorder(TmzCanvas& ACanvas, const TRect& R, TmzBorders ABorders, TmzTabPosition APosition,
                              TmzTabState AState) const;
  // The colour of the page's edge line; clNone: the kind draws none.
  virtual TColor GetTabPageEdgeColor() const { return clNone; }
  // The strip between a row of tabs and the view (the last pixels of the row towards the view): the
  // tab colour, with the page's edge line (if the kind has one) on its side towards the tabs.
  virtual void PaintTabsAreaStrip(TmzCanvas& ACanvas, const TRect& R, TmzTabPosition APosition) const;

protected:
  TmzCustomLookAndFeelPainter() = default;

  // The colours the radio button image of a state is built from.
  virtual TmzRadioButtonColors GetRadioButtonColors(TmzButtonState AState, bool AChecked) const;

  // Shared pieces of the kinds.
  // A scroll bar page area in the normal or (pressed) the pressed checkerboard.
  static void FillScrollBarPage(TmzCanvas& ACanvas, const TRect& R, TmzButtonState AState);
  // The flat kinds' scroll bar parts: buttons and thumb as painter buttons, pages as patterns.
  void PaintFlatScrollBarPart(TmzCanvas& ACanvas, bool AHorizontal, const TRect& R, TmzScrollBarPart APart,
                              TmzButtonState AState) const;
  // The side of a tab that faces the view.
  static TmzBorder TabViewSide(TmzTabPosition APosition) { return APosition == tpTop ? bBottom : bRight; }
  // The sides in ABorders other than the one facing the view.
  static TmzBorders TabOuterBorders(TmzBorders ABorders, TmzTabPosition APosition);
  // A tab's caption and, when focused, its focus frame.
  void PaintTabCaption(TmzCanvas& ACanvas, const TRect& R, TmzBorders ABorders, TmzTabState AState,
                       std::string_view AText, TmzTextFlags ATextFlags, const TFont& AFont,
                       TColor ATextColor) const;
};

// What the two 3D kinds (standard and flat) draw alike: caption shift, raised footers with sunken
// cells, highlight-and-shadow sort marks, and the raised filter drop-down button. Not a kind of its
// own: it has no instance.
class TmzClassicLookAndFeelPainter : public TmzCustomLookAndFeelPainter {
public:
  int GetButtonTextOffset() const override { return 1; }
  int GetButtonTextShift() const override { return 1; }
  // Raised (sunken while pressed) edge, button face and the drop-down arrow, blue when active.
  void PaintFilterDropDownButton(TmzCanvas& ACanvas, const TRect& R, bool AActive,
                                 TmzButtonState AState) const override;
  int GetHeaderBorderWidth() const override { return 1; }
  TSize GetSortingMarkSize() const override { return {8, 7}; }
  void PaintSortingMark(TmzCanvas& ACanvas, const TRect& R, bool AAscendingSorting) const override;
  int GetFooterBorderWidth() const override { return 1; }
  int GetFooterCellBorderWidth() const override { return 1; }
  int GetFooterCellOffset() const override { return 1; }
  void PaintFooterBorder(TmzCanvas& ACanvas, const TRect& R) const override;
  void PaintFooterCellBorder(TmzCanvas& ACanvas, const TRect& R) const override;
  // Tabs are raised like buttons and stand on a raised page.
  TColor GetTabPageEdgeColor() const override { return clBtnHighlight; }

protected:
  TmzClassicLookAndFeelPainter() = default;
};

class TmzStandardLookAndFeelPainter : public TmzClassicLookAndFeelPainter {
public:
  static const TmzStandardLookAndFeelPainter* Instance();

  int GetPainterStyle() const override { return 1; }
  int GetBorderWidth() const override { return 2; }
  void PaintBorder(TmzCanvas& ACanvas, const TRect& R) const override;
  int GetButtonBorderWidth(TmzButtonState AState) const override;
  void PaintButtonBorder(TmzCanvas& ACanvas, const TRect& R, TmzButtonState AState) const override;
  void PaintExpandButton(TmzCanvas& ACanvas, const TRect& R, TColor AFillColor, bool AExpanded) const override;
  int GetExpandButtonSize() const override { return 12; }
  void PaintCheckBorder(TmzCanvas& ACanvas, const TRect& R, TmzButtonState AState) const override;
  void PaintHeaderBorder(TmzCanvas& ACanvas, const TRect& R, TmzNeighbors ANeighbors, TmzBorders ABorders,
                         TmzButtonState AState) const override;
  void PaintScrollBarPart(TmzCanvas& ACanvas, bool AHorizontal, const TRect& R, TmzScrollBarPart APart,
                          TmzButtonState AState) const override;
  // Two rings as a button's: highlight and 3D light on the left and top, 3D dark shadow and shadow on
  // the right and bottom.
  int GetTabBorderWidth() const override { return 2; }
  void PaintTabBorder(TmzCanvas& ACanvas, const TRect& R, TmzBorders ABorders, TmzTabPosition APosition,
                      TmzTabState AState) const override;

protected:
  TmzStandardLookAndFeelPainter() = default;
};
