/*
 * Checks what a card view paints by reading pixels back from off-screen surfaces. A test sets
 * options, styles or focus, lays the view out, paints it, and then asks the laid-out cards for the
 * bounds to look at. The pixels found there are compared either with a known colour or with a
 * second surface, on which the look-and-feel painter drew just the expected element at the same
 * coordinates. The CardPaint fixture holds the view and the helpers for this, and the
 * parameterised suites derive from it to run one check over a table of cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/mzFilterCriteria.h"
#include "grid/card/mzGridCardViewPainter.h"
#include "grid/framework/mzGridSite.h"
#include "grid/table/mzGridTableController.h"
#include "platform/base/Exception.h"
#include "platform/ui/Color.h"
#include "platform/ui/Form.h"
#include "platform/ui/InputSimulation.h"
#include "styles/mzStyle.h"
#include "tests/core/PaintTestUtil.h"
#include "tests/grid/card/CardViewFixture.h"

namespace {

// The two colours alternate from pixel to pixel, so a tiling shifted by one pixel in one direction
// swaps them everywhere and is noticed.
constexpr TColor cA = 0x0000C0;  // bitmap colours
constexpr TColor cB = 0xC00000;

// A view over three persons: a caption row with the full name, then five data rows (16 pixels each
// in the pinned font), cards 180 wide at x = 7, 203 and 399.
class CardPaint : public testing::Test {
protected:
  // Row indexes used by the tests follow this list: 2 is "Last name", 3 "City", 4 "Country". While
  // a card is not scrolled, ShownRows takes the same indexes.
  CardPaint() : F({"Full name", "First name", "Last name", "City", "Country", "Phone"}) {
    F.Rows[0]->SetKind(rkCaption);
    F.Fill({{"Ann Berg", "Ann", "Berg", "Oslo", "Norway", "555-0101"},
            {"Bob Stone", "Bob", "Stone", "Leeds", "", "555-0102"},
            {"Cid Moreau", "Cid", "Moreau", "Lyon", "France", ""}});
    // With cards at 7 and 203, 203 - (7 + 180) leaves 16 pixels between neighbours, which is where
    // the separators go.
    F.View->OptionsView().SetCardWidth(180);
  }
  ~CardPaint() override {
    // The grid goes before the form it was placed on.
    F.Owner.reset();
    // The form was created without an owner, so it has to be deleted here. In tests that never
    // call FocusControl it is still null, and delete does nothing.
    delete Form;
  }

  // Lays the view out in (0, 0, AWidth, AHeight) and paints it onto a fresh white surface.
  std::unique_ptr<TPaintSurface> Paint(int AWidth = 420, int AHeight = 200) {
    // Lays out on every call, so options set before it take effect. Tests that scroll a card or
    // set a button's state do so on the laid-out objects, and therefore call Layout and the
    // painter themselves instead of this helper.
    F.Layout({0, 0, AWidth, AHeight});
    auto surface = std::make_unique<TPaintSurface>(AWidth, AHeight);
    F.View->Painter()->Paint(surface->Canvas);
    return surface;
  }
  TmzStyle* NewStyle(TColor AColor) {
    // The fixture's owner component owns the style, so callers hand the pointer on and never
    // delete it.
    auto* style = TComponent::Create<TmzStyle>(F.Owner.get());
    style->SetColor(AColor);
    return style;
  }
  // A 2 x 2 checker of cA and cB; tiled from (0, 0), pixel (x, y) is cA when x + y is even.
  static void MakeChecker(TBitmap& ABitmap) {
    // The result is cA at (0, 0) and (1, 1), cB at (1, 0) and (0, 1).
    ABitmap.SetSize(2, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) ABitmap.SetPixel(x, y, (x + y) % 2 == 0 ? cA : cB);
  }
  // AIndex is one of the bb constants of TmzGridCardViewBackgroundBitmaps. Call it before
  // painting.
  void SetBitmap(int AIndex) {
    TBitmap bitmap;
    MakeChecker(bitmap);
    F.View->BackgroundBitmaps().SetValue(AIndex, bitmap);
  }
  // Focuses record 0 and its "Last name" value in the focused view. Only InvertSelect, on by
  // default, draws the other cells of a card whose cells take the focus selected.
  void SelectFirstCard() { FocusFirstCard(); }
  void FocusFirstCard() {
    F.Grid->SetFocusedView(F.View);
    F.View->Controller().FocusRecord(F.Record(0));
    F.View->Controller().SetFocusedItem(F.Rows[2]);
  }
  // Puts the grid on a shown form and gives its view's site the input focus.
  void FocusControl() {
    // No owner is passed, so the fixture's destructor frees the form.
    Form = TComponent::Create<TForm>(nullptr);
    Form->SetBounds(0, 0, 640, 420);
    // The grid needs a parent, and the form must be shown, before the site can take the input
    // focus.
    F.Grid->SetParent(Form);
    Form->Show();
    // Parks the pointer 10 pixels from the right and bottom edges of the 640 x 420 form, since a
    // pointer resting on a cell could change how it is painted.
    SimulateMouseMove(Form, {630, 410});
    F.View->Site()->SetFocus();
    // A failed ASSERT in a helper marks the test as failed but returns only from the helper.
    ASSERT_TRUE(F.View->IsControlFocused());
  }
  // Pixels of ARect that differ from ARef's (both surfaces).
  static int Differences(const TPaintSurface& A, const TPaintSurface& ARef, const TRect& ARect) {
    // Both surfaces are read at the same coordinates, so a reference must be painted where the
    // original element lies, not at (0, 0). An empty rectangle gives 0 differences, which is why
    // tests check that bounds are not empty before they expect 0.
    int n = 0;
    for (int y = ARect.Top; y < ARect.Bottom; ++y)
      for (int x = ARect.Left; x < ARect.Right; ++x) n += A.At(x, y) != ARef.At(x, y);
    return n;
  }

  // Holds the owner component, the grid, the view and its rows. The destructor above resets its
  // Owner early, before this member itself is destroyed.
  TCardViewFixture F;
  // Set only by FocusControl; null means that the grid was not placed on a form.
  TForm* Form = nullptr;
};

// Turns system colours such as clWindow into the plain values that can be compared with surface
// pixels.
TColor RGB(TColor AColor) { return ColorToRGB(AColor); }

}  // namespace

// --- View: separators, background, empty view -----------------------------------------------------

TEST(CardPaintEmptyView, NoDataTextCentredInTheCardsAreaWithoutSeparators) {
  // Fill is not called, so the view has a row but no records.
  TCardViewFixture f({"Name"});
  f.Layout({0, 0, 300, 200});
  TPaintSurface surface(300, 200);
  f.View->Painter()->Paint(surface.Canvas);

  // The box spans whatever differs from the window colour on the whole surface, so anything drawn
  // besides the text would widen it and spoil the checks of centre and height.
  const TRect ink = surface.InkBox(RGB(clWindow));
  ASSERT_FALSE(ink.IsEmpty()) << "the text is drawn";
  const TRect& area = f.Cards().Bounds();
  // Two pixels of tolerance, because the ink of a text is rarely symmetric within its measured box
  // and the halves are rounded to whole pixels.
  EXPECT_NEAR((ink.Left + ink.Right) / 2, (area.Left + area.Right) / 2, 2);
  EXPECT_NEAR((ink.Top + ink.Bottom) / 2, (area.Top + area.Bottom) / 2, 2);
  EXPECT_LT(ink.Height(), 20) << "one line";
  EXPECT_GT(surface.CountColor(RGB(clGrayText), ink), 0) << "in the Background slot's text colour";
  EXPECT_EQ(surface.CountColor(RGB(clBtnFace), {0, 0, 300, 200}), 0) << "no separators";
}

// CardPaint is already a testing::Test, so only the parameter interface is added. The plain
// CardPaint tests thus stay unparameterised.
class CardPaintSeparators : public CardPaint, public testing::WithParamInterface<TmzLookAndFeelKind> {};

TEST_P(CardPaintSeparators, DefaultColourIsButtonFaceInEveryKindAndAnExplicitColourWins) {
  F.Grid->LookAndFeel().SetKind(GetParam());
  for (const TColor color : {clDefault, TColor(clRed)}) {
    F.View->OptionsView().SetSeparatorColor(color);
    auto surface = Paint();
    // clDefault is not a colour to paint with: it stands for "not set", for which the button face
    // colour is expected.
    const TColor expected = RGB(color == clDefault ? clBtnFace : color);
    // Items(0) and Items(1) are read below, so fewer than two separators must end the test here.
    ASSERT_GE(F.ViewInfo().Separators().Count(), 2);
    for (int i = 0; i < 2; ++i) {
      const TRect& r = F.ViewInfo().Separators().Items(i);
      // The count must equal the area, so one pixel of another colour inside the separator fails
      // the check.
      EXPECT_EQ(surface->CountColor(expected, r), r.Width() * r.Height()) << "separator " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CardPaintSeparators, testing::Values(lfFlat, lfStandard, lfUltraFlat, lfOffice11));

// --- Card frame and background bitmaps ------------------------------------------------------------

TEST_F(CardPaint, FrameTakesEachCardsContentColourOnAllFourSides) {
  // Four different colours, so that a value or caption cell reaching into the frame cannot pass
  // for the frame.
  constexpr TColor cEven = 0x20A020, cOdd = 0xA02020, cValue = 0x808000, cCaption = 0x008080;
  F.View->Styles().SetContentEven(NewStyle(cEven));
  F.View->Styles().SetContentOdd(NewStyle(cOdd));
  F.View->Styles().SetRowCaption(NewStyle(cCaption));
  // A row's own content style colours its value cells, while the frame must go on following the
  // card's even or odd style.
  for (TmzGridCardViewRow* row : F.Rows) row->Styles().SetContent(NewStyle(cValue));
  F.View->OptionsView().SetCardBorderWidth(3);
  auto surface = Paint();

  for (int i = 0; i < 2; ++i) {
    const TRect& b = F.Card(i)->Bounds();
    // The first card takes the even style and the second the odd one.
    const TColor frame = i == 0 ? cEven : cOdd;
    const int midX = (b.Left + b.Right) / 2, midY = (b.Top + b.Bottom) / 2;
    // Walks inwards from each side: with a border of 3, offsets 0, 1 and 2 must have the frame
    // colour and offset 3 must not. For a card from x = 7 to 187 the left side reads 7, 8, 9 and
    // then 10, the right side 186, 185, 184 and then 183, as Right is exclusive.
    for (int d = 0; d <= 3; ++d) {
      const bool inFrame = d < 3;
      EXPECT_EQ(surface->At(b.Left + d, midY) == frame, inFrame) << "card " << i << " left, " << d;
      EXPECT_EQ(surface->At(b.Right - 1 - d, midY) == frame, inFrame) << "card " << i << " right, " << d;
      EXPECT_EQ(surface->At(midX, b.Top + d) == frame, inFrame) << "card " << i << " top, " << d;
      EXPECT_EQ(surface->At(midX, b.Bottom - 1 - d) == frame, inFrame) << "card " << i << " bottom, " << d;
    }
  }
}

// 104 high: each card (90 high) scrolls down by a button at y 83..95, at which the fifth row (73..89)
// is cut.
TEST_F(CardPaint, CardBorderBitmapIsTiledInTheBandsWithTheScrollButtonOverThem) {
  // The bitmap is set before Paint, which lays out and draws in one go.
  SetBitmap(TmzGridCardViewBackgroundBitmaps::bbCardBorder);
  auto surface = Paint(420, 104);
  TmzGridCardViewInfo* card = F.Card(0);
  const TRect& b = card->Bounds();
  const TRect& c = card->ContentAreaBounds();
  const TRect button = card->DownButton()->Bounds();
  ASSERT_FALSE(button.IsEmpty());
  // Makes the bottom band below start at the button's top, so that it takes in the strips beside
  // the button as well as the frame under it.
  ASSERT_EQ(c.Bottom, button.Top) << "the content area leaves out the button";

  int checked = 0;
  // The frame is split into four bands that do not overlap: top and bottom over the full width,
  // left and right only along the content area.
  for (const TRect band : {TRect{b.Left, b.Top, b.Right, c.Top}, TRect{b.Left, c.Top, c.Left, c.Bottom},
                           TRect{c.Right, c.Top, b.Right, c.Bottom}, TRect{b.Left, c.Bottom, b.Right, b.Bottom}})
    for (int y = band.Top; y < band.Bottom; ++y)
      for (int x = band.Left; x < band.Right; ++x) {
        // The button lies inside the bottom band but shows its own look; it is compared separately
        // below.
        if (button.Contains({x, y})) continue;
        // The parity uses surface coordinates, not offsets from the card: (7, 7) sums to 14 and is
        // cA, (8, 7) sums to 15 and is cB.
        ASSERT_EQ(surface->At(x, y), (x + y) % 2 == 0 ? cA : cB) << x << ", " << y;
        ++checked;
      }
  // Had the bands been empty, the loops would have passed without looking at a pixel.
  EXPECT_GT(checked, 0);

  // The reference has no bitmap under the button, so checker pixels showing through would count as
  // differences.
  TPaintSurface reference(420, 104);
  F.View->LookAndFeelPainter()->PaintScrollBarPart(reference.Canvas, false, button, sbpLineDown, mzbsNormal);
  EXPECT_EQ(Differences(*surface, reference, button), 0) << "the button is painted over the band";
}

TEST_F(CardPaint, PartlyVisibleRowIsCutAtTheDownButton) {
  auto surface = Paint(420, 104);
  TmzGridCardViewInfo* card = F.Card(0);
  // The last row of which at least a part is visible: here the fifth, of whose 16 pixels from 73
  // to 89 the first 10 lie above the button at 83.
  TmzGridCardRowViewInfo* cut = card->ShownRows(card->PartVisibleRowCount() - 1);
  const TRect button = card->DownButton()->Bounds();
  // These four conditions make sure that the row really straddles the button's top edge. If other
  // metrics let it end exactly there, the checks below would prove nothing.
  ASSERT_TRUE(cut->IsPartVisible());
  ASSERT_FALSE(cut->IsFullyVisible());
  ASSERT_LT(cut->Bounds().Top, button.Top);
  ASSERT_GT(cut->Bounds().Bottom, button.Top);

  const TRect& caption = cut->CaptionCell()->Bounds();
  // The rectangle stops at the button's top, so the button's own pixels cannot be taken for
  // caption text.
  EXPECT_FALSE(surface->InkBox(RGB(clWindow), {caption.Left, caption.Top, caption.Right, button.Top}).IsEmpty())
      << "the visible part of the caption text";
  TPaintSurface reference(420, 104);
  F.View->LookAndFeelPainter()->PaintScrollBarPart(reference.Canvas, false, button, sbpLineDown, mzbsNormal);
  EXPECT_EQ(Differences(*surface, reference, button), 0) << "nothing of the row over the button";
  // The reference was painted only inside the button, so this strip is still blank there, and the
  // frame must look the same. The button ends at 95 and the card at 97, which leaves 2 pixels.
  EXPECT_EQ(Differences(*surface, reference, {button.Left, button.Bottom, button.Right, card->Bounds().Bottom}), 0)
      << "nor below it, in the frame";
}

// A card scrolled to its last row leaves an empty area below it: the card's colour, or the Content
// bitmap when there is one.
TEST_F(CardPaint, ScrolledCardFillsTheAreaBelowItsLastRow) {
  constexpr TColor cOdd = 0xA02020;
  F.View->Styles().SetContentOdd(NewStyle(cOdd));
  F.Layout({0, 0, 420, 104});
  // Scrolled after the layout and painted directly, because the Paint helper would lay the view
  // out again first.
  F.Card(1)->SetTopRowIndex(2);
  // Kept by value, since the view is laid out again before the second half of the test compares
  // against it.
  const TRect area = F.Card(1)->EmptyAreaBounds();
  ASSERT_FALSE(area.IsEmpty());
  auto surface = std::make_unique<TPaintSurface>(420, 104);
  F.View->Painter()->Paint(surface->Canvas);
  EXPECT_EQ(surface->CountColor(cOdd, area), area.Width() * area.Height()) << "the card's colour";

  SetBitmap(TmzGridCardViewBackgroundBitmaps::bbContent);
  // The new bitmap calls for a new layout, after which the card is scrolled again.
  F.Layout({0, 0, 420, 104});
  F.Card(1)->SetTopRowIndex(2);
  // An unchanged area means that the second half looks at the same pixels that had the plain card
  // colour before.
  ASSERT_EQ(F.Card(1)->EmptyAreaBounds(), area);
  surface = std::make_unique<TPaintSurface>(420, 104);
  F.View->Painter()->Paint(surface->Canvas);
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x)
      ASSERT_EQ(surface->At(x, y), (x + y) % 2 == 0 ? cA : cB) << x << ", " << y;
  // Taken from the first card, which is not scrolled and so still shows its caption row.
  const TRect& captionRowValue = F.Card(0)->ShownRows(0)->ValueCell()->Bounds();
  EXPECT_EQ(surface->At(captionRowValue.Right - 3, captionRowValue.Top + 1), RGB(clBtnFace))
      << "a caption row keeps its own colour under an editor made transparent by the Content bitmap";
}

TEST_F(CardPaint, ExpandButtonIsPaintedOverTheFirstCaptionRow) {
  F.View->OptionsCustomize().SetCardExpanding(true);
  auto surface = Paint();
  const TRect button = F.Card(0)->ExpandButton()->Bounds();
  ASSERT_FALSE(button.IsEmpty());
  // The button must lie in the caption row, because the reference below uses that row's colour as
  // its background.
  ASSERT_TRUE(F.Card(0)->ShownRows(0)->Bounds().Contains(button.TopLeft()));

  TPaintSurface reference(420, 200);
  // The row's colour goes under the reference button, so that pixels the button leaves unpainted
  // match as well.
  reference.Canvas.SetBrushColor(clBtnFace);
  reference.Canvas.FillRect(button);
  F.View->LookAndFeelPainter()->PaintGroupExpandButton(reference.Canvas, button, true, mzbsNormal);
  EXPECT_EQ(Differences(*surface, reference, button), 0);
}

TEST_F(CardPaint, FilterButtonMarksARowThatHoldsACondition) {
  // Record 0 has "Oslo" in this row and meets the condition, so the first card is still Ann's
  // whether or not other records are filtered out.
  F.Controller().Filter().Root()->AddCriterion(F.Rows[3], focEqual, TVariant(std::string("Oslo")), "Oslo");
  auto surface = Paint();
  TPaintSurface reference(420, 200);
  // Row 3 carries the condition and row 4 does not, so one painting gives both looks.
  const TRect filtered = F.Card(0)->ShownRows(3)->CaptionCell()->FilterButton()->Bounds();
  const TRect plain = F.Card(0)->ShownRows(4)->CaptionCell()->FilterButton()->Bounds();
  ASSERT_FALSE(filtered.IsEmpty());
  // Both buttons fit on one reference, as they lie in different rows.
  F.View->LookAndFeelPainter()->PaintFilterDropDownButton(reference.Canvas, filtered, true, mzbsNormal);
  F.View->LookAndFeelPainter()->PaintFilterDropDownButton(reference.Canvas, plain, false, mzbsNormal);
  EXPECT_EQ(Differences(*surface, reference, filtered), 0);
  EXPECT_EQ(Differences(*surface, reference, plain), 0);

  // A control: if the active and inactive looks were equal here, the comparisons above could not
  // tell a marked row from a plain one.
  TPaintSurface inactive(420, 200);
  F.View->LookAndFeelPainter()->PaintFilterDropDownButton(inactive.Canvas, filtered, false, mzbsNormal);
  EXPECT_GT(Differences(inactive, reference, filtered), 0) << "the two looks differ";
}

// Buttons paint the look of their cell state.
TEST_F(CardPaint, HotButtonsPaintTheirHotLook) {
  F.Grid->LookAndFeel().SetKind(lfOffice11);
  F.View->OptionsCustomize().SetCardExpanding(true);
  F.Layout({0, 0, 420, 104});
  TmzGridCardViewInfo* card = F.Card(0);
  // The states are set on the laid-out buttons, without a mouse, so the painting must follow with
  // no layout in between.
  card->DownButton()->SetState(gcsHot);
  card->ExpandButton()->SetState(gcsHot);
  TPaintSurface surface(420, 104);
  F.View->Painter()->Paint(surface.Canvas);

  const TRect down = card->DownButton()->Bounds(), expand = card->ExpandButton()->Bounds();
  TPaintSurface hot(420, 104), normal(420, 104);
  // Draws both buttons once hot and once normal, at the same bounds. The painted view is compared
  // with the hot surface, and the normal one serves to prove that the hot look can be told apart.
  for (auto [target, state] : {std::pair{&hot, mzbsHot}, std::pair{&normal, mzbsNormal}}) {
    target->Canvas.SetBrushColor(clBtnFace);
    target->Canvas.FillRect(expand);
    F.View->LookAndFeelPainter()->PaintScrollBarPart(target->Canvas, false, down, sbpLineDown, state);
    F.View->LookAndFeelPainter()->PaintGroupExpandButton(target->Canvas, expand, true, state);
  }
  EXPECT_EQ(Differences(surface, hot, down), 0);
  EXPECT_EQ(Differences(surface, hot, expand), 0);
  // The sum needs only one of the two buttons to look different when hot.
  EXPECT_GT(Differences(normal, hot, down) + Differences(normal, hot, expand), 0) << "the looks differ";
}

// The view painter keeps the filter button looks it drew: every paint still shows the button of the
// current look-and-feel in the button's current state, over the caption's colour.
TEST_F(CardPaint, FilterButtonsShowTheCurrentLookAndStateAfterEarlierPaints) {
  // The first kind comes back at the end, after three others have been drawn, so a kept picture
  // that belongs to another kind would show up.
  for (TmzLookAndFeelKind kind : {lfUltraFlat, lfFlat, lfOffice11, lfStandard, lfUltraFlat}) {
    F.Grid->LookAndFeel().SetKind(kind);
    F.Layout({0, 0, 420, 200});
    // Fetched again after each layout, since the bounds and cells may change with the kind.
    TmzGridCardRowCaptionViewInfo* caption = F.Card(0)->ShownRows(4)->CaptionCell();
    TmzGridCardRowFilterButtonViewInfo* button = caption->FilterButton();
    const TRect bounds = button->Bounds();
    ASSERT_FALSE(bounds.IsEmpty());
    // Normal comes back after hot and pressed for the same reason: a picture kept for one state
    // must not be reused for another. Five kinds with four states each give 20 comparisons.
    for (TmzGridCellState state : {gcsNormal, gcsHot, gcsPressed, gcsNormal}) {
      button->SetState(state);
      TPaintSurface surface(420, 200), reference(420, 200);
      F.View->Painter()->Paint(surface.Canvas);
      // The caption's current colour goes under the button, so a kept picture with a stale
      // background would differ too.
      reference.Canvas.SetBrushColor(caption->Params().Color);
      reference.Canvas.FillRect(bounds);
      F.View->LookAndFeelPainter()->PaintFilterDropDownButton(reference.Canvas, bounds, false,
                                                              GridCellButtonState(state));
      EXPECT_EQ(Differences(surface, reference, bounds), 0) << "kind " << kind << ", state " << state;
    }
  }
}

// --- Focus rectangle -------------------------------------------------------------------------------

struct TFocusCase {
  // Also the suffix of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* Name;
  // This and the next two fields are options that the test sets; the last two are what it expects
  // to see.
  bool CellSelect;
  bool InvertSelect;
  bool FocusRect;
  // Expected when the focus belongs to a single cell: CellSelect on, InvertSelect off and
  // FocusRect on.
  bool RowFramed;
  // Expected when FocusRect is on and the card is focused as a whole, that is with CellSelect off
  // or InvertSelect on.
  bool CardFramed;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name in
// messages instead of its bytes.
void PrintTo(const TFocusCase& ACase, std::ostream* AStream) { *AStream << ACase.Name; }

class CardPaintFocus : public CardPaint, public testing::WithParamInterface<TFocusCase> {};

// Without the control focus and with HideFocusRectOnExit off the focus rectangle inverts its edges:
// white pixels of the frame and of a data row's caption turn black.
TEST_P(CardPaintFocus, AroundTheFocusedRowOrTheWholeCard) {
  const TFocusCase& c = GetParam();
  F.View->OptionsSelection().SetCellSelect(c.CellSelect);
  F.View->OptionsSelection().SetInvertSelect(c.InvertSelect);
  // The grid is on no form here and has no input focus, so the rectangle must be allowed to stay
  // without it.
  F.View->OptionsSelection().SetHideFocusRectOnExit(false);
  F.View->OptionsView().SetFocusRect(c.FocusRect);
  FocusFirstCard();
  auto surface = Paint();

  TmzGridCardViewInfo* card = F.Card(0);
  // Row 2 is the one that FocusFirstCard gives the focus.
  const TRect& row = card->ShownRows(2)->Bounds();
  const TRect& b = card->Bounds();
  const int rowMidY = (row.Top + row.Bottom) / 2;
  // Inverting white gives black, so an edge that is not framed keeps the window colour.
  const TColor rowEdge = c.RowFramed ? clBlack : RGB(clWindow);
  EXPECT_EQ(surface->At(row.Left, rowMidY), rowEdge) << "the row's left edge";
  EXPECT_EQ(surface->At(row.Left + 5, row.Top), rowEdge) << "the row's top edge, over the caption";
  // The height of row 4, two rows below the focused one, so the frame of the row cannot be
  // mistaken for the frame of the card.
  const int otherY = (card->ShownRows(4)->Bounds().Top + card->ShownRows(4)->Bounds().Bottom) / 2;
  const TColor cardEdge = c.CardFramed ? clBlack : RGB(clWindow);
  EXPECT_EQ(surface->At(b.Left, otherY), cardEdge) << "the card's left edge";
  EXPECT_EQ(surface->At(b.Right - 1, otherY), cardEdge) << "the card's right edge";
  EXPECT_EQ(surface->At(F.Card(1)->Bounds().Left, otherY), RGB(clWindow)) << "other cards stay unframed";
}

// FocusRect off removes both frames. With it on, the row is framed only in the first case; turning
// CellSelect off or InvertSelect on moves the frame to the card.
INSTANTIATE_TEST_SUITE_P(Cases, CardPaintFocus,
                         testing::Values(TFocusCase{"CellSelect", true, false, true, true, false},
                                         TFocusCase{"NoCellSelect", false, false, true, false, true},
                                         TFocusCase{"InvertSelect", true, true, true, false, true},
                                         TFocusCase{"NoCellSelectInvertSelect", false, true, true, false, true},
                                         TFocusCase{"FocusRectOff", true, false, false, false, false},
                                         TFocusCase{"FocusRectOffNoCellSelect", false, false, false, false,
                                                    false}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// --- Style slots ------------------------------------------------------------------------------------

struct TSlotCase {
  // Used as the test's name suffix too, and therefore unique among the cases.
  const char* Name;
  // One of the vs constants of TmzGridCardViewStyles.
  int Slot;
  bool Focused;         // record 0 is focused (and so selected)
  bool ControlFocused;  // the grid control holds the input focus
  // Card and point where the slot's colour must show.
  std::function<TPoint(TmzGridCardViewInfo&)> Where;
  // Index of the card that is handed to Where. The point is worked out only after painting, when
  // the bounds are known.
  int Card;
};

void PrintTo(const TSlotCase& ACase, std::ostream* AStream) { *AStream << ACase.Name; }

// A point for reading a value cell's background: close to the upper right corner, beyond the end
// of the short texts, and off the outermost pixels, where a focus rectangle may run.
TPoint ValueOf(TmzGridCardViewInfo& ACard, int ARow) {
  const TRect& r = ACard.ShownRows(ARow)->ValueCell()->Bounds();
  return {r.Right - 3, r.Top + 1};
}
// The same for a caption cell: one pixel in from the upper left corner, before the text begins.
TPoint CaptionOf(TmzGridCardViewInfo& ACard, int ARow) {
  const TRect& r = ACard.ShownRows(ARow)->CaptionCell()->Bounds();
  return {r.Left + 1, r.Top + 1};
}

class CardPaintSlots : public CardPaint, public testing::WithParamInterface<TSlotCase> {};

TEST_P(CardPaintSlots, EachSlotColoursItsElement) {
  const TSlotCase& c = GetParam();
  constexpr TColor cSlot = 0x3070B0;
  // Only this one slot gets a style, so finding cSlot at the point shows that the element takes
  // its colour from it.
  F.View->Styles().SetSlotStyle(c.Slot, NewStyle(cSlot));
  // The record is focused first and the control second; the Selection case needs both, the
  // Inactive case only the first.
  if (c.Focused) SelectFirstCard();
  if (c.ControlFocused) FocusControl();
  auto surface = Paint();
  const TPoint p = c.Where(*F.Card(c.Card));
  EXPECT_EQ(surface->At(p.X, p.Y), cSlot) << p.X << ", " << p.Y;
}

INSTANTIATE_TEST_SUITE_P(
    Slots, CardPaintSlots,
    testing::Values(TSlotCase{"Background", TmzGridCardViewStyles::vsBackground, false, false,
                              [](TmzGridCardViewInfo&) {
                                // Left of and above the first card, which begins at x = 7, so the
                                // view's own background shows.
                                return TPoint{3, 3};
                              },
                              0},
                    TSlotCase{"Content", TmzGridCardViewStyles::vsContent, false, false,
                              [](TmzGridCardViewInfo& ACard) { return ValueOf(ACard, 1); }, 1},
                    TSlotCase{"ContentEven", TmzGridCardViewStyles::vsContentEven, false, false,
                              [](TmzGridCardViewInfo& ACard) { return ValueOf(ACard, 3); }, 0},
                    TSlotCase{"ContentOdd", TmzGridCardViewStyles::vsContentOdd, false, false,
                              [](TmzGridCardViewInfo& ACard) { return ValueOf(ACard, 3); }, 1},
                    TSlotCase{"CaptionRow", TmzGridCardViewStyles::vsCaptionRow, false, false,
                              [](TmzGridCardViewInfo& ACard) { return ValueOf(ACard, 0); }, 1},
                    TSlotCase{"CardBorder", TmzGridCardViewStyles::vsCardBorder, false, false,
                              [](TmzGridCardViewInfo& ACard) {
                                // The last pixel column of the card, Right being exclusive, and 30
                                // pixels down, away from the corner.
                                return TPoint{ACard.Bounds().Right - 1, ACard.Bounds().Top + 30};
                              },
                              0},
                    TSlotCase{"RowCaption", TmzGridCardViewStyles::vsRowCaption, false, false,
                              [](TmzGridCardViewInfo& ACard) { return CaptionOf(ACard, 4); }, 0},
                    TSlotCase{"Selection", TmzGridCardViewStyles::vsSelection, true, true,
                              [](TmzGridCardViewInfo& ACard) { return CaptionOf(ACard, 0); }, 0},
                    TSlotCase{"Inactive", TmzGridCardViewStyles::vsInactive, true, false,
                              [](TmzGridCardViewInfo& ACard) { return CaptionOf(ACard, 0); }, 0}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// A selected card's caption row takes the selection colours instead of the CaptionRow bitmap; its
// data rows keep their own colours, and an unselected card keeps the bitmap.
TEST_F(CardPaint, SelectedCardDrawsItsCaptionRowInInactiveWithoutTheBitmap) {
  // The grid has no input focus in this test, so the selected card takes Inactive and not
  // Selection.
  constexpr TColor cInactive = 0x5060A0;
  F.View->Styles().SetInactive(NewStyle(cInactive));
  SetBitmap(TmzGridCardViewBackgroundBitmaps::bbCaptionRow);
  SelectFirstCard();
  auto surface = Paint();

  TmzGridCardRowViewInfo* captionRow = F.Card(0)->ShownRows(0);
  // Neither checker colour may occur in the caption or the value cell, which covers the whole row
  // and not just a sample point.
  for (const TRect& r : {captionRow->CaptionCell()->Bounds(), captionRow->ValueCell()->Bounds()})
    EXPECT_EQ(surface->CountColor(cA, r) + surface->CountColor(cB, r), 0)
        << "no bitmap in the selected caption row";
  const TPoint selected = CaptionOf(*F.Card(0), 0);
  EXPECT_EQ(surface->At(selected.X, selected.Y), cInactive);
  const TPoint caption = CaptionOf(*F.Card(0), 1);
  EXPECT_EQ(surface->At(caption.X, caption.Y), RGB(clWindow)) << "a data row's caption keeps its colour";
  const TRect& unselected = F.Card(1)->ShownRows(0)->CaptionCell()->Bounds();
  // The expected colour follows from the pixel's place on the surface: a point such as (206, 10)
  // sums to 216, which is even, so cA.
  EXPECT_EQ(surface->At(unselected.Left + 1, unselected.Top + 1),
            (unselected.Left + 1 + unselected.Top + 1) % 2 == 0 ? cA : cB)
      << "the bitmap, tiled from (0, 0)";
}

// --- Selected values ------------------------------------------------------------------------------

struct TSelectionCase {
  const char* Name;
  bool ControlFocused;
  // Matters only while the grid lacks the input focus: the selected card's caption row then shows
  // CaptionRow instead of Inactive.
  bool HideSelection;
  char Slot;  // of the focused card's caption row: 'S' Selection, 'I' Inactive, 'C' CaptionRow
};

void PrintTo(const TSelectionCase& ACase, std::ostream* AStream) { *AStream << ACase.Name; }

class CardPaintSelection : public CardPaint, public testing::WithParamInterface<TSelectionCase> {};

// With InvertSelect only the focused card's caption row switches to the selection slot; its data
// values keep their content colours, and other cards' caption rows keep CaptionRow.
TEST_P(CardPaintSelection, OnlyTheFocusedCardsCaptionRowTakesTheSelectionSlot) {
  const TSelectionCase& c = GetParam();
  // Background and text colours are all different, so each of them alone tells which slot was
  // used.
  constexpr TColor cSelection = 0x3070B0, cSelectionText = 0x10E020;
  constexpr TColor cInactive = 0x5060A0, cInactiveText = 0xE02010;
  constexpr TColor cCaptionRow = 0x20A040, cCaptionRowText = 0xA02080;
  const auto newStyle = [&](TColor AColor, TColor ATextColor) {
    TmzStyle* style = NewStyle(AColor);
    style->SetTextColor(ATextColor);
    return style;
  };
  F.View->Styles().SetSelection(newStyle(cSelection, cSelectionText));
  F.View->Styles().SetInactive(newStyle(cInactive, cInactiveText));
  F.View->Styles().SetCaptionRow(newStyle(cCaptionRow, cCaptionRowText));
  F.View->OptionsSelection().SetHideSelection(c.HideSelection);
  SelectFirstCard();
  // Comes after the card is selected and before Paint, as the choice between Selection and
  // Inactive depends on the input focus at painting time.
  if (c.ControlFocused) FocusControl();
  auto surface = Paint();

  // The letter picks the background and the text colour of the same slot, so a mix of two slots
  // fails one of the checks.
  const TColor background = c.Slot == 'S' ? cSelection : c.Slot == 'I' ? cInactive : cCaptionRow;
  const TColor text = c.Slot == 'S' ? cSelectionText : c.Slot == 'I' ? cInactiveText : cCaptionRowText;
  const TPoint caption = ValueOf(*F.Card(0), 0);
  EXPECT_EQ(surface->At(caption.X, caption.Y), background) << "the focused card's caption row";
  // Looks for pixels of the exact text colour, because the position of the glyphs is not known.
  EXPECT_GT(surface->CountColor(text, F.Card(0)->ShownRows(0)->ValueCell()->Bounds()), 0)
      << "the focused card's caption row's text";
  // Row 2 holds the focused value and is included on purpose: it must keep its content colours as
  // well.
  for (int row : {1, 2, 3}) {
    const TPoint p = ValueOf(*F.Card(0), row);
    EXPECT_EQ(surface->At(p.X, p.Y), RGB(clWindow)) << "row " << row;
    EXPECT_GT(surface->CountColor(RGB(clWindowText), F.Card(0)->ShownRows(row)->ValueCell()->Bounds()), 0)
        << "row " << row << "'s text";
  }
  // The second card is not selected, so its caption row must look the same in all the cases.
  const TPoint other = ValueOf(*F.Card(1), 0);
  EXPECT_EQ(surface->At(other.X, other.Y), cCaptionRow) << "another card's caption row";
}

// The input focus alone gives Selection, whatever HideSelection says. Without it, HideSelection
// decides between CaptionRow and Inactive.
INSTANTIATE_TEST_SUITE_P(Cases, CardPaintSelection,
                         testing::Values(TSelectionCase{"FocusedGrid", true, false, 'S'},
                                         TSelectionCase{"UnfocusedGrid", false, false, 'I'},
                                         TSelectionCase{"UnfocusedGridHideSelection", false, true, 'C'},
                                         TSelectionCase{"FocusedGridHideSelection", true, true, 'S'}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// --- Clip -------------------------------------------------------------------------------------------

TEST_F(CardPaint, CardRestoresTheClipWhenACellFails) {
  F.Layout({0, 0, 420, 200});
  // Throws from inside the painting of a cell, at a moment when the card may have narrowed the
  // clip for its contents.
  F.View->OnCustomDrawCell = [](TObject*, TmzCanvas&, TmzGridTableDataCellViewInfo*, bool&) {
    throw Exception("cell failed");
  };
  TPaintSurface surface(420, 200);
  // A clip smaller than the surface, so that resetting to the full surface instead of restoring
  // the caller's clip would be noticed.
  surface.Canvas.IntersectClip({0, 0, 300, 150});
  const std::unique_ptr<TmzRegion> before = surface.Canvas.GetClipRegion();
  // Calls the card directly, so the clip checked next is the one the card left behind. The
  // exception must also reach the caller and not be swallowed.
  EXPECT_THROW(F.Card(0)->PaintCell(&surface.Canvas), Exception);
  EXPECT_TRUE(surface.Canvas.GetClipRegion()->SameAs(before.get()));
}
