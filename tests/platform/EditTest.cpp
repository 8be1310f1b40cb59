/*
 * Checks the edit control, single-line and multi-line, alone and as the inner edit of another
 * control. Text, selection, limits and the modified mark are set from code or by simulated keys
 * and read back. For the inner edit, an owner records in order the keys and focus changes handed
 * to it, and can swallow a key before it becomes text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/InputSimulation.h"
#include "platform/ui/Keys.h"

namespace {
// Records what an inner edit hands its owner; refuses the keys it is told to.
class TOwner : public IInnerEditOwner {
public:
  std::vector<std::string> Log;
  std::uint16_t RefusedKey = 0;
  void InnerEditKeyDown(std::uint16_t& AKey, TShiftState) override {
    // Logged before the refusal, so a refused key still shows up as "down", with no "press" after
    // it.
    Log.push_back("down " + std::to_string(AKey));
    // The key is passed by reference; setting it to 0 is how the owner swallows it.
    if (AKey == RefusedKey) AKey = 0;
  }
  void InnerEditKeyPress(char16_t& AKey) override { Log.push_back("press " + std::to_string(int(AKey))); }
  // Not logged, so key releases are missing from the log the test expects.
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
  // Frees the container and both edits too, as the form is their owner.
  void TearDown() override { delete Form; }
  TForm* Form = nullptr;
  TWinControl* Container = nullptr;
  TEdit* Edit = nullptr;
  TEdit* Other = nullptr;
  int Changes = 0;
};
}  // namespace

TEST_F(EditTest, TextSelectionAndLimitsReadBackAndEveryTextChangeIsReported) {
  for (bool multiLine : {false, true}) {
    SCOPED_TRACE(multiLine);
    auto* edit = TComponent::Create<TEdit>(Form, multiLine);
    edit->SetParent(Form);
    edit->SetBounds(170, 10, 120, 60);
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    EXPECT_EQ(edit->MultiLine(), multiLine);
    edit->SetText(u"h\u00e9llo");
    EXPECT_EQ(edit->Text(), u"h\u00e9llo");
    EXPECT_EQ(changes, 1);
    edit->SetText(u"h\u00e9llo");
    EXPECT_EQ(changes, 1) << "same text: no change";
    EXPECT_FALSE(edit->Modified()) << "code writes are not the user's";
    edit->SetSelStart(1);
    edit->SetSelLength(3);
    EXPECT_EQ(edit->SelText(), u"\u00e9ll");
    // Replaces the three selected characters: "h" + "EY" + "o".
    edit->SetSelText(u"EY");
    EXPECT_EQ(edit->Text(), u"hEYo");
    edit->SelectAll();
    EXPECT_EQ(edit->SelLength(), 4);
    edit->SetMaxLength(2);
    // Lowering the limit cuts text already there, from four characters to two.
    EXPECT_EQ(edit->Text(), u"hE");
    edit->SetReadOnly(true);
    // Read-only stops this write from code as well, not just typing.
    edit->SetSelText(u"x");
    EXPECT_EQ(edit->Text(), u"hE");
    // The handler refers to this round's counter, so the edit must not outlive the round.
    delete edit;
  }
}

// A multi-line text box keeps its line breaks as line feeds, also in a selection; Enter typed makes
// a new line, and what the user types marks it modified.
TEST_F(EditTest, MultiLineTextKeepsLineBreaksAndEnterMakesANewLine) {
  auto* memo = TComponent::Create<TEdit>(Form, true);
  memo->SetParent(Form);
  memo->SetBounds(170, 10, 120, 80);
  memo->SetText(u"one\ntwo");
  // 3 + 1 + 3: the line break counts as one character.
  EXPECT_EQ(memo->SelStart(), 7) << "the caret goes to the end";
  memo->SetSelStart(2);
  memo->SetSelLength(3);
  // Three characters from position 2: the "e", the line feed and the "t".
  EXPECT_EQ(memo->SelText(), u"e\nt");
  memo->SetFocus();
  // Puts the caret at the end and drops the selection, which Enter would otherwise replace.
  memo->SetSelStart(7);
  SimulateKeyStroke(Form, VK_RETURN);
  SimulateKeyStroke(Form, 'X');
  // The X key without Shift types a small x.
  EXPECT_EQ(memo->Text(), u"one\ntwo\nx");
  EXPECT_TRUE(memo->Modified());
  memo->SetText(u"a\nb");
  EXPECT_TRUE(memo->Modified()) << "a code write keeps the user's mark";
}

TEST_F(EditTest, InnerEditHandsKeysAndFocusToItsOwnerAndTakesTheContainersFocus) {
  TOwner owner;
  owner.RefusedKey = 'B';
  // Naming the container as well makes focus given to it land in the edit.
  Edit->SetInnerOwner(&owner, Container);
  Other->SetFocus();
  SimulateKeyStroke(Form, 'A');  // activates the form
  Container->SetFocus();
  SimulateKeyStroke(Form, 'A');
  SimulateKeyStroke(Form, 'B');
  EXPECT_TRUE(Edit->Focused());
  EXPECT_TRUE(Container->Focused()) << "the container reads as focused while its inner edit is";
  EXPECT_EQ(Edit->Text(), u"a") << "the refused key never reached the text";
  // 'A' gives key code 65, then the character 97, a small a. 'B' is refused at 66, so no press
  // follows. The first 'A' went to the other edit and is not in the log.
  EXPECT_EQ(owner.Log, (std::vector<std::string>{"enter", "down 65", "press 97", "down 66"}));
  Other->SetFocus();
  EXPECT_EQ(owner.Log.back(), "exit");
  // The owner is a local of this test while the edit lives until TearDown, so they are parted
  // here. The container then keeps the focus for itself.
  Edit->SetInnerOwner(nullptr, nullptr);
  Container->SetFocus();
  EXPECT_FALSE(Edit->Focused());
}
