#pragma once
// The style sheet editor: a modal dialog that edits a copy of a style sheet. The list on the left
// shows the sheet's slots, each entry drawn in its own style; the check boxes switch the bitmap, the
// colour and the font (with the text colour) of the selected entries on and off, the "..." buttons
// pick new values. A preview of a small view that uses the copy (when a preview class is registered
// for the sheet's class) shows every change at once. OK writes the copy back into the sheet; Cancel
// and the window's close button leave the sheet as it was.
#include <memory>
#include <vector>

#include "core/mzCanvas.h"
#include "platform/ui/Bevel.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/FontDialog.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Panel.h"
#include "styles/mzStyle.h"
#include "styles/mzStyleSheet.h"
#include "styles/mzStyleSheetEditorPreview.h"

class TfrmmzStyleSheetEditor : public TForm {
public:
  explicit TfrmmzStyleSheetEditor(TComponent* AOwner);
  ~TfrmmzStyleSheetEditor() override;

  // Makes the working copy of ASheet (a new sheet of its class, unowned) with one working style per
  // slot, in alphabetical order of the slot names, fills the list and places the preview. Raises
  // EInvalidOperation when the sheet's class is not registered.
  void LoadStyleSheet(const TmzCustomStyleSheet& ASheet);
  // Enables the buttons and boxes for the selection and shows what the selected styles assign.
  void UpdateControls();

  // The working copy (owned), null before LoadStyleSheet.
  TmzCustomStyleSheet* StyleSheet() const { return FStyleSheet.get(); }
  // The preview (owned), null without a preview class for the sheet.
  TmzStyleSheetEditorPreview* Preview() const { return FPreview.get(); }
  // The working style of each list entry, in list order (owned by the form).
  int StyleCount() const { return int(FStyles.size()); }
  TmzStyle* Styles(int AIndex) const { return FStyles.at(size_t(AIndex)); }

  // Components, owned by the form.
  TPanel* pnlBottom;
  TBevel* Bevel;
  TPanel* pnlButtons;
  TButton* btnOK;
  TButton* bntCancel;
  TPanel* pnlClient;
  TPanel* pnlStyles;
  TPanel* pnlStylesCaption;
  TPanel* pnlStylesClient;
  TListBox* lbStyles;
  TPanel* pnlStylesButtons;
  TButton* btnBitmap;
  TCheckBox* cbBitmap;
  TButton* btnColor1;
  TCheckBox* cbColor;
  TButton* btnFont1;
  TCheckBox* cbFont;
  TPanel* pnlPreview;
  TPanel* pnlPreviewCaption;
  TPanel* pnlPreviewClient;
  TFontDialog* FontDialog;
  TColorDialog* ColorDialog;

  // The handlers the components call.
  void lbStylesClick(TObject* ASender);
  void lbStylesDrawItem(TObject* ASender, int AIndex, TRect ARect, TOwnerDrawState AState);
  void lbStylesMeasureItem(TObject* ASender, int AIndex, int& AHeight);
  void cbClick(TObject* ASender);
  void btnColor1Click(TObject* ASender);
  void btnFont1Click(TObject* ASender);
  // A file that is not a picture raises the platform's error after the styles before it took theirs.
  void btnBitmapClick(TObject* ASender);

private:
  // The working styles of the selected entries, in list order.
  std::vector<TmzStyle*> SelectedStyles() const;
  // The style at the list's item index (the first selected one when there is none).
  TmzStyle* CurrentStyle() const;
  // Measures every entry again, keeping the selection.
  void RemeasureStyles();
  // Left of the list in the form's client area.
  int ListLeftOffset() const;

  std::unique_ptr<TmzCustomStyleSheet> FStyleSheet;
  std::unique_ptr<TmzStyleSheetEditorPreview> FPreview;
  std::vector<TmzStyle*> FStyles;  // owned by the form
  std::unique_ptr<TmzCanvas> FCanvas;
  bool FUpdatingControls = false;
};

// Edits ASheet in the modal editor; true when the user confirmed, and the edited styles were then
// copied into ASheet (CopyStyleSheetStyles: a slot without a style gets a new one from the sheet's
// repository, named by ANameCallback when given).
bool ShowStyleSheetEditor(TmzCustomStyleSheet& ASheet, const TmzStyleNameCallback& ANameCallback = {});
