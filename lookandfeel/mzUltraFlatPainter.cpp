/*
 * Draws borders, buttons, headers, footers, scroll bars and tabs as flat frames and fills, with
 * the element's state expressed mainly through colour. The paint methods get many of their colours
 * from the virtual colour methods, so a derived painter can restyle those elements by overriding a
 * colour alone. Tabs borrow the button colours by mapping their state to a button state. The class
 * adds no fields of its own, and callers share one const instance.
 */
#include "lookandfeel/mzUltraFlatPainter.h"

#include "core/mzGraphics.h"
#include "lookandfeel/mzPainterPrimitives.h"

using namespace PainterPrimitives;

const TmzUltraFlatLookAndFeelPainter* TmzUltraFlatLookAndFeelPainter::Instance() {
  // Built on the first call and owned by this function; callers must not delete it.
  static const TmzUltraFlatLookAndFeelPainter instance;
  return &instance;
}

void TmzUltraFlatLookAndFeelPainter::PaintBorder(TmzCanvas& ACanvas, const TRect& R) const {
  Frame(ACanvas, R, clBtnShadow);
}

int TmzUltraFlatLookAndFeelPainter::GetButtonBorderWidth(TmzButtonState AState) const {
  // The 2 matches the two nested frames PaintButtonBorder draws for mzbsDefault; change both
  // together, or the content area no longer fits the border.
  return AState == mzbsDefault ? 2 : 1;
}

TColor TmzUltraFlatLookAndFeelPainter::GetButtonColor(TmzButtonState AState) const {
  switch (AState) {
    case mzbsHot:
      return UltraFlatHotColor();
    case mzbsPressed:
      return UltraFlatPressedColor();
    // Normal, default and disabled buttons share the plain face; their frames tell them apart.
    default:
      return clBtnFace;
  }
}

TRect TmzUltraFlatLookAndFeelPainter::GetButtonFocusRect(TmzCanvas&, const TRect& R) const {
  const TRect r = Shrunk(R, 3);
  // A button too small for the inset of 3 gets its whole rectangle, so the result is empty only if
  // R is.
  return r.IsEmpty() ? R : r;
}

TColor TmzUltraFlatLookAndFeelPainter::GetButtonSymbolColor(TmzButtonState AState, TColor ADefaultColor) const {
  // On the pressed fill the highlight text colour wins, even over a colour passed in
  // ADefaultColor.
  if (AState == mzbsPressed) return clHighlightText;
  return TmzCustomLookAndFeelPainter::GetButtonSymbolColor(AState, ADefaultColor);
}

void TmzUltraFlatLookAndFeelPainter::PaintButtonBorder(TmzCanvas& ACanvas, const TRect& R,
                                                       TmzButtonState AState) const {
  switch (AState) {
    case mzbsDefault:
      Frame(ACanvas, R, clWindowFrame);
      Frame(ACanvas, Shrunk(R, 1), clWindowFrame);
      break;
    case mzbsNormal:
      Frame(ACanvas, R, clBtnText);
      break;
    case mzbsDisabled:
      Frame(ACanvas, R, clBtnShadow);
      break;
    // Hot and pressed buttons land here and share one frame colour; only the fill from
    // GetButtonColor separates them.
    default:
      Frame(ACanvas, R, clHighlight);
      break;
  }
}

void TmzUltraFlatLookAndFeelPainter::PaintExpandButton(TmzCanvas& ACanvas, const TRect& R, TColor AFillColor,
                                                       bool AExpanded) const {
  Frame(ACanvas, R, clBtnShadow);
  const TRect r = Shrunk(R, 1);
  Fill(ACanvas, r, AFillColor == clDefault ? clBtnFace : AFillColor);
  DrawPlusMinus(ACanvas, r, clBtnText, AExpanded);
  // Must come last: once R is out of the clip region, nothing more can be drawn on the button, and
  // the background painted later by the caller leaves it intact.
  ACanvas.ExcludeFromClip(R);
}

void TmzUltraFlatLookAndFeelPainter::PaintCheckBorder(TmzCanvas& ACanvas, const TRect& R,
                                                      TmzButtonState AState) const {
  Frame(ACanvas, R, clBtnText);
  // The inner ring takes the colour of the box's inside, so only the outer ring is seen as a line.
  Frame(ACanvas, Shrunk(R, 1), GetCheckButtonColor(AState));
}

void TmzUltraFlatLookAndFeelPainter::PaintFilterDropDownButton(TmzCanvas& ACanvas, const TRect& R, bool AActive,
                                                               TmzButtonState AState) const {
  if (R.IsEmpty()) return;
  // Every state but mzbsNormal gets the highlight frame here, as GetFrameColorForState makes no
  // other distinction.
  Frame(ACanvas, R, GetFrameColorForState(AState));
  const TRect r = Shrunk(R, 1);
  Fill(ACanvas, r, GetButtonColor(AState));
  // An active filter's arrow colour takes precedence over the state's symbol colour, also while
  // the button is pressed.
  PaintDropDownArrow(ACanvas, r, AActive ? ActiveFilterArrowColor : GetButtonSymbolColor(AState));
}

