// Every operation first opens its themed class; without one (visual styles off, or a class the theme
// does not know) it does what the standard painter does.
#include "lookandfeel/mzNativePainter.h"

#include <algorithm>

#include "lookandfeel/mzPainterPrimitives.h"
#include "lookandfeel/mzTheme.h"
#include "platform/ui/Canvas.h"

using namespace PainterPrimitives;

namespace {
// Push buttons, check boxes and radio buttons are parts of this one class, so a single test of
// this handle decides for all three whether the themed or the standard look applies.
TThemeHandle ButtonTheme() { return GetThemeHandle(thButton); }

// Offset of a button state within a four-state group (normal, hot, pressed, disabled).
int FourStateOffset(TmzButtonState AState) {
  // The theme numbers the states of such a group consecutively in this order, so callers add the
  // result to the group's first state. mzbsDefault gives 0 like mzbsNormal, since only push
  // buttons have a look of their own for it.
  switch (AState) {
    case mzbsHot:
      return 1;
    case mzbsPressed:
      return 2;
    case mzbsDisabled:
      return 3;
    default:
      return 0;
  }
}

// The defaulted state lies outside the run of four and is picked by name; the rest are counted
// from pbsNormal, so mzbsPressed gives pbsNormal + 2.
int PushButtonState(TmzButtonState AState) {
  return AState == mzbsDefault ? pbsDefaulted : pbsNormal + FourStateOffset(AState);
}

// Grayed boxes take the mixed states, so they stay distinguishable from unchecked ones.
int CheckBoxState(TmzCheckBoxState ACheckState, TmzButtonState AState) {
  // Relies on TmzCheckBoxState running unchecked, checked, grayed from 0, as the theme's groups of
  // four do: cbsChecked with mzbsPressed gives 4 + 2 = 6 past cbsUncheckedNormal. Reordering that
  // enumeration would select wrong images.
  return cbsUncheckedNormal + 4 * int(ACheckState) + FourStateOffset(AState);
}

// An odd spare pixel goes to the right or bottom: a width of 13 in an R 20 wide starts 3 pixels in
// and leaves 4 behind it. A size larger than R is not cut down and sticks out of it.
TRect Centered(const TRect& R, TSize ASize) {
  return Bounds(R.Left + (R.Width() - ASize.cx) / 2, R.Top + (R.Height() - ASize.cy) / 2, ASize.cx, ASize.cy);
}
}  // namespace

// The instance is created on the first call and lives until the program ends; callers share it and
// must not delete it.
const TmzWinXPLookAndFeelPainter* TmzWinXPLookAndFeelPainter::Instance() {
  static const TmzWinXPLookAndFeelPainter instance;
  return &instance;
}

// The width depends on whether the theme can be opened at the time of the call, so a value kept
// across a theme change may no longer match what PaintBorder draws.
int TmzWinXPLookAndFeelPainter::GetBorderWidth() const {
  return GetThemeHandle(thListView) ? 1 : TmzStandardLookAndFeelPainter::GetBorderWidth();
}

void TmzWinXPLookAndFeelPainter::PaintBorder(TmzCanvas& ACanvas, const TRect& R) const {
  TThemeHandle theme = GetThemeHandle(thListView);
  if (!theme) {
    TmzStandardLookAndFeelPainter::PaintBorder(ACanvas, R);
    return;
  }
  // The frame part is drawn over all of R, so the inside is clipped out first to keep what is
  // already painted there. Saving and restoring the state keeps that exclusion from affecting
  // later drawing.
  ACanvas.Canvas().SaveState();
  ACanvas.ExcludeFromClip(Shrunk(R, GetBorderWidth()));
  DrawThemeBackground(theme, ACanvas.Canvas(), lvpFrame, 0, R);
  ACanvas.Canvas().RestoreState();
}

int TmzWinXPLookAndFeelPainter::GetButtonBorderWidth(TmzButtonState AState) const {
  TThemeHandle theme = ButtonTheme();
  if (!theme) return TmzStandardLookAndFeelPainter::GetButtonBorderWidth(AState);
  // The trial rectangle starts at 0, so the left edge of its content rectangle is itself the
  // margin: content starting at 3 means a border of 3. The left margin stands for all four sides.
  return GetThemeBackgroundContentRect(theme, bpPushButton, PushButtonState(AState), {0, 0, 100, 100}).Left;
}

