/*
 * Turns an editor's properties and style, a rectangle and the mouse state into a view info that is
 * ready to paint. CalculateViewInfo comes first: it settles state, border, font and client area,
 * and CalculateButtons then cuts the buttons out of that area. EditValueToDrawValue lays out the
 * text in what is left, so it relies on the font and ClientRect being set. PaintValue runs the
 * whole chain for one value, while GetEditSize runs the first step on an oversized rectangle to
 * work out how much room a value wants.
 */
#include "editors/mzEditViewData.h"

#include <algorithm>

#include "lookandfeel/mzOffice11Painter.h"
#include "lookandfeel/mzTheme.h"
#include "platform/base/FormatSettings.h"
#include "platform/ui/SystemMetrics.h"

namespace {
// Horizontal room a button's content needs besides its glyph or caption.
constexpr int ButtonContentMargins = 4;
// Added to the right and bottom extents, so a shadow takes its room from inside the bounds.
constexpr int ShadowSize = 3;
constexpr int TransparentBorderWidth = 2;
constexpr int NativeBorderWidth = 2;

TmzTextFlags AlignmentFlags(TAlignment AHorz, TmzEditVertAlignment AVert) {
  TmzTextFlags flags = AHorz == taRightJustify ? tfAlignRight : AHorz == taCenter ? tfAlignHCenter : tfAlignLeft;
  flags |= AVert == taBottomJustify ? tfAlignBottom : AVert == taVCenter ? tfAlignVCenter : tfAlignTop;
  return flags;
}

// With an extent of 2 on each side, the rectangle 0, 0, 100, 20 becomes 2, 2, 98, 18.
TRect Shrink(const TRect& R, const TmzClientExtent& AExtent) {
  return {R.Left + AExtent.Left, R.Top + AExtent.Top, R.Right - AExtent.Right, R.Bottom - AExtent.Bottom};
}
}  // namespace

TmzCustomEditViewData::TmzCustomEditViewData(TmzCustomEditProperties* AProperties, TmzCustomEditStyle* AStyle,
                                             bool AIsInplace)
    : FProperties(AProperties), FStyle(AStyle), FIsInplace(AIsInplace) {
  // The alignment is copied once, so a later change to the properties' alignment does not reach
  // this view data. AProperties must not be null.
  const TmzEditAlignment& alignment = FProperties->Alignment();
  FHorzAlignment = alignment.Horz();
  FVertAlignment = alignment.Vert();
}

bool TmzCustomEditViewData::NativeStyle() const {
  return FStyle->LookAndFeel().NativeStyle() && VisualStylesUsable(thEdit);
}

int TmzCustomEditViewData::BorderWidthOf(TmzContainerBorderStyle AStyle) {
  switch (AStyle) {
    case cbsNone:
      return 0;
    case cbsThick:
    case cbsFlat:
    case cbs3D:
      return 2;
    // Covers cbsSingle, and with it the two styles that GetContainerBorderStyle turns into
    // cbsSingle.
    default:
      return 1;
  }
}

// Folds the two styles into a plain single line for measuring. BorderColorForState and
// EffectiveButtonStyle read the style's own value instead, because they still have to tell these
// styles apart.
TmzContainerBorderStyle TmzCustomEditViewData::GetContainerBorderStyle() const {
  const TmzContainerBorderStyle style = FStyle->TmzContainerStyle::BorderStyle();
  return style == cbsUltraFlat || style == cbsOffice11 ? cbsSingle : style;
}

TColor TmzCustomEditViewData::BorderColorForState(TmzContainerState AState) const {
  const TmzContainerBorderStyle style = FStyle->TmzContainerStyle::BorderStyle();
  if (style != cbsUltraFlat && style != cbsOffice11) return FStyle->BorderColor();
  // Focus highlights the border by itself, while hovering does so just when the normal style has
  // hot tracking on.
  const bool highlighted =
      AState.Contains(StateFocused) || (AState.Contains(StateHot) && FStyle->NormalStyle()->HotTrack());
  if (!highlighted) return clBtnShadow;
  return style == cbsUltraFlat ? clHighlight : Office11Colors().HighlightBorder;
}

