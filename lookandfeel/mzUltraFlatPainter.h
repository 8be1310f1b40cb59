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
  void PaintFilterDropDownButton(TmzCanvas& ACanvas, const TRect& R, bool AActive,
                                 TmzButtonState AState) const override;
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

  // Tabs: one-pixel frames in the tab border colour; the selected tab in the window colour stands out
  // of the button-face row, a hot one takes the hot colour and the highlight border.
  int GetTabBorderWidth() const override { return 1; }
  TColor GetTabColor() const override { return clWindow; }
  TColor GetTabStateColor(TmzTabState AState, TColor AColor) const override;
  TColor GetTabPageEdgeColor() const override { return GetTabBorderColor(tsNormal); }
  void PaintTabBorder(TmzCanvas& ACanvas, const TRect& R, TmzBorders ABorders, TmzTabPosition APosition,
                      TmzTabState AState) const override;

  // The frame of a hot-trackable element: button shadow when normal, else the highlight border.
  virtual TColor GetFrameColorForState(TmzButtonState AState) const;
  virtual TColor GetHighlightBorderColor() const { return clHighlight; }
  // The frame of a tab: as a button's frame, highlighted while hot.
  virtual TColor GetTabBorderColor(TmzTabState AState) const;
  // The fill of a tab in the default tab colour while it is not selected (hot: the button hot colour).
  virtual TColor GetInactiveTabColor(TmzTabState AState) const;

protected:
  TmzUltraFlatLookAndFeelPainter() = default;
  TmzRadioButtonColors GetRadioButtonColors(TmzButtonState AState, bool AChecked) const override;
  // The sort mark's light and dark colours.
  virtual TColor GetSortingMarkLightColor() const { return clBtnShadow; }
  virtual TColor GetSortingMarkDarkColor() const { return clBtnShadow; }
};