TColor TmzWinXPLookAndFeelPainter::GetButtonColor(TmzButtonState AState) const {
  TColor color;
  // The colour is used only after a true result; no theme, or a theme without this colour, leads
  // to the standard one.
  if (GetThemeColor(ButtonTheme(), bpPushButton, PushButtonState(AState), tcpFillColor, color)) return color;
  return TmzStandardLookAndFeelPainter::GetButtonColor(AState);
}

TRect TmzWinXPLookAndFeelPainter::GetButtonFocusRect(TmzCanvas& ACanvas, const TRect& R) const {
  TThemeHandle theme = ButtonTheme();
  if (!theme) return TmzStandardLookAndFeelPainter::GetButtonFocusRect(ACanvas, R);
  // Measured in the normal state whatever the button shows, so the focus frame keeps its place
  // when the button turns hot or pressed.
  return GetThemeBackgroundContentRect(theme, bpPushButton, pbsNormal, R);
}

// A text colour defined by the theme wins over ADefaultColor, which counts only in the fallback.
TColor TmzWinXPLookAndFeelPainter::GetButtonSymbolColor(TmzButtonState AState, TColor ADefaultColor) const {
  TColor color;
  if (GetThemeColor(ButtonTheme(), bpPushButton, PushButtonState(AState), tcpTextColor, color)) return color;
  return TmzStandardLookAndFeelPainter::GetButtonSymbolColor(AState, ADefaultColor);
}

void TmzWinXPLookAndFeelPainter::PaintButton(TmzCanvas& ACanvas, const TRect& R, TColor ATextColor,
                                             TColor AFillColor, bool AWithBorder, TmzButtonState AState,
                                             std::string_view ACaption) const {
  TThemeHandle theme = ButtonTheme();
  if (!theme) {
    TmzStandardLookAndFeelPainter::PaintButton(ACanvas, R, ATextColor, AFillColor, AWithBorder, AState, ACaption);
    return;
  }
  // The themed part draws border and face in one go, so AFillColor has an effect only on a button
  // without a border.
  if (AWithBorder)
    DrawThemeBackground(theme, ACanvas.Canvas(), bpPushButton, PushButtonState(AState), R);
  else
    Fill(ACanvas, R, AFillColor == clDefault ? GetButtonColor(AState) : AFillColor);
  if (ACaption.empty()) return;
  // The content rectangle is used with and without a border, so the caption does not move between
  // the two forms.
  const TRect content = GetThemeBackgroundContentRect(theme, bpPushButton, PushButtonState(AState), R);
  // With no colour asked for, the theme draws the caption in its own colour for the state. A given
  // colour has to go through the canvas instead, where the last argument of DrawText tells it
  // whether the button is enabled.
  if (ATextColor == clDefault) {
    DrawThemeText(theme, ACanvas.Canvas(), bpPushButton, PushButtonState(AState), ACaption,
                  dtCenter | dtVCenter | dtSingleLine, content);
    return;
  }
  // A solid brush would paint a box behind the letters and cover the themed face. Afterwards the
  // brush is set to solid, while the font keeps ATextColor.
  ACanvas.Brush().SetStyle(bsClear);
  ACanvas.Font().SetColor(ATextColor);
  ACanvas.DrawText(ACaption, content, tfAlignHCenter | tfAlignVCenter | tfSingleLine | tfShowPrefix,
                   AState != mzbsDisabled);
  ACanvas.Brush().SetStyle(bsSolid);
}

void TmzWinXPLookAndFeelPainter::PaintButtonBorder(TmzCanvas& ACanvas, const TRect& R,
                                                   TmzButtonState AState) const {
  // Drawing doubles as the test for a theme: a false result means nothing themed was painted. The
  // themed part covers the face as well as the border, so the button's content has to be painted
  // after this call.
  if (!DrawThemeBackground(ButtonTheme(), ACanvas.Canvas(), bpPushButton, PushButtonState(AState), R))
    TmzStandardLookAndFeelPainter::PaintButtonBorder(ACanvas, R, AState);
}

