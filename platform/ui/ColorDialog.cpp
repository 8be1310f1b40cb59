/*
 * Runs Qt's modal colour dialog on the stored colour and keeps the accepted choice as a plain RGB
 * value.
 */
#include "platform/ui/ColorDialog.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>

#include "platform/ui/private/QtBridge.h"

bool TColorDialog::RunDialog() {
  // An unset colour starts the dialog on black.
  const TColor start = FColor == clDefault || FColor == clNone ? clBlack : FColor;
  QColorDialog dialog(ToQColor(start), QApplication::activeWindow());
  // Returning before FColor is assigned keeps the old colour.
  if (dialog.exec() != QDialog::Accepted) return false;
  const QColor chosen = dialog.selectedColor();
  FColor = RGB(chosen.red(), chosen.green(), chosen.blue());
  return true;
}
