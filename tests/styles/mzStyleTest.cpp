/*
 * Exercises styles, the repository that lists them and a style sheet's caption through their
 * public setters, checking which values count as assigned and how often observers are told. A
 * style keeps each value apart from its assigned flag, so the tests inspect both after a write, a
 * reset or an Assign. A TStyleSpy attached with Watch counts changes and removals from that point
 * on, which makes its place in a test part of the expectation. The repository test separates
 * listing from ownership, since the two can name different components.
 */
#include <gtest/gtest.h>

#include "platform/base/Exception.h"
#include "styles/mzStyle.h"
#include "styles/mzStyleRepository.h"
#include "styles/mzStyleSheet.h"
#include "tests/styles/StylesTestSupport.h"

TEST(TmzStyle, ColorsSetAndClearTheirFlagsAndNotifyOnlyOnChange) {
  TComponent owner(nullptr);
  auto* style = TComponent::Create<TmzStyle>(&owner);
  // Declared after owner, so it is destroyed first, while the style it watches still exists.
  TStyleSpy spy;
  spy.Watch(style);
  style->SetColor(clRed);
  style->SetColor(clRed);
  EXPECT_EQ(spy.Changes, 1);
  EXPECT_TRUE(style->IsAssigned(svColor));
  style->SetColor(clDefault);
  EXPECT_FALSE(style->IsAssigned(svColor));
  style->SetTextColor(clBlue);
  EXPECT_EQ(style->AssignedValues(), TmzStyleValues({svTextColor}));
  // Red, clDefault and the blue text make three; the repeated red adds nothing.
  EXPECT_EQ(spy.Changes, 3);
  // Dropping a flag keeps the value; setting the flag again brings it back.
  style->SetAssignedValues({});
  EXPECT_EQ(style->TextColor(), clBlue);
  EXPECT_FALSE(style->IsTextColorStored());
}

TEST(TmzStyle, FontAndBitmapChangesSetTheirFlags) {
  TComponent owner(nullptr);
  auto* style = TComponent::Create<TmzStyle>(&owner);
  TStyleSpy spy;
  spy.Watch(style);
  style->Font().SetSize(12);
  EXPECT_TRUE(style->IsAssigned(svFont));
  style->SetAssignedValues({});
  EXPECT_EQ(style->Font().Size(), 12) << "the font keeps its settings, unused";
  EXPECT_FALSE(style->IsFontStored());
  TFont same;
  same.Assign(style->Font());
  style->SetFont(same);
  EXPECT_TRUE(style->IsAssigned(svFont)) << "writing an equal font assigns it";

  style->Bitmap().SetSize(4, 4);
  EXPECT_TRUE(style->IsAssigned(svBitmap));
  style->Bitmap().SetSize(0, 0);
  EXPECT_FALSE(style->IsAssigned(svBitmap));
  // Five writes count since Watch: the font size, the cleared flags, the equal font, the 4 x 4
  // bitmap and the emptied one.
  EXPECT_EQ(spy.Changes, 5);
}

TEST(TmzStyle, ResetValuesNotifiesTwiceAndKeepsTheFont) {
  TComponent owner(nullptr);
  auto* style = TComponent::Create<TmzStyle>(&owner);
  style->SetColor(clRed);
  style->Font().SetName("Tahoma");
  // Watching starts after the two setup writes, so the count covers ResetValues alone.
  TStyleSpy spy;
  spy.Watch(style);
  style->ResetValues();
  EXPECT_EQ(spy.Changes, 2);
  EXPECT_TRUE(style->AssignedValues().Empty());
  EXPECT_EQ(style->Color(), clDefault);
  EXPECT_EQ(style->Font().Name(), "Tahoma");
}

