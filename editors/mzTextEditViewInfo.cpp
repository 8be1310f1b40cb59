/*
 * Works out how a text value is drawn and stores the result in the view info. EditValueToDrawValue
 * runs the inherited layout first, then derives the text rectangle, the rows of wrapped text and
 * the highlighted part, in that order because each step measures against the one before.
 * TextOffsets and SelectionColors supply the padding and colours for it. Nothing is painted here;
 * the canvas serves only for measuring, and its font is changed on the way.
 */
#include "editors/mzTextEditViewInfo.h"

#include <algorithm>
#include <string_view>

#include "editors/mzTextEdit.h"

namespace {
TmzTextFlags AlignmentFlags(TAlignment AHorz, TmzEditVertAlignment AVert) {
  TmzTextFlags flags = AHorz == taRightJustify ? tfAlignRight : AHorz == taCenter ? tfAlignHCenter : tfAlignLeft;
  flags |= AVert == taBottomJustify ? tfAlignBottom : AVert == taVCenter ? tfAlignVCenter : tfAlignTop;
  return flags;
}

// System colours are resolved to RGB before the bits are flipped, since a symbolic value holds no
// colour channels. For example 0x0000FF becomes 0xFFFF00.
TColor Inverse(TColor AColor) { return ColorToRGB(AColor) ^ 0xFFFFFF; }
}  // namespace

void TmzCustomTextEditViewInfo::Assign(const TmzContainerViewInfo& ASource) {
  TmzCustomEditViewInfo::Assign(ASource);
  const auto* source = dynamic_cast<const TmzCustomTextEditViewInfo*>(&ASource);
  // A source of another kind has only the inherited part copied; the fields below then keep their
  // values.
  if (!source) return;
  EditingStyle = source->EditingStyle;
  ReadOnly = source->ReadOnly;
  Password = source->Password;
  RowCount = source->RowCount;
}

TmzClientExtent TmzCustomTextEditViewData::TextOffsets() const {
  if (IsInplace()) return {};
  const auto* properties = static_cast<const TmzCustomTextEditProperties*>(Properties());
  const int style = properties->EditingStyle();
  // Without a caret (and in list-bound styles) the text sits one pixel further in.
  return {style == 2 || style == 3 ? 2 : 1, 1, 1, 1};
}

void TmzCustomTextEditViewData::SelectionColors(TColor& ABackground, TColor& AText) const {
  // clDefault serves as the mark for "not given", so it cannot itself be asked for as a highlight
  // colour.
  const bool background = SelBackgroundColor != clDefault, text = SelTextColor != clDefault;
  if (background && text) {
    ABackground = SelBackgroundColor;
    AText = SelTextColor;
  } else if (text) {
    AText = SelTextColor;
    ABackground = Inverse(SelTextColor);
  } else if (background) {
    ABackground = SelBackgroundColor;
    AText = Inverse(SelBackgroundColor);
  } else if (Style()->Color() == clHighlight) {
    // The selection colours would not show on a highlight-coloured value.
    ABackground = clBlack;
    AText = clWhite;
  } else {
    ABackground = clHighlight;
    AText = clHighlightText;
  }
}

