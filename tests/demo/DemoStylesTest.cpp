/*
 * Checks the styles and style sheets that CreateDemoStyles builds under one owner. The tests go
 * from the whole to the parts: the repository's list and its order, then the values chosen styles
 * assign, then which style sits in which slot of each card view sheet. Styles are looked up by
 * component name, so the names are part of what is checked, and the sheets are compared through a
 * map from slot name to style name.
 */
#include "demo/DemoStyles.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "grid/card/mzGridCardView.h"
#include "styles/mzStyle.h"
#include "styles/mzStyleRepository.h"

namespace {

class DemoStylesTest : public testing::Test {
protected:
  TComponent Owner{nullptr};
  // Has to stay below Owner: members are initialised in the order of declaration, and the styles
  // need a constructed owner.
  TDemoStyleSheets Sheets = CreateDemoStyles(&Owner);

  // Gives null both for an unknown name and for a component that is not a TmzStyle, so callers
  // check the result before using it.
  TmzStyle* Style(const std::string& AName) const { return dynamic_cast<TmzStyle*>(Owner.FindComponent(AName)); }
};

TEST_F(DemoStylesTest, RepositoryListsTheNamedStylesThenTheNumberedOnesInCreationOrder) {
  TmzStyleRepository* repository = Sheets.StyleRepository;
  ASSERT_NE(repository, nullptr);
  EXPECT_EQ(repository->Name(), "StyleRepository");
  std::vector<std::string> expected = {"stBlueDark",    "stGold",      "stBlueLight", "stBlueBright",
                                       "stYellowLight", "stGreyLight", "stBlueSky"};
  // Seven named styles and mzStyle1 to mzStyle47 make the 54 expected below.
  for (int i = 1; i <= 47; ++i) expected.push_back("mzStyle" + std::to_string(i));
  // Fatal on purpose: with more styles than names the loop would index past the end of the
  // expected list.
  ASSERT_EQ(repository->StyleCount(), 54);
  for (int i = 0; i < repository->StyleCount(); ++i) {
    EXPECT_EQ(repository->StyleAt(i)->Name(), expected[size_t(i)]) << i;
    EXPECT_EQ(repository->StyleAt(i)->Owner(), &Owner);
  }
  ASSERT_EQ(repository->SheetCount(), 4);
  EXPECT_EQ(repository->SheetAt(0), Sheets.cvssMolvane);
  EXPECT_EQ(repository->SheetAt(3), Sheets.cvssUserDefined);
}

// A row of each shape the styles come in: colour only, colour and text colour, each font family
// plain and bold with its own font colour, system colours.
TEST_F(DemoStylesTest, EachStyleAssignsExactlyItsValues) {
  struct TCase {
    const char* Name;
    TmzStyleValues Assigned;
    TColor Color;
    const char* FontName;  // null: no font assigned
    int FontHeight;
    bool Bold;
    TColor FontColor;
    TColor TextColor;
  };
  const TmzStyleValues all{svColor, svFont, svTextColor};
  // In rows without a font the height, weight and font colour are only fillers and are not
  // compared. A style that assigns no text colour is expected to report clDefault, as stBlueLight
  // does.
  const TCase cases[] = {
      {"stBlueDark", all, 0xC56A31, "MS Sans Serif", -11, true, clWindowText, clWhite},
      {"stBlueLight", {svColor}, 0xF7EAD9, nullptr, 0, false, 0, clDefault},
      {"stGold", {svColor, svTextColor}, 0x47D5FE, nullptr, 0, false, 0, clBlack},
      {"mzStyle4", all, 0xF7EAD9, "MS Sans Serif", -11, false, clGreen, clBlack},
      {"mzStyle6", all, 0xE1FFFF, "MS Sans Serif", -11, true, clWindowText, clNavy},
      {"mzStyle13", all, 0xFFFF80, "MS Sans Serif", -11, false, clBlue, clBlue},
      {"mzStyle25", all, 0xC8B99D, "Microsoft Sans Serif", -13, true, clWindowText, clBlack},
      {"mzStyle33", all, clBlack, "Microsoft Sans Serif", -13, false, clWindowText, clYellow},
      {"mzStyle39", {svColor}, clSilver, nullptr, 0, false, 0, clDefault},
      {"mzStyle41", all, clGray, "MS Sans Serif", -11, true, clWhite, clWhite},
      {"mzStyle45", all, 0x0080FF, "MS Sans Serif", -11, false, clWhite, clWhite},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TmzStyle* style = Style(c.Name);
    ASSERT_NE(style, nullptr);
    // The whole set is compared, so a value assigned in excess fails just like one left out. This
    // matters because an unassigned value still reads as some default.
    EXPECT_EQ(style->AssignedValues(), c.Assigned);
    EXPECT_EQ(style->Color(), c.Color);
    EXPECT_EQ(style->TextColor(), c.TextColor);
    if (!c.FontName) continue;
    const TFont& font = style->Font();
    EXPECT_EQ(font.Name(), c.FontName);
    EXPECT_EQ(font.Height(), c.FontHeight);
    // Compared as a set: a plain font must have no style flag at all, and a bold one nothing
    // besides fsBold.
    EXPECT_EQ(font.Style(), c.Bold ? TFontStyles{fsBold} : TFontStyles{});
    EXPECT_EQ(font.Color(), c.FontColor);
    EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);
  }
}

