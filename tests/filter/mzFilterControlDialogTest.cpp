// The filter builder dialog: its buttons, keys, files and the modal call around it.
#include "filter/mzFilterControlDialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "tests/filter/FilterControlTestSupport.h"

namespace {

class FilterDialogTest : public testing::Test {
protected:
  void SetUp() override {
    SetCursorPos({5000, 5000});
    // The source belongs to this component and not to a dialog, so it outlives each dialog and can
    // be examined afterwards.
    Owner.reset(new TComponent(nullptr));
    Source = MakeFilterSource(Owner.get());
    FillSampleFilter(*Source);
    // Criteria are compared through their binary form, so one comparison covers the whole tree of
    // groups, operators and values.
    Before = CriteriaBytes(Source->Criteria());
    Application->OnException = [this](TObject*, const std::exception& AError) { Errors.push_back(AError.what()); };
  }
  void TearDown() override {
    // These handlers are global and capture the fixture or locals of a test, so they must be gone
    // before those are destroyed.
    SetFileDialogHandler(nullptr);
    Application->OnException = nullptr;
    Application->OnMessageBox = nullptr;
  }
  // A dialog on the source, shown (not modally) with its control focused.
  std::unique_ptr<TfmFilterControlDialog> ShowDialog() {
    // Created without an owner, so the returned pointer is what frees the dialog.
    std::unique_ptr<TfmFilterControlDialog> dialog(TComponent::Create<TfmFilterControlDialog>(nullptr));
    dialog->Prepare(testing::TempDir());
    dialog->FilterControl->SetLinkComponent(Source);
    dialog->Show();
    // Makes the dialog the active form, so that the focus can move to the control.
    SimulateMouseMove(dialog->btApply, {1, 1});
    dialog->FilterControl->SetFocus();
    return dialog;
  }
  // File dialogs answer AFileName (empty: cancelled); the requests are kept.
  void AnswerFileDialogs(const std::string& AFileName) {
    // Captures the name by value because the handler is called long after this function has
    // returned. AAnswered says that the request has been dealt with; the result tells an accepted
    // name from a cancelled dialog.
    SetFileDialogHandler([this, AFileName](const TOpenDialog& ADialog, std::string& AName, bool& AAnswered) {
      Requests.push_back(ADialog.Title() + "|" + ADialog.Filter() + "|" + ADialog.DefaultExt());
      AAnswered = true;
      AName = AFileName;
      return !AFileName.empty();
    });
  }