void TmzWinXPLookAndFeelPainter::PaintExpandButton(TmzCanvas& ACanvas, const TRect& R, TColor AFillColor,
                                                   bool AExpanded) const {
  // The theme's glyph brings its own colours; AFillColor matters only to the standard button.
  if (!DrawThemeBackground(GetThemeHandle(thTreeView), ACanvas.Canvas(), tvpGlyph,
                           AExpanded ? glpsOpened : glpsClosed, R)) {
    // Returns before the exclusion below, because the inherited operation takes care of the clip
    // itself.
    TmzStandardLookAndFeelPainter::PaintExpandButton(ACanvas, R, AFillColor, AExpanded);
    return;
  }
  // Content painted around the button later would otherwise cover it, as callers paint the button
  // first when ExpandButtonPaintedFirst says so.
  ACanvas.ExcludeFromClip(R);
}

// Only the width of the closed glyph is taken, for both directions and both states, so expanding a
// node does not change the layout.
int TmzWinXPLookAndFeelPainter::GetExpandButtonSize() const {
  TThemeHandle theme = GetThemeHandle(thTreeView);
  return theme ? GetThemePartSize(theme, tvpGlyph, glpsClosed).cx
               : TmzStandardLookAndFeelPainter::GetExpandButtonSize();
}

// The themed box contains its own border, so none is reserved around the mark. This has to agree
// with PaintCheckBorder, which draws nothing under a theme.
int TmzWinXPLookAndFeelPainter::GetCheckBorderWidth() const {
  return ButtonTheme() ? 0 : TmzStandardLookAndFeelPainter::GetCheckBorderWidth();
}

// The unchecked normal image gives the size for every state, so a box keeps its size as it
// changes.
TSize TmzWinXPLookAndFeelPainter::GetCheckButtonSize() const {
  TThemeHandle theme = ButtonTheme();
  return theme ? GetThemePartSize(theme, bpCheckBox, cbsUncheckedNormal)
               : TmzStandardLookAndFeelPainter::GetCheckButtonSize();
}

// The theme has no separate tick, so this draws the complete box with its border in R, and
// AMarkColor is used only by the fallback. The mixed state cannot be asked for here;
// PaintCheckButton offers it.
void TmzWinXPLookAndFeelPainter::PaintCheckMark(TmzCanvas& ACanvas, const TRect& R, TColor AMarkColor,
                                                bool AChecked, TmzButtonState AState) const {
  if (!DrawThemeBackground(ButtonTheme(), ACanvas.Canvas(), bpCheckBox,
                           CheckBoxState(AChecked ? cbsChecked : cbsUnchecked, AState), R))
    TmzStandardLookAndFeelPainter::PaintCheckMark(ACanvas, R, AMarkColor, AChecked, AState);
}

void TmzWinXPLookAndFeelPainter::PaintCheckBorder(TmzCanvas& ACanvas, const TRect& R,
                                                  TmzButtonState AState) const {
  // PaintCheckMark already draws the themed border; a second one would lie over it.
  if (!ButtonTheme()) TmzStandardLookAndFeelPainter::PaintCheckBorder(ACanvas, R, AState);
}

void TmzWinXPLookAndFeelPainter::PaintCheckButton(TmzCanvas& ACanvas, const TRect& R, TmzButtonState AState,
                                                  TmzCheckBoxState ACheckState) const {
  // One themed image is the whole check button, so PaintCheckBorder and PaintCheckMark are not
  // involved on this path.
  if (!DrawThemeBackground(ButtonTheme(), ACanvas.Canvas(), bpCheckBox, CheckBoxState(ACheckState, AState), R))
    TmzStandardLookAndFeelPainter::PaintCheckButton(ACanvas, R, AState, ACheckState);
}

void TmzWinXPLookAndFeelPainter::PaintRadioButton(TmzCanvas& ACanvas, int AX, int AY, TmzButtonState AState,
                                                  bool AChecked, bool AFocused, TColor ABackgroundColor) const {
  TThemeHandle theme = ButtonTheme();
  if (!theme) {
    TmzStandardLookAndFeelPainter::PaintRadioButton(ACanvas, AX, AY, AState, AChecked, AFocused, ABackgroundColor);
    return;
  }
  // The theme decides the size, so the rectangle fits the image instead of stretching it.
  const TSize size = GetRadioButtonSize();
  const TRect r = Bounds(AX, AY, size.cx, size.cy);
  // Filled before the circle is drawn, so the colour shows only where the image is transparent, as
  // in its corners.
  if (ABackgroundColor != clNone && ABackgroundColor != clDefault) Fill(ACanvas, r, ABackgroundColor);
  // Checked and unchecked are two groups of four states: a checked, disabled button takes
  // rbsCheckedNormal + 3.
  DrawThemeBackground(theme, ACanvas.Canvas(), bpRadioButton,
                      (AChecked ? rbsCheckedNormal : rbsUncheckedNormal) + FourStateOffset(AState), r);
}

