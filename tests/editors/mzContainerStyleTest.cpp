/*
 * Checks how the four styles of a container (normal, focused, disabled and hot) settle on the
 * value they show. A read takes the style's own assigned value, else the normal style's, else a
 * default that can depend on the owner, its font or the look and feel. Some values belong to the
 * normal style alone, so writing them through a state style lands there. Writes reach the
 * container's Changes counter through a shared callback, which is why tests set it to zero just
 * before the step they measure. A style built directly on an owner, with no container, follows
 * different rules and is tested apart.
 */
#include "editors/mzContainerStyle.h"

#include <gtest/gtest.h>

#include "platform/base/UpdateLock.h"
#include "tests/editors/EditorsTestSupport.h"

namespace {

// Styles without a controller, so only the state defaults and the normal style speak.
TFakeContainer Uncontrolled() { return TFakeContainer(ContainerStyleClassOf<TmzEditStyle>(), true); }

// One row of the table below. State and DefaultParentColor are inputs, the latter copied to the
// owner's DefaultParent; the three colours are the expected reads from that state's style.
struct TStateDefaultsCase {
  TmzContainerStateItem State;
  bool DefaultParentColor;
  TColor BorderColor;
  TColor Color;
  TColor TextColor;
};

TEST(ContainerStyleDefaults, StatesWithNothingAssignedShowTheNormalStyleExceptDisabled) {
  // The normal style has its own values assigned so that "the normal style's" is visible.
  const TColor normalBorder = clRed, normalColor = clYellow, normalText = clNavy;
  // Focused and hot repeat red, yellow and navy from the normal style. Disabled replaces border
  // and text with clBtnShadow even though the normal style has both assigned, and only its
  // background depends on the owner flag.
  const TStateDefaultsCase cases[] = {
      {StateFocused, false, normalBorder, normalColor, normalText},
      {StateHot, false, normalBorder, normalColor, normalText},
      {StateDisabled, false, clBtnShadow, clBtnFace, clBtnShadow},
      // A control that defaults to its parent's colour keeps the normal colour when disabled.
      {StateDisabled, true, clBtnShadow, normalColor, clBtnShadow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StateName(c.State));
    // A new container for each row keeps the owner flag and the assigned colours of one row out of
    // the next.
    TFakeContainer container = Uncontrolled();
    container.Owner.DefaultParent = c.DefaultParentColor;
    container.Style().SetBorderColor(normalBorder);
    container.Style().SetColor(normalColor);
    container.Style().SetTextColor(normalText);
    const TmzEditStyle& style = container.StyleOf(c.State);
    // With nothing assigned on the state style itself, the colours read next can only come from
    // the fallback, not from the setters above having written to this style too.
    EXPECT_TRUE(style.AssignedValues().Empty());
    EXPECT_EQ(style.BorderColor(), c.BorderColor);
    EXPECT_EQ(style.Color(), c.Color);
    EXPECT_EQ(style.TextColor(), c.TextColor);
  }
}

TEST(ContainerStyleDefaults, NormalStyleDefaultsFollowTheOwnerAndTheFont) {
  TFakeContainer container = Uncontrolled();
  const TmzEditStyle& style = container.Style();
  EXPECT_EQ(style.BorderColor(), clWindowFrame);
  EXPECT_EQ(style.Color(), clWindow);
  EXPECT_EQ(style.Edges(), mzBordersAll);
  EXPECT_TRUE(style.HotTrack());
  EXPECT_FALSE(style.Shadow());
  EXPECT_TRUE(style.TransparentBorder());
  EXPECT_EQ(style.ButtonStyle(), btsDefault);
  EXPECT_EQ(style.ButtonTransparency(), ebtNone);
  EXPECT_EQ(style.PopupBorderStyle(), epbsDefault);

  // Nothing is written to the style from here on; only the owner changes. The same reference goes
  // from clWindow to clBtnFace with DefaultParent, then to the parent's clTeal once ParentColorOn
  // is set as well.
  container.Owner.DefaultParent = true;
  EXPECT_EQ(style.Color(), clBtnFace);
  container.Owner.ParentColorOn = true;
  container.Owner.ParentColorValue = clTeal;
  EXPECT_EQ(style.Color(), clTeal);

  // Text colour and text style come from the owner's font while unassigned.
  TFont ownerFont;
  ownerFont.SetColor(clMaroon);
  ownerFont.SetStyle({fsBold});
  container.Owner.Font = &ownerFont;
  EXPECT_EQ(style.TextColor(), clMaroon);
  EXPECT_EQ(style.TextStyle(), TFontStyles{fsBold});
  EXPECT_EQ(container.StyleOf(StateFocused).TextStyle(), TFontStyles{fsBold});
  TFont visible;
  // The visible font is a mix: the disabled state's own default colour wins over the owner's
  // maroon, while bold still comes through from the owner's font.
  container.StyleOf(StateDisabled).GetVisibleFont(visible);
  EXPECT_EQ(visible.Color(), clBtnShadow);
  EXPECT_EQ(visible.Style(), TFontStyles{fsBold});
}

TEST(ContainerStyleDefaults, BorderStyleFollowsLookAndFeelAndHotTrack) {
  const struct {
    TmzLookAndFeelKind Kind;
    TmzContainerBorderStyle Expected;
  } kinds[] = {{lfFlat, cbsFlat}, {lfStandard, cbs3D}, {lfUltraFlat, cbsUltraFlat}, {lfOffice11, cbsOffice11}};
  for (const auto& k : kinds) {
    TFakeContainer container = Uncontrolled();
    container.Style().LookAndFeel().SetKind(k.Kind);
    // The qualified call picks the base class getter, which answers in cbs values. TmzEditStyle
    // has a BorderStyle of its own that answers in ebs values, so an unqualified call would not
    // compare with Expected.
    EXPECT_EQ(container.Style().TmzContainerStyle::BorderStyle(), k.Expected) << k.Kind;
  }

  // With hot tracking on, a focused or hot border is drawn one step stronger than the normal one:
  // none becomes flat, single becomes thick, flat becomes 3D. Borders of the 3D and ultra-flat
  // kinds stay as they are. With hot tracking off the normal border is kept.
  const struct {
    TmzContainerBorderStyle Normal;
    bool HotTrack;
    TmzContainerBorderStyle FocusedOrHot;
  } cases[] = {
      {cbsNone, true, cbsFlat},      {cbsSingle, true, cbsThick},        {cbsFlat, true, cbs3D},
      {cbs3D, true, cbs3D},          {cbsUltraFlat, true, cbsUltraFlat}, {cbsNone, false, cbsNone},
      {cbsSingle, false, cbsSingle}, {cbsFlat, false, cbsFlat},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "normal " << c.Normal << " hot track " << c.HotTrack);
    TFakeContainer container = Uncontrolled();
    container.Style().TmzContainerStyle::SetBorderStyle(c.Normal);
    container.Style().SetHotTrack(c.HotTrack);
    EXPECT_EQ(container.StyleOf(StateFocused).TmzContainerStyle::BorderStyle(), c.FocusedOrHot);
    EXPECT_EQ(container.StyleOf(StateHot).TmzContainerStyle::BorderStyle(), c.FocusedOrHot);
    // Disabled ignores hot tracking in either setting: a normal cbsSingle with tracking on gives
    // cbsThick above but cbsSingle here.
    EXPECT_EQ(container.StyleOf(StateDisabled).TmzContainerStyle::BorderStyle(), c.Normal);
  }
}

