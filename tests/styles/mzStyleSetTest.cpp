/*
 * Exercises a style set: its sorted slots, the sheet it falls back on, and the way it resolves
 * paint parameters. The fixture's owner owns a repository, which creates the styles and sheets the
 * tests assign to slots. Most tests then read the set's Changed log, which receives a slot index
 * for each reported change. Set and styles are linked through observation, so the order in which
 * they go away matters.
 */
#include <gtest/gtest.h>

#include "styles/mzStyleRepository.h"
#include "tests/styles/StylesTestSupport.h"

namespace {
// Makes SetWriting public, so that a test can put the owner into its writing state.
class TWritableOwner : public TComponent {
public:
  using TComponent::SetWriting;
  using TComponent::TComponent;
};

// ControlFont is declared after Set and would be destroyed before it, while DefaultFont still
// points there; the reset in the destructor ends the set first.
struct StyleSetTest : ::testing::Test {
  TWritableOwner Owner{nullptr};
  TmzStyleRepository* Repository = TComponent::Create<TmzStyleRepository>(&Owner);
  std::unique_ptr<TTestStyles> Set = MakeObject<TTestStyles>(&Owner);
  TFont ControlFont;

  StyleSetTest() { Set->DefaultFont = &ControlFont; }
  ~StyleSetTest() override { Set.reset(); }  // before the styles it observes
  // Without an argument the style has no colour assigned, since setting clDefault clears the flag.
  TmzStyle* NewStyle(TColor AColor = clDefault) {
    TmzStyle* style = Repository->CreateStyle<TmzStyle>();
    style->SetColor(AColor);
    return style;
  }
};
}  // namespace

TEST_F(StyleSetTest, FindSlotIsABinarySearchThatGivesTheInsertPosition) {
  TmzStyle* style = NewStyle();
  // Assigned out of order; the set keeps them as 3, 5, 7, 11.
  for (int index : {7, 3, 11, 5}) Set->SetSlotStyle(index, style);
  struct TCase {
    int Index;
    bool Found;
    int Position;
  };
  // A miss gives the place where the index would go: 4 belongs between 3 and 5, so position 1, and
  // 12 comes after all four, so position 4.
  for (const TCase& c : {TCase{3, true, 0}, TCase{5, true, 1}, TCase{7, true, 2}, TCase{11, true, 3},
                         TCase{0, false, 0}, TCase{4, false, 1}, TCase{9, false, 3}, TCase{12, false, 4}}) {
    // No valid position, so the check shows that a miss writes the result too.
    int position = -1;
    EXPECT_EQ(Set->FindSlot(c.Index, position), c.Found) << c.Index;
    EXPECT_EQ(position, c.Position) << c.Index;
  }
  EXPECT_EQ(style->ObserverCount(), 1) << "a set observes a style once, whatever its slots";
}

TEST_F(StyleSetTest, ASetObservesAStyleExactlyWhileOneOfItsSlotsHoldsIt) {
  TmzStyle* a = NewStyle();
  TmzStyle* b = NewStyle();
  Set->SetSlotStyle(1, a);
  Set->SetSlotStyle(2, a);
  // Slot 1 moves from a to b. The set may stop observing a only when no other slot has it.
  Set->SetSlotStyle(1, b);
  EXPECT_EQ(a->ObserverCount(), 1) << "slot 2 still holds it";
  Set->SetSlotStyle(2, nullptr);
  EXPECT_EQ(a->ObserverCount(), 0);
  // One report per assignment, in call order, including the one that emptied slot 2.
  EXPECT_EQ(Set->Changed, (std::vector<int>{1, 2, 1, 2}));
  Set->SetSlotStyle(2, nullptr);  // an empty slot assigned none: nothing
  EXPECT_EQ(Set->Changed.size(), 4u);
  // A style change reaches the slots that hold it; freeing the style empties them.
  b->SetColor(clRed);
  EXPECT_EQ(Set->Changed.back(), 1);
  // b is held by slot 1 alone, so its removal leaves the set without any filled slot.
  delete b;
  EXPECT_EQ(Set->SlotCount(), 0);
  EXPECT_EQ(Set->Changed.back(), 1);
}