TEST(TmzStyle, AssignCopiesValuesAndExactlyTheSourcesFlags) {
  TComponent owner(nullptr);
  auto* source = TComponent::Create<TmzStyle>(&owner);
  auto* dest = TComponent::Create<TmzStyle>(&owner);
  source->SetColor(clRed);
  source->SetTextColor(clBlue);
  source->SetAssignedValues({svColor});  // text colour kept but unassigned
  dest->Font().SetSize(20);              // svFont on the destination
  dest->Assign(*source);
  // The destination's own svFont is gone: the flags are replaced, not merged.
  EXPECT_EQ(dest->AssignedValues(), TmzStyleValues({svColor}));
  EXPECT_EQ(dest->Color(), clRed);
  EXPECT_EQ(dest->TextColor(), clBlue);
  EXPECT_THROW(dest->Assign(TComponent(nullptr)), EConvertError);
}

TEST(TmzStyle, FreeingTellsEveryObserverWhichMustDetach) {
  // No owner here, so the test itself must delete the style.
  auto* style = TComponent::Create<TmzStyle>(nullptr);
  TStyleSpy first, second;
  first.Watch(style);
  second.Watch(style);
  first.Watch(style);  // attached once only
  EXPECT_EQ(style->ObserverCount(), 2);
  delete style;
  EXPECT_EQ(first.Removals, 1);
  EXPECT_EQ(second.Removals, 1);
}

TEST(TmzStyleRepository, RegistersInOrderMovesBetweenRepositoriesAndFreesStylesBeforeSheets) {
  TComponent owner(nullptr);
  auto* a = TComponent::Create<TmzStyleRepository>(&owner);
  auto* b = TComponent::Create<TmzStyleRepository>(&owner);
  TmzStyle* s1 = a->CreateStyle<TmzStyle>();
  // Listed by a but owned by owner, so GetChildren returns it only when asked for owner's
  // components.
  TmzStyle* s2 = a->CreateStyleOwnedBy<TmzStyle>(&owner);
  TTestSheet* sheet = a->CreateStyleSheet<TTestSheet>();
  ASSERT_EQ(a->StyleCount(), 2);
  EXPECT_EQ(a->StyleAt(1), s2);
  EXPECT_EQ(a->GetChildren(&owner), std::vector<TComponent*>{s2});
  EXPECT_EQ(a->GetChildren(a), (std::vector<TComponent*>{s1, sheet}));

  // Moves the listing only; a still owns s1, which matters when a is deleted below.
  s1->SetParentComponent(b);
  EXPECT_EQ(a->StyleCount(), 1);
  EXPECT_EQ(b->StyleAt(0), s1);
  EXPECT_EQ(s1->GetParentComponent(), b);
  EXPECT_THROW(s1->SetParentComponent(&owner), EInvalidCast);

  // A sheet that uses a style of the same repository: freeing the repository clears the slot
  // first, then frees the sheet.
  sheet->Set().SetSlotStyle(TTestStyles::Content, s2);
  delete a;
  // owner held a, b and s2; only b remains.
  EXPECT_EQ(owner.ComponentCount(), 1) << "the repository also freed the style owned elsewhere";
  EXPECT_EQ(b->StyleCount(), 0) << "s1, owned by the freed repository, left the other one";
}

TEST(TmzCustomStyleSheet, CaptionFallsBackOnTheNameAndIgnoresTheNameAsACaption) {
  TComponent owner(nullptr);
  auto* sheet = TComponent::Create<TTestSheet>(&owner);
  sheet->SetName("ssSlate");
  EXPECT_EQ(sheet->Caption(), "ssSlate");
  EXPECT_FALSE(sheet->IsCaptionStored());
  sheet->SetCaption("Slate");
  EXPECT_EQ(sheet->Caption(), "Slate");
  // Matches the name except for case, so it drops "Slate" and the caption follows the name again,
  // in the name's own spelling.
  sheet->SetCaption("SSSLATE");
  EXPECT_EQ(sheet->Caption(), "ssSlate");
  EXPECT_FALSE(sheet->IsCaptionStored());
}
