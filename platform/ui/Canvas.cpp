// The platform canvas over QPainter: the painter starts lazily on the attached device and follows the
// canvas's own state (origins, clip, pen, brush, font), which therefore survives restarts of the
// painter (a bitmap that changes size restarts it). Text output lives in CanvasText.cpp.
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Region.h"
#include "platform/ui/private/GraphicsQt.h"
#include "platform/ui/private/QtBridge.h"

namespace {
// The area used as the clip base when the canvas has no device.
const QRect NoDeviceArea(0, 0, 30000, 30000);

// pmBlack and pmWhite fall to the default as well: for them the drawing code swaps the pen colour
// instead of the raster operation.
QPainter::CompositionMode PenComposition(TPenMode AMode) {
  switch (AMode) {
    case pmNot:
      return QPainter::RasterOp_NotDestination;
    case pmXor:
      return QPainter::RasterOp_SourceXorDestination;
    case pmNotXor:
      return QPainter::RasterOp_NotSourceXorDestination;
    default:
      return QPainter::CompositionMode_SourceOver;
  }
}

// On/off run lengths of the dashed one-pixel pens.
std::vector<int> DashPattern(TPenStyle AStyle) {
  // Entries alternate on and off, starting with on. Each list has an even length, so the cycle
  // always restarts with a drawn run: psDashDot repeats every 9 + 6 + 3 + 6 = 24 pixels. An empty
  // list means no dashing.
  switch (AStyle) {
    case psDash:
      return {18, 6};
    case psDot:
      return {3, 3};
    case psDashDot:
      return {9, 6, 3, 6};
    case psDashDotDot:
      return {9, 3, 3, 3, 3, 3};
    default:
      return {};
  }
}
}  // namespace

// --- TImpl ---------------------------------------------------------------------------------------

QPoint TCanvas::TImpl::Offset(const TCanvas& ACanvas) const {
  // The shift from logical to device coordinates. With a window origin of (10, 0) and a viewport
  // origin of (50, 0) it is (40, 0), so logical x 12 lands on device x 52.
  return QPoint(ACanvas.FViewportOrigin.X - ACanvas.FWindowOrigin.X,
                ACanvas.FViewportOrigin.Y - ACanvas.FWindowOrigin.Y);
}

QRect TCanvas::TImpl::DeviceRect() const {
  if (!Device) return NoDeviceArea;
  return QRect(0, 0, Device->width(), Device->height());
}

// Drawing methods call this first and give up when it returns false. A fresh painter knows nothing
// of the canvas, so the origins and clip are handed over here, the transform first because the
// clip is given in logical coordinates. Pens are set when they are used.
bool TCanvas::TImpl::Begin(TCanvas& ACanvas) {
  if (!Device) return false;
  if (Painter.isActive()) return true;
  if (!Painter.begin(Device)) return false;
  ApplyTransform(ACanvas);
  ApplyClip(ACanvas);
  return true;
}

void TCanvas::TImpl::ApplyTransform(const TCanvas& ACanvas) {
  // With no painter running there is nothing to update; Begin applies the current origins when it
  // starts one.
  if (!Painter.isActive()) return;
  const QPoint d = Offset(ACanvas);
  Painter.setTransform(QTransform::fromTranslate(d.x(), d.y()));
  // Pattern brushes line up with the device origin whatever the origins are.
  Painter.setBrushOrigin(-d);
}

void TCanvas::TImpl::ApplyClip(const TCanvas& ACanvas) {
  if (!Painter.isActive()) return;
  // Clip is kept in device pixels while the painter expects logical ones, so the offset is taken
  // out again: with an offset of 40, device columns 50 to 59 are passed as 10 to 19.
  if (HasClip)
    Painter.setClipRegion(Clip.translated(-Offset(ACanvas)));
  else
    Painter.setClipping(false);
}

