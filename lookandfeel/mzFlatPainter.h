#pragma once
// The flat painter: one-ring borders (highlight over shadow), sunken control edges, flat buttons.
#include "lookandfeel/mzLookAndFeelPainters.h"

class TmzFlatLookAndFeelPainter : public TmzCustomLookAndFeelPainter {
public:
  static const TmzFlatLookAndFeelPainter* Instance();
  std::string ClassName() const override { return "TmzFlatLookAndFeelPainter"; }

  int GetPainterStyle() const override { return 0; }
  int GetBorderWidth() const override { return 1; }
  void PaintBorder(TmzCanvas& ACanvas, const TRect& R) const override;
  int GetButtonBorderWidth(TmzButtonState AState) const override;
  int GetButtonTextOffset() const override { return 1; }
  int GetButtonTextShift() const override { return 1; }
  void PaintButtonBorder(TmzCanvas& ACanvas, const TRect& R, TmzButtonState AState) const override;
  void PaintExpandButton(TmzCanvas& ACanvas, const TRect& R, TColor AFillColor, bool AExpanded) const override;
  int GetExpandButtonSize() const override { return 11; }
  void PaintCheckBorder(TmzCanvas& ACanvas, const TRect& R, TmzButtonState AState) const override;
  void PaintFilterDropDownButton(TmzCanvas& ACanvas, const TRect& R, bool AActive, TmzButtonState AState) const override;
  int GetHeaderBorderWidth() const override { return 1; }
  void PaintHeaderBorder(TmzCanvas& ACanvas, const TRect& R, TmzNeighbors ANeighbors, TmzBorders ABorders,
                         TmzButtonState AState) const override;
  TSize GetSortingMarkSize() const override { return {8, 7}; }
  void PaintSortingMark(TmzCanvas& ACanvas, const TRect& R, bool AAscendingSorting) const override;
  int GetFooterBorderWidth() const override { return 1; }
  int GetFooterCellBorderWidth() const override { return 1; }
  int GetFooterCellOffset() const override { return 1; }
  void PaintFooterBorder(TmzCanvas& ACanvas, const TRect& R) const override;
  void PaintFooterCellBorder(TmzCanvas& ACanvas, const TRect& R) const override;
  void PaintScrollBarPart(TmzCanvas& ACanvas, bool AHorizontal, const TRect& R, TmzScrollBarPart APart,
                          TmzButtonState AState) const override;

protected:
  TmzFlatLookAndFeelPainter() = default;
  TmzRadioButtonColors GetRadioButtonColors(TmzButtonState AState, bool AChecked) const override;
};
