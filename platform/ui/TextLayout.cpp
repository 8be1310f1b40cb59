// The platform text formatter, built on the canvas's measuring and output: split into lines (line
// breaks, word wrapping), shorten lines with ellipses, align, then draw line by line or only measure.
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Canvas.h"

namespace {
constexpr std::string_view Ellipsis = "...";

// Byte length of the UTF-8 character at AIndex, read from its first byte: 0xC3 >> 5 is 6, so 2
// bytes. An invalid first byte counts as 1 and a character cut off by the end of the text gets the
// bytes left, so loops stepping by it always advance and never pass the end. AIndex must be inside
// the text.
size_t CharLength(std::string_view AText, size_t AIndex) {
  const auto b = static_cast<unsigned char>(AText[AIndex]);
  size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
  return std::min(len, AText.size() - AIndex);
}

// Text has its '&' prefixes already removed, and the offsets count in that text, not in the
// caller's.
struct TLine {
  std::string Text;
  std::vector<size_t> Underlines;  // byte offsets of underlined characters
};

class TFormatter {
public:
  TFormatter(TCanvas& ACanvas, TTextFormat AFormat) : FCanvas(ACanvas), FFormat(AFormat) {}

  int Width(std::string_view AText) {
    if (AText.empty()) return 0;
    // Tabs are measured here under the same flag that selects TabbedTextOut for drawing.
    return Has(dtExpandTabs) ? FCanvas.TabbedTextExtent(AText).cx : FCanvas.TextWidth(AText);
  }
  // With several flags combined, true when at least one of them is set.
  bool Has(TTextFormat AFlag) const { return (FFormat & AFlag) != 0; }

  // Removes '&' prefixes, remembering which characters they underline.
  TLine StripPrefixes(std::string_view AText) const {
    TLine line;
    if (Has(dtNoPrefix)) {
      line.Text = AText;
      return line;
    }
    line.Text.reserve(AText.size());
    // "&Save && Exit" becomes "Save & Exit" with one underline at offset 0; the doubled '&' yields
    // a plain one.
    for (size_t i = 0; i < AText.size(); ++i) {
      if (AText[i] != '&') {
        line.Text += AText[i];
        continue;
      }
      if (i + 1 >= AText.size()) break;  // a trailing '&' shows nothing
      if (AText[i + 1] != '&') line.Underlines.push_back(line.Text.size());
      // For a multi-byte character this copies the first byte; the following rounds copy the rest,
      // as none of those bytes equals '&'.
      line.Text += AText[++i];
    }
    return line;
  }

  // The part of ALine from AStart to AEnd (underlines moved along).
  static TLine Slice(const TLine& ALine, size_t AStart, size_t AEnd) {
    TLine result;
    result.Text = ALine.Text.substr(AStart, AEnd - AStart);
    for (size_t u : ALine.Underlines)
      if (u >= AStart && u < AEnd) result.Underlines.push_back(u - AStart);
    return result;
  }

