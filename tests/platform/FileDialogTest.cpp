/*
 * Checks the file dialogs without opening a window. Two helpers are tested directly: one splits
 * filter texts, the other adds a default extension. The rest runs through Execute with a handler
 * that supplies the file name, while a message box hook answers the overwrite question and counts
 * how often it is asked.
 */
#include "platform/ui/FileDialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"

namespace {

TEST(FileDialog, FilterTextsSplitIntoDescriptionsAndPatterns) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(ParseFileDialogFilter("Filters (*.flt)|*.flt"), (Pairs{{"Filters (*.flt)", "*.flt"}}));
  EXPECT_EQ(ParseFileDialogFilter("Text|*.txt;*.log|All|*.*"), (Pairs{{"Text", "*.txt;*.log"}, {"All", "*.*"}}));
  // "Alone" has no pattern to pair with and is dropped.
  EXPECT_EQ(ParseFileDialogFilter("Dangling|*.a|Alone"), (Pairs{{"Dangling", "*.a"}}));
  EXPECT_EQ(ParseFileDialogFilter(""), Pairs{});
}

TEST(FileDialog, TheDefaultExtensionGoesOnlyToNamesWithoutOne) {
  EXPECT_EQ(AddDefaultExtension("/tmp/filter", "flt"), "/tmp/filter.flt");
  // Any extension counts, even one other than the default.
  EXPECT_EQ(AddDefaultExtension("/tmp/filter.old", "flt"), "/tmp/filter.old");
  EXPECT_EQ(AddDefaultExtension("/tmp/filter", ""), "/tmp/filter");
  // An empty name stays empty instead of becoming ".flt".
  EXPECT_EQ(AddDefaultExtension("", "flt"), "");
}

class FileDialogHandlerTest : public testing::Test {
protected:
  void TearDown() override {
    // Both hooks are global and may refer to locals of the finished test, so they are removed
    // after each one.
    SetFileDialogHandler(nullptr);
    Application->OnMessageBox = nullptr;
  }
  // Makes every dialog that follows return AName at once. An empty name plays the user cancelling.
  void Answer(const std::string& AName) {
    SetFileDialogHandler([AName](const TOpenDialog&, std::string& AFileName, bool& AAnswered) {
      AAnswered = true;
      AFileName = AName;
      return !AName.empty();
    });
  }
  std::unique_ptr<TComponent> Owner{new TComponent(nullptr)};
};

TEST_F(FileDialogHandlerTest, SavingOverAnExistingFileNeedsAYes) {
  const std::string file = testing::TempDir() + "/existing.flt";
  std::ofstream(file) << "x";
  auto* dialog = TComponent::Create<TSaveDialog>(Owner.get());
  dialog->SetDefaultExt("flt");
  // Given without the extension: the prompt appears only if "existing" becomes "existing.flt"
  // before the check for an existing file.
  Answer(testing::TempDir() + "/existing");
  int asked = 0;
  // The hook captures this by reference, so changing it later changes the next reply.
  TModalResult answer = mrNo;
  Application->OnMessageBox = [&](TObject*, const TMessageBoxRequest& ARequest, int& AAnswer) {
    ++asked;
    EXPECT_EQ(ARequest.Buttons, mbbYesNo);
    AAnswer = answer;
  };
  EXPECT_FALSE(dialog->Execute());
  // Answering no leaves the dialog's file name untouched, not just Execute false.
  EXPECT_EQ(dialog->FileName(), "");
  answer = mrYes;
  EXPECT_TRUE(dialog->Execute());
  EXPECT_EQ(dialog->FileName(), file);
  EXPECT_EQ(asked, 2);
  // No prompt without the option, nor for a new file, nor when opening.
  dialog->SetOverwritePrompt(false);
  EXPECT_TRUE(dialog->Execute());
  Answer(testing::TempDir() + "/new_file.flt");
  // A file left by an earlier run would bring up the prompt and spoil the count.
  std::filesystem::remove(testing::TempDir() + "/new_file.flt");
  dialog->SetOverwritePrompt(true);
  EXPECT_TRUE(dialog->Execute());
  auto* open = TComponent::Create<TOpenDialog>(Owner.get());
  Answer(file);
  EXPECT_TRUE(open->Execute());
  EXPECT_EQ(asked, 2);
}

TEST_F(FileDialogHandlerTest, ACancelledAnswerChoosesNothing) {
  auto* dialog = TComponent::Create<TOpenDialog>(Owner.get());
  dialog->SetFileName("before");
  Answer("");
  EXPECT_FALSE(dialog->Execute());
  EXPECT_EQ(dialog->FileName(), "before");
}

}  // namespace
