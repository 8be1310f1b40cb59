/*
 * Paints a laid-out container or editor value from rectangles, colours and states computed
 * beforehand, and answers hit tests and repaint questions from the same data. Painting goes from
 * back to front: shadow, border and background, then the buttons with their content, then the
 * text. Where native painting applies, the system theme draws the frame and button faces;
 * otherwise they are built here from lines and fills. Painting changes nothing in the view info,
 * so one layout can be painted repeatedly. Offset and Assign have to stay in step with the fields
 * that painting reads.
 */
#include "editors/mzEditViewInfo.h"

#include <algorithm>
#include <optional>

#include "core/mzClipScope.h"
#include "lookandfeel/mzOffice11Painter.h"
#include "lookandfeel/mzTheme.h"
#include "lookandfeel/mzUltraFlatPainter.h"

namespace {
constexpr int ShadowSize = 3;

// An empty rectangle is skipped, so callers may pass what is left after shrinking a small area.
// The brush colour is not restored afterwards.
void Fill(TmzCanvas& ACanvas, const TRect& R, TColor AColor) {
  if (R.IsEmpty()) return;
  ACanvas.SetBrushColor(AColor);
  ACanvas.FillRect(R);
}

TmzButtonState PainterState(TmzEditButtonState AState) {
  switch (AState) {
    case ebstDisabled:
      return mzbsDisabled;
    case ebstPressed:
      return mzbsPressed;
    case ebstHot:
      return mzbsHot;
    default:
      return mzbsNormal;
  }
}

// Draws twice for a disabled look: highlight offset by (1, 1), then shadow.
template <class TDraw>
void DrawEmbossedIfDisabled(bool ADisabled, TColor AColor, const TRect& R, TDraw&& ADraw) {
  if (!ADisabled) {
    ADraw(R, AColor);
    return;
  }
  // The shadow copy goes last so that it stays whole where the two overlap, leaving the highlight
  // as a rim at the lower right. AColor plays no part in this look.
  TRect shifted = R;
  OffsetRect(shifted, 1, 1);
  ADraw(shifted, clBtnHighlight);
  ADraw(R, clBtnShadow);
}
}  // namespace

// --- TmzContainerViewInfo ------------------------------------------------------------------------

TRect TmzContainerViewInfo::FrameBounds() const {
  // With BorderRect (2, 2, 50, 20), BorderWidth 2 and bRight but not bBottom in Edges, the result
  // is (0, 0, 52, 20).
  TRect r = BorderRect;
  r.Left -= BorderWidth;
  r.Top -= BorderWidth;
  if (Edges.Contains(bRight)) r.Right += BorderWidth;
  if (Edges.Contains(bBottom)) r.Bottom += BorderWidth;
  return r;
}

void TmzContainerViewInfo::Paint(TmzCanvas& ACanvas) const {
  // The native path replaces all the steps below, so Shadow and BorderStyle have no effect there.
  if (NativeStyle) {
    PaintNativeBackground(ACanvas);
    return;
  }
  // The background is filled after the border, so a BackgroundBounds that reached into the frame
  // would cover it.
  const TRect frame = FrameBounds();
  if (Shadow) PaintShadow(ACanvas, frame);
  PaintBorder(ACanvas, frame);
  if (!Transparent) Fill(ACanvas, BackgroundBounds(), BackgroundColor);
}

void TmzContainerViewInfo::PaintShadow(TmzCanvas& ACanvas, const TRect& AFrame) const {
  // The right strip includes the corner and the bottom strip stops before it, so they do not
  // overlap. A frame of (0, 0, 50, 20) gives (50, 3, 53, 23) and (3, 20, 50, 23).
  Fill(ACanvas, {AFrame.Right, AFrame.Top + ShadowSize, AFrame.Right + ShadowSize, AFrame.Bottom + ShadowSize},
       clBtnShadow);
  Fill(ACanvas, {AFrame.Left + ShadowSize, AFrame.Bottom, AFrame.Right, AFrame.Bottom + ShadowSize}, clBtnShadow);
}