TEST(ContainerStyleDefaults, EditBorderStyleMapsOneToOne) {
  TFakeContainer container = Uncontrolled();
  // Both pairs of accessors work on one stored border. A write through the edit setter is read
  // back through the base getter, then the other way round, so the two enumerations have to stay
  // in step.
  container.Style().SetBorderStyle(ebsOffice11);
  EXPECT_EQ(container.Style().TmzContainerStyle::BorderStyle(), cbsOffice11);
  container.Style().TmzContainerStyle::SetBorderStyle(cbsThick);
  EXPECT_EQ(container.Style().BorderStyle(), ebsThick);
}

TEST(ContainerStyleValues, NormalOnlyValuesWrittenOnAStateStyleLandOnTheNormalStyle) {
  using TWrite = void (*)(TmzEditStyle&);
  // The lambdas capture nothing, so they convert to plain function pointers and each row can carry
  // its own write and its own check. A new normal-only value needs a row whose written value
  // differs from the default, or the check would pass without the write.
  const struct {
    TmzContainerStyleValue Value;
    TWrite Write;
    bool (*Check)(const TmzEditStyle&);
  } cases[] = {
      {csvEdges, [](TmzEditStyle& s) { s.SetEdges({bLeft}); },
       [](const TmzEditStyle& s) { return s.Edges() == TmzBorders{bLeft}; }},
      {csvHotTrack, [](TmzEditStyle& s) { s.SetHotTrack(false); },
       [](const TmzEditStyle& s) { return !s.HotTrack(); }},
      {csvShadow, [](TmzEditStyle& s) { s.SetShadow(true); }, [](const TmzEditStyle& s) { return s.Shadow(); }},
      {csvTransparentBorder, [](TmzEditStyle& s) { s.SetTransparentBorder(false); },
       [](const TmzEditStyle& s) { return !s.TransparentBorder(); }},
      {csvButtonTransparency, [](TmzEditStyle& s) { s.SetButtonTransparency(ebtAlways); },
       [](const TmzEditStyle& s) { return s.ButtonTransparency() == ebtAlways; }},
      {csvPopupBorderStyle, [](TmzEditStyle& s) { s.SetPopupBorderStyle(epbsFlat); },
       [](const TmzEditStyle& s) { return s.PopupBorderStyle() == epbsFlat; }},
      {csvGradientButtons, [](TmzEditStyle& s) { s.SetGradientButtons(true); },
       [](const TmzEditStyle& s) { return s.GradientButtons(); }},
      {csvFont, [](TmzEditStyle& s) { s.WritableFont().SetName("Tahoma"); },
       [](const TmzEditStyle& s) { return s.Font().Name() == "Tahoma"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ContainerStyleValueName(c.Value));
    TFakeContainer container = Uncontrolled();
    c.Write(container.StyleOf(StateHot));
    // The assigned bit must be set on the normal style and stay clear on the hot style that took
    // the call. If the hot style kept it, the value would be recorded in a place the other states
    // do not read.
    EXPECT_FALSE(container.StyleOf(StateHot).IsValueAssigned(c.Value));
    EXPECT_TRUE(container.Style().IsValueAssigned(c.Value));
    EXPECT_TRUE(container.Style().IsValueStored(c.Value));
    // One write through the hot style has to show in all four, since the state styles read these
    // values from the normal style.
    for (TmzContainerStateItem state : {StateNormal, StateFocused, StateDisabled, StateHot})
      EXPECT_TRUE(c.Check(container.StyleOf(state))) << StateName(state);
  }
}

TEST(ContainerStyleValues, StateValuesStayWithTheirState) {
  TFakeContainer container = Uncontrolled();
  // Background and button style, unlike the values in the test above, are held per state: the
  // focused style shows clAqua while the normal one still answers clWindow and the hot one
  // btsDefault.
  container.StyleOf(StateFocused).SetColor(clAqua);
  container.StyleOf(StateFocused).SetButtonStyle(btsFlat);
  EXPECT_EQ(container.StyleOf(StateFocused).Color(), clAqua);
  EXPECT_TRUE(container.StyleOf(StateFocused).IsValueStored(csvColor));
  EXPECT_EQ(container.Style().Color(), clWindow);
  EXPECT_EQ(container.StyleOf(StateHot).ButtonStyle(), btsDefault);
  // A state style's stored values never include normal-only ones, even when the bit is set there.
  container.StyleOf(StateFocused).SetAssignedValues({csvColor, csvShadow});
  EXPECT_FALSE(container.StyleOf(StateFocused).IsValueStored(csvShadow));
}

TEST(ContainerStyleValues, AssignedValuesDecideBetweenOwnValueAndDefault) {
  TFakeContainer container = Uncontrolled();
  TmzEditStyle& style = container.Style();
  style.SetColor(clRed);
  // Emptying the set does not erase the colour itself. That is why putting csvColor back two steps
  // later brings clRed back without a second SetColor.
  style.SetAssignedValues({});
  EXPECT_EQ(style.Color(), clWindow);  // the value is kept but unused
  style.SetAssignedValues({csvColor});
  EXPECT_EQ(style.Color(), clRed);
  // Bits beyond the class's values are dropped.
  TFakeContainer plain(ContainerStyleClassOf<TmzContainerStyle>(), true);
  // This container is built from the base style class, for which csvButtonStyle is not a value, so
  // of the two bits written only csvColor remains.
  plain.Style().SetAssignedValues({csvColor, csvButtonStyle});
  EXPECT_EQ(plain.Styles->Style().AssignedValues(), TmzContainerStyleValues{csvColor});
}

TEST(ContainerStyleFont, ChangingTheFontAssignsItAndReportsOnce) {
  TFakeContainer container = Uncontrolled();
  TmzEditStyle& style = container.Style();
  EXPECT_FALSE(style.IsValueAssigned(csvFont));
  container.Changes = 0;
  // Editing the font through the reference is enough: the style notices the change, marks csvFont
  // as assigned and reports once, with no SetFont call.
  style.WritableFont().SetHeight(-20);
  EXPECT_TRUE(style.IsValueAssigned(csvFont));
  EXPECT_EQ(style.Font().Height(), -20);
  EXPECT_EQ(container.Changes, 1);

  TFont other;
  other.SetName("Tahoma");
  container.Changes = 0;
  // SetFont compares before it copies. The first call brings a new name and counts as one change;
  // the repeat finds an equal font and leaves the counter at 1.
  style.SetFont(other);
  EXPECT_EQ(style.Font().Name(), "Tahoma");
  EXPECT_EQ(container.Changes, 1);
  style.SetFont(other);  // same font: nothing
  EXPECT_EQ(container.Changes, 1);
}

TEST(ContainerStyleUpdates, ChangesInsideAnUpdateReportOnceAtTheEnd) {
  TFakeContainer container = Uncontrolled();
  TmzEditStyle& style = container.Style();
  container.Changes = 0;
  // Locks nest. The inner block ends with a change waiting, yet the counter is still 0 after it,
  // because only the end of the outer block reports. Three writes therefore give one report.
  UpdateLocked(style, [&] {
    style.SetColor(clRed);
    UpdateLocked(style, [&] { style.SetTextColor(clBlue); });
    style.SetShadow(true);
    EXPECT_EQ(container.Changes, 0);
  });
  EXPECT_EQ(container.Changes, 1);
  // Modified stays true after the update has ended and its change has been reported.
  EXPECT_TRUE(style.Modified());
  // A write of the assigned value changes nothing.
  style.SetColor(clRed);
  EXPECT_EQ(container.Changes, 1);
  // An update without changes reports nothing.
  UpdateLocked(style, [] {});
  EXPECT_EQ(container.Changes, 1);
}

TEST(ContainerStyleCopy, AssignCopiesValuesControllerAndLookAndFeelAndResetClearsThem) {
  // Declared before the containers and so destroyed after them, which keeps the controller holder
  // around while styles still refer to its controller.
  TOwnedController<> controller;
  TFakeContainer source, dest;
  source.Style().SetStyleController(controller.Controller);
  source.Style().LookAndFeel().SetKind(lfFlat);
  source.Style().SetColor(clLime);
  source.Style().SetButtonStyle(btsHotFlat);
  source.Style().WritableFont().SetName("Tahoma");
  dest.Changes = 0;
  // Controller, look and feel, two plain values and the font all arrive in a single report, so
  // Assign has to group its writes as one update.
  dest.Style().Assign(source.Style());
  EXPECT_EQ(dest.Changes, 1);
  EXPECT_EQ(dest.Style().StyleController(), controller.Controller);
  EXPECT_EQ(dest.Style().LookAndFeel().Kind(), lfFlat);
  EXPECT_EQ(dest.Style().Color(), clLime);
  EXPECT_EQ(dest.Style().ButtonStyle(), btsHotFlat);
  EXPECT_EQ(dest.Style().Font().Name(), "Tahoma");
  EXPECT_EQ(dest.Style().AssignedValues(), source.Style().AssignedValues());

  // Resetting goes beyond the style's own values: the look and feel loses its assigned ones too,
  // the owner is asked to restore once, and the background drops from clLime to clWindow.
  dest.Style().ResetAssignedValues();
  EXPECT_TRUE(dest.Style().AssignedValues().Empty());
  EXPECT_TRUE(dest.Style().LookAndFeel().AssignedValues().Empty());
  EXPECT_EQ(dest.Owner.RestoreCount, 1);
  EXPECT_EQ(dest.Style().Color(), clWindow);
}

TEST(ContainerStyleDirectAccess, AnswersFixedValuesAndKeepsTheGivenFont) {
  TFakeStyleOwner owner;
  auto style = MakeObject<TmzEditStyle>(&owner, true, nullptr, StateNormal);
  TFont cellFont;
  cellFont.SetName("Tahoma");
  style->SetFont(cellFont);
  style->SetColor(clInfoBk);
  style->SetTextColor(clMaroon);
  style->SetTextStyle({fsItalic});
  EXPECT_EQ(style->StyleController(), nullptr);
  EXPECT_EQ(style->EffectiveStyleController(), nullptr);
  // Every value counts as assigned, although only four were written. The expression sets that many
  // low bits: a count of 3 would give 8 - 1 = 7, binary 111.
  EXPECT_EQ(style->AssignedValues().Bits(), (1u << mzEditStyleValueCount) - 1);
  EXPECT_EQ(&style->Font(), &cellFont);  // the same object, not a copy
  // Because the style refers to the caller's font, a later edit of cellFont shows through it at
  // once. The font therefore has to stay alive for as long as it is read through the style.
  cellFont.SetHeight(-30);
  EXPECT_EQ(style->Font().Height(), -30);
  EXPECT_EQ(style->Color(), clInfoBk);
  EXPECT_EQ(style->TextColor(), clMaroon);
  EXPECT_EQ(style->TextStyle(), TFontStyles{fsItalic});
  EXPECT_EQ(style->BorderColor(), clDefault);
  EXPECT_TRUE(style->Edges().Empty());
  EXPECT_FALSE(style->Shadow());
  EXPECT_TRUE(style->TransparentBorder());
  // Border style, hot tracking and button style: own when assigned, else the defaults.
  style->LookAndFeel().SetKind(lfStandard);
  EXPECT_EQ(style->BorderStyle(), ebs3D);
  EXPECT_TRUE(style->HotTrack());
  EXPECT_EQ(style->ButtonStyle(), btsDefault);
  style->SetBorderStyle(ebsNone);
  style->SetHotTrack(false);
  style->SetButtonStyle(btsSimple);
  EXPECT_EQ(style->BorderStyle(), ebsNone);
  EXPECT_FALSE(style->HotTrack());
  EXPECT_EQ(style->ButtonStyle(), btsSimple);
  // Writes that the direct-access style answers itself do not show.
  style->SetShadow(true);
  style->SetBorderColor(clRed);
  EXPECT_FALSE(style->Shadow());
  EXPECT_EQ(style->BorderColor(), clDefault);
}

TEST(ContainerStyles, AreCreatedAsOneNormalAndThreeStatesSharingTheCallback) {
  TFakeContainer container;
  const TmzContainerStyle* normal = &container.Styles->Style();
  // The missing master is what marks the normal style; the three state styles point back to it,
  // and that link is how they find the values they lack.
  EXPECT_EQ(normal->MasterStyle(), nullptr);
  for (TmzContainerStateItem state : {StateFocused, StateDisabled, StateHot}) {
    EXPECT_EQ(container.Styles->Styles(state).MasterStyle(), normal);
    EXPECT_EQ(container.Styles->Styles(state).State(), state);
    // One look and feel object serves all four, so a kind set through any of them applies to the
    // whole container.
    EXPECT_EQ(&container.Styles->Styles(state).LookAndFeel(), &normal->LookAndFeel());
  }
  EXPECT_NE(dynamic_cast<TmzEditStyle*>(&container.Styles->StyleHot()), nullptr);
  container.Changes = 0;
  container.StyleOf(StateDisabled).SetColor(clRed);
  container.StyleOf(StateHot).SetColor(clRed);
  // Two state styles each report their own write, which shows that the callback is wired to them
  // and not just to the normal style.
  EXPECT_EQ(container.Changes, 2);
}

}  // namespace