TEST_F(StyleSetTest, EmptySlotsReadTheSheetExceptWhileTheOwnerIsWritten) {
  auto* sheet = Repository->CreateStyleSheet<TTestSheet>();
  TmzStyle* sheetStyle = NewStyle(clRed);
  sheet->Set().SetSlotStyle(TTestStyles::Content, sheetStyle);
  Set->SetStyleSheet(sheet);
  // The set has no style of its own here; the answer comes from the sheet's set.
  EXPECT_EQ(Set->GetSlotStyle(TTestStyles::Content), sheetStyle);
  Owner.SetWriting(true);
  // During writing the sheet is left out, so the slot shows only what the set itself holds.
  EXPECT_EQ(Set->GetSlotStyle(TTestStyles::Content), nullptr);
  Owner.SetWriting(false);
  // Assigning the style the sheet supplies does not make it the set's own.
  Set->Changed.clear();
  // The slot already reads as this style through the sheet, so nothing is stored or reported and
  // the slot goes on following the sheet.
  Set->SetSlotStyle(TTestStyles::Content, sheetStyle);
  EXPECT_EQ(Set->SlotCount(), 0);
  EXPECT_TRUE(Set->Changed.empty());
  // A change in the sheet reaches its users.
  sheetStyle->SetColor(clBlue);
  // The change travels from the style to the sheet's set and from there to the set that uses the
  // sheet.
  EXPECT_EQ(Set->Changed, std::vector<int>{TTestStyles::Content});
}

TEST_F(StyleSetTest, ReplacingTheSheetReportsTheUnionOfBothSheetsSlotsOnce) {
  auto* first = Repository->CreateStyleSheet<TTestSheet>();
  auto* second = Repository->CreateStyleSheet<TTestSheet>();
  auto* base = Repository->CreateStyleSheet<TTestSheet>();
  TmzStyle* style = NewStyle(clRed);
  first->Set().SetSlotStyle(0, style);
  first->Set().SetSlotStyle(2, style);
  second->Set().SetSlotStyle(2, style);
  base->Set().SetSlotStyle(1, style);
  second->Set().SetStyleSheet(base);  // sheets of sheets chain
  Set->SetStyleSheet(first);
  // Drops the reports caused by assigning the first sheet.
  Set->Changed.clear();
  Set->SetStyleSheet(second);
  // The old sheet fills 0 and 2, the new one 2 and, through its base, 1. Slot 2 is in both but
  // appears once, and the slots of the old sheet come first.
  EXPECT_EQ(Set->Changed, (std::vector<int>{0, 2, 1}));
  // Found two sheets away: second has no slot 1, so its own sheet is asked.
  EXPECT_EQ(Set->GetSlotStyle(1), style);
  EXPECT_EQ(first->UserCount(), 0);
  EXPECT_EQ(second->UserAt(0), Set.get());
  // Freeing the sheet detaches its users.
  delete second;
  EXPECT_EQ(Set->StyleSheet(), nullptr);
}

TEST_F(StyleSetTest, SheetsOfAnotherSetClassTheOwnSheetAndCyclesAreRefused) {
  auto* a = Repository->CreateStyleSheet<TTestSheet>();
  auto* b = Repository->CreateStyleSheet<TTestSheet>();
  auto* other = Repository->CreateStyleSheet<TOtherSheet>();
  Set->SetStyleSheet(other);
  // A refusal raises nothing; the sheet simply stays unset.
  EXPECT_EQ(Set->StyleSheet(), nullptr);
  a->Set().SetStyleSheet(a);
  EXPECT_EQ(a->Set().StyleSheet(), nullptr);
  b->Set().SetStyleSheet(a);
  // b already reads from a, so accepting this would send the lookup of an empty slot round in a
  // circle.
  a->Set().SetStyleSheet(b);  // a -> b -> a
  EXPECT_EQ(a->Set().StyleSheet(), nullptr);
  EXPECT_TRUE(Set->CanUseStyleSheet(nullptr));
}

