/*
 * Keeps a tree of menu items in step with Qt: an item holds a QAction, and its children's actions
 * go into the QMenu or QMenuBar that its handle supplies. Setters store the new value in the item
 * and then pass it to the action, so the item's fields are the authority and the Qt state is a
 * copy. A user's choice arrives through the action's triggered signal, which puts the check marks
 * back to the stored state and then runs Click. Insert and Remove change the item list, the parent
 * link and the Qt container together.
 */
#include "platform/ui/Menu.h"

#include <algorithm>

#include <QtGui/QKeySequence>

#include "platform/base/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/private/ControlHandle.h"
#include "platform/ui/private/MenuHandle.h"

// The first ampersand that is not doubled decides: in "A&&B&c" the pair is skipped and c is the
// letter. Stopping one short of the end means a trailing "&" marks nothing. Only A to Z are folded
// to lower case, and a key of 0 never matches.
bool IsHotkeyOf(char16_t AKey, const std::string& ACaption) {
  const auto lower = [](char16_t c) { return c >= 'A' && c <= 'Z' ? char16_t(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i + 1 < ACaption.size(); ++i) {
    if (ACaption[i] != '&') continue;
    if (ACaption[i + 1] != '&') return AKey != 0 && lower(AKey) == lower(char16_t(ACaption[i + 1]));
    ++i;  // "&&" is a literal ampersand
  }
  return false;
}

std::string StripHotkey(const std::string& ACaption) {
  std::string result;
  for (std::size_t i = 0; i < ACaption.size(); ++i) {
    if (ACaption[i] == '&') {
      // A pair gives one "&" and uses up both characters; a single mark gives just the letter
      // after it, and a trailing one gives nothing.
      if (i + 1 < ACaption.size() && ACaption[i + 1] == '&') result += '&';
      ++i;
      if (i < ACaption.size() && ACaption[i] != '&') result += ACaption[i];
      continue;
    }
    result += ACaption[i];
  }
  return result;
}

// --- Handle ---------------------------------------------------------------------------------------

TMenuItemHandle::TMenuItemHandle() : FAction(std::make_unique<QAction>()) {}

TMenuItemHandle::~TMenuItemHandle() {
  FGroups.clear();
  FAction.reset();
  delete FSubMenu.data();
  delete MenuBar.data();
}

QWidget* TMenuItemHandle::ChildContainer() {
  if (MenuBar) return MenuBar;
  // The drop-down is made on first demand, so an item that never had children has no menu attached
  // to its action.
  if (!FSubMenu) {
    FSubMenu = new QMenu;
    FAction->setMenu(FSubMenu.data());
    // Leaving the menu ends the highlight, so the hint goes too.
    QObject::connect(FSubMenu.data(), &QMenu::aboutToHide, [] {
      if (Application) Application->SetMenuHint({});
    });
  }
  return FSubMenu;
}

QActionGroup* TMenuItemHandle::RadioGroup(int AGroupIndex) {
  auto& group = FGroups[AGroupIndex];
  if (!group) {
    group = std::make_unique<QActionGroup>(nullptr);
    // Exclusive only for the radio look: which item is checked stays the item's own decision.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
  }
  return group.get();
}

QMenuBar* MenuBarOf(const TMainMenu* AMenu) { return AMenu ? AMenu->Items()->Handle().MenuBar : nullptr; }

// --- TMenuItem ------------------------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), FHandle(std::make_unique<TMenuItemHandle>()) {
  QAction* action = FHandle->Action();
  QObject::connect(action, &QAction::triggered, [this] {
    // Choosing an item ends the menu's highlight, and with it the hint.
    if (Application) Application->SetMenuHint({});
    CallGuarded(this, [this] {
      // The toolkit toggled the check mark on its own; the item's state is what counts.
      if (FParent)
        for (TMenuItem* sibling : FParent->FItems) sibling->FHandle->Action()->setChecked(sibling->FChecked);
      // Needed for an item without a parent, which the loop misses. setChecked emits toggled, not
      // triggered, so it does not run this handler again.
      FHandle->Action()->setChecked(FChecked);
      Click();
    });
  });
  QObject::connect(action, &QAction::hovered, [this] {
    if (Application) Application->SetMenuHint(FHint);
  });
}

// Deleting a child makes its destructor call Remove on this item, which shortens FItems and lets
// the loop end. Remove uses the handles of both items; they still exist because members are
// destroyed after the destructor body.
TMenuItem::~TMenuItem() {
  Destroying();
  while (!FItems.empty()) delete FItems.back();
  if (FParent) FParent->Remove(this);
}

void TMenuItem::SetCaption(const std::string& AValue) {
  if (FCaption == AValue) return;
  FCaption = AValue;
  QAction* action = FHandle->Action();
  action->setSeparator(IsLine());
  // Some styles draw a separator's text as a section title: a line has none.
  action->setText(IsLine() ? QString() : QString::fromStdString(AValue));
}