  std::unique_ptr<TComponent> Owner;
  TmzFilterItemsSource* Source = nullptr;
  std::vector<std::uint8_t> Before;
  std::vector<std::string> Errors;
  std::vector<std::string> Requests;
};

TEST_F(FilterDialogTest, LaysOutTheControlOverTheButtons) {
  auto dialog = ShowDialog();
  EXPECT_EQ(dialog->Caption(), "Filter builder - [untitled.flt]");
  EXPECT_EQ(dialog->Width(), 560);
  EXPECT_EQ(dialog->Height(), 350);
  EXPECT_EQ(dialog->pnlBottom->Height(), 38);
  EXPECT_EQ(dialog->btOpen->BoundsRect(), Bounds(6, 8, 100, 23));
  EXPECT_EQ(dialog->btSave->BoundsRect(), Bounds(112, 8, 100, 23));
  EXPECT_EQ(dialog->pnlRight->Width(), 318);
  EXPECT_EQ(dialog->pnlRight->Left() + dialog->pnlRight->Width(), dialog->pnlBottom->ClientWidth());
  // The three buttons sit 106 apart, the width of 100 that Open and Save have plus a gap of 6, and
  // three such steps make up the panel's 318.
  EXPECT_EQ(dialog->btOk->Left(), 0);
  EXPECT_EQ(dialog->btCancel->Left(), 106);
  EXPECT_EQ(dialog->btApply->Left(), 212);
  EXPECT_EQ(dialog->btOpen->Caption(), "&Open...");
  EXPECT_EQ(dialog->btApply->Caption(), "&Apply");
  EXPECT_EQ(dialog->FilterControl->Top() + dialog->FilterControl->Height(), dialog->pnlBottom->Top());
  // One row for each group and condition of the sample: the root, Name, the OR group, Age, Born,
  // the NOT AND group, Married and the second Age.
  EXPECT_EQ(dialog->FilterControl->RowCount(), 8);
  dialog->SetBounds(10, 10, 300, 100);
  EXPECT_EQ(dialog->BoundsRect(), Bounds(10, 10, 560, 165)) << "the minimum size";
  dialog->SetBounds(10, 10, 560, 350);  // kept for the next dialog of the process
  // The control comes first in the tab order, the buttons follow.
  SimulateKeyStroke(dialog.get(), VK_TAB);
  EXPECT_TRUE(dialog->btOpen->Focused());
}

TEST_F(FilterDialogTest, SaveAndOpenGoThroughTheFileDialogs) {
  const std::string file = testing::TempDir() + "/dialog_saved";  // the default extension is added
  // A file left from an earlier run would make the existence check meaningless and would also
  // bring up the question about overwriting.
  std::filesystem::remove(file + ".flt");
  auto dialog = ShowDialog();
  AnswerFileDialogs(file);
  SimulateClick(dialog->btSave, {10, 10});
  ASSERT_TRUE(std::filesystem::exists(file + ".flt"));
  EXPECT_EQ(dialog->Caption(), "Filter builder - [" + file + ".flt]");
  // Empties the control so that the criteria compared below can only have come from the file.
  dialog->FilterControl->Clear();
  SimulateClick(dialog->btOpen, {10, 10});
  EXPECT_EQ(CriteriaBytes(dialog->FilterControl->Criteria()), Before);
  ASSERT_EQ(Requests.size(), 2u);
  EXPECT_EQ(Requests[0], "Save the active filter to file|Filters (*.flt)|*.flt|flt");
  EXPECT_EQ(Requests[1], "Open an existing filter|Filters (*.flt)|*.flt|flt");
  EXPECT_TRUE(Errors.empty());
}

TEST_F(FilterDialogTest, SavingOverAFileAsksFirst) {
  const std::string file = testing::TempDir() + "/dialog_existing.flt";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // dialog looks at the file.
  std::ofstream(file) << "keep me";
  auto dialog = ShowDialog();
  AnswerFileDialogs(file);
  std::string question;
  Application->OnMessageBox = [&](TObject*, const TMessageBoxRequest& ARequest, int& AAnswer) {
    question = ARequest.Text;
    // Answering No must leave both sides alone: the file keeps its text and the dialog does not
    // take over its name.
    AAnswer = mrNo;
  };
  SimulateClick(dialog->btSave, {10, 10});
  EXPECT_NE(question.find("already exists"), std::string::npos);
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
  EXPECT_EQ(dialog->Caption(), "Filter builder - [untitled.flt]");
}

TEST_F(FilterDialogTest, AFileThatDoesNotReadIsShownAndChangesNothing) {
  const std::string file = testing::TempDir() + "/dialog_foreign.flt";
  std::ofstream(file, std::ios::binary) << std::string("\x01\x02\x03 not a filter", 16);
  auto dialog = ShowDialog();
  AnswerFileDialogs(file);
  SimulateClick(dialog->btOpen, {10, 10});
  // The error does not come back through the click; it ends up in the application's exception
  // handler, which the fixture collects from.
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_EQ(CriteriaBytes(dialog->FilterControl->Criteria()), Before);
  EXPECT_EQ(dialog->Caption(), "Filter builder - [untitled.flt]");
  // A cancelled file dialog does nothing at all.
  AnswerFileDialogs("");
  SimulateClick(dialog->btOpen, {10, 10});
  EXPECT_EQ(Errors.size(), 1u);
}

TEST_F(FilterDialogTest, ApplyWritesToTheSourceAndStaysOpen) {
  auto dialog = ShowDialog();
  TmzFilterControl* control = dialog->FilterControl;
  // Removes the Name condition in the dialog's control only. The source keeps its criteria until
  // Apply writes them over.
  control->RemoveRow(control->Rows(1));
  SimulateClick(dialog->btApply, {10, 10});
  EXPECT_NE(CriteriaBytes(Source->Criteria()), Before);
  EXPECT_EQ(CriteriaBytes(Source->Criteria()), CriteriaBytes(control->Criteria()));
  EXPECT_TRUE(dialog->Visible());
  EXPECT_EQ(dialog->ModalResult(), mrNone);
}

TEST_F(FilterDialogTest, EnterAndEscapeReachOkAndCancelWhenTheFocusedControlLeavesThem) {
  auto dialog = ShowDialog();
  TmzFilterControl* control = dialog->FilterControl;
  // A value editor takes both keys itself.
  control->SetFocusedPart(control->Rows(1), fcpValue, 0);
  // Enter on a value opens its editor, and Escape then closes that editor. Neither key gets as far
  // as the dialog's buttons, so the modal result stays mrNone.
  SimulateKeyStroke(dialog.get(), VK_RETURN);
  ASSERT_NE(control->ValueEditor(), nullptr);
  SimulateKeyStroke(dialog.get(), VK_ESCAPE);
  EXPECT_EQ(control->ValueEditor(), nullptr);
  EXPECT_EQ(dialog->ModalResult(), mrNone);
  // Escape on an open item list closes the list only; once more it closes the box.
  control->SetFocusedPart(control->Rows(1), fcpItem);
  SimulateKeyStroke(dialog.get(), VK_RETURN);
  ASSERT_TRUE(control->ChoiceBox().DroppedDown());
  SimulateKeyStroke(dialog.get(), VK_ESCAPE);
  SimulateKeyStroke(dialog.get(), VK_ESCAPE);
  EXPECT_FALSE(control->ChoiceBoxActive());
  EXPECT_EQ(dialog->ModalResult(), mrNone);
  // The control leaves Escape to the form: Cancel.
  SimulateKeyStroke(dialog.get(), VK_ESCAPE);
  // The dialog is not shown modally here, so the modal result is simply the record of which button
  // was pressed.
  EXPECT_EQ(dialog->ModalResult(), mrCancel);
  // Enter on a focused non-button, non-editor control presses OK, which applies.
  dialog->SetModalResult(mrNone);
  // Gives OK something to apply; otherwise the source would hold the same bytes before and after.
  control->RemoveRow(control->Rows(1));
  auto* other = TComponent::Create<TEdit>(dialog.get());
  other->SetParent(dialog->pnlBottom);
  // Placed just right of the Save button, which ends at 112 + 100 = 212.
  other->SetBounds(220, 8, 10, 20);
  other->SetFocus();
  SimulateKeyStroke(dialog.get(), VK_RETURN);
  EXPECT_EQ(dialog->ModalResult(), mrOk);
  EXPECT_NE(CriteriaBytes(Source->Criteria()), Before);
}

TEST_F(FilterDialogTest, TheModalCallAppliesOnlyOnOk) {
  struct Case {
    const char* Name;
    // Called while the modal dialog is open, since the call under test does not return until
    // something closes it.
    std::function<void(TfmFilterControlDialog&)> Close;
    bool Result;
  };
  const Case cases[] = {
      {"Cancel",
       [](TfmFilterControlDialog& D) {
         SimulateClick(D.btCancel, {10, 10});
       },
       false},
      {"close button", [](TfmFilterControlDialog& D) { D.Close(); }, false},
      {"OK",
       [](TfmFilterControlDialog& D) {
         SimulateClick(D.btOk, {10, 10});
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    FillSampleFilter(*Source);  // one more copy of the sample each round
    // Taken afresh in each round, because the source by now holds more than the fixture's own
    // snapshot.
    const auto before = CriteriaBytes(Source->Criteria());
    int applied = 0;
    const bool result = ShowFilterControlDialog(
        Source, nullptr, clDefault, nullptr, testing::TempDir(),
        [&](TObject* ASender) {
          auto& dialog = *static_cast<TfmFilterControlDialog*>(ASender);
          // Clearing makes the outcome easy to tell: after OK the source is empty, after the other
          // two ways out it must still match the bytes taken before.
          dialog.FilterControl->Clear();
          c.Close(dialog);
        },
        [&](TObject*) { ++applied; });
    EXPECT_EQ(result, c.Result);
    // The callback for applying runs exactly once on OK and not at all otherwise, in step with the
    // returned result.
    EXPECT_EQ(applied, c.Result ? 1 : 0);
    if (c.Result) {
      EXPECT_TRUE(Source->Criteria().IsEmpty());
    } else {
      EXPECT_EQ(CriteriaBytes(Source->Criteria()), before) << "the criteria are untouched";
    }
  }
}

TEST_F(FilterDialogTest, TheNextDialogOpensWhereTheLastOneClosed) {
  {
    // The inner block destroys the first dialog before the second is created, so the position must
    // be remembered outside the dialog object.
    auto dialog = ShowDialog();
    // Above the minimum size of 560 by 165, so these bounds are taken as they are.
    dialog->SetBounds(40, 50, 640, 400);
    dialog->Hide();
  }
  auto dialog = ShowDialog();
  EXPECT_EQ(dialog->BoundsRect(), Bounds(40, 50, 640, 400));
  // Back to the designed size for the tests that follow.
  dialog->SetBounds(40, 50, 560, 350);
  // The layout test expects 560 by 350 from a new dialog and would fail after this one if 640 by
  // 400 were still remembered.
  dialog->Hide();
}

}  // namespace
