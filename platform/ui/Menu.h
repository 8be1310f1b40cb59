#pragma once
// Menus: a tree of items under a menu's root item. A form shows its main menu as a menu bar; the
// root's children are the bar's entries and an item with children opens a drop-down. "&" in a caption
// marks the accelerator letter ("&&" is a plain "&"), and a caption of "-" is a separator line.
// Choosing an item (mouse, accelerator or shortcut) runs Click; highlighting it passes its hint to
// the application, whose status bar shows it.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Component.h"
#include "platform/ui/Keys.h"

class TMenu;
class TMenuItemHandle;

class TMenuItem : public TComponent {
public:
  explicit TMenuItem(TComponent* AOwner);
  // Frees the sub-items too.
  ~TMenuItem() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& AValue);
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut AValue);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& AValue) { FHint = AValue; }
  bool Checked() const { return FChecked; }
  // Checking a radio item clears the other radio items of its group among its siblings.
  void SetChecked(bool AValue);
  bool RadioItem() const { return FRadioItem; }
  void SetRadioItem(bool AValue);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int AValue);
  // Whether a click checks the item (radio) or toggles its check (others) before OnClick.
  bool AutoCheck() const { return FAutoCheck; }
  void SetAutoCheck(bool AValue) { FAutoCheck = AValue; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool AValue);
  bool Visible() const { return FVisible; }
  void SetVisible(bool AValue);
  bool IsLine() const { return FCaption == "-"; }

  // Sub-items (not owned through this list: the owner component frees them, or this item does).
  int Count() const { return int(FItems.size()); }
  TMenuItem* Items(int AIndex) const;
  TMenuItem* Parent() const { return FParent; }
  // Position among the parent's items; -1 without a parent.
  int MenuIndex() const;
  void Add(TMenuItem* AItem);
  void Insert(int AIndex, TMenuItem* AItem);
  void Remove(TMenuItem* AItem);
  // The menu whose tree holds this item, or null.
  TMenu* GetParentMenu() const;

  // What choosing the item does: AutoCheck, then OnClick.
  virtual void Click();
  TNotifyEvent OnClick;

  // The platform side (for platform code).
  TMenuItemHandle& Handle() const { return *FHandle; }

private:
  friend class TMenu;
  void UpdateRadioGroup();

  std::unique_ptr<TMenuItemHandle> FHandle;
  std::string FCaption;
  TShortCut FShortCut = scNone;
  std::string FHint;
  bool FChecked = false;
  bool FRadioItem = false;
  int FGroupIndex = 0;
  bool FAutoCheck = false;
  bool FEnabled = true;
  bool FVisible = true;
  TMenuItem* FParent = nullptr;
  std::vector<TMenuItem*> FItems;
  TMenu* FMenu = nullptr;  // set on the root item only
};

class TMenu : public TComponent {
public:
  explicit TMenu(TComponent* AOwner);
  ~TMenu() override;
  // The root item, owned by the menu; its children are the menu's entries.
  TMenuItem* Items() const { return FItems; }

private:
  TMenuItem* FItems;
};

// The menu of a form, shown as its menu bar (TCustomForm::SetMenu).
class TMainMenu : public TMenu {
public:
  explicit TMainMenu(TComponent* AOwner);
};

// The caption without accelerator marks: "E&xit" gives "Exit", "Look&&Feel" gives "Look&Feel".
std::string StripHotkey(const std::string& ACaption);
// Whether AKey (a typed character, either case) is the accelerator letter of ACaption ("&Cancel": c).
bool IsHotkeyOf(char16_t AKey, const std::string& ACaption);
