// The base painter and the standard (classic raised 3D) painter. The base draws the plainest form of
// each element and composes the others from a few virtual pieces (button colour, border, symbol
// colour), so a kind usually overrides only those pieces.
#include "lookandfeel/mzLookAndFeelPainters.h"

#include <algorithm>

#include "lookandfeel/mzPainterPrimitives.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageList.h"

using namespace PainterPrimitives;

// Callers have to pass one of the two line parts: anything other than sbpLineUp gives the right or
// down arrow.
TmzArrowDirection ScrollBarArrowDirection(bool AHorizontal, TmzScrollBarPart APart) {
  if (AHorizontal) return APart == sbpLineUp ? arLeft : arRight;
  return APart == sbpLineUp ? arUp : arDown;
}

// --- TmzCustomLookAndFeelPainter -----------------------------------------------------------------

const TmzCustomLookAndFeelPainter* TmzCustomLookAndFeelPainter::Instance() {
  static const TmzCustomLookAndFeelPainter instance;
  return &instance;
}

// Numbers other than 0, 2 and 4 all give lfStandard, so a painter with a new number reports that
// kind until it gets a case here.
TmzLookAndFeelKind TmzCustomLookAndFeelPainter::LookAndFeelKind() const {
  switch (GetPainterStyle()) {
    case 0:
      return lfFlat;
    case 2:
      return lfUltraFlat;
    case 4:
      return lfOffice11;
    default:
      return lfStandard;
  }
}

void TmzCustomLookAndFeelPainter::PaintDropDownArrow(TmzCanvas& ACanvas, const TRect& R, TColor AColor) const {
  // An odd width lets the rows narrow by two down to a single pixel. For a 15 by 15 R at the
  // origin w is 7 and h is 4, and rows of 7, 5, 3 and 1 pixels start at left 4, top 6. Even an
  // empty R gets one pixel, so callers that must not paint there test it first.
  int w = R.Width() / 2;
  if (w % 2 == 0) ++w;
  const int h = w / 2 + 1;
  const int left = FloorHalf(R.Left + R.Right - w);
  const int top = FloorHalf(R.Top + R.Bottom - h + 1);  // (Top + Bottom - h) / 2, halves rounded up
  ACanvas.Pen().SetColor(AColor);
  ACanvas.Brush().SetColor(AColor);
  for (int i = 0; i < h; ++i) ACanvas.FillRect({left + i, top + i, left + w - i, top + i + 1});
}

void TmzCustomLookAndFeelPainter::PaintHeaderContent(TmzCanvas& ACanvas, const TRect& R,
                                                     const TmzDrawBackgroundEvent& AOnDrawBackground,
                                                     TColor ABkColor, TColor ATextColor, const TFont& AFont,
                                                     std::string_view AText, TAlignment AAlignmentHorz,
                                                     TmzAlignmentVert AAlignmentVert, bool AMultiLine,
                                                     bool AShowEndEllipsis, const TRect& ATextAreaBounds) const {
  // A handler that returns true has painted the background itself; without a handler, or after
  // false, the painter fills it.
  if (!(AOnDrawBackground && AOnDrawBackground(ACanvas, R))) Fill(ACanvas, R, ABkColor);
  if (AText.empty()) return;
  ACanvas.Brush().SetStyle(bsClear);
  // The comparison skips the copy when the caller passes the canvas's own font. The font and its
  // colour stay changed on return.
  if (&ACanvas.Font() != &AFont) ACanvas.Font().Assign(AFont);
  ACanvas.Font().SetColor(ATextColor);
  // Indexed by the enum values, so the order of the entries has to follow the declarations of
  // TAlignment and TmzAlignmentVert.
  static constexpr TmzTextFlags horz[] = {tfAlignLeft, tfAlignRight, tfAlignHCenter};
  static constexpr TmzTextFlags vert[] = {tfAlignTop, tfAlignBottom, tfAlignVCenter};
  TmzTextFlags flags = horz[AAlignmentHorz] | vert[AAlignmentVert] | (AMultiLine ? tfWordBreak : tfSingleLine);
  if (AShowEndEllipsis) flags |= tfShowEndEllipsis;
  ACanvas.DrawText(AText, ATextAreaBounds, flags);
  // Puts back a solid brush, so the clear one needed for the text does not leak into later
  // painting on this canvas.
  ACanvas.Brush().SetStyle(bsSolid);
}

TRect TmzCustomLookAndFeelPainter::GetFooterCellContentBounds(const TRect& R) const {
  return Shrunk(R, GetFooterCellBorderWidth());
}

// With a border of 1 the text area starts 3 pixels in from each side of R, while PaintFooterCell
// fills the background right up to the border.
TRect TmzCustomLookAndFeelPainter::GetFooterCellTextBounds(const TRect& R) const {
  return Shrunk(GetFooterCellContentBounds(R), 2);
}

