#pragma once
// Style sets: a view's, an item's, a level's or a style sheet's numbered slots (Background = 0,
// Content = 1, ...), each holding a style or falling back on a style sheet, and the resolution of
// paint parameters from them.
//
// Layout: only occupied slots are kept, sorted by index, so a set with few own styles stays small
// and a lookup is a binary search. A set observes a style exactly while one of its slots holds it.
//
// Flow: a style change reaches NotifyStyleChanged, which propagates each slot holding the style:
// SlotChanged (a view reports a change), and when the set is a sheet's own set, the sheet forwards
// the index to every set that uses it. GetParams combines an explicit style, the slot's style (own
// or the sheet's) and, only when something is still unresolved, the element's defaults.
//
// Example:
//   styles.SetSlotStyle(1, contentStyle);        // own style for slot 1
//   styles.SetStyleSheet(sheet);                 // other slots come from the sheet
//   TmzPaintParams p;
//   styles.GetParams(1, nullptr, nullptr, p);    // colour, font, text colour for slot 1
#include <memory>
#include <span>
#include <vector>

#include "core/mzClasses.h"
#include "core/mzControl.h"
#include "styles/mzStyle.h"

class TmzCustomStyleSheet;

// One occupied slot.
struct TmzCustomStylesItem {
  int Index;
  TmzCustomStyle* Style;  // not owned
};

// A published style property of a set: its name and slot index.
struct TmzStyleSlotProperty {
  const char* Name;
  int Index;
};

class TmzCustomStyles : public TmzInterfacedPersistent, public ImzStyleObserver {
public:
  // AOwner (the view, item, level or sheet the set belongs to) is not owned.
  explicit TmzCustomStyles(TPersistent* AOwner);
  ~TmzCustomStyles() override;

  // The slot's own style, else the sheet's (chained through sheets of sheets); null when neither
  // has one, and the sheet is not asked while the owner is being written to a stream.
  TmzCustomStyle* GetSlotStyle(int AIndex) const;
  void SetSlotStyle(int AIndex, TmzCustomStyle* AStyle);
  // Binary search over the occupied slots: true and the position when found, otherwise false and
  // the position where the slot would be inserted.
  bool FindSlot(int AIndex, int& APosition) const;
  int SlotCount() const { return int(FItems.size()); }
  const TmzCustomStylesItem& SlotAt(int APosition) const { return FItems.at(size_t(APosition)); }
  // Deletes every occupied slot, the last first.
  void Clear();

  // The sheet the set falls back on (not owned). A refused assignment (see CanUseStyleSheet) is
  // silently ignored.
  TmzCustomStyleSheet* StyleSheet() const { return FStyleSheet; }
  void SetStyleSheet(TmzCustomStyleSheet* AValue);
  // Null always; a sheet only when it is not the set's own sheet, its set is of exactly this set's
  // class, and its chain of sheets never leads back to the set's own sheet.
  virtual bool CanUseStyleSheet(const TmzCustomStyleSheet* ASheet) const;
  // The sheet whose Styles this set is, or null.
  TmzCustomStyleSheet* OwnerStyleSheet() const { return FOwnerStyleSheet; }

  // The published style properties, for copying sheets and streams; none here.
  virtual std::span<const TmzStyleSlotProperty> SlotProperties() const { return {}; }

  // Copies the source's StyleSheet and the styles of its published slots.
  void Assign(const TPersistent& ASource) override;

  // ImzStyleObserver
  void NotifyStyleChanged(TmzCustomStyle* AStyle) override;
  void NotifyStyleRemoved(TmzCustomStyle* AStyle) override;

protected:
  // The owner's reaction to a changed slot (a view reports a change); nothing here.
  virtual void SlotChanged(int /*AIndex*/) {}
  virtual void PropagateSlotChange(int AIndex);

private:
  friend class TmzCustomStyleSheet;
  void DeleteSlot(int APosition);
  // Detaches from AStyle unless another slot still holds it.
  void ReleaseStyle(TmzCustomStyle* AStyle);
  // Adds the indexes of ASheet's slots, and of the sheets it falls back on, to AIndexes.
  static void CollectSheetSlots(const TmzCustomStyleSheet* ASheet, std::vector<int>& AIndexes);

  std::vector<TmzCustomStylesItem> FItems;  // sorted by Index
  TmzCustomStyleSheet* FStyleSheet = nullptr;
  TmzCustomStyleSheet* FOwnerStyleSheet = nullptr;
  TComponent* FOwnerComponent = nullptr;  // the owner when it is a component
};

// A set that resolves paint parameters; descendants give each slot its defaults. A view registers
// its set as a font observer of its control while attached to one.
class TmzStyles : public TmzCustomStyles, public ImzFontObserver {
public:
  using TmzCustomStyles::TmzCustomStyles;

  // Per value: the explicit style's (AExplicitStyle may be null), else the slot style's, else the
  // defaults, which are asked at most once and only when a value is still unresolved. A style's
  // bitmap never enters AParams here (see GetSlotBitmap).
  void GetParams(int AIndex, const void* AData, const TmzCustomStyle* AExplicitStyle,
                 TmzPaintParams& AParams) const;
  // The slot style's bitmap when it assigns a non-empty one; null otherwise.
  TBitmap* GetSlotBitmap(int AIndex) const;
  // Whether the slot's effective style leaves the font to the defaults.
  virtual bool UsesDefaultFont(int AIndex) const;
  // The highest slot index whose defaults were ever asked.
  int HighestDefaultSlot() const { return FHighestDefaultSlot; }

  // The control's font changed: propagates every slot up to HighestDefaultSlot whose default font
  // is AFont and that has no font of its own.
  void NotifyFontChanged(TObject* ASender, TFont& AFont) override;

protected:
  // Descendants call this first, then fill Font, Color and TextColor for the slot.
  virtual void GetDefaultParams(int AIndex, const void* AData, TmzPaintParams& AParams) const;

private:
  mutable int FHighestDefaultSlot = 0;
};
