#pragma once
// The ultra flat painter: single-pixel frames, hot-tracked buttons in blends of the highlight colour.
#include "lookandfeel/mzLookAndFeelPainters.h"

class TmzUltraFlatLookAndFeelPainter : public TmzCustomLookAndFeelPainter {
public:
  static const TmzUltraFlatLookAndFeelPainter* Instance();

  int GetPainterStyle() const override { return 2; }
  int GetBorderWidth() const override { return 1; }
  void PaintBorder(TmzCanvas& ACanvas, const TRect& R) const override;
  int GetButtonBorderWidth(TmzButtonState AState) const override;
  TColor GetButtonColor(TmzButtonState AState) const override;
  TRect GetButtonFocusRect(TmzCanvas& ACanvas, const TRect& R) const override;
  int GetButtonTextOffset() const override { return 2; }
  int GetButtonTextShift() const override { return 0; }
  TColor GetButtonSymbolColor(TmzButtonState AState, TColor ADefaultColor = clDefault) const override;
  TmzButtonState GetButtonSymbolState(TmzButtonState) const override { return mzbsNormal; }
  void PaintButtonBorder(TmzCanvas& ACanvas, const TRect& R, TmzButtonState AState) const override;
  void PaintExpandButton(TmzCanvas& ACanvas, const TRect& R, TColor AFillColor, bool AExpanded) const override;
  int GetExpandButtonSize() const override { return 11; }
  bool IsButtonHotTracked() const override { return true; }
  void PaintCheckBorder(TmzCanvas& ACanvas, const TRect& R, TmzButtonState AState) const override;
  void PaintFilterDropDownButton(TmzCanvas& ACanvas, const TRect& R, bool AActive, TmzButtonState AState) const override;
  TSize GetFilterCloseButtonSize() const override { return {16, 15}; }
  int GetHeaderBorderWidth() const override { return 1; }
  void PaintHeaderBorder(TmzCanvas& ACanvas, const TRect& R, TmzNeighbors ANeighbors, TmzBorders ABorders,
                         TmzButtonState AState) const override;
  TSize GetSortingMarkSize() const override { return {7, 8}; }
  void PaintSortingMark(TmzCanvas& ACanvas, const TRect& R, bool AAscendingSorting) const override;
  int GetFooterBorderWidth() const override { return 1; }
  int GetFooterCellBorderWidth() const override { return 1; }
  int GetFooterCellOffset() const override { return 2; }
  void PaintFooterBorder(TmzCanvas& ACanvas, const TRect& R) const override;
  void PaintFooterCellBorder(TmzCanvas& ACanvas, const TRect& R) const override;
  void PaintScrollBarPart(TmzCanvas& ACanvas, bool AHorizontal, const TRect& R, TmzScrollBarPart APart,
                          TmzButtonState AState) const override;

  // The frame of a hot-trackable element: button shadow when normal, else the highlight border.
  virtual TColor GetFrameColorForState(TmzButtonState AState) const;
  virtual TColor GetHighlightBorderColor() const { return clHighlight; }

protected:
  TmzUltraFlatLookAndFeelPainter() = default;
  TmzRadioButtonColors GetRadioButtonColors(TmzButtonState AState, bool AChecked) const override;
  // The sort mark's light and dark colours.
  virtual TColor GetSortingMarkLightColor() const { return clBtnShadow; }
  virtual TColor GetSortingMarkDarkColor() const { return clBtnShadow; }
};