void TmzContainerViewInfo::PaintBorder(TmzCanvas& ACanvas, TRect AFrame) const {
  switch (BorderStyle) {
    case cbsNone:
      break;
    case cbsFlat:
      ACanvas.Draw3DEdge(AFrame, true, true, Edges);
      InflateRect(AFrame, -1, -1);
      ACanvas.FrameRect(AFrame, clBtnFace);
      break;
    case cbs3D:
      ACanvas.Draw3DEdge(AFrame, true, true, Edges);
      InflateRect(AFrame, -1, -1);
      ACanvas.DrawTwoColorFrame(AFrame, cl3DDkShadow, cl3DLight, Edges);
      break;
    default:  // single, thick, and the flat kinds drawn as a single line
      ACanvas.FrameRect(AFrame, BorderColor, BorderWidth);
      break;
  }
}

void TmzContainerViewInfo::PaintNativeBackground(TmzCanvas& ACanvas) const {
  // Without a theme handle the frame is skipped but the background is still filled. The fill uses
  // BorderRect, not BackgroundBounds, so the themed frame outside it stays visible for an in-place
  // value too.
  if (TThemeHandle theme = GetThemeHandle(thEdit))
    DrawThemeBackground(theme, ACanvas.Canvas(), epEditText, NativeState, Bounds);
  if (!Transparent) Fill(ACanvas, BorderRect, BackgroundColor);
}

void TmzContainerViewInfo::Offset(int ADX, int ADY) {
  OffsetRect(Bounds, ADX, ADY);
  OffsetRect(BorderRect, ADX, ADY);
  OffsetRect(ClientRect, ADX, ADY);
}

void TmzContainerViewInfo::Assign(const TmzContainerViewInfo& ASource) {
  Bounds = ASource.Bounds;
  BorderRect = ASource.BorderRect;
  ClientRect = ASource.ClientRect;
  BorderStyle = ASource.BorderStyle;
  BorderWidth = ASource.BorderWidth;
  BorderColor = ASource.BorderColor;
  BackgroundColor = ASource.BackgroundColor;
  Edges = ASource.Edges;
  Shadow = ASource.Shadow;
  StateFlags = ASource.StateFlags;
  NativeStyle = ASource.NativeStyle;
  NativePart = ASource.NativePart;
  NativeState = ASource.NativeState;
  Transparent = ASource.Transparent;
}

// --- TmzCustomEditViewInfo -----------------------------------------------------------------------

TRect TmzCustomEditViewInfo::BackgroundBounds() const {
  // In-place content offsets are padding of the cell: they take the background too.
  return Inplace ? Bounds : BorderRect;
}

// The inherited painting must come first: its background fill may span the whole Bounds and would
// wipe out buttons and text drawn earlier.
void TmzCustomEditViewInfo::Paint(TmzCanvas& ACanvas) const {
  TmzContainerViewInfo::Paint(ACanvas);
  PaintButtons(ACanvas);
  PaintText(ACanvas);
}

void TmzCustomEditViewInfo::PaintText(TmzCanvas& ACanvas) const {
  if (Text.empty() || TextRect.IsEmpty()) return;
  TCanvas& canvas = ACanvas.Canvas();
  // The transparent mode keeps the text from erasing the background behind its characters. The
  // caller's mode is put back at the end, but the font changes stay on the canvas.
  const TBackgroundMode mode = canvas.BackgroundMode();
  canvas.SetBackgroundMode(bkTransparent);
  // The colour is set after Assign, because the assigned font brings its own colour.
  if (Font) ACanvas.Font().Assign(*Font);
  ACanvas.Font().SetColor(TextColor);
  ACanvas.DrawText(Text, TextRect, TextFlags);
  if (IncSearchLength > 0 && !IncSearchRect.IsEmpty()) {
    // The match is the same text drawn again, clipped to its own box, so it lines up exactly.
    const TmzClipScope clip(ACanvas);
    ACanvas.IntersectClip(IncSearchRect);
    // This fill hides the first drawing of the match, so its edges do not show through the second
    // one in another colour.
    Fill(ACanvas, IncSearchRect, IncSearchColor);
    ACanvas.Font().SetColor(IncSearchTextColor);
    ACanvas.DrawText(Text, TextRect, TextFlags);
  }
  canvas.SetBackgroundMode(mode);
}

