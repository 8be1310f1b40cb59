/*
 * Runs a context menu on the QMenu behind the menu's root item. Popup records the point and runs
 * OnPopup before it looks at the menu's actions, so the handler still decides what appears.
 * Shortcuts take another path: they search the item tree, not the QMenu, and end in the found
 * item's Click.
 */
#include "platform/ui/PopupMenu.h"

#include <QtWidgets/QMenu>

#include "platform/ui/private/MenuHandle.h"

namespace {
// Depth first in item order: an item is tested before its children, and the first match wins.
TMenuItem* FindShortCut(const TMenuItem* AParent, TShortCut AShortCut) {
  for (int i = 0; i < AParent->Count(); ++i) {
    TMenuItem* item = AParent->Items(i);
    if (!item->Enabled() || !item->Visible()) continue;
    if (item->ShortCut() == AShortCut && !item->IsLine()) return item;
    if (TMenuItem* found = FindShortCut(item, AShortCut)) return found;
  }
  return nullptr;
}

QMenu* MenuOf(const TPopupMenu* AMenu) { return static_cast<QMenu*>(AMenu->Items()->Handle().ChildContainer()); }
}  // namespace

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

TPopupMenu::~TPopupMenu() { Destroying(); }

void TPopupMenu::Popup(int AX, int AY) {
  FPopupPoint = {AX, AY};
  CallEvent(OnPopup, this);
  QMenu* menu = MenuOf(this);
  // Tested after OnPopup, because the handler may have removed or added items.
  if (menu->actions().isEmpty()) return;
  menu->popup(QPoint(AX, AY));
}

bool TPopupMenu::Showing() const { return MenuOf(this)->isVisible(); }

void TPopupMenu::CloseMenu() { MenuOf(this)->hide(); }

TMenuItem* TPopupMenu::FindItemByShortCut(TShortCut AShortCut) const {
  if (AShortCut == scNone) return nullptr;
  return FindShortCut(Items(), AShortCut);
}

bool TPopupMenu::IsShortCut(std::uint16_t AKey, TShiftState AShift) {
  TMenuItem* item = FindItemByShortCut(ShortCut(AKey, AShift));
  if (!item) return false;
  item->Click();
  return true;
}
