// Editing a value of a data controller in place: a small host paints a row of values and opens an
// in-place text editor over one of them, as the grid's editing controller does.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/mzControl.h"
#include "data/mzDataController.h"
#include "data/mzValueTypes.h"
#include "editors/mzContainerStyle.h"
#include "editors/mzInplaceEditList.h"
#include "editors/mzTextEdit.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/InputSimulation.h"
#include "platform/ui/Snapshot.h"
#include "styles/mzStyleRepository.h"
#include "styles/mzStyleSheet.h"

namespace {
// Drives an in-place text editor over a data controller through a small host control. The fixture
// fills one record with two text values, which the host paints through the editor's properties.
// ShowEdit takes an editor from the edit list, loads a cell's value and starts editing; keys are
// then simulated on the form, and HideEdit posts a modified value, which the OnPostEditValue
// callback writes into the data. ShowEdit has to come before HideEdit, which works on the editor
// that ShowEdit stored.
class TItem : public TObject {};

// The host's style set: slot 0 is the content of a cell; its defaults are the window colours and the
// control's font.
class TRowStyles : public TmzStyles {
public:
  using TmzStyles::TmzStyles;
  static constexpr int Content = 0;
  // Not owned. It has to be set before the parameters are resolved, since Paint dereferences the
  // font it gets back.
  TFont* ControlFont = nullptr;

protected:
  void GetDefaultParams(int AIndex, const void* AData, TmzPaintParams& AParams) const override {
    // The base fills the parameters first, so that the three fields set below win and the others
    // keep the base's values.
    TmzStyles::GetDefaultParams(AIndex, AData, AParams);
    AParams.Color = clWindow;
    AParams.TextColor = clWindowText;
    AParams.Font = ControlFont;
  }
};

// Lets a style sheet carry a TRowStyles, so that a test can put a style into slot Content and
// attach the sheet to the host's own styles.
class TRowStyleSheet : public TmzCustomStyleSheet {
public:
  using TmzCustomStyleSheet::TmzCustomStyleSheet;

protected:
  std::unique_ptr<TmzCustomStyles> CreateStyles() override { return MakeObject<TRowStyles>(this); }
};

// Paints the values of record 0 side by side, one cell per item; edits one cell in place.
class TRowHost : public TmzControl {
public:
  using TmzControl::TmzControl;
  // Item n covers x from n * 100 to n * 100 + 100, so the editor of item 1 is expected at 100 to
  // 200.
  static constexpr int CellWidth = 100, CellHeight = 24;

  // Stores the pointer without owning the data. Call it before the first paint or ShowEdit, and
  // keep the data alive for as long as the host can paint or post.
  void Attach(TmzDataController* AData) { FData = AData; }
  TRowStyles& Styles() const { return *FStyles; }