void TmzCustomLookAndFeelPainter::PaintArrow(TmzCanvas& ACanvas, const TRect& R, TColor AColor,
                                             TmzArrowDirection ADirection) const {
  DrawTriangle(ACanvas, R, AColor, ADirection);
}

void TmzCustomLookAndFeelPainter::PaintArrowButton(TmzCanvas& ACanvas, const TRect& R, bool AAsButton,
                                                   TmzArrowDirection ADirection, TmzButtonState AState) const {
  // The plain form fills all of R with the state's button colour and has no border; in both forms
  // the arrow comes last, over the fill.
  if (AAsButton)
    PaintButtonFrame(ACanvas, R, AState);
  else
    Fill(ACanvas, R, GetButtonColor(AState));
  PaintArrow(ACanvas, R, GetButtonSymbolColor(AState), ADirection);
}

void TmzCustomLookAndFeelPainter::PaintButtonFrame(TmzCanvas& ACanvas, const TRect& R,
                                                   TmzButtonState AState) const {
  // The fill covers the whole of R, border area included, so the border has to be painted after
  // it.
  Fill(ACanvas, R, GetButtonColor(AState));
  PaintButtonBorder(ACanvas, R, AState);
}

void TmzCustomLookAndFeelPainter::PaintStateArrow(TmzCanvas& ACanvas, const TRect& R, TmzArrowDirection ADirection,
                                                  TmzButtonState AState) const {
  TRect r = R;
  if (AState == mzbsPressed) OffsetRect(r, GetButtonTextShift(), GetButtonTextShift());
  // The etched look needs this order: the light copy one pixel down and right first, then the dark
  // arrow over it. GetButtonSymbolColor is not asked in this case.
  if (AState == mzbsDisabled) {
    TRect shadow = r;
    OffsetRect(shadow, 1, 1);
    PaintArrow(ACanvas, shadow, clBtnHighlight, ADirection);
    PaintArrow(ACanvas, r, clBtnShadow, ADirection);
  } else {
    PaintArrow(ACanvas, r, GetButtonSymbolColor(AState), ADirection);
  }
}

void TmzCustomLookAndFeelPainter::PaintBorder(TmzCanvas&, const TRect&) const {}

TRect TmzCustomLookAndFeelPainter::AdjustGroupButtonRect(const TRect& R, int, int) const { return R; }

// Has to equal the thickness that PaintButtonBorder draws, because PaintButton fills everything
// inside this width after painting the border. A kind that overrides one has to override the
// other: with too small a width the fill would cover part of the border.
int TmzCustomLookAndFeelPainter::GetButtonBorderWidth(TmzButtonState) const { return 0; }

TColor TmzCustomLookAndFeelPainter::GetButtonColor(TmzButtonState) const { return clBtnFace; }

// Moves in four pixels from each side; a button 8 pixels wide or high has nothing left then and
// gets the whole of R.
TRect TmzCustomLookAndFeelPainter::GetButtonFocusRect(TmzCanvas&, const TRect& R) const {
  const TRect r = Shrunk(R, 4);
  return r.IsEmpty() ? R : r;
}

// Taken from the normal state, so the group keeps its size when a button changes state. With the
// standard painter that is 2 on each side, although its default button has 3.
TRect TmzCustomLookAndFeelPainter::GetButtonGroupBorderWidths(int, int) const {
  const int w = GetButtonBorderWidth(mzbsNormal);
  return {w, w, w, w};
}

// Disabled wins even over an explicit ADefaultColor.
TColor TmzCustomLookAndFeelPainter::GetButtonSymbolColor(TmzButtonState AState, TColor ADefaultColor) const {
  if (AState == mzbsDisabled) return clBtnShadow;
  return ADefaultColor == clDefault ? clBtnText : ADefaultColor;
}

