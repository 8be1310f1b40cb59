/*
 * Exercises the rules an editor applies to its value, its events, its keys and its buttons. The
 * first tests use a plain editor without a form, where a value written by code meets just the
 * compare and report rules. The later ones send keystrokes and mouse events to a shown form with
 * the editor Edit and a second control Other, then read back text, value, errors and event counts.
 * Entering, typing and leaving must come in that order there, because the entry value, the
 * modified state and exit validation hang on the focus.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "EditTestSupport.h"
#include "editors/mzEdit.h"
#include "editors/mzEditRepositoryItems.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Mouse.h"
#include "platform/ui/Timer.h"

namespace {
// An editor without an inner edit: only the framework's own rules act on its value.
class TPlainProperties : public TmzCustomEditProperties {
public:
  using TmzCustomEditProperties::TmzCustomEditProperties;
  // The overrides read these switches at each call, so a test can change them on a living editor
  // and the next write follows them.
  bool Compares = true, ChangeOnly = false;
  bool ComparesEditValues() const override { return Compares; }
  bool ReportsChangeOnly() const override { return ChangeOnly; }
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};

class TPlainEdit : public TmzCustomEdit {
public:
  using TmzCustomEdit::TmzCustomEdit;
  // The cast holds because CreateProperties makes this class and IsPropertiesAccepted turns away
  // others.
  TPlainProperties& Plain() const { return static_cast<TPlainProperties&>(Properties()); }

protected:
  std::unique_ptr<TmzCustomEditProperties> CreateProperties() override {
    return MakeObject<TPlainProperties>(this);
  }
  // Decides which repository items the editor takes. Classes derived from TPlainProperties pass as
  // well; the properties of a text item do not, which the refusal test below relies on.
  bool IsPropertiesAccepted(const TmzCustomEditProperties& AProperties) const override {
    return dynamic_cast<const TPlainProperties*>(&AProperties) != nullptr;
  }
};

// Gives AddNewItem a concrete class whose properties pass IsPropertiesAccepted.
class TPlainItem : public TmzEditRepositoryItemOf<TPlainProperties> {
public:
  using TmzEditRepositoryItemOf::TmzEditRepositoryItemOf;
};

// Watch stores this in the handlers, so the watched object has to stay where it is while events
// can fire. A copy hears nothing and serves as a snapshot.
struct TCounts {
  int Changes = 0, EditValueChanges = 0;
  void Watch(TmzCustomEditProperties& AProperties) {
    AProperties.OnChange = [this](TObject*) { ++Changes; };
    AProperties.OnEditValueChanged = [this](TObject*) { ++EditValueChanges; };
  }
};
}  // namespace

// Each row writes First, then Second, and states how many events the second write may raise.
TEST(EditValueTest, WritesReportChangesOnlyWhenTheValueDiffersAndThePropertiesCompare) {
  struct TCase {
    bool Compares, ChangeOnly;
    TVariant First, Second;
    int Changes, EditValueChanges;
  };
  const TCase cases[] = {
      {true, false, TVariant(1), TVariant(1), 0, 0},    // exactly equal: nothing
      {true, false, TVariant(1), TVariant(2), 1, 1},    // differs: both
      {true, true, TVariant(1), TVariant(2), 0, 1},     // change reported as edit-value change only
      {true, false, TVariant(1), TVariant(1.0), 1, 1},  // same number, other variant type
      {false, false, TVariant(1), TVariant(2), 0, 0},   // no comparison: a write reports nothing
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Compares << c.ChangeOnly << c.Changes);
    std::unique_ptr<TPlainEdit> edit(TComponent::Create<TPlainEdit>(nullptr));
    edit->Plain().Compares = c.Compares;
    edit->Plain().ChangeOnly = c.ChangeOnly;
    // Written before Watch, so the step from the initial value to First is not counted.
    edit->SetEditValue(c.First);
    TCounts counts;
    counts.Watch(edit->Properties());
    edit->SetEditValue(c.Second);
    EXPECT_EQ(counts.Changes, c.Changes);
    EXPECT_EQ(counts.EditValueChanges, c.EditValueChanges);
    // The value is stored even when nothing is reported: the last row ends at 2 with both counts
    // at 0.
    EXPECT_TRUE(edit->EditValue() == c.Second);
    EXPECT_FALSE(edit->EditModified()) << "a value written by code is not a modification";
  }
}

// Locks nest, and writes made under them merge: two different values give one event of each sort,
// or none when the final unlock passes false.
TEST(EditValueTest, LockedChangeEventsFireOnceOnTheFinalUnlockOrAreDropped) {
  std::unique_ptr<TPlainEdit> edit(TComponent::Create<TPlainEdit>(nullptr));
  TCounts counts;
  counts.Watch(edit->Properties());
  for (bool fire : {true, false}) {
    SCOPED_TRACE(fire);
    // The counts run on through both rounds, so each round compares with its own starting point.
    const TCounts before = counts;
    edit->LockChangeEvents(true);
    edit->LockChangeEvents(true);
    // The second round writes 20 and 21 over the 11 left by the first, so there is a real change
    // for the unlock to drop.
    edit->SetEditValue(TVariant(fire ? 10 : 20));
    edit->SetEditValue(TVariant(fire ? 11 : 21));
    // Takes the lock depth from 2 to 1. Even with fire set, nothing may come out yet.
    edit->LockChangeEvents(false, fire);
    EXPECT_EQ(counts.Changes, before.Changes) << "not before the outermost unlock";
    edit->LockChangeEvents(false, fire);
    EXPECT_EQ(counts.Changes, before.Changes + (fire ? 1 : 0));
    EXPECT_EQ(counts.EditValueChanges, before.EditValueChanges + (fire ? 1 : 0));
  }
}

TEST(EditRepositoryItemTest, ItemOfAnotherPropertiesClassIsRefusedAndTheOldOneKept) {
  std::unique_ptr<TPlainEdit> edit(TComponent::Create<TPlainEdit>(nullptr));
  std::unique_ptr<TmzEditRepository> repository(TComponent::Create<TmzEditRepository>(nullptr));
  TPlainItem& good = *repository->AddNewItem<TPlainItem>();
  TmzEditRepositoryTextItem& bad = *repository->AddNewItem<TmzEditRepositoryTextItem>();
  edit->SetRepositoryItem(&good);
  // The editor works with the item's own properties object, not with a copy, so the addresses are
  // equal.
  EXPECT_EQ(&edit->ActiveProperties(), good.Properties());
  EXPECT_EQ(good.Properties()->DefaultValuesProvider(), edit->DataBinding().DefaultValuesProvider());
  EXPECT_EQ(good.ListenerCount(), 1);
  // Caught by hand instead of with EXPECT_THROW, because the message is checked too.
  try {
    edit->SetRepositoryItem(&bad);
    FAIL() << "no error";
  } catch (const EmzEditError& e) {
    EXPECT_STREQ(e.what(), "The repository item is not acceptable");
  }
  // The refused call must leave no half-done switch: the old item is still in use and the refused
  // one has no listener.
  EXPECT_EQ(edit->RepositoryItem(), &good);
  EXPECT_EQ(bad.ListenerCount(), 0);
  // The item's change callbacks run after the editor's own.
  std::string log;
  // One write runs both callbacks, although the active properties are the item's.
  edit->Properties().OnEditValueChanged = [&](TObject*) { log += "own "; };
  good.Properties()->OnEditValueChanged = [&](TObject*) { log += "item"; };
  edit->SetEditValue(TVariant(5));
  EXPECT_EQ(log, "own item");
  edit->SetRepositoryItem(nullptr);
  EXPECT_EQ(good.ListenerCount(), 0);
  EXPECT_EQ(&edit->ActiveProperties(), &edit->Properties());
  // An item freed while an editor uses it: the editor drops it.
  edit->SetRepositoryItem(&good);
  // From here good refers to a dead object, so the checks look at the editor alone. It must have
  // gone back to its own properties, or ActiveProperties would dangle.
  delete &good;
  EXPECT_EQ(edit->RepositoryItem(), nullptr);
  EXPECT_EQ(&edit->ActiveProperties(), &edit->Properties());
}

// --- With a shown form ---------------------------------------------------------------------------

TEST_F(EditFormTest, TypingIsAUserChangeReportedAsChangeAndEditValueChange) {
  // With Compares off, a write by code reports nothing, as the value table above shows. Typing
  // must report all the same, because it is a user change.
  Properties().Compares = false;
  Properties().ChangeOnly = false;
  Edit->SetEditValue(TVariant(u"x"));
  Edit->SetFocus();
  TCounts counts;
  counts.Watch(Properties());
  Type("a");
  EXPECT_EQ(Edit->Text(), u"a") << "the text was selected on entry and typed over";
  EXPECT_EQ(counts.Changes, 1);
  EXPECT_EQ(counts.EditValueChanges, 1);
  EXPECT_TRUE(Edit->ModifiedAfterEnter());
  EXPECT_TRUE(Edit->EditModified());
}

// Enter posts the value just when the properties ask for it; in the other round nothing may reach
// the binding.
TEST_F(EditFormTest, ValidateOnEnterValidatesAndPostsOtherwiseEnterIsLeftAlone) {
  for (bool validateOnEnter : {false, true}) {
    SCOPED_TRACE(validateOnEnter);
    // Both rounds share one editor, so what the binding collected before has to go.
    Edit->Binding().Stored.clear();
    Properties().SetValidateOnEnter(validateOnEnter);
    Edit->SetFocus();
    Type("q");
    SimulateKeyStroke(Form, VK_RETURN);
    if (validateOnEnter) {
      ASSERT_EQ(Edit->Binding().Stored.size(), 1u);
      EXPECT_EQ(Edit->Binding().Stored[0], Edit->Text());
      EXPECT_TRUE(Edit->EditValue() == TVariant(Edit->Text()));
    } else {
      EXPECT_TRUE(Edit->Binding().Stored.empty());
    }
    // Leaves the editor so that SetFocus in the next round is a real entry.
    Other->SetFocus();
  }
}

TEST_F(EditFormTest, ValidationErrorOnExitKeepsTheFocusAndEscapeRestoresTheEntryValue) {
  Edit->SetEditValue(TVariant(u"start"));
  int validations = 0;
  // Refuses whatever is entered and counts the calls. One attempt to leave must validate once,
  // even though the focus comes back to the editor.
  Properties().OnValidate = [&](TObject*, TVariant&, std::string&, bool& AError) {
    ++validations;
    AError = true;
  };
  Properties().SetBeepOnError(true);
  Edit->SetFocus();
  Type("zz");
  // The counter is shared, so the check is on the difference and not on a total.
  const int beeps = BeepCount();
  Other->SetFocus();
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_EQ(Errors[0], "Invalid input value. Use escape key to abandon changes");
  EXPECT_EQ(validations, 1);
  EXPECT_EQ(BeepCount(), beeps + 1);
  EXPECT_TRUE(Edit->HasFocus());
  // Getting the focus back is not a new entry: the typed text still counts as modified, and Escape
  // can still restore "start".
  EXPECT_TRUE(Edit->ModifiedAfterEnter());
  EXPECT_EQ(Edit->Edit().SelLength(), int(Edit->Text().size())) << "the text is selected for correction";

  std::vector<char16_t> pressed;
  Edit->OnKeyPress = [&](TObject*, char16_t& AKey) { pressed.push_back(AKey); };
  SimulateKeyStroke(Form, VK_ESCAPE);
  EXPECT_EQ(Edit->Text(), u"start");
  EXPECT_TRUE(Edit->EditValue() == TVariant(u"start"));
  EXPECT_FALSE(Edit->ModifiedAfterEnter());
  // KeyPress takes the character by reference and sets it to 0 when it consumes it, hence the
  // variable. OnKeyPress must not hear of it.
  char16_t escape = VK_ESCAPE;
  Edit->KeyPress(escape);  // the character that follows the key is swallowed once
  EXPECT_EQ(escape, 0);
  EXPECT_TRUE(pressed.empty());
  // The handler refuses everything, so it is taken off before the focus is moved for good.
  Properties().OnValidate = nullptr;
  Other->SetFocus();
  EXPECT_TRUE(Other->Focused());
  EXPECT_EQ(Errors.size(), 1u);
}

// Exit validation raises only when the focus moves to another control of the editor's form. Going
// to another window neither validates nor takes the focus back, and the typed text is still there
// when the focus comes back; closing the form with OK takes the text without raising.
TEST_F(EditFormTest, ValidationOnExitIsForAnotherControlOfTheSameForm) {
  Edit->SetEditValue(TVariant(u"start"));
  // The verdict depends on the text: "zz" fails, while "start" and "ok" pass.
  Properties().OnValidate = [&](TObject*, TVariant& AValue, std::string&, bool& AError) {
    AError = AValue.AsWideString().find(u'z') != std::u16string::npos;
  };
  SimulateMouseMove(Form, {1, 1});
  Edit->SetFocus();
  Type("zz");
  auto* window = TComponent::Create<TForm>(nullptr);
  window->SetBounds(450, 0, 200, 100);
  auto* elsewhere = TComponent::Create<TEdit>(window);
  elsewhere->SetParent(window);
  window->Show();
  SimulateMouseMove(window, {1, 1});
  elsewhere->SetFocus();
  EXPECT_TRUE(Errors.empty()) << "leaving the window validates nothing";
  EXPECT_TRUE(elsewhere->Focused()) << "the focus stays in the other window";
  SimulateMouseMove(Form, {1, 1});
  Edit->SetFocus();
  EXPECT_EQ(Edit->Text(), u"zz") << "the typed text waited for the user";
  EXPECT_TRUE(Edit->ModifiedAfterEnter());
  Other->SetFocus();
  EXPECT_EQ(Errors.size(), 1u) << "another control of the form: the value is validated";
  EXPECT_TRUE(Edit->HasFocus());
  // The failed validation left the text selected, so typing replaces "zz" and the value becomes
  // valid.
  Type("ok");
  // Set before Hide, so the result is already there when hiding makes the editor take its text.
  Form->SetModalResult(mrOk);
  Form->Hide();
  EXPECT_EQ(Errors.size(), 1u);
  EXPECT_TRUE(Edit->EditValue() == TVariant(u"ok")) << "closing with OK takes the text";
  Properties().OnValidate = nullptr;
  delete window;
}

TEST_F(EditFormTest, VerticalNavigationKeysGoToTheHostAndAreConsumed) {
  // With automatic selection off, the caret put at position 1 of "abc" stays there, and a key
  // reaching the inner edit could move it either way.
  Properties().SetAutoSelect(false);
  Edit->SetEditValue(TVariant(u"abc"));
  Edit->SetFocus();
  Edit->Edit().SetSelStart(1);
  std::vector<std::uint16_t> heard;
  Edit->OnAfterKeyDown = [&](TObject*, std::uint16_t& AKey, TShiftState) { heard.push_back(AKey); };
  const std::uint16_t keys[] = {VK_PRIOR, VK_NEXT, VK_UP, VK_DOWN};
  for (std::uint16_t key : keys) {
    // KeyDown reports a consumed key by writing 0 to its argument, so it gets a copy of the array
    // element.
    std::uint16_t k = key;
    Edit->KeyDown(k, {});
    EXPECT_EQ(k, 0) << key;
    // The same key goes the whole way through the form as well, which is why each key is expected
    // twice in heard.
    SimulateKeyStroke(Form, key);
  }
  EXPECT_EQ(heard,
            (std::vector<std::uint16_t>{VK_PRIOR, VK_PRIOR, VK_NEXT, VK_NEXT, VK_UP, VK_UP, VK_DOWN, VK_DOWN}));
  EXPECT_EQ(Edit->Edit().SelStart(), 1) << "the caret did not move: the inner edit never saw the keys";
  heard.clear();
  SimulateKeyStroke(Form, 'X');
  EXPECT_TRUE(heard.empty()) << "other keys stay with the editor";
}

// A read-only editor (the inner edit refuses too) and one whose host refuses editing (only the
// editor's key gate does): Tab, copy and select all still work; keys that would modify are refused.
TEST_F(EditFormTest, EditorThatMayNotModifyStillTabsCopiesAndSelectsButRefusesModifyingKeys) {
  for (bool readOnly : {true, false}) {
    SCOPED_TRACE(readOnly ? "read-only" : "host refuses");
    Properties().SetReadOnly(readOnly);
    // In the second round the properties allow editing and this handler alone refuses it.
    Edit->OnEditing = [&](TObject*, bool& ACanEdit) {
      if (!readOnly) ACanEdit = false;
    };
    Edit->SetEditValue(TVariant(u"abc"));
    Edit->SetFocus();
    // Drops any selection, so the length of 3 below must come from Ctrl+A.
    Edit->Edit().SetSelStart(1);
    SimulateKeyStroke(Form, 'A', {ssCtrl});
    EXPECT_EQ(Edit->Edit().SelLength(), 3) << "Ctrl+A selects all";
    // A marker: reading "abc" afterwards proves that the copy took place.
    SetClipboardText("before");
    SimulateKeyStroke(Form, 'C', {ssCtrl});
    EXPECT_EQ(ClipboardText(), "abc") << "Ctrl+C copies";

    // This text does two jobs. A paste that got through would put it into the editor, and a cut
    // would replace it in the clipboard.
    SetClipboardText("pasted");
    const struct {
      std::uint16_t Key;
      TShiftState Shift;
    } modifying[] = {{'X', {}},       {VK_DELETE, {}},        {VK_BACK, {}},         {'V', {ssCtrl}},
                     {'X', {ssCtrl}}, {VK_INSERT, {ssShift}}, {VK_DELETE, {ssShift}}};
    for (const auto& k : modifying) {
      SCOPED_TRACE(k.Key);
      // With the whole text selected, any key that got through would change it visibly.
      Edit->Edit().SelectAll();
      SimulateKeyStroke(Form, k.Key, k.Shift);
      EXPECT_EQ(Edit->Text(), u"abc");
    }
    EXPECT_FALSE(Edit->ModifiedAfterEnter());
    EXPECT_EQ(ClipboardText(), "pasted") << "nothing was cut";

    SimulateKeyStroke(Form, VK_TAB);
    EXPECT_TRUE(Other->Focused()) << "Tab moves the focus on";
    // Both ways of refusing are undone, so the next round tests its own alone.
    Edit->OnEditing = nullptr;
    Properties().SetReadOnly(false);
  }
  EXPECT_TRUE(Errors.empty());
}

// Left, Right, Home and End move the caret inside the text while they can; at that edge of the
// text (no selection) they go to the host.
TEST_F(EditFormTest, HorizontalKeysMoveTheCaretUntilTheEdgeThenGoToTheHost) {
  // Left at position 1 moves the caret to 0 and the host hears nothing; Left at 0 leaves the caret
  // alone and goes to the host. With a selection from 0 to 2, Left collapses it first and stays in
  // the editor, although the selection starts at the edge.
  struct TCase {
    std::uint16_t Key;
    int SelStart;
    int SelLength;
    bool Host;
    int Caret;  // after the key; -1: not checked (a selection collapses where the inner edit puts it)
  } cases[] = {
      {VK_LEFT, 1, 0, false, 0},  {VK_LEFT, 0, 0, true, 0},  {VK_LEFT, 0, 2, false, -1},
      {VK_RIGHT, 2, 0, false, 3}, {VK_RIGHT, 3, 0, true, 3}, {VK_RIGHT, 1, 2, false, -1},
      {VK_HOME, 2, 0, false, 0},  {VK_HOME, 0, 0, true, 0},  {VK_END, 1, 0, false, 3},
      {VK_END, 3, 0, true, 3},
  };
  Properties().SetAutoSelect(false);
  Edit->SetEditValue(TVariant(u"abc"));
  Edit->SetFocus();
  std::vector<std::uint16_t> heard;
  Edit->OnAfterKeyDown = [&](TObject*, std::uint16_t& AKey, TShiftState) { heard.push_back(AKey); };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.Key << " at " << c.SelStart << "+" << c.SelLength);
    // Caret and selection are set anew for each case, so no case depends on where the last key
    // left them.
    Edit->Edit().SetSelStart(c.SelStart);
    Edit->Edit().SetSelLength(c.SelLength);
    heard.clear();
    SimulateKeyStroke(Form, c.Key);
    EXPECT_EQ(heard, c.Host ? std::vector<std::uint16_t>{c.Key} : std::vector<std::uint16_t>{});
    EXPECT_EQ(Edit->Edit().SelLength(), 0);
    if (c.Caret >= 0) {
      EXPECT_EQ(Edit->Edit().SelStart(), c.Caret);
    }
  }
  EXPECT_EQ(Edit->Text(), u"abc");
}

TEST_F(EditFormTest, ClickKeyClicksTheDefaultButtonAndClearKeyClearsAsAUserChange) {
  Properties().Buttons().Add();
  // The second button, index 1, is the default one. Had the key clicked simply the first button,
  // the recorded index would be 0.
  Properties().Buttons().Add().SetDefault(true);
  Properties().SetClearKey(ShortCut(VK_DELETE, {ssCtrl}));
  std::vector<int> clicks;
  Properties().OnButtonClick = [&](TObject*, int AIndex) { clicks.push_back(AIndex); };
  Edit->SetEditValue(TVariant(u"abc"));
  Edit->SetFocus();
  // Ctrl+Enter is not assigned here, so this also checks the click key the properties start with.
  SimulateKeyStroke(Form, VK_RETURN, {ssCtrl});
  EXPECT_EQ(clicks, std::vector<int>{1});
  EXPECT_EQ(Edit->Text(), u"abc");
  SimulateKeyStroke(Form, VK_DELETE, {ssCtrl});
  // Clearing stores null, not an empty string, while the text shown is empty.
  EXPECT_TRUE(Edit->EditValue().IsNull());
  EXPECT_EQ(Edit->Text(), u"");
  EXPECT_TRUE(Edit->ModifiedAfterEnter());
  EXPECT_TRUE(Edit->IsValidated());
}

// Each round lets one event delete the editor that is raising it. The code that raised the event
// must notice this before it touches the editor again.
TEST_F(EditFormTest, HandlerThatFreesTheEditorDuringAnEventDoesNotCrash) {
  enum TTrigger { tChange, tAfterKeyDown, tEditing, tValidate };
  for (TTrigger trigger : {tChange, tAfterKeyDown, tEditing, tValidate}) {
    SCOPED_TRACE(int(trigger));
    // Form owns the editor, so no smart pointer may hold it: the handler deletes it.
    auto* edit = TComponent::Create<TTestTextEdit>(Form);
    edit->SetParent(Form);
    edit->SetBounds(10, 50, 200, 24);
    edit->SetFocus();
    bool freed = false;
    const auto freeIt = [&] {
      if (freed) return;
      // Set before the delete, because destruction may raise further events that come back here,
      // and a second delete would be fatal.
      freed = true;
      delete edit;
    };
    // Deleting the editor can also destroy this handler while it runs. That works because freeIt
    // and freed live on the test's stack and nothing captured is used after the call.
    edit->Properties().OnChange = [&](TObject*) {
      if (trigger == tChange) freeIt();
    };
    edit->OnAfterKeyDown = [&](TObject*, std::uint16_t&, TShiftState) {
      if (trigger == tAfterKeyDown) freeIt();
    };
    edit->OnEditing = [&](TObject*, bool&) {
      if (trigger == tEditing) freeIt();
    };
    edit->Properties().OnValidate = [&](TObject*, TVariant&, std::string&, bool&) {
      if (trigger == tValidate) freeIt();
    };
    edit->Properties().SetValidateOnEnter(true);
    SimulateKeyStroke(Form, 'A');
    // The letter may have freed the editor already. If not, the key that leads to the trigger
    // follows: Down reaches OnAfterKeyDown, Enter validates.
    if (!freed) SimulateKeyStroke(Form, trigger == tAfterKeyDown ? VK_DOWN : VK_RETURN);
    EXPECT_TRUE(freed);
    Other->SetFocus();
    // The focus must not be stuck on the control that no longer exists.
    EXPECT_TRUE(Other->Focused()) << "input goes on";
  }
}

TEST_F(EditFormTest, ButtonClickedWhenReleasedOverThePressedButtonAndStatesFollowTheMouse) {
  // View positions and collection indexes differ by one from here on: ButtonsInfo[0] belongs to
  // collection button 1. HotButton and PressedButton use the first numbering, OnButtonClick the
  // second.
  Properties().Buttons().Add().SetVisible(false);  // hidden: the visible buttons are 1 and 2
  for (int i = 0; i < 2; ++i) {
    Properties().Buttons().Add().SetKind(bkEllipsis);
    Properties().Buttons().Items(i + 1).SetWidth(20);
  }
  std::vector<int> clicks;
  Properties().OnButtonClick = [&](TObject*, int AIndex) { clicks.push_back(AIndex); };
  // Held by reference and read again after each mouse event, so it shows the editor's current
  // state.
  const TmzCustomEditViewInfo& info = Edit->EditViewInfo();
  ASSERT_EQ(info.ButtonsInfo.size(), 2u);
  // Buttons are laid out from the right edge inwards, so the second entry is the leftmost and
  // borders on the inner edit.
  EXPECT_LE(Edit->Edit().BoundsRect().Right, info.ButtonsInfo[1].Bounds.Left)
      << "the inner edit leaves the buttons";
  const auto center = [](const TRect& R) { return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; };
  const TPoint first = center(info.ButtonsInfo[0].Bounds), second = center(info.ButtonsInfo[1].Bounds);

  SimulateMouseMove(Edit, first);
  EXPECT_EQ(info.HotButton, 0);
  EXPECT_EQ(info.PressedButton, -1);
  SimulateMouseDown(Edit, first);
  EXPECT_EQ(info.PressedButton, 0);
  SimulateMouseUp(Edit, first);
  EXPECT_EQ(clicks, std::vector<int>{1}) << "the first visible button is the collection's second";
  EXPECT_EQ(info.PressedButton, -1);

  // Press on one button, release on another: the press is given up on the way, and the full click
  // that follows must still work.
  SimulateMouseDown(Edit, second);
  SimulateMouseMove(Edit, first);
  EXPECT_EQ(info.PressedButton, -1) << "a pressed button pops up when the mouse leaves it";
  SimulateMouseUp(Edit, first);
  EXPECT_EQ(clicks, std::vector<int>{1}) << "released over another button: no click";
  SimulateMouseDown(Edit, second);
  SimulateMouseUp(Edit, second);
  EXPECT_EQ(clicks, (std::vector<int>{1, 2}));
}

TEST_F(EditFormTest, ValidationErrorWithoutTextRaisesNothingAndHandlesWaitingMessages) {
  bool handled = false;
  Properties().OnValidate = [&](TObject*, TVariant&, std::string& AErrorText, bool& AError) {
    AError = true;
    // Clearing the text is what silences the error. With the text left alone, as in the exit test
    // above, the standard message is raised.
    AErrorText.clear();
    // Queued from inside the validation. The test pumps no messages itself, so handled can turn
    // true only if ValidateEdit does so before it returns.
    QueueCall([&] { handled = true; });
  };
  Edit->SetFocus();
  Type("a");
  EXPECT_FALSE(Edit->ValidateEdit(true));
  EXPECT_TRUE(handled);
  EXPECT_TRUE(Edit->HasFocus());
  // The handler refers to a local variable, so it must be gone before the test returns.
  Properties().OnValidate = nullptr;
}

// Both rounds start editing with the left button in the shift state, but only the first has the
// button really down. In the second, a capture would have no release to end it, so the editor has
// to let it go.
TEST_F(EditFormTest, EditStartedByMouseReleasesACaptureNoButtonHoldsAndRunsTheClickTimer) {
  // The test owns this editor, and it is destroyed on return, before the form is torn down.
  std::unique_ptr<TmzCustomEdit> edit(Properties().CreateEdit(nullptr, true));
  edit->SetParent(Form);
  edit->SetBounds(50, 50, 100, 24);
  std::unique_ptr<TmzCustomEditData> data;
  for (bool held : {true, false}) {
    SCOPED_TRACE(held);
    // The point lies within the editor's bounds, 50 to 150 across and 50 to 74 down.
    if (held) SimulateMouseDown(Form, {60, 60});
    edit->StartEditingByMouse({ssLeft}, 60, 60, data);
    EXPECT_EQ(GetCaptureControl() == edit.get(), held);
    EXPECT_TRUE(edit->ClickTimerActive());
    if (held) {
      SimulateMouseUp(Form, {60, 60});
      // Gives the capture back, so the second round cannot inherit it.
      ReleaseCapture();
    }
  }
  // The timer fires only while messages are processed. The loop ends as soon as it has run and
  // gives up after 300 waits of 10 ms, about three seconds.
  for (int i = 0; i < 300 && edit->ClickTimerActive(); ++i) {
    Application->ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(edit->ClickTimerActive()) << "the timer runs once";
}