void TmzCustomEditViewInfo::PaintButtons(TmzCanvas& ACanvas) const {
  for (int i = 0; i < int(ButtonsInfo.size()); ++i) PaintButton(ACanvas, i);
}

void TmzCustomEditViewInfo::PaintButton(TmzCanvas& ACanvas, int AIndex) const {
  const TmzEditButtonViewInfo& button = ButtonsInfo[size_t(AIndex)];
  if (button.VisibleBounds.IsEmpty()) return;
  // The clip is needed only for a partly hidden button and lasts until the method returns, so it
  // covers the content too. A button at 40..60 that is visible to 52 is drawn at full size and cut
  // at 52, not squeezed.
  std::optional<TmzClipScope> clip;
  if (button.VisibleBounds != button.Bounds) {
    clip.emplace(ACanvas);
    ACanvas.IntersectClip(button.VisibleBounds);
  }
  TRect r = button.Bounds;
  const TmzEditButtonState state = button.ButtonState;
  const bool pressed = state == ebstPressed;
  // The inner side faces the text: the right side of a left-aligned button, the left side of the
  // others.
  const TmzBorder inner = button.LeftAlignment ? bRight : bLeft;
  const TmzBorder outer = button.LeftAlignment ? bLeft : bRight;
  TColor face = button.Transparent ? BackgroundColor : clBtnFace;
  TColor content = button.Kind == bkText ? button.TextColor : clBtnText;

  if (NativeStyle && VisualStylesUsable(button.IsSingleDownButton ? thComboBox : thButton)) {
    // The theme numbers its states 1 normal, 2 hot, 3 pressed, 4 disabled, which is not the order
    // of TmzEditButtonState, so a cast would pick the wrong look.
    const int nativeState = state == ebstDisabled ? 4 : state == ebstPressed ? 3 : state == ebstHot ? 2 : 1;
    if (button.IsSingleDownButton)
      DrawThemeBackground(GetThemeHandle(thComboBox), ACanvas.Canvas(), cpDropDownButton, nativeState, r);
    else
      DrawThemeBackground(GetThemeHandle(thButton), ACanvas.Canvas(), bpPushButton, nativeState, r);
    // The combo box part already includes its arrow. A push button part is only a face, so its
    // content is drawn here, 3 pixels in from each side.
    if (!button.IsSingleDownButton) {
      InflateRect(r, -3, -3);
      PaintButtonContent(ACanvas, button, r, content);
    }
    return;
  }

  // Each style draws its frame and shrinks r past it, so the common fill below paints only the
  // face and leaves the frame lines alone.
  switch (ButtonStyle) {
    case btsFlat:
      ACanvas.FrameRect(r, face, 1, {bLeft});
      ACanvas.FrameRect(r, face, 1, {bRight});
      // For a button spanning 0..20 the side lines take 0 and 19, the edge frame runs over 1..19,
      // and the face is left with 2..18.
      InflateRect(r, -1, 0);
      ACanvas.DrawTwoColorFrame(r, pressed ? clBtnShadow : clBtnHighlight, pressed ? clBtnHighlight : clBtnShadow);
      InflateRect(r, -1, -1);
      break;
    case btsSimple:
      // A transparent button leaves this outer ring unpainted, but r shrinks all the same, so the
      // content sits in the same place either way.
      if (!button.Transparent) ACanvas.FrameRect(r, BackgroundColor);
      InflateRect(r, -1, -1);
      ACanvas.FrameRect(r, face, 1, {bLeft, bRight});
      InflateRect(r, -1, 0);
      break;
    case btsHotFlat: {
      // This style replaces both colours chosen above, a caption's own TextColor included. Pressed
      // inverts the button: a clBtnText face with clWindow content.
      face = state == ebstPressed ? clBtnText : state == ebstHot ? clBtnShadow : clBtnFace;
      content = (state == ebstDisabled || state == ebstNormal) ? clBtnText
                : (button.Transparent && state == ebstHot)     ? clBtnShadow
                                                               : clWindow;
      if (BorderWidth > 0) {
        ACanvas.FrameRect(r, clBtnShadow);  // the button meets the editor's border
      } else {
        // With no editor border to meet, the button draws its own top, bottom and outer lines, and
        // the inner side takes the face colour.
        ACanvas.FrameRect(r, clBtnShadow, 1, {bTop, bBottom, outer});
        ACanvas.FrameRect(r, face, 1, {inner});
      }
      InflateRect(r, -1, -1);
      break;
    }
    case btsUltraFlat:
    case btsOffice11: {
      const bool office11 = ButtonStyle == btsOffice11;
      const TmzLookAndFeelPainterClass painter =
          office11 ? static_cast<TmzLookAndFeelPainterClass>(TmzOffice11LookAndFeelPainter::Instance())
                   : TmzUltraFlatLookAndFeelPainter::Instance();
      if (state == ebstHot || state == ebstPressed) {
        face = painter->GetButtonColor(PainterState(state));
        const TColor line = office11 ? Office11Colors().HighlightBorder : clHighlight;
        // Sides shared with the editor's border keep the border's line.
        ACanvas.FrameRect(r, line, 1, BorderWidth > 0 ? TmzBorders{inner} : mzBordersAll);
      } else {
        if (!button.Transparent && state == ebstNormal && office11) face = painter->GetButtonColor(mzbsNormal);
        // The ring is drawn in the background colour at the same thickness as the hot line, so the
        // content does not move when the mouse enters.
        ACanvas.FrameRect(r, BackgroundColor);
      }
      InflateRect(r, -1, -1);
      break;
    }
    default:  // bts3D
      // Both looks use up two pixels on each side, so pressing moves the content only by the
      // offset applied after the fill.
      if (pressed) {
        ACanvas.FrameRect(r, clBtnShadow);
        InflateRect(r, -1, -1);
        ACanvas.FrameRect(r, face);
      } else {
        ACanvas.DrawTwoColorFrame(r, cl3DLight, cl3DDkShadow);
        InflateRect(r, -1, -1);
        ACanvas.DrawTwoColorFrame(r, clBtnHighlight, clBtnShadow);
      }
      InflateRect(r, -1, -1);
      break;
  }
  Fill(ACanvas, r, face);
  // Only the content shifts. Moving r before the fill would leave a strip of the face unpainted
  // and run over the frame at the right and bottom.
  if (pressed) OffsetRect(r, 1, 1);
  PaintButtonContent(ACanvas, button, r, content);
}