// Several other elements are built on this call with an empty caption. Both colours accept
// clDefault, meaning the colour of the state. The caption uses whatever font the canvas holds, so
// the caller has to select it beforehand; only its colour is set here.
void TmzCustomLookAndFeelPainter::PaintButton(TmzCanvas& ACanvas, const TRect& R, TColor ATextColor,
                                              TColor AFillColor, bool AWithBorder, TmzButtonState AState,
                                              std::string_view ACaption) const {
  TRect r = R;
  if (AWithBorder) {
    PaintButtonBorder(ACanvas, r, AState);
    // The border is drawn on the full rectangle and the fill goes only inside it. A standard
    // button of 75 by 23 keeps 71 by 19 in the normal state and 69 by 17 as the default one.
    r = Shrunk(r, GetButtonBorderWidth(AState));
  }
  if (AFillColor == clDefault) AFillColor = GetButtonColor(AState);
  Fill(ACanvas, r, AFillColor);
  if (ATextColor == clDefault) ATextColor = GetButtonSymbolColor(AState, clDefault);
  ACanvas.Brush().SetStyle(bsClear);
  // Captions of odd-height and short buttons sit one pixel higher, as the classic buttons draw them.
  if (r.Height() % 2 != 0) --r.Bottom;
  // A height of 17 has just dropped to 16 and now grows by a row at the top, so the centre ends
  // one pixel higher; a height of 21 only loses its bottom row.
  if (r.Height() < 18) --r.Top;
  // Moved after the fill, so a press shifts the caption and leaves the surface in place.
  if (AState == mzbsPressed) OffsetRect(r, GetButtonTextShift(), GetButtonTextShift());
  if (!ACaption.empty()) {
    ACanvas.Font().SetColor(ATextColor);
    ACanvas.DrawText(ACaption, r, tfAlignHCenter | tfAlignVCenter | tfSingleLine | tfShowPrefix,
                     AState != mzbsDisabled);
  }
  ACanvas.Brush().SetStyle(bsSolid);
}

// The base ignores the two integers and paints each button of a group as a separate one with its
// own border.
void TmzCustomLookAndFeelPainter::PaintGroupButton(TmzCanvas& ACanvas, const TRect& R, TColor AFillColor, int, int,
                                                   TmzButtonState AState) const {
  PaintButton(ACanvas, R, clDefault, AFillColor, true, AState, "");
}

void TmzCustomLookAndFeelPainter::PaintButtonBorder(TmzCanvas&, const TRect&, TmzButtonState) const {}

void TmzCustomLookAndFeelPainter::PaintButtonGroupBorder(TmzCanvas&, const TRect&, bool, bool) const {}

void TmzCustomLookAndFeelPainter::PaintExpandButton(TmzCanvas&, const TRect&, TColor, bool) const {}

void TmzCustomLookAndFeelPainter::PaintGroupExpandButton(TmzCanvas& ACanvas, const TRect& R, bool AExpanded,
                                                         TmzButtonState AState) const {
  PaintButton(ACanvas, R, clDefault, clDefault, true, AState, "");
  DrawChevrons(ACanvas, R, GetButtonSymbolColor(AState), AExpanded);
}

void TmzCustomLookAndFeelPainter::PaintSmallExpandButton(TmzCanvas& ACanvas, const TRect& R, TColor AFillColor,
                                                         TColor ABorderColor, bool AExpanded) const {
  Frame(ACanvas, R, ABorderColor);
  // With clDefault the inside is left alone, and what was painted below stays visible around the
  // sign. The fill starts one pixel in to spare the frame.
  if (AFillColor != clDefault) Fill(ACanvas, Shrunk(R, 1), AFillColor);
  DrawPlusMinus(ACanvas, R, clBtnText, AExpanded);
}

// GetRadioButtonColors takes its fill from here as well, so an override changes check boxes and
// radio buttons together.
TColor TmzCustomLookAndFeelPainter::GetCheckButtonColor(TmzButtonState AState) const {
  return AState == mzbsPressed || AState == mzbsDisabled ? clBtnFace : clWindow;
}

TSize TmzCustomLookAndFeelPainter::GetCheckButtonSize() const { return ClassicCheckSize(); }

void TmzCustomLookAndFeelPainter::PaintCheckMark(TmzCanvas& ACanvas, const TRect& R, TColor AMarkColor,
                                                 bool AChecked, TmzButtonState AState) const {
  Fill(ACanvas, R, GetCheckButtonColor(AState));
  if (AChecked) DrawCheckTick(ACanvas, R, AMarkColor);
}

void TmzCustomLookAndFeelPainter::PaintCheckBorder(TmzCanvas&, const TRect&, TmzButtonState) const {}

void TmzCustomLookAndFeelPainter::PaintCheckButton(TmzCanvas& ACanvas, const TRect& R, TmzButtonState AState,
                                                   TmzCheckBoxState ACheckState) const {
  // PaintCheckMark fills everything inside GetCheckBorderWidth, so that width has to match what
  // PaintCheckBorder draws. Each state other than cbsUnchecked gets the same tick.
  PaintCheckBorder(ACanvas, R, AState);
  PaintCheckMark(ACanvas, Shrunk(R, GetCheckBorderWidth()), AState == mzbsDisabled ? clGrayText : clBtnText,
                 ACheckState != cbsUnchecked, AState);
}

TmzRadioButtonColors TmzCustomLookAndFeelPainter::GetRadioButtonColors(TmzButtonState AState,
                                                                       bool AChecked) const {
  TmzRadioButtonColors colors;
  colors.Fill = GetCheckButtonColor(AState);
  // An unchecked button has clNone as its dot colour; PaintRadioButton uses the whole set of
  // colours to look up the image it draws.
  colors.Dot = AChecked ? (AState == mzbsDisabled ? clGrayText : clBtnText) : clNone;
  return colors;
}

