#pragma once
// The Office11 painter: the ultra flat look in the Office11 colour set, gradient headers and bitmap
// expand buttons. The colour set follows the visual style's colour scheme when one of the three known
// schemes is active and is blended from the system colours otherwise; it is recomputed whenever the
// system colours change, before any control hears of the change.
#include <string_view>

#include "lookandfeel/mzUltraFlatPainter.h"

struct TmzOffice11Colors {
  int Scheme = 0;  // 0: blended from system colours; 1 normal colour, 2 homestead, 3 metallic
  TColor Background = clBtnFace;
  TColor Light = clNone;
  TColor Dark = clNone;
  TColor HeaderBackground = clNone;
  TColor HeaderBottom = clNone;
  TColor HeaderDarkEdge = clNone;
  TColor HeaderLightEdge = clNone;
  TColor Border = clNone;
  TColor HighlightBorder = clNone;
  TColor Hot = clNone;
  TColor Pressed = clNone;
  TColor Text = clNone;
  TColor DisabledText = clNone;
  TColor GroupByBox = clNone;
  TColor FilterBox = clNone;
  TColor Group = clNone;
  bool operator==(const TmzOffice11Colors&) const = default;
};

// Each RGB component A * APercent / 100 + B * (100 - APercent) / 100 (products rounded), capped at 255,
// as the screen shows it. System colours are resolved first.
TColor Office11MixColors(TColor A, TColor B, int APercent);
// The scheme number for the visual style state: 1 to 3 only for the default style file
// ("LUNA.MSSTYLES", any case) with the colour names "NORMALCOLOR", "HOMESTEAD", "METALLIC".
int Office11ColorScheme(bool AThemeActive, std::string_view AThemeFileName, std::string_view AColorName);
// The colour set of a scheme, computed from the current system colours.
TmzOffice11Colors CalculateOffice11Colors(int AScheme);
// The shared set (for the platform's current visual style), computed on first use and refreshed on
// every system colour change.
const TmzOffice11Colors& Office11Colors();

class TmzOffice11LookAndFeelPainter : public TmzUltraFlatLookAndFeelPainter {
public:
  static const TmzOffice11LookAndFeelPainter* Instance();

  int GetPainterStyle() const override { return 4; }

  TColor GetFilterBoxColor() const override;
  TColor GetFilterBoxTextColor() const override;
  TColor GetFooterColor() const override;
  TColor GetFooterTextColor() const override { return GetHeaderTextColor(); }
  TColor GetGroupColor() const override;
  TColor GetGroupTextColor() const override { return clBtnText; }
  TColor GetGroupByBoxColor() const override;
  TColor GetGroupByBoxTextColor() const override;
  TColor GetHeaderColor() const override { return GetHeaderBackgroundColor(); }
  TColor GetHeaderTextColor() const override { return clBtnText; }
  TColor GetBandBackgroundColor() const override;
  TColor GetBandBackgroundTextColor() const override { return clBtnFace; }

  void PaintBorder(TmzCanvas& ACanvas, const TRect& R) const override;
  TColor GetButtonColor(TmzButtonState AState) const override;
  TColor GetButtonSymbolColor(TmzButtonState AState, TColor ADefaultColor = clDefault) const override;
  void PaintButtonBorder(TmzCanvas& ACanvas, const TRect& R, TmzButtonState AState) const override;
  // The 11 x 11 bitmap with its corners blended into what lies below.
  void PaintExpandButton(TmzCanvas& ACanvas, const TRect& R, TColor AFillColor, bool AExpanded) const override;
  bool ExpandButtonPaintedFirst() const override { return false; }
  TColor GetCheckButtonColor(TmzButtonState AState) const override;
  // Headers in the default header colour get the gradient background; others a plain fill.
  void PaintHeader(TmzCanvas& ACanvas, const TRect& ABounds, const TRect& ATextAreaBounds, TmzNeighbors ANeighbors,
                   TmzBorders ABorders, TmzButtonState AState, TAlignment AAlignmentHorz,
                   TmzAlignmentVert AAlignmentVert, bool AMultiLine, bool AShowEndEllipsis, std::string_view AText,
                   const TFont& AFont, TColor ATextColor, TColor ABkColor,
                   const TmzDrawBackgroundEvent& AOnDrawBackground) const override;
  void PaintHeaderBorder(TmzCanvas& ACanvas, const TRect& R, TmzNeighbors ANeighbors, TmzBorders ABorders,
                         TmzButtonState AState) const override;
  // As the native painter while the scroll bar class is themed, else as the standard painter.
  void PaintScrollBarPart(TmzCanvas& ACanvas, bool AHorizontal, const TRect& R, TmzScrollBarPart APart,
                          TmzButtonState AState) const override;

  TColor GetFrameColorForState(TmzButtonState AState) const override;
  TColor GetHighlightBorderColor() const override;
  // Tabs in the Office11 colours: the selected one light, the others in the header colour on the
  // background colour, framed in the border colour.
  TColor GetTabColor() const override;
  TColor GetTabsBackgroundColor() const override;
  TColor GetInactiveTabColor(TmzTabState AState) const override;

  virtual TColor GetHeaderBottomColor() const;
  virtual TColor GetHeaderDarkEdgeColor() const;
  virtual TColor GetHeaderLightEdgeColor() const;
  virtual TColor GetHeaderBackgroundColor() const;
  // The header background: the header colour with a gradient to the bottom colour over the last four
  // rows, or, when AFlat, the light colour throughout.
  void PaintHeaderBackground(TmzCanvas& ACanvas, const TRect& R, bool AFlat) const;

protected:
  TmzOffice11LookAndFeelPainter() = default;
  TColor GetSortingMarkLightColor() const override { return GetHeaderLightEdgeColor(); }
  TColor GetSortingMarkDarkColor() const override { return GetHeaderDarkEdgeColor(); }
};
