#pragma once
// The incremental search of a record view: the item it searches, its text (kept by the data
// controller's search), and the keys it takes. The table controller owns one and forwards its
// public incremental-search members to it.
//
// Flow: a printable character typed in the site (KeyPress) appends to the text, which starts or
// narrows the data controller's search on SearchingItem; a text that matches nothing is dropped. While
// a search runs, key down offers Backspace (shorter text), Esc (cancel) and Ctrl+Up/Down (previous or
// next match) to it first (KeyDown). Changing the focused item, hiding or removing the item, or
// switching its search off cancels the search.
#include <cstdint>
#include <string>

#include "platform/base/Object.h"
#include "platform/ui/Keys.h"

class TmzCustomGridTableController;
class TmzCustomGridTableItem;

class TmzGridIncSearch : public TObject {
public:
  // AController owns this object and outlives it.
  explicit TmzGridIncSearch(TmzCustomGridTableController& AController) : FController(AController) {}

  // With CellSelect the focused item; otherwise OptionsBehavior.IncSearchItem, else the first
  // visible item; null when none.
  TmzCustomGridTableItem* SearchingItem() const;
  // The data controller's search text.
  std::string SearchingText() const;
  // An empty text cancels; another starts the search on SearchingItem (a text that matches nothing
  // is dropped). Nothing without an item, or when the search already runs with AValue.
  void SetSearchingText(const std::string& AValue);
  bool IsSearching() const;
  // Stops a running search and repaints the focused record.
  void Cancel();

  // Key down while a search runs: Backspace, Esc and Ctrl+Up/Down; true when consumed.
  bool KeyDown(std::uint16_t AKey, TShiftState AShift);
  // A key press the search takes: with a searching item that may be searched and no record in
  // edit, a printable character extends the text and Backspace (done on key down) is swallowed;
  // true when consumed.
  bool KeyPress(char16_t AKey);

private:
  TmzCustomGridTableController& FController;
};