void TmzCustomLookAndFeelPainter::PaintRadioButton(TmzCanvas& ACanvas, int AX, int AY, TmzButtonState AState,
                                                   bool AChecked, bool, TColor ABackgroundColor) const {
  const TSize size = TmzRadioButtonImageList::Size();
  // Both clNone and clDefault leave the surroundings as they are; the image is drawn in either
  // case.
  if (ABackgroundColor != clNone && ABackgroundColor != clDefault)
    Fill(ACanvas, Bounds(AX, AY, size.cx, size.cy), ABackgroundColor);
  ACanvas.DrawBitmap(AX, AY, TmzRadioButtonImageList::Image(GetRadioButtonColors(AState, AChecked)));
}

TSize TmzCustomLookAndFeelPainter::GetRadioButtonSize() const { return TmzRadioButtonImageList::Size(); }

void TmzCustomLookAndFeelPainter::PaintHeader(TmzCanvas& ACanvas, const TRect& ABounds,
                                              const TRect& ATextAreaBounds, TmzNeighbors ANeighbors,
                                              TmzBorders ABorders, TmzButtonState AState,
                                              TAlignment AAlignmentHorz, TmzAlignmentVert AAlignmentVert,
                                              bool AMultiLine, bool AShowEndEllipsis, std::string_view AText,
                                              const TFont& AFont, TColor ATextColor, TColor ABkColor,
                                              const TmzDrawBackgroundEvent& AOnDrawBackground) const {
  // Three areas are in play: the border follows ABounds, the background fills what the borders
  // leave of it, and the text keeps to ATextAreaBounds. The caller works out the text area, and it
  // is not checked against the content area here.
  PaintHeaderBorder(ACanvas, ABounds, ANeighbors, ABorders, AState);
  PaintHeaderContent(ACanvas, GetHeaderContentBounds(ABounds, ABorders), AOnDrawBackground, ABkColor, ATextColor,
                     AFont, AText, AAlignmentHorz, AAlignmentVert, AMultiLine, AShowEndEllipsis, ATextAreaBounds);
}

void TmzCustomLookAndFeelPainter::PaintHeaderBorder(TmzCanvas&, const TRect&, TmzNeighbors, TmzBorders,
                                                    TmzButtonState) const {}

void TmzCustomLookAndFeelPainter::PaintHeaderPressed(TmzCanvas& ACanvas, const TRect& R) const {
  ACanvas.InvertRect(R);
}

void TmzCustomLookAndFeelPainter::PaintSortingMark(TmzCanvas&, const TRect&, bool) const {}

TmzBorders TmzCustomLookAndFeelPainter::GetHeaderBorders(TmzNeighbors) const { return mzBordersAll; }

// Only the sides in ABorders are reduced, so the background of a header without a left border
// reaches the left edge.
TRect TmzCustomLookAndFeelPainter::GetHeaderContentBounds(const TRect& R, TmzBorders ABorders) const {
  return ShrunkSides(R, ABorders, GetHeaderBorderWidth());
}

// A font height of 13 with a border of 2 gives 13 + 4 + 4 = 21.
int TmzCustomLookAndFeelPainter::GetHeaderHeight(int AFontHeight) const {
  return AFontHeight + 2 * GetHeaderBorderWidth() + 4;
}

int TmzCustomLookAndFeelPainter::GetHeaderWidth(TmzCanvas& ACanvas, TmzBorders ABorders, const TFont& AFont,
                                                std::string_view AText) const {
  // The measurement needs AFont in the canvas, and it stays selected afterwards.
  if (&ACanvas.Font() != &AFont) ACanvas.Font().Assign(AFont);
  int width = ACanvas.MeasureTextWidth(AText) + 4;
  if (ABorders.Contains(bLeft)) width += GetHeaderBorderWidth();
  if (ABorders.Contains(bRight)) width -= GetHeaderBorderWidth();
  return width;
}

// The width is 16 whatever the mark's own width, and only the height follows GetSortingMarkSize; a
// painter with a wider mark has to override this too.
TSize TmzCustomLookAndFeelPainter::GetSortingMarkAreaSize() const { return {16, GetSortingMarkSize().cy}; }

void TmzCustomLookAndFeelPainter::PaintFooterCell(TmzCanvas& ACanvas, const TRect& R, TAlignment AAlignmentHorz,
                                                  TmzAlignmentVert AAlignmentVert, bool AMultiLine,
                                                  std::string_view AText, const TFont& AFont, TColor ATextColor,
                                                  TColor ABkColor,
                                                  const TmzDrawBackgroundEvent& AOnDrawBackground) const {
  // Shares the header's content routine, with the insets of a footer cell and without an end
  // ellipsis, so text that is too long gets no dots.
  PaintFooterCellBorder(ACanvas, R);
  PaintHeaderContent(ACanvas, GetFooterCellContentBounds(R), AOnDrawBackground, ABkColor, ATextColor, AFont, AText,
                     AAlignmentHorz, AAlignmentVert, AMultiLine, false, GetFooterCellTextBounds(R));
}

