#pragma once
// View infos of containers and editors: the geometry and colours of one painted value, computed by a
// view data object (mzEditViewData.h) and read by painting and hit testing. Nothing here measures or
// lays out while painting, except where a text's position follows from its alignment.
//
// Layout of an editor: Bounds is the whole area; BorderRect lies inside the border (Bounds less the
// client extent); the buttons are cut from BorderRect, and what remains is ClientRect, where the text
// is drawn. The frame is drawn around BorderRect, the shadow outside the frame.
#include <memory>
#include <string>
#include <vector>

#include "core/mzCanvas.h"
#include "editors/mzContainerStyle.h"
#include "editors/mzEditProperties.h"
#include "lookandfeel/mzLookAndFeelPainters.h"

class TmzCustomEdit;

// 0 disabled, 1 normal, 2 pressed, 3 hot.
enum TmzEditButtonState { ebstDisabled, ebstNormal, ebstPressed, ebstHot };

struct TmzEditButtonViewInfo {
  TRect Bounds;
  TRect VisibleBounds;  // Bounds clipped to the border rectangle
  TmzEditButtonState ButtonState = ebstNormal;
  TmzEditButtonKind Kind = bkDown;
  std::string Caption;
  std::string VisibleCaption;
  TColor TextColor = clBtnText;
  const TBitmap* Glyph = nullptr;  // the button's glyph, not owned; null when it has none
  bool Default = false;
  bool LeftAlignment = false;
  bool Stretchable = true;
  bool Transparent = false;
  bool Inplace = false;
  // The only button of the editor, of kind bkDown: drawn like a combo box button.
  bool IsSingleDownButton = false;
  int NativePart = 0;
  int NativeState = 0;
  int Width = 0;  // the width asked for (0: automatic)

  bool operator==(const TmzEditButtonViewInfo&) const = default;
};

class TmzContainerViewInfo : public TObject {
public:
  TRect Bounds;
  TRect BorderRect;
  TRect ClientRect;
  TmzContainerBorderStyle BorderStyle = cbsNone;
  int BorderWidth = 0;
  TColor BorderColor = clWindowFrame;
  TColor BackgroundColor = clWindow;
  TmzBorders Edges;
  bool Shadow = false;
  TmzContainerState StateFlags;
  bool NativeStyle = false;
  int NativePart = 0;
  int NativeState = 0;
  // The background is left as it is (a transparent in-place value).
  bool Transparent = false;

  // Shadow, border and background.
  virtual void Paint(TmzCanvas& ACanvas) const;
  virtual void Offset(int ADX, int ADY);
  void MoveBy(int ADX, int ADY) { Offset(ADX, ADY); }
  // Copies every field of ASource (of this class or a descendant).
  virtual void Assign(const TmzContainerViewInfo& ASource);
  // BorderRect grown by the border width on the left and top and on the right and bottom in Edges.
  TRect FrameBounds() const;

protected:
  // The rectangle filled with the background colour.
  virtual TRect BackgroundBounds() const { return BorderRect; }
  void PaintShadow(TmzCanvas& ACanvas, const TRect& AFrame) const;
  void PaintBorder(TmzCanvas& ACanvas, TRect AFrame) const;
  void PaintNativeBackground(TmzCanvas& ACanvas) const;
};

class TmzCustomEditViewInfo : public TmzContainerViewInfo {
public:
  // The font drawn with (the style's font, or the view data's visible font); not owned.
  const TFont* Font = nullptr;
  TColor TextColor = clWindowText;
  bool Inplace = false;
  bool Selected = false;
  TmzCustomEdit* Edit = nullptr;  // the editor served, or null; not owned
  int PressedButton = -1;
  int HotButton = -1;
  std::vector<TmzEditButtonViewInfo> ButtonsInfo;
  TmzEditButtonStyle ButtonStyle = bts3D;  // the effective one (never btsDefault)
  TmzEditPopupBorderStyle PopupBorderStyle = epbsSingle;
  TmzLookAndFeelPainterClass Painter = nullptr;

  // The value as drawn, where and how.
  std::string Text;
  TRect TextRect;
  TmzTextFlags TextFlags = tfAlignLeft | tfAlignTop | tfSingleLine | tfShowEndEllipsis;
  // The first IncSearchLength bytes of Text are the incremental-search match, drawn highlighted.
  int IncSearchLength = 0;
  TRect IncSearchRect;  // where the match stands
  TColor IncSearchColor = clHighlight;
  TColor IncSearchTextColor = clHighlightText;

  // Shadow, border, background, buttons, then the text.
  void Paint(TmzCanvas& ACanvas) const override;
  void PaintButtons(TmzCanvas& ACanvas) const;
  void PaintText(TmzCanvas& ACanvas) const;
  void Offset(int ADX, int ADY) override;
  void Assign(const TmzContainerViewInfo& ASource) override;
  // What must be repainted to go from AOther to this: the whole bounds unless the border colour,
  // border style, native state and the button count agree; else the union of the buttons that
  // differ (an empty region when nothing does).
  virtual std::unique_ptr<TmzRegion> GetUpdateRegion(const TmzCustomEditViewInfo& AOther) const;
  // The index of the button at P, or -1.
  int ButtonAt(TPoint P) const;

protected:
  TRect BackgroundBounds() const override;

private:
  void PaintButton(TmzCanvas& ACanvas, int AIndex) const;
  void PaintButtonContent(TmzCanvas& ACanvas, const TmzEditButtonViewInfo& AButton, TRect AContent,
                          TColor AContentColor) const;
};
