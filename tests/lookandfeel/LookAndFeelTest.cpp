/*
 * Checks how a look-and-feel value reaches a settings object and who hears of it. A value assigned
 * on the object itself wins; otherwise it comes from the master, which is the application-wide
 * settings unless another one is set. Tests change a kind or native style at one end of that chain
 * and read the kind, the painter and the recorded change sets at the other. The application
 * settings, the theme switch and the theme handle cache belong to the whole process, so what a
 * test changes there has to be undone for the next one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "lookandfeel/mzFlatPainter.h"
#include "lookandfeel/mzLookAndFeel.h"
#include "lookandfeel/mzNativePainter.h"
#include "lookandfeel/mzOffice11Painter.h"
#include "lookandfeel/mzUltraFlatPainter.h"
#include "platform/ui/Application.h"
#include "platform/ui/SystemColors.h"

namespace {
// Records what a settings object reported.
struct TRecorder {
  // One entry per event, in order, so a comparison checks how often the object fired as well as
  // what it reported.
  std::vector<TmzLookAndFeelValues> Changes;
  // The handler keeps a pointer to this recorder, so the recorder must stay in place for as long
  // as the settings can still fire.
  void Watch(TmzLookAndFeel& ALookAndFeel) {
    ALookAndFeel.OnLookAndFeelChanged = [this](TObject*, TmzLookAndFeelValues AValues) {
      Changes.push_back(AValues);
    };
  }
};

// Every test starts from the process-wide defaults; a controller's destruction resets them.
class LookAndFeel : public testing::Test {
protected:
  void SetUp() override {
    SetThemeActive(false);
    // Creates a controller and drops it at once. When the last controller goes, the application
    // settings lose their assigned values, which the assertion then confirms.
    MakeObject<TmzLookAndFeelController>(nullptr).reset();
    ASSERT_EQ(ApplicationLookAndFeel()->AssignedValues(), TmzLookAndFeelValues{});
  }
  void TearDown() override { SetThemeActive(false); }
};
}  // namespace

TEST_F(LookAndFeel, AnAssignedKindHidesTheMastersChange) {
  TmzLookAndFeelController controller(nullptr);
  TmzLookAndFeel own(nullptr), inherited(nullptr);
  own.SetKind(lfFlat);
  TRecorder ownLog, inheritedLog;
  ownLog.Watch(own);
  inheritedLog.Watch(inherited);
  // The controller writes to the application settings, the master of both objects. Only the one
  // without a kind of its own sees a new value and fires.
  controller.SetKind(lfOffice11);
  EXPECT_EQ(own.Kind(), lfFlat);
  EXPECT_EQ(own.Painter(), TmzFlatLookAndFeelPainter::Instance());
  EXPECT_TRUE(ownLog.Changes.empty());
  EXPECT_EQ(inherited.Kind(), lfOffice11);
  EXPECT_EQ(inherited.Painter(), TmzOffice11LookAndFeelPainter::Instance());
  EXPECT_EQ(inheritedLog.Changes, (std::vector<TmzLookAndFeelValues>{{lfvKind}}));
}

TEST_F(LookAndFeel, SettingTheValueInEffectAssignsItWithoutFiring) {
  TmzLookAndFeel settings(nullptr);
  TRecorder log;
  log.Watch(settings);
  // Ultra flat is already in effect as the default, so the kind becomes assigned while the visible
  // value stays the same.
  settings.SetKind(lfUltraFlat);
  EXPECT_EQ(settings.AssignedValues(), TmzLookAndFeelValues{lfvKind});
  EXPECT_TRUE(log.Changes.empty());
  settings.SetNativeStyle(true);
  EXPECT_EQ(log.Changes, (std::vector<TmzLookAndFeelValues>{{lfvNativeStyle}}));
  // Clearing drops both assignments, but the kind falls back to the same ultra flat. Only native
  // style really changes, so only that is reported.
  settings.SetAssignedValues({});
  EXPECT_FALSE(settings.NativeStyle());
  EXPECT_EQ(log.Changes.back(), TmzLookAndFeelValues{lfvNativeStyle});
}

TEST_F(LookAndFeel, AssignmentCopiesAssignedValuesAndMasterAndFiresOnlyRealDifferences) {
  TmzLookAndFeel master(nullptr), source(nullptr), target(nullptr);
  master.SetNativeStyle(true);
  source.SetKind(lfStandard);
  source.SetMaster(&master);
  target.SetKind(lfStandard);
  TRecorder log;
  log.Watch(target);
  target.Assign(source);
  // The kind was standard already; only the native style (through the new master) differs.
  EXPECT_EQ(log.Changes, (std::vector<TmzLookAndFeelValues>{{lfvNativeStyle}}));
  EXPECT_EQ(target.Master(), &master);
  EXPECT_EQ(target.AssignedValues(), TmzLookAndFeelValues{lfvKind});
  // The target holds a link to the master, not a copy of its native style, so a later change there
  // still shows through.
  master.SetNativeStyle(false);
  EXPECT_FALSE(target.NativeStyle()) << "the copied master reaches the target";
  TmzLookAndFeel same(nullptr);
  same.Assign(target);
  EXPECT_EQ(same.Kind(), lfStandard);
  TFont notALookAndFeel;
  EXPECT_THROW(target.Assign(notALookAndFeel), EConvertError);
}

TEST_F(LookAndFeel, RemovingTheLastControllerResetsTheApplicationValues) {
  auto first = MakeObject<TmzLookAndFeelController>(nullptr);
  auto second = MakeObject<TmzLookAndFeelController>(nullptr);
  EXPECT_EQ(ApplicationLookAndFeel()->ControllerCount(), 2);
  first->SetKind(lfOffice11);
  first->SetNativeStyle(true);
  TmzLookAndFeel settings(nullptr);
  ASSERT_EQ(settings.Kind(), lfOffice11);
  TRecorder log;
  log.Watch(settings);
  // Values set through the first controller live in the application settings, so they survive as
  // long as the second one is registered.
  first.reset();
  EXPECT_EQ(second->Kind(), lfOffice11);
  EXPECT_TRUE(log.Changes.empty());
  second.reset();
  EXPECT_EQ(ApplicationLookAndFeel()->ControllerCount(), 0);
  EXPECT_EQ(settings.Kind(), lfUltraFlat);
  EXPECT_FALSE(settings.NativeStyle());
  // Both values are reset in one step, so a listener gets a single event naming the two together.
  EXPECT_EQ(log.Changes, (std::vector<TmzLookAndFeelValues>{{lfvKind, lfvNativeStyle}}));
}

TEST_F(LookAndFeel, ControllersRegisterOnlyWithTheApplicationSettings) {
  TmzLookAndFeel settings(nullptr);
  TmzLookAndFeelController controller(nullptr);
  // Adding the controller as a listener to ordinary settings does not raise their controller
  // count. The application's count of 1 comes from constructing the controller.
  settings.AddChangeListener(&controller);
  settings.SetKind(lfFlat);  // the controller would be told nothing either way; it must not count
  EXPECT_EQ(settings.ControllerCount(), 0);
  EXPECT_EQ(ApplicationLookAndFeel()->ControllerCount(), 1);
}

namespace {
// A listener that counts and may leave while being told.
struct TLeavingListener : LookAndFeelChangeListener {
  // Has to be set before Leave is switched on, because MasterChanged calls through it.
  TmzLookAndFeel* Source = nullptr;
  bool Leave = false;
  int Told = 0;
  TObject Object;
  TObject* GetListenerObject() override { return &Object; }
  void MasterChanged(TmzLookAndFeel*, TmzLookAndFeelValues) override {
    // Counted before leaving, so the call in which the listener removes itself is included.
    ++Told;
    if (Leave) Source->RemoveChangeListener(this);
  }
  void MasterDestroying(TmzLookAndFeel*) override {}
};
}  // namespace

TEST_F(LookAndFeel, AListenerMayRemoveItselfWhileBeingTold) {
  TLeavingListener first, leaving, last;  // outlive the source, which tells them when it goes
  TmzLookAndFeel source(nullptr);
  for (TLeavingListener* l : {&first, &leaving, &last}) {
    l->Source = &source;
    source.AddChangeListener(l);
  }
  source.AddChangeListener(&first);  // listed once only
  leaving.Leave = true;
  source.SetKind(lfFlat);
  EXPECT_EQ(first.Told, 1);
  EXPECT_EQ(leaving.Told, 1);
  EXPECT_EQ(last.Told, 1);
  source.SetKind(lfStandard);
  EXPECT_EQ(leaving.Told, 1);
  // The listener after the one that left is told both times, so the removal neither skips it nor
  // disturbs the list.
  EXPECT_EQ(last.Told, 2);
}

TEST_F(LookAndFeel, ADestroyedMasterLeavesItsDependentsOnTheApplicationSettings) {
  TmzLookAndFeel settings(nullptr);
  TRecorder log;
  {
    TmzLookAndFeel master(nullptr);
    master.SetKind(lfStandard);
    settings.SetMaster(&master);
    EXPECT_EQ(settings.Kind(), lfStandard);
    // Watching begins once the master is in place, so the only event recorded is the fall from
    // standard to ultra flat when the master is destroyed.
    log.Watch(settings);
  }
  EXPECT_EQ(settings.Master(), ApplicationLookAndFeel());
  EXPECT_EQ(settings.Kind(), lfUltraFlat);
  EXPECT_EQ(log.Changes, (std::vector<TmzLookAndFeelValues>{{lfvKind}}));
  ApplicationLookAndFeel()->SetKind(lfFlat);
  EXPECT_EQ(settings.Kind(), lfFlat) << "registered with the application settings again";
  // No controller exists here whose destruction would take back the kind set on the application
  // settings, so it is cleared by hand.
  ApplicationLookAndFeel()->SetAssignedValues({});
}

TEST_F(LookAndFeel, NativeStyleFollowsVisualStylesBeingSwitchedOn) {
  TmzLookAndFeel settings(nullptr);
  settings.SetNativeStyle(true);
  settings.SetKind(lfStandard);
  // With visual styles off, native style has no effect and the painter of the assigned kind is
  // used.
  EXPECT_EQ(settings.Painter(), TmzStandardLookAndFeelPainter::Instance());
  EXPECT_EQ(GetLookAndFeelPainterClass(true, lfFlat), TmzFlatLookAndFeelPainter::Instance());

  int themeChanges = 0;
  TbwThemeChangedNotificator notificator;
  notificator.OnThemeChanged = [&](TObject*) { ++themeChanges; };
  SetThemeActive(true);
  ASSERT_TRUE(VisualStylesUsable());
  EXPECT_EQ(themeChanges, 1);
  // The settings were not touched in between: the painter follows the theme state, and the kind
  // matters again once native style is off.
  EXPECT_EQ(settings.Painter(), TmzWinXPLookAndFeelPainter::Instance());
  EXPECT_EQ(settings.GetPainterFor(thHeader), TmzWinXPLookAndFeelPainter::Instance());
  settings.SetNativeStyle(false);
  EXPECT_EQ(settings.Painter(), TmzStandardLookAndFeelPainter::Instance());
}

TEST_F(LookAndFeel, SystemColourChangesReachSettingsAsANativeStyleChange) {
  TmzLookAndFeel settings(nullptr);
  // Assigned, so that only its own reaction shows, not the one passed on by the application settings.
  settings.SetNativeStyle(false);
  TRecorder log;
  log.Watch(settings);
  NotifySystemColorsChanged();
  EXPECT_EQ(log.Changes, (std::vector<TmzLookAndFeelValues>{{lfvNativeStyle}}));
}

TEST(ThemeHandles, CachedPerTypeReopenedForAnotherClassListAndDroppedOnThemeChanges) {
  SetThemeActive(true);
  const TThemeHandle header = GetThemeHandle(thHeader);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(GetThemeHandle(thHeader), header);
  const std::string sameList = "HEADER";
  // The list differs from the cached one only in letter case, so the comparison ignores case and
  // the handle is kept.
  EXPECT_EQ(GetThemeHandle(thHeader, &sameList), header);
  const std::string otherList = "ListView";
  EXPECT_EQ(ThemeClassName(GetThemeHandle(thHeader, &otherList)), "ListView");
  EXPECT_EQ(ThemeClassName(GetThemeHandle(thHeader)), "ListView") << "the cached list is kept";
  const std::string unknown = "NoSuchClass";
  EXPECT_EQ(GetThemeHandle(thClock, &unknown), nullptr);
  EXPECT_EQ(ThemeClassName(GetThemeHandle(thClock)), "Clock") << "a failed list is not kept";
  EXPECT_TRUE(VisualStylesUsable({thHeader, thButton}));
  EXPECT_FALSE(IsDefaultVisualStyle());
  // The cached list outlives the test: later painter tests need the header class back.
  const std::string headerList = ThemedObjectClassList(thHeader);
  EXPECT_EQ(ThemeClassName(GetThemeHandle(thHeader, &headerList)), "Header");
  SetThemeActive(false);
  EXPECT_EQ(GetThemeHandle(thHeader), nullptr);
  EXPECT_FALSE(VisualStylesUsable());
}

TEST(ThemeNotificators, AFailingCallbackGoesToTheErrorHandlerAndTheOthersAreStillTold) {
  std::vector<std::string> errors;
  Application->OnException = [&](TObject*, const std::exception& AError) { errors.push_back(AError.what()); };
  int told = 0;
  // One notificator throws, one has no callback at all and one counts, so a single notification
  // covers all three situations.
  TbwThemeChangedNotificator failing, silent, counting;
  failing.OnThemeChanged = [](TObject*) { throw std::runtime_error("theme failure"); };
  counting.OnThemeChanged = [&](TObject*) { ++told; };
  NotifyThemeChanged();
  // The handler captures the local error list by reference, so it must be removed before this test
  // ends.
  Application->OnException = nullptr;
  EXPECT_EQ(errors, (std::vector<std::string>{"theme failure"}));
  EXPECT_EQ(told, 1);
}

TEST(LookAndFeelPainters, EachPainterAnswersItsOwnClassName) {
  struct TCase {
    bool Native;
    TmzLookAndFeelKind Kind;
    const char* Name;
  };
  for (const TCase& c : {TCase{false, lfFlat, "TmzFlatLookAndFeelPainter"},
                         TCase{false, lfStandard, "TmzStandardLookAndFeelPainter"},
                         TCase{false, lfUltraFlat, "TmzUltraFlatLookAndFeelPainter"},
                         TCase{false, lfOffice11, "TmzOffice11LookAndFeelPainter"}})
    EXPECT_EQ(GetLookAndFeelPainterClass(c.Native, c.Kind)->ClassName(), c.Name);
  // The native painter is asked directly, because choosing by kind gives it only while visual
  // styles are usable.
  EXPECT_EQ(TmzWinXPLookAndFeelPainter::Instance()->ClassName(), "TmzWinXPLookAndFeelPainter");
}