void TmzCustomLookAndFeelPainter::PaintFooterBorder(TmzCanvas&, const TRect&) const {}

void TmzCustomLookAndFeelPainter::PaintFooterCellBorder(TmzCanvas&, const TRect&) const {}

void TmzCustomLookAndFeelPainter::PaintFooterSeparator(TmzCanvas& ACanvas, const TRect& R) const {
  Fill(ACanvas, R, GetFooterSeparatorColor());
}

void TmzCustomLookAndFeelPainter::PaintIndicatorItem(TmzCanvas& ACanvas, const TRect& R, TColor ABkColor,
                                                     const TmzDrawBackgroundEvent& AOnDrawBackground,
                                                     TmzIndicatorKind AKind) const {
  // An empty header serves as the background: without text PaintHeaderContent stops after the
  // fill, so the font, alignment and text area passed here have no effect.
  PaintHeader(ACanvas, R, R, {}, GetHeaderBorders({}), mzbsNormal, taLeftJustify, vaTop, false, false, "",
              ACanvas.Font(), clBtnText, ABkColor, AOnDrawBackground);
  if (AKind == ikNone) return;
  // There is no picture for ikNone, so the list runs one behind the enum: the kind with value 1
  // uses image 0. The image is centred in the whole of R, border included.
  const TImageList& images = IndicatorImages();
  images.Draw(ACanvas.Canvas(), FloorHalf(R.Left + R.Right - images.Width()),
              FloorHalf(R.Top + R.Bottom - images.Height()), int(AKind) - 1);
}

void TmzCustomLookAndFeelPainter::PaintFilterActivateButton(TmzCanvas& ACanvas, const TRect& R, bool AChecked,
                                                            TmzButtonState AState) const {
  PaintCheckButton(ACanvas, R, AState, AChecked ? cbsChecked : cbsUnchecked);
}

void TmzCustomLookAndFeelPainter::PaintFilterCloseButton(TmzCanvas& ACanvas, const TRect& R,
                                                         TmzButtonState AState) const {
  PaintButton(ACanvas, R, clDefault, clDefault, true, AState, "");
  TRect r = R;
  // The cross follows a pressed button by the same shift as a caption would.
  if (AState == mzbsPressed) OffsetRect(r, GetButtonTextShift(), GetButtonTextShift());
  DrawCross(ACanvas, r, GetButtonSymbolColor(AState));
}

const TBitmap* TmzCustomLookAndFeelPainter::FilterDropDownButtonImage(TSize ASize, bool AActive,
                                                                      TmzButtonState AState) const {
  return TmzFilterButtonImageList::Image(*this, ASize, AActive, AState);
}

void TmzCustomLookAndFeelPainter::PaintFilterDropDownButton(TmzCanvas&, const TRect&, bool, TmzButtonState) const {
}

void TmzCustomLookAndFeelPainter::PaintScrollBarPart(TmzCanvas&, bool, const TRect&, TmzScrollBarPart,
                                                     TmzButtonState) const {}

// A text of 40 by 13 with a text offset of 3 needs 50 by 17. Tab borders are not part of this
// size.
TSize TmzCustomLookAndFeelPainter::GetTabContentSize(TSize ATextSize) const {
  return {ATextSize.cx + 4 + 2 * GetTabTextOffset(), ATextSize.cy + 4};
}

TRect TmzCustomLookAndFeelPainter::GetTabContentBounds(const TRect& R, TmzBorders ABorders) const {
  return ShrunkSides(R, ABorders, GetTabBorderWidth());
}

// The offset applies at the left and right only; vertically the text may use the whole content
// area.
TRect TmzCustomLookAndFeelPainter::GetTabTextBounds(const TRect& R, TmzBorders ABorders) const {
  TRect r = GetTabContentBounds(R, ABorders);
  InflateRect(r, -GetTabTextOffset(), 0);
  return r;
}

TRect TmzCustomLookAndFeelPainter::GetTabFocusRect(const TRect& R, TmzBorders ABorders) const {
  // Two pixels around the caption's box (text width + 4 wide, text height + 4 high).
  TRect r = GetTabContentBounds(R, ABorders);
  // With a text offset of 5 this moves in 3 pixels at the left and right and 1 at the top and
  // bottom; an offset below 2 would reach past the content area sideways.
  InflateRect(r, 2 - GetTabTextOffset(), -1);
  return r;
}