TmzClientExtent TmzCustomEditViewData::GetClientExtent(const TmzCustomEditViewInfo& AViewInfo) const {
  TmzClientExtent extent;
  // The first matching case wins, so an in-place value ignores the border settings and a
  // transparent border overrides the border style. AViewInfo must already hold its border style,
  // width, edges, native flag and shadow.
  if (FIsInplace) {
    extent = InplaceContentOffsets;
  } else if (FStyle->TransparentBorder()) {
    extent = {TransparentBorderWidth, TransparentBorderWidth, TransparentBorderWidth, TransparentBorderWidth};
  } else if (AViewInfo.BorderStyle == cbsNone) {
    extent = {};
  } else if (AViewInfo.NativeStyle) {
    extent = {NativeBorderWidth, NativeBorderWidth, NativeBorderWidth, NativeBorderWidth};
  } else {
    const int w = AViewInfo.BorderWidth;
    const TmzBorders edges = AViewInfo.Edges;
    extent = {edges.Contains(bLeft) ? w : 0, edges.Contains(bTop) ? w : 0, edges.Contains(bRight) ? w : 0,
              edges.Contains(bBottom) ? w : 0};
  }
  // The shadow comes on top of the border: a width of 2 on all edges gives 2 left and top, and 5
  // right and bottom.
  if (AViewInfo.Shadow) {
    extent.Right += ShadowSize;
    extent.Bottom += ShadowSize;
  }
  return extent;
}

TmzEditButtonStyle TmzCustomEditViewData::EffectiveButtonStyle() const {
  const TmzEditButtonStyle style = FStyle->ButtonStyle();
  if (style != btsDefault) return style;
  if (FIsInplace) {
    switch (FStyle->LookAndFeel().Kind()) {
      case lfFlat:
        return btsFlat;
      case lfStandard:
        return bts3D;
      case lfOffice11:
        return btsOffice11;
      default:
        return btsUltraFlat;
    }
  }
  // Indexed by the numeric value of the border style, so the entries must stay in the order of
  // that enumeration and there must be one for each value.
  static constexpr TmzEditButtonStyle byBorder[] = {btsSimple, btsHotFlat,   bts3D,      btsFlat,
                                                    bts3D,     btsUltraFlat, btsOffice11};
  return byBorder[FStyle->TmzContainerStyle::BorderStyle()];
}

TmzEditPopupBorderStyle TmzCustomEditViewData::EffectivePopupBorderStyle(
    TmzContainerBorderStyle ABorderStyle) const {
  const TmzEditPopupBorderStyle style = FStyle->PopupBorderStyle();
  if (style != epbsDefault) return style;
  if (FIsInplace) {
    switch (FStyle->LookAndFeel().Kind()) {
      case lfFlat:
        return epbsFlat;
      case lfStandard:
        return epbsFrame3D;
      default:
        return epbsSingle;
    }
  }
  // ABorderStyle is the folded style from the view info, so cbsUltraFlat and cbsOffice11 arrive as
  // cbsSingle and give epbsSingle.
  return ABorderStyle == cbsNone || ABorderStyle == cbsFlat ? epbsFlat : epbsSingle;
}

