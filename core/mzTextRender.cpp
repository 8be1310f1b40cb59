// RenderText: make rows (estimate the fitting length by halving and binary search, then walk the
// characters for breaks), keep at most the row limit, position the rows, then draw each row with its
// justification, clip, ellipsis and highlight, restoring the canvas's device state at the end.
#include "core/mzTextRender.h"

#include <algorithm>
#include <climits>
#include <memory>

namespace {
constexpr std::string_view Ellipsis = "...";

// Byte length of the UTF-8 character at AIndex, from its lead byte: 0xC3 >> 5 is 6, so two bytes.
// A stray continuation byte counts as one, and a sequence cut off by the end of the text is
// shortened to what is left.
size_t CharLength(std::string_view AText, size_t AIndex) {
  const auto b = static_cast<unsigned char>(AText[AIndex]);
  const size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
  return std::min(len, AText.size() - AIndex);
}

class TRowMaker {
public:
  TRowMaker(TCanvas& ACanvas, const TextLayoutParams& AParams) : FCanvas(ACanvas), P(AParams) {}

  // Makes the same tab choice as DrawRowText; if the two differed, breaks and alignment would not
  // match the drawn text.
  int Extent(std::string_view AText) {
    if (AText.empty()) return 0;
    return P.ExpandTabs ? FCanvas.TabbedTextExtent(AText).cx : FCanvas.TextWidth(AText);
  }

  // Bytes of the first characters of ARest that fit in AWidth, estimated without walking them.
  size_t EstimateFit(std::string_view ARest, int AWidth) {
    std::vector<size_t>& starts = FStarts;  // byte offset of each character, plus the end
    starts.clear();
    for (size_t i = 0; i < ARest.size(); i += CharLength(ARest, i)) starts.push_back(i);
    starts.push_back(ARest.size());
    const int chars = int(starts.size()) - 1;
    auto extentOf = [&](int ACount) { return Extent(ARest.substr(0, starts[size_t(ACount)])); };
    // Text more than eight times too wide is not searched: the estimate drops to one character and
    // MakeRow measures from there. ARest must not be empty, or starts[1] would not exist.
    if (extentOf(chars) > 8 * AWidth) return starts[1];
    // With ten characters of 10 pixels and a width of 35, halving goes 10, 5, 2 and stops at 2,
    // which fits. The search between 2 and 10 then tries 6, 4 and 3 and ends at 3.
    int low = chars;
    while (low >= 2 && extentOf(low) > AWidth) low /= 2;
    int high = chars;
    while (low < high) {
      // Rounded up, so that with high == low + 1 the middle is high; rounded down it would be low
      // again and the loop would not end.
      const int mid = (low + high + 1) / 2;
      if (extentOf(mid) <= AWidth)
        low = mid;
      else
        high = mid - 1;
    }
    if (low > 1 && extentOf(low) > AWidth) --low;
    return starts[size_t(std::max(low, 1))];
  }

