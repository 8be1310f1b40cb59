// The drop-down behaviour shared by the popup editors, driven through the text combo box: opening
// and closing by keys and by the button, what a close does to the value, and posting on choice.
#include <gtest/gtest.h>

#include "ComboBoxTestSupport.h"
#include "EditTestSupport.h"

namespace {
// A combo box whose binding records what is stored.
class TPostingComboBox : public TTestComboBox {
public:
  using TTestComboBox::TTestComboBox;
  // The downcast holds because CreateDataBinding below makes the binding of exactly this type.
  TRecordingBinding& Binding() const { return static_cast<TRecordingBinding&>(DataBinding()); }

protected:
  std::unique_ptr<TmzEditDataBinding> CreateDataBinding() override { return MakeObject<TRecordingBinding>(this); }
};

// Starts each test on "Banana", the entry at index 1, so that one Down in the list leads to
// "Cherry" at index 2.
class PopupEditTest : public ComboFormTest {
protected:
  void SetUp() override {
    ComboFormTest::SetUp();
    Combo->SetEditValue(TVariant(u"Banana"));
  }
};
}  // namespace

TEST_F(PopupEditTest, KeysAndTheButtonOpenAndCloseTheDropDown) {
  struct TCase {
    std::uint16_t Key;
    TShiftState Shift;
  };
  for (const TCase& c : {TCase{VK_DOWN, {ssAlt}}, TCase{VK_UP, {ssAlt}}, TCase{VK_F4, {}}}) {
    SCOPED_TRACE(c.Key);
    // The same keystroke is sent twice: the first opens and the second closes, so each of the
    // three keys works as a toggle.
    Key(c.Key, c.Shift);
    EXPECT_TRUE(Combo->DroppedDown());
    EXPECT_TRUE(Combo->HasFocus()) << "the editor keeps the focus";
    Key(c.Key, c.Shift);
    EXPECT_FALSE(Combo->DroppedDown());
  }
  // The button opens on the press; a press on it while open closes (and does not reopen).
  SimulateClick(Combo, ButtonCentre());
  EXPECT_TRUE(Combo->DroppedDown());
  SimulateClick(Combo, ButtonCentre());
  EXPECT_FALSE(Combo->DroppedDown());
  SimulateClick(Combo, ButtonCentre());
  EXPECT_TRUE(Combo->DroppedDown());
  // The drop-down opens below the editor.
  const TPoint below = Combo->ClientToScreen({0, Combo->Height()});
  EXPECT_EQ(Combo->PopupWindow().Left(), below.X);
  EXPECT_EQ(Combo->PopupWindow().Top(), below.Y);
  // Opening and closing without a choice, by key or by button, leaves the value alone.
  EXPECT_EQ(Value(), u"Banana");
  EXPECT_TRUE(Errors.empty());
}