TEST_F(StyleSetTest, GetParamsTakesEachValueFromTheExplicitStyleTheSlotThenTheDefaultsAskedOnce) {
  TmzStyle* slot = NewStyle(clRed);
  slot->SetTextColor(clYellow);
  TmzStyle* explicitStyle = NewStyle(clBlue);
  Set->SetSlotStyle(TTestStyles::Content, slot);

  TmzPaintParams p;
  Set->GetParams(TTestStyles::Content, nullptr, explicitStyle, p);
  // The explicit style has only a colour. It beats the slot's red, the text colour then comes from
  // the slot, and the font, which neither style has, comes from the defaults.
  EXPECT_EQ(p.Color, clBlue);
  EXPECT_EQ(p.TextColor, clYellow);
  EXPECT_EQ(p.Font, &ControlFont);
  EXPECT_EQ(Set->DefaultsAsked, 1);

  // Everything resolved by the styles: the defaults are not asked.
  slot->Font().SetSize(10);
  Set->GetParams(TTestStyles::Content, nullptr, nullptr, p);
  EXPECT_EQ(p, (TmzPaintParams{nullptr, clRed, &slot->Font(), clYellow}));
  EXPECT_EQ(Set->DefaultsAsked, 1);

  // A slot whose defaults have no colours stays unresolved there; a style bitmap never enters.
  TmzStyle* withBitmap = NewStyle();
  withBitmap->Bitmap().SetSize(2, 2);
  Set->SetSlotStyle(TTestStyles::Selection, withBitmap);
  Set->GetParams(TTestStyles::Selection, nullptr, nullptr, p);
  // The style assigns only a bitmap and this slot's defaults give only a font, so both colours
  // remain clDefault.
  EXPECT_EQ(p, (TmzPaintParams{nullptr, clDefault, &ControlFont, clDefault}));
  EXPECT_EQ(Set->GetSlotBitmap(TTestStyles::Selection), &withBitmap->Bitmap());
  EXPECT_EQ(Set->GetSlotBitmap(TTestStyles::Content), nullptr);
  // Defaults have been asked for slots 1 and 2; the highest is kept.
  EXPECT_EQ(Set->HighestDefaultSlot(), TTestStyles::Selection);
}

TEST_F(StyleSetTest, AControlFontChangeReachesTheSlotsThatUseItAsTheirDefault) {
  TmzStyle* ownFont = NewStyle();
  ownFont->Font().SetSize(14);
  Set->SetSlotStyle(TTestStyles::Content, ownFont);
  TmzPaintParams p;
  // Raises the highest default slot to 2, which sets how far the font notice below looks.
  Set->GetParams(TTestStyles::Selection, nullptr, nullptr, p);  // defaults asked up to slot 2
  Set->Changed.clear();
  Set->NotifyFontChanged(nullptr, ControlFont);
  // Content is missing because its style brings its own font. Background is reported although its
  // defaults were never asked, as it lies below the highest slot.
  EXPECT_EQ(Set->Changed, (std::vector<int>{TTestStyles::Background, TTestStyles::Selection}));
  TFont other;
  Set->Changed.clear();
  // No default uses this font, so no slot is affected.
  Set->NotifyFontChanged(nullptr, other);
  EXPECT_TRUE(Set->Changed.empty());
}

TEST_F(StyleSetTest, CopyingASheetKeepsDestinationStylesCreatesMissingOnesAndClearsEmptyOnes) {
  auto* dest = Repository->CreateStyleSheet<TTestSheet>();
  auto* source = Repository->CreateStyleSheet<TTestSheet>();
  TmzStyle* kept = NewStyle(clRed);
  TmzStyle* cleared = NewStyle(clRed);
  dest->Set().SetSlotStyle(TTestStyles::Content, kept);
  dest->Set().SetSlotStyle(TTestStyles::Selection, cleared);
  source->Set().SetSlotStyle(TTestStyles::Content, NewStyle(clGreen));
  source->Set().SetSlotStyle(TTestStyles::Background, NewStyle(clBlue));
  const int stylesBefore = Repository->StyleCount();
  std::vector<std::string> named;
  // The callback names each style the copy has to create. Only Background lacks one in the
  // destination, so it runs once and gives stCopy0.
  CopyStyleSheetStyles(*dest, *source, [&](TmzStyle*) {
    named.push_back("stCopy" + std::to_string(named.size()));
    return named.back();
  });
  EXPECT_EQ(dest->Set().GetSlotStyle(TTestStyles::Content), kept);
  // The destination's style object stays in its slot and takes over the source's values.
  EXPECT_EQ(kept->Color(), clGreen);
  // The source has nothing here, so the slot is emptied. The style itself is not freed: the count
  // below grows by exactly the one created.
  EXPECT_EQ(dest->Set().GetSlotStyle(TTestStyles::Selection), nullptr);
  auto* created = dynamic_cast<TmzStyle*>(dest->Set().GetSlotStyle(TTestStyles::Background));
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->Color(), clBlue);
  EXPECT_EQ(created->Name(), "stCopy0");
  EXPECT_EQ(created->Owner(), dest->Owner());
  EXPECT_EQ(Repository->StyleCount(), stylesBefore + 1);
  // Sheets of different set classes: nothing.
  auto* other = Repository->CreateStyleSheet<TOtherSheet>();
  CopyStyleSheetStyles(*dest, *other);
  EXPECT_EQ(dest->Set().GetSlotStyle(TTestStyles::Content), kept);
}