  // Makes the row starting at APos; returns where the next row starts.
  size_t MakeRow(std::string_view AText, size_t APos, bool AIsLast, int AWidth, TmzTextRow& ARow) {
    const std::string_view rest = AText.substr(APos);
    const bool justify = P.HorzAlignment == toJustify || P.HorzAlignment == toDistribute;
    // Justified and distributed rows wrap even without toWordBreak; the other alignments need the
    // flag.
    const bool wrapping = !P.SingleLine && !(P.HorzAlignment < toJustify && !P.WordBreak);
    const bool truncation = AIsLast && P.EndEllipsis && !P.WholeRowsOnly && !P.NoClip && !justify;
    const bool measuring = wrapping || truncation || P.SingleLine;
    const size_t estimate = measuring ? EstimateFit(rest, AWidth) : rest.size();

    size_t end = rest.size();
    int breaks = 0;
    size_t lastBreakEnd = std::string_view::npos;
    int lastBreakCount = 0;
    bool paragraphEnd = false;
    for (size_t i = 0; i < rest.size();) {
      const char c = rest[i];
      const size_t len = CharLength(rest, i);
      if ((c == '\r' || c == '\n') && !(truncation || P.SingleLine)) {
        end = i;
        paragraphEnd = true;
        break;
      }
      const bool isBreak = c == P.BreakChar || c == '\t';
      // Recorded before the width test below, so a space that itself crosses the width still ends
      // this row. With 10-pixel characters and a width of 25, "ab cd" gives the rows "ab " and
      // "cd".
      if (isBreak) {
        ++breaks;
        lastBreakEnd = i + len;
        lastBreakCount = breaks;
      }
      if (measuring && i + len > estimate && Extent(rest.substr(0, i + len)) > AWidth) {
        if (truncation || P.SingleLine) {
          // Keeps the character that overflows. The row's Width then exceeds the limit, which is
          // what RenderText tests to add the ellipsis.
          end = i + len;
          break;
        }
        if (wrapping && lastBreakEnd != std::string_view::npos) {
          end = lastBreakEnd;
          breaks = lastBreakCount;
          break;
        }
        if (wrapping && P.CharBreak) {
          // At least one character stays on the row.
          end = std::max(i, CharLength(rest, 0));
          if (isBreak) --breaks;
          break;
        }
        // Otherwise the word stays whole and the row runs on past the width.
      }
      i += len;
    }
    // Under toJustify the last row of a paragraph is not stretched; toDistribute stretches it too.
    if (paragraphEnd && P.HorzAlignment == toJustify) breaks = 0;
    // Trailing break characters would take a share of the widening and leave the last word short
    // of the right edge. The count can fall below zero if it was cleared just above; the clamp on
    // BreakCount absorbs that.
    if (justify) {
      while (end > 0 && (rest[end - 1] == P.BreakChar || rest[end - 1] == '\t')) {
        --end;
        --breaks;
      }
    }
    ARow.Text = rest.data();
    ARow.TextLength = int(end);
    ARow.Width = Extent(rest.substr(0, end));
    ARow.Height = P.CharHeight;
    ARow.BreakCount = std::max(breaks, 0);
    ARow.TextOffset = int(APos);

    // Break characters after the row are swallowed, including those just taken off a justified
    // row, so the next row does not begin with them.
    size_t next = APos + std::max<size_t>(end, 0);
    while (next < AText.size() && AText[next] == P.BreakChar) ++next;
    if (next < AText.size() && AText[next] == '\t') ++next;
    if (P.HorzAlignment == toJustify && (next >= AText.size() || AText[next] == '\r' || AText[next] == '\n'))
      ARow.BreakCount = 0;
    // CR LF passes as one line end, and so does either character alone. A line end that closes the
    // text adds no empty row, since MakeTextRows stops when nothing is left.
    if (next < AText.size() && AText[next] == '\r') ++next;
    if (next < AText.size() && AText[next] == '\n') ++next;
    if (next == APos) next += CharLength(AText, APos);  // always make progress
    return next;
  }

private:
  TCanvas& FCanvas;
  const TextLayoutParams& P;
  std::vector<size_t> FStarts;  // kept between rows to save an allocation per row
};

void PositionRows(const TextLayoutParams& P, const TRect& ARect, TmzTextRows& ARows) {
  const int count = int(ARows.size());
  if (count == 0) return;
  const int height = ARect.Height(), width = ARect.Width();
  int top = ARect.Top;
  if (P.VertAlignment == toAlignVCenter)
    top = ARect.Top + (height - count * P.RowHeight) / 2;
  else if (P.VertAlignment == toAlignBottom)
    top = ARect.Bottom - count * P.RowHeight + P.ExternalLeading;
  if (P.KeepTopInside) top = std::max(top, ARect.Top);
  int pitch = P.RowHeight, remainder = 0;
  // Rows are spread only if that leaves a gap between them. The rest of the division goes to the
  // first gaps, one pixel each: four rows of height 10 in 101 pixels get pitch 30 and remainder 1,
  // so their tops are 0, 31, 61 and 91 and the last row ends at 101.
  if (P.VertAlignment == toVertJustify && count > 1 &&
      double(P.CharHeight) < double(height - P.CharHeight) / (count - 1)) {
    pitch = (height - P.CharHeight) / (count - 1);
    remainder = (height - P.CharHeight) % (count - 1);
  }
  int y = top;
  for (int k = 0; k < count; ++k) {
    TmzTextRow& row = ARows[size_t(k)];
    row.Top = y;
    y += pitch + (k < remainder ? 1 : 0);
    if (P.HorzAlignment == toAlignCenter)
      row.Left = ARect.Left + (width - row.Width) / 2;
    else if (P.HorzAlignment == toAlignRight)
      row.Left = ARect.Right - row.Width;
    else
      row.Left = ARect.Left;
    if (P.KeepLeftInside) row.Left = std::max(row.Left, ARect.Left);
  }
}

void DrawRowText(TCanvas& ACanvas, const TextLayoutParams& P, const TmzTextRow& ARow, std::string_view AText) {
  if (P.ExpandTabs)
    ACanvas.TabbedTextOut(ARow.Left, ARow.Top, AText, ARow.Left);
  else
    ACanvas.TextOut(ARow.Left, ARow.Top, AText);
}
}  // namespace

