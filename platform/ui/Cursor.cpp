/*
 * Maps cursor numbers to Qt cursors and applies them to single controls or to the whole
 * application. A registry holds an image or an alias per number, and ToQCursor consults it before
 * falling back to the built-in shapes. The Qt cursor is built when a number is applied, so a shape
 * has to be registered before the number is set on a control or the screen. A control's number is
 * stored as a property of its widget, the screen's in a global.
 */
#include "platform/ui/Cursor.h"

#include <map>

#include <QtGui/QBitmap>
#include <QtGui/QCursor>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>

#include "platform/base/Exception.h"
#include "platform/ui/private/ControlHandle.h"

namespace {
struct TCursorEntry {
  TCursorImage Image;
  TCursor Alias = crDefault;  // not crDefault: shows that cursor's shape
};

// Being a local static, the map is built on first use, so registration also works from static
// initialisers elsewhere.
std::map<TCursor, TCursorEntry>& Registry() {
  static std::map<TCursor, TCursorEntry> registry;
  return registry;
}

TCursor GScreenCursor = crDefault;

// Standard numbers run downwards, so the test reads -22 <= AId <= 0. Unassigned numbers in
// between, such as -5, count too and get the arrow.
bool IsStandard(TCursor AId) { return AId <= crDefault && AId >= crSizeAll; }

Qt::CursorShape StandardShape(TCursor AId) {
  switch (AId) {
    case crNone:
      return Qt::BlankCursor;
    case crCross:
      return Qt::CrossCursor;
    case crIBeam:
      return Qt::IBeamCursor;
    case crSizeNESW:
      return Qt::SizeBDiagCursor;
    case crSizeNS:
      return Qt::SizeVerCursor;
    case crSizeNWSE:
      return Qt::SizeFDiagCursor;
    case crSizeWE:
      return Qt::SizeHorCursor;
    case crUpArrow:
      return Qt::UpArrowCursor;
    case crHourGlass:
      return Qt::WaitCursor;
    case crDrag:
      return Qt::DragMoveCursor;
    case crNoDrop:
      return Qt::ForbiddenCursor;
    case crHSplit:
      return Qt::SplitHCursor;
    case crVSplit:
      return Qt::SplitVCursor;
    case crMultiDrag:
      return Qt::DragCopyCursor;
    case crNo:
      return Qt::ForbiddenCursor;
    case crHandPoint:
      return Qt::PointingHandCursor;
    case crSizeAll:
      return Qt::SizeAllCursor;
    default:
      return Qt::ArrowCursor;
  }
}

// A registered entry wins over the built-in shape, even for a standard number. Aliases are
// followed by recursion, and ADepth ends a cycle: if 1 and 2 name each other, the call at depth 9
// gives up and returns the arrow.
QCursor ToQCursor(TCursor AId, int ADepth = 0) {
  auto it = Registry().find(AId);
  if (it == Registry().end() || ADepth > 8) return QCursor(StandardShape(AId));
  const TCursorEntry& entry = it->second;
  if (entry.Image.Rows.empty()) return ToQCursor(entry.Alias, ADepth + 1);
  const auto& rows = entry.Image.Rows;
  // The first row sets the width for all rows; RegisterCursor's length check keeps the indexing
  // below within each string.
  QImage image(int(rows[0].size()), int(rows.size()), QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const char c = rows[size_t(y)][size_t(x)];
      image.setPixel(x, y,
                     c == '#'   ? qRgba(0, 0, 0, 255)
                     : c == '.' ? qRgba(255, 255, 255, 255)
                                : qRgba(0, 0, 0, 0));
    }
  return QCursor(QPixmap::fromImage(image), entry.Image.HotSpot.X, entry.Image.HotSpot.Y);
}
}  // namespace

void RegisterCursor(TCursor AId, const TCursorImage& AImage) {
  // Both checks run before the registry is touched, so a rejected image leaves the earlier entry
  // for AId in place.
  if (AImage.Rows.empty() || AImage.Rows[0].empty()) throw EInvalidOperation("Cursor image is empty");
  for (const std::string& row : AImage.Rows)
    if (row.size() != AImage.Rows[0].size()) throw EInvalidOperation("Cursor image rows differ in length");
  Registry()[AId] = TCursorEntry{AImage, crDefault};
}

// The empty image is what makes ToQCursor follow the alias. AExisting is looked up only then, so
// it may be registered later.
void RegisterCursorAlias(TCursor AId, TCursor AExisting) { Registry()[AId] = TCursorEntry{{}, AExisting}; }

bool IsCursorKnown(TCursor AId) { return IsStandard(AId) || Registry().count(AId) > 0; }

TCursorImage RegisteredCursorImage(TCursor AId) {
  auto it = Registry().find(AId);
  return it == Registry().end() ? TCursorImage{} : it->second.Image;
}

void SetControlCursor(TControl* AControl, TCursor AValue) {
  QWidget* widget = WidgetOf(AControl);
  if (!widget) return;
  // An unset property also converts to 0, which equals crDefault; isValid tells the two apart.
  if (widget->property("mzCursor").toInt() == AValue && widget->property("mzCursor").isValid()) return;
  widget->setProperty("mzCursor", AValue);
  if (AValue == crDefault)
    widget->unsetCursor();
  else
    widget->setCursor(ToQCursor(AValue));
}

TCursor ControlCursor(const TControl* AControl) {
  QWidget* widget = WidgetOf(AControl);
  return widget ? widget->property("mzCursor").toInt() : crDefault;
}

void SetScreenCursor(TCursor AValue) {
  if (GScreenCursor == AValue) return;
  const bool had = GScreenCursor != crDefault;
  GScreenCursor = AValue;
  // Without a QApplication the number is only remembered, as there is nothing to override yet.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  // Keeps at most one entry of its own on Qt's override stack: going crHourGlass, crDrag,
  // crDefault sets, changes, then restores.
  if (AValue == crDefault) {
    if (had) QApplication::restoreOverrideCursor();
  } else if (had) {
    QApplication::changeOverrideCursor(ToQCursor(AValue));
  } else {
    QApplication::setOverrideCursor(ToQCursor(AValue));
  }
}

TCursor ScreenCursor() { return GScreenCursor; }
