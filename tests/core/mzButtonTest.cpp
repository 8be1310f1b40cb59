/*
 * Runs TmzButton and TmzRadioButton on a real shown form and checks them from outside, through
 * click counts, the form's modal result, the button state and pixels of a saved image. Input is
 * simulated at a control or at the form, which passes keys on by focus, so most tests first put
 * the focus where the case needs it. The click handlers write into counters of the fixture, and a
 * test that goes through several cases has to reset those counters and the modal result itself.
 */
#include "core/mzButton.h"

#include <gtest/gtest.h>

#include <string>

#include "core/mzRadioButton.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Edit.h"
#include "platform/ui/InputSimulation.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Snapshot.h"

namespace {

// A shown form with two buttons, OK (default, mrOk) and Cancel (cancel, mrCancel), and a text edit
// to hold the focus elsewhere; clicks are counted per button.
class ButtonForm : public testing::Test {
protected:
  // The edit and both buttons belong to the form, so they need no cleanup of their own. The form
  // is shown last, once all of them have a parent and bounds.
  void SetUp() override {
    Form = TComponent::Create<TForm>(nullptr);
    Form->SetBounds(0, 0, 300, 120);
    Edit = TComponent::Create<TEdit>(Form);
    Edit->SetParent(Form);
    Edit->SetBounds(10, 10, 100, 22);
    Ok = MakeButton("OK", 10, OkClicks);
    Ok->SetDefault(true);
    Ok->SetModalResult(mrOk);
    Cancel = MakeButton("Cancel", 100, CancelClicks);
    Cancel->SetCancel(true);
    Cancel->SetModalResult(mrCancel);
    Form->Show();
    SimulateMouseMove(Edit, {1, 1});  // makes the form the active window, so focus can move
  }
  // Deleting the form also frees the components it owns, including radio buttons a test adds
  // later.
  void TearDown() override { delete Form; }

  // The handler keeps a reference to ACounter, so the counter must live longer than the button.
  // The fixture's members do, because TearDown frees the form before they go.
  TmzButton* MakeButton(const std::string& ACaption, int ALeft, int& ACounter) {
    auto* button = TComponent::Create<TmzButton>(Form);
    button->SetParent(Form);
    button->SetBounds(ALeft, 60, 75, 23);
    button->SetCaption(ACaption);
    button->OnClick = [&ACounter](TObject*) { ++ACounter; };
    return button;
  }

