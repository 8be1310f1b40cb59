#pragma once
// What a screen reader sees of a control: a tree of accessible nodes that the control answers for
// itself. A control that draws parts of its own (tabs, cards, rows) implements TAccessibleProvider;
// the platform turns the answers into the desktop's accessibility objects.
//
// Nodes are named by ids, never by pointers: the platform keeps only (control, id) and asks the
// provider again on every query, so a node whose part is gone (a card scrolled away, a record
// deleted) answers as an invalid object instead of reaching freed memory. Id 0 is the control itself.
//
// Flow: a reader asks the platform for a control's children; the platform asks the provider for the
// child ids and, per id, for a TAccessibleInfo. When the control's focus moves it calls
// NotifyAccessibleFocus; the platform waits until the control settles (the next idle moment) and
// then raises one focus event for the node that has the focus by then. Nothing is asked or raised
// while no reader listens.
#include <cstdint>
#include <string>

#include "platform/base/Set.h"
#include "platform/ui/GraphicsTypes.h"

class TControl;

using TAccessibleId = std::uint64_t;

enum TAccessibleRole {
  arClient,
  arPageTabList,
  arPageTab,
  arList,
  arListItem,
  arGrouping,
  arCell,
  arCheckBox,
  arEditableText,
  arSpinBox,
  arPushButton,
  arRadioButton,
  arComboBox,
  arStaticText,
  arTable,
};

enum TAccessibleStateFlag {
  asFocusable,
  asFocused,
  asSelectable,
  asSelected,
  asCheckable,
  asChecked,
  asReadOnly,
  asDisabled,
  asInvisible,
};
using TAccessibleStates = TSet<TAccessibleStateFlag>;

// One node as a reader sees it. Bounds are in the control's client coordinates.
struct TAccessibleInfo {
  TAccessibleRole Role = arClient;
  std::string Name;
  std::string Value;
  std::string Description;
  TAccessibleStates States;
  TRect Bounds;
  // A list laid out in a grid: rows and columns of its children (0: not a grid).
  int GridRows = 0;
  int GridColumns = 0;
};

class TAccessibleProvider {
public:
  virtual ~TAccessibleProvider() = default;
  // Whether the node still exists (0 always does).
  virtual bool AccessibleExists(TAccessibleId AId) const = 0;
  virtual TAccessibleInfo AccessibleInfo(TAccessibleId AId) const = 0;
  // The node's parent (0 for the control's own children); meaningless for 0.
  virtual TAccessibleId AccessibleParent(TAccessibleId AId) const = 0;
  // The node's children, which come before the control's child windows in the reader's tree.
  virtual int AccessibleChildCount(TAccessibleId AId) const = 0;
  virtual TAccessibleId AccessibleChild(TAccessibleId AId, int AIndex) const = 0;
  // The node holding the focus (0: the control itself).
  virtual TAccessibleId AccessibleFocus() const { return 0; }
  // The reader asks to press, toggle or focus the node; true when done.
  virtual bool AccessibleDoDefaultAction(TAccessibleId) { return false; }
};

// A list of text entries as a reader sees it: the control is a list, entry i is the list item with
// id i + 1 (made only when a reader asks for it, so a long list costs nothing more).
class TAccessibleList : public TAccessibleProvider {
public:
  bool AccessibleExists(TAccessibleId AId) const override { return AId == 0 || int(AId) <= AccessibleItemCount(); }
  TAccessibleInfo AccessibleInfo(TAccessibleId AId) const override;
  TAccessibleId AccessibleParent(TAccessibleId) const override { return 0; }
  int AccessibleChildCount(TAccessibleId AId) const override { return AId == 0 ? AccessibleItemCount() : 0; }
  TAccessibleId AccessibleChild(TAccessibleId, int AIndex) const override { return TAccessibleId(AIndex + 1); }
  TAccessibleId AccessibleFocus() const override { return TAccessibleId(AccessibleItemFocus() + 1); }
  bool AccessibleDoDefaultAction(TAccessibleId AId) override {
    return AId > 0 && int(AId) <= AccessibleItemCount() && AccessibleChooseItem(int(AId) - 1);
  }

protected:
  virtual std::string AccessibleListName() const { return {}; }
  virtual int AccessibleItemCount() const = 0;
  virtual std::string AccessibleItemText(int AIndex) const = 0;
  virtual bool AccessibleItemSelected(int AIndex) const = 0;
  // The entry with the focus, -1 for none.
  virtual int AccessibleItemFocus() const = 0;
  virtual TRect AccessibleItemBounds(int AIndex) const = 0;
  // The reader picks the entry; true when done.
  virtual bool AccessibleChooseItem(int /*AIndex*/) { return false; }
};

// Gives AControl a provider that answers for it (null: none again). The provider is not owned; its
// owner clears it before the provider goes. A control that is itself a TAccessibleProvider needs none.
void SetAccessibleProvider(TControl* AControl, TAccessibleProvider* AProvider);
// Whether a reader listens; everything else here is cheap when none does.
bool AccessibilityActive();
// The focus of AControl (a provider) moved: one focus event follows once the control settles.
void NotifyAccessibleFocus(TControl* AControl);
// AControl's nodes changed (parts added, removed or renamed): the reader re-reads the tree and the
// platform drops the objects of nodes that are gone.
void NotifyAccessibleStructure(TControl* AControl);
// The node's name, value or state changed.
void NotifyAccessibleValue(TControl* AControl, TAccessibleId AId);
