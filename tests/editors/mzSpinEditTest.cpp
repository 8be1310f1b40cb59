// The spin editor: properties and their buttons, typing and validation into the limits, stepping
// by buttons, keys, the wheel and the repeat timer, and how the buttons look.
#include "editors/mzSpinEdit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "EditTestSupport.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Snapshot.h"
#include "tests/core/PaintTestUtil.h"
#include "tests/editors/TextEditTestSupport.h"

namespace {
// Lifts the protected input handlers into public view, so a test can send a key, click or wheel
// turn straight to the editor and look at the result on the next line.
class TTestSpinEdit : public TmzSpinEdit {
public:
  using TmzSpinEdit::KeyDown;
  using TmzSpinEdit::KeyUp;
  using TmzSpinEdit::MouseDown;
  using TmzSpinEdit::MouseUp;
  using TmzSpinEdit::MouseWheel;
  using TmzSpinEdit::TmzSpinEdit;
  // The unchecked cast holds because CreateDataBinding below makes the binding of this class a
  // TRecordingBinding.
  TRecordingBinding& Binding() const { return static_cast<TRecordingBinding&>(DataBinding()); }
  // Characters as typed, one by one.
  void Type(const std::u16string& AText) {
    // Each character meets the key filter by itself, so a refused one does not stop those after
    // it: "3x.4" in an integer editor leaves "34".
    for (char16_t c : AText) SendChar(c);
  }

protected:
  std::unique_ptr<TmzEditDataBinding> CreateDataBinding() override { return MakeObject<TRecordingBinding>(this); }
};

// Properties of a spin editor that wraps around at its limits.
class TWrappingSpinProperties : public TmzSpinEditProperties {
public:
  using TmzSpinEditProperties::TmzSpinEditProperties;
  // Under 2 a step past one limit goes on from the other, where the plain editor stops. In
  // 40..1000 a step of 5 up from 998 passes 999, 1000, 40 and 41 and ends at 42.
  int SpinLimitMode() const override { return 2; }
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};

class TWrappingSpinEdit : public TTestSpinEdit {
public:
  using TTestSpinEdit::TTestSpinEdit;

protected:
  // The editor gets its properties from this factory, so replacing it is enough to make the whole
  // editor wrap; the stepping code itself is not touched.
  std::unique_ptr<TmzCustomEditProperties> CreateProperties() override {
    return MakeObject<TWrappingSpinProperties>(this);
  }
};

// A shown form with the editor under test and a second edit, whose job is to take the focus away.
// Leaving the editor is what makes it validate and store its text.
class SpinEditTest : public testing::Test {
protected:
  void SetUp() override {
    Form = TComponent::Create<TForm>(nullptr);
    Form->SetBounds(0, 0, 300, 120);
    Other = TComponent::Create<TEdit>(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 70, 100, 24);
    Spin = Make<TTestSpinEdit>();
    // A value refused on leaving is reported through the application's handler, so tests read the
    // message from Errors instead of catching an exception. The handler captures the fixture and
    // has to be cleared in TearDown.
    Application->OnException = [this](TObject*, const std::exception& AError) { Errors.push_back(AError.what()); };
    Form->Show();
    SimulateMouseMove(Form, {1, 1});  // makes the form the active window, so focus is real
  }
  // The form is the owner of the controls, so deleting it frees them too, including editors that a
  // test added with Make.
  void TearDown() override {
    Application->OnException = nullptr;
    Spin->Properties().SetDefaultValuesProvider(nullptr);
    delete Form;
  }
  // Builds an editor of the given class with the form as both owner and parent; callers must not
  // delete it. Each one gets the same rectangle, so a second editor lies over Spin.
  template <class T>
  T* Make() {
    auto* spin = TComponent::Create<T>(Form);
    spin->SetParent(Form);
    spin->SetBounds(10, 10, 120, 24);
    return spin;
  }
  TmzSpinEditProperties& Properties() const { return Spin->Properties(); }
  // Focuses the editor, replaces its text by typing and leaves it.
  void TypeAndLeave(const std::u16string& AText) {
    Spin->SetFocus();
    // With everything selected, the empty SetSelText below clears the whole old text. Without it
    // the new characters would join what an earlier call left there.
    Spin->Edit().SelectAll();
    Spin->Type(u"\b");  // the key marks the text edited; the inner edit deletes
    Spin->Edit().SetSelText(u"");
    Spin->Type(AText);
    // Moving the focus runs validation and stores the value. With an empty AText nothing is typed
    // before this, which is how a test leaves the field edited but empty.
    Other->SetFocus();
  }