// Rebuilds the Qt font, its key and the metrics together, so they describe the same font. It does
// nothing until the font's OnChange handler, set in the constructor, clears FontValid.
void TCanvas::TImpl::EnsureFont(TCanvas& ACanvas) {
  if (FontValid) return;
  FontKey = KeyOf(ACanvas.FFont);
  QtFont = ToQFont(ACanvas.FFont);
  // The key leaves out how glyphs are rendered; shaped runs depend on that too.
  QtFontKey = QtFont.key() + QLatin1Char('/') + QString::number(int(QtFont.styleStrategy())) + QLatin1Char('/') +
              QString::number(int(QtFont.hintingPreference()));
  PainterFontValid = false;
  Metrics.emplace(QtFont);
  const QFontMetrics m(QtFont);
  TextMetrics.Ascent = m.ascent();
  TextMetrics.Descent = m.descent();
  TextMetrics.Height = m.ascent() + m.descent();
  // The part of the line height beyond the font's pixel size: ascent 13 and descent 3 give a
  // height of 16, so a pixel size of 13 leaves 3. Never negative.
  TextMetrics.InternalLeading = std::max(0, TextMetrics.Height - QtFont.pixelSize());
  TextMetrics.ExternalLeading = std::max(0, m.leading());
  TextMetrics.AveCharWidth = m.averageCharWidth();
  TextMetrics.MaxCharWidth = m.maxWidth();
  TextMetrics.BreakChar = ' ';
  TextMetrics.CharSet = ACanvas.FFont.Charset();
  FontValid = true;
}

void TCanvas::TImpl::UsePen(TCanvas& ACanvas) {
  // The Qt pen is rebuilt only when the canvas pen changed; handing it to the painter is cheap, and
  // doing it every time keeps other users of the painter from leaving their pen behind.
  const TPen& pen = ACanvas.FPen;
  if (!PainterPenValid || pen.Color() != PainterPen.Color() || pen.Width() != PainterPen.Width() ||
      pen.Style() != PainterPen.Style() || pen.Mode() != PainterPen.Mode()) {
    PainterPen = pen;
    if (pen.Style() == psClear) {
      QtPen = QPen(Qt::NoPen);
    } else {
      QColor color = ToQColor(pen.Color());
      if (pen.Mode() == pmBlack) color = Qt::black;
      if (pen.Mode() == pmWhite) color = Qt::white;
      // A width of 0 still draws one pixel. No dash style is set here: LineTo makes the dashes of
      // one-pixel lines itself.
      QtPen = QPen(color, std::max(1, pen.Width()));
      QtPen.setCapStyle(Qt::RoundCap);
      QtPen.setJoinStyle(Qt::RoundJoin);
    }
    PainterPenValid = true;
  }
  if (Painter.isActive()) Painter.setPen(QtPen);
}

// --- Device --------------------------------------------------------------------------------------

TCanvas::TCanvas() : FImpl(std::make_unique<TImpl>()) {
  // Only marks the font stale; the costly rebuild waits for EnsureFont, so several changes in a
  // row cost one rebuild. A notification that leaves the key equal keeps the current font.
  FFont.OnChange = [this](TObject*) {
    if (FImpl->FontValid && !(TImpl::KeyOf(FFont) == FImpl->FontKey)) FImpl->FontValid = false;
  };
}

TCanvas::~TCanvas() { DetachDevice(); }

// Drops what belongs to the old device: clip, origins, saved states and text justification.
// Indexes from an earlier SaveState are therefore void. The painter is not started here but by the
// first drawing call.
void TCanvas::AttachDevice(TPaintDevice* ADevice) {
  DetachDevice();
  FImpl->Device = ToQPaintDevice(ADevice);
  FImpl->HasClip = false;
  FImpl->Clip = QRegion();
  FImpl->Stack.clear();
  FImpl->JustifyExtra = FImpl->JustifyBreaks = 0;
  FWindowOrigin = FViewportOrigin = TPoint{};
}

void TCanvas::DetachDevice() {
  // The painter has to end while its device still exists, so owners call this before they free or
  // replace the device.
  if (FImpl->Painter.isActive()) FImpl->Painter.end();
  FImpl->Device = nullptr;
}

bool TCanvas::HasDevice() const { return FImpl->Device != nullptr; }

