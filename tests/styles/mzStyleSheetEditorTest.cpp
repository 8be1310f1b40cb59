#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputSimulation.h"
#include "platform/ui/OpenPictureDialog.h"
#include "platform/ui/Timer.h"
#include "styles/mzStyleRepository.h"
#include "styles/mzStyleSheetClasses.h"
#include "styles/mzStyleSheetEditor.h"
#include "tests/styles/StylesTestSupport.h"

namespace {

// Answers every standard dialog through AAnswer while alive.
class TDialogAnswer {
public:
  explicit TDialogAnswer(TCommonDialogAnswer AAnswer) { SetCommonDialogAnswer(std::move(AAnswer)); }
  ~TDialogAnswer() { SetCommonDialogAnswer({}); }
};

// A repository with a test sheet (slots Background, Content, Selection); Content has a red style,
// Selection a bold font with a blue text colour. The editor is open on it (not shown).
class StyleSheetEditorTest : public testing::Test {
protected:
  void SetUp() override {
    RegisterStyleSheetClass(StyleSheetClassOf<TTestSheet>());
    Sheet = Repository->CreateStyleSheet<TTestSheet>();
    Content = Repository->CreateStyle<TmzStyle>();
    Content->SetColor(clRed);
    Sheet->Set().SetSlotStyle(TTestStyles::Content, Content);
    Selection = Repository->CreateStyle<TmzStyle>();
    Selection->Font().SetStyle({fsBold});
    Selection->Font().SetHeight(-20);
    Selection->SetTextColor(clBlue);
    Sheet->Set().SetSlotStyle(TTestStyles::Selection, Selection);
    Editor.reset(TComponent::Create<TfrmmzStyleSheetEditor>(nullptr));
    Editor->LoadStyleSheet(*Sheet);
    Editor->UpdateControls();
  }
  void TearDown() override { UnregisterStyleSheetClass(StyleSheetClassOf<TTestSheet>()); }

  TListBox& List() const { return *Editor->lbStyles; }
  void Select(std::vector<int> AIndexes) {
    List().ClearSelection();
    for (int i : AIndexes) List().SetSelected(i, true);
    if (!AIndexes.empty()) List().SetItemIndex(AIndexes.front());
    Editor->lbStylesClick(&List());
  }
  TmzStyle* Working(int AIndex) const { return Editor->Styles(AIndex); }

