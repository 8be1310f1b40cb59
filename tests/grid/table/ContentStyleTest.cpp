// Which style a content cell is painted with: the item's and the view's events, the item's and the
// view's slots, and the selection states.
#include <gtest/gtest.h>

#include "styles/mzStyle.h"
#include "tests/grid/table/TableViewFixture.h"

namespace {

constexpr TColor cContent = 0x000001, cContentText = 0x000002;
constexpr TColor cEven = 0x000010, cEvenText = 0x000020;
constexpr TColor cViewEvent = 0x000100, cItemEvent = 0x000200, cItemContent = 0x000400;
constexpr TColor cSelection = 0x001000, cSelectionText = 0x002000, cInactive = 0x004000, cInactiveText = 0x008000;

struct TContentCase {
  const char* Name;
  int Record;
  int Item;
  TColor Color;
  TColor TextColor;
  // Setup switches.
  bool Even = false;          // ContentEven (colour and text colour)
  bool EvenTextOnly = false;  // ContentEven assigning only a text colour
  bool ViewEvent = false;     // the view's OnGetContentStyle (colour only)
  bool ItemEvent = false;     // item 1's OnGetContentStyle (colour only)
  bool ItemContent = false;   // item 1's Content style (colour only)
  bool ControlFocused = true;
  bool HideSelection = false;
  bool DropTarget = false;  // record 3 is the drop target
  bool InvertSelect = true;
};

void PrintTo(const TContentCase& ACase, std::ostream* AStream) { *AStream << ACase.Name; }

// Four records, two items; row 1 focused (and so selected), item 0 focused.
class ContentStyleTest : public testing::TestWithParam<TContentCase> {
protected:
  TmzStyle* NewStyle(TColor AColor, TColor ATextColor = clDefault) {
    auto* style = TComponent::Create<TmzStyle>(F.Owner.get());
    if (AColor != clDefault) style->SetColor(AColor);
    if (ATextColor != clDefault) style->SetTextColor(ATextColor);
    return style;
  }

