/*
 * Asks for a file name, first through the process-wide handler and, if that leaves the request
 * open, through a modal QFileDialog. Both routes pass the name through AddDefaultExtension and
 * then the virtual ConfirmChoice, and FFileName is written only after both, so a cancelled request
 * keeps the earlier name.
 */
#include "platform/ui/FileDialog.h"

#include <QtCore/QStringList>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

#include <filesystem>

#include "platform/ui/MessageBox.h"

namespace {
TFileDialogHandler& Handler() {
  static TFileDialogHandler handler;
  return handler;
}

// The Qt form of one filter entry: "Description (patterns)" with ';' between patterns replaced.
QString QtNameFilter(const std::string& ADescription, const std::string& APatterns) {
  QString patterns = QString::fromStdString(APatterns);
  patterns.replace(';', ' ');
  const QString description = QString::fromStdString(ADescription);
  // Qt reads the patterns from the parentheses. "Filters" with "*.flt;*.txt" becomes "Filters
  // (*.flt *.txt)", while a description that already has a parenthesis is used as it stands.
  return description.contains('(') ? description : description + " (" + patterns + ")";
}
}  // namespace

std::vector<std::pair<std::string, std::string>> ParseFileDialogFilter(const std::string& AFilter) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The <= lets a trailing bar yield an empty last part: "A|" gives "A" and "", hence one pair
  // with empty patterns. An empty filter gives no parts at all.
  while (start <= AFilter.size() && !AFilter.empty()) {
    const std::size_t bar = AFilter.find('|', start);
    parts.push_back(AFilter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  std::vector<std::pair<std::string, std::string>> result;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) result.emplace_back(parts[i], parts[i + 1]);
  return result;
}

std::string AddDefaultExtension(const std::string& AFileName, const std::string& AExtension) {
  if (AExtension.empty() || AFileName.empty()) return AFileName;
  // Only the last path component counts, so a dot in a folder name does not matter. "report.v2"
  // already has an extension and stays; ".profile" has none and gets one.
  if (std::filesystem::path(AFileName).has_extension()) return AFileName;
  return AFileName + "." + AExtension;
}

void SetFileDialogHandler(TFileDialogHandler AHandler) { Handler() = std::move(AHandler); }

bool TOpenDialog::Execute() {
  if (Handler()) {
    std::string name = FFileName;
    bool answered = false;
    const bool chosen = Handler()(*this, name, answered);
    // A chosen name counts as an answer even if the handler left answered false. A refused
    // overwrite ends the request here, whereas the modal dialog below is shown again.
    if (chosen || answered) {
      if (!chosen) return false;
      name = AddDefaultExtension(name, FDefaultExt);
      if (!ConfirmChoice(name)) return false;
      FFileName = name;
      return true;
    }
  }
  QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(FTitle),
                     QString::fromStdString(FInitialDir));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(Kind() == fdkSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(Kind() == fdkSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // The save dialog's own prompt is ours (ConfirmChoice), so it reads the same with a handler.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  QStringList filters;
  for (const auto& [description, patterns] : ParseFileDialogFilter(FFilter))
    filters << QtNameFilter(description, patterns);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (!FDefaultExt.empty()) dialog.setDefaultSuffix(QString::fromStdString(FDefaultExt));
  if (!FFileName.empty()) dialog.selectFile(QString::fromStdString(FFileName));
  // Declining the overwrite prompt runs the same dialog object again; only cancelling or a
  // confirmed name leaves the loop.
  for (;;) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    const std::string name = AddDefaultExtension(dialog.selectedFiles().front().toStdString(), FDefaultExt);
    if (!ConfirmChoice(name)) continue;
    FFileName = name;
    return true;
  }
}

bool TSaveDialog::ConfirmChoice(const std::string& AFileName) {
  std::error_code error;
  // The error_code overload does not throw: a path that cannot be examined reads as not existing
  // and goes ahead without a prompt.
  if (!FOverwritePrompt || !std::filesystem::exists(AFileName, error)) return true;
  TMessageBoxRequest request;
  request.Caption = Title().empty() ? std::string("Save As") : Title();
  request.Text = AFileName + " already exists.\nDo you want to replace it?";
  request.Icon = mbiWarning;
  request.Buttons = mbbYesNo;
  return MessageBox(request) == mrYes;
}
