#include "platform/ui/Platform.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>

#include <cstdlib>
#include <memory>

namespace {
std::unique_ptr<QApplication> GApplication;

void PinFonts() {
  if (std::getenv("FONTCONFIG_FILE")) return;
  // The build's own copy of the pinned configuration; it lives in the source tree.
  if (QFileInfo::exists(QStringLiteral(MZ_FONTS_CONF))) setenv("FONTCONFIG_FILE", MZ_FONTS_CONF, 1);
}
}  // namespace

void StartPlatform(int& argc, char** argv) {
  if (GApplication || QApplication::instance()) return;
  PinFonts();
  GApplication = std::make_unique<QApplication>(argc, argv);
}

bool PlatformStarted() { return QApplication::instance() != nullptr; }