  TForm* Form = nullptr;
  TEdit* Other = nullptr;
  TTestSpinEdit* Spin = nullptr;
  // Messages in order of arrival. A test that provokes several errors must clear the list between
  // them for its counts to hold.
  std::vector<std::string> Errors;
};
}  // namespace

TEST_F(SpinEditTest, PropertiesDefaultsValueTypeAndButtonCount) {
  const auto properties = MakeObject<TmzSpinEditProperties>(nullptr);
  EXPECT_EQ(properties->Increment(), 1.0);
  EXPECT_EQ(properties->LargeIncrement(), 10.0);
  EXPECT_TRUE(properties->ValidateOnEnter());
  EXPECT_TRUE(properties->CanEdit());
  EXPECT_TRUE(properties->IsNumericEditor());
  EXPECT_EQ(properties->SpinButtons().Position(), sbpVert);
  // The type is looked up in order: the assigned one, then what the provider says about its data,
  // then float. The steps below walk this order from its end to its start.
  EXPECT_EQ(properties->ValueType(), vtFloat) << "without data";
  TTestDataProvider provider;
  properties->SetDefaultValuesProvider(&provider);
  EXPECT_EQ(properties->ValueType(), vtInt) << "non-float data";
  provider.Float = true;
  EXPECT_EQ(properties->ValueType(), vtFloat);
  properties->SetValueType(vtInt);
  EXPECT_EQ(properties->ValueType(), vtInt) << "the assigned type wins";
  // The provider is declared after the properties and so dies before them; detaching it here keeps
  // the properties from holding a dead pointer.
  properties->SetDefaultValuesProvider(nullptr);

  EXPECT_EQ(properties->Buttons().Count(), 2);
  // The fast pair comes on top of the normal pair, giving buttons 0 to 3, and switching it off
  // must remove just that pair again.
  properties->SpinButtons().SetShowFastButtons(true);
  EXPECT_EQ(properties->Buttons().Count(), 4);
  properties->SpinButtons().SetShowFastButtons(false);
  EXPECT_EQ(properties->Buttons().Count(), 2);

  const auto copy = MakeObject<TmzSpinEditProperties>(nullptr);
  properties->SetIncrement(2.5);
  properties->SpinButtons().SetShowFastButtons(true);
  // Assign has to carry the nested button settings as well: the copy started with two buttons and
  // reaches four without a call of its own.
  copy->Assign(*properties);
  EXPECT_EQ(copy->Increment(), 2.5);
  EXPECT_EQ(copy->Buttons().Count(), 4);
  // That the type was assigned is copied along with the type. Otherwise the copy would go back to
  // deriving it from its data.
  EXPECT_TRUE(copy->IsValueTypeStored());
}

