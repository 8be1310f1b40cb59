/*
 * Drives the style sheet editor with a card view sheet, from loading a copy of the sheet to
 * writing the edits back. The first two tests work on an editor they create themselves and look at
 * its list and preview, while the last one runs the modal dialog and presses OK from a timer.
 * Colours are checked by saving a control as an image and counting or reading its pixels. Styles
 * are addressed by their index in the sorted list that the first test fixes: 1 is CaptionRow, 2
 * CardBorder, 3 Content and 4 ContentEven.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grid/card/mzGridCardViewStyleSheetEditorPreview.h"
#include "platform/base/DateUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Timer.h"
#include "styles/mzStyleRepository.h"
#include "styles/mzStyleSheetEditor.h"
#include "tests/grid/card/CardViewFixture.h"

namespace {

// What AControl shows now, as a bitmap (also written to MZ_DUMP_PNG_DIR as AName when set).
void Snapshot(const TControl& AControl, TBitmap& AImage, const std::string& AName = "snapshot") {
  // Pending messages are handled first, so that repaints still in the queue are done before the
  // image is taken.
  Application->ProcessMessages();
  const char* dump = std::getenv("MZ_DUMP_PNG_DIR");
  // Without the variable the file goes to the test's temporary directory. Calls with the same
  // AName overwrite each other, so images worth keeping need their own name.
  const std::string file = (dump ? std::string(dump) : testing::TempDir()) + "/" + AName + ".png";
  SaveControlImage(AControl, file);
  // ASSERT macros need a function returning void, which is why the image is an out parameter. A
  // failure leaves only this helper, and the calling test goes on.
  ASSERT_TRUE(AImage.LoadFromFile(file));
}

// Counts exact matches only, so shades blended at glyph edges are left out. AColor is compared as
// it is; a system colour has to go through ColorToRGB first.
int CountColor(const TBitmap& AImage, TColor AColor) {
  int n = 0;
  for (int y = 0; y < AImage.Height(); ++y)
    for (int x = 0; x < AImage.Width(); ++x) n += AImage.Pixel(x, y) == AColor;
  return n;
}

// Installs a scripted answer for common dialogs for as long as the object lives. The destructor
// puts an empty answer back, so the script cannot leak into a later dialog or test.
class TDialogAnswer {
public:
  explicit TDialogAnswer(TCommonDialogAnswer AAnswer) { SetCommonDialogAnswer(std::move(AAnswer)); }
  ~TDialogAnswer() { SetCommonDialogAnswer({}); }
};

// A card view sheet in a repository, with a styled caption row, and a card view that uses it.
class CardViewStyleSheetEditorTest : public testing::Test {
protected:
  void SetUp() override {
    // Registers the preview class under the card view sheet's class, which is the link that
    // FindPreviewClass looks up.
    RegisterCardViewStyleSheetEditorPreview();
    Sheet = Repository->CreateStyleSheet<TmzGridCardViewStyleSheet>();
    CaptionRow = Repository->CreateStyle<TmzStyle>();
    CaptionRow->SetColor(clNavy);
    CaptionRow->SetTextColor(clWhite);
    CaptionRow->Font().SetStyle({fsBold});
    CaptionRow->Font().SetHeight(-16);
    // CaptionRow is the only slot filled here. The tests rely on Content being empty, to see a
    // style being created for it.
    Sheet->Styles().SetCaptionRow(CaptionRow);
    Cards.View->Styles().SetStyleSheet(Sheet);
    Cards.Fill({{"one"}, {"two"}});
  }

  // Gives null both when the editor has no preview and when the preview is of another class,
  // because dynamic_cast passes null through.
  TmzGridCardView* PreviewView(const TfrmmzStyleSheetEditor& AEditor) const {
    auto* preview = dynamic_cast<TmzCardViewStyleSheetEditorPreview*>(AEditor.Preview());
    return preview ? preview->CardView() : nullptr;
  }

  // Declared before Cards on purpose: members are destroyed in reverse order, so the view goes
  // away before the repository whose sheet it uses.
  std::unique_ptr<TmzStyleRepository> Repository = MakeObject<TmzStyleRepository>(nullptr);
  TmzGridCardViewStyleSheet* Sheet = nullptr;
  TmzStyle* CaptionRow = nullptr;
  TCardViewFixture Cards{{"Name"}};
};

TEST_F(CardViewStyleSheetEditorTest, OpensWithTheElevenSlotsAndACardPreviewOfTheCopy) {
  std::unique_ptr<TfrmmzStyleSheetEditor> editor(TComponent::Create<TfrmmzStyleSheetEditor>(nullptr));
  editor->LoadStyleSheet(*Sheet);
  // The names are in alphabetical order, and the position of each one is the index that Styles()
  // and ItemRect() take in these tests.
  const std::vector<std::string> expected = {"Background",  "CaptionRow", "CardBorder", "Content",
                                             "ContentEven", "ContentOdd", "FilterBox",  "Inactive",
                                             "IncSearch",   "RowCaption", "Selection"};
  std::vector<std::string> listed;
  for (int i = 0; i < editor->lbStyles->Count(); ++i) listed.push_back(editor->lbStyles->Items(i));
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(editor->Styles(1)->Color(), clNavy) << "CaptionRow starts as a copy of the sheet's style";

  TmzGridCardView* view = PreviewView(*editor);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(editor->Preview()->Control()->Parent(), editor->pnlPreviewClient);
  EXPECT_EQ(editor->ClientWidth(), 350 + 163 + 2 * 4);
  EXPECT_EQ(view->Styles().StyleSheet(), editor->StyleSheet());
  ASSERT_EQ(view->RowCount(), 4);
  EXPECT_EQ(view->Rows(0)->Kind(), rkCaption);
  EXPECT_EQ(view->Rows(2)->DataBinding()->ValueTypeClass(), TmzCurrencyValueType::Instance());
  TmzCustomDataController& data = *view->DataController();
  ASSERT_EQ(data.RecordCount(), 3);
  // Record i holds 100 * (i + 1) and the date i days back, so the third record has 300 and the day
  // before yesterday.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(data.GetValue(i, 1), TVariant("ABC"));
    EXPECT_EQ(data.GetValue(i, 2), TVariant::FromCurrencyDouble(100.0 * (i + 1)));
    EXPECT_EQ(data.GetValue(i, 3), TVariant::FromDate(Today() - i));
  }
  EXPECT_FALSE(view->OptionsData().Editing() || view->OptionsData().Deleting() ||
               view->OptionsData().Appending() || view->OptionsData().Inserting());
  EXPECT_TRUE(view->OptionsBehavior().IncSearch());

  EXPECT_EQ(FindPreviewClass(StyleSheetClassOf<TmzGridCardViewStyleSheet>()),
            PreviewClassOf<TmzCardViewStyleSheetEditorPreview>());
  // The base sheet class finds nothing, so a preview registered for a derived sheet class is not
  // offered for its base.
  EXPECT_EQ(FindPreviewClass(StyleSheetClassOf<TmzCustomStyleSheet>()), nullptr);
}

TEST_F(CardViewStyleSheetEditorTest, TheListShowsEachStyleAndThePreviewEveryChangeAtOnce) {
  auto* border = Repository->CreateStyle<TmzStyle>();
  TBitmap tile(2, 2);
  tile.Canvas().FillSolidRect({0, 0, 2, 2}, clOlive);
  border->SetBitmap(tile);
  Sheet->Styles().SetCardBorder(border);
  std::unique_ptr<TfrmmzStyleSheetEditor> editor(TComponent::Create<TfrmmzStyleSheetEditor>(nullptr));
  editor->LoadStyleSheet(*Sheet);
  // Two slots are selected together, with the item index on Content. As the selection is made by
  // code, UpdateControls is then called explicitly.
  editor->lbStyles->SetSelected(3, true);  // Content
  editor->lbStyles->SetSelected(4, true);  // ContentEven
  editor->lbStyles->SetItemIndex(3);
  editor->UpdateControls();
  editor->Show();

  TBitmap before, after, form;
  Snapshot(*editor->Preview()->Control(), before, "StyleSheetEditorPreviewBefore");
  // Red must be absent at first, otherwise the count after the change would prove nothing.
  ASSERT_EQ(CountColor(before, clRed), 0);
  {
    // Stands in for the user: picks red and returns true to accept. The cast relies on the colour
    // button opening a TColorDialog. The enclosing block removes the answer before the next
    // snapshot.
    const TDialogAnswer answer([](TCommonDialog& ADialog) {
      static_cast<TColorDialog&>(ADialog).SetColor(clRed);
      return true;
    });
    editor->btnColor1Click(editor->btnColor1);
  }
  Snapshot(*editor->Preview()->Control(), after, "StyleSheetEditorPreviewAfter");
  EXPECT_GT(CountColor(after, clRed), 1000) << "the cards' content turned red";
  // The edit reaches the editor's own copy and its preview, while the sheet that was loaded stays
  // as it was until OK.
  EXPECT_NE(Sheet->Styles().Content(), editor->Styles(3)) << "the real sheet has no content style yet";

  // The list: the navy CaptionRow entry in its colour, CardBorder with its bitmap, the selected ones in the
  // highlight colour.
  Snapshot(*editor, form, "StyleSheetEditor");
  TBitmap list;
  Snapshot(*editor->lbStyles, list, "StyleSheetEditorList");
  const TRect caption = editor->lbStyles->ItemRect(1), selected = editor->lbStyles->ItemRect(3);
  // The points lie 3 pixels from the right edge, to read an item's fill rather than its text.
  EXPECT_EQ(list.Pixel(caption.Right - 3, (caption.Top + caption.Bottom) / 2), clNavy);
  const TRect bordered = editor->lbStyles->ItemRect(2);
  EXPECT_EQ(list.Pixel(bordered.Right - 3, bordered.Top + 1), clOlive) << "filled with its bitmap";
  EXPECT_EQ(list.Pixel(selected.Right - 3, (selected.Top + selected.Bottom) / 2), ColorToRGB(clHighlight));
  EXPECT_GT(caption.Height(), 16) << "measured in its own font";
}

TEST_F(CardViewStyleSheetEditorTest, OkWritesBackAndTheViewsUsingTheSheetRedraw) {
  Cards.Grid->SetParent(nullptr);
  std::unique_ptr<TForm> host(TComponent::Create<TForm>(nullptr));
  host->SetBounds(0, 0, 600, 400);
  Cards.Grid->SetParent(host.get());
  host->Show();
  TBitmap before, after;
  Snapshot(*Cards.Grid, before, "StyleSheetEditorViewBefore");
  ASSERT_EQ(CountColor(before, clRed), 0);

  // ShowStyleSheetEditor does not return until the dialog closes, so the edits are made by a timer
  // that fires inside the modal loop.
  auto timer = MakeObject<TTimer>();
  timer->SetInterval(1);
  // The handler is stored in the timer itself, so it captures a plain pointer; the local variable
  // keeps the ownership.
  timer->OnTimer = [t = timer.get()](TObject*) {
    auto* editor = dynamic_cast<TfrmmzStyleSheetEditor*>(FindGlobalComponent("frmmzStyleSheetEditor"));
    // A tick that comes before the editor exists or is modal does nothing, and the next tick tries
    // again.
    if (!editor || !editor->Modal()) return;
    // Stopped before the edits, so that no further tick repeats them while the dialog is closing.
    t->SetEnabled(false);
    editor->Styles(3)->SetColor(clRed);  // Content: an empty slot of the real sheet
    editor->Styles(1)->ResetValues();    // CaptionRow: reset, the real slot keeps its style
    editor->btnOK->Click();
  };
  EXPECT_TRUE(ShowStyleSheetEditor(*Sheet));
  auto* content = dynamic_cast<TmzStyle*>(Sheet->Styles().Content());
  // The slot was empty when the dialog opened, so writing back had to create a style for it.
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->Color(), clRed);
  EXPECT_EQ(content->Name(), "") << "the application names no styles";
  // A slot that already had a style keeps the same object. The reset shows up as that object
  // losing all its assigned values, not as the slot becoming empty.
  EXPECT_EQ(Sheet->Styles().CaptionRow(), CaptionRow);
  EXPECT_TRUE(CaptionRow->AssignedValues().Empty());
  Snapshot(*Cards.Grid, after, "StyleSheetEditorViewAfter");
  EXPECT_GT(CountColor(after, clRed), 1000);
}

}  // namespace
