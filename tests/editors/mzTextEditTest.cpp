// The text editor as a stand-alone control: its frame and colours come from its style through the
// view info, and its height follows its font.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EditTestSupport.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Snapshot.h"

namespace {
// Takes the picture through a PNG file, so each name must be unique or a later picture replaces an
// earlier one. The load is checked with EXPECT because ASSERT cannot be used in a function that
// returns a value; after a failed load the test goes on with the bitmap as it is.
std::unique_ptr<TBitmap> Picture(const TControl& AControl, const std::string& AName) {
  const std::string file = testing::TempDir() + "/mzTextEdit_" + AName + ".png";
  SaveControlImage(AControl, file);
  auto image = MakeObject<TBitmap>();
  EXPECT_TRUE(image->LoadFromFile(file));
  return image;
}
}  // namespace

TEST_F(EditFormTest, FrameFollowsTheBorderStyleOfTheLookAndFeelAndTheFocusedStyleColours) {
  struct TCase {
    const char* Name;
    TmzLookAndFeelKind Kind;
    bool AssignSingle;
    int BorderWidth;
    TColor Outer, Inner;  // the frame's outermost pixel and the pixel inside it at the top left
  };
  const TCase cases[] = {
      {"standard", lfStandard, false, 2, clBtnShadow, cl3DDkShadow},  // 3D: sunken edge, then dark line
      {"flat-single", lfFlat, true, 1, clWindowFrame, clWindow},      // assigned single: one line
      {"ultraflat", lfUltraFlat, false, 1, clBtnShadow, clWindow},    // ultra-flat: one shadow line
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The round before ended with the editor focused, and the first picture needs it unfocused.
    Other->SetFocus();
    TmzEditStyle& style = static_cast<TmzEditStyle&>(Edit->Style());
    // Without the reset, the single border assigned in the second round would still override the
    // ultra-flat kind in the third.
    style.ResetAssignedValues();
    style.LookAndFeel().SetKind(c.Kind);
    style.LookAndFeel().SetNativeStyle(false);
    style.SetTransparentBorder(false);
    if (c.AssignSingle) style.SetBorderStyle(ebsSingle);
    static_cast<TmzEditStyle&>(Edit->StyleFocused()).SetColor(clYellow);
    EXPECT_EQ(Edit->ViewInfo().BorderWidth, c.BorderWidth);
    EXPECT_EQ(Edit->Edit().BoundsRect(), Edit->ViewInfo().ClientRect) << "the inner edit covers the client area";

    const TRect r = Edit->BoundsRect();
    // Six pixels in is past the widest border of 2, so this point shows the background colour.
    const TPoint inside{r.Left + 6, r.Top + r.Height() / 2};
    std::unique_ptr<TBitmap> image = Picture(*Form, c.Name);
    // Five pixels down is below the top edge, so these two points cross the left edge only. With a
    // border of 1 the second point already lies in the interior, hence clWindow in the table.
    EXPECT_EQ(image->Pixel(r.Left, r.Top + 5), ColorToRGB(c.Outer));
    EXPECT_EQ(image->Pixel(r.Left + 1, r.Top + 5), ColorToRGB(c.Inner));
    EXPECT_EQ(image->Pixel(inside.X, inside.Y), ColorToRGB(clWindow));

    Edit->SetFocus();
    image = Picture(*Form, std::string(c.Name) + "-focused");
    EXPECT_EQ(image->Pixel(inside.X, inside.Y), ColorToRGB(clYellow));
    // Ultra-flat frames light up with the focus; a single frame grows thick (hot-tracking).
    EXPECT_EQ(Edit->ViewInfo().BorderWidth, c.AssignSingle ? 2 : c.BorderWidth);
    EXPECT_EQ(image->Pixel(r.Left, r.Top + 5), ColorToRGB(c.Kind == lfUltraFlat ? clHighlight : c.Outer));
  }
}

TEST_F(EditFormTest, StandAloneEditorSizesItsHeightToItsFont) {
  Edit->SetBounds(10, 10, 200, 60);
  // The 60 asked for is overruled, because the height is worked out from the font: its line height
  // plus 2 pixels above and 2 below.
  const int small = Edit->Height();
  EXPECT_LT(small, 60);
  EXPECT_EQ(small, Edit->ActiveCanvas().FontHeight(Edit->Style().Font()) + 4) << "text plus the 2-pixel border";
  // A height that follows the font can be worked out again and need not be stored; the width is
  // the user's own and must be.
  EXPECT_FALSE(Edit->IsHeightStored());
  EXPECT_TRUE(Edit->IsWidthStored());

  Edit->Style().WritableFont().SetSize(Edit->Style().Font().Size() * 2);
  EXPECT_GT(Edit->Height(), small) << "a larger font makes it taller";

  Edit->SetAutoSize(false);
  Edit->SetBounds(10, 10, 200, 60);
  EXPECT_EQ(Edit->Height(), 60);
  EXPECT_TRUE(Edit->IsHeightStored());

  // In place the host sets the height.
  std::unique_ptr<TmzCustomEdit> inplace(Edit->Properties().CreateEdit(nullptr, true));
  // Automatic sizing was never switched off on this editor, unlike the one above; being in place
  // is enough to keep the 60.
  inplace->SetBounds(0, 0, 100, 60);
  EXPECT_EQ(inplace->Height(), 60);
  EXPECT_TRUE(inplace->IsHeightStored());
}

TEST_F(EditFormTest, MaxLengthAndEchoReachTheInnerEditAndLetterCaseTheAcceptedText) {
  Properties().SetMaxLength(4);
  Properties().SetEchoMode(eemPassword);
  EXPECT_EQ(Edit->Edit().MaxLength(), 4);
  EXPECT_TRUE(Edit->Edit().PasswordMode());
  Properties().SetEchoMode(eemNormal);
  EXPECT_FALSE(Edit->Edit().PasswordMode());

  Properties().SetCharCase(ecUpperCase);
  Edit->SetFocus();
  Type("abcdef");
  // Still lower case: the letter case is not applied while typing, only when the text is accepted.
  EXPECT_EQ(Edit->Text(), u"abcd") << "typing stops at MaxLength";
  SimulateKeyStroke(Form, 'Z', {ssCtrl});
  EXPECT_EQ(Edit->Text(), u"") << "Ctrl+Z is the inner edit's undo";
  Type("abcd");
  // Leaving the editor accepts the text, which turns "abcd" into "ABCD" in the value and on
  // display.
  Other->SetFocus();
  EXPECT_EQ(Edit->EditValue(), TVariant(u"ABCD"));
  EXPECT_EQ(Edit->Text(), u"ABCD");
}

TEST_F(EditFormTest, ChangeHandlerRunsForValuesWrittenByCode) {
  int changes = 0;
  Properties().OnChange = [&](TObject*) { ++changes; };
  Edit->SetEditValue(TVariant("first"));
  EXPECT_EQ(changes, 1);
  Edit->SetEditValue(TVariant("first"));
  EXPECT_EQ(changes, 1) << "the same text: no change";
  // Writing the text directly reports a change just as writing the value does.
  Edit->SetText(u"second");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(Edit->Text(), u"second");
}