TColor TmzCustomLookAndFeelPainter::GetTabStateColor(TmzTabState, TColor AColor) const { return AColor; }

void TmzCustomLookAndFeelPainter::PaintTab(TmzCanvas& ACanvas, const TRect& R, TmzBorders ABorders,
                                           TmzTabPosition APosition, TmzTabState AState, std::string_view AText,
                                           TmzTextFlags ATextFlags, const TFont& AFont, TColor ATextColor,
                                           TColor AColor) const {
  // The fill covers the whole tab, so the border and the caption have to follow it. An explicit
  // AColor passes through GetTabStateColor just as the default colour does.
  Fill(ACanvas, R, GetTabStateColor(AState, AColor == clDefault ? GetTabColor() : AColor));
  PaintTabBorder(ACanvas, R, ABorders, APosition, AState);
  PaintTabCaption(ACanvas, R, ABorders, AState, AText, ATextFlags, AFont, ATextColor);
}

void TmzCustomLookAndFeelPainter::PaintTabBorder(TmzCanvas& ACanvas, const TRect& R, TmzBorders ABorders,
                                                 TmzTabPosition APosition, TmzTabState) const {
  const TColor edge = GetTabPageEdgeColor();
  const TmzBorder side = TabViewSide(APosition);
  // At most one line is drawn, on the side that TabViewSide gives. A painter without a page edge
  // colour (clNone), or a tab without that border, gets none.
  if (edge != clNone && ABorders.Contains(side)) Frame(ACanvas, R, edge, {side});
}

void TmzCustomLookAndFeelPainter::PaintTabsAreaStrip(TmzCanvas& ACanvas, const TRect& R,
                                                     TmzTabPosition APosition) const {
  Fill(ACanvas, R, GetTabColor());
  const TColor edge = GetTabPageEdgeColor();
  // Follows the fill, which would cover it, and runs along one side only: the top for tpTop, the
  // left for any other position.
  if (edge != clNone) Frame(ACanvas, R, edge, {APosition == tpTop ? bTop : bLeft});
}

// Shared pieces.

void TmzCustomLookAndFeelPainter::FillScrollBarPage(TmzCanvas& ACanvas, const TRect& R, TmzButtonState AState) {
  ACanvas.FillRect(R, AState == mzbsPressed ? &ScrollBarPressedPatternBitmap() : &ScrollBarPatternBitmap());
}

// Builds the parts from PaintButton and PaintStateArrow, so a kind that calls this gets its own
// button colours and borders in its scroll bars.
void TmzCustomLookAndFeelPainter::PaintFlatScrollBarPart(TmzCanvas& ACanvas, bool AHorizontal, const TRect& R,
                                                         TmzScrollBarPart APart, TmzButtonState AState) const {
  // A disabled scroll bar shows no thumb; R then keeps what was painted there before.
  if (R.IsEmpty() || (APart == sbpThumbnail && AState == mzbsDisabled)) return;
  // There is no hover look here: a hot part is painted exactly like a normal one.
  if (AState == mzbsHot) AState = mzbsNormal;
  switch (APart) {
    case sbpLineUp:
    case sbpLineDown:
      PaintButton(ACanvas, R, clDefault, clDefault, true, AState, "");
      // Goes over the finished button and does its own shifting for pressed and etching for
      // disabled.
      PaintStateArrow(ACanvas, R, ScrollBarArrowDirection(AHorizontal, APart), AState);
      break;
    case sbpThumbnail:
      PaintButton(ACanvas, R, clDefault, clDefault, true, AState, "");
      break;
    case sbpPageUp:
    case sbpPageDown:
      FillScrollBarPage(ACanvas, R, AState);
      break;
    default:
      break;
  }
}

// ABorders is a copy, so taking out the side that faces the view does not touch the caller's set.
TmzBorders TmzCustomLookAndFeelPainter::TabOuterBorders(TmzBorders ABorders, TmzTabPosition APosition) {
  ABorders.Exclude(TabViewSide(APosition));
  return ABorders;
}

void TmzCustomLookAndFeelPainter::PaintTabCaption(TmzCanvas& ACanvas, const TRect& R, TmzBorders ABorders,
                                                  TmzTabState AState, std::string_view AText,
                                                  TmzTextFlags ATextFlags, const TFont& AFont,
                                                  TColor ATextColor) const {
  if (!AText.empty()) {
    ACanvas.Brush().SetStyle(bsClear);
    if (&ACanvas.Font() != &AFont) ACanvas.Font().Assign(AFont);
    ACanvas.Font().SetColor(ATextColor == clDefault ? GetTabTextColor() : ATextColor);
    ACanvas.DrawText(AText, GetTabTextBounds(R, ABorders), ATextFlags);
    ACanvas.Brush().SetStyle(bsSolid);
  }
  // Stands outside the text test, so a focused tab without a caption still shows its frame.
  if (AState == tsFocused) ACanvas.DrawFocusFrame(GetTabFocusRect(R, ABorders));
}