  // Null while no cell is being edited.
  TmzCustomEdit* Edit() const { return FEdit; }
  void ShowEdit(int AItemIndex) {
    // Kept in a field because the post callback runs later and has to know which cell to write to.
    FItemIndex = AItemIndex;
    // The list may return an editor that served another cell before, so callbacks, parent, bounds
    // and value are all set anew here.
    FEdit = FEditList.EditorFor(FProperties);
    FEdit->OnPostEditValue = [this](TObject*) { FData->SetValue(0, FItemIndex, FEdit->EditValue()); };
    FEdit->OnAfterKeyDown = [this](TObject*, std::uint16_t& AKey, TShiftState) { KeysHandedBack.push_back(AKey); };
    FEdit->SetParent(this);
    FEdit->SetBounds(AItemIndex * CellWidth, 0, CellWidth, CellHeight);
    // The value is loaded inside ChangeEventsLocked, to keep it apart from a change typed by the
    // user.
    FEdit->ChangeEventsLocked([&] { FEdit->SetEditValue(FData->GetValue(0, AItemIndex)); });
    // With the whole value selected the first typed key replaces it, so "Berlin" becomes "rome"
    // and not "Berlinrome".
    FEdit->SelectAllText();
    FEdit->StartEditing(FEditData);
  }
  // Posting: the editor validates, then hands its value over through OnPostEditValue.
  void HideEdit(bool APost) {
    // An editor without a modification posts nothing, so the data is left untouched.
    if (APost && FEdit->EditModified()) FEdit->PostEditValue();
    // The callbacks are cleared first: they capture the host and the post callback reads FEdit,
    // which becomes null below, while the editor itself lives on for reuse.
    FEdit->OnPostEditValue = nullptr;
    FEdit->OnAfterKeyDown = nullptr;
    FEdit->SetVisible(false);
    FEdit->SetParent(nullptr);
    FEdit = nullptr;
  }
  std::vector<std::uint16_t> KeysHandedBack;

protected:
  // Each value through the editor's view data, in the paint parameters its style set resolves.
  void Paint() override {
    TmzControl::Paint();
    TmzPaintParams params;
    // Resolved again at each paint, so a style changed in the sheet shows without telling the
    // host. With no sheet attached the defaults of TRowStyles apply.
    FStyles->GetParams(TRowStyles::Content, nullptr, nullptr, params);
    // A temporary style carries the resolved colours and font, since PaintValue takes an edit
    // style and not paint parameters.
    auto style = MakeObject<TmzEditStyle>(nullptr, true, nullptr, StateNormal);
    style->SetColor(params.Color);
    style->SetTextColor(params.TextColor);
    style->SetFont(*params.Font);
    for (int item = 0; item < FData->ItemCount(); ++item) {
      const TRect cell{item * CellWidth, 0, (item + 1) * CellWidth, CellHeight};
      FProperties.PaintValue(ActiveCanvas(), style.get(), cell, FData->GetValue(0, item), true);
    }
  }

private:
  TmzDataController* FData = nullptr;
  // The base control is already constructed when this initializer runs, so Font() can be used.
  // ControlFont points at the control's font and is no copy of it.
  std::unique_ptr<TRowStyles> FStyles = [this] {
    auto styles = MakeObject<TRowStyles>(this);
    styles->ControlFont = &Font();
    return styles;
  }();
  std::unique_ptr<TmzTextEditProperties> FPropertiesOwner = MakeObject<TmzTextEditProperties>(nullptr);
  // Declared after FPropertiesOwner, because it binds to the object held there.
  TmzTextEditProperties& FProperties = *FPropertiesOwner;
  // Declared after the properties, so it is destroyed before them.
  TmzInplaceEditList FEditList;
  TmzCustomEdit* FEdit = nullptr;
  // Owned by the host and passed to StartEditing, so it outlives the ShowEdit call that used it.
  std::unique_ptr<TmzCustomEditData> FEditData;
  int FItemIndex = -1;
};

// Shows a host over one record with the text fields "Anne" (0) and "Berlin" (1). The form is
// shown, as the simulated keys are sent to it.
class InplaceEditingTest : public testing::Test {
protected:
  void SetUp() override {
    for (int i = 0; i < 2; ++i) {
      // The field is created from a raw pointer to the item, so Items keeps the object alive.
      Items.push_back(MakeObject<TItem>());
      const int index = Data->CreateItemField(Items.back().get())->Index();
      Data->ChangeValueTypeClass(index, TmzStringValueType::Instance());
    }
    Data->SetRecordCount(1);
    Data->SetValue(0, 0, TVariant("Anne"));
    Data->SetValue(0, 1, TVariant("Berlin"));
    Form = TComponent::Create<TForm>(nullptr);
    Form->SetBounds(0, 0, 300, 100);
    Host = TComponent::Create<TRowHost>(Form);
    Host->Attach(Data.get());
    Host->SetParent(Form);
    Host->SetBounds(0, 0, 250, 40);
    Form->Show();
  }
  void TearDown() override {
    // The host reads and writes the data through a raw pointer, so the form with its host goes
    // first and the data after it.
    delete Form;
    Data.reset();
  }

  std::vector<std::unique_ptr<TItem>> Items;
  std::unique_ptr<TmzDataController> Data = MakeObject<TmzDataController>(nullptr);
  TForm* Form = nullptr;
  TRowHost* Host = nullptr;
};
}  // namespace

TEST_F(InplaceEditingTest, TypedValueIsPostedIntoTheDataAndEscapeCancelsIt) {
  for (bool cancel : {false, true}) {
    SCOPED_TRACE(cancel);
    // The first round leaves "rome" in the data, so the value is put back for the second.
    Data->SetValue(0, 1, TVariant("Berlin"));
    Host->Repaint();
    Host->ShowEdit(1);
    TmzCustomEdit* edit = Host->Edit();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->Visible());
    EXPECT_EQ(edit->BoundsRect(), (TRect{100, 0, 200, 24}));
    EXPECT_EQ(static_cast<TmzTextEdit*>(edit)->Text(), u"Berlin");
    // The codes are virtual keys, and without Shift they arrive as lower-case letters.
    for (std::uint16_t key : {'R', 'O', 'M', 'E'}) SimulateKeyStroke(Form, key);
    EXPECT_EQ(static_cast<TmzTextEdit*>(edit)->Text(), u"rome") << "typed over the selected value";
    EXPECT_TRUE(edit->HasFocus());
    EXPECT_TRUE(edit->EditModified());
    SimulateKeyStroke(Form, VK_DOWN);
    EXPECT_EQ(Host->KeysHandedBack.back(), VK_DOWN) << "navigation goes back to the host";
    if (cancel) {
      SimulateKeyStroke(Form, VK_ESCAPE);
      EXPECT_EQ(static_cast<TmzTextEdit*>(edit)->Text(), u"Berlin");
    }
    // Both rounds ask for a post, so after Escape it is the editor's restored state and not the
    // host that keeps "Berlin" in the data.
    Host->HideEdit(true);
    EXPECT_EQ(VarToStr(Data->GetValue(0, 1)), cancel ? "Berlin" : "rome");
    EXPECT_EQ(VarToStr(Data->GetValue(0, 0)), "Anne");
    Host->Repaint();
    Application->ProcessMessages();
  }
}