TSize TmzWinXPLookAndFeelPainter::GetRadioButtonSize() const {
  TThemeHandle theme = ButtonTheme();
  return theme ? GetThemePartSize(theme, bpRadioButton, rbsUncheckedNormal)
               : TmzStandardLookAndFeelPainter::GetRadioButtonSize();
}

void TmzWinXPLookAndFeelPainter::PaintHeader(TmzCanvas& ACanvas, const TRect& ABounds,
                                             const TRect& ATextAreaBounds, TmzNeighbors ANeighbors,
                                             TmzBorders ABorders, TmzButtonState AState, TAlignment AAlignmentHorz,
                                             TmzAlignmentVert AAlignmentVert, bool AMultiLine,
                                             bool AShowEndEllipsis, std::string_view AText, const TFont& AFont,
                                             TColor ATextColor, TColor ABkColor,
                                             const TmzDrawBackgroundEvent& AOnDrawBackground) const {
  if (!GetThemeHandle(thHeader)) {
    TmzStandardLookAndFeelPainter::PaintHeader(ACanvas, ABounds, ATextAreaBounds, ANeighbors, ABorders, AState,
                                               AAlignmentHorz, AAlignmentVert, AMultiLine, AShowEndEllipsis, AText,
                                               AFont, ATextColor, ABkColor, AOnDrawBackground);
    return;
  }
  // Comes first because the themed header item covers all of ABounds, face included, and would
  // wipe out content painted before it.
  PaintHeaderBorder(ACanvas, ABounds, ANeighbors, ABorders, AState);
  const TRect content = GetHeaderContentBounds(ABounds, ABorders);
  // The kind's ordinary header colour counts as no colour of its own; a flat fill with it would
  // hide the themed face.
  const bool ownColor = ABkColor != clDefault && ABkColor != GetHeaderColor();
  // Returns true even when it paints nothing, which keeps PaintHeaderContent from filling with
  // ABkColor over the themed face. With no event and ABkColor equal to GetHeaderColor(), the face
  // drawn by PaintHeaderBorder stays visible behind the text. The locals are captured by
  // reference, so the function must not be kept beyond this call.
  const TmzDrawBackgroundEvent background = [&](TmzCanvas& ACanvas2, const TRect& R) {
    if (AOnDrawBackground && AOnDrawBackground(ACanvas2, R)) return true;
    if (ownColor) Fill(ACanvas2, R, ABkColor);
    return true;
  };
  PaintHeaderContent(ACanvas, content, background, ABkColor, ATextColor, AFont, AText, AAlignmentHorz,
                     AAlignmentVert, AMultiLine, AShowEndEllipsis, ATextAreaBounds);
}

void TmzWinXPLookAndFeelPainter::PaintHeaderBorder(TmzCanvas& ACanvas, const TRect& R, TmzNeighbors ANeighbors,
                                                   TmzBorders ABorders, TmzButtonState AState) const {
  // Default and disabled headers take the normal image. Neighbours and borders matter only to the
  // standard painter, as the themed item is drawn whole.
  const int state = AState == mzbsHot ? hisHot : AState == mzbsPressed ? hisPressed : hisNormal;
  if (!DrawThemeBackground(GetThemeHandle(thHeader), ACanvas.Canvas(), hpHeaderItem, state, R))
    TmzStandardLookAndFeelPainter::PaintHeaderBorder(ACanvas, R, ANeighbors, ABorders, AState);
}

int TmzWinXPLookAndFeelPainter::GetHeaderBorderWidth() const {
  TThemeHandle theme = GetThemeHandle(thHeader);
  if (!theme) return TmzStandardLookAndFeelPainter::GetHeaderBorderWidth();
  // The left margin of the item in a trial rectangle starting at 0, used for every side that has a
  // border.
  return GetThemeBackgroundContentRect(theme, hpHeaderItem, hisNormal, {0, 0, 100, 100}).Left;
}

// Tracking pays only with a theme, where PaintHeaderBorder has a separate hot image.
bool TmzWinXPLookAndFeelPainter::IsHeaderHotTracked() const { return GetThemeHandle(thHeader) != nullptr; }