void TmzCustomEditViewInfo::PaintButtonContent(TmzCanvas& ACanvas, const TmzEditButtonViewInfo& AButton,
                                               TRect AContent, TColor AContentColor) const {
  if (AContent.IsEmpty()) return;
  const bool disabled = AButton.ButtonState == ebstDisabled;
  switch (AButton.Kind) {
    case bkEllipsis: {
      // Three square dots stand two pixels apart. A content width of 16 gives size 2 and a total
      // of 10, so dots start at 3, 7 and 11; a width of 11 gives size 1 and a total of 7, with
      // dots at 2, 5 and 8.
      const int size = AContent.Width() > 11 ? 2 : 1;
      const int width = 3 * size + 2 * 2;
      const int x = AContent.Left + (AContent.Width() - width) / 2;
      const int y = AContent.Top + (AContent.Height() - size) / 2;
      DrawEmbossedIfDisabled(
          disabled, AContentColor, TRect{x, y, x + size, y + size}, [&](const TRect& R, TColor AColor) {
            for (int i = 0; i < 3; ++i)
              Fill(ACanvas, {R.Left + i * (size + 2), R.Top, R.Left + i * (size + 2) + size, R.Bottom}, AColor);
          });
      break;
    }
    case bkDown: {
      // A view info without a painter gets its arrow from the standard one.
      const TmzLookAndFeelPainterClass painter = Painter ? Painter : TmzStandardLookAndFeelPainter::Instance();
      DrawEmbossedIfDisabled(disabled, AContentColor, AContent, [&](const TRect& R, TColor AColor) {
        painter->PaintArrow(ACanvas, R, AColor, arDown);
      });
      break;
    }
    case bkGlyph:
      if (AButton.Glyph && !AButton.Glyph->Empty()) {
        // A glyph larger than the content is centred with a negative offset and trimmed on both
        // sides: 20 wide in 16 starts 2 pixels to the left. The disabled look is left to
        // PaintGlyph instead of being embossed.
        const TmzClipScope clip(ACanvas);
        ACanvas.IntersectClip(AContent);
        const int x = AContent.Left + (AContent.Width() - AButton.Glyph->Width()) / 2;
        const int y = AContent.Top + (AContent.Height() - AButton.Glyph->Height()) / 2;
        ACanvas.PaintGlyph(x, y, *AButton.Glyph, !disabled);
      }
      break;
    case bkText: {
      TCanvas& canvas = ACanvas.Canvas();
      const TBackgroundMode mode = canvas.BackgroundMode();
      canvas.SetBackgroundMode(bkTransparent);
      if (Font) ACanvas.Font().Assign(*Font);
      // The font colour is set inside the callback because a disabled caption is drawn twice, in
      // two colours.
      DrawEmbossedIfDisabled(disabled, AContentColor, AContent, [&](const TRect& R, TColor AColor) {
        ACanvas.Font().SetColor(AColor);
        ACanvas.DrawText(AButton.VisibleCaption, R,
                         tfAlignHCenter | tfAlignVCenter | tfSingleLine | tfShowPrefix | tfShowEndEllipsis);
      });
      canvas.SetBackgroundMode(mode);
      break;
    }
  }
}

