/*
 * Tests TmzControl, its child components and its drag objects with small descendants that open
 * protected methods, answer the virtual hooks from plain fields and log what the base calls. One
 * group of tests uses controls without an owner, which are never shown, and calls MouseDown,
 * KeyDown and the like directly. The other group uses a shown form and simulated input, so focus,
 * capture and key routing take part. Where a press or BeginDrag runs its own message loop and
 * returns only when that loop ends, a timer set up beforehand plays the user. Mouse capture, the
 * screen cursor and the scroll bar metrics outlive a single control, so tests that change them put
 * them back or check that they were reset.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/mzControl.h"
#include "core/mzCursors.h"
#include "core/mzGraphics.h"
#include "core/mzSizeGrip.h"
#include "lookandfeel/mzFlatPainter.h"
#include "lookandfeel/mzOffice11Painter.h"
#include "lookandfeel/mzUltraFlatPainter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Form.h"
#include "platform/ui/InputSimulation.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Mouse.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/Timer.h"

namespace {
// A drag object that records what the control asks of it.
class TRecordingDragObject : public TmzDragAndDropObject {
public:
  // Keeps a reference to the log, which belongs to the test control, so the entries can still be
  // read after the drag object is gone. The immediate flag is copied and stays fixed for this
  // drag.
  TRecordingDragObject(TmzControl* AControl, std::vector<std::string>& ALog, bool AImmediate)
      : TmzDragAndDropObject(AControl), FLog(ALog), FImmediate(AImmediate) {}
  // True makes the press itself start the drag; false leaves it pending until the pointer has
  // moved far enough.
  bool ImmediateStart() override { return FImmediate; }
  void BeginDragAndDropObject() override { FLog.push_back("begin"); }
  void EndDragAndDropObject(bool AAccepted) override {
    FLog.push_back(AAccepted ? "end accepted" : "end refused");
  }

protected:
  // Logs the position and accepts it before handing over to the base, so a drag released after a
  // move ends as accepted.
  void DoDragAndDrop(TPoint P, bool& AAccepted) override {
    FLog.push_back("move " + std::to_string(P.X) + "," + std::to_string(P.Y));
    AAccepted = true;
    TmzDragAndDropObject::DoDragAndDrop(P, AAccepted);
  }

private:
  std::vector<std::string>& FLog;
  bool FImmediate;
};

// A scrollable area of ContentWidth x ContentHeight pixels, scrolled by pixels.
class TTestControl : public TmzControl {
public:
  // Without an owner the control is never shown and cannot take the focus: it does not ask for it.
  explicit TTestControl(TComponent* AOwner = nullptr) : TmzControl(AOwner) {
    if (!AOwner) SetFocusOnClick(false);
  }
  using TmzControl::KeyboardContextPopup;
  using TmzControl::KeyDown;
  using TmzControl::MouseDown;
  using TmzControl::MouseEnter;
  using TmzControl::MouseMove;
  using TmzControl::MouseUp;
  using TmzControl::MouseWheel;
  using TmzControl::WantedKeys;

  // The plain fields from here on are the switches and counters of the tests: the overrides below
  // read the switches and fill the counters and logs.
  int ContentWidth = 0, ContentHeight = 0;
  int LeftPos = 0, TopPos = 0;
  bool AllowDrag = false;
  bool ImmediateDrag = false;
  int DragObjectsMade = 0;
  std::optional<TmzMouseWheelScrollingKind> WheelKind;  // unset: the base's answer
  bool FocusableNow = true;
  int ParentBackgroundChanges = 0;
  int TextChanges = 0;
  std::vector<std::string> Log;
  // The bar and the code of each ScrollContent call, in the order they came. One turn of the wheel
  // can add several entries.
  std::vector<std::pair<TScrollBarKind, TScrollCode>> Scrolls;

  // The base learns of a new content size only through UpdateScrollBars. A test that writes
  // LeftPos or TopPos directly has to call it too, or the bars keep the old position.
  void SetContent(int AWidth, int AHeight) {
    ContentWidth = AWidth;
    ContentHeight = AHeight;
    UpdateScrollBars();
  }
  TmzMouseWheelScrollingKind GetMouseWheelScrollingKind() const override {
    return WheelKind ? *WheelKind : TmzControl::GetMouseWheelScrollingKind();
  }
  bool CanBeFocusedNow() const override { return FocusableNow && TmzControl::CanBeFocusedNow(); }

protected:
  // Hands both bars their range, with a step of 8 and the visible size as the page. Content 300
  // wide in a client area 198 wide gives positions 0 to 299 and a page of 198, so a bar is needed.
  // Content that fits in the page needs none.
  void InitScrollBarsParameters() override {
    const TRect client = GetClientBounds();
    SetScrollBarData(sbHorizontal, 0, ContentWidth - 1, 8, client.Width(), LeftPos, true, true);
    SetScrollBarData(sbVertical, 0, ContentHeight - 1, 8, client.Height(), TopPos, true, true);
  }
  bool IsPixelScrollBar(TScrollBarKind) override { return true; }
  void ScrollContent(TScrollBarKind AKind, TScrollCode ACode, int& APosition) override {
    // The conditional yields the field itself, so the new position is stored in LeftPos or TopPos
    // according to the bar.
    Scrolls.emplace_back(AKind, ACode);
    (AKind == sbHorizontal ? LeftPos : TopPos) = APosition;
  }
  bool StartDragAndDrop(TPoint) override { return AllowDrag; }
  // Counts the request instead of passing it on, so no real drag begins and the tests can look at
  // the detection alone.
  void StartToolkitDrag() override { ++ToolkitDrags; }

public:
  int ToolkitDrags = 0;

protected:
  // Reads ImmediateDrag when the object is made, so a test has to set it before the press.
  std::unique_ptr<TmzDragAndDropObject> CreateDragAndDropObject() override {
    ++DragObjectsMade;
    return MakeObject<TRecordingDragObject>(this, Log, ImmediateDrag);
  }
  // Both notifications are merely counted; the tests compare the counts to see when they come and
  // that they are not repeated.
  void ParentBackgroundChanged() override { ++ParentBackgroundChanges; }
  void TextChanged() override { ++TextChanges; }
};

// A popup menu component of the pack that records what the control asks of it.
struct TFakeMenu : TComponent, ImzPopupMenu {
  // Has no owner, so the test that makes a menu also deletes it.
  TFakeMenu() : TComponent(nullptr) {}
  std::uint16_t Key = 0;
  int Asked = 0;
  std::vector<TPoint> Shown;
  bool IsShortCutKey(std::uint16_t AKey, TShiftState) override {
    // Counts refused keys too, which lets a test see whether a key came as far as this menu.
    ++Asked;
    return AKey == Key;
  }
  void Popup(int AX, int AY) override { Shown.push_back({AX, AY}); }
};

// A control without an owner (never shown), freed by the caller.
template <class T = TTestControl>
std::unique_ptr<T> NewControl() {
  // Goes through TComponent::Create and not plain new, since the virtual construction hooks have
  // to reach the descendant. With no owner, the returned pointer is the one thing that frees the
  // control.
  return std::unique_ptr<T>(TComponent::Create<T>(nullptr));
}

// --- Geometry and scroll bars --------------------------------------------------------------------

TEST(TmzControl, ClientBoundsLeaveRoomForBorderBarsAndGrip) {
  // Walks one control of 200 x 150 through several contents. The expected rectangles come from a
  // border of 1 and bars 16 pixels thick.
  const auto control = NewControl();
  control->LookAndFeel().SetKind(lfUltraFlat);  // a one-pixel border
  control->LookAndFeel().SetNativeStyle(false);
  control->SetBounds(0, 0, 200, 150);
  EXPECT_EQ(control->GetBorderSize(), 1);
  EXPECT_EQ(control->GetClientBounds(), Rect(1, 1, 199, 149));

  control->SetContent(300, 100);
  EXPECT_TRUE(control->HScrollBar()->Visible());
  EXPECT_FALSE(control->VScrollBar()->Visible());
  // The 300 wide content does not fit into 198, so the horizontal bar takes 16 from the bottom:
  // 149 - 16 = 133. The remaining height of 132 still holds the 100 high content, so no vertical
  // bar appears.
  EXPECT_EQ(control->GetClientBounds(), Rect(1, 1, 199, 133));
  EXPECT_EQ(control->HScrollBar()->BoundsRect(), Rect(1, 133, 199, 149));
  EXPECT_EQ(control->HScrollBar()->PageSize(), 198);
  EXPECT_EQ(control->HScrollBar()->Max(), 299);
  EXPECT_FALSE(control->SizeGrip()->Visible());

  control->SetContent(300, 300);
  // Now both directions overflow. The vertical bar takes 16 from the right, 199 - 16 = 183, and
  // the size grip fills the corner the two bars leave free.
  EXPECT_EQ(control->GetClientBounds(), Rect(1, 1, 183, 133));
  EXPECT_EQ(control->VScrollBar()->BoundsRect(), Rect(183, 1, 199, 133));
  EXPECT_TRUE(control->SizeGrip()->Visible());
  EXPECT_EQ(control->SizeGrip()->BoundsRect(), Rect(183, 133, 199, 149));

  control->SetScrollBars(ssVertical);
  EXPECT_FALSE(control->HScrollBar()->Visible());
  EXPECT_TRUE(control->VScrollBar()->Visible());
  control->SetBorderStyle(mzcbsNone);
  // With no border and just the vertical bar left, the width is 200 - 16 = 184 and the full height
  // of 150 is available.
  EXPECT_EQ(control->GetClientBounds(), Rect(0, 0, 184, 150));

  // Content that fits exactly once no bar is shown ends with no bars.
  control->SetScrollBars(ssBoth);
  // The content equals the whole control. Measured with the vertical bar still showing, the width
  // would be 184, which asks for a horizontal bar, which in turn takes height and asks for the
  // vertical one. The layout must not let the two bars keep each other alive.
  control->SetContent(200, 150);
  EXPECT_FALSE(control->HScrollBar()->Visible());
  EXPECT_FALSE(control->VScrollBar()->Visible());
}

TEST(TmzControl, ScrollBarsFollowTheDesktopMetrics) {
  const auto control = NewControl();
  control->SetBorderStyle(mzcbsNone);
  control->SetBounds(0, 0, 200, 150);
  control->SetContent(300, 300);
  // The first value is the height of the horizontal bar, the second the width of the vertical one.
  // The existing control must follow at once: 200 - 18 = 182 and 150 - 20 = 130.
  SetScrollBarMetrics(20, 18);
  EXPECT_EQ(control->HScrollBar()->Height(), 20);
  EXPECT_EQ(control->VScrollBar()->Width(), 18);
  EXPECT_EQ(control->GetClientBounds(), Rect(0, 0, 182, 130));
  // Besides checking the way back, this restores the metrics on which the rectangles in other
  // tests rely.
  SetScrollBarMetrics(16, 16);
  EXPECT_EQ(control->GetClientBounds(), Rect(0, 0, 184, 134));
}

TEST(TmzControl, WheelScrollsTheVerticalBarByTheSystemLineCount) {
  const auto control = NewControl();
  control->SetBounds(0, 0, 200, 150);
  EXPECT_FALSE(control->MouseWheel({}, -WHEEL_DELTA, {}));  // no vertical bar: not handled
  control->SetContent(100, 1000);
  // Starts away from the top, so that a turn upwards has room to move. The bar gets the new
  // position with the update that follows.
  control->TopPos = 100;
  control->UpdateScrollBars();
  ASSERT_EQ(control->GetMouseWheelScrollingKind(), mwskVertical);

  EXPECT_TRUE(control->MouseWheel({}, -WHEEL_DELTA, {}));
  // One full notch of the wheel arrives as one line scroll per system line, not as a single larger
  // jump.
  ASSERT_EQ(int(control->Scrolls.size()), WheelScrollLines());
  for (const auto& [kind, code] : control->Scrolls) {
    EXPECT_EQ(kind, sbVertical);
    EXPECT_EQ(code, scLineDown);
  }
  // Each line moves 8 pixels; with a system setting of 3 lines the position goes from 100 to 124,
  // and the opposite turn brings it back.
  EXPECT_EQ(control->TopPos, 100 + 8 * WheelScrollLines());
  control->Scrolls.clear();
  EXPECT_TRUE(control->MouseWheel({}, WHEEL_DELTA, {}));
  EXPECT_EQ(control->Scrolls.front().second, scLineUp);
  EXPECT_EQ(control->TopPos, 100);

  // A handler of the event comes first.
  control->OnMouseWheel = [](TObject*, TShiftState, int, TPoint, bool& AHandled) { AHandled = true; };
  control->Scrolls.clear();
  // Handled is reported although nothing scrolled: the event handler claimed the turn before the
  // control acted on it.
  EXPECT_TRUE(control->MouseWheel({}, WHEEL_DELTA, {}));
  EXPECT_TRUE(control->Scrolls.empty());
}

// Both bars are needed in these cases, so the bar that moves depends on the kind and not on which
// one happens to be showing.
TEST(TmzControl, WheelScrollsTheWayTheControlAsks) {
  const int lines = WheelScrollLines();
  struct TCase {
    std::optional<TmzMouseWheelScrollingKind> Kind;  // unset: the base's answer (the vertical bar shows)
    int Delta;
    bool Handled;
    TScrollBarKind Bar;
    TScrollCode Code;
    TPoint Pos;  // LeftPos, TopPos afterwards, from (100, 100)
  };
  // From 100, an upward or leftward turn stays within the range for up to 12 lines, as 12 x 8 =
  // 96. More lines per notch would meet the end of the bar and break the expected positions.
  const TCase cases[] = {
      {std::nullopt, -WHEEL_DELTA, true, sbVertical, scLineDown, {100, 100 + 8 * lines}},
      {mwskVertical, WHEEL_DELTA, true, sbVertical, scLineUp, {100, 100 - 8 * lines}},
      {mwskHorizontal, -WHEEL_DELTA, true, sbHorizontal, scLineDown, {100 + 8 * lines, 100}},
      {mwskHorizontal, WHEEL_DELTA, true, sbHorizontal, scLineUp, {100 - 8 * lines, 100}},
      {mwskNone, WHEEL_DELTA, false, sbVertical, scLineUp, {100, 100}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.Kind.value_or(mwskNone)) << " " << c.Delta);
    const auto control = NewControl();
    control->SetBounds(0, 0, 200, 150);
    // Set before SetContent, whose update passes the positions on to the bars.
    control->LeftPos = control->TopPos = 100;
    control->SetContent(1000, 1000);
    control->WheelKind = c.Kind;
    EXPECT_EQ(control->MouseWheel({}, c.Delta, {}), c.Handled);
    EXPECT_EQ(TPoint(control->LeftPos, control->TopPos), c.Pos);
    // For a turn that is not handled, the bar and code in the table have no meaning; all that
    // counts is that nothing was scrolled.
    if (!c.Handled) {
      EXPECT_TRUE(control->Scrolls.empty());
      continue;
    }
    ASSERT_EQ(int(control->Scrolls.size()), lines);
    for (const auto& scroll : control->Scrolls) EXPECT_EQ(scroll, std::pair(c.Bar, c.Code));
  }
}

TEST(TmzControl, ScrollByDirectionStepsTheMatchingBar) {
  const auto control = NewControl();
  control->SetBounds(0, 0, 200, 150);
  control->SetContent(1000, 1000);
  control->LeftPos = control->TopPos = 50;
  control->UpdateScrollBars();
  // Pairs of a direction and the expected LeftPos and TopPos: 1 is left, 2 right, 3 up and 4 down,
  // each one step of 8 away from 50.
  const std::pair<int, std::pair<int, int>> cases[] = {{1, {42, 50}}, {2, {58, 50}}, {3, {50, 42}}, {4, {50, 58}}};
  for (const auto& [direction, expected] : cases) {
    // Goes back to the middle so that the directions do not build on one another.
    control->LeftPos = control->TopPos = 50;
    control->UpdateScrollBars();
    control->ScrollByDirection(direction);
    EXPECT_EQ(std::pair(control->LeftPos, control->TopPos), expected) << direction;
  }
}

// --- Construction hooks and child components -----------------------------------------------------

// Answers the construction hooks the other way from the base.
class TPlainControl : public TmzControl {
public:
  using TmzControl::TmzControl;
  // The answer must be known while the control is being made, because it decides whether the bars
  // and the size grip are created at all.
  bool HasScrollBars() const override { return false; }
  int Inits = 0;

protected:
  bool IsTabStopByDefault() const override { return false; }
  // Counts the calls and still runs the base, whose own setup must not be skipped.
  void InitControl() override {
    ++Inits;
    TmzControl::InitControl();
  }
};

TEST(TmzControl, ConstructionHooksReachTheDescendant) {
  const auto plain = NewControl<TPlainControl>();
  EXPECT_EQ(plain->HScrollBar(), nullptr);
  EXPECT_EQ(plain->VScrollBar(), nullptr);
  EXPECT_EQ(plain->SizeGrip(), nullptr);
  EXPECT_EQ(plain->ControlCount(), 0);
  EXPECT_FALSE(plain->TabStop());
  EXPECT_EQ(plain->Inits, 1);
  plain->SetBorderStyle(mzcbsNone);
  plain->SetBounds(0, 0, 100, 80);
  // There is no bar object to receive this range. The call must be harmless and must leave the
  // client area at its full 100 x 80.
  plain->SetScrollBarData(sbVertical, 0, 999, 1, 80, 0, true, true);  // nothing to show it on
  EXPECT_EQ(plain->GetClientBounds(), Rect(0, 0, 100, 80));
  EXPECT_EQ(plain->GetMouseWheelScrollingKind(), mwskNone);

  // InitControl runs once the bars exist and parents them.
  struct TInitRecording : TTestControl {
    using TTestControl::TTestControl;
    // Vectors and not single pointers, so the comparison also fails if InitControl runs more than
    // once.
    std::vector<TWinControl*> ParentsBefore, ParentsAfter;
    // Looks at the parent on both sides of the base call. The bar has to exist already but have no
    // parent yet, and get the control as its parent during the call.
    void InitControl() override {
      ParentsBefore.push_back(HScrollBar()->Parent());
      TTestControl::InitControl();
      ParentsAfter.push_back(HScrollBar()->Parent());
    }
  };
  const auto standard = NewControl<TInitRecording>();
  EXPECT_TRUE(standard->TabStop());
  EXPECT_EQ(standard->ParentsBefore, std::vector<TWinControl*>{nullptr});
  EXPECT_EQ(standard->ParentsAfter, std::vector<TWinControl*>{standard.get()});
  EXPECT_EQ(standard->VScrollBar()->Parent(), standard.get());
  EXPECT_EQ(standard->SizeGrip()->Parent(), standard.get());
}

class TChildComponent : public TmzControlChildComponent {
public:
  using TmzControlChildComponent::TmzControlChildComponent;
  int Initializations = 0;

protected:
  void Initialize() override { ++Initializations; }
};

// Records its child components; the hook sees the child complete.
class TParentControl : public TTestControl {
public:
  using TTestControl::TTestControl;
  std::vector<std::string> Children;

protected:
  void AddChildComponent(TmzControlChildComponent* AChild) override {
    // While a base constructor runs, the object does not yet count as its descendant and the cast
    // gives null. So \"incomplete\" in the log means the child joined too early.
    Children.push_back(std::string("add ") + (dynamic_cast<TChildComponent*>(AChild) ? "child" : "incomplete"));
  }
  void RemoveChildComponent(TmzControlChildComponent*) override { Children.push_back("remove"); }
};

TEST(TmzControlChildComponent, JoinsItsControlOnceCompleteAndInitializesInTheDescendant) {
  const auto control = NewControl<TParentControl>();
  // The control is passed on as a constructor argument, so joining is part of making the child and
  // needs no later SetControl.
  std::unique_ptr<TChildComponent> child(TComponent::Create<TChildComponent>(nullptr, control.get()));
  EXPECT_EQ(child->Control(), control.get());
  EXPECT_EQ(child->Initializations, 1);
  EXPECT_EQ(control->Children, std::vector<std::string>{"add child"});
  std::unique_ptr<TChildComponent> loose(TComponent::Create<TChildComponent>(nullptr));
  // Initialize runs for a child without a control as well; it does not depend on joining one.
  EXPECT_EQ(loose->Initializations, 1);
  loose->SetControl(control.get());
  child.reset();
  // The two additions come from the two ways of joining, by construction and by SetControl. The
  // removal is that of the first child; the loose one is still attached here.
  EXPECT_EQ(control->Children, (std::vector<std::string>{"add child", "add child", "remove"}));
}

// Run under ASan too: a control that goes first must not be called back by its children.
TEST(TmzControlChildComponent, ChildrenOutlivingTheControlLetItGo) {
  // A raw pointer, because the test itself deletes the control while two children still refer to
  // it.
  auto* control = TComponent::Create<TParentControl>(nullptr);
  std::unique_ptr<TChildComponent> loose(TComponent::Create<TChildComponent>(nullptr, control));
  // Owned by the control: the component base frees it after the control's destructor has run.
  auto* owned = TComponent::Create<TChildComponent>(control, control);
  ASSERT_EQ(owned->Control(), control);
  delete control;
  // The control's destructor has to clear the child's link. Otherwise freeing the child in the
  // next line would call RemoveChildComponent on a freed control.
  EXPECT_EQ(loose->Control(), nullptr);
  loose.reset();
}

// --- In-control drag and drop --------------------------------------------------------------------

TEST(TmzControl, DragAndDropStateMachine) {
  // One pixel more than the threshold. If the threshold were 4, the press would be at x = 5, the
  // first move to x = 8 (3 away, still pending) and the second to x = 10 (5 away, started).
  const int far = DragThreshold() + 1;
  struct TCase {
    const char* Name;
    bool Immediate;
    int Ending;  // 0 mouse up, 1 Escape, 2 losing the capture
    std::vector<std::string> Log;
  };
  // The log is the same for all three cases up to the ending: an immediate start logs \"begin\" at
  // the press, a pending one at the move that leaves the drag area.
  const TCase cases[] = {
      {"released", false, 0, {"begin", "move 10,10", "end accepted"}},
      {"escape", false, 1, {"begin", "move 10,10", "end refused"}},
      {"immediate", true, 0, {"begin", "move 10,10", "end accepted"}},
  };
  for (const TCase& c : cases) {
    const auto control = NewControl();
    control->SetBounds(0, 0, 200, 150);
    control->AllowDrag = true;
    control->ImmediateDrag = c.Immediate;
    control->MouseDown(mbLeft, {ssLeft}, 10 - far, 10);
    EXPECT_EQ(control->DragAndDropState(), c.Immediate ? dndInProcess : dndStarting) << c.Name;
    if (!c.Immediate) {
      // This move must not start the drag nor reach the drag object.
      control->MouseMove({ssLeft}, 10 - far + DragThreshold() - 1, 10);  // still inside the drag area
      EXPECT_EQ(control->DragAndDropState(), dndStarting) << c.Name;
      EXPECT_TRUE(control->Log.empty()) << c.Name;
    }
    control->MouseMove({ssLeft}, 10, 10);
    EXPECT_EQ(control->DragAndDropState(), dndInProcess) << c.Name;
    EXPECT_EQ(GetCaptureControl(), control.get()) << c.Name;
    if (c.Ending == 0) {
      control->MouseUp(mbLeft, {}, 10, 10);
    } else {
      // KeyDown takes the key by reference, and 0 afterwards means that nobody else may act on it.
      std::uint16_t key = VK_ESCAPE;
      control->KeyDown(key, {});
      EXPECT_EQ(key, 0) << "the drag consumes its keys";
    }
    EXPECT_EQ(control->DragAndDropState(), dndNone) << c.Name;
    EXPECT_EQ(control->Log, c.Log) << c.Name;
    // However the drag ended, the cursor and the mouse capture have to be given back; both are
    // shared by the whole application.
    EXPECT_EQ(ScreenCursor(), crDefault) << c.Name;
    EXPECT_NE(GetCaptureControl(), control.get()) << c.Name;
    // Keeps a failed case from leaving the mouse captured for the next one.
    ReleaseCapture();
  }
}

namespace {
// Counts the objects made of it, in both construction phases.
class TCountedDragObject : public TmzDragAndDropObject {
public:
  using TmzDragAndDropObject::TmzDragAndDropObject;
  // Kept per class, because the control makes and frees the objects itself and the test never
  // holds one. It keeps its value between tests, so it has to be set to 0 before use.
  static inline int Made = 0;
  void AfterConstruction() override { ++Made; }
};
}  // namespace

// Goes from the hook to a class set at run time and back to the hook. The two counters show which
// of the two sources made the object.
TEST(TmzControl, EachDragMakesItsOwnDragObjectFromTheHookOrTheRunTimeClass) {
  const auto control = NewControl();
  control->SetBounds(0, 0, 200, 150);
  control->AllowDrag = true;
  control->ImmediateDrag = true;
  // One complete drag: with an immediate start, press and release are enough to pass through the
  // whole life of a drag object.
  const auto drag = [&] {
    control->MouseDown(mbLeft, {ssLeft}, 10, 10);
    EXPECT_EQ(control->DragAndDropState(), dndInProcess);
    control->MouseUp(mbLeft, {}, 10, 10);
    EXPECT_EQ(control->DragAndDropState(), dndNone);
    ReleaseCapture();
  };
  drag();
  drag();
  EXPECT_EQ(control->DragObjectsMade, 2);

  TCountedDragObject::Made = 0;
  // A class set at run time takes precedence over CreateDragAndDropObject, so DragObjectsMade has
  // to stay at 2.
  control->SetDragAndDropObjectClass(ClassRefOf<TCountedDragObject, TmzDragAndDropObjectClass>());
  control->ImmediateDrag = false;  // the plain object does not start at once
  control->MouseDown(mbLeft, {ssLeft}, 10, 10);
  EXPECT_EQ(control->DragAndDropState(), dndStarting);
  control->MouseUp(mbLeft, {}, 10, 10);
  // The object is made at the press, even though this drag never gets past the pending state.
  EXPECT_EQ(TCountedDragObject::Made, 1);
  EXPECT_EQ(control->DragObjectsMade, 2);
  // A null class brings the hook back into use.
  control->SetDragAndDropObjectClass(nullptr);
  control->ImmediateDrag = true;
  drag();
  EXPECT_EQ(control->DragObjectsMade, 3);
}

TEST(TmzControl, PendingDragEndsWithoutStartingWhenCaptureIsLostOrNotAllowed) {
  const auto control = NewControl();
  control->SetBounds(0, 0, 200, 150);
  control->AllowDrag = true;
  control->MouseDown(mbLeft, {ssLeft}, 10, 10);
  ASSERT_EQ(control->DragAndDropState(), dndStarting);
  const auto other = NewControl();
  // Losing the capture has to end a pending drag quietly. The log stays empty because \"begin\"
  // was never reached, so there is nothing to end either.
  SetCaptureControl(other.get());  // another control takes the mouse
  EXPECT_EQ(control->DragAndDropState(), dndNone);
  EXPECT_TRUE(control->Log.empty());
  ReleaseCapture();

  // A double click never starts a drag; nor does a right press.
  control->MouseDown(mbLeft, {ssLeft, ssDouble}, 10, 10);
  EXPECT_EQ(control->DragAndDropState(), dndNone);
  control->MouseUp(mbLeft, {}, 10, 10);
  control->MouseDown(mbRight, {ssRight}, 10, 10);
  EXPECT_EQ(control->DragAndDropState(), dndNone);
  control->MouseUp(mbRight, {}, 10, 10);
  EXPECT_TRUE(control->Log.empty());
}

TEST(TmzControl, CaptureObjectHearsWhenItLosesTheCapture) {
  // Both objects are declared before the control and so outlive it; the control holds bare
  // pointers to them.
  struct TCaptureObject : TObject, ImzMouseCaptureObject {
    int Cancelled = 0;
    void DoCancelMode() override { ++Cancelled; }
  } first, second;
  const auto control = NewControl();
  control->SetMouseCaptureObject(&first);
  EXPECT_EQ(GetCaptureControl(), control.get());
  // Putting another object in place counts as losing the capture for the first one, which is told
  // exactly once.
  control->SetMouseCaptureObject(&second);
  EXPECT_EQ(first.Cancelled, 1);
  control->MouseUp(mbLeft, {}, 0, 0);  // the release ends mouse operations
  EXPECT_EQ(second.Cancelled, 1);
  EXPECT_EQ(control->MouseCaptureObject(), nullptr);
  EXPECT_EQ(GetCaptureControl(), nullptr);
}

TEST(TmzControl, ShortcutsGoToThePopupMenusOfTheControlAndItsParents) {
  const auto parent = NewControl();
  const auto child = NewControl();
  child->SetParent(parent.get());
  auto* parentMenu = new TFakeMenu;
  parentMenu->Key = 'P';
  auto* childMenu = new TFakeMenu;
  childMenu->Key = 'C';
  parent->SetPopupMenu(parentMenu);
  child->SetPopupMenu(childMenu);
  int keyDowns = 0;
  // Counts the keys left over after the menus were asked; a key that a menu took must not arrive
  // here.
  child->OnKeyDown = [&](TObject*, std::uint16_t&, TShiftState) { ++keyDowns; };

  for (std::uint16_t letter : {'C', 'P'}) {
    // A fresh copy for each round, since KeyDown sets the key to 0 once a menu takes it.
    std::uint16_t key = letter;
    child->KeyDown(key, {ssCtrl});
    EXPECT_EQ(key, 0) << char(letter);
  }
  EXPECT_EQ(keyDowns, 0);
  std::uint16_t other = 'X';
  child->KeyDown(other, {});
  EXPECT_EQ(other, 'X');
  EXPECT_EQ(keyDowns, 1);
  // The child's menu is asked first. It claims 'C', so the search ends there, while 'P' and 'X' go
  // on to the parent.
  EXPECT_EQ(parentMenu->Asked, 2);  // for 'P' and 'X'; 'C' stopped at the child

  // A right click in the client area shows the control's menu.
  child->SetBounds(0, 0, 100, 100);
  child->MouseDown(mbRight, {ssRight}, 30, 40);
  child->MouseUp(mbRight, {}, 30, 40);
  ASSERT_EQ(childMenu->Shown.size(), 1u);
  // The menu is shown in screen coordinates, so the client position of the click has to be
  // converted.
  EXPECT_EQ(childMenu->Shown[0], child->ClientToScreen({30, 40}));

  // A freed menu is forgotten; a component that is no menu is not taken.
  delete childMenu;
  // The control must notice that the component was freed, or it would keep a dangling pointer.
  EXPECT_EQ(child->PopupMenu(), nullptr);
  // A component without ImzPopupMenu. The setter takes a component, so whether it is a menu can be
  // found out only at run time.
  TComponent plain(nullptr);
  child->SetPopupMenu(&plain);
  EXPECT_EQ(child->PopupMenu(), nullptr);
  delete parentMenu;
}

TEST(TmzControl, ContextPopupRequestCanBeClaimedBeforeTheMenuShows) {
  // All four combinations: a request from the mouse or the keyboard, claimed by the handler or
  // not.
  for (bool keyboard : {false, true}) {
    for (bool claim : {false, true}) {
      SCOPED_TRACE(testing::Message() << "keyboard " << keyboard << " claim " << claim);
      const auto control = NewControl();
      control->SetBorderStyle(mzcbsNone);
      control->SetBounds(0, 0, 100, 100);
      auto* menu = new TFakeMenu;
      control->SetPopupMenu(menu);
      std::vector<TPoint> asked;
      control->OnContextPopup = [&](TObject*, TPoint APos, bool& AHandled) {
        asked.push_back(APos);
        AHandled = claim;
      };
      if (keyboard) {
        // True in both cases: the request counts as handled when the event claimed it as well as
        // when the menu was shown.
        EXPECT_EQ(control->KeyboardContextPopup(), true);
      } else {
        control->MouseDown(mbRight, {ssRight}, 30, 40);
        control->MouseUp(mbRight, {}, 30, 40);
      }
      // The keyboard has no pointer position and uses the client origin, which is (0, 0) here
      // because the border is off.
      const TPoint at = keyboard ? TPoint(0, 0) : TPoint(30, 40);
      EXPECT_EQ(asked, std::vector<TPoint>{at});
      // The handler is asked once either way; claiming the request merely keeps the menu from
      // showing.
      EXPECT_EQ(menu->Shown, claim ? std::vector<TPoint>{} : std::vector<TPoint>{control->ClientToScreen(at)});
      delete menu;
    }
  }
}

TEST(TmzControl, EnterAndLeaveNameTheControlUnderTheMouse) {
  const auto parent = NewControl();
  const auto child = NewControl();
  child->SetParent(parent.get());
  std::vector<std::tuple<TObject*, std::string, TControl*>> heard;
  // Parent and child write into the same list, so the order between the two controls is checked
  // along with the contents.
  for (TTestControl* control : {parent.get(), child.get()}) {
    control->OnMouseEnter = [&](TObject* ASender, TControl* AControl) {
      heard.emplace_back(ASender, "enter", AControl);
    };
    control->OnMouseLeave = [&](TObject* ASender, TControl* AControl) {
      heard.emplace_back(ASender, "leave", AControl);
    };
  }
  int platformEnters = 0;  // the platform's own event, reached through a TControl pointer
  // TmzControl has an event of the same name with another signature, which hides this one. The
  // cast to TControl reaches the platform's event, and it has to fire as well.
  static_cast<TControl*>(child.get())->OnMouseEnter = [&](TObject*) { ++platformEnters; };
  child->MouseEnter();  // as the platform reports the pointer entering the child
  child->SendMouseLeave();
  parent->MouseEnter();
  EXPECT_EQ(platformEnters, 1);
  // Entering or leaving the child is reported by the child and then by its parent, with the child
  // named both times. Entering the parent itself is reported by the parent alone.
  const std::vector<std::tuple<TObject*, std::string, TControl*>> expected = {
      {child.get(), "enter", child.get()},   {parent.get(), "enter", child.get()},
      {child.get(), "leave", child.get()},   {parent.get(), "leave", child.get()},
      {parent.get(), "enter", parent.get()},
  };
  EXPECT_EQ(heard, expected);
}

TEST(TmzControl, TextChangedRunsOnlyForADifferentText) {
  const auto control = NewControl();
  control->SetText("");
  EXPECT_EQ(control->TextChanges, 0);
  control->SetText("Cards");
  control->SetText("Cards");
  EXPECT_EQ(control->Text(), "Cards");
  // The second assignment of the same text adds nothing, so the count stays at 1.
  EXPECT_EQ(control->TextChanges, 1);
}

TEST(TmzControl, FontObserversHearOfFontChanges) {
  // Declared together with its listener before the control, so the observer is still alive when
  // the control goes.
  struct TListener : ImzFontObserver {
    int Heard = 0;
    int LastHeight = 0;
    void NotifyFontChanged(TObject*, TFont& AFont) override {
      ++Heard;
      LastHeight = AFont.Height();
    }
  } listener;
  const auto control = NewControl();
  control->AddFontObserver(&listener);
  control->AddFontObserver(&listener);  // once only
  control->Font().SetHeight(-20);
  // A double registration must give one call per change, and a single removal must then be enough
  // to end the calls.
  EXPECT_EQ(listener.Heard, 1);
  EXPECT_EQ(listener.LastHeight, -20);
  control->RemoveFontObserver(&listener);
  control->Font().SetHeight(-12);
  EXPECT_EQ(listener.Heard, 1);
}

// --- Real input ----------------------------------------------------------------------------------

class TmzControlInput : public testing::Test {
protected:
  // The two controls do not overlap: one spans x 10 to 190 and the other starts at 210. Other is
  // the place where the focus rests before a test and where it goes when the form moves it on.
  void SetUp() override {
    Form = TComponent::Create<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Other = TComponent::Create<TTestControl>(Form);
    Other->SetParent(Form);
    Other->SetBounds(210, 10, 100, 100);
    Control = TComponent::Create<TTestControl>(Form);
    Control->SetParent(Form);
    Control->SetBounds(10, 10, 180, 150);
    Control->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { ++Presses; };
    Form->Show();
  }
  // Frees both controls along with the form that owns them.
  void TearDown() override { delete Form; }
  TForm* Form = nullptr;
  TTestControl* Control = nullptr;
  TTestControl* Other = nullptr;
  int Presses = 0;
};

TEST_F(TmzControlInput, ClickFocusesUnlessTurnedOff) {
  // Puts the focus elsewhere first, so that a change of focus can be seen at all.
  Other->SetFocus();
  SimulateClick(Control, {50, 50});
  EXPECT_TRUE(Control->Focused());
  EXPECT_EQ(Presses, 1);

  Other->SetFocus();
  Control->SetFocusOnClick(false);
  SimulateClick(Control, {50, 50});
  EXPECT_FALSE(Control->Focused());
  EXPECT_TRUE(Other->Focused());
  EXPECT_EQ(Presses, 2) << "the press itself still arrives";
}

TEST_F(TmzControlInput, PressOnAControlThatRefusesFocusIsIgnored) {
  Other->SetFocus();
  // The control gets the focus for a moment and loses it again within its own event, so after
  // asking for it the control has to check whether it really has it.
  Control->OnEnter = [this](TObject*) { Other->SetFocus(); };  // sends the focus straight back
  SimulateClick(Control, {50, 50});
  EXPECT_FALSE(Control->Focused());
  // Unlike a control that never asks for the focus, one that asked and was refused drops the press
  // and must not keep the capture.
  EXPECT_EQ(Presses, 0);
  EXPECT_NE(GetCaptureControl(), Control);
}

TEST_F(TmzControlInput, DoubleClickDoesNotMoveTheFocus) {
  Other->SetFocus();
  // Called directly with ssDouble, which limits the test to the second press and leaves out the
  // focusing done by a first one.
  Control->MouseDown(mbLeft, {ssLeft, ssDouble}, 50, 50);
  EXPECT_FALSE(Control->Focused());
  EXPECT_EQ(Presses, 1);
  Control->MouseUp(mbLeft, {}, 50, 50);
}

TEST_F(TmzControlInput, ScrollBarClickFocusesTheControlAndScrollsIt) {
  Control->SetContent(180, 1000);
  ASSERT_TRUE(Control->VScrollBar()->Visible());
  Other->SetFocus();
  const TRect bar = Control->VScrollBar()->ClientRect();
  // Three pixels above the lower end of the bar, halfway across, which is inside the arrow button.
  SimulateClick(Control->VScrollBar(), {bar.Width() / 2, bar.Bottom - 3});  // the down arrow
  EXPECT_TRUE(Control->Focused());
  EXPECT_EQ(Control->TopPos, 8);
  ASSERT_FALSE(Control->Scrolls.empty());
  // Compares the first scroll alone, so further entries after it do not matter.
  EXPECT_EQ(Control->Scrolls.front(), std::pair(sbVertical, scLineDown));
}

TEST_F(TmzControlInput, ClickDoesNotFocusAControlThatCannotBeFocusedNow) {
  Other->SetFocus();
  // The control says beforehand that it cannot take the focus, so no attempt is made and the press
  // counts. That differs from a focus that was tried and then lost.
  Control->FocusableNow = false;
  SimulateClick(Control, {50, 50});
  EXPECT_FALSE(Control->Focused());
  EXPECT_TRUE(Other->Focused());
  EXPECT_EQ(Presses, 1) << "the press itself still arrives";
}

TEST_F(TmzControlInput, ParentBackgroundChangeIsReportedWithTheNextPaint) {
  const std::string file = testing::TempDir() + "/mzControl_parentBackgroundChanged.png";
  // Saving the image makes the control paint. The first paint must report nothing, as nothing has
  // changed yet.
  SaveControlImage(*Control, file);
  EXPECT_EQ(Control->ParentBackgroundChanges, 0);
  Control->SetParentBackground(false);
  EXPECT_EQ(Control->ParentBackgroundChanges, 0) << "not before the paint";
  SaveControlImage(*Control, file);
  // A second paint after the same change; the count must stay at 1, so the report is made once per
  // change and not per paint.
  SaveControlImage(*Control, file);
  EXPECT_EQ(Control->ParentBackgroundChanges, 1);
  Control->SetParentBackground(true);
  SaveControlImage(*Control, file);
  EXPECT_EQ(Control->ParentBackgroundChanges, 2);
}

TEST_F(TmzControlInput, DragImagesAreMadeByTheFactoryForEachToolkitDrag) {
  struct TImagesSource : TTestControl {
    using TTestControl::TTestControl;
    int ListsMade = 0;
    bool HasDragImages() const override { return true; }
    // Differs from the 24 x 16 of the list made below, so the size seen during the drag tells that
    // the factory's list was used.
    TSize GetDragImagesSize() const override { return {10, 10}; }
    std::unique_ptr<TImageList> CreateDragImages() override {
      ++ListsMade;
      return std::make_unique<TImageList>(24, 16);
    }
  };
  auto* source = TComponent::Create<TImagesSource>(Form);
  source->SetParent(Form);
  source->SetBounds(10, 170, 100, 100);
  for (int drag = 1; drag <= 2; ++drag) {
    SCOPED_TRACE(drag);
    TSize during;
    TTimer user;
    user.SetInterval(20);
    int tick = 0;
    // BeginDrag does not return before the drag has ended, so the images can be looked at only
    // from the timer. The first tick reads their size and then ends the drag with Escape.
    user.OnTimer = [&](TObject*) {
      if (++tick == 1) {
        if (TImageList* images = source->DragImages()) during = {images->Width(), images->Height()};
        SimulateKeyStroke(Form, VK_ESCAPE);
      }
      if (tick > 20) user.SetEnabled(false);
    };
    SimulateMouseDown(source, {20, 20});
    source->BeginDrag();
    user.SetEnabled(false);
    // Escape ended the drag with the mouse button still down, so the button has to be released
    // before the next round.
    SimulateMouseUp(source, {20, 20});
    EXPECT_EQ(during, (TSize{24, 16}));
    // Each drag makes a new list: 1 after the first round, 2 after the second.
    EXPECT_EQ(source->ListsMade, drag);
    EXPECT_EQ(source->DragImages(), nullptr) << "freed when the drag ended";
  }
}

TEST(TmzControl, HandlerThatFreesTheControlStopsTheDispatch) {
  auto* control = TComponent::Create<TTestControl>(nullptr);
  control->SetBounds(0, 0, 200, 150);
  // With a drag allowed, there is more to do after the handler returns, so continuing with the
  // freed control would show up here.
  control->AllowDrag = true;
  bool moved = false;
  // Captures the pointer by reference, so that clearing it inside the handler is visible to the
  // test.
  control->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
    delete control;
    control = nullptr;
  };
  control->OnMouseMove = [&](TObject*, TShiftState, int, int) { moved = true; };
  control->MouseDown(mbLeft, {ssLeft}, 10, 10);  // must not touch the freed control afterwards
  EXPECT_EQ(control, nullptr);
  EXPECT_FALSE(moved);
  EXPECT_EQ(GetCaptureControl(), nullptr) << "a freed control gives up the capture";
}

TEST_F(TmzControlInput, MiddleButtonPansTowardsThePointerUntilEscape) {
  // The content is 100 wide in a control of 180, so it overflows in height alone.
  Control->SetContent(100, 5000);  // only the vertical bar
  ASSERT_FALSE(Control->HScrollBar()->Visible());
  // The panning loop runs inside the press; a timer plays the user meanwhile.
  TTimer user;
  user.SetInterval(30);
  int tick = 0;
  TCursor cursorWhilePanning = crDefault;
  // Tick 1 moves the pointer 300 right and 200 down, tick 10 reads the cursor once panning has
  // been going on for a while, and tick 12 ends it. After 40 ticks the timer stops by itself.
  user.OnTimer = [&](TObject*) {
    ++tick;
    if (tick == 1) SimulateMouseMove(Control, {50 + 300, 50 + 200});  // far down (and right: ignored)
    if (tick == 10) cursorWhilePanning = ScreenCursor();
    if (tick == 12) SimulateKeyStroke(Form, VK_ESCAPE);
    if (tick > 40) user.SetEnabled(false);
  };
  // Returns only after the panning loop has ended, so everything until then happens in the timer.
  SimulateClick(Control, {50, 50}, mbMiddle);
  user.SetEnabled(false);
  EXPECT_EQ(cursorWhilePanning, crmzDownScroll);
  ASSERT_FALSE(Control->Scrolls.empty());
  // The pointer is far to the right too, but without a horizontal bar that part must not lead to
  // any scrolling.
  for (const auto& [kind, code] : Control->Scrolls) {
    EXPECT_EQ(kind, sbVertical);
    EXPECT_EQ(code, scLineDown);
  }
  EXPECT_GT(Control->TopPos, 0);
  // The panning cursor and the capture have to be given back when the loop ends.
  EXPECT_EQ(ScreenCursor(), crDefault);
  EXPECT_NE(GetCaptureControl(), Control);
  EXPECT_LT(tick, 40) << "Escape ended the loop";
}

TEST_F(TmzControlInput, AutomaticDragStartsOnceThePointerLeavesTheThresholdSquare) {
  Control->SetDragMode(dmAutomatic);
  const int threshold = DragThreshold();
  struct TCase {
    int Offset;   // how far the pointer moves right while the button is down
    bool Escape;  // then Escape instead of moving on
    int ExpectedDrags;
  };
  // The pair checks the exact limit: moving by the threshold itself is not yet a drag, one pixel
  // more is. The first case needs Escape, since neither a drag nor a release would end its
  // detection loop.
  for (const TCase& c : {TCase{threshold, true, 0}, TCase{threshold + 1, false, 1}}) {
    Control->ToolkitDrags = 0;
    TTimer user;
    user.SetInterval(20);
    int tick = 0;
    user.OnTimer = [&](TObject*) {
      ++tick;
      if (tick == 1) SimulateMouseMove(Control, {50 + c.Offset, 50});
      if (tick == 2 && c.Escape) SimulateKeyStroke(Form, VK_ESCAPE);
      if (tick > 20) user.SetEnabled(false);
    };
    // The press waits inside the detection loop, so the move and the Escape have to come from the
    // timer.
    SimulateClick(Control, {50, 50});
    user.SetEnabled(false);
    EXPECT_EQ(Control->ToolkitDrags, c.ExpectedDrags) << c.Offset;
    EXPECT_LT(tick, 20) << "the detection loop ended by itself";
  }
}

TEST_F(TmzControlInput, RealInputHandlerThatFreesTheControlEndsTheDispatch) {
  enum TTrigger { tMouseDown, tKeyDown, tClick };
  // A new victim for each way in, as the handler destroys it.
  for (TTrigger trigger : {tMouseDown, tKeyDown, tClick}) {
    SCOPED_TRACE(int(trigger));
    auto* victim = TComponent::Create<TTestControl>(Form);
    victim->SetParent(Form);
    victim->SetBounds(10, 170, 100, 100);
    victim->SetContent(100, 1000);  // with a scroll bar: its widget goes too
    // The key is sent to the form and reaches the victim only while it has the focus.
    victim->SetFocus();
    bool freed = false;
    // Runs while the victim's own event is still on the stack. The dispatch must not touch the
    // control or the handler's captures once it returns.
    const auto freeIt = [&] {
      delete victim;
      victim = nullptr;
      freed = true;
    };
    victim->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
      if (trigger == tMouseDown) freeIt();
    };
    victim->OnClick = [&](TObject*) {
      if (trigger == tClick) freeIt();
    };
    victim->OnKeyDown = [&](TObject*, std::uint16_t&, TShiftState) {
      if (trigger == tKeyDown) freeIt();
    };
    if (trigger == tKeyDown)
      SimulateKeyStroke(Form, 'A');
    else
      SimulateClick(victim, {20, 20});
    EXPECT_TRUE(freed);
    // A capture left on the freed control would send later mouse input to a dangling pointer.
    EXPECT_EQ(GetCaptureControl(), nullptr);
    // Input goes on for the others.
    SimulateClick(Control, {50, 50});
    EXPECT_TRUE(Control->Focused());
  }
}

TEST_F(TmzControlInput, KeysDecideWhichKeysTheControlTakesFromTheForm) {
  struct TCase {
    TmzKeys Keys;
    std::uint16_t Key;
    bool ControlHearsIt;  // otherwise the form moves the focus on
  };
  // Tab and the arrows are separate choices: asking for one leaves the other to the form.
  const TCase cases[] = {
      {{}, VK_TAB, false},        {{kTab}, VK_TAB, true},   {{kArrows}, VK_TAB, false}, {{}, VK_DOWN, false},
      {{kArrows}, VK_DOWN, true}, {{kTab}, VK_LEFT, false}, {{}, VK_ESCAPE, true},  // the form has no use for it:
                                                                                    // the control still hears it
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Key);
    Control->SetKeys(c.Keys);
    // A key the form took in the round before moved the focus to Other, so it has to be brought
    // back.
    Control->SetFocus();
    int heard = 0;
    // Counts the key of this case alone, so other key events cannot change the result.
    Control->OnKeyDown = [&](TObject*, std::uint16_t& AKey, TShiftState) { heard += AKey == c.Key; };
    SimulateKeyStroke(Form, c.Key);
    EXPECT_EQ(heard, c.ControlHearsIt ? 1 : 0);
    // Whoever takes the key also decides the focus: it stays if the control heard the key and
    // moves to Other if the form used it.
    EXPECT_EQ(Control->Focused(), c.ControlHearsIt);
    EXPECT_EQ(Other->Focused(), !c.ControlHearsIt);
  }
  // The handler refers to variables of the loop, which no longer exist, so it must not stay
  // attached.
  Control->OnKeyDown = nullptr;
  // All keys are wanted except while Ctrl is held.
  Control->SetKeys({kAll});
  // Asked directly, because the answer depends on the shift state passed in: the control gives up
  // its claim to all keys while Ctrl is down.
  EXPECT_TRUE(Control->WantedKeys({}).Contains(dcWantAllKeys));
  EXPECT_FALSE(Control->WantedKeys({ssCtrl}).Contains(dcWantAllKeys));
}

TEST_F(TmzControlInput, PlatformPopupMenuShowsOnRightClickAndTakesItsShortcuts) {
  // The form owns the menu and the menu owns its item, so the test frees neither.
  auto* menu = new TPopupMenu(Form);
  auto* copy = new TMenuItem(menu);
  copy->SetCaption("&Copy");
  copy->SetShortCut(ShortCut('C', {ssCtrl}));
  menu->Items()->Add(copy);
  int copies = 0, popups = 0;
  copy->OnClick = [&](TObject*) { ++copies; };
  menu->OnPopup = [&](TObject*) { ++popups; };
  Control->SetPopupMenu(menu);
  ASSERT_EQ(Control->PopupMenu(), menu);

  SimulateClick(Control, {40, 30}, mbRight);
  EXPECT_EQ(popups, 1);
  EXPECT_TRUE(menu->Showing());
  // The menu's point is in screen coordinates, while the click was given relative to the control.
  EXPECT_EQ(menu->PopupPoint(), Control->ClientToScreen({40, 30}));
  // Closed before the keyboard part, so that the keys go to the control and not to an open menu.
  menu->CloseMenu();

  Control->SetFocus();
  int keyDowns = 0;
  Control->OnKeyDown = [&](TObject*, std::uint16_t&, TShiftState) { ++keyDowns; };
  SimulateKeyStroke(Form, 'C', {ssCtrl});
  // The item runs although the menu is not open: the control asks its menu about the key before
  // raising OnKeyDown.
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(keyDowns, 0) << "a shortcut the menu took is consumed";
  SimulateKeyStroke(Form, 'V', {ssCtrl});
  EXPECT_EQ(keyDowns, 1);
}

TEST_F(TmzControlInput, KeyboardAsksForThePopupMenuAtTheClientOrigin) {
  auto* menu = new TPopupMenu(Form);
  menu->Items()->Add(new TMenuItem(menu));
  Control->SetBorderStyle(mzcbsDefault);
  const TRect client = Control->GetClientBounds();
  // Without a border the client origin and the corner of the control would be the same point, and
  // the position checked below would not tell them apart.
  ASSERT_GT(client.Left, 0) << "the border moves the client origin";
  // The two keyboard requests, the menu key and Shift+F10, have to behave alike.
  for (const auto& [key, shift] : {std::pair<std::uint16_t, TShiftState>{VK_APPS, {}}, {VK_F10, {ssShift}}}) {
    SCOPED_TRACE(key);
    // Takes the menu of the previous round away, so that the key is first tried with nothing to
    // show.
    Control->SetPopupMenu(nullptr);
    Control->SetFocus();
    SimulateKeyStroke(Form, key, shift);
    EXPECT_FALSE(menu->Showing()) << "no menu, nothing shown";
    Control->SetPopupMenu(menu);
    SimulateKeyStroke(Form, key, shift);
    ASSERT_TRUE(menu->Showing());
    EXPECT_EQ(menu->PopupPoint(), Control->ClientToScreen({client.Left, client.Top}));
    menu->CloseMenu();
  }
  SimulateKeyStroke(Form, VK_F10, {});
  EXPECT_FALSE(menu->Showing()) << "F10 alone is no request";
}

TEST_F(TmzControlInput, ToolkitDragDropsOnAnAcceptingTargetOrCancels) {
  struct TCase {
    const char* Name;
    bool TargetAccepts;
    bool Escape;
    bool SourceAcceptsObject;
    bool ExpectDrop;
  };
  // The cases differ in one respect from the first: the target refuses, Escape comes before the
  // release, or the source turns down its drag object.
  const TCase cases[] = {
      {"dropped on an accepting target", true, false, true, true},
      {"released over a refusing target", false, false, true, false},
      {"cancelled by Escape", true, true, true, false},
      {"the source refuses its drag object", true, false, false, false},
  };
  struct TSource : TTestControl {
    using TTestControl::TTestControl;
    bool AcceptObject = true;
    // Refusing here stops the drag before it begins, so no target hears of it and no end is
    // reported.
    bool AcceptDragObject(TDragObject*) override { return AcceptObject; }
  };
  auto* source = TComponent::Create<TSource>(Form);
  source->SetParent(Form);
  source->SetBounds(10, 170, 100, 100);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    source->AcceptObject = c.SourceAcceptsObject;
    std::vector<std::string> log;
    // Starts as the source, a value no ending gives: a drop reports Other and a cancelled drag
    // reports null. If it is still the source, OnEndDrag never ran.
    TControl* endTarget = source;
    source->OnEndDrag = [&](TObject*, TControl* ATarget, int, int) { endTarget = ATarget; };
    Other->OnDragOver = [&](TObject*, TDragObject* ASource, int, int, TDragState AState, bool& AAccept) {
      EXPECT_EQ(ASource->Control(), source);
      log.push_back(AState == dsDragEnter ? "enter" : AState == dsDragLeave ? "leave" : "move");
      AAccept = c.TargetAccepts;
    };
    // Outside any control, so it shows that no drop took place.
    TPoint dropPos{-1, -1};
    Other->OnDragDrop = [&](TObject*, TDragObject*, int AX, int AY) { dropPos = {AX, AY}; };
    TCursor cursorOverTarget = crDefault;
    TTimer user;
    user.SetInterval(20);
    int tick = 0;
    // Two moves give the target an enter and then a move. The cursor is read on tick 3, while the
    // drag is surely still running, and tick 4 ends it by Escape or release.
    user.OnTimer = [&](TObject*) {
      ++tick;
      if (tick == 1) SimulateMouseMove(Other, {20, 30});
      if (tick == 2) SimulateMouseMove(Other, {25, 30});
      if (tick == 3) cursorOverTarget = ScreenCursor();
      if (tick == 4) {
        if (c.Escape)
          SimulateKeyStroke(Form, VK_ESCAPE);
        else
          SimulateMouseUp(Other, {25, 30});
      }
      if (tick > 30) user.SetEnabled(false);
    };
    SimulateMouseDown(source, {20, 20});
    source->BeginDrag();
    user.SetEnabled(false);
    // After Escape, or when no drag ran and the timer never got to tick 4, the mouse button is
    // still down and has to be released here.
    if (tick < 4 || c.Escape) SimulateMouseUp(source, {20, 20});
    EXPECT_FALSE(source->Dragging());
    EXPECT_EQ(ScreenCursor(), crDefault);
    EXPECT_NE(GetCaptureControl(), source);
    if (!c.SourceAcceptsObject) {
      EXPECT_TRUE(log.empty());
      EXPECT_EQ(endTarget, source) << "no drag ran, so none ended";
      continue;
    }
    EXPECT_LT(tick, 30) << "the drag ended by itself";
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "enter");
    EXPECT_EQ(log[1], "move");
    // The cursor follows the target's latest answer, even in the case that is later cancelled.
    EXPECT_EQ(cursorOverTarget, c.TargetAccepts ? crDrag : crNoDrop);
    if (c.ExpectDrop) {
      EXPECT_EQ(dropPos, TPoint(25, 30));
      EXPECT_EQ(endTarget, Other);
    } else {
      // A refused release and Escape end alike: no drop, a null target, and a final leave for the
      // control that was under the pointer.
      EXPECT_EQ(dropPos, TPoint(-1, -1));
      EXPECT_EQ(endTarget, nullptr);
      EXPECT_EQ(log.back(), "leave");
    }
  }
  // The handler refers to the log and the case of the loop, while Other lives on until the form is
  // freed.
  Other->OnDragOver = nullptr;
}

TEST_F(TmzControlInput, WithoutErasingTheParentShowsAndDrawParentBackgroundReplaysItsPainting) {
  // The parent paints a red square on its green face; the control sits over both.
  auto* panel = new TCustomControl(Form);
  panel->SetParent(Form);
  panel->SetBounds(10, 170, 120, 100);
  panel->SetColor(clLime);
  // The square covers panel pixels 0 to 39 in both directions, so it ends in the middle of the
  // control placed on top at (10, 10).
  panel->OnPaint = [panel](TObject*) { panel->Canvas().FillSolidRect(Rect(0, 0, 40, 40), clRed); };
  struct TErasing : TTestControl {
    using TTestControl::TTestControl;
    // Makes the control fill itself with its own colour before painting, which hides the parent.
    bool NeedsEraseBackground() const override { return true; }
  };
  struct TCase {
    const char* Name;
    bool Erasing;
    bool DrawsParentBackground;  // fills yellow, then the parent's background over (0, 0, 20, 20)
    TColor At5, At25;            // control pixels (5, 5) and (25, 25)
  };
  const TCase cases[] = {
      {"paints nothing, no erasing: the parent shows", false, false, clRed, clRed},
      {"paints nothing, erasing: its own colour", true, false, clYellow, clYellow},
      {"draws the parent background in a corner", false, true, clRed, clYellow},
  };
  const char* dir = std::getenv("MZ_DUMP_PNG_DIR");
  const std::string file = std::string(dir ? dir : testing::TempDir().c_str()) + "/mzControl_parentBackground.png";
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTestControl* control =
        c.Erasing ? TComponent::Create<TErasing>(panel) : TComponent::Create<TTestControl>(panel);
    control->SetParent(panel);
    control->SetBorderStyle(mzcbsNone);
    control->SetBounds(10, 10, 60, 60);
    control->SetColor(clYellow);
    if (c.DrawsParentBackground)
      control->OnPaint = [control](TObject*) {
        control->ActiveCanvas().Canvas().FillSolidRect(control->GetClientBounds(), clYellow);
        // Replays the parent's painting in a corner of 20 x 20. The origin has to be shifted to
        // the control's place, where panel pixel (15, 15) appears at control pixel (5, 5).
        DrawParentBackground(*control, control->ActiveCanvas(), Rect(0, 0, 20, 20));
      };
    // The panel is saved, not the control, since the test is about how the two look together.
    SaveControlImage(*panel, file);
    TBitmap image;
    ASSERT_TRUE(image.LoadFromFile(file));
    EXPECT_EQ(image.Pixel(10 + 5, 10 + 5), c.At5);
    // Control pixel (25, 25) is panel pixel (35, 35), still within the red square but outside the
    // replayed corner.
    EXPECT_EQ(image.Pixel(10 + 25, 10 + 25), c.At25);
    // Panel pixel (55, 55) lies beyond the red square, so a control that lets the parent show
    // gives green here. The other two cases have painted it yellow.
    EXPECT_EQ(image.Pixel(10 + 45, 10 + 45), c.Erasing || c.DrawsParentBackground ? clYellow : clLime);
    // Removed before the next case, or the new control would lie over the old one and show it in
    // place of the panel.
    delete control;
  }
}

// --- Pictures ------------------------------------------------------------------------------------

TEST_F(TmzControlInput, RendersBorderAndScrollBarsInEveryKind) {
  // Larger than the 180 x 150 control in both directions, so both bars and the size grip are there
  // to be painted.
  Control->SetContent(400, 400);
  // Fills exactly the client area with white, so a pixel that is not white has to come from the
  // border, the bars or the grip.
  Control->OnPaint = [this](TObject*) {
    Control->ActiveCanvas().Canvas().FillSolidRect(Control->GetClientBounds(), clWhite);
  };
  const char* dir = std::getenv("MZ_DUMP_PNG_DIR");
  const std::string folder = dir ? dir : testing::TempDir();
  for (TmzLookAndFeelKind kind : {lfFlat, lfStandard, lfUltraFlat, lfOffice11}) {
    Control->LookAndFeel().SetKind(kind);
    Control->LookAndFeel().SetNativeStyle(false);
    const std::string file = folder + "/mzControl_kind" + std::to_string(int(kind)) + ".png";
    SaveControlImage(*Control, file);
    TBitmap image;
    ASSERT_TRUE(image.LoadFromFile(file));
    ASSERT_EQ(image.Width(), 180);
    // Read again for each kind, since the painters may use borders of different width.
    const int border = Control->GetBorderSize();
    EXPECT_EQ(image.Pixel(border + 5, border + 5), clWhite) << kind;
    // A pixel in the leftmost column, away from the corners, which belongs to the border.
    EXPECT_NE(image.Pixel(0, 60), clWhite) << "border, kind " << kind;
    // Both arrow buttons of the vertical bar draw something besides the face.
    const TRect v = Control->VScrollBar()->BoundsRect();
    // Counts dark pixels in the top 16 rows of the vertical bar. A few suffice, because the arrow
    // is small and the kinds draw it differently.
    int dark = 0;
    for (int y = v.Top; y < v.Top + 16; ++y)
      for (int x = v.Left; x < v.Right; ++x)
        dark += image.Pixel(x, y) == clBlack || GetRValue(image.Pixel(x, y)) < 80;
    EXPECT_GT(dark, 3) << "up arrow, kind " << kind;
    // The size grip is button face.
    const TRect grip = Control->SizeGrip()->BoundsRect();
    // The middle of the grip. The system colour has to be turned into a plain RGB value first, as
    // that is what the image holds.
    EXPECT_EQ(image.Pixel(grip.Left + 8, grip.Top + 8), ColorToRGB(clBtnFace)) << kind;
  }
}
}  // namespace
