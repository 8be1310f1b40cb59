/*
 * Declares the painter for the flat look as a set of overrides on the classic painter, reached
 * through one shared instance. The width getters and the paint methods describe the same rings, so
 * a change to one needs the same change in the other.
 */
#pragma once
// The flat painter: one-ring borders (highlight over shadow), sunken control edges, flat buttons.
#include "lookandfeel/mzLookAndFeelPainters.h"

class TmzFlatLookAndFeelPainter : public TmzClassicLookAndFeelPainter {
public:
  static const TmzFlatLookAndFeelPainter* Instance();

  int GetPainterStyle() const override { return 0; }
  int GetBorderWidth() const override { return 1; }
  void PaintBorder(TmzCanvas& ACanvas, const TRect& R) const override;
  // Depends on the state: 2 for the default button, else 1, so a button's inside shrinks when it
  // becomes the default.
  int GetButtonBorderWidth(TmzButtonState AState) const override;
  void PaintButtonBorder(TmzCanvas& ACanvas, const TRect& R, TmzButtonState AState) const override;
  void PaintExpandButton(TmzCanvas& ACanvas, const TRect& R, TColor AFillColor, bool AExpanded) const override;
  // With one ring taken off each side, 11 leaves 9, an odd number with a middle row and column for
  // the sign.
  int GetExpandButtonSize() const override { return 11; }
  void PaintCheckBorder(TmzCanvas& ACanvas, const TRect& R, TmzButtonState AState) const override;
  void PaintHeaderBorder(TmzCanvas& ACanvas, const TRect& R, TmzNeighbors ANeighbors, TmzBorders ABorders,
                         TmzButtonState AState) const override;
  void PaintScrollBarPart(TmzCanvas& ACanvas, bool AHorizontal, const TRect& R, TmzScrollBarPart APart,
                          TmzButtonState AState) const override;

  // One ring, highlight on the left and top, shadow on the right and bottom.
  int GetTabBorderWidth() const override { return 1; }
  void PaintTabBorder(TmzCanvas& ACanvas, const TRect& R, TmzBorders ABorders, TmzTabPosition APosition,
                      TmzTabState AState) const override;

protected:
  // Protected, so outside code has to use Instance(), while derived painters can still be built.
  TmzFlatLookAndFeelPainter() = default;
  TmzRadioButtonColors GetRadioButtonColors(TmzButtonState AState, bool AChecked) const override;
};
