// The check box's layout and painting through its view data, without a control.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "editors/mzCheckBox.h"
#include "lookandfeel/mzTheme.h"
#include "tests/core/PaintTestUtil.h"
#include "tests/editors/EditorsTestSupport.h"

namespace {

// Checks the check box's layout, states and drawn pixels by running its view data on an off-screen
// surface. Calculate keeps the order the work needs: build the view data from the shared
// Properties and Style, apply the test's setup, compute the geometry, apply the value, and paint
// if a surface was given. Some tests compare fields of the resulting view info and others read
// pixels back; those that need another mouse position or shift state build the view data
// themselves. Theming is set outside the fixture, so it is saved and switched off before each test
// and restored after it.
struct CheckBoxViewTest : testing::Test {
  std::unique_ptr<TmzCheckBoxProperties> Properties = MakeObject<TmzCheckBoxProperties>(nullptr);
  TFakeStyleOwner Owner;
  std::unique_ptr<TmzEditStyle> Style;
  TFont CellFont;
  bool WasThemeActive = false;

  void SetUp() override {
    WasThemeActive = IsThemeActive();
    // The colours and sizes expected below are those of unthemed drawing; only the gallery test
    // switches themes on.
    SetThemeActive(false);
    // Answered before the style is created, since the style is given this owner.
    Owner.UsesDefaultController = false;
    CellFont.SetColor(clBlack);
    // A fixed height, so that text extents do not depend on the default font.
    CellFont.SetHeight(-11);
    Style = MakeObject<TmzEditStyle>(&Owner, true, nullptr, StateNormal);
    Style->SetFont(CellFont);
    // Yellow is none of the colours expected of the check itself, so a yellow pixel shows that the
    // background was left visible.
    Style->SetColor(clYellow);
    Style->SetTextColor(clBlack);
    Style->LookAndFeel().SetKind(lfUltraFlat);
  }
  void TearDown() override { SetThemeActive(WasThemeActive); }