  std::unique_ptr<TmzStyleRepository> Repository = MakeObject<TmzStyleRepository>(nullptr);
  TTestSheet* Sheet = nullptr;
  TmzStyle* Content = nullptr;
  TmzStyle* Selection = nullptr;
  std::unique_ptr<TfrmmzStyleSheetEditor> Editor;
};

constexpr int Background = 0, ContentEntry = 1, SelectionEntry = 2;

TEST_F(StyleSheetEditorTest, ListsTheSlotsAlphabeticallyWithCopiesOfTheirStyles) {
  ASSERT_EQ(List().Count(), 3);
  EXPECT_EQ(List().Items(0), "Background");
  EXPECT_EQ(List().Items(1), "Content");
  EXPECT_EQ(List().Items(2), "Selection");
  // Copies, in the working sheet's slots; an empty slot gets a style with nothing assigned.
  EXPECT_NE(Working(ContentEntry), Content);
  EXPECT_EQ(Working(ContentEntry)->Color(), clRed);
  EXPECT_TRUE(Working(Background)->AssignedValues().Empty());
  EXPECT_EQ(Editor->StyleSheet()->Styles().GetSlotStyle(TTestStyles::Selection), Working(SelectionEntry));
  EXPECT_NE(dynamic_cast<TTestSheet*>(Editor->StyleSheet()), nullptr) << "the copy is of the sheet's own class";
  // An entry with its own font is as high as its text in that font plus two; the others 16.
  TCanvas measure;
  measure.Font().Assign(Selection->Font());
  EXPECT_EQ(List().ItemHeightOf(SelectionEntry), measure.TextHeight("Selection") + 2);
  EXPECT_EQ(List().ItemHeightOf(ContentEntry), 16);
  // No preview for this sheet class: the form is the list's panel wide.
  EXPECT_EQ(Editor->Preview(), nullptr);
  EXPECT_FALSE(Editor->pnlPreview->Visible());
  EXPECT_EQ(Editor->ClientWidth(), 163 + 2 * 4);

  std::unique_ptr<TOtherSheet> unregistered(TComponent::Create<TOtherSheet>(nullptr));
  std::unique_ptr<TfrmmzStyleSheetEditor> other(TComponent::Create<TfrmmzStyleSheetEditor>(nullptr));
  EXPECT_THROW(other->LoadStyleSheet(*unregistered), EInvalidOperation);
}

TEST_F(StyleSheetEditorTest, BoxesShowTheSelectionAndGreyWhereTheStylesDiffer) {
  struct Case {
    std::vector<int> Selected;
    TCheckBoxState Bitmap, Color, Font;
  };
  const Case cases[] = {
      {{}, cbUnchecked, cbUnchecked, cbUnchecked},
      {{ContentEntry}, cbUnchecked, cbChecked, cbUnchecked},
      {{Background, ContentEntry}, cbUnchecked, cbGrayed, cbUnchecked},
      {{ContentEntry, SelectionEntry}, cbUnchecked, cbGrayed, cbGrayed},
      {{SelectionEntry}, cbUnchecked, cbUnchecked, cbChecked},
  };
  for (const Case& c : cases) {
    Select(c.Selected);
    EXPECT_EQ(Editor->cbBitmap->State(), c.Bitmap) << c.Selected.size();
    EXPECT_EQ(Editor->cbColor->State(), c.Color) << c.Selected.size();
    EXPECT_EQ(Editor->cbFont->State(), c.Font) << c.Selected.size();
    for (TControl* control :
         std::initializer_list<TControl*>{Editor->cbBitmap, Editor->cbColor, Editor->cbFont, Editor->btnBitmap,
                                          Editor->btnColor1, Editor->btnFont1})
      EXPECT_EQ(control->Enabled(), !c.Selected.empty()) << control->Name();
  }
}

TEST_F(StyleSheetEditorTest, ClickingABoxSwitchesItsValuesOnEverySelectedStyle) {
  // Greyed Color across a selection: the click checks it and both styles assign a colour.
  Select({Background, ContentEntry});
  Editor->cbColor->Toggle();
  EXPECT_EQ(Editor->cbColor->State(), cbChecked);
  EXPECT_TRUE(Working(Background)->IsAssigned(svColor));
  EXPECT_EQ(Working(ContentEntry)->Color(), clRed);

  // Unchecking Font drops the text colour with it; the list measures the entry again.
  Select({SelectionEntry});
  Editor->cbFont->Toggle();
  EXPECT_FALSE(Working(SelectionEntry)->IsAssigned(svFont));
  EXPECT_FALSE(Working(SelectionEntry)->IsAssigned(svTextColor));
  EXPECT_EQ(List().ItemHeightOf(SelectionEntry), 16);
  EXPECT_TRUE(List().Selected(SelectionEntry)) << "the selection survives the measuring";
  // Checking it again restores both (the values were kept).
  Editor->cbFont->Toggle();
  EXPECT_TRUE(Working(SelectionEntry)->IsAssigned(svTextColor));
  EXPECT_EQ(Working(SelectionEntry)->TextColor(), clBlue);

  // Bitmap on a style without a picture: nothing to switch on, and the box goes back to unchecked.
  Select({ContentEntry});
  Editor->cbBitmap->Toggle();
  EXPECT_FALSE(Working(ContentEntry)->IsAssigned(svBitmap));
  EXPECT_EQ(Editor->cbBitmap->State(), cbUnchecked);

  EXPECT_TRUE(Content->IsAssigned(svColor) && !Content->IsAssigned(svBitmap)) << "the real sheet is untouched";
  EXPECT_TRUE(Selection->IsAssigned(svFont));
}

TEST_F(StyleSheetEditorTest, ButtonsSetTheChosenValuesOnEverySelectedStyle) {
  Select({Background, SelectionEntry});
  std::vector<std::string> asked;
  const TDialogAnswer answer([&](TCommonDialog& ADialog) {
    if (auto* color = dynamic_cast<TColorDialog*>(&ADialog)) {
      asked.push_back("color from " + std::to_string(color->Color()));
      color->SetColor(clLime);
    } else if (auto* font = dynamic_cast<TFontDialog*>(&ADialog)) {
      asked.push_back("font " + std::to_string(font->Font().Height()) + " " +
                      std::to_string(font->Font().Color()));
      font->Font().SetHeight(-24);
      font->Font().SetColor(clMaroon);
    }
    return true;
  });
  Editor->btnColor1Click(Editor->btnColor1);
  Editor->btnFont1Click(Editor->btnFont1);
  // The dialogs start with the values of the entry at the item index (Background: unset).
  EXPECT_EQ(asked, (std::vector<std::string>{"color from " + std::to_string(clDefault),
                                             "font -11 " + std::to_string(clDefault)}));
  for (int entry : {Background, SelectionEntry}) {
    EXPECT_EQ(Working(entry)->Color(), clLime);
    EXPECT_EQ(Working(entry)->Font().Height(), -24);
    EXPECT_EQ(Working(entry)->TextColor(), clMaroon);
    EXPECT_EQ(Working(entry)->AssignedValues(), (TmzStyleValues{svColor, svFont, svTextColor}));
  }
  EXPECT_EQ(Working(ContentEntry)->Font().Height(), TFont().Height()) << "not selected";
  EXPECT_GT(List().ItemHeightOf(Background), 16) << "measured again in the new font";
  EXPECT_EQ(Editor->cbFont->State(), cbChecked);
}

TEST_F(StyleSheetEditorTest, APictureThatCannotBeLoadedRaisesAndKeepsTheBitmapsLoadedBefore) {
  const std::string dir = testing::TempDir();
  const std::string good = dir + "/mz_editor_picture.bmp", bad = dir + "/mz_editor_text.bmp";
  {
    TBitmap picture(4, 4);
    picture.Canvas().FillSolidRect({0, 0, 4, 4}, clYellow);
    ASSERT_TRUE(picture.SaveToFile(good));
    std::ofstream(bad) << "no picture";
  }
  std::string chosen = good;
  TOpenPictureDialog* seen = nullptr;
  const TDialogAnswer answer([&](TCommonDialog& ADialog) {
    auto* open = dynamic_cast<TOpenPictureDialog*>(&ADialog);
    if (!open) return false;
    seen = open;
    EXPECT_EQ(open->Filter(), "Bitmaps (*.bmp)|*.bmp");
    EXPECT_EQ(open->Options(), (TOpenOptions{ofHideReadOnly, ofFileMustExist, ofEnableSizing}));
    EXPECT_EQ(open->FileName(), "");
    open->SetFileName(chosen);
    return true;
  });
  Select({Background, ContentEntry});
  Editor->btnBitmapClick(Editor->btnBitmap);
  ASSERT_NE(seen, nullptr);
  for (int entry : {Background, ContentEntry}) {
    EXPECT_TRUE(Working(entry)->IsAssigned(svBitmap));
    EXPECT_EQ(Working(entry)->Bitmap().Pixel(1, 1), clYellow);
  }
  EXPECT_EQ(Editor->cbBitmap->State(), cbChecked);

  chosen = bad;
  Select({Background, ContentEntry, SelectionEntry});
  EXPECT_THROW(Editor->btnBitmapClick(Editor->btnBitmap), EInvalidGraphic);
  EXPECT_EQ(Working(ContentEntry)->Bitmap().Pixel(1, 1), clYellow);
  EXPECT_FALSE(Working(SelectionEntry)->IsAssigned(svBitmap));
  EXPECT_EQ(Editor->cbBitmap->State(), cbGrayed) << "the controls were updated after the failure";
  std::remove(good.c_str());
  std::remove(bad.c_str());
}

// Runs ADrive on the editor once ShowStyleSheetEditor has it up (while the timer lives).
std::unique_ptr<TTimer> WhileEditorIsUp(const std::function<void(TfrmmzStyleSheetEditor&)>& ADrive) {
  auto timer = MakeObject<TTimer>();
  timer->SetInterval(1);
  timer->OnTimer = [t = timer.get(), ADrive](TObject*) {
    auto* editor = dynamic_cast<TfrmmzStyleSheetEditor*>(FindGlobalComponent("frmmzStyleSheetEditor"));
    if (!editor || !editor->Modal()) return;
    t->SetEnabled(false);
    ADrive(*editor);
  };
  return timer;
}

TEST_F(StyleSheetEditorTest, OkCopiesTheEditsBackCancelAndClosingChangeNothing) {
  Editor.reset();
  const auto editBackground = [](TfrmmzStyleSheetEditor& AEditor) {
    AEditor.Styles(Background)->SetColor(clAqua);
    AEditor.Styles(ContentEntry)->SetColor(clNavy);
  };
  struct Case {
    const char* Name;
    std::function<void(TfrmmzStyleSheetEditor&)> Finish;
    bool Confirmed;
  };
  const Case cases[] = {
      {"Cancel", [](TfrmmzStyleSheetEditor& AEditor) { AEditor.bntCancel->Click(); }, false},
      {"Escape", [](TfrmmzStyleSheetEditor& AEditor) { SimulateKeyStroke(&AEditor, VK_ESCAPE); }, false},
      {"close button", [](TfrmmzStyleSheetEditor& AEditor) { AEditor.Close(); }, false},
      // The list leaves Enter to the form, which presses OK.
      {"Enter in the list",
       [](TfrmmzStyleSheetEditor& AEditor) {
         AEditor.lbStyles->SetFocus();
         SimulateKeyStroke(&AEditor, VK_RETURN);
       },
       true},
  };
  for (const Case& c : cases) {
    const int styles = Repository->StyleCount();
    const auto timer = WhileEditorIsUp([&](TfrmmzStyleSheetEditor& AEditor) {
      editBackground(AEditor);
      c.Finish(AEditor);
    });
    EXPECT_EQ(ShowStyleSheetEditor(*Sheet), c.Confirmed) << c.Name;
    TmzCustomStyle* background = Sheet->Set().GetSlotStyle(TTestStyles::Background);
    if (!c.Confirmed) {
      EXPECT_EQ(background, nullptr) << c.Name;
      EXPECT_EQ(Content->Color(), clRed) << c.Name;
      EXPECT_EQ(Repository->StyleCount(), styles) << c.Name;
      continue;
    }
    // The empty slot got a new, unnamed style from the repository; the filled one kept its style.
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->Name(), "");
    EXPECT_EQ(background->Repository(), Repository.get());
    EXPECT_EQ(background->Owner(), Sheet->Owner());
    EXPECT_EQ(static_cast<TmzStyle*>(background)->Color(), clAqua);
    EXPECT_EQ(Sheet->Set().GetSlotStyle(TTestStyles::Content), Content);
    EXPECT_EQ(Content->Color(), clNavy);
    EXPECT_EQ(Repository->StyleCount(), styles + 1);
  }
}

}  // namespace