void TmzCustomEditViewInfo::Offset(int ADX, int ADY) {
  TmzContainerViewInfo::Offset(ADX, ADY);
  OffsetRect(TextRect, ADX, ADY);
  OffsetRect(IncSearchRect, ADX, ADY);
  for (TmzEditButtonViewInfo& button : ButtonsInfo) {
    // Both rectangles move together, because PaintButton takes a difference between them as a sign
    // that the button is partly hidden.
    OffsetRect(button.Bounds, ADX, ADY);
    OffsetRect(button.VisibleBounds, ADX, ADY);
  }
}

void TmzCustomEditViewInfo::Assign(const TmzContainerViewInfo& ASource) {
  TmzContainerViewInfo::Assign(ASource);
  // A source that is only a container updates the inherited fields and leaves text and buttons as
  // they were. Font, Edit, Painter and the glyphs are copied as pointers, so both view infos then
  // refer to the same objects.
  const auto* source = dynamic_cast<const TmzCustomEditViewInfo*>(&ASource);
  if (!source) return;
  Font = source->Font;
  TextColor = source->TextColor;
  Inplace = source->Inplace;
  Selected = source->Selected;
  Edit = source->Edit;
  PressedButton = source->PressedButton;
  HotButton = source->HotButton;
  ButtonsInfo = source->ButtonsInfo;
  ButtonStyle = source->ButtonStyle;
  PopupBorderStyle = source->PopupBorderStyle;
  Painter = source->Painter;
  Text = source->Text;
  TextRect = source->TextRect;
  TextFlags = source->TextFlags;
  IncSearchLength = source->IncSearchLength;
  IncSearchRect = source->IncSearchRect;
  IncSearchColor = source->IncSearchColor;
  IncSearchTextColor = source->IncSearchTextColor;
}

std::unique_ptr<TmzRegion> TmzCustomEditViewInfo::GetUpdateRegion(const TmzCustomEditViewInfo& AOther) const {
  auto region = std::make_unique<TmzRegion>();
  // The button count is compared here because the loop below pairs buttons by index and would
  // otherwise read past the shorter list.
  if (BorderColor != AOther.BorderColor || BorderStyle != AOther.BorderStyle ||
      NativeState != AOther.NativeState || ButtonsInfo.size() != AOther.ButtonsInfo.size()) {
    region->CombineWith(TmzRegion(Bounds), rgoReplace);
    return region;
  }
  for (size_t i = 0; i < ButtonsInfo.size(); ++i)
    if (!(ButtonsInfo[i] == AOther.ButtonsInfo[i]))
      region->CombineWith(TmzRegion(ButtonsInfo[i].Bounds), rgoUnion);
  return region;
}

int TmzCustomEditViewInfo::ButtonAt(TPoint P) const {
  // The visible part is tested, so a point over the cut-off part of a button does not hit it.
  // Where buttons overlap, the lowest index wins.
  for (size_t i = 0; i < ButtonsInfo.size(); ++i)
    if (ButtonsInfo[i].VisibleBounds.Contains(P)) return int(i);
  return -1;
}