TSize TCanvas::DeviceSize() const {
  if (!FImpl->Device) return {};
  return {FImpl->Device->width(), FImpl->Device->height()};
}

TBackgroundMode TCanvas::BackgroundMode() const {
  // A mode set explicitly holds only while the brush has the style it had at that time. After
  // bkTransparent is set with a bsSolid brush, changing to bsCross reads bkOpaque, and going back
  // to bsSolid reads bkTransparent again.
  if (FImpl->BkOverride && FImpl->BkBrushStyle == FBrush.Style()) return FImpl->BkMode;
  return FBrush.Style() == bsClear ? bkTransparent : bkOpaque;
}

void TCanvas::SetBackgroundMode(TBackgroundMode AValue) {
  FImpl->BkOverride = true;
  FImpl->BkMode = AValue;
  FImpl->BkBrushStyle = FBrush.Style();
}

// --- Shapes --------------------------------------------------------------------------------------

void TCanvas::FillRect(const TRect& ARect) {
  if (ARect.IsEmpty() || FBrush.Style() == bsClear) return;
  // Nothing is filled while a path is being recorded, so Rectangle with a one-pixel pen adds just
  // its outline to the path.
  if (FImpl->InPath) return;
  if (!FImpl->Begin(*this)) return;
  QPainter& p = FImpl->Painter;
  // A pattern bitmap wins over colour and style, except bsClear, which has already returned.
  if (FBrush.Bitmap()) {
    if (FBrush.Bitmap()->Empty()) return;
    p.fillRect(ToQRect(ARect), QBrush(FBrush.Bitmap()->Impl().Image));
  } else if (FBrush.Style() == bsSolid) {
    p.fillRect(ToQRect(ARect), QColor::fromRgb(ColorToPixel(FBrush.Color())));
  } else {
    // In the order of TBrushStyle from bsHorizontal on; the two must stay in step. bsCross is 6
    // and bsHorizontal 2, so index 4 gives Qt::CrossPattern.
    static constexpr Qt::BrushStyle hatch[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                               Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    p.fillRect(ToQRect(ARect), QBrush(ToQColor(FBrush.Color()), hatch[FBrush.Style() - bsHorizontal]));
  }
}

void TCanvas::FillRect(const TRect& ARect, const TBrushHandle& ABrush) {
  if (ARect.IsEmpty() || !FImpl->Begin(*this)) return;
  const QBrush& brush = ABrush.Impl().Brush;
  // Solid brushes are filled by plain colour. A brush without style, as made from an empty bitmap,
  // paints nothing.
  if (brush.style() == Qt::SolidPattern)
    FImpl->Painter.fillRect(ToQRect(ARect), brush.color());
  else if (brush.style() != Qt::NoBrush)
    FImpl->Painter.fillRect(ToQRect(ARect), brush);
}

void TCanvas::FillSolidRect(const TRect& ARect, TColor AColor) {
  if (ARect.IsEmpty() || AColor == clNone || !FImpl->Begin(*this)) return;
  FImpl->Painter.fillRect(ToQRect(ARect), QColor::fromRgb(ColorToPixel(AColor)));
}

// Draws a one-pixel frame with the brush, not the pen. The side strips leave out the corner pixels
// that the top and bottom strips cover: in a 10x10 rectangle at the origin they span rows 1 to 8.
void TCanvas::FrameRect(const TRect& ARect) {
  if (ARect.IsEmpty()) return;
  const TRect& r = ARect;
  FillRect({r.Left, r.Top, r.Right, r.Top + 1});
  FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom});
  FillRect({r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1});
  FillRect({r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1});
}

