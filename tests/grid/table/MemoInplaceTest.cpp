// The memo in a grid cell over a memo field of a database table: its default editor takes several
// lines (Enter makes a new line, Up moves to the line above) and the text reaches the table when
// Ctrl+Enter closes the editor or the focus moves to another record.
#include <gtest/gtest.h>

#include <string>

#include "editors/mzMemo.h"
#include "platform/ui/Keys.h"
#include "tests/grid/table/DBGridFixture.h"

namespace {

class MemoInplaceTest : public testing::Test {
protected:
  MemoInplaceTest() { F.FocusCell(0, 1); }
  void Type(const std::string& AText) {
    for (char c : AText) F.Press(c == '\n' ? VK_RETURN : std::uint16_t(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
  }

  TDBGridFixture F{"NOTES",
                   {{"ID", ftInteger}, {"BODY", ftMemo}},
                   {{TVariant(1), TVariant("old\r\ntext")}, {TVariant(2), TVariant("second")}}};
};

TEST_F(MemoInplaceTest, SeveralTypedLinesReachTheTableByCtrlEnterOrByMovingToAnotherRecord) {
  for (bool byCtrlEnter : {true, false}) {
    SCOPED_TRACE(byCtrlEnter ? "Ctrl+Enter" : "another record");
    F.FocusCell(0, 1);
    Type("ab\ncd\ne");
    ASSERT_TRUE(F.Editing().IsEditing()) << "Enter made new lines instead of closing the editor";
    auto* memo = dynamic_cast<TmzMemo*>(F.Editing().Edit());
    ASSERT_NE(memo, nullptr) << "a memo field opens the memo";
    EXPECT_EQ(memo->Text(), u"ab\ncd\ne");
    EXPECT_EQ(memo->Edit().SelStart(), 7);
    F.Press(VK_UP);
    EXPECT_TRUE(F.Editing().IsEditing());
    EXPECT_LT(memo->Edit().SelStart(), 6) << "Up moved the caret to the line above";
    if (byCtrlEnter) {
      F.Press(VK_RETURN, {ssCtrl});
      EXPECT_FALSE(F.Editing().IsEditing());
      F.View->DataController()->PostEditing();
    } else {
      F.View->Controller().FocusRecord(F.View->ViewData().GetRecordByIndex(1));
      EXPECT_FALSE(F.Editing().IsEditing());
    }
    Application->ProcessMessages();
    EXPECT_EQ(VarToStr(F.Stored(0, "BODY")), "ab\ncd\ne");
    EXPECT_EQ(VarToStr(F.Stored(1, "BODY")), "second");
    F.View->DataController()->ChangeFocusedRowIndex(0);
    F.Table->First();
    F.Table->Edit();
    F.Table->FieldByName("BODY")->SetValue(TVariant("old\r\ntext"));
    F.Table->Post();
  }
  EXPECT_TRUE(F.Errors.empty());
}

}  // namespace