  // Lays out (and paints when ASurface is given) AValue in ABounds.
  std::unique_ptr<TmzCustomCheckBoxViewInfo> Calculate(
      const TRect& ABounds, bool AInplace, const TVariant& AValue,
      const std::function<void(TmzCustomCheckBoxViewData&)>& ASetup = {}, TPaintSurface* ASurface = nullptr) {
    // The layout needs a canvas even when nothing is painted, so a surface of one pixel serves for
    // that.
    TPaintSurface scratch(1, 1);
    TPaintSurface& surface = ASurface ? *ASurface : scratch;
    TmzCustomCheckBoxViewData data(Properties.get(), Style.get(), AInplace);
    // Insets of a cell's content: in a 60 x 20 cell the caption beside a left check ends at 60 - 2
    // = 58 and runs from 1 to 19 down.
    data.InplaceContentOffsets = {2, 1, 2, 1};
    // Runs before the layout, because caption, focus and pressed keys have an effect on it.
    if (ASetup) ASetup(data);
    auto info = MakeObject<TmzCustomCheckBoxViewInfo>();
    // The mouse at (-1, -1) lies outside the bounds, so the check is not drawn hot.
    data.CalculateViewInfo(surface.Canvas, ABounds, {-1, -1}, mbLeft, {}, *info, false);
    // Comes before Paint, which needs both the geometry and the value in the view info.
    data.EditValueToDrawValue(surface.Canvas, AValue, *info);
    if (ASurface) info->Paint(surface.Canvas);
    return info;
  }
};

TEST_F(CheckBoxViewTest, CheckAndCaptionRectanglesByAlignmentStandAloneAndInPlace) {
  struct TCase {
    const char* Name;
    bool Inplace;
    TAlignment Alignment;
    const char* Caption;
    bool UseAlignmentWhenInplace;
    TAlignment Used;
    // An empty Caption_ is expected where the check is centred, as no side is then left for text.
    TRect Check, Caption_;
  };
  // The check is 13 pixels wide and 3 away from the caption. Stand-alone, the area runs from 4 to
  // 121 - 4 = 117: a left check takes 4 to 17 and its caption starts at 20; a right check starts
  // at 104 and its caption ends at 101; a centred one starts at 4 + (113 - 13) / 2 = 54.
  const TCase cases[] = {
      // Stand-alone 121 x 21: 2 pixels of transparent border, 2 more around the check's area.
      {"alone left", false, taLeftJustify, "Ab", false, taLeftJustify, {4, 4, 17, 17}, {20, 4, 117, 17}},
      {"alone right", false, taRightJustify, "Ab", false, taRightJustify, {104, 4, 117, 17}, {4, 4, 101, 17}},
      {"alone center", false, taCenter, "Ab", false, taCenter, {54, 4, 67, 17}, {}},
      // In place 60 x 20: the check alone is centred whatever the alignment.
      {"cell no caption", true, taLeftJustify, "", false, taCenter, {23, 3, 36, 16}, {}},
      {"cell left caption", true, taLeftJustify, "Ab", false, taLeftJustify, {0, 3, 13, 16}, {16, 1, 58, 19}},
      {"cell right caption", true, taRightJustify, "Ab", false, taRightJustify, {47, 3, 60, 16}, {2, 1, 45, 19}},
      {"cell right by option", true, taRightJustify, "", true, taRightJustify, {47, 3, 60, 16}, {2, 1, 44, 19}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Properties is kept from case to case, so both settings are made anew in every round.
    Properties->Alignment().SetHorz(c.Alignment);
    Properties->SetUseAlignmentWhenInplace(c.UseAlignmentWhenInplace);
    // In the 60 x 20 cell the check is centred with integer division: (60 - 13) / 2 = 23 across
    // and (20 - 13) / 2 = 3 down.
    const TRect bounds = c.Inplace ? TRect{0, 0, 60, 20} : TRect{0, 0, 121, 21};
    const auto info = Calculate(bounds, c.Inplace, TVariant(false),
                                [&](TmzCustomCheckBoxViewData& AData) { AData.Caption = c.Caption; });
    EXPECT_EQ(info->Alignment, c.Used);
    EXPECT_EQ(info->CheckRect, c.Check);
    EXPECT_EQ(info->CaptionRect, c.Caption_);
    EXPECT_EQ(info->BorderWidth, 0) << "no frame of its own";
  }
}

TEST_F(CheckBoxViewTest, CheckWiderThanItsAreaLeavesNoCaption) {
  // With 4 pixels off each side, a width of 15 leaves 7, less than the 13 of the check, so the
  // caption has to be empty and not a rectangle of negative width.
  const auto info = Calculate({0, 0, 15, 21}, false, TVariant(false),
                              [](TmzCustomCheckBoxViewData& AData) { AData.Caption = "Ab"; });
  EXPECT_TRUE(info->CaptionRect.IsEmpty());
}

TEST_F(CheckBoxViewTest, FocusRectangleSurroundsTheCaptionTextOrTheWholeCaptionOrTheCheck) {
  const auto focused = [](TmzCustomCheckBoxViewData& AData) {
    AData.Caption = "Ab";
    AData.Focused = true;
  };
  auto info = Calculate({0, 0, 121, 21}, false, TVariant(false), focused);
  EXPECT_EQ(info->FocusRect.Left, info->CaptionRect.Left - 1);
  // The caption's area is 97 pixels wide, from 20 to 117, so the rectangle has to end left of 67.
  EXPECT_LT(info->FocusRect.Right, info->CaptionRect.Right - 50) << "only around the short text";
  EXPECT_GT(info->FocusRect.Width(), 4);

  Properties->SetFullFocusRect(true);
  info = Calculate({0, 0, 121, 21}, false, TVariant(false), focused);
  EXPECT_EQ(info->FocusRect, info->CaptionRect);

  Properties->Alignment().SetHorz(taCenter);
  info = Calculate({0, 0, 121, 21}, false, TVariant(false), focused);
  // A centred box has no caption, so the focus goes to the check, {54, 4, 67, 17} shrunk by 1 on
  // each side. The full focus rectangle is still switched on and makes no difference here.
  EXPECT_EQ(info->FocusRect, (TRect{55, 5, 66, 16}));

  info = Calculate({0, 0, 121, 21}, false, TVariant(false));
  EXPECT_TRUE(info->FocusRect.IsEmpty()) << "not focused";
}

TEST_F(CheckBoxViewTest, CaptionFlags) {
  struct TCase {
    const char* Name;
    bool Inplace, MultiLine;
    TAlignment Alignment;
    TmzTextFlags Flags;
  };
  // Right alignment moves the check and not the text, whose flags stay tfAlignLeft. Wrapped text
  // starts at the top when stand-alone but is centred vertically in place.
  const TCase cases[] = {
      {"single", false, false, taRightJustify, tfAlignLeft | tfShowPrefix | tfSingleLine | tfAlignVCenter},
      {"multi", false, true, taLeftJustify, tfAlignLeft | tfShowPrefix | tfWordBreak | tfDontClip | tfAlignTop},
      {"multi in place", true, true, taLeftJustify,
       tfAlignLeft | tfShowPrefix | tfWordBreak | tfDontClip | tfAlignVCenter},
      {"center", true, false, taCenter, tfAlignHCenter | tfShowPrefix | tfSingleLine | tfAlignVCenter},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Properties->SetMultiLine(c.MultiLine);
    Properties->Alignment().SetHorz(c.Alignment);
    const auto info = Calculate({0, 0, 121, 40}, c.Inplace, TVariant(false),
                                [](TmzCustomCheckBoxViewData& AData) { AData.Caption = "Ab"; });
    EXPECT_EQ(info->CaptionFlags, c.Flags);
  }
}

TEST_F(CheckBoxViewTest, BorderKindFollowsTheHotModeAndSetsTheRing) {
  struct TCase {
    TmzEditBorderStyle Style;
    TmzCheckBorderKind Idle, Hot;
  };
  // Only none, single and flat change to a heavier edge when hot; the other styles have the same
  // kind in both columns.
  const TCase cases[] = {{ebsNone, cbkNone, cbkFlatEdge},
                         {ebsSingle, cbkSingleLine, cbkThickLine},
                         {ebsThick, cbkThickLine, cbkThickLine},
                         {ebsFlat, cbkFlatEdge, cbk3DEdge},
                         {ebs3D, cbk3DEdge, cbk3DEdge},
                         {ebsUltraFlat, cbkUltraFlatLine, cbkUltraFlatLine},
                         {ebsOffice11, cbkOffice11Line, cbkOffice11Line}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Style);
    EXPECT_EQ(TmzCustomCheckBoxViewData::CheckBorderKindOf(c.Style, 0), c.Idle);
    // The value 1 must give the same kind as 0; only 2 selects the hot one.
    EXPECT_EQ(TmzCustomCheckBoxViewData::CheckBorderKindOf(c.Style, 1), c.Idle);
    EXPECT_EQ(TmzCustomCheckBoxViewData::CheckBorderKindOf(c.Style, 2), c.Hot);
  }
  // A focused single box draws a thick frame; with hot tracking off it stays single.
  Style->SetBorderStyle(ebsSingle);
  const auto focused = [](TmzCustomCheckBoxViewData& AData) { AData.Focused = true; };
  auto info = Calculate({0, 0, 60, 20}, true, TVariant(false), focused);
  EXPECT_EQ(info->CheckBorderKind, cbkThickLine);
  // Inset and frame share the 2 pixels around the check's inner area: the thick line uses both and
  // leaves no inset, while the single line below leaves an inset of 1.
  EXPECT_EQ(info->CheckInset + info->CheckFrameWidth, 2);
  EXPECT_EQ(info->CheckInset, 0);
  Style->SetHotTrack(false);
  info = Calculate({0, 0, 60, 20}, true, TVariant(false), focused);
  EXPECT_EQ(info->CheckBorderKind, cbkSingleLine);
  EXPECT_EQ(info->CheckInset, 1);
}

TEST_F(CheckBoxViewTest, CheckButtonStateFollowsEnabledKeyAndMouse) {
  TPaintSurface surface(1, 1);
  struct TCase {
    const char* Name;
    bool Enabled, PressedByKey, PressedByMouse, Selected;
    // The point is tested against the whole 60 x 20 cell: (5, 5) lies left of the centred check,
    // which starts at x = 23, and still makes it hot.
    TPoint Mouse;
    TShiftState Shift;
    TmzCheckButtonState State;
  };
  // The cases fix the precedence. Disabled wins over a held key, a held key needs no mouse, and a
  // selected cell does not turn hot. A mouse press shows only if it began on the check
  // (PressedByMouse), the button is still down and the pointer is inside; (80, 5) is beyond the 60
  // pixels.
  const TCase cases[] = {
      {"disabled", false, true, false, false, {5, 5}, {}, cbstDisabled},
      {"space held", true, true, false, false, {-1, -1}, {}, cbstPressed},
      {"selected", true, false, false, true, {5, 5}, {}, cbstNormal},
      {"hover", true, false, false, false, {5, 5}, {}, cbstHot},
      {"pressed on it", true, false, true, false, {5, 5}, {ssLeft}, cbstPressed},
      {"button held from elsewhere", true, false, false, false, {5, 5}, {ssLeft}, cbstNormal},
      {"outside", true, false, true, false, {80, 5}, {ssLeft}, cbstNormal},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Built here and not through Calculate, which always passes a mouse outside and no shift
    // state.
    TmzCustomCheckBoxViewData data(Properties.get(), Style.get(), true);
    data.Enabled = c.Enabled;
    data.PressedByKey = c.PressedByKey;
    data.PressedByMouse = c.PressedByMouse;
    data.Selected = c.Selected;
    TmzCustomCheckBoxViewInfo info;
    data.CalculateViewInfo(surface.Canvas, {0, 0, 60, 20}, c.Mouse, mbLeft, c.Shift, info, true);
    EXPECT_EQ(info.CheckButtonState, c.State);
  }
}

TEST_F(CheckBoxViewTest, AHostRepaintsTheCheckWhenOnlyItsLookChanged) {
  TPaintSurface surface(1, 1);
  const auto calculate = [&](TPoint AMouse, const TVariant& AValue) {
    TmzCustomCheckBoxViewData data(Properties.get(), Style.get(), true);
    auto info = MakeObject<TmzCustomCheckBoxViewInfo>();
    data.CalculateViewInfo(surface.Canvas, {0, 0, 60, 20}, AMouse, mbLeft, {}, *info, false);
    data.EditValueToDrawValue(surface.Canvas, AValue, *info);
    return info;
  };
  const auto normal = calculate({-1, -1}, TVariant(false));
  // The new view info is asked what differs from the old one; with equal state and value there is
  // nothing to repaint.
  EXPECT_TRUE(calculate({-1, -1}, TVariant(false))->GetUpdateRegion(*normal)->Empty());
  const TRect hot = calculate({5, 5}, TVariant(false))->GetUpdateRegion(*normal)->BoundsRect();
  // When the check turns hot the region may be larger than the check but has to cover it; for a
  // changed value it has to be exactly the check.
  EXPECT_EQ(IntersectRect(hot, normal->CheckRect), normal->CheckRect) << "hot";
  EXPECT_EQ(calculate({-1, -1}, TVariant(true))->GetUpdateRegion(*normal)->BoundsRect(), normal->CheckRect)
      << "checked";
}

// The in-place check in a 120 x 20 cell sits at (53, 3)-(66, 16); its mark area is (55, 5)-(64, 14)
// and (56, 8) is a pixel of the tick.
TEST_F(CheckBoxViewTest, DrawnCheckPixelsInUltraFlatAndFlatKinds) {
  struct TCase {
    const char* Name;
    TmzLookAndFeelKind Kind;
    TVariant Value;
    TmzCheckBoxNullValueShowingStyle NullStyle;
    TColor Ring, Frame, Fill, Mark;  // at (53, 9), (54, 9), (55, 5), (56, 8)
  };
  // Ultra flat leaves the outer ring at x = 53 to the background and draws its frame at 54, while
  // flat uses both pixels for its edge. A null value shows a mark in clBtnShadow when grayed, no
  // mark on the face colour when inactive, and the look of false when unchecked.
  const TCase cases[] = {
      {"ultra flat unchecked", lfUltraFlat, TVariant(false), nssGrayedChecked, clYellow, clBtnShadow, clWindow,
       clWindow},
      {"ultra flat checked", lfUltraFlat, TVariant(true), nssGrayedChecked, clYellow, clBtnShadow, clWindow,
       clBtnText},
      {"ultra flat null grayed checked", lfUltraFlat, TVariant::Null(), nssGrayedChecked, clYellow, clBtnShadow,
       clWindow, clBtnShadow},
      {"ultra flat null inactive", lfUltraFlat, TVariant::Null(), nssInactive, clYellow, clBtnShadow, clBtnFace,
       clBtnFace},
      {"flat unchecked", lfFlat, TVariant(false), nssGrayedChecked, clBtnShadow, clBtnFace, clWindow, clWindow},
      {"flat checked", lfFlat, TVariant(true), nssGrayedChecked, clBtnShadow, clBtnFace, clWindow, clBtnText},
      {"flat null grayed checked", lfFlat, TVariant::Null(), nssGrayedChecked, clBtnShadow, clBtnFace, clBtnFace,
       clBtnShadow},
      {"flat null unchecked", lfFlat, TVariant::Null(), nssUnchecked, clBtnShadow, clBtnFace, clWindow, clWindow},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Style->LookAndFeel().SetKind(c.Kind);
    Properties->SetNullStyle(c.NullStyle);
    TPaintSurface surface(120, 20);
    const auto info = Calculate({0, 0, 120, 20}, true, c.Value, {}, &surface);
    // Stops the case here if the check has moved, because the pixel positions below hold for this
    // rectangle only.
    ASSERT_EQ(info->CheckRect, (TRect{53, 3, 66, 16}));
    // The expected colours are system colours, which have to be resolved before they can equal a
    // pixel.
    EXPECT_EQ(surface.At(53, 9), ColorToRGB(c.Ring));
    EXPECT_EQ(surface.At(54, 9), ColorToRGB(c.Frame));
    EXPECT_EQ(surface.At(55, 5), ColorToRGB(c.Fill));
    EXPECT_EQ(surface.At(56, 8), ColorToRGB(c.Mark));
    EXPECT_EQ(surface.At(5, 5), ColorToRGB(clYellow)) << "the background";
  }
}

TEST_F(CheckBoxViewTest, GlyphStripImageIsDrawnInsteadOfTheCheck) {
  // Four 10 x 10 images in red, green, blue, black; the box's check takes the image's size.
  TBitmap& glyph = Properties->Glyph();
  glyph.SetSize(40, 10);
  const TColor colors[] = {clRed, clLime, clBlue, clBlack};
  for (int i = 0; i < 4; ++i)
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) glyph.SetPixel(i * 10 + x, y, colors[i]);
  // None of the four images contains fuchsia, so no pixel of them becomes transparent.
  glyph.SetTransparentColor(clFuchsia);
  // Cuts the 40-pixel strip into four images of 10 pixels each.
  Properties->SetGlyphCount(4);
  struct TCase {
    TVariant Value;
    bool Pressed;
    TColor Color;
  };
  // The image index is the checked state plus 2 when pressed: unchecked 0 red, checked 1 green,
  // pressed unchecked 2 blue, pressed checked 3 black.
  const TCase cases[] = {{TVariant(false), false, clRed},
                         {TVariant(true), false, clLime},
                         {TVariant(false), true, clBlue},
                         {TVariant(true), true, clBlack}};
  for (const TCase& c : cases) {
    TPaintSurface surface(60, 20);
    const auto info = Calculate(
        {0, 0, 60, 20}, true, c.Value, [&](TmzCustomCheckBoxViewData& AData) { AData.PressedByKey = c.Pressed; },
        &surface);
    // The 10-pixel image is centred in the cell, (60 - 10) / 2 = 25 and (20 - 10) / 2 = 5, so (30,
    // 10) is in its middle.
    ASSERT_EQ(info->CheckRect, (TRect{25, 5, 35, 15}));
    EXPECT_EQ(surface.At(30, 10), ColorToRGB(c.Color));
  }
}