TEST_F(InplaceEditingTest, PostThatFailsInTheHostKeepsTheValueModified) {
  Host->ShowEdit(0);
  TmzCustomEdit* edit = Host->Edit();
  // Set after ShowEdit, which installs its own callback. PostEditValue has to contain the
  // exception and leave the modified flag on, so the typed value is not taken as stored.
  edit->OnPostEditValue = [](TObject*) { throw EConvertError("refused"); };
  SimulateKeyStroke(Form, 'Z');
  EXPECT_NO_THROW(edit->PostEditValue());
  EXPECT_TRUE(edit->EditModified());
  EXPECT_EQ(VarToStr(Data->GetValue(0, 0)), "Anne");
  Host->HideEdit(false);
}

TEST_F(InplaceEditingTest, ValuesArePaintedInTheStylesOfTheSheetAndFollowAnEdit) {
  auto* repository = TComponent::Create<TmzStyleRepository>(Form);
  auto* sheet = repository->CreateStyleSheet<TRowStyleSheet>();
  TmzStyle* content = repository->CreateStyle<TmzStyle>();
  content->SetColor(RGB(255, 255, 0));
  content->SetTextColor(RGB(0, 0, 255));
  sheet->Styles().SetSlotStyle(TRowStyles::Content, content);
  Host->Styles().SetStyleSheet(sheet);

  // Counts the pixels of each colour inside one cell of a picture of the host.
  auto cellColors = [&](int AItem) {
    const std::string file = testing::TempDir() + "/inplace_row.png";
    SaveControlImage(*Host, file);
    TBitmap image;
    EXPECT_TRUE(image.LoadFromFile(file));
    std::map<TColor, int> counts;
    // The picture includes the host's border, so the cells are shifted by it.
    const int border = Host->GetBorderSize();
    // Two pixels are left out on each side, which leaves 96 x 20 = 1920 pixels of a cell; the
    // checks below want more than 1000 of them in the background colour.
    for (int y = border + 2; y < border + TRowHost::CellHeight - 2; ++y)
      for (int x = border + AItem * TRowHost::CellWidth + 2; x < border + (AItem + 1) * TRowHost::CellWidth - 2;
           ++x)
        ++counts[image.Pixel(x, y)];
    return counts;
  };
  // Not const, since operator[] adds a zero count for a colour that does not occur.
  auto painted = cellColors(1);
  EXPECT_GT(painted[RGB(255, 255, 0)], 1000) << "the sheet's background";
  EXPECT_GT(painted[RGB(0, 0, 255)], 10) << "the value's text in the sheet's text colour";

  // The value edited in place is painted anew after the post; a change of the sheet's style shows.
  const int textBefore = painted[RGB(0, 0, 255)];
  Host->ShowEdit(1);
  for (std::uint16_t key : {'W', 'W', 'W', 'W', 'W', 'W'}) SimulateKeyStroke(Form, key);
  Host->HideEdit(true);
  EXPECT_EQ(VarToStr(Data->GetValue(0, 1)), "wwwwww");
  // Only the style object changes here; nothing is set on the host, so the new colour has to reach
  // it through the sheet.
  content->SetColor(RGB(0, 255, 0));
  painted = cellColors(1);
  EXPECT_GT(painted[RGB(0, 255, 0)], 1000);
  EXPECT_NE(painted[RGB(0, 0, 255)], textBefore) << "the new text is painted";
}

TEST_F(InplaceEditingTest, AnEditingCallbackThatRaisesLeavesTheReusedEditorTakingValues) {
  std::vector<std::string> errors;
  Application->OnException = [&](TObject*, const std::exception& AError) { errors.push_back(AError.what()); };
  Host->ShowEdit(0);
  TmzCustomEdit* edit = Host->Edit();
  // Raises in the middle of a key stroke. The error has to reach the application once, and the key
  // must not change the text.
  edit->OnEditing = [](TObject*, bool&) { throw EConvertError("host refused"); };
  SimulateKeyStroke(Form, 'Z');
  EXPECT_EQ(errors, (std::vector<std::string>{"host refused"}));
  EXPECT_EQ(static_cast<TmzTextEdit*>(edit)->Text(), u"Anne") << "the refused key changed nothing";
  // The editor is used again for the next cell, where this callback would refuse the keys too.
  edit->OnEditing = nullptr;
  Host->HideEdit(false);

  Host->ShowEdit(1);
  ASSERT_EQ(Host->Edit(), edit) << "the same editor serves the next cell";
  EXPECT_EQ(static_cast<TmzTextEdit*>(edit)->Text(), u"Berlin");
  // Typing and posting work as usual, so the raised error left nothing behind that blocks the
  // editor.
  for (std::uint16_t key : {'R', 'O', 'M', 'E'}) SimulateKeyStroke(Form, key);
  Host->HideEdit(true);
  EXPECT_EQ(VarToStr(Data->GetValue(0, 1)), "rome");
  // The handler refers to the local vector, so it must not stay installed after the test.
  Application->OnException = nullptr;
}
