/*
 * Checks the layout, colours and states that the view data computes for an editor from its
 * properties, its style and a few flags. The fixture's Calculate runs the computation over a fixed
 * cell and hands back the view info, which the tests compare with rectangles worked out by hand.
 * Flags such as Focused, Selected and Enabled are inputs and have to be set before that call. No
 * editor or window is involved; the surface serves for measuring text.
 */
#include "editors/mzEditViewData.h"

#include <gtest/gtest.h>

#include "lookandfeel/mzOffice11Painter.h"
#include "platform/ui/SystemMetrics.h"
#include "tests/core/PaintTestUtil.h"
#include "tests/editors/EditorsTestSupport.h"

namespace {

// Expected rectangles follow from this size: a border 2 wide on each side leaves (2, 2, 118, 18).
const TRect CellBounds{0, 0, 120, 20};

// A properties object, an owner and a style without controller, and a surface to measure and paint on.
struct TViewDataFixture : testing::Test {
  std::unique_ptr<TTextProperties> Properties = MakeObject<TTextProperties>(nullptr);
  TFakeStyleOwner Owner;
  // Built on a pointer to Owner, so it is declared after it: members are destroyed in reverse
  // order and the style goes first.
  std::unique_ptr<TmzEditStyle> Style;
  TPaintSurface Surface{CellBounds.Width(), CellBounds.Height()};