  TTableViewFixture F{2, true};
};

TEST_P(ContentStyleTest, ResolvesTheWinningStyle) {
  const TContentCase& c = GetParam();
  TmzCustomGridTableView& view = *F.View;
  F.Fill({{"a", "b"}, {"c", "d"}, {"e", "f"}, {"g", "h"}});
  view.Styles().SetContent(NewStyle(cContent, cContentText));
  view.Styles().SetSelection(NewStyle(cSelection, cSelectionText));
  view.Styles().SetInactive(NewStyle(cInactive, cInactiveText));
  if (c.Even) view.Styles().SetContentEven(NewStyle(cEven, cEvenText));
  if (c.EvenTextOnly) view.Styles().SetContentEven(NewStyle(clDefault, cEvenText));
  TmzStyle* viewStyle = NewStyle(cViewEvent);
  if (c.ViewEvent)
    view.Styles().OnGetContentStyle = [&](TObject*, TmzCustomGridRecord*, TmzCustomGridTableItem*,
                                          TmzCustomStyle*& AStyle) { AStyle = viewStyle; };
  TmzStyle* itemStyle = NewStyle(cItemEvent);
  if (c.ItemEvent)
    F.Items[1]->Styles().OnGetContentStyle = [&](TObject*, TmzCustomGridRecord*, TmzCustomGridTableItem*,
                                                 TmzCustomStyle*& AStyle) { AStyle = itemStyle; };
  if (c.ItemContent) F.Items[1]->Styles().SetContent(NewStyle(cItemContent));
  view.OptionsSelection().SetInvertSelect(c.InvertSelect);
  view.OptionsSelection().SetHideSelection(c.HideSelection);
  F.View->ControlFocused = c.ControlFocused;
  F.Controller().ChangeFocusedRowIndex(1);
  view.Controller().SetFocusedItem(F.Items[0]);
  if (c.DropTarget) view.Controller().SetDropTargetRecord(F.Record(3));

  TmzPaintParams params;
  view.Styles().GetDataCellParams(F.Record(c.Record), F.Items[size_t(c.Item)], params);
  EXPECT_EQ(params.Color, c.Color);
  EXPECT_EQ(params.TextColor, c.TextColor);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContentStyleTest,
    testing::Values(
        TContentCase{
            .Name = "OnlyContentEven", .Record = 2, .Item = 1, .Color = cContent, .TextColor = cContentText},
        TContentCase{
            .Name = "OnlyContentOdd", .Record = 3, .Item = 1, .Color = cContent, .TextColor = cContentText},
        TContentCase{.Name = "EvenRecordTakesContentEven",
                     .Record = 2,
                     .Item = 1,
                     .Color = cEven,
                     .TextColor = cEvenText,
                     .Even = true},
        TContentCase{.Name = "FirstRecordCountsAsEven",
                     .Record = 0,
                     .Item = 1,
                     .Color = cEven,
                     .TextColor = cEvenText,
                     .Even = true},
        TContentCase{.Name = "OddRecordWithoutContentOddTakesContent",
                     .Record = 3,
                     .Item = 1,
                     .Color = cContent,
                     .TextColor = cContentText,
                     .Even = true},
        TContentCase{.Name = "EvenStyleFallsBackOnContentForItsGaps",
                     .Record = 2,
                     .Item = 1,
                     .Color = cContent,
                     .TextColor = cEvenText,
                     .EvenTextOnly = true},
        TContentCase{.Name = "ViewEventOverridesTheValuesItAssigns",
                     .Record = 2,
                     .Item = 1,
                     .Color = cViewEvent,
                     .TextColor = cEvenText,
                     .Even = true,
                     .ViewEvent = true},
        TContentCase{.Name = "ItemEventOverridesViewEventAndSlots",
                     .Record = 2,
                     .Item = 1,
                     .Color = cItemEvent,
                     .TextColor = cEvenText,
                     .Even = true,
                     .ViewEvent = true,
                     .ItemEvent = true},
        TContentCase{.Name = "ItemContentOverridesViewSlots",
                     .Record = 2,
                     .Item = 1,
                     .Color = cItemContent,
                     .TextColor = cEvenText,
                     .Even = true,
                     .ViewEvent = true,
                     .ItemContent = true},
        TContentCase{.Name = "SelectedCellWithFocus",
                     .Record = 1,
                     .Item = 1,
                     .Color = cSelection,
                     .TextColor = cSelectionText},
        TContentCase{.Name = "SelectedCellWithoutFocusIsInactive",
                     .Record = 1,
                     .Item = 1,
                     .Color = cInactive,
                     .TextColor = cInactiveText,
                     .ControlFocused = false},
        TContentCase{.Name = "HideSelectionWithoutFocusShowsContent",
                     .Record = 1,
                     .Item = 1,
                     .Color = cContent,
                     .TextColor = cContentText,
                     .ControlFocused = false,
                     .HideSelection = true},
        TContentCase{.Name = "DropTargetIsSelectionWithoutFocus",
                     .Record = 3,
                     .Item = 1,
                     .Color = cSelection,
                     .TextColor = cSelectionText,
                     .ControlFocused = false,
                     .DropTarget = true},
        TContentCase{.Name = "InvertSelectKeepsTheFocusedCellsContent",
                     .Record = 1,
                     .Item = 0,
                     .Color = cContent,
                     .TextColor = cContentText},
        TContentCase{.Name = "WithoutInvertSelectOnlyTheFocusedCellIsSelected",
                     .Record = 1,
                     .Item = 0,
                     .Color = cSelection,
                     .TextColor = cSelectionText,
                     .InvertSelect = false},
        TContentCase{.Name = "WithoutInvertSelectOtherCellsKeepContent",
                     .Record = 1,
                     .Item = 1,
                     .Color = cContent,
                     .TextColor = cContentText,
                     .InvertSelect = false}),
    [](const testing::TestParamInfo<TContentCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST(ContentStyleSlotsTest, AssignCopiesEverySlotOfARecordView) {
  TTableViewFixture source(1), target(1);
  TmzCustomGridTableViewStyles& styles = source.View->Styles();
  std::vector<TmzStyle*> slotStyles;
  for (int slot = 0; slot <= TmzCustomGridTableViewStyles::vsSelection; ++slot) {
    slotStyles.push_back(TComponent::Create<TmzStyle>(source.Owner.get()));
    styles.SetSlotStyle(slot, slotStyles.back());
  }
  target.View->Styles().Assign(styles);
  for (int slot = 0; slot <= TmzCustomGridTableViewStyles::vsSelection; ++slot)
    EXPECT_EQ(target.View->Styles().GetSlotStyle(slot), slotStyles[size_t(slot)]) << slot;
}

}  // namespace
