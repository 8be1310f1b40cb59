/*
 * Checks the edit control in two roles: as a plain text field driven by code, and as the inner
 * edit of a container that passes keys and focus events to an owner. The fixture builds a form
 * with an edit inside a container and a second edit beside it, which serves as the place focus
 * comes from and goes to. Simulated keys go to the form and reach whichever control has the focus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/InputSimulation.h"

namespace {
// Records what an inner edit hands its owner; refuses the keys it is told to.
class TOwner : public IInnerEditOwner {
public:
  std::vector<std::string> Log;
  // Zero refuses nothing, since a key that is already zero is unchanged by being zeroed.
  std::uint16_t RefusedKey = 0;
  void InnerEditKeyDown(std::uint16_t& AKey, TShiftState) override {
    Log.push_back("down " + std::to_string(AKey));
    // The key is passed by reference, and setting it to zero is how the owner swallows it.
    if (AKey == RefusedKey) AKey = 0;
  }
  void InnerEditKeyPress(char16_t& AKey) override { Log.push_back("press " + std::to_string(int(AKey))); }
  void InnerEditKeyUp(std::uint16_t&, TShiftState) override {}
  TDialogCodes InnerEditWantedKeys(TShiftState) const override {
    return {dcWantTab, dcWantArrows, dcWantChars, dcWantAllKeys};
  }
  void InnerEditEnter() override { Log.push_back("enter"); }
  void InnerEditExit() override { Log.push_back("exit"); }
};

class EditTest : public testing::Test {
protected:
  void SetUp() override {
    Form = TComponent::Create<TForm>(nullptr);
    Form->SetBounds(0, 0, 300, 120);
    Container = TComponent::Create<TWinControl>(Form);
    Container->SetParent(Form);
    Container->SetBounds(10, 10, 150, 30);
    Edit = TComponent::Create<TEdit>(Form);
    Edit->SetParent(Container);
    Edit->SetBounds(2, 2, 140, 24);
    Other = TComponent::Create<TEdit>(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 60, 100, 24);
    Edit->OnChange = [this](TObject*) { ++Changes; };
    Form->Show();
  }
  // The form owns the container and both edits, so deleting it frees them too.
  void TearDown() override { delete Form; }
  TForm* Form = nullptr;
  TWinControl* Container = nullptr;
  TEdit* Edit = nullptr;
  TEdit* Other = nullptr;
  int Changes = 0;
};
}  // namespace

TEST_F(EditTest, TextSelectionAndLimitsReadBackAndEveryTextChangeIsReported) {
  Edit->SetText(u"h\u00e9llo");
  EXPECT_EQ(Edit->Text(), u"h\u00e9llo");
  EXPECT_EQ(Changes, 1);
  Edit->SetText(u"h\u00e9llo");
  EXPECT_EQ(Changes, 1) << "same text: no change";
  EXPECT_FALSE(Edit->Modified()) << "code writes are not the user's";
  Edit->SetSelStart(1);
  // Start 1 and length 3 cover the second to fourth characters of the five, leaving "h" and "o" to
  // surround the replacement "EY".
  Edit->SetSelLength(3);
  EXPECT_EQ(Edit->SelText(), u"\u00e9ll");
  Edit->SetSelText(u"EY");
  EXPECT_EQ(Edit->Text(), u"hEYo");
  Edit->SelectAll();
  EXPECT_EQ(Edit->SelLength(), 4);
  // Lowering the limit also cuts text already present: "hEYo" becomes "hE".
  Edit->SetMaxLength(2);
  EXPECT_EQ(Edit->Text(), u"hE");
  // Read-only holds against replacement of the selection from code too, not just against typing.
  Edit->SetReadOnly(true);
  Edit->SetSelText(u"x");
  EXPECT_EQ(Edit->Text(), u"hE");
}

TEST_F(EditTest, InnerEditHandsKeysAndFocusToItsOwnerAndTakesTheContainersFocus) {
  TOwner owner;
  owner.RefusedKey = 'B';
  Edit->SetInnerOwner(&owner, Container);
  Other->SetFocus();
  SimulateKeyStroke(Form, 'A');  // activates the form
  Container->SetFocus();
  // Without Shift the key code 65 arrives as the character 97, a lower-case "a". Key 66 is refused
  // on the way down, so no press follows it in the log.
  SimulateKeyStroke(Form, 'A');
  SimulateKeyStroke(Form, 'B');
  EXPECT_TRUE(Edit->Focused());
  EXPECT_TRUE(Container->Focused()) << "the container reads as focused while its inner edit is";
  EXPECT_EQ(Edit->Text(), u"a") << "the refused key never reached the text";
  EXPECT_EQ(owner.Log, (std::vector<std::string>{"enter", "down 65", "press 97", "down 66"}));
  Other->SetFocus();
  EXPECT_EQ(owner.Log.back(), "exit");
  // The owner is a local that dies before TearDown deletes the form, so the edit must let go of it
  // here. Afterwards focusing the container no longer moves the focus inward.
  Edit->SetInnerOwner(nullptr, nullptr);
  Container->SetFocus();
  EXPECT_FALSE(Edit->Focused());
}