// Slot name -> style name ("" for an empty slot).
std::map<std::string, std::string> SlotsOf(const TmzGridCardViewStyleSheet& ASheet) {
  const TmzGridCardViewStyles& s = ASheet.Styles();
  // An empty slot is a null pointer; turning it into "" lets the map hold it as an ordinary entry,
  // so a slot filled by mistake is noticed.
  auto name = [](TmzCustomStyle* AStyle) { return AStyle ? AStyle->Name() : std::string(); };
  return {{"Background", name(s.Background())},   {"Content", name(s.Content())},
          {"ContentEven", name(s.ContentEven())}, {"ContentOdd", name(s.ContentOdd())},
          {"FilterBox", name(s.FilterBox())},     {"Inactive", name(s.Inactive())},
          {"IncSearch", name(s.IncSearch())},     {"Selection", name(s.Selection())},
          {"CaptionRow", name(s.CaptionRow())},   {"CardBorder", name(s.CardBorder())},
          {"RowCaption", name(s.RowCaption())}};
}

TEST_F(DemoStylesTest, SheetsHaveTheirCaptionsAndSlots) {
  struct TCase {
    TmzGridCardViewStyleSheet* Sheet;
    const char* Name;
    const char* Caption;
    std::map<std::string, std::string> Slots;
  };
  // The sheets use consecutive runs of the numbered styles without sharing one: 15 to 24 for
  // Molvane, 25 to 31 for Slate, 32 to 38 for High Contrast and 39 to 47 for User Defined.
  // FilterBox is empty in all four, and IncSearch is filled in Molvane alone.
  const TCase cases[] = {
      {Sheets.cvssMolvane,
       "cvssMolvane",
       "Molvane",
       {{"Background", "mzStyle15"},
        {"Content", "mzStyle18"},
        {"ContentEven", "mzStyle19"},
        {"ContentOdd", "mzStyle20"},
        {"FilterBox", ""},
        {"Inactive", "mzStyle21"},
        {"IncSearch", "mzStyle22"},
        {"Selection", "mzStyle24"},
        {"CaptionRow", "mzStyle16"},
        {"CardBorder", "mzStyle17"},
        {"RowCaption", "mzStyle23"}}},
      {Sheets.cvssSlate,
       "cvssSlate",
       "Slate",
       {{"Background", ""},
        {"Content", "mzStyle26"},
        {"ContentEven", "mzStyle27"},
        {"ContentOdd", "mzStyle28"},
        {"FilterBox", ""},
        {"Inactive", "mzStyle29"},
        {"IncSearch", ""},
        {"Selection", "mzStyle31"},
        {"CaptionRow", "mzStyle25"},
        {"CardBorder", ""},
        {"RowCaption", "mzStyle30"}}},
      {Sheets.cvssHighContrast,
       "cvssHighContrast",
       "High Contrast",
       {{"Background", ""},
        {"Content", "mzStyle33"},
        {"ContentEven", "mzStyle34"},
        {"ContentOdd", "mzStyle35"},
        {"FilterBox", ""},
        {"Inactive", "mzStyle36"},
        {"IncSearch", ""},
        {"Selection", "mzStyle38"},
        {"CaptionRow", "mzStyle32"},
        {"CardBorder", ""},
        {"RowCaption", "mzStyle37"}}},
      {Sheets.cvssUserDefined,
       "cvssUserDefined",
       "User Defined",
       {{"Background", "mzStyle39"},
        {"Content", "mzStyle40"},
        {"ContentEven", "mzStyle42"},
        {"ContentOdd", "mzStyle43"},
        {"FilterBox", ""},
        {"Inactive", "mzStyle44"},
        {"IncSearch", ""},
        {"Selection", "mzStyle46"},
        {"CaptionRow", "mzStyle41"},
        {"CardBorder", "mzStyle47"},
        {"RowCaption", "mzStyle45"}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Fatal, because the lines below dereference the sheet; it ends the whole test, not just this
    // round.
    ASSERT_NE(c.Sheet, nullptr);
    EXPECT_EQ(c.Sheet->Name(), c.Name);
    EXPECT_EQ(c.Sheet->Caption(), c.Caption);
    EXPECT_EQ(c.Sheet->Owner(), &Owner);
    EXPECT_EQ(c.Sheet->Repository(), Sheets.StyleRepository);
    // One comparison covers the eleven slots, and a failure prints both maps.
    EXPECT_EQ(SlotsOf(*c.Sheet), c.Slots);
  }
}

}  // namespace
