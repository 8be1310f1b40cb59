// The check box: its properties' value rules and the control's state, keys, mouse and loading.
#include "editors/mzCheckBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/InputSimulation.h"
#include "tests/editors/EditTestSupport.h"

namespace {

// Checks the check box in two layers: its properties alone, which map edit values to three states
// and back, and the control on a shown form, driven by direct calls and simulated input. The
// properties tests start from the ownerless default object made here and mostly run through tables
// of cases. The form tests share a fixture whose handlers log reported changes in ChangedTo and
// count clicks, so a test can tell a change of state from the report of it. That fixture also
// fails a test when an error has reached the application.
std::unique_ptr<TmzCheckBoxProperties> NewProperties() { return MakeObject<TmzCheckBoxProperties>(nullptr); }

// --- Properties ------------------------------------------------------------------------------------

TEST(CheckBoxProperties, ValuesAreAcceptedOnlyWhenTheyStayDistinct) {
  struct TCase {
    const char* Name;
    int Which;  // 0 ValueChecked, 1 ValueUnchecked, 2 ValueGrayed
    TVariant Value;
    bool Accepted;
  };
  // The cases are judged against the default values True, False and Null. That is why True is
  // refused as the unchecked value, while 0 is accepted: it equals neither True nor Null.
  const TCase cases[] = {
      {"checked Null", 0, TVariant::Null(), false},
      {"checked = unchecked", 0, TVariant(false), false},
      {"checked 1", 0, TVariant(1), true},
      {"checked 'Y'", 0, TVariant("Y"), true},
      {"unchecked Null", 1, TVariant::Null(), false},
      {"unchecked = checked", 1, TVariant(true), false},
      {"unchecked 0", 1, TVariant(0), true},
      {"grayed = checked", 2, TVariant(true), false},
      {"grayed = unchecked", 2, TVariant(false), false},
      {"grayed 2", 2, TVariant(2), true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // New properties for each case, so an accepted value cannot change what the next case collides
    // with.
    auto properties = NewProperties();
    int changes = 0;
    properties->OnPropertiesChanged = [&](TObject*) { ++changes; };
    // Held as a copy taken before the setter runs, so a refused value can be compared with what
    // was there.
    const TVariant before = properties->ValueOf(TmzCheckBoxState(c.Which == 0   ? cbsChecked
                                                                 : c.Which == 1 ? cbsUnchecked
                                                                                : cbsGrayed));
    switch (c.Which) {
      case 0:
        properties->SetValueChecked(c.Value);
        break;
      case 1:
        properties->SetValueUnchecked(c.Value);
        break;
      default:
        properties->SetValueGrayed(c.Value);
        break;
    }
    const TVariant& after = c.Which == 0   ? properties->ValueChecked()
                            : c.Which == 1 ? properties->ValueUnchecked()
                                           : properties->ValueGrayed();
    EXPECT_TRUE(after == (c.Accepted ? c.Value : before));
    // A refused value must also be silent, and an accepted one is reported exactly once.
    EXPECT_EQ(changes, c.Accepted ? 1 : 0);
  }
}

TEST(CheckBoxProperties, StateDisplayTextAndValidityFollowTheThreeValues) {
  auto properties = NewProperties();
  // The default grayed text is empty; a visible one lets the table show that the grayed text was
  // really chosen.
  properties->SetDisplayGrayed(u"?");
  struct TCase {
    const char* Name;
    TVariant Value;
    TmzCheckBoxState State;
    std::u16string Text;
    bool Valid;
  };
  // Null and the unmatched values share the grayed state and its text; only the validity tells
  // them apart.
  const TCase cases[] = {
      {"True", TVariant(true), cbsChecked, u"True", true},
      {"False", TVariant(false), cbsUnchecked, u"False", true},
      {"Null", TVariant::Null(), cbsGrayed, u"?", true},
      // Not exactly equal to any value (an integer is not a Boolean): invalid and read as grayed.
      {"integer 1", TVariant(1), cbsGrayed, u"?", false},
      {"text", TVariant("True"), cbsGrayed, u"?", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(properties->StateOf(c.Value), c.State);
    EXPECT_EQ(properties->DisplayTextOfValue(c.Value, false), c.Text);
    TVariant value = c.Value;
    EXPECT_EQ(properties->IsEditValueValid(value, false), c.Valid);
    TVariant display;
    properties->MakeDisplayValue(c.Value, display, false);
    // The display value is the number of the state, not the text shown for it.
    EXPECT_TRUE(display == TVariant(int(c.State)));
  }
  // The comparison goes by state and not by value: 5 matches none of the three values and reads as
  // grayed, just as Null does.
  EXPECT_TRUE(properties->AreDisplayValuesEqual(TVariant(5), TVariant::Null())) << "both grayed";
  EXPECT_FALSE(properties->AreDisplayValuesEqual(TVariant(true), TVariant(false)));
  // With the defaults Null is grayed and shows empty text.
  EXPECT_EQ(NewProperties()->DisplayTextOfValue(TVariant::Null(), false), u"");
}

TEST(CheckBoxProperties, ClassAnswersAndStoredRules) {
  auto properties = NewProperties();
  // The whole set is compared at once, so adding or dropping a single operation in the class fails
  // here.
  EXPECT_TRUE(properties->SupportedOperations() == TmzEditSupportedOperations::FromBits(0x5AD));
  EXPECT_TRUE(properties->IsEditStartChar(u' '));
  EXPECT_FALSE(properties->IsEditStartChar(u'x'));
  EXPECT_TRUE(properties->ComparesEditValues());
  EXPECT_TRUE(properties->ReportsChangeOnly());
  EXPECT_EQ(properties->GlyphCount(), 6);
  EXPECT_EQ(properties->NullStyle(), nssGrayedChecked);

  // With the defaults none of the six needs storing; the setters below then make two of them
  // stored.
  EXPECT_FALSE(properties->IsDisplayCheckedStored() || properties->IsDisplayUncheckedStored() ||
               properties->IsDisplayGrayedStored() || properties->IsValueCheckedStored() ||
               properties->IsValueUncheckedStored() || properties->IsValueGrayedStored());
  properties->SetDisplayChecked(u"Yes");
  properties->SetValueGrayed(TVariant(2));
  EXPECT_TRUE(properties->IsDisplayCheckedStored());
  EXPECT_TRUE(properties->IsValueGrayedStored());
  EXPECT_FALSE(properties->IsCaptionAssigned());
  properties->SetCaption("");
  EXPECT_TRUE(properties->IsCaptionAssigned()) << "setting marks it assigned even with the same text";
}

TEST(CheckBoxProperties, GlyphCountChangesOnlyMatterWithAGlyph) {
  auto properties = NewProperties();
  int changes = 0;
  properties->OnPropertiesChanged = [&](TObject*) { ++changes; };
  properties->SetGlyphCount(4);
  EXPECT_EQ(changes, 0);
  // 52 x 13 pixels make a strip of four images, each 13 wide, matching the count of 4 set above.
  // From here on a new count alters the picture and is reported.
  properties->Glyph().SetSize(52, 13);
  EXPECT_EQ(changes, 1) << "a glyph change";
  properties->SetGlyphCount(3);
  EXPECT_EQ(changes, 2);
}

TEST(CheckBoxProperties, AssignCopiesTheCheckSettings) {
  // Each setting is moved away from its default first, so one that Assign leaves out would show in
  // the target.
  auto source = NewProperties();
  source->SetAllowGrayed(true);
  source->SetValueChecked(TVariant("Y"));
  source->SetValueUnchecked(TVariant("N"));
  source->SetNullStyle(nssInactive);
  source->SetCaption("Go");
  auto target = NewProperties();
  target->Assign(*source);
  EXPECT_TRUE(target->AllowGrayed());
  EXPECT_TRUE(target->ValueChecked() == TVariant("Y"));
  EXPECT_TRUE(target->ValueUnchecked() == TVariant("N"));
  EXPECT_EQ(target->NullStyle(), nssInactive);
  EXPECT_EQ(target->Caption(), "Go");
}

TEST(CheckBoxProperties, ToggleCycleWithAndWithoutAllowGrayed) {
  struct TCase {
    bool AllowGrayed;
    TmzCheckBoxState From, To;
  };
  // Without AllowGrayed the grayed state can be left, to checked, but not reached by toggling.
  // With it the cycle runs unchecked, grayed, checked, unchecked.
  const TCase cases[] = {
      {false, cbsUnchecked, cbsChecked}, {false, cbsChecked, cbsUnchecked}, {false, cbsGrayed, cbsChecked},
      {true, cbsUnchecked, cbsGrayed},   {true, cbsChecked, cbsUnchecked},  {true, cbsGrayed, cbsChecked},
  };
  // One object serves the whole table, because the starting state is passed to NextState and
  // AllowGrayed is set anew for each case.
  auto properties = NewProperties();
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "allow grayed " << c.AllowGrayed << " from " << c.From);
    properties->SetAllowGrayed(c.AllowGrayed);
    EXPECT_EQ(properties->NextState(c.From), c.To);
  }
}

TEST(CheckBoxGlyph, IndexOfTheImageInTheStrip) {
  struct TCase {
    TmzCheckBoxState State;
    TmzCheckButtonState Button;
    int Count;
    bool AllowGrayed;
    int Index;
  };
  // The rows fit one rule: take the state's number (unchecked 0, checked 1, grayed 2), add the set
  // size when pressed, and reduce by whole sets if the result reaches the image count. Six images,
  // grayed and pressed: 2 + 3 = 5. Three images, checked and pressed: 1 + 3 = 4, which wraps to 1.
  // Hot and disabled take the unpressed images here.
  const TCase cases[] = {
      // Four images, no grayed: unchecked, checked, then their pressed forms.
      {cbsUnchecked, cbstNormal, 4, false, 0},
      {cbsChecked, cbstHot, 4, false, 1},
      {cbsUnchecked, cbstPressed, 4, false, 2},
      {cbsChecked, cbstPressed, 4, false, 3},
      // Grayed (2) lies inside the strip: no wrap, it shows the pressed unchecked image.
      {cbsGrayed, cbstNormal, 4, false, 2},
      // Four images with AllowGrayed: sets of three; pressed checked (4) wraps to 1.
      {cbsChecked, cbstPressed, 4, true, 1},
      // Six images: sets of three.
      {cbsGrayed, cbstNormal, 6, false, 2},
      {cbsUnchecked, cbstPressed, 6, false, 3},
      {cbsGrayed, cbstPressed, 6, false, 5},
      // Three images (a multiple of three), pressed wraps into the only set.
      {cbsChecked, cbstPressed, 3, false, 1},
      // An odd count takes sets of three.
      {cbsGrayed, cbstDisabled, 5, false, 2},
      // Two images: checked pressed (3) wraps to 1.
      {cbsChecked, cbstPressed, 2, false, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.State << " button " << c.Button << " count " << c.Count
                                    << " grayed " << c.AllowGrayed);
    EXPECT_EQ(CheckGlyphIndex(c.State, c.Button, c.Count, c.AllowGrayed), c.Index);
  }
}

// --- The control -----------------------------------------------------------------------------------

// Records what the box stores.
class TStoringBinding : public TmzEditDataBinding {
public:
  using TmzEditDataBinding::TmzEditDataBinding;
  std::vector<TVariant> Stored;
  // Does not call the base, so a stored value ends in the list, in the order of the calls.
  void StoreValue(const TVariant& AValue) override { Stored.push_back(AValue); }
};

// Makes the key handlers callable from tests. The cast in Binding relies on CreateDataBinding
// below supplying a TStoringBinding; change the two together.
class TTestCheckBox : public TmzCheckBox {
public:
  using TmzCheckBox::KeyDown;
  using TmzCheckBox::KeyUp;
  using TmzCheckBox::TmzCheckBox;
  TStoringBinding& Binding() const { return static_cast<TStoringBinding&>(DataBinding()); }

protected:
  std::unique_ptr<TmzEditDataBinding> CreateDataBinding() override { return MakeObject<TStoringBinding>(this); }
};

// Only the editor's rectangle is replaced; the form and the second control keep the default
// layout. The mouse tests depend on the size of 143 x 21: {8, 10} lies inside the box and {300,
// 10} outside.
class CheckBoxFormTest
    : public EditorFormTestOf<TTestCheckBox, TEditorFormLayout{.Editor = Bounds(10, 10, 143, 21)}> {
protected:
  void SetUp() override {
    EditorFormTestOf::SetUp();
    // The ampersand makes A the accelerator that the Alt+A test uses.
    Box->SetCaption("Cell &Auto Height");
    // Logs what Checked returns inside the handler, so an entry also proves that the new state is
    // already readable there. A change to grayed would be logged as false.
    Box->Properties().OnChange = [this](TObject*) { ChangedTo.push_back(Box->Checked()); };
    Box->OnClick = [this](TObject*) { ++Clicks; };
    ShowForm();
    Application->ProcessMessages();  // the window becomes active: focus moves at once from now on
  }
  void TearDown() override {
    EditorFormTestOf::TearDown();
    // Errors belongs to the fixture and outlives the form. The message is built only on failure,
    // so front() is not called on an empty list.
    EXPECT_TRUE(Errors.empty()) << Errors.front();
  }
  void Space(bool ADown) {
    // Calls the handlers directly instead of sending a full key stroke, so that a test can look at
    // the box between press and release.
    std::uint16_t key = VK_SPACE;
    ADown ? Box->KeyDown(key, {}) : Box->KeyUp(key, {});
  }

  TTestCheckBox*& Box = Editor;
  std::vector<bool> ChangedTo;
  int Clicks = 0;
};

TEST_F(CheckBoxFormTest, ConstructionGivesAnUncheckedBoxOfWidth121) {
  // A second box without SetBounds, because the fixture's box already has the layout's width of
  // 143. The form owns it.
  auto* box = TComponent::Create<TmzCheckBox>(Form);
  EXPECT_EQ(box->Width(), 121);
  EXPECT_TRUE(box->EditValue() == TVariant(false));
  EXPECT_EQ(box->State(), cbsUnchecked);
  EXPECT_TRUE(box->ParentColor());
  EXPECT_TRUE(box->TabStop());
}

TEST_F(CheckBoxFormTest, StateWritesTheStatesValueAndReadsBackFromEditValue) {
  // Gives grayed a value other than Null, so the loop also covers a configured value.
  Box->Properties().SetValueGrayed(TVariant(2));
  // The box starts unchecked, so this order makes every step a real change; beginning with
  // cbsUnchecked would give fewer than three clicks.
  for (TmzCheckBoxState state : {cbsChecked, cbsGrayed, cbsUnchecked}) {
    Box->SetState(state);
    EXPECT_EQ(Box->State(), state);
    EXPECT_TRUE(Box->EditValue() == Box->Properties().ValueOf(state));
  }
  EXPECT_EQ(Clicks, 3) << "every change of the shown state clicks";
  Box->SetEditValue(TVariant("other"));
  EXPECT_EQ(Box->State(), cbsGrayed) << "a value equal to none reads grayed";
  Box->SetChecked(true);
  Box->Clear();
  EXPECT_FALSE(Box->Checked()) << "clearing unchecks";
}

TEST_F(CheckBoxFormTest, SpaceShowsPressedWhileHeldAndTogglesOnceOnRelease) {
  // The direct calls below do not go through the form, but the key stroke at the end does and
  // needs the focus here.
  Box->SetFocus();
  Space(true);
  EXPECT_TRUE(Box->PressedByKey());
  EXPECT_EQ(Box->CheckViewInfo().CheckButtonState, cbstPressed);
  EXPECT_FALSE(Box->Checked()) << "nothing happens on the way down";
  Space(true);  // auto-repeat while held
  EXPECT_FALSE(Box->Checked());
  Space(false);
  EXPECT_TRUE(Box->Checked());
  EXPECT_FALSE(Box->PressedByKey());
  EXPECT_NE(Box->CheckViewInfo().CheckButtonState, cbstPressed);
  // Two key-downs and one release leave a single entry, so the repeated press added no second
  // toggle.
  EXPECT_EQ(ChangedTo, std::vector<bool>{true});
  Space(false);  // a release without a press
  EXPECT_TRUE(Box->Checked());

  SimulateKeyStroke(Form, VK_SPACE);
  EXPECT_FALSE(Box->Checked()) << "a real key stroke toggles too";
}

TEST_F(CheckBoxFormTest, LeavingTheBoxForgetsAHeldSpace) {
  Box->SetFocus();
  // Stops the test here if the box has no focus, since moving it away would then prove nothing.
  ASSERT_TRUE(Box->HasFocus());
  Space(true);
  Other->SetFocus();
  EXPECT_FALSE(Box->PressedByKey());
  // The release comes after the focus has gone; with the press forgotten it counts as a release
  // without a press and must not toggle.
  Space(false);
  EXPECT_FALSE(Box->Checked());
}

TEST_F(CheckBoxFormTest, AClickTogglesOnlyWhenReleasedOverTheBox) {
  SimulateClick(Box, {8, 10});
  EXPECT_TRUE(Box->Checked());
  SimulateMouseDown(Box, {8, 10});
  EXPECT_EQ(Box->CheckViewInfo().CheckButtonState, cbstPressed);
  // The pointer is dragged past the right edge, 300 against a width of 143, while the events still
  // go to the box.
  SimulateMouseMove(Box, {300, 10});
  SimulateMouseUp(Box, {300, 10});
  EXPECT_TRUE(Box->Checked()) << "released outside: no toggle";
  // Holds just the change of the first click; the abandoned press reported nothing.
  EXPECT_EQ(ChangedTo, std::vector<bool>{true});
}

TEST_F(CheckBoxFormTest, TheDemoBoxCreatedCheckedReportsWhenTheUserClearsIt) {
  // As read from the form: the state is applied when loading ends, without a change report.
  Box->BeginLoading();
  Box->SetChecked(true);
  EXPECT_FALSE(Box->Checked()) << "kept until Loaded";
  Box->EndLoading();
  EXPECT_TRUE(Box->Checked());
  EXPECT_TRUE(ChangedTo.empty());
  EXPECT_EQ(Clicks, 0);

  SimulateClick(Box, {8, 10});
  // The list was empty after loading, so its single entry comes from this click.
  EXPECT_EQ(ChangedTo, std::vector<bool>{false}) << "the handler reads Checked false";
}

TEST_F(CheckBoxFormTest, LoadingWithoutAStoredStateUnchecks) {
  // Null reads as grayed under the defaults, so the unchecked state below must come from the
  // loading and not from the initial value.
  Box->SetEditValue(TVariant::Null());
  Box->BeginLoading();
  Box->EndLoading();
  EXPECT_EQ(Box->State(), cbsUnchecked);
}

TEST_F(CheckBoxFormTest, TheCaptionAcceleratorFocusesAndToggles) {
  // The focus starts on the other control, so that the accelerator has to move it as well as
  // toggle the box.
  Other->SetFocus();
  EXPECT_FALSE(Box->DialogChar(u'x'));
  SimulateKeyStroke(Form, 'A', {ssAlt});
  EXPECT_TRUE(Box->HasFocus());
  EXPECT_TRUE(Box->Checked());
  Box->SetEnabled(false);
  EXPECT_FALSE(Box->DialogChar(u'a')) << "a box that cannot take the focus ignores it";
  EXPECT_TRUE(Box->Checked());
}

TEST_F(CheckBoxFormTest, ToggleWithAllowGrayedPassesThroughGrayedAndImmediatePostStores) {
  Box->Properties().SetAllowGrayed(true);
  Box->Properties().SetImmediatePost(true);
  Box->SetFocus();
  // Starting unchecked, the first toggle gives grayed and the second checked. Each is stored at
  // once, which accounts for the two values, Null and then True.
  Box->Toggle();
  EXPECT_EQ(Box->State(), cbsGrayed);
  Box->Toggle();
  EXPECT_EQ(Box->State(), cbsChecked);
  // An assertion rather than an expectation, because the next lines index into the list.
  ASSERT_EQ(Box->Binding().Stored.size(), 2u);
  EXPECT_TRUE(Box->Binding().Stored[0].IsNull());
  EXPECT_TRUE(Box->Binding().Stored[1] == TVariant(true));
}

TEST_F(CheckBoxFormTest, ARefusedEditLeavesTheStateAlone) {
  Box->Properties().SetReadOnly(true);
  // The read-only setting refuses the edit before the state changes, so OnChange must stay silent
  // too.
  Box->Toggle();
  EXPECT_FALSE(Box->Checked());
  EXPECT_TRUE(ChangedTo.empty());
}

TEST_F(CheckBoxFormTest, AnAssignedPropertiesCaptionBecomesTheTextOnce) {
  // SetUp has already given the box a caption, so a caption of its own does not prevent this first
  // takeover. The later assignment from the properties is the one that is ignored.
  Box->Properties().SetCaption("From properties");
  EXPECT_EQ(Box->Caption(), "From properties");
  Box->SetCaption("Own");
  Box->Properties().SetCaption("Again");
  EXPECT_EQ(Box->Caption(), "Own");
}

TEST_F(CheckBoxFormTest, ChangingValueCheckedRereadsTheShownState) {
  // The integer 1 is not equal to the default checked value True, so it reads as grayed until
  // ValueChecked becomes 1 as well.
  Box->SetEditValue(TVariant(1));
  EXPECT_EQ(Box->State(), cbsGrayed);
  // Moving to grayed above has already counted as a click; the reset leaves just the one caused by
  // the new ValueChecked.
  Clicks = 0;
  Box->Properties().SetValueChecked(TVariant(1));
  EXPECT_TRUE(Box->Checked());
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(Box->CheckViewInfo().State, cbsChecked);
}

}  // namespace