void TmzUltraFlatLookAndFeelPainter::PaintHeaderBorder(TmzCanvas& ACanvas, const TRect& R, TmzNeighbors,
                                                       TmzBorders ABorders, TmzButtonState AState) const {
  // Only the sides in ABorders are drawn. The neighbours are ignored, since this frame looks the
  // same next to any other header.
  Frame(ACanvas, R, AState == mzbsDisabled ? clBtnShadow : clBlack, ABorders);
}

void TmzUltraFlatLookAndFeelPainter::PaintSortingMark(TmzCanvas& ACanvas, const TRect& R,
                                                      bool AAscendingSorting) const {
  // Both colours are the same shadow unless a derived painter overrides them, so the triangle
  // looks flat rather than raised.
  DrawSortingTriangle(ACanvas, R, GetSortingMarkSize(), AAscendingSorting, GetSortingMarkLightColor(),
                      GetSortingMarkDarkColor());
}

void TmzUltraFlatLookAndFeelPainter::PaintFooterBorder(TmzCanvas& ACanvas, const TRect& R) const {
  Frame(ACanvas, R, clBtnShadow);
}

void TmzUltraFlatLookAndFeelPainter::PaintFooterCellBorder(TmzCanvas& ACanvas, const TRect& R) const {
  Frame(ACanvas, R, clBtnShadow);
}

void TmzUltraFlatLookAndFeelPainter::PaintScrollBarPart(TmzCanvas& ACanvas, bool AHorizontal, const TRect& R,
                                                        TmzScrollBarPart APart, TmzButtonState AState) const {
  PaintFlatScrollBarPart(ACanvas, AHorizontal, R, APart, AState);
}

TColor TmzUltraFlatLookAndFeelPainter::GetTabStateColor(TmzTabState AState, TColor AColor) const {
  // A colour other than the default tab colour counts as the caller's choice and is kept in every
  // state. With the default clWindow, a selected or focused tab stays clWindow, a hot one becomes
  // the hot button colour and the others sink into the tab row's background.
  if (AColor != GetTabColor() || AState == tsSelected || AState == tsFocused) return AColor;
  return GetInactiveTabColor(AState);
}

void TmzUltraFlatLookAndFeelPainter::PaintTabBorder(TmzCanvas& ACanvas, const TRect& R, TmzBorders ABorders,
                                                    TmzTabPosition APosition, TmzTabState AState) const {
  // The side towards the view keeps the page's edge colour, so the edge runs on unbroken under hot tabs.
  TmzCustomLookAndFeelPainter::PaintTabBorder(ACanvas, R, ABorders, APosition, AState);
  // Drawn after the inherited border so that it covers the outer sides only. In the reverse order
  // the inherited frame would paint over the hot colour.
  Frame(ACanvas, R, GetTabBorderColor(AState), TabOuterBorders(ABorders, APosition));
}

TColor TmzUltraFlatLookAndFeelPainter::GetTabBorderColor(TmzTabState AState) const {
  // Only tsHot is highlighted; selected and focused tabs keep the normal frame and stand out by
  // their fill.
  return GetFrameColorForState(AState == tsHot ? mzbsHot : mzbsNormal);
}

TColor TmzUltraFlatLookAndFeelPainter::GetInactiveTabColor(TmzTabState AState) const {
  // Goes through GetButtonColor, so a derived painter that changes the hot button colour changes
  // hot tabs with it.
  return AState == tsHot ? GetButtonColor(mzbsHot) : GetTabsBackgroundColor();
}

TColor TmzUltraFlatLookAndFeelPainter::GetFrameColorForState(TmzButtonState AState) const {
  return AState == mzbsNormal ? clBtnShadow : GetHighlightBorderColor();
}

TmzRadioButtonColors TmzUltraFlatLookAndFeelPainter::GetRadioButtonColors(TmzButtonState AState,
                                                                          bool AChecked) const {
  // As the check box: one ring in button text (shadow when disabled), inside in the state's colour.
  TmzRadioButtonColors colors = TmzCustomLookAndFeelPainter::GetRadioButtonColors(AState, AChecked);
  colors.OuterTopLeft = colors.OuterBottomRight = AState == mzbsDisabled ? clBtnShadow : clBtnText;
  // Uses the Fill set by the inherited call above, so that call has to come first; the inner ring
  // then merges with the inside of the button.
  colors.InnerTopLeft = colors.InnerBottomRight = colors.Fill;
  return colors;
}