void TmzCustomEditViewData::CalculateViewInfo(TmzCanvas& ACanvas, const TRect& ABounds, TPoint AMousePos,
                                              TMouseButton, TShiftState AShift, TmzCustomEditViewInfo& AViewInfo,
                                              bool AIsMouseEvent) {
  TmzCustomEditViewInfo& v = AViewInfo;
  // 1. State.
  if (!Enabled)
    v.StateFlags = {StateDisabled};
  else
    v.StateFlags = {Focused ? StateFocused : StateNormal};
  // While a button is held the value counts as hot only when an editor holds the capture; a disabled
  // value never tracks the mouse (its border would light up).
  const bool mouseButtonDown = AIsMouseEvent && (AShift * TShiftState{ssLeft, ssRight, ssMiddle}) != TShiftState{};
  if (Enabled && ABounds.Contains(AMousePos) && (!mouseButtonDown || Edit)) v.StateFlags.Include(StateHot);

  // 2-4. Border.
  v.Bounds = ABounds;
  v.NativeStyle = NativeStyle() && !FIsInplace;
  // In place there is no border of its own, which also makes the width below 0.
  v.BorderStyle = FIsInplace ? cbsNone : GetContainerBorderStyle();
  v.BorderWidth = BorderWidthOf(v.BorderStyle);
  v.BorderColor = BorderColorForState(v.StateFlags);
  v.NativePart = v.NativeStyle ? epEditText : 0;
  // The first match wins: a read-only value that has the focus is shown as read-only, not as
  // focused.
  v.NativeState = !Enabled                          ? etsDisabled
                  : FProperties->ReadOnly()         ? etsReadOnly
                  : Focused                         ? etsFocused
                  : v.StateFlags.Contains(StateHot) ? etsHot
                                                    : etsNormal;

  // 5. Colours, font, flags.
  v.Edges = FStyle->Edges();
  v.Shadow = !FIsInplace && FStyle->Shadow() && !v.NativeStyle;
  v.BackgroundColor = FStyle->Color();
  // The theme's fill colour steps in where the style has no colour assigned. If the lookup fails,
  // the style's colour set above stays.
  if (v.NativeStyle && Enabled && !FStyle->IsValueAssigned(csvColor)) {
    TColor fill = clNone;
    if (GetThemeColor(GetThemeHandle(thEdit), epEditText, etsNormal, tcpFillColor, fill)) v.BackgroundColor = fill;
  }
  v.TextColor = FStyle->TextColor();
  if (FStyle->DirectAccessMode()) {
    v.Font = &FStyle->Font();
  } else {
    // FVisibleFont belongs to this view data, so v.Font is valid while the view data lives, and
    // the next calculation refills the same font.
    FStyle->GetVisibleFont(FVisibleFont);
    v.Font = &FVisibleFont;
  }
  // A selected value keeps its style's colours: the host resolves the selection colours into the style.
  v.Selected = Selected;
  v.Inplace = FIsInplace;
  v.Transparent = FIsInplace && FProperties->Transparent();
  v.Edit = Edit;
  v.Painter = FStyle->LookAndFeel().Painter();

  // 6. Client area.
  const TmzClientExtent extent = GetClientExtent(v);
  // BorderRect keeps the whole area inside the border, while ClientRect starts out equal to it and
  // shrinks as buttons are placed.
  v.BorderRect = Shrink(ABounds, extent);
  v.ClientRect = v.BorderRect;

  // 7-9. Buttons, popup border, button style.
  v.ButtonStyle = EffectiveButtonStyle();
  v.PopupBorderStyle = EffectivePopupBorderStyle(v.BorderStyle);
  // Has to follow the font, BorderRect and ClientRect, since it measures captions with the first
  // and cuts from the last. TextRect is taken afterwards so that the text gets what the buttons
  // leave over.
  CalculateButtons(ACanvas, v, AMousePos, AShift, AIsMouseEvent);
  v.TextRect = v.ClientRect;
}