  void SetUp() override {
    // Set before the style is made, so the style never sees an owner with a default controller.
    Owner.UsesDefaultController = false;
    Style = MakeObject<TmzEditStyle>(&Owner, false, nullptr, StateNormal);
    // Pins the look, so the results do not depend on what the look and feel starts with.
    Style->LookAndFeel().SetKind(lfStandard);
  }
  // A new view info, kept until the test ends.
  TmzCustomEditViewInfo& Calculate(TmzCustomEditViewData& AData, TPoint AMouse = {-1, -1}, TShiftState AShift = {},
                                   bool AMouseEvent = false) {
    // The vector holds pointers, so the returned reference stays valid when later calls make the
    // vector grow. Tests can keep several results side by side.
    TmzCustomEditViewInfo& info = *Infos.emplace_back(MakeObject<TmzCustomEditViewInfo>());
    // The default mouse point (-1, -1) lies outside the cell, so nothing is hot unless a test
    // passes a point.
    AData.CalculateViewInfo(Surface.Canvas, CellBounds, AMouse, mbLeft, AShift, info, AMouseEvent);
    return info;
  }
  std::vector<std::unique_ptr<TmzCustomEditViewInfo>> Infos;
  // A width of 0 means no width of its own: the button is then sized by its content or by the
  // scroll bar.
  TmzEditButton& AddButton(TmzEditButtonKind AKind, int AWidth = 0, bool ALeft = false) {
    TmzEditButton& button = Properties->Buttons().Add();
    button.SetKind(AKind);
    button.SetWidth(AWidth);
    button.SetLeftAlignment(ALeft);
    return button;
  }
};

using EditViewDataLayout = TViewDataFixture;

TEST_F(EditViewDataLayout, ClientExtentByBorderStyleEdgesShadowAndPlace) {
  // A shadow takes 3 more from the right and the bottom: 118 becomes 115, and 120 becomes 117
  // without a border. Edges that are not drawn take no space, so a 3D border with left and top
  // alone still reaches 120 and 20.
  const struct {
    const char* Name;
    bool Inplace;
    bool TransparentBorder;
    TmzEditBorderStyle Border;
    TmzBorders Edges;
    bool Shadow;
    TRect BorderRect;
  } cases[] = {
      {"transparent border", false, true, ebs3D, mzBordersAll, false, {2, 2, 118, 18}},
      {"transparent border, shadow", false, true, ebsSingle, mzBordersAll, true, {2, 2, 115, 15}},
      {"single", false, false, ebsSingle, mzBordersAll, false, {1, 1, 119, 19}},
      {"thick", false, false, ebsThick, mzBordersAll, false, {2, 2, 118, 18}},
      {"3D left and top", false, false, ebs3D, {bLeft, bTop}, false, {2, 2, 120, 20}},
      {"ultra flat draws single", false, false, ebsUltraFlat, mzBordersAll, false, {1, 1, 119, 19}},
      {"none", false, false, ebsNone, mzBordersAll, false, {0, 0, 120, 20}},
      {"none with shadow", false, false, ebsNone, mzBordersAll, true, {0, 0, 117, 17}},
      {"in place takes the host's offsets", true, false, ebs3D, mzBordersAll, true, {2, 1, 117, 18}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Style->SetTransparentBorder(c.TransparentBorder);
    Style->SetBorderStyle(c.Border);
    Style->SetEdges(c.Edges);
    Style->SetShadow(c.Shadow);
    TmzCustomEditViewData data(Properties.get(), Style.get(), c.Inplace);
    // Set in each case but used in place only. There 2, 1, 3 and 2 are taken from left, top, right
    // and bottom, giving (2, 1, 117, 18), and border style and shadow add nothing.
    data.InplaceContentOffsets = {2, 1, 3, 2};
    const TmzCustomEditViewInfo& info = Calculate(data);
    EXPECT_EQ(info.BorderRect, c.BorderRect);
    // Without buttons nothing is cut from the area inside the border.
    EXPECT_EQ(info.ClientRect, c.BorderRect);
    if (c.Inplace) {
      EXPECT_EQ(info.BorderStyle, cbsNone);
    }
  }
}

TEST_F(EditViewDataLayout, BorderStyleWidthAndColourFollowTheState) {
  // Focus highlights an ultra flat border, and so does the mouse, but the latter just with hot
  // tracking on. The focused single border keeps its colour.
  const struct {
    TmzEditBorderStyle Border;
    bool Focused;
    bool MouseOver;
    bool HotTrack;
    TmzContainerBorderStyle Expected;
    int Width;
    TColor Color;
  } cases[] = {
      {ebsUltraFlat, false, false, true, cbsSingle, 1, clBtnShadow},
      {ebsUltraFlat, true, false, true, cbsSingle, 1, clHighlight},
      {ebsUltraFlat, false, true, true, cbsSingle, 1, clHighlight},
      {ebsUltraFlat, false, true, false, cbsSingle, 1, clBtnShadow},
      {ebsOffice11, true, false, true, cbsSingle, 1, Office11Colors().HighlightBorder},
      {ebsSingle, true, false, true, cbsSingle, 1, clWindowFrame},
      {ebsThick, false, false, true, cbsThick, 2, clWindowFrame},
      {ebsFlat, false, false, true, cbsFlat, 2, clWindowFrame},
      {ebs3D, false, false, true, cbs3D, 2, clWindowFrame},
      {ebsNone, false, false, true, cbsNone, 0, clWindowFrame},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "border " << c.Border << " focused " << c.Focused << " hot "
                                    << c.MouseOver);
    Style->SetBorderStyle(c.Border);
    Style->SetHotTrack(c.HotTrack);
    TmzCustomEditViewData data(Properties.get(), Style.get(), false);
    data.Focused = c.Focused;
    const TmzCustomEditViewInfo& info = Calculate(data, c.MouseOver ? TPoint{5, 5} : TPoint{-1, -1});
    EXPECT_EQ(info.BorderStyle, c.Expected);
    EXPECT_EQ(info.BorderWidth, c.Width);
    EXPECT_EQ(info.BorderColor, c.Color);
    // The hot state follows the mouse even where hot tracking is off; that setting affects the
    // colour alone.
    EXPECT_EQ(info.StateFlags.Contains(StateHot), c.MouseOver);
  }
}

TEST_F(EditViewDataLayout, ButtonsAreCutFromTheClientAreaByTheirWidths) {
  Style->SetTransparentBorder(false);
  Style->SetBorderStyle(ebsSingle);  // client area (1, 1, 119, 19)
  AddButton(bkEllipsis, 20);
  AddButton(bkGlyph, 0, true).Glyph().SetSize(10, 8);
  AddButton(bkDown);
  TmzEditButton& hidden = AddButton(bkDown);
  // A hidden button gets no view info, so the text button, fifth in the collection, is entry 3
  // below.
  hidden.SetVisible(false);
  TmzEditButton& text = AddButton(bkText);
  text.SetCaption("&Go");
  TmzCustomEditViewData data(Properties.get(), Style.get(), false);
  const TmzCustomEditViewInfo& info = Calculate(data);
  ASSERT_EQ(info.ButtonsInfo.size(), 4u);
  // The expected width has to be measured with the font that the view data uses.
  Surface.Canvas.Font().Assign(Style->Font());
  // The ampersand marks the access key and is neither measured nor shown. A short caption cannot
  // make the button narrower than the scroll bar measure.
  const int textWidth = std::max(Surface.Canvas.MeasureTextWidth("Go") + 3 + 4, GetHScrollBarHeight());
  const int scrollBar = GetHScrollBarHeight();
  // Right-hand buttons are cut from 119 inwards in collection order: 119 - 20 = 99, then the
  // scroll bar width, then the text button. The left one grows from 1 to 15, its glyph width of 10
  // plus 4.
  EXPECT_EQ(info.ButtonsInfo[0].Bounds, (TRect{99, 1, 119, 19}));             // own width, from the right
  EXPECT_EQ(info.ButtonsInfo[1].Bounds, (TRect{1, 1, 15, 19}));               // glyph + margins, left
  EXPECT_EQ(info.ButtonsInfo[2].Bounds, (TRect{99 - scrollBar, 1, 99, 19}));  // scroll bar height
  EXPECT_EQ(info.ButtonsInfo[3].Bounds, (TRect{99 - scrollBar - textWidth, 1, 99 - scrollBar, 19}));
  EXPECT_EQ(info.ButtonsInfo[3].VisibleCaption, "Go");
  EXPECT_EQ(info.ClientRect, (TRect{15, 1, 99 - scrollBar - textWidth, 19}));
  EXPECT_EQ(data.LeftButtonsFirst(), 1);
  EXPECT_EQ(data.RightButtonsFirst(), 0);
  // One past the last right-hand button, whose index is 3.
  EXPECT_EQ(data.RightButtonsLast(), 4);
  EXPECT_FALSE(info.ButtonsInfo[2].IsSingleDownButton);
}

// Three buttons of 100 share 120: the first gets 100, the second the 20 that remain, the third 0.
// The third keeps its entry, so indexes still match the collection.
TEST_F(EditViewDataLayout, AButtonNeverExceedsTheSpaceLeft) {
  Style->SetTransparentBorder(false);
  Style->SetBorderStyle(ebsNone);
  AddButton(bkEllipsis, 100);
  AddButton(bkEllipsis, 100);
  AddButton(bkEllipsis, 100);
  TmzCustomEditViewData data(Properties.get(), Style.get(), false);
  const TmzCustomEditViewInfo& info = Calculate(data);
  ASSERT_EQ(info.ButtonsInfo.size(), 3u);
  EXPECT_EQ(info.ButtonsInfo[0].Bounds.Width(), 100);
  EXPECT_EQ(info.ButtonsInfo[1].Bounds.Width(), 20);
  EXPECT_EQ(info.ButtonsInfo[2].Bounds.Width(), 0);
  EXPECT_TRUE(info.ClientRect.IsEmpty());
}

TEST_F(EditViewDataLayout, ButtonTransparencyHidesOrShowsButtons) {
  AddButton(bkDown);
  // ebtHideInactive goes by focus and ebtHideUnselected by selection. ebtAlways stays transparent
  // with the focus, while ebtInactive turns opaque.
  const struct {
    TmzEditButtonTransparency Transparency;
    bool Focused;
    bool Selected;
    size_t Count;
    bool Transparent;
  } cases[] = {
      {ebtNone, false, false, 1, false},          {ebtHideInactive, false, false, 0, false},
      {ebtHideInactive, true, false, 1, false},   {ebtHideUnselected, false, false, 0, false},
      {ebtHideUnselected, false, true, 1, false}, {ebtAlways, true, false, 1, true},
      {ebtInactive, false, false, 1, true},       {ebtInactive, true, false, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "transparency " << c.Transparency << " focused " << c.Focused);
    Style->SetButtonTransparency(c.Transparency);
    TmzCustomEditViewData data(Properties.get(), Style.get(), false);
    data.Focused = c.Focused;
    data.Selected = c.Selected;
    const TmzCustomEditViewInfo& info = Calculate(data);
    // Stops the test on a wrong count, before the first entry is read.
    ASSERT_EQ(info.ButtonsInfo.size(), c.Count);
    if (c.Count) {
      EXPECT_EQ(info.ButtonsInfo[0].Transparent, c.Transparent);
      EXPECT_TRUE(info.ButtonsInfo[0].IsSingleDownButton);
    }
  }
}

TEST_F(EditViewDataLayout, ButtonStatesFollowTheMouseAndEnabled) {
  Style->SetBorderStyle(ebsNone);
  Style->SetTransparentBorder(false);
  AddButton(bkDown, 20);
  AddButton(bkDown, 20).SetEnabled(false);
  TmzCustomEditViewData data(Properties.get(), Style.get(), false);
  // Without a border the buttons cover 100 to 120 and 80 to 100, so x = 110 is over the first.
  const TmzCustomEditViewInfo& hot = Calculate(data, {110, 5});
  EXPECT_EQ(hot.ButtonsInfo[0].ButtonState, ebstHot);
  EXPECT_EQ(hot.HotButton, 0);
  EXPECT_EQ(hot.ButtonsInfo[1].ButtonState, ebstDisabled);
  // The same point, now with the left button held and the call marked as a mouse event, makes the
  // button pressed instead of hot.
  const TmzCustomEditViewInfo& pressed = Calculate(data, {110, 5}, {ssLeft}, true);
  EXPECT_EQ(pressed.ButtonsInfo[0].ButtonState, ebstPressed);
  EXPECT_EQ(pressed.PressedButton, 0);
  EXPECT_EQ(pressed.ButtonAt({110, 5}), 0);
  EXPECT_EQ(pressed.ButtonAt({10, 5}), -1);
  // Disabling the editor overrides the rest: the hot state is gone although the mouse is still
  // over the cell, and the enabled button is drawn disabled too.
  data.Enabled = false;
  const TmzCustomEditViewInfo& disabled = Calculate(data, {110, 5});
  EXPECT_EQ(disabled.StateFlags, TmzContainerState{StateDisabled});
  EXPECT_EQ(disabled.ButtonsInfo[0].ButtonState, ebstDisabled);
}

TEST_F(EditViewDataLayout, EffectiveButtonAndPopupBorderStyles) {
  // In place, the look and feel kind decides: four kinds give four button styles under the same
  // border. Standing alone, the kind stays flat and the border style decides.
  const struct {
    bool Inplace;
    TmzLookAndFeelKind Kind;
    TmzEditBorderStyle Border;
    TmzEditButtonStyle Button;
    TmzEditPopupBorderStyle Popup;
  } cases[] = {
      {true, lfFlat, ebs3D, btsFlat, epbsFlat},
      {true, lfStandard, ebs3D, bts3D, epbsFrame3D},
      {true, lfUltraFlat, ebs3D, btsUltraFlat, epbsSingle},
      {true, lfOffice11, ebs3D, btsOffice11, epbsSingle},
      {false, lfFlat, ebsNone, btsSimple, epbsFlat},
      {false, lfFlat, ebsSingle, btsHotFlat, epbsSingle},
      {false, lfFlat, ebsFlat, btsFlat, epbsFlat},
      {false, lfFlat, ebsUltraFlat, btsUltraFlat, epbsSingle},
      {false, lfFlat, ebsOffice11, btsOffice11, epbsSingle},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "inplace " << c.Inplace << " kind " << c.Kind << " border " << c.Border);
    Style->LookAndFeel().SetKind(c.Kind);
    Style->SetBorderStyle(c.Border);
    TmzCustomEditViewData data(Properties.get(), Style.get(), c.Inplace);
    const TmzCustomEditViewInfo& info = Calculate(data);
    EXPECT_EQ(info.ButtonStyle, c.Button);
    EXPECT_EQ(info.PopupBorderStyle, c.Popup);
  }
}

