// Text output and measuring of the platform canvas. Text arrives as UTF-8; measuring positions are
// byte offsets into it, computed from Qt's shaping so that measured and drawn text agree.
#include <QtCore/QHash>
#include <QtGui/QGlyphRun>
#include <QtGui/QTextLayout>

#include <array>
#include <cmath>
#include <cstdint>

#include "platform/ui/Canvas.h"
#include "platform/ui/private/GraphicsQt.h"
#include "platform/ui/private/QtBridge.h"

namespace {
// Decodes UTF-8 into UTF-16; invalid bytes become U+FFFD one by one. When AUnitEnd is given it
// receives, per byte, the UTF-16 index just after that byte's character.
QString DecodeUtf8(std::string_view AText, std::vector<int>* AUnitEnd = nullptr) {
  bool ascii = true;
  for (char c : AText)
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  if (ascii) {
    if (AUnitEnd) {
      AUnitEnd->resize(AText.size());
      for (size_t i = 0; i < AText.size(); ++i) (*AUnitEnd)[i] = int(i) + 1;
    }
    return QString::fromLatin1(AText.data(), qsizetype(AText.size()));
  }
  QString result;
  result.reserve(qsizetype(AText.size()));
  if (AUnitEnd) AUnitEnd->assign(AText.size(), 0);
  size_t i = 0;
  while (i < AText.size()) {
    const auto b = static_cast<unsigned char>(AText[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool valid = len > 0 && i + len <= AText.size();
    for (int k = 1; valid && k < len; ++k) {
      const auto c = static_cast<unsigned char>(AText[i + k]);
      if ((c & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!valid) {
      len = 1;
      cp = 0xFFFD;
    }
    if (cp >= 0x10000) {
      result.append(QChar(QChar::highSurrogate(cp)));
      result.append(QChar(QChar::lowSurrogate(cp)));
    } else {
      result.append(QChar(char16_t(cp)));
    }
    if (AUnitEnd)
      for (int k = 0; k < len; ++k) (*AUnitEnd)[i + k] = int(result.size());
    i += size_t(len);
  }
  return result;
}

// Extra pixels of justification for the break character number AIndex (0-based).
int JustifyShare(int AExtra, int ABreaks, int AIndex) {
  if (ABreaks <= 0 || AIndex >= ABreaks) return 0;
  const int base = AExtra / ABreaks, rem = AExtra % ABreaks;
  return base + (AIndex < std::abs(rem) ? (rem < 0 ? -1 : 1) : 0);
}

// Widths of every prefix of AText: result[i] is the x position after i UTF-16 units.
std::vector<double> PrefixWidths(const QString& AText, const QFont& AFont) {
  std::vector<double> result(size_t(AText.size()) + 1, 0.0);
  if (AText.isEmpty()) return result;
  QTextLayout layout(AText, AFont);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(1e7);
  layout.endLayout();
  for (qsizetype i = 1; i <= AText.size(); ++i) result[size_t(i)] = line.cursorToX(int(i));
  return result;
}
// Widths of printable ASCII text without shaping it. For the fonts we use, shaping such text only
// applies pair kerning, so a text's width is the sum of its characters' advances plus one adjustment
// per adjacent pair, all in Qt's 1/64-pixel units: exactly what shaping the whole text gives, at a
// fraction of the cost (cell text is measured many times while rows are made). A font whose probe
// texts disagree with the sum (ligatures, contextual forms) is always shaped.
class TAsciiWidths {
public:
  static constexpr int First = 0x20, Count = 0x7F - 0x20;

  explicit TAsciiWidths(const QFontMetricsF& AMetrics) : FPair(size_t(Count) * Count, Unknown) {
    for (int c = 0; c < Count; ++c) FAdvance[size_t(c)] = Shaped(AMetrics, QString(QChar(First + c)));
    static constexpr const char* Probes[] = {"ffi ffl fi fl ff ft st ct Th office affluent",
                                             "The quick brown fox jumps over the lazy dog.",
                                             "AVATAR Type Yo. L'T WAVE www", "1/2 -- ... ``'' <<>> (x) [y] {z}"};
    for (const char* probe : Probes)
      if (Width(AMetrics, probe) != Shaped(AMetrics, QString::fromLatin1(probe))) FUsable = false;
  }

  bool Usable() const { return FUsable; }

  static bool Accepts(std::string_view AText) {
    for (char c : AText)
      if (c < First || c >= First + Count) return false;
    return true;
  }

  // AText must be accepted; the pair adjustments are measured on first use.
  std::int64_t Width(const QFontMetricsF& AMetrics, std::string_view AText) {
    std::int64_t sum = 0;
    int previous = -1;
    for (char c : AText) {
      const int index = c - First;
      sum += FAdvance[size_t(index)];
      if (previous >= 0) {
        int& pair = FPair[size_t(previous) * Count + size_t(index)];
        if (pair == Unknown) {
          const QChar chars[] = {QChar(First + previous), QChar(First + index)};
          pair = Shaped(AMetrics, QString(chars, 2)) - FAdvance[size_t(previous)] - FAdvance[size_t(index)];
        }
        sum += pair;
      }
      previous = index;
    }
    return sum;
  }

private:
  static constexpr int Unknown = INT32_MIN;
  static int Shaped(const QFontMetricsF& AMetrics, const QString& AText) {
    return int(std::lround(AMetrics.horizontalAdvance(AText) * 64));
  }

  std::array<int, Count> FAdvance{};
  std::vector<int> FPair;
  bool FUsable = true;
};

// One table per font, shared by every canvas; the canvas font changes far less often than it measures.
TAsciiWidths* AsciiWidthsFor(const TCanvas::TImpl& AImpl) {
  struct TEntry {
    TCanvas::TImpl::TFontKey Key;
    int Strategy;
    std::unique_ptr<TAsciiWidths> Widths;
  };
  static std::vector<TEntry> entries;
  static size_t last = 0;
  const int strategy = int(AImpl.QtFont.styleStrategy());
  auto matches = [&](const TEntry& AEntry) { return AEntry.Strategy == strategy && AEntry.Key == AImpl.FontKey; };
  if (last < entries.size() && matches(entries[last])) return entries[last].Widths.get();
  for (size_t i = 0; i < entries.size(); ++i)
    if (matches(entries[i])) {
      last = i;
      return entries[i].Widths.get();
    }
  // Bounded: a program that cycles through many fonts starts over.
  if (entries.size() >= 64) entries.clear();
  entries.push_back({AImpl.FontKey, strategy, std::make_unique<TAsciiWidths>(*AImpl.Metrics)});
  last = entries.size() - 1;
  return entries[last].Widths.get();
}
}  // namespace

const TTextMetrics& TCanvas::TextMetrics() {
  FImpl->EnsureFont(*this);
  return FImpl->TextMetrics;
}

void TCanvas::SetTextJustification(int AExtra, int ABreakCount) {
  FImpl->JustifyExtra = ABreakCount > 0 ? AExtra : 0;
  FImpl->JustifyBreaks = ABreakCount > 0 ? ABreakCount : 0;
}

TSize TCanvas::TextExtent(std::string_view AText) {
  if (AText.empty()) return {};
  FImpl->EnsureFont(*this);
  int width;
  TAsciiWidths* ascii = TAsciiWidths::Accepts(AText) ? AsciiWidthsFor(*FImpl) : nullptr;
  if (ascii && ascii->Usable())
    width = int(std::lround(double(ascii->Width(*FImpl->Metrics, AText)) / 64));
  else
    width = int(std::lround(FImpl->Metrics->horizontalAdvance(DecodeUtf8(AText))));
  if (FImpl->JustifyBreaks > 0) {
    // The break character is ASCII, so counting bytes counts the same characters as decoding would.
    int breaks = 0;
    for (char c : AText)
      if (c == FImpl->TextMetrics.BreakChar)
        width += JustifyShare(FImpl->JustifyExtra, FImpl->JustifyBreaks, breaks++);
  }
  return {width, FImpl->TextMetrics.Height};
}

int TCanvas::TextFitCount(std::string_view AText, int AMaxWidth, std::vector<int>* AExtents) {
  if (AExtents) AExtents->clear();
  if (AText.empty()) return 0;
  FImpl->EnsureFont(*this);
  std::vector<int> unitEnd;
  const QString text = DecodeUtf8(AText, &unitEnd);
  const std::vector<double> x = PrefixWidths(text, FImpl->QtFont);
  // Justification widens each break character, shifting everything after it.
  std::vector<int> extra(size_t(text.size()) + 1, 0);
  if (FImpl->JustifyBreaks > 0) {
    int breaks = 0, sum = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
      if (text[i] == QLatin1Char(FImpl->TextMetrics.BreakChar))
        sum += JustifyShare(FImpl->JustifyExtra, FImpl->JustifyBreaks, breaks++);
      extra[size_t(i) + 1] = sum;
    }
  }
  int fit = 0;
  bool fitting = true;
  if (AExtents) AExtents->resize(AText.size());
  for (size_t i = 0; i < AText.size(); ++i) {
    const int unit = unitEnd[i];
    const int width = int(std::lround(x[size_t(unit)])) + extra[size_t(unit)];
    if (AExtents) (*AExtents)[i] = width;
    // Only whole characters count: a byte fits when the character it ends fits.
    const bool lastByteOfChar = i + 1 == AText.size() || unitEnd[i + 1] != unit;
    if (fitting && lastByteOfChar) {
      if (width <= AMaxWidth)
        fit = int(i) + 1;
      else
        fitting = false;
    }
    if (!fitting && !AExtents) break;
  }
  return fit;
}

namespace {
// Draws one run of text with its cell's top-left at (X, Y) in the painter's current state.
void DrawRun(QPainter& APainter, double AX, int AY, int AAscent, const QString& AText) {
  APainter.drawText(QPointF(AX, AY + AAscent), AText);
}

// The shaped glyphs of texts drawn before, by font and text: views repaint the same texts again and
// again, and shaping costs about half of drawing a short text. Only plain one-line texts in fonts
// without decorations are kept (those draw the same as a glyph run); the cache forgets everything
// once it holds MaxShaped texts.
class TShapedTexts {
public:
  static constexpr qsizetype MaxShaped = 4096;

  // Null when AText is not plain or the font has decorations: the caller draws the text itself.
  const QList<QGlyphRun>* Find(const QFont& AFont, const QString& AFontKey, const QString& AText) {
    if (AFont.underline() || AFont.strikeOut() || AFont.overline()) return nullptr;
    for (QChar c : AText)
      if (c.unicode() < 0x20 || c.unicode() >= 0x80) return nullptr;
    const TKey key{AFontKey, AText};
    auto it = FRuns.constFind(key);
    if (it != FRuns.constEnd()) return &it.value();
    if (FRuns.size() >= MaxShaped) FRuns.clear();
    QTextLayout layout(AText, AFont);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) return nullptr;
    return &FRuns.insert(key, layout.glyphRuns()).value();
  }

private:
  struct TKey {
    QString Font, Text;
    bool operator==(const TKey&) const = default;
    friend size_t qHash(const TKey& AKey, size_t ASeed = 0) { return qHashMulti(ASeed, AKey.Font, AKey.Text); }
  };
  QHash<TKey, QList<QGlyphRun>> FRuns;
};

TShapedTexts& ShapedTexts() {
  static TShapedTexts texts;
  return texts;
}
}  // namespace

void TCanvas::TextOutClipped(int AX, int AY, std::string_view AText, const TRect* AClip) {
  if (AText.empty()) return;
  FImpl->EnsureFont(*this);
  const TSize extent = TextExtent(AText);
  FPenPos = {AX + extent.cx, AY};
  if (!FImpl->Begin(*this)) return;
  QPainter& p = FImpl->Painter;
  if (!FImpl->PainterFontValid || !p.font().isCopyOf(FImpl->PainterFont)) {
    p.setFont(FImpl->QtFont);
    FImpl->PainterFont = p.font();
    FImpl->PainterFontValid = true;
  }
  // The font stays set (before save, so restore keeps it); only a clip or a rotation is undone.
  const bool saved = AClip || FEscapement != 0;
  if (saved) p.save();
  if (AClip) p.setClipRect(ToQRect(*AClip), Qt::IntersectClip);
  if (BackgroundMode() == bkOpaque && FEscapement == 0)
    p.fillRect(QRect(AX, AY, extent.cx, extent.cy), QColor::fromRgb(ColorToPixel(FBrush.Color())));
  p.setPen(ToQColor(FFont.Color()));
  const int ascent = FImpl->TextMetrics.Ascent;
  const QString text = DecodeUtf8(AText);
  if (FEscapement != 0) {
    p.translate(AX, AY);
    p.rotate(-FEscapement / 10.0);
    DrawRun(p, 0, 0, ascent, text);
  } else if (FImpl->JustifyBreaks > 0 && text.contains(QLatin1Char(FImpl->TextMetrics.BreakChar))) {
    // Justified: each run between break characters starts where the widened breaks put it.
    const std::vector<double> x = PrefixWidths(text, FImpl->QtFont);
    const QChar breakChar = QLatin1Char(FImpl->TextMetrics.BreakChar);
    int breaks = 0, shift = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
      if (i < text.size() && text[i] != breakChar) continue;
      if (i > start) DrawRun(p, AX + std::round(x[size_t(start)]) + shift, AY, ascent, text.mid(start, i - start));
      if (i < text.size()) shift += JustifyShare(FImpl->JustifyExtra, FImpl->JustifyBreaks, breaks++);
      start = i + 1;
    }
  } else if (const QList<QGlyphRun>* runs = ShapedTexts().Find(FImpl->QtFont, FImpl->QtFontKey, text)) {
    // The runs are placed with the layout's line top at 0, whose ascent is the font's.
    for (const QGlyphRun& run : *runs) p.drawGlyphRun(QPointF(AX, AY), run);
  } else {
    DrawRun(p, AX, AY, ascent, text);
  }
  if (saved) p.restore();
}

void TCanvas::TextOut(int AX, int AY, std::string_view AText) { TextOutClipped(AX, AY, AText, nullptr); }

void TCanvas::TextRect(const TRect& ARect, int AX, int AY, std::string_view AText) {
  if (BackgroundMode() == bkOpaque) FillSolidRect(ARect, FBrush.Color());
  const TBackgroundMode mode = BackgroundMode();
  const bool overridden = FImpl->BkOverride;
  SetBackgroundMode(bkTransparent);
  TextOutClipped(AX, AY, AText, &ARect);
  if (overridden)
    SetBackgroundMode(mode);
  else
    FImpl->BkOverride = false;
}

namespace {
int TabWidth(const TTextMetrics& AMetrics) { return std::max(1, 8 * AMetrics.AveCharWidth); }
}  // namespace

TSize TCanvas::TabbedTextExtent(std::string_view AText) {
  if (AText.empty()) return {};
  const int tab = TabWidth(TextMetrics());
  int x = 0;
  size_t start = 0;
  for (size_t i = 0; i <= AText.size(); ++i) {
    if (i < AText.size() && AText[i] != '\t') continue;
    x += TextExtent(AText.substr(start, i - start)).cx;
    if (i < AText.size()) x = (x / tab + 1) * tab;
    start = i + 1;
  }
  return {x, FImpl->TextMetrics.Height};
}

TSize TCanvas::TabbedTextOut(int AX, int AY, std::string_view AText, int ATabOrigin) {
  if (AText.empty()) return {};
  const int tab = TabWidth(TextMetrics());
  int x = AX;
  size_t start = 0;
  // Measure first so that an opaque background covers the tab gaps too.
  std::vector<std::pair<int, std::string_view>> runs;
  for (size_t i = 0; i <= AText.size(); ++i) {
    if (i < AText.size() && AText[i] != '\t') continue;
    const std::string_view run = AText.substr(start, i - start);
    runs.emplace_back(x, run);
    x += TextExtent(run).cx;
    if (i < AText.size()) x = ATabOrigin + ((x - ATabOrigin) / tab + 1) * tab;
    start = i + 1;
  }
  const TSize extent{x - AX, FImpl->TextMetrics.Height};
  const bool opaque = BackgroundMode() == bkOpaque;
  if (opaque) FillSolidRect(Bounds(AX, AY, extent.cx, extent.cy), FBrush.Color());
  const TBackgroundMode mode = BackgroundMode();
  const bool overridden = FImpl->BkOverride;
  SetBackgroundMode(bkTransparent);
  for (const auto& [runX, run] : runs) TextOut(runX, AY, run);
  if (overridden)
    SetBackgroundMode(mode);
  else
    FImpl->BkOverride = false;
  FPenPos = {x, AY};
  return extent;
}
