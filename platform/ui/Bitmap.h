#pragma once
// An offscreen 32-bit bitmap with its own canvas. Pixels are reachable directly through ScanLine as
// 32-bit values laid out like a device-independent bitmap (bytes B, G, R, A; as a little-endian
// uint32: 0xAARRGGBB; alpha is ignored and reads back as 0xFF). Drawing a bitmap "transparent" leaves
// out the pixels of its transparent colour. A change of size or pixels through the bitmap's own
// operations raises OnChange once per operation (drawing on its canvas does not).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Object.h"
#include "platform/ui/Color.h"
#include "platform/ui/GraphicsTypes.h"

class TCanvas;

// tmAuto: the transparent colour is the bottom-left pixel; tmFixed: TransparentColor as set.
enum TTransparentMode { tmAuto, tmFixed };

class TBitmap : public TObject {
public:
  TBitmap();
  TBitmap(int AWidth, int AHeight);
  ~TBitmap() override;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const;
  int Height() const;
  bool Empty() const { return Width() == 0 || Height() == 0; }
  // Resizing keeps the pixels that still fit; new pixels are white.
  void SetSize(int AWidth, int AHeight);
  void SetWidth(int AValue) { SetSize(AValue, Height()); }
  void SetHeight(int AValue) { SetSize(Width(), AValue); }

  // The bitmap's own canvas (owned by the bitmap); drawing on it changes the pixels.
  TCanvas& Canvas();

  // Row Y (0 = top) of Width() pixels; nullptr outside the bitmap.
  std::uint32_t* ScanLine(int AY);
  const std::uint32_t* ScanLine(int AY) const;
  // One pixel as a 0x00BBGGRR colour; clNone outside the bitmap.
  TColor Pixel(int AX, int AY) const;
  void SetPixel(int AX, int AY, TColor AColor);

  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool AValue) { FTransparent = AValue; }
  TTransparentMode TransparentMode() const { return FTransparentMode; }
  void SetTransparentMode(TTransparentMode AValue) { FTransparentMode = AValue; }
  // In tmAuto mode the bottom-left pixel (clNone for an empty bitmap); setting it switches to tmFixed.
  TColor TransparentColor() const;
  void SetTransparentColor(TColor AValue);

  // Copies size, pixels and transparency settings.
  void Assign(const TBitmap& ASource);
  // PNG, BMP and the other formats the toolkit reads; a ":/" path names a compiled-in resource.
  // Returns false (and leaves the bitmap unchanged) when the file cannot be read.
  bool LoadFromFile(const std::string& AFileName);
  // Writes a PNG; returns false when the file cannot be written.
  bool SaveToFile(const std::string& AFileName) const;

  TNotifyEvent OnChange;

  struct TImpl;
  TImpl& Impl() const { return *FImpl; }

private:
  void Resize(int AWidth, int AHeight);
  void Changed() { CallEvent(OnChange, this); }

  std::unique_ptr<TImpl> FImpl;
  bool FTransparent = false;
  TTransparentMode FTransparentMode = tmAuto;
  TColor FTransparentColor = clNone;
};
