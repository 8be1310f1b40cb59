/*
 * Keeps the pixels in one QImage and lets a canvas, made on first use, paint on that same image.
 * When the size changes, Resize detaches the canvas, swaps the image and attaches the canvas
 * again, because a painter must not outlive the image it paints on. Resize itself raises no
 * OnChange; the operations built on it call Changed once, after the pixels are in place.
 * TransparentImage turns the transparent colour into real alpha for drawing.
 */
#include "platform/ui/Bitmap.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/private/GraphicsQt.h"

namespace {
QImage NewImage(int AWidth, int AHeight) {
  // A null QImage has width and height 0, so a bitmap with either side at zero or below reads as
  // empty in both.
  if (AWidth <= 0 || AHeight <= 0) return QImage();
  QImage image(AWidth, AHeight, BitmapFormat);
  image.fill(0xFFFFFFFFu);
  return image;
}
}  // namespace

TBitmap::TBitmap() : FImpl(std::make_unique<TImpl>()) {}

TBitmap::TBitmap(int AWidth, int AHeight) : TBitmap() { FImpl->Image = NewImage(AWidth, AHeight); }

TBitmap::~TBitmap() {
  // The painter must end before the image it paints on goes away.
  if (FImpl->Canvas) FImpl->Canvas->DetachDevice();
}

int TBitmap::Width() const { return FImpl->Image.width(); }
int TBitmap::Height() const { return FImpl->Image.height(); }

void TBitmap::SetSize(int AWidth, int AHeight) {
  // Negative sizes count as 0: SetSize(-5, 0) on an empty bitmap is no change and raises nothing.
  if (std::max(AWidth, 0) == Width() && std::max(AHeight, 0) == Height()) return;
  Resize(AWidth, AHeight);
  Changed();
}

void TBitmap::Resize(int AWidth, int AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (AWidth == Width() && AHeight == Height()) return;
  // The canvas keeps its pen, brush and font; clip and origins start afresh on the new image.
  TCanvas* canvas = FImpl->Canvas.get();
  if (canvas) canvas->DetachDevice();
  QImage image = NewImage(AWidth, AHeight);
  if (!image.isNull() && !FImpl->Image.isNull()) {
    // Going from 10x10 to 6x12 keeps the left 6 columns of the 10 old rows and leaves rows 10 and
    // 11 white. The painter lives only in this block, so it has ended before the image is moved.
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, FImpl->Image);
  }
  FImpl->Image = std::move(image);
  if (canvas && !FImpl->Image.isNull()) canvas->AttachDevice(ToPaintDevice(&FImpl->Image));
}

TCanvas& TBitmap::Canvas() {
  if (!FImpl->Canvas) {
    FImpl->Canvas = std::make_unique<TCanvas>();
    // An empty bitmap's canvas has no device and draws nothing until Resize gives it an image.
    if (!FImpl->Image.isNull()) FImpl->Canvas->AttachDevice(ToPaintDevice(&FImpl->Image));
  }
  return *FImpl->Canvas;
}

// The pointer is good only until the image is replaced, so fetch it again after a change of size.
std::uint32_t* TBitmap::ScanLine(int AY) {
  if (AY < 0 || AY >= Height()) return nullptr;
  return reinterpret_cast<std::uint32_t*>(FImpl->Image.scanLine(AY));
}

const std::uint32_t* TBitmap::ScanLine(int AY) const {
  if (AY < 0 || AY >= Height()) return nullptr;
  return reinterpret_cast<const std::uint32_t*>(FImpl->Image.constScanLine(AY));
}

TColor TBitmap::Pixel(int AX, int AY) const {
  if (AX < 0 || AX >= Width() || AY < 0 || AY >= Height()) return clNone;
  return PixelToColor(ScanLine(AY)[AX]);
}

void TBitmap::SetPixel(int AX, int AY, TColor AColor) {
  if (AX < 0 || AX >= Width() || AY < 0 || AY >= Height()) return;
  ScanLine(AY)[AX] = ColorToPixel(AColor);
  Changed();
}

TColor TBitmap::TransparentColor() const {
  if (FTransparentMode == tmFixed) return FTransparentColor;
  if (Empty()) return clNone;
  // Read afresh on each call, so in tmAuto the transparent colour follows whatever was last drawn
  // in that corner.
  return Pixel(0, Height() - 1);
}

void TBitmap::SetTransparentColor(TColor AValue) {
  FTransparentColor = AValue;
  FTransparentMode = tmFixed;
}

void TBitmap::Assign(const TBitmap& ASource) {
  if (&ASource == this) return;
  // With the sizes made equal first, each row copy stays within both images.
  Resize(ASource.Width(), ASource.Height());
  if (!Empty()) {
    for (int y = 0; y < Height(); ++y) std::copy_n(ASource.ScanLine(y), Width(), ScanLine(y));
  }
  FTransparent = ASource.FTransparent;
  FTransparentMode = ASource.FTransparentMode;
  FTransparentColor = ASource.FTransparentColor;
  Changed();
}

bool TBitmap::LoadFromFile(const std::string& AFileName) {
  QImage image;
  if (!image.load(QString::fromStdString(AFileName))) return false;
  // Rows are copied below as 32-bit values, so a file of another depth must be converted first.
  image = image.convertToFormat(BitmapFormat);
  Resize(image.width(), image.height());
  for (int y = 0; y < Height(); ++y) {
    std::copy_n(reinterpret_cast<const std::uint32_t*>(image.constScanLine(y)), Width(), ScanLine(y));
  }
  Changed();
  return true;
}

bool TBitmap::SaveToFile(const std::string& AFileName) const {
  if (Empty()) return false;
  // Pixels written through ScanLine or raster operations may carry any alpha: save them opaque.
  QImage image = FImpl->Image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) line[x] |= 0xFF000000u;
  }
  return image.save(QString::fromStdString(AFileName), "PNG");
}

QImage TransparentImage(const TBitmap& ABitmap) {
  QImage image = ABitmap.Impl().Image.convertToFormat(QImage::Format_ARGB32);
  const TColor transparent = ABitmap.TransparentColor();
  // Only the low 24 bits are compared, so a key of 0x00FF00 also matches the pixel 0x8000FF00.
  // With clNone no pixel matches and the whole image becomes opaque.
  const QRgb key = transparent == clNone ? 0 : (ColorToPixel(transparent) & 0xFFFFFFu);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb rgb = line[x] & 0xFFFFFFu;
      line[x] = (transparent != clNone && rgb == key) ? 0u : (rgb | 0xFF000000u);
    }
  }
  return image;
}
