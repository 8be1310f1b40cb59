// Text properties: the display text of a value (echo, letter case, numeric formats), the fallbacks to
// the data provider, numeric limits and their validation, and how a text value is laid out.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editors/mzTextEdit.h"
#include "editors/mzTextEditViewInfo.h"
#include "platform/base/Exception.h"
#include "platform/base/FormatSettings.h"
#include "tests/core/PaintTestUtil.h"
#include "tests/editors/EditorsTestSupport.h"
#include "tests/editors/TextEditTestSupport.h"

namespace {
// Text properties of a numeric editor.
class TNumericProperties : public TmzTextEditProperties {
public:
  using TmzTextEditProperties::TmzTextEditProperties;
  // Switches the inherited code to its numeric rules, which the limit and format tests below
  // depend on.
  bool IsNumericEditor() const override { return true; }
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};
}  // namespace

TEST(TextEditProperties, DisplayTextAppliesLetterCaseOrEchoesPasswords) {
  // A password character of 0 means none was chosen, and the echo falls back to an asterisk. The
  // hidden text keeps its length: three characters give ***, four with # give ####.
  const struct {
    TEditCharCase Case;
    TmzEditEchoMode Echo;
    char16_t PasswordChar;
    TVariant Value;
    std::u16string Text;
  } cases[] = {
      {ecNormal, eemNormal, 0, TVariant("MiXed"), u"MiXed"},
      {ecUpperCase, eemNormal, 0, TVariant("MiXed"), u"MIXED"},
      {ecLowerCase, eemNormal, 0, TVariant("MiXed"), u"mixed"},
      {ecNormal, eemNormal, 0, TVariant::Null(), u""},
      {ecNormal, eemNormal, 0, TVariant(12), u"12"},
      // Password mode hides the text and ignores the letter case.
      {ecUpperCase, eemPassword, 0, TVariant("abc"), u"***"},
      {ecLowerCase, eemPassword, u'#', TVariant("abcd"), u"####"},
  };
  // One object serves all the rows, so each round sets all three settings again and nothing
  // carries over from the row before.
  const auto properties = MakeObject<TmzTextEditProperties>(nullptr);
  for (const auto& c : cases) {
    properties->SetCharCase(c.Case);
    properties->SetEchoMode(c.Echo);
    properties->SetPasswordChar(c.PasswordChar);
    // The second argument tells whether the text is meant for editing; false asks for the text
    // shown at rest.
    EXPECT_EQ(properties->DisplayTextOfValue(c.Value, false), c.Text);
  }
}

TEST(TextEditProperties, AssignedValuesWinOverTheProviderAndChangesAreReported) {
  TTestDataProvider provider;
  provider.MaxLength = 20;
  provider.MaxValue = 50;
  provider.DisplayFormat = "0.0";
  const auto properties = MakeObject<TmzTextEditProperties>(nullptr);
  int changes = 0;
  properties->OnPropertiesChanged = [&](TObject*) { ++changes; };
  EXPECT_EQ(properties->MaxLength(), 0) << "no provider, nothing assigned: no limit";

  properties->SetDefaultValuesProvider(&provider);
  EXPECT_EQ(properties->MaxLength(), 20);
  EXPECT_EQ(properties->MaxValue(), 50);
  EXPECT_EQ(properties->DisplayFormat(), "0.0");

  properties->SetMaxLength(5);
  // What counts is that a value was assigned, not what it is. An assigned 0 or empty format
  // therefore hides the provider's 50 and "0.0" instead of reading as not set.
  properties->SetMaxValue(0);
  properties->SetDisplayFormat("");
  EXPECT_EQ(changes, 3) << "one report per setting";
  EXPECT_EQ(properties->MaxLength(), 5);
  EXPECT_EQ(properties->MaxValue(), 0) << "an assigned 0 is kept";
  EXPECT_EQ(properties->DisplayFormat(), "");
  properties->SetMaxLength(5);
  EXPECT_EQ(changes, 3) << "the same value again changes nothing";

  const auto copy = MakeObject<TmzTextEditProperties>(nullptr);
  copy->Assign(*properties);
  // The copy has no provider, so its 5 can only come from the assigned value, copied together with
  // the mark that it is assigned.
  EXPECT_TRUE(copy->AssignedValues().MaxLength());
  EXPECT_EQ(copy->MaxLength(), 5);

  // Clears the marks as well as the values, so the lookup goes past the former 5 to the provider's
  // 20.
  properties->ResetAssignedValues();
  EXPECT_EQ(properties->MaxLength(), 20) << "reset: the provider's again";
  properties->SetDefaultValuesProvider(nullptr);
}

