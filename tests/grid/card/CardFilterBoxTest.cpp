/*
 * Exercises the filter box of a card view: when it shows, where it and its four buttons sit, what
 * they do under the mouse, and what gets painted. The CardFilterBox fixture fills six records,
 * applies filters through FilterByCity and sends mouse input to the view's controller through
 * Click. Both helpers end with a relayout, because bounds are read back from the layout and would
 * otherwise describe the state before the change. A test therefore calls Layout first to give the
 * view its size, then changes settings or filters, then measures. Painting is checked by drawing
 * on off-screen surfaces and comparing pixels, often against a reference drawn directly by the
 * look's painter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/mzMouseTracking.h"
#include "data/mzFilterCriteria.h"
#include "grid/card/mzGridCardViewPainter.h"
#include "grid/framework/mzGridSite.h"
#include "grid/table/mzGridFilterUI.h"
#include "grid/table/mzGridFilterViewInfo.h"
#include "grid/table/mzGridTableController.h"
#include "lookandfeel/mzLookAndFeelPainters.h"
#include "platform/base/UpdateLock.h"
#include "platform/ui/Color.h"
#include "tests/core/PaintTestUtil.h"
#include "tests/grid/card/CardViewFixture.h"

namespace {

// Records the filter builder and the recent filters the box asks for.
class TFilterBoxUI : public ImzGridFilterUI {
public:
  // Installs itself as the filter UI for its own lifetime and keeps the one it replaced, which the
  // destructor puts back. Instances must therefore end in the reverse order of their creation; a
  // local in a test body does so and is gone before the fixture is torn down.
  TFilterBoxUI() : FPrevious(mzGridFilterUI()) { mzSetGridFilterUI(this); }
  ~TFilterBoxUI() override { mzSetGridFilterUI(FPrevious); }
  void DropDownItemFilter(TmzCustomGridTableItem*, const TRect&) override {}
  bool ShowItemFilterDialog(TmzFilterCriteria&, TmzCustomGridTableItem*) override { return false; }
  bool ShowFilterBuilder(TmzCustomGridTableView*, TNotifyEvent, TNotifyEvent) override {
    // Only counts the request and opens nothing, so a test never waits on a dialog.
    ++BuilderCount;
    return false;
  }
  void DropDownRecentFilters(TmzCustomGridTableView* AView, const TRect& AScreenRect) override {
    // The view and rectangle are those of the latest request; earlier ones survive only in the
    // count.
    RecentView = AView;
    RecentRect = AScreenRect;
    ++RecentCount;
  }

  int BuilderCount = 0;
  int RecentCount = 0;
  TmzCustomGridTableView* RecentView = nullptr;
  TRect RecentRect;

private:
  // Not owned; it has to outlive this object, since the destructor installs it again.
  ImzGridFilterUI* FPrevious;
};

// An empty rectangle gives (0, 0). A hidden button has empty bounds, so a click on its centre
// would land in the corner of the site instead; check that a button is visible before aiming at
// it.
TPoint Center(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }

// A card view of six persons with a city each; filtering keeps the ones of one city.
class CardFilterBox : public testing::Test {
protected:
  // The column order matters: FilterByCity takes the city from F.Rows[1]. The data gives three
  // records for Oslo, two for Lyon and one for Leeds, and the expected counts in the tests rest on
  // that.
  CardFilterBox() : F({"Name", "City"}) {
    F.Fill(
        {{"Ann", "Oslo"}, {"Bob", "Leeds"}, {"Cid", "Oslo"}, {"Dee", "Lyon"}, {"Eve", "Oslo"}, {"Fay", "Lyon"}});
  }

  TmzDataFilterCriteria& Criteria() const { return F.Controller().Filter(); }
  // Looked up anew on each call, so the tests keep no reference to a layout object across a
  // relayout.
  TmzGridFilterViewInfo& Box() const { return F.ViewInfo().FilterViewInfo(); }
  TmzGridFilterButtonsViewInfo& Buttons() const { return Box().ButtonsViewInfo(); }
  // The index is fixed whether or not a button is visible: 0 close, 1 activate, 2 customize, 3 the
  // drop-down of recent filters.
  TmzCustomGridFilterButtonViewInfo* Button(int AIndex) const { return Buttons().Items(AIndex); }
  int Shown() const { return F.Controller().FilteredRecordCount(); }

  // What the row caption's dropdown does when a city is chosen.
  void FilterByCity(const std::string& ACity) {
    // Switching the filter on and adding the condition sit between BeginUpdating and EndUpdating,
    // so they count as one change of the criteria.
    UpdateLocked(
        Criteria(),
        [&] {
          Criteria().SetActive(true);
          F.Rows[1]->DataBinding()->AddItemFilter(nullptr, focEqual, true, ACity, TVariant(ACity));
        },
        &TmzFilterCriteria::BeginUpdating, &TmzFilterCriteria::EndUpdating);
    // Must follow the locked update, as it records the filter that is current at this moment. A
    // second call with another city makes the first one available in the drop-down.
    F.View->Filtering().AddCurrentFilterToRecent();
    F.Relayout();
  }
  void Click(const TRect& R) {
    // The point is worked out once, before any input is sent, so the move, the press and the
    // release share it even if the press changes the layout.
    const TPoint p = Center(R);
    F.View->Controller().MouseMove({}, p.X, p.Y);
    F.View->Controller().MouseDown(mbLeft, {}, p.X, p.Y);
    F.View->Controller().MouseUp(mbLeft, {}, p.X, p.Y);
    F.Relayout();
  }
  // The site's client rectangle: what the box and the records share.
  TRect SiteClient() const { return F.View->Site()->GetClientBounds(); }
  int TextHeight(const std::string& AText) const { return F.TextHeight(AText); }
  int TextWidth(const std::string& AText) const {
    TmzCanvas& canvas = F.Grid->ActiveCanvas();
    // The shared canvas may still hold another font, so the grid's font is set before measuring.
    // It stays set afterwards.
    canvas.Font().Assign(F.Grid->Font());
    return canvas.MeasureTextWidth(AText);
  }

  TCardViewFixture F;
};

TEST_F(CardFilterBox, NonEmptyBoxComesWithAFilterAndGoesWithTheCloseButton) {
  F.Layout({0, 0, 500, 300});
  EXPECT_FALSE(Box().Visible()) << "fvNonEmpty without a filter";
  EXPECT_EQ(F.ViewInfo().ClientBounds(), SiteClient()) << "the records take the whole client area";

  FilterByCity("Oslo");
  ASSERT_TRUE(Box().Visible());
  // Ann, Cid and Eve.
  EXPECT_EQ(Shown(), 3);
  EXPECT_EQ(Box().Text(), Criteria().FilterCaptionText());
  EXPECT_NE(Box().Text().find("Oslo"), std::string::npos);
  ASSERT_TRUE(Button(0)->Visible()) << "close";
  ASSERT_TRUE(Button(1)->Visible()) << "activate";
  EXPECT_LT(Button(0)->Bounds().Right, Box().TextAreaBounds().Left);
  EXPECT_LT(Button(1)->Bounds().Right, Box().TextAreaBounds().Left) << "both at the left of the text";
  EXPECT_EQ(F.ViewInfo().ClientBounds().Bottom, Box().Bounds().Top) << "the records end above the box";

  Click(Button(0)->Bounds());
  // Close removes the condition itself rather than just switching it off, which is why the box
  // disappears as well.
  EXPECT_TRUE(Criteria().IsEmpty());
  EXPECT_EQ(Shown(), 6);
  EXPECT_FALSE(Box().Visible());
  EXPECT_EQ(Box().Height(), 0);
  EXPECT_EQ(F.ViewInfo().ClientBounds(), SiteClient());
}

TEST_F(CardFilterBox, ActivateSwitchesTheFilterOffAndOnAndKeepsTheBox) {
  F.Layout({0, 0, 500, 300});
  FilterByCity("Lyon");
  // A copy, to be compared after the click has changed the criteria.
  const std::string text = Box().Text();
  Click(Button(1)->Bounds());
  EXPECT_FALSE(Criteria().Active());
  // The condition stays while inactive, and a box shown for non-empty criteria depends on that,
  // not on the filter being active.
  EXPECT_FALSE(Criteria().IsEmpty());
  EXPECT_EQ(Shown(), 6) << "the records come back";
  ASSERT_TRUE(Box().Visible());
  EXPECT_EQ(Box().Text(), text);
  EXPECT_TRUE(Button(0)->Visible());
  EXPECT_TRUE(Button(1)->Visible());

  // The check button is drawn unchecked.
  const TRect r = Button(1)->Bounds();
  // Both surfaces have the size given to Layout, so the button's rectangle means the same pixels
  // on each.
  TPaintSurface surface(500, 300), reference(500, 300);
  F.View->Painter()->Paint(surface.Canvas);
  F.View->LookAndFeelPainter()->PaintFilterActivateButton(reference.Canvas, r, false, mzbsNormal);
  int differences = 0;
  // Right and Bottom are exclusive. Each comparison adds 0 or 1, so the sum is the number of
  // differing pixels.
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) differences += surface.At(x, y) != reference.At(x, y);
  EXPECT_EQ(differences, 0);

  Click(Button(1)->Bounds());
  EXPECT_TRUE(Criteria().Active());
  // Dee and Fay.
  EXPECT_EQ(Shown(), 2);
}

TEST_F(CardFilterBox, AlwaysShownEmptyBoxSaysSoWithoutCloseOrActivate) {
  F.View->FilterBox().SetVisible(fvAlways);
  F.Layout({0, 0, 500, 300});
  ASSERT_TRUE(Box().Visible());
  EXPECT_EQ(Box().Text(), "<Filter is Empty>");
  EXPECT_FALSE(Button(0)->Visible());
  EXPECT_FALSE(Button(1)->Visible());
  EXPECT_TRUE(Button(2)->Visible()) << "Customize...";
  EXPECT_FALSE(Button(3)->Visible()) << "no recent filters yet";

  F.View->FilterBox().SetVisible(fvNever);
  // No separate relayout is needed after SetVisible, because FilterByCity does one. The filter is
  // in force here, yet fvNever still keeps the box away.
  FilterByCity("Oslo");
  EXPECT_FALSE(Box().Visible());
}

TEST_F(CardFilterBox, WithoutCustomizeTheTextReachesFurtherRight) {
  F.Layout({0, 0, 500, 300});
  FilterByCity("Oslo");
  // Only one filter has been applied, so the drop-down is hidden and the customize button is the
  // only one at the right. Once it goes, just the border of 2 and the text offset of 3 are left
  // there.
  const int withButton = Box().TextAreaBounds().Right;
  F.View->FilterBox().SetCustomizeDialog(false);
  F.Relayout();
  EXPECT_FALSE(Button(2)->Visible());
  EXPECT_EQ(Box().TextAreaBounds().Right, Box().Bounds().Right - 2 - 3);
  EXPECT_GT(Box().TextAreaBounds().Right, withButton);
}

TEST_F(CardFilterBox, TheFilterBoxStyleAndBitmapFillTheStrip) {
  constexpr TColor styleColor = 0x2040C0;
  auto* style = TComponent::Create<TmzStyle>(F.Owner.get());
  style->SetColor(styleColor);
  F.View->Styles().SetFilterBox(style);
  F.View->FilterBox().SetVisible(fvAlways);
  F.Layout({0, 0, 500, 300});
  const TRect b = Box().Bounds();
  TPaintSurface styled(500, 300);
  F.View->Painter()->Paint(styled.Canvas);
  // One pixel in from the corner is clear of the buttons, which start at 4, and of the text area,
  // which starts at 5.
  EXPECT_EQ(styled.At(b.Left + 1, b.Top + 1), styleColor);

  // The FilterBox bitmap, tiled from the strip's origin, wins over the colour.
  TBitmap bitmap;
  bitmap.SetSize(2, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) bitmap.SetPixel(x, y, (x + y) % 2 == 0 ? TColor(0x00FF00) : TColor(0xFF00FF));
  F.View->BackgroundBitmaps().SetValue(TmzCustomGridTableBackgroundBitmaps::bbFilterBox, bitmap);
  F.Relayout();
  TPaintSurface tiled(500, 300);
  F.View->Painter()->Paint(tiled.Canvas);
  // Without a filter nothing but the background is drawn in the two leftmost columns, so any pixel
  // of the style colour here would come from the fill.
  EXPECT_EQ(tiled.CountColor(styleColor, {b.Left, b.Top, b.Left + 2, b.Bottom}), 0);
  // Horizontal neighbours differ in the parity of x + y, so they must have different colours if
  // the 2 x 2 bitmap is repeated and not stretched.
  EXPECT_NE(tiled.At(b.Left + 1, b.Top + 1), tiled.At(b.Left + 2, b.Top + 1)) << "a checker";
}

// The box and its buttons from the layout rules, standard look: close 16 x 14, activate 13 x 13,
// drop-down 15 wide, the customize button its caption plus a border of 2 and a text offset of 1 on
// each side.
struct TBoxCase {
  const char* Name;
  TmzGridFilterPosition Position;
  bool Customize;
  // The Oslo filter is in force while the box is measured, which brings the close and activate
  // buttons.
  bool Filtered;
  // A Lyon filter was applied earlier and is offered in the drop-down, whatever the current filter
  // is.
  bool Recent;
};

class CardFilterBoxLayout : public CardFilterBox, public testing::WithParamInterface<TBoxCase> {};

TEST_P(CardFilterBoxLayout, BoundsAndButtonsFollowTheLayoutRules) {
  const TBoxCase& c = GetParam();
  F.View->FilterBox().SetVisible(fvAlways);
  F.View->FilterBox().SetPosition(c.Position);
  F.View->FilterBox().SetCustomizeDialog(c.Customize);
  F.Layout({0, 0, 500, 300});
  // Lyon has to come before Oslo: the filter in force is not offered, so Lyon becomes the recent
  // one only once something else replaces it. When no filter is wanted, clearing the criteria
  // afterwards leaves Lyon in the list.
  if (c.Recent) FilterByCity("Lyon");
  if (c.Filtered) FilterByCity("Oslo");
  if (c.Recent && !c.Filtered) Criteria().ClearCriteria();
  F.Relayout();

  const TRect s = SiteClient();
  const int h = TextHeight(Box().Text());
  const std::string customize = "Customize...";
  const int cw = TextWidth(customize) + 6, ch = TextHeight(customize) + 6;
  // Close is 14 high and activate 13, so 14 stands for both. The drop-down is left out because its
  // height follows from the strip's, not the other way round.
  int tallest = c.Filtered ? 14 : 0;
  if (c.Customize) tallest = std::max(tallest, ch);
  const bool anyButton = c.Filtered || c.Customize || c.Recent;
  // The taller of text and buttons decides. With a text height of 13, the customize button is 19
  // high and the strip max(19, 27) = 27. With the drop-down alone it is max(19, 8) = 19, and the
  // drop-down gets 19 - 8 = 11.
  const int height = std::max(h + 6, anyButton ? tallest + 8 : 0);
  const TRect b = c.Position == fpTop ? TRect{s.Left, s.Top, s.Right, s.Top + height}
                                      : TRect{s.Left, s.Bottom - height, s.Right, s.Bottom};
  // Everything below is computed from b, so a wrong box ends the test here.
  ASSERT_EQ(Box().Bounds(), b);
  const TRect records =
      c.Position == fpTop ? TRect{s.Left, b.Bottom, s.Right, s.Bottom} : TRect{s.Left, s.Top, s.Right, b.Top};
  EXPECT_EQ(F.ViewInfo().ClientBounds(), records);

  const auto centred = [&](int ALeft, int AWidth, int AHeight) {
    // Integer division puts the odd pixel below: a button 14 high in a strip of 27 starts 6 from
    // the top and leaves 7 under it.
    const int top = b.Top + (b.Height() - AHeight) / 2;
    return TRect{ALeft, top, ALeft + AWidth, top + AHeight};
  };
  EXPECT_EQ(Button(0)->Bounds(), c.Filtered ? centred(b.Left + 4, 16, 14) : TRect{});
  // Close covers 4 to 20 from the left edge; after a gap of 4, activate covers 24 to 37.
  EXPECT_EQ(Button(1)->Bounds(), c.Filtered ? centred(b.Left + 24, 13, 13) : TRect{});
  EXPECT_EQ(Button(2)->Bounds(), c.Customize ? centred(b.Right - 4 - cw, cw, ch) : TRect{});
  const int dropDownRight = c.Customize ? b.Right - 8 - cw : b.Right - 4;
  EXPECT_EQ(Button(3)->Bounds(), c.Recent ? centred(dropDownRight - 15, 15, height - 8) : TRect{});

  // A gap of 4 plus each button's width, 4 + 16 and 4 + 13, and a closing gap of 4 make 41, so the
  // text starts at 2 + 41 + 3 = 46.
  const int leftButtons = c.Filtered ? 20 + 17 + 4 : 0;
  // The right side is built the same way: 19 is the drop-down's 15 plus its gap, and the closing
  // gap of 4 is added once even when both buttons show.
  const int rightButtons = (c.Customize ? cw + 4 : 0) + (c.Recent ? 19 : 0) + (c.Customize || c.Recent ? 4 : 0);
  // The outer parentheses are needed, as the macro would otherwise take the commas within the
  // braces for argument separators.
  EXPECT_EQ(Box().TextAreaBounds(),
            (TRect{b.Left + 2 + leftButtons + 3, b.Top + 2, b.Right - 2 - rightButtons - 3, b.Bottom - 2}));
  if (c.Recent) {
    // The 9 is the closing gap of 4, the border of 2 and the text offset of 3.
    EXPECT_GE(Button(3)->Bounds().Left, Box().TextAreaBounds().Right + 9);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CardFilterBoxLayout,
                         testing::Values(TBoxCase{"AllFourAtTheBottom", fpBottom, true, true, true},
                                         TBoxCase{"CloseAndActivateAtTheTop", fpTop, false, true, false},
                                         TBoxCase{"EmptyWithCustomize", fpBottom, true, false, false},
                                         TBoxCase{"EmptyWithRecentOnly", fpTop, false, false, true},
                                         TBoxCase{"EmptyWithoutButtons", fpBottom, false, false, false}),
                         [](const testing::TestParamInfo<TBoxCase>& AInfo) { return AInfo.param.Name; });

TEST_F(CardFilterBox, HitTestsTheButtonsFirstThenTheBoxThenTheCards) {
  F.Layout({0, 0, 500, 300});
  // Two filters are needed to bring the drop-down out, so that all four buttons have real bounds
  // to aim at.
  FilterByCity("Lyon");
  FilterByCity("Oslo");
  const std::vector<int> codes = {103, 102, 105, 104};  // close, activate, customize, drop-down
  for (int i = 0; i < Buttons().Count(); ++i) {
    TmzCustomGridHitTest* hitTest = F.ViewInfo().GetHitTest(Center(Button(i)->Bounds()));
    EXPECT_EQ(hitTest->HitTestCode(), codes[size_t(i)]) << "button " << i;
    EXPECT_EQ(hitTest->ViewInfo(), Button(i));
  }
  TmzCustomGridHitTest* text = F.ViewInfo().GetHitTest(Center(Box().TextAreaBounds()));
  EXPECT_EQ(text->HitTestCode(), 101);
  EXPECT_EQ(text->ViewInfo(), &Box());
  const TRect card = F.Card(0)->Bounds();
  EXPECT_NE(F.ViewInfo().GetHitTest(Center(card))->HitTestCode(), 101);
  EXPECT_LE(card.Bottom, Box().Bounds().Top) << "no card reaches under the box";
}

TEST_F(CardFilterBox, CustomizeOpensTheBuilderAndTheTextAndDropDownOpenTheRecentFilters) {
  TFilterBoxUI ui;
  F.Layout({0, 0, 500, 300});
  FilterByCity("Oslo");
  EXPECT_FALSE(Button(3)->Visible()) << "the current filter is never offered";
  // With no recent filter to offer, the text does not react to the mouse either.
  EXPECT_FALSE(Box().HasHotTrack());
  FilterByCity("Lyon");
  ASSERT_TRUE(Button(3)->Visible());

  Click(Button(2)->Bounds());
  EXPECT_EQ(ui.BuilderCount, 1);

  Click(Button(3)->Bounds());
  EXPECT_EQ(ui.RecentCount, 1);
  EXPECT_EQ(ui.RecentView, F.View);
  // The request carries screen coordinates while the box has those of the site, so the site's
  // origin is added before comparing.
  const TPoint origin = F.View->Site()->ClientToScreen({0, 0});
  EXPECT_EQ(ui.RecentRect.Left, origin.X + Box().TextAreaBounds().Left) << "aligned with the text";
  EXPECT_EQ(ui.RecentRect.Bottom, origin.Y + Box().Bounds().Bottom);

  // The text is hot-tracked: underlined while hot, and a press opens the list too.
  const TPoint p = Center(Box().TextAreaBounds());
  F.View->Controller().MouseMove({}, p.X, p.Y);
  EXPECT_EQ(Box().State(), gcsHot);
  EXPECT_TRUE(Box().IsTextHot());
  // Painted before the press, so that the later comparison sees the hot text and not a pressed
  // button's effects.
  TPaintSurface hot(500, 300);
  F.View->Painter()->Paint(hot.Canvas);
  F.View->Controller().MouseDown(mbLeft, {}, p.X, p.Y);
  EXPECT_EQ(ui.RecentCount, 2);
  // The press on the text is handed to the drop-down button, which shows as pressed until the
  // release.
  EXPECT_EQ(Button(3)->State(), gcsPressed);
  F.View->Controller().MouseUp(mbLeft, {}, p.X, p.Y);
  EXPECT_EQ(Button(3)->State(), gcsNormal);
  EXPECT_NE(Box().State(), gcsPressed) << "the release reaches the box through the button";

  // Away from the box the text is plain again: the underline was the only difference.
  F.View->Controller().MouseMove({}, Center(F.Card(0)->Bounds()).X, Center(F.Card(0)->Bounds()).Y);
  CheckMouseTracking();
  EXPECT_FALSE(Box().IsTextHot());
  TPaintSurface plain(500, 300);
  F.View->Painter()->Paint(plain.Canvas);
  const TRect text = Box().TextAreaBounds();
  // There is no relayout between the two paintings, so the text area covers the same pixels in
  // both.
  int differences = 0;
  for (int y = text.Top; y < text.Bottom; ++y)
    for (int x = text.Left; x < text.Right; ++x) differences += hot.At(x, y) != plain.At(x, y);
  EXPECT_GT(differences, 0);
}

// Per look: the strip stands at the bottom in the filter box colour, with the close button where
// the layout put it and the cards above it.
struct TLookCase {
  const char* Name;
  TmzLookAndFeelKind Kind;
  bool Native;
};

class CardFilterBoxLook : public CardFilterBox, public testing::WithParamInterface<TLookCase> {};

TEST_P(CardFilterBoxLook, StripIsPaintedAtTheBottomInItsColours) {
  // The look is set before the layout, so the bounds are computed with it already in place.
  F.Grid->LookAndFeel().SetKind(GetParam().Kind);
  F.Grid->LookAndFeel().SetNativeStyle(GetParam().Native);
  constexpr int W = 520, H = 260;
  F.Layout({0, 0, W, H});
  FilterByCity("Lyon");
  FilterByCity("Oslo");
  TPaintSurface surface(W, H);
  F.View->Painter()->Paint(surface.Canvas);

  TmzLookAndFeelPainterClass painter = F.View->LookAndFeelPainter();
  // A painter may return a system colour, whereas a painted pixel holds a plain RGB value, so it
  // is resolved before comparing.
  const TColor boxColor = ColorToRGB(painter->GetFilterBoxColor());
  const TRect b = Box().Bounds();
  ASSERT_EQ(b.Bottom, SiteClient().Bottom);
  EXPECT_EQ(surface.At(b.Left + 1, b.Top + 1), boxColor);
  EXPECT_EQ(surface.At(b.Right - 2, b.Bottom - 2), boxColor);
  EXPECT_NE(surface.At(b.Left + 1, b.Top - 2), boxColor) << "above the strip is the view's background";
  EXPECT_FALSE(surface.InkBox(boxColor, Box().TextAreaBounds()).IsEmpty()) << "the text";

  const TRect close = Button(0)->Bounds();
  TPaintSurface reference(W, H);
  // A themed button leaves its corners to what is under it.
  reference.Canvas.SetBrushColor(boxColor);
  reference.Canvas.FillRect(b);
  // No mouse input is sent in this test, so the button in the view is in its normal state too.
  painter->PaintFilterCloseButton(reference.Canvas, close, mzbsNormal);
  int differences = 0;
  for (int y = close.Top; y < close.Bottom; ++y)
    for (int x = close.Left; x < close.Right; ++x) differences += surface.At(x, y) != reference.At(x, y);
  EXPECT_EQ(differences, 0) << "the close button";
}

// Native uses the lfStandard kind again with the native flag on. The name becomes part of the
// test's name and has to be unique.
INSTANTIATE_TEST_SUITE_P(Looks, CardFilterBoxLook,
                         testing::Values(TLookCase{"Flat", lfFlat, false},
                                         TLookCase{"Standard", lfStandard, false},
                                         TLookCase{"UltraFlat", lfUltraFlat, false},
                                         TLookCase{"Office11", lfOffice11, false},
                                         TLookCase{"Native", lfStandard, true}),
                         [](const testing::TestParamInfo<TLookCase>& AInfo) { return AInfo.param.Name; });

}  // namespace
