#pragma once
// The platform side of a menu item, for platform .cpp files only: the QAction that stands for the
// item, the drop-down that holds its children, and for the root item of a main menu the menu bar.
#include <map>
#include <memory>

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtGui/QActionGroup>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include "platform/ui/Menu.h"

class TMenuItemHandle {
public:
  TMenuItemHandle();
  ~TMenuItemHandle();

  QAction* Action() const { return FAction.get(); }
  // Where the children's actions go: the menu bar for a main menu's root item, otherwise the item's
  // drop-down (created with the first child).
  QWidget* ChildContainer();
  QActionGroup* RadioGroup(int AGroupIndex);

  QPointer<QMenuBar> MenuBar;  // owned; only on a main menu's root item

private:
  std::unique_ptr<QAction> FAction;
  QPointer<QMenu> FSubMenu;  // owned
  std::map<int, std::unique_ptr<QActionGroup>> FGroups;
};

// The menu bar of a main menu.
QMenuBar* MenuBarOf(const TMainMenu* AMenu);
