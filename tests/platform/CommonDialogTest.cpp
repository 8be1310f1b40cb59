/*
 * Runs the common dialogs in two ways: with the toolkit's real modal windows, and with a hook that
 * answers in their place. For a real window the answer is queued first, because Execute does not
 * return until the window is accepted or rejected. The hook is shared by all dialogs and has to be
 * cleared after use. The last test loads bitmaps from files and checks that a failed load leaves
 * the target as it was.
 */
#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QFontDatabase>
#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFontDialog>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "platform/ui/Bitmap.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/FontDialog.h"
#include "platform/ui/OpenPictureDialog.h"

namespace {

// Answers the toolkit's modal dialog of type T, once it is up, with AAnswer (which accepts or
// rejects it).
template <class T>
void AnswerModal(std::function<void(T&)> AAnswer) {
  // A zero timer fires once the event loop runs again, which here is the dialog's own loop inside
  // Execute. By then the dialog is the active modal widget. Calling this after Execute would be
  // too late.
  QTimer::singleShot(0, [AAnswer] {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    AAnswer(*dialog);
  });
}

TEST(CommonDialogs, TheToolkitDialogsStartWithTheSettingsAndReturnTheChoice) {
  TColorDialog color(nullptr);
  color.SetColor(RGB(10, 20, 30));
  AnswerModal<QColorDialog>([](QColorDialog& ADialog) {
    EXPECT_EQ(ADialog.currentColor(), QColor(10, 20, 30));
    ADialog.setCurrentColor(QColor(200, 100, 50));
    ADialog.accept();
  });
  EXPECT_TRUE(color.Execute());
  EXPECT_EQ(color.Color(), RGB(200, 100, 50));
  // Picks another colour before rejecting, so the test would notice if a cancelled choice were
  // still copied back.
  AnswerModal<QColorDialog>([](QColorDialog& ADialog) {
    ADialog.setCurrentColor(QColor(1, 2, 3));
    ADialog.reject();
  });
  EXPECT_FALSE(color.Execute());
  EXPECT_EQ(color.Color(), RGB(200, 100, 50)) << "cancelling keeps the colour";

  TFontDialog font(nullptr);
  font.Font().SetColor(clRed);
  // The first family installed, so the test depends on no particular font name.
  const QString family = QFontDatabase::families().value(0);
  AnswerModal<QFontDialog>([family](QFontDialog& ADialog) {
    QFont chosen(family);
    chosen.setPixelSize(15);
    chosen.setBold(true);
    ADialog.setCurrentFont(chosen);
    ADialog.accept();
  });
  EXPECT_TRUE(font.Execute());
  EXPECT_EQ(font.Font().Name(), family.toStdString());
  // Pixel size 15 reads back as -15: a negative height gives the size of the characters.
  EXPECT_EQ(font.Font().Height(), -15);
  EXPECT_EQ(font.Font().Style(), TFontStyles{fsBold});
  EXPECT_EQ(font.Font().Color(), clRed) << "the colour is not the dialog's to choose";

  TOpenPictureDialog open(nullptr);
  open.SetFilter("Bitmaps (*.bmp)|*.bmp");
  open.SetOptions({ofHideReadOnly, ofFileMustExist, ofEnableSizing});
  const std::string file = testing::TempDir() + "mz_open_picture.bmp";
  // The dialog takes only existing files, so one must be there; its content does not matter. The
  // temporary stream closes at the end of the statement, so the file is complete before the dialog
  // opens.
  std::ofstream(file) << "x";
  AnswerModal<QFileDialog>([file](QFileDialog& ADialog) {
    EXPECT_EQ(ADialog.nameFilters(), QStringList{"Bitmaps (*.bmp)"});
    EXPECT_EQ(ADialog.fileMode(), QFileDialog::ExistingFile);
    ADialog.selectFile(QString::fromStdString(file));
    // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the file
    // dialog's own version still runs.
    static_cast<QDialog&>(ADialog).accept();
  });
  EXPECT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName(), file);
  std::remove(file.c_str());
}

TEST(CommonDialogs, TheAnswerHookReplacesEveryModalDialog) {
  int asked = 0;
  // Captures a local by reference, so the hook must be removed before this test returns.
  SetCommonDialogAnswer([&](TCommonDialog& ADialog) {
    ++asked;
    if (auto* color = dynamic_cast<TColorDialog*>(&ADialog)) {
      color->SetColor(clLime);
      return true;
    }
    // False counts as cancelled, which is why the picture dialog's Execute fails below.
    return false;
  });
  TColorDialog color(nullptr);
  TOpenPictureDialog open(nullptr);
  EXPECT_TRUE(color.Execute());
  EXPECT_EQ(color.Color(), clLime);
  EXPECT_FALSE(open.Execute());
  EXPECT_EQ(asked, 2);
  SetCommonDialogAnswer({});
}

TEST(PictureLoading, AFileThatIsNoPictureRaisesThePlatformsErrorAndKeepsTheBitmap) {
  const std::string dir = testing::TempDir();
  const std::string good = dir + "/mz_picture.bmp", text = dir + "/mz_not_a_picture.bmp";
  {
    TBitmap source(3, 2);
    source.SetPixel(1, 1, clRed);
    ASSERT_TRUE(source.SaveToFile(good));
    std::ofstream(text) << "not a picture";
  }
  TBitmap bitmap(5, 5);
  // A missing file and an unreadable one raise different exception types, so callers can tell them
  // apart.
  EXPECT_THROW(LoadBitmapFromFile(bitmap, dir + "/mz_missing.bmp"), EFOpenError);
  try {
    LoadBitmapFromFile(bitmap, text);
    ADD_FAILURE() << "no error";
  } catch (const EInvalidGraphic& e) {
    EXPECT_STREQ(e.what(), "Bitmap image is not valid");
  }
  // Still 5 wide after two failed loads; the good file would have made it 3.
  EXPECT_EQ(bitmap.Width(), 5);
  LoadBitmapFromFile(bitmap, good);
  EXPECT_EQ(bitmap.Width(), 3);
  EXPECT_EQ(bitmap.Pixel(1, 1), clRed);
  std::remove(good.c_str());
  std::remove(text.c_str());
}

}  // namespace