TmzRenderTextFlags CanvasTextFlagsToRenderTextFlags(TmzTextFlags AFlags) {
  TmzRenderTextFlags result = 0;
  if (AFlags & tfAlignHCenter)
    result |= toAlignCenter;
  else if (AFlags & tfAlignRight)
    result |= toAlignRight;
  if (AFlags & tfAlignVCenter)
    result |= toAlignVCenter;
  else if (AFlags & tfAlignBottom)
    result |= toAlignBottom;
  if (AFlags & tfSingleLine) result |= toSingleLine;
  if (AFlags & tfWordBreak) result |= toWordBreak;
  return result;
}

// Alignments are numbers in a masked field, not single bits: toJustify is 3 and contains the bits
// of both toAlignCenter and toAlignRight, so whole values are compared. Justified and distributed
// alignments set no flag here and come back as left or top.
TmzTextFlags RenderTextFlagsToCanvasTextFlags(TmzRenderTextFlags AFlags) {
  TmzTextFlags result = 0;
  if ((AFlags & toHorzAlignMask) == toAlignCenter) result |= tfAlignHCenter;
  if ((AFlags & toHorzAlignMask) == toAlignRight) result |= tfAlignRight;
  if ((AFlags & toVertAlignMask) == toAlignVCenter) result |= tfAlignVCenter;
  if ((AFlags & toVertAlignMask) == toAlignBottom) result |= tfAlignBottom;
  if (AFlags & toSingleLine) result |= tfSingleLine;
  if (AFlags & toWordBreak) result |= tfWordBreak;
  return result;
}

// Measures with the font selected at this moment. The values are not renewed later, so the same
// font has to stay selected until the rows are drawn.
TextLayoutParams::TextLayoutParams(TCanvas& ACanvas, TmzRenderTextFlags AFlags) {
  const TTextMetrics& m = ACanvas.TextMetrics();
  CharHeight = m.Height;
  IsExternalLeading = (AFlags & toExternalLeading) != 0;
  ExternalLeading = IsExternalLeading ? m.ExternalLeading : 0;
  RowHeight = CharHeight + ExternalLeading;
  EndEllipsis = (AFlags & toEndEllipsis) != 0;
  EndEllipsisWidth = EndEllipsis ? ACanvas.TextWidth(Ellipsis) : 0;
  BreakChar = m.BreakChar;
  HorzAlignment = AFlags & toHorzAlignMask;
  VertAlignment = AFlags & toVertAlignMask;
  KeepLeftInside = (AFlags & toKeepLeftInside) != 0;
  KeepTopInside = (AFlags & toKeepTopInside) != 0;
  WordBreak = (AFlags & toWordBreak) != 0;
  SingleLine = (AFlags & toSingleLine) != 0;
  ExpandTabs = (AFlags & toExpandTabs) != 0;
  WholeRowsOnly = (AFlags & toWholeRowsOnly) != 0;
  NoClip = (AFlags & toNoClip) != 0;
  CharBreak = (AFlags & toCharBreak) != 0;
  CalcRect = (AFlags & toCalcRect) != 0;
  ReturnRowCount = (AFlags & toReturnRowCount) != 0;
  MaxCharWidth = m.MaxCharWidth;
  CharSet = m.CharSet;
}