  // Wraps one paragraph into lines no wider than AWidth, breaking after spaces.
  void Wrap(const TLine& AParagraph, int AWidth, std::vector<TLine>& ALines) {
    const std::string& text = AParagraph.Text;
    size_t pos = 0;
    // An empty paragraph still yields a line, so blank lines keep their height.
    if (text.empty()) {
      ALines.push_back(AParagraph);
      return;
    }
    // Each round emits one line, adding words as long as the whole stretch from pos fits. With
    // every character 1 wide and AWidth 7, "one two three" gives "one two" and "three".
    while (pos < text.size()) {
      size_t lineEnd = pos;  // end of the accepted words (without trailing spaces)
      size_t next = pos;     // where the following line starts
      size_t scan = pos;
      while (scan < text.size()) {
        size_t wordEnd = scan;
        while (wordEnd < text.size() && text[wordEnd] == ' ') ++wordEnd;
        while (wordEnd < text.size() && text[wordEnd] != ' ') wordEnd += CharLength(text, wordEnd);
        if (Width(std::string_view(text).substr(pos, wordEnd - pos)) <= AWidth) {
          lineEnd = wordEnd;
          scan = wordEnd;
          continue;
        }
        // No word was accepted, yet the line must take something, or pos would never advance.
        if (lineEnd == pos) {
          // The first word alone is too wide: keep it whole, or break it between characters.
          lineEnd = wordEnd;
          if (Has(dtEditControl)) {
            // Starts with one full character even if that is wider than AWidth, for the same
            // reason.
            size_t end = pos + CharLength(text, pos);
            while (end < wordEnd) {
              const size_t more = end + CharLength(text, end);
              if (Width(std::string_view(text).substr(pos, more - pos)) > AWidth) break;
              end = more;
            }
            lineEnd = end;
          }
        }
        break;
      }
      // The spaces at the break belong to neither line.
      next = lineEnd;
      while (next < text.size() && text[next] == ' ') ++next;
      ALines.push_back(Slice(AParagraph, pos, lineEnd));
      pos = next;
    }
  }

  // Shortens a line that is wider than AWidth by the ellipsis flags.
  void Shorten(TLine& ALine, int AWidth) {
    if (Width(ALine.Text) <= AWidth) return;
    // Refers into ALine, so the shortened line is built separately and moved in last.
    const std::string& text = ALine.Text;
    if (Has(dtPathEllipsis)) {
      // Keeps the last path part whole and cuts before it. At 1 per character and AWidth 14,
      // "C:\docs\file.txt" becomes "C:...\file.txt". If not even one leading character fits, the
      // result is "..." and the last part, however wide.
      const size_t sep = text.find_last_of("\\/");
      if (sep != std::string::npos && sep > 0) {
        const std::string tail = text.substr(sep);
        size_t head = 0;
        for (size_t i = 0; i < sep; i += CharLength(text, i)) {
          const size_t more = i + CharLength(text, i);
          if (Width(text.substr(0, more) + std::string(Ellipsis) + tail) > AWidth) break;
          head = more;
        }
        TLine result = Slice(ALine, 0, head);
        result.Text += Ellipsis;
        result.Text += tail;
        ALine = std::move(result);
        return;
      }
    }
    // Without an ellipsis flag the line stays too wide. A path without a usable separator goes on
    // to be cut at its end.
    if (!Has(dtEndEllipsis | dtWordEllipsis | dtPathEllipsis)) return;
    size_t keep = 0;
    for (size_t i = 0; i < text.size(); i += CharLength(text, i)) {
      const size_t more = i + CharLength(text, i);
      if (Width(text.substr(0, more) + std::string(Ellipsis)) > AWidth) break;
      keep = more;
    }
    // A cut inside a word moves back to the space before it: at 1 per character and AWidth 12,
    // "open the file" first keeps 9 characters, then 8, giving "open the...". A word with no space
    // before it stays cut between characters.
    if (Has(dtWordEllipsis)) {
      const size_t space = text.rfind(' ', keep);
      if (space != std::string::npos && space > 0 && keep < text.size() && text[keep] != ' ') keep = space;
    }
    while (keep > 0 && text[keep - 1] == ' ' && Has(dtWordEllipsis)) --keep;
    TLine result = Slice(ALine, 0, keep);
    result.Text += Ellipsis;
    ALine = std::move(result);
  }

private:
  TCanvas& FCanvas;
  TTextFormat FFormat;
};
}  // namespace

