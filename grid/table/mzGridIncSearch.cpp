/*
 * Runs the grid's search as the user types. The search text and state live in the data
 * controller's search, so the methods here read them afresh. Typed characters and Backspace both
 * build a whole new text and pass it to SetSearchingText, which starts the search with it or, when
 * it is empty, cancels.
 */
#include "grid/table/mzGridIncSearch.h"

#include <string_view>

#include "data/mzDataController.h"
#include "data/mzDataControllerSearch.h"
#include "grid/table/mzGridCustomTableView.h"
#include "grid/table/mzGridRecords.h"
#include "grid/table/mzGridTableController.h"
#include "platform/base/FormatSettings.h"
#include "platform/ui/Keys.h"

TmzCustomGridTableItem* TmzGridIncSearch::SearchingItem() const {
  TmzCustomGridTableView* view = FController.TableView();
  // With cell selection the focused item is searched, even if that is null; otherwise the
  // configured item, then the first visible one.
  if (view->OptionsSelection().CellSelect()) return FController.FocusedItem();
  if (TmzCustomGridTableItem* item = view->OptionsBehavior().IncSearchItem()) return item;
  return view->VisibleItemCount() > 0 ? view->VisibleItems(0) : nullptr;
}

std::string TmzGridIncSearch::SearchingText() const { return FController.DataController()->Search().SearchText(); }

bool TmzGridIncSearch::IsSearching() const { return FController.DataController()->Search().Searching(); }

void TmzGridIncSearch::SetSearchingText(const std::string& AValue) {
  TmzCustomGridTableItem* item = SearchingItem();
  // An equal text is skipped only while searching.
  if (!item || (IsSearching() && AValue == SearchingText())) return;
  if (AValue.empty()) {
    Cancel();
    return;
  }
  FController.DataController()->Search().StartSearch(item->Index(), AValue);
  if (TmzCustomGridRecord* record = FController.FocusedRecord()) record->Invalidate(item);
}

void TmzGridIncSearch::Cancel() {
  if (!IsSearching()) return;
  FController.DataController()->Search().StopSearch();
  if (TmzCustomGridRecord* record = FController.FocusedRecord()) record->Invalidate();
}

bool TmzGridIncSearch::KeyDown(std::uint16_t AKey, TShiftState AShift) {
  if (!IsSearching()) return false;
  switch (AKey) {
    case VK_BACK: {
      std::string text = SearchingText();
      // Drop the last character, whole (UTF-8 continuation bytes go with it).
      while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
      // Removes the lead byte: for "né" the loop drops A9 and this drops C3, leaving "n".
      if (!text.empty()) text.pop_back();
      SetSearchingText(text);
      return true;
    }
    case VK_ESCAPE:
      Cancel();
      return true;
    case VK_UP:
    case VK_DOWN:
      // Ctrl must be the only modifier; otherwise the arrows stay unhandled here.
      if (AShift != TShiftState{ssCtrl}) return false;
      FController.DataController()->Search().ContinueSearch(AKey == VK_DOWN);
      return true;
    default:
      return false;
  }
}

bool TmzGridIncSearch::KeyPress(char16_t AKey) {
  TmzCustomGridTableItem* item = SearchingItem();
  // During editing, typed keys are left unhandled here.
  if (!item || !item->CanIncSearch() || FController.DataController()->IsEditing()) return false;
  // Backspace did its work on key down.
  if (AKey == u'\b') return true;
  if (AKey < 0x20) return false;
  SetSearchingText(SearchingText() + Utf16ToUtf8(std::u16string_view(&AKey, 1)));
  return true;
}
