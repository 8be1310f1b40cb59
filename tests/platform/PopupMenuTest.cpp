/*
 * Tests a popup menu through its shortcuts and through the QMenu it shows. The fixture builds one
 * menu with a sub-menu, and each item's click handler appends its caption to a shared list, so a
 * test sees which items ran and in what order.
 */
#include <gtest/gtest.h>

#include <QtWidgets/QMenu>

#include <string>
#include <vector>

#include "platform/ui/Form.h"
#include "platform/ui/InputSimulation.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/private/MenuHandle.h"

namespace {
class PopupMenuTest : public testing::Test {
protected:
  // Off and Hidden have shortcuts of their own, F12 and F4, so a refusal of those keys comes from
  // the item's state and not from a missing shortcut.
  void SetUp() override {
    Menu = new TPopupMenu(nullptr);
    Copy = Add(Menu->Items(), "&Copy", ShortCut('C', {ssCtrl}));
    Sub = Add(Menu->Items(), "&More", scNone);
    Rename = Add(Sub, "&Rename", ShortCut(VK_F2, {}));
    Off = Add(Menu->Items(), "Off", ShortCut(VK_F12, {}));
    Off->SetEnabled(false);
    Hidden = Add(Sub, "Hidden", ShortCut(VK_F4, {}));
    Hidden->SetVisible(false);
    Check = Add(Menu->Items(), "&Wrap", scNone);
    Check->SetAutoCheck(true);
  }
  void TearDown() override { delete Menu; }

  // Each item gets the menu as its owner, whatever its parent item, and TearDown deletes only the
  // menu.
  TMenuItem* Add(TMenuItem* AParent, const std::string& ACaption, TShortCut AShortCut) {
    auto* item = new TMenuItem(Menu);
    item->SetCaption(ACaption);
    item->SetShortCut(AShortCut);
    item->OnClick = [this](TObject* ASender) { Clicked.push_back(static_cast<TMenuItem*>(ASender)->Caption()); };
    AParent->Add(item);
    return item;
  }

  TPopupMenu* Menu = nullptr;
  TMenuItem *Copy = nullptr, *Sub = nullptr, *Rename = nullptr, *Off = nullptr, *Hidden = nullptr,
            *Check = nullptr;
  std::vector<std::string> Clicked;
};

TEST_F(PopupMenuTest, ShortcutsReachEnabledVisibleItemsAtAnyDepth) {
  struct TCase {
    std::uint16_t Key;
    TShiftState Shift;
    const char* Clicked;  // null: not a shortcut of the menu
  };
  const TCase cases[] = {
      {'C', {ssCtrl}, "&Copy"}, {VK_F2, {}, "&Rename"},  // inside the sub-menu
      {'C', {}, nullptr},       {'C', {ssCtrl, ssShift}, nullptr},
      {VK_F12, {}, nullptr},  // disabled
      {VK_F4, {}, nullptr},   // hidden
  };
  for (const TCase& c : cases) {
    // Without this the clicks of earlier cases would show up in the comparison below.
    Clicked.clear();
    // A match does more than answer true: it also runs the item, as the list checked next shows.
    EXPECT_EQ(Menu->IsShortCut(c.Key, c.Shift), c.Clicked != nullptr) << c.Key;
    EXPECT_EQ(Clicked, c.Clicked ? std::vector<std::string>{c.Clicked} : std::vector<std::string>{}) << c.Key;
  }
  // A disabled sub-menu hides its items' shortcuts too.
  Sub->SetEnabled(false);
  // The same key matched in the table above, while Sub was still enabled.
  EXPECT_FALSE(Menu->IsShortCut(VK_F2, {}));
}

TEST_F(PopupMenuTest, PopupShowsTheItemsAtThePointAndAChoiceRunsTheItem) {
  int popups = 0;
  Menu->OnPopup = [&](TObject*) {
    ++popups;
    Copy->SetEnabled(false);  // the handler may still change the items
  };
  Menu->Popup(120, 140);
  EXPECT_EQ(popups, 1);
  ASSERT_TRUE(Menu->Showing());
  auto* shown = static_cast<QMenu*>(Menu->Items()->Handle().ChildContainer());
  EXPECT_EQ(shown->pos(), QPoint(120, 140));
  // Copy, Sub, Off and Check; Rename and Hidden belong to the sub-menu.
  ASSERT_EQ(shown->actions().size(), 4);
  EXPECT_EQ(shown->actions()[0]->text(), "&Copy");
  // The change made in OnPopup is visible here, so the handler's effect reaches the shown actions.
  EXPECT_FALSE(shown->actions()[0]->isEnabled());
  EXPECT_NE(shown->actions()[1]->menu(), nullptr) << "an item with children opens a sub-menu";

  SimulateMenuClick(Check);
  EXPECT_EQ(Clicked, std::vector<std::string>{"&Wrap"});
  // Auto-check flips the mark as part of the click; the handler only records the caption.
  EXPECT_TRUE(Check->Checked());
  Menu->CloseMenu();
  EXPECT_FALSE(Menu->Showing());
}
}  // namespace
