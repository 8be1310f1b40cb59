#pragma once
// The platform's open-picture dialog (a file dialog for pictures) and the loading of a picture file
// into a bitmap with the platform's errors.
#include <string>

#include "platform/base/Exception.h"
#include "platform/base/Set.h"
#include "platform/ui/CommonDialog.h"

class TBitmap;

enum TOpenOption { ofReadOnly, ofHideReadOnly, ofFileMustExist, ofPathMustExist, ofEnableSizing };
using TOpenOptions = TSet<TOpenOption>;

class TOpenPictureDialog : public TCommonDialog {
public:
  using TCommonDialog::TCommonDialog;

  // "Description|pattern" pairs separated by "|": "Bitmaps (*.bmp)|*.bmp".
  const std::string& Filter() const { return FFilter; }
  void SetFilter(const std::string& AValue) { FFilter = AValue; }
  // The file chosen; the dialog starts with it.
  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& AValue) { FFileName = AValue; }
  TOpenOptions Options() const { return FOptions; }
  void SetOptions(TOpenOptions AValue) { FOptions = AValue; }
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& AValue) { FTitle = AValue; }

protected:
  bool RunDialog() override;

private:
  std::string FFilter;
  std::string FFileName;
  TOpenOptions FOptions{ofHideReadOnly, ofEnableSizing};
  std::string FTitle;
};

class EInvalidGraphic : public Exception {
  using Exception::Exception;
};

// Loads the picture file into ABitmap. A file that cannot be opened raises EFOpenError; one that is
// not a picture the platform reads raises EInvalidGraphic ("Bitmap image is not valid"). Either way
// the bitmap is left as it was.
void LoadBitmapFromFile(TBitmap& ABitmap, const std::string& AFileName);
