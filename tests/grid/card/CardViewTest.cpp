/*
 * Checks the card view's model side: option limits and defaults, which rows a card shows, which
 * rows can take the focus or expand, how styles fall back, and which view kinds are registered.
 * Most tests build a fixture, change options or rows through the public setters and read the
 * result back without painting. The fixture lays nothing out by itself, so a test that needs card
 * view infos calls Layout first. The grid test is different: it puts the grid on a shown form and
 * lets the grid place its site.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "grid/card/mzGridDBCardView.h"
#include "grid/framework/mzGridRegisteredViews.h"
#include "grid/framework/mzGridSite.h"
#include "grid/table/mzGridTableController.h"
#include "platform/ui/Form.h"
#include "styles/mzStyleRepository.h"
#include "tests/grid/card/CardViewFixture.h"

TEST(CardViewOptionsTest, SettersClampTheirValues) {
  TCardViewFixture f({"Name"});
  TmzGridCardViewOptionsView& options = f.View->OptionsView();
  // Set and Get capture the options by reference, so all cases work on the same object. Each case
  // sets its own value before reading, which keeps it independent of the ones before it.
  struct Case {
    const char* Name;
    std::function<void()> Set;
    std::function<int()> Get;
    int Expected;
  };
  // The pair 10 and 41 marks the lower limit of the card width: 10 is raised to 40, while 41
  // passes unchanged. A border keeps at least 1 pixel, but the separator, the caption width and
  // the line count may go down to 0.
  const Case cases[] = {
      {"CardWidth 10", [&] { options.SetCardWidth(10); }, [&] { return options.CardWidth(); }, 40},
      {"CardWidth 41", [&] { options.SetCardWidth(41); }, [&] { return options.CardWidth(); }, 41},
      {"CardBorderWidth 0", [&] { options.SetCardBorderWidth(0); }, [&] { return options.CardBorderWidth(); }, 1},
      {"CardBorderWidth -5", [&] { options.SetCardBorderWidth(-5); }, [&] { return options.CardBorderWidth(); },
       1},
      {"SeparatorWidth -1", [&] { options.SetSeparatorWidth(-1); }, [&] { return options.SeparatorWidth(); }, 0},
      {"CaptionWidth -1", [&] { options.SetCaptionWidth(-1); }, [&] { return options.CaptionWidth(); }, 0},
      {"CellTextMaxLineCount -3", [&] { options.SetCellTextMaxLineCount(-3); },
       [&] { return options.CellTextMaxLineCount(); }, 0},
  };
  for (const Case& c : cases) {
    c.Set();
    EXPECT_EQ(c.Get(), c.Expected) << c.Name;
  }
}

TEST(CardViewOptionsTest, DefaultsTheCardViewPresents) {
  TCardViewFixture f({"Name"});
  EXPECT_EQ(f.View->OptionsView().CardWidth(), 200);
  EXPECT_EQ(f.View->OptionsView().CardBorderWidth(), 2);
  EXPECT_EQ(f.View->OptionsView().CaptionSeparator(), ':');
  EXPECT_EQ(f.View->OptionsView().CardExpandButtonAlignment(), cebaRight);
  EXPECT_TRUE(f.View->OptionsBehavior().FocusCellOnCycle()) << "Up and Down continue into the next card";
  EXPECT_FALSE(f.View->OptionsCustomize().RowMoving());
  EXPECT_TRUE(f.View->OptionsCustomize().CardSizing());
  EXPECT_TRUE(f.Rows[0]->Options().Moving());
  EXPECT_TRUE(f.Rows[0]->Options().ShowCaption());
  EXPECT_EQ(f.View->Filtering().RowPopupMaxDropDownItemCount(), 15);
  TmzGridCardViewOptionsSelection& selection = f.View->OptionsSelection();
  EXPECT_TRUE(selection.InvertSelect());
  EXPECT_FALSE(selection.IsInvertSelectStored()) << "the default is not stored";
  // The default is true, so false is the value that has to be stored.
  selection.SetInvertSelect(false);
  EXPECT_TRUE(selection.IsInvertSelectStored());
}

TEST(CardViewOptionsTest, EveryOptionChangeDropsCachedCardState) {
  // A scrolled card goes back to its first row after any options change (a size change).
  TCardViewFixture f({"A", "B", "C", "D", "E", "F", "G", "H"});
  f.FillRecords(1);
  // A height of 90 is too low for eight rows, so the card can scroll and accept a top row other
  // than 0.
  f.Layout({0, 0, 300, 90});
  f.Card(0)->SetTopRowIndex(2);
  ASSERT_EQ(f.Card(0)->TopRowIndex(), 2);
  f.View->OptionsView().SetSeparatorWidth(5);  // a layout option of the table views
  f.Relayout();
  // The card is fetched again after the new layout instead of being kept in a variable, since the
  // option change drops cached card state.
  EXPECT_EQ(f.Card(0)->TopRowIndex(), 0);
}

TEST(CardViewGridTest, AViewAssignedToTheActiveLevelOfAShownGridIsPlacedAtOnce) {
  TCardViewFixture f({"A"});
  auto* form = TComponent::Create<TForm>(nullptr);
  form->SetBounds(0, 0, 640, 440);
  f.Grid->SetParent(form);
  form->Show();
  // The rectangle of the first view's site is the reference for the view that replaces it.
  const TRect placed = f.View->Site()->BoundsRect();
  ASSERT_FALSE(placed.IsEmpty());

  auto* other = f.Grid->CreateView<TmzGridCardView>();
  other->CreateRow()->SetCaption("B");
  // The two records are set while the view is not yet on a level, so the card count below can only
  // come from the layout made on assignment.
  DataUpdateLocked(*other->DataController(), [&] { other->DataController()->SetRecordCount(2); });
  f.Grid->ActiveLevel()->SetGridView(other);
  ASSERT_NE(other->Site(), nullptr);
  EXPECT_EQ(other->Site()->BoundsRect(), placed);
  EXPECT_EQ(static_cast<TmzGridCardViewViewInfo*>(other->ViewInfo())->CardsViewInfo().Count(), 2)
      << "the cards are laid out in the placed site";
  // The grid is destroyed first, while its parent form still exists. The form was created without
  // an owner and has to be deleted by hand.
  f.Owner.reset();
  delete form;
}

TEST(CardViewRowTest, CaptionCarriesTheSeparator) {
  TCardViewFixture f({"Name"});
  EXPECT_EQ(f.Rows[0]->CaptionWithSeparator(), "Name:");
  f.View->OptionsView().SetCaptionSeparator('=');
  EXPECT_EQ(f.Rows[0]->CaptionWithSeparator(), "Name=");
  // The null character means no separator at all, so the bare caption comes back.
  f.View->OptionsView().SetCaptionSeparator('\0');
  EXPECT_EQ(f.Rows[0]->CaptionWithSeparator(), "Name");
}

TEST(CardViewRowTest, VisibilityInCards) {
  TCardViewFixture f({"Title", "City", "Zip"});
  f.Rows[0]->SetKind(rkCaption);
  // The fixture skips empty strings, so City stays null in the second record. That one null is
  // what the EmptyRows case depends on.
  f.Fill({{"Ann", "Oslo", "0150"}, {"Bob", "", "9000"}});
  struct Case {
    const char* Name;
    bool EmptyRows, Expanding, CollapseFirst;
    // Expected visibility in the first and the second record, indexed like Rows.
    std::vector<bool> Card0, Card1;  // Title, City, Zip
  };
  const Case cases[] = {
      {"defaults show everything", true, false, false, {true, true, true}, {true, true, true}},
      {"EmptyRows off hides a null value only where it is null",
       false,
       false,
       false,
       {true, true, true},
       {true, false, true}},
      {"a collapsed card keeps only its caption rows", true, true, true, {true, false, false}, {true, true, true}},
      {"collapsing means nothing without CardExpanding",
       true,
       false,
       true,
       {true, true, true},
       {true, true, true}},
  };
  for (const Case& c : cases) {
    f.View->OptionsView().SetEmptyRows(c.EmptyRows);
    f.View->OptionsCustomize().SetCardExpanding(c.Expanding);
    // The records are shared by all cases, so a collapse left by an earlier case is undone first.
    // The third case collapses record 0, and without this the later state would depend on the
    // order of the table.
    f.Record(0)->Expand();
    if (c.CollapseFirst) f.Record(0)->Collapse();
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(f.Rows[size_t(i)]->IsVisibleInCard(f.Record(0)), c.Card0[size_t(i)])
          << c.Name << " card 0 row " << i;
      EXPECT_EQ(f.Rows[size_t(i)]->IsVisibleInCard(f.Record(1)), c.Card1[size_t(i)])
          << c.Name << " card 1 row " << i;
    }
  }
  // The last case left EmptyRows on and CardExpanding off, and City has a value in this record, so
  // only the Visible flag can hide the row.
  f.Rows[1]->SetVisible(false);
  EXPECT_FALSE(f.Rows[1]->IsVisibleInCard(f.Record(0))) << "a hidden row is in no card";
}

TEST(CardViewRowTest, CaptionRowsCannotTakeTheFocus) {
  TCardViewFixture f({"Title", "City"});
  f.FillRecords(2);
  f.View->Controller().FocusRecord(f.Record(0));
  // The row takes the focus while it is still a data row, so the later change of kind has to move
  // an existing focus.
  f.View->Controller().SetFocusedItem(f.Rows[0]);
  ASSERT_EQ(f.View->Controller().FocusedItem(), f.Rows[0]);
  f.Rows[0]->SetKind(rkCaption);
  EXPECT_FALSE(f.Rows[0]->CanFocus(f.Record(0)));
  // Changing the kind is enough to move the focus; no controller call is made in between.
  EXPECT_EQ(f.View->Controller().FocusedItem(), f.Rows[1]) << "the focus moves to the next focusable row";
  f.View->Controller().SetFocusedItem(f.Rows[0]);
  EXPECT_EQ(f.View->Controller().FocusedItem(), f.Rows[1]) << "a caption row is refused";
}

TEST(CardViewRowTest, OnlyTheFirstCaptionRowIsExpandable) {
  TCardViewFixture f({"Data", "First", "Second"});
  f.Rows[1]->SetKind(rkCaption);
  f.Rows[2]->SetKind(rkCaption);
  EXPECT_FALSE(f.Rows[1]->IsExpandableRow()) << "not without CardExpanding";
  f.View->OptionsCustomize().SetCardExpanding(true);
  // The data row at index 0 is passed over, so the first caption row is the one at index 1.
  EXPECT_EQ(f.View->FirstCaptionRow(), f.Rows[1]);
  EXPECT_TRUE(f.Rows[1]->IsExpandableRow());
  EXPECT_FALSE(f.Rows[2]->IsExpandableRow());
  EXPECT_FALSE(f.Rows[0]->IsExpandableRow());
  // AdjustRowHeight changes its argument in place and only ever needs to raise it here: 3 becomes
  // 15 for the expandable row. The variable is then set back to 3, and the second caption row,
  // which has no button, leaves it alone.
  int height = 3;
  f.Rows[1]->AdjustRowHeight(height);
  EXPECT_EQ(height, 15) << "raised to the painter's expand button size";
  height = 3;
  f.Rows[2]->AdjustRowHeight(height);
  EXPECT_EQ(height, 3);
}

TEST(CardViewStylesTest, OnlyACardViewStyleSheetIsAccepted) {
  TCardViewFixture f({"Name"});
  auto* repository = TComponent::Create<TmzStyleRepository>(f.Owner.get());
  auto* cardSheet = repository->CreateStyleSheet<TmzGridCardViewStyleSheet>();
  auto* otherSheet = repository->CreateStyleSheet<TmzCustomStyleSheet>();
  // The unsuitable sheet is tried while none is set, so a null afterwards shows that it was
  // refused. The refusal is silent.
  f.View->Styles().SetStyleSheet(otherSheet);
  EXPECT_EQ(f.View->Styles().StyleSheet(), nullptr);
  f.View->Styles().SetStyleSheet(cardSheet);
  EXPECT_EQ(f.View->Styles().StyleSheet(), cardSheet);

  auto* style = repository->CreateStyle<TmzStyle>();
  style->SetColor(0x00112233);
  // The slot is filled after the sheet was attached, so the view has to look the style up in the
  // sheet when asked instead of having copied it earlier.
  cardSheet->Styles().SetCaptionRow(style);
  EXPECT_EQ(f.View->Styles().CaptionRow(), style) << "an empty slot falls back on the sheet";
}

TEST(CardViewStylesTest, CardElementsResolveThroughTheirFallbacks) {
  TCardViewFixture f({"Title", "City"});
  f.Rows[0]->SetKind(rkCaption);
  f.FillRecords(2);
  auto* repository = TComponent::Create<TmzStyleRepository>(f.Owner.get());
  auto* even = repository->CreateStyle<TmzStyle>();
  even->SetColor(0x00AA0000);
  auto* captionRow = repository->CreateStyle<TmzStyle>();
  captionRow->SetColor(0x0000BB00);
  // Only even records get a colour, so record 0 shows the styled case and record 1 the default in
  // the checks below.
  f.View->Styles().SetContentEven(even);

  TmzPaintParams border0, border1;
  f.View->Styles().GetCardBorderParams(f.Record(0), border0);
  f.View->Styles().GetCardBorderParams(f.Record(1), border1);
  EXPECT_EQ(border0.Color, TColor(0x00AA0000)) << "without CardBorder a card is framed in its content colour";
  EXPECT_EQ(border1.Color, clWindow);

  TmzPaintParams caption, content;
  // Record 1 is used because its content has no style, which leaves the header colour as the plain
  // default.
  f.Rows[0]->Styles().GetCaptionRowParams(f.Record(1), caption);
  f.Rows[0]->Styles().GetContentParams(f.Record(1), content);
  EXPECT_EQ(caption.Color, clBtnFace) << "header colours by default";
  f.View->Styles().SetCaptionRow(captionRow);
  f.Rows[0]->Styles().GetCaptionRowParams(f.Record(1), caption);
  EXPECT_EQ(caption.Color, TColor(0x0000BB00));
  // The style sets a colour and no font, so each value is resolved on its own: the colour from the
  // style, the font from the content.
  EXPECT_EQ(caption.Font, content.Font) << "a colour-only CaptionRow style keeps the content font";

  TmzPaintParams rowCaption;
  // Back to record 0, whose even colour has to come through the content to the caption of an
  // ordinary row.
  f.Rows[1]->Styles().GetCaptionParams(f.Record(0), rowCaption);
  EXPECT_EQ(rowCaption.Color, TColor(0x00AA0000)) << "a row caption defaults to the row's content";
}

TEST(CardViewRegistrationTest, ViewKindsAreRegistered) {
  RegisterCardViewKinds();
  // The owner is a local object and takes the created view with it when the test ends.
  TComponent owner(nullptr);
  // The cast relies on "DB Cards" being registered with TmzGridDBCardView, which the last
  // expectation confirms.
  auto* view =
      static_cast<TmzGridDBCardView*>(GridRegisteredViews().FindByDescription("DB Cards")->Create(&owner));
  auto* row = view->CreateRow();
  EXPECT_NE(dynamic_cast<TmzGridDBDataController*>(view->DataController()), nullptr);
  ASSERT_NE(row->DataBinding(), nullptr);
  // The qualified call goes to the base class's accessor, so the check covers the binding as code
  // that knows only the plain card row sees it.
  EXPECT_NE(dynamic_cast<TmzGridItemDBDataBinding*>(row->TmzGridCardViewRow::DataBinding()), nullptr);
  EXPECT_EQ(GridRegisteredViews().FindByDescription("Cards"), GridViewClassOf<TmzGridCardView>());
  EXPECT_EQ(GridRegisteredViews().FindByDescription("DB Cards"), GridViewClassOf<TmzGridDBCardView>());
}
