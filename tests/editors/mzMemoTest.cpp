#include <gtest/gtest.h>

#include <vector>

#include "editors/mzMemo.h"

#include "EditTestSupport.h"
#include "platform/ui/Keys.h"

TEST(MemoProperties, TheTextKeepsItsLineBreaksAsLineFeeds) {
  const auto properties = MakeObject<TmzMemoProperties>(nullptr);
  // A pair of CR and LF counts as one break, as does either character alone, so "\r\n\r\n" gives
  // two line feeds, not four. A trailing break is kept.
  const std::vector<std::pair<TVariant, std::u16string>> cases = {
      {TVariant("Born in Oslo.\r\nMoved to Bergen.\r\n"), u"Born in Oslo.\nMoved to Bergen.\n"},
      {TVariant("a\rb\nc\r\n\r\nd"), u"a\nb\nc\n\nd"},
      {TVariant("one line"), u"one line"},
      {TVariant::Null(), u""},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(properties->DisplayTextOfValue(value, false), text);
}

TEST(MemoProperties, MeasuresItsHeightAndEdits) {
  const TmzEditSupportedOperations operations = MakeObject<TmzMemoProperties>(nullptr)->SupportedOperations();
  EXPECT_TRUE(operations.Contains(esoSupportsAutoHeight));
  EXPECT_TRUE(operations.Contains(esoSupportsEditing));
  EXPECT_FALSE(operations.Contains(esoSupportsHotTrack));
}

namespace {
class MemoFormTest
    : public EditorFormTestOf<TmzMemo,
                              TEditorFormLayout{{400, 200}, Bounds(10, 10, 200, 80), Bounds(10, 120, 120, 24)}> {
protected:
  void SetUp() override {
    EditorFormTestOf::SetUp();
    ShowForm();
    SimulateMouseMove(Form, {1, 1});  // makes the form the active window, so focus is real
    Editor->OnAfterKeyDown = [this](TObject*, std::uint16_t& AKey, TShiftState) { HandedBack.push_back(AKey); };
  }
  std::vector<std::uint16_t> HandedBack;
};
}  // namespace

TEST_F(MemoFormTest, EnterMakesANewLineAndUpDownMoveBetweenLinesUntilTheEdge) {
  Editor->SetEditValue(TVariant("one\r\ntwo"));
  EXPECT_EQ(Editor->Text(), u"one\ntwo");
  Editor->SetFocus();
  Editor->Edit().SetSelStart(7);
  Key(VK_RETURN);
  Type("x");
  EXPECT_EQ(Editor->Text(), u"one\ntwo\nx");
  Key(VK_UP);
  Key(VK_UP);
  EXPECT_TRUE(HandedBack.empty()) << "lines above the caret: Up stays with the memo";
  EXPECT_LT(Editor->Edit().SelStart(), 3);
  Key(VK_UP);
  Key(VK_DOWN);
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(HandedBack, (std::vector<std::uint16_t>{VK_UP, VK_DOWN})) << "at the first and last line";
  Other->SetFocus();
  EXPECT_TRUE(Editor->EditValue() == TVariant(u"one\ntwo\nx"));
  EXPECT_TRUE(Errors.empty());
}

TEST_F(MemoFormTest, ReadOnlyMemoRefusesEnterAndTypingButCopies) {
  Editor->Properties().SetReadOnly(true);
  Editor->SetEditValue(TVariant("one\ntwo"));
  Editor->SetFocus();
  Editor->Edit().SetSelStart(3);
  Key(VK_RETURN);
  Type("x");
  EXPECT_EQ(Editor->Text(), u"one\ntwo");
  EXPECT_FALSE(Editor->ModifiedAfterEnter());
  Key('A', {ssCtrl});
  EXPECT_EQ(Editor->Edit().SelLength(), 7);
}
