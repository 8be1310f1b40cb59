#include "platform/ui/Platform.h"

#include <QtCore/QFileInfo>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleFactory>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "platform/ui/Application.h"
#include "platform/ui/Color.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SystemColors.h"
#include "platform/ui/VisualStyles.h"
#include "platform/ui/private/AccessibleBridge.h"
#include "platform/ui/private/QtBridge.h"

namespace {
std::unique_ptr<QApplication> GQtApplication;

// Programs that never call StopPlatform are shut down at exit, forms before the toolkit.
struct TShutdown {
  ~TShutdown() { StopPlatform(); }
} GShutdown;

void PinFonts() {
  if (std::getenv("FONTCONFIG_FILE")) return;
  // The build's own copy of the pinned configuration; it lives in the source tree.
  if (QFileInfo::exists(QStringLiteral(MZ_FONTS_CONF))) setenv("FONTCONFIG_FILE", MZ_FONTS_CONF, 1);
}

// The toolkit's palette from the fixed system colours, so its own drawing (menus, scroll bars,
// message boxes) matches what the component paints.
QPalette ClassicPalette() {
  QPalette p;
  p.setColor(QPalette::Window, ToQColor(clBtnFace));
  p.setColor(QPalette::WindowText, ToQColor(clWindowText));
  p.setColor(QPalette::Base, ToQColor(clWindow));
  p.setColor(QPalette::AlternateBase, ToQColor(clBtnFace));
  p.setColor(QPalette::Text, ToQColor(clWindowText));
  p.setColor(QPalette::Button, ToQColor(clBtnFace));
  p.setColor(QPalette::ButtonText, ToQColor(clBtnText));
  p.setColor(QPalette::Highlight, ToQColor(clHighlight));
  p.setColor(QPalette::HighlightedText, ToQColor(clHighlightText));
  p.setColor(QPalette::Light, ToQColor(clBtnHighlight));
  p.setColor(QPalette::Midlight, ToQColor(cl3DLight));
  p.setColor(QPalette::Mid, ToQColor(clBtnShadow));
  p.setColor(QPalette::Dark, ToQColor(clBtnShadow));
  p.setColor(QPalette::Shadow, ToQColor(cl3DDkShadow));
  p.setColor(QPalette::ToolTipBase, ToQColor(clInfoBk));
  p.setColor(QPalette::ToolTipText, ToQColor(clInfoText));
  p.setColor(QPalette::PlaceholderText, ToQColor(clGrayText));
  p.setColor(QPalette::Disabled, QPalette::WindowText, ToQColor(clGrayText));
  p.setColor(QPalette::Disabled, QPalette::Text, ToQColor(clGrayText));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, ToQColor(clGrayText));
  return p;
}
// Turns the toolkit's notices of a new palette or style into the platform's system-colour and
// theme notifications. A style change reaches every widget, so the notices are gathered and told
// once, when the event loop next runs.
class TDesktopWatcher : public QObject {
public:
  TDesktopWatcher() : FStyle(QApplication::style()) {}

  bool eventFilter(QObject* AObject, QEvent* AEvent) override {
    switch (AEvent->type()) {
      case QEvent::ApplicationPaletteChange:
        if (AObject == QCoreApplication::instance()) Schedule(FColorsPending);
        break;
      case QEvent::StyleChange:
        if (QApplication::style() != FStyle) {
          FStyle = QApplication::style();
          Schedule(FThemePending);
        }
        break;
      case QEvent::ThemeChange:
        Schedule(FThemePending);
        Schedule(FColorsPending);
        break;
      default:
        break;
    }
    return false;
  }

private:
  void Schedule(bool& APending) {
    if (APending) return;
    APending = true;
    QMetaObject::invokeMethod(
        this, [this] { Flush(); }, Qt::QueuedConnection);
  }
  void Flush() {
    const bool colors = std::exchange(FColorsPending, false);
    const bool theme = std::exchange(FThemePending, false);
    if (colors) NotifySystemColorsChanged();
    if (theme) NotifyThemeChanged();
  }

  QStyle* FStyle;
  bool FColorsPending = false;
  bool FThemePending = false;
};
}  // namespace

void StartPlatform(int& argc, char** argv) {
  if (GQtApplication || QApplication::instance()) return;
  PinFonts();
  GQtApplication = std::make_unique<QApplication>(argc, argv);
  // Only closing the main form ends the program, not the last visible window going away.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setPalette(ClassicPalette());
  TFont defaultFont;
  QApplication::setFont(ToQFont(defaultFont));
  Screen = new TScreen();
  Application = new TApplication();
  InstallAccessibility();
  auto* watcher = new TDesktopWatcher;
  watcher->setParent(GQtApplication.get());
  GQtApplication->installEventFilter(watcher);
}

bool PlatformStarted() { return QApplication::instance() != nullptr; }

void StopPlatform() {
  delete Application;
  Application = nullptr;
  delete Screen;
  Screen = nullptr;
  // Windows of controls freed inside their own events wait for the loop to delete them.
  if (GQtApplication) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  GQtApplication.reset();
}

bool TraceEnabled() {
  static const bool enabled = std::getenv("MZ_TRACE") != nullptr;
  return enabled;
}

void Trace(const std::string& ALine) {
  if (!TraceEnabled()) return;
  std::fprintf(stderr, "[mz] %s\n", ALine.c_str());
  std::fflush(stderr);
}