void TmzCustomTextEditViewData::EditValueToDrawValue(TmzCanvas& ACanvas, const TVariant& AEditValue,
                                                     TmzCustomEditViewInfo& AViewInfo) {
  // Must come first: the code below reads ClientRect, Text, TextFlags and IncSearchLength from the
  // view info before it changes them.
  TmzCustomEditViewData::EditValueToDrawValue(ACanvas, AEditValue, AViewInfo);
  auto& v = static_cast<TmzCustomTextEditViewInfo&>(AViewInfo);
  const auto* properties = static_cast<const TmzCustomTextEditProperties*>(Properties());
  v.EditingStyle = properties->EditingStyle();
  v.ReadOnly = properties->ReadOnly();
  v.Password = properties->EchoMode() == eemPassword;
  v.RowCount = 1;
  // Set before any measuring, so that row height and text widths belong to the font of the value.
  if (v.Font) ACanvas.Font().Assign(*v.Font);

  // The text rectangle: the client area less the text offsets, stand-alone at least one row high.
  const TmzClientExtent offsets = TextOffsets();
  v.TextRect = {v.ClientRect.Left + offsets.Left, v.ClientRect.Top + offsets.Top,
                v.ClientRect.Right - offsets.Right, v.ClientRect.Bottom - offsets.Bottom};
  // The sample has a capital and a descender, so its height is that of a full row. At least 1 is
  // kept because the height is a divisor below.
  TRect row{0, 0, 1000, 0};
  ACanvas.CalcTextRect("Zg", row, tfAlignLeft | tfAlignTop | tfSingleLine);
  const int rowHeight = std::max(1, row.Height());
  // The growth may use up the bottom padding but stops at the client edge: with a client area from
  // 0 to 16, offsets of 1 and rows of 16, the text runs from 1 to 16, not to 17.
  if (!IsInplace() && v.TextRect.Height() < rowHeight)
    v.TextRect.Bottom = std::min(v.TextRect.Top + rowHeight, v.ClientRect.Bottom);

  TmzEditVertAlignment vert = VertAlignment();
  const TmzTextFlags ellipsis = EndEllipsis ? tfShowEndEllipsis : 0;
  const bool listBound = v.EditingStyle == 1 || v.EditingStyle == 2;
  if (AutoHeight && !listBound && properties->SupportedOperations().Contains(esoSupportsAutoHeight) &&
      !v.Text.empty()) {
    // Rows of the text wrapped at words, as wide as the text rectangle (a right-aligned text gets
    // the pixel its last column needs).
    TRect measure{v.TextRect.Left, v.TextRect.Top, v.TextRect.Right + (HorzAlignment() == taRightJustify ? 1 : 0),
                  v.TextRect.Top};
    ACanvas.CalcTextRect(v.Text, measure, tfAlignLeft | tfAlignTop | tfWordBreak);
    // Rounds to the nearest row, so a measured height slightly off a multiple still counts
    // properly: 45 with rows of 16 gives (45 + 8) / 16 = 3.
    v.RowCount = std::max(1, (measure.Height() + rowHeight / 2) / rowHeight);
    if (v.RowCount > 1) {
      const int fitting = v.TextRect.Height() / rowHeight;
      // With 5 rows of 16 in a height of 40, 2 fit and the rectangle is cut to 32. One row is kept
      // even when none fits. RowCount still tells all 5.
      if (v.RowCount > fitting) {
        // Only whole rows are drawn, from the top.
        vert = taTopJustify;
        v.TextRect.Bottom = v.TextRect.Top + std::max(1, fitting) * rowHeight;
      }
      v.TextFlags = AlignmentFlags(HorzAlignment(), vert) | tfWordBreak | ellipsis;
    } else {
      v.TextFlags = AlignmentFlags(HorzAlignment(), vert) | tfSingleLine | ellipsis;
    }
  } else if (v.TextFlags & tfSingleLine) {
    v.TextFlags = AlignmentFlags(HorzAlignment(), vert) | tfSingleLine | ellipsis;
  }

  // The highlighted part: an explicit selection, else the incremental-search prefix.
  int start = 0, length = v.IncSearchLength;
  // The selection is clamped to the text: start 3 and length 10 in a text of 5 bytes highlight the
  // last 2.
  if (SelLength > 0) {
    start = std::clamp(SelStart, 0, int(v.Text.size()));
    length = std::clamp(SelLength, 0, int(v.Text.size()) - start);
  }
  v.IncSearchLength = length;
  v.IncSearchRect = {};
  SelectionColors(v.IncSearchColor, v.IncSearchTextColor);
  // Wrapped text gets no highlight rectangle, as one rectangle measured along a single line could
  // not cover it. The intersection below keeps the highlight of an overlong text inside the text
  // rectangle.
  if (length > 0 && (v.TextFlags & tfSingleLine)) {
    TRect text = v.TextRect;
    ACanvas.CalcTextRect(v.Text, text, v.TextFlags);
    const std::string_view all(v.Text);
    const int left = text.Left + ACanvas.MeasureTextWidth(all.substr(0, size_t(start)));
    const int width = ACanvas.MeasureTextWidth(all.substr(size_t(start), size_t(length)));
    v.IncSearchRect = IntersectRect({left, text.Top, left + width, text.Bottom}, v.TextRect);
  }
}