void TCanvas::Rectangle(const TRect& ARect) {
  if (ARect.IsEmpty()) return;
  if (FPen.Style() == psClear) {
    // Without a pen the filled area is one pixel smaller at the right and bottom.
    FillRect({ARect.Left, ARect.Top, ARect.Right - 1, ARect.Bottom - 1});
    return;
  }
  // The fill is inset by the pen width on each side: a 10x10 rectangle with a pen of 3 fills
  // columns and rows 3 to 6.
  const int w = std::max(1, FPen.Width());
  FillRect({ARect.Left + w, ARect.Top + w, ARect.Right - w, ARect.Bottom - w});
  const TRect& r = ARect;
  const TPoint outline[] = {
      {r.Left, r.Top}, {r.Right - 1, r.Top}, {r.Right - 1, r.Bottom - 1}, {r.Left, r.Bottom - 1}, {r.Left, r.Top}};
  if (w == 1) {
    // The closing LineTo leaves out its end pixel, which the first segment already drew.
    Polyline(outline, 5);
  } else if (FImpl->Begin(*this)) {
    // Wide frames are built from four bars lying inside the rectangle. A Qt pen is centred on its
    // line and would spill over the edge.
    const QColor color = ToQColor(FPen.Color());
    QPainter& p = FImpl->Painter;
    p.fillRect(QRect(r.Left, r.Top, r.Width(), w), color);
    p.fillRect(QRect(r.Left, r.Bottom - w, r.Width(), w), color);
    p.fillRect(QRect(r.Left, r.Top, w, r.Height()), color);
    p.fillRect(QRect(r.Right - w, r.Top, w, r.Height()), color);
  }
}

namespace {
// Shapes fill with the canvas brush's colour, or not at all with a clear brush.
void SetFillBrush(QPainter& APainter, const TBrush& ABrush) {
  if (ABrush.Style() == bsClear)
    APainter.setBrush(Qt::NoBrush);
  else
    APainter.setBrush(ToQColor(ABrush.Color()));
}
}  // namespace

void TCanvas::Ellipse(const TRect& ARect) {
  if (ARect.IsEmpty() || !FImpl->Begin(*this)) return;
  FImpl->UsePen(*this);
  QPainter& p = FImpl->Painter;
  SetFillBrush(p, FBrush);
  // Qt's one-pixel outline adds a pixel to the given size, so a 10 pixel wide rectangle is passed
  // as 9 to stay inside it.
  p.drawEllipse(QRect(ARect.Left, ARect.Top, ARect.Width() - 1, ARect.Height() - 1));
  // The fill brush is not left on the painter, so it cannot leak into a later shape.
  p.setBrush(Qt::NoBrush);
}

void TCanvas::MoveTo(int AX, int AY) {
  FPenPos = {AX, AY};
  if (FImpl->InPath) FImpl->Path.moveTo(AX, AY);
}

