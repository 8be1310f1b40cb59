#pragma once
// The filter builder dialog: a filter control over a row of buttons (Open..., Save As... on the
// left; OK, Cancel, Apply on the right) and the file dialogs for filter files ("*.flt", the binary
// criteria data).
//
// Flow: ShowFilterControlDialog creates the dialog, links its control to the source, shows it
// modally and destroys it. Apply writes the control's rows into the source's criteria and keeps the
// dialog open; OK applies and closes; Cancel, Escape and the window's close button close without
// applying. File errors are shown by the application's error display and change nothing. The
// dialog's bounds are kept for the next dialog of the process.
#include <string>

#include "core/mzButton.h"
#include "filter/mzFilterControl.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Form.h"

class TmzLookAndFeel;

class TfmFilterControlDialog : public TForm {
public:
  explicit TfmFilterControlDialog(TComponent* AOwner);

  // Never narrower than 560 nor lower than 165 pixels.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

  // Title, file dialogs and their folder.
  void Prepare(const std::string& AInitialDirectory);
  // The file shown in the title ("untitled.flt" until a file was opened or saved).
  const std::string& FileName() const { return FFileName; }

  // What the buttons do.
  void OpenClick();
  void SaveClick();
  void ApplyClick();
  void OkClick();

  TmzFilterControl* FilterControl = nullptr;
  TWinControl* pnlBottom = nullptr;
  TWinControl* pnlRight = nullptr;
  TmzButton* btOpen = nullptr;
  TmzButton* btSave = nullptr;
  TmzButton* btOk = nullptr;
  TmzButton* btCancel = nullptr;
  TmzButton* btApply = nullptr;
  TOpenDialog* OpenDialog = nullptr;
  TSaveDialog* SaveDialog = nullptr;

protected:
  // The filter control takes the focus, then OnShow runs.
  void DoShow() override;
  // Keeps the bounds for the next dialog.
  void DoHide() override;

private:
  void UpdateCaption();
  std::string FFileName;
};

// Creates the dialog for ASource (a component offering ImzFilterControl), gives the buttons and the
// control ALookAndFeel (when given), the dialog AFont (when given) and the control AColor (unless
// clDefault); AOnApply becomes the control's OnApplyFilter and AOnShow the dialog's OnShow. True
// when the dialog was closed with OK.
bool ShowFilterControlDialog(TComponent* ASource, const TmzLookAndFeel* ALookAndFeel, TColor AColor,
                             const TFont* AFont, const std::string& AInitialDirectory, TNotifyEvent AOnShow,
                             TNotifyEvent AOnApply);
