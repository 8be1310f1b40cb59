/*
 * Runs Qt's file dialog with the stored filter, options and starting name, and loads a picture
 * file into a bitmap, turning failures into exceptions. The dialog only yields a file name;
 * loading is a separate step for the caller.
 */
#include "platform/ui/OpenPictureDialog.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

#include "platform/ui/Bitmap.h"

namespace {
// "Bitmaps (*.bmp)|*.bmp|All|*.*" -> {"Bitmaps (*.bmp)", "All (*.*)"}: each description with its
// patterns in parentheses, as Qt wants them.
QStringList NameFilters(const std::string& AFilter) {
  const QStringList parts = QString::fromStdString(AFilter).split('|');
  QStringList result;
  // Parts are taken in twos, so a last description without a pattern is dropped: "A|*.a|B" gives
  // only "A (*.a)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    // Qt reads the patterns from the parentheses: a description that shows them already is enough.
    const QString shown = "(" + patterns + ")";
    result << (parts[i].contains(shown) ? parts[i] : parts[i] + " " + shown);
  }
  return result;
}
}  // namespace

bool TOpenPictureDialog::RunDialog() {
  QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(FTitle));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(FOptions.Contains(ofFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::ReadOnly, FOptions.Contains(ofReadOnly));
  dialog.setSizeGripEnabled(FOptions.Contains(ofEnableSizing));
  const QStringList filters = NameFilters(FFilter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (!FFileName.empty()) dialog.selectFile(QString::fromStdString(FFileName));
  // Cancelling returns before FFileName is assigned, so the earlier name is kept.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  FFileName = dialog.selectedFiles().first().toStdString();
  return true;
}

void LoadBitmapFromFile(TBitmap& ABitmap, const std::string& AFileName) {
  QFile file(QString::fromStdString(AFileName));
  // Opened only to tell a file that cannot be read from one with bad contents, as LoadFromFile
  // reports just success or failure. It is closed again because LoadFromFile gets the name, not
  // this handle.
  if (!file.open(QIODevice::ReadOnly)) throw EFOpenError("Cannot open file \"" + AFileName + "\"");
  file.close();
  if (!ABitmap.LoadFromFile(AFileName)) throw EInvalidGraphic("Bitmap image is not valid");
}
