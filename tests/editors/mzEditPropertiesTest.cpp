/*
 * Checks the settings object behind an editor: its defaults, how it reports changes, and which
 * values come from a data provider until they are assigned. The fixture owns one properties object
 * and counts its change callbacks, so most tests compare that count before and after a step.
 * Updates, locks and Assign all feed the same report, and button and alignment changes pass
 * through it too. Validation is exercised by calling ValidateDisplayValue with callbacks that
 * record their calls.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "editors/mzEditProperties.h"

namespace {
// Gives the tests a class they can create, with the inherited constructors and a CreateBlankCopy
// that yields its own type.
class TTestProperties : public TmzCustomEditProperties {
public:
  using TmzCustomEditProperties::TmzCustomEditProperties;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};

// Plays the part of a data field. Its answers are public members, so a test can change them
// between two reads and see whether the properties ask again or hold on to an assigned value.
class TFieldProvider : public TmzCustomEditDefaultValuesProvider {
public:
  TFieldProvider() : TmzCustomEditDefaultValuesProvider(nullptr) {}
  bool ReadOnlyData = false, Modifiable = true;
  TAlignment Alignment = taRightJustify;
  bool IsReadOnlyData() const override { return ReadOnlyData; }
  bool AllowsModification() const override { return Modifiable; }
  TAlignment DefaultAlignmentOfData() const override { return Alignment; }
};

// Google Test builds a new fixture for each test, so the count starts at 0 every time. The handler
// is attached after construction, so nothing reported while the object is being created is
// counted.
struct EditPropertiesTest : ::testing::Test {
  std::unique_ptr<TTestProperties> Properties = MakeObject<TTestProperties>(nullptr);
  int Changes = 0;
  EditPropertiesTest() {
    Properties->OnPropertiesChanged = [this](TObject*) { ++Changes; };
  }
};
}  // namespace

TEST_F(EditPropertiesTest, StartsWithItsDefaultsAndIsListedWhileItLives) {
  const TTestProperties& p = *Properties;
  EXPECT_TRUE(p.AutoSelect());
  EXPECT_FALSE(p.BeepOnError());
  EXPECT_EQ(p.ClearKey(), 0);
  EXPECT_EQ(p.ClickKey(), 16397);
  EXPECT_FALSE(p.ImmediatePost());
  EXPECT_TRUE(p.UseLeftAlignmentOnEditing());
  EXPECT_FALSE(p.IsUseLeftAlignmentOnEditingStored());
  EXPECT_TRUE(p.UseMouseWheel());
  EXPECT_FALSE(p.ValidateOnEnter());
  EXPECT_EQ(p.Buttons().Count(), 0);
  EXPECT_TRUE(p.SupportedOperations().Empty());
  EXPECT_FALSE(p.IsAlignmentStored());
  auto& all = TmzCustomEditProperties::AllEditProperties();
  EXPECT_NE(std::find(all.begin(), all.end(), Properties.get()), all.end());
  // Kept only to compare addresses once the object is gone; it is never dereferenced. The
  // destructor must take the object off the list, or later users of the list would meet a dead
  // entry.
  const TmzCustomEditProperties* gone = Properties.get();
  Properties.reset();
  EXPECT_EQ(std::find(all.begin(), all.end(), gone), all.end());
}

TEST_F(EditPropertiesTest, ChangesAreReportedOnceAfterTheOutermostUpdateAndHeldWhileLocked) {
  Properties->BeginUpdate();
  Properties->SetAutoSelect(false);
  Properties->BeginUpdate();
  Properties->SetTransparent(true);
  Properties->EndUpdate();
  // The inner EndUpdate has already run here, but the outer one is still open, so both writes are
  // waiting. Closing the outer one turns them into a single report.
  EXPECT_EQ(Changes, 0);
  Properties->EndUpdate();
  EXPECT_EQ(Changes, 1);
  // Ending without notification drops the pending change.
  Properties->BeginUpdate();
  Properties->SetAutoSelect(true);
  Properties->EndUpdate(false);
  EXPECT_EQ(Changes, 1);
  Properties->SetChangedLocked(true);
  // Under the lock the write is remembered as pending but not reported, and releasing the lock
  // below does not send it either: the count is still 1 afterwards.
  Properties->SetButtonsViewStyle(2);
  EXPECT_EQ(Changes, 1);
  EXPECT_TRUE(Properties->IsChangePending());
  Properties->SetChangedLocked(false);
  Properties->SetAutoSelect(true);  // unchanged: nothing
  EXPECT_EQ(Changes, 1);
  Properties->EndUpdate();  // an unbalanced end does nothing
  EXPECT_EQ(Changes, 1);
}

TEST_F(EditPropertiesTest, ReadOnlyFollowsTheProviderUntilAssigned) {
  TFieldProvider provider;
  Properties->SetDefaultValuesProvider(&provider);
  struct TCase {
    int Assigned;  // -1 unassigned, 0 false, 1 true
    bool FieldReadOnly, Modifiable;
    bool ReadOnly, CanModify;
  };
  // While unassigned, ReadOnly repeats the field's flag, and CanModify also needs the provider to
  // allow modification: the third row is not read-only yet cannot be modified. Once assigned, the
  // provider is ignored: in the fourth row an assigned false gives CanModify true although the
  // provider forbids both.
  for (const TCase& c : {TCase{-1, false, true, false, true}, TCase{-1, true, true, true, false},
                         TCase{-1, false, false, false, false}, TCase{0, true, false, false, true},
                         TCase{1, false, true, true, false}}) {
    // Clears the read-only assignment of the previous row, which would otherwise keep overriding
    // the provider in a row marked -1.
    Properties->ResetAssignedValues();
    if (c.Assigned >= 0) Properties->SetReadOnly(c.Assigned == 1);
    provider.ReadOnlyData = c.FieldReadOnly;
    provider.Modifiable = c.Modifiable;
    EXPECT_EQ(Properties->ReadOnly(), c.ReadOnly) << c.Assigned << c.FieldReadOnly << c.Modifiable;
    EXPECT_EQ(Properties->CanModify(), c.CanModify) << c.Assigned << c.FieldReadOnly << c.Modifiable;
  }
  // The assigned flag survives Assign only when the source has it.
  auto source = MakeObject<TTestProperties>(nullptr);
  Properties->SetReadOnly(true);
  // The source has nothing assigned, so Assign must also take the flag away from the target, not
  // just skip the value. The second Assign carries an assigned false, which is stored even though
  // false is what an unassigned value could show as well.
  Properties->Assign(*source);
  EXPECT_FALSE(Properties->IsReadOnlyStored());
  source->SetReadOnly(false);
  Properties->Assign(*source);
  EXPECT_TRUE(Properties->IsReadOnlyStored());
  EXPECT_FALSE(Properties->ReadOnly());
  // The properties object belongs to the fixture and outlives the local provider, so the link is
  // dropped before the provider is destroyed.
  Properties->SetDefaultValuesProvider(nullptr);
}

TEST_F(EditPropertiesTest, HorizontalAlignmentShowsTheDataAlignmentUntilAssigned) {
  TFieldProvider provider;
  Properties->SetDefaultValuesProvider(&provider);
  EXPECT_EQ(Properties->Alignment().Horz(), taRightJustify);
  EXPECT_FALSE(Properties->IsAlignmentStored());
  const int before = Changes;
  Properties->Alignment().SetHorz(taCenter);
  EXPECT_EQ(Changes, before + 1);
  // The provider now says left, but the assigned centre stays. The new answer shows only after
  // ResetAssignedValues, where it is read without any further write.
  provider.Alignment = taLeftJustify;
  EXPECT_EQ(Properties->Alignment().Horz(), taCenter);
  EXPECT_TRUE(Properties->IsAlignmentStored());
  const int beforeReset = Changes;
  Properties->ResetAssignedValues();
  EXPECT_EQ(Changes, beforeReset + 1) << "forgetting the horizontal alignment alone is a change";
  EXPECT_EQ(Properties->Alignment().Horz(), taLeftJustify);
  EXPECT_FALSE(Properties->IsAlignmentStored());
  Properties->ResetAssignedValues();
  EXPECT_EQ(Changes, beforeReset + 1) << "nothing was assigned";
  Properties->Alignment().SetVert(taVCenter);
  EXPECT_TRUE(Properties->IsAlignmentStored()) << "a vertical alignment other than top is stored";
  // Forgetting the provider when it goes away.
  {
    // The inner scope ends while this provider is still attached. Its destruction has to clear the
    // pointer in the properties, or the next alignment read would go through a dead object.
    TFieldProvider shortLived;
    Properties->SetDefaultValuesProvider(&shortLived);
  }
  EXPECT_EQ(Properties->DefaultValuesProvider(), nullptr);
}

TEST_F(EditPropertiesTest, ADefaultButtonIsUniqueAndButtonChangesReachTheOwnerOnce) {
  TmzEditButton& first = Properties->Buttons().Add();
  TmzEditButton& second = Properties->Buttons().Add();
  // Having buttons is what turns on hot tracking support; the set was empty for properties without
  // any.
  EXPECT_EQ(Properties->SupportedOperations(), TmzEditSupportedOperations{esoSupportsHotTrack});
  first.SetDefault(true);
  const int before = Changes;
  // Two buttons change here, the second gaining the default and the first losing it, yet the owner
  // hears of it once.
  second.SetDefault(true);
  EXPECT_FALSE(first.Default());
  EXPECT_EQ(Properties->Buttons().DefaultIndex(), 1);
  EXPECT_EQ(Changes, before + 1);
  second.SetWidth(-3);
  second.SetWidth(-3);
  EXPECT_EQ(Changes, before + 2);
  first.SetVisible(false);
  EXPECT_EQ(Properties->Buttons().VisibleCount(), 1);
  first.Glyph().SetSize(8, 8);
  // Counted from before: the default switch is 1, the first width write 2 (the repeat adds
  // nothing), hiding the button 3 and the glyph size 4.
  EXPECT_EQ(Changes, before + 4) << "a glyph change marks the button changed";
  first.SetCaption("&Open && close");
  // A single ampersand is dropped from the visible text, while a doubled one stands for one
  // literal ampersand.
  EXPECT_EQ(first.VisibleCaption(), "Open & close");
}

TEST_F(EditPropertiesTest, AssignCopiesSettingsAndCallbacksInOneReport) {
  auto source = MakeObject<TTestProperties>(nullptr);
  source->SetAutoSelect(false);
  source->SetClickKey(0);
  source->SetValidateOnEnter(true);
  source->Buttons().Add().SetKind(bkEllipsis);
  source->Alignment().SetHorz(taRightJustify);
  int validations = 0;
  // The callback travels with Assign: it is set on the source only, but the call below goes
  // through the target and still raises this counter.
  source->OnValidate = [&](TObject*, TVariant&, std::string&, bool&) { ++validations; };
  Properties->Assign(*source);
  EXPECT_EQ(Changes, 1);
  EXPECT_FALSE(Properties->AutoSelect());
  EXPECT_EQ(Properties->ClickKey(), 0);
  EXPECT_TRUE(Properties->ValidateOnEnter());
  ASSERT_EQ(Properties->Buttons().Count(), 1);
  EXPECT_EQ(Properties->Buttons().Items(0).Kind(), bkEllipsis);
  EXPECT_EQ(Properties->Alignment().Horz(), taRightJustify);
  TVariant value;
  std::string text;
  bool error = false;
  Properties->ValidateDisplayValue(value, text, error, nullptr);
  EXPECT_EQ(validations, 1);
  // The callback never writes the text, so this message is supplied by ValidateDisplayValue
  // itself.
  EXPECT_EQ(text, "Invalid input value. Use escape key to abandon changes");
  auto copy = Properties->CreateBlankCopy();
  EXPECT_EQ(copy->ClassName(), "TTestProperties");
  EXPECT_EQ(copy->GetOwner(), nullptr);
}

TEST_F(EditPropertiesTest, ValidationAsksTheEditorsOwnPropertiesFirstThenTheActiveOnes) {
  auto own = MakeObject<TTestProperties>(nullptr);
  std::vector<std::string> order;
  own->OnValidate = [&](TObject*, TVariant&, std::string&, bool&) { order.push_back("own"); };
  Properties->OnValidate = [&](TObject*, TVariant&, std::string& AText, bool& AError) {
    order.push_back("item");
    AText = "no";
    AError = true;
  };
  TVariant value;
  std::string text = "given";
  bool error = false;
  // The last argument names the editor's own properties, whose callback runs first. It leaves the
  // error flag false, and the active properties then get their turn; their text and flag are what
  // the caller receives, replacing "given".
  Properties->ValidateDisplayValue(value, text, error, nullptr, own.get());
  EXPECT_EQ(order, (std::vector<std::string>{"own", "item"}));
  EXPECT_TRUE(error);
  EXPECT_EQ(text, "no");
}
