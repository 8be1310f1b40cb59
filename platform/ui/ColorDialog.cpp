#include "platform/ui/ColorDialog.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>

#include "platform/ui/private/QtBridge.h"

bool TColorDialog::RunDialog() {
  QColorDialog dialog(ToQColor(FColor), QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted) return false;
  const QColor chosen = dialog.selectedColor();
  FColor = RGB(chosen.red(), chosen.green(), chosen.blue());
  return true;
}