void TCanvas::LineTo(int AX, int AY) {
  // The pen position moves before any of the early returns, so it is right even with a clear pen
  // or no device.
  const TPoint from = FPenPos;
  FPenPos = {AX, AY};
  if (FImpl->InPath) {
    FImpl->Path.lineTo(AX, AY);
    return;
  }
  if (FPen.Style() == psClear || !FImpl->Begin(*this)) return;
  QPainter& p = FImpl->Painter;
  // Wide lines are left to Qt, with the round caps from UsePen, so unlike one-pixel lines they
  // also cover the end point.
  if (FPen.Width() > 1) {
    FImpl->UsePen(*this);
    p.setCompositionMode(PenComposition(FPen.Mode()));
    p.drawLine(from.X, from.Y, AX, AY);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    return;
  }
  // One-pixel lines step along the major axis and leave out the end pixel, so that polylines
  // join without drawing a pixel twice (which matters for the xor modes).
  const int dx = AX - from.X, dy = AY - from.Y;
  const int steps = std::max(std::abs(dx), std::abs(dy));
  if (steps == 0) return;
  QColor color = ToQColor(FPen.Color());
  if (FPen.Mode() == pmBlack) color = Qt::black;
  if (FPen.Mode() == pmWhite) color = Qt::white;
  const std::vector<int> dash = DashPattern(FPen.Style());
  p.setCompositionMode(PenComposition(FPen.Mode()));
  // Solid horizontal and vertical lines become a single fill. When drawing backwards the start
  // shifts by one to leave out the end pixel: from x 5 to x 1 gives x0 = 2 and a width of 4,
  // covering 2 to 5.
  if (dash.empty() && (dx == 0 || dy == 0)) {
    const int x0 = std::min(from.X, dx < 0 ? AX + 1 : AX), y0 = std::min(from.Y, dy < 0 ? AY + 1 : AY);
    p.fillRect(QRect(dx == 0 ? from.X : x0, dy == 0 ? from.Y : y0, dx == 0 ? 1 : std::abs(dx),
                     dy == 0 ? 1 : std::abs(dy)),
               color);
  } else {
    std::vector<QPoint> points;
    points.reserve(steps);
    size_t run = 0;
    int left = dash.empty() ? 0 : dash[0];
    // From (0, 0) to (4, 2) there are 4 steps, which give (0, 0), (1, 1), (2, 1) and (3, 2); the
    // end point is left for the next segment.
    for (int i = 0; i < steps; ++i) {
      // Rounded position along the line (symmetric rounding away from the start).
      const int x = from.X + (dx * i * 2 + (dx >= 0 ? steps : -steps)) / (2 * steps);
      const int y = from.Y + (dy * i * 2 + (dy >= 0 ? steps : -steps)) / (2 * steps);
      if (dash.empty() || run % 2 == 0) points.emplace_back(x, y);
      // Counts down the current run and moves on to the next at zero. With psDot, steps 0 to 2 are
      // drawn and 3 to 5 skipped. The pattern starts anew with each LineTo, so also at each corner
      // of a polyline.
      if (!dash.empty() && --left == 0) {
        run = (run + 1) % dash.size();
        left = dash[run];
      }
    }
    // Width 0 is Qt's cosmetic pen, one device pixel wide whatever the transform.
    p.setPen(QPen(color, 0));
    p.drawPoints(points.data(), int(points.size()));
  }
  // The other drawing methods count on finding the normal mode, so each raster operation is undone
  // after use.
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::Polyline(const TPoint* APoints, int ACount) {
  if (ACount <= 0) return;
  // Built on MoveTo and LineTo, so it records into an open path and leaves the pen position at the
  // last point.
  MoveTo(APoints[0].X, APoints[0].Y);
  for (int i = 1; i < ACount; ++i) LineTo(APoints[i].X, APoints[i].Y);
}

void TCanvas::Polygon(const TPoint* APoints, int ACount) {
  if (ACount < 2) return;
  QPolygon polygon(ACount);
  for (int i = 0; i < ACount; ++i) polygon.setPoint(i, APoints[i].X, APoints[i].Y);
  // In a path the polygon becomes a closed subpath of its own. The pen position stays where it
  // was, here and when drawing.
  if (FImpl->InPath) {
    FImpl->Path.addPolygon(polygon);
    FImpl->Path.closeSubpath();
    return;
  }
  if (!FImpl->Begin(*this)) return;
  FImpl->UsePen(*this);
  QPainter& p = FImpl->Painter;
  SetFillBrush(p, FBrush);
  p.drawPolygon(polygon, Qt::OddEvenFill);
  p.setBrush(Qt::NoBrush);
}

void TCanvas::SetPixel(int AX, int AY, TColor AColor) {
  if (!FImpl->Begin(*this)) return;
  FImpl->Painter.fillRect(QRect(AX, AY, 1, 1), QColor::fromRgb(ColorToPixel(AColor)));
}

// Reads the image directly, past the painter's transform, so the offset is added by hand. Devices
// other than images cannot be read this way and give clNone.
TColor TCanvas::GetPixel(int AX, int AY) const {
  QPaintDevice* device = FImpl->Device;
  if (!device || device->devType() != QInternal::Image) return clNone;
  const QImage& image = *static_cast<QImage*>(device);
  const QPoint d = FImpl->Offset(*this);
  const int x = AX + d.x(), y = AY + d.y();
  if (!image.rect().contains(x, y)) return clNone;
  return PixelToColor(reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]);
}