// --- TmzClassicLookAndFeelPainter ----------------------------------------------------------------

void TmzClassicLookAndFeelPainter::PaintFilterDropDownButton(TmzCanvas& ACanvas, const TRect& R, bool AActive,
                                                             TmzButtonState AState) const {
  // PaintDropDownArrow paints one pixel even for an empty rectangle, so the test has to come
  // before it.
  if (R.IsEmpty()) return;
  ACanvas.Draw3DEdge(R, AState == mzbsPressed, AState == mzbsPressed);
  const TRect r = Shrunk(R, 1);
  Fill(ACanvas, r, clBtnFace);
  // An active filter shows only in the arrow's colour, and a press only in the edge: the arrow
  // itself does not move.
  PaintDropDownArrow(ACanvas, r, AActive ? ActiveFilterArrowColor : clBtnText);
}

void TmzClassicLookAndFeelPainter::PaintSortingMark(TmzCanvas& ACanvas, const TRect& R,
                                                    bool AAscendingSorting) const {
  DrawSortingTriangle(ACanvas, R, GetSortingMarkSize(), AAscendingSorting, clBtnHighlight, clBtnShadow);
}

void TmzClassicLookAndFeelPainter::PaintFooterBorder(TmzCanvas& ACanvas, const TRect& R) const {
  ACanvas.DrawTwoColorFrame(R, clBtnHighlight, clBtnShadow);
}

void TmzClassicLookAndFeelPainter::PaintFooterCellBorder(TmzCanvas& ACanvas, const TRect& R) const {
  // The colours are swapped against PaintFooterBorder, so the cells look sunken in a raised
  // footer.
  ACanvas.DrawTwoColorFrame(R, clBtnShadow, clBtnHighlight);
}

// --- TmzStandardLookAndFeelPainter ---------------------------------------------------------------

const TmzStandardLookAndFeelPainter* TmzStandardLookAndFeelPainter::Instance() {
  static const TmzStandardLookAndFeelPainter instance;
  return &instance;
}

void TmzStandardLookAndFeelPainter::PaintBorder(TmzCanvas& ACanvas, const TRect& R) const {
  ACanvas.DrawTwoColorFrame(R, clBtnShadow, clBtnHighlight);
  ACanvas.DrawTwoColorFrame(Shrunk(R, 1), cl3DDkShadow, cl3DLight);
}

int TmzStandardLookAndFeelPainter::GetButtonBorderWidth(TmzButtonState AState) const {
  // One pixel for each ring that PaintButtonBorder draws: the black ring and two bevel rings for
  // the default button, two rings in the other states.
  return AState == mzbsDefault ? 3 : 2;
}

void TmzStandardLookAndFeelPainter::PaintButtonBorder(TmzCanvas& ACanvas, const TRect& R,
                                                      TmzButtonState AState) const {
  TRect r = R;
  // Returns before the bevel: a pressed button is a black ring with a single shadow ring inside,
  // again 2 pixels in all.
  if (AState == mzbsPressed) {
    Frame(ACanvas, r, clBlack);
    ACanvas.DrawTwoColorFrame(Shrunk(r, 1), clBtnShadow, clBtnShadow);
    return;
  }
  if (AState == mzbsDefault) {
    Frame(ACanvas, r, clBlack);
    // Steps inside the black ring, so that the bevel lands on the second and third pixel instead
    // of over it.
    r = Shrunk(r, 1);
  }
  ACanvas.DrawTwoColorFrame(r, clBtnHighlight, cl3DDkShadow);
  ACanvas.DrawTwoColorFrame(Shrunk(r, 1), cl3DLight, clBtnShadow);
}

void TmzStandardLookAndFeelPainter::PaintExpandButton(TmzCanvas& ACanvas, const TRect& R, TColor AFillColor,
                                                      bool AExpanded) const {
  TRect r = R;
  ACanvas.Draw3DEdge(r, false, false, {bLeft, bTop});
  ACanvas.Draw3DEdge(r, false, true, {bRight, bBottom});
  r = Shrunk(r, 1);
  ACanvas.Draw3DEdge(r, false, false, {bRight, bBottom});
  // The inner edge covered only the right and bottom, so only these two sides lose another pixel.
  // An R of 12 by 12 is down to 10 by 10 after the outer edge and leaves 9 by 9 for the fill and
  // the sign.
  --r.Right;
  --r.Bottom;
  Fill(ACanvas, r, AFillColor == clDefault ? clBtnFace : AFillColor);
  DrawPlusMinus(ACanvas, r, clBtnText, AExpanded);
  // Keeps later painting off the finished button. The clip region stays reduced on return, so the
  // caller has to restore it before R can be painted again.
  ACanvas.ExcludeFromClip(R);
}

