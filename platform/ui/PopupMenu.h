#pragma once
// A context menu: a tree of items (captions with "&" accelerators, shortcuts, checks, radio groups,
// sub-menus: see Menu.h) shown at a screen point. Popup returns at once; choosing an item runs its
// Click. The menu's shortcuts are not the window's: a control offers its keys through IsShortCut.
#include <cstdint>
#include <string>

#include "platform/ui/GraphicsTypes.h"
#include "platform/ui/Menu.h"

class TPopupMenu : public TMenu {
public:
  explicit TPopupMenu(TComponent* AOwner);
  ~TPopupMenu() override;

  // Runs OnPopup (which may still change the items), then shows the menu with its top-left corner
  // at (AX, AY) in screen coordinates.
  virtual void Popup(int AX, int AY);
  // Whether the menu is on the screen; CloseMenu takes it away without choosing anything.
  bool Showing() const;
  void CloseMenu();
  // Where the last Popup showed the menu.
  TPoint PopupPoint() const { return FPopupPoint; }

  // Clicks the enabled item (searching sub-menus too, only through enabled, visible parents) whose
  // shortcut is AKey with AShift; false when there is none.
  bool IsShortCut(std::uint16_t AKey, TShiftState AShift);
  // The enabled, visible item with AShortCut, or null.
  TMenuItem* FindItemByShortCut(TShortCut AShortCut) const;

  TNotifyEvent OnPopup;

private:
  TPoint FPopupPoint;
};