void TCanvas::DrawFocusRect(const TRect& ARect) {
  if (ARect.IsEmpty() || !FImpl->Begin(*this)) return;
  // A checkerboard xored onto the frame inverts every other pixel, counted from the device origin.
  static const QBrush checker = [] {
    // White squares flip the pixel under them when xored and black ones leave it alone. Drawing
    // the same frame twice at the same device position therefore restores the picture.
    QImage image(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) image.setPixel(x, y, (x + y) % 2 == 0 ? 0xFFFFFFFFu : 0xFF000000u);
    return QBrush(image);
  }();
  QPainter& p = FImpl->Painter;
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  const TRect& r = ARect;
  p.fillRect(QRect(r.Left, r.Top, r.Width(), 1), checker);
  // These size tests keep any pixel from being xored twice, which would cancel it: a rectangle one
  // pixel high gets only its top row, and the side columns skip both end rows.
  if (r.Height() > 1) p.fillRect(QRect(r.Left, r.Bottom - 1, r.Width(), 1), checker);
  if (r.Height() > 2) {
    p.fillRect(QRect(r.Left, r.Top + 1, 1, r.Height() - 2), checker);
    if (r.Width() > 1) p.fillRect(QRect(r.Right - 1, r.Top + 1, 1, r.Height() - 2), checker);
  }
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// --- Paths ---------------------------------------------------------------------------------------

void TCanvas::BeginPath() {
  FImpl->InPath = true;
  FImpl->Path = QPainterPath();
  // The path begins at the current pen position, so a LineTo without a MoveTo continues from
  // there.
  FImpl->Path.moveTo(FPenPos.X, FPenPos.Y);
}

// Only stops the recording. The path is kept until StrokePath or FillPath uses it up.
void TCanvas::EndPath() { FImpl->InPath = false; }

void TCanvas::StrokePath() {
  // Needs a finished path, so EndPath comes first. Stroking then discards the path, and filling
  // the same shape as well means recording it again.
  if (FImpl->InPath || !FImpl->Begin(*this)) return;
  FImpl->UsePen(*this);
  FImpl->Painter.strokePath(FImpl->Path, FImpl->QtPen);
  FImpl->Path = QPainterPath();
}

void TCanvas::FillPath() {
  if (FImpl->InPath || !FImpl->Begin(*this)) return;
  // With a clear brush nothing is painted, but the path is still discarded.
  if (FBrush.Style() != bsClear) FImpl->Painter.fillPath(FImpl->Path, ToQColor(FBrush.Color()));
  FImpl->Path = QPainterPath();
}

// --- Pixels between canvases ---------------------------------------------------------------------

void TCanvas::CopyRect(const TRect& ADest, TCanvas& ASource, const TRect& ASourceRect) {
  if (ADest.IsEmpty() || !FImpl->Begin(*this)) return;
  QPainter& p = FImpl->Painter;
  const QRect dest = ToQRect(ADest);
  // These three modes do not depend on the source, so they are done before the source is checked
  // and work even when it has no device.
  if (FCopyMode == cmDstInvert || FCopyMode == cmBlackness || FCopyMode == cmWhiteness) {
    if (FCopyMode == cmDstInvert) {
      // The operation ignores the fill colour and just inverts what is there; black is only a
      // placeholder.
      p.setCompositionMode(QPainter::RasterOp_NotDestination);
      p.fillRect(dest, Qt::black);
      p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else {
      p.fillRect(dest, FCopyMode == cmBlackness ? Qt::black : Qt::white);
    }
    return;
  }
  QPaintDevice* source = ASource.FImpl->Device;
  // Pixels can be read only from a source that paints on an image; any other device copies
  // nothing.
  if (!source || source->devType() != QInternal::Image || ASourceRect.IsEmpty()) return;
  const QPoint sd = ASource.FImpl->Offset(ASource);
  // A copy, so that copying within one image reads the pixels as they were before.
  const QImage part = static_cast<QImage*>(source)->copy(ToQRect(ASourceRect).translated(sd));
  QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
  // For a source byte 0xF0 over 0xCC, cmSrcAnd gives 0xC0, cmSrcPaint 0xFC, cmSrcInvert 0x3C and
  // cmSrcErase 0x30. Modes not listed draw as a plain copy.
  switch (FCopyMode) {
    case cmSrcAnd:
      mode = QPainter::RasterOp_SourceAndDestination;
      break;
    case cmSrcPaint:
      mode = QPainter::RasterOp_SourceOrDestination;
      break;
    case cmSrcInvert:
      mode = QPainter::RasterOp_SourceXorDestination;
      break;
    case cmSrcErase:
      mode = QPainter::RasterOp_SourceAndNotDestination;
      break;
    case cmNotSrcCopy:
      mode = QPainter::RasterOp_NotSource;
      break;
    default:
      break;
  }
  p.setCompositionMode(mode);
  // The part is stretched when the two rectangles differ in size.
  p.drawImage(dest, part);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::Draw(int AX, int AY, const TBitmap& ABitmap) {
  if (ABitmap.Empty() || !FImpl->Begin(*this)) return;
  if (ABitmap.Transparent())
    FImpl->Painter.drawImage(AX, AY, TransparentImage(ABitmap));
  else
    FImpl->Painter.drawImage(AX, AY, ABitmap.Impl().Image);
}

void TCanvas::StretchDraw(const TRect& ADest, const TBitmap& ABitmap) {
  if (ABitmap.Empty() || ADest.IsEmpty() || !FImpl->Begin(*this)) return;
  // Transparency is turned into alpha before scaling, so the painter leaves those pixels out.
  const QImage image = ABitmap.Transparent() ? TransparentImage(ABitmap) : ABitmap.Impl().Image;
  FImpl->Painter.drawImage(ToQRect(ADest), image);
}

// Draws the pixels as they are stored; unlike Draw and StretchDraw it does not look at the
// bitmap's Transparent setting.
void TCanvas::DrawBitmapRect(const TRect& ADest, const TBitmap& ABitmap, const TRect& ASourceRect) {
  if (ABitmap.Empty() || ADest.IsEmpty() || ASourceRect.IsEmpty() || !FImpl->Begin(*this)) return;
  FImpl->Painter.drawImage(ToQRect(ADest), ABitmap.Impl().Image, ToQRect(ASourceRect));
}

// Works on a copy of the source part, so the bitmap itself keeps its pixels. Those of AColor take
// the brush colour, or drop out when the brush is clear.
void TCanvas::BrushCopy(const TRect& ADest, const TBitmap& ABitmap, const TRect& ASourceRect, TColor AColor) {
  if (ABitmap.Empty() || ADest.IsEmpty() || ASourceRect.IsEmpty() || !FImpl->Begin(*this)) return;
  QImage image = ABitmap.Impl().Image.copy(ToQRect(ASourceRect)).convertToFormat(QImage::Format_ARGB32);
  const QRgb key = ColorToPixel(AColor) & 0xFFFFFFu;
  const bool clear = FBrush.Style() == bsClear;
  const QRgb fill = ColorToPixel(FBrush.Color());
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // The comparison leaves alpha out, since stored pixels may carry any value there; pixels
      // that do not match are made opaque so they do not blend.
      const QRgb rgb = line[x] & 0xFFFFFFu;
      line[x] = rgb == key ? (clear ? 0u : fill) : (rgb | 0xFF000000u);
    }
  }
  FImpl->Painter.drawImage(ToQRect(ADest), image);
}

// --- Clip ----------------------------------------------------------------------------------------

bool TCanvas::GetClipRegion(TRegion& ARegion) const {
  // False means that there is no clip, and ARegion is then left untouched. The region is in device
  // coordinates.
  if (!FImpl->HasClip) return false;
  ARegion.Impl().Region = FImpl->Clip;
  return true;
}

// The region is taken in device coordinates and not shifted by the origins, unlike the rectangles
// of ExcludeClipRect and IntersectClipRect. Null removes the clip.
void TCanvas::SelectClipRegion(const TRegion* ARegion) {
  FImpl->HasClip = ARegion != nullptr;
  FImpl->Clip = ARegion ? ARegion->Impl().Region : QRegion();
  FImpl->ApplyClip(*this);
}

void TCanvas::ExcludeClipRect(const TRect& ARect) {
  // Without a clip there is no region to subtract from, so the whole device stands in. On a
  // 100x100 device with an offset of (10, 0), excluding columns 0 to 19 removes device columns 10
  // to 29.
  const QRegion base = FImpl->HasClip ? FImpl->Clip : QRegion(FImpl->DeviceRect());
  FImpl->Clip = base.subtracted(QRegion(ToQRect(ARect).translated(FImpl->Offset(*this))));
  FImpl->HasClip = true;
  FImpl->ApplyClip(*this);
}

void TCanvas::IntersectClipRect(const TRect& ARect) {
  const QRegion base = FImpl->HasClip ? FImpl->Clip : QRegion(FImpl->DeviceRect());
  FImpl->Clip = base.intersected(QRegion(ToQRect(ARect).translated(FImpl->Offset(*this))));
  // Set even when nothing is left: an empty region with HasClip hides all drawing, whereas HasClip
  // false hides none.
  FImpl->HasClip = true;
  FImpl->ApplyClip(*this);
}

bool TCanvas::RectVisible(const TRect& ARect) const {
  if (ARect.IsEmpty()) return false;
  const QRect r = ToQRect(ARect).translated(FImpl->Offset(*this));
  // Tests the region itself, not its bounding box, so a rectangle lying wholly in an excluded hole
  // is not visible.
  if (FImpl->HasClip) return FImpl->Clip.intersects(r.intersected(FImpl->DeviceRect()));
  return FImpl->DeviceRect().intersects(r);
}

TRect TCanvas::ClipRect() const {
  QRect box = FImpl->DeviceRect();
  // The bounding box may take in excluded areas; RectVisible gives the finer answer.
  if (FImpl->HasClip) box = FImpl->Clip.intersected(box).boundingRect();
  return FromQRect(box.translated(-FImpl->Offset(*this)));
}

// --- Origins and state ---------------------------------------------------------------------------

void TCanvas::SetWindowOrigin(TPoint AValue) {
  FWindowOrigin = AValue;
  // Transform before clip, as in Begin. The clip has to be set again because its logical form
  // depends on the origins; on the device it stays where it was.
  FImpl->ApplyTransform(*this);
  FImpl->ApplyClip(*this);
}

void TCanvas::SetViewportOrigin(TPoint AValue) {
  FViewportOrigin = AValue;
  FImpl->ApplyTransform(*this);
  FImpl->ApplyClip(*this);
}

// Returns the new depth, starting at 1, which RestoreState takes as its index. Pen, brush, font,
// pen position and copy mode are not saved.
int TCanvas::SaveState() {
  const TImpl& s = *FImpl;
  FImpl->Stack.push_back({s.HasClip, s.Clip, FWindowOrigin, FViewportOrigin, s.BkOverride, s.BkMode,
                          s.BkBrushStyle, s.JustifyExtra, s.JustifyBreaks, FEscapement});
  return int(FImpl->Stack.size());
}

void TCanvas::RestoreState(int AIndex) {
  auto& stack = FImpl->Stack;
  // Negative values count back from the newest: with 3 saved states, -1 means 3 and -3 means 1.
  // Zero or anything out of range changes nothing.
  const int index = AIndex < 0 ? int(stack.size()) + AIndex + 1 : AIndex;
  if (index < 1 || index > int(stack.size())) return;
  // Copied, because the resize below destroys the entry. It also drops the states saved after it:
  // restoring 1 of 3 leaves the stack empty.
  const TImpl::TSavedState s = stack[index - 1];
  stack.resize(index - 1);
  FImpl->HasClip = s.HasClip;
  FImpl->Clip = s.Clip;
  FWindowOrigin = s.WindowOrigin;
  FViewportOrigin = s.ViewportOrigin;
  FImpl->BkOverride = s.BkOverride;
  FImpl->BkMode = s.BkMode;
  FImpl->BkBrushStyle = s.BkBrushStyle;
  FImpl->JustifyExtra = s.JustifyExtra;
  FImpl->JustifyBreaks = s.JustifyBreaks;
  FEscapement = s.Escapement;
  // Brings a running painter into line with the restored origins and clip.
  FImpl->ApplyTransform(*this);
  FImpl->ApplyClip(*this);
}