// The upward arrow gives the size for both directions, so the mark does not shift when the sort
// order is reversed.
TSize TmzWinXPLookAndFeelPainter::GetSortingMarkSize() const {
  TThemeHandle theme = GetThemeHandle(thHeader);
  return theme ? GetThemePartSize(theme, hpHeaderSortArrow, hsasSortedUp)
               : TmzStandardLookAndFeelPainter::GetSortingMarkSize();
}

void TmzWinXPLookAndFeelPainter::PaintSortingMark(TmzCanvas& ACanvas, const TRect& R,
                                                  bool AAscendingSorting) const {
  TThemeHandle theme = GetThemeHandle(thHeader);
  if (!theme) {
    TmzStandardLookAndFeelPainter::PaintSortingMark(ACanvas, R, AAscendingSorting);
    return;
  }
  // Centred at its own size, since the theme would otherwise draw the arrow into the whole of R.
  DrawThemeBackground(theme, ACanvas.Canvas(), hpHeaderSortArrow,
                      AAscendingSorting ? hsasSortedUp : hsasSortedDown, Centered(R, GetSortingMarkSize()));
}

void TmzWinXPLookAndFeelPainter::PaintFooterCell(TmzCanvas& ACanvas, const TRect& R, TAlignment AAlignmentHorz,
                                                 TmzAlignmentVert AAlignmentVert, bool AMultiLine,
                                                 std::string_view AText, const TFont& AFont, TColor ATextColor,
                                                 TColor ABkColor,
                                                 const TmzDrawBackgroundEvent& AOnDrawBackground) const {
  if (!GetThemeHandle(thHeader)) {
    TmzStandardLookAndFeelPainter::PaintFooterCell(ACanvas, R, AAlignmentHorz, AAlignmentVert, AMultiLine, AText,
                                                   AFont, ATextColor, ABkColor, AOnDrawBackground);
    return;
  }
  // Draws only the cell's edge, so the footer panel painted earlier shows through the inside
  // unless the event or a colour of the cell's own covers it.
  PaintFooterCellBorder(ACanvas, R);
  const bool ownColor = ABkColor != clDefault && ABkColor != GetFooterColor();
  // As in PaintHeader, the constant true suppresses the plain fill: a cell in GetFooterColor()
  // keeps the themed panel behind its text.
  const TmzDrawBackgroundEvent background = [&](TmzCanvas& ACanvas2, const TRect& ABounds) {
    if (AOnDrawBackground && AOnDrawBackground(ACanvas2, ABounds)) return true;
    if (ownColor) Fill(ACanvas2, ABounds, ABkColor);
    return true;
  };
  PaintHeaderContent(ACanvas, GetFooterCellContentBounds(R), background, ABkColor, ATextColor, AFont, AText,
                     AAlignmentHorz, AAlignmentVert, AMultiLine, false, GetFooterCellTextBounds(R));
}

int TmzWinXPLookAndFeelPainter::GetFooterBorderWidth() const {
  TThemeHandle theme = GetThemeHandle(thHeader);
  if (!theme) return TmzStandardLookAndFeelPainter::GetFooterBorderWidth();
  // PaintFooterBorder draws the panel as a normal header item, so the border is measured on that
  // same part and state.
  return GetThemeBackgroundContentRect(theme, hpHeaderItem, hisNormal, {0, 0, 100, 100}).Left;
}

int TmzWinXPLookAndFeelPainter::GetFooterCellBorderWidth() const {
  // The themed edge is one pixel wide.
  return GetThemeHandle(thHeader) ? 1 : TmzStandardLookAndFeelPainter::GetFooterCellBorderWidth();
}

int TmzWinXPLookAndFeelPainter::GetFooterCellOffset() const {
  // Cells keep off the panel's themed border by its content inset.
  return GetThemeHandle(thHeader) ? GetFooterBorderWidth() : TmzStandardLookAndFeelPainter::GetFooterCellOffset();
}

void TmzWinXPLookAndFeelPainter::PaintFooterBorder(TmzCanvas& ACanvas, const TRect& R) const {
  // The header item fills the inside of the panel too, so cells have to be painted after it.
  if (!DrawThemeBackground(GetThemeHandle(thHeader), ACanvas.Canvas(), hpHeaderItem, hisNormal, R))
    TmzStandardLookAndFeelPainter::PaintFooterBorder(ACanvas, R);
}

