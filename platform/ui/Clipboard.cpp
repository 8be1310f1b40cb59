/*
 * Passes plain text between UTF-8 strings and Qt's application clipboard, converting through
 * QString both ways.
 */
#include "platform/ui/Clipboard.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

std::string ClipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }

void SetClipboardText(const std::string& AText) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(AText));
}