TEST(TextEditProperties, LimitsApplyByWhatIsAssignedAndOutOfBoundsFailsValidation) {
  // Unequal bounds both count, even if only one was assigned: a maximum of 1000 makes the
  // unassigned minimum of 0 count too. With equal bounds a side counts only when it alone was
  // assigned, so 5 and 5 together switch the check off.
  const struct {
    const char* Name;
    bool AssignMin, AssignMax;
    double Min, Max;
    bool MinApplies, MaxApplies;
  } cases[] = {
      {"nothing assigned", false, false, 0, 0, false, false},
      {"max above min", false, true, 0, 1000, true, true},
      {"only max assigned, both 0", false, true, 0, 0, false, true},
      {"only min assigned, both 0", true, false, 0, 0, true, false},
      {"both assigned, equal", true, true, 5, 5, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto properties = MakeObject<TNumericProperties>(nullptr);
    if (c.AssignMin) properties->SetMinValue(c.Min);
    if (c.AssignMax) properties->SetMaxValue(c.Max);
    // Index 0 asks about the minimum and index 1 about the maximum.
    EXPECT_EQ(properties->LimitApplies(0), c.MinApplies);
    EXPECT_EQ(properties->LimitApplies(1), c.MaxApplies);
    EXPECT_EQ(properties->LimitsApply(), c.MinApplies || c.MaxApplies);

    // One value on each side of 0 to 1000. With only the maximum of 0 in force, -1 passes and 1001
    // fails; with only the minimum of 0 it is the other way round; with 5 and 5 both pass,
    // although neither equals 5.
    for (const double value : {-1.0, 1001.0}) {
      // Validation takes what an editor displays, so the number is handed over as text.
      TVariant display(Utf8ToUtf16(FloatToStr(value)));
      std::string error;
      bool failed = false;
      // A value out of bounds is reported through the error text and the flag, not by an
      // exception. Both are declared inside the loop so that a failure for -1 cannot leak into the
      // check of 1001.
      properties->ValidateDisplayValue(display, error, failed, nullptr);
      const bool expected = value < 0 ? c.MinApplies && value < c.Min : c.MaxApplies && value > c.Max;
      EXPECT_EQ(failed, expected) << value;
      if (expected) {
        EXPECT_EQ(error, "Value out of bounds");
      }
    }
  }
}

TEST(TextEditProperties, NumericDisplayUsesTheDisplayOrEditFormat) {
  const auto properties = MakeObject<TNumericProperties>(nullptr);
  EXPECT_EQ(properties->DisplayTextOfValue(TVariant(1.5), false), u"1.5");
  EXPECT_EQ(properties->DisplayTextOfValue(TVariant::Null(), false), u"");
  properties->SetDisplayFormat("0.00");
  EXPECT_EQ(properties->DisplayTextOfValue(TVariant(1.5), false), u"1.50");
  EXPECT_EQ(properties->DisplayTextOfValue(TVariant("2"), false), u"2.00") << "a number text is formatted too";
  EXPECT_EQ(properties->DisplayTextOfValue(TVariant(1.5), true), u"1.5")
      << "the display format is not for editing";
  properties->SetUseDisplayFormatWhenEditing(true);
  EXPECT_EQ(properties->DisplayTextOfValue(TVariant(1.5), true), u"1.50");
  // For editing, the edit format comes before the display format even though the flag above is
  // still on: 1.5 becomes 1.500, not 1.50. Without an edit format the flag decides between the
  // display format and the plain number.
  properties->SetEditFormat("0.000");
  EXPECT_EQ(properties->DisplayTextOfValue(TVariant(1.5), true), u"1.500");

  TVariant display;
  try {
    // The conversion must throw. Returning normally runs into FAIL, and an exception of another
    // type is not caught here, so it fails the test as well.
    properties->MakeDisplayValue(TVariant(true), display, false);
    FAIL() << "a Boolean is not a number";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Could not convert to numeric value");
  }
}

TEST(TextEditProperties, DisplayValuesCompareCaseSensitivelyLookupItemsDoNot) {
  const auto properties = MakeObject<TmzTextEditProperties>(nullptr);
  EXPECT_TRUE(properties->AreDisplayValuesEqual(TVariant("Abc"), TVariant("Abc")));
  EXPECT_FALSE(properties->AreDisplayValuesEqual(TVariant("Abc"), TVariant("abc")));
  properties->SetLookupItems({u"Apple", u"Pear", u"Apple"});
  EXPECT_TRUE(properties->IsInLookupItems(u"apple"));
  EXPECT_TRUE(properties->IsInLookupItems(u"PEAR"));
  EXPECT_FALSE(properties->IsInLookupItems(u"Plum"));
  EXPECT_EQ(properties->LookupItems().size(), 3u) << "duplicates are kept";
}

// --- Painting a text value -------------------------------------------------------------------------

namespace {
struct TextViewFixture : testing::Test {
  std::unique_ptr<TmzTextEditProperties> Properties = MakeObject<TmzTextEditProperties>(nullptr);
  TFakeStyleOwner Owner;
  // Built on a pointer to Owner and declared after it, so that it is destroyed first.
  std::unique_ptr<TmzEditStyle> Style;
  TPaintSurface Surface{200, 100};

  void SetUp() override {
    // Set before the style is created, so that the shared default controller does not supply any
    // of the values and the tests see only what they assign.
    Owner.UsesDefaultController = false;
    Style = MakeObject<TmzEditStyle>(&Owner, false, nullptr, StateNormal);
    Style->LookAndFeel().SetKind(lfStandard);
  }
  std::unique_ptr<TmzCustomTextEditViewInfo> Layout(TmzCustomTextEditViewData& AData, const TRect& ABounds,
                                                    const TVariant& AValue) {
    // Layout takes two steps in a fixed order: the view data first works out the bounds and flags
    // for an empty view info, then fits the value into them. The point {-1, -1} lies outside
    // bounds that start at 0, so the mouse is not over the value.
    auto info = MakeObject<TmzCustomTextEditViewInfo>();
    AData.CalculateViewInfo(Surface.Canvas, ABounds, {-1, -1}, mbLeft, {}, *info, false);
    AData.EditValueToDrawValue(Surface.Canvas, AValue, *info);
    return info;
  }
  std::unique_ptr<TmzCustomTextEditViewData> ViewData() {
    // Ownership moves from one pointer to the other through release. The cast is unchecked and
    // relies on text properties creating text view data.
    auto data = Properties->CreateViewData(Style.get(), true);
    return std::unique_ptr<TmzCustomTextEditViewData>(static_cast<TmzCustomTextEditViewData*>(data.release()));
  }
  int RowHeight() {
    // Starts with no height and lets the canvas stretch it to one line. Measuring keeps the tests
    // independent of the font in use.
    TRect row{0, 0, 100, 0};
    Surface.Canvas.CalcTextRect("Zg", row, tfAlignLeft | tfAlignTop | tfSingleLine);
    return row.Height();
  }
};
using TextEditPainting = TextViewFixture;
}  // namespace

TEST_F(TextEditPainting, AutoHeightWrapsWholeRowsAndTopAlignsWhenTheyDoNotFit) {
  Properties->Alignment().SetHorz(taRightJustify);
  Properties->Alignment().SetVert(taVCenter);
  const TVariant value("one two three four five six seven eight");
  const int row = RowHeight();

  auto data = ViewData();
  // There is room for five rows here, so staying on one line comes from AutoHeight being off and
  // not from lack of space.
  auto info = Layout(*data, {0, 0, 60, 5 * row + 3}, value);
  EXPECT_TRUE(info->TextFlags & tfSingleLine) << "without auto height one line";
  EXPECT_TRUE(info->TextFlags & tfAlignRight);

  data->AutoHeight = true;
  info = Layout(*data, {0, 0, 60, 20 * row}, value);
  EXPECT_GT(info->RowCount, 2);
  // Comparing both bits at once shows that word wrap is on and single line is off.
  EXPECT_EQ(info->TextFlags & (tfSingleLine | tfWordBreak), tfWordBreak);
  EXPECT_TRUE(info->TextFlags & tfAlignVCenter) << "the rows fit: alignment kept";
  EXPECT_TRUE(info->TextFlags & tfAlignRight);

  // Room for two and a half rows while the text needs more than two. Centred, the block would
  // start above the box and lose its first row, so it moves to the top and the half row is given
  // up.
  info = Layout(*data, {0, 0, 60, 2 * row + row / 2}, value);
  EXPECT_TRUE(info->TextFlags & tfAlignTop) << "the rows do not fit: top aligned";
  EXPECT_EQ(info->TextRect.Height(), 2 * row) << "only whole rows";

  // Only this last layout is painted, so the ink on the surface belongs to it alone.
  info->Paint(Surface.Canvas);
  EXPECT_LE(Surface.InkBox().Bottom, 2 * row) << "nothing drawn below the last whole row";
}

TEST_F(TextEditPainting, HighlightedPartUsesTheSelectionColourRules) {
  // clDefault stands for a colour not given. If one of the two is given, the other is its inverse:
  // text 0x0000FF gets background 0xFFFF00, and background 0x00FF00 gets text 0xFF00FF. If neither
  // is, the system highlight colours are used, except on a value already painted in clHighlight,
  // where the selection would not stand out.
  const struct {
    const char* Name;
    TColor Background, Text, StyleColor;
    TColor ExpectedBackground, ExpectedText;
  } cases[] = {
      {"both given", clRed, clYellow, clWindow, clRed, clYellow},
      {"text only", clDefault, TColor(0x0000FF), clWindow, TColor(0xFFFF00), TColor(0x0000FF)},
      {"background only", TColor(0x00FF00), clDefault, clWindow, TColor(0x00FF00), TColor(0xFF00FF)},
      {"none", clDefault, clDefault, clWindow, clHighlight, clHighlightText},
      {"none on a highlight-coloured value", clDefault, clDefault, clHighlight, clBlack, clWhite},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Style->SetColor(c.StyleColor);
    auto data = ViewData();
    data->SelBackgroundColor = c.Background;
    data->SelTextColor = c.Text;
    // The start counts from 0, so 2 and 3 select "cde" in "abcdefgh", and the highlight begins
    // where "ab" ends.
    data->SelStart = 2;
    data->SelLength = 3;
    auto info = Layout(*data, {0, 0, 150, 20}, TVariant("abcdefgh"));
    EXPECT_EQ(info->IncSearchColor, c.ExpectedBackground);
    EXPECT_EQ(info->IncSearchTextColor, c.ExpectedText);
    EXPECT_EQ(info->IncSearchLength, 3);
    const int left = info->TextRect.Left + Surface.Canvas.MeasureTextWidth("ab");
    EXPECT_EQ(info->IncSearchRect.Left, left);
    EXPECT_EQ(info->IncSearchRect.Width(), Surface.Canvas.MeasureTextWidth("cde"));
    info->Paint(Surface.Canvas);
    EXPECT_EQ(Surface.At(info->IncSearchRect.Left, info->IncSearchRect.Top), ColorToRGB(c.ExpectedBackground));
    EXPECT_EQ(Surface.At(info->IncSearchRect.Left - 1, info->IncSearchRect.Top), ColorToRGB(c.StyleColor))
        << "the highlight starts at the selection";
  }
}