  TForm* Form = nullptr;
  TEdit* Edit = nullptr;
  TmzButton* Ok = nullptr;
  TmzButton* Cancel = nullptr;
  int OkClicks = 0;
  int CancelClicks = 0;
};

TEST_F(ButtonForm, MouseClickGivesTheFormItsModalResultOnlyWhenReleasedOverTheButton) {
  SimulateClick(Ok, {20, 10});
  EXPECT_EQ(OkClicks, 1);
  EXPECT_EQ(Form->ModalResult(), mrOk);

  // Clears the mrOk left by the first click, so that the mrNone expected at the end can be told
  // from a result that was never touched.
  Form->SetModalResult(mrNone);
  SimulateMouseDown(Cancel, {20, 10});
  EXPECT_EQ(Cancel->ButtonState(), mzbsPressed);
  // The button is 75 pixels wide, so x = 200 lies well outside it while the mouse button is still
  // held.
  SimulateMouseMove(Cancel, {200, 10});
  EXPECT_NE(Cancel->ButtonState(), mzbsPressed) << "the pointer left the held button";
  SimulateMouseUp(Cancel, {200, 10});
  EXPECT_EQ(CancelClicks, 0);
  EXPECT_EQ(Form->ModalResult(), mrNone);
}

TEST_F(ButtonForm, SpaceAndEnterClickTheFocusedButton) {
  Cancel->SetFocus();
  ASSERT_TRUE(Cancel->Focused());
  SimulateKeyStroke(Form, VK_SPACE);
  EXPECT_EQ(CancelClicks, 1);
  SimulateKeyStroke(Form, VK_RETURN);
  EXPECT_EQ(CancelClicks, 2);
  EXPECT_EQ(OkClicks, 0) << "Enter on a focused button is that button's, not the default one's";
}

TEST_F(ButtonForm, FormKeysPressTheDefaultAndCancelButtons) {
  struct Case {
    const char* Name;
    std::uint16_t Key;
    TShiftState Shift;
    int Ok, Cancel;
  };
  const Case cases[] = {
      {"Enter", VK_RETURN, {}, 1, 0},
      {"Escape", VK_ESCAPE, {}, 0, 1},
      {"Ctrl+Enter", VK_RETURN, {ssCtrl}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The cases share one form, so what the previous key left behind has to be cleared first.
    OkClicks = CancelClicks = 0;
    Form->SetModalResult(mrNone);
    Edit->SetFocus();
    SimulateKeyStroke(Form, c.Key, c.Shift);
    EXPECT_EQ(OkClicks, c.Ok);
    EXPECT_EQ(CancelClicks, c.Cancel);
    // Picks the modal result of whichever button the case presses: Enter gives mrOk, Escape gives
    // mrCancel, and Ctrl+Enter presses neither and leaves mrNone.
    EXPECT_EQ(Form->ModalResult(), c.Ok ? mrOk : c.Cancel ? mrCancel : mrNone);
  }
  // A disabled default button is not pressed.
  Ok->SetEnabled(false);
  OkClicks = 0;
  // The focus has to be away from the buttons, since a focused button takes Enter for itself.
  Edit->SetFocus();
  SimulateKeyStroke(Form, VK_RETURN);
  EXPECT_EQ(OkClicks, 0);
}

TEST_F(ButtonForm, AltWithTheMarkedLetterClicksTheButton) {
  Cancel->SetCaption("&Cancel");
  Edit->SetFocus();
  SimulateKeyStroke(Form, 'C', {ssAlt});
  EXPECT_EQ(CancelClicks, 1);
  SimulateKeyStroke(Form, 'O', {ssAlt});
  EXPECT_EQ(OkClicks, 0) << "\"OK\" marks no letter";
  Cancel->SetEnabled(false);
  SimulateKeyStroke(Form, 'C', {ssAlt});
  EXPECT_EQ(CancelClicks, 1) << "a disabled button is not clicked";
}

TEST_F(ButtonForm, StateFollowsEnabledFocusAndDefault) {
  Edit->SetFocus();
  // With the focus in the edit, the button marked as default has the default look.
  EXPECT_EQ(Ok->ButtonState(), mzbsDefault);
  EXPECT_EQ(Cancel->ButtonState(), mzbsNormal);
  Cancel->SetFocus();
  // Cancel is not the form's default button, yet while focused it reports the default state.
  EXPECT_EQ(Cancel->ButtonState(), mzbsDefault);
  Cancel->SetEnabled(false);
  EXPECT_EQ(Cancel->ButtonState(), mzbsDisabled);
  SimulateClick(Cancel, {20, 10});
  EXPECT_EQ(CancelClicks, 0);
}

TEST_F(ButtonForm, PaintsWithItsLookAndFeelPainter) {
  // The flat and the standard painters draw different borders: the button follows its settings.
  const std::string file = testing::TempDir() + "/mzButton.png";
  // One entry per kind in the loop below; adding a kind means enlarging the array.
  TColor corner[2];
  int i = 0;
  for (TmzLookAndFeelKind kind : {lfFlat, lfStandard}) {
    Cancel->LookAndFeel().SetNativeStyle(false);
    Cancel->LookAndFeel().SetKind(kind);
    SaveControlImage(*Cancel, file);
    TBitmap image;
    ASSERT_TRUE(image.LoadFromFile(file));
    corner[i++] = image.Pixel(image.Width() - 1, image.Height() - 1);
    // The caption is drawn in the middle: dark pixels there.
    int dark = 0;
    // Scans 45 x 11 = 495 pixels inside the 75 x 23 button, clear of the border. A red part below
    // 80 counts as dark, and more than 10 such pixels must be found.
    for (int y = 6; y < 17; ++y)
      for (int x = 15; x < 60; ++x) dark += GetRValue(image.Pixel(x, y)) < 80;
    EXPECT_GT(dark, 10) << kind;
  }
  EXPECT_NE(corner[0], corner[1]);
}

// --- Radio buttons -----------------------------------------------------------------------------

TEST_F(ButtonForm, CheckingARadioButtonUnchecksItsSiblingsOnly) {
  auto* first = TComponent::Create<TmzRadioButton>(Form);
  first->SetParent(Form);
  first->SetBounds(120, 10, 60, 17);
  auto* second = TComponent::Create<TmzRadioButton>(Form);
  second->SetParent(Form);
  second->SetBounds(190, 10, 60, 17);
  // One in another parent stays as it is.
  auto* elsewhere = TComponent::Create<TmzRadioButton>(Form);
  // Its parent is the OK button and not the form, which puts it outside the group of the other
  // two.
  elsewhere->SetParent(Ok);
  elsewhere->SetChecked(true);

  first->SetChecked(true);
  int changes = 0;
  // Attached after the first check, so the count covers just the change caused by clicking the
  // second button.
  first->OnChange = [&](TObject*) { ++changes; };
  SimulateClick(second, {5, 8});
  EXPECT_TRUE(second->Checked());
  EXPECT_FALSE(first->Checked());
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(elsewhere->Checked());

  // Space goes to the focused control, so the unchecked button needs the focus before the key can
  // check it.
  first->SetFocus();
  SimulateKeyStroke(Form, VK_SPACE);
  EXPECT_TRUE(first->Checked());
  EXPECT_FALSE(second->Checked());
}

}  // namespace