TEST_F(CheckBoxViewTest, EditSizeOfAnInPlaceCheck) {
  // A very small font keeps the text lower than the check, so the expected heights of 13 and 15
  // come from the check.
  CellFont.SetHeight(-6);
  Style->SetFont(CellFont);
  TPaintSurface surface(1, 1);
  struct TCase {
    TmzLookAndFeelKind Kind;
    TSize Size;
  };
  // Ultra flat keeps a 1-pixel gap inside the check (13 + 2 * 0); flat none (13 + 2 * 1).
  for (const TCase& c : {TCase{lfUltraFlat, {17, 13}}, TCase{lfFlat, {17, 15}}}) {
    Style->LookAndFeel().SetKind(c.Kind);
    TmzCustomCheckBoxViewData data(Properties.get(), Style.get(), true);
    EXPECT_EQ(data.GetEditSize(surface.Canvas, TVariant(true), {}), c.Size);
  }
  // A caption beside the check widens it.
  Properties->SetUseAlignmentWhenInplace(true);
  TmzCustomCheckBoxViewData data(Properties.get(), Style.get(), true);
  data.Caption = "Caption";
  // The width has to exceed the 13 of the check, the gap of 3 and 10 more for the text.
  EXPECT_GT(data.GetEditSize(surface.Canvas, TVariant(true), {}).cx, 13 + 3 + 10);
}

