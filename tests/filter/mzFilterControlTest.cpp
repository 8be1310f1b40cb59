// The filter control's rows, their criteria and files.
#include "filter/mzFilterControl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "filter/mzFilterControlViewInfo.h"
#include "tests/filter/FilterControlTestSupport.h"

namespace {

// Names are fixed and not made unique, so tests that must not share a file need different names.
std::string TempFile(const std::string& AName) { return testing::TempDir() + "/" + AName; }

TEST_F(FilterControlTest, AnEmptyFilterShowsOnlyTheRootWithTheAddConditionButtonBelow) {
  Link();
  ASSERT_EQ(Control->RowCount(), 1);
  TmzGroupViewInfo* root = Group(0);
  // Stops the test if row 0 is no group, because the lines below dereference root.
  ASSERT_TRUE(root && root->IsRoot());
  EXPECT_EQ(Control->ButtonText(*root), "Filter");
  EXPECT_EQ(Control->JunctionText(root->Junction), "AND");
  EXPECT_EQ(Control->GroupCaption(*root), "<root>");
  const TmzFilterControlViewInfo& info = Control->ViewInfo();
  EXPECT_EQ(info.AddConditionRect().Top, root->RowRect.Bottom + 2);
  // The button leaves out 4 pixels of a row's height: with rows of 20 it would be 16 high,
  // starting 2 below the root row.
  EXPECT_EQ(info.AddConditionRect().Height(), info.RowHeight() - 4);
}

TEST_F(FilterControlTest, RowsMirrorTheCriteriaTreeInDisplayOrder) {
  FillSampleFilter(*Source);
  Link();
  struct Row {
    int Level;
    std::string Text;  // a group's junction, or "item operator values"
  };
  // Display order is depth first: a group comes directly before its own rows, and these are one
  // level deeper.
  const Row expected[] = {{0, "AND"},
                          {1, "Name like A%"},
                          {1, "OR"},
                          {2, "Age between 20|30"},
                          {2, "Born is blank"},
                          {2, "NOT AND"},
                          {3, "Married equals True"},
                          {3, "Age in 1|2|3"}};
  // Must stop the test on a mismatch, since the loop indexes expected by the control's row count.
  ASSERT_EQ(Control->RowCount(), int(std::size(expected)));
  for (int i = 0; i < Control->RowCount(); ++i) {
    SCOPED_TRACE(i);
    TmzCustomRowViewInfo* row = Control->Rows(i);
    EXPECT_EQ(row->Level(), expected[i].Level);
    std::string text;
    // IsGroup decides which static_cast is valid. The casts themselves check nothing.
    if (row->IsGroup()) {
      text = Control->JunctionText(static_cast<TmzGroupViewInfo*>(row)->Junction);
    } else {
      auto* condition = static_cast<TmzConditionViewInfo*>(row);
      text = Control->ItemText(*condition) + " " + Control->OperatorText(*condition);
      // The first value follows a space and later ones a "|", so 20 and 30 give "Age between
      // 20|30".
      for (int v = 0; v < condition->ValueCount(); ++v)
        text += (v ? "|" : " ") + condition->Values[size_t(v)].ValueText;
      // "Born is blank" is the one condition in the sample without values, so an empty list under
      // another operator means values were lost.
      if (condition->ValueCount() == 0) {
        EXPECT_EQ(condition->Operator, fdoBlanks);
      }
    }
    EXPECT_EQ(text, expected[i].Text);
  }
}

TEST_F(FilterControlTest, WritingTheRowsBackGivesTheSameCriteria) {
  FillSampleFilter(*Source);
  const auto original = CriteriaBytes(Source->Criteria());
  Link();
  // Emptied first, so that what is compared can only have come from the rows and not from the
  // criteria loaded by Link.
  Control->Criteria().ClearCriteria();
  Control->WriteRowsToCriteria();
  EXPECT_EQ(CriteriaBytes(Control->Criteria()), original);
}

TEST_F(FilterControlTest, ConditionsAreStoredAsTheOperatorsSay) {
  Link();
  TmzConditionViewInfo* between = Control->AddCondition(&Control->Root());
  Control->SetConditionItem(between, 1);
  Control->SetConditionOperator(between, fdoBetween);
  ASSERT_EQ(between->ValueCount(), 2);
  // The bounds are given the wrong way round on purpose: 10 and 5 have to be stored as 5 and 10,
  // both in the value and in the display text "5;10".
  between->Values[0] = {TVariant(10), "10", {}};
  between->Values[1] = {TVariant(5), "5", {}};
  TmzConditionViewInfo* empty = Control->AddCondition(&Control->Root());
  Control->SetConditionOperator(empty, fdoEqual);  // value left Null
  TmzConditionViewInfo* greater = Control->AddCondition(&Control->Root());
  Control->SetConditionItem(greater, 1);
  Control->SetConditionOperator(greater, fdoGreater);  // value left Null
  TmzConditionViewInfo* blank = Control->AddCondition(&Control->Root());
  Control->SetConditionOperator(blank, fdoNonBlanks);
  Control->WriteRowsToCriteria();

  const TmzFilterCriteriaItemList* root = Control->Criteria().Root();
  ASSERT_EQ(root->Count(), 4);
  // The cast is unchecked. It holds here because the four rows added to the root are conditions,
  // not groups.
  auto criterion = [&](int i) { return static_cast<const TmzFilterCriteriaItem*>(root->Items(i)); };
  EXPECT_EQ(criterion(0)->OperatorCode(), focBetween);
  EXPECT_EQ(criterion(0)->Value(), TVariant::VarArrayOf({TVariant(5), TVariant(10)}))
      << "bounds in ascending order";
  EXPECT_EQ(criterion(0)->DisplayValue(), "5;10");
  EXPECT_EQ(criterion(1)->DisplayValue(), "blank");
  EXPECT_EQ(criterion(2)->DisplayValue(), "") << "only equality shows a Null as blank";
  // "Is not blank" has no operator code of its own: it is stored as not equal to Null.
  EXPECT_EQ(criterion(3)->OperatorCode(), focNotEqual);
  EXPECT_TRUE(criterion(3)->Value().IsNull());
  EXPECT_EQ(criterion(3)->DisplayValue(), "blank");
}

// The steps build on each other, so the values shrink from 3 to 3, 2, 1 and 0 and then grow to 2
// again.
TEST_F(FilterControlTest, OperatorChangesKeepTheValuesTheNewOperatorTakes) {
  Link();
  TmzConditionViewInfo* c = Control->AddCondition(&Control->Root());
  Control->SetConditionItem(c, 1);
  Control->SetConditionOperator(c, fdoInList);
  c->Values = {{TVariant(1), "1", {}}, {TVariant(2), "2", {}}, {TVariant(3), "3", {}}};
  struct Step {
    TmzFilterDialogOperator Operator;
    int Values;
  };
  for (const Step& step : {Step{fdoNotInList, 3}, Step{fdoBetween, 2}, Step{fdoEqual, 1}, Step{fdoBlanks, 0},
                           Step{fdoNotBetween, 2}}) {
    Control->SetConditionOperator(c, step.Operator);
    EXPECT_EQ(c->ValueCount(), step.Values) << step.Operator;
  }
  // The old second value 2 was dropped on the way, so the value "not between" adds must be a fresh
  // Null.
  EXPECT_EQ(c->Values[1].Value.IsNull(), true);
}

TEST_F(FilterControlTest, NewConditionsTakeTheFirstItemAndLikeWhereTheyCan) {
  Link();
  TmzConditionViewInfo* c = Control->AddCondition(&Control->Root());
  // Item 0 is Name, a text item, which supports "like". Items without it, such as Age and Married,
  // fall back to "equals".
  EXPECT_EQ(c->ItemIndex, 0);
  EXPECT_EQ(c->Operator, fdoLike);
  Control->SetConditionItem(c, 1);
  EXPECT_EQ(c->Operator, fdoEqual) << "like is no operator of integers";
  Control->SetConditionItem(c, 3);
  EXPECT_EQ(Control->OperatorText(*c), "equals");
  EXPECT_FALSE(c->SupportedOperators.Contains(fdoLess));
  // Sorting changes which item counts as first, not how items are numbered: "Age" leads the sorted
  // list, but ItemIndex still gives its position in the source, 1.
  Control->SetSortItems(true);
  Control->SetConditionItem(c, 0);
  // Sorted, "Age" comes first.
  EXPECT_EQ(Control->AddCondition(&Control->Root())->ItemIndex, 1);
}

TEST_F(FilterControlTest, RemovingTheOnlyConditionOfASubGroupRemovesTheGroupToo) {
  Link();
  TmzGroupViewInfo* outer = Control->AddGroup(&Control->Root());
  TmzGroupViewInfo* inner = Control->AddGroup(outer);
  // Removing through the group itself leaves inner as the only row of outer. Both groups now hang
  // on the single condition in inner.
  outer->Remove(outer->Rows(0));  // the first condition AddGroup put there
  ASSERT_EQ(outer->RowCount(), 1);
  Control->AddCondition(&Control->Root());
  ASSERT_EQ(Control->RowCount(), 5);  // root, outer, inner, inner's condition, root's condition
  // The removal climbs: inner loses its last row and goes, which empties outer, so outer goes too.
  // Three of the five rows disappear, and the root and its own condition remain.
  Control->RemoveRow(inner->Rows(0));
  ASSERT_EQ(Control->RowCount(), 2) << "both groups were left empty";
  EXPECT_FALSE(Control->Rows(1)->IsGroup());
  EXPECT_EQ(Control->FocusedRow(), Control->Rows(0)) << "the previous row takes the focus";
}

TEST_F(FilterControlTest, ACriterionOnAnUnknownItemCannotBuildRows) {
  FillSampleFilter(*Source);
  Link();
  const int rows = Control->RowCount();
  // A plain object that belongs to no source, so the criterion cannot be matched to an item.
  TObject stranger;
  Control->Criteria().Root()->AddCriterion(&stranger, focEqual, TVariant(1), "1");
  // The inner try checks the message and throws again, so that EXPECT_THROW can still check the
  // type.
  EXPECT_THROW(
      {
        try {
          Control->LoadRowsFromCriteria();
        } catch (const EmzFilterControlError& AError) {
          EXPECT_STREQ(AError.what(), "Can't build filter from source");
          throw;
        }
      },
      EmzFilterControlError);
  EXPECT_EQ(Control->RowCount(), rows) << "the rows are left as they were";
}

TEST_F(FilterControlTest, ApplyingWritesTheRowsIntoTheSourceAndReloads) {
  Link();
  int applied = 0;
  // The event must run after the rows have been written, so the handler reads the source's
  // criteria and not the control's.
  Control->OnApplyFilter = [&](TObject*) {
    ++applied;
    EXPECT_EQ(Source->Criteria().Root()->Count(), 1) << "the source has the rows when the event runs";
  };
  TmzConditionViewInfo* c = Control->AddCondition(&Control->Root());
  c->Values[0] = {TVariant("B%"), "B%", {}};
  Control->ApplyFilter();
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(Source->Criteria().FilterCaptionText(), Control->Criteria().FilterCaptionText());
  EXPECT_EQ(Control->RowCount(), 2);
  // ApplyFilter reloads the rows, so row pointers taken before it must not be used afterwards.
  // Here c is compared but not dereferenced.
  EXPECT_NE(Control->Rows(1), c) << "rows rebuilt from the source";
}

TEST_F(FilterControlTest, FontsFollowTheControlFontAndKeepTheirColours) {
  Link();
  // Name and height set on the control's font reach the four part fonts, while colour and
  // underline stay their own.
  Control->Font().SetName("Tahoma");
  Control->Font().SetHeight(-15);
  for (TFont* font :
       {&Control->FontBoolOperator(), &Control->FontItem(), &Control->FontCondition(), &Control->FontValue()}) {
    EXPECT_EQ(font->Name(), "Tahoma");
    EXPECT_EQ(font->Height(), -15);
  }
  EXPECT_EQ(Control->FontBoolOperator().Color(), TColor(0x0000FF));
  EXPECT_TRUE(Control->FontItem().Style().Contains(fsUnderline));
  EXPECT_FALSE(Control->FontValue().Style().Contains(fsUnderline));
}

TEST_F(FilterControlTest, UnlinkingClearsAndAForeignComponentCannotBeLinked) {
  FillSampleFilter(*Source);
  Link();
  // Linking a component that is no filter source acts like linking nothing: the link becomes null
  // and just the root row stays.
  Control->SetLinkComponent(Other);
  EXPECT_EQ(Control->LinkComponent(), nullptr);
  EXPECT_EQ(Control->RowCount(), 1);
  Control->SetLinkComponent(Source);
  EXPECT_EQ(Control->RowCount(), 8);
  // The control has to notice the deletion by itself and drop its link and rows.
  delete Source;
  // Keeps the fixture from holding a pointer to the deleted source.
  Source = nullptr;
  EXPECT_EQ(Control->LinkComponent(), nullptr);
  EXPECT_EQ(Control->RowCount(), 1);
}

// --- Filter files ------------------------------------------------------------------------------

TEST_F(FilterControlTest, ASavedFileReadsBackToTheSameCriteria) {
  FillSampleFilter(*Source);
  Link();
  const auto before = CriteriaBytes(Control->Criteria());
  const std::string file = TempFile("roundtrip.flt");
  Control->SaveFilterFile(file);
  // Empties the control before loading, so the rows found later must come from the file.
  Control->Clear();
  ASSERT_EQ(Control->RowCount(), 1);
  Control->LoadFilterFile(file);
  EXPECT_EQ(CriteriaBytes(Control->Criteria()), before);
  EXPECT_EQ(Control->RowCount(), 8);
  // The file is the binary criteria data itself.
  std::ifstream in(file, std::ios::binary);
  // The stream iterators read raw bytes without skipping whitespace, and the empty braces stand
  // for the end of the file.
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(bytes, before);
}

TEST_F(FilterControlTest, BadFilesLeaveTheFilterExactlyAsItWas) {
  FillSampleFilter(*Source);
  Link();
  const auto before = CriteriaBytes(Control->Criteria());
  const std::string good = TempFile("good.flt");
  Control->SaveFilterFile(good);
  std::ifstream in(good, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};

  // A filter of a view with six items, on its sixth: no item of this source.
  std::unique_ptr<TComponent> owner(new TComponent(nullptr));
  TmzFilterItemsSource* wider = MakeFilterSource(owner.get());
  wider->AddItem("Street", "STREET", MakeObject<TmzTextEditProperties>(nullptr), TmzStringValueType::Instance());
  wider->AddItem("City", "CITY", MakeObject<TmzTextEditProperties>(nullptr), TmzStringValueType::Instance());
  // Index 5 is the sixth item, "City". This control's source ends at index 3, so the file is well
  // formed but names an item that is not there.
  wider->Criteria().Root()->AddCriterion(wider->Items(5), focEqual, TVariant("Oslo"), "Oslo");
  TMemoryStream data;
  wider->Criteria().WriteCriteriaData(data);
  // The length is passed along because binary data may contain zero bytes, which would cut a plain
  // C string short.
  const std::string unknown(reinterpret_cast<const char*>(data.Memory()), data.Bytes().size());

  struct Case {
    const char* Name;
    std::string Content;
    const char* Message;  // nullptr: any error
  };
  const Case cases[] = {
      {"truncated", bytes.substr(0, bytes.size() / 2), nullptr},
      {"foreign", std::string("\x13\x37\xC0\xDE random bytes, not a filter \xFF\xFE", 34), nullptr},
      {"empty", std::string(), nullptr},
      {"unknown item", unknown, "Can't build filter from source"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string file = TempFile(std::string(c.Name) + ".flt");
    // The temporary stream is closed at the end of this statement, so the content is complete on
    // disk before it is loaded.
    std::ofstream(file, std::ios::binary) << c.Content;
    try {
      Control->LoadFilterFile(file);
      ADD_FAILURE() << "loaded";
    } catch (const std::exception& AError) {
      if (c.Message) {
        EXPECT_STREQ(AError.what(), c.Message);
      }
    }
    // Criteria and rows are both checked, since a load that fails halfway could change one and not
    // the other.
    EXPECT_EQ(CriteriaBytes(Control->Criteria()), before);
    EXPECT_EQ(Control->RowCount(), 8);
  }
  EXPECT_ANY_THROW(Control->LoadFilterFile(TempFile("missing.flt")));
  EXPECT_EQ(Control->RowCount(), 8);
}

TEST_F(FilterControlTest, AFileStoresItemsByPosition) {
  // Saved in a view with four items; read back in one with two items it names items that are not
  // there; in one with four other items the conditions apply to the items at the same positions.
  FillSampleFilter(*Source);
  Link();
  const std::string file = TempFile("positions.flt");
  Control->SaveFilterFile(file);

  std::unique_ptr<TForm> form(TComponent::Create<TForm>(nullptr));
  auto* control = TComponent::Create<TmzFilterControl>(form.get());
  control->SetParent(form.get());
  // Two items cover just Name and Age, while the saved filter also uses positions 2 and 3 (Born
  // and Married).
  TmzFilterItemsSource* fewer = MakeFilterSource(form.get(), 2);
  control->SetLinkComponent(fewer);
  try {
    control->LoadFilterFile(file);
    ADD_FAILURE() << "read into a view with fewer items";
  } catch (const EmzFilterControlError& AError) {
    EXPECT_STREQ(AError.what(), "Can't build filter from source");
  }
  EXPECT_EQ(control->RowCount(), 1);

  TmzFilterItemsSource* other = MakeFilterSource(form.get(), 4);
  // Only the caption differs. The condition saved on position 0 must now show "Surname", which
  // proves the file holds no item names.
  other->Items(0)->Caption = "Surname";
  control->SetLinkComponent(other);
  control->LoadFilterFile(file);
  ASSERT_EQ(control->RowCount(), 8);
  EXPECT_EQ(control->ItemText(*static_cast<TmzConditionViewInfo*>(control->Rows(1))), "Surname");
}

TEST_F(FilterControlTest, AFileThatCannotBeWrittenLosesNothing) {
  FillSampleFilter(*Source);
  Link();
  const auto before = CriteriaBytes(Control->Criteria());
  const std::filesystem::path folder = TempFile("readonly");
  std::filesystem::create_directories(folder);
  // Without write permission no file can be created in the folder, though it can still be entered
  // and listed.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const std::string file = (folder / "filter.flt").string();
  bool writable = false;
  {
    std::ofstream probe(folder / "probe");
    // The probe finds out whether the permissions really bind this user. If they do not, the check
    // below is skipped instead of failing.
    writable = probe.good();  // root may write anyway
  }
  if (!writable) {
    EXPECT_THROW(Control->SaveFilterFile(file), EFOpenError);
  }
  // A folder that does not exist fails for everyone.
  EXPECT_THROW(Control->SaveFilterFile(TempFile("no/such/folder/filter.flt")), EFOpenError);
  EXPECT_EQ(CriteriaBytes(Control->Criteria()), before);
  EXPECT_EQ(Control->RowCount(), 8);
  // Write permission has to come back first, or remove_all could not delete what is inside the
  // folder.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  std::filesystem::remove_all(folder);
}

}  // namespace