TEST_F(EditViewDataLayout, MoveByCopyAndTheRegionThatDiffers) {
  AddButton(bkDown, 16);
  AddButton(bkEllipsis, 16);
  TmzCustomEditViewData data(Properties.get(), Style.get(), false);
  TmzCustomEditViewInfo& a = Calculate(data);
  // The text is filled in by this second step, so Assign is tested on a view info that holds a
  // drawn value as well as a layout.
  data.EditValueToDrawValue(Surface.Canvas, TVariant("abc"), a);
  TmzCustomEditViewInfo b;
  b.Assign(a);
  EXPECT_TRUE(b.GetUpdateRegion(a)->Empty());
  EXPECT_EQ(b.Text, "abc");

  // One button differs, so that button's rectangle is enough to repaint.
  b.ButtonsInfo[1].ButtonState = ebstHot;
  EXPECT_EQ(b.GetUpdateRegion(a)->BoundsRect(), a.ButtonsInfo[1].Bounds);
  // A changed border colour touches the outside of the cell, so the region grows to the full
  // bounds and covers the button too.
  b.BorderColor = clRed;
  EXPECT_EQ(b.GetUpdateRegion(a)->BoundsRect(), a.Bounds);

  // Takes back the two changes, so the move is tested on an equal copy.
  b.Assign(a);
  b.MoveBy(10, 5);
  TRect moved = a.ButtonsInfo[0].Bounds;
  OffsetRect(moved, 10, 5);
  EXPECT_EQ(b.ButtonsInfo[0].Bounds, moved);
  TRect text = a.TextRect;
  OffsetRect(text, 10, 5);
  EXPECT_EQ(b.TextRect, text);
}