// Strips prefixes, splits into lines, then either measures or draws. ARect changes only with
// dtCalcRect, which sets Right and Bottom; its width on entry is the wrapping width in both cases.
// The result is the height of the lines laid out.
int DrawFormattedText(TCanvas& ACanvas, std::string_view AText, TRect& ARect, TTextFormat AFormat) {
  TFormatter f(ACanvas, AFormat);
  const bool calc = f.Has(dtCalcRect);
  // Measuring goes on with an empty text, which gives a width of 0 and the height of one line.
  if (AText.empty() && !calc) return 0;
  const TTextMetrics& metrics = ACanvas.TextMetrics();
  const int lineHeight = metrics.Height + (f.Has(dtExternalLeading) ? metrics.ExternalLeading : 0);
  const int width = ARect.Width();

  const TLine all = f.StripPrefixes(AText);
  std::vector<TLine> lines;
  if (f.Has(dtSingleLine)) {
    lines.push_back(all);
  } else {
    size_t start = 0;
    const std::string& text = all.Text;
    // Runs one step past the last character so that the end of the text closes the last paragraph.
    // A trailing line break therefore adds an empty line: "a\n" gives "a" and "".
    for (size_t i = 0; i <= text.size(); ++i) {
      if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
      const TLine paragraph = TFormatter::Slice(all, start, i);
      if (f.Has(dtWordBreak))
        f.Wrap(paragraph, width, lines);
      else
        lines.push_back(paragraph);
      if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }

  // Measures the lines before any shortening, so ellipsis flags do not affect the result, and a
  // word too wide to wrap makes ARect wider than it was.
  if (calc) {
    int widest = 0;
    for (const TLine& line : lines) widest = std::max(widest, f.Width(line.Text));
    ARect.Right = ARect.Left + widest;
    ARect.Bottom = ARect.Top + int(lines.size()) * lineHeight;
    return int(lines.size()) * lineHeight;
  }

  if (f.Has(dtWordBreak) && f.Has(dtEditControl) && !f.Has(dtSingleLine)) {
    // Only lines that fit whole are kept, but at least one: a height of 50 with lines of 16 keeps
    // 3. The returned height then counts just these.
    const size_t whole = size_t(std::max(1, ARect.Height() / std::max(1, lineHeight)));
    if (lines.size() > whole) lines.resize(whole);
  }
  for (TLine& line : lines) f.Shorten(line, width);

  int y = ARect.Top;
  // Vertical alignment applies to single lines only, and dtVCenter wins over dtBottom. In a height
  // of 30, a line of 16 starts 7 below Top.
  if (f.Has(dtSingleLine)) {
    if (f.Has(dtVCenter))
      y = ARect.Top + (ARect.Height() - lineHeight) / 2;
    else if (f.Has(dtBottom))
      y = ARect.Bottom - lineHeight;
  }
  const bool clip = !f.Has(dtNoClip);
  // Must stay paired with RestoreState at the end, or the narrowed clip would outlast this call.
  if (clip) {
    ACanvas.SaveState();
    ACanvas.IntersectClipRect(ARect);
  }
  for (const TLine& line : lines) {
    // Measured after shortening, so the ellipsis counts in the alignment: a line of 60 centred in
    // 100 starts 20 from the left.
    const int lineWidth = f.Width(line.Text);
    int x = ARect.Left;
    if (AFormat & dtCenter)
      x = ARect.Left + (width - lineWidth) / 2;
    else if (AFormat & dtRight)
      x = ARect.Right - lineWidth;
    if (!line.Text.empty()) {
      if (f.Has(dtExpandTabs))
        ACanvas.TabbedTextOut(x, y, line.Text, x);
      else
        ACanvas.TextOut(x, y, line.Text);
    }
    for (size_t u : line.Underlines) {
      // Both edges are widths of the text from the line's start, so the bar lies under its
      // character wherever that falls. It is one pixel high, just below the ascent.
      const int x0 = x + f.Width(std::string_view(line.Text).substr(0, u));
      const int x1 = x + f.Width(std::string_view(line.Text).substr(0, u + CharLength(line.Text, u)));
      ACanvas.FillSolidRect({x0, y + metrics.Ascent + 1, x1, y + metrics.Ascent + 2}, ACanvas.Font().Color());
    }
    y += lineHeight;
  }
  if (clip) ACanvas.RestoreState();
  return int(lines.size()) * lineHeight;
}
