/*
 * Draws the flat look's borders, buttons, check boxes, headers, scroll bar parts and tabs. Most
 * raised edges are one ring with highlight on the top left and shadow on the bottom right, and
 * swapping the two colours makes the pressed state look sunken. The methods keep no state between
 * calls; they work on the canvas, rectangle and state passed in, so a single shared instance
 * serves all callers. What is not drawn here is left to the classic base painter or the shared
 * primitives.
 */
#include "lookandfeel/mzFlatPainter.h"

#include "lookandfeel/mzPainterPrimitives.h"

using namespace PainterPrimitives;

const TmzFlatLookAndFeelPainter* TmzFlatLookAndFeelPainter::Instance() {
  // Built on the first call and kept until the program ends, so callers must not delete the
  // pointer.
  static const TmzFlatLookAndFeelPainter instance;
  return &instance;
}

void TmzFlatLookAndFeelPainter::PaintBorder(TmzCanvas& ACanvas, const TRect& R) const {
  ACanvas.Draw3DEdge(R, true, true);
}

int TmzFlatLookAndFeelPainter::GetButtonBorderWidth(TmzButtonState AState) const {
  // A default button has two rings, the black frame and the edge inside it; this width must match
  // what PaintButtonBorder draws.
  return AState == mzbsDefault ? 2 : 1;
}

void TmzFlatLookAndFeelPainter::PaintButtonBorder(TmzCanvas& ACanvas, const TRect& R,
                                                  TmzButtonState AState) const {
  switch (AState) {
    case mzbsPressed:
      ACanvas.DrawTwoColorFrame(R, clBtnShadow, clBtnHighlight);
      break;
    case mzbsDefault:
      Frame(ACanvas, R, clBlack);
      // Moved in by 1 so that it does not cover the black frame just drawn.
      ACanvas.DrawTwoColorFrame(Shrunk(R, 1), clBtnHighlight, clBtnShadow);
      break;
    default:
      ACanvas.DrawTwoColorFrame(R, clBtnHighlight, clBtnShadow);
      break;
  }
}

void TmzFlatLookAndFeelPainter::PaintExpandButton(TmzCanvas& ACanvas, const TRect& R, TColor AFillColor,
                                                  bool AExpanded) const {
  PaintButton(ACanvas, R, clDefault, AFillColor, true, mzbsNormal, "");
  DrawPlusMinus(ACanvas, Shrunk(R, 1), clBtnText, AExpanded);
  // Must come last: once R is out of the clip region, later painting leaves the button alone, but
  // so would the button's own drawing.
  ACanvas.ExcludeFromClip(R);
}

void TmzFlatLookAndFeelPainter::PaintCheckBorder(TmzCanvas& ACanvas, const TRect& R, TmzButtonState AState) const {
  ACanvas.Draw3DEdge(R, true, true);
  // The inner ring takes the colour of the check box's inside, so only the outer sunken edge
  // shows.
  Frame(ACanvas, Shrunk(R, 1), GetCheckButtonColor(AState));
}

void TmzFlatLookAndFeelPainter::PaintHeaderBorder(TmzCanvas& ACanvas, const TRect& R, TmzNeighbors,
                                                  TmzBorders ABorders, TmzButtonState AState) const {
  if (AState == mzbsPressed)
    ACanvas.DrawTwoColorFrame(R, clBtnShadow, clBtnHighlight, ABorders);
  else
    ACanvas.DrawTwoColorFrame(R, clBtnHighlight, clBtnShadow, ABorders);
}

void TmzFlatLookAndFeelPainter::PaintScrollBarPart(TmzCanvas& ACanvas, bool AHorizontal, const TRect& R,
                                                   TmzScrollBarPart APart, TmzButtonState AState) const {
  PaintFlatScrollBarPart(ACanvas, AHorizontal, R, APart, AState);
}

TmzRadioButtonColors TmzFlatLookAndFeelPainter::GetRadioButtonColors(TmzButtonState AState, bool AChecked) const {
  // As the check box: a sunken outer ring, the inner ring in the inside's colour.
  TmzRadioButtonColors colors = TmzCustomLookAndFeelPainter::GetRadioButtonColors(AState, AChecked);
  colors.OuterTopLeft = clBtnShadow;
  colors.OuterBottomRight = clBtnHighlight;
  // Uses the Fill that the base call chose for this state, so that call has to come first.
  colors.InnerTopLeft = colors.InnerBottomRight = colors.Fill;
  return colors;
}

void TmzFlatLookAndFeelPainter::PaintTabBorder(TmzCanvas& ACanvas, const TRect& R, TmzBorders ABorders,
                                               TmzTabPosition APosition, TmzTabState AState) const {
  TmzClassicLookAndFeelPainter::PaintTabBorder(ACanvas, R, ABorders, APosition, AState);
  // Drawn after the classic border, so this ring lies on top of it on the sides TabOuterBorders
  // returns.
  ACanvas.DrawTwoColorFrame(R, clBtnHighlight, clBtnShadow, TabOuterBorders(ABorders, APosition));
}