// The two rings take 2 pixels, and PaintCheckButton fills all that lies inside
// GetCheckBorderWidth, so that width has to be 2 for this border to stay visible.
void TmzStandardLookAndFeelPainter::PaintCheckBorder(TmzCanvas& ACanvas, const TRect& R, TmzButtonState) const {
  ACanvas.DrawTwoColorFrame(R, cl3DDkShadow, cl3DLight);
  ACanvas.DrawTwoColorFrame(Shrunk(R, 1), clBtnShadow, clBtnHighlight);
}

void TmzStandardLookAndFeelPainter::PaintHeaderBorder(TmzCanvas& ACanvas, const TRect& R, TmzNeighbors,
                                                      TmzBorders ABorders, TmzButtonState AState) const {
  // A pressed header gets one plain shadow ring and no inner one.
  if (AState == mzbsPressed) {
    ACanvas.DrawTwoColorFrame(R, clBtnShadow, clBtnShadow, ABorders);
    return;
  }
  ACanvas.DrawTwoColorFrame(R, clBtnHighlight, cl3DDkShadow, ABorders);
  // Steps in only on the sides that have a border, so the inner ring runs out to the edge of R
  // where a side is left out.
  ACanvas.DrawTwoColorFrame(ShrunkSides(R, ABorders, 1), cl3DLight, clBtnShadow, ABorders);
}

void TmzStandardLookAndFeelPainter::PaintScrollBarPart(TmzCanvas& ACanvas, bool AHorizontal, const TRect& R,
                                                       TmzScrollBarPart APart, TmzButtonState AState) const {
  if (R.IsEmpty() || (APart == sbpThumbnail && AState == mzbsDisabled)) return;
  if (AState == mzbsHot) AState = mzbsNormal;
  const bool pressed = AState == mzbsPressed;
  // The thumb's and the arrow buttons' frame: two rings, flatter while pressed.
  auto frame = [&] {
    if (pressed) {
      ACanvas.DrawTwoColorFrame(R, clBtnShadow, clBtnShadow);
      ACanvas.DrawTwoColorFrame(Shrunk(R, 1), clBtnShadow, clBtnFace);
    } else {
      ACanvas.DrawTwoColorFrame(R, clBtnFace, cl3DDkShadow);
      ACanvas.DrawTwoColorFrame(Shrunk(R, 1), clBtnHighlight, clBtnShadow);
    }
  };
  switch (APart) {
    case sbpLineUp:
    case sbpLineDown: {
      // The order is fill, arrow, frame: the fill covers all of R, and the frame ends up on top
      // where it meets the arrow.
      Fill(ACanvas, R, clBtnFace);
      TRect arrow = R;
      // The shift is fixed at one pixel; GetButtonTextShift, which PaintStateArrow uses, is not
      // asked here.
      if (pressed) OffsetRect(arrow, 1, 1);
      const TmzArrowDirection direction = ScrollBarArrowDirection(AHorizontal, APart);
      // As in PaintStateArrow, the light copy has to be painted before the dark arrow that partly
      // covers it.
      if (AState == mzbsDisabled) {
        TRect shadow = arrow;
        OffsetRect(shadow, 1, 1);
        PaintArrow(ACanvas, shadow, clBtnHighlight, direction);
        PaintArrow(ACanvas, arrow, clBtnShadow, direction);
      } else {
        PaintArrow(ACanvas, arrow, clBtnText, direction);
      }
      frame();
      break;
    }
    case sbpThumbnail:
      frame();
      // Starts just inside the two rings of the frame, which is why the frame can be painted first
      // here.
      Fill(ACanvas, Shrunk(R, 2), clBtnFace);
      break;
    case sbpPageUp:
    case sbpPageDown:
      FillScrollBarPage(ACanvas, R, AState);
      break;
    default:
      break;
  }
}

void TmzStandardLookAndFeelPainter::PaintTabBorder(TmzCanvas& ACanvas, const TRect& R, TmzBorders ABorders,
                                                   TmzTabPosition APosition, TmzTabState AState) const {
  // The inherited call adds the page edge on the side facing the view; the two rings below leave
  // that side out.
  TmzClassicLookAndFeelPainter::PaintTabBorder(ACanvas, R, ABorders, APosition, AState);
  const TmzBorders outer = TabOuterBorders(ABorders, APosition);
  ACanvas.DrawTwoColorFrame(R, clBtnHighlight, cl3DDkShadow, outer);
  // Because the view side is not in outer, the inner ring is not moved in there and its ends run
  // on to the page edge.
  ACanvas.DrawTwoColorFrame(ShrunkSides(R, outer, 1), cl3DLight, clBtnShadow, outer);
}
