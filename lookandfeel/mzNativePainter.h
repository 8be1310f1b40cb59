#pragma once
// The native painter: draws through the platform's visual styles (buttons, headers, check and radio
// buttons, combo buttons, tree expand glyphs, list borders, scroll bars, tabs) and falls back to the
// standard painter for every operation whose themed class cannot be opened, for instance while
// visual styles are switched off.
#include "lookandfeel/mzLookAndFeelPainters.h"
#include "platform/ui/VisualStyles.h"

class TmzWinXPLookAndFeelPainter : public TmzStandardLookAndFeelPainter {
public:
  static const TmzWinXPLookAndFeelPainter* Instance();

  int GetPainterStyle() const override { return 3; }
  int GetBorderWidth() const override;
  void PaintBorder(TmzCanvas& ACanvas, const TRect& R) const override;

  int GetButtonBorderWidth(TmzButtonState AState) const override;
  TColor GetButtonColor(TmzButtonState AState) const override;
  TRect GetButtonFocusRect(TmzCanvas& ACanvas, const TRect& R) const override;
  int GetButtonTextOffset() const override { return 2; }
  int GetButtonTextShift() const override { return 0; }
  TColor GetButtonSymbolColor(TmzButtonState AState, TColor ADefaultColor = clDefault) const override;
  void PaintButton(TmzCanvas& ACanvas, const TRect& R, TColor ATextColor, TColor AFillColor, bool AWithBorder,
                   TmzButtonState AState, std::string_view ACaption) const override;
  void PaintButtonBorder(TmzCanvas& ACanvas, const TRect& R, TmzButtonState AState) const override;

  void PaintExpandButton(TmzCanvas& ACanvas, const TRect& R, TColor AFillColor, bool AExpanded) const override;
  bool ExpandButtonPaintedFirst() const override { return false; }
  int GetExpandButtonSize() const override;
  bool IsButtonHotTracked() const override { return true; }

  int GetCheckBorderWidth() const override;
  TSize GetCheckButtonSize() const override;
  void PaintCheckMark(TmzCanvas& ACanvas, const TRect& R, TColor AMarkColor, bool AChecked,
                      TmzButtonState AState) const override;
  void PaintCheckBorder(TmzCanvas& ACanvas, const TRect& R, TmzButtonState AState) const override;
  void PaintCheckButton(TmzCanvas& ACanvas, const TRect& R, TmzButtonState AState,
                        TmzCheckBoxState ACheckState) const override;
  void PaintRadioButton(TmzCanvas& ACanvas, int AX, int AY, TmzButtonState AState, bool AChecked, bool AFocused,
                        TColor ABackgroundColor) const override;
  TSize GetRadioButtonSize() const override;

  // The themed header item is the background; a colour other than the default header colour, or a
  // background callback, still paints the content area.
  void PaintHeader(TmzCanvas& ACanvas, const TRect& ABounds, const TRect& ATextAreaBounds, TmzNeighbors ANeighbors,
                   TmzBorders ABorders, TmzButtonState AState, TAlignment AAlignmentHorz,
                   TmzAlignmentVert AAlignmentVert, bool AMultiLine, bool AShowEndEllipsis, std::string_view AText,
                   const TFont& AFont, TColor ATextColor, TColor ABkColor,
                   const TmzDrawBackgroundEvent& AOnDrawBackground) const override;
  void PaintHeaderBorder(TmzCanvas& ACanvas, const TRect& R, TmzNeighbors ANeighbors, TmzBorders ABorders,
                         TmzButtonState AState) const override;
  int GetHeaderBorderWidth() const override;
  bool IsHeaderHotTracked() const override;
  TSize GetSortingMarkSize() const override;
  void PaintSortingMark(TmzCanvas& ACanvas, const TRect& R, bool AAscendingSorting) const override;

  // The footer panel is a themed header item and each cell a themed sunken edge on it; as with
  // headers, the panel shows through a cell unless the cell has a colour of its own or a callback.
  void PaintFooterCell(TmzCanvas& ACanvas, const TRect& R, TAlignment AAlignmentHorz,
                       TmzAlignmentVert AAlignmentVert, bool AMultiLine, std::string_view AText,
                       const TFont& AFont, TColor ATextColor, TColor ABkColor,
                       const TmzDrawBackgroundEvent& AOnDrawBackground) const override;
  int GetFooterBorderWidth() const override;
  int GetFooterCellBorderWidth() const override;
  int GetFooterCellOffset() const override;
  void PaintFooterBorder(TmzCanvas& ACanvas, const TRect& R) const override;
  void PaintFooterCellBorder(TmzCanvas& ACanvas, const TRect& R) const override;

  void PaintFilterDropDownButton(TmzCanvas& ACanvas, const TRect& R, bool AActive,
                                 TmzButtonState AState) const override;
  TSize GetFilterCloseButtonSize() const override;

  void PaintScrollBarPart(TmzCanvas& ACanvas, bool AHorizontal, const TRect& R, TmzScrollBarPart APart,
                          TmzButtonState AState) const override;

  // Tabs are themed tab items on the themed tab pane; as with headers, a tab with a colour of its own
  // still gets its content area filled.
  TColor GetTabColor() const override;
  int GetTabBorderWidth() const override;
  void PaintTab(TmzCanvas& ACanvas, const TRect& R, TmzBorders ABorders, TmzTabPosition APosition,
                TmzTabState AState, std::string_view AText, TmzTextFlags ATextFlags, const TFont& AFont,
                TColor ATextColor, TColor AColor) const override;
  void PaintTabBorder(TmzCanvas& ACanvas, const TRect& R, TmzBorders ABorders, TmzTabPosition APosition,
                      TmzTabState AState) const override;
  void PaintTabsAreaStrip(TmzCanvas& ACanvas, const TRect& R, TmzTabPosition APosition) const override;

  // Text through the themed text call of the push button in AState, with the canvas text flags'
  // alignment, word break and end ellipsis. False when the button class is not themed.
  bool DrawThemedText(TmzCanvas& ACanvas, const TRect& R, std::string_view AText, TmzTextFlags AFlags,
                      TmzButtonState AState) const;

protected:
  TmzWinXPLookAndFeelPainter() = default;
};