TEST_F(SpinEditTest, LeavingClampsTheTypedValueIntoTheApplyingLimits) {
  // When the maximum lies above the minimum both limits hold, even if the minimum was never
  // assigned: with 0 and 1000, -5 becomes 0. When both are 0 only the assigned one holds, so with
  // just the maximum set -5 stays and 7 becomes 0.
  const struct {
    const char* Name;
    bool AssignMin;
    double Min, Max;
    std::u16string Typed;
    double Expected;
  } cases[] = {
      {"above the maximum", false, 0, 1000, u"5000", 1000},
      {"below the minimum left at 0", false, 0, 1000, u"-5", 0},
      {"within", false, 0, 1000, u"300", 300},
      {"only the maximum (both 0)", false, 0, 0, u"-5", -5},
      {"only the maximum (both 0), above", false, 0, 0, u"7", 0},
      {"both assigned", true, 40, 1000, u"12", 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The cases share one editor. Without the reset the assigned state of one row would leak into
    // the next and change which limits apply.
    Properties().ResetAssignedValues();
    if (c.AssignMin) Properties().SetMinValue(c.Min);
    Properties().SetMaxValue(c.Max);
    TypeAndLeave(c.Typed);
    EXPECT_TRUE(Errors.empty());
    EXPECT_EQ(Spin->EditValue().AsDouble(), c.Expected);
    // The stored value and the current value are checked separately, since both must show the
    // clamped number once the editor has been left.
    EXPECT_EQ(Spin->Value().AsDouble(), c.Expected);
  }
}

TEST_F(SpinEditTest, EmptyTextIsZeroClampedForRequiredDataElseNull) {
  TTestDataProvider provider;
  Properties().SetDefaultValuesProvider(&provider);
  Properties().SetMinValue(40);
  Properties().SetMaxValue(1000);
  // Null is not pushed into the limits: although 0 lies below the minimum of 40, an empty optional
  // field stays Null.
  TypeAndLeave(u"");
  EXPECT_TRUE(Spin->EditValue().IsNull());
  provider.Required = true;
  TypeAndLeave(u"");
  // Required data cannot be Null, so empty text counts as 0 and is then raised to the minimum. The
  // provider is not float, so the result is an integer.
  EXPECT_EQ(Spin->EditValue(), TVariant(40LL));
}

TEST_F(SpinEditTest, RefusedCharactersBeepAndTheLastGoodValueStays) {
  Properties().SetValueType(vtInt);
  Spin->SetValue(TVariant(12));
  Spin->SetFocus();
  Spin->Edit().SelectAll();
  const int beeps = BeepCount();
  Spin->Type(u"3x.4");
  EXPECT_EQ(Spin->Text(), u"34") << "a letter, and a separator for integers, are refused";
  EXPECT_EQ(BeepCount(), beeps + 2);

  // Characters added to the accepted ones (a filter's wildcards) are taken, until removed again.
  Spin->IncludeAcceptedChars(u"%_");
  Spin->Type(u"%");
  Spin->ExcludeAcceptedChars(u"%");
  Spin->Type(u"%_");
  EXPECT_EQ(Spin->Text(), u"34%_");
  Spin->ExcludeAcceptedChars(u"_");
  Spin->Edit().SetText(u"34");
  Spin->Edit().SetSelStart(2);

  Properties().SetValueType(vtFloat);
  Spin->Type(u",5");
  EXPECT_EQ(Spin->Text(), u"34.5") << "',' is the decimal separator";

  Properties().SetCanEdit(false);
  Spin->Type(u"7");
  EXPECT_EQ(Spin->Text(), u"34.5") << "CanEdit off: nothing typed";

  // Text that does not parse (written past the key filter) falls back to the last good value.
  Properties().SetCanEdit(true);
  Spin->Type(u"1");
  Spin->Edit().SetText(u"--");
  Other->SetFocus();
  EXPECT_TRUE(Errors.empty()) << "no error without ExceptionOnInvalidInput";
  EXPECT_EQ(Spin->EditValue(), TVariant(12.0));
}

TEST_F(SpinEditTest, GetValueConvertsWhatParsingRefusesAndInvalidInputCanRaise) {
  // The handler receives text that is not a number and either supplies the value or raises AError.
  // It knows a single word, so any other text is invalid.
  Properties().OnGetValue = [](TObject*, const std::u16string& AText, TVariant& AValue, std::string& AErrorText,
                               bool& AError) {
    if (AText == u"ten")
      AValue = TVariant(10);
    else
      AError = true, AErrorText = "";
  };
  // The letters have to get past the key filter while OnGetValue is assigned, or the handler would
  // never see the word.
  TypeAndLeave(u"ten");
  EXPECT_EQ(Spin->EditValue().AsDouble(), 10);

  // From here on invalid text is reported as an error instead of being replaced by the last good
  // value.
  Properties().SetExceptionOnInvalidInput(true);
  TypeAndLeave(u"nine");
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_EQ(Errors[0], "Invalid numeric value");
  Errors.clear();

  // With the handler gone, 500 is parsed as an ordinary number and the limit is the sole reason
  // left to refuse it.
  Properties().OnGetValue = nullptr;
  Properties().SetMaxValue(100);
  TypeAndLeave(u"500");
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_EQ(Errors[0], "Value out of bounds") << "no clamping with ExceptionOnInvalidInput";
}

// A date is a number to the spin editor: painted as one, never raising from the paint path, and
// shown as one by an editor that is given it.
TEST_F(SpinEditTest, DateValueIsPaintedAndShownAsItsNumber) {
  const TVariant date = TVariant::FromDate(45000.0);
  auto properties = MakeObject<TmzSpinEditProperties>(nullptr);
  EXPECT_EQ(properties->DisplayTextOfValue(date, false), u"45000");
  auto style = MakeObject<TmzEditStyle>(nullptr, true, nullptr, StateNormal);
  TFont font;
  style->SetFont(font);
  TPaintSurface surface(80, 20);
  EXPECT_NO_THROW(properties->PaintValue(surface.Canvas, style.get(), {0, 0, 80, 20}, date, true));
  EXPECT_NE(surface.InkBox(), TRect{}) << "the number is painted";

  Other->SetFocus();
  EXPECT_NO_THROW(Spin->SetEditValue(date));
  EXPECT_EQ(Spin->Text(), u"45000");
  Spin->SetFocus();
  EXPECT_EQ(Spin->Text(), u"45000");
  EXPECT_TRUE(Errors.empty());
}

TEST_F(SpinEditTest, SpinByStepsClampsAtTheLimitsOrWraps) {
  auto* wrapping = Make<TWrappingSpinEdit>();
  // Both editors run with the limits 40 and 1000 and the default large increment of 10. Page down
  // from 45 would reach 35 and stops at 40. In the wrapping editor 42 less 5 passes 41, 40, 1000
  // and 999 and ends at 998.
  const struct {
    const char* Name;
    TTestSpinEdit* Edit;
    TmzSpinEditValueType Type;
    // Integer editors round the step: 0.6 counts as 1, so 100 becomes 101. Float editors use it as
    // it is.
    double Increment;
    // A start of 10 lies below the minimum. From there one step up goes straight to 40 instead of
    // 11, while a step down has nowhere to go unless the editor wraps.
    double Start;
    // 0 is down, 1 is up, 2 is page down and 3 is page up; the fast steps work even while their
    // buttons are hidden.
    int Button;
    double Expected;
    bool Changed;
  } cases[] = {
      {"up at the maximum stays", Spin, vtInt, 1, 1000, 1, 1000, false},
      {"page down near the minimum clamps", Spin, vtInt, 1, 45, 2, 40, true},
      {"page up within", Spin, vtInt, 1, 45, 3, 55, true},
      {"integer step rounded", Spin, vtInt, 0.6, 100, 1, 101, true},
      {"float step", Spin, vtFloat, 0.25, 100, 0, 99.75, true},
      {"below the minimum, up sets the minimum", Spin, vtInt, 1, 10, 1, 40, true},
      {"below the minimum, down does nothing", Spin, vtInt, 1, 10, 0, 10, false},
      {"wrap over the maximum", wrapping, vtInt, 5, 998, 1, 42, true},
      {"wrap under the minimum", wrapping, vtInt, 5, 42, 0, 998, true},
      {"below the minimum, down wraps to the maximum", wrapping, vtInt, 1, 10, 0, 1000, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TmzSpinEditProperties& properties = c.Edit->Properties();
    properties.SetMinValue(40);
    properties.SetMaxValue(1000);
    properties.SetValueType(c.Type);
    properties.SetIncrement(c.Increment);
    // Focus moves before the start value is written. Coming from the other editor it makes that
    // one leave and validate, which should be over before this case begins.
    c.Edit->SetFocus();
    // Written past the limits on purpose: code may set any valid number.
    c.Edit->SetValue(TVariant(c.Start));
    EXPECT_EQ(c.Edit->SpinBy(c.Button), c.Changed);
    EXPECT_EQ(c.Edit->Value().AsDouble(), c.Expected);
    // The fallback value must follow each step, and it also keeps a start value outside the limits
    // when the step does nothing.
    EXPECT_EQ(c.Edit->LastValidValue().AsDouble(), c.Expected);
  }
}

TEST_F(SpinEditTest, KeysSpinWithThePressedLookAndCtrlWhenAsked) {
  Properties().SetMaxValue(1000);
  Spin->SetFocus();
  int changes = 0;
  Properties().OnChange = [&](TObject*) { ++changes; };
  // KeyDown takes the key by reference and sets it to 0 when it has used it, so the variable has
  // to be filled again before each call.
  std::uint16_t key = VK_UP;
  Spin->KeyDown(key, {});
  EXPECT_EQ(key, 0) << "consumed";
  EXPECT_EQ(Spin->Text(), u"1");
  EXPECT_EQ(changes, 1);
  // The pressed look belongs to the key as it does to the mouse: it stays on the up button until
  // KeyUp arrives.
  EXPECT_EQ(Spin->PressedButton(), 1);
  EXPECT_EQ(Spin->EditViewInfo().ButtonsInfo[1].ButtonState, ebstPressed);
  key = VK_UP;
  Spin->KeyUp(key, {});
  EXPECT_EQ(Spin->PressedButton(), -1);
  EXPECT_EQ(Spin->EditViewInfo().ButtonsInfo[1].ButtonState, ebstNormal);

  // From 1 the keys lead to 11, 21, 11 and 10: the page keys move by the large increment of 10,
  // the arrow by 1.
  for (const std::uint16_t k : {VK_PRIOR, VK_PRIOR, VK_NEXT, VK_DOWN}) {
    key = k;
    Spin->KeyDown(key, {});
  }
  EXPECT_EQ(Spin->Text(), u"10");

  Properties().SetUseCtrlIncrement(true);
  key = VK_UP;
  Spin->KeyDown(key, {});
  EXPECT_EQ(Spin->Text(), u"10") << "Ctrl is needed";
  key = VK_UP;
  Spin->KeyDown(key, {ssCtrl});
  EXPECT_EQ(Spin->Text(), u"11");

  // Until now the steps have been checked in the text; leaving the editor must store the last one
  // as its value.
  Other->SetFocus();
  EXPECT_EQ(Spin->EditValue().AsDouble(), 11);
}

TEST_F(SpinEditTest, WheelSpinsStandAloneAndInPlaceOnlyWhenAllowed) {
  Spin->SetFocus();
  // One wheel notch is 120, and a notch towards the user steps down. The empty editor counts as 0,
  // and with no limits assigned it may go below it.
  EXPECT_TRUE(Spin->MouseWheel({}, -120, {}));
  EXPECT_EQ(Spin->Text(), u"-1");
  EXPECT_TRUE(Spin->MouseWheel({}, 120, {}));
  EXPECT_TRUE(Spin->MouseWheel({}, 120, {}));
  EXPECT_EQ(Spin->Text(), u"1");

  // The second argument creates the editor for use in place, inside a host that may want the wheel
  // for itself.
  auto* inplace = TComponent::Create<TTestSpinEdit>(Form, true);
  inplace->SetParent(Form);
  inplace->SetBounds(150, 10, 100, 20);
  // A hidden control cannot take the focus, so it is shown before SetFocus.
  inplace->SetVisible(true);
  inplace->Properties().SetUseMouseWheel(false);
  inplace->SetFocus();
  inplace->MouseWheel({}, 120, {});
  EXPECT_EQ(inplace->Value().AsDouble(), 0) << "in place the wheel is the host's";
  inplace->MouseWheel({ssCtrl}, 120, {});
  EXPECT_EQ(inplace->Value().AsDouble(), 1) << "unless Ctrl is held";
}

TEST_F(SpinEditTest, HeldButtonRepeatsByItsTimer) {
  Spin->SetFocus();
  // The button bounds are relative to the editor, as are the mouse coordinates, so the centre of
  // the button can be passed on unchanged.
  const TRect up = Spin->EditViewInfo().ButtonsInfo[1].Bounds;
  const TPoint p{up.Left + up.Width() / 2, up.Top + up.Height() / 2};
  Spin->MouseDown(mbLeft, {ssLeft}, p.X, p.Y);
  EXPECT_EQ(Spin->Text(), u"1") << "the press spins once";
  EXPECT_TRUE(Spin->RepeatTimer().Enabled());
  EXPECT_EQ(Spin->RepeatTimer().Interval(), 400);
  EXPECT_EQ(Spin->EditViewInfo().ButtonsInfo[1].ButtonState, ebstPressed);

  // The timer's handler is called by hand, so the test neither waits nor depends on the clock. The
  // first call also shortens the delay from 400 to 100.
  Spin->RepeatTimer().OnTimer(&Spin->RepeatTimer());
  EXPECT_EQ(Spin->Text(), u"2");
  EXPECT_EQ(Spin->RepeatTimer().Interval(), 100) << "then faster";
  Spin->RepeatTimer().OnTimer(&Spin->RepeatTimer());
  EXPECT_EQ(Spin->Text(), u"3");

  // The release must stop the timer as well as lift the button, or the value would keep on
  // running.
  Spin->MouseUp(mbLeft, {}, p.X, p.Y);
  EXPECT_FALSE(Spin->RepeatTimer().Enabled());
  EXPECT_EQ(Spin->PressedButton(), -1);
}

TEST_F(SpinEditTest, ImmediatePostStoresEachStep) {
  Properties().SetImmediatePost(true);
  Spin->SetFocus();
  std::uint16_t key = VK_UP;
  Spin->KeyDown(key, {});
  key = VK_UP;
  Spin->KeyDown(key, {});
  // Each step is stored while the editor still has the focus, once and in order. The exact list
  // also rules out a doubled store.
  EXPECT_EQ(Spin->Binding().Stored, (std::vector<std::u16string>{u"1", u"2"}));
  EXPECT_EQ(Spin->EditValue().AsDouble(), 2);
}

TEST_F(SpinEditTest, ImmediatePostStoresEachWheelTurnFocusedOrNot) {
  Properties().SetImmediatePost(true);
  for (bool focused : {true, false}) {
    SCOPED_TRACE(focused);
    Spin->SetValue(TVariant(5));
    Spin->Binding().Stored.clear();
    focused ? Spin->SetFocus() : Other->SetFocus();
    // Over the buttons: the frame's own window gets the wheel there, not the inner edit.
    const TRect up = Spin->EditViewInfo().ButtonsInfo[1].Bounds;
    const TPoint p{up.Left + up.Width() / 2, up.Bottom - 1};
    SimulateMouseWheel(Spin, p, 120);
    SimulateMouseWheel(Spin, p, 120);
    SimulateMouseWheel(Spin, p, -120);
    EXPECT_EQ(Spin->Binding().Stored, (std::vector<std::u16string>{u"6", u"7", u"6"}));
    EXPECT_EQ(Spin->EditValue().AsDouble(), 6);
    EXPECT_EQ(Spin->HasFocus(), focused) << "the wheel leaves the focus where it was";
  }
  EXPECT_TRUE(Errors.empty());
}

// --- Looks -----------------------------------------------------------------------------------------

namespace {
std::unique_ptr<TBitmap> Snapshot(const TControl& AControl, const std::string& AName) {
  const char* gallery = std::getenv("MZ_GALLERY_DIR");
  const std::string file = (gallery ? std::string(gallery) : testing::TempDir()) + "/spinedit-" + AName + ".png";
  SaveControlImage(AControl, file);
  auto image = MakeObject<TBitmap>();
  EXPECT_TRUE(image->LoadFromFile(file));
  return image;
}
}  // namespace

TEST_F(SpinEditTest, ButtonsAreStackedAndDrawnInEachLook) {
  const struct {
    const char* Name;
    TmzLookAndFeelKind Kind;
    bool Native;
  } kinds[] = {{"flat", lfFlat, false}, {"ultraflat", lfUltraFlat, false}, {"native", lfStandard, true}};
  Spin->SetValue(TVariant(300));
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.Name);
    TmzEditStyle& style = static_cast<TmzEditStyle&>(Spin->Style());
    style.LookAndFeel().SetKind(k.Kind);
    style.LookAndFeel().SetNativeStyle(k.Native);
    Spin->SetEnabled(true);
    // The normal look is drawn without focus, so the focus goes elsewhere before the layout is
    // read.
    Other->SetFocus();

    const TmzCustomEditViewInfo& info = Spin->EditViewInfo();
    ASSERT_EQ(info.ButtonsInfo.size(), 2u);
    const TRect down = info.ButtonsInfo[0].Bounds, up = info.ButtonsInfo[1].Bounds;
    EXPECT_EQ(up.Left, down.Left) << "one column";
    EXPECT_EQ(up.Bottom, down.Top) << "up over down";
    EXPECT_EQ(up.Top, info.BorderRect.Top);
    EXPECT_EQ(down.Bottom, info.BorderRect.Bottom);
    EXPECT_EQ(info.ClientRect.Right, up.Left) << "the text ends at the buttons";

    std::unique_ptr<TBitmap> image = Snapshot(*Form, std::string(k.Name) + "-normal");
    // The picture shows the whole form while the button rectangles are relative to the editor, so
    // each pixel lookup adds this offset.
    const TPoint origin = Spin->BoundsRect().TopLeft();
    // Each arrow is dark ink in the middle of its button; the two arrows point apart.
    auto inkRows = [&](const TRect& AButton) {
      int first = -1, last = -1;
      // Two pixels are left out on each side so that a dark button border is not taken for part of
      // the arrow.
      for (int y = AButton.Top + 2; y < AButton.Bottom - 2; ++y)
        for (int x = AButton.Left + 2; x < AButton.Right - 2; ++x)
          if (image->Pixel(origin.X + x, origin.Y + y) == ColorToRGB(clBtnText)) {
            if (first < 0) first = y;
            last = y;
          }
      // A button without ink gives -1 for both rows, which the comparisons with Top below turn
      // into a failure.
      return std::pair{first, last};
    };
    const auto [upFirst, upLast] = inkRows(up);
    const auto [downFirst, downLast] = inkRows(down);
    EXPECT_GE(upFirst, up.Top);
    EXPECT_GE(downFirst, down.Top);
    EXPECT_LT(upLast, up.Bottom);
    // Counts ink along one row over the width of the up button. It serves the down button too,
    // because both were found to share one column.
    auto inkWidth = [&](int AY) {
      int width = 0;
      for (int x = up.Left; x < up.Right; ++x)
        width += image->Pixel(origin.X + x, origin.Y + AY) == ColorToRGB(clBtnText);
      return width;
    };
    // A triangle is narrowest at its point, so comparing the widths of its first and last inked
    // rows tells which way it points, whatever its size.
    EXPECT_LT(inkWidth(upFirst), inkWidth(upLast)) << "the up arrow has its point at the top";
    EXPECT_GT(inkWidth(downFirst), inkWidth(downLast)) << "the down arrow has its point at the bottom";

    Spin->SetFocus();
    Snapshot(*Form, std::string(k.Name) + "-focused");
    Other->SetFocus();
    Spin->SetEnabled(false);
    Snapshot(*Form, std::string(k.Name) + "-disabled");
    Spin->SetEnabled(true);
  }
}

