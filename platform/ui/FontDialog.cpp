/*
 * Runs Qt's font dialog on a copy of the current font and writes the result back only when
 * confirmed.
 */
#include "platform/ui/FontDialog.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QFontDialog>

#include <cmath>

#include "platform/ui/private/QtBridge.h"

bool TFontDialog::RunDialog() {
  QFontDialog dialog(ToQFont(FFont), QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted) return false;
  // pixelSize is -1 for a font set in points, which then converts: 8 points * 96 / 72 = 10.67,
  // rounded and negated to -11.
  const QFont chosen = dialog.selectedFont();
  TFont font;
  // Starting from FFont carries over the colour, character set and pitch.
  font.Assign(FFont);
  font.SetName(chosen.family().toStdString());
  // Our heights are pixels; a font chosen by points converts at the screen's resolution.
  font.SetHeight(chosen.pixelSize() > 0 ? -chosen.pixelSize()
                                        : -int(std::lround(chosen.pointSizeF() * ScreenPixelsPerInch / 72.0)));
  TFontStyles style;
  if (chosen.bold()) style.Include(fsBold);
  if (chosen.italic()) style.Include(fsItalic);
  if (chosen.underline()) style.Include(fsUnderline);
  if (chosen.strikeOut()) style.Include(fsStrikeOut);
  font.SetStyle(style);
  FFont.Assign(font);
  return true;
}