TEST_F(EditViewDataLayout, EditSizeCoversTextExtentAndButtons) {
  Style->SetTransparentBorder(false);
  Style->SetBorderStyle(ebsSingle);
  AddButton(bkEllipsis, 12);
  TmzCustomEditViewData data(Properties.get(), Style.get(), false);
  const TSize size = data.GetEditSize(Surface.Canvas, TVariant("Hello"), {0, 0});
  Surface.Canvas.Font().Assign(Style->Font());
  // The text, a border of 1 on each side and the button of 12. The height has no button part, just
  // the font and the border.
  EXPECT_EQ(size.cx, Surface.Canvas.MeasureTextWidth("Hello") + 2 + 12);
  EXPECT_EQ(size.cy, Surface.Canvas.FontHeight(Style->Font()) + 2);
}

TEST_F(EditViewDataLayout, LinesThatDoNotFitStartAtTheTopOtherwiseKeepTheAlignment) {
  Properties->Alignment().SetVert(taVCenter);
  // Centring is asked for in each case. Two lines in a height of 20 do not fit and start at the
  // top, so the first line stays readable; in 60 they fit and stay centred.
  const struct {
    const char* Text;
    int Height;
    TmzTextFlags Vert;
  } cases[] = {
      {"First\nSecond", 20, tfAlignTop},
      {"First\nSecond", 60, tfAlignVCenter},
      {"Single", 20, tfAlignVCenter},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Text << " in " << c.Height);
    TmzCustomEditViewData data(Properties.get(), Style.get(), true);
    TmzCustomEditViewInfo info;
    // Called directly, because the height varies and Calculate always uses the fixed cell.
    data.CalculateViewInfo(Surface.Canvas, {0, 0, 120, c.Height}, {-1, -1}, mbLeft, {}, info, false);
    data.EditValueToDrawValue(Surface.Canvas, TVariant(c.Text), info);
    // The mask keeps the three vertical bits, so other text flags cannot disturb the comparison.
    EXPECT_EQ(info.TextFlags & (tfAlignTop | tfAlignVCenter | tfAlignBottom), c.Vert);
  }
}

}  // namespace
