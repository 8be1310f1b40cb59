/*
 * Checks how edit style controllers feed the containers attached to them. A container attaches
 * through its normal style; from then on a change in the controller raises the container's change
 * counter, and a value the container has not assigned is looked up in the controller, then in that
 * controller's own controller. The tests read colours, counters, listener lists and look-and-feel
 * masters back from fake containers. The default controller is shared between tests, so the other
 * controllers are created and destroyed within each test.
 */
#include "editors/mzStyleController.h"

#include <gtest/gtest.h>

#include "tests/editors/EditorsTestSupport.h"

namespace {

TEST(StyleController, OneControllerOnTwoContainersChangesBoth) {
  TOwnedController<> controller;
  TFakeContainer a, b;
  a.Style().SetStyleController(controller.Controller);
  b.Style().SetStyleController(controller.Controller);
  EXPECT_EQ(controller->ListenerCount(), 2);
  int controllerEvents = 0;
  controller->OnStyleChanged = [&](TObject*) { ++controllerEvents; };
  // Attaching can itself count as a change, so the counters are cleared only once both containers
  // are wired. The 1s below then belong to the one colour assignment.
  a.Changes = b.Changes = 0;

  controller->StyleFocused().SetColor(clInfoBk);
  EXPECT_EQ(controllerEvents, 1);
  EXPECT_EQ(a.Changes, 1);
  EXPECT_EQ(b.Changes, 1);
  EXPECT_EQ(a.StyleOf(StateFocused).Color(), clInfoBk);
  EXPECT_EQ(b.StyleOf(StateFocused).Color(), clInfoBk);
  // A state the controller leaves alone still falls back on the container's own normal style.
  EXPECT_EQ(a.StyleOf(StateHot).Color(), clWindow);
  // An own assignment wins over the controller's.
  a.StyleOf(StateFocused).SetColor(clRed);
  EXPECT_EQ(a.StyleOf(StateFocused).Color(), clRed);
  EXPECT_EQ(b.StyleOf(StateFocused).Color(), clInfoBk);
}

TEST(StyleController, ValuesResolveDownTheChainOfControllers) {
  TOwnedController<> inner, outer;
  outer->Style().SetStyleController(inner.Controller);
  TFakeContainer container;
  container.Style().SetStyleController(outer.Controller);
  inner->Style().SetBorderColor(clGreen);
  inner->Style().SetShadow(true);
  inner->Style().WritableFont().SetName("Tahoma");
  outer->Style().SetBorderColor(clPurple);
  EXPECT_EQ(container.Style().BorderColor(), clPurple);  // the first assignment found wins
  EXPECT_TRUE(container.StyleOf(StateHot).Shadow());     // normal-only: the chain's normal styles
  EXPECT_EQ(container.Style().Font().Name(), "Tahoma");  // an unassigned font follows the chain
  // A change deep in the chain reaches the container.
  container.Changes = 0;
  inner->Style().SetColor(clGray);
  EXPECT_EQ(container.Changes, 1);
  EXPECT_EQ(container.Style().Color(), clGray);
}

TEST(StyleController, AChainThatLeadsBackIsRefused) {
  TOwnedController<> a, b, c;
  b->Style().SetStyleController(a.Controller);
  c->Style().SetStyleController(b.Controller);
  // At this point c takes its values from b, and b from a. Each row would close a loop: a on
  // itself, a on b (a, b, a), a on c (a, c, b, a) and b on c (b, c, b).
  const struct {
    TmzStyleController* Target;
    TmzStyleController* Proposed;
  } refused[] = {{a.Controller, a.Controller},
                 {a.Controller, b.Controller},
                 {a.Controller, c.Controller},
                 {b.Controller, c.Controller}};
  for (const auto& r : refused) {
    // A refusal raises nothing: the target keeps the controller it had, none for a and a for b.
    // The listener check also rules out a half-done attachment, where the proposed controller
    // would go on reporting to a style that does not use it.
    TmzStyleController* before = r.Target->Style().StyleController();
    r.Target->Style().SetStyleController(r.Proposed);
    EXPECT_EQ(r.Target->Style().StyleController(), before);
    EXPECT_FALSE(r.Proposed->HasListener(&r.Target->Style()));
  }
  // A state style of a controller asks through its normal style: refused the same way.
  a->StyleHot().SetStyleController(c.Controller);
  EXPECT_EQ(a->Style().StyleController(), nullptr);
  // Values still resolve (no endless chain).
  a->Style().SetColor(clOlive);
  EXPECT_EQ(c->Style().Color(), clOlive);
}

TEST(StyleController, DefaultControllerIsImplicitAndReadsAsNone) {
  TFakeContainer container;
  TmzEditStyleController* defaultController = DefaultEditStyleController();
  ASSERT_NE(defaultController, nullptr);
  EXPECT_EQ(container.Style().StyleController(), nullptr);
  // StyleController() names only an explicit assignment, while EffectiveStyleController() names
  // the one that values come from. Null beside the default is therefore the normal state of an
  // untouched style.
  EXPECT_EQ(container.Style().EffectiveStyleController(), defaultController);
  EXPECT_TRUE(defaultController->HasListener(&container.Style()));
  // Only normal styles listen.
  EXPECT_FALSE(defaultController->HasListener(&container.StyleOf(StateHot)));
  // The default controller's own styles have none; in-place styles have none.
  EXPECT_EQ(defaultController->Style().EffectiveStyleController(), nullptr);
  TFakeContainer inplace(ContainerStyleClassOf<TmzEditStyle>(), true);
  EXPECT_EQ(inplace.Style().EffectiveStyleController(), nullptr);
  // A plain container style has no default controller either.
  TFakeContainer plain(ContainerStyleClassOf<TmzContainerStyle>());
  EXPECT_EQ(plain.Styles->Style().EffectiveStyleController(), nullptr);

  TOwnedController<> controller;
  EXPECT_EQ(controller->Style().EffectiveStyleController(), defaultController);
  container.Style().SetStyleController(controller.Controller);
  EXPECT_FALSE(defaultController->HasListener(&container.Style()));
  container.Style().SetStyleController(nullptr);  // back to the default
  EXPECT_EQ(container.Style().EffectiveStyleController(), defaultController);
  EXPECT_EQ(controller->ListenerCount(), 0);
}

TEST(StyleController, LookAndFeelOfTheControllerIsTheListenersMaster) {
  TOwnedController<> controller;
  TFakeContainer container;
  container.Style().SetStyleController(controller.Controller);
  EXPECT_EQ(container.Style().LookAndFeel().Master(), &controller->Style().LookAndFeel());
  container.Changes = 0;
  // The container never assigns a border style, so what it reads is derived from the kind its
  // master has: lfFlat gives ebsFlat, lfOffice11 gives ebsOffice11.
  controller->Style().LookAndFeel().SetKind(lfFlat);
  EXPECT_EQ(container.Style().BorderStyle(), ebsFlat);
  EXPECT_GE(container.Changes, 1);
  controller->Style().LookAndFeel().SetKind(lfOffice11);
  EXPECT_EQ(container.Style().BorderStyle(), ebsOffice11);
}

TEST(StyleController, DestroyingTheControllerSendsItsListenersBackToTheDefault) {
  TFakeContainer container;
  // Held by a plain pointer, because the test deletes the controller itself while the container
  // still listens to it.
  auto* controller = TComponent::Create<TmzEditStyleController>(nullptr);
  container.Style().SetStyleController(controller);
  controller->Style().SetColor(clFuchsia);
  EXPECT_EQ(container.Style().Color(), clFuchsia);
  container.Changes = 0;
  delete controller;
  // Falling back changes the controller, the look-and-feel master and the colour together, yet the
  // container hears of it once.
  EXPECT_EQ(container.Changes, 1);
  EXPECT_EQ(container.Style().EffectiveStyleController(), DefaultEditStyleController());
  EXPECT_EQ(container.Style().LookAndFeel().Master(), &DefaultEditStyleController()->Style().LookAndFeel());
  EXPECT_EQ(container.Style().Color(), clWindow);
}

TEST(StyleController, ContainerFreedInsideTheChangeEventIsSkipped) {
  TOwnedController<> controller;
  auto first = std::make_unique<TFakeContainer>();
  TFakeContainer second;
  first->Style().SetStyleController(controller.Controller);
  second.Style().SetStyleController(controller.Controller);
  // The handler destroys a listener while the controller is still reporting the change. The
  // controller must not touch that container again, must drop it from its list (2 listeners become
  // 1) and must still reach the second one exactly once.
  controller->OnStyleChanged = [&](TObject*) { first.reset(); };
  second.Changes = 0;
  controller->Style().SetColor(clRed);
  EXPECT_EQ(controller->ListenerCount(), 1);
  EXPECT_EQ(second.Changes, 1);
}

}  // namespace