void TmzCustomEditViewData::CalculateButtons(TmzCanvas& ACanvas, TmzCustomEditViewInfo& AViewInfo,
                                             TPoint AMousePos, TShiftState AShift, bool AIsMouseEvent) {
  TmzCustomEditViewInfo& v = AViewInfo;
  v.ButtonsInfo.clear();
  // Reset before the early return below, so hidden buttons leave no pressed or hot index behind
  // from an earlier calculation.
  v.PressedButton = v.HotButton = -1;
  FLeftButtonsFirst = FLeftButtonsLast = FRightButtonsFirst = FRightButtonsLast = -1;
  TmzEditButtons& buttons = FProperties->Buttons();
  FVisibleButtonCount = buttons.VisibleCount();
  const TmzEditButtonTransparency transparency = FStyle->ButtonTransparency();
  // Buttons hidden by the transparency setting take no room: ClientRect stays whole, although
  // FVisibleButtonCount still counts them.
  if (FVisibleButtonCount == 0 || (transparency == ebtHideInactive && !Focused) ||
      (transparency == ebtHideUnselected && !Selected))
    return;

  const int margins = ButtonContentMargins;
  TRect& client = v.ClientRect;
  for (int i = 0; i < buttons.Count(); ++i) {
    TmzEditButton& button = buttons.Items(i);
    if (!button.Visible()) continue;
    TmzEditButtonViewInfo info;
    info.Kind = button.Kind();
    if (info.Kind == bkText) {
      info.Caption = button.Caption();
      info.VisibleCaption = button.VisibleCaption();
      info.TextColor = button.TextColor();
    }
    info.Default = button.Default();
    info.Glyph = button.HasGlyph() ? &button.Glyph() : nullptr;
    info.IsSingleDownButton = FVisibleButtonCount == 1 && info.Kind == bkDown;
    info.Transparent = transparency == ebtAlways || (transparency == ebtInactive && !Focused);
    info.Inplace = FIsInplace;
    info.LeftAlignment = button.LeftAlignment();
    info.Stretchable = button.Stretchable();
    info.Width = button.Width();
    // A width of 0 means none was set, so the handler may supply one. If it is still below 1, the
    // width is worked out from the content below.
    if (info.Width == 0 && OnGetDefaultButtonWidth) OnGetDefaultButtonWidth(i, info.Width);

    int width = info.Width;
    if (width < 1) {
      if (info.Kind == bkGlyph && info.Glyph) {
        width = info.Glyph->Width() + margins;
      } else if (info.Kind == bkText) {
        if (v.Font) ACanvas.Font().Assign(*v.Font);
        // A caption 40 pixels wide needs 40 + 3 + 4 = 47. One of 5 needs 12 and is widened to the
        // scroll bar height if that is larger, say 17.
        width = std::max(ACanvas.MeasureTextWidth(info.VisibleCaption) + 3 + margins, GetHScrollBarHeight());
      } else {
        width = GetHScrollBarHeight();
      }
      width = std::max(width, margins);
    }
    // A button never gets more than the client area has left. Once that is used up, later buttons
    // have zero width but still get an entry in ButtonsInfo.
    width = std::max(0, std::min(width, client.Width()));
    if (info.LeftAlignment) {
      info.Bounds = {client.Left, client.Top, client.Left + width, client.Bottom};
      client.Left += width;
      if (FLeftButtonsFirst < 0) FLeftButtonsFirst = i;
      FLeftButtonsLast = i;
    } else {
      // Right-hand buttons are stacked inwards, so the first one is outermost: in a client area
      // from 0 to 100, two buttons of 17 take 83 to 100 and then 66 to 83.
      info.Bounds = {client.Right - width, client.Top, client.Right, client.Bottom};
      client.Right -= width;
      if (FRightButtonsFirst < 0) FRightButtonsFirst = i;
      FRightButtonsLast = i;
    }
    // Clipped to BorderRect because ClientRect no longer includes this button's strip.
    info.VisibleBounds = IntersectRect(info.Bounds, v.BorderRect);

    // Position in ButtonsInfo, which leaves out invisible buttons, while the first and last fields
    // hold positions in the properties' collection. If button 0 is invisible, button 1 has index 0
    // here but is recorded there as 1.
    const int index = int(v.ButtonsInfo.size());
    const bool mouseOver = info.VisibleBounds.Contains(AMousePos);
    // Disabled is tested first, so such a button is neither pressed nor hot. A pressed button sets
    // PressedButton and leaves HotButton alone.
    if (!Enabled || !button.Enabled()) {
      info.ButtonState = ebstDisabled;
    } else if (mouseOver && AIsMouseEvent && AShift.Contains(ssLeft)) {
      info.ButtonState = ebstPressed;
      v.PressedButton = index;
    } else if (mouseOver) {
      info.ButtonState = ebstHot;
      v.HotButton = index;
    }
    info.NativePart = info.IsSingleDownButton ? int(cpDropDownButton) : int(bpPushButton);
    info.NativeState = info.ButtonState == ebstDisabled  ? 4
                       : info.ButtonState == ebstPressed ? 3
                       : info.ButtonState == ebstHot     ? 2
                                                         : 1;
    // The entry is moved into the list, so nothing may read info after this.
    v.ButtonsInfo.push_back(std::move(info));
  }
}

void TmzCustomEditViewData::EditValueToDrawValue(TmzCanvas& ACanvas, const TVariant& AEditValue,
                                                 TmzCustomEditViewInfo& AViewInfo) {
  TmzCustomEditViewInfo& v = AViewInfo;
  v.Text = Utf16ToUtf8(FProperties->DisplayTextOfValue(AEditValue, false));
  v.TextRect = v.ClientRect;
  // A line break in the text decides between wrapped and single-line drawing; a long text without
  // one stays on a single line and may end in an ellipsis.
  const bool multiLine = v.Text.find('\n') != std::string::npos;
  TmzEditVertAlignment vert = FVertAlignment;
  if (multiLine && vert != taTopJustify) {
    // Lines that do not all fit start at the top, so the first one is shown whole.
    if (v.Font) ACanvas.Font().Assign(*v.Font);
    // Starts with no height and the full text width, so the measured block can be compared with
    // the room available. A block 60 high in a 40 high rectangle switches to top alignment.
    TRect block{v.TextRect.Left, v.TextRect.Top, v.TextRect.Right, v.TextRect.Top};
    ACanvas.CalcTextRect(v.Text, block, tfAlignLeft | tfAlignTop | tfWordBreak);
    if (block.Height() > v.TextRect.Height()) vert = taTopJustify;
  }
  v.TextFlags =
      AlignmentFlags(FHorzAlignment, vert) | tfShowEndEllipsis | (multiLine ? tfWordBreak : tfSingleLine);
  // Counted in bytes of the UTF-8 text, and limited to its size so that the substr below stays in
  // range.
  v.IncSearchLength = std::clamp(IncSearchLength, 0, int(v.Text.size()));
  v.IncSearchRect = {};
  if (v.IncSearchLength > 0 && !multiLine) {
    if (v.Font) ACanvas.Font().Assign(*v.Font);
    TRect text = v.TextRect;
    ACanvas.CalcTextRect(v.Text, text, v.TextFlags);
    const int prefix = ACanvas.MeasureTextWidth(std::string_view(v.Text).substr(0, size_t(v.IncSearchLength)));
    // Starts at the left edge of the measured text, as aligned text need not begin at the edge of
    // TextRect. With that edge at 10 and a prefix 25 wide, the highlight runs from 10 to 35, cut
    // off where TextRect ends.
    v.IncSearchRect = IntersectRect({text.Left, text.Top, text.Left + prefix, text.Bottom}, v.TextRect);
  }
}

