/*
 * Exercises controls from layout to input. The first tests work on controls without a shown form
 * and check alignment, anchors, inherited fonts and colours, and text sizes. InputTest shows a
 * real form and sends simulated input through the toolkit to check hints, painting and errors in
 * handlers. The last tests build their own forms: one frees controls from inside their handlers,
 * the other follows characters from the focused control to those that claim accelerators. Input
 * tests need the form shown, and key tests also need the focus set, before anything is simulated.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include "platform/base/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/Form.h"
#include "platform/ui/InputSimulation.h"
#include "platform/ui/Label.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TextView.h"
#include "platform/ui/private/ControlHandle.h"

namespace {
// Makes a child that AParent both owns and shows. The bounds are set before the alignment, because
// they supply the strip's thickness and its place among children of the same alignment.
TControl* Child(TWinControl* AParent, TAlign AAlign, TRect ABounds) {
  auto* c = new TControl(AParent);
  c->SetParent(AParent);
  c->SetBoundsRect(ABounds);
  c->SetAlign(AAlign);
  return c;
}

TEST(TWinControl, AlignedChildrenTakeTheirStripsInsideTheBorder) {
  TWinControl parent(nullptr);
  parent.SetBounds(0, 0, 200, 100);
  parent.SetBorderWidth(5);
  // Children of one alignment line up in the order of their places (top2 starts below top1).
  TControl* top1 = Child(&parent, alTop, Bounds(0, 0, 0, 20));
  // Bounds takes a width and a height, whereas Rect in the expectations takes the right and bottom
  // edges. The 50 serves to sort this child below top1; its final top is 25.
  TControl* top2 = Child(&parent, alTop, Bounds(0, 50, 0, 10));
  TControl* bottom = Child(&parent, alBottom, Bounds(0, 0, 0, 15));
  TControl* left = Child(&parent, alLeft, Bounds(0, 0, 30, 0));
  TControl* right = Child(&parent, alRight, Bounds(0, 0, 40, 0));
  TControl* client = Child(&parent, alClient, Bounds(0, 0, 0, 0));
  // The border leaves 5..195 by 5..95. The top strips take 20 and 10 rows, down to 35, and the
  // bottom strip takes 15, up to 80. Left and right share the rows 35..80 between them, and the
  // client child gets the remaining 35..155.
  EXPECT_EQ(top1->BoundsRect(), Rect(5, 5, 195, 25));
  EXPECT_EQ(top2->BoundsRect(), Rect(5, 25, 195, 35));
  EXPECT_EQ(bottom->BoundsRect(), Rect(5, 80, 195, 95));
  EXPECT_EQ(left->BoundsRect(), Rect(5, 35, 35, 80));
  EXPECT_EQ(right->BoundsRect(), Rect(155, 35, 195, 80));
  EXPECT_EQ(client->BoundsRect(), Rect(35, 35, 155, 80));

  top1->Hide();  // a hidden child takes no room
  EXPECT_EQ(top2->BoundsRect(), Rect(5, 5, 195, 15));
  EXPECT_EQ(client->BoundsRect(), Rect(35, 15, 155, 80));
  // top2 has moved up to 5, the same top that top1 had when it was hidden, so the tops no longer
  // tell the two apart; the earlier order must still win.
  top1->Show();  // and returns to its place above the other
  EXPECT_EQ(top1->BoundsRect(), Rect(5, 5, 195, 25));
  EXPECT_EQ(top2->BoundsRect(), Rect(5, 25, 195, 35));

  parent.SetBounds(0, 0, 300, 200);
  EXPECT_EQ(bottom->BoundsRect(), Rect(5, 180, 295, 195));
  // Strips keep their thickness and the client child takes the growth: its right edge is 295 - 40
  // = 255 and its bottom 195 - 15 = 180.
  EXPECT_EQ(client->BoundsRect(), Rect(35, 35, 255, 180));
}

TEST(TWinControl, AnchoredChildrenKeepTheirDistanceToAnchoredSides) {
  struct TCase {
    TAnchors Anchors;
    TRect Expected;
  };
  for (const TCase& c :
       {TCase{{akLeft, akTop}, Rect(10, 10, 60, 30)}, TCase{{akRight, akBottom}, Rect(110, 60, 160, 80)},
        TCase{{akLeft, akTop, akRight}, Rect(10, 10, 160, 30)},
        TCase{{akLeft, akTop, akBottom}, Rect(10, 10, 60, 80)}}) {
    TWinControl parent(nullptr);
    parent.SetBounds(0, 0, 200, 100);
    auto* child = new TControl(&parent);
    child->SetParent(&parent);
    child->SetBounds(10, 10, 50, 20);
    child->SetAnchors(c.Anchors);
    // The parent grows by 100 across and 50 down. A child anchored right but not left moves, from
    // 10 to 110; one anchored to both sides stretches, its right edge going from 60 to 160. Top
    // and bottom work the same way with 50.
    parent.SetBounds(0, 0, 300, 150);
    EXPECT_EQ(child->BoundsRect(), c.Expected) << c.Anchors.Bits();
  }
}

TEST(TControl, ParentFontAndColorFollowTheParentUntilSetOwnValues) {
  TWinControl parent(nullptr);
  auto* label = new TLabel(&parent);
  label->SetParent(&parent);
  auto* own = new TLabel(&parent);
  own->SetParent(&parent);
  // Setting one property detaches the whole font: the parent's later height change does not reach
  // this label, which stays at -11.
  own->Font().SetName("Tahoma");
  own->SetColor(clWindow);
  EXPECT_FALSE(own->ParentFont());
  EXPECT_FALSE(own->ParentColor());

  parent.Font().SetHeight(-13);
  parent.SetColor(0xC56A31);
  EXPECT_EQ(label->Font().Height(), -13);
  EXPECT_EQ(label->Color(), TColor(0xC56A31));
  EXPECT_TRUE(label->ParentFont());
  EXPECT_EQ(own->Font().Height(), -11);
  EXPECT_EQ(own->Color(), clWindow);
}

TEST(TLabel, AutoSizeFollowsTheText) {
  TLabel label(nullptr);
  label.Font().SetName("MS Sans Serif");
  label.SetCaption("W");
  EXPECT_EQ(label.Height(), 12);
  const int oneLetter = label.Width();
  label.SetCaption("WWWW");
  EXPECT_GT(label.Width(), 3 * oneLetter);

  // With word wrap the width stays and the height grows to the wrapped lines.
  label.SetWordWrap(true);
  label.SetWidth(2 * oneLetter);
  // The width of two letters holds "WW" but not "WW WW", so each word gets a line of its own:
  // three lines of 12 pixels.
  label.SetCaption("WW WW WW");
  EXPECT_EQ(label.Width(), 2 * oneLetter);
  EXPECT_EQ(label.Height(), 3 * 12);

  // Must be off before the height is set by hand; from then on a new caption leaves the 33 alone,
  // although one line needs just 12.
  label.SetAutoSize(false);
  label.SetHeight(33);
  label.SetCaption("W");
  EXPECT_EQ(label.Height(), 33);
}

TEST(TTextView, ShowsPlainTextLineByLine) {
  TTextView view(nullptr);
  view.SetText("first\nsecond <b>not bold</b>\n\nlast");
  // The blank line counts, and the tags are kept as plain characters. Empty text, below, has no
  // line at all rather than one empty line.
  EXPECT_EQ(view.LineCount(), 4);
  EXPECT_EQ(view.Text(), "first\nsecond <b>not bold</b>\n\nlast");
  view.SetText("");
  EXPECT_EQ(view.LineCount(), 0);
}

// A shown form with a status bar that shows hints, for input that goes through the toolkit.
class InputTest : public testing::Test {
protected:
  // Builds the form with Panel at its top left and Inner inside Panel. The form must be shown and
  // its pending events handled before a test starts, so that input meets windows that are really
  // there.
  void SetUp() override {
    Form = TComponent::Create<TForm>(nullptr);
    Form->SetName("InputTestForm");
    Form->SetBounds(10, 10, 300, 200);
    Bar = new TStatusBar(Form);
    Bar->SetParent(Form);
    Bar->SetSimplePanel(true);
    Bar->SetAutoHint(true);
    Panel = new TWinControl(Form);
    Panel->SetParent(Form);
    Panel->SetBounds(0, 0, 150, 100);
    // The part before the bar is the short hint; the part after it is the long one, which the
    // status bar shows.
    Panel->SetHint("Panel|The panel's long hint");
    Inner = new TControl(Form);
    Inner->SetParent(Panel);
    Inner->SetBounds(10, 10, 50, 50);
    Form->Show();
    Application->ProcessMessages();
  }
  void TearDown() override {
    // Application outlives the test, and a handler set by a test refers to locals of a body that
    // has already returned, so it is removed before the form is freed.
    Application->OnException = nullptr;
    // Form owns the other three controls, so they go with it.
    delete Form;
  }
  TForm* Form = nullptr;
  TStatusBar* Bar = nullptr;
  TWinControl* Panel = nullptr;
  TControl* Inner = nullptr;
};

TEST_F(InputTest, HintOfTheControlUnderThePointerReachesTheStatusBar) {
  // Points are relative to the control that is passed. This one lies outside Panel, which covers
  // 150 by 100 pixels of the form.
  SimulateMouseMove(Form, {200, 150});
  EXPECT_EQ(Bar->SimpleText(), "");
  SimulateMouseMove(Inner, {5, 5});  // no hint of its own: the parent's counts
  EXPECT_EQ(Bar->SimpleText(), "The panel's long hint");
  Inner->SetHint("Inner");
  SimulateMouseMove(Inner, {6, 6});
  // Inside Panel but outside Inner, which ends at 60. Leaving Inner and coming back makes its new
  // hint count on a fresh entry. That hint has no bar, so the same text serves as the long one.
  SimulateMouseMove(Panel, {100, 80});
  EXPECT_EQ(Bar->SimpleText(), "The panel's long hint");
  SimulateMouseMove(Inner, {5, 5});
  EXPECT_EQ(Bar->SimpleText(), "Inner");
  SimulateMouseMove(Form, {250, 120});
  EXPECT_EQ(Bar->SimpleText(), "");
}

TEST_F(InputTest, CustomControlPaintsThroughItsCanvasOnItsOwnWindow) {
  auto* painted = new TCustomControl(Form);
  painted->SetParent(Panel);
  painted->SetBounds(70, 10, 40, 30);
  painted->SetColor(clWhite);
  int paints = 0;
  painted->OnPaint = [&](TObject*) {
    ++paints;
    painted->Canvas().Brush().SetColor(clRed);
    painted->Canvas().FillRect(Rect(10, 5, 20, 15));
  };
  // Grabbing the form makes its child windows paint as well, so OnPaint runs here without waiting
  // for a paint event.
  const QImage image = WidgetOf(Form)->grab().toImage();
  EXPECT_GT(paints, 0);
  // Client point (x, y) of the control is at form client (70 + x, 10 + y); the form has no menu.
  EXPECT_EQ(image.pixelColor(70 + 10, 10 + 5), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(70 + 19, 10 + 14), QColor(Qt::red));
  // The right edge of a filled rectangle is exclusive: column 19 is red and column 20 is not. The
  // white comes from the control's own colour, which is laid down before OnPaint runs.
  EXPECT_EQ(image.pixelColor(70 + 20, 10 + 14), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(70 + 9, 10 + 5), QColor(Qt::white));
}

TEST_F(InputTest, ExceptionInAHandlerReachesTheErrorDisplayAndInputGoesOn) {
  std::string shown;
  TObject* sender = nullptr;
  Application->OnException = [&](TObject* ASender, const std::exception& AError) {
    sender = ASender;
    shown = AError.what();
  };
  int clicks = 0;
  Inner->OnClick = [&](TObject*) {
    // Just the first click fails, so the second shows that input still arrives after an error. The
    // exception has to be caught before it would pass through Qt's event delivery, which does not
    // support that.
    if (++clicks == 1) throw EInvalidOperation("Cannot do that now");
  };
  SimulateClick(Inner, {5, 5});
  EXPECT_EQ(shown, "Cannot do that now");
  EXPECT_EQ(sender, Inner);
  SimulateClick(Inner, {5, 5});
  EXPECT_EQ(clicks, 2);
  // Input on one control is that control's own: the panel behind it heard no click.
  int panelClicks = 0;
  Panel->OnClick = [&](TObject*) { ++panelClicks; };
  SimulateClick(Inner, {5, 5});
  EXPECT_EQ(panelClicks, 0);
  // Shows that the panel's handler does work, without which the zero above would prove nothing.
  SimulateClick(Panel, {100, 80});
  EXPECT_EQ(panelClicks, 1);
  // A press whose handler failed stays with its control as well.
  int panelPresses = 0;
  Panel->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++panelPresses; };
  Inner->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { throw EInvalidOperation("No press"); };
  SimulateClick(Inner, {5, 5});
  EXPECT_EQ(shown, "No press");
  EXPECT_EQ(panelPresses, 0);
}
// A handler that frees its control (or the whole form) while Qt is still delivering the event must
// neither crash nor leak: the platform stops the dispatch and deletes the window later.
TEST(ControlDispatch, HandlerThatFreesTheControlOrItsFormDuringRealInput) {
  // The victim says what a handler deletes, the trigger which handler does it. Each case builds a
  // fresh form, because the previous one has been destroyed by its end.
  enum TVictim { vControl, vForm };
  enum TTrigger { tMouseDown, tMouseUp, tClick, tDblClick, tKeyDown, tKeyPress, tKeyUp };
  struct TCase {
    const char* Name;
    TTrigger Trigger;
    TVictim Victim;
  };
  const TCase cases[] = {
      {"mouse down frees the control", tMouseDown, vControl},
      {"mouse up frees the control", tMouseUp, vControl},
      {"click frees the control", tClick, vControl},
      {"double click frees the control", tDblClick, vControl},
      {"key down frees the control", tKeyDown, vControl},
      {"key press frees the control", tKeyPress, vControl},
      {"key up frees the control", tKeyUp, vControl},
      {"mouse down frees the form", tMouseDown, vForm},
      {"key down frees the form", tKeyDown, vForm},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* form = TComponent::Create<TForm>(nullptr);
    form->SetBounds(0, 0, 300, 200);
    auto* victim = new TWinControl(form);
    victim->SetParent(form);
    victim->SetBounds(10, 10, 100, 100);
    victim->SetTabStop(true);
    // Stays out of the event, to show afterwards that the form still delivers input once a sibling
    // has vanished.
    auto* survivor = new TWinControl(form);
    survivor->SetParent(form);
    survivor->SetBounds(150, 10, 100, 100);
    form->Show();
    // Key strokes are sent to the form and reach the control that has the focus, so the key cases
    // depend on this.
    victim->SetFocus();
    // QPointer turns null when its widget is destroyed, so the deletion can be checked without
    // touching freed memory.
    QPointer<QWidget> victimWidget = WidgetOf(victim), formWidget = WidgetOf(form);
    bool freed = false;
    int laterCalls = 0;
    // Kept as a local of the test and not inside the control, so its captures stay valid while the
    // control is deleted. The handlers themselves belong to the victim and may go with it, which
    // is why each returns straight after this call and reads nothing more.
    const auto freeIt = [&] {
      if (c.Victim == vForm) {
        delete form;
        form = nullptr;
      } else {
        delete victim;
      }
      victim = nullptr;
      freed = true;
    };
    // A handler running after the freeing one would run on a freed control.
    victim->OnMouseDown = [&](TObject*, TMouseButton, TShiftState AShift, int, int) {
      // A double click begins with an ordinary press, which must pass; the second press carries
      // ssDouble and does the freeing.
      if (c.Trigger == tMouseDown || (c.Trigger == tDblClick && AShift.Contains(ssDouble))) return freeIt();
      // Adds 1 if the victim is already gone and 0 otherwise, so calls that come before the
      // freeing do no harm to the count.
      laterCalls += freed;
    };
    victim->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) {
      if (c.Trigger == tMouseUp) return freeIt();
      laterCalls += freed;
    };
    victim->OnClick = [&](TObject*) {
      if (c.Trigger == tClick) return freeIt();
      laterCalls += freed;
    };
    // The first event of a key stroke, so nothing earlier in the same stroke can have freed the
    // victim and there is nothing to count.
    victim->OnKeyDown = [&](TObject*, std::uint16_t&, TShiftState) {
      if (c.Trigger == tKeyDown) return freeIt();
    };
    victim->OnKeyPress = [&](TObject*, char16_t&) {
      if (c.Trigger == tKeyPress) return freeIt();
      laterCalls += freed;
    };
    victim->OnKeyUp = [&](TObject*, std::uint16_t&, TShiftState) {
      if (c.Trigger == tKeyUp) return freeIt();
    };
    switch (c.Trigger) {
      case tKeyDown:
      case tKeyPress:
      case tKeyUp:
        SimulateKeyStroke(form, 'A');
        break;
      case tDblClick:
        SimulateDoubleClick(victim, {20, 20});
        break;
      default:
        // One simulated click brings the press, the release and the click event, so it serves
        // three triggers.
        SimulateClick(victim, {20, 20});
        break;
    }
    EXPECT_TRUE(freed);
    EXPECT_EQ(laterCalls, 0);
    // The window outlives the event that freed its control, and its deletion happens while pending
    // events are handled; checking before this call would be too early.
    Application->ProcessMessages();
    EXPECT_TRUE(victimWidget.isNull()) << "the window is deleted once the event is over";
    if (c.Victim == vForm) {
      EXPECT_TRUE(formWidget.isNull());
      // The form has already been deleted by the handler and took the survivor with it, so neither
      // may be used below.
      continue;
    }
    // The rest of the form goes on hearing its input.
    int survivorClicks = 0;
    survivor->OnClick = [&](TObject*) { ++survivorClicks; };
    SimulateClick(survivor, {20, 20});
    EXPECT_EQ(survivorClicks, 1);
    delete form;
  }
}
}  // namespace

namespace {
// Claims one character offered as an accelerator and notes every offer.
class TAcceleratedControl : public TWinControl {
public:
  TAcceleratedControl(TComponent* AOwner, char16_t AClaims) : TWinControl(AOwner), Claims(AClaims) {}
  bool DialogChar(char16_t AKey) override {
    // Noted before the decision, so refused characters are recorded too and a test can tell "not
    // offered" from "offered but not claimed".
    Offered += AKey;
    return AKey == Claims;
  }
  char16_t Claims;
  std::u16string Offered;
};

// Takes the focus; wants characters or not.
class TTypingControl : public TWinControl {
public:
  using TWinControl::TWinControl;
  // Read each time the wanted keys are asked for, so a test can switch it while the control keeps
  // the focus.
  bool WantsChars = true;

protected:
  TDialogCodes WantedKeys(TShiftState AShift) const override {
    TDialogCodes codes = TWinControl::WantedKeys(AShift);
    // Takes one code out of the inherited answer and leaves the other wanted keys as they were.
    if (!WantsChars) codes.Exclude(dcWantChars);
    return codes;
  }
};
}  // namespace

TEST(DialogChar, AltCharactersAndUnwantedCharactersReachTheFormsControls) {
  auto* form = TComponent::Create<TForm>(nullptr);
  form->SetBounds(0, 0, 300, 200);
  auto* typing = new TTypingControl(form);
  typing->SetParent(form);
  typing->SetBounds(0, 0, 100, 50);
  typing->SetTabStop(true);
  auto* panel = new TWinControl(form);  // the claiming control sits one level down
  panel->SetParent(form);
  panel->SetBounds(100, 0, 150, 100);
  auto* hidden = new TAcceleratedControl(form, u'b');
  hidden->SetParent(panel);
  hidden->SetVisible(false);
  auto* claiming = new TAcceleratedControl(form, u'b');
  claiming->SetParent(panel);
  claiming->SetBounds(0, 0, 50, 50);
  std::u16string typed;
  typing->OnKeyPress = [&](TObject*, char16_t& AKey) { typed += AKey; };
  form->Show();
  typing->SetFocus();

  // The focused control wants characters: a plain one is its own, Alt+letter is an accelerator.
  SimulateKeyStroke(form, 'B');
  EXPECT_EQ(typed, u"b");
  EXPECT_EQ(claiming->Offered, u"");
  SimulateKeyStroke(form, 'B', {ssAlt});
  SimulateKeyStroke(form, 'X', {ssAlt});  // nobody claims it
  // The unclaimed x was offered as well, yet it is not typed: with Alt held, a refused character
  // does not fall back to the focused control.
  EXPECT_EQ(claiming->Offered, u"bx");
  EXPECT_EQ(typed, u"b");
  EXPECT_EQ(hidden->Offered, u"") << "a hidden control takes no accelerators";
  // Ctrl+Alt is no accelerator.
  SimulateKeyStroke(form, 'B', {ssAlt, ssCtrl});
  // Some systems report AltGr as Ctrl+Alt, and AltGr is used to type characters.
  EXPECT_EQ(claiming->Offered, u"bx");
  // Window systems that give Alt+letter its text: offered once, typed never.
  QKeyEvent altY(QEvent::KeyPress, Qt::Key_Y, Qt::AltModifier, "y");
  QApplication::sendEvent(WidgetOf(typing), &altY);
  EXPECT_EQ(claiming->Offered, u"bxy");
  EXPECT_EQ(typed, u"b");

  // A control that leaves characters alone: the form offers them; a claimed one is not typed.
  typing->WantsChars = false;
  SimulateKeyStroke(form, 'B');
  SimulateKeyStroke(form, 'C');
  EXPECT_EQ(claiming->Offered, u"bxybc");
  // The b is still the one from the first stroke. Of the two new characters, b was claimed and
  // swallowed, while c was refused and so went on to the focused control.
  EXPECT_EQ(typed, u"bc");
  delete form;
}