void TMenuItem::SetShortCut(TShortCut AValue) {
  if (FShortCut == AValue) return;
  FShortCut = AValue;
  int key = QtKeyFromVirtualKey(ShortCutKey(AValue));
  // A key that maps to 0 clears the shortcut, so the action does not keep the previous one.
  if (AValue == scNone || key == 0) {
    FHandle->Action()->setShortcut(QKeySequence());
    return;
  }
  if (AValue & scShift) key |= Qt::SHIFT;
  if (AValue & scCtrl) key |= Qt::CTRL;
  if (AValue & scAlt) key |= Qt::ALT;
  FHandle->Action()->setShortcut(QKeySequence(key));
}

void TMenuItem::SetChecked(bool AValue) {
  if (FChecked == AValue) return;
  FChecked = AValue;
  QAction* action = FHandle->Action();
  // Qt shows a check mark only on a checkable action. Unchecking leaves the action checkable.
  if (AValue) action->setCheckable(true);
  action->setChecked(AValue);
  // The siblings are called with false, so they do not enter this loop themselves.
  if (AValue && FRadioItem && FParent)
    for (TMenuItem* sibling : FParent->FItems)
      if (sibling != this && sibling->FRadioItem && sibling->FGroupIndex == FGroupIndex)
        sibling->SetChecked(false);
}

void TMenuItem::SetRadioItem(bool AValue) {
  if (FRadioItem == AValue) return;
  FRadioItem = AValue;
  UpdateRadioGroup();
}

void TMenuItem::SetGroupIndex(int AValue) {
  if (FGroupIndex == AValue) return;
  FGroupIndex = AValue;
  UpdateRadioGroup();
}

void TMenuItem::UpdateRadioGroup() {
  QAction* action = FHandle->Action();
  if (FRadioItem && FParent) {
    action->setCheckable(true);
    action->setActionGroup(FParent->FHandle->RadioGroup(FGroupIndex));
  } else {
    action->setActionGroup(nullptr);
  }
  // Joining an exclusive group can change which actions Qt has checked, so the stored state is
  // applied last.
  action->setChecked(FChecked);
}

void TMenuItem::SetEnabled(bool AValue) {
  if (FEnabled == AValue) return;
  FEnabled = AValue;
  FHandle->Action()->setEnabled(AValue);
}

void TMenuItem::SetVisible(bool AValue) {
  if (FVisible == AValue) return;
  FVisible = AValue;
  FHandle->Action()->setVisible(AValue);
}

TMenuItem* TMenuItem::Items(int AIndex) const {
  if (AIndex < 0 || AIndex >= Count())
    throw EListError("List index out of bounds (" + std::to_string(AIndex) + ")");
  return FItems[std::size_t(AIndex)];
}

int TMenuItem::MenuIndex() const {
  if (!FParent) return -1;
  auto& list = FParent->FItems;
  return int(std::find(list.begin(), list.end(), this) - list.begin());
}

void TMenuItem::Add(TMenuItem* AItem) { Insert(Count(), AItem); }

void TMenuItem::Insert(int AIndex, TMenuItem* AItem) {
  if (!AItem) return;
  if (AItem->FParent) throw EInvalidOperation("Menu inserted twice");
  // An index out of range goes to the nearest end: with 3 items, 9 becomes 3 and appends.
  AIndex = std::clamp(AIndex, 0, Count());
  QWidget* container = FHandle->ChildContainer();
  // Looked up before FItems changes, since afterwards this index holds AItem itself. A null action
  // makes insertAction append.
  QAction* before = AIndex < Count() ? FItems[std::size_t(AIndex)]->FHandle->Action() : nullptr;
  FItems.insert(FItems.begin() + AIndex, AItem);
  AItem->FParent = this;
  container->insertAction(before, AItem->FHandle->Action());
  // Needs FParent to be set, because the radio group belongs to the parent's handle.
  AItem->UpdateRadioGroup();
}

void TMenuItem::Remove(TMenuItem* AItem) {
  auto it = std::find(FItems.begin(), FItems.end(), AItem);
  if (it == FItems.end()) return;
  FItems.erase(it);
  AItem->FParent = nullptr;
  QAction* action = AItem->FHandle->Action();
  // The group belongs to this item's handle, so a removed item must not stay in it. The item
  // itself is not freed.
  action->setActionGroup(nullptr);
  FHandle->ChildContainer()->removeAction(action);
}

TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* root = this;
  while (root->FParent) root = root->FParent;
  // Null when the topmost item is not a menu's root, as in a tree not yet inserted.
  return root->FMenu;
}

void TMenuItem::Click() {
  // Choosing a checked radio item leaves it checked, while another item toggles. This comes first,
  // so OnClick sees the new state.
  if (FAutoCheck) SetChecked(FRadioItem ? true : !FChecked);
  CallEvent(OnClick, this);
}

// --- Menus ----------------------------------------------------------------------------------------

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(this)) { FItems->FMenu = this; }

TMenu::~TMenu() { Destroying(); }

TMainMenu::TMainMenu(TComponent* AOwner) : TMenu(AOwner) {
  auto* bar = new QMenuBar;
  bar->setNativeMenuBar(false);
  // Must be set before entries are added: ChildContainer prefers the bar and would otherwise put
  // them in a drop-down.
  Items()->Handle().MenuBar = bar;
}