void TmzWinXPLookAndFeelPainter::PaintFooterCellBorder(TmzCanvas& ACanvas, const TRect& R) const {
  // Only an edge is drawn here, not a background; the cell's inside is left to PaintFooterCell.
  if (!DrawThemeEdge(GetThemeHandle(thHeader), ACanvas.Canvas(), hpHeaderItem, hisNormal, R, true))
    TmzStandardLookAndFeelPainter::PaintFooterCellBorder(ACanvas, R);
}

void TmzWinXPLookAndFeelPainter::PaintFilterDropDownButton(TmzCanvas& ACanvas, const TRect& R, bool AActive,
                                                           TmzButtonState AState) const {
  // The combo box button has the usual four states, so a default button looks like a normal one.
  if (!DrawThemeBackground(GetThemeHandle(thComboBox), ACanvas.Canvas(), cpDropDownButton,
                           cbxsNormal + FourStateOffset(AState), R))
    TmzStandardLookAndFeelPainter::PaintFilterDropDownButton(ACanvas, R, AActive, AState);
}

TSize TmzWinXPLookAndFeelPainter::GetFilterCloseButtonSize() const {
  if (!ButtonTheme()) return TmzStandardLookAndFeelPainter::GetFilterCloseButtonSize();
  // Room for the cross inside the themed button's content margins.
  const int inset = GetButtonBorderWidth(mzbsNormal);
  // The cross gets 10 by 8 pixels plus the margin on both sides, but the button never falls below
  // the standard 16 by 14. An inset of 3 gives exactly 16 by 14, an inset of 5 gives 20 by 18.
  return {std::max(16, 10 + 2 * inset), std::max(14, 8 + 2 * inset)};
}

void TmzWinXPLookAndFeelPainter::PaintScrollBarPart(TmzCanvas& ACanvas, bool AHorizontal, const TRect& R,
                                                    TmzScrollBarPart APart, TmzButtonState AState) const {
  TThemeHandle theme = GetThemeHandle(thScrollBar);
  if (!theme) {
    TmzStandardLookAndFeelPainter::PaintScrollBarPart(ACanvas, AHorizontal, R, APart, AState);
    return;
  }
  // A disabled bar shows no thumb, just its arrows and track.
  if (R.IsEmpty() || (APart == sbpThumbnail && AState == mzbsDisabled)) return;
  const int offset = FourStateOffset(AState);
  switch (APart) {
    case sbpLineUp:
    case sbpLineDown: {
      // Indexed by TmzArrowDirection, so the entries must stay in its order: left, right, up,
      // down. A pressed second button of a vertical bar takes absDownNormal + 2.
      static constexpr int first[] = {absLeftNormal, absRightNormal, absUpNormal, absDownNormal};
      DrawThemeBackground(theme, ACanvas.Canvas(), sbtpArrowButton,
                          first[ScrollBarArrowDirection(AHorizontal, APart)] + offset, R);
      break;
    }
    case sbpThumbnail:
      DrawThemeBackground(theme, ACanvas.Canvas(), AHorizontal ? sbtpThumbHorz : sbtpThumbVert,
                          scrbsNormal + offset, R);
      break;
    // The lower track is the stretch before the thumb, the upper one the stretch after it; each
    // has its own part for either orientation.
    case sbpPageUp:
      DrawThemeBackground(theme, ACanvas.Canvas(), AHorizontal ? sbtpLowerTrackHorz : sbtpLowerTrackVert,
                          scrbsNormal + offset, R);
      break;
    case sbpPageDown:
      DrawThemeBackground(theme, ACanvas.Canvas(), AHorizontal ? sbtpUpperTrackHorz : sbtpUpperTrackVert,
                          scrbsNormal + offset, R);
      break;
    // sbpNone paints nothing.
    default:
      break;
  }
}

namespace {
TThemeHandle TabTheme() { return GetThemeHandle(thTab); }

// The table is indexed by TmzTabState and must list the theme's states in that enumeration's
// order.
int TabItemState(TmzTabState AState) {
  static constexpr int states[] = {tisNormal, tisHot, tisSelected, tisFocused};
  return states[AState];
}
}  // namespace