bool MakeTextRows(TCanvas& ACanvas, const TextLayoutParams& AParams, std::string_view AText, const TRect& ARect,
                  int AMaxRowCount, TmzTextRows& ARows) {
  ARows.clear();
  if (AText.empty()) return false;
  TRowMaker maker(ACanvas, AParams);
  const TextLayoutParams& P = AParams;
  if (P.CalcRect && P.SingleLine) {
    TmzTextRow row;
    row.Text = AText.data();
    row.TextLength = int(AText.size());
    row.Width = maker.Extent(AText);
    row.Height = P.CharHeight;
    ARows.push_back(row);
    return false;
  }
  const int width = std::max(1, ARect.Width()), height = ARect.Height();
  size_t pos = 0;
  while (pos < AText.size()) {
    if (ARows.size() == ARows.capacity()) ARows.reserve(ARows.size() + 4);
    const int count = int(ARows.size()) + 1;
    const int accumulated = P.RowHeight * count;
    bool last;
    // Decides whether the row about to be made ends the layout. Measured text, or text not aligned
    // to the top, needs its rows whatever the height, so the row limit alone stops it. Otherwise
    // the height does: with 50 pixels and rows of 20, whole rows stop after 2 (50 < 60), others
    // after 3. The limit is not consulted there; RenderText trims the surplus.
    if (P.SingleLine)
      last = true;
    else if (P.VertAlignment != toAlignTop || P.CalcRect)
      last = AMaxRowCount > 0 && count >= AMaxRowCount;
    else if (P.WholeRowsOnly && !P.NoClip)
      last = height < accumulated + P.RowHeight;
    else
      last = height < accumulated;
    TmzTextRow row;
    pos = maker.MakeRow(AText, pos, last, width, row);
    ARows.push_back(row);
    if (last) break;
  }
  return pos < AText.size();
}

