/*
 * Grabs a control's widget into a pixmap and saves it as a PNG file.
 */
#include "platform/ui/Snapshot.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>

#include "platform/base/Exception.h"
#include "platform/ui/Control.h"
#include "platform/ui/private/ControlHandle.h"

void SaveControlImage(const TControl& AControl, const std::string& AFileName) {
  // Pending events, such as layout requests, run first so that the picture includes their effect.
  QApplication::processEvents();
  const QPixmap picture = AControl.Handle().Widget()->grab();
  if (!picture.save(QString::fromStdString(AFileName), "PNG"))
    throw EFOpenError("Cannot create file \"" + AFileName + "\"");
}
