#pragma once
// A font as the component describes one: family name, height in pixels, style flags, colour and
// character set. Every setter that changes a value raises OnChange, so a control or a style that holds
// the font can repaint or recalculate. Fonts are resolved through the project's pinned fontconfig
// file (StartPlatform), so "MS Sans Serif" and "Tahoma" measure the same on every machine.
#include <cstdint>
#include <string>

#include "platform/base/Object.h"
#include "platform/base/Set.h"
#include "platform/ui/Color.h"

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

enum TFontPitch { fpDefault, fpVariable, fpFixed };

using TFontCharset = std::uint8_t;
inline constexpr TFontCharset ANSI_CHARSET = 0;
inline constexpr TFontCharset DEFAULT_CHARSET = 1;

// Screen resolution the font sizes assume; offscreen and Xvfb both render at 96 dpi.
inline constexpr int ScreenPixelsPerInch = 96;

class TFont : public TPersistent {
public:
  // "MS Sans Serif", height -11 (8 points), no style, clWindowText, default character set.
  TFont();
  // Copies every value from another TFont and raises OnChange once if anything differed.
  void Assign(const TPersistent& ASource) override;

  const std::string& Name() const { return FName; }
  void SetName(const std::string& AValue);
  // Pixels. Negative: the character height (em size); positive: the cell height
  // including the internal leading; 0: the default height.
  int Height() const { return FHeight; }
  void SetHeight(int AValue);
  // Points at ScreenPixelsPerInch, derived from Height (rounded); setting it sets a negative Height.
  int Size() const;
  void SetSize(int AValue);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles AValue);
  TColor Color() const { return FColor; }
  void SetColor(TColor AValue);
  TFontCharset Charset() const { return FCharset; }
  void SetCharset(TFontCharset AValue);
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch AValue);

  // Same values (the OnChange handler does not take part).
  bool IsEqual(const TFont& AOther) const;

  TNotifyEvent OnChange;

protected:
  virtual void Changed();

private:
  std::string FName;
  int FHeight;
  TFontStyles FStyle;
  TColor FColor;
  TFontCharset FCharset;
  TFontPitch FPitch;
};

// Whether text is drawn antialiased. Off by default: the classic look, and text pixels that stay
// byte-identical from run to run, which the pixel tests rely on.
void SetTextAntialiasing(bool AOn);
bool TextAntialiasing();