// Asked for the selected tab because that one opens onto the page. PaintTabsAreaStrip fills with
// this colour, and PaintTab compares against it to recognise a tab without a colour of its own.
TColor TmzWinXPLookAndFeelPainter::GetTabColor() const {
  TColor color;
  if (GetThemeColor(TabTheme(), tabpTabItem, tisSelected, tcpFillColor, color)) return color;
  return TmzStandardLookAndFeelPainter::GetTabColor();
}

int TmzWinXPLookAndFeelPainter::GetTabBorderWidth() const {
  TThemeHandle theme = TabTheme();
  if (!theme) return TmzStandardLookAndFeelPainter::GetTabBorderWidth();
  // The normal tab's left margin serves for all states and sides, so selecting a tab does not
  // alter its content bounds.
  return GetThemeBackgroundContentRect(theme, tabpTabItem, tisNormal, {0, 0, 100, 100}).Left;
}

void TmzWinXPLookAndFeelPainter::PaintTab(TmzCanvas& ACanvas, const TRect& R, TmzBorders ABorders,
                                          TmzTabPosition APosition, TmzTabState AState, std::string_view AText,
                                          TmzTextFlags ATextFlags, const TFont& AFont, TColor ATextColor,
                                          TColor AColor) const {
  if (!TabTheme()) {
    TmzStandardLookAndFeelPainter::PaintTab(ACanvas, R, ABorders, APosition, AState, AText, ATextFlags, AFont,
                                            ATextColor, AColor);
    return;
  }
  // The order matters: the themed tab covers R with its face, a colour of the tab's own then
  // replaces the face inside the borders, and the caption goes on top.
  PaintTabBorder(ACanvas, R, ABorders, APosition, AState);
  // A tab in the default colour is not filled, so the theme's image shows its state; a fill would
  // hide the hot and selected looks.
  if (AColor != clDefault && AColor != GetTabColor()) Fill(ACanvas, GetTabContentBounds(R, ABorders), AColor);
  PaintTabCaption(ACanvas, R, ABorders, AState, AText, ATextFlags, AFont, ATextColor);
}

void TmzWinXPLookAndFeelPainter::PaintTabBorder(TmzCanvas& ACanvas, const TRect& R, TmzBorders ABorders,
                                                TmzTabPosition APosition, TmzTabState AState) const {
  // The theme draws the tab whole, so ABorders is used only by the fallback. Tabs on the left have
  // a part of their own.
  if (!DrawThemeBackground(TabTheme(), ACanvas.Canvas(), APosition == tpTop ? tabpTabItem : tabpTabItemLeft,
                           TabItemState(AState), R))
    TmzStandardLookAndFeelPainter::PaintTabBorder(ACanvas, R, ABorders, APosition, AState);
}

void TmzWinXPLookAndFeelPainter::PaintTabsAreaStrip(TmzCanvas& ACanvas, const TRect& R,
                                                    TmzTabPosition APosition) const {
  TThemeHandle theme = TabTheme();
  if (!theme) {
    TmzStandardLookAndFeelPainter::PaintTabsAreaStrip(ACanvas, R, APosition);
    return;
  }
  // The strip is the pane's edge towards the tabs: the pane is drawn reaching past the strip on the
  // other three sides, and only the strip is kept.
  TRect pane = R;
  // For tabs on top and a strip from (0, 20) to (100, 22), this gives (-8, 12) to (108, 30).
  // Setting Top back to 20 keeps the pane's upper edge in the strip, while its other edges fall
  // outside.
  InflateRect(pane, 8, 8);
  if (APosition == tpTop)
    pane.Top = R.Top;
  else
    pane.Left = R.Left;
  // Painted first so that the tab colour shows wherever the pane's image is transparent.
  Fill(ACanvas, R, GetTabColor());
  // The last argument limits drawing to the strip, so the enlarged pane does not spill onto the
  // tabs or the view.
  DrawThemeBackground(theme, ACanvas.Canvas(), tabpPane, 0, pane, &R);
}

bool TmzWinXPLookAndFeelPainter::DrawThemedText(TmzCanvas& ACanvas, const TRect& R, std::string_view AText,
                                                TmzTextFlags AFlags, TmzButtonState AState) const {
  // Draws the text in the push button's colour for the state. The result tells the caller whether
  // the theme drew it; on false the text still has to be drawn another way.
  return DrawThemeText(ButtonTheme(), ACanvas.Canvas(), bpPushButton, PushButtonState(AState), AText,
                       TextFlagsToFormat(AFlags), R);
}
