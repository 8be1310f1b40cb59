/*
 * Keeps a font's values and turns them into a Qt font. Each setter, like Assign, does nothing when
 * the value is the same and otherwise stores it and calls Changed, so a handler that writes back
 * an equal value does not loop. ToQFont builds a new Qt font on each call from the height in
 * pixels; points exist only as a conversion in Size and SetSize.
 */
#include "platform/ui/Font.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/private/QtBridge.h"

#include <QtGui/QFontMetricsF>

namespace {
// Read on each ToQFont call, so a change reaches only the fonts converted after it.
bool GTextAntialiasing = false;

// Rounds to the nearest integer, halves away from zero; the product is formed in double, so it
// cannot overflow an int.
int MulDiv(int ANumber, int ANumerator, int ADenominator) {
  return int(std::lround(double(ANumber) * ANumerator / ADenominator));
}
}  // namespace

void SetTextAntialiasing(bool AOn) { GTextAntialiasing = AOn; }
bool TextAntialiasing() { return GTextAntialiasing; }

TFont::TFont()
    : FName("MS Sans Serif"), FHeight(-11), FColor(clWindowText), FCharset(DEFAULT_CHARSET), FPitch(fpDefault) {}

void TFont::Assign(const TPersistent& ASource) {
  const auto* source = dynamic_cast<const TFont*>(&ASource);
  if (!source) {
    TPersistent::Assign(ASource);
    return;
  }
  if (IsEqual(*source)) return;
  // Writes the fields directly, because the setters would call Changed once for each difference.
  FName = source->FName;
  FHeight = source->FHeight;
  FStyle = source->FStyle;
  FColor = source->FColor;
  FCharset = source->FCharset;
  FPitch = source->FPitch;
  Changed();
}

void TFont::SetName(const std::string& AValue) {
  if (FName == AValue) return;
  FName = AValue;
  Changed();
}

void TFont::SetHeight(int AValue) {
  if (FHeight == AValue) return;
  FHeight = AValue;
  Changed();
}

// Height -11 gives 11 * 72 / 96 = 8.25, so 8 points. A positive cell height comes out as a
// negative size.
int TFont::Size() const { return -MulDiv(FHeight, 72, ScreenPixelsPerInch); }

// 8 points give 8 * 96 / 72 = 10.67, stored as height -11, which Size reads back as 8.
void TFont::SetSize(int AValue) { SetHeight(-MulDiv(AValue, ScreenPixelsPerInch, 72)); }

void TFont::SetStyle(TFontStyles AValue) {
  if (FStyle == AValue) return;
  FStyle = AValue;
  Changed();
}

void TFont::SetColor(TColor AValue) {
  if (FColor == AValue) return;
  FColor = AValue;
  Changed();
}

void TFont::SetCharset(TFontCharset AValue) {
  if (FCharset == AValue) return;
  FCharset = AValue;
  Changed();
}

void TFont::SetPitch(TFontPitch AValue) {
  if (FPitch == AValue) return;
  FPitch = AValue;
  Changed();
}

bool TFont::IsEqual(const TFont& AOther) const {
  return FName == AOther.FName && FHeight == AOther.FHeight && FStyle == AOther.FStyle &&
         FColor == AOther.FColor && FCharset == AOther.FCharset && FPitch == AOther.FPitch;
}

void TFont::Changed() { CallEvent(OnChange, this); }

// --- Qt bridge -------------------------------------------------------------------------------------

QColor ToQColor(TColor AColor) {
  const TColor rgb = ColorToRGB(AColor);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

QFont ToQFont(const TFont& AFont) {
  QFont result(QString::fromStdString(AFont.Name()));
  result.setStyleStrategy(TextAntialiasing() ? QFont::PreferDefault : QFont::NoAntialias);
  result.setHintingPreference(QFont::PreferNoHinting);
  result.setBold(AFont.Style().Contains(fsBold));
  result.setItalic(AFont.Style().Contains(fsItalic));
  result.setUnderline(AFont.Style().Contains(fsUnderline));
  result.setStrikeOut(AFont.Style().Contains(fsStrikeOut));
  if (AFont.Pitch() == fpFixed) result.setFixedPitch(true);
  int height = AFont.Height();
  if (height == 0) height = -11;
  if (height < 0) {
    result.setPixelSize(-height);
  } else {
    // A positive height is the cell height (ascent + descent): scale the em size to fit it.
    QFont probe = result;
    // Measures the cell at 100 pixels and scales from there. With a cell of 120, height 16 gives
    // 13.33, so 13 pixels; the lower bound of 1 is there because Qt refuses a pixel size of 0.
    probe.setPixelSize(100);
    const QFontMetricsF metrics(probe);
    const double cell = metrics.ascent() + metrics.descent();
    result.setPixelSize(std::max(1, int(std::lround(height * 100.0 / cell))));
  }
  return result;
}
