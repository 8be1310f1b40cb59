#pragma once
// The open and save file dialogs: a title, a filter in the "Description|Patterns|..." form
// ("Filters (*.flt)|*.flt"), a default extension added to a name typed without one, an initial
// folder and the file name chosen. Execute shows the dialog modally and returns true when a file was
// chosen (FileName then holds its full path). A save dialog with OverwritePrompt asks before it
// returns an existing file.
//
// The process-wide file dialog handler hears every request first; a handler that answers replaces
// the modal dialog, so tests and scripted runs choose files without a modal loop (the default
// extension and the overwrite prompt still apply to the answer).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Component.h"

enum TFileDialogKind { fdkOpen, fdkSave };

class TOpenDialog : public TComponent {
public:
  explicit TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}

  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& AValue) { FTitle = AValue; }
  // Without the dot: "flt".
  const std::string& DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const std::string& AValue) { FDefaultExt = AValue; }
  const std::string& Filter() const { return FFilter; }
  void SetFilter(const std::string& AValue) { FFilter = AValue; }
  const std::string& InitialDir() const { return FInitialDir; }
  void SetInitialDir(const std::string& AValue) { FInitialDir = AValue; }
  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& AValue) { FFileName = AValue; }

  virtual TFileDialogKind Kind() const { return fdkOpen; }
  // Shows the dialog; true with FileName set when the user chose a file.
  bool Execute();

protected:
  // A save dialog asks whether to replace an existing file; true to go on.
  virtual bool ConfirmChoice(const std::string&) { return true; }

private:
  std::string FTitle;
  std::string FDefaultExt;
  std::string FFilter;
  std::string FInitialDir;
  std::string FFileName;
};

class TSaveDialog : public TOpenDialog {
public:
  explicit TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}
  TFileDialogKind Kind() const override { return fdkSave; }
  // Ask before an existing file is chosen (true by default).
  bool OverwritePrompt() const { return FOverwritePrompt; }
  void SetOverwritePrompt(bool AValue) { FOverwritePrompt = AValue; }

protected:
  bool ConfirmChoice(const std::string& AFileName) override;

private:
  bool FOverwritePrompt = true;
};

// "Filters (*.flt)|*.flt|All (*.*)|*.*" as (description, patterns) pairs; a trailing description
// without patterns is dropped.
std::vector<std::pair<std::string, std::string>> ParseFileDialogFilter(const std::string& AFilter);
// AFileName with ".AExtension" appended when it has no extension of its own (and AExtension is set).
std::string AddDefaultExtension(const std::string& AFileName, const std::string& AExtension);

// Answers a request instead of the modal dialog: set AFileName and return true to choose it, or set
// AAnswered and return false to cancel; leave AAnswered false to let the dialog show.
using TFileDialogHandler =
    std::function<bool(const TOpenDialog& ADialog, std::string& AFileName, bool& AAnswered)>;
void SetFileDialogHandler(TFileDialogHandler AHandler);