TSize TmzCustomEditViewData::GetEditSize(TmzCanvas& ACanvas, const TVariant& AEditValue, TSize AConstraints) {
  const std::unique_ptr<TmzCustomEditViewInfo> viewInfo = FProperties->CreateViewInfo();
  TmzCustomEditViewInfo& info = *viewInfo;
  // The rectangle is large so that buttons keep their full width, and the mouse lies outside it so
  // that nothing counts as hot.
  CalculateViewInfo(ACanvas, {0, 0, 30000, 30000}, {-1, -1}, mbLeft, {}, info, false);
  const std::string text = Utf16ToUtf8(FProperties->DisplayTextOfValue(AEditValue, false));
  if (info.Font) ACanvas.Font().Assign(*info.Font);
  const int textHeight = ACanvas.FontHeight(ACanvas.Font());
  // A constraint of 0 or less means no limit: without a width the text is measured as a single
  // line, with one it wraps at that width.
  TRect r{0, 0, AConstraints.cx > 0 ? AConstraints.cx : 30000, 0};
  TmzTextFlags flags = AlignmentFlags(taLeftJustify, taTopJustify);
  flags |= AConstraints.cx > 0 ? tfWordBreak : tfSingleLine;
  if (!text.empty()) ACanvas.CalcTextRect(text, r, flags);
  const TmzClientExtent extent = GetClientExtent(info);
  int buttonsWidth = 0;
  for (const TmzEditButtonViewInfo& button : info.ButtonsInfo) buttonsWidth += button.Bounds.Width();
  // At least one line of the font is allowed for, so an empty value keeps its height. Text of 80
  // by 13 in a font 13 high, with an extent of 2 all round and one button of 17, gives 101 by 17.
  TSize size{r.Width() + extent.Left + extent.Right + buttonsWidth,
             std::max(r.Height(), textHeight) + extent.Top + extent.Bottom};
  if (AConstraints.cy > 0) size.cy = std::min(size.cy, AConstraints.cy);
  return size;
}

// --- The properties' hooks for painting values ------------------------------------------------------

std::unique_ptr<TmzCustomEditViewData> TmzCustomEditProperties::CreateViewData(TmzCustomEditStyle* AStyle,
                                                                               bool AIsInplace,
                                                                               bool APreviewMode) {
  // The view data works on these properties and AStyle while it calculates, so both have to
  // outlive it.
  auto viewData = MakeObject<TmzCustomEditViewData>(this, AStyle, AIsInplace);
  viewData->Preview = APreviewMode;
  return viewData;
}

std::unique_ptr<TmzCustomEditViewInfo> TmzCustomEditProperties::CreateViewInfo() const {
  return MakeObject<TmzCustomEditViewInfo>();
}

void TmzCustomEditProperties::PaintValue(TmzCanvas& ACanvas, TmzCustomEditStyle* AStyle, const TRect& ABounds,
                                         const TVariant& AValue, bool AIsInplace) {
  // Both objects must live until Paint returns, since the view info's font may point into the view
  // data.
  const std::unique_ptr<TmzCustomEditViewData> viewData = CreateViewData(AStyle, AIsInplace);
  const std::unique_ptr<TmzCustomEditViewInfo> viewInfo = CreateViewInfo();
  viewData->CalculateViewInfo(ACanvas, ABounds, {-1, -1}, mbLeft, {}, *viewInfo, false);
  viewData->EditValueToDrawValue(ACanvas, AValue, *viewInfo);
  viewInfo->Paint(ACanvas);
}