TEST_F(PopupEditTest, WhatClosingDoesToTheValue) {
  struct TCase {
    const char* Name;
    std::uint16_t Key;  // 0: a click on the other control
    bool PostOnTab;
    std::u16string Value;
    int Reason;
    bool FocusLeaves;
  };
  // Enter takes the highlighted entry and Escape drops it. Tab takes it only with
  // PostPopupValueOnTab and otherwise leaves "Banana". A click elsewhere drops it too, but reports
  // crClose, not crCancel.
  const TCase cases[] = {
      {"enter", VK_RETURN, false, u"Cherry", crEnter, false},
      {"escape", VK_ESCAPE, false, u"Banana", crCancel, false},
      {"tab", VK_TAB, false, u"Banana", crTab, true},
      {"tab posting", VK_TAB, true, u"Cherry", crTab, true},
      {"click outside", 0, false, u"Banana", crClose, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Tab and the outside click move the focus away, so each case takes it back, restores the
    // value and forgets the reasons recorded before.
    Combo->SetFocus();
    Combo->SetEditValue(TVariant(u"Banana"));
    Properties().SetPostPopupValueOnTab(c.PostOnTab);
    CloseReasons.clear();
    Key(VK_F4);
    Key(VK_DOWN);  // Banana -> Cherry in the list
    // Confirms that the list really stands on "Cherry"; otherwise an unchanged "Banana" at the end
    // would prove nothing.
    ASSERT_EQ(Combo->ListBox().ItemIndex(), 2);
    EXPECT_EQ(Value(), u"Banana") << "moving in the list does not change the value";
    if (c.Key)
      Key(c.Key);
    else
      SimulateClick(Other, {5, 5});
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ(Value(), c.Value);
    EXPECT_EQ(CloseReasons, std::vector<int>{c.Reason});
    EXPECT_EQ(Other->Focused(), c.FocusLeaves);
  }
  EXPECT_TRUE(Errors.empty());
}

TEST_F(PopupEditTest, EscapeWhileDroppedDownOnlyClosesIt) {
  Type("x");  // a modified text: Escape would otherwise restore the value
  Combo->DropDown();
  Key(VK_ESCAPE);
  EXPECT_FALSE(Combo->DroppedDown());
  EXPECT_TRUE(Combo->ModifiedAfterEnter()) << "the first Escape is the drop-down's";
  Key(VK_ESCAPE);
  EXPECT_FALSE(Combo->ModifiedAfterEnter());
  EXPECT_EQ(Combo->Text(), u"Banana");
}

TEST_F(PopupEditTest, TypingOpensTheDropDownOnlyWithImmediateDropDown) {
  for (bool immediate : {true, false}) {
    SCOPED_TRACE(immediate);
    // The first pass leaves the drop-down open. Without closing it, the second pass could not tell
    // whether typing had opened it.
    Combo->CloseUp(false);
    Properties().SetImmediateDropDown(immediate);
    Type("d");
    EXPECT_EQ(Combo->DroppedDown(), immediate);
  }
}

TEST(PopupEdit, AChoiceIsPostedAtOnceOnlyWithImmediatePost) {
  for (bool immediate : {false, true}) {
    SCOPED_TRACE(immediate);
    // The form owns the combo box, so deleting the form at the end of each pass frees both. This
    // also happens before the counter captured by the handler goes out of scope.
    auto* form = TComponent::Create<TForm>(nullptr);
    form->SetBounds(0, 0, 300, 200);
    auto* combo = TComponent::Create<TPostingComboBox>(form);
    combo->SetParent(form);
    combo->SetBounds(10, 10, 150, 24);
    auto& properties = static_cast<TmzComboBoxProperties&>(combo->Properties());
    TStringList items;
    items.SetText("One\nTwo");
    properties.SetItems(items);
    properties.SetImmediatePost(immediate);
    int editValueChanges = 0;
    properties.OnEditValueChanged = [&](TObject*) { ++editValueChanges; };
    form->Show();
    combo->SetFocus();
    SimulateKeyStroke(form, VK_F4);
    // No value was set, so the first Down lands on the first entry, "One".
    SimulateKeyStroke(form, VK_DOWN);
    SimulateKeyStroke(form, VK_RETURN);
    EXPECT_EQ(combo->EditValue().AsWideString(), u"One");
    // The edit value changes exactly once in both passes. The setting decides only whether the
    // choice is also stored through the binding during the keystroke; without it the recorded list
    // stays empty.
    EXPECT_EQ(editValueChanges, 1);
    EXPECT_EQ(combo->Binding().Stored,
              immediate ? std::vector<std::u16string>{u"One"} : std::vector<std::u16string>{});
    delete form;
  }
}

TEST(PopupEdit, PropertiesStartWithADropDownButtonAndCopyTheirSettings) {
  auto source = MakeObject<TmzPopupEditProperties>(nullptr);
  ASSERT_EQ(source->Buttons().Count(), 1);
  EXPECT_EQ(source->Buttons().Items(0).Kind(), bkDown);
  EXPECT_EQ(source->DropDownButtonIndex(), 0);
  EXPECT_TRUE(source->ImmediateDropDown());
  EXPECT_EQ(source->PopupAlignment(), taLeftJustify);
  EXPECT_FALSE(source->PostPopupValueOnTab());
  // The three settings are turned away from the defaults checked above, so the copy cannot match
  // by merely keeping its own.
  source->SetImmediateDropDown(false);
  source->SetPopupAlignment(taRightJustify);
  source->SetPostPopupValueOnTab(true);
  auto copy = MakeObject<TmzPopupEditProperties>(nullptr);
  int changes = 0;
  copy->OnPropertiesChanged = [&](TObject*) { ++changes; };
  copy->Assign(*source);
  EXPECT_FALSE(copy->ImmediateDropDown());
  EXPECT_EQ(copy->PopupAlignment(), taRightJustify);
  EXPECT_TRUE(copy->PostPopupValueOnTab());
  // The copy started with a drop-down button of its own. Assigning must replace the buttons, not
  // add to them, so there is still one.
  EXPECT_EQ(copy->Buttons().Count(), 1);
  EXPECT_EQ(changes, 1) << "one change for the whole copy";
}