// Renders the stand-alone box in every kind, state and value to MZ_GALLERY_DIR/checkbox-<kind>.png:
// rows normal, hot, focused, disabled; columns unchecked, checked, grayed.
TEST_F(CheckBoxViewTest, GalleryOfKindsStatesAndValues) {
  struct TKind {
    const char* Name;
    TmzLookAndFeelKind Kind;
    bool Native;
  };
  const TKind kinds[] = {{"Flat", lfFlat, false},
                         {"Standard", lfStandard, false},
                         {"UltraFlat", lfUltraFlat, false},
                         {"Office11", lfOffice11, false},
                         {"Native", lfStandard, true}};
  constexpr int CellWidth = 150, CellHeight = 24;
  const TVariant values[] = {TVariant(false), TVariant(true), TVariant::Null()};
  for (const TKind& kind : kinds) {
    SCOPED_TRACE(kind.Name);
    // Replaces the fixture's setting for this kind; TearDown restores the one found before the
    // test.
    SetThemeActive(kind.Native);
    TFakeContainer container(ContainerStyleClassOf<TmzEditStyle>(), true);
    // Look and colour are set on the normal style alone, while the other rows draw with the
    // container's hot, focused and disabled styles.
    TmzEditStyle& normal = container.Style();
    normal.LookAndFeel().SetKind(kind.Kind);
    normal.LookAndFeel().SetNativeStyle(kind.Native);
    normal.SetColor(clBtnFace);
    TPaintSurface surface(3 * CellWidth, 4 * CellHeight);
    for (int row = 0; row < 4; ++row) {
      const TmzContainerStateItem state = row == 0   ? StateNormal
                                          : row == 1 ? StateHot
                                          : row == 2 ? StateFocused
                                                     : StateDisabled;
      for (int column = 0; column < 3; ++column) {
        TmzCustomCheckBoxViewData data(Properties.get(), &container.StyleOf(state), false);
        data.Caption = "Cell &Auto Height";
        // Picking the state's style is not enough: the enabled and focused flags and the mouse
        // position have to match it.
        data.Enabled = state != StateDisabled;
        data.Focused = state == StateFocused;
        const TRect bounds = Bounds(column * CellWidth, row * CellHeight, CellWidth, CellHeight);
        // Relative to the cell's own corner, since the cells lie side by side on one surface.
        const TPoint mouse = state == StateHot ? TPoint{bounds.Left + 5, bounds.Top + 5} : TPoint{-1, -1};
        TmzCustomCheckBoxViewInfo info;
        data.CalculateViewInfo(surface.Canvas, bounds, mouse, mbLeft, {}, info, false);
        data.EditValueToDrawValue(surface.Canvas, values[column], info);
        info.Paint(surface.Canvas);
        if (state == StateHot) {
          EXPECT_EQ(info.CheckButtonState, cbstHot);
        }
      }
    }
    // The three values look different in every state.
    for (int row = 0; row < 4; ++row) {
      // Joins the colours of a cell's leftmost 30 pixel columns into a string, so that two
      // pictures can be compared. The caption is the same in all three columns, so a difference
      // comes from the check.
      const auto image = [&](int AColumn) {
        std::string pixels;
        for (int y = row * CellHeight; y < (row + 1) * CellHeight; ++y)
          for (int x = AColumn * CellWidth; x < AColumn * CellWidth + 30; ++x)
            pixels += std::to_string(surface.At(x, y)) + ",";
        return pixels;
      };
      // EXPECT_TRUE keeps the long pixel strings out of the failure message, where EXPECT_NE would
      // print them.
      EXPECT_TRUE(image(0) != image(1)) << "unchecked and checked, row " << row;
      // Disabled, the drawn kinds show checked and grayed alike (a gray mark on a gray face).
      if (row != 3 || kind.Native) {
        EXPECT_TRUE(image(1) != image(2)) << "checked and grayed, row " << row;
      }
    }
    // Without the variable no picture is written, and the test still makes its comparisons.
    if (const char* dir = std::getenv("MZ_GALLERY_DIR"))
      surface.Bitmap.SaveToFile(std::string(dir) + "/checkbox-" + kind.Name + ".png");
  }
}

}  // namespace
