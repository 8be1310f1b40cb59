#pragma once
// The Qt side of the drawing classes, shared by their platform .cpp files (never included outside
// platform/). Each public class keeps a pointer to one of these.
#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>
#include <QtGui/QRegion>

#include <optional>
#include <vector>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Brush.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Region.h"

inline TPaintDevice* ToPaintDevice(QPaintDevice* ADevice) { return reinterpret_cast<TPaintDevice*>(ADevice); }
inline QPaintDevice* ToQPaintDevice(TPaintDevice* ADevice) { return reinterpret_cast<QPaintDevice*>(ADevice); }

inline QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Width(), R.Height()); }
inline TRect FromQRect(const QRect& R) {
  return R.isEmpty() ? TRect{} : Bounds(R.x(), R.y(), R.width(), R.height());
}

// The 32-bit format every bitmap uses.
inline constexpr QImage::Format BitmapFormat = QImage::Format_RGB32;

// 0xAARRGGBB pixel <-> 0x00BBGGRR colour.
inline TColor PixelToColor(QRgb APixel) { return RGB(qRed(APixel), qGreen(APixel), qBlue(APixel)); }
inline QRgb ColorToPixel(TColor AColor) {
  const TColor rgb = ColorToRGB(AColor);
  return qRgb(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

struct TBrushHandle::TImpl {
  QBrush Brush;
};

struct TRegion::TImpl {
  QRegion Region;
};

struct TBitmap::TImpl {
  QImage Image;
  std::unique_ptr<TCanvas> Canvas;  // created on first use, attached to Image
};

// The bitmap's pixels with its transparent colour turned fully transparent (alpha 0).
QImage TransparentImage(const TBitmap& ABitmap);

struct TCanvas::TImpl {
  struct TSavedState {
    bool HasClip;
    QRegion Clip;
    TPoint WindowOrigin;
    TPoint ViewportOrigin;
    bool BkOverride;
    TBackgroundMode BkMode;
    TBrushStyle BkBrushStyle;
    int JustifyExtra;
    int JustifyBreaks;
    int Escapement;
  };

  QPaintDevice* Device = nullptr;
  QPainter Painter;
  bool HasClip = false;
  QRegion Clip;  // device pixels

  // Font: the Qt font and metrics follow the canvas font lazily; a change of colour alone keeps them.
  struct TFontKey {
    std::string Name;
    int Height;
    TFontStyles Style;
    TFontCharset Charset;
    TFontPitch Pitch;
    bool operator==(const TFontKey&) const = default;
  };
  static TFontKey KeyOf(const TFont& AFont) {
    return {AFont.Name(), AFont.Height(), AFont.Style(), AFont.Charset(), AFont.Pitch()};
  }
  TFontKey FontKey;
  bool FontValid = false;
  QFont QtFont;
  QString QtFontKey;  // QtFont.key(), naming the font in caches
  // The painter's font as text output last set it (QtFont resolved for the device). Setting a font
  // makes the painter resolve it anew, which costs as much as shaping a short text, so text output
  // sets it only when the painter holds another font.
  QFont PainterFont;
  bool PainterFontValid = false;
  std::optional<QFontMetricsF> Metrics;
  TTextMetrics TextMetrics;

  // The Qt pen built from the canvas pen, rebuilt only when the canvas pen changes.
  bool PainterPenValid = false;
  TPen PainterPen;
  QPen QtPen;

  bool BkOverride = false;
  TBackgroundMode BkMode = bkOpaque;
  TBrushStyle BkBrushStyle = bsSolid;

  int JustifyExtra = 0;
  int JustifyBreaks = 0;

  bool InPath = false;
  QPainterPath Path;

  std::vector<TSavedState> Stack;

  // Starts the painter on the device when needed; false when there is nothing to paint on.
  bool Begin(TCanvas& ACanvas);
  void ApplyTransform(const TCanvas& ACanvas);
  void ApplyClip(const TCanvas& ACanvas);
  QPoint Offset(const TCanvas& ACanvas) const;  // logical -> device translation
  QRect DeviceRect() const;
  void EnsureFont(TCanvas& ACanvas);
  void UsePen(TCanvas& ACanvas);
};