TEST_F(SpinEditTest, ButtonsArePlacedByPositionWithTheFastPair) {
  using TColumns = std::vector<std::vector<int>>;  // left to right; each column's buttons top to bottom
  // Columns hold button numbers. In "vertical-fast" page up stands over page down in the first
  // column and up over down in the second; in "right-fast" each button has a column of its own:
  // page down, down, up, page up.
  const struct {
    const char* Name;
    TmzSpinEditButtonsPosition Position;
    bool Fast;
    TColumns Left, Right;
  } cases[] = {
      {"vertical", sbpVert, false, {}, {{1, 0}}},
      {"vertical-fast", sbpVert, true, {}, {{3, 2}, {1, 0}}},
      {"right", sbpHorzRight, false, {}, {{0}, {1}}},
      {"right-fast", sbpHorzRight, true, {}, {{2}, {0}, {1}, {3}}},
      {"leftright", sbpHorzLeftRight, false, {{0}}, {{1}}},
      {"leftright-fast", sbpHorzLeftRight, true, {{2}, {0}}, {{1}, {3}}},
  };
  Spin->SetBounds(10, 10, 160, 24);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Properties().SpinButtons().SetPosition(c.Position);
    Properties().SpinButtons().SetShowFastButtons(c.Fast);
    const TmzCustomEditViewInfo& info = Spin->EditViewInfo();
    // The walk below indexes ButtonsInfo by button number, so a wrong count has to end the test
    // here.
    ASSERT_EQ(info.ButtonsInfo.size(), c.Fast ? 4u : 2u);
    // Columns follow each other without gaps, each filled from top to bottom by its buttons.
    auto walk = [&](const TColumns& AColumns, int AX) {
      for (const std::vector<int>& column : AColumns) {
        // y is where the next button must begin. It starts at the top border, moves to the bottom
        // of each button, and must end at the bottom border, so gaps and overlaps both show.
        int y = info.BorderRect.Top;
        const TRect first = info.ButtonsInfo[size_t(column[0])].Bounds;
        EXPECT_EQ(first.Left, AX);
        for (int index : column) {
          const TRect r = info.ButtonsInfo[size_t(index)].Bounds;
          EXPECT_EQ(r.Left, first.Left) << index;
          EXPECT_EQ(r.Right, first.Right) << index;
          EXPECT_EQ(r.Top, y) << index;
          y = r.Bottom;
        }
        EXPECT_EQ(y, info.BorderRect.Bottom);
        AX = first.Right;
      }
      return AX;
    };
    // The left columns must lead from the border exactly to the text, the right ones from the text
    // to the border. With no left columns the walk returns its start, so the text must begin at
    // the border itself.
    EXPECT_EQ(walk(c.Left, info.BorderRect.Left), info.ClientRect.Left);
    EXPECT_EQ(walk(c.Right, info.ClientRect.Right), info.BorderRect.Right);
    Snapshot(*Form, c.Name);
  }
}