int RenderText(TCanvas& ACanvas, std::string_view AText, TRect& ARect, int ARightIndent, int ALeftIndent,
               int AMaxRowCount, TColor AHighlightTextColor, TColor AHighlightBkColor, int AHighlightLength,
               int AHighlightStart, TmzRenderTextFlags AFlags) {
  if (AText.empty()) return 0;
  const TextLayoutParams P(ACanvas, AFlags);
  TRect work{ARect.Left + ALeftIndent, ARect.Top, ARect.Right - ARightIndent, ARect.Bottom};
  if (P.CalcRect ? work.Width() <= 0 : work.IsEmpty()) return 0;

  TmzTextRows rows;
  const bool remained = MakeTextRows(ACanvas, P, AText, work, AMaxRowCount, rows);
  const size_t limit = AMaxRowCount > 0 ? size_t(AMaxRowCount) : SIZE_MAX;

  if (P.CalcRect) {
    int widest = 0;
    for (size_t k = 0; k < std::min(rows.size(), limit); ++k) widest = std::max(widest, rows[k].Width);
    work.Right = work.Left + widest;
    // An unbreakable word can make the rectangle wider than it was, so the rows are wrapped again.
    // With word breaking, 10-pixel characters and a width of 50, "abcdefgh ij kl mn" first makes
    // three rows, the widest 90; at 90 "ij kl mn" fits on one row and two remain.
    if (rows.size() > 1) MakeTextRows(ACanvas, P, AText, work, AMaxRowCount, rows);
    if (rows.size() > limit) rows.resize(limit);
    PositionRows(P, work, rows);
    work.Bottom = rows.back().Top + P.CharHeight;
    ARect = {work.Left - ALeftIndent, work.Top, work.Right + ARightIndent, work.Bottom};
  } else {
    // With toWholeRowsOnly the last row is broken like the others, so its width does not show that
    // text was left over. This flag carries that to the ellipsis test.
    const bool cut = AMaxRowCount > 0 && (rows.size() > limit || (rows.size() == limit && remained)) &&
                     P.EndEllipsis && P.WholeRowsOnly && !P.SingleLine;
    if (rows.size() > limit) rows.resize(limit);
    PositionRows(P, work, rows);
    const int textLength = int(AText.size());
    if (AHighlightStart < 0 || AHighlightStart >= textLength) AHighlightLength = 0;
    AHighlightLength = std::max(0, std::min(AHighlightLength, textLength - AHighlightStart));

    ACanvas.SaveState();
    ACanvas.SetBackgroundMode(bkTransparent);
    std::unique_ptr<TBrushHandle> highlightBrush;
    if (AHighlightLength > 0) highlightBrush = TBrushHandle::CreateSolid(AHighlightBkColor);
    TRowMaker maker(ACanvas, P);
    const int width = work.Width();
    for (size_t k = 0; k < rows.size(); ++k) {
      const TmzTextRow& row = rows[k];
      const bool last = k + 1 == rows.size();
      // An empty row has nothing to draw, but if the row limit cut the text here it still shows
      // the ellipsis.
      if (row.TextLength == 0) {
        if (last && cut) ACanvas.TextOut(row.Left, row.Top, Ellipsis);
        continue;
      }
      const bool ellipsisRow = P.EndEllipsis && last && (cut || row.Width > width);
      const bool justified =
          (P.HorzAlignment == toJustify || P.HorzAlignment == toDistribute) && !ellipsisRow && row.BreakCount > 0;
      // The missing width is shared among the break characters: a row of 80 in 100 with four
      // breaks gains 5 pixels at each. The setting stays until the highlight is drawn, so both
      // drawings use the same spacing.
      if (justified) ACanvas.SetTextJustification(width - row.Width, row.BreakCount);
      const bool inside = row.Left >= work.Left && row.Left + row.Width <= work.Right && row.Top >= work.Top &&
                          row.Top + P.RowHeight <= work.Bottom;
      const bool clipped = !P.NoClip && !inside;
      if (clipped) {
        ACanvas.SaveState();
        ACanvas.IntersectClipRect(
            {work.Left, std::max(row.Top, work.Top), work.Right, std::min(row.Top + P.RowHeight, work.Bottom)});
      }
      std::string_view text(row.Text, size_t(row.TextLength));
      int rowWidth = row.Width;
      if (ellipsisRow) {
        size_t fit = size_t(ACanvas.TextFitCount(text, width - P.EndEllipsisWidth));
        // At least one character is kept even if nothing fits beside the ellipsis; the ellipsis
        // may then pass the right edge and is clipped below.
        if (fit == 0) fit = CharLength(text, 0);
        text = text.substr(0, fit);
        rowWidth = maker.Extent(text);
      }
      DrawRowText(ACanvas, P, row, text);

      // Intersects the highlight with the bytes actually drawn, in offsets of the whole text. For
      // a highlight of 4 bytes at 7 and a ten-byte row at offset 5, the range is 7 to 11, so x0 is
      // extents[1] and x1 is extents[5]: an entry holds the width up to and including its byte.
      const int start = std::max(AHighlightStart, row.TextOffset);
      const int end = std::min(AHighlightStart + AHighlightLength, row.TextOffset + int(text.size()));
      if (highlightBrush && start < end) {
        std::vector<int> extents;
        ACanvas.TextFitCount(text, INT_MAX, &extents);
        int x0 = start > row.TextOffset ? extents[size_t(start - row.TextOffset - 1)] : 0;
        int x1 = extents[size_t(end - row.TextOffset - 1)];
        const bool rightToLeft = (P.CharSet == 134 || P.CharSet == 136 || P.CharSet == 178) &&
                                 static_cast<unsigned char>(text[0]) >= 0x80;
        if (rightToLeft) {
          const int mirroredStart = rowWidth - x1;
          x1 = rowWidth - x0;
          x0 = mirroredStart;
        }
        const TRect box{row.Left + x0, row.Top, row.Left + x1, row.Top + row.Height};
        ACanvas.SaveState();
        // The whole row is drawn a second time inside this clip, so the highlighted characters
        // land exactly where the first drawing put them.
        ACanvas.IntersectClipRect(box);
        ACanvas.FillRect(box, *highlightBrush);
        const TColor textColor = ACanvas.Font().Color();
        ACanvas.Font().SetColor(AHighlightTextColor);
        DrawRowText(ACanvas, P, row, text);
        ACanvas.Font().SetColor(textColor);
        ACanvas.RestoreState();
      }
      if (ellipsisRow) {
        const int x = row.Left + rowWidth;
        if (x < work.Right) {
          const bool fits = x + P.EndEllipsisWidth <= work.Right;
          if (!P.NoClip && !fits) {
            ACanvas.SaveState();
            ACanvas.IntersectClipRect(work);
          }
          ACanvas.TextOut(x, row.Top, Ellipsis);
          if (!P.NoClip && !fits) ACanvas.RestoreState();
        }
      }
      if (clipped) ACanvas.RestoreState();
      if (justified) ACanvas.SetTextJustification(0, 0);
    }
    ACanvas.RestoreState();
  }

  // Counted from the top of the rectangle, so the offset of centred or bottom-aligned text is
  // included: two rows of 20 centred in 100 start at 30 and give 70, not 40.
  const int height = rows.back().Top + P.CharHeight - work.Top;
  if (P.ReturnRowCount || height == 0) return int(rows.size());
  return height;
}
